// What the 2D and 3D diagram content share: lists that own their records, the stamp that tells whether the
// selection entries the records point at still exist, and the DXF forms of chains and point marks.
#ifndef TIRNAK_DIAGRAM_AI_GLCONTENT_H
#define TIRNAK_DIAGRAM_AI_GLCONTENT_H

#include "ai_progress.h"
#include "ai_sysreason.h"
#include "dxf/ai_dxfwriter.h"
#include "model/ai_pointchain.h"
#include "model/ai_seldata.h"
#include "tt_ailist.h"

// A list of records owned through pointers, appended at the tail in constant time. It counts its appends and
// clears: a record freed and replaced by another, even at the same address, is a change the views hear of.
template <class T> class AiGlRecordList {
public:
    AiGlRecordList() {}
    ~AiGlRecordList() { clear(); }
    AiGlRecordList(const AiGlRecordList&) = delete;
    AiGlRecordList& operator=(const AiGlRecordList&) = delete;

    T* append(T* record) {
        ++m_changes;
        return *m_list.append(record);
    }
    void clear() {
        ++m_changes;
        for (T* record : m_list)
            delete record;
        m_list.clear();
    }
    int count() const { return m_list.count(); }
    // Appends and clears so far.
    unsigned changes() const { return m_changes; }
    typename TTAiList<T*>::Iterator begin() const { return m_list.begin(); }
    typename TTAiList<T*>::Iterator end() const { return m_list.end(); }

private:
    TTAiList<T*> m_list;
    unsigned m_changes = 0;
};

// The change count of a content: its own count of edits made in place plus its lists' appends and clears. Every
// mutation raises it, so a view whose lists were made at another count makes them again.
template <class... Lists> unsigned aiGlChangeCount(unsigned edits, const Lists&... lists) {
    return (edits + ... + lists.changes());
}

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

// The entry's Name and its item name (the first private string), as the warnings quote them.
inline const char* aiGlEntryName(const AiSelDataItem* entry) {
    return entry->m_name.text();
}
inline const AIString& aiGlItemName(const AiSelDataItem* entry) {
    return entry->m_privString[0];
}
// Display modes of show options: 0 invisible, 1 line, 2 points, 3 line and points.
inline bool aiDisplayModeShown(int mode) {
    return mode > 0;
}
inline bool aiDisplayModeHasLines(int mode) {
    return mode > 0 && mode != 2;
}
inline bool aiDisplayModeHasPoints(int mode) {
    return mode > 1;
}
inline bool aiGlShowsLines(int mode) {
    return aiDisplayModeHasLines(mode);
}

// Appends a record for the entry, which becomes used.
template <class Record> Record* aiGlNewRecord(AiGlRecordList<Record>& list, AiSelDataItem* entry) {
    Record* record = list.append(new Record);
    record->m_entry = entry;
    entry->m_used = 1;
    return record;
}

// The frame of a rebuild: every used flag 0, each entry through build(project, entry), the entries numbered
// as pick names, the content tied to the list. Each entry is a unit of progress; false when the work was cancelled
// there: the content is then tied to nothing, and the caller clears what was built.
template <class Build>
bool aiGlRebuild(AiSelDataAll* list, AiGlContentSource& source, Build build, AIProgress* progress = nullptr) {
    if (!list)
        return !aiProgressCancelled(progress);
    list->setUsedFlags(0);
    for (int i = 0; i < list->m_count; ++i) {
        if (!aiProgressAdvance(progress, i, list->m_count))
            return false;
        build(list->m_project, list->m_items[i]);
    }
    if (!aiProgressAdvance(progress, list->m_count, list->m_count))
        return false;
    list->assignPickNames();
    source.set(list);
    return true;
}

// Calls f(record, layer id) for every record drawn in the normal pass, list after list, with ids from 1: the
// same walk registers the layers and writes the entities.
template <class F, class... Lists> void aiGlForDrawn(F f, const Lists&... lists) {
    int layer = 1;
    auto walk = [&](const auto& list) {
        for (const auto* record : list)
            if (record->m_entry->isDrawnInPass(false))
                f(*record, layer++);
    };
    (walk(lists), ...);
}

// Calls f(record) for every record whose entry is shown (visible or flashed, its group not hidden).
template <class List, class F> void aiGlForShown(const List& list, F f) {
    for (const auto* record : list)
        if (record->m_entry->isShown())
            f(*record);
}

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

// The DXF export of a 2D or 3D content as the canvases make it: the plan extents of the shown records (a box
// {min x, max x, min y, max y[, min z, max z]} started empty), the header with the creator "TazuTirNakX" and the
// polyline option, the layers, the entities, and the file put on disk. False when the file could not be written, with
// the system's reason in *reason when it is given.
template <class Content>
bool aiGlExportDxf(const Content& content, const AIString& fileName, int usePolyline, AIString* reason = nullptr) {
    double box[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    content.getExtents(box);
    AiDxfWriter writer;
    writer.setUsePolyline(usePolyline != 0);
    if (!writer.writeHeader(fileName, box[0], box[2], box[1], box[3], "TazuTirNakX"))
        return false;
    content.writeDxfLayers(writer);
    writer.writeTablesEnd();
    content.writeDxfEntities(writer);
    if (writer.finish())
        return true;
    if (reason)
        *reason = aiSystemReason(writer.error());
    return false;
}

#endif
