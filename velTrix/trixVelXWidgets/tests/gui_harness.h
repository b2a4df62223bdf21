// GUI test harness, shared by every GUI test program of the suite (ctest label gui, run under Xvfb).
//
// wx starts once per test program, before the first test, from a GoogleTest environment that this library
// registers, and stops after the last; a wx assertion fails the running test instead of opening a box, and so does a
// GTK warning or critical message.
// Windows are driven with real wx events sent synchronously to the control that would receive them, and a
// modal dialog is driven by steps that run inside its own modal loop. Nothing waits on a clock.
//
//     MyDialog dialog(guiTest::hostFrame(), ...);
//     int result = guiTest::runModal(dialog, {
//         [](wxDialog& d) { guiTest::setText(findMyCtrl(d), "12"); },
//         [](wxDialog& d) { guiTest::saveScreenshot(&d, "my_dialog.png"); },
//         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); },
//     });
//     EXPECT_EQ(result, wxID_OK);
#ifndef VELTRIX_TESTS_GUI_HARNESS_H
#define VELTRIX_TESTS_GUI_HARNESS_H

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

struct AiAppIconSet;

namespace guiTest {

// Whether the focus is on a control the user sees in the frame (not the frame itself, not hidden, not disabled).
testing::AssertionResult onAShownControl(wxWindow* frame);
// Waits, bounded, until the window manager made the window the active one (a window just shown or raised).
testing::AssertionResult becomesActive(wxTopLevelWindow* window);
// Asks the window manager to make the window the active one, as a click on its entry in a task bar does (a window
// manager does not give a window the keys that asks for them itself after another took them).
void activateWindow(wxTopLevelWindow* window);
// Whether the X server shows the top-level window (a window manager maps it only once it placed and framed it).
bool mappedOnScreen(wxWindow* window);
// The top-level window of a window on the screen as the X server has it now: on a busy display the server may not yet
// have the size wx gave it. wx's own rectangle where the server tells none.
wxRect serverScreenRect(wxWindow* window);
// Waits, bounded, until a window just shown (a diagram's new page, a canvas) is on screen with a size GL can draw at.
testing::AssertionResult becomesDrawable(wxWindow* window);

// A top-level frame to parent test windows on (hidden, 800 x 600 at the screen's top left).
wxFrame* hostFrame();

// Handles every event already queued (X and GTK events, wx's pending events, idle handlers) and the layout GTK
// still owes to shown windows, and returns as soon as nothing is left; it never waits for new events.
void flushEvents();

// User input, one real wx event per step.
// Appends the text one character at a time: one text-changed event per character, as typing gives.
void typeText(wxTextCtrl* ctrl, const wxString& text);
// Replaces the whole text: one text-changed event.
void setText(wxTextCtrl* ctrl, const wxString& text);
void clickCheckBox(wxCheckBox* box);
void selectComboItem(wxComboBox* combo, int index);
// Drags the slider's thumb to the position and lets it go: a thumb-track and a changed scroll event.
void moveSlider(wxSlider* slider, int position);
// Wheel notches over the window (positive: away from the user).
void turnWheel(wxWindow* window, int notches);
void loseFocus(wxWindow* window);
// A click on the button with this id among the window's descendants; fails the test when there is none. A button
// the user cannot click (it or a window around it disabled, as under a modal window) takes nothing: false.
bool pressButton(wxWindow* window, int id);
// A command of the frame's menu bar, as the user picks it: the menus are brought up to date first (their
// update-UI handlers run), a check item toggles, and the command goes out through the menu as wx sends it. An
// entry that is missing or disabled fails the test and sends nothing; the return says whether it was sent.
bool chooseMenu(wxFrame* frame, int id);
// A menu command that does not come from the menu bar (an accelerator, a tool, a window's own menu): the command
// event processed by the window.
void sendCommand(wxWindow* window, int id);
// The window frame's close box: a close event as the window manager sends it. A disabled window takes none:
// false.
bool pressCloseBox(wxWindow* window);

// Mouse and keys, as the window under the pointer or with the focus receives them. Positions are in the
// window's client coordinates; modifiers are wxMOD_ bits.
// A press and a release of the button.
void mouseClick(wxWindow* window, const wxPoint& pos, int button = wxMOUSE_BTN_LEFT, int modifiers = 0);
// Press, release, double click, release.
void mouseDoubleClick(wxWindow* window, const wxPoint& pos);
// One event of the left button: a press, a release, or a move (a drag while leftDown).
void mouseEvent(wxWindow* window, wxEventType type, const wxPoint& pos, bool leftDown);
// Whether the toolkit holds an area of the window to paint: a repaint asked for and not yet done.
bool paintPending(wxWindow* window);
// A context-menu request at pos; wxDefaultPosition asks from the keyboard.
void requestContextMenu(wxWindow* window, const wxPoint& pos);
// A key goes down: the key-down event and, when no handler consumed it, the character event. key is a character
// or a WXK_ code. The key stays down until keyUp: a second pressKey of it before is the repeat of a key held down.
// True when the key-down event was consumed.
bool pressKey(wxWindow* window, int key, int modifiers = 0);
void keyUp(wxWindow* window, int key, int modifiers = 0);

// The display's keyboard, through the X server's test extension: the events come from the server through GTK to
// the window with the focus, as a user's typing does. The window's top-level window gets the input focus first,
// and the events are handled before these return. Keys are X key symbols ('a', '1', XK_Delete, XK_Return).
void keyboardDown(wxWindow* window, unsigned long keysym);
void keyboardUp(wxWindow* window, unsigned long keysym);
// Each character of the UTF-8 text pressed and let go, with Shift where its key needs it; a letter that the
// display's keyboard has no key for ("ä", "ł") is put on a spare key first.
void keyboardType(wxWindow* window, const std::string& text);
// The keys pressed in order, held together, and let go in the reverse order: {XK_Control_L, XK_Shift_L, 'n'}.
void keyboardChord(wxWindow* window, std::initializer_list<unsigned long> keysyms);

// Grids. Cells and labels are clicked in the grid's own windows; a label is the column label for row -1, the row
// label for col -1 and the corner for both -1.
void clickGridCell(wxGrid* grid, int row, int col, int button = wxMOUSE_BTN_LEFT, int modifiers = 0);
void doubleClickGridCell(wxGrid* grid, int row, int col);
void clickGridLabel(wxGrid* grid, int row, int col, int button = wxMOUSE_BTN_LEFT);
void doubleClickGridLabel(wxGrid* grid, int row, int col);
// The display's pointer clicks (button 1) at pos in the window's client area, as a user's click: the X server
// delivers it to whatever window takes the pointer there, a modal grab included.
void displayClick(wxWindow* window, const wxPoint& pos);

// A key typed into the grid (pressed and let go): into its cell editor while one is shown, else into the grid
// window.
bool pressGridKey(wxGrid* grid, int key, int modifiers = 0);
// The control of the cell editor that is shown, or null.
wxWindow* gridEditorControl(wxGrid* grid);

// Context menus of the library's windows. While a MenuScript lives, a menu does not pop up: its entries are
// recorded and the next queued answer is chosen (a menu without a queued answer is dismissed). An answer that is
// no entry of the menu or of its submenus fails the test.
class MenuScript {
public:
    MenuScript();
    ~MenuScript();
    MenuScript& choose(int id);
    // The entry the user sees with this label, in the menu or one of its submenus.
    MenuScript& choose(const std::string& label);

    int shown() const { return m_shown; }
    // Labels of the last menu, "-" for a separator; and its entry ids.
    const std::vector<std::string>& lastLabels() const { return m_labels; }
    const std::vector<int>& lastIds() const { return m_ids; }

private:
    MenuScript(const MenuScript&) = delete;
    MenuScript& operator=(const MenuScript&) = delete;
    struct Answer {
        int id;
        std::string label; // empty: by id
    };
    std::vector<Answer> m_answers;
    size_t m_next = 0;
    int m_shown = 0;
    std::vector<std::string> m_labels;
    std::vector<int> m_ids;
};

// Modal dialogs. Each step runs inside the modal loop on the innermost dialog that is modal at that moment.
// A dialog still open after the last step is ended with kLeftOpen and the test fails, so a test never hangs;
// a dialog that closes before every step ran fails the test too.
const int kLeftOpen = -4242;
typedef std::function<void(wxDialog&)> Step;
// Shows the dialog modally; its result.
int runModal(wxDialog& dialog, const std::vector<Step>& steps);
// Calls `action`, which opens a modal dialog of its own (a library function such as askAiYesNo) and returns
// once it closed; the steps drive that dialog. A step may drive a dialog its own action opens with a nested
// driveModal: the outer steps go on once that dialog closed.
void driveModal(const std::vector<Step>& steps, const std::function<void()>& action);
// The innermost modal dialog, or null.
wxDialog* currentModal();
// Steps that press the dialog's button `id`, or its close box.
Step pressStep(int id);
Step closeBoxStep();

// The fault handler of an AiPromptScript that holds every answer the test expects: any other prompt fails the test.
void failOnPrompt(const char* text);
// For a step that opened a window over its dialog, once that window is closed: the dialog is still modal. A dialog
// ended behind the window leaves its modal loop running with no window of its own; the test fails and that loop is
// ended, so the test goes on instead of hanging.
void expectStillModal(wxDialog& dialog);

// Where tests write files for a reviewer (screenshots): the test program's build folder.
wxString outputPath(const wxString& fileName);
// The window as it is drawn now, written as PNG into outputPath(fileName); the image, or an invalid one on failure.
wxImage saveScreenshot(wxWindow* window, const wxString& fileName);

// Fails the test unless the window shows the program's icon `icons` in each of its sizes, with the drawing's pixels.
void expectProgramIcon(wxTopLevelWindow* window, const AiAppIconSet& icons);

// `depth` empty elements nested in each other, for files that go deeper than the XML reader takes.
std::string nestedElements(int depth);

// A file named on the command line, as a program's start takes it: `argument`'s bytes kept as main() keeps them
// (aiKeepArguments) and read back as wx text (aiArgumentPath). The kept arguments are empty again afterwards.
wxString commandLinePath(const std::string& argument);

// What a window manager sends when the user presses a window's close box (or its close key): the X message
// WM_DELETE_WINDOW, which GTK turns into the window's close as it does for a real click.
void sendWindowManagerClose(wxWindow* window);
// The same message sent without waiting for it: the toolkit takes it at its next turn (inside long work, when the
// work gives the windows one).
void postWindowManagerClose(wxWindow* window);
// Runs `action` at the toolkit's next turn, from its main loop as a source of its own (an accessibility action or a
// menu activated from outside the window comes that way), not from wx's queue of events.
void runAtNextToolkitTurn(std::function<void()> action);

// openbox on the test's display while the object lives, so that windows are placed, framed and closed as on a
// desktop. running() is false when openbox is not installed or did not take the display.
// Whether a window manager runs on the test's display (one started by WindowManager, or any other).
bool windowManagerRunning();

class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    bool running() const { return m_running; }

private:
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    long m_pid;
    bool m_running;
};

} // namespace guiTest

#endif
