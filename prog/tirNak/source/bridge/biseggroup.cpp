/*
 * Keeps a group's entries in step with the segments and blocks they name, loads and stores them as
 * XML, and answers questions about points, casting sequences and connection names. A group is
 * flattened: a segments entry takes one position, a block as many as it has segments, and
 * sequences and reports refer to those positions. Name changes flow from the project items through
 * syncWithSegments into the record arrays, where used flags and renames survive by name. Cast
 * records, sequences and connection locations are not stored in the XML; prebuildCastSeq and
 * resolveTendonFormulas fill them, so buildReport and findXP depend on an earlier build.
 */
#include "bridge/biseggroup.h"

#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_xmldom.h"
#include "bridge/bicrosssec.h"
#include "bridge/bisegblock.h"
#include "bridge/bisegments.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"
#include "model/tn_xmlcount.h"

namespace {

// Leaves the attribute out for blank text, so an entry without a connection point stores neither
// XPName nor XPReName.
void writeTextIfSet(AIXmlDomTag* element, const char* name, const AIString& text) {
    if (!text.isBlank())
        element->addAttribute(name, text.text());
}

// The renames of the used faces of a segment's points of a kind.
void usedFaceNames(const BISegments& seg, int kind, std::vector<const AIString*>& names) {
    // The pointers refer to strings inside the segment, so they are good only while it is
    // unchanged. The order of sub-segment, point and face becomes the record order in the group.
    for (int k = 0; k < seg.m_subSegs.m_count; ++k) {
        const BiSegPointDataArray& points = seg.m_subSegs.m_items[k]->m_points[kind];
        for (int p = 0; p < points.m_count; ++p)
            for (const BiSegFaceData& face : points.m_points[p].m_face)
                if (face.m_used)
                    names.push_back(&face.m_reName);
    }
}

// Block pairs have no used filter here, unlike segment faces: each pair gives one name. The
// pointers are borrowed from the block in the same way.
void blockPairNames(const SegBlockSegmentList& block, int kind, std::vector<const AIString*>& names) {
    for (int i = 0; i < block.m_count; ++i) {
        const SegBlockPointPairArray& pairs = kind == 0 ? block.m_items[i]->m_rpPairs : block.m_items[i]->m_tpPairs;
        for (int p = 0; p < pairs.m_count; ++p)
            names.push_back(&pairs.m_records[p].m_reName);
    }
}

// Gives the starting value of a cast record's m_castable; any other type never gets into a casting
// sequence.
bool isCastableType(int segmentType) {
    return segmentType == TNSegmentType_PreCast || segmentType == TNSegmentType_InSitu;
}

} // namespace

// ---- SegGroupPointArray --------------------------------------------------------------------------------------

void SegGroupPointArray::openFromXml(const AIXmlDomTag* element) {
    // The element count comes from openRecords; this callback only fills one record, reading the
    // same three attributes that saveToXml writes.
    openRecords(element, [](const AIXmlDomTag& child, SegGroupPointRecord& record) {
        record.m_name = child.getAttribute("Name");
        child.getAttribute(record.m_used, "Used");
        record.m_reName = child.getAttribute("ReName");
    });
}

void SegGroupPointArray::saveToXml(AIXmlDomTag* element) const {
    saveRecords(element, [](AIXmlDomTag& child, const SegGroupPointRecord& record) {
        child.addAttribute("Name", record.m_name.text());
        child.addAttribute("Used", record.m_used);
        child.addAttribute("ReName", record.m_reName.text());
    });
}

// Compares by position first, so a mere change of order also leads to a rebuild, although it then
// returns 0 because no record is new. For old names A, B and new names B, C, the result is the old
// B with its flag and rename, then a fresh C, and the return is 1; A is dropped.
int SegGroupPointArray::syncNames(const std::vector<const AIString*>& names) {
    bool same = m_count == static_cast<int>(names.size());
    for (int i = 0; same && i < m_count; ++i)
        same = m_records[i].m_name == *names[i];
    if (same)
        return 0;
    // Built in a separate array because find still has to search the old records while the new
    // ones are filled. A name given twice copies the same old record twice.
    SegGroupPointArray rebuilt(m_kind);
    rebuilt.resize(static_cast<int>(names.size()));
    int added = 0;
    for (int i = 0; i < rebuilt.m_count; ++i) {
        if (const SegGroupPointRecord* old = find(*names[i])) {
            rebuilt.m_records[i] = *old;
        } else {
            // A new record starts unused and without a rename, so the group does not take the
            // point over until someone sets it.
            rebuilt.m_records[i].m_name = *names[i];
            ++added;
        }
    }
    *this = rebuilt;
    return added;
}

// ---- SegGroupItem --------------------------------------------------------------------------------------------

SegGroupItem::SegGroupItem()
    : m_conEntry(-1), m_conSegment(-1), m_conSubSeg(-1), m_conFace(0), m_rpRecords(0), m_tpRecords(1) {}

// The connection location is copied along with the names, although it describes the last build of
// the source's group; the next resolveTendonFormulas sets the entry, segment and sub-segment
// numbers again.
SegGroupItem& SegGroupItem::operator=(const SegGroupItem& other) {
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_xpName = other.m_xpName;
    m_xpReName = other.m_xpReName;
    m_rpRecords = other.m_rpRecords;
    m_tpRecords = other.m_tpRecords;
    m_conEntry = other.m_conEntry;
    m_conSegment = other.m_conSegment;
    m_conSubSeg = other.m_conSubSeg;
    m_conFace = other.m_conFace;
    return *this;
}

int SegGroupItem::syncWithSegments(TirNakProject* project) {
    // Both name lists are gathered before either array is touched, so a failing return leaves the
    // records as they were.
    std::vector<const AIString*> names[2];
    // A segments item is looked up before a block of the same name. The other functions that
    // resolve entries keep this order too, and must, or counts and positions would disagree.
    if (ProjBaseItem* item = project->getBaseItem(ProjBaseItem_Segments, m_name)) {
        if (!item->m_biSegments) {
            aiLogMessage(TNLogLevel_Error, "SegGroupItem::syncWithSegments !biSeg internal error");
            return -1;
        }
        usedFaceNames(*item->m_biSegments, TNPointKind_RP, names[0]);
        usedFaceNames(*item->m_biSegments, TNPointKind_TP, names[1]);
    } else if (ProjBaseItem* block = project->getBaseItem(ProjBaseItem_SegBlock, m_name)) {
        if (!block->m_biSegBlock) {
            aiLogMessage(TNLogLevel_Error, "SegGroupItem::syncWithSegBlock !biSegBlock internal error");
            return -1;
        }
        blockPairNames(*block->m_biSegBlock, 0, names[0]);
        blockPairNames(*block->m_biSegBlock, 1, names[1]);
    } else {
        aiLogMessage(TNLogLevel_Error, "SegGroupItem::syncWithSegments unable to find Segment '%s'", m_name.text());
        return -1;
    }
    // Adds the new records of both kinds; 0 can still mean that records were dropped or reordered.
    return m_rpRecords.syncNames(names[0]) + m_tpRecords.syncNames(names[1]);
}

// ---- cast info -----------------------------------------------------------------------------------------------

void SegGroupCastInfo::reset() {
    m_segmentType = 4;
    m_precastType = 5;
    m_resolvedMatch = 0;
    m_castable = 0;
    // -1 marks a record that belongs to no segments entry, and getSegBySegGroupItemIndex passes
    // over such records.
    m_entryIndex = -1;
    m_segName.clear();
}

void SegGroupCastInfoArray::resize(int n) {
    // The index holds record numbers, which would point past the array after shrinking, so it has
    // to go before the records are remade.
    m_byEntry.clear();
    aiRemakeItems(m_records, m_count, n);
}

// The index stores record + 1, so that 0 can mean no record. With m_entryIndex values 0, -1, -1, 2
// it becomes 1, 0, 4, and entry 2 answers with m_records[3]. Entry 1 is a block there: it finds 0,
// causes a fresh scan and returns null.
SegGroupCastInfo* SegGroupCastInfoArray::getSegBySegGroupItemIndex(int entry) const {
    if (entry < 0)
        return nullptr;
    // The index is made again whenever it does not answer for a record that has changed since.
    if (entry < static_cast<int>(m_byEntry.size()) && m_byEntry[entry] > 0 &&
        m_records[m_byEntry[entry] - 1].m_entryIndex == entry)
        return &m_records[m_byEntry[entry] - 1];
    m_byEntry.clear();
    SegGroupCastInfo* found = nullptr;
    for (int r = 0; r < m_count; ++r) {
        const int e = m_records[r].m_entryIndex;
        if (e < 0)
            continue;
        if (e >= static_cast<int>(m_byEntry.size()))
            m_byEntry.resize(e + 1, 0);
        // The first record of an entry wins, which agrees with the choice of found below.
        if (m_byEntry[e] == 0)
            m_byEntry[e] = r + 1;
        if (e == entry && !found)
            found = &m_records[r];
    }
    return found;
}

// ---- SegGroupItemList ----------------------------------------------------------------------------------------

void SegGroupItemList::copyFrom(const SegGroupItemList& other) {
    if (this == &other)
        return;
    m_valid = other.m_valid;
    resize(other.m_count);
    for (int i = 0; i < m_count; ++i)
        *m_items[i] = *other.m_items[i];
    m_tendonContent = other.m_tendonContent;
    m_castInfo = other.m_castInfo;
    // Resolved match and entry index stay at their reset values in the copy, so
    // getSegBySegGroupItemIndex returns null there until prebuildCastSeq has run.
    m_castInfoRecords.resize(other.m_castInfoRecords.m_count);
    for (int i = 0; i < m_castInfoRecords.m_count; ++i) {
        const SegGroupCastInfo& from = other.m_castInfoRecords.m_records[i];
        SegGroupCastInfo& to = m_castInfoRecords.m_records[i];
        to.m_segmentType = from.m_segmentType;
        to.m_precastType = from.m_precastType;
        to.m_segName = from.m_segName;
        // Worked out again rather than copied, because prebuildCastSeq clears the flag on segments
        // it has given a sequence, and the copy has no sequences.
        to.m_castable = isCastableType(from.m_segmentType) ? 1 : 0;
    }
}

void SegGroupItemList::openFromXml(const AIXmlDomTag* element) {
    if (!element)
        return;
    // Entries are sized before reading; the loop also checks i against m_count, so children beyond
    // the count are ignored.
    resize(aiReadChildCount(element, "CountSegItem", "BiSegItem"));
    int i = 0;
    for (AIXmlDomTag* child = element->findChildTag("BiSegItem", nullptr); child && i < m_count;
         child = element->findChildTag("BiSegItem", child), ++i) {
        SegGroupItem& entry = *m_items[i];
        entry.m_name = child->getAttribute("Name");
        entry.m_xpName = child->getAttribute("XPName");
        entry.m_xpReName = child->getAttribute("XPReName");
        if (AIXmlDomTag* rp = child->findChildTag("BiSegGroupRpDataArray", nullptr))
            entry.m_rpRecords.openFromXml(rp);
        if (AIXmlDomTag* tp = child->findChildTag("BiSegGroupTpDataArray", nullptr))
            entry.m_tpRecords.openFromXml(tp);
    }
    m_currentIndex = 0;
    m_tendonContent.openFromXml(element->findChildTag("TendonContent", nullptr));
}

void SegGroupItemList::saveToXml(AIXmlDomTag* element) const {
    element->addAttribute("CountSegItem", m_count);
    for (int i = 0; i < m_count; ++i) {
        const SegGroupItem& entry = *m_items[i];
        AIXmlDomTag* child = element->addChildTag("BiSegItem", nullptr);
        child->addAttribute("Name", entry.m_name.text());
        writeTextIfSet(child, "XPName", entry.m_xpName);
        writeTextIfSet(child, "XPReName", entry.m_xpReName);
        // Both array elements are written even when they hold no records; only the two connection
        // names are optional.
        entry.m_rpRecords.saveToXml(child->addChildTag("BiSegGroupRpDataArray", nullptr));
        entry.m_tpRecords.saveToXml(child->addChildTag("BiSegGroupTpDataArray", nullptr));
    }
    m_tendonContent.saveToXml(element->addChildTag("TendonContent", nullptr));
}

int SegGroupItemList::syncAllWithSegments(TirNakProject* project) {
    int sum = 0;
    for (int i = 0; i < m_count; ++i)
        sum += m_items[i]->syncWithSegments(project);
    return sum;
}

// A segments entry adds 1 and a block adds its segment count, so a segment, a block of 3 and
// another segment give 5. The first bad entry ends the count with -1. The build relies on this
// check before it follows the item pointers.
int SegGroupItemList::countValidSegments(TirNakProject* project) const {
    int n = 0;
    for (int i = 0; i < m_count; ++i) {
        const AIString& name = m_items[i]->m_name;
        if (ProjBaseItem* seg = project->getBaseItem(ProjBaseItem_Segments, name)) {
            if (seg->m_validState != BIValidState_Valid || !seg->m_biSegments) {
                aiLogMessage(TNLogLevel_Error, "Error: BISegGroup::countValidSegments invalid segment named %s",
                             name.text());
                return -1;
            }
            ++n;
            continue;
        }
        ProjBaseItem* block = project->getBaseItem(ProjBaseItem_SegBlock, name);
        if (!block) {
            aiLogMessage(TNLogLevel_Error, "Error: BISegGroup::countValidSegments missing item named %s", name.text());
            return -1;
        }
        if (block->m_validState != BIValidState_Valid) {
            aiLogMessage(TNLogLevel_Error, "Error: BISegGroup::countValidSegments invalid segBlock named %s",
                         name.text());
            return -1;
        }
        const SegBlockSegmentList* data = block->m_biSegBlock;
        if (!data) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BISegGroup::countValidSegments internal error !biSegBlock at item named %s",
                         name.text());
            return -1;
        }
        // The casting records are made from the block's segment list, while addBlockToSketch
        // copies from its sketch. Unless both have the same length, positions in the two flattened
        // lists would drift apart.
        if (data->m_count != data->m_segBlockSketch3D.m_maxSegment) {
            aiLogMessage(TNLogLevel_Error,
                         "Error: BISegGroup::countValidSegments internal error (biSegBlock->m_segmentList.m_count != "
                         "biSegBlock->m_segBlockSketch3D.m_maxSegment) at item named %s",
                         name.text());
            return -1;
        }
        n += data->m_count;
    }
    return n;
}

void SegGroupItemList::setPointsUsed(int kind, int value, int index) {
    for (int i = 0; i < m_count; ++i) {
        // An index at or beyond m_count matches no entry, so nothing is changed.
        if (index >= 0 && i != index)
            continue;
        SegGroupPointArray& records = m_items[i]->records(kind);
        for (int r = 0; r < records.m_count; ++r)
            records.m_records[r].m_used = value;
    }
}

// With label "x" and numbering on, "A|B|C" in the second entry becomes "A_B|Cx2": only the first
// bar is replaced, and the number is the entry's position from 1. Unused records keep their
// rename, and with onlyUnnamed so do records that already have one.
void SegGroupItemList::setPointRenames(int kind, bool onlyUnnamed, int index, const TNPointLabels& labels) {
    const AIString& label = labels.m_label[TNPointLabels_SegGroup];
    const bool increment = labels.m_increment[TNPointLabels_SegGroup] != 0;
    for (int i = 0; i < m_count; ++i) {
        if (index >= 0 && i != index)
            continue;
        SegGroupPointArray& records = m_items[i]->records(kind);
        for (int r = 0; r < records.m_count; ++r) {
            SegGroupPointRecord& record = records.m_records[r];
            if (!record.m_used || (onlyUnnamed && !record.m_reName.isBlank()))
                continue;
            AIString name = record.m_name;
            const char* text = name.text();
            const char* bar = nullptr;
            for (const char* c = text; *c; ++c)
                if (*c == '|') {
                    bar = c;
                    break;
                }
            AIString renamed;
            if (bar) {
                AIString before;
                for (const char* c = text; c < bar; ++c)
                    before.append(*c);
                renamed = before;
                renamed.append("_");
                renamed.append(bar + 1);
            } else {
                renamed = name;
            }
            if (!label.isBlank())
                renamed.append(label);
            // The number is that of the entry, not of the record, so the same point name in two
            // entries gets different renames.
            if (increment)
                renamed.appendFormat("%d", i + 1);
            record.m_reName = renamed;
        }
    }
}

void SegGroupItemList::appendCastSeqNames(AIStringList* list, const AIString& owner, int flag) const {
    if (!list)
        return;
    if (flag)
        list->append(owner.text(), -1);
    int i = 1;
    // Numbers start at 1, as in prepareCastSeqSketch, which finds a sequence by the part after the
    // bar, such as "CastSeq1".
    for (SegGroupCastSeqList::Iterator it = m_castSeqs.begin(); it != m_castSeqs.end(); ++it, ++i) {
        AIString name = owner;
        name.appendFormat("|CastSeq%d", i);
        list->append(name.text(), -1);
    }
}

void SegGroupItemList::buildReport(AiReport* report) const {
    if (!m_castInfo.isBlank()) {
        AIString line("Info Casting Sequences: ");
        line.append(m_castInfo);
        report->appendText(line);
    }
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    table.setSize(m_castInfoRecords.m_count, 3);
    const char* titles[3] = {"No", "Segment name", "Casting info"};
    const int widths[3] = {6, 40, 40};
    for (int c = 0; c < 3; ++c) {
        table.m_columns[c].m_caption = titles[c];
        table.m_columns[c].m_width = widths[c];
    }
    table.m_columns[0].m_align = 2;
    // Which sequences hold each segment, gathered in one pass over the sequences.
    std::vector<AIString> info(m_castInfoRecords.m_count > 0 ? m_castInfoRecords.m_count : 0);
    int s = 1;
    for (SegGroupCastSeqList::Iterator it = m_castSeqs.begin(); it != m_castSeqs.end(); ++it, ++s)
        for (size_t p = 0; p < it->m_indices.size(); ++p) {
            // Positions index the cast records; the range check matters because sequences and
            // records are separate members.
            const int x = it->m_indices[p];
            if (x < 0 || x >= static_cast<int>(info.size()))
                continue;
            if (info[x].getLength() > 0)
                info[x].append(", ");
            info[x].appendFormat("Seq.%d (%d)", s, static_cast<int>(p) + 1);
        }
    for (int r = 0; r < m_castInfoRecords.m_count; ++r) {
        table.cell(r, 0)->appendFormat("%d", r + 1);
        table.cell(r, 1)->setText(m_castInfoRecords.m_records[r].m_segName);
        if (info[r].getLength() > 0)
            table.cell(r, 2)->setText(info[r]);
    }
}

// The search ends at the first entry with this published name, even if its connection was not
// found. Both outputs are filled in that case too, so callers must go by the return value.
bool SegGroupItemList::findXP(const AIString& name, SegGroupXPLocation* location, AIString* xpName) const {
    for (int i = 0; i < m_count; ++i) {
        const SegGroupItem& entry = *m_items[i];
        if (entry.m_xpReName != name)
            continue;
        if (location) {
            location->m_entry = entry.m_conEntry;
            location->m_segment = entry.m_conSegment;
            location->m_subSeg = entry.m_conSubSeg;
            location->m_face = entry.m_conFace;
        }
        if (xpName)
            *xpName = entry.m_xpName;
        return entry.m_conEntry >= 0 && entry.m_conSegment >= 0 && entry.m_conFace >= 0;
    }
    return false;
}
