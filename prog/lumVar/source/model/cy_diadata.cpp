/*
 * Turns the project's segments into the points of one diagram line. CYCumulData::buildLineSeries
 * sorts the segments by station, drops those a filter or their own progress rules out, and has
 * appendSegment compute each remaining point in state a and, if a reference is chosen, subtract
 * the same point in state b. getProjLineData picks two values per point for the drawing, and
 * getProjLineDataTableData formats those pairs as text. getFilterKeys writes the values a filter
 * can choose from, and passesFilter compares against the same texts, so both must format a segment
 * label alike.
 */
#include "model/cy_diadata.h"

#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The match is exact, including case. Null or a text that names no state gives kCyDataStateNone,
// which buildLineSeries refuses for the first state and takes as "no reference" for the second.
int cyDataStateFromText(const char* text) {
    for (int i = 0; text && i < kCyDataStateCount; ++i)
        if (std::strcmp(text, cyDataStateText(i)) == 0)
            return i;
    return kCyDataStateNone;
}

// The smallest m_state a segment needs before a data state can be drawn for it. The table repeats
// after four entries because states 4 to 7 use the same geometry as 0 to 3: states 1, 3, 5 and 7
// read m_posReal and need 5, states 2 and 6 read the SO systems and need 1.
int cyDataStateMinSegState(int state) {
    static const int minState[kCyDataStateCount] = {0, 5, 1, 5, 0, 5, 1, 5};
    return state >= 0 && state < kCyDataStateCount ? minState[state] : 7;
}

const char* cyJointPosText(int i) {
    static const char* const names[] = {"Cent", "Out0", "Out1"};
    return i >= 0 && i < 3 ? names[i] : "unknown";
}

// Builds names such as "TH_Out0_St" for i = 1, end = 0. An i outside 0..2 or an end other than 0
// and 1 leaves its part out. Both endings must stay three characters long, because hintSelected
// cuts off exactly that many.
AIString& cyTopoHintPointName(AIString& text, int i, int end) {
    text = "TH_";
    if (i >= 0 && i < 3)
        text.append(cyJointPosText(i));
    if (end == 0)
        text.append("_St");
    else if (end == 1)
        text.append("_En");
    return text;
}

// The returned pointer belongs to text, so it is good only while the caller keeps text alive and
// unchanged.
const char* cyFormatInt(int value, AIString& text) {
    text.clear();
    text.appendFormat("%d", value);
    return text.text();
}

// The order of the names must follow the cases of CYLineSeriesPoint::valueOfKind, since the same
// kind number picks the column heading here and the value there.
const char* aiProjValueName(int kind) {
    static const char* const names[] = {"sta", "x", "y", "z", "len", "loc x", "loc y", "loc z", "StaSegI", "StaJntI"};
    return kind >= 0 && kind < 10 ? names[kind] : "unknown";
}

namespace {

// States 4 to 7 are states 0 to 3 with the segment's precamberAtPoint added, so state % 4 picks
// the geometry and this test decides on the offset.
bool withPrecamberOffset(int state) {
    return state >= 4 && state < kCyDataStateCount;
}

// The start and end joint systems a state draws with.
void jointSystems(const FinSegment& seg, int state, const CPLocSystem3D*& start, const CPLocSystem3D*& end) {
    // States 0 and 1 share the CC joints through the default case; 2 takes the SO joints and 3 the
    // AC joints. State 6, for example, gives 6 % 4 = 2 and so the SO pair. The pointers lead into
    // seg and must not outlive it.
    switch (state % 4) {
        case 2:
            start = &seg.m_sysSOStart;
            end = &seg.m_sysSOEnd;
            break;
        case 3:
            start = &seg.m_sysACStart;
            end = &seg.m_sysACEnd;
            break;
        default:
            start = &seg.m_sysCCStart;
            end = &seg.m_sysCCEnd;
    }
}

} // namespace

// Each case pairs one set of stored local coordinates with the system they are read in; changing
// one without the other moves the point. A state outside 0..7 gives the origin of the global
// system.
AiPoint3D cyPointOfDataState(const ControlPoint3D& point, const FinSegment& seg, int state, bool withPrecamber) {
    if (state < 0 || state >= kCyDataStateCount)
        return AiPoint3D(0.0, 0.0, 0.0);
    AiPoint3D p;
    switch (state % 4) {
        case 0:
            p = cpLocalToGlobal(point.m_posLocal, seg.m_sysCastCC);
            break;
        case 2:
            p = cpLocalToGlobal(point.m_posLocal2, seg.m_sysCastSO);
            break;
        case 3:
            p = cpLocalToGlobal(point.m_posReal, seg.m_sysCastAC);
            break;
        default:
            if (point.m_jointMarker == CYJointMarker_Joint1) {
                // Carried from where its joint was cast back onto the casting curve.
                const bool down = cyIsCastDown(seg);
                const AiPoint3D cast = cpLocalToGlobal(point.m_posReal, seg.m_sysCastAC);
                // The point keeps its coordinates relative to the joint: they are taken in the
                // as-cast joint system and read again in the casting-curve system of the same
                // joint. Both calls must therefore use the same end, End when cast down and Start
                // otherwise.
                p = cpLocalToGlobal(cpGlobalToLocal(cast, down ? seg.m_sysACEnd : seg.m_sysACStart),
                                    down ? seg.m_sysCCEnd : seg.m_sysCCStart);
            } else {
                p = cpLocalToGlobal(point.m_posReal, seg.m_sysCastCC);
            }
    }
    // The offset is looked up at the global position, so p must be final before this step.
    if (withPrecamber && withPrecamberOffset(state))
        p = cpVecAdd(p, seg.precamberAtPoint(p));
    return p;
}

// Places a hint y along dirY and z along dirZ from the origin of the joint system; joint 0 is the
// start, any other value the end. Unlike cyPointOfDataState it has no switch for the precamber
// offset, which states 4 to 7 get in every call.
AiPoint3D cyTopoHintPointOfDataState(const FinSegment& seg, int joint, int state, double y, double z) {
    const CPLocSystem3D* start = nullptr;
    const CPLocSystem3D* end = nullptr;
    jointSystems(seg, state, start, end);
    const CPLocSystem3D& sys = joint == 0 ? *start : *end;
    AiPoint3D p = cpVecAddScaled(cpVecAddScaled(sys.origin, sys.dirY, y), sys.dirZ, z);
    if (withPrecamberOffset(state))
        p = cpVecAdd(p, seg.precamberAtPoint(p));
    return p;
}

// The segment's own frame in a state: origin at the start joint, X towards the end joint. The
// start joint's dirZ only gives the rough upward direction; dirZ is computed again from the chord
// so that the axes are perpendicular. With the chord along (1,0,0) and dirZ (0,0,1), dirY becomes
// (0,1,0). The precamber offset is not part of the frame, so in states 4 to 7 it shows up in the
// local values.
CPLocSystem3D cyDataStateChordSystem(const FinSegment& seg, int state) {
    const CPLocSystem3D* start = nullptr;
    const CPLocSystem3D* end = nullptr;
    jointSystems(seg, state, start, end);
    CPLocSystem3D chord;
    chord.origin = start->origin;
    AiPoint3D dirX = cpVecSub(end->origin, start->origin);
    cpVecNormalize(dirX);
    chord.dirY = cpVecCross(start->dirZ, dirX);
    cpVecNormalize(chord.dirY);
    chord.dirZ = cpVecCross(dirX, chord.dirY);
    cpVecNormalize(chord.dirZ);
    return chord;
}

// Kind 4 is the length of m_value: the size of the difference when a reference state is chosen,
// otherwise the distance from the global origin. An unknown kind gives 0.
double CYLineSeriesPoint::valueOfKind(int kind) const {
    switch (kind) {
        case 0:
            return m_station;
        case 1:
            return m_value.x;
        case 2:
            return m_value.y;
        case 3:
            return m_value.z;
        case 4:
            return cpVecLength(m_value);
        case 5:
            return m_local.x;
        case 6:
            return m_local.y;
        case 7:
            return m_local.z;
        case 8:
            return m_segOrdinal;
        case 9:
            return m_jointOrdinal;
        default:
            return 0.0;
    }
}

// ---- the line ---------------------------------------------------------------------------------------------------

namespace {

// An empty list matches nothing, so a filter condition that is active without values rejects every
// segment.
bool hasValue(const AIStringList& values, const char* text) {
    for (const AIStringListItem* item = values.first(); item; item = item->next)
        if (std::strcmp(item->text.text(), text) == 0)
            return true;
    return false;
}

// A label is resolved to its bridge and sequence, then each position to the segment built there;
// the comparison is by pointer, not by name. Labels that no bridge holds are passed over.
bool inSequenceOf(const CYCumulData& model, const AIStringList& labels, const FinSegment& seg) {
    for (const AIStringListItem* item = labels.first(); item; item = item->next) {
        CastSeqInfo* seq = nullptr;
        AIString name;
        const BridgeInfo* bridge = cyFindCastSeq(model, item->text, seq, name, 0);
        if (!bridge || !seq)
            continue;
        for (int pos : seq->m_indexList)
            if (bridge->finSegmentAt(pos) == &seg)
                return true;
    }
    return false;
}

// All active conditions must hold; without a filter every segment passes.
bool passesFilter(const CYCumulData& model, const CYDiaFilter* filter, const FinSegment& seg) {
    if (!filter)
        return true;
    if (filter->m_segments.m_active) {
        AIString label;
        // Must give the same text as the "Segments" entries of getFilterKeys, for example "12:
        // S3", or a stored choice no longer matches.
        label.appendFormat("%d: %s", seg.m_segIndex, seg.m_name.text());
        if (!hasValue(filter->m_segments.m_values, label.text()))
            return false;
    }
    // The middle decides for the whole segment, and both limits are included: stations 10 to 14
    // give 12, which passes a range of 12 to 20 but not one of 13 to 20.
    const double mid = (seg.m_stationStart + seg.m_stationEnd) / 2.0;
    if (filter->m_stationActive && (mid < filter->m_stationMin || mid > filter->m_stationMax))
        return false;
    if (filter->m_mould.m_active && !hasValue(filter->m_mould.m_values, seg.m_mouldName.text()))
        return false;
    if (filter->m_castSeq.m_active && !inSequenceOf(model, filter->m_castSeq.m_values, seg))
        return false;
    return true;
}

// The two states and frames every point of a segment is computed with.
struct LineStates {
    int a;
    int b; // kCyDataStateNone: no reference
    int locRef;
};

// Appends one point with its global and chord-local values. t counts only when a reference state
// is set.
void appendPoint(CYLineSeries& points, const FinSegment& seg, const char* name, double station, const AiPoint3D& v,
                 const AiPoint3D& t, const LineStates& st, double ordinal) {
    const CPLocSystem3D ga = cyDataStateChordSystem(seg, st.a);
    CYLineSeriesPoint* p = points.appendNew();
    cyFormatInt(seg.m_segIndex, p->m_segIndexText);
    p->m_segName = seg.m_name;
    p->m_pointName = name;
    if (st.b == kCyDataStateNone) {
        p->m_value = v;
        p->m_local = cpGlobalToLocal(v, ga);
    } else {
        // With locRef 1 both points are measured in the chord system of state a, so a shift of the
        // whole segment remains in the result. Otherwise each is measured in its own chord system:
        // a segment merely moved by 0.005 between the states gives 0 here, but 0.005 with locRef
        // 1.
        const CPLocSystem3D ref = st.locRef == 1 ? ga : cyDataStateChordSystem(seg, st.b);
        p->m_value = cpVecSub(v, t);
        p->m_local = cpVecSub(cpGlobalToLocal(v, ga), cpGlobalToLocal(t, ref));
    }
    p->m_station = station;
    p->m_segOrdinal = ordinal;
    const double mid = (seg.m_stationStart + seg.m_stationEnd) / 2.0;
    // Puts the point on the joint nearer in station. For segment 3 with stations 10 to 14, the
    // point at 10 gets 2.5 and the one at 14 gets 3.5, the number segment 4 gives its lower joint,
    // so both sides of a joint coincide on the axis.
    p->m_jointOrdinal = mid > station ? ordinal - 0.5 : ordinal + 0.5;
}

const CYTopoHint* findHint(const CYTopoHintList& list, const char* name) {
    for (const CYTopoHint& hint : list)
        if (std::strcmp(hint.m_name.text(), name) == 0)
            return &hint;
    return nullptr;
}

// NameCp blank, the point name itself, or a hint name without its joint ending.
bool hintSelected(const char* nameCp, const AIString& pointName) {
    if (!nameCp || !*nameCp)
        return true;
    const std::string full = pointName.text();
    // Cuts "_St" or "_En", so "TH_Cent" selects both "TH_Cent_St" and "TH_Cent_En". The names
    // passed here start with "TH_", so there are always three characters to cut.
    return full == nameCp || full.substr(0, full.size() - 3) == nameCp;
}

void appendSegment(CYLineSeries& points, const FinSegment& seg, const char* nameCp, const LineStates& st,
                   double ordinal) {
    const bool hasRef = st.b != kCyDataStateNone;
    // Takes the joint with the lower station first, so that the hints run in rising station even
    // when a segment's start station is the greater one: start 14, end 10 gives joint 1, then
    // joint 0.
    const int firstJoint = seg.m_stationStart > seg.m_stationEnd ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
        const int joint = k == 0 ? firstJoint : 1 - firstJoint;
        const CYTopoHintList& hints = joint == 0 ? seg.m_topoHintsStart : seg.m_topoHintsEnd;
        const double station = joint == 0 ? seg.m_stationStart : seg.m_stationEnd;
        for (int i = 0; i < 3; ++i) {
            const CYTopoHint* hint = findHint(hints, cyJointPosText(i));
            if (!hint)
                continue;
            AIString name;
            cyTopoHintPointName(name, i, joint);
            if (!hintSelected(nameCp, name))
                continue;
            const AiPoint3D v = cyTopoHintPointOfDataState(seg, joint, st.a, hint->m_y, hint->m_z);
            const AiPoint3D t = hasRef ? cyTopoHintPointOfDataState(seg, joint, st.b, hint->m_y, hint->m_z) : v;
            appendPoint(points, seg, name.text(), station, v, t, st, ordinal);
        }
    }
    for (int s = 0; s < seg.countSub(); ++s)
        for (const ControlPoint3D& cp : seg.sub(s).m_cps) {
            // A control point is selected by its full name only; the shortened form applies to
            // hints alone.
            if (nameCp && *nameCp && std::strcmp(cp.m_name.text(), nameCp) != 0)
                continue;
            const AiPoint3D v = cyPointOfDataState(cp, seg, st.a, true);
            const AiPoint3D t = hasRef ? cyPointOfDataState(cp, seg, st.b, true) : v;
            appendPoint(points, seg, cp.m_name.text(), cp.m_station, v, t, st, ordinal);
        }
}

} // namespace

bool CYCumulData::buildLineSeries(CYLineSeries& points, const char* nameA, const char* nameB, const char* nameCp,
                                  int locRef, const char* filterName) const {
    points.clear();
    const CYDiaFilter* filter = filterName && *filterName ? cyFindFilter(m_filters, filterName) : nullptr;
    LineStates st;
    st.a = cyDataStateFromText(nameA);
    if (st.a == kCyDataStateNone)
        return false;
    // A second name that matches no state is treated like a blank one: the line then shows plain
    // values of state a instead of a difference.
    st.b = nameB && *nameB ? cyDataStateFromText(nameB) : kCyDataStateNone;
    st.locRef = locRef;
    // Station order; segments with the same station sum keep their order in the project's list.
    std::vector<const FinSegment*> order;
    for (const FinSegment* seg : m_castYard.m_segments)
        order.push_back(seg);
    // Comparing the sums orders the segments by their middle station, whichever end has the
    // greater value.
    std::stable_sort(order.begin(), order.end(), [](const FinSegment* a, const FinSegment* b) {
        return a->m_stationStart + a->m_stationEnd < b->m_stationStart + b->m_stationEnd;
    });
    int ordinal = 0;
    for (const FinSegment* seg : order) {
        ++ordinal; // skipped segments keep their number
        if (!passesFilter(*this, filter, *seg))
            continue;
        // A segment must have reached both states. With a = 3, which needs 5, and b = 2, which
        // needs 1, a segment in m_state 4 is left out.
        if (seg->m_state < cyDataStateMinSegState(st.a))
            continue;
        if (st.b != kCyDataStateNone && seg->m_state < cyDataStateMinSegState(st.b))
            continue;
        appendSegment(points, *seg, nameCp, st, ordinal);
    }
    return !points.isEmpty();
}

namespace {

// Line n (0-based) of the selection; null past the end.
const AIStringListItem* selectionLine(const AIStringList* selection, int n) {
    const AIStringListItem* item = selection ? selection->first() : nullptr;
    for (int i = 0; item && i < n; ++i)
        item = item->next;
    return item;
}

int lineCount(const AIStringList* selection) {
    int n = 0;
    for (const AIStringListItem* item = selection ? selection->first() : nullptr; item; item = item->next)
        ++n;
    return n;
}

} // namespace

bool CYCumulData::getProjLineData(void* out, AIStringList* params, AIString* filterName) {
    // The count is checked first because the lines are dereferenced below without a null test.
    if (!out || lineCount(params) < 7)
        return false;
    CYLineSeries points;
    if (!buildLineSeries(points, selectionLine(params, 0)->text.text(), selectionLine(params, 1)->text.text(),
                         selectionLine(params, 2)->text.text(), selectionLine(params, 5)->tag,
                         filterName ? filterName->text() : nullptr))
        return false;
    const int valX = selectionLine(params, 3)->tag;
    const int valY = selectionLine(params, 4)->tag;
    const int labelTxt = selectionLine(params, 6)->tag;
    CYProjLineData& data = *static_cast<CYProjLineData*>(out);
    // The record is touched only once the line has points. Its former array is released here, so
    // m_pairs must be null or come from new[].
    delete[] data.m_pairs;
    data.m_count = points.count();
    data.m_pairs = new double[2 * static_cast<size_t>(data.m_count)];
    data.m_labels.clear();
    int i = 0;
    for (const CYLineSeriesPoint& p : points) {
        data.m_pairs[2 * i] = p.valueOfKind(valX);
        data.m_pairs[2 * i + 1] = p.valueOfKind(valY);
        // Advanced before the switch, because the default case continues the loop. With an unknown
        // label kind the record thus gets all its pairs but no labels.
        ++i;
        AIString label;
        switch (labelTxt) {
            case 1:
                label = p.m_pointName;
                break;
            case 2:
                label = p.m_segName;
                break;
            case 3:
                label = p.m_segIndexText;
                break;
            case 4:
                label.appendFormat("%s %s", p.m_segName.text(), p.m_pointName.text());
                break;
            default:
                continue;
        }
        data.m_labels.append(label, -1);
    }
    return true;
}

bool CYCumulData::getProjLineDataTableData(AIStringList* out, void* params, AIString* filterName) {
    AIStringList* selection = static_cast<AIStringList*>(params);
    if (!out || lineCount(selection) < 6)
        return false;
    const char* nameA = selectionLine(selection, 0)->text.text();
    const char* nameB = selectionLine(selection, 1)->text.text();
    const char* nameCp = selectionLine(selection, 2)->text.text();
    AIString title;
    // A full title reads like "'A' minus 'B', Control point(s) TH_Cent, Dim" followed by the units
    // label; blank names drop their part.
    if (*nameB)
        title.appendFormat("'%s' minus '%s'", nameA, nameB);
    else
        title.appendFormat("'%s'", nameA);
    if (*nameCp)
        title.appendFormat(", Control point(s) %s", nameCp);
    title.append(", Dim");
    title.append(cyUnitsLabel(m_settings.TypeOfUnits).text());
    out->append(title, -1);
    AIString header;
    header.appendFormat("%s\t%s", aiProjValueName(selectionLine(selection, 3)->tag),
                        aiProjValueName(selectionLine(selection, 4)->tag));
    out->append(header, -1);
    CYProjLineData data;
    if (!getProjLineData(&data, selection, filterName))
        return false;
    const double factor = m_settings.TypeOfUnits == CYUnits_Millimetres ? 1000.0 : 1.0;
    for (int i = 0; i < data.m_count; ++i) {
        AIString x, y, line;
        cyFormatNumber(data.m_pairs[2 * i] * factor, m_settings.NumberOfDigits, x);
        cyFormatNumber(data.m_pairs[2 * i + 1] * factor, m_settings.NumberOfDigits, y);
        line.appendFormat("%s\t%s", x.text(), y.text());
        out->append(line, -1);
    }
    return true;
}

// Appends one block per key: a marker line, the key's name, then one value per line. The text
// already in out stays.
bool CYCumulData::getFilterKeys(AIString* out) {
    if (!out)
        return true;
    auto line = [out](const char* text) {
        out->append(text);
        out->append("\n");
    };
    line(kCyFilterKeyName);
    line("Mould");
    for (const CYMould& mould : m_castYard.m_moulds)
        line(mould.m_name.text());
    line(kCyFilterKeyName);
    line("CastingSequence");
    for (const AIStringListItem* item = m_activeSeqTags.first(); item; item = item->next)
        line(item->text.text());
    line(kCyFilterKeyName);
    line("Segments");
    // The limits start reversed so that the first segment replaces both. Both stations go into
    // each limit, since the start station may be the greater one.
    double lo = 1e20, hi = -1e20;
    for (const FinSegment* seg : m_castYard.m_segments) {
        AIString label;
        label.appendFormat("%d: %s", seg->m_segIndex, seg->m_name.text());
        line(label.text());
        lo = std::min({lo, seg->m_stationStart, seg->m_stationEnd});
        hi = std::max({hi, seg->m_stationStart, seg->m_stationEnd});
    }
    line(kCyFilterKeyRange);
    line("Station");
    AIString range;
    // Without segments the starting limits would be written out, so a range of 0 to 0 is given
    // instead.
    if (m_castYard.m_segments.isEmpty())
        range = "0\n0";
    else
        range.appendFormat("%lg\n%lg", lo, hi);
    line(range.text());
    return true;
}
