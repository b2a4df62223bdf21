// The one store of the axis inputs' rows (the nodes of polygon, plan knees, elevation, side plan and
// station-dependent parameter; the rows of the element plan), of what their resolution makes (knees, items) and of
// the axis's lists of named parts: a plain array of exactly `count` entries, which the editors and reports index
// directly. Every owner keeps its arrays through these calls and those of the model's arrays, so allocation, change
// of count, insertion, removal, clearing, copying and the node elements of the project file are written once.
#ifndef TIRNAK_AXIS_AXIS_NODEARRAY_H
#define TIRNAK_AXIS_AXIS_NODEARRAY_H

#include "ai_xmldom.h"
#include "model/ai_ownedarray.h"
#include "model/tn_xmlcount.h"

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
