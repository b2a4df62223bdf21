// A project in a folder whose name holds spaces and letters beyond ASCII, through the real frame: opened, saved
// under such a name, each export written into that folder, the settings kept under such a home, and the saved file
// opened again, from the menu, the recent list and the command line. Every name on disk must be the UTF-8 name that
// was chosen, and every window must show it.
#include "ai_logview.h"
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "ai_valuectrls.h"
#include "diagram/ai_diagramframe.h"
#include "edit/ai_editframe.h"
#include "edit/ai_edittransfer.h"
#include "frame/ai_frame.h"
#include "frame/tests/tn_frame_fixture.h"
#include "frame/tn_settings.h"
#include "gui_harness.h"
#include "model/bitransfer.h"
#include "model/proj_baseitem.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tnTest::failTest;

// Names as the file system holds them (UTF-8): ü, Ø, Ü and ñ are ISO-8859-1 letters, ł and € lie beyond it.
const char* const kFolder = "Br\xc3\xbc"
                            "cke \xc3\x98 2026/\xc3\x9c"
                            "berbau \xc3\xb1";
const char* const kSettingsHome = "Einstellungen \xc3\xa4 \xc5\x82";
const char* const kProject = "Ger\xc3\xbcst \xc3\x98 \xc5\x82";

wxString shown(const std::string& bytes) {
    return wxString::FromUTF8(bytes.c_str());
}

class FramePathTest : public tnTest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_place = m_folder + "/" + kFolder;
        fs::create_directories(m_place);
        // The sample refers to no other file: its transfer file is written by the export below.
        fs::copy_file(tnTest::samplePath(), m_place + "/sample.tnb");
        setenv("XDG_CONFIG_HOME", (m_folder + "/" + kSettingsHome).c_str(), 1);
        startFrame();
    }

    // A file command of the menu with the file prompt answered.
    void fileCommand(int id, const std::string& answer) {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, answer.c_str());
        ASSERT_TRUE(chooseMenu(id));
        EXPECT_EQ(script.remaining(), 0);
    }
    void expectCurrent(const std::string& path) {
        EXPECT_EQ(m_frame->getFileName(), shown(path));
        EXPECT_EQ(m_frame->GetTitle(), "TAZU tirNak: " + shown(path));
    }
    AiGlViewBaseDialog* openDiagram() {
        auto* diagram = dynamic_cast<AiGlViewBaseDialog*>(openFrame("Dia2D Axis"));
        if (diagram) {
            diagram->SetSize(500, 400);
            guiTest::flushEvents();
        }
        return diagram;
    }

    std::string m_place;
};

TEST_F(FramePathTest, OpenSaveExportAndReopenInAFolderWithLettersBeyondAscii) {
    fileCommand(AiFrameId_OpenProject, m_place + "/sample.tnb");
    expectCurrent(m_place + "/sample.tnb");
    ASSERT_NE(item("Transfer"), nullptr);

    // Save As without the extension: it is added to the name as chosen.
    const std::string saved = m_place + "/" + kProject + ".tnb";
    fileCommand(AiFrameId_SaveProjectAs, m_place + "/" + kProject);
    EXPECT_TRUE(fs::is_regular_file(saved));
    expectCurrent(saved);

    AiGlViewBaseDialog* diagram = openDiagram();
    ASSERT_NE(diagram, nullptr);
    AiEditFrame* transferFrame = openFrame("Transfer");
    ASSERT_NE(transferFrame, nullptr);
    auto* transfer = dynamic_cast<AiEditTransfer*>(transferFrame->getEditor());
    ASSERT_NE(transfer, nullptr);

    struct Export {
        const char* what;
        std::string answer;  // as typed into the file dialog
        std::string written; // the file the export makes
        AiPromptKind prompt;
        std::function<void()> run;
        std::function<AIString()> kept; // the name the export remembers, as bytes
    };
    const std::string plan = m_place + "/Lageplan \xc3\xa4\xe2\x82\xac";
    const Export exports[] = {
        {"transfer file",
         m_place + "/\xc3\x9c"
                   "bergabe \xc5\x82",
         m_place + "/\xc3\x9c"
                   "bergabe \xc5\x82.xtb",
         AiPrompt_File, [&] { guiTest::pressButton(transfer, AiEditTransfer_Export); },
         [this] { return item("Transfer")->m_biTransfer->m_fileName; }},
        {"picture", plan + ".png", plan + ".png", AiPrompt_File,
         [&] { guiTest::sendCommand(diagram->toolBar(), AiGlViewTool_Save); }, [&] { return diagram->pictureName(); }},
        {"DXF", plan, plan + ".dxf", AiPrompt_File, [&] { guiTest::sendCommand(diagram->toolBar(), AiGlViewTool_Dxf); },
         [&] { return diagram->dxfName(); }},
        {"PDF", plan + ".pdf", plan + ".pdf", AiPrompt_PrintFile, [&] { diagram->exportEpsPdf("PrintDC", 0); },
         nullptr},
    };
    std::vector<std::string> expected{"sample.tnb", std::string(kProject) + ".tnb"};
    for (const Export& e : exports) {
        SCOPED_TRACE(e.what);
        {
            AiPromptScript script(failTest);
            script.answerText(e.prompt, e.answer.c_str());
            e.run();
            EXPECT_EQ(script.remaining(), 0);
        }
        EXPECT_TRUE(fs::is_regular_file(e.written) && fs::file_size(e.written) > 0);
        if (e.kept)
            EXPECT_STREQ(e.kept().text(), e.written.c_str());
        expected.push_back(fs::path(e.written).filename().string());
    }
    // Nothing was written under another spelling of the names.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(vtTest::folderNames(m_place), expected);
    // The editor shows the name it wrote.
    const std::string exported = exports[0].written;
    EXPECT_EQ(transfer->findLabelCtrl("AiTransfileName")->GetValue(), shown(exported));

    // A failed write names the file in the message and in the log as chosen.
    const std::string missing = m_place + "/fehlt \xc3\xbc/plan.dxf";
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, missing.c_str()).answer(AiPrompt_Message, 5100);
        guiTest::sendCommand(diagram->toolBar(), AiGlViewTool_Dxf);
        ASSERT_EQ(script.remaining(), 0);
        EXPECT_NE(wxString(script.shown().tail->text.text(), wxConvISO8859_1).Find(shown(missing)), wxNOT_FOUND);
    }
    EXPECT_NE(m_frame->getLogCtrl(AiLogPage_General)->GetValue().Find("Error saving DXF '" + shown(missing) + "'"),
              wxNOT_FOUND);

    // The transfer file's name goes into the project file as the file system's bytes and comes back the same.
    ASSERT_TRUE(chooseMenu(AiFrameId_SaveProject));
    fileCommand(AiFrameId_OpenProject, m_place + "/sample.tnb");
    EXPECT_STREQ(item("Transfer")->m_biTransfer->m_fileName.text(), "small-bridge.xtb");
    fileCommand(AiFrameId_OpenProject, saved);
    expectCurrent(saved);
    EXPECT_STREQ(item("Transfer")->m_biTransfer->m_fileName.text(), exported.c_str());

    // The recent list is kept under a home of such a name, and read back at the next start.
    closeFrame();
    AiRegKey key(kTirNakRegKey);
    EXPECT_TRUE(fs::is_regular_file(m_folder + "/" + kSettingsHome + "/Tazu/TirNak.conf"));
    const std::vector<std::string> recent = key.queryList("recentProtoProj", 10);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent[0], saved);
    startFrame();
    ASSERT_FALSE(m_frame->recentList().IsEmpty());
    EXPECT_EQ(m_frame->recentList()[0], shown(saved));

    // Named on the command line.
    closeFrame();
    startFrame(saved);
    expectCurrent(saved);
    EXPECT_STREQ(item("Transfer")->m_biTransfer->m_fileName.text(), exported.c_str());
}

} // namespace
