#include "ai_inputpolicy.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include <dlfcn.h>

#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/module.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include "ai_displayfit.h"
#include "ai_panekeys.h"
#include "ai_progresswindow.h"

namespace {

// When a window that opened over the control with the keys has closed, the keys go back to that control unless they
// rest on another control by then: GTK leaves the window below with the focus on nothing, and so do the platform's
// message boxes and file choosers. Checked once the closing has been handled, after GTK chose.
void returnKeysAfterClose(const wxWeakRef<wxWindow>& before) {
    if (!before)
        return;
    before->CallAfter([before] {
        if (!before || !before->IsShownOnScreen() || !before->IsEnabled())
            return;
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == before.get() || (focus && aiFocusOnAControlIn(aiTabRoot(focus))))
            return;
        before->SetFocus();
    });
}

// The control that had the keys last outside the window: a window disabled before a modal dialog starts (by the
// file chooser's disabler) has lost them by the time the dialog enters its loop, and a dialog that gave its own
// control the keys as it was built (a chooser its list) has them already.
wxWindow* lastFocusOutside(const wxWindow* window);

// A modal dialog under another modal window takes no input until that window is closed. Its OK, Cancel or close
// box would otherwise end it behind the window on top, and so would code that ends it: wx then leaves its modal
// loop running with no window of its own (the dialog's ShowModal never returns), or ends the loop of the window on
// top instead (the dialog below stays shown, modal and disabled). So the dialogs below are disabled, and an end
// asked for meanwhile waits until every modal window above the dialog has closed. The frame keeps the toolkit's own
// modality.
class AiModalLayerHook : public wxModalDialogHook {
public:
    bool deferEnd(wxDialog* dialog, int id) {
        for (size_t i = 0; i + 1 < m_layers.size(); ++i) {
            if (m_layers[i].dialog != dialog)
                continue;
            m_layers[i].endPending = true;
            m_layers[i].endId = id;
            return true;
        }
        return false;
    }

protected:
    int Enter(wxDialog* dialog) override {
        Layer layer;
        layer.dialog = dialog;
        wxWindow* focus = wxWindow::FindFocus();
        layer.focus = focus && wxGetTopLevelParent(focus) != dialog ? focus : lastFocusOutside(dialog);
        for (wxWindowList::compatibility_iterator node = wxTopLevelWindows.GetFirst(); node; node = node->GetNext()) {
            wxDialog* below = dynamic_cast<wxDialog*>(node->GetData());
            if (below && below != dialog && below->IsModal() && below->IsThisEnabled()) {
                below->Disable();
                layer.disabled.push_back(below);
            }
        }
        m_layers.push_back(layer);
        return wxID_NONE;
    }

    void Exit(wxDialog* dialog) override {
        for (size_t i = m_layers.size(); i-- > 0;) {
            if (m_layers[i].dialog != dialog)
                continue;
            const Layer layer = m_layers[i];
            m_layers.erase(m_layers.begin() + static_cast<std::ptrdiff_t>(i));
            for (const wxWeakRef<wxDialog>& below : layer.disabled)
                if (below)
                    enableModalAgain(below);
            // Disabling took the focus from the dialog below: it goes back where the user left it.
            if (!layer.disabled.empty() && layer.focus && layer.focus->IsEnabled() && layer.focus->IsShownOnScreen())
                layer.focus->SetFocus();
            returnKeysAfterClose(layer.focus);
            endUncovered();
            return;
        }
    }

private:
    struct Layer {
        wxDialog* dialog = nullptr;
        wxWeakRef<wxWindow> focus;
        std::vector<wxWeakRef<wxDialog>> disabled;
        bool endPending = false;
        int endId = 0;
    };

    // GTK drops the modal grab of a window that is disabled, and enabling it gives none back: the dialog below would
    // stay shown as modal while the windows under it took clicks, keys and menus again.
    static void enableModalAgain(wxDialog* dialog) {
        dialog->Enable();
        keepModal(dialog);
    }

public:
    static void keepModal(wxDialog* dialog) {
        typedef int (*HasGrab)(void* widget);
        typedef void (*GrabAdd)(void* widget);
        static const HasGrab hasGrab = reinterpret_cast<HasGrab>(dlsym(RTLD_DEFAULT, "gtk_widget_has_grab"));
        static const GrabAdd grabAdd = reinterpret_cast<GrabAdd>(dlsym(RTLD_DEFAULT, "gtk_grab_add"));
        void* widget = dialog->GetHandle();
        if (dialog->IsModal() && dialog->IsThisEnabled() && widget && hasGrab && grabAdd && !hasGrab(widget))
            grabAdd(widget);
    }

    void keepTopModal() {
        if (!m_layers.empty() && m_layers.back().dialog)
            keepModal(m_layers.back().dialog);
    }

private:
    // The top dialog's end that waited for the windows above it: carried out from its own loop, once the code
    // that opened those windows has returned to it.
    void endUncovered() {
        if (m_layers.empty() || !m_layers.back().endPending)
            return;
        Layer& top = m_layers.back();
        top.endPending = false;
        wxWeakRef<wxDialog> target(top.dialog);
        const int id = top.endId;
        top.dialog->CallAfter([target, id] {
            if (target && target->IsModal() && !aiDeferCoveredDialogEnd(*target, id))
                target->EndModal(id);
        });
    }

    std::vector<Layer> m_layers;
};

// Every modal dialog built on wx's sizers passes the rule as it opens, whoever built it; native dialogs (files,
// messages of the platform) place themselves.
class AiDisplayFitHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (dialog && dialog->GetSizer())
            aiFitToDisplay(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// wxGTK never sets wxKeyEvent's repeat flag, so the library tells a held key's repeats itself: a key-down of the key
// last pressed, with no key-up of it in between, is a repeat. Only the last key pressed repeats (a new key stops
// the repeats of the one before). A change of focus or of the active window and an opening or closing menu forget the
// key, since its key-up may then go elsewhere: a held key may then count once more, a fresh press never as a repeat.
// Keys are told apart by the keyboard's own key: wxGTK gives every letter outside Latin-1 the key code 0.
class AiHeldKeyFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_KEY_DOWN)
            keyDown(static_cast<const wxKeyEvent&>(event));
        else if (type == wxEVT_KEY_UP) {
            if (Key(static_cast<const wxKeyEvent&>(event)) == m_key)
                m_held = false;
        } else if (type == wxEVT_KILL_FOCUS || type == wxEVT_SET_FOCUS || type == wxEVT_ACTIVATE ||
                   type == wxEVT_ACTIVATE_APP || type == wxEVT_MENU_OPEN || type == wxEVT_MENU_CLOSE)
            m_held = false;
        return Event_Skip;
    }

    // Whether this key-down, seen by the filter as the last one, repeats a held key.
    bool isRepeat(const wxKeyEvent& event) const {
        return m_lastRepeat && Key(event) == m_key && event.GetTimestamp() == m_time;
    }

private:
    // The key of an event: the hardware key where the platform gives one (it stays the same whatever the layout
    // and the modifiers make of it), else the raw key, else wx's key code. Events that code makes up carry no time,
    // and wx leaves their raw fields unset: only their key code counts.
    struct Key {
        Key() = default;
        explicit Key(const wxKeyEvent& event)
            : hardware(event.GetTimestamp() != 0 ? event.GetRawKeyFlags() : 0),
              raw(event.GetTimestamp() != 0 ? event.GetRawKeyCode() : 0), code(event.GetKeyCode()) {}
        bool operator==(const Key& other) const {
            if (hardware != 0 || other.hardware != 0)
                return hardware == other.hardware;
            if (raw != 0 || other.raw != 0)
                return raw == other.raw;
            return code == other.code;
        }

        unsigned long hardware = 0;
        unsigned long raw = 0;
        long code = WXK_NONE;
    };

    void keyDown(const wxKeyEvent& event) {
        const Key key(event);
        // A copy of the key-down just seen (the same press handed on) keeps its answer.
        if (event.GetTimestamp() != 0 && event.GetTimestamp() == m_time && key == m_key)
            return;
        m_lastRepeat = m_held && key == m_key;
        m_key = key;
        m_time = event.GetTimestamp();
        m_held = true;
    }

    Key m_key;
    long m_time = 0;
    bool m_held = false;
    bool m_lastRepeat = false;
};

// Every button has a mnemonic, whoever built its window: given as a window shows, and again as the focus moves in
// it and as Alt goes down (GTK then underlines the letters), for buttons added, shown or relabelled since.
class AiMnemonicFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        wxWindow* window = nullptr;
        if ((type == wxEVT_SHOW && static_cast<const wxShowEvent&>(event).IsShown()) || type == wxEVT_SET_FOCUS ||
            (type == wxEVT_CHAR_HOOK && static_cast<const wxKeyEvent&>(event).GetKeyCode() == WXK_ALT))
            window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (window && !window->IsBeingDeleted())
            aiAssignMnemonics(aiTabRoot(window));
        return Event_Skip;
    }
};

// Space in a check-list toggles the row shown as current. GTK toggles the row of its own cursor, which it sets only
// once an arrow key moved it: a list that opens with its first row shown selected would take no Space until then.
bool toggleCurrentCheckRow(const wxKeyEvent& key) {
    wxCheckListBox* list = dynamic_cast<wxCheckListBox*>(wxWindow::FindFocus());
    if (!list || key.GetKeyCode() != WXK_SPACE || key.GetModifiers() != wxMOD_NONE || list->IsEmpty())
        return false;
    int row = wxNOT_FOUND;
    if (list->HasMultipleSelection()) {
        wxArrayInt rows;
        if (list->GetSelections(rows) > 0)
            row = rows[0];
    } else {
        row = list->GetSelection();
    }
    if (row == wxNOT_FOUND) {
        row = 0;
        list->SetSelection(row);
    }
    list->Check(static_cast<unsigned>(row), !list->IsChecked(static_cast<unsigned>(row)));
    wxCommandEvent toggled(wxEVT_CHECKLISTBOX, list->GetId());
    toggled.SetEventObject(list);
    toggled.SetInt(row);
    list->GetEventHandler()->ProcessEvent(toggled);
    return true;
}

// Tab in a dialog walks its controls in reading order, as in the frames: GTK's own traversal stops at every plain
// window that holds controls and skips the cells of a grid's row. Return in a field presses the default button, and
// Space in a check-list toggles its current row.
class AiDialogTabFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_CHAR_HOOK)
            return Event_Skip;
        const wxKeyEvent& key = static_cast<const wxKeyEvent&>(event);
        if (aiHandleDialogReturnKey(key) || toggleCurrentCheckRow(key))
            return Event_Processed;
        if (!aiIsTabKey(key, nullptr) || !dynamic_cast<wxDialog*>(aiTabRoot(wxWindow::FindFocus())))
            return Event_Skip;
        return aiHandleTabKey(key) ? Event_Processed : Event_Skip;
    }
};

// Every dialog and frame opens with the keys on a control: GTK gives a new window's focus to the first widget that
// takes it, which may be an information line or a panel that shows no focus and passes no Return to the default
// button. Checked once the window has shown, after GTK chose. A window shown beside the work (a progress window)
// leaves the keys where they are, and so does a modeless window that did not take them (it opened behind, or the
// desktop keeps them in the window they were in). When the window closes, the keys go back where they were.
class AiDialogStartFilter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_DESTROY) {
            // A window destroyed without being hidden first (a print preview) closes as well.
            const auto opened = m_openedFrom.find(event.GetEventObject());
            if (opened != m_openedFrom.end()) {
                returnKeysAfterClose(opened->second);
                m_openedFrom.erase(opened);
            }
            return Event_Skip;
        }
        if (type != wxEVT_SHOW)
            return Event_Skip;
        wxTopLevelWindow* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject());
        if (!window || window->IsBeingDeleted() || aiIsProgressWindow(window))
            return Event_Skip;
        if (!static_cast<const wxShowEvent&>(event).IsShown()) {
            const auto opened = m_openedFrom.find(window);
            if (opened != m_openedFrom.end()) {
                returnKeysAfterClose(opened->second);
                m_openedFrom.erase(opened);
            }
            return Event_Skip;
        }
        // A window that disabled the others before it showed (a print preview) took the keys already.
        wxWindow* before = wxWindow::FindFocus();
        if (!before || aiIsInside(before, window))
            before = lastFocusOutside(window);
        if (before)
            m_openedFrom[window] = before;
        wxWeakRef<wxTopLevelWindow> shown(window);
        window->CallAfter([shown] {
            if (!shown || shown->IsBeingDeleted())
                return;
            wxDialog* dialog = dynamic_cast<wxDialog*>(shown.get());
            wxWindow* focus = wxWindow::FindFocus();
            if ((dialog && dialog->IsModal()) || !focus || aiIsInside(focus, shown.get()))
                aiFocusDialogStart(shown.get());
        });
        return Event_Skip;
    }

private:
    // The control that had the keys when a window opened.
    std::map<wxObject*, wxWeakRef<wxWindow>> m_openedFrom;
};

// The controls that had the keys last, latest first, as seen at each event (see lastFocusOutside): wx sends no
// focus event for a control that gets the keys back after a dialog, nor for one it gave them before it showed.
class AiFocusHistory : public wxEventFilter {
public:
    int FilterEvent(wxEvent&) override {
        wxWindow* focus = wxWindow::FindFocus();
        if (!focus || focus->IsBeingDeleted() || (!m_recent.empty() && m_recent.front().get() == focus))
            return Event_Skip;
        m_recent.erase(std::remove_if(m_recent.begin(), m_recent.end(),
                                      [focus](const wxWeakRef<wxWindow>& w) { return !w || w.get() == focus; }),
                       m_recent.end());
        m_recent.insert(m_recent.begin(), wxWeakRef<wxWindow>(focus));
        if (m_recent.size() > kKept)
            m_recent.resize(kKept);
        return Event_Skip;
    }
    wxWindow* lastOutside(const wxWindow* window) const {
        for (const wxWeakRef<wxWindow>& w : m_recent)
            if (w && !w->IsBeingDeleted() && !aiIsInside(w.get(), window))
                return w.get();
        return nullptr;
    }

private:
    static constexpr size_t kKept = 8;
    std::vector<wxWeakRef<wxWindow>> m_recent;
};

struct AiInputPolicy {
    AiModalLayerHook layers;
    AiDisplayFitHook fit;
    AiHeldKeyFilter keys;
    AiMnemonicFilter mnemonics;
    AiDialogTabFilter tabs;
    AiDialogStartFilter dialogStart;
    AiFocusHistory focusHistory;
};

AiInputPolicy* s_policy = nullptr;

wxWindow* lastFocusOutside(const wxWindow* window) {
    return s_policy ? s_policy->focusHistory.lastOutside(window) : nullptr;
}

// Takes the policy away when wx cleans up, so that no hook or filter outlives wx; it switches nothing on.
class AiInputPolicyModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { aiRemoveInputPolicy(); }

private:
    wxDECLARE_DYNAMIC_CLASS(AiInputPolicyModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(AiInputPolicyModule, wxModule);

} // namespace

void aiInstallInputPolicy() {
    if (s_policy)
        return;
    s_policy = new AiInputPolicy;
    s_policy->layers.Register();
    s_policy->fit.Register();
    wxEvtHandler::AddFilter(&s_policy->keys);
    wxEvtHandler::AddFilter(&s_policy->mnemonics);
    wxEvtHandler::AddFilter(&s_policy->tabs);
    wxEvtHandler::AddFilter(&s_policy->dialogStart);
    wxEvtHandler::AddFilter(&s_policy->focusHistory);
}

void aiRemoveInputPolicy() {
    if (!s_policy)
        return;
    wxEvtHandler::RemoveFilter(&s_policy->focusHistory);
    wxEvtHandler::RemoveFilter(&s_policy->dialogStart);
    wxEvtHandler::RemoveFilter(&s_policy->tabs);
    wxEvtHandler::RemoveFilter(&s_policy->mnemonics);
    wxEvtHandler::RemoveFilter(&s_policy->keys);
    s_policy->fit.Unregister();
    s_policy->layers.Unregister();
    delete s_policy;
    s_policy = nullptr;
}

bool aiInputPolicyInstalled() {
    return s_policy != nullptr;
}

bool aiDeferCoveredDialogEnd(wxDialog& dialog, int id) {
    return s_policy && s_policy->layers.deferEnd(&dialog, id);
}

void aiKeepTopDialogModal() {
    if (s_policy)
        s_policy->layers.keepTopModal();
}

bool skipAutoRepeatKey(wxKeyEvent& event, bool skip) {
    if (!s_policy || event.GetEventType() != wxEVT_KEY_DOWN || !s_policy->keys.isRepeat(event))
        return false;
    event.Skip(skip);
    return true;
}
