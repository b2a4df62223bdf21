// The question before a save writes over a file that changed on disk since the program last read or wrote it:
// another window or program saved the same project meanwhile, or the file was replaced or removed.
#ifndef VELTRIX_WIDGETS_AI_SAVECHANGED_H
#define VELTRIX_WIDGETS_AI_SAVECHANGED_H

#include <wx/string.h>

#include <functional>

class AiFileStamp;
class wxWindow;

enum AiSaveOverChanged {
    AiSaveOver_Write = 0,     // unchanged on disk, or the user chose to overwrite it
    AiSaveOver_OtherName = 1, // the user chose to save under another name (the program's save chooser)
    AiSaveOver_Cancel = 2     // nothing is written: the work stays open and modified, the file as it is
};

// Write at once when the file at `path` is as `stamp` last saw it (or the stamp knows nothing of it); otherwise asks,
// through the library's dialog functions, whether to overwrite it, save under another name, or cancel.
AiSaveOverChanged aiAskSaveOverChanged(wxWindow* parent, const AiFileStamp& stamp, const wxString& path);
// The same for a save to the project's own file: true when the caller writes `path` now. False when nothing is to be
// written there: the user cancelled (the work stays open and changed, the file as it is), or chose another name and
// `saveAs` (the program's save-as through its one chooser) ran.
bool aiMaySaveOver(wxWindow* parent, const AiFileStamp& stamp, const wxString& path,
                   const std::function<bool()>& saveAs);

#endif
