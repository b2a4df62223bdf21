#include "ai_projseldatadialog.h"

#include "ai_diatab.h"
#include "ai_glbaseproject.h"
#include "ai_inputdialogs.h"
#include "ai_projseldata.h"
#include "ai_xmledit.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <cctype>

const char* aiProjValueName(int kind);

namespace {

const int kBorder = 2;
const int kAreaButtonId = 11;
const char* const kFieldNames[5] = {"LabelItemNameBase", "LabelItemNameName1", "LabelItemNameName2",
                                    "LabelItemNameName3", "LabelItemNameName4"};

bool isBlank(const AIString& text) {
    for (int i = 0; i < text.getLength(); ++i)
        if (!std::isspace(static_cast<unsigned char>(text.text()[i])))
            return false;
    return true;
}

void fill(AIStringList& list, std::initializer_list<const char*> names) {
    list.clear();
    for (const char* n : names)
        list.append(n, -1);
}

wxSizer* newRow(wxSizer* mainSizer) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(row, 0, wxEXPAND);
    return row;
}

} // namespace

AIString aiProjDefaultItemName(const AiSelDataItem& item) {
    AIString name;
    switch (item.type) {
        case LVSelData_Line2D:
            name = item.privText[0];
            if (!isBlank(item.privText[1])) {
                name.append(" comp. ");
                name.append(item.privText[1]);
            }
            if (!isBlank(item.privText[2])) {
                name.append(" CP ");
                name.append(item.privText[2]);
            }
            name.appendFormat(" (%s,%s)", aiProjValueName(item.privInt[1]), aiProjValueName(item.privInt[2]));
            break;
        case LVSelData_Mean2D:
            name = aiMeanTypeName(item.privInt[0]);
            name.append(" of ");
            name.append(item.privText[0]);
            break;
        case LVSelData_StdDev:
            name.appendFormat("std.dev. %d %s of ", item.privInt[1], aiCurveTypeName(item.privInt[0]));
            name.append(item.privText[0]);
            break;
        case LVSelData_Line3D:
            name = item.privText[2];
            break;
        case LVSelData_Area3D:
            name = item.privText[3];
            break;
        default:
            break;
    }
    if (isBlank(name))
        name = "Undefined";
    return name;
}

AiProjSelDataItemDialog::AiProjSelDataItemDialog(wxWindow* parent, const wxString& title)
    : AiSelDataItemDialog(parent, title), m_project(nullptr), m_texts{}, m_fields{} {}

bool AiProjSelDataItemDialog::hasDefaultName(int) const {
    return true;
}

void AiProjSelDataItemDialog::addNameRow(wxSizer* mainSizer, int slot, int id, const char* label, const char* tip,
                                         AIString* text) {
    wxSizer* row = newRow(mainSizer);
    wxButton* button = new wxButton(this, id, wxGetTranslation(label), wxDefaultPosition, aiScaledRowSize(-1, -2));
    button->SetToolTip(wxGetTranslation(tip));
    row->Add(button, 0, wxTOP | wxBOTTOM, kBorder);
    m_texts[slot] = text;
    m_fields[slot] = new AiLabelCtrl(this, this, kFieldNames[slot], text, true, -2);
    row->Add(m_fields[slot], 10, wxALL, kBorder);
}

void AiProjSelDataItemDialog::addExaggerationRow(wxSizer* mainSizer) {
    wxSizer* row = newRow(mainSizer);
    row->Add(createAiBottomLabel(this, _("Exagerate")), 0, wxALL, kBorder);
    row->Add(new AiXmlDoubleEdit(this, this, "Y", "ExY", &m_item->privDouble[0], 0.1, AiLimit_None, 0, 0, 70, -2), 0,
             wxALL, kBorder);
    row->Add(new AiXmlDoubleEdit(this, this, "Z", "ExZ", &m_item->privDouble[1], 0.1, AiLimit_None, 0, 0, 70, -2), 0,
             wxALL, kBorder);
}

void AiProjSelDataItemDialog::addTypeRow(wxSizer* mainSizer, const char* name, int* value, const AIStringList* names) {
    wxSizer* row = newRow(mainSizer);
    row->Add(createAiBottomLabel(this, _("Type")), 0, wxALL, kBorder);
    row->Add(new AiXmlComboBoxEdit(this, this, name, names, value, 70), 0, wxALL, kBorder);
}

void AiProjSelDataItemDialog::makeContent(wxSizer* mainSizer) {
    for (int i = 0; i < 5; ++i) {
        m_texts[i] = nullptr;
        m_fields[i] = nullptr;
    }
    if (!m_item)
        return;
    AiSelDataItem& item = *m_item;
    aiFillLineTypeTexts(m_lineTypeNames);
    switch (item.type) {
        case LVSelData_Line2D: {
            addNameRow(mainSizer, 1, 1, "Base", "Set base by project data", &item.privText[0]);
            addNameRow(mainSizer, 2, 2, "Compare", "Set compare by project data or leave empty to only show 'Base'",
                       &item.privText[1]);
            addNameRow(mainSizer, 3, 3, "Control Point",
                       "Set control point by project data or leave empty to consider all", &item.privText[2]);
            addNameRow(mainSizer, 4, 4, "Filter", "Preset in Diagram Manager, leave empty to ignor filter",
                       &item.privText[3]);
            m_valueNames.clear();
            for (int i = 0; i < 10; ++i)
                m_valueNames.append(aiProjValueName(i), -1);
            wxSizer* values = newRow(mainSizer);
            values->Add(createAiBottomLabel(this, _("Value")), 0, wxALL, kBorder);
            values->Add(new AiXmlComboBoxEdit(this, this, _("Val X"), "Val_X", &m_valueNames, &item.privInt[1], 70, -2),
                        0, wxALL, kBorder);
            values->Add(new AiXmlComboBoxEdit(this, this, _("Val Y"), "Val_Y", &m_valueNames, &item.privInt[2], 70, -2),
                        0, wxALL, kBorder);
            AiXmlCheckEdit* locRef =
                new AiXmlCheckEdit(this, this, _("Base reference"), "localRreference", &item.privInt[3], 100);
            locRef->ctrl()->SetToolTip(
                _("Only considered with 'Compare' items:\nLocal reference system is fixed to 'Base' state."));
            values->Add(locRef, 0, wxALL, kBorder);

            wxSizer* scale = newRow(mainSizer);
            scale->Add(createAiBottomLabel(this, _("Exagerate")), 0, wxALL, kBorder);
            scale->Add(
                new AiXmlDoubleEdit(this, this, "Y", "ExY", &item.privDouble[0], 0.1, AiLimit_None, 0, 0, 70, -2), 0,
                wxALL, kBorder);
            scale->Add(createAiBottomLabel(this, _("Label")), 0, wxALL, kBorder);
            fill(m_labelNames, {"None", "CpName", "SegName", "SegIndex", "Seg+CpName"});
            scale->Add(new AiXmlComboBoxEdit(this, this, "Label", &m_labelNames, &item.privInt[4], 70), 0, wxALL,
                       kBorder);
            fill(m_lineDrawNames, {"line", "dots", "lin+dots"});
            addTypeRow(mainSizer, "Line type", &item.privInt[0], &m_lineDrawNames);
            break;
        }
        case LVSelData_Mean2D:
        case LVSelData_StdDev: {
            const bool mean = item.type == LVSelData_Mean2D;
            addNameRow(mainSizer, 1, 1, "Reference", "Set reference by available line data", &item.privText[0]);
            m_statNames.clear();
            for (int i = 0; i < (mean ? 5 : 4); ++i)
                m_statNames.append(mean ? aiMeanTypeName(i) : aiCurveTypeName(i), -1);
            wxSizer* row = newRow(mainSizer);
            row->Add(new AiXmlComboBoxEdit(this, this, _("Type"), "statType", &m_statNames, &item.privInt[0], 70, 90),
                     0, wxALL, kBorder);
            if (!mean) {
                AiXmlIntEdit* sigma =
                    new AiXmlIntEdit(this, this, _("Sigma"), "devDomain", &item.privInt[1], AiLimit_Both, 1, 3, 70, -2);
                sigma->ctrl()->SetToolTip(wxString("Mind 68\x96"
                                                   "95\x96"
                                                   "99.7 rule, 1,2,3",
                                                   wxConvISO8859_1));
                row->Add(sigma, 0, wxALL, kBorder);
                row = newRow(mainSizer);
            }
            row->Add(new AiXmlComboBoxEdit(this, this, _("Line"), "lineType", &m_lineTypeNames, &item.lineType, 70, 90),
                     0, wxALL, kBorder);
            row->Add(new AiXmlDoubleEdit(this, this, _("MaxErr"), "resErr", &item.privDouble[0], 0.001, AiLimit_Lower,
                                         0.001, 0, 70, -2),
                     0, wxALL, kBorder);
            break;
        }
        case LVSelData_Line3D:
        case LVSelData_Area3D: {
            const bool area = item.type == LVSelData_Area3D;
            const int first = area ? 1 : 0;
            if (area)
                addNameRow(mainSizer, 0, kAreaButtonId, "Set Area", "Set Area by project data", &item.privText[0]);
            addNameRow(mainSizer, 1, 1, "Set X", "Set X by project data", &item.privText[first]);
            addNameRow(mainSizer, 2, 2, "Set Y", "Set Y by project data", &item.privText[first + 1]);
            addNameRow(mainSizer, 3, 3, "Set Z", "Set Z by project data", &item.privText[first + 2]);
            addExaggerationRow(mainSizer);
            if (area) {
                fill(m_displayNames, {"line", "line+surf", "surf", "dots"});
                addTypeRow(mainSizer, "Type", &item.privInt[0], &m_displayNames);
            } else {
                fill(m_lineDrawNames, {"line", "dots", "lin+dots"});
                addTypeRow(mainSizer, "Type", &item.privInt[0], &m_lineDrawNames);
            }
            break;
        }
        default:
            break;
    }
}

void AiProjSelDataItemDialog::chooseInto(wxWindow* parent, const AIStringList& list, AIString* target,
                                         AiLabelCtrl* field) {
    if (!target)
        return;
    AIString chosen;
    if (!chooseAiItem(parent, &chosen, &list, target, _("Choose Name"), _("Choose Name")))
        return;
    *target = chosen;
    if (field)
        field->setText(chosen);
}

void AiProjSelDataItemDialog::chooseProjectName(AIString* target, AiLabelCtrl* field) {
    if (!m_item)
        return;
    AIStringList list;
    if (m_item->type == LVSelData_Line2D || m_item->type == LVSelData_Line3D) {
        if (m_project)
            m_project->getItemNames(&list, 1);
    } else if (m_item->type == LVSelData_Area3D && m_texts[0]) {
        if (m_project)
            m_project->getControlPointNames(&list);
    } else {
        return;
    }
    chooseInto(nullptr, list, target, field);
}

void AiProjSelDataItemDialog::onItemButton(int id) {
    if (!m_item)
        return;
    AiSelDataItem& item = *m_item;
    if (id == kDefaultNameButtonId) {
        const AIString name = aiProjDefaultItemName(item);
        setLabelText("SelDataItemName", name.text());
        item.setName(name.text());
        return;
    }
    AIStringList list;
    switch (item.type) {
        case LVSelData_Line2D:
            if (id == 1 || id == 2) {
                chooseProjectName(m_texts[id], m_fields[id]);
            } else if (id == 3) {
                if (m_project)
                    m_project->getControlPointNames(&list);
                for (const char* hint : {"TH_Cent", "TH_Out0", "TH_Out1", "TH_Cent_St", "TH_Out0_St", "TH_Out1_St",
                                         "TH_Cent_En", "TH_Out0_En", "TH_Out1_En"})
                    list.append(hint, -1);
                chooseInto(this, list, m_texts[3], m_fields[3]);
            } else if (id == 4) {
                if (m_project)
                    m_project->getItemNames(&list, 4);
                chooseInto(this, list, m_texts[4], m_fields[4]);
            }
            break;
        case LVSelData_Mean2D:
        case LVSelData_StdDev:
            if (id == 1)
                chooseInto(this, m_references, m_texts[1], m_fields[1]);
            break;
        case LVSelData_Line3D:
        case LVSelData_Area3D:
            if (id >= 1 && id <= 3) {
                chooseProjectName(m_texts[id], m_fields[id]);
            } else if (id == kAreaButtonId && item.type == LVSelData_Area3D) {
                if (m_project)
                    m_project->getItemNames(&list, 2);
                chooseInto(nullptr, list, m_texts[0], m_fields[0]);
            }
            break;
        default:
            break;
    }
}
