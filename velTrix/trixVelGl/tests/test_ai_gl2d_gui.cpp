/*
 * Drives a shown 2D canvas with simulated mouse, wheel, key and menu input and checks what comes
 * out in the view, the status bar, the items and the pixels. The scene holds the data, view and
 * master that the canvas works on through pointers, so a test can change them directly and read
 * back what the canvas did to them. The pixel positions written as numbers rely on the client size
 * the scene asks for and on transLength, the world width shown across it.
 */
#include "ai_printdc.h"
#include "ai_report.h"
#include "diadata_test_support.h"
#include "glcanvas_test_support.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <cmath>
#include <memory>

namespace {

using glTest::anyPixel;
using glTest::Canvas2D;
using glTest::pixel;
using glTest::Rgb;

// A shown canvas of the given client size with its data, view and master.
struct Scene2D {
    // The members declared further down are already constructed when this body runs, so their
    // addresses can be handed to the canvas. The client size is read only after the pending events
    // are handled, when the layout has settled.
    Scene2D(int width, int height) {
        frame = glTest::makeFrame(width, height);
        canvas = new Canvas2D(frame, &data, &master, frame->GetStatusBar(), &view);
        frame->SetClientSize(width, height);
        canvas->SetSize(0, 0, width, height);
        guiTest::flushEvents();
        canvas->GetClientSize(&w, &h);
    }
    // Members are destroyed after this body, so the canvas goes with its frame while data, view
    // and master still exist.
    ~Scene2D() { glTest::destroyFrame(frame); }

    // Appends the item and its point together, which keeps both at the same index, and then
    // assigns the pick names again so that the new item can be picked too.
    AiSelDataItem* add(const char* name, float r, float g, float b, double x, double y) {
        AiSelDataItem* item = data.appendNewItem(name, 1, diaTest::kPlain);
        item->colour[0] = r;
        item->colour[1] = g;
        item->colour[2] = b;
        canvas->points.push_back(AiPoint2D(x, y));
        data.assignPickNames();
        return item;
    }
    // The pixel (column, row from the top) where a world point is drawn.
    void toPixel(double x, double y, int& px, int& py) const {
        // Pixels per world unit, used for both axes. With 200 pixels, transLength 20, the centre
        // at 0 and aspectRatX 1, k is 10 and the point (5, 5) lands on pixel (150, 50); the minus
        // sign in the row is there because image rows count downwards.
        const double k = w / view.transLength;
        const double yy = view.inverseY ? -y : y;
        px = static_cast<int>(std::lround(w / 2 + (x * view.aspectRatX - view.cenX) * k));
        py = static_cast<int>(std::lround(h / 2 - (yy - view.cenY) * k));
    }
    wxString status(int field) const { return frame->GetStatusBar()->GetStatusText(field); }
    void rasterOff() { view.showRasterX = view.showRasterY = 0; }

    wxFrame* frame;
    Canvas2D* canvas;
    AiSelDataAll data;
    Perspect2D view;
    glTest::CountingMaster master;
    int w = 0, h = 0;
};

// Compares each channel on its own. The tolerance takes up rounding: a colour of 0.5 is 127.5 in
// bytes and may be read as 127 or 128.
bool near(const Rgb& c, int r, int g, int b, int tolerance = 2) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

TEST(AiGl2DGui, FittedSceneShowsItemsRasterAndPrintFrame) {
    Scene2D s(200, 200);
    ASSERT_EQ(s.w, 200);
    ASSERT_EQ(s.h, 200);
    s.add("a", 0, 0, 1, -5, -2.5);
    s.add("b", 1, 0.5f, 0, 5, 2.5);
    s.rasterOff();
    s.canvas->fitView();
    EXPECT_DOUBLE_EQ(s.view.cenX, 0);
    // The points span 10 in x and 5 in y; the larger span plus a tenth gives 11. Half of it, 5.5,
    // is the shown corner checked further down.
    EXPECT_DOUBLE_EQ(s.view.transLength, 11);

    wxImage plain = glTest::snapshot(s.canvas, "gl2d_items.png");
    ASSERT_TRUE(plain.IsOk());
    int ax = 0, ay = 0, bx = 0, by = 0;
    s.toPixel(-5, -2.5, ax, ay);
    s.toPixel(5, 2.5, bx, by);
    EXPECT_TRUE(near(pixel(plain, ax, ay), 0, 0, 255));
    EXPECT_TRUE(near(pixel(plain, bx, by), 255, 127, 0, 3));
    EXPECT_GT(ay, by) << "the first image row is the top GL row";
    EXPECT_TRUE(near(pixel(plain, 100, 20), 255, 255, 255));
    EXPECT_TRUE(near(pixel(plain, 30, 30), 255, 255, 255));
    // Shown corners are recorded without a raster as well.
    EXPECT_NEAR(s.view.shownMinX, -5.5, 1e-9);
    EXPECT_NEAR(s.view.shownMaxY, 5.5, 1e-9);

    s.view.showRasterX = s.view.showRasterY = 1;
    s.view.print.showFrame = 1;
    s.view.print.origX = -4;
    s.view.print.origY = -3;
    s.view.print.sizeX = 8;
    wxImage full = glTest::snapshot(s.canvas, "gl2d_raster_frame.png");
    ASSERT_TRUE(full.IsOk());
    EXPECT_DOUBLE_EQ(s.view.stepUsedX, 5);
    EXPECT_DOUBLE_EQ(s.view.stepUsedY, 5);
    int zx = 0, zy = 0;
    // World y 2.75 lies between the raster rows at 0 and 5, so no horizontal line of that raster
    // explains the grey found here.
    s.toPixel(0, 2.75, zx, zy);
    // One column to each side allows for rounding. Equal channels mean grey, and the limits 100
    // and 240 keep out black and the white background.
    EXPECT_TRUE(anyPixel(full, zx - 1, zx + 1, zy, zy, [](const Rgb& c) {
        return std::abs(c.r - c.g) <= 2 && std::abs(c.g - c.b) <= 2 && c.r > 100 && c.r < 240;
    })) << "raster grey at world x 0";
    int fx = 0, fy = 0;
    // The frame's left edge stands at origX -4, and y -1.4 is 1.6 above origY -3, a spot along the
    // edge and away from its corner.
    s.toPixel(-4, -1.4, fx, fy);
    EXPECT_TRUE(anyPixel(full, fx - 2, fx + 2, fy, fy, [](const Rgb& c) { return c.r > 200 && c.g < 90; }))
        << "red print frame at x -4";
    // With a step of 5 a raster line falls on x -5 as well, yet the item must still show its own
    // colour there.
    EXPECT_TRUE(near(pixel(full, ax, ay), 0, 0, 255));
}

TEST(AiGl2DGui, FitsOfOnePointNoDataAndAxisRatio) {
    Scene2D s(200, 200);
    s.add("p", 0, 0, 0, 3, 4);
    s.canvas->fitView();
    // A single point has no extent. The fit then gives 0.11, which is 0.1 plus a tenth, so that
    // transLength does not become zero, by which the scale is divided.
    EXPECT_NEAR(s.view.transLength, 0.11, 1e-12);
    EXPECT_DOUBLE_EQ(s.view.cenX, 3);
    s.canvas->points.clear();
    // Moved away from 0 first, so that the return to the default centre can be seen.
    s.view.cenX = 7;
    s.canvas->fitView();
    EXPECT_EQ(s.view.cenX, 0);
    EXPECT_EQ(s.view.transLength, 4.0);

    Scene2D wide(200, 100);
    ASSERT_EQ(wide.h, 100);
    wide.add("a", 0, 0, 0, 0, 0);
    wide.add("b", 0, 0, 0, 10, 1);
    wide.view.inverseY = 1;
    wide.canvas->fitRatio();
    // The data is 10 wide and 1 high, the canvas 200 x 100. Scaled by 0.2, x spans 2 units against
    // 1 in y, the same 2 : 1 as the canvas: (1 / 10) / (100 / 200) = 0.2.
    EXPECT_DOUBLE_EQ(wide.view.aspectRatX, 0.2);
    EXPECT_EQ(wide.view.inverseY, 0);
}

TEST(AiGl2DGui, PickingStatusAndItemMenu) {
    Scene2D s(200, 200);
    s.rasterOff();
    // 20 units across 200 pixels make 10 pixels per unit, so c at (5, 5) is under pixel (150, 50).
    // Items a and b share the middle, where one hides the other.
    s.view.transLength = 20;
    s.view.updateScale();
    s.add("a", 0, 0, 1, 0, 0);
    AiSelDataItem* b = s.add("b", 0, 1, 0, 0, 0);
    AiSelDataItem* c = s.add("c", 1, 0, 0, 5, 5);

    glTest::moveMouse(s.canvas, 150, 50);
    EXPECT_EQ(s.status(0), "Hit:c");
    EXPECT_EQ(s.status(1), "Pos (5,5)");
    glTest::moveMouse(s.canvas, 100, 100);
    EXPECT_EQ(s.status(0), "Hit:a (1 hidden)");
    {
        guiTest::MenuScript script;
        guiTest::requestContextMenu(s.canvas, wxPoint(100, 100));
        ASSERT_EQ(script.shown(), 1);
        ASSERT_EQ(script.lastLabels().size(), 4u);
        EXPECT_EQ(script.lastLabels()[0], "Ambigous");
        EXPECT_EQ(script.lastLabels()[3], "b");
    }
    // "Flash" of the second hit is 16 + 1; the project is marked changed after the toggle.
    guiTest::sendCommand(s.canvas, 17);
    EXPECT_EQ(b->flashState, 1);
    EXPECT_EQ(s.master.changes, 1);
    guiTest::sendCommand(s.canvas, 17);
    EXPECT_EQ(b->flashState, 0);
    // The toggle is no plain negation: a state of 2 turns into 1, not 0.
    b->flashState = 2;
    guiTest::sendCommand(s.canvas, 17);
    EXPECT_EQ(b->flashState, 1);

    // Nothing hit: the tool menu; a tool choice does not mark the project changed.
    glTest::moveMouse(s.canvas, 20, 180);
    EXPECT_EQ(s.status(0), "No Hit");
    const int changes = s.master.changes;
    {
        guiTest::MenuScript script;
        // The choice has to be set before the request, because the menu has been shown and
        // answered by the time requestContextMenu returns.
        script.choose(6);
        guiTest::requestContextMenu(s.canvas, wxPoint(20, 180));
        EXPECT_EQ(script.lastLabels()[0], "Mouse tools");
    }
    EXPECT_EQ(s.canvas->mouseTool(), AiGlMouseTool_Zoom);
    EXPECT_EQ(s.master.changes, changes);

    // Edit item: Cancel changes nothing; OK copies the edited values back and marks the change.
    glTest::moveMouse(s.canvas, 150, 50);
    // The edit writes 4 before it answers false. That the item still has width 1 afterwards shows
    // that the edit works on a copy.
    glTest::editAnswer = [](AiSelDataItem& item) {
        item.lineWidth = 4;
        return false;
    };
    {
        guiTest::MenuScript script;
        script.choose(2);
        guiTest::requestContextMenu(s.canvas, wxPoint(150, 50));
        const std::vector<std::string> one = {"c", "View: 1", "-", "Flash", "Edit item"};
        EXPECT_EQ(script.lastLabels(), one);
        // The separator's id is taken from the script itself, since only the ids of the headings
        // and the two commands matter here.
        const std::vector<int> ids = {0, 0, script.lastIds()[2], 1, 2};
        EXPECT_EQ(script.lastIds(), ids);
    }
    EXPECT_EQ(c->lineWidth, 1.0);
    EXPECT_EQ(s.master.changes, changes);
    glTest::editAnswer = [](AiSelDataItem& item) {
        item.lineWidth = 4;
        return true;
    };
    {
        guiTest::MenuScript script;
        script.choose(2);
        guiTest::requestContextMenu(s.canvas, wxPoint(150, 50));
    }
    // editAnswer is shared by all scenes and would otherwise stay in force for later tests.
    glTest::editAnswer = nullptr;
    EXPECT_EQ(c->lineWidth, 4.0);
    EXPECT_STREQ(c->name().text(), "c");
    EXPECT_EQ(s.master.changes, changes + 1);
}

TEST(AiGl2DGui, WheelAndZoomNeverCollapseTheView) {
    Scene2D s(200, 200);
    s.rasterOff();
    s.view.transLength = 10;
    s.view.updateScale();
    double before[2], after[2];
    // pixelToWorld takes offsets from the canvas middle, here 50 right and 40 up. The world point
    // under the pointer must be the same before and after each turn of the wheel.
    s.canvas->pixelToWorld(150 - 100, 60 - 100, before[0], before[1]);
    glTest::turnWheelAt(s.canvas, 150, 60, -1);
    EXPECT_DOUBLE_EQ(s.view.transLength, 8);
    s.canvas->pixelToWorld(150 - 100, 60 - 100, after[0], after[1]);
    EXPECT_NEAR(after[0], before[0], 1e-12);
    EXPECT_NEAR(after[1], before[1], 1e-12);
    // Each notch multiplies by 0.8, so ten at once leave about 0.107 of the length. Taking off 0.2
    // per notch in one sum would give 1 - 2 = -1 and turn the view inside out.
    glTest::turnWheelAt(s.canvas, 150, 60, -10);
    EXPECT_NEAR(s.view.transLength, 8 * std::pow(0.8, 10), 1e-12);
    glTest::turnWheelAt(s.canvas, 150, 60, 1);
    EXPECT_NEAR(s.view.transLength, 8 * std::pow(0.8, 10) * 1.2, 1e-12);
    s.canvas->pixelToWorld(150 - 100, 60 - 100, after[0], after[1]);
    EXPECT_NEAR(after[0], before[0], 1e-9);

    s.view.transLength = 10;
    s.canvas->setMouseTool(AiGlMouseTool_Zoom);
    glTest::moveMouse(s.canvas, 50, 50);
    glTest::pressLeft(s.canvas, 50, 50);
    glTest::moveMouse(s.canvas, 51, 50, true);
    EXPECT_NEAR(s.view.transLength, 9.9, 1e-12);
    // Each pixel to the right multiplies by 0.99, which stays above zero for any distance; 1 - 150
    // * 0.01 would be negative. Moving left uses 1.01 per pixel, so going back does not restore
    // the length exactly.
    glTest::moveMouse(s.canvas, 201, 50, true); // 150 pixels in one event
    EXPECT_NEAR(s.view.transLength, 9.9 * std::pow(0.99, 150), 1e-9);
    glTest::moveMouse(s.canvas, 191, 50, true);
    EXPECT_NEAR(s.view.transLength, 9.9 * std::pow(0.99, 150) * std::pow(1.01, 10), 1e-9);

    s.canvas->setMouseTool(AiGlMouseTool_Drag);
    s.view.transLength = 20;
    s.view.cenX = 0;
    glTest::moveMouse(s.canvas, 60, 50, true);
    EXPECT_NEAR(s.view.cenX, 13.1, 1e-12); // 131 pixels left at 10 pixels per unit
}

TEST(AiGl2DGui, FunctionKeysCentreMarkAndDrag) {
    Scene2D s(200, 200);
    s.rasterOff();
    s.view.transLength = 20;
    s.view.updateScale();
    // The pointer is over world (5, 5), and F2 makes this point the new centre.
    glTest::moveMouse(s.canvas, 150, 50);
    guiTest::pressKey(s.canvas, WXK_F2);
    EXPECT_DOUBLE_EQ(s.view.cenX, 5);
    EXPECT_DOUBLE_EQ(s.view.cenY, 5);

    s.canvas->markers.recording = 1;
    // The pointer is 10 pixels right of the middle, one unit at this scale, so with the centre now
    // at (5, 5) the mark belongs at (6, 5).
    glTest::moveMouse(s.canvas, 110, 100);
    guiTest::pressKey(s.canvas, WXK_F6);
    ASSERT_NE(s.canvas->markers.head, nullptr);
    EXPECT_DOUBLE_EQ(s.canvas->markers.head->x, 6);
    EXPECT_DOUBLE_EQ(s.canvas->markers.head->y, 5);

    // F1 held drags without a button until it is let go.
    guiTest::pressKey(s.canvas, WXK_F1);
    EXPECT_TRUE(s.canvas->keyHeld(WXK_F1));
    // Ten pixels to the right pull the picture along by one unit, so the centre goes from 5 to 4.
    glTest::moveMouse(s.canvas, 120, 100);
    EXPECT_DOUBLE_EQ(s.view.cenX, 4);
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = WXK_F1;
    s.canvas->GetEventHandler()->ProcessEvent(up);
    EXPECT_FALSE(s.canvas->keyHeld(WXK_F1));
    glTest::moveMouse(s.canvas, 130, 100);
    EXPECT_DOUBLE_EQ(s.view.cenX, 4);
}

TEST(AiGl2DGui, RasterStepsAndRastersTooFineToDraw) {
    Scene2D s(300, 300);
    ASSERT_EQ(s.w, 300);
    s.view.showTextValY = 0;
    // Pairs of view length and expected automatic step. The step is a round number of which at
    // least two fit into the view.
    const double cases[][2] = {{10, 5}, {4, 2}, {2.7, 1.25}};
    for (const auto& c : cases) {
        s.view.transLength = c[0];
        s.view.updateScale();
        ASSERT_TRUE(s.canvas->saveImage(guiTest::outputPath("gl2d_steps.png").mb_str()));
        EXPECT_DOUBLE_EQ(s.view.stepUsedX, c[1]) << c[0];
    }
    // A tiny fixed step over a wide view, and a print frame with a tiny step and a huge sub-step count: the
    // paint ends without drawing millions of lines.
    s.view.stepByAuto = 0;
    // Drawn in full, this raster would need 1e4 / 1e-7 = 1e11 lines each way, and the print frame
    // below 2e9 / 1e-6 = 2e15.
    s.view.stepSizeRasterX = 1e-7;
    s.view.stepSizeRasterY = 1e-7;
    s.view.transLength = 1e4;
    s.view.updateScale();
    s.view.print.showFrame = 1;
    s.view.print.origX = -1e9;
    s.view.print.sizeX = 2e9;
    s.view.print.stepSizeRasterX = 1e-6;
    s.view.print.subStepsY = 2000000000;
    wxImage image = glTest::snapshot(s.canvas, "gl2d_fine_raster.png");
    ASSERT_TRUE(image.IsOk());
    // The fixed step is still reported as it was set, not replaced by a coarser one.
    EXPECT_EQ(s.view.stepUsedX, 1e-7);
}

TEST(AiGl2DGui, PageExportThroughTheProgramsPage) {
    Scene2D s(200, 200);
    AiReport report;
    AiPrintDc dc(&report);
    // Without a page the export fails before it adds anything to the report, so the count below
    // stays 0.
    EXPECT_EQ(s.canvas->exportEps("page", &dc), -1) << "no page object";
    EXPECT_EQ(report.m_pages.count(), 0);
    s.canvas->printPage = true;
    s.view.nameX = "Station";
    EXPECT_EQ(s.canvas->exportEps("page", &dc), 0);
    EXPECT_EQ(report.m_pages.count(), 1);
    EXPECT_FALSE(s.canvas->saveImage(nullptr));
}

} // namespace
