// Saving a file without losing the one it replaces: the new content goes into a temporary file beside the target
// and is renamed over it only when everything was written and is on the disk.
#ifndef VELTRIX_CORE_AI_SAFESAVE_H
#define VELTRIX_CORE_AI_SAFESAVE_H

#include <cstddef>
#include <cstdio>
#include <string>

enum AiSafeSaveMode {
    AiSafeSave_KeepMode = 0, // a new file as the umask gives it; a replaced one keeps its permissions
    AiSafeSave_Private = 1   // readable and writable by the owner only (0600), new or replaced: files holding keys
};

// What a save's stream writes through: the temporary file's descriptor and the errno of the first write that failed.
struct AiSafeSaveStream {
    int fd = -1;
    int error = 0;
};

class AiSafeSave {
public:
    AiSafeSave() = default;
    // A save that was not committed removes its temporary file; the target stays as it was.
    ~AiSafeSave();
    AiSafeSave(const AiSafeSave&) = delete;
    AiSafeSave& operator=(const AiSafeSave&) = delete;

    // Creates the temporary file for `fileName` in the target's folder (a symbolic link is written through to the
    // file it names, with that file's permissions kept) and returns it for writing; the save keeps the file. Null,
    // nothing changed, when the target exists and is not writable (also to a user whom the system lets write
    // anything, when it has no write permission bit) or the temporary file cannot be made. Temporary files in the
    // folder that no running save holds (left by killed saves, of any target) are removed first.
    FILE* open(const char* fileName, AiSafeSaveMode mode = AiSafeSave_KeepMode);
    // Flushes the temporary file to the disk, closes it, renames it over the target and syncs the folder. False when
    // `written` is false, a write to the stream failed (whatever `written` says), or flushing, closing or renaming
    // failed; the target is then unchanged, the temporary file removed, and error() says why.
    bool commit(bool written = true);
    // The errno of the call that made open, a write to the stream or commit fail (EACCES for a read-only target,
    // ENOSPC for a full disk), 0 when none did.
    int error() const { return m_error != 0 ? m_error : m_stream.error; }

private:
    std::string m_target;
    std::string m_temp;
    FILE* m_fp = nullptr;
    int m_fd = -1; // holds the temporary file's lock while the save runs
    int m_error = 0;
    AiSafeSaveStream m_stream;
};

// Writes the bytes to the file through AiSafeSave; false (file unchanged) on any failure, with the errno of the call
// that failed in *error when it is given.
bool aiSafeSaveBytes(const char* fileName, const char* data, size_t size, AiSafeSaveMode mode = AiSafeSave_KeepMode,
                     int* error = nullptr);

#endif
