// The right-hand pane of hastRove's main frame, where the assembly is driven: the assemble component with its
// current and next workflow state and the step buttons, the project editors (options, markers, time list), the
// visualisation control that chooses the base and compare states of every component, and the info grid of what is
// shown. Every button but "?" reaches the release-test engine as "WinAiControlArea"; the model reaches the pane as
// its control-area interface.
#ifndef HASTROVE_FRAME_AI_CONTROLAREA_H
#define HASTROVE_FRAME_AI_CONTROLAREA_H

#include "ai_diatab.h"
#include "ai_modaldialog.h"
#include "ai_stringlist.h"
#include "ai_tedialog.h"
#include "frame/hr_infogrid.h"
#include "model/hr_data.h"
#include "views/hr_mainglwidget.h"

class AiComboBoxCtrl;
class AiLogBarCtrl;
class wxButton;
class wxSpinCtrl;
class wxSpinEvent;

enum AiControlAreaButton {
    AiControl_Correct = 0,
    AiControl_Report = 1,
    AiControl_Clear = 2,
    AiControl_Next = 3,
    AiControl_CorrConstrSeq = 4,
    AiControl_AsPlanned = 5,
    AiControl_Table = 6,
    AiControl_VisSave = 7,
    AiControl_VisOpen = 8,
    AiControl_Options = 9,
    AiControl_SetMarker = 10,
    AiControl_TimeList = 11,
    AiControl_GeomSetInfo = 12,
    AiControl_ButtonCount = 13
};

// Which display record: base, compare or both.
enum HRDisplaySide { HRDisplay_Both = -1, HRDisplay_Base = 0, HRDisplay_Compare = 1 };

class AiControlArea : public AiDiaTab, public AiTERemoteWindowBase, public HrvControlAreaIfa {
public:
    // Registers itself as the model's control area; the engine is the one the model holds. calls: where the frame's
    // refreshes are noted (null: nowhere).
    AiControlArea(wxWindow* parent, HrvData* model, HRPaneCalls* calls = nullptr);
    ~AiControlArea() override;

    // The library's button slot: true when the button was handled.
    bool onCommand(int id) override;
    void paramChanged(const char* name) override;
    // 0: the exaggeration reloads and, with compare active, the 3D view is redrawn.
    void onModelChanged(int what) override;

    // ---- refreshes ----
    // After a project was opened, created or its component set changed.
    void updateAll();
    // After an accepted step or edit: the frame told, markers, buttons, display, grid, diagrams, backup, texts.
    void updateAfterStep();
    void updateStateTexts();
    void enableStepButtons();

    // ---- workflow steps of the assemble component; true when accepted ----
    bool startNextStep(AComponent* compo);
    bool onConfirmJoints(AComponent* compo);
    bool onSettingOut(AComponent* compo);
    bool onConstructionSequence(AComponent* compo);
    bool onAsBuilt(AComponent* compo, int step);
    bool onAction(AComponent* compo, int step);
    bool onCorrect(AComponent* compo);
    // Asks, records the history entry and clears; true when the state went back.
    bool onClear(AComponent* compo);
    bool clearState(AComponent* compo);
    void onCorrectConstrSeq(AComponent* compo);
    void onAsPlanned(AComponent* compo);
    void onReport(AComponent* compo);
    // The entries Report offers for the component, in order.
    void listReportEntries(const AComponent* compo, AIStringList& entries) const;

    // ---- visualisation ----
    void fillGeomSetChoices();
    void fillStageChoices();
    // Resolves the global display of every component that is not private: each takes the last visible state that
    // matches the global record's geometry set and day, or "void".
    void applyGlobalDisplay(int which);
    void enableVisualCtrls();
    void fillInfoGrid();
    void redrawCompareTexts();
    // A day spin control changed: 0 base, 1 compare.
    void onDaySpin(int which, int value);
    void showTable();
    void savePreset();
    void openPreset();
    void showGeomSetInfo();

    // ---- state, for the frame and the tests ----
    wxButton* button(int id) const { return id >= 0 && id < AiControl_ButtonCount ? m_buttons[id] : nullptr; }
    AiInfoGrid* infoGrid() const { return m_infoGrid; }
    BaseCompareTxt* compareText(int which) const { return m_compareTxt[which == 0 ? 0 : 1]; }
    wxSpinCtrl* daySpin(int which) const { return m_daySpin[which == 0 ? 0 : 1]; }
    const AIString& currentStateText() const { return m_currText; }
    const AIString& nextStateText() const { return m_nextText; }
    const HRStateName& panelRecord(int which) const { return which == 0 ? m_base : m_compare; }
    const AIString& lastPreset() const { return m_lastPreset; }
    AiSizePos& asBuiltPlace() { return m_asBuiltPlace; }
    AiSizePos& actionPlace() { return m_actionPlace; }

private:
    void buildLayout();
    wxButton* makeButton(wxWindow* parent, int id, const char* label, const char* tip, const wxSize& size);
    void buildVisualSection(wxWindow* area, wxSizer* sizer);
    // Push window, SetPaWin and the button: what every reported command starts with.
    void reportCommand(int id, const char* name);
    void noteCall(const char* call);
    void redrawDiagrams();

    void runOptions();
    void runMarkers();
    void runTimeList();
    // The step's segment range and every segment's preview state are there; otherwise the message.
    bool checkAsBuiltInputs(AComponent* compo, int step);
    void buildAsBuiltStates(AComponent* compo, int step);

    void visualComponentChanged();
    void geomSetChanged(int which);
    void stageChanged(int which);
    void privateChanged();
    void reloadDays();
    // The text of a component's display record side.
    HRViewCompo& viewRecord(AComponent* compo, int which);
    HRDisplayInfo& globalRecord(int which);
    HRStateName& panelRecordRef(int which) { return which == 0 ? m_base : m_compare; }
    void onSpin(wxSpinEvent& event);

    HrvData* m_model;
    HRPaneCalls* m_calls;
    AIString m_currText;
    AIString m_nextText;
    wxButton* m_buttons[AiControl_ButtonCount] = {};
    AiInfoGrid* m_infoGrid = nullptr;
    AiLogBarCtrl* m_exag = nullptr;
    int m_private = 0;
    HRStateName m_base;
    HRStateName m_compare;
    AIString m_lastReport;
    AIString m_lastPreset;
    wxSpinCtrl* m_daySpin[2] = {nullptr, nullptr};
    AiSizePos m_tablePlace;
    AiSizePos m_optionsPlace;
    AiSizePos m_asBuiltPlace;
    AiSizePos m_actionPlace;
    AiSizePos m_markerPlace;
    AiSizePos m_timeListPlace;
    AIStringList m_geomSets;
    BaseCompareTxt* m_compareTxt[2] = {nullptr, nullptr};
};

#endif
