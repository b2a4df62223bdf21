// The diagram-data hooks of the base library bound to lumVar's item kinds. Compiled into the program (and the test
// programs that run its diagrams), not into a library, so that other tests may bind their own kinds.
#include "ai_apphooks.h"
#include "ai_inputdialogs.h"
#include "ai_projseldata.h"
#include "ai_projseldatadialog.h"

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
    AiSelDataItem copy;
    copy = *this;
    copy.privIntCount = privIntCount;
    copy.privDoubleCount = privDoubleCount;
    copy.privTextCount = privTextCount;
    copy.type = type;

    // A mean averages a line, a band surrounds a mean: those of the same diagram are the references offered.
    AIStringList references;
    const int referenceType =
        type == LVSelData_Mean2D ? LVSelData_Line2D : (type == LVSelData_StdDev ? LVSelData_Mean2D : -1);
    if (data && referenceType >= 0)
        for (int i = 0; i < data->count(); ++i)
            if (data->item(i)->type == referenceType)
                references.append(data->item(i)->name(), -1);

    wxString title("AiSelDataItem: ");
    title += lvSelDataTypeName(type);
    AiProjSelDataItemDialog dialog(parent, title);
    dialog.setItem(&copy, data ? data->diagramKind : 0, nameEditable != 0);
    dialog.setProject(data ? data->project : nullptr);
    dialog.setReferenceCandidates(references);
    dialog.buildLayout();
    if (parent)
        dialog.CentreOnParent();
    if (dialog.ShowModal() != 5100)
        return false;
    // The copy-back resets the pick name; the canvas still picks this item by it.
    const int keptPickName = pickName;
    *this = copy;
    pickName = keptPickName;
    return true;
}
