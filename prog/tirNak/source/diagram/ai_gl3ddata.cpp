/*
 * Turns the 3D entries of a selection list into records that hold the geometry to show, and offers
 * these records for measuring and for DXF output. buildBySelData empties the lists and lets
 * aiGlRebuild call back with the entries; the kind of an entry picks the builder, which finds the
 * project item by name, logs a warning if something is missing, and otherwise adds a record and
 * fills its sketch, lines or labels. getExtents and the two DXF methods read only these records,
 * and do nothing unless isCurrent() holds. The display switches stay in the entry, which each
 * record points to.
 */
#include "diagram/ai_gl3ddata.h"

#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "diagram/ai_gl2ddata.h"
#include "model/baseitem_datatable.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

namespace {

// Private values of the entries, by their index.
enum AxisInts { ShowPolyLine = 0, ShowStationNames = 4 };
enum AxisDoubles { Resolution = 0 };
// Point kinds C, X, R, S, T are shown by the ints 1 to 5, the global points by 6, for every sketch kind.
const int kShowFirstPointKind = 1;
const int kShowGlobalPoints = 6;
// For a table label, ShowLine switches the circle at the point, not a line.
enum TableInts { ShowLine = 0, ShowText = 1 };
enum TableLineStrings { LineSourceX = 1, LineSourceY = 2, LineSourceZ = 3 };
enum TableLabelStrings { LabelSrc = 1, LabelDispl = 2, LabelSourceX = 3, LabelSourceY = 4, LabelSourceZ = 5 };

// A null project gives the same answer as an unknown name, so the builders need no test of their
// own and log their usual "!projBaseItem" warning.
ProjBaseItem* findItem(TirNakProject* project, int type, const AIString& name) {
    return project ? project->getBaseItem(type, name) : nullptr;
}

// Splits "a|b|c" into at most three parts; returns the number of '|'.
int splitParts(const AIString& name, AIString parts[3]) {
    // With three or more bars parts is left untouched, so a caller must look at the returned count
    // before it reads them.
    const int bars = name.countChar('|');
    if (bars > 2)
        return bars;
    // For "B1|G2|Seg3" the loop moves "B1" and "G2" out of rest, and the remaining "Seg3" becomes
    // parts[2]. Without a bar the whole name ends up in parts[0].
    AIString rest(name);
    for (int i = 0; i < bars; ++i)
        rest.cutUntilChar('|', &parts[i]);
    parts[bars] = rest;
    return bars;
}

// Both texts take the entry name first and the item name second, the order in which warnIfNotValid
// passes them.
const char* const kBlockNotValid =
    "Warning: AiGl3DData::buildBySelData_SegGroup %s !biSegBlock->m_isValid with itemName %s";
const char* const kGroupNotValid =
    "Warning: AiGl3DData::buildBySelData_SegGroup %s !biSegGroup->m_isValid with itemName %s";

// A not-valid block or group is still shown, as its last build left it.
void warnIfNotValid(int valid, const char* fmt, const AiSelDataItem* entry) {
    if (!valid)
        aiLogMessage(TNLogLevel_Warning, fmt, aiGlEntryName(entry), aiGlItemName(entry).text());
}

// ---- DXF of sketches ----

void writeCircles(AiDxfWriter& writer, const AiNamedPoint3DList& points, int layer) {
    for (const AiNamedPoint3D& p : points)
        writer.addCircle(aiDxfPoint(p), layer);
}

void writeNames(AiDxfWriter& writer, const AiNamedPoint3DList& points, int layer) {
    for (const AiNamedPoint3D& p : points)
        writer.addText(aiDxfPoint(p), p.m_name, layer, kDxfMarkTextHeight);
}

// An outline as two polylines: through the start-face points of its edges, then the end-face points.
void writeOutline(AiDxfWriter& writer, const SketchOutline3D& outline, int layer) {
    AiPointChain face;
    face.setCount3D(outline.m_countEdges, false);
    // An outline of four edges gives two chains of four points. The second pass overwrites the
    // points of the first, so a chain has to be written before the next one is filled.
    for (int f = 0; f < 2; ++f) {
        for (int i = 0; i < outline.m_countEdges; ++i)
            face.m_points3D[i] = outline.m_edges[i].m_point[f];
        aiDxfWriteChain(writer, face, layer);
    }
}

// show is the entry's m_privInt. The point switches have the same places for a segment, a group
// and a bridge, but the cross-section switch has not, so the caller hands in its index.
void writeSegment(AiDxfWriter& writer, const SegmentSketch3D& segment, const int* show, int crossSecIndex, int layer) {
    if (aiGlShowsLines(show[crossSecIndex]))
        for (int s = 0; s < segment.m_countSubSegs; ++s)
            for (int o = 0; o < segment.m_subSegs[s].m_countOutlines; ++o)
                writeOutline(writer, segment.m_subSegs[s].m_outlines[o], layer);
    for (int kind = 0; kind < SketchPointKindCount; ++kind) {
        if (!show[kShowFirstPointKind + kind])
            continue;
        // Two passes, so that the circles of this point kind are written for all sub-segments and
        // both faces before the first of its names.
        for (int pass = 0; pass < 2; ++pass)
            for (int s = 0; s < segment.m_countSubSegs; ++s)
                for (int face = 0; face < 2; ++face) {
                    const AiNamedPoint3DList& points = segment.m_subSegs[s].m_facePoints[face][kind];
                    pass == 0 ? writeCircles(writer, points, layer) : writeNames(writer, points, layer);
                }
    }
    if (show[kShowGlobalPoints]) {
        for (int l = 0; l < SketchGlobalListCount; ++l)
            writeCircles(writer, segment.m_globalItems[l], layer);
        for (int l = 0; l < SketchGlobalListCount; ++l)
            writeNames(writer, segment.m_globalItems[l], layer);
    }
}

void writeGroup(AiDxfWriter& writer, const SegGroupSketch3D& group, const int* show, int crossSecIndex, int layer) {
    for (int i = 0; i < group.m_maxSegment; ++i)
        writeSegment(writer, group.m_segmentSketches[i], show, crossSecIndex, layer);
}

// ShowCrossSec of each sketch kind.
const int kSegmentCrossSec = 10;
const int kSegGroupCrossSec = 11;
const int kBridgeCrossSec = 12;

// Visitor for the records in forDrawn, with one overload per record type; the overload reads the
// switches of the record's entry and writes to the layer it is given. A further record list in
// forDrawn needs an overload here, or the call will not compile.
struct EntityWriter {
    AiDxfWriter& writer;

    void operator()(const AiGl3DAxisData& r, int layer) const {
        const int* show = r.m_entry->m_privInt;
        if (show[ShowPolyLine])
            aiDxfWriteChain(writer, r.m_sketch.m_chain, layer);
        if (show[ShowStationNames])
            for (const AiNamedSys3D& sys : r.m_sketch.m_systems) {
                writer.addCircle(aiDxfPoint(sys.m_origin), layer);
                writer.addText(aiDxfPoint(sys.m_origin), sys.m_name, layer, kDxfMarkTextHeight);
            }
    }
    void operator()(const AiGl3DSegmentData& r, int layer) const {
        writeSegment(writer, r.m_sketch, r.m_entry->m_privInt, kSegmentCrossSec, layer);
    }
    void operator()(const AiGl3DSegGroupData& r, int layer) const {
        writeGroup(writer, r.m_sketch, r.m_entry->m_privInt, kSegGroupCrossSec, layer);
    }
    void operator()(const AiGl3DBridgeData& r, int layer) const {
        // The whole bridge has one entry, so one set of switches and one layer serve all its
        // segment groups.
        for (int g = 0; g < r.m_sketch.m_maxSegGroup; ++g)
            writeGroup(writer, r.m_sketch.m_segGroupSketches[g], r.m_entry->m_privInt, kBridgeCrossSec, layer);
    }
    void operator()(const AiGl3DTableLineData& r, int layer) const {
        if (aiGlShowsLines(r.m_entry->m_privInt[ShowLine]))
            for (const AiPointChain& chain : r.m_lines)
                aiDxfWriteChain(writer, chain, layer);
    }
    void operator()(const AiGl3DTableLabelData& r, int layer) const {
        const int* show = r.m_entry->m_privInt;
        for (const AiNamedPoint3D& p : r.m_labels) {
            // Tested for exactly 1, whereas the axis and point-kind switches count any non-zero
            // value as on.
            if (show[ShowLine] == 1)
                writer.addCircle(aiDxfPoint(p), layer);
            if (show[ShowText] == 1)
                writer.addText(aiDxfPoint(p), p.m_name, layer, kDxfMarkTextHeight);
        }
    }
};

// The layers and the entities both go through this walk, which keeps the two in step: the same
// records in the same order of lists. Content that is not current yields no calls at all, so
// neither layers nor entities are written.
template <class F> void forDrawn(const AiGl3DData& d, F f) {
    if (d.isCurrent())
        aiGlForDrawn(f, d.m_axis, d.m_segment, d.m_segGroup, d.m_bridge, d.m_tableLine, d.m_tableLabel);
}

void widenBox3D(double* box, const AiPointChain& chain) {
    // The pointer is tested in the loop condition, so a chain without 3D points leaves the box as
    // it is.
    for (int i = 0; chain.m_points3D && i < chain.count(); ++i)
        chain.m_points3D[i].enlargeBox(box);
}

} // namespace

// m_source is reset along with the records, because they belong together: the records point to
// entries of the list they were built from, and aiGlRebuild receives m_source anew for the next
// build.
void AiGl3DData::clear() {
    m_axis.clear();
    m_segment.clear();
    m_segGroup.clear();
    m_bridge.clear();
    m_tableLine.clear();
    m_tableLabel.clear();
    m_source.reset();
}

bool AiGl3DData::buildBySelData(AiSelDataAll* list, AIProgress* progress) {
    clear();
    // The builders' return values are dropped on purpose of the flow: a failed entry has logged
    // its warning or been marked unused, and the remaining entries are still built. Only
    // aiGlRebuild's own result decides what buildBySelData returns.
    const auto build = [this](TirNakProject* project, AiSelDataItem* entry) {
        switch (entry->m_kind) {
            case AiSelDataType_Axis3D:
                buildBySelData_Axis(project, entry);
                break;
            case AiSelDataType_Segment3D:
                buildBySelData_Segment_Pure(project, entry);
                break;
            case AiSelDataType_SegGroup3D:
                buildBySelData_SegGroup(project, entry);
                break;
            case AiSelDataType_Bridge3D:
                buildBySelData_Bridge(project, entry);
                break;
            case AiSelDataType_TableLine:
                buildBySelData_TableLine(project, entry);
                break;
            case AiSelDataType_TableLabel:
                buildBySelData_TableLabel(project, entry);
                break;
            default: // the 2D kinds
                break;
        }
    };
    if (aiGlRebuild(list, m_source, build, progress))
        return true;
    // A cancelled build shows nothing rather than part of the diagram.
    clear();
    return false;
}

// Sums over all records without asking whether they are current or switched on. Two single
// segments, a group of 5 and a bridge with groups of 10 and 12 give 2 + 5 + 22 = 29; a segment
// that appears both alone and in its group counts twice.
long long AiGl3DData::segmentCount() const {
    long long count = m_segment.count();
    for (const AiGl3DSegGroupData* r : m_segGroup)
        count += r->m_sketch.m_maxSegment;
    for (const AiGl3DBridgeData* r : m_bridge)
        for (int g = 0; g < r->m_sketch.m_maxSegGroup; ++g)
            count += r->m_sketch.m_segGroupSketches[g].m_maxSegment;
    return count;
}

bool AiGl3DData::buildBySelData_Axis(TirNakProject* project, AiSelDataItem* entry) {
    // axisName starts as the whole item name, for names without a side part. For a pair,
    // aiSplitItemPair supplies the axis and the side, and only the axis part is looked up in the
    // project.
    AIString axisName(aiGlItemName(entry)), subName;
    const bool withSide = aiSplitItemPair(aiGlItemName(entry), &axisName, &subName);
    ProjBaseItem* item = findItem(project, ProjBaseItem_Axis, axisName);
    // The tests run from the item inwards, because each one reads through the pointer that the one
    // before has checked. fmt stays null if all pass, and the texts take the same two arguments,
    // so one log call serves them.
    const char* fmt = nullptr;
    if (!item)
        fmt = "Warning: AiGl3DData::buildBySelData_Axis %s !projBaseItem with itemName %s";
    else if (!item->m_biAxis)
        fmt = "Warning: AiGl3DData::buildBySelData_Axis %s !biAxis with itemName %s";
    else if (!item->m_biAxis->m_isValid)
        fmt = "Warning: AiGl3DData::buildBySelData_Axis %s !biAxis->m_isValid with itemName %s";
    if (fmt) {
        aiLogMessage(TNLogLevel_Warning, fmt, aiGlEntryName(entry), axisName.text());
        return false;
    }
    BIAxis* axis = item->m_biAxis;
    // Checked before the record is made, so that an unknown side name leaves nothing in m_axis.
    if (withSide && !axis->m_sideList.findByName(subName)) {
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: AiGl3DData:buildBySelData_Axis %s !sideAxis with baseName %s subName %s",
                     aiGlEntryName(entry), axisName.text(), subName.text());
        return false;
    }
    AiGl3DAxisData* record = aiGlNewRecord(m_axis, entry);
    const double resolution = entry->m_privDouble[Resolution];
    const int error = withSide ? axis->buildSideAxisSketch3D(&record->m_sketch, subName, resolution)
                               : axis->buildAxisSketch3D(&record->m_sketch, resolution);
    // An error from the sketch only warns: the record is already in the list, keeps whatever the
    // sketch received, and the result is still true.
    if (error)
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl3DData::buildBySelData_Axis %s error building itemName %s",
                     aiGlEntryName(entry), aiGlItemName(entry).text());
    return true;
}

bool AiGl3DData::buildBySelData_Segment_Pure(TirNakProject* project, AiSelDataItem* entry) {
    AIString parts[3];
    // The number of bars tells where the segment comes from: none is a segment item of its own,
    // "G1|Seg2" a segment of a block or group, and "B1|G1|S2" a segment of a group in a bridge.
    const int bars = splitParts(aiGlItemName(entry), parts);
    if (bars == 1)
        return buildBySelData_Segment_BySegBlockOrGroup(project, entry, parts[0], parts[1]);
    if (bars == 2)
        return buildBySelData_Segment_ByBridge(project, entry);
    if (bars > 2) {
        aiLogMessage(TNLogLevel_Warning, "Warning: AiGl3DData::buildBySelData_Segment unresolved %s with itemName %s",
                     aiGlEntryName(entry), aiGlItemName(entry).text());
        return false;
    }
    // Unlike the blocks and groups in buildBySelData_SegGroup, a segment item that is not valid is
    // refused here and gets no record.
    ProjBaseItem* item = findItem(project, ProjBaseItem_Segments, aiGlItemName(entry));
    const char* fmt = nullptr;
    if (!item)
        fmt = "Warning: AiGl3DData::buildBySelData_Segment_Pure %s !projBaseItem with itemName %s";
    else if (!item->m_biSegments)
        fmt = "Warning: AiGl3DData::buildBySelData_Segment_Pure %s !biSegments with itemName %s";
    else if (!item->m_biSegments->m_valid)
        fmt = "Warning: AiGl3DData::buildBySelData_Segment_Pure %s !biSegments->m_isValid with itemName %s";
    if (fmt) {
        aiLogMessage(TNLogLevel_Warning, fmt, aiGlEntryName(entry), aiGlItemName(entry).text());
        return false;
    }
    aiGlNewRecord(m_segment, entry)->m_sketch = item->m_biSegments->m_sketch;
    return true;
}

// The sub name is the segment's label "Seg<n>", counted from 1 in the order of the block's or group's sketch.
bool AiGl3DData::buildBySelData_Segment_BySegBlockOrGroup(TirNakProject* project, AiSelDataItem* entry,
                                                          const AIString& baseName, const AIString& subName) {
    // A block takes precedence over a group of the same name. The group is looked up only if there
    // is no block item, so a block item without its m_biSegBlock ends in a warning and not in a
    // second try.
    ProjBaseItem* block = findItem(project, ProjBaseItem_SegBlock, baseName);
    ProjBaseItem* group = block ? nullptr : findItem(project, ProjBaseItem_SegGroup, baseName);
    const SegGroupSketch3D* sketch = nullptr;
    int valid = 0;
    if (block && block->m_biSegBlock) {
        sketch = &block->m_biSegBlock->m_segBlockSketch3D;
        valid = block->m_biSegBlock->m_valid;
    } else if (group && group->m_biSegGroup) {
        sketch = &group->m_biSegGroup->m_segGroupSketch3D;
        valid = group->m_biSegGroup->m_valid;
    }
    const char* fmt = nullptr;
    if (!block && !group)
        fmt = "Warning: AiGl3DData::buildBySelData_Segment_BySegBlockOrGroup %s !projBaseItem with baseName %s";
    else if (!sketch)
        fmt = "Warning: AiGl3DData::buildBySelData_Segment_BySegGroup %s !biSegGroup with baseName %s";
    else if (!valid)
        fmt = "Warning: AiGl3DData::buildBySelData_Segment_BySegGroup %s !biSegGroup->m_isValid with baseName %s";
    if (fmt) {
        aiLogMessage(TNLogLevel_Warning, fmt, aiGlEntryName(entry), baseName.text());
        return false;
    }
    // The label is built for each position and compared as text: "Seg3" finds index 2, while
    // "Seg0" and "Seg03" match nothing because counting starts at 1 and %d adds no leading zero.
    for (int i = 0; i < sketch->m_maxSegment; ++i) {
        AIString label;
        label.appendFormat("Seg%d", i + 1);
        if (label == subName) {
            aiGlNewRecord(m_segment, entry)->m_sketch = sketch->m_segmentSketches[i];
            return true;
        }
    }
    aiLogMessage(
        TNLogLevel_Warning,
        block ? "Warning: AiGl3DData::buildBySelData_Segment_BySegBlock %s !did not find subItem with itemName %s|%s"
              : "Warning: AiGl3DData::buildBySelData_Segment_BySegGroup %s !did not find subItem with itemName %s|%s",
        aiGlEntryName(entry), baseName.text(), subName.text());
    return false;
}

bool AiGl3DData::buildBySelData_Segment_ByBridge(TirNakProject* project, AiSelDataItem* entry) {
    AIString parts[3];
    // Splits the name again and uses all three parts without looking at the count, so it may be
    // called only for a name with exactly two bars, as buildBySelData_Segment_Pure does.
    splitParts(aiGlItemName(entry), parts);
    ProjBaseItem* item = findItem(project, ProjBaseItem_Bridges, parts[0]);
    const char* fmt = !item ? "Warning: AiGl3DData::buildBySelData_Segment_ByBridge %s !projBaseItem with bridgeName %s"
                      : !item->m_biBridges
                          ? "Warning: AiGl3DData::buildBySelData_Segment_ByBridge %s !biBridges with bridgeName %s"
                          : nullptr;
    if (fmt) {
        aiLogMessage(TNLogLevel_Warning, fmt, aiGlEntryName(entry), parts[0].text());
        return false;
    }
    // A bridge whose build stopped early still shows what it has built.
    if (item->m_biBridges->m_buildState < BIBridgesBuildState_Complete)
        aiLogMessage(TNLogLevel_Warning,
                     "Warning: AiGl3DData::buildBySelData_Segment_ByBridge %s biBridges->m_validState not ok with "
                     "bridgeName %s",
                     aiGlEntryName(entry), parts[0].text());
    const BridgeSketch3D& bridge = item->m_biBridges->m_bridgeSketch3D;
    // Here group and segment are matched by their stored names, not by a counted label. If several
    // groups share the name, the search goes on to the next one until a segment matches, and the
    // first match wins.
    for (int g = 0; g < bridge.m_maxSegGroup; ++g) {
        const SegGroupSketch3D& group = bridge.m_segGroupSketches[g];
        if (group.m_name != parts[1])
            continue;
        for (int i = 0; i < group.m_maxSegment; ++i)
            if (group.m_segmentSketches[i].m_name == parts[2]) {
                aiGlNewRecord(m_segment, entry)->m_sketch = group.m_segmentSketches[i];
                return true;
            }
    }
    aiLogMessage(TNLogLevel_Warning,
                 "Warning: AiGl3DData::buildBySelData_Segment_ByBridge %s did not find item with itemName %s",
                 aiGlEntryName(entry), aiGlItemName(entry).text());
    return false;
}

// No '|': a block's or a group's sketch; one: a group's casting sequence, else a bridge's group; two: a casting
// sequence of a bridge's group.
bool AiGl3DData::buildBySelData_SegGroup(TirNakProject* project, AiSelDataItem* entry) {
    AIString parts[3];
    const int bars = splitParts(aiGlItemName(entry), parts);
    const char* itemName = aiGlItemName(entry).text();
    // Successful branches return on the spot. Whatever falls through to the log call at the end
    // must have set fmt, and a new branch has to do the same.
    const char* fmt = nullptr;
    if (bars == 0) {
        if (ProjBaseItem* block = findItem(project, ProjBaseItem_SegBlock, parts[0])) {
            if (!block->m_biSegBlock) {
                fmt = "Warning: AiGl3DData::buildBySelData_SegGroup %s !biSegBlock with itemName %s";
            } else {
                warnIfNotValid(block->m_biSegBlock->m_valid, kBlockNotValid, entry);
                aiGlNewRecord(m_segGroup, entry)->m_sketch = block->m_biSegBlock->m_segBlockSketch3D;
                return true;
            }
        } else if (ProjBaseItem* group = findItem(project, ProjBaseItem_SegGroup, parts[0])) {
            if (!group->m_biSegGroup) {
                fmt = "Warning: AiGl3DData::buildBySelData_SegGroup %s !biSegGroup with itemName %s";
            } else {
                warnIfNotValid(group->m_biSegGroup->m_valid, kGroupNotValid, entry);
                aiGlNewRecord(m_segGroup, entry)->m_sketch = group->m_biSegGroup->m_segGroupSketch3D;
                return true;
            }
        } else {
            fmt = "Warning: AiGl3DData::buildBySelData_SegGroup %s !projBaseItem with itemName %s";
        }
    } else if (bars == 1) {
        // A group is tried before a bridge: "G1|S2" is a casting sequence if a group G1 exists,
        // otherwise S2 is taken as a segment group of the bridge G1. Once the group is found, a
        // sequence it cannot prepare does not lead to the bridge.
        if (ProjBaseItem* group = findItem(project, ProjBaseItem_SegGroup, parts[0])) {
            if (!group->m_biSegGroup) {
                fmt = "Warning: AiGl3DData::buildBySelData_SegGroup %s !biSegGroup with itemName %s";
            } else {
                warnIfNotValid(group->m_biSegGroup->m_valid, kGroupNotValid, entry);
                // The sketch is prepared inside the record, so the record has to exist before the
                // outcome is known. On failure it stays in m_segGroup, m_used = 0 marks the entry,
                // and no warning is logged here.
                AiGl3DSegGroupData* record = aiGlNewRecord(m_segGroup, entry);
                entry->m_used = group->m_biSegGroup->prepareCastSeqSketch(parts[1], &record->m_sketch) ? 1 : 0;
                return entry->m_used != 0;
            }
        } else if (ProjBaseItem* bridge = findItem(project, ProjBaseItem_Bridges, parts[0])) {
            if (!bridge->m_biBridges) {
                fmt = "Warning: AiGl3DData::buildBySelData_SegGroup %s !biBridges with itemName %s";
            } else {
                AiGl3DSegGroupData* record = aiGlNewRecord(m_segGroup, entry);
                entry->m_used = bridge->m_biBridges->prepareSegGroupSketch(parts[1], &record->m_sketch) ? 1 : 0;
                return entry->m_used != 0;
            }
        } else {
            fmt = "Warning: AiGl3DData::buildBySelData_SegGroup %s unresolved with itemName %s";
        }
    } else if (bars == 2) {
        // With three parts only a bridge is looked up; the first part names the bridge, the second
        // its segment group and the third the casting sequence.
        if (ProjBaseItem* bridge = findItem(project, ProjBaseItem_Bridges, parts[0])) {
            if (!bridge->m_biBridges) {
                fmt = "Warning: AiGl3DData::buildBySelData_Bridge %s !biBridges with itemName %s";
            } else {
                AiGl3DSegGroupData* record = aiGlNewRecord(m_segGroup, entry);
                entry->m_used =
                    bridge->m_biBridges->prepareSegGroupSketch(parts[1], parts[2], &record->m_sketch) ? 1 : 0;
                return entry->m_used != 0;
            }
        } else {
            fmt = "Warning: AiGl3DData::buildBySelData_SegGroup %s !projBaseItem with itemName %s";
        }
    } else {
        fmt = "Warning: AiGl3DData::buildBySelData_SegGroup %s unresolved with itemName %s";
    }
    aiLogMessage(TNLogLevel_Warning, fmt, aiGlEntryName(entry), itemName);
    return false;
}

// Whatever the bridge's build state: a build that stopped early still shows what it placed.
bool AiGl3DData::buildBySelData_Bridge(TirNakProject* project, AiSelDataItem* entry) {
    // The item name is looked up whole and not split at '|'.
    ProjBaseItem* item = findItem(project, ProjBaseItem_Bridges, aiGlItemName(entry));
    const char* fmt = !item ? "Warning: AiGl3DData::buildBySelData_Bridge %s !projBaseItem with itemName %s"
                      : !item->m_biBridges ? "Warning: AiGl3DData::buildBySelData_Bridge %s !biBridges with itemName %s"
                                           : nullptr;
    if (fmt) {
        aiLogMessage(TNLogLevel_Warning, fmt, aiGlEntryName(entry), aiGlItemName(entry).text());
        return false;
    }
    aiGlNewRecord(m_bridge, entry)->m_sketch = item->m_biBridges->m_bridgeSketch3D;
    return true;
}

bool AiGl3DData::buildBySelData_TableLine(TirNakProject* project, AiSelDataItem* entry) {
    ProjBaseItem* item = findItem(project, ProjBaseItem_DataTable, aiGlItemName(entry));
    const char* fmt = !item ? "Warning: AiGl3DData:buildBySelData_TableLine %s !projBaseItem with itemName %s"
                      : !item->m_biDataTable
                          ? "Warning: AiGl3DData:buildBySelData_TableLine %s !biDataTable with itemName %s"
                          : nullptr;
    if (fmt) {
        aiLogMessage(TNLogLevel_Warning, fmt, aiGlEntryName(entry), aiGlItemName(entry).text());
        return false;
    }
    AiGl3DTableLineData* record = aiGlNewRecord(m_tableLine, entry);
    const AIString* s = entry->m_privString;
    // A negative result is the only failure, so a table that yields no lines still counts as
    // built. On failure the record stays in the list and the entry is marked unused.
    if (item->m_biDataTable->buildTableLine3D(&record->m_lines, s[LineSourceX], s[LineSourceY], s[LineSourceZ]) < 0) {
        entry->m_used = 0;
        return false;
    }
    return true;
}

bool AiGl3DData::buildBySelData_TableLabel(TirNakProject* project, AiSelDataItem* entry) {
    ProjBaseItem* item = findItem(project, ProjBaseItem_DataTable, aiGlItemName(entry));
    const char* fmt = !item ? "Warning: AiGl3DData:buildBySelData_TableLabel %s !projBaseItem with itemName %s"
                      : !item->m_biDataTable
                          ? "Warning: AiGl3DData:buildBySelData_TableLabel %s !biDataTable with itemName %s"
                          : nullptr;
    if (fmt) {
        aiLogMessage(TNLogLevel_Warning, fmt, aiGlEntryName(entry), aiGlItemName(entry).text());
        return false;
    }
    AiGl3DTableLabelData* record = aiGlNewRecord(m_tableLabel, entry);
    const AIString* s = entry->m_privString;
    // The three coordinate sources go first and the label source and display after them, which is
    // not the order of their indexes in m_privString.
    if (item->m_biDataTable->buildTableLabel3D(&record->m_labels, s[LabelSourceX], s[LabelSourceY], s[LabelSourceZ],
                                               s[LabelSrc], s[LabelDispl]) < 0) {
        entry->m_used = 0;
        return false;
    }
    return true;
}

void AiGl3DData::getExtents(double* box) const {
    // The box is only ever widened, so the caller must set it up beforehand. Without current
    // content it comes back unchanged.
    if (!isCurrent())
        return;
    // The switches in m_privInt are not consulted in these callbacks: station origins widen the
    // box even if their names are turned off.
    aiGlForShown(m_axis, [box](const AiGl3DAxisData& r) {
        widenBox3D(box, r.m_sketch.m_chain);
        for (const AiNamedSys3D& sys : r.m_sketch.m_systems)
            sys.m_origin.enlargeBox(box);
    });
    aiGlForShown(m_segment, [box](const AiGl3DSegmentData& r) { r.m_sketch.enlargeBox(box); });
    aiGlForShown(m_segGroup, [box](const AiGl3DSegGroupData& r) { r.m_sketch.enlargeBox(box); });
    aiGlForShown(m_bridge, [box](const AiGl3DBridgeData& r) { r.m_sketch.enlargeBox(box); });
    aiGlForShown(m_tableLine, [box](const AiGl3DTableLineData& r) {
        for (const AiPointChain& chain : r.m_lines)
            widenBox3D(box, chain);
    });
    aiGlForShown(m_tableLabel, [box](const AiGl3DTableLabelData& r) {
        for (const AiNamedPoint3D& p : r.m_labels)
            p.enlargeBox(box);
    });
}

// Adds one layer, named after the entry, for each record the walk visits. The lists must not be
// rebuilt between this call and writeDxfEntities, or the layers would no longer fit the entities.
void AiGl3DData::writeDxfLayers(AiDxfWriter& writer) const {
    forDrawn(*this, [&writer](const auto& record, int) { writer.addLayer(record.m_entry->m_name); });
}

void AiGl3DData::writeDxfEntities(AiDxfWriter& writer) const {
    forDrawn(*this, EntityWriter{writer});
}
