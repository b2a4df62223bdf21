// tirNak's canvases at GTK scale 2 (the program runs with GDK_SCALE=2): the picture fills the whole canvas in
// device pixels after a fit, and the pointer reads and picks what is drawn under it.
#include "ai_glhelpers.h"
#include "diagram/ai_glcoordtable.h"
#include "diagram/ai_glview2d.h"
#include "diagram/ai_glview3d.h"
#include "diagram/tests/tn_glcanvastest.h"
#include "gui_harness.h"
#include "model/ai_seldata.h"
#include "model/ai_viewparam.h"

#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/statusbr.h>

#include <cstdio>

namespace {

using namespace tngl;

class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "tirNakDiagramScale2GuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

// A shown frame with a two-field status bar around the canvas the test makes, of the client size in toolkit
// pixels.
struct Host {
    Host() {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "scale2", wxPoint(0, 0), wxDefaultSize);
        frame->CreateStatusBar(2);
    }
    ~Host() {
        frame->Destroy();
        guiTest::flushEvents();
    }
    void show(wxWindow* canvas, int width, int height) {
        frame->SetClientSize(width, height);
        frame->Show();
        frame->SetClientSize(width, height);
        canvas->SetSize(0, 0, width, height);
        guiTest::flushEvents();
    }
    wxImage picture(AiGlCanvas* canvas, const char* name) {
        const wxString path = guiTest::outputPath(name);
        if (!canvas->saveImage(path.mb_str()))
            return wxImage();
        return wxImage(path);
    }
    wxFrame* frame;
};

AiSelDataItem* entry(AiSelDataAll& list, int kind) {
    AiSelDataItem* e = list.appendNewItem("E", 1, kind);
    e->m_colour[0] = e->m_colour[1] = e->m_colour[2] = 0;
    for (int& v : e->m_privInt)
        v = 0;
    return e;
}

// Ink in each quarter of the picture, a few pixels away from its middle lines.
void expectInkInEveryQuarter(const wxImage& image) {
    const int w = image.GetWidth(), h = image.GetHeight();
    const auto ink = [](const Rgb& c) { return !isWhite(c); };
    const struct {
        const char* name;
        int x0, y0;
    } quarters[] = {{"top left", 0, 0},
                    {"top right", w / 2 + 4, 0},
                    {"bottom left", 0, h / 2 + 4},
                    {"bottom right", w / 2 + 4, h / 2 + 4}};
    for (const auto& q : quarters) {
        const int d = (w / 2 - 4) / 2;
        EXPECT_TRUE(around(image, q.x0 + d, q.y0 + d, d, ink)) << q.name;
    }
}

} // namespace

// A rectangle fitted into the plan fills the canvas's device pixels; the pointer over its corner reads the
// corner's coordinates.
TEST(AiGlScale2Gui, PlanFillsTheCanvasAndReadsThePointer) {
    // The canvas goes with the host, before what it points at.
    AiSelDataAll list;
    Perspect2D view;
    view.m_showRasterX = view.m_showRasterY = 0;
    AiGlCoordTable coords;
    Host host;
    AiGl2D* canvas =
        new AiGl2D(host.frame, wxSize(200, 150), &list, nullptr, host.frame->GetStatusBar(), &view, &coords);
    host.show(canvas, 200, 150);
    canvas->content().buildBySelData(&list);
    AiSelDataItem* e = entry(list, AiSelDataType_TableLine);
    e->m_privInt[0] = 1; // ShowLine
    e->m_lineWidth = 1;
    AiPointChain* chain = aiGlNewRecord(canvas->content().m_tableLine, e)->m_lines.appendNew();
    chain->setCount2D(5, false);
    const AiPoint2D corners[5] = {{100, 50}, {300, 50}, {300, 200}, {100, 200}, {100, 50}};
    for (int i = 0; i < 5; ++i)
        chain->m_points2D[i] = corners[i];
    canvas->fitView();
    const wxImage image = host.picture(canvas, "tirnak_canvas2d_scale2.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 400);
    EXPECT_EQ(image.GetHeight(), 300);
    expectInkInEveryQuarter(image);

    // The upper right corner where the picture shows it, in toolkit pixels.
    int cornerX = -1, cornerY = image.GetHeight();
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            if (!isWhite(pixel(image, x, y)) && (x > cornerX || (x == cornerX && y < cornerY))) {
                cornerX = x;
                cornerY = y;
            }
    sendMouse(canvas, wxEVT_MOTION, cornerX / 2, cornerY / 2, false);
    double x = 0, y = 0;
    const wxString readout = host.frame->GetStatusBar()->GetStatusText(1);
    ASSERT_EQ(std::sscanf(readout.mb_str(), "Pos ( %lf, %lf )", &x, &y), 2) << readout;
    // One toolkit pixel is about 1.1 plan units here.
    EXPECT_NEAR(x, 300, 3) << readout;
    EXPECT_NEAR(y, 200, 3) << readout;
}

// A square face-on, fitted, fills the canvas's device pixels; F2 over the square centres the view on its depth.
TEST(AiGlScale2Gui, DiagramFillsTheCanvasAndPicksTheSurface) {
    AiSelDataAll list;
    AiViewParam3D view;
    view.m_systemVisible = 0;
    Host host;
    AiGl3D* canvas = new AiGl3D(host.frame, wxSize(200, 200), &list, nullptr, host.frame->GetStatusBar(), &view);
    host.show(canvas, 200, 200);
    canvas->content().buildBySelData(&list);
    AiSelDataItem* e = entry(list, AiSelDataType_Segment3D);
    e->m_privInt[0] = 1;  // ShowSurface
    e->m_privInt[10] = 1; // cross sections as lines
    e->m_colour[2] = 0.8f;
    AiGl3DSegmentData* record = aiGlNewRecord(canvas->content().m_segment, e);
    record->m_sketch.resizeSubSegs(1);
    SubSegSketch3D& sub = record->m_sketch.m_subSegs[0];
    sub.resizeOutlines(1);
    sub.m_outlines[0].resize(2);
    const double a = 2, z = 0.5;
    sub.m_outlines[0].m_edges[0].m_point[0].set(-a, -a, z);
    sub.m_outlines[0].m_edges[0].m_point[1].set(-a, a, z);
    sub.m_outlines[0].m_edges[1].m_point[0].set(a, -a, z);
    sub.m_outlines[0].m_edges[1].m_point[1].set(a, a, z);
    canvas->fitView();
    const wxImage image = host.picture(canvas, "tirnak_canvas3d_scale2.png");
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 400);
    EXPECT_EQ(image.GetHeight(), 400);
    expectInkInEveryQuarter(image);
    // Line widths and the labels' halo are given in toolkit pixels and drawn in device pixels.
    EXPECT_EQ(aiGlDeviceScale(), 2.0);

    // The pointer over the square's upper right part, in toolkit pixels.
    sendMouse(canvas, wxEVT_MOTION, 150, 50, false);
    sendKey(canvas, wxEVT_KEY_DOWN, WXK_F2);
    EXPECT_NEAR(view.m_centre.z, z, 1e-3);
    EXPECT_GT(view.m_centre.x, 0);
    EXPECT_GT(view.m_centre.y, 0);
}
