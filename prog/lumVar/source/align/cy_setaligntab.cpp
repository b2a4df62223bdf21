/*
 * Builds and fills the alignment pane for one segment. The constructor creates the controls;
 * prepareForSegment then copies the chosen segment, resolves the mould, survey station and
 * bulkhead it names, and fills the choices. updateAlignment turns the chosen modes and control
 * points into the rotation, translation and joint results, and refillTables rewrites the grids
 * from them, together with sheet tables that hold the same rows as text. These steps share the
 * segment copy, the joint list and the mould system. The joint list points into the segment copy,
 * so it has to be rebuilt whenever the copy's control points are replaced.
 */
#include "align/cy_setaligntab.h"

#include "ai_colour.h"
#include "ai_grid.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_scrollroom.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "align/cy_alignlinetables.h"
#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"
#include "setup/cy_gridvec3.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Positions 0 and 1 belong to the rotation, position 2 to the translation. The same order is used
// by m_pointChoices, by the names in the mask and by the index arrays, so it can only be changed
// in all of them together.
const char* const kPointChoiceNames[kCyMaskNameCount] = {"HAComboItCp1", "HAComboItCp2", "HAComboItTra"};
// Controls are found again by these names: updateCtrls reloads the two mode choices and the
// remark, enableCtrls switches the joint-bulkhead choice.
const char* const kCrossModeName = "HACrossActive";
const char* const kTransModeName = "HATransActive";
const char* const kJointBHChoiceName = "FitOppBulkCombo";
const char* const kRemarkName = "AiLabelName_Remark";
// Least height of the information text (pixels).
const int kInfoTextLeastHeight = 30;
const int kBorder = 2;
// Least width of the tables (design units): the row labels and a cell or two.
const int kGridLeastWidth = 120;
// Sheet tables: number, name, station, X, Y, Z and three spare columns.
const int kSheetColumns = 9;
// Two stations closer than this are one (metres).
const double kStationTolerance = 0.001;

// The titles are kept untranslated and pass through wxGetTranslation when a grid is created. The
// creating loops run to the fixed counts 4, 8 and 5, so a new title also needs a new column count
// there, and the fillers' column numbers have to follow.
const char* const kInfoColumns[] = {"Info", "Pre X", "Pre Y", "Pre Z"};
const char* const kCpColumns[] = {"Seg", "SubSeg", "CP Name", "J.Station", "Align", "Pre X", "Pre Y", "Pre Z"};
const char* const kGlobPointColumns[] = {"Seg", "Name", "Pre X", "Pre Y", "Pre Z"};

// A missing or still empty choice yields an empty text, so the selection is never asked for when
// there are no items.
AIString choiceText(const AiComboBoxCtrl* choice) {
    return choice && choice->getItemCount() > 0 ? choice->getSelectedText() : AIString();
}

void setCell(AiGrid* grid, int row, int col, const char* text) {
    cySetCellText(grid, row, col, text);
}

// Returned by value: intText(n).text() may be passed straight on as an argument, but the pointer
// must not be stored, since the unnamed string ends with the expression.
AIString intText(int value) {
    AIString text;
    text.appendFormat("%d", value);
    return text;
}

const char* startEndText(int segPos) {
    return segPos != 0 ? "End" : "Start";
}

// Sorting key of an up-cast conjugate list: segment, sub-segment, then SegPos.
bool preSegComesAfter(const CpPosPreSeg& a, const CpPosPreSeg& b) {
    // True when the key of a is the smaller one, so sorting with it puts the largest key first:
    // segment 6 before segment 5. Equal keys give false in both directions, which lets the
    // swapping loop in fillConjugateCpTable come to an end.
    if (a.m_segIndex != b.m_segIndex)
        return a.m_segIndex < b.m_segIndex;
    if (a.m_subSeg != b.m_subSeg)
        return a.m_subSeg < b.m_subSeg;
    return a.m_segPos < b.m_segPos;
}

// Never less than the labels and one whole row of cells; narrow, so that a wide table scrolls inside the pane
// instead of widening it.
void setLeastHeight(wxGrid* grid, int height) {
    // Only the width is scaled here. The height is taken as it comes, so a caller that wants it
    // scaled does that itself.
    grid->SetMinSize(wxSize(aiScale(kGridLeastWidth), std::max(height, aiGridRowsHeight(grid, 1))));
}

// Compares whole names one by one; prepareForSegment uses it to decide whether a surface mode can
// be offered.
bool hasHint(const CYTopoHintList& hints, const char* name) {
    for (const CYTopoHint& hint : hints)
        if (hint.m_name == name)
            return true;
    return false;
}

} // namespace

// Only the valid and the unused state have a colour of their own. Any other value, errors
// included, falls through to red, so a new state shows as an error until it is given a branch
// here.
wxColour cyAlignStateColour(int state) {
    if (state == CYAlignState_Valid)
        return wxColour(150, 255, 150);
    if (state == CYAlignState_Unused)
        return wxColour(180, 180, 180);
    return wxColour(255, 150, 150);
}

// ---- construction ---------------------------------------------------------------------------------------------

SetAlignTab::SetAlignTab(wxWindow* parent, CYCumulData* model)
    : AiScrolledDiaTab(parent), AiTERemoteWindowBase(model->m_settings.m_relTestEngine), m_cumulData(model),
      m_settings(&model->m_settings) {
    SetName("WinSetAlign");
    SetScrollRate(5, 5);
    // The test engine is optional: both this registration and the pushWindow call in
    // prepareForSegment are left out when it is null.
    if (m_engine)
        m_engine->registerWindow(this, this, "WinSetAlign");
    buildLayout();
}

// The controls held as plain pointers are child windows, which wxWidgets destroys with their
// parent, so nothing is deleted here.
SetAlignTab::~SetAlignTab() = default;

// The panel is entered in m_sections so that showSection can later hide or show the whole block
// through its number. The proportion sets its share of the pane's height against the other
// sections; callers hide the panel themselves where it should start hidden.
wxPanel* SetAlignTab::addSection(wxSizer* sizer, Section which, int proportion) {
    wxPanel* panel = new wxPanel(this, wxID_ANY);
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    sizer->Add(panel, proportion, wxEXPAND);
    m_sections[which] = panel;
    return panel;
}

AiGrid* SetAlignTab::createInfoPointGrid(wxWindow* parent) {
    AiGrid* grid = new AiGrid(parent, static_cast<AiRemoteWindowBase*>(nullptr), wxID_ANY, 1, 4, wxEmptyString);
    setupAiGridReadOnly(grid);
    grid->SetRowLabelSize(aiScale(45));
    for (int c = 0; c < 4; ++c) {
        grid->SetColLabelValue(c, wxGetTranslation(kInfoColumns[c]));
        // The name column is twice as wide as a coordinate column. Row labels and columns together
        // ask for 45 + 100 + 3 * 50 = 295 design units, more than the least width of 120, so on a
        // narrow pane the grid scrolls.
        grid->SetColSize(c, aiScale(c == 0 ? 100 : 50));
    }
    setLeastHeight(grid, aiScale(70));
    return grid;
}

AiGrid* SetAlignTab::createCpAlignGrid(wxWindow* parent, bool scaledHeight) {
    AiGrid* grid = new AiGrid(parent, static_cast<AiRemoteWindowBase*>(nullptr), wxID_ANY, 1, 8, wxEmptyString);
    setupAiGridReadOnly(grid);
    grid->SetRowLabelSize(aiScale(45));
    for (int c = 0; c < 8; ++c) {
        grid->SetColLabelValue(c, wxGetTranslation(kCpColumns[c]));
        grid->SetColSize(c, aiScale(60));
    }
    // The flag chooses between a scaled height, used for the match-cast table, and 70 plain
    // pixels, used for the conjugate table.
    setLeastHeight(grid, scaledHeight ? aiScale(70) : 70);
    return grid;
}

AiGrid* SetAlignTab::createGlobPointAlignGrid(wxWindow* parent) {
    // Starts without rows, unlike the other grids, and has no sub-segment, station or end column.
    // Its coordinates therefore begin at column 2, where the control point grids have them at
    // column 5.
    AiGrid* grid =
        new AiGrid(parent, static_cast<AiRemoteWindowBase*>(nullptr), wxID_ANY, 0, 5, "CPGlPosAlignTable_Name");
    setupAiGridReadOnly(grid);
    grid->SetRowLabelSize(aiScale(45));
    for (int c = 0; c < 5; ++c) {
        grid->SetColLabelValue(c, wxGetTranslation(kGlobPointColumns[c]));
        grid->SetColSize(c, aiScale(60));
    }
    setLeastHeight(grid, aiScale(70));
    return grid;
}

// The left column holds the rotation with its mode and two control points, the right one the
// translation with its mode and a single point. The mode choices are bound to m_segAlign, so that
// field and what is shown have to be kept in step whenever code changes one of them.
void SetAlignTab::buildChoiceRows(wxWindow* parent, wxSizer* sizer) {
    AIStringList modes;
    // Relies on the modes being numbered without gaps from 0 up to the surface mode. This full
    // list is only the starting state; prepareForSegment replaces it by the modes the segment
    // allows.
    for (int m = 0; m <= CYBHPlaneMode_ByCSSurface; ++m)
        modes.append(cyBHPlaneModeText(m), 0);
    // Side by side the columns ask for their own widths only, so the two fit the pane.
    wxBoxSizer* columns = new AiFitBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->Add(createAiStaticText(parent, _("Cross-fall rotation"), -1), 0, wxALL, 2);
    AiXmlComboBoxEdit* crossMode =
        new AiXmlComboBoxEdit(parent, this, _("Active"), kCrossModeName, &modes, &m_segAlign.m_hzAlActive, 40, 100);
    m_crossMode = crossMode->ctrl();
    left->Add(crossMode, 0, wxEXPAND | wxALL, 2);
    // No variable is bound to the point choices. Their selected texts are read by
    // readControlPointChoices, which turns them into positions in the joint list.
    for (int k = 0; k < 2; ++k) {
        AiXmlComboBoxEdit* row = new AiXmlComboBoxEdit(
            parent, this, k == 0 ? _("Control point 1") : _("Control point 2"), kPointChoiceNames[k], nullptr, 100);
        m_pointChoices[k] = row->ctrl();
        left->Add(row, 0, wxEXPAND | wxALL, 2);
    }
    columns->Add(left, 1, wxEXPAND);
    columns->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxEXPAND | wxLEFT | wxRIGHT, 5);
    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    right->Add(createAiStaticText(parent, _("Translation"), -1), 0, wxALL, 2);
    AiXmlComboBoxEdit* transMode =
        new AiXmlComboBoxEdit(parent, this, _("Active"), kTransModeName, &modes, &m_segAlign.m_trAlActive, 40, 100);
    m_transMode = transMode->ctrl();
    right->Add(transMode, 0, wxEXPAND | wxALL, 2);
    AiXmlComboBoxEdit* tra =
        new AiXmlComboBoxEdit(parent, this, _("Control point"), kPointChoiceNames[2], nullptr, 100);
    m_pointChoices[2] = tra->ctrl();
    right->Add(tra, 0, wxEXPAND | wxALL, 2);
    columns->Add(right, 1, wxEXPAND);
    sizer->Add(columns, 0, wxEXPAND);

    // The two result fields are read-only because updateAlignment overwrites both their text and
    // their background colour.
    for (int k = 0; k < 2; ++k) {
        wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(createAiStaticText(parent, k == 0 ? _("Rotation") : _("Translation"), 100), 0,
                 wxALIGN_CENTER_VERTICAL);
        wxTextCtrl* result =
            new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        row->Add(result, 1, wxEXPAND);
        sizer->Add(row, 0, wxEXPAND | wxALL, 2);
        (k == 0 ? m_rotResult : m_transResult) = result;
    }
}

// The order of the calls is the order on the pane from top to bottom. The opposite, mould,
// long-line and conjugate sections start hidden, because which of them applies is known only once
// showSections has a segment to look at.
void SetAlignTab::buildLayout() {
    // The tables take the room their proportions give beyond their least heights: the pane is no taller than that.
    wxBoxSizer* sizer = new AiFitBoxSizer(wxVERTICAL);
    buildHeadRows(sizer);
    addLabelledLine(this, sizer, _("Cross-fall rotation and translation"), 20, 2);
    sizer->Add(createAiInfoWindow(this, _("Only control points close to 'bulkhead' are considered!"), -1), 0,
               wxEXPAND | wxALL, kBorder);
    buildChoiceRows(this, sizer);
    buildOppositeSection(sizer);
    buildBulkheadPointSections(sizer);
    buildMatchCastSection(sizer);

    // The proportion 60 equals that of the match-cast section and stands against 25 for the
    // information text and the bulkhead tables, so the two control point sections get 60 / 25 =
    // 2.4 times the share of height.
    wxPanel* conjugate = addSection(sizer, Section_Conjugate, 60);
    m_conjugateNote =
        cyAddSectionTitleWithNote(conjugate, conjugate->GetSizer(), _("Conjugate segment, control point locations"));
    m_conjugateCpGrid = createCpAlignGrid(conjugate, false);
    conjugate->GetSizer()->Add(m_conjugateCpGrid, 1, wxEXPAND | wxALL, kBorder);
    conjugate->Hide();

    sizer->AddSpacer(aiScale(10));
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Remark")), 0, wxALL, kBorder);
    AiLabelCtrl* remark = new AiLabelCtrl(this, this, kRemarkName, &m_remark, true, -1);
    sizer->Add(remark, 0, wxEXPAND | wxALL, kBorder);
    SetSizer(sizer);
}

void SetAlignTab::buildHeadRows(wxSizer* sizer) {
    m_infoText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, kInfoTextLeastHeight),
                                wxTE_MULTILINE | wxTE_READONLY);
    m_infoText->SetMinSize(wxSize(-1, kInfoTextLeastHeight));
    aiKeepScrollBarRoom(m_infoText);
    sizer->Add(m_infoText, 25, wxEXPAND | wxALL, kBorder);

    wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
    wxButton* addCps = new wxButton(this, SetAlignTab_AdditionalCps, _("Additional control points"));
    addCps->SetToolTip(_("Create addtional control points"));
    top->Add(addCps, 0, wxALL, kBorder);
    // Serves for display only: prepareForSegment finds the field by this name and writes the unit
    // system and the input type into it.
    AiXmlLabelEdit* units = new AiXmlLabelEdit(this, this, _("Units/Input type "), "CY_InputInfoName", "", -2, 140);
    units->ctrl()->setEditable("CY_InputInfoName", false);
    top->Add(units, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    wxButton* exportButton = new wxButton(this, SetAlignTab_Export, _("Export"));
    exportButton->SetToolTip(_("Export txt-file to measurement device"));
    top->Add(exportButton, 0, wxALL, kBorder);
    top->AddStretchSpacer();
    sizer->Add(top, 0, wxEXPAND);

    addLabelledLine(this, sizer, _("Mould and Survey station"), 20, 2);
    wxBoxSizer* mouldRow = new wxBoxSizer(wxHORIZONTAL);
    wxButton* setMould =
        new wxButton(this, SetAlignTab_SetMould, _("Set Mould"), wxDefaultPosition, wxSize(aiScale(60), -1));
    setMould->SetToolTip(_("Set the reference mould or local"));
    // The two buttons are kept because their state depends on the mould: showSections disables
    // this one when the mould itself supplies the secondary bulkhead, and resolveYardReferences
    // disables the survey button while there is no mould.
    m_setMouldButton = setMould;
    mouldRow->Add(setMould, 0, wxALL, kBorder);
    wxButton* setSurvey = new wxButton(this, SetAlignTab_SetSurvey, _("Set Survey Station"));
    setSurvey->SetToolTip(_("Set the reference survey station or 'Casting Yard'"));
    m_setSurveyButton = setSurvey;
    mouldRow->Add(setSurvey, 0, wxALL, kBorder);
    AiXmlLabelEdit* mouldName = new AiXmlLabelEdit(this, this, _("Mould system"), "CY_MouldName", "", -2, 100);
    mouldName->ctrl()->setEditable("CY_MouldName", false);
    mouldRow->Add(mouldName, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    sizer->Add(mouldRow, 0, wxEXPAND);
}

void SetAlignTab::buildOppositeSection(wxSizer* sizer) {
    wxPanel* opposite = addSection(sizer, Section_Opposite, 25);
    wxSizer* os = opposite->GetSizer();
    m_oppositeTitle = cyAddSectionTitle(opposite, os, _("Opposite bulk head position (joint)"));
    // The bulkhead choice sits on a panel of its own so that showSections can hide it for a
    // long-line bulkhead while the alignment button and the table below stay visible.
    wxPanel* bhRow = new wxPanel(opposite, wxID_ANY);
    m_sections[Section_JointBHRow] = bhRow;
    wxBoxSizer* bhSizer = new wxBoxSizer(wxVERTICAL);
    // A narrow pane takes the note below the choice.
    wxBoxSizer* choiceRow = new wxWrapSizer(wxHORIZONTAL);
    // The null int pointer leaves the choice without a bound index. The bulkhead is identified by
    // its name, which fillJointBulkheadChoice selects from the list.
    AiXmlComboBoxEdit* bhChoice = new AiXmlComboBoxEdit(bhRow, this, _("Joint-Bulkhead"), kJointBHChoiceName, nullptr,
                                                        static_cast<int*>(nullptr), 100, 160);
    m_jointBHChoice = bhChoice->ctrl();
    choiceRow->Add(bhChoice, 0, wxALIGN_CENTER_VERTICAL);
    choiceRow->Add(createAiInfoWindow(bhRow,
                                      wxString::Format(_("'%s' requires displacement input in terms of offset and "
                                                         "rotational angle"),
                                                       "Primitive"),
                                      -1),
                   1, wxEXPAND | wxLEFT, 5);
    bhSizer->Add(choiceRow, 0, wxEXPAND | wxALL, kBorder);
    bhRow->SetSizer(bhSizer);
    os->Add(bhRow, 0, wxEXPAND);
    wxBoxSizer* alignRow = new wxBoxSizer(wxHORIZONTAL);
    wxButton* alignButton =
        new wxButton(opposite, SetAlignTab_JointAlign, _("Alignment"), wxDefaultPosition, wxSize(aiScale(60), -1));
    alignButton->SetToolTip(_("Set Joint-Bulkhead alignment"));
    alignRow->Add(alignButton, 0, wxALL, kBorder);
    m_jointResult = new wxTextCtrl(opposite, wxID_ANY, _("Unused"), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    aiSetFixedBackground(m_jointResult, cyAlignStateColour(CYAlignState_Unused));
    alignRow->Add(m_jointResult, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    os->Add(alignRow, 0, wxEXPAND);
    m_oppositeBHGrid = createInfoPointGrid(opposite);
    os->Add(m_oppositeBHGrid, 1, wxEXPAND | wxALL, kBorder);
    opposite->Hide();
}

// At most one of these two sections is visible at a time: the mould points need a mould without a
// long-line bulkhead, the other section needs the long-line bulkhead.
void SetAlignTab::buildBulkheadPointSections(wxSizer* sizer) {
    wxPanel* mould = addSection(sizer, Section_MouldCps, 25);
    addLabelledLine(mould, mould->GetSizer(), _("Mould control points"), 20, 2);
    m_mouldCpGrid = createInfoPointGrid(mould);
    mould->GetSizer()->Add(m_mouldCpGrid, 1, wxEXPAND | wxALL, kBorder);
    mould->Hide();

    wxPanel* longLine = addSection(sizer, Section_LongLineBH, 25);
    addLabelledLine(longLine, longLine->GetSizer(), _("Long line bulkhead control points"), 20, 2);
    m_longLineBHGrid = createInfoPointGrid(longLine);
    longLine->GetSizer()->Add(m_longLineBHGrid, 1, wxEXPAND | wxALL, kBorder);
    longLine->Hide();
}

void SetAlignTab::buildMatchCastSection(wxSizer* sizer) {
    wxPanel* match = addSection(sizer, Section_MatchCast, 60);
    wxSizer* ms = match->GetSizer();
    addLabelledLine(match, ms, _("Match-cast segment, control point locations"), 20, 2);
    m_matchCastCpGrid = createCpAlignGrid(match, true);
    ms->Add(m_matchCastCpGrid, 2, wxEXPAND | wxALL, kBorder);
    // Each sub-section gets its own entry in m_sections and can be hidden alone, while hiding the
    // match-cast panel hides all of them with it. They have proportion 1 against 2 for the control
    // point grid, so with one of them shown the split is 2 to 1, and with three it is 2 to 3.
    const struct {
        Section which;
        const char* title;
    } subs[] = {{Section_GlobPoints, "Match-cast segment, global point locations"},
                {Section_GlobLines, "Match-cast segment, global lines locations"},
                {Section_TargLines, "Match-cast segment, target lines locations"}};
    for (const auto& sub : subs) {
        wxPanel* panel = new wxPanel(match, wxID_ANY);
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        addLabelledLine(panel, panel->GetSizer(), wxGetTranslation(sub.title), 20, 2);
        m_sections[sub.which] = panel;
        ms->Add(panel, 1, wxEXPAND);
        // The refill shows a sub-section when the segment has items of its kind.
        if (sub.which != Section_GlobPoints)
            panel->Hide();
    }
    // The tables are created after the loop because the panels it stores in m_sections are their
    // parents.
    m_globPointGrid = createGlobPointAlignGrid(m_sections[Section_GlobPoints]);
    m_sections[Section_GlobPoints]->GetSizer()->Add(m_globPointGrid, 1, wxEXPAND | wxALL, kBorder);
    m_globLineTable = new GlobLineAlignTable(m_sections[Section_GlobLines], this);
    m_sections[Section_GlobLines]->GetSizer()->Add(m_globLineTable, 1, wxEXPAND | wxALL, kBorder);
    m_targLineTable = new TargLineAlignTable(m_sections[Section_TargLines], this);
    m_sections[Section_TargLines]->GetSizer()->Add(m_targLineTable, 1, wxEXPAND | wxALL, kBorder);
}

// Sections not yet built are passed over. Only the visibility changes here; prepareForSegment lays
// the pane out once, after the sections have been settled.
void SetAlignTab::showSection(Section which, bool show) {
    if (m_sections[which])
        m_sections[which]->Show(show);
}

// ---- evaluation -----------------------------------------------------------------------------------------------

void SetAlignTab::evaluateAlignment() {
    AIString text;
    // Without a segment a null pointer is passed instead of the copy, which could still hold an
    // earlier segment. The result also depends on m_jointMouldCps, so it is complete only after
    // fillControlPointChoices has collected those points.
    const int state = cyEvaluateJointBHAlign(text, m_jointAlign, m_finSegment ? &m_segCopy : nullptr, m_segAlign,
                                             m_longLineSecBH, m_yardRefs.m_jointBHName, m_jointMouldCps, *m_settings);
    showJointAlignResult(text, state);
}

void SetAlignTab::showJointAlignResult(const AIString& text, int state) {
    AIString shown = text;
    // A blank text counts as a failed evaluation whatever state came with it. The state is
    // overwritten as well, so the colour and the stored status agree with the error text.
    if (shown.isBlank()) {
        shown = "Unknown error";
        state = CYAlignState_Error;
    }
    m_jointResult->SetValue(toWxString(shown));
    aiSetFixedBackground(m_jointResult, cyAlignStateColour(state));
    m_jointResult->Refresh();
    m_jointAlignStatus = state;
}

void SetAlignTab::updateAlignment() {
    // Rotation and translation need the segment copy and its joint list, so they are skipped on an
    // idle pane and their fields keep what they showed.
    if (m_finSegment) {
        AIString text;
        int state = CYAlignState_Unused;
        alignmentRotationText(&m_segCopy, m_jointList, text, true, m_segAlign, state);
        m_rotStatus = state;
        m_rotResult->SetValue(toWxString(text));
        aiSetFixedBackground(m_rotResult, cyAlignStateColour(state));
        m_rotResult->Refresh();
        // Both evaluations share this variable. Without the reset the translation would start from
        // the state the rotation ended with.
        state = CYAlignState_Unused;
        alignmentTranslationText(&m_segCopy, m_jointList, text, true, m_segAlign, state, *m_settings);
        m_transStatus = state;
        m_transResult->SetValue(toWxString(text));
        aiSetFixedBackground(m_transResult, cyAlignStateColour(state));
        m_transResult->Refresh();
    }
    // The tables come last because their coordinates are computed with the segment alignment and
    // the joint alignment evaluated before them.
    evaluateAlignment();
    refillTables();
}

// ---- preparation ----------------------------------------------------------------------------------------------

void SetAlignTab::buildJointList() {
    // The indices in m_segAlign are positions in this list, so they stay meaningful only as long
    // as a rebuild gives the same points in the same order.
    cyBuildJointList(m_jointList, m_segCopy, m_isUpCast != 0);
}

void SetAlignTab::fillControlPointChoices() {
    m_jointMouldCps.clear();
    // Only points marked as Joint2 can be chosen, the same ones fillMatchCastCpTable writes to the
    // bulkhead sheet.
    AIStringList items;
    for (const CYJointListEntry& entry : m_jointList)
        if (entry.m_cp->m_jointMarker == CYJointMarker_Joint2)
            items.append(entry.m_cp->m_name, 0);
    // Bulkhead points are collected only for a segment without a conjugate; otherwise the list
    // stays empty from the clear above.
    if (!m_segCopy.m_finSegPre)
        cyCollectJointMouldCps(m_jointMouldCps, m_jointList, m_segCopy);
    const int indices[kCyMaskNameCount] = {m_segAlign.m_cpInd1, m_segAlign.m_cpInd2, m_segAlign.m_cpInd};
    for (int k = 0; k < kCyMaskNameCount; ++k) {
        AIString wanted = m_mask.m_names[k];
        // An index counts all entries of the joint list, not the items of the choice. With entries
        // A (Joint1), B (Joint2) and C (Joint2), index 2 means C, although C is item 1 in the
        // choice. A negative index falls back to the name in the mask; one beyond the list leaves
        // the name empty, and the first item remains selected.
        if (indices[k] >= 0) {
            wanted.clear();
            int i = 0;
            for (const CYJointListEntry& entry : m_jointList)
                if (i++ == indices[k])
                    wanted = entry.m_cp->m_name;
        }
        AiComboBoxCtrl* choice = m_pointChoices[k];
        choice->setItems(items);
        // Without a match the first item, the fallback, stays selected.
        choice->setSelection(0);
        choice->selectText(wanted);
    }
}

// Carries the selection back into the alignment. It has to follow fillControlPointChoices, since
// it reads the texts selected there and looks them up in the current joint list.
bool SetAlignTab::readControlPointChoices() {
    AIString texts[kCyMaskNameCount];
    for (int k = 0; k < kCyMaskNameCount; ++k)
        texts[k] = choiceText(m_pointChoices[k]);
    int indices[kCyMaskNameCount];
    cyResolvePointChoices(m_jointList, texts, indices);
    m_segAlign.m_cpInd1 = indices[0];
    m_segAlign.m_cpInd2 = indices[1];
    m_segAlign.m_cpInd = indices[2];
    // The names and modes are kept in the mask next to the indices, because a name can be looked
    // up again in another joint list, as takeAlignmentFromMask does, while an index cannot.
    for (int k = 0; k < kCyMaskNameCount; ++k)
        m_mask.m_names[k] = texts[k];
    m_mask.m_modes[0] = m_segAlign.m_hzAlActive;
    m_mask.m_modes[1] = m_segAlign.m_trAlActive;
    return true;
}

void SetAlignTab::enableControlPointChoices() {
    // A control point has a meaning only in the control point mode. The rotation uses two points
    // and the translation one, so the choices are switched separately for each mode.
    const bool byCpRot = m_segAlign.m_hzAlActive == CYBHPlaneMode_ByCp;
    const bool byCpTrans = m_segAlign.m_trAlActive == CYBHPlaneMode_ByCp;
    enableCtrls(kPointChoiceNames[0], byCpRot);
    enableCtrls(kPointChoiceNames[1], byCpRot);
    enableCtrls(kPointChoiceNames[2], byCpTrans);
}

void SetAlignTab::fillJointBulkheadChoice() {
    // A segment with a conjugate is cast against that segment, so there is no bulkhead to choose
    // and the section is hidden.
    if (!m_finSegment || m_segCopy.m_finSegPre)
        return;
    AIStringList items;
    if (!m_longLineSecBH) {
        items.append("Primitive", 0);
        for (const CYJointBulkhead& bh : m_cumulData->m_castYard.m_jointBulkheads)
            items.append(bh.m_name, 0);
        m_jointBHChoice->setItems(items);
        m_jointBHChoice->selectText(m_yardRefs.m_jointBHName);
        enableCtrls(kJointBHChoiceName, true);
    } else {
        // On a long line without a conjugate the bulkhead follows from the mould. The list then
        // has this single item and is disabled, as there is nothing to choose.
        items.append(m_secBHJoint.m_name, 1);
        m_jointBHChoice->setItems(items);
        m_jointBHChoice->setSelection(0);
        enableCtrls(kJointBHChoiceName, false);
    }
}

void SetAlignTab::resolveYardReferences() {
    // The label also serves as the answer: it stays "Local" unless a mould is found, and the last
    // line of the method uses it to decide whether a survey station can be set.
    AIString label("Local");
    // The flags are cleared first because the method can run again for another mould, and the
    // branches below only ever set them.
    m_hasMould = false;
    m_longLineSecBH = false;
    m_longLineBH = false;
    CYCastYardData& yard = m_cumulData->m_castYard;
    CYMouldRef ref = cyFindMouldRef(m_yardRefs.m_mouldName, yard);
    const CYSurveyStation* station = cyFindSurveyStation(m_yardRefs.m_surveName, yard);
    m_bhMouldCps.fillFromMouldPoints(ref, false);
    m_slMouldCps.fillFromMouldPoints(ref, true);
    if (ref.hasMould()) {
        const FinSegment* conjugate = m_segCopy.m_finSegPre;
        const bool conjugateLocal = conjugate && conjugate->m_mouldName == "Local";
        m_hasMould = true;
        label.clear();
        label.appendFormat("Mould: '%s'", ref.displayName().text());
        m_mouldSys = ref.system();
        m_mouldSysInSurvey = m_mouldSys;
        // The long-line bulkhead system applies to manual work only, and not when the conjugate is
        // itself cast locally. This step must come before the survey step, which derives
        // m_mouldSysInSurvey from the m_mouldSys replaced here.
        if (!m_automatic && ref.isLongLine() && !conjugateLocal) {
            cyLongLineBulkheadSystem(m_mouldSys, ref, m_segCopy, m_jointAlign);
            m_longLineBH = true;
        }
        if (station) {
            label.appendFormat(" Survey: '%s'", station->m_name.text());
            m_mouldSysInSurvey = cpRelativeSystem(m_mouldSys, station->m_sys);
        }
        if (ref.isLongLine()) {
            label.append(" longline casting");
            if (conjugateLocal)
                label.append(" with dummy setting out data");
            // Without a conjugate the long line supplies its own bulkhead, held in m_secBHJoint. A
            // mould 'M1' with a station 'S1' gives the bulkhead name "M1: SecBH" and the label
            // "Mould: 'M1' Survey: 'S1' longline casting (with sec.BH)".
            if (!conjugate) {
                m_longLineSecBH = true;
                label.append(" (with sec.BH)");
                m_secBHJoint.m_name = ref.displayName();
                m_secBHJoint.m_name.append(": SecBH");
                m_llSecBHFixedSys = ref.secBhFixedSys();
                // The opposite-bulkhead table and the sheet read the fixed system from the bulkhead.
                m_secBHJoint.m_fixedSys = m_llSecBHFixedSys;
                // The bulkhead is a member that outlives the call, so the points of the mould used
                // before are removed first.
                m_secBHJoint.m_points.clear();
                ref.fixedBhPoints(m_secBHJoint.m_points, false);
            }
        }
    }
    setLabelText("CY_MouldName", label.text());
    m_setSurveyButton->Enable(!(label == "Local"));
}

void SetAlignTab::syncAdditionalCps(bool showMessage) {
    // The rebuild runs on the copy, so the current bulkhead and mould points of the pane are
    // handed over before it.
    m_segCopy.m_cpPosJointBHAll = m_jointBHCps;
    m_segCopy.m_bhMouldCpList = m_bhMouldCps;
    AIStringList errors;
    m_segCopy.rebuildAdditionalCps(errors);
    // The rebuild replaced the generated control points: the list must not keep pointers to them.
    buildJointList();
    // The errors are dropped without a message when the caller asks for silence, as
    // prepareForSegment does. The rebuild and the new joint list are done by then in either case.
    if (!errors.first() || !showMessage)
        return;
    AIString text("Error with additional points, see message below.\n Resolve errors by editing 'Additional control "
                  "points'!\n\n");
    for (AIStringListItem* line = errors.first(); line; line = line->next) {
        text.append(line->text);
        text.append("\n");
    }
    showAiMessage(this, _("Additional points error"), toWxString(text));
}

void SetAlignTab::buildInfoText() {
    const int digits = m_settings->NumberOfDigits;
    const FinSegment& seg = *m_finSegment;
    AIString text, a, b;
    text.appendFormat("Bridge '%s'\n", m_bridge->m_name.text());
    cyFormatNumber(seg.m_stationStart, digits, a);
    cyFormatNumber(seg.m_stationEnd, digits, b);
    text.appendFormat("Set alignments of segment '%s' index %d, station %s to %s\n", seg.m_name.text(), seg.m_segIndex,
                      a.text(), b.text());
    text.appendFormat("Bulkhead is at station %s\n", m_isUpCast ? b.text() : a.text());
    // The joint is at the end away from the bulkhead. For stations 10 to 13 an up-cast segment has
    // the bulkhead at 13 and the joint at 10, another one the bulkhead at 10 and the joint at 13.
    // fillConjugateCpTable sorts its points by this station, so the text has to be built before
    // the tables.
    m_jointStation = m_isUpCast ? seg.m_stationStart : seg.m_stationEnd;
    if (const FinSegment* conjugate = m_segCopy.m_finSegPre) {
        cyFormatNumber(conjugate->m_stationStart, digits, a);
        cyFormatNumber(conjugate->m_stationEnd, digits, b);
        text.appendFormat("Conjugate segment '%s' has index %d, station %s to %s\n", conjugate->m_name.text(),
                          conjugate->m_segIndex, a.text(), b.text());
    }
    text.appendFormat("Consider Precamber: %s\n", cyYesNoText(m_bridge->m_considerPreCamber));
    if (m_bridge->m_considerPreCamber == 1) {
        CYPrecamberData pc;
        if (m_bridge->findSegInfoOf(pc, m_finSegment)) {
            // Both ends are put into one table so that a single loop writes them in the same
            // format: station, shift, then angle and pivot.
            const struct {
                double station;
                AiPoint3D vec;
                double alf, pivY, pivZ;
            } ends[] = {{seg.m_stationStart, pc.m_vecSt, pc.m_alfDegSt, pc.m_pivYSt, pc.m_pivZSt},
                        {seg.m_stationEnd, pc.m_vecEn, pc.m_alfDegEn, pc.m_pivYEn, pc.m_pivZEn}};
            for (const auto& end : ends) {
                text.appendFormat("Precamber at station %s XYZ: ", m_settings->formatNumber(end.station));
                text.appendFormat("%s | ", m_settings->formatNumber(end.vec.x));
                text.appendFormat("%s | ", m_settings->formatNumber(end.vec.y));
                text.append(m_settings->formatNumber(end.vec.z));
                text.appendFormat(" Rotation alf (Deg), locY, locZ: %s | ", m_settings->formatNumber(end.alf));
                text.appendFormat("%s | ", m_settings->formatNumber(end.pivY));
                text.append(m_settings->formatNumber(end.pivZ));
                text.append("\n");
            }
        } else {
            text.append("Consider Precamber: Error!\n");
        }
    }
    m_infoText->SetValue(toWxString(text));
    // A pane taller than the screen gives the text no room beyond its least height.
    aiShowAllLines(m_infoText, kInfoTextLeastHeight);
}

// Turns the names of the mask into positions in the joint list. A name that no Joint2 point has
// leaves -1, for which fillControlPointChoices then uses the mask's name again. If several points
// share a name, the last one counts, since the loop runs on.
void SetAlignTab::takeAlignmentFromMask() {
    m_segAlign.m_cpInd1 = -1;
    m_segAlign.m_cpInd2 = -1;
    m_segAlign.m_cpInd = -1;
    m_segAlign.m_hzAlActive = m_mask.m_modes[0];
    m_segAlign.m_trAlActive = m_mask.m_modes[1];
    int index = 0;
    for (const CYJointListEntry& entry : m_jointList) {
        if (entry.m_cp->m_jointMarker == CYJointMarker_Joint2) {
            if (entry.m_cp->m_name == m_mask.m_names[0])
                m_segAlign.m_cpInd1 = index;
            if (entry.m_cp->m_name == m_mask.m_names[1])
                m_segAlign.m_cpInd2 = index;
            if (entry.m_cp->m_name == m_mask.m_names[2])
                m_segAlign.m_cpInd = index;
        }
        // Counted for entries of other kinds too, since the result is a position in the whole
        // list: after two Joint1 points the first Joint2 point has index 2.
        ++index;
    }
}

// The bound modes have been changed by code, so the two choices are told to show the new values.
void SetAlignTab::reloadModeChoices() {
    updateCtrls(kCrossModeName);
    updateCtrls(kTransModeName);
}

void SetAlignTab::showSections() {
    const bool conjugate = m_segCopy.m_finSegPre != nullptr;
    showSection(Section_Opposite, !conjugate);
    showSection(Section_Conjugate, conjugate);
    showSection(Section_LongLineBH, m_longLineBH);
    m_setMouldButton->Enable(!m_longLineSecBH);
    // With a long-line bulkhead the section keeps its alignment button and table, but under the
    // mould title and without the bulkhead choice, since the bulkhead then belongs to the mould.
    if (!conjugate) {
        m_oppositeTitle->SetLabel(m_longLineBH ? _("Mould control points") : _("Opposite bulk head position (joint)"));
        showSection(Section_JointBHRow, !m_longLineBH);
    }
    fillMouldCpTable();
    showSection(Section_MouldCps, !m_longLineBH && m_hasMould);
    AIString survey;
    // The note needs a conjugate, which is tested before its pointer is used, and a survey station
    // that surveyForSetOut finds for it. In the other cases it is emptied, so no text of an
    // earlier segment remains.
    if (conjugate && m_longLineBH && m_segCopy.m_finSegPre->surveyForSetOut(survey))
        m_conjugateNote->SetLabel(toWxString(cyActiveSurveyText(survey)));
    else
        m_conjugateNote->SetLabel(wxEmptyString);
}

// The steps build on one another: segment copy, yard references, generated points, joint list,
// mode items, alignment, point choices and finally the visible sections. Moving one of them ahead
// of its source makes it work with data of the segment shown before.
void SetAlignTab::prepareForSegment(BridgeInfo* bridge, FinSegment* segment, const AIStringList& occupiedMoulds,
                                    const CYAlignMask& mask, bool automatic) {
    if (m_engine)
        m_engine->pushWindow(this, this, "WinSetAlign");
    m_automatic = automatic;
    m_jointBHCps.clear();
    m_bhMouldCps.clear();
    m_slMouldCps.clear();
    m_globLines.clear();
    m_targLines.clear();
    m_bridge = bridge;
    m_finSegment = segment;
    m_mask = mask;
    m_jointList.clear();
    // Tables a segment does not refill (no conjugate, no global points) must not keep another segment's rows.
    clearSheetTables();
    // A missing bridge, a bridge without segment data and a missing segment are treated alike.
    // Setting the members to null is what makes refillTables and the table fillers return at once.
    if (!bridge || bridge->m_segInfos.isEmpty() || !segment) {
        // The pane stays idle: nothing may act on a segment that is not there.
        m_finSegment = nullptr;
        m_bridge = nullptr;
        m_infoText->SetValue("Invalid Bridge!!\n");
        FitInside();
        Layout();
        return;
    }
    // From here on the alignment and the generated points are worked out on this copy; the
    // original still supplies the type, the state and the stations of the information text.
    m_segCopy.copyFrom(*segment);
    m_segCopy.rebuildLongLineCpPositions(m_settings->LongLineCountPaSeg - 1);
    // In manual work a mould that is already occupied is not taken over: the copy falls back to
    // the local mould and the casting yard. This must happen before the names go into m_yardRefs,
    // from which the mould and the station are looked up.
    if (!automatic && cyFindNameInList(occupiedMoulds, m_segCopy.m_mouldName.text())) {
        m_segCopy.m_mouldName = "Local";
        m_segCopy.m_surveName = "Casting Yard";
    }
    m_jointBHCps = m_segCopy.m_cpPosJointBHAll;
    m_bhMouldCps = m_segCopy.m_bhMouldCpList;
    m_slMouldCps = m_segCopy.m_slMouldCpList;
    m_globLines = m_segCopy.m_cpPosGlobLinesAll;
    m_targLines = m_segCopy.m_cpPosTargLinesAll;

    // This flag decides which end is the joint, how the joint list is built and whether the
    // conjugate points are sorted, so it is set before buildInfoText, the first step to use it.
    m_isUpCast = segment->m_type == FinSegType_BaseUp || segment->m_type == FinSegType_BuiltUp ? 1 : 0;
    buildInfoText();
    AIString units;
    units.appendFormat("%s / %s", cyUnitsLabel(m_settings->TypeOfUnits).text(),
                       cyMeasTypeText(m_settings->TypeOfInMeas));
    setLabelText("CY_InputInfoName", units.text());
    m_remark.clear();
    updateCtrls(kRemarkName);

    m_yardRefs.m_mouldName = m_segCopy.m_mouldName;
    m_yardRefs.m_surveName = m_segCopy.m_surveName;
    m_yardRefs.m_jointBHName = m_segCopy.m_jointBHName;
    m_yardRefs.m_secBHFixedSys = m_segCopy.m_secBHFixedSys;
    m_yardRefs.m_secBHFixedDir = m_segCopy.m_secBHFixedDir;
    // Replaces the mould points taken from the copy above by those of the mould found, and
    // syncAdditionalCps passes the bulkhead ones on, so these two calls cannot change places.
    resolveYardReferences();
    syncAdditionalCps(false);
    buildJointList();

    // Mode items: the surface modes only where the bulkhead joint has the points they need.
    const CYTopoHintList& hints = m_segCopy.otherJointPoints();
    const int modes[2] = {m_segAlign.m_hzAlActive, m_segAlign.m_trAlActive};
    for (int k = 0; k < 2; ++k) {
        AIStringList items;
        items.append(cyBHPlaneModeText(CYBHPlaneMode_Inactive), 0);
        items.append(cyBHPlaneModeText(CYBHPlaneMode_ByCp), 0);
        // The rotation needs both points F0 and F1, the translation only Cent. With F0 alone the
        // rotation choice has two items, inactive and by control point.
        const bool surface = k == 0 ? hasHint(hints, "F0") && hasHint(hints, "F1") : hasHint(hints, "Cent");
        if (surface)
            items.append(cyBHPlaneModeText(CYBHPlaneMode_ByCSSurface), 0);
        (k == 0 ? m_crossMode : m_transMode)->setItems(items);
    }
    // setItems moved the bound modes to the first item.
    m_segAlign.m_hzAlActive = modes[0];
    m_segAlign.m_trAlActive = modes[1];

    const bool conjugate = m_segCopy.m_finSegPre != nullptr;
    // The alignment stored with the segment is used for a long-line bulkhead without a conjugate,
    // or once the segment's state is beyond FinSegState_SettingOutConf. In other cases the mask
    // supplies the modes and the point names.
    if ((!conjugate && m_longLineBH) || segment->m_state > FinSegState_SettingOutConf) {
        m_segAlign = m_segCopy.m_segAlignment;
        m_jointAlign = m_segCopy.m_jointBHAlign;
    } else {
        takeAlignmentFromMask();
        updateAlignment();
        reloadModeChoices();
    }
    // Done after the stored joint alignment has been loaded, so that it overrides it: without a
    // bulkhead there is nothing to rotate or shift against the joint.
    if (!conjugate && cyIsNoJointBulkhead(m_yardRefs.m_jointBHName)) {
        m_jointAlign.m_rotType = CYJointBHRotType_None;
        m_jointAlign.m_transActive = CYBHPlaneMode_Inactive;
    }
    m_occupiedMoulds = occupiedMoulds;

    // This pass uses the alignment just loaded. The choices are then filled from its indices, and
    // reading them back replaces an index without a matching item by that of the item really
    // shown. The second updateAlignment brings results and tables in line with those choices.
    updateAlignment();
    reloadModeChoices();
    fillControlPointChoices();
    fillJointBulkheadChoice();
    readControlPointChoices();
    updateAlignment();
    enableControlPointChoices();

    showSections();
    // The sections just shown or hidden change the height the pane needs, so the scroll range is
    // fitted and the controls are laid out only now.
    FitInside();
    Layout();
    Refresh();
}

void SetAlignTab::reset() {
    // The casts bring the two line tables to their common base, so that one loop can clear grids
    // of different classes.
    for (AiGrid* grid : {m_oppositeBHGrid, m_matchCastCpGrid, m_globPointGrid, static_cast<AiGrid*>(m_globLineTable),
                         static_cast<AiGrid*>(m_targLineTable), m_conjugateCpGrid})
        grid->ClearGrid();
    m_bridge = nullptr;
    // With the segment null the fillers return before they touch the copy, which itself is not
    // cleared here.
    m_finSegment = nullptr;
    m_occupiedMoulds.clear();
    m_jointList.clear();
    m_jointMouldCps.clear();
    clearSheetTables();
    m_jointBHCps.clear();
    m_bhMouldCps.clear();
    m_slMouldCps.clear();
    m_globLines.clear();
    m_targLines.clear();
}

// ---- tables ---------------------------------------------------------------------------------------------------

void SetAlignTab::clearSheetTables() {
    // A cleared table stays empty until its filler calls reset with the column count, so a kind of
    // table that does not apply to the segment has no rows.
    for (AiTextTable* table : {&m_sheetMcBulkhead, &m_sheetMcMid, &m_sheetMcJoint, &m_sheetConjJoint, &m_sheetConjMid,
                               &m_sheetConjEnd, &m_sheetConjAdd, &m_sheetJointBH, &m_sheetMouldCps, &m_sheetLongLineBH,
                               &m_sheetGlobPoints, &m_sheetGlobLines, &m_sheetTargLines})
        table->clear();
}

AiPoint3D SetAlignTab::toMouldFrame(const AiPoint3D& p) const {
    AiPoint3D q;
    // The segment alignment is undone first, while the point is still in casting coordinates, and
    // only then does the point go through the mould system. Without a mould the unaligned casting
    // coordinates are the result. With a survey station the mould system is already relative to
    // it, so no further step is needed.
    cyUndoSegAlignment(m_segAlign, q, p);
    return m_hasMould ? cpLocalToGlobal(q, m_mouldSysInSurvey) : q;
}

void SetAlignTab::unitTexts(const AiPoint3D& p, AIString xyz[3]) const {
    // The conversion to the chosen units comes before the formatting, so the number of digits
    // applies to the value as displayed.
    const AiPoint3D q = cyVecToUnits(p, m_settings->TypeOfUnits);
    cyFormatNumber(q.x, m_settings->NumberOfDigits, xyz[0]);
    cyFormatNumber(q.y, m_settings->NumberOfDigits, xyz[1]);
    cyFormatNumber(q.z, m_settings->NumberOfDigits, xyz[2]);
}

void SetAlignTab::displayTexts(const AiPoint3D& p, AIString xyz[3]) const {
    // Meant for points in casting coordinates. Mould points do not come this way, because they are
    // not moved by undoing the segment alignment.
    unitTexts(toMouldFrame(p), xyz);
}

void SetAlignTab::writeTriple(AiGrid* grid, int row, int col, const AIString xyz[3]) {
    for (int k = 0; k < 3; ++k)
        setCell(grid, row, col + k, xyz[k].text());
}

void SetAlignTab::appendSheetRow(AiTextTable& table, const char* number, const char* name, const char* station,
                                 const AIString xyz[3]) {
    // The table must have been reset to kSheetColumns before, since columns up to 5 are written.
    // If no row can be added, the entry is left out without a message.
    AIString* row = table.appendRow();
    if (!row)
        return;
    row[0] = number;
    row[1] = name;
    row[2] = station;
    for (int k = 0; k < 3; ++k)
        row[3 + k] = xyz[k];
}

AIString SetAlignTab::stationText(double station) const {
    AIString text;
    cyFormatNumber(station, m_settings->NumberOfDigits, text);
    return text;
}

void SetAlignTab::refillTables() {
    if (!m_finSegment)
        return;
    // Comes first because it renews m_mouldSysInSurvey, through which the other tables convert
    // their points.
    updateLongLineBulkhead();
    fillMouldCpTable();
    buildJointList();
    fillMatchCastCpTable();
    fillGlobPointTable();
    fillGlobLineTable();
    fillTargLineTable();
    // A segment rests either against its conjugate or against a bulkhead, so just one of these two
    // tables is filled.
    if (m_segCopy.m_finSegPre)
        fillConjugateCpTable();
    else
        fillOppositeBHTable();
}

bool SetAlignTab::fillMouldCpTable() {
    if (!m_finSegment)
        return false;
    // The sheet is emptied before the test below, so it keeps no rows from a mould that no longer
    // applies.
    m_sheetMouldCps.reset(kSheetColumns);
    if (m_longLineBH || !m_hasMould)
        return false;
    m_mouldCpGrid->setSize(m_slMouldCps.count(), -1, false);
    const CYSurveyStation* station = cyFindSurveyStation(m_yardRefs.m_surveName, m_cumulData->m_castYard);
    int row = 0;
    for (const CpPosJointBH& cp : m_slMouldCps) {
        setCell(m_mouldCpGrid, row, 0, cp.m_name.text());
        // With a survey station the point is expressed in the station's system; without one its
        // position is used unchanged.
        const AiPoint3D p = station ? cpGlobalToLocal(cp.m_posIdeal, station->m_sys) : cp.m_posIdeal;
        writeGridVec3(p, m_mouldCpGrid, row, 1, *m_settings);
        AIString* sheet = m_sheetMouldCps.appendRow();
        sheet[1] = cp.m_name;
        // The sheet takes the texts from the grid cells just written, so both show the same
        // rounding and units.
        for (int k = 0; k < 3; ++k)
            sheet[3 + k] = cyCellText(m_mouldCpGrid, row, 1 + k);
        ++row;
    }
    return true;
}

void SetAlignTab::fillMatchCastCpTable() {
    if (!m_finSegment)
        return;
    m_matchCastCpGrid->setSize(m_jointList.count(), -1, false);
    for (AiTextTable* table : {&m_sheetMcBulkhead, &m_sheetMcMid, &m_sheetMcJoint})
        table->reset(kSheetColumns);
    int row = 0;
    for (const CYJointListEntry& entry : m_jointList) {
        const ControlPoint3D& cp = *entry.m_cp;
        const AIString station = stationText(cp.m_station);
        AIString xyz[3];
        displayTexts(cp.m_posLocal2, xyz);
        setCell(m_matchCastCpGrid, row, 0, intText(m_segCopy.m_segIndex).text());
        // Sub-segments are counted from 0 in the list and from 1 in the table, so index 0 appears
        // as 1.
        setCell(m_matchCastCpGrid, row, 1, intText(entry.m_subIndex + 1).text());
        setCell(m_matchCastCpGrid, row, 2, cp.m_name.text());
        setCell(m_matchCastCpGrid, row, 3, station.text());
        setCell(m_matchCastCpGrid, row, 4, startEndText(cp.m_segPos));
        writeTriple(m_matchCastCpGrid, row, 5, xyz);
        // The grid shows the points in one list, while the sheets split them by marker: Joint1
        // goes to the joint, Joint2 to the bulkhead, anything else to the middle. The number is
        // the grid row, so a sheet may hold 1 and 4 while 2 and 3 are in another.
        AiTextTable& sheet = cp.m_jointMarker == CYJointMarker_Joint1   ? m_sheetMcJoint
                             : cp.m_jointMarker == CYJointMarker_Joint2 ? m_sheetMcBulkhead
                                                                        : m_sheetMcMid;
        appendSheetRow(sheet, intText(row + 1).text(), cp.m_name.text(), station.text(), xyz);
        ++row;
    }
}

void SetAlignTab::fillGlobPointTable() {
    if (!m_finSegment)
        return;
    const CpPosGlobPointAll& points = m_segCopy.m_cpPosGlobPointAll;
    m_globPointGrid->setSize(points.count(), -1, false);
    // The section is hidden for a segment without global points and must be shown again in the
    // other case, as the pane is reused from one segment to the next.
    if (points.isEmpty()) {
        showSection(Section_GlobPoints, false);
        return;
    }
    showSection(Section_GlobPoints, true);
    m_sheetGlobPoints.reset(kSheetColumns);
    int row = 0;
    for (const CpPosGlobPoint& point : points) {
        AIString xyz[3];
        // These points are stored in the global system. They are brought into the segment's
        // casting system first, because displayTexts starts from casting coordinates.
        displayTexts(cpGlobalToLocal(point.idealPosWithPrecamber(), m_segCopy.m_sysCastSO), xyz);
        setCell(m_globPointGrid, row, 0, intText(m_segCopy.m_segIndex).text());
        setCell(m_globPointGrid, row, 1, point.m_name.text());
        writeTriple(m_globPointGrid, row, 2, xyz);
        appendSheetRow(m_sheetGlobPoints, intText(row + 1).text(), point.m_name.text(), "", xyz);
        ++row;
    }
}

void SetAlignTab::fillConjugateCpTable() {
    const FinSegment* conjugate = m_segCopy.m_finSegPre;
    if (!m_finSegment || !conjugate)
        return;
    // Pointers are sorted instead of the records, so the lists in the segment copy keep their
    // order. They are valid only while those lists stay unchanged, which holds within this call.
    std::vector<const CpPosPreSeg*> records;
    for (const CpPosPreSeg& record : m_segCopy.m_cpPosPreSegAll)
        records.push_back(&record);
    if (m_longLineBH)
        for (const CpPosPreSeg& record : m_segCopy.m_longLineCpPosPreSegAll.m_list)
            records.push_back(&record);
    m_conjugateCpGrid->setSize(static_cast<int>(records.size()), -1, false);
    // Neighbours are swapped until a pass changes nothing, which puts the largest key first. As
    // segment, sub-segment and position, (5,0,0), (5,1,0), (6,0,0) become (6,0,0), (5,1,0),
    // (5,0,0). Segments that are not up-cast keep the stored order.
    if (m_isUpCast && records.size() >= 2) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (size_t i = 0; i + 1 < records.size(); ++i)
                if (preSegComesAfter(*records[i], *records[i + 1])) {
                    std::swap(records[i], records[i + 1]);
                    swapped = true;
                }
        }
    }
    for (AiTextTable* table : {&m_sheetConjJoint, &m_sheetConjMid, &m_sheetConjEnd, &m_sheetConjAdd})
        table->reset(kSheetColumns);
    // The far end is the conjugate's end away from the joint. For a conjugate from 10 to 13, a
    // joint at 10 gives 13 and a joint at 13 gives 10. If neither end meets the joint, the start
    // is used.
    const double farEnd = std::fabs(conjugate->m_stationStart - m_jointStation) < kStationTolerance
                              ? conjugate->m_stationEnd
                              : conjugate->m_stationStart;
    int row = 0;
    for (const CpPosPreSeg* record : records) {
        const AIString station = stationText(record->m_station);
        AIString xyz[3];
        displayTexts(record->m_pos, xyz);
        setCell(m_conjugateCpGrid, row, 0, intText(record->m_segIndex).text());
        setCell(m_conjugateCpGrid, row, 1, intText(record->m_subSeg).text());
        setCell(m_conjugateCpGrid, row, 2, record->m_name.text());
        setCell(m_conjugateCpGrid, row, 3, station.text());
        setCell(m_conjugateCpGrid, row, 4, startEndText(record->m_segPos));
        writeTriple(m_conjugateCpGrid, row, 5, xyz);
        const AIString number = intText(row + 1);
        // The segment is tested before the stations, so a point of another segment is never taken
        // for a joint or end point of the conjugate. Its index goes before the name, for example
        // "4 L1", as the sheet has no segment column.
        if (record->m_segIndex != conjugate->m_segIndex) {
            AIString name;
            name.appendFormat("%d %s", record->m_segIndex, record->m_name.text());
            appendSheetRow(m_sheetConjAdd, number.text(), name.text(), station.text(), xyz);
        } else if (std::fabs(record->m_station - m_jointStation) < kStationTolerance) {
            appendSheetRow(m_sheetConjJoint, number.text(), record->m_name.text(), station.text(), xyz);
        } else if (std::fabs(record->m_station - farEnd) < kStationTolerance) {
            appendSheetRow(m_sheetConjEnd, number.text(), record->m_name.text(), station.text(), xyz);
        } else {
            appendSheetRow(m_sheetConjMid, number.text(), record->m_name.text(), station.text(), xyz);
        }
        ++row;
    }
}

void SetAlignTab::fillOppositeBHTable() {
    if (!m_finSegment || m_segCopy.m_finSegPre)
        return;
    // The points are collected anew at each refill. Without a bulkhead, or with a name that is not
    // found, the list therefore stays empty.
    m_jointBHCps.clear();
    m_sheetJointBH.reset(kSheetColumns);
    AIString xyz[3];
    // Without a bulkhead only the position of the joint can be given: the origin of the end system
    // for a BaseDown segment, of the start system for other types.
    if (!m_longLineSecBH && cyIsNoJointBulkhead(m_yardRefs.m_jointBHName)) {
        const CPLocSystem3D& joint =
            m_segCopy.m_type == FinSegType_BaseDown ? m_segCopy.m_sysSOEnd : m_segCopy.m_sysSOStart;
        displayTexts(cpGlobalToLocal(joint.origin, m_segCopy.m_sysCastCC), xyz);
        m_oppositeBHGrid->setSize(1, -1, false);
        setCell(m_oppositeBHGrid, 0, 0, toAIString(_("Position")).text());
        writeTriple(m_oppositeBHGrid, 0, 1, xyz);
        appendSheetRow(m_sheetJointBH, "", "Position", "", xyz);
        return;
    }
    const CYJointBulkhead* bulkhead = nullptr;
    if (m_longLineSecBH) {
        bulkhead = &m_secBHJoint;
    } else {
        for (const CYJointBulkhead& bh : m_cumulData->m_castYard.m_jointBulkheads)
            if (bh.m_name == m_yardRefs.m_jointBHName)
                bulkhead = &bh;
    }
    // The name stored with the segment may have no bulkhead in the casting yard. The table then
    // shows a single row with a message, and the cells are blanked first so that no old
    // coordinates stand beside it.
    if (!bulkhead) {
        m_oppositeBHGrid->setSize(1, -1, false);
        for (int c = 0; c < 4; ++c)
            setCell(m_oppositeBHGrid, 0, c, "");
        setCell(m_oppositeBHGrid, 0, 0, toAIString(_("Invalid Joint-Bulkhead")).text());
        return;
    }
    m_yardRefs.m_secBHFixedSys = bulkhead->m_fixedSys;
    m_oppositeBHGrid->setSize(bulkhead->m_points.count(), -1, false);
    const CPLocSystem3D B = m_segCopy.bulkheadSideSystem(FinSegState_SettingOutConf);
    // A bulkhead point in the casting-curve casting system.
    auto toCasting = [&](const AiPoint3D& p) {
        AiPoint3D aligned;
        // The inverse joint alignment acts on the bulkhead's own coordinates, so it has to come
        // before the change to the global system and from there to the casting system.
        m_jointAlign.applyInverse(aligned, p);
        return cpGlobalToLocal(cpLocalToGlobal(aligned, B), m_segCopy.m_sysCastCC);
    };
    // The direction is the difference of two converted points, so shifts cancel and only the
    // turning of the z axis remains. If (0,0,0) lands at (5,2,1) and (0,0,1) at (5,2,2), the
    // direction is (0,0,1). Other kinds of fixed system get a zero vector.
    if (bulkhead->m_fixedSys == CYFixedSys_GlobZ)
        m_yardRefs.m_secBHFixedDir =
            cpVecSub(toMouldFrame(toCasting(AiPoint3D(0, 0, 1))), toMouldFrame(toCasting(AiPoint3D(0, 0, 0))));
    else
        m_yardRefs.m_secBHFixedDir = AiPoint3D(0, 0, 0);
    int row = 0;
    for (const CYNamedPoint& point : bulkhead->m_points) {
        CpPosJointBH* record = m_jointBHCps.appendNew();
        record->m_name = point.m_name;
        // The record keeps the casting coordinates, whereas the grid and the sheet get the mould
        // frame in display units.
        record->m_posIdeal = toCasting(point.m_pos);
        displayTexts(record->m_posIdeal, xyz);
        setCell(m_oppositeBHGrid, row, 0, point.m_name.text());
        writeTriple(m_oppositeBHGrid, row, 1, xyz);
        appendSheetRow(m_sheetJointBH, "", point.m_name.text(), "", xyz);
        ++row;
    }
}

bool SetAlignTab::updateLongLineBulkhead() {
    if (!m_finSegment || !m_longLineBH)
        return false;
    CYCastYardData& yard = m_cumulData->m_castYard;
    const CYMouldRef ref = cyFindMouldRef(m_yardRefs.m_mouldName, yard);
    const CYSurveyStation* station = cyFindSurveyStation(m_yardRefs.m_surveName, yard);
    if (!ref.hasMould())
        return false;
    // The new system is worked out in a local variable, so a failed calculation leaves m_mouldSys
    // and the table as they were.
    CPLocSystem3D S;
    if (!cyLongLineBulkheadSystem(S, ref, m_segCopy, m_jointAlign))
        return false;
    // The segment alignment moves the bulkhead with the segment.
    cyUnalignSystem(S, S, m_segAlign);
    m_mouldSys = S;
    // Derived from the system after the segment alignment was taken into account, so the table
    // below and the later fillers agree on the bulkhead's place.
    m_mouldSysInSurvey = station ? cpRelativeSystem(S, station->m_sys) : S;
    fillLongLineBHTable();
    return true;
}

void SetAlignTab::fillLongLineBHTable() {
    if (!m_finSegment)
        return;
    // Cleared before the test for points, so that an empty list also leaves an empty sheet.
    m_sheetLongLineBH.clear();
    if (m_bhMouldCps.isEmpty()) {
        m_longLineBHGrid->setSize(0, -1, false);
        return;
    }
    m_longLineBHGrid->setSize(m_bhMouldCps.count(), -1, false);
    m_sheetLongLineBH.reset(kSheetColumns);
    int row = 0;
    for (const CpPosJointBH& cp : m_bhMouldCps) {
        setCell(m_longLineBHGrid, row, 0, cp.m_name.text());
        // The points are stored relative to the bulkhead, so they move with m_mouldSysInSurvey.
        // That system must be up to date, which is why updateLongLineBulkhead sets it before
        // calling this method.
        writeGridVec3(cpLocalToGlobal(cp.m_posIdeal, m_mouldSysInSurvey), m_longLineBHGrid, row, 1, *m_settings);
        AIString* sheet = m_sheetLongLineBH.appendRow();
        sheet[1] = cp.m_name;
        for (int k = 0; k < 3; ++k)
            sheet[3 + k] = cyCellText(m_longLineBHGrid, row, 1 + k);
        ++row;
    }
}
