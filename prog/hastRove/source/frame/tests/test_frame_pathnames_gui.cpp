// A project in a folder whose name holds spaces and letters beyond ASCII, through the real frame: opened, saved
// under such a name, the shimming report, the DXF, a diagram's picture and the diagrams written into that folder, a
// new project made from an assembly-control file of such a name, the settings kept under such a home, and the saved
// file opened again, from the menu and from the command line. Every name on disk must be the UTF-8 name that was
// chosen, and every window and page must show it.
#include "ai_glviewbasedialog.h"
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "diagram/hr_diaparent.h"
#include "frame/ai_frame.h"
#include "frame/hr_framesettings.h"
#include "frame/tests/hr_frame_fixture.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "shared/ai_diaparent.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names as the file system holds them (UTF-8): ü, Ø, Ü, ä and ñ are ISO-8859-1 letters, ł and € lie beyond it.
const char* const kFolder = "Br\xc3\xbc"
                            "cke \xc3\x98 2026/\xc3\x9c"
                            "berbau \xc3\xb1";
const char* const kSettingsHome = "Einstellungen \xc3\xa4 \xc5\x82";
const char* const kProject = "Ger\xc3\xbcst \xc3\x98 \xc5\x82";

wxString shown(const std::string& bytes) {
    return wxString::FromUTF8(bytes.c_str());
}

class HRPathNamesGui : public HRFrameFixture {
protected:
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", (HRConfigEnvironment::s_folder + "/" + kSettingsHome).c_str(), 1);
        HRFrameFixture::SetUp();
        m_place = m_folder + "/" + kFolder;
        fs::create_directories(m_place);
        // The project names its import files only: nothing else is read with it.
        fs::copy_file(m_sample, m_place + "/small-bridge.hrb");
    }
    void TearDown() override {
        HRFrameFixture::TearDown();
        fs::remove_all(HRConfigEnvironment::s_folder + "/" + kSettingsHome);
        setenv("XDG_CONFIG_HOME", (HRConfigEnvironment::s_folder + "/config").c_str(), 1);
    }
    const char* sampleName() const override { return "hastrove/small-bridge.hrb"; }

    void fileCommand(wxFrame* frame, int id, const std::string& answer) {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_File, answer.c_str());
        ASSERT_TRUE(guiTest::chooseMenu(frame, id));
        EXPECT_EQ(script.remaining(), 0);
    }
    void expectCurrent(const std::string& path) {
        EXPECT_EQ(m_frame->currentFile(), shown(path));
        EXPECT_EQ(m_frame->GetTitle(), "TAZU hastRove: " + shown(path));
    }
    // Joint 0 of the first component outside the first stage: the report of all shims has a page for it.
    void prepareAShim() {
        AComponent* compo = m_frame->data().componentAt(0);
        ASSERT_GE(compo->segmentCount(), 2);
        HRBuildStep step;
        step.SegA = step.SegB = 1;
        compo->BuildSteps.assign(1, step);
        compo->joint(0)->Active = 1;
    }

    std::string m_place;
};

TEST_F(HRPathNamesGui, OpenSaveExportAndReopenInAFolderWithLettersBeyondAscii) {
    const std::string opened = m_place + "/small-bridge.hrb";
    fileCommand(m_frame, AiFrameId_OpenProject, opened);
    expectCurrent(opened);
    const int components = m_frame->data().componentCount();
    ASSERT_GT(components, 0);

    // Save As without the extension: it is added to the name as chosen.
    const std::string saved = m_place + "/" + kProject + ".hrb";
    fileCommand(m_frame, AiFrameId_SaveProjectAs, m_place + "/" + kProject);
    EXPECT_TRUE(fs::is_regular_file(saved));
    expectCurrent(saved);
    EXPECT_EQ(m_frame->diaParent()->GetTitle(), "TAZU hastRove Diagrams: " + shown(saved));

    prepareAShim();
    const std::string base = m_place + "/Grundriss \xc3\xa4\xe2\x82\xac";
    // A diagram window whose picture is saved.
    AiDiaParent* parent = m_frame->diaParent();
    ASSERT_TRUE(command(AiFrameId_ShowDiagrams));
    AiGlViewBaseDialog* diagram = dynamic_cast<HrDiaFiles&>(parent->program())
                                      .addDisplacement(*parent, "AsCast", HRProjValue_Y, AIString("AsCast y station"));
    ASSERT_TRUE(diagram && diagram->canvas());
    guiTest::flushEvents();
    struct Export {
        const char* what;
        std::string answer;  // as typed into the file dialog
        std::string written; // the file the export makes
        AiPromptKind prompt;
        std::function<void()> run;
        std::function<wxString()> kept; // the name the export remembers
    };
    const Export exports[] = {
        {"shimming report", base + ".pdf", base + ".pdf", AiPrompt_PrintFile,
         [this] {
             ASSERT_TRUE(command(AiFrameId_ReportAllShims));
             m_frame->printSetup().print(m_frame);
             for (wxWindow* window : wxTopLevelWindows)
                 if (dynamic_cast<wxPreviewFrame*>(window))
                     window->Close(true);
             guiTest::flushEvents();
         },
         nullptr},
        {"DXF", base, base + ".dxf", AiPrompt_File, [this] { command(AiFrameId_SaveDxf); },
         [this] { return m_frame->dxfFileName(); }},
        {"picture", base + ".png", base + ".png", AiPrompt_File,
         [&] { guiTest::sendCommand(diagram->toolBar(), AiGlViewTool_Save); },
         [&] { return shown(diagram->lastPicturePath().text()); }},
        {"diagrams", m_place + "/Diagramme \xc3\xb6", m_place + "/Diagramme \xc3\xb6.hrb", AiPrompt_File,
         [this] { guiTest::chooseMenu(m_frame->diaParent(), HrDiaParentId_SaveFile); },
         [this] { return shown(m_frame->diaParent()->lastFile().text()); }},
    };
    std::vector<std::string> expected{"small-bridge.hrb", std::string(kProject) + ".hrb"};
    for (const Export& e : exports) {
        SCOPED_TRACE(e.what);
        {
            AiPromptScript script(hrFailOnPrompt);
            script.answerText(e.prompt, e.answer.c_str());
            e.run();
            EXPECT_EQ(script.remaining(), 0);
        }
        EXPECT_TRUE(fs::is_regular_file(e.written) && fs::file_size(e.written) > 0);
        if (e.kept)
            EXPECT_EQ(e.kept(), shown(e.written));
        expected.push_back(fs::path(e.written).filename().string());
    }
    // Nothing was written under another spelling of the names.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(vtTest::folderNames(m_place), expected);
    // The diagram added above is dropped without a question.
    m_frame->updateTitle(false, true);
    // The report's header names the project in the report's 8-bit text: ł, beyond it, as '?'.
    const std::string text = m_folder + "/report.txt";
    if (std::system(("pdftotext '" + exports[0].written + "' '" + text + "' 2>/dev/null").c_str()) == 0)
        EXPECT_NE(fileBytes(text).find("Ger\xc3\xbcst \xc3\x98 ?"), std::string::npos) << fileBytes(text);

    fileCommand(m_frame, AiFrameId_OpenProject, opened);
    fileCommand(m_frame, AiFrameId_OpenProject, saved);
    expectCurrent(saved);
    EXPECT_EQ(m_frame->data().componentCount(), components);

    // A new project from an assembly-control file of such a name: the project keeps the name's bytes, and reads them
    // back.
    const std::string transfer = m_place + "/Montage \xc3\x9f \xc5\x82.hrbt";
    fs::copy_file(testdataPath("assembly/small-bridge.hrbt"), transfer);
    const std::string made = m_place + "/Neu \xc3\xb1.hrb";
    {
        AIStringList offered;
        for (const char* name :
             {"Bridge - G_1: CSD_1, G_1: CSU_2", "Bridge - G_2: CSU_1, Bridge - G_2: CSU_3, Bridge - G_2: CSU_2",
              "Bridge2 - G_1: CSU_1", "Bridge2 - G_1: CSU_3"})
            offered.append(name, -1);
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_File, transfer.c_str()).answerLines(offered).answerText(AiPrompt_File, made.c_str());
        guiTest::driveModal({hrPress(wxID_OK)}, [&] { command(AiFrameId_NewFromTransfer); });
        EXPECT_EQ(script.remaining(), 0);
    }
    expectCurrent(made);
    ASSERT_EQ(m_frame->data().componentCount(), 4);
    fileCommand(m_frame, AiFrameId_OpenProject, saved);
    fileCommand(m_frame, AiFrameId_OpenProject, made);
    ASSERT_TRUE(m_frame->data().ImportFiles.tail);
    EXPECT_STREQ(m_frame->data().ImportFiles.tail->text.text(), transfer.c_str());
    expected.insert(expected.end(), {fs::path(transfer).filename().string(), fs::path(made).filename().string()});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(vtTest::folderNames(m_place), expected);

    // Named on the command line.
    restart(saved);
    expectCurrent(saved);
    EXPECT_EQ(m_frame->data().componentCount(), components);

    // The recent list is kept under a home of such a name, and read back at the next start.
    restart();
    EXPECT_TRUE(fs::is_regular_file(HRConfigEnvironment::s_folder + "/" + kSettingsHome + "/Tazu/HastRove.conf"));
    AiRegKey key(kHastRoveRegKey);
    const std::vector<std::string> recent = key.queryList("RecentProj", 10);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent[0], saved);
    ASSERT_FALSE(m_frame->recentProjects().IsEmpty());
    EXPECT_EQ(m_frame->recentProjects()[0], shown(saved));
    EXPECT_EQ(m_frame->recentProjects()[1], shown(made));
}

} // namespace
