#include "bridge/baseitem_crosssec.h"

#include "bridge/bicrosssec.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

BaseItemCrossSec::BaseItemCrossSec() : ProjBaseItem(ProjBaseItem_CrossSec) {
    m_biCrossSec = new BICrossSec;
    m_biCrossSec->m_dependRef.set(this);
}

BaseItemCrossSec::~BaseItemCrossSec() {
    delete m_biCrossSec;
}

void BaseItemCrossSec::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    m_validState = BIValidState_Error;
    if (!project || !project->m_paramTrees.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "BaseItemCrossSec::preCalc item '%s' invalid paramValueTree", m_name.text());
        return;
    }
    if (m_biCrossSec->resolveCrossSec(project) == 0) {
        m_validState = BIValidState_Valid;
        if (!project->checkDependItemsValid(&m_dependItems, m_itemType))
            m_validState = BIValidState_Outdated;
    }
    m_biCrossSec->buildSketch();
}

void BaseItemCrossSec::buildReport(AiReport* report, const TNProjSetting* settings) {
    appendCommentToReport(report);
    m_biCrossSec->buildReport(report, settings);
}

void BaseItemCrossSec::openContentFromXml(const AIXmlDomTag* element) {
    m_biCrossSec->openFromXml(element);
}

void BaseItemCrossSec::saveContentToXml(AIXmlDomTag* element) const {
    m_biCrossSec->saveToXml(element);
}

void BaseItemCrossSec::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biCrossSec)
        *m_biCrossSec = *other.m_biCrossSec;
}
