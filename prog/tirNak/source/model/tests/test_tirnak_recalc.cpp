/*
 * Checks which items a project calculates again after an edit, in which order, and which state
 * they end in. Parameter values are gathered into a tree and compared with the previous tree;
 * changed names and altered items then decide which items are outdated and must run. The first
 * tests take these steps one at a time, the later ones run passes over a fixed graph of items
 * whose probes log their runs. An update works from the flags, states and trees that an earlier
 * pass left behind, so the tests of updates run a full pass before they edit.
 */
#include "model/baseitem_drawitem.h"
#include "model/baseitem_material.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tnitem;

namespace {

// An item of any type whose calculation references the items and uses the project parameters it is told to,
// and records that it ran.
class Probe : public ProjBaseItem {
public:
    // The log belongs to the caller and is shared by the probes of a scenario, so it shows the
    // order of runs across items. It must exist whenever preCalc is called.
    Probe(int type, std::vector<std::string>* calcs) : ProjBaseItem(type), m_calcs(calcs) {}

    // Ends in one of three states: Error if the project values are not valid, a parameter is
    // missing or m_fail is set; Outdated if its own part worked but an item of a lower type that
    // it names is not valid; Valid otherwise.
    void preCalc(TirNakProject* project) override {
        // A frozen probe leaves before it is logged and before its state or dependencies are
        // touched, so it keeps what it had.
        if (skipFrozenCalc())
            return;
        m_calcs->push_back(m_name.text());
        // Error is set first so that each early return below leaves the item in error without
        // setting it again.
        m_validState = BIValidState_Error;
        // The dependencies are collected anew in each run; without the clearing, names dropped
        // from m_refs or m_params would still trigger recalculation.
        m_dependItems.clear();
        m_dependVars.clear();
        m_dependParams.clear();
        // References are entered before the steps that can fail, so an item in error still knows
        // which items it names.
        for (const std::string& ref : m_refs)
            m_dependItems.insertItem(ref.c_str(), 0);
        for (const std::string& param : m_params) {
            AIString name(param.c_str());
            // A missing name is not entered in m_dependParams. Such an item is therefore not found
            // through changed parameters later; it runs again because it is in error.
            if (!project->m_paramTrees.m_validParamValueTree || !project->m_paramTrees.getObjectByLabel(name))
                return;
            aiCountName(&m_dependParams, name);
        }
        if (m_fail)
            return;
        m_validState = BIValidState_Valid;
        // Checked last, so that Outdated means the item's own calculation worked and just its
        // inputs are not up to date.
        if (!project->checkDependItemsValid(&m_dependItems, m_itemType))
            m_validState = BIValidState_Outdated;
    }

    // Read at each run, so a test can change references between two passes, for example to close a
    // circle.
    std::vector<std::string> m_refs;
    std::vector<std::string> m_params;
    // Makes the calculation fail after its items and parameters have been entered, unlike a
    // missing parameter, which stops it earlier.
    bool m_fail = false;

private:
    std::vector<std::string>* m_calcs;
};

// Params P (a, b, c); axes A1 (uses a) and A2 (uses b); a material M (Density uses a); cross sections C1 (names
// A1) and C2 (names A2); segments S1 (names C1); bridge B1 (names S1 and C2); a draw item D (TextSize uses c).
struct Scenario {
    // Sets up the items without calculating them, so a test has to run a full pass before states
    // and values mean something.
    Scenario() {
        params = addParams(project, "P", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
        probe(ProjBaseItem_Axis, "A1", {}, {"a"});
        probe(ProjBaseItem_Axis, "A2", {}, {"b"});
        material = add(project, ProjBaseItem_Material, "M");
        // With a = 1 this gives 1000, the value the tests compare with.
        material->m_biMaterial->m_paramTable.m_params[MatProb_Density].m_formula.m_text = "a * 1000";
        probe(ProjBaseItem_CrossSec, "C1", {"A1"}, {});
        probe(ProjBaseItem_CrossSec, "C2", {"A2"}, {});
        probe(ProjBaseItem_Segments, "S1", {"C1"}, {});
        probe(ProjBaseItem_Bridges, "B1", {"S1", "C2"}, {});
        drawItem = add(project, ProjBaseItem_DrawItem, "D");
        drawItem->m_biDrawItem->m_paramTable.findParam("TextSize")->m_formula.m_text = "c * 2";
    }

    Probe* probe(int type, const char* name, std::vector<std::string> refs, std::vector<std::string> params) {
        Probe* item = new Probe(type, &calcs);
        item->m_name = name;
        item->m_refs = std::move(refs);
        item->m_params = std::move(params);
        project.m_itemLists[type].append(item);
        return item;
    }
    // The cast holds for items made by probe() only. P, M and D are other kinds of items and are
    // reached through the members below.
    Probe* get(const char* name) { return static_cast<Probe*>(project.getBaseItemByName(name)); }
    // Changing the text of a row does not tell the project about it; the tests also call setRecalc
    // on P or resolve the table themselves.
    TNParam* row(const char* name) { return params->m_biParams->m_paramTable.findParam(name); }

    // What the main frame does for All: every flag set before, all cleared after.
    void all() {
        project.setRecalcAll(true);
        project.preCalcProject(true);
        // Left set, the flags would make the next update treat the items as edited.
        project.setRecalcAll(false);
        // Forgets the runs of the full pass, so that calcs afterwards holds what later updates
        // ran.
        calcs.clear();
    }
    // Update: the incremental pass, flags cleared after.
    void update() {
        project.preCalcProject(false);
        project.setRecalcAll(false);
    }
    std::vector<std::string> altered() const { return lines(project.m_changeRecord.m_alteredItems); }
    // Collects by type and then by place in the list, so the expected names follow that order and
    // not the order in which items failed.
    std::vector<std::string> invalidItems() const {
        std::vector<std::string> out;
        for (int type = 0; type < ProjBaseItem_Max; ++type)
            for (TNProjItemNode* node = project.m_itemLists[type].m_head; node; node = node->m_next)
                if (node->m_item->m_validState != BIValidState_Valid)
                    out.push_back(node->m_item->m_name.text());
        return out;
    }

    TirNakProject project;
    std::vector<std::string> calcs;
    ProjBaseItem* params;
    ProjBaseItem* material;
    ProjBaseItem* drawItem;
};

} // namespace

TEST(TirNakParamTrees, CopyFromReusesNodesAndKeepsShape) {
    // Sources of several sizes copied in turn into the same tree: each copy equals a fresh deep copy.
    auto makeTree = [](int n, bool valid) {
        // The step of 37 modulo the prime 101 gives distinct names for up to 101 entries, in mixed
        // order: p000, p037, p074, p010 and so on. The tree thus has to rebalance while it grows.
        TirNakParamTrees tree;
        for (int i = 0; i < n; ++i) {
            AIString name;
            name.appendFormat("p%03d", (i * 37) % 101);
            AiValue value(AiValue_Float, i * 0.5, 0);
            // One entry in seven holds text instead of a number, so a reused node may have to
            // change its kind of value in either direction.
            if (i % 7 == 0)
                value.setString("text");
            tree.insertItem(name, value);
        }
        tree.m_validParamValueTree = valid;
        return tree;
    };
    // Walks both trees side by side. Comparing balance and children as well as keys means that a
    // tree with equal content but another shape fails. A std::function is needed because the
    // lambda calls itself by name.
    std::function<void(const TNValueTree::Node*, const TNValueTree::Node*)> sameShape =
        [&](const TNValueTree::Node* a, const TNValueTree::Node* b) {
            // Stops this call before a missing node is read when just one side has a child here.
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (!a)
                return;
            EXPECT_STREQ(a->key.text(), b->key.text());
            EXPECT_EQ(a->balance, b->balance);
            EXPECT_EQ(a->value.m_type, b->value.m_type);
            EXPECT_EQ(a->value.m_float, b->value.m_float);
            EXPECT_STREQ(a->value.m_string.text(), b->value.m_string.text());
            sameShape(a->left, b->left);
            sameShape(a->right, b->right);
        };

    TirNakParamTrees target;
    target.makeOrderedList();
    // The order makes the target grow, shrink, become empty, grow from empty and shrink again, so
    // a copy meets too few nodes, too many and none.
    const int sizes[] = {40, 90, 3, 0, 101, 17};
    for (int size : sizes) {
        SCOPED_TRACE(size);
        TirNakParamTrees source = makeTree(size, true);
        target.copyFrom(source);
        // A plain deep copy of the base tree serves as the measure for the copy made into used
        // nodes.
        TNValueTree reference(source);
        EXPECT_TRUE(target.m_validParamValueTree);
        EXPECT_EQ(target.count, reference.count);
        sameShape(target.root, reference.root);
        // The copy is a tree of its own: inserting into it leaves the source alone, and lookups work.
        EXPECT_TRUE(target.insertItem("zz_local", AiValue(AiValue_Float, 1.0, 0)));
        EXPECT_EQ(source.getObjectByLabel("zz_local"), nullptr);
        // The extra name is still in the target when the next size is copied; the count check of
        // that round shows that it is gone.
        EXPECT_EQ(keys(target).size(), static_cast<size_t>(reference.count + 1));
    }

    // A source that is not valid is not copied entry by entry: its 20 entries are ignored and the
    // target ends empty.
    TirNakParamTrees invalid = makeTree(20, false);
    target.copyFrom(invalid);
    EXPECT_FALSE(target.m_validParamValueTree);
    EXPECT_EQ(target.count, 0);
    EXPECT_EQ(target.root, nullptr);
}

TEST(TirNakParamTrees, DiffMarksChangedParameters) {
    auto tree = [](std::vector<std::pair<const char*, double>> entries, bool valid) {
        TirNakParamTrees t;
        for (auto& e : entries)
            t.insertItem(e.first, AiValue(AiValue_Float, e.second, 0));
        t.m_validParamValueTree = valid;
        return t;
    };
    struct Case {
        const char* title;
        TirNakParamTrees newTree;
        TirNakParamTrees oldTree;
        std::vector<std::string> changed;
    };
    // The comparison starts from the old names: b went from 2 to 5 and "gone" is missing, so both
    // are entered, while n exists in the new tree only and is not. If just one tree is valid, its
    // names are all entered, even a, which is 1 on both sides. If neither is valid, nothing is
    // entered.
    Case cases[] = {
        {"changed and removed names; a new one is not entered",
         tree({{"a", 1}, {"b", 5}, {"n", 9}}, true),
         tree({{"a", 1}, {"b", 2}, {"gone", 3}}, true),
         {"b", "gone"}},
        {"only the old tree valid", tree({{"a", 1}}, false), tree({{"a", 1}, {"x", 2}}, true), {"a", "x"}},
        {"only the new tree valid", tree({{"a", 1}, {"y", 2}}, true), tree({{"a", 1}}, false), {"a", "y"}},
        {"neither valid", tree({{"a", 1}}, false), tree({{"b", 1}}, false), {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.title);
        TNChangeRecord record;
        // This leftover is in no expected list, so it shows that diff empties the set before
        // filling it.
        record.m_changedParams.insertItem("stale", 0);
        record.diff(c.newTree, c.oldTree);
        EXPECT_EQ(keys(record.m_changedParams), c.changed);
    }
}

TEST(ProjBaseItem, CheckDependState) {
    struct Case {
        const char* title;
        int state;
        bool withRecord;
        std::vector<const char*> altered;
        std::vector<const char*> changed;
        int expected;
    };
    // A state that is already Error or Outdated is kept whatever the record says. Without a record
    // nothing proves that a valid item is still up to date, so it becomes outdated. Empty and
    // blank names in the record must match nothing.
    const Case cases[] = {
        {"error stays", BIValidState_Error, false, {}, {}, BIValidState_Error},
        {"outdated stays", BIValidState_Outdated, true, {"A1"}, {}, BIValidState_Outdated},
        {"no record outdates a valid item", BIValidState_Valid, false, {}, {}, BIValidState_Outdated},
        {"an altered item it named", BIValidState_Valid, true, {"X", "A1"}, {}, BIValidState_Outdated},
        {"a changed parameter it used", BIValidState_Valid, true, {"X"}, {"q", "a"}, BIValidState_Outdated},
        {"nothing of its own changed", BIValidState_Valid, true, {"X", "", " "}, {"q"}, BIValidState_Valid},
        {"empty record", BIValidState_Valid, true, {}, {}, BIValidState_Valid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject project;
        ProjBaseItem* item = add(project, ProjBaseItem_CrossSec, "C");
        // The item names A1 and uses a; the cases differ in whether the record holds one of these
        // two names.
        item->m_dependItems.insertItem("A1", 0);
        item->m_dependParams.insertItem("a", 3);
        item->m_validState = c.state;
        TNChangeRecord record;
        for (const char* name : c.altered)
            record.m_alteredItems.append(name, -1);
        for (const char* name : c.changed)
            record.m_changedParams.insertItem(name, 0);
        // The new state is both returned and stored in the item, so both are compared.
        EXPECT_EQ(item->checkDependState(c.withRecord ? &record : nullptr), c.expected);
        EXPECT_EQ(item->m_validState, c.expected);
    }
}

TEST(TirNakProject, CheckDependItemsValid) {
    TirNakProject project;
    add(project, ProjBaseItem_Axis, "A")->m_validState = BIValidState_Valid;
    add(project, ProjBaseItem_Axis, "Bad")->m_validState = BIValidState_Error;
    add(project, ProjBaseItem_Segments, "S")->m_validState = BIValidState_Outdated;
    TNNameSet names;
    // No set at all counts as not valid, whereas an empty set has nothing that could be wrong.
    EXPECT_FALSE(project.checkDependItemsValid(nullptr, ProjBaseItem_Bridges));
    EXPECT_TRUE(project.checkDependItemsValid(&names, ProjBaseItem_Bridges));
    names.insertItem("A", 0);
    // A name without an item in the project is passed over and does not make the check fail.
    names.insertItem("Unknown", 0);
    EXPECT_TRUE(project.checkDependItemsValid(&names, ProjBaseItem_Bridges));
    // S is outdated and Segments come before Bridges, so this one name turns the result.
    names.insertItem("S", 0);
    EXPECT_FALSE(project.checkDependItemsValid(&names, ProjBaseItem_Bridges));
    // Only lower types count.
    EXPECT_TRUE(project.checkDependItemsValid(&names, ProjBaseItem_Segments));
    // Bad is an axis in error. It counts for a cross section, which is a higher type, but not for
    // another axis.
    names.insertItem("Bad", 0);
    EXPECT_FALSE(project.checkDependItemsValid(&names, ProjBaseItem_CrossSec));
    EXPECT_TRUE(project.checkDependItemsValid(&names, ProjBaseItem_Axis));
}

TEST(TirNakProject, RebuildParamTrees) {
    struct Case {
        const char* title;
        std::function<void(TirNakProject&)> build;
        bool valid;
        std::vector<std::string> names; // entered, also after a stop
        const char* log;
    };
    // Building stops at the first row that cannot be entered, and the names entered so far stay: X
    // of P2 is in the tree although the H after it clashes with P1. In the third case "a + 1" does
    // not resolve in P2 even though P1 has an a. A project without Params items has an empty but
    // valid tree.
    const Case cases[] = {
        {"prefixes keep the names of two items apart",
         [](TirNakProject& p) {
             addParams(p, "P1", {{"H", "1"}, {"L", "H*2"}}, "G_");
             addParams(p, "P2", {{"H", "3"}});
         },
         true,
         {"G_H", "G_L", "H"},
         nullptr},
        {"the same name in two items",
         [](TirNakProject& p) {
             addParams(p, "P1", {{"H", "1"}});
             addParams(p, "P2", {{"X", "1"}, {"H", "2"}});
         },
         false,
         {"H", "X"},
         "BIParams::appendParamsToParamValueTree item 'P2' ambigous param name 'H'"},
        {"a row that does not resolve",
         [](TirNakProject& p) {
             addParams(p, "P1", {{"a", "1"}});
             addParams(p, "P2", {{"b", "a + 1"}});
         },
         false,
         {"a"},
         "BIParams::appendParamsToParamValueTree item 'P2' unknown error with param name 'b'"},
        {"no Params item", [](TirNakProject&) {}, true, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject project;
        c.build(project);
        // The rows must be resolved before their values can be gathered, so each Params item is
        // calculated first.
        for (TNProjItemNode* node = project.m_itemLists[ProjBaseItem_Params].m_head; node; node = node->m_next)
            node->m_item->preCalc(&project);
        // Capturing starts after the preCalc calls, so the error count covers the rebuild alone.
        TNLogCapture log;
        project.rebuildParamTrees();
        EXPECT_EQ(project.m_paramTrees.m_validParamValueTree, c.valid);
        EXPECT_EQ(keys(project.m_paramTrees), c.names);
        EXPECT_TRUE(log.contains("TirNakProject::rebuildParamTrees"));
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log));
            EXPECT_TRUE(log.contains("TirNakProject::rebuildParamTrees error on constructing ParamValueTree"));
        } else {
            EXPECT_EQ(log.count(TNLogLevel_Error), 0);
        }
    }
}

TEST(TirNakRecalc, FullRecalculationInTypeOrder) {
    Scenario s;
    // The steps of all() are written out because all() would empty calcs, which is compared below.
    s.project.setRecalcAll(true);
    TNLogCapture log;
    s.project.preCalcProject(true);
    EXPECT_TRUE(log.contains("TirNakProject::preCalcProject"));
    // Lower types run first, so an item finds the items it names already calculated: C1 after A1,
    // S1 after C1, B1 after S1 and C2.
    EXPECT_EQ(s.calcs, (std::vector<std::string>{"A1", "A2", "C1", "C2", "S1", "B1"}));
    EXPECT_TRUE(s.invalidItems().empty());
    EXPECT_EQ(keys(s.project.m_paramTrees), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.material->m_biMaterial->m_paramTable.m_params[MatProb_Density].m_formula.m_value, 1000.0);
    // From "c * 2" with c = 3.
    EXPECT_EQ(s.drawItem->m_biDrawItem->m_paramTable.findParam("TextSize")->m_formula.m_value, 6.0);
    EXPECT_EQ(keys(s.material->m_dependParams), std::vector<std::string>{"a"});
    // A full pass leaves the change record alone.
    EXPECT_TRUE(s.altered().empty());
}

TEST(TirNakRecalc, IncrementalRecalculation) {
    // The expected altered items include M and D, which are not probes and do not write to calcs;
    // that is why the list of probe runs can be shorter.
    struct Case {
        const char* title;
        std::function<void(Scenario&)> setup; // before the full pass
        std::function<void(Scenario&)> edit;
        std::vector<std::string> recalculated; // altered items of the pass, in order
        std::vector<std::string> probeCalcs;
        std::vector<std::string> invalidAfter;
        std::vector<std::string> changedParams;
    };
    // Changes the text of a row in P and flags P, as both are needed for an update to see a new
    // value.
    auto setFormula = [](const char* row, const char* formula) {
        return [row, formula](Scenario& s) {
            s.row(row)->m_formula.m_text = formula;
            s.params->setRecalc(true);
        };
    };
    // When a changes, A1 and M use it, C1 names A1, S1 names C1 and B1 names S1, while A2 and C2
    // are left alone. "0 + 1" is a new text with the old value 1, so nothing above P runs. In the
    // last case the invalid tree becomes the old side of the comparison, and a, b and c all count
    // as changed.
    const std::vector<Case> cases = {
        {"a changes: its users and everything above them",
         nullptr,
         setFormula("a", "5"),
         {"A1", "M", "C1", "S1", "B1"},
         {"A1", "C1", "S1", "B1"},
         {},
         {"a"}},
        {"b changes", nullptr, setFormula("b", "7"), {"A2", "C2", "B1"}, {"A2", "C2", "B1"}, {}, {"b"}},
        {"c changes", nullptr, setFormula("c", "1"), {"D"}, {}, {}, {"c"}},
        {"same values", nullptr, setFormula("a", "0 + 1"), {}, {}, {}, {}},
        {"c removed: its user fails",
         nullptr,
         [](Scenario& s) {
             // Without its row, c is in the old tree only and counts as changed; D runs again and
             // cannot resolve "c * 2".
             fillRows(s.params->m_biParams->m_paramTable, {{"a", "1"}, {"b", "2"}});
             s.params->setRecalc(true);
         },
         {"D"},
         {},
         {"D"},
         {"c"}},
        {"a new parameter is no change, but an item that missed it runs again",
         [](Scenario& s) { s.probe(ProjBaseItem_Axis, "A3", {}, {"d"}); },
         [](Scenario& s) {
             // Adding d is not entered as a change. A3 has been in error since the full pass
             // because d was missing, and for that reason it is taken up and becomes valid.
             fillRows(s.params->m_biParams->m_paramTable, {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
             s.params->setRecalc(true);
         },
         {"A3"},
         {"A3"},
         {},
         {}},
        {"an edited axis is recalculated with what depends on it",
         nullptr,
         [](Scenario& s) { s.get("A2")->setRecalc(true); },
         {"A2", "C2", "B1"},
         {"A2", "C2", "B1"},
         {},
         {}},
        {"an item that fails outdates what names it",
         nullptr,
         [](Scenario& s) {
             // Set after the full pass, so S1 was valid before. It ends in error and B1, which
             // names it, outdated, with no parameter involved.
             s.get("S1")->m_fail = true;
             s.get("S1")->setRecalc(true);
         },
         {"S1", "B1"},
         {"S1", "B1"},
         {"S1", "B1"},
         {}},
        {"parameter values that were not valid: every name counts as changed",
         nullptr,
         [](Scenario& s) { s.project.m_paramTrees.m_validParamValueTree = false; },
         {"A1", "A2", "M", "C1", "C2", "S1", "B1", "D"},
         {"A1", "A2", "C1", "C2", "S1", "B1"},
         {},
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Scenario s;
        // Items added here have to exist before the full pass, since the update is meant to find
        // them already calculated once.
        if (c.setup)
            c.setup(s);
        TNLogCapture log;
        s.all();
        c.edit(s);
        s.update();
        EXPECT_EQ(s.altered(), c.recalculated);
        EXPECT_EQ(s.calcs, c.probeCalcs);
        EXPECT_EQ(s.invalidItems(), c.invalidAfter);
        EXPECT_EQ(keys(s.project.m_changeRecord.m_changedParams), c.changedParams);
        // The old tree is not valid in the last case only, the one where all three names count as
        // changed.
        EXPECT_TRUE(s.project.m_prevParamTrees.m_validParamValueTree || c.changedParams.size() == 3);

        // A second update right after finds nothing more to do unless something is still not valid.
        s.calcs.clear();
        s.update();
        // Items that are not valid are tried again in each update, so D, or S1 and B1, show up a
        // second time.
        EXPECT_EQ(s.altered(), c.invalidAfter);
    }
}

TEST(TirNakRecalc, IncrementalValuesEqualFullValues) {
    // The draw item's and the material's resolved values and local trees after a chain of updates are those of
    // a full recalculation of the same project.
    auto snapshot = [](Scenario& s) {
        // Lists each row of the table with value and state, then the local tree in key order.
        // Seventeen digits tell two different doubles apart, so the comparison is exact and not
        // rounded.
        std::vector<std::string> out;
        // Each of the two items has just one of the two content pointers set; that pointer chooses
        // the table and the tree.
        for (ProjBaseItem* item : {s.material, s.drawItem}) {
            const TNParamTable& table =
                item->m_biMaterial ? item->m_biMaterial->m_paramTable : item->m_biDrawItem->m_paramTable;
            const TirNakParamTrees& local =
                item->m_biMaterial ? item->m_biMaterial->m_localParamTree : item->m_biDrawItem->m_localParamTree;
            for (int i = 0; i < table.m_countParams; ++i) {
                AIString line;
                line.appendFormat("%s=%.17g/%d", table.m_params[i].m_name.text(), table.m_params[i].m_formula.m_value,
                                  table.m_params[i].m_formula.m_state);
                out.push_back(line.text());
            }
            tnForEachInOrder(local, [&out](const AIString& key, const AiValue& value) {
                AIString line;
                line.appendFormat("%s:%.17g", key.text(), value.m_float);
                out.push_back(line.text());
            });
        }
        return out;
    };
    TNLogCapture log;
    Scenario incremental;
    incremental.all();
    // The text "a" makes c refer to the other parameter; a is then given "4", since it would
    // otherwise refer to itself. In that round c is 4 and TextSize 8.
    const char* values[] = {"2", "3.5", "a", "-1", "0.25"};
    for (const char* value : values) {
        incremental.row("c")->m_formula.m_text = value;
        incremental.row("a")->m_formula.m_text = value[0] == 'a' ? "4" : value;
        incremental.params->setRecalc(true);
        incremental.update();

        // The comparison project is new in each round, while the incremental one carries its trees
        // and states through all five, so anything left over from an earlier update would show.
        Scenario full;
        full.row("c")->m_formula.m_text = value;
        full.row("a")->m_formula.m_text = value[0] == 'a' ? "4" : value;
        full.all();
        EXPECT_EQ(snapshot(incremental), snapshot(full)) << value;
    }
}

TEST(TirNakRecalc, MarkingAfterAnAcceptedEdit) {
    Scenario s;
    TNLogCapture log;
    ProjBaseItem* diagram = add(s.project, ProjBaseItem_ViewGl2D, "V");
    s.all();
    // Set by hand, because the pass does not calculate diagrams. Valid and naming A1, it would be
    // marked if diagrams were included.
    diagram->m_validState = BIValidState_Valid;
    diagram->m_dependItems.insertItem("A1", 0);

    // Marks without calculating: A1 stays valid and gets the recalc flag, while the items above it
    // become outdated at once.
    s.project.inUpToDateSuccessingItems(s.get("A1"), ProjBaseItem_Axis);
    EXPECT_TRUE(log.contains("TirNakProject::inUpToDateSuccessingItems with item type 'Axis' named 'A1'"));
    EXPECT_TRUE(s.get("A1")->getRecalc());
    EXPECT_EQ(s.altered(), (std::vector<std::string>{"A1", "C1", "S1", "B1"}));
    EXPECT_EQ(s.invalidItems(), (std::vector<std::string>{"C1", "S1", "B1"}));
    EXPECT_EQ(diagram->m_validState, BIValidState_Valid); // diagrams are not touched

    // Runs A1 because of its flag and the others because they are outdated. V names A1, which is
    // in the change record, so it becomes outdated here.
    s.update();
    EXPECT_EQ(s.calcs, (std::vector<std::string>{"A1", "C1", "S1", "B1"}));
    EXPECT_EQ(s.invalidItems(), std::vector<std::string>{"V"}); // a diagram has no calculation of its own

    // An accepted parameter edit: the editor resolved the table; the values are rebuilt and compared at once.
    s.calcs.clear();
    s.row("b")->m_formula.m_text = "20";
    // Resolves the row as an editor would have done; the next call gathers these values and needs
    // them finished.
    s.params->preCalc(&s.project);
    s.project.inUpToDateSuccessingItems(s.params, ProjBaseItem_Params);
    // P is already resolved and needs no further run, so the flag stays off. It still heads the
    // list of altered items below, ahead of the users of b.
    EXPECT_FALSE(s.params->getRecalc());
    EXPECT_EQ(keys(s.project.m_changeRecord.m_changedParams), std::vector<std::string>{"b"});
    EXPECT_EQ(s.altered(), (std::vector<std::string>{"P", "A2", "C2", "B1"}));
    s.update();
    EXPECT_EQ(s.calcs, (std::vector<std::string>{"A2", "C2", "B1"}));
}

TEST(TirNakRecalc, CyclesAndFailuresEndInDefinedStates) {
    Scenario s;
    // Two axes naming each other and a bridge naming itself: every pass still visits each item once.
    s.get("A1")->m_refs = {"A2"};
    // A check of named items looks at lower types only, so a reference within one type cannot
    // outdate the item itself. That is why the two axes and B1 can still become valid later in
    // this test.
    s.get("A2")->m_refs = {"A1"};
    s.get("B1")->m_refs.push_back("B1");
    // Parameters that refer to each other in a circle: no project values at all.
    addParams(s.project, "Q", {{"x", "y"}, {"y", "x"}});
    TNLogCapture log;
    // Because x and y never resolve, the tree of the whole project is not valid. A1, A2, M and D
    // therefore fail although a, b and c of P are in order.
    s.all();
    EXPECT_EQ(s.project.m_paramTrees.m_validParamValueTree, false);
    EXPECT_TRUE(log.contains("BIParams::appendParamsToParamValueTree item 'Q' unknown error with param name 'x'"));
    EXPECT_TRUE(log.contains("BIMaterial::buildContent invalid project m_tirNakParamTrees"));
    EXPECT_TRUE(log.contains("BIDrawItem::buildContent invalid project m_tirNakParamTrees"));
    // Items using parameters fail; those above them are outdated; nothing is left half-done.
    EXPECT_EQ(s.invalidItems(), (std::vector<std::string>{"Q", "A1", "A2", "M", "C1", "C2", "S1", "B1", "D"}));
    for (const char* name : {"Q", "A1", "A2", "M", "D"})
        EXPECT_EQ(s.project.getBaseItemByName(name)->m_validState, BIValidState_Error) << name;
    // These use no parameters and their own part works; they are outdated because of the axes
    // below them.
    for (const char* name : {"C1", "C2", "S1", "B1"})
        EXPECT_EQ(s.project.getBaseItemByName(name)->m_validState, BIValidState_Outdated) << name;

    // Mending the circle lets one update bring everything back.
    fillRows(s.project.getBaseItemByName("Q")->m_biParams->m_paramTable, {{"x", "1"}, {"y", "x"}});
    // Q needs no flag here: it is in error and is taken up for that reason. The tree turns from
    // not valid to valid, so the names in it count as changed.
    s.update();
    EXPECT_TRUE(s.invalidItems().empty());

    // An edit inside the circle of axes marks both and everything above; the update terminates.
    s.project.inUpToDateSuccessingItems(s.get("A1"), ProjBaseItem_Axis);
    // Drops the runs of the mending update, so the list below holds those of the last update
    // alone.
    s.calcs.clear();
    s.update();
    EXPECT_EQ(s.calcs, (std::vector<std::string>{"A1", "A2", "C1", "C2", "S1", "B1"}));
    EXPECT_TRUE(s.invalidItems().empty());
}

TEST(TirNakRecalc, FrozenItemsAreSkipped) {
    Scenario s;
    TNLogCapture log;
    s.all();
    // Frozen after the full pass, so both items have valid content to keep.
    s.get("C1")->m_frozen = true;
    s.material->m_frozen = true;
    s.row("a")->m_formula.m_text = "9";
    s.params->setRecalc(true);
    s.update();
    EXPECT_TRUE(log.contains("Frozen Item 'C1', calculation skipped!"));
    EXPECT_TRUE(log.contains("Frozen Item 'M', calculation skipped!"));
    // Both keep the outdated mark and their content; what depends on them is recalculated and outdated.
    EXPECT_EQ(s.invalidItems(), (std::vector<std::string>{"M", "C1", "S1", "B1"}));
    // S1 itself runs, but it finds C1 outdated and so becomes outdated too.
    EXPECT_EQ(s.get("S1")->m_validState, BIValidState_Outdated);
    // Still 1 * 1000 from the full pass; a run with a = 9 would have given 9000.
    EXPECT_EQ(s.material->m_biMaterial->m_paramTable.m_params[MatProb_Density].m_formula.m_value, 1000.0);
}

TEST(TirNakRecalc, SetAllAxesOutdatedAndSetRecalcAll) {
    Scenario s;
    TNLogCapture log;
    s.all();
    // An axis in error must not be raised to outdated, since that would hide that its calculation
    // failed.
    s.get("A2")->m_validState = BIValidState_Error;
    s.project.setAllAxesOutdated();
    EXPECT_EQ(s.get("A1")->m_validState, BIValidState_Outdated);
    EXPECT_EQ(s.get("A2")->m_validState, BIValidState_Error);
    // C1 names A1 but stays valid: the call changes axes and does not pass the mark on.
    EXPECT_EQ(s.get("C1")->m_validState, BIValidState_Valid);

    s.project.setRecalcAll(true);
    for (const char* name : {"P", "A1", "M", "B1", "D"})
        EXPECT_TRUE(s.project.getBaseItemByName(name)->getRecalc()) << name;
    s.project.setRecalcAll(false);
    for (const char* name : {"P", "A1", "M", "B1", "D"})
        EXPECT_FALSE(s.project.getBaseItemByName(name)->getRecalc()) << name;
}

TEST(TirNakRecalc, LogDependContent) {
    TirNakProject project;
    std::vector<std::string> calcs;
    addParams(project, "P", {{"a", "1"}});
    // Never calculated in this test; its dependencies are filled in by hand, so the logged counts
    // are known.
    Probe* probe = new Probe(ProjBaseItem_CrossSec, &calcs);
    probe->m_name = "C";
    // Inserted as Z, A but expected as A, Z: the log follows the order of the keys.
    probe->m_dependItems.insertItem("Z", 0);
    probe->m_dependItems.insertItem("A", 0);
    probe->m_dependVars.insertItem("v", 0);
    // The number is the count of uses and is printed as "count 2".
    probe->m_dependParams.insertItem("a", 2);
    project.m_itemLists[ProjBaseItem_CrossSec].append(probe);
    project.m_changeRecord.m_alteredItems.append("A", -1);
    project.m_changeRecord.m_changedParams.insertItem("a", 0);

    TNLogCapture log;
    project.logDependContent();
    std::vector<std::string> got;
    for (const TNLogCapture::Line& line : log.m_lines) {
        EXPECT_EQ(line.level, TNLogLevel_Info);
        got.push_back(line.text);
    }
    const std::string sep(49, '=');
    std::vector<std::string> expected = {"TirNakProject::logDependContent start"};
    // Each type up to Drawings gets its three heading lines, even with no items in it; P and C add
    // their own lines below theirs.
    for (int type = 0; type <= ProjBaseItem_Drawings; ++type) {
        expected.push_back(sep);
        expected.push_back(std::string("logDependContent for '") + tnItemTypeTag(type) + "'");
        expected.push_back(sep);
        if (type == ProjBaseItem_Params)
            expected.push_back("PROJBASEITEM: CountIte 0 CountVar 0 Name: 'P'");
        if (type == ProjBaseItem_CrossSec) {
            const char* item[] = {"PROJBASEITEM: CountIte 2 CountVar 1 Name: 'C'", "Ite: A", "Ite: Z", "Var: v",
                                  "Occur: count 2 name a"};
            expected.insert(expected.end(), item, item + 5);
        }
    }
    const char* tail[] = {"Altered ItemsList", "A", "Altered Params", "a"};
    // The change record closes the log: altered items first, then changed parameters, each title
    // between two separators.
    expected.insert(expected.end(), {sep, tail[0], sep, tail[1], sep, tail[2], sep, tail[3]});
    expected.push_back("TirNakProject::logDependContent done");
    EXPECT_EQ(got, expected);
}

TEST(TirNakRecalc, LogInfoOfParamTrees) {
    TirNakParamTrees tree;
    // Entered as b, a; the numbered lines must come in key order, so a is number 0.
    tree.insertItem("b", AiValue(AiValue_Float, 2.5, 0));
    tree.insertItem("a", AiValue(AiValue_Float, -1, 0));
    tree.m_validParamValueTree = true;
    TNLogCapture log;
    tree.logInfo("title");
    // Stops the test before the three lines are read by index if there are fewer.
    ASSERT_EQ(log.m_lines.size(), 3u);
    EXPECT_EQ(log.m_lines[0].text, "TirNakParamTrees::logInfo name title count 2 valid 1");
    EXPECT_EQ(log.m_lines[1].text, "0 'a' -1");
    EXPECT_EQ(log.m_lines[2].text, "1 'b' 2.5");
}

TEST(TirNakRecalc, StandaloneBridgeProject) {
    Scenario s;
    TNLogCapture log;
    // B2, Unused and M are not reached from B1 and must be missing from the copy. P2 is not used
    // by B1 either, yet it is expected there: Params items are copied without regard to use.
    s.probe(ProjBaseItem_Bridges, "B2", {"C1"}, {});
    s.probe(ProjBaseItem_Axis, "Unused", {}, {});
    addParams(s.project, "P2", {{"z", "1"}});
    s.all();

    // Null is returned for a missing item, for an item that is not a bridge and for a bridge that
    // is outdated or in error.
    EXPECT_EQ(s.project.preCalcProjectFull(nullptr), nullptr);
    EXPECT_EQ(s.project.preCalcProjectFull(s.get("S1")), nullptr); // not a bridge
    s.get("B1")->m_validState = BIValidState_Outdated;
    EXPECT_EQ(s.project.preCalcProjectFull(s.get("B1")), nullptr);
    s.get("B1")->m_validState = BIValidState_Error;
    EXPECT_EQ(s.project.preCalcProjectFull(s.get("B1")), nullptr);
    // Restored, since a copy is made for a valid bridge only.
    s.get("B1")->m_validState = BIValidState_Valid;

    // Changed before copying, so that the check on the copy shows the settings are carried over.
    s.project.m_projSetting.m_angleUnit = TNAngleUnit_Gon;
    const std::string before = document(s.project);
    TirNakProject* full = s.project.preCalcProjectFull(s.get("B1"));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(document(s.project), before); // the open project is not changed
    EXPECT_EQ(full->m_projSetting.m_angleUnit, TNAngleUnit_Gon);
    std::vector<std::string> copied;
    for (int type = 0; type < ProjBaseItem_Max; ++type)
        for (TNProjItemNode* node = full->m_itemLists[type].m_head; node; node = node->m_next)
            copied.push_back(std::string(tnItemTypeTag(type)) + ":" + node->m_item->m_name.text());
    // From B1 the references lead to S1 and C2, on to C1 and A2, and from C1 to A1.
    EXPECT_EQ(copied, (std::vector<std::string>{"Params:P", "Params:P2", "Axis:A1", "Axis:A2", "CrossSec:C1",
                                                "CrossSec:C2", "Segments:S1", "Bridges:B1"}));
    // Its parameters are calculated and its values built.
    EXPECT_EQ(keys(full->m_paramTrees), (std::vector<std::string>{"a", "b", "c", "z"}));
    EXPECT_EQ(full->getBaseItemByName("P2")->m_validState, BIValidState_Valid);
    // The returned project belongs to the caller.
    delete full;
}
