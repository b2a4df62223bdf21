// The right-hand pane of the main frame, where casting is driven: the current segment of the chosen casting
// sequence, the step buttons Next, Accept, Cancel, Correct and Clear with the step widget, the survey buttons, the
// sequence choice with its segment list and the project's identification. Every button reaches the release-test
// engine as "WinAiControlArea"; the model reaches the pane as its ControlIfa.
#ifndef LUMVAR_FRAME_AI_CONTROLAREA_H
#define LUMVAR_FRAME_AI_CONTROLAREA_H

#include "ai_diatab.h"
#include "ai_tedialog.h"
#include "model/cy_interfaces.h"

#include <vector>

class AiComboBoxCtrl;
class AiCyStepWidget;
class CYCumulData;
class FinSegment;
class wxButton;
class wxListCtrl;
class wxSizer;
class wxStaticText;

enum AiControlAreaButton {
    AiControl_ViewGlobal = 0,
    AiControl_ViewCastYard = 1,
    AiControl_Options = 2,
    AiControl_PreCastAdd = 3,
    AiControl_PreCastEdit = 4,
    AiControl_PostCastAdd = 5,
    AiControl_PostCastEdit = 6,
    AiControl_Next = 7,
    AiControl_Accept = 8,
    AiControl_Cancel = 9,
    AiControl_Correct = 10,
    AiControl_Clear = 11,
    AiControl_Data = 13,
    AiControl_AllData = 14,
    AiControl_Focus = 15,
    AiControl_ButtonCount = 16
};

// The step commands Next .. Clear have keys of the whole frame: Ctrl+Shift and this letter (0 for the other
// controls). Their buttons' tips name them.
int aiControlStepKey(int id);

class AiControlArea : public AiDiaTab, public AiTERemoteWindowBase, public ControlIfa {
public:
    // Registers itself as the model's control area; the engine is the one the frame stored in the settings.
    AiControlArea(wxWindow* parent, CYCumulData* model);
    ~AiControlArea() override;

    bool onCommand(int id) override;
    // 0 refills the list for the model's current casting sequence and, unless a step is open, shows its current
    // segment anew.
    void onModelChanged(int what) override;

    // The sequence with that label becomes the model's current one and the list shows its segments; an unknown
    // label empties the list and leaves no current bridge, the model's label unchanged.
    void fillListSelSeq(const AIString& label);
    // The choice refilled from the chosen labels, the given one selected (else the first), list and current segment.
    void selectCastSeq(const AIString* label);
    void refreshCastSeqChoice();
    // The first segment in error or not finished, in sequence order; the last when all are finished.
    FinSegment* currentSegment() const;
    void updateCurrentSegment();

    void paramChanged(const char* name) override;
    // "CastSeqCtrlFoc": exactly the rows at the given positions become selected.
    bool setGeneralParamToValue(const char* name, const AIString& value) override;

    // ---- state, for the frame and the tests ----
    bool isStepOpen() const { return m_stepOpen; }
    int openStepKind() const { return m_openStepKind; }
    int currentView() const { return m_currentView; }
    AiCyStepWidget* stepWidget() const { return m_stepWidget; }
    wxListCtrl* segmentList() const { return m_list; }
    wxButton* button(int id) const { return id >= 0 && id < AiControl_ButtonCount ? m_buttons[id] : nullptr; }
    AiComboBoxCtrl* sequenceChoice() const { return m_seqChoice; }
    const AIString& currentName() const { return m_currentName; }
    wxString caption() const;

private:
    // The pane top to bottom: the caption, then in the scrolled part the current segment with the step buttons,
    // the survey and view rows, the casting sequence with its list, the project's identification.
    void buildLayout();
    void addCaptionRow(wxSizer* sizer);
    void addStepControls(wxWindow* scroll, wxSizer* inner);
    void addSurveyAndViewRows(wxWindow* scroll, wxSizer* inner);
    void addSequenceList(wxWindow* scroll, wxSizer* inner);
    void addProjectIdentification(wxWindow* scroll, wxSizer* inner);
    void copyIdentification();
    void showTransferFileName();
    wxButton* makeButton(wxWindow* parent, int id, const char* label, const char* tip, const wxSize& size);
    void reportButton(int id, const char* name);
    void updateEnabling();
    void setCaptionFor(const FinSegment* segment);
    FinSegment* followerOf(const FinSegment* segment) const;
    // Indices of the segments in the selected rows; the engine learns the row positions.
    std::vector<int> selectedSegments();
    void reloadDiagrams();
    // Paints the frame now, under the step's busy cursor.
    void paintStep();

    bool startNextStep();
    void acceptStep();
    void cancelStep();
    bool correctLast();
    void clearStep();
    void runOptions();
    void preCastSurvey(bool add);
    void postCastSurvey(bool add);
    // The items of the selected segments; null shows all of the current bridge.
    void showData(const std::vector<int>* selection);
    void focusSelected();

    CYCumulData* m_model;
    wxButton* m_buttons[AiControl_ButtonCount] = {};
    AiCyStepWidget* m_stepWidget = nullptr;
    wxListCtrl* m_list = nullptr;
    AiComboBoxCtrl* m_seqChoice = nullptr;
    wxStaticText* m_captionLabel = nullptr;
    wxSizer* m_captionRow = nullptr;
    AIString m_currentName;
    AIString m_seqText;
    AIString m_idTexts[3]; // project name, transfer file, transfer text
    int m_currentView = 0;
    bool m_stepOpen = false;
    int m_openStepKind = 0;
};

#endif
