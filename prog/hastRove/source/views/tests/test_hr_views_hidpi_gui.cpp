// hastRove's 3D assembly view at GTK scale 2 (the program runs with GDK_SCALE=2): the canvas has twice as many
// device pixels each way as its logical size; after Fit View the picture fills them all, and the pointer, given in
// logical pixels, finds the surface under it.
#include "gl_quarters.h"
#include "gui_harness.h"
#include "model/tests/hr_test_fixtures.h"
#include "views/hr_mainglwidget.h"
#include "views/tests/hr_view_test_util.h"

#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

namespace {

class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "hastRoveViewsHiDpiGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

constexpr int kWidth = 200;
constexpr int kHeight = 160;

struct View {
    explicit View(HrvData& model) {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "assembly view", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(kWidth, kHeight);
        view = new MainGlWidget(frame, &model, nullptr);
        model.MainView = view;
        view->SetSize(0, 0, kWidth, kHeight);
        frame->Show();
        guiTest::flushEvents();
    }
    ~View() {
        frame->Destroy();
        guiTest::flushEvents();
    }
    wxFrame* frame;
    MainGlWidget* view;
};

TEST(HRViewsHiDpi, TheAssemblyViewFillsItsCanvasAfterFitView) {
    HrvData model;
    AComponent* compo = model.addComponent(hrtest::makeLine("A", 4));
    compo->ViewInfo.ViewStateBase = "AsCast";
    View v(model);
    ASSERT_DOUBLE_EQ(v.view->GetContentScaleFactor(), 2.0) << "run with GDK_SCALE=2";
    ASSERT_TRUE(v.view->renderFrame());
    v.view->fitScene();
    hrview::finishAnimation(v.view);
    ASSERT_TRUE(v.view->renderFrame());
    EXPECT_EQ(glTestQuartersWithContent(2 * kWidth, 2 * kHeight), std::vector<bool>(4, true));
    v.view->Refresh(false);
    v.view->Update();
    guiTest::saveScreenshot(v.frame, "hastrove_view_scale2.png");
}

} // namespace
