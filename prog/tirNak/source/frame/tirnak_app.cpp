#include "frame/tirnak_app.h"

#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "ai_programstart.h"
#include "frame/ai_frame.h"
#include "frame/ai_projtree.h"

#include <GL/freeglut.h>
#include <dlfcn.h>
#include <wx/log.h>

namespace {

// Under a window manager wx shows a frame that is not realized yet only once the manager has told the size of its
// decorations, and GTK then first lays the frame out at a few pixels (a warning for every control). Realized
// before it is shown, the frame is laid out at its own size from the start.
void realizeBeforeShow(wxWindow* frame) {
    using Realize = void (*)(void*);
    static const auto realize = reinterpret_cast<Realize>(dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
    if (realize && frame->GetHandle())
        realize(frame->GetHandle());
}

} // namespace

bool TirNakApp::OnInit() {
    initAiLocale();
    aiInstallInputPolicy();
    aiInstallAutoDiagrams();
    AiFrame* frame = new AiFrame(aiTirNakStartTitle());
    realizeBeforeShow(frame);
    frame->Show(true);
    // Read with the window on screen, so that a large project shows its progress over it.
    if (argc > 1) {
        const wxString project = argv[1];
        frame->CallAfter([frame, project] { frame->openProjectByName(project); });
    }
    return true;
}

wxIMPLEMENT_APP_NO_MAIN(TirNakApp);

int main(int argc, char** argv) {
    if (!aiPrepareProgramStart("tirNak"))
        return 1;
    // The GLUT bitmap and stroke fonts of the diagram views need GLUT started once.
    glutInit(&argc, argv);
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
