// Start and end of a benchmark program that measures windows: wx started on the display (freeglut too, for the
// GL views' fonts) with a shown frame to parent the measured windows on.
#ifndef VELTRIX_BENCH_GUI_H
#define VELTRIX_BENCH_GUI_H

#include "ai_container.h"
#include "ai_stringbuffer.h"
#include "ai_xmldom.h"

#include <GL/glut.h>
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/string.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// The shown frame, or null (the reason printed) without a display or when wx does not start.
inline wxFrame* vtBenchStartGui(const char* name, const wxSize& size) {
    const char* display = getenv("DISPLAY");
    if (!display || !*display) {
        printf("%s: no display, skipped (run it under xvfb-run)\n", name);
        return nullptr;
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
        return nullptr;
    }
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

// Lets the windows paint what is due, as a program's event loop does.
inline void vtBenchPaintPending() {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// A program's start with a project named: the main window that `make` returns is shown and painted (*shownMs), then
// `open` reads the project into it (false: it did not open) and it paints again. The milliseconds of the whole, or
// -1 when the project did not open; the window is destroyed after.
inline double vtBenchWindowOpen(const std::function<wxFrame*()>& make, const std::function<bool(wxFrame*)>& open,
                                double* shownMs) {
    const VtBenchClock::time_point start = VtBenchClock::now();
    wxFrame* frame = make();
    frame->Show(true);
    frame->Update();
    vtBenchPaintPending();
    *shownMs = vtBenchMsSince(start);
    const bool opened = open(frame);
    frame->Refresh();
    frame->Update();
    vtBenchPaintPending();
    const double ms = vtBenchMsSince(start);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    return opened ? ms : -1;
}

// The window open benchmark of a program whose main frame (`Frame`, made by `make`) opens a project as when started
// with it named: the time until it painted with the project, and the time until it first showed as "shown_ms".
template <class Frame>
void vtBenchProjectWindowOpen(benchmark::State& state, const std::function<Frame*()>& make, const wxString& path) {
    double shownMs = 0;
    for (auto _ : state) {
        const double ms = vtBenchWindowOpen([&] { return make(); },
                                            [&](wxFrame* frame) {
                                                Frame* main = static_cast<Frame*>(frame);
                                                main->openFromCommandLine(path);
                                                return main->currentFile() == path;
                                            },
                                            &shownMs);
        if (ms < 0) {
            state.SkipWithError("the project did not open");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["shown_ms"] = shownMs;
}

// The reference of a window's open: only the XML parse of the same file (the container of that tag and key read, and
// the tree), the floor of any open, timed by the wall clock as the window is. errorName, when given, names the
// reader in its messages as the program does.
inline void vtBenchXmlParse(benchmark::State& state, const std::string& path, const char* tag, const char* key,
                            const char* errorName = nullptr) {
    for (auto _ : state) {
        wxLogNull quiet;
        const VtBenchClock::time_point start = VtBenchClock::now();
        AIStringBufferCont text;
        const AIString error = errorName ? aiOpenContFromFile(&text, path.c_str(), tag, key, errorName)
                                         : aiOpenContFromFile(&text, path.c_str(), tag, key);
        std::unique_ptr<AIXmlDomTag> document(error.isBlank() ? parseAIXmlDomContainer(&text, nullptr, nullptr, nullptr)
                                                              : nullptr);
        state.SetIterationTime(vtBenchMsSince(start) / 1000.0);
        if (!document)
            state.SkipWithError("the file did not parse");
    }
}

inline void vtBenchStopGui(wxFrame* frame) {
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
}

#endif
