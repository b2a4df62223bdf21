/*
 * Lets the user edit the program settings on a copy held by the dialog. The constructor fills the
 * copy before createControls ties the input fields to its members by address, so m_settings must
 * live as long as those fields. The caller's settings are only read here.
 */
#include "frame/ai_settingsdialog.h"

#include "ai_layouthelpers.h"
#include "ai_xmledit.h"

AiSettingsDialog::AiSettingsDialog(wxWindow* parent, const wxString& title, const AiSettings* settings)
    : AiModalDialogBase(parent, title, AI_DIALOG_OK | AI_DIALOG_CANCEL) {
    // The defaults come first, so a null settings pointer still leaves every field with a defined
    // value.
    aiSettingsDefaults(&m_settings);
    if (settings)
        aiCopySettings(&m_settings, *settings);
}

void AiSettingsDialog::createControls(wxSizer* mainSizer) {
    const int border = aiScale(5);
    addLabelledLine(this, mainSizer, _("General settings"), 20, -1);
    for (int i = 0; i < 3; ++i)
        mainSizer->Add(new AiXmlCheckEdit(this, this, wxGetTranslation(aiOptionText(i)), "AiUnnamed",
                                          aiOptionValue(&m_settings, i), 300),
                       0, wxEXPAND | wxALL, border);
    // The lower limit 0 must stay allowed, because it turns autosave off.
    mainSizer->Add(new AiXmlIntEdit(this, this, _("AutoSave minutes"), "AiUnnamed", &m_settings.AutoSaveMinutes,
                                    AiLimit_Both, 0, kMaxAutoSaveMinutes, -2, -2),
                   0, wxEXPAND | wxALL, border);
    mainSizer->Add(createAiInfoWindow(this, _("Set 'AutoSave minutes' to 0 to disable autosave"), -1), 0,
                   wxEXPAND | wxALL, border);
    mainSizer->Add(createAiInfoWindow(this, _("AutoSave will save your project backup with extension ") + ".tnbak", -1),
                   0, wxEXPAND | wxALL, border);
    mainSizer->AddSpacer(aiScale(10));
}
