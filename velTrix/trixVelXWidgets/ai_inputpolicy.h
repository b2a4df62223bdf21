// How the programs' windows take input. Each program's App installs it at start (the GUI test harness too); without
// it wx's own behaviour holds. It makes these rules:
// - modal layering: a modal dialog under another modal window (a report, a message, a further dialog opened from
//   it) takes no input until that window has closed; a dialog ended from code meanwhile closes once every modal
//   window above it has closed;
// - every modal dialog built on sizers opens within the work area of its display;
// - held keys: the repeats of a key held down are told from fresh presses (skipAutoRepeatKey);
// - every button of a window has a mnemonic of its own in it (aiAssignMnemonics), given as the window shows;
// - Tab in a dialog walks its controls in reading order (aiHandleTabKey), as the programs' frames do;
// - every dialog and frame opens with the focus on its first field or its default button (aiFocusDialogStart), never on
//   an information line nor on a grid without a cell to edit (a grid opens on its first cell to edit); Return in a
//   field or a listing, and anywhere in a window whose only button is OK, presses the default button
//   (aiHandleDialogReturnKey); Space in a check-list toggles the row shown as current;
// - when a window (a dialog, a message box, a file chooser, a frame) closes, the keys go back to the control that had
//   them when it opened, unless they rest on another control by then.
#ifndef VELTRIX_WIDGETS_AI_INPUTPOLICY_H
#define VELTRIX_WIDGETS_AI_INPUTPOLICY_H

class wxDialog;
class wxKeyEvent;

// Switches the policy on, once wx has started; a second call changes nothing.
void aiInstallInputPolicy();
// Switches it off (before wx ends; done by itself when wx cleans up).
void aiRemoveInputPolicy();
bool aiInputPolicyInstalled();

// For a dialog in a modal loop under another modal window: keeps the end with the id until the windows above it
// have closed, and answers true. False (nothing done) for the top modal dialog and without the policy.
bool aiDeferCoveredDialogEnd(wxDialog& dialog, int id);

// After code that disabled and enabled the top-level windows around a modal window (a disabler): the top modal
// dialog takes the toolkit's modal grab again, which disabling took from it. Nothing without the policy.
void aiKeepTopDialogModal();

// For a key-down that repeats a key held down (the same key went down before with no key-up between): sets the
// event's skip flag to `skip` and answers true. False for a fresh press, any other event and without the policy.
bool skipAutoRepeatKey(wxKeyEvent& event, bool skip);

#endif
