// The walk of a program's windows for its GUI test: every command the program offers (its menu bar, submenus
// included, and whatever other commands a test adds: a tree's context menus, the buttons of a pane) is given as the
// user gives it, and every window it opens is visited and closed:
//
//     m_manager = vtLayout::startWindowManager();      // before the program's frame shows, as on a desktop
//     ... the frame started, its sample opened ...
//     vtWalk::Walk walk(frame, {{"Exit", "ends the program"}});
//     walk.afterEach = [&] { reopenTheSampleWhenItWasReplaced(); };
//     walk.runAll(vtWalk::menuBarCommands(frame));
//
// For each window (a modal dialog, a modeless dialog or frame, an MDI child frame), the walk checks:
//  - the focus as it opens is on a shown, enabled control of the window: not on nothing, not on the window itself,
//    an information line (a read-only one-line text), a label, a panel that holds controls or a GL canvas, and not on
//    a button other than the default one where the window names a default, and not on a read-only cell of a grid
//    unless that grid is the only place for the keys;
//  - Space on a check-list toggles the row shown as current;
//  - Return in a field (or on the default button, in a listing, anywhere in a window whose only button is OK) presses
//    the window's default button (a dialog's OK where it names none) once, and changes nothing else (a check box
//    keeps its tick);
//  - Tab round the window stops only at such controls (a GL canvas may take the keys there);
//  - each other button of the window (its OK, Cancel, Close, Apply and Help aside, and a printer's) is pressed, the
//    windows it opens are visited in turn, and once they are closed the focus is back on that button;
//  - Escape closes a dialog (Cancel), or leaves it open where the dialog turned Escape off;
//  - when the window has closed, the focus is back on the control that had it when the command was given.
// A window met before (the same class and title) is spared its Tab round and its buttons, and a button of a kind of
// window (an item frame's Accept) is pressed in the first only.
//
// Modal dialogs are driven from inside their own loops, as the harness drives them; a wait is for a condition, bounded.
// A dialog of the toolkit (a file chooser, the colour dialog) is closed with Escape; its inside is the toolkit's. The
// library's prompts (messages, questions, choosers) show for real: the walk uses no prompt script.
//
// A list to choose one entry from (a single-choice dialog, a dialog of choice buttons) that a command opens is first
// cancelled, then the command is given again for each entry in turn, so that the windows behind each are visited too.
// So are the question whether to save first ("No" goes on), a list to check entries in (its first entry checked,
// OK), and a file chooser the test names a file for.
//
// Each window visited writes a line into the test's log, and a failure names the command and the window. To walk
// only the commands whose label holds one of some texts, run the test with VT_WALK_ONLY=text|text.
#ifndef VELTRIX_TESTS_VT_WINDOWWALK_H
#define VELTRIX_TESTS_VT_WINDOWWALK_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxFileDialog;
class wxFrame;
class wxTopLevelWindow;
class wxWindow;

namespace vtWalk {

// A command as the user gives it, with the labels the user reads on the way ("File > Open Project").
struct Command {
    std::string label;
    std::function<void()> give;
    // The control the user works to give it (a button), which has the keys first; none: where they are.
    std::function<wxWindow*()> control = {};
};

// A command or button the walk leaves out, by its label (a command's whole label or its last part, a button's label
// without its mnemonic), and why: it ends the program or starts something outside it.
struct Skip {
    std::string label;
    std::string reason;
};

// Every entry of the frame's menu bar, submenus included. Given, an entry's menus are brought up to date first and
// a greyed-out entry is left (the log says so); a check item toggles as when picked.
std::vector<Command> menuBarCommands(wxFrame* frame, const std::string& prefix = std::string());
// Every entry of the context menu that `open` shows through the library's pop-up (ai_popupmenu.h), submenus
// included: each command opens the menu anew and picks its entry. Entries greyed out when the menu was read are left
// out.
std::vector<Command> popupMenuCommands(const std::string& prefix, const std::function<void()>& open);
// Every shown, enabled button inside the pane, clicked.
std::vector<Command> buttonCommands(wxWindow* pane, const std::string& prefix);

class Walk {
public:
    // `home`: the main window, whose control had the keys before each command.
    Walk(wxTopLevelWindow* home, std::vector<Skip> skips);
    ~Walk();

    // Gives the command (again for each entry of a list it opens to choose from), visits every window it opens and
    // closes them.
    void run(const Command& command);
    void runAll(const std::vector<Command>& commands);

    // Called after each command, with its windows closed: puts the program back where the next command expects it
    // (a project a command replaced opened again).
    std::function<void()> afterEach;
    // A file chooser that a command opens is cancelled; where this gives a file for it, the command is given again and
    // the file chosen, so that the windows behind it are visited too.
    void answerFileChoosers(std::function<std::string(const wxFileDialog&)> fileFor);

    // Windows visited so far.
    int visited() const;

    struct State;

private:
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    std::unique_ptr<State> m_state;
};

} // namespace vtWalk

#endif
