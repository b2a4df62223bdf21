/*
 * Checks how the 3D diagram content turns selection entries into drawable records, and how extents
 * and DXF output follow from them. An entry names its item by a path split at bars, such as
 * Bridge|G_2|segment; the build looks it up, copies the sketch it finds and marks the entry as
 * used, or logs a warning. Some tests read records filled by hand, whose coordinates give
 * countable results; others compare copies with the sketches of a generated bridge project.
 * Records point at entries of the list, so the content gives no output once one of these is
 * removed.
 */
#include "bridge/bibridges.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "bridge/tests/tn_bridgegen.h"
#include "diagram/ai_gl3ddata.h"
#include "diagram/tests/tn_diagram_fixture.h"
#include "diagram/tests/tn_dxfcount.h"
#include "model/tests/tn_logcapture.h"
#include "vt_progress_stop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tndiagram;

namespace {

// A segment of one sub-segment: one outline of four edges from x 0 to x 2 (offset by dx), a C point and an S
// point on each face, one global point.
void fillSegment(SegmentSketch3D& seg, const char* name, double dx) {
    seg.m_name = name;
    seg.resizeSubSegs(1);
    SubSegSketch3D& sub = seg.m_subSegs[0];
    sub.resizeOutlines(1);
    sub.m_outlines[0].resize(4);
    const double yz[4][2] = {{-1, 0}, {1, 0}, {1, -1}, {-1, -1}};
    // Corner e of the ring is placed twice: m_point[0] on the face at x dx, m_point[1] with the
    // same y and z on the face at dx + 2.
    for (int e = 0; e < 4; ++e) {
        sub.m_outlines[0].m_edges[e].m_point[0].set(dx, yz[e][0], yz[e][1]);
        sub.m_outlines[0].m_edges[e].m_point[1].set(dx + 2, yz[e][0], yz[e][1]);
    }
    for (int face = 0; face < 2; ++face) {
        // Slot 0 takes the C points, slot 3 the S points. With dx 10 the C points land at x 10
        // (face 0) and x 12 (face 1).
        sub.m_facePoints[face][0].append(AiNamedPoint3D({dx + 2.0 * face, 0, 0}, "C"));
        sub.m_facePoints[face][3].append(AiNamedPoint3D({dx + 2.0 * face, 1, -1}, "S"));
    }
    // Height 5 lies above the highest z the extents test expects (2, the axis end), so counting
    // global points in the extents would show up there.
    seg.m_globalItems[0].append(AiNamedPoint3D({dx + 1, 0, 5}, "G"));
}

// The generated bridge "Bridge" of two groups "G3" of three segments (named "G_1" and "G_2" in the bridge), and a
// segment block "Blk" of the base "SB" and a match-start "SMS".
struct BridgeProject3D {
    BridgeProject3D() {
        TNLogCapture quiet;
        TNBridgeGenLayout layout;
        // 6 segments in groups of 3 give the two groups G_1 and G_2 inside the bridge.
        layout.segments = 6;
        layout.groupSize = 3;
        layout.preCamber = false;
        layout.globalItems = false;
        layout.tendons = false;
        bridge = tnGenBridgeProject(project, layout);
        // The block and its two rows have to exist before preCalcProject below, because the
        // block's sketch comes from that calculation.
        block = tnitem::add(project, ProjBaseItem_SegBlock, "Blk");
        for (const char* name : {"SB", "SMS"})
            block->m_biSegBlock->insertNew(-1)->m_name = name;
        project.preCalcProject(true);
        // Fetched by name, since the generator hands back just the bridge item.
        group = project.getBaseItem(ProjBaseItem_SegGroup, AIString("G3"));
    }
    BIBridges& bridgeData() { return *bridge->m_biBridges; }

    TirNakProject project;
    // These three point at items inside project, so they are usable only as long as the fixture
    // lives.
    ProjBaseItem* bridge;
    ProjBaseItem* block;
    ProjBaseItem* group;
};

// One entry of the kind built alone: its content and what it logged.
struct OneEntry {
    OneEntry(TirNakProject& project, int kind, const char* item) {
        // Item paths are looked up in the list's project, so it has to be set before the build.
        list.m_project = &project;
        entry = addEntry(list, kind, "E", item);
        // Capturing starts after the entry is added, so log holds the build's lines alone. The
        // texts are copied out because the capture ends with the constructor.
        TNLogCapture capture;
        data.buildBySelData(&list);
        for (const auto& line : capture.m_lines)
            log.push_back(line.text);
    }

    // Members are destroyed in reverse order: data goes before the list it was built from.
    AiSelDataAll list;
    AiSelDataItem* entry;
    AiGl3DData data;
    std::vector<std::string> log;
};

// The copy shows the same segment: name, pieces and the first outline edge.
void expectSameSegment(const SegmentSketch3D& copy, const SegmentSketch3D& source) {
    // The ASSERT lines guard the indexing further down. In a helper a failed one ends just this
    // function; the calling test goes on.
    EXPECT_EQ(copy.m_name, source.m_name);
    ASSERT_EQ(copy.m_countSubSegs, source.m_countSubSegs);
    ASSERT_GT(copy.m_countSubSegs, 0);
    ASSERT_GT(copy.m_subSegs[0].m_countOutlines, 0);
    ASSERT_GT(copy.m_subSegs[0].m_outlines[0].m_countEdges, 0);
    // Compares both ends of the edge, one on each face. Length 0 means equal coordinates without
    // tolerance, as a copy leaves the numbers unchanged.
    for (int f = 0; f < 2; ++f)
        EXPECT_EQ((copy.m_subSegs[0].m_outlines[0].m_edges[0].m_point[f] -
                   source.m_subSegs[0].m_outlines[0].m_edges[0].m_point[f])
                      .length(),
                  0.0);
}

// A content with one record for each of six 3D kinds, with round coordinates so extents and DXF
// counts can be worked out by hand. The entries name an item that does not exist, so the build
// makes no records itself and the ones appended here are the whole content.
struct HandFilled3D {
    HandFilled3D() {
        TNLogCapture quiet;
        // This order fixes the indexes the tests use: 0 axis, 1 segment, 2 group, 3 bridge, 4
        // table line, 5 table label.
        for (int kind : {AiSelDataType_Axis3D, AiSelDataType_Segment3D, AiSelDataType_SegGroup3D,
                         AiSelDataType_Bridge3D, AiSelDataType_TableLine, AiSelDataType_TableLabel})
            entries.push_back(addEntry(list, kind, aiSelDataTypeName(kind), "missing"));
        // Has to run before the records are appended, because a build drops the records it finds.
        // It also ties the content to the list, which the extents and the export depend on.
        data.buildBySelData(&list);
        // Value 1 everywhere is the baseline of the DXF counts: cross sections as lines, points
        // and names shown. Tests then change single values.
        for (AiSelDataItem* e : entries)
            for (int i = 0; i < 14; ++i)
                e->m_privInt[i] = 1;

        auto* axis = data.m_axis.append(new AiGl3DAxisData);
        axis->m_entry = entries[0];
        axis->m_sketch.m_chain.setCount3D(3, false);
        axis->m_sketch.m_chain.m_points3D[1].set(50, 0, 1);
        axis->m_sketch.m_chain.m_points3D[2].set(100, 10, 2);
        AiNamedSys3D station;
        // Sits on the middle point of the chain, so the station adds a mark and a name but does
        // not widen the extents.
        station.m_origin.set(50, 0, 1);
        station.m_name = "S50";
        axis->m_sketch.m_systems.append(station);

        auto* seg = data.m_segment.append(new AiGl3DSegmentData);
        seg->m_entry = entries[1];
        fillSegment(seg->m_sketch, "Seg1", 0);

        auto* group = data.m_segGroup.append(new AiGl3DSegGroupData);
        group->m_entry = entries[2];
        group->m_sketch.resize(2);
        // The group covers x 10 to 14, the single segment 0 to 2 and the bridge 20 to 22, so the
        // largest x is left to the axis end at 100.
        fillSegment(group->m_sketch.m_segmentSketches[0], "Seg1", 10);
        fillSegment(group->m_sketch.m_segmentSketches[1], "Seg2", 12);

        auto* bridge = data.m_bridge.append(new AiGl3DBridgeData);
        bridge->m_entry = entries[3];
        bridge->m_sketch.resize(1);
        bridge->m_sketch.m_segGroupSketches[0].resize(1);
        fillSegment(bridge->m_sketch.m_segGroupSketches[0].m_segmentSketches[0], "Seg1", 20);

        auto* line = data.m_tableLine.append(new AiGl3DTableLineData);
        line->m_entry = entries[4];
        AiPoint3DList pts;
        // z -7 is the lowest height of the content, so the table line alone sets that limit.
        pts.append(AiPoint3D(0, 0, -7));
        pts.append(AiPoint3D(1, 1, 1));
        line->m_lines.appendChain(pts);

        auto* label = data.m_tableLabel.append(new AiGl3DTableLabelData);
        label->m_entry = entries[5];
        // x -3 is the smallest x of the content, so the extents prove that labels are counted.
        label->m_labels.append(AiNamedPoint3D({-3, 2, 1}, "L"));
    }

    // The list is declared before data and therefore outlives it during destruction; entries holds
    // plain pointers to the list's items.
    AiSelDataAll list;
    std::vector<AiSelDataItem*> entries;
    AiGl3DData data;
};

} // namespace

// Runs one entry at a time through the build and checks which record list it reaches, its used
// flag and the exact log text. The number of path parts picks the lookup: for a segment, one part
// is a segment item, two a block or group, three a bridge, and four resolve to nothing.
TEST(AiGl3DData, RebuildDispatchAndWarnings) {
    DiagramProject dp;
    // These four are added without a calculation afterwards, so they are found by name while the
    // segment, block and group lookups report them as not valid.
    tnitem::add(dp.project(), ProjBaseItem_Segments, "Sg");
    tnitem::add(dp.project(), ProjBaseItem_SegBlock, "Blk");
    tnitem::add(dp.project(), ProjBaseItem_SegGroup, "Grp");
    tnitem::add(dp.project(), ProjBaseItem_Bridges, "Br");
    struct Case {
        int kind;
        const char* item;
        std::vector<const char*> strings;
        // Index into counts below, from 0 for axis to 5 for table label; -1 means that no record
        // is kept.
        int list;
        // Separate from list, because a record can stay while its entry is not used, as with the
        // unknown table column W.
        bool used;
        // Compared as a whole, so a reworded message has to be changed here too. The E in these
        // texts is the entry's name; nullptr demands an empty log.
        const char* warning;
    } cases[] = {
        {AiSelDataType_Axis3D, "Ax", {}, 0, true, nullptr},
        {AiSelDataType_Axis3D, "Ax|S1", {}, 0, true, nullptr},
        {AiSelDataType_Axis3D,
         "Ax|S9",
         {},
         -1,
         false,
         "Warning: AiGl3DData:buildBySelData_Axis E !sideAxis with baseName Ax subName S9"},
        {AiSelDataType_Axis3D,
         "Ax|S1|x",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_Axis E !projBaseItem with itemName Ax|S1|x"},
        {AiSelDataType_Axis3D,
         "No|S1",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_Axis E !projBaseItem with itemName No"},
        {AiSelDataType_Segment3D,
         "Sg",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_Segment_Pure E !biSegments->m_isValid with itemName Sg"},
        {AiSelDataType_Segment3D,
         "X",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_Segment_Pure E !projBaseItem with itemName X"},
        {AiSelDataType_Segment3D,
         "Blk|Seg3",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_Segment_BySegGroup E !biSegGroup->m_isValid with baseName Blk"},
        {AiSelDataType_Segment3D,
         "Nn|Seg3",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_Segment_BySegBlockOrGroup E !projBaseItem with baseName Nn"},
        {AiSelDataType_Segment3D,
         "Nb|G|Seg1",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_Segment_ByBridge E !projBaseItem with bridgeName Nb"},
        {AiSelDataType_Segment3D,
         "a|b|c|d",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_Segment unresolved E with itemName a|b|c|d"},
        // Blocks and groups never calculated: shown as they are, with the warning.
        {AiSelDataType_SegGroup3D,
         "Blk",
         {},
         2,
         true,
         "Warning: AiGl3DData::buildBySelData_SegGroup E !biSegBlock->m_isValid with itemName Blk"},
        {AiSelDataType_SegGroup3D,
         "Grp",
         {},
         2,
         true,
         "Warning: AiGl3DData::buildBySelData_SegGroup E !biSegGroup->m_isValid with itemName Grp"},
        // A bridge lacking the group keeps the record, not used.
        {AiSelDataType_SegGroup3D,
         "Br|G",
         {},
         2,
         false,
         "Warning: BIBridges::prepareSegGroupSketch did not find segGroup named G"},
        {AiSelDataType_SegGroup3D,
         "Zz|G",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_SegGroup E unresolved with itemName Zz|G"},
        {AiSelDataType_SegGroup3D,
         "Br|G|CastSeq1",
         {},
         2,
         false,
         "Warning: BIBridges::prepareSegGroupSketch did not fine segGroup named G"},
        {AiSelDataType_SegGroup3D,
         "Nb|G|CastSeq1",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_SegGroup E !projBaseItem with itemName Nb|G|CastSeq1"},
        {AiSelDataType_SegGroup3D,
         "a|b|c|d",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_SegGroup E unresolved with itemName a|b|c|d"},
        {AiSelDataType_Bridge3D, "Br", {}, 3, true, nullptr}, // never built: an empty sketch, no warning
        {AiSelDataType_Bridge3D,
         "Ax",
         {},
         -1,
         false,
         "Warning: AiGl3DData::buildBySelData_Bridge E !projBaseItem with itemName Ax"},
        {AiSelDataType_TableLine, "T", {"X", "Y", "Z"}, 4, true, nullptr},
        {AiSelDataType_TableLine,
         "T",
         {"X", "Y", "W"},
         4,
         false,
         "Warning: BIDataTable:buildTableLine3D unknown col 'W'"},
        {AiSelDataType_TableLine,
         "Q",
         {"X", "Y", "Z"},
         -1,
         false,
         "Warning: AiGl3DData:buildBySelData_TableLine E !projBaseItem with itemName Q"},
        {AiSelDataType_TableLabel, "T", {"", "", "X", "Y", "Z"}, 5, true, nullptr},
        {AiSelDataType_TableLabel,
         "Q",
         {},
         -1,
         false,
         "Warning: AiGl3DData:buildBySelData_TableLabel E !projBaseItem with itemName Q"},
        {AiSelDataType_AxisPlan2D, "Ax", {}, -1, false, nullptr}, // a 2D kind: skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(aiSelDataTypeName(c.kind)) + " " + c.item);
        // A fresh list and content for each case, so no record or flag carries over from the one
        // before.
        AiSelDataAll list;
        list.m_project = &dp.project();
        AiSelDataItem* entry = addEntry(list, c.kind, "E", c.item, c.strings);
        AiGl3DData data;
        TNLogCapture log;
        // An item that cannot be resolved is not a failed build: the result is still true, and the
        // problem shows in the flag and the log.
        EXPECT_TRUE(data.buildBySelData(&list));
        const int counts[6] = {data.m_axis.count(),   data.m_segment.count(),   data.m_segGroup.count(),
                               data.m_bridge.count(), data.m_tableLine.count(), data.m_tableLabel.count()};
        // Checks the other five lists as well, so a record that lands in the wrong one is noticed.
        for (int l = 0; l < 6; ++l)
            EXPECT_EQ(counts[l], l == c.list ? 1 : 0) << "list " << l;
        EXPECT_EQ(entry->m_used, c.used ? 1 : 0);
        // The pick number is given even to entries that end without a record, including the
        // skipped 2D kind.
        EXPECT_EQ(entry->m_pickNumber, 1);
        if (c.warning) {
            ASSERT_EQ(log.m_lines.size(), 1u);
            EXPECT_EQ(log.m_lines[0].text, c.warning);
        } else {
            // The message is evaluated only when the expectation fails, so m_lines[0] is not read
            // on an empty log.
            EXPECT_TRUE(log.m_lines.empty()) << log.m_lines[0].text;
        }
    }
}

TEST(AiGl3DData, BuiltAxisAndAnInvalidAxis) {
    DiagramProject dp;
    AiSelDataAll list;
    list.m_project = &dp.project();
    AiSelDataItem* axis = addEntry(list, AiSelDataType_Axis3D, "Axis", "Ax");
    axis->m_privInt[4] = 1; // station names
    addEntry(list, AiSelDataType_TableLine, "Line", "T", {"X", "Y", "Z"});
    // A label entry has its coordinate columns at string indexes 2 to 4, a line entry at 0 to 2.
    addEntry(list, AiSelDataType_TableLabel, "Label", "T", {"", "", "X", "Y", "Z"});
    AiGl3DData data;
    data.buildBySelData(&list);
    ASSERT_EQ(data.m_axis.count(), 1);
    const AiGl3DAxisData& record = **data.m_axis.begin();
    EXPECT_GT(record.m_sketch.m_chain.count(), 2);
    EXPECT_EQ(record.m_sketch.m_systems.count(), 2);
    const DxfCounts n = dxfCounts(exportDxf(data, "content3d_axis_fixture"));
    EXPECT_EQ(n.layers, 3);
    EXPECT_EQ(n.polylines, 1 + 1); // the axis, the table line through three rows
    // Two station marks of the axis plus one mark for each of the three table rows.
    EXPECT_EQ(n.circles, 2 + 3);

    // Rebuilding the same content must drop the axis record of the first build and take the
    // entry's used flag back to 0.
    dp.ap.item->m_biAxis->m_isValid = false;
    TNLogCapture log;
    data.buildBySelData(&list);
    EXPECT_EQ(data.m_axis.count(), 0);
    EXPECT_EQ(axis->m_used, 0);
    EXPECT_EQ(log.m_lines.at(0).text,
              "Warning: AiGl3DData::buildBySelData_Axis Axis !biAxis->m_isValid with itemName Ax");
}

TEST(AiGl3DData, ExtentsAndDxfOfSketches) {
    HandFilled3D h;
    // Pairs of minimum and maximum for x, y and z. Starting inverted lets the first point counted
    // replace both values of a pair.
    double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    h.data.getExtents(box);
    // x runs from the label to the axis end, y from the outlines at -1 to the axis end at 10, z
    // from the table line to the axis end at 2.
    const double expected[6] = {-3, 100, -1, 10, -7, 2}; // the sketches count no global points
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(box[i], expected[i]) << i;

    // Per segment: two face polylines, C and S marks on both faces then their names, one global point.
    // Segments: 1 + 2 (group) + 1 (bridge) = 4.
    const DxfCounts all = dxfCounts(exportDxf(h.data, "content3d_fixture"));
    EXPECT_EQ(all.layers, 6);
    // The axis chain gives one polyline and the four segments two each, 9 in total. The table line
    // has just two points and is counted under lines.
    EXPECT_EQ(all.polylines, 1 + 4 * 2);
    // One station, four segments with two C, two S and one global point each, and one label: 1 +
    // 20 + 1 = 22.
    EXPECT_EQ(all.circles, 1 + 4 * 5 + 1);
    EXPECT_EQ(all.texts, 1 + 4 * 5 + 1);
    // Each mark brings one line along with its circle, so 22 marks and the table line make 23.
    EXPECT_EQ(all.lines, all.circles + 1 /* the table line */);

    struct Case {
        const char* name;
        // Sets m_privInt[index] of entries[entry] to value; the other settings keep the baseline
        // 1.
        int entry, index, value;
        // Totals to compare with the baseline 9, 22, 22. A cross section off or as points loses
        // two polylines, 9 - 2 = 7. S points off costs the group 2 segments x 2 faces = 4, giving
        // 18, and the bridge with one segment 2, giving 20. Switching off points or station names
        // removes mark and text together, while the label's ShowLine 2 removes the mark and keeps
        // the text.
        int polylines, circles, texts;
    } cases[] = {
        {"segment cross section off", 1, 10, 0, 7, 22, 22}, {"segment cross section as points", 1, 10, 2, 7, 22, 22},
        {"group S points off", 2, 4, 0, 9, 18, 18},         {"bridge S points (int 4) off", 3, 4, 0, 9, 20, 20},
        {"bridge global points off", 3, 6, 0, 9, 21, 21},   {"axis station names off", 0, 4, 0, 9, 21, 21},
        {"label ShowLine 2", 5, 0, 2, 9, 21, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so a changed setting does not reach the next one.
        HandFilled3D v;
        v.entries[c.entry]->m_privInt[c.index] = c.value;
        const DxfCounts n = dxfCounts(exportDxf(v.data));
        EXPECT_EQ(n.polylines, c.polylines);
        EXPECT_EQ(n.circles, c.circles);
        EXPECT_EQ(n.texts, c.texts);
    }
    // A 3D table line with ShowLine 2 writes no lines.
    HandFilled3D v;
    v.entries[4]->m_privInt[0] = 2;
    EXPECT_EQ(dxfCounts(exportDxf(v.data)).lines, all.lines - 1);

    // Hidden entries do not count for the extents.
    HandFilled3D hidden;
    for (AiSelDataItem* e : hidden.entries)
        e->m_viewState = 0;
    double none[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    hidden.data.getExtents(none);
    // Exact comparison: the start values must come back untouched.
    EXPECT_EQ(none[0], 1e10);
    EXPECT_EQ(none[5], -1e10);
    EXPECT_EQ(dxfCounts(exportDxf(hidden.data, "content3d_hidden")).layers, 0);

    // An empty content leaves the extents as they were.
    AiSelDataAll empty;
    AiGl3DData nothing;
    nothing.buildBySelData(&empty);
    double initial[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    nothing.getExtents(initial);
    EXPECT_EQ(initial[0], 1e10);
    EXPECT_EQ(initial[5], -1e10);
    EXPECT_EQ(dxfCounts(exportDxf(nothing, "content3d_empty")).layers, 0);
}

TEST(AiGl3DData, DeletedEntriesLeaveNoRecordToRead) {
    HandFilled3D h;
    // Item 2 is the group's entry. Removing it makes the whole content outdated, so the records of
    // the five remaining entries give no output either.
    h.list.removeItem(h.list.m_items[2]);
    EXPECT_FALSE(h.data.isCurrent());
    double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    h.data.getExtents(box);
    // Had the remaining records been read, the label would have pulled this to -3.
    EXPECT_EQ(box[0], 1e10);
    EXPECT_EQ(dxfCounts(exportDxf(h.data)).layers, 0);
    h.data.clear(); // never touches the entries
    EXPECT_FALSE(h.data.isCurrent());
}

TEST(AiGl3DData, SegmentsOfBuiltItems) {
    BridgeProject3D bp;
    // The comparisons below need finished sketches, so a fixture that did not build completely
    // ends the test here.
    ASSERT_EQ(bp.bridgeData().m_buildState, BIBridgesBuildState_Complete);
    const SegGroupSketch3D& blockSketch = bp.block->m_biSegBlock->m_segBlockSketch3D;
    const SegGroupSketch3D& groupSketch = bp.group->m_biSegGroup->m_segGroupSketch3D;
    // Index 1 is the group named G_2 in the bridge.
    const SegGroupSketch3D& bridgeGroup = bp.bridgeData().m_bridgeSketch3D.m_segGroupSketches[1];
    ASSERT_EQ(blockSketch.m_maxSegment, 2);
    ASSERT_EQ(groupSketch.m_maxSegment, 3);
    ASSERT_EQ(bridgeGroup.m_maxSegment, 3);
    // The last part of the path is the segment's name in the bridge sketch, so it is read from
    // there instead of being written out.
    const std::string inBridge = "Bridge|G_2|" + std::string(bridgeGroup.m_segmentSketches[2].m_name.text());
    struct Case {
        std::string item;
        // The project's sketch the copy must equal; nullptr means that no record may be made.
        const SegmentSketch3D* source;
        // nullptr together with a null source means the expected text contains a generated name
        // and is put together in the loop.
        const char* warning;
    } cases[] = {
        {"SB", &bp.project.getBaseItem(ProjBaseItem_Segments, AIString("SB"))->m_biSegments->m_sketch, nullptr},
        {"Blk|Seg2", &blockSketch.m_segmentSketches[1], nullptr},
        {"G3|Seg3", &groupSketch.m_segmentSketches[2], nullptr},
        {inBridge, &bridgeGroup.m_segmentSketches[2], nullptr},
        // Labels compare byte by byte and count only the sketches there are.
        {"Blk|seg2", nullptr,
         "Warning: AiGl3DData::buildBySelData_Segment_BySegBlock E !did not find subItem with itemName Blk|seg2"},
        {"G3|Seg4", nullptr,
         "Warning: AiGl3DData::buildBySelData_Segment_BySegGroup E !did not find subItem with itemName G3|Seg4"},
        {"G3|", nullptr,
         "Warning: AiGl3DData::buildBySelData_Segment_BySegGroup E !did not find subItem with itemName G3|"},
        {"Bridge|G_1|", nullptr,
         "Warning: AiGl3DData::buildBySelData_Segment_ByBridge E did not find item with itemName Bridge|G_1|"},
        {"Bridge|G_9|" + std::string(bridgeGroup.m_segmentSketches[0].m_name.text()), nullptr, nullptr},
        {"Nb|G_1|S", nullptr,
         "Warning: AiGl3DData::buildBySelData_Segment_ByBridge E !projBaseItem with bridgeName Nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        OneEntry one(bp.project, AiSelDataType_Segment3D, c.item.c_str());
        EXPECT_EQ(one.entry->m_used, c.source ? 1 : 0);
        // Has to be an ASSERT, because the first record is dereferenced below.
        ASSERT_EQ(one.data.m_segment.count(), c.source ? 1 : 0);
        if (c.source) {
            EXPECT_TRUE(one.log.empty()) << one.log[0];
            expectSameSegment((*one.data.m_segment.begin())->m_sketch, *c.source);
        } else if (c.warning) {
            EXPECT_EQ(one.log, std::vector<std::string>{c.warning});
        } else {
            ASSERT_EQ(one.log.size(), 1u);
            EXPECT_EQ(one.log[0],
                      "Warning: AiGl3DData::buildBySelData_Segment_ByBridge E did not find item with itemName " +
                          c.item);
        }
    }

    // Not valid: a segment and a block give no record; a bridge whose build stopped early still shows its segments.
    bp.project.getBaseItem(ProjBaseItem_Segments, AIString("SB"))->m_biSegments->m_valid = 0;
    bp.block->m_biSegBlock->m_valid = 0;
    bp.bridgeData().m_buildState = BIBridgesBuildState_Geometry;
    OneEntry segment(bp.project, AiSelDataType_Segment3D, "SB");
    EXPECT_EQ(segment.data.m_segment.count(), 0);
    EXPECT_EQ(segment.log,
              std::vector<std::string>{
                  "Warning: AiGl3DData::buildBySelData_Segment_Pure E !biSegments->m_isValid with itemName SB"});
    // Seg1 would be found in the block's sketch. With the block not valid the lookup ends in the
    // segment group's warning, which still names Blk.
    OneEntry block(bp.project, AiSelDataType_Segment3D, "Blk|Seg1");
    EXPECT_EQ(block.data.m_segment.count(), 0);
    EXPECT_EQ(block.log, std::vector<std::string>{"Warning: AiGl3DData::buildBySelData_Segment_BySegGroup E "
                                                  "!biSegGroup->m_isValid with baseName Blk"});
    // Unlike the two above, a bridge in an earlier build state gives a warning and the record as
    // well.
    OneEntry early(bp.project, AiSelDataType_Segment3D, inBridge.c_str());
    EXPECT_EQ(early.data.m_segment.count(), 1);
    EXPECT_EQ(early.entry->m_used, 1);
    EXPECT_EQ(early.log, std::vector<std::string>{"Warning: AiGl3DData::buildBySelData_Segment_ByBridge E "
                                                  "biBridges->m_validState not ok with bridgeName Bridge"});

    // The copy is the content's own: a later recalculation does not reach it.
    const double before = (*early.data.m_segment.begin())->m_sketch.m_subSegs[0].m_outlines[0].m_edges[0].m_point[0].x;
    // bridgeGroup refers to the project's own sketch, so this moves the source by 100. A content
    // sharing the arrays would show the new x.
    bridgeGroup.m_segmentSketches[2].m_subSegs[0].m_outlines[0].m_edges[0].m_point[0].x += 100;
    EXPECT_EQ((*early.data.m_segment.begin())->m_sketch.m_subSegs[0].m_outlines[0].m_edges[0].m_point[0].x, before);
}

TEST(AiGl3DData, SegmentGroupsOfBuiltItems) {
    BridgeProject3D bp;
    // The list item and the sketch at index 1 both belong to G_2; the item supplies the casting
    // sequence, the sketch the segments.
    const BridgesSegGroupItem* bridgeGroup = bp.bridgeData().m_segGroupList.at(1);
    ASSERT_NE(bridgeGroup, nullptr);
    ASSERT_FALSE(bridgeGroup->m_castSeqs.empty());
    const BridgeCastSeq& bridgeSeq = bridgeGroup->m_castSeqs[0];
    const SegGroupSketch3D& groupSketch = bp.group->m_biSegGroup->m_segGroupSketch3D;
    const SegGroupSketch3D& inBridge = bp.bridgeData().m_bridgeSketch3D.m_segGroupSketches[1];
    const SegGroupCastSeq& groupSeq = *bp.group->m_biSegGroup->m_castSeqs.begin();
    // An empty index list would make the CastSeq1 case compare nothing.
    ASSERT_FALSE(groupSeq.m_indices.empty());
    const std::string bridgeSeqName = "Bridge|G_2|" + std::string(bridgeSeq.m_name.text());
    struct Case {
        std::string item;
        bool used;
        // nullptr marks the failing cases, where flag and warning are checked but no sketch.
        const SegGroupSketch3D* source; // with the segments of the indices, or all of them
        // Positions in the source sketch, in the order the copy must have them; nullptr takes the
        // source's segments one to one.
        const std::vector<int>* indices;
        const char* warning;
    } cases[] = {
        {"Blk", true, &bp.block->m_biSegBlock->m_segBlockSketch3D, nullptr, nullptr},
        {"G3", true, &groupSketch, nullptr, nullptr},
        {"G3|CastSeq1", true, &groupSketch, &groupSeq.m_indices, nullptr},
        {"G3|CastSeq9", false, nullptr, nullptr,
         "Warning: BISegGroup::prepareCastSeqSketch !targetIndexList with name 'CastSeq9'"},
        {"Bridge|G_2", true, &inBridge, nullptr, nullptr},
        {bridgeSeqName, true, &inBridge, &bridgeSeq.m_indices, nullptr},
        {"Bridge|G_2|CastSeq99", false, nullptr, nullptr,
         "Warning: BIBridges::prepareSegGroupSketch castSeq == NULL, castSeqName 'CastSeq99' groupName 'G_2'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        OneEntry one(bp.project, AiSelDataType_SegGroup3D, c.item.c_str());
        ASSERT_EQ(one.data.m_segGroup.count(), 1); // the record stays even when the item's call fails
        EXPECT_EQ(one.entry->m_used, c.used ? 1 : 0);
        if (c.warning)
            EXPECT_EQ(one.log, std::vector<std::string>{c.warning});
        else
            EXPECT_TRUE(one.log.empty()) << one.log[0];
        if (!c.source)
            continue;
        const SegGroupSketch3D& copy = (*one.data.m_segGroup.begin())->m_sketch;
        const int count = c.indices ? static_cast<int>(c.indices->size()) : c.source->m_maxSegment;
        ASSERT_EQ(copy.m_maxSegment, count);
        // Keeps the loop below from passing without a single comparison.
        ASSERT_GT(count, 0);
        // With indices 2, 0 the copy's segment 0 is compared with source segment 2 and its segment
        // 1 with source segment 0.
        for (int i = 0; i < count; ++i)
            expectSameSegment(copy.m_segmentSketches[i], c.source->m_segmentSketches[c.indices ? (*c.indices)[i] : i]);
    }

    // A not-valid block or group is shown as its last build left it.
    bp.group->m_biSegGroup->m_valid = 0;
    // Differs from looking up a single segment: there a group that is not valid gives no record,
    // here it gives its three segments and a warning.
    OneEntry group(bp.project, AiSelDataType_SegGroup3D, "G3");
    EXPECT_EQ(group.entry->m_used, 1);
    EXPECT_EQ((*group.data.m_segGroup.begin())->m_sketch.m_maxSegment, 3);
    EXPECT_EQ(group.log,
              std::vector<std::string>{"Warning: AiGl3DData::buildBySelData_SegGroup E !biSegGroup->m_isValid "
                                       "with itemName G3"});
}

TEST(AiGl3DData, BridgeOfBuiltItemsAndItsDxf) {
    BridgeProject3D bp;
    bp.bridgeData().m_buildState = BIBridgesBuildState_Geometry; // shown whatever its state
    OneEntry one(bp.project, AiSelDataType_Bridge3D, "Bridge");
    EXPECT_TRUE(one.log.empty()) << one.log[0];
    EXPECT_EQ(one.entry->m_used, 1);
    ASSERT_EQ(one.data.m_bridge.count(), 1);
    const BridgeSketch3D& copy = (*one.data.m_bridge.begin())->m_sketch;
    const BridgeSketch3D& source = bp.bridgeData().m_bridgeSketch3D;
    ASSERT_EQ(copy.m_maxSegGroup, 2);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(copy.m_segGroupSketches[g].m_name, source.m_segGroupSketches[g].m_name);
        ASSERT_EQ(copy.m_segGroupSketches[g].m_maxSegment, 3);
        for (int i = 0; i < 3; ++i)
            expectSameSegment(copy.m_segGroupSketches[g].m_segmentSketches[i],
                              source.m_segGroupSketches[g].m_segmentSketches[i]);
    }
    double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    one.data.getExtents(box);
    // The expected box starts from the same inverted values and is widened by the project's sketch
    // itself, so no coordinates of the generated bridge are fixed here.
    double expected[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    source.enlargeBox(expected);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box[i], expected[i]) << i;
    // Two boxes left untouched would also be equal; a minimum below the maximum proves that points
    // were counted.
    EXPECT_LT(box[0], box[1]);

    // Cross sections as lines: two face polylines per outline of every piece of the six segments.
    one.entry->m_privInt[12] = 1;
    // Counted from the copy, because the generated segments decide how many pieces and outlines
    // there are. A bridge has its cross section setting at m_privInt[12], the single segment at
    // 10.
    int outlines = 0;
    for (int g = 0; g < copy.m_maxSegGroup; ++g)
        for (int i = 0; i < copy.m_segGroupSketches[g].m_maxSegment; ++i) {
            const SegmentSketch3D& seg = copy.m_segGroupSketches[g].m_segmentSketches[i];
            for (int s = 0; s < seg.m_countSubSegs; ++s)
                outlines += seg.m_subSegs[s].m_countOutlines;
        }
    // At least one outline for each of the six segments, so the polyline count below cannot match
    // at zero.
    EXPECT_GE(outlines, 6);
    const DxfCounts n = dxfCounts(exportDxf(one.data, "content3d_bridge"));
    EXPECT_EQ(n.layers, 1);
    EXPECT_EQ(n.polylines, 2 * outlines);
}

// The build counts each entry as a unit of progress. Cancelled at any entry it stops there and leaves the content
// empty and tied to nothing (no half-built diagram to draw); not cancelled, it builds every entry.
TEST(AiGl3DData, BuildReportsEachEntryAndCancelLeavesItEmpty) {
    BridgeProject3D bp;
    AiSelDataAll list;
    list.m_project = &bp.project;
    addEntry(list, AiSelDataType_Bridge3D, "B", "Bridge");
    addEntry(list, AiSelDataType_SegGroup3D, "G", "G3");
    addEntry(list, AiSelDataType_Segment3D, "S", "SB");
    // Shared by the cancelled runs and the complete one at the end, which shows that a cancelled
    // content can be built again.
    AiGl3DData data;
    // Stops at entry 1, 2 and 3 in turn. From the second run on, an entry precedes the stop, and
    // its record must be gone as well.
    for (int stopAt = 1; stopAt <= list.m_count; ++stopAt) {
        SCOPED_TRACE(stopAt);
        vtTest::StopAt progress("Building", stopAt);
        // The caller enters the step with the same name the stop was made for before handing the
        // progress to the build.
        progress.step("Building");
        TNLogCapture quiet;
        EXPECT_FALSE(data.buildBySelData(&list, &progress));
        EXPECT_EQ(data.m_bridge.count() + data.m_segGroup.count() + data.m_segment.count(), 0);
        EXPECT_EQ(data.segmentCount(), 0);
        EXPECT_FALSE(data.isCurrent());
    }
    // With three entries the stop sits at 5, which this build does not reach, as cancelled()
    // confirms below.
    vtTest::StopAt progress("Building", list.m_count + 2);
    progress.step("Building");
    TNLogCapture quiet;
    EXPECT_TRUE(data.buildBySelData(&list, &progress));
    EXPECT_FALSE(progress.cancelled());
    EXPECT_TRUE(data.isCurrent());
    EXPECT_EQ(data.m_bridge.count(), 1);
    // Adds up the segments of all three records: 6 in the bridge, 3 in the group and the single
    // one, 10 in total.
    EXPECT_EQ(data.segmentCount(), 6 + 3 + 1);
}
