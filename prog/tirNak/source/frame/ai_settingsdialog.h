// "Settings": tirNak's program settings (three option flags and the autosave period) on the dialog's own copy.
#ifndef TIRNAK_FRAME_AI_SETTINGSDIALOG_H
#define TIRNAK_FRAME_AI_SETTINGSDIALOG_H

#include "ai_modaldialog.h"
#include "frame/tn_settings.h"

class AiSettingsDialog : public AiModalDialogBase {
public:
    AiSettingsDialog(wxWindow* parent, const wxString& title, const AiSettings* settings);

    void createControls(wxSizer* mainSizer) override;

    AiSettings m_settings;
};

#endif
