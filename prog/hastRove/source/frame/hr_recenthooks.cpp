// hastRove's answers to the release-test engine: its recent-list rules and its settings key.
#include "ai_recenthooks.h"
#include "frame/hr_framesettings.h"

// An empty path changes nothing (hastRove's rule).
void addToRecentList(wxArrayString& list, wxString path) {
    aiAddToRecentList(list, path, true);
}

wxString joinRecentList(const wxArrayString& list) {
    return aiJoinRecentList(list);
}

void splitRecentList(wxArrayString& list, wxString text) {
    aiSplitRecentList(list, text);
    // A longer stored list would give its entries ids beyond the recent range (6016..6025), up to Save's own.
    if (list.GetCount() > kAiRecentListMax)
        list.RemoveAt(kAiRecentListMax, list.GetCount() - kAiRecentListMax);
}

const char* getAppRegistryKey() {
    return kHastRoveRegKey;
}
