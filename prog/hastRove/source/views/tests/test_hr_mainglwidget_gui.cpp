// The 3D assembly view in a shown frame under Xvfb: what a paint draws is read back as the scene box (every vertex
// and label anchor drawn) and as pixels of the back buffer right after the frame was drawn. GLUT is started by the
// environment the frame fixture of this program registers (hr_frame_fixture.cpp).
#include "gl_picture_diff.h"
#include "gl_test_camera.h"
#include "gui_harness.h"
#include "model/tests/hr_generated_bridge.h"
#include "model/tests/hr_test_fixtures.h"
#include "shared/tests/ngl_busy_noting.h"
#include "views/hr_mainglwidget.h"
#include "views/hr_viewcamera.h"
#include "views/tests/hr_view_test_util.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 160;

using hrview::onlySwitches;
using hrview::Rgb;

// A component of n segments along x (AsCast and SetOut, see makeLine) drawn with AsCast as base and SetOut as
// compare state; SetOut is AsCast moved by `shift`.
AComponent* addLine(HrvData& model, const char* name, int n, const AiPoint3D& shift = AiPoint3D(0, 0, 0)) {
    CPLocSystem3D move;
    move.origin = shift;
    AComponent* compo = model.addComponent(hrtest::makeLine(name, n, move));
    compo->ViewInfo.ViewStateBase = "AsCast";
    compo->ViewInfo.ViewStateDiff = "SetOut";
    return compo;
}

// A generated bridge of n segments in components of 100, with every switch on, in compare mode exaggerated ten times.
void addGeneratedBridge(HrvData& model, int n) {
    for (int c = 0; c * 100 < n; ++c) {
        auto compo = std::make_unique<AComponent>();
        compo->Name.appendFormat("C%d", c);
        compo->setSegmentCount(100);
        for (int i = 0; i < 100; ++i)
            hrtest::fillGeneratedSegment(*compo->segment(i), c * 100 + i);
        compo->ViewInfo.ViewStateBase = "AsCast";
        compo->ViewInfo.ViewStateDiff = "SetOut";
        model.addComponent(std::move(compo));
    }
    for (int& s : model.ViewToggles)
        s = 1;
    model.ExagValue = 10;
}

void extend(AiPoint3D& lo, AiPoint3D& hi, const AiPoint3D& p) {
    lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
}

struct View {
    explicit View(HrvData& model) : model(model) {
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
    void paint() { ASSERT_TRUE(view->renderFrame()); }
    Rgb pixel(int x, int y) { return hrview::pixel(view, x, y); }
    Rgb pixelAt(const AiPoint3D& p) { return hrview::pixelAt(view, p); }
    void finishAnimation() { hrview::finishAnimation(view); }
    bool boxEmpty() const { return view->collectedBoxMin().x > view->collectedBoxMax().x; }
    void expectBox(const AiPoint3D& lo, const AiPoint3D& hi, double tol) {
        hrtest::expectNear(view->collectedBoxMin(), lo, tol);
        hrtest::expectNear(view->collectedBoxMax(), hi, tol);
    }

    HrvData& model;
    wxFrame* frame;
    MainGlWidget* view;
};

// The back buffer's pixels, RGB rows from the bottom, of the frame drawn last.
std::vector<unsigned char> framePixels() {
    std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The back buffer's pixels, RGB rows from the bottom, of a frame drawn with or without stand-ins.
std::vector<unsigned char> frameWith(View& v, bool standIns) {
    v.view->setStandIns(standIns);
    v.paint();
    std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The pixels of a frame with stand-ins (shown) that differ from the one with every primitive (all) in more than
// their share of the white background. A primitive left out where one of its colour covers the same pixels draws an
// anti-aliased edge once where it was drawn twice: such a pixel has the same colour, more or less blended with the
// white background.
size_t pixelsOfAnotherColour(const std::vector<unsigned char>& all, const std::vector<unsigned char>& shown,
                             size_t& drawn, size_t& fainter) {
    size_t otherColour = 0;
    drawn = fainter = 0;
    for (size_t i = 0; i < all.size(); i += 3) {
        int a[3], b[3];
        for (int k = 0; k < 3; ++k) {
            a[k] = 255 - all[i + k];
            b[k] = 255 - shown[i + k];
        }
        drawn += a[0] || a[1] || a[2];
        if ((a[0] != 0 || a[1] != 0 || a[2] != 0) != (b[0] != 0 || b[1] != 0 || b[2] != 0)) {
            ++otherColour;
            continue;
        }
        if (std::equal(a, a + 3, b))
            continue;
        ++fainter;
        const int cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const double la = std::sqrt(double(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]));
        const double lb = std::sqrt(double(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]));
        for (int c : cross)
            if (std::abs(c) > 0.12 * la * lb) {
                ++otherColour;
                break;
            }
    }
    return otherColour;
}

} // namespace

TEST(HRMainGlTables, SegmentColoursAndDisplayDays) {
    const struct {
        int index;
        HRGlRgb colour;
    } colours[] = {{0, {150, 0, 0}},   {1, {0, 150, 0}},   {2, {0, 0, 150}},
                   {3, {150, 150, 0}}, {4, {0, 150, 150}}, {7, {0, 0, 150}}};
    for (const auto& c : colours) {
        const HRGlRgb got = hrSegmentColour(c.index);
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b) << c.index;
    }
    const struct {
        const char* name;
        int day;
    } days[] = {{"ConstrSeq", 7}, {"Preview", 7}, {"AsBuilt", 7}, {"UCC", 7},
                {"AsCast", 0},    {"SetOut", 0},  {"", 0},        {"constrseq", 0}};
    for (const auto& d : days) {
        HRDisplayInfo info;
        info.Name = d.name;
        info.Day = 7;
        EXPECT_EQ(displayInfoDay(info), d.day) << d.name;
    }
}

// The box of a paint is the box of what it drew: with only control points on, exactly the visible segments'
// points; a hidden segment adds nothing, while the model's box covers every segment's AsCast points.
TEST(HRMainGlView, TheSceneBoxHoldsWhatWasDrawnAndTheModelBoxEverySegment) {
    HrvData model;
    AComponent* a = addLine(model, "A", 2);
    AComponent* b = addLine(model, "B", 1);
    b->segment(0)->findSegState("AsCast")->translate(AiPoint3D(0, 20, 0));
    onlySwitches(model, {HRView_ContPo, HRView_CPName});
    View v(model);

    AiPoint3D lo(1e60, 1e60, 1e60), hi(-1e60, -1e60, -1e60);
    for (const AComponent* c : {a, b})
        for (int i = 0; i < c->segmentCount(); ++i)
            for (const HRSegPoint& p : c->segment(i)->findSegState("AsCast")->Points)
                extend(lo, hi, p.Pos);
    v.paint();
    v.expectBox(lo, hi, 0.0);

    b->segment(0)->Visible = 0;
    v.view->redraw();
    v.paint();
    v.expectBox(AiPoint3D(0.5, -1, 0.5), AiPoint3D(7.5, 1, 0.5), 0.0);

    ASSERT_TRUE(v.view->computeModelBox());
    v.expectBox(lo, hi, 0.0);
    v.view->fitModel();
    v.finishAnimation();
    hrtest::expectNear(model.MainPPGL.cenPos, (lo + hi) * 0.5, 1e-12);
    // From A to B the model runs up the view: its height, 0.8 of the width, takes them with the border.
    EXPECT_DOUBLE_EQ(model.MainPPGL.glTransLength, 1.5 * (hi.y - lo.y) * kWidth / kHeight);

    // Fit View takes the last paint: the visible segments only, with a border of a sixth of the width each side.
    v.paint();
    v.view->fitScene();
    v.finishAnimation();
    hrtest::expectNear(model.MainPPGL.cenPos, AiPoint3D(4, 0, 0.5), 1e-12);
    EXPECT_DOUBLE_EQ(model.MainPPGL.glTransLength, 1.5 * 7.0);
    v.paint();
    for (const AiPoint3D& end : {AiPoint3D(0.5, 0, 0.5), AiPoint3D(7.5, 0, 0.5)}) {
        const wxPoint at = hrview::pixelOf(v.view, end);
        EXPECT_GE(at.x, kWidth / 6 - 1);
        EXPECT_LE(at.x, kWidth - kWidth / 6 + 1);
    }
}

TEST(HRMainGlView, WithEverythingOffOnlyTheAxisCrossIsDrawnAndFitDoesNothing) {
    HrvData model;
    addLine(model, "A", 2);
    onlySwitches(model, {});
    View v(model);
    model.MainPPGL.glTransLength = 33;
    v.paint();
    EXPECT_TRUE(v.boxEmpty());
    v.view->fitScene();
    EXPECT_EQ(v.view->animationStep(), 0) << "no animation started";
    v.view->completeAnimation();
    EXPECT_EQ(model.MainPPGL.glTransLength, 33);

    HrvData none;
    View empty(none);
    EXPECT_FALSE(empty.view->computeModelBox());
}

// Compare mode draws the base in grey, then the compare points at (1 - x) base + x compare where the names at
// that position agree; at x <= 0.01 only the base.
TEST(HRMainGlView, CompareGeometryIsTheExaggeratedDisplacement) {
    const AiPoint3D shift(0.01, 0.02, -0.005);
    const double xs[] = {0.0, 1.0, 10.0};
    for (double x : xs) {
        SCOPED_TRACE(x);
        HrvData model;
        AComponent* compo = addLine(model, "A", 1, shift);
        // The second point of the compare state has another name: it is not matched.
        compo->segment(0)->findSegState("SetOut")->Points[1].Name = "Other";
        onlySwitches(model, {HRView_ContPo, HRView_DifAct});
        model.ExagValue = x;
        View v(model);
        v.paint();
        const HRSegState* base = compo->segment(0)->findSegState("AsCast");
        const HRSegState* compare = compo->segment(0)->findSegState("SetOut");
        AiPoint3D lo(1e60, 1e60, 1e60), hi(-1e60, -1e60, -1e60);
        for (const HRSegPoint& p : base->Points)
            extend(lo, hi, p.Pos);
        if (x > kHRMinExaggeration) {
            const AiPoint3D drawn = base->Points[0].Pos * (1 - x) + compare->Points[0].Pos * x;
            hrtest::expectNear(drawn, base->Points[0].Pos + shift * x, 1e-12);
            extend(lo, hi, drawn);
        }
        v.expectBox(lo, hi, 1e-12);
    }
}

// With the compare state the base moved by d, every block draws its compare geometry at the base geometry moved
// by x d: the box of a compare paint is the base box joined with that box moved by x d.
TEST(HRMainGlView, EveryBlockExaggeratesARigidDisplacement) {
    const AiPoint3D d(0.02, -0.03, 0.01);
    const double x = 10.0;
    const int blocks[][2] = {{HRView_ContPo, -1},
                             {HRView_GlobPo, -1},
                             {HRView_MeanPo, -1},
                             {HRView_CPName, HRView_ContPo},
                             {HRView_CPName, HRView_GlobPo},
                             {HRView_CPName, HRView_MeanPo},
                             {HRView_SeName, -1},
                             {HRView_CrosSe, -1},
                             {HRView_SecCen, -1},
                             {HRView_SegSys, -1},
                             {HRView_AxisSy, -1},
                             {HRView_TopoPo, -1}};
    HrvData model;
    AComponent* compo = addLine(model, "A", 2, d);
    for (int i = 0; i < compo->segmentCount(); ++i) {
        HRSegment* seg = compo->segment(i);
        for (HRTopoHint* h : {&seg->TopoHintStart, &seg->TopoHintEnd}) {
            h->HasCent = h->HasF0 = h->HasF1 = 1;
            h->CentLocYZ = AiPoint2D(0, 3);
            h->F0LocYZ = AiPoint2D(-4, 3);
            h->F1LocYZ = AiPoint2D(4, 3);
        }
        // One control point at each end, so that both mean points are points of the segment.
        for (const char* name : {"AsCast", "SetOut"}) {
            seg->findSegState(name)->Points[0].Station = seg->StationSt;
            seg->findSegState(name)->Points[1].Station = seg->StationEn;
        }
    }
    View v(model);
    model.ExagValue = x;
    for (const auto& block : blocks) {
        SCOPED_TRACE(viewToggleKeyName(block[0]));
        onlySwitches(model, {block[0]});
        if (block[1] >= 0)
            model.ViewToggles[block[1]] = 1;
        v.view->redraw();
        v.paint();
        ASSERT_FALSE(v.boxEmpty());
        AiPoint3D lo = v.view->collectedBoxMin(), hi = v.view->collectedBoxMax();
        extend(lo, hi, v.view->collectedBoxMin() + d * x);
        extend(lo, hi, v.view->collectedBoxMax() + d * x);
        model.ViewToggles[HRView_DifAct] = 1;
        v.view->redraw();
        v.paint();
        v.expectBox(lo, hi, 1e-12);
    }
}

// A shim keeps its place on the segment: its first point moves with the exaggerated face system and its line runs
// x times its own length from there. A shim whose points are 0.0001 or less apart is drawn as its point alone.
TEST(HRMainGlView, ShimsMoveWithTheirFaceAndShortOnesHaveNoLine) {
    const AiPoint3D d(0.0, 0.01, 0.0);
    const double x = 10.0;
    HrvData model;
    AComponent* compo = addLine(model, "A", 1, d);
    for (const char* name : {"AsCast", "SetOut"}) {
        HRSegState* st = compo->segment(0)->findSegState(name);
        const AiPoint3D o = st->SysStart.origin;
        st->ShimStart.Present = 1;
        st->ShimStart.Pos0St = o + AiPoint3D(0, -2, 0);
        st->ShimStart.Pos0En = o + AiPoint3D(0, -2, 0.5);
        st->ShimStart.Pos1St = o + AiPoint3D(0, 2, 0);
        st->ShimStart.Pos1En = o + AiPoint3D(0, 2, 0.00005);
        st->ShimStart.Pos2St = o + AiPoint3D(0, 0, 1);
        st->ShimStart.Pos2En = o + AiPoint3D(0, 0, 1.00005);
    }
    const HRShimPositions& base = compo->segment(0)->findSegState("AsCast")->ShimStart;
    onlySwitches(model, {HRView_ShimPo});
    View v(model);
    v.paint();
    v.expectBox(base.Pos0St, base.Pos0En + AiPoint3D(0, 4, 0.5), 0.0);

    model.ViewToggles[HRView_DifAct] = 1;
    model.ExagValue = x;
    v.view->redraw();
    v.paint();
    const AiPoint3D lineEnd = base.Pos0St + d * x + (base.Pos0En - base.Pos0St) * x;
    AiPoint3D lo = base.Pos0St, hi = base.Pos0En + AiPoint3D(0, 4, 0.5);
    extend(lo, hi, base.Pos1St + d * x);
    extend(lo, hi, lineEnd);
    v.expectBox(lo, hi, 1e-12);
}

// A marker of the time list is placed by the first stage after the day of the base display, counted only for the
// staged states; a linked marker by its component's base state.
TEST(HRMainGlView, MarkersStandAtTheStageOfTheDisplayedDay) {
    HrvData model;
    addLine(model, "A", 1);
    HRMarker timed;
    timed.Type = HRMarkerType_TimeList;
    timed.Name = "T";
    timed.Pos.set(0, 0, 1);
    timed.Stages = {{0, "s0", AiPoint3D(1, 0, 0)}, {5, "s5", AiPoint3D(2, 0, 0)}, {9, "s9", AiPoint3D(3, 0, 0)}};
    model.Markers.append(timed);
    onlySwitches(model, {HRView_Marker});
    View v(model);
    const struct {
        const char* state;
        int day;
        double x;
    } cases[] = {{"AsCast", 6, 2}, {"ConstrSeq", 6, 3}, {"ConstrSeq", 9, -1}, {"UCC", 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        model.DisplInfoBase.Name = c.state;
        model.DisplInfoBase.Day = c.day;
        v.paint();
        if (c.x < 0) {
            EXPECT_TRUE(v.boxEmpty());
            continue;
        }
        v.expectBox(AiPoint3D(c.x, 0, 1), AiPoint3D(c.x, 0, 1), 0.0);
    }

    model.Markers.clear();
    HRMarker linked;
    linked.Type = HRMarkerType_Linked;
    linked.Name = "L";
    linked.Compo = "A";
    linked.Pos.set(0, 0, 0.5);
    linked.Stages = {{0, "AsCast", AiPoint3D(1, 1, 1)}, {0, "SetOut", AiPoint3D(4, 1, 1)}};
    model.Markers.append(linked);
    v.paint();
    v.expectBox(AiPoint3D(1, 1, 1.5), AiPoint3D(1, 1, 1.5), 0.0);
}

// The markers' points show their colours at their pixels, in one draw: fixed ones, and a linked one in grey at its
// base stage and in its colour at the exaggerated one in compare mode.
TEST(HRMainGlView, MarkerPointsShowTheirColoursInOneDraw) {
    HrvData model;
    addLine(model, "A", 2);
    const struct {
        int type;
        unsigned char r, g, b;
        AiPoint3D at;
    } markers[] = {{HRMarkerType_Def, 200, 0, 0, AiPoint3D(1, 0, 0)},
                   {HRMarkerType_Def, 0, 0, 200, AiPoint3D(3, 0, 0)},
                   {HRMarkerType_Linked, 0, 160, 0, AiPoint3D(0, 0, 0)}};
    for (const auto& m : markers) {
        HRMarker marker;
        marker.Type = m.type;
        marker.Red = m.r;
        marker.Green = m.g;
        marker.Blue = m.b;
        marker.Pos = m.at;
        marker.Compo = "A";
        marker.Stages = {{0, "AsCast", AiPoint3D(6, 0, 0)}, {0, "SetOut", AiPoint3D(6, 0.1, 0)}};
        model.Markers.append(marker);
    }
    onlySwitches(model, {HRView_Marker});
    View v(model);
    model.MainPPGL.cenPos.set(4, 0, 0);
    model.MainPPGL.glTransLength = 10;
    v.paint();
    EXPECT_EQ(v.view->frameCounts().pointDraws, 1);
    EXPECT_EQ(v.view->frameCounts().points, 3);
    EXPECT_TRUE(v.pixelAt(AiPoint3D(1, 0, 0)).near(200, 0, 0));
    EXPECT_TRUE(v.pixelAt(AiPoint3D(3, 0, 0)).near(0, 0, 200));
    EXPECT_TRUE(v.pixelAt(AiPoint3D(6, 0, 0)).near(0, 160, 0));

    model.ViewToggles[HRView_DifAct] = 1;
    model.ExagValue = 10;
    v.paint();
    EXPECT_EQ(v.view->frameCounts().pointDraws, 1);
    EXPECT_TRUE(v.pixelAt(AiPoint3D(6, 0, 0)).near(180, 180, 180));
    EXPECT_TRUE(v.pixelAt(AiPoint3D(6, 1, 0)).near(0, 160, 0));
}

// A control point shows its segment colour at its pixel; in compare mode the base point is grey and the
// exaggerated point coloured.
TEST(HRMainGlView, PointsShowTheirColoursAtTheirPixels) {
    HrvData model;
    AComponent* compo = addLine(model, "A", 2, AiPoint3D(0, 0.1, 0));
    onlySwitches(model, {HRView_ContPo});
    View v(model);
    model.MainPPGL.cenPos.set(4, 0, 0.5);
    model.MainPPGL.glTransLength = 10;
    v.paint();
    const HRSegState* first = compo->segment(0)->findSegState("AsCast");
    const HRSegState* second = compo->segment(1)->findSegState("AsCast");
    EXPECT_TRUE(v.pixelAt(first->Points[0].Pos).near(150, 0, 0));
    EXPECT_TRUE(v.pixelAt(second->Points[0].Pos).near(0, 150, 0));
    EXPECT_TRUE(v.pixelAt(AiPoint3D(4, 0, 0.5)).near(255, 255, 255));

    model.ViewToggles[HRView_DifAct] = 1;
    model.ExagValue = 10;
    v.view->redraw();
    v.paint();
    EXPECT_TRUE(v.pixelAt(first->Points[0].Pos).near(180, 180, 180));
    EXPECT_TRUE(v.pixelAt(first->Points[0].Pos + AiPoint3D(0, 1, 0)).near(150, 0, 0));
    guiTest::saveScreenshot(v.frame, "hastrove_mainglwidget_compare.png");
}

// A scene of one point has no extent: the fit takes a length of 1 (with the border), and the point is drawn in the
// middle.
TEST(HRMainGlView, ASinglePointSceneFitsAndIsDrawn) {
    HrvData model;
    AComponent* compo = addLine(model, "A", 1);
    HRSegState* st = compo->segment(0)->findSegState("AsCast");
    st->Points.resize(1);
    onlySwitches(model, {HRView_ContPo});
    View v(model);
    v.paint();
    v.view->fitScene();
    EXPECT_EQ(v.view->animationStep(), 1);
    // A save while the camera moves keeps where it is heading.
    v.view->completeAnimation();
    EXPECT_EQ(v.view->animationStep(), kAiCameraAnimSteps);
    EXPECT_EQ(model.MainPPGL.glTransLength, 1.5);
    hrtest::expectNear(model.MainPPGL.cenPos, st->Points[0].Pos, 0.0);
    v.paint();
    EXPECT_TRUE(v.pixel(kWidth / 2, kHeight / 2).near(150, 0, 0));
}

// A camera no paint can use (a memorised view of 1e308, a passage heading to one) becomes the fitted view at the next
// paint, which asks for one more; with a point typed far beyond any file's no view fits, and the camera starts over.
TEST(HRMainGlView, ACameraThatCannotBeDrawnBecomesTheFittedViewAtThePaint) {
    HrvData model;
    addLine(model, "A", 2);
    onlySwitches(model, {HRView_ContPo, HRView_SecCen});
    View v(model);
    v.paint();
    AiPanShotView3D far;
    model.MainPPGL.toPanShot(far);
    far.glTransLength = 1.7e308;
    v.view->animateTo(far);
    v.view->completeAnimation();
    EXPECT_EQ(model.MainPPGL.glTransLength, 1.7e308);
    v.paint();
    EXPECT_TRUE(aiCameraDrawable(model.MainPPGL, nullptr));
    EXPECT_EQ(v.view->animationStep(), kNGLAnimationStopped);
    v.paint();
    EXPECT_TRUE(v.pixelAt(model.componentAt(0)->segment(0)->findSegState("AsCast")->Points[0].Pos).near(150, 0, 0));

    model.componentAt(0)->segment(1)->findSegState("AsCast")->Points[0].Pos.set(1e300, 0, 0);
    v.view->redraw();
    v.paint();
    EXPECT_TRUE(aiCameraDrawable(model.MainPPGL, nullptr));
}

// The picture is kept between paints: a move of the camera draws it again without building it, and every change of
// what it shows appears in the next paint once the caller says so through redraw() (the frame's commands that do are
// held in the frame's tests).
TEST(HRMainGlView, TheNextPaintShowsEveryChangeAndACameraMoveKeepsThePicture) {
    const AiPoint3D shift(0, 1, 0);
    const struct {
        const char* what;
        bool compare; // compare mode, exaggerated twice, before the change
        std::function<void(HrvData&, AComponent&)> change;
        AiPoint3D moved; // where the first point is drawn after it; x < 0: nowhere
    } cases[] = {
        {"points moved", false,
         [](HrvData&, AComponent& c) { c.segment(0)->findSegState("AsCast")->translate(AiPoint3D(0, 2, 0)); },
         AiPoint3D(0, 2, 0)},
        {"control points switched off", false, [](HrvData& m, AComponent&) { m.ViewToggles[HRView_ContPo] = 0; },
         AiPoint3D(-1, 0, 0)},
        {"segment hidden", false, [](HrvData&, AComponent& c) { c.segment(0)->Visible = 0; }, AiPoint3D(-1, 0, 0)},
        {"base state chosen", false, [](HrvData&, AComponent& c) { c.ViewInfo.ViewStateBase = "SetOut"; }, shift},
        {"exaggeration", true, [](HrvData& m, AComponent&) { m.ExagValue = 3; }, shift * 3},
        {"compare mode off", true, [](HrvData& m, AComponent&) { m.ViewToggles[HRView_DifAct] = 0; },
         AiPoint3D(0, 0, 0)},
        {"component removed", false, [](HrvData& m, AComponent& c) { m.removeComponent(&c); }, AiPoint3D(-1, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HrvData model;
        AComponent* compo = addLine(model, "A", 2, shift);
        onlySwitches(model, {HRView_ContPo});
        if (c.compare) {
            model.ViewToggles[HRView_DifAct] = 1;
            model.ExagValue = 2;
        }
        View v(model);
        model.MainPPGL.cenPos.set(4, 0, 0.5);
        model.MainPPGL.glTransLength = 10;
        const AiPoint3D first = compo->segment(0)->findSegState("AsCast")->Points[0].Pos;
        const AiPoint3D before = c.compare ? first + shift * 2 : first;
        v.paint();
        ASSERT_TRUE(v.pixelAt(before).near(150, 0, 0));
        const int builds = v.view->sceneBuilds();

        model.MainPPGL.cenPos.set(4, 1, 0.5);
        v.paint();
        EXPECT_EQ(v.view->sceneBuilds(), builds) << "a camera move builds nothing";
        EXPECT_TRUE(v.pixelAt(before).near(150, 0, 0));

        c.change(model, *compo);
        v.paint();
        EXPECT_EQ(v.view->sceneBuilds(), builds) << "nothing told the view";
        v.view->redraw();
        v.paint();
        EXPECT_EQ(v.view->sceneBuilds(), builds + 1);
        if (c.moved.x < 0) {
            EXPECT_TRUE(v.pixelAt(before).near(255, 255, 255));
            continue;
        }
        const AiPoint3D after = first + c.moved;
        EXPECT_TRUE(v.pixelAt(after).near(150, 0, 0));
        EXPECT_FALSE(v.pixelAt(before).near(150, 0, 0));
    }
}

// Far away a component is smaller than a pixel: it still shows, in the colour of what is drawn last, as when every
// point is drawn; zoomed in again every point is back.
TEST(HRMainGlView, AComponentSmallerThanAPixelShowsWhatIsDrawnOnTop) {
    HrvData model;
    AComponent* compo = addLine(model, "A", 2);
    onlySwitches(model, {HRView_ContPo});
    View v(model);
    model.MainPPGL.cenPos.set(4, 0, 0.5);
    model.MainPPGL.glTransLength = 20000;
    v.paint();
    EXPECT_TRUE(v.pixelAt(AiPoint3D(4, 0, 0.5)).near(0, 150, 0));
    model.MainPPGL.glTransLength = 10;
    v.paint();
    for (int i = 0; i < 2; ++i)
        for (const HRSegPoint& p : compo->segment(i)->findSegState("AsCast")->Points)
            EXPECT_TRUE(v.pixelAt(p.Pos).near(i ? 0 : 150, i ? 150 : 0, 0));
}

// Names show where they have room: one that would overlap a name drawn before it is left out until zooming in makes
// room; one reaching into the view from outside shows, one wholly outside takes no room. Every anchor counts for the
// box, shown or not.
TEST(HRMainGlView, ANameIsLeftOutOnlyWhereItWouldOverlapOneDrawnBefore) {
    HrvData model;
    addLine(model, "A", 2);
    onlySwitches(model, {HRView_SeName});
    View v(model);
    // Pixels inked in the first segment's red (channel 0) or the second's green (1), the corner axes' letters aside.
    auto inked = [&v](int channel) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (x < 50 && y > kHeight - 50)
                    continue;
                const Rgb p = v.pixel(x, y);
                const int c[3] = {p.r, p.g, p.b};
                n += c[channel] - std::max(c[(channel + 1) % 3], c[(channel + 2) % 3]) > 60;
            }
        return n;
    };
    const struct {
        const char* what;
        double length;   // of the view, in metres
        double firstAt;  // the first name's anchor, pixels from the left
        bool red, green; // which names show
    } cases[] = {
        {"far, the second 8 pixels right of the first", 100, kWidth / 2.0, true, false},
        {"near, 80 pixels apart", 10, kWidth / 4.0, true, true},
        {"the first reaching in from the left", 100, -10, true, false},
        {"the first wholly left of the view", 20, -60, false, true},
    };
    const AiPoint3D first(2, 0, 0.5), second(6, 0, 0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model.MainPPGL.glTransLength = c.length;
        model.MainPPGL.cenPos.set(first.x - c.length * (c.firstAt / kWidth - 0.5), 0, 0.5);
        v.paint();
        v.expectBox(first, second, 1e-12);
        EXPECT_EQ(inked(0) > 0, c.red);
        EXPECT_EQ(inked(1) > 0, c.green);
    }
}

// While the camera rests a paint offers only the names the last one showed: the same picture in the same batches, the
// box holding every anchor; a camera move places them again.
TEST(HRMainGlView, NamesShownAgainWhileTheCameraRestsAreThoseShownBefore) {
    HrvData model;
    addLine(model, "A", 40);
    addLine(model, "B", 40, AiPoint3D(0, 3, 0));
    View v(model);
    model.MainPPGL.cenPos.set(80, 0, 0.5);
    // The second with names alone: their anchors are all the box holds.
    for (bool points : {true, false})
        for (double length : {400.0, 60.0}) {
            SCOPED_TRACE(testing::Message() << (points ? "points and names " : "names ") << length);
            if (points)
                onlySwitches(model, {HRView_ContPo, HRView_CPName, HRView_SeName, HRView_TopoPo});
            else
                onlySwitches(model, {HRView_SeName});
            v.view->redraw();
            model.MainPPGL.glTransLength = length;
            v.paint();
            const std::vector<unsigned char> placed = framePixels();
            const HRFrameCounts first = v.view->frameCounts();
            const AiPoint3D lo = v.view->collectedBoxMin(), hi = v.view->collectedBoxMax();
            v.paint();
            EXPECT_TRUE(framePixels() == placed);
            EXPECT_EQ(v.view->frameCounts().labelDraws, first.labelDraws);
            EXPECT_EQ(v.view->frameCounts().labelLines, first.labelLines);
            EXPECT_GT(first.labelLines, 0);
            v.expectBox(lo, hi, 0.0);
        }
}

// The stand-ins for what is smaller than a pixel leave the picture as it is with every primitive drawn: compare mode
// with its grey base in front of the exaggerated colours, every switch on, from far away and from near. Only an
// anti-aliased edge drawn once instead of twice may be fainter.
TEST(HRMainGlView, StandInsLeaveThePictureAsWithEveryPrimitive) {
    HrvData model;
    addLine(model, "A", 40, AiPoint3D(0, 0.1, -0.05));
    // B beside A, a segment of it further out.
    AComponent* b = addLine(model, "B", 40, AiPoint3D(0.05, 0, 0.05));
    for (int i = 0; i < b->segmentCount(); ++i)
        for (const char* state : {"AsCast", "SetOut"})
            b->segment(i)->findSegState(state)->translate(AiPoint3D(0, i == 7 ? 6 : 3, 0));
    for (int& s : model.ViewToggles)
        s = 1;
    model.ExagValue = 10;
    View v(model);
    model.MainPPGL.cenPos.set(80, 0, 0.5);
    for (double length : {2000.0, 400.0, 160.0, 20.0}) {
        SCOPED_TRACE(length);
        model.MainPPGL.glTransLength = length;
        const std::vector<unsigned char> all = frameWith(v, false);
        const std::vector<unsigned char> shown = frameWith(v, true);
        size_t drawn = 0, fainter = 0;
        const size_t otherColour = pixelsOfAnotherColour(all, shown, drawn, fainter);
        EXPECT_GT(drawn, 20u);
        EXPECT_EQ(otherColour, 0u) << fainter << " of " << drawn;
    }
}

// Where a line and a point meet, the one drawn later shows at their common depth with stand-ins as without: the axes
// over the origins they start from, the next segment's origin over the axes of the one before, a shim's line over its
// point.
TEST(HRMainGlView, StandInsKeepTheOrderOfALineAndAPointThatMeet) {
    for (int block : {HRView_SegSys, HRView_AxisSy, HRView_ShimPo}) {
        SCOPED_TRACE(viewToggleKeyName(block));
        HrvData model;
        AComponent* compo = addLine(model, "A", 3);
        for (int i = 0; i < compo->segmentCount(); ++i) {
            HRSegState* st = compo->segment(i)->findSegState("AsCast");
            for (HRShimPositions* shims : {&st->ShimStart, &st->ShimEnd}) {
                const AiPoint3D o = shims == &st->ShimStart ? st->SysStart.origin : st->SysEnd.origin;
                shims->Present = 1;
                shims->Pos0St = o;
                shims->Pos0En = o + AiPoint3D(0.5, 0.5, 0);
                shims->Pos1St = o + AiPoint3D(0, 1, 0);
                shims->Pos1En = o + AiPoint3D(-0.5, 1, 0);
                shims->Pos2St = o + AiPoint3D(0, -1, 0);
                shims->Pos2En = o + AiPoint3D(0.5, -1, 0);
            }
        }
        onlySwitches(model, {block});
        View v(model);
        model.MainPPGL.cenPos.set(6, 0, 0.5);
        model.MainPPGL.glTransLength = 14;
        const std::vector<unsigned char> all = frameWith(v, false);
        const std::vector<unsigned char> shown = frameWith(v, true);
        size_t drawn = 0, fainter = 0;
        const size_t otherColour = pixelsOfAnotherColour(all, shown, drawn, fainter);
        EXPECT_GT(drawn, 100u);
        EXPECT_EQ(otherColour, 0u) << fainter << " of " << drawn;
    }
}

// At the zooms of level 0, finer than a pixel of two cells, a line too short at the pixel to show its smoothing goes
// out plain, a longer one smoothed; further in the short one too is long enough to be smoothed. Without stand-ins every
// line is smoothed. Shims at one face, the other face's 100 m away (the scene's extent, out of the view: not drawn) but
// for its first point, on the first one's. With stand-ins a point wholly outside the view (zoomed in, the outer
// shims' points) is not drawn; the first point stays under the one on it, as smoothed lines are drawn between them.
TEST(HRMainGlView, AtTheFinestZoomsOnlyLinesLongEnoughAreSmoothed) {
    HrvData model;
    AComponent* compo = addLine(model, "A", 1);
    HRSegState* st = compo->segment(0)->findSegState("AsCast");
    const AiPoint3D offsets[3] = {{0.0001, 0, 0.0001}, {0.002, 0, 0}, {0.00015, 0, 0}};
    for (HRShimPositions* shims : {&st->ShimStart, &st->ShimEnd}) {
        const bool start = shims == &st->ShimStart;
        shims->Present = 1;
        AiPoint3D* ends[3][2] = {
            {&shims->Pos0St, &shims->Pos0En}, {&shims->Pos1St, &shims->Pos1En}, {&shims->Pos2St, &shims->Pos2En}};
        for (int k = 0; k < 3; ++k) {
            *ends[k][0] = AiPoint3D(start || k == 0 ? 0.0 : 100.0, 0.003 * k, 0);
            *ends[k][1] = *ends[k][0] + (start ? offsets[k] : k == 0 ? AiPoint3D() : AiPoint3D(0.002, 0, 0));
        }
    }
    onlySwitches(model, {HRView_ShimPo});
    View v(model);
    const double cell = hrKeptCell(100.0 + 0.002);
    const struct {
        double cells; // of a pixel
        bool standIns;
        long long plainEnds, smoothedEnds, points;
    } cases[] = {{1.2, true, 4, 2, 4}, {1.2, false, 0, 6, 4}, {0.075, true, 0, 6, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells << (c.standIns ? "" : " without stand-ins"));
        ASSERT_EQ(hrStandInLevel(c.cells * cell, cell, kHRStandInLevels, true), 0);
        v.view->setStandIns(c.standIns);
        model.MainPPGL.cenPos.set(0.00005, 0, 0);
        model.MainPPGL.glTransLength = c.cells * cell * kWidth;
        v.paint();
        const HRFrameCounts counts = v.view->frameCounts();
        EXPECT_EQ(counts.lineVertices - counts.smoothedLineVertices, c.plainEnds);
        EXPECT_EQ(counts.smoothedLineVertices, c.smoothedEnds);
        EXPECT_EQ(counts.points, c.points);
    }
}

// On a project of many segments the paint that builds the kept picture, and the first at a zoom that needs a new level
// of stand-ins, show the busy cursor; a paint that only draws what is kept, or a small project, does not. A wheel
// step's paint builds no level (idle time does): no step shows it.
TEST(HRMainGlView, BuildingWhatIsKeptOfALargeProjectShowsTheBusyCursor) {
    for (int segments : {20, 500}) {
        SCOPED_TRACE(segments);
        HrvData model;
        addLine(model, "A", segments);
        wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "assembly view", wxPoint(0, 0), wxDefaultSize);
        frame->SetClientSize(kWidth, kHeight);
        BusyNotingView<MainGlWidget>* view = new BusyNotingView<MainGlWidget>(frame, &model, nullptr);
        model.MainView = view;
        view->SetSize(0, 0, kWidth, kHeight);
        frame->Show();
        guiTest::flushEvents();
        view->fitModel();
        view->completeAnimation();
        const bool large = segments >= 500;
        ASSERT_TRUE(view->renderFrame());
        view->busy.clear();
        ASSERT_TRUE(view->renderFrame()); // what the last paint kept
        ASSERT_TRUE(view->renderFrame());
        model.MainPPGL.glTransLength *= 8; // a new level of stand-ins
        ASSERT_TRUE(view->renderFrame());
        ASSERT_TRUE(view->renderFrame());
        view->redraw(); // the kept picture built again
        ASSERT_TRUE(view->renderFrame());
        EXPECT_EQ(view->busy, (std::vector<bool>{false, false, large, false, large}));
        // Wheel steps out and back, new levels among them: no step is busy, from its start or in its paint.
        std::vector<bool> atStart, atEnd;
        const int builds = view->detailBuilds();
        wheelStepsNotingBusy(*view, {1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1}, atStart, atEnd);
        EXPECT_GT(view->detailBuilds(), builds) << "the steps reached new levels";
        EXPECT_EQ(std::count(atStart.begin(), atStart.end(), true), 0);
        EXPECT_EQ(std::count(atEnd.begin(), atEnd.end(), true), 0);
        EXPECT_FALSE(wxIsBusy());
        frame->Destroy();
        guiTest::flushEvents();
    }
}

// A wheel step into a zoom whose level of stand-ins the view has not built draws the nearest level it has, so that the
// step waits for no build; idle time builds the level and paints again, and the frame at rest shows what the view
// shows when it builds its picture afresh at that camera.
TEST(HRMainGlView, AWheelStepLeavesTheLevelOfANewZoomToIdleTime) {
    HrvData model;
    addGeneratedBridge(model, 300);
    View v(model);
    v.paint();
    v.view->fitScene();
    v.finishAnimation();
    v.paint();
    guiTest::flushEvents();
    // In pieces of a few thousand lines: a level comes over several idle events, and shows what one built at once
    // shows.
    v.view->setLevelPiece(2000);
    const int rounds = expectWheelStepsLeaveNewDetailToIdleTime(
        *v.view, [&] { v.paint(); }, [] { return framePixels(); },
        [&] { v.view->redraw(); }); // the kept picture and its levels built afresh by the next paint
    EXPECT_GT(rounds, 3);
}

// The kept points drawn as sprites paint what smoothed points paint: round, of their colours, overlapping as they do,
// from near and from far; only where a pixel's centre lies on a rim may it go to the point beside.
TEST(HRMainGlView, PointSpritesPaintWhatSmoothedPointsPaint) {
    HrvData model;
    addLine(model, "A", 20, AiPoint3D(0, 0.1, -0.05));
    onlySwitches(model, {HRView_ContPo, HRView_GlobPo, HRView_MeanPo, HRView_DifAct});
    model.ExagValue = 10;
    View v(model);
    model.MainPPGL.cenPos.set(20, 0, 0.5);
    for (double length : {400.0, 40.0, 6.0}) {
        SCOPED_TRACE(length);
        model.MainPPGL.glTransLength = length;
        v.view->setPointSprites(false);
        v.paint();
        const std::vector<unsigned char> smoothed = framePixels();
        v.view->setPointSprites(true);
        v.paint();
        const std::vector<unsigned char> sprites = framePixels();
        // A pixel that differs takes, in either picture, a colour the other has within a pixel of it.
        const GlTestPictureDiff diff = glTestComparePictures(smoothed, sprites, kWidth, kHeight);
        EXPECT_GT(diff.drawn, 50u);
        EXPECT_EQ(diff.farther, 0u);
        EXPECT_LE(diff.differing * 10, diff.drawn) << diff.differing << " of " << diff.drawn << " pixels differ";
    }
}

// A frame with every point, then one with the points others hide left out: how their pictures differ, and how many
// points each drew.
struct HiddenPointsLeftOut {
    GlTestPictureDiff changed;
    long long every = 0, left = 0;
};
HiddenPointsLeftOut leaveOutHiddenPoints(View& v) {
    HiddenPointsLeftOut frames;
    v.view->setHiddenPointsLeftOut(false);
    v.paint();
    const std::vector<unsigned char> every = framePixels();
    frames.every = v.view->frameCounts().points;
    v.view->setHiddenPointsLeftOut(true);
    v.paint();
    frames.changed = glTestComparePictures(every, framePixels(), kWidth, kHeight);
    frames.left = v.view->frameCounts().points;
    return frames;
}

// A point that others drawn before or after it cover nearer at every pixel it may touch changes no pixel: a bridge
// of 300 segments with every switch on, in compare mode exaggerated ten times, looked at askew so that its points
// pile up at different depths, paints the same picture with them left out as with every point, fitted and zoomed
// in, while drawing far fewer points where they pile up.
TEST(HRMainGlView, LeavingOutCoveredPointsKeepsEveryPixel) {
    HrvData model;
    addGeneratedBridge(model, 300);
    View v(model);
    v.paint();
    v.view->fitScene();
    v.finishAnimation();
    const double fitted = model.MainPPGL.glTransLength;
    for (double zoom : {1.0, 0.25, 0.05}) {
        SCOPED_TRACE(zoom);
        model.MainPPGL.glTransLength = fitted * zoom;
        const HiddenPointsLeftOut frames = leaveOutHiddenPoints(v);
        EXPECT_GT(frames.changed.drawn, 500u);
        EXPECT_EQ(frames.changed.differing, 0u) << " of " << frames.changed.drawn << " pixels drawn";
        EXPECT_LE(frames.left, frames.every);
        if (zoom == 1.0) {
            EXPECT_LT(frames.left * 3, frames.every) << frames.left << " of " << frames.every;
        }
    }
}

// Along a bridge of 4 km, looked at from near its end, points the renderer clips away cover nothing: those in front
// of the near plane (zoomed to 60 m), and those whose centres lie just outside the view (at 400 m, from above).
TEST(HRMainGlView, PointsTheRendererClipsAwayHideNone) {
    const struct {
        AiPoint3D toCamera;
        double length, along;
    } cases[] = {{AiPoint3D(1, 0.05, 0.02), 60, 3000}, {AiPoint3D(1, 0.05, 0.2), 400, 3000}};
    HrvData model;
    addGeneratedBridge(model, 1000);
    View v(model);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        glTestLookFrom(model.MainPPGL, c.toCamera);
        model.MainPPGL.cenPos.set(c.along, 0, 1);
        model.MainPPGL.glTransLength = c.length;
        const HiddenPointsLeftOut frames = leaveOutHiddenPoints(v);
        EXPECT_GT(frames.changed.drawn, 1000u);
        EXPECT_EQ(frames.changed.differing, 0u) << " of " << frames.changed.drawn << " pixels drawn";
        EXPECT_LT(frames.left * 4, frames.every);
    }
}

// A point behind another at its place is left out where a pixel centre lies a few hundredths of a pixel off its rim:
// the renderer paints a rim within half a sprite texel's diagonal and its sub-pixel snapping of the circle (0.027
// pixel for these points), not within a hundredth of the radius and a fiftieth of a pixel (0.06). Twins a fiftieth of
// a pixel apart, with a pixel centre nearer their rims than that, keep every pixel: there a rim taken as 0.012 pixel
// wide changes pixels. The side view holds the control points one pixel to a metre, their centres at the given
// fraction of a pixel from a pixel's corner; those of the compare state lie a metre behind them, moved across by the
// given fraction (exaggerated ten times).
TEST(HRMainGlView, APointBehindItsTwinIsLeftOutOnlyWhereItsRimLiesWithinTheOthers) {
    const struct {
        double acrossX, acrossY; // of the twin (pixels)
        double atX, atY;         // of the points (pixels)
        int drawn;               // points drawn with those hidden left out; 0: not counted
    } cases[] = {
        // A pixel centre 0.041 pixel off each rim: every twin left out.
        {0.0, 0.0, 0.09375, 0.5, 40},
        // Twins 0.02 pixel across with a pixel centre 0.013-0.016 off the rims, where a rim 0.012 pixel wide would
        // leave out one that paints a pixel.
        {0.02, -0.01, 4 / 64.0 + 1 / 512.0, 46 / 64.0 + 1 / 1024.0, 0},
        {0.02, -0.01, 46 / 64.0 + 1 / 512.0, 4 / 64.0 + 1 / 1024.0, 0},
        {0.02, -0.01, 10 / 64.0 + 1 / 512.0, 38 / 64.0 + 1 / 1024.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.atX << ", " << c.atY);
        HrvData model;
        addLine(model, "A", 20, AiPoint3D(c.acrossX / 10, c.acrossY / 10, -0.1));
        onlySwitches(model, {HRView_ContPo, HRView_DifAct});
        model.ExagValue = 10;
        View v(model);
        model.MainPPGL.glTransLength = kWidth;
        model.MainPPGL.cenPos.set(40.5 - c.atX, 1 - c.atY, 0);
        v.view->setHiddenPointsLeftOut(false);
        v.paint();
        const std::vector<unsigned char> every = framePixels();
        EXPECT_EQ(v.view->frameCounts().points, 80);
        v.view->setHiddenPointsLeftOut(true);
        v.paint();
        const GlTestPictureDiff changed = glTestComparePictures(every, framePixels(), kWidth, kHeight);
        EXPECT_GT(changed.drawn, 200u);
        EXPECT_EQ(changed.differing, 0u) << " of " << changed.drawn << " pixels drawn";
        if (c.drawn > 0) {
            EXPECT_EQ(v.view->frameCounts().points, c.drawn);
        }
    }
}

namespace {

// What a fitted full-screen frame of n segments (components of 100) draws with every switch on, in compare mode
// exaggerated ten times.
HRFrameCounts fittedFrameCounts(int n) {
    HrvData model;
    addGeneratedBridge(model, n);
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "assembly view", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(1280, 1024);
    MainGlWidget* view = new MainGlWidget(frame, &model, nullptr);
    model.MainView = view;
    view->SetSize(0, 0, 1280, 1024);
    frame->Show();
    guiTest::flushEvents();
    EXPECT_TRUE(view->renderFrame());
    view->fitScene();
    view->completeAnimation();
    EXPECT_TRUE(view->renderFrame());
    const HRFrameCounts counts = view->frameCounts();
    model.MainView = nullptr;
    frame->Destroy();
    guiTest::flushEvents();
    return counts;
}

} // namespace

// A fitted full-screen frame draws what its pixels can show: of the scene's points and line ends (at 300 segments
// 15,600 and 90,000, at 2,000 segments 104,000 and 600,000) a part that shrinks as the bridge grows, in a few draws
// of each (smoothed lines in smaller ones: the software renderer's cost of such a draw grows with its square); its
// names in a few batches. The bounds are a quarter above what the view draws now: a change that draws more than the
// pixels show fails here, whatever the machine's load. (Points: 13,700 and 48,000 while those of neighbouring
// segments, of other colours, each kept their cells; at 2,000 segments 22,400 while the points that later ones cover
// were drawn, and 4,000 while only later ones counted: 7,600 and 2,000 now.)
TEST(HRMainGlView, AFittedFrameDrawsABoundedCount) {
    const struct {
        int segments;
        long long points, lineVertices;
        int pointDraws, lineDraws, labelDraws;
    } cases[] = {{300, 9500, 28600, 9, 9, 10}, {2000, 2500, 76600, 40, 40, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segments);
        const HRFrameCounts counts = fittedFrameCounts(c.segments);
        EXPECT_LE(counts.points, c.points);
        EXPECT_LE(counts.lineVertices, c.lineVertices);
        EXPECT_LE(counts.pointDraws, c.pointDraws);
        EXPECT_LE(counts.lineDraws, c.lineDraws);
        EXPECT_LE(counts.labelDraws, c.labelDraws);
        EXPECT_GT(counts.labelLines, 0);
    }
}
