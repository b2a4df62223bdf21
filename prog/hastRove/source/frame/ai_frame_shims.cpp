// The shimming report and the DXF of the base assembly, from the File menu; their content is made headless.
#include "frame/ai_frame.h"

#include "ai_busycursor.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_sysreason.h"
#include "ai_wxstring.h"
#include "frame/hr_basedxf.h"
#include "frame/hr_shimreport.h"
#include "model/ai_history.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <ctime>

bool AiFrame::showShimmingReport(bool allShims) {
    AiReport& report = m_printSetup.report();
    const std::time_t now = static_cast<std::time_t>(aiClockSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    // The project's name is printed in the report's 8-bit text.
    const AIString project = aiPathLogText(wxFileName(m_curFileName).GetName());
    std::vector<HRShimPageRef> pages;
    {
        // A page per shimmed joint: a while on a large bridge.
        AiBusyCursor busy;
        hrStartShimReport(report, allShims, project.text(), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        pages = hrShimPages(m_data, allShims);
        for (const HRShimPageRef& ref : pages) {
            AComponent& compo = *m_data.componentAt(ref.component);
            writeShimmingReport(m_data, compo, report.appendPage(), *compo.joint(ref.joint), ref.segment, ref.side);
        }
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

void AiFrame::OnSaveDxf(wxCommandEvent&) {
    AutoSaveGuard guard(&m_data.AutoSaveAllowed);
    wxWindowDisabler disabler;
    // A name typed without ".dxf" gets it, as the project files get theirs.
    const wxString path =
        chooseAiSaveFile(nullptr, _("Save DXF"), m_dxfFileName, "DXF (*.dxf)|*.dxf", nullptr, ".dxf", wxFD_CHANGE_DIR);
    if (path.empty())
        return;
    HRBaseAssemblyDxf exporter(m_data);
    bool written;
    {
        AiBusyCursor busy;
        written = exporter.write(aiPathBytes(path).text());
    }
    if (written) {
        m_dxfFileName = path;
        return;
    }
    // A failed write must not pass for a written file; the last path stays.
    showAiWriteFailure(this, path, toWxString(aiSystemReason(exporter.writer().error())), _("the DXF drawing"),
                       _("Save DXF"));
}
