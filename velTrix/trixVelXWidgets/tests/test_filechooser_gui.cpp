// The toolkit's own file chooser, as a user meets it under a window manager: a path typed there and Return chooses
// the file; Escape chooses nothing. Every other test answers the chooser through a prompt script. And the one
// conversion of a file name between the file system's bytes and wx text, as the toolkit has set it up.
#include "ai_inputdialogs.h"
#include "ai_pathtext.h"
#include "ai_programstart.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <X11/keysym.h>

#include <cstdio>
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

// A name from a dialog, the command line or a recent list reaches the file system as its bytes and comes back to
// the same wx text: letters beyond ISO-8859-1 included, and a name that is not UTF-8 (one byte per letter, as
// earlier versions wrote "Gerüst.lvb") still names its file.
TEST(FileNameText, BytesComeBackUnchangedAndShowTheirLetters) {
    const std::string folder = fs::temp_directory_path().string() + "/vt-names-" + std::to_string(getpid());
    fs::create_directories(folder);
    const struct {
        const char* what;
        std::string bytes;
        bool utf8; // shown as the UTF-8 letters of the bytes; otherwise shown somehow, never empty
    } cases[] = {
        {"blanks", folder + "/Bridge 1 A.lvb", true},
        {"ISO-8859-1 letters",
         folder + "/Br\xc3\xbc"
                  "cke \xc3\x98 \xc3\x9c"
                  "berbau \xc3\xb1.lvb",
         true},
        {"letters beyond ISO-8859-1", folder + "/Most \xc5\x82 \xc4\xb0 \xe2\x82\xac.tnb", true},
        {"one Latin-1 byte per letter", folder + "/Ger\xfcst \xd8.lvb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString shown = aiPathText(c.bytes.c_str());
        if (c.utf8)
            EXPECT_EQ(shown, wxString::FromUTF8(c.bytes.c_str()));
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(std::string(aiPathBytes(shown).text()), c.bytes);
        // Named on the command line, as main() keeps it.
        char program[] = "program";
        std::string argument = c.bytes;
        char* argv[] = {program, &argument[0]};
        aiKeepArguments(2, argv);
        EXPECT_EQ(aiArgumentPath(0), shown);
        EXPECT_EQ(aiArgumentPath(1), wxString());
        // A file written under the name as shown is the file of those bytes.
        FILE* file = std::fopen(aiPathBytes(aiArgumentPath(0)).text(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        EXPECT_TRUE(fs::is_regular_file(c.bytes));
        fs::remove(c.bytes);
    }
    aiKeepArguments(0, nullptr);
    EXPECT_TRUE(aiArguments().empty());
    EXPECT_TRUE(aiPathText(static_cast<const char*>(nullptr)).empty());
    EXPECT_EQ(aiPathBytes(wxString()).getLength(), 0);
    fs::remove_all(folder);
}

} // namespace
