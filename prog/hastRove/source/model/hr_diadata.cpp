/*
 * Turns the points of project states into diagram curves, tab-separated text and name lists, and
 * filters into text and back. Curves and their text tables share one path: the five selection
 * lines are read, the segments of each component become line records, and two chosen quantities of
 * each record become a pair. Filters are looked up by name while records are collected, and their
 * key lines are what the project XML stores per filter. The state table takes another path: it
 * gathers rows per segment for one state, gathers them again for a compare state, and matches the
 * two sets by row key and name.
 */
#include "model/hr_diadata.h"

#include "model/cy_diafilter.h"
#include "model/hr_data.h"
#include "model/hr_geometry.h"

#include "ai_xmldom.h"

#include <algorithm>
#include <cstdio>

// ---- quantities ------------------------------------------------------------------------------------------------

const char* aiProjValueName(int value) {
    // Indexed by the quantity's number, so the order has to follow HRProjValue. A quantity added
    // to the enum without a name here would leave a null pointer that callers pass on to "%s".
    static const char* const names[kHRProjValueCount] = {"sta",   "x",     "y",     "z",    "len",
                                                         "loc x", "loc y", "loc z", "Seg i"};
    return value >= 0 && value < kHRProjValueCount ? names[value] : "unknown";
}

// A plain range test: it holds because the one quantity that is no length, the segment position,
// comes after LocZ. Another quantity without a length unit belongs behind LocZ too, or table
// values of it would be converted to the shown unit.
bool hrProjValueIsLength(int value) {
    return value >= HRProjValue_Station && value <= HRProjValue_LocZ;
}

double HRProjLineRecord::value(int quantity) const {
    switch (quantity) {
        case HRProjValue_Station:
            return Station;
        case HRProjValue_X:
            return Global.x;
        case HRProjValue_Y:
            return Global.y;
        case HRProjValue_Z:
            return Global.z;
        case HRProjValue_Length:
            // With a compare state Global is a difference, so this is the size of the
            // displacement: (3, 4, 0) gives 5. Without one it is the distance from the origin of
            // the offset global system.
            return cpVecLength(Global);
        case HRProjValue_LocX:
            return Local.x;
        case HRProjValue_LocY:
            return Local.y;
        case HRProjValue_LocZ:
            return Local.z;
        case HRProjValue_SegPos:
            return SegPos;
        default:
            return 0.0;
    }
}

// ---- filters ---------------------------------------------------------------------------------------------------

namespace {

void appendLine(AIString& out, const char* line) {
    out.append(line);
    out.append("\n");
}

// Writes one block: name marker, key, active marker, flag, then one value per line. No end is
// written, since readListKey takes values up to the next line that starts with kCyFilterKeyPrefix.
// The values go out even when the flag is 0, so a part that is switched off keeps its names.
void appendListKey(AIString& out, const char* key, int active, const AIStringList& values) {
    appendLine(out, kCyFilterKeyName);
    appendLine(out, key);
    appendLine(out, kCyFilterKeyActive);
    out.appendFormat("%d\n", active);
    for (const AIStringListItem* v = values.first(); v; v = v->next)
        appendLine(out, v->text.text());
}

void readListKey(const AIStringList& lines, const char* key, int& active, AIStringList& values) {
    // The line found is the one holding the flag; the values start right behind it.
    const AIStringListItem* flag = aiFindFilterKeyFlagLine(lines, CYFilterMarker_Name, key);
    if (!flag)
        return;
    // Exactly "1" switches the part on; other text counts as off.
    active = flag->text == "1" ? 1 : 0;
    // Cleared once the block is known to exist, so stored names replace the old ones instead of
    // adding to them.
    values.clear();
    for (const AIStringListItem* v = flag->next; v && !isPrefixOf(kCyFilterKeyPrefix, v->text.text()); v = v->next)
        values.append(v->text, 0);
}

bool listHas(const AIStringList& list, const AIString& text) {
    return list.find(text) != nullptr;
}

} // namespace

// Writes the blocks that fromKeyText looks up by marker and key, so the key words have to agree in
// both. Station limits go through "%lf", which keeps six decimals: 12.3456789 comes back as
// 12.345679.
void HRFilter::toKeyLines(AIString& out) const {
    appendListKey(out, "Component", CompoActive, CompoNames);
    appendListKey(out, "Segments", SegActive, SegNames);
    appendLine(out, kCyFilterKeyRange);
    appendLine(out, "Station");
    appendLine(out, kCyFilterKeyActive);
    out.appendFormat("%d\n", StationActive);
    out.appendFormat("%lf\n", StationMin);
    out.appendFormat("%lf\n", StationMax);
}

void HRFilter::fromKeyText(const char* text) {
    if (!text)
        return;
    AIStringList lines;
    const AIString all = text;
    int pos = 0;
    for (AIString line; all.nextToken(line, pos, '\n'); line.clear())
        lines.append(line, 0);
    readListKey(lines, "Component", CompoActive, CompoNames);
    readListKey(lines, "Segments", SegActive, SegNames);
    const AIStringListItem* flag = aiFindFilterKeyFlagLine(lines, CYFilterMarker_Range, "Station");
    // Flag, minimum and maximum stand on three consecutive lines; if one is absent, maxLine is
    // null and the station part stays untouched.
    const AIStringListItem* minLine = flag ? flag->next : nullptr;
    const AIStringListItem* maxLine = minLine ? minLine->next : nullptr;
    // Read into locals first, so that a second number that fails to parse cannot leave a new
    // minimum beside the old maximum.
    double lo = 0.0, hi = 0.0;
    if (maxLine && std::sscanf(minLine->text.text(), "%lf", &lo) == 1 &&
        std::sscanf(maxLine->text.text(), "%lf", &hi) == 1) {
        StationActive = flag->text == "1" ? 1 : 0;
        StationMin = lo;
        StationMax = hi;
    }
}

// The parts are combined with "and", and a part that is off lets everything through. A name part
// that is on with an empty list lets nothing through. The station limits are inclusive and
// compared with the middle of the segment: with limits 10 and 20, a segment from 8 to 14 passes
// (middle 11), one from 4 to 12 does not (middle 8).
bool HRFilter::passes(const char* compo, const char* segment, double midStation) const {
    if (CompoActive && !listHas(CompoNames, compo))
        return false;
    if (SegActive) {
        AIString entry;
        // Has to be spelled exactly as getFilterKeys offers it, for example "C1: S2", because the
        // list is searched for the whole text.
        entry.appendFormat("%s: %s", compo, segment);
        if (!listHas(SegNames, entry))
            return false;
    }
    return !StationActive || (midStation >= StationMin && midStation <= StationMax);
}

HRFilter* HRFilterList::add(const char* name) {
    // Each filter is allocated on its own, so a pointer handed out by add, find or at stays valid
    // while the vector grows. It ends with remove or clear, as the list owns the filters.
    m_filters.push_back(std::make_unique<HRFilter>());
    m_filters.back()->Name = name ? name : "";
    return m_filters.back().get();
}

HRFilter* HRFilterList::find(const char* name) const {
    if (!name)
        return nullptr;
    for (const auto& f : m_filters)
        if (f->Name == name)
            return f.get();
    return nullptr;
}

HRFilter* HRFilterList::at(int i) const {
    return i >= 0 && i < count() ? m_filters[static_cast<size_t>(i)].get() : nullptr;
}

void HRFilterList::remove(int i) {
    if (i >= 0 && i < count())
        m_filters.erase(m_filters.begin() + i);
}

void HRFilterList::appendNames(AIStringList& names) const {
    for (const auto& f : m_filters)
        names.append(f->Name, 0);
}

// Counterpart of readFilterList: the name travels as an attribute and the rest as key lines in the
// item's text, so a new filter field has to be added to toKeyLines and fromKeyText, not here.
void writeFilterList(const HRFilterList& list, AIXmlDomTag* parent) {
    if (!parent)
        return;
    AIXmlDomTag* element = parent->addChildTag("AiGlFilterXmlList", nullptr);
    for (int i = 0; i < list.count(); ++i) {
        AIXmlDomTag* item = element->addChildTag("AiGlFilterXmlListItem", nullptr);
        item->addAttribute("Name", list.at(i)->Name.text());
        AIString text;
        list.at(i)->toKeyLines(text);
        item->addText(text.text());
    }
}

void readFilterList(HRFilterList& list, const AIXmlDomTag* element) {
    list.clear();
    if (!element)
        return;
    for (AIXmlDomTag* item = element->findChildTag("AiGlFilterXmlListItem", nullptr); item;
         item = element->findChildTag("AiGlFilterXmlListItem", item)) {
        // The item becomes a filter whatever its text holds. Without any key block the three parts
        // keep their default of off, and the filter passes every segment.
        HRFilter* filter = list.add(item->getAttribute("Name"));
        AIString text;
        item->getText(text);
        filter->fromKeyText(text.text());
    }
}

// ---- line records and the diagram slots ------------------------------------------------------------------------

namespace {

// Stations of a segment of no length still give finite positions.
constexpr double kHRMinSegmentLength = 1e-10;

// x from the reference state's start to its end origin, y square to x and the start system's z.
CPLocSystem3D segmentFrame(const HRSegState& ref) {
    CPLocSystem3D L;
    L.origin = ref.SysStart.origin;
    AiPoint3D X = ref.SysEnd.origin - ref.SysStart.origin;
    cpVecNormalize(X);
    // The start system's z need not be square to X, so the cross product can be shorter than 1 and
    // is normalised. With X = (1, 0, 0) and z = (0.6, 0, 0.8) it is (0, 0.8, 0), which becomes (0,
    // 1, 0); crossing X with that gives dirZ = (0, 0, 1), the start z straightened against X.
    L.dirY = cpVecCross(ref.SysStart.dirZ, X);
    cpVecNormalize(L.dirY);
    L.dirZ = cpVecCross(X, L.dirY);
    cpVecNormalize(L.dirZ);
    return L;
}

bool isBlankText(const char* text) {
    return !text || AIString(text).isBlank();
}

// Fills the array with pointers to the first five items and fails on a null or shorter list;
// further lines are ignored. The items still belong to params, so the pointers are good only as
// long as that list is unchanged.
bool readSelection(const AIStringList* params, const AIStringListItem* lines[kHRSelectionLines]) {
    const AIStringListItem* line = params ? params->first() : nullptr;
    for (int i = 0; i < kHRSelectionLines; ++i, line = line->next) {
        if (!line)
            return false;
        lines[i] = line;
    }
    return true;
}

// Slot 3 without the output record: the pairs of the selection.
bool collectPairs(const HrvData& h, const AIStringList* params, const AIString* filterName,
                  std::vector<AiPoint2D>& pairs, const AIStringListItem* lines[kHRSelectionLines]) {
    if (!readSelection(params, lines))
        return false;
    std::vector<HRProjLineRecord> records;
    // Number of segments in the components before this one, which numbers segments through the
    // whole project: after a component with 3 segments the next one starts at 3.
    int b0 = 0;
    for (int c = 0; c < h.componentCount(); ++c) {
        const AComponent* compo = h.componentAt(c);
        h.collectLineRecords(records, b0, lines[0]->text.text(), lines[1]->text.text(), lines[2]->text.text(), *compo,
                             filterName ? filterName->text() : nullptr);
        // Counts the segments that were filtered out as well, so a segment keeps its place on the
        // axis whichever filter is chosen.
        b0 += compo->segmentCount();
    }
    // No record at all counts as failure, and pairs is left as it was.
    if (records.empty())
        return false;
    pairs.clear();
    for (const HRProjLineRecord& r : records)
        pairs.emplace_back(r.value(lines[3]->tag), r.value(lines[4]->tag));
    return true;
}

} // namespace

// Appends the records of one component. A segment contributes when it passes the filter, has state
// A and a reference state, and, when comparing, has the compare state too; otherwise it is skipped
// without a message. Within a segment the stored points come first and the two end means last, so
// the records are not sorted by station.
void HrvData::collectLineRecords(std::vector<HRProjLineRecord>& records, int b0, const char* stateA, const char* stateB,
                                 const char* point, const AComponent& compo, const char* filterName) const {
    // A name that matches no filter gives null, just like no name, and the segments are then taken
    // unfiltered.
    const HRFilter* filter = Filters.find(filterName);
    const bool compare = !isBlankText(stateB);
    const bool onePoint = !isBlankText(point);
    const AIString P = point ? point : "";
    for (int i = 0; i < compo.segmentCount(); ++i) {
        const HRSegment& seg = *compo.segment(i);
        const int b = b0 + i;
        if (filter && !filter->passes(compo.Name.text(), seg.Name.text(), (seg.StationSt + seg.StationEn) / 2.0))
            continue;
        const HRSegState* A = seg.findSegState(stateA ? stateA : "");
        // The local axes come from "SetOut", or from "AsCast" where that is missing. With neither
        // there is no frame for local values, so the segment is left out.
        const HRSegState* R = seg.findSegState("SetOut");
        if (!R)
            R = seg.findSegState("AsCast");
        if (!A || !R)
            continue;
        const HRSegState* B = compare ? seg.findSegState(stateB) : nullptr;
        // Falling back to plain positions here would mix coordinates and differences in one curve.
        if (compare && !B)
            continue;
        // Built from the reference state rather than from A, so that A and B are measured along
        // the same axes and their local difference shows movement, not a turned frame.
        const CPLocSystem3D L = segmentFrame(*R);
        auto segPos = [&](double s) {
            // Maps segment b to the stretch from b + 0.1 to b + 0.9, leaving a gap of 0.2 between
            // neighbours. For b = 2 and stations 10 to 30, station 15 gives 2.1 + 0.8 * 5 / 20 =
            // 2.3.
            return b + 0.1 + 0.8 * (s - seg.StationSt) / std::max(seg.StationEn - seg.StationSt, kHRMinSegmentLength);
        };
        // A point of A (and its counterpart in B) as a record.
        auto add = [&](const char* name, const AiPoint3D& a, const AiPoint3D* bPos, double station, double pos) {
            HRProjLineRecord r;
            r.Name = name;
            r.Station = station;
            r.SegPos = pos;
            if (bPos) {
                // State A minus compare state. The global offset is left out because it would
                // cancel.
                r.Global = a - *bPos;
                r.Local = cpGlobalToLocal(a, L) - cpGlobalToLocal(*bPos, L);
            } else {
                // Only the global position takes the offset. The local one is computed from the
                // stored position, since the frame L is made from stored origins as well.
                r.Global = a + Settings.GlobalOffset;
                r.Local = cpGlobalToLocal(a, L);
            }
            records.push_back(r);
        };
        for (const HRSegPoint& p : A->Points) {
            if (onePoint && p.Name != P)
                continue;
            AiPoint3D other;
            // A point that the compare state lacks has no difference to show and is dropped.
            if (B && !B->findPointPos(p.Name.text(), other))
                continue;
            add(p.Name.text(), p.Pos, B ? &other : nullptr, p.Station, segPos(p.Station));
        }
        // The means are calculated, not stored among the state's points, so they are added
        // separately and can be selected by their own names. Their fixed positions 0.1 and 0.9
        // match what segPos gives at the two end stations.
        for (int side = 0; side < 2; ++side) {
            if (onePoint && P != hrMeanPointName(side))
                continue;
            const AiPoint3D mean = A->meanPointAtEnd(side, seg.StationSt, seg.StationEn);
            const AiPoint3D other = B ? B->meanPointAtEnd(side, seg.StationSt, seg.StationEn) : AiPoint3D();
            add(hrMeanPointName(side), mean, B ? &other : nullptr, side == 0 ? seg.StationSt : seg.StationEn,
                b + (side == 0 ? 0.1 : 0.9));
        }
    }
}

// The caller has to pass an HRLineSeries as out, since the cast is not checked. Its pairs are
// swapped in after collecting succeeded, so a failed call leaves the previous curve in place.
bool HrvData::getProjLineData(void* out, AIStringList* params, AIString* filterName) {
    const AIStringListItem* lines[kHRSelectionLines];
    std::vector<AiPoint2D> pairs;
    if (!out || !collectPairs(*this, params, filterName, pairs, lines))
        return false;
    static_cast<HRLineSeries*>(out)->Pairs.swap(pairs);
    return true;
}

// Uses the same pairs as getProjLineData, so table and curve agree. The selection has to be an
// AIStringList. Appends a title, a line with the two quantity names, then one line per pair; out
// is not cleared first.
bool HrvData::getProjLineDataTableData(AIStringList* out, void* selection, AIString* filterName) {
    const AIStringListItem* lines[kHRSelectionLines];
    std::vector<AiPoint2D> pairs;
    if (!out || !collectPairs(*this, static_cast<AIStringList*>(selection), filterName, pairs, lines))
        return false;
    const AIString& state = lines[0]->text;
    const AIString& compare = lines[1]->text;
    const AIString& point = lines[2]->text;
    AIString text;
    // For states S1 and S2 and point P the title begins "'S1' minus 'S2', Control point(s) P", in
    // the order in which the difference is taken.
    if (compare.isBlank())
        text.appendFormat("'%s'", state.text());
    else
        text.appendFormat("'%s' minus '%s'", state.text(), compare.text());
    if (!point.isBlank())
        text.appendFormat(", Control point(s) %s", point.text());
    text.appendFormat(", Dim%s", Settings.unitsLabel());
    out->append(text, 0);
    text.clear();
    const int qx = lines[3]->tag, qy = lines[4]->tag;
    text.appendFormat("%s\t%s", aiProjValueName(qx), aiProjValueName(qy));
    out->append(text, 0);
    // Only lengths take the shown unit: a segment position stays a position.
    auto shown = [&](double v, int q) { return hrProjValueIsLength(q) ? Settings.toDisplayUnits(v) : v; };
    for (const AiPoint2D& p : pairs) {
        text = Settings.formatNumber(shown(p.x, qx));
        text.append("\t");
        text.append(Settings.formatNumber(shown(p.y, qy)));
        out->append(text, 0);
    }
    return true;
}

// Clears the list first, so a kind other than filters or states gives an empty list.
void HrvData::getItemNames(AIStringList* list, int kind) {
    if (!list)
        return;
    list->clear();
    if (kind == HRItemNames_Filters) {
        Filters.appendNames(*list);
        return;
    }
    if (kind != HRItemNames_States)
        return;
    // Several components can hold a state of the same name; it is listed once, at the place where
    // it is first met, and hidden states are passed over.
    for (int c = 0; c < componentCount(); ++c)
        for (const auto& item : componentAt(c)->StateList)
            if (item->Visible && !list->find(item->Name))
                list->append(item->Name, 0);
}

// Takes the names from the first state of each segment, so a point found solely in later states is
// not listed. Appends to what the list already holds, without repeating a name.
void HrvData::getControlPointNames(AIStringList* list) {
    if (!list)
        return;
    for (int c = 0; c < componentCount(); ++c) {
        const AComponent* compo = componentAt(c);
        for (int s = 0; s < compo->segmentCount(); ++s)
            if (const HRSegState* st = compo->segment(s)->stateAt(0))
                for (const HRSegPoint& p : st->Points)
                    if (!list->find(p.Name))
                        list->append(p.Name, 0);
    }
}

// Looks in the named state instead of the first one. The list is not cleared, and another kind
// leaves it untouched.
void HrvData::getControlPointNames(AIStringList* list, const char* stateName, int kind) {
    if (!list || kind != HRItemNames_States)
        return;
    auto once = [&](const AIString& name) {
        if (!list->find(name))
            list->append(name, 0);
    };
    // Offered ahead of the stored points and even if no segment has the state, because
    // collectLineRecords accepts these names as a point selection although no state stores them.
    once(hrMeanPointName(0));
    once(hrMeanPointName(1));
    for (int c = 0; c < componentCount(); ++c) {
        const AComponent* compo = componentAt(c);
        for (int s = 0; s < compo->segmentCount(); ++s)
            if (const HRSegState* st = compo->segment(s)->findSegState(stateName ? stateName : ""))
                for (const HRSegPoint& p : st->Points)
                    once(p.Name);
    }
}

// Writes what a filter can choose from, not a filter: the blocks have the markers and keys of
// toKeyLines but no active marker or flag. Component names, the station range and the segments of
// the whole project follow each other.
bool HrvData::getFilterKeys(AIString* out) {
    if (!out)
        return false;
    appendLine(*out, kCyFilterKeyName);
    appendLine(*out, "Component");
    for (int c = 0; c < componentCount(); ++c)
        appendLine(*out, componentAt(c)->Name.text());
    bool any = false;
    double lo = 0.0, hi = 0.0;
    for (int c = 0; c < componentCount(); ++c)
        for (int s = 0; s < componentAt(c)->segmentCount(); ++s) {
            const HRSegment* seg = componentAt(c)->segment(s);
            // Ordered here so that a segment whose stations run backwards still widens the range
            // correctly.
            const double a = std::min(seg->StationSt, seg->StationEn), e = std::max(seg->StationSt, seg->StationEn);
            // The first segment sets both limits instead of being compared with the initial 0:
            // segments 5 to 8 and 8 to 12 give 5 and 12, not 0 and 12. A project without segments
            // reports 0 and 0.
            lo = any ? std::min(lo, a) : a;
            hi = any ? std::max(hi, e) : e;
            any = true;
        }
    appendLine(*out, kCyFilterKeyRange);
    appendLine(*out, "Station");
    out->appendFormat("%lg\n%lg\n", lo, hi);
    appendLine(*out, kCyFilterKeyName);
    appendLine(*out, "Segments");
    // The same "component: segment" spelling that HRFilter::passes builds for its lookup; the two
    // have to change together.
    for (int c = 0; c < componentCount(); ++c)
        for (int s = 0; s < componentAt(c)->segmentCount(); ++s)
            out->appendFormat("%s: %s\n", componentAt(c)->Name.text(), componentAt(c)->segment(s)->Name.text());
    return true;
}

void HrvData::listFilterNames(AIStringList& list) const {
    list.clear();
    Filters.appendNames(list);
}

// ---- the state table -------------------------------------------------------------------------------------------

namespace {

// One row of the table before it is formatted; Key tells rows of the same name apart (joints, means, markers,
// points, global points and lines).
struct HRStateRow {
    int Key = 0;
    AIString Name;
    double Station = 0.0;
    AiPoint3D Pos;
};

// The values are compared for equality and nothing else; the order of the rows comes from
// collectRows.
enum HRRowKey {
    HRRow_Joint,
    HRRow_Mean,
    HRRow_FaceMarker,
    HRRow_Point,
    HRRow_LinkedMarker,
    HRRow_GlobPoint,
    HRRow_GlobLine,
};

void exportMeanRow(std::vector<HRStateRow>& rows, const HRSegState& st, const HRSegment& seg, int side) {
    rows.push_back({HRRow_Mean, hrMeanPointName(side), side == 0 ? seg.StationSt : seg.StationEn,
                    st.meanPointAtEnd(side, seg.StationSt, seg.StationEn)});
}

void exportJointFaceMarkerRows(std::vector<HRStateRow>& rows, const HrvData& h, const AComponent& compo,
                               const HRSegment& seg, int side, const char* state) {
    for (int i = 0; i < h.Markers.count(); ++i) {
        const HRMarker& m = *h.Markers.at(i);
        if (m.Type != HRMarkerType_JointFace || m.Compo != compo.Name || m.Seg != seg.Name || m.StEn != side)
            continue;
        // A marker without a stage for this state gives no row. The stage position is used as it
        // is, whereas linked markers add their own Pos to it.
        if (const HRMarkerStage* stage = m.findStage(state))
            rows.push_back({HRRow_FaceMarker, m.Name, side == 0 ? seg.StationSt : seg.StationEn, stage->Pos});
    }
}

void exportLinkedMarkerRows(std::vector<HRStateRow>& rows, const HrvData& h, const AComponent& compo,
                            const HRSegment& seg, const HRSegState& st) {
    for (int i = 0; i < h.Markers.count(); ++i) {
        const HRMarker& m = *h.Markers.at(i);
        if (m.Type != HRMarkerType_Linked || m.Compo != compo.Name || m.Seg != seg.Name)
            continue;
        const HRMarkerStage* stage = m.findStage(st.StateName.text());
        if (!stage)
            continue;
        // The marker takes its station from the control point it names in this state; if the state
        // has no such point the station is 0 and the row is still written.
        const HRSegPoint* cp = st.findPoint(m.Cp.text());
        rows.push_back({HRRow_LinkedMarker, m.Name, cp ? cp->Station : 0.0, stage->Pos + m.Pos});
    }
}

// The rows of one segment in one state, in table order.
std::vector<HRStateRow> collectRows(const HrvData& h, const AComponent& compo, const HRSegment& seg,
                                    const HRSegState& st) {
    // Also run for the compare state, so names and keys must not depend on which state is read, or
    // the rows would find no counterpart.
    std::vector<HRStateRow> rows;
    const char* state = st.StateName.text();
    rows.push_back({HRRow_Joint, hrJointName(0), seg.StationSt, st.SysStart.origin});
    exportMeanRow(rows, st, seg, 0);
    exportJointFaceMarkerRows(rows, h, compo, seg, 0, state);
    for (const HRSegPoint& p : st.Points)
        rows.push_back({HRRow_Point, p.Name, p.Station, p.Pos});
    exportMeanRow(rows, st, seg, 1);
    rows.push_back({HRRow_Joint, hrJointName(1), seg.StationEn, st.SysEnd.origin});
    exportJointFaceMarkerRows(rows, h, compo, seg, 1, state);
    exportLinkedMarkerRows(rows, h, compo, seg, st);
    // The prefix sets global points apart from control points of the same name for the reader of
    // the table; for matching, the key already does.
    for (const HRGlobPoint& p : st.GlobPoints) {
        AIString name = "(GP) ";
        name.append(p.Name);
        rows.push_back({HRRow_GlobPoint, name, p.Station, p.Pos});
    }
    // Each line gives two rows, such as "(GL) L 1" and "(GL) L 2". The end number is part of the
    // name because both rows share a key, and without it end 2 would be matched with end 1.
    for (const HRGlobLine& l : st.GlobLines)
        for (int end = 1; end <= 2; ++end) {
            AIString name = "(GL) ";
            name.append(l.Name);
            name.appendFormat(" %d", end);
            rows.push_back({HRRow_GlobLine, name, end == 1 ? l.Station0 : l.Station1, end == 1 ? l.Pos0 : l.Pos1});
        }
    return rows;
}

// Puts a tab before each number, so the line passed in must not end with one. The point has to be
// converted for display already.
void appendPoint(AIString& line, const HRSettings& settings, const AiPoint3D& shown) {
    line.append("\t");
    line.append(settings.formatNumber(shown.x));
    line.append("\t");
    line.append(settings.formatNumber(shown.y));
    line.append("\t");
    line.append(settings.formatNumber(shown.z));
}

// The counterpart's position and the difference from the row, when K has one.
void appendCompareColumns(AIString& line, const HRSettings& settings, const HRStateRow& row,
                          const std::vector<HRStateRow>& compare) {
    // The first row with equal key and name wins. If there is none, nothing is appended and the
    // line ends after its first six columns.
    for (const HRStateRow& k : compare)
        if (k.Key == row.Key && k.Name == row.Name) {
            appendPoint(line, settings, settings.toDisplay(k.Pos));
            // Compare state minus state, as the heading X2-X1 says, which is the opposite sign of
            // the diagram records: x = 2.0 against 2.5 gives 0.5 here and -0.5 there, before
            // conversion.
            appendPoint(line, settings, settings.toDisplayUnits(k.Pos - row.Pos));
            return;
        }
}

} // namespace

// Appends a units line, a line naming the states and the column headings, then the rows segment by
// segment. The headings are written even when no segment has the state.
void exportStateTable(const HrvData& project, AIStringList& lines, const AComponent& compo, const char* state,
                      const char* compare) {
    const HRSettings& settings = project.Settings;
    const bool withCompare = !isBlankText(compare) && AIString(compare) != "void";
    AIString text = "Units\t";
    text.append(settings.unitsLabel());
    lines.append(text, 0);
    text.clear();
    text.appendFormat("State %s", state ? state : "");
    if (withCompare)
        text.appendFormat(" compare to state %s", compare);
    lines.append(text, 0);
    lines.append(withCompare ? "Segment\tName\tStation\tX1\tY1\tZ1\tX2\tY2\tZ2\tX2-X1\tY2-Y1\tZ2-Z1"
                             : "Segment\tName\tStation\tX\tY\tZ",
                 0);
    for (int i = 0; i < compo.segmentCount(); ++i) {
        const HRSegment& seg = *compo.segment(i);
        const HRSegState* S = seg.findSegState(state ? state : "");
        if (!seg.Visible || !S)
            continue;
        // A segment without the compare state keeps its rows, just without the compare columns;
        // the diagram path skips such a segment.
        const HRSegState* K = withCompare ? seg.findSegState(compare) : nullptr;
        const std::vector<HRStateRow> rows = collectRows(project, compo, seg, *S);
        // Collected once per segment and searched for each row, so counterparts are sought within
        // the same segment; point names may repeat between segments.
        const std::vector<HRStateRow> counterparts =
            K ? collectRows(project, compo, seg, *K) : std::vector<HRStateRow>();
        for (const HRStateRow& row : rows) {
            text = seg.Name;
            text.append("\t");
            text.append(row.Name);
            text.append("\t");
            text.append(settings.formatNumber(settings.toDisplayUnits(row.Station)));
            appendPoint(text, settings, settings.toDisplay(row.Pos));
            appendCompareColumns(text, settings, row, counterparts);
            lines.append(text, 0);
        }
    }
}
