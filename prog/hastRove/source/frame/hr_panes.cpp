/*
 * Records each call by its fixed name before looking at the frame, so a call is listed even when
 * there is no frame to pass it to. List and frame may each be null independently.
 */
#include "frame/hr_panes.h"

#include "shared/ai_diaparent.h"

void HrDiagramsLink::note(const char* call) {
    if (m_calls)
        m_calls->push_back(call);
}

void HrDiagramsLink::closeAll() {
    note("HRDiaParentIfa::closeAll");
    if (m_frame)
        m_frame->closeAllDiagrams();
}

void HrDiagramsLink::openStored() {
    note("HRDiaParentIfa::openStored");
    if (m_frame)
        m_frame->openStoredDiagrams();
}

void HrDiagramsLink::updateByName(const char* name) {
    note("HRDiaParentIfa::updateByName");
    if (m_frame)
        m_frame->storeDiagrams(name);
}

void HrDiagramsLink::reloadByName(const char* name) {
    note("HRDiaParentIfa::reloadByName");
    if (m_frame)
        m_frame->reloadDiagrams(name);
}
