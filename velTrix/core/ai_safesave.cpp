#include "ai_safesave.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary files are hidden and named ".vtsave-<target>-<host>-<pid>-<serial>.tmp", where target and host are
// hashes: the name stays short whatever the target's length, and tells whose and which process's file it is.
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

// Another machine's process on a shared folder has pids that mean nothing here: its files are never touched.
uint32_t hostHash() {
    char host[256] = {0};
    gethostname(host, sizeof(host) - 1);
    return static_cast<uint32_t>(hashText(host));
}

// ".vtsave-<target>-<host>-": the part of the name shared by every temporary file of this target on this machine.
std::string tempStem(const std::string& target) {
    char stem[64];
    snprintf(stem, sizeof(stem), "%s%016llx-%08x-", kTempPrefix,
             static_cast<unsigned long long>(hashText(baseNameOf(target).c_str())), hostHash());
    return stem;
}

bool endsWith(const char* text, const char* suffix) {
    const size_t n = strlen(text);
    const size_t m = strlen(suffix);
    return n >= m && memcmp(text + n - m, suffix, m) == 0;
}

// Removes the temporary files of earlier saves of the target whose process has ended (killed during a save).
// A file of a live process, or of one whose state cannot be told, is left alone.
void removeLeftovers(const std::string& folder, const std::string& stem) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (strncmp(name, stem.c_str(), stem.size()) != 0 || !endsWith(name, kTempSuffix))
            continue;
        char* end = nullptr;
        errno = 0;
        const long pid = strtol(name + stem.size(), &end, 10);
        if (errno != 0 || end == name + stem.size() || *end != '-' || pid <= 0 || pid == getpid())
            continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = folder + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            unlink(path.c_str());
    }
    closedir(dir);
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
    if (!m_temp.empty())
        unlink(m_temp.c_str());
}

FILE* AiSafeSave::open(const char* fileName) {
    if (m_fp || !fileName || !*fileName)
        return nullptr;
    m_target = saveTarget(fileName);
    struct stat old;
    const bool exists = stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // A file the user made read-only is kept: a rename would replace it regardless of its mode. Without any write
    // permission bit it counts as read-only also for a user whom access() lets write anything.
    if (exists && (access(m_target.c_str(), W_OK) != 0 || (old.st_mode & 0222) == 0))
        return nullptr;
    const std::string folder = folderOf(m_target);
    const std::string stem = tempStem(m_target);
    removeLeftovers(folder, stem);

    static std::atomic<unsigned> serial(0);
    for (int attempt = 0; attempt < 100; attempt++) {
        char rest[48];
        snprintf(rest, sizeof(rest), "%ld-%x%s", static_cast<long>(getpid()), serial++, kTempSuffix);
        const std::string name = folder + "/" + stem + rest;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        m_temp = name;
        // The target's permissions when it exists, as overwriting it in place would have kept them.
        if (exists)
            fchmod(fd, old.st_mode & 07777);
        m_fp = fdopen(fd, "wb");
        if (!m_fp)
            close(fd);
        return m_fp;
    }
    return nullptr;
}

bool AiSafeSave::commit(bool written) {
    if (!m_fp)
        return false;
    // On disk before the rename: a power loss afterwards leaves the old file or the whole new one.
    bool ok = written && fflush(m_fp) == 0 && fsync(fileno(m_fp)) == 0;
    ok = fclose(m_fp) == 0 && ok;
    m_fp = nullptr;
    if (!ok || rename(m_temp.c_str(), m_target.c_str()) != 0)
        return false;
    m_temp.clear();
    syncFolder(folderOf(m_target));
    return true;
}

bool aiSafeSaveBytes(const char* fileName, const char* data, size_t size) {
    AiSafeSave save;
    FILE* fp = save.open(fileName);
    if (!fp)
        return false;
    const bool written = size == 0 || fwrite(data, 1, size, fp) == size;
    return save.commit(written);
}
