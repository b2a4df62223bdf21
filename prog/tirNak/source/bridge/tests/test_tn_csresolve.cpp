// Resolution of cross sections: node placement, aux lines, cuts, outlines and topology.
#include "bridge/tests/tn_crosssec_fixture.h"
#include "bridge/tn_conpoints.h"
#include "bridge/tn_csoutlines.h"
#include "model/tests/tn_itemtest.h"

#include "ai_stringlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Outcome of one resolution run. The log is kept as plain strings so that a test can compare the
// whole of it, order included, with a list of expected messages.
struct Resolved {
    int errors;
    std::vector<std::string> log;
};

// Each call starts with an empty log and an empty name set, so errors and messages belong to this
// run alone. The name set is dropped on return; a test that needs it has to call resolveNodes
// itself. Without a value tree only formulas free of parameters can be resolved.
Resolved resolve(TNConPoints& points, TNValueTree* values = nullptr) {
    AIStringList log;
    TNNameSet used;
    const int errors = points.resolveNodes(values, &log, &used);
    return {errors, tnitem::lines(log)};
}

// The section plane is y/z, but the point type has x and y: m_pos.x holds the section's y and
// m_pos.y its z. The ASSERT lines leave only this helper, so the calling test goes on after a
// failure here.
void expectAt(const TNConPoints& points, const char* name, double y, double z) {
    const TNConPointNode* n = tncs::node(points, name);
    ASSERT_TRUE(n) << name;
    EXPECT_EQ(n->m_done, 1) << name;
    EXPECT_EQ(n->m_valid, 1) << name;
    EXPECT_NEAR(n->m_pos.x, y, 1e-12) << name;
    EXPECT_NEAR(n->m_pos.y, z, 1e-12) << name;
    // The const is cast away only for the lookup; the entry found is just read.
    const AiPoint2D* inTree = const_cast<TNPointTree&>(points.m_posTree).getObjectByLabel(name);
    ASSERT_TRUE(inTree) << name;
    // Compared exactly, unlike the position above: the tree must hold the very value of the node,
    // not one computed a second time.
    EXPECT_EQ(inTree->x, n->m_pos.x);
}

// Logged once when nodes remain and a pass can place none of them. An empty node list ends with
// the same message and also counts as one error.
const std::vector<std::string> kNoProgress = {"No item inserted, recursive list? Unresolved reference?"};

} // namespace

TEST(TNCrossSecResolve, NodesRelativeToNodes) {
    TNConPoints points;
    // B lies 1 along y from A, and the angle turns that offset by a quarter turn: (1, 0) becomes
    // (0, 1), so B ends at (2, 0) + (0, 1) = (2, 1).
    tncs::fill(points, {{"A", "", "2", "0", "0"}, {"B", "A", "1", "0", "M_PI / 2"}});
    Resolved r = resolve(points);
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(points.m_formulasUnresolved, 0);
    expectAt(points, "A", 2, 0);
    expectAt(points, "B", 2, 1);
}

// Three kinds of refusal. A repeated name is reported with the index of the later node. A
// reference to itself, a cycle and an unknown name are not told apart; all end in the no-progress
// message. Bad names and bad formulas are reported for each node, so two faulty nodes give two
// errors.
TEST(TNCrossSecResolve, RefusedNodesAndTheirMessages) {
    struct Case {
        std::vector<tncs::Node> nodes;
        int errors;
        std::vector<std::string> log;
    } cases[] = {
        {{{"A", "", "1", "", ""}, {"A", "", "2", "", ""}}, 1, {"Item 2/2 ambigous name A"}},
        {{{"A", "A", "1", "", ""}}, 1, kNoProgress},
        {{{"A", "B", "1", "", ""}, {"B", "A", "1", "", ""}}, 1, kNoProgress},
        {{{"A", "", "1", "", ""}, {"B", "Q", "1", "", ""}}, 1, kNoProgress},
        {{}, 1, kNoProgress},
        {{{"A-1", "", "1", "", ""}, {"", "", "", "", ""}},
         2,
         {"Index 1/2 with invalid char '-' in name 'A-1'!", "Index 2/2 with empty name string!"}},
        {{{"N1", "", "1 +", "", ""}, {"N2", "", "", "q", ""}},
         2,
         {"N1Node Index 1/2 FY: Error resolving equation '1 +': Message 'AiEqAtom::resolveOperator: nextVal is void'",
          "N2Node Index 2/2 FZ: Error resolving equation 'q': Message 'missing variable 'q''"}},
    };
    for (Case& c : cases) {
        TNConPoints points;
        tncs::fill(points, c.nodes);
        Resolved r = resolve(points);
        // The first expected message serves as the label of the case, since the cases have no
        // names of their own.
        EXPECT_EQ(r.errors, c.errors) << (c.log.empty() ? "" : c.log[0]);
        EXPECT_EQ(r.log, c.log);
    }
}

// Formulas are all evaluated before placement begins, so one bad formula in a node or a line keeps
// every node from being placed, even A, whose own formulas are fine.
TEST(TNCrossSecResolve, FormulaErrorsStopBeforeAnyNodeIsPlaced) {
    TNConPoints points;
    tncs::fill(points, {{"A", "", "2", "0", ""}, {"B", "A", "(", "", ""}}, {{"L", 0, "A", "B", "x", ""}});
    // A position that A's formulas (2, 0) would not give. If placement ran in spite of the errors,
    // the 7 checked at the end would be overwritten.
    points.m_nodes[0].m_done = 1;
    points.m_nodes[0].m_pos.set(7, 7);
    Resolved r = resolve(points);
    EXPECT_EQ(r.errors, 2);
    ASSERT_EQ(r.log.size(), 2u);
    // rfind with start 0 is a prefix test. The parser's own message after the colon is left open.
    EXPECT_EQ(r.log[0].rfind("BNode Index 2/2 FY: Error resolving equation '(':", 0), 0u) << r.log[0];
    EXPECT_EQ(r.log[1].rfind("LLine Index 1/1 Alph: Error resolving equation 'x':", 0), 0u) << r.log[1];
    EXPECT_EQ(points.m_nodes[1].m_fy.m_state, TNParam_ErrFormula);
    // The evaluation does not stop at the first error: A keeps its good state, and the bad angle
    // of line L is reported although node B failed before it.
    EXPECT_EQ(points.m_nodes[0].m_fy.m_state, TNParam_Ok);
    // The flag covers the whole set and stays up as long as a single formula has failed.
    EXPECT_EQ(points.m_formulasUnresolved, 1);
    EXPECT_EQ(points.m_posTree.count, 0);
    // results of before stay
    EXPECT_EQ(points.m_nodes[0].m_done, 1);
    EXPECT_EQ(points.m_nodes[0].m_pos.x, 7.0);
}

TEST(TNCrossSecResolve, InvalidatedFormulasAreResolvedAgain) {
    TNConPoints points;
    // Line L names a base line X that does not exist. This does no harm here, because
    // resolveFormulas evaluates the formulas only and follows no references.
    tncs::fill(points, {{"A", "", "1", "2", ""}}, {{"L", TNCSAuxLine_Line, "X", "", "", "4"}});
    EXPECT_EQ(points.resolveFormulas(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(points.m_formulasUnresolved, 0);
    // Nodes and lines are invalidated separately, but they share one flag: after this call the
    // flag is up while the line's distance still counts as resolved.
    points.invalidateNodeFormulas();
    EXPECT_EQ(points.m_formulasUnresolved, 1);
    EXPECT_EQ(points.m_nodes[0].m_fz.m_state, TNParam_UnknownErr);
    EXPECT_EQ(points.m_lines[0].m_dist.m_state, TNParam_Ok);
    points.invalidateLineFormulas();
    EXPECT_EQ(points.m_lines[0].m_dist.m_state, TNParam_UnknownErr);
    // Invalidating changes the state and leaves the old number in place, so m_value may be used
    // only after a look at m_state.
    EXPECT_EQ(points.m_lines[0].m_dist.m_value, 4.0);
    AIStringList log;
    // A call without a formula counts as one error but writes no message, even though a log is
    // given.
    EXPECT_EQ(tnResolveConPointFormula(nullptr, nullptr, &log, nullptr, "P: ", "N"), 1);
    EXPECT_EQ(log.count(-1), 0);
}

TEST(TNCrossSecResolve, ParametersComeFromTheValueTreeAndAreCounted) {
    TNValueTree values;
    values.insertItem("w", AiValue(AiValue_Float, 4, 0));
    TNConPoints points;
    tncs::fill(points, {{"A", "", "w / 2", "-w", ""}});
    // resolveNodes is called directly because the helper above throws away the set of used names,
    // which is checked here.
    AIStringList log;
    TNNameSet used;
    EXPECT_EQ(points.resolveNodes(&values, &log, &used), 0);
    expectAt(points, "A", 2, -4);
    // Both formulas of A read w, yet the name is in the set once. With w = 4 they give 4 / 2 = 2
    // and -4.
    EXPECT_EQ(tnitem::keys(used), (std::vector<std::string>{"w"}));
}

TEST(TNCrossSecResolve, AuxLines) {
    // The line under test with the expected start and end point, again as y and z.
    struct Case {
        tncs::Line line;
        double p0y, p0z, p1y, p1z;
    } cases[] = {
        // parallel to the base line, to its left for a positive distance
        {{"L", TNCSAuxLine_Line, "B", "", "1", "3"}, 0, 3, 10, 3},
        {{"L", TNCSAuxLine_Line, "B", "", "", "-3"}, 0, -3, 10, -3},
        // through two nodes, turned about the first
        {{"L", TNCSAuxLine_Points, "P", "Q", "M_PI / 2", ""}, 1, 1, 1, 3},
        {{"L", TNCSAuxLine_Points, "P", "Q", "", "1"}, 1, 2, 3, 2},
        // through a node along the base line
        {{"L", TNCSAuxLine_LinePoint, "B", "Q", "", ""}, 3, 1, 13, 1},
        {{"L", TNCSAuxLine_LinePoint, "B", "Q", "", "2"}, 3, 3, 13, 3},
    };
    for (const Case& c : cases) {
        TNConPoints points;
        // L is listed before its base line B, so it is reached before B is known and must be taken
        // up again later. B runs from (0, 0) to (10, 0). For the turned case, P to Q is (2, 0); a
        // quarter turn about P makes it (0, 2), so the line ends at (1, 3). A line through a node
        // takes direction and length from its base: from Q at (3, 1) to (13, 1).
        tncs::fill(
            points,
            {{"O", "", "0", "0", ""}, {"E", "", "10", "0", ""}, {"P", "", "1", "1", ""}, {"Q", "", "3", "1", ""}},
            {c.line, {"B", TNCSAuxLine_Points, "O", "E", "", ""}});
        Resolved r = resolve(points);
        EXPECT_EQ(r.errors, 0) << c.line.name1 << c.line.type;
        const TNCSAuxLine& l = points.m_lines[0];
        // State 0 marks a resolved line; its two points are meaningful only then.
        EXPECT_EQ(l.m_state, 0);
        EXPECT_NEAR(l.p0().x, c.p0y, 1e-12) << c.line.type << " " << c.line.dist;
        EXPECT_NEAR(l.p0().y, c.p0z, 1e-12) << c.line.type << " " << c.line.dist;
        EXPECT_NEAR(l.p1().x, c.p1y, 1e-12) << c.line.type << " " << c.line.dist;
        EXPECT_NEAR(l.p1().y, c.p1z, 1e-12) << c.line.type << " " << c.line.dist;
    }
}

TEST(TNCrossSecResolve, CutsOfAuxLines) {
    TNConPoints points;
    // The reference "L1#L2" stands for the cut of two lines. L1 lies on z = 0 between y = 0 and 1,
    // L2 on y = 5, so they meet at (5, 0), beyond the end of L1: lines are cut as if they had no
    // ends. C adds its offset (0.5, 1) and lands on (5.5, 1).
    tncs::fill(points,
               {{"C", "L1#L2", "0.5", "1", ""},
                {"A", "", "0", "0", ""},
                {"B", "", "1", "0", ""},
                {"D", "", "5", "-1", ""},
                {"E", "", "5", "1", ""}},
               {{"L1", TNCSAuxLine_Points, "A", "B", "", ""}, {"L2", TNCSAuxLine_Points, "D", "E", "", ""}});
    EXPECT_EQ(resolve(points).errors, 0);
    expectAt(points, "C", 5.5, 1);

    // parallel lines never cut: the node waiting for them is never placed
    TNConPoints parallel;
    tncs::fill(parallel, {{"C", "L1#L2", "0", "0", ""}, {"A", "", "0", "0", ""}, {"B", "", "1", "0", ""}},
               {{"L1", TNCSAuxLine_Points, "A", "B", "", ""}, {"L2", TNCSAuxLine_Line, "L1", "", "", "2"}});
    // The passes are driven by hand here to see the state between them. The cut has to be entered
    // under the same text as the node's reference, and the formulas must be resolved first because
    // the passes work with their values.
    AuxLineCutPosTree cuts;
    TNAuxLineTree lines;
    cuts.insertItem("L1#L2", AuxLineCutPos());
    ASSERT_EQ(parallel.resolveFormulas(nullptr, nullptr, nullptr), 0);
    // A pass returns 0 as long as it gets something done. The first one places A and B; the second
    // has only C left, which waits for a cut that does not exist, and returns 1.
    EXPECT_EQ(parallel.resolvePass(cuts, lines, nullptr), 0);
    EXPECT_EQ(cuts.find("L1#L2")->m_state, 1);
    EXPECT_EQ(parallel.m_nodes[0].m_done, 0);
    EXPECT_EQ(parallel.resolvePass(cuts, lines, nullptr), 1);
    // A full run over the same points must come to an end as well, with the no-progress message
    // instead of an endless loop.
    Resolved r = resolve(parallel);
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.log, kNoProgress);
}

TEST(TNCrossSecResolve, DuplicateAuxLineNames) {
    TNConPoints points;
    tncs::fill(points, {{"A", "", "0", "0", ""}, {"B", "", "1", "0", ""}},
               {{"L", TNCSAuxLine_Points, "A", "B", "", ""}, {"L", TNCSAuxLine_Points, "B", "A", "", ""}});
    Resolved r = resolve(points);
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"Not uniqe named auxLines"}));
    // The state of the second L is 0 like that of a good line. The clash shows only in the error
    // count and the log, so a caller must not rely on the line states alone.
    EXPECT_EQ(points.m_lines[1].m_state, 0);
}

// The nodes and lines depend on each other across both lists: L1 needs A and B, L2 needs L1, L3
// needs L2 and C, D needs the cut of L1 and L3, E needs D, and H needs E. No single sweep over the
// nodes followed by one over the lines can settle this.
TEST(TNCrossSecResolve, ResultDoesNotDependOnTheOrderOfNodesAndLines) {
    // a chain through nodes, lines of every type and a cut, listed in shuffled orders
    const std::vector<tncs::Node> nodes = {
        {"A", "", "1", "2", ""},        {"B", "A", "3", "0", "0.3"},  {"C", "B", "0", "2", ""},
        {"D", "L1#L3", "0.5", "0", ""}, {"E", "D", "1", "1", "-1"},   {"F", "L2#L3", "0", "0", ""},
        {"G", "#Centre", "1", "1", ""}, {"H", "E", "w", "w * 2", ""},
    };
    const std::vector<tncs::Line> lines = {
        {"L1", TNCSAuxLine_Points, "A", "B", "", ""},
        {"L2", TNCSAuxLine_Line, "L1", "", "", "-0.7"},
        {"L3", TNCSAuxLine_LinePoint, "L2", "C", "0.4", "0.1"},
    };
    TNValueTree values;
    values.insertItem("w", AiValue(AiValue_Float, 0.25, 0));
    TNConPoints reference;
    tncs::fill(reference, nodes, lines);
    ASSERT_EQ(resolve(reference, &values).errors, 0);
    // A fixed seed, so that a failing round comes back with the same order on the next run of the
    // same build.
    std::mt19937 random(20);
    for (int round = 0; round < 40; ++round) {
        std::vector<tncs::Node> n = nodes;
        std::vector<tncs::Line> l = lines;
        std::shuffle(n.begin(), n.end(), random);
        std::shuffle(l.begin(), l.end(), random);
        TNConPoints points;
        tncs::fill(points, n, l);
        ASSERT_EQ(resolve(points, &values).errors, 0) << round;
        for (const tncs::Node& node : nodes) {
            const TNConPointNode* a = tncs::node(points, node.name);
            const TNConPointNode* b = tncs::node(reference, node.name);
            // A tolerance and not equality, so the test asks for the same place and not for the
            // same last bits.
            EXPECT_NEAR(a->m_pos.x, b->m_pos.x, 1e-12) << node.name;
            EXPECT_NEAR(a->m_pos.y, b->m_pos.y, 1e-12) << node.name;
        }
        EXPECT_EQ(tnitem::keys(points.m_posTree), tnitem::keys(reference.m_posTree));
    }
    // G hangs on "#Centre" and is therefore filed as "#G". A lookup by its plain name finds
    // nothing, which the outline test below depends on.
    EXPECT_EQ(tnitem::keys(reference.m_posTree), (std::vector<std::string>{"#G", "A", "B", "C", "D", "E", "F", "H"}));
}

TEST(TNCrossSecResolve, OutlinesTakeNodePositions) {
    TNConPoints points;
    tncs::fill(points, {{"A", "", "1", "2", ""}, {"G", "#Centre", "3", "4", ""}});
    ASSERT_EQ(resolve(points).errors, 0);
    TNOutlines outlines;
    // Three lists: one good, one with two bad names, and one left empty.
    outlines.resize(3);
    outlines.m_nodeLists[0]->resize(1);
    outlines.m_nodeLists[0]->m_nodes[0].m_name = "A";
    outlines.m_nodeLists[1]->resize(3);
    // "#G" is in the tree but refused for its leading '#', "G" is not in the tree under that name,
    // and A is good.
    const char* names[] = {"#G", "G", "A"};
    for (int i = 0; i < 3; ++i)
        outlines.m_nodeLists[1]->m_nodes[i].m_name = names[i];
    AIStringList log;
    // The return value is the sum over all lists, here 0 + 2 + 0. Each list adds a summary line
    // after its own messages.
    EXPECT_EQ(outlines.resolveNodes(points.m_posTree, &log), 2);
    EXPECT_EQ(tnitem::lines(log), (std::vector<std::string>{
                                      "item 1/3 resolved with 0 errors",
                                      "Not allowed name item #G, starting with '#'",
                                      "Unknown item G, not found in tree!",
                                      "item 2/3 resolved with 2 errors",
                                      "item 3/3 resolved with 0 errors",
                                  }));
    EXPECT_EQ(outlines.m_nodeLists[0]->m_invalid, 0);
    EXPECT_EQ(outlines.m_nodeLists[0]->m_nodes[0].m_pos.y, 2.0);
    EXPECT_EQ(outlines.m_nodeLists[1]->m_invalid, 1);
    // A bad name marks the list invalid but does not end its loop: A, behind the two bad names,
    // still gets its position.
    EXPECT_EQ(outlines.m_nodeLists[1]->m_nodes[2].m_pos.x, 1.0);
    EXPECT_EQ(outlines.m_nodeLists[2]->m_invalid, 0);
    // The log is optional, and a second run counts afresh instead of adding to the first 2.
    EXPECT_EQ(outlines.resolveNodes(points.m_posTree, nullptr), 2);
}

TEST(TNCrossSecTopology, FacesAndCentre) {
    // State 0 means the item has its position, 1 that it is still waiting for one.
    struct Item {
        const char* type;
        double y, z;
        int state;
    };
    // The table fixes three rules. Faces are refused when two neighbours coincide or an item has
    // no position; a lone centre or an empty node passes. The centre is the item named "Cent". A
    // surface needs a face, and when there is only one, the centre supplies the second point: with
    // the centre at (0, 0) and F1 at (2, 1) the result is (2, 1), (0, 0), whatever their order in
    // the list.
    struct Case {
        std::vector<Item> items;
        bool faces;
        bool centre;
        bool surface;
        AiPoint2D s0, s1;
    } cases[] = {
        {{{"F0", 1, 1, 0}, {"F1", 1, 1, 0}}, false, false, true, {1, 1}, {1, 1}},
        {{{"F0", 1, 1, 0}, {"F1", 2, 1, 0}, {"Cent", 0, 0, 0}}, true, true, true, {1, 1}, {2, 1}},
        {{{"Cent", 0, 0, 0}, {"F1", 2, 1, 0}}, true, true, true, {2, 1}, {0, 0}},
        {{{"Cent", 2, 1, 0}, {"F1", 2, 1, 0}}, false, true, true, {2, 1}, {2, 1}},
        {{{"Cent", 0, 3, 0}}, true, true, false, {}, {}},
        {{}, true, false, false, {}, {}},
        {{{"Out0", 0, 0, 0}, {"F0", 0, 0, 1}}, false, false, false, {}, {}},
        {{{"F0", 5, 0, 0}, {"Cent", 1, 1, 0}, {"Cent", 5, 0, 0}, {"F0", 1, 1, 0}}, true, true, true, {5, 0}, {1, 1}},
    };
    int index = 0;
    for (const Case& c : cases) {
        TNTopoNode topo;
        for (const Item& i : c.items) {
            TopoNodeItem* item = topo.appendNew();
            item->m_typeName = i.type;
            item->m_pos.set(i.y, i.z);
            item->m_state = i.state;
        }
        EXPECT_EQ(topo.checkFaces(), c.faces) << index;
        // checkFaces also stores its answer in m_valid, so the two must agree.
        EXPECT_EQ(topo.m_valid, c.faces ? 1 : 0) << index;
        AiPoint2D centre, surface[2];
        EXPECT_EQ(topo.getCenter(centre), c.centre) << index;
        EXPECT_EQ(topo.getSurfacePositions(surface), c.surface) << index;
        // Without a surface the two points carry no meaning and are not looked at.
        if (c.surface) {
            EXPECT_EQ(surface[0].x, c.s0.x) << index;
            EXPECT_EQ(surface[0].y, c.s0.y) << index;
            EXPECT_EQ(surface[1].x, c.s1.x) << index;
            EXPECT_EQ(surface[1].y, c.s1.y) << index;
        }
        topo.resetPositions();
        EXPECT_EQ(topo.m_valid, 0);
        for (const TopoNodeItem& item : topo.m_items)
            EXPECT_EQ(item.m_state, 1);
        // After the reset every item waits for a position again, so the check fails for all nodes
        // but the empty one, which has no item to wait for.
        EXPECT_EQ(topo.checkFaces(), c.items.empty()) << index;
        ++index;
    }
}
