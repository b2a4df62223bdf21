/*
 * Fills two modal dialogs with edit controls that are handed the addresses of fields, so the
 * record given to a dialog must stay alive as long as its controls do. Controls are known by name
 * strings: the same string creates a control, sets its tooltip or switches it on and off, and
 * arrives in paramChanged, so a renamed control must be renamed at each of these places.
 */
#include "frame/hr_settingsdialogs.h"

#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"
#include "ai_xmledit.h"

#include <wx/intl.h>
#include <wx/stattext.h>

#include <cstring>

namespace {

// The timer's period is minutes x 60 000 ms in an int.
const int kMaxAutoSaveMinutes = 500;

} // namespace

HRAutoSaveDataDialog::HRAutoSaveDataDialog(wxWindow* parent, HRAutoSaveData* data)
    : AiModalDialogBase(parent, _("Autosave settings"), AI_DIALOG_OK | AI_DIALOG_CANCEL), m_data(data) {}

void HRAutoSaveDataDialog::createControls(wxSizer* mainSizer) {
    mainSizer->Add(
        new AiXmlCheckEdit(this, this, _("AutoSave on accept"), "ASAccept_Text", &m_data->AutoSaveAnyAccept, 200), 0,
        wxEXPAND | wxALL, aiScale(2));
    setCtrlToolTip("ASAccept_Text", _("Conduct autosave past every step accept"));
    // The top value of 500 minutes makes a period of 30 000 000 ms, well inside a 32-bit int. The
    // range starts at 0 because 0 switches the periodic save off.
    mainSizer->Add(new AiXmlIntEdit(this, this, _("AutoSave minutes"), "ASMinutes_Text", &m_data->AutoSaveMinutes,
                                    AiLimit_Both, 0, kMaxAutoSaveMinutes, 100, 50),
                   0, wxEXPAND | wxALL, aiScale(2));
    setCtrlToolTip("ASMinutes_Text", _("Conduct autosave periodically"));
    mainSizer->AddSpacer(10);
    mainSizer->Add(createAiInfoWindow(this, _("Set 'AutoSave minutes' to 0 to disable periodical autosave"), -1), 0,
                   wxEXPAND | wxALL, aiScale(2));
    mainSizer->Add(createAiInfoWindow(this, _("AutoSave will save your project backup with extension ") + ".hrbak", -1),
                   0, wxEXPAND | wxALL, aiScale(2));
}

// m_default is a member rather than a local because the "Default" field takes its address.
AiLayoutSizesDialog::AiLayoutSizesDialog(wxWindow* parent, HRLayoutSizes* sizes)
    : AiModalDialogBase(parent, _("Set layout sizes"), AI_DIALOG_OK | AI_DIALOG_CANCEL), m_sizes(sizes),
      m_default(getAiGuiScale()) {}

void AiLayoutSizesDialog::createControls(wxSizer* mainSizer) {
    const int border = getAiBorderSize();
    mainSizer->Add(new AiXmlCheckEdit(this, this, _("Use Custom"), "AIWord_UseCustom", &m_sizes->UseCustom, 120), 0,
                   wxEXPAND | wxALL, border);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("FontSize"), wxDefaultPosition, wxSize(aiScale(70), -1)), 0,
             wxALIGN_CENTER_VERTICAL | wxALL, border);
    row->Add(new AiXmlIntEdit(this, this, _("Custom"), "AIWord_Custom", &m_sizes->FontSizePoints, AiLimit_Both,
                              kHRMinFontSizePoints, kHRMaxFontSizePoints, 70, 120),
             0, wxALL, border);
    row->Add(new AiXmlIntEdit(this, this, _("Default"), "AIWord_NotEdit", &m_default, AiLimit_None, 0, 0, 70, 120), 0,
             wxALL, border);
    mainSizer->Add(row, 0, wxEXPAND | wxALL, border);
    // Locked by name, so this has to follow the creation of the field.
    setCtrlsEditable("AIWord_NotEdit", false);
    mainSizer->AddSpacer(10);
    mainSizer->Add(
        createAiInfoWindow(
            this, _("You need to restart the programm for\n new button and font settings to take effect!"), -1),
        0, wxEXPAND | wxALL, aiScale(2));
    // Sets the state for the record as it comes in; paramChanged takes over for later changes.
    enableCtrls("AIWord_Custom", m_sizes->UseCustom == 1);
}

void AiLayoutSizesDialog::paramChanged(const char* name) {
    // The null test protects strcmp. The new state is read from the record, not from the control,
    // so UseCustom must already hold the changed value when this is called.
    if (name && std::strcmp(name, "AIWord_UseCustom") == 0)
        enableCtrls("AIWord_Custom", m_sizes->UseCustom == 1);
}
