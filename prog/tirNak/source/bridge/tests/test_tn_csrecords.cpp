// The cross-section records: XML, list operations, copies, names and the node report table.
#include "bridge/tests/tn_crosssec_fixture.h"
#include "bridge/tn_conpoints.h"
#include "bridge/tn_csoutlines.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_xmltest.h"
#include "model/tn_numberformat.h"

#include "ai_report.h"
#include "ai_stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The nodes cover three ways to place a point: by coordinates, relative to A with formulas, and as
// the cut of L1 and L2. A row gives name, reference, FY, FZ and angle. The height of B needs z0,
// so a test that resolves these nodes must supply it in the value tree.
TNConPoints sampleConPoints() {
    TNConPoints points;
    tncs::fill(points, {{"A", "", "2", "0", "0"}, {"B", "A", "1", "z0 * 2", "M_PI / 2"}, {"C", "L1#L2", "", "", ""}},
               {{"L1", TNCSAuxLine_Points, "A", "B", "", "0.5"},
                {"L2", TNCSAuxLine_Line, "L1", "", "", "-3"},
                {"L3", TNCSAuxLine_LinePoint, "L1", "C", "0.1", ""}});
    // Spread so that each flag is set on some node; the report test relies on this layout for its
    // Attr and Rp columns.
    points.m_nodes[1].m_cp = 1;
    points.m_nodes[2].m_xp = 1;
    points.m_nodes[2].m_tp = 1;
    points.m_nodes[0].m_rp = 1;
    points.m_nodes[0].m_sp = 1;
    return points;
}

// The second outline stays empty and is the current one, so that both an empty list and an index
// other than 0 go through XML and copies.
TNOutlines sampleOutlines() {
    TNOutlines outlines;
    outlines.resize(2);
    outlines.m_nodeLists[0]->resize(3);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        outlines.m_nodeLists[0]->m_nodes[i].m_name = names[i];
    outlines.m_currentIndex = 1;
    return outlines;
}

// The items must be sized before they are written. Appending the second domain, which has none,
// also moves the current index to 1.
TNDomains sampleDomains() {
    TNDomains domains;
    TNCSCsDomain* d = domains.appendNew();
    d->m_name = "Deck";
    d->m_matName = "C50";
    d->resizeItems(2);
    d->m_items[1].m_olIndex = 1;
    d->m_items[1].m_isCutOut = 1;
    domains.appendNew()->m_name = "Empty";
    return domains;
}

// Name A occurs under two type names, which is allowed: the entries differ by type.
TNTopoNode sampleTopology() {
    TNTopoNode topo;
    const char* items[][2] = {{"Cent", "C"}, {"F0", "A"}, {"F1", "B"}, {"Out0", "A"}};
    for (auto& item : items) {
        TopoNodeItem* t = topo.appendNew();
        t->m_typeName = item[0];
        t->m_name = item[1];
    }
    return topo;
}

// Writes, reads into a new record, writes again and compares the two texts. The comparison covers
// what the writer puts out; results that are not stored need tests of their own.
template <class T> void expectRoundTrip(const T& record, const char* element) {
    const std::string first = tncs::written(record, element);
    T back;
    tncs::read(back, first);
    EXPECT_EQ(tncs::written(back, element), first) << element;
}

} // namespace

// The last two calls use default records, so lists without entries must survive the round trip
// too.
TEST(TNCrossSecXml, EveryRecordWritesReadsAndWritesTheSameBytes) {
    expectRoundTrip(sampleConPoints(), "TNConPoints");
    expectRoundTrip(sampleOutlines(), "TNOutlines");
    expectRoundTrip(sampleDomains(), "TNDomains");
    expectRoundTrip(sampleTopology(), "TNTopoNode");
    expectRoundTrip(TNConPoints(), "TNConPoints");
    expectRoundTrip(TNOutlines(), "TNOutlines");
}

TEST(TNCrossSecXml, WrittenFormOfNodesAndLines) {
    TNConPoints points;
    // Line type 7 is outside the table and is written as "unknown". The row order differs from the
    // XML: the angle is last here, but Alph comes before FY there.
    tncs::fill(points, {{"A", "", "2", "0", ""}}, {{"L", 7, "A", "B", "", "1"}});
    points.m_nodes[0].m_tp = 1;
    EXPECT_EQ(tnitem::flat(tncs::written(points, "TNConPoints")),
              "<TNConPoints CountNodes='1' CountLines='1'>"
              "<TNConPointNode Name='A' RefName='' Alph='' FY='2' FZ='0' Cp='0' Xp='0' Rp='0' Sp='0' Tp='1'/>"
              "<TNConPointLine NameLine='L' Name1='A' Name2='B' Type='unknown' Alph='' Dist='1'/>"
              "</TNConPoints>");
}

// A file carries input only. After reading, nodes are not done, parameters are in the state
// UnknownErr although their texts are there, and lines have state -1 until they are resolved.
TEST(TNCrossSecXml, ReadingTakesInputAndResetsResults) {
    TNConPoints points;
    tncs::read(points, "<TNConPoints CountNodes='1' CountLines='2'>"
                       "<TNConPointNode Name='A' RefName='L1#L2' Alph='0.5' FY='1' FZ='2' Cp='1' Tp='1'/>"
                       "<TNConPointLine NameLine='L1' Name1='A' Name2='B' Type='LinePoint' Alph='1' Dist='2'/>"
                       "<TNConPointLine NameLine='L2' Type='line'/>"
                       "</TNConPoints>");
    ASSERT_EQ(points.m_countNodes, 1);
    const TNConPointNode& n = points.m_nodes[0];
    EXPECT_STREQ(n.m_refName.text(), "L1#L2");
    EXPECT_STREQ(n.m_alph.m_text.text(), "0.5");
    EXPECT_EQ(n.m_cp, 1);
    EXPECT_EQ(n.m_xp, 0);
    EXPECT_EQ(n.m_tp, 1);
    EXPECT_EQ(n.m_done, 0);
    EXPECT_EQ(n.m_fy.m_state, TNParam_UnknownErr);
    ASSERT_EQ(points.m_countLines, 2);
    EXPECT_EQ(points.m_lines[0].m_type, TNCSAuxLine_LinePoint);
    EXPECT_STREQ(points.m_lines[0].m_end[1].m_name.text(), "B");
    EXPECT_EQ(points.m_lines[0].m_state, -1);
    // a type in other case, or none, is Points
    EXPECT_EQ(points.m_lines[1].m_type, TNCSAuxLine_Points);
    // Reads into the same record with the same counts, so the nodes are reused. Cp was 1 and has
    // no attribute now: it stays 1, while the name "A" becomes empty.
    tncs::read(points, "<TNConPoints CountNodes='1' CountLines='2'>"
                       "<TNConPointNode/><TNConPointLine Type='Line'/><TNConPointLine/></TNConPoints>");
    EXPECT_EQ(points.m_lines[0].m_type, TNCSAuxLine_Line);
    EXPECT_EQ(points.m_lines[1].m_type, TNCSAuxLine_Points);
    // absent flags stay, absent texts are empty
    EXPECT_EQ(points.m_nodes[0].m_cp, 1);
    EXPECT_TRUE(points.m_nodes[0].m_name.isEmpty());
}

// The number read is the smaller of the count attribute and the children present, and never below
// 0. Count 2 with three nodes gives 2, count 2147483647 with one node gives 1, and a missing count
// reads nothing even if children are there.
TEST(TNCrossSecXml, CountsAreHeldToTheChildrenPresent) {
    struct Case {
        const char* text;
        int nodes;
        int lines;
    } cases[] = {
        {"<TNConPoints CountNodes='2'><TNConPointNode Name='A'/><TNConPointNode Name='B'/>"
         "<TNConPointNode Name='C'/></TNConPoints>",
         2, 0},
        // a count above the children present reads what is there
        {"<TNConPoints CountNodes='2' CountLines='5'><TNConPointNode Name='A'/><TNConPointLine/></TNConPoints>", 1, 1},
        {"<TNConPoints CountNodes='-4' CountLines='-1'><TNConPointNode Name='A'/></TNConPoints>", 0, 0},
        {"<TNConPoints CountNodes='2147483647'><TNConPointNode Name='A'/></TNConPoints>", 1, 0},
        {"<TNConPoints><TNConPointNode Name='A'/></TNConPoints>", 0, 0},
    };
    for (const Case& c : cases) {
        TNConPoints points;
        tncs::read(points, c.text);
        EXPECT_EQ(points.m_countNodes, c.nodes) << c.text;
        EXPECT_EQ(points.m_countLines, c.lines) << c.text;
        // The cases with 0 nodes have no first entry to look at.
        if (points.m_countNodes > 0) {
            EXPECT_STREQ(points.m_nodes[0].m_name.text(), "A");
        }
    }
    // The same limit holds inside nested lists: 3 outlines announced and one present give 1, and
    // its 9 announced nodes give 1 as well.
    TNOutlines outlines;
    tncs::read(outlines, "<TNOutlines CountNodeLists='3'><TNCSNodeList CountNodes='9'><TNCSNode Name='A'/>"
                         "</TNCSNodeList></TNOutlines>");
    ASSERT_EQ(outlines.m_countNodeLists, 1);
    EXPECT_EQ(outlines.m_nodeLists[0]->m_countNodes, 1);
    TNDomains domains;
    tncs::read(domains, "<TNDomains CountDomain='1'><TNCSCsDomain OutlineCount='4'><Item OLIndex='2' IsCutOut='1'/>"
                        "</TNCSCsDomain></TNDomains>");
    ASSERT_EQ(domains.m_countDomain, 1);
    ASSERT_EQ(domains.m_domains[0]->m_outlineCount, 1);
    EXPECT_EQ(domains.m_domains[0]->m_items[0].m_olIndex, 2);
    EXPECT_EQ(domains.m_domains[0]->m_items[0].m_isCutOut, 1);
}

// The index is clamped to 0 .. count - 1: with 3 entries 7 becomes 2 and -2 becomes 0. For an
// empty list the result is 0, not -1, so the index alone does not prove that an entry exists.
TEST(TNCrossSecXml, CurrentIndexFromAFileStaysOnTheList) {
    struct Case {
        int count;
        const char* current;
        int expected;
    } cases[] = {{3, "7", 2}, {3, "3", 2}, {3, "-2", 0}, {3, "1", 1}, {0, "5", 0}, {0, "-1", 0}};
    for (const Case& c : cases) {
        std::string outlineText =
            "<TNOutlines CountNodeLists='" + std::to_string(c.count) + "' CurrentIndex='" + c.current + "'>";
        std::string domainText =
            "<TNDomains CountDomain='" + std::to_string(c.count) + "' CurrentIndex='" + c.current + "'>";
        // As many children as the count says, because a count above the children present would be
        // cut and the index then clamped to a shorter list.
        for (int i = 0; i < c.count; ++i) {
            outlineText += "<TNCSNodeList/>";
            domainText += "<TNCSCsDomain/>";
        }
        TNOutlines outlines;
        tncs::read(outlines, outlineText + "</TNOutlines>");
        EXPECT_EQ(outlines.m_countNodeLists, c.count);
        EXPECT_EQ(outlines.m_currentIndex, c.expected) << c.count << " " << c.current;
        TNDomains domains;
        tncs::read(domains, domainText + "</TNDomains>");
        EXPECT_EQ(domains.m_currentIndex, c.expected) << c.count << " " << c.current;
    }
}

// Missing numbers are accepted, but text that is not a number throws. The bad values in nodes,
// outlines and domain items sit under a matching count and child, so that reading gets as far as
// them.
TEST(TNCrossSecXml, NonNumericIntegersThrow) {
    TNConPoints points;
    TNOutlines outlines;
    TNDomains domains;
    EXPECT_THROW(tncs::read(points, "<TNConPoints CountNodes='x'/>"), AIStringException);
    EXPECT_THROW(tncs::read(points, "<TNConPoints CountNodes='1'><TNConPointNode Cp='yes'/></TNConPoints>"),
                 AIStringException);
    EXPECT_THROW(
        tncs::read(outlines, "<TNOutlines CountNodeLists='1' CurrentIndex='first'><TNCSNodeList/></TNOutlines>"),
        AIStringException);
    EXPECT_THROW(tncs::read(domains, "<TNDomains CountDomain='1'><TNCSCsDomain OutlineCount='1'><Item OLIndex='a'/>"
                                     "</TNCSCsDomain></TNDomains>"),
                 AIStringException);
}

// Item children win: with one present, Cent and Face1 are ignored. Without items the older
// attributes are taken, where Face1 becomes F0 and Face2 becomes F1, and a blank Cent makes no
// entry. The second read replaces the items of the first.
TEST(TNCrossSecXml, TopologyItemsOrTheOlderAttributes) {
    TNTopoNode topo;
    tncs::read(topo, "<TNTopoNode Cent='X' Face1='Y'><TopoNodeItem TypeName='F1' Name='B'/></TNTopoNode>");
    ASSERT_EQ(topo.m_items.count(), 1);
    EXPECT_STREQ(topo.m_items.first()->item.m_typeName.text(), "F1");
    // State 1 marks an item as read but not yet resolved; 0 is the resolved state.
    EXPECT_EQ(topo.m_items.first()->item.m_state, 1);
    tncs::read(topo, "<TNTopoNode Cent='  ' Face1='P' Face2='Q'/>");
    std::vector<std::string> read;
    for (const TopoNodeItem& item : topo.m_items)
        read.push_back(std::string(item.m_typeName.text()) + ":" + item.m_name.text());
    EXPECT_EQ(read, (std::vector<std::string>{"F0:P", "F1:Q"}));
}

// New items are unresolved, so the first text has no attributes on the node. Then all except F0
// are set to resolved, and Cent and Face2 appear while Face1 is left out.
TEST(TNCrossSecXml, TopologyAttributesOnlyForResolvedItems) {
    TNTopoNode topo = sampleTopology();
    EXPECT_EQ(tnitem::flat(tncs::written(topo, "TNTopoNode")),
              "<TNTopoNode><TopoNodeItem TypeName='Cent' Name='C'/><TopoNodeItem TypeName='F0' Name='A'/>"
              "<TopoNodeItem TypeName='F1' Name='B'/><TopoNodeItem TypeName='Out0' Name='A'/></TNTopoNode>");
    for (TopoNodeItem& item : topo.m_items)
        item.m_state = item.m_typeName == "F0" ? 1 : 0;
    // The 31 characters include the closing bracket, which shows that no attribute follows Face2,
    // not even for the resolved Out0.
    EXPECT_EQ(tnitem::flat(tncs::written(topo, "TNTopoNode")).substr(0, 31), "<TNTopoNode Cent='C' Face2='B'>");
}

// The index passed in counts from 0 and the message from 1, so index 1 of 5 is reported as "2/5".
// Letters, digits and the underscore pass; a blank name counts as empty.
TEST(TNCrossSecNames, ItemNameCheck) {
    struct Case {
        const char* name;
        int result;
        const char* message;
    } cases[] = {
        {"A_1", 0, ""},
        {"x9", 0, ""},
        {"A-1", 1, "Index 2/5 with invalid char '-' in name 'A-1'!"},
        {"", 1, "Index 2/5 with empty name string!"},
        {"  ", 1, "Index 2/5 with empty name string!"},
        {"\xE4x", 1, "Index 2/5 with invalid char '\xE4' in name '\xE4x'!"},
    };
    for (const Case& c : cases) {
        AIStringList log;
        EXPECT_EQ(tnCheckItemName(c.name, 1, 5, &log), c.result) << c.name;
        // A valid name must leave the log without a line, hence the empty text when there is no
        // head.
        EXPECT_STREQ(log.head ? log.head->text.text() : "", c.message) << c.name;
        // The log is optional: without one the result has to be the same.
        EXPECT_EQ(tnCheckItemName(c.name, 1, 5, nullptr), c.result) << c.name;
    }
}

// A cut reference has exactly one '#', and something before it. The second name may be missing, so
// "L1#" is accepted with an empty second part, but "#L1" and "L1#L2#L3" are not.
TEST(TNCrossSecNames, HashAndCutReferences) {
    EXPECT_TRUE(tnStartsWithHash("#G"));
    EXPECT_FALSE(tnStartsWithHash(""));
    EXPECT_FALSE(tnStartsWithHash(" #G"));
    struct Case {
        const char* ref;
        bool ok;
        const char* first;
        const char* second;
    } cases[] = {{"L1#L2", true, "L1", "L2"},   {"L1#", true, "L1", ""}, {"#L1", false, "x", "y"},
                 {"L1#L2#L3", false, "x", "y"}, {"L1", false, "x", "y"}, {" ", false, "x", "y"}};
    for (const Case& c : cases) {
        // The preset texts show that a refused reference leaves both outputs untouched.
        AIString a("x"), b("y");
        EXPECT_EQ(tnSplitCutPosRef(c.ref, &a, &b), c.ok) << c.ref;
        EXPECT_STREQ(a.text(), c.first) << c.ref;
        EXPECT_STREQ(b.text(), c.second) << c.ref;
    }
    AIString a;
    // Without a place for the second name the split fails, even for a valid reference.
    EXPECT_FALSE(tnSplitCutPosRef("L1#L2", &a, nullptr));
}

// Codes outside the table give "unknown", but the way back has no such value: a name that does not
// match exactly, such as "Line " with its trailing blank, or a null pointer falls back to 0,
// Points.
TEST(TNCrossSecNames, TypeNameTables) {
    const char* lineNames[] = {"Points", "Line", "LinePoint", "unknown", "unknown"};
    const int lineCodes[] = {0, 1, 2, 3, -1};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(tnConPointLineTypeName(lineCodes[i]), lineNames[i]);
    EXPECT_EQ(tnConPointLineTypeFromName("LinePoint"), 2);
    EXPECT_EQ(tnConPointLineTypeFromName("Line "), 0);
    EXPECT_EQ(tnConPointLineTypeFromName(nullptr), 0);
    const char* topoNames[] = {"Cent", "F0", "F1", "Out0", "Out1", "unknown"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(tnTopoNodeTypeName(i), topoNames[i]);
}

// Appending makes the new entry current. Removing keeps the index valid: with three entries and
// index 2, removing the middle one gives 1, and removing the last one after that gives 0.
TEST(TNCrossSecLists, AppendRemoveAndResizeKeepTheCurrentIndexOnTheList) {
    TNOutlines outlines;
    for (int i = 0; i < 3; ++i) {
        // The node count i marks each outline, so that the check after the removal can tell which
        // one moved up.
        outlines.appendNew()->resize(i);
        EXPECT_EQ(outlines.m_currentIndex, i);
    }
    // Positions outside the list are ignored, on both sides.
    outlines.removeAt(3);
    outlines.removeAt(-1);
    EXPECT_EQ(outlines.m_countNodeLists, 3);
    outlines.removeAt(1);
    EXPECT_EQ(outlines.m_countNodeLists, 2);
    EXPECT_EQ(outlines.m_currentIndex, 1);
    EXPECT_EQ(outlines.m_nodeLists[1]->m_countNodes, 2);
    outlines.removeAt(1);
    EXPECT_EQ(outlines.m_currentIndex, 0);
    outlines.removeAt(0);
    EXPECT_EQ(outlines.m_countNodeLists, 0);
    // With the last entry gone the array is released too, so the pointer is null and not an empty
    // array.
    EXPECT_EQ(outlines.m_nodeLists, nullptr);
    // A negative size is taken as 0.
    outlines.resize(-3);
    EXPECT_EQ(outlines.m_countNodeLists, 0);
    outlines.resize(2);
    // A new outline starts as invalid.
    EXPECT_EQ(outlines.m_nodeLists[1]->m_invalid, 1);

    TNDomains domains = sampleDomains();
    EXPECT_EQ(domains.m_currentIndex, 1);
    domains.removeAt(0);
    EXPECT_STREQ(domains.m_domains[0]->m_name.text(), "Empty");
    EXPECT_EQ(domains.m_currentIndex, 0);
}

// The two kinds of list differ here. Connection nodes and lines keep names and flags but lose
// their formula texts and results, so B no longer has "z0 * 2". An outline clears its nodes
// completely, names and positions included.
TEST(TNCrossSecLists, ResizeWithTheSameCountResetsInPlace) {
    TNConPoints points = sampleConPoints();
    points.m_nodes[0].m_done = 1;
    points.m_lines[0].m_state = 0;
    points.resizeNodes(3);
    points.resizeLines(3);
    EXPECT_STREQ(points.m_nodes[0].m_name.text(), "A");
    EXPECT_EQ(points.m_nodes[0].m_rp, 1);
    EXPECT_EQ(points.m_nodes[0].m_done, 0);
    EXPECT_TRUE(points.m_nodes[1].m_fz.m_text.isEmpty());
    EXPECT_EQ(points.m_lines[0].m_state, -1);
    EXPECT_STREQ(points.m_lines[0].m_nameLine.text(), "L1");

    TNCSNodeList outline;
    outline.resize(2);
    outline.m_nodes[0].m_name = "A";
    outline.m_nodes[0].m_pos.set(1, 2);
    outline.resize(2);
    EXPECT_TRUE(outline.m_nodes[0].m_name.isEmpty());
    EXPECT_EQ(outline.m_nodes[0].m_pos.x, 0.0);
}

// A copy takes over node positions, values and done flags, but its position tree is empty and its
// lines are back to -1. It must therefore be resolved again before its lines are used.
TEST(TNCrossSecCopies, CopiesTakeInputAndLeaveLinesUnresolved) {
    TNConPoints points = sampleConPoints();
    TNValueTree values;
    // With z0 = 1 the formula "z0 * 2" of B gives the 2.0 checked in the copy.
    values.insertItem("z0", AiValue(AiValue_Float, 1, 0));
    points.resolveNodes(&values, nullptr, nullptr);
    // Makes sure that the source line is resolved; otherwise the -1 in the copy would prove
    // nothing.
    ASSERT_EQ(points.m_lines[0].m_state, 0);
    TNConPoints copy;
    copy = points;
    EXPECT_EQ(copy.m_posTree.count, 0);
    EXPECT_EQ(copy.m_formulasUnresolved, points.m_formulasUnresolved);
    EXPECT_EQ(copy.m_nodes[1].m_pos.x, points.m_nodes[1].m_pos.x);
    EXPECT_EQ(copy.m_nodes[1].m_fz.m_value, 2.0);
    EXPECT_EQ(copy.m_nodes[1].m_done, 1);
    EXPECT_EQ(copy.m_lines[0].m_state, -1);
    EXPECT_EQ(copy.m_lines[0].m_end[0].m_state, 0);
    EXPECT_EQ(copy.m_lines[2].m_type, TNCSAuxLine_LinePoint);
    EXPECT_EQ(tncs::written(copy, "TNConPoints"), tncs::written(points, "TNConPoints"));

    TNOutlines outlines = sampleOutlines();
    outlines.m_nodeLists[0]->m_invalid = 0;
    TNOutlines outlineCopy(outlines);
    EXPECT_EQ(outlineCopy.m_currentIndex, 1);
    EXPECT_EQ(outlineCopy.m_nodeLists[0]->m_invalid, 0);
    EXPECT_EQ(outlineCopy.m_nodeLists[1]->m_invalid, 1);
    // The copy owns its own outlines; with shared pointers a change or removal in one record would
    // reach the other.
    EXPECT_NE(outlineCopy.m_nodeLists[0], outlines.m_nodeLists[0]);
    TNDomains domains = sampleDomains();
    TNDomains domainCopy;
    domainCopy = domains;
    EXPECT_EQ(tncs::written(domainCopy, "TNDomains"), tncs::written(domains, "TNDomains"));
}

// Row B traces the geometry: z0 = 1.5 makes FZ 3, and the local point (1, 3) turned by 90 degrees
// is (-3, 1). Added to A at (2, 0) this gives Y = -1 and Z = 1.
TEST(TNCrossSecReport, NodeTable) {
    TNConPoints points = sampleConPoints();
    TNValueTree values;
    values.insertItem("z0", AiValue(AiValue_Float, 1.5, 0));
    points.resolveNodes(&values, nullptr, nullptr);
    // Set by hand after resolving, since a later resolve would set the state anew. The cell then
    // shows the name of the error in place of the number.
    points.m_nodes[2].m_fy.m_state = TNParam_ErrFormula;
    AiReport report;
    TNNumberFormat format(2, TNNumberFormat_Fixed);
    points.buildReportTable(&report, &format);
    ASSERT_EQ(report.m_items.count(), 1);
    const AiReportTable& table = report.m_items.first()->item.m_table;
    ASSERT_EQ(table.m_rowCount, 3);
    ASSERT_EQ(table.m_columnCount, 10);
    const char* headers[] = {"No", "Name", "RefName", "Alph", "FY", "FZ", "Y", "Z", "Attr", "Rp"};
    const int widths[] = {6, 10, 10, 16, 16, 16, 16, 16, 6, 6};
    const int aligns[] = {2, 2, 2, 1, 1, 1, 1, 1, 2, 2};
    for (int c = 0; c < 10; ++c) {
        EXPECT_STREQ(table.m_columns[c].m_caption.text(), headers[c]);
        EXPECT_EQ(table.m_columns[c].m_width, widths[c]);
        EXPECT_EQ(table.m_columns[c].m_align, aligns[c]);
    }
    auto row = [&](int r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 10; ++c)
            cells.push_back(table.cell(r, c)->m_text.text());
        return cells;
    };
    // A has the flags Rp and Sp, yet Attr reads "None": Rp has a column of its own. C with Xp and
    // Tp reads "Cx".
    EXPECT_EQ(row(0), (std::vector<std::string>{"1", "A", "", "0.00", "2.00", "0.00", "2.00", "0.00", "None", "yes"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"2", "B", "A", "1.57", "1.00", "3.00", "-1.00", "1.00", "Cp", "no"}));
    EXPECT_EQ(row(2), (std::vector<std::string>{"3", "C", "L1#L2", "0.00", "ErrFormula", "0.00", "", "", "Cx", "no"}));
}
