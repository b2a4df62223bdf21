/*
 * Builds the control pane and links it to the model: buttons for the build steps, edit dialogs and
 * visualisation presets, and named controls that work on the model's fields or the pane's own
 * copies. Buttons enter through onCommand, which reports them to the test engine, if there is one,
 * and runs the action; named controls enter through paramChanged. After either, the refresh
 * methods bring texts, buttons, choices and the info grid back in line with the model. The model
 * keeps a pointer to the pane from construction until destruction.
 */
#include "frame/ai_controlarea.h"

#include "ai_diatab.h"
#include "ai_displayfit.h"
#include "ai_gteitem.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_valuectrls.h"
#include "ai_xmledit.h"
#include "dialogs/hr_markerdialog.h"
#include "dialogs/hr_optionsdialog.h"
#include "dialogs/hr_timelistdialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/wrapsizer.h>

namespace {

// The control names are keys as well: updateCtrls and findComboBoxCtrl look controls up by them,
// and paramChanged picks its branch by them. A control must be created under the same constant
// that its branch tests.
const char* const kWinName = "WinAiControlArea";
const char* const kCompAssemb = "CompAssemb_Name";
const char* const kCompVisual = "CompVisual_Name";
const char* const kCurrState = "CA_CurrState";
const char* const kNextState = "CA_NextState";
const char* const kGeomSetBase = "GeomSetBase_Name";
const char* const kGeomSetDiff = "GeomSetDiff_Name";
const char* const kStageBase = "NameStageBase_Name";
const char* const kStageDiff = "NameStageDiff_Name";
const char* const kPrivate = "PrivateVisual_Name";
const char* const kDifAct = "NGL_View_DifAct";
const char* const kExag = "Exag_Name";

// Choices of both geometry set boxes, in this order. The first one doubles as the fallback in
// updateAll for a global set name that is not in the list.
const char* const kGeomSetNames[] = {"AsCast",  "SetOut",  "ConstrSeq", "Preview",
                                     "AsBuilt", "BaseUCC", "UCC",       "AsPlanned"};

struct ButtonText {
    const char* label;
    const char* tip;
    // Name handed to the test engine. Unlike label and tip it is not translated, so reports do not
    // change with the language; null for a button that is not reported.
    const char* reported;
};

// Indexed directly by command id, so the rows must stay in the order of the AiControl_ values. A
// row out of place would give a button the text and reported name of another.
const ButtonText kButtons[AiControl_ButtonCount] = {
    {"Correct", "Correct current state", "Correct"},
    {"Report", "Report input data", "Report"},
    {"Clear", "Clear current state", "Clear"},
    // The workflow's own command keeps Alt+N before the general pane's "None".
    {"&Next", "Conduct next step", "NextStep"},
    {"CCS", "Correct the not yet built constr. sequence deflections", "CorrCS"},
    {"AP", "Correct precamber to build AsPlanned geometry set (BaseUCC-precamber)", "AsPlanned"},
    {"Table", "Show tabular data of base state", "ExpTable"},
    {"Save", "Save visualisation data pre-set", "VisSave"},
    {"Preset", "Open visualisation data pre-set", "VisOpen"},
    {"Options", "Set project options", "Options"},
    {"Set Marker", "Create graphical marker", "SetMarker"},
    {"Time List", "Manage time list to be associated with marker", "Timelist"},
    {"?", "Show info on Geometry Set", nullptr},
};

} // namespace

AiControlArea::AiControlArea(wxWindow* parent, HrvData* model, HRPaneCalls* calls)
    : AiDiaTab(parent), AiTERemoteWindowBase(model->Settings.RelTestEngine), m_model(model), m_calls(calls) {
    SetName(kWinName);
    // The model can reach the pane from here on, before its controls exist.
    m_model->ControlArea = this;
    // Remembered dialog places: the wide dialogs start wide.
    m_asBuiltPlace.width = aiScale(1000);
    m_actionPlace.width = aiScale(500);
    // Filled before buildLayout, which copies these names into both geometry set boxes through
    // setItems.
    for (const char* name : kGeomSetNames)
        m_geomSets.append(name, 0);
    buildLayout();
    // The texts are fetched after the layout is built, so updateCtrls is needed to bring them into
    // the two fields that were created with empty strings.
    m_model->getCurrentStateText(m_currText);
    m_model->getNextStepText(m_nextText);
    updateCtrls(kCurrState);
    updateCtrls(kNextState);
    redrawCompareTexts();
    enableStepButtons();
    enableVisualCtrls();
}

AiControlArea::~AiControlArea() {
    // Another pane may have registered itself since; its pointer must not be cleared by the one
    // going away.
    if (m_model->ControlArea == this)
        m_model->ControlArea = nullptr;
}

// Adds to the caller's list of calls if one was passed to the constructor, and does nothing
// otherwise.
void AiControlArea::noteCall(const char* call) {
    if (m_calls)
        m_calls->push_back(call);
}

// ---- layout ------------------------------------------------------------------------------------------------------

wxButton* AiControlArea::makeButton(wxWindow* parent, int id, const char* label, const char* tip, const wxSize& size) {
    wxButton* b = new wxButton(parent, id, wxGetTranslation(label), wxDefaultPosition, size);
    b->SetToolTip(wxGetTranslation(tip));
    // The id is both the window id and the index into m_buttons, so it must be a valid AiControl_
    // value.
    m_buttons[id] = b;
    return b;
}

void AiControlArea::buildLayout() {
    const int border = aiScale(1);
    const wxSize rowSize = aiScaledRowSize(-1, -2);
    // Up and down only: the pane is never narrower than its commands, and the step buttons wrap at the width it
    // shows (scrolling sideways, they would lay out at the width they once had and stay beyond the edge).
    wxScrolledWindow* area = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    area->SetScrollRate(0, 10);
    wxBoxSizer* inner = new wxBoxSizer(wxVERTICAL);
    // Makes a button from its row in kButtons, for those that sit directly in the scrolled area.
    // buildVisualSection is a separate method and calls makeButton itself.
    auto button = [&](int id, const wxSize& size) {
        return makeButton(area, id, kButtons[id].label, kButtons[id].tip, size);
    };

    addLabelledLine(area, inner, _("Assembly Control"), 10, 1);
    wxBoxSizer* compoRow = new wxBoxSizer(wxHORIZONTAL);
    compoRow->Add(createAiStaticText(area, _("Component"), 100), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    // Works on the model's own component name, not on a copy. The choices are filled in later by
    // updateAll.
    AiComboBoxCtrl* compo = new AiComboBoxCtrl(area, this, 0, nullptr, kCompAssemb, &m_model->CompoAssemble, -1);
    // A long component name must not widen the pane beyond its sash: the choice shows what fits.
    compo->SetMinSize(wxSize(aiScale(60), -1));
    compoRow->Add(compo, 1, wxEXPAND | wxALL, border);
    inner->Add(compoRow, 0, wxEXPAND);
    AiXmlLabelEdit* curr = new AiXmlLabelEdit(area, this, _("Current state"), kCurrState, 100, -1, &m_currText);
    // Display field: the text comes from the model through m_currText and cannot be typed over.
    // The next state below works the same way.
    curr->ctrl()->setEditable(kCurrState, false);
    inner->Add(curr, 0, wxEXPAND | wxALL, border);
    AiXmlLabelEdit* next = new AiXmlLabelEdit(area, this, _("Next state"), kNextState, 100, -1, &m_nextText);
    next->ctrl()->setEditable(kNextState, false);
    inner->Add(next, 0, wxEXPAND | wxALL, border);
    // The step buttons wrap onto a second line where the pane is narrower than they are.
    wxWrapSizer* steps = new wxWrapSizer(wxHORIZONTAL);
    steps->AddSpacer(aiScale(100));
    steps->Add(button(AiControl_Next, rowSize), 0, wxALL, border);
    // Spare width goes between Next and the correcting and reporting buttons, which keeps Next
    // apart on the left.
    steps->AddStretchSpacer(10);
    steps->Add(button(AiControl_CorrConstrSeq, aiScaledRowSize(40, -2)), 0, wxALL, border);
    steps->Add(button(AiControl_AsPlanned, aiScaledRowSize(40, -2)), 0, wxALL, border);
    steps->Add(button(AiControl_Report, rowSize), 0, wxALL, border);
    steps->Add(button(AiControl_Correct, rowSize), 0, wxALL, border);
    steps->Add(button(AiControl_Clear, rowSize), 0, wxALL, border);
    inner->Add(steps, 0, wxEXPAND);
    inner->AddSpacer(aiScale(3));
    addLabelledLine(area, inner, wxEmptyString, 10, 1);
    inner->AddSpacer(aiScale(5));

    addLabelledLine(area, inner, _("Edit"), 10, 1);
    wxBoxSizer* edit = new wxBoxSizer(wxHORIZONTAL);
    edit->AddSpacer(aiScale(5));
    edit->Add(button(AiControl_Options, rowSize), 0, wxALL, border);
    edit->AddStretchSpacer();
    edit->Add(button(AiControl_SetMarker, rowSize), 0, wxALL, border);
    edit->Add(button(AiControl_TimeList, rowSize), 0, wxALL, border);
    inner->Add(edit, 0, wxEXPAND);
    inner->AddSpacer(aiScale(3));
    addLabelledLine(area, inner, wxEmptyString, 10, 1);
    inner->AddSpacer(aiScale(5));

    addLabelledLine(area, inner, _("Visualisation Control"), 10, 1);
    buildVisualSection(area, inner);
    inner->AddSpacer(aiScale(3));
    addLabelledLine(area, inner, wxEmptyString, 10, 1);
    inner->AddSpacer(aiScale(5));

    addLabelledLine(area, inner, _("Display information"), 10, 1);
    m_infoGrid = new AiInfoGrid(area, this);
    // Its lines scroll inside it: filled, it must not widen the pane beyond the commands' least width.
    m_infoGrid->SetMinSize(wxSize(aiScale(100), m_infoGrid->GetMinSize().y));
    inner->Add(m_infoGrid, 10, wxEXPAND | wxALL, border);

    area->SetSizer(inner);
    // Sets the scrollable size from the sizer's least size; without it the area would not know
    // that there is something below its lower edge.
    area->FitInside();
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(area, 1, wxEXPAND);
    SetSizer(sizer);
    // Every command stays whole: the splitter never makes the area narrower than its widest row, whatever the
    // frame's size, a maximise or a stored sash; what is taller than the area scrolls.
    SetMinSize(wxSize(aiLeastWidthShowingAll(area), -1));
}

void AiControlArea::buildVisualSection(wxWindow* area, wxSizer* inner) {
    const int border = aiScale(1);
    const wxSize rowSize = aiScaledRowSize(-1, -2);
    wxBoxSizer* compoRow = new wxBoxSizer(wxHORIZONTAL);
    // The list starts with "all" alone. updateAll replaces it with "all" followed by the component
    // names.
    AIStringList all;
    all.append("all", 0);
    AiXmlComboBoxEdit* compo =
        new AiXmlComboBoxEdit(area, this, _("Component"), kCompVisual, &all, &m_model->CompoVisual, 100, -1);
    compo->ctrl()->SetMinSize(wxSize(aiScale(60), -1));
    compoRow->Add(compo, 1, wxEXPAND | wxALL, border);
    // Tied to the pane's own m_private, not to a component, because the component shown can
    // change. updateAll loads the flag from the current one.
    AiXmlCheckEdit* priv = new AiXmlCheckEdit(area, this, _("Priv."), kPrivate, &m_private, -1);
    priv->ctrl()->SetToolTip(_("unlink with global visualisation to enable private stage selection"));
    compoRow->Add(priv, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    compoRow->Add(
        makeButton(area, AiControl_Table, kButtons[AiControl_Table].label, kButtons[AiControl_Table].tip, rowSize), 0,
        wxALL, border);
    inner->Add(compoRow, 0, wxEXPAND);

    wxFlexGridSizer* grid = new wxFlexGridSizer(4);
    // Columns count from 0, so this is the stage column. It takes the spare width, while the
    // heading, geometry set and day columns keep theirs.
    grid->AddGrowableCol(2);
    grid->Add(createAiStaticText(area, wxEmptyString, -1), 0, wxALL, border);
    wxBoxSizer* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(createAiStaticText(area, _("Geometry Set"), -1), 0, wxALIGN_CENTER_VERTICAL);
    // Exact fit: at its small size the theme's padding would hide the label.
    wxButton* info =
        new wxButton(area, AiControl_GeomSetInfo, "?", wxDefaultPosition, aiScaledSize(20, 20), wxBU_EXACTFIT);
    info->SetToolTip(wxGetTranslation(kButtons[AiControl_GeomSetInfo].tip));
    // This button needs a style that makeButton does not take, so it is created here and has to be
    // entered in m_buttons by hand.
    m_buttons[AiControl_GeomSetInfo] = info;
    head->Add(info, 0, wxLEFT, border);
    grid->Add(head, 0, wxALL, border);
    grid->Add(createAiStaticText(area, _("Stage"), -1), 0, wxALL, border);
    grid->Add(createAiStaticText(area, _("Day"), -1), 0, wxALL, border);
    const char* const setNames[2] = {kGeomSetBase, kGeomSetDiff};
    const char* const stageNames[2] = {kStageBase, kStageDiff};
    // Index 0 is the base state and 1 the state compared with it. The same index selects the
    // names, the record, the heading text and the spin control, so the arrays must keep this
    // order.
    for (int which = 0; which < 2; ++which) {
        // A reference and not a copy: the two combo boxes receive the addresses of its fields, so
        // the record has to stay in place as long as they exist.
        HRStateName& record = panelRecordRef(which);
        m_compareTxt[which] = new BaseCompareTxt(area, which, GetFont());
        grid->Add(m_compareTxt[which], 0, wxEXPAND | wxALL, border);
        AiComboBoxCtrl* set = new AiComboBoxCtrl(area, this, 0, nullptr, setNames[which], &record.GeomSet, 100);
        set->setItems(m_geomSets);
        grid->Add(set, 0, wxALL, border);
        AiComboBoxCtrl* stage = new AiComboBoxCtrl(area, this, 0, nullptr, stageNames[which], &record.NameStage, -1);
        // The day's spin control needs its whole width: the stage column gives way up to a short name.
        stage->SetMinSize(wxSize(aiScale(40), -1));
        grid->Add(stage, 1, wxEXPAND | wxALL, border);
        // The window id is the row index, 0 or 1, so the two controls can share one handler and
        // still be told apart. Days run from 0 to 10000.
        m_daySpin[which] = new wxSpinCtrl(area, which, wxEmptyString, wxDefaultPosition, aiScaledRowSize(60, -2),
                                          wxSP_ARROW_KEYS | wxALIGN_RIGHT, 0, 10000, 0);
        aiKeepWhole(m_daySpin[which]);
        aiCheckSpinText(m_daySpin[which], _("Day"));
        m_daySpin[which]->Bind(wxEVT_SPINCTRL, &AiControlArea::onSpin, this);
        grid->Add(m_daySpin[which], 0, wxALL, border);
    }
    inner->Add(grid, 0, wxEXPAND);

    wxBoxSizer* compareRow = new wxBoxSizer(wxHORIZONTAL);
    compareRow->AddSpacer(aiScale(10));
    // Switches the toggle in the model itself, the same one that onModelChanged and paramChanged
    // test before asking for a redraw.
    AiXmlCheckEdit* difAct =
        new AiXmlCheckEdit(area, this, _("Compare active"), kDifAct, &m_model->ViewToggles[HRView_DifAct], -1);
    difAct->ctrl()->SetToolTip(_("make compare state visible (affects all components)"));
    compareRow->Add(difAct, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    compareRow->AddStretchSpacer(10);
    compareRow->Add(makeButton(area, AiControl_VisOpen, kButtons[AiControl_VisOpen].label,
                               kButtons[AiControl_VisOpen].tip, rowSize),
                    0, wxALL, border);
    compareRow->Add(makeButton(area, AiControl_VisSave, kButtons[AiControl_VisSave].label,
                               kButtons[AiControl_VisSave].tip, rowSize),
                    0, wxALL, border);
    compareRow->AddStretchSpacer(1);
    inner->Add(compareRow, 0, wxEXPAND);

    // Runs from 1 to 10000 and works on two model values at once, so a change made elsewhere in
    // the model needs updateCtrls to show here.
    AiLogBarEdit* exag =
        new AiLogBarEdit(area, this, kExag, &m_model->ExagValue, &m_model->ExagFacDiff, 40, 1.0, 10000.0, 10.0);
    m_exag = exag->ctrl();
    m_exag->setToolTip(_("Exergation value (affects all components)"));
    inner->Add(exag, 0, wxEXPAND | wxALL, border);
}

// ---- commands ----------------------------------------------------------------------------------------------------

void AiControlArea::reportCommand(int id, const char* name) {
    // Without a test engine there is nothing to report, and the commands run just the same.
    if (!m_engine)
        return;
    // The pane is made the engine's window before the press is reported, so the press is booked
    // under this pane and not under a window used earlier.
    m_engine->pushWindow(this, this, kWinName);
    m_engine->miscAction(AiGTE_SetPaWin, kWinName, "", nullptr);
    m_engine->buttonPressed(id, name);
}

// Runs the command of a button and returns whether it was handled. Step commands need an assemble
// component and Table a visual one; false comes back if that is missing or the id lies outside
// both ranges. The press is reported before the action starts, so it precedes whatever a dialog
// opened by the action reports.
bool AiControlArea::onCommand(int id) {
    // Relies on the step commands having consecutive ids from Correct to AsPlanned. A new step
    // command has to go between them and needs a case below, or it ends up in the default branch.
    if (id >= AiControl_Correct && id <= AiControl_AsPlanned) {
        AComponent* compo = m_model->getAssembleComponent();
        if (!compo)
            return false;
        reportCommand(id, kButtons[id].reported);
        switch (id) {
            case AiControl_Correct:
                // Correct and Next return whether the step was carried out, and the pane is
                // refreshed just for a true result. The other step commands trigger no refresh
                // here.
                if (onCorrect(compo))
                    updateAfterStep();
                break;
            case AiControl_Report:
                onReport(compo);
                break;
            case AiControl_Clear:
                onClear(compo);
                break;
            case AiControl_Next:
                if (startNextStep(compo))
                    updateAfterStep();
                break;
            case AiControl_CorrConstrSeq:
                onCorrectConstrSeq(compo);
                break;
            // Within this range the remaining id is AsPlanned.
            default:
                onAsPlanned(compo);
                break;
        }
        return true;
    }
    if (id < AiControl_Table || id > AiControl_GeomSetInfo)
        return false;
    // The info button has a null reported name in kButtons and must not reach the engine.
    if (id != AiControl_GeomSetInfo)
        reportCommand(id, kButtons[id].reported);
    switch (id) {
        case AiControl_Table:
            // Checked after the report, so a press without a visual component is reported although
            // it returns false.
            if (!m_model->getVisualComponent())
                return false;
            showTable();
            break;
        case AiControl_VisSave:
            savePreset();
            break;
        case AiControl_VisOpen:
            openPreset();
            break;
        case AiControl_Options:
            runOptions();
            break;
        case AiControl_SetMarker:
            runMarkers();
            break;
        case AiControl_TimeList:
            runTimeList();
            break;
        // The range check above leaves GeomSetInfo as the one id for this branch.
        default:
            showGeomSetInfo();
            break;
    }
    return true;
}

void AiControlArea::redrawDiagrams() {
    if (m_model->DiaParent)
        m_model->DiaParent->reloadByName(nullptr);
}

void AiControlArea::runOptions() {
    HROptionsDialog dialog(this, &m_model->Settings, &m_optionsPlace);
    // The dialog writes to the settings itself. OK decides about the frame notification, while the
    // diagrams are redrawn after Cancel too.
    if (runAiTEModalDialogCentred(dialog) == wxID_OK)
        m_model->notifyFrameChanged();
    redrawDiagrams();
}

void AiControlArea::runMarkers() {
    HrvMarkerDialog dialog(this, m_model, &m_markerPlace);
    if (runAiTEModalDialog(dialog) != wxID_OK)
        return;
    // Links are brought up to date before the change is announced, so whoever reacts to it finds
    // them already resolved.
    m_model->updateMarkerLinks();
    m_model->changed(HRChange_Content);
}

void AiControlArea::runTimeList() {
    HrvTimeListDialog dialog(this, m_model, &m_timeListPlace);
    if (runAiTEModalDialog(dialog) != wxID_OK)
        return;
    // Editing the time list can leave markers pointing to entries that are gone, so the links are
    // worked out again and the number of invalid ones is kept. The warning waits until the change
    // has been announced; with 0 invalid links it does not appear.
    const int invalid = m_model->updateMarkerLinks();
    m_model->changed(HRChange_Content);
    if (invalid > 0)
        showAiMessage2(this, _("Invalid marker detected."),
                       _("There are invalid marker links.\nPlease edit the marker to resolve the error."));
}

// ---- refreshes ---------------------------------------------------------------------------------------------------

void AiControlArea::onModelChanged(int what) {
    // Noted ahead of the test below, so the call list also holds notifications that the pane
    // otherwise ignores.
    noteCall("ControlIfa::onModelChanged");
    if (what != 0)
        return;
    updateCtrls(kExag);
    // The exaggeration is redrawn here only while the compare state is active; otherwise updating
    // the control is enough.
    if (m_model->ViewToggles[HRView_DifAct] == 1)
        m_model->changed(HRChange_Shown);
}

void AiControlArea::updateStateTexts() {
    // Without an assemble component the model leaves the texts alone: they must not name a component now gone.
    m_currText.clear();
    m_nextText.clear();
    // Fills the text that was just cleared. The controls are updated afterwards, or they would go
    // on showing the old state.
    m_model->getCurrentStateText(m_currText);
    m_model->getNextStepText(m_nextText);
    updateCtrls(kCurrState);
    updateCtrls(kNextState);
    redrawCompareTexts();
}

// Brings the pane, diagrams and project in line after a Correct or Next that went through. The
// marker links are updated first, so the display, the diagrams and the automatic save further down
// work with current ones.
void AiControlArea::updateAfterStep() {
    m_model->notifyFrameChanged();
    m_model->updateMarkerLinks();
    enableStepButtons();
    applyGlobalDisplay(HRDisplay_Both);
    if (m_model->getVisualComponent())
        fillGeomSetChoices();
    fillInfoGrid();
    redrawDiagrams();
    // The model may be used without a frame, in which case there is no automatic save.
    if (m_model->Frame)
        m_model->Frame->autoSaveAfterAccept();
    updateStateTexts();
}

// Reloads the whole pane from the model, for use when components may have come or gone. The
// records are set first, then the choices and texts, then the display, since the later steps read
// what the earlier ones put right. It repeats the text refresh of updateStateTexts in place, so
// that the headings are redrawn once.
void AiControlArea::updateAll() {
    noteCall("AiControlArea::updateAll");
    for (int which = 0; which < 2; ++which) {
        HRDisplayInfo& global = globalRecord(which);
        // A name missing from kGeomSetNames, for example an empty one, becomes "AsCast", so that
        // the box has a valid choice to show.
        if (!m_geomSets.find(global.Name))
            global.Name = kGeomSetNames[0];
    }
    AComponent* visual = m_model->getVisualComponent();
    // The geometry set comes from the component being shown if there is one, and from the global
    // record otherwise. This has to follow the loop above, which may have replaced the global
    // name.
    for (int which = 0; which < 2; ++which)
        panelRecordRef(which).GeomSet = visual ? viewRecord(visual, which).GeomSet : globalRecord(which).Name;
    m_private = visual ? visual->ViewInfo.PrivateVisual : 0;
    updateCtrls(kPrivate);
    updateCtrls(kDifAct);

    AIStringList names;
    AIStringList visualNames;
    // The visual choice has one entry more than the assemble choice: building works on a single
    // component, while showing can take in all of them.
    visualNames.append("all", 0);
    for (int i = 0; i < m_model->componentCount(); ++i) {
        names.append(m_model->componentAt(i)->Name, 0);
        visualNames.append(m_model->componentAt(i)->Name, 0);
    }
    findComboBoxCtrl(kCompAssemb)->setItems(names);
    findComboBoxCtrl(kCompVisual)->setItems(visualNames);
    if (m_model->componentCount() > 0) {
        // A name that matches no component any more is replaced by the first one. This comes
        // before updateCtrls, so the box shows the replacement, and before the state texts, which
        // are about that component.
        if (!m_model->getAssembleComponent())
            m_model->CompoAssemble = m_model->componentAt(0)->Name;
        updateCtrls(kCompAssemb);
        updateCtrls(kCompVisual);
        // Looked up again now that the choices are filled, so the private mark belongs to the
        // component shown at this point.
        visual = m_model->getVisualComponent();
        m_private = visual ? visual->ViewInfo.PrivateVisual : 0;
        updateCtrls(kPrivate);
        fillGeomSetChoices();
    } else {
        // Without components the boxes are still refreshed, so they do not go on showing a
        // component of the project before.
        updateCtrls(kCompAssemb);
        updateCtrls(kCompVisual);
    }
    // The model leaves these strings alone if there is no assemble component, so without clearing
    // them an empty project would show the old state.
    m_currText.clear();
    m_nextText.clear();
    m_model->getCurrentStateText(m_currText);
    m_model->getNextStepText(m_nextText);
    updateCtrls(kCurrState);
    updateCtrls(kNextState);
    redrawCompareTexts();
    enableStepButtons();
    applyGlobalDisplay(HRDisplay_Both);
    enableVisualCtrls();
    fillInfoGrid();
}

// ---- named controls ----------------------------------------------------------------------------------------------

void AiControlArea::paramChanged(const char* name) {
    // A null name becomes an empty string, which matches no branch below.
    const AIString n = name ? name : "";
    // The exaggeration control is kept out of the engine call and the base class handling; its
    // branch at the end is all that runs for it.
    if (n != kExag) {
        if (m_engine)
            m_engine->miscAction(AiGTE_SetPaWin, kWinName, "", nullptr);
        // The base class gets the change before the branches below, which can refresh other
        // controls in response.
        AiTERemoteWindowBase::paramChanged(name);
    }
    if (n == kCompAssemb) {
        // Another assemble component has its own current and next state, so the texts change first
        // and then the buttons that act on it.
        updateStateTexts();
        enableStepButtons();
    } else if (n == kCompVisual) {
        visualComponentChanged();
    } else if (n == kGeomSetBase || n == kGeomSetDiff) {
        // Turns the control name into the row index used in buildVisualSection: 0 for base, 1 for
        // the compared state. The stage branch below does the same.
        geomSetChanged(n == kGeomSetBase ? 0 : 1);
    } else if (n == kStageBase || n == kStageDiff) {
        stageChanged(n == kStageBase ? 0 : 1);
    } else if (n == kDifAct) {
        // Turning comparison on or off affects which controls can be used, what the info grid
        // lists and the headings of both rows, so all three are refreshed.
        enableVisualCtrls();
        fillInfoGrid();
        redrawCompareTexts();
    } else if (n == kPrivate) {
        privateChanged();
    } else if (n == kExag) {
        // Same rule as in onModelChanged: without an active comparison a new exaggeration value is
        // kept and no redraw is asked for.
        if (m_model->ViewToggles[HRView_DifAct] == 1)
            m_model->changed(HRChange_Shown);
    }
}
