// lumVar's 3D views at GTK scale 2 (the program runs with GDK_SCALE=2): the canvas has twice as many device pixels
// each way as its logical size; after Fit View the picture fills them all, and the pointer, given in logical
// pixels, finds the surface under it.
#include "ai_viewparam3d.h"
#include "gl_quarters.h"
#include "gui_harness.h"
#include "model/tests/cy_project_fixture.h"
#include "ngl_widget.h"
#include "views/cyglwidget.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

namespace {

class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "lumVarViewsHiDpiGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

constexpr int kWidth = 200;
constexpr int kHeight = 160;

template <class ViewT> struct Host {
    template <class... Args> explicit Host(Args&&... args) {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "view", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(kWidth, kHeight);
        view = new ViewT(frame, std::forward<Args>(args)...);
        view->SetSize(0, 0, kWidth, kHeight);
        frame->Show();
        guiTest::flushEvents();
    }
    ~Host() {
        frame->Destroy();
        guiTest::flushEvents();
    }
    void finishAnimation() {
        for (int i = 0; i < 200 && view->animationStep() < kAiCameraAnimSteps; ++i)
            view->onAnimationStep();
    }
    wxFrame* frame;
    ViewT* view;
};

TEST(LumVarViewsHiDpi, TheGlobalViewFillsItsCanvasAfterFitView) {
    CYCumulData model;
    cyMakeGeneratedProject(model, 24, 2, 2);
    Host<MainGlWidget> h(&model, nullptr);
    model.m_glMain = h.view;
    ASSERT_DOUBLE_EQ(h.view->GetContentScaleFactor(), 2.0) << "run with GDK_SCALE=2";
    model.m_glMain->fitAllAnimated();
    h.finishAnimation();
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_EQ(glTestQuartersWithContent(2 * kWidth, 2 * kHeight), std::vector<bool>(4, true));
    h.view->Refresh(false);
    h.view->Update();
    guiTest::saveScreenshot(h.frame, "lumvar_global_view_scale2.png");
}

TEST(LumVarViewsHiDpi, TheCastingYardViewFillsItsCanvasAfterFitView) {
    CYCumulData model;
    cyMakeFixtureProject(model);
    Host<CYGlWidget> h(&model, nullptr);
    model.m_glMould = h.view;
    model.m_glMould->fitViewAnimated();
    h.finishAnimation();
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_EQ(glTestQuartersWithContent(2 * kWidth, 2 * kHeight), std::vector<bool>(4, true));
}

// A red square of half width 2 in the plane z = 0 about the origin.
class SquareView : public NGLWidget {
public:
    SquareView(wxWindow* parent, AiViewParam3D* camera) : NGLWidget(parent, camera, nullptr) {}
    void drawScene() override {
        glColor3ub(255, 0, 0);
        glBegin(GL_QUADS);
        vertex(AiPoint3D(-2, -2, 0));
        vertex(AiPoint3D(2, -2, 0));
        vertex(AiPoint3D(2, 2, 0));
        vertex(AiPoint3D(-2, 2, 0));
        glEnd();
    }
};

void send(wxWindow* view, wxEvent& event) {
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
}

// F2 reads the depth under the pointer: the square fills logical pixels 60..140 across and 40..120 down; the
// pointer at (130, 110) is over it, and so must be the pixel read.
TEST(LumVarViewsHiDpi, F2FindsTheSurfaceUnderThePointer) {
    AiViewParam3D camera;
    camera.cenPos.set(0, 0, 2);
    camera.glTransLength = 10;
    Host<SquareView> h(&camera);
    for (int i = 0; i < 2; ++i) { // the first motion only makes the pointer known
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(130, 110));
        send(h.view, motion);
    }
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_F2;
    send(h.view, key);
    const double pixel = camera.glTransLength / kWidth;
    EXPECT_NEAR(camera.cenPos.x, 30 * pixel, 1e-12);
    EXPECT_NEAR(camera.cenPos.y, -30 * pixel, 1e-12);
    EXPECT_NEAR(camera.cenPos.z, 0.0, 0.05);
}

} // namespace
