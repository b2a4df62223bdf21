// The main frame's commands that leave the project file alone: the project report (print, preview, table),
// Update and All, Unfreeze all, the developer logs, the release history and the about box.
#include "frame/ai_frame.h"

#include "ai_busycursor.h"
#include "ai_griddialog.h"
#include "ai_logview.h"
#include "ai_msgdialog.h"
#include "ai_printout.h"
#include "ai_programstart.h"
#include "ai_progresswindow.h"
#include "ai_wxstring.h"
#include "axis/tn_clothoid.h"
#include "edit/ai_editframe.h"
#include "frame/ai_frame_gate.h"
#include "frame/ai_projtree.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/printdlg.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>

namespace {

const double kReportPageWidth = 794.0;   // report units
const double kReportPageHeight = 1120.0; // report units
const double kSqrtPi = 1.7724538509055159;
const int kClothoidRows = 31;

// The node types whose open editors show calculated results, in the order they reload after a recalculation.
const int kReloadedNodeTypes[] = {5, 8, 14, 17, 20, 23, 26, 29, 32, 35, 38};

struct Release {
    const char* date;
    const char* version;
    const char* gui;
    const char* changes[8];
};

// This program's own history, oldest release first; the last entry is the current release.
const Release kReleases[] = {
    {"2026.11.28",
     "V 2.51",
     "4.22",
     {"Project model: parameters, axes, materials, tendon properties, data tables, drawings and transfer items.",
      "Project files in the scrambled container; backups and autosave.", "Main frame with project tree and logs.",
      "Settings and layout settings kept per user.", "Undo and redo of accepted edits, renames, inserts and removals.",
      nullptr}},
    {"2026.12.12",
     "V 2.51",
     "4.23",
     {"Cross sections and segments.", "Edit frames for every item kind.",
      "Project tree: context menus, folders, rename, remove, Freeze Content, drag and drop.",
      "Items inserted by kind, cloned, or taken from a template project.",
      "Report print, preview and table view; Update and All reload the open editors.",
      "Renaming an item warns about items that still refer to the old name.", nullptr}},
};
const int kReleaseCount = sizeof(kReleases) / sizeof(kReleases[0]);

void logCurrentVersion() {
    aiLogMessage(TNLogLevel_Info, "Current Version: TirNak VS %s%s (GUI %s)", tnProgramVersion(),
                 tnProgramVersionSuffix(), aiGuiVersion());
}

void logReleaseHeading(const Release& release) {
    aiLogMessage(TNLogLevel_Info, "%s: TirNak %s (GUI %s)", release.date, release.version, release.gui);
}

void logReleaseChanges(const Release& release) {
    for (const char* line : release.changes) {
        if (!line)
            break;
        aiLogMessage(TNLogLevel_Info, "  - %s", line);
    }
}

} // namespace

void AiFrame::fillReportPrintout() {
    fillReport(m_printSetup->report());
}

void AiFrame::fillReport(AiReport& report) {
    // The report of a large project takes a while to build; the print dialog after it does not wait.
    AiBusyCursor busy;
    report.clear();
    m_project->buildReport(&report);
    report.m_pageWidth = kReportPageWidth;
    report.m_pageHeight = kReportPageHeight;
    report.m_layoutMode = 0;
    report.m_headerTexts[0] = "TAZU - tirNak";
    report.m_headerTexts[1] = "Control - Output";
    report.m_headerTexts[2] = m_project->m_projName;
    report.m_headerTexts[3].clear();
    const wxDateTime today = wxDateTime::Today();
    AIString date;
    date.appendFormat("%d.%02d.%02d", today.GetYear(), static_cast<int>(today.GetMonth()) + 1, today.GetDay());
    report.m_headerTexts[4] = date;
}

bool AiFrame::askUpdateBeforeReport(const wxString& action) {
    const AIString invalid = m_project->invalidReportText();
    if (invalid.isEmpty())
        return true;
    // A printed control output of items that are not valid passes for the accepted design unless asked and marked.
    const wxString upper = _("Press 'Cancel' to cancel intended action '") + action + _("'!");
    const wxString question = _("The report holds items that are not valid:\n") + toWxString(invalid) +
                              _("\nUpdate the project before the report?\n'No' reports the project as it stands, "
                                "each such item marked as not the accepted design.");
    const int answer = askAiSaveClose(this, _("Items not valid - Update before the report?"), upper, question);
    if (answer == AI_ID_SAVE_NO)
        return true;
    if (answer != 5100)
        return false;
    recalcProject(false);
    return true;
}

void AiFrame::OnPrintReport(wxCommandEvent&) {
    if (!askUpdateBeforeReport(_("Print Report")))
        return;
    fillReportPrintout();
    m_printSetup->print(this);
}

void AiFrame::OnPrintSetup(wxCommandEvent&) {
    wxPageSetupDialog dialog(this, &m_printSetup->pageSetup());
    if (dialog.ShowModal() == wxID_OK) {
        m_printSetup->pageSetup() = dialog.GetPageSetupDialogData();
        m_printSetup->printData() = dialog.GetPageSetupDialogData().GetPrintData();
    }
}

void AiFrame::OnReportPreview(wxCommandEvent&) {
    if (!askUpdateBeforeReport(_("Report Preview")))
        return;
    // Laying out the pages of a large project's report takes seconds: its progress shows from the start, with Cancel.
    std::unique_ptr<AiBusyCursor> busy(new AiBusyCursor);
    std::unique_ptr<AiProgressWindow> progress(new AiProgressWindow(this, _("Report Preview")));
    // The report is written aside: a cancelled preview leaves the report that was there (an open preview prints it).
    AiReport written;
    if (!aiProgressStep(progress.get(), "Writing the report"))
        return;
    fillReport(written);
    AiReport& report = m_printSetup->report();
    report.swap(written);
    const bool shown = m_printSetup->preview(this, true, progress.get());
    const bool cancelled = aiProgressCancelled(progress.get());
    progress.reset();
    busy.reset();
    if (!shown && cancelled)
        report.swap(written);
}

void AiFrame::OnReportToTable(wxCommandEvent&) {
    if (!askUpdateBeforeReport(_("Report To Table")))
        return;
    // The table of a large project's report takes a while to fill: the busy cursor from the report's build until
    // the table shows.
    AiBusyCursor busy;
    fillReportPrintout();
    AIStringList lines;
    m_printSetup->report().toTextLines(&lines);
    showAiGridDisplayDialog(this, _("Report"), &lines, &m_reportPlacement);
}

void AiFrame::OnRecalc(wxCommandEvent& event) {
    recalcProject(event.GetId() == AiFrameId_CalcAll);
}

void AiFrame::recalcProject(bool all) {
    AiTimerGate gate(this);
    AiBusyCursor busy;
    // The frame takes the focus so that an edit in progress is accepted; afterwards the focus goes back where the
    // user had it (the frame's own focus is the tab strip of its children).
    const wxWeakRef<wxWindow> focus(FindFocus());
    const wxWeakRef<wxMDIChildFrame> child(GetActiveChild());
    SetFocus();
    bool accepted = false;
    acceptChangesOfAiEdit(&accepted);
    if (all)
        m_project->setRecalcAll(true);
    AiLogView* general = m_logCtrls[AiLogPage_General];
    general->Freeze();
    m_project->preCalcProject(all);
    general->Thaw();
    for (int type : kReloadedNodeTypes)
        reloadFramesOfKind(type);
    aiLogMessage(TNLogLevel_Info, "RecalcAll finished");
    updateTitle(true, true);
    m_project->setRecalcAll(false);
    if (focus && focus->IsShownOnScreen() && focus->IsEnabled())
        focus->SetFocus();
    else if (wxWindow* first = child ? aiFirstFocusable(child) : nullptr)
        first->SetFocus(); // the reload rebuilt the control that had it
}

void AiFrame::OnUnfreezeAll(wxCommandEvent&) {
    if (m_tree->unfreezeAll())
        updateTitle(true, true);
}

void AiFrame::OnLogDepContent(wxCommandEvent&) {
    m_project->logDependContent();
}

void AiFrame::OnLogClothoide(wxCommandEvent&) {
    const double a = 1.0;
    aiLogMessage(TNLogLevel_Info, "\t Test clothoide");
    aiLogMessage(TNLogLevel_Info, "\t A \t %.12lf", a);
    aiLogMessage(TNLogLevel_Info, "\t CountPolyNomes \t %d", TNClothoidSeries::countPolynomes());
    aiLogMessage(TNLogLevel_Info, "\t s \t x \t y");
    for (int i = 0; i < kClothoidRows; ++i) {
        const double s = i / 30.0 * kSqrtPi;
        const AiPoint2D point = tnClothoidPoint(s, a, nullptr);
        aiLogMessage(TNLogLevel_Info, "\t %.12lf \t %.12lf \t %.12lf", s, point.x, point.y);
    }
}

void AiFrame::LogVersionInfo() {
    aiLogMessage(TNLogLevel_Info, "%s", "");
    aiLogMessage(TNLogLevel_Info, "LogVersionInfo START");
    aiLogMessage(TNLogLevel_Info, "The version of the project data and the version of the GUI are counted separately.");
    logCurrentVersion();
    for (const Release& release : kReleases) {
        logReleaseHeading(release);
        logReleaseChanges(release);
        aiLogMessage(TNLogLevel_Info, "%s", "");
    }
    aiLogMessage(TNLogLevel_Info, "%s", "");
    aiLogMessage(TNLogLevel_Info, "%s", "");
    logCurrentVersion();
    aiLogMessage(TNLogLevel_Info, "LogVersionInfo END");
}

void AiFrame::OnLogVersionInfo(wxCommandEvent&) {
    LogVersionInfo();
}

void AiFrame::OnLogReleaseInfo(wxCommandEvent&) {
    const std::string hashes(114, '#');
    const std::string dashes(114, '-');
    const Release& current = kReleases[kReleaseCount - 1];
    aiLogMessage(TNLogLevel_Info, "%s", "");
    aiLogMessage(TNLogLevel_Info, "Release Info");
    logCurrentVersion();
    for (int i = 0; i < 3; ++i)
        aiLogMessage(TNLogLevel_Info, "%s", hashes.c_str());
    logReleaseHeading(current);
    aiLogMessage(TNLogLevel_Info, "%s", dashes.c_str());
    logReleaseChanges(current);
    aiLogMessage(TNLogLevel_Info, "%s", dashes.c_str());
    aiLogMessage(TNLogLevel_Info, "%s", hashes.c_str());
}

void AiFrame::OnAbout(wxCommandEvent&) {
    const wxString text = wxString::Format("TAZU tirNak %s%s (GUI %s)\n\nTAZU\n\nBuilt with %s", tnProgramVersion(),
                                           tnProgramVersionSuffix(), aiGuiVersion(), wxVERSION_STRING) +
                          aiSuiteAboutLine();
    showAiMessage(this, _("About TirNak"), text);
}
