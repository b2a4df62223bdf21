/*
 * Tests the drawing content made from a list of selected diagram entries: building it, measuring
 * it and writing it as DXF. buildBySelData reads the list, looks up the named project items and
 * fills eight record lists; getExtents and the DXF export then walk those records. Each record
 * points back at its entry, whose name, options and visibility flags decide what is measured or
 * written. The content therefore depends on the list: once entries are deleted it counts as not
 * current and yields nothing until it is rebuilt. Some tests build from a fixture project, others
 * fill the records by hand so that exact counts and boxes can be checked.
 */
#include "bridge/bicrosssec.h"
#include "diagram/ai_gl2ddata.h"
#include "diagram/tests/tn_diagram_fixture.h"
#include "diagram/tests/tn_dxfcount.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tndiagram;

namespace {

// One count per record list. The index order is also that of Case::list in the dispatch test and
// of HandFilled::entries, so a change of order here has to be made in both.
struct Counts {
    int lists[8];
};

Counts listCounts(const AiGl2DData& d) {
    return Counts{{d.m_axisPlan.count(), d.m_axisShear.count(), d.m_axisSide.count(), d.m_axisParam.count(),
                   d.m_crossSec.count(), d.m_drawings.count(), d.m_tableLine.count(), d.m_tableLabel.count()}};
}

// The count is set before the points are written by index, so m_points2D must already have room
// for them. One-point chains are used on purpose in some tests.
AiPointChain chain2D(const std::vector<AiPoint2D>& pts) {
    AiPointChain c;
    c.setCount2D(int(pts.size()), false);
    for (size_t i = 0; i < pts.size(); ++i)
        c.m_points2D[i] = pts[i];
    return c;
}

// A content of hand-filled records, one per list, each for its own entry of the list.
struct HandFilled {
    // The build has to run before the records are appended: it ties the content to the list, and a
    // later rebuild would drop the hand-made records. Only then do the records get their entries,
    // so that getExtents and the export can read flags and options through them.
    HandFilled() {
        // Each of the eight entries names an item that cannot be found, so the build below logs
        // warnings that are of no interest here.
        TNLogCapture quiet;
        for (int kind : {AiSelDataType_AxisPlan2D, AiSelDataType_AxisShear2D, AiSelDataType_AxisSidePlan2D,
                         AiSelDataType_AxisParam2D, AiSelDataType_CrossSec2D, AiSelDataType_Drawings2D,
                         AiSelDataType_TableLine, AiSelDataType_TableLabel})
            entries.push_back(addEntry(list, kind, aiSelDataTypeName(kind), "missing"));
        data.buildBySelData(&list); // no project: every entry fails, the content is tied to the list
        // All nine option slots start at 1, so a test can change a single slot and put any
        // difference in the result down to that one option.
        for (AiSelDataItem* e : entries)
            for (int i = 0; i < 9; ++i)
                e->m_privInt[i] = 1;

        auto* plan = data.m_axisPlan.append(new AiGl2DAxisPlanData);
        // Names, options and visibility are read through this pointer, so it has to stay valid as
        // long as the record is used.
        plan->m_entry = entries[0];
        plan->m_sketch.m_points = chain2D({{0, 0}, {100, 0}, {150, 50}});
        plan->m_sketch.m_labels.append(AiNamedPoint2D({0, 0}, "1"));
        plan->m_sketch.m_labels.append(AiNamedPoint2D({100, 0}, "2: K"));
        plan->m_sketch.m_polylines.append(chain2D({{80, 0}, {95, 2}, {110, 8}}));
        plan->m_sketch.m_stationPoints.append(AiNamedPoint2D({10, 0}, "S10"));
        plan->m_sketch.m_curveStarts.append(AiPoint2D(-500, -500)); // symbols count nowhere

        auto* shear = data.m_axisShear.append(new AiGl2DAxisShearData);
        shear->m_entry = entries[1];
        shear->m_sketch.m_points = chain2D({{0, 5}, {200, 7}});
        // At x = 300 this station lies beyond the line's end at 200, so the extents tell whether
        // station points were counted.
        shear->m_sketch.m_stationPoints.append(AiNamedPoint2D({300, 6}, "far"));

        auto* side = data.m_axisSide.append(new AiGl2DAxisSideData);
        side->m_entry = entries[2];
        side->m_sketch.m_chain = chain2D({{0, 3}, {50, 3}, {100, 3}});
        side->m_sketch.m_points.append(AiNamedPointDir2D({0, 3}, {0, 1}, "S0"));

        auto* param = data.m_axisParam.append(new AiGl2DAxisParamData);
        param->m_entry = entries[3];
        param->m_sketch.m_polylines.append(chain2D({{0, 1}, {100, 2}}));
        param->m_sketch.m_stationPoints.append(AiNamedPoint2D({50, 1.5}, "S50"));

        auto* cs = data.m_crossSec.append(new AiGl2DCrossSecData);
        cs->m_entry = entries[4];
        cs->m_outlines.append(chain2D({{-5, 0}, {5, 0}, {5, -2}, {-5, -2}, {-5, 0}}));
        AiGl2DFlaggedPoint p;
        p.x = -5, p.y = 0, p.m_name = "C1", p.m_flags[AiGl2DFlaggedPoint::C] = 1;
        cs->m_points.append(p);
        // p is reused, so the C flag has to be cleared before S is set; otherwise the second point
        // would carry both kinds.
        p.x = 5, p.y = -2, p.m_name = "S1", p.m_flags[AiGl2DFlaggedPoint::C] = 0, p.m_flags[AiGl2DFlaggedPoint::S] = 1;
        cs->m_points.append(p);
        cs->m_points2.append(p);
        // Placed far outside everything else: if named points counted for the extents, the box
        // would jump to 1000.
        cs->m_namedPoints.append(AiNamedPoint2D({1000, 1000}, "cog"));

        auto* dr = data.m_drawings.append(new AiGl2DDrawingsData);
        dr->m_entry = entries[5];
        dr->m_lines.append(chain2D({{-20, -20}, {-10, -10}, {-20, -5}}));
        // The direction (0.3, 0.4) has length 0.5, from which the export makes a text height of 1.
        dr->m_labels.append(AiGl2DLabel{"Title", {-30, -30}, {0.3, 0.4}});

        auto* line = data.m_tableLine.append(new AiGl2DTableLineData);
        line->m_entry = entries[6];
        line->m_lines.append(chain2D({{1, 2}, {4, 6}, {7, 1}}));
        // A chain of one point widens the extents but gives no entity in the DXF file, so this
        // record adds one polyline, not two.
        line->m_lines.append(chain2D({{8, 8}}));

        auto* label = data.m_tableLabel.append(new AiGl2DTableLabelData);
        label->m_entry = entries[7];
        label->m_labels.append(AiNamedPoint2D({400, -40}, "L1"));
    }

    // Declared before data, so data is destroyed first, while the entries its records point at
    // still exist. entries holds plain pointers into this list and dangles as soon as the list
    // deletes an item.
    AiSelDataAll list;
    std::vector<AiSelDataItem*> entries;
    AiGl2DData data;
};

} // namespace

// Each case puts one entry behind a good plan entry and checks which record list grows, whether
// the entry is marked used and what is logged. The good entry in front shows that a failing one
// does not disturb the others.
TEST(AiGl2DData, RebuildDispatchAndWarnings) {
    DiagramProject dp;
    // The first entry of each case is built from this axis. Were it not valid, the build would log
    // an extra warning and the checks on the log would fail throughout.
    ASSERT_TRUE(dp.ap.item->m_biAxis->m_isValid);
    struct Case {
        int kind;
        // Side axes and axis parameters are named as "axis|part". The offset kind needs exactly
        // two parts: "Ax" and "Ax|S1|x" are both an invalid split, while "Ax|" on the elevation
        // kind splits into an empty second name that is then not found.
        const char* item;
        // Column names for the table kinds: a line takes x and y from the first two strings, a
        // label from the third and fourth.
        std::vector<const char*> strings;
        int list; // -1: no record
        // Independent of the list index: an unknown table column leaves a record in its list, yet
        // the entry stays unused. A missing project item leaves no record at all.
        bool used;
        // The full text of the single expected log line, compared as it stands; nullptr means that
        // the log must stay empty.
        const char* warning; // the item name is appended after "with itemName " unless the text holds "%"
    } cases[] = {
        {AiSelDataType_AxisPlan2D, "Ax", {}, 0, true, nullptr},
        {AiSelDataType_AxisPlan2D,
         "Nope",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_AxisPlan2D E !projBaseItem with itemName Nope"},
        {AiSelDataType_AxisShear2D, "Ax", {}, 1, true, nullptr},
        {AiSelDataType_AxisShear2D,
         "T",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_AxisShear2D E !projBaseItem with itemName T"},
        {AiSelDataType_AxisSideOffset2D, "Ax|S1", {}, 1, true, nullptr},
        {AiSelDataType_AxisSideOffset2D,
         "Ax",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_AxisSideOffset2D E with itemName Ax invalid split!"},
        {AiSelDataType_AxisSideOffset2D,
         "Ax|S1|x",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_AxisSideOffset2D E with itemName Ax|S1|x invalid split!"},
        {AiSelDataType_AxisSideOffset2D,
         "Ax|S9",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_AxisSideOffset2D E !sideAxis with itemName Ax|S9"},
        {AiSelDataType_AxisSideElevOf2D, "Ax|S1", {}, 1, true, nullptr},
        {AiSelDataType_AxisSideElevOf2D,
         "No|S1",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_AxisSideElevOf2D E !projBaseItem with itemName No|S1"},
        {AiSelDataType_AxisSidePlan2D, "Ax|S1", {}, 2, true, nullptr},
        {AiSelDataType_AxisSidePlan2D,
         "Ax|Zz",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_AxisSidePlan2D E !sideAxis with baseName Ax subName Zz"},
        {AiSelDataType_AxisSideElevat2D, "Ax|S1", {}, 2, true, nullptr},
        {AiSelDataType_AxisSideElevat2D,
         "Ax|",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_AxisSideElevat2D E !sideAxis with baseName Ax subName "},
        {AiSelDataType_AxisParam2D, "Ax|P1", {}, 3, true, nullptr},
        {AiSelDataType_AxisParam2D,
         "Ax|Q",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_AxisParam2D E !axStaParam with itemName Ax|Q"},
        {AiSelDataType_CrossSec2D, "CS", {}, 4, true, nullptr},
        {AiSelDataType_CrossSec2D,
         "Ax",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_CrossSec2D E !projBaseItem with itemName Ax"},
        {AiSelDataType_Drawings2D, "Dr", {}, 5, true, nullptr},
        {AiSelDataType_Drawings2D,
         "T",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_Drawings2D E !projBaseItem with itemName T"},
        {AiSelDataType_Drawings2D,
         "",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_Drawings2D E !projBaseItem with itemName "},
        {AiSelDataType_TableLine, "T", {"X", "Y"}, 6, true, nullptr},
        {AiSelDataType_TableLine, "T", {"X", "W"}, 6, false, "Warning: BIDataTable:buildTableLine2D unknown col 'W'"},
        {AiSelDataType_TableLine,
         "Ax",
         {"X", "Y"},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_TableLine E !projBaseItem with itemName Ax"},
        {AiSelDataType_TableLabel, "T", {"", "", "X", "Y"}, 7, true, nullptr},
        {AiSelDataType_TableLabel,
         "T",
         {"", "", "Q", "Y"},
         7,
         false,
         "Warning: BIDataTable:buildTableLabel2D unknown col 'Q'"},
        {AiSelDataType_TableLabel,
         "None",
         {},
         -1,
         false,
         "Warning: AiGl2DData:buildBySelData_TableLabel E !projBaseItem with itemName None"},
        {AiSelDataType_Axis3D, "Ax", {}, -1, false, nullptr}, // a 3D kind: skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(aiSelDataTypeName(c.kind)) + " " + c.item);
        AiSelDataAll list;
        list.m_project = &dp.project();
        addEntry(list, AiSelDataType_AxisPlan2D, "first", "Ax");
        AiSelDataItem* entry = addEntry(list, c.kind, "E", c.item, c.strings);
        AiGl2DData data;
        // Capturing starts just before the build, so the log holds only what this case's two
        // entries cause.
        TNLogCapture log;
        // The result is true even when the entry under test fails, so it says nothing about single
        // entries; m_used and the log do.
        EXPECT_TRUE(data.buildBySelData(&list));
        Counts counts = listCounts(data);
        // The leading plan entry accounts for one record in list 0. A plan case that succeeds
        // therefore expects 1 + 1 = 2 there, and a failing case of any kind still expects 1.
        for (int l = 0; l < 8; ++l)
            EXPECT_EQ(counts.lists[l], (l == c.list ? 1 : 0) + (l == 0 ? 1 : 0)) << "list " << l;
        EXPECT_EQ(entry->m_used, c.used ? 1 : 0);
        // The pick number follows the position in the list, counted from 1, and is given to failed
        // and skipped entries too.
        EXPECT_EQ(entry->m_pickNumber, 2);
        if (c.warning) {
            ASSERT_EQ(log.m_lines.size(), 1u);
            EXPECT_EQ(log.m_lines[0].text, c.warning);
            EXPECT_EQ(log.m_lines[0].level, TNLogLevel_Warning);
        } else {
            // The streamed message is evaluated only if the check fails, so m_lines[0] is not read
            // from an empty log.
            EXPECT_TRUE(log.m_lines.empty()) << log.m_lines[0].text;
        }
    }
}

TEST(AiGl2DData, BuiltAxisContentAndAnInvalidAxis) {
    DiagramProject dp;
    AiSelDataAll list;
    list.m_project = &dp.project();
    addEntry(list, AiSelDataType_AxisPlan2D, "Plan", "Ax");
    addEntry(list, AiSelDataType_AxisShear2D, "Elev", "Ax");
    addEntry(list, AiSelDataType_AxisSidePlan2D, "Side", "Ax|S1");
    addEntry(list, AiSelDataType_AxisParam2D, "Param", "Ax|P1");
    addEntry(list, AiSelDataType_TableLine, "Line", "T", {"X", "Y"});
    addEntry(list, AiSelDataType_TableLabel, "Label", "T", {"", "", "X", "Y"});
    AiGl2DData data;
    data.buildBySelData(&list);
    // The list stores pointers to records: operator* of the iterator yields the pointer, and the
    // outer star the record itself.
    const AiGl2DAxisPlanData& plan = *data.m_axisPlan.begin().operator*();
    EXPECT_EQ(plan.m_sketch.m_points.count(), 3);
    EXPECT_EQ(plan.m_sketch.m_stationPoints.count(), 2);
    EXPECT_FALSE(plan.m_sketch.m_polylines.isEmpty());
    EXPECT_EQ((*data.m_tableLabel.begin())->m_labels.count(), 3);

    // The order is min x, max x, min y, max y. getExtents widens the box it is given, so it is
    // seeded inside out: the first point counted then replaces both limits of each axis.
    double box[4] = {1e10, -1e10, 1e10, -1e10};
    data.getExtents(box);
    EXPECT_LE(box[0], 0.0);
    EXPECT_GE(box[1], 150.0);
    const std::string text = exportDxf(data, "content2d_axis_fixture");
    const DxfCounts n = dxfCounts(text);
    // One layer for each of the six entries added above.
    EXPECT_EQ(n.layers, 6);
    EXPECT_GT(n.polylines, 0);

    // Not valid: still drawn, with a warning.
    dp.ap.item->m_biAxis->m_isValid = false;
    TNLogCapture log;
    AiSelDataAll one;
    one.m_project = &dp.project();
    AiSelDataItem* entry = addEntry(one, AiSelDataType_AxisPlan2D, "E", "Ax");
    // The same content object is rebuilt from another list. A count of 1 rather than 2 shows that
    // a build drops the earlier records instead of adding to them.
    data.buildBySelData(&one);
    EXPECT_EQ(data.m_axisPlan.count(), 1);
    EXPECT_EQ(entry->m_used, 1);
    ASSERT_EQ(log.m_lines.size(), 1u);
    EXPECT_EQ(log.m_lines[0].text,
              "Warning: AiGl2DData:buildBySelData_AxisPlan2D E !biAxis->m_isValid with itemName Ax");
}

// The drawing's output as the recalculation leaves it: lines as chains, texts as stroke-font labels whose
// direction is the text's size; the content keeps its copies when the item's output goes.
TEST(AiGl2DData, DrawingsOutputBecomesLinesAndLabels) {
    DiagramProject dp;
    BIDrawings& drawings = *dp.project().getBaseItem(ProjBaseItem_Drawings, AIString("Dr"))->m_biDrawings;
    const std::vector<std::vector<AiPoint2D>> chains = {{{-4, 1}, {6, 1}}, {{0, -3}, {0, 5}, {2, 9}}, {{7, 7}}};
    for (const auto& points : chains)
        drawings.m_polylines.appendNew()->m_chain = chain2D(points);
    TNDrawText text;
    text.m_text = "CP1";
    text.m_pos = {1.5, 2.5};
    text.m_size = {0.4, 0.0};
    drawings.m_texts.append(text);
    text.m_text = "Far";
    text.m_pos = {-20, 30};
    drawings.m_texts.append(text);

    AiSelDataAll list;
    list.m_project = &dp.project();
    addEntry(list, AiSelDataType_Drawings2D, "E", "Dr");
    AiGl2DData data;
    data.buildBySelData(&list);
    // This has to stand between the build and the checks: cleared earlier there would be nothing
    // to build from, cleared later the checks could not tell a copy from a reference to the item's
    // own data.
    drawings.clearOutput();
    ASSERT_EQ(data.m_drawings.count(), 1);
    const AiGl2DDrawingsData& record = **data.m_drawings.begin();
    ASSERT_EQ(record.m_lines.count(), 3);
    size_t i = 0;
    for (const AiPointChain& chain : record.m_lines) {
        // A fatal check, because the loop below reads chains[i][k] up to this count and would run
        // past the source points if the chain were longer.
        ASSERT_EQ(chain.m_count, static_cast<int>(chains[i].size())) << i;
        for (int k = 0; k < chain.m_count; ++k) {
            EXPECT_EQ(chain.m_points2D[k].x, chains[i][k].x) << i;
            EXPECT_EQ(chain.m_points2D[k].y, chains[i][k].y) << i;
        }
        ++i;
    }
    ASSERT_EQ(record.m_labels.count(), 2);
    const AiGl2DLabel& label = *record.m_labels.begin();
    EXPECT_STREQ(label.m_text.text(), "CP1");
    EXPECT_EQ(label.m_anchor.x, 1.5);
    EXPECT_EQ(label.m_anchor.y, 2.5);
    EXPECT_EQ(label.m_dir.x, 0.4);
    EXPECT_EQ(label.m_dir.y, 0.0);

    double box[4] = {1e10, -1e10, 1e10, -1e10};
    data.getExtents(box);
    // -20 and 30 come from the anchor of the "Far" text, 7 from the one-point chain and -3 from
    // the second chain. Text anchors and single points thus count like line points.
    EXPECT_EQ(box[0], -20.0);
    EXPECT_EQ(box[1], 7.0);
    EXPECT_EQ(box[2], -3.0);
    EXPECT_EQ(box[3], 30.0);
}

// The section's drawing data as its recalculation leaves it: outlines, control points with their kinds, centres
// of gravity and topology nodes as named points, control-point lines extended across the section; the content
// keeps its copies when the item's drawing data go. A single point gives no extension: the line stays between
// its defining points.
TEST(AiGl2DData, CrossSecSketchBecomesOutlinesPointsAndLines) {
    DiagramProject dp;
    BICrossSec& section = *dp.project().getBaseItem(ProjBaseItem_CrossSec, AIString("CS"))->m_biCrossSec;
    struct Point {
        const char* name;
        AiPoint2D pos;
        int kinds[TNPointKindCount]; // CP, XP, RP, SP, TP
    };
    const std::vector<Point> points = {
        {"A", {-3, 0}, {1, 1, 0, 0, 0}}, {"B", {3, 0}, {1, 0, 1, 1, 0}}, {"C", {3, -8}, {0, 0, 0, 0, 1}}};
    // Starts from an empty sketch, so it can be called again with fewer points; outline, labels
    // and line are the same each time, and only the number of control points varies.
    auto fill = [&](size_t count) {
        section.m_sketch.clear();
        section.m_sketch.m_outlines.append(chain2D({{-3, 0}, {3, 0}, {3, -8}, {-3, 0}}));
        for (size_t i = 0; i < count; ++i) {
            BICrossSecSketchPoint* p = section.m_sketch.m_points.appendNew();
            p->m_pos = points[i].pos;
            p->m_name = points[i].name;
            std::copy(points[i].kinds, points[i].kinds + TNPointKindCount, p->m_kind);
        }
        section.m_sketch.m_cgLabels.append(AiNamedPoint2D({0.5, -1.5}, "CG"));
        section.m_sketch.m_topoLabels.append(AiNamedPoint2D({0, -2}, "Cent"));
        section.m_sketch.m_topoLabels.append(AiNamedPoint2D({-3, 0}, "F0"));
        BICrossSecSketchLine* line = section.m_sketch.m_lines.appendNew();
        line->m_name = "h";
        line->m_p0.set(-1, -2);
        line->m_p1.set(1, -2);
    };
    // The record the entry gets; the item's drawing data are gone afterwards.
    AiSelDataAll list;
    list.m_project = &dp.project();
    addEntry(list, AiSelDataType_CrossSec2D, "E", "CS");
    // Returns the record, which belongs to data and is gone after the next build, so a caller must
    // take the new pointer each time. GoogleTest's fatal checks need a function returning void;
    // hence a wrong record count is reported as nullptr and the caller asserts on it.
    auto build = [&](AiGl2DData& data) -> const AiGl2DCrossSecData* {
        TNLogCapture log;
        data.buildBySelData(&list);
        // Emptied before the caller looks at the record, so the values checked can only come from
        // the record's own copies. It also means that fill has to be called before each build.
        section.m_sketch.clear();
        EXPECT_TRUE(log.m_lines.empty()) << log.m_lines[0].text;
        return data.m_crossSec.count() == 1 ? *data.m_crossSec.begin() : nullptr;
    };

    fill(points.size());
    AiGl2DData data;
    const AiGl2DCrossSecData* record = build(data);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->m_outlines.count(), 1);
    EXPECT_EQ(record->m_outlines.first()->item.m_count, 4);
    EXPECT_EQ(record->m_outlines.first()->item.m_points2D[2].y, -8.0);
    ASSERT_EQ(record->m_points.count(), 3);
    size_t i = 0;
    for (const AiGl2DFlaggedPoint& p : record->m_points) {
        EXPECT_STREQ(p.m_name.text(), points[i].name);
        EXPECT_EQ(p.x, points[i].pos.x);
        EXPECT_EQ(p.y, points[i].pos.y);
        for (int k = 0; k < TNPointKindCount; ++k)
            EXPECT_EQ(p.m_flags[k], points[i].kinds[k]) << points[i].name << " kind " << k;
        ++i;
    }
    EXPECT_TRUE(record->m_points2.isEmpty());
    std::vector<std::string> named;
    for (const AiNamedPoint2D& p : record->m_namedPoints)
        named.push_back(p.m_name.text());
    EXPECT_EQ(named, (std::vector<std::string>{"CG", "Cent", "F0"}));
    // Farthest from A is C at 10, and nothing is farther from C: 10 added at both ends.
    ASSERT_EQ(record->m_auxLines.count(), 1);
    const AiGl2DAuxLine& line = record->m_auxLines.first()->item;
    EXPECT_STREQ(line.m_name.text(), "h");
    // The inner two points are the defining ones, the outer two the ends: -1 - 10 = -11 and 1 + 10
    // = 11. y stays at -2 because the line is extended along its own direction.
    const double extended[4] = {-11, -1, 1, 11};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(line.m_points[k].x, extended[k]) << k;
        EXPECT_DOUBLE_EQ(line.m_points[k].y, -2.0) << k;
    }
    // Only the control points count for the extents.
    double box[4] = {1e10, -1e10, 1e10, -1e10};
    // The auxiliary line reaches from x = -11 to 11, so a box that ends at -3 and 3 shows that it
    // was left out.
    data.getExtents(box);
    EXPECT_EQ(box[0], -3.0);
    EXPECT_EQ(box[1], 3.0);
    EXPECT_EQ(box[2], -8.0);
    EXPECT_EQ(box[3], 0.0);

    fill(1);
    record = build(data);
    ASSERT_NE(record, nullptr);
    // With one control point the largest distance is zero, so each outer point falls on its
    // defining neighbour.
    const double copied[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(record->m_auxLines.first()->item.m_points[k].x, copied[k]) << k;
}

TEST(AiGl2DData, ExtentsCountShownEntriesOnly) {
    struct Case {
        const char* name;
        int entry; // -1: all visible
        // A view state of 0 hides an entry unless it is flashed; hidden by group hides it even
        // with a view state of 1.
        int view, flash, hidden;
        // With everything shown, -30 is the drawing label's x, 400 and -40 are the table label and
        // 50 is the last plan point. Without the table label, max x falls back to the shear
        // station at 300 and min y to the drawing label at -30.
        double box[4];
    } cases[] = {
        // All: the far shear station counts, symbols, knee lines, named points and the second list do not.
        {"all", -1, 1, 0, 0, {-30, 400, -40, 50}},
        {"label hidden", 7, 0, 0, 0, {-30, 300, -30, 50}},
        {"label flashed", 7, 0, 1, 0, {-30, 400, -40, 50}},
        {"label hidden by group", 7, 1, 0, 1, {-30, 300, -30, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for each case, so that flags set for one do not carry over to the next.
        HandFilled h;
        if (c.entry >= 0) {
            h.entries[c.entry]->m_viewState = c.view;
            h.entries[c.entry]->m_flashState = c.flash;
            h.entries[c.entry]->m_hiddenByGroup = c.hidden;
        }
        double box[4] = {1e10, -1e10, 1e10, -1e10};
        h.data.getExtents(box);
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(box[i], c.box[i]) << i;
    }
    // Without station points of the elevation.
    HandFilled h;
    // Slot 5 of the elevation entry controls its station points. With it at 0 the station at 300
    // drops out and the line's end at 200 becomes the limit.
    h.entries[1]->m_privInt[5] = 0;
    // The table label has to be hidden as well; its x of 400 would otherwise mask the change from
    // 300 to 200.
    h.entries[7]->m_viewState = 0;
    double box[4] = {1e10, -1e10, 1e10, -1e10};
    h.data.getExtents(box);
    EXPECT_DOUBLE_EQ(box[1], 200.0);

    AiSelDataAll empty;
    AiGl2DData data;
    data.buildBySelData(&empty);
    // With nothing to measure, the seed comes back untouched, so an inside-out box is the sign of
    // empty content.
    double unchanged[4] = {1e10, -1e10, 1e10, -1e10};
    data.getExtents(unchanged);
    EXPECT_EQ(unchanged[0], 1e10);
    EXPECT_EQ(unchanged[1], -1e10);
    exportDxf(data, "content2d_empty");
}

TEST(AiGl2DData, DxfPerList) {
    HandFilled h;
    const DxfCounts all = dxfCounts(exportDxf(h.data, "content2d_fixture"));
    // plan: polygon, knee line, 2 polygon marks, 1 station mark; shear: line, 1 station mark; side: polyline,
    // 1 mark; param: 1 chain, 1 mark; cross section: outline, 1 C point (the S point only with ShowAllPNames,
    // which the fixture sets); drawings: polyline and label; table line: polyline; table label: circle, text.
    EXPECT_EQ(all.layers, 8);
    EXPECT_EQ(all.circles, 2 + 1 + 1 + 1 + 1 + 2 + 1);
    EXPECT_EQ(all.texts, 2 + 1 + 1 + 1 + 1 + 2 + 1 + 1);
    // In order: plan polygon, knee line, side chain, section outline, drawing chain and table
    // line. Two-point chains are written as LINE instead, and the one-point table chain as
    // nothing.
    EXPECT_EQ(all.polylines, 1 + 1 + 1 + 1 + 1 + 1);
    EXPECT_EQ(all.lines, 9 /* one per mark */ + 1 /* shear line */ + 1 /* param chain */);

    struct Case {
        const char* name;
        int entry, index, value;
        // To be read against the full fixture's 8, 11, 6, 9, 10. Hiding the label's mark takes its
        // circle and line, giving 10 lines and 8 circles. Turning off all names in the section
        // removes the S point entirely: one line, one circle and one text. Layers stay at 8, since
        // an option never drops the layer here.
        DxfCounts expected; // layers, lines, polylines, circles, texts
    } cases[] = {
        {"label ShowLine 2: no circles", 7, 0, 2, {8, 10, 6, 8, 10}},
        {"label ShowText 2: no texts", 7, 1, 2, {8, 11, 6, 9, 9}},
        {"plan without polygon", 0, 0, 0, {8, 11, 5, 9, 10}},
        {"cross section without all names", 4, 0, 0, {8, 10, 6, 8, 9}},
        {"cross section outline points only", 4, 6, 2, {8, 11, 5, 9, 10}},
        {"table line off", 6, 0, 0, {8, 11, 5, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandFilled v;
        // What a slot means depends on the entry's kind, so entry and index only make sense as a
        // pair.
        v.entries[c.entry]->m_privInt[c.index] = c.value;
        const DxfCounts n = dxfCounts(exportDxf(v.data));
        EXPECT_EQ(n.layers, c.expected.layers);
        EXPECT_EQ(n.lines, c.expected.lines);
        EXPECT_EQ(n.polylines, c.expected.polylines);
        EXPECT_EQ(n.circles, c.expected.circles);
        EXPECT_EQ(n.texts, c.expected.texts);
    }

    // A hidden entry and a flashed but invisible one get neither layer nor entities; the layers that follow
    // keep their order. Two entries of one name get two layers.
    HandFilled v;
    v.entries[0]->m_viewState = 0;
    v.entries[1]->m_viewState = 0;
    // Flashing brings an invisible entry into the extents but not into the file, so this one has
    // to stay out of the export.
    v.entries[1]->m_flashState = 1;
    v.entries[2]->m_name = "Same";
    v.entries[3]->m_name = "Same";
    const std::string text = exportDxf(v.data, "content2d_hidden");
    EXPECT_EQ(dxfCounts(text).layers, 6);
    EXPECT_EQ(countOf(text, "0\nLAYER\n2\nSame\n"), 2);
    EXPECT_NE(text.find("0\nLAYER\n2\nSame\n70\n64\n62\n1\n"), std::string::npos);
    EXPECT_NE(text.find("  0\nLINE\n8\nSame\n"), std::string::npos);
    // The fixture names its entries after their kinds, so this is the hidden plan entry's layer
    // name; it must not appear on a layer or on an entity.
    EXPECT_EQ(text.find("AxisPlan2D"), std::string::npos);
    // The drawings label: text height 2 |d| = 1.
    EXPECT_NE(text.find("40\n1.000000\n1\nTitle\n"), std::string::npos);

    // Without the polyline option every chain is written as lines; a file that cannot be written is reported.
    const std::string path = dxfTestOutput("content2d_lines_only");
    ASSERT_TRUE(aiGlExportDxf(v.data, path.c_str(), 0));
    const DxfCounts lines = dxfCounts(dxfReadFile(path));
    EXPECT_EQ(lines.polylines, 0);
    // A chain of n points becomes n - 1 lines: 3, 5, 3 and 3 points give 2 + 4 + 2 + 2 = 10. The
    // plan's chains are missing from the sum because that entry is hidden. Before, there were 6
    // lines, five marks and the parameter chain, so 16 are expected.
    EXPECT_EQ(lines.lines, dxfCounts(text).lines + 2 + 4 + 2 + 2); // side, outline, drawing, table line
    EXPECT_FALSE(aiGlExportDxf(v.data, "/nonexistent-folder/x.dxf", 1));
    EXPECT_FALSE(aiGlExportDxf(v.data, "", 1));
}

TEST(AiGl2DData, AuxiliaryLinesCrossTheSection) {
    // Only the two defining points are set, at x = 0 and 1; the outer ones keep their initial
    // values, so the checks show whether extendAuxLines wrote them. The line is returned by value
    // because the section goes with the call.
    auto make = [](std::vector<AiPoint2D> points) {
        AiGl2DCrossSecData cs;
        for (const AiPoint2D& p : points) {
            AiGl2DFlaggedPoint f;
            f.x = p.x, f.y = p.y;
            cs.m_points.append(f);
        }
        AiGl2DAuxLine line;
        line.m_points[1].set(0, 0);
        line.m_points[2].set(1, 0);
        cs.m_auxLines.append(line);
        cs.extendAuxLines();
        return cs.m_auxLines.first()->item;
    };
    // Farthest from (0, 0) is (6, 8) at 10; farthest from that is (-6, 8) at 12.
    AiGl2DAuxLine line = make({{0, 0}, {6, 8}, {-6, 8}, {1, 1}});
    EXPECT_DOUBLE_EQ(line.m_points[0].x, -12);
    EXPECT_DOUBLE_EQ(line.m_points[3].x, 13);
    // One point: kept as copied.
    line = make({{0, 0}});
    EXPECT_DOUBLE_EQ(line.m_points[0].x, 0);
    // Still 0 and not the 1 of its neighbour: with a single point extendAuxLines leaves the outer
    // points alone, so whoever fills the line has to set them first.
    EXPECT_DOUBLE_EQ(line.m_points[3].x, 0);
    // All points alike: no length to add.
    line = make({{2, 2}, {2, 2}});
    EXPECT_DOUBLE_EQ(line.m_points[0].x, 0);
    // Here the outer points are written, with a length of zero added, so the end lands on the
    // defining point at 1.
    EXPECT_DOUBLE_EQ(line.m_points[3].x, 1);
}

// Records point at entries: once the list deletes entries, the content reads none of them (an ASan build would
// report a use after free otherwise) until it is rebuilt.
TEST(AiGl2DData, DeletedEntriesLeaveNoRecordToRead) {
    // Ways in which a list frees entries. Used flags are cleared first so that removeUnused
    // deletes them all, and the self-assignment replaces entries by equal copies at other
    // addresses. The lambdas capture nothing, as they have to convert to plain function pointers.
    const std::vector<std::pair<const char*, void (*)(AiSelDataAll&)>> changes = {
        {"removeUnused", [](AiSelDataAll& l) { l.setUsedFlags(0), l.removeUnused(); }},
        {"removeItem", [](AiSelDataAll& l) { l.removeItem(l.m_items[0]); }},
        {"clearItems", [](AiSelDataAll& l) { l.clearItems(); }},
        {"openFromXml", [](AiSelDataAll& l) { l.openFromXml(nullptr); }},
        {"assignment", [](AiSelDataAll& l) { l = AiSelDataAll(l); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.first);
        HandFilled h;
        EXPECT_TRUE(h.data.isCurrent());
        change.second(h.list);
        // Losing one entry is enough: after removeItem the whole content is out of date, not just
        // that entry's record. From here on h.entries may dangle and must not be used.
        EXPECT_FALSE(h.data.isCurrent());
        double box[4] = {1e10, -1e10, 1e10, -1e10};
        h.data.getExtents(box);
        EXPECT_EQ(box[0], 1e10);
        EXPECT_EQ(dxfCounts(exportDxf(h.data)).layers, 0);
        // The list still has no project, so any entries that remain fail again and log warnings.
        // The content becomes current all the same.
        TNLogCapture quiet;
        h.data.buildBySelData(&h.list);
        EXPECT_TRUE(h.data.isCurrent());
    }
    // Adding entries or changing their flags frees nothing.
    HandFilled h;
    // The new entry has no record, yet the content stays current: isCurrent tells whether the
    // records' entries still exist, not whether the list has been fully built.
    addEntry(h.list, AiSelDataType_TableLine, "more", "x");
    // Needed before removeUnused: the fixture's entries all failed to build and count as unused,
    // so they would be deleted and the content would no longer be current.
    h.list.setUsedFlags(1);
    h.list.removeUnused();
    EXPECT_TRUE(h.data.isCurrent());
}
