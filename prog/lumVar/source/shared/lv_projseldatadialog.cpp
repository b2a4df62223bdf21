/*
 * Supplies what the shared item dialog leaves to the program: the rows of a 2D line, the names
 * offered for points, and the default name of an item. One object without state of its own carries
 * these as overrides, and the dialog and the item are passed into them. The rows bind their
 * controls straight to numbered privInt and privDouble slots, so a slot number changed here must
 * also change wherever items are named, saved and read.
 */
#include "shared/lv_projseldatadialog.h"

#include "ai_diatab.h"
#include "ai_glbaseproject.h"
#include "ai_xmledit.h"
#include "shared/ai_projseldata.h"

#include <wx/sizer.h>

const char* aiProjValueName(int kind);

namespace {

const int kBorder = 2;

class LumVarProgram : public AiProjSelDataProgram {
public:
    void addLine2DRows(AiProjSelDataItemDialog& d, wxSizer* mainSizer, AiSelDataItem& item) const override {
        AIStringList values;
        // Added in kind order, so an entry's position equals its kind: entry 0 is "sta" and entry
        // 3 is "z".
        for (int i = 0; i < 10; ++i)
            values.append(aiProjValueName(i), -1);
        // The combo boxes get a pointer, and values ends with this method, so they use the list
        // that the dialog keeps.
        const AIStringList* valueNames = d.keepList(values);
        wxSizer* row = d.newRow(mainSizer);
        row->Add(createAiBottomLabel(&d, _("Value")), 0, wxALL, kBorder);
        row->Add(new AiXmlComboBoxEdit(&d, &d, _("Val X"), "Val_X", valueNames, &item.privInt[1], 70, -2), 0, wxALL,
                 kBorder);
        row->Add(new AiXmlComboBoxEdit(&d, &d, _("Val Y"), "Val_Y", valueNames, &item.privInt[2], 70, -2), 0, wxALL,
                 kBorder);
        AiXmlCheckEdit* locRef =
            new AiXmlCheckEdit(&d, &d, _("Base reference"), "localRreference", &item.privInt[3], 100);
        locRef->ctrl()->SetToolTip(
            _("Only considered with 'Compare' items:\nLocal reference system is fixed to 'Base' state."));
        row->Add(locRef, 0, wxALL, kBorder);

        row = d.newRow(mainSizer);
        row->Add(createAiBottomLabel(&d, _("Exagerate")), 0, wxALL, kBorder);
        row->Add(new AiXmlDoubleEdit(&d, &d, "Y", "ExY", &item.privDouble[0], 0.1, AiLimit_None, 0, 0, 70, -2), 0,
                 wxALL, kBorder);
        row->Add(createAiBottomLabel(&d, _("Label")), 0, wxALL, kBorder);
        row->Add(new AiXmlComboBoxEdit(&d, &d, "Label",
                                       d.keepList({"None", "CpName", "SegName", "SegIndex", "Seg+CpName"}),
                                       &item.privInt[4], -1),
                 0, wxALL, kBorder);
        d.addTypeRow(mainSizer, "Line type", &item.privInt[0], d.keepList({"line", "dots", "lin+dots"}));
    }

    void controlPointChoices(AiGlBaseProject* project, const AiSelDataItem&, AIStringList& list) const override {
        // Without a project the fixed names below are still offered.
        if (project)
            project->getControlPointNames(&list);
        for (const char* hint : {"TH_Cent", "TH_Out0", "TH_Out1", "TH_Cent_St", "TH_Out0_St", "TH_Out1_St",
                                 "TH_Cent_En", "TH_Out0_En", "TH_Out1_En"})
            list.append(hint, -1);
    }

    void areaPointChoices(AiGlBaseProject* project, const AiSelDataItem&, AIStringList& list) const override {
        if (project)
            project->getControlPointNames(&list);
    }

    AIString defaultName(const AiSelDataItem& item) const override { return aiProjDefaultItemName(item); }
};

} // namespace

const AiProjSelDataProgram& lvProjSelDataProgram() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const LumVarProgram program;
    return program;
}

AIString aiProjDefaultItemName(const AiSelDataItem& item) {
    // The number is the text slot of the z series: an area has its base name in slot 0, which
    // moves z from slot 2 to 3.
    return aiProjItemDefaultName(item, item.type == LVSelData_Area3D ? 3 : 2);
}
