/*
 * Tests a binary tree that balances itself on insertion and makes a sorted list of its nodes on
 * demand. The tests read the tree's fields directly (root, balance, count, listValid, listHead),
 * so they pin its inner state as well as its answers. One helper recomputes heights to check the
 * stored balances, the other makes the list and copies its keys. Larger inputs are compared with
 * what std::set and std::sort give for the same keys.
 */
#include "ai_bintree.h"
#include "ai_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

typedef TTAIBinTree<int, int> IntTree;

// Height of a subtree; records every balance that is out of range or disagrees with the heights.
template <class K, class V> int checkedHeight(const TTAIBinTreeNode<K, V>* node, int* badNodes) {
    // An empty subtree has height 0 and a leaf 1, so a node with only a right leaf must store the
    // balance 1 - 0 = 1, and one with only a left leaf -1.
    if (!node)
        return 0;
    const int left = checkedHeight(node->left, badNodes);
    const int right = checkedHeight(node->right, badNodes);
    // Adds to the caller's counter and never resets it, so the caller starts it at 0.
    if (node->balance < -1 || node->balance > 1 || node->balance != right - left)
        (*badNodes)++;
    return std::max(left, right) + 1;
}

// Takes the tree by non-const reference, as making the list changes it. The keys are copied out,
// so they stay usable after the next insertion drops the list.
template <class K, class V> std::vector<K> listedKeys(TTAIBinTree<K, V>& tree) {
    std::vector<K> keys;
    tree.makeOrderedList();
    for (auto* item = tree.listHead; item; item = item->next)
        keys.push_back(item->node->key);
    return keys;
}

// A list made from an empty tree is valid and has a null head, so listHead alone does not tell
// whether the list has been made; listValid does.
TEST(AIBinTree, EmptyTree) {
    IntTree tree;
    EXPECT_EQ(tree.root, nullptr);
    EXPECT_EQ(tree.count, 0);
    EXPECT_EQ(tree.getObjectByLabel(1), nullptr);
    tree.makeOrderedList();
    EXPECT_EQ(tree.listHead, nullptr);
    EXPECT_EQ(tree.listValid, 1);
}

TEST(AIBinTree, AscendingThreeRotateToBalancedRoot) {
    IntTree tree;
    // After 1 and 2 the root is 1 with balance 1. Adding 3 would make it 2, so a left rotation
    // lifts 2 to the root with 1 and 3 as its leaves.
    for (int k : {1, 2, 3})
        EXPECT_TRUE(tree.insertItem(k, k * 10));
    ASSERT_NE(tree.root, nullptr);
    EXPECT_EQ(tree.root->key, 2);
    EXPECT_EQ(tree.root->balance, 0);
    ASSERT_NE(tree.root->left, nullptr);
    ASSERT_NE(tree.root->right, nullptr);
    EXPECT_EQ(tree.root->left->key, 1);
    EXPECT_EQ(tree.root->left->balance, 0);
    EXPECT_EQ(tree.root->right->key, 3);
    EXPECT_EQ(tree.root->right->balance, 0);
    EXPECT_EQ(tree.count, 3);
}

TEST(AIBinTree, DuplicateKeepsFirstValue) {
    IntTree tree;
    EXPECT_TRUE(tree.insertItem(5, 50));
    EXPECT_TRUE(tree.insertItem(7, 70));
    // The refused insertion leaves the value at 50 and the count at 2, and existsFlag reads 0
    // after it.
    EXPECT_FALSE(tree.insertItem(5, 99));
    EXPECT_EQ(tree.existsFlag, 0);
    EXPECT_EQ(tree.count, 2);
    ASSERT_NE(tree.getObjectByLabel(5), nullptr);
    EXPECT_EQ(*tree.getObjectByLabel(5), 50);
    // Values are changed in place through the lookup.
    *tree.getObjectByLabel(7) = 71;
    EXPECT_EQ(*tree.getObjectByLabel(7), 71);
    EXPECT_EQ(tree.getObjectByLabel(6), nullptr);
}

TEST(AIBinTree, OrderedListIsRebuiltAfterInsertion) {
    TTAIBinTree<AIString, int> tree;
    tree.insertItem("b", 2);
    tree.insertItem("a", 1);
    tree.insertItem("c", 3);
    std::vector<AIString> keys = listedKeys(tree);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_STREQ(keys[0].text(), "a");
    EXPECT_STREQ(keys[1].text(), "b");
    EXPECT_STREQ(keys[2].text(), "c");
    // The helper walks with a pointer of its own, so the cursor still stands where makeOrderedList
    // put it, at the head.
    EXPECT_EQ(tree.listCursor, tree.listHead);

    tree.insertItem("d", 4);
    // A new node makes the old list incomplete, so a successful insertion drops it at once; the
    // next makeOrderedList builds one that includes "d".
    EXPECT_EQ(tree.listValid, 0);
    EXPECT_EQ(tree.listHead, nullptr);
    keys = listedKeys(tree);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_STREQ(keys[3].text(), "d");

    // A failed insertion keeps the list.
    EXPECT_FALSE(tree.insertItem("a", 9));
    EXPECT_EQ(tree.listValid, 1);
}

TEST(AIBinTree, ListMadeOnEmptyTreeDoesNotHideFirstEntry) {
    IntTree tree;
    tree.makeOrderedList();
    // The list made just before is valid but empty. If this insertion left it valid, the keys read
    // back could miss the 4.
    tree.insertItem(4, 40);
    EXPECT_EQ(listedKeys(tree), std::vector<int>{4});
}

TEST(AIBinTree, EmptyStringKeysAreNeverFoundAndAlwaysAdded) {
    TTAIBinTree<AIString, AIString> tree;
    EXPECT_TRUE(tree.insertItem("m", "x"));
    // Keys without text are exempt from the duplicate check: each insertion adds a node, which
    // brings the count to 4, yet a lookup with such a key gives null. The nodes still take part in
    // balancing, hence the height check at the end.
    EXPECT_TRUE(tree.insertItem(AIString(), "first"));
    EXPECT_TRUE(tree.insertItem(AIString(), "second"));
    EXPECT_TRUE(tree.insertItem("", "third"));
    EXPECT_EQ(tree.count, 4);
    EXPECT_EQ(tree.getObjectByLabel(AIString()), nullptr);
    ASSERT_NE(tree.getObjectByLabel("m"), nullptr);
    EXPECT_STREQ(tree.getObjectByLabel("m")->text(), "x");
    int bad = 0;
    checkedHeight(tree.root, &bad);
    EXPECT_EQ(bad, 0);
}

TEST(AIBinTree, ClearAndRefill) {
    IntTree tree;
    for (int i = 0; i < 1000; i++)
        tree.insertItem(i, -i);
    // The list is made first so that clear has one to drop: its items point to nodes that are
    // going away.
    tree.makeOrderedList();
    tree.clear();
    EXPECT_EQ(tree.count, 0);
    EXPECT_EQ(tree.root, nullptr);
    EXPECT_EQ(tree.listHead, nullptr);
    EXPECT_EQ(tree.listValid, 0);
    EXPECT_EQ(tree.getObjectByLabel(10), nullptr);
    // The refill runs in the opposite order and stores i where -i stood, so reading 10 for key 10,
    // not -10, shows that the entry is a new one.
    for (int i = 999; i >= 0; i--)
        EXPECT_TRUE(tree.insertItem(i, i));
    EXPECT_EQ(tree.count, 1000);
    EXPECT_EQ(*tree.getObjectByLabel(10), 10);
}

TEST(AIBinTree, CopyIsDeepAndKeepsShape) {
    TTAIBinTree<int, AIString> tree;
    // 101 is prime, so the 50 keys differ (0, 37, 74, 10, ...) and come in mixed order. Key 0,
    // from i = 0, is used further down.
    for (int i = 0; i < 50; i++)
        tree.insertItem((i * 37) % 101, "v");
    // Made before copying, to show that the copy starts without a list: the items of this one
    // point to the nodes of `tree`.
    tree.makeOrderedList();

    TTAIBinTree<int, AIString> copy(tree);
    EXPECT_EQ(copy.count, tree.count);
    EXPECT_EQ(copy.listValid, 0);
    EXPECT_EQ(copy.listHead, nullptr);
    // Same shape and balances, separate nodes.
    std::vector<const TTAIBinTreeNode<int, AIString>*> a{tree.root}, b{copy.root};
    // Both trees are walked in step, with a stack each. Null children are pushed too, so a child
    // present in only one tree fails the ASSERT before `y` is read.
    while (!a.empty()) {
        const auto* x = a.back();
        const auto* y = b.back();
        a.pop_back();
        b.pop_back();
        ASSERT_EQ(x == nullptr, y == nullptr);
        if (!x)
            continue;
        EXPECT_NE(x, y);
        EXPECT_EQ(x->key, y->key);
        EXPECT_EQ(x->balance, y->balance);
        a.push_back(x->left);
        a.push_back(x->right);
        b.push_back(y->left);
        b.push_back(y->right);
    }
    // Changing a value in the copy must not show in the source: the strings are separate as well
    // as the nodes.
    copy.getObjectByLabel(0)->append("w");
    EXPECT_STREQ(tree.getObjectByLabel(0)->text(), "v");

    TTAIBinTree<int, AIString> assigned;
    // The target starts with an entry and a list of its own. Key 1000 cannot come from `tree`,
    // whose keys stay below 101, so finding it later would mean that old nodes survived.
    assigned.insertItem(1000, "old");
    assigned.makeOrderedList();
    assigned = tree;
    EXPECT_EQ(assigned.count, tree.count);
    EXPECT_EQ(assigned.getObjectByLabel(1000), nullptr);
    EXPECT_EQ(assigned.listValid, 0);
    EXPECT_EQ(listedKeys(assigned), listedKeys(tree));
    // Assigned to itself through another name, as a caller holding two references may.
    const TTAIBinTree<int, AIString>& same = assigned;
    // Source and target are one object here: clearing the target before copying would lose the
    // entries and leave a count of 0 instead of 50.
    assigned = same;
    EXPECT_EQ(assigned.count, tree.count);
}

// Random insertions keep every balance in -1..1 and equal to the height difference; the list is sorted.
TEST(AIBinTree, RandomInsertionsStayBalancedAndSorted) {
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> dist(-5000, 5000);
        IntTree tree;
        std::set<int> expected;
        for (int i = 0; i < 4000; i++) {
            int k = dist(rng);
            // The set serves as the model: its insert answers false for a key drawn before, and
            // the tree must agree. With 4000 draws from 10001 values, repeats are practically
            // certain.
            EXPECT_EQ(tree.insertItem(k, k), expected.insert(k).second);
        }
        int bad = 0;
        const int height = checkedHeight(tree.root, &bad);
        EXPECT_EQ(bad, 0) << "seed " << seed;
        // For 4000 keys log2 is about 11.97, and 1.44 times that is about 17.2, so 18 leaves
        // little room above the bound.
        EXPECT_LE(height, 18); // 1.44 log2(n) bounds an AVL tree
        EXPECT_EQ(tree.count, static_cast<int>(expected.size()));
        EXPECT_EQ(listedKeys(tree), std::vector<int>(expected.begin(), expected.end()));
        // Looks up each key as well, since a sorted list alone does not show that the search from
        // the root reaches every node.
        for (int k : expected)
            ASSERT_NE(tree.getObjectByLabel(k), nullptr);
    }
}

// Sorted input exercises the single rotations, alternating input the double ones.
TEST(AIBinTree, OrderedInputsStayBalanced) {
    const std::vector<std::vector<int>> inputs = [] {
        std::vector<int> up, down, zigzag;
        for (int i = 0; i < 3000; i++) {
            up.push_back(i);
            down.push_back(-i);
            // Gives 0, 1, -2, 3, -4, ...: each key lies beyond one end of those before it, so the
            // tree grows at both ends in turn.
            zigzag.push_back(i % 2 ? i : -i);
        }
        // In 3, 1, 2 the last key lands right of 1 in the left subtree of 3, which takes a double
        // rotation to bring 2 to the root; 1, 3, 2 is the mirror case.
        return std::vector<std::vector<int>>{up, down, zigzag, {3, 1, 2}, {1, 3, 2}};
    }();
    for (const auto& keys : inputs) {
        IntTree tree;
        for (int k : keys)
            tree.insertItem(k, 0);
        int bad = 0;
        checkedHeight(tree.root, &bad);
        EXPECT_EQ(bad, 0);
        // No input repeats a key, so the sorted input can be compared with the list directly.
        std::vector<int> sorted(keys);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(listedKeys(tree), sorted);
    }
}

} // namespace
