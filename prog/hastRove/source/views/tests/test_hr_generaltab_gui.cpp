// The general tab on small components made in the test, and on the sample project opened through the main
// frame's Open. Prompts are answered through the prompt seam, modal dialogs driven inside their loop; a recording
// engine keeps what the tab reports.
#include "ai_gtegrid.h"
#include "ai_prompt.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "dialogs/hr_help.h"
#include "dialogs/hr_manualcpdialogs.h"
#include "dialogs/hr_showcompodialog.h"
#include "frame/ai_frame.h"
#include "frame/tests/hr_frame_fixture.h"
#include "gui_harness.h"
#include "model/tests/hr_test_fixtures.h"
#include "views/hr_generaltab.h"
#include "views/hr_seggrid.h"
#include "views/tests/hr_view_test_util.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

using hrview::onlySwitches;

namespace {

// An engine that records: every report of the tab as one line.
class RecordingEngine : public DummyTestEngIFA {
public:
    void buttonPressed(int id, const char* name) override {
        log.push_back("button " + std::to_string(id) + " " + name);
    }
    void paramAltered(const char* name, const char* value) override { log.push_back(std::string("param ") + name); }
    void pushWindow(wxWindow*, AiTERemoteWindowBase*, const char* name) override {
        log.push_back(std::string("push ") + name);
    }
    void miscAction(int type, const char* key, const char* data, const AiGTETable* table) override {
        std::string line = "action " + std::to_string(type) + " " + key;
        if (table) {
            line += " [";
            for (int r = 0; r < table->getMaxRow(); ++r)
                for (int c = 0; c < table->getMaxCol(); ++c)
                    line += table->cellText(r, c);
            line += "]";
            lastTable = *table;
        }
        log.push_back(line);
    }
    bool isRecording() override { return true; }
    std::vector<std::string> log;
    AiGTETable lastTable;
};

// The tab in a shown frame over a model of its own.
class HRGeneralTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_model.Settings.RelTestEngine = &m_engine;
        m_host = new wxFrame(guiTest::hostFrame(), wxID_ANY, "general tab", wxPoint(0, 0), wxSize(900, 500));
    }
    void TearDown() override {
        m_host->Destroy();
        guiTest::flushEvents();
    }
    void build() {
        m_tab = new AiGeneralTab(m_host, &m_model, &m_calls);
        m_host->Show();
        m_host->Layout();
        guiTest::flushEvents();
    }
    AComponent* addLine(const char* name, int n) {
        AComponent* c = m_model.addComponent(hrtest::makeLine(name, n));
        c->ViewInfo.ViewStateBase = "AsCast";
        c->ViewInfo.ViewStateDiff = "SetOut";
        return c;
    }
    AiSegGrid* grid() { return m_tab->segGrid(); }
    std::vector<std::string> column(int col) {
        std::vector<std::string> out;
        for (int r = 0; r < grid()->GetNumberRows(); ++r)
            out.push_back(grid()->GetCellValue(r, col).ToStdString());
        return out;
    }
    std::vector<int> visibility() {
        std::vector<int> out;
        for (int c = 0; c < m_model.componentCount(); ++c)
            for (int i = 0; i < m_model.componentAt(c)->segmentCount(); ++i)
                out.push_back(m_model.componentAt(c)->segment(i)->Visible);
        return out;
    }
    void press(int id) { guiTest::pressButton(m_tab, id); }

    HrvData m_model;
    RecordingEngine m_engine;
    HRPaneCalls m_calls;
    wxFrame* m_host = nullptr;
    AiGeneralTab* m_tab = nullptr;
};

class HRGeneralTabSample : public HRFrameFixture {};

} // namespace

// The twelve check rows: name, label, tooltip, bound switch; all ticked in a new project. A toggle redraws and is
// not reported to the engine.
TEST_F(HRGeneralTabTest, TheTwelveSwitchesStandInOrderWithTheirLabelsAndTips) {
    const struct {
        int index;
        const char* name;
        const char* label;
        const char* tip;
    } rows[] = {
        {0, "NGL_View_ContPo", "Control-pts", "Show control points"},
        {1, "NGL_View_GlobPo", "Globl-pts", "Show global points and lines"},
        {2, "NGL_View_MeanPo", "Mean-pts", "Show mean points"},
        {3, "NGL_View_CPName", "Pts Name", "Show point names"},
        {4, "NGL_View_SeName", "Seg. Name", "Show segment names"},
        {5, "NGL_View_CrosSe", "Cross-sections", "Show cross-sections"},
        {7, "NGL_View_SecCen", "Center-lines", "Show segment center line"},
        {8, "NGL_View_SegSys", "Seg. Systems", "Show segment system"},
        {9, "NGL_View_AxisSy", "Axis Sys.", "Show axis system"},
        {10, "NGL_View_TopoPo", "Topo. hint", "Show position hints for cross-sections"},
        {11, "NGL_View_Marker", "Marker", "Show marker positions"},
        {6, "NGL_View_ShimPo", "Shims", "Show shimming positions"},
    };
    build();
    EXPECT_STREQ(viewToggleToolTip(12), "unknown");
    EXPECT_STREQ(viewToggleToolTip(-1), "unknown");
    // Reading order: the row wraps where the pane is narrow.
    wxPoint previous(-1, -1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(viewToggleKeyName(row.index), row.name);
        EXPECT_STREQ(viewToggleToolTip(row.index), row.tip);
        AiCheckCtrl* box = m_tab->findCheckCtrl(row.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetLabel(), row.label);
        EXPECT_EQ(box->GetToolTipText(), row.tip);
        EXPECT_TRUE(box->GetValue()) << "a new project shows everything";
        const wxPoint at = box->GetPosition();
        EXPECT_TRUE(at.y > previous.y || (at.y == previous.y && at.x > previous.x)) << "in the row's order";
        previous = at;

        m_calls.clear();
        guiTest::clickCheckBox(box);
        EXPECT_EQ(m_model.ViewToggles[row.index], 0);
        EXPECT_EQ(m_calls, (HRPaneCalls{"GlMain::redraw"}));
    }
    EXPECT_EQ(m_model.ViewToggles[HRView_DifAct], 0);
    EXPECT_TRUE(m_engine.log.empty());

    m_model.ViewToggles[HRView_ContPo] = 1;
    m_tab->refresh();
    EXPECT_TRUE(m_tab->findCheckCtrl("NGL_View_ContPo")->GetValue());
}

// Buttons 0..3 report their press (push window, SetPaWin, the press); "?" reports nothing. All and None set every
// segment and the grid; Component on an empty project only says so.
TEST_F(HRGeneralTabTest, ButtonsReportTheirPressAndShowOrHideSegments) {
    build();
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Message, wxID_OK);
        press(AiGeneralTab_Component);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_STREQ(script.captions().first()->text.text(), "No component to make visible!");
        EXPECT_STREQ(script.shown().first()->text.text(), "No component available to make visible!");
    }
    addLine("A", 2);
    addLine("B", 1);
    m_tab->refresh();
    m_engine.log.clear();
    press(AiGeneralTab_None);
    EXPECT_EQ(visibility(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(column(HRSegGridCol_View), (std::vector<std::string>{"0", "0", "0"}));
    press(AiGeneralTab_All);
    EXPECT_EQ(visibility(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(column(HRSegGridCol_View), (std::vector<std::string>{"1", "1", "1"}));
    press(AiGeneralTab_FitView);
    EXPECT_EQ(m_engine.log, (std::vector<std::string>{"push WinGeneral", "action 5 WinGeneral", "button 3 HideAllSeg",
                                                      "push WinGeneral", "action 5 WinGeneral", "button 2 ViewAllSeg",
                                                      "push WinGeneral", "action 5 WinGeneral", "button 0 FitView"}));

    m_engine.log.clear();
    std::vector<std::string> launched;
    HRLaunchFunction kept =
        setHRLaunchFunction([&](HRLaunchKind, const wxString& target) { return launched.push_back(""), true; });
    {
        AiPromptScript script;
        script.answer(AiPrompt_Message, wxID_OK);
        press(AiGeneralTab_Help);
    }
    setHRLaunchFunction(kept);
    EXPECT_TRUE(m_engine.log.empty());
}

// Component: the dialog lists every component with its display flag; OK applies the flags to all segments of each.
TEST_F(HRGeneralTabTest, ComponentDialogShowsOrHidesWholeComponents) {
    addLine("A", 2);
    addLine("B", 2)->ViewInfo.ShowFlag = 0;
    build();
    guiTest::driveModal({[](wxDialog& d) {
                             AiGrid* g = dynamic_cast<HrvShowCompoDialog&>(d).grid();
                             EXPECT_EQ(g->GetCellValue(0, 0), "1");
                             EXPECT_EQ(g->GetCellValue(1, 0), "0");
                             g->SetCellValue(0, 0, "0");
                             g->SetCellValue(1, 0, "1");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { press(AiGeneralTab_Component); });
    EXPECT_EQ(visibility(), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(m_model.componentAt(0)->ViewInfo.ShowFlag, 0);
    EXPECT_EQ(m_model.componentAt(1)->ViewInfo.ShowFlag, 1);
    EXPECT_EQ(column(HRSegGridCol_View), (std::vector<std::string>{"0", "0", "1", "1"}));

    guiTest::driveModal({[](wxDialog& d) { dynamic_cast<HrvShowCompoDialog&>(d).grid()->SetCellValue(0, 0, "1"); },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                        [&] { press(AiGeneralTab_Component); });
    EXPECT_EQ(visibility(), (std::vector<int>{0, 0, 1, 1}));
}

// Rows, names, colours and label widths; a Visible other than 0 or 1 shows "0" and is stored 0 when read back.
TEST_F(HRGeneralTabTest, TheGridListsEverySegmentByComponent) {
    addLine("A", 2);
    addLine("B", 1);
    addLine("C", 1)->segment(0)->Visible = 7;
    build();
    EXPECT_EQ(column(HRSegGridCol_Name), (std::vector<std::string>{"S1", "S2", "S1", "S1"}));
    EXPECT_EQ(column(HRSegGridCol_Info), (std::vector<std::string>{"Info", "Info", "Info", "Info"}));
    EXPECT_EQ(column(HRSegGridCol_View), (std::vector<std::string>{"1", "1", "1", "0"}));
    const wxColour yellow(250, 250, 220), magenta(250, 220, 250), grey(230, 230, 230);
    const wxColour names[] = {yellow, yellow, magenta, yellow};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(grid()->GetCellBackgroundColour(r, HRSegGridCol_Name), names[r]) << r;
        EXPECT_EQ(grid()->GetCellBackgroundColour(r, HRSegGridCol_Info), grey) << r;
        EXPECT_TRUE(grid()->IsReadOnly(r, HRSegGridCol_Name));
        EXPECT_TRUE(grid()->IsReadOnly(r, HRSegGridCol_Info));
    }
    EXPECT_EQ(grid()->GetRowLabelSize(), aiScale(25));
    grid()->readVisibility();
    EXPECT_EQ(visibility(), (std::vector<int>{1, 1, 1, 0}));

    for (const auto& c : {std::make_pair(95, 25), std::make_pair(96, 35)}) {
        m_model.clear();
        addLine("A", 4);
        addLine("B", c.first);
        m_tab->onModelChanged(0);
        EXPECT_EQ(grid()->GetNumberRows(), 4 + c.first);
        EXPECT_EQ(grid()->GetRowLabelSize(), aiScale(c.second));
    }
    m_tab->onModelChanged(1);
    EXPECT_EQ(grid()->GetNumberRows(), 100) << "only 0 refills";
}

// Grid to model: a click on a "View" cell, its recording (column 0 only), the replayed table; "Name" does nothing.
TEST_F(HRGeneralTabTest, VisibilityFollowsTheViewCell) {
    addLine("A", 3);
    build();
    grid()->SetGridCursor(0, HRSegGridCol_Name);
    m_calls.clear();
    guiTest::clickGridCell(grid(), 1, HRSegGridCol_View);
    EXPECT_EQ(visibility(), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(m_calls.front(), "GlMain::redraw");
    EXPECT_EQ(m_engine.log,
              (std::vector<std::string>{"push WinGeneral", "action 5 WinGeneral", "action 3 SegGrid_KeyWord [101]"}));
    EXPECT_EQ(m_engine.lastTable.getMaxCol(), 1);

    // On the current cell the in-cell editor toggles; its edit comes back as a change of the grid.
    grid()->SetGridCursor(0, HRSegGridCol_View);
    guiTest::clickGridCell(grid(), 0, HRSegGridCol_View);
    guiTest::flushEvents();
    EXPECT_EQ(column(HRSegGridCol_View), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_EQ(visibility(), (std::vector<int>{0, 0, 1}));
    grid()->SetGridCursor(0, HRSegGridCol_Info);

    m_engine.log.clear();
    guiTest::clickGridCell(grid(), 2, HRSegGridCol_Name);
    EXPECT_EQ(visibility(), (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(m_engine.log.empty());

    // A replay writes the recorded column into the grid, then commits it.
    AiGTETable replay;
    replay.resize(3, 1);
    for (int r = 0; r < 3; ++r)
        replay.setCell(r, 0, AIString(r == 0 ? "0" : "1"));
    ASSERT_EQ(setAiGridByGTETable(grid(), replay), 0);
    m_tab->actionCommitted(3, AIString("SegGrid_KeyWord"));
    EXPECT_EQ(visibility(), (std::vector<int>{0, 1, 1}));
    m_tab->actionCommitted(1, AIString("SegGrid_KeyWord"));
    m_tab->actionCommitted(3, AIString("Other"));
}

// The request cell: two requests without additional points, four with; Cancel changes nothing.
TEST_F(HRGeneralTabTest, TheInfoCellOffersTheSegmentsRequests) {
    AComponent* compo = addLine("A", 2);
    build();
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_Choice, "Show Segment Info").answer(AiPrompt_TextView, wxID_OK);
        guiTest::clickGridCell(grid(), 0, HRSegGridCol_Info);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_EQ(script.shown().count(-1), 2);
        EXPECT_STREQ(script.shown().first()->next->text.text(),
                     "Segment 'S1'\nPreliminary state '0' (0 is casted)\nExisting States:\nAsCast\nSetOut");
        EXPECT_STREQ(script.captions().first()->next->text.text(), "Information on Segment");
    }
    {
        // Without additional points "Delete additional CP" is not offered.
        int faults = 0;
        AiPromptScript script([](const char*) {});
        script.answerText(AiPrompt_Choice, "Delete additional CP");
        grid()->SetGridCursor(1, HRSegGridCol_Info);
        guiTest::pressGridKey(grid(), WXK_SPACE);
        faults = script.faults();
        EXPECT_EQ(faults, 1);
    }
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answer(AiPrompt_Choice, wxID_CANCEL);
        grid()->segmentRequest(0);
        grid()->segmentRequest(5); // beyond the rows: nothing asked
        EXPECT_EQ(script.remaining(), 0);
    }
    compo->segment(0)->findSegState("AsCast")->Points.push_back({"N1", AiPoint3D(), 0.0, 1});
    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_Choice, "Delete additional CP").answer(AiPrompt_Choice, wxID_CANCEL);
        grid()->segmentRequest(0);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(compo->segment(0)->findSegState("AsCast")->Points.size(), 3u);
    }
}

// Rename and delete act on the additional point only, also where a regular point of that name stands earlier in
// the list (older files); the project is marked changed and the view redrawn.
TEST_F(HRGeneralTabTest, RenameAndDeleteLeaveARegularPointOfTheSameName) {
    AComponent* compo = addLine("A", 1);
    HRSegment* seg = compo->segment(0);
    for (const char* state : {"AsCast", "SetOut"}) {
        HRSegState* st = seg->findSegState(state);
        const AIString regular = st->Points[0].Name;
        st->Points.push_back({regular, AiPoint3D(9, 9, 9), 0.0, 1});
    }
    const std::string name = seg->findSegState("AsCast")->Points[0].Name.text();
    build();

    guiTest::driveModal({[](wxDialog& d) {
                             for (AiRemoteCtrl* ctrl = static_cast<RenameAddCpDialog&>(d).firstCtrl(); ctrl;
                                  ctrl = ctrl->getNext())
                                 if (ctrl->asLabelCtrl())
                                     guiTest::setText(ctrl->asLabelCtrl(), "N1");
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] {
                            AiPromptScript script(hrFailOnPrompt);
                            script.answerText(AiPrompt_Choice, "Rename additional CP");
                            m_calls.clear();
                            grid()->segmentRequest(0);
                        });
    for (const char* state : {"AsCast", "SetOut"}) {
        const HRSegState* st = seg->findSegState(state);
        EXPECT_EQ(st->Points[0].Name.text(), name) << state;
        EXPECT_STREQ(st->Points[2].Name.text(), "N1") << state;
    }
    EXPECT_EQ(m_calls, (HRPaneCalls{"GlMain::redraw"}));

    {
        AiPromptScript script(hrFailOnPrompt);
        script.answerText(AiPrompt_Choice, "Delete additional CP").answerText(AiPrompt_Choice, "N1");
        grid()->segmentRequest(0);
        EXPECT_EQ(script.remaining(), 0);
    }
    for (const char* state : {"AsCast", "SetOut"}) {
        const HRSegState* st = seg->findSegState(state);
        ASSERT_EQ(st->Points.size(), 2u) << state;
        EXPECT_EQ(st->Points[0].Name.text(), name) << state;
    }
}

// The sample opened through File > Open: every segment listed, a control point in its segment's colour, compare
// mode with grey base and coloured exaggerated points, and after "None" only the axis cross.
TEST_F(HRGeneralTabSample, TheSampleShowsInTheTabAndTheView) {
    AiFrame* frame = m_frame;
    frame->SetSize(1280, 800);
    openSample();
    guiTest::flushEvents();
    HrvData& model = frame->data();
    AiGeneralTab* tab = dynamic_cast<AiGeneralTab*>(model.GeneralPane);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(model.MainView, tab->glView());
    int rows = 0;
    for (int c = 0; c < model.componentCount(); ++c)
        for (int i = 0; i < model.componentAt(c)->segmentCount(); ++i, ++rows)
            EXPECT_EQ(tab->segGrid()->GetCellValue(rows, HRSegGridCol_Name),
                      toWxString(model.componentAt(c)->segment(i)->Name));
    EXPECT_EQ(tab->segGrid()->GetNumberRows(), rows);
    ASSERT_GT(rows, 0);

    MainGlWidget* view = tab->glView();
    AComponent* compo = model.componentAt(0);
    for (int c = 0; c < model.componentCount(); ++c) {
        model.componentAt(c)->ViewInfo.ViewStateBase = "AsCast";
        model.componentAt(c)->ViewInfo.ViewStateDiff = "BaseUCC";
    }
    onlySwitches(model, {HRView_ContPo});
    // Only the first segment shows: no other point lands on its pixels.
    for (int i = 1; i < compo->segmentCount(); ++i)
        compo->segment(i)->Visible = 0;
    for (int c = 1; c < model.componentCount(); ++c)
        for (int i = 0; i < model.componentAt(c)->segmentCount(); ++i)
            model.componentAt(c)->segment(i)->Visible = 0;
    // What changes the model tells the view, as the panes' commands do.
    view->redraw();
    ASSERT_TRUE(view->renderFrame());
    view->fitScene();
    hrview::finishAnimation(view);
    // The fitted box ends at the view's edges: a step back shows its corner points whole.
    model.MainPPGL.glTransLength *= 2;
    ASSERT_TRUE(view->renderFrame());
    const HRSegState* base = compo->segment(0)->findSegState("AsCast");
    const HRSegState* compare = compo->segment(0)->findSegState("BaseUCC");
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(hrview::pixelAt(view, base->Points[0].Pos).near(150, 0, 0));

    // The sample's BaseUCC lies on AsCast: the exaggerated point covers the grey one.
    model.ViewToggles[HRView_DifAct] = 1;
    model.ExagValue = 10;
    view->redraw();
    ASSERT_TRUE(view->renderFrame());
    for (const HRSegPoint& p : base->Points)
        EXPECT_TRUE(hrview::pixelAt(view, p.Pos).near(150, 0, 0));

    // AsPlanned lies about a millimetre off (the precamber): close up, ten times that apart from the grey base.
    compo->ViewInfo.ViewStateDiff = "AsPlanned";
    view->redraw();
    const HRSegState* planned = compo->segment(0)->findSegState("AsPlanned");
    ASSERT_NE(planned, nullptr);
    size_t k = 0;
    for (size_t i = 0; i < base->Points.size() && i < planned->Points.size(); ++i)
        if (cpDistance(base->Points[i].Pos, planned->Points[i].Pos) >
            cpDistance(base->Points[k].Pos, planned->Points[k].Pos))
            k = i;
    model.MainPPGL.cenPos = base->Points[k].Pos;
    model.MainPPGL.glTransLength = 0.1;
    ASSERT_TRUE(view->renderFrame());
    const AiPoint3D exaggerated = base->Points[k].Pos + (planned->Points[k].Pos - base->Points[k].Pos) * 10.0;
    const wxPoint a = hrview::pixelOf(view, base->Points[k].Pos), b = hrview::pixelOf(view, exaggerated);
    ASSERT_GT(std::abs(a.x - b.x) + std::abs(a.y - b.y), 8);
    EXPECT_TRUE(hrview::pixel(view, a.x, a.y).near(180, 180, 180));
    EXPECT_TRUE(hrview::pixel(view, b.x, b.y).near(150, 0, 0));

    // The whole project in compare mode for the reviewer.
    guiTest::pressButton(tab, AiGeneralTab_All);
    for (int& on : model.ViewToggles)
        on = 1;
    tab->refresh();
    view->redraw();
    model.MainView->fitModel();
    hrview::finishAnimation(view);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "hastrove_general_tab.png");

    guiTest::pressButton(tab, AiGeneralTab_None);
    model.ViewToggles[HRView_CPName] = model.ViewToggles[HRView_SeName] = model.ViewToggles[HRView_CrosSe] = 1;
    view->redraw();
    ASSERT_TRUE(view->renderFrame());
    EXPECT_GT(view->collectedBoxMin().x, view->collectedBoxMax().x) << "only the axis cross, which counts for no box";
}
