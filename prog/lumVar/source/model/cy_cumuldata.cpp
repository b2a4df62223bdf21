/*
 * Holds one casting project in memory and answers questions about it: the yard with its segments
 * and equipment, the bridges, diagrams, filters and view settings. clear() empties one part of the
 * project and keeps the rest, copyKeptFrom() takes that rest from another model, and swapProject()
 * exchanges both parts, so the three have to agree about the fields. Changes are passed on to the
 * frame, the history and the mould view through pointers that may be null. The counting queries
 * walk the yard's segments and compare the equipment names stored in them.
 */
#include "model/cy_cumuldata.h"

#include "model/castyardlog.h"
#include "model/cy_segstate.h"

#include "ai_xml.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// Switches shown off in a new project: the control-point names and the stations.
constexpr int kCySwitchOffCpName = 4;
constexpr int kCySwitchOffStations = 14;

// A segment with this mould name is left out of the mould and survey station counts and of
// findSegmentInMould, even when the caller asks for "Local" by name.
bool isLocalMould(const AIString& name) {
    return name == "Local";
}

// Null admits every name.
bool nameMatches(const AIString& name, const char* wanted) {
    return !wanted || name == wanted;
}

// Also the display names by which segments aligned in a long-line mould name it: the mould's name, a blank and
// "MouldOrigin" or a sub-mould's name.
bool namesMould(const AIString& segmentMould, const char* wanted, const CYCastYardData& yard) {
    if (nameMatches(segmentMould, wanted))
        return true;
    // wanted cannot be null here, since nameMatches has already accepted a null.
    const size_t n = std::strlen(wanted);
    // The text must be longer than the name and the blank together. With wanted "M1", n is 2: "M1
    // MouldOrigin" has 14 characters and a blank at index 2 and goes on, while "M1 " has 3 and is
    // turned down.
    if (static_cast<size_t>(segmentMould.getLength()) <= n + 1 || std::strncmp(segmentMould.text(), wanted, n) != 0 ||
        segmentMould.text()[n] != ' ')
        return false;
    // The prefix alone does not decide, because mould names may contain blanks: "A B MouldOrigin"
    // begins with "A " as well as with "A B ". The yard lookup tells which mould is meant, and its
    // name is compared in full.
    const CYMould* mould = cyFindMouldRef(segmentMould, yard).mould();
    return mould && mould->m_name == wanted;
}

} // namespace

// The position in the table is the state number. The last four entries repeat the first four
// without precamber, so state 1 and state 5 are the same curve with and without it.
const char* cyDataStateText(int state) {
    static const char* const names[kCyDataStateCount] = {
        "Casting curve",
        "Updated casting curve",
        "Setting out",
        "As cast",
        "Casting curve, without precamber",
        "Updated casting curve, without precamber",
        "Setting out, without precamber",
        "As cast, without precamber",
    };
    return state >= 0 && state < kCyDataStateCount ? names[state] : "unknown";
}

void cyClearAddPointTemplates(CYAddPointTemplateList& list) {
    list.clear();
}

// A copy that throws is logged and goes no further, so the caller carries on without that child
// and is not told. A null parent or tag does nothing.
void cyAppendTagCopy(AIXmlDomTag* parent, AIXmlDomTag* tag) {
    if (!parent || !tag)
        return;
    try {
        parent->appendChildAsCopyOfTag(tag);
    } catch (const AIXmlException& e) {
        cyLog("appendChildAsCopyOfTagNoException: AIXmlException %s", e.getMessage());
    } catch (...) {
        cyLog("appendChildAsCopyOfTagNoException: unknown exception");
    }
}

// ---- construction
// ----------------------------------------------------------------------------------------------------

CYCumulData::CYCumulData()
    : m_frame(nullptr), m_diagramIdCounter(0), m_general(nullptr), m_control(nullptr), m_diaParent(nullptr),
      m_glMain(nullptr), m_glMould(nullptr), m_history(nullptr), m_slotCount(0), m_slots(nullptr),
      m_currentBridge(nullptr) {
    // The settings refer to the yard inside this same object, so the pointer must not be taken
    // over from another model.
    m_settings.m_castYardData = &m_castYard;
    for (int& sw : m_viewSwitches)
        sw = 1;
    m_viewSwitches[kCySwitchOffCpName] = 0;
    m_viewSwitches[kCySwitchOffStations] = 0;
    for (int i = 0; i < kCySliderCount; ++i) {
        m_sliderExag[i] = 0;
        m_exagFactors[i] = 1.0;
    }
    for (int& option : m_maskOptions)
        option = 0;
}

// Goes further than clear(): the station marks and the sequence tag lists, which clear() keeps,
// are emptied here too. No view is refreshed.
CYCumulData::~CYCumulData() {
    allocSlotArray(0);
    m_diagrams.clear();
    m_castReportDumps.deleteChildren();
    m_stationMarks.clear();
    m_castTemplates.clear();
    m_baseTemplates.clear();
    m_activeSeqTags.clear();
    m_seqTags.clear();
    m_seqTagsLLPool.clear();
    m_currentBridge = nullptr;
    m_bridges.clear();
    cyFreeFilterList(m_filters);
    cyClearAddPointTemplates(m_addPointTemplates);
    m_castYard.release();
}

// Settings, view switches, cameras, station marks, sequence tags, crews, teams and the yard's
// system stay as they are. A new project field has to be emptied here or copied in copyKeptFrom(),
// and in both cases exchanged in swapProject().
void CYCumulData::clear() {
    m_transferFileName.clear();
    m_transferXml.clear();
    m_projName.clear();
    m_transferText.clear();
    allocSlotArray(0); // points into the segments freed next
    m_castYard.freeSegments();
    clearFormerSegments();
    m_castYard.m_moulds.clear();
    m_castYard.m_jointBulkheads.clear();
    m_castYard.m_surveyStations.clear();
    m_castYard.m_guidePipes.clear();
    // Reset before the bridges go, so that it does not point to a bridge that no longer exists.
    m_currentBridge = nullptr;
    m_bridges.clear();
    m_activeSeqTags.clear();
    m_castTemplates.clear();
    m_baseTemplates.clear();
    m_castSeqName.clear();
    m_diagrams.clear();
    cyFreeFilterList(m_filters);
    // The next diagram gets id 1 again. That is possible because the diagrams were emptied just
    // above; with some left, ids would repeat.
    m_diagramIdCounter = 0;
    cyClearAddPointTemplates(m_addPointTemplates);
    m_castReportDumps.deleteChildren();
    // The mould view keeps the segments and long-line preparations it draws.
    if (m_glMould)
        m_glMould->refreshView();
}

namespace {

// Exchanges the two ends of each list, so no string is copied.
void swapLists(AIStringList& a, AIStringList& b) {
    std::swap(a.head, b.head);
    std::swap(a.tail, b.tail);
}

// The children of two document nodes change places.
void swapChildren(AIXmlDomTag& a, AIXmlDomTag& b) {
    std::swap(a.firstChild, b.firstChild);
    std::swap(a.lastChild, b.lastChild);
    // After the exchange the moved children still name their former parent. Resetting the top
    // level is enough, because deeper nodes keep a parent that moved along with them.
    for (AIXmlDomTag* child = a.firstChild; child; child = child->nextSibling)
        child->parent = &a;
    for (AIXmlDomTag* child = b.firstChild; child; child = child->nextSibling)
        child->parent = &b;
}

} // namespace

// The counterpart of clear(): takes from the other model what clear() leaves alone. Segments,
// bridges and diagrams are not copied, nor are the pointers to the frame, the views and the
// history.
void CYCumulData::copyKeptFrom(const CYCumulData& other) {
    if (&other == this)
        return;
    m_settings = other.m_settings; // the stored settings; the yard reference stays this model's
    m_glBaseDialog = other.m_glBaseDialog;
    std::copy(std::begin(other.m_viewSwitches), std::end(other.m_viewSwitches), std::begin(m_viewSwitches));
    std::copy(std::begin(other.m_sliderExag), std::end(other.m_sliderExag), std::begin(m_sliderExag));
    std::copy(std::begin(other.m_exagFactors), std::end(other.m_exagFactors), std::begin(m_exagFactors));
    m_seqTags = other.m_seqTags;
    m_seqTagsLLPool = other.m_seqTagsLLPool;
    m_mainCamera = other.m_mainCamera;
    m_castYardCamera = other.m_castYardCamera;
    m_stationMarks = other.m_stationMarks;
    std::copy(std::begin(other.m_maskNames), std::end(other.m_maskNames), std::begin(m_maskNames));
    std::copy(std::begin(other.m_maskOptions), std::end(other.m_maskOptions), std::begin(m_maskOptions));
    m_tirNakVersion = other.m_tirNakVersion;
    m_transferVersion = other.m_transferVersion;
    m_globPointsSystem = other.m_globPointsSystem;
    m_castYard.m_sys = other.m_castYard.m_sys;
    m_castYard.m_castCrews = other.m_castYard.m_castCrews;
    m_castYard.m_survTeams = other.m_castYard.m_survTeams;
}

// Exchanges the contents of two models while each keeps its own frame, views and history. Pointers
// into the project must change sides together with what they point to, or one model would refer to
// objects the other one owns and may free.
void CYCumulData::swapProject(CYCumulData& other) {
    if (&other == this)
        return;
    // What clear() keeps. The settings swap by their copies, which leave each record its yard reference.
    std::swap(m_settings, other.m_settings);
    std::swap(m_glBaseDialog, other.m_glBaseDialog);
    std::swap(m_viewSwitches, other.m_viewSwitches);
    std::swap(m_sliderExag, other.m_sliderExag);
    std::swap(m_exagFactors, other.m_exagFactors);
    swapLists(m_seqTags, other.m_seqTags);
    swapLists(m_seqTagsLLPool, other.m_seqTagsLLPool);
    std::swap(m_mainCamera, other.m_mainCamera);
    std::swap(m_castYardCamera, other.m_castYardCamera);
    m_stationMarks.swap(other.m_stationMarks);
    for (int i = 0; i < kCyMaskNameCount; ++i)
        m_maskNames[i].swap(other.m_maskNames[i]);
    std::swap(m_maskOptions, other.m_maskOptions);
    m_tirNakVersion.swap(other.m_tirNakVersion);
    m_transferVersion.swap(other.m_transferVersion);
    std::swap(m_globPointsSystem, other.m_globPointsSystem);
    std::swap(m_castYard.m_sys, other.m_castYard.m_sys);
    m_castYard.m_castCrews.swap(other.m_castYard.m_castCrews);
    m_castYard.m_survTeams.swap(other.m_castYard.m_survTeams);
    // What clear() empties.
    m_transferFileName.swap(other.m_transferFileName);
    m_transferXml.swap(other.m_transferXml);
    m_projName.swap(other.m_projName);
    m_transferText.swap(other.m_transferText);
    // The slots point to segments, so they move in the same call as m_segments below.
    std::swap(m_slotCount, other.m_slotCount);
    std::swap(m_slots, other.m_slots);
    m_castYard.m_segments.swap(other.m_castYard.m_segments);
    m_castYard.m_moulds.swap(other.m_castYard.m_moulds);
    m_castYard.m_jointBulkheads.swap(other.m_castYard.m_jointBulkheads);
    m_castYard.m_surveyStations.swap(other.m_castYard.m_surveyStations);
    m_castYard.m_guidePipes.swap(other.m_castYard.m_guidePipes);
    m_formerSegments.swap(other.m_formerSegments);
    m_formerMap.swap(other.m_formerMap);
    std::swap(m_lastApplyFailed, other.m_lastApplyFailed);
    // Has to go with m_bridges on the next line, since it refers to a bridge of the same project.
    std::swap(m_currentBridge, other.m_currentBridge);
    m_bridges.swap(other.m_bridges);
    swapLists(m_activeSeqTags, other.m_activeSeqTags);
    m_castTemplates.swap(other.m_castTemplates);
    m_baseTemplates.swap(other.m_baseTemplates);
    m_castSeqName.swap(other.m_castSeqName);
    m_diagrams.swap(other.m_diagrams);
    m_filters.swap(other.m_filters);
    std::swap(m_diagramIdCounter, other.m_diagramIdCounter);
    m_addPointTemplates.swap(other.m_addPointTemplates);
    swapChildren(m_castReportDumps, other.m_castReportDumps);
    // A diagram's data come from the project that holds it.
    for (auto& def : m_diagrams)
        def->selData.project = this;
    // Both models need this pass, as each now holds diagrams that still refer to the other one.
    for (auto& def : other.m_diagrams)
        def->selData.project = &other;
}

// The result tells whether there was a frame to mark; without one nothing is recorded.
bool CYCumulData::markModified() {
    if (!m_frame)
        return false;
    m_frame->setModified();
    return true;
}

// Marks the diagrams through a frame call of their own, apart from the project's mark in
// markModified().
bool CYCumulData::markDiagramsModified() {
    if (!m_frame)
        return false;
    m_frame->setDiagramsModified();
    return true;
}

void CYCumulData::addHistory(const char* action, const char* remark) {
    if (m_history)
        m_history->addRecord(action, remark);
}

// Has the frame realign the segments of this segment's mould, then brings the displays up to date.
// The realignment comes first so that the yard tab and the mould view show its result. A zero
// realignFlag, a null segment or a missing frame leaves everything as it is, including the
// modified mark.
void CYCumulData::mouldChangedBySegment(const FinSegment* segment, int realignFlag) {
    if (!realignFlag || !segment || !m_frame)
        return;
    m_frame->realignSegmentsOfMould(segment->m_mouldName, realignFlag);
    m_frame->refreshCastYardTab();
    if (m_glMould)
        m_glMould->refreshView();
    markModified();
}

// ---- AiGlBaseProject
// -------------------------------------------------------------------------------------------------

void CYCumulData::getItemNames(AIStringList* list, int kind) {
    if (!list)
        return;
    // A kind not handled below therefore gives an empty list.
    list->clear();
    if (kind == CYItemNames_DataStates) {
        // Appended in state order, so an entry's position is its data state.
        for (int i = 0; i < kCyDataStateCount; ++i)
            list->append(cyDataStateText(i), -1);
    } else if (kind == CYItemNames_Filters) {
        cyFilterListNames(m_filters, *list);
    }
}

// Each name is appended once, in the order first met across segments and their sub-segments.
// Unlike getItemNames(), this does not empty the list, so names already in it stay and are not
// added again.
void CYCumulData::getControlPointNames(AIStringList* list) {
    if (!list)
        return;
    for (FinSegment* segment : m_castYard.m_segments)
        for (int i = 0; i < segment->countSub(); ++i)
            for (const ControlPoint3D& cp : segment->sub(i).m_cps)
                if (!list->find(cp.m_name))
                    list->append(cp.m_name, -1);
}

// Both arguments are ignored: a call through this interface marks the diagrams, not the project.
void CYCumulData::setModified(bool, int) {
    markDiagramsModified();
}

// A null entry ends the search, as it does in diagramAt().
AiGlDiagramDef* CYCumulData::findDiagram(int id) {
    for (const std::unique_ptr<AiGlDiagramDef>& def : m_diagrams) {
        if (!def)
            break;
        if (def->id == id)
            return def.get();
    }
    return nullptr;
}

// The second argument has no influence on the result.
AiGlDiagramDef* CYCumulData::findDiagramAlt(int id, int) {
    return findDiagram(id);
}

// ---- diagram and filter lists
// ------------------------------------------------------------------------------------------

AiGlDiagramDef* CYCumulData::addDiagram() {
    std::unique_ptr<AiGlDiagramDef> def(new AiGlDiagramDef);
    // Kind 1: the diagram window picks its canvas by it, and the files do not carry it.
    def->init();
    // Incremented before use, so the first diagram after clear() gets id 1.
    def->id = ++m_diagramIdCounter;
    def->selData.project = this;
    def->selData.filterEnabled = 0;
    aiSetIntPair(def->appearance.sizeX, def->appearance.sizeY, 500, 500);
    m_diagrams.push_back(std::move(def));
    // def is empty after the move, so the pointer is taken from the list, which owns the diagram
    // from here on.
    return m_diagrams.back().get();
}

AiGlDiagramDef* CYCumulData::diagramAt(int i) const {
    if (i < 0)
        return nullptr;
    for (const std::unique_ptr<AiGlDiagramDef>& def : m_diagrams) {
        if (!def)
            return nullptr;
        // Compared before it is lowered: for i = 2 the first two diagrams are passed at 2 and 1,
        // and the third is returned at 0.
        if (i-- == 0)
            return def.get();
    }
    return nullptr;
}

// Diagrams with a blank name are left out, so a position in names need not fit diagramAt(). With
// the names "A", blank and "B", "B" is entry 1 of the list but diagram 2.
void CYCumulData::getDiagramNames(AIStringList& names) const {
    names.clear();
    for (const std::unique_ptr<AiGlDiagramDef>& def : m_diagrams)
        if (def && !def->name.isBlank())
            names.append(def->name, -1);
}

void CYCumulData::getFilterNames(AIStringList& names) const {
    names.clear();
    cyFilterListNames(m_filters, names);
}

// ---- segment queries
// -----------------------------------------------------------------------------------------------------

int CYCumulData::countSegmentsInMould(const char* mouldName) const {
    // A null mouldName counts the segments in whatever mould except "Local". Names must match in
    // full here; the longer display names are accepted by countEquipmentNamed() alone.
    int count = 0;
    for (const FinSegment* segment : m_castYard.m_segments)
        if (cyIsStateInMould(segment->m_state) && !isLocalMould(segment->m_mouldName) &&
            nameMatches(segment->m_mouldName, mouldName))
            ++count;
    return count;
}

// "Primitive" does not count as a bulkhead, not even when it is the name asked for. A null name
// counts the use of all others.
int CYCumulData::countSegmentsUsingJointBH(const char* bulkheadName) const {
    int count = 0;
    for (const FinSegment* segment : m_castYard.m_segments)
        if (cyIsStateInMould(segment->m_state) && !(segment->m_jointBHName == "Primitive") &&
            nameMatches(segment->m_jointBHName, bulkheadName))
            ++count;
    return count;
}

// The mould decides here as well: a segment in the "Local" mould is not counted, whatever station
// name it carries.
int CYCumulData::countSegmentsUsingSurveyStation(const char* stationName) const {
    int count = 0;
    for (const FinSegment* segment : m_castYard.m_segments)
        if (cyIsStateInMould(segment->m_state) && !isLocalMould(segment->m_mouldName) &&
            nameMatches(segment->m_surveName, stationName))
            ++count;
    return count;
}

// Counts lines, not segments: a segment with two global lines and one target line on the pipe adds
// 3. Lines with m_posRealSkipped set do not count.
int CYCumulData::countGuidePipeUse(const char* pipeName) const {
    int count = 0;
    for (const FinSegment* segment : m_castYard.m_segments) {
        if (!cyIsStateInMould(segment->m_state))
            continue;
        for (const CpPosGlobLines& line : segment->m_cpPosGlobLinesAll)
            if (line.m_posRealSkipped == 0 && nameMatches(line.m_pipeName, pipeName))
                ++count;
        for (const CpPosTargLines& line : segment->m_cpPosTargLinesAll)
            if (line.m_posRealSkipped == 0 && nameMatches(line.m_pipeName, pipeName))
                ++count;
    }
    return count;
}

int CYCumulData::countEquipmentNamed(CYEquipmentKind kind, const char* name) const {
    int count = 0;
    for (const FinSegment* segment : m_castYard.m_segments) {
        // A plain lower bound on the state, where the counts above ask cyIsStateInMould(). The two
        // need not agree for the same equipment.
        if (segment->m_state < FinSegState_AlignMould)
            continue;
        switch (kind) {
            case CYEquipment_Mould:
                // Accepts display names too, so a segment aligned to "M1 MouldOrigin" counts for
                // mould "M1" if the yard resolves it to that mould.
                if (!isLocalMould(segment->m_mouldName) && namesMould(segment->m_mouldName, name, m_castYard))
                    ++count;
                break;
            case CYEquipment_JointBulkhead:
                if (!(segment->m_jointBHName == "Primitive") && nameMatches(segment->m_jointBHName, name))
                    ++count;
                break;
            case CYEquipment_SurveyStation:
                if (!isLocalMould(segment->m_mouldName) && nameMatches(segment->m_surveName, name))
                    ++count;
                break;
            case CYEquipment_GuidePipe:
                for (const CpPosGlobLines& line : segment->m_cpPosGlobLinesAll)
                    if (line.m_posRealSkipped == 0 && nameMatches(line.m_pipeName, name))
                        ++count;
                for (const CpPosTargLines& line : segment->m_cpPosTargLinesAll)
                    if (line.m_posRealSkipped == 0 && nameMatches(line.m_pipeName, name))
                        ++count;
                break;
        }
    }
    return count;
}

// Returns a segment only when exactly one matches; none and several both give null. A null name
// finds nothing here, whereas the counts take it as every name.
FinSegment* CYCumulData::findSegmentInMould(const char* mouldName) const {
    if (!mouldName)
        return nullptr;
    FinSegment* found = nullptr;
    for (FinSegment* segment : m_castYard.m_segments) {
        if (!cyIsStateInMould(segment->m_state) || isLocalMould(segment->m_mouldName) ||
            !(segment->m_mouldName == mouldName))
            continue;
        // A second match makes the answer ambiguous, so the search stops with null.
        if (found)
            return nullptr;
        found = segment;
    }
    return found;
}

FinSegment* CYCumulData::findSegment(int segIndex) const {
    return cyFindSegmentByIndex(m_castYard.m_segments, segIndex);
}

BridgeSegInfo* CYCumulData::findSegInfo(const FinSegment* segment) const {
    if (!segment)
        return nullptr;
    for (const BridgeInfo& bridge : m_bridges)
        if (BridgeSegInfo* info = bridge.findSegInfo(segment))
            return info;
    return nullptr;
}

// Bridge and sequence are the model's current ones, not looked up from the segment, so the text
// fits only a segment of the current selection. The text is emptied first, and a null segment
// leaves it empty.
AIString& CYCumulData::describeSegment(AIString& text, const FinSegment* segment) {
    text.clear();
    if (!segment)
        return text;
    // Names go in whole: appendFormat cuts at 1023 characters.
    text.append("Bridge '");
    if (m_currentBridge)
        text.append(m_currentBridge->m_name);
    text.append("', Seq. '");
    text.append(m_castSeqName);
    text.appendFormat("', SegIndex %d, ", segment->m_segIndex);
    // The entries refer to the segment's own strings, which outlive the table, so nothing is
    // copied. Each gives a part such as "Name 'S1', ".
    const struct {
        const char* label;
        const AIString& value;
    } names[] = {
        {"Name '", segment->m_name},
        {"BaseName '", segment->m_baseName},
        {"Mould '", segment->m_mouldName},
        {"Survey station '", segment->m_surveName},
    };
    for (const auto& name : names) {
        text.append(name.label);
        text.append(name.value);
        text.append("', ");
    }
    text.appendFormat("State '%s', ", cyFinSegStateText(segment->m_state));
    // Shared by both station numbers: the first is appended to the text before the second call
    // reuses it.
    AIString number;
    text.append("Station ");
    text.append(cyFormatNumber(segment->m_stationStart, m_settings.NumberOfDigits, number));
    text.append(" to ");
    text.append(cyFormatNumber(segment->m_stationEnd, m_settings.NumberOfDigits, number));
    return text;
}

// Replaces the array by one of n null pointers, or just frees it when n is 0 or negative. The
// segments it pointed to are not deleted.
void CYCumulData::allocSlotArray(int n) {
    delete[] m_slots;
    // Reset before the new allocation: should that throw, the model holds no freed pointer and the
    // destructor does not delete the array twice.
    m_slots = nullptr;
    m_slotCount = 0;
    if (n > 0) {
        // The trailing parentheses set the pointers to null; without them they would be undefined.
        m_slots = new FinSegment*[n]();
        m_slotCount = n;
    }
}
