// hastRove's two Options dialogs: "Autosave settings" and "Set layout sizes". Each edits the record it is given
// (the frame hands it a copy and takes it over on OK).
#ifndef HASTROVE_FRAME_HR_SETTINGSDIALOGS_H
#define HASTROVE_FRAME_HR_SETTINGSDIALOGS_H

#include "ai_modaldialog.h"
#include "frame/hr_framesettings.h"

class HRAutoSaveDataDialog : public AiModalDialogBase {
public:
    HRAutoSaveDataDialog(wxWindow* parent, HRAutoSaveData* data);

    void createControls(wxSizer* mainSizer) override;

private:
    HRAutoSaveData* m_data;
};

class AiLayoutSizesDialog : public AiModalDialogBase {
public:
    AiLayoutSizesDialog(wxWindow* parent, HRLayoutSizes* sizes);

    void createControls(wxSizer* mainSizer) override;
    // "AIWord_Custom" is enabled only while "AIWord_UseCustom" is set.
    void paramChanged(const char* name) override;

private:
    HRLayoutSizes* m_sizes;
    int m_default;
};

#endif
