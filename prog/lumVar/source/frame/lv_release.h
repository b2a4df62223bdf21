// What this release of lumVar is and what changed in it: the lines that Help > "Log Release Info" and
// "Log Version Info" write to the log, and the about text. Texts only, so that their layout is tested headless.
#ifndef LUMVAR_FRAME_LV_RELEASE_H
#define LUMVAR_FRAME_LV_RELEASE_H

#include "ai_stringlist.h"

// "Current Version: LumVar VS '3.71', Data VS 'D4.6'".
AIString lvCurrentVersionLine();
// An empty line, "Release Info", the current version, three rules of '#', the release's heading, a rule of '-',
// its notes ("   - " each) and a closing rule of '-'.
void lvReleaseInfoLines(AIStringList& lines);
// "LogVersionInfo START" ... "LogVersionInfo END" around every version kept, oldest first.
void lvVersionHistoryLines(AIStringList& lines);
// The about box's three lines; toolkit: the GUI toolkit's version text.
AIString lvAboutText(const char* toolkit);

#endif
