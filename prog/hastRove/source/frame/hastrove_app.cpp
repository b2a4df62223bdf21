#include "frame/hastrove_app.h"

#include "ai_commandline.h"
#include "ai_guireleasetestengine.h"
#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "ai_programstart.h"
#include "frame/ai_frame.h"

#include <GL/freeglut.h>
#include <wx/log.h>

bool HastRoveApp::OnInit() {
    initAiLocale();
    aiInstallInputPolicy();
    const wxString title = hrStartTitle();
    const bool releaseTest = !aiArguments().empty() && aiArguments()[0] == "-rte";
    AiFrame* frame = new AiFrame(title);
    frame->onQuit = [this, frame]() {
        if (frame->testEngine() && frame->testEngine()->automaticRunFailed())
            m_exitCode = 1;
    };
    if (releaseTest)
        frame->startReleaseTest(aiArgumentPath(1), aiArgumentPath(2));
    frame->Show(true);
    // A project named here is read with the window on screen, so that a large one shows its progress over it.
    if (!aiArguments().empty() && !releaseTest) {
        const wxString project = aiArgumentPath(0);
        frame->CallAfter([frame, project] { frame->openFromCommandLine(project); });
    }
    return true;
}

int HastRoveApp::OnRun() {
    const int result = wxApp::OnRun();
    return result != 0 ? result : m_exitCode;
}

wxIMPLEMENT_APP_NO_MAIN(HastRoveApp);

namespace {

const AiProgramUsage kUsage = {"hastRove",
                               "controls the assembly of precast segmental bridges on site",
                               "a hastRove project (.hrb) or an assembly-control file (.hrbt)",
                               "HastRove.conf",
                               true,
                               nullptr};

// Failed toolkit assertions are ignored, as in every release build.
void ignoreAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&) {}

} // namespace

int main(int argc, char** argv) {
    // --help and --version answer without a display.
    const int answered = aiAnswerCommandLine(argc, argv, kUsage);
    if (answered >= 0)
        return answered;
    if (!aiPrepareProgramStart("hastRove"))
        return 1;
    // The GLUT bitmap and stroke fonts of the views need GLUT started once.
    glutInit(&argc, argv);
    aiKeepArguments(argc, argv);
    wxSetAssertHandler(ignoreAssertion);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
