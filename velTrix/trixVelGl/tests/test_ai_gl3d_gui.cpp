/*
 * Checks a 3D canvas by sending it mouse, key, wheel and menu input and reading the view, the hit
 * list, the status bar and the pixels. The scene and the canvas share data, view and master
 * through pointers. The fixed pixel positions rest on 10 world units across 200 pixels, which is
 * 20 pixels per unit, so a test that fits or zooms sets transLength back before it goes on with
 * round numbers.
 */
#include "diadata_test_support.h"
#include "glcanvas_test_support.h"
#include "gui_harness.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <cmath>

namespace {

using glTest::anyPixel;
using glTest::Canvas3D;
using glTest::pixel;
using glTest::Rgb;

struct Scene3D {
    Scene3D() {
        frame = glTest::makeFrame(200, 200);
        canvas = new Canvas3D(frame, &data, &master, frame->GetStatusBar(), &view);
        canvas->SetSize(0, 0, 200, 200);
        guiTest::flushEvents();
        view.transLength = 10;
    }
    // The frame and its canvas go first; the members the canvas points to are destroyed after this
    // body.
    ~Scene3D() { glTest::destroyFrame(frame); }

    AiSelDataItem* add(const char* name, float r, float g, float b, AiPoint3D p) {
        AiSelDataItem* item = data.appendNewItem(name, 1, diaTest::kPlain);
        item->colour[0] = r;
        item->colour[1] = g;
        item->colour[2] = b;
        canvas->points.push_back(p);
        data.assignPickNames();
        return item;
    }
    wxString status() const { return frame->GetStatusBar()->GetStatusText(0); }

    wxFrame* frame;
    Canvas3D* canvas;
    AiSelDataAll data;
    Perspect3D view;
    glTest::CountingMaster master;
};

TEST(AiGl3DGui, SystemXZShowsXRightAndZUp) {
    Scene3D s;
    s.view.centre.set(5, 5, 5);
    {
        guiTest::MenuScript script;
        script.choose(AiGlStandardView_XZ);
        guiTest::requestContextMenu(s.canvas, wxPoint(20, 20));
        ASSERT_EQ(script.lastLabels().size(), 12u);
        EXPECT_EQ(script.lastLabels()[7], "Multi rotate");
        EXPECT_EQ(script.lastLabels()[10], "System XZ");
    }
    // With x to the right and z up, the eye is on the negative y side, so viewDir points from the
    // centre towards the eye.
    EXPECT_NEAR(s.view.viewDir.x, 0, 1e-15);
    EXPECT_NEAR(s.view.viewDir.y, -1, 1e-15);
    EXPECT_NEAR(s.view.viewDir.z, 0, 1e-15);
    EXPECT_EQ(s.master.changes, 0) << "a view choice only repaints";

    wxImage image = glTest::snapshot(s.canvas, "gl3d_system_xz.png");
    ASSERT_TRUE(image.IsOk());
    // The axis cross at the centre is a tenth of the view wide: 20 pixels.
    // Smoothed one-pixel lines blend with the white around them.
    auto red = [](const Rgb& c) { return c.r > 200 && c.g < c.r - 60 && c.b < c.r - 60; };
    // Asks for a channel that leads the others by more than 60 instead of a pure colour, because
    // smoothing mixes in white.
    auto blue = [](const Rgb& c) { return c.b > 200 && c.r < c.b - 60 && c.g < c.b - 60; };
    EXPECT_TRUE(anyPixel(image, 108, 112, 99, 101, red)) << "x to the right";
    EXPECT_TRUE(anyPixel(image, 99, 101, 88, 92, blue)) << "z up";
    EXPECT_FALSE(anyPixel(image, 99, 101, 108, 112, blue)) << "z not down";
    EXPECT_TRUE(anyPixel(image, 150, 150, 150, 150, [](const Rgb& c) { return c.r == 255 && c.b == 255; }));
}

TEST(AiGl3DGui, PicksNearestFirst) {
    Scene3D s;
    // Both points project to pixel (100 - 2 * 20, 100 + 2 * 20) = (60, 140). The far one is added
    // first, so the order of the hits must come from depth and not from insertion; name 2 is the
    // second item.
    s.add("far", 0, 0, 1, AiPoint3D(-2, -2, -1));
    s.add("near", 0, 1, 0, AiPoint3D(-2, -2, 1));
    glTest::moveMouse(s.canvas, 60, 140);
    EXPECT_EQ(s.status(), "Hit:near (1 hidden)");
    EXPECT_EQ(s.canvas->hitCount(), 2);
    EXPECT_EQ(s.canvas->hitName(0), 2);

    // Over the axis cross only: name 0 has no item and the status stays.
    s.frame->GetStatusBar()->SetStatusText("before", 0);
    glTest::moveMouse(s.canvas, 110, 100);
    EXPECT_EQ(s.status(), "before");
    EXPECT_EQ(s.canvas->hitName(0), 0);
    glTest::moveMouse(s.canvas, 180, 20);
    EXPECT_EQ(s.status(), "No Hit");
}

TEST(AiGl3DGui, FitZoomDepthAndWheel) {
    Scene3D s;
    s.canvas->fitView();
    EXPECT_EQ(s.view.transLength, 10) << "no data: unchanged";
    s.add("a", 0, 0, 0, AiPoint3D(0, 0, 0));
    s.canvas->fitView();
    // One point has no extent; the fit takes a tiny length, 1.5 * 1e-10, instead of zero.
    EXPECT_NEAR(s.view.transLength, 1.5e-10, 1e-24);
    s.add("b", 0, 0, 0, AiPoint3D(2, 4, 1));
    s.view.zNearFar = 3;
    s.canvas->fitView();
    // The spans are 2, 4 and 1; the largest times 1.5 gives 6. The fit also sets zNearFar from 3
    // to 10, the value the F10 step starts from.
    EXPECT_DOUBLE_EQ(s.view.transLength, 6);
    EXPECT_EQ(s.view.zNearFar, 10);
    EXPECT_DOUBLE_EQ(s.view.centre.y, 2);

    s.view.transLength = 10;
    glTest::moveMouse(s.canvas, 100, 100);
    guiTest::pressKey(s.canvas, WXK_F3);
    glTest::moveMouse(s.canvas, 110, 100);
    // While F3 is held, each pixel to the right multiplies by 0.99 and each one to the left by
    // 1.01. The way back therefore ends slightly below 10.
    EXPECT_NEAR(s.view.transLength, 10 * std::pow(0.99, 10), 1e-12);
    glTest::moveMouse(s.canvas, 100, 100);
    EXPECT_NEAR(s.view.transLength, 10 * std::pow(0.99, 10) * std::pow(1.01, 10), 1e-12);
    // F3 is released before F10 is pressed, so that the next move changes the depth and not the
    // zoom.
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = WXK_F3;
    s.canvas->GetEventHandler()->ProcessEvent(up);

    guiTest::pressKey(s.canvas, WXK_F10);
    glTest::moveMouse(s.canvas, 101, 100);
    EXPECT_EQ(s.status(), wxString::Format("nearFar %lf", 10 * 0.99));
    up.m_keyCode = WXK_F10;
    s.canvas->GetEventHandler()->ProcessEvent(up);

    s.view.transLength = 10;
    glTest::turnWheelAt(s.canvas, 150, 60, -1);
    EXPECT_DOUBLE_EQ(s.view.transLength, 8);
    glTest::turnWheelAt(s.canvas, 150, 60, -10);
    EXPECT_NEAR(s.view.transLength, 8 * std::pow(0.8, 10), 1e-12);
}

TEST(AiGl3DGui, FlatQuadGetsAFixedNormalAndAnEmptyGridDrawsNothing) {
    Scene3D s;
    ASSERT_TRUE(glTest::snapshot(s.canvas, "gl3d_empty.png").IsOk()); // leaves the context current
    AiPoint3DGrid grid;
    grid.resize(1, 1);
    // Sets a different normal beforehand, so that the (1, 0, 0) read back must come from
    // drawGridQuads.
    glNormal3f(0, 0, 1);
    s.canvas->drawGridQuads(grid);
    GLfloat normal[3] = {0, 0, 0};
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_EQ(normal[0], 1.0f);
    EXPECT_EQ(normal[2], 0.0f);
    AiPoint3DGrid empty;
    s.canvas->drawGridLines(empty);
    s.canvas->drawGridPoints(empty);
    // glGetError reports an error left by an earlier call too, so this covers the quad drawing as
    // well as the two calls with an empty grid.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
