// An owned array of element pointers with a count and a current index; the lists inside segment blocks,
// segment groups, sub-segments and bridges derive from it and define how elements are made and stored.
#ifndef TIRNAK_MODEL_AI_ITEMLISTBASE_H
#define TIRNAK_MODEL_AI_ITEMLISTBASE_H

class AIXmlDomTag;

template <class T> class AiItemListBase {
public:
    AiItemListBase() : m_count(0), m_currentIndex(-1), m_items(nullptr) {}
    virtual ~AiItemListBase() { clear(); }

    virtual void openFromXml(const AIXmlDomTag* element) = 0;
    virtual void saveToXml(AIXmlDomTag* element) const = 0;
    virtual int isItemList() const { return 1; }
    // A new default element, owned by the caller.
    virtual T* createNewItem() const = 0;

    // Deletes every element; count 0, no current element.
    void clear() {
        for (int i = 0; i < m_count; ++i)
            delete m_items[i];
        delete[] m_items;
        m_items = nullptr;
        m_count = 0;
        m_currentIndex = -1;
    }

    // Deletes all elements and makes max(n, 0) new ones.
    void resize(int n) {
        clear();
        if (n <= 0)
            return;
        m_items = new T*[n];
        for (; m_count < n; ++m_count)
            m_items[m_count] = createNewItem();
    }

    // A new element inserted before the index (appended when the index is outside the list); it becomes the
    // current one.
    T* insertNew(int index) {
        if (index < 0 || index >= m_count)
            index = m_count;
        T** grown = new T*[m_count + 1];
        for (int i = 0; i < index; ++i)
            grown[i] = m_items[i];
        T* item = createNewItem();
        grown[index] = item;
        for (int i = index; i < m_count; ++i)
            grown[i + 1] = m_items[i];
        delete[] m_items;
        m_items = grown;
        ++m_count;
        m_currentIndex = index;
        return item;
    }

    // Deletes the element at the index; the later ones move up. The current index becomes the smaller of the
    // index and the new last index, not below 0; removing the only element empties the list (no current
    // element). Nothing for an index outside the list.
    void removeAt(int index) {
        if (index < 0 || index >= m_count)
            return;
        if (m_count == 1) {
            clear();
            return;
        }
        delete m_items[index];
        for (int i = index; i + 1 < m_count; ++i)
            m_items[i] = m_items[i + 1];
        --m_count;
        m_currentIndex = index < m_count - 1 ? index : m_count - 1;
    }

    // The element at the index; null outside the list.
    T* at(int index) const { return (index >= 0 && index < m_count) ? m_items[index] : nullptr; }
    T* current() const { return at(m_currentIndex); }

    int m_count;
    int m_currentIndex;
    T** m_items;

private:
    AiItemListBase(const AiItemListBase&) = delete;
    AiItemListBase& operator=(const AiItemListBase&) = delete;
};

#endif
