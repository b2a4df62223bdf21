/*
 * Checks how the control points of a part are exaggerated, first as plain geometry and then in a
 * live OpenGL view. The geometry tests compare genSegExaggeratedPoint and genSegMovementSystem
 * with targets worked out by hand from the systems that systemAt builds. The view test puts the
 * widget into a real frame through Host, changes its switches, factors and modes through the
 * pointers it hands out, renders, and reads pixels back. A pixel shows the state at the latest
 * renderFrame, so a changed switch or factor needs a new render before it is read.
 */
#include "ai_viewparam3d.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "shared/gensegallglwidget.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Runs glutInit once before the first test. Registering it at namespace scope puts it in place
// before the tests are run, and googletest deletes the object itself.
class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        // A writable array, not a literal: glutInit takes char** and may change the arguments.
        char name[] = "lumVarSketchViewGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

constexpr int kWidth = 200;
constexpr int kHeight = 160;

CPLocSystem3D systemAt(double x, double y, double z) {
    CPLocSystem3D sys;
    sys.origin.set(x, y, z);
    return sys;
}

CYGenSegCp cpAt(const char* name, const AiPoint3D& pre, const AiPoint3D& post, int atJoint) {
    CYGenSegCp cp;
    cp.m_name = name;
    cp.m_pre = pre;
    cp.m_post = post;
    cp.m_atJoint = atJoint;
    return cp;
}

// A cast-down joint part 4 m long with one outline of a 2 m x 0.5 m box and a control point, moved 0.1 m in y
// by casting.
CYGenSegData jointPart(int type) {
    CYGenSegData part;
    part.m_type = type;
    part.m_name = "Joint";
    part.m_systemsValid = 2;
    part.m_sysStPre = systemAt(0, 0, 0);
    part.m_sysEnPre = systemAt(4, 0, 0);
    part.m_sysStPost = systemAt(0, 0.1, 0);
    part.m_sysEnPost = systemAt(4, 0.1, 0);
    // P1 itself moves 0.5 m in x while the systems move 0.1 m in y, so a point carried by a system
    // can be told from the point's own movement.
    cyAppendGenSegCp(part, cpAt("P1", AiPoint3D(0, 0, 0), AiPoint3D(0.5, 0, 0), 1));
    CYSegOutline outline;
    CYOutlineLine line;
    // The corners have x = 0 at both ends, so the length of the part comes from its start and end
    // systems, not from the outline.
    for (const AiPoint3D& p : {AiPoint3D(0, -1, 0), AiPoint3D(0, 1, 0), AiPoint3D(0, 1, 0.5), AiPoint3D(0, -1, 0.5)}) {
        CYOutlineLeg leg;
        leg.m_posSt = p;
        leg.m_posEn = p;
        line.append(leg);
    }
    outline.m_lines.append(line);
    cyAppendSegOutline(part, outline);
    CYGenSegTopoHint hint;
    hint.m_name = "Cent";
    hint.m_stZ = hint.m_enZ = 0.5;
    cyAppendGenSegTopoHint(part, hint);
    return part;
}

struct Rgb {
    int r, g, b;
    // Allows 3 steps a channel for rounding in the frame buffer: 252, 2, 0 still counts as 255, 0,
    // 0.
    bool near(int R, int G, int B) const {
        return std::abs(r - R) <= 3 && std::abs(g - G) <= 3 && std::abs(b - B) <= 3;
    }
};

struct Host {
    // The camera is handed over by pointer, so a test declares it before the host and it outlives
    // the view. The frame is shown and the events are flushed before any rendering, since a GL
    // canvas needs a window on the screen.
    Host(AiViewParam3D* camera, const TTAiList<CYGenSegData>& parts) {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "Casting Information Sketch", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(kWidth, kHeight);
        view = new GenSegAllGlWidget(frame, camera, parts, nullptr);
        view->SetSize(0, 0, kWidth, kHeight);
        frame->Show();
        guiTest::flushEvents();
    }
    ~Host() {
        // Destroy defers the deletion of a top-level window; the flush lets it happen now, and the
        // view goes with its parent frame.
        frame->Destroy();
        guiTest::flushEvents();
    }
    Rgb pixel(int x, int y) {
        unsigned char rgb[3] = {0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        // OpenGL counts rows from the bottom, the tests from the top: y = 0 reads row 159 and y =
        // 80 reads row 79.
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return Rgb{rgb[0], rgb[1], rgb[2]};
    }
    // Searches the 7 x 7 pixels around the position, which absorbs rounding in the projection.
    bool redAround(int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (pixel(x + dx, y + dy).near(255, 0, 0))
                    return true;
        return false;
    }
    wxFrame* frame;
    GenSegAllGlWidget* view;
};

} // namespace

TEST(GenSegExaggeration, TargetsOfEveryModeAndTheBlend) {
    CYGenSegData up = jointPart(CYGenSegType_CastUp);
    up.m_sysStPost = systemAt(0, 0, 0.3);
    CYGenSegData mould = jointPart(CYGenSegType_Mould);
    CYGenSegData down = jointPart(CYGenSegType_CastDown);
    const CPLocSystem3D move = systemAt(0, 0, 1);
    const AiPoint3D pre(1, 2, 0), post(1, 2.5, 0);
    const CYGenSegCp atJoint = cpAt("J", pre, post, 1), inner = cpAt("I", pre, post, 0);
    // The start system of "up" rises 0.3 m, so mode 1 takes pre from z = 0 to 0.3 and mode 2 takes
    // post to -0.3. The end system of "down" moves 0.1 m in y: pre 2.0 becomes 2.1 and post 2.5
    // becomes 2.4. Modes 1 and 2 give no point for a control point away from the joint, and modes
    // 5 and -1 give none either.
    const struct {
        const CYGenSegData* part;
        const CYGenSegCp* cp;
        int mode;
        bool drawn;
        AiPoint3D target;
    } cases[] = {
        {&down, &inner, 0, true, AiPoint3D(1, 2.5, 1)},   // after casting, moved with the mould
        {&up, &atJoint, 1, true, AiPoint3D(1, 2, 0.3)},   // before, carried start pre -> start post
        {&down, &atJoint, 1, true, AiPoint3D(1, 2.1, 0)}, // end pre -> end post
        {&down, &inner, 1, false, AiPoint3D()},
        {&up, &atJoint, 2, true, AiPoint3D(1, 2.5, -0.3)}, // start post -> start pre
        {&down, &atJoint, 2, true, AiPoint3D(1, 2.4, 0)},
        {&down, &inner, 2, false, AiPoint3D()},
        {&mould, &inner, 3, true, post},
        {&down, &inner, 3, true, AiPoint3D(1, 2.4, 0)},
        {&down, &inner, 4, true, AiPoint3D(1, 2.1, 0)},
        {&down, &inner, 5, false, AiPoint3D()},
        {&down, &inner, -1, false, AiPoint3D()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        AiPoint3D at;
        // Factor 1 must give the target itself. The other factors stay on the straight line from
        // pre through it: a target y of 2.1 with pre at 2.0 gives 2.0 at factor 0 and 3.0 at
        // factor 10.
        ASSERT_EQ(genSegExaggeratedPoint(at, *c.part, *c.cp, c.mode, 1.0, move), c.drawn);
        if (!c.drawn)
            continue;
        EXPECT_LT(cpDistance(at, c.target), 1e-12) << at.x << " " << at.y << " " << at.z;
        ASSERT_TRUE(genSegExaggeratedPoint(at, *c.part, *c.cp, c.mode, 0.0, move));
        EXPECT_LT(cpDistance(at, pre), 1e-12) << "factor 0 leaves the point before casting";
        ASSERT_TRUE(genSegExaggeratedPoint(at, *c.part, *c.cp, c.mode, 10.0, move));
        EXPECT_LT(cpDistance(at, pre + (c.target - pre) * 10.0), 1e-9);
    }
}

TEST(GenSegMovement, FollowsTheLastMouldPart) {
    TTAiList<CYGenSegData> parts;
    parts.append(jointPart(CYGenSegType_CastDown));
    // Without a mould in the list the movement has its origin at zero, although the cast-down part
    // has moved.
    EXPECT_LT(cpDistance(genSegMovementSystem(parts, GenSegMovement_MouldMove).origin, AiPoint3D(0, 0, 0)), 1e-15);
    CYGenSegData mould = jointPart(CYGenSegType_Mould);
    mould.m_sysStPre = systemAt(1, 0, 0);
    mould.m_sysStPost = systemAt(1, 0.2, 0);
    parts.append(mould);
    // The mould goes from (1, 0, 0) to (1, 0.2, 0): MouldMove is the step between the two,
    // MouldPost the place after casting.
    EXPECT_LT(cpDistance(genSegMovementSystem(parts, GenSegMovement_MouldMove).origin, AiPoint3D(0, 0.2, 0)), 1e-12);
    EXPECT_LT(cpDistance(genSegMovementSystem(parts, GenSegMovement_MouldPost).origin, AiPoint3D(1, 0.2, 0)), 1e-12);
}

TEST(GenSegAllGlWidgetGui, DrawsItsOwnCopiesAndTheExaggeratedPointsInRed) {
    AiViewParam3D camera;
    auto report = std::make_unique<TTAiList<CYGenSegData>>();
    report->append(jointPart(CYGenSegType_CastDown));
    CYGenSegData hidden = jointPart(CYGenSegType_Conj);
    hidden.m_visible = 0;
    hidden.m_sysStPre = systemAt(0, 0, 0);
    hidden.m_sysEnPre = systemAt(10, 0, 0);
    report->append(hidden);
    Host h(&camera, *report);
    report.reset(); // the view keeps its own copies

    ASSERT_EQ(h.view->parts().count(), 2);
    EXPECT_EQ(h.view->modes()[0], 0) << "display modes start defined";
    EXPECT_EQ(h.view->modes()[1], 0);
    EXPECT_EQ(h.view->factors()[0], 1.0);
    // The hidden part's outline enters the fit: x from -0 to 10.
    AiPoint3D lo, hi;
    h.view->fitBox(lo, hi);
    EXPECT_DOUBLE_EQ(hi.x, 10.0);
    // The view has already centred the caller's camera on the fitted box: the middle of 0 and 10
    // is 5.
    EXPECT_NEAR(camera.cenPos.x, 5.0, 1e-12);

    // Only the first display's points: P1 before casting at 0, after at 0.5 m in x.
    int* s = h.view->switches();
    // The pointer leads into the view's own array, so writing here is enough for the next
    // renderFrame.
    for (int i = 0; i < kGenSegSwitchCount; ++i)
        s[i] = 0;
    s[GenSegSwitch_Points] = s[GenSegSwitch_Display0] = 1;
    camera.cenPos.set(0.25, 0, 0);
    // With 2 m across 200 pixels and x = 0.25 at pixel 100, the point at 0.5 falls on pixel 125
    // and the one at 0 on pixel 75.
    camera.glTransLength = 2; // 100 pixels a metre
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_TRUE(h.redAround(125, 80));
    EXPECT_FALSE(h.redAround(60, 80));

    h.view->factors()[0] = 0.0; // at the point before casting
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_TRUE(h.redAround(75, 80));
    // The former place must be empty again, which shows that the point moved and was not drawn
    // twice.
    EXPECT_FALSE(h.redAround(125, 80));

    for (int i = 0; i < kGenSegSwitchCount; ++i)
        s[i] = 1;
    h.view->factors()[0] = 20.0;
    h.view->modes()[1] = 1;
    h.view->standardView(-2);
    ASSERT_TRUE(h.view->renderFrame());
    // Update paints at once instead of waiting for the event loop, so the screenshot shows the
    // frame with the new settings.
    h.view->Refresh(false);
    h.view->Update();
    guiTest::saveScreenshot(h.frame, "lumvar_sketch_view.png");
}
