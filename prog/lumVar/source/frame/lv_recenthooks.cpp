// lumVar's answers to the release-test engine: its recent-list rules and its settings key.
#include "ai_recenthooks.h"
#include "frame/lv_settings.h"

void addToRecentList(wxArrayString& list, wxString path) {
    aiAddToRecentList(list, path, false);
}

wxString joinRecentList(const wxArrayString& list) {
    return aiJoinRecentList(list);
}

void splitRecentList(wxArrayString& list, wxString text) {
    aiSplitRecentList(list, text);
    // A longer stored list would give its entries ids beyond the recent range (6010..6020), up to Save's own.
    if (list.GetCount() > kAiRecentListMax)
        list.RemoveAt(kAiRecentListMax, list.GetCount() - kAiRecentListMax);
}

const char* getAppRegistryKey() {
    return kLumVarRegKey;
}
