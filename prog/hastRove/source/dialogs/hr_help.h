// Opening hastRove's manual at a help topic, and the home page. Dialogs below the main frame link this small
// library (hastRoveHelp) for their help buttons; it needs no frame.
//
// The manual is a CHM file in the start folder, else the HTML manual that comes with the program. A CHM file opens
// with the desktop's default application, which takes no topic; the HTML manual opens in the browser at the topic's
// section. The full address (with "::/" and the topic) is logged either way. Manual and home page are started through
// one launch function that tests replace to record the calls. A message names the file when it cannot be opened,
// also when the desktop's opener fails after it started.
#ifndef HASTROVE_DIALOGS_HR_HELP_H
#define HASTROVE_DIALOGS_HR_HELP_H

#include "model/hr_helpkeys.h"

#include <wx/string.h>

#include <functional>

enum HRHelpResult {
    HRHelpResult_Opened = 0,
    HRHelpResult_NoManual = 1,  // no manual path set: "CHM File not provided..."
    HRHelpResult_OpenFailed = 2 // manual missing or not openable: "Unable to open chm with call\n" and the address
};

enum HRLaunchKind {
    HRLaunch_Document = 0, // a file, with the desktop's default application
    HRLaunch_Browser = 1   // an address, with the default web browser
};

// true when the program was started.
using HRLaunchFunction = std::function<bool(HRLaunchKind kind, const wxString& target)>;
// Called with the reason when the desktop's opener, once started, ends in failure.
using HRLaunchFailed = std::function<void(const wxString& reason)>;

// Replaces the launch function; an empty one restores the desktop's. Returns the one in force before.
HRLaunchFunction setHRLaunchFunction(HRLaunchFunction launch);
// The desktop's launch runs xdg-open with the target (a file or a file:// address with its section) and returns at
// once; `failed` is called from the event loop when xdg-open ends in failure.
bool hrLaunch(HRLaunchKind kind, const wxString& target, HRLaunchFailed failed = HRLaunchFailed());
// Desktop launches started whose opener has not ended yet.
int hrLaunchesRunning();

// Opens the manual at the topic of a help index (an index outside 0..5 opens "Main"). Failures are shown in a
// message without parent, titled "Error with CHM Help".
HRHelpResult openHelpTopic(int index);

// The home page: the project's README, opened with the desktop's default application. A message names the file
// when it cannot be opened; false then.
bool openHomepage();

#endif
