/*
 * Checks the array helpers, which work on a bare pointer and count, and the node array class,
 * which holds such a pair itself. The tests fill entries with known values, change the count,
 * copy, free or send the nodes through XML tags, then read the values back. The value of an entry
 * tells whether it was kept, reset in place or newly made.
 */
#include "axis/axis_nodearray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A fresh entry holds -1, a reset or cleared one 0: so the tests see which entries were made anew.
struct Entry {
    int value = -1;
    void reset() { value = 0; }
    void clear() { value = 0; }
};

// Owns the array for one test case: the pointer and count begin as null and 0, which
// aiReallocItems takes as the empty state, and the destructor releases what is left.
struct Store {
    ~Store() { aiFreeItems(items, count); }
    explicit Store(std::vector<int> values = {}) {
        aiReallocItems(items, count, static_cast<int>(values.size()));
        for (int i = 0; i < count; ++i)
            items[i].value = values[static_cast<size_t>(i)];
    }
    std::vector<int> values() const {
        std::vector<int> out;
        for (int i = 0; i < count; ++i)
            out.push_back(items[i].value);
        return out;
    }
    Entry* items = nullptr;
    int count = 0;
};

// The using declarations make the inherited methods public, so the tests can call them directly.
class Nodes : public AxisNodeArray<Entry> {
public:
    using AxisNodeArray::copyNodes;
    using AxisNodeArray::freeNodes;
    using AxisNodeArray::readNodeTags;
    using AxisNodeArray::reallocNodes;
    using AxisNodeArray::reallocOrClearNodes;
    using AxisNodeArray::writeNodeTags;
};

} // namespace

TEST(AxisNodeStore, CountChangesAtTheEdges) {
    const struct {
        const char* what;
        std::vector<int> before;
        int n;
        // False when the count stays as it is, with a negative n counting as 0. Shrinking also
        // makes fresh entries: {4, 5, 6} with n = 1 gives {-1}, not {4}.
        bool made;               // aiReallocItems: fresh entries
        std::vector<int> after;  // aiReallocItems
        // Differs from the column before only at an equal count: {4, 5} with n = 2 stays {4, 5}
        // under aiReallocItems but becomes {0, 0} here.
        std::vector<int> resets; // aiResizeOrResetItems
    } cases[] = {
        {"none to none", {}, 0, false, {}, {}},
        {"none to negative", {}, -3, false, {}, {}},
        {"none to one", {}, 1, true, {-1}, {-1}},
        {"grow", {4, 5}, 3, true, {-1, -1, -1}, {-1, -1, -1}},
        {"same count", {4, 5}, 2, false, {4, 5}, {0, 0}},
        {"shrink", {4, 5, 6}, 1, true, {-1}, {-1}},
        {"to none", {4, 5}, 0, true, {}, {}},
        {"negative frees", {4, 5}, -1, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store realloc(c.before);
        EXPECT_EQ(aiReallocItems(realloc.items, realloc.count, c.n), c.made);
        EXPECT_EQ(realloc.values(), c.after);
        EXPECT_EQ(realloc.items == nullptr, realloc.count == 0);
        // A second store is needed, since the first call may already have replaced the entries.
        Store reset(c.before);
        aiResizeOrResetItems(reset.items, reset.count, c.n);
        EXPECT_EQ(reset.values(), c.resets);
    }
}

TEST(AxisNodeStore, NodesClearCopyAndFree) {
    Nodes nodes;
    EXPECT_TRUE(nodes.reallocNodes(2));
    nodes.m_nodes[0].value = 7;
    nodes.m_nodes[1].value = 8;
    EXPECT_FALSE(nodes.reallocNodes(2));
    EXPECT_EQ(nodes.m_nodes[1].value, 8);
    Nodes copy;
    // The copy gets the source's count first, so copying between different counts is not covered
    // here.
    copy.reallocNodes(2);
    copy.copyNodes(nodes);
    EXPECT_EQ(copy.m_nodes[0].value, 7);
    EXPECT_EQ(copy.m_nodes[1].value, 8);
    nodes.reallocOrClearNodes(2);
    EXPECT_EQ(nodes.m_nodes[0].value, 0);
    EXPECT_EQ(copy.m_nodes[0].value, 7); // a copy, not a share
    nodes.reallocOrClearNodes(3);
    EXPECT_EQ(nodes.m_countNodes, 3);
    EXPECT_EQ(nodes.m_nodes[2].value, -1);
    nodes.freeNodes();
    EXPECT_EQ(nodes.m_countNodes, 0);
    EXPECT_EQ(nodes.m_nodes, nullptr);
}

// Written nodes read back in order; a count beyond the children leaves the rest as made, children beyond the count
// are not read.
TEST(AxisNodeStore, NodeTagsWrittenAndReadInOrder) {
    Nodes nodes;
    nodes.reallocNodes(3);
    for (int i = 0; i < 3; ++i)
        nodes.m_nodes[i].value = 10 + i;
    AIXmlDomTag root;
    AIXmlDomTag* element = root.addChildTag("Plan", nullptr);
    nodes.writeNodeTags(element, "Node",
                        [](AIXmlDomTag& child, const Entry& entry) { child.addAttribute("V", entry.value); });
    for (int count : {0, 2, 3, 5}) {
        SCOPED_TRACE(count);
        Nodes back;
        back.reallocNodes(count);
        back.readNodeTags(element, "Node",
                          [](const AIXmlDomTag& child, Entry& entry) { child.getAttribute(entry.value, "V"); });
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(back.m_nodes[i].value, i < 3 ? 10 + i : -1) << i;
    }
}
