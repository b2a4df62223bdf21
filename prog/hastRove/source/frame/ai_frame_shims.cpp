// The shimming report of the File menu: the pages are made headless (hr_shimreport) and shown in the preview.
#include "ai_frame.h"

#include "ai_history.h"
#include "ai_msgdialog.h"
#include "hr_shimreport.h"

#include <wx/filename.h>

#include <ctime>

bool AiFrame::showShimmingReport(bool allShims) {
    AiReport& report = m_printSetup.report();
    const std::time_t now = static_cast<std::time_t>(aiClockSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    const AIString project(wxFileName(m_curFileName).GetName().mb_str(*wxConvFileName));
    hrStartShimReport(report, allShims, project.text(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const std::vector<HRShimPageRef> pages = hrShimPages(m_data, allShims);
    for (const HRShimPageRef& ref : pages) {
        AComponent& compo = *m_data.componentAt(ref.component);
        writeShimmingReport(m_data, compo, report.appendPage(), *compo.joint(ref.joint), ref.segment, ref.side);
    }
    if (pages.empty()) {
        showAiMessage(this, _("No Segment to Report!"), _("No segment is currently prepared to be reported!"));
        return false;
    }
    return true;
}

void AiFrame::writeShimmingReport(HrvData& model, AComponent& compo, AiPrintPage* page, HRShimDef& shim, int segment,
                                  int side) {
    hrWriteShimPage(model, compo, page, shim, segment, side);
}

void AiFrame::OnShimReport(wxCommandEvent& event) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    if (!showShimmingReport(event.GetId() == AiFrameId_ReportAllShims))
        return;
    m_printSetup.printData().SetOrientation(wxPORTRAIT);
    m_printSetup.preview(this, true);
}
