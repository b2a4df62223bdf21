// The 3D canvas in a shown frame under Xvfb; glutInit runs once in this program's environment (2D canvas tests).
#include "diagram/ai_gl3dmath.h"
#include "diagram/ai_glview3d.h"
#include "diagram/tests/tn_glcanvastest.h"
#include "dxf/tests/dxf_testout.h"
#include "gl_back_buffer.h"
#include "gl_idle_detail.h"
#include "gui_harness.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "vt_progress_stop.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/statusbr.h>

#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <string>

namespace {

using namespace tngl;

// A shown frame around a 3D canvas of the given client size, its content filled by hand.
struct Scene3D {
    Scene3D(int width, int height) {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "canvas3d", wxPoint(0, 0), wxDefaultSize);
        frame->CreateStatusBar(2);
        frame->SetClientSize(width, height);
        canvas = new AiGl3D(frame, wxSize(width, height), &list, nullptr, frame->GetStatusBar(), &view);
        frame->Show();
        frame->SetClientSize(width, height);
        canvas->SetSize(0, 0, width, height);
        guiTest::flushEvents();
        canvas->GetClientSize(&w, &h);
        canvas->content().buildBySelData(&list);
        view.m_systemVisible = 0;
    }
    ~Scene3D() {
        frame->Destroy();
        guiTest::flushEvents();
    }

    AiSelDataItem* entry(int kind, float r, float g, float b) {
        AiSelDataItem* e = list.appendNewItem("E", 1, kind);
        e->m_colour[0] = r;
        e->m_colour[1] = g;
        e->m_colour[2] = b;
        for (int& v : e->m_privInt)
            v = 0;
        return e;
    }
    // An axis with one station system at the origin whose x direction runs along the axis (global x).
    AiSelDataItem* axisStation(double length) {
        AiSelDataItem* e = entry(AiSelDataType_Axis3D, 0, 0, 0);
        e->m_privInt[3] = 1; // ShowStationSys
        e->m_privDouble[1] = length;
        AiGl3DAxisData* r = aiGlNewRecord(canvas->content().m_axis, e);
        AiNamedSys3D* s = r->m_sketch.m_systems.appendNew();
        s->setDirYZ(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1));
        return e;
    }
    // A segment of one square outline face-on to the default view at depth z: two edges from (-a, -a) to (a, a)
    // about (x, y).
    AiSelDataItem* square(double a, double z, float r, float g, float b, double x = 0, double y = 0) {
        AiSelDataItem* e = entry(AiSelDataType_Segment3D, r, g, b);
        AiGl3DSegmentData* record = aiGlNewRecord(canvas->content().m_segment, e);
        record->m_sketch.resizeSubSegs(1);
        SubSegSketch3D& sub = record->m_sketch.m_subSegs[0];
        sub.resizeOutlines(1);
        sub.m_outlines[0].resize(2);
        sub.m_outlines[0].m_edges[0].m_point[0].set(x - a, y - a, z);
        sub.m_outlines[0].m_edges[0].m_point[1].set(x - a, y + a, z);
        sub.m_outlines[0].m_edges[1].m_point[0].set(x + a, y - a, z);
        sub.m_outlines[0].m_edges[1].m_point[1].set(x + a, y + a, z);
        return e;
    }
    // A square in a segment, group or bridge record of the kind, black, nothing shown but what the test sets.
    AiSelDataItem* squareOf(int kind, double a) {
        AiSelDataItem* e = entry(kind, 0, 0, 0);
        SegmentSketch3D* seg = nullptr;
        if (kind == AiSelDataType_Segment3D) {
            seg = &aiGlNewRecord(canvas->content().m_segment, e)->m_sketch;
        } else if (kind == AiSelDataType_SegGroup3D) {
            SegGroupSketch3D& g = aiGlNewRecord(canvas->content().m_segGroup, e)->m_sketch;
            g.resize(1);
            seg = &g.m_segmentSketches[0];
        } else {
            BridgeSketch3D& b = aiGlNewRecord(canvas->content().m_bridge, e)->m_sketch;
            b.resize(1);
            b.m_segGroupSketches[0].resize(1);
            seg = &b.m_segGroupSketches[0].m_segmentSketches[0];
        }
        seg->resizeSubSegs(1);
        SubSegSketch3D& sub = seg->m_subSegs[0];
        sub.resizeOutlines(1);
        sub.m_outlines[0].resize(2);
        sub.m_outlines[0].m_edges[0].m_point[0].set(-a, -a, 0);
        sub.m_outlines[0].m_edges[0].m_point[1].set(-a, a, 0);
        sub.m_outlines[0].m_edges[1].m_point[0].set(a, -a, 0);
        sub.m_outlines[0].m_edges[1].m_point[1].set(a, a, 0);
        return e;
    }
    AiSelDataItem* label(const AiPoint3D& at, const char* text) {
        AiSelDataItem* e = entry(AiSelDataType_TableLabel, 0, 0, 0);
        e->m_privInt[1] = 1; // ShowText
        AiGl3DTableLabelData* r = aiGlNewRecord(canvas->content().m_tableLabel, e);
        AiNamedPoint3D* p = r->m_labels.appendNew();
        static_cast<AiPoint3D&>(*p) = at;
        p->m_name = text;
        return e;
    }
    wxImage picture(const char* name) {
        const wxString path = guiTest::outputPath(name);
        if (!canvas->saveImage(path.mb_str()))
            return wxImage();
        return wxImage(path);
    }

    wxFrame* frame;
    AiGl3D* canvas;
    AiSelDataAll list;
    AiViewParam3D view;
    int w = 0, h = 0;
};

// Smoothed lines one pixel wide are blended with the white ground: the hue counts, not the full colour.
bool isRed(const Rgb& c) {
    return c.r > 200 && c.r - c.g > 60 && std::abs(c.g - c.b) < 20;
}
bool isGreen(const Rgb& c) {
    return c.g > 200 && c.g - c.r > 60 && std::abs(c.r - c.b) < 20;
}
bool isBlue(const Rgb& c) {
    return c.b > 200 && c.b - c.r > 60 && std::abs(c.r - c.g) < 20;
}
// The flash colour (1.0, 0.2, 0.2) over white: green and blue equal and well below red.
bool isFlash(const Rgb& c) {
    return c.r > 200 && c.r - c.g > 60 && std::abs(c.g - c.b) < 20;
}
bool isGrey(const Rgb& c) {
    return c.r < 235 && c.r > 120 && std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 8;
}
bool isDark(const Rgb& c) {
    return c.r < 100 && c.g < 100 && c.b < 100;
}
// Something black drawn there, smoothed over the white ground.
bool isInk(const Rgb& c) {
    return c.r < 200 && c.g < 200 && c.b < 200 && std::abs(c.r - c.g) < 20;
}
void chooseMenu(AiGl3D* canvas, int id) {
    guiTest::MenuScript menu;
    menu.choose(id);
    guiTest::requestContextMenu(canvas, wxPoint(10, 10));
}

} // namespace

// Station systems in the system views, the grey system axes from the view centre, a lit surface and a flashed
// outline.
TEST(AiGl3DGui, SystemsSurfaceAndFlash) {
    Scene3D s(200, 200);
    s.axisStation(0.3);
    {
        guiTest::MenuScript menu;
        menu.choose(AiGl3D::kMenuSystemXY);
        guiTest::requestContextMenu(s.canvas, wxPoint(10, 10));
        EXPECT_EQ(menu.lastLabels(), (std::vector<std::string>{"Mouse tools", "-", "Unused", "Drag", "Zoom", "Rotate",
                                                               "Swift", "Multi rotate", "-", "System XY", "System XZ",
                                                               "System YZ", "System YX", "System ZX", "System ZY"}));
    }
    EXPECT_EQ(s.canvas->mouseTool(), AiGlMouseTool_MultiRotate);
    const int cx = s.w / 2, cy = s.h / 2;
    wxImage image = s.picture("tirnak_canvas3d_xy.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(around(image, cx + 30, cy, 1, isRed));
    EXPECT_TRUE(around(image, cx, cy - 30, 1, isGreen));
    EXPECT_FALSE(around(image, cx - 30, cy, 2, isRed));

    chooseMenu(s.canvas, AiGl3D::kMenuSystemXZ);
    image = s.picture("tirnak_canvas3d_xz.png");
    EXPECT_TRUE(around(image, cx + 30, cy, 1, isRed));
    EXPECT_TRUE(around(image, cx, cy - 30, 1, isBlue));
    EXPECT_FALSE(around(image, cx, cy - 30, 2, isGreen));

    // System axes: grey, from the view centre, a fifth of the width long.
    chooseMenu(s.canvas, AiGl3D::kMenuSystemXY);
    s.list.m_items[0]->m_viewState = 0;
    s.canvas->entriesEdited();
    s.view.m_systemVisible = 1;
    s.view.m_systemLength = 0.2;
    s.view.m_centre.set(0.1, 0.1, 0);
    image = s.picture("tirnak_canvas3d_system.png");
    const auto grey = isGrey;
    EXPECT_TRUE(around(image, cx + 20, cy, 1, grey));
    EXPECT_TRUE(around(image, cx, cy - 20, 1, grey));
    EXPECT_FALSE(around(image, cx - 10, cy, 1, grey));
    EXPECT_TRUE(isWhite(pixel(image, cx + 46, cy)));

    // A lit pale surface, then its outline flashed.
    s.view.m_systemVisible = 0;
    s.view.m_centre.set(0, 0, 0);
    AiSelDataItem* segment = s.square(0.2, 0.5, 0.2, 0.4, 0.9);
    segment->m_privInt[0] = 1; // ShowSurface
    image = s.picture("tirnak_canvas3d.png");
    const Rgb lit = pixel(image, cx, cy);
    EXPECT_FALSE(isWhite(lit));
    EXPECT_GT(lit.b, lit.r);
    // As a selection window does: the entry edited in place, the canvas told.
    segment->m_viewState = 0;
    segment->m_flashState = 1;
    s.canvas->entriesEdited();
    image = s.picture("tirnak_canvas3d_flash.png");
    EXPECT_TRUE(around(image, cx, cy - 40, 2, isFlash));
    EXPECT_TRUE(around(image, cx, cy + 40, 2, isFlash));
    EXPECT_TRUE(isWhite(pixel(image, cx, cy)));
}

// The display lists are made when the content changed or the axis stretch did, not for a turn of the view; an
// axis record rebuilt at its own address, its entry untouched, shows its new station system once the content is
// told.
TEST(AiGl3DGui, ListsFollowTheContentsChanges) {
    Scene3D s(200, 200);
    s.axisStation(0.3);
    chooseMenu(s.canvas, AiGl3D::kMenuSystemXY);
    const int cx = s.w / 2, cy = s.h / 2;
    wxImage image = s.picture("tirnak_canvas3d_lists.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(around(image, cx + 30, cy, 1, isRed));
    EXPECT_FALSE(around(image, cx, cy - 30, 1, isRed));
    const int builds = s.canvas->listBuilds();
    chooseMenu(s.canvas, AiGl3D::kMenuSystemXZ);
    s.picture("tirnak_canvas3d_lists.png");
    EXPECT_EQ(s.canvas->listBuilds(), builds) << "a turn of the view";

    chooseMenu(s.canvas, AiGl3D::kMenuSystemXY);
    AiGl3DAxisData* record = *s.canvas->content().m_axis.begin();
    AiSelDataItem* e = record->m_entry;
    record->~AiGl3DAxisData();
    new (record) AiGl3DAxisData;
    record->m_entry = e;
    // Its x direction now runs along global y.
    record->m_sketch.m_systems.appendNew()->setDirYZ(AiPoint3D(-1, 0, 0), AiPoint3D(0, 0, 1));
    s.canvas->content().edited();
    image = s.picture("tirnak_canvas3d_lists.png");
    EXPECT_TRUE(around(image, cx, cy - 30, 1, isRed));
    EXPECT_FALSE(around(image, cx + 30, cy, 1, isRed));
    EXPECT_EQ(s.canvas->listBuilds(), builds + 1);

    s.view.m_aspectRatX = 2;
    s.picture("tirnak_canvas3d_lists.png");
    EXPECT_EQ(s.canvas->listBuilds(), builds + 2) << "the axis stretch";
}

// The thin lines and points are kept in buffers: an edit of an entry, its colour or its display mode, shows in the
// next picture, never the kept one of before.
TEST(AiGl3DGui, KeptLinesShowAnEditInTheNextPicture) {
    Scene3D s(200, 200);
    AiSelDataItem* e = s.squareOf(AiSelDataType_Segment3D, 0.2);
    e->m_privInt[10] = 3; // cross sections as lines and points
    e->m_viewState = 3;
    wxImage image = s.picture("tirnak_canvas3d_kept.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(around(image, 100, 60, 1, isInk));
    EXPECT_GT(s.canvas->keptVertices(), 0u);

    e->m_colour[0] = 1;
    s.canvas->entriesEdited();
    image = s.picture("tirnak_canvas3d_kept.png");
    EXPECT_TRUE(around(image, 100, 60, 1, isRed)) << "the new colour";
    EXPECT_FALSE(around(image, 100, 60, 1, isInk));

    e->m_viewState = 0;
    s.canvas->entriesEdited();
    image = s.picture("tirnak_canvas3d_kept.png");
    EXPECT_FALSE(around(image, 100, 60, 2, [](const Rgb& c) { return !isWhite(c); })) << "hidden";
}

// Drawn through their stand-ins, the kept lines and points show what they show drawn one by one: every pixel that
// one picture inks and the other leaves white lies within a pixel of ink of the other. From afar the stand-ins leave
// many of them out.
TEST(AiGl3DGui, KeptPictureShowsWhatEveryLineAndPointShows) {
    Scene3D s(200, 200);
    for (int i = 0; i < 60; ++i) {
        AiSelDataItem* e = s.square(0.02 + 0.006 * i, 0.01 * i, i % 3 == 0, i % 3 == 1, i % 3 == 2);
        e->m_privInt[10] = 3;
        e->m_viewState = 3;
    }
    // A line of pieces a fraction of a pixel long (an axis sampled densely) shows whole at every zoom.
    AiSelDataItem* line = s.entry(AiSelDataType_TableLine, 0, 0, 0);
    line->m_privInt[0] = 1;
    AiPointChain* chain = aiGlNewRecord(s.canvas->content().m_tableLine, line)->m_lines.appendNew();
    const int pieces = 20000;
    chain->setCount3D(pieces + 1, false);
    for (int i = 0; i <= pieces; ++i)
        chain->m_points3D[i].set(-20.0 + 40.0 * i / pieces, -0.3 + 0.1 * std::sin(i * 0.01), 0);
    s.canvas->content().edited();
    const auto ink = [](const Rgb& c) { return !isWhite(c); };
    for (const double length : {1.0, 8.0, 64.0}) {
        SCOPED_TRACE(length);
        s.view.m_transLength = length;
        s.canvas->setStandIns(false);
        const wxImage all = s.picture("tirnak_canvas3d_kept_all.png");
        const std::size_t every = s.canvas->keptDrawn();
        s.canvas->setStandIns(true);
        const wxImage kept = s.picture("tirnak_canvas3d_kept_standins.png");
        ASSERT_TRUE(all.IsOk() && kept.IsOk());
        EXPECT_EQ(every, s.canvas->keptVertices());
        if (length == 64.0)
            EXPECT_LT(s.canvas->keptDrawn(), every * 3 / 4);
        int inked = 0, apart = 0;
        for (int y = 1; y + 1 < all.GetHeight(); ++y)
            for (int x = 1; x + 1 < all.GetWidth(); ++x) {
                const bool a = ink(pixel(all, x, y)), k = ink(pixel(kept, x, y));
                inked += a;
                if ((a && !k && !around(kept, x, y, 1, ink)) || (k && !a && !around(all, x, y, 1, ink)))
                    ++apart;
            }
        EXPECT_GT(inked, 20);
        EXPECT_EQ(apart, 0);
    }
}

// The display lists of a first picture made ahead of its paint count each segment drawn as a unit of progress.
// Cancelled part way, nothing of them is kept: the next picture makes them whole. Not cancelled, the picture draws
// the lists made ahead.
TEST(AiGl3DGui, FirstDrawReportsEachSegmentAndCancelKeepsNothing) {
    Scene3D s(200, 200);
    for (int i = 0; i < 3; ++i)
        s.square(0.2 + 0.1 * i, 0, 0, 0, 0);
    s.canvas->content().edited();
    const int builds = s.canvas->listBuilds();
    vtTest::StopAt stopped("Drawing the diagram", 2);
    stopped.step("Drawing the diagram");
    EXPECT_FALSE(s.canvas->prepareFirstDraw(&stopped));
    EXPECT_EQ(s.canvas->listBuilds(), builds + 1);
    ASSERT_TRUE(s.picture("tirnak_canvas3d_firstdraw.png").IsOk());
    EXPECT_EQ(s.canvas->listBuilds(), builds + 2) << "the cancelled lists were kept";

    s.canvas->content().edited();
    vtTest::StopAt whole("Drawing the diagram", 100);
    whole.step("Drawing the diagram");
    EXPECT_TRUE(s.canvas->prepareFirstDraw(&whole));
    EXPECT_FALSE(whole.cancelled());
    EXPECT_EQ(s.canvas->listBuilds(), builds + 3);
    ASSERT_TRUE(s.picture("tirnak_canvas3d_firstdraw.png").IsOk());
    EXPECT_EQ(s.canvas->listBuilds(), builds + 3) << "the picture made its lists again";
}

// What each kind draws of its display modes and options.
TEST(AiGl3DGui, ShowOptionsTable) {
    enum Expect { None, Lines, Points };
    struct Case {
        const char* what;
        int kind;
        int crossSecIndex, crossSec, viewState;
        Expect expect;
    };
    const Case cases[] = {
        {"segment, cross sections as points", AiSelDataType_Segment3D, 10, 2, 1, None},
        {"segment in points mode", AiSelDataType_Segment3D, 10, 0, 2, Points},
        {"segment, lines and points", AiSelDataType_Segment3D, 10, 3, 3, Lines},
        {"group, cross sections as points", AiSelDataType_SegGroup3D, 11, 2, 1, Lines},
        {"bridge, cross sections as points", AiSelDataType_Bridge3D, 12, 2, 1, Points},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene3D s(200, 200);
        AiSelDataItem* e = s.squareOf(c.kind, 0.2);
        e->m_privInt[c.crossSecIndex] = c.crossSec;
        e->m_viewState = c.viewState;
        const wxImage image = s.picture("tirnak_canvas3d_modes.png");
        const bool line = around(image, 100, 60, 1, isInk);
        const bool corner = around(image, 60, 60, 2, isInk);
        EXPECT_EQ(line, c.expect == Lines);
        EXPECT_EQ(corner, c.expect != None);
    }

    // Bulkheads: only the flagged one, in the highlight colour, three pixels wide.
    Scene3D s(200, 200);
    AiSelDataItem* e = s.squareOf(AiSelDataType_Segment3D, 0.2);
    e->m_privInt[8] = 1;
    e->m_privDouble[0] = 0.3;
    SegmentSketch3D& seg = (*s.canvas->content().m_segment.begin())->m_sketch;
    seg.m_faceFlag[0] = 1;
    seg.m_bulkPoint[0].set(0, 0, 0);
    seg.m_bulkDir[0].set(1, 0, 0);
    seg.m_faceFlag[1] = 0;
    seg.m_bulkPoint[1].set(0, 0, 0);
    seg.m_bulkDir[1].set(0, 1, 0);
    // Table labels show their text only for ShowText 1; table lines draw for every ShowLine but 0.
    AiSelDataItem* text = s.label(AiPoint3D(-0.3, -0.3, 0), "HIDDEN");
    text->m_privInt[1] = 2;
    AiSelDataItem* line = s.entry(AiSelDataType_TableLine, 0, 0, 0);
    line->m_privInt[0] = 2;
    AiPointChain* chain = aiGlNewRecord(s.canvas->content().m_tableLine, line)->m_lines.appendNew();
    chain->setCount3D(2, false);
    chain->m_points3D[0].set(-0.4, 0.35, 0);
    chain->m_points3D[1].set(0.4, 0.35, 0);
    const wxImage image = s.picture("tirnak_canvas3d_options.png");
    EXPECT_TRUE(around(image, 130, 100, 1, [](const Rgb& c) { return c.r > 100 && c.r - c.g > 60 && c.g < 100; }));
    EXPECT_FALSE(around(image, 100, 70, 2, [](const Rgb& c) { return !isWhite(c); }));
    EXPECT_FALSE(around(image, 50, 160, 8, [](const Rgb& c) { return !isWhite(c); }));
    EXPECT_TRUE(around(image, 100, 30, 1, isInk));
}

// F2 renders its own picture for the depth read: a cleared depth buffer after the paint does not matter.
TEST(AiGl3DGui, F2CentresOnTheSurface) {
    Scene3D s(200, 200);
    AiSelDataItem* segment = s.square(0.3, 0.5, 0.5, 0.5, 0.5);
    segment->m_privInt[0] = 1;
    s.canvas->Refresh();
    s.canvas->Update();
    guiTest::flushEvents();
    {
        // Another context on the same window: the canvas makes its own current again.
        wxGLContext other(s.canvas);
        ASSERT_TRUE(s.canvas->SetCurrent(other));
        glClear(GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
    sendMouse(s.canvas, wxEVT_MOTION, 110, 90, false);
    sendKey(s.canvas, wxEVT_KEY_DOWN, WXK_F2);
    EXPECT_NEAR(s.view.m_centre.x, 0.05, 1e-9);
    EXPECT_NEAR(s.view.m_centre.y, 0.05, 1e-9);
    EXPECT_NEAR(s.view.m_centre.z, 0.5, 1e-3);
    EXPECT_FALSE(s.canvas->keyHeld(WXK_F2));

    // Over the background only the screen plane moves.
    sendMouse(s.canvas, wxEVT_MOTION, 5, 5, false);
    sendKey(s.canvas, wxEVT_KEY_DOWN, WXK_F2);
    EXPECT_NEAR(s.view.m_centre.z, 0.5, 1e-3);
}

// Wheel and drags draw fast without texts; the picture and a key release bring them back, a release after a full
// draw nothing. "System ZY" moves by whole pixels.
TEST(AiGl3DGui, FastAndFullDraws) {
    Scene3D s(200, 200);
    s.label(AiPoint3D(-0.05, 0, 0), "Label \xe4 \x80\xff");
    s.canvas->refreshView(false);
    s.canvas->Update();
    EXPECT_TRUE(s.canvas->fullDraw());
    EXPECT_EQ(s.canvas->labelCount(), 1);

    wheelAt(s.canvas, 100, 100, 120, 0);
    EXPECT_EQ(s.view.m_transLength, 1.0);
    wheelAt(s.canvas, 100, 100, -600, 120);
    EXPECT_NEAR(s.view.m_transLength, std::pow(0.8, 5), 1e-12);
    EXPECT_FALSE(s.canvas->fullDraw());
    s.canvas->Update();
    EXPECT_EQ(s.canvas->labelCount(), 1);
    EXPECT_EQ(s.canvas->labelsDrawn(), 0);
    // Once the view rests the texts come back by themselves.
    ASSERT_TRUE(s.canvas->fullDrawTimer().IsRunning());
    s.canvas->fullDrawTimer().Stop();
    s.canvas->fullDrawTimer().Notify();
    EXPECT_TRUE(s.canvas->fullDraw());
    s.canvas->Update();
    EXPECT_EQ(s.canvas->labelsDrawn(), 1);

    const wxImage image = s.picture("tirnak_canvas3d_text.png");
    EXPECT_TRUE(s.canvas->fullDraw());
    const int lx = static_cast<int>(s.w / 2 - 0.05 / s.view.m_transLength * s.w);
    EXPECT_TRUE(around(image, lx + 12, s.h / 2 - 3, 6, isDark));

    s.canvas->Refresh();
    wheelAt(s.canvas, 100, 100, 120, 120);
    s.canvas->Update();
    sendKey(s.canvas, wxEVT_KEY_DOWN, WXK_F1);
    EXPECT_TRUE(s.canvas->keyHeld(WXK_F1));
    sendKey(s.canvas, wxEVT_KEY_UP, WXK_F1);
    EXPECT_TRUE(s.canvas->fullDraw());
    // Once the view rests in full, releasing a key or the button where it was pressed draws nothing again.
    s.canvas->Update();
    ASSERT_EQ(s.canvas->labelCount(), 1);
    sendKey(s.canvas, wxEVT_KEY_DOWN, WXK_F5);
    sendKey(s.canvas, wxEVT_KEY_UP, WXK_F5);
    sendMouse(s.canvas, wxEVT_LEFT_DOWN, 100, 100, true);
    sendMouse(s.canvas, wxEVT_LEFT_UP, 100, 100, false);
    EXPECT_EQ(s.canvas->labelCount(), 1) << "no full draw asked for again";

    // Depth range with F10 in the status bar.
    sendMouse(s.canvas, wxEVT_MOTION, 110, 100, false);
    sendKey(s.canvas, wxEVT_KEY_DOWN, WXK_F10);
    sendMouse(s.canvas, wxEVT_MOTION, 120, 100, false);
    sendKey(s.canvas, wxEVT_KEY_UP, WXK_F10);
    EXPECT_NEAR(s.view.m_zNearFar, 10 * std::pow(0.99, 10), 1e-9);
    EXPECT_EQ(s.frame->GetStatusBar()->GetStatusText(0), wxString::Format("nearFar %lf", s.view.m_zNearFar));

    // Drag in "System ZY": ten pixels to the left move the centre a tenth of the width along z.
    chooseMenu(s.canvas, AiGl3D::kMenuDrag);
    chooseMenu(s.canvas, AiGl3D::kMenuSystemZY);
    s.view.m_centre.set(0, 0, 0);
    s.view.m_transLength = 2;
    sendMouse(s.canvas, wxEVT_LEFT_DOWN, 100, 100, true);
    sendMouse(s.canvas, wxEVT_MOTION, 90, 100, true);
    EXPECT_FALSE(s.canvas->fullDraw());
    sendMouse(s.canvas, wxEVT_LEFT_UP, 90, 100, false);
    EXPECT_TRUE(s.canvas->fullDraw());
    EXPECT_NEAR(s.view.m_centre.z, 10 * 2.0 / s.w, 1e-12);

    // Rotate across the whole width turns by pi.
    chooseMenu(s.canvas, AiGl3D::kMenuRotate);
    chooseMenu(s.canvas, AiGl3D::kMenuSystemXY);
    sendMouse(s.canvas, wxEVT_LEFT_DOWN, s.w, 100, true);
    sendMouse(s.canvas, wxEVT_LEFT_UP, 0, 100, false);
    EXPECT_NEAR(s.view.m_dir[0].z, -1, 1e-9);
}

// Building the display lists shows the busy cursor; after a slow paint the next turn, wheel step or resize shows it
// from its start, until a paint is quick again.
TEST(AiGl3DGui, PaintsAfterASlowOneShowTheBusyCursor) {
    Scene3D s(200, 200);
    s.square(0.2, 0, 1, 0, 0);
    TimedPaints paint(s.canvas, s.canvas->paintTime());
    const auto refresh = [&] { s.canvas->refreshView(false); };
    const std::vector<bool> busy{true}, notBusy{false};
    EXPECT_EQ(paint(10, refresh), busy) << "the display lists are made";
    EXPECT_EQ(paint(10, refresh), notBusy);
    EXPECT_EQ(paint(kAiGlSlowPaintMs + 100, refresh), notBusy);
    EXPECT_EQ(paint(10, [&] { wheelAt(s.canvas, 100, 100, 120, 120); }), busy);
    EXPECT_EQ(paint(kAiGlSlowPaintMs + 100, refresh), notBusy);
    EXPECT_EQ(paint(10,
                    [&] {
                        sendMouse(s.canvas, wxEVT_LEFT_DOWN, 100, 100, true);
                        sendMouse(s.canvas, wxEVT_MOTION, 90, 100, true);
                    }),
              busy);
    sendMouse(s.canvas, wxEVT_LEFT_UP, 90, 100, false);
    EXPECT_EQ(paint(kAiGlSlowPaintMs + 100, refresh), notBusy);
    EXPECT_EQ(paint(10,
                    [&] {
                        s.canvas->SetSize(0, 0, 150, 150);
                        s.canvas->Refresh(false);
                    }),
              busy);
    EXPECT_EQ(paint(10, refresh), notBusy);
    s.canvas->fullDrawTimer().Stop();
    EXPECT_FALSE(wxIsBusy());
}

// On a bridge of many segments the paint that makes a level of the kept lines (the first at a zoom that needs it)
// shows the busy cursor, as the other 3D views do; the next paint at that zoom, or a small bridge, does not.
TEST(AiGl3DGui, MakingALevelOfALargeBridgeShowsTheBusyCursor) {
    for (int segments : {20, kAiGlBusyBuildSegments}) {
        SCOPED_TRACE(segments);
        Scene3D s(200, 200);
        for (int i = 0; i < segments; ++i) {
            AiSelDataItem* e = s.square(0.01 + 0.4 * i / segments, 0, 0, 0, 1);
            e->m_privInt[10] = 3; // cross sections as lines and points
            e->m_viewState = 3;
        }
        s.canvas->content().edited();
        s.canvas->fitView();
        TimedPaints paint(s.canvas, s.canvas->paintTime());
        const auto refresh = [&] { s.canvas->refreshView(false); };
        const bool large = segments >= kAiGlBusyBuildSegments;
        EXPECT_EQ(paint(10, refresh), std::vector<bool>{true}) << "the display lists are made";
        EXPECT_EQ(paint(10, refresh), std::vector<bool>{false});
        s.view.m_transLength *= 8; // a new level of cells
        EXPECT_EQ(paint(10, refresh), std::vector<bool>{large});
        EXPECT_EQ(paint(10, refresh), std::vector<bool>{false});
        EXPECT_GT(s.canvas->keptVertices(), 0u);
        s.canvas->fullDrawTimer().Stop();
        EXPECT_FALSE(wxIsBusy());
    }
}

// A wheel step into a zoom whose level of the kept lines and points the diagram has not built draws the nearest level
// it has, so that the step waits for no build; idle time builds the level in pieces and paints again, and the picture
// at rest shows what the diagram shows once it builds its levels afresh at that camera.
TEST(AiGl3DGui, AWheelStepLeavesTheLevelOfANewZoomToIdleTime) {
    Scene3D s(200, 200);
    // Squares of lines and points over a grid wider than the fitted view: the wheel zooms about a corner of it.
    for (int i = 0; i < 300; ++i) {
        AiSelDataItem* e = s.square(0.004 + 0.0001 * i, 0, 0, 0, 1, (i % 20 - 9.5) * 0.05, (i / 20 - 7) * 0.05);
        e->m_privInt[10] = 3; // cross sections as lines and points
        e->m_viewState = 3;
    }
    s.canvas->content().edited();
    s.canvas->fitView();
    s.canvas->Update();
    // A piece of a few hundred primitives: a level comes over several idle events.
    s.canvas->setLevelPiece(300);
    const auto paint = [&] {
        s.canvas->fullDrawTimer().Stop();
        s.canvas->Update();
    };
    const auto pixels = [&] {
        s.canvas->renderNow();
        return glTestBackBufferRgb(s.w, s.h);
    };
    const int rounds = expectWheelStepsLeaveNewDetailToIdleTime(*s.canvas, paint, pixels, [&] {
        s.canvas->forgetDetail();
        s.canvas->Refresh(false);
    });
    EXPECT_GT(rounds, 3);
    s.canvas->fullDrawTimer().Stop();
}

// A record that cannot be drawn is drawn as after a reset and kept as it is.
TEST(AiGl3DGui, UnsoundRecordAndDxf) {
    Scene3D s(160, 120);
    s.axisStation(0.3);
    s.view.m_transLength = std::nan("");
    s.view.m_dir[1] = s.view.m_dir[2];
    const wxImage image = s.picture("tirnak_canvas3d_unsound.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(around(image, s.w / 2 + 25, s.h / 2, 1, isRed));
    EXPECT_TRUE(std::isnan(s.view.m_transLength));
    EXPECT_EQ(s.canvas->exportEps("x", nullptr), -1);

    s.view.reset();
    s.square(0.3, 0.5, 0.5, 0.5, 0.5)->m_privInt[10] = 1;
    s.canvas->fitView();
    EXPECT_NEAR(s.view.m_transLength, 1.5 * 0.6, 1e-12);
    const std::string dxf = dxfTestOutput("tirnak_canvas3d");
    EXPECT_TRUE(s.canvas->exportDxf(dxf.c_str(), 1));
    EXPECT_NE(dxfReadFile(dxf).find("TazuTirNakX"), std::string::npos);
    EXPECT_FALSE(s.canvas->exportDxf("", 1));

    // A bridge sketch with its outlines, written with lines instead of polylines.
    AiSelDataItem* bridge = s.squareOf(AiSelDataType_Bridge3D, 0.5);
    bridge->m_privInt[12] = 1;
    bridge->m_privInt[1] = 1;
    const std::string bridgeDxf = dxfTestOutput("tirnak_canvas3d_bridge");
    EXPECT_TRUE(s.canvas->exportDxf(bridgeDxf.c_str(), 0));
}

// The labels placed once are kept while the camera rests: a picture drawn again shows the same, and the system
// axes' names, which are no part of the content, still come and go with the view record.
TEST(AiGl3DGui, KeptLabelsFollowTheAxisNames) {
    Scene3D s(200, 200);
    s.label(AiPoint3D(-0.4, -0.4, 0), "Label");
    s.view.m_systemVisible = 1;
    s.view.m_systemLength = 0.2;
    ASSERT_TRUE(s.picture("tirnak_canvas3d_axis_names.png").IsOk());
    const int named = s.canvas->labelsDrawn();
    EXPECT_EQ(named, 4);
    ASSERT_TRUE(s.picture("tirnak_canvas3d_axis_names.png").IsOk());
    EXPECT_EQ(s.canvas->labelsDrawn(), named);
    s.view.m_nameX = "";
    ASSERT_TRUE(s.picture("tirnak_canvas3d_axis_names.png").IsOk());
    EXPECT_EQ(s.canvas->labelsDrawn(), named - 1);
}

// Labels that would overlap are left out, the first of them drawn; zoomed in, each has room and shows.
TEST(AiGl3DGui, OverlappingLabelsShowWhenZoomedIn) {
    Scene3D s(200, 200);
    const int n = 10;
    for (int i = 0; i < n; ++i)
        s.label(AiPoint3D(-0.015, i * 0.005 - 0.0225, 0), "Label");
    wxImage image = s.picture("tirnak_canvas3d_labels_pile.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(s.canvas->labelCount(), n);
    EXPECT_EQ(s.canvas->labelsDrawn(), 1);

    // 20 pixels apart: every label is drawn, the lowest and the highest where they belong.
    s.view.m_transLength = 0.05;
    image = s.picture("tirnak_canvas3d_labels_zoomed.png");
    EXPECT_EQ(s.canvas->labelsDrawn(), n);
    for (int i : {0, n - 1}) {
        const int px = static_cast<int>(s.w / 2 - 0.015 / 0.05 * s.w);
        const int py = static_cast<int>(s.h / 2 - (i * 0.005 - 0.0225) / 0.05 * s.w);
        EXPECT_TRUE(around(image, px + 15, py - 4, 5, isInk)) << i;
    }
}

// Names kept with the picture follow a change of the label font in the layout settings at once: the picture after
// the change is the one a canvas made afresh draws in that font.
TEST(AiGl3DGui, ALabelFontChangeDrawsTheNamesAsAFreshCanvas) {
    auto names = [](Scene3D& s) {
        // Three rows, the names close enough that large ones overlap.
        for (int i = 0; i < 12; ++i)
            s.label(AiPoint3D(i * 0.08 - 0.45, (i % 3) * 0.05, 0), ("Name" + std::to_string(i + 1)).c_str());
    };
    LabelFontForTest large(5);
    Scene3D kept(400, 300);
    names(kept);
    ASSERT_TRUE(kept.picture("tirnak_canvas3d_font_large.png").IsOk());
    const int shownLarge = kept.canvas->labelsDrawn();

    LabelFontForTest small(0);
    const wxImage changed = kept.picture("tirnak_canvas3d_font_changed.png");
    Scene3D fresh(400, 300);
    names(fresh);
    const wxImage expected = fresh.picture("tirnak_canvas3d_font_fresh.png");
    EXPECT_GT(kept.canvas->labelsDrawn(), shownLarge) << "smaller names, more have room";
    EXPECT_EQ(kept.canvas->labelsDrawn(), fresh.canvas->labelsDrawn());
    EXPECT_TRUE(samePicture(changed, expected));
}
