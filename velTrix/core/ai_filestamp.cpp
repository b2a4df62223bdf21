/*
 * Compares a file's stat result with one recorded earlier, and turns the difference into a latch
 * for autosave. The watch keeps a stamp of the backup, and the first mismatch sets m_held, which
 * then blocks writing until projectSaved takes a fresh stamp and clears it. After each backup it
 * writes, autosave must call written, or its own write would look like a foreign one.
 */
#include "ai_filestamp.h"

#include "ai_pathname.h"

#include <sys/stat.h>

AiFileStamp::State AiFileStamp::stateOf(const char* path) {
    State state;
    struct stat st;
    // Every stat failure counts as a missing file, not only an absent name.
    if (!path || stat(path, &st) != 0)
        return state;
    state.exists = true;
    state.device = static_cast<uint64_t>(st.st_dev);
    state.inode = static_cast<uint64_t>(st.st_ino);
    state.size = static_cast<int64_t>(st.st_size);
    state.seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    state.nanoseconds = st.st_mtim.tv_nsec;
    return state;
}

void AiFileStamp::take(const char* path) {
    m_path = path ? path : "";
    m_state = stateOf(path);
}

AiDiskChange AiFileStamp::since(const char* path) const {
    // Paths are compared as text, so another spelling of the same file answers Unchanged.
    if (m_path.empty() || !path || m_path != path)
        return AiDisk_Unchanged;
    const State now = stateOf(path);
    if (!now.exists)
        return m_state.exists ? AiDisk_Removed : AiDisk_Unchanged;
    // A save elsewhere renames a new file over this one (another inode); an in-place write changes size or time.
    const bool same = m_state.exists && now.device == m_state.device && now.inode == m_state.inode &&
                      now.size == m_state.size && now.seconds == m_state.seconds &&
                      now.nanoseconds == m_state.nanoseconds;
    return same ? AiDisk_Unchanged : AiDisk_Changed;
}

void AiAutoSaveWatch::projectSaved(const char* backup) {
    m_backup.take(backup);
    m_held = false;
}

bool AiAutoSaveWatch::mayWrite(const char* backup, AIString* logLine) {
    if (logLine)
        logLine->clear();
    // Tested before the disk, so the hold lasts even if the backup is removed meanwhile.
    if (m_held)
        return false;
    // A backup that is gone holds nothing to lose.
    if (m_backup.since(backup) != AiDisk_Changed)
        return true;
    m_held = true;
    if (logLine) {
        logLine->append("AutoSave: the backup '");
        logLine->append(aiPathDisplayText(backup));
        logLine->append("' was changed on disk by another window or program; autosave waits until the project is "
                        "saved");
    }
    return false;
}
