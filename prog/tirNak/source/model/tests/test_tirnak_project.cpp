/*
 * Checks the project as the holder of one item list and one folder root per type: finding, adding
 * and removing items, clearing, and listing names. Further tests cover free functions that split
 * names, combine valid states and rewrite umlauts. Real items are added through tnitem::add, and a
 * fake item class records the arguments that the project passes on. The project reaches the tree
 * and the frame through two pointers that may be null, and small fakes behind them count the
 * calls.
 */
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walks the m_next links from the head, so a broken link or a wrong order shows up. The count and
// the tail are not looked at and need checks of their own.
std::vector<std::string> names(const TNProjItemList& list) {
    std::vector<std::string> out;
    for (TNProjItemNode* node = list.m_head; node; node = node->m_next)
        out.push_back(node->m_item->m_name.text());
    return out;
}

// Sub-item names of a fake kind: "<name>|k<kind>f<flag>".
class NamedParts : public ProjBaseItem {
public:
    explicit NamedParts(int type) : ProjBaseItem(type) {}
    // Puts the arguments into the text, so a call with kind 5 and flag 7 on item G1 shows up as
    // "G1|k5f7".
    void appendSubItemNames(AIStringList* list, int kind, int flag) override {
        AIString text(m_name);
        text.appendFormat("|k%df%d", kind, flag);
        list->append(text, -1);
    }
};

// The project creates items from a type number and could not make this class, so the item is
// appended to the list of its type directly.
void addNamedParts(TirNakProject& project, int type, const char* name) {
    NamedParts* item = new NamedParts(type);
    item->m_name = name;
    project.m_itemLists[type].append(item);
}

} // namespace

// Lookups go by type and name or by name alone. Duplicate names, an unnamed item and type numbers
// out of range are all in play, and none of them may lead to a wrong item.
TEST(TirNakProject, Lookups) {
    TirNakProject project;
    ProjBaseItem* axis1 = tnitem::add(project, ProjBaseItem_Axis, "A");
    tnitem::add(project, ProjBaseItem_Axis, "A"); // same name: lookups find the first
    // The unnamed item exists so that the lookups of an empty name below have something they could
    // wrongly return.
    ProjBaseItem* unnamed = tnitem::add(project, ProjBaseItem_Axis, "");
    ProjBaseItem* params = tnitem::add(project, ProjBaseItem_Params, "A");
    ProjBaseItem* bridge = tnitem::add(project, ProjBaseItem_Bridges, "B");

    struct Case {
        int type;
        const char* name;
        ProjBaseItem* expected;
    };
    // The name "A" exists under two types, so the type has to decide. Types 15 and -1 are outside
    // the range and give null.
    const Case cases[] = {{ProjBaseItem_Axis, "A", axis1},
                          {ProjBaseItem_Params, "A", params},
                          {ProjBaseItem_Bridges, "B", bridge},
                          {ProjBaseItem_Axis, "B", nullptr},
                          {ProjBaseItem_Axis, "", nullptr},
                          {15, "A", nullptr},
                          {-1, "A", nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(project.getBaseItem(c.type, c.name), c.expected) << c.type << " " << c.name;

    EXPECT_EQ(project.getBaseItemByName("A"), params); // types in order: Params before Axis
    EXPECT_EQ(project.getBaseItemByName("B"), bridge);
    EXPECT_EQ(project.getBaseItemByName(""), nullptr);
    EXPECT_NE(unnamed, nullptr);
    EXPECT_FALSE(project.isNameUnused("B"));
    EXPECT_TRUE(project.isNameUnused("C"));
    // An empty name is reported as unused although an unnamed item is in the project.
    EXPECT_TRUE(project.isNameUnused(""));

    AIStringList list;
    list.append("old", -1);
    // The last argument tells whether the list is emptied first. With false the names are added
    // behind "old", the unnamed item as an empty line.
    project.appendItemNames(&list, ProjBaseItem_Axis, false);
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"old", "A", "A", ""}));
    project.appendItemNames(&list, ProjBaseItem_Bridges, true);
    EXPECT_EQ(tnitem::lines(list), std::vector<std::string>{"B"});
    // An unknown type adds no names, but the list is still emptied.
    project.appendItemNames(&list, 15, true);
    EXPECT_TRUE(tnitem::lines(list).empty());
}

TEST(TirNakProject, AppendAndRemoveItems) {
    TirNakProject project;
    {
        TNLogCapture log;
        // A type number out of range gives null and one logged error per call, two in all.
        EXPECT_EQ(project.appendProjItem(15), nullptr);
        EXPECT_EQ(project.appendProjItem(-1), nullptr);
        EXPECT_EQ(log.count(TNLogLevel_Error), 2);
        EXPECT_TRUE(log.contains("Error: TirNakProject::appendProjItem: severe programmer error!!!"));
    }
    // A new item has its type but no name yet, so naming it is up to the caller.
    ProjBaseItem* fresh = project.appendProjItem(ProjBaseItem_Segments);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_itemType, ProjBaseItem_Segments);
    EXPECT_TRUE(fresh->m_name.isEmpty());

    // One row for each position that needs its own relinking: the only item, the head, the middle
    // and the tail, plus an item that isn't in the list.
    struct Case {
        const char* title;
        std::vector<const char*> items;
        int removed; // index into items, -1 for an item of another list
        std::vector<std::string> remaining;
        bool result;
    };
    const std::vector<Case> cases = {
        {"only item", {"a"}, 0, {}, true},
        {"head", {"a", "b", "c"}, 0, {"b", "c"}, true},
        {"middle", {"a", "b", "c"}, 1, {"a", "c"}, true},
        {"tail", {"a", "b", "c"}, 2, {"a", "b"}, true},
        {"not in the list", {"a", "b"}, -1, {"a", "b"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TirNakProject p;
        std::vector<ProjBaseItem*> items;
        for (const char* name : c.items)
            items.push_back(tnitem::add(p, ProjBaseItem_Axis, name));
        TirNakProject other;
        // This item has the right type but belongs to another project, so removal has to go by the
        // item itself and report false.
        ProjBaseItem* stranger = tnitem::add(other, ProjBaseItem_Axis, "x");
        EXPECT_EQ(p.removeItem(c.removed >= 0 ? items[c.removed] : stranger), c.result);
        const TNProjItemList& list = p.m_itemLists[ProjBaseItem_Axis];
        EXPECT_EQ(names(list), c.remaining);
        EXPECT_EQ(list.m_count, static_cast<int>(c.remaining.size()));
        // After the last item goes, head and tail both have to be null. Otherwise the tail must be
        // the last item left, with nothing behind it, or a later append would hang its node on the
        // wrong place.
        if (c.remaining.empty()) {
            EXPECT_EQ(list.m_head, nullptr);
            EXPECT_EQ(list.m_tail, nullptr);
        } else {
            EXPECT_STREQ(list.m_tail->m_item->m_name.text(), c.remaining.back().c_str());
            EXPECT_EQ(list.m_tail->m_next, nullptr);
        }
    }
    EXPECT_FALSE(project.removeItem(nullptr));
}

// Clearing empties the item lists, texts, settings and parameter values but leaves the folder
// trees alone, so a caller who wants an empty tree has to clear the roots as well.
TEST(TirNakProject, ClearKeepsFolderRootsAndLeavesValuesValid) {
    TirNakProject project;
    EXPECT_TRUE(project.m_paramTrees.m_validParamValueTree);
    tnitem::add(project, ProjBaseItem_Params, "P");
    tnitem::add(project, ProjBaseItem_ViewGl2D, "D");
    project.m_projName = "name";
    project.m_projComment = "comment";
    project.m_transferFileName = "file.xtb";
    // Gon differs from the default, so the Degree expected below proves that the settings are
    // reset.
    project.m_projSetting.m_angleUnit = TNAngleUnit_Gon;
    project.m_paramTrees.insertItem("x", AiValue(AiValue_Float, 1.0, 0));
    // The flag is set to false so that the true found after clearing must come from clear itself.
    project.m_paramTrees.m_validParamValueTree = false;
    project.m_folderRoots[ProjBaseItem_Params].appendChild(BITreeNode_Item)->m_name = "P";

    project.clear();
    for (const TNProjItemList& list : project.m_itemLists)
        EXPECT_EQ(list.m_count, 0);
    EXPECT_TRUE(project.m_projName.isEmpty());
    EXPECT_TRUE(project.m_projComment.isEmpty());
    EXPECT_TRUE(project.m_transferFileName.isEmpty());
    EXPECT_EQ(project.m_projSetting.m_angleUnit, TNAngleUnit_Degree);
    EXPECT_EQ(project.m_paramTrees.count, 0);
    EXPECT_TRUE(project.m_paramTrees.m_validParamValueTree);
    EXPECT_NE(project.m_folderRoots[ProjBaseItem_Params].m_firstChild, nullptr);
}

// Each of these calls replaces the content of the list, as the vanished "stale" shows. Cast
// sequence names are asked from the segment groups with kind 2 and flag 1, then from the bridges
// with kind 3 and flag 0.
TEST(TirNakProject, SubItemNames) {
    TirNakProject project;
    addNamedParts(project, ProjBaseItem_SegGroup, "G1");
    addNamedParts(project, ProjBaseItem_SegGroup, "G2");
    addNamedParts(project, ProjBaseItem_Bridges, "B1");
    AIStringList list;
    list.append("stale", -1);

    project.appendCastSeqNames(&list);
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"G1|k2f1", "G2|k2f1", "B1|k3f0"}));
    project.appendSubItemNamesOfType(&list, ProjBaseItem_SegGroup, 5, 7);
    EXPECT_EQ(tnitem::lines(list), (std::vector<std::string>{"G1|k5f7", "G2|k5f7"}));
    // The single-item call passes flag 0 and asks G2 alone.
    project.appendSubItemNamesOf(&list, ProjBaseItem_SegGroup, "G2", 4);
    EXPECT_EQ(tnitem::lines(list), std::vector<std::string>{"G2|k4f0"});
    project.appendSubItemNamesOf(&list, 15, "G2", 4);
    EXPECT_TRUE(tnitem::lines(list).empty());
}

namespace {

// Stands in for the tree window, which writes its current folders into the project's roots on
// request. The counter shows how often it was asked.
class FakeTree : public AiProjTreeBase {
public:
    void grabTreeContent(TirNakProject* project) override {
        ++m_calls;
        // Segments: root holds S1, folder A holds a subfolder B (with S3) and S2; an empty folder C.
        BITreeNode& segments = project->m_folderRoots[ProjBaseItem_Segments];
        // Old entries go first, otherwise a second call would list the same items twice.
        segments.clear();
        segments.appendChild(BITreeNode_Item)->m_name = "S1";
        BITreeNode* a = segments.appendChild(BITreeNode_Folder);
        a->m_name = "A";
        // B is added to A before S2, so the expected order of A before B can't simply follow the
        // order of the children.
        BITreeNode* b = a->appendChild(BITreeNode_Folder);
        b->m_name = "B";
        b->appendChild(BITreeNode_Item)->m_name = "S3";
        a->appendChild(BITreeNode_Item)->m_name = "S2";
        segments.appendChild(BITreeNode_Folder)->m_name = "C";
        // SegBlock: no entries at all.
        project->m_folderRoots[ProjBaseItem_SegBlock].clear();
    }
    int m_calls = 0;
};

// Counts calls of clearAllEditResults. The other overrides do nothing and return false or null.
class FakeFrame : public ProjectFrame {
public:
    bool isAnyEditChanged() override { return false; }
    void refreshTree() override {}
    void reloadAllFrames() override {}
    void clearAllEditResults() override { ++m_calls; }
    ProjBaseItem* createClone(ProjBaseItem*, const AIString&, bool) override { return nullptr; }
    bool isUndoActive() override { return false; }
    void appendUndoStep(AIXmlDomTag*, const char*) override {}
    bool isLastUndoInfo(const char*) override { return false; }
    void aiFrameFit(const char*) override {}
    int m_calls = 0;
};

} // namespace

// Fetching folder contents first lets the tree update the roots, then lists each folder that
// directly holds items. The type root comes under its folder name and a folder comes before its
// subfolder. Folder C and the empty roots give no entry.
TEST(TirNakProject, FolderContentsAndFrameCalls) {
    TirNakProject project;
    TNFolderContentList contents;
    project.getFolderContents(&contents); // no tree: empty roots give nothing
    EXPECT_EQ(contents.count(), 0);

    FakeTree tree;
    project.m_projTree = &tree;
    project.getFolderContents(&contents);
    EXPECT_EQ(tree.m_calls, 1);
    std::vector<std::string> got;
    for (const TNFolderContent& content : contents) {
        std::string line = std::string(content.m_folderName.text()) + ":";
        for (const std::string& name : tnitem::lines(content.m_itemNames))
            line += " " + name;
        got.push_back(line);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"Segments: S1", "A: S2", "B: S3"}));

    project.clearAllEditResults(); // no frame: nothing
    FakeFrame frame;
    project.m_projectFrame = &frame;
    project.clearAllEditResults();
    EXPECT_EQ(frame.m_calls, 1);
}

// The two split functions differ in strictness. tnSplitSubItemName cuts at the first '|' unless
// that is the first character, so "A|B|C" gives "A" and "B|C". tnSplitItemAndSub needs exactly one
// separator, so it refuses "A|B|C" but accepts "|A" with an empty item name.
TEST(TirNakProject, NameHelpers) {
    struct Split {
        const char* name;
        const char* item;
        bool found;
        const char* sub;
        bool pairOk;
        const char* pairItem;
        const char* pairSub;
    };
    const Split splits[] = {
        {"A", "A", false, "", false, "", ""},       {"A|B", "A", true, "B", true, "A", "B"},
        {"A|B|C", "A", true, "B|C", false, "", ""}, {"|A", "|A", false, "", true, "", "A"},
        {"A|", "A", true, "", true, "A", ""},       {"", "", false, "", false, "", ""},
    };
    for (const Split& s : splits) {
        SCOPED_TRACE(s.name);
        // Starting with the opposite of the expected value, and with "stale" in the text, shows
        // that both outputs are written even when nothing is found.
        bool found = !s.found;
        AIString sub("stale");
        AIString item = tnSplitSubItemName(s.name, &found, &sub);
        EXPECT_STREQ(item.text(), s.item);
        EXPECT_EQ(found, s.found);
        EXPECT_STREQ(sub.text(), s.sub);
        // Both outputs are optional here, unlike in tnSplitItemAndSub, which returns false when
        // either one is null.
        EXPECT_STREQ(tnSplitSubItemName(s.name, nullptr, nullptr).text(), s.item);

        AIString pairItem, pairSub;
        EXPECT_EQ(tnSplitItemAndSub(&pairItem, &pairSub, s.name), s.pairOk);
        if (s.pairOk) {
            EXPECT_STREQ(pairItem.text(), s.pairItem);
            EXPECT_STREQ(pairSub.text(), s.pairSub);
        }
        EXPECT_EQ(tnHasSubItemSeparator(s.name), std::string(s.name).find('|') != std::string::npos);
    }
    AIString out;
    EXPECT_FALSE(tnSplitItemAndSub(nullptr, &out, "A|B"));
    EXPECT_FALSE(tnSplitItemAndSub(&out, nullptr, "A|B"));

    // Levels 0 to 3 give one bit each, 1 << level. Other levels give 0, which adds nothing to a
    // mask.
    const int flags[] = {1, 2, 4, 8, 0};
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(tnSegmentLevelFlag(level), flags[level]);
    EXPECT_EQ(tnSegmentLevelFlag(-1), 0);

    struct States {
        int a, b, combined;
    };
    // Two 1s give 1, and a 2 beside a 1 or another 2 gives 2. A 0 or a 3 on either side gives 0. A
    // 5 is accepted beside a 2 but gives 0 beside a 1 or another 5.
    const States states[] = {{1, 1, 1}, {1, 2, 2}, {2, 1, 2}, {2, 2, 2}, {0, 1, 0}, {1, 0, 0},
                             {3, 1, 0}, {2, 3, 0}, {1, 5, 0}, {5, 5, 0}, {2, 5, 2}};
    for (const States& s : states)
        EXPECT_EQ(tnCombineValidStates(s.a, s.b), s.combined) << s.a << " " << s.b;

    EXPECT_FALSE(tnIsReservedName("Group 0"));
    EXPECT_STREQ(tnProgramVersion(), "V 2.51");
    EXPECT_STREQ(tnProgramVersionSuffix(), "");
}

TEST(TirNakProject, Umlauts) {
    struct Case {
        const char* text;
        int count;
        const char* transliterated;
    };
    // The texts are single-byte Latin-1. The first literal is split because the c of "cke" is a
    // hex digit and would be read as part of the escape. Sharp s counts as an umlaut and becomes
    // "ss", while the accented e stays as it is. Null acts like an empty text.
    const Case cases[] = {
        {"Br\xFC"
         "cke",
         1, "Bruecke"},
        {"\xC4\xD6\xDC\xDF\xE4\xF6\xFC", 7, "AeOeUessaeoeue"},
        {"plain \xE9", 0, "plain \xE9"},
        {"", 0, ""},
        {nullptr, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(aiCountUmlauts(c.text), c.count);
        // The old content shows that the result replaces the output text, for null input too.
        AIString out("stale");
        aiTransliterateUmlauts(out, c.text);
        EXPECT_STREQ(out.text(), c.transliterated);
    }
}
