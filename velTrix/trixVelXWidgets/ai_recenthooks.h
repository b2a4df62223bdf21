// What the release-test engine needs of the program that links it: the program's recent-file rules and its
// settings key. Each program defines the four functions; the shared rules below keep their definitions short:
//
//     void addToRecentList(wxArrayString& list, wxString path) { aiAddToRecentList(list, path, false); }
//     wxString joinRecentList(const wxArrayString& list) { return aiJoinRecentList(list); }
//     void splitRecentList(wxArrayString& list, wxString text) { aiSplitRecentList(list, text); }
//     const char* getAppRegistryKey() { return "HKEY_CURRENT_USER\\Software\\Tazu\\LumVarII"; }
#ifndef VELTRIX_WIDGETS_AI_RECENTHOOKS_H
#define VELTRIX_WIDGETS_AI_RECENTHOOKS_H

#include <wx/arrstr.h>
#include <wx/string.h>

// Defined by each program.
// Puts the path at the front (an equal entry moves there) and keeps at most ten entries.
void addToRecentList(wxArrayString& list, wxString path);
// The entries in order, each followed by '*'; empty for an empty list.
wxString joinRecentList(const wxArrayString& list);
// The list becomes the parts before each '*' (empty parts included); text after the last '*' is dropped.
void splitRecentList(wxArrayString& list, wxString text);
// The program's settings key, "HKEY_CURRENT_USER\Software\Tazu\<Program>".
const char* getAppRegistryKey();

// Most entries a recent list keeps.
const size_t kAiRecentListMax = 10;

// The path as a recent list keeps it (aiAbsolutePath). Empty stays empty.
wxString aiRecentPath(const wxString& path);
// The shared rules. ignoreEmpty: an empty path leaves the list unchanged (hastRove's rule). Entries are stored
// absolute (aiRecentPath).
void aiAddToRecentList(wxArrayString& list, const wxString& path, bool ignoreEmpty);
wxString aiJoinRecentList(const wxArrayString& list);
void aiSplitRecentList(wxArrayString& list, const wxString& text);

#endif
