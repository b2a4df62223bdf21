// Project lookups that name the items above the model: axes' station positions, connection points of segments,
// blocks and groups, and the segment names of every level.
#include "ai_stringlist.h"
#include "axis/biaxis.h"
#include "bridge/bibridges.h"
#include "bridge/bisegblock.h"
#include "bridge/biseggroup.h"
#include "bridge/bisegments.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

// The axis is looked up under what tnSplitSubItemName returns for the name, not under the name as
// passed. An axis item without its m_biAxis data adds nothing.
void TirNakProject::getAxisStationPosNames(AIStringList* list, const AIString& name) const {
    if (!list)
        return;
    const ProjBaseItem* axis = getBaseItem(ProjBaseItem_Axis, tnSplitSubItemName(name, nullptr, nullptr));
    if (axis && axis->m_biAxis)
        axis->m_biAxis->getStationPosNames(list);
}

void TirNakProject::getSegGroupXPNames(AIStringList* list, const AIString& name) const {
    if (!list)
        return;
    const ProjBaseItem* group = getBaseItem(ProjBaseItem_SegGroup, name);
    if (!group || !group->m_biSegGroup)
        return;
    // Cleared only once the group and its data are found, so a failed lookup leaves the caller's
    // entries in place. The lookup of connection points below never clears: it adds to what the
    // list holds.
    list->clear();
    const SegGroupItemList& data = *group->m_biSegGroup;
    for (int i = 0; i < data.m_count; ++i)
        if (!data.m_items[i]->m_xpReName.isBlank())
            list->append(data.m_items[i]->m_xpReName.text(), -1);
}

// Segments items are tried before blocks, so a name used by both gives the points of the segments
// item. A segments item without data does not end the search; the block of that name is still
// tried.
void TirNakProject::getConnectionPointNames(AIStringList* list, const AIString& name) const {
    if (!list)
        return;
    const ProjBaseItem* segments = getBaseItem(ProjBaseItem_Segments, name);
    if (segments && segments->m_biSegments) {
        segments->m_biSegments->appendConnectionPointNames(list);
        return;
    }
    const ProjBaseItem* block = getBaseItem(ProjBaseItem_SegBlock, name);
    if (block && block->m_biSegBlock)
        block->m_biSegBlock->appendXPNames(list);
}

namespace {

// Numbers run from 1: owner "B" with count 3 gives "B|Seg1", "B|Seg2" and "B|Seg3". A count of 0
// adds nothing.
void appendNumbered(AIStringList* list, const AIString& owner, int count) {
    for (int i = 1; i <= count; ++i) {
        AIString name = owner;
        name.appendFormat("|Seg%d", i);
        list->append(name.text(), -1);
    }
}

// The segments a group stands for: one per segments entry, a block's entries for a block entry.
int flattenedLength(const TirNakProject& project, const SegGroupItemList& group) {
    // Example: a group of one segments entry and one block entry whose block has 3 segments gives
    // 1 + 3 = 4. An entry that names neither kind, or a block without data, adds 0, so the numbers
    // made from this length have no gap for it.
    int n = 0;
    for (int i = 0; i < group.m_count; ++i) {
        const AIString& name = group.m_items[i]->m_name;
        if (project.getBaseItem(ProjBaseItem_Segments, name))
            ++n;
        else if (const ProjBaseItem* block = project.getBaseItem(ProjBaseItem_SegBlock, name))
            n += block->m_biSegBlock ? block->m_biSegBlock->m_count : 0;
    }
    return n;
}

} // namespace

// The flags are bits and can be combined: 1 for segments items, 2 for blocks, 4 for groups, 8 for
// bridges. With 6, the blocks come first and then the groups, in the order of their item lists.
void TirNakProject::getSegmentNames(AIStringList* list, int levelFlags) const {
    if (!list)
        return;
    list->clear();
    if (levelFlags & 1)
        appendItemNames(list, ProjBaseItem_Segments, false);
    if (levelFlags & 2)
        for (TNProjItemNode* node = m_itemLists[ProjBaseItem_SegBlock].m_head; node; node = node->m_next)
            if (const SegBlockSegmentList* data = node->m_item->m_biSegBlock)
                appendNumbered(list, node->m_item->m_name, data->m_count);
    // A group stores entries and not segments, so its length is worked out anew from the blocks as
    // they are now.
    if (levelFlags & 4)
        for (TNProjItemNode* node = m_itemLists[ProjBaseItem_SegGroup].m_head; node; node = node->m_next)
            if (const SegGroupItemList* data = node->m_item->m_biSegGroup)
                appendNumbered(list, node->m_item->m_name, flattenedLength(*this, *data));
    if (levelFlags & 8)
        for (TNProjItemNode* node = m_itemLists[ProjBaseItem_Bridges].m_head; node; node = node->m_next) {
            const BIBridges* data = node->m_item->m_biBridges;
            if (!data)
                continue;
            // Bridge names come from the sketch, so a bridge whose sketch has no groups gives
            // none.
            const BridgeSketch3D& sketch = data->m_bridgeSketch3D;
            for (int g = 0; g < sketch.m_maxSegGroup; ++g) {
                const SegGroupSketch3D& group = sketch.m_segGroupSketches[g];
                for (int s = 0; s < group.m_maxSegment; ++s) {
                    const SegmentSketch3D& segment = group.m_segmentSketches[s];
                    // A blank segment would give a name that ends in the separator and points at
                    // nothing.
                    if (segment.m_name.isBlank())
                        continue;
                    // Three parts, as in "Bridge|Group|Segment", where blocks and groups above
                    // have two.
                    AIString name = node->m_item->m_name;
                    name.append("|");
                    name.append(group.m_name);
                    name.append("|");
                    name.append(segment.m_name);
                    list->append(name.text(), -1);
                }
            }
        }
}
