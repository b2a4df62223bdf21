// The main frame's file state without its windows: reading a project so that an unreadable file changes nothing,
// the current file with its changed flags and titles, the recent list and the autosave backup.
#ifndef LUMVAR_FRAME_LV_PROJECTFILE_H
#define LUMVAR_FRAME_LV_PROJECTFILE_H

#include "ai_string.h"

#include <functional>
#include <string>
#include <vector>

class AIProgress;
class CYCumulData;

enum LVOpenResult {
    LVOpen_Ok = 0,
    LVOpen_VersionDiffers = 1, // read; the warning "Data version mismatch, ..." is due
    LVOpen_Unreadable = 2,     // container, XML or project root not readable: the model is not touched
    LVOpen_Refused = 3,        // the model refused the content (a value that is no number ...): not touched either
    LVOpen_Cancelled = 4,      // the user stopped the read: the model is not touched, beforeChange not called
};

// Reads container, XML and root, then the whole project into a fresh model; only when that read was accepted is
// beforeChange called (the frame closes the diagram windows of the old project) and the read project taken over.
// So a refused file leaves the open project as it was. detail: the reason or the model's text. `progress` (when
// given) hears the steps and may stop the read.
LVOpenResult lvReadProjectFile(CYCumulData& model, const char* path, AIString& detail,
                               const std::function<void()>& beforeChange = std::function<void()>(),
                               AIProgress* progress = nullptr);

class AiWxHistory;

// After a read: the stored history text ends with the line feed that the history's text puts after its one line;
// it is taken off, so that saving gives the stored text again instead of one line feed more per open and save.
void lvSettleReadHistory(AiWxHistory& history);

const int kLvRecentMax = 10;

// What the frame shows and decides about its project file.
class LVFileState {
public:
    const AIString& currentFile() const { return m_currentFile; }
    bool modified() const { return m_modified; }
    bool modifiedSinceAutoSave() const { return m_modifiedSinceAutoSave; }

    // Head of the recent list (an equal entry moves, case-sensitive; at most kLvRecentMax), current file, no star.
    void setCurrentFile(const char* path);
    // The current file without touching the recent list (a backup opened, a refused read).
    void setCurrentFileOnly(const char* path) { m_currentFile = path ? path : ""; }
    // Takes the flags; true when the titles must be rewritten (modified changed, or force).
    bool updateTitle(bool modified, bool force);
    // "TAZU lumVar: ", " * " when changed, the file; the diagrams' title with "TAZU lumVar Diagrams: ".
    AIString frameTitle() const;
    AIString diagramTitle() const;

    // The backup to write now, or false: autosave off, nothing changed since the last one, or no file name
    // (logLine then says why). Cut at the file name's last '.', or ".lvbak" appended when it has none.
    bool autoSaveTarget(int minutes, int anyAccept, AIString* backup, AIString* logLine) const;
    void autoSaved() { m_modifiedSinceAutoSave = false; }

    std::vector<std::string>& recent() { return m_recent; }
    const std::vector<std::string>& recent() const { return m_recent; }

private:
    AIString m_currentFile;
    bool m_modified = false;
    bool m_modifiedSinceAutoSave = false;
    std::vector<std::string> m_recent;
};

#endif
