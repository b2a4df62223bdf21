// tirNak's main frame in real windows under Xvfb: first start, opening and saving projects, the title, the log
// pages, settings, the save prompt, undo and redo with an edit-frame double, autosave and a screenshot.
#include "ai_busycursor.h"
#include "ai_container.h"
#include "ai_griddialog.h"
#include "ai_logview.h"
#include "ai_msgdialog.h"
#include "ai_printout.h"
#include "ai_programstart.h"
#include "ai_prompt.h"
#include "ai_regkey.h"
#include "ai_viewsettingsdialog.h"
#include "ai_xmldom.h"
#include "ai_xmlwrite.h"
#include "bridge/tests/tn_bridgegen.h"
#include "diagram/ai_diagramframe.h"
#include "diagram/ai_glview2d.h"
#include "diagram/ai_glview3d.h"
#include "edit/ai_editframe.h"
#include "frame/ai_frame.h"
#include "frame/ai_log.h"
#include "frame/ai_projtree.h"
#include "frame/ai_settingsdialog.h"
#include "frame/tests/tn_frame_fixture.h"
#include "gui_filecases.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "model/bi_treenode.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"
#include "tirnak_appicon.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/laywin.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tnTest::failTest;
using tnTest::fileBytes;
using tnTest::frameFixturePath;
using tnTest::itemXml;
using tnTest::testdataPath;

// An edit frame whose editor writes a new comment into its item, and whose pre-accept step may report a change.
class EditFrameDouble : public AiEditFrame {
public:
    EditFrameDouble(wxMDIParentFrame* parent, AiProjItemData* node) : AiEditFrame(parent, node, "double") {}
    bool preAcceptStep() override {
        const bool changed = m_preAcceptChanges;
        m_preAcceptChanges = false;
        return changed;
    }
    std::string m_comment = "edited";
    bool m_preAcceptChanges = false;

protected:
    void storeToItem() override { getNode()->m_item->m_comment = m_comment.c_str(); }
};

class FrameTest : public tnTest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        m_sample = copyToFolder(frameFixturePath());
        startFrame();
    }

    void openSample() {
        ASSERT_TRUE(m_frame->openProject(m_sample));
        m_frame->openProjectByName(m_sample);
    }
    // Runs the action, the prompt seam answering the one message it must show; "caption|text" of that message.
    std::string oneMessage(const std::function<void()>& action) {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_Message, 5100);
        action();
        EXPECT_EQ(script.remaining(), 0);
        if (!script.captions().first())
            return "";
        return std::string(script.captions().first()->text.text()) + "|" + script.shown().first()->text.text();
    }
    bool toolEnabled(int id) const { return m_frame->GetToolBar()->GetToolEnabled(id); }
    // The project commands for the file-case tables; a refused open shows the log's Error page.
    guiTest::FileCommandFrame fileCommandFrame() {
        guiTest::FileCommandFrame frame;
        frame.run = [this](int id) { chooseMenu(id); };
        frame.projectFile = [this] { return std::string(m_frame->getFileName().mb_str()); };
        frame.opens = {AiFrameId_OpenProject};
        frame.namesProject = {AiFrameId_SaveProjectAs};
        frame.prepare = [this] { m_frame->getNotebook()->SetSelection(AiLogPage_General); };
        frame.changed = [this] { return m_frame->isModified(); };
        frame.change = [this] { m_frame->updateTitle(true, true); };
        frame.logShown = [this] { return m_frame->getNotebook()->GetSelection() == AiLogPage_Error; };
        frame.programStart = [] { aiPrepareProgramStart("tirNak"); };
        return frame;
    }
    EditFrameDouble* editFrameOf(const char* name) {
        AiProjItemData* node = m_frame->getTree()->findNodeOfItem(item(name));
        return node ? new EditFrameDouble(m_frame, node) : nullptr;
    }
    // The sample with one accepted edit of "Concrete C50", so that a lost history would show; its edit frame, or
    // null when the item is not there.
    EditFrameDouble* openSampleWithOneUndoStep() {
        openSample();
        EditFrameDouble* edit = editFrameOf("Concrete C50");
        if (!edit)
            return nullptr;
        edit->setChanged(true);
        bool accepted = false;
        m_frame->acceptChangesOfAiEdit(&accepted);
        m_frame->updateTitle(true, true);
        return edit;
    }

    // The generated bridge written to path: a project large enough that its open goes through every step.
    void writeGeneratedBridge(const std::string& path, const TNBridgeGenLayout& layout = TNBridgeGenLayout()) {
        TirNakProject generated;
        tnGenBridgeProject(generated, layout);
        AIStringList lines;
        ASSERT_TRUE(tnSaveProjectToLines(generated, &lines));
        ASSERT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
    }

    std::string m_sample;
};

} // namespace

TEST_F(FrameTest, FirstStart) {
    EXPECT_EQ(m_frame->GetTitle(), "TAZU tirNak:  V 2.51 (GUI 4.23)");
    EXPECT_EQ(m_frame->GetMenuBar()->FindMenuItem("&File", "Open Recent Projects"), wxNOT_FOUND);
    EXPECT_EQ(m_frame->GetMenuBar()->FindItem(AiFrameId_ClearRecent), nullptr);
    for (int tool : {AiFrameTool_Fit, AiFrameTool_Recent, AiFrameTool_Undo, AiFrameTool_Redo})
        EXPECT_FALSE(toolEnabled(tool)) << tool;
    EXPECT_TRUE(toolEnabled(AiFrameTool_Arrange));
    EXPECT_FALSE(m_frame->isTreePaneShown());
    EXPECT_TRUE(m_frame->isLogPaneShown());
    EXPECT_TRUE(m_frame->isTimerGateOpen());
    EXPECT_TRUE(m_frame->autoSaveTimer().IsRunning());
    EXPECT_EQ(m_frame->autoSaveTimer().GetInterval(), 5 * 60000);
    EXPECT_NE(logText(AiLogPage_General).find("V 2.51"), std::string::npos);
    guiTest::expectProgramIcon(m_frame, tirNakAppIcon());
}

TEST_F(FrameTest, OpenSampleShowsTreeTitleAndScreenshot) {
    m_frame->SetSize(0, 0, 900, 700);
    openSample();
    EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU tirNak: ") + m_sample);
    EXPECT_EQ(m_frame->getFileName(), m_sample);
    EXPECT_FALSE(m_frame->isModified());
    EXPECT_TRUE(m_frame->isTreePaneShown());
    EXPECT_TRUE(toolEnabled(AiFrameTool_Fit));
    EXPECT_EQ(logText(AiLogPage_Warning), "");
    // What is logged while the file is read goes to "IO" instead of "General".
    EXPECT_NE(logText(AiLogPage_IO).find("Clear old project"), std::string::npos);
    EXPECT_EQ(logText(AiLogPage_General).find("Clear old project"), std::string::npos);
    EXPECT_EQ(m_frame->recentList().GetCount(), 1u);

    AiProjTree* tree = m_frame->getTree();
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 15u);
    AiProjItemData* frozenFolder = tree->findNodeByName("Frozen materials");
    ASSERT_NE(frozenFolder, nullptr);
    EXPECT_EQ(frozenFolder->m_frozen, 1);
    EXPECT_EQ(tree->GetItemImage(frozenFolder->GetId()), AiProjIcon_FrozenFolder);
    EXPECT_TRUE(item("Concrete old")->m_frozen);
    EXPECT_EQ(tree->GetItemImage(tree->findNodeOfItem(item("Concrete old"))->GetId()), AiProjIcon_FrozenItem);
    EXPECT_NE(tree->findNodeByName("Nested"), nullptr);
    EXPECT_EQ(tree->GetItemTextColour(tree->findNodeOfItem(item("Axis main"))->GetId()), *wxBLACK);

    // Two blanks before the asterisk once the project changes.
    wxCommandEvent changed(wxEVT_NULL, kTreeChangedEventId);
    tree->ProcessWindowEvent(changed);
    EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU tirNak:  * ") + m_sample);

    tree->ExpandAll();
    m_frame->fitTreePane();
    guiTest::flushEvents();
    wxImage shot = guiTest::saveScreenshot(m_frame, "tirnak_main_frame.png");
    EXPECT_TRUE(shot.IsOk());
}

TEST_F(FrameTest, OpenThenSaveWritesTheSameBytes) {
    openSample();
    const std::string copy = m_folder + "/saved.tnb";
    ASSERT_TRUE(m_frame->saveProject(copy));
    EXPECT_EQ(fileBytes(copy), fileBytes(m_sample));
}

TEST_F(FrameTest, FailedOpenChangesNothing) {
    EditFrameDouble* edit = openSampleWithOneUndoStep();
    ASSERT_NE(edit, nullptr);
    const wxString title = m_frame->GetTitle();
    const TirNakProject* project = m_frame->getProject();

    struct Case {
        const char* name;
        std::string content; // written as is; "-" for no file
    };
    std::string good = fileBytes(m_sample);
    std::string wrongTag = good;
    wrongTag[0] = wrongTag[0] == 'Q' ? 'R' : 'Q';
    const std::string xmlText = fileBytes(testdataPath("tirnak/frame-fixture.xml"));
    const Case cases[] = {
        {"missing.tnb", "-"},
        {"wrongtag.tnb", wrongTag},
        {"plain.tnb", xmlText},
        {"empty.tnb", ""},
    };
    for (const Case& c : cases) {
        const std::string path = m_folder + "/" + c.name;
        if (c.content != "-")
            std::ofstream(path, std::ios::binary) << c.content;
        const std::string shown = oneMessage([&] { EXPECT_FALSE(m_frame->openProject(path)) << c.name; });
        EXPECT_EQ(shown.rfind("Error open file|Unable to open the project '" + path + "'!\n", 0), 0u) << shown;
        EXPECT_EQ(m_frame->getProject(), project) << c.name;
        EXPECT_NE(item("Concrete C50"), nullptr) << c.name;
        EXPECT_EQ(m_frame->getFileName(), m_sample) << c.name;
        EXPECT_EQ(m_frame->GetTitle(), title) << c.name;
        EXPECT_EQ(m_frame->undoRing().available(), 1) << c.name;
        EXPECT_EQ(edit, m_frame->getTree()->findNodeOfItem(item("Concrete C50"))->m_frame) << c.name;
        EXPECT_NE(logText(AiLogPage_Error).find(std::string("No valid TirNakProject within file ") + path),
                  std::string::npos)
            << c.name;
    }
}

// Opening a generated bridge shows the progress window over the frame at each step, with the busy cursor; Cancel
// at any step keeps the open project, its file name, title, undo history and edit frames, and the window goes. A
// close request and a menu command that come during the open do not run inside it.
TEST_F(FrameTest, OpenShowsItsProgressAndCancelKeepsTheOpenProject) {
    EditFrameDouble* edit = openSampleWithOneUndoStep();
    ASSERT_NE(edit, nullptr);
    const wxString title = m_frame->GetTitle();
    const TirNakProject* project = m_frame->getProject();
    const std::string large = m_folder + "/large.tnb";
    ASSERT_NO_FATAL_FAILURE(writeGeneratedBridge(large));
    guiTest::cancelAtEachStep(
        m_frame, {"Reading the file", "Reading the project data", "Reading the items"},
        [&] { EXPECT_FALSE(m_frame->openProject(large)); },
        [&] {
            EXPECT_EQ(m_frame->getProject(), project);
            EXPECT_NE(item("Concrete C50"), nullptr);
            EXPECT_EQ(m_frame->getFileName(), m_sample);
            EXPECT_EQ(m_frame->GetTitle(), title);
            EXPECT_EQ(m_frame->undoRing().available(), 1);
            EXPECT_EQ(edit, m_frame->getTree()->findNodeOfItem(item("Concrete C50"))->m_frame);
        });
}

// The take-over, recalculation and tree of a large open show in the same progress window, Cancel greyed out: a
// Cancel pressed there is refused and the project opens.
TEST_F(FrameTest, OpenShowsTheTakeOverInItsProgressWithCancelGreyedOut) {
    openSample();
    const TirNakProject* former = m_frame->getProject();
    const std::string large = m_folder + "/large.tnb";
    ASSERT_NO_FATAL_FAILURE(writeGeneratedBridge(large));
    {
        guiTest::ProgressRecorder progress(m_frame, "Recalculating the project");
        EXPECT_TRUE(m_frame->openProject(large));
        EXPECT_EQ(progress.steps(), (std::vector<wxString>{"Reading the file", "Reading the project data",
                                                           "Reading the items", "Taking over the project",
                                                           "Recalculating the project", "Filling the project tree"}));
        progress.expectShownBusyAndModal();
        for (const guiTest::ProgressRecorder::Seen& seen : progress.seen())
            EXPECT_EQ(seen.cancellable, seen.step.StartsWith("Reading")) << seen.step;
    }
    guiTest::expectProgressGone(m_frame);
    EXPECT_NE(m_frame->getProject(), former);
    EXPECT_EQ(item("Concrete C50"), nullptr);
}

// The first build of a large bridge's 3D diagram shows its steps in its progress window, with the busy cursor and
// Cancel. Cancel at either step closes the diagram unseen: no frame is left, its item stays and opens again later,
// and the log says so. Not cancelled, the diagram opens drawn.
TEST_F(FrameTest, DiagramBuildShowsItsProgressAndCancelLeavesNoDiagram) {
    m_frame->SetSize(0, 0, 1000, 750);
    // Each step shows with the window shown at once: a short bridge keeps the test quick.
    const std::string large = m_folder + "/large.tnb";
    TNBridgeGenLayout layout;
    layout.segments = 10;
    layout.groupSize = 5;
    ASSERT_NO_FATAL_FAILURE(writeGeneratedBridge(large, layout));
    ASSERT_TRUE(m_frame->openProject(large));
    AiProjTree* tree = m_frame->getTree();
    const auto node = [&] { return tree->findNodeOfItem(item("Dia3D Bridge")); };
    // The diagram frames inside the main frame (children of its client window).
    const std::function<int(const wxWindow*)> diagramsIn = [&](const wxWindow* window) {
        int count = 0;
        for (const wxWindow* child : window->GetChildren())
            if (!child->IsBeingDeleted())
                count += (dynamic_cast<const AiGlViewBaseDialog*>(child) ? 1 : 0) + diagramsIn(child);
        return count;
    };
    const auto diagramFrames = [&] { return diagramsIn(m_frame); };
    const std::vector<wxString> steps = {"Building the diagram", "Drawing the diagram"};
    {
        guiTest::ProgressRecorder progress(m_frame);
        AiProjItemData* bridge = tree->findNodeOfItem(item("Bridge"));
        ASSERT_NE(bridge, nullptr);
        tree->setAddressed(bridge->GetId());
        guiTest::sendCommand(tree, AiProjMenu_Prepare3DFirst);
        EXPECT_EQ(progress.steps(), steps);
        progress.expectShownBusyAndModal();
        for (const guiTest::ProgressRecorder::Seen& seen : progress.seen())
            EXPECT_TRUE(seen.cancellable) << seen.step;
    }
    guiTest::expectProgressGone(m_frame);
    ASSERT_NE(node(), nullptr);
    AiGlViewBaseDialog* diagram = dynamic_cast<AiGlViewBaseDialog*>(node()->m_frame);
    ASSERT_NE(diagram, nullptr);
    AiGl3D* canvas = dynamic_cast<AiGl3D*>(diagram->canvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->content().segmentCount(), 0);
    diagram->Close(true);
    guiTest::flushEvents();
    ASSERT_EQ(diagramFrames(), 0);

    guiTest::cancelAtEachStep(
        m_frame, steps, [&] { tree->editItem(node()->GetId()); },
        [&] {
            ASSERT_NE(node(), nullptr) << "the diagram's item stays";
            EXPECT_EQ(node()->m_frame, nullptr);
            EXPECT_EQ(diagramFrames(), 0);
            EXPECT_NE(logText().find("Open of diagram 'Dia3D Bridge' cancelled"), std::string::npos) << logText();
        });
    tree->editItem(node()->GetId());
    guiTest::flushEvents();
    EXPECT_NE(node()->m_frame, nullptr);
    EXPECT_EQ(diagramFrames(), 1);
}

// The report's preview shows its steps in its progress window, with the busy cursor and Cancel. Cancel at either step
// leaves no preview, and the report that was there (an open preview prints it) and the project as they were; not
// cancelled, the preview shows the project's report.
TEST_F(FrameTest, ReportPreviewShowsItsProgressAndCancelKeepsTheFormerReport) {
    const std::string large = m_folder + "/large.tnb";
    TNBridgeGenLayout layout;
    layout.segments = 10;
    layout.groupSize = 5;
    ASSERT_NO_FATAL_FAILURE(writeGeneratedBridge(large, layout));
    ASSERT_TRUE(m_frame->openProject(large));
    guiTest::flushEvents();
    const wxString title = m_frame->GetTitle();
    AiReport& report = m_frame->printSetup().report();
    report.m_headerTexts[2] = "the former report";
    const auto previews = [] {
        std::vector<wxWindow*> found;
        for (wxWindow* w : wxTopLevelWindows)
            if (dynamic_cast<wxPreviewFrame*>(w) && !w->IsBeingDeleted())
                found.push_back(w);
        return found;
    };
    AiPromptScript noQuestion(failTest);
    const std::vector<wxString> steps = {"Writing the report", "Laying out the pages"};
    guiTest::cancelAtEachStep(
        m_frame, steps, [&] { chooseMenu(AiFrameId_ReportPreview); },
        [&] {
            EXPECT_TRUE(previews().empty());
            EXPECT_STREQ(report.m_headerTexts[2].text(), "the former report");
            EXPECT_FALSE(m_frame->isModified());
            EXPECT_EQ(m_frame->GetTitle(), title);
        });
    {
        guiTest::ProgressRecorder progress(m_frame);
        chooseMenu(AiFrameId_ReportPreview);
        EXPECT_EQ(progress.steps(), steps);
        progress.expectShownBusyAndModal();
    }
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_STREQ(report.m_headerTexts[2].text(), m_frame->getProject()->m_projName.text());
    previews().front()->Close(true);
    guiTest::flushEvents();
    guiTest::expectProgressGone(m_frame);
}

// Report To Table fills its table under the busy cursor that began with the report's build; the table then takes
// input with its own cursors.
TEST_F(FrameTest, ReportToTableFillsItsTableUnderTheBusyCursor) {
    openSample();
    guiTest::SlowCommandProbe probe;
    int rows = 0;
    guiTest::driveModal({[&](wxDialog& d) {
                             AiGridDisplayDialog* table = dynamic_cast<AiGridDisplayDialog*>(&d);
                             ASSERT_NE(table, nullptr);
                             rows = table->getGrid()->GetNumberRows();
                             EXPECT_TRUE(AiBusyCursor::active()) << "the command's busy cursor ended before the table";
                             EXPECT_NE(guiTest::cursorOver(table->getGrid()->GetGridWindow()), "watch");
                         },
                         guiTest::pressStep(wxID_OK)},
                        [&] { chooseMenu(AiFrameId_ReportToTable); });
    EXPECT_GT(rows, 0);
    probe.expectBusyEverywhere();
    guiTest::expectProgressGone(m_frame);
}

TEST_F(FrameTest, FailedOpenOfBrokenContentChangesNothing) {
    openSample();
    // Broken XML and a bad number, written as proper containers.
    const char* const texts[] = {"<TirNakProject Version='V 2.51'><AllParams>",
                                 "<TirNakProject Version='V 2.51'>"
                                 "<AllParams><BITreeContent><BITreeItem Type='Folder' Name='f' Frozen='x'/>"
                                 "</BITreeContent></AllParams></TirNakProject>"};
    int i = 0;
    for (const char* text : texts) {
        AIStringList lines;
        lines.append(text, -1);
        const std::string path = m_folder + "/broken" + std::to_string(i++) + ".tnb";
        ASSERT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
        oneMessage([&] { EXPECT_FALSE(m_frame->openProject(path)) << text; });
        EXPECT_NE(item("Axis main"), nullptr) << text;
        EXPECT_EQ(m_frame->getFileName(), m_sample);
        EXPECT_NE(m_frame->getTree()->findNodeByName("Nested"), nullptr);
    }
}

// Folders nested as deep as the XML reader takes show in the tree; a file nested deeper is refused with the line it
// reached and the open project stays.
TEST_F(FrameTest, DeeplyNestedFoldersOpenUpToTheLimit) {
    openSample();
    auto write = [this](const char* name, int folders) {
        AIStringList lines;
        lines.append("<TirNakProject Version='V 2.51'>", -1);
        lines.append("<AllParams>", -1);
        lines.append("<BITreeContent>", -1);
        for (int i = 0; i < folders; ++i)
            lines.append(i == folders - 1 ? "<BITreeItem Type='Folder' Name='Deepest'>"
                                          : "<BITreeItem Type='Folder' Name='f'>",
                         -1);
        for (int i = 0; i < folders; ++i)
            lines.append("</BITreeItem>", -1);
        lines.append("</BITreeContent></AllParams></TirNakProject>", -1);
        const std::string path = m_folder + "/" + name;
        EXPECT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
        return path;
    };
    const std::string tooDeep = write("toodeep.tnb", kAIXmlMaxDepth - 2);
    oneMessage([&] { EXPECT_FALSE(m_frame->openProject(tooDeep)); });
    EXPECT_NE(item("Axis main"), nullptr);
    EXPECT_EQ(m_frame->getFileName(), m_sample);
    EXPECT_NE(m_frame->getTree()->findNodeByName("Nested"), nullptr);
    std::string logs;
    for (int page = AiLogPage_General; page <= AiLogPage_Error; ++page)
        logs += logText(page);
    EXPECT_NE(logs.find("elements nested deeper than 256 levels in line 257"), std::string::npos) << logs;

    const std::string deep = write("deep.tnb", kAIXmlMaxDepth - 3);
    ASSERT_TRUE(m_frame->openProject(deep));
    AiProjItemData* deepest = m_frame->getTree()->findNodeByName("Deepest");
    ASSERT_NE(deepest, nullptr);
    int levels = 0;
    for (wxTreeItemId id = deepest->GetId(); id.IsOk(); id = m_frame->getTree()->GetItemParent(id))
        ++levels;
    // Root, the theme folder and the nested folders.
    EXPECT_EQ(levels, 2 + kAIXmlMaxDepth - 3);
}

TEST_F(FrameTest, LogPages) {
    m_frame->clearLogs();
    EXPECT_NE(logText(AiLogPage_General).find("All logs Cleared"), std::string::npos);
    EXPECT_EQ(logText(AiLogPage_General).find('\n'), logText(AiLogPage_General).size() - 1);

    struct Case {
        int level;
        const char* text;
        bool warning;
        bool error;
    };
    const Case cases[] = {
        {0, "info 100%", false, false},
        {-1, "negative level", false, false},
        {1, "a warning", true, false},
        {2, "an error", true, true},
    };
    for (const Case& c : cases) {
        aiLogMessage(c.level, "%s", c.text);
        EXPECT_NE(logText(AiLogPage_General).find(c.text), std::string::npos) << c.text;
        EXPECT_EQ(logText(AiLogPage_Warning).find(std::string(c.text) + "\n") != std::string::npos, c.warning);
        EXPECT_EQ(logText(AiLogPage_Error).find(std::string(c.text) + "\n") != std::string::npos, c.error);
    }
    EXPECT_EQ(logText(AiLogPage_IO), "");

    // Without registered pages a warning reaches only the toolkit's logging.
    aiSetWarningLogPage(nullptr);
    aiLogMessage(1, "unregistered warning");
    aiSetWarningLogPage(m_frame->getLogPage(AiLogPage_Warning));
    EXPECT_EQ(logText(AiLogPage_Warning).find("unregistered warning"), std::string::npos);
    EXPECT_NE(logText(AiLogPage_General).find("unregistered warning"), std::string::npos);

    chooseMenu(AiFrameId_ViewLog);
    EXPECT_FALSE(m_frame->isLogPaneShown());
    EXPECT_FALSE(m_frame->getLogPane()->IsShown());

    chooseMenu(AiFrameId_ClearLog);
    for (int page : {AiLogPage_IO, AiLogPage_Warning, AiLogPage_Error})
        EXPECT_EQ(logText(page), "") << page;

    // A build's thousands of lines reach their pages whole and in order at the next idle time, read or not.
    wxNotebook* pages = dynamic_cast<wxNotebook*>(m_frame->getLogPane()->GetChildren().front());
    ASSERT_NE(pages, nullptr);
    AiLogView* warnings = dynamic_cast<AiLogView*>(pages->GetPage(AiLogPage_Warning));
    ASSERT_NE(warnings, nullptr);
    for (int i = 0; i < 3000; ++i)
        aiLogMessage(1, "warning %d", i);
    wxTheApp->ProcessIdle();
    auto expectWhole = [warnings](const char* when) {
        const std::string text = warnings->GetValue().ToStdString();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3000) << when;
        EXPECT_EQ(text.find("warning 0\nwarning 1\n"), 0u) << when;
        EXPECT_EQ(text.size() - text.rfind("warning 2999\n"), std::string("warning 2999\n").size()) << when;
    };
    expectWhole("appended");

    // Shown, the page ends on its last line, and still does after the window grows wider and higher.
    chooseMenu(AiFrameId_ViewLog);
    pages->SetSelection(AiLogPage_Warning);
    guiTest::flushEvents();
    auto lastLineShown = [warnings] {
        return warnings->shownLineCount() > 0 &&
               warnings->firstShownLine() + warnings->shownLineCount() >= warnings->GetNumberOfLines();
    };
    EXPECT_TRUE(lastLineShown());
    const wxSize size = m_frame->GetSize();
    m_frame->SetSize(size + wxSize(300, 100));
    guiTest::flushEvents();
    EXPECT_TRUE(lastLineShown());
    expectWhole("resized");
    m_frame->SetSize(size);
}

TEST_F(FrameTest, SettingsDialogRestartsTheTimerAndStoresTheValues) {
    struct Case {
        int minutes;
        bool running;
    };
    for (Case c : {Case{0, false}, Case{3, true}}) {
        guiTest::driveModal({[&c](wxDialog& dialog) {
                                AiSettingsDialog* settings = dynamic_cast<AiSettingsDialog*>(&dialog);
                                ASSERT_NE(settings, nullptr);
                                EXPECT_EQ(settings->GetTitle(), "Settings");
                                if (c.minutes == 0)
                                    guiTest::saveScreenshot(&dialog, "tirnak_settings_dialog.png");
                                settings->m_settings.AutoSaveMinutes = c.minutes;
                                settings->m_settings.expandAllOnOpen = 1;
                                guiTest::pressButton(&dialog, 5100);
                            }},
                            [this] { chooseMenu(AiFrameId_Settings); });
        EXPECT_EQ(m_frame->autoSaveTimer().IsRunning(), c.running) << c.minutes;
        if (c.running)
            EXPECT_EQ(m_frame->autoSaveTimer().GetInterval(), 180000);
        AiRegKey key("Software\\Tazu\\TirNak");
        AIString text;
        ASSERT_TRUE(key.queryString("AutoSaveMinutes", &text));
        EXPECT_EQ(std::atoi(text.text()), c.minutes);
        ASSERT_TRUE(key.queryString("expandAllOnOpen", &text));
        EXPECT_STREQ(text.text(), "1");
    }
}

TEST_F(FrameTest, SavePromptGuardsClosing) {
    openSample();
    m_frame->updateTitle(true, true);
    {
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5101);
        EXPECT_FALSE(m_frame->Close(false));
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_FALSE(m_frame->IsBeingDeleted());
        EXPECT_TRUE(m_frame->isModified());
    }
    {
        // "Yes", the file dialog cancelled: the prompt comes again; "No" lets the action go on.
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5100).answer(AiPrompt_File, 5101).answer(AiPrompt_SaveClose, 5104);
        EXPECT_TRUE(m_frame->acceptAndAskSave("open project"));
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_NE(std::string(script.shown().first()->text.text()).find("Save data before 'open project' ?"),
                  std::string::npos);
    }
    {
        // "Yes" with a file: saved under the extension rule.
        AiPromptScript script(failTest);
        script.answer(AiPrompt_SaveClose, 5100).answerText(AiPrompt_File, (m_folder + "/plan.TNX").c_str());
        EXPECT_TRUE(m_frame->acceptAndAskSave("open project"));
        EXPECT_EQ(m_frame->getFileName(), m_folder + "/plan.tnb");
        EXPECT_TRUE(fs::exists(m_folder + "/plan.tnb"));
        EXPECT_FALSE(m_frame->isModified());
    }
}

TEST_F(FrameTest, FailedSaveKeepsFileAndMarks) {
    openSample();
    m_frame->updateTitle(true, true);
    const std::string before = fileBytes(m_sample);
    oneMessage([&] { ASSERT_FALSE(m_frame->saveProject(m_folder + "/no/such/folder/p.tnb")); });
    EXPECT_TRUE(m_frame->isModified());
    EXPECT_EQ(m_frame->getFileName(), m_sample);
    EXPECT_NE(logText(AiLogPage_Error).find("Error occured when writing file"), std::string::npos);
    EXPECT_EQ(fileBytes(m_sample), before);
}

// A project file the user made read-only is kept: saving over it fails with the save error. A name as long as the
// file system takes saves.
TEST_F(FrameTest, ReadOnlyTargetIsKeptAndLongNamesSave) {
    openSample();
    const std::string before = fileBytes(m_sample);
    ASSERT_EQ(chmod(m_sample.c_str(), 0444), 0);
    oneMessage([&] { EXPECT_FALSE(m_frame->saveProject(m_sample)); });
    chmod(m_sample.c_str(), 0644);
    EXPECT_EQ(fileBytes(m_sample), before);
    EXPECT_NE(logText(AiLogPage_Error).find("saveTirNakContToFile: !fp, error when writing file " + m_sample),
              std::string::npos)
        << logText(AiLogPage_Error);

    const std::string longName = m_folder + "/" + std::string(251, 'n') + ".tnb";
    ASSERT_TRUE(m_frame->saveProject(longName));
    EXPECT_EQ(fileBytes(longName), before);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{std::string(251, 'n') + ".tnb", "sample.tnb"}));
}

// What the user meets when a file does not write or read: the message names the file and gives the reason, the Error
// page comes forward for a refused open, and the project, its file name and its marks stay.
TEST_F(FrameTest, FailuresAreShownWithTheirReason) {
    openSample();
    m_frame->updateTitle(true, true);
    const TirNakProject* project = m_frame->getProject();
    auto container = [this](const char* name, const std::string& body) {
        AIStringList lines;
        lines.append(("<TirNakProject Version='V 2.51'><AllParams><BITreeContent>" + body +
                      "</BITreeContent></AllParams></TirNakProject>")
                         .c_str(),
                     -1);
        const std::string path = m_folder + "/" + name;
        EXPECT_TRUE(aiSaveContToFile(&lines, path.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
        return path;
    };
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<BITreeItem Type='Folder' Name='f'>";
    for (int i = 0; i < 300; ++i)
        deep += "</BITreeItem>";
    const std::string number = container("number.tnb", "<BITreeItem Type='Folder' Name='f' Frozen='x'/>");
    const std::string tooDeep = container("deep.tnb", deep);
    const std::string cut = m_folder + "/cut.tnb";
    const std::string whole = fileBytes(m_sample);
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    // The sample's lines cut inside a whole container, and under another key.
    AIStringList sampleLines;
    ASSERT_TRUE(aiOpenContFromFile(&sampleLines, m_sample.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
    const std::string otherKey = m_folder + "/key.tnb";
    ASSERT_TRUE(aiSaveContToFile(&sampleLines, otherKey.c_str(), kTirNakProjectTag, "0123456789").isEmpty());
    AIStringList half;
    int kept = 0;
    for (const AIStringListItem* item = sampleLines.first(); item && kept < 10; item = item->next, ++kept)
        half.append(item->text.text(), -1);
    const std::string cutXml = m_folder + "/cutxml.tnb";
    ASSERT_TRUE(aiSaveContToFile(&half, cutXml.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
    // Files of another kind renamed .tnb: another program's project, a picture.
    const std::string lumVarProject = m_folder + "/lumvar.tnb";
    std::ofstream(lumVarProject, std::ios::binary) << fileBytes(testdataPath("lumvar/sample.lvb"));
    const std::string picture = m_folder + "/picture.tnb";
    std::ofstream(picture, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // An element name of 100,000 characters that the file never closes.
    const std::string hugeName = container("name.tnb", "<" + std::string(100000, 'n') + ">");
    const std::string hugeNameCut = "the element '" + std::string(kAIXmlQuotedMax, 'n') + "...' is not closed";
    guiTest::FileCommandFrame frame = fileCommandFrame();
    frame.expectKept = [this, project] { EXPECT_EQ(m_frame->getProject(), project); };
    const std::vector<guiTest::FailureCase> cases = {
        {"read-only", AiFrameId_SaveProject, "", guiTest::FileFault_ReadOnly,
         "Error writing data!|Unable to save the project to '", "'!\nPermission denied"},
        {"full disk", AiFrameId_SaveProject, "", guiTest::FileFault_FullDisk,
         "Error writing data!|Unable to save the project to '", "'!\nFile too large"},
        {"file-size limit, Save As", AiFrameId_SaveProjectAs, m_folder + "/new.tnb", guiTest::FileFault_SizeLimit,
         "Error writing data!|Unable to save the project to '", "'!\nFile too large"},
        {"cut", AiFrameId_OpenProject, cut, guiTest::FileFault_None, "Error open file|Unable to open the project '",
         "'!\nthe file ends at line "},
        {"non-number", AiFrameId_OpenProject, number, guiTest::FileFault_None,
         "Error open file|Unable to open the project '",
         "'!\n'x' in the attribute 'Frozen' of the element 'BITreeItem' is not a number (at 'TirNakProject/"},
        {"too deep", AiFrameId_OpenProject, tooDeep, guiTest::FileFault_None,
         "Error open file|Unable to open the project '", "elements nested deeper than 256 levels"},
        {"XML cut in a whole container", AiFrameId_OpenProject, cutXml, guiTest::FileFault_None,
         "Error open file|Unable to open the project '", "'!\nthe file ends at line 10 before the element '"},
        {"another key", AiFrameId_OpenProject, otherKey, guiTest::FileFault_None,
         "Error open file|Unable to open the project '", "'!\nthe file is not a tirNak project or is damaged"},
        {"another program's project", AiFrameId_OpenProject, lumVarProject, guiTest::FileFault_None,
         "Error open file|Unable to open the project '", "'!\nthe file is not a tirNak project or is damaged"},
        {"a picture", AiFrameId_OpenProject, picture, guiTest::FileFault_None,
         "Error open file|Unable to open the project '", "'!\nthe file is not a tirNak project or is damaged"},
        {"a name of 100,000 characters", AiFrameId_OpenProject, hugeName, guiTest::FileFault_None,
         "Error open file|Unable to open the project '",
         hugeNameCut.c_str()},
    };
    guiTest::runFailureCases(frame, cases);
}

TEST_F(FrameTest, AcceptUndoRedoRestoreTheItemByteForByte) {
    openSample();
    ProjBaseItem* material = item("Concrete C50");
    const std::string original = itemXml(material);
    EditFrameDouble* edit = editFrameOf("Concrete C50");
    ASSERT_NE(edit, nullptr);
    edit->setChanged(true);
    bool accepted = false;
    EXPECT_TRUE(m_frame->acceptChangesOfAiEdit(&accepted));
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(m_frame->isLastUndoInfo("triggered by acceptChangesOfAiEdit"));
    const std::string edited = itemXml(material);
    ASSERT_NE(edited, original);
    EXPECT_TRUE(toolEnabled(AiFrameTool_Undo));
    EXPECT_FALSE(toolEnabled(AiFrameTool_Redo));

    sendCommand(AiFrameTool_Undo);
    EXPECT_EQ(itemXml(material), original);
    EXPECT_FALSE(m_frame->isLastUndoInfo("triggered by acceptChangesOfAiEdit"));
    EXPECT_TRUE(toolEnabled(AiFrameTool_Redo));
    EXPECT_TRUE(m_frame->isModified());

    sendCommand(AiFrameTool_Redo);
    EXPECT_EQ(itemXml(material), edited);
    EXPECT_TRUE(toolEnabled(AiFrameTool_Undo));
    EXPECT_FALSE(toolEnabled(AiFrameTool_Redo));

    // Undo again, then an unaccepted edit: redo first records it, and then nothing is redone.
    m_frame->comitUndo();
    ASSERT_EQ(itemXml(material), original);
    edit->m_comment = "pending";
    edit->setChanged(true);
    m_frame->comitRedo();
    EXPECT_EQ(std::string(material->m_comment.text()), "pending");
    EXPECT_EQ(m_frame->undoRing().redoCount(), 0);
}

TEST_F(FrameTest, FailedUndoLeavesTheHistory) {
    openSample();
    AIXmlDomTag holder;
    AIXmlDomTag* record = holder.addChildTag("ChangeTag", nullptr);
    record->addAttribute("Type", "RenameItem");
    record->addAttribute("NamePre", "old");
    record->addAttribute("NamePost", "no such item");
    m_frame->appendUndoStep(record, "test");
    const int position = m_frame->undoRing().position();
    m_frame->comitUndo();
    EXPECT_EQ(m_frame->undoRing().position(), position);
    EXPECT_EQ(m_frame->undoRing().available(), 1);
    EXPECT_EQ(m_frame->undoRing().redoCount(), 0);
    EXPECT_NE(logText(AiLogPage_Error).find("unable to find item 'no such item'"), std::string::npos);
}

TEST_F(FrameTest, RenameAndDeleteRecordsApply) {
    openSample();
    AIXmlDomTag holder;
    AIXmlDomTag* rename = holder.addChildTag("ChangeTag", nullptr);
    rename->addAttribute("Type", "RenameItem");
    rename->addAttribute("NamePre", "Table old");
    rename->addAttribute("NamePost", "Survey table");
    m_frame->appendUndoStep(rename, "triggered by rename item in tree");
    m_frame->comitUndo();
    ASSERT_NE(item("Table old"), nullptr);
    EXPECT_NE(m_frame->getTree()->findNodeByName("Table old"), nullptr);
    m_frame->comitRedo();
    EXPECT_NE(item("Survey table"), nullptr);

    // A removed item comes back at the top of its theme folder; redo removes it again.
    ProjBaseItem* axis = item("Axis main");
    const std::string xml = itemXml(axis);
    AIXmlDomTag deleted;
    AIXmlDomTag* record = deleted.addChildTag("ChangeTag", nullptr);
    record->addAttribute("Type", "DeleteItem");
    axis->saveToXml(record->addChildTag("Axis", nullptr));
    ASSERT_TRUE(m_frame->getTree()->removeNodeOfItem(axis));
    m_frame->getProject()->removeItem(axis);
    m_frame->appendUndoStep(record, "triggered by remove item in tree");
    m_frame->comitUndo();
    ASSERT_NE(item("Axis main"), nullptr);
    EXPECT_EQ(itemXml(item("Axis main")), xml);
    AiProjTree* tree = m_frame->getTree();
    wxTreeItemIdValue cookie;
    EXPECT_EQ(tree->GetFirstChild(tree->getThemeFolder(ProjBaseItem_Axis), cookie),
              tree->findNodeOfItem(item("Axis main"))->GetId());
    m_frame->comitRedo();
    EXPECT_EQ(item("Axis main"), nullptr);
    EXPECT_EQ(tree->findNodeByName("Axis main"), nullptr);
}

TEST_F(FrameTest, PreAcceptChangeMarksTheProjectModified) {
    openSample();
    EditFrameDouble* view = editFrameOf("Survey table");
    ASSERT_NE(view, nullptr);
    view->m_preAcceptChanges = true;
    AiPromptScript script(failTest);
    script.answer(AiPrompt_SaveClose, 5104);
    EXPECT_TRUE(m_frame->acceptAndAskSave("open project"));
    EXPECT_TRUE(m_frame->isModified());
    EXPECT_EQ(script.remaining(), 0);
}

TEST_F(FrameTest, AutosaveWritesTheBackupOncePerChange) {
    openSample();
    wxTimerEvent tick(m_frame->autoSaveTimer());
    const std::string backup = m_folder + "/sample.tnbak";
    m_frame->ProcessWindowEvent(tick);
    EXPECT_FALSE(fs::exists(backup)); // nothing changed

    m_frame->updateTitle(true, true);
    m_frame->ProcessWindowEvent(tick);
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_FALSE(m_frame->isChangedSinceAutoSave());
    EXPECT_TRUE(m_frame->isModified());
    EXPECT_EQ(fileBytes(backup), fileBytes(m_sample));
    fs::remove(backup);
    m_frame->ProcessWindowEvent(tick);
    EXPECT_FALSE(fs::exists(backup));

    // The opened backup carries the name of the regular project file.
    m_frame->updateTitle(true, true);
    m_frame->ProcessWindowEvent(tick);
    AiPromptScript script(failTest);
    script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, backup.c_str());
    chooseMenu(AiFrameId_OpenProjectBak);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(m_frame->getFileName(), m_folder + "/sample.tnb");
}

TEST_F(FrameTest, SashDragsKeepThePanesInsideTheFrame) {
    m_frame->SetSize(0, 0, 800, 600);
    openSample();
    const wxSize client = m_frame->GetClientSize();
    // The log pane's notebook keeps the room its tabs need.
    const wxSize log = m_frame->leastLogPaneSize();
    ASSERT_GT(log.x, 10);
    ASSERT_GT(log.y, 10);
    struct Case {
        int id;
        int dragged;
        int expected;
    };
    const Case cases[] = {
        {AiFrameId_TreePane, 3, 10},
        {AiFrameId_TreePane, client.x + 50, client.x - log.x},
        {AiFrameId_LogPane, 3, log.y},
        {AiFrameId_LogPane, client.y + 50, client.y - 10},
    };
    for (const Case& c : cases) {
        wxSashLayoutWindow* pane = c.id == AiFrameId_TreePane ? m_frame->getTreePane() : m_frame->getLogPane();
        wxSashEvent event(c.id, c.id == AiFrameId_TreePane ? wxSASH_RIGHT : wxSASH_TOP);
        event.SetEventObject(pane);
        event.SetDragRect(wxRect(0, 0, c.dragged, c.dragged));
        event.SetDragStatus(wxSASH_STATUS_OK);
        m_frame->ProcessWindowEvent(event);
        const wxSize size = pane->GetSize();
        EXPECT_EQ(c.id == AiFrameId_TreePane ? size.x : size.y, c.expected) << c.dragged;
    }
}

TEST_F(FrameTest, EventsRefreshLabelsAndTitleEvenWhenModified) {
    openSample();
    m_frame->updateTitle(true, true);
    ProjBaseItem* table = item("Survey table");
    table->m_name = "Renamed table";
    wxCommandEvent accepted(wxEVT_NULL, 6041);
    m_frame->ProcessWindowEvent(accepted);
    AiProjTree* tree = m_frame->getTree();
    EXPECT_EQ(tree->GetItemText(tree->findNodeOfItem(table)->GetId()), "Renamed table");
    EXPECT_EQ(m_frame->GetTitle(), wxString("TAZU tirNak:  * ") + m_sample);

    // Redo without records changes nothing and logs nothing.
    m_frame->clearLogs();
    const std::string before = logText(AiLogPage_General);
    sendCommand(AiFrameTool_Redo);
    EXPECT_EQ(logText(AiLogPage_General), before);
}

TEST_F(FrameTest, ProjectFileNamesFollowTheExtensionRule) {
    openSample();
    struct Case {
        const char* chosen;
        const char* saved;
        bool exists; // the question before replacing it, answered "Yes"
    };
    const Case cases[] = {{"plan", "plan.tnb", false}, {"plan.TNX", "plan.tnb", true}, {"plan.TNB", "plan.TNB", false}};
    for (const Case& c : cases) {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, (m_folder + "/" + c.chosen).c_str());
        if (c.exists)
            script.answer(AiPrompt_YesNo, 5100);
        chooseMenu(AiFrameId_SaveProjectAs);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(m_frame->getFileName(), m_folder + "/" + c.saved) << c.chosen;
        EXPECT_TRUE(fs::exists(m_folder + "/" + c.saved)) << c.chosen;
    }
    EXPECT_EQ(m_frame->recentList()[0], m_folder + "/plan.TNB");

    // An opened backup saves as the regular project file, without a dialog.
    const std::string backup = m_folder + "/p.tnbak";
    fs::copy_file(m_sample, backup);
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, backup.c_str());
        chooseMenu(AiFrameId_OpenProjectBak);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(m_frame->getFileName(), m_folder + "/p.tnb");
    {
        AiPromptScript script(failTest); // any prompt would fail the test
        chooseMenu(AiFrameId_SaveProject);
    }
    EXPECT_EQ(fileBytes(m_folder + "/p.tnb"), fileBytes(m_sample));

    // Reopening a path moves it to the front of the recent list.
    m_frame->openProjectByName(m_sample);
    EXPECT_EQ(m_frame->recentList()[0], m_sample);
    // Entries are stored absolute, so that they name the same files when tirNak starts in another folder.
    wxArrayString list;
    for (int i = 0; i < 11; ++i)
        AiFrame::addRecentFile(list, wxString::Format("p%d", i));
    EXPECT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(list[0], wxGetCwd() + "/p10");
    EXPECT_EQ(list[9], wxGetCwd() + "/p1");
}

// Save As settles the name by the extension rule on the name as typed and asks before it replaces a file of that
// final name; "No" goes back to the dialog, where Cancel saves nothing.
TEST_F(FrameTest, SaveAsAsksBeforeReplacingTheFileOfTheFinalName) {
    openSample();
    const std::vector<guiTest::ReplaceCase> cases = {
        {AiFrameId_SaveProjectAs, "victim", "victim.tnb", false, nullptr, nullptr},
        {AiFrameId_SaveProjectAs, "victim.TNX", "victim.tnb", false, "other", "other.tnb"},
        {AiFrameId_SaveProjectAs, "victim", "victim.tnb", true, nullptr, "victim.tnb"},
    };
    guiTest::runReplaceCases(fileCommandFrame(), m_folder, cases);
}

TEST_F(FrameTest, NewProjectShowsTheEmptyTree) {
    openSample();
    AiPromptScript script(failTest);
    script.answer(AiPrompt_File, 5101); // the Save As of the new project cancelled
    chooseMenu(AiFrameId_NewProject);
    EXPECT_EQ(script.remaining(), 0);
    AiProjTree* tree = m_frame->getTree();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "TirNakRoot");
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), true), 15u);
    wxTreeItemIdValue cookie;
    int kind = 0;
    for (wxTreeItemId child = tree->GetFirstChild(tree->GetRootItem(), cookie); child.IsOk();
         child = tree->GetNextChild(tree->GetRootItem(), cookie), ++kind)
        EXPECT_EQ(tree->GetItemText(child), tnItemFolderName(kind));
    EXPECT_TRUE(m_frame->getFileName().empty());
    EXPECT_FALSE(m_frame->isModified());
    EXPECT_EQ(m_frame->undoRing().available(), 0);
}

TEST_F(FrameTest, TreeStatesAndStaleEntries) {
    openSample();
    AiProjTree* tree = m_frame->getTree();
    // An item entry naming no item is logged at the next rebuild and dropped from the next save.
    m_frame->getProject()->m_folderRoots[ProjBaseItem_Material].appendChild(BITreeNode_Item)->m_name = "Ghost";
    tree->setTreeOfProject();
    EXPECT_NE(logText(AiLogPage_General).find("AiProjTree::setTreeItemOfProject !projBaseItem named 'Ghost'"),
              std::string::npos);
    const std::string saved = m_folder + "/saved.tnb";
    ASSERT_TRUE(m_frame->saveProject(saved));
    EXPECT_EQ(fileBytes(saved), fileBytes(m_sample));

    // One outdated item turns its theme folder blue; an error wins.
    ProjBaseItem* axis = item("Axis main");
    axis->m_validState = BIValidState_Outdated;
    tree->renameItems();
    EXPECT_EQ(tree->GetItemTextColour(tree->getThemeFolder(ProjBaseItem_Axis)), *wxBLUE);
    axis->m_validState = BIValidState_Error;
    tree->renameItems();
    EXPECT_EQ(tree->GetItemTextColour(tree->getThemeFolder(ProjBaseItem_Axis)), *wxRED);
    EXPECT_EQ(tree->GetItemTextColour(tree->findNodeOfItem(axis)->GetId()), *wxRED);
    // Diagram theme folders never get a state colour.
    EXPECT_NE(tree->GetItemTextColour(tree->getThemeFolder(ProjBaseItem_ViewGl2D)), *wxBLUE);

    // Unfreezing clears the folder's mark and its items' frozen flags.
    EXPECT_TRUE(tree->unfreezeAll());
    EXPECT_FALSE(item("Concrete old")->m_frozen);
    EXPECT_FALSE(tree->unfreezeAll());
}

TEST_F(FrameTest, DoubleClickOpensTheItemFrame) {
    m_frame->SetSize(0, 0, 900, 700);
    openSample();
    AiProjTree* tree = m_frame->getTree();
    tree->ExpandAll();
    guiTest::flushEvents();
    AiProjItemData* node = tree->findNodeOfItem(item("Concrete C50"));
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(node->GetId(), rect, true));
    guiTest::mouseDoubleClick(tree, rect.GetPosition() + wxPoint(3, rect.height / 2));
    ASSERT_NE(node->m_frame, nullptr);
    EXPECT_EQ(node->m_frame->GetTitle(), "Material: Concrete C50");
    EXPECT_EQ(m_frame->editFrames().size(), 1u);
    // Closing it records its window state as closed.
    node->m_frame->Close();
    guiTest::flushEvents();
    EXPECT_EQ(node->m_frame, nullptr);
    EXPECT_EQ(item("Concrete C50")->m_apperance.m_isShown, 0);
}

TEST_F(FrameTest, AnyEditChangedIgnoresTheSettingsEditor) {
    openSample();
    AiProjTree* tree = m_frame->getTree();
    AiEditFrame* settings = new AiEditFrame(m_frame, tree->getNodeData(tree->GetRootItem()), "settings");
    settings->setChanged(true);
    EXPECT_FALSE(m_frame->isAnyEditChanged());
    EditFrameDouble* edit = editFrameOf("Axis main");
    edit->setChanged(true);
    EXPECT_TRUE(m_frame->isAnyEditChanged());
}

TEST_F(FrameTest, RecentListAndPlacementAtExit) {
    const std::string second = m_folder + "/second.tnb";
    // A '*' is a letter of a file name.
    const std::string starred = m_folder + "/Ger\xc3\xbcst*neu \xc5\x82.tnb";
    fs::copy_file(m_sample, second);
    fs::copy_file(m_sample, starred);
    m_frame->openProjectByName(m_sample);
    m_frame->openProjectByName(second);
    m_frame->openProjectByName(wxString::FromUTF8(starred.c_str()));
    closeFrame();
    AiRegKey key("Software\\Tazu\\TirNak");
    EXPECT_EQ(key.queryList("recentProtoProj", 20), (std::vector<std::string>{starred, second, m_sample}));
    long maximized = -1;
    EXPECT_TRUE(key.queryNumber("MainFrameMaximized", &maximized));
    EXPECT_EQ(maximized, 0);

    // The next start offers them, each whole; a file that is gone is dropped.
    fs::remove(second);
    startFrame();
    ASSERT_EQ(m_frame->recentMenuList().GetCount(), 2u);
    EXPECT_EQ(m_frame->recentMenuList()[0], wxString::FromUTF8(starred.c_str()));
    EXPECT_EQ(m_frame->recentMenuList()[1], m_sample);
    EXPECT_NE(m_frame->GetMenuBar()->FindItem(AiFrameId_OpenRecentFirst), nullptr);
    EXPECT_TRUE(toolEnabled(AiFrameTool_Recent));
    AiPromptScript noMessage(failTest);
    chooseMenu(AiFrameId_OpenRecentFirst);
    EXPECT_EQ(m_frame->getFileName(), wxString::FromUTF8(starred.c_str()));
}

// Another window (or program) saved the open project meanwhile, replaced it in place or removed it: Save asks, and
// each answer does what it says.
TEST_F(FrameTest, SaveAsksBeforeWritingOverAFileChangedOnDisk) {
    guiTest::runChangedOnDiskCases(fileCommandFrame(), AiFrameId_SaveProject, m_sample,
                                   {{guiTest::DiskChange_SavedByAnother, wxID_CANCEL},
                                    {guiTest::DiskChange_SavedByAnother, AI_ID_SAVE_NO},
                                    {guiTest::DiskChange_Removed, wxID_OK},
                                    {guiTest::DiskChange_SavedByAnother, wxID_OK}});
}

TEST_F(FrameTest, WithoutRecalcAfterOpenTheFirstUpdateCalculatesAll) {
    AiSettings settings = m_frame->settings();
    settings.recalcPastOpenProject = 0;
    m_frame->applySettings(settings);
    openSample();
    ProjBaseItem* axis = item("Axis main");
    EXPECT_NE(axis->m_validState, BIValidState_Valid);
    EXPECT_TRUE(axis->getRecalc());
    chooseMenu(AiFrameId_Update);
    EXPECT_EQ(axis->m_validState, BIValidState_Valid) << logText(AiLogPage_Warning) << logText(AiLogPage_General);
}

TEST_F(FrameTest, LayoutSettingsDialog) {
    guiTest::driveModal({[](wxDialog& dialog) {
                            AiViewSettingsDialog* view = dynamic_cast<AiViewSettingsDialog*>(&dialog);
                            ASSERT_NE(view, nullptr);
                            EXPECT_EQ(view->GetTitle(), "Layout Settings");
                            guiTest::saveScreenshot(&dialog, "tirnak_layout_settings_dialog.png");
                            AiRemoteCtrl* fontSize = view->findCtrl("AiFontSize_Name");
                            AiRemoteCtrl* glutFont = view->findCtrl("AiGlutFont_Name");
                            ASSERT_TRUE(fontSize && glutFont);
                            EXPECT_FALSE(dynamic_cast<wxWindow*>(fontSize)->IsEnabled());
                            EXPECT_FALSE(dynamic_cast<wxWindow*>(glutFont)->IsEnabled());
                            // Both check boxes bear one name; the second is the GLUT font's.
                            AiRemoteCtrl* second = view->findCtrl("AiCheckEnabled_Name")->getNext();
                            while (second && second->getName() != "AiCheckEnabled_Name")
                                second = second->getNext();
                            ASSERT_NE(second, nullptr);
                            guiTest::clickCheckBox(dynamic_cast<wxCheckBox*>(second));
                            EXPECT_TRUE(dynamic_cast<wxWindow*>(glutFont)->IsEnabled());
                            EXPECT_FALSE(dynamic_cast<wxWindow*>(fontSize)->IsEnabled());
                            view->m_settings.GlutFont = 5;
                            guiTest::pressButton(&dialog, 5100);
                        }},
                        [this] { chooseMenu(AiFrameId_LayoutSettings); });
    EXPECT_EQ(m_frame->viewSettings().GlutFontAuto, 0);
    EXPECT_EQ(aiGlutFontIndex(), 5);
    AiRegKey key("Software\\Tazu\\TirNak");
    AIString text;
    ASSERT_TRUE(key.queryString("GlutFont", &text));
    EXPECT_STREQ(text.text(), "24");
    long number = -1;
    EXPECT_TRUE(key.queryNumber("GlutFontAuto", &number));
    EXPECT_EQ(number, 0);
}

TEST_F(FrameTest, VersionWarningShowsAfterTheProjectOpened) {
    AIStringList lines;
    ASSERT_TRUE(aiOpenContFromFile(&lines, m_sample.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
    for (AIStringListItem* line = lines.first(); line; line = line->next)
        if (line->text.replaceText("Version='V 2.51'", "Version='V 2.40'") > 0)
            break;
    const std::string old = m_folder + "/old.tnb";
    ASSERT_TRUE(aiSaveContToFile(&lines, old.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    EXPECT_TRUE(m_frame->openProject(old));
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_NE(script.captions().first(), nullptr);
    EXPECT_STREQ(script.captions().first()->text.text(), "Warning on open project");
    EXPECT_NE(std::string(script.shown().first()->text.text()).find("differs from current Version"), std::string::npos);
    EXPECT_NE(item("Axis main"), nullptr);
}

TEST_F(FrameTest, ArrangeWithoutFramesSaysSo) {
    AiPromptScript script(failTest);
    script.answer(AiPrompt_Message, 5100);
    sendCommand(AiFrameTool_Arrange);
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_NE(script.captions().first(), nullptr);
    EXPECT_STREQ(script.captions().first()->text.text(), "Error occured when fitting frames!");
    EXPECT_NE(std::string(script.shown().first()->text.text()).find("Count frames to fit is 0! Nothing to do!"),
              std::string::npos);
}

TEST_F(FrameTest, UndoOfAnInsertAndOfAPendingEdit) {
    openSample();
    // An inserted item: undo takes item and node away, redo brings them back at the top of the theme folder.
    ProjBaseItem* added = m_frame->getProject()->appendProjItem(ProjBaseItem_DataTable);
    added->m_name = "New table";
    m_frame->getTree()->putItemNode(added);
    AIXmlDomTag holder;
    AIXmlDomTag* record = holder.addChildTag("ChangeTag", nullptr);
    record->addAttribute("Type", "AddItem");
    record->addChildTag("NameTag", nullptr)->addAttribute("Value", "New table");
    m_frame->appendUndoStep(record, "triggered by insert item in tree");
    m_frame->comitUndo();
    EXPECT_EQ(item("New table"), nullptr);
    EXPECT_EQ(m_frame->getTree()->findNodeByName("New table"), nullptr);
    m_frame->comitRedo();
    ASSERT_NE(item("New table"), nullptr);
    AiProjTree* tree = m_frame->getTree();
    wxTreeItemIdValue cookie;
    EXPECT_EQ(tree->GetFirstChild(tree->getThemeFolder(ProjBaseItem_DataTable), cookie),
              tree->findNodeOfItem(item("New table"))->GetId());

    // An unaccepted edit: undo records it as a step and undoes exactly that; redo brings the edit back.
    ProjBaseItem* material = item("Concrete C50");
    const std::string original = itemXml(material);
    const int steps = m_frame->undoRing().available();
    EditFrameDouble* edit = editFrameOf("Concrete C50");
    edit->m_comment = "pending edit";
    edit->setChanged(true);
    m_frame->comitUndo();
    EXPECT_EQ(itemXml(material), original);
    EXPECT_FALSE(edit->isChanged());
    EXPECT_EQ(m_frame->undoRing().available(), steps);
    m_frame->comitRedo();
    EXPECT_STREQ(material->m_comment.text(), "pending edit");
}

TEST_F(FrameTest, OpeningWithoutChangesAsksNothingAndAnEmptyRecentListIsDeleted) {
    openSample();
    const std::string second = m_folder + "/second.tnb";
    fs::copy_file(m_sample, second);
    {
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_File, second.c_str()); // only the file dialog
        chooseMenu(AiFrameId_OpenProject);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(m_frame->getFileName(), second);
    // The menu offers "Clear Recent Projects" from the next start on, when there is a list to clear.
    closeFrame();
    startFrame();
    chooseMenu(AiFrameId_ClearRecent);
    closeFrame();
    EXPECT_TRUE(AiRegKey("Software\\Tazu\\TirNak").queryList("recentProtoProj", 10).empty());
}

TEST_F(FrameTest, ExitClosesAnUnchangedProjectWithoutAsking) {
    openSample();
    AiPromptScript script(failTest); // any prompt would fail the test
    chooseMenu(AiFrameId_Exit);
    guiTest::flushEvents();
    EXPECT_EQ(wxTopLevelWindows.Find(m_frame), nullptr);
    m_frame = nullptr;
    EXPECT_FALSE(AiRegKey("Software\\Tazu\\TirNak").queryList("recentProtoProj", 10).empty());
}

// Every command that may keep a user waiting on a large bridge shows the busy cursor over every window at once,
// canvases, the tree and the menu bar included, wherever the pointer was when it began; an open and the first build
// of a diagram (prepared from the bridge's menu, or opened again from the tree) show their progress window within
// half a second of their start. A wheel step in the 3D diagram after a slow paint shows the busy cursor from the
// start of the paint.
TEST_F(FrameTest, SlowCommandsShowTheBusyCursorEverywhereAndTheirProgressAtOnce) {
    m_frame->SetSize(0, 0, 1000, 750);
    const std::string large = m_folder + "/large.tnb";
    ASSERT_NO_FATAL_FAILURE(writeGeneratedBridge(large));
    AiProjTree* tree = m_frame->getTree();
    const auto diagram = [&]() -> AiGlViewBaseDialog* {
        AiProjItemData* node = tree->findNodeOfItem(item("Dia3D Bridge"));
        return node ? dynamic_cast<AiGlViewBaseDialog*>(node->m_frame) : nullptr;
    };
    struct Case {
        const char* name;
        std::function<void()> command;
        bool progress;
    };
    const Case cases[] = {
        {"Open Project", [&] { EXPECT_TRUE(m_frame->openProject(large)); }, true},
        {"Prepare 3D of the bridge",
         [&] {
             AiProjItemData* bridge = tree->findNodeOfItem(item("Bridge"));
             ASSERT_NE(bridge, nullptr);
             tree->setAddressed(bridge->GetId());
             guiTest::sendCommand(tree, AiProjMenu_Prepare3DFirst);
             ASSERT_NE(diagram(), nullptr);
         },
         true},
        {"Prepare PlanView Diagram 2D of the bridge",
         [&] {
             AiProjItemData* bridge = tree->findNodeOfItem(item("Bridge"));
             ASSERT_NE(bridge, nullptr);
             tree->setAddressed(bridge->GetId());
             guiTest::sendCommand(tree, AiProjMenu_Prepare2DFirst + 1);
             ASSERT_NE(tree->findNodeOfItem(item("Dia2D Bridge")), nullptr);
         },
         true},
        {"the 3D diagram opened again from the tree",
         [&] {
             ASSERT_NE(diagram(), nullptr);
             diagram()->Close(true);
             guiTest::flushEvents();
             ASSERT_EQ(diagram(), nullptr);
             guiTest::putPointerOutside();
             tree->editItem(tree->findNodeOfItem(item("Dia3D Bridge"))->GetId());
             ASSERT_NE(diagram(), nullptr);
         },
         true},
        {"a wheel step in the 3D diagram after a slow paint",
         [&] {
             ASSERT_NE(diagram(), nullptr);
             AiGl3D* canvas = dynamic_cast<AiGl3D*>(diagram()->canvas());
             ASSERT_NE(canvas, nullptr);
             // Each paint takes a second on the canvas's clock.
             double now = 0.0;
             canvas->paintTime().setClock([&now] { return now += 1000.0; });
             canvas->Refresh(false);
             canvas->Update();
             guiTest::turnWheel(canvas, 1);
             guiTest::putPointerOutside();
             canvas->Refresh(false);
             canvas->Update();
             canvas->paintTime().setClock(nullptr);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guiTest::expectFeedbackOfSlowCommand(m_frame, c.command, c.progress);
    }
}

// A plan prepared from the bridge's menu is drawn once, under the progress of its opening, for the size its canvas
// has on the display, and the windows follow the new diagram item there too: once the progress window is gone
// nothing is built again (which would keep the busy cursor after it). The first diagram of the frame, then one more
// beside it.
TEST_F(FrameTest, APreparedPlanIsDrawnOnceUnderItsProgress) {
    m_frame->SetSize(0, 0, 1000, 750);
    const std::string large = m_folder + "/large.tnb";
    ASSERT_NO_FATAL_FAILURE(writeGeneratedBridge(large));
    ASSERT_TRUE(m_frame->openProject(large));
    guiTest::flushEvents();
    AiProjTree* tree = m_frame->getTree();
    for (int diagrams = 1; diagrams <= 2; ++diagrams) {
        SCOPED_TRACE(diagrams);
        AiProjItemData* bridge = tree->findNodeOfItem(item("Bridge"));
        ASSERT_NE(bridge, nullptr);
        tree->setAddressed(bridge->GetId());
        guiTest::sendCommand(tree, AiProjMenu_Prepare2DFirst + 1);
        // The command selects the new diagram's node.
        AiProjItemData* node = tree->getNodeData(tree->GetSelection());
        AiGlViewBaseDialog* view = node ? dynamic_cast<AiGlViewBaseDialog*>(node->m_frame) : nullptr;
        ASSERT_NE(view, nullptr);
        AiGl2D* canvas = dynamic_cast<AiGl2D*>(view->canvas());
        ASSERT_NE(canvas, nullptr);
        const int builds = canvas->listBuilds();
        EXPECT_GE(builds, 1) << "not drawn under the progress window";
        guiTest::flushEvents();
        EXPECT_TRUE(canvas->IsShownOnScreen());
        EXPECT_EQ(canvas->listBuilds(), builds) << "drawn again after the progress window";
    }
}
