#include "frame/lumvar_app.h"

#include "ai_commandline.h"
#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "ai_pathtext.h"
#include "ai_programstart.h"
#include "frame/ai_frame.h"
#include "frame/lv_startargs.h"

#include <GL/freeglut.h>
#include <wx/log.h>

#include <string>
#include <vector>

bool LumVarApp::OnInit() {
    // Names the user's local data folder, where the casting-report queue lives.
    SetAppName("TazuLumVar");
    initAiLocale();
    aiInstallInputPolicy();
    const LVStartArgs start = lvParseStartArgs(aiArguments());
    AiFrame* frame = new AiFrame(lvStartTitle(), start.releaseTest);
    frame->setExitStatusTarget(&m_exitStatus);
    if (start.releaseTest)
        frame->startReleaseTest(aiPathText(start.rteProject.c_str()), aiPathText(start.rteParameters.c_str()));
    frame->Show(true);
    // A project named here is read with the window on screen, so that a large one shows its progress over it.
    if (!start.releaseTest && !start.project.empty()) {
        const wxString project = aiPathText(start.project.c_str());
        frame->CallAfter([frame, project] { frame->openFromCommandLine(project); });
    }
    return true;
}

int LumVarApp::OnRun() {
    const int result = wxApp::OnRun();
    return result != 0 ? result : m_exitStatus;
}

wxIMPLEMENT_APP_NO_MAIN(LumVarApp);

namespace {

const AiProgramUsage kUsage = {"lumVar",
                               "controls the geometry of precast segments in the casting yard",
                               "a lumVar project file (.lvb)",
                               "LumVarII.conf",
                               true,
                               "  XDG_DATA_HOME    the casting reports waiting for upload are in\n"
                               "                   $XDG_DATA_HOME/TazuLumVar/, without it in\n"
                               "                   ~/.local/share/TazuLumVar/.\n"
                               "  https_proxy, HTTPS_PROXY, ALL_PROXY, NO_PROXY\n"
                               "                   the proxy of the upload, as libcurl reads them.\n"};

} // namespace

int main(int argc, char** argv) {
    // --help and --version answer without a display.
    const int answered = aiAnswerCommandLine(argc, argv, kUsage);
    if (answered >= 0)
        return answered;
    if (!aiPrepareProgramStart("lumVar"))
        return 1;
    // The GLUT bitmap and stroke fonts of the 3D views need GLUT started once.
    glutInit(&argc, argv);
    aiKeepArguments(argc, argv);
    // Failed toolkit assertions raise no dialog; messages logged at message level pass.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
