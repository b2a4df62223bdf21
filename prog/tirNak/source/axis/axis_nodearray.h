// The one store of the axis inputs' rows (the nodes of polygon, plan knees, elevation, side plan and
// station-dependent parameter; the rows of the element plan), of what their resolution makes (knees, items) and of
// the axis's lists of named parts: a plain array of exactly `count` entries, which the editors and reports index
// directly. Every owner keeps its arrays through these calls, so allocation, change of count, insertion, removal,
// clearing, copying and the node elements of the project file are written once.
#ifndef TIRNAK_AXIS_AXIS_NODEARRAY_H
#define TIRNAK_AXIS_AXIS_NODEARRAY_H

#include "ai_xmldom.h"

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
    delete[] items;
    items = n > 0 ? new T[n] : nullptr;
    count = n;
    return true;
}

// As aiReallocItems, but the same count resets the entries in place through reset(entry).
template <class T, class Reset> void aiReallocOrResetItems(T*& items, int& count, int n, Reset reset) {
    if (aiReallocItems(items, count, n))
        return;
    for (int i = 0; i < count; ++i)
        reset(items[i]);
}

// As aiReallocOrResetItems with the entries' own reset(): the knees and items a resolution makes anew.
template <class T> void aiResizeOrResetItems(T*& items, int& count, int n) {
    aiReallocOrResetItems(items, count, n, [](T& item) { item.reset(); });
}

// `value` becomes the entry at pos (0..count), the entries from pos on move one further; one entry more.
template <class T> void aiInsertItem(T*& items, int& count, int pos, const T& value) {
    T* grown = new T[count + 1];
    for (int i = 0; i < pos; ++i)
        grown[i] = items[i];
    grown[pos] = value;
    for (int i = pos; i < count; ++i)
        grown[i + 1] = items[i];
    delete[] items;
    items = grown;
    ++count;
}

// The entry at pos (0..count - 1) goes, the later ones move one back; one entry less, none at all after the last.
template <class T> void aiRemoveItem(T*& items, int& count, int pos) {
    T* shrunk = count > 1 ? new T[count - 1] : nullptr;
    for (int i = 0; i < pos; ++i)
        shrunk[i] = items[i];
    for (int i = pos + 1; i < count; ++i)
        shrunk[i - 1] = items[i];
    delete[] items;
    items = shrunk;
    --count;
}

// Entry by entry; both arrays hold at least count entries.
template <class T> void aiCopyItems(T* to, const T* from, int count) {
    for (int i = 0; i < count; ++i)
        to[i] = from[i];
}

// The entries from the element's children of that tag, in order, as many as both have; readEntry(child, entry)
// fills one. Entries without a child stay as they are.
template <class T, class ReadEntry>
void aiReadItemTags(const AIXmlDomTag* element, const char* tag, T* items, int count, ReadEntry readEntry) {
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag(tag, nullptr); child && i < count;
         child = element->findChildTag(tag, child), ++i)
        readEntry(*child, items[i]);
}

// One child of that tag per entry; writeEntry(child, entry) fills it.
template <class T, class WriteEntry>
void aiWriteItemTags(AIXmlDomTag* element, const char* tag, const T* items, int count, WriteEntry writeEntry) {
    for (int i = 0; i < count; ++i)
        writeEntry(*element->addChildTag(tag, nullptr), items[i]);
}

// The nodes of an axis input; the owner adds what a change of nodes means to it (flags, resolved results).
template <class Node> class AxisNodeArray {
public:
    AxisNodeArray() : m_countNodes(0), m_nodes(nullptr) {}
    ~AxisNodeArray() { delete[] m_nodes; }
    AxisNodeArray(const AxisNodeArray&) = delete;
    AxisNodeArray& operator=(const AxisNodeArray&) = delete;

    int m_countNodes;
    Node* m_nodes;

protected:
    void freeNodes() { aiFreeItems(m_nodes, m_countNodes); }
    // Another count makes max(n, 0) fresh nodes and answers true; the same count changes nothing.
    bool reallocNodes(int n) { return aiReallocItems(m_nodes, m_countNodes, n); }
    // As reallocNodes, but the same count clears the nodes in place.
    void reallocOrClearNodes(int n) {
        aiReallocOrResetItems(m_nodes, m_countNodes, n, [](Node& node) { node.clear(); });
    }
    // The counts must already agree.
    void copyNodes(const AxisNodeArray& other) { aiCopyItems(m_nodes, other.m_nodes, m_countNodes); }
    // The count is set beforehand (from the count attribute, held to the children present).
    template <class ReadNode> void readNodeTags(const AIXmlDomTag* element, const char* tag, ReadNode readNode) {
        aiReadItemTags(element, tag, m_nodes, m_countNodes, readNode);
    }
    template <class WriteNode> void writeNodeTags(AIXmlDomTag* element, const char* tag, WriteNode writeNode) const {
        aiWriteItemTags(element, tag, m_nodes, m_countNodes, writeNode);
    }
};

#endif
