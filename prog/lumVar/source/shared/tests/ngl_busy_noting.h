// A 3D view of either program that notes, at the start and the end of each scene it draws, whether the busy cursor
// showed: the tests of what a paint, and the step before it, show while the view builds what it keeps.
#ifndef LUMVAR_SHARED_TESTS_NGL_BUSY_NOTING_H
#define LUMVAR_SHARED_TESTS_NGL_BUSY_NOTING_H

#include "gui_harness.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <vector>

template <class View> class BusyNotingView : public View {
public:
    using View::View;
    void drawScene() override {
        busyAtStart.push_back(wxIsBusy());
        View::drawScene();
        busy.push_back(wxIsBusy());
    }
    std::vector<bool> busy;
    // Whether the busy cursor showed as the scene began: the step that led to the paint opened it.
    std::vector<bool> busyAtStart;
};

// The wheel steps over the view, one notch each (negative: towards the user), each painted as the toolkit paints it:
// whether the busy cursor showed at the start and at the end of the scene each step drew.
template <class View>
void wheelStepsNotingBusy(BusyNotingView<View>& view, const std::vector<int>& notches, std::vector<bool>& atStart,
                          std::vector<bool>& atEnd) {
    // The first mouse event tells the view where the pointer is; wheel steps zoom about it.
    const wxSize size = view.GetClientSize();
    guiTest::mouseEvent(&view, wxEVT_MOTION, wxPoint(size.x / 2, size.y / 2), false);
    for (int n : notches) {
        view.busy.clear();
        view.busyAtStart.clear();
        guiTest::turnWheel(&view, n);
        guiTest::flushEvents();
        if (view.busy.empty())
            view.renderFrame();
        atStart.push_back(view.busyAtStart.at(0));
        atEnd.push_back(view.busy.at(0));
    }
}

// The idle events alone handled until no window asks for more, no paint among them: what a view does in idle time
// after a step's paint, before the paint it asks for then. The rounds that asked for more.
inline int handleIdleEventsOnly() {
    int rounds = 0;
    while (rounds < 10000 && wxTheApp->ProcessIdle())
        ++rounds;
    return rounds;
}

// Wheel steps over a fitted view, out past it and then in on a few segments: a step into a zoom whose detail the view
// has not built draws the nearest it has, so that its paint builds nothing; idle events alone then build it, and the
// frame at rest builds nothing more and shows what the view shows once it builds everything afresh (rebuild) at that
// camera. paint: one frame drawn; pixels: that frame read back (RGB). The most idle events a step's detail took.
template <class View>
int expectWheelStepsLeaveNewDetailToIdleTime(View& view, const std::function<void()>& paint,
                                             const std::function<std::vector<unsigned char>()>& pixels,
                                             const std::function<void()>& rebuild) {
    const wxSize size = view.GetClientSize();
    guiTest::mouseEvent(&view, wxEVT_MOTION, wxPoint(size.x / 2, size.y / 2), false);
    int putOff = 0, step = 0, mostRounds = 0;
    for (int notch : {-1, -1, -1, -1, -1, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}) {
        SCOPED_TRACE(step++);
        const int builds = view.detailBuilds();
        guiTest::turnWheel(&view, notch);
        paint(); // the step's paint
        EXPECT_EQ(view.detailBuilds(), builds) << "the step's paint builds nothing";
        if (!view.detailPutOff())
            continue;
        ++putOff;
        // Idle events alone, before any other paint comes: they build.
        mostRounds = std::max(mostRounds, handleIdleEventsOnly());
        EXPECT_FALSE(view.detailPutOff());
        EXPECT_GT(view.detailBuilds(), builds) << "idle time built the detail";
        guiTest::flushEvents();
        const int idleBuilds = view.detailBuilds();
        paint();
        EXPECT_EQ(view.detailBuilds(), idleBuilds) << "the frame at rest finds all it needs";
        const std::vector<unsigned char> atRest = pixels();
        EXPECT_GT(std::count_if(atRest.begin(), atRest.end(), [](unsigned char c) { return c != 255; }), 100)
            << "the frame shows the project";
        rebuild();
        paint();
        EXPECT_TRUE(pixels() == atRest) << "the frame at rest differs from the one built afresh";
    }
    EXPECT_GE(putOff, 3) << "the steps reached zooms of new detail";
    return mostRounds;
}

#endif
