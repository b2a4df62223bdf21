// Start and end of a benchmark program that measures windows: wx started on the display (freeglut too, for the
// GL views' fonts) with a shown frame to parent the measured windows on.
#ifndef VELTRIX_BENCH_GUI_H
#define VELTRIX_BENCH_GUI_H

#include <GL/glut.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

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

inline void vtBenchStopGui(wxFrame* frame) {
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
}

#endif
