// Singly linked list (first, last, count) that owns copies of its items: the programs' point, name and polyline
// lists and the report's item, row and cell lists are instances of it.
#ifndef VELTRIX_CORE_TT_AILIST_H
#define VELTRIX_CORE_TT_AILIST_H

template <class T> struct TTAiListNode {
    TTAiListNode() : item(), next(nullptr) {}
    explicit TTAiListNode(const T& value) : item(value), next(nullptr) {}

    T item;
    TTAiListNode* next;
};

template <class T> class TTAiList {
public:
    typedef TTAiListNode<T> Node;

    class Iterator {
    public:
        explicit Iterator(Node* node) : m_node(node) {}
        T& operator*() const { return m_node->item; }
        T* operator->() const { return &m_node->item; }
        Iterator& operator++() {
            m_node = m_node->next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_node != other.m_node; }

    private:
        Node* m_node;
    };

    TTAiList() : m_first(nullptr), m_last(nullptr), m_count(0) {}
    TTAiList(const TTAiList& other) : m_first(nullptr), m_last(nullptr), m_count(0) { appendAll(other); }
    TTAiList& operator=(const TTAiList& other) {
        if (this != &other) {
            TTAiList copy(other); // a failing copy leaves this list as it was
            swap(copy);
        }
        return *this;
    }
    ~TTAiList() { clear(); }

    // Appends a copy and returns it.
    T* append(const T& value) { return &link(new Node(value))->item; }
    // Appends a default item and returns it, for the caller to fill.
    T* appendNew() { return &link(new Node())->item; }

    void clear() {
        while (m_first) {
            Node* next = m_first->next;
            delete m_first;
            m_first = next;
        }
        m_last = nullptr;
        m_count = 0;
    }

    void swap(TTAiList& other) {
        Node* first = m_first;
        Node* last = m_last;
        int count = m_count;
        m_first = other.m_first;
        m_last = other.m_last;
        m_count = other.m_count;
        other.m_first = first;
        other.m_last = last;
        other.m_count = count;
    }

    // Moves the items of other to the end of this list (no copies); other is left empty.
    void takeAll(TTAiList& other) {
        if (!other.m_first)
            return;
        if (m_last)
            m_last->next = other.m_first;
        else
            m_first = other.m_first;
        m_last = other.m_last;
        m_count += other.m_count;
        other.m_first = other.m_last = nullptr;
        other.m_count = 0;
    }

    Node* first() const { return m_first; }
    Node* last() const { return m_last; }
    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(nullptr); }

protected:
    Node* m_first;
    Node* m_last;
    int m_count;

private:
    Node* link(Node* node) {
        if (m_last)
            m_last->next = node;
        else
            m_first = node;
        m_last = node;
        ++m_count;
        return node;
    }
    void appendAll(const TTAiList& other) {
        try {
            for (Node* node = other.m_first; node; node = node->next)
                append(node->item);
        } catch (...) {
            clear();
            throw;
        }
    }
};

#endif
