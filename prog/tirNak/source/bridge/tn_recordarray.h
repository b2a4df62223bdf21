// Owned arrays of plain records with their count, as the point pairs, point records, precamber rows and
// joint-direction requests keep them.
#ifndef TIRNAK_BRIDGE_TN_RECORDARRAY_H
#define TIRNAK_BRIDGE_TN_RECORDARRAY_H

#include "ai_string.h"

// Frees the records and makes max(n, 0) default ones.
template <class T> void tnRemakeRecords(T*& records, int& count, int n) {
    T* made = n > 0 ? new T[n] : nullptr;
    delete[] records;
    records = made;
    count = n > 0 ? n : 0;
}

// Copies of the other records, as many as it has.
template <class T> void tnCopyRecords(T*& records, int& count, const T* from, int fromCount) {
    if (records == from)
        return;
    tnRemakeRecords(records, count, fromCount);
    for (int i = 0; i < count; ++i)
        records[i] = from[i];
}

// Records with a name (m_name) and a kind that decides how they are stored.
template <class T> class TNNamedRecordArray {
public:
    explicit TNNamedRecordArray(int kind) : m_count(0), m_records(nullptr), m_kind(kind) {}
    TNNamedRecordArray(const TNNamedRecordArray&) = delete;
    ~TNNamedRecordArray() { delete[] m_records; }
    // Count and records; the kind stays.
    TNNamedRecordArray& operator=(const TNNamedRecordArray& other) {
        tnCopyRecords(m_records, m_count, other.m_records, other.m_count);
        return *this;
    }

    // max(n, 0) default records.
    void resize(int n) { tnRemakeRecords(m_records, m_count, n); }
    // The first record of that name; null for a blank name or none.
    T* find(const AIString& name) const {
        if (name.isBlank())
            return nullptr;
        for (int i = 0; i < m_count; ++i)
            if (m_records[i].m_name == name)
                return &m_records[i];
        return nullptr;
    }

    int m_count;
    T* m_records;
    int m_kind;
};

#endif
