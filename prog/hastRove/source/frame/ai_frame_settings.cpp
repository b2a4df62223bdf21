// The main frame's autosave and registry settings: the settings key, the backup, the two Options commands.
#include "frame/ai_frame.h"

#include "ai_apphooks.h"
#include "ai_displayfit.h"
#include "ai_glhelpers.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"
#include "ai_recenthooks.h"
#include "ai_regkey.h"
#include "ai_wxstring.h"
#include "frame/hr_settingsdialogs.h"
#include "frame/lv_settings.h"

#include <algorithm>

#include <wx/intl.h>
#include <wx/splitter.h>

namespace {

// The key is opened and read anew at each call, so a caller gets the values stored at that moment
// and no cached copy.
LVSettings readStore() {
    LVSettings settings;
    AiRegKey key(kHastRoveRegKey);
    lvReadSettings(key, &settings);
    return settings;
}

} // namespace

void AiFrame::readLayoutSizes() {
    AiRegKey key(kHastRoveRegKey);
    hrReadLayoutSizes(key, &m_laySizes);
}

// A missing key leaves m_recentProj as it is. The menu's copy is taken in either case and keeps
// its order afterwards, because OnOpenProjectRecent finds the path by its index there.
void AiFrame::readRecentList() {
    AiRegKey key(kHastRoveRegKey);
    if (key.exists())
        aiReadRecentList(key, "RecentProj", m_recentProj);
    m_recentMenuProj = m_recentProj;
}

void AiFrame::restoreFrameGeometry() {
    const LVFramePlacement p = readStore().placement;
    aiRestoreSplitFrame(this, m_splitter,
                        {p.known, p.maximized, wxRect(p.x, p.y, p.width, p.height), p.hasSash, p.sash},
                        wxSize(kHRFirstStartWidth, kHRFirstStartHeight), kHRFirstSash);
}

void AiFrame::readAutoSaveSettings() {
    const LVSettings settings = readStore();
    m_autoSaveData.AutoSaveMinutes = settings.AutoSaveMinutes;
    m_autoSaveData.AutoSaveAnyAccept = settings.AutoSaveAnyAccept;
}

void AiFrame::saveRegistrySettings() {
    AiRegKey key(kHastRoveRegKey);
    LVFramePlacement placement;
    placement.maximized = IsMaximized();
    // A maximized frame's rectangle is the screen's, not the size to return to, so it is left out
    // and the placement keeps its initial values.
    if (!placement.maximized) {
        const wxRect rect = GetRect();
        placement.x = rect.x;
        placement.y = rect.y;
        placement.width = rect.width;
        placement.height = rect.height;
    }
    placement.hasSash = m_splitter != nullptr;
    placement.sash = m_splitter ? m_splitter->GetSashPosition() : 0;
    // The paths as the file system's bytes: a name beyond ISO-8859-1 survives.
    lvWriteFrameSettings(key, aiRecentListBytes(m_recentProj), placement);
}

// The timer counts in milliseconds: 5 minutes give 300000. Starting a running timer begins its
// period again; zero or a negative number stops it.
void AiFrame::restartAutoSaveTimer(int minutes) {
    if (minutes > 0) {
        m_autoSaveTimer.Start(minutes * 60000, wxTIMER_CONTINUOUS);
        aiLog("AiFrame::restartAutoSaveTimer at %d minutes", minutes);
    } else if (m_autoSaveTimer.IsRunning()) {
        m_autoSaveTimer.Stop();
    }
}

// Returns true only when a backup was written. m_modified stays set afterwards because the user's
// own file is still old; m_changedSinceAutoSave is what keeps the next tick from writing the same
// content again.
bool AiFrame::autoSaveToFile(const wxString& path) {
    if ((m_autoSaveData.AutoSaveMinutes <= 0 && m_autoSaveData.AutoSaveAnyAccept <= 0) || !m_modified ||
        !m_changedSinceAutoSave)
        return false;
    aiLog("AutoSave project");
    AIString backup;
    const HRBackupName status = hrBackupFileName(aiPathBytes(path).text(), &backup);
    if (status != HRBackupName_Ok) {
        aiLog("%s", hrBackupNameText(status));
        return false;
    }
    // Another window's backup is not written over: said once, then autosave waits for the user's save.
    AIString held;
    if (!m_autoSaveWatch.mayWrite(backup.text(), &held)) {
        if (!held.isEmpty())
            aiLog("%s", held.text());
        return false;
    }
    // A failed or cancelled write returns before the flag is cleared, so the next autosave tries
    // again. The watch, too, is told of the backup only once it is on disk.
    if (!saveToFile(aiPathText(backup), false))
        return false;
    m_autoSaveWatch.written(backup.text());
    m_changedSinceAutoSave = false;
    return true;
}

// A tick that falls into a guarded command is dropped. The change flag stays set, so a later tick
// makes the backup.
void AiFrame::OnAutoSaveTimer(wxTimerEvent&) {
    if (m_data.AutoSaveAllowed)
        autoSaveToFile(m_curFileName);
}

// Has its own setting, so backups after an accept work even with the timer off at 0 minutes.
void AiFrame::autoSaveAfterAccept() {
    if (m_autoSaveData.AutoSaveAnyAccept > 0)
        autoSaveToFile(m_curFileName);
}

void AiFrame::onAutoSaveSettings(wxCommandEvent&) {
    HRAutoSaveData edited = m_autoSaveData;
    HRAutoSaveDataDialog dialog(this, &edited);
    dialog.buildLayout();
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Compared before the old settings are replaced below. Unchanged minutes leave the timer
    // alone, so confirming the dialog does not start the current wait again.
    if (edited.AutoSaveMinutes != m_autoSaveData.AutoSaveMinutes)
        restartAutoSaveTimer(edited.AutoSaveMinutes);
    m_autoSaveData = edited;
    AiRegKey key(kHastRoveRegKey);
    lvWriteAutoSaveSettings(key, m_autoSaveData.AutoSaveMinutes, m_autoSaveData.AutoSaveAnyAccept);
}

// The dialog edits a copy, so leaving it without OK changes neither the frame nor the registry.
void AiFrame::onLayoutSizes(wxCommandEvent&) {
    HRLayoutSizes edited = m_laySizes;
    AiLayoutSizesDialog dialog(this, &edited);
    dialog.buildLayout();
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Only these two fields affect the font. Other edited sizes are still taken over and stored,
    // without the restart message.
    const bool changed = edited.UseCustom != m_laySizes.UseCustom || edited.FontSizePoints != m_laySizes.FontSizePoints;
    m_laySizes = edited;
    if (changed) {
        // The views' labels take the new size at once; the windows' font changes at the next start.
        aiSetGlutFontBySize(m_laySizes.UseCustom == 1 ? m_laySizes.FontSizePoints : m_desktopFontPixels);
        m_data.changed(HRChange_Font);
        showAiMessage2(this, _("Restart Required!"),
                       _("You need to restart the programm for new settings to take effect!"));
    }
    AiRegKey key(kHastRoveRegKey);
    hrWriteLayoutSizes(key, m_laySizes);
}
