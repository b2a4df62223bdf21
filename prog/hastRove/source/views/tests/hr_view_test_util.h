// Reading back what the 3D assembly view drew: pixels of the back buffer right after a frame was drawn, the pixel
// a world point lands on, and a camera animation run to its end without waiting for the timer.
#ifndef HASTROVE_VIEWS_TESTS_HR_VIEW_TEST_UTIL_H
#define HASTROVE_VIEWS_TESTS_HR_VIEW_TEST_UTIL_H

#include "ai_viewparam3d.h"
#include "gl_back_buffer.h"
#include "model/cp_system3d.h"
#include "views/hr_mainglwidget.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace hrview {

struct Rgb {
    int r, g, b;
    bool near(int R, int G, int B) const {
        return std::abs(r - R) <= 3 && std::abs(g - G) <= 3 && std::abs(b - B) <= 3;
    }
};

// Client coordinates, y down; call right after renderFrame.
inline Rgb pixel(MainGlWidget* view, int x, int y) {
    int w = 0, h = 0;
    view->GetClientSize(&w, &h);
    unsigned char rgb[3] = {0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, h - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

// Where a world point is drawn with the view's camera (client coordinates).
inline wxPoint pixelOf(MainGlWidget* view, const AiPoint3D& p) {
    int w = 0, h = 0;
    view->GetClientSize(&w, &h);
    const AiViewParam3D& cam = *view->camera();
    const AiPoint3D v = (p - cam.cenPos) * (1.0 / cam.glTransLength);
    const double x = (cpVecDot(v, cam.camViewDir[1]) + 0.5) * w;
    const double y = h / 2.0 - cpVecDot(v, cam.camViewDir[2]) * w;
    return wxPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

inline Rgb pixelAt(MainGlWidget* view, const AiPoint3D& p) {
    const wxPoint at = pixelOf(view, p);
    return pixel(view, at.x, at.y);
}

// Pixels of the frame just drawn that are not the white background, and how far across they reach.
inline void drawnPixels(MainGlWidget* view, int& drawn, int& across) {
    const wxSize size = view->GetClientSize();
    const std::vector<unsigned char> rgb = glTestBackBufferRgb(size.x, size.y);
    int left = size.x, right = -1;
    drawn = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const unsigned char* p = &rgb[(static_cast<size_t>(y) * size.x + x) * 3];
            if (p[0] > 240 && p[1] > 240 && p[2] > 240)
                continue;
            ++drawn;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    across = right - left;
}

inline void finishAnimation(MainGlWidget* view) {
    for (int i = 0; i < 200 && view->animationStep() < kAiCameraAnimSteps; ++i)
        view->onAnimationStep();
}

inline void onlySwitches(HrvData& model, std::initializer_list<int> on) {
    for (int& s : model.ViewToggles)
        s = 0;
    for (int n : on)
        model.ViewToggles[n] = 1;
}

} // namespace hrview

#endif
