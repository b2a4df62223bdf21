#include "ai_safesave.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary files are hidden and named ".vtsave-<target>-<random>.tmp", where target is a hash of the target's
// name: the name stays short whatever the target's length. While a save writes it, the file carries a lock of its
// open file description; the lock, not a process id, tells a live save from a dead one, so saves in other PID
// namespaces or on other machines sharing the folder are judged right.
const char kTempPrefix[] = ".vtsave-";
const char kTempSuffix[] = ".tmp";

// The file that a save replaces: a symbolic link is written through to the file it names, as an in-place
// overwrite did, instead of being replaced by a plain file.
std::string saveTarget(const char* fileName) {
    struct stat st;
    if (lstat(fileName, &st) == 0 && S_ISLNK(st.st_mode)) {
        char* real = realpath(fileName, nullptr);
        if (real) {
            std::string target(real);
            free(real);
            return target;
        }
    }
    return fileName;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

uint64_t hashText(const char* text) {
    uint64_t h = 14695981039346656037ULL; // FNV-1a
    for (; *text; text++) {
        h ^= static_cast<unsigned char>(*text);
        h *= 1099511628211ULL;
    }
    return h;
}

uint64_t randomWord() {
    uint64_t word = 0;
    if (getrandom(&word, sizeof(word), GRND_NONBLOCK) == static_cast<ssize_t>(sizeof(word)))
        return word;
    // Without entropy the name still differs between processes and saves; O_EXCL settles any clash.
    static std::atomic<uint64_t> serial(0);
    return hashText(std::to_string(static_cast<long>(getpid())).c_str()) ^ (serial++ * 0x9e3779b97f4a7c15ULL) ^
           static_cast<uint64_t>(time(nullptr));
}

bool endsWith(const char* text, const char* suffix) {
    const size_t n = strlen(text);
    const size_t m = strlen(suffix);
    return n >= m && memcmp(text + n - m, suffix, m) == 0;
}

// A lock of the whole file, owned by the open file description: it ends only when the last descriptor of that
// open ends, that is when the save ends or its process dies, wherever that process runs.
bool lockWholeFile(int fd, short type) {
    struct flock lock;
    memset(&lock, 0, sizeof(lock));
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool sameFile(int fd, const std::string& path) {
    struct stat byFd;
    struct stat byName;
    return fstat(fd, &byFd) == 0 && byFd.st_nlink > 0 && lstat(path.c_str(), &byName) == 0 &&
           byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
}

// Removes the temporary files in the folder that no save holds any more (their save was killed), whichever target
// they were for. A file whose lock cannot be taken belongs to a live save, or to a file system without locks: it is
// left alone.
void removeLeftovers(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (strncmp(name, kTempPrefix, sizeof(kTempPrefix) - 1) != 0 || !endsWith(name, kTempSuffix))
            continue;
        const std::string path = folder + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        // Removed while locked by us and still under its name: no save can take it up again in between.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lockWholeFile(fd, F_RDLCK) && sameFile(fd, path))
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
}

// The stream writes through these, so the errno of a write that failed is known whichever writer used the stream
// and whatever ran after it.
ssize_t streamWrite(void* cookie, const char* bytes, size_t n) {
    AiSafeSaveStream* stream = static_cast<AiSafeSaveStream*>(cookie);
    size_t done = 0;
    while (done < n) {
        const ssize_t written = ::write(stream->fd, bytes + done, n - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (stream->error == 0)
                stream->error = written < 0 ? errno : ENOSPC;
            break; // the stream sees the short count as a failed write
        }
        done += static_cast<size_t>(written);
    }
    return static_cast<ssize_t>(done);
}

int streamSeek(void* cookie, off64_t* offset, int whence) {
    const off64_t at = lseek64(static_cast<AiSafeSaveStream*>(cookie)->fd, *offset, whence);
    if (at < 0)
        return -1;
    *offset = at;
    return 0;
}

int streamClose(void* cookie) {
    return close(static_cast<AiSafeSaveStream*>(cookie)->fd);
}

// The rename is durable only once the folder's entry is on disk. Some file systems refuse to sync a folder;
// the file is then replaced all the same.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

} // namespace

AiSafeSave::~AiSafeSave() {
    if (m_fp)
        fclose(m_fp);
    // Removed before the lock ends, so no sweep meets a half-written file that is still named.
    if (!m_temp.empty())
        unlink(m_temp.c_str());
    if (m_fd >= 0)
        close(m_fd);
}

FILE* AiSafeSave::open(const char* fileName, AiSafeSaveMode mode) {
    if (m_fp) {
        m_error = EBUSY;
        return nullptr;
    }
    if (!fileName || !*fileName) {
        m_error = ENOENT;
        return nullptr;
    }
    m_error = 0;
    m_target = saveTarget(fileName);
    struct stat old;
    const bool exists = stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // A file the user made read-only is kept: a rename would replace it regardless of its mode. Without any write
    // permission bit it counts as read-only also for a user whom access() lets write anything.
    if (exists && access(m_target.c_str(), W_OK) != 0) {
        m_error = errno;
        return nullptr;
    }
    if (exists && (old.st_mode & 0222) == 0) {
        m_error = EACCES;
        return nullptr;
    }
    const std::string folder = folderOf(m_target);
    removeLeftovers(folder);

    const bool isPrivate = mode == AiSafeSave_Private;
    const uint64_t targetHash = hashText(baseNameOf(m_target).c_str());
    for (int attempt = 0; attempt < 100; attempt++) {
        char rest[64];
        snprintf(rest, sizeof(rest), "%s%016llx-%016llx%s", kTempPrefix, static_cast<unsigned long long>(targetHash),
                 static_cast<unsigned long long>(randomWord()), kTempSuffix);
        const std::string name = folder + "/" + rest;
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, isPrivate ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            m_error = errno;
            return nullptr;
        }
        // A sweep may have taken the new file between its creation and our lock: it is then its to remove, and the
        // save starts over with another name. A file system without these locks leaves the file unlocked, and
        // unswept.
        const bool locked = lockWholeFile(fd, F_WRLCK);
        if (!locked && (errno == EAGAIN || errno == EACCES)) {
            close(fd);
            continue;
        }
        if (!sameFile(fd, name)) {
            close(fd);
            continue;
        }
        // The target's permissions when it exists, as overwriting it in place would have kept them; a private file
        // stays readable by its owner only.
        if (exists && !isPrivate)
            fchmod(fd, old.st_mode & 07777);
        // The stream writes through its own descriptor; ours holds the lock until the rename is done.
        m_stream.fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        m_stream.error = 0;
        const cookie_io_functions_t calls = {nullptr, streamWrite, streamSeek, streamClose};
        m_fp = m_stream.fd >= 0 ? fopencookie(&m_stream, "wb", calls) : nullptr;
        if (!m_fp) {
            m_error = errno;
            if (m_stream.fd >= 0)
                close(m_stream.fd);
            m_stream.fd = -1;
            unlink(name.c_str());
            close(fd);
            return nullptr;
        }
        m_temp = name;
        m_fd = fd;
        return m_fp;
    }
    m_error = EEXIST;
    return nullptr;
}

bool AiSafeSave::commit(bool written) {
    if (!m_fp)
        return false;
    // A write that failed refuses the save whatever the caller says: the stream drops the bytes of a failed write,
    // so its flush may find nothing left to fail on.
    bool ok = written;
    if (m_stream.error != 0 || ferror(m_fp)) {
        m_error = m_stream.error != 0 ? m_stream.error : EIO;
        ok = false;
    }
    // On disk before the rename: a power loss afterwards leaves the old file or the whole new one. The first call
    // that fails says why; a full disk may show only when the buffered bytes go out.
    if (ok && (fflush(m_fp) != 0 || fsync(m_stream.fd) != 0)) {
        m_error = m_stream.error != 0 ? m_stream.error : errno;
        ok = false;
    }
    if (fclose(m_fp) != 0 && ok) {
        m_error = m_stream.error != 0 ? m_stream.error : errno;
        ok = false;
    }
    m_fp = nullptr;
    m_stream.fd = -1;
    if (ok && rename(m_temp.c_str(), m_target.c_str()) != 0) {
        m_error = errno;
        ok = false;
    }
    // A refused save leaves nothing behind at once, not only when the save goes; removed before the lock ends.
    if (!ok)
        unlink(m_temp.c_str());
    m_temp.clear();
    close(m_fd);
    m_fd = -1;
    if (ok)
        syncFolder(folderOf(m_target));
    return ok;
}

bool aiSafeSaveBytes(const char* fileName, const char* data, size_t size, AiSafeSaveMode mode, int* error) {
    AiSafeSave save;
    FILE* fp = save.open(fileName, mode);
    const bool saved = fp && save.commit(size == 0 || fwrite(data, 1, size, fp) == size);
    if (error)
        *error = saved ? 0 : save.error();
    return saved;
}
