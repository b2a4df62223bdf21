// hastRove's answers to the release-test engine: its recent-list rules and its settings key.
#include "ai_recenthooks.h"
#include "frame/hr_framesettings.h"

// An empty path changes nothing (hastRove's rule).
void addToRecentList(wxArrayString& list, wxString path) {
    aiAddToRecentList(list, path, true);
}

const char* getAppRegistryKey() {
    return kHastRoveRegKey;
}
