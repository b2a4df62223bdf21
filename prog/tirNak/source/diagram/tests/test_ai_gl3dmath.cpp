/*
 * Checks the camera arithmetic of the 3D view by calling its functions on plain AiViewParam3D
 * values and comparing the numbers, with no window or GL context. A view holds a centre in scaled
 * coordinates, three directions (towards the viewer, right, up), the scene width across the window
 * and a depth range. Each test puts a view into a known state, passes it through a fit, mouse,
 * wheel or system-view call that edits it in place, and reads the fields back. The last test
 * covers views with unusable numbers, which are drawn through a repaired copy until the stored
 * record is settled.
 */
#include "diagram/ai_gl3dmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The step (i + 1) % 3 pairs 0 with 1, 1 with 2 and 2 with 0, so three rounds cover every pair as
// well as every length.
void expectOrthonormal(const AiViewParam3D& v, double tol) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(v.m_dir[i].dot(v.m_dir[i]), 1.0, tol) << i;
        EXPECT_NEAR(v.m_dir[i].dot(v.m_dir[(i + 1) % 3]), 0.0, tol) << i;
    }
}

// Where a pixel of a w x h window lies in the scaled scene, on the plane through the centre.
AiPoint3D pixelPoint(const AiViewParam3D& v, int w, int h, int px, int py) {
    // One scale, taken from the width, serves both axes, so pixels are square in the scene. Rows
    // count downwards, hence h / 2 - py for the up direction. Both halves are integer divisions.
    const double g = v.m_transLength / w;
    return v.m_centre + v.m_dir[1] * ((px - w / 2) * g) + v.m_dir[2] * ((h / 2 - py) * g);
}

} // namespace

TEST(AiGl3DMath, Fit) {
    AiViewParam3D view;
    view.m_centre.set(4, 4, 4);
    view.m_transLength = 9;
    view.m_zNearFar = 3;
    aiGl3DSetSystemView(view, AiStandardView_XZ);
    // Each minimum lies above its maximum, which marks a box that nothing was added to. The fit
    // then goes back to centre 0, width 1 and depth 10 but leaves the directions alone.
    const double empty[6] = {1e10, -1e10, 1e10, -1e10, 1e10, -1e10};
    aiGl3DFitView(view, empty);
    EXPECT_EQ(view.m_centre, AiPoint3D(0, 0, 0));
    EXPECT_EQ(view.m_dir[2], AiPoint3D(0, 1, 0));
    EXPECT_EQ(view.m_transLength, 1.0);
    EXPECT_EQ(view.m_zNearFar, 10.0);

    // A box without extent must not give width 0, since the width is a divisor later. The result
    // equals a smallest side of 1e-10 times the margin of 1.5.
    const double point[6] = {2, 2, 3, 3, 4, 4};
    aiGl3DFitView(view, point);
    EXPECT_DOUBLE_EQ(view.m_transLength, 1.5e-10);
    EXPECT_EQ(view.m_centre, AiPoint3D(2, 3, 4));

    // The centre holds scaled coordinates; the largest side is taken after scaling.
    view.m_aspectRatX = 2;
    view.m_aspectRatY = 0.5;
    aiGl3DSetSystemView(view, AiStandardView_YZ);
    // Scaled by 2 and 0.5 the sides are 20, 5 and 2, so the width is 20 * 1.5 = 30. Taking the
    // largest side before scaling would give 15.
    const double box[6] = {0, 10, 0, 10, -1, 1};
    aiGl3DFitView(view, box);
    EXPECT_EQ(view.m_centre, AiPoint3D(10, 2.5, 0));
    EXPECT_DOUBLE_EQ(view.m_transLength, 30);
    EXPECT_EQ(view.m_dir[1], AiPoint3D(0, 1, 0)); // directions stay
}

TEST(AiGl3DMath, MouseTools) {
    const int w = 400, h = 300;
    AiGl3DMotionTools zoom;
    zoom.zoom = true;
    AiViewParam3D view;
    aiGl3DMotion(view, zoom, w, h, 100, 100, 110, 100);
    EXPECT_NEAR(view.m_transLength, std::pow(0.99, 10), 1e-15);
    // Zoom works per pixel, by 0.99 to the right and 1.01 to the left. There and back leaves
    // 0.9999^10, about 0.999, so the width does not return to exactly 1.
    aiGl3DMotion(view, zoom, w, h, 110, 100, 100, 100);
    EXPECT_NEAR(view.m_transLength, std::pow(0.99, 10) * std::pow(1.01, 10), 1e-15);
    EXPECT_NE(view.m_transLength, 1.0);

    AiGl3DMotionTools depth;
    depth.depth = true;
    view.m_zNearFar = 2e-10;
    // The start is only twice the lower limit, so a long move must stop at exactly 1e-10.
    aiGl3DMotion(view, depth, w, h, 0, 0, 500, 0);
    EXPECT_EQ(view.m_zNearFar, 1e-10);

    // Dragging moves the picture with the mouse: the centre goes the other way.
    AiGl3DMotionTools drag;
    drag.drag = true;
    view.reset();
    // One pixel is 1/400 of the width 1: 40 pixels right give -0.1 and 20 down give +0.05. The
    // vertical step uses the window's width too, not its height.
    aiGl3DMotion(view, drag, w, h, 100, 100, 140, 120);
    EXPECT_NEAR(view.m_centre.x, -0.1, 1e-15);
    EXPECT_NEAR(view.m_centre.y, 0.05, 1e-15);

    // Rotating across the whole width turns by pi.
    AiGl3DMotionTools rotate;
    rotate.rotate = true;
    view.reset();
    aiGl3DMotion(view, rotate, w, h, w, 150, 0, 150);
    EXPECT_NEAR(view.m_dir[0].z, -1, 1e-12);
    EXPECT_NEAR(view.m_dir[2].y, 1, 1e-12);
}

// Multi rotate rolls only at the edge midpoints and only turns at the centre.
TEST(AiGl3DMath, MultiRotateZones) {
    const int w = 400, h = 300;
    AiGl3DMotionTools multi;
    multi.multiRotate = true;
    struct Case {
        int x, y, dx, dy;
        bool rolls, turns;
    };
    // At the edge midpoints the mouse moves along the edge, which is the direction that rolls.
    const Case cases[] = {
        {200, 150, 3, 0, false, true}, {200, 150, 0, 3, false, true}, {0, 150, 0, 3, true, false},
        {400, 150, 0, 3, true, false}, {200, 0, 3, 0, true, false},   {200, 300, 3, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        AiViewParam3D view;
        aiGl3DMotion(view, multi, w, h, c.x, c.y, c.x + c.dx, c.y + c.dy);
        // A roll keeps the viewing direction and changes only the right one, so it counts only
        // when the viewing direction still points along z.
        const bool turned = std::fabs(view.m_dir[0].z - 1) > 1e-12;
        const bool rolled = !turned && std::fabs(view.m_dir[1].x - 1) > 1e-12;
        EXPECT_EQ(turned, c.turns);
        EXPECT_EQ(rolled, c.rolls);
    }
}

TEST(AiGl3DMath, WheelKeepsThePointUnderTheMouse) {
    const int w = 640, h = 480;
    // The fixed seed repeats the same draws on each run with a given standard library.
    std::mt19937 rng(47);
    std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), notches(-6, 6);
    AiViewParam3D view;
    aiGl3DSetSystemView(view, AiStandardView_ZX);
    view.m_centre.set(3, -2, 7);
    for (int i = 0; i < 50; ++i) {
        const int x = px(rng), y = py(rng), n = notches(rng);
        const AiPoint3D before = pixelPoint(view, w, h, x, y);
        const double length = view.m_transLength;
        aiGl3DWheel(view, w, h, x, y, n);
        const AiPoint3D after = pixelPoint(view, w, h, x, y);
        // The width drifts over the 50 rounds, so the tolerance is a fraction of the width before
        // the turn.
        EXPECT_NEAR(before.distanceTo(after), 0, 1e-9 * length);
        EXPECT_GT(view.m_transLength, 0);
    }
    // Five notches in at once stay a zoom (0.8^5), not a collapse to the minimum; 0 notches do nothing.
    view.m_transLength = 1;
    // Adding up the steps linearly would give 1 - 5 * 0.2 = 0; multiplying gives 0.32768.
    aiGl3DWheel(view, w, h, 10, 10, -5);
    EXPECT_NEAR(view.m_transLength, std::pow(0.8, 5), 1e-15);
    const AiPoint3D centre = view.m_centre;
    aiGl3DWheel(view, w, h, 10, 10, 0);
    EXPECT_EQ(view.m_centre, centre);
}

TEST(AiGl3DMath, CentreOnPixel) {
    AiViewParam3D view;
    view.m_transLength = 2;
    view.m_zNearFar = 5;
    // A pixel is 2 / 200 = 0.01 wide, so 50 right and 25 above the middle give 0.5 and 0.25.
    aiGl3DCentreOnPixel(view, 200, 100, 150, 25, 1.0); // background: the screen plane only
    EXPECT_NEAR(view.m_centre.x, 0.5, 1e-15);
    EXPECT_NEAR(view.m_centre.y, 0.25, 1e-15);
    EXPECT_EQ(view.m_centre.z, 0);
    // This is the middle pixel, so only the depth moves the centre.
    aiGl3DCentreOnPixel(view, 200, 100, 100, 50, 0.4); // depth 0.4 of [-5, 5]: 1 towards the viewer, times 2
    EXPECT_NEAR(view.m_centre.z, 2, 1e-12);
}

TEST(AiGl3DMath, RandomStepsStayOrthonormal) {
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> angle(-4, 4);
    std::uniform_int_distribution<int> step(0, 2), type(0, 5);
    // One view is carried through all steps, so rounding errors could add up if the directions
    // were not kept orthonormal.
    AiViewParam3D view;
    for (int i = 0; i < 2000; ++i) {
        switch (step(rng)) {
            case 0:
                view.rotate(angle(rng), angle(rng));
                break;
            case 1:
                view.roll(angle(rng));
                break;
            default:
                aiGl3DSetSystemView(view, type(rng));
                break;
        }
        expectOrthonormal(view, 1e-12);
    }
}

// "System ZY" stores a short right direction; the canvas's system view makes it unit, so a drag moves by pixels.
TEST(AiGl3DMath, SystemViewZYIsUnit) {
    AiViewParam3D view;
    aiGl3DSetSystemView(view, AiStandardView_ZY);
    EXPECT_EQ(view.m_dir[1], AiPoint3D(0, 0, 1));
    EXPECT_EQ(view.m_dir[0], AiPoint3D(-1, 0, 0));
    AiGl3DMotionTools drag;
    drag.drag = true;
    // Ten pixels left at 0.01 each move the centre 0.1 along the right direction, here z. A
    // shorter direction would give less.
    aiGl3DMotion(view, drag, 100, 100, 50, 50, 40, 50);
    EXPECT_NEAR(view.m_centre.z, 0.1, 1e-15);
    // Type 6 lies past the last standard view, 5, and leaves the directions as they were.
    aiGl3DSetSystemView(view, 6);
    EXPECT_EQ(view.m_dir[1], AiPoint3D(0, 0, 1));
}

TEST(AiGl3DMath, UnsoundRecordsAreDrawnAsReset) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        void (*spoil)(AiViewParam3D&);
    };
    // Only lambdas without captures convert to the plain function pointer in Case, so the values
    // reach them through statics, which must be set before a spoil runs.
    static double s_nan, s_inf;
    s_nan = nan;
    s_inf = inf;
    const Case cases[] = {
        {"NaN width", [](AiViewParam3D& v) { v.m_transLength = s_nan; }},
        {"inf width", [](AiViewParam3D& v) { v.m_transLength = s_inf; }},
        {"zero width", [](AiViewParam3D& v) { v.m_transLength = 0; }},
        {"NaN depth", [](AiViewParam3D& v) { v.m_zNearFar = s_nan; }},
        {"zero depth", [](AiViewParam3D& v) { v.m_zNearFar = 0; }},
        {"zero direction", [](AiViewParam3D& v) { v.m_dir[2].set(0, 0, 0); }},
        {"parallel directions", [](AiViewParam3D& v) { v.m_dir[1] = v.m_dir[2]; }},
        {"NaN centre", [](AiViewParam3D& v) { v.m_centre.x = s_nan; }},
        {"huge centre", [](AiViewParam3D& v) { v.m_centre.y = 1e300; }},
        {"huge aspect", [](AiViewParam3D& v) { v.m_aspectRatY = 1e308; }},
        {"tiny width", [](AiViewParam3D& v) { v.m_transLength = 1e-300; }},
        {"subnormal aspect", [](AiViewParam3D& v) { v.m_aspectRatX = 1e-310; }},
        {"zero aspect", [](AiViewParam3D& v) { v.m_aspectRatY = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AiViewParam3D view;
        // Values that differ from the reset ones show which fields are replaced: the centre goes
        // back to 0, while the system length survives.
        view.m_centre.set(1, 2, 3);
        view.m_systemLength = 0.3;
        c.spoil(view);
        const AiViewParam3D kept = view;
        EXPECT_FALSE(aiGl3DViewIsSound(view));
        const AiViewParam3D drawn = aiGl3DDrawnView(view);
        EXPECT_TRUE(aiGl3DViewIsSound(drawn));
        EXPECT_EQ(drawn.m_centre, AiPoint3D(0, 0, 0));
        EXPECT_EQ(drawn.m_transLength, 1.0);
        EXPECT_EQ(drawn.m_systemLength, 0.3);
        double g[3];
        // Even a far point must map to finite numbers with the repaired view.
        aiGl3DMapPoint(drawn, 1e6, -1e6, 1e6, g);
        EXPECT_TRUE(std::isfinite(g[0]) && std::isfinite(g[1]) && std::isfinite(g[2]));
        EXPECT_EQ(view.m_systemLength, kept.m_systemLength); // the record is kept
        EXPECT_TRUE(drawn.m_aspectRatX >= 1e-10 && drawn.m_aspectRatY >= 1e-10);
        // A stored record becomes the drawn one, for the frame to fit.
        EXPECT_TRUE(aiSettleStoredView(view));
        EXPECT_TRUE(aiGl3DViewIsSound(view));
    }
    AiViewParam3D sound;
    sound.m_centre.set(1, 2, 3);
    EXPECT_EQ(aiGl3DDrawnView(sound).m_centre, AiPoint3D(1, 2, 3));
    // False means that nothing had to be replaced.
    EXPECT_FALSE(aiSettleStoredView(sound));
    EXPECT_EQ(sound.m_centre, AiPoint3D(1, 2, 3));
}
