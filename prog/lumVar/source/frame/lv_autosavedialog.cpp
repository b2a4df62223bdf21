/*
 * Fills the autosave dialog with a check box and a number field that are bound straight to the
 * caller's record. The record must therefore not be null and must outlive the dialog.
 */
#include "frame/lv_autosavedialog.h"

#include "ai_layouthelpers.h"
#include "ai_valuectrls.h"
#include "ai_xmledit.h"
#include "frame/lv_settings.h"

#include <wx/intl.h>

// A null record is ignored. The defaults switch on both kinds of autosave.
void autoSaveDataDefaults(AutoSaveData* data) {
    if (!data)
        return;
    data->AutoSaveMinutes = 5;
    data->AutoSaveAnyAccept = 1;
}

LVAutoSaveDataDialog::LVAutoSaveDataDialog(wxWindow* parent, AutoSaveData* data)
    : AiModalDialogBase(parent, _("Autosave settings"), AI_DIALOG_OK | AI_DIALOG_CANCEL), m_data(data) {}

void LVAutoSaveDataDialog::createControls(wxSizer* mainSizer) {
    mainSizer->Add(
        new AiXmlCheckEdit(this, this, _("AutoSave on accept"), "ASAccept_Text", &m_data->AutoSaveAnyAccept, 200), 0,
        wxEXPAND | wxALL, aiScale(2));
    // The tip is addressed by the control's name, so the control has to exist first.
    setCtrlToolTip("ASAccept_Text", _("Conduct autosave past every step accept"));
    // Limited at both ends: 0 is a valid entry, as it turns the periodic autosave off, and the
    // upper end is kLvMaxAutoSaveMinutes.
    mainSizer->Add(new AiXmlIntEdit(this, this, _("AutoSave minutes"), "ASMinutes_Text", &m_data->AutoSaveMinutes,
                                    AiLimit_Both, 0, kLvMaxAutoSaveMinutes, 100, 50),
                   0, wxEXPAND | wxALL, aiScale(2));
    setCtrlToolTip("ASMinutes_Text", _("Conduct autosave periodically"));
    mainSizer->AddSpacer(10);
    mainSizer->Add(createAiInfoWindow(this, _("Set 'AutoSave minutes' to 0 to disable periodical autosave"), -1), 0,
                   wxEXPAND | wxALL, aiScale(2));
    mainSizer->Add(createAiInfoWindow(this, _("AutoSave will save your project backup with extension ") + ".lvbak", -1),
                   0, wxEXPAND | wxALL, aiScale(2));
}
