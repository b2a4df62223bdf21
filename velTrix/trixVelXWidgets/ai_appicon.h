// The program's icon on its windows: one drawing in several sizes, embedded in the program as PNG images (the
// build generates them from the suite's icon theme files), so that a program shows its icon from a build tree as
// well as installed.
#ifndef VELTRIX_TRIXVELXWIDGETS_AI_APPICON_H
#define VELTRIX_TRIXVELXWIDGETS_AI_APPICON_H

#include <cstddef>

class wxIconBundle;
class wxImage;
class wxTopLevelWindow;

struct AiAppIconImage {
    const unsigned char* png;
    size_t size;
};

struct AiAppIconSet {
    const AiAppIconImage* images;
    size_t count;
};

// Makes `icons` the program's icon and shows it on its main frame: every later window of the program that calls
// aiSetAppIcon(window) shows it too. Called once, by the main frame.
void aiSetAppIcon(wxTopLevelWindow* frame, const AiAppIconSet& icons);
// Shows the program's icon on a window of the program (its frames, diagram windows, log window); before the main
// frame set one, the toolkit's generic program icon.
void aiSetAppIcon(wxTopLevelWindow* window);
// Every size of `icons` that decodes, as icons.
wxIconBundle aiAppIconBundle(const AiAppIconSet& icons);
// One size decoded; an invalid image when it does not decode.
wxImage aiAppIconImage(const AiAppIconImage& image);

#endif
