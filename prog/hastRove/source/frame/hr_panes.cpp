#include "hr_panes.h"

#include <wx/intl.h>

namespace {

void noteCall(HRPaneCalls* calls, const char* call) {
    if (calls)
        calls->push_back(call);
}

} // namespace

// ---- AiDiaParent -----------------------------------------------------------------------------------------------

AiDiaParent::AiDiaParent(wxWindow* parent, HrvData* data, HRPaneCalls* calls)
    : wxFrame(parent, wxID_ANY, "TAZU hastRove Diagrams: "), m_data(data), m_calls(calls) {
    if (m_data)
        m_data->DiaParent = this;
}

AiDiaParent::~AiDiaParent() {
    if (m_data && m_data->DiaParent == this)
        m_data->DiaParent = nullptr;
}

void AiDiaParent::closeAll() {
    noteCall(m_calls, "HRDiaParentIfa::closeAll");
}

void AiDiaParent::openStored() {
    noteCall(m_calls, "HRDiaParentIfa::openStored");
}

void AiDiaParent::updateByName(const char*) {
    noteCall(m_calls, "HRDiaParentIfa::updateByName");
}

void AiDiaParent::reloadByName(const char*) {
    noteCall(m_calls, "HRDiaParentIfa::reloadByName");
}
