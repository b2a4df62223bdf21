/*
 * Drives the general tab through real wxWidgets windows and OpenGL rendering, then compares the
 * model, the controls and the drawn pixels. Each GUI test builds its own Pane, which ties a
 * generated project to stub frame and control objects and shows the tab in a live window. Input
 * goes through the guiTest helpers, and results are read back from model fields, control
 * positions, grid cells, label texts or the back buffer. Changes written straight to the model's
 * switches are followed by a refresh or redraw before anything is checked. One further test
 * exercises the sequence label lookup without a window.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "frame/ai_generaltab.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "model/cy_bridge.h"
#include "model/tests/cy_project_fixture.h"
#include "survey/ai_seggrid.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Initialises GLUT once, before the first test runs. GoogleTest takes ownership of the registered
// environment, so nothing here deletes it.
class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "lumVarGeneralPaneGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

// Handed to AiPromptScript as its failure callback; it records a non-fatal failure, so the running
// test continues.
void failTest(const char* text) {
    ADD_FAILURE() << text;
}

// Implements the frame callbacks with neutral answers, so that setModified is the only call
// leaving a trace a test can check.
class CountingFrame : public LumVarFrame {
public:
    void setModified() override { ++modified; }
    void showPane(int) override {}
    bool startNextStep(FinSegment*, int&) override { return false; }
    bool acceptStep(FinSegment*, int) override { return false; }
    bool cancelStep() override { return false; }
    bool correctLastStep(FinSegment*, int&, int&) override { return false; }
    bool clearStep(FinSegment*) override { return false; }
    int realignSegmentsOfMould(const AIString&, int) override { return 0; }
    int realignSegmentsOfSurveyStation(const AIString&) override { return 0; }
    int realignSegmentsOfJointBulkhead(const AIString&) override { return 0; }
    void autoSaveAfterAccept() override {}
    void refreshCastYardTab() override {}
    int modified = 0;
};

// Keeps the arguments in call order, so one vector comparison checks both how often the model
// reported a change and with which value.
class CountingControl : public ControlIfa {
public:
    void onModelChanged(int what) override { calls.push_back(what); }
    std::vector<int> calls;
};

struct Pane {
    Pane() {
        cyMakeGeneratedProject(model, 3, 1, 2);
        // Both hooks are set before the tab is built, so anything the tab triggers during
        // construction already finds them in place.
        model.m_frame = &frame;
        model.m_control = &control;
        window = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Global View", wxPoint(0, 0), wxSize(900, 600));
        tab = new AiGeneralTab(window, &model);
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tab, 1, wxEXPAND);
        window->SetSizer(sizer);
        window->Show();
        window->Layout();
        guiTest::flushEvents();
    }
    ~Pane() {
        // A top-level wxWindow is deleted through Destroy, which may defer the deletion to later
        // event handling. Flushing here lets that happen while the model the tab points to still
        // exists.
        window->Destroy();
        guiTest::flushEvents();
        model.m_frame = nullptr;
        model.m_control = nullptr;
    }
    AiLogBarCtrl* slider(const char* name) {
        AiRemoteCtrl* ctrl = tab->findCtrl(name);
        return ctrl ? ctrl->asLogBarCtrl() : nullptr;
    }
    FinSegment* segment(int i) {
        // Counts i down while walking the list: for i = 1 the first element fails the test and
        // leaves 0, so the second is returned. An index past the end gives null.
        for (FinSegment* s : model.m_castYard.m_segments)
            if (i-- == 0)
                return s;
        return nullptr;
    }
    // The pixel of the view at a world point, drawn afresh.
    void pixelAt(const AiPoint3D& p, int rgb[3]) {
        // On a failed render the assertion returns from this function only, leaving rgb unwritten.
        // The point must project inside the client area, since pixels outside the window are
        // undefined.
        MainGlWidget* view = tab->glView();
        ASSERT_TRUE(view->renderFrame());
        int w = 0, h = 0;
        view->GetClientSize(&w, &h);
        const AiViewParam3D& cam = model.m_mainCamera;
        // World units per pixel. With a length of 90 and a width of 900 this is 0.1, so a point 5
        // units along camViewDir[1] lands at x = 450 + 50 = 500.
        const double s = cam.glTransLength / w;
        const AiPoint3D d = p - cam.cenPos;
        const int x = static_cast<int>(w / 2.0 + cpVecDot(d, cam.camViewDir[1]) / s);
        const int y = static_cast<int>(h / 2.0 - cpVecDot(d, cam.camViewDir[2]) / s);
        unsigned char bytes[3] = {0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        // OpenGL counts rows from the bottom while y counts from the top: with h = 600, y = 0
        // reads row 599.
        glReadPixels(x, h - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, bytes);
        for (int i = 0; i < 3; ++i)
            rgb[i] = bytes[i];
    }

    // Members are destroyed in reverse order, so the model goes before the frame and control it
    // refers to.
    CountingFrame frame;
    CountingControl control;
    CYCumulData model;
    wxFrame* window;
    AiGeneralTab* tab;
};

// Allows for colour rounding: against 150, a channel of 153 passes and 154 fails.
bool near(const int rgb[3], int r, int g, int b) {
    return std::abs(rgb[0] - r) <= 3 && std::abs(rgb[1] - g) <= 3 && std::abs(rgb[2] - b) <= 3;
}

} // namespace

TEST(BridgeInfoCastSeqByLabel, FindsCastableThenPreparationSequences) {
    BridgeInfo bridge;
    bridge.m_name = "B";
    bridge.m_castSeqs[CastSeqKind_TransDef].appendNew()->m_name = "T";
    // The name itself contains the colon and space that join bridge and sequence in a label, so
    // the lookup must cope with a second separator.
    bridge.m_castSeqs[CastSeqKind_Def].appendNew()->m_name = "G: Up";
    bridge.m_castSeqs[CastSeqKind_LLPrep].appendNew()->m_name = "P1";
    ASSERT_NE(bridge.findCastSeqByLabel("B: G: Up"), nullptr);
    EXPECT_EQ(bridge.findCastSeqByLabel("B: G: Up")->m_name, "G: Up");
    ASSERT_NE(bridge.findCastSeqByLabel("B: P1"), nullptr);
    EXPECT_EQ(bridge.findCastSeqByLabel("B: T"), nullptr) << "transfer definitions are not searched";
    EXPECT_EQ(bridge.findCastSeqByLabel("C: G: Up"), nullptr);
}

TEST(AiGeneralTabGui, BuildsTheViewAndTheGridAndAttachesThemToTheModel) {
    Pane p;
    EXPECT_EQ(p.model.m_general, p.tab);
    EXPECT_EQ(p.model.m_glMain, p.tab->glView());
    EXPECT_EQ(p.tab->segGrid()->GetNumberRows(), 3);
    for (const char* name :
         {"Gen_VisCastCurveState", "Gen_VisSetOutState", "Gen_VisAsCastState", "Gen_ExagSetOut", "Gen_ExagAsCast",
          "Gen_LinkWithSetOut", "NGL_View_ContPo", "NGL_View_TopoHi", "NGL_View_MainSy"})
        EXPECT_NE(p.tab->findCtrl(name), nullptr) << name;
    EXPECT_EQ(p.tab->findCtrl("NGL_View_AxisSy"), nullptr) << "switch 13 has no control";
    guiTest::saveScreenshot(p.window, "lumvar_general_pane.png");
}

TEST(AiGeneralTabGui, LinkedSlidersFollowEachOther) {
    Pane p;
    AiLogBarCtrl* setOut = p.slider("Gen_ExagSetOut");
    AiLogBarCtrl* asCast = p.slider("Gen_ExagAsCast");
    ASSERT_TRUE(setOut && asCast);
    // Starts from a known unlinked state; the later click on the check box then turns the switch
    // to 1.
    p.model.m_viewSwitches[16] = 0;
    p.tab->refresh();
    guiTest::moveSlider(setOut->getSlider(), 10);
    EXPECT_EQ(asCast->getPosition(), 0) << "unlinked";
    AiRemoteCtrl* link = p.tab->findCtrl("Gen_LinkWithSetOut");
    ASSERT_NE(link, nullptr);
    guiTest::clickCheckBox(link->asCheckCtrl());
    EXPECT_EQ(p.model.m_viewSwitches[16], 1);
    EXPECT_EQ(asCast->getPosition(), 10) << "switching the link on copies the setting-out position";
    EXPECT_DOUBLE_EQ(p.model.m_exagFactors[1], p.model.m_exagFactors[0]);
    guiTest::moveSlider(asCast->getSlider(), 20);
    EXPECT_EQ(setOut->getPosition(), 20);
    EXPECT_EQ(p.model.m_sliderExag[0], 20);
}

TEST(AiGeneralTabGui, NoneHidesEverySegmentAndCastSeqShowsOneSequence) {
    Pane p;
    // Clearing every switch first leaves just 0 and 3 on, so other optional drawing cannot cover
    // the sampled pixel.
    for (int& s : p.model.m_viewSwitches)
        s = 0;
    p.model.m_viewSwitches[0] = p.model.m_viewSwitches[3] = 1;
    p.tab->refresh();
    p.tab->glView()->fitAll();
    FinSegment* first = p.segment(0);
    const ControlPoint3D& cp = first->sub(0).m_cps.first()->item;
    // Computed once and reused, so all three colour readings sample the same world point.
    const AiPoint3D where = cpLocalToGlobal(cp.m_posLocal, first->m_sysCastCC);
    int rgb[3];
    p.pixelAt(where, rgb);
    EXPECT_TRUE(near(rgb, 150, 10, 10)) << rgb[0] << " " << rgb[1] << " " << rgb[2];

    guiTest::pressButton(p.tab, AiGeneralTab_None);
    for (FinSegment* s : p.model.m_castYard.m_segments)
        EXPECT_EQ(s->m_visible, 0);
    EXPECT_EQ(p.tab->segGrid()->GetCellValue(0, 0), "0");
    p.pixelAt(where, rgb);
    EXPECT_TRUE(near(rgb, 255, 255, 255)) << "no segment colour after None";

    ASSERT_NE(p.model.m_activeSeqTags.first(), nullptr);
    AiPromptScript script(failTest);
    // The answer is queued before the button press because the prompt comes up during it;
    // remaining() at 0 then proves the prompt was really shown.
    script.answerText(AiPrompt_Choice, p.model.m_activeSeqTags.first()->text.text());
    guiTest::pressButton(p.tab, AiGeneralTab_CastSeq);
    EXPECT_EQ(script.remaining(), 0);
    for (FinSegment* s : p.model.m_castYard.m_segments)
        EXPECT_EQ(s->m_visible, 1);
    p.pixelAt(where, rgb);
    EXPECT_TRUE(near(rgb, 150, 10, 10));
}

TEST(AiGeneralTabGui, ANameTypedIntoTheGridRenamesMarksModifiedAndRefillsTheControlArea) {
    Pane p;
    MainGlWidget* view = p.tab->glView();
    p.model.m_viewSwitches[MainGlSwitch_SegNames] = 1;
    view->refreshView();
    // Reads the labels left by the latest rendering, so renderFrame has to run before each call.
    auto names = [view] {
        std::vector<std::string> texts;
        for (const AiGlLabelLayer::Label& label : view->labelLayer().labels())
            texts.push_back(label.ascii);
        return texts;
    };
    ASSERT_TRUE(view->renderFrame());
    const std::string before = p.segment(1)->m_name.text();
    const std::vector<std::string> first = names();
    EXPECT_EQ(std::count(first.begin(), first.end(), before), 1);
    AiSegGrid* grid = p.tab->segGrid();
    guiTest::doubleClickGridCell(grid, 1, 1);
    wxWindow* editor = guiTest::gridEditorControl(grid);
    ASSERT_NE(editor, nullptr);
    guiTest::setText(static_cast<wxTextCtrl*>(editor), "Renamed");
    guiTest::pressGridKey(grid, WXK_RETURN);
    EXPECT_EQ(p.segment(1)->m_name, "Renamed");
    EXPECT_EQ(p.frame.modified, 1);
    EXPECT_EQ(p.control.calls, std::vector<int>{0});
    // The view's label layer holds the new name from the next picture on.
    ASSERT_TRUE(view->renderFrame());
    // Counting both names shows that the labels were rebuilt: the new one appears exactly once and
    // the old one is gone.
    const std::vector<std::string> after = names();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Renamed"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), before), 0);
}
