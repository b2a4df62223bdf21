/*
 * Edits the project's number settings and the choices of the default diagram. HROptionsDialog
 * shows copies of the settings and writes them back only in acceptDialog, which reads the controls
 * again by name. DefDiagramDialog has no such step: its drop-downs are bound directly to the
 * caller's records.
 */
#include "dialogs/hr_optionsdialog.h"

#include <algorithm>

#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "model/hr_settings.h"

namespace {

const char kDecimalsCtrl[] = "HROpt_DecPlaces";
const char kUnitsCtrl[] = "HROpt_Units";
const int kOptionsWidth = 160; // design units
const int kBorder = 2;         // design units

} // namespace

HROptionsDialog::HROptionsDialog(wxWindow* parent, HRSettings* settings, AiSizePos* record)
    : AiTEModalSizePosDlg(parent, settings->RelTestEngine, _("Options"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_settings(settings), m_digits(settings->NumberOfDigits), m_units(settings->TypeOfUnits) {}

void HROptionsDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(kBorder);
    mainSizer->Add(new AiXmlIntEdit(this, this, _("Decimal places"), kDecimalsCtrl, &m_digits, AiLimit_Both, 0,
                                    kHRMaxDecimals, -2, kOptionsWidth),
                   0, wxALL, border);
    // One scratch HRSettings is switched through the units to obtain each label. The selection is
    // later set and read as the unit value itself, so the labels must stay in enum order.
    AIStringList units;
    HRSettings unit;
    for (int u = HRUnits_Metres; u <= HRUnits_Millimetres; ++u) {
        unit.TypeOfUnits = u;
        units.append(unit.unitsLabel(), -1);
    }
    mainSizer->Add(new AiXmlComboBoxEdit(this, this, _("Units"), kUnitsCtrl, &units, &m_units, -2, kOptionsWidth), 0,
                   wxALL, border);
    setIntValue(kDecimalsCtrl, m_settings->NumberOfDigits);
    setComboSelection(kUnitsCtrl, m_settings->TypeOfUnits);
}

bool HROptionsDialog::acceptDialog() {
    // Both start from the settings in force, so a value the getters leave untouched is written
    // back unchanged.
    int digits = m_settings->NumberOfDigits;
    int units = m_settings->TypeOfUnits;
    getIntValue(kDecimalsCtrl, &digits);
    getComboSelection(kUnitsCtrl, &units);
    // Held within 0 to kHRMaxDecimals: 20 is stored as 16 and -3 as 0.
    m_settings->NumberOfDigits = std::min(kHRMaxDecimals, std::max(0, digits));
    // No selection keeps the unit in force.
    if (units == HRUnits_Metres || units == HRUnits_Millimetres)
        m_settings->TypeOfUnits = units;
    return true;
}

DefDiagramDialog::DefDiagramDialog(wxWindow* parent, AiSizePos* record, HRDefDiagramItem* items, int count)
    : AiModalSizePosDialog(parent, _("Default Diagram Settings"), record, AI_DIALOG_OK | AI_DIALOG_CANCEL),
      m_items(items), m_count(count) {}

void DefDiagramDialog::createControls(wxSizer* mainSizer) {
    for (int i = 0; i < m_count; ++i) {
        // A reference, not a copy: the control keeps the addresses of Choices and Chosen, so the
        // caller's array must outlive the dialog.
        HRDefDiagramItem& item = m_items[i];
        // The drop-down shows the first choice for a text it does not list (an empty one): that choice is used.
        if (item.Choices.first() && !item.Choices.find(item.Chosen))
            item.Chosen = item.Choices.first()->text;
        // The index keeps the control names distinct (Item0, Item1), and the tooltip below finds
        // its control by the same name.
        AIString name;
        name.appendFormat("Item%d", i);
        mainSizer->Add(new AiXmlComboBoxEdit(this, this, toWxString(item.Label), toWxString(name), &item.Choices,
                                             &item.Chosen, -2, -2),
                       0, wxALL, aiScale(kBorder));
        setCtrlToolTip(name.text(), toWxString(item.ToolTip));
    }
}
