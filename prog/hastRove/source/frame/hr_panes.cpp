#include "hr_panes.h"

#include <wx/intl.h>

namespace {

void noteCall(HRPaneCalls* calls, const char* call) {
    if (calls)
        calls->push_back(call);
}

} // namespace

// ---- AiControlArea ---------------------------------------------------------------------------------------------

AiControlArea::AiControlArea(wxWindow* parent, HrvData* data, HRPaneCalls* calls)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "WinAiControlArea"),
      AiTERemoteWindowBase(nullptr), m_data(data), m_calls(calls) {
    if (m_data)
        m_data->ControlArea = this;
}

void AiControlArea::updateAll() {
    noteCall(m_calls, "AiControlArea::updateAll");
}

void AiControlArea::onModelChanged(int) {
    noteCall(m_calls, "ControlIfa::onModelChanged");
}

// ---- AiDiaParent -----------------------------------------------------------------------------------------------

AiDiaParent::AiDiaParent(wxWindow* parent, HrvData* data, HRPaneCalls* calls)
    : wxFrame(parent, wxID_ANY, "TAZU hastRove Diagrams: "), m_data(data), m_calls(calls) {}

void AiDiaParent::closeAll() {
    noteCall(m_calls, "DiaParentIfa::closeAll");
}

void AiDiaParent::openStored() {
    noteCall(m_calls, "DiaParentIfa::openStored");
}

void AiDiaParent::updateByName(const char*) {
    noteCall(m_calls, "DiaParentIfa::updateByName");
}
