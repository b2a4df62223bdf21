#include "ai_viewparam3d.h"
#include "gl_back_buffer.h"
#include "gl_picture_diff.h"
#include "gui_harness.h"
#include "model/cp_system3d.h"
#include "model/cy_bridge.h"
#include "model/cy_segstate.h"
#include "model/tests/cy_project_fixture.h"
#include "shared/tests/ngl_busy_noting.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

class GlutEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        int argc = 1;
        char name[] = "lumVarViewsGuiTests";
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

// A segment of one sub-segment from x0 along x: a 2 m wide, 0.5 m high box outline at both faces, one control
// point on top in the middle; every state's frames equal the casting curve's.
FinSegment* addSegment(CYCumulData& model, int index, double x0, double length) {
    FinSegment* seg = new FinSegment(length, 1, index);
    seg->m_name = ("S" + std::to_string(index)).c_str();
    const CPLocSystem3D start = systemAt(x0, 0, 0), end = systemAt(x0 + length, 0, 0);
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
    model.m_castYard.m_segments.append(seg);
    return seg;
}

void onlySwitches(CYCumulData& model, std::initializer_list<int> on) {
    for (int& s : model.m_viewSwitches)
        s = 0;
    for (int n : on)
        model.m_viewSwitches[n] = 1;
}

// The camera centred on the visible segments' casting curves and as wide as their largest extent, its directions
// kept: the framing the comparisons of pictures below were measured at, whatever the fit adds around the states shown.
void frameCastingCurves(CYCumulData& model) {
    AiPoint3D lo(1e10, 1e10, 1e10), hi(-1e10, -1e10, -1e10);
    for (const FinSegment* segment : model.m_castYard.m_segments)
        if (segment->m_visible)
            mainGlExtendFitBox(*segment, lo, hi);
    AiViewParam3D& camera = model.m_mainCamera;
    camera.cenPos = (lo + hi) * 0.5;
    camera.glTransLength = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    camera.zNearFar = 10.0;
}

// The three states with their control points, edges and systems: what the leave-outs of a view at rest work on.
void showStatesWithMarkersAndEdges(CYCumulData& model) {
    onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_SettingOut, MainGlSwitch_AsCast,
                         MainGlSwitch_ControlPoints, MainGlSwitch_Edges, MainGlSwitch_SegSystems});
}

struct Rgb {
    int r, g, b;
    bool near(int R, int G, int B) const {
        return std::abs(r - R) <= 3 && std::abs(g - G) <= 3 && std::abs(b - B) <= 3;
    }
};

// The global view in a canvas of kWidth x kHeight pixels, or of the size given.
struct View {
    explicit View(CYCumulData& model, const wxSize& size = wxSize(kWidth, kHeight)) : size(size) {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "global view", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(size);
        view = new MainGlWidget(frame, &model, nullptr);
        model.m_glMain = view;
        view->SetSize(0, 0, size.x, size.y);
        frame->Show();
        guiTest::flushEvents();
    }
    ~View() {
        frame->Destroy();
        guiTest::flushEvents();
    }
    Rgb pixel(int x, int y) {
        unsigned char rgb[3] = {0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(x, size.y - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return Rgb{rgb[0], rgb[1], rgb[2]};
    }
    void finishAnimation() {
        for (int i = 0; i < 200 && view->animationStep() < kAiCameraAnimSteps; ++i)
            view->onAnimationStep();
    }

    wxSize size;
    wxFrame* frame;
    MainGlWidget* view;
};

double maxFrameDifference(const CPFullSystem3D& a, const CPLocSystem3D& b) {
    const CPFullSystem3D f = cpFullSystem(b);
    double d = 0;
    for (const auto& pair : {std::make_pair(a.origin, f.origin), std::make_pair(a.dirX, f.dirX),
                             std::make_pair(a.dirY, f.dirY), std::make_pair(a.dirZ, f.dirZ)})
        d = std::max(d, cpDistance(pair.first, pair.second));
    return d;
}

// The camera turned to one of the standard views, where slabs, edges and points overlap at an angle.
void standard(AiViewParam3D& c, int type) {
    AiPanShotView3D view;
    c.toPanShot(view);
    aiSetStandardView(view, type);
    c.setFromPanShot(view);
}

void turned(AiViewParam3D& c) {
    standard(c, 5);
}

} // namespace

TEST(MainGlWidgetColours, FollowThePositionInTheSegmentList) {
    const struct {
        int position;
        AiRgb curve, setOut, asCast, slab;
    } cases[] = {
        {0, {150, 10, 10}, {10, 10, 150}, {10, 150, 10}, {250, 130, 130}},
        {1, {150, 38, 22}, {38, 22, 150}, {38, 150, 22}, {250, 158, 142}},
        {7, {150, 56, 44}, {56, 44, 150}, {56, 150, 44}, {250, 176, 164}},
        {50, {150, 10, 10}, {10, 10, 150}, {10, 150, 10}, {250, 130, 130}},
    };
    auto same = [](const AiRgb& a, const AiRgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_TRUE(same(mainGlSegmentColour(c.position, MainGlState_CastingCurve), c.curve));
        EXPECT_TRUE(same(mainGlSegmentColour(c.position, MainGlState_SettingOut), c.setOut));
        EXPECT_TRUE(same(mainGlSegmentColour(c.position, MainGlState_AsCast), c.asCast));
        EXPECT_TRUE(same(mainGlSlabColour(c.position, MainGlState_CastingCurve), c.slab));
        EXPECT_TRUE(same(mainGlSegmentColour(c.position, 7), (AiRgb{150, 150, 150})));
    }
}

TEST(MainGlWidgetDisplaySystems, EqualTheRealFramesWithFactorOneAndMagnifyOtherwise) {
    FinSegment seg(3.0, 1, 0);
    seg.m_sysCastCC = systemAt(1, 2, 3);
    seg.m_sysCCStart = systemAt(1, 2, 3);
    seg.m_sysCCEnd = systemAt(4, 2, 3);
    seg.m_sysCastSO = systemAt(1, 2.001, 3);
    seg.m_sysCastSO.rotateAroundLocalX(0.3);
    seg.m_sysSOStart = seg.m_sysCastSO;
    seg.m_sysSOEnd = systemAt(4, 2.001, 3.002);
    seg.m_sysCastAC = systemAt(1.0005, 2.002, 3);
    seg.m_sysCastAC.rotateAroundLocalX(-0.2);
    seg.m_sysACStart = seg.m_sysCastAC;
    seg.m_sysACEnd = systemAt(4.001, 2.0015, 2.999);
    seg.m_state = FinSegState_AsCast;

    mainGlUpdateDisplaySystems(seg, 1.0, 1.0);
    const CPLocSystem3D* setOut[3] = {&seg.m_sysCastSO, &seg.m_sysSOStart, &seg.m_sysSOEnd};
    const CPLocSystem3D* asCast[3] = {&seg.m_sysCastAC, &seg.m_sysACStart, &seg.m_sysACEnd};
    for (int k = 0; k < 3; ++k) {
        EXPECT_LT(maxFrameDifference(seg.m_displaySystems[k], *setOut[k]), 1e-12) << k;
        EXPECT_LT(maxFrameDifference(seg.m_displaySystems[kCyDisplayAsCastFirst + k], *asCast[k]), 1e-12) << k;
    }

    // A 1 mm setting-out deviation is drawn as 10 mm; the as-cast one follows the magnified setting out.
    FinSegment plain(3.0, 1, 1);
    plain.m_sysCastCC = plain.m_sysCCStart = plain.m_sysCCEnd = systemAt(0, 0, 0);
    plain.m_sysSOStart = plain.m_sysSOEnd = plain.m_sysACStart = plain.m_sysACEnd = systemAt(0, 0, 0);
    plain.m_sysCastSO = systemAt(0, 0.001, 0);
    plain.m_sysCastAC = systemAt(0, 0.002, 0);
    plain.m_state = FinSegState_AsCast;
    mainGlUpdateDisplaySystems(plain, 10.0, 10.0);
    EXPECT_NEAR(plain.m_displaySystems[0].origin.y, 0.01, 1e-15);
    EXPECT_NEAR(plain.m_displaySystems[kCyDisplayAsCastFirst].origin.y, 0.02, 1e-15);

    // Below state 1 nothing is written.
    FinSegment fresh(3.0, 1, 2);
    fresh.m_displaySystems[0].origin.set(7, 7, 7);
    mainGlUpdateDisplaySystems(fresh, 1.0, 1.0);
    EXPECT_EQ(fresh.m_displaySystems[0].origin.x, 7);
}

// The view is 200 x 160 pixels: the box as seen from above or from the side takes its width less a twentieth on each
// side, or, where the box shows higher than 0.8 of its width, its height less 8 pixels on each side.
TEST(MainGlWidgetGui, FitRuleOnKnownBoxes) {
    const struct {
        double x0, length;
        bool hidden;
        AiPoint3D centre;
        double fitted, fittedSide;
    } cases[] = {
        {0, 4, false, AiPoint3D(2, 0, 0.25), 1.1 * 4, 1.1 * 4},           // the length across
        {5, 1, false, AiPoint3D(5.5, 0, 0.25), 2 * 200.0 / 144, 1.1 * 1}, // from above the 2 m width upwards
        {0, 4, true, AiPoint3D(0, 0, 0), 1, 1},                           // all hidden: the empty box
    };
    for (const auto& c : cases) {
        CYCumulData model;
        FinSegment* seg = addSegment(model, 0, c.x0, c.length);
        seg->m_visible = c.hidden ? 0 : 1;
        View v(model);
        v.view->fitAll(); // made before the canvas had its size, the view fits again at it
        const AiViewParam3D& cam = model.m_mainCamera;
        EXPECT_NEAR(cam.cenPos.x, c.centre.x, 1e-12);
        EXPECT_NEAR(cam.cenPos.y, c.centre.y, 1e-12);
        EXPECT_NEAR(cam.cenPos.z, c.centre.z, 1e-12);
        EXPECT_NEAR(cam.glTransLength, c.fitted, 1e-12);
        EXPECT_DOUBLE_EQ(cam.zNearFar, 10.0);
        // The standard view fits as its own directions show the box: never a length of 0.
        model.m_mainCamera.glTransLength = 33;
        v.view->standardView(1);
        v.finishAnimation();
        EXPECT_NEAR(cam.glTransLength, c.fittedSide, 1e-12);
        EXPECT_NEAR(cam.camViewDir[0].y, -1, 1e-12) << "System XZ looks along +y";
    }
}

TEST(MainGlWidgetGui, AControlPointShowsItsSegmentColourOnWhite) {
    CYCumulData model;
    addSegment(model, 0, 0, 4);
    addSegment(model, 1, 10, 4)->m_visible = 0; // keeps the first segment's position and colour
    onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_ControlPoints});
    View v(model);
    model.m_mainCamera.glTransLength = 4;
    model.m_mainCamera.cenPos.set(2, 0, 0.25);
    ASSERT_TRUE(v.view->renderFrame());
    EXPECT_TRUE(v.pixel(100, 80).near(150, 10, 10));
    EXPECT_TRUE(v.pixel(100, 90).near(255, 255, 255));

    onlySwitches(model, {});
    v.view->refreshView();
    ASSERT_TRUE(v.view->renderFrame());
    EXPECT_TRUE(v.pixel(100, 80).near(255, 255, 255));
}

// Segments destroyed before their remover tells the view (an open replaces them, and a window it closes repaints the
// view first) are never drawn from: the next frame is built from what the model has.
TEST(MainGlWidgetGui, SegmentsGoneUntoldAreNeverDrawnFrom) {
    CYCumulData model;
    FinSegment* seg = addSegment(model, 0, 0, 4);
    CYTopoHint hint;
    hint.m_name = "F0";
    hint.m_posGlobal = AiPoint3D(2, 0, 0.5);
    seg->m_topoHintsStart.append(hint);
    onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_ControlPoints, MainGlSwitch_TopoHints});
    View v(model);
    model.m_mainCamera.glTransLength = 4;
    model.m_mainCamera.cenPos.set(2, 0, 0.25);
    ASSERT_TRUE(v.view->renderFrame());
    EXPECT_FALSE(v.pixel(100, 80).near(255, 255, 255));

    cyFreeSegmentList(model.m_castYard.m_segments);
    ASSERT_TRUE(v.view->renderFrame());
    EXPECT_TRUE(v.pixel(100, 80).near(255, 255, 255));
}

TEST(MainGlWidgetGui, EachStateIsDrawnFromItsSegmentState) {
    const struct {
        int segState;
        bool setOut, asCast;
    } cases[] = {{FinSegState_CastingCurve, false, false},
                 {FinSegState_PreCastSurvey, true, false},
                 {FinSegState_AsCast, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segState);
        CYCumulData model;
        FinSegment* seg = addSegment(model, 0, 0, 4);
        // Set out 1 m to +y (50 pixels up), cast 1 m to -y (50 pixels down).
        seg->m_sysCastSO = seg->m_sysSOStart = systemAt(0, 1, 0);
        seg->m_sysSOEnd = systemAt(4, 1, 0);
        seg->m_sysCastAC = seg->m_sysACStart = systemAt(0, -1, 0);
        seg->m_sysACEnd = systemAt(4, -1, 0);
        seg->m_state = c.segState;
        onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_SettingOut, MainGlSwitch_AsCast,
                             MainGlSwitch_ControlPoints});
        model.m_exagFactors[0] = model.m_exagFactors[1] = 1.0;
        View v(model);
        model.m_mainCamera.glTransLength = 4;
        model.m_mainCamera.cenPos.set(2, 0, 0.25);
        ASSERT_TRUE(v.view->renderFrame());
        EXPECT_TRUE(v.pixel(100, 80).near(150, 10, 10));
        EXPECT_EQ(v.pixel(100, 30).near(10, 10, 150), c.setOut);
        EXPECT_EQ(v.pixel(100, 130).near(10, 150, 10), c.asCast);
        EXPECT_TRUE(seg->globalPointBetweenJoints(AiPoint3D(0, 0, 0), FinSegState_AsCast, 1).y < 0 || !c.asCast)
            << "the model's point function reads the display systems the view wrote";
    }
}

TEST(MainGlWidgetGui, FitSegmentsTakesTheFilteredSegmentsOfTheSequence) {
    CYCumulData model;
    cyMakeGeneratedProject(model, 3, 1, 2);
    ASSERT_EQ(model.m_castYard.m_segments.count(), 3);
    View v(model);
    const BridgeInfo& bridge = model.m_bridges.first()->item;
    const CastSeqInfo& seq = bridge.m_castSeqs[CastSeqKind_Def].first()->item;
    const FinSegment* middle = bridge.finSegmentAt(1);
    ASSERT_NE(middle, nullptr);
    const_cast<FinSegment*>(middle)->m_visible = 0; // not consulted
    TTAiList<int> filter;
    filter.append(middle->m_segIndex);
    v.view->fitSegments(&bridge, seq.m_indexList, filter);
    v.finishAnimation();
    AiPoint3D lo(1e10, 1e10, 1e10), hi(-1e10, -1e10, -1e10);
    mainGlExtendShownBox(*middle, model.m_viewSwitches[MainGlSwitch_SettingOut] != 0,
                         model.m_viewSwitches[MainGlSwitch_AsCast] != 0, lo, hi);
    EXPECT_NEAR(model.m_mainCamera.cenPos.x, (lo.x + hi.x) / 2, 1e-9);
    AiPanShotView3D fitted;
    model.m_mainCamera.toPanShot(fitted);
    mainGlFitToBox(fitted, lo, hi, kWidth, kHeight);
    EXPECT_NEAR(model.m_mainCamera.glTransLength, fitted.glTransLength, 1e-9);
    EXPECT_GE(fitted.glTransLength, kAiFitMargin * (hi.x - lo.x) - 1e-9);

    // A filter naming no segment of the list, or an empty list: nothing happens.
    const AiPoint3D centre = model.m_mainCamera.cenPos;
    TTAiList<int> none;
    none.append(999);
    v.view->fitSegments(&bridge, seq.m_indexList, none);
    v.view->fitSegments(&bridge, TTAiList<int>(), TTAiList<int>());
    EXPECT_EQ(v.view->animationStep(), kAiCameraAnimSteps);
    EXPECT_DOUBLE_EQ(model.m_mainCamera.cenPos.x, centre.x);
}

TEST(MainGlWidgetGui, TheWholeSceneDrawsAndTheViewDetachesFromTheModel) {
    CYCumulData model;
    cyMakeGeneratedProject(model, 4, 3, 4);
    for (int& s : model.m_viewSwitches)
        s = 1;
    {
        View v(model);
        ASSERT_TRUE(v.view->renderFrame());
        guiTest::saveScreenshot(v.frame, "lumvar_global_view.png");
        EXPECT_EQ(model.m_glMain, v.view);
    }
    EXPECT_EQ(model.m_glMain, nullptr);
}

namespace {

FinSegment* firstSegment(CYCumulData& model) {
    return model.m_castYard.m_segments.first()->item;
}

} // namespace

TEST(MainGlWidgetGui, AChangeOfTheDataShowsInTheNextPicture) {
    const Rgb curve{150, 10, 10}, secondCurve{150, 38, 22}, setOut{10, 10, 150}, white{255, 255, 255};
    using Change = void (*)(CYCumulData&, MainGlWidget&);
    // The setting out stands 0.1 m to +y: 1 m (50 pixels) up with the factor 10 once the segment reaches it.
    const struct {
        const char* name;
        Change prepare; // before the first picture
        Change change;
        int x, y;
        Rgb before, after;
    } cases[] = {
        {"control points switched off", nullptr,
         [](CYCumulData& m, MainGlWidget&) { m.m_viewSwitches[MainGlSwitch_ControlPoints] = 0; }, 100, 80, curve,
         white},
        {"segment hidden", nullptr, [](CYCumulData& m, MainGlWidget&) { firstSegment(m)->m_visible = 0; }, 100, 80,
         curve, white},
        {"segment set out", nullptr,
         [](CYCumulData& m, MainGlWidget&) { firstSegment(m)->m_state = FinSegState_SettingOut; }, 100, 30, white,
         setOut},
        {"exaggeration raised",
         [](CYCumulData& m, MainGlWidget&) {
             firstSegment(m)->m_state = FinSegState_SettingOut;
             m.m_exagFactors[0] = 1.0;
         },
         [](CYCumulData& m, MainGlWidget&) { m.m_exagFactors[0] = 10.0; }, 100, 30, white, setOut},
        {"setting out moved", [](CYCumulData& m, MainGlWidget&) { firstSegment(m)->m_state = FinSegState_SettingOut; },
         [](CYCumulData& m, MainGlWidget&) { firstSegment(m)->m_sysCastSO.origin.y = -0.1; }, 100, 130, white, setOut},
        {"control point moved", nullptr,
         [](CYCumulData& m, MainGlWidget&) {
             firstSegment(m)->sub(0).m_cps.first()->item.m_posLocal = AiPoint3D(2, 1, 0.5);
         },
         100, 30, white, curve},
        {"segment added", nullptr,
         [](CYCumulData& m, MainGlWidget&) {
             addSegment(m, 1, 0, 4)->sub(0).m_cps.first()->item.m_posLocal = AiPoint3D(1, 0, 0.5);
         },
         50, 80, white, secondCurve},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CYCumulData model;
        FinSegment* seg = addSegment(model, 0, 0, 4);
        seg->m_sysCastSO = seg->m_sysSOStart = systemAt(0, 0.1, 0);
        seg->m_sysSOEnd = systemAt(4, 0.1, 0);
        onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_SettingOut, MainGlSwitch_ControlPoints});
        model.m_exagFactors[0] = model.m_exagFactors[1] = 10.0;
        View v(model);
        if (c.prepare) {
            c.prepare(model, *v.view);
            v.view->refreshView();
        }
        model.m_mainCamera.glTransLength = 4;
        model.m_mainCamera.cenPos.set(2, 0, 0.25);
        ASSERT_TRUE(v.view->renderFrame());
        const Rgb before = v.pixel(c.x, c.y);
        EXPECT_TRUE(before.near(c.before.r, c.before.g, c.before.b)) << before.r << " " << before.g << " " << before.b;
        c.change(model, *v.view);
        // Whoever changes the model tells the view (the frame's paths are held in the frame's tests).
        v.view->refreshView();
        ASSERT_TRUE(v.view->renderFrame());
        const Rgb after = v.pixel(c.x, c.y);
        EXPECT_TRUE(after.near(c.after.r, c.after.g, c.after.b)) << after.r << " " << after.g << " " << after.b;
    }
}

namespace {

std::vector<unsigned char> readFrame() {
    return glTestBackBufferRgb(kWidth, kHeight);
}

// Pixels where a channel of the two frames differs by more than the tolerance.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int tolerance) {
    int n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        for (size_t k = 0; k < 3; ++k)
            if (std::abs(int(a[i + k]) - int(b[i + k])) > tolerance) {
                ++n;
                break;
            }
    return n;
}

// The frame drawn straight from the model and from the kept scene.
void drawBoth(MainGlWidget& view, std::vector<unsigned char>& direct, std::vector<unsigned char>& kept) {
    view.setDirectDrawing(true);
    ASSERT_TRUE(view.renderFrame());
    direct = readFrame();
    view.setDirectDrawing(false);
    ASSERT_TRUE(view.renderFrame());
    kept = readFrame();
}

} // namespace

TEST(MainGlWidgetGui, TheKeptSceneShowsWhatDrawingFromTheModelShows) {
    CYCumulData model;
    cyMakeGeneratedProject(model, 6, 3, 4);
    for (int& s : model.m_viewSwitches)
        s = 1;
    model.m_exagFactors[0] = model.m_exagFactors[1] = 10.0;
    View v(model);
    frameCastingCurves(model);
    // The fitted camera, zoomed in off the centre, and turned: lit slabs, points, lines and labels.
    const struct {
        const char* name;
        void (*camera)(AiViewParam3D&);
    } cameras[] = {
        {"fitted", [](AiViewParam3D&) {}},
        {"zoomed",
         [](AiViewParam3D& c) {
             c.glTransLength *= 0.4;
             c.cenPos = c.cenPos + AiPoint3D(1.5, 0.5, 0);
         }},
        {"turned", turned},
    };
    const std::vector<unsigned char> white(3 * kWidth * kHeight, 255);
    for (const auto& c : cameras) {
        SCOPED_TRACE(c.name);
        c.camera(model.m_mainCamera);
        std::vector<unsigned char> direct, kept;
        ASSERT_NO_FATAL_FAILURE(drawBoth(*v.view, direct, kept));
        ASSERT_TRUE(v.view->renderFrame());
        EXPECT_EQ(differingPixels(readFrame(), kept, 0), 0) << "a repaint of the kept scene";
        // Not an empty picture (turned, the labels that would overlap others are left out: fewer pixels drawn).
        const int drawn = differingPixels(direct, white, 16);
        EXPECT_GT(drawn, kWidth * kHeight / 40);
        // The same picture but for the rounding of the transform: a few pixels at the edges of smoothed lines.
        EXPECT_LE(differingPixels(direct, kept, 40), drawn / 200) << "of " << drawn;
        EXPECT_GT(v.view->sceneBytes(), 0u);
    }
}

TEST(MainGlWidgetGui, ALabelStartingLeftOfTheViewShowsItsPartInside) {
    CYCumulData model;
    addSegment(model, 0, 0, 4)->m_name = "SSSS";
    onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_SegNames});
    View v(model);
    // The name stands at x = 2 m: 3 pixels left of the view's edge.
    model.m_mainCamera.glTransLength = 4;
    model.m_mainCamera.cenPos.set(2 + 4 * (0.5 + 3.0 / kWidth), 0, 0.3);
    ASSERT_TRUE(v.view->renderFrame());
    int grey = 0;
    for (int y = 50; y < 90; ++y)
        for (int x = 0; x < 40; ++x)
            grey += v.pixel(x, y).near(255, 255, 255) ? 0 : 1;
    EXPECT_GT(grey, 10);
}

TEST(MainGlWidgetGui, ARenamedSegmentShowsItsNewNameInTheNextPicture) {
    // Each label is measured once while its text stays: a new name is measured anew, the picture of the old name
    // comes back with it. Whoever renames tells the view, as the general tab does.
    CYCumulData model;
    addSegment(model, 0, 0, 4)->m_name = "WWWW";
    addSegment(model, 1, 4, 4);
    onlySwitches(model, {MainGlSwitch_SegNames});
    View v(model);
    v.view->fitAll();
    ASSERT_TRUE(v.view->renderFrame());
    const std::vector<unsigned char> before = readFrame();
    EXPECT_EQ(v.view->labelLayer().labels().at(0).ascii, "WWWW");
    model.m_castYard.m_segments.first()->item->m_name = "I";
    v.view->refreshView();
    ASSERT_TRUE(v.view->renderFrame());
    EXPECT_EQ(v.view->labelLayer().labels().at(0).ascii, "I");
    const std::vector<unsigned char> renamed = readFrame();
    const std::vector<unsigned char> white(3 * kWidth * kHeight, 255);
    EXPECT_LT(differingPixels(renamed, white, 16) * 2, differingPixels(before, white, 16));
    model.m_castYard.m_segments.first()->item->m_name = "WWWW";
    v.view->refreshView();
    ASSERT_TRUE(v.view->renderFrame());
    EXPECT_EQ(differingPixels(readFrame(), before, 0), 0);
}

// The names the view shows are kept with its scene: whatever changes them, the view is told and holds them anew.
TEST(MainGlWidgetGui, TheLabelLayerFollowsTheSwitchesAndTheSegments) {
    using Change = void (*)(CYCumulData&);
    const struct {
        const char* name;
        Change change;
        std::vector<std::string> texts;
    } cases[] = {
        {"as built", [](CYCumulData&) {}, {"S0", "S1", "CP", "CP"}},
        {"segment names off", [](CYCumulData& m) { m.m_viewSwitches[MainGlSwitch_SegNames] = 0; }, {"CP", "CP"}},
        {"control point names off", [](CYCumulData& m) { m.m_viewSwitches[MainGlSwitch_CpNames] = 0; }, {"S0", "S1"}},
        {"station labels on",
         [](CYCumulData& m) { m.m_viewSwitches[MainGlSwitch_StationLabels] = 1; },
         {"S0", "S1", "CP", "CP", "12.500"}},
        {"a segment hidden", [](CYCumulData& m) { firstSegment(m)->m_visible = 0; }, {"S1", "CP"}},
        {"a segment renamed",
         [](CYCumulData& m) {
             firstSegment(m)->m_name = "\xC4"
                                       "x";
         },
         {"Aex", "S1", "CP", "CP"}},
        {"a control point moved",
         [](CYCumulData& m) { firstSegment(m)->sub(0).m_cps.first()->item.m_posLocal = AiPoint3D(2, 1.5, 0.5); },
         {"S0", "S1", "CP", "CP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CYCumulData model;
        addSegment(model, 0, 0, 4);
        addSegment(model, 1, 4, 4);
        CYStationMark mark;
        mark.m_station = 12.5;
        model.m_stationMarks.append(mark);
        onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_SegNames, MainGlSwitch_CpNames});
        View v(model);
        v.view->fitAll();
        ASSERT_TRUE(v.view->renderFrame());
        c.change(model);
        v.view->refreshView();
        ASSERT_TRUE(v.view->renderFrame());
        std::vector<std::string> texts;
        for (const AiGlLabelLayer::Label& label : v.view->labelLayer().labels())
            texts.push_back(label.ascii);
        EXPECT_EQ(texts, c.texts);
        // The first segment's control point name stands at its point.
        const FinSegment& first = *firstSegment(model);
        const std::vector<AiGlLabelLayer::Label>& labels = v.view->labelLayer().labels();
        const auto cp = std::find_if(labels.begin(), labels.end(),
                                     [](const AiGlLabelLayer::Label& label) { return label.ascii == "CP"; });
        if (first.m_visible && cp != labels.end())
            EXPECT_EQ(cp->at.y, first.sub(0).m_cps.first()->item.m_posLocal.y);
    }
}

namespace {

// Every sub-segment face an outline of two polylines, 5 m wide and 0.5 m high, that meet the next sub-segment's;
// the setting out and the cast a few millimetres beside the casting curve.
void addSmallOutlines(CYCumulData& model) {
    for (FinSegment* seg : model.m_castYard.m_segments) {
        for (int s = 0; s < seg->countSub(); ++s) {
            FinSegSub& sub = seg->sub(s);
            const double x0 = 3.0 * s / seg->countSub(), x1 = 3.0 * (s + 1) / seg->countSub();
            for (int face = 0; face < 2; ++face) {
                CYOutline& outline = face == 0 ? sub.m_outlineSt : sub.m_outlineEn;
                outline.clear();
                const double x = face == 0 ? x0 : x1;
                for (double side : {-2.5, 2.5}) {
                    CYPolyline* leg = outline.appendNew();
                    for (const AiPoint3D& p : {AiPoint3D(x, 0, 0), AiPoint3D(x, side, 0.1), AiPoint3D(x, side, 0.5)})
                        leg->append(p);
                }
            }
        }
        seg->updateOutlineCorners();
        for (auto sys : {std::make_pair(&seg->m_sysCastSO, &seg->m_sysCastCC),
                         std::make_pair(&seg->m_sysSOStart, &seg->m_sysCCStart),
                         std::make_pair(&seg->m_sysSOEnd, &seg->m_sysCCEnd)}) {
            *sys.first = *sys.second;
            sys.first->origin.y += 0.002;
        }
        for (auto sys : {std::make_pair(&seg->m_sysCastAC, &seg->m_sysCastCC),
                         std::make_pair(&seg->m_sysACStart, &seg->m_sysCCStart),
                         std::make_pair(&seg->m_sysACEnd, &seg->m_sysCCEnd)}) {
            *sys.first = *sys.second;
            sys.first->origin.y -= 0.003;
        }
    }
}

// Pixels that are background in one frame and a line's colour in the other.
int backgroundSwaps(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    auto white = [](const std::vector<unsigned char>& f, size_t i) {
        return f[i] >= 250 && f[i + 1] >= 250 && f[i + 2] >= 250;
    };
    int n = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3)
        if (white(a, i) != white(b, i) && differingPixels({a[i], a[i + 1], a[i + 2]}, {b[i], b[i + 1], b[i + 2]}, 64))
            ++n;
    return n;
}

} // namespace

namespace {

// A camera looking with these right and up directions (unit, square to each other).
void lookWith(AiViewParam3D& camera, const AiPoint3D& right, const AiPoint3D& up) {
    AiPanShotView3D view;
    camera.toPanShot(view);
    view.camViewDir[1] = right;
    view.camViewDir[2] = up;
    view.camViewDir[0] = aiVecCross(right, up);
    camera.setFromPanShot(view);
}

// Where the segment's points lie in the camera's view volume, as shares of the view's half width, half height and
// half depth: the largest of each over the points of its faces, its joint frames' origins and its control points in
// each state the segment has reached, the setting out and the as-cast state through the display systems the view
// wrote.
struct ViewReach {
    double across = 0, up = 0, depth = 0;
};

ViewReach reachOf(const FinSegment& segment, const AiViewParam3D& camera, double aspect) {
    TTAiList<AiPoint3D> points;
    for (int state : {FinSegState_CastingCurve, FinSegState_SettingOut, FinSegState_AsCast}) {
        if (segment.m_state < state)
            continue;
        const int last = segment.countSub() - 1;
        for (int i = 0; i <= last; ++i) {
            for (const CYPolyline& leg : segment.sub(i).m_outlineSt)
                for (const AiPoint3D& p : leg)
                    points.append(segment.globalPointBetweenJoints(p, state, i == 0 ? 1 : 0));
            for (const CYPolyline& leg : segment.sub(i).m_outlineEn)
                for (const AiPoint3D& p : leg)
                    points.append(segment.globalPointBetweenJoints(p, state, i == last ? 2 : 0));
        }
        const CPFullSystem3D* frames = state == FinSegState_CastingCurve ? nullptr
                                       : state == FinSegState_SettingOut
                                           ? &segment.m_displaySystems[0]
                                           : &segment.m_displaySystems[kCyDisplayAsCastFirst];
        points.append(frames ? frames[1].origin : segment.m_sysCCStart.origin);
        points.append(frames ? frames[2].origin : segment.m_sysCCEnd.origin);
        for (int i = 0; i <= last; ++i)
            for (const ControlPoint3D& cp : segment.sub(i).m_cps)
                points.append(frames ? cpFullLocalToGlobal(
                                           state == FinSegState_SettingOut ? cp.m_posLocal2 : cp.m_posReal, frames[0])
                                     : cpLocalToGlobal(cp.m_posLocal, segment.m_sysCastCC));
    }
    ViewReach reach;
    const double t = camera.glTransLength;
    for (const AiPoint3D& p : points) {
        const AiPoint3D v = (p - camera.cenPos) * (1.0 / t);
        reach.across = std::max(reach.across, std::fabs(aiVecDot(v, camera.camViewDir[1])) / 0.5);
        reach.up = std::max(reach.up, std::fabs(aiVecDot(v, camera.camViewDir[2])) / (0.5 * aspect));
        reach.depth = std::max(reach.depth, std::fabs(aiVecDot(v, camera.camViewDir[0])) / camera.zNearFar);
    }
    return reach;
}

} // namespace

// Fit View shows every visible segment whole, with a margin, whatever the canvas's shape and the directions the view
// looks in: no point of a segment reaches the outer 3 % of the view's width or height or leaves its depth, the border
// of the picture is background, and the bridge fills the view along its longer side on screen.
TEST(MainGlWidgetGui, FitViewShowsEverySegmentWholeWithAMargin) {
    const double r = 1 / std::sqrt(2.0), u = 1 / std::sqrt(6.0);
    const struct {
        const char* name;
        AiPoint3D right, up;
    } directions[] = {
        {"from above", AiPoint3D(1, 0, 0), AiPoint3D(0, 1, 0)},
        {"from the side", AiPoint3D(1, 0, 0), AiPoint3D(0, 0, 1)},
        {"along the bridge", AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1)},
        {"from an angle", AiPoint3D(r, r, 0), AiPoint3D(-u, u, 2 * u)},
    };
    const wxSize shapes[] = {wxSize(480, 120), wxSize(120, 400), wxSize(96, 72)};
    // 42 segments of 3 m along x, every state shown (the deviations magnified) with the segments' own parts; the
    // first and the last hidden do not count.
    CYCumulData model;
    cyMakeGeneratedProject(model, 42, 3, 2);
    addSmallOutlines(model);
    model.m_castYard.m_segments.first()->item->m_visible = 0;
    model.m_castYard.m_segments.last()->item->m_visible = 0;
    model.m_exagFactors[0] = model.m_exagFactors[1] = 10.0;
    onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_SettingOut, MainGlSwitch_AsCast,
                         MainGlSwitch_ControlPoints, MainGlSwitch_Edges, MainGlSwitch_CentreLines, MainGlSwitch_Slabs});
    for (const wxSize& shape : shapes) {
        View v(model, shape);
        const wxSize size = v.view->GetClientSize();
        ASSERT_EQ(size, shape);
        const double aspect = double(size.y) / size.x;
        for (const auto& d : directions) {
            SCOPED_TRACE(std::string(d.name) + " in " + std::to_string(size.x) + " x " + std::to_string(size.y));
            lookWith(model.m_mainCamera, d.right, d.up);
            model.m_mainCamera.glTransLength = 7;
            model.m_mainCamera.cenPos.set(-300, 40, 2);
            v.view->fitView();
            const AiViewParam3D& camera = model.m_mainCamera;
            EXPECT_NEAR(aiVecDot(camera.camViewDir[1], d.right), 1, 1e-12) << "the directions stay";
            // The segment reaching farthest out in each direction of the view.
            ViewReach whole;
            std::string farthest[3];
            for (const FinSegment* segment : model.m_castYard.m_segments) {
                if (!segment->m_visible)
                    continue;
                const ViewReach reach = reachOf(*segment, camera, aspect);
                const double shares[3] = {reach.across, reach.up, reach.depth};
                double* most[3] = {&whole.across, &whole.up, &whole.depth};
                for (int k = 0; k < 3; ++k)
                    if (shares[k] > *most[k]) {
                        *most[k] = shares[k];
                        farthest[k] = segment->m_name.text();
                    }
            }
            EXPECT_LE(whole.across, 0.97) << farthest[0];
            EXPECT_LE(whole.up, 0.97) << farthest[1];
            EXPECT_LT(whole.depth, 1.0) << farthest[2];
            EXPECT_GE(std::max(whole.across, whole.up), 0.8) << "fitted, not lost in the middle";

            ASSERT_TRUE(v.view->renderFrame());
            const std::vector<unsigned char> rgb = glTestBackBufferRgb(size.x, size.y);
            int inside = 0, border = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x) {
                    const unsigned char* p = &rgb[(static_cast<size_t>(y) * size.x + x) * 3];
                    if (p[0] + p[1] + p[2] >= 3 * 250)
                        continue;
                    const bool edge = x < 2 || y < 2 || x >= size.x - 2 || y >= size.y - 2;
                    ++(edge ? border : inside);
                }
            EXPECT_GT(inside, 0);
            EXPECT_EQ(border, 0) << "pixels drawn in the outer two rows and columns";
        }
    }
}

TEST(MainGlWidgetGui, SegmentsSmallerThanAPixelShowAsWhenEveryPartIsDrawn) {
    // 400 segments of 3 m along 1.2 km in a view 200 pixels wide: 6 m a pixel, each segment's edges, control points
    // and slabs within a pixel, every edge of a face shared with the next sub-segment.
    CYCumulData model;
    cyMakeGeneratedProject(model, 400, 3, 2);
    addSmallOutlines(model);
    View v(model);
    frameCastingCurves(model);
    const std::vector<unsigned char> white(3 * kWidth * kHeight, 255);
    for (int layer : {MainGlSwitch_Edges, MainGlSwitch_ControlPoints, MainGlSwitch_Slabs, MainGlSwitch_SegSystems,
                      MainGlSwitch_CastSystems})
        for (double zoom : {1.0, 0.5, 0.02}) {
            SCOPED_TRACE(zoom);
            SCOPED_TRACE(layer);
            onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_SettingOut, MainGlSwitch_AsCast, layer});
            v.view->refreshView();
            // Half a pixel off the fitted centre: the 5 m slab strip takes the middle of a row of pixels.
            const double fitted = model.m_mainCamera.glTransLength;
            const AiPoint3D centre = model.m_mainCamera.cenPos;
            model.m_mainCamera.glTransLength *= zoom;
            model.m_mainCamera.cenPos.y += 0.5 * model.m_mainCamera.glTransLength / kWidth;
            std::vector<unsigned char> direct, kept;
            ASSERT_NO_FATAL_FAILURE(drawBoth(*v.view, direct, kept));
            model.m_mainCamera.glTransLength = fitted;
            model.m_mainCamera.cenPos = centre;
            const int drawn = differingPixels(direct, white, 16);
            EXPECT_GT(drawn, 100);
            // Where the segments are smaller than a pixel, their stand-ins change no pixel by more than 40; within two
            // pixels (zoomed in twice) a few pixels of a fringe. Zoomed in further, the same picture but for the
            // fringes of the smoothed lines, which the reference darkens along the face between two sub-segments by
            // drawing it twice, and along the axes of a segment's systems, where its three states lie a fraction of a
            // pixel apart, by drawing them three times. No pixel turns from background to a line's colour or back.
            // Where segments are a few pixels long nothing is smoothed: a stand-in within a pixel cell may then light
            // the pixel beside the one a left-out part lit, in a few pixels of a hundred.
            // Zoomed in, control points of the states within half a pixel of one another show as the last of them: a
            // pixel of the others' rims may go, in a few pixels of a hundred.
            const int differing = differingPixels(direct, kept, 40);
            int most = 0;
            for (size_t i = 0; i < direct.size(); ++i)
                most = std::max(most, std::abs(int(direct[i]) - int(kept[i])));
            if (v.view->smoothedGeometry()) {
                const bool axes = layer == MainGlSwitch_SegSystems || layer == MainGlSwitch_CastSystems;
                EXPECT_LE(differing, zoom == 1.0  ? 0
                                     : zoom > 0.1 ? drawn / 100
                                     : axes       ? drawn / 2
                                                  : drawn / 4)
                    << "of " << drawn;
                const bool points = layer == MainGlSwitch_ControlPoints;
                if (!points)
                    EXPECT_LE(most, axes ? 96 : 64)
                        << differingPixels(direct, kept, 8) << " pixels differ by more than 8";
                EXPECT_LE(backgroundSwaps(direct, kept), points ? drawn / 50 : 0) << "of " << drawn;
            } else {
                EXPECT_LE(differing, zoom > 0.1 ? drawn / 50 : drawn / 4) << "of " << drawn;
                EXPECT_LE(backgroundSwaps(direct, kept), drawn / 50) << "of " << drawn;
            }
        }
}

namespace {

void eachSegment(CYCumulData& model, void (*change)(FinSegment&)) {
    for (FinSegment* seg : model.m_castYard.m_segments)
        change(*seg);
}

} // namespace

TEST(MainGlWidgetGui, AChangeShowsInTheNextPictureWhereRunsOfSegmentsStandIn) {
    // The bridge of the test above, fitted: two segments fall within two pixels, so that runs of them draw the
    // edges. Every change reaches the whole bridge: the picture turns blank or shows it.
    using Change = void (*)(CYCumulData&, MainGlWidget&);
    const struct {
        const char* name;
        std::initializer_list<int> switches;
        Change prepare;
        Change change;
        bool shownBefore;
    } cases[] = {
        {"edges switched off",
         {MainGlSwitch_CastingCurve, MainGlSwitch_Edges},
         nullptr,
         [](CYCumulData& m, MainGlWidget&) { m.m_viewSwitches[MainGlSwitch_Edges] = 0; },
         true},
        {"edges switched on",
         {MainGlSwitch_CastingCurve},
         nullptr,
         [](CYCumulData& m, MainGlWidget&) { m.m_viewSwitches[MainGlSwitch_Edges] = 1; },
         false},
        {"setting out switched off",
         {MainGlSwitch_SettingOut, MainGlSwitch_Edges},
         nullptr,
         [](CYCumulData& m, MainGlWidget&) { m.m_viewSwitches[MainGlSwitch_SettingOut] = 0; },
         true},
        {"segments hidden",
         {MainGlSwitch_CastingCurve, MainGlSwitch_Edges},
         nullptr,
         [](CYCumulData& m, MainGlWidget&) { eachSegment(m, [](FinSegment& s) { s.m_visible = 0; }); },
         true},
        {"segments cast",
         {MainGlSwitch_AsCast, MainGlSwitch_Edges},
         [](CYCumulData& m, MainGlWidget&) {
             eachSegment(m, [](FinSegment& s) { s.m_state = FinSegState_SettingOut; });
         },
         [](CYCumulData& m, MainGlWidget&) { eachSegment(m, [](FinSegment& s) { s.m_state = FinSegState_AsCast; }); },
         false},
        {"outlines removed",
         {MainGlSwitch_CastingCurve, MainGlSwitch_Edges},
         nullptr,
         [](CYCumulData& m, MainGlWidget&) {
             eachSegment(m, [](FinSegment& s) {
                 for (int i = 0; i < s.countSub(); ++i) {
                     s.sub(i).m_outlineSt.clear();
                     s.sub(i).m_outlineEn.clear();
                 }
             });
         },
         true},
    };
    const std::vector<unsigned char> white(3 * kWidth * kHeight, 255);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CYCumulData model;
        cyMakeGeneratedProject(model, 400, 3, 2);
        addSmallOutlines(model);
        model.m_exagFactors[0] = model.m_exagFactors[1] = 10.0;
        onlySwitches(model, c.switches);
        View v(model);
        v.view->fitAll();
        model.m_mainCamera.cenPos.y += 0.5 * model.m_mainCamera.glTransLength / kWidth;
        if (c.prepare) {
            c.prepare(model, *v.view);
            v.view->refreshView();
        }
        ASSERT_TRUE(v.view->renderFrame());
        const int before = differingPixels(readFrame(), white, 16);
        c.change(model, *v.view);
        v.view->refreshView();
        ASSERT_TRUE(v.view->renderFrame());
        const int after = differingPixels(readFrame(), white, 16);
        EXPECT_GT(c.shownBefore ? before : after, 100);
        EXPECT_EQ(c.shownBefore ? after : before, 0);
    }
}

namespace {

// The vertices of the points, lines and triangles a frame sends to the renderer, read through GL feedback.
long verticesDrawn(MainGlWidget& view) {
    std::vector<GLfloat> feedback(std::size_t(1) << 24);
    glFeedbackBuffer(static_cast<GLsizei>(feedback.size()), GL_3D, feedback.data());
    glRenderMode(GL_FEEDBACK);
    view.renderFrame();
    const GLint count = glRenderMode(GL_RENDER);
    if (count < 0)
        return -1;
    long vertices = 0;
    for (GLint i = 0; i < count;) {
        const GLint token = static_cast<GLint>(feedback[i++]);
        const GLint n = token == GL_POLYGON_TOKEN                                ? static_cast<GLint>(feedback[i++])
                        : token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN ? 2
                        : token == GL_PASS_THROUGH_TOKEN                         ? 0
                                                                                 : 1;
        if (token != GL_PASS_THROUGH_TOKEN && token != GL_BITMAP_TOKEN)
            vertices += n;
        i += token == GL_PASS_THROUGH_TOKEN ? 1 : 3 * n;
    }
    return vertices;
}

} // namespace

TEST(MainGlWidgetGui, AFarAwayZoomDrawsWhatItsPixelsShowNotEveryPart) {
    // The bridge of 400 segments with the switches of a new project, labels off: fitted, each segment within a pixel;
    // zoomed out, the whole bridge within a few pixels. The points and lines of one colour in one cell of a pixel go
    // out once, and lines that continue one another within a cell as one, so the kept scene sends a fraction of what
    // drawing every part sends, and less the farther away.
    CYCumulData model;
    cyMakeGeneratedProject(model, 400, 3, 2);
    addSmallOutlines(model);
    model.m_viewSwitches[MainGlSwitch_SegNames] = 0;
    model.m_viewSwitches[MainGlSwitch_CpNames] = 0;
    model.m_viewSwitches[MainGlSwitch_StationLabels] = 0;
    View v(model);
    v.view->fitAll();
    ASSERT_TRUE(v.view->renderFrame());
    v.view->setDirectDrawing(true);
    const long direct = verticesDrawn(*v.view);
    v.view->setDirectDrawing(false);
    const long fitted = verticesDrawn(*v.view);
    model.m_mainCamera.glTransLength *= 16;
    const long far = verticesDrawn(*v.view);
    ASSERT_GT(direct, 0);
    EXPECT_GT(far, 0);
    EXPECT_LT(fitted, direct / 5) << "of " << direct;
    // Farther away the slabs' triangles, which all stay, are most of what is sent.
    EXPECT_LT(far, fitted) << "of " << fitted;
}

TEST(MainGlWidgetGui, SegmentsOfAFewPixelsAreDrawnWithoutSmoothing) {
    // Fitted, the 400 segments are each within a pixel: their lines go out plain. Zoomed in until a segment spans
    // many pixels they are smoothed again, in the kept scene as when every part is drawn.
    CYCumulData model;
    cyMakeGeneratedProject(model, 400, 3, 2);
    addSmallOutlines(model);
    View v(model);
    v.view->fitAll();
    const double fitted = model.m_mainCamera.glTransLength;
    for (bool direct : {false, true}) {
        v.view->setDirectDrawing(direct);
        model.m_mainCamera.glTransLength = fitted;
        ASSERT_TRUE(v.view->renderFrame());
        EXPECT_FALSE(v.view->smoothedGeometry()) << "direct " << direct;
        model.m_mainCamera.glTransLength = fitted / 200;
        ASSERT_TRUE(v.view->renderFrame());
        EXPECT_TRUE(v.view->smoothedGeometry()) << "direct " << direct;
    }
}

// On a project of many segments the paint that builds the kept scene, and the first at a zoom that needs a new level
// of pixel cells, show the busy cursor; a paint that only draws what is kept, or a small project, does not. A wheel
// step's paint builds no level (idle time does): no step shows it.
TEST(MainGlWidgetGui, BuildingWhatIsKeptOfALargeProjectShowsTheBusyCursor) {
    for (int segments : {20, 500}) {
        SCOPED_TRACE(segments);
        CYCumulData model;
        cyMakeGeneratedProject(model, segments, 3, 2);
        addSmallOutlines(model);
        wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "global view", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(kWidth, kHeight);
        BusyNotingView<MainGlWidget>* view = new BusyNotingView<MainGlWidget>(frame, &model, nullptr);
        model.m_glMain = view;
        view->SetSize(0, 0, kWidth, kHeight);
        frame->Show();
        guiTest::flushEvents();
        view->fitAll();
        ASSERT_TRUE(view->renderFrame());
        const bool large = segments >= 500;
        view->busy.clear();
        ASSERT_TRUE(view->renderFrame());      // what the last paint kept
        model.m_mainCamera.glTransLength *= 8; // a new level of pixel cells
        ASSERT_TRUE(view->renderFrame());
        ASSERT_TRUE(view->renderFrame());
        view->refreshView(); // the kept scene built again
        ASSERT_TRUE(view->renderFrame());
        EXPECT_EQ(view->busy, (std::vector<bool>{false, large, false, large}));
        // Wheel steps out and back, new levels among them: no step is busy, from its start or in its paint.
        std::vector<bool> atStart, atEnd;
        const int builds = view->detailBuilds();
        wheelStepsNotingBusy(*view, {1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1}, atStart, atEnd);
        EXPECT_GT(view->detailBuilds(), builds) << "the steps reached new levels";
        EXPECT_EQ(std::count(atStart.begin(), atStart.end(), true), 0);
        EXPECT_EQ(std::count(atEnd.begin(), atEnd.end(), true), 0);
        EXPECT_FALSE(wxIsBusy());
        model.m_glMain = nullptr;
        frame->Destroy();
        guiTest::flushEvents();
    }
}

// A wheel step into a zoom whose detail (a level of pixel cells, the layers of a stride of faces or of runs of
// segments) the view has not built draws the nearest it has, so that the step waits for no build; idle time builds it
// and paints again, and the frame at rest shows what the view shows when it builds everything afresh at that camera.
TEST(MainGlWidgetGui, AWheelStepLeavesTheDetailOfANewZoomToIdleTime) {
    CYCumulData model;
    cyMakeGeneratedProject(model, 60, 10, 2);
    addSmallOutlines(model);
    View v(model);
    v.view->fitAll();
    ASSERT_TRUE(v.view->renderFrame());
    guiTest::flushEvents();
    expectWheelStepsLeaveNewDetailToIdleTime(
        *v.view, [&] { ASSERT_TRUE(v.view->renderFrame()); }, [] { return readFrame(); },
        [&] { v.view->refreshView(); }); // the kept scene and its detail built afresh by the next paint
}

TEST(MainGlWidgetGui, FacesInsideSegmentsCloserThanAPixelAreLeftOutWhereNoPixelShowsThem) {
    // 40 segments of ten sub-segments 0.3 m long, the switches of a new project, labels off, at the pixel of 100, 300
    // and 2,000 such segments on a full screen (1280 pixels) and zoomed in on a few of them. Where a sub-segment spans
    // less than two pixels only every few faces inside a segment are drawn, two to four pixels apart, and the edges
    // from face to face that continue one another within a cell of the pixel go out as one line: fewer vertices than
    // drawing every part (846 a segment at 300 when every face is kept, 307 before the edges were joined), and the
    // picture of every part, but for the hatching of faces 1.3 pixels apart at 100, of which every second shows. Zoomed
    // in, every face is drawn again.
    CYCumulData model;
    cyMakeGeneratedProject(model, 40, 10, 2);
    addSmallOutlines(model);
    for (int s : {MainGlSwitch_SegNames, MainGlSwitch_CpNames, MainGlSwitch_StationLabels})
        model.m_viewSwitches[s] = 0;
    View v(model);
    v.view->fitAll();
    const struct {
        const char* name;
        double pixel;               // metres
        double least, most;         // of the vertices drawing every part sends
        std::size_t mostPerSegment; // vertices the kept scene draws, the whole bridge in view; 0: not bounded
        int differing;              // pixels that may differ from the picture of every part: one in this many drawn
    } cases[] = {
        {"as 100 segments on a full screen", 300.0 / 1280, 0.0, 0.75, 0, 10},
        {"as 300 segments on a full screen", 900.0 / 1280, 0.0, 0.5, 260, 50},
        {"as 2,000 segments on a full screen", 6000.0 / 1280, 0.0, 0.2, 85, 50},
        {"zoomed in", 0.02, 0.75, 1.0, 0, 50},
    };
    const std::vector<unsigned char> white(3 * kWidth * kHeight, 255);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.m_mainCamera.glTransLength = c.pixel * kWidth;
        std::vector<unsigned char> direct, kept;
        ASSERT_NO_FATAL_FAILURE(drawBoth(*v.view, direct, kept));
        if (c.mostPerSegment > 0)
            EXPECT_LE(v.view->drawn().vertices, c.mostPerSegment * 40);
        v.view->setDirectDrawing(true);
        const long everyPart = verticesDrawn(*v.view);
        v.view->setDirectDrawing(false);
        const long sent = verticesDrawn(*v.view);
        EXPECT_LE(sent, c.most * everyPart) << "of " << everyPart;
        EXPECT_GE(sent, c.least * everyPart) << "of " << everyPart;
        const int drawn = differingPixels(direct, white, 16);
        EXPECT_GT(drawn, 100);
        EXPECT_LE(differingPixels(direct, kept, 40), drawn / c.differing) << "of " << drawn;
        EXPECT_LE(backgroundSwaps(direct, kept), drawn / c.differing) << "of " << drawn;
    }
}

TEST(MainGlWidgetGui, PartsWithPointsFarOffStillShareTheirDraws) {
    // The generated project places each segment's as-cast control points as far beyond it as the segment lies from
    // the start: from the middle of the bridge on, the points of a segment reach farther than a draw of small parts
    // may. Such a draw is culled as a whole anyway: the segments of a block still go out in a few draws, not in one
    // each, and the picture is the one of every part.
    CYCumulData model;
    cyMakeGeneratedProject(model, 400, 3, 2);
    addSmallOutlines(model);
    for (int s : {MainGlSwitch_SegNames, MainGlSwitch_CpNames, MainGlSwitch_StationLabels, MainGlSwitch_SegSystems,
                  MainGlSwitch_CastSystems, MainGlSwitch_Slabs})
        model.m_viewSwitches[s] = 0;
    View v(model);
    v.view->fitAll();
    model.m_mainCamera.glTransLength *= 0.5;
    std::vector<unsigned char> direct, kept;
    ASSERT_NO_FATAL_FAILURE(drawBoth(*v.view, direct, kept));
    // 167 draws when each segment's went out alone.
    EXPECT_LE(v.view->drawn().draws, 40u);
    const std::vector<unsigned char> white(3 * kWidth * kHeight, 255);
    const int drawn = differingPixels(direct, white, 16);
    EXPECT_GT(drawn, 100);
    EXPECT_LE(differingPixels(direct, kept, 40), drawn / 50) << "of " << drawn;
}

// The kept scene's wide points drawn as sprites paint what smoothed points paint: round, of their colours, overlapping
// as they do, fitted (stand-ins) and zoomed in; only where a pixel's centre lies on a rim may it go to the point
// beside.
TEST(MainGlWidgetGui, PointSpritesPaintWhatSmoothedPointsPaint) {
    CYCumulData model;
    cyMakeGeneratedProject(model, 6, 3, 4);
    for (FinSegment* seg : model.m_castYard.m_segments) {
        CYTopoHint hint;
        hint.m_name = "F0";
        hint.m_posGlobal = seg->m_sysCastCC.origin + AiPoint3D(0, 1, 0);
        seg->m_topoHintsStart.append(hint);
    }
    onlySwitches(model,
                 {MainGlSwitch_CastingCurve, MainGlSwitch_SettingOut, MainGlSwitch_AsCast, MainGlSwitch_ControlPoints,
                  MainGlSwitch_SegSystems, MainGlSwitch_CastSystems, MainGlSwitch_TopoHints});
    model.m_exagFactors[0] = model.m_exagFactors[1] = 10.0;
    View v(model);
    frameCastingCurves(model);
    const AiViewParam3D fitted = model.m_mainCamera;
    for (double zoom : {1.0, 0.3, 0.05}) {
        SCOPED_TRACE(zoom);
        model.m_mainCamera = fitted;
        model.m_mainCamera.glTransLength *= zoom;
        v.view->setPointSprites(false);
        ASSERT_TRUE(v.view->renderFrame());
        const std::vector<unsigned char> smoothed = readFrame();
        v.view->setPointSprites(true);
        ASSERT_TRUE(v.view->renderFrame());
        const std::vector<unsigned char> sprites = readFrame();
        ASSERT_TRUE(v.view->smoothedGeometry());
        // A pixel that differs takes, in either picture, a colour the other has within a pixel of it.
        const GlTestPictureDiff diff = glTestComparePictures(smoothed, sprites, kWidth, kHeight);
        EXPECT_GT(diff.drawn, 200u);
        // A rim pixel of a casting system's dot, the rest of it under control points, has none of its colour beside it.
        EXPECT_LE(diff.farther, 2u);
        EXPECT_LE(diff.differing * 50, diff.drawn) << diff.differing << " of " << diff.drawn << " pixels differ";
    }
}

// The states of each segment in one place, cast where it was set out, on the casting curve. Zoomed out until the
// segments are drawn unsmoothed they share their cells: their edges, control points and the dots of their systems go
// out once, as one state's do (the dots of all three went out when the systems were drawn state by state, and the
// points of each colour apart). Fitted, where each segment is smoothed, their points still go out once: within half a
// pixel of one another they show as the last (their edges, longer than a few pixels, each in its colour).
TEST(MainGlWidgetGui, StatesLinesAndPointsSharingTheirCellsAreDrawnOnce) {
    CYCumulData model;
    for (int i = 0; i < 12; ++i)
        addSegment(model, i, 3.0 * i, 3.0)->m_state = FinSegState_AsCast;
    View v(model);
    v.view->fitAll();
    const double fitted = model.m_mainCamera.glTransLength;
    auto lines = [](const AiGlDrawn& d) { return d.vertices - d.points; };
    for (double zoom : {8.0, 1.0}) {
        SCOPED_TRACE(zoom);
        model.m_mainCamera.glTransLength = fitted * zoom;
        showStatesWithMarkersAndEdges(model);
        v.view->refreshView();
        ASSERT_TRUE(v.view->renderFrame());
        EXPECT_EQ(v.view->smoothedGeometry(), zoom == 1.0);
        const AiGlDrawn states = v.view->drawn();
        onlySwitches(model,
                     {MainGlSwitch_AsCast, MainGlSwitch_ControlPoints, MainGlSwitch_Edges, MainGlSwitch_SegSystems});
        v.view->refreshView();
        ASSERT_TRUE(v.view->renderFrame());
        if (zoom > 1.0)
            EXPECT_EQ(lines(states), lines(v.view->drawn()));
        EXPECT_GT(v.view->drawn().points, 0u);
        EXPECT_EQ(states.points, v.view->drawn().points);
    }
}

// The states a tenth of a pixel beside one another, as a segment set out and cast a few millimetres off its casting
// curve shows away from the finest zoom: their short edges' ends lie in other cells now and then, yet each within a
// cell of the last state's, which they go out as.
TEST(MainGlWidgetGui, StatesAFractionOfAPixelApartDrawTheirShortEdgesOnce) {
    // Faces of 1.5 m by 1.5 m on segments of 1.5 m, under pixels of 0.8 m: every edge about two pixels long, too
    // short to be smoothed or to keep its colour at the level's cells.
    CYCumulData model;
    for (int i = 0; i < 12; ++i) {
        FinSegment* seg = addSegment(model, i, 1.5 * i, 1.5);
        seg->m_state = FinSegState_AsCast;
        FinSegSub& sub = seg->sub(0);
        for (int face = 0; face < 2; ++face) {
            CYPolyline leg;
            const double x = face * 1.5;
            for (const AiPoint3D& p :
                 {AiPoint3D(x, -0.75, 0), AiPoint3D(x, 0.75, 0), AiPoint3D(x, 0.75, 1.5), AiPoint3D(x, -0.75, 1.5)})
                leg.append(p);
            CYOutline& outline = face == 0 ? sub.m_outlineSt : sub.m_outlineEn;
            outline.clear();
            outline.append(leg);
        }
        seg->updateOutlineCorners();
    }
    View v(model);
    v.view->fitAll();
    const double pixel = 0.8;
    model.m_mainCamera.glTransLength = pixel * kWidth;
    for (FinSegment* seg : model.m_castYard.m_segments) {
        for (CPLocSystem3D* so : {&seg->m_sysCastSO, &seg->m_sysSOStart, &seg->m_sysSOEnd})
            so->origin.y += 0.1 * pixel;
        for (CPLocSystem3D* ac : {&seg->m_sysCastAC, &seg->m_sysACStart, &seg->m_sysACEnd})
            ac->origin.y -= 0.1 * pixel;
    }
    onlySwitches(model, {MainGlSwitch_CastingCurve, MainGlSwitch_SettingOut, MainGlSwitch_AsCast, MainGlSwitch_Edges});
    v.view->refreshView();
    ASSERT_TRUE(v.view->renderFrame());
    EXPECT_FALSE(v.view->smoothedGeometry());
    const std::size_t states = v.view->drawn().vertices;
    onlySwitches(model, {MainGlSwitch_AsCast, MainGlSwitch_Edges});
    v.view->refreshView();
    ASSERT_TRUE(v.view->renderFrame());
    EXPECT_GT(v.view->drawn().vertices, 0u);
    EXPECT_EQ(states, v.view->drawn().vertices);
}
