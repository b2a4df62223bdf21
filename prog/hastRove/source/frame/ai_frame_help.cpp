// The Help menu: manual, release notes, version history, project history, home page and About.
#include "frame/ai_frame.h"

#include "ai_msgdialog.h"
#include "ai_programstart.h"
#include "ai_stringlist.h"
#include "ai_textdialog.h"
#include "ai_wxstring.h"
#include "dialogs/hr_help.h"
#include "model/castyardlog.h"
#include "shared/ai_logframe.h"

#include <wx/utils.h>

#include <cstdio>

namespace {

// Callers may pass a local buffer, as addCurrentVersion does, so the item's text must not depend
// on the pointer after the call.
void addLine(AIStringList* lines, const char* text) {
    lines->appendNew()->text = text;
}

// The versions are asked for at run time, so this line follows the program while the release notes
// are fixed text. A result longer than 127 characters is cut, not written past the buffer.
void addCurrentVersion(AIStringList* lines) {
    char text[128];
    std::snprintf(text, sizeof(text), "Current Version: HastRove VS '%s', GUI '%s'", getDataVersionText(),
                  getGuiVersionText());
    addLine(lines, text);
}

// One entry per release, oldest first: a heading, then its notes.
const char* const kVersionHistory[] = {
    "2014 06 30: V 0.1",
    "   - First version: assembly control of one component from lumVar transfer files",
    "2015 03 16: V 0.5 GUI 0.4",
    "   - Construction sequence and corrective action per build step",
    "   - Shimming report of the current step",
    "2016 11 07: V 1.0 GUI 1.0",
    "   - Several components in one project",
    "   - Autosave with backup file",
    "2018 05 22: V 1.2 GUI 1.10",
    "   - Diagrams of the assembly with print and diagram files",
    "   - DXF export of the base assembly",
    "2020 09 14: V 1.6 GUI 1.21",
    "   - Update of cast components from lumVar transfer files",
    "   - Layout sizes for large screens",
    "2023 02 27: V 1.9 GUI 1.29",
    "   - Best fit of the as-built survey with weighted control points",
    "   - Context help from the dialogs,",
    "     opening the manual at the topic of the dialog",
    "2025 10 03: V 2.01 GUI 1.33",
    "   - Consideration of torsional-rotational pre-camber",
    "   - New data base format reducing file size by 80 percent",
    "   - New Auto-fill option 'From former' to recycle previous survey sets",
};

} // namespace

// Appends to the list without clearing it, so the caller passes an empty one. The notes of the
// newest release stand here as well as at the end of kVersionHistory; a new release needs both
// places changed.
void AiFrame::releaseInfoLines(AIStringList* lines) {
    addLine(lines, "");
    addLine(lines, "Release Info");
    addCurrentVersion(lines);
    addLine(lines, "");
    addLine(lines, "2025 10 03: TAZU Software Release 2.08 (HastRove VS '2.01', GUI '1.33')");
    addLine(lines, "   - Consideration of torsional-rotational pre-camber");
    addLine(lines, "   - Input option for torsional-rotational construction stage deflections");
    addLine(lines, "   - Tranfer file option for partially complete components");
    addLine(lines, "   - Update transfer file for partially completed components");
    addLine(lines, "   - New data base format reducing file size by 80 percent");
    addLine(lines, "   - Significant performance improvements");
    addLine(lines, "   - New Auto-fill option 'From former' to recycle previous survey sets");
    addLine(lines, "");
}

// The START and END lines mark the block among other log entries. The history runs oldest first,
// so the newest notes end up just above the second version line and the current version can be
// read at either end.
void AiFrame::versionInfoLines(AIStringList* lines) {
    addLine(lines, "");
    addLine(lines, "LogVersionInfo START");
    addCurrentVersion(lines);
    for (const char* line : kVersionHistory)
        addLine(lines, line);
    addLine(lines, "");
    addCurrentVersion(lines);
    addLine(lines, "LogVersionInfo END");
}

wxString AiFrame::aboutText() {
    // The toolkit that runs, not the one a text was written for.
    return wxString::Format("HastRove VS '%s', GUI '%s'\n", getDataVersionText(), getGuiVersionText()) +
           "TAZU Software, assembly control of precast segmental bridges\n" +
           wxString::Format("Base on %s", wxGetLibraryVersionInfo().GetVersionString()) + aiSuiteAboutLine();
}

void AiFrame::OnManual(wxCommandEvent&) {
    openHelpTopic(HRHelp_Main);
}

// The same list feeds the log and the dialog, so both show the same lines. It is a local list,
// rebuilt for each call.
void AiFrame::OnReleaseInfo(wxCommandEvent&) {
    AIStringList lines;
    releaseInfoLines(&lines);
    // The text goes through a "%s" format, so a percent sign in a note would be printed and not
    // taken as a format code.
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        cyLog("%s", line->text.text());
    AIString text;
    lines.joinTo(text);
    showAiText(this, _("ReleaseInfo"), toWxString(text), wxDefaultSize);
}

// Shows the history kept with the frame in m_history, unlike the release texts, which are built
// into the program.
void AiFrame::OnShowHistory(wxCommandEvent&) {
    AIString text;
    m_history.getText(text);
    showAiText(this, _("History"), toWxString(text), wxDefaultSize);
}

// The version lines go to the log window alone, without a text dialog, so the window is shown and
// raised first: it may be hidden or lie behind the frame.
void AiFrame::OnLogVersionInfo(wxCommandEvent&) {
    m_logFrame->Show();
    m_logFrame->Raise();
    AIStringList lines;
    versionInfoLines(&lines);
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        cyLog("%s", line->text.text());
}

void AiFrame::OnHomepage(wxCommandEvent&) {
    openHomepage();
}

// The text comes from aboutText, which can be used without opening a box.
void AiFrame::OnAbout(wxCommandEvent&) {
    showAiMessage(this, _("About HastRove"), aboutText());
}
