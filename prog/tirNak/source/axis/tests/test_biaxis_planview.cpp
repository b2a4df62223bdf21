/*
 * Checks the view that holds both descriptions of a plan axis, knees and elements, and uses one of
 * them according to m_mode. The XML tests turn a view into text with writeView and read text back
 * with readView, so they compare exact output as well as the fields. The last test covers
 * assignment, which carries over the input but no resolved geometry, and the way the mode directs
 * resolveFormulas, resolveGeometry and evalAtLength. Formulas and geometry therefore have to be
 * resolved again after reading or assigning.
 */
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "axis/biaxis_planview.h"
#include "axis/tests/tn_plan_fixture.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tnplan;

namespace {

// The root is only a holder: the text starts with the BIAxisPlanView tag added below it, as the
// literal in XmlRoundTrip shows.
std::string writeView(const BIAxisPlanView& view) {
    AIXmlDomTag root;
    view.writeXml(root.addChildTag("BIAxisPlanView", nullptr));
    AIString text;
    EXPECT_TRUE(writeAIXmlDomObjectToString(&text, &root, nullptr, nullptr, nullptr));
    return text.text();
}

// Parses the lines and reads the first element into the view.
void readView(BIAxisPlanView& view, const std::string& xml) {
    AIStringList lines;
    size_t p = 0;
    while (p < xml.size()) {
        // Splits at line ends, and a last line without one runs to the end of the text: "ab\nc"
        // gives "ab" and "c". A line end at the very end adds no empty line.
        size_t q = xml.find('\n', p);
        if (q == std::string::npos)
            q = xml.size();
        lines.append(xml.substr(p, q - p).c_str(), -1);
        p = q + 1;
    }
    AIStringListCont in(&lines);
    std::unique_ptr<AIXmlDomTag> doc(parseAIXmlDomContainer(&in, nullptr, nullptr, nullptr));
    // ASSERT leaves only this function, so after a parse failure the caller goes on with an
    // unchanged view.
    ASSERT_TRUE(doc && doc->firstChild) << xml;
    view.readXml(doc->firstChild);
}

// Fills both descriptions with input that is hard to keep: type numbers without a name (99 and 9),
// formulas instead of numbers, an empty name, and a name with characters that XML must escape. The
// texts are set after setNodes and setRows, which would otherwise replace them.
void fillBoth(BIAxisPlanView& view) {
    setNodes(view.m_knees, {{0, 0, 0, 0, 0, 0, 0, "Start"},
                            {200, 0, AxisPlanTransType_SinLApr, 40, 300, 99, 25},
                            {400, 150, AxisPlanTransType_CCA, 70, 250, AxisPlanTransType_ParLen, 30, "K2"},
                            {700, 150}});
    view.m_knees.m_nodes[1].m_r.m_text = "Rmin + 0.5*w";
    view.m_knees.m_nodes[2].m_name = "a&b 'q' <c>";
    setRows(
        view.m_elems,
        {{0, 0, 0, 90.0, "P0"}, {10, 10, AxisPlanElemType_Arc}, {10, 30, AxisPlanElemType_ClothR, 0.0}, {40, 60, 9}});
    view.m_elems.m_elems[3].m_easting.m_text = "x + 30";
}

} // namespace

// Both descriptions are written and read whatever the mode; writing what was read gives the same bytes.
TEST(BIAxisPlanView, XmlRoundTrip) {
    for (int mode : {BIAxisPlanMode_Knees, BIAxisPlanMode_Elems}) {
        PlanFixture a, b;
        a.view.m_mode = mode;
        fillBoth(a.view);
        const std::string first = writeView(a.view);
        readView(b.view, first);
        // Comparing the second text with the first also covers fields that are not checked one by
        // one below.
        EXPECT_EQ(writeView(b.view), first);
        ASSERT_EQ(b.view.m_knees.m_countNodes, 4);
        EXPECT_EQ(std::string(b.view.m_knees.m_nodes[1].m_r.m_text.text()), "Rmin + 0.5*w");
        EXPECT_EQ(std::string(b.view.m_knees.m_nodes[2].m_name.text()), "a&b 'q' <c>");
        // Node types are written as numbers, so even 99 survives. Element types are written by
        // name, which is why the 9 further down comes back as a line.
        EXPECT_EQ(b.view.m_knees.m_nodes[1].m_t2, 99);
        EXPECT_EQ(b.view.m_knees.m_nodes[2].m_t1, AxisPlanTransType_CCA);
        EXPECT_TRUE(b.view.m_knees.m_nodes[1].m_name.isEmpty());
        ASSERT_EQ(b.view.m_elems.m_countElems, 4);
        EXPECT_EQ(b.view.m_elems.m_elems[2].m_type, AxisPlanElemType_ClothR);
        EXPECT_EQ(b.view.m_elems.m_elems[3].m_type, AxisPlanElemType_Line); // 9 was written as "Line"
        // Reading brings in the text only; the value has no valid state until the formulas are
        // resolved.
        EXPECT_EQ(b.view.m_elems.m_elems[1].m_easting.m_state, TNParam_UnknownErr);
    }
    // the format itself, with the project file's indent of one blank
    PlanFixture f;
    setNodes(f.view.m_knees, {{1, 2, 0, 0, 0, 0, 0, "S"}});
    setRows(f.view.m_elems, {{3, 4, AxisPlanElemType_CubePE, 5}});
    // The indent is set outside the document and also applies to later writes, so it is put to 4
    // right after this one, before the comparison.
    setAIXmlWriteIndent(1, 0);
    const std::string written = writeView(f.view);
    setAIXmlWriteIndent(4, 0);
    EXPECT_EQ(written, "<BIAxisPlanView CountNodes='1'>\n"
                       " <BIAxisPlanNode Name='S' Fx='1' Fy='2' A1='0' R='0' A2='0' T1='0' T2='0'/>\n"
                       " <PlanElems CountElem='1'>\n"
                       "  <BIAxisPlanElem Type='CubePE' Easting='3' Northing='4' P1Phi0='5'/>\n"
                       " </PlanElems>\n"
                       "</BIAxisPlanView>\n");
}

TEST(BIAxisPlanView, ReadingTolerates) {
    PlanFixture f;
    fillBoth(f.view);
    f.view.m_knees.m_validFormulas = f.view.m_elems.m_formulasValid = true;
    // more children than counted: the first ones; fewer: the count is cut to them; absent attributes are empty
    readView(f.view, "<BIAxisPlanView CountNodes='3'>\n"
                     "<BIAxisPlanNode Fx='1'/><BIAxisPlanNode Fx='2' T1='5'/><BIAxisPlanNode Fx='3'/>"
                     "<BIAxisPlanNode Fx='4'/>\n"
                     "<PlanElems CountElem='7'><BIAxisPlanElem Type='line' Easting='1'/>"
                     "<BIAxisPlanElem Type='arc'/><BIAxisPlanElem Type='Arc'/></PlanElems>\n"
                     "</BIAxisPlanView>");
    ASSERT_EQ(f.view.m_knees.m_countNodes, 3);
    EXPECT_EQ(std::string(f.view.m_knees.m_nodes[2].m_fx.m_text.text()), "3");
    // The node held 150 here before, so an absent attribute clears the old text instead of keeping
    // it.
    EXPECT_TRUE(f.view.m_knees.m_nodes[2].m_fy.m_text.isEmpty());
    EXPECT_EQ(f.view.m_knees.m_nodes[1].m_t1, 5);
    EXPECT_EQ(f.view.m_knees.m_nodes[0].m_t1, 0);
    EXPECT_FALSE(f.view.m_knees.m_validFormulas);
    ASSERT_EQ(f.view.m_elems.m_countElems, 3);
    EXPECT_EQ(f.view.m_elems.m_elems[0].m_type, AxisPlanElemType_Line);
    // Type names are matched with their exact case: "arc" is not recognised and falls back to a
    // line, as "line" does, while "Arc" is.
    EXPECT_EQ(f.view.m_elems.m_elems[1].m_type, AxisPlanElemType_Line);
    EXPECT_EQ(f.view.m_elems.m_elems[2].m_type, AxisPlanElemType_Arc);
    EXPECT_FALSE(f.view.m_elems.m_formulasValid);
    // without PlanElems the rows stay; without CountNodes there are no nodes
    readView(f.view, "<BIAxisPlanView><BIAxisPlanNode Fx='1'/></BIAxisPlanView>");
    // The one node in the text is not read, because the missing count stands for 0.
    EXPECT_EQ(f.view.m_knees.m_countNodes, 0);
    EXPECT_EQ(f.view.m_elems.m_countElems, 3);
    // a count that is no number reaches the caller
    const char* bad[] = {"<BIAxisPlanView CountNodes='x'/>",
                         "<BIAxisPlanView CountNodes='1'><BIAxisPlanNode T2='two'/></BIAxisPlanView>",
                         "<BIAxisPlanView><PlanElems CountElem='z1'/></BIAxisPlanView>"};
    for (const char* xml : bad)
        EXPECT_THROW(readView(f.view, xml), AIStringException) << xml;
}

TEST(BIAxisPlanView, CopyAndModes) {
    TNLogCapture log;
    PlanFixture a;
    fillBoth(a.view);
    // Replaces the nodes with three that can be resolved; the four element rows of fillBoth stay
    // and are needed further down.
    setNodes(a.view.m_knees, {{0, 0}, {200, 0, 0, 40, 300, 0, 40}, {400, 150}});
    a.view.m_mode = BIAxisPlanMode_Knees;
    ASSERT_EQ(a.view.resolveGeometry(a.settings, "Ax"), 0);
    const double length = a.stations.m_planLength;
    EXPECT_GT(length, 0.0);

    PlanFixture b;
    b.view = a.view;
    EXPECT_EQ(b.view.m_mode, BIAxisPlanMode_Knees);
    EXPECT_EQ(b.view.m_knees.m_nodes[1].m_r.m_value, 300.0);
    EXPECT_EQ(b.view.m_knees.m_nodes[1].m_r.m_state, TNParam_Ok);
    EXPECT_EQ(b.view.m_knees.m_countKnees, 0); // nothing resolved is copied
    // Without resolved geometry the position is the origin, not an error.
    EXPECT_EQ(b.view.evalAtLength(10.0).x, 0.0);
    ASSERT_EQ(b.view.resolveGeometry(b.settings, "Ax"), 0);
    // The length lands in the station data of b, so assigning the view has not tied it to the
    // station data of a. The same input gives exactly the same number.
    EXPECT_EQ(b.stations.m_planLength, length);
    // assigning over a resolved plan leaves it unresolved too
    b.view = a.view;
    EXPECT_EQ(b.view.m_knees.m_countKnees, 0);
    EXPECT_EQ(b.view.m_elems.m_countElems, 4);

    // The mode selects the description; any other mode answers -1 or nothing.
    TNValueTree values;
    a.view.m_mode = BIAxisPlanMode_Elems;
    EXPECT_EQ(a.view.resolveFormulas(&values), 1); // "x + 30" misses x
    EXPECT_FALSE(a.view.m_formulasValid);
    // 7 is neither of the two modes. The calls then answer -1, and evalAtLength returns the origin
    // and leaves the tangent at the (5, 5) it was given.
    a.view.m_mode = 7;
    EXPECT_EQ(a.view.resolveFormulas(&values), -1);
    EXPECT_EQ(a.view.resolveGeometry(a.settings, "Ax"), -1);
    EXPECT_EQ(a.view.buildDrawData(nullptr, 0.01), -1);
    AiPoint2D t(5, 5);
    EXPECT_EQ(a.view.evalAtLength(1.0, &t).x, 0.0);
    EXPECT_EQ(t.x, 5.0);
    a.view.m_mode = BIAxisPlanMode_Knees;
    // The element formula still lacks x, but in this mode only the knees are resolved, so the
    // result is 0 and the view counts as valid.
    EXPECT_EQ(a.view.resolveFormulas(&values), 0);
    EXPECT_TRUE(a.view.m_formulasValid);
}
