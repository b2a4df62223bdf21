// hastRove's main frame in real windows under Xvfb: first start, New from lumVar's transfer file (which makes the
// sample project), open and save, the component commands, autosave and the settings key, the rename dialog, and a
// step's dialog under its report.
#include "ai_container.h"
#include "ai_msgdialog.h"
#include "ai_programstart.h"
#include "ai_prompt.h"
#include "ai_recenthooks.h"
#include "ai_regkey.h"
#include "ai_wxstring.h"
#include "ai_xml.h"
#include "dialogs/hr_setoutdialog.h"
#include "frame/ai_controlarea.h"
#include "frame/ai_frame.h"
#include "frame/hr_compodialogs.h"
#include "frame/tests/hr_frame_fixture.h"
#include "frame/tests/hr_frame_test_util.h"
#include "gui_filecases.h"
#include "gui_fit.h"
#include "gui_harness.h"
#include "gui_progress.h"
#include "hastrove_appicon.h"
#include "model/hr_data.h"
#include "model/hr_files.h"
#include "model/tests/hr_test_fixtures.h"
#include "shared/ai_diaparent.h"
#include "shared/ai_logframe.h"
#include "views/hr_generaltab.h"
#include "views/hr_mainglwidget.h"
#include "views/tests/hr_view_test_util.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kNorth = "North - G: Up, North - G: Both, North - G: Down";
const char* const kSouthDown = "South - G: Down";
const char* const kSouthUp = "South - G: Up, South - G: Both";

AIStringList lines(const std::vector<const char*>& texts) {
    AIStringList list;
    for (const char* text : texts)
        list.append(text, -1);
    return list;
}

// A window's rectangle in an ancestor's client area, from the positions the layout gave (the X server may not have
// moved the windows yet).
wxRect rectIn(wxWindow* ancestor, wxWindow* window) {
    wxRect rect(window->GetPosition(), window->GetSize());
    for (wxWindow* w = window->GetParent(); w && w != ancestor; w = w->GetParent())
        rect.Offset(w->GetPosition());
    return rect;
}

// The transfer file is named as seen from the sample's folder, so that the names a project keeps of it are the same
// wherever the sources lie.
struct WorkingDirectory {
    explicit WorkingDirectory(const std::string& path) : previous(wxGetCwd()) { wxSetWorkingDirectory(path); }
    ~WorkingDirectory() { wxSetWorkingDirectory(previous); }
    wxString previous;
};

class HRFrameTest : public HRFrameFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HRFrameFixture::SetUp());
        m_golden = testdataPath("assembly/golden.hrbt");
    }

    void tick() {
        wxTimerEvent event(m_frame->autoSaveTimer());
        m_frame->ProcessWindowEvent(event);
    }
    // golden.hrbt with one more component that has no segment: the reader refuses it.
    std::string brokenTransfer() {
        AIStringList content;
        EXPECT_TRUE(aiOpenContFromFile(&content, m_golden.c_str(), kHRContainerTag, kHRTransferKey).isEmpty());
        AIStringList out;
        for (AIStringListItem* line = content.first(); line; line = line->next) {
            if (!line->next)
                out.append("<Bridge Name='Empty'/>", -1);
            out.append(line->text, line->tag);
        }
        const std::string path = m_folder + "/broken.hrbt";
        EXPECT_TRUE(aiSaveContToFile(&out, path.c_str(), kHRContainerTag, kHRTransferKey).isEmpty());
        return path;
    }

    // The project and export commands for the file-case tables; a refused open brings the log window forward.
    guiTest::FileCommandFrame fileCommandFrame() {
        guiTest::FileCommandFrame frame;
        frame.run = [this](int id) { command(id); };
        frame.projectFile = [this] { return std::string(m_frame->currentFile().mb_str()); };
        frame.opens = {AiFrameId_OpenProject};
        frame.namesProject = {AiFrameId_SaveProjectAs};
        frame.prepare = [this] { m_frame->logFrame()->Hide(); };
        frame.changed = [this] { return m_frame->isModified(); };
        frame.change = [this] { m_frame->setModified(); };
        frame.logShown = [this] { return m_frame->logFrame()->IsShown(); };
        frame.expectKept = [this] { EXPECT_EQ(m_frame->data().componentCount(), 3); };
        frame.programStart = [] { aiPrepareProgramStart("hastRove"); };
        return frame;
    }

    std::string m_golden;
};

// The first line where the XML of two project files differs, or "" when they are equal.
std::string firstDifference(const std::string& a, const std::string& b) {
    AIStringList la, lb;
    if (!aiOpenContFromFile(&la, a.c_str(), kHRContainerTag, kHRProjectKey).isEmpty() ||
        !aiOpenContFromFile(&lb, b.c_str(), kHRContainerTag, kHRProjectKey).isEmpty())
        return "unreadable";
    const AIStringListItem* x = la.first();
    const AIStringListItem* y = lb.first();
    for (int n = 1; x || y; ++n, x = x ? x->next : nullptr, y = y ? y->next : nullptr)
        if (!x || !y || (!(x->text == y->text) && !(x->text.isEmpty() && y->text.isEmpty())))
            return "line " + std::to_string(n) + ":\n" + (x ? x->text.text() : "(none)") + "\n" +
                   (y ? y->text.text() : "(none)");
    return "";
}

} // namespace

TEST_F(HRFrameTest, FirstStartWithoutSettings) {
    EXPECT_EQ(m_frame->GetTitle(), "TAZU hastRove: (VS '2.01-1.33')");
    wxMenuBar* bar = m_frame->GetMenuBar();
    EXPECT_EQ(bar->FindMenuItem("&File", "Open Recent Projects"), wxNOT_FOUND);
    EXPECT_NE(bar->FindItem(AiFrameId_NewFromTransfer), nullptr);
    EXPECT_NE(bar->FindItem(AiFrameId_CheckSemiLocalPositions), nullptr);
    EXPECT_EQ(m_frame->GetToolBar()->GetToolsCount(), 0u);
    EXPECT_TRUE(m_frame->autoSaveTimer().IsRunning());
    EXPECT_EQ(m_frame->autoSaveTimer().GetInterval(), 5 * 60000);
    EXPECT_FALSE(m_frame->logFrame()->IsShown());
    EXPECT_GE(getAiGuiScale(), 6); // the frame's font, or the design height when it tells none
    EXPECT_EQ(m_frame->data().Frame, static_cast<HastRoveFrame*>(m_frame));
    EXPECT_EQ(m_frame->data().History, &m_frame->history());
    command(AiFrameId_Logging);
    EXPECT_TRUE(m_frame->logFrame()->IsShown());
    guiTest::expectProgramIcon(m_frame, hastRoveAppIcon());
    guiTest::expectProgramIcon(m_frame->logFrame(), hastRoveAppIcon());
}

// The splitter shares the frame as set: the sash at 150 of a first frame of 500 pixels, the view's pane taking 0.8
// of any growth, from the first-start size on. On a full screen the canvas is no wider than its pane shows, so a fitted
// view shows the whole bridge; the step buttons lie inside the control pane, also beside a long component name.
TEST_F(HRFrameTest, TheViewGetsItsRoomAndTheButtonsStayInside) {
    openSample();
    guiTest::flushEvents();
    AiControlArea* area = dynamic_cast<AiControlArea*>(m_frame->data().ControlArea);
    ASSERT_NE(area, nullptr);
    AiGeneralTab* tab = dynamic_cast<AiGeneralTab*>(m_frame->data().GeneralPane);
    ASSERT_NE(tab, nullptr);
    const struct {
        wxSize frame;
        int sash;
        const char* name; // of the component worked on
    } cases[] = {{wxSize(kHRFirstStartWidth, kHRFirstStartHeight), 150 + (kHRFirstStartWidth - 500) * 8 / 10, nullptr},
                 {wxSize(1280, 1024), 150 + (1280 - 500) * 8 / 10, nullptr},
                 {wxSize(1280, 1024), 150 + (1280 - 500) * 8 / 10,
                  "North - G: Up, North - G: Both, North - G: Down, "
                  "South - G: Up, South - G: Both, South - G: Down"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.x) + (c.name ? " long name" : ""));
        if (c.name) {
            m_frame->data().componentAt(0)->Name = c.name;
            m_frame->refreshAfterModelChange();
            m_frame->data().CompoAssemble = c.name;
            area->updateAll();
        }
        if (m_frame->GetSize() != c.frame)
            m_frame->SetSize(c.frame);
        m_frame->Layout();
        guiTest::flushEvents();
        EXPECT_NEAR(m_frame->splitter()->GetSashPosition(), c.sash, 12);
        const wxRect control(area->GetClientSize());
        for (int id : {AiControl_Next, AiControl_CorrConstrSeq, AiControl_Report, AiControl_Correct, AiControl_Clear})
            EXPECT_TRUE(control.Contains(rectIn(area, area->button(id)))) << id;
        wxWindow* paneWindow = m_frame->splitter()->GetWindow1();
        const wxRect pane(paneWindow->GetClientSize());
        const wxRect canvas = rectIn(paneWindow, tab->glView());
        EXPECT_GE(canvas.width, pane.width / 2);
        EXPECT_GE(canvas.x, pane.x);
        EXPECT_LE(canvas.GetRight(), pane.GetRight());

        // Fit View spreads the bridge over the canvas the pane shows.
        MainGlWidget* view = tab->glView();
        guiTest::pressButton(tab, AiGeneralTab_FitView);
        view->completeAnimation();
        ASSERT_TRUE(view->renderFrame());
        int drawn = 0, across = 0;
        hrview::drawnPixels(view, drawn, across);
        EXPECT_GT(drawn, 500);
        EXPECT_GT(across, view->GetClientSize().x / 2);
    }
    guiTest::saveScreenPart(m_frame, "hastrove_frame_full_screen.png");
}

// Fit View pressed right after the frame was resized, before the view was drawn at its new size, fits the canvas as
// it is now: the control points furthest along the bridges (Bridge2's end among them) are drawn inside it, growing,
// narrowing and shrinking the frame.
TEST_F(HRFrameTest, FitViewRightAfterAResizeShowsTheBridgeEnds) {
    openSample();
    guiTest::flushEvents();
    AiGeneralTab* tab = dynamic_cast<AiGeneralTab*>(m_frame->data().GeneralPane);
    ASSERT_NE(tab, nullptr);
    MainGlWidget* view = tab->glView();
    AiPoint3D ends[2] = {AiPoint3D(1e300, 0, 0), AiPoint3D(-1e300, 0, 0)};
    for (int c = 0; c < m_frame->data().componentCount(); ++c) {
        const AComponent* compo = m_frame->data().componentAt(c);
        for (int i = 0; i < compo->segmentCount(); ++i)
            if (const HRSegState* st = compo->segment(i)->findSegState("AsCast"))
                for (const HRSegPoint& p : st->Points) {
                    if (p.Pos.x < ends[0].x)
                        ends[0] = p.Pos;
                    if (p.Pos.x > ends[1].x)
                        ends[1] = p.Pos;
                }
    }
    ASSERT_LT(ends[0].x, ends[1].x);
    for (const wxSize& size : {wxSize(1280, 1024), wxSize(1280, 560), wxSize(500, 500)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        // Drawn at the size before; nothing paints between the resize and the press.
        ASSERT_TRUE(view->renderFrame());
        m_frame->SetSize(size);
        m_frame->Layout();
        guiTest::pressButton(tab, AiGeneralTab_FitView);
        view->completeAnimation();
        guiTest::flushEvents();
        ASSERT_TRUE(view->renderFrame());
        const wxSize canvas = view->GetClientSize();
        for (const AiPoint3D& end : ends) {
            const wxPoint at = hrview::pixelOf(view, end);
            ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < canvas.x && at.y < canvas.y)
                << end.x << " at " << at.x << ", " << at.y << " of " << canvas.x << " x " << canvas.y;
            // The point is drawn 4 pixels wide in its segment's colour; in a narrow view a neighbour's name, on its
            // halo of white, may cover part of it.
            int shown = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    shown += !hrview::pixel(view, at.x + dx, at.y + dy).near(255, 255, 255);
            EXPECT_GT(shown, 0) << end.x;
        }
    }
}

// The tests' sample project is what New makes of lumVar's golden export (clock fixed, names kept).
TEST_F(HRFrameTest, NewFromTheGoldenExportMakesTheSampleProject) {
    const std::string written = m_folder + "/new.hrx";
    const WorkingDirectory inSampleFolder(testdataPath("hastrove"));
    AiPromptScript script(hrFailOnPrompt);
    script.answerText(AiPrompt_File, "../assembly/golden.hrbt")
        .answerLines(lines({kNorth, kSouthDown, kSouthUp}))
        .answerText(AiPrompt_File, written.c_str());
    m_frame->paneCalls().clear();
    bool allowedWhileOpen = true;
    bool backupWhileOpen = false;
    guiTest::driveModal({[&](wxDialog& dialog) {
                             EXPECT_EQ(dialog.GetTitle(), "Rename Components to More Convenient Names");
                             allowedWhileOpen = m_frame->data().AutoSaveAllowed;
                             // The project is new and changed: a tick now would be due, but the command holds it.
                             tick();
                             backupWhileOpen = fs::exists(m_folder + "/new.hrbak");
                         },
                         hrPress(wxID_OK)},
                        [&] { command(AiFrameId_NewFromTransfer); });
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_FALSE(allowedWhileOpen);
    EXPECT_FALSE(backupWhileOpen);
    EXPECT_TRUE(m_frame->data().AutoSaveAllowed);

    const std::string saved = m_folder + "/new.hrb"; // ".hrx" is written as ".hrb"
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(m_frame->currentFile(), saved);
    EXPECT_FALSE(m_frame->isModified());
    EXPECT_EQ(m_frame->GetTitle(), "TAZU hastRove: " + saved);
    ASSERT_EQ(m_frame->recentProjects().GetCount(), 1u);
    EXPECT_EQ(componentNames(), (std::vector<std::string>{kNorth, kSouthDown, kSouthUp}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_frame->data().componentAt(i)->State, HRState_ConfJoint);
        EXPECT_EQ(m_frame->data().componentAt(i)->MiscInfo.AsCastDataOrigin, 1);
    }
    EXPECT_TRUE(m_frame->data().AddedComponents.empty());
    ASSERT_EQ(m_frame->data().ImportFiles.count(-1), 1);

    const std::vector<std::string> refreshes = {
        // The control area's info grid redraws the view after each full refresh; the diagram windows reload after it.
        "HRDiaParentIfa::updateByName",
        "HRDiaParentIfa::closeAll",
        "HRDiaParentIfa::openStored",
        "AiControlArea::updateAll",
        "GlMain::redraw",
        "AiGeneralTab::refresh",
        "ControlIfa::onModelChanged",
        "HRDiaParentIfa::reloadByName",
        "AiControlArea::updateAll",
        "GlMain::redraw",
        "GeneralIfa::onModelChanged",
        "GlMain::fitModel",
        "GlMain::redraw",
        "AiControlArea::updateAll",
        "GlMain::redraw",
        "AiGeneralTab::refresh",
        "ControlIfa::onModelChanged",
        "HRDiaParentIfa::reloadByName",
        "GlMain::redraw",
        "HRDiaParentIfa::updateByName",
    };
    EXPECT_EQ(m_frame->paneCalls(), refreshes);

    if (std::getenv("VT_REGENERATE_SAMPLE"))
        fs::copy_file(saved, testdataPath("hastrove/sample.hrb"), fs::copy_options::overwrite_existing);
    EXPECT_TRUE(fileBytes(saved) == fileBytes(testdataPath("hastrove/sample.hrb")))
        << "New no longer makes testdata/hastrove/sample.hrb (VT_REGENERATE_SAMPLE=1 rewrites it): "
        << firstDifference(saved, testdataPath("hastrove/sample.hrb"));
}

// The project ./run.sh opens is what New makes of lumVar's sample export (lumVar's sample cast as set out), all four
// components with their names: its segments' control points do not lie on one line, so as-built surveys fit.
TEST_F(HRFrameTest, NewFromLumVarsSampleExportMakesTheSmallBridgeProject) {
    const std::vector<const char*> components = {"Bridge - G_1: CSD_1, G_1: CSU_2",
                                                 "Bridge - G_2: CSU_1, Bridge - G_2: CSU_3, Bridge - G_2: CSU_2",
                                                 "Bridge2 - G_1: CSU_1", "Bridge2 - G_1: CSU_3"};
    const std::string written = m_folder + "/small-bridge.hrb";
    const WorkingDirectory inSampleFolder(testdataPath("hastrove"));
    AIStringList offered;
    for (const char* name : components)
        offered.append(name, -1);
    AiPromptScript script(hrFailOnPrompt);
    script.answerText(AiPrompt_File, "../assembly/small-bridge.hrbt")
        .answerLines(offered)
        .answerText(AiPrompt_File, written.c_str());
    guiTest::driveModal({hrPress(wxID_OK)}, [&] { command(AiFrameId_NewFromTransfer); });
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_EQ(m_frame->data().componentCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(m_frame->data().componentAt(i)->Name.text(), components[static_cast<size_t>(i)]);
    ASSERT_EQ(m_frame->currentFile(), written);

    const std::string sample = testdataPath("hastrove/small-bridge.hrb");
    if (std::getenv("VT_REGENERATE_SAMPLE"))
        fs::copy_file(written, sample, fs::copy_options::overwrite_existing);
    EXPECT_TRUE(fileBytes(written) == fileBytes(sample))
        << "New no longer makes testdata/hastrove/small-bridge.hrb (VT_REGENERATE_SAMPLE=1 rewrites it): "
        << firstDifference(written, sample);
}

TEST_F(HRFrameTest, OpenTheSampleAndSaveItElsewhere) {
    m_frame->SetSize(0, 0, 900, 600);
    AiPromptScript script(hrFailOnPrompt); // a warning on open would be an unanswered prompt
    m_frame->paneCalls().clear();
    openSample();
    const std::vector<std::string> refreshes = {
        "HRDiaParentIfa::closeAll",   "AiControlArea::updateAll",     "GlMain::redraw", "AiGeneralTab::refresh",
        "ControlIfa::onModelChanged", "HRDiaParentIfa::reloadByName", "GlMain::redraw", "HRDiaParentIfa::openStored",
    };
    EXPECT_EQ(m_frame->paneCalls(), refreshes);
    EXPECT_EQ(m_frame->data().componentCount(), 3);
    EXPECT_EQ(m_frame->GetTitle(), "TAZU hastRove: " + m_sample);
    EXPECT_EQ(m_frame->diaParent()->GetTitle(), "TAZU hastRove Diagrams: " + m_sample);

    const std::string copy = m_folder + "/copy.hrb";
    ASSERT_TRUE(m_frame->saveToFile(copy));
    EXPECT_TRUE(fileBytes(copy) == fileBytes(m_sample)) << firstDifference(copy, m_sample);
    EXPECT_EQ(m_frame->currentFile(), m_sample);

    m_frame->setModified();
    EXPECT_EQ(m_frame->GetTitle(), "TAZU hastRove:  * " + m_sample);
    command(AiFrameId_SaveProject);
    EXPECT_FALSE(m_frame->isModified());
    EXPECT_TRUE(fileBytes(m_sample) == fileBytes(copy));
    guiTest::flushEvents();
    EXPECT_TRUE(guiTest::saveScreenshot(m_frame, "hastrove_main.png").IsOk());
}

// A save asks before it replaces a file of the final name, which the extension rule makes of the name as typed;
// "No" goes back to the dialog, where Cancel saves nothing.
TEST_F(HRFrameTest, SavesAskBeforeReplacingTheFileOfTheFinalName) {
    openSample();
    const std::vector<guiTest::ReplaceCase> cases = {
        {AiFrameId_SaveProjectAs, "victim", "victim.hrb", false, nullptr, nullptr},
        {AiFrameId_SaveProjectAs, "victim.HRX", "victim.hrb", false, "other", "other.hrb"},
        {AiFrameId_SaveProjectAs, "victim", "victim.hrb", true, nullptr, "victim.hrb"},
        {AiFrameId_SaveDxf, "base", "base.dxf", false, nullptr, nullptr},
        {AiFrameId_SaveDxf, "base", "base.dxf", true, nullptr, "base.dxf"},
    };
    guiTest::runReplaceCases(fileCommandFrame(), m_folder, cases);
}

TEST_F(HRFrameTest, FailedOpenKeepsTheProjectAndFile) {
    openSample();
    const std::string other = m_folder + "/other.hrb";
    { std::ofstream(other, std::ios::binary) << "not a container"; }
    AiPromptScript script(hrFailOnPrompt);
    script.answerText(AiPrompt_File, other.c_str()).answer(AiPrompt_Message, wxID_OK);
    command(AiFrameId_OpenProject);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(script.captions().first()->next->text, AIString("Error open file"));
    EXPECT_EQ(m_frame->data().componentCount(), 3);
    EXPECT_EQ(m_frame->currentFile(), m_sample);
    EXPECT_EQ(m_frame->recentProjects().GetCount(), 1u);
}

namespace {

// A project of two generated bridges of 400 segments in the folder, large enough for every step of a progress window
// to show; empty when it could not be written.
std::string writeLargeProject(const std::string& folder) {
    const std::string large = folder + "/large.hrb";
    HrvData model;
    for (const char* name : {"North", "South"})
        model.addComponent(hrtest::makeLine(name, 400));
    AIString error;
    return hrSaveProjectFile(model, large.c_str(), error) ? large : std::string();
}

} // namespace

// Opening a large project shows the progress window over the frame at each step, with the busy cursor. Cancel at any
// step keeps the open project, its file name, its unsaved changes and its diagrams, and the window goes. A close
// request and a menu command that come during the open do not run inside it; the close is answered after it.
TEST_F(HRFrameTest, OpenShowsItsProgressAndCancelKeepsTheOpenProject) {
    openSample();
    m_frame->setModified();
    const int before = m_frame->data().componentCount();
    const std::string large = writeLargeProject(m_folder);
    ASSERT_FALSE(large.empty());
    const std::vector<wxString> steps = {"Reading the file", "Reading the project data", "Reading the project"};
    guiTest::cancelAtEachStep(
        m_frame, steps,
        [&] {
            m_frame->paneCalls().clear();
            AiPromptScript script(hrFailOnPrompt);
            script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, large.c_str());
            command(AiFrameId_OpenProject);
            EXPECT_EQ(script.remaining(), 0);
        },
        [&] {
            EXPECT_TRUE(m_frame->paneCalls().empty()) << m_frame->paneCalls().front() << ": the diagrams stay";
            EXPECT_EQ(m_frame->data().componentCount(), before);
            EXPECT_EQ(m_frame->currentFile(), m_sample);
            EXPECT_TRUE(m_frame->isModified());
        });
    // Not cancelled, the same file opens whole; its panes are filled under the same progress, where a Cancel is
    // refused.
    {
        guiTest::ProgressRecorder progress(m_frame, "Showing the project");
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_SaveClose, 5104).answerText(AiPrompt_File, large.c_str());
        command(AiFrameId_OpenProject);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(progress.steps(), (std::vector<wxString>{"Reading the file", "Reading the project data",
                                                           "Reading the project", "Showing the project"}));
        progress.expectShownBusyAndModal();
        for (const guiTest::ProgressRecorder::Seen& seen : progress.seen())
            EXPECT_EQ(seen.cancellable, seen.step.StartsWith("Reading")) << seen.step;
    }
    guiTest::expectProgressGone(m_frame);
    EXPECT_EQ(m_frame->data().componentCount(), 2);
    EXPECT_EQ(m_frame->currentFile(), large);
}

// Saving a large project shows its steps in the progress window; Cancel keeps the file on disk byte for byte, leaves
// no temporary file beside it, and the project stays open and marked changed. Not cancelled, the save writes it.
TEST_F(HRFrameTest, SaveShowsItsProgressAndCancelKeepsTheFile) {
    const std::string large = writeLargeProject(m_folder);
    ASSERT_FALSE(large.empty());
    openThroughMenu(large);
    ASSERT_EQ(m_frame->data().componentCount(), 2);
    m_frame->setModified();
    const std::string before = fileBytes(large);
    const std::vector<std::string> filesBefore = vtTest::folderNames(m_folder);
    guiTest::PostedInputProbe probe(m_frame);
    {
        guiTest::ProgressRecorder progress(m_frame, "Writing the segments");
        progress.atStep("Writing the project", [&] { probe.post(); });
        AiPromptScript script(hrFailOnPrompt);
        command(AiFrameId_SaveProject);
        EXPECT_EQ(script.remaining(), 0) << "a cancelled save is no failure to tell";
        EXPECT_EQ(progress.steps(), (std::vector<wxString>{"Writing the project", "Writing the segments"}));
        progress.expectShownBusyAndModal();
    }
    guiTest::expectProgressGone(m_frame);
    probe.expectAnsweredAfterTheWork();
    EXPECT_TRUE(fileBytes(large) == before) << "the file changed";
    EXPECT_EQ(vtTest::folderNames(m_folder), filesBefore) << "a temporary file was left";
    EXPECT_EQ(m_frame->data().componentCount(), 2);
    EXPECT_EQ(m_frame->currentFile(), large);
    EXPECT_TRUE(m_frame->isModified());

    command(AiFrameId_SaveProject);
    EXPECT_FALSE(m_frame->isModified());
    openThroughMenu(large);
    EXPECT_EQ(m_frame->data().componentCount(), 2);
}

// What the user meets when a file does not write or read: the message names the file and gives the reason (the
// element and attribute of a value that is no number), the log window comes forward for a refused open, and the
// project, its file name and its star stay.
TEST_F(HRFrameTest, FailuresAreShownWithTheirReason) {
    openSample();
    m_frame->setModified();
    auto edited = [this](const char* name, const std::string& from, const std::string& to) {
        AIStringList lines;
        EXPECT_TRUE(aiOpenContFromFile(&lines, m_sample.c_str(), kHRContainerTag, kHRProjectKey).isEmpty());
        bool done = false;
        for (AIStringListItem* line = lines.first(); line && !done; line = line->next) {
            std::string text = line->text.text();
            const size_t at = text.find(from);
            if (at != std::string::npos) {
                line->text = text.replace(at, from.size(), to).c_str();
                done = true;
            }
        }
        EXPECT_TRUE(done) << from;
        const std::string path = m_folder + "/" + name;
        EXPECT_TRUE(aiSaveContToFile(&lines, path.c_str(), kHRContainerTag, kHRProjectKey).isEmpty());
        return path;
    };
    const std::string deep = guiTest::nestedElements(300);
    const std::string number = edited("number.hrb", "lightAlfDeg='", "lightAlfDeg='x");
    const std::string tooDeep = edited("deep.hrb", "</TazuHastRove>", deep + "</TazuHastRove>");
    // An element name of 100,000 characters: quoted cut to a readable length.
    const std::string hugeName =
        edited("name.hrb", "</TazuHastRove>", "<" + std::string(100000, 'n') + "></TazuHastRove>");
    const std::string hugeNameCut = "the element '" + std::string(kAIXmlQuotedMax, 'n') + "...' is not closed";
    const std::string cut = m_folder + "/cut.hrb";
    const std::string whole = fileBytes(m_sample);
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    const std::vector<guiTest::FailureCase> cases = {
        {"read-only", AiFrameId_SaveProject, "", guiTest::FileFault_ReadOnly,
         "Error writing data!|Unable to save the project to '", "'!\nPermission denied"},
        {"full disk", AiFrameId_SaveProject, "", guiTest::FileFault_FullDisk,
         "Error writing data!|Unable to save the project to '", "'!\nFile too large"},
        {"file-size limit", AiFrameId_SaveProject, "", guiTest::FileFault_SizeLimit,
         "Error writing data!|Unable to save the project to '", "'!\nFile too large"},
        {"cut", AiFrameId_OpenProject, cut, guiTest::FileFault_None, "Error open file|Unhandled error on open file!\n",
         "!\nthe file ends at line "},
        {"non-number", AiFrameId_OpenProject, number, guiTest::FileFault_None,
         "Error open file|Unhandled error on open file!\n", "in the attribute 'lightAlfDeg'"},
        {"a name of 100,000 characters", AiFrameId_OpenProject, hugeName, guiTest::FileFault_None,
         "Error open file|Unhandled error on open file!\n", hugeNameCut.c_str()},
        {"too deep", AiFrameId_OpenProject, tooDeep, guiTest::FileFault_None,
         "Error open file|Unhandled error on open file!\n", "elements nested deeper than 256 levels"},
    };
    guiTest::runFailureCases(fileCommandFrame(), cases);
}

// New empties the project and forgets its file: a later Save asks for a name instead of overwriting the old file.
TEST_F(HRFrameTest, NewForgetsTheOldFileName) {
    openSample();
    const std::string before = fileBytes(m_sample);
    AiPromptScript script(hrFailOnPrompt);
    script
        .answer(AiPrompt_File, wxID_CANCEL)  // no transfer file chosen
        .answer(AiPrompt_File, wxID_CANCEL); // Save asks for a name
    command(AiFrameId_NewFromTransfer);
    EXPECT_EQ(m_frame->data().componentCount(), 0);
    EXPECT_EQ(m_frame->currentFile(), "");
    EXPECT_EQ(m_frame->GetTitle(), "TAZU hastRove: ");
    command(AiFrameId_SaveProject);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(fileBytes(m_sample), before);
    ASSERT_EQ(m_frame->recentProjects().GetCount(), 1u);
}

// A component the reader refuses is left out of the import and the others stay, in the order chosen; the message
// names it and lists what was and was not imported. Nothing imported leaves the project as it was.
TEST_F(HRFrameTest, RefusedComponentIsLeftOutOfTheImport) {
    const std::string broken = brokenTransfer();
    struct Case {
        const char* name;
        int command;
        std::vector<const char*> chosen;
        std::string listed;                // the summary line pair in the message
        std::vector<std::string> expected; // the project's components afterwards
    };
    const Case cases[] = {
        {"new, bad first",
         AiFrameId_NewFromTransfer,
         {"Empty", kNorth},
         std::string("Imported: ") + kNorth + "\nNot imported: Empty",
         {kNorth}},
        {"new, only bad", AiFrameId_NewFromTransfer, {"Empty"}, "Imported: (none)\nNot imported: Empty", {}},
        {"add, only bad",
         AiFrameId_AddFromTransfer,
         {"Empty"},
         "Imported: (none)\nNot imported: Empty",
         {kNorth, kSouthDown, kSouthUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.command == AiFrameId_AddFromTransfer)
            openSample();
        const AIString assemble = m_frame->data().CompoAssemble;
        const int importFiles = m_frame->data().ImportFiles.count(-1);
        AiPromptScript script(hrFailOnPrompt);
        if (c.command == AiFrameId_NewFromTransfer && m_frame->isModified())
            script.answer(AiPrompt_SaveClose, AI_ID_SAVE_NO);
        script.answerText(AiPrompt_File, broken.c_str()).answerLines(lines(c.chosen)).answer(AiPrompt_Message, wxID_OK);
        const bool imported = c.expected.size() == 1;
        if (imported) {
            // What New took goes through the rename dialog and asks where to save; no name is given here.
            script.answer(AiPrompt_File, wxID_CANCEL);
            guiTest::driveModal({hrPress(wxID_OK)}, [&] { command(c.command); });
        } else {
            command(c.command);
        }
        EXPECT_EQ(script.remaining(), 0);
        // The message met among the prompts (New asks for a file name after it).
        std::string shown;
        const AIStringListItem* text = script.shown().first();
        for (const AIStringListItem* caption = script.captions().first(); caption && text;
             caption = caption->next, text = text->next)
            if (caption->text == AIString("Error at import form file"))
                shown = text->text.text();
        EXPECT_NE(shown.find("Component 'Empty': countSeg(0) <= 0"), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.listed), std::string::npos) << shown;
        EXPECT_EQ(componentNames(), c.expected);
        const int filesBefore = c.command == AiFrameId_NewFromTransfer ? 0 : importFiles;
        EXPECT_EQ(m_frame->data().ImportFiles.count(-1), filesBefore + (imported ? 1 : 0));
        if (imported)
            EXPECT_EQ(m_frame->data().CompoAssemble, AIString(kNorth));
        else
            EXPECT_EQ(m_frame->data().CompoAssemble,
                      c.command == AiFrameId_NewFromTransfer ? AIString("unknown") : assemble);
        if (c.command == AiFrameId_AddFromTransfer)
            EXPECT_FALSE(m_frame->isModified());
    }
}

// Update runs only after OK; Cancel changes nothing and shows no report.
TEST_F(HRFrameTest, UpdateRunsOnlyAfterOk) {
    openSample();
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_File, m_golden.c_str()).answerLines(lines({kNorth, kSouthDown, kSouthUp}));
        guiTest::driveModal({hrPress(wxID_CANCEL)}, [&] { command(AiFrameId_UpdateFromTransfer); });
        EXPECT_EQ(script.remaining(), 0); // no report
        EXPECT_FALSE(m_frame->isModified());
    }
    AiPromptScript script(hrFailOnPrompt);
    script.answerText(AiPrompt_File, m_golden.c_str())
        .answerLines(lines({kSouthDown}))
        .answer(AiPrompt_Message, wxID_OK);
    guiTest::driveModal({hrPress(wxID_OK)}, [&] { command(AiFrameId_UpdateFromTransfer); });
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(script.captions().tail->text, AIString("Updating Components Report"));
    EXPECT_NE(std::string(script.shown().tail->text.text()).find("Count updated components: 0"), std::string::npos);
    EXPECT_TRUE(m_frame->isModified());
    EXPECT_EQ(componentNames(), (std::vector<std::string>{kNorth, kSouthDown, kSouthUp}));
}

TEST_F(HRFrameTest, DeleteAndRenameComponents) {
    openSample();
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerLines(lines({kSouthDown})).answer(AiPrompt_YesNo, wxID_OK);
        command(AiFrameId_DeleteComponents);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(componentNames(), (std::vector<std::string>{kNorth, kSouthUp}));
    EXPECT_TRUE(m_frame->isModified());

    guiTest::driveModal({[](wxDialog& dialog) {
                             auto* rename = dynamic_cast<HrvRenameCompoDialog*>(&dialog);
                             ASSERT_NE(rename, nullptr);
                             EXPECT_EQ(rename->fixedGrid(), nullptr);
                             guiTest::clickGridCell(rename->editGrid(), 0, 1);
                             rename->editGrid()->SetCellValue(0, 1, " North=>Deck ");
                         },
                         hrPress(wxID_OK)},
                        [&] { command(AiFrameId_RenameComponents); });
    EXPECT_EQ(componentNames(), (std::vector<std::string>{"North->Deck", kSouthUp}));

    AiPromptScript script(hrFailOnPrompt);
    script
        .answer(AiPrompt_SaveClose, 5104) // changed: the save question first, "No"
        .answerLines(lines({"North->Deck", kSouthUp}))
        .answer(AiPrompt_YesNo, wxID_CANCEL);
    command(AiFrameId_DeleteComponents);
    EXPECT_EQ(m_frame->data().componentCount(), 2);
}

// The rename table is written only when every row passes: a refused OK followed by Cancel leaves the names as
// they came, so that no component is deleted for a blank name.
TEST(HRRenameDialog, RefusedOkThenCancelKeepsTheNamesAndClashesGetNumbers) {
    AComponent present, added, other;
    present.Name = "Bridge";
    present.OrigName = "Bridge";
    added.Name = "Bridge";
    added.OrigName = "Bridge";
    other.Name = "Bridge(1)";
    other.OrigName = "Bridge(1)";
    const HRCompoTable fixed = {{&present, present.Name}, {&other, other.Name}};
    struct Case {
        const char* what;
        const char* typed;
        int yesNo;          // the clash question at Cancel
        const char* result; // the editable entry's name afterwards
    };
    const Case cases[] = {
        {"blank name refused, then Cancel renames the clash", "  ", wxID_CANCEL, "Bridge(2)"},
        {"clash refused, then Cancel asks and stays, Cancel again renames", "Bridge(1)", wxID_OK, "Bridge(2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HRCompoTable editable = {{&added, added.Name}};
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, wxID_OK).answer(AiPrompt_YesNo, c.yesNo);
        if (c.yesNo == wxID_OK)
            script.answer(AiPrompt_YesNo, wxID_CANCEL);
        std::vector<guiTest::Step> steps = {[&](wxDialog& dialog) {
                                                auto& rename = static_cast<HrvRenameCompoDialog&>(dialog);
                                                rename.editGrid()->SetCellValue(0, 1, c.typed);
                                            },
                                            hrPress(wxID_OK),
                                            [&](wxDialog& dialog) {
                                                auto& rename = static_cast<HrvRenameCompoDialog&>(dialog);
                                                EXPECT_EQ(rename.editGrid()->GetCellBackgroundColour(0, 1),
                                                          wxColour(255, 150, 150));
                                                EXPECT_STREQ(editable[0].Name.text(), "Bridge");
                                            },
                                            hrPress(wxID_CANCEL)};
        if (c.yesNo == wxID_OK)
            steps.push_back(hrPress(wxID_CANCEL));
        HrvRenameCompoDialog dialog(guiTest::hostFrame(), nullptr, &fixed, &editable, nullptr, nullptr);
        dialog.buildLayout();
        EXPECT_EQ(guiTest::runModal(dialog, steps), wxID_CANCEL);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(editable[0].Name.text(), c.result);
    }
    EXPECT_STREQ(hrNormaliseCompoName(AIString(" A=>B ")).text(), "A->B");
}

// New names typed on the display's keyboard into the rename table keep their letters at both ends; a letter that
// the project's 8-bit text cannot hold is named, the dialog stays open with the cell as typed, and nothing is renamed.
TEST(HRRenameDialog, TypedNamesKeepTheirLettersAndALetterBeyondLatin1IsNamed) {
    const struct {
        const char* typed; // UTF-8
        const char* stored;
    } cases[] = {{"Prüfung ä", "Prüfung ä"}, {"ö Anfang", "ö Anfang"}, {"ñandu ä ", "ñandu ä"}, {"Ab ł cd ñ", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        AComponent added;
        added.Name = added.OrigName = "Ramp";
        HRCompoTable editable = {{&added, added.Name}};
        AiPromptScript script(hrFailOnPrompt);
        if (!c.stored)
            script.answer(AiPrompt_Message, wxID_OK);
        HrvRenameCompoDialog dialog(guiTest::hostFrame(), nullptr, nullptr, &editable, nullptr, nullptr);
        dialog.buildLayout();
        AiGrid* grid = dialog.editGrid();
        std::vector<guiTest::Step> steps = {[&](wxDialog&) {
                                                grid->SetFocus();
                                                grid->SetGridCursor(0, 1);
                                                guiTest::keyboardType(grid->GetGridWindow(), c.typed);
                                            },
                                            hrPress(wxID_OK)};
        if (!c.stored)
            steps.push_back([&](wxDialog& d) {
                EXPECT_TRUE(d.IsModal()) << "OK closed the dialog";
                ASSERT_TRUE(script.shown().first());
                const std::string said = script.shown().first()->text.text();
                EXPECT_NE(said.find("Rename in row 1"), std::string::npos) << said;
                EXPECT_NE(said.find("(U+0142)"), std::string::npos) << said;
                grid->SaveEditControlValue();
                EXPECT_EQ(grid->GetCellValue(0, 1), wxString::FromUTF8(c.typed));
                guiTest::pressButton(&d, wxID_CANCEL);
            });
        EXPECT_EQ(guiTest::runModal(dialog, steps), c.stored ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(toWxString(editable[0].Name), wxString::FromUTF8(c.stored ? c.stored : "Ramp"));
    }
}

// Long component names show whole in both tables of the rename dialog, which still opens on the screen.
TEST(HRRenameDialog, LongNamesShowWhole) {
    AComponent present, added;
    present.Name = present.OrigName = "North - G: Up, North - G: Both, North - G: Down, South - G: Up";
    added.Name = added.OrigName = "South - G: Both, South - G: Down, East - H: Up, East - H: Both";
    const HRCompoTable fixed = {{&present, present.Name}};
    HRCompoTable editable = {{&added, added.Name}};
    HrvRenameCompoDialog dialog(guiTest::hostFrame(), nullptr, &fixed, &editable, nullptr, nullptr);
    dialog.buildLayout();
    guiTest::runModal(dialog, {[](wxDialog& d) {
                                   auto& rename = static_cast<HrvRenameCompoDialog&>(d);
                                   EXPECT_TRUE(guiTest::fitsScreenWithButtons(&d));
                                   for (AiGrid* grid : {rename.fixedGrid(), rename.editGrid()})
                                       for (int c = 0; c < 2; ++c) {
                                           const wxString text = grid->GetCellValue(0, c);
                                           wxClientDC dc(grid->GetGridWindow());
                                           dc.SetFont(grid->GetCellFont(0, c));
                                           EXPECT_GT(grid->GetColSize(c), dc.GetTextExtent(text).x) << text;
                                           EXPECT_TRUE(grid->IsVisible(0, c, true)) << text;
                                       }
                                   guiTest::saveScreenshot(&d, "hastrove_rename_long_names.png");
                               },
                               hrPress(wxID_CANCEL)});
}

// The rename dialog from the keyboard only: Tab goes through both tables on to OK and Cancel.
TEST(HRRenameDialog, TabReachesOkAndCancel) {
    AComponent present, added;
    present.Name = present.OrigName = "Bridge";
    added.Name = added.OrigName = "Ramp";
    const HRCompoTable fixed = {{&present, present.Name}};
    HRCompoTable editable = {{&added, added.Name}};
    HrvRenameCompoDialog dialog(guiTest::hostFrame(), nullptr, &fixed, &editable, nullptr, nullptr);
    dialog.buildLayout();
    guiTest::runModal(dialog, {[](wxDialog& d) {
                                   EXPECT_TRUE(guiTest::tabReachesButtons(&d, {wxID_OK, wxID_CANCEL}));
                               },
                               hrPress(wxID_CANCEL)});
}

// Escape in a cell of the rename table, from the display's keyboard, ends that edit only: the dialog stays open and
// keeps the names typed before, which OK then writes.
TEST(HRRenameDialog, EscapeInACellKeepsTheDialogAndItsOtherEdits) {
    AComponent first, second;
    first.Name = first.OrigName = "Bridge";
    second.Name = second.OrigName = "Ramp";
    HRCompoTable editable = {{&first, first.Name}, {&second, second.Name}};
    // A shown parent: the focus goes back to it whenever the dialog closes.
    wxFrame* parent = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Parent", wxPoint(0, 0), wxSize(300, 200));
    parent->Show();
    auto* dialog = new HrvRenameCompoDialog(parent, nullptr, nullptr, &editable, nullptr, nullptr);
    dialog->buildLayout();
    AiGrid* grid = dialog->editGrid();
    auto key = [&](wxWindow* window, unsigned long keysym) {
        guiTest::keyboardDown(window, keysym);
        guiTest::keyboardUp(parent, keysym);
    };
    const guiTest::Step typeAndEscape = [&](wxDialog&) {
        guiTest::flushEvents();
        grid->SetFocus();
        grid->SetGridCursor(0, 1);
        guiTest::keyboardType(grid->GetGridWindow(), "main");
        key(grid->GetGridWindow(), XK_Return);
        guiTest::keyboardType(grid->GetGridWindow(), "dropped");
        ASSERT_TRUE(grid->IsCellEditControlShown());
        key(guiTest::gridEditorControl(grid), XK_Escape);
    };
    const guiTest::Step checkAndOk = [&](wxDialog& d) {
        EXPECT_TRUE(d.IsModal());
        EXPECT_EQ(grid->GetCellValue(0, 1), "main");
        EXPECT_EQ(grid->GetCellValue(1, 1), "Ramp");
        guiTest::pressButton(&d, wxID_OK);
    };
    EXPECT_EQ(guiTest::runModal(*dialog, {typeAndEscape, checkAndOk}), wxID_OK);
    EXPECT_STREQ(editable[0].Name.text(), "main");
    EXPECT_STREQ(editable[1].Name.text(), "Ramp");
    parent->Destroy(); // the dialog with it
    guiTest::flushEvents();
}

TEST_F(HRFrameTest, AutosaveWritesOneBackupPerChangeBesideTheFile) {
    openSample();
    const std::string backup = m_folder + "/sample.hrbak";
    tick();
    EXPECT_FALSE(fs::exists(backup)); // nothing changed
    m_frame->setModified();
    tick();
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_TRUE(fileBytes(backup) == fileBytes(m_sample));
    fs::remove(backup);
    tick();
    EXPECT_FALSE(fs::exists(backup)); // no change since the backup
    EXPECT_TRUE(m_frame->isModified());

    // A file name without '.' gives no backup beside some other file.
    const std::string plain = m_folder + "/plainname";
    fs::copy_file(m_sample, plain);
    m_frame->setCurrentFile(plain);
    m_frame->setModified();
    EXPECT_FALSE(m_frame->autoSaveToFile(plain));
    EXPECT_FALSE(fs::exists(m_folder + "/plainname.hrbak"));
}

// Another window (or program) saved the open project meanwhile, replaced it in place or removed it: Save asks, and
// each answer does what it says.
TEST_F(HRFrameTest, SaveAsksBeforeWritingOverAFileChangedOnDisk) {
    guiTest::runChangedOnDiskCases(fileCommandFrame(), AiFrameId_SaveProject, m_sample,
                                   {{guiTest::DiskChange_SavedByAnother, wxID_CANCEL},
                                    {guiTest::DiskChange_SavedByAnother, AI_ID_SAVE_NO},
                                    {guiTest::DiskChange_Removed, wxID_CANCEL},
                                    {guiTest::DiskChange_WrittenInPlace, wxID_OK}});
}

// Two windows of the program on one project: the second's save asks before it writes over the first's, and its
// autosave leaves the first's backup alone until the user saves.
TEST_F(HRFrameTest, TwoWindowsOnOneProject) {
    openSample();
    AiFrame* second = startAnother();
    openThroughMenu(m_sample, second);
    const std::string backup = m_folder + "/sample.hrbak";

    m_frame->setModified();
    ASSERT_TRUE(m_frame->autoSaveToFile(m_sample));
    m_frame->setModified();
    command(AiFrameId_SaveProject);
    ASSERT_FALSE(m_frame->isModified());
    const std::string first = fileBytes(m_sample);
    const std::string firstBackup = fileBytes(backup);

    second->setModified();
    EXPECT_FALSE(second->autoSaveToFile(m_sample)) << "the first window's backup";
    EXPECT_EQ(fileBytes(backup), firstBackup);
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_ThreeWay, wxID_CANCEL);
        wxCommandEvent save(wxEVT_MENU, AiFrameId_SaveProject);
        second->ProcessWindowEvent(save);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_TRUE(fileBytes(m_sample) == first);
    EXPECT_TRUE(second->isModified());
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_ThreeWay, wxID_OK);
        wxCommandEvent save(wxEVT_MENU, AiFrameId_SaveProject);
        second->ProcessWindowEvent(save);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_FALSE(second->isModified());
    // Saved by the user, the second window's autosave goes on.
    second->setModified();
    EXPECT_TRUE(second->autoSaveToFile(m_sample));
}

// A '*' is a letter of a file name: the recent entry comes back whole after a restart and opens its project.
TEST_F(HRFrameTest, RecentNameWithAStarThroughARestart) {
    const std::string starred = m_folder + "/Geruest*neu.hrb";
    fs::copy_file(m_sample, starred);
    openThroughMenu(starred);
    restart();
    ASSERT_GE(m_frame->recentMenuProjects().GetCount(), 1u);
    EXPECT_EQ(m_frame->recentMenuProjects()[0], starred);
    AiPromptScript noMessage(hrFailOnPrompt);
    command(AiFrameId_OpenRecentFirst);
    EXPECT_EQ(m_frame->currentFile(), starred);
}

TEST_F(HRFrameTest, SettingsDialogsAndTheSettingsKey) {
    guiTest::driveModal({[](wxDialog& dialog) {
                             auto& settings = dynamic_cast<AiRemoteWindowBase&>(dialog);
                             settings.setIntValue("ASMinutes_Text", 3);
                         },
                         hrPress(wxID_OK)},
                        [&] { command(AiFrameId_AutoSaveSettings); });
    EXPECT_EQ(m_frame->autoSaveData().AutoSaveMinutes, 3);
    EXPECT_EQ(m_frame->autoSaveTimer().GetInterval(), 3 * 60000);
    AiRegKey key(kHastRoveRegKey);
    AIString text;
    ASSERT_TRUE(key.queryString("AutoSaveMinutes", &text));
    EXPECT_STREQ(text.text(), "3");

    // Layout sizes: unchanged values are written without the restart message.
    {
        AiPromptScript script(hrFailOnPrompt);
        guiTest::driveModal({[](wxDialog& dialog) {
                                 auto& sizes = dynamic_cast<AiRemoteWindowBase&>(dialog);
                                 AiRemoteCtrl* custom = sizes.findCtrl("AIWord_Custom");
                                 ASSERT_NE(custom, nullptr);
                             },
                             hrPress(wxID_OK)},
                            [&] { command(AiFrameId_LayoutSizes); });
        EXPECT_EQ(script.remaining(), 0);
    }
    AiRegKey again(kHastRoveRegKey);
    EXPECT_TRUE(again.queryString("LaySizeUseCustom", &text));
    EXPECT_STREQ(text.text(), "0");

    // A stored list longer than ten: ten menu items, up to id 6025.
    AiRegKey store(kHastRoveRegKey);
    std::string recent;
    for (int i = 0; i < 12; ++i)
        recent += m_folder + "/p" + std::to_string(i) + ".hrb*";
    store.setString("RecentProj", recent.c_str());
    restart();
    EXPECT_EQ(m_frame->recentMenuProjects().GetCount(), 10u);
    EXPECT_NE(m_frame->GetMenuBar()->FindItem(AiFrameId_OpenRecentFirst + 9), nullptr);
    EXPECT_EQ(m_frame->GetMenuBar()->FindItem(AiFrameId_OpenRecentFirst + 10), nullptr);
    EXPECT_EQ(m_frame->GetToolBar()->GetToolsCount(), 1u);
    EXPECT_EQ(m_frame->autoSaveTimer().GetInterval(), 3 * 60000);
}

TEST_F(HRFrameTest, ClosingAsksFirstWhenChanged) {
    openSample();
    m_frame->setModified();
    AiPromptScript script(hrFailOnPrompt);
    script.answer(AiPrompt_SaveClose, wxID_CANCEL);
    EXPECT_FALSE(m_frame->Close(false));
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(m_frame->isModified());
}

TEST_F(HRFrameTest, RecentListBackupsAndTheTimer) {
    const std::string a = m_folder + "/a.hrb";
    struct Step {
        std::string path;
        size_t count;
        const char* first;
    };
    const Step steps[] = {
        {a, 1, "a.hrb"},
        {a, 1, "a.hrb"},                   // the same file again: one entry
        {m_folder + "/A.hrb", 2, "A.hrb"}, // differing in case: another entry
        {"", 2, ""},                       // no file: the list stays
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.path);
        m_frame->setCurrentFile(step.path);
        EXPECT_EQ(m_frame->recentProjects().GetCount(), step.count);
        EXPECT_TRUE(m_frame->recentProjects()[0].EndsWith("a.hrb") || m_frame->recentProjects()[0].EndsWith("A.hrb"));
    }
    for (int i = 0; i < 11; ++i)
        m_frame->setCurrentFile(m_folder + "/p" + std::to_string(i) + ".hrb");
    ASSERT_EQ(m_frame->recentProjects().GetCount(), 10u);
    EXPECT_EQ(m_frame->recentProjects()[0], m_folder + "/p10.hrb");
    EXPECT_EQ(m_frame->recentProjects()[9], m_folder + "/p1.hrb");

    // A backup restores the project under the project file's name, unchanged and without a new recent entry.
    const std::string backup = m_folder + "/site.hrbak";
    fs::copy_file(m_sample, backup);
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_File, backup.c_str());
        command(AiFrameId_OpenProjectBak);
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(m_frame->currentFile(), m_folder + "/site.hrb");
    EXPECT_FALSE(m_frame->isModified());
    EXPECT_EQ(m_frame->recentProjects()[0], m_folder + "/p10.hrb");
    EXPECT_EQ(m_frame->data().componentCount(), 3);

    m_frame->restartAutoSaveTimer(0);
    EXPECT_FALSE(m_frame->autoSaveTimer().IsRunning());
    m_frame->restartAutoSaveTimer(3);
    EXPECT_TRUE(m_frame->autoSaveTimer().IsRunning());
    EXPECT_EQ(m_frame->autoSaveTimer().GetInterval(), 180000);
}

TEST_F(HRFrameTest, ComponentCommandsOnSmallProjects) {
    // Add on an empty project runs New from a transfer file, also for the table's command.
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_File, wxID_CANCEL);
        command(AiFrameId_AddFromTable);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.shown().first()->text.text(), "Choose a file to import asCast segment sequences");
    }
    // Update and Add project need components; Delete needs two.
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, wxID_OK).answer(AiPrompt_Message, wxID_OK);
        command(AiFrameId_UpdateFromTransfer);
        command(AiFrameId_AddProject);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), "No Component to Update");
        EXPECT_STREQ(script.captions().tail->text.text(), "Empty Project (No Component, Yet)!");
    }
    openSample();
    // The same transfer file imported again is recorded once.
    const int files = m_frame->data().ImportFiles.count(-1);
    m_frame->paneCalls().clear();
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_File, m_golden.c_str())
            .answerLines(lines({kSouthDown}))
            .answer(AiPrompt_YesNo, wxID_CANCEL);
        guiTest::driveModal({hrPress(wxID_CANCEL)}, [&] { command(AiFrameId_AddFromTransfer); });
        EXPECT_EQ(script.remaining(), 0);
    }
    const std::vector<std::string> refreshes = {
        "AiControlArea::updateAll",
        "GlMain::redraw",
        "GeneralIfa::onModelChanged",
        "GlMain::fitModel",
        "GlMain::redraw",
        "AiControlArea::updateAll",
        "GlMain::redraw",
        "AiGeneralTab::refresh",
        "ControlIfa::onModelChanged",
        "HRDiaParentIfa::reloadByName",
        "GlMain::redraw",
    };
    EXPECT_EQ(m_frame->paneCalls(), refreshes);
    // Cancel with a clash asked; its "No" gave the new component a number.
    EXPECT_EQ(componentNames(),
              (std::vector<std::string>{kNorth, kSouthDown, kSouthUp, std::string(kSouthDown) + "(1)"}));
    EXPECT_EQ(m_frame->data().ImportFiles.count(-1), files + 1);
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_SaveClose, 5104)
            .answerText(AiPrompt_File, m_golden.c_str())
            .answerLines(lines({kNorth}))
            .answer(AiPrompt_YesNo, wxID_CANCEL);
        guiTest::driveModal({hrPress(wxID_CANCEL)}, [&] { command(AiFrameId_AddFromTransfer); });
        EXPECT_EQ(script.remaining(), 0);
    }
    EXPECT_EQ(m_frame->data().ImportFiles.count(-1), files + 1);
    ASSERT_EQ(m_frame->data().componentCount(), 5);
    EXPECT_EQ(componentNames()[4], std::string(kNorth) + "(1)");
}

// Another project's components join under names the rename dialog makes unique.
TEST_F(HRFrameTest, AddTheComponentsOfAnotherProject) {
    openSample();
    AiPromptScript script(hrFailOnPrompt);
    script.answerText(AiPrompt_File, m_sample.c_str())
        .answerLines(lines({kSouthUp}))
        .answer(AiPrompt_YesNo, wxID_CANCEL);
    bool fixedShown = false;
    guiTest::driveModal({[&](wxDialog& dialog) {
                             auto& rename = dynamic_cast<HrvRenameCompoDialog&>(dialog);
                             fixedShown = rename.fixedGrid() && rename.fixedGrid()->GetNumberRows() == 3;
                         },
                         hrPress(wxID_CANCEL)},
                        [&] { command(AiFrameId_AddProject); });
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(fixedShown);
    EXPECT_EQ(componentNames(),
              (std::vector<std::string>{kNorth, kSouthDown, kSouthUp, std::string(kSouthUp) + "(1)"}));
    EXPECT_TRUE(m_frame->isModified());
}

TEST(HRUpdateDialog, OffersOnlyComponentsOfTheSameSegmentCount) {
    AComponent twelve, three, otherTwelve, otherThree;
    twelve.Name = "Deck";
    twelve.setSegmentCount(12);
    three.Name = "Pier";
    three.setSegmentCount(3);
    otherTwelve.setSegmentCount(12);
    otherThree.setSegmentCount(3);
    const HRCompoTable project = {{&twelve, twelve.Name}, {&three, three.Name}};
    const HRCompoTable transfer = {{&otherThree, AIString("T3")}, {&otherTwelve, AIString("T12")}};
    HrvUpdateCompoDialog dialog(guiTest::hostFrame(), nullptr, &project, &transfer, nullptr);
    AIStringList choices = dialog.choicesFor(&twelve);
    AIString joined;
    choices.joinTo(joined);
    EXPECT_STREQ(joined.text(), "SKIP\nT12\n");
    AComponent none;
    none.setSegmentCount(5);
    AIStringList skipOnly = dialog.choicesFor(&none);
    EXPECT_EQ(skipOnly.count(-1), 1);
    dialog.buildLayout();
    dialog.grid()->SetCellValue(1, 1, "T3");
    EXPECT_EQ(guiTest::runModal(dialog, {hrPress(wxID_OK)}), wxID_OK);
    AIString pairing;
    dialog.pairing().joinTo(pairing);
    EXPECT_STREQ(pairing.text(), "SKIP\nT3\n");
}

// The release-test engine keeps its recent test files by hastRove's rules under hastRove's key.
TEST(HRRecentHooks, EmptyPathsChangeNothingAndTenEntriesStay) {
    EXPECT_STREQ(getAppRegistryKey(), "HKEY_CURRENT_USER\\Software\\Tazu\\HastRove");
    wxArrayString list;
    addToRecentList(list, "");
    EXPECT_TRUE(list.IsEmpty());
    for (int i = 0; i < 11; ++i)
        addToRecentList(list, wxString::Format("/r/t%d.rte.xml", i));
    ASSERT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(list[0], "/r/t10.rte.xml");
    EXPECT_EQ(list[9], "/r/t1.rte.xml");
    addToRecentList(list, "/r/t5.rte.xml");
    EXPECT_EQ(list[0], "/r/t5.rte.xml");
    EXPECT_EQ(list.GetCount(), 10u);
    addToRecentList(list, "");
    EXPECT_EQ(list[0], "/r/t5.rte.xml");
    // A longer list stored by earlier versions shows ten entries.
    AiRegKey key(kHastRoveRegKey);
    const std::string stored = "S RecentProj=a*b*c*d*e*f*g*h*i*j*k*l*\n";
    key.parse(stored.data(), stored.size());
    wxArrayString split;
    aiReadRecentList(key, "RecentProj", split);
    EXPECT_EQ(split.GetCount(), 10u);
}

namespace {

// The frame started on lumVar's small bridge, its first component waiting for the set-out.
class HRSmallBridgeFrameTest : public HRFrameFixture {
protected:
    const char* sampleName() const override { return "hastrove/small-bridge.hrb"; }
    bool opensSample() const override { return true; }
};

} // namespace

TEST_F(HRSmallBridgeFrameTest, TheSetOutWaitsForItsReportAndTheMenusAnswerAfterwards) {
    AComponent* compo = m_frame->data().getAssembleComponent();
    ASSERT_NE(compo, nullptr);
    ASSERT_EQ(compo->State, HRState_ConfJoint);
    auto* area = dynamic_cast<AiControlArea*>(m_frame->data().ControlArea);
    ASSERT_NE(area, nullptr);

    bool okTaken = true;
    wxString reportTitle;
    const auto fitWithReport = [&](wxDialog& setOut) {
        guiTest::driveModal({[&](wxDialog& report) {
                                 reportTitle = report.GetTitle();
                                 // The user's click on the set-out's OK beside the report.
                                 okTaken = guiTest::pressButton(&setOut, wxID_OK);
                                 EXPECT_TRUE(setOut.IsShown());
                             },
                             hrPress(wxID_OK)},
                            [&] { guiTest::pressButton(&setOut, HRSetOut_Fit); });
        guiTest::expectStillModal(setOut);
    };
    guiTest::driveModal({hrPress(HRSetOut_AllCp), hrPress(HRSetOut_TargetByAsCast), fitWithReport, hrPress(wxID_OK)},
                        [&] { guiTest::pressButton(area, AiControl_Next); });
    EXPECT_EQ(reportTitle, "Information on fitting system");
    EXPECT_FALSE(okTaken) << "the set-out took OK while its report was up";
    EXPECT_EQ(compo->State, HRState_SettingOut);

    // Every window takes input again and the menus answer.
    EXPECT_TRUE(m_frame->IsEnabled());
    wxString history;
    guiTest::driveModal({[&](wxDialog& d) {
                            history = d.GetTitle();
                            EXPECT_TRUE(d.IsEnabled());
                            EXPECT_TRUE(guiTest::pressButton(&d, wxID_OK));
                        }},
                        [&] { EXPECT_TRUE(command(AiFrameId_ShowHistory)); });
    EXPECT_EQ(history, "History");
    m_frame->logFrame()->Hide();
    EXPECT_TRUE(command(AiFrameId_Logging));
    EXPECT_TRUE(m_frame->logFrame()->IsShown());
}

// A command that may keep a user waiting on a large project shows the busy cursor over every window at once, the
// panes, the menu bar and the views included, wherever the pointer was when it began, and its progress window within
// half a second of its start (an open from the moment the file was chosen).
TEST_F(HRFrameTest, SlowCommandsShowTheBusyCursorEverywhereAndTheirProgressAtOnce) {
    openSample();
    const std::string large = writeLargeProject(m_folder);
    ASSERT_FALSE(large.empty());
    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"Open Project",
         [&] {
             AiPromptScript script(hrFailOnPrompt);
             script.answerText(AiPrompt_File, large.c_str());
             command(AiFrameId_OpenProject);
             EXPECT_EQ(script.remaining(), 0);
         }},
        {"Save Project", [&] { command(AiFrameId_SaveProject); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guiTest::expectFeedbackOfSlowCommand(m_frame, c.command, true);
    }
    EXPECT_EQ(m_frame->data().componentCount(), 2);
}
