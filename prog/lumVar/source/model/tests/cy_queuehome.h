// The casting-report queue of one test: XDG_DATA_HOME points at a new temporary folder while the object lives,
// then at what it was before, and the folder goes.
#ifndef LUMVAR_MODEL_TESTS_CY_QUEUEHOME_H
#define LUMVAR_MODEL_TESTS_CY_QUEUEHOME_H

#include <cstdlib>
#include <filesystem>
#include <string>

class CYQueueHome {
public:
    CYQueueHome() {
        char pattern[] = "/tmp/cyqueueXXXXXX";
        m_dir = mkdtemp(pattern);
        const char* old = std::getenv("XDG_DATA_HOME");
        m_hadXdg = old != nullptr;
        m_oldXdg = old ? old : "";
        setenv("XDG_DATA_HOME", m_dir.c_str(), 1);
    }
    ~CYQueueHome() {
        if (m_hadXdg)
            setenv("XDG_DATA_HOME", m_oldXdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    CYQueueHome(const CYQueueHome&) = delete;
    CYQueueHome& operator=(const CYQueueHome&) = delete;

    const std::string& dir() const { return m_dir; }
    std::string queue() const { return m_dir + "/TazuLumVar"; }

private:
    std::string m_dir;
    std::string m_oldXdg;
    bool m_hadXdg = false;
};

#endif
