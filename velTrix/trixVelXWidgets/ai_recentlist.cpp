#include "ai_recenthooks.h"

#include "ai_pathname.h"
#include "ai_pathtext.h"

wxString aiRecentPath(const wxString& path) {
    if (path.empty())
        return path;
    return aiPathText(aiAbsolutePath(aiPathBytes(path).text()));
}

void aiAddToRecentList(wxArrayString& list, const wxString& path, bool ignoreEmpty) {
    if (ignoreEmpty && path.empty())
        return;
    const wxString entry = aiRecentPath(path);
    int at = list.Index(entry, true);
    if (at != wxNOT_FOUND)
        list.RemoveAt(at);
    list.Insert(entry, 0);
    if (list.GetCount() > kAiRecentListMax)
        list.RemoveAt(kAiRecentListMax, list.GetCount() - kAiRecentListMax);
}

wxString aiJoinRecentList(const wxArrayString& list) {
    wxString text;
    for (const wxString& entry : list)
        text << entry << '*';
    return text;
}

void aiSplitRecentList(wxArrayString& list, const wxString& text) {
    list.Clear();
    size_t start = 0;
    for (size_t at = text.find('*'); at != wxString::npos; at = text.find('*', start)) {
        list.Add(text.substr(start, at - start));
        start = at + 1;
    }
}
