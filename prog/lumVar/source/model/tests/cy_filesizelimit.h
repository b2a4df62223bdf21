// Makes writes past a size fail for the whole process while it lives, as a full disk does: the writers' failure
// paths run on real files.
#ifndef LUMVAR_MODEL_TESTS_CY_FILESIZELIMIT_H
#define LUMVAR_MODEL_TESTS_CY_FILESIZELIMIT_H

#include <sys/resource.h>

#include <csignal>

class CYFileSizeLimit {
public:
    explicit CYFileSizeLimit(rlim_t bytes) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CYFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    CYFileSizeLimit(const CYFileSizeLimit&) = delete;
    CYFileSizeLimit& operator=(const CYFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

#endif
