/*
 * Lists an axis and, for plan types, its secondary axes as 3D entries, each secondary axis being
 * referred to as "<item>|<side>".
 */
#include "axis/baseitem_axis.h"
#include "axis/biaxis.h"
#include "model/ai_seldata.h"
#include "model/tn_autoentry.h"

bool BaseItemAxis::addAxis3DEntries(AiSelDataAll* list, bool offsetColours, bool newBuild) {
    if (!m_biAxis)
        return false;
    AiSelDataItem* own = tnAppendAutoEntry(list, m_name, 1, AiSelDataType_Axis3D, m_name, newBuild);
    // With offset colours the main axis has hue 0 and the secondary axes follow at 0.3, 0.6 and so
    // on; without them the first secondary axis starts at 0.
    double hue = 0.0;
    if (offsetColours) {
        tnSetEntryHue(own, 0.0);
        hue = kAutoEntryHueStep;
    }
    if (!m_biAxis->isPlanType())
        return true;
    const BIAxisSideList& sides = m_biAxis->m_sideList;
    for (int i = 0; i < sides.m_count; ++i) {
        const AIString& side = sides.m_items[i]->m_name;
        AIString ref = m_name;
        ref.append('|');
        ref.append(side);
        tnSetEntryHue(tnAppendAutoEntry(list, side, 1, AiSelDataType_Axis3D, ref, newBuild), hue);
        hue += kAutoEntryHueStep; // also for an entry that exists: colours stay where they were
    }
    return true;
}
