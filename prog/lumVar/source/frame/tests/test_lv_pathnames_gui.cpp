// File names with spaces and letters beyond ASCII through lumVar's main frame: the project in such a folder opens,
// saves under such a name, exports, reopens and comes back from the recent list; settings and the dump queue live
// under a home of such a name; the new-project wizard keeps a transfer file of such a name. Every file must reach
// the disk under the name as typed (UTF-8), and titles, status line and log show it as typed.
#include "ai_glviewbasedialog.h"
#include "ai_gteitem.h"
#include "ai_guireleasetestengine.h"
#include "ai_prompt.h"
#include "ai_rtefile.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"
#include "model/cy_cumuldata.h"
#include "model/cy_finsegment.h"
#include "model/tests/cy_export_fixture.h"
#include "model/tests/cy_project_fixture.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_glmaindialog.h"
#include "shared/ai_logframe.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/prntbase.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "Brücke Ø 2026/Überbau ñ" in UTF-8: blanks, and letters of two bytes.
const char* const kProjectFolder = "Br\xc3\xbc"
                                   "cke \xc3\x98 2026/\xc3\x9c"
                                   "berbau \xc3\xb1";
// "Heim ä": the home of the settings and the dump queue.
const char* const kHome = "Heim \xc3\xa4";

// A name as the user typed it: the UTF-8 bytes read as text.
wxString typed(const std::string& bytes) {
    return wxString::FromUTF8(bytes.c_str());
}

// Every name below the folder is UTF-8: a file whose name took one Latin-1 byte per letter shows here.
std::vector<std::string> namesNotUtf8(const std::string& folder) {
    std::vector<std::string> bad;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (typed(name).empty())
            bad.push_back(entry.path().string());
    }
    return bad;
}

std::vector<std::string> segmentNames(const CYCumulData& model) {
    std::vector<std::string> names;
    for (const FinSegment* segment : model.m_castYard.m_segments)
        names.push_back(segment->m_name.text());
    return names;
}

class LvPathNamesTest : public LvFrameTest {
protected:
    LvPathNamesTest() { m_startSize = wxSize(1250, 800); }

    void SetUp() override {
        LvFrameTest::SetUp();
        // Settings and the dump queue under a home of such a name: the XDG folders left to their defaults below it.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            m_environment.push_back({name, value ? value : "", value != nullptr});
        }
        m_home = path(kHome);
        fs::create_directories(m_home);
        setenv("HOME", m_home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        // The sample and the files it names, copied beside each other as in testdata/.
        m_dir = path(kProjectFolder);
        fs::create_directories(m_dir + "/lumvar");
        fs::create_directories(m_dir + "/transfer");
        for (const char* file : {"lumvar/sample.lvb", "lumvar/sample.cyx", "transfer/small-bridge.xtb"})
            fs::copy_file(lvTestdata(file), m_dir + "/" + file);
    }
    void TearDown() override {
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<wxPreviewFrame*>(w))
                w->Close(true);
        guiTest::flushEvents();
        LvFrameTest::TearDown();
        for (const Variable& v : m_environment) {
            if (v.set)
                setenv(v.name, v.value.c_str(), 1);
            else
                unsetenv(v.name);
        }
        EXPECT_EQ(namesNotUtf8(m_folder), std::vector<std::string>());
    }

    std::string statusText() { return frame()->GetStatusBar()->GetStatusText(0).ToStdString(wxConvUTF8); }
    std::string logText() { return frame()->logFrame()->textCtrl()->GetValue().ToStdString(wxConvUTF8); }
    std::string transferField() {
        AiRemoteCtrl* ctrl = frame()->controlPane()->findCtrl("Gen_TransFile");
        return ctrl && ctrl->asLabelCtrl() ? ctrl->asLabelCtrl()->GetValue().ToStdString(wxConvUTF8) : "?";
    }
    std::string title() { return frame()->GetTitle().ToStdString(wxConvUTF8); }

    struct Variable {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Variable> m_environment;
    std::string m_home;
    std::string m_dir;
};

} // namespace

// The way of a project through the frame in a folder of such a name. Each file command answers the file dialog
// with a name of such letters and must write exactly that name.
TEST_F(LvPathNamesTest, ProjectOpensSavesExportsAndReopensUnderItsName) {
    const std::string sample = m_dir + "/lumvar/sample.lvb";
    ASSERT_TRUE(openProject(sample));
    EXPECT_EQ(title(), "TAZU lumVar: " + sample);
    EXPECT_EQ(transferField(), "../transfer/small-bridge.xtb") << "the name the sample stores";
    const std::vector<std::string> segments = segmentNames(model());
    const AIString transferXml = model().m_transferXml;
    ASSERT_FALSE(segments.empty());
    // The queue folder below the home, named in the log as the user reads it.
    EXPECT_NE(logText().find("myLocalDir " + m_home + "/.local/share/TazuLumVar"), std::string::npos) << logText();

    // "Gerüst Ø.lvb", then the casting yard opened from the folder and saved as "Gießbett ñ.cyx".
    const std::string saved = m_dir + "/lumvar/Ger\xc3\xbcst \xc3\x98.lvb";
    const std::string yard = m_dir + "/lumvar/Gie\xc3\x9f"
                                     "bett \xc3\xb1.cyx";
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, saved.c_str())
            .answerText(AiPrompt_File, (m_dir + "/lumvar/sample.cyx").c_str())
            .answerText(AiPrompt_File, yard.c_str());
        command(AiFrameId_SaveProjectAs);
        EXPECT_TRUE(fs::exists(saved));
        EXPECT_EQ(frame()->currentFile(), typed(saved));
        EXPECT_EQ(title(), "TAZU lumVar: " + saved);
        command(AiFrameId_OpenCastYard);
        command(AiFrameId_SaveCastYard);
        EXPECT_EQ(script.remaining(), 0) << lvLastLine(script.shown());
        EXPECT_TRUE(fs::exists(yard));
    }
    // The autosave backup beside it, opened again under the project's name.
    const std::string backup = m_dir + "/lumvar/Ger\xc3\xbcst \xc3\x98.lvbak";
    EXPECT_TRUE(frame()->fileState().modified()) << "the yard was read";
    EXPECT_TRUE(frame()->autoSaveToFile());
    EXPECT_TRUE(fs::exists(backup));
    {
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, backup.c_str());
        command(AiFrameId_OpenProjectBak);
        EXPECT_EQ(script.remaining(), 0) << lvLastLine(script.shown());
    }
    EXPECT_EQ(frame()->currentFile(), typed(saved));
    EXPECT_EQ(title(), "TAZU lumVar: " + saved);

    // The diagrams: their file saved and read again, and a picture of the default diagram's canvas.
    command(AiFrameId_ShowDiagrams);
    AiDiaParent* diagrams = frame()->diaParent();
    EXPECT_EQ(diagrams->GetTitle().ToStdString(wxConvUTF8), "TAZU lumVar Diagrams: " + saved);
    guiTest::chooseMenu(diagrams, AiDiaParentId_ShowManager);
    guiTest::flushEvents();
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { guiTest::pressButton(diagrams->manager(), kAiGlMainDefaultButton); });
    guiTest::flushEvents();
    AiGlViewBaseDialog* window = diagrams->findDiagramWindow("DefaultDia");
    ASSERT_NE(window, nullptr);
    const std::string diagramFile = m_dir + "/Diagramme \xc3\xbc.lvdx";
    const std::string screenshot = m_dir + "/Schirm \xc3\xb6.png";
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, diagramFile.c_str())
            .answerText(AiPrompt_File, diagramFile.c_str())
            .answerText(AiPrompt_File, screenshot.c_str());
        guiTest::chooseMenu(diagrams, AiDiaParentId_SaveFile);
        guiTest::chooseMenu(diagrams, AiDiaParentId_OpenFile);
        guiTest::sendCommand(window->toolBar(), AiGlViewTool_Save);
        EXPECT_EQ(script.remaining(), 0) << lvLastLine(script.shown());
    }
    EXPECT_STREQ(diagrams->lastFile().text(), diagramFile.c_str());
    EXPECT_TRUE(fs::exists(diagramFile));
    EXPECT_TRUE(fs::exists(screenshot));

    // The exports from projects with cast segments, each named as typed; the status line and the log say where.
    // A new start of the frame closes the diagram windows before the project is replaced.
    struct Export {
        int command;
        AiPromptKind prompt;
        std::string chosen;
        std::string written;
        const char* what;
        bool golden; // the golden export project, else the fixture with the mould data its dumps need
    };
    const std::vector<Export> exports = {
        {AiFrameId_ExportHrAll, AiPrompt_File, "Montage \xc3\x9f.hrxt", "Montage \xc3\x9f.hrbt",
         "Assembly control data", true},
        {AiFrameId_DumpAFile, AiPrompt_File, "G\xc3\xbcsse \xc3\x98", "G\xc3\xbcsse \xc3\x98.xml", "Casting data dump",
         false},
        {AiFrameId_ExportDxf, AiPrompt_File, "Lageplan \xc3\xbc.dxf", "Lageplan \xc3\xbc.dxf", "DXF drawing", false},
        {AiFrameId_PrintGeneral, AiPrompt_PrintFile, "Bericht \xc3\xb1.pdf", "Bericht \xc3\xb1.pdf", "General report",
         false},
    };
    for (size_t i = 0; i < exports.size(); ++i) {
        const Export& e = exports[i];
        SCOPED_TRACE(e.written);
        if (i == 0 || e.golden != exports[i - 1].golden) {
            startFrame();
            if (e.golden) {
                ASSERT_TRUE(cyMakeGoldenExportProject(model()));
            } else {
                cyMakeFixtureProject(model());
                cyAddMouldFitPoints(model(), "M1");
            }
        }
        const std::string chosen = m_dir + "/" + e.chosen, written = m_dir + "/" + e.written;
        AiPromptScript script(lvFailPrompt);
        script.answerText(e.prompt, chosen.c_str());
        command(e.command);
        EXPECT_EQ(script.remaining(), 0) << lvLastLine(script.shown());
        EXPECT_GT(fs::exists(written) ? fs::file_size(written) : 0, 0u);
        const std::string note = std::string(e.what) + " written to '" + written + "'";
        EXPECT_EQ(statusText(), note);
        EXPECT_NE(logText().find(note), std::string::npos) << note;
    }

    // The saved project reads back as the sample was; the file keeps the stored transfer name as it was.
    ASSERT_TRUE(openProject(saved));
    EXPECT_EQ(segmentNames(model()), segments);
    EXPECT_STREQ(model().m_transferFileName.text(), "../transfer/small-bridge.xtb");
    EXPECT_TRUE(model().m_transferXml == transferXml);
    EXPECT_EQ(title(), "TAZU lumVar: " + saved);

    // The recent list, kept in the settings below the home, opens it again after a new start.
    closeFrame();
    const std::string settings = m_home + "/.config/Tazu/LumVarII.conf";
    EXPECT_NE(vtTest::fileBytes(settings).find(saved), std::string::npos) << settings;
    AiFrame* restarted = startFrame();
    ASSERT_FALSE(restarted->recentMenuList().IsEmpty());
    EXPECT_EQ(restarted->recentMenuList()[0], typed(saved));
    EXPECT_EQ(restarted->GetMenuBar()->GetLabel(AiFrameId_OpenRecentFirst), typed(saved));
    {
        // A failure would tell with a message: scripted, it fails the test instead of waiting for a click.
        AiPromptScript script(lvFailPrompt);
        command(AiFrameId_OpenRecentFirst);
    }
    EXPECT_EQ(restarted->currentFile(), typed(saved));
    EXPECT_EQ(segmentNames(model()), segments);

    // Named on the command line.
    {
        AiPromptScript script(lvFailPrompt);
        startFrame({saved});
    }
    EXPECT_EQ(frame()->currentFile(), typed(saved));
    EXPECT_EQ(title(), "TAZU lumVar: " + saved);

    // The release-test engine records the open as the file's bytes and opens the same file on replay.
    AiFrame* recording = startFrame({"-rte"});
    recording->testEngine()->Hide();
    ASSERT_TRUE(openProject(saved));
    const AiGTEItem* item = recording->testEngine()->m_last;
    ASSERT_NE(item, nullptr);
    EXPECT_STREQ(item->name.text(), "OpenProj");
    EXPECT_STREQ(aiRteFileSystemPath(item->data).text(), saved.c_str());
    const AIString replayed = item->data;
    ASSERT_TRUE(openProject(sample));
    {
        AiPromptScript script(lvFailPrompt);
        EXPECT_TRUE(recording->setGeneralParamToValue("OpenProj", replayed));
    }
    EXPECT_EQ(recording->currentFile(), typed(saved));
    EXPECT_EQ(segmentNames(model()), segments);
}

// The new-project wizard with a transfer file of such a name: the project keeps the file's bytes, shows its letters
// (ł beyond ISO-8859-1 too), and reads them back after a save.
TEST_F(LvPathNamesTest, NewProjectKeepsTheTransferFileName) {
    const std::string transfer = m_dir + "/transfer/\xc3\x9c"
                                         "bergabe \xc3\xb1 \xc5\x82.xtb";
    fs::copy_file(m_dir + "/transfer/small-bridge.xtb", transfer);
    const std::string project = m_dir + "/Neu \xc3\xbc.lvb";
    AiFrame* f = frame();
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, transfer.c_str())
            .answerText(AiPrompt_File, (m_dir + "/lumvar/sample.cyx").c_str())
            .answerText(AiPrompt_File, project.c_str());
        newProjectThroughWizard();
        EXPECT_EQ(script.remaining(), 0) << lvLastLine(script.shown());
    }
    EXPECT_EQ(f->currentFile(), typed(project));
    EXPECT_STREQ(model().m_transferFileName.text(), transfer.c_str());
    EXPECT_EQ(f->lastTransferFile(), typed(transfer));
    EXPECT_EQ(transferField(), transfer);

    ASSERT_TRUE(openProject(project));
    EXPECT_STREQ(model().m_transferFileName.text(), transfer.c_str());
    EXPECT_EQ(transferField(), transfer);
    EXPECT_FALSE(segmentNames(model()).empty());
}
