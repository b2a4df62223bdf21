#include "vt_windowwalk.h"

#include "gui_harness.h"

#include "ai_msgdialog.h"
#include "ai_panekeys.h"
#include "ai_popupmenu.h"
#include "ai_progresswindow.h"
#include "ai_selectonechoice.h"

#include <gtest/gtest.h>
#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <typeinfo>

namespace vtWalk {

namespace {

// A window opened by a button of a window opened by the command has its own buttons pressed too; deeper, windows
// are checked and closed only.
constexpr int kButtonDepth = 2;
// A command is given again for each entry of at most this many lists to choose from, one behind the other, and at
// most this many times in all.
constexpr size_t kChooserDepth = 3;
constexpr int kRoundsPerCommand = 12;
// A Tab round goes at most this far.
constexpr int kTabStops = 24;
// How long a window may take to come up (ms): a loaded machine's window manager answers late.
constexpr long kShowBound = 10000;
// How long a dialog may take to show after it entered its loop (ms): wx shows it once the window manager told the size
// of its frame, which for some it never tells; they show all the same.
constexpr long kDeferredShowBound = 2000;

std::string text(const wxString& s) {
    return std::string(s.utf8_str());
}

// The label as the user reads it: no mnemonic marks, no accelerator.
std::string plainLabel(const wxString& label) {
    return text(wxStripMenuCodes(label, wxStrip_All));
}

std::string describe(const wxWindow* w) {
    if (!w)
        return "nothing";
    std::string name = text(w->GetClassInfo()->GetClassName());
    const wxString label = w->IsTopLevel() ? static_cast<const wxTopLevelWindow*>(w)->GetTitle() : w->GetLabel();
    if (!label.empty())
        name += " \"" + plainLabel(label.length() > 60 ? label.Left(57) + "..." : label) + "\"";
    else if (const wxTextCtrl* t = dynamic_cast<const wxTextCtrl*>(w))
        name += " \"" + text(t->GetValue().Left(40)) + "\"";
    return name;
}

bool usable(const wxWindow* w) {
    return w && w->IsShownOnScreen() && w->IsEnabled() && !w->IsBeingDeleted();
}

// Within the window: the window, or inside it below its own top-level window (an MDI frame's child frames are
// inside it).
bool within(const wxWindow* w, const wxWindow* window) {
    for (; w; w = w->GetParent()) {
        if (w == window)
            return true;
        if (w->IsTopLevel())
            return false;
    }
    return false;
}

bool isGlCanvas(const wxWindow* w) {
    static wxClassInfo* const gl = wxClassInfo::FindClass("wxGLCanvas");
    return gl && w->IsKindOf(gl);
}

wxGrid* gridAround(wxWindow* w) {
    for (; w && !w->IsTopLevel(); w = w->GetParent())
        if (wxGrid* grid = dynamic_cast<wxGrid*>(w))
            return grid;
    return nullptr;
}

// A grid or a text that takes Tab itself keeps the keys for its cells and tabs.
bool takesTab(wxWindow* w) {
    return gridAround(w) || (dynamic_cast<wxTextCtrl*>(w) && w->HasFlag(wxTE_PROCESS_TAB));
}

// A control the keys can reach inside the window, below it.
bool holdsAControl(const wxWindow* w) {
    for (const wxWindow* child : w->GetChildren()) {
        if (dynamic_cast<const wxMDIChildFrame*>(child))
            return true; // an MDI frame's client area holds its child frames
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (child->AcceptsFocusFromKeyboard() || holdsAControl(child))
            return true;
    }
    return false;
}

// Whether GTK shows the window: wx shows a new top-level window once the window manager told the size of its frame.
bool toolkitShows(wxWindow* window) {
    typedef int (*Visible)(void* widget);
    static const Visible visible = reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
    return !visible || !window->GetHandle() || visible(window->GetHandle());
}

// Whether the window has the keys for the toolkit: wx misses an activation that came before the window manager ran.
bool toolkitActive(wxWindow* top) {
    typedef int (*IsActive)(void* window);
    static const IsActive isActive = reinterpret_cast<IsActive>(dlsym(RTLD_DEFAULT, "gtk_window_is_active"));
    return isActive && top->GetHandle() ? isActive(top->GetHandle()) != 0 : top->IsShown();
}

// The wx window whose widget holds the toolkit's widget, among the window and its descendants.
wxWindow* wxWindowOfWidget(wxWindow* window, void* widget) {
    if (window->GetHandle() == widget)
        return window;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            if (wxWindow* found = wxWindowOfWidget(child, widget))
                return found;
    return nullptr;
}

// The control with the keys in the window's top-level window. wx loses track of them inside a control built of
// several widgets (a choice's button): then the control whose widget holds GTK's focus.
wxWindow* focusIn(wxWindow* window) {
    if (wxWindow* focus = wxWindow::FindFocus())
        return focus;
    typedef void* (*GetFocus)(void* window);
    typedef void* (*GetParent)(void* widget);
    static const GetFocus getFocus = reinterpret_cast<GetFocus>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
    static const GetParent getParent = reinterpret_cast<GetParent>(dlsym(RTLD_DEFAULT, "gtk_widget_get_parent"));
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || !top->GetHandle() || !getFocus || !getParent)
        return nullptr;
    for (void* widget = getFocus(top->GetHandle()); widget && widget != top->GetHandle(); widget = getParent(widget))
        if (wxWindow* found = wxWindowOfWidget(top, widget))
            return found;
    return nullptr;
}

// What GTK has the keys on in the window when wx knows of no window of its own there.
std::string toolkitFocus(wxWindow* window) {
    typedef void* (*GetFocus)(void* window);
    typedef const char* (*TypeName)(void* instance);
    static const GetFocus getFocus = reinterpret_cast<GetFocus>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
    static const TypeName typeName = reinterpret_cast<TypeName>(dlsym(RTLD_DEFAULT, "g_type_name_from_instance"));
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    void* widget = getFocus && typeName && top && top->GetHandle() ? getFocus(top->GetHandle()) : nullptr;
    return widget ? std::string(" (GTK has them on a ") + typeName(widget) + ")" : std::string();
}

// A place in the window other than the grid where keys can act: a field, a button, a grid with a cell to edit.
bool otherPlaceForKeys(wxWindow* window, const wxGrid* except) {
    for (wxWindow* child : window->GetChildren()) {
        if (child == except || child->IsTopLevel() || !usable(child) || isGlCanvas(child))
            continue;
        if (const wxGrid* grid = dynamic_cast<const wxGrid*>(child)) {
            if (aiFirstEditableCell(grid, nullptr, nullptr))
                return true;
            continue;
        }
        if (otherPlaceForKeys(child, except))
            return true;
        if (child->AcceptsFocusFromKeyboard() && !aiIsInformationLine(child) && !holdsAControl(child) &&
            !dynamic_cast<wxStaticText*>(child) && !dynamic_cast<wxStaticBox*>(child))
            return true;
    }
    return false;
}

// Why the keys in the grid cannot act as a window opens; empty when they can: the cursor on a cell to edit, or a
// listing where the window is a frame (whose listing may be its work) or has no other place for them.
std::string whyNotOnACellToEdit(wxGrid* grid, wxWindow* window) {
    const int row = grid->GetGridCursorRow();
    const int col = grid->GetGridCursorCol();
    if (grid->IsEditable() && row >= 0 && col >= 0 && row < grid->GetNumberRows() && col < grid->GetNumberCols() &&
        !grid->IsReadOnly(row, col))
        return std::string();
    if (!aiFirstEditableCell(grid, nullptr, nullptr) &&
        (!dynamic_cast<wxDialog*>(window) || !otherPlaceForKeys(window, grid)))
        return std::string();
    return "the keys are on the read-only cell (" + std::to_string(row) + ", " + std::to_string(col) + ") of " +
           describe(grid);
}

// Why the focus may not rest on the window; empty when it may: a shown, enabled control of the window. A window
// opens on a control that takes typed input, never on its GL view; Tab may go there.
std::string whyNoPlaceForKeys(wxWindow* focus, wxWindow* window, bool opening = true) {
    if (!focus)
        return "the keys are on nothing" + toolkitFocus(window);
    if (focus == window)
        return "the keys are on the window itself";
    if (!within(focus, window))
        return "the keys are on " + describe(focus) + " outside the window";
    if (!focus->IsShownOnScreen())
        return "the keys are on the hidden " + describe(focus);
    if (!focus->IsEnabled())
        return "the keys are on the disabled " + describe(focus);
    if (wxGrid* grid = gridAround(focus))
        return opening ? whyNotOnACellToEdit(grid, window) : std::string();
    if (const wxTextCtrl* t = dynamic_cast<const wxTextCtrl*>(focus))
        if (!t->IsEditable() && !t->IsMultiLine())
            return "the keys are on an information line, " + describe(focus);
    if (dynamic_cast<wxStaticText*>(focus) || dynamic_cast<wxStaticBox*>(focus) ||
        dynamic_cast<wxStaticBitmap*>(focus) || dynamic_cast<wxStaticLine*>(focus))
        return "the keys are on a label, " + describe(focus);
    if (opening && isGlCanvas(focus))
        return "the keys are on a GL canvas, " + describe(focus);
    if (!dynamic_cast<wxControl*>(focus) && holdsAControl(focus))
        return "the keys are on " + describe(focus) + ", which only holds controls";
    return std::string();
}

// The button Return presses in the window: its default, or a dialog's affirmative (OK) button.
wxButton* defaultButton(wxWindow* window) {
    wxButton* button = nullptr;
    if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(window))
        button = dynamic_cast<wxButton*>(top->GetDefaultItem());
    if (!usable(button) || !within(button, window))
        button = nullptr;
    if (!button)
        if (wxDialog* dialog = dynamic_cast<wxDialog*>(window))
            button = dynamic_cast<wxButton*>(dialog->FindWindow(dialog->GetAffirmativeId()));
    return usable(button) && within(button, window) ? button : nullptr;
}

// Whether the button is the only one the user can press in the window.
bool onlyButtonIn(const wxWindow* window, const wxWindow* button) {
    for (const wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || dynamic_cast<const wxMDIChildFrame*>(child) || !usable(child))
            continue;
        if ((dynamic_cast<const wxAnyButton*>(child) && child != button) || !onlyButtonIn(child, button))
            return false;
    }
    return true;
}

// Whether Return on the control is the window's to take (a field, or the default button itself; a listing; anywhere
// in a window whose only button is OK); a list, a grid to edit, a text of several lines or one that takes Return
// itself keeps it.
bool returnIsTheWindows(wxWindow* window, wxWindow* focus, wxButton* target) {
    if (focus == target)
        return true;
    const bool onlyOk = target->GetId() == wxID_OK && onlyButtonIn(window, target);
    if (wxGrid* grid = gridAround(focus))
        return !grid->IsCellEditControlShown() && (onlyOk || !aiFirstEditableCell(grid, nullptr, nullptr));
    if ((dynamic_cast<wxTextCtrl*>(focus) || dynamic_cast<wxComboBox*>(focus)) && focus->HasFlag(wxTE_PROCESS_ENTER))
        return false;
    if (const wxTextCtrl* t = dynamic_cast<const wxTextCtrl*>(focus))
        return t->IsMultiLine() ? onlyOk && !t->IsEditable() : t->IsEditable();
    return onlyOk || dynamic_cast<wxComboBox*>(focus) || dynamic_cast<wxSpinCtrl*>(focus) ||
           dynamic_cast<wxSpinCtrlDouble*>(focus) || dynamic_cast<wxChoice*>(focus) ||
           dynamic_cast<wxCheckBox*>(focus) || dynamic_cast<wxRadioButton*>(focus);
}

// A dialog of the toolkit: its inside is not wx's.
bool isToolkitDialog(wxDialog* dialog) {
    return dynamic_cast<wxFileDialogBase*>(dialog) || dynamic_cast<wxDirDialogBase*>(dialog) ||
           dynamic_cast<wxColourDialog*>(dialog) || dynamic_cast<wxFontDialogBase*>(dialog) ||
           dynamic_cast<wxMessageDialogBase*>(dialog) || dynamic_cast<wxPageSetupDialogBase*>(dialog) ||
           dynamic_cast<wxPrintDialogBase*>(dialog);
}

// A button that sends a printout to a printer, through the toolkit's print dialog.
bool sendsToPrinter(wxButton* button) {
    return button->GetId() == wxID_PRINT ||
           (button->GetId() == wxID_PREVIEW_PRINT && dynamic_cast<wxPreviewControlBar*>(button->GetParent()));
}

template <class T> T* findChild(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (T* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = findChild<T>(child))
            return found;
    }
    return nullptr;
}

// The entries of a list to choose one from, or 0 for any other window. The question whether to save first has one:
// "No", with which the command goes on; a list to check entries in has one: OK with its first entry checked.
int choicesOf(wxDialog* dialog) {
    if (dynamic_cast<AiSaveCloseDialog*>(dialog))
        return dynamic_cast<wxButton*>(dialog->FindWindow(AI_ID_SAVE_NO)) ? 1 : 0;
    if (dynamic_cast<wxMultiChoiceDialog*>(dialog))
        return 1;
    if (dynamic_cast<wxSingleChoiceDialog*>(dialog)) {
        wxListBox* list = findChild<wxListBox>(dialog);
        return list ? static_cast<int>(list->GetCount()) : 0;
    }
    if (dynamic_cast<AiSelectOneChoiceDialog*>(dialog)) {
        int count = 0;
        while (dynamic_cast<wxButton*>(dialog->FindWindow(kAiChoiceButtonBase + count)))
            ++count;
        return count;
    }
    return 0;
}

std::string choose(wxDialog* dialog, int entry) {
    if (dynamic_cast<AiSaveCloseDialog*>(dialog)) {
        guiTest::pressButton(dialog, AI_ID_SAVE_NO);
        return "No";
    }
    if (dynamic_cast<wxMultiChoiceDialog*>(dialog)) {
        wxCheckListBox* list = findChild<wxCheckListBox>(dialog);
        if (list && !list->IsEmpty())
            list->Check(0, true);
        guiTest::pressButton(dialog, wxID_OK);
        return "OK, the first entry checked";
    }
    if (dynamic_cast<wxSingleChoiceDialog*>(dialog)) {
        wxListBox* list = findChild<wxListBox>(dialog);
        list->SetSelection(entry);
        const std::string chosen = text(list->GetString(static_cast<unsigned>(entry)));
        guiTest::pressButton(dialog, wxID_OK);
        return chosen;
    }
    wxWindow* button = dialog->FindWindow(kAiChoiceButtonBase + entry);
    const std::string chosen = plainLabel(button->GetLabel());
    guiTest::pressButton(dialog, kAiChoiceButtonBase + entry);
    return chosen;
}

void collectButtons(wxWindow* window, std::vector<wxWeakRef<wxButton>>& buttons) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || dynamic_cast<wxMDIChildFrame*>(child) || !child->IsShown() ||
            dynamic_cast<wxGrid*>(child))
            continue;
        if (wxButton* button = dynamic_cast<wxButton*>(child))
            buttons.emplace_back(button);
        collectButtons(child, buttons);
    }
}

// The windows open now: shown top-level windows (progress windows aside) and the child frames of MDI frames.
std::vector<wxWindow*> openWindows() {
    std::vector<wxWindow*> open;
    for (wxWindow* top : wxTopLevelWindows) {
        if (!top->IsShown() || top->IsBeingDeleted() || aiIsProgressWindow(top))
            continue;
        open.push_back(top);
        if (wxMDIParentFrame* mdi = dynamic_cast<wxMDIParentFrame*>(top))
            if (wxWindow* client = mdi->GetClientWindow())
                for (wxWindow* child : client->GetChildren())
                    if (dynamic_cast<wxMDIChildFrame*>(child) && child->IsShown() && !child->IsBeingDeleted())
                        open.push_back(child);
    }
    return open;
}

void log(const std::string& line) {
    static wxStopWatch clock;
    std::printf("[   WALK   ] %6.1f s %s\n", clock.Time() / 1000.0, line.c_str());
    std::fflush(stdout);
}

} // namespace

struct Walk::State : public wxModalDialogHook {
    wxWeakRef<wxTopLevelWindow> home;
    std::vector<Skip> skips;
    bool windowManager = false;
    bool active = false;
    int visits = 0;
    // Windows opened since the walk began (modal dialogs as they enter their loop, other windows as found).
    int opened = 0;
    // How deep the window being visited lies (1: opened by the command).
    int depth = 0;
    // Buttons of visited windows being pressed, one inside the other.
    int buttonDepth = 0;
    std::string command;
    // The entries chosen in the lists met by this round of the command, and how many entries each list had.
    std::vector<int> plan;
    std::vector<int> listSizes;
    size_t listsMet = 0;
    std::function<std::string(const wxFileDialog&)> fileFor;
    // The buttons pressed so far, by the class of the window that holds them, id and label.
    std::set<std::string> pressedButtons;
    // The windows checked so far, by class and title.
    std::set<std::string> seenWindows;
    // The dialogs in their modal loops, newest last.
    std::vector<wxDialog*> running;

    const Skip* skipOf(const std::string& label) const {
        const size_t at = label.rfind(" > ");
        const std::string last = at == std::string::npos ? label : label.substr(at + 3);
        for (const Skip& skip : skips)
            if (skip.label == label || skip.label == last)
                return &skip;
        return nullptr;
    }

    bool underWindowManager() const { return windowManager; }

    // Waits (bounded: a loaded machine's window manager answers late) until the window manager made the top-level
    // window of the window the active one.
    bool activeNow(wxWindow* window) {
        wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
        if (!top || !underWindowManager())
            return true;
        const wxStopWatch waited;
        while (!toolkitActive(top) && waited.Time() < kShowBound) {
            guiTest::flushEvents();
            wxMilliSleep(10);
        }
        guiTest::flushEvents();
        if (toolkitActive(top))
            return true;
        log(command + ":   " + describe(top) + " did not become the active window");
        return false;
    }

    // ---- keys ------------------------------------------------------------------------------------------------------

    // Keys the walk holds down: a window that a key's press opened is visited before the key goes up.
    std::vector<unsigned long> held;

    // A key pressed and let go on the display's keyboard. A key still held by a press that opened the window being
    // visited goes up first, as a user lets go of it: pressed again while held, it would repeat.
    void press(wxWindow* window, unsigned long keysym) {
        releaseHeld();
        held.push_back(keysym);
        guiTest::keyboardDown(window, keysym);
        releaseHeld();
    }

    // Let go where the keys are now (the window the press opened, or the one below the window it closed): a key
    // let go elsewhere would move the keys there.
    void releaseHeld() {
        while (!held.empty()) {
            const unsigned long keysym = held.back();
            held.pop_back();
            wxWindow* at = wxWindow::FindFocus();
            guiTest::keyboardUp(at ? at : home.get(), keysym);
        }
    }

    // ---- the modal dialogs, met as they enter their loops ----------------------------------------------------

    int Enter(wxDialog* dialog) override {
        // The toolkit's file chooser enters twice (its own ShowModal and the dialog's): visited once.
        const bool entered = std::find(running.begin(), running.end(), dialog) != running.end();
        running.push_back(dialog);
        if (entered || !active || aiIsProgressWindow(dialog))
            return wxID_NONE;
        ++opened;
        wxWeakRef<wxDialog> shown(dialog);
        wxTheApp->CallAfter([this, shown] { visitWhenOnTop(shown); });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        running.erase(std::remove(running.begin(), running.end(), dialog), running.end());
    }

    bool onTop(const wxDialog* dialog) const { return !running.empty() && running.back() == dialog; }

    // Visits the dialog once it runs its loop and no dialog above it does (one that it opened as it started is
    // visited and closed first).
    void visitWhenOnTop(const wxWeakRef<wxDialog>& dialog, const wxStopWatch& since = wxStopWatch()) {
        if (!dialog || !dialog->IsModal())
            return;
        if (!onTop(dialog.get()) || (!toolkitShows(dialog.get()) && since.Time() < kDeferredShowBound)) {
            wxTheApp->CallAfter([this, dialog, since] { visitWhenOnTop(dialog, since); });
            return;
        }
        visitModal(*dialog);
    }

    void visitModal(wxDialog& dialog) {
        wxWeakRef<wxDialog> alive(&dialog);
        const std::string name = describe(&dialog);
        SCOPED_TRACE(name);
        ++depth;
        ++visits;
        // Only a list the command itself opens is a branch of it: one that a button of a window or the closing of
        // a window opens is cancelled.
        const int choices = buttonDepth == 0 && depth == 1 ? choicesIn(dialog) : 0;
        const size_t list = choices > 0 ? listsMet++ : listsMet;
        if (choices > 0) {
            if (listSizes.size() <= list)
                listSizes.resize(list + 1);
            listSizes[list] = choices;
        }
        // Up to the list this round chooses in, the windows were checked in the first round.
        const bool again = list < plan.size();
        log(command + ": " + std::string(depth > 1 ? "  " : "") + "dialog " + name + (again ? " (again)" : ""));
        if (isToolkitDialog(&dialog)) {
            if (again && choices > 0)
                log(command + ":   chooses \"" + chooseFile(dialog) + "\"");
            else
                closeToolkitDialog(dialog);
        } else {
            if (!again)
                check(&dialog);
            if (alive && dialog.IsModal()) {
                if (again && choices > 0) {
                    const int entry = std::min(plan[list], choices - 1);
                    log(command + ":   chooses \"" + choose(&dialog, entry) + "\"");
                } else {
                    escapeDialog(dialog, again);
                }
            }
        }
        --depth;
    }

    // The lists a command opens, and a file chooser the test has a file for.
    int choicesIn(wxDialog& dialog) const {
        if (wxFileDialog* chooser = dynamic_cast<wxFileDialog*>(&dialog))
            return fileFor && !fileFor(*chooser).empty() ? 1 : 0;
        return choicesOf(&dialog);
    }

    // The file chosen in the toolkit's chooser, as a user double-clicks it there; the chooser looks it up before it
    // answers (a while, bounded).
    std::string chooseFile(wxDialog& dialog) {
        const std::string path = fileFor(static_cast<wxFileDialog&>(dialog));
        typedef int (*SetFilename)(void* chooser, const char* filename);
        typedef char* (*GetFilename)(void* chooser);
        typedef void (*Response)(void* dialog, int response);
        static const SetFilename setFilename =
            reinterpret_cast<SetFilename>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_set_filename"));
        static const GetFilename getFilename =
            reinterpret_cast<GetFilename>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_filename"));
        static const Response response = reinterpret_cast<Response>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
        const int kAccept = -3; // GTK_RESPONSE_ACCEPT
        if (setFilename && getFilename && response && dialog.GetHandle()) {
            setFilename(dialog.GetHandle(), path.c_str());
            // The chooser reads the file's folder before it shows the file chosen.
            const wxStopWatch reading;
            for (;;) {
                char* chosen = getFilename(dialog.GetHandle());
                const bool there = chosen && path == chosen;
                free(chosen);
                if (there || reading.Time() > kShowBound)
                    break;
                guiTest::flushEvents();
                wxMilliSleep(10);
            }
            response(dialog.GetHandle(), kAccept);
        }
        const wxStopWatch waited;
        while (dialog.IsModal() && waited.Time() < kShowBound) {
            guiTest::flushEvents();
            wxMilliSleep(10);
        }
        if (dialog.IsModal()) {
            ADD_FAILURE() << "the file chooser did not take " << path;
            dialog.EndModal(wxID_CANCEL);
        }
        return path;
    }

    void closeToolkitDialog(wxDialog& dialog) {
        press(&dialog, XK_Escape);
        if (dialog.IsModal()) {
            ADD_FAILURE() << "Escape does not close the toolkit's " << describe(&dialog);
            dialog.EndModal(wxID_CANCEL);
        }
    }

    // Escape, as the dialog says: it closes the dialog unless the dialog turned Escape off. A dialog still open then
    // is ended with Cancel.
    void escapeDialog(wxDialog& dialog, bool quietly) {
        const bool escapes = dialog.GetEscapeId() != wxID_NONE;
        wxWindow* focus = wxWindow::FindFocus();
        press(within(focus, &dialog) ? focus : &dialog, XK_Escape);
        if (!quietly)
            log(command + ":     " + std::string(depth > 1 ? "  " : "") + "Escape " +
                (dialog.IsModal() ? "leaves it open" : "closes it") + (escapes ? "" : " (Escape turned off)"));
        if (!dialog.IsModal()) {
            if (!escapes && !quietly)
                ADD_FAILURE() << "Escape closed " << describe(&dialog) << ", which turned Escape off";
            return;
        }
        if (escapes && !quietly)
            ADD_FAILURE() << "Escape does not close " << describe(&dialog);
        if (dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL)) && guiTest::pressButton(&dialog, wxID_CANCEL) &&
            !dialog.IsModal())
            return;
        dialog.EndModal(wxID_CANCEL);
    }

    // ---- the checks of a window -----------------------------------------------------------------------------

    // The checks of a window as it opens; a window met before (of the same class and title) is spared its Tab round
    // and its buttons. True when it was checked in full.
    bool check(wxWindow* window) {
        wxWeakRef<wxWindow> alive(window);
        const bool first = seenWindows.insert(describe(window)).second;
        if (!activeNow(window))
            return false;
        guiTest::flushEvents();
        wxWindow* start = focusIn(window);
        std::string why = whyNoPlaceForKeys(start, window);
        // A window that names its default button opens on a field or on that button.
        wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(window);
        wxWindow* named = top ? top->GetDefaultItem() : nullptr;
        if (why.empty() && dynamic_cast<wxAnyButton*>(start) && usable(named) && start != named)
            why = "the keys are on " + describe(start) + ", not on a field or the default " + describe(named);
        EXPECT_TRUE(why.empty()) << describe(window) << " opens with " << why;
        if (!why.empty())
            return false;
        std::string seen = "keys on " + describe(start);
        seen += checkCheckList(start);
        if (alive)
            seen += checkReturn(window, start);
        if (alive && first && focusIn(window) == start)
            seen += checkTabRound(window, start);
        log(command + ":     " + std::string(depth > 1 ? "  " : "") + seen + (first ? "" : "; met before"));
        if (alive && first && depth <= kButtonDepth)
            pressButtons(window);
        return first;
    }

    // Space toggles the row of a check-list shown as current, and again back. What was checked, for the log.
    std::string checkCheckList(wxWindow* focus) {
        wxCheckListBox* list = dynamic_cast<wxCheckListBox*>(focus);
        if (!list || list->IsEmpty())
            return std::string();
        const auto ticks = [list] {
            std::vector<bool> ticked;
            for (unsigned i = 0; i < list->GetCount(); ++i)
                ticked.push_back(list->IsChecked(i));
            return ticked;
        };
        const std::vector<bool> before = ticks();
        press(list, XK_space);
        const std::vector<bool> after = ticks();
        int changed = 0;
        for (size_t i = 0; i < before.size(); ++i)
            changed += before[i] != after[i] ? 1 : 0;
        EXPECT_EQ(changed, 1) << "Space on the check-list " << describe(list) << " toggled " << changed << " rows";
        if (changed > 0)
            press(list, XK_space);
        return "; Space toggles " + std::to_string(changed) + " row(s)";
    }

    // Return presses the default button once, and nothing else changes: the press is counted, not carried out.
    std::string checkReturn(wxWindow* window, wxWindow* focus) {
        wxButton* target = defaultButton(window);
        if (!target)
            return "; no default button";
        if (!returnIsTheWindows(window, focus, target))
            return "; Return is the control's";
        int presses = 0;
        const auto count = [&presses](wxCommandEvent&) { ++presses; };
        target->Bind(wxEVT_BUTTON, count);
        wxCheckBox* box = dynamic_cast<wxCheckBox*>(focus);
        wxRadioButton* radio = dynamic_cast<wxRadioButton*>(focus);
        const bool ticked = box ? box->GetValue() : radio ? radio->GetValue() : false;
        wxWeakRef<wxButton> button(target);
        press(focus, XK_Return);
        if (!button) {
            ADD_FAILURE() << "Return in " << describe(focus) << " closed " << describe(window);
            return "; Return closed the window";
        }
        target->Unbind(wxEVT_BUTTON, count);
        EXPECT_EQ(presses, 1) << "Return in " << describe(focus) << " pressed " << describe(target) << " " << presses
                              << " times";
        if (box || radio)
            EXPECT_EQ(box ? box->GetValue() : radio->GetValue(), ticked) << "Return changed " << describe(focus);
        return "; Return presses " + describe(target) + " " + std::to_string(presses) + " time(s)";
    }

    // Tab goes round the window's controls and stops at none where the keys may not rest.
    std::string checkTabRound(wxWindow* window, wxWindow* start) {
        if (takesTab(start))
            return "; Tab is the control's";
        wxWindow* at = start;
        int stops = 0;
        for (int i = 0; i < kTabStops; ++i, ++stops) {
            press(at, XK_Tab);
            wxWindow* next = focusIn(window);
            if (next == start)
                break;
            const std::string why = whyNoPlaceForKeys(next, window, false);
            if (!why.empty()) {
                ADD_FAILURE() << "Tab from " << describe(at) << " in " << describe(window) << ": " << why;
                break;
            }
            if (takesTab(next))
                break;
            at = next;
        }
        if (usable(start))
            start->SetFocus();
        guiTest::flushEvents();
        return "; Tab round " + std::to_string(stops) + " stop(s)";
    }

    // Each other button of the window, pressed: what it opens is visited, and the keys come back to it.
    void pressButtons(wxWindow* window) {
        // A window's own answers.
        std::set<int> left = {wxID_OK, wxID_CANCEL, wxID_CLOSE, wxID_APPLY, wxID_HELP, wxID_YES, wxID_NO};
        if (wxDialog* dialog = dynamic_cast<wxDialog*>(window)) {
            left.insert(dialog->GetAffirmativeId());
            left.insert(dialog->GetEscapeId());
            for (int i = 0; dynamic_cast<AiSelectOneChoiceDialog*>(dialog) && i < 64; ++i)
                left.insert(kAiChoiceButtonBase + i);
        }
        wxWindow* defaultItem = nullptr;
        if (wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(window))
            defaultItem = top->GetDefaultItem();
        std::vector<wxWeakRef<wxButton>> buttons;
        collectButtons(window, buttons);
        wxWeakRef<wxWindow> alive(window);
        for (const wxWeakRef<wxButton>& button : buttons) {
            if (!alive || !stillOpen(window))
                return;
            if (!usable(button) || left.count(button->GetId()) || button.get() == defaultItem)
                continue;
            if (sendsToPrinter(button.get())) {
                log(command + ":   a printer's button left out: it starts the toolkit's print dialog");
                continue;
            }
            const std::string label = plainLabel(button->GetLabel());
            if (const Skip* skip = skipOf(label)) {
                log(command + ":   button \"" + label + "\" left out: " + skip->reason);
                continue;
            }
            // A button of a kind of window (an item frame's Accept or Comment) is pressed in the first of them.
            wxWindow* owner = button->GetParent();
            if (!pressedButtons
                     .insert(std::string(typeid(*owner).name()) + "|" + std::to_string(button->GetId()) + "|" + label)
                     .second)
                continue;
            wxButton* pressed = button.get();
            pressed->SetFocus();
            guiTest::flushEvents();
            ++buttonDepth;
            giveAndVisit(
                "button \"" + label + "\"",
                [pressed] {
                    wxCommandEvent click(wxEVT_BUTTON, pressed->GetId());
                    click.SetEventObject(pressed);
                    pressed->GetEventHandler()->ProcessEvent(click);
                },
                window);
            --buttonDepth;
        }
    }

    bool stillOpen(wxWindow* window) const {
        if (!window->IsShown() || window->IsBeingDeleted())
            return false;
        wxDialog* dialog = dynamic_cast<wxDialog*>(window);
        return !dialog || !dialog->IsModal() || onTop(dialog);
    }

    // ---- windows that run no loop of their own ------------------------------------------------------------------

    void visitModeless(wxWindow* window) {
        wxWeakRef<wxWindow> alive(window);
        const std::string name = describe(window);
        SCOPED_TRACE(name);
        ++depth;
        ++visits;
        ++opened;
        const bool again = listsMet < plan.size();
        log(command + ": " + std::string(depth > 1 ? "  " : "") + "window " + name + (again ? " (again)" : ""));
        if (!again) {
            const bool full = check(window);
            if (alive && full && depth <= kButtonDepth && window->IsTopLevel() && window != home.get())
                if (wxFrame* frame = dynamic_cast<wxFrame*>(window))
                    if (frame->GetMenuBar())
                        for (const Command& c : menuBarCommands(frame, "menu"))
                            if (alive && !skipOf(c.label)) {
                                ++buttonDepth;
                                giveAndVisit(c.label, c.give, window);
                                --buttonDepth;
                            }
        }
        if (alive)
            closeModeless(window, again);
        --depth;
    }

    void closeModeless(wxWindow* window, bool quietly) {
        wxWeakRef<wxWindow> alive(window);
        wxDialog* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->GetEscapeId() != wxID_NONE) {
            wxWindow* focus = wxWindow::FindFocus();
            press(within(focus, window) ? focus : window, XK_Escape);
            if (!quietly)
                EXPECT_TRUE(!alive || !window->IsShown() || window->IsBeingDeleted())
                    << "Escape does not close " << describe(window);
        }
        if (alive && window->IsShown() && !window->IsBeingDeleted()) {
            window->Close();
            guiTest::flushEvents();
        }
        if (alive && window->IsShown() && !window->IsBeingDeleted()) {
            log(command + ":   " + describe(window) + " refused to close: destroyed");
            window->Destroy();
            guiTest::flushEvents();
        }
    }

    // ---- giving a command -------------------------------------------------------------------------------------

    // Gives the command from the window whose control has the keys, visits the windows it opened that run no loop
    // of their own (its modal dialogs are visited from their loops), and checks that the keys came back.
    void giveAndVisit(const std::string& label, const std::function<void()>& give, wxWindow* from) {
        SCOPED_TRACE(label);
        wxWeakRef<wxWindow> before(focusIn(from));
        const std::vector<wxWindow*> open = openWindows();
        const int openedBefore = opened;
        give();
        guiTest::flushEvents();
        for (wxWindow* window : openWindows()) {
            // A child frame closes with its MDI frame, visited before it.
            const std::vector<wxWindow*> now = openWindows();
            if (std::find(open.begin(), open.end(), window) == open.end() &&
                std::find(now.begin(), now.end(), window) != now.end())
                visitModeless(window);
        }
        guiTest::flushEvents();
        if (opened == openedBefore || !from || !usable(from) || listsMet < plan.size())
            return;
        activeNow(from);
        guiTest::flushEvents();
        wxWindow* focus = focusIn(from);
        if (usable(before) && within(before.get(), from)) {
            EXPECT_EQ(focus, before.get())
                << "after " << label << " the keys are on " << describe(focus) << ", not back on "
                << describe(before.get())
                << (toolkitActive(wxGetTopLevelParent(from)) ? "" : " (its window is not the active one)");
        } else {
            const std::string why = whyNoPlaceForKeys(focus, from, false);
            EXPECT_TRUE(why.empty()) << "after " << label << " in " << describe(from) << ": " << why;
        }
    }
};

Walk::Walk(wxTopLevelWindow* home, std::vector<Skip> skips) : m_state(new State) {
    m_state->home = home;
    m_state->skips = std::move(skips);
    m_state->windowManager = guiTest::windowManagerRunning();
    // The pointer out of the way, in the screen's corner: a GL view takes the keys when the pointer enters it, also
    // when a window opens under a pointer that stands still.
    const wxDisplayInfo display = wxGetDisplayInfo();
    if (display.type == wxDisplayX11 && display.dpy) {
        Display* dpy = static_cast<Display*>(display.dpy);
        XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 0, 0);
        XSync(dpy, False);
        guiTest::flushEvents();
    }
    if (home && m_state->windowManager && !home->IsActive()) {
        guiTest::activateWindow(home);
        EXPECT_TRUE(m_state->activeNow(home)) << "the window manager does not give " << describe(home) << " the keys";
    }
    m_state->Register();
}

Walk::~Walk() {
    m_state->Unregister();
}

int Walk::visited() const {
    return m_state->visits;
}

void Walk::run(const Command& command) {
    State& s = *m_state;
    if (const char* only = std::getenv("VT_WALK_ONLY")) {
        bool named = false;
        std::string texts = only;
        for (size_t at = 0; at <= texts.size() && !named;) {
            const size_t bar = std::min(texts.find('|', at), texts.size());
            named = command.label.find(texts.substr(at, bar - at)) != std::string::npos;
            at = bar + 1;
        }
        if (!named)
            return;
    }
    SCOPED_TRACE(command.label);
    if (const Skip* skip = s.skipOf(command.label)) {
        log(command.label + ": left out, " + skip->reason);
        return;
    }
    s.plan.clear();
    for (int round = 0; round < kRoundsPerCommand; ++round) {
        s.command = command.label;
        s.listsMet = 0;
        s.listSizes.clear();
        if (command.control)
            if (wxWindow* control = command.control()) {
                control->SetFocus();
                guiTest::flushEvents();
            }
        s.active = true;
        s.giveAndVisit(command.label, command.give, s.home.get());
        s.active = false;
        if (afterEach)
            afterEach();
        guiTest::flushEvents();
        // The next round chooses the first entry of a list this one cancelled, else the next entry of the last list
        // chosen in.
        if (s.listSizes.size() > s.plan.size() && s.plan.size() < kChooserDepth) {
            s.plan.push_back(0);
            continue;
        }
        while (!s.plan.empty() && s.plan.back() + 1 >= s.listSizes[s.plan.size() - 1])
            s.plan.pop_back();
        if (s.plan.empty())
            break;
        ++s.plan.back();
    }
    s.plan.clear();
}

void Walk::answerFileChoosers(std::function<std::string(const wxFileDialog&)> fileFor) {
    m_state->fileFor = std::move(fileFor);
}

void Walk::runAll(const std::vector<Command>& commands) {
    for (const Command& command : commands)
        run(command);
}

// ---- where commands come from --------------------------------------------------------------------------------------

namespace {

void giveMenuCommand(wxFrame* frame, int id, const std::string& label) {
    wxMenuBar* bar = frame->GetMenuBar();
    if (!bar)
        return;
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar->FindItem(id, &menu);
    if (!item || !menu) {
        log(label + ": no longer in the menu");
        return;
    }
    if (!item->IsEnabled()) {
        log(label + ": greyed out");
        return;
    }
    guiTest::chooseMenu(frame, id);
}

void collectMenu(wxMenu* menu, const std::string& path, wxFrame* frame, std::vector<Command>& commands) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string label = path + " > " + plainLabel(item->GetItemLabelText());
        if (item->IsSubMenu()) {
            collectMenu(item->GetSubMenu(), label, frame, commands);
            continue;
        }
        const int id = item->GetId();
        wxWeakRef<wxFrame> target(frame);
        commands.push_back({label, [target, id, label] {
                                if (target)
                                    giveMenuCommand(target.get(), id, label);
                            }});
    }
}

struct PopupEntry {
    int id;
    std::string label;
};

void collectPopup(wxMenu& menu, const std::string& path, std::vector<PopupEntry>& entries) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const std::string label = path + " > " + plainLabel(item->GetItemLabelText());
        if (item->IsSubMenu())
            collectPopup(*item->GetSubMenu(), label, entries);
        else if (item->IsEnabled())
            entries.push_back({item->GetId(), label});
    }
}

} // namespace

std::vector<Command> menuBarCommands(wxFrame* frame, const std::string& prefix) {
    std::vector<Command> commands;
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar)
        return commands;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const std::string label = plainLabel(bar->GetMenuLabel(i));
        collectMenu(bar->GetMenu(i), prefix.empty() ? label : prefix + " > " + label, frame, commands);
    }
    return commands;
}

std::vector<Command> popupMenuCommands(const std::string& prefix, const std::function<void()>& open) {
    std::vector<PopupEntry> entries;
    const AiPopupMenuHook before = setAiPopupMenuHook([&entries, prefix](wxWindow*, wxMenu& menu) {
        collectPopup(menu, prefix, entries);
        return static_cast<int>(wxID_NONE);
    });
    open();
    setAiPopupMenuHook(before);
    std::vector<Command> commands;
    for (const PopupEntry& entry : entries) {
        const int id = entry.id;
        commands.push_back({entry.label, [open, id] {
                                // Once: a menu that the command itself opens pops up as usual.
                                bool answered = false;
                                const AiPopupMenuHook outer = setAiPopupMenuHook([id, &answered](wxWindow*, wxMenu&) {
                                    const int chosen = answered ? static_cast<int>(wxID_NONE) : id;
                                    answered = true;
                                    return chosen;
                                });
                                open();
                                setAiPopupMenuHook(outer);
                            }});
    }
    return commands;
}

std::vector<Command> buttonCommands(wxWindow* pane, const std::string& prefix) {
    std::vector<wxWeakRef<wxButton>> buttons;
    collectButtons(pane, buttons);
    std::vector<Command> commands;
    std::map<std::string, int> seen;
    for (const wxWeakRef<wxButton>& button : buttons) {
        if (!usable(button))
            continue;
        wxWeakRef<wxButton> target(button);
        // Buttons of one label (each list's "Append") are told apart by their place.
        std::string label = plainLabel(button->GetLabel());
        if (++seen[label] > 1)
            label += " #" + std::to_string(seen[label]);
        commands.push_back({prefix + " > " + label,
                            [target] {
                                if (!usable(target))
                                    return;
                                wxCommandEvent click(wxEVT_BUTTON, target->GetId());
                                click.SetEventObject(target.get());
                                target->GetEventHandler()->ProcessEvent(click);
                            },
                            [target]() -> wxWindow* { return usable(target) ? target.get() : nullptr; }});
    }
    return commands;
}

} // namespace vtWalk
