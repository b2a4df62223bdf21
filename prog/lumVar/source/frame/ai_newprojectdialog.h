// The "New Project Wizard": four steps in any order (load the transfer file, choose the casting sequences, open a
// casting-yard file, define the settings), each with a status box that turns green when done and red when it
// failed. OK needs the geometry.
#ifndef LUMVAR_FRAME_AI_NEWPROJECTDIALOG_H
#define LUMVAR_FRAME_AI_NEWPROJECTDIALOG_H

#include "ai_modaldialog.h"

class AiFrame;
class wxTextCtrl;

enum NewProjectStep {
    NewProjectStep_Transfer = 5999,
    NewProjectStep_CastSeq = 6000,
    NewProjectStep_CastYard = 6001,
    NewProjectStep_Settings = 6002,
};
constexpr int kNewProjectStepCount = 4;

enum NewProjectStepState {
    NewProjectStep_Waiting = 0,
    NewProjectStep_Done = 1,
    NewProjectStep_Failed = 2,
};

class NewProjectDialog : public AiModalDialogBase {
public:
    explicit NewProjectDialog(AiFrame* frame);

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    // Refused, with a message, until the geometry was loaded.
    bool acceptDialog() override;

    void openTransferStep();
    int stepState(int row) const { return m_states[row]; }
    wxTextCtrl* stepBox(int row) const { return m_boxes[row]; }
    bool geometryLoaded() const { return m_geometryLoaded != 0; }

protected:
    struct StepRow {
        const char* label;
        const char* text;
    };
    // The information lines and one button and status box per step; buttonWidth in design units, -1 default.
    void createStepRows(wxSizer* mainSizer, const StepRow* rows, int buttonWidth, int rowBorder);
    void setStep(int row, int state);

    AiFrame* m_frame;
    wxTextCtrl* m_boxes[kNewProjectStepCount] = {};
    int m_states[kNewProjectStepCount] = {};
    unsigned char m_geometryLoaded = 0;
};

// The wizard of New by Clipboard: the geometry comes from pasted tables.
class NewClibProjectDialog : public NewProjectDialog {
public:
    explicit NewClibProjectDialog(AiFrame* frame) : NewProjectDialog(frame) {}

    void createControls(wxSizer* mainSizer) override;
    void onOtherButton(wxCommandEvent& event) override;
    bool acceptDialog() override;
};

// The file dialog for transfer files; the default name gets ".xtb" (".xtx" replaced). Empty when cancelled.
wxString chooseTransferFile(const wxString& defaultName);

#endif
