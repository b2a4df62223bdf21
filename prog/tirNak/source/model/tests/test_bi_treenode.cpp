/*
 * Tests the tree of folders and item entries: its walk, its XML form, the search by name and how
 * deep nesting is handled. Nodes are linked by parent and child pointers, and the tests turn a
 * tree into indented text to compare structure, order and frozen flags in one string. The frozen
 * flag is the delicate part, since a folder's flag is stored with its children and has to be
 * recovered from them when the tree is opened.
 */
#include "model/bi_treenode.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One line per node below the root, depth first: indent, 'F' or 'I', name, '*' when a frozen folder.
std::string dump(const BITreeNode& root) {
    std::string out;
    // The walk is called on the root, which limits it, and takes the current node as its position.
    // Starting from the root itself leaves the root out of the output.
    for (const BITreeNode* node = root.nextInSubtree(&root); node; node = root.nextInSubtree(node)) {
        int depth = 0;
        // Counts the folders between the node and the root, so a direct child has depth 0 and no
        // indent.
        for (const BITreeNode* p = node->m_parent; p != &root; p = p->m_parent)
            ++depth;
        out += std::string(depth, ' ') + (node->m_nodeType == BITreeNode_Item ? "I " : "F ") + node->m_name.text() +
               (node->isFrozenFolder() ? "*" : "") + "\n";
    }
    return out;
}

// Goes through real text and a fresh parse, so anything missing from the written XML is lost in
// the second tree. Returns that text for checks on single entries.
std::string roundTrip(const BITreeNode& tree, BITreeNode& into) {
    tnxml::Doc doc("AllSegments");
    tree.saveToXml(doc.element);
    std::string text = doc.text();
    tnxml::Tree back = tnxml::parse(text);
    into.openFromXml(tnxml::first(back));
    return text;
}

} // namespace

TEST(BITreeNode, FrozenFlagsSurviveSaveAndOpen) {
    BITreeNode root;
    BITreeNode* full = root.appendChild(BITreeNode_Folder);
    full->m_name = "Full";
    full->setFrozen(1);
    full->appendChild(BITreeNode_Item)->m_name = "S1";
    // Has no child that could carry its flag, which is the case the extra attribute covers.
    BITreeNode* empty = root.appendChild(BITreeNode_Folder);
    empty->m_name = "Empty";
    empty->setFrozen(1);
    BITreeNode* open = root.appendChild(BITreeNode_Folder);
    open->m_name = "Open";
    BITreeNode* item = root.appendChild(BITreeNode_Item);
    item->m_name = "S2";
    item->setFrozen(1); // ignored for an entry

    BITreeNode back;
    std::string text = roundTrip(root, back);
    EXPECT_EQ(dump(back), "F Full*\n I S1\nF Empty*\nF Open\nI S2\n");
    EXPECT_EQ(dump(back), dump(root));
    // Each child carries its containing folder's flag; only the childless frozen folder its own.
    EXPECT_NE(text.find("<BITreeItem Type='Item' Name='S1' Frozen='1'/>"), std::string::npos);
    // Frozen='0' is the flag of the root that contains the folder; the folder's own flag is in
    // SelfFrozen.
    EXPECT_NE(text.find("<BITreeItem Type='Folder' Name='Empty' Frozen='0' SelfFrozen='1'/>"), std::string::npos);

    // A frozen root without children keeps its flag too.
    BITreeNode frozenRoot;
    frozenRoot.setFrozen(1);
    BITreeNode backRoot;
    roundTrip(frozenRoot, backRoot);
    EXPECT_EQ(backRoot.isFrozenFolder(), 1);
}

// Opens hand-written XML, including incomplete forms, and compares the resulting tree and the
// root's flag.
TEST(BITreeNode, ReadsStoredTrees) {
    struct Case {
        const char* title;
        const char* xml;
        const char* tree;
        int rootFrozen;
    };
    // In the flag case x says 0 and y, read after it, says 1, so folder F ends up frozen even
    // though its own entry says Frozen='0': that attribute belongs to the root. In the nested case
    // d follows two closed folders and must land beside a, not inside it.
    const Case cases[] = {
        {"no content", "<All/>", "", 0},
        {"type absent or unknown gives a folder",
         "<All><BITreeContent><BITreeItem Name='A'/><BITreeItem Type='unknown' Name='B'/></BITreeContent></All>",
         "F A\nF B\n", 0},
        {"frozen flag read from the children, last wins",
         "<All><BITreeContent><BITreeItem Type='Folder' Name='F' Frozen='0'><BITreeItem Type='Item' Name='x' "
         "Frozen='0'/><BITreeItem Type='Item' Name='y' Frozen='1'/></BITreeItem></BITreeContent></All>",
         "F F*\n I x\n I y\n", 0},
        {"root flag from its children",
         "<All><BITreeContent><BITreeItem Type='Item' Name='x' Frozen='1'/></BITreeContent></All>", "I x\n", 1},
        {"nested and back up",
         "<All><BITreeContent><BITreeItem Type='Folder' Name='a'><BITreeItem Type='Folder' Name='b'><BITreeItem "
         "Type='Item' Name='c'/></BITreeItem></BITreeItem><BITreeItem Type='Item' Name='d'/></BITreeContent></All>",
         "F a\n F b\n  I c\nI d\n", 0},
        {"first content element only",
         "<All><BITreeContent><BITreeItem Type='Item' Name='1'/></BITreeContent><BITreeContent><BITreeItem "
         "Type='Item' Name='2'/></BITreeContent></All>",
         "I 1\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        tnxml::Tree doc = tnxml::parse(c.xml);
        BITreeNode root;
        // Old content and an old flag that opening has to remove, even when the XML has no content
        // element at all.
        root.appendChild(BITreeNode_Item)->m_name = "stale";
        root.setFrozen(1);
        root.openFromXml(tnxml::first(doc));
        EXPECT_EQ(dump(root), c.tree);
        EXPECT_EQ(root.isFrozenFolder(), c.rootFrozen);
    }
}

TEST(BITreeNode, FindsDepthFirstAndEnsuresEntries) {
    BITreeNode root;
    BITreeNode* folder = root.appendChild(BITreeNode_Folder);
    folder->m_name = "F";
    BITreeNode* inner = folder->appendChild(BITreeNode_Item);
    inner->m_name = "X";
    BITreeNode* outer = root.appendChild(BITreeNode_Item);
    outer->m_name = "X";

    // Folder F comes before the second X, so the depth-first search meets the one inside F first.
    EXPECT_EQ(root.findByName("X"), inner);
    EXPECT_EQ(root.findByName("F"), folder);
    EXPECT_EQ(root.findByName("missing"), nullptr);
    // An empty name finds nothing.
    EXPECT_EQ(root.findByName(""), nullptr);

    // The result says whether an entry was added. X exists, one of them inside a folder, so
    // nothing is added; Y is new and goes to the end of the root as an item.
    EXPECT_FALSE(root.ensureItemEntry("X"));
    EXPECT_TRUE(root.ensureItemEntry("Y"));
    EXPECT_EQ(root.m_lastChild->m_name, "Y");
    EXPECT_EQ(root.m_lastChild->m_nodeType, BITreeNode_Item);
    EXPECT_FALSE(root.ensureItemEntry("Y"));

    // Both end pointers must be reset, or a later append would link to a deleted node.
    root.clear();
    EXPECT_EQ(root.m_firstChild, nullptr);
    EXPECT_EQ(root.m_lastChild, nullptr);
}

// A file may nest folders arbitrarily deep: reading, writing, searching and deleting must not recurse.
TEST(BITreeNode, DeepNestingIsSafe) {
    const int depth = 100000;
    tnxml::Doc doc("All");
    AIXmlDomTag* tag = doc.element->addChildTag("BITreeContent", nullptr);
    // Each new tag becomes the parent of the next, giving one chain of 100000 folders. Only the
    // last one is named "deepest", so finding it proves that the whole chain was read.
    for (int i = 0; i < depth; ++i) {
        tag = tag->addChildTag("BITreeItem", nullptr);
        tag->addAttribute("Type", "Folder");
        tag->addAttribute("Name", i == depth - 1 ? "deepest" : "f");
    }
    BITreeNode root;
    root.openFromXml(doc.element);
    BITreeNode* deepest = root.findByName("deepest");
    ASSERT_NE(deepest, nullptr);
    // The deepest folder has no children, so its flag has to survive in its own entry.
    deepest->setFrozen(1);

    tnxml::Doc again("All");
    // Passes the element tree on directly, without the text step of roundTrip. When the test ends,
    // both node chains are deleted as well.
    root.saveToXml(again.element);
    BITreeNode back;
    back.openFromXml(again.element);
    BITreeNode* found = back.findByName("deepest");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->isFrozenFolder(), 1);
    EXPECT_EQ(found->m_firstChild, nullptr);
}
