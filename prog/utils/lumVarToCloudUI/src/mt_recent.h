// The recent-project list as the settings store keeps it: one value per path under kMtRecentValue.
#ifndef MINTORP_MT_RECENT_H
#define MINTORP_MT_RECENT_H

class AIStringList;
class AiRegKey;

// Most paths the list keeps: the menu gives them the ids 6003 to 6012, and 6014 is Save.
const int kMtRecentMax = 10;
const char* const kMtRecentValue = "recentProj";

// The stored paths in order, at most kMtRecentMax (AiRegKey::queryList): a '*' in a name survives, and the list that
// earlier versions joined with '*' reads as before.
void mtReadRecentList(const AiRegKey& key, AIStringList* paths);

#endif
