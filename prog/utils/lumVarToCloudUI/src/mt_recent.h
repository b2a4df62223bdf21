// The recent-project list as the settings store keeps it: every path followed by '*'.
#ifndef MINTORP_MT_RECENT_H
#define MINTORP_MT_RECENT_H

class AIStringList;

// Most paths the list keeps: the menu gives them the ids 6003 to 6012, and 6014 is Save.
const int kMtRecentMax = 10;

// The parts before each '*', in order; text after the last '*' is dropped; at most kMtRecentMax paths are kept.
void mtSplitRecentList(const char* text, AIStringList* paths);

#endif
