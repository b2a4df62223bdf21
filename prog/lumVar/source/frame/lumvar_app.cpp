#include "lumvar_app.h"

#include "ai_frame.h"
#include "ai_layouthelpers.h"

#include <GL/freeglut.h>
#include <wx/log.h>

bool LumVarApp::OnInit() {
    // Names the user's local data folder, where the casting-report queue lives.
    SetAppName("TazuLumVar");
    initAiLocale();
    const bool releaseTest = argc >= 2 && argv[1] == "-rte";
    AiFrame* frame = new AiFrame(lvStartTitle(), releaseTest);
    frame->setExitStatusTarget(&m_exitStatus);
    if (releaseTest)
        frame->startReleaseTest(argc > 2 ? argv[2] : wxString(), argc > 3 ? argv[3] : wxString());
    else if (argc >= 2)
        frame->openFromCommandLine(argv[1]);
    frame->Show(true);
    return true;
}

int LumVarApp::OnRun() {
    const int result = wxApp::OnRun();
    return result != 0 ? result : m_exitStatus;
}

wxIMPLEMENT_APP_NO_MAIN(LumVarApp);

int main(int argc, char** argv) {
    // The GLUT bitmap and stroke fonts of the 3D views need GLUT started once.
    glutInit(&argc, argv);
    // Failed toolkit assertions raise no dialog; messages logged at message level pass.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
