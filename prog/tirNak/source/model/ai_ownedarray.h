// The one store of the model's lists: an array and its count, kept either in a list object (AiOwnedArray) or in
// the owner's own members, which the editors and reports index directly. Every list keeps the same contract:
// - a count below 0 counts as 0; an empty list is a null array and count 0;
// - an entry inserted at an index in 0..count goes there; any other index (negative, past the end) appends;
// - a removal at an index outside 0..count-1 changes nothing; removing the last entry leaves an empty list;
// - copying a list onto itself changes nothing;
// - when making an entry throws (out of memory), an insertion or a copy leaves the list as it was, a remake empty.
// Value arrays (T*) hold their entries (fresh ones value-initialised); pointer arrays (T**) own the entries their
// pointers point to.
#ifndef TIRNAK_MODEL_AI_OWNEDARRAY_H
#define TIRNAK_MODEL_AI_OWNEDARRAY_H

#include <limits>
#include <memory>
#include <new>
#include <utility>

// ---- value arrays ------------------------------------------------------------------------------------------------

// No entries, count 0.
template <class T> void aiFreeItems(T*& items, int& count) {
    delete[] items;
    items = nullptr;
    count = 0;
}

// Another count makes max(n, 0) fresh entries and answers true; the same count changes nothing and answers false.
template <class T> bool aiReallocItems(T*& items, int& count, int n) {
    if (n < 0)
        n = 0;
    if (n == count)
        return false;
    T* made = n > 0 ? new T[n]() : nullptr;
    delete[] items;
    items = made;
    count = n;
    return true;
}

// max(n, 0) fresh entries, whatever the count was.
template <class T> void aiRemakeItems(T*& items, int& count, int n) {
    if (n < 0)
        n = 0;
    T* made = n > 0 ? new T[n]() : nullptr;
    delete[] items;
    items = made;
    count = n;
}

// Entry by entry; both arrays hold at least count entries.
template <class T> void aiCopyItems(T* to, const T* from, int count) {
    for (int i = 0; i < count; ++i)
        to[i] = from[i];
}

// Copies of the other entries, as many as it has.
template <class T> void aiAssignItems(T*& items, int& count, const T* from, int fromCount) {
    if (items == from)
        return;
    if (fromCount < 0)
        fromCount = 0;
    std::unique_ptr<T[]> made(fromCount > 0 ? new T[fromCount] : nullptr);
    aiCopyItems(made.get(), from, fromCount);
    delete[] items;
    items = made.release();
    count = fromCount;
}

// `value` becomes the entry at the index (appended for an index outside 0..count), the later ones move one
// further; the index it went to.
template <class T> int aiInsertItem(T*& items, int& count, int index, const T& value) {
    const int had = count < 0 ? 0 : count;
    if (had == std::numeric_limits<int>::max())
        throw std::bad_alloc(); // one more would not fit the count
    const int pos = index < 0 || index > had ? had : index;
    std::unique_ptr<T[]> grown(new T[had + 1]);
    for (int i = 0; i < pos; ++i)
        grown[i] = items[i];
    grown[pos] = value;
    for (int i = pos; i < had; ++i)
        grown[i + 1] = items[i];
    delete[] items;
    items = grown.release();
    count = had + 1;
    return pos;
}

// The entry at the index goes, the later ones move one back; false (nothing changed) for an index outside.
template <class T> bool aiRemoveItem(T*& items, int& count, int index) {
    if (index < 0 || index >= count)
        return false;
    if (count == 1) {
        aiFreeItems(items, count);
        return true;
    }
    std::unique_ptr<T[]> shrunk(new T[count - 1]);
    for (int i = 0; i < index; ++i)
        shrunk[i] = items[i];
    for (int i = index + 1; i < count; ++i)
        shrunk[i - 1] = items[i];
    delete[] items;
    items = shrunk.release();
    --count;
    return true;
}

// ---- pointer arrays that own their entries -------------------------------------------------------------------------

// Deletes every entry; no entries, count 0.
template <class T> void aiClearOwned(T**& items, int& count) {
    for (int i = 0; i < count; ++i)
        delete items[i];
    aiFreeItems(items, count);
}

// Deletes every entry, then makes max(n, 0) new ones by make(i). When a make throws, the list is left empty.
template <class T, class Make> void aiRemakeOwned(T**& items, int& count, int n, Make make) {
    aiClearOwned(items, count);
    if (n <= 0)
        return;
    items = new T*[n]();
    try {
        for (int i = 0; i < n; ++i) {
            items[i] = make(i);
            count = i + 1;
        }
    } catch (...) {
        aiClearOwned(items, count);
        throw;
    }
}

// Deep copies of the other list's entries; the list itself, or a part of it, changes nothing.
template <class T> void aiCopyOwned(T**& items, int& count, T* const* from, int fromCount) {
    if (items == from)
        return;
    T** copies = nullptr;
    int made = 0;
    aiRemakeOwned(copies, made, fromCount, [from](int i) { return new T(*from[i]); });
    aiClearOwned(items, count);
    items = copies;
    count = made;
}

// Takes the entry into the list at the index (appended for an index outside 0..count); the index it went to.
// When the list cannot grow the entry is deleted and the list stays as it was.
template <class T> int aiInsertOwned(T**& items, int& count, int index, T* item) {
    try {
        return aiInsertItem(items, count, index, item);
    } catch (...) {
        delete item;
        throw;
    }
}

// Deletes the entry at the index, the later ones move one back; false (nothing changed) for an index outside.
template <class T> bool aiRemoveOwned(T**& items, int& count, int index) {
    if (index < 0 || index >= count)
        return false;
    T* gone = items[index];
    aiRemoveItem(items, count, index);
    delete gone;
    return true;
}

// An index kept on 0..count-1, and 0 for an empty list: a current index after a change, or one read from a file.
inline int aiClampIndex(int index, int count) {
    if (index >= count)
        index = count - 1;
    return index < 0 ? 0 : index;
}

// ---- a list object
// ---------------------------------------------------------------------------------------------------

// An owning pointer list with the contract above; a copy holds copies of the entries, a move takes them over.
template <class T> class AiOwnedArray {
public:
    AiOwnedArray() : m_count(0), m_items(nullptr) {}
    ~AiOwnedArray() { clear(); }
    AiOwnedArray(const AiOwnedArray& other) : AiOwnedArray() {
        aiCopyOwned(m_items, m_count, other.m_items, other.m_count);
    }
    AiOwnedArray(AiOwnedArray&& other) noexcept : m_count(other.m_count), m_items(other.m_items) {
        other.m_count = 0;
        other.m_items = nullptr;
    }
    AiOwnedArray& operator=(const AiOwnedArray& other) {
        aiCopyOwned(m_items, m_count, other.m_items, other.m_count);
        return *this;
    }
    AiOwnedArray& operator=(AiOwnedArray&& other) noexcept {
        if (this != &other) {
            clear();
            std::swap(m_count, other.m_count);
            std::swap(m_items, other.m_items);
        }
        return *this;
    }

    // Deletes every entry.
    void clear() { aiClearOwned(m_items, m_count); }
    // Deletes every entry, then makes max(n, 0) new ones by make(i).
    template <class Make> void remake(int n, Make make) { aiRemakeOwned(m_items, m_count, n, make); }
    // Takes the entry in at the index (appended for an index outside); the index it went to.
    int insertAt(int index, T* item) { return aiInsertOwned(m_items, m_count, index, item); }
    // Deletes the entry at the index; false (nothing changed) for an index outside.
    bool removeAt(int index) { return aiRemoveOwned(m_items, m_count, index); }
    // The entry at the index; null outside the list.
    T* at(int index) const { return index >= 0 && index < m_count ? m_items[index] : nullptr; }

    int m_count;
    T** m_items;
};

#endif
