// The node array the axis inputs (polygon, elevation, side plan, station-dependent parameter) keep.
#ifndef TIRNAK_AXIS_AXIS_NODEARRAY_H
#define TIRNAK_AXIS_AXIS_NODEARRAY_H

// Another count makes max(n, 0) fresh items; the same count resets the items in place.
template <class T> void aiResizeOrResetItems(T*& items, int& count, int n) {
    if (n < 0)
        n = 0;
    if (n == count) {
        for (int i = 0; i < count; ++i)
            items[i].reset();
        return;
    }
    delete[] items;
    items = n > 0 ? new T[n] : nullptr;
    count = n;
}

template <class Node> class AxisNodeArray {
public:
    AxisNodeArray() : m_countNodes(0), m_nodes(nullptr) {}
    ~AxisNodeArray() { delete[] m_nodes; }
    AxisNodeArray(const AxisNodeArray&) = delete;
    AxisNodeArray& operator=(const AxisNodeArray&) = delete;

    int m_countNodes;
    Node* m_nodes;

protected:
    void freeNodes() {
        delete[] m_nodes;
        m_nodes = nullptr;
        m_countNodes = 0;
    }
    // Another count makes max(n, 0) fresh nodes and answers true; the same count changes nothing.
    bool reallocNodes(int n) {
        if (n < 0)
            n = 0;
        if (n == m_countNodes)
            return false;
        delete[] m_nodes;
        m_nodes = n > 0 ? new Node[n] : nullptr;
        m_countNodes = n;
        return true;
    }
    // As reallocNodes, but the same count clears the nodes in place.
    void reallocOrClearNodes(int n) {
        if (reallocNodes(n))
            return;
        for (int i = 0; i < m_countNodes; ++i)
            m_nodes[i].clear();
    }
    // The counts must already agree.
    void copyNodes(const AxisNodeArray& other) {
        for (int i = 0; i < m_countNodes; ++i)
            m_nodes[i] = other.m_nodes[i];
    }
};

#endif
