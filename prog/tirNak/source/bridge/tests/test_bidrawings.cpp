// Drawings items on a built bridge: entries and their XML, the section cuts at stations and faces, and the
// exact output of the cross-section drawing and the control-point table.
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/bicrosssec.h"
#include "bridge/tests/tn_bridgegen.h"
#include "model/baseitem_drawings.h"
#include "model/baseitem_drawitem.h"
#include "model/bidrawings.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"
#include "model/tirnak_project.h"
#include "model/tn_paramtrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Tolerance for drawing coordinates. Text heights are compared more strictly, with
// EXPECT_DOUBLE_EQ.
const double kEps = 1e-9;

// A straight bridge without precamber: six 3 m segments in two groups from station 100 on an axis along x with a
// 1 % grade. Section "CS": A (-3, 0), B (3, 0), C (2, -2), D (-2, -2); C and D carry the tendons.
ProjBaseItem* makeStraightBridge(TirNakProject& project, const char* pointBy = nullptr) {
    TNBridgeGenLayout layout;
    layout.segments = 6;
    layout.groupSize = 3;
    layout.preCamber = false;
    layout.globalItems = false;
    // Lives until the function returns, so it takes in the messages of the generation and of both
    // recalculations.
    TNLogCapture quiet;
    ProjBaseItem* bridge = tnGenBridgeItems(project, layout);
    // Replaces the generated plan by two knees at (0, 0) and (1000, 0). With m_a1, m_r and m_a2 at
    // 0 nothing bends between them, so expected values can be worked out by hand.
    BIAxisPlanKnees& knees = project.getBaseItem(ProjBaseItem_Axis, AIString("Axis"))->m_biAxis->m_planView.m_knees;
    knees.setCountNodes(2);
    for (int i = 0; i < 2; ++i) {
        knees.m_nodes[i].m_fx.m_text = i == 0 ? "0" : "1000";
        knees.m_nodes[i].m_fy.m_text = "0";
        knees.m_nodes[i].m_a1.m_text = "0";
        knees.m_nodes[i].m_r.m_text = "0";
        knees.m_nodes[i].m_a2.m_text = "0";
    }
    // Index 1 is point B, whose horizontal coordinate is normally 3. The text has to be in place
    // before the first recalculation, which evaluates it.
    if (pointBy)
        project.getBaseItem(ProjBaseItem_CrossSec, AIString("CS"))
            ->m_biCrossSec->m_csContPoints.m_nodes[1]
            .m_fy.m_text = pointBy;
    // Two passes are needed: the completion works from the sketch that the first one produces, and
    // what it adds to the items is evaluated by the second.
    project.preCalcProject(true);
    tnGenCompleteFromSketch(project, bridge, layout);
    project.preCalcProject(true);
    return bridge;
}

// The defaults of the kind are set first and the rows then overwrite single formulas. A name that
// the defaults do not contain is passed over without a message, so a misspelt row leaves its
// default in force. Just this item is recalculated, not the project.
ProjBaseItem* addDrawItem(TirNakProject& project, const char* name, int kind,
                          const std::vector<std::pair<const char*, const char*>>& rows) {
    ProjBaseItem* item = project.appendProjItem(ProjBaseItem_DrawItem);
    item->m_name = name;
    item->m_biDrawItem->m_kind = kind;
    item->m_biDrawItem->m_paramTable.setDrawItemDefaults(kind);
    for (const auto& row : rows) {
        TNParam* param = item->m_biDrawItem->m_paramTable.findParam(AIString(row.first));
        if (param)
            param->m_formula.m_text = row.second;
    }
    item->preCalc(&project);
    return item;
}

// Fills the fields by position: draw item, bridge, PosX, PosY, then Var1 to Var4. A shorter list
// leaves the remaining fields as they are, and surplus values are ignored.
void setEntry(DrawAtom& atom, const std::vector<const char*>& fields) {
    for (size_t i = 0; i < fields.size() && i < DrawAtom_FieldCount; ++i)
        atom.m_fields[i].m_text = fields[i];
}

// Appends the item without calculating it; the test calls preCalc or buildDrawings itself. Several
// calls in one project give items of the same name, so work with the returned pointer and not with
// a lookup by name.
ProjBaseItem* addDrawings(TirNakProject& project, const std::vector<std::vector<const char*>>& entries) {
    ProjBaseItem* item = project.appendProjItem(ProjBaseItem_Drawings);
    item->m_name = "DW";
    item->m_biDrawings->m_entries.resize(static_cast<int>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i)
        setEntry(item->m_biDrawings->m_entries.m_items[i], entries[i]);
    return item;
}

// The pointers lead into the list of d and keep its drawing order, which lets the tests address a
// text by index. They are valid until d is built again or destroyed.
std::vector<const TNDrawText*> texts(const BIDrawings& d) {
    std::vector<const TNDrawText*> out;
    for (const TNDrawText& t : d.m_texts)
        out.push_back(&t);
    return out;
}

std::vector<const TNDrawPolyline*> lines(const BIDrawings& d) {
    std::vector<const TNDrawPolyline*> out;
    for (const TNDrawPolyline& p : d.m_polylines)
        out.push_back(&p);
    return out;
}

void expectPoint(const AiPoint2D& p, double x, double y, const std::string& what) {
    EXPECT_NEAR(p.x, x, kEps) << what;
    EXPECT_NEAR(p.y, y, kEps) << what;
}

// The height stands in m_size.x, while m_size.y and both attributes are expected to be 0. A failed
// ASSERT here leaves this helper but not the test that called it, so later checks still run.
void expectText(const TNDrawText* t, const char* text, double x, double y, double h) {
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->m_text.text(), text);
    expectPoint(t->m_pos, x, y, text);
    EXPECT_DOUBLE_EQ(t->m_size.x, h);
    EXPECT_EQ(t->m_size.y, 0.0);
    EXPECT_EQ(t->m_attr[0], 0);
    EXPECT_EQ(t->m_attr[1], 0);
}

// The line must have exactly two points in this order; the same line drawn from the other end does
// not pass.
void expectLine(const TNDrawPolyline* l, double x0, double y0, double x1, double y1) {
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->m_chain.m_count, 2);
    expectPoint(l->m_chain.m_points2D[0], x0, y0, "line start");
    expectPoint(l->m_chain.m_points2D[1], x1, y1, "line end");
}

// The missing parameters in the order their log lines came.
std::vector<std::string> missingParams(const TNLogCapture& log) {
    const std::string head = "unable to find param '";
    std::vector<std::string> out;
    for (const auto& line : log.m_lines) {
        // Cuts out what stands between the opening quote at the end of head and the next quote, so
        // "unable to find param 'OrigX'" gives OrigX. Lines without head are skipped.
        const size_t at = line.text.find(head);
        if (at != std::string::npos)
            out.push_back(
                line.text.substr(at + head.size(), line.text.find('\'', at + head.size()) - at - head.size()));
    }
    return out;
}

// A new fixture object, and with it a new project and bridge, is made for each test. That is why
// tests may change the state of the bridge or turn a face of the sketch without restoring it.
struct StraightBridge : ::testing::Test {
    void SetUp() override {
        bridge = makeStraightBridge(project);
        ASSERT_EQ(bridge->m_validState, BIValidState_Valid);
        sketch = &bridge->m_biBridges->m_bridgeSketch3D;
        BIDrawings probe;
        // Fills the axis record that the cut functions need and sets the sketch pointer as well,
        // by the same lookup by bridge name that the entries use.
        ASSERT_TRUE(probe.getBridgeAndAxis(&sketch, &axis, &project, AIString("Bridge")));
    }

    // Owns the items, so bridge and sketch below are plain pointers into it and hold as long as
    // the project keeps that item.
    TirNakProject project;
    ProjBaseItem* bridge = nullptr;
    BridgeSketch3D* sketch = nullptr;
    TNDrawAxisRecord axis;
    BIDrawings drawings;
};

// Returns the first point of that name, or nullptr if there is none; callers have to check before
// they read it.
const AiNamedPoint2D* findPoint2D(const TNNamedPoint2DList& list, const char* name) {
    for (const AiNamedPoint2D& p : list)
        if (p.m_name == name)
            return &p;
    return nullptr;
}

} // namespace

// ---- entries and XML ------------------------------------------------------------------------------------------

TEST(DrawAtom, FieldNamesAndArray) {
    // The position in this list is the field index, which setEntry and the XML tests rely on too.
    // The indexes -1 and 8 lie just outside the eight fields and give "unknown".
    const char* names[] = {"DrawItem", "Bridge", "PosX", "PosY", "Var1", "Var2", "Var3", "Var4"};
    for (int i = 0; i < DrawAtom_FieldCount; ++i)
        EXPECT_STREQ(tnDrawAtomFieldName(i), names[i]);
    EXPECT_STREQ(tnDrawAtomFieldName(-1), "unknown");
    EXPECT_STREQ(tnDrawAtomFieldName(8), "unknown");

    DrawAtomArray a;
    a.resize(2);
    a.m_items[1].m_fields[DrawAtom_PosX].m_text = "1+1";
    a.resize(2); // same count keeps the entries
    EXPECT_STREQ(a.m_items[1].m_fields[DrawAtom_PosX].m_text.text(), "1+1");
    DrawAtomArray b;
    b = a;
    EXPECT_EQ(b.m_count, 2);
    EXPECT_STREQ(b.m_items[1].m_fields[DrawAtom_PosX].m_text.text(), "1+1");
    // A negative count is taken as 0, and an empty array holds no memory: m_items is nullptr, not
    // a pointer to zero elements.
    a.resize(-3);
    EXPECT_EQ(a.m_count, 0);
    EXPECT_EQ(a.m_items, nullptr);
}

TEST(DrawAtom, InsertAndRemoveKeepTheOrder) {
    // Joins the DrawItem names, so the order of an array can be compared as one string.
    auto items = [](const DrawAtomArray& a) {
        std::string out;
        for (int i = 0; i < a.m_count; ++i)
            out += a.m_items[i].m_fields[DrawAtom_DrawItem].m_text.text();
        return out;
    };
    auto atom = [](const char* name) {
        DrawAtom d;
        d.m_fields[DrawAtom_DrawItem].m_text = name;
        return d;
    };
    struct Case {
        int index;
        const char* inserted;
        const char* removed; // after removing at the same index
    };
    // Starting from "abc", inserting "x".
    const Case cases[] = {
        {0, "xabc", "abc"}, {1, "axbc", "abc"}, {3, "abcx", "abc"}, {-1, "abcx", "abcx"}, {7, "abcx", "abcx"}};
    for (const Case& c : cases) {
        DrawAtomArray a;
        for (const char* n : {"a", "b", "c"})
            a.insertAt(a.m_count, atom(n));
        a.insertAt(c.index, atom("x"));
        EXPECT_EQ(items(a), c.inserted) << c.index;
        a.removeAt(c.index);
        EXPECT_EQ(items(a), c.removed) << c.index;
    }
    DrawAtomArray one;
    one.insertAt(0, atom("a"));
    // Removing the last entry leaves the same empty state as a resize to 0, with a null pointer.
    one.removeAt(0);
    EXPECT_EQ(one.m_count, 0);
    EXPECT_EQ(one.m_items, nullptr);
}

// The smaller of Size and the number of items present decides: 2 of three items are read, and Size
// 5 with one item gives one entry. A negative or missing Size, or a missing array element, gives
// none.
TEST(BIDrawingsXml, SizeBoundsTheEntriesRead) {
    struct Case {
        const char* xml;
        int entries;
    } cases[] = {
        {"<I><DrawAtomArray Size=\"2\"><Item DrawItem=\"a\"/><Item DrawItem=\"b\"/><Item DrawItem=\"c\"/>"
         "</DrawAtomArray></I>",
         2},
        {"<I><DrawAtomArray Size=\"5\"><Item DrawItem=\"a\"/></DrawAtomArray></I>", 1},
        {"<I><DrawAtomArray Size=\"-4\"><Item DrawItem=\"a\"/></DrawAtomArray></I>", 0},
        {"<I><DrawAtomArray><Item DrawItem=\"a\"/></DrawAtomArray></I>", 0},
        {"<I/>", 0},
    };
    for (const Case& c : cases) {
        BIDrawings d;
        // Starts with three entries so that reading has to replace them. Even the document without
        // an array must leave the item empty.
        d.m_entries.resize(3);
        tnxml::Tree doc = tnxml::parse(c.xml);
        d.openFromXml(tnxml::first(doc));
        EXPECT_EQ(d.m_entries.m_count, c.entries) << c.xml;
        if (c.entries > 0) {
            EXPECT_STREQ(d.m_entries.m_items[0].m_fields[DrawAtom_DrawItem].m_text.text(), "a");
            EXPECT_STREQ(d.m_entries.m_items[0].m_fields[DrawAtom_Var4].m_text.text(), "");
        }
    }
}

TEST(BIDrawingsXml, WriteReadWriteIsIdentical) {
    BIDrawings d;
    d.m_entries.resize(2);
    setEntry(d.m_entries.m_items[0], {"DI", "Bridge", "1.5", "G_a*2", "1", "104.5", "0", "x"});
    // Takes a byte outside ASCII, the characters that XML must escape, and empty fields through
    // the round trip. The separator in "G_1|SB_B1" has to survive as well.
    setEntry(d.m_entries.m_items[1], {"T\xE4", "B<&>", "", "-2", "0", "G_1|SB_B1", "1", ""});
    tnxml::Doc first("Item");
    d.saveToXml(first.element);
    const std::string text = first.text();
    EXPECT_NE(text.find("<DrawAtomArray Size='2'>"), std::string::npos);

    BIDrawings back;
    tnxml::Tree doc = tnxml::parse(text);
    back.openFromXml(tnxml::first(doc));
    tnxml::Doc second("Item");
    back.saveToXml(second.element);
    // Comparing the written text covers field order, escaping and the Size attribute at once. The
    // assigned copy further down must write the same text, too.
    EXPECT_EQ(second.text(), text);

    BIDrawings copy;
    copy = back;
    tnxml::Doc third("Item");
    copy.saveToXml(third.element);
    EXPECT_EQ(third.text(), text);
}

// ---- recalculation ----------------------------------------------------------------------------------------------

TEST_F(StraightBridge, EmptyItemIsValidAndSegmentKindFailsAlone) {
    ProjBaseItem* empty = addDrawings(project, {});
    empty->preCalc(&project);
    EXPECT_EQ(empty->m_validState, BIValidState_Valid);
    EXPECT_TRUE(empty->m_biDrawings->m_texts.isEmpty());

    addDrawItem(project, "SEG", TNDrawItemType_Segment, {});
    addDrawItem(project, "TAB", TNDrawItemType_CSCpList, {});
    ProjBaseItem* item = project.appendProjItem(ProjBaseItem_Drawings);
    item->m_biDrawings->m_entries.resize(3);
    // In these entries Var1 = 1 means that Var2 is a station. With Var1 = 0, as in later tests,
    // Var2 is a "group|segment" name and Var3 chooses the face. The first entry has a kind that
    // draws nothing, the second is good, and the third names no existing draw item.
    setEntry(item->m_biDrawings->m_entries.m_items[0], {"SEG", "Bridge", "0", "0", "1", "104"});
    setEntry(item->m_biDrawings->m_entries.m_items[1], {"TAB", "Bridge", "0", "0", "1", "104"});
    setEntry(item->m_biDrawings->m_entries.m_items[2], {"NONE", "Bridge", "0", "0", "1", "104"});
    TNLogCapture log;
    item->preCalc(&project);
    // One failing entry puts the whole item in error, but the loop goes on, so the table in
    // between is still drawn and the dependencies are still recorded.
    EXPECT_EQ(item->m_validState, BIValidState_Error);
    EXPECT_TRUE(log.contains("BaseItemDrawings::buildContentDrawings_Segment not yet implemented!"));
    EXPECT_TRUE(log.contains("NONE"));
    EXPECT_FALSE(item->m_biDrawings->m_texts.isEmpty()); // the table still drew
    EXPECT_TRUE(tnTreeContains(item->m_dependItems, AIString("Bridge")));
    EXPECT_TRUE(tnTreeContains(item->m_dependItems, AIString("TAB")));
}

TEST_F(StraightBridge, OutdatedBridgeFailsItsEntries) {
    addDrawItem(project, "TAB", TNDrawItemType_CSCpList, {});
    ProjBaseItem* item = addDrawings(project, {{"TAB", "Bridge", "0", "0", "1", "104"}});
    // Set directly and without a recalculation, so the sketch is still there and the state alone
    // must stop the entry.
    bridge->m_validState = BIValidState_Outdated;
    TNLogCapture log;
    item->preCalc(&project);
    EXPECT_EQ(item->m_validState, BIValidState_Error);
    EXPECT_TRUE(log.contains("Error: BIDrawings getBridgeAndAxis bridgesBaseItem->m_validState != "
                             "BIValidState_Valid  with name 'Bridge'"));
    EXPECT_TRUE(item->m_biDrawings->m_texts.isEmpty());
}

// ---- cuts -------------------------------------------------------------------------------------------------------

TEST_F(StraightBridge, StationCutPutsAxisAtOriginAndTendonsAtTheirPoints) {
    TNCrossSecAtStation section;
    TNDrawCutNames names;
    double station = 0.0;
    ASSERT_TRUE(drawings.getCSAtStation(section, sketch, axis, &project, 104.5, &names, &station));
    EXPECT_EQ(station, 104.5);
    EXPECT_STREQ(names.m_bridge.text(), "Bridge");
    EXPECT_STREQ(names.m_group.text(), "G_1");
    EXPECT_STREQ(names.m_segment.text(), "SB_B1");
    EXPECT_STREQ(names.m_crossSec.text(), "CS");
    ASSERT_EQ(section.m_axisPoints.count(), 1);
    EXPECT_STREQ(section.m_axisPoints.first()->item.m_name.text(), "AXIS");
    expectPoint(section.m_axisPoints.first()->item, 0.0, 0.0, "AXIS");
    // The group's internal and external tendon run straight through their tendon points.
    ASSERT_EQ(section.m_tendonCuts.count(), 2);
    for (const AiNamedPoint2D& cut : section.m_tendonCuts) {
        // The cut may match any of the tendon points, as the order of the cuts is not assumed. The
        // tolerance of 1e-6 is wider than kEps.
        bool onPoint = false;
        for (const AiNamedPoint2D& tp : section.m_kindPoints[TNPointKind_TP])
            onPoint = onPoint || (std::fabs(cut.x - tp.x) < 1e-6 && std::fabs(cut.y - tp.y) < 1e-6);
        EXPECT_TRUE(onPoint) << cut.m_name.text() << " at " << cut.x << ", " << cut.y;
    }
}

TEST_F(StraightBridge, StationLimitsAndJoints) {
    // Stations follow the chords of the graded axis: read them from the sketch.
    const SegGroupSketch3D& last = sketch->m_segGroupSketches[1];
    const double end = last.m_segmentSketches[2].m_subSegs[0].m_station[SketchFace_End];
    const double joint = sketch->m_segGroupSketches[0].m_segmentSketches[0].m_subSegs[0].m_station[SketchFace_End];
    // The first two cases enclose the margin: 0.00005 past the end is accepted, 0.0002 is not. At
    // a joint both neighbours contain the station, and the earlier segment wins. Station 99 lies
    // before the start of the bridge.
    struct Case {
        double station;
        bool cuts;
        const char* segment;
    } cases[] = {
        {end + 0.5e-4, true, "CSU_2_2"}, // beyond the last end station, within the margin
        {end + 2e-4, false, ""},
        {joint, true, "CSD_1_2"}, // the common station of two segments: the first of the walk
        {99.0, false, ""},
    };
    for (const Case& c : cases) {
        TNCrossSecAtStation section;
        TNDrawCutNames names;
        double station = -1.0;
        EXPECT_EQ(drawings.getCSAtStation(section, sketch, axis, &project, c.station, &names, &station), c.cuts)
            << c.station;
        if (c.cuts) {
            EXPECT_STREQ(names.m_segment.text(), c.segment);
            EXPECT_EQ(station, c.station); // the given station, not the clamped one
        }
    }
}

// The boolean argument selects the face, false for the start and true for the end. The number at
// the end is the view direction: 0 looks along the chord, TNDrawViewDir_Face along the face
// normal.
TEST_F(StraightBridge, FaceCutsByNameAndViewDirection) {
    TNCrossSecAtStation along, normal, unknown;
    TNDrawCutNames names;
    double station = 0.0;
    // A segment name alone is not enough; the lookup needs the group in front, as in "G_1|SB_B1".
    EXPECT_FALSE(drawings.getCSBySegName(along, sketch, axis, &project, AIString("SB_B1"), false, &names, &station, 0));
    ASSERT_TRUE(
        drawings.getCSBySegName(along, sketch, axis, &project, AIString("G_1|SB_B1"), true, &names, &station, 0));
    EXPECT_EQ(station, sketch->m_segGroupSketches[0].m_segmentSketches[1].m_subSegs[0].m_station[SketchFace_End]);
    ASSERT_TRUE(drawings.getCSBySegName(normal, sketch, axis, &project, AIString("G_1|SB_B1"), true, &names, &station,
                                        TNDrawViewDir_Face));
    // Started after the first two cuts, so the single warning can be put down to view direction 7.
    // That value is reported but does not make the cut fail.
    TNLogCapture log;
    ASSERT_TRUE(
        drawings.getCSBySegName(unknown, sketch, axis, &project, AIString("G_1|SB_B1"), true, &names, &station, 7));
    EXPECT_EQ(log.count(TNLogLevel_Warning), 1);

    // A face normal to its chord looks the same either way; an unknown direction is the chord view.
    for (const TNCrossSecAtStation* other : {&normal, &unknown}) {
        for (const char* name : {"A", "B", "C", "D"}) {
            const AiNamedPoint2D* a = findPoint2D(along.m_allPoints, name);
            const AiNamedPoint2D* b = findPoint2D(other->m_allPoints, name);
            ASSERT_TRUE(a && b);
            expectPoint(*b, a->x, a->y, name);
        }
        // The counts must agree before the two lists are walked in step, otherwise the second
        // iterator could run past the end of its list.
        ASSERT_EQ(other->m_tendonCuts.count(), along.m_tendonCuts.count());
        auto ia = along.m_tendonCuts.begin();
        for (const AiNamedPoint2D& p : other->m_tendonCuts) {
            expectPoint(p, ia->x, ia->y, p.m_name.text());
            ++ia;
        }
        ASSERT_EQ(other->m_axisPoints.count(), 1);
        expectPoint(other->m_axisPoints.first()->item, 0.0, 0.0, "AXIS");
    }
    // Makes sure that the comparison of the tendon cuts above did not run over two empty lists.
    EXPECT_EQ(along.m_tendonCuts.count(), 2);
}

TEST_F(StraightBridge, FaceViewWithChordInTheFacePlaneFails) {
    SegmentSketch3D& segment = sketch->m_segGroupSketches[0].m_segmentSketches[1];
    // Runs from the start face to the end face of the segment. It is normalized because it serves
    // as an axis direction of the face system.
    AiPoint3D chord = segment.m_faceSys[1].m_origin - segment.m_faceSys[0].m_origin;
    aiNormalize3D(chord);
    segment.m_faceSys[0].setDirYZ(chord, AiPoint3D(0, 0, 1)); // the face turned to hold the chord
    TNCrossSecAtStation section;
    TNLogCapture log;
    // False selects the start face, the one with index 0 that was turned above. The names and the
    // station are optional outputs and may be null.
    EXPECT_FALSE(drawings.getCSBySegName(section, sketch, axis, &project, AIString("G_1|SB_B1"), false, nullptr,
                                         nullptr, TNDrawViewDir_Face));
    EXPECT_EQ(log.count(TNLogLevel_Error), 1);
    EXPECT_TRUE(log.contains("chord lies in the face plane"));
}

// ---- renderers --------------------------------------------------------------------------------------------------

TEST_F(StraightBridge, SketchPlacesMarkersAndLabels) {
    // Mirroring takes place for the value 1 alone: neither 0.9 nor 2 counts as a set switch.
    struct Case {
        const char* flip;
        bool mirrored;
    } cases[] = {{"0", false}, {"1", true}, {"0.9", false}, {"2", false}};
    for (const Case& c : cases) {
        TirNakProject& p = project;
        const std::string name = std::string("S") + c.flip;
        // Switches off the other point lists, the tendon cuts and the centre of gravity, so the
        // four control points are the only labels left and can be checked by index.
        addDrawItem(p, name.c_str(), TNDrawItemType_CSSketch,
                    {{"OrigX", "1"},
                     {"OrigY", "2"},
                     {"TextSize", "0.5"},
                     {"FlipX", c.flip},
                     {"XPoints", "0"},
                     {"RepPoints", "0"},
                     {"TendonPoints", "0"},
                     {"TendonCut", "0"},
                     {"CG", "0"}});
        BIDrawings& d = *addDrawings(p, {{name.c_str(), "Bridge", "10", "20", "0", "G_1|SB_B1", "0"}})->m_biDrawings;
        d.m_dependRef = TNDependRef();
        ASSERT_EQ(d.buildDrawings(&p, &p.m_paramTrees), 0) << c.flip;
        const double h = 0.5;
        // A point is taken relative to OrigX and OrigY, mirrored about that origin if asked, and
        // then moved to the entry's position. A at (-3, 0) gives dx = -4, so x = 10 - 4 = 6, or 14
        // when mirrored, and y = 20 + 0 - 2 = 18.
        auto place = [&](double x, double y) {
            const double dx = x - 1.0;
            return AiPoint2D(10.0 + (c.mirrored ? -dx : dx), 20.0 + y - 2.0);
        };
        const std::vector<const TNDrawText*> t = texts(d);
        const std::vector<const TNDrawPolyline*> l = lines(d);
        // Each of the four markers is a cross of two lines and they are drawn last, so what
        // precedes the final eight lines are the chains of the section.
        const int chains = l.empty() ? 0 : static_cast<int>(l.size()) - 8;
        ASSERT_EQ(t.size(), 4u);
        ASSERT_GE(chains, 1);
        EXPECT_EQ(l[0]->m_chain.m_count, 5); // the closed outline A, B, C, D, A
        const struct {
            const char* name;
            double y, z;
        } cps[] = {{"A", -3, 0}, {"B", 3, 0}, {"C", 2, -2}, {"D", -2, -2}};
        // For A at (6, 18) with h = 0.5 the label stands at (6.15, 18.375), and the cross runs
        // from 6.5 to 5.5 and from 17.5 to 18.5. Mirroring moves the point, but the label stays to
        // its right.
        for (int k = 0; k < 4; ++k) {
            const AiPoint2D q = place(cps[k].y, cps[k].z);
            expectText(t[k], cps[k].name, q.x + 0.3 * h, q.y + 0.75 * h, h);
            expectLine(l[chains + 2 * k], q.x + h, q.y, q.x - h, q.y);
            expectLine(l[chains + 2 * k + 1], q.x, q.y - h, q.x, q.y + h);
        }
    }
}

TEST_F(StraightBridge, TableRowsColumnsAndLines) {
    addDrawItem(project, "T", TNDrawItemType_CSCpList,
                {{"TextSize", "1"},
                 {"Spacing", "20"},
                 {"RowHeight", "1"},
                 {"CountDigits", "2"},
                 {"HeaderLines", "1"},
                 {"ColumnLines", "1"},
                 {"FlipX", "1"},
                 {"XPoints", "0"},
                 {"RepPoints", "0"},
                 {"TendonPoints", "0"},
                 {"TendonCut", "0"},
                 {"CG", "0"}});
    BIDrawings& d = *addDrawings(project, {{"T", "Bridge", "5", "50", "0", "G_1|SB_B1", "0"}})->m_biDrawings;
    ASSERT_EQ(d.buildDrawings(&project, &project.m_paramTrees), 0);
    const std::vector<const TNDrawText*> t = texts(d);
    const std::vector<const TNDrawPolyline*> l = lines(d);
    // The title and three column heads, one group heading, and four points with three cells each
    // make 17 texts.
    ASSERT_EQ(t.size(), 4u + 1u + 12u);
    // The entry cuts at the start face of the second segment, whose station is 103; CountDigits =
    // 2 gives the two decimals.
    const char* title = "Bridge; G_1; SB_B1; CS; Station: 103.00";
    // The row pitch is 2.5 times the text height. The column heads stand 1.5 rows below the title
    // and the group heading 3 rows below. The columns are 20 apart, at 5, 25 and 45, and the group
    // heading is indented by 8.
    expectText(t[0], title, 5, 50, 1);
    expectText(t[1], "Name", 5, 50 - 3.75, 1);
    expectText(t[2], " x [m]", 25, 50 - 3.75, 1);
    expectText(t[3], " y [m]", 45, 50 - 3.75, 1);
    expectText(t[4], "CP", 13, 50 - 7.5, 1);
    // FlipX changes the sign of x, so A at -3 prints as 3. Values without a minus sign get a blank
    // in its place, which keeps the digits aligned.
    const char* rows[4][3] = {
        {"A", " 3.00", " 0.00"}, {"B", "-3.00", " 0.00"}, {"C", "-2.00", "-2.00"}, {"D", " 2.00", "-2.00"}};
    for (int k = 0; k < 4; ++k) {
        // The first point stands in row 4, at 50 - 10 = 40, and the last in row 7, at 32.5.
        const double y = 50 - (4 + k) * 2.5;
        expectText(t[5 + 3 * k], rows[k][0], 5, y, 1);
        expectText(t[6 + 3 * k], rows[k][1], 25, y, 1);
        expectText(t[7 + 3 * k], rows[k][2], 45, y, 1);
    }
    ASSERT_EQ(l.size(), 3u);
    // The header line lies 0.3 rows below the title. It starts 3 to the left of the table and
    // grows with the title: 39 characters give an end at 5 + 1.5 * 40 = 65.
    expectLine(l[0], 2, 50 - 0.75, 5 + 1.5 * (std::string(title).size() + 1), 50 - 0.75);
    // The column lines stand 0.3 text heights to the left of their column and end at row 8, one
    // row below the last point.
    expectLine(l[1], 24.7, 50 - 0.75, 24.7, 50 - 8 * 2.5);
    expectLine(l[2], 44.7, 50 - 0.75, 44.7, 50 - 8 * 2.5);
}

TEST_F(StraightBridge, EmptyTableAndDigits) {
    struct Case {
        const char* digits;
        const char* station;
    } cases[] = {{"12", "Station: 104.5000000000"}, {"-1", "Station: 104"}, {"0.9", "Station: 104"}};
    // The request for 12 digits is cut to ten decimals, while -1 and 0.9 must still give a usable
    // format instead of an error.
    for (const Case& c : cases) {
        const std::string name = std::string("E") + c.digits;
        addDrawItem(project, name.c_str(), TNDrawItemType_CSCpList,
                    {{"TextSize", "2"},
                     {"CountDigits", c.digits},
                     {"ColumnLines", "1"},
                     {"CtrlPoints", "0"},
                     {"XPoints", "0"},
                     {"RepPoints", "0"},
                     {"TendonPoints", "0"},
                     {"TendonCut", "0"},
                     {"CG", "0"}});
        BIDrawings& d = *addDrawings(project, {{name.c_str(), "Bridge", "0", "0", "1", "104.5"}})->m_biDrawings;
        ASSERT_EQ(d.buildDrawings(&project, &project.m_paramTrees), 0);
        // With all point lists off the title and the three column heads remain; a group without
        // points requested gets no heading.
        ASSERT_EQ(d.m_texts.count(), 4);
        EXPECT_NE(std::string(d.m_texts.first()->item.m_text.text()).find(c.station), std::string::npos)
            << d.m_texts.first()->item.m_text.text();
        // The text height of 2 doubles the row pitch to 5. The column lines thus run from -1.5 to
        // -15, and their distance from the columns becomes 0.3 * 2 = 0.6.
        const double dy = 2.5 * 2;
        const std::vector<const TNDrawPolyline*> l = lines(d);
        ASSERT_EQ(l.size(), 2u);
        expectLine(l[0], 40 - 0.6, -0.3 * dy, 40 - 0.6, -3 * dy);
        expectLine(l[1], 80 - 0.6, -0.3 * dy, 80 - 0.6, -3 * dy);
    }
}

TEST_F(StraightBridge, TextSizeFallbacksAndDefPoints) {
    // The formula names a parameter that does not exist, so TextSize is present but has no value.
    // The sketch then draws with height 0, while the table falls back to height 1.
    addDrawItem(project, "SK", TNDrawItemType_CSSketch,
                {{"TextSize", "noSuchName"}, {"DefPoints", "1"}, {"CG", "0"}, {"TendonCut", "0"}});
    addDrawItem(project, "TB", TNDrawItemType_CSCpList,
                {{"TextSize", "noSuchName"}, {"DefPoints", "1"}, {"CG", "0"}, {"TendonCut", "0"}});
    BIDrawings& d = *addDrawings(project, {{"SK", "Bridge", "0", "0", "1", "104"}})->m_biDrawings;
    TNLogCapture log;
    ASSERT_EQ(d.buildDrawings(&project, &project.m_paramTrees), 0);
    EXPECT_TRUE(log.contains("invalid param 'TextSize' (state != TNParam_Ok)"));
    // Every control point once, no kind list: four labels of height 0.
    ASSERT_EQ(d.m_texts.count(), 4);
    for (const TNDrawText& t : d.m_texts)
        EXPECT_EQ(t.m_size.x, 0.0);

    BIDrawings& table = *addDrawings(project, {{"TB", "Bridge", "0", "0", "1", "104"}})->m_biDrawings;
    ASSERT_EQ(table.buildDrawings(&project, &project.m_paramTrees), 0);
    // In the table DefPoints adds the group "All" to the four kinds. The points are called A to D,
    // so no cell can be mistaken for a group heading.
    int groups = 0;
    for (const TNDrawText& t : table.m_texts) {
        EXPECT_EQ(t.m_size.x, 1.0);
        groups += (t.m_text == "CP" || t.m_text == "XP" || t.m_text == "RP" || t.m_text == "TP" || t.m_text == "All");
    }
    EXPECT_EQ(groups, 5);
}

TEST_F(StraightBridge, MissingParametersAreLoggedInReadingOrder) {
    // The comparison with 0 below stands for the sketch kind. The names matter later, as their
    // first letter selects the expected order.
    for (int kind : {TNDrawItemType_CSSketch, TNDrawItemType_CSCpList}) {
        ProjBaseItem* item = addDrawItem(project, kind == 0 ? "SK" : "TB", kind, {});
        // With the table emptied each read of a parameter fails and leaves one log line, which
        // turns the log into a record of the reading order.
        item->m_biDrawItem->m_paramTable.resize(0);
    }
    // These lists pin the order in which the two renderers ask for their parameters. Moving,
    // adding or dropping a read in one of them has to be matched here.
    const std::vector<std::string> sketchOrder = {"OrigX",   "OrigY",     "TextSize",     "FlipX",     "CtrlPoints",
                                                  "XPoints", "RepPoints", "TendonPoints", "DefPoints", "TendonCut",
                                                  "AxisCut", "CG",        "ViewDir"};
    const std::vector<std::string> tableOrder = {
        "TextSize",  "Spacing",     "FlipX",       "CountDigits", "CtrlPoints", "XPoints", "RepPoints", "TendonPoints",
        "DefPoints", "HeaderLines", "ColumnLines", "CG",          "TendonCut",  "AxisCut", "RowHeight", "ViewDir"};
    for (const char* name : {"SK", "TB"}) {
        BIDrawings& d = *addDrawings(project, {{name, "Bridge", "0", "0", "1", "104"}})->m_biDrawings;
        TNLogCapture log;
        // Missing parameters are no failure: the build returns 0 and still draws texts with its
        // fallback values.
        ASSERT_EQ(d.buildDrawings(&project, &project.m_paramTrees), 0);
        EXPECT_EQ(missingParams(log), name[0] == 'S' ? sketchOrder : tableOrder);
        EXPECT_FALSE(d.m_texts.isEmpty());
    }
}

// Builds its own bridge instead of using the fixture, because the coordinate of B has to be set
// before the calculation.
TEST(DrawingsTable, TinyAndNegativeZeroXAreNotNegated) {
    struct Case {
        // The sign shows whether FlipX negated the value. Negating 1e-21 would print "-0.000" and
        // negating -0.0 would print " 0.000"; the expected texts are the opposite, so values this
        // close to zero pass unchanged.
        const char* fy;
        const char* printed;
    } cases[] = {{"1e-21", " 0.000"}, {"-0.0", "-0.000"}};
    for (const Case& c : cases) {
        TirNakProject project;
        ASSERT_EQ(makeStraightBridge(project, c.fy)->m_validState, BIValidState_Valid) << c.fy;
        addDrawItem(project, "T", TNDrawItemType_CSCpList,
                    {{"FlipX", "1"},
                     {"XPoints", "0"},
                     {"RepPoints", "0"},
                     {"TendonPoints", "0"},
                     {"CG", "0"},
                     {"TendonCut", "0"}});
        BIDrawings& d = *addDrawings(project, {{"T", "Bridge", "0", "0", "1", "104"}})->m_biDrawings;
        ASSERT_EQ(d.buildDrawings(&project, &project.m_paramTrees), 0);
        const std::vector<const TNDrawText*> t = texts(d);
        bool found = false;
        // The cell after a point's name is its x value. The loop stops one short of the end so
        // that t[i + 1] exists.
        for (size_t i = 0; i + 1 < t.size(); ++i)
            if (t[i]->m_text == "B") {
                EXPECT_STREQ(t[i + 1]->m_text.text(), c.printed) << c.fy;
                found = true;
            }
        // Without this the test would pass when B is missing from the table and nothing was
        // compared.
        EXPECT_TRUE(found) << c.fy;
    }
}

TEST_F(StraightBridge, MissingTendonAndAxisCrossingsOnlyDropTheirPoints) {
    const SubSegSketch3D& subSeg = sketch->m_segGroupSketches[0].m_segmentSketches[1].m_subSegs[0];
    // The loop does not stop at the first match, so this ends up as the last tendon that starts in
    // the first group and has at least two points.
    const AiNamedChain3D* tendon = nullptr;
    for (const AiNamedChain3D& t : sketch->m_polylines)
        if (t.m_startFace.m_group == 0 && t.m_chain.m_count >= 2)
            tendon = &t;
    ASSERT_NE(tendon, nullptr);
    // The plane normal is y cross z. In the first case that is (0, -1, 0), across the bridge, and
    // the plane stands 5 m beside it. In the second it is (1, 0, 0), along the bridge, with the
    // plane 500 m ahead of a bridge 18 m long.
    struct Case {
        const char* what;
        AiPoint3D origin;
        AiPoint3D dirY, dirZ; // x = y cross z
        bool axisPoint;
    } cases[] = {
        // Beside the axis and parallel to it: neither the tendon nor the axis ever reaches it.
        {"plane along the bridge", subSeg.m_facePoint[0] + AiPoint3D(0, 5, 0), AiPoint3D(1, 0, 0), AiPoint3D(0, 0, 1),
         false},
        // The axis goes on along its tangent, the tendon ends.
        {"plane beyond the tendon's end", subSeg.m_facePoint[0] + AiPoint3D(500, 0, 0), AiPoint3D(0, 1, 0),
         AiPoint3D(0, 0, 1), true},
    };
    for (const Case& c : cases) {
        AiSys3D sys;
        sys.m_origin = c.origin;
        sys.setDirYZ(c.dirY, c.dirZ);
        TNCrossSecAtStation section;
        TNLogCapture log;
        // Both functions are called directly with the chosen plane, since a cut by station or name
        // would take its plane from the bridge. A crossing that is not found adds no point and
        // leaves the other list as it is.
        drawings.addTendonCut(section, *tendon, sys, subSeg);
        drawings.addAxisPoint(section, sys, axis, subSeg.m_station[0]);
        EXPECT_TRUE(section.m_tendonCuts.isEmpty()) << c.what;
        EXPECT_EQ(section.m_axisPoints.count(), c.axisPoint ? 1 : 0) << c.what;
    }
}
