#include "frame/tirnak_app.h"

#include "ai_commandline.h"
#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "ai_programstart.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"

#include <GL/freeglut.h>
#include <wx/log.h>

bool TirNakApp::OnInit() {
    initAiLocale();
    aiInstallInputPolicy();
    aiInstallAutoDiagrams();
    AiFrame* frame = new AiFrame(aiTirNakStartTitle());
    frame->Show(true);
    // Read with the window on screen, so that a large project shows its progress over it.
    if (!aiArguments().empty()) {
        const wxString project = aiArgumentPath(0);
        frame->CallAfter([frame, project] { frame->openProjectByName(project); });
    }
    return true;
}

wxIMPLEMENT_APP_NO_MAIN(TirNakApp);

namespace {

const AiProgramUsage kUsage = {
    "tirNak", "designs the geometry of precast segmental bridges", "a tirNak project file (.tnb)", "TirNak.conf", false,
    nullptr};

} // namespace

int main(int argc, char** argv) {
    // --help and --version answer without a display.
    const int answered = aiAnswerCommandLine(argc, argv, kUsage);
    if (answered >= 0)
        return answered;
    if (!aiPrepareProgramStart("tirNak"))
        return 1;
    // The GLUT bitmap and stroke fonts of the diagram views need GLUT started once.
    glutInit(&argc, argv);
    aiKeepArguments(argc, argv);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
