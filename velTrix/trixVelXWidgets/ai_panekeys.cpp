#include "ai_panekeys.h"

#include "ai_progresswindow.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

#include <dlfcn.h>

bool aiIsPaneKey(const wxKeyEvent& event, bool* forward) {
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers() & ~wxMOD_SHIFT;
    const bool pane = (key == WXK_F6 && modifiers == wxMOD_NONE) || (key == WXK_TAB && modifiers == wxMOD_CONTROL);
    if (pane && forward)
        *forward = !event.ShiftDown();
    return pane;
}

bool aiIsTabKey(const wxKeyEvent& event, bool* forward) {
    const bool tab = event.GetKeyCode() == WXK_TAB && (event.GetModifiers() & ~wxMOD_SHIFT) == wxMOD_NONE;
    if (tab && forward)
        *forward = !event.ShiftDown();
    return tab;
}

namespace {

bool usable(const wxWindow* window) {
    return window && window->IsShownOnScreen() && window->IsEnabled();
}

// A control the keys stop at: information lines are read, not worked.
bool takesKeys(wxWindow* window) {
    return window->AcceptsFocusFromKeyboard() && !aiIsInformationLine(window);
}

// The Tab stops inside the window, in creation order; true when the window holds one.
bool collectStops(wxWindow* window, std::vector<wxWindow*>& stops) {
    if (!usable(window))
        return false;
    if (dynamic_cast<wxGrid*>(window)) {
        stops.push_back(window);
        return true;
    }
    bool any = false;
    bool holds = false;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && !dynamic_cast<wxMDIChildFrame*>(child)) {
            any = collectStops(child, stops) || any;
            holds = holds || child->AcceptsFocusFromKeyboard();
        }
    // A window that holds controls is none itself, also while they are disabled: it shows no focus.
    if (!any && !holds && takesKeys(window)) {
        stops.push_back(window);
        return true;
    }
    return any;
}

wxGrid* gridOf(wxWindow* window) {
    for (; window && !window->IsTopLevel(); window = window->GetParent())
        if (wxGrid* grid = dynamic_cast<wxGrid*>(window))
            return grid;
    return nullptr;
}

} // namespace

wxWindow* aiTabRoot(wxWindow* window) {
    for (; window; window = window->GetParent())
        if (window->IsTopLevel() || dynamic_cast<wxMDIChildFrame*>(window))
            return window;
    return nullptr;
}

bool aiFocusNextControl(wxWindow* from, bool forward) {
    wxWindow* root = aiTabRoot(from);
    std::vector<wxWindow*> stops;
    if (!root)
        return false;
    for (wxWindow* child : root->GetChildren())
        if (!child->IsTopLevel() && !dynamic_cast<wxMDIChildFrame*>(child))
            collectStops(child, stops);
    const int count = static_cast<int>(stops.size());
    int at = -1;
    for (int i = 0; i < count && at < 0; ++i)
        if (aiIsInside(from, stops[i]))
            at = i;
    if (count == 0 || (at >= 0 && count == 1))
        return false;
    const int next = at < 0 ? (forward ? 0 : count - 1) : ((forward ? at + 1 : at - 1) + count) % count;
    stops[next]->SetFocusFromKbd();
    return true;
}

bool aiHandleTabKey(const wxKeyEvent& event) {
    bool forward = true;
    wxWindow* focus = wxWindow::FindFocus();
    if (!aiIsTabKey(event, &forward) || !focus || gridOf(focus))
        return false;
    if (dynamic_cast<wxTextCtrl*>(focus) && focus->HasFlag(wxTE_PROCESS_TAB))
        return false;
    return aiFocusNextControl(focus, forward);
}

int aiMnemonicOf(const wxString& label) {
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<int>(wxToupper(label[i + 1]));
    }
    return 0;
}

namespace {

wxWindow* findMnemonic(wxWindow* window, int letter) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || dynamic_cast<wxMDIChildFrame*>(child) || !usable(child))
            continue;
        if ((dynamic_cast<wxButton*>(child) || dynamic_cast<wxCheckBox*>(child)) &&
            aiMnemonicOf(child->GetLabel()) == letter)
            return child;
        if (wxWindow* found = findMnemonic(child, letter))
            return found;
    }
    return nullptr;
}

bool isSkipped(const wxWindow* child) {
    return child->IsTopLevel() || dynamic_cast<const wxMDIChildFrame*>(child);
}

void collectLabelled(wxWindow* window, std::vector<wxButton*>& buttons, std::vector<int>& taken) {
    for (wxWindow* child : window->GetChildren()) {
        if (isSkipped(child) || !child->IsShown())
            continue;
        if (auto* button = dynamic_cast<wxButton*>(child)) {
            const int letter = aiMnemonicOf(button->GetLabel());
            if (letter)
                taken.push_back(letter);
            else
                buttons.push_back(button);
        } else if (dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child)) {
            if (const int letter = aiMnemonicOf(child->GetLabel()))
                taken.push_back(letter);
        }
        collectLabelled(child, buttons, taken);
    }
}

// Where in the label the mnemonic goes: word starts first, then any letter or digit; npos when all are taken.
size_t freeMnemonicAt(const wxString& label, const std::vector<int>& taken) {
    auto isFree = [&](size_t i) {
        const wxUniChar c = label[i];
        return c.IsAscii() && wxIsalnum(c) &&
               std::find(taken.begin(), taken.end(), static_cast<int>(wxToupper(c))) == taken.end();
    };
    for (size_t i = 0; i < label.length(); ++i)
        if ((i == 0 || !wxIsalnum(label[i - 1])) && isFree(i))
            return i;
    for (size_t i = 0; i < label.length(); ++i)
        if (isFree(i))
            return i;
    return wxString::npos;
}

} // namespace

void aiAssignMnemonics(wxWindow* root) {
    if (!root)
        return;
    std::vector<wxButton*> buttons;
    std::vector<int> taken;
    if (wxFrame* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(root)))
        if (wxMenuBar* bar = frame->GetMenuBar())
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
                if (const int letter = aiMnemonicOf(bar->GetMenuLabel(i)))
                    taken.push_back(letter);
    collectLabelled(root, buttons, taken);
    std::vector<wxWindow*> grown;
    for (wxButton* button : buttons) {
        const wxString label = button->GetLabel();
        const size_t at = freeMnemonicAt(label, taken);
        if (at == wxString::npos)
            continue;
        taken.push_back(static_cast<int>(wxToupper(label[at])));
        const wxString marked = label.Left(at) + "&" + label.Mid(at);
        const int id = button->GetId();
        if (!wxIsStockID(id) || wxIsStockLabel(id, marked)) {
            button->SetLabel(marked);
            continue;
        }
        // A button of a stock id given a label of its own is drawn as any other button, often wider than it was laid
        // out; a shown one tells its new size only a few turns of the toolkit later, so a new button measures it.
        wxButton* probe = new wxButton(button->GetParent(), wxID_ANY, marked, wxDefaultPosition, wxDefaultSize,
                                       button->GetWindowStyleFlag());
        probe->Hide();
        probe->SetFont(button->GetFont());
        const wxSize need = probe->GetBestSize();
        probe->Destroy();
        const wxSize stock = button->GetBestSize();
        button->SetLabel(marked);
        // Only what the new label adds: a window that gives its buttons less than they ask keeps doing so.
        if (need.x > stock.x || need.y > stock.y) {
            wxSize least = button->GetMinSize();
            if (need.x > stock.x)
                least.x = std::max(least.x, need.x);
            if (need.y > stock.y)
                least.y = std::max(least.y, need.y);
            button->SetMinSize(least);
            grown.push_back(button->GetParent());
        }
    }
    // A window not yet sized lays out with its first size; one on screen keeps its size, its rows of buttons give
    // the room.
    wxWindow* top = wxGetTopLevelParent(root);
    if (grown.empty() || !top || !top->IsShownOnScreen() || top->GetClientSize().x <= 0 || top->GetClientSize().y <= 0)
        return;
    for (wxWindow* parent : grown)
        parent->Layout();
    top->Layout();
}

bool aiHandleMnemonicKey(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.GetModifiers() != wxMOD_ALT || key > 127 || !wxIsalnum(key))
        return false;
    wxWindow* root = aiTabRoot(wxWindow::FindFocus());
    if (!root)
        return false;
    const int letter = static_cast<int>(wxToupper(key));
    // The menu bar's own letters stay its own.
    if (wxFrame* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(root)))
        if (wxMenuBar* bar = frame->GetMenuBar())
            for (size_t i = 0; i < bar->GetMenuCount(); ++i)
                if (aiMnemonicOf(bar->GetMenuLabel(i)) == letter)
                    return false;
    wxWindow* target = findMnemonic(root, letter);
    if (!target)
        return false;
    target->SetFocus();
    if (wxCheckBox* box = dynamic_cast<wxCheckBox*>(target)) {
        box->SetValue(!box->GetValue());
        wxCommandEvent toggled(wxEVT_CHECKBOX, box->GetId());
        toggled.SetEventObject(box);
        toggled.SetInt(box->GetValue() ? 1 : 0);
        box->GetEventHandler()->ProcessEvent(toggled);
        return true;
    }
    wxCommandEvent click(wxEVT_BUTTON, target->GetId());
    click.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(click);
    return true;
}

wxWindow* aiFirstFocusable(wxWindow* window) {
    // Shown within the window, not yet on screen: a page about to be shown has its first control too.
    if (!window || !window->IsShown() || !window->IsEnabled())
        return nullptr;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            if (wxWindow* found = aiFirstFocusable(child))
                return found;
    return takesKeys(window) ? window : nullptr;
}

bool aiFirstEditableCell(const wxGrid* grid, int* row, int* col) {
    if (!grid || !grid->IsEditable())
        return false;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        if (!grid->IsRowShown(r))
            continue;
        for (int at = 0; at < grid->GetNumberCols(); ++at) {
            const int c = grid->GetColAt(at);
            if (!grid->IsColShown(c) || grid->IsReadOnly(r, c))
                continue;
            if (row)
                *row = r;
            if (col)
                *col = c;
            return true;
        }
    }
    return false;
}

bool aiIsInformationLine(const wxWindow* window) {
    const wxTextCtrl* text = dynamic_cast<const wxTextCtrl*>(window);
    return text && !text->IsEditable() && !text->HasFlag(wxTE_MULTILINE);
}

bool aiIsInside(const wxWindow* window, const wxWindow* pane) {
    for (; window && pane; window = window->GetParent()) {
        if (window == pane)
            return true;
        if (window->IsTopLevel())
            break;
    }
    return false;
}

bool aiFocusOnAControlIn(const wxWindow* window) {
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus || focus == window || !aiIsInside(focus, window) || !focus->IsShownOnScreen() || !focus->IsEnabled() ||
        aiIsInformationLine(focus))
        return false;
    // A window that holds a control is no control itself; a grid is one with all its windows.
    if (gridOf(focus))
        return true;
    // A label or a window of labels that GTK gave the focus (a new window's first widget) is none: it takes no keys.
    wxWindow* inner = aiFirstFocusable(focus);
    return inner ? inner == focus : focus->AcceptsFocus();
}

void aiShowFocus(wxWindow* window) {
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || !top->GetHandle())
        return;
    typedef void (*SetFocusVisible)(void* window, int setting);
    static const auto setFocusVisible =
        reinterpret_cast<SetFocusVisible>(dlsym(RTLD_DEFAULT, "gtk_window_set_focus_visible"));
    if (setFocusVisible)
        setFocusVisible(top->GetHandle(), 1);
}

namespace {

// A GL view is worked with the mouse and its window's controls: a window does not open on it.
bool isGlView(const wxWindow* window) {
    static wxClassInfo* const gl = wxClassInfo::FindClass("wxGLCanvas");
    return gl && window && window->IsKindOf(gl);
}

// aiFirstFocusable with the GL views passed by, and with `listings` the grids that have no cell to edit.
wxWindow* firstStartControl(wxWindow* window, bool listings) {
    if (!window || !window->IsShown() || !window->IsEnabled() || isGlView(window))
        return nullptr;
    if (const wxGrid* grid = dynamic_cast<const wxGrid*>(window))
        if (listings && !aiFirstEditableCell(grid, nullptr, nullptr))
            return nullptr;
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            if (wxWindow* found = firstStartControl(child, listings))
                return found;
    return takesKeys(window) ? window : nullptr;
}

// The child frame in front of an MDI frame (the active one, else the first shown): its controls are the frame's.
wxMDIChildFrame* frontChild(wxWindow* window) {
    wxMDIParentFrame* parent = dynamic_cast<wxMDIParentFrame*>(window);
    if (!parent)
        return nullptr;
    if (wxMDIChildFrame* active = parent->GetActiveChild())
        return active;
    if (wxWindow* client = parent->GetClientWindow())
        for (wxWindow* child : client->GetChildren())
            if (auto* frame = dynamic_cast<wxMDIChildFrame*>(child))
                if (frame->IsShown() && !frame->IsBeingDeleted())
                    return frame;
    return nullptr;
}

// The button that answers the window: its default, else a dialog's OK, else the Cancel of a dialog without OK (a
// window that only shows); null when it has none the user can press.
wxWindow* answerButton(wxWindow* window) {
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(window);
    wxWindow* button = top ? top->GetDefaultItem() : nullptr;
    if (wxDialog* dialog = dynamic_cast<wxDialog*>(window)) {
        if (!usable(button))
            button = dialog->FindWindow(dialog->GetAffirmativeId());
        if (!usable(button))
            button = dialog->FindWindow(wxID_CANCEL);
    }
    if (!dynamic_cast<wxButton*>(button) || !usable(button) || aiFirstFocusable(button) != button ||
        aiTabRoot(button) != window)
        return nullptr;
    return button;
}

// A grid opens with its cursor on a cell the user can edit: keys typed at once go into it, not into a label column.
void cursorToEditableCell(wxGrid* grid) {
    int row = grid->GetGridCursorRow();
    int col = grid->GetGridCursorCol();
    if (row >= 0 && col >= 0 && row < grid->GetNumberRows() && col < grid->GetNumberCols() &&
        !grid->IsReadOnly(row, col) && grid->IsEditable())
        return;
    if (aiFirstEditableCell(grid, &row, &col))
        grid->GoToCell(row, col);
}

} // namespace

void aiFocusDialogStart(wxWindow* dialog) {
    if (!dialog || !dialog->IsShown() || dialog->IsBeingDeleted())
        return;
    // An MDI frame's keys belong in its child frame in front; the client window that holds them is no control.
    if (wxMDIChildFrame* child = frontChild(dialog)) {
        if (!aiFocusOnAControlIn(child))
            aiFocusDialogStart(child);
        return;
    }
    aiShowFocus(dialog);
    // A dialog's listing informs; a frame's may be its work (a list of items to open), where the keys stay.
    const bool passListings = dynamic_cast<wxDialog*>(dialog) != nullptr;
    wxWindow* first = firstStartControl(dialog, passListings);
    wxWindow* preset = answerButton(dialog);
    // A control the window gave the keys keeps them; GTK's own choice of a button other than the answer, of a GL
    // view or of a dialog's grid with no cell to edit, is no choice.
    wxWindow* focus = wxWindow::FindFocus();
    wxGrid* focusGrid = gridOf(focus);
    const bool chosenByGtk =
        (first && isGlView(focus)) || (dynamic_cast<const wxAnyButton*>(focus) && preset && focus != preset) ||
        (passListings && focusGrid && (first || preset) && !aiFirstEditableCell(focusGrid, nullptr, nullptr));
    if (aiFocusOnAControlIn(dialog) && !chosenByGtk) {
        if (focusGrid)
            cursorToEditableCell(focusGrid);
        return;
    }
    wxWindow* target = preset && (!first || dynamic_cast<wxAnyButton*>(first)) ? preset : first;
    if (!target)
        target = aiFirstFocusable(dialog);
    if (!target || target == dialog)
        return;
    target->SetFocus();
    if (wxGrid* grid = gridOf(target))
        cursorToEditableCell(grid);
}

namespace {

// Whether the button is the only one the user can press in the window.
bool onlyButtonIn(wxWindow* window, const wxWindow* button) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || dynamic_cast<wxMDIChildFrame*>(child) || !usable(child))
            continue;
        if (dynamic_cast<wxAnyButton*>(child) && child != button)
            return false;
        if (!onlyButtonIn(child, button))
            return false;
    }
    return true;
}

} // namespace

bool aiHandleDialogReturnKey(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.GetModifiers() != wxMOD_NONE)
        return false;
    wxWindow* focus = wxWindow::FindFocus();
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(aiTabRoot(focus));
    if (!top)
        return false;
    wxButton* button = dynamic_cast<wxButton*>(top->GetDefaultItem());
    // A dialog's OK is its default where none was named.
    if (!button)
        if (wxDialog* dialog = dynamic_cast<wxDialog*>(top))
            button = dynamic_cast<wxButton*>(dialog->FindWindow(dialog->GetAffirmativeId()));
    if (!button || !usable(button) || aiTabRoot(button) != top || dynamic_cast<wxAnyButton*>(focus))
        return false;
    wxGrid* grid = gridOf(focus);
    const bool text = dynamic_cast<wxTextCtrl*>(focus) || dynamic_cast<wxComboBox*>(focus) ||
                      dynamic_cast<wxSpinCtrl*>(focus) || dynamic_cast<wxSpinCtrlDouble*>(focus);
    // A text that takes Return itself (a new line, its own command) keeps it, and so does a cell being edited.
    const bool takesReturn = (grid && grid->IsCellEditControlShown()) || (text && focus->HasFlag(wxTE_PROCESS_ENTER)) ||
                             (dynamic_cast<wxTextCtrl*>(focus) && focus->HasFlag(wxTE_MULTILINE) &&
                              static_cast<wxTextCtrl*>(focus)->IsEditable());
    // A window that only shows (its one button OK) closes on Return wherever the keys are; a listing passes it on.
    const bool onlyOk = button->GetId() == wxID_OK && onlyButtonIn(top, button);
    const bool listing = grid && !aiFirstEditableCell(grid, nullptr, nullptr);
    const bool field = !grid && !focus->HasFlag(wxTE_MULTILINE) &&
                       (text || dynamic_cast<wxChoice*>(focus) || dynamic_cast<wxCheckBox*>(focus) ||
                        dynamic_cast<wxRadioButton*>(focus));
    // Buttons, lists and grids to edit keep it too.
    if (takesReturn || !(onlyOk || listing || field))
        return false;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    return true;
}

void AiPaneKeys::remember(wxWindow* focus) {
    // A grid's cells take the keys in a window of the grid that is no Tab stop of its own.
    if (!focus || (aiFirstFocusable(focus) != focus && !gridOf(focus)))
        return;
    m_recent.erase(std::remove_if(m_recent.begin(), m_recent.end(),
                                  [focus](const wxWeakRef<wxWindow>& w) { return !w || w.get() == focus; }),
                   m_recent.end());
    m_recent.insert(m_recent.begin(), wxWeakRef<wxWindow>(focus));
    if (m_recent.size() > kRemembered)
        m_recent.resize(kRemembered);
}

bool AiPaneKeys::focusNext(const std::vector<wxWindow*>& panes, bool forward) {
    const int count = static_cast<int>(panes.size());
    if (count == 0)
        return false;
    const wxWindow* focus = wxWindow::FindFocus();
    int from = -1;
    for (int i = 0; i < count && from < 0; ++i)
        if (aiIsInside(focus, panes[i]))
            from = i;
    if (from < 0)
        from = forward ? -1 : count;
    for (int step = 1; step <= count; ++step) {
        const int at = ((forward ? from + step : from - step) % count + count) % count;
        if (at != from && focusPane(panes[at]))
            return true;
    }
    return false;
}

bool AiPaneKeys::focusPane(wxWindow* pane) {
    if (!pane || !pane->IsShownOnScreen())
        return false;
    wxWindow* target = lastFocusIn(pane);
    if (!target)
        target = aiFirstFocusable(pane);
    if (!target)
        return false;
    target->SetFocusFromKbd();
    aiShowFocus(target);
    return true;
}

wxWindow* AiPaneKeys::lastFocusIn(const wxWindow* pane) const {
    for (const wxWeakRef<wxWindow>& w : m_recent)
        if (w && aiIsInside(w.get(), pane) && w->IsShownOnScreen() && w->IsEnabled())
            return w.get();
    return nullptr;
}

bool AiPaneKeys::handleKey(const wxKeyEvent& event, const std::vector<wxWindow*>& panes) {
    bool forward = true;
    if (aiIsPaneKey(event, &forward) && focusNext(panes, forward))
        return true;
    return aiHandleTabKey(event) || aiHandleMnemonicKey(event);
}

void AiPaneKeys::attach(wxTopLevelWindow* frame, std::function<std::vector<wxWindow*>()> panes) {
    m_frame = frame;
    m_panes = std::move(panes);
    frame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (!handleKey(event, m_panes()))
            event.Skip();
    });
    frame->Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
        remember(wxWindow::FindFocus());
        event.Skip();
    });
    // Back from a dialog, a print preview or another program: the keys go to a shown control, not to the frame.
    frame->Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive())
            keepFocus(true);
    });
    // A window that kept the frame disabled (a preview, a progress window, a file dialog) may close without the frame
    // being activated again: once the events are handled, the keys of the active frame go to a shown control.
    frame->Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        if (m_frame->IsActive())
            keepFocus();
    });
}

bool AiPaneKeys::focusOnAShownControl() const {
    return m_frame && aiFocusOnAControlIn(m_frame);
}

void AiPaneKeys::keepFocus(bool active) {
    // The keys stay where they are while a progress window works: it takes no input but its Cancel.
    if (!m_frame || focusOnAShownControl() || AiProgressWindow::openCount() > 0)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* top = focus ? wxGetTopLevelParent(focus) : nullptr;
    if (!active && top && top != m_frame && top->IsShown() && !top->IsBeingDeleted())
        return;
    if (!m_frame->IsShown() || !m_frame->IsEnabled() || m_frame->IsBeingDeleted())
        return;
    const std::vector<wxWindow*> panes = m_panes ? m_panes() : std::vector<wxWindow*>();
    // The active pane: the one the focus was in last.
    for (const wxWeakRef<wxWindow>& w : m_recent)
        if (w && w->IsShownOnScreen() && w->IsEnabled())
            for (wxWindow* pane : panes)
                if (aiIsInside(w.get(), pane) && focusPane(pane))
                    return;
    for (wxWindow* pane : panes)
        if (focusPane(pane))
            return;
}
