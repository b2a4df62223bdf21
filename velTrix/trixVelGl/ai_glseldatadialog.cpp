/*
 * Builds the dialog for one data item and carries its edits back. Name, states and colour are
 * common to the items; derived dialogs add their own through the kind hooks. The name and the
 * three colour parts are edited in members, the two states directly in the item. setItem has to
 * come before the controls are created, because these are bound to the item's fields at that
 * point.
 */
#include "ai_glseldatadialog.h"

#include "ai_diatab.h"
#include "ai_glseldata.h"
#include "ai_prompt.h"
#include "ai_xmledit.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/colourdata.h>

#include <cstring>

namespace {
const char* const kNameCtrl = "SelDataItemName";

bool isColourCtrl(const char* name) {
    return name &&
           (strncmp(name, "Red", 5000) == 0 || strncmp(name, "Green", 5000) == 0 || strncmp(name, "Blue", 5000) == 0);
}
} // namespace

// The order follows visState: 0 first, then 1.
void aiFillVisStateTexts(AIStringList& list) {
    list.clear();
    list.append(wxString(_("0: invisible")).mb_str(wxConvISO8859_1).data(), -1);
    list.append(wxString(_("1: visible")).mb_str(wxConvISO8859_1).data(), -1);
}

// The first text belongs to lineType 0, which beginLineType draws without a stipple; reordering
// the texts would change what stored line types show.
void aiFillLineTypeTexts(AIStringList& list) {
    list.clear();
    const char* const names[] = {"solid", "dashed", "dashed tight", "dotdashed", "dotdashed tight"};
    for (const char* n : names)
        list.append(wxString(wxGetTranslation(n)).mb_str(wxConvISO8859_1).data(), -1);
}

AiSelDataItemDialog::AiSelDataItemDialog(wxWindow* parent, const wxString& title)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL), m_item(nullptr), m_rgb{0, 0, 0},
      m_nameEditable(false), m_diagramKind(0), m_kindCtrls{}, m_kindValues{}, m_swatch(nullptr) {}

// Stores the pointer without taking ownership. Edits reach the item before OK, so the caller
// passes a working copy if Cancel is to leave the original unchanged.
void AiSelDataItemDialog::setItem(AiSelDataItem* item, int diagramKind, bool nameEditable) {
    m_item = item;
    m_diagramKind = diagramKind;
    m_nameEditable = nameEditable;
}

void AiSelDataItemDialog::createControls(wxSizer* mainSizer) {
    setColourLabels(true);
    if (m_item) {
        // The colour is edited as doubles, the type the edit fields take, and goes back to the
        // item's floats in acceptDialog.
        for (int i = 0; i < 3; ++i)
            m_rgb[i] = m_item->colour[i];
        m_name = m_item->name();
    }
    const int flags = wxALL;
    const int border = 2;

    wxBoxSizer* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(createAiBottomLabel(this, _("Name")), 0, flags, border);
    if (m_nameEditable && m_item && offersDefaultName(m_item->type)) {
        wxButton* def =
            new wxButton(this, kDefaultNameButtonId, _("Def.Name"), wxDefaultPosition, aiScaledRowSize(-1, -2));
        def->SetToolTip(_("Set by default "));
        nameRow->Add(def, 0, wxTOP | wxBOTTOM, border);
    }
    AiLabelCtrl* name = new AiLabelCtrl(this, this, kNameCtrl, &m_name, m_nameEditable, -1);
    if (!m_nameEditable)
        name->SetToolTip(_("Change name by edit from table!"));
    nameRow->Add(name, 10, flags, border);
    mainSizer->Add(nameRow, 0, wxEXPAND);

    wxBoxSizer* statesRow = new wxBoxSizer(wxHORIZONTAL);
    statesRow->Add(createAiBottomLabel(this, _("States")), 0, flags, border);
    int dummy = 0;
    int* flash = m_item ? &m_item->flashState : &dummy;
    int* vis = m_item ? &m_item->visState : &dummy;
    statesRow->Add(new AiXmlIntEdit(this, this, "FlashState", "FlashState", flash, AiLimit_Both, 0, 1, 70, 70), 0,
                   flags, border);
    aiFillVisStateTexts(m_visTexts);
    statesRow->Add(new AiXmlComboBoxEdit(this, this, "ViewState", "ViewState", &m_visTexts, vis, 70, -1), 10, flags,
                   border);
    mainSizer->Add(statesRow, 0, wxEXPAND);

    wxBoxSizer* colourRow = new wxBoxSizer(wxHORIZONTAL);
    // The "Color" title doubles as the swatch: its background shows the mixed colour.
    m_swatch = createAiTitleText(this, _("Color"));
    colourRow->Add(m_swatch, 0, flags, border);
    const char* const names[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i)
        colourRow->Add(
            new AiXmlDoubleEdit(this, this, names[i], names[i], &m_rgb[i], 0.1, AiLimit_Both, 0.0, 1.0, 70, 70), 0,
            flags, border);
    wxButton* pick = new wxButton(this, kColourButtonId, "S", wxDefaultPosition,
                                  wxSize(aiScale(20), aiScaledRowSize(-1, -2).y), wxBU_EXACTFIT);
    pick->SetToolTip(_("Select color by standard color dialog"));
    colourRow->Add(pick, 0, flags, border);
    mainSizer->Add(colourRow, 0, wxEXPAND);

    addKindControls(mainSizer);
    updateColourSwatch();
}

void AiSelDataItemDialog::updateColourSwatch() {
    // Without the title control there is nothing to paint yet.
    if (!m_swatch)
        return;
    wxColour colour;
    bool light = false;
    aiColourFromRgb(colour, light, static_cast<float>(m_rgb[0]), static_cast<float>(m_rgb[1]),
                    static_cast<float>(m_rgb[2]));
    m_swatch->SetBackgroundColour(colour);
    // Black text on light colours and white on dark ones keeps the title readable.
    m_swatch->SetForegroundColour(light ? *wxBLACK : *wxWHITE);
    m_swatch->Refresh();
}

void AiSelDataItemDialog::chooseColour() {
    // On false the fields and the swatch stay as they are. Otherwise m_rgb has new values behind
    // the fields' backs, so the three are refreshed by name and the swatch is repainted.
    if (!chooseAiRgb(this, m_rgb))
        return;
    updateCtrls("Red");
    updateCtrls("Green");
    updateCtrls("Blue");
    updateColourSwatch();
}

void AiSelDataItemDialog::onOtherButton(wxCommandEvent& event) {
    if (event.GetId() == kColourButtonId)
        chooseColour();
    // The kind hook gets the colour button's id as well, so a derived dialog must not reuse that
    // id for its own button.
    kindButton(event.GetId());
}

// A new name goes to the item at once, and through setName, so that an owning list learns of it.
// The kind hook is called for the common controls too, and name may be null there.
void AiSelDataItemDialog::paramChanged(const char* name) {
    if (name && strncmp(name, kNameCtrl, 5000) == 0 && m_item)
        m_item->setName(m_name.text());
    if (isColourCtrl(name))
        updateColourSwatch();
    kindParamChanged(name);
}

// The colour is the one value still to be handed over; name and states are already in the item.
bool AiSelDataItemDialog::acceptDialog() {
    if (m_item)
        for (int i = 0; i < 3; ++i)
            m_item->colour[i] = static_cast<float>(m_rgb[i]);
    return true;
}
