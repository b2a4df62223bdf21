// The frame cases of bench_glframe.h on a view inside a program's real main window as it opens with a project, at
// kVtFrameWidth x kVtFrameHeight: what a user waits for there. A step is the events handed to the view as the toolkit
// hands them, then the program's event loop run until the view has painted (the toolkit's layout and the other
// windows' paints of the same frame come with it) and the idle events the loop then sends to every window; in the
// process's CPU time, the software renderer's threads included. A resize is the whole main window's, 1024 x 768 to
// 1366 x 768, its panes laid out again and painted: until the view has painted at its new size and then no window has
// painted for kVtMainWindowQuietMs. Before a view is measured, what its open left to do is done with. The reference is
// the view's fixed one (the whole geometry from the model in one vertex buffer, drawn plainly), drawn at the view's
// camera and size in a context of its own on the view's canvas: the figures against it show what the main window adds
// to the canvas alone.
#ifndef VELTRIX_BENCH_MAINWINDOW_H
#define VELTRIX_BENCH_MAINWINDOW_H

#include "bench_glframe.h"
#include "bench_gui.h"

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/glcanvas.h>
#include <wx/timer.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// The longest the event loop is run for a paint that is due; past it the step counts as not drawn.
constexpr int kVtMainWindowPaintTimeoutMs = 2000;

// Runs the event loop, as the program's own runs, until `done` holds for an event the loop hands out (seen before
// its handlers run, the loop left once that round of the loop has ended) or timeoutMs passed; false on the timeout.
// A wait in the loop costs no processor time: only the work the events cause is measured.
inline bool vtRunLoopUntil(const std::function<bool(wxEvent&)>& done, int timeoutMs = kVtMainWindowPaintTimeoutMs) {
    struct Until : wxEventFilter {
        const std::function<bool(wxEvent&)>* done = nullptr;
        wxEventLoopBase* loop = nullptr;
        bool met = false;
        int FilterEvent(wxEvent& event) override {
            if (!met && loop && (*done)(event)) {
                met = true;
                loop->ScheduleExit();
            }
            return Event_Skip;
        }
    } until;
    until.done = &done;
    wxGUIEventLoop loop;
    until.loop = &loop;
    wxTimer timeout;
    timeout.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
    timeout.StartOnce(timeoutMs);
    wxEvtHandler::AddFilter(&until);
    loop.Run();
    wxEvtHandler::RemoveFilter(&until);
    timeout.Stop();
    return until.met;
}

// How long no window may have painted for the main window to count as done with a resize.
constexpr int kVtMainWindowQuietMs = 150;

// Runs the event loop until no window has painted for kVtMainWindowQuietMs (at most a second); the wait costs no
// processor time, only what the events cause.
inline void vtRunLoopUntilQuiet() {
    wxGUIEventLoop loop;
    wxTimer quiet, limit;
    quiet.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
    limit.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
    struct Paints : wxEventFilter {
        wxTimer* quiet = nullptr;
        int FilterEvent(wxEvent& event) override {
            if (event.GetEventType() == wxEVT_PAINT)
                quiet->StartOnce(kVtMainWindowQuietMs);
            return Event_Skip;
        }
    } paints;
    paints.quiet = &quiet;
    quiet.StartOnce(kVtMainWindowQuietMs);
    limit.StartOnce(1000);
    wxEvtHandler::AddFilter(&paints);
    loop.Run();
    wxEvtHandler::RemoveFilter(&paints);
}

// A view (a GL canvas) inside a main window, driven by the frame cases: render runs the loop until the view has
// painted since the last render (asking for a paint when none is due), then the idle events; resize gives the main
// window a size and runs the loop until the view has painted at its new size; rest asks for a paint, as an expose
// does. rotate and wheel are the drag and wheel steps of bench_glframe.h; a caller sets home, and forgetLevels where
// the view can drop its levels. The reference, given by the caller, draws into the current context, which is one of
// its own on the view's canvas, at the view's size.
class VtMainWindowView : public wxEventFilter {
public:
    // `owned` (the main window where not given) is destroyed with this.
    VtMainWindowView(wxFrame* frame, wxGLCanvas* view, wxWindow* owned = nullptr)
        : m_frame(frame), m_view(view), m_owned(owned ? owned : frame) {
        wxEvtHandler::AddFilter(this);
        v.render = [this] { return render(); };
        v.rest = [this] { m_view->Refresh(false); };
        v.rotate = [this](int step) { vtRotateStep(m_view, step); };
        v.wheel = [this](int step) { vtWheelStep(m_view, step); };
        v.resize = [this](int w, int h) { resize(w, h); };
    }
    ~VtMainWindowView() override {
        wxEvtHandler::RemoveFilter(this);
        // The reference's buffer belongs to its context.
        if (m_context && m_context->SetCurrent(*m_view))
            whole.reset();
        m_context.reset();
        if (m_owned) {
            m_owned->Destroy();
            wxTheApp->ProcessIdle();
        }
    }

    // The reference: `draw` into a context of its own on the view's canvas, with the view's client size; finished.
    void setReference(const std::function<void(int w, int h)>& draw) {
        m_context.reset(new wxGLContext(m_view));
        v.reference = [this, draw] {
            m_context->SetCurrent(*m_view);
            draw(m_view->GetClientSize().x, m_view->GetClientSize().y);
            glFinish();
        };
    }

    // What the open and the fit left to do (a level built in idle time or by a thread) done with, before anything is
    // measured: the loop run for a second, the idle events handled; then the reference measured (after setReference),
    // as a frame's threads that work on after it would count in the reference's process time were it measured right
    // after the view's first frame.
    void settle() {
        render();
        vtBenchRunLoopFor(1000);
        vtHandleIdle();
        if (!v.reference)
            return;
        // The renderer's first draws in a new context cost more than the later ones.
        for (int i = 0; i < 10; ++i)
            v.reference();
        // Measured as every case finds it, after a paint of the view: until the view's context had drawn into the
        // window again, the reference's draws there took three times as long (tirNak's diagram, Mesa's llvmpipe).
        m_paintsRendered = m_paints;
        render();
        v.referenceMs = vtMeasureReferenceMs(v);
    }

    // The reference's context current, as building a reference that reads the GL (a font's lines) needs it; after
    // setReference.
    void makeReferenceCurrent() { m_context->SetCurrent(*m_view); }

    // The canvas's and the main window's size, on stderr: what the figures are of.
    void report(const std::string& what) const {
        std::fprintf(stderr, "%s: view %d x %d in a main window of %d x %d\n", what.c_str(), m_view->GetClientSize().x,
                     m_view->GetClientSize().y, m_frame->GetSize().x, m_frame->GetSize().y);
    }

    wxFrame* frame() const { return m_frame; }
    wxGLCanvas* view() const { return m_view; }
    // Paints that did not come within the timeout: a figure with any is not a frame's.
    int missedPaints() const { return m_missed; }

    std::unique_ptr<VtWholeGeometry> whole{new VtWholeGeometry};
    VtFrameView v;

private:
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_PAINT && event.GetEventObject() == m_view)
            ++m_paints;
        return Event_Skip;
    }

    bool render() {
        bool drawn = true;
        if (m_paints == m_paintsRendered) {
            // Where the step asked for a paint already, this one joins it.
            m_view->Refresh(false);
            drawn = vtRunLoopUntil(
                [this](wxEvent& e) { return e.GetEventType() == wxEVT_PAINT && e.GetEventObject() == m_view; });
        }
        m_paintsRendered = m_paints;
        // What the loop does once the queue is empty.
        wxTheApp->ProcessIdle();
        glFinish();
        if (!drawn && ++m_missed == 1)
            std::fprintf(stderr, "bench_mainwindow: the view did not paint within %d ms\n",
                         kVtMainWindowPaintTimeoutMs);
        return drawn;
    }

    void resize(int w, int h) {
        // The case's end gives the window back its size: nothing to paint when it has it.
        if (m_frame->GetSize() == wxSize(w, h))
            return;
        const wxSize before = m_view->GetClientSize();
        m_paintsRendered = m_paints;
        m_frame->SetSize(w, h);
        if (!vtRunLoopUntil([this, before](wxEvent& e) {
                return e.GetEventType() == wxEVT_PAINT && e.GetEventObject() == m_view &&
                       m_view->GetClientSize() != before;
            }) &&
            ++m_missed == 1)
            std::fprintf(stderr, "bench_mainwindow: the view did not paint at a new size after a resize to %d x %d\n",
                         w, h);
        // The panes that lay out or paint later than the view (a deferred layout, a pane's next frame) belong to the
        // resize too: the loop runs on until no window has painted for kVtMainWindowQuietMs.
        vtRunLoopUntilQuiet();
    }

    wxFrame* m_frame;
    wxGLCanvas* m_view;
    wxWindow* m_owned;
    std::unique_ptr<wxGLContext> m_context;
    int m_paints = 0, m_paintsRendered = 0, m_missed = 0;
};

// The reference of a view of the 3D views' base (NGLWidget): the whole geometry at the view's camera, points of
// pointPixels.
template <class Camera> void vtNglMainWindowReference(VtMainWindowView& mw, const Camera& camera, float pointPixels) {
    VtWholeGeometry& whole = *mw.whole;
    mw.setReference([&whole, &camera, pointPixels](int w, int h) {
        vtNglCameraMatrices(camera, w, h, whole.originX(), whole.originY(), whole.originZ());
        whole.upload();
        whole.draw(pointPixels);
    });
    mw.v.referenceVertices = whole.vertices();
}

// A program's main window (made by `make`, with openFromCommandLine and currentFile) at kVtFrameWidth x
// kVtFrameHeight, shown and opened with the project as when the program starts with it named, its events handled;
// null (destroyed) when the project did not open.
template <class Frame> Frame* vtOpenMainWindow(const std::function<Frame*()>& make, const std::string& path) {
    Frame* frame = make();
    frame->SetSize(0, 0, kVtFrameWidth, kVtFrameHeight);
    frame->Show(true);
    vtBenchPaintPending();
    frame->openFromCommandLine(path);
    vtBenchPaintPending();
    if (frame->currentFile() != wxString(path)) {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        return nullptr;
    }
    return frame;
}

#endif
