// lumVar's diagram windows over the sample project that the main frame opens: a 2D diagram of the casting curve
// with a cubic mean and a band on screen, its Table tool, the item dialog editing the line, and a 3D diagram,
// which lumVar's model leaves empty.
#include "ai_glviewbasedialog.h"
#include "ai_griddialog.h"
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "frame/ai_frame.h"
#include "shared/ai_projectglview2d.h"
#include "shared/ai_projectglview3d.h"
#include "shared/ai_projseldata.h"
#include "views/tests/projview_test_support.h"

#include "frame/tests/lv_frametest.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/mdi.h>

#include <cstdlib>
#include <string>

namespace {

// TEST_F bodies are subclasses of this fixture, so they can name the protected struct; being
// nested, the struct may in turn use what the fixture inherits from LvFrameTest.
class LvDiagramWindowGui : public LvFrameTest {
protected:
    struct SampleDiagrams;
};

// The main frame with the sample open, and an MDI parent for the diagram windows.
struct LvDiagramWindowGui::SampleDiagrams {
    // The result of openSample() is only stored, because a gtest ASSERT cannot leave a
    // constructor. Each test therefore asserts opened before it goes on to open a diagram.
    explicit SampleDiagrams(LvDiagramWindowGui& test) {
        frame = test.frame();
        opened = test.openSample();
        parent = new wxMDIParentFrame(nullptr, wxID_ANY, "diagrams", wxPoint(0, 0), wxSize(900, 700));
        parent->Show();
    }
    // wx defers the deletion of a top-level window until events are processed, so the flush makes
    // the parent and its children go before the next test starts.
    ~SampleDiagrams() {
        parent->Destroy();
        guiTest::flushEvents();
    }
    // Fills in the project and the geometry before the window is made from the definition. A GL
    // context needs a window that is really on screen, hence Show and the flush before initGl. The
    // window belongs to the MDI parent, so callers must not delete it.
    AiGlViewBaseDialog* open(AiGlDiagramDef& def) {
        def.selData.project = &frame->model();
        def.appearance.sizeX = 700;
        def.appearance.sizeY = 500;
        def.appearance.posX = 0;
        def.appearance.posY = 0;
        def.appearance.isShown = 1;
        def.appearance.sashPos = 500;
        AiGlViewBaseDialog* window = new AiGlViewBaseDialog(parent, def);
        window->applyAppearance();
        window->Show();
        guiTest::flushEvents();
        window->initGl();
        return window;
    }

    AiFrame* frame;
    bool opened;
    wxMDIParentFrame* parent;
};

// The kind must match the view a test expects: the tests here pass 1 for a 2D diagram and 2 for a
// 3D one.
void name(AiGlDiagramDef& def, const char* text, int id, int kind) {
    def.name = text;
    def.id = id;
    def.selData.diagramKind = kind;
}

// Returns the new item so that the caller can fill privText and privInt, whose meaning depends on
// the kind. Colour channels run from 0 to 1.
AiSelDataItem* addItem(AiGlDiagramDef& def, const char* name, int kind, float r, float g, float b) {
    AiSelDataItem* item = def.selData.appendNewItem(name, 1, kind);
    item->colour[0] = r;
    item->colour[1] = g;
    item->colour[2] = b;
    return item;
}

// Searches the 5 x 5 pixels around the point, with 40 of tolerance a channel, so that rounding of
// the position or a softened edge does not decide the result.
bool nearColour(const wxImage& image, int x, int y, int r, int g, int b) {
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (pvTest::near(pvTest::pixel(image, x + dx, y + dy), r, g, b, 40))
                return true;
    return false;
}

std::vector<std::string> gridColumn(wxGrid* grid, int col) {
    std::vector<std::string> out;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        out.push_back(grid->GetCellValue(row, col).ToStdString());
    return out;
}

} // namespace

// The items form a chain by name: the band names "Mean" as its source and the mean names "Casting
// curve". Changing one of these texts means changing the other end too.
TEST_F(LvDiagramWindowGui, CastingCurveWithMeanAndBand) {
    SampleDiagrams s(*this);
    ASSERT_TRUE(s.opened);
    AiGlDiagramDef def;
    name(def, "Casting", 1, 1);
    def.view2D.showRasterX = def.view2D.showRasterY = 0;
    AiSelDataItem* line = addItem(def, "Casting curve", LVSelData_Line2D, 0.9f, 0.1f, 0.1f);
    line->privText[0] = "Casting curve";
    line->privInt[0] = 2; // line and dots
    line->privInt[1] = 0; // sta
    line->privInt[2] = 3; // z
    addItem(def, "Mean", LVSelData_Mean2D, 0.1f, 0.7f, 0.1f)->privText[0] = "Casting curve";
    // Items count from 0 in the order added, so item 1 is the mean.
    def.selData.item(1)->privInt[0] = 3; // cubic
    addItem(def, "Band", LVSelData_StdDev, 0.1f, 0.1f, 0.9f)->privText[0] = "Mean";

    AiGlViewBaseDialog* window = s.open(def);
    ASSERT_TRUE(window->reloadFromProject());
    auto* view = dynamic_cast<AiProjGlView2D*>(window->canvas()->getWindow());
    ASSERT_TRUE(view);
    // Three items but one line curve: the mean and the band are not counted here, and the band is
    // checked in bandCurves().
    ASSERT_EQ(view->lineCurves().size(), 1u);
    const std::vector<AiPoint2D>& points = view->lineCurves()[0]->points;
    // A cubic has four coefficients, so fewer than four points would not determine the mean.
    ASSERT_GE(points.size(), 4u);
    AiSelDataAll& items = window->definition().selData;
    EXPECT_TRUE(items.item(0)->used && items.item(1)->used && items.item(2)->used);
    ASSERT_EQ(view->bandCurves().size(), 1u);

    window->canvas()->fitView();
    window->canvas()->fitRatio();
    const wxImage image = pvTest::snapshot(view, "lumvar_diagram2d.png");
    ASSERT_TRUE(image.IsOk());
    int w = 0, h = 0;
    view->GetClientSize(&w, &h);
    int px = 0, py = 0;
    // A point from the middle of the curve is converted with the window's own view2D, read after
    // both fits, so that it matches the picture taken.
    const AiPoint2D& p = points[points.size() / 2];
    pvTest::toPixel(window->definition().view2D, w, h, p.x, p.y, px, py);
    // The line's colour 0.9, 0.1, 0.1 times 255 gives about 230, 25, 25.
    EXPECT_TRUE(nearColour(image, px, py, 230, 25, 25)) << "the line's dot at (" << px << ", " << py << ")";
    EXPECT_TRUE(pvTest::isWhite(pvTest::pixel(image, 3, 3)));
    EXPECT_TRUE(pvTest::isWhite(pvTest::pixel(image, w - 4, 3)));

    // The Table tool shows the flashed line's table from the model.
    items.item(0)->flashState = 1;
    std::vector<std::string> names;
    // The handlers come first, then the action that opens the dialog. ProcessEvent does not return
    // until the handler has pressed OK, so the grid is copied into names while the dialog still
    // exists.
    guiTest::driveModal({[&](wxDialog& d) {
                            auto* dialog = dynamic_cast<AiGridDisplayDialog*>(&d);
                            ASSERT_TRUE(dialog && dialog->getGrid());
                            EXPECT_EQ(d.GetTitle(), "Tabular data");
                            names = gridColumn(dialog->getGrid(), 0);
                            guiTest::pressButton(&d, wxID_OK);
                        }},
                        [&] {
                            wxCommandEvent event(wxEVT_TOOL, AiGlViewTool_Table);
                            event.SetEventObject(window);
                            window->GetEventHandler()->ProcessEvent(event);
                        });
    // Three heading rows precede the points: with four points the column has at least seven rows.
    // The assertion also guards the indexing below.
    ASSERT_GE(names.size(), points.size() + 3);
    EXPECT_EQ(names[0], "Casting curve");
    // rfind from position 0 tests only the start of the text, leaving what follows "Dim" open.
    EXPECT_EQ(names[1].rfind("'Casting curve', Dim", 0), 0u) << names[1];
    EXPECT_EQ(names[2], "sta");
}

// The item dialog, driven as the user would: base "As cast" chosen, the default name taken, OK.
TEST_F(LvDiagramWindowGui, ItemDialogLeavesTheLineHoldingTheChoice) {
    SampleDiagrams s(*this);
    ASSERT_TRUE(s.opened);
    AiGlDiagramDef def;
    name(def, "Casting", 1, 1);
    AiSelDataItem* first = addItem(def, "Casting curve", LVSelData_Line2D, 0.9f, 0.1f, 0.1f);
    first->privText[0] = "Casting curve";
    first->privInt[2] = 3;
    AiGlViewBaseDialog* window = s.open(def);
    // The item edited and checked is the one in the window's definition, not the pointer got from
    // addItem.
    AiSelDataItem* line = window->definition().selData.item(0);

    AiPromptScript script(lvFailPrompt);
    script.answerText(AiPrompt_Choice, "As cast");
    bool accepted = false;
    // One handler for each stage: the two buttons, a screenshot, then OK. The base is chosen
    // before the default name is taken, since that name contains it.
    guiTest::driveModal({[](wxDialog& d) {
                             guiTest::pressButton(&d, 1);
                             guiTest::pressButton(&d, 0);
                         },
                         [](wxDialog& d) { guiTest::saveScreenshot(&d, "lumvar_item_dialog.png"); },
                         [](wxDialog& d) { guiTest::pressButton(&d, wxID_OK); }},
                        [&] { accepted = line->editByDialog(window, &window->definition().selData, 1); });
    EXPECT_TRUE(accepted);
    // Nothing left over shows that the choice prompt really came up and used its answer.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_STREQ(line->privText[0].text(), "As cast");
    // The default name joins the chosen base with the axes: sta, and z from privInt[2] = 3.
    EXPECT_STREQ(line->name().text(), "As cast (sta,z)");
    EXPECT_EQ(line->privInt[2], 3);
}

// lumVar's model delivers no 3D data: the 3D window opens on lumVar's 3D view and each item logs its warning.
TEST_F(LvDiagramWindowGui, ThreeDDiagramStaysEmpty) {
    SampleDiagrams s(*this);
    ASSERT_TRUE(s.opened);
    AiGlDiagramDef def;
    name(def, "Space", 2, 2);
    addItem(def, "L", LVSelData_Line3D, 1, 0, 0)->privText[0] = "sx";
    addItem(def, "A", LVSelData_Area3D, 0, 1, 0)->privText[0] = "Deck";
    AiGlViewBaseDialog* window = s.open(def);
    // The capture must exist before the reload, which is when the warnings are logged.
    CYTestLogCapture log;
    // Items without data do not make the reload fail; they show only in the empty lists and the
    // log.
    ASSERT_TRUE(window->reloadFromProject());
    auto* view = dynamic_cast<AiProjGlView3D*>(window->canvas()->getWindow());
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->lineCurves().empty() && view->areaGrids().empty());
    EXPECT_EQ(
        pvTest::logCount(log, "Warning: AiProjGlView3D::buildBySelData_Line3D with itemName L: invalid data 'sx'"), 1);
    // The expected text has no blank before 'Deck', exactly as the view logs it; the count of 1
    // rules out both silence and repetition.
    EXPECT_EQ(pvTest::logCount(log, "Warning: AiProjGlView3D::buildBySelData_Area3D with itemName A: invalid data area "
                                    "name'Deck'"),
              1);
}
