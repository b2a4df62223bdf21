/*
 * Lets the user edit the shims of one joint between a bridge segment and a new segment, and marks
 * joints with shims in a picture of the component. The page fills its table from the shim
 * definition; from then on the calculations read the cells through readRows, so they work on what
 * the user currently sees. Those rows go with the value built by joint() to the model's functions,
 * and thicknesses that come back are written into the t column. Edits are passed to the owner as
 * parameter names, which tell it that the data or the active state changed. The sketch part works
 * separately and reads the component's joints and build steps.
 */
#include "shims/hr_shimwidget.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ai_colour.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_reltestengifa.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "dialogs/hr_dialoghelpers.h"
#include "model/hr_data.h"
#include "shims/hr_customsysdialog.h"
#include "shims/hr_shimcsinfo.h"

namespace {

const int kBorder = 3;       // design units
const int kButtonWidth = 40; // design units
const int kButtonHeight = 10;
const int kTableFrame = 2; // pixels
const int kCaptionMinWidth = 100;
// The entries follow the order of the HRShimCol values, as do the labels below, because the
// constructor indexes both by column. The widths are design units and pass through aiScale.
const int kColumnWidths[HRShimCol_Count] = {100, 80, 60, 60};
const char* const kColumnLabels[HRShimCol_Count] = {"System Ref", "t wedge", "Offset Y", "Offset Z"};
const wxColour kComputedCell(230, 230, 230);
const wxColour kAdditionalCell(230, 255, 255);
// Rows 0 to 2 mirror the definition's Shims array; additional shim k sits in row 3 + k. Filling,
// colouring and resizing the table all rely on this split.
const int kMainRows = 3;
const char kDataChanged[] = "KeyWord_DataChanged";
const char kActive[] = "KeyWord_Active";
const char kInfoTitle[] = "Cross section info for shims";
// Used only while the dialog's size record has a negative width.
const int kInfoFirstWidth = 500; // design units

wxButton* addButton(wxWindow* parent, wxSizer* row, int id, const wxString& label, const wxString& tip,
                    const wxSize& size, int border) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, size);
    button->SetToolTip(tip);
    aiKeepWhole(button);
    row->Add(button, 0, wxALL, border);
    return button;
}

// The segment index is padded to two digits, so index 3 gives "GridSeg03Side" followed by the
// side's name. Index and side together keep the tables of different joints apart.
wxString tableName(int segIndex, int side) {
    return wxString::Format("GridSeg%02dSide%s", segIndex, hrSideName(side));
}

} // namespace

// ---- the shim table ----------------------------------------------------------------------------------------------

ActionGrid::ActionGrid(wxWindow* parent, AiRemoteWindowBase* owner, int rows, const wxString& name)
    : AiGrid(parent, wxID_ANY, owner, rows, HRShimCol_Count, name) {
    setupAiGrid(this, false, false, true);
    m_colMenu = false;
    // The least size is the columns and the main rows, with room for the scroll bar that additional rows bring: a
    // larger minimum would not let the page fit beside the calculation panel on a 1280 x 1024 screen.
    int width = GetRowLabelSize() + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    for (int c = 0; c < HRShimCol_Count; ++c) {
        SetColLabelValue(c, kColumnLabels[c]);
        SetColSize(c, aiScale(kColumnWidths[c]));
        width += GetColSize(c);
    }
    // The height covers the column labels, three rows and the frame; further rows are reached by
    // scrolling.
    SetMinSize(wxSize(width, GetColLabelSize() + kMainRows * GetDefaultRowSize() + kTableFrame));
}

// Asked both when the menu is built and when a command arrives, so a choice is written only while
// the clicked cell is an existing, editable reference cell.
bool ActionGrid::menuOnReference() const {
    // A read-only table offers nothing to write.
    return m_menuCol == HRShimCol_Ref && m_menuRow >= 0 && m_menuRow < GetNumberRows() && IsEditable();
}

// The item's id carries its index in choices: the third choice gets AiGridMenu_FirstDerived + 2,
// and handleMenuCommand subtracts the base again. The list must therefore stay the same while the
// menu is open.
void ActionGrid::appendCellMenuItems(wxMenu* menu) {
    if (!menuOnReference() || choices.empty())
        return;
    menu->AppendSeparator();
    for (size_t i = 0; i < choices.size(); ++i)
        menu->Append(AiGridMenu_FirstDerived + static_cast<int>(i),
                     toWxString(choices[i].first) + toWxString(choices[i].second));
}

// Returns false for ids outside the choices, which leaves them to the caller. An id below
// AiGridMenu_FirstDerived gives a negative index and is turned down the same way.
bool ActionGrid::handleMenuCommand(wxCommandEvent& event) {
    const int index = event.GetId() - AiGridMenu_FirstDerived;
    if (!menuOnReference() || index < 0 || index >= static_cast<int>(choices.size()))
        return false;
    // Only the first part of the choice goes into the cell; the second part is shown in the menu
    // alone.
    SetCellValue(m_menuRow, HRShimCol_Ref, toWxString(choices[static_cast<size_t>(index)].first));
    if (m_owner)
        m_owner->paramChanged(kDataChanged);
    return true;
}

// Must run again whenever rows are added, since new rows come without these colours and locks. A
// table with just the main rows is left untouched.
void colourAdditionalShimRows(AiGrid* table) {
    if (!table)
        return;
    for (int r = kMainRows; r < table->GetNumberRows(); ++r)
        for (int c = 0; c < HRShimCol_Count; ++c) {
            // The thickness of an additional shim is calculated by computeAdditionalShims, so the
            // user can edit just its reference and offsets.
            table->SetReadOnly(r, c, c == HRShimCol_T);
            aiSetFixedCellBackground(table, r, c, c == HRShimCol_T ? kComputedCell : kAdditionalCell);
        }
}

// ---- the page ----------------------------------------------------------------------------------------------------

HrvShimWidget::HrvShimWidget(wxWindow* notebook, AiTERemoteWindowBase* owner, const HRSegment* bridge,
                             const HRSegment* newSeg, HRShimDef* def, int side, HrvData* model, int segIndex,
                             bool readOnly, AiSizePos* csInfoRecord)
    : AiDiaTab(notebook), AiTERemoteWindowBase(model->Settings.RelTestEngine), m_owner(owner), m_def(def),
      m_bridge(bridge), m_newSeg(newSeg), m_side(side), m_model(model), m_csInfoRecord(csInfoRecord) {
    const int border = aiScale(kBorder);
    const wxSize smallButton = aiScaledSize(kButtonWidth, kButtonHeight);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);

    wxBoxSizer* title = new wxBoxSizer(wxHORIZONTAL);
    // Long segment names are cut at the page's width instead of widening the dialog.
    wxStaticText* caption = new wxStaticText(
        this, wxID_ANY,
        wxString::Format("Bridge seg. '%s' to new seg.'%s'", toWxString(bridge->Name), toWxString(newSeg->Name)),
        wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_END);
    caption->SetMinSize(wxSize(aiScale(kCaptionMinWidth), -1));
    title->Add(caption, 100, wxALL | wxALIGN_CENTER_VERTICAL, border);
    addButton(this, title, HRShim_Info, _("Info"), _("Show cross-section sketch with cp-positions"), smallButton,
              border);
    sizer->Add(title, 0, wxEXPAND);

    wxBoxSizer* references = new wxBoxSizer(wxHORIZONTAL);
    addButton(this, references, HRShim_References, _("References"),
              _("Set custom system by joint control points and define segment to put shim on"), aiScaledRowSize(-1, -2),
              aiScale(1));
    // Both labels are bound to the m_info strings and share one name, so a single updateCtrls call
    // in updateCustomInfo refreshes the two of them.
    references->Add(new AiLabelCtrl(this, this, "Custom_Info", &m_info[0], false, -1), 100,
                    wxALL | wxALIGN_CENTER_VERTICAL, aiScale(1));
    sizer->Add(references, 0, wxEXPAND);
    sizer->Add(new AiLabelCtrl(this, this, "Custom_Info", &m_info[1], false, -1), 0, wxALL | wxEXPAND, aiScale(2));
    sizer->AddSpacer(aiScale(5));

    wxBoxSizer* active = new wxBoxSizer(wxHORIZONTAL);
    // The check box works directly on the definition's Active field, so the definition must live
    // as long as the page.
    active->Add(new AiCheckCtrl(this, this, _("Active"), kActive, &def->Active, -1), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                border);
    // Side 0 is the start of the bridge segment and takes its start station; any other side takes
    // the end station.
    const double station = side == 0 ? bridge->StationSt : bridge->StationEn;
    active->Add(new wxStaticText(this, wxID_ANY,
                                 wxString::Format("Action at station %.2lf, ", station) +
                                     (side == 0 ? "'Left hand side'" : " 'Right hand side'")),
                100, wxALL | wxALIGN_CENTER_VERTICAL, border);
    m_add = addButton(this, active, HRShim_Add, _("Add"), _("Set number of additional shim locations"), smallButton,
                      aiScale(1));
    m_cont =
        addButton(this, active, HRShim_Cont, _("Cont"), _("Set contact on shim location"), smallButton, aiScale(1));
    sizer->Add(active, 0, wxEXPAND);

    // The table gets the owner rather than this page, so its change reports do not pass through
    // the page's paramChanged.
    m_table = new ActionGrid(this, owner, kMainRows + def->addShimCount(), tableName(segIndex, side));
    sizer->Add(m_table, 100, wxALL | wxEXPAND, border);
    SetSizer(sizer);

    // The cells must be filled before computeAdditionalShims at the end, which reads them back to
    // find the additional thicknesses.
    refreshReferenceChoices();
    fillTable();
    if (readOnly) {
        setCtrlsEditable(kActive, false);
        // Besides blocking typing, this makes menuOnReference fail, so the reference choices
        // vanish from the cell menu too.
        m_table->EnableEditing(false);
    }
    updateEnabling();
    updateCustomInfo();
    colourAdditionalShimRows(m_table);
    computeAdditionalShims();
}

// Needs a table that already has three rows plus one for each additional shim; the constructor
// creates it with that size. Positions are written in display units, which readRows converts back.
void HrvShimWidget::fillTable() {
    const HRSettings& settings = m_model->Settings;
    auto fillRow = [&](int r, const HRShimEntry& shim) {
        m_table->SetCellValue(r, HRShimCol_Ref, toWxString(shim.CpName));
        setGridPointCells(m_table, r, HRShimCol_T, shim.Pos, settings, true);
    };
    for (int r = 0; r < kMainRows; ++r)
        fillRow(r, m_def->Shims[r]);
    for (int k = 0; k < m_def->addShimCount(); ++k)
        fillRow(kMainRows + k, m_def->AddShims[static_cast<size_t>(k)]);
}

// Built anew on each call from the page's pointers, so it reflects the current definition. It owns
// nothing.
HRShimJoint HrvShimWidget::joint() const {
    HRShimJoint j;
    j.Def = m_def;
    j.Bridge = m_bridge;
    j.NewSeg = m_newSeg;
    j.Side = m_side;
    return j;
}

// Rows that are blank or unreadable are kept, so the index in the result equals the table row;
// computeAdditionalShims uses that to write its results back.
std::vector<HRShimRow> HrvShimWidget::readRows() const {
    std::vector<HRShimRow> rows(static_cast<size_t>(m_table->GetNumberRows()));
    for (int r = 0; r < m_table->GetNumberRows(); ++r) {
        HRShimRow& row = rows[static_cast<size_t>(r)];
        row.Ref = toAIString(m_table->GetCellValue(r, HRShimCol_Ref));
        double v[3];
        // The thickness and the two offsets are taken from three consecutive columns starting at
        // HRShimCol_T, so these must stay next to each other in that order.
        for (int c = 0; c < 3; ++c)
            row.Valid[c] = readGridNumberCell(m_table, r, HRShimCol_T + c, &v[c]);
        row.Pos = m_model->Settings.fromDisplayUnits(AiPoint3D(v[0], v[1], v[2]));
    }
    return rows;
}

bool HrvShimWidget::onCommand(int id) {
    switch (id) {
        case HRShim_Info:
            showInfo();
            return true;
        case HRShim_References:
            editReferences();
            return true;
        case HRShim_Add:
            setAdditionalRowCount();
            return true;
        case HRShim_Cont:
            setContact();
            return true;
        default:
            return false;
    }
}

// A change of the active state is reported twice, first under its own name and then as a data
// change; other parameters give the data change alone. The controls are switched before the owner
// hears of it.
void HrvShimWidget::paramChanged(const char* name) {
    if (isEqualText(name, kActive, 5000)) {
        updateEnabling();
        m_owner->paramChanged(kActive);
    }
    m_owner->paramChanged(kDataChanged);
}

void HrvShimWidget::activate() {
    m_def->Active = 1;
    updateCtrls(kActive);
}

void HrvShimWidget::updateEnabling() {
    const bool active = m_def->Active != 0;
    m_table->Enable(active);
    m_add->Enable(active);
    m_cont->Enable(active);
}

// Builds the two label texts from the definition and then refreshes the labels. For example,
// OnlyJointCP 0 with ShimOnSegNewOrBridge 1 gives "All CP, Shim on bridge, " followed by the name
// of the view direction.
void HrvShimWidget::updateCustomInfo() {
    const HRCustomShimSys& custom = m_def->CustomSys;
    m_info[0].clear();
    if (custom.Active == 1) {
        m_info[0] = "CustomSys: ";
        m_info[0].appendFormat("Crossfall: '%s'-'%s', Trans '%s'", custom.HorizCp1.text(), custom.HorizCp2.text(),
                               custom.TransCp.text());
    } else {
        m_info[0] = "Inactive CustomSys";
    }
    m_info[1] = m_def->OnlyJointCP ? "Joint CP only, " : "All CP, ";
    m_info[1].append(m_def->ShimOnSegNewOrBridge == 1 ? "Shim on bridge, " : "Shim on new segment, ");
    m_info[1].append(hrViewDirectionName(m_def->ViewDirection));
    updateCtrls("Custom_Info");
}

// The choices depend on the joint, so they are fetched again after the reference dialog has been
// accepted.
void HrvShimWidget::refreshReferenceChoices() {
    m_table->choices = hrShimReferenceChoices(joint());
}

// Does nothing for an inactive joint or a table without additional rows. Each result pairs a table
// row with its thickness, and rows without a result keep their cell text.
void HrvShimWidget::computeAdditionalShims() {
    if (m_table->GetNumberRows() <= kMainRows || m_def->Active != 1)
        return;
    for (const auto& t : hrAdditionalShimThicknesses(joint(), readRows()))
        m_table->SetCellValue(t.first, HRShimCol_T, toWxString(m_model->Settings.formatLength(t.second)));
}

// The array must hold three texts, which are written unchanged. Additional thicknesses are not
// recalculated here.
void HrvShimWidget::setMainWedges(const AIString texts[3]) {
    for (int r = 0; r < kMainRows; ++r)
        m_table->SetCellValue(r, HRShimCol_T, toWxString(texts[r]));
}

// The additional thicknesses are derived only after a passed check; with any other result the
// table stays as it was. The caller gets the result and the message in both cases.
int HrvShimWidget::checkShimSystem(AIString& message) {
    const HRShimCheck result = hrCheckShimSystem(joint(), readRows(), message);
    if (result == HRShimCheck_Passed)
        computeAdditionalShims();
    return result;
}

void HrvShimWidget::showInfo() {
    // Without the shim segment's SetOut state there is no face to show.
    const HRSegment* g = joint().shimSegment();
    if (!joint().shimSetOut()) {
        AIString text;
        text.appendFormat("Segment '%s' has no SetOut state\n", g ? g->Name.text() : "");
        showAiMessage(this, _(kInfoTitle), toWxString(text));
        return;
    }
    AIStringList names;
    HRShimLocationList locations;
    // For an inactive joint both lists stay empty, and the dialog opens without shims.
    if (m_def->Active)
        for (const HRShimRow& row : readRows()) {
            // A blank reference is left out of both lists, so name and location keep the same
            // index. The dialog therefore numbers the shims without gaps: if rows 1 and 3 are
            // filled, they become shims 1 and 2.
            if (row.Ref.isBlank())
                continue;
            names.append(row.Ref, -1);
            locations.push_back(hrShimRowLocation(joint(), row, false));
        }
    // A negative width marks a record without a size yet. Once set it is no longer negative, so
    // later openings keep the recorded width.
    if (m_csInfoRecord && m_csInfoRecord->width < 0)
        m_csInfoRecord->width = aiScale(kInfoFirstWidth);
    HrvShimCSInfoDialog dialog(this, _(kInfoTitle), m_csInfoRecord, g, joint().shimEnd(), names, locations, m_def,
                               m_model);
    runAiModalDialog(dialog);
}

void HrvShimWidget::editReferences() {
    const AIString name = toAIString(m_table->getName());
    // The engine has to know the table's tab and the button before the dialog opens, so that what
    // happens inside the dialog falls under them. Each push is matched by the pop after the
    // dialog, ahead of the early return.
    if (m_engine) {
        m_engine->pushTab(name.text());
        m_engine->buttonPressed(HRShim_References, "CustomReference");
    }
    HrvCustomSysDialog dialog(this, m_engine, _("Reference"), &m_customRecord, m_def, m_bridge, m_newSeg, m_side);
    const int result = runAiTEModalDialog(dialog);
    // The engine's tab is popped also when the dialog was closed by its close box.
    if (m_engine)
        m_engine->popTab();
    if (result != wxID_OK)
        return;
    // The labels and the menu choices both derive from the definition the dialog edits, so both
    // are renewed before the owner is told.
    updateCustomInfo();
    refreshReferenceChoices();
    // The custom system or the shim segment may have changed: the last check's shim system is stale.
    m_owner->paramChanged(kDataChanged);
}

void HrvShimWidget::setAdditionalRowCount() {
    // Counted from the table, not the definition, so a change made earlier on this page is
    // included. With five rows the prompt starts at 2, and entering 4 gives seven rows.
    const int count = m_table->GetNumberRows() - kMainRows;
    int value = count;
    if (!enterAiInteger(this, _("Number of additional rows"), _("Number of additional rows"), &value, AiLimit_Lower, 0,
                        0) ||
        value == count)
        return;
    m_table->setSize(kMainRows + value, -1, true);
    colourAdditionalShimRows(m_table);
    m_owner->paramChanged(kDataChanged);
}

// Shifts all readable thicknesses by the same amount so that the chosen row becomes zero and the
// differences between rows remain. With 5, 8 and 12 and contact on the second row, the cells
// become -3, 0 and 4.
void HrvShimWidget::setContact() {
    AIStringList lines;
    for (int r = 0; r < m_table->GetNumberRows(); ++r) {
        AIString line;
        // The leading row number keeps the lines distinct even when two rows hold the same values,
        // which the search by text below depends on.
        line.appendFormat("%d ", r + 1);
        for (int c = 0; c < HRShimCol_Count; ++c)
            line.appendFormat(" %s", toAIString(m_table->GetCellValue(r, c)).text());
        // The row index travels as the item's tag, so the chosen text leads back to its row.
        lines.append(line, r);
    }
    AIString chosen;
    if (!chooseAiItem(this, &chosen, &lines, nullptr, _("Select location of contact"), _("Select location of contact")))
        return;
    const AIStringListItem* item = lines.find(chosen);
    double r = 0.0;
    // An unreadable thickness in the chosen row ends the method before any cell has been changed.
    if (!item || !readGridNumberCell(m_table, item->tag, HRShimCol_T, &r))
        return;
    // Values are read from and written to the cells as displayed, so no unit conversion is needed.
    const HRSettings& settings = m_model->Settings;
    for (int i = 0; i < m_table->GetNumberRows(); ++i) {
        double v = 0.0;
        // Zero is written directly instead of subtracting. Other rows whose thickness cannot be
        // read are skipped and keep their text.
        if (i == item->tag)
            m_table->SetCellValue(i, HRShimCol_T, toWxString(settings.formatNumber(0.0)));
        else if (readGridNumberCell(m_table, i, HRShimCol_T, &v))
            m_table->SetCellValue(i, HRShimCol_T, toWxString(settings.formatNumber(v - r)));
    }
    m_owner->paramChanged(kDataChanged);
}

// ---- the sketch --------------------------------------------------------------------------------------------------

HrvShimSketch::HrvShimSketch(wxWindow* parent, AComponent* component, int step, int minHeight)
    : HrvSketch(parent, component, step, minHeight) {}

// Joint i lies between segments i and i + 1, hence i + 1 box pitches from the left. The pan offset
// is included, so the markers move along when the picture is dragged.
int HrvShimSketch::jointX(int i) const {
    return (i + 1) * m_boxPitch + m_panOffset + m_boxMargin - m_len[L2];
}

// The given point is the tip. Window y grows downwards, so the base lies m_len[L9] below it and
// reaches m_len[L7] to either side.
void HrvShimSketch::drawTriangle(wxDC& dc, int x, int y, const wxBrush& brush) {
    const wxPoint corners[3] = {wxPoint(x, y), wxPoint(x - m_len[L7], y + m_len[L9]),
                                wxPoint(x + m_len[L7], y + m_len[L9])};
    dc.SetBrush(brush);
    dc.DrawPolygon(3, corners);
}

void HrvShimSketch::drawExtra(wxDC& dc) {
    const int n = m_component->segmentCount();
    const int steps = static_cast<int>(m_component->BuildSteps.size());
    // A stage index outside the build steps gives a null step, and then no joint is drawn as
    // fixed.
    const HRBuildStep* step = m_stageIndex >= 0 && m_stageIndex < steps
                                  ? &m_component->BuildSteps[static_cast<size_t>(m_stageIndex)]
                                  : nullptr;
    dc.SetPen(m_pen);
    // n segments have n - 1 joints, so with fewer than two segments no marker is drawn.
    for (int i = 0; i + 1 < n; ++i) {
        const HRShimDef* def = m_component->joint(i);
        if (!def || !def->Active)
            continue;
        // A joint is fixed when both its segments belong to the step's range. With SegA 2 and SegB
        // 5 these are joints 2, 3 and 4; joint 5 already leads out of the range.
        const bool fixed = step && step->SegA <= i && i < step->SegB;
        drawTriangle(dc, jointX(i), jointY(), fixed ? m_spareBrush : m_addedBrush);
    }

    const int symbolWidth = m_len[L50], gap = m_len[L10];
    const int y0 = jointY() + m_len[L30];
    const int labelY = y0 + m_boxHeight + 3;
    // The legend starts at the margin without the pan offset, so it keeps its horizontal place
    // while the boxes move.
    int x = m_boxMargin;
    const struct {
        bool triangle;
        const wxBrush* brush;
        const char* label;
    } legend[] = {{true, &m_addedBrush, "Shims"},
                  {true, &m_spareBrush, "Fixed"},
                  {false, &m_outsideBrush, "Preview"},
                  {false, &m_addedBrush, "Building"},
                  {false, &m_builtBrush, "AsBuilt"}};
    // Triangles are centred within the width of a box, so that all entries take the same space and
    // their labels line up.
    for (const auto& entry : legend) {
        if (entry.triangle) {
            drawTriangle(dc, x + symbolWidth / 2, y0 + m_len[L3], *entry.brush);
        } else {
            dc.SetBrush(*entry.brush);
            dc.DrawRectangle(x, y0, symbolWidth, m_boxHeight);
        }
        dc.DrawText(entry.label, x, labelY);
        x += symbolWidth + gap;
    }
    // Leaves one entry's width free between the legend and the hints.
    x += symbolWidth + gap;
    dc.DrawText(_("Use mouse left button drag and mouse wheel for navigation"), x, labelY);
    dc.DrawText(wxString::Format("%s ->", hrViewDirectionName(0)), x, y0);
    dc.DrawText(wxString::Format("%s <-", hrViewDirectionName(1)), x + 2 * (2 * symbolWidth + gap), y0);
}
