#include "bridge/baseitem_seggroup.h"

#include "bridge/biseggroup.h"
#include "model/tirnak_project.h"

BaseItemSegGroup::BaseItemSegGroup() : ProjBaseItem(ProjBaseItem_SegGroup) {
    m_biSegGroup = new SegGroupItemList;
    m_biSegGroup->m_dependRef.set(this);
}

BaseItemSegGroup::~BaseItemSegGroup() {
    delete m_biSegGroup;
}

void BaseItemSegGroup::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    m_validState = BIValidState_Error;
    m_biSegGroup->resolveTendonFormulas(project, false);
    m_biSegGroup->m_segGroupSketch3D.m_name = m_name;
    if (!m_biSegGroup->m_valid)
        return;
    m_validState = BIValidState_Valid;
    if (!project->checkDependItemsValid(&m_dependItems, m_itemType))
        m_validState = BIValidState_Outdated;
}

void BaseItemSegGroup::appendSubItemNames(AIStringList* list, int kind, int flag) {
    if (kind == 2)
        m_biSegGroup->appendCastSeqNames(list, m_name, flag);
}

void BaseItemSegGroup::buildReport(AiReport* report, const TNProjSetting* settings) {
    if (!report)
        return;
    appendCommentToReport(report);
    m_biSegGroup->buildReport(report);
}

void BaseItemSegGroup::openContentFromXml(const AIXmlDomTag* element) {
    m_biSegGroup->openFromXml(element);
}

void BaseItemSegGroup::saveContentToXml(AIXmlDomTag* element) const {
    m_biSegGroup->saveToXml(element);
}

void BaseItemSegGroup::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biSegGroup)
        m_biSegGroup->copyFrom(*other.m_biSegGroup);
}
