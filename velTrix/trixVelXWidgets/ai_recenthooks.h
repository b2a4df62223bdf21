// What the release-test engine needs of the program that links it: the program's recent-file rules and its
// settings key. Each program defines the two functions; the shared rules below keep their definitions short:
//
//     void addToRecentList(wxArrayString& list, wxString path) { aiAddToRecentList(list, path, false); }
//     const char* getAppRegistryKey() { return "HKEY_CURRENT_USER\\Software\\Tazu\\LumVarII"; }
#ifndef VELTRIX_WIDGETS_AI_RECENTHOOKS_H
#define VELTRIX_WIDGETS_AI_RECENTHOOKS_H

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

class AiRegKey;

// Defined by each program.
// Puts the path at the front (an equal entry moves there) and keeps at most ten entries.
void addToRecentList(wxArrayString& list, wxString path);
// The program's settings key, "HKEY_CURRENT_USER\Software\Tazu\<Program>".
const char* getAppRegistryKey();

// Most entries a recent list keeps.
const size_t kAiRecentListMax = 10;

// The path as a recent list keeps it (aiAbsolutePath). Empty stays empty.
wxString aiRecentPath(const wxString& path);
// The shared rules. ignoreEmpty: an empty path leaves the list unchanged (hastRove's rule). Entries are stored
// absolute (aiRecentPath).
void aiAddToRecentList(wxArrayString& list, const wxString& path, bool ignoreEmpty);

// A recent list in the settings under `name`: one value per path (AiRegKey::setList), so that any name a user can
// open comes back, a '*' in it included; a list that earlier versions joined with '*' reads as before. The paths
// travel as the file system's bytes. Reading keeps at most `most` entries; writing an empty list removes the values.
void aiReadRecentList(const AiRegKey& key, const char* name, wxArrayString& list, size_t most = kAiRecentListMax);
bool aiWriteRecentList(AiRegKey& key, const char* name, const wxArrayString& list);
// The paths as the file system's bytes, and back.
std::vector<std::string> aiRecentListBytes(const wxArrayString& list);
wxArrayString aiRecentListText(const std::vector<std::string>& paths);

#endif
