// The list operations of the editor's record lists (outlines, domains, tendons): an owned array of pointers with
// its count and the current index, kept in the owner's own members.
#ifndef TIRNAK_BRIDGE_TN_OWNEDPTRS_H
#define TIRNAK_BRIDGE_TN_OWNEDPTRS_H

namespace tnptrs {

// Makes `n` new records (none for n <= 0) when the count differs; false when the count was n already.
template <class T> bool remakeArray(T*& array, int& count, int n) {
    if (n < 0)
        n = 0;
    if (n == count)
        return false;
    T* made = n > 0 ? new T[n] : nullptr;
    delete[] array;
    array = made;
    count = n;
    return true;
}

// The index kept on 0..count-1; 0 for an empty list. An index read from a file may be anything.
inline int clampCurrent(int index, int count) {
    if (index >= count)
        index = count - 1;
    return index < 0 ? 0 : index;
}

template <class T> void clear(T**& items, int& count) {
    for (int i = 0; i < count; ++i)
        delete items[i];
    delete[] items;
    items = nullptr;
    count = 0;
}

// Frees every record, then makes max(n, 0) new ones by `make`.
template <class T, class Make> void remake(T**& items, int& count, int n, Make make) {
    clear(items, count);
    if (n <= 0)
        return;
    items = new T*[n]();
    try {
        for (int i = 0; i < n; ++i) {
            items[i] = make();
            count = i + 1;
        }
    } catch (...) {
        clear(items, count);
        throw;
    }
}

// Deep copies of the other array's records.
template <class T> void copyRecords(T**& items, int& count, T* const* from, int fromCount) {
    int i = 0;
    remake(items, count, fromCount, [&]() { return new T(*from[i++]); });
}

// Puts the record at the index (at the end for an index outside or an empty list) and returns its place.
template <class T> int insertAt(T**& items, int& count, int index, T* item) {
    const int pos = (count == 0 || index < 0 || index >= count) ? count : index;
    T** grown = new T*[count + 1];
    for (int i = 0; i < pos; ++i)
        grown[i] = items[i];
    grown[pos] = item;
    for (int i = pos; i < count; ++i)
        grown[i + 1] = items[i];
    delete[] items;
    items = grown;
    ++count;
    return pos;
}

// Nothing for an index outside; the last record empties the list; the current index stays on the list.
template <class T> void removeAt(T**& items, int& count, int& current, int index) {
    if (index < 0 || index >= count)
        return;
    if (count == 1) {
        clear(items, count);
        current = 0;
        return;
    }
    delete items[index];
    for (int i = index; i < count - 1; ++i)
        items[i] = items[i + 1];
    --count;
    current = clampCurrent(current, count);
}

// A new record at the end, made current.
template <class T> T* appendNew(T**& items, int& count, int& current) {
    T* item = new T;
    try {
        current = insertAt(items, count, -1, item);
    } catch (...) {
        delete item;
        throw;
    }
    return item;
}

} // namespace tnptrs

#endif
