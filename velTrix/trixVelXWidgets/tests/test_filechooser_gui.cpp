// The toolkit's own file chooser, as a user meets it under a window manager: a path typed there and Return chooses
// the file; Escape chooses nothing. Every other test answers the chooser through a prompt script.
#include "ai_inputdialogs.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(RealFileChooser, ATypedPathIsChosenAndEscapeChoosesNothing) {
    guiTest::WindowManager manager;
    if (!manager.running())
        GTEST_SKIP() << "openbox is not installed: the chooser is not checked under a window manager";
    // Typed through the display's keyboard without Shift: lower case letters, digits and "/.-" only.
    const std::string folder = "/tmp/vt-chooser-" + std::to_string(getpid());
    fs::create_directories(folder);
    const std::string path = folder + "/pick.txt";
    std::ofstream(path) << "a file to choose\n";
    wxFrame* host = guiTest::hostFrame();
    host->Show();
    guiTest::flushEvents();

    const struct {
        const char* what;
        guiTest::Step step;
        std::string chosen;
    } cases[] = {
        {"the path typed, Return",
         [&](wxDialog& chooser) {
             guiTest::keyboardType(&chooser, path);
             guiTest::keyboardChord(&chooser, {XK_Return});
             // The chooser looks the file up before it answers.
             for (int round = 0; round < 500 && chooser.IsShown(); ++round) {
                 guiTest::flushEvents();
                 wxMilliSleep(10);
             }
         },
         path},
        {"Escape", [](wxDialog& chooser) { guiTest::keyboardChord(&chooser, {XK_Escape}); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wxString chosen = "(the chooser did not return)";
        guiTest::driveModal({c.step}, [&] {
            chosen = selectAiFile(host, "Open", wxString::FromUTF8(folder), wxString(), "*.*", nullptr,
                                  wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        });
        EXPECT_EQ(std::string(chosen.utf8_str()), c.chosen);
        guiTest::flushEvents();
    }
    host->Hide();
    fs::remove_all(folder);
}

} // namespace
