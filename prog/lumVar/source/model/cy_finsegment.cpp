/*
 * Implements how a casting segment is built, copied, searched and destroyed, with small helpers
 * for control points, mould bulkhead points and name lists. Copying works in layers: assign calls
 * copyFrom, which takes the sub-segment array and the fields a cast segment passes on before the
 * rest, while copyCastData takes just those first two parts. Each segment owns its sub-segment
 * array, but the pre-segment stays a plain pointer, so a copy refers to the same predecessor as
 * its source. Segments held by a project's list are destroyed through one function, which keeps
 * the process-wide count that destroyedCount reports. The casting cycle is reduced to a few flags
 * here and decided by the functions of cy_segstate.h.
 */
#include "model/cy_finsegment.h"

#include "model/cy_segstate.h"

#include <atomic>
#include <cmath>
#include <utility>

namespace {

// A joint station and a pre-segment point's station agree within this (metres).
constexpr double kCyJointStationTolerance = 1e-5;

} // namespace

// Zero-length axes describe no orientation, so the result marks a system as not yet computed and
// is no frame to transform points with.
CPLocSystem3D cyZeroSystem() {
    CPLocSystem3D sys;
    sys.dirY = AiPoint3D();
    sys.dirZ = AiPoint3D();
    return sys;
}

// The stretch is taken by its absolute value and the angles by their vector length, so negative
// values count and opposite angles don't cancel. A stretch of -0.002 is set; 1e-11 with zero
// angles is not.
bool cySetOutCorrIsSet(const CYSetOutCorrection& corr) {
    return std::fabs(corr.m_stretch) > kCySetOutCorrEpsilon || cpVecLength(corr.m_setOutCorrPhi) > kCySetOutCorrEpsilon;
}

// The joined texts are compared, not the two fields: name "P1" with id "2" matches name "P" with
// id "12". This finds a point whichever way its file split the name.
const CYMeasPoint* cyFindMeasPoint(const CYMeasPointList& list, const CYMeasPoint& point) {
    AIString key(point.m_name);
    key.append(point.m_pointId);
    for (const CYMeasPoint& candidate : list) {
        AIString name(candidate.m_name);
        name.append(candidate.m_pointId);
        if (name == key)
            return &candidate;
    }
    return nullptr;
}

// Null names count as empty, since %s must not receive null. The old name is cleared first because
// appendFormat adds to it, so neither text may point into pair.m_name.
void cyInitNamedPosPair(CYNamedPosPair& pair, const char* name1, const char* name2, const AiPoint3D& pos1,
                        const AiPoint3D& pos2) {
    pair.m_name.clear();
    pair.m_name.appendFormat("%s%s", name1 ? name1 : "", name2 ? name2 : "");
    pair.m_pos1 = pos1;
    pair.m_pos2 = pos2;
}

bool CpPosGlobLines::hasPipe() const {
    return m_posRealSkipped == 0 && !m_pipeName.isBlank() && !(m_pipeName == "Inactive");
}

// The list is emptied before the mould is looked up, so without one it ends empty rather than
// keeping old points. Each new record holds just name and ideal position; the measured position
// and skip flag keep their defaults.
void CpPosJointBHList::fillFromMouldPoints(const CYMouldRef& ref, bool global) {
    clear();
    const NamedPointList* points = ref.movingPoints();
    if (!points)
        return;
    const CPLocSystem3D sys = ref.system();
    for (const CYNamedPoint& p : *points) {
        CpPosJointBH* record = appendNew();
        record->m_name = p.m_name;
        record->m_posIdeal = global ? cpLocalToGlobal(p.m_pos, sys) : p.m_pos;
    }
}

// The old records are swapped out first because fillFromMouldPoints empties the list. Measured
// values then return by name, while old points the mould doesn't have are dropped with their
// measurements. Without a mould the list therefore ends empty.
void CpPosJointBHList::replaceFromMould(const CYMouldRef& ref) {
    CpPosJointBHList old;
    swap(old);
    fillFromMouldPoints(ref, true);
    for (CpPosJointBH& record : *this) {
        // The break makes the first old record win when a name occurs twice.
        for (const CpPosJointBH& before : old) {
            if (before.m_name == record.m_name) {
                record.m_posRealSkipped = before.m_posRealSkipped;
                record.m_posReal = before.m_posReal;
                break;
            }
        }
    }
}

// ---- FinSegSub --------------------------------------------------------------------------------------------------

namespace {

// Exchanges the contents while both list nodes stay where they are, so a pointer to a record sees
// another point after a sort. A field added to ControlPoint3D must be added here too, or it stays
// behind with the wrong point.
void swapControlPoints(ControlPoint3D& a, ControlPoint3D& b) {
    a.m_name.swap(b.m_name);
    std::swap(a.m_segPos, b.m_segPos);
    std::swap(a.m_posGlobal, b.m_posGlobal);
    std::swap(a.m_posLocal, b.m_posLocal);
    std::swap(a.m_posLocal2, b.m_posLocal2);
    std::swap(a.m_posReal, b.m_posReal);
    std::swap(a.m_jointMarker, b.m_jointMarker);
    std::swap(a.m_posRealSkipped, b.m_posRealSkipped);
    std::swap(a.m_fitTo, b.m_fitTo);
    std::swap(a.m_station, b.m_station);
    std::swap(a.m_generated, b.m_generated);
}

} // namespace

// Bubble sort over neighbouring nodes, repeated until a pass makes no swap. SegPos 1, 0, 1, 0
// becomes 0, 1, 0, 1 in the first pass and 0, 0, 1, 1 in the second, and 3 is returned.
int FinSegSub::sortControlPoints() {
    int swaps = 0;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (ControlPoint3DList::Node* node = m_cps.first(); node && node->next; node = node->next) {
            // The comparison must stay strict: with <= two equal neighbours would be swapped in
            // each pass and the loop would not end.
            if (node->next->item.m_segPos < node->item.m_segPos) {
                swapControlPoints(node->item, node->next->item);
                ++swaps;
                swapped = true;
            }
        }
    }
    return swaps;
}

// ---- FinSegTrunc ------------------------------------------------------------------------------------------------

FinSegTrunc::FinSegTrunc(int segIndex, int countSub)
    : m_segIndex(segIndex), m_mouldName("Local"), m_surveName("Casting Yard"), m_jointBHName("Primitive"),
      m_mouldPostCast(cyZeroSystem()), m_mouldPostCastEye(cyZeroSystem()), m_sysCastInCastYard(cyZeroSystem()),
      m_sysCastCC(cyZeroSystem()), m_sysCastSO(cyZeroSystem()), m_sysCastAC(cyZeroSystem()),
      m_sysSOStart(cyZeroSystem()), m_sysSOEnd(cyZeroSystem()), m_sysACStart(cyZeroSystem()),
      m_sysACEnd(cyZeroSystem()), m_countSub(countSub > 0 ? countSub : 0),
      m_subSegs(countSub > 0 ? new FinSegSub[countSub] : nullptr) {}

// Delegating with a count of 0 leaves the array null, which makes copySubSegments allocate one
// instead of assigning into it.
FinSegTrunc::FinSegTrunc(const FinSegTrunc& other) : FinSegTrunc(other.m_segIndex, 0) {
    try {
        copyFrom(other);
    } catch (...) {
        delete[] m_subSegs;
        throw;
    }
}

FinSegTrunc::~FinSegTrunc() {
    delete[] m_subSegs;
}

// With equal counts the elements are assigned in place and references from sub() stay valid;
// otherwise the array is replaced and such references dangle. A source without sub-segments gives
// one default sub-segment, since the count is raised from 0 to 1.
void FinSegTrunc::copySubSegments(const FinSegTrunc& source) {
    if (m_countSub != source.m_countSub || !m_subSegs) {
        const int count = source.m_countSub > 0 ? source.m_countSub : 1;
        FinSegSub* subSegs = new FinSegSub[count];
        try {
            for (int i = 0; i < source.m_countSub; ++i)
                subSegs[i] = source.m_subSegs[i];
        } catch (...) {
            delete[] subSegs;
            throw;
        }
        // The old array is released only after every element was copied, so an exception during
        // the copying leaves this object's array and count as they were.
        delete[] m_subSegs;
        m_subSegs = subSegs;
        m_countSub = count;
        return;
    }
    for (int i = 0; i < m_countSub; ++i)
        m_subSegs[i] = source.m_subSegs[i];
}

void FinSegTrunc::copyFrom(const FinSegTrunc& source) {
    if (this == &source)
        return;
    copySubSegments(source);
    copyCastFields(source);
    m_segIndex = source.m_segIndex;
    m_state = source.m_state;
    m_finSegPre = source.m_finSegPre;
    m_segAlignment = source.m_segAlignment;
    m_jointBHAlign = source.m_jointBHAlign;
    m_axisSystemStart = source.m_axisSystemStart;
    m_axisSystemEnd = source.m_axisSystemEnd;
}

// A new member of FinSegTrunc belongs here if a cast segment should pass it on through
// copyCastData, otherwise in copyFrom. Left out of both, it would be lost in every copy without
// notice.
void FinSegTrunc::copyCastFields(const FinSegTrunc& source) {
    m_type = source.m_type;
    m_baseFixedType = source.m_baseFixedType;
    m_mouldName = source.m_mouldName;
    m_surveName = source.m_surveName;
    m_jointBHName = source.m_jointBHName;
    m_secBHFixedSys = source.m_secBHFixedSys;
    m_secBHFixedDir = source.m_secBHFixedDir;
    m_mouldPostCast = source.m_mouldPostCast;
    m_mouldPostCastEye = source.m_mouldPostCastEye;
    m_sysCastInCastYard = source.m_sysCastInCastYard;
    m_cpPosBaseEndPostCastSeg = source.m_cpPosBaseEndPostCastSeg;
    m_sysCastCC = source.m_sysCastCC;
    m_sysCastSO = source.m_sysCastSO;
    m_sysCastAC = source.m_sysCastAC;
    m_sysSOStart = source.m_sysSOStart;
    m_sysSOEnd = source.m_sysSOEnd;
    m_sysACStart = source.m_sysACStart;
    m_sysACEnd = source.m_sysACEnd;
    m_cpRotBaseEndPostCastSeg = source.m_cpRotBaseEndPostCastSeg;
    m_cpPosJointBHAll = source.m_cpPosJointBHAll;
    m_cpPosPreSegAll = source.m_cpPosPreSegAll;
    m_longLineCpPosPreSegAll = source.m_longLineCpPosPreSegAll;
    m_cpPosGlobPointAll = source.m_cpPosGlobPointAll;
    m_cpPosGlobLinesAll = source.m_cpPosGlobLinesAll;
    m_cpPosTargLinesAll = source.m_cpPosTargLinesAll;
    m_cpAddPointAll = source.m_cpAddPointAll;
    m_bhMouldCpList = source.m_bhMouldCpList;
    m_slMouldCpList = source.m_slMouldCpList;
    m_setOutCorr = source.m_setOutCorr;
    m_preNeighIndex = source.m_preNeighIndex;
    m_postNeighIndex = source.m_postNeighIndex;
    m_longLineHideFlag = source.m_longLineHideFlag;
    m_neighbourGap = source.m_neighbourGap;
    m_longLinePrep = source.m_longLinePrep;
    m_llSetOutIdealCh = source.m_llSetOutIdealCh;
    m_postGapAlignToCastSys = source.m_postGapAlignToCastSys;
    m_topoHintsStart = source.m_topoHintsStart;
    m_topoHintsEnd = source.m_topoHintsEnd;
}

// Marks points on the two outer ends only and resets the others. For a BuiltDown segment with
// three sub-segments, the start points of sub-segment 0 get Joint2 and the end points of
// sub-segment 2 get Joint1. Joint1 is thus on the side whose station cpNamesAtJointStation uses.
void FinSegTrunc::markJointControlPoints() {
    const bool down = m_type == FinSegType_BaseDown || m_type == FinSegType_BuiltDown;
    const bool up = m_type == FinSegType_BaseUp || m_type == FinSegType_BuiltUp;
    for (int i = 0; i < m_countSub; ++i) {
        for (ControlPoint3D& cp : m_subSegs[i].m_cps) {
            cp.m_jointMarker = CYJointMarker_None;
            if (i == 0 && cp.m_segPos == CySegPos_Start) {
                if (down)
                    cp.m_jointMarker = CYJointMarker_Joint2;
                else if (up)
                    cp.m_jointMarker = CYJointMarker_Joint1;
            }
            // A separate test, not an else: with a single sub-segment the same index is both first
            // and last.
            if (i == m_countSub - 1 && cp.m_segPos == CySegPos_End) {
                if (down)
                    cp.m_jointMarker = CYJointMarker_Joint1;
                else if (up)
                    cp.m_jointMarker = CYJointMarker_Joint2;
            }
        }
    }
}

// The order of the tests matters. A segment between two neighbours has a bulkhead whatever its
// name says, one with just a pre-segment has none even if a name is stored, and only then does the
// name decide.
bool FinSegTrunc::hasSecBulkhead() const {
    if (hasBothNeighbourSegs())
        return true;
    if (m_finSegPre)
        return false;
    return !m_jointBHName.isBlank() && !(m_jointBHName == "Primitive");
}

void FinSegTrunc::cpNamesAtJointStation(AIStringList& names) const {
    if (!m_finSegPre || m_countSub < 1)
        return;
    const bool up = m_type == FinSegType_BaseUp || m_type == FinSegType_BuiltUp;
    const double station = up ? m_subSegs[0].m_stationSt : m_subSegs[m_countSub - 1].m_stationEn;
    for (const CpPosPreSeg& cp : m_cpPosPreSegAll)
        if (std::fabs(cp.m_station - station) < kCyJointStationTolerance)
            names.append(cp.m_name, -1);
}

// ---- FinSegment -------------------------------------------------------------------------------------------------

namespace {
// Atomic, so one thread may read the count while another destroys segments. It only grows, and a
// reader compares it with a value kept earlier.
std::atomic<unsigned long> s_destroyedSegments{0};
} // namespace

unsigned long FinSegment::destroyedCount() {
    return s_destroyedSegments.load();
}

// The count is raised to at least 1 before the base class sees it, so sub(0) exists from the
// start.
FinSegment::FinSegment(double length, int countSub, int segIndex)
    : FinSegTrunc(segIndex, countSub > 0 ? countSub : 1), m_length(length), m_reposTransSys(cyZeroSystem()),
      m_mouldPreCast(cyZeroSystem()), m_mouldPreCastEye(cyZeroSystem()), m_sysCCStart(cyZeroSystem()),
      m_sysCCEnd(cyZeroSystem()) {}

// Copy construction and assignment are deleted for this class, so a new member needs its own line
// here to be copied. Afterwards m_finSegPre still points to the source's predecessor, which
// matters when a whole list is copied.
void FinSegment::assign(const FinSegment& source) {
    if (this == &source)
        return;
    copyFrom(source);
    m_name = source.m_name;
    m_length = source.m_length;
    m_visible = source.m_visible;
    m_baseName = source.m_baseName;
    m_segSystem = source.m_segSystem;
    m_reposFlag = source.m_reposFlag;
    m_reposTransSys = source.m_reposTransSys;
    m_mouldPreCast = source.m_mouldPreCast;
    m_mouldPreCastEye = source.m_mouldPreCastEye;
    for (int i = 0; i < kCyDisplaySystemCount; ++i)
        m_displaySystems[i] = source.m_displaySystems[i];
    m_sysCCStart = source.m_sysCCStart;
    m_sysCCEnd = source.m_sysCCEnd;
    m_precamber = source.m_precamber;
    m_prepToCast = source.m_prepToCast;
    m_errorState = source.m_errorState;
    m_stationStart = source.m_stationStart;
    m_stationEnd = source.m_stationEnd;
    m_preCastSurveys = source.m_preCastSurveys;
    m_surNameToSOCh = source.m_surNameToSOCh;
    m_segSurveys = source.m_segSurveys;
    m_tapeMeas = source.m_tapeMeas;
    m_reportInfo = source.m_reportInfo;
    m_reqSurvPreCast = source.m_reqSurvPreCast;
    m_reqSurvPostCast = source.m_reqSurvPostCast;
}

// Name, index, state, pre-segment and surveys stay this segment's own. A different sub-segment
// count makes the call do nothing and the caller isn't told.
void FinSegment::copyCastData(const FinSegment* source) {
    if (!source || source == this || source->m_countSub != m_countSub)
        return;
    for (int i = 0; i < m_countSub; ++i)
        m_subSegs[i] = source->m_subSegs[i];
    copyCastFields(*source);
}

const char* FinSegment::stateText() const {
    return cyFinSegStateText(m_state);
}

FinSegmentList::~FinSegmentList() {
    cyFreeSegmentList(*this);
}

// Pre-segment pointers dangle while the loop runs, which does no harm because the segment
// destructors don't follow them.
void cyFreeSegmentList(FinSegmentList& list) {
    for (FinSegment* segment : list)
        cyDeleteListedSegment(segment);
    list.clear();
}

// Doesn't take the pointer out of its list; the caller must do that. Temporary copies are deleted
// directly instead, so that they don't raise the count.
void cyDeleteListedSegment(FinSegment* segment) {
    if (!segment)
        return;
    delete segment;
    ++s_destroyedSegments;
}

// Compares the stored index, not the place in the list, and skips null entries.
FinSegment* cyFindSegmentByIndex(const FinSegmentList& list, int segIndex) {
    for (FinSegment* segment : list)
        if (segment && segment->m_segIndex == segIndex)
            return segment;
    return nullptr;
}

// ---- the casting cycle ------------------------------------------------------------------------------------------

namespace {

// Without a pre-segment its survey requirement reads as false; the pointer test comes first so
// that null is not followed.
FinSegCycleFacts cycleFacts(const FinSegment& segment) {
    FinSegCycleFacts facts;
    facts.hasPreSegment = segment.m_finSegPre != nullptr;
    facts.reqSurvPreCast = segment.m_reqSurvPreCast != 0;
    facts.reqSurvPostCast = segment.m_reqSurvPostCast != 0;
    facts.preSegReqSurvPostCast = segment.m_finSegPre && segment.m_finSegPre->m_reqSurvPostCast != 0;
    return facts;
}

} // namespace

int cyNextFinSegState(int state, const FinSegment* segment, int& flag) {
    return segment ? cyNextFinSegStateOf(state, cycleFacts(*segment), flag) : state;
}

int cyPrevFinSegState(int state, const FinSegment* segment, int& flag) {
    return segment ? cyPrevFinSegStateOf(state, cycleFacts(*segment), flag) : state;
}

bool cyIsSegmentFinished(const FinSegment* segment) {
    return segment && cyIsStateFinished(segment->m_state, segment->m_reqSurvPostCast != 0);
}

bool cyIsCastDown(const FinSegTrunc& segment) {
    return segment.m_type == FinSegType_BaseDown || segment.m_type == FinSegType_BuiltDown;
}

// ---- name lists -------------------------------------------------------------------------------------------------

AIStringListItem* cyFindNameNode(const AIStringList& names, const AIString& name) {
    return names.find(name);
}

AIStringListItem* cyFindNameInList(const AIStringList& names, const char* name) {
    return names.find(AIString(name));
}

void cyClearNameList(AIStringList& names) {
    names.clear();
}

AIString& cyStringCopy(AIString& target, const AIString& source) {
    target = source;
    return target;
}

bool cyNameListHasCent(const AIStringList& names) {
    return cyFindNameInList(names, "Cent") != nullptr;
}

// Both names are needed: a list with "F0" alone gives false.
bool cyNameListHasF0F1(const AIStringList& names) {
    return cyFindNameInList(names, "F0") && cyFindNameInList(names, "F1");
}

// Points to a string literal, valid for the whole run and not to be freed.
const char* cyGetProgramVersion() {
    return "3.71";
}
