#include "ai_viewparam3d.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "views/cyglsetoutcorrwidget.h"
#include "views/cyglwidget.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "lumVarCastYardViewsGuiTests";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
    }
};
::testing::Environment* const s_glut = ::testing::AddGlobalTestEnvironment(new GlutEnvironment);

constexpr int kWidth = 200;
constexpr int kHeight = 160;
constexpr double kPi = 3.14159265358979323846;

CPLocSystem3D systemAt(double x, double y, double z) {
    CPLocSystem3D sys;
    sys.origin.set(x, y, z);
    return sys;
}

// A segment of one sub-segment along x from its own origin: a 2 m wide, 0.5 m high box outline at both faces, one
// control point on top in the middle; every state's frames equal the casting curve's.
FinSegment* makeSegment(int index, double length) {
    FinSegment* seg = new FinSegment(length, 1, index);
    seg->m_name = ("S" + std::to_string(index)).c_str();
    const CPLocSystem3D start = systemAt(0, 0, 0), end = systemAt(length, 0, 0);
    seg->m_segSystem = start;
    seg->m_sysCastCC = seg->m_sysCastSO = seg->m_sysCastAC = start;
    seg->m_sysCCStart = seg->m_sysSOStart = seg->m_sysACStart = start;
    seg->m_sysCCEnd = seg->m_sysSOEnd = seg->m_sysACEnd = end;
    FinSegSub& sub = seg->sub(0);
    for (int face = 0; face < 2; ++face) {
        CYPolyline leg;
        const double x = face * length;
        for (const AiPoint3D& p :
             {AiPoint3D(x, -1, 0), AiPoint3D(x, 1, 0), AiPoint3D(x, 1, 0.5), AiPoint3D(x, -1, 0.5)})
            leg.append(p);
        (face == 0 ? sub.m_outlineSt : sub.m_outlineEn).append(leg);
    }
    seg->updateOutlineCorners();
    ControlPoint3D cp;
    cp.m_name = "CP";
    cp.m_posLocal = cp.m_posLocal2 = cp.m_posReal = AiPoint3D(length / 2, 0, 0.5);
    sub.m_cps.append(cp);
    return seg;
}

CYMould* addMould(CYCumulData& model, const char* name, const AiPoint3D& origin) {
    CYMould mould;
    mould.m_name = name;
    mould.m_bhSys.origin = origin;
    mould.m_mouldPoints.append(AIString("MP"), AiPoint3D(0, -1.5, 0));
    return model.m_castYard.m_moulds.append(mould);
}

FinSegment* addSegmentInMould(CYCumulData& model, int index, const char* mould, int state) {
    FinSegment* seg = makeSegment(index, 4);
    seg->m_mouldName = mould;
    seg->m_state = state;
    model.m_castYard.m_segments.append(seg);
    return seg;
}

struct Rgb {
    int r, g, b;
    bool near(int R, int G, int B) const {
        return std::abs(r - R) <= 3 && std::abs(g - G) <= 3 && std::abs(b - B) <= 3;
    }
};

double frameError(const CPLocSystem3D& s) {
    const AiPoint3D x = cpSystemDirX(s);
    return std::max({std::fabs(cpVecLength(s.dirY) - 1), std::fabs(cpVecLength(s.dirZ) - 1),
                     std::fabs(cpVecDot(s.dirY, s.dirZ)), std::fabs(cpVecLength(x) - 1)});
}

template <class ViewT> struct Host {
    template <class... Args> explicit Host(Args&&... args) {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "casting yard", wxPoint(0, 0), wxDefaultSize);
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
    Rgb pixel(int x, int y) {
        unsigned char rgb[3] = {0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return Rgb{rgb[0], rgb[1], rgb[2]};
    }
    void finishAnimation() {
        for (int i = 0; i < 200 && view->animationStep() < kAiCameraAnimSteps; ++i)
            view->onAnimationStep();
    }

    wxFrame* frame;
    ViewT* view;
};

// Lights so that a face turned to the viewer shows its colour unchanged: ambient 0.2 plus diffuse 0.8.
void exactColourLights(AiViewParam3D& cam) {
    cam.lightAlfDeg = std::acos(0.8) * 180.0 / kPi;
    cam.lightBetDeg = 0.0;
}

} // namespace

TEST(CYGlPointBetweenFrames, PlacesFacesOnTheirFramesAndBlendsInnerOnes) {
    FinSegment seg(4.0, 1, 0);
    seg.m_segSystem = systemAt(1, 2, 0);
    seg.m_sysCCStart = systemAt(1, 2, 0);
    seg.m_sysCCStart.rotateAroundLocalX(20);
    seg.m_sysCCEnd = systemAt(5, 2, 0);
    const AiPoint3D p(1.0, 0.3, 0.2); // 1 m from the start joint, 3 m before the end joint
    const AiPoint3D g = cpLocalToGlobal(p, seg.m_segSystem);

    // With the casting-curve joints as frames every selector gives the point back.
    for (int selector : {CYGlFace_Inner, CYGlFace_First, CYGlFace_Last}) {
        const AiPoint3D q = cyPointBetweenFrames(p, selector, seg, seg.m_sysCCStart, seg.m_sysCCEnd);
        EXPECT_LT(cpDistance(q, g), 1e-12) << selector;
    }
    // Frames moved: the start face goes with A, the end face with B, an inner point a quarter of the way.
    const CPLocSystem3D A = systemAt(1, 2, 1), B = systemAt(5, 2, 0.2);
    const CPLocSystem3D A0 = seg.m_sysCCStart;
    const struct {
        int selector;
        AiPoint3D expected;
    } cases[] = {
        {CYGlFace_First, cpLocalToGlobal(cpGlobalToLocal(g, A0), A)},
        {CYGlFace_Last, g + AiPoint3D(0, 0, 0.2)},
        {CYGlFace_Inner, cpLocalToGlobal(cpGlobalToLocal(g, A0), A) * 0.75 + (g + AiPoint3D(0, 0, 0.2)) * 0.25},
    };
    for (const auto& c : cases)
        EXPECT_LT(cpDistance(cyPointBetweenFrames(p, c.selector, seg, A, B), c.expected), 1e-12) << c.selector;

    // Joints that do not span the point along x: the point stays where it is.
    seg.m_sysCCEnd = seg.m_sysCCStart;
    EXPECT_LT(cpDistance(cyPointBetweenFrames(p, CYGlFace_Inner, seg, A, B), g), 1e-12);
}

TEST(CYGlBlendSystems, FactorOneGivesTheTargetAndOthersStayOrthonormalAndSymmetric) {
    CPLocSystem3D base = systemAt(1, 2, 3);
    CPLocSystem3D target = systemAt(1.1, 2.05, 2.9);
    target.rotateAroundLocalX(7);
    target.dirY = cpVecRotateAboutAxis(target.dirY, target.dirZ, 0.05);
    target.orthonormalize();

    const CPLocSystem3D same = cyBlendSystems(target, base, 1.0);
    EXPECT_EQ(same.origin.x, target.origin.x);
    EXPECT_EQ(same.dirY.y, target.dirY.y);
    EXPECT_EQ(same.dirZ.z, target.dirZ.z);

    for (double k : {0.0, 0.5, 1.0 + 1e-9, 2.0, 10.0, 100.0, 1000.0, 10000.0}) {
        SCOPED_TRACE(k);
        const CPLocSystem3D s = cyBlendSystems(target, base, k);
        EXPECT_LT(frameError(s), 1e-12);
        AiPoint3D y = base.dirY * (1 - k) + target.dirY * k, z = base.dirZ * (1 - k) + target.dirZ * k;
        cpVecNormalize(y);
        cpVecNormalize(z);
        AiPoint3D bisector = y + z, got = s.dirY + s.dirZ;
        cpVecNormalize(bisector);
        cpVecNormalize(got);
        EXPECT_LT(cpDistance(bisector, got), 1e-9) << "turned symmetrically about the bisector";
        EXPECT_LT(cpDistance(s.origin, base.origin * (1 - k) + target.origin * k), 1e-9);
    }
}

// The box as the view's directions show it fills the view's width or height, whichever it reaches first, but for a
// twentieth on each side, and 8 pixels on a small view; the depth holds the box.
TEST(CYGlFitToBox, KnownBoxesEmptyBoxAndAspect) {
    const AiPoint3D x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const double r = 1 / std::sqrt(2.0);
    const struct {
        AiPoint3D lo, hi;
        AiPoint3D right, up;
        int width, height;
        AiPoint3D centre;
        double length, depth;
    } cases[] = {
        {AiPoint3D(0, 0, 0), AiPoint3D(4, 1, 0.5), x, y, 1000, 800, AiPoint3D(2, 0.5, 0.25), 1.1 * 4, 10},
        {AiPoint3D(0, 0, 0), AiPoint3D(4, 1, 0.5), x, y, 1000, 200, AiPoint3D(2, 0.5, 0.25), 1.1 * 1 / 0.2, 10},
        {AiPoint3D(0, -3, 0), AiPoint3D(1, 3, 0), x, y, 1000, 1250, AiPoint3D(0.5, 0, 0), 1.1 * 6 / 1.25, 10},
        // 100 pixels wide: 8 free on each side.
        {AiPoint3D(0, 0, 0), AiPoint3D(4, 1, 0.5), x, y, 100, 80, AiPoint3D(2, 0.5, 0.25), 4 * 100.0 / 84, 10},
        // Seen at 45 degrees the box's two sides both count across.
        {AiPoint3D(0, 0, 0), AiPoint3D(4, 2, 0), AiPoint3D(r, r, 0), z, 1000, 500, AiPoint3D(2, 1, 0), 1.1 * 6 * r, 10},
        // Along a bridge 200 m long and 4 m wide: deep enough for its ends.
        {AiPoint3D(0, -2, 0), AiPoint3D(200, 2, 1), y, z, 1000, 1000, AiPoint3D(100, 0, 0.5), 1.1 * 4,
         1.2 * 100 / (1.1 * 4)},
        {AiPoint3D(2, 2, 2), AiPoint3D(2, 2, 2), x, y, 1000, 1000, AiPoint3D(2, 2, 2), 1.1, 10}, // a point: 1 across
        {AiPoint3D(1e10, 1e10, 1e10), AiPoint3D(-1e10, -1e10, -1e10), x, y, 1000, 1000, AiPoint3D(0, 0, 0), 1.0,
         10}, // empty
        // No size yet: a square.
        {AiPoint3D(0, 0, 0), AiPoint3D(4, 1, 0.5), x, y, 0, 0, AiPoint3D(2, 0.5, 0.25), 1.1 * 4, 10},
    };
    for (const auto& c : cases) {
        AiPanShotView3D view;
        view.camViewDir[1] = c.right;
        view.camViewDir[2] = c.up;
        view.camViewDir[0] = aiVecCross(c.right, c.up);
        cyGlFitToBox(view, c.lo, c.hi, c.width, c.height);
        EXPECT_LT(cpDistance(view.cenPos, c.centre), 1e-12);
        EXPECT_NEAR(view.glTransLength, c.length, 1e-12);
        EXPECT_NEAR(view.zNearFar, c.depth, 1e-12);
        EXPECT_LT(cpDistance(view.camViewDir[1], c.right), 1e-15) << "the directions stay";
    }
}

TEST(CYGlWidgetGui, FitsTheYardAndStaysOrthonormalWhileAnimating) {
    CYCumulData model;
    addMould(model, "M1", AiPoint3D(10, 0, 0)); // its point at (10, -1.5, 0)
    CYSurveyStation station;
    station.m_name = "T1";
    station.m_sys.origin.set(-2, 4, 1);
    model.m_castYard.m_surveyStations.append(station);
    Host<CYGlWidget> h(&model, nullptr);
    model.m_glMould = h.view;
    AiPoint3D lo, hi;
    h.view->fitBox(lo, hi);
    EXPECT_LT(cpDistance(lo, AiPoint3D(-2, -1.5, 0)), 1e-12);
    EXPECT_LT(cpDistance(hi, AiPoint3D(10, 4, 1)), 1e-12);

    // From the camera looking the other way round to a standard view: every step keeps the directions upright.
    AiViewParam3D& cam = model.m_castYardCamera;
    cam.camViewDir[0] = cam.camViewDir[0] * -1.0;
    cam.camViewDir[1] = cam.camViewDir[1] * -1.0;
    h.view->standardView(0);
    for (int i = 0; i < 200 && h.view->animationStep() < kAiCameraAnimSteps; ++i) {
        h.view->onAnimationStep();
        const AiPoint3D* d = cam.camViewDir;
        EXPECT_LT(std::fabs(cpVecDot(d[0], d[1])) + std::fabs(cpVecDot(d[1], d[2])) + std::fabs(cpVecDot(d[0], d[2])),
                  1e-9);
        EXPECT_NEAR(cpVecLength(d[0]), 1.0, 1e-9);
    }
    EXPECT_NEAR(cam.cenPos.x, 4.0, 1e-9);
    // From above the box is 12 m across and 5.5 m high: its width takes the 200 pixels less a twentieth on each side.
    EXPECT_NEAR(cam.glTransLength, 1.1 * 12.0, 1e-9);

    // The model's interface: an animated fit keeping the directions, a repaint.
    cam.cenPos.set(100, 100, 100);
    model.m_glMould->fitViewAnimated();
    h.finishAnimation();
    EXPECT_NEAR(cam.cenPos.x, 4.0, 1e-9);
    model.m_glMould->refreshView();
    guiTest::flushEvents();
}

// Whether the X window the canvas draws into has the size wx gave the canvas. GTK resizes it in a layout of its own,
// which a loaded machine may run after the events a flush handles: read back before it, a picture is cut off.
bool drawableHasSize(wxWindow* view, int width, int height) {
    typedef unsigned long (*GetXid)(void*);
    static const GetXid getXid = reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    const wxDisplayInfo display = wxGetDisplayInfo();
    void* window = view->GTKGetDrawingWindow();
    if (!getXid || !window || display.type != wxDisplayX11 || !display.dpy)
        return true;
    ::Window root;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    XGetGeometry(static_cast<Display*>(display.dpy), getXid(window), &root, &x, &y, &w, &h, &border, &depth);
    return static_cast<int>(w) == width && static_cast<int>(h) == height;
}

// Fit View right after the window became wide, before the view was drawn at its new size: the fit takes the
// canvas's aspect as it is now, so the yard's points at the top and bottom of its box are drawn inside.
TEST(CYGlWidgetGui, FitViewRightAfterAResizeTakesTheCanvasAsItIsNow) {
    CYCumulData model;
    addMould(model, "M1", AiPoint3D(10, 0, 0)); // its point at (10, -1.5, 0), the lowest of the box
    CYSurveyStation station;
    station.m_name = "T1";
    station.m_sys.origin.set(-2, 4, 1); // the highest
    model.m_castYard.m_surveyStations.append(station);
    Host<CYGlWidget> h(&model, nullptr);
    model.m_glMould = h.view;
    ASSERT_TRUE(h.view->renderFrame());
    ASSERT_DOUBLE_EQ(h.view->aspect(), double(kHeight) / kWidth);

    const int w = 2 * kWidth, ht = kHeight / 2;
    h.frame->SetClientSize(w, ht);
    h.view->SetSize(0, 0, w, ht);
    model.m_glMould->fitViewAnimated();
    h.finishAnimation();
    // The box's 5.5 m height takes the 80 pixels less 8 on each side.
    EXPECT_NEAR(model.m_castYardCamera.glTransLength, 5.5 * w / (ht - 16), 1e-9);

    guiTest::flushEvents();
    for (int round = 0; round < 1000 && !drawableHasSize(h.view, w, ht); ++round)
        guiTest::flushEvents();
    ASSERT_TRUE(drawableHasSize(h.view, w, ht));
    ASSERT_TRUE(h.view->renderFrame());
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * ht * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, ht, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    const AiViewParam3D& cam = model.m_castYardCamera;
    for (const AiPoint3D& p : {AiPoint3D(10, -1.5, 0), AiPoint3D(-2, 4, 1)}) {
        const AiPoint3D v = (p - cam.cenPos) * (1.0 / cam.glTransLength);
        const int x = static_cast<int>((cpVecDot(v, cam.camViewDir[1]) + 0.5) * w);
        const int y = static_cast<int>(ht / 2.0 - cpVecDot(v, cam.camViewDir[2]) * w);
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < ht) << p.x << ", " << p.y << " at " << x << ", " << y;
        bool drawn = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = std::min(std::max(x + dx, 0), w - 1), py = std::min(std::max(y + dy, 0), ht - 1);
                const unsigned char* c = &rgb[(static_cast<size_t>(ht - 1 - py) * w + px) * 3];
                drawn = drawn || c[0] + c[1] + c[2] < 3 * 250;
            }
        EXPECT_TRUE(drawn) << p.x << ", " << p.y;
    }
}

TEST(CYGlWidgetGui, SegmentsInMouldsShowTheirSlabs) {
    const struct {
        int state0, state1;
        bool slab0, slab1;
        bool switch22;
    } cases[] = {
        {FinSegState_AlignMould, FinSegState_PreCastSurvey, true, true, true},
        {FinSegState_SettingOutConf, FinSegState_AlignMould, false, true, true}, // not yet in the mould
        {FinSegState_AlignMould, FinSegState_PreCastSurvey, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state0);
        CYCumulData model;
        addMould(model, "M1", AiPoint3D(10, 0, 0));
        addMould(model, "M2", AiPoint3D(10, 3, 0));
        addSegmentInMould(model, 0, "M1", c.state0);
        addSegmentInMould(model, 1, "M2", c.state1);
        addSegmentInMould(model, 2, "Deleted mould", FinSegState_AlignMould); // skipped without a message
        for (int& s : model.m_viewSwitches)
            s = 1;
        model.m_viewSwitches[CYGlSwitch_Slabs] = c.switch22 ? 1 : 0;
        Host<CYGlWidget> h(&model, nullptr);
        AiViewParam3D& cam = model.m_castYardCamera;
        exactColourLights(cam);
        cam.cenPos.set(12, 1.5, 0.25);
        cam.glTransLength = 8;
        ASSERT_TRUE(h.view->renderFrame());
        // The first slab drawn gets k = 0, the next k = 1.
        const Rgb first = h.pixel(125, 130), second = h.pixel(125, 55);
        if (c.slab0) {
            EXPECT_TRUE(first.near(250, 130, 130)) << first.r << " " << first.g << " " << first.b;
            EXPECT_TRUE(second.near(250, 158, 142)) << second.r << " " << second.g << " " << second.b;
        } else if (c.slab1) {
            EXPECT_TRUE(first.near(255, 255, 255));
            EXPECT_TRUE(second.near(250, 130, 130)) << second.r << " " << second.g << " " << second.b;
        } else {
            EXPECT_TRUE(first.near(255, 255, 255));
            EXPECT_TRUE(second.near(255, 255, 255));
        }
        if (c.slab0) {
            h.view->Refresh(false);
            h.view->Update();
            guiTest::saveScreenshot(h.frame, "lumvar_mould_view.png");
        }
    }
}

TEST(CYGlWidgetGui, TheFixtureYardPaintsWithEverySwitchOn) {
    CYCumulData model;
    cyMakeFixtureProject(model);
    for (int& s : model.m_viewSwitches)
        s = 1;
    {
        Host<CYGlWidget> h(&model, nullptr);
        model.m_glMould = h.view;
        ASSERT_TRUE(h.view->renderFrame());
        for (int& s : model.m_viewSwitches)
            s = 0;
        ASSERT_TRUE(h.view->renderFrame());
    }
    EXPECT_EQ(model.m_glMould, nullptr) << "the view detaches itself";
}

namespace {

// A down-cast segment and its cast pre-segment, matched 1 cm off at the joint.
struct CorrectionPair {
    CorrectionPair() : segment(makeSegment(1, 4)), pre(makeSegment(0, 4)) {
        segment->m_type = 2; // built, cast downwards
        segment->m_state = FinSegState_SettingOut;
        segment->m_finSegPre = pre.get();
        pre->m_state = FinSegState_AsCast;
        pre->m_sysCastAC = pre->m_sysACStart = systemAt(4.01, 0, 0.01);
        pre->m_sysACEnd = systemAt(8.01, 0, 0.01);
        pre->m_llSetOutIdealCh = 1; // no turn towards the pre-segment
    }
    std::unique_ptr<FinSegment> segment, pre;
};

} // namespace

TEST(CYGlSetOutCorrWidgetGui, ShowsTheSegmentPinkBesideItsPreSegmentWithItsOwnSwitches) {
    CYCumulData model;
    for (int& s : model.m_viewSwitches)
        s = 0; // not read by this view
    CorrectionPair pair;
    CYSetOutCorrection correction;
    AiViewParam3D camera;
    Host<CYGlSetOutCorrWidget> h(&model, pair.segment.get(), &correction, &camera, nullptr);
    EXPECT_EQ(h.view->blendFactor(), 1.0);

    // Factor 1: the corrected frame is the pre-segment's as-cast joint, unchanged.
    const CYGlSetOutCorrWidget::Frames f = h.view->frames();
    ASSERT_TRUE(f.hasPre);
    EXPECT_LT(cpDistance(f.F2.origin, AiPoint3D(4.01, 0, 0.01)), 1e-12);
    EXPECT_LT(cpDistance(f.Q1.origin, f.F2.origin), 1e-12);
    EXPECT_LT(cpDistance(f.Q2.origin, AiPoint3D(8.01, 0, 0.01)), 1e-12);
    EXPECT_LT(cpDistance(f.F1.origin, AiPoint3D(0, 0, 0)), 1e-12);

    // The fit takes the reference system and the segment's outline.
    EXPECT_NEAR(camera.cenPos.x, 2.0, 1e-12);
    EXPECT_NEAR(camera.cenPos.y, 0.0, 1e-12);

    exactColourLights(camera);
    camera.cenPos.set(4, 0, 0.25);
    camera.glTransLength = 8;
    ASSERT_TRUE(h.view->renderFrame());
    const Rgb segment = h.pixel(25, 92), pre = h.pixel(162, 92);
    EXPECT_TRUE(segment.near(250, 100, 200)) << segment.r << " " << segment.g << " " << segment.b;
    EXPECT_TRUE(pre.near(250, 200, 100)) << pre.r << " " << pre.g << " " << pre.b;
    h.view->Refresh(false);
    h.view->Update();
    guiTest::saveScreenshot(h.frame, "lumvar_setoutcorr_view.png");

    // Its own switch 22 takes the slabs away.
    h.view->switches()[CYGlSwitch_Slabs] = 0;
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_TRUE(h.pixel(25, 92).near(255, 255, 255));
}

TEST(CYGlSetOutCorrWidgetGui, WithoutPreSegmentTheSegmentLiesOnItsOwnJoints) {
    CYCumulData model;
    std::unique_ptr<FinSegment> segment(makeSegment(3, 4));
    segment->m_sysCCStart = systemAt(10, 5, 0);
    segment->m_sysCCEnd = systemAt(14, 5, 0);
    AiViewParam3D camera;
    Host<CYGlSetOutCorrWidget> h(&model, segment.get(), nullptr, &camera, nullptr);
    const CYGlSetOutCorrWidget::Frames f = h.view->frames();
    EXPECT_FALSE(f.hasPre);
    EXPECT_LT(cpDistance(f.F2.origin, AiPoint3D(4, 0, 0)), 1e-12);
    ASSERT_TRUE(h.view->renderFrame());
}

TEST(CYGlWidgetGui, APreSegmentTakesTheNextSlabColourAndSwitch25HidesTheItems) {
    CYCumulData model;
    addMould(model, "M1", AiPoint3D(10, 0, 0));
    addMould(model, "M2", AiPoint3D(10, 3, 0));
    FinSegment* first = addSegmentInMould(model, 0, "M1", FinSegState_AlignMould);
    addSegmentInMould(model, 1, "M2", FinSegState_PreCastSurvey);
    addSegmentInMould(model, 2, "M1", FinSegState_SettingOut)->m_sysSOStart = systemAt(0, -3, 0); // not in a mould
    // The pre-segment was cast just before the first one: 4 m further back in the same mould.
    std::unique_ptr<FinSegment> pre(makeSegment(9, 4));
    pre->m_state = FinSegState_AsCast;
    pre->m_sysCastAC = pre->m_sysACStart = systemAt(-4, 0, 0);
    pre->m_sysACEnd = systemAt(0, 0, 0);
    first->m_finSegPre = pre.get();
    first->m_jointBHName = "Deleted bulkhead"; // unresolvable: skipped
    for (int& s : model.m_viewSwitches)
        s = 1;
    Host<CYGlWidget> h(&model, nullptr);
    AiViewParam3D& cam = model.m_castYardCamera;
    exactColourLights(cam);
    cam.cenPos.set(12, 1.5, 0.25);
    cam.glTransLength = 8;
    ASSERT_TRUE(h.view->renderFrame());
    const Rgb a = h.pixel(125, 130), b = h.pixel(25, 130), c = h.pixel(125, 55);
    EXPECT_TRUE(a.near(250, 130, 130)) << a.r << " " << a.g << " " << a.b;
    EXPECT_TRUE(b.near(250, 158, 142)) << b.r << " " << b.g << " " << b.b;
    EXPECT_TRUE(c.near(250, 136, 154)) << c.r << " " << c.g << " " << c.b;

    // The control point of the first segment (dark green, fit type 0) and none with switch 25 off.
    auto greenNear = [&h](int x, int y) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (h.pixel(x + dx, y + dy).near(0, 100, 0))
                    return true;
        return false;
    };
    EXPECT_TRUE(greenNear(100, 117));
    model.m_viewSwitches[CYGlSwitch_SegItems] = 0;
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_FALSE(greenNear(100, 117));
}

namespace {

// A long-line bed with two cast segments, one at x = 0 and one at x = 100, only the long-line switch on: each entry
// draws its segment where the bed holds it and where it was cast, both the same here.
void addLongLineBed(CYCumulData& model) {
    CYMould bed;
    bed.m_name = "LL";
    bed.m_longLineCast = CYLongLineKind_LongLine;
    model.m_castYard.m_moulds.append(bed);
    CYLongLinePrep* prep = model.m_bridges.appendNew()->m_longLinePreps.appendNew();
    prep->m_mouldName = "LL";
    for (int i = 0; i < 2; ++i) {
        FinSegment* segment = makeSegment(i, 4);
        segment->m_state = FinSegState_AsCast;
        segment->m_sysCastInCastYard = systemAt(100.0 * i, 0, 0);
        model.m_castYard.m_segments.append(segment);
        CYLLPrepEntry* entry = prep->m_entries.appendNew();
        entry->m_finSegment = segment;
        entry->m_sysStart = systemAt(100.0 * i, 0, 0);
        entry->m_sysEnd = systemAt(100.0 * i + 4, 0, 0);
    }
    for (int& s : model.m_viewSwitches)
        s = 0;
    model.m_viewSwitches[CYGlSwitch_LongLineCast] = 1;
}

} // namespace

// The view keeps the cast long-line entries with the box each drew in: a frame leaves out those outside the view and
// draws those the camera comes to; another exaggeration factor draws them all once again to know their boxes.
TEST(CYGlWidgetGui, LongLineEntriesOutsideTheViewAreLeftOut) {
    CYCumulData model;
    addLongLineBed(model);
    Host<CYGlWidget> h(&model, nullptr);
    model.m_glMould = h.view;
    AiViewParam3D& cam = model.m_castYardCamera;
    cam.glTransLength = 8;
    auto darkPixels = [&h] {
        int dark = 0;
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                const Rgb c = h.pixel(x, y);
                dark += c.r + c.g + c.b < 3 * 128;
            }
        return dark;
    };
    const struct {
        double x;
        double factor;
        int drawn, leftOut;
    } frames[] = {
        {2, 1.0, 1, 1},   // the window's first paint has drawn both and knows their boxes
        {102, 1.0, 1, 1}, // the camera at the other one
        {102, 2.0, 2, 0}, // the boxes hold for one factor
        {102, 2.0, 1, 1},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.x);
        SCOPED_TRACE(f.factor);
        cam.cenPos.set(f.x, 0, 0.25);
        model.m_exagFactors[2] = f.factor;
        ASSERT_TRUE(h.view->renderFrame());
        EXPECT_EQ(h.view->longLineEntriesDrawn(), f.drawn);
        EXPECT_EQ(h.view->longLineEntriesLeftOut(), f.leftOut);
        EXPECT_GT(darkPixels(), 0);
    }
    // Far from both: nothing drawn.
    cam.cenPos.set(50, 0, 0.25);
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_EQ(h.view->longLineEntriesDrawn(), 0);
    EXPECT_EQ(darkPixels(), 0);
}

// When the model lets go of its segments and preparations, the view lets go of what it kept of them before it
// paints again (the sanitizer build reads no freed segment).
TEST(CYGlWidgetGui, ForgetsWhatItKeptWhenTheModelDropsItsSegments) {
    CYCumulData model;
    addLongLineBed(model);
    Host<CYGlWidget> h(&model, nullptr);
    model.m_glMould = h.view;
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_EQ(h.view->longLineEntriesDrawn() + h.view->longLineEntriesLeftOut(), 2);
    model.clear();
    // A new bed of that name: the preparation's segments are gone with the project.
    CYMould bed;
    bed.m_name = "LL";
    bed.m_longLineCast = CYLongLineKind_LongLine;
    model.m_castYard.m_moulds.append(bed);
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_EQ(h.view->longLineEntriesDrawn() + h.view->longLineEntriesLeftOut(), 0);
}

// No pointer into the model lasts from one frame to the next: what a change the view was not told of freed is neither
// read nor drawn.
TEST(CYGlWidgetGui, AChangeTheViewWasNotToldOfLeavesItNothingFreedToRead) {
    CYCumulData model;
    addLongLineBed(model);
    addMould(model, "M1", AiPoint3D(10, 0, 0));
    addSegmentInMould(model, 5, "M1", FinSegState_AlignMould);
    Host<CYGlWidget> h(&model, nullptr);
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_EQ(h.view->longLineEntriesDrawn() + h.view->longLineEntriesLeftOut(), 2);
    model.clear(); // the model has no mould view to tell
    ASSERT_TRUE(h.view->renderFrame());
    EXPECT_EQ(h.view->longLineEntriesDrawn() + h.view->longLineEntriesLeftOut(), 0);
}
