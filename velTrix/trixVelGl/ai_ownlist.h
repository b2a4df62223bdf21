// Singly linked list (first, last, count) that owns its items; appends at the tail, copies deeply.
#ifndef VELTRIX_GL_AI_OWNLIST_H
#define VELTRIX_GL_AI_OWNLIST_H

template <class T> struct AiOwnListNode {
    // item() value-initialises, so an item of a plain number or pointer type starts as zero.
    AiOwnListNode() : item(), next(nullptr) {}
    explicit AiOwnListNode(const T& value) : item(value), next(nullptr) {}

    T item;
    AiOwnListNode* next;
};

template <class T> class AiOwnList {
public:
    typedef AiOwnListNode<T> Node;

    // Goes forward only and checks nothing: end() holds null and must be neither dereferenced nor
    // advanced.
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

    AiOwnList() : m_first(nullptr), m_last(nullptr), m_count(0) {}
    AiOwnList(const AiOwnList& other) : m_first(nullptr), m_last(nullptr), m_count(0) { appendAll(other); }
    AiOwnList& operator=(const AiOwnList& other) {
        if (this != &other) {
            AiOwnList copy(other); // a failing copy leaves this list as it was
            swap(copy);
        }
        return *this;
    }
    ~AiOwnList() { clear(); }

    // The item lives inside its node, so the returned pointer stays valid through later appends
    // and ends with clear, assignment or the list's destruction.
    T* append(const T& value) { return &link(new Node(value))->item; }
    T* appendNew() { return &link(new Node())->item; }

    void clear() {
        while (m_first) {
            Node* next = m_first->next;
            delete m_first;
            m_first = next;
        }
        // Without this reset the next link would write into a deleted node.
        m_last = nullptr;
        m_count = 0;
    }

    // Only the chains change owner; no item is copied or moved in memory.
    void swap(AiOwnList& other) {
        Node* f = m_first;
        Node* l = m_last;
        int c = m_count;
        m_first = other.m_first;
        m_last = other.m_last;
        m_count = other.m_count;
        other.m_first = f;
        other.m_last = l;
        other.m_count = c;
    }

    Node* first() const { return m_first; }
    Node* last() const { return m_last; }
    int count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }

    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(nullptr); }

private:
    // Takes over the node, whose next must be null, as both node constructors leave it.
    Node* link(Node* node) {
        if (m_last)
            m_last->next = node;
        else
            m_first = node;
        m_last = node;
        ++m_count;
        return node;
    }
    void appendAll(const AiOwnList& other) {
        try {
            for (Node* n = other.m_first; n; n = n->next)
                append(n->item);
        } catch (...) {
            // The copy constructor calls this, and a constructor that throws gets no destructor
            // call, so the nodes made so far must be freed here.
            clear();
            throw;
        }
    }

    Node* m_first;
    Node* m_last;
    int m_count;
};

#endif
