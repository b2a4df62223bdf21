// Test helpers for the canvases: pixels of a saved picture, and mouse, wheel and key events sent to a window.
#ifndef TIRNAK_DIAGRAM_TESTS_TN_GLCANVASTEST_H
#define TIRNAK_DIAGRAM_TESTS_TN_GLCANVASTEST_H

#include "ai_glhelpers.h"
#include "ai_glpainttime.h"

#include <wx/event.h>
#include <wx/image.h>
#include <wx/window.h>

#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace tngl {

struct Rgb {
    int r, g, b;
};

inline Rgb pixel(const wxImage& image, int x, int y) {
    return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

inline bool near(const Rgb& c, int r, int g, int b, int tolerance) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline bool isWhite(const Rgb& c) {
    return near(c, 255, 255, 255, 3);
}

// Some pixel of the square of half width d around (x, y) passes the test.
template <class Test> bool around(const wxImage& image, int x, int y, int d, Test test) {
    for (int i = x - d; i <= x + d; ++i)
        for (int j = y - d; j <= y + d; ++j)
            if (i >= 0 && j >= 0 && i < image.GetWidth() && j < image.GetHeight() && test(pixel(image, i, j)))
                return true;
    return false;
}

// Both pictures hold the same pixels.
inline bool samePicture(const wxImage& a, const wxImage& b) {
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// The label font of the layout settings chosen for a test, the one before restored after it.
class LabelFontForTest {
public:
    explicit LabelFontForTest(int index) : m_before(aiGlutFontIndex()) { aiSetGlutFontByIndex(index); }
    ~LabelFontForTest() { aiSetGlutFontByIndex(m_before); }
    LabelFontForTest(const LabelFontForTest&) = delete;
    LabelFontForTest& operator=(const LabelFontForTest&) = delete;

private:
    int m_before;
};

inline void sendMouse(wxWindow* window, wxEventType type, int x, int y, bool leftDown) {
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(leftDown);
    window->GetEventHandler()->ProcessEvent(event);
}

inline void sendKey(wxWindow* window, wxEventType type, int key) {
    wxKeyEvent event(type);
    event.SetEventObject(window);
    event.m_keyCode = key;
    window->GetEventHandler()->ProcessEvent(event);
}

inline void wheelAt(wxWindow* window, int x, int y, int rotation, int delta) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.SetPosition(wxPoint(x, y));
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = delta;
    event.m_linesPerAction = 3;
    window->GetEventHandler()->ProcessEvent(event);
}

// The clock of a canvas's paints (AiGlPaintTime): each paint lasts paintMs, and whether the busy cursor showed
// while it drew is noted at its end.
struct PaintClock {
    double tick() {
        if (!m_atStart) {
            busy.push_back(wxIsBusy());
            m_now += paintMs;
        }
        m_atStart = !m_atStart;
        return m_now;
    }

    double paintMs = 10;
    std::vector<bool> busy;

private:
    double m_now = 0;
    bool m_atStart = true;
};

// A canvas's paints on a PaintClock: paint(ms, step) runs the step and lets the canvas paint, each paint lasting ms,
// and returns whether the busy cursor showed in each.
class TimedPaints {
public:
    TimedPaints(wxWindow* canvas, AiGlPaintTime& time) : m_canvas(canvas) {
        auto clock = m_clock; // the canvas may still ask the time after this is gone
        time.setClock([clock] { return clock->tick(); });
    }

    std::vector<bool> operator()(double ms, const std::function<void()>& step) {
        m_clock->paintMs = ms;
        m_clock->busy.clear();
        step();
        m_canvas->Update();
        return m_clock->busy;
    }

private:
    wxWindow* m_canvas;
    std::shared_ptr<PaintClock> m_clock = std::make_shared<PaintClock>();
};

} // namespace tngl

#endif
