/*
 * Lets the user edit one diagram item on a working copy. aiEditProjSelDataItem makes the copy,
 * collects the reference names, runs the dialog and copies back when it ends with OK. makeContent
 * builds the rows of the item's kind, with controls bound to the copy, and notes each name row's
 * text and field in a numbered slot. onItemButton finds the slot from the button's id, gathers the
 * choices from the provider, the references or the program part, and has chooseInto store the
 * chosen name.
 */
#include "shared/ai_projseldatadialog.h"

#include "ai_diatab.h"
#include "ai_glbaseproject.h"
#include "ai_glseldata.h"
#include "ai_inputdialogs.h"
#include "ai_projselitems.h"
#include "ai_xmledit.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <cctype>

// Each program's, for its item kinds.
const char* aiProjValueName(int kind);

namespace {

enum Kind { Line2D = 0, Mean2D = 1, StdDev = 2, Line3D = 3, Area3D = 4 };

const int kBorder = 2;
const int kAreaButtonId = 11;
const char* const kFieldNames[5] = {"LabelItemNameBase", "LabelItemNameName1", "LabelItemNameName2",
                                    "LabelItemNameName3", "LabelItemNameName4"};

// An empty text counts as blank. The cast matters: isspace is undefined for negative values, which
// a plain char above 127 can give.
bool isBlank(const AIString& text) {
    for (int i = 0; i < text.getLength(); ++i)
        if (!std::isspace(static_cast<unsigned char>(text.text()[i])))
            return false;
    return true;
}

} // namespace

// Builds the name from the item's current values: base A, a blank compare and control point P1
// give "A CP P1 (x,y)", with the two value names in the brackets. Since the brackets are added in
// any case, a Line2D item with a blank base does not become "Undefined".
AIString aiProjItemDefaultName(const AiSelDataItem& item, int text3D) {
    AIString name;
    switch (item.type) {
        case Line2D:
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
        case Mean2D:
            name = aiMeanTypeName(item.privInt[0]);
            name.append(" of ");
            name.append(item.privText[0]);
            break;
        case StdDev:
            name.appendFormat("std.dev. %d %s of ", item.privInt[1], aiCurveTypeName(item.privInt[0]));
            name.append(item.privText[0]);
            break;
        case Line3D:
        case Area3D:
            // An index outside the item's texts leaves the name empty, which ends as "Undefined".
            if (text3D >= 0 && text3D < item.privTextCount)
                name = item.privText[text3D];
            break;
        default:
            break;
    }
    if (isBlank(name))
        name = "Undefined";
    return name;
}

bool aiEditProjSelDataItem(AiSelDataItem& item, wxWindow* parent, AiSelDataAll* data, int nameEditable,
                           const char* typeName, const AiProjSelDataProgram& program) {
    AiSelDataItem copy;
    copy = item;
    // The counts and the kind are set beside the assignment because the dialog relies on them:
    // makeContent switches on the kind, and the default name checks its index against
    // privTextCount.
    copy.privIntCount = item.privIntCount;
    copy.privDoubleCount = item.privDoubleCount;
    copy.privTextCount = item.privTextCount;
    copy.type = item.type;

    // A mean averages a line, a band surrounds a mean: those of the same diagram are the references offered.
    AIStringList references;
    const int referenceType = item.type == Mean2D ? Line2D : (item.type == StdDev ? Mean2D : -1);
    if (data && referenceType >= 0)
        for (int i = 0; i < data->count(); ++i)
            if (data->item(i)->type == referenceType)
                references.append(data->item(i)->name(), -1);

    wxString title("AiSelDataItem: ");
    title += typeName;
    AiProjSelDataItemDialog dialog(parent, title, program);
    dialog.setItem(&copy, data ? data->diagramKind : 0, nameEditable != 0);
    dialog.setProject(data ? data->project : nullptr);
    dialog.setReferenceCandidates(references);
    dialog.buildLayout();
    if (parent)
        dialog.CentreOnParent();
    // Any other result leaves the item untouched, since the controls wrote to the copy alone.
    if (dialog.ShowModal() != 5100)
        return false;
    // The copy-back resets the pick name; the canvas still picks this item by it.
    const int keptPickName = item.pickName;
    item = copy;
    item.pickName = keptPickName;
    return true;
}

// Keeps a reference to the program part, which must therefore live as long as the dialog.
AiProjSelDataItemDialog::AiProjSelDataItemDialog(wxWindow* parent, const wxString& title,
                                                 const AiProjSelDataProgram& program)
    : AiSelDataItemDialog(parent, title), m_program(program), m_project(nullptr), m_texts{}, m_fields{} {}

wxSizer* AiProjSelDataItemDialog::newRow(wxSizer* mainSizer) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(row, 0, wxEXPAND);
    return row;
}

// Each list sits in its own unique_ptr, so its address holds while m_lists grows with further
// calls.
const AIStringList* AiProjSelDataItemDialog::keepList(std::initializer_list<const char*> names) {
    m_lists.push_back(std::make_unique<AIStringList>());
    for (const char* n : names)
        m_lists.back()->append(n, -1);
    return m_lists.back().get();
}

const AIStringList* AiProjSelDataItemDialog::keepList(const AIStringList& names) {
    m_lists.push_back(std::make_unique<AIStringList>(names));
    return m_lists.back().get();
}

bool AiProjSelDataItemDialog::hasDefaultName(int) const {
    return true;
}

// The slot joins a button to its text and field: it indexes m_texts, m_fields and kFieldNames, so
// it must be 0 to 4. For slots 1 to 4 the button's id is the same number, which onItemButton
// relies on; only the area row differs, with id 11 and slot 0.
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
    row->Add(new AiXmlComboBoxEdit(this, this, name, names, value, -1), 0, wxALL, kBorder);
}

// The slots are cleared first, so that one the kind does not fill is null and chooseInto ignores a
// choice for it. Without an item no rows are built.
void AiProjSelDataItemDialog::makeContent(wxSizer* mainSizer) {
    for (int i = 0; i < 5; ++i) {
        m_texts[i] = nullptr;
        m_fields[i] = nullptr;
    }
    if (!m_item)
        return;
    AiSelDataItem& item = *m_item;
    AIStringList lineTypes;
    aiFillLineTypeTexts(lineTypes);
    // The local list ends with this call while the choice controls keep a pointer, hence the copy
    // in m_lists.
    const AIStringList* lineTypeNames = keepList(lineTypes);
    switch (item.type) {
        case Line2D: {
            addNameRow(mainSizer, 1, 1, "Base", "Set base by project data", &item.privText[0]);
            addNameRow(mainSizer, 2, 2, "Compare", "Set compare by project data or leave empty to only show 'Base'",
                       &item.privText[1]);
            addNameRow(mainSizer, 3, 3, "Control Point",
                       "Set control point by project data or leave empty to consider all", &item.privText[2]);
            addNameRow(mainSizer, 4, 4, "Filter", "Preset in Diagram Manager, leave empty to ignor filter",
                       &item.privText[3]);
            m_program.addLine2DRows(*this, mainSizer, item);
            break;
        }
        case Mean2D:
        case StdDev: {
            const bool mean = item.type == Mean2D;
            addNameRow(mainSizer, 1, 1, "Reference", "Set reference by available line data", &item.privText[0]);
            AIStringList stats;
            // The texts are listed by number, the same number aiProjItemDefaultName reads from
            // privInt[0]: 0 to 4 for a mean, 0 to 3 for a deviation.
            for (int i = 0; i < (mean ? 5 : 4); ++i)
                stats.append(mean ? aiMeanTypeName(i) : aiCurveTypeName(i), -1);
            const AIStringList* statNames = keepList(stats);
            wxSizer* row = newRow(mainSizer);
            row->Add(new AiXmlComboBoxEdit(this, this, _("Type"), "statType", statNames, &item.privInt[0], 70, 90), 0,
                     wxALL, kBorder);
            if (!mean) {
                AiXmlIntEdit* sigma =
                    new AiXmlIntEdit(this, this, _("Sigma"), "devDomain", &item.privInt[1], AiLimit_Both, 1, 3, 70, -2);
                // En dashes: the 8-bit text conversion would turn cp1252's 0x96 into a control character.
                sigma->ctrl()->SetToolTip(wxString(L"Mind 68\u201395\u201399.7 rule, 1,2,3"));
                row->Add(sigma, 0, wxALL, kBorder);
                // A deviation has the sigma field in its first row, so its line type and MaxErr go
                // to a second one; a mean keeps everything on one.
                row = newRow(mainSizer);
            }
            row->Add(new AiXmlComboBoxEdit(this, this, _("Line"), "lineType", lineTypeNames, &item.lineType, 70, 90), 0,
                     wxALL, kBorder);
            // privDouble[0] is the MaxErr value here but the Y factor for the 3D kinds, so a
            // stored number has a meaning only together with the item's kind.
            row->Add(new AiXmlDoubleEdit(this, this, _("MaxErr"), "resErr", &item.privDouble[0], 0.001, AiLimit_Lower,
                                         0.001, 0, 70, -2),
                     0, wxALL, kBorder);
            break;
        }
        case Line3D:
        case Area3D: {
            const bool area = item.type == Area3D;
            // An area's text 0 is its own name, which moves X, Y and Z to texts 1 to 3; a line has
            // them at 0 to 2. The slots are 1 to 3 for both, so the buttons need no shift.
            const int first = area ? 1 : 0;
            if (area)
                addNameRow(mainSizer, 0, kAreaButtonId, "Set Area", "Set Area by project data", &item.privText[0]);
            addNameRow(mainSizer, 1, 1, "Set X", "Set X by project data", &item.privText[first]);
            addNameRow(mainSizer, 2, 2, "Set Y", "Set Y by project data", &item.privText[first + 1]);
            addNameRow(mainSizer, 3, 3, "Set Z", "Set Z by project data", &item.privText[first + 2]);
            // The type texts below stand in the order of the numbers the 3D view reads from
            // privInt[0]: 0 to 3 for an area, 0 to 2 for a line. Another order would pair them
            // with the wrong drawing.
            addExaggerationRow(mainSizer);
            if (area)
                addTypeRow(mainSizer, "Type", &item.privInt[0], keepList({"line", "line+surf", "surf", "dots"}));
            else
                addTypeRow(mainSizer, "Type", &item.privInt[0], keepList({"line", "dots", "lin+dots"}));
            break;
        }
        default:
            break;
    }
}

// The choice goes to a separate text first, so that Cancel leaves the target as it was.
void AiProjSelDataItemDialog::chooseInto(wxWindow* parent, const AIStringList& list, AIString* target,
                                         AiLabelCtrl* field) {
    if (!target)
        return;
    AIString chosen;
    if (!chooseAiItem(parent, &chosen, &list, target, _("Choose Name"), _("Choose Name")))
        return;
    *target = chosen;
    // The target was written directly, so the field has to be given the new text too.
    if (field)
        field->setText(chosen);
}

// The line kinds choose from the provider's list 1, an area's points from the program part, which
// sees the item with the area text set so far. Without a project the line kinds' list stays empty.
void AiProjSelDataItemDialog::chooseProjectName(AIString* target, AiLabelCtrl* field) {
    if (!m_item)
        return;
    AIStringList list;
    if (m_item->type == Line2D || m_item->type == Line3D) {
        if (m_project)
            m_project->getItemNames(&list, 1);
    } else if (m_item->type == Area3D && m_texts[0]) {
        m_program.areaPointChoices(m_project, *m_item, list);
    } else {
        return;
    }
    chooseInto(nullptr, list, target, field);
}

// An id the item's kind does not use does nothing. Choices land in the working copy, so they last
// only if the dialog ends with OK.
void AiProjSelDataItemDialog::onItemButton(int id) {
    if (!m_item)
        return;
    AiSelDataItem& item = *m_item;
    if (id == kDefaultNameButtonId) {
        const AIString name = m_program.defaultName(item);
        // The name row belongs to the base dialog and is reached by its control name; the item is
        // set as well, so that the two agree.
        setLabelText("SelDataItemName", name.text());
        item.setName(name.text());
        return;
    }
    AIStringList list;
    switch (item.type) {
        case Line2D:
            if (id == 1 || id == 2) {
                chooseProjectName(m_texts[id], m_fields[id]);
            } else if (id == 3) {
                m_program.controlPointChoices(m_project, item, list);
                chooseInto(this, list, m_texts[3], m_fields[3]);
            } else if (id == 4) {
                if (m_project)
                    m_project->getItemNames(&list, 4);
                chooseInto(this, list, m_texts[4], m_fields[4]);
            }
            break;
        case Mean2D:
        case StdDev:
            // These names were gathered before the dialog opened; the provider is not asked.
            if (id == 1)
                chooseInto(this, m_references, m_texts[1], m_fields[1]);
            break;
        case Line3D:
        case Area3D:
            if (id >= 1 && id <= 3) {
                chooseProjectName(m_texts[id], m_fields[id]);
            } else if (id == kAreaButtonId && item.type == Area3D) {
                if (m_project)
                    m_project->getItemNames(&list, 2);
                chooseInto(nullptr, list, m_texts[0], m_fields[0]);
            }
            break;
        default:
            break;
    }
}
