/*
 * Lists cast base segments by label, gathers the segments cast after one of them, and stores the
 * repositioning fitted for it. cyCastBaseLabels offers the labels and cyFindCastBase turns one
 * back into its segment and bridge, so both must use the same test and the same label text.
 * cyCollectComponent then builds the list, and cyComponentSystem gives the system in which a
 * displacement is fitted before cyStoreReposition saves it.
 */
#include "model/cy_component.h"

#include "ai_stringlist.h"
#include "model/cy_bridge.h"
#include "model/cy_segstate.h"

bool cyIsCastBase(const FinSegment* segment) {
    return segment && segment->m_state > FinSegState_PreCastSurvey && cyIsBaseType(segment->m_type);
}

AIString cyComponentLabel(const BridgeInfo& bridge, const FinSegment& segment) {
    AIString label(bridge.m_name);
    label.append(" ");
    label.append(segment.m_name);
    label.appendFormat(" Station %.1lf-%.1lf", segment.m_stationStart, segment.m_stationEnd);
    return label;
}

void cyCastBaseLabels(const TTAiList<BridgeInfo>& bridges, AIStringList& labels) {
    for (const BridgeInfo& bridge : bridges)
        for (const BridgeSegInfo& info : bridge.m_segInfos)
            if (cyIsCastBase(info.m_finSegment))
                labels.append(cyComponentLabel(bridge, *info.m_finSegment), 0);
}

// *bridge is written together with each match, so it belongs to the segment returned; without a
// match it keeps the caller's value.
FinSegment* cyFindCastBase(const TTAiList<BridgeInfo>& bridges, const AIString& label, BridgeInfo** bridge) {
    FinSegment* found = nullptr;
    for (BridgeInfo& b : bridges)
        for (const BridgeSegInfo& info : b.m_segInfos)
            if (cyIsCastBase(info.m_finSegment) && cyComponentLabel(b, *info.m_finSegment) == label) {
                found = info.m_finSegment;
                if (bridge)
                    *bridge = &b;
            }
    return found;
}

void cyCollectComponent(const BridgeInfo& bridge, FinSegment* base, ComponentSegList& component) {
    component.clear();
    auto add = [&](FinSegment* segment) {
        ComponentSeg* entry = component.appendNew();
        entry->m_segment = segment;
        bridge.findSegInfoOf(entry->m_precamber, segment);
    };
    add(base);
    for (int kind : {CastSeqKind_Def, CastSeqKind_LLPrep})
        for (const CastSeqInfo& seq : bridge.m_castSeqs[kind]) {
            // The first index stands for the base: a sequence that is empty or begins with another
            // segment adds nothing.
            const TTAiListNode<int>* first = seq.m_indexList.first();
            if (!first || bridge.finSegmentAt(first->item) != base)
                continue;
            for (const TTAiListNode<int>* p = first->next; p; p = p->next) {
                FinSegment* segment = bridge.finSegmentAt(p->item);
                // An uncast segment is passed over, and cast ones after it still join.
                if (segment && segment->m_state >= FinSegState_AsCast)
                    add(segment);
            }
        }
}

CPLocSystem3D cyComponentSystem(const FinSegment& base) {
    return base.m_reposFlag ? cpComposeSystems(base.m_reposTransSys, base.m_segSystem) : base.m_segSystem;
}

void cyStoreReposition(FinSegment& base, const CPLocSystem3D& fitted) {
    // The former repositioning is the parent because cyComponentSystem already contains it when
    // the displacement is fitted. The flag must be read before the next line sets it, or a first
    // fit would take the composing branch.
    base.m_reposTransSys = base.m_reposFlag ? cpComposeSystems(fitted, base.m_reposTransSys) : fitted;
    base.m_reposFlag = 1;
}

AIString cyReposRemark(const AIString& label, const CPLocSystem3D& repos) {
    AIString remark;
    remark.appendFormat("Base Seg: %s\n", label.text());
    remark.append("Sys relative to seg sysBase:\n");
    remark.appendFormat("pos %lg,%lg,%lg\n", repos.origin.x, repos.origin.y, repos.origin.z);
    remark.appendFormat("dirY %lg,%lg,%lg\n", repos.dirY.x, repos.dirY.y, repos.dirY.z);
    remark.appendFormat("dirZ %lg,%lg,%lg\n", repos.dirZ.x, repos.dirZ.y, repos.dirZ.z);
    return remark;
}
