// The keys of a main window's own key hook, as GTK users expect them: F6 and Ctrl+Tab to the next pane (Shift: the
// one before), taken up where the focus last was in it, else at its first control; Tab through the controls of the
// window; Alt and a letter for the button of that mnemonic. Windows that only hold controls and labels take no
// focus, which GTK's own traversal of wx windows does not know.
//
//     void MyFrame::OnChildFocus(wxChildFocusEvent& event) { m_paneKeys.remember(FindFocus()); event.Skip(); }
//     void MyFrame::OnCharHook(wxKeyEvent& event) {
//         if (!m_paneKeys.handleKey(event, {m_paneArea, m_controlArea}))
//             event.Skip();
//     }
#ifndef VELTRIX_WIDGETS_AI_PANEKEYS_H
#define VELTRIX_WIDGETS_AI_PANEKEYS_H

// wx/weakref.h uses std::is_base_of without including its header.
#include <type_traits>

#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <vector>

class wxGrid;
class wxKeyEvent;
class wxTopLevelWindow;

// F6 or Ctrl+Tab (forward), Shift+F6 or Ctrl+Shift+Tab (backward).
bool aiIsPaneKey(const wxKeyEvent& event, bool* forward);
// Tab (forward) or Shift+Tab (backward).
bool aiIsTabKey(const wxKeyEvent& event, bool* forward);

// Tab within a window, in creation order (the reading order of sizer layouts): every shown and enabled control that
// takes the focus from the keyboard (a grid moves through its row itself and hands on at the row's end), labels and
// the windows that only hold controls passed by.
// The window Tab walks in: the top-level window or child frame that holds the window.
wxWindow* aiTabRoot(wxWindow* window);
// Moves the focus from the control that holds `from` to the next (previous) control of its Tab root, round the
// root's controls; false when there is no other.
bool aiFocusNextControl(wxWindow* from, bool forward);
// For a frame's key hook: Tab and Shift+Tab walk the controls of the focus's Tab root, unless the control with the
// focus takes Tab itself (a grid, a text that takes tabs). True when the key was used.
bool aiHandleTabKey(const wxKeyEvent& event);
// The first control inside the window, in creation order, that takes the focus from the keyboard (shown within the
// window and enabled); the window itself when it takes the focus and has no such control; null when there is none.
wxWindow* aiFirstFocusable(wxWindow* window);
// The grid's first cell the user can edit, in reading order (rows, then columns; hidden ones passed by); false when
// there is none: such a grid is a listing, not an input, and a window opens elsewhere.
bool aiFirstEditableCell(const wxGrid* grid, int* row, int* col);
// A one-line text the user cannot edit: it informs and takes no focus from the keys (no Tab stop, no first field).
bool aiIsInformationLine(const wxWindow* window);
// Whether the window is the pane or inside it.
bool aiIsInside(const wxWindow* window, const wxWindow* pane);
// Whether a control of the window (not the window itself, nor a window that only holds controls) has the focus,
// shown and enabled.
bool aiFocusOnAControlIn(const wxWindow* window);
// Shows where the focus is in the window's top-level window from now on: GTK hides the focus until a key is pressed
// in it, so a window opened or taken back by the mouse showed none.
void aiShowFocus(wxWindow* window);
// A dialog's keys as it opens (the focus shown): unless a control of it has the focus already, the focus goes to its
// first field, or to its answer (its default button, else its OK, else its Cancel) where the first control is a
// button. Without either, to its first control. In a dialog a grid counts as a field only with a cell the user can
// edit; a grid with the keys opens with its cursor on the first of them.
void aiFocusDialogStart(wxWindow* dialog);
// For a window's key hook: Return or Enter presses the window's default button (a dialog's OK where it names none),
// as GTK does only for a text that has its own window, from a field (a one-line text, a spin control, a choice, a
// check box) and from a grid with no cell to edit; in a window whose only button is OK, from wherever the keys are
// but a text that takes Return itself and a cell being edited. True when it was pressed.
bool aiHandleDialogReturnKey(const wxKeyEvent& event);

// For a frame's key hook: Alt and a letter press the button (toggle the check box) whose label marks that letter
// with '&', among the controls of the focus's Tab root, and give it the focus; a letter of a menu of the frame's menu
// bar is left to the menu bar. True when one was pressed.
bool aiHandleMnemonicKey(const wxKeyEvent& event);
// The letter a label marks with '&' (upper case), or 0.
int aiMnemonicOf(const wxString& label);
// Gives every shown button of the root (a top-level window or child frame, see aiTabRoot) whose label marks no
// letter a mnemonic of its own: the first letter of its label free in the root, taken from the word starts first,
// then the other letters and digits; the label's text is kept (the '&' only). Letters that another shown button, a
// check box or the frame's menu bar marks already are left to them; hidden pages count when they show. A label with
// no free letter stays as it is.
void aiAssignMnemonics(wxWindow* root);

class AiPaneKeys {
public:
    // Notes the window that got the focus, so that a pane is taken up there again.
    void remember(wxWindow* focus);
    // Moves the focus from the pane that holds it to the next (previous) one that is shown and has a control for
    // the focus, round the list; null entries are left out. With the focus in none of them, the first (last) pane.
    // False when no pane can take the focus.
    bool focusNext(const std::vector<wxWindow*>& panes, bool forward);
    // Gives the focus to the pane where it last was in it (shown and enabled), else to its first control; false
    // when the pane is not shown or has no control for the focus.
    bool focusPane(wxWindow* pane);
    // The control inside the pane that had the focus last, shown on screen and enabled; null when none.
    wxWindow* lastFocusIn(const wxWindow* pane) const;
    // A frame's key hook whole: the pane keys between the panes, then aiHandleTabKey and aiHandleMnemonicKey. True
    // when the key was used.
    bool handleKey(const wxKeyEvent& event, const std::vector<wxWindow*>& panes);

    // The rule of every main window of the suite: the keyboard is never on nothing. Attached to `frame` (once), it
    // gives the frame its key hook (handleKey over `panes()`, the panes in F6 order), remembers where the focus was,
    // and puts it back on a shown control (keepFocus) when the frame is activated again (after a dialog, a message
    // box, a cancelled file dialog, a preview) and whenever the active frame is idle with the focus on nothing.
    // The frame's own key hook, if it has one, sees only the keys this one leaves.
    void attach(wxTopLevelWindow* frame, std::function<std::vector<wxWindow*>()> panes);
    // Puts the focus on a shown, enabled control of the attached frame unless one has it: in the pane where it was
    // last, else in the first pane that has such a control. While another window of the program (a dialog, the
    // log) has the keys it stays there, unless `active` says the frame has just taken them back.
    void keepFocus(bool active = false);
    // Whether the focus is on a shown, enabled control of the attached frame (the frame itself is none).
    bool focusOnAShownControl() const;

private:
    static constexpr size_t kRemembered = 8;
    std::vector<wxWeakRef<wxWindow>> m_recent; // the last focused windows, latest first
    wxTopLevelWindow* m_frame = nullptr;
    std::function<std::vector<wxWindow*>()> m_panes;
};

#endif
