#include "bridge/baseitem_segments.h"

#include "ai_stringlist.h"
#include "bridge/bisegments.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

BaseItemSegments::BaseItemSegments() : ProjBaseItem(ProjBaseItem_Segments) {
    m_biSegments = new BISegments;
    m_biSegments->m_dependRef.set(this);
}

BaseItemSegments::~BaseItemSegments() {
    delete m_biSegments;
}

void BaseItemSegments::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    m_validState = BIValidState_Error;
    if (!project || !project->m_paramTrees.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "BaseItemSegments::preCalc item '%s' invalid paramValueTree", m_name.text());
        return;
    }
    BISegments& seg = *m_biSegments;
    seg.m_dependRef.clearAll();
    if (seg.m_segmentType == TNSegmentType_WetJoint)
        seg.m_dependRef.addItemName(seg.m_wetJointCS);
    for (int i = 0; i < seg.m_subSegs.m_count; ++i)
        seg.m_dependRef.addItemName(seg.m_subSegs.m_items[i]->m_name);
    if (seg.resolveFormulas(&project->m_paramTrees, nullptr) == 0) {
        switch (seg.m_segmentType) {
            case TNSegmentType_PreCast:
                seg.syncAllWithCS(project);
                seg.buildSketchPreCast(project);
                break;
            case TNSegmentType_InSitu:
                seg.syncAllWithCS(project);
                seg.buildSketchInSitu(project);
                break;
            case TNSegmentType_AirGap:
                seg.buildSketchAirGap();
                break;
            default:
                seg.buildSketchWetJoint(project);
                break;
        }
    }
    seg.m_sketch.m_name = m_name;
    if (!seg.m_valid)
        return;
    m_validState = BIValidState_Valid;
    if (!project->checkDependItemsValid(&m_dependItems, m_itemType))
        m_validState = BIValidState_Outdated;
}

void BaseItemSegments::appendSubItemNames(AIStringList* list, int kind, int flag) {
    if (!list)
        return;
    if (kind == TNSegmentNameKind_NoAirGaps && m_biSegments->m_segmentType == TNSegmentType_AirGap)
        return;
    list->append(m_name.text(), -1);
}

void BaseItemSegments::openContentFromXml(const AIXmlDomTag* element) {
    m_biSegments->openFromXml(element);
}

void BaseItemSegments::saveContentToXml(AIXmlDomTag* element) const {
    m_biSegments->saveToXml(element);
}

void BaseItemSegments::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biSegments)
        *m_biSegments = *other.m_biSegments;
}
