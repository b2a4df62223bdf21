// GUI test harness, shared by every GUI test program of the suite (ctest label gui, run under Xvfb).
//
// wx starts once per test program, before the first test, from a GoogleTest environment that this library
// registers, and stops after the last; a wx assertion fails the running test instead of opening a box.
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
#include <vector>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

namespace guiTest {

// A top-level frame to parent test windows on (hidden, 800 x 600 at the screen's top left).
wxFrame* hostFrame();

// Handles every event already queued (X and GTK events, wx's pending events, idle handlers) and returns as soon
// as nothing is left; it never waits for new events.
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
// A click on the button with this id among the window's descendants; fails the test when there is none.
void pressButton(wxWindow* window, int id);
// The window frame's close box: a close event as the window manager sends it.
void pressCloseBox(wxWindow* window);

// Modal dialogs. Each step runs inside the modal loop on the innermost dialog that is modal at that moment.
// A dialog still open after the last step is ended with kLeftOpen and the test fails, so a test never hangs;
// a dialog that closes before every step ran fails the test too.
const int kLeftOpen = -4242;
typedef std::function<void(wxDialog&)> Step;
// Shows the dialog modally; its result.
int runModal(wxDialog& dialog, const std::vector<Step>& steps);
// Calls `action`, which opens a modal dialog of its own (a library function such as askAiYesNo) and returns
// once it closed; the steps drive that dialog.
void driveModal(const std::vector<Step>& steps, const std::function<void()>& action);
// The innermost modal dialog, or null.
wxDialog* currentModal();

// Where tests write files for a reviewer (screenshots): the test program's build folder.
wxString outputPath(const wxString& fileName);
// The window as it is drawn now, written as PNG into outputPath(fileName); the image, or an invalid one on failure.
wxImage saveScreenshot(wxWindow* window, const wxString& fileName);

} // namespace guiTest

#endif
