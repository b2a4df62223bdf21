// What a program knows of a file it read or wrote, so that a later save sees whether someone else (another window,
// another program) changed, replaced or removed it meanwhile.
#ifndef VELTRIX_CORE_AI_FILESTAMP_H
#define VELTRIX_CORE_AI_FILESTAMP_H

#include "ai_string.h"

#include <cstdint>
#include <string>

enum AiDiskChange {
    AiDisk_Unchanged = 0, // as last read or written here, or a file this stamp knows nothing of
    AiDisk_Changed = 1,   // written over, replaced by another file, or made where there was none
    AiDisk_Removed = 2    // gone
};

class AiFileStamp {
public:
    // Records the file as it is on disk now (device, inode, size, modification time to the nanosecond; a missing
    // file as missing): after an open and after a save. A symbolic link is followed, as the safe save writes through.
    void take(const char* path);
    void forget() { m_path.clear(); }
    // What became of the recorded file; Unchanged for a path other than the recorded one (never read nor written
    // here: a name the user just chose, whose save asks before it replaces a file).
    AiDiskChange since(const char* path) const;

private:
    struct State {
        bool exists = false;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t seconds = 0;
        long nanoseconds = 0;
    };
    static State stateOf(const char* path);

    std::string m_path;
    State m_state;
};

// Autosave writes a backup beside the project; another window of the same project writes the same backup. A backup
// that changed on disk since this program last wrote it (or since the project was opened or saved) is not written
// over silently: autosave says so once and waits until the user saves the project.
class AiAutoSaveWatch {
public:
    // The project was opened or saved by the user: the backup as it is now is the one autosave may write over.
    void projectSaved(const char* backup);
    // True when autosave may write the backup now (also when it was removed). False when the backup changed on disk
    // since: *logLine then holds
    // the line to log, only the first time (empty afterwards, until projectSaved).
    bool mayWrite(const char* backup, AIString* logLine);
    // The backup was written by autosave.
    void written(const char* backup) { m_backup.take(backup); }
    bool held() const { return m_held; }

private:
    AiFileStamp m_backup;
    bool m_held = false;
};

#endif
