/*
 * Checks parameters whose value changes along the stations of an axis, alone and in a list. Nodes
 * are filled with station and value formulas, resolve evaluates them and derives the coefficients
 * of each interval, and only then does getValueAtStation give interpolated values; until that
 * succeeds it gives 0. The list resolves its parameters in turn and puts their values at one
 * station into a value tree, where other formulas can find them by name. The remaining tests cover
 * copying, XML, the report table and the sketch, which draws the same curve and marks the named
 * stations on it.
 */
#include "ai_report.h"
#include "ai_stringlist.h"
#include "axis/axis_sketch2d.h"
#include "axis/biaxis_paramlist.h"
#include "axis/biaxis_stationdata.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One node as a test writes it. Station and value are formula texts, so a variable name can stand
// in place of a number.
struct StaParamNode {
    const char* station;
    const char* value;
    // Shape of the interval that ends in this node, not of the one that starts here. The first
    // node has no interval before it, so its form shapes nothing.
    int form;
};

// Can be called again on a parameter that was already resolved: setCountNodes drops the valid
// flag, so resolve has to follow before values are read.
void fillStaParam(AxStaParam& param, const std::vector<StaParamNode>& nodes, const char* name = "p") {
    param.m_name = name;
    param.setCountNodes(static_cast<int>(nodes.size()));
    for (size_t i = 0; i < nodes.size(); ++i) {
        param.m_nodes[i].m_station.m_text = nodes[i].station;
        param.m_nodes[i].m_value.m_text = nodes[i].value;
        param.m_nodes[i].m_form = nodes[i].form;
    }
}

// Resolves against an empty tree, so the formulas have to be plain numbers. The tree is gone on
// return; getValueAtStation works afterwards because it reads the results stored in the nodes.
// Without a list, messages go to the log.
int resolveStaParam(AxStaParam& param, AIStringList* log = nullptr) {
    TNValueTree values;
    return param.resolve(&values, log, nullptr);
}

// Gives -999 for a name that is not in the tree, so that a missing entry fails the comparison
// instead of passing for a real 0.
double valueTreeFloat(TNValueTree& tree, const char* name) {
    AiValue* v = tree.getObjectByLabel(name);
    double d = -999;
    if (v)
        v->getDouble(d);
    return d;
}

} // namespace

// Before the first node and after the last one the value stays constant: the line from 1 to 3
// gives 1 at -4 and 3 at 25. A step keeps the old value up to its node, and of two nodes at one
// station the later one counts there.
TEST(AxStaParam, ValuesAlongTheStations) {
    const int L = AxStaParamForm_Line, S = AxStaParamForm_Step, P = AxStaParamForm_Parab, E = AxStaParamForm_ParEnd,
              C = AxStaParamForm_Cubic;
    // The parabola takes its start slope from the line before it, 0.2, so at 15 it gives 2 + 0.2 *
    // 5 - 0.02 * 25 = 2.5. The cubic starts flat and ends flat because the next line is level; a
    // quarter of the way along it gives 5 * (3 * 0.0625 - 2 * 0.015625) = 0.78125.
    struct Case {
        const char* name;
        std::vector<StaParamNode> nodes;
        std::vector<std::pair<double, double>> values; // station, value
    } cases[] = {
        {"line", {{"0", "1.0", L}, {"10", "3.0", L}}, {{5, 2}, {-4, 1}, {10, 3}, {25, 3}}},
        {"step", {{"0", "1", L}, {"10", "3", S}}, {{9.999, 1}, {10, 3}, {0, 1}}},
        {"parabola after a line", {{"0", "0", L}, {"10", "2", L}, {"20", "2", P}}, {{15, 2.5}, {20, 2}, {5, 1}}},
        {"parabola ending flat", {{"0", "0", L}, {"10", "5", E}}, {{5, 3.75}, {0, 0}, {9.999999, 5}}},
        {"cubic between flat ends", {{"0", "0", L}, {"10", "5", C}, {"20", "5", L}}, {{5, 2.5}, {2.5, 0.78125}}},
        {"same station twice", {{"0", "0", L}, {"10", "1", L}, {"10", "5", L}, {"20", "5", L}}, {{10, 5}, {5, 0.5}}},
        {"one node", {{"7", "4", L}}, {{-100, 4}, {100, 4}}},
        {"unknown form", {{"0", "1", L}, {"10", "3", 9}, {"20", "5", L}}, {{5, 2}, {15, 4}}}, // on to the next interval
    };
    for (const Case& c : cases) {
        AxStaParam param;
        fillStaParam(param, c.nodes);
        TNLogCapture log;
        AIStringList lines;
        ASSERT_EQ(resolveStaParam(param, &lines), 0) << c.name;
        EXPECT_TRUE(param.m_valid) << c.name;
        EXPECT_EQ(lines.first(), nullptr) << c.name; // no sequence line for equal stations
        for (const auto& v : c.values)
            EXPECT_NEAR(param.getValueAtStation(v.first), v.second, 1e-9) << c.name << " at " << v.first;
    }
}

// With d as the distance from the interval's start, the value is the start value + m_k1 * d +
// m_kTop * d * d. An interval's coefficients are kept in the node that ends it.
TEST(AxStaParam, Coefficients) {
    AxStaParam param;
    fillStaParam(param, {{"0", "0", 0}, {"10", "5", AxStaParamForm_ParEnd}});
    ASSERT_EQ(resolveStaParam(param), 0);
    // The flat end fixes both coefficients: the start slope is twice the mean slope, 2 * 5 / 10 =
    // 1, and -0.05 brings it to 1 - 2 * 0.05 * 10 = 0 at the node.
    EXPECT_DOUBLE_EQ(param.m_nodes[1].m_kTop, -0.05);
    EXPECT_DOUBLE_EQ(param.m_nodes[1].m_k1, 1);
    EXPECT_DOUBLE_EQ(param.m_nodes[1].m_slopeEnd, 0);

    fillStaParam(param, {{"0", "0", 0}, {"10", "2", 0}, {"20", "2", AxStaParamForm_Parab}});
    ASSERT_EQ(resolveStaParam(param), 0);
    // The slope 0.2 comes from the line before. Both ends have the value 2, so the square term
    // must cancel it over the length: 0.2 * 10 - 0.02 * 100 = 0.
    EXPECT_DOUBLE_EQ(param.m_nodes[2].m_k1, 0.2);
    EXPECT_DOUBLE_EQ(param.m_nodes[2].m_kTop, -0.02);
    EXPECT_DOUBLE_EQ(param.m_nodes[0].m_k1, 0);

    // A cubic takes its end slope from the interval after it.
    const int C = AxStaParamForm_Cubic;
    // The next interval rises from 5 to 8 over 10. A line or parabola hands back its mean slope
    // 0.3, and a parabola with a flat end its start slope 2 * 0.3 = 0.6. For a following cubic it
    // is twice the mean slope across both intervals, 2 * 8 / 20 = 0.8, less the start slope 0. A
    // step gives a flat end.
    struct Case {
        int next;
        double slope;
    } cases[] = {{AxStaParamForm_Line, 0.3},
                 {AxStaParamForm_Parab, 0.3},
                 {AxStaParamForm_ParEnd, 0.6},
                 {AxStaParamForm_Cubic, 2 * 8.0 / 20 - 0.0},
                 {AxStaParamForm_Step, 0}};
    for (const Case& c : cases) {
        fillStaParam(param, {{"0", "0", 0}, {"10", "5", C}, {"20", "8", c.next}});
        ASSERT_EQ(resolveStaParam(param), 0);
        EXPECT_NEAR(param.m_nodes[1].m_slopeEnd, c.slope, 1e-12) << c.next;
        // The cubic ends in the node with that slope.
        const double h = 1e-6;
        // Just before the node the curve must lie on its tangent there. The square term is of the
        // order of h * h = 1e-12, well inside the tolerance.
        EXPECT_NEAR(param.getValueAtStation(10 - h), 5 - c.slope * h, 1e-9) << c.next;
    }
}

// Equal stations are accepted, a falling one is an error that invalidates the whole parameter.
// Each station is compared with the one before it, so 10, 5, 20 gives one message: 20 is above 5
// again.
TEST(AxStaParam, FallingStationsMakeTheParameterInvalid) {
    AxStaParam param;
    fillStaParam(param, {{"10", "1", 0}, {"5", "2", 0}, {"20", "3", 0}});
    AIStringList lines;
    EXPECT_EQ(resolveStaParam(param, &lines), 1);
    EXPECT_FALSE(param.m_valid);
    ASSERT_NE(lines.first(), nullptr);
    EXPECT_STREQ(lines.first()->text.text(), "Invalid station sequence last 10 to current 5");
    EXPECT_EQ(lines.first()->next, nullptr);
    EXPECT_EQ(param.getValueAtStation(7), 0);

    // Without a log list the message goes to the log as an error.
    TNLogCapture log;
    EXPECT_EQ(resolveStaParam(param), 1);
    EXPECT_EQ(log.count(TNLogLevel_Error), 1);
    EXPECT_TRUE(log.contains("'p' Invalid station sequence last 10 to current 5"));

    // A falling line keeps its true slope.
    fillStaParam(param, {{"10", "0", 0}, {"0", "5", AxStaParamForm_Line}});
    // The coefficients are computed in spite of the sequence error: (5 - 0) / (0 - 10) = -0.5.
    resolveStaParam(param, &lines);
    EXPECT_DOUBLE_EQ(param.m_nodes[1].m_k1, -0.5);
    EXPECT_DOUBLE_EQ(param.m_nodes[1].m_slopeEnd, -0.5);
}

TEST(AxStaParam, MissingVariable) {
    AxStaParam param;
    fillStaParam(param, {{"0", "1", 0}, {"10", "width", 0}});
    TNValueTree values;
    TNNameSet used;
    // A single missing name gives 2 here, not 1, so success has to be tested by comparing with 0.
    EXPECT_EQ(param.resolve(&values, nullptr, &used), 2);
    EXPECT_FALSE(param.m_valid);
    EXPECT_EQ(param.getValueAtStation(5), 0);

    // With the variable in the tree the same parameter resolves without being filled again. The
    // line from 1 to 11 gives 6 at station 5, and the name set now holds the variable the formula
    // used.
    values.insertItem("width", AiValue(AiValue_Float, 11, 0));
    EXPECT_EQ(param.resolve(&values, nullptr, &used), 0);
    EXPECT_DOUBLE_EQ(param.getValueAtStation(5), 6);
    EXPECT_NE(used.getObjectByLabel("width"), nullptr);

    param.setCountNodes(3); // a new count makes it invalid until resolved again
    EXPECT_FALSE(param.m_valid);
    EXPECT_EQ(param.getValueAtStation(5), 0);
    EXPECT_STREQ(tnStaParamColumnName(1), "Value");
    EXPECT_STREQ(tnStaParamColumnName(2), "unknown");
    EXPECT_STREQ(tnStaParamFormName(4), "ParEnd");
    EXPECT_STREQ(tnStaParamFormName(5), "unknown");
}

// Inserting at index 0 puts the new parameter in front, so "b" comes before "a". Resolving works
// without a value tree as long as the formulas are plain numbers.
TEST(BIAxisParamList, ListOperationsAndCopy) {
    BIAxisParamList list;
    fillStaParam(*list.insertNewParam(0), {{"0", "1", 0}}, "a");
    fillStaParam(*list.insertNewParam(0), {{"0", "2", 0}}, "b");
    ASSERT_EQ(list.m_count, 2);
    EXPECT_STREQ(list.m_items[0]->m_name.text(), "b");
    EXPECT_EQ(list.m_currentIndex, 0);
    EXPECT_EQ(list.findByName("a"), list.m_items[1]);
    EXPECT_EQ(list.findByName(""), nullptr);
    ASSERT_EQ(list.resolve(nullptr, nullptr, nullptr), 0);

    BIAxisParamList copy;
    copy = list;
    ASSERT_EQ(copy.m_count, 2);
    EXPECT_STREQ(copy.m_items[1]->m_name.text(), "a");
    // The copy does carry the evaluated numbers, as the next check shows, but it must be resolved
    // again before it gives values along the stations.
    EXPECT_FALSE(copy.m_items[1]->m_valid); // the valid flag is not copied
    EXPECT_EQ(copy.m_items[1]->m_nodes[0].m_value.m_value, 1);

    list.removeParam(0);
    list.removeParam(0);
    EXPECT_EQ(list.m_count, 0);
    // An emptied list still has index 0, so the index alone does not show that there is a current
    // parameter.
    EXPECT_EQ(list.m_currentIndex, 0);
}

// The first parameter of a name keeps it and a later one becomes invalid, while those after it are
// still resolved. An index of -1 appends, so the order of insertion is the order in the list.
TEST(BIAxisParamList, DuplicateNamesAndValueTrees) {
    BIAxisParamList list;
    fillStaParam(*list.insertNewParam(-1), {{"0", "1", 0}, {"10", "3", 0}}, "w");
    fillStaParam(*list.insertNewParam(-1), {{"0", "7", 0}}, "w");
    fillStaParam(*list.insertNewParam(-1), {{"0", "9", 0}}, "h");
    AIStringList lines;
    TNValueTree values;
    EXPECT_EQ(list.resolve(&values, &lines, nullptr), 1);
    EXPECT_TRUE(list.m_items[0]->m_valid);
    EXPECT_FALSE(list.m_items[1]->m_valid);
    std::vector<std::string> texts;
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        texts.push_back(line->text.text());
    // The reason for an error comes before the summary line of its item.
    const std::vector<std::string> expected = {"item 1/3 resolved with 0 errors",
                                               "Duplicate station parameter name 'w'",
                                               "item 2/3 resolved with 1 errors", "item 3/3 resolved with 0 errors"};
    EXPECT_EQ(texts, expected);
    {
        TNLogCapture log;
        EXPECT_EQ(list.resolve(&values, nullptr, nullptr), 1);
        EXPECT_TRUE(log.contains("Error: BIAxisParamList::resolve duplicate station parameter name 'w'"));
    }

    // The trees still get every other name.
    TNLogCapture log;
    TNValueTree tree;
    tree.insertItem("old", AiValue(AiValue_Float, 1, 0));
    // The tree is emptied first, so "old" disappears. The second "w" cannot be inserted, which
    // makes the result false, but the first one's value stays: 1 + 0.2 * 5 = 2, not 7.
    EXPECT_FALSE(list.makeStationParamValueTree(&tree, 5));
    EXPECT_TRUE(log.contains("Warning: BIAxis::makeStationParamValueTree !valTree->insertItem with name 'w'"));
    EXPECT_EQ(log.count(TNLogLevel_Warning), 1);
    EXPECT_EQ(tree.count, 2);
    EXPECT_EQ(tree.getObjectByLabel("old"), nullptr);
    EXPECT_DOUBLE_EQ(valueTreeFloat(tree, "w"), 2);
    EXPECT_DOUBLE_EQ(valueTreeFloat(tree, "h"), 9);
    EXPECT_EQ(tree.getObjectByLabel("w")->m_type, AiValue_Float);
    EXPECT_FALSE(list.makeStationParamValueTree(nullptr, 5));
}

// Mode 0 inserts the names beside what the tree already holds; mode 1 only updates names that are
// there. A caller therefore inserts once and then updates while moving from station to station.
TEST(BIAxisParamList, ValueTreeModes) {
    BIAxisParamList list;
    fillStaParam(*list.insertNewParam(-1), {{"0", "1", 0}, {"10", "3", 0}}, "w");
    fillStaParam(*list.insertNewParam(-1), {{"0", "9", 0}}, "h");
    ASSERT_EQ(list.resolve(nullptr, nullptr, nullptr), 0);
    TNValueTree tree;
    tree.insertItem("local", AiValue(AiValue_Float, 4, 0));
    EXPECT_TRUE(list.buildParamValueTreeWithStaPos(&tree, 5, 0));
    EXPECT_EQ(tree.count, 3);
    EXPECT_DOUBLE_EQ(valueTreeFloat(tree, "w"), 2);
    EXPECT_TRUE(list.buildParamValueTreeWithStaPos(&tree, 10, 1));
    EXPECT_DOUBLE_EQ(valueTreeFloat(tree, "w"), 3);
    EXPECT_TRUE(list.buildParamValueTreeWithStaPos(&tree, 0, 7)); // another mode changes nothing
    EXPECT_DOUBLE_EQ(valueTreeFloat(tree, "w"), 3);
    {
        TNLogCapture log;
        // Both names fail, with one warning each: the first failure does not end the loop.
        EXPECT_FALSE(list.buildParamValueTreeWithStaPos(&tree, 0, 0)); // names are there already
        EXPECT_TRUE(log.contains("Warning: BIAxis::buildParamValueTreeWithStaPos !valTree->insertItem with name 'w'"));
        EXPECT_EQ(log.count(TNLogLevel_Warning), 2);
    }
    TNLogCapture log;
    TNValueTree empty;
    // The reverse case: an update finds nothing to change in an empty tree, and it does not insert
    // the missing names.
    EXPECT_FALSE(list.buildParamValueTreeWithStaPos(&empty, 0, 1));
    EXPECT_TRUE(
        log.contains("Warning: BIAxis::buildParamValueTreeWithStaPos !valTree->getObjectByLabel with name 'h'"));
    EXPECT_FALSE(list.buildParamValueTreeWithStaPos(nullptr, 0, 0));
}

// Forms are stored by name, not by number, and formulas as text, so "a<b" has to be escaped on
// writing and come back unchanged.
TEST(BIAxisParamList, XmlRoundTripAndForms) {
    BIAxisParamList list;
    fillStaParam(*list.insertNewParam(-1),
                 {{"0", "1", 0}, {"10", "a<b", 1}, {"20", "3", 2}, {"30", "3", 3}, {"40", "3", 4}}, "w");
    fillStaParam(*list.insertNewParam(-1), {}, "empty");
    list.m_currentIndex = 1;
    tnxml::Doc doc("BIAxisParamList");
    list.saveToXml(doc.element);
    const std::string text = doc.text();
    const char* expected[] = {"<BIAxisParamList CountStaParam='2' CurrentIndex='1'>",
                              "<AxStaParam CountNodes='5' Name='w'>",
                              "<AxStaParamNode Form='Line' Station='0' Value='1'/>",
                              "<AxStaParamNode Form='Step' Station='10' Value='a&lt;b'/>",
                              "<AxStaParamNode Form='ParEnd' Station='40' Value='3'/>",
                              "<AxStaParam CountNodes='0' Name='empty'/>"};
    for (const char* line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    tnxml::Tree tree = tnxml::parse(text);
    BIAxisParamList back;
    back.openFromXml(tnxml::first(tree));
    EXPECT_EQ(back.m_currentIndex, 1);
    tnxml::Doc again("BIAxisParamList");
    back.saveToXml(again.element);
    EXPECT_EQ(again.text(), text);

    // The stored counts are larger than the number of elements, and the elements decide: one
    // parameter with two nodes. An unknown or absent form reads as a line.
    tnxml::Tree odd = tnxml::parse("<L CurrentIndex='9' CountStaParam='3'><AxStaParam Name='q' CountNodes='9'>"
                                   "<AxStaParamNode Form='Spline' Station='1' Value='2'/>"
                                   "<AxStaParamNode Station='2'/></AxStaParam></L>");
    back.openFromXml(tnxml::first(odd));
    ASSERT_EQ(back.m_count, 1);
    // The index ends equal to the count, one past the only parameter, so it has to be checked
    // against m_count before it is used as a subscript.
    EXPECT_EQ(back.m_currentIndex, 1);
    const AxStaParam& q = *back.m_items[0];
    ASSERT_EQ(q.m_countNodes, 2);
    EXPECT_EQ(q.m_nodes[0].m_form, AxStaParamForm_Line);
    EXPECT_EQ(q.m_nodes[1].m_form, AxStaParamForm_Line);
    EXPECT_TRUE(q.m_nodes[1].m_value.m_text.isEmpty());
    EXPECT_EQ(tnStaParamFormFromName(nullptr), AxStaParamForm_Line);
    EXPECT_EQ(tnStaParamFormFromName("Cubic"), AxStaParamForm_Cubic);

    // Reading replaces the former contents, so an element without parameters leaves an empty list.
    tnxml::Tree none = tnxml::parse("<L/>");
    back.openFromXml(tnxml::first(none));
    EXPECT_EQ(back.m_count, 0);
}

// An empty list adds nothing to the report, not even a heading. Rows are numbered from 1, so the
// third row shows "3".
TEST(BIAxisParamList, ReportAndGraph) {
    BIAxisStationData stations;
    stations.m_stationPositions.resize(3);
    // One state for each position, with values 0, 5 and 10. The sketch later marks S0 and S1 but
    // not S2, so an ambiguous name is still drawn and a position with a missing variable is left
    // out.
    const int states[] = {TNParam_Ok, TNParam_AmbigousName, TNParam_MissVarInFormula};
    for (int i = 0; i < 3; ++i) {
        stations.m_stationPositions.m_params[i].m_name.appendFormat("S%d", i);
        stations.m_stationPositions.m_params[i].m_formula.m_state = states[i];
        stations.m_stationPositions.m_params[i].m_formula.m_value = 5.0 * i;
    }
    BIAxisParamList list(&stations);
    AiReport report;
    list.buildReport(&report, nullptr);
    EXPECT_EQ(report.m_items.count(), 0);

    fillStaParam(*list.insertNewParam(-1),
                 {{"0", "0", 0}, {"10", "1", 0}, {"20", "2", 1}, {"30", "1", 2}, {"40", "3", 3}}, "w");
    ASSERT_EQ(list.resolve(nullptr, nullptr, nullptr), 0);
    TNNumberFormat format(1, TNNumberFormat_Fixed);
    list.buildReport(&report, &format);
    ASSERT_EQ(report.m_items.count(), 3);
    EXPECT_STREQ(report.m_items.first()->item.m_text.text(), "Parameter Input");
    EXPECT_EQ(report.m_items.first()->item.m_level, 2);
    const AiReportTable& table = report.m_items.last()->item.m_table;
    ASSERT_EQ(table.m_rowCount, 5);
    EXPECT_STREQ(table.m_columns[3].m_caption.text(), "Form");
    EXPECT_EQ(table.m_columns[3].m_align, 2);
    EXPECT_STREQ(table.m_rows[2][0].m_text.text(), "3");
    EXPECT_STREQ(table.m_rows[2][1].m_text.text(), "20.0");
    EXPECT_STREQ(table.m_rows[2][3].m_text.text(), "Step");

    AxisSketch2D graph;
    const AxStaParam& w = *list.m_items[0];
    EXPECT_EQ(w.buildTNO2D(&graph), 0);
    // Line 1 chain, Step 2, Parab 1, Cubic 1.
    ASSERT_EQ(graph.m_polylines.count(), 5);
    int counts[5], i = 0;
    for (const AiPointChain& chain : graph.m_polylines)
        counts[i++] = chain.count();
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[3], 20);
    EXPECT_EQ(counts[4], 20);
    // A curved interval is drawn with 20 points, the last of them exactly in the end node, so that
    // the drawn curve has no gap there.
    EXPECT_NEAR(graph.m_polylines.last()->item.m_points2D[19].y, 3, 1e-12);
    ASSERT_EQ(graph.m_stationPoints.count(), 2);
    EXPECT_STREQ(graph.m_stationPoints.last()->item.m_name.text(), "S1");
    // The mark sits on the curve: halfway along the line from 0 to 1 the value at station 5 is
    // 0.5.
    EXPECT_NEAR(graph.m_stationPoints.last()->item.y, 0.5, 1e-12);

    TNLogCapture log;
    // Never resolved, so there is no curve to draw: the call returns 1 and warns with the
    // parameter's name.
    AxStaParam invalid;
    invalid.m_name = "x";
    EXPECT_EQ(invalid.buildTNO2D(&graph), 1);
    EXPECT_TRUE(log.contains("AxStaParam::buildTNO2D item x"));
    EXPECT_EQ(log.count(TNLogLevel_Warning), 1);
}
