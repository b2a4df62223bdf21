// An owning list of the named parts of an axis (station-dependent parameters, secondary axes) with the entry
// selected in the editor. Every entry is made with the axis's station data.
#ifndef TIRNAK_AXIS_AXIS_ITEMLIST_H
#define TIRNAK_AXIS_AXIS_ITEMLIST_H

#include "ai_string.h"
#include "axis/axis_nodearray.h"
#include "axis/axis_util.h"
#include "model/ai_ownedarray.h"

class BIAxisStationData;

template <class T> class TNAxisItemList : public AiOwnedArray<T> {
public:
    explicit TNAxisItemList(BIAxisStationData* stationData = nullptr) : m_currentIndex(0), m_stationData(stationData) {}
    TNAxisItemList(const TNAxisItemList&) = delete;
    // Same count and current index, a copy of every entry.
    TNAxisItemList& operator=(const TNAxisItemList& other) {
        if (this == &other)
            return *this;
        setCount(other.m_count);
        m_currentIndex = other.m_currentIndex;
        for (int i = 0; i < this->m_count; ++i)
            *this->m_items[i] = *other.m_items[i];
        return *this;
    }

    // Frees every entry, then makes max(n, 0) new ones; current index 0.
    void setCount(int n) {
        clear();
        this->remake(n, [this](int) { return new T(m_stationData); });
    }
    void clear() {
        AiOwnedArray<T>::clear();
        m_currentIndex = 0;
    }
    // A new entry at the index, or at the end for an index outside; it becomes the current one. Null when the
    // list is full.
    T* insertNew(int index) {
        if (this->m_count > 2147483646)
            return nullptr;
        m_currentIndex = this->insertAt(index, new T(m_stationData));
        return this->m_items[m_currentIndex];
    }
    // Nothing for an index outside the list; the current index stays on the list.
    void remove(int n) {
        if (this->removeAt(n))
            m_currentIndex = aiClampIndex(m_currentIndex, this->m_count);
    }
    // As many entries as the count attribute gives and the element holds children of that name; the current
    // index read, kept on 0..count.
    void openCountFromXml(const AIXmlDomTag* element, const char* countAttribute, const char* childTag) {
        setCount(aiReadChildCount(element, countAttribute, childTag));
        int current = 0;
        element->getAttribute(current, "CurrentIndex");
        m_currentIndex = current < 0 ? 0 : (current > this->m_count ? this->m_count : current);
    }
    void saveCountToXml(AIXmlDomTag* element, const char* countAttribute) const {
        element->addAttribute(countAttribute, this->m_count);
        element->addAttribute("CurrentIndex", m_currentIndex);
    }
    T* getCurrent() const { return item(m_currentIndex); }
    T* item(int i) const { return this->at(i); }
    // The first entry of that name; an empty name never matches.
    T* findByName(const AIString& name) const {
        for (int i = 0; i < this->m_count; ++i)
            if (this->m_items[i]->m_name == name)
                return this->m_items[i];
        return nullptr;
    }

    int m_currentIndex;
    BIAxisStationData* m_stationData; // not owned
};

#endif
