#include "frame/tirnak_app.h"

#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"

#include <GL/freeglut.h>
#include <wx/log.h>

bool TirNakApp::OnInit() {
    initAiLocale();
    aiInstallInputPolicy();
    aiInstallAutoDiagrams();
    AiFrame* frame = new AiFrame(aiTirNakStartTitle());
    if (argc > 1)
        frame->openProjectByName(argv[1]);
    frame->Show(true);
    return true;
}

wxIMPLEMENT_APP_NO_MAIN(TirNakApp);

int main(int argc, char** argv) {
    // The GLUT bitmap and stroke fonts of the diagram views need GLUT started once.
    glutInit(&argc, argv);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
