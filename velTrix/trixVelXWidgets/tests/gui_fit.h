// Checks of the GUI test harness that a window opens on the screen with its buttons reachable.
#ifndef VELTRIX_TESTS_GUI_FIT_H
#define VELTRIX_TESTS_GUI_FIT_H

#include <vector>

#include <gtest/gtest.h>

class wxImage;
class wxString;
class wxWindow;

namespace guiTest {

// Whether the top-level window lies within the screen and every button of the ids (when the list is empty: each
// of OK, Cancel and Close that the window has, at least one) is shown whole inside the visible part of the window.
::testing::AssertionResult fitsScreenWithButtons(wxWindow* window, const std::vector<int>& buttonIds = {});
// The same for the given buttons (ids inside a window need not be unique).
::testing::AssertionResult fitsScreenWithTheseButtons(wxWindow* window, const std::vector<wxWindow*>& buttons);
// Whether every shown and enabled button inside the window marks a letter of its label with '&' (unless another
// button, a check box or the menu bar has each of its letters), and no two shown buttons or check boxes of one Tab
// root (the window, each child frame inside it) mark the same.
::testing::AssertionResult hasButtonMnemonics(wxWindow* window);
// From the dialog's first control, Tab from the display's keyboard (once round its controls at most) until each
// button of the ids has had the focus: whether all were reached.
::testing::AssertionResult tabReachesButtons(wxWindow* dialog, const std::vector<int>& buttonIds);
// Whether every scrolled panel inside the window shows all of its content: nothing to scroll to.
::testing::AssertionResult showsWholeContent(wxWindow* window);

// Whether every shown control inside the window (a GL canvas aside) has the size it needs to show itself and lies
// whole inside the visible part of each window around it, or inside the content of one that scrolls to it with a
// scroll bar that takes room (not only an overlay indicator).
::testing::AssertionResult showsEveryControl(wxWindow* window);

// Whether every shown read-only text field inside the window is wide enough for its whole text.
::testing::AssertionResult showsReadOnlyTextsWhole(wxWindow* window);

// As saveScreenshot, with the content of the window's scrolled panes, which the window's own drawing leaves out.
wxImage saveScreenPart(wxWindow* window, const wxString& fileName);

// Stores a main frame's placement under the program's settings key as the frame writes it at exit: not
// maximised, the outer rectangle at (x, y) of the size.
void storeFramePlacement(const char* regKey, int x, int y, int width, int height);

} // namespace guiTest

#endif
