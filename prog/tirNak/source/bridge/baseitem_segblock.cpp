#include "bridge/baseitem_segblock.h"

#include "ai_stringlist.h"
#include "bridge/bisegblock.h"
#include "model/tirnak_project.h"

BaseItemSegBlock::BaseItemSegBlock() : ProjBaseItem(ProjBaseItem_SegBlock) {
    m_biSegBlock = new SegBlockSegmentList;
    m_biSegBlock->m_dependRef.set(this);
}

BaseItemSegBlock::~BaseItemSegBlock() {
    delete m_biSegBlock;
}

void BaseItemSegBlock::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    m_validState = BIValidState_Error;
    m_biSegBlock->buildSketch3D(project);
    m_biSegBlock->m_segBlockSketch3D.m_name = m_name;
    if (!m_biSegBlock->m_valid)
        return;
    m_validState = BIValidState_Valid;
    if (!project->checkDependItemsValid(&m_dependItems, m_itemType))
        m_validState = BIValidState_Outdated;
}

void BaseItemSegBlock::appendSubItemNames(AIStringList* list, int kind, int flag) {
    if (list && kind == 2 && flag)
        list->append(m_name.text(), -1);
}

void BaseItemSegBlock::openContentFromXml(const AIXmlDomTag* element) {
    m_biSegBlock->openFromXml(element);
}

void BaseItemSegBlock::saveContentToXml(AIXmlDomTag* element) const {
    m_biSegBlock->saveToXml(element);
}

void BaseItemSegBlock::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biSegBlock)
        m_biSegBlock->copyFrom(*other.m_biSegBlock);
}
