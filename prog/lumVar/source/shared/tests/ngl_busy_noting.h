// A 3D view of either program that notes, at the start and the end of each scene it draws, whether the busy cursor
// showed: the tests of what a paint, and the step before it, show while the view builds what it keeps.
#ifndef LUMVAR_SHARED_TESTS_NGL_BUSY_NOTING_H
#define LUMVAR_SHARED_TESTS_NGL_BUSY_NOTING_H

#include "gl_idle_detail.h"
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

#endif
