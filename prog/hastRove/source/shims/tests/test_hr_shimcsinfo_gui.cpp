/*
 * Tests the dialog that draws a joint face with its points and shims and lists them beside the
 * sketch. The fixture gives S2 a rectangular outline and collects shim rows as parallel lists of
 * names and locations, which the dialog takes when it is built. Most runs set a fixed size and
 * drive the dialog by button ids, while the sketch is checked through its view values and through
 * pixels read from the rendered frame. A render must therefore come before pixels are read or
 * positions compared.
 */
#include "ai_prompt.h"
#include "ai_valuectrls.h"
#include "gui_harness.h"
#include "model/hr_data.h"
#include "model/tests/hr_shim_line.h"
#include "shims/hr_shimcsinfo.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// glutInit (for the bitmap fonts) runs once in the frame tests' configuration environment of this program.

namespace {

using guiTest::failOnPrompt;

// The cast is unchecked, so it suits only steps that run in an HrvShimCSInfoDialog.
HrvShimCSInfoDialog& csInfoDialogOf(wxDialog& d) {
    return static_cast<HrvShimCSInfoDialog&>(d);
}

struct Rgb {
    int r, g, b;
};

// The pixel of the last frame (back buffer), from the window's top left.
Rgb readPixel(HrvShimCSInfoSketch* sketch, const wxPoint& p) {
    unsigned char rgb[3] = {0, 0, 0};
    // OpenGL counts rows from the bottom and the window from the top: in a window 100 high, row 0
    // is read at 99. The sketch must have rendered before, so that its frame is the one read.
    const int h = sketch->GetClientSize().GetHeight();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(p.x, h - 1 - p.y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

// How much of the colour a pixel holds over the white ground (smoothed lines blend into it): the coverage from 0
// to 1, or -1 when the pixel is no blend of that colour and white.
double coverage(Rgb pixel, Rgb colour) {
    // Estimates the blend from the channel k in which the colour is furthest from white, as that
    // gives the finest scale, then checks all three channels against it within 6 levels. For the
    // shim colour (0, 179, 179), a pixel (102, 209, 209) gives 153 / 255 = 0.6 and fits. A grey
    // (128, 128, 128) gives about 0.5, which would need 217 in green, so it returns -1. The colour
    // must not be white itself, or the division has a zero divisor.
    const int p[3] = {pixel.r, pixel.g, pixel.b}, c[3] = {colour.r, colour.g, colour.b};
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (255 - c[i] > 255 - c[k])
            k = i;
    const double alpha = double(255 - p[k]) / (255 - c[k]);
    for (int i = 0; i < 3; ++i)
        if (std::abs(alpha * c[i] + (1 - alpha) * 255 - p[i]) > 6)
            return -1;
    return alpha;
}

// Whether a pixel within one pixel of p shows mostly that colour.
bool colourNear(HrvShimCSInfoSketch* sketch, const wxPoint& p, Rgb want) {
    // Takes the best of nine pixels, because rounding and smoothing can put a line's strongest
    // pixel next to the computed one. Pixels that are no blend count as -1 and cannot reach the
    // limit of 0.6.
    double best = -1;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            best = std::max(best, coverage(readPixel(sketch, wxPoint(p.x + dx, p.y + dy)), want));
    return best >= 0.6;
}

// These two must equal the colours the sketch draws with, or the pixel checks fail.
const Rgb kShimColour{0, 179, 179};
const Rgb kOutlineColour{128, 128, 128};

// The joint S2 | S3 from S2 (side 1, shims on S2's end face); the face has a 4 x 2 outline about its centre.
class HRShimCSInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        compo = hrshimtest::makeShimLine();
        HRSegment* s2 = compo->segment(1);
        HRSegState* setOut = s2->findSegState("SetOut");
        setOut->Outlines.resize(1);
        // The first corner is repeated to close the outline. Each entry pairs the same corner on
        // the start face and on the end face, taken to global coordinates through that face's own
        // system.
        std::vector<HROutlinePair> boundary;
        for (const auto& yz :
             {AiPoint2D(-2, -1), AiPoint2D(2, -1), AiPoint2D(2, 1), AiPoint2D(-2, 1), AiPoint2D(-2, -1)})
            boundary.push_back({cpLocalToGlobal(AiPoint3D(0, yz.x, yz.y), setOut->SysStart),
                                cpLocalToGlobal(AiPoint3D(0, yz.x, yz.y), setOut->SysEnd)});
        setOut->Outlines[0].Boundaries = {boundary};
        def.Active = 1;
        def.CustomSys.Active = 1;
        // The joint points to the fixture's def, so a switch changed in a test also counts for
        // rows added afterwards.
        joint.Def = &def;
        joint.Bridge = s2;
        joint.NewSeg = compo->segment(2);
        joint.Side = 1;
    }

    // The table's rows as the page hands them over: names and locations.
    void addRow(const char* ref, double t, double y, double z) {
        HRShimRow row;
        row.Ref = ref;
        row.Pos.set(t, y, z);
        names.append(ref, -1);
        locations.push_back(hrShimRowLocation(joint, row, false));
    }

    int run(const std::vector<guiTest::Step>& steps) {
        HrvShimCSInfoDialog dialog(guiTest::hostFrame(), "Cross section info for shims", &place, compo->segment(1), 1,
                                   names, locations, &def, &model);
        return runModalWith(dialog, steps);
    }
    // The size is set after the layout, so the fixed 700 x 500 replaces the opening size and the
    // sketch has the same shape in each run.
    static int runModalWith(HrvShimCSInfoDialog& dialog, const std::vector<guiTest::Step>& steps) {
        dialog.buildLayout();
        dialog.SetSize(700, 500);
        return guiTest::runModal(dialog, steps);
    }

    std::unique_ptr<AComponent> compo;
    HRShimDef def;
    HRShimJoint joint;
    HrvData model;
    AIStringList names;
    HRShimLocationList locations;
    AiSizePos place;
};

} // namespace

TEST_F(HRShimCSInfoTest, ListsTheShimsAndThePointsWithTheirInformation) {
    addRow("B1", 0.01, 0, 0);
    // No point is called XX, so this row has no location. It still uses up number 2, and the next
    // row stays shim 3.
    addRow("XX", 0.01, 0, 0);
    addRow("B3", 0.01, 0.5, 0);
    AiPromptScript script(failOnPrompt);
    script.answer(AiPrompt_TextView, 5100).answer(AiPrompt_TextView, 5100);
    EXPECT_EQ(
        run({[](wxDialog& d) {
                 HrvShimCSInfoDialog& dialog = csInfoDialogOf(d);
                 EXPECT_NE(dialog.findCheckCtrl("Shim 1"), nullptr);
                 EXPECT_EQ(dialog.findCheckCtrl("Shim 2"), nullptr) << "undefined: no row";
                 EXPECT_NE(dialog.FindWindow(HRCSInfo_FirstShim + 3), nullptr) << "shim 3 keeps its number";
                 // The definition starts with joint points only, so a button that reduces the list
                 // to them would have nothing to do.
                 EXPECT_EQ(dialog.FindWindow(HRCSInfo_Joint), nullptr) << "only joint points anyway";
                 ASSERT_EQ(dialog.points().size(), 4u);
                 // Point keys count from 0, unlike the shim numbers. B1 is marked because the
                 // first row refers to it, while no row refers to B2.
                 EXPECT_EQ(dialog.findCheckCtrl("Key0")->GetLabel(), "B1 (used)");
                 EXPECT_EQ(dialog.findCheckCtrl("Key1")->GetLabel(), "B2");
                 EXPECT_EQ(dialog.findCheckCtrl("surfSys"), nullptr);
                 EXPECT_NE(dialog.findCheckCtrl("customSys"), nullptr);
                 EXPECT_EQ(dialog.switches()[HRCSInfo_SurfaceSystem], 0);
                 guiTest::pressButton(&d, HRCSInfo_FirstShim + 3);
                 // Point buttons follow the shim buttons: 1 for the numbering from 1, 3 for the
                 // rows including the undefined one, and 2 for the third point.
                 guiTest::pressButton(&d, HRCSInfo_FirstShim + 1 + 3 + 2); // point B3
             },
             [](wxDialog& d) { guiTest::saveScreenshot(&d, "hr_shim_csinfo.png"); }, guiTest::pressStep(wxID_OK)}),
        wxID_OK);
    EXPECT_EQ(script.remaining(), 0);
    const std::vector<std::string> captions = hrtest::lines(script.captions());
    EXPECT_EQ(captions, (std::vector<std::string>{"Info on Shim Location", "Info on Point Location"}));
    const std::vector<std::string> shown = hrtest::lines(script.shown());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].substr(0, 7), "Shim 3\n");
    // The row itself gives 0.5 in y and 0 in z, so the 1.000 comes from the point B3 it refers to.
    EXPECT_NE(shown[0].find("(y,z) 0.500 1.000"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[1].substr(0, 24), "CPName: B3, station [m] ");
    EXPECT_NE(shown[1].find("Used with shimming!"), std::string::npos);
}

// At the size it opens with (no remembered one) the dialog shows the points of its list whole, not one row cut.
TEST_F(HRShimCSInfoTest, OpensWithItsPointsShown) {
    addRow("B1", 0.01, 0, 0);
    HrvShimCSInfoDialog dialog(guiTest::hostFrame(), "Cross section info for shims", &place, compo->segment(1), 1,
                               names, locations, &def, &model);
    // Skips run() on purpose, since that would set a fixed size and hide the opening size tested
    // here.
    dialog.buildLayout();
    guiTest::runModal(dialog, {[](wxDialog& d) {
                                   HrvShimCSInfoDialog& info = csInfoDialogOf(d);
                                   ASSERT_GE(info.points().size(), 2u);
                                   for (const char* name : {"Key0", "Key1"}) {
                                       wxWindow* box = info.findCheckCtrl(name);
                                       ASSERT_NE(box, nullptr);
                                       wxWindow* panel = box->GetParent();
                                       // The rectangle starts at (0, 0), and the box's own
                                       // rectangle is relative to the same panel, so Contains is
                                       // true only if no edge is cut off.
                                       const wxRect shown(panel->GetClientSize());
                                       EXPECT_TRUE(shown.Contains(box->GetRect()))
                                           << name << " at y " << box->GetRect().y << ".." << box->GetRect().GetBottom()
                                           << " of " << shown.height << " in a dialog " << d.GetSize().x << " x "
                                           << d.GetSize().y;
                                   }
                                   guiTest::saveScreenshot(&d, "hr_shim_csinfo_first_size.png");
                               },
                               guiTest::pressStep(wxID_OK)});
}

TEST_F(HRShimCSInfoTest, AllNoneAndJointChooseThePointsShown) {
    // Also lists points away from the joint, which is what gives the Joint button something to
    // remove.
    def.OnlyJointCP = 0;
    std::vector<int> afterJoint, afterNone, afterAll;
    // Starts as true, so the check below fails if the step does not get as far as reading the box.
    bool boxShown = true;
    EXPECT_EQ(run({[&](wxDialog& d) {
                       HrvShimCSInfoDialog& dialog = csInfoDialogOf(d);
                       guiTest::pressButton(&d, HRCSInfo_Joint);
                       afterJoint = dialog.pointFlags();
                       guiTest::pressButton(&d, HRCSInfo_None);
                       afterNone = dialog.pointFlags();
                       boxShown = dialog.findCheckCtrl("Key2")->GetValue();
                       guiTest::pressButton(&d, HRCSInfo_All);
                       afterAll = dialog.pointFlags();
                   },
                   guiTest::pressStep(wxID_OK)}),
              wxID_OK);
    // S2P1 (4.5), S2P2 (7.5), then B1..B4 at the joint station 8.
    EXPECT_EQ(afterJoint, (std::vector<int>{0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(afterNone, (std::vector<int>(6, 0)));
    EXPECT_FALSE(boxShown) << "the check boxes follow";
    EXPECT_EQ(afterAll, (std::vector<int>(6, 1)));
}

TEST_F(HRShimCSInfoTest, PaintShowsOutlineAndShimMirroredInTheReverseView) {
    // Places the shim by the custom system rather than by a point, off centre in y so that a
    // mirrored drawing can be told from a plain one.
    addRow("CustomSys", 0.0, 0.6, 0.5);
    for (int view : {0, 1}) {
        SCOPED_TRACE(view);
        def.ViewDirection = view;
        run({[&](wxDialog& d) {
                 HrvShimCSInfoSketch* sketch = csInfoDialogOf(d).sketch();
                 ASSERT_TRUE(sketch->render());
                 // pixelOf takes coordinates as drawn, so the test applies the mirror itself: the
                 // shim at y = 0.6 is looked for at -0.6 in view 1. The opposite place is checked
                 // as well, since a shim drawn on both sides would pass otherwise.
                 const double mirror = view == 1 ? -1.0 : 1.0;
                 EXPECT_TRUE(colourNear(sketch, sketch->pixelOf(AiPoint2D(0.6 * mirror, 0.5)), kShimColour));
                 EXPECT_FALSE(colourNear(sketch, sketch->pixelOf(AiPoint2D(-0.6 * mirror, 0.5)), kShimColour));
                 // The outline's side at y = 2 runs from z = -1 to 1, so 0.3 meets it well away
                 // from the corners.
                 EXPECT_TRUE(colourNear(sketch, sketch->pixelOf(AiPoint2D(2.0 * mirror, 0.3)), kOutlineColour));
                 const Rgb blank = readPixel(sketch, sketch->pixelOf(AiPoint2D(1.5, -0.5)));
                 EXPECT_EQ(blank.r + blank.g + blank.b, 3 * 255) << "white ground";
             },
             guiTest::pressStep(wxID_OK)});
    }
}

// The first paint fits the view before it knows the window's shape from a frame of its own.
TEST_F(HRShimCSInfoTest, FirstFitShowsTheWholeFaceWhateverTheWindowShape) {
    const HRSegState* setOut = compo->segment(1)->findSegState("SetOut");
    const HRPolylineList outlines = hrShimCSOutlines(*setOut, 1, 1);
    const std::vector<HRSegPoint> points = hrShimCSPoints(model, def, *compo->segment(1), 1);
    // The sketch is given the addresses of points, flags and switches, so they are declared
    // outside the loop and outlive each window.
    const std::vector<int> flags(points.size(), 1);
    const int switches[HRCSInfo_SwitchCount] = {1, 0, 0};
    // One window is much wider and one much taller than a 4 x 2 face, so the height limits the fit
    // in the first and the width in the second.
    for (const wxSize& size : {wxSize(900, 200), wxSize(200, 600)}) {
        wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "face", wxPoint(0, 0), wxSize(1000, 700));
        wxWindow* panel = new wxWindow(frame, wxID_ANY); // the frame would stretch a single child
        HrvShimCSInfoSketch* sketch = new HrvShimCSInfoSketch(panel, outlines, setOut->SysEnd, &points, CPLocSystem3D(),
                                                              CPLocSystem3D(), &flags, switches, &locations, 0);
        sketch->SetSize(size);
        frame->Show();
        sketch->computeBounds();
        ASSERT_TRUE(sketch->render());
        const HRShimCSBounds& b = sketch->bounds();
        // If the two opposite corners of the bounds fall inside the window, the whole box between
        // them does too.
        for (const AiPoint2D& corner : {AiPoint2D(b.Min.y, b.Min.z), AiPoint2D(b.Max.y, b.Max.z)}) {
            const wxPoint p = sketch->pixelOf(corner);
            EXPECT_GE(p.x, 0);
            EXPECT_LT(p.x, size.x);
            EXPECT_GE(p.y, 0) << size.x << " x " << size.y;
            EXPECT_LT(p.y, size.y);
        }
        frame->Destroy();
        // The frame is deleted only when events run, so this removes the window before the next
        // one is made.
        guiTest::flushEvents();
    }
}

TEST_F(HRShimCSInfoTest, WheelZoomsAboutTheMouseAndPanningFollowsTheDrag) {
    // The factor is 1 + 0.2 per notch: 1 gives 1.2 and -2 gives 0.6. From -5 on it would be zero
    // or negative, so 0.0 in the table stands for the smallest view width.
    const struct {
        int notches;
        double factor;
    } cases[] = {{1, 1.2}, {-2, 0.6}, {-5, 0.0}, {-7, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notches);
        run({[&](wxDialog& d) {
                 HrvShimCSInfoSketch* sketch = csInfoDialogOf(d).sketch();
                 ASSERT_TRUE(sketch->render());
                 const int w = sketch->GetClientSize().GetWidth();
                 const double W = sketch->viewWidth();
                 const int mx = 40, my = 30;
                 // The model position under the mouse, from its pixel distance to the middle. With
                 // w = 400 and W = 4, pixel 40 lies 160 pixels or 1.6 left of the centre. A zoom
                 // to 4.8 makes that 1.92, so the centre must move by 0.32 to keep the position
                 // under the mouse.
                 const double modelX = sketch->centreX() - (w / 2 - mx) * W / w;
                 wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
                 wheel.SetEventObject(sketch);
                 wheel.m_x = mx;
                 wheel.m_y = my;
                 wheel.m_wheelRotation = c.notches * 120;
                 wheel.m_wheelDelta = 120;
                 // Handles the made-up event at once, so the view can be read on the next line
                 // without running the event loop.
                 sketch->GetEventHandler()->ProcessEvent(wheel);
                 const double W1 = sketch->viewWidth();
                 if (c.factor > 0)
                     EXPECT_NEAR(W1, c.factor * W, 1e-12 * W);
                 else
                     EXPECT_DOUBLE_EQ(W1, HrvShimCSInfoSketch::kMinViewWidth);
                 EXPECT_NEAR(sketch->centreX() - (w / 2 - mx) * W1 / w, modelX, 1e-9);
             },
             guiTest::pressStep(wxID_OK)});
    }
    run({[](wxDialog& d) {
             HrvShimCSInfoSketch* sketch = csInfoDialogOf(d).sketch();
             ASSERT_TRUE(sketch->render());
             const double perMetre = sketch->GetClientSize().GetWidth() / sketch->viewWidth();
             const double cx = sketch->centreX(), cy = sketch->centreY();
             const struct {
                 wxEventType type;
                 int at;
                 bool leftDown;
             } moves[] = {{wxEVT_MOTION, 100, false}, {wxEVT_LEFT_DOWN, 100, true}, {wxEVT_MOTION, 150, true}};
             for (const auto& step : moves) {
                 wxMouseEvent event(step.type);
                 event.SetEventObject(sketch);
                 event.m_x = step.at;
                 event.m_y = step.at;
                 event.m_leftDown = step.leftDown;
                 sketch->GetEventHandler()->ProcessEvent(event);
             }
             // The drawing follows the mouse, so the centre goes the other way: at 100 pixels per
             // metre, 50 pixels shift it by 0.5. The sign differs in y because window rows count
             // downwards and the model's axis points up.
             EXPECT_NEAR(sketch->centreX(), cx - 50 / perMetre, 1e-9);
             EXPECT_NEAR(sketch->centreY(), cy + 50 / perMetre, 1e-9);
             guiTest::pressButton(&d, HRCSInfo_Fit);
             EXPECT_NEAR(sketch->centreX(), cx, 1e-12) << "Fit View brings it back";
         },
         guiTest::pressStep(wxID_OK)});
}

TEST_F(HRShimCSInfoTest, NothingToShowKeepsTheView) {
    // With joint points only, and with SetOut emptied of points and outlines, there is no extent
    // to fit. Rendering must still succeed, and Fit must leave the starting view of width 1 about
    // 0 instead of shrinking to nothing.
    def.OnlyJointCP = 1;
    compo->segment(1)->findSegState("SetOut")->Points.clear();
    compo->segment(1)->findSegState("SetOut")->Outlines.clear();
    run({[](wxDialog& d) {
             HrvShimCSInfoSketch* sketch = csInfoDialogOf(d).sketch();
             ASSERT_TRUE(sketch->render());
             guiTest::pressButton(&d, HRCSInfo_Fit);
             EXPECT_DOUBLE_EQ(sketch->viewWidth(), 1.0);
             EXPECT_DOUBLE_EQ(sketch->centreX(), 0.0);
         },
         guiTest::pressStep(wxID_OK)});
}
