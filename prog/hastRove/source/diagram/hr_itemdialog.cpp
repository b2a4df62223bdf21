/*
 * Supplies hastRove's part of the shared dialog that edits a diagram item.
 * AiSelDataItem::editByDialog starts the shared dialog and hands it one program object, whose
 * overrides add the 2D line rows, fill the point choices from the model and make the default name.
 * The object has no state of its own: each call gets the dialog, the item or the project it works
 * on.
 */
#include "diagram/hr_itemdialog.h"

#include "ai_diatab.h"
#include "ai_xmledit.h"
#include "model/hr_data.h"
#include "model/hr_diadata.h"
#include "model/hr_seldata.h"

#include <wx/sizer.h>

namespace {

const int kBorder = 2;
const int kValueCount = 9;   // "sta" to "Seg i"
const int kAreaNameKind = 2; // names of areas and of their points

// All the overrides are const and keep nothing between calls, which lets one shared instance serve
// every dialog.
class HastRoveProgram : public AiProjSelDataProgram {
public:
    // The edit fields get pointers straight into the item's privInt and privDouble slots, so the
    // item must live as long as the dialog's controls, and changing a slot number here changes
    // which stored value a field edits.
    void addLine2DRows(AiProjSelDataItemDialog& d, wxSizer* mainSizer, AiSelDataItem& item) const override {
        AIStringList values;
        for (int i = 0; i < kValueCount; ++i)
            values.append(aiProjValueName(i), -1);
        // The local list ends with this method while the combo boxes stay, so they use the list
        // that the dialog keeps. Both boxes share it.
        const AIStringList* valueNames = d.keepList(values);
        wxSizer* row = d.newRow(mainSizer);
        row->Add(createAiBottomLabel(&d, _("Value")), 0, wxALL, kBorder);
        row->Add(new AiXmlComboBoxEdit(&d, &d, _("Val X"), "Val_X", valueNames, &item.privInt[1], 70, -2), 0, wxALL,
                 kBorder);
        row->Add(new AiXmlComboBoxEdit(&d, &d, _("Val Y"), "Val_Y", valueNames, &item.privInt[2], 70, -2), 0, wxALL,
                 kBorder);

        row = d.newRow(mainSizer);
        row->Add(createAiBottomLabel(&d, _("Exagerate")), 0, wxALL, kBorder);
        row->Add(new AiXmlDoubleEdit(&d, &d, "Y", "ExY", &item.privDouble[0], 0.1, AiLimit_None, 0, 0, 70, -2), 0,
                 wxALL, kBorder);

        row = d.newRow(mainSizer);
        row->Add(createAiBottomLabel(&d, _("Display Value")), 0, wxALL, kBorder);
        row->Add(new AiXmlCheckEdit(&d, &d, "X", "LabelX", &item.privInt[3], 70), 0, wxALL, kBorder);
        row->Add(new AiXmlCheckEdit(&d, &d, "Y", "LabelY", &item.privInt[4], 70), 0, wxALL, kBorder);

        d.addTypeRow(mainSizer, "Line type", &item.privInt[0], d.keepList({"line", "dots", "lin+dots"}));
    }

    // "Mean_S", "Mean_E", then the control points of the state named by "Name1".
    void controlPointChoices(AiGlBaseProject* project, const AiSelDataItem& item, AIStringList& list) const override {
        // A null project or one of another type fails the cast and leaves the list as it came.
        if (HrvData* data = dynamic_cast<HrvData*>(project))
            data->getControlPointNames(&list, item.privText[0].text(), HRItemNames_States);
    }

    // The model has no areas, so no area points either.
    void areaPointChoices(AiGlBaseProject* project, const AiSelDataItem& item, AIStringList& list) const override {
        if (HrvData* data = dynamic_cast<HrvData*>(project))
            data->getControlPointNames(&list, item.privText[0].text(), kAreaNameKind);
    }

    AIString defaultName(const AiSelDataItem& item) const override { return hrDefaultItemName(item); }
};

} // namespace

const AiProjSelDataProgram& hrProjSelDataProgram() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for any dialog.
    static const HastRoveProgram program;
    return program;
}

AIString hrDefaultItemName(const AiSelDataItem& item) {
    return aiProjItemDefaultName(item, 2);
}

// This member of the shared item class is defined here so that it can pass hastRove's type name
// and program object. A program may link only one such definition.
bool AiSelDataItem::editByDialog(wxWindow* parent, AiSelDataAll* data, int nameEditable) {
    return aiEditProjSelDataItem(*this, parent, data, nameEditable, hrSelDataTypeName(type), hrProjSelDataProgram());
}
