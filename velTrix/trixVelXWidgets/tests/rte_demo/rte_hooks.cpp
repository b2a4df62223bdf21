// lumVar's recent-file rules and settings key, as the programs that run the engine define them; linked by the
// engine's tests and the demo program.
#include "ai_recenthooks.h"

void addToRecentList(wxArrayString& list, wxString path) {
    aiAddToRecentList(list, path, false);
}

const char* getAppRegistryKey() {
    return "HKEY_CURRENT_USER\\Software\\Tazu\\LumVarII";
}
