/*
 * Compares a file stamp with the disk before a save and puts a question to the user if the two
 * differ. The first function turns the dialog's button into one of three answers. The second
 * reduces that answer to whether the caller writes the path, and runs the save-as callback itself.
 */
#include "ai_savechanged.h"

#include "ai_filestamp.h"
#include "ai_msgdialog.h"
#include "ai_pathtext.h"

#include <wx/intl.h>

AiSaveOverChanged aiAskSaveOverChanged(wxWindow* parent, const AiFileStamp& stamp, const wxString& path) {
    const AiDiskChange change = stamp.since(aiPathBytes(path).text());
    if (change == AiDisk_Unchanged)
        return AiSaveOver_Write;
    wxString question;
    wxString write;
    if (change == AiDisk_Removed) {
        question = wxString::Format(_("The file '%s' was removed from the disk since it was opened or last saved.\n"
                                      "Save it there again, save under another name, or cancel?"),
                                    path);
        write = _("Save There Again");
    } else {
        question = wxString::Format(_("The file '%s' was changed on disk since it was opened or last saved "
                                      "(another window or program may have saved it).\n"
                                      "Overwrite it, save under another name, or cancel?"),
                                    path);
        write = _("Overwrite");
    }
    // The default branch takes Cancel and any other dialog result, so an unexpected answer never
    // leads to a write.
    switch (askAiThreeWay(parent, _("File Changed on Disk"), question, write, _("Save As..."))) {
        case wxID_OK:
            return AiSaveOver_Write;
        case AI_ID_SAVE_NO:
            return AiSaveOver_OtherName;
        default:
            return AiSaveOver_Cancel;
    }
}

bool aiMaySaveOver(wxWindow* parent, const AiFileStamp& stamp, const wxString& path,
                   const std::function<bool()>& saveAs) {
    const AiSaveOverChanged answer = aiAskSaveOverChanged(parent, stamp, path);
    // The callback is tested first because calling an empty std::function throws.
    if (answer == AiSaveOver_OtherName && saveAs)
        saveAs();
    // Another name gives false even after saveAs ran, so the caller does not also write the old
    // path.
    return answer == AiSaveOver_Write;
}
