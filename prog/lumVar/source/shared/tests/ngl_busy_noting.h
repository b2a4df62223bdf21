// A 3D view of either program that notes, at the end of each scene it draws, whether the busy cursor showed: the
// tests of what a paint shows while it builds what the view keeps.
#ifndef LUMVAR_SHARED_TESTS_NGL_BUSY_NOTING_H
#define LUMVAR_SHARED_TESTS_NGL_BUSY_NOTING_H

#include <wx/utils.h>

#include <vector>

template <class View> class BusyNotingView : public View {
public:
    using View::View;
    void drawScene() override {
        View::drawScene();
        busy.push_back(wxIsBusy());
    }
    std::vector<bool> busy;
};

#endif
