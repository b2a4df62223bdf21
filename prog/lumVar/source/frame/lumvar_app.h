// The application object of lumVar: builds the main frame, then starts the release-test engine ("-rte") or opens
// the project named on the command line, and only then shows the frame.
#ifndef LUMVAR_FRAME_LUMVAR_APP_H
#define LUMVAR_FRAME_LUMVAR_APP_H

#include <wx/app.h>

class LumVarApp : public wxApp {
public:
    bool OnInit() override;
    // After an automatic release-test run: 0 when it passed, 1 when it failed.
    int OnRun() override;

private:
    int m_exitStatus = 0;
};

#endif
