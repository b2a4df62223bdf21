// The main frame's settings: the settings key, the "Settings" and "Layout Settings" commands, the language.
#include "frame/ai_frame.h"

#include "ai_displayfit.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_regkey.h"
#include "ai_remotewindow.h"
#include "ai_viewsettingsdialog.h"
#include "ai_wxstring.h"
#include "frame/ai_settingsdialog.h"
#include "model/tn_log.h"

#include <wx/intl.h>

#include <algorithm>
#include <dlfcn.h>

void AiFrame::readFontsFromRegistry() {
    AiRegKey key(kTirNakRegKey);
    tnReadViewSettings(key, &m_viewSettings);
}

// Without the settings key it returns before touching the recent list or the settings, so both
// keep the values they had. The view settings and the window placement are not loaded here;
// readFontsFromRegistry and readPlacementFromRegistry do that.
void AiFrame::getInfoFromRegistry() {
    aiLogMessage(0, "AiFrame::getInfoFromRegistry");
    AiRegKey key(kTirNakRegKey);
    if (!key.exists())
        return;
    m_recentList.Clear();
    AIStringList paths;
    AIStringList dropped;
    tnReadRecentList(key, &paths, &dropped);
    // Dropped paths are only logged. They don't enter m_recentList, which is what
    // writeRecentAndPlacement later stores.
    for (const AIStringListItem* item = dropped.first(); item; item = item->next)
        aiLogMessage(0, "AiFrame::makeFileNamesArray not accessible file removed from 'recent list': '%s'",
                     aiPathDisplayText(item->text.text()).text());
    for (const AIStringListItem* item = paths.first(); item; item = item->next)
        m_recentList.Add(aiPathText(item->text.text()));
    m_recentMenuList = m_recentList;
    readSettingsFromRegistry();
}

void AiFrame::readSettingsFromRegistry() {
    AiRegKey key(kTirNakRegKey);
    tnReadSettings(key, &m_settings);
}

// The stored geometry is used only when the frame was not maximised and all four numbers pass the
// range and display checks. Every other case ends with the first-start size, which leaves the
// position alone.
void AiFrame::readPlacementFromRegistry() {
    AiRegKey key(kTirNakRegKey);
    long maximized = 0;
    long x = -1, y = -1, width = -1, height = -1;
    // A first start, or a place no display shows: room for the project tree and the log beside an edit window,
    // within the work area with its decorations. A maximised frame is laid out at it until the manager maximises it.
    wxSize first(kTnFirstStartWidth, kTnFirstStartHeight);
    const wxRect area = aiWorkAreaFor(GetRect(), nullptr);
    // DecTo lowers each dimension separately and never raises one. The floor of 1 keeps a work
    // area smaller than the decorations from giving a zero or negative size.
    if (!area.IsEmpty())
        first.DecTo(
            wxSize(std::max(area.width - kTnDecorationWidth, 1), std::max(area.height - kTnDecorationHeight, 1)));
    if (key.exists() && key.queryNumber("MainFrameMaximized", &maximized)) {
        // Any stored position and size are ignored for a maximised frame, because
        // writeRecentAndPlacement doesn't update them in that state.
        if (maximized != 0) {
            SetSize(first);
            Maximize(true);
            return;
        }
        key.queryNumber("MainFramePosX", &x);
        key.queryNumber("MainFramePosY", &y);
        key.queryNumber("MainFrameSizeX", &width);
        key.queryNumber("MainFrameSizeY", &height);
        // The range is checked while the values are still long, before SetSize takes them as int.
        // -1 has to pass: with wxSIZE_USE_EXISTING it keeps the current value of that coordinate.
        const auto fits = [](long v) { return v >= -1 && v <= 100000; };
        if (fits(x) && fits(y) && fits(width) && fits(height) && isOnDisplay(x, y, width, height)) {
            SetSize(x, y, width, height, wxSIZE_USE_EXISTING);
            // The stored size comes from undecoratedSize, so the decorations must be added back
            // after SetSize. Without this step the frame could come back smaller by their size.
            giveUndecoratedSize(GetSize());
            return;
        }
    }
    SetSize(first);
}

void AiFrame::writeSettingsToRegistry() {
    AiRegKey key(kTirNakRegKey);
    tnWriteSettings(key, m_settings);
}

// Falls back to the wx size when a GTK function or the window handle is missing, and never returns
// more than the wx size in either dimension.
wxSize AiFrame::undecoratedSize() const {
    // GTK's size of the window is the frame's without the decorations.
    using Allocated = int (*)(void*);
    // Looked up by name among the loaded libraries, once per process; a null result is kept too.
    static const auto width = reinterpret_cast<Allocated>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    static const auto height = reinterpret_cast<Allocated>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    const wxSize size = GetSize();
    if (!width || !height || !GetHandle())
        return size;
    const wxSize inner(width(GetHandle()), height(GetHandle()));
    // GTK reports 1 x 1 for a widget that has not been laid out yet, hence the test for more than
    // 1. With a wx size of 1210 x 840, an allocation of 1200 x 800 is returned as it is, while 1 x
    // 1 gives 1210 x 840.
    return inner.x > 1 && inner.y > 1 ? wxSize(std::min(inner.x, size.x), std::min(inner.y, size.y)) : size;
}

void AiFrame::giveUndecoratedSize(const wxSize& size) {
    // wx counts the decorations it knows from an earlier frame of the process into the size; GTK's window, the
    // frame without them, is to have the stored size.
    using WindowSize = void (*)(void*, int*, int*);
    static const auto windowSize = reinterpret_cast<WindowSize>(dlsym(RTLD_DEFAULT, "gtk_window_get_size"));
    int width = 0;
    int height = 0;
    if (windowSize && GetHandle())
        windowSize(GetHandle(), &width, &height);
    // Also taken when the lookup or the handle failed, as both values are then still 0; the frame
    // keeps the size it has.
    if (width <= 1 || height <= 1)
        return;
    // Example: 1200 x 800 was set and GTK's window is 1190 x 763, so the difference is 10 x 37 and
    // the frame is set to 1210 x 837. A negative difference counts as 0.
    const wxSize decorations = GetSize() - wxSize(width, height);
    if (decorations.x > 0 || decorations.y > 0)
        SetSize(size + wxSize(std::max(decorations.x, 0), std::max(decorations.y, 0)));
}

void AiFrame::writeRecentAndPlacement() {
    AiRegKey key(kTirNakRegKey);
    AIStringList paths;
    for (const wxString& path : m_recentList)
        paths.append(aiPathBytes(path), -1);
    tnWriteRecentList(key, paths);
    if (IsMaximized()) {
        key.setNumber("MainFrameMaximized", 1);
        return;
    }
    // Must be reset, or readPlacementFromRegistry would maximise the frame and skip the numbers
    // written below.
    key.setNumber("MainFrameMaximized", 0);
    const wxPoint pos = GetPosition();
    const wxSize size = undecoratedSize();
    key.setNumber("MainFramePosX", pos.x);
    key.setNumber("MainFramePosY", pos.y);
    key.setNumber("MainFrameSizeX", size.x);
    key.setNumber("MainFrameSizeY", size.y);
}

// Expects minutes above zero, which applySettings checks before calling. The cap comes before the
// conversion to milliseconds; 5 minutes give 300000.
void AiFrame::startAutoSaveTimer(int minutes) {
    if (minutes > kMaxAutoSaveMinutes)
        minutes = kMaxAutoSaveMinutes;
    m_autoSaveTimer.Start(minutes * 60000, wxTIMER_CONTINUOUS);
}

void AiFrame::applySettings(const AiSettings& settings) {
    // Compared before m_settings is overwritten below. An unchanged interval leaves a running
    // timer alone, so saving other settings doesn't restart its countdown.
    if (settings.AutoSaveMinutes != m_settings.AutoSaveMinutes) {
        if (settings.AutoSaveMinutes > 0) {
            startAutoSaveTimer(settings.AutoSaveMinutes);
            aiLogMessage(0, "AiFrame::restartAutoSaveTimer at %d minutes", settings.AutoSaveMinutes);
        } else if (m_autoSaveTimer.IsRunning()) {
            m_autoSaveTimer.Stop();
        }
    }
    aiCopySettings(&m_settings, settings);
    writeSettingsToRegistry();
}

// The new values are copied first because the font choice and the registry write both read
// m_viewSettings. The font is set before projectChanged, so that the views it notifies find the
// new one.
void AiFrame::applyViewSettings(const AiViewSettings& settings) {
    aiCopySettings(&m_viewSettings, settings);
    if (m_viewSettings.GlutFontAuto)
        aiSetGlutFontBySize(getAiGuiScale());
    else
        aiSetGlutFontByIndex(m_viewSettings.GlutFont);
    AiRegKey key(kTirNakRegKey);
    tnWriteViewSettings(key, m_viewSettings);
    // The views show the names at the new size at once.
    projectChanged(TNProjectChange_Layout);
}

void AiFrame::OnSettings(wxCommandEvent&) {
    AiSettingsDialog dialog(this, _("Settings"), &m_settings);
    dialog.buildLayout();
    // The frame takes over the dialog's m_settings only on result 5100; on any other result it
    // applies and writes nothing.
    if (dialog.ShowModal() == 5100)
        applySettings(dialog.m_settings);
}

void AiFrame::OnLayoutSettings(wxCommandEvent&) {
    AiViewSettingsDialog dialog(this, _("Layout Settings"), &m_viewSettings);
    dialog.buildLayout();
    if (dialog.ShowModal() == 5100)
        applyViewSettings(dialog.m_settings);
}

void AiFrame::OnChooseLanguage(wxCommandEvent&) {
    AIStringList choices;
    choices.append("English", -1);
    choices.append("German", -1);
    AIString chosen;
    AIString current("English");
    if (!chooseAiItem(this, &chosen, &choices, &current, _("Language"), _("Please choose language:")))
        return;
    if (chosen == "English") {
        showAiMessage(this, _("Set Language"), _("Chosen language is current language!"));
        return;
    }
    // Only German is left at this point, since English returned above.
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(wxLANGUAGE_GERMAN);
    AiRegKey key(kTirNakRegKey);
    // A missing language entry skips the write and ends in the error message. The running
    // program's locale is not switched here; only the key is written.
    if (info && key.setString("language", toAIString(info->CanonicalName).text()))
        showAiMessage(this, _("Set Language"), _("You must restart the programm for language change to take effect!"));
    else
        showAiMessage(this, _("Set Language"), _("Error occured when writing language to registry!"));
}
