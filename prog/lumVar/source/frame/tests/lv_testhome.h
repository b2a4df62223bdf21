// Settings and data of a lumVar frame test program live in a temporary home, removed after the last test, so a
// run never reads or changes the user's; GLUT starts once for the views.
#ifndef LUMVAR_TESTS_LV_TESTHOME_H
#define LUMVAR_TESTS_LV_TESTHOME_H

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class LvTestHome : public ::testing::Environment {
public:
    // prefix names the temporary folder, program is GLUT's program name.
    LvTestHome(std::string prefix, std::string program) : m_prefix(std::move(prefix)), m_program(std::move(program)) {}

    void SetUp() override {
        std::string pattern = "/tmp/" + m_prefix + "_XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        s_folder = mkdtemp(buffer.data());
        setenv("XDG_CONFIG_HOME", (s_folder + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (s_folder + "/data").c_str(), 1);
        int argc = 1;
        std::vector<char> name(m_program.begin(), m_program.end());
        name.push_back('\0');
        char* argv[] = {name.data(), nullptr};
        glutInit(&argc, argv);
    }
    void TearDown() override { std::filesystem::remove_all(s_folder); }

    // The temporary home of the running program.
    static inline std::string s_folder;

private:
    std::string m_prefix;
    std::string m_program;
};

#endif
