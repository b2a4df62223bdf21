// The diagram windows' canvases bound to lumVar's project views. Compiled into the program (and the test programs
// that open its diagram windows), not into a library, so that other tests may bind canvases of their own.
#include "ai_apphooks.h"
#include "shared/ai_projectglview3d.h"
#include "views/lv_projview.h"

#include <wx/gdicmn.h>

AiGlCanvas* aiCreateProjGlView2D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                                 wxStatusBar* statusBar, Perspect2D* view, int*) {
    return new AiProjGlView2D(parent, size, data, master, statusBar, view, lvProjView2DProgram());
}

AiGlCanvas* aiCreateProjGlView3D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                                 wxStatusBar* statusBar, Perspect3D* view, int*) {
    return new AiProjGlView3D(parent, size, data, master, statusBar, view);
}
