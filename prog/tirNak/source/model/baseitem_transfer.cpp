/*
 * Ties a project item to the transfer data it owns and forwards reading, writing, copying and
 * reporting to it. Recalculation asks the data whether its selections exist in the project and
 * sets the valid state from the answer.
 */
#include "model/baseitem_transfer.h"

#include "model/bitransfer.h"
#include "model/tirnak_project.h"

BaseItemTransfer::BaseItemTransfer() : ProjBaseItem(ProjBaseItem_Transfer) {
    m_biTransfer = new BITransfer;
    m_biTransfer->m_dependRef.set(this);
}

BaseItemTransfer::~BaseItemTransfer() {
    delete m_biTransfer;
}

void BaseItemTransfer::preCalc(TirNakProject* project) {
    if (skipFrozenCalc())
        return;
    // Stays in place when the check answers anything but 0.
    m_validState = BIValidState_Error;
    if (m_biTransfer->allCastSeqAndTendonsExisting(project) == 0)
        m_validState = BIValidState_Valid;
}

void BaseItemTransfer::buildReport(AiReport* report, const TNProjSetting* settings) {
    appendCommentToReport(report);
    m_biTransfer->buildReport(report);
}

void BaseItemTransfer::openContentFromXml(const AIXmlDomTag* element) {
    m_biTransfer->openFromXml(element);
}

void BaseItemTransfer::saveContentToXml(AIXmlDomTag* element) const {
    m_biTransfer->saveToXml(element);
}

void BaseItemTransfer::copyContentFrom(const ProjBaseItem& other) {
    if (other.m_biTransfer)
        *m_biTransfer = *other.m_biTransfer;
}
