// An owned array of element pointers with a count and a current index; the lists inside segment blocks,
// segment groups, sub-segments and bridges derive from it and define how elements are made and stored.
#ifndef TIRNAK_MODEL_AI_ITEMLISTBASE_H
#define TIRNAK_MODEL_AI_ITEMLISTBASE_H

#include "model/ai_ownedarray.h"

class AIXmlDomTag;

template <class T> class AiItemListBase : public AiOwnedArray<T> {
public:
    AiItemListBase() : m_currentIndex(-1) {}
    virtual ~AiItemListBase() {}

    virtual void openFromXml(const AIXmlDomTag* element) = 0;
    virtual void saveToXml(AIXmlDomTag* element) const = 0;
    virtual int isItemList() const { return 1; }
    // A new default element, owned by the caller.
    virtual T* createNewItem() const = 0;

    // Deletes every element; count 0, no current element.
    void clear() {
        AiOwnedArray<T>::clear();
        m_currentIndex = -1;
    }

    // Deletes all elements and makes max(n, 0) new ones.
    void resize(int n) {
        clear();
        this->remake(n, [this](int) { return createNewItem(); });
    }

    // A new element inserted before the index (appended when the index is outside the list); it becomes the
    // current one.
    T* insertNew(int index) {
        m_currentIndex = this->insertAt(index, createNewItem());
        return this->m_items[m_currentIndex];
    }

    // Deletes the element at the index; the later ones move up. The current index becomes the smaller of the
    // index and the new last index, not below 0; removing the only element empties the list (no current
    // element). Nothing for an index outside the list.
    void removeAt(int index) {
        if (!AiOwnedArray<T>::removeAt(index))
            return;
        m_currentIndex = this->m_count == 0 ? -1 : (index < this->m_count - 1 ? index : this->m_count - 1);
    }

    T* current() const { return this->at(m_currentIndex); }

    int m_currentIndex;

private:
    AiItemListBase(const AiItemListBase&) = delete;
    AiItemListBase& operator=(const AiItemListBase&) = delete;
};

#endif
