// What a GL view does in idle time after a step's paint that left the detail of its new zoom for later: the tests of
// the views that build their levels of stand-ins in pieces, one an idle event.
#ifndef VELTRIX_TRIXVELGL_TESTS_GL_IDLE_DETAIL_H
#define VELTRIX_TRIXVELGL_TESTS_GL_IDLE_DETAIL_H

#include "gui_harness.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <algorithm>
#include <functional>
#include <vector>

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
