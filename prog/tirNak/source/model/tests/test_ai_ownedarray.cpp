#include "model/ai_ownedarray.h"

#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Counts the entries alive, so that a test sees every entry deleted once; one made with -1 throws.
struct CountedEntry {
    static int alive;
    explicit CountedEntry(int v = 0) : value(v) {
        if (v == -1)
            throw std::runtime_error("no entry");
        ++alive;
    }
    CountedEntry(const CountedEntry& other) : CountedEntry(other.value) {}
    CountedEntry& operator=(const CountedEntry&) = default;
    ~CountedEntry() { --alive; }
    int value;
};
int CountedEntry::alive = 0;

std::vector<int> valuesOf(CountedEntry* const* items, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(items[i]->value);
    return out;
}

std::vector<int> valuesOf(const int* items, int count) {
    return std::vector<int>(items, items + count);
}

AiOwnedArray<CountedEntry> countedListOf(const std::vector<int>& values) {
    AiOwnedArray<CountedEntry> list;
    list.remake(static_cast<int>(values.size()),
                [&](int i) { return new CountedEntry(values[static_cast<size_t>(i)]); });
    return list;
}

class AiOwnedArrayTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(CountedEntry::alive, 0); }
};

} // namespace

// The one contract of the lists, on a pointer list and on a value array alike: an index in 0..count inserts there,
// any other appends; a removal outside changes nothing; the last removed leaves a null array.
TEST_F(AiOwnedArrayTest, InsertAndRemoveAtTheEdges) {
    const struct {
        const char* what;
        std::vector<int> before;
        bool insert;
        int index;
        int at; // where the new entry went; -1 for a removal
        std::vector<int> after;
    } cases[] = {
        {"insert into none", {}, true, 0, 0, {9}},
        {"insert past the end of none", {}, true, 3, 0, {9}},
        {"insert at 0", {1, 2}, true, 0, 0, {9, 1, 2}},
        {"insert between", {1, 2}, true, 1, 1, {1, 9, 2}},
        {"insert at the end", {1, 2}, true, 2, 2, {1, 2, 9}},
        {"insert past the end", {1, 2}, true, 3, 2, {1, 2, 9}},
        {"insert at a negative index", {1, 2}, true, -1, 2, {1, 2, 9}},
        {"remove the only", {1}, false, 0, -1, {}},
        {"remove the first", {1, 2, 3}, false, 0, -1, {2, 3}},
        {"remove between", {1, 2, 3}, false, 1, -1, {1, 3}},
        {"remove the last", {1, 2, 3}, false, 2, -1, {1, 2}},
        {"remove past the end", {1, 2}, false, 2, -1, {1, 2}},
        {"remove at a negative index", {1, 2}, false, -1, -1, {1, 2}},
        {"remove from none", {}, false, 0, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool changes = c.insert || c.after.size() != c.before.size();

        AiOwnedArray<CountedEntry> list = countedListOf(c.before);
        if (c.insert)
            EXPECT_EQ(list.insertAt(c.index, new CountedEntry(9)), c.at);
        else
            EXPECT_EQ(list.removeAt(c.index), changes);
        EXPECT_EQ(valuesOf(list.m_items, list.m_count), c.after);
        EXPECT_EQ(list.m_items == nullptr, list.m_count == 0);
        EXPECT_EQ(CountedEntry::alive, static_cast<int>(c.after.size()));

        int* values = nullptr;
        int count = 0;
        aiAssignItems(values, count, c.before.data(), static_cast<int>(c.before.size()));
        if (c.insert)
            EXPECT_EQ(aiInsertItem(values, count, c.index, 9), c.at);
        else
            EXPECT_EQ(aiRemoveItem(values, count, c.index), changes);
        EXPECT_EQ(valuesOf(values, count), c.after);
        EXPECT_EQ(values == nullptr, count == 0);
        aiFreeItems(values, count);
    }
}

// A stored count below 0 counts as 0 for every operation (nothing before the array is read or written); an index
// past the end appends; a list whose count cannot grow is left as it was.
TEST_F(AiOwnedArrayTest, CountBelowZeroCountsAsZero) {
    const struct {
        const char* what;
        int index;
    } inserts[] = {{"insert at -1", -1}, {"insert at 0", 0}, {"insert past the end", 5}};
    for (const auto& c : inserts) {
        SCOPED_TRACE(c.what);
        AiOwnedArray<CountedEntry> list;
        list.m_count = -1;
        EXPECT_EQ(list.at(0), nullptr);
        EXPECT_FALSE(list.removeAt(0));
        EXPECT_EQ(list.insertAt(c.index, new CountedEntry(9)), 0);
        EXPECT_EQ(valuesOf(list.m_items, list.m_count), (std::vector<int>{9}));

        int* values = nullptr;
        int count = -1;
        EXPECT_FALSE(aiRemoveItem(values, count, 0));
        EXPECT_EQ(aiInsertItem(values, count, c.index, 9), 0);
        EXPECT_EQ(valuesOf(values, count), (std::vector<int>{9}));
        aiFreeItems(values, count);
    }

    CountedEntry** items = nullptr;
    int count = -1;
    aiRemakeOwned(items, count, 2, [](int i) { return new CountedEntry(i); });
    EXPECT_EQ(valuesOf(items, count), (std::vector<int>{0, 1}));
    aiClearOwned(items, count);
    EXPECT_EQ(aiClampIndex(2, -1), 0);

    int* values = nullptr;
    int full = std::numeric_limits<int>::max();
    EXPECT_THROW(aiInsertItem(values, full, 0, 9), std::bad_alloc);
    EXPECT_EQ(full, std::numeric_limits<int>::max());
    EXPECT_EQ(values, nullptr);
    EXPECT_THROW(aiInsertOwned(items, full, 0, new CountedEntry(9)), std::bad_alloc); // the entry is deleted
    EXPECT_EQ(items, nullptr);
}

// Copies are deep, a copy onto itself keeps the entries, a move hands them over and leaves an empty list.
TEST_F(AiOwnedArrayTest, CopiesAndMoves) {
    AiOwnedArray<CountedEntry> list = countedListOf({1, 2, 3});
    AiOwnedArray<CountedEntry> copy(list);
    ASSERT_EQ(copy.m_count, 3);
    EXPECT_NE(copy.m_items[0], list.m_items[0]);
    copy.m_items[0]->value = 7;
    EXPECT_EQ(valuesOf(list.m_items, list.m_count), (std::vector<int>{1, 2, 3}));

    AiOwnedArray<CountedEntry>& same = list;
    list = same;
    EXPECT_EQ(valuesOf(list.m_items, list.m_count), (std::vector<int>{1, 2, 3}));
    list = std::move(same);
    EXPECT_EQ(valuesOf(list.m_items, list.m_count), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CountedEntry::alive, 6);

    AiOwnedArray<CountedEntry> moved(std::move(list));
    EXPECT_EQ(valuesOf(moved.m_items, moved.m_count), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(list.m_items, nullptr);
    copy = std::move(moved); // the copy's own entries go
    EXPECT_EQ(valuesOf(copy.m_items, copy.m_count), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(CountedEntry::alive, 3);
    list = copy;
    EXPECT_EQ(CountedEntry::alive, 6);
    copy = AiOwnedArray<CountedEntry>();
    EXPECT_EQ(copy.m_count, 0);
    EXPECT_EQ(CountedEntry::alive, 3);

    // The free functions on an owner's own members: a copy from the list itself changes nothing.
    CountedEntry** items = nullptr;
    int count = 0;
    aiCopyOwned(items, count, list.m_items, list.m_count);
    aiCopyOwned(items, count, items, count);
    EXPECT_EQ(valuesOf(items, count), (std::vector<int>{1, 2, 3}));
    aiClearOwned(items, count);
    EXPECT_EQ(items, nullptr);

    int* values = nullptr;
    int valueCount = 0;
    const int from[] = {4, 5};
    aiAssignItems(values, valueCount, from, 2);
    aiAssignItems(values, valueCount, values, valueCount);
    EXPECT_EQ(valuesOf(values, valueCount), (std::vector<int>{4, 5}));
    aiFreeItems(values, valueCount);
}

// A count below 0 counts as 0; an entry that cannot be made leaves nothing behind.
TEST_F(AiOwnedArrayTest, RemakeAndFailures) {
    AiOwnedArray<CountedEntry> list = countedListOf({1, 2});
    list.remake(-2, [](int) { return new CountedEntry(1); });
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(list.m_items, nullptr);

    EXPECT_THROW(list.remake(3, [](int i) { return new CountedEntry(i == 2 ? -1 : i); }), std::runtime_error);
    EXPECT_EQ(list.m_count, 0);
    EXPECT_EQ(list.m_items, nullptr);

    list = countedListOf({1, 2});
    AiOwnedArray<CountedEntry> broken = countedListOf({3});
    broken.m_items[0]->value = -1; // copying it throws
    EXPECT_THROW(list = broken, std::runtime_error);
    EXPECT_EQ(valuesOf(list.m_items, list.m_count), (std::vector<int>{1, 2}));
    broken.m_items[0]->value = 3;

    int* values = nullptr;
    int count = 0;
    EXPECT_TRUE(aiReallocItems(values, count, 2));
    values[0] = 5;
    EXPECT_FALSE(aiReallocItems(values, count, 2)); // the same count keeps the entries
    EXPECT_EQ(values[0], 5);
    aiRemakeItems(values, count, 2); // fresh ones whatever the count
    EXPECT_EQ(values[0], 0);
    aiRemakeItems(values, count, -1);
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(count, 0);

    for (const auto& c : {std::pair<int, int>{-3, 0}, {0, 0}, {2, 2}, {5, 4}, {7, 4}})
        EXPECT_EQ(aiClampIndex(c.first, 5), c.second) << c.first;
    EXPECT_EQ(aiClampIndex(3, 0), 0);
}
