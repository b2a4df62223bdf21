#include "mt_app.h"

#include "ai_commandline.h"
#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "ai_programstart.h"
#include "mt_frame.h"

#include <GL/freeglut.h>
#include <wx/log.h>

bool AiMainApp::OnInit() {
    SetAppName("TAZU minTorp");
    initAiLocale();
    aiInstallInputPolicy();
    mtStartFrame(aiArgumentPath(0));
    return true;
}

wxIMPLEMENT_APP_NO_MAIN(AiMainApp);

namespace {

const AiProgramUsage kUsage = {
    "minTorp", "checks the casting data of precast segments", "a minTorp project file (.l2c)", "MinTorp.conf", false,
    nullptr};

} // namespace

int main(int argc, char** argv) {
    // --help and --version answer without a display.
    const int answered = aiAnswerCommandLine(argc, argv, kUsage);
    if (answered >= 0)
        return answered;
    if (!aiPrepareProgramStart("minTorp"))
        return 1;
    // The casting sketch writes its point names with GLUT's fonts, which need GLUT started once.
    glutInit(&argc, argv);
    aiKeepArguments(argc, argv);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
