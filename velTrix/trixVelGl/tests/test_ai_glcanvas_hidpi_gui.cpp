// The diagram canvases at GTK scale 2 (the program runs with GDK_SCALE=2): the window has twice as many device
// pixels each way as its logical size; the picture fills them all, and the pointer, given in logical pixels, picks
// the item under it and reads its position.
#include "diadata_test_support.h"
#include "glcanvas_test_support.h"
#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/statusbr.h>

#include <cmath>

namespace {

using glTest::pixel;
using glTest::Rgb;

constexpr int kSize = 200;

bool isContent(const Rgb& c) {
    return c.r < 200 || c.g < 200 || c.b < 200;
}

// Which quarters of the picture (top left, top right, bottom left, bottom right) hold a pixel that is not white.
std::vector<bool> quartersWithContent(const wxImage& image) {
    std::vector<bool> quarters(4, false);
    const int w = image.GetWidth(), h = image.GetHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isContent(pixel(image, x, y)))
                quarters[(y >= h / 2 ? 2 : 0) + (x >= w / 2 ? 1 : 0)] = true;
    return quarters;
}

template <class Canvas, class View> struct Scene {
    Scene() {
        frame = glTest::makeFrame(kSize, kSize);
        canvas = new Canvas(frame, &data, &master, frame->GetStatusBar(), &view);
        frame->SetClientSize(kSize, kSize);
        canvas->SetSize(0, 0, kSize, kSize);
        guiTest::flushEvents();
    }
    ~Scene() { glTest::destroyFrame(frame); }
    void add(const char* name, float r, float g, float b) {
        AiSelDataItem* item = data.appendNewItem(name, 1, diaTest::kPlain);
        item->colour[0] = r;
        item->colour[1] = g;
        item->colour[2] = b;
        data.assignPickNames();
    }
    wxString status(int field) const { return frame->GetStatusBar()->GetStatusText(field); }

    wxFrame* frame;
    Canvas* canvas;
    AiSelDataAll data;
    View view;
    glTest::CountingMaster master;
};

TEST(AiGlCanvasHiDpi, TheWindowHasTwiceItsLogicalPixels) {
    Scene<glTest::Canvas2D, Perspect2D> s;
    ASSERT_DOUBLE_EQ(s.canvas->GetContentScaleFactor(), 2.0) << "run with GDK_SCALE=2";
}

TEST(AiGlCanvasHiDpi, The2DCanvasFillsItsDevicePixelsAndPicksUnderThePointer) {
    Scene<glTest::Canvas2D, Perspect2D> s;
    s.view.showRasterX = s.view.showRasterY = 0;
    const char* names[4] = {"a", "b", "c", "d"};
    const double at[4][2] = {{-5, 5}, {5, 5}, {-5, -5}, {5, -5}};
    for (int i = 0; i < 4; ++i) {
        s.add(names[i], 0, 0, 1);
        s.canvas->points.push_back(AiPoint2D(at[i][0], at[i][1]));
    }
    s.canvas->fitView();
    const wxImage image = glTest::snapshot(s.canvas, "gl2d_scale2.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 2 * kSize);
    EXPECT_EQ(image.GetHeight(), 2 * kSize);
    EXPECT_EQ(quartersWithContent(image), std::vector<bool>(4, true));

    // Fitted to 11 units across: item d at (5, -5) sits at logical (100 + 5 * 200 / 11, 100 + 5 * 200 / 11).
    const int x = static_cast<int>(std::lround(100 + 5 * kSize / 11.0));
    const int y = static_cast<int>(std::lround(100 + 5 * kSize / 11.0));
    glTest::moveMouse(s.canvas, x, y);
    EXPECT_EQ(s.status(0), "Hit:d");
    glTest::moveMouse(s.canvas, kSize / 2, kSize / 2);
    EXPECT_EQ(s.status(0), "No Hit");
    EXPECT_EQ(s.status(1), "Pos (0,0)");
}

TEST(AiGlCanvasHiDpi, The3DCanvasFillsItsDevicePixelsAndPicksUnderThePointer) {
    Scene<glTest::Canvas3D, Perspect3D> s;
    const char* names[4] = {"a", "b", "c", "d"};
    const double at[4][2] = {{-5, 5}, {5, 5}, {-5, -5}, {5, -5}};
    for (int i = 0; i < 4; ++i) {
        s.add(names[i], 1, 0, 0);
        s.canvas->points.push_back(AiPoint3D(at[i][0], at[i][1], 0));
    }
    s.canvas->fitView();
    const wxImage image = glTest::snapshot(s.canvas, "gl3d_scale2.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 2 * kSize);
    EXPECT_EQ(quartersWithContent(image), std::vector<bool>(4, true));

    // The pointer (logical pixels) on the middle of each red square as the picture shows it (device pixels) hits it.
    for (int i = 0; i < 4; ++i) {
        const int x0 = at[i][0] > 0 ? kSize : 0, y0 = at[i][1] < 0 ? kSize : 0;
        int sumX = 0, sumY = 0, count = 0;
        for (int y = y0; y < y0 + kSize; ++y)
            for (int x = x0; x < x0 + kSize; ++x)
                if (pixel(image, x, y).r > 200 && pixel(image, x, y).g < 80) {
                    sumX += x;
                    sumY += y;
                    ++count;
                }
        ASSERT_GT(count, 0) << names[i];
        glTest::moveMouse(s.canvas, sumX / count / 2, sumY / count / 2);
        EXPECT_EQ(s.status(0), wxString("Hit:") + names[i]);
    }
    // Left of the axis cross in the middle.
    glTest::moveMouse(s.canvas, kSize / 4, kSize / 2);
    EXPECT_EQ(s.status(0), "No Hit");
}

} // namespace
