// The main frame's information and layout commands: release notes, version history, project history, About and
// the layout settings.
#include "frame/ai_frame.h"

#include "ai_glhelpers.h"
#include "ai_msgdialog.h"
#include "ai_programstart.h"
#include "ai_regkey.h"
#include "ai_remotewindow.h"
#include "ai_textdialog.h"
#include "ai_viewsettingsdialog.h"
#include "ai_wxstring.h"
#include "frame/lv_release.h"
#include "frame/lv_settings.h"
#include "model/castyardlog.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_logframe.h"

#include <wx/intl.h>
#include <wx/utils.h>

namespace {

void logLines(const AIStringList& lines) {
    for (const AIStringListItem* line = lines.first(); line; line = line->next)
        cyLog("%s", line->text.text());
}

} // namespace

void AiFrame::logReleaseInfo() {
    m_logFrame->Show();
    m_logFrame->Raise();
    AIStringList lines;
    lvReleaseInfoLines(lines);
    logLines(lines);
}

void AiFrame::logVersionHistory() {
    m_logFrame->Show();
    m_logFrame->Raise();
    AIStringList lines;
    lvVersionHistoryLines(lines);
    logLines(lines);
}

void AiFrame::OnLogReleaseInfo(wxCommandEvent&) {
    logReleaseInfo();
}

void AiFrame::OnLogVersionHistory(wxCommandEvent&) {
    logVersionHistory();
}

void AiFrame::OnShowHistory(wxCommandEvent&) {
    const AIString text = m_model.m_history ? m_model.m_history->text() : AIString();
    showAiText(this, _("History"), toWxString(text), wxDefaultSize);
}

void AiFrame::OnAbout(wxCommandEvent&) {
    const AIString toolkit = toAIString(wxGetLibraryVersionInfo().GetVersionString());
    showAiMessage(this, _("About LumVar"), toWxString(lvAboutText(toolkit.text())) + aiSuiteAboutLine());
}

void AiFrame::OnLayoutSettings(wxCommandEvent&) {
    AiViewSettingsDialog dialog(this, _("Layout Settings"), &m_layout);
    dialog.buildLayout();
    if (dialog.ShowModal() != 5100)
        return;
    m_layout = dialog.m_settings;
    // The GLUT font changes now; the GUI font size at the next start.
    if (m_layout.GlutFontAuto == 1)
        aiSetGlutFontBySize(getAiGuiScale());
    else
        aiSetGlutFontByIndex(m_layout.GlutFont);
    // Every view shows the new font now, not at its next paint.
    refreshViews();
    if (m_diaParent)
        m_diaParent->reloadDiagrams(nullptr);
    AiRegKey key(kLumVarRegKey);
    key.create();
    aiWriteViewSettings(key, m_layout);
}
