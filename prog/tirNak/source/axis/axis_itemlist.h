// An owning list of the named parts of an axis (station-dependent parameters, secondary axes) with the entry
// selected in the editor. Every entry is made with the axis's station data.
#ifndef TIRNAK_AXIS_AXIS_ITEMLIST_H
#define TIRNAK_AXIS_AXIS_ITEMLIST_H

#include "ai_string.h"
#include "axis/axis_nodearray.h"
#include "axis/axis_util.h"

class BIAxisStationData;

template <class T> class TNAxisItemList {
public:
    explicit TNAxisItemList(BIAxisStationData* stationData = nullptr)
        : m_count(0), m_currentIndex(0), m_items(nullptr), m_stationData(stationData) {}
    ~TNAxisItemList() { clear(); }
    TNAxisItemList(const TNAxisItemList&) = delete;
    // Same count and current index, a copy of every entry.
    TNAxisItemList& operator=(const TNAxisItemList& other) {
        if (this == &other)
            return *this;
        setCount(other.m_count);
        m_currentIndex = other.m_currentIndex;
        for (int i = 0; i < m_count; ++i)
            *m_items[i] = *other.m_items[i];
        return *this;
    }

    // Frees every entry, then makes max(n, 0) new ones; current index 0.
    void setCount(int n) {
        clear();
        aiReallocItems(m_items, m_count, n);
        for (int i = 0; i < m_count; ++i)
            m_items[i] = new T(m_stationData);
    }
    void clear() {
        for (int i = 0; i < m_count; ++i)
            delete m_items[i];
        aiFreeItems(m_items, m_count);
        m_currentIndex = 0;
    }
    // A new entry at the index, or at the end for an empty list or an index outside; it becomes the current
    // one. Null when the list is full.
    T* insertNew(int index) {
        if (m_count > 2147483646)
            return nullptr;
        const int pos = (m_count == 0 || index < 0 || index >= m_count) ? m_count : index;
        aiInsertItem(m_items, m_count, pos, new T(m_stationData));
        m_currentIndex = pos;
        return m_items[pos];
    }
    // Nothing for an index outside the list; the current index stays on the list.
    void remove(int n) {
        if (n < 0 || n >= m_count)
            return;
        if (m_count == 1) {
            clear();
            return;
        }
        const int oldCount = m_count;
        delete m_items[n];
        aiRemoveItem(m_items, m_count, n);
        const int limit = oldCount - 2;
        m_currentIndex = m_currentIndex < limit ? m_currentIndex : limit;
        if (m_currentIndex < 0)
            m_currentIndex = 0;
    }
    // As many entries as the count attribute gives and the element holds children of that name; the current
    // index read, kept on 0..count.
    void openCountFromXml(const AIXmlDomTag* element, const char* countAttribute, const char* childTag) {
        setCount(aiReadChildCount(element, countAttribute, childTag));
        int current = 0;
        element->getAttribute(current, "CurrentIndex");
        m_currentIndex = current < 0 ? 0 : (current > m_count ? m_count : current);
    }
    void saveCountToXml(AIXmlDomTag* element, const char* countAttribute) const {
        element->addAttribute(countAttribute, m_count);
        element->addAttribute("CurrentIndex", m_currentIndex);
    }
    T* getCurrent() const { return item(m_currentIndex); }
    T* item(int i) const { return i >= 0 && i < m_count ? m_items[i] : nullptr; }
    // The first entry of that name; an empty name never matches.
    T* findByName(const AIString& name) const {
        for (int i = 0; i < m_count; ++i)
            if (m_items[i]->m_name == name)
                return m_items[i];
        return nullptr;
    }

    int m_count;
    int m_currentIndex;
    T** m_items;
    BIAxisStationData* m_stationData; // not owned
};

#endif
