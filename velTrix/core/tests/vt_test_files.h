// Files as the tests of every library and program read them back.
#ifndef VELTRIX_CORE_TESTS_VT_TEST_FILES_H
#define VELTRIX_CORE_TESTS_VT_TEST_FILES_H

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vtTest {

// The file's bytes as they are on disk; empty when it cannot be read.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names of what a folder holds, sorted: a save that leaves a temporary file behind shows in it.
inline std::vector<std::string> folderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Makes writes past a size fail for the whole process while it lives, as a full disk does ("File too large"): the
// writers' failure paths run on real files.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

// Makes a folder read-only for this process while it lives. Root writes into a folder whatever its mode, so for
// root the folder is mounted read-only over itself in a mount namespace of the process's own; other users get the
// folder's write bits taken. ok() is false, why() saying why, when neither can be done.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& folder) : m_folder(folder) {
        if (geteuid() != 0) {
            m_chmod = chmod(folder.c_str(), 0555) == 0;
            if (!m_chmod)
                m_why = std::string("chmod: ") + strerror(errno);
            return;
        }
        m_why = mountReadOnly();
    }
    ~ReadOnlyFolder() {
        if (m_mounted)
            umount2(m_folder.c_str(), MNT_DETACH);
        if (m_chmod)
            chmod(m_folder.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool ok() const { return m_why.empty(); }
    const std::string& why() const { return m_why; }

private:
    // Empty when done, otherwise the step that failed and the system's reason.
    std::string mountReadOnly() {
        const char* folder = m_folder.c_str();
        if (unshare(CLONE_NEWNS) != 0)
            return failed("unshare");
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return failed("private mounts");
        if (mount(folder, folder, nullptr, MS_BIND, nullptr) != 0)
            return failed("bind mount");
        m_mounted = true;
        if (mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            return failed("read-only remount");
        return std::string();
    }
    static std::string failed(const char* step) {
        return std::string(step) + ": " + strerror(errno) + " (root is stopped only by a read-only mount)";
    }

    std::string m_folder;
    std::string m_why;
    bool m_mounted = false;
    bool m_chmod = false;
};

} // namespace vtTest

#endif
