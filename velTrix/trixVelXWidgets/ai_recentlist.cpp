/*
 * Keeps a list of paths with the newest first and converts it between wxString entries and the
 * file system's bytes for the settings. Each path is made absolute before the search, so two
 * spellings that resolve to the same text share one entry.
 */
#include "ai_recenthooks.h"

#include "ai_pathname.h"
#include "ai_pathtext.h"
#include "ai_regkey.h"

wxString aiRecentPath(const wxString& path) {
    if (path.empty())
        return path;
    return aiPathText(aiAbsolutePath(aiPathBytes(path).text()));
}

void aiAddToRecentList(wxArrayString& list, const wxString& path, bool ignoreEmpty) {
    if (ignoreEmpty && path.empty())
        return;
    const wxString entry = aiRecentPath(path);
    // The search respects case, so paths that differ only in case stay separate entries.
    int at = list.Index(entry, true);
    if (at != wxNOT_FOUND)
        list.RemoveAt(at);
    list.Insert(entry, 0);
    // A list that came in with 12 other entries holds 13 here, and the three from index 10 on are
    // dropped.
    if (list.GetCount() > kAiRecentListMax)
        list.RemoveAt(kAiRecentListMax, list.GetCount() - kAiRecentListMax);
}

std::vector<std::string> aiRecentListBytes(const wxArrayString& list) {
    std::vector<std::string> paths;
    for (const wxString& entry : list) {
        const AIString bytes = aiPathBytes(entry);
        paths.emplace_back(bytes.text(), static_cast<size_t>(bytes.getLength()));
    }
    return paths;
}

wxArrayString aiRecentListText(const std::vector<std::string>& paths) {
    wxArrayString list;
    for (const std::string& path : paths)
        list.Add(aiPathText(path.c_str()));
    return list;
}

void aiReadRecentList(const AiRegKey& key, const char* name, wxArrayString& list, size_t most) {
    list = aiRecentListText(key.queryList(name, most));
}

bool aiWriteRecentList(AiRegKey& key, const char* name, const wxArrayString& list) {
    return key.setList(name, aiRecentListBytes(list));
}
