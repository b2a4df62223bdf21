// The diagram windows' canvases and the choice of a new item's kind, bound to hastRove's project views and item
// kinds. Compiled into the program (and the test programs that open its diagram windows), not into a library, so
// that other tests may bind canvases of their own.
#include "ai_apphooks.h"
#include "ai_inputdialogs.h"
#include "diagram/hr_projview.h"
#include "model/hr_seldata.h"
#include "shared/ai_projectglview3d.h"

#include <wx/gdicmn.h>

AiGlCanvas* aiCreateProjGlView2D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                                 wxStatusBar* statusBar, Perspect2D* view, int*) {
    return new AiProjGlView2D(parent, size, data, master, statusBar, view, hrProjView2DProgram());
}

// hastRove's model answers no 3D request: such diagrams build nothing and log why.
AiGlCanvas* aiCreateProjGlView3D(wxWindow* parent, const wxSize& size, AiSelDataAll* data, AiViewMaster* master,
                                 wxStatusBar* statusBar, Perspect3D* view, int*) {
    return new AiProjGlView3D(parent, size, data, master, statusBar, view);
}

bool aiChooseSelDataItemType(int* type, int diagramKind) {
    AIStringList choices;
    if (diagramKind == 1) {
        for (int kind : {HRSelData_Line2D, HRSelData_Mean2D, HRSelData_StdDev})
            choices.append(hrSelDataTypeName(kind), 0);
    } else if (diagramKind == 2) {
        for (int kind : {HRSelData_Line3D, HRSelData_Area3D})
            choices.append(hrSelDataTypeName(kind), 0);
    } else {
        return false;
    }
    AIString chosen;
    if (!chooseAiItem(nullptr, &chosen, &choices, nullptr, "Choose Type", "Choose Type"))
        return false;
    *type = hrSelDataTypeFromName(chosen.text());
    return true;
}
