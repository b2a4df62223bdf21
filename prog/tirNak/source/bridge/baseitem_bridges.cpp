#include "bridge/baseitem_bridges.h"

#include "bridge/bibridges.h"
#include "model/tirnak_project.h"

BaseItemBridges::BaseItemBridges() : ProjBaseItem(ProjBaseItem_Bridges) {
    m_biBridges = new BIBridges;
    m_biBridges->m_dependRef.set(this);
}

BaseItemBridges::~BaseItemBridges() {
    delete m_biBridges;
}

void BaseItemBridges::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    m_validState = BIValidState_Error;
    m_biBridges->m_buildState = BIBridgesBuildState_None;
    m_biBridges->buildTNOBridge(project);
    m_biBridges->m_bridgeSketch3D.m_name = m_name;
    if (m_biBridges->m_buildState != BIBridgesBuildState_Complete)
        return;
    m_biBridges->referTendonProps();
    m_validState = BIValidState_Valid;
    if (!project->checkDependItemsValid(&m_dependItems, m_itemType))
        m_validState = BIValidState_Outdated;
}

void BaseItemBridges::appendSubItemNames(AIStringList* list, int kind, int flag) {
    if (kind == 3)
        m_biBridges->appendSubItemNames(list, m_name);
}

void BaseItemBridges::buildReport(AiReport* report, const TNProjSetting* settings) {
    if (!report)
        return;
    appendCommentToReport(report);
    if (settings)
        m_biBridges->buildReport(report, *settings);
}

void BaseItemBridges::openContentFromXml(const AIXmlDomTag* element) {
    m_biBridges->openFromXml(element);
}

void BaseItemBridges::saveContentToXml(AIXmlDomTag* element) const {
    m_biBridges->saveToXml(element);
}

void BaseItemBridges::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biBridges)
        *m_biBridges = *other.m_biBridges;
}
