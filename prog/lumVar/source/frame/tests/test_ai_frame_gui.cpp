// lumVar's main frame in real windows under Xvfb: first start, panes, opening and saving the sample project, files
// that do not read, autosave, the close question, the recent list in the settings store, casting-yard files and the
// information commands. Prompts are answered through the prompt script.
#include "ai_container.h"
#include "ai_guireleasetestengine.h"
#include "ai_msgdialog.h"
#include "ai_programstart.h"
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "ai_safesave.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "ai_xml.h"
#include "align/cy_setaligntab.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/lv_projectfile.h"
#include "frame/lv_settings.h"
#include "frame/tests/lv_frametest.h"
#include "gui_filecases.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "lumvar_appicon.h"
#include "model/ai_wxhistory.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_finsegment.h"
#include "model/cy_lvbfile.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "setup/cy_fitmouldgrid.h"
#include "setup/cy_stepseqitems.h"
#include "shared/ai_logframe.h"
#include "survey/cy_postcastsurvtab.h"
#include "survey/cy_precastsurvtab.h"
#include "views/cyglsetoutcorrwidget.h"
#include "views/cyglwidget.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FrameTest : public LvFrameTest {
protected:
    // What the frame is before it shows; tests show it where they need.
    FrameTest() { m_hiddenAtStart = true; }
    void SetUp() override {
        LvFrameTest::SetUp();
        m_sample = sampleCopy();
    }
    int segments() { return frame()->model().m_castYard.m_segments.count(); }
    // The sample's container lines with one text replaced, written as a project file.
    std::string editedSample(const char* name, const std::string& from, const std::string& to) {
        AIStringList lines;
        EXPECT_TRUE(aiOpenContFromFile(&lines, m_sample.c_str(), kCyProjectContainerTag, kCyProjectKey).isBlank());
        for (AIStringListItem* line = lines.first(); line; line = line->next) {
            std::string text = line->text.text();
            const size_t at = text.find(from);
            if (at != std::string::npos) {
                line->text = text.replace(at, from.size(), to).c_str();
                break;
            }
        }
        const std::string path = m_folder + "/" + name;
        EXPECT_TRUE(aiSaveContToFile(&lines, path.c_str(), kCyProjectContainerTag, kCyProjectKey).isBlank());
        return path;
    }
    // The project and casting-yard commands for the file-case tables; a refused open brings the log window forward.
    guiTest::FileCommandFrame fileCommandFrame() {
        guiTest::FileCommandFrame commands;
        commands.run = [this](int id) { command(id); };
        commands.projectFile = [this] { return std::string(frame()->currentFile().mb_str()); };
        commands.opens = {AiFrameId_OpenProject};
        commands.namesProject = {AiFrameId_SaveProjectAs};
        commands.prepare = [this] {
            frame()->setModified();
            frame()->logFrame()->Hide();
        };
        commands.changed = [this] { return frame()->fileState().modified(); };
        commands.change = [this] { frame()->setModified(); };
        commands.logShown = [this] { return frame()->logFrame()->IsShown(); };
        commands.programStart = [] { aiPrepareProgramStart("lumVar"); };
        return commands;
    }

    std::string m_sample;
};

} // namespace

TEST_F(FrameTest, FirstStartPanesAndMenus) {
    AiFrame* f = frame();
    EXPECT_EQ(f->GetTitle(), "TAZU lumVar: (VS '3.71-D4.6')");
    EXPECT_FALSE(f->IsShown());
    EXPECT_TRUE(f->isIdle());
    EXPECT_TRUE(f->autoSaveTimer().IsRunning());
    EXPECT_EQ(f->autoSaveTimer().GetInterval(), 5 * 60000);
    EXPECT_EQ(f->autoSaveAnyAccept(), 1);
    EXPECT_EQ(f->GetSize(), wxSize(kLvFirstStartWidth, kLvFirstStartHeight));
    guiTest::expectProgramIcon(f, lumVarAppIcon());
    // 150 in the frame's first 500 pixels; the pane area takes the sash gravity's share of the room beyond.
    EXPECT_EQ(f->splitter()->GetSashPosition(), 150 + (kLvFirstStartWidth - 500) * 8 / 10);
    wxMenuBar* bar = f->GetMenuBar();
    EXPECT_EQ(bar->FindMenuItem("&File", "Open Recent Projects"), wxNOT_FOUND);
    for (int id :
         {AiFrameId_OpenProject,    AiFrameId_SaveProject,    AiFrameId_SaveProjectAs,  AiFrameId_OpenCastYard,
          AiFrameId_SaveCastYard,   AiFrameId_OpenProjectBak, AiFrameId_Exit,           AiFrameId_AutoSaveSettings,
          AiFrameId_LayoutSettings, AiFrameId_ShowLogging,    AiFrameId_LogReleaseInfo, AiFrameId_ShowHistory,
          AiFrameId_LogVersionInfo, AiFrameId_About,          AiFrameId_NewProject,     AiFrameId_CastingSequence,
          AiFrameId_ReTransfer,     AiFrameId_ShowDiagrams,   AiFrameId_ExportDxf,      AiFrameId_DumpBClear})
        EXPECT_TRUE(bar->IsEnabled(id)) << id;

    // The panes and the control area are known to the release-test engine by their remote names.
    const char* const names[] = {"WinGeneral",       "WinCastyard",     "WinSettingOut",     "WinSetAlign",
                                 "WinPrecastSurvey", "WinStepSeqItems", "WinPostcastSurvey", "WinAiControlArea"};
    for (const char* name : names) {
        const RTEWinInfo* info = f->testEngine()->findRegistered(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_NE(info->window(), nullptr) << name;
    }
    EXPECT_NE(f->testEngine()->findRegistered("AiFrame"), nullptr);
    // Pane 3 is the alignment pane over the frame's model.
    EXPECT_EQ(f->testEngine()->findRegistered("WinSetAlign")->window(), f->setAlignTab());
    EXPECT_EQ(f->pane(kLvPaneSetAlign), f->setAlignTab());
    EXPECT_EQ(f->testEngine()->findRegistered("WinStepSeqItems")->window(), f->stepSeqItems());
    EXPECT_EQ(f->pane(kLvPaneStepSeq), f->stepSeqItems());

    struct PaneCase {
        int index;
        int shown; // -1: none
        const char* caption;
    };
    const PaneCase cases[] = {{0, 0, "Global View"},      {3, 3, "Set alignments"},  {7, -1, "Set alignments"},
                              {-1, -1, "Set alignments"}, {6, 6, "Postcast survey"}, {5, 5, "As Cast Step"}};
    for (const PaneCase& c : cases) {
        f->showPane(c.index);
        for (int i = 0; i < kLvPaneCount; ++i)
            EXPECT_EQ(f->pane(i)->IsShown(), i == c.shown) << c.index << " pane " << i;
        EXPECT_EQ(f->paneCaption()->GetLabel(), c.caption) << c.index;
    }
    EXPECT_EQ(AiFrame::paneName(7), "Unknown");
    // Ctrl+R shows the release-test window only after a start with "-rte".
    guiTest::sendCommand(f, AiFrameId_ShowTestEngine);
    EXPECT_FALSE(f->testEngine()->IsShown());
    EXPECT_EQ(AiFrame::paneName(1), "Casting Yard View");

    // The slots of the casting steps answer "not done" until their Parts are built.
    int kind = 0, flag = 0;
    EXPECT_FALSE(f->startNextStep(nullptr, kind));
    EXPECT_FALSE(f->correctLastStep(nullptr, kind, flag));
    EXPECT_EQ(f->realignSegmentsOfMould("Mould 1", 1), 0);
    EXPECT_FALSE(f->setGeneralParamToValue("NoSuchCommand", "x"));
    EXPECT_TRUE(f->setGeneralParamToValue("OnResetCompo", "Bridge: S1"));
    EXPECT_STREQ(f->resetComponentRequest().text(), "Bridge: S1");
}

// The command line's project that does not open: the open operation's message, the start title stays. "-rte"
// alone: the release-test window records.
TEST_F(FrameTest, CommandLineStarts) {
    {
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_Message, 5100);
        startFrame({"-RTE"});
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(lvLastLine(script.captions()), "Error open file");
    }
    EXPECT_EQ(frame()->GetTitle(), "TAZU lumVar: (VS '3.71-D4.6')");
    EXPECT_TRUE(frame()->fileState().recent().empty());

    AiFrame* rte = startFrame({"-rte"});
    EXPECT_TRUE(rte->testEngine()->IsShown());
    EXPECT_EQ(rte->testEngine()->getMode(), AiTEMode_Rec);
    rte->testEngine()->Hide();
    guiTest::sendCommand(rte, AiFrameId_ShowTestEngine);
    EXPECT_TRUE(rte->testEngine()->IsShown());
}

// The title follows the file and the changes; once saved from the frame, open then save writes the bytes read.
TEST_F(FrameTest, OpenSaveRoundTripAndTitles) {
    AiFrame* f = frame();
    f->SetSize(0, 0, 900, 700);
    f->Show();
    ASSERT_TRUE(openSample());
    EXPECT_EQ(f->GetTitle(), wxString("TAZU lumVar: ") + m_sample);
    EXPECT_GT(segments(), 0);
    EXPECT_EQ(f->model().m_castYard.m_moulds.count(), 2);
    EXPECT_EQ(f->fileState().recent().front(), m_sample);

    f->setModified();
    EXPECT_EQ(f->GetTitle(), wxString("TAZU lumVar:  * ") + m_sample);
    EXPECT_TRUE(f->fileState().modified());
    command(AiFrameId_SaveProject);
    EXPECT_EQ(f->GetTitle(), wxString("TAZU lumVar: ") + m_sample);
    // The sample keeps no current sequence: the frame chose the first one, and that is what was saved.
    const std::string saved = vtTest::fileBytes(m_sample);
    EXPECT_NE(saved, vtTest::fileBytes(lvTestdata("lumvar/sample.lvb")));
    {
        CYCumulData reread;
        AiWxHistory history;
        reread.m_history = &history;
        AIString detail;
        ASSERT_EQ(lvReadProjectFile(reread, m_sample.c_str(), detail), LVOpen_Ok) << detail.text();
        EXPECT_EQ(reread.m_castSeqName, f->model().m_activeSeqTags.first()->text);
        EXPECT_EQ(reread.m_castYard.m_segments.count(), segments());
    }
    // A second cycle through the frame: the same bytes (the history does not grow). The as-cast step pane keeps no
    // segment of the project the open replaced.
    BridgeInfo& bridge = f->model().m_bridges.first()->item;
    f->stepSeqItems()->prepareStep(&bridge, bridge.finSegmentAt(0), StepCastTemplate());
    ASSERT_NE(f->stepSeqItems()->segment(), nullptr);
    ASSERT_TRUE(openSample());
    EXPECT_EQ(f->stepSeqItems()->segment(), nullptr);
    EXPECT_EQ(f->stepSeqItems()->cpRows().count(), 0);
    command(AiFrameId_SaveProject);
    EXPECT_EQ(vtTest::fileBytes(m_sample), saved) << "open then save changed the project";

    // Save As under a name with another extension: ".lvb" is appended, and the new name heads the recent list.
    AiPromptScript script(lvFailPrompt);
    script.answerText(AiPrompt_File, (m_folder + "/copy.txt").c_str());
    command(AiFrameId_SaveProjectAs);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(fs::exists(m_folder + "/copy.txt.lvb"));
    EXPECT_EQ(f->currentFile(), wxString(m_folder + "/copy.txt.lvb"));
    EXPECT_EQ(f->fileState().recent().size(), 2u);
    guiTest::saveScreenshot(f, "lumvar_frame_sample.png");
}

// A save asks before it replaces a file of the final name, which the extension rule makes of the name as typed;
// "No" goes back to the dialog, where Cancel saves nothing.
TEST_F(FrameTest, SavesAskBeforeReplacingTheFileOfTheFinalName) {
    ASSERT_TRUE(openSample());
    const std::vector<guiTest::ReplaceCase> cases = {
        {AiFrameId_SaveProjectAs, "victim", "victim.lvb", false, nullptr, nullptr},
        {AiFrameId_SaveProjectAs, "victim.LVX", "victim.lvb", false, "other", "other.lvb"},
        {AiFrameId_SaveProjectAs, "victim", "victim.lvb", true, nullptr, "victim.lvb"},
        {AiFrameId_SaveCastYard, "yard", "yard.cyx", false, nullptr, nullptr},
        {AiFrameId_SaveCastYard, "yard.cyx", "yard.cyx", true, nullptr, "yard.cyx"},
    };
    guiTest::runReplaceCases(fileCommandFrame(), m_folder, cases);
}

// A file that does not read must not cost the project on screen nor its file name, so that Save never writes an
// empty project over the good file; the message says why, and the log window with the reader's lines comes forward.
TEST_F(FrameTest, FilesThatDoNotReadChangeNothing) {
    const std::string good = vtTest::fileBytes(m_sample);
    const std::string cut = m_folder + "/cut.lvb";
    std::ofstream(cut, std::ios::binary) << good.substr(0, good.size() / 2);
    const std::string wrongKey = m_folder + "/key.lvb";
    {
        AIStringList lines;
        ASSERT_TRUE(aiOpenContFromFile(&lines, m_sample.c_str(), kCyProjectContainerTag, kCyProjectKey).isBlank());
        ASSERT_TRUE(aiSaveContToFile(&lines, wrongKey.c_str(), kCyProjectContainerTag, "0123456789").isBlank());
    }
    const std::string deep = guiTest::nestedElements(300);
    const std::string hugeNameCut = "the element '" + std::string(kAIXmlQuotedMax, 'n') + "...' is not closed";
    guiTest::FileCommandFrame commands = fileCommandFrame();
    int before = 0;
    const auto prepare = commands.prepare;
    commands.prepare = [&] {
        ASSERT_TRUE(openSample());
        before = segments();
        ASSERT_GT(before, 0);
        prepare();
    };
    commands.expectKept = [&] {
        EXPECT_EQ(segments(), before);
        EXPECT_EQ(frame()->GetStatusBar()->GetStatusText(0), "Welcome to LumVar!");
    };
    const int open = AiFrameId_OpenProject;
    const guiTest::FileFault none = guiTest::FileFault_None;
    const std::vector<guiTest::FailureCase> cases = {
        {"cut", open, cut, none, "Error open file|", "Unhandled error on open file!\nthe file ends at line "},
        {"wrong key", open, wrongKey, none, "Error open file|",
         "Unhandled error on open file!\nthe file is not a lumVar project or is damaged"},
        {"broken XML", open, editedSample("xml.lvb", "</TazuLumVarLin>", "</Wrong>"), none, "Error open file|",
         ": the element 'TazuLumVarLin' is not closed before the end tag 'Wrong'"},
        {"a name of 100,000 characters", open,
         editedSample("name.lvb", "</TazuLumVarLin>", "<" + std::string(100000, 'n') + "></TazuLumVarLin>"), none,
         "Error open file|", hugeNameCut.c_str()},
        {"too deep", open, editedSample("deep.lvb", "</TazuLumVarLin>", deep + "</TazuLumVarLin>"), none,
         "Error open file|", "nested deeper than 256 levels"},
        {"non-number", open, editedSample("number.lvb", "NumberOfDigits='", "NumberOfDigits='four"), none,
         "Error reading data!|", "in the attribute 'NumberOfDigits' of the element 'CYGeneral' is not a number"},
        {"transfer version", open,
         editedSample("transfer.lvb", "TransferVersion=&apos;TazuTransV004&apos;",
                      "TransferVersion=&apos;Unknown&apos;"),
         none, "Error reading data!|", "Critical error reading project data"},
    };
    guiTest::runFailureCases(commands, cases);
    // Save writes the project that stayed, not an empty one.
    command(AiFrameId_SaveProject);
    CYCumulData reread;
    AiWxHistory history;
    reread.m_history = &history;
    AIString detail;
    ASSERT_EQ(lvReadProjectFile(reread, m_sample.c_str(), detail), LVOpen_Ok) << detail.text();
    EXPECT_EQ(reread.m_castYard.m_segments.count(), segments());
}

namespace {

// A generated project of 300 segments in the folder, large enough for every step of a progress window to show;
// empty when it could not be written.
std::string writeLargeProject(const std::string& folder, int segments = 300) {
    const std::string large = folder + "/large.lvb";
    CYTestHistory history;
    CYCumulData model;
    model.m_history = &history;
    cyMakeGeneratedProject(model, segments, 10, 4);
    AIString error;
    return cySaveProjectFile(model, large.c_str(), error) ? large : std::string();
}

} // namespace

// Opening a large project shows the progress window over the frame at each step, with the busy cursor. Cancel at any
// step keeps the project that was open, its file name, title and unsaved changes, and the window goes. A close
// request and a menu command that come during the open do not run inside it; the close is answered after it.
TEST_F(FrameTest, OpenShowsItsProgressAndCancelKeepsTheOpenProject) {
    frame()->Show();
    ASSERT_TRUE(openSample());
    frame()->setModified();
    const int before = segments();
    const wxString title = frame()->GetTitle();
    // Each step shows with the window shown at once: a smaller project keeps the table of steps quick.
    const std::string large = writeLargeProject(m_folder, 60);
    ASSERT_FALSE(large.empty());
    const std::vector<wxString> steps = {"Reading the file",     "Reading the project data",
                                         "Reading the bridge",   "Reading the casting sequences",
                                         "Reading the segments", "Placing the segments"};
    guiTest::cancelAtEachStep(
        frame(), steps,
        [&] {
            AiPromptScript script(lvFailPrompt);
            script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, large.c_str());
            command(AiFrameId_OpenProject);
            EXPECT_EQ(script.remaining(), 0);
        },
        [&] {
            EXPECT_EQ(segments(), before);
            EXPECT_EQ(frame()->currentFile(), wxString(m_sample));
            EXPECT_EQ(frame()->GetTitle(), title);
            EXPECT_TRUE(frame()->fileState().modified());
        });
    // Not cancelled, the same file opens whole.
    ASSERT_TRUE(openProject(large));
    EXPECT_EQ(segments(), 60);
}

// The open goes on in its progress window until the frame shows the project: the panes, views and diagrams take it
// and the views draw it, the busy cursor throughout and Cancel greyed out once the project was replaced. The global
// view's first paint of the new project is part of the open, not left for after it.
TEST_F(FrameTest, OpenShowsItsProgressUntilTheFrameShowsTheProject) {
    frame()->Show();
    ASSERT_TRUE(openSample());
    guiTest::flushEvents();
    const std::string large = writeLargeProject(m_folder, 60);
    ASSERT_FALSE(large.empty());
    wxWindow* view = dynamic_cast<wxWindow*>(frame()->model().m_glMain);
    ASSERT_NE(view, nullptr) << "the global view";
    // Whether the busy cursor showed at each paint of the global view with the new project.
    std::vector<bool> paints;
    const auto onPaint = [&](wxPaintEvent& event) {
        if (segments() == 60)
            paints.push_back(AiBusyCursor::active());
        event.Skip();
    };
    view->Bind(wxEVT_PAINT, onPaint);
    {
        guiTest::ProgressRecorder progress(frame());
        ASSERT_TRUE(openProject(large));
        const std::vector<wxString> steps = {
            "Reading the file",     "Reading the project data", "Reading the bridge",  "Reading the casting sequences",
            "Reading the segments", "Placing the segments",     "Showing the project", "Opening the diagrams",
            "Drawing the project"};
        EXPECT_EQ(progress.steps(), steps);
        progress.expectShownBusyAndModal();
        for (size_t i = 0; i < progress.seen().size(); ++i)
            EXPECT_EQ(progress.seen()[i].cancellable, i < 6) << progress.seen()[i].step;
    }
    view->Unbind(wxEVT_PAINT, onPaint);
    guiTest::expectProgressGone(frame());
    ASSERT_FALSE(paints.empty()) << "the global view never drew the project";
    EXPECT_TRUE(paints.front()) << "the first paint of the project came after the open";
    EXPECT_EQ(segments(), 60);
}

// Saving a large project shows its steps in the progress window; Cancel at any step keeps the file on disk byte for
// byte, leaves no temporary file beside it, and the project stays open and marked changed. Not cancelled, the save
// writes it.
TEST_F(FrameTest, SaveShowsItsProgressAndCancelKeepsTheFile) {
    frame()->Show();
    const std::string large = writeLargeProject(m_folder);
    ASSERT_FALSE(large.empty());
    ASSERT_TRUE(openProject(large));
    ASSERT_EQ(segments(), 300);
    frame()->setModified();
    const std::string before = vtTest::fileBytes(large);
    const wxString title = frame()->GetTitle();
    const std::vector<std::string> filesBefore = vtTest::folderNames(m_folder);
    guiTest::cancelAtEachStep(
        frame(), {"Writing the project data", "Writing the segments", "Writing the diagrams and casting reports"},
        [&] {
            AiPromptScript script(lvFailPrompt);
            command(AiFrameId_SaveProject);
            EXPECT_EQ(script.remaining(), 0) << "a cancelled save is no failure to tell";
        },
        [&] {
            EXPECT_EQ(vtTest::fileBytes(large), before);
            EXPECT_EQ(vtTest::folderNames(m_folder), filesBefore) << "a temporary file was left";
            EXPECT_EQ(segments(), 300);
            EXPECT_EQ(frame()->currentFile(), wxString(large));
            EXPECT_EQ(frame()->GetTitle(), title);
            EXPECT_TRUE(frame()->fileState().modified());
        });

    command(AiFrameId_SaveProject);
    EXPECT_FALSE(frame()->fileState().modified());
    EXPECT_NE(vtTest::fileBytes(large), before) << "the frame's state is saved with the project";
    ASSERT_TRUE(openProject(large));
    EXPECT_EQ(segments(), 300);
}

// Saves that cannot write: a read-only target, a disk that takes only part of the file (the file size limit stands
// in for a full disk). The user is told which file and why; the file, the file name and the star stay.
TEST_F(FrameTest, FailedSavesAreShownWithTheirReason) {
    ASSERT_TRUE(openSample());
    const std::string good = vtTest::fileBytes(m_sample);
    const std::string yard = m_folder + "/yard.cyx";
    std::ofstream(yard) << "old yard";
    const char* const project = "Error writing data!|Unable to save the project to '@'!\n";
    const char* const castYard = "Error writing data!|Unable to save the casting yard to '@'!\n";
    const std::vector<guiTest::FailureCase> cases = {
        {"read-only save", AiFrameId_SaveProject, "", guiTest::FileFault_ReadOnly, project, "'!\nPermission denied"},
        {"read-only save as", AiFrameId_SaveProjectAs, m_sample, guiTest::FileFault_ReadOnly, project,
         "'!\nPermission denied"},
        {"read-only casting yard", AiFrameId_SaveCastYard, yard, guiTest::FileFault_ReadOnly, castYard,
         "'!\nPermission denied"},
        {"full disk save", AiFrameId_SaveProject, "", guiTest::FileFault_FullDisk, project, "'!\nFile too large"},
        {"file-size limit save", AiFrameId_SaveProject, "", guiTest::FileFault_SizeLimit, project,
         "'!\nFile too large"},
        {"full disk casting yard", AiFrameId_SaveCastYard, yard, guiTest::FileFault_FullDisk, castYard,
         "'!\nFile too large"},
    };
    guiTest::runFailureCases(fileCommandFrame(), cases);
    EXPECT_EQ(vtTest::fileBytes(m_sample), good);
}

// The backup is written by the timer's handler, beside the project, once per change; it is cut at the file name's
// last '.', never at a folder's.
TEST_F(FrameTest, AutoSaveByItsHandler) {
    ASSERT_TRUE(openSample());
    // Saved once, the file holds what the frame made of the sample (its chosen sequence, its fitted view).
    command(AiFrameId_SaveProject);
    wxTimerEvent tick(frame()->autoSaveTimer());
    const std::string backup = m_folder + "/sample.lvbak";
    frame()->ProcessWindowEvent(tick);
    EXPECT_FALSE(fs::exists(backup)) << "nothing changed";
    frame()->setModified();
    frame()->ProcessWindowEvent(tick);
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(vtTest::fileBytes(backup), vtTest::fileBytes(m_sample));
    EXPECT_TRUE(frame()->fileState().modified()) << "the backup does not save the project";
    fs::remove(backup);
    frame()->ProcessWindowEvent(tick);
    EXPECT_FALSE(fs::exists(backup)) << "no change since the last autosave";
    frame()->autoSaveAfterAccept();
    EXPECT_FALSE(fs::exists(backup));

    // While a command runs the tick waits.
    frame()->setModified();
    {
        AiIdleGuard busy(frame());
        frame()->ProcessWindowEvent(tick);
        EXPECT_FALSE(fs::exists(backup));
    }
    frame()->autoSaveAfterAccept();
    EXPECT_TRUE(fs::exists(backup));

    // A folder with a '.' and a file name without one.
    fs::create_directories(m_folder + "/a.b");
    const std::string plain = m_folder + "/a.b/p";
    fs::copy_file(m_sample, plain);
    ASSERT_TRUE(openProject(plain));
    frame()->setModified();
    frame()->ProcessWindowEvent(tick);
    EXPECT_TRUE(fs::exists(plain + ".lvbak"));
    EXPECT_FALSE(fs::exists(m_folder + "/a.lvbak"));
}

// Another window (or program) saved the open project meanwhile, replaced it in place or removed it: Save asks, and
// each answer does what it says.
TEST_F(FrameTest, SaveAsksBeforeWritingOverAFileChangedOnDisk) {
    guiTest::runChangedOnDiskCases(fileCommandFrame(), AiFrameId_SaveProject, m_sample,
                                   {{guiTest::DiskChange_SavedByAnother, wxID_CANCEL},
                                    {guiTest::DiskChange_SavedByAnother, AI_ID_SAVE_NO},
                                    {guiTest::DiskChange_Removed, wxID_CANCEL},
                                    {guiTest::DiskChange_Removed, wxID_OK},
                                    {guiTest::DiskChange_WrittenInPlace, wxID_OK},
                                    {guiTest::DiskChange_SavedByAnother, wxID_OK}});
}

// The question shows as a real dialog over the frame, its buttons saying what they do; Cancel writes nothing.
TEST_F(FrameTest, ChangedOnDiskQuestionShows) {
    frame()->Show();
    ASSERT_TRUE(openSample());
    frame()->setModified();
    ASSERT_TRUE(aiSafeSaveBytes(m_sample.c_str(), "theirs", 6));
    std::vector<wxString> labels;
    wxString text;
    guiTest::driveModal({[&](wxDialog& d) {
                             for (wxWindow* child : d.GetChildren()) {
                                 if (wxButton* button = dynamic_cast<wxButton*>(child))
                                     labels.push_back(button->GetLabelText());
                                 else if (wxStaticText* label = dynamic_cast<wxStaticText*>(child))
                                     text += label->GetLabel();
                             }
                             EXPECT_EQ(d.GetTitle(), "File Changed on Disk");
                         },
                         guiTest::pressStep(wxID_CANCEL)},
                        [&] { command(AiFrameId_SaveProject); });
    EXPECT_EQ(labels, (std::vector<wxString>{"Overwrite", "Save As...", "Cancel"}));
    EXPECT_NE(text.Find("changed on disk"), wxNOT_FOUND) << text;
    EXPECT_EQ(vtTest::fileBytes(m_sample), "theirs");
    EXPECT_TRUE(frame()->fileState().modified());
}

// Both windows autosave into the same backup: one the other wrote is not written over; autosave waits for Save.
TEST_F(FrameTest, AutoSaveLeavesAnotherWindowsBackup) {
    ASSERT_TRUE(openSample());
    wxTimerEvent tick(frame()->autoSaveTimer());
    const std::string backup = m_folder + "/sample.lvbak";
    frame()->setModified();
    frame()->ProcessWindowEvent(tick);
    ASSERT_TRUE(fs::exists(backup));
    ASSERT_TRUE(aiSafeSaveBytes(backup.c_str(), "theirs", 6));
    for (int i = 0; i < 2; ++i) {
        frame()->setModified();
        frame()->ProcessWindowEvent(tick);
        EXPECT_EQ(vtTest::fileBytes(backup), "theirs") << i;
    }
    command(AiFrameId_SaveProject);
    frame()->setModified();
    frame()->ProcessWindowEvent(tick);
    EXPECT_EQ(vtTest::fileBytes(backup), vtTest::fileBytes(m_sample)) << "after the user's save autosave goes on";
}

TEST_F(FrameTest, CloseAsksAndAStepKeepsTheFrame) {
    ASSERT_TRUE(openSample());
    frame()->setModified();
    wxWeakRef<wxWindow> alive(frame());
    {
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_SaveClose, 5101);
        EXPECT_FALSE(frame()->Close(false));
        EXPECT_EQ(script.remaining(), 0);
    }
    frame()->setStepOpen(true);
    {
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_Message, 5100);
        EXPECT_FALSE(frame()->Close(false));
        EXPECT_STREQ(script.captions().first()->text.text(), "Unable to conduct demanded action!");
        // Commands are refused the same way.
        script.answer(AiPrompt_Message, 5100);
        command(AiFrameId_SaveProject);
        EXPECT_EQ(script.remaining(), 0);
    }
    frame()->setStepOpen(false);
    {
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_SaveClose, 5104);
        EXPECT_TRUE(frame()->Close(false));
    }
    guiTest::flushEvents();
    EXPECT_FALSE(alive);
    EXPECT_EQ(vtTest::fileBytes(m_sample), vtTest::fileBytes(lvTestdata("lumvar/sample.lvb")))
        << "No closes without saving";

    // The release-test engine's "QuitMainFrame" closes without a question.
    frame()->setModified();
    wxWeakRef<wxWindow> second(frame());
    int status = -1;
    frame()->setExitStatusTarget(&status);
    EXPECT_TRUE(frame()->setGeneralParamToValue("QuitMainFrame", ""));
    guiTest::flushEvents();
    EXPECT_FALSE(second);
    EXPECT_EQ(status, 0);
}

// The recent list goes through the settings store: a stored list longer than ten keeps ten, so the submenu's ids
// stay below Save's.
TEST_F(FrameTest, RecentListThroughTheSettingsStore) {
    {
        AiRegKey key(kLumVarRegKey);
        key.create();
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += m_folder + "/p" + std::to_string(i) + ".lvb*";
        key.setString("RecentProj", text.c_str());
    }
    wxMenuBar* bar = frame()->GetMenuBar();
    EXPECT_EQ(frame()->recentMenuList().GetCount(), 10u);
    EXPECT_NE(bar->FindItem(AiFrameId_OpenRecentFirst + 9), nullptr);
    EXPECT_EQ(bar->FindItem(AiFrameId_OpenRecentFirst + 10), nullptr);
    ASSERT_TRUE(openSample());
    closeFrame();

    // Written one value per path, the list joined by earlier versions gone.
    AiRegKey key(kLumVarRegKey);
    const std::vector<std::string> stored = key.queryList("RecentProj", 20);
    ASSERT_EQ(stored.size(), 10u);
    EXPECT_EQ(stored[0], m_sample);
    EXPECT_EQ(stored[1], m_folder + "/p0.lvb");
    EXPECT_FALSE(key.hasValue("RecentProj"));

    // The recent item opens its entry; an entry that no longer reads is logged and changes nothing.
    command(AiFrameId_OpenRecentFirst);
    EXPECT_EQ(frame()->currentFile(), wxString(m_sample));
    {
        AiPromptScript script(lvFailPrompt);
        script.answer(AiPrompt_Message, 5100);
        command(AiFrameId_OpenRecentFirst + 1);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(frame()->currentFile(), wxString(m_sample));

    // A '*' is a letter of a file name: the entry comes back whole after a restart and opens its project.
    const std::string starred = m_folder + "/Ger\xc3\xbcst*neu \xc5\x82.lvb";
    fs::copy_file(m_sample, starred);
    ASSERT_TRUE(openProject(starred));
    closeFrame();
    ASSERT_GE(frame()->recentMenuList().GetCount(), 2u);
    EXPECT_EQ(frame()->recentMenuList()[0], wxString::FromUTF8(starred.c_str()));
    EXPECT_EQ(frame()->recentMenuList()[1], wxString(m_sample));
    AiPromptScript noMessage(lvFailPrompt);
    command(AiFrameId_OpenRecentFirst);
    EXPECT_EQ(frame()->currentFile(), wxString::FromUTF8(starred.c_str()));
}

// The casting-yard file is known as this window last wrote it: another window's save of it since is not written over
// without a question, after the chooser's own.
TEST_F(FrameTest, CastingYardSaveAsksWhenTheFileChangedOnDisk) {
    ASSERT_TRUE(openSample());
    const std::string yard = m_folder + "/yard.cyx";
    const std::string mine = m_folder + "/mine.cyx";
    auto saveYard = [&](const std::string& file, int answer, const std::string& then) {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, file.c_str()).answer(AiPrompt_YesNo, wxID_OK);
        script.answer(AiPrompt_ThreeWay, answer);
        if (!then.empty())
            script.answerText(AiPrompt_File, then.c_str());
        command(AiFrameId_SaveCastYard);
        EXPECT_EQ(script.remaining(), 0);
    };
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, yard.c_str());
        command(AiFrameId_SaveCastYard);
    }
    const std::string ours = vtTest::fileBytes(yard);
    ASSERT_TRUE(aiSafeSaveBytes(yard.c_str(), "theirs", 6));
    saveYard(yard, wxID_CANCEL, "");
    EXPECT_EQ(vtTest::fileBytes(yard), "theirs");
    saveYard(yard, AI_ID_SAVE_NO, mine);
    EXPECT_EQ(vtTest::fileBytes(yard), "theirs");
    EXPECT_EQ(vtTest::fileBytes(mine), ours);
    ASSERT_TRUE(aiSafeSaveBytes(mine.c_str(), "theirs", 6));
    saveYard(mine, wxID_OK, "");
    EXPECT_EQ(vtTest::fileBytes(mine), ours);
}

TEST_F(FrameTest, CastingYardFilesAndFailedWrites) {
    ASSERT_TRUE(openSample());
    const std::string yard = m_folder + "/yard.cyx";
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, yard.c_str());
        command(AiFrameId_SaveCastYard);
        EXPECT_EQ(script.remaining(), 0);
    }
    ASSERT_TRUE(fs::exists(yard));
    {
        // A name typed without the extension gets it: the Open dialog's filter would hide the file.
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, (m_folder + "/typed").c_str());
        command(AiFrameId_SaveCastYard);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_TRUE(fs::exists(m_folder + "/typed.cyx"));
        EXPECT_FALSE(fs::exists(m_folder + "/typed"));
    }
    std::ofstream(m_folder + "/bad.cyx") << "<?xml version='1.0'?><Other/>";
    const int moulds = frame()->model().m_castYard.m_moulds.count();
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, (m_folder + "/bad.cyx").c_str()).answer(AiPrompt_Message, 5100);
        command(AiFrameId_OpenCastYard);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(lvLastLine(script.captions()), "Error open file");
    }
    EXPECT_EQ(frame()->model().m_castYard.m_moulds.count(), moulds);
    EXPECT_FALSE(frame()->fileState().modified());
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, yard.c_str());
        command(AiFrameId_OpenCastYard);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(frame()->model().m_castYard.m_moulds.count(), moulds);
    EXPECT_TRUE(frame()->fileState().modified());

    // Writes into a folder that does not exist: the user is told, the title keeps its star.
    const std::string nowhere = m_folder + "/missing/x";
    for (int id : {AiFrameId_SaveCastYard, AiFrameId_SaveProjectAs}) {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, (nowhere + (id == AiFrameId_SaveCastYard ? ".cyx" : ".lvb")).c_str());
        script.answer(AiPrompt_Message, 5100);
        command(id);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(lvLastLine(script.captions()), "Error writing data!");
    }
    EXPECT_EQ(frame()->currentFile(), wxString(m_sample));
    EXPECT_TRUE(frame()->fileState().modified());
}

TEST_F(FrameTest, CastYardDxfOfTheOpenProject) {
    ASSERT_TRUE(openSample());
    const std::string dxf = m_folder + "/yard.dxf";
    EXPECT_TRUE(frame()->writeCastYardDxf(wxString(dxf)));
    std::ifstream in(dxf);
    std::string first;
    std::getline(in, first);
    std::getline(in, first);
    EXPECT_EQ(first, "DXF created from <lumVar>");
    EXPECT_FALSE(frame()->writeCastYardDxf(wxString(m_folder + "/missing/yard.dxf")));
    EXPECT_FALSE(fs::exists(m_folder + "/missing"));
}

TEST_F(FrameTest, InformationCommands) {
    ASSERT_TRUE(openSample());
    command(AiFrameId_LogReleaseInfo);
    EXPECT_TRUE(frame()->logFrame()->IsShown());
    const std::string log = frame()->logFrame()->textCtrl()->GetValue().ToStdString();
    EXPECT_NE(log.find("Current Version: LumVar VS '3.71', Data VS 'D4.6'"), std::string::npos);
    frame()->logFrame()->Hide();
    command(AiFrameId_LogVersionInfo);
    EXPECT_TRUE(frame()->logFrame()->IsShown());
    EXPECT_NE(frame()->logFrame()->textCtrl()->GetValue().Find("LogVersionInfo END"), wxNOT_FOUND);

    AiPromptScript script(lvFailPrompt);
    script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_Message, 5100);
    command(AiFrameId_ShowHistory);
    command(AiFrameId_About);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_NE(std::string(script.shown().first()->text.text()).find("Action: Open TransferFile"), std::string::npos)
        << script.shown().first()->text.text();
    const std::string about = lvLastLine(script.shown());
    EXPECT_NE(about.find("LumVar VS '3.71' (Data 'D4.6')"), std::string::npos) << about;
    EXPECT_NE(about.find("Base on wxWidgets"), std::string::npos) << about;
}

// What the settings store holds decides the frame's placement and autosave at start; a position partly off the
// display is not restored.
TEST_F(FrameTest, PlacementAndAutoSaveFromTheSettingsStore) {
    struct Case {
        const char* name;
        long maximized; // -1: not stored
        long x, y, width, height, sash;
        const char* minutes;
        wxSize size;
        int expectedSash; // -1: the stored one does not fit, the largest beside the control area's least width
        int timerMinutes; // 0: not running
    };
    const wxSize first(kLvFirstStartWidth, kLvFirstStartHeight);
    const int firstSash = 150 + (kLvFirstStartWidth - 500) * 8 / 10;
    const Case cases[] = {
        {"no placement flag", -1, 10, 20, 600, 400, 300, nullptr, first, firstSash, 5},
        {"partly off the display", 0, -8, 20, 600, 400, 300, "abc", first, 300, 5},
        {"on the display", 0, 10, 20, 600, 400, 200, "0", wxSize(600, 400), -1, 0},
        {"beyond the dialog's range", 0, 10, 20, 600, 400, 200, "99999999", wxSize(600, 400), -1, 500},
    };
    int lastSash = 0;
    for (const Case& c : cases) {
        fs::remove_all(lvTestHome() + "/config");
        {
            AiRegKey key(kLumVarRegKey);
            key.create();
            if (c.maximized >= 0)
                key.setNumber("MainFrameMaximized", c.maximized);
            key.setNumber("MainFramePosX", c.x);
            key.setNumber("MainFramePosY", c.y);
            key.setNumber("MainFrameSizeX", c.width);
            key.setNumber("MainFrameSizeY", c.height);
            key.setNumber("GeneralSash", c.sash);
            if (c.minutes)
                key.setString("AutoSaveMinutes", c.minutes);
        }
        AiFrame* f = frame();
        EXPECT_EQ(f->GetSize(), c.size) << c.name;
        const int fitting = f->GetClientSize().x - f->controlArea()->GetMinWidth() - f->splitter()->GetSashSize() -
                            2 * f->splitter()->GetBorderSize();
        if (c.expectedSash < 0)
            EXPECT_LT(fitting, c.sash) << c.name;
        lastSash = f->splitter()->GetSashPosition();
        EXPECT_EQ(lastSash, c.expectedSash < 0 ? fitting : c.expectedSash) << c.name;
        EXPECT_EQ(f->autoSaveTimer().IsRunning(), c.timerMinutes > 0) << c.name;
        if (c.timerMinutes > 0)
            EXPECT_EQ(f->autoSaveTimer().GetInterval(), c.timerMinutes * 60000) << c.name;
        closeFrame();
    }
    // At the end the frame's placement is stored.
    AiRegKey key(kLumVarRegKey);
    long value = 0;
    ASSERT_TRUE(key.queryNumber("MainFrameMaximized", &value));
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(key.queryNumber("MainFrameSizeX", &value));
    EXPECT_EQ(value, 600);
    ASSERT_TRUE(key.queryNumber("GeneralSash", &value));
    EXPECT_EQ(value, lastSash);
}

TEST_F(FrameTest, BackupOpensUnderTheProjectNameAndPreparedSegmentsKeepTheYard) {
    EXPECT_STREQ(frame()->model().m_history->text().text(), "") << "no project yet: an empty history";
    const std::string backup = m_folder + "/sample.lvbak";
    fs::copy_file(m_sample, backup);
    {
        AiPromptScript script(lvFailPrompt);
        script.answerText(AiPrompt_File, backup.c_str());
        command(AiFrameId_OpenProjectBak);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(frame()->currentFile(), wxString(m_sample));
    EXPECT_TRUE(frame()->fileState().recent().empty()) << "a backup does not enter the recent list";
    const std::string backupBytes = vtTest::fileBytes(backup);
    fs::remove(m_sample);
    frame()->setModified();
    command(AiFrameId_SaveProject);
    EXPECT_TRUE(fs::exists(m_sample));
    EXPECT_EQ(vtTest::fileBytes(backup), backupBytes);

    // A title is written once per change of the flag.
    frame()->setModified();
    frame()->SetTitle("unchanged");
    frame()->setModified();
    EXPECT_EQ(frame()->GetTitle(), "unchanged");

    // A segment prepared in a mould: the casting yard cannot be replaced.
    FinSegment* segment = nullptr;
    for (FinSegment* s : frame()->model().m_castYard.m_segments)
        if (s && !segment)
            segment = s;
    ASSERT_NE(segment, nullptr);
    segment->m_state = FinSegState_AlignMould;
    segment->m_mouldName = "Mould 1";
    AiPromptScript script(lvFailPrompt);
    script.answer(AiPrompt_Message, 5100);
    command(AiFrameId_OpenCastYard);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(lvLastLine(script.captions()), "Not save to open cast yard!");
}

// The two settings dialogs store on OK only.
TEST_F(FrameTest, SettingsDialogsStoreOnOk) {
    AiRegKey key(kLumVarRegKey);
    long number = 0;
    AIString text;
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, 5101); }},
                        [this]() { command(AiFrameId_LayoutSettings); });
    EXPECT_FALSE(AiRegKey(kLumVarRegKey).queryNumber("FontSizeAuto", &number));
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, 5100); }},
                        [this]() { command(AiFrameId_LayoutSettings); });
    EXPECT_TRUE(AiRegKey(kLumVarRegKey).queryNumber("FontSizeAuto", &number));
    EXPECT_EQ(number, 1);

    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, 5101); }},
                        [this]() { command(AiFrameId_AutoSaveSettings); });
    EXPECT_FALSE(AiRegKey(kLumVarRegKey).queryString("AutoSaveMinutes", &text));
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, 5100); }},
                        [this]() { command(AiFrameId_AutoSaveSettings); });
    ASSERT_TRUE(AiRegKey(kLumVarRegKey).queryString("AutoSaveMinutes", &text));
    EXPECT_STREQ(text.text(), "5");
    ASSERT_TRUE(AiRegKey(kLumVarRegKey).queryString("AutoSaveAnyAccept", &text));
    EXPECT_STREQ(text.text(), "1");
    EXPECT_TRUE(frame()->autoSaveTimer().IsRunning());
}

// The control area sits in the splitter; a read project fills its sequence choice, a chosen sequence its list, and
// the step it opens holds the frame's commands.
TEST_F(FrameTest, ControlAreaDrivesTheChosenSequence) {
    AiFrame* f = frame();
    f->SetSize(0, 0, 1100, 900);
    f->Show();
    ASSERT_TRUE(openSample());
    AiControlArea* area = f->controlPane();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(f->splitter()->GetWindow2(), area);
    ASSERT_GT(area->sequenceChoice()->getItemCount(), 0);
    const AIString label = f->model().m_activeSeqTags.first()->text;
    area->selectCastSeq(&label);
    EXPECT_EQ(f->model().m_castSeqName, label);
    EXPECT_GT(area->segmentList()->GetItemCount(), 0);
    ASSERT_NE(area->currentSegment(), nullptr);
    EXPECT_EQ(area->currentName(), area->currentSegment()->m_name);
    guiTest::flushEvents();
    guiTest::saveScreenshot(area, "lumvar_control_area.png");

    // Next is answered by the frame: the setting-out pane opens for the first segment; Cancel closes the step.
    guiTest::pressButton(area, AiControl_Next);
    EXPECT_TRUE(area->isStepOpen());
    EXPECT_EQ(area->openStepKind(), 1);
    EXPECT_TRUE(f->pane(2)->IsShown());
    EXPECT_FALSE(area->button(AiControl_Next)->IsEnabled());
    EXPECT_TRUE(area->button(AiControl_Accept)->IsEnabled());
    guiTest::pressButton(area, AiControl_Cancel);
    EXPECT_FALSE(area->isStepOpen());
    EXPECT_TRUE(f->pane(0)->IsShown());
    EXPECT_TRUE(area->button(AiControl_Next)->IsEnabled());
}

namespace {

// A casting-yard view over the frame's model in a small frame of its own; pixels are read from the frame just drawn.
template <class ViewT> class YardViewHost {
public:
    template <class... Args> explicit YardViewHost(Args&&... args) {
        m_frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "casting yard", wxPoint(0, 0), wxDefaultSize);
        m_frame->SetClientSize(kSize, kSize);
        m_view = new ViewT(m_frame, std::forward<Args>(args)...);
        m_view->SetSize(0, 0, kSize, kSize);
        m_frame->Show();
        guiTest::flushEvents();
    }
    ~YardViewHost() {
        m_frame->Destroy();
        guiTest::flushEvents();
    }
    // Draws the scene and reads it back as RGB rows from the bottom.
    std::vector<unsigned char> render() {
        std::vector<unsigned char> rgb(kSize * kSize * 3, 0);
        EXPECT_TRUE(m_view->renderFrame());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
    ViewT* view() { return m_view; }

    // The pixels read back, as a picture in the build folder.
    static void save(const std::vector<unsigned char>& rgb, const char* fileName) {
        wxImage image(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const unsigned char* p = &rgb[((kSize - 1 - y) * kSize + x) * 3];
                image.SetRGB(x, y, p[0], p[1], p[2]);
            }
        image.SaveFile(guiTest::outputPath(fileName), wxBITMAP_TYPE_PNG);
    }

    static constexpr int kSize = 240;

private:
    wxFrame* m_frame;
    ViewT* m_view;
};

// Pixels of a lit face in the colour (r, r * g100 / 100, r * b100 / 100) at any shading, within 8 per cent.
int shadedPixels(const std::vector<unsigned char>& rgb, int g100, int b100) {
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        if (r >= 60 && r < 255 && std::abs(g * 100 - r * g100) <= r * 8 && std::abs(b * 100 - r * b100) <= r * 8)
            ++count;
    }
    return count;
}

// Pixels of a lit slab: salmon to pink at any shading, never the axes' pure colours, black lines or blue labels.
int slabPixels(const std::vector<unsigned char>& rgb) {
    int count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
        if (r >= 120 && r < 255 && g >= r * 35 / 100 && g <= r * 80 / 100 && b >= r * 35 / 100 && b <= r * 80 / 100)
            ++count;
    }
    return count;
}

int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int count = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
            ++count;
    return count;
}

} // namespace

// The rich project (every state, a long-line bed with sub-moulds) written as a project file and opened through the
// frame: the mould view over the frame's model shows the slabs of the segments in their moulds and the prepared
// segments of the long-line bed, each under its switch, the prepared ones only while their bed shows them.
TEST_F(FrameTest, TheFixtureProjectOpensAndTheMouldViewShowsItsMouldsAndLongLineBed) {
    const std::string path = writeProject("fixture.lvb", [](CYCumulData& made) {
        cyMakeFixtureProject(made);
        // A base segment being aligned in the short-line mould: its setting out is the casting curve again on
        // reading, so its slab has a place (the fixture's other in-mould segments are set out from data that
        // does not fit together).
        for (FinSegment* seg : made.m_castYard.m_segments)
            if (seg->m_name == "S9") {
                seg->m_state = FinSegState_AlignMould;
                seg->m_mouldName = "M1";
            }
    });
    ASSERT_TRUE(openProject(path));
    CYCumulData& model = frame()->model();
    int inMould = 0, prepared = 0;
    for (const FinSegment* seg : model.m_castYard.m_segments)
        if (cyIsStateInMould(seg->m_state) && !seg->m_mouldName.isBlank())
            ++inMould;
    for (const BridgeInfo& bridge : model.m_bridges)
        for (const CYLongLinePrep& prep : bridge.m_longLinePreps)
            prepared += prep.m_entries.count();
    ASSERT_GT(inMould, 0) << "the project has segments in a mould";
    ASSERT_GT(prepared, 0) << "the long-line preparation is placed on opening";

    YardViewHost<CYGlWidget> host(&model, nullptr);
    for (int& s : model.m_viewSwitches)
        s = 1;
    // Close up on the first segment in a mould, then on the long-line bed's first prepared segment.
    AiViewParam3D& camera = model.m_castYardCamera;
    host.view()->standardView(-2);
    camera.cenPos = cpLocalToGlobal(AiPoint3D(0, 0, 0), model.m_castYard.m_moulds.first()->item.m_bhSys);
    camera.glTransLength = 8;
    const std::vector<unsigned char> all = host.render();
    YardViewHost<CYGlWidget>::save(all, "lumvar_mould_view_project.png");
    model.m_viewSwitches[CYGlSwitch_Slabs] = 0;
    const std::vector<unsigned char> noSlabs = host.render();
    EXPECT_GT(slabPixels(all), slabPixels(noSlabs) + 500) << "switch 22 shows the slabs of the segments in moulds";
    EXPECT_GT(differingPixels(all, noSlabs), 500);

    // The long-line bed's prepared segments: drawn with switch 23, not while the bed hides them.
    const CYLongLinePrep* prep = nullptr;
    for (const BridgeInfo& bridge : model.m_bridges)
        if (!bridge.m_longLinePreps.isEmpty())
            prep = &bridge.m_longLinePreps.first()->item;
    ASSERT_NE(prep, nullptr);
    camera.cenPos = prep->m_entries.first()->item.m_sysStart.origin;
    const std::vector<unsigned char> withPrepared = host.render();
    YardViewHost<CYGlWidget>::save(withPrepared, "lumvar_longline_bed_project.png");
    model.m_viewSwitches[CYGlSwitch_LongLinePrepared] = 0;
    const std::vector<unsigned char> withoutPrepared = host.render();
    EXPECT_GT(differingPixels(withPrepared, withoutPrepared), 100);
    model.m_viewSwitches[CYGlSwitch_LongLinePrepared] = 1;
    CYMould* bed = nullptr;
    for (CYMould& mould : model.m_castYard.m_moulds)
        if (mould.isLongLine())
            bed = &mould;
    ASSERT_NE(bed, nullptr);
    bed->m_visiblePrepLL = 0;
    EXPECT_EQ(differingPixels(host.render(), withoutPrepared), 0);

    // The setting-out correction view of the segment in the mould: pink (250, 100, 200) at any shading.
    FinSegment* aligned = nullptr;
    for (FinSegment* seg : model.m_castYard.m_segments)
        if (seg->m_name == "S9")
            aligned = seg;
    ASSERT_NE(aligned, nullptr);
    AiViewParam3D correctionCamera;
    YardViewHost<CYGlSetOutCorrWidget> correction(&model, aligned, nullptr, &correctionCamera, nullptr);
    const std::vector<unsigned char> pink = correction.render();
    EXPECT_GT(shadedPixels(pink, 40, 80), 500);
    YardViewHost<CYGlSetOutCorrWidget>::save(pink, "lumvar_setoutcorr_view_project.png");
}

// The post-cast survey is pane 6 over the frame's model, reached by the release-test engine by its remote name;
// prepared for a cast segment of the fixture project opened through the frame, as the step dispatch will.
TEST_F(FrameTest, PostCastSurveyPaneOverTheOpenedProject) {
    const std::string path = writeProject("survey.lvb", cyMakeFixtureProject);
    ASSERT_TRUE(openProject(path));
    PostCastSurvTab* pane = frame()->postCastSurvTab();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(frame()->pane(kLvPanePostCastSurvey), pane);
    EXPECT_EQ(frame()->testEngine()->findRegistered("WinPostcastSurvey")->window(), pane);

    FinSegment* cast = frame()->model().m_bridges.first()->item.finSegmentAt(1);
    ASSERT_EQ(cast->m_state, FinSegState_AsCast);
    frame()->Show();
    pane->prepareStep(cast);
    frame()->showPane(kLvPanePostCastSurvey);
    EXPECT_TRUE(pane->IsShown());
    EXPECT_EQ(pane->skipInput(), 0);
    EXPECT_EQ(pane->fitGrid()->rowCount(), 2);
    EXPECT_STREQ(pane->m_surveyName.text(), "Post 1");
    // No fit yet: Accept is refused and nothing is stored.
    AiPromptScript script(lvFailPrompt);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_FALSE(pane->acceptStep());
    EXPECT_EQ(cast->m_segSurveys.count(), 1);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame(), "lumvar_postcast_pane.png");

    // Opening a project again refills the model: the pane forgets the segment it was prepared for.
    ASSERT_TRUE(openProject(path));
    EXPECT_EQ(pane->m_segment, nullptr);
    EXPECT_EQ(pane->m_editSet, nullptr);
    EXPECT_FALSE(pane->acceptStep());
}

// The pre-cast survey is pane 4 over the frame's model; prepared for a segment in its mould of the fixture project
// opened through the frame, as the step dispatch will, it stores the set, moves the mould and queues one dump.
TEST_F(FrameTest, PreCastSurveyPaneOverTheOpenedProject) {
    const std::string path = writeProject("precast.lvb", cyMakeFixtureProject);
    ASSERT_TRUE(openProject(path));
    PreCastSurvTab* pane = frame()->preCastSurvTab();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(frame()->pane(kLvPanePreCastSurvey), pane);
    EXPECT_EQ(frame()->testEngine()->findRegistered("WinPrecastSurvey")->window(), pane);

    CYCumulData& model = frame()->model();
    if (!model.m_currentBridge)
        model.m_currentBridge = &model.m_bridges.first()->item;
    FinSegment* segment = model.m_bridges.first()->item.finSegmentAt(2);
    ASSERT_EQ(segment->m_state, FinSegState_PreCastSurvey);
    const AiPoint3D mouldPts[3] = {AiPoint3D(10.0, 1.0, 1.0), AiPoint3D(10.0, 3.0, 1.0), AiPoint3D(10.2, 2.0, 2.5)};
    for (const AiPoint3D& p : mouldPts)
        segment->m_slMouldCpList.appendNew()->m_posIdeal = p;
    const AiPoint3D conj[3] = {AiPoint3D(0, -1, 1), AiPoint3D(0, 1, 1), AiPoint3D(0, 0, 2.2)};
    for (const AiPoint3D& p : conj)
        segment->m_cpPosPreSegAll.appendNew()->m_pos = p;
    const int sets = segment->m_preCastSurveys.count();
    ASSERT_GE(sets, 1);

    int dumpsBefore = 0;
    for (const AIXmlDomTag* c = model.m_castReportDumps.firstChild; c; c = c->nextSibling)
        ++dumpsBefore;
    const std::string queue = m_folder + "/data";
    fs::create_directories(queue);
    const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", queue.c_str(), 1);
    frame()->Show();
    pane->prepareStep(segment);
    frame()->showPane(kLvPanePreCastSurvey);
    EXPECT_TRUE(pane->IsShown());
    EXPECT_EQ(pane->skipInput(), 0);
    EXPECT_EQ(pane->m_editSet, &segment->m_preCastSurveys.first()->item);
    pane->onCommand(CYPreCastId_SetIdeal);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame(), "lumvar_precast_pane.png");
    bool accepted = false;
    guiTest::driveModal({[](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { accepted = pane->acceptStep(); });
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(segment->m_preCastSurveys.count(), sets);
    EXPECT_EQ(segment->m_preCastSurveys.first()->item.m_points.count(), 3 + segment->m_cpPosPreSegAll.count());
    const CYMould* mould = cyFindMould(segment->m_mouldName, model.m_castYard, kCyAnyMouldKind);
    ASSERT_NE(mould, nullptr);
    EXPECT_NEAR(cpDistance(mould->m_bhSys.origin, segment->m_mouldPreCastEye.origin), 0.0, 1e-6);
    int dumps = 0;
    for (const AIXmlDomTag* c = model.m_castReportDumps.firstChild; c; c = c->nextSibling)
        ++dumps;
    EXPECT_EQ(dumps, dumpsBefore + 1);
    int queued = 0;
    for (const auto& entry : fs::recursive_directory_iterator(queue))
        queued += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(queued, 1);

    ASSERT_TRUE(openProject(path));
    EXPECT_EQ(pane->m_segment, nullptr);
    EXPECT_EQ(pane->m_editSet, nullptr);
}

namespace {

// The paints of each window while it lives.
class WorkCounter : public wxEventFilter {
public:
    WorkCounter() { wxEvtHandler::AddFilter(this); }
    ~WorkCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT)
            ++paints[event.GetEventObject()];
        return Event_Skip;
    }

    std::map<const wxObject*, int> paints;
};

MainGlWidget* globalView(wxWindow* window) {
    if (MainGlWidget* view = dynamic_cast<MainGlWidget*>(window))
        return view;
    for (wxWindow* child : window->GetChildren())
        if (MainGlWidget* view = globalView(child))
            return view;
    return nullptr;
}

} // namespace

// A turn and a wheel step of the global view show in one paint (two at most: the detail of a new zoom follows from
// idle time), and then the frame rests: no paint asked for, no timer running, no event waiting, no busy cursor.
TEST_F(FrameTest, TheGlobalViewRestsAfterATurnAndAWheelStep) {
    frame()->Show();
    ASSERT_TRUE(openSample());
    ASSERT_TRUE(chooseFirstSequence());
    showPane(0);
    guiTest::flushEvents();
    MainGlWidget* view = globalView(frame());
    ASSERT_NE(view, nullptr);
    // The check sees a paint that is due.
    view->Refresh(false);
    EXPECT_TRUE(guiTest::paintPending(view));
    view->Update();
    guiTest::flushEvents();
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"turn",
         [&] {
             guiTest::mouseEvent(view, wxEVT_LEFT_DOWN, wxPoint(100, 100), true);
             guiTest::mouseEvent(view, wxEVT_MOTION, wxPoint(110, 105), true);
             guiTest::mouseEvent(view, wxEVT_MOTION, wxPoint(140, 120), true);
             guiTest::mouseEvent(view, wxEVT_LEFT_UP, wxPoint(140, 120), false);
         }},
        {"wheel step", [&] { guiTest::turnWheel(view, 1); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.first);
        WorkCounter work;
        step.second();
        view->Update();
        guiTest::flushEvents();
        // The detail of a zoom not drawn before comes in idle time after the step's paint, and paints once more.
        view->Update();
        guiTest::flushEvents();
        EXPECT_GE(work.paints[view], 1) << "the picture changed";
        EXPECT_LE(work.paints[view], 2);
        EXPECT_FALSE(view->animationTimerRunning());
        EXPECT_FALSE(guiTest::paintPending(view));
        EXPECT_FALSE(wxTheApp->HasPendingEvents());
        EXPECT_FALSE(wxIsBusy());
    }
}
