// The application object of hastRove: builds the main frame, then starts the release-test engine ("-rte") or
// opens the project named on the command line.
#ifndef HASTROVE_FRAME_HASTROVE_APP_H
#define HASTROVE_FRAME_HASTROVE_APP_H

#include <wx/app.h>

class HastRoveApp : public wxApp {
public:
    bool OnInit() override;
    // The event loop's result, or 1 when an automatic release-test run failed.
    int OnRun() override;

private:
    int m_exitCode = 0;
};

#endif
