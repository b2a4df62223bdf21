// Arrays of plain records with their count and a kind that picks the element tag they are stored under, as the
// point pairs of segment blocks and the point records of segment groups keep them.
#ifndef TIRNAK_BRIDGE_TN_RECORDARRAY_H
#define TIRNAK_BRIDGE_TN_RECORDARRAY_H

#include "ai_string.h"
#include "ai_xmldom.h"
#include "model/ai_ownedarray.h"
#include "model/tn_xmlcount.h"

// Records with a name (m_name); kind 0 is stored under the first tag, kind 1 under the second.
template <class T> class TNNamedRecordArray {
public:
    TNNamedRecordArray(int kind, const char* firstTag, const char* secondTag)
        : m_count(0), m_records(nullptr), m_kind(kind), m_firstTag(firstTag), m_secondTag(secondTag) {}
    TNNamedRecordArray(const TNNamedRecordArray&) = delete;
    ~TNNamedRecordArray() { delete[] m_records; }
    // Count and records; the kind stays.
    TNNamedRecordArray& operator=(const TNNamedRecordArray& other) {
        aiAssignItems(m_records, m_count, other.m_records, other.m_count);
        return *this;
    }

    // max(n, 0) default records.
    void resize(int n) { aiRemakeItems(m_records, m_count, n); }
    // The first record of that name; null for a blank name or none.
    T* find(const AIString& name) const {
        if (name.isBlank())
            return nullptr;
        for (int i = 0; i < m_count; ++i)
            if (m_records[i].m_name == name)
                return &m_records[i];
        return nullptr;
    }
    // The tag of the kind; "unknown" for another kind.
    const char* elementTag() const {
        switch (m_kind) {
            case 0:
                return m_firstTag;
            case 1:
                return m_secondTag;
            default:
                return "unknown";
        }
    }

    int m_count;
    T* m_records;
    int m_kind;

protected:
    // Count from "Count", never beyond the elements present; readRecord(child, record) fills each record. Nothing
    // without an element. A non-numeric int throws AIStringException.
    template <class ReadRecord> void openRecords(const AIXmlDomTag* element, ReadRecord readRecord) {
        if (!element)
            return;
        const char* tag = elementTag();
        resize(aiReadChildCount(element, "Count", tag));
        aiReadItemTags(element, tag, m_records, m_count, readRecord);
    }
    // "Count" and one element per record; writeRecord(child, record) fills it.
    template <class WriteRecord> void saveRecords(AIXmlDomTag* element, WriteRecord writeRecord) const {
        element->addAttribute("Count", m_count);
        aiWriteItemTags(element, elementTag(), m_records, m_count, writeRecord);
    }

private:
    const char* m_firstTag;
    const char* m_secondTag;
};

#endif
