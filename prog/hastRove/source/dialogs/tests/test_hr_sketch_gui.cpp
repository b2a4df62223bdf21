/*
 * Draws the component sketches into an off-screen bitmap and reads single pixels back to check the
 * segment colours, then sends made-up mouse, wheel and menu events to check zooming and panning.
 * SketchHost holds the frame and the sketch for most tests. Box positions are read after a render,
 * while the scale and the pan offset are also read straight after an event. The survey sketch is
 * built by hand in the last test, as it is another class.
 */
#include "ai_popupmenu.h"
#include "ai_remotewindow.h"
#include "dialogs/hr_builddialog.h"
#include "dialogs/hr_sketch.h"
#include "gui_harness.h"
#include "model/hr_records.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Expected fills: segments covered by the step already built, segments the next step adds, and
// segments beyond the next step.
const wxColour kBuilt(100, 100, 100), kAdded(255, 100, 100), kOutside(200, 200, 200);

// Names the segments S1, S2 and so on and replaces the build steps. A pair holds the first and
// last segment of a step, counted from 0 with both ends included, so {0, 2} covers three segments.
void setUpComponent(AComponent& compo, int segments, const std::vector<std::pair<int, int>>& steps) {
    compo.setSegmentCount(segments);
    for (int i = 0; i < segments; ++i)
        compo.segment(i)->Name = AIString("S") + AIString(std::to_string(i + 1).c_str());
    compo.BuildSteps.clear();
    for (const auto& s : steps) {
        HRBuildStep step;
        step.SegA = s.first;
        step.SegB = s.second;
        compo.BuildSteps.push_back(step);
    }
}

// A sketch of a fixed client size in a frame of its own; draw() renders off screen, so no paint is waited for.
struct SketchHost {
    SketchHost(AComponent* compo, int stage, const wxSize& size = wxSize(600, 200)) {
        frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "sketch");
        sketch = new HrvSketch(frame, compo, stage, 100);
        sketch->SetClientSize(size);
        sketch->SetSize(size);
    }
    // Destroying the frame also deletes the sketch, its child window, so neither pointer may be
    // used afterwards. Images from render() are copies and stay valid.
    ~SketchHost() { frame->Destroy(); }

    wxImage render() {
        const wxSize size = sketch->GetClientSize();
        // A bitmap needs at least one pixel each way, so a client size of zero is raised to 1.
        wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1));
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        sketch->draw(dc);
        // The bitmap has to be released from the memory DC before it is converted, as wxWidgets
        // does not allow other use of a bitmap while it is selected.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }

    // The fill colour of segment i: the lower right corner inside its box, clear of its label.
    wxColour fillOf(const wxImage& image, int i) const {
        // The pitch reaches to the left edge of the next box, so stepping back by the scaled 3 and
        // 3 more pixels lands inside box i and not on its neighbour.
        const int x = sketch->boxLeft(i) + sketch->boxPitch() - aiScale(3) - 3;
        const int y = sketch->boxTop() + sketch->boxHeight() - 3;
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    // The event type and the button state are set separately: a drag is a motion event with the
    // left button held, a plain move the same event without it.
    void mouse(wxEventType type, int x, bool leftDown) {
        wxMouseEvent event(type);
        event.SetEventObject(sketch);
        event.m_x = x;
        event.m_y = 50;
        event.m_leftDown = leftDown;
        sketch->GetEventHandler()->ProcessEvent(event);
    }

    void wheel(int x, int notches) {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(sketch);
        event.m_x = x;
        event.m_y = 50;
        // One notch is 120 units of rotation, matching the wheel delta set below, so several
        // notches can arrive in one event.
        event.m_wheelRotation = notches * 120;
        event.m_wheelDelta = 120;
        sketch->GetEventHandler()->ProcessEvent(event);
    }

    // Returns the first box whose span holds x, left edge included and right edge excluded, or -1.
    // It tries 100 indices whatever the segment count, so an index past the last segment can come
    // back too.
    int boxUnder(int x) const {
        for (int i = 0; i < 100; ++i)
            if (x >= sketch->boxLeft(i) && x < sketch->boxLeft(i) + sketch->boxPitch())
                return i;
        return -1;
    }

    wxFrame* frame;
    HrvSketch* sketch;
};

} // namespace

TEST(HrvSketchGui, BoxesAreColouredByTheStepAlreadyBuiltAndTheNext) {
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> steps;
        // Index of the step already built, -1 for none. In the first case step 1 covers segments 0
        // and 1, step 2 adds segment 2, and segment 3 stays outside. After the last step no next
        // one exists, so the segments left over count as added, as do all of them without steps or
        // with an index past the end.
        int stage;
        std::vector<wxColour> colours;
    } cases[] = {
        {"stage 1", {{0, 0}, {0, 1}, {0, 2}}, 1, {kBuilt, kBuilt, kAdded, kOutside}},
        {"none built", {{0, 1}, {0, 3}}, -1, {kAdded, kAdded, kOutside, kOutside}},
        {"last step", {{0, 1}, {0, 2}}, 1, {kBuilt, kBuilt, kBuilt, kAdded}},
        {"no steps", {}, -1, {kAdded, kAdded, kAdded, kAdded}},
        {"beyond the steps", {{1, 2}}, 7, {kAdded, kAdded, kAdded, kAdded}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AComponent compo;
        setUpComponent(compo, 4, c.steps);
        SketchHost host(&compo, c.stage);
        const wxImage image = host.render();
        ASSERT_TRUE(image.IsOk());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(host.fillOf(image, i), c.colours[i]) << "segment " << i;
        // Four segments share the 600 pixel width as five pitches, which gives 120 pixels.
        EXPECT_EQ(host.sketch->boxLeft(1) - host.sketch->boxLeft(0), 600 / 5);
    }
}

TEST(HrvSketchGui, AWindowOfOnePixelDrawsNothing) {
    AComponent compo;
    setUpComponent(compo, 4, {{0, 1}});
    for (const wxSize size : {wxSize(1, 200), wxSize(600, 1)}) {
        SketchHost host(&compo, 0, size);
        const wxImage image = host.render();
        // The bitmap was cleared to white before drawing, so a white pixel shows that draw() left
        // it alone.
        EXPECT_EQ(wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)), *wxWHITE);
    }
}

TEST(HrvSketchGui, WheelZoomsAboutTheMouseAndFitRestores) {
    AComponent compo;
    setUpComponent(compo, 4, {{0, 1}});
    SketchHost host(&compo, 0);
    host.render();
    // The middle of box 2, half a pitch from either edge, so rounding of the pan offset cannot
    // move the mouse into a neighbouring box.
    const int mouseX = host.sketch->boxLeft(2) + host.sketch->boxPitch() / 2;

    host.wheel(mouseX, 5);
    // Five notches in one event take off 5 times 0.05 at once: 1 - 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(host.sketch->scale(), 0.75);
    host.render();
    EXPECT_EQ(host.boxUnder(mouseX), 2);

    guiTest::sendCommand(host.sketch, 0); // the context menu's Fit
    EXPECT_EQ(host.sketch->scale(), 1.0);
    EXPECT_EQ(host.sketch->panOffset(), 0);

    for (int i = 0; i < 5; ++i)
        host.wheel(mouseX, 1);
    // Five events of one notch multiply instead: 0.95 to the power of 5 is about 0.774, not 0.75.
    EXPECT_NEAR(host.sketch->scale(), std::pow(0.95, 5), 1e-12);
    host.render();
    EXPECT_EQ(host.boxUnder(mouseX), 2);
    for (int i = 0; i < 5; ++i)
        host.wheel(mouseX, -1);
    host.render();
    EXPECT_EQ(host.boxUnder(mouseX), 2);
}

TEST(HrvSketchGui, DraggingPansTheBoxesAndTheMenuFitBringsThemBack) {
    AComponent compo;
    setUpComponent(compo, 4, {{0, 1}});
    SketchHost host(&compo, 0);
    host.render();
    const int left0 = host.sketch->boxLeft(0);
    host.mouse(wxEVT_MOTION, 100, false);
    host.mouse(wxEVT_LEFT_DOWN, 100, true);
    host.mouse(wxEVT_MOTION, 120, true);
    host.mouse(wxEVT_MOTION, 150, true);
    host.mouse(wxEVT_LEFT_UP, 150, false);
    // A move after the release must not pan. The drag counts from the press at 100 to the last
    // move at 150, hence the 50 pixels expected below.
    host.mouse(wxEVT_MOTION, 300, false);
    host.render();
    EXPECT_EQ(host.sketch->boxLeft(0), left0 + 50);

    // The hook stands in for the popup and returns the id of the item to choose. The earlier hook
    // is kept and put back below, or later tests would run with this one.
    const AiPopupMenuHook previous = setAiPopupMenuHook([](wxWindow*, wxMenu& menu) {
        EXPECT_EQ(menu.GetMenuItemCount(), 1u);
        EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabelText(), "Fit");
        return menu.FindItemByPosition(0)->GetId();
    });
    guiTest::requestContextMenu(host.sketch, wxPoint(10, 10));
    setAiPopupMenuHook(previous);
    host.render();
    EXPECT_EQ(host.sketch->boxLeft(0), left0);
}

TEST(HrvSketchGui, FarZoomsKeepThePanOffsetInRange) {
    // Zooming from the smallest to the largest scale with the mouse far off multiplies the offset by 1e8.
    const struct {
        int x, pan;
        double s0, s1;
    } cases[] = {
        {600, -2000000, 1e-4, 1e4},
        {0, 2000000000, 1e-4, 1e4},
        {600, 0, 1e4, 1e-4},
    };
    for (const auto& c : cases) {
        const int pan = hrSketchZoomPan(c.x, c.pan, c.s0, c.s1);
        // Widened before taking the absolute value, because the absolute value of the smallest int
        // does not fit an int.
        EXPECT_LE(std::abs(static_cast<long long>(pan)), HrvSketch::kMaxPan);
    }

    AComponent compo;
    setUpComponent(compo, 4, {{0, 1}});
    SketchHost host(&compo, 0);
    // An event of 19 notches leaves 1 - 0.95 = 0.05 of the scale, so 20 of them would go far below
    // the lower limit if it were not held.
    for (int i = 0; i < 20; ++i)
        host.wheel(599, 19);
    EXPECT_EQ(host.sketch->scale(), HrvSketch::kMinScale);
    // Turns the other way with the mouse jumping between both edges, so the pan offset is pulled
    // from two sides while the scale climbs to its upper limit.
    for (int i = 0; i < 40; ++i)
        host.wheel(i % 2 ? 0 : 599, -200);
    EXPECT_EQ(host.sketch->scale(), HrvSketch::kMaxScale);
    EXPECT_LE(std::abs(host.sketch->panOffset()), HrvSketch::kMaxPan);
    host.render();
}

// The survey sketch of a component without build steps draws the base only and reads no step.
TEST(HrvSketchGui, SurveySketchWithoutStepsDrawsTheBaseOnly) {
    AComponent compo;
    setUpComponent(compo, 4, {});
    wxFrame* frame = new wxFrame(guiTest::hostFrame(), wxID_ANY, "sketch");
    HrvBuildSketch* sketch = new HrvBuildSketch(frame, &compo, 2);
    // A survey set is present while the component has no steps, so drawing at stage 2 has a set to
    // work with but no step to go with it.
    HRBuildSet set;
    set.StationSt = 0.0;
    set.StationMi = 1.0;
    set.StationEn = 2.0;
    sketch->sets.push_back(set);
    sketch->SetSize(600, 300);
    wxBitmap bitmap(600, 300);
    wxMemoryDC dc(bitmap);
    sketch->draw(dc);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    const int x = sketch->boxLeft(0) + sketch->boxPitch() - aiScale(3) - 3;
    const int y = sketch->boxTop() + sketch->boxHeight() - 3;
    // Same colour as in the "no steps" case above: without steps the segments count as added.
    EXPECT_EQ(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), kAdded);
    frame->Destroy();
}
