// The main frame's exports: the assembly-control file for hastRove, the DXF drawing, the printed and previewed
// reports, the tabular casting information and the casting-data dumps.
#include "frame/ai_frame.h"

#include "ai_apphooks.h"
#include "ai_busycursor.h"
#include "ai_griddialog.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_progresswindow.h"
#include "ai_remotewindow.h"
#include "ai_sysreason.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "model/castyardlog.h"
#include "model/cy_castingreport.h"
#include "model/cy_dump.h"
#include "model/cy_export.h"
#include "model/cy_segstate.h"
#include "print/cy_castinfo.h"
#include "print/cy_generalreport.h"

#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/prntbase.h>
#include <wx/utils.h>

#include <memory>

namespace {

// Kept untranslated; the messages pass it through the translation when they are shown.
const char* const kWriteErrorCaption = "Error writing data!";

// The extension rule of the export: ".hrxt" becomes ".hrbt", a name without extension gets ".hrbt".
wxString exportFileName(const wxString& path) {
    // An empty path means there is no earlier export to suggest. It must stay empty, as the
    // extension rule would make a bare ".hrbt" of it.
    if (path.empty())
        return path;
    return aiPathText(replaceOrAppendExtension(aiPathBytes(path).text(), ".hrxt", ".hrbt"));
}

// The chosen name after the extension rule (none without `wanted`), or empty.
wxString chooseSaveFile(const wxString& message, const wxString& defaultFile, const wxString& wildcard,
                        const char* alternative, const char* wanted) {
    // Callers take an empty result as a cancelled dialog and end without a message.
    return chooseAiSaveFile(nullptr, message, defaultFile, wildcard, alternative, wanted);
}

// Every line, the last one included, ends with a newline; an empty list gives an empty text.
wxString linesText(const AIStringList& lines) {
    AIString text;
    for (const AIStringListItem* line = lines.first(); line; line = line->next) {
        text.append(line->text);
        text.append("\n");
    }
    return toWxString(text);
}

// The text in what must hold exactly one string placeholder, which takes the path.
wxString writeFailedText(const wxString& what, const wxString& path, const AIString& detail) {
    return aiWithReason(wxString::Format(what, path), detail);
}

} // namespace

// Some handlers serve two menu ids and tell them apart by the event's id. The choice there is one
// comparison, so a further id bound to such a handler would silently be treated as the second
// variant.
void AiFrame::bindExportCommands() {
    Bind(wxEVT_MENU, &AiFrame::OnSaveAssembleControl, this, AiFrameId_ExportHrCompleted);
    Bind(wxEVT_MENU, &AiFrame::OnSaveAssembleControl, this, AiFrameId_ExportHrAll);
    Bind(wxEVT_MENU, &AiFrame::OnSaveAsDXF, this, AiFrameId_ExportDxf);
    Bind(wxEVT_MENU, &AiFrame::OnPrintGeneral, this, AiFrameId_PrintGeneral);
    Bind(wxEVT_MENU, &AiFrame::OnPreviewGeneral, this, AiFrameId_PreviewGeneral);
    Bind(wxEVT_MENU, &AiFrame::OnPrintCastInfo, this, AiFrameId_PrintCastInfo);
    Bind(wxEVT_MENU, &AiFrame::OnPreviewCastInfo, this, AiFrameId_PreviewCastInfo);
    Bind(wxEVT_MENU, &AiFrame::OnSpreadsheetCastInfo, this, AiFrameId_SpreadsheetCastInfo);
    Bind(wxEVT_MENU, &AiFrame::OnCastDataDumpEdit, this, AiFrameId_DumpAEdit);
    Bind(wxEVT_MENU, &AiFrame::OnCastDataDumpEdit, this, AiFrameId_DumpBEdit);
    Bind(wxEVT_MENU, &AiFrame::OnCastDataDumpFile, this, AiFrameId_DumpAFile);
    Bind(wxEVT_MENU, &AiFrame::OnCastDataDumpFile, this, AiFrameId_DumpBFile);
    Bind(wxEVT_MENU, &AiFrame::OnCastDataDumpClear, this, AiFrameId_DumpBClear);
}

// ---- assembly-control export ------------------------------------------------------------------------------------

void AiFrame::OnSaveAssembleControl(wxCommandEvent& event) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    // Any id other than the "all" one means the export of completed components. The flag goes on
    // as 1 or 0 to the counting, the missing-position check and the writing, which must all use
    // the same selection.
    const bool all = event.GetId() == AiFrameId_ExportHrAll;
    if (cyCountExportSegments(m_model, all ? 1 : 0) == 0) {
        showAiMessage(this, _("No segment list ready for hastRove"),
                      _("Currently no complete segment list for hastRove is casted!"));
        return;
    }
    if (all) {
        // Segments not yet cast are exported as they would be set out now: a manual correction would not show.
        AIString names;
        // Both ends of the state range are included. A segment outside it may keep its manual
        // correction, and the export of completed components skips this check altogether.
        for (const FinSegment* segment : m_model.m_castYard.m_segments)
            if (segment->m_state >= FinSegState_SettingOutConf && segment->m_state <= FinSegState_PreCastSurvey &&
                cySetOutCorrIsSet(segment->m_setOutCorr))
                names.appendFormat("%s\n", segment->m_name.text());
        if (!names.isEmpty()) {
            showAiMessage(this, _("Invalid Correction of Setting Out"),
                          _("There are segments in state before cast with manual corrected setting out! This is not "
                            "allowed for this export! Sorry!\n") +
                              _("You need to inactivate the manual correction or clear the correction step befor "
                                "this export. The segments are:\n") +
                              toWxString(names));
            return;
        }
    }
    // A component with a position nobody cast cannot be assembled: said before a file name is asked for.
    AIString missing;
    if (cyFindMissingExportPositions(m_model, all ? 1 : 0, missing)) {
        showAiMessage(this, _("Components without segments"),
                      _("These positions of the components to export have no segment; nothing was exported:\n") +
                          toWxString(missing));
        return;
    }
    // The last path goes through the extension rule before it is suggested: "bridge.hrxt" is
    // offered as "bridge.hrbt".
    const wxString path =
        chooseSaveFile(_("Choose a file to save Assemble Control Data"), exportFileName(m_lastExportPath),
                       _("HastRove files (*.hrbt)|*.hrbt"), ".hrxt", ".hrbt");
    if (path.empty())
        return;
    if (!saveAssembleControl(path, all))
        return;
    // Remembered only after a successful export, so a cancelled or failed one leaves the former
    // suggestion in place.
    m_lastExportPath = path;
    noteWritten(_("Assembly control data"), path);
}

// An empty where means the output went to a printer: "General report printed" instead of "General
// report written to 'x'". printReport relies on this when it hands over the last output of the
// print setup.
void AiFrame::noteWritten(const wxString& what, const wxString& where) {
    const wxString text = where.empty() ? wxString::Format(_("%s printed"), what)
                                        : wxString::Format(_("%s written to '%s'"), what, where);
    SetStatusText(text, 0);
    // Passed as an argument and not as the format, because a path may contain percent signs.
    aiLog("%s", toAIString(text).text());
}

// Returns true only when the file was written. Cancelling is logged and a failure is shown here,
// so the caller needs no message of its own.
bool AiFrame::saveAssembleControl(const wxString& path, bool allComponents) {
    AIString error;
    AIString reason;
    bool saved;
    bool cancelled;
    {
        // A large bridge exports for seconds: its steps show, and Cancel leaves the file on disk as it was.
        AiProgressWindow progress(this, _("Export TAZU hastRove"));
        saved = cySaveAssemblyControlFile(m_model, aiPathBytes(path).text(), allComponents ? 1 : 0, error, &reason,
                                          &progress);
        // Has to be read inside the block, while the progress window exists. The block then closes
        // the window before a message box can open.
        cancelled = progress.cancelled();
    }
    // Success is tested before cancelling: a Cancel pressed when the file was already complete
    // does not turn the export into a failure.
    if (saved)
        return true;
    // A blank error tells a plain cancel from a real failure. If an error was noted, it is shown
    // even though Cancel was pressed too.
    if (cancelled && error.isBlank()) {
        aiLog("Export to '%s' cancelled", aiPathLogText(path).text());
        return false;
    }
    aiLog("AiFrame::saveAssembleControl error: %s", error.text());
    showAiMessage(
        this, _(kWriteErrorCaption),
        writeFailedText(_("Unable to save the assembly control data to '%s'!"), path, aiReasonOr(reason, error)));
    return false;
}

// ---- DXF ----------------------------------------------------------------------------------------------------------

void AiFrame::OnSaveAsDXF(wxCommandEvent&) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    aiLog("AiFrame::OnSaveAsDXF");
    // Neither an alternative nor a wanted extension is given, so the extension rule does not apply
    // to the drawing's name.
    const wxString path = chooseSaveFile(_("Choose a file to save project"), m_lastDxfPath,
                                         _("Project files (*.dxf)|*.dxf"), nullptr, nullptr);
    if (path.empty())
        return;
    AIString reason;
    bool written;
    {
        // The block ends the busy cursor before a failure message opens.
        AiBusyCursor busy;
        written = writeCastYardDxf(path, &reason);
    }
    if (!written) {
        aiLog("AiFrame::OnSaveAsDXF error: cannot write '%s'", aiPathLogText(path).text());
        showAiMessage(this, _(kWriteErrorCaption),
                      writeFailedText(_("Unable to save the DXF drawing to '%s'!"), path, reason));
        return;
    }
    // As with the other exports, only a path that was really written is remembered.
    m_lastDxfPath = path;
    noteWritten(_("DXF drawing"), path);
}

// ---- printed reports ----------------------------------------------------------------------------------------------

void AiFrame::printReport(bool castInfo, bool preview) {
    if (isWithinManipulatingStep())
        return;
    const AIString date = cyReportDateToday();
    // Writing and laying out the report of a large project takes a while: its progress shows from the start (a
    // print's window closes before the printer's dialog, and the printing shows its own).
    std::unique_ptr<AiBusyCursor> busy(new AiBusyCursor);
    // Cursor and progress window are held by pointers because they must go at different points:
    // before each message box, after the layout of a preview, and before the printer's dialog.
    std::unique_ptr<AiProgressWindow> progress(new AiProgressWindow(this, preview ? _("Print Preview") : _("Print")));
    // The report is written aside: a cancelled one leaves the report that was there (an open preview prints it).
    AiReport written;
    // If Cancel is already pressed at the first step, the report is not begun. The
    // cast-information builder can also fill table lines; null means none are wanted here.
    const bool built = aiProgressStep(progress.get(), "Writing the report") &&
                       (castInfo ? printCastInfo(m_model, written, nullptr, date.text(), progress.get())
                                 : printGeneral(m_model, written, date.text(), progress.get()));
    // Must come before the test of built, since a cancelled build can also yield false and would
    // then be reported as a project without cast segments.
    if (aiProgressCancelled(progress.get())) {
        progress.reset();
        busy.reset();
        aiLog(preview ? "Print Preview cancelled" : "Print cancelled");
        return;
    }
    if (!built) {
        progress.reset();
        busy.reset();
        showAiMessage(this, wxGetTranslation(kCyCastInfoNoSegmentCaption), wxGetTranslation(kCyCastInfoNoSegmentText));
        return;
    }
    AiReport& report = m_printSetup.report();
    // After the swap, written holds the former report. It is kept until the function ends so that
    // a cancelled preview can put it back.
    report.swap(written);
    // Saved together with the former report, because the two belong together: restoring a
    // landscape report under a portrait setting would print it wrongly.
    const wxPrintOrientation formerOrientation = m_printSetup.printData().GetOrientation();
    // Casting information is portrait and the general report landscape. The orientation is set in
    // the print data and as the report's paper type, and the two have to agree.
    m_printSetup.printData().SetOrientation(castInfo ? wxPORTRAIT : wxLANDSCAPE);
    report.m_paperType = castInfo ? AiReportPaper_A4Portrait : AiReportPaper_A4Landscape;
    if (preview) {
        const bool shown = m_printSetup.preview(this, true, progress.get());
        // Read before the reset below, after which the pointer is null and can no longer tell of a
        // cancel.
        const bool cancelled = aiProgressCancelled(progress.get());
        progress.reset();
        busy.reset();
        // Only a preview that was cancelled before it appeared restores the old state. If it was
        // shown, the new report stays in the print setup, where the open preview needs it.
        if (!shown && cancelled) {
            report.swap(written);
            m_printSetup.printData().SetOrientation(formerOrientation);
            aiLog("Print Preview cancelled");
        }
        return;
    }
    progress.reset();
    busy.reset();
    // Nothing is noted unless printing succeeded. The last output decides whether the note says
    // printed or names a file.
    if (m_printSetup.print(this))
        noteWritten(castInfo ? _("Casting information report") : _("General report"), m_printSetup.lastOutput());
}

// This handler and the three after it differ only in the two flags: the first selects casting
// information instead of the general report, the second a preview instead of a print.
void AiFrame::OnPrintGeneral(wxCommandEvent&) {
    printReport(false, false);
}

void AiFrame::OnPreviewGeneral(wxCommandEvent&) {
    printReport(false, true);
}

void AiFrame::OnPrintCastInfo(wxCommandEvent&) {
    printReport(true, false);
}

void AiFrame::OnPreviewCastInfo(wxCommandEvent&) {
    printReport(true, true);
}

// Uses the same builder as the printed casting information, but hands in a list, so the rows for
// the grid come out of the same pass and the two cannot differ in content.
void AiFrame::OnSpreadsheetCastInfo(wxCommandEvent&) {
    if (isWithinManipulatingStep())
        return;
    // The table only: the report to print stays as it is.
    AiReport scratch;
    AIStringList lines;
    bool built;
    {
        AiBusyCursor busy;
        built = printCastInfo(m_model, scratch, &lines, cyReportDateToday().text());
    }
    if (!built) {
        showAiMessage(this, wxGetTranslation(kCyCastInfoNoSegmentCaption), wxGetTranslation(kCyCastInfoNoSegmentText));
        return;
    }
    // Both sides below 5 means that no usable size is known yet, and the default is taken: 0 by 0
    // becomes 300 by 300 before scaling, while 0 by 400 is left alone.
    if (m_castInfoSize.width < 5 && m_castInfoSize.height < 5) {
        const wxSize size = aiScaledSize(300, 300);
        m_castInfoSize.width = size.GetWidth();
        m_castInfoSize.height = size.GetHeight();
    }
    showAiGridDisplayDialog(this, _("Tabular Casting Info"), &lines, &m_castInfoSize);
}

// ---- casting-data dumps -------------------------------------------------------------------------------------------

bool AiFrame::buildCastingDataDump(AIStringList& lines, const FinSegment* segment) {
    // A null segment is answered with false and without a log line; a rebuild that fails is logged
    // with the segment's name.
    if (!segment)
        return false;
    // The places of the whole model are mapped anew on each call, which suits a single segment.
    CYDumpPlaceMap places;
    cyMapDumpPlaces(m_model, places);
    const auto found = places.find(segment);
    AIString error;
    // A segment without an entry in the map is still dumped, with a default place.
    if (cyBuildRebuiltDump(lines, m_model, *segment, found == places.end() ? CYDumpPlace() : found->second, error))
        return true;
    aiLog("AiFrame::buildCastingDataDump '%s' left out: %s", segment->m_name.text(), error.text());
    return false;
}

// False means cancelled and nothing else. With nothing to dump, or when the stored list cannot be
// serialised, the result is still true, so a caller has to look at the lines itself.
bool AiFrame::castingDataDumpLines(bool dumpA, AIStringList& lines, AIStringList& failed) {
    // Every cast segment of a large bridge is rebuilt: seconds, with its progress and Cancel.
    AiProgressWindow progress(this, _("Casting Data Dump"));
    if (dumpA) {
        // Only this variant rebuilds segments and can therefore name failed ones; for the stored
        // dumps the failed list stays as it was passed in.
        if (progress.step("Rebuilding the dumps of the cast segments"))
            cyCastingDumpALines(m_model, lines, &failed, &progress);
    } else if (progress.step("Collecting the stored dumps") && !cyCastingDumpBLines(m_model, lines, &progress)) {
        aiLog("AiFrame::castingDataDumpLines error: the internal dump list could not be serialised");
    }
    if (!progress.cancelled())
        return true;
    aiLog("Casting data dump cancelled");
    // A cancelled run may have left part of the dump, so both lists are emptied and no caller can
    // take them for a complete one.
    lines.clear();
    failed.clear();
    return false;
}

void AiFrame::OnCastDataDumpEdit(wxCommandEvent& event) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    AIStringList lines;
    AIStringList failed;
    // The id selects the rebuilt dumps or, for the other bound id, the stored ones;
    // OnCastDataDumpFile makes the same choice with its own ids.
    if (!castingDataDumpLines(event.GetId() == AiFrameId_DumpAEdit, lines, failed))
        return;
    showAiText(this, _("Casting Data Dump"), linesText(lines), wxDefaultSize);
}

void AiFrame::OnCastDataDumpFile(wxCommandEvent& event) {
    AiIdleGuard idle(this);
    if (isWithinManipulatingStep())
        return;
    AIStringList lines;
    AIStringList failed;
    if (!castingDataDumpLines(event.GetId() == AiFrameId_DumpAFile, lines, failed))
        return;
    // Segments whose data do not allow the rebuild are named, not silently missing.
    const wxString leftOut =
        !failed.first() ? wxString()
                        : _("These cast segments could not be rebuilt and are not in the dump:\n") + linesText(failed);
    // Nothing collected means no file name is asked for. If every cast segment failed to rebuild,
    // the second message tells why the dump is empty.
    if (!lines.first()) {
        showAiMessage(this, _("No Dump Available"), _("No Segement to export to casting report dump!"));
        if (!leftOut.empty())
            showAiMessage(this, _("Segments left out"), leftOut);
        return;
    }
    aiLog("AiFrame::OnCastDataDumpFile");
    // No alternative extension is named, only the wanted ".xml".
    const wxString path =
        chooseSaveFile(_("Choose a file to save dump"), m_lastDumpPath, _("Xml files (*.xml)|*.xml"), nullptr, ".xml");
    if (path.empty())
        return;
    AIString error;
    AIString reason;
    bool written;
    bool cancelled;
    {
        // A second progress window: the first one closed with castingDataDumpLines, so none was
        // open while the file name was asked for.
        AiProgressWindow progress(this, _("Casting Data Dump"));
        written = progress.step("Writing the file") &&
                  cyWriteDumpFile(lines, aiPathBytes(path).text(), error, &reason, &progress);
        cancelled = progress.cancelled();
    }
    // The same distinction as in saveAssembleControl: cancelled with a blank error ends quietly,
    // while a noted error falls through to the message below.
    if (!written && cancelled && error.isBlank()) {
        // The file on disk stays as it was.
        aiLog("Casting data dump to '%s' cancelled", aiPathLogText(path).text());
        return;
    }
    if (!written) {
        aiLog("AiFrame::OnCastDataDumpFile error: %s", error.text());
        showAiMessage(
            this, _(kWriteErrorCaption),
            writeFailedText(_("Unable to save the casting data dump to '%s'!"), path, aiReasonOr(reason, error)));
        return;
    }
    m_lastDumpPath = path;
    // The success is noted before the left-out segments are named, since the file is valid for the
    // remaining ones.
    noteWritten(_("Casting data dump"), path);
    if (!leftOut.empty())
        showAiMessage(this, _("Segments left out"), leftOut);
}

void AiFrame::OnCastDataDumpClear(wxCommandEvent&) {
    if (!askAiYesNo(this, _("Confirm Delete"), _("Are you shure to delete the entire internal dump list?")))
        return;
    // Empties the stored dump list alone; the cast segments and their data stay.
    m_model.m_castReportDumps.deleteChildren();
    // The list belongs to the model, so the project counts as changed and the deletion reaches the
    // file only with the next save.
    setModified();
}
