#include "ai_contrast.h"
#include "ai_glstandin.h"
#include "ai_popupmenu.h"
#include "ai_prompt.h"
#include "ai_viewparam3d.h"
#include "gl_test_camera.h"
#include "gui_harness.h"
#include "ngl_widget.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// freeglut's stroke font needs glutInit once per program.
class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "velTrixGlViewGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

void failTest(const char* text) {
    ADD_FAILURE() << text;
}

constexpr int kWidth = 200;
constexpr int kHeight = 160;

// A red square of half width 2 in the plane z = 0 about the origin; counts the derived operations.
class SquareView : public NGLWidget {
public:
    SquareView(wxWindow* parent, AiViewParam3D* camera, int kind) : NGLWidget(parent, camera, nullptr, kind, true) {}
    void drawScene() override {
        setBoxCollection(collect);
        glColor3ub(255, 0, 0);
        glBegin(GL_QUADS);
        vertex(AiPoint3D(-2, -2, 0));
        vertex(AiPoint3D(2, -2, 0));
        vertex(AiPoint3D(2, 2, 0));
        vertex(AiPoint3D(-2, 2, 0));
        glEnd();
        if (cornerAxes)
            drawCornerAxes();
        vertex(AiPoint3D(50, 50, 50)); // not collected after the corner axes
    }
    void fitView() override { ++fits; }
    void standardView(int type) override { standardTypes.push_back(type); }

    bool collect = false;
    bool cornerAxes = false;
    int fits = 0;
    std::vector<int> standardTypes;
};

struct Scene {
    explicit Scene(int kind = NGLWidget_LumVar) {
        camera.cenPos.set(0, 0, 2);
        camera.glTransLength = 10;
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "gl", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(kWidth, kHeight);
        view = new SquareView(frame, &camera, kind);
        view->SetSize(0, 0, kWidth, kHeight);
        frame->Show();
        guiTest::flushEvents();
    }
    ~Scene() {
        frame->Destroy();
        guiTest::flushEvents();
    }

    void mouse(wxEventType type, int x, int y, bool leftDown = false) {
        wxMouseEvent event(type);
        event.SetEventObject(view);
        event.SetPosition(wxPoint(x, y));
        event.SetLeftDown(leftDown);
        view->GetEventHandler()->ProcessEvent(event);
    }
    void move(int x, int y, bool leftDown = false) { mouse(wxEVT_MOTION, x, y, leftDown); }
    void wheel(int x, int y, int notches) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(view);
        event.SetPosition(wxPoint(x, y));
        event.m_wheelRotation = notches * 120;
        event.m_wheelDelta = 120;
        view->GetEventHandler()->ProcessEvent(event);
    }
    void key(wxEventType type, int code) {
        wxKeyEvent event(type);
        event.SetEventObject(view);
        event.m_keyCode = code;
        view->GetEventHandler()->ProcessEvent(event);
    }
    void press(int code) { key(wxEVT_KEY_DOWN, code); }
    void release(int code) { key(wxEVT_KEY_UP, code); }
    // A command of the view's own menu.
    void choose(int id) { guiTest::sendCommand(view, id); }

    // The world point drawn at a client pixel (in the plane through the camera centre).
    AiPoint3D worldAt(double x, double y) const {
        const double s = camera.glTransLength / kWidth;
        return camera.cenPos + camera.camViewDir[1] * ((x - kWidth / 2.0) * s) +
               camera.camViewDir[2] * ((kHeight / 2.0 - y) * s);
    }
    double pixel() const { return camera.glTransLength / kWidth; }

    AiViewParam3D camera;
    wxFrame* frame;
    SquareView* view;
};

double distance(const AiPoint3D& a, const AiPoint3D& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

struct Rgb {
    int r, g, b;
};

Rgb readPixel(int x, int y) {
    unsigned char rgb[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

} // namespace

TEST(NGLWidgetGui, PaintDrawsTheSceneThroughTheCameraOnWhite) {
    Scene s;
    ASSERT_TRUE(s.view->renderFrame());
    const Rgb centre = readPixel(100, 80);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    const Rgb corner = readPixel(3, 3);
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 255);
    EXPECT_EQ(corner.b, 255);
    // The square spans 4 of 10 world units: 80 pixels, edges at 60 and 140.
    EXPECT_EQ(readPixel(62, 80).g, 0);
    EXPECT_EQ(readPixel(57, 80).g, 255);
    EXPECT_DOUBLE_EQ(s.view->viewWidth(), kWidth);
    EXPECT_DOUBLE_EQ(s.view->aspect(), double(kHeight) / kWidth);
}

TEST(NGLWidgetGui, WheelZoomsAboutThePointerAndNeverCollapses) {
    const struct {
        int notches;
        double factor;
    } cases[] = {{1, 1.2}, {3, 1.6}, {-1, 0.8}, {-5, std::pow(0.8, 5)}, {-10, std::pow(0.8, 10)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notches);
        EXPECT_NEAR(nglWheelZoomFactor(c.notches), c.factor, 1e-15);
        Scene s;
        s.move(150, 40); // makes the pointer known
        const AiPoint3D before = s.worldAt(150, 40);
        s.wheel(150, 40, c.notches);
        EXPECT_NEAR(s.camera.glTransLength, 10 * c.factor, 1e-9);
        EXPECT_LT(distance(s.worldAt(150, 40), before), s.pixel());
        EXPECT_EQ(s.view->animationStep(), kNGLAnimationStopped);
    }
    EXPECT_DOUBLE_EQ(nglWheelZoomFactor(0), 1.0);
}

TEST(NGLWidgetGui, WheelDoesNotZoomBeforeThePointerIsKnownNorWhileAToolActs) {
    Scene s;
    s.wheel(150, 40, 1);
    EXPECT_DOUBLE_EQ(s.camera.glTransLength, 10);
    EXPECT_TRUE(s.view->pointerKnown()) << "the first event records the pointer";
    s.view->setMouseTool(NGLTool_Drag);
    s.mouse(wxEVT_LEFT_DOWN, 150, 40, true);
    s.wheel(150, 40, 1);
    EXPECT_DOUBLE_EQ(s.camera.glTransLength, 10);
}

TEST(NGLWidgetGui, ADragMovesTheSceneWithThePointer) {
    Scene s;
    s.view->setMouseTool(NGLTool_Drag);
    s.move(100, 80);
    const AiPoint3D grabbed = s.worldAt(100, 80);
    s.mouse(wxEVT_LEFT_DOWN, 100, 80, true);
    s.move(130, 60, true);
    EXPECT_LT(distance(s.worldAt(130, 60), grabbed), 1e-12);

    // "Unused": a left drag does nothing, a held F1 still drags without a button.
    s.mouse(wxEVT_LEFT_UP, 130, 60);
    s.view->setMouseTool(NGLTool_Unused);
    const AiPoint3D centre = s.camera.cenPos;
    s.mouse(wxEVT_LEFT_DOWN, 130, 60, true);
    s.move(150, 60, true);
    EXPECT_LT(distance(s.camera.cenPos, centre), 1e-15);
    s.mouse(wxEVT_LEFT_UP, 150, 60);
    s.press(WXK_F1);
    s.move(100, 80); // F1 made the pointer unknown: this motion records it
    s.move(110, 80);
    EXPECT_NEAR(s.camera.cenPos.x, centre.x - 10 * s.pixel(), 1e-12);
    s.release(WXK_F1);
}

TEST(NGLWidgetGui, EnteringForgetsThePointerAndTheHeldKeys) {
    Scene s;
    s.view->setMouseTool(NGLTool_Unused);
    s.move(10, 10);
    s.press(WXK_F5); // held while the pointer is outside
    s.mouse(wxEVT_LEAVE_WINDOW, 250, 10);
    s.mouse(wxEVT_ENTER_WINDOW, 10, 10);
    const AiPoint3D dir = s.camera.camViewDir[0];
    s.move(20, 20);
    EXPECT_TRUE(s.view->pointerKnown());
    s.move(60, 40);
    EXPECT_LT(distance(s.camera.camViewDir[0], dir), 1e-15) << "no rotation until F5 is pressed again";
    s.press(WXK_F5);
    s.move(70, 40); // F5 with a known pointer made it unknown
    s.move(90, 40);
    EXPECT_GT(distance(s.camera.camViewDir[0], dir), 1e-3);
}

TEST(NGLWidgetGui, ContextMenuOffersToolsSystemsAndNamedViews) {
    Scene s;
    s.camera.memView[2].name = "Pier";
    s.view->setMouseTool(NGLTool_Rotate);
    std::vector<std::string> labels;
    std::vector<int> checkedIds;
    AiPopupMenuHook previous = setAiPopupMenuHook([&](wxWindow*, wxMenu& menu) {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            labels.push_back(item->IsSeparator() ? "-" : std::string(item->GetItemLabelText().utf8_str()));
            if (item->IsCheckable() && item->IsChecked())
                checkedIds.push_back(item->GetId());
        }
        return int(NGLMenu_SystemYX);
    });
    s.move(40, 30);
    s.mouse(wxEVT_RIGHT_DOWN, 40, 30);
    s.mouse(wxEVT_RIGHT_UP, 40, 30);
    const std::vector<std::string> expected = {
        "Mouse tools",  "-", "Unused",    "Drag",      "Zoom",      "Rotate",    "Swift",
        "Multi rotate", "-", "System XY", "System XZ", "System YZ", "System YX", "System ZX",
        "System ZY",    "-", "Save View", "-",         "Pier"};
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(checkedIds, std::vector<int>{NGLMenu_Rotate});
    EXPECT_EQ(s.view->standardTypes, std::vector<int>{12}) << "System YX is type 12";

    labels.clear();
    s.mouse(wxEVT_RIGHT_DOWN, 40, 30);
    s.mouse(wxEVT_RIGHT_UP, 60, 30);
    EXPECT_TRUE(labels.empty()) << "a right drag opens nothing";
    setAiPopupMenuHook(previous);

    const int ids[6] = {NGLMenu_SystemXY, NGLMenu_SystemXZ, NGLMenu_SystemYZ,
                        NGLMenu_SystemZX, NGLMenu_SystemZY, NGLMenu_Zoom};
    for (int id : ids)
        s.choose(id);
    EXPECT_EQ(s.view->standardTypes, (std::vector<int>{12, 0, 1, 2, 4, 5}));
    EXPECT_EQ(s.view->mouseTool(), NGLTool_Zoom);
}

TEST(NGLWidgetGui, AMemorisedViewIsReachedByAnimation) {
    Scene s;
    AiPanShotView3D target;
    s.camera.toPanShot(target);
    target.cenPos.set(5, -3, 1);
    target.glTransLength = 40;
    target.name = "Deck";
    s.camera.memView[0] = target;
    s.choose(NGLMenu_MemViewFirst);
    EXPECT_EQ(s.view->animationStep(), 1);
    EXPECT_LT(s.camera.cenPos.x, 1.0) << "step 1 has barely moved";
    while (s.view->animationStep() < kAiCameraAnimSteps)
        s.view->onAnimationStep();
    EXPECT_NEAR(s.camera.cenPos.x, 5, 1e-12);
    EXPECT_NEAR(s.camera.glTransLength, 40, 1e-12);
    // Navigation ends a running animation at its next tick.
    s.choose(NGLMenu_MemViewFirst);
    s.move(10, 10);
    s.wheel(10, 10, 1);
    const double length = s.camera.glTransLength;
    s.view->onAnimationStep();
    EXPECT_DOUBLE_EQ(s.camera.glTransLength, length);
}

TEST(NGLWidgetAnimation, TheStepDueFollowsTheTimeAndEndsAtTheLastStep) {
    const struct {
        double ms;
        int step;
    } cases[] = {{-5, 0}, {0, 0}, {9.9, 0}, {10, 1}, {505, 50}, {999.9, 99}, {1000, 100}, {60000, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(nglAnimationStepDue(c.ms), c.step) << c.ms;
}

// Frames that cost 300 ms each: the passage skips the steps whose time has passed and reaches its end view within
// a second, in a few frames instead of a hundred.
TEST(NGLWidgetGui, AnAnimationOfSlowFramesSkipsStepsAndEndsWithinASecond) {
    // The clock outlives the view, which may still paint as its window goes.
    double now = 5000.0;
    Scene s;
    s.view->setAnimationClock([&now] { return now; });
    AiPanShotView3D target;
    s.camera.toPanShot(target);
    target.cenPos.set(5, -3, 1);
    target.glTransLength = 40;
    s.view->animateTo(target);
    EXPECT_EQ(s.view->animationStep(), 1);
    EXPECT_TRUE(wxIsBusy()) << "the busy cursor shows while the camera moves";
    std::vector<int> steps;
    while (s.view->animationStep() < kAiCameraAnimSteps && steps.size() < 200) {
        now += 300.0;
        s.view->onAnimationStep();
        steps.push_back(s.view->animationStep());
    }
    EXPECT_EQ(steps, (std::vector<int>{30, 60, 90, 100}));
    EXPECT_NEAR(s.camera.cenPos.x, 5, 1e-12);
    EXPECT_NEAR(s.camera.glTransLength, 40, 1e-12);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(s.view->animationTimerRunning()) << "steps run ahead of the timer leave no tick behind";

    // Quick frames still draw every step.
    s.camera.glTransLength = 10;
    s.view->animateTo(target);
    for (int step = 2; step <= 5; ++step) {
        now += 1.0;
        s.view->onAnimationStep();
        EXPECT_EQ(s.view->animationStep(), step);
    }
    // Input ends the passage; its next tick ends the busy cursor.
    s.move(10, 10);
    s.wheel(10, 10, 1);
    EXPECT_TRUE(wxIsBusy());
    s.view->onAnimationStep();
    EXPECT_FALSE(wxIsBusy());
}

TEST(NGLWidgetGui, SaveViewWithoutNamedSlotsAsksOnlyForTheName) {
    Scene s;
    AiPromptScript script(failTest);
    script.answerText(AiPrompt_Text, "Overview");
    s.choose(NGLMenu_SaveView);
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_EQ(s.camera.memView[0].name, "Overview");
    EXPECT_DOUBLE_EQ(s.camera.memView[0].glTransLength, 10);
    ASSERT_NE(script.shown().first(), nullptr);
    EXPECT_NE(strstr(script.shown().first()->text.text(), "Enter Mem View Name"), nullptr);
}

TEST(NGLWidgetGui, SaveViewOffersANewSlotNameDeletesByBlankAndKeepsNamesInFront) {
    Scene s;
    const char* names[5] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        s.camera.memView[i].name = names[i];
    s.camera.memView[4].glTransLength = 77;
    {
        // The new slot is the sixth choice; a name taken by a slot gives the next number.
        s.camera.memView[1].name = "New ViewSlot";
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Choice, "New ViewSlot (1)").answerText(AiPrompt_Text, "F");
        s.choose(NGLMenu_SaveView);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(s.camera.memView[5].name, "F");
        s.camera.memView[1].name = "B";
        s.camera.memView[5].name.clear();
    }
    {
        // A blank name on slot 3, confirmed: slots 4.. move down, slot 7 loses its name.
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Choice, "D")
            .answerText(AiPrompt_Text, " ")
            .answer(AiPrompt_YesNo, 5101) // No: asked again
            .answerText(AiPrompt_Text, "")
            .answer(AiPrompt_YesNo, 5100);
        s.choose(NGLMenu_SaveView);
        EXPECT_EQ(script.remaining(), 0);
        EXPECT_EQ(s.camera.memView[3].name, "E");
        EXPECT_DOUBLE_EQ(s.camera.memView[3].glTransLength, 77);
        EXPECT_TRUE(s.camera.memView[4].name.isEmpty());
        EXPECT_TRUE(s.camera.memView[7].name.isEmpty());
    }
    {
        // All eight named: no new slot is offered; Cancel changes nothing.
        const char* eight[8] = {"a", "b", "c", "d", "e", "f", "g", "h"};
        for (int i = 0; i < 8; ++i)
            s.camera.memView[i].name = eight[i];
        AiPromptScript script(failTest);
        script.answerText(AiPrompt_Choice, "h").answerText(AiPrompt_Text, "last");
        s.choose(NGLMenu_SaveView);
        EXPECT_EQ(s.camera.memView[7].name, "last");
        AiPromptScript cancel(failTest);
        cancel.answer(AiPrompt_Choice, 5101);
        s.choose(NGLMenu_SaveView);
        EXPECT_EQ(s.camera.memView[7].name, "last");
    }
}

TEST(NGLWidgetGui, F2CentresOnTheSurfaceUnderThePointer) {
    {
        Scene s; // over the square at z = 0, the camera centre 2 in front of it
        s.move(110, 70);
        s.view->Update(); // shown and swapped: F2 must not rely on the buffer left behind
        s.press(WXK_F2);
        s.release(WXK_F2);
        EXPECT_NEAR(s.camera.cenPos.x, 10 * s.pixel(), 1e-12);
        EXPECT_NEAR(s.camera.cenPos.y, 10 * s.pixel(), 1e-12);
        EXPECT_NEAR(s.camera.cenPos.z, 0.0, 0.05);
        EXPECT_TRUE(s.view->pointerKnown());
    }
    {
        Scene s; // over the background: only the pan
        s.move(10, 10);
        s.press(WXK_F2);
        EXPECT_NEAR(s.camera.cenPos.x, -90 * s.pixel(), 1e-12);
        EXPECT_NEAR(s.camera.cenPos.z, 2.0, 1e-15);
    }
}

TEST(NGLWidgetGui, F9FitsInLumVarAndOnlyStopsInHastRove) {
    for (int kind : {NGLWidget_LumVar, NGLWidget_HastRove}) {
        Scene s(kind);
        s.move(10, 10);
        s.press(WXK_F9);
        EXPECT_EQ(s.view->fits, kind == NGLWidget_LumVar ? 1 : 0);
        EXPECT_EQ(s.view->animationStep(), kNGLAnimationStopped);
        EXPECT_FALSE(s.view->pointerKnown());
        s.release(WXK_F9);
        s.press(WXK_F9); // pointer unknown: nothing
        EXPECT_EQ(s.view->fits, kind == NGLWidget_LumVar ? 1 : 0);
    }
}

TEST(NGLWidgetGui, HastRoveCollectsTheBoxOfTheVerticesDrawn) {
    Scene s(NGLWidget_HastRove);
    s.view->collect = true;
    s.view->cornerAxes = true;
    ASSERT_TRUE(s.view->renderFrame());
    EXPECT_DOUBLE_EQ(s.view->collectedBoxMin().x, -2);
    EXPECT_DOUBLE_EQ(s.view->collectedBoxMax().y, 2);
    EXPECT_DOUBLE_EQ(s.view->collectedBoxMax().z, 0) << "the corner axes switched collection off";
    s.view->collect = false;
    ASSERT_TRUE(s.view->renderFrame());
    EXPECT_GT(s.view->collectedBoxMin().x, s.view->collectedBoxMax().x) << "each paint empties the box";

    Scene lumVar;
    lumVar.view->collect = true;
    ASSERT_TRUE(lumVar.view->renderFrame());
    EXPECT_GT(lumVar.view->collectedBoxMin().x, lumVar.view->collectedBoxMax().x) << "lumVar collects nothing";
}

namespace {

// Labels at world points, drawn in order.
class LabelView : public NGLWidget {
public:
    LabelView(wxWindow* parent, AiViewParam3D* camera) : NGLWidget(parent, camera, nullptr) {}
    void drawScene() override {
        if (cover) {
            // A red square between the camera and the names.
            glColor3ub(255, 0, 0);
            glBegin(GL_QUADS);
            vertex(AiPoint3D(-20, -20, 1));
            vertex(AiPoint3D(20, -20, 1));
            vertex(AiPoint3D(20, 20, 1));
            vertex(AiPoint3D(-20, 20, 1));
            glEnd();
        }
        glColor3ub(labelRgb[0], labelRgb[1], labelRgb[2]);
        if (batched)
            beginStrokeTexts();
        for (const auto& label : labels)
            drawStrokeText(label.first, label.second, false);
        if (batched)
            endStrokeTexts();
    }
    std::vector<std::pair<AiPoint3D, const char*>> labels;
    bool cover = false;
    bool batched = false;
    unsigned char labelRgb[3] = {0, 0, 0};
};

std::vector<unsigned char> frameOf(LabelView& view) {
    EXPECT_TRUE(view.renderFrame());
    std::vector<unsigned char> rgb(3 * kWidth * kHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// A view of a kind in a frame of its own, shown at kWidth x kHeight, through a camera of its own.
template <class View> struct ShownView {
    ShownView() {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "gl", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(kWidth, kHeight);
        view = new View(frame, &camera);
        view->SetSize(0, 0, kWidth, kHeight);
        frame->Show();
        guiTest::flushEvents();
    }
    ~ShownView() {
        frame->Destroy();
        guiTest::flushEvents();
    }
    AiViewParam3D camera;
    wxFrame* frame;
    View* view;
};

// A shown label view about the origin.
using LabelScene = ShownView<LabelView>;

} // namespace

// Two names a twentieth of a metre apart: 10 m across the view they would overlap, and the second is left out (the
// picture is the first's alone); 0.5 m across they are 20 pixels apart and both show.
TEST(NGLWidgetGui, ALabelThatWouldOverlapIsLeftOutUntilZoomedIn) {
    LabelScene scene;
    AiViewParam3D& camera = scene.camera;
    LabelView* view = scene.view;
    const std::pair<AiPoint3D, const char*> first(AiPoint3D(0, 0, 0), "S101"), second(AiPoint3D(0, 0.05, 0), "S102");
    for (double length : {10.0, 0.5}) {
        SCOPED_TRACE(length);
        camera.glTransLength = length;
        view->labels = {first};
        const std::vector<unsigned char> alone = frameOf(*view);
        view->labels = {first, second};
        const std::vector<unsigned char> both = frameOf(*view);
        EXPECT_EQ(alone == both, length > 1.0);
    }
}

// A name behind a surface shows over it on a halo of the background, whether drawn alone, in a batch or a character
// at a time.
TEST(NGLWidgetGui, ANameShowsOverTheGeometryInFrontOfIt) {
    LabelScene scene;
    scene.camera.glTransLength = 10;
    LabelView* view = scene.view;
    view->labels = {{AiPoint3D(0, 0, 0), "S101"}};
    view->cover = true;
    struct Case {
        bool batched, byCharacter;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "batched " << c.batched << ", by character " << c.byCharacter);
        view->batched = c.batched;
        view->setStrokeTextsByCharacter(c.byCharacter);
        const std::vector<unsigned char> rgb = frameOf(*view);
        auto isRed = [&rgb](int x, int y) {
            const unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * kWidth + x)];
            return p[0] > 200 && p[1] < 60 && p[2] < 60;
        };
        int red = 0, dark = 0, darkOnRed = 0;
        for (int y = 1; y + 1 < kHeight; ++y)
            for (int x = 1; x + 1 < kWidth; ++x) {
                const unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * kWidth + x)];
                red += isRed(x, y);
                if (p[0] >= 100 || p[1] >= 100 || p[2] >= 100)
                    continue;
                ++dark;
                // The name's halo of the background lies between its strokes and the square.
                darkOnRed += isRed(x - 1, y) || isRed(x + 1, y) || isRed(x, y - 1) || isRed(x, y + 1);
            }
        EXPECT_GT(red, kWidth * kHeight / 2) << "the square is drawn";
        EXPECT_GT(dark, 20) << "the name shows over the square";
        EXPECT_EQ(darkOnRed, 0) << "the name's strokes touch the square";
    }
}

// A name in a light colour is drawn dark enough to read on its halo of white (4.5:1), in a batch as alone.
TEST(NGLWidgetGui, ANameInALightColourIsDrawnDarkEnoughToRead) {
    LabelScene scene;
    scene.camera.glTransLength = 10;
    LabelView* view = scene.view;
    view->labels = {{AiPoint3D(0, 0, 0), "S101"}};
    view->cover = true;
    const unsigned char yellow[3] = {150, 150, 0};
    std::copy(yellow, yellow + 3, view->labelRgb);
    for (bool batched : {false, true}) {
        SCOPED_TRACE(batched);
        view->batched = batched;
        const std::vector<unsigned char> rgb = frameOf(*view);
        // The strokes' middles: the most contrasting pixels of the name's hue (smoothed edges blend into the halo).
        double best = 0.0;
        int strokes = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            if (rgb[i + 1] <= rgb[i + 2] + 20 || rgb[i] > rgb[i + 1] + 20)
                continue;
            ++strokes;
            best = std::max(best, aiContrastRatio(AiRgb{rgb[i], rgb[i + 1], rgb[i + 2]}, AiRgb{255, 255, 255}));
        }
        EXPECT_GT(strokes, 20) << "the name is drawn in its hue";
        EXPECT_GE(best, kAiMinTextContrast);
    }
}

namespace {

// A square whose drawing takes the time the test says on the test's clock, noting whether the busy cursor showed.
class SlowView : public NGLWidget {
public:
    SlowView(wxWindow* parent, AiViewParam3D* camera) : NGLWidget(parent, camera, nullptr) {
        setAnimationClock([this] { return now; });
    }
    void drawScene() override {
        busyWhileDrawing.push_back(wxIsBusy());
        now += frameMs;
    }
    double now = 0.0;
    double frameMs = 0.0;
    std::vector<bool> busyWhileDrawing;
};

} // namespace

// A paint that takes longer than kAiGlSlowPaintMs makes the next paint show the busy cursor; a quick one ends that.
// Draws what it is given.
class DrawingView : public NGLWidget {
public:
    DrawingView(wxWindow* parent, AiViewParam3D* camera)
        : NGLWidget(parent, camera, nullptr, NGLWidget_HastRove, true) {}
    void drawScene() override {
        if (draw)
            draw();
    }
    std::function<void()> draw;
};

// The depth the renderer gives a vertex lies within the bound hidden points are worked out with, for vertices drawn
// as a 3D view keeps them (floats relative to a block's origin, the block shifted from the camera's centre, the
// camera's length on the projection): a camera fitted to a bridge of 4 km, zoomed to 8 m at its end along it and
// askew, and a perspective. A point every third pixel, each alone on its pixel, at depths spread through the view.
TEST(NGLWidgetGui, TheRendererPlacesAVertexDepthWithinItsBound) {
    const struct {
        const char* what;
        AiPoint3D toCamera;
        double length, zNearFar;
        double shift;  // of the block's origin from the camera's centre, along the bridge (metres)
        double depths; // the spread of the points' window depths about the middle
        bool perspective;
        double largestBound; // of the depth errors
    } cases[] = {
        {"fitted, side on", AiPoint3D(0, -1, 0.05), 4400, 10, 0, 0.05, false, 2e-7},
        {"fitted, askew", AiPoint3D(0.5, -1, 0.4), 4400, 10, 0, 0.05, false, 2e-7},
        {"through the whole depth", AiPoint3D(0.5, -1, 0.4), 4400, 10, 0, 0.96, false, 1.0},
        {"8 m at the end, along the bridge", AiPoint3D(1, 0.05, 0.02), 8, 10, -1995, 0.96, false, 1.0},
        {"8 m at the end, askew", AiPoint3D(0.4, -1, 0.3), 8, 10, -1995, 0.96, false, 1.0},
        {"through a perspective", AiPoint3D(0.4, -1, 0.3), 40, 10, -300, 0.96, true, 1.0},
    };
    ShownView<DrawingView> shown;
    AiViewParam3D& camera = shown.camera;
    DrawingView* view = shown.view;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        glTestLookFrom(camera, c.toCamera);
        camera.cenPos.set(0, 0, 0);
        camera.glTransLength = c.length;
        camera.zNearFar = c.zNearFar;
        struct Probe {
            int x, y;
            double z, bound;
        };
        std::vector<Probe> probes;
        view->draw = [&] {
            if (c.perspective) {
                glMatrixMode(GL_PROJECTION);
                glLoadIdentity();
                gluPerspective(40.0, double(kWidth) / kHeight, 0.05, 50.0);
                glMatrixMode(GL_MODELVIEW);
            }
            double projection[16], model[16], scaled[16], toClip[16], bounds[16];
            glGetDoublev(GL_PROJECTION_MATRIX, projection);
            glGetDoublev(GL_MODELVIEW_MATRIX, model);
            for (int i = 0; i < 16; ++i)
                scaled[i] = projection[i] / (i < 12 ? c.length : 1.0);
            const double shift[3] = {c.shift, 0.0, 0.0};
            aiShiftedClip(scaled, model, shift, toClip, bounds);
            const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            const GLint viewport[4] = {0, 0, kWidth, kHeight};
            std::vector<float> points;
            probes.clear();
            for (int y = 1; y < kHeight; y += 3)
                for (int x = 1; x < kWidth; x += 3) {
                    // Depths spread through the view, from near its front to near its back.
                    const double depth = 0.5 + c.depths * (std::fmod((x * 7919 + y * 104729) * 0.618034, 1.0) - 0.5);
                    double o[3];
                    if (!gluUnProject(x + 0.5, y + 0.5, depth, identity, toClip, viewport, &o[0], &o[1], &o[2]))
                        continue;
                    const float p[3] = {float(o[0]), float(o[1]), float(o[2])};
                    double clip[4];
                    for (int r = 0; r < 4; ++r)
                        clip[r] = toClip[r] * p[0] + toClip[4 + r] * p[1] + toClip[8 + r] * p[2] + toClip[12 + r];
                    const double wx = (clip[0] / clip[3] * 0.5 + 0.5) * kWidth;
                    const double wy = (clip[1] / clip[3] * 0.5 + 0.5) * kHeight;
                    // Well within its pixel, whatever the renderer's rounding of its place.
                    if (std::fabs(wx - x - 0.5) > 0.25 || std::fabs(wy - y - 0.5) > 0.25)
                        continue;
                    probes.push_back(
                        {x, y, clip[2] / clip[3] * 0.5 + 0.5, aiWindowError(bounds, p, clip, kWidth, kHeight).depth});
                    points.insert(points.end(), p, p + 3);
                }
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glScaled(1.0 / c.length, 1.0 / c.length, 1.0 / c.length);
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            glTranslated(shift[0], shift[1], shift[2]);
            glPointSize(1.0f);
            glDisable(GL_POINT_SMOOTH);
            glColor3ub(0, 0, 0);
            glBegin(GL_POINTS);
            for (size_t k = 0; k < points.size(); k += 3)
                glVertex3fv(&points[k]);
            glEnd();
            glPopMatrix();
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
            glMatrixMode(GL_MODELVIEW);
        };
        const bool drawn = view->renderFrame();
        view->draw = nullptr; // a paint of the window's own draws nothing of this case
        ASSERT_TRUE(drawn);
        ASSERT_GT(probes.size(), size_t(kWidth * kHeight / 9 * 3 / 4));
        GLint depthBits = 0;
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        ASSERT_GT(depthBits, 0);
        const double step = 1.0 / (std::ldexp(1.0, std::min(depthBits, 24)) - 1.0);
        std::vector<float> depths(size_t(kWidth) * kHeight);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
        size_t outside = 0;
        double largest = 0.0, worst = 0.0;
        for (const Probe& p : probes) {
            const double off = std::fabs(depths[size_t(p.y) * kWidth + p.x] - p.z);
            outside += off > p.bound + step;
            largest = std::max(largest, p.bound);
            worst = std::max(worst, off / (p.bound + step));
        }
        EXPECT_EQ(outside, 0u) << "of " << probes.size() << "; the worst " << worst << " of its bound";
        EXPECT_LT(largest, c.largestBound);
    }
}

TEST(NGLWidgetGui, PaintsAfterASlowOneShowTheBusyCursor) {
    ShownView<SlowView> shown;
    SlowView* view = shown.view;
    auto paint = [view](double ms) {
        view->frameMs = ms;
        view->busyWhileDrawing.clear();
        view->Refresh(false);
        view->Update();
        return view->busyWhileDrawing;
    };
    paint(10);
    EXPECT_EQ(paint(kAiGlSlowPaintMs + 100), std::vector<bool>{false});
    EXPECT_EQ(paint(10), std::vector<bool>{true});
    EXPECT_EQ(paint(10), std::vector<bool>{false});
    EXPECT_FALSE(wxIsBusy());
}
