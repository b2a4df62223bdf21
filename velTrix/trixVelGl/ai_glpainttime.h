// How long a canvas's paints take, so that a slow view shows the busy cursor from the start of its waits: a paint
// that builds the picture's content again shows it, and so does every paint after a slow one (a turn, a zoom step
// or a resize of a large bridge), until one is quick again. Header only, like the canvas core.
#ifndef VELTRIX_TRIXVELGL_AI_GLPAINTTIME_H
#define VELTRIX_TRIXVELGL_AI_GLPAINTTIME_H

#include "ai_busycursor.h"

#include <chrono>
#include <functional>
#include <memory>

// A paint that took this long (milliseconds) makes the next ones show the busy cursor while they draw: one near the
// 0.3 s that calls for it may pass it the next time.
constexpr double kAiGlSlowPaintMs = 200.0;
// A view builds what it keeps (a level of its stand-ins too) under the busy cursor from this many segments on.
constexpr int kAiGlBusyBuildSegments = 500;

class AiGlPaintTime {
public:
    // Milliseconds on a steady clock; tests give their own.
    using Clock = std::function<double()>;

    AiGlPaintTime() : m_clock(steadyMs) {}
    void setClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(steadyMs); }
    double lastMs() const { return m_lastMs; }
    bool lastWasSlow() const { return m_lastMs >= kAiGlSlowPaintMs; }

    // One paint, timed while it lives; with the busy cursor when it builds the content or the last one was slow.
    class Paint {
    public:
        Paint(AiGlPaintTime& owner, bool building) : m_owner(owner) {
            if (building || owner.lastWasSlow())
                m_busy.reset(new AiBusyCursor);
            m_start = owner.m_clock();
        }
        ~Paint() { m_owner.m_lastMs = m_owner.m_clock() - m_start; }
        // The rest of this paint shows the busy cursor: it is about to build something large.
        void busy() {
            if (!m_busy)
                m_busy.reset(new AiBusyCursor);
        }
        Paint(const Paint&) = delete;
        Paint& operator=(const Paint&) = delete;

    private:
        AiGlPaintTime& m_owner;
        std::unique_ptr<AiBusyCursor> m_busy;
        double m_start = 0.0;
    };

private:
    static double steadyMs() {
        using namespace std::chrono;
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    }

    Clock m_clock;
    double m_lastMs = 0.0;
};

#endif
