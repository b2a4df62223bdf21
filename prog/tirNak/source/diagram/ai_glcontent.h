// What the 2D and 3D diagram content share: lists that own their records, the stamp that tells whether the
// selection entries the records point at still exist, and the DXF forms of chains and point marks.
#ifndef TIRNAK_DIAGRAM_AI_GLCONTENT_H
#define TIRNAK_DIAGRAM_AI_GLCONTENT_H

#include "ai_dxfwriter.h"
#include "ai_pointchain.h"
#include "ai_seldata.h"
#include "tt_ailist.h"

// A list of records owned through pointers, appended at the tail in constant time.
template <class T> class AiGlRecordList {
public:
    AiGlRecordList() {}
    ~AiGlRecordList() { clear(); }
    AiGlRecordList(const AiGlRecordList&) = delete;
    AiGlRecordList& operator=(const AiGlRecordList&) = delete;

    T* append(T* record) { return *m_list.append(record); }
    void clear() {
        for (T* record : m_list)
            delete record;
        m_list.clear();
    }
    int count() const { return m_list.count(); }
    typename TTAiList<T*>::Iterator begin() const { return m_list.begin(); }
    typename TTAiList<T*>::Iterator end() const { return m_list.end(); }

private:
    TTAiList<T*> m_list;
};

// The selection list a content was built from and how often it had deleted entries then: once that changed,
// the records may point at freed entries and the content must be rebuilt before it is read.
class AiGlContentSource {
public:
    AiGlContentSource() : m_list(nullptr), m_freedCount(0) {}
    void set(const AiSelDataAll* list) {
        m_list = list;
        m_freedCount = list ? list->m_freedCount : 0;
    }
    void reset() { set(nullptr); }
    // True when no entry of the list was deleted since the build (the list itself must still exist).
    bool isCurrent() const { return m_list && m_list->m_freedCount == m_freedCount; }

private:
    const AiSelDataAll* m_list;
    unsigned m_freedCount;
};

// Height of the names of point marks in DXF.
constexpr double kDxfMarkTextHeight = 0.5;

// A chain in DXF: nothing below two points, one LINE for two, else a polyline. 2D chains lie at z 0.
void aiDxfWriteChain(AiDxfWriter& writer, const AiPointChain& chain, int layerId);
// A point mark: the writer's circle mark and the name beside it.
void aiDxfWritePointMark(AiDxfWriter& writer, double x, double y, double z, const AIString& name, int layerId);

// Widens a box {min x, max x, min y, max y} by a point.
inline void aiWidenBox2D(double* box, double x, double y) {
    if (x < box[0])
        box[0] = x;
    if (x > box[1])
        box[1] = x;
    if (y < box[2])
        box[2] = y;
    if (y > box[3])
        box[3] = y;
}
void aiWidenBox2D(double* box, const AiPointChain& chain);

#endif
