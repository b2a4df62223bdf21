/*
 * Checks a list that makes its own elements, through a small subclass whose createNewItem numbers
 * them. The number tells when an element was made and its place tells where it ended up, so
 * comparing ids() with an expected row shows each shift. resize fills the list, insertNew and
 * removeAt change it, and m_currentIndex follows these two.
 */
#include "model/ai_itemlistbase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Entry {
    int id;
};

// Numbers its elements in the order they were made.
class NumberedList : public AiItemListBase<Entry> {
public:
    void openFromXml(const AIXmlDomTag*) override {}
    void saveToXml(AIXmlDomTag*) const override {}
    // The method is const, so the counter has to be mutable; counting starts at 0, so resize(3)
    // makes 0, 1 and 2.
    Entry* createNewItem() const override { return new Entry{m_made++}; }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (int i = 0; i < m_count; ++i)
            out.push_back(m_items[i]->id);
        return out;
    }
    mutable int m_made = 0;
};

} // namespace

TEST(AiItemListBase, InsertNewResizeAndClear) {
    struct Case {
        int index;
        std::vector<int> ids;
        int current;
    };
    // Starting from elements 0, 1, 2; the new element is number 3.
    const Case cases[] = {{0, {3, 0, 1, 2}, 0}, {1, {0, 3, 1, 2}, 1},  {2, {0, 1, 3, 2}, 2},
                          {3, {0, 1, 2, 3}, 3}, {-1, {0, 1, 2, 3}, 3}, {9, {0, 1, 2, 3}, 3}};
    for (const Case& c : cases) {
        NumberedList list;
        list.resize(3);
        EXPECT_EQ(list.m_currentIndex, -1);
        Entry* made = list.insertNew(c.index);
        EXPECT_EQ(made->id, 3);
        EXPECT_EQ(list.ids(), c.ids) << c.index;
        EXPECT_EQ(list.m_currentIndex, c.current);
        EXPECT_EQ(list.current(), made);
    }

    NumberedList list;
    EXPECT_EQ(list.insertNew(5)->id, 0); // into an empty list
    EXPECT_EQ(list.m_count, 1);
    // A negative size empties the list, and at(0) then gives null.
    list.resize(-2);
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(list.m_items, nullptr);
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.isItemList(), 1);
}

TEST(AiItemListBase, RemoveAtMovesLaterElementsUp) {
    struct Case {
        int count;
        int index;
        std::vector<int> ids;
        int current;
    };
    // The element that moves into the gap becomes current: removing index 1 of 0, 1, 2 makes
    // element 2 current at index 1. A removal outside leaves m_currentIndex at -1, as resize left
    // it.
    const Case cases[] = {
        {3, 0, {1, 2}, 0},      {3, 1, {0, 2}, 1},     {3, 2, {0, 1}, 1}, // the last of three: the new last is current
        {3, -1, {0, 1, 2}, -1}, {3, 3, {0, 1, 2}, -1},                    // outside: nothing
        {1, 0, {}, -1},                                                   // the only element: an empty list
    };
    for (const Case& c : cases) {
        NumberedList list;
        list.resize(c.count);
        list.removeAt(c.index);
        EXPECT_EQ(list.ids(), c.ids) << c.count << " " << c.index;
        EXPECT_EQ(list.m_currentIndex, c.current) << c.count << " " << c.index;
        EXPECT_EQ(list.m_count, static_cast<int>(c.ids.size()));
    }
}
