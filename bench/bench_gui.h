// Start and end of a benchmark program that measures windows: wx started on the display (freeglut too, for the
// GL views' fonts) with a shown frame to parent the measured windows on.
#ifndef VELTRIX_BENCH_GUI_H
#define VELTRIX_BENCH_GUI_H

#include "ai_container.h"
#include "ai_stringbuffer.h"
#include "ai_xmldeletelater.h"
#include "ai_xmldom.h"
#include "bench_ratio.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>

// wx started on the display, freeglut too; false (the reason printed) without a display or when wx does not start.
inline bool vtBenchStartWx(const char* name) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("%s: no display, skipped (run it under xvfb-run)\n", name);
        return false;
    }
    static char program[64];
    snprintf(program, sizeof program, "%s", name);
    static char* argv[] = {program, nullptr};
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) {
        printf("%s: wx could not start, skipped\n", name);
        return false;
    }
    return true;
}

// A folder of its own for the program's settings and data (a main window stores its placement there), made under
// /tmp; the caller removes it.
inline std::string vtBenchSettingsFolder(const char* name) {
    std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
    const std::string folder = mkdtemp(&pattern[0]);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    return folder;
}

// The shown frame, or null (the reason printed) without a display or when wx does not start.
inline wxFrame* vtBenchStartGui(const char* name, const wxSize& size) {
    if (!vtBenchStartWx(name))
        return nullptr;
    wxLog::EnableLogging(false);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, name, wxPoint(0, 0), size);
    frame->Show();
    return frame;
}

// A file of the source tree's testdata/ (a program's small sample): from VT_TESTDATA when set, as the tests find it.
inline std::string vtBenchTestData(const char* relative) {
    const char* root = getenv("VT_TESTDATA");
#ifdef VT_BENCH_TESTDATA
    const std::string base = root && *root ? root : VT_BENCH_TESTDATA;
#else
    const std::string base = root ? root : "testdata";
#endif
    return base + "/" + relative;
}

typedef std::chrono::steady_clock VtBenchClock;

inline double vtBenchMsSince(VtBenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(VtBenchClock::now() - start).count();
}

// Milliseconds of processor time the process used since `start` (a std::clock(): all its threads, the software GL's
// too). An open and the parse it is set beside are both counted so: the wall clock also counts the X server, the
// compositor and what else the machine runs.
inline double vtBenchCpuMsSince(std::clock_t start) {
    return double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC;
}

// Lets the windows paint what is due, as a program's event loop does.
inline void vtBenchPaintPending() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// Runs an event loop for that many milliseconds, as the program's own runs between a user's actions.
inline void vtBenchRunLoopFor(int ms) {
    wxGUIEventLoop loop;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    end.StartOnce(ms);
    loop.Run();
}

// Before a measured open or parse: what an earlier one left is done with (its tree given back, which a reader may
// leave to a thread) and the memory it freed is back with the system, so that each starts as in a program just
// started, whichever ran before it in the run (the reference parse of a size once ran on the heap the largest open
// had grown, and the sample's open while that open's tree was being given back).
inline void vtBenchSettle() {
    aiXmlDeleteLaterWait();
    malloc_trim(0);
}

// A program's start with a project named: the main window that `make` returns is shown and painted (*shownMs), then
// `open` reads the project into it (false: it did not open) and it paints again. The processor milliseconds of the
// whole (vtBenchCpuMsSince), or -1 when the project did not open; `painted` (when given) looks at the window before it
// is destroyed.
inline double vtBenchWindowOpen(const std::function<wxFrame*()>& make, const std::function<bool(wxFrame*)>& open,
                                double* shownMs, const std::function<void(wxFrame*)>& painted = nullptr) {
    // The program logs as it opens, into its own log windows: measured as it does.
    const bool logging = wxLog::EnableLogging(true);
    vtBenchSettle();
    const std::clock_t start = std::clock();
    wxFrame* frame = make();
    frame->Show(true);
    frame->Update();
    vtBenchPaintPending();
    *shownMs = vtBenchCpuMsSince(start);
    const bool opened = open(frame);
    frame->Refresh();
    frame->Update();
    vtBenchPaintPending();
    const double ms = vtBenchCpuMsSince(start);
    if (painted)
        painted(frame);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxLog::EnableLogging(logging);
    return opened ? ms : -1;
}

// The window open benchmark of a program whose main frame (`Frame`, made by `make`) opens a project as when started
// with it named: the processor time until it painted with the project, and until it first showed as "shown_ms", in
// turns with the same open of the program's small sample (vtBenchOpenBeyondSample: "sample_ms", "beyond_ms").
// `painted` (when given) looks at the painted window, to count what the open built.
template <class Frame>
void vtBenchProjectWindowOpen(benchmark::State& state, const std::function<Frame*()>& make, const wxString& path,
                              const wxString& sample, const std::function<void(Frame*)>& painted = nullptr) {
    double shownMs = 0;
    auto openOf = [&](const wxString& file, double* shown, const std::function<void(Frame*)>& look) {
        return vtBenchWindowOpen([&] { return make(); },
                                 [&](wxFrame* frame) {
                                     Frame* main = static_cast<Frame*>(frame);
                                     main->openFromCommandLine(file);
                                     return main->currentFile() == file;
                                 },
                                 shown,
                                 [&](wxFrame* frame) {
                                     if (look)
                                         look(static_cast<Frame*>(frame));
                                 });
    };
    for (auto _ : state) {
        double sampleShownMs = 0;
        if (!vtBenchOpenBeyondSample(
                state, [&] { return openOf(path, &shownMs, painted); },
                [&] { return openOf(sample, &sampleShownMs, nullptr); })) {
            state.SkipWithError("the project or the sample did not open");
            return;
        }
    }
    state.counters["shown_ms"] = shownMs;
}

// The main windows of the benchmarks that measure a view inside them: a desktop's full screen.
constexpr int kVtBenchWindowWidth = 1280;
constexpr int kVtBenchWindowHeight = 1024;

// The sizes a view is measured at inside the program's main window (a real bridge's), timed over several paints.
inline void vtBenchAtWindowViewSizes(benchmark::internal::Benchmark* b) {
    for (int segments : {300, 600, 2000})
        b->Arg(segments);
    b->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The first window of type View under `window` that shows on screen, or null.
template <class View> View* vtBenchShownView(wxWindow* window) {
    if (View* view = dynamic_cast<View*>(window))
        if (view->IsShownOnScreen())
            return view;
    for (wxWindow* child : window->GetChildren())
        if (View* view = vtBenchShownView<View>(child))
            return view;
    return nullptr;
}

// One frame of a view as the user sees it in the program: the main window that `make` returns, sized to width x height
// and opened with the project as when started with it named, then the view it shows (the first shown `View`) drawn
// again and again; each iteration one paint, finished by the GL. The view's size shows as view_w and view_h.
template <class Frame, class View>
void vtBenchProjectWindowView(benchmark::State& state, const std::function<Frame*()>& make, const wxString& path,
                              int width, int height) {
    Frame* frame = make();
    frame->SetSize(0, 0, width, height);
    frame->Show(true);
    vtBenchPaintPending();
    frame->openFromCommandLine(path);
    vtBenchPaintPending();
    View* view = frame->currentFile() == path ? vtBenchShownView<View>(frame) : nullptr;
    if (!view) {
        state.SkipWithError("the project did not open in a shown view");
    } else {
        // The first paint builds what the view keeps; the measured ones draw it.
        view->Refresh(false);
        view->Update();
        for (auto _ : state) {
            const VtBenchClock::time_point start = VtBenchClock::now();
            view->Refresh(false);
            view->Update();
            glFinish();
            state.SetIterationTime(vtBenchMsSince(start) / 1000.0);
        }
        state.counters["view_w"] = view->GetClientSize().x;
        state.counters["view_h"] = view->GetClientSize().y;
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

// A resize of the main window, opened with the project, from 800 x 600 to width x height as a user drags it: the
// processor time of everything it causes within the next 300 ms (the toolkit paints by its frame clock, so the loop
// runs as the program's would), llvmpipe's threads included, and the paints it took as paints (all windows) and
// view_paints.
template <class Frame, class View>
void vtBenchProjectWindowResize(benchmark::State& state, const std::function<Frame*()>& make, const wxString& path,
                                int width, int height) {
    Frame* frame = make();
    frame->SetSize(0, 0, 800, 600);
    frame->Show(true);
    vtBenchPaintPending();
    frame->openFromCommandLine(path);
    vtBenchPaintPending();
    struct PaintCount : wxEventFilter {
        int all = 0, view = 0;
        int FilterEvent(wxEvent& event) override {
            if (event.GetEventType() == wxEVT_PAINT) {
                ++all;
                if (dynamic_cast<View*>(event.GetEventObject()))
                    ++view;
            }
            return Event_Skip;
        }
    } paints;
    if (frame->currentFile() != path) {
        state.SkipWithError("the project did not open");
    } else {
        wxEvtHandler::AddFilter(&paints);
        for (auto _ : state) {
            frame->SetSize(0, 0, 800, 600);
            vtBenchRunLoopFor(300);
            paints.all = paints.view = 0;
            const std::clock_t processor = std::clock();
            frame->SetSize(0, 0, width, height);
            vtBenchRunLoopFor(300);
            state.SetIterationTime(double(std::clock() - processor) / CLOCKS_PER_SEC);
        }
        wxEvtHandler::RemoveFilter(&paints);
        state.counters["paints"] = paints.all;
        state.counters["view_paints"] = paints.view;
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

// A rotate step of a view as a user's drag makes it (press and a move, handed to the view as the toolkit hands them),
// then the rest after it, the button held for restMs of the event loop and then released where it is: the view's
// paints after the step's own ("paints after rest": at most one is due), the other windows' paints ("other paints")
// and the processor time of the process in that rest, llvmpipe's threads included ("rest cpu ms", the iteration's
// time), against the same wait without a step before it ("wait cpu ms", "wait paints").
template <class View> void vtBenchViewRest(benchmark::State& state, View* view, int restMs = 2000) {
    struct PaintCount : wxEventFilter {
        View* view = nullptr;
        int paints = 0, others = 0;
        int FilterEvent(wxEvent& event) override {
            if (event.GetEventType() == wxEVT_PAINT)
                ++(event.GetEventObject() == view ? paints : others);
            return Event_Skip;
        }
    } count;
    count.view = view;
    auto mouse = [view](wxEventType type, int x, int y, bool leftDown) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = leftDown;
        event.SetEventObject(view);
        view->ProcessWindowEvent(event);
    };
    auto cpuMsSince = [](std::clock_t start) { return double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC; };
    // The user's first click in the view gives it the keyboard focus, which the toolkit shows in frames of its own
    // for a moment: a step of the view is measured after that, and after anything the open left to do.
    mouse(wxEVT_LEFT_DOWN, 1, 1, true);
    mouse(wxEVT_LEFT_UP, 1, 1, false);
    vtBenchRunLoopFor(1000);
    wxEvtHandler::AddFilter(&count);
    double waitMs = 0, restCpuMs = 0;
    int afterRest = 0, others = 0, waitPaints = 0, iteration = 0;
    for (auto _ : state) {
        count.paints = count.others = 0;
        std::clock_t processor = std::clock();
        vtBenchRunLoopFor(restMs);
        vtBenchRunLoopFor(200);
        waitMs += cpuMsSince(processor);
        waitPaints += count.paints + count.others;
        // Right and back in turn, in the middle of the view, where the drag turns rather than rolls.
        const int w = view->GetClientSize().x, h = view->GetClientSize().y;
        const int x = w / 2 + (iteration++ % 2 == 0 ? 30 : -30), y = h / 2 + 10;
        mouse(wxEVT_MOTION, w / 2, h / 2, false);
        mouse(wxEVT_LEFT_DOWN, w / 2, h / 2, true);
        mouse(wxEVT_MOTION, x, y, true);
        count.paints = count.others = 0;
        view->Update();
        glFinish();
        // A toolkit that painted later: the first paint of the rest is the step's.
        const int stepPaints = count.paints;
        count.paints = count.others = 0;
        processor = std::clock();
        vtBenchRunLoopFor(restMs);
        mouse(wxEVT_LEFT_UP, x, y, false);
        vtBenchRunLoopFor(200);
        const double ms = cpuMsSince(processor);
        restCpuMs += ms;
        afterRest += std::max(count.paints - (stepPaints > 0 ? 0 : 1), 0);
        others += count.others;
        state.SetIterationTime(ms / 1000.0);
    }
    wxEvtHandler::RemoveFilter(&count);
    const double n = std::max(iteration, 1);
    state.counters["paints after rest"] = afterRest / n;
    state.counters["other paints"] = others / n;
    state.counters["rest cpu ms"] = restCpuMs / n;
    state.counters["wait cpu ms"] = waitMs / n;
    state.counters["wait paints"] = waitPaints / n;
}

// The rest after a rotate step of the view a program's main window shows (the first shown `View`, once `show`, when
// given, chose its pane), opened with the project as when started with it named, in a window of a desktop's full
// screen.
template <class Frame, class View>
void vtBenchProjectViewRest(benchmark::State& state, const std::function<Frame*()>& make, const wxString& path,
                            const std::function<void(Frame*)>& show = nullptr) {
    Frame* frame = make();
    frame->SetSize(0, 0, kVtBenchWindowWidth, kVtBenchWindowHeight);
    frame->Show(true);
    vtBenchPaintPending();
    frame->openFromCommandLine(path);
    vtBenchPaintPending();
    if (show) {
        show(frame);
        vtBenchPaintPending();
    }
    View* view = frame->currentFile() == path ? vtBenchShownView<View>(frame) : nullptr;
    if (!view)
        state.SkipWithError("the project did not open in a shown view");
    else
        vtBenchViewRest(state, view);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

// The sizes the rest after a step is measured at: a step right and one back, each with its rest.
inline void vtBenchAtViewRestSizes(benchmark::internal::Benchmark* b) {
    for (int segments : {300, 2000})
        b->Arg(segments);
    b->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The reference of a window's open: only the XML parse of the same file (the container of that tag and key read, and
// the tree), the floor of any open, in processor time as the window's open is. errorName, when given, names the
// reader in its messages as the program does. `held`, when given, answers the text of an XML document the file holds
// in the parsed tree (null: none): it is parsed too, as any open of the file must.
inline void vtBenchXmlParse(benchmark::State& state, const std::string& path, const char* tag, const char* key,
                            const char* errorName = nullptr,
                            const std::function<const char*(const AIXmlDomTag&)>& held = nullptr) {
    for (auto _ : state) {
        const double ms = vtBenchMedianMs(kVtBenchOpenRuns, [&]() -> double {
            wxLogNull quiet;
            vtBenchSettle();
            const std::clock_t start = std::clock();
            AIStringBufferCont text;
            const AIString error = errorName ? aiOpenContFromFile(&text, path.c_str(), tag, key, errorName)
                                             : aiOpenContFromFile(&text, path.c_str(), tag, key);
            std::unique_ptr<AIXmlDomTag> document(
                error.isBlank() ? parseAIXmlDomContainer(&text, nullptr, nullptr, nullptr) : nullptr);
            if (!document)
                return -1;
            // Both trees are freed after the time is taken, as the outer one always was.
            std::unique_ptr<AIXmlDomTag> innerDocument;
            if (const char* inner = held ? held(*document) : nullptr) {
                AIStringBufferCont innerText;
                innerText.appendLine(inner, std::strlen(inner));
                innerDocument.reset(parseAIXmlDomContainer(&innerText, nullptr, nullptr, nullptr));
                if (!innerDocument)
                    return -1;
            }
            return vtBenchCpuMsSince(start);
        });
        if (ms < 0) {
            state.SkipWithError("the file did not parse");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

inline void vtBenchStopGui(wxFrame* frame) {
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
}

#endif
