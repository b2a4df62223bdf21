// Cross-section items: areas and centres of gravity, references to them, topology, the section at a station,
// the report and the stored form.
#include "ai_report.h"
#include "bridge/tests/tn_sectiontest.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tnsec;

namespace {

// Copies the points into the m_pos of as many nodes, in the given order. No other node field is
// set here, so the list serves for pure geometry such as getAreaAndCenterOfNodeList, not for
// resolving names or references.
TNCSNodeList outlineOf(const std::vector<AiPoint2D>& points) {
    TNCSNodeList list;
    list.resize(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        list.m_nodes[i].m_pos = points[i];
    return list;
}

// Collects the texts in report order and leaves tables out, since their content is not held in
// m_text as one line. Together with hasLine this lets a test ask for a complete report line.
std::vector<std::string> reportTextItems(const AiReport& report) {
    std::vector<std::string> out;
    for (const AiReportItem& item : report.m_items)
        if (item.m_kind != AiReportItem_Table)
            out.push_back(item.m_text.text());
    return out;
}

// The whole line has to be equal, not a part of it. A changed unit, rounding or blank in the
// report therefore makes the lookup fail, and a search for "CG1" cannot be met by a longer line
// that contains it.
bool hasLine(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
        if (line == text)
            return true;
    return false;
}

} // namespace

// The expected areas are positive for both directions of travel, so the sign that a signed polygon
// sum gives a clockwise outline must not reach the caller, neither in the area nor in the centre.
TEST(CrossSecArea, PolygonsInBothOrientationsAndAnywhere) {
    struct Case {
        const char* what;
        std::vector<AiPoint2D> points;
        double area;
        AiPoint2D center;
    };
    // The triangle has 3 * 3 / 2 = 4.5 and its centre at the mean of its corners, (0 + 3 + 0) / 3
    // = 1 in x and y. Moved by (1000, -500) the centre must move along to (1001, -499). Outlines
    // without area give their first node as the centre: two nodes (0, 0) and (1, 1) yield (0, 0),
    // not the midpoint.
    const std::vector<Case> cases = {
        {"square, counter-clockwise, closed", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1.0, {0.5, 0.5}},
        {"square, clockwise, closed", {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1.0, {0.5, 0.5}},
        {"square, open", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0, {0.5, 0.5}},
        {"triangle, counter-clockwise", {{0, 0}, {3, 0}, {0, 3}, {0, 0}}, 4.5, {1, 1}},
        {"triangle, clockwise", {{0, 0}, {0, 3}, {3, 0}, {0, 0}}, 4.5, {1, 1}},
        {"triangle far away", {{1000, -500}, {1003, -500}, {1000, -497}, {1000, -500}}, 4.5, {1001, -499}},
        {"rectangle 2 x 1 moved", {{-7, 3}, {-5, 3}, {-5, 4}, {-7, 4}, {-7, 3}}, 2.0, {-6, 3.5}},
        {"two nodes", {{0, 0}, {1, 1}}, 0.0, {0, 0}},
        {"one node", {{2, 3}}, 0.0, {2, 3}},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a function that returns early without writing the
        // area is noticed even where the expected area is 0.
        double area = -1;
        AiPoint2D center;
        getAreaAndCenterOfNodeList(outlineOf(c.points), area, center);
        EXPECT_NEAR(area, c.area, 1e-9) << c.what;
        EXPECT_NEAR(center.x, c.center.x, 1e-9) << c.what;
        EXPECT_NEAR(center.y, c.center.y, 1e-9) << c.what;
    }
    // An outline without nodes has no first node to read.
    double area = -1;
    // Both results are preset to something else, to show that an empty list resets them to 0
    // instead of leaving the caller's old values.
    AiPoint2D center(5, 5);
    getAreaAndCenterOfNodeList(TNCSNodeList(), area, center);
    EXPECT_EQ(area, 0.0);
    EXPECT_EQ(center.x, 0.0);
}

// Each block builds its own project, because the state of an item and its centres of gravity
// depend on all that was calculated in the project before.
TEST(CrossSecResolve, MassesAndCentresOfGravity) {
    {
        // One domain of 2 m x 1 m at density 2500: only the whole section is reported.
        TirNakProject project;
        addMaterial(project, "M", "2500");
        ProjBaseItem* item = addRectangle(project, "CS", "M");
        project.preCalcProject(true);
        ASSERT_EQ(item->m_validState, BIValidState_Valid);
        const CsCgArray& cg = item->m_biCrossSec->m_cg;
        // One domain gives two entries: index 0 is the whole section and index 1 the domain
        // itself. With a single domain the second entry stays in the array but is marked invalid,
        // so readers must check m_valid and not just m_count.
        ASSERT_EQ(cg.m_count, 2);
        EXPECT_TRUE(cg.m_items[0].m_valid);
        EXPECT_EQ(std::string(cg.m_items[0].m_name.text()), "CG");
        // 2 m x 1 m = 2 m2, times density 2500 gives 5000 kg per metre of length. The centre is
        // the middle of the rectangle, (1, 0.5).
        EXPECT_NEAR(cg.m_items[0].m_mass, 5000, 1e-9);
        EXPECT_NEAR(cg.m_items[0].m_area, 2, 1e-12);
        EXPECT_NEAR(cg.m_items[0].m_center.x, 1, 1e-12);
        EXPECT_NEAR(cg.m_items[0].m_center.y, 0.5, 1e-12);
        EXPECT_FALSE(cg.m_items[1].m_valid);
        // Resolving the density also enters the material among the items this section depends on.
        EXPECT_TRUE(item->m_dependItems.getObjectByLabel("M") != nullptr);

        AiReport report;
        item->buildReport(&report, &project.m_projSetting);
        const std::vector<std::string> lines = reportTextItems(report);
        EXPECT_TRUE(hasLine(lines, "Mass 5000 [kg/m]"));
        EXPECT_TRUE(hasLine(lines, "Area 2 [m2]"));
        EXPECT_TRUE(hasLine(lines, "Center of grav. xy (1,0.5)"));
        // The invalid domain entry must show up neither in the report nor in the sketch, which is
        // why one label is expected below although m_cg holds two entries.
        EXPECT_FALSE(hasLine(lines, "CG1"));
        EXPECT_EQ(item->m_biCrossSec->m_sketch.m_cgLabels.count(), 1);
        EXPECT_EQ(item->m_biCrossSec->m_sketch.m_outlines.count(), 1);
    }
    {
        // A cut-out as large as its outline leaves no mass.
        TirNakProject project;
        addMaterial(project, "M", "2500");
        ProjBaseItem* item = addRectangle(project, "CS", "M");
        // The new domain takes the rectangle's outline twice, the second time as the cut-out: 2 m2
        // - 2 m2 leaves a mass of 0, which is below the limit of 1e-10.
        addDomain(*item->m_biCrossSec, "M", {{0, 0}, {0, 1}});
        // Removes the domain that addRectangle made, so the cut-out domain moves up to index 0.
        // The message below counts from one and therefore calls it domain 1.
        item->m_biCrossSec->m_csDomains.removeAt(0);
        TNLogCapture log;
        project.preCalcProject(true);
        EXPECT_EQ(item->m_validState, BIValidState_Error);
        EXPECT_TRUE(log.contains("calculateCenterOfGravity cgItem.m_mass < 1.0E-10, domain 1"));
    }
    {
        // No material anywhere: density 1, so the mass is the area.
        TirNakProject project;
        ProjBaseItem* item = addRectangle(project, "CS");
        // The capture has to exist before the recalculation, as the message is written during that
        // call. The missing material is reported, yet the section stays valid.
        TNLogCapture log;
        project.preCalcProject(true);
        EXPECT_EQ(item->m_validState, BIValidState_Valid);
        EXPECT_TRUE(log.contains("No material defined, using dummy value '1' to calculate center of gravity"));
        EXPECT_NEAR(item->m_biCrossSec->m_cg.m_items[0].m_mass, 2, 1e-12);
    }
    {
        // A material that is not there.
        TirNakProject project;
        ProjBaseItem* item = addRectangle(project, "CS", "Missing");
        TNLogCapture log;
        project.preCalcProject(true);
        EXPECT_EQ(item->m_validState, BIValidState_Error);
        // A name that finds no material is an error, unlike an empty name in the block before,
        // which falls back to density 1.
        EXPECT_TRUE(log.contains("getDensityOfMat !tirNakProj->getBaseItem( ProjBaseItem_Material, matName )"));
    }
    {
        // A domain of an outline of two nodes has no area, so no mass.
        TirNakProject project;
        ProjBaseItem* item = addRectangle(project, "CS");
        // The rectangle's own outline has index 0, so this one becomes index 1. The next line
        // turns the existing domain over to it; a line from A to C encloses nothing.
        addOutline(*item->m_biCrossSec, {"A", "C"});
        item->m_biCrossSec->m_csDomains.m_domains[0]->m_items[0].m_olIndex = 1;
        TNLogCapture log;
        project.preCalcProject(true);
        EXPECT_EQ(item->m_validState, BIValidState_Error);
        EXPECT_TRUE(log.contains("calculateCenterOfGravity cgItem.m_mass < 1.0E-10, domain 1"));
    }
    {
        // Without domains there is nothing to weigh, and the section still resolves.
        TirNakProject project;
        ProjBaseItem* item = addRectangle(project, "CS");
        item->m_biCrossSec->m_csDomains.removeAt(0);
        project.preCalcProject(true);
        EXPECT_EQ(item->m_validState, BIValidState_Valid);
        // Not even the entry for the whole section is made when there are no domains, so code that
        // reads m_items[0] has to look at m_count first.
        EXPECT_EQ(item->m_biCrossSec->m_cg.m_count, 0);
        EXPECT_TRUE(item->m_biCrossSec->isResolved());
    }
}

TEST(CrossSecResolve, ReferencesToCentresOfGravity) {
    struct Case {
        const char* ref;
        bool valid;
    };
    // The rectangle has one domain. "#CG" names the whole section and resolves, "#CG1" names the
    // domain whose entry is invalid for a single domain, and "#CG2" has no domain at all.
    for (const Case& c : std::vector<Case>{{"#CG", true}, {"#CG1", false}, {"#CG2", false}}) {
        TirNakProject project;
        ProjBaseItem* item = addRectangle(project, "CS");
        TNConPoints& points = item->m_biCrossSec->m_csContPoints;
        // Makes room for a fifth point after A to D. The fill below then writes all five rows,
        // with the reference in the second column and the offsets from it in the next two.
        points.resizeNodes(points.m_countNodes + 1);
        tncs::fill(points, {{"A", "", "0", "0", "0"},
                            {"B", "", "w", "0", "0"},
                            {"C", "", "w", "h", "0"},
                            {"D", "", "0", "h", "0"},
                            {"G", c.ref, "0.25", "-0.5", "0"}});
        TNLogCapture log;
        project.preCalcProject(true);
        EXPECT_EQ(item->m_validState, c.valid ? BIValidState_Valid : BIValidState_Error) << c.ref;
        if (c.valid) {
            const TNConPointNode* g = tncs::node(points, "G");
            // The centre of gravity (1, 0.5) plus the offsets (0.25, -0.5) gives (1.25, 0). G
            // belongs to no outline, so it does not shift the centre it refers to.
            EXPECT_NEAR(g->m_pos.x, 1.25, 1e-12);
            EXPECT_NEAR(g->m_pos.y, 0.0, 1e-12);
        } else {
            // The blank after the reference ends the name in the message, so a longer name with
            // the same beginning cannot satisfy the check.
            EXPECT_TRUE(log.contains(std::string("resolveNodesRefHash: unable to find ") + c.ref + " ")) << c.ref;
        }
    }
}

// Topology items tie a control point to a face or the centre. One that cannot be resolved, or two
// that share a position where they must differ, makes the whole section invalid.
TEST(CrossSecResolve, Topology) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> nodes;
        bool valid;
        const char* message;
    };
    // The message is read for the invalid cases alone. An empty point name is not skipped as an
    // unused row but looked up like any other, and fails.
    const std::vector<Case> cases = {
        {"empty", {}, true, ""},
        {"faces apart", {{"A", "F0"}, {"B", "F1"}, {"D", "Cent"}}, true, ""},
        {"faces on one point", {{"A", "F0"}, {"A", "F1"}}, false, "resolveTopoNode (f1+f2 or c+f1 or c+f2)"},
        {"unknown point", {{"X", "F0"}}, false, "!resolveTopoNode named 'X'"},
        {"no point", {{"", "Cent"}}, false, "!resolveTopoNode named ''"},
    };
    for (const Case& c : cases) {
        TirNakProject project;
        ProjBaseItem* item = addRectangle(project, "CS");
        for (const auto& node : c.nodes)
            addTopo(*item->m_biCrossSec, node.first, node.second);
        TNLogCapture log;
        project.preCalcProject(true);
        EXPECT_EQ(item->m_validState, c.valid ? BIValidState_Valid : BIValidState_Error) << c.what;
        EXPECT_EQ(item->m_biCrossSec->isResolved(), c.valid) << c.what;
        if (!c.valid) {
            EXPECT_TRUE(log.contains(c.message)) << c.what;
        }
        // The sketch gets one label per topology item, also in the failing cases, so the count
        // does not depend on the outcome of the resolution.
        EXPECT_EQ(item->m_biCrossSec->m_sketch.m_topoLabels.count(), static_cast<int>(c.nodes.size())) << c.what;
    }
}

TEST(CrossSecAtStation, StationValuesReplaceDefaultParameters) {
    TirNakProject project;
    addMaterial(project, "M", "2500");
    ProjBaseItem* item = addRectangle(project, "CS", "M");
    addTopo(*item->m_biCrossSec, "A", "F0");
    addTopo(*item->m_biCrossSec, "B", "F1");
    project.preCalcProject(true);
    ASSERT_EQ(item->m_validState, BIValidState_Valid);
    BICrossSec& cs = *item->m_biCrossSec;

    // No station values: the item's own resolution, point for point.
    TNCrossSecAtStation at;
    // The return value 0 means success. Passing nullptr stands for a station without values of its
    // own, and the default parameters of the section then apply.
    ASSERT_EQ(cs.buildCrossSecAtStation(at, &project, nullptr), 0);
    ASSERT_EQ(at.m_allPoints.count(), cs.m_csContPoints.m_countNodes);
    int i = 0;
    for (const AiNamedPoint2D& p : at.m_allPoints) {
        // Compared exactly and not within a tolerance: with the same inputs the station path has
        // to do the same arithmetic as the item's own resolution.
        EXPECT_EQ(p.x, cs.m_csContPoints.m_nodes[i].m_pos.x);
        EXPECT_EQ(p.y, cs.m_csContPoints.m_nodes[i].m_pos.y);
        ++i;
    }
    // The four corners are divided among the kinds, 2 + 1 + 1 + 0 = 4, so a point that lands in
    // the wrong list breaks two of these counts.
    EXPECT_EQ(at.m_kindPoints[TNPointKind_CP].count(), 2);
    EXPECT_EQ(at.m_kindPoints[TNPointKind_XP].count(), 1);
    EXPECT_EQ(at.m_kindPoints[TNPointKind_TP].count(), 1);
    EXPECT_EQ(at.m_kindPoints[TNPointKind_RP].count(), 0);
    EXPECT_EQ(at.m_chains.count(), 1);
    EXPECT_EQ(at.m_cgPoints.count(), 1);
    EXPECT_EQ(at.m_topoPoints.count(), 2);

    // h = 2.5 at the station moves C and D up, and the centre of gravity with them.
    TNValueTree station;
    // Station values are found by parameter name, here the height "h" that the rows of C and D
    // use.
    AiValue h;
    h.setFloat(2.5);
    station.insertItem(AIString("h"), h);
    TNCrossSecAtStation raised;
    ASSERT_EQ(cs.buildCrossSecAtStation(raised, &project, &station), 0);
    double z = 0;
    EXPECT_EQ(cs.getZOfXPoint(z, &project, AIString("C"), &station), 0);
    EXPECT_EQ(z, 2.5);
    // The rectangle now reaches from 0 to 2.5, so its centre lies at 2.5 / 2 = 1.25 instead of
    // 0.5.
    EXPECT_NEAR((*raised.m_cgPoints.begin()).y, 1.25, 1e-12);
    // The item's own result is not touched.
    EXPECT_EQ(tncs::node(cs.m_csContPoints, "C")->m_pos.y, 1.0);

    {
        // Without topology items the section evaluates without topology points.
        BICrossSec plain;
        // Works on a copy, so that clearing the topology items leaves cs complete for the blocks
        // after it.
        plain = cs;
        plain.m_topoNodes.m_items.clear();
        TNCrossSecAtStation bare;
        EXPECT_EQ(plain.buildCrossSecAtStation(bare, &project, &station), 0);
        EXPECT_EQ(bare.m_topoPoints.count(), 0);
        EXPECT_EQ(bare.m_allPoints.count(), 4);
    }
    {
        TNLogCapture log;
        // An unknown point is reported through the return value 1 and a message; z is not to be
        // used then.
        EXPECT_EQ(cs.getZOfXPoint(z, &project, AIString("Nope"), &station), 1);
        EXPECT_TRUE(log.contains("BICrossSec::buildParamTreesAtStation did not find pos named 'Nope'"));
    }
    {
        // A project value of the same name as a station value is ambiguous.
        tnitem::addParams(project, "P", {{"h", "3"}});
        // Recalculates before the capture starts, so the log holds nothing but the output of the
        // build below. That build refuses to choose between h = 3 from the project and h = 2.5
        // from the station, and returns 1.
        project.preCalcProject(true);
        TNLogCapture log;
        TNCrossSecAtStation clash;
        EXPECT_EQ(cs.buildCrossSecAtStation(clash, &project, &station), 1);
        EXPECT_TRUE(log.contains("BICrossSec::buildParamTreesAtStation ambigous axisParam h"));
    }
}

TEST(CrossSecItem, CopyAndStoredFormRoundTrip) {
    TirNakProject project;
    addMaterial(project, "M", "2500");
    ProjBaseItem* item = addRectangle(project, "CS", "M");
    item->m_comment = "box";
    tnitem::fillRows(item->m_biCrossSec->m_locParams, {{"t", "w / 4"}});
    addTopo(*item->m_biCrossSec, "A", "F0");
    addTopo(*item->m_biCrossSec, "B", "F1");
    project.m_folderRoots[ProjBaseItem_Material].ensureItemEntry(AIString("M"));
    project.m_folderRoots[ProjBaseItem_CrossSec].ensureItemEntry(AIString("CS"));
    project.preCalcProject(true);

    // Resolved topology items are named on the element too, so documents are compared in the same state.
    const std::string first = tnitem::document(project);
    EXPECT_NE(first.find("<TNDefaultParamTable"), std::string::npos);
    EXPECT_NE(first.find("<TNTopoNode Face1='A' Face2='B'>"), std::string::npos);
    TirNakProject reread;
    AIString message;
    ASSERT_TRUE(tnitem::open(reread, first, message)) << message.text();
    // Written before any recalculation, so it shows the document as read. A second project that
    // reads this text and writes it again must give the same text; after its recalculation the
    // first reader must match the original document.
    const std::string unresolved = tnitem::document(reread);
    TirNakProject again;
    ASSERT_TRUE(tnitem::open(again, unresolved, message)) << message.text();
    EXPECT_EQ(tnitem::document(again), unresolved);
    reread.preCalcProject(true);
    EXPECT_EQ(tnitem::document(reread), first);
    EXPECT_EQ(reread.getBaseItem(ProjBaseItem_CrossSec, AIString("CS"))->m_validState, BIValidState_Valid);

    // A copy takes the input; the copy resolves to the same section.
    ProjBaseItem* copy = tnitem::add(project, ProjBaseItem_CrossSec, "CS2");
    *copy = *item;
    // The copied input has to be resolved in the project before the results of the copy can be
    // compared. The masses must then agree to the last bit, as both come from the same numbers.
    project.preCalcProject(true);
    EXPECT_EQ(copy->m_validState, BIValidState_Valid);
    EXPECT_EQ(copy->m_biCrossSec->m_cg.m_items[0].m_mass, item->m_biCrossSec->m_cg.m_items[0].m_mass);
}
