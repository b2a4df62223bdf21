// The axis item: its data, XML, copy and sub-item names; its resolution and the states it ends in; the project
// document and the recalculation in dependency order with an axis in it.
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "axis/tests/tn_axis_fixture.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tnaxis;
using tnitem::lines;

namespace {

// A plan-type axis with a vertical curve, local parameters, named stations, two station-dependent parameters
// and two secondary axes with elevation offsets and offset formulas.
void fillFullAxis(BIAxis& axis) {
    tnitem::fillRows(axis.m_localParamTable, {{"r", "G_r * 1.5"}, {"half", "w0 / 2"}, {"w0", "12"}});
    setIps(axis, {{"0", "0", "", "", "", "A"}, {"800", "0", "150", "r", "150", "B"}, {"1500", "400", "", "", "", "C"}});
    setVerts(axis.m_shearPlan, {{"0", "10"}, {"500", "14", "8000"}, {"1800", "6"}});
    axis.m_stationData.m_offset.m_text = "0";
    tnitem::fillRows(axis.m_stationData.m_stationPositions, {{"P1", "100"}, {"P2", "650.5"}, {"P3", "1200"}});
    addParam(axis, "w", {{"0", "10"}, {"900", "14", AxStaParamForm_Parab}});
    addParam(axis, "cf", {{"0", "0.02"}, {"600", "-0.02", AxStaParamForm_Step}});
    TNCSSideAxis* left = addSide(axis, "Left", {{"0", "half"}, {"700", "half", "0", "500"}, {"1800", "half + 1"}},
                                 {{"0", "-0.2"}, {"1800", "-0.4"}}, "w/2 - half", "cf * 5");
    left->m_active = 1;
    left->m_start.m_text = "50";
    left->m_end.m_text = "1500";
    addSide(axis, "Right", {{"0", "-half"}, {"1800", "-half"}}, {{"0", "-0.3"}}, "", "-cf * 5");
}

} // namespace

TEST(BIAxis, TypeNames) {
    EXPECT_STREQ(tnAxisTypeName(0), "Axis by IP Polygon");
    EXPECT_STREQ(tnAxisTypeName(1), "Axis by individual elements ");
    EXPECT_STREQ(tnAxisTypeName(2), "Axis by 3D Polygon");
    EXPECT_STREQ(tnAxisTypeName(3), "unknown");
    EXPECT_STREQ(tnAxisTypeName(-1), "unknown");
    EXPECT_EQ(tnAxisTypeFromName(nullptr), 0);
    EXPECT_EQ(tnAxisTypeFromName("Axis by individual elements "), 1);
    EXPECT_EQ(tnAxisTypeFromName("Axis by individual elements"), 0); // the blank belongs to the name
    EXPECT_EQ(tnAxisTypeFromName("Axis by 3D Polygon"), 2);
    EXPECT_EQ(tnAxisTypeFromName("Axis by IP Polygon"), 0);
}

TEST(BIAxis, ReadingTypeOffsetAndPolygon) {
    struct Case {
        const char* xml;
        int type;
        int mode;
        int kind;
        int byPlan;
        const char* formula;
    } cases[] = {
        {"<A><AxisGeneral AxisType='PlanElem'/></A>", 1, 1, 0, 0, "0.0"},
        {"<A><AxisGeneral AxisType='Polygon'/></A>", 2, 0, 0, 0, "0.0"},
        {"<A><AxisGeneral AxisType='Bogus'/></A>", 0, 0, 0, 0, "0.0"},
        {"<A><AxisGeneral/></A>", 0, 0, 0, 0, "0.0"},
        {"<A><StationOffset Formula='a+1' Type='7' StationByPlanView='1'/></A>", 0, 0, 3, 1, "a+1"},
        {"<A><StationOffset Type='-2'/></A>", 0, 0, 0, 0, ""},
        {"<A><StationOffset Formula='5' Type='2'/></A>", 0, 0, 2, 0, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        tnxml::Tree doc = tnxml::parse(c.xml);
        BIAxis axis;
        axis.setAxisType(BIAxisType_PlanElem); // an absent AxisGeneral keeps it
        axis.openFromXml(tnxml::first(doc));
        const bool general = std::string(c.xml).find("AxisGeneral") != std::string::npos;
        EXPECT_EQ(axis.m_axisType, general ? c.type : 1);
        EXPECT_EQ(axis.m_planView.m_mode, general ? c.mode : 1);
        EXPECT_EQ(axis.m_stationData.m_offsetKind, c.kind);
        EXPECT_EQ(axis.m_polygon.m_stationByPlanView, c.byPlan);
        EXPECT_STREQ(axis.m_stationData.m_offset.m_text.text(), c.formula);
    }

    // The older polygon name reads; the writer always writes the new one, and every part in its place.
    tnxml::Tree doc = tnxml::parse("<A><AxisGeneral AxisType='Polygon'><RefDirZ FX='0' FY='1' FZ='z'/></AxisGeneral>"
                                   "<BIAxisPolygone CountNodes='2'><BIAxisPolyNode East='1' North='2' Height='3'/>"
                                   "<BIAxisPolyNode East='4' North='5' Height='6'/></BIAxisPolygone></A>");
    BIAxis axis;
    axis.openFromXml(tnxml::first(doc));
    EXPECT_EQ(axis.m_polygon.m_countNodes, 2);
    EXPECT_STREQ(axis.m_polygon.m_nodes[1].m_north.m_text.text(), "5");
    EXPECT_STREQ(axis.m_refDirZ[2].m_text.text(), "z");
    tnxml::Doc out("Axis");
    axis.saveToXml(out.element);
    std::vector<std::string> children;
    for (AIXmlDomTag* child = out.element->firstChild; child; child = child->nextSibling)
        if (child->m_type == AIXML_DOM_TAG_NODE)
            children.push_back(child->name.text());
    EXPECT_EQ(children, (std::vector<std::string>{"AxisGeneral", "StationOffset", "TNParamTable", "BIAxisPlanView",
                                                  "BIAxisShearPlan", "BIAxisPolygon", "BIAxisStationPos",
                                                  "BIAxisParamList", "BIAxisSideList"}));
    const std::string text = tnitem::flat(out.text());
    EXPECT_NE(text.find("<AxisGeneral AxisType='Polygon'><RefDirZ FX='0' FY='1' FZ='z'/>"), std::string::npos) << text;
}

TEST(BIAxis, CopyAndNames) {
    AxisProject ap(tnitem::Rows{{"G_r", "400"}});
    fillFullAxis(ap.axis());
    ASSERT_EQ(ap.calc(), BIValidState_Valid);

    BIAxis copy;
    copy = ap.axis();
    EXPECT_FALSE(copy.m_isValid);                // results are not copied
    EXPECT_EQ(copy.m_stationParamTree.count, 0); // nor the trees
    EXPECT_FALSE(copy.m_dependRef.isSet());      // nor the dependency reference
    EXPECT_EQ(copy.m_sideList.m_count, 2);
    EXPECT_STREQ(copy.m_sideList.m_items[0]->m_plan.m_text.text(), "w/2 - half");
    EXPECT_EQ(copy.m_paramList.m_count, 2);
    EXPECT_EQ(copy.m_stationData.m_planLength, ap.axis().m_stationData.m_planLength);
    ap.axis() = copy;
    EXPECT_TRUE(ap.axis().m_isValid); // the target keeps its own

    AIStringList names;
    names.append("stale", -1);
    copy.getStationPosNames(&names);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"P1", "P2", "P3"}));

    struct Case {
        int type;
        int kind;
        int withOwnName;
        std::vector<std::string> expected;
    } cases[] = {
        {BIAxisType_PlanShear, 0, 1, {"Ax", "Ax|Left", "Ax|Right"}},
        {BIAxisType_PlanElem, 0, 0, {"Ax|Left", "Ax|Right"}},
        {BIAxisType_Polygon, 0, 1, {"Ax"}},
        {BIAxisType_Polygon, 1, 0, {"Ax|w", "Ax|cf"}},
        {BIAxisType_PlanShear, 2, 1, {"Ax"}},
    };
    for (const Case& c : cases) {
        ap.axis().setAxisType(c.type);
        AIStringList list;
        ap.item->appendSubItemNames(&list, c.kind, c.withOwnName);
        EXPECT_EQ(lines(list), c.expected) << c.type << " " << c.kind;
    }
}

// Failures of the resolution and the states they leave.
TEST(BIAxis, ResolutionFailures) {
    TNLogCapture log;
    {
        // Invalid project values: nothing is resolved, both trees are invalid.
        AxisProject ap(tnitem::Rows{{"G_r", "400"}});
        fillFullAxis(ap.axis());
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        const double length = ap.axis().m_stationData.m_planLength;
        ap.paramsItem->m_biParams->m_paramTable.m_params[0].m_formula.m_text = "1 +";
        log.m_lines.clear();
        EXPECT_EQ(ap.calc(), BIValidState_Error);
        EXPECT_EQ(ap.axis().resolveAxis(&ap.project, "Ax"), 1);
        EXPECT_TRUE(log.contains("BIAxis::resolveAxis !projParamTrees->m_validParamValueTree"));
        EXPECT_FALSE(ap.axis().m_localParamTree.m_validParamValueTree);
        EXPECT_FALSE(ap.axis().m_stationParamTree.m_validParamValueTree);
        EXPECT_EQ(ap.axis().m_stationData.m_planLength, length);
        EXPECT_EQ(ap.axis().resolveAxis(nullptr, "Ax"), 1);
    }
    {
        AxisProject ap;
        fillFullAxis(ap.axis()); // G_r is defined nowhere
        log.m_lines.clear();
        EXPECT_EQ(ap.calc(), BIValidState_Error);
        EXPECT_TRUE(log.contains("BIAxis::resolveAxis !m_localParamTree.m_validParamValueTree"));
        EXPECT_EQ(ap.axis().resolveAxis(&ap.project, "Ax"), 1);
    }
    {
        // A broken station offset: invalid, but everything after it is resolved; stations are plan lengths.
        AxisProject ap(tnitem::Rows{{"G_r", "400"}});
        fillFullAxis(ap.axis());
        ap.axis().m_stationData.m_offset.m_text = "3 *";
        EXPECT_EQ(ap.calc(), BIValidState_Error);
        EXPECT_EQ(ap.axis().resolveAxis(&ap.project, "Ax"), 1);
        EXPECT_GT(ap.axis().m_stationData.m_planLength, 1000.0);
        EXPECT_EQ(ap.axis().m_shearPlan.m_kneePoints.count(), 3);
        EXPECT_EQ(ap.axis().m_stationData.toStation(12.5), 12.5);
        EXPECT_EQ(ap.axis().m_sideList.m_items[0]->m_sidePlan.m_countKnees, 1);
        EXPECT_EQ(ap.axis().m_stationPosTree.count, 3);
    }
    {
        // A polygon axis whose reference direction has no length.
        AxisProject ap;
        BIAxis& axis = ap.axis();
        axis.setAxisType(BIAxisType_Polygon);
        axis.m_refDirZ[2].m_text = " ";
        axis.m_polygon.setCountNodes(2);
        for (int i = 0; i < 2; ++i) {
            axis.m_polygon.m_nodes[i].m_east.m_text = i ? "10" : "0";
            axis.m_polygon.m_nodes[i].m_north.m_text = "0";
            axis.m_polygon.m_nodes[i].m_height.m_text = "0";
        }
        log.m_lines.clear();
        EXPECT_EQ(ap.calc(), BIValidState_Error);
        EXPECT_EQ(axis.m_refDirZ[2].m_state, TNParam_Ok);
        EXPECT_TRUE(log.contains("BIAxisPolygon::resolveGeometry invalid defined refDirZ"));
        axis.m_refDirZ[1].m_text = "1";
        EXPECT_EQ(ap.calc(), BIValidState_Valid);
    }
    {
        // Two station-dependent parameters of one name: the station values cannot hold both.
        AxisProject ap(tnitem::Rows{{"G_r", "400"}});
        fillFullAxis(ap.axis());
        addParam(ap.axis(), "w", {{"0", "1"}});
        log.m_lines.clear();
        ap.calc();
        EXPECT_TRUE(log.contains("Warning: BIAxis::buildParamValueTreeWithStaPos !valTree->insertItem with name 'w'"));
        EXPECT_FALSE(ap.axis().m_stationParamTree.m_validParamValueTree);
        EXPECT_EQ(ap.axis().m_sideList.m_items[1]->m_sidePlan.m_skewedPoints.count(), 2); // still resolved
        EXPECT_FALSE(ap.axis().m_isValid); // the parameter list counts the second name as an error
    }
    {
        AxisProject ap(tnitem::Rows{{"G_r", "400"}});
        fillFullAxis(ap.axis());
        ap.item->m_frozen = true;
        ap.item->m_validState = BIValidState_Outdated;
        log.m_lines.clear();
        ap.calc();
        EXPECT_TRUE(log.contains("Frozen Item 'Ax', calculation skipped!"));
        EXPECT_EQ(ap.item->m_validState, BIValidState_Outdated);
        EXPECT_FALSE(ap.axis().m_isValid);
    }
}

// An axis with elevation and two secondary axes survives the project document byte for byte and reads back
// into the same geometry.
TEST(BIAxis, RoundTripThroughTheProjectDocument) {
    AxisProject ap(tnitem::Rows{{"G_r", "400"}});
    fillFullAxis(ap.axis());
    ap.item->m_comment = "main 'axis' <&>";
    ProjBaseItem* elems = tnitem::add(ap.project, ProjBaseItem_Axis, "E");
    elems->m_biAxis->setAxisType(BIAxisType_PlanElem);
    elems->m_biAxis->m_stationData.m_offsetKind = StationOffsetKind_EndDown;
    ProjBaseItem* polygon = tnitem::add(ap.project, ProjBaseItem_Axis, "Poly");
    polygon->m_biAxis->setAxisType(BIAxisType_Polygon);
    polygon->m_biAxis->m_polygon.m_stationByPlanView = 1;
    polygon->m_biAxis->m_refDirZ[0].m_text = "0.1";
    for (int type = 0; type < ProjBaseItem_Max; ++type)
        for (TNProjItemNode* node = ap.project.m_itemLists[type].m_head; node; node = node->m_next)
            ap.project.m_folderRoots[type].ensureItemEntry(node->m_item->m_name);

    const std::string first = tnitem::document(ap.project);
    ASSERT_EQ(ap.calc(), BIValidState_Valid);
    EXPECT_EQ(tnitem::document(ap.project), first); // results are not stored

    TirNakProject read;
    AIString message;
    ASSERT_TRUE(tnitem::open(read, first, message)) << message.text();
    EXPECT_EQ(tnitem::document(read), first);
    read.preCalcProject(true);
    ProjBaseItem* back = read.getBaseItem(ProjBaseItem_Axis, "Ax");
    ASSERT_EQ(back->m_validState, BIValidState_Valid);
    BIAxis& b = *back->m_biAxis;
    EXPECT_EQ(b.m_sideList.m_count, 2);
    EXPECT_EQ(b.m_sideList.m_items[0]->m_active, 1);
    EXPECT_EQ(read.getBaseItem(ProjBaseItem_Axis, "E")->m_biAxis->m_axisType, BIAxisType_PlanElem);
    EXPECT_EQ(read.getBaseItem(ProjBaseItem_Axis, "Poly")->m_biAxis->m_polygon.m_stationByPlanView, 1);
    for (double s : {0.0, 420.0, 999.0, 1600.0}) {
        EXPECT_TRUE(sameBits(b.getMainSysAtStation(s), ap.axis().getMainSysAtStation(s))) << s;
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(sameBits(b.getSideSysAtStation(s, b.m_sideList.m_items[i]),
                                 ap.axis().getSideSysAtStation(s, ap.axis().m_sideList.m_items[i])))
                << s;
    }
}

// The axis calculates after the parameters it uses, records them, and an edit of one of them recalculates it
// in the next update while an axis that does not use it stays as it is.
TEST(BIAxis, RecalculationInDependencyOrder) {
    AxisProject ap(tnitem::Rows{{"G_r", "400"}, {"G_x", "1500"}});
    fillFullAxis(ap.axis());
    ProjBaseItem* other = tnitem::add(ap.project, ProjBaseItem_Axis, "Other");
    setIps(*other->m_biAxis, {{"0", "0"}, {"G_x", "0"}});
    setVerts(other->m_biAxis->m_shearPlan, {{"0", "0"}, {"100", "1"}});
    ASSERT_EQ(ap.calc(), BIValidState_Valid);
    ASSERT_EQ(other->m_validState, BIValidState_Valid);
    ap.project.setRecalcAll(false); // as the frame does after a calculation
    EXPECT_TRUE(tnTreeContains(ap.item->m_dependParams, AIString("G_r")));
    EXPECT_FALSE(tnTreeContains(ap.item->m_dependParams, AIString("G_x")));
    EXPECT_TRUE(tnTreeContains(ap.item->m_dependParams, AIString("w"))); // the secondary-axis formulas
    const double before = ap.axis().m_stationData.m_planLength;

    // The accepted edit of the parameters item.
    ap.paramsItem->m_biParams->m_paramTable.m_params[0].m_formula.m_text = "300";
    ap.paramsItem->preCalc(&ap.project);
    ap.project.inUpToDateSuccessingItems(ap.paramsItem, ProjBaseItem_Params);
    EXPECT_EQ(ap.item->m_validState, BIValidState_Outdated);
    EXPECT_EQ(other->m_validState, BIValidState_Valid);
    ap.project.preCalcProject(false);
    ap.project.setRecalcAll(false);
    EXPECT_EQ(lines(ap.project.m_changeRecord.m_alteredItems), std::vector<std::string>{"Ax"});
    EXPECT_EQ(ap.item->m_validState, BIValidState_Valid);
    EXPECT_NE(ap.axis().m_stationData.m_planLength, before); // a smaller radius shortens the curve

    // An edit of the axis itself recalculates only it.
    ap.axis().m_stationData.m_offset.m_text = "1000";
    ap.project.inUpToDateSuccessingItems(ap.item, ProjBaseItem_Axis);
    ap.project.preCalcProject(false);
    ap.project.setRecalcAll(false);
    EXPECT_EQ(lines(ap.project.m_changeRecord.m_alteredItems), std::vector<std::string>{"Ax"});
    EXPECT_EQ(ap.axis().m_stationData.toStation(0.0), 1000.0);
}

// An unnamed item (a name attribute the reader could not make sense of) keeps one folder entry: the document
// stays the same however often it is saved and opened.
TEST(BIAxis, UnnamedAxisKeepsOneFolderEntry) {
    AxisProject ap(tnitem::Rows{{"G_r", "400"}});
    fillFullAxis(ap.axis());
    tnitem::add(ap.project, ProjBaseItem_Axis, "");
    tnitem::add(ap.project, ProjBaseItem_Axis, "");
    TirNakProject once, twice;
    AIString message;
    ASSERT_TRUE(tnitem::open(once, tnitem::document(ap.project), message));
    const std::string first = tnitem::document(once);
    ASSERT_TRUE(tnitem::open(twice, first, message));
    EXPECT_EQ(tnitem::document(twice), first);
    EXPECT_EQ(once.m_folderRoots[ProjBaseItem_Axis].m_firstChild->m_next->m_next, nullptr); // "Ax" and ""
}
