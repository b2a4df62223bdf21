#include "ai_safesave.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    // The target's permissions when it exists, as overwriting it in place would have kept them.
    struct stat old;
    const bool keepMode = stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    static std::atomic<unsigned> serial(0);
    for (int attempt = 0; attempt < 100; attempt++) {
        char suffix[64];
        snprintf(suffix, sizeof(suffix), ".tmp%x%x%lx", static_cast<unsigned>(getpid()), serial++,
                 static_cast<unsigned long>(clock()) & 0xfffffUL);
        const std::string name = m_target + suffix;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        m_temp = name;
        if (keepMode)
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
    const bool closed = fclose(m_fp) == 0;
    m_fp = nullptr;
    if (!written || !closed || rename(m_temp.c_str(), m_target.c_str()) != 0)
        return false;
    m_temp.clear();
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
