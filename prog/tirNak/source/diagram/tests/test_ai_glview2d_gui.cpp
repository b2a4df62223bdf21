#include "ai_printdc.h"
#include "ai_printout.h"
#include "diagram/ai_gl2dmath.h"
#include "diagram/ai_glcoordtable.h"
#include "diagram/ai_glview2d.h"
#include "diagram/tests/tn_glcanvastest.h"
#include "diagram/tests/tn_printrecorder.h"
#include "dxf/tests/dxf_testout.h"
#include "gui_harness.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"
#include "model/tests/tn_logcapture.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/statusbr.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <string>

namespace {

using namespace tngl;

// freeglut's bitmap fonts need glutInit once per program.
class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "tirNakDiagramGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

class CountingMaster : public AiViewMaster {
public:
    bool acceptView() override {
        ++accepts;
        return false;
    }
    int accepts = 0;
};

// A shown frame with a two-field status bar around a canvas of the given client size; the content is set by
// the test (records appended to an empty build).
struct Scene {
    Scene(int width, int height) {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "canvas", wxPoint(0, 0), wxDefaultSize);
        frame->CreateStatusBar(2);
        frame->SetClientSize(width, height);
        canvas = new AiGl2D(frame, wxSize(width, height), &list, &master, frame->GetStatusBar(), &view, &coords);
        frame->Show();
        frame->SetClientSize(width, height);
        canvas->SetSize(0, 0, width, height);
        guiTest::flushEvents();
        canvas->GetClientSize(&w, &h);
        canvas->content().buildBySelData(&list);
        view.m_showRasterX = view.m_showRasterY = 0;
    }
    ~Scene() {
        frame->Destroy();
        guiTest::flushEvents();
    }

    AiSelDataItem* entry(int kind, float r, float g, float b) {
        AiSelDataItem* e = list.appendNewItem("E", 1, kind);
        e->m_colour[0] = r;
        e->m_colour[1] = g;
        e->m_colour[2] = b;
        return e;
    }
    // A table line through the points, drawn with the entry's width.
    AiSelDataItem* tableLine(std::initializer_list<AiPoint2D> points, float r, float g, float b, double width) {
        AiSelDataItem* e = entry(AiSelDataType_TableLine, r, g, b);
        e->m_lineWidth = width;
        e->m_privInt[1] = 0; // no points
        AiGl2DTableLineData* record = aiGlNewRecord(canvas->content().m_tableLine, e);
        AiPointChain* chain = record->m_lines.appendNew();
        chain->setCount2D(static_cast<int>(points.size()), false);
        int i = 0;
        for (const AiPoint2D& p : points)
            chain->m_points2D[i++] = p;
        return e;
    }
    // A cross-section C point: an open circle of the symbol size.
    AiSelDataItem* circlePoint(double x, double y, double size) {
        AiSelDataItem* e = entry(AiSelDataType_CrossSec2D, 0, 0, 0);
        e->m_privDouble[0] = size;
        AiGl2DCrossSecData* record = aiGlNewRecord(canvas->content().m_crossSec, e);
        AiGl2DFlaggedPoint* p = record->m_points.appendNew();
        p->x = x;
        p->y = y;
        p->m_flags[AiGl2DFlaggedPoint::C] = 1;
        return e;
    }
    void pixelOf(double x, double y, int& px, int& py) const {
        const double k = w / view.m_transLength;
        px = static_cast<int>(std::lround(w / 2.0 + (x * view.m_aspectRatX - view.m_cenX) * k));
        py = static_cast<int>(std::lround(h / 2.0 - (y - view.m_cenY) * k));
    }
    wxImage picture(const char* name) {
        const wxString path = guiTest::outputPath(name);
        if (!canvas->saveImage(path.mb_str()))
            return wxImage();
        return wxImage(path);
    }
    wxString status() const { return frame->GetStatusBar()->GetStatusText(1); }

    wxFrame* frame;
    AiGl2D* canvas;
    AiSelDataAll list;
    Perspect2D view;
    AiGlCoordTable coords;
    CountingMaster master;
    int w = 0, h = 0;
};

void releaseKey(wxWindow* window, int key) {
    wxKeyEvent up(wxEVT_KEY_UP);
    up.SetEventObject(window);
    up.m_keyCode = key;
    window->GetEventHandler()->ProcessEvent(up);
}

TEST(AiGl2DGui, InterfaceAndDefaults) {
    Scene s(200, 150);
    AiGlCanvas* canvas = s.canvas;
    EXPECT_EQ(canvas->getWindow(), s.canvas);
    EXPECT_EQ(s.canvas->GetName(), "GLCanvas");
    EXPECT_EQ(s.canvas->mouseTool(), AiGlMouseTool_Drag);
    // Every paint stores the client aspect.
    EXPECT_DOUBLE_EQ(s.canvas->aspect(), double(s.h) / s.w);
    EXPECT_TRUE(canvas->rebuildData());
    // The page export of the canvas goes through its view's layout; SizeX 0 renders nothing.
    s.view.m_epsParam.m_sizeX = 0;
    tndiagram::PrintRecorder rec;
    TNLogCapture quiet;
    EXPECT_EQ(canvas->exportEps("PreviewDC", &rec), -1);
    EXPECT_TRUE(rec.calls.empty());

    // The default of the interface renders nothing and leaves the target alone.
    struct NoPrint : AiGlCanvas {
        bool rebuildData() override { return true; }
        void fitView() override {}
        wxWindow* getWindow() override { return nullptr; }
        void refreshView(bool) override {}
        bool saveImage(const char*, AIString*) override { return false; }
        bool exportDxf(const AIString&, int, AIString*) override { return false; }
    } none;
    EXPECT_EQ(none.exportEps("PrintDC", &rec), -1);
    EXPECT_TRUE(rec.calls.empty());
}

TEST(AiGl2DGui, GlHelpers) {
    const float c[3] = {0.2f, 0.4f, 1.0f};
    float out[3];
    aiGlHighlightColour(c, out);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], 0.2f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    aiGlPaleColour(c, out);
    EXPECT_FLOAT_EQ(out[0], 0.65f);
    EXPECT_FLOAT_EQ(out[1], 0.67f);
    EXPECT_FLOAT_EQ(out[2], 0.73f);

    // Error codes until none; the same code twice ends the loop before the next code is read.
    static std::vector<unsigned> codes;
    static size_t reads;
    auto read = []() -> unsigned { return reads < codes.size() ? codes[reads++] : (++reads, 0u); };
    struct Case {
        std::vector<unsigned> codes;
        size_t reads;
        bool stuck;
    } cases[] = {{{}, 1, false}, {{1280, 1281}, 3, false}, {{1280, 1280, 1281}, 2, true}};
    for (const Case& c : cases) {
        codes = c.codes;
        reads = 0;
        wxLogBuffer* buffer = new wxLogBuffer;
        wxLog* old = wxLog::SetActiveTarget(buffer);
        aiCheckGLError(read);
        const wxString text = buffer->GetBuffer();
        wxLog::SetActiveTarget(old);
        delete buffer;
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(text.Contains("OpenGL error state couldn't be reset."), c.stuck) << text;
        EXPECT_EQ(text.Contains("OpenGL error 1280"), !c.codes.empty()) << text;
    }
}

// Entry colour on a thick line, white elsewhere, the flash colour over an invisible flashed entry, the grey raster
// at world 0, the red print frame, black recorded points; and a symbol of size 2 is 8 pixels in radius.
TEST(AiGl2DGui, PicturePixels) {
    Scene s(300, 240);
    s.tableLine({{-1, 0.5}, {1, 0.5}}, 0, 0, 1, 6);
    AiSelDataItem* flashed = s.tableLine({{-1, -0.5}, {1, -0.5}}, 0, 1, 0, 6);
    flashed->m_viewState = 0;
    flashed->m_flashState = 1;
    s.list.assignPickNames();
    s.view.m_transLength = 3;
    s.view.updateScale();
    int px = 0, py = 0;

    wxImage image = s.picture("tirnak_canvas2d_lines.png");
    ASSERT_TRUE(image.IsOk());
    s.pixelOf(0, 0.5, px, py);
    EXPECT_TRUE(near(pixel(image, px, py), 0, 0, 255, 10));
    s.pixelOf(0, -0.5, px, py);
    EXPECT_TRUE(near(pixel(image, px, py), 255, 51, 51, 10));
    EXPECT_TRUE(isWhite(pixel(image, 20, 20)));
    EXPECT_TRUE(isWhite(pixel(image, s.w / 2, s.h / 2)));

    // The picture is drawn for the file: a cleared back buffer after a paint does not reach it.
    // The paint leaves the canvas's context current.
    s.canvas->Refresh();
    s.canvas->Update();
    guiTest::flushEvents();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    image = s.picture("tirnak_canvas2d_lines.png");
    s.pixelOf(0, 0.5, px, py);
    EXPECT_TRUE(near(pixel(image, px, py), 0, 0, 255, 10));
    EXPECT_TRUE(isWhite(pixel(image, 20, 20)));

    // Raster grey at world 0 (away from the lines), the print frame in red, recorded points in black.
    s.view.m_showRasterX = s.view.m_showRasterY = 1;
    s.view.m_showSubRasterX = s.view.m_showSubRasterY = 0;
    s.view.m_epsParam.m_showFrame = 1;
    s.view.m_epsParam.m_origX = -1.2;
    s.view.m_epsParam.m_origY = -0.9;
    s.view.m_epsParam.m_sizeX = 0.6;
    s.view.m_epsParam.m_showRasterX = s.view.m_epsParam.m_showRasterY = 0;
    s.coords.m_recording = 1;
    s.pixelOf(1.2, -0.9, px, py);
    sendMouse(s.canvas, wxEVT_MOTION, px, py, false);
    guiTest::pressKey(s.canvas, WXK_F6);
    EXPECT_EQ(s.coords.count(), 1);
    EXPECT_NEAR(s.coords.m_head->x, 1.2, 0.01);
    image = s.picture("tirnak_canvas2d.png");
    int gx = 0, gy = 0;
    s.pixelOf(0, 0.2, gx, gy);
    EXPECT_TRUE(around(image, gx, gy, 1, [](const Rgb& c) { return c.r < 235 && c.r == c.g && c.g == c.b; }));
    s.pixelOf(-1.2, -0.7, gx, gy);
    EXPECT_TRUE(around(image, gx, gy, 1, [](const Rgb& c) { return c.r > 200 && c.g < 60 && c.b < 60; }));
    EXPECT_TRUE(around(image, px, py, 1, [](const Rgb& c) { return c.r < 60 && c.g < 60 && c.b < 60; }));

    // Size 2: a circle 8 pixels in radius at two zooms.
    for (double length : {3.0, 0.03}) {
        Scene c(200, 200);
        c.circlePoint(0.1, 0.1, 2);
        c.view.m_cenX = c.view.m_cenY = 0.1;
        c.view.m_transLength = length;
        c.view.updateScale();
        const wxImage circle = c.picture("tirnak_canvas2d_circle.png");
        ASSERT_TRUE(circle.IsOk());
        const int cx = c.w / 2, cy = c.h / 2;
        auto dark = [](const Rgb& p) { return p.r < 160; };
        EXPECT_TRUE(around(circle, cx + 8, cy, 1, dark)) << length;
        EXPECT_TRUE(around(circle, cx, cy - 8, 1, dark)) << length;
        EXPECT_FALSE(around(circle, cx + 2, cy + 2, 1, dark)) << length;
        EXPECT_FALSE(around(circle, cx + 12, cy, 1, dark)) << length;
    }
}

// Parts of cross sections and axes by their show options, in a 200 x 200 window of 100 pixels per unit with the
// record at the centre: (pixel offset, dark or white) pairs per case.
TEST(AiGl2DGui, ContentParts) {
    struct Probe {
        int dx, dy;
        bool dark;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> build;
        std::vector<Probe> probes;
    };
    auto outline = [](int mode) {
        return [mode](Scene& s) {
            AiSelDataItem* e = s.entry(AiSelDataType_CrossSec2D, 0, 0, 0);
            e->m_privInt[6] = mode;
            AiGl2DCrossSecData* r = aiGlNewRecord(s.canvas->content().m_crossSec, e);
            AiPointChain* chain = r->m_outlines.appendNew();
            chain->setCount2D(2, false);
            chain->m_points2D[0] = AiPoint2D(-0.5, 0);
            chain->m_points2D[1] = AiPoint2D(0.5, 0);
        };
    };
    auto named = [](const char* name) {
        return [name](Scene& s) {
            AiSelDataItem* e = s.entry(AiSelDataType_CrossSec2D, 0, 0, 0);
            AiGl2DCrossSecData* r = aiGlNewRecord(s.canvas->content().m_crossSec, e);
            r->m_namedPoints.append(AiNamedPoint2D(AiPoint2D(0, 0), name));
        };
    };
    const Case cases[] = {
        {"outline points only", outline(2), {{0, 0, false}, {-50, 0, true}, {50, 0, true}}},
        {"outline lines and points", outline(3), {{0, 0, true}, {-50, 0, true}, {-25, 0, true}}},
        {"outline lines only", outline(1), {{0, 0, true}, {-50, -3, false}}},
        {"C and R point",
         [](Scene& s) {
             s.circlePoint(0, 0, 2);
             AiGl2DCrossSecData* r = *s.canvas->content().m_crossSec.begin();
             r->m_points.begin()->m_flags[AiGl2DFlaggedPoint::R] = 1;
         },
         {{8, 0, true}, {4, 0, true}, {0, 4, true}, {3, 3, false}}},
        {"centre node: diagonal cross", named("Cent"), {{6, 6, true}, {-6, 6, true}, {0, 8, false}}},
        {"other node: triangle", named("Out0"), {{0, 7, true}, {-4, 2, true}, {6, 6, false}, {-6, 6, false}}},
        {"InverseY mirrors the picture",
         [](Scene& s) {
             s.tableLine({{-0.2, 0.5}, {0.2, 0.5}}, 0, 0, 0, 3);
             s.view.m_inverseY = 1;
         },
         {{0, 50, true}, {0, -50, false}}},
        {"axis of one point",
         [](Scene& s) {
             AiSelDataItem* e = s.entry(AiSelDataType_AxisPlan2D, 0, 0, 0);
             e->m_privInt[0] = 1; // ShowPolyLine
             AiGl2DAxisPlanData* r = aiGlNewRecord(s.canvas->content().m_axisPlan, e);
             r->m_sketch.m_points.setCount2D(1, false);
         },
         {{0, 0, true}, {5, 0, false}}},
    };
    for (const Case& c : cases) {
        Scene s(200, 200);
        c.build(s);
        s.list.assignPickNames();
        s.view.m_transLength = 2;
        s.view.updateScale();
        const wxImage image = s.picture("tirnak_canvas2d_parts.png");
        ASSERT_TRUE(image.IsOk()) << c.what;
        for (const Probe& p : c.probes) {
            const bool dark = around(image, 100 + p.dx, 100 + p.dy, 1, [](const Rgb& q) { return q.r < 160; });
            EXPECT_EQ(dark, p.dark) << c.what << " at " << p.dx << "," << p.dy;
        }
    }
}

// The display lists follow what the content says changed, never the records' addresses: a record freed and
// replaced, or rebuilt at its own address, shows its new geometry; a paint with nothing changed makes no lists.
TEST(AiGl2DGui, ListsFollowTheContentsChangesNotItsAddresses) {
    Scene s(200, 200);
    AiSelDataItem* e = s.tableLine({{-0.5, 0.5}, {0.5, 0.5}}, 0, 0, 0, 3);
    s.list.assignPickNames();
    s.view.m_transLength = 2;
    s.view.updateScale();
    auto dark = [](const Rgb& c) { return c.r < 160; };
    // The line at y 0.5 lies at row 50, at y -0.5 at row 150.
    auto expectLineAt = [&](int row, const char* what) {
        const wxImage image = s.picture("tirnak_canvas2d_lists.png");
        ASSERT_TRUE(image.IsOk()) << what;
        EXPECT_TRUE(around(image, 100, row, 1, dark)) << what;
        EXPECT_FALSE(around(image, 100, 200 - row, 2, dark)) << what;
    };
    auto setLine = [](AiGl2DTableLineData* record, double y) {
        AiPointChain* chain = record->m_lines.appendNew();
        chain->setCount2D(2, false);
        chain->m_points2D[0] = AiPoint2D(-0.5, y);
        chain->m_points2D[1] = AiPoint2D(0.5, y);
    };
    expectLineAt(50, "first picture");
    const int builds = s.canvas->listBuilds();
    EXPECT_GE(builds, 1);
    expectLineAt(50, "nothing changed");
    ASSERT_TRUE(s.canvas->renderNow());
    EXPECT_EQ(s.canvas->listBuilds(), builds) << "paints with nothing changed";

    // Freed and replaced by a record of the same entry (wherever the allocator puts it).
    s.canvas->content().m_tableLine.clear();
    setLine(aiGlNewRecord(s.canvas->content().m_tableLine, e), -0.5);
    expectLineAt(150, "record replaced");
    EXPECT_EQ(s.canvas->listBuilds(), builds + 1);

    // Freed and made anew at the very same address, the same entry, other geometry.
    AiGl2DTableLineData* record = *s.canvas->content().m_tableLine.begin();
    record->~AiGl2DTableLineData();
    new (record) AiGl2DTableLineData;
    record->m_entry = e;
    setLine(record, 0.5);
    s.canvas->content().edited();
    expectLineAt(50, "record made anew at its address");
    EXPECT_EQ(s.canvas->listBuilds(), builds + 2);
    expectLineAt(50, "nothing changed again");
    EXPECT_EQ(s.canvas->listBuilds(), builds + 2);

    // What sizes the symbols is a change of its own: a zoom makes the lists again.
    s.view.m_transLength = 3;
    s.view.updateScale();
    ASSERT_TRUE(s.canvas->renderNow());
    EXPECT_EQ(s.canvas->listBuilds(), builds + 3);
}

TEST(AiGl2DGui, SaveImageFailsCleanly) {
    Scene s(120, 100);
    const wxString folder = guiTest::outputPath("no_such_folder_i46");
    EXPECT_FALSE(s.canvas->saveImage((folder + "/pic.png").mb_str()));
    EXPECT_FALSE(wxFileExists(folder + "/pic.png.part"));
    // The parent is a file.
    const wxString file = guiTest::outputPath("canvas_parent_file.txt");
    FILE* f = fopen(file.mb_str(), "w");
    ASSERT_TRUE(f);
    fclose(f);
    EXPECT_FALSE(s.canvas->saveImage((file + "/pic.png").mb_str()));
    EXPECT_FALSE(s.canvas->saveImage(guiTest::outputPath("pic.unknownext").mb_str()));
    EXPECT_FALSE(wxFileExists(guiTest::outputPath("pic.unknownext")));
    EXPECT_FALSE(s.canvas->saveImage(""));
    // JPEG and BMP by the extension.
    for (const char* name : {"tirnak_canvas2d.jpg", "tirnak_canvas2d.bmp"}) {
        const wxString path = guiTest::outputPath(name);
        EXPECT_TRUE(s.canvas->saveImage(path.mb_str())) << name;
        EXPECT_TRUE(wxImage(path).IsOk()) << name;
        EXPECT_FALSE(wxFileExists(path + ".part"));
    }
}

TEST(AiGl2DGui, MouseWheelAndKeys) {
    Scene s(300, 200);
    s.view.m_transLength = 10;
    s.view.updateScale();
    // Drag with the left button: the plan point under the mouse follows it.
    const AiPoint2D grabbed = aiPlanOfPixel(s.view, s.w, s.h, 100, 80);
    sendMouse(s.canvas, wxEVT_MOTION, 100, 80, false);
    sendMouse(s.canvas, wxEVT_LEFT_DOWN, 100, 80, true);
    sendMouse(s.canvas, wxEVT_MOTION, 140, 60, true);
    const AiPoint2D after = aiPlanOfPixel(s.view, s.w, s.h, 140, 60);
    EXPECT_NEAR(after.x, grabbed.x, 1e-9);
    EXPECT_NEAR(after.y, grabbed.y, 1e-9);
    sendMouse(s.canvas, wxEVT_LEFT_UP, 140, 60, false);
    // Readout of the position.
    EXPECT_EQ(s.status(), wxString(aiFormatPosReadout(after).text()));

    // A fast zoom drag of 150 pixels keeps a positive width.
    {
        guiTest::MenuScript menu;
        menu.choose(AiGl2D::kMenuZoom);
        guiTest::requestContextMenu(s.canvas, wxPoint(10, 10));
        EXPECT_EQ(menu.lastLabels(), (std::vector<std::string>{"Mouse tools", "-", "Unused", "Drag", "Zoom"}));
    }
    EXPECT_EQ(s.canvas->mouseTool(), AiGlMouseTool_Zoom);
    EXPECT_EQ(s.master.accepts, 1);
    sendMouse(s.canvas, wxEVT_LEFT_DOWN, 0, 100, true);
    sendMouse(s.canvas, wxEVT_MOTION, 150, 100, true);
    sendMouse(s.canvas, wxEVT_LEFT_UP, 150, 100, false);
    EXPECT_NEAR(s.view.m_transLength, 10 * std::pow(0.99, 150), 1e-9);
    EXPECT_DOUBLE_EQ(s.view.m_scale, 1 / s.view.m_transLength);

    // Wheel: one notch out by 20 %, the point under the mouse stays; rotation below the delta or delta 0 nothing.
    const double before = s.view.m_transLength;
    const AiPoint2D under = aiPlanOfPixel(s.view, s.w, s.h, 50, 150);
    wheelAt(s.canvas, 50, 150, 120, 120);
    EXPECT_NEAR(s.view.m_transLength, before * 1.2, 1e-12);
    // The general mouse handler saw the wheel event first: the read-out shows the pointer's position.
    EXPECT_EQ(s.status(), wxString(aiFormatPosReadout(under).text()));
    const AiPoint2D still = aiPlanOfPixel(s.view, s.w, s.h, 50, 150);
    EXPECT_NEAR(still.x, under.x, 1e-9);
    EXPECT_NEAR(still.y, under.y, 1e-9);
    const double zoomed = s.view.m_transLength;
    wheelAt(s.canvas, 50, 150, 60, 120);
    wheelAt(s.canvas, 50, 150, 120, 0);
    EXPECT_EQ(s.view.m_transLength, zoomed);
    guiTest::turnWheel(s.canvas, -5);
    EXPECT_NEAR(s.view.m_transLength, zoomed * std::pow(0.8, 5), 1e-12);

    // F4 sets its flag only; another key passes on; F1 held drags without a button; F2 recentres.
    EXPECT_TRUE(guiTest::pressKey(s.canvas, WXK_F4));
    EXPECT_TRUE(s.canvas->keyHeld(WXK_F4));
    releaseKey(s.canvas, WXK_F4);
    EXPECT_FALSE(s.canvas->keyHeld(WXK_F4));
    EXPECT_FALSE(guiTest::pressKey(s.canvas, 'a'));
    sendMouse(s.canvas, wxEVT_MOTION, 150, 100, false);
    guiTest::pressKey(s.canvas, WXK_F1);
    const AiPoint2D held = aiPlanOfPixel(s.view, s.w, s.h, 150, 100);
    sendMouse(s.canvas, wxEVT_MOTION, 170, 110, false);
    const AiPoint2D moved = aiPlanOfPixel(s.view, s.w, s.h, 170, 110);
    EXPECT_NEAR(moved.x, held.x, 1e-9);
    releaseKey(s.canvas, WXK_F1);
    const AiPoint2D target = aiPlanOfPixel(s.view, s.w, s.h, 170, 110);
    EXPECT_TRUE(guiTest::pressKey(s.canvas, WXK_F2));
    EXPECT_FALSE(s.canvas->keyHeld(WXK_F2));
    const AiPoint2D centre = aiPlanOfPixel(s.view, s.w, s.h, s.w / 2, s.h / 2);
    EXPECT_NEAR(centre.x, target.x, 1e-9);
    EXPECT_NEAR(centre.y, target.y, 1e-9);

    // F6 records only while the table records.
    guiTest::pressKey(s.canvas, WXK_F6);
    EXPECT_EQ(s.coords.count(), 0);
    EXPECT_TRUE(s.canvas->keyHeld(WXK_F6));
    releaseKey(s.canvas, WXK_F6);
    s.coords.m_recording = 1;
    guiTest::pressKey(s.canvas, WXK_F6);
    guiTest::pressKey(s.canvas, WXK_F6);
    EXPECT_EQ(s.coords.count(), 2);
    EXPECT_FALSE(s.canvas->keyHeld(WXK_F6));
}

// Preparing the plan shows the busy cursor; after a slow paint the next move shows it from its start, until a paint
// is quick again.
TEST(AiGl2DGui, PaintsAfterASlowOneShowTheBusyCursor) {
    Scene s(200, 200);
    s.tableLine({{-0.2, -0.2}, {0.2, 0.2}}, 1, 0, 0, 1);
    TimedPaints paint(s.canvas, s.canvas->paintTime());
    const auto refresh = [&] { s.canvas->refreshView(false); };
    const std::vector<bool> busy{true}, notBusy{false};
    EXPECT_EQ(paint(10, refresh), busy) << "the plan is prepared";
    EXPECT_EQ(paint(10, refresh), notBusy);
    EXPECT_EQ(paint(kAiGlSlowPaintMs + 100, refresh), notBusy);
    EXPECT_EQ(paint(10,
                    [&] {
                        sendKey(s.canvas, wxEVT_KEY_DOWN, WXK_F2);
                        sendKey(s.canvas, wxEVT_KEY_UP, WXK_F2);
                    }),
              busy);
    EXPECT_EQ(paint(10, refresh), notBusy);
    EXPECT_FALSE(wxIsBusy());
}

TEST(AiGl2DGui, FitShowsTheContent) {
    Scene s(300, 200);
    s.tableLine({{10, 20}, {30, 25}}, 0, 0, 0, 1);
    s.list.assignPickNames();
    s.canvas->fitView();
    const AiPoint2D lowLeft = aiPlanOfPixel(s.view, s.w, s.h, 0, s.h);
    const AiPoint2D upRight = aiPlanOfPixel(s.view, s.w, s.h, s.w, 0);
    EXPECT_LE(lowLeft.x, 10);
    EXPECT_GE(upRight.x, 30);
    EXPECT_LE(lowLeft.y, 20);
    EXPECT_GE(upRight.y, 25);
    EXPECT_NEAR(s.view.m_transLength, 22, 1e-9);
}

// DXF of the content for the ezdxf checker, and one page through the report recorder into a PDF.
TEST(AiGl2DGui, DxfAndPdf) {
    Scene s(200, 200);
    s.tableLine({{0, 0}, {10, 5}, {20, 0}}, 0, 0, 1, 1);
    s.list.assignPickNames();
    const std::string dxf = dxfTestOutput("tirnak_canvas2d");
    EXPECT_TRUE(s.canvas->exportDxf(dxf.c_str(), 1));
    EXPECT_FALSE(s.canvas->exportDxf("", 1));

    AiPrintSetup setup;
    setup.report().setLayout(false, false, 1);
    AiPrintDc dc(&setup.report());
    s.view.m_epsParam.m_sizeX = 20;
    s.view.m_epsParam.m_stepSizeX = s.view.m_epsParam.m_stepSizeY = 5;
    s.view.m_epsParam.m_header = "Canvas Page";
    s.view.m_epsParam.m_projKey = "K-46";
    TNLogCapture quiet;
    ASSERT_EQ(s.canvas->exportEps("PrintDC", &dc), 0);
    ASSERT_EQ(setup.report().m_pages.count(), 1);
    if (system("command -v pdftotext > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils missing";
    const wxString pdf = guiTest::outputPath("tirnak_canvas2d.pdf");
    ASSERT_TRUE(setup.printToPdf(guiTest::hostFrame(), pdf));
    std::string text;
    FILE* pipe = popen(("pdftotext -layout '" + std::string(pdf.utf8_str()) + "' -").c_str(), "r");
    ASSERT_TRUE(pipe);
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    pclose(pipe);
    EXPECT_NE(text.find("Canvas Page"), std::string::npos) << text;
    EXPECT_NE(text.find("K-46"), std::string::npos) << text;
    EXPECT_NE(text.find("15"), std::string::npos) << text;
}

} // namespace

// Labels that would overlap are left out, the first of them drawn; zoomed in, each has room and shows.
TEST(AiGl2DGui, OverlappingLabelsShowWhenZoomedIn) {
    Scene s(400, 300);
    AiSelDataItem* e = s.entry(AiSelDataType_TableLabel, 0, 0, 0);
    e->m_privInt[0] = 0; // no points
    e->m_privInt[1] = 1; // ShowText
    AiGl2DTableLabelData* record = aiGlNewRecord(s.canvas->content().m_tableLabel, e);
    const int n = 10;
    for (int i = 0; i < n; ++i) {
        AiNamedPoint2D* p = record->m_labels.appendNew();
        p->x = -0.3;
        p->y = i * 0.1 - 0.45;
        p->m_name = "Label";
    }
    s.view.m_cenX = s.view.m_cenY = 0;
    s.view.m_transLength = 100;
    s.view.updateScale();
    wxImage image = s.picture("tirnak_canvas2d_labels_pile.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(s.canvas->labelCount(), n);
    EXPECT_EQ(s.canvas->labelsDrawn(), 1);

    // 20 pixels apart: every label is drawn, the lowest and the highest where they belong.
    s.view.m_transLength = 2;
    s.view.updateScale();
    image = s.picture("tirnak_canvas2d_labels_zoomed.png");
    EXPECT_EQ(s.canvas->labelsDrawn(), n);
    for (int i : {0, n - 1}) {
        int px = 0, py = 0;
        s.pixelOf(-0.3, i * 0.1 - 0.45, px, py);
        EXPECT_TRUE(around(image, px + 15, py - 5, 5, [](const Rgb& c) { return !isWhite(c); })) << i;
    }
}

// Names kept with the picture follow a change of the label font in the layout settings at once: the picture after
// the change is the one a canvas made afresh draws in that font (the names measured again, their room taken anew).
TEST(AiGl2DGui, ALabelFontChangeDrawsTheNamesAsAFreshCanvas) {
    auto names = [](Scene& s) {
        AiSelDataItem* e = s.entry(AiSelDataType_TableLabel, 0, 0, 0.6f);
        e->m_privInt[0] = 0; // no points
        e->m_privInt[1] = 1; // ShowText
        AiGl2DTableLabelData* record = aiGlNewRecord(s.canvas->content().m_tableLabel, e);
        // Three rows 20 pixels apart, 20 pixels from name to name (60 along a row): small names all have room, large
        // ones not.
        for (int i = 0; i < 12; ++i) {
            AiNamedPoint2D* p = record->m_labels.appendNew();
            p->x = i * 0.05 - 0.45;
            p->y = (i % 3) * 0.05;
            p->m_name = ("Name" + std::to_string(i + 1)).c_str();
        }
        s.view.m_cenX = s.view.m_cenY = 0;
        s.view.m_transLength = 1;
        s.view.updateScale();
    };
    LabelFontForTest large(5);
    Scene kept(400, 300);
    names(kept);
    ASSERT_TRUE(kept.picture("tirnak_canvas2d_font_large.png").IsOk());
    const int shownLarge = kept.canvas->labelsDrawn();
    EXPECT_LT(shownLarge, 12);

    LabelFontForTest small(0);
    const wxImage changed = kept.picture("tirnak_canvas2d_font_changed.png");
    Scene fresh(400, 300);
    names(fresh);
    const wxImage expected = fresh.picture("tirnak_canvas2d_font_fresh.png");
    EXPECT_EQ(kept.canvas->labelsDrawn(), 12) << "smaller names, all have room";
    EXPECT_EQ(kept.canvas->labelsDrawn(), fresh.canvas->labelsDrawn());
    EXPECT_TRUE(samePicture(changed, expected));
}
