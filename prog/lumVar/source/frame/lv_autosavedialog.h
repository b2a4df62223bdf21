// The dialog "Autosave settings": when the project backup is written. Edits the record it is given (the frame
// hands it a copy and keeps it on OK).
#ifndef LUMVAR_FRAME_LV_AUTOSAVEDIALOG_H
#define LUMVAR_FRAME_LV_AUTOSAVEDIALOG_H

#include "ai_modaldialog.h"

struct AutoSaveData {
    int AutoSaveMinutes;   // 0: no periodic autosave
    int AutoSaveAnyAccept; // 1: autosave after every accepted casting step
};

// 5, 1.
void autoSaveDataDefaults(AutoSaveData* data);

class LVAutoSaveDataDialog : public AiModalDialogBase {
public:
    LVAutoSaveDataDialog(wxWindow* parent, AutoSaveData* data);

    void createControls(wxSizer* mainSizer) override;

private:
    AutoSaveData* m_data;
};

#endif
