/*
 * Adds an entry to a selection list for each named segment of the bridge's 3D sketch, under the
 * name bridge|group|segment, and sets its group, show switches and hue.
 */
#include "bridge/bibridges.h"
#include "model/ai_seldata.h"
#include "model/tn_autoentry.h"

#include <algorithm>

namespace {

// Show switches of a Segment3D entry.
const int kShowOn[] = {0, 8, 9, 10};  // surface, bulkhead, centre line, cross sections
const int kShowOff[] = {1, 2, 3, 11}; // CP, XP, RP, segment systems

} // namespace

void BIBridges::addSegment3DEntries(AiSelDataAll* list, const AIString& bridgeName, int group, bool newBuild) const {
    // Keeps the group within 0 to 2: -1 becomes 0 and 5 becomes 2.
    const int g = std::min(std::max(group, 0), 2);
    double hue = 0.0;
    for (int i = 0; i < m_bridgeSketch3D.m_maxSegGroup; ++i) {
        const SegGroupSketch3D& groupSketch = m_bridgeSketch3D.m_segGroupSketches[i];
        for (int s = 0; s < groupSketch.m_maxSegment; ++s) {
            const AIString& segment = groupSketch.m_segmentSketches[s].m_name;
            if (segment.isBlank())
                continue;
            AIString name = bridgeName;
            name.append('|');
            name.append(groupSketch.m_name);
            name.append('|');
            name.append(segment);
            AiSelDataItem* entry = tnAppendAutoEntry(list, name, 1, AiSelDataType_Segment3D, name, newBuild);
            if (entry) {
                entry->m_group = g;
                for (int on : kShowOn)
                    entry->m_privInt[on] = 1;
                for (int off : kShowOff)
                    entry->m_privInt[off] = 0;
                tnSetEntryHue(entry, hue);
            }
            // Steps on even when no entry came back, so a segment's hue depends on its place among
            // the named segments and not on which entries were added. Blank segments use up no
            // step.
            hue += kAutoEntryHueStep;
        }
    }
}
