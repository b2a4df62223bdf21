// The diagram frame in the main frame with the sample project: 2D and 3D diagrams of the axis opened from the
// tree, their tools, what an accept writes into the item and tells the project, window state, picture, DXF and
// print outputs through the prompt seam, and frames whose item goes while they are open.
#include "ai_colour.h"
#include "ai_container.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "bridge/bicrosssec.h"
#include "bridge/tests/tn_bridgegen.h"
#include "diagram/ai_diagramframe.h"
#include "diagram/ai_gltabledialog.h"
#include "diagram/ai_glview.h"
#include "diagram/ai_glview2d.h"
#include "diagram/ai_glview3d.h"
#include "diagram/ai_gridsel.h"
#include "diagram/ai_seldatadialog.h"
#include "diagram/ai_viewparamdialogs.h"
#include "diagram/tests/tn_dialogsequence.h"
#include "diagram/tests/tn_glcanvastest.h"
#include "edit/ai_projitemdata.h"
#include "edit/tests/edit_test_util.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"
#include "gui_harness.h"
#include "model/ai_seldata.h"
#include "model/baseitem_drawitem.h"
#include "model/bidrawings.h"
#include "model/proj_baseitem.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"
#include "model/tn_paramtable.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int s_rebuilds = 0;
void countRebuild(TirNakProject*, ProjBaseItem*) {
    ++s_rebuilds;
}

class DiagramFrameTest : public editTest::ProjectFixture {
protected:
    // The sample holds a 2D and a 3D diagram of its axis.
    void SetUp() override {
        editTest::ProjectFixture::SetUp();
        ASSERT_NE(item("Plan view"), nullptr);
        ASSERT_NE(item("Axis 3D"), nullptr);
    }
    TirNakProject* project() const { return m_frame->getProject(); }
    AiGlViewBaseDialog* open(const char* name) { return dynamic_cast<AiGlViewBaseDialog*>(openFrame(name)); }
    void tool(AiGlViewBaseDialog* frame, int id) { guiTest::sendCommand(frame->toolBar(), id); }
    std::string path(const char* name) const { return m_folder + "/" + name; }
};

// A project made in the test, written as a project file and opened in the main frame, which recalculates it; the
// picture of a diagram frame's canvas as its Save tool writes it.
class MadeProjectTest : public editTest::ProjectFixture {
protected:
    void saveAndOpen(TirNakProject& project, const char* name) {
        AIStringList lines;
        const std::string file = path(name);
        ASSERT_TRUE(tnSaveProjectToLines(project, &lines));
        ASSERT_TRUE(aiSaveContToFile(&lines, file.c_str(), kTirNakProjectTag, kTirNakProjectTag).isEmpty());
        openProjectFile(file);
    }
    void savePicture(AiGlViewBaseDialog* frame, const char* name, wxImage* image) {
        const std::string png = path(name);
        AiPromptScript script(editTest::failTest);
        script.answerText(AiPrompt_File, png.c_str());
        guiTest::sendCommand(frame->toolBar(), AiGlViewTool_Save);
        EXPECT_EQ(script.remaining(), 0);
        ASSERT_TRUE(image->LoadFile(png, wxBITMAP_TYPE_PNG));
        guiTest::saveScreenshot(frame, (std::string("diagram_frame_") + name).c_str());
    }
    void fitView(AiGlViewBaseDialog* frame) {
        guiTest::sendCommand(frame->toolBar(), AiGlViewTool_FitView);
        guiTest::flushEvents();
    }
    std::string path(const char* name) const { return m_folder + "/" + name; }
};

// Lines are smoothed into the white: a pixel counts as drawn in the entry's blue when it leans to blue as the
// raster's greys never do.
bool isEntryBlue(const tngl::Rgb& c) {
    return c.b - c.r > 30;
}

// A generated bridge whose drawings item "DW" draws the section "CS" (A (-3, 0), B (3, 0), C (2, -2),
// D (-2, -2)) cut at a segment's start face, placed at the sheet origin with text size 0.5 and only the points
// A to D labelled, and the automatic 2D diagram of it.
class DrawingsDiagramTest : public MadeProjectTest {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        TirNakProject project;
        {
            TNLogCapture quiet;
            TNBridgeGenLayout layout;
            layout.segments = 6;
            layout.groupSize = 3;
            layout.preCamber = false;
            layout.globalItems = false;
            ASSERT_EQ(tnGenBridgeProject(project, layout)->m_validState, BIValidState_Valid);
            ProjBaseItem* draw = project.appendProjItem(ProjBaseItem_DrawItem);
            draw->m_name = "Section";
            draw->m_biDrawItem->m_kind = TNDrawItemType_CSSketch;
            draw->m_biDrawItem->m_paramTable.setDrawItemDefaults(TNDrawItemType_CSSketch);
            const char* params[][2] = {{"TextSize", "0.5"},   {"XPoints", "0"},   {"RepPoints", "0"},
                                       {"TendonPoints", "0"}, {"TendonCut", "0"}, {"CG", "0"}};
            for (const auto& param : params)
                draw->m_biDrawItem->m_paramTable.findParam(AIString(param[0]))->m_formula.m_text = param[1];
            ProjBaseItem* drawings = project.appendProjItem(ProjBaseItem_Drawings);
            drawings->m_name = "DW";
            drawings->m_biDrawings->m_entries.resize(1);
            const char* fields[] = {"Section", "Bridge", "0", "0", "0", "G_1|SB_B1", "0"};
            for (int i = 0; i < 7; ++i)
                drawings->m_biDrawings->m_entries.m_items[0].m_fields[i].m_text = fields[i];
            ASSERT_NE(project.newAutoDiagram2D(drawings, 0), nullptr);
        }
        saveAndOpen(project, "drawings.tnb");
    }
};

// A project of one cross section: the generated bridge's "CS" (outline A (-3, 0), B (3, 0), C (2, -2),
// D (-2, -2)) with the control-point line "H" from D to C along its bottom edge, and the automatic 2D diagram of
// the section.
class CrossSecDiagramTest : public MadeProjectTest {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        TirNakProject project;
        ProjBaseItem* item = tnGenCrossSection(project);
        BICrossSec& cs = *item->m_biCrossSec;
        cs.m_csContPoints.resizeLines(1);
        TNCSAuxLine& line = cs.m_csContPoints.m_lines[0];
        line.m_nameLine = "H";
        line.m_type = TNCSAuxLine_Points;
        line.m_end[0].m_name = "D";
        line.m_end[1].m_name = "C";
        line.m_alph.m_text = "0";
        line.m_dist.m_text = "0";
        ASSERT_NE(project.newAutoDiagram2D(item, 0), nullptr);
        saveAndOpen(project, "crosssec.tnb");
    }
};

// The generated bridge (six segments in two groups) and its automatic 3D diagram, seen from above, of which only
// the bridge entry is left.
class BridgeDiagram3DTest : public MadeProjectTest {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        TirNakProject project;
        {
            TNLogCapture quiet;
            TNBridgeGenLayout layout;
            layout.segments = 6;
            layout.groupSize = 3;
            layout.preCamber = false;
            layout.globalItems = false;
            layout.tendons = false;
            ProjBaseItem* bridge = tnGenBridgeProject(project, layout);
            ASSERT_EQ(bridge->m_validState, BIValidState_Valid);
            ProjBaseItem* diagram = project.newAutoDiagram3D(bridge, 0);
            ASSERT_NE(diagram, nullptr);
            AiSelDataAll& list = *diagram->m_selData;
            for (int i = list.m_count - 1; i >= 0; --i)
                if (list.m_items[i]->m_kind != AiSelDataType_Bridge3D)
                    list.removeItem(list.m_items[i]);
            ASSERT_EQ(list.m_count, 1);
        }
        saveAndOpen(project, "bridge3d.tnb");
    }
};

// A bridge of 60 segments and its automatic 3D diagram, which also holds an entry of a bridge that is gone: its
// build logs a warning.
class LargeBridgeDiagram3DTest : public MadeProjectTest {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        TirNakProject project;
        {
            TNLogCapture quiet;
            TNBridgeGenLayout layout;
            layout.segments = 60;
            layout.groupSize = 6;
            ProjBaseItem* bridge = tnGenBridgeProject(project, layout);
            ASSERT_EQ(bridge->m_validState, BIValidState_Valid);
            ProjBaseItem* diagram = project.newAutoDiagram3D(bridge, 0);
            ASSERT_NE(diagram, nullptr);
            AiSelDataAll& list = *diagram->m_selData;
            for (int i = 0; i < list.m_count; ++i)
                if (list.m_items[i]->m_kind == AiSelDataType_Bridge3D) {
                    AiSelDataItem* gone = list.appendNewItem("Gone", 1, AiSelDataType_Bridge3D);
                    gone->m_privString[0] = "Bridge that is gone";
                    break;
                }
        }
        saveAndOpen(project, "largebridge3d.tnb");
    }
};

// Whether the busy cursor was on at each warning logged and at each paint of a 3D diagram canvas.
class BusyWatch : public TNLogSink, public wxEventFilter {
public:
    BusyWatch() : m_previous(aiSetLogSink(this)) { wxEvtHandler::AddFilter(this); }
    ~BusyWatch() override {
        wxEvtHandler::RemoveFilter(this);
        aiSetLogSink(m_previous);
    }
    void logMessage(int level, const char*) override {
        if (level == TNLogLevel_Warning)
            ++(wxIsBusy() ? busyWarnings : idleWarnings);
    }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT && dynamic_cast<AiGl3D*>(event.GetEventObject()))
            ++(wxIsBusy() ? busyPaints : idlePaints);
        return Event_Skip;
    }
    int busyWarnings = 0, idleWarnings = 0, busyPaints = 0, idlePaints = 0;

private:
    TNLogSink* m_previous;
};

} // namespace

// Opening the diagram builds its content under the busy cursor (the warning of the entry that is gone is logged
// then), and Fit View paints the new picture under it; afterwards the cursor is back.
TEST_F(LargeBridgeDiagram3DTest, OpenAndFitViewShowTheBusyCursor) {
    BusyWatch watch;
    AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(openFrame("Bridge default 3D"));
    ASSERT_NE(frame, nullptr);
    EXPECT_GT(watch.busyWarnings, 0);
    EXPECT_EQ(watch.idleWarnings, 0);
    guiTest::flushEvents();
    EXPECT_FALSE(wxIsBusy());
    watch.busyPaints = watch.idlePaints = 0;
    guiTest::sendCommand(frame->toolBar(), AiGlViewTool_FitView);
    EXPECT_GE(watch.busyPaints, 1);
    EXPECT_FALSE(wxIsBusy());
}

// The bridge's sketch shows fitted to the canvas: its lit surface in grey, its segment edges and centre line in the
// entry's colour reaching across most of the canvas's width or height (six segments, 18 long and 6 wide).
TEST_F(BridgeDiagram3DTest, ShowsTheBridgeFittedToTheCanvas) {
    AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(openFrame("Bridge default 3D"));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->workingSelection().m_count, 1);
    const AiSelDataItem* entry = frame->workingSelection().m_items[0];
    EXPECT_EQ(entry->m_used, 1);
    fitView(frame);
    wxImage image;
    savePicture(frame, "bridge3d.png", &image);

    const int w = image.GetWidth(), h = image.GetHeight();
    int left = w, right = -1, top = h, bottom = -1, lines = 0, surface = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const tngl::Rgb c = tngl::pixel(image, x, y);
            const int spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
            surface += spread < 25 && c.r > 80 && c.r < 220;
            if (isEntryBlue(c)) {
                ++lines;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    EXPECT_GT(surface, w * h / 10) << "the bridge's surface";
    ASSERT_GT(lines, w) << "the segments' edges";
    EXPECT_GT(std::max(double(right - left) / w, double(bottom - top) / h), 0.6) << "fitted to the bridge";
}

// The section's outline and its labels show in the entry's colour: the longest row of it is the top edge A-B,
// and the stroke-font labels of A and B stand above the point markers there.
TEST_F(DrawingsDiagramTest, ShowsTheDrawingsLinesAndLabels) {
    ProjBaseItem* drawings = item("DW");
    ASSERT_NE(drawings, nullptr);
    ASSERT_EQ(drawings->m_validState, BIValidState_Valid);
    ASSERT_FALSE(drawings->m_biDrawings->m_polylines.isEmpty());
    ASSERT_NE(item("DW Drawings"), nullptr);
    AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(openFrame("DW Drawings"));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->workingSelection().m_count, 1);
    const AiSelDataItem* entry = frame->workingSelection().m_items[0];
    EXPECT_EQ(entry->m_used, 1);
    // A narrow canvas: the width sets the scale and leaves room above the fitted extents, which hold the labels'
    // anchors but not their glyphs.
    frame->splitter()->SetSashPosition(300);
    guiTest::flushEvents();
    fitView(frame);
    wxImage image;
    savePicture(frame, "drawings.png", &image);

    const int r = aiColourByte(entry->m_colour[0]), b = aiColourByte(entry->m_colour[2]);
    ASSERT_GT(b - r, 60);
    std::vector<int> perRow(image.GetHeight(), 0);
    int top = image.GetHeight();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (isEntryBlue(tngl::pixel(image, x, y))) {
                ++perRow[y];
                top = std::min(top, y);
            }
    const int edgeRow = static_cast<int>(std::max_element(perRow.begin(), perRow.end()) - perRow.begin());
    const int edgeLength = perRow[edgeRow];
    ASSERT_GT(edgeLength, image.GetWidth() / 4) << "the outline's top edge A-B";
    // 6 drawing units wide: the markers reach 0.5 above the edge, the capitals of the labels to 1.375.
    const double unit = edgeLength / 6.0;
    EXPECT_LT(top, edgeRow - 0.9 * unit) << "labels above the markers";
    EXPECT_GT(top, edgeRow - 1.8 * unit);
}

// The outline shows in the entry's colour; the control-point line H, extended across the section, runs along the
// bottom edge D-C and on beyond the section's width on both sides, where the bottom edge alone would stop a unit
// short of the top edge's ends.
TEST_F(CrossSecDiagramTest, ShowsTheOutlineAndTheExtendedControlPointLine) {
    ProjBaseItem* section = item("CS");
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(section->m_validState, BIValidState_Valid);
    ASSERT_EQ(section->m_biCrossSec->m_sketch.m_outlines.count(), 1);
    AiGlViewBaseDialog* frame = dynamic_cast<AiGlViewBaseDialog*>(openFrame("CS Cross section"));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->workingSelection().m_count, 1);
    const AiSelDataItem* entry = frame->workingSelection().m_items[0];
    EXPECT_EQ(entry->m_used, 1);
    fitView(frame);
    wxImage image;
    savePicture(frame, "crosssec.png", &image);

    const int r = aiColourByte(entry->m_colour[0]), b = aiColourByte(entry->m_colour[2]);
    ASSERT_GT(b - r, 60);
    const int w = image.GetWidth(), h = image.GetHeight();
    std::vector<int> perRow(h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            perRow[y] += isEntryBlue(tngl::pixel(image, x, y));
    // The fitted section fills the canvas: the top edge is the longest row of the upper half, the bottom edge
    // with the line the longest of the lower half.
    const int topRow = static_cast<int>(std::max_element(perRow.begin(), perRow.begin() + h / 2) - perRow.begin());
    const int lineRow = static_cast<int>(std::max_element(perRow.begin() + h / 2, perRow.end()) - perRow.begin());
    int left = w, right = -1;
    for (int x = 0; x < w; ++x)
        if (isEntryBlue(tngl::pixel(image, x, topRow))) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    const double unit = (right - left) / 6.0;
    ASSERT_GT(unit, 20.0) << "the outline's top edge A-B";
    int outside[2] = {0, 0};
    for (int x = 0; x < w; ++x)
        if (isEntryBlue(tngl::pixel(image, x, lineRow))) {
            outside[0] += x < left + unit / 2;
            outside[1] += x > right - unit / 2;
        }
    EXPECT_GT(outside[0], unit / 8) << "the line beyond D";
    EXPECT_GT(outside[1], unit / 8) << "the line beyond C";
}

TEST_F(DiagramFrameTest, OpensFromTheTreeWithToolsByDimension) {
    AiGlViewBaseDialog* plan = open("Plan view");
    ASSERT_NE(plan, nullptr);
    AiGlViewBaseDialog* axis = open("Axis 3D");
    ASSERT_NE(axis, nullptr);
    EXPECT_TRUE(plan->is2D());
    EXPECT_FALSE(axis->is2D());
    EXPECT_NE(plan->findTool(AiGlViewTool_Print), nullptr);
    EXPECT_NE(plan->findTool(AiGlViewTool_Table), nullptr);
    EXPECT_EQ(axis->findTool(AiGlViewTool_Print), nullptr);
    EXPECT_EQ(axis->findTool(AiGlViewTool_Table), nullptr);
    EXPECT_EQ(axis->toolBar()->GetToolsCount() + axis->outputBar()->GetToolsCount(), 9u);
    EXPECT_TRUE(plan->toolBar()->GetToolState(AiGlViewTool_Active));
    EXPECT_EQ(plan->statusBar()->GetStatusText(0), "AiGlView2D: ");
    EXPECT_EQ(axis->statusBar()->GetStatusText(0), "AiGlView3D: ");
    EXPECT_EQ(plan->notebook()->GetPageCount(), 3u);
    EXPECT_EQ(plan->notebook()->GetPageText(1), "Group 1");
    // The entry of the axis was found: used, listed.
    EXPECT_EQ(plan->selectionWindow(0)->grid()->GetNumberRows(), 1);
    EXPECT_EQ(plan->workingSelection().m_items[0]->m_used, 1);
    EXPECT_EQ(plan->workingSelection().m_project, project());
    // The frames are pages of the main frame: each is shown before it is taken.
    axis->resetSize();
    guiTest::saveScreenshot(axis, "diagram_frame_3d.png");
    plan->Activate();
    plan->resetSize();
    plan->splitter()->SetSashPosition(plan->splitter()->GetSize().x - 200);
    guiTest::flushEvents();
    guiTest::saveScreenshot(plan, "diagram_frame_2d.png");

    AiPromptScript script(editTest::failTest);
    script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_TextView, 5100);
    tool(plan, AiGlViewTool_Help);
    tool(axis, AiGlViewTool_Help);
    EXPECT_EQ(script.remaining(), 0);
}

// The selection pane shows the texts of its buttons and its check box whole, also when a sash stored under a
// smaller font (or dragged) would leave it narrower.
TEST_F(DiagramFrameTest, SelectionPaneShowsItsControlsWhole) {
    AiGlViewBaseDialog* frame = open("Plan view");
    ASSERT_NE(frame, nullptr);
    guiTest::flushEvents();
    frame->splitter()->SetSashPosition(frame->splitter()->GetClientSize().x - 60, true);
    frame->Close(true);
    guiTest::flushEvents();
    frame = open("Plan view");
    ASSERT_NE(frame, nullptr);
    guiTest::flushEvents();
    guiTest::saveScreenshot(frame, "diagram_frame_selection_pane.png");
    GridSelWindow* pane = frame->selectionWindow(0);
    ASSERT_NE(pane, nullptr);
    const wxSize area = pane->GetClientSize();
    int controls = 0;
    for (wxWindow* child : pane->GetChildren()) {
        if (!dynamic_cast<wxButton*>(child) && !dynamic_cast<wxCheckBox*>(child))
            continue;
        ++controls;
        const wxRect r = child->GetRect();
        SCOPED_TRACE(child->GetLabel().ToStdString());
        EXPECT_GE(r.width, child->GetBestSize().x);
        EXPECT_GT(r.height, child->GetTextExtent(child->GetLabel()).y);
        EXPECT_LE(r.GetRight(), area.x);
    }
    EXPECT_EQ(controls, 5);
}

TEST_F(DiagramFrameTest, OpenAndCloseUnchangedWritesTheSameItemAndMarksNothing) {
    const std::string before = editTest::itemXml(item("Plan view"));
    // Shown before: it opens on its stored view, not fitted.
    item("Plan view")->m_apperance.m_sizeX = 400;
    item("Plan view")->m_apperance.m_sizeY = 400;
    AiGlViewBaseDialog* plan = open("Plan view");
    ASSERT_NE(plan, nullptr);
    const bool modified = m_frame->isModified();
    // A mouse tool from the canvas's menu accepts the unchanged view: nothing to mark.
    {
        guiTest::MenuScript menu;
        menu.choose(AiGl2D::kMenuDrag);
        guiTest::requestContextMenu(plan->canvas()->getWindow(), wxPoint(20, 20));
        EXPECT_EQ(menu.shown(), 1);
    }
    EXPECT_EQ(dynamic_cast<AiGl2D*>(plan->canvas())->mouseTool(), AiGlMouseTool_Drag);
    EXPECT_FALSE(plan->acceptView());
    EXPECT_EQ(m_frame->isModified(), modified);
    guiTest::pressCloseBox(plan);
    guiTest::flushEvents();
    ProjBaseItem* planItem = item("Plan view");
    EXPECT_EQ(planItem->m_apperance.m_isShown, 0);
    planItem->m_apperance = Apperance();
    EXPECT_EQ(editTest::itemXml(planItem), before);
    EXPECT_EQ(m_frame->isModified(), modified);
}

TEST_F(DiagramFrameTest, FlashTogglePanAndZoomReachTheItemAndMarkTheProject) {
    AiGlViewBaseDialog* plan = open("Plan view");
    ASSERT_NE(plan, nullptr);
    guiTest::clickGridCell(plan->selectionWindow(0)->grid(), 0, 2);
    guiTest::flushEvents();
    EXPECT_EQ(item("Plan view")->m_selData->m_items[0]->m_flashState, 1);
    EXPECT_TRUE(m_frame->isModified());

    // A pan (the centre moved) reaches the item when the canvas hands the view over; an unchanged one does not.
    plan->workingView2D().m_cenX += 5.0;
    EXPECT_TRUE(plan->acceptView());
    EXPECT_EQ(item("Plan view")->m_perspect2D->m_cenX, plan->workingView2D().m_cenX);
    EXPECT_FALSE(plan->acceptView());
    // A zoom just before closing reaches the item on close.
    plan->workingView2D().m_transLength = 17.0;
    guiTest::pressCloseBox(plan);
    guiTest::flushEvents();
    EXPECT_EQ(item("Plan view")->m_perspect2D->m_transLength, 17.0);
}

TEST_F(DiagramFrameTest, AcceptedChangeSurvivesSaveAndReopen) {
    AiGlViewBaseDialog* axis = open("Axis 3D");
    ASSERT_NE(axis, nullptr);
    axis->workingSelection().m_items[0]->m_colour[1] = 2.0f / 255.0f;
    axis->workingView3D().m_nameZ = "Height";
    EXPECT_TRUE(axis->acceptView());
    const std::string file = path("saved.tnb");
    ASSERT_TRUE(m_frame->saveProject(file));
    ASSERT_TRUE(m_frame->openProject(file));
    guiTest::flushEvents();
    ProjBaseItem* again = item("Axis 3D");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::string(again->m_viewParam3D->m_nameZ.text()), "Height");
    EXPECT_EQ(aiColourByte(again->m_selData->m_items[0]->m_colour[1]), 2);
}

TEST_F(DiagramFrameTest, OptionsCancelRestoresAndSashIsKeptOnlyInsideTheFrame) {
    AiGlViewBaseDialog* plan = open("Plan view");
    ASSERT_NE(plan, nullptr);
    guiTest::driveModal({[](wxDialog& d) {
                             AiViewParam2DDialog& v = dynamic_cast<AiViewParam2DDialog&>(d);
                             guiTest::clickCheckBox(v.findCheckCtrl("inverseY"));
                         },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_CANCEL); }},
                        [&] { tool(plan, AiGlViewTool_Options); });
    EXPECT_EQ(plan->workingView2D().m_inverseY, 0);

    struct Case {
        int stored;
        bool taken;
    } const cases[] = {{0, false}, {1, false}, {120, true}, {5000, false}};
    for (const Case& c : cases) {
        Apperance* state = plan->getStateRecord();
        plan->splitter()->SetSashPosition(60);
        state->m_sizeX = 600;
        state->m_sizeY = 400;
        state->m_sashPos = c.stored;
        plan->restoreWindowState();
        EXPECT_EQ(plan->splitter()->GetSashPosition() == c.stored, c.taken) << c.stored;
    }
    plan->storeWindowState(true);
    EXPECT_EQ(plan->getStateRecord()->m_sashPos, plan->splitter()->GetSashPosition());
}

TEST_F(DiagramFrameTest, PictureAndDxfRememberOnlyWrittenNames) {
    AiGlViewBaseDialog* plan = open("Plan view");
    ASSERT_NE(plan, nullptr);
    plan->SetSize(500, 400);
    guiTest::flushEvents();
    const std::string png = path("plan.png");
    const std::string dxf = path("plan.dxf");
    const std::string bad = path("missing/folder/plan.png");
    AiPromptScript script(editTest::failTest);
    script.answerText(AiPrompt_File, png.c_str())
        .answerText(AiPrompt_File, path("plan").c_str()) // typed without ".dxf": it is added
        .answerText(AiPrompt_File, bad.c_str())
        .answer(AiPrompt_Message, 5100)
        .answerText(AiPrompt_File, (m_folder + "/missing/plan.dxf").c_str())
        .answer(AiPrompt_Message, 5100)
        .answer(AiPrompt_File, 5101);
    tool(plan, AiGlViewTool_Save);
    tool(plan, AiGlViewTool_Dxf);
    tool(plan, AiGlViewTool_Save);
    tool(plan, AiGlViewTool_Dxf);
    tool(plan, AiGlViewTool_Save);
    EXPECT_EQ(script.remaining(), 0);
    wxImage image;
    ASSERT_TRUE(image.LoadFile(png, wxBITMAP_TYPE_PNG));
    EXPECT_GT(image.GetWidth(), 10);
    EXPECT_TRUE(fs::exists(dxf));
    EXPECT_EQ(std::string(plan->pictureName().text()), png);
    EXPECT_EQ(std::string(plan->dxfName().text()), dxf);
    EXPECT_NE(logText().find("Error saving screenshot '" + bad + "'"), std::string::npos);
    EXPECT_NE(logText().find("Error saving DXF"), std::string::npos);
    if (const char* out = std::getenv("VT_DXF_OUT")) {
        fs::create_directories(out);
        fs::copy_file(dxf, std::string(out) + "/diagram_frame_plan.dxf", fs::copy_options::overwrite_existing);
    }
}

TEST_F(DiagramFrameTest, PrintGoesToAnA3LandscapePdf) {
    AiGlViewBaseDialog* plan = open("Plan view");
    ASSERT_NE(plan, nullptr);
    AiEpsParam2D& eps = plan->workingView2D().m_epsParam;
    eps.m_orientation = 1;
    eps.m_paperSize = 1;
    eps.m_header = "Sample bridge plan";
    eps.m_sizeX = 200.0;
    eps.m_origX = -20.0;
    eps.m_origY = -60.0;
    const std::string pdf = path("plan.pdf");
    AiPromptScript script(editTest::failTest);
    script.answerText(AiPrompt_PrintFile, pdf.c_str());
    plan->exportEpsPdf("PrintDC", 0);
    EXPECT_EQ(script.remaining(), 0);
    ASSERT_TRUE(fs::exists(pdf));
    const std::string info = path("info.txt");
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    const std::string text = tnTest::fileBytes(info);
    EXPECT_NE(text.find("1190.55 x 841.89"), std::string::npos) << text;
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + info + "'").c_str()), 0);
    EXPECT_NE(tnTest::fileBytes(info).find("Sample bridge plan"), std::string::npos);

    // The preview opens as a frame of its own; another name records and shows nothing.
    auto previews = [] {
        std::vector<wxWindow*> found;
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetLabel() == "Print Preview" && !window->IsBeingDeleted())
                found.push_back(window);
        return found;
    };
    const size_t before = previews().size();
    plan->exportEpsPdf("PreviewDC", 0);
    guiTest::flushEvents();
    ASSERT_EQ(previews().size(), before + 1);
    guiTest::saveScreenshot(previews().back(), "print_preview.png");
    previews().back()->Close(true);
    guiTest::flushEvents();
    plan->exportEpsPdf("Other", 0);
    EXPECT_EQ(previews().size(), before);
}

TEST_F(DiagramFrameTest, ActiveOffLeavesTheDiagramButReloadStillRebuilds) {
    aiSetAutoDiagramRebuild(countRebuild);
    s_rebuilds = 0;
    AiGlViewBaseDialog* axis = open("Axis 3D");
    ASSERT_NE(axis, nullptr);
    axis->workingSelection().m_baseName = "Axis main";
    m_frame->refreshDiagrams();
    EXPECT_EQ(s_rebuilds, 1);
    axis->toolBar()->ToggleTool(AiGlViewTool_Active, false);
    tool(axis, AiGlViewTool_Active);
    EXPECT_EQ(axis->isActive(), 0);
    m_frame->refreshDiagrams();
    EXPECT_EQ(s_rebuilds, 1);
    // Reloaded from the item with Active off: the canvas still has content for its next paint.
    axis->reloadFromItem();
    auto* canvas = dynamic_cast<AiGl3D*>(axis->canvas());
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->content().isCurrent());
    tool(axis, AiGlViewTool_Clear);
    EXPECT_TRUE(canvas->content().isCurrent());
    axis->workingSelection().m_baseName = "  ";
    axis->toolBar()->ToggleTool(AiGlViewTool_Active, true);
    tool(axis, AiGlViewTool_Active);
    m_frame->refreshDiagrams();
    EXPECT_EQ(s_rebuilds, 1);
    aiSetAutoDiagramRebuild(nullptr);
}

// The canvas draws an entry edited in place the way the program edits it: the entry dialog's OK and the Clear
// flash button change the picture, while paints with nothing changed make no display lists.
TEST_F(DiagramFrameTest, EntriesEditedInPlaceShowAndUnchangedPaintsMakeNoLists) {
    AiGlViewBaseDialog* plan = open("Plan view");
    ASSERT_NE(plan, nullptr);
    auto* canvas = dynamic_cast<AiGl2D*>(plan->canvas());
    ASSERT_NE(canvas, nullptr);
    guiTest::sendCommand(plan->toolBar(), AiGlViewTool_FitView);
    guiTest::flushEvents();
    const std::string png = path("entries_edited.png");
    auto flashPixels = [&] {
        wxImage image;
        EXPECT_TRUE(canvas->saveImage(png.c_str()));
        EXPECT_TRUE(image.LoadFile(png, wxBITMAP_TYPE_PNG));
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) {
                const tngl::Rgb c = tngl::pixel(image, x, y);
                count += c.r > 200 && c.g < 120 && c.b < 120;
            }
        return count;
    };
    ASSERT_EQ(plan->workingSelection().m_items[0]->m_flashState, 0);
    EXPECT_EQ(flashPixels(), 0);
    const int builds = canvas->listBuilds();
    EXPECT_EQ(flashPixels(), 0);
    EXPECT_EQ(canvas->listBuilds(), builds) << "a picture with nothing changed";

    tndiagram::driveDialogs({[](wxDialog& d) {
                                AiRemoteCtrl* flash = dynamic_cast<AiSelDataItemDialog&>(d).findCtrl("FlashState");
                                guiTest::setText(dynamic_cast<wxTextCtrl*>(flash), "1");
                                guiTest::pressButton(&d, wxID_OK);
                            }},
                            [&] { guiTest::doubleClickGridCell(plan->selectionWindow(0)->grid(), 0, 0); });
    guiTest::flushEvents();
    ASSERT_EQ(plan->workingSelection().m_items[0]->m_flashState, 1);
    EXPECT_GT(flashPixels(), 20) << "flashed through the entry dialog";

    guiTest::pressButton(plan->selectionWindow(0), GridSelWindow_ClearFlash);
    guiTest::flushEvents();
    ASSERT_EQ(plan->workingSelection().m_items[0]->m_flashState, 0);
    EXPECT_EQ(flashPixels(), 0) << "flash cleared in the selection window";
    // A redraw for the view alone (what the view dialogs ask for) and a paint make no lists.
    const int after = canvas->listBuilds();
    plan->refreshCanvas();
    plan->Update();
    guiTest::flushEvents();
    EXPECT_EQ(flashPixels(), 0);
    EXPECT_EQ(canvas->listBuilds(), after);
}

TEST_F(DiagramFrameTest, UndoOfTheInsertWithTheDiagramOpenTouchesNothingGone) {
    AiGlViewBaseDialog* axis = open("Axis 3D");
    ASSERT_NE(axis, nullptr);
    ASSERT_TRUE(
        m_frame->setProjectByUndoString("<ChangeTag Type='AddItem'><NameTag Value='Axis 3D'/></ChangeTag>", nullptr));
    EXPECT_EQ(item("Axis 3D"), nullptr);
    // Before the next idle: accept all, rebuild, autosave and a paint.
    bool accepted = false;
    m_frame->acceptChangesOfAiEdit(&accepted);
    m_frame->refreshDiagrams();
    m_frame->reloadAllFrames();
    m_frame->autoSaveProject(path("auto.tnb"));
    m_frame->Update();
    guiTest::flushEvents();
}

TEST_F(DiagramFrameTest, SpotsRecordedWithF6ShowInTheTableAndAZoomReachesTheItemOnClose) {
    AiGlViewBaseDialog* plan = open("Plan view");
    ASSERT_NE(plan, nullptr);
    plan->resetSize();
    EXPECT_EQ(plan->GetSize(), wxSize(400, 400));
    guiTest::driveModal({[](wxDialog& d) {
                            guiTest::clickCheckBox(dynamic_cast<AiModalDialogBase&>(d).findCheckCtrl("recording"));
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] { tool(plan, AiGlViewTool_Table); });
    EXPECT_EQ(plan->coordTable().m_recording, 1);
    wxWindow* canvas = plan->canvas()->getWindow();
    guiTest::pressKey(canvas, WXK_F6);
    guiTest::pressKey(canvas, WXK_F6);
    EXPECT_EQ(plan->coordTable().count(), 2);
    guiTest::driveModal({[](wxDialog& d) {
                            EXPECT_EQ(dynamic_cast<AiGlTableDialog&>(d).grid()->GetNumberRows(), 2);
                            guiTest::pressButton(&d, wxID_CANCEL);
                        }},
                        [&] { tool(plan, AiGlViewTool_Table); });

    const double before = item("Plan view")->m_perspect2D->m_transLength;
    guiTest::turnWheel(canvas, 2);
    EXPECT_NE(plan->workingView2D().m_transLength, before);
    EXPECT_EQ(item("Plan view")->m_perspect2D->m_transLength, before);
    guiTest::pressCloseBox(plan);
    guiTest::flushEvents();
    EXPECT_NE(item("Plan view")->m_perspect2D->m_transLength, before);
    // Where the user looks from is no change of the project.
    EXPECT_FALSE(m_frame->isModified());
}
