// What every program of the suite does first in main(), once its options are answered (ai_commandline.h), before
// GLUT or the toolkit touch the display.
#ifndef VELTRIX_TRIXVELXWIDGETS_AI_PROGRAMSTART_H
#define VELTRIX_TRIXVELXWIDGETS_AI_PROGRAMSTART_H

#include <wx/string.h>

#include <string>
#include <vector>

// Prepares the process of the program `program` ("tirNak"):
// - a write past the file-size limit (ulimit -f) fails with "File too large" and the save that made it is refused as
//   any failed write, instead of the signal ending the program with its unsaved work;
// - the toolkit is asked for its X11 backend whatever GDK_BACKEND says: the OpenGL views draw through X11 only, and
//   on a Wayland desktop they run through Xwayland;
// - an X display must open. When none does, the user is told so in words (on stderr, and as a desktop notification
//   where notify-send is installed) and false is returned: the program ends without starting.
bool aiPrepareProgramStart(const char* program);

// Keeps the arguments after the program's name as the file system's bytes, once GLUT took its own: wx's conversion of
// the arguments follows the locale and drops or changes a file name it cannot read (UTF-8 letters under LANG=C).
void aiKeepArguments(int argc, char** argv);
// The kept arguments; empty before aiKeepArguments.
const std::vector<std::string>& aiArguments();
// The kept argument `index` as wx text of a file name (aiPathText); empty where there is none.
wxString aiArgumentPath(size_t index);

// The last line of each program's About box: the suite's released version, which its package and metadata show
// ("\n\nveltrix-suite 1.0.0").
wxString aiSuiteAboutLine();

// The text telling the user that `program` found no X display; `display` is DISPLAY's value, null when unset.
std::string aiNoDisplayMessage(const char* program, const char* display);

#endif
