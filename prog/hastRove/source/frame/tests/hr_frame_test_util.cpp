/*
 * Gives the frame GUI tests reproducible surroundings: SetUp creates a fresh temporary folder and
 * fixes configuration path, time zone and history clock before GLUT starts, and TearDown resets
 * the clock and deletes the folder.
 */
#include "frame/tests/hr_frame_test_util.h"

#include "model/ai_history.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

std::string HRConfigEnvironment::s_folder;

void HRConfigEnvironment::SetUp() {
    // mkdtemp writes the final name into this buffer, so it has to be a writable array.
    char pattern[] = "/tmp/hastrove_gui_XXXXXX";
    s_folder = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", (s_folder + "/config").c_str(), 1);
    setenv("TZ", "UTC", 1);
    tzset();
    aiSetClock(hrFixedClock);
    int argc = 1;
    char name[] = "hastRoveFrameGuiTests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
}

void HRConfigEnvironment::TearDown() {
    aiSetClock(nullptr);
    std::filesystem::remove_all(s_folder);
}

std::string testdataPath(const std::string& name) {
    const char* root = std::getenv("VT_TESTDATA");
    return std::string(root ? root : "testdata") + "/" + name;
}

long long hrFixedClock() {
    return 1767323045LL; // 2026-01-02 03:04:05 UTC
}
