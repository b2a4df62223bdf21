// Logical and device pixels of a GL canvas. GTK lays windows out and reports the pointer in logical pixels; GL draws
// into the window's device pixels, the content scale factor times as many each way (2 at GDK_SCALE=2). Viewports,
// pixel reads and pick boxes take device pixels; the views' own arithmetic on pointer motion stays logical.
#ifndef VELTRIX_TRIXVELGL_AI_GLDEVICE_H
#define VELTRIX_TRIXVELGL_AI_GLDEVICE_H

#include "ai_checkedint.h"

#include <wx/window.h>

#include <algorithm>
#include <climits>
#include <cmath>

// Device pixels per logical pixel; 1 where the platform gives none.
inline double aiGlWindowScale(const wxWindow& window) {
    const double scale = window.GetContentScaleFactor();
    return scale > 0.0 ? scale : 1.0;
}

// The client area in device pixels, each at least 1.
inline void aiGlDeviceSize(const wxWindow& window, int& w, int& h) {
    window.GetClientSize(&w, &h);
    const double scale = aiGlWindowScale(window);
    w = aiRoundClampToInt(w * scale, 1, INT_MAX);
    h = aiRoundClampToInt(h * scale, 1, INT_MAX);
}

// The device pixel under the middle of a logical pixel, across or down.
inline int aiGlDevicePixel(const wxWindow& window, int logical) {
    return aiClampToInt(std::floor((logical + 0.5) * aiGlWindowScale(window)), INT_MIN, INT_MAX);
}

#endif
