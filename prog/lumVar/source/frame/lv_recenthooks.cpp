// lumVar's answers to the release-test engine: its recent-list rules and its settings key.
#include "ai_recenthooks.h"
#include "frame/lv_settings.h"

void addToRecentList(wxArrayString& list, wxString path) {
    aiAddToRecentList(list, path, false);
}

const char* getAppRegistryKey() {
    return kLumVarRegKey;
}
