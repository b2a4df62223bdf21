// The diagram-data hooks of the base library bound to lumVar's item kinds. Compiled into the program (and the test
// programs that run its diagrams), not into a library, so that other tests may bind their own kinds.
#include "ai_apphooks.h"
#include "ai_inputdialogs.h"
#include "shared/ai_projseldata.h"
#include "shared/lv_projseldatadialog.h"

AiSelDataItem* aiCreateSelDataItem(int type) {
    return lvCreateSelDataItem(type);
}

int aiSelDataTypeFromName(const char* name) {
    return lvSelDataTypeFromName(name);
}

const char* aiSelDataTypeName(int type) {
    return lvSelDataTypeName(type);
}

bool aiChooseSelDataItemType(int* type, int diagramKind) {
    AIStringList choices;
    if (diagramKind == 1) {
        for (int kind : {LVSelData_Line2D, LVSelData_Mean2D, LVSelData_StdDev})
            choices.append(lvSelDataTypeName(kind), 0);
    } else if (diagramKind == 2) {
        for (int kind : {LVSelData_Line3D, LVSelData_Area3D})
            choices.append(lvSelDataTypeName(kind), 0);
    } else {
        return false;
    }
    AIString chosen;
    if (!chooseAiItem(nullptr, &chosen, &choices, nullptr, "Choose Type", "Choose Type"))
        return false;
    *type = lvSelDataTypeFromName(chosen.text());
    return true;
}

bool AiSelDataItem::editByDialog(wxWindow* parent, AiSelDataAll* data, int nameEditable) {
    return aiEditProjSelDataItem(*this, parent, data, nameEditable, lvSelDataTypeName(type), lvProjSelDataProgram());
}
