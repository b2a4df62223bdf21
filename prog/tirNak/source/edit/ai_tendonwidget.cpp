/*
 * Edits a list of tendons: a list box on the left, and on the right the shown tendon's property
 * name and its point table. The page picks the external or internal table by the list's kind. Each
 * table copies points into grid cells in loadGrid, back in storeGrid, and shows the resolved
 * formulas in colourResults. The table's m_tendon decides which tendon is being edited, so grid
 * and name field have to be stored before it changes. The wizard edits a copy, which replaces the
 * tendon when accepted.
 */
#include "edit/ai_tendonwidget.h"

#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_msgdialog.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "bridge/tn_tendon.h"
#include "edit/ai_choosers.h"
#include "edit/ai_tendonwizard.h"
#include "model/proj_baseitem.h"
#include "model/tn_log.h"
#include "model/tn_paramtrees.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

namespace {

const char* const kListName = "AiTendonItemWidgetName";
const char* const kPropFieldName = "AiTendonPropName";
const wxColour kTendonGrey(150, 150, 150);

// The position in these two arrays is what a point stores: "Yes" is 1, "Minimum" is 2. Reordering
// the texts would change the meaning of stored tendons, and entry 0 also serves as the fallback
// for unknown values.
const char* const kYesNo[] = {"No", "Yes"};
const char* const kRadiusModes[] = {"Ignore", "Forced", "Minimum"};

// Internal table columns.
enum {
    // These numbers are grid columns, so the labels and widths in the constructor must follow the
    // same order. kInColumns is the count and stays last.
    kInName = 0,
    kInOffset = 1,
    kInPvTang = 2,
    kInPvTangVal = 3,
    kInPvCp = 4,
    kInEvTang = 5,
    kInEvTangVal = 6,
    kInEvCp = 7,
    kInPvRad = 8,
    kInPvRadVal = 9,
    kInEvRad = 10,
    kInEvRadVal = 11,
    kInResults = 12,
    kInColumns = 13
};
// External table columns.
enum { kExName = 0, kExOffset = 1, kExPvRad = 2, kExEvRad = 3, kExResults = 4, kExColumns = 5 };

AiFormulaWidgetOptions tendonTableOptions() {
    AiFormulaWidgetOptions options;
    options.spacer = 5;
    return options;
}

// Both arrays need at least `count` entries. The widths are given unscaled and pass through
// aiScale here.
void setColumns(wxGrid* grid, const char* const* labels, const int* widths, int count) {
    for (int c = 0; c < count; c++) {
        grid->SetColLabelValue(c, labels[c]);
        grid->SetColSize(c, aiScale(widths[c]));
    }
}

// Gives the column a combo editor offering the names in array order; the owner and grid name go to
// the editor.
void setChoiceColumn(AiGrid* grid, AiRemoteWindowBase* owner, const char* gridName, int col, const char* const* names,
                     int count) {
    wxArrayString items;
    for (int i = 0; i < count; i++)
        items.Add(names[i]);
    grid->setComboColumn(col, new AiGridComboCellEditor(owner, gridName, items));
}

// An index outside the names shows entry 0: a stored radius mode of 5 appears as "Ignore", and the
// next storeGrid writes it back as 0.
const char* choiceText(const char* const* names, int count, int index) {
    return names[index >= 0 && index < count ? index : 0];
}

// The index of the text among the names; 0 for a text outside them.
int choiceIndex(const char* const* names, int count, const wxString& text) {
    for (int i = 0; i < count; i++)
        if (text == names[i])
            return i;
    return 0;
}

AIString cellText(wxGrid* grid, int row, int col) {
    return toAIString(grid->GetCellValue(row, col));
}

} // namespace

// Prefers the sketch of the whole bridge. With just a group sketch it builds a bridge sketch of
// one group, so the code using it deals with a single form. With neither, the sketch is left empty
// instead of keeping the content of an earlier call.
void TendonPointSelector::fillSketch() {
    if (m_sourceBridgeSketch) {
        m_bridgeSketch = *m_sourceBridgeSketch;
        return;
    }
    m_bridgeSketch.clear();
    if (!m_sourceGroupSketch)
        return;
    m_bridgeSketch.resize(1);
    m_bridgeSketch.m_segGroupSketches[0] = *m_sourceGroupSketch;
}

// ---- the point tables ----

AiTendonItemWidget::AiTendonItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, int cols, const wxString& gridName,
                                       TirNakParamTrees* values, const TNNumberFormat* format,
                                       TendonPointSelector* selector)
    : AiFormulaWidget(parent, owner, cols, gridName, format, tendonTableOptions()), m_tendon(nullptr), m_values(values),
      m_selector(selector) {}

// Shared by both tables; className just labels the log line. No tendon means nothing to resolve
// and 0 errors, while an invalid parameter tree counts as one error and leaves the formulas as
// they are.
int AiTendonItemWidget::resolveTendon(AIStringList* errors, const char* className) {
    if (!m_tendon)
        return 0;
    if (!m_values || !m_values->m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "%s::resolveAndLogErrors: invalid m_localParamTree or m_tendonItem", className);
        return 1;
    }
    return m_tendon->resolveFormulas(m_values, errors, nullptr);
}

// Appends one formula to the text for the results column and colours its own cell. A good offset
// followed by a failed radius gives the offset's value, then " | error". The return value tells
// the caller whether the whole row may be shown green.
bool AiTendonItemWidget::listFormula(AIString* text, int row, int col, const TNFormula& formula) {
    if (!text->isEmpty())
        text->append(" | ");
    const bool ok = formula.m_state == TNParam_Ok;
    text->append(ok ? formula.valueText(m_format) : AIString("error"));
    aiSetCellBackground(m_grid, row, col, ok ? *wxWHITE : kAiFormulaRed);
    return ok;
}

// Marks the cell read-only as well, since its text is output that storeGrid does not read back.
void AiTendonItemWidget::setResultsCell(int row, int col, const AIString& text, bool failed) {
    m_grid->SetCellValue(row, col, toWxString(text));
    aiSetCellReadOnly(m_grid, row, col);
    aiSetCellBackground(m_grid, row, col, failed ? kAiFormulaRed : kAiFormulaGreen);
}

// The grid name passed to the base is what change reports carry.
AiTendonExternItemWidget::AiTendonExternItemWidget(wxWindow* parent, AiRemoteWindowBase* owner,
                                                   TirNakParamTrees* values, const TNNumberFormat* format,
                                                   TendonPointSelector* selector)
    : AiTendonItemWidget(parent, owner, kExColumns, "AiTendonExternItemGridName", values, format, selector) {
    // One label and one width per external column, in the order of the kEx constants.
    static const char* const labels[] = {"Name", "Offset", "PVRadius", "EVRadius", "Results"};
    static const int widths[] = {150, 70, 70, 70, 150};
    setColumns(m_grid, labels, widths, kExColumns);
    aiSetGridColReadOnly(m_grid, kExResults);
}

// Shows the formula texts, not their values; the values appear in the results column after
// resolving. Without a tendon the grid is emptied and disabled, so no rows can be typed that
// belong to nothing.
void AiTendonExternItemWidget::loadGrid() {
    if (!m_tendon) {
        m_grid->setSize(0, -1, false);
        Enable(false);
        return;
    }
    Enable(true);
    const int rows = m_tendon->m_count;
    m_grid->setSize(rows, -1, false);
    m_grid->BeginBatch();
    for (int r = 0; r < rows; r++) {
        const AiTendonPt& p = m_tendon->m_points[r];
        m_grid->SetCellValue(r, kExName, toWxString(p.m_name));
        m_grid->SetCellValue(r, kExOffset, toWxString(p.m_offset.m_text));
        m_grid->SetCellValue(r, kExPvRad, toWxString(p.m_pvRadiusVal.m_text));
        m_grid->SetCellValue(r, kExEvRad, toWxString(p.m_evRadiusVal.m_text));
    }
    m_grid->EndBatch();
    // Runs after the cells are filled, because the colours have to describe the tendon now shown
    // and not the one before it.
    resolveAndLog(false);
}

int AiTendonExternItemWidget::resolveAndLogErrors(AIStringList* errors) {
    return resolveTendon(errors, "AiTendonExternItemWidget");
}

// The grid decides the number of points: with 5 rows left of 7, the tendon is cut to 5 points. The
// resize comes first so that m_points has an entry for each row. Without a tendon the grid content
// is dropped.
void AiTendonExternItemWidget::storeGrid() {
    if (!m_tendon)
        return;
    const int rows = m_grid->GetNumberRows();
    m_tendon->resizePoints(rows);
    for (int r = 0; r < rows; r++) {
        AiTendonPt& p = m_tendon->m_points[r];
        p.m_name = cellText(m_grid, r, kExName);
        p.m_offset.m_text = cellText(m_grid, r, kExOffset);
        p.m_pvRadiusVal.m_text = cellText(m_grid, r, kExPvRad);
        p.m_evRadiusVal.m_text = cellText(m_grid, r, kExEvRad);
    }
}

void AiTendonExternItemWidget::colourResults() {
    if (!m_tendon)
        return;
    // Tendon and grid can differ in length while rows are added or removed, so just the rows
    // present in both are coloured.
    const int rows = std::min(m_tendon->m_count, m_grid->GetNumberRows());
    m_grid->BeginBatch();
    for (int r = 0; r < rows; r++) {
        const AiTendonPt& p = m_tendon->m_points[r];
        AIString text;
        bool ok = listFormula(&text, r, kExOffset, p.m_offset);
        // The first and last point have their radius cells greyed and left out of the results, so
        // a bad radius text there does not turn the row red. With three points, just the middle
        // one lists its radii.
        if (r == 0 || r == rows - 1) {
            aiSetCellBackground(m_grid, r, kExPvRad, kTendonGrey);
            aiSetCellBackground(m_grid, r, kExEvRad, kTendonGrey);
        } else {
            // listFormula stands before `&& ok` on purpose: the other way round, an earlier
            // failure would skip the call, and this cell would get neither text nor colour.
            ok = listFormula(&text, r, kExPvRad, p.m_pvRadiusVal) && ok;
            ok = listFormula(&text, r, kExEvRad, p.m_evRadiusVal) && ok;
        }
        setResultsCell(r, kExResults, text, !ok);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

AiTendonInternItemWidget::AiTendonInternItemWidget(wxWindow* parent, AiRemoteWindowBase* owner,
                                                   TirNakParamTrees* values, const TNNumberFormat* format,
                                                   TendonPointSelector* selector)
    : AiTendonItemWidget(parent, owner, kInColumns, "AiTendonInternItemGridName", values, format, selector) {
    // "Val" and "Cp" occur more than once, so code has to address these columns by the kIn
    // constants and not by their labels.
    static const char* const labels[] = {"Name", "Offset", "PVTang", "Val",   "Cp",  "EVTang", "Val",
                                         "Cp",   "PVRad",  "Val",    "EVRad", "Val", "Results"};
    static const int widths[] = {70, 50, 50, 30, 30, 50, 30, 30, 50, 30, 50, 30, 150};
    setColumns(m_grid, labels, widths, kInColumns);
    const char* gridName = "AiTendonInternItemGridName";
    // The number of choices here must agree with the array and with the counts used in loadGrid
    // and storeGrid.
    setChoiceColumn(m_grid, this, gridName, kInPvTang, kYesNo, 2);
    setChoiceColumn(m_grid, this, gridName, kInEvTang, kYesNo, 2);
    setChoiceColumn(m_grid, this, gridName, kInPvRad, kRadiusModes, 3);
    setChoiceColumn(m_grid, this, gridName, kInEvRad, kRadiusModes, 3);
    aiSetGridColReadOnly(m_grid, kInResults);
}

// Works as in the external table, with the choice columns shown as words. Numbers become words
// through choiceText, and storeGrid turns them back with choiceIndex.
void AiTendonInternItemWidget::loadGrid() {
    if (!m_tendon) {
        m_grid->setSize(0, -1, false);
        Enable(false);
        return;
    }
    Enable(true);
    const int rows = m_tendon->m_count;
    m_grid->setSize(rows, -1, false);
    m_grid->BeginBatch();
    for (int r = 0; r < rows; r++) {
        const AiTendonPt& p = m_tendon->m_points[r];
        m_grid->SetCellValue(r, kInName, toWxString(p.m_name));
        m_grid->SetCellValue(r, kInOffset, toWxString(p.m_offset.m_text));
        m_grid->SetCellValue(r, kInPvTang, choiceText(kYesNo, 2, p.m_pvTang));
        m_grid->SetCellValue(r, kInPvTangVal, toWxString(p.m_pvTangentVal.m_text));
        m_grid->SetCellValue(r, kInPvCp, toWxString(p.m_pvCp));
        m_grid->SetCellValue(r, kInEvTang, choiceText(kYesNo, 2, p.m_evTang));
        m_grid->SetCellValue(r, kInEvTangVal, toWxString(p.m_evTangentVal.m_text));
        m_grid->SetCellValue(r, kInEvCp, toWxString(p.m_evCp));
        m_grid->SetCellValue(r, kInPvRad, choiceText(kRadiusModes, 3, p.m_pvRadius));
        m_grid->SetCellValue(r, kInPvRadVal, toWxString(p.m_pvRadiusVal.m_text));
        m_grid->SetCellValue(r, kInEvRad, choiceText(kRadiusModes, 3, p.m_evRadius));
        m_grid->SetCellValue(r, kInEvRadVal, toWxString(p.m_evRadiusVal.m_text));
    }
    m_grid->EndBatch();
    resolveAndLog(false);
}

// Puts the default choices into new rows, which would otherwise show blank cells although
// storeGrid reads a blank as entry 0. The range is clipped at both ends: -1 to 3 in a grid of two
// rows fills rows 0 and 1.
void AiTendonInternItemWidget::initRows(int first, int last) {
    for (int r = std::max(first, 0); r <= last && r < m_grid->GetNumberRows(); r++) {
        m_grid->SetCellValue(r, kInPvTang, kYesNo[0]);
        m_grid->SetCellValue(r, kInEvTang, kYesNo[0]);
        m_grid->SetCellValue(r, kInPvRad, kRadiusModes[0]);
        m_grid->SetCellValue(r, kInEvRad, kRadiusModes[0]);
    }
}

int AiTendonInternItemWidget::resolveAndLogErrors(AIStringList* errors) {
    return resolveTendon(errors, "AiTendonInternItemWidget");
}

// The grid's row count becomes the point count, as in the external table. Tangent values and radii
// are stored even while their choice switches them off, so turning the choice on again brings the
// old text back.
void AiTendonInternItemWidget::storeGrid() {
    if (!m_tendon)
        return;
    const int rows = m_grid->GetNumberRows();
    m_tendon->resizePoints(rows);
    // The cell shows what was stored, so that a pasted text outside the list does not stay on screen.
    auto storeChoice = [this](int r, int col, const char* const* names, int count) {
        // Reading and correcting in one step: a pasted "yes" gives index 0, and the cell then
        // changes to "No".
        const int index = choiceIndex(names, count, m_grid->GetCellValue(r, col));
        if (m_grid->GetCellValue(r, col) != names[index])
            m_grid->SetCellValue(r, col, names[index]);
        return index;
    };
    for (int r = 0; r < rows; r++) {
        AiTendonPt& p = m_tendon->m_points[r];
        p.m_name = cellText(m_grid, r, kInName);
        p.m_offset.m_text = cellText(m_grid, r, kInOffset);
        p.m_pvTang = storeChoice(r, kInPvTang, kYesNo, 2);
        p.m_pvTangentVal.m_text = cellText(m_grid, r, kInPvTangVal);
        p.m_pvCp = cellText(m_grid, r, kInPvCp);
        p.m_evTang = storeChoice(r, kInEvTang, kYesNo, 2);
        p.m_evTangentVal.m_text = cellText(m_grid, r, kInEvTangVal);
        p.m_evCp = cellText(m_grid, r, kInEvCp);
        p.m_pvRadius = storeChoice(r, kInPvRad, kRadiusModes, 3);
        p.m_pvRadiusVal.m_text = cellText(m_grid, r, kInPvRadVal);
        p.m_evRadius = storeChoice(r, kInEvRad, kRadiusModes, 3);
        p.m_evRadiusVal.m_text = cellText(m_grid, r, kInEvRadVal);
    }
}

void AiTendonInternItemWidget::colourResults() {
    if (!m_tendon)
        return;
    const int rows = std::min(m_tendon->m_count, m_grid->GetNumberRows());
    m_grid->BeginBatch();
    for (int r = 0; r < rows; r++) {
        const AiTendonPt& p = m_tendon->m_points[r];
        AIString text;
        bool ok = listFormula(&text, r, kInOffset, p.m_offset);
        // Handles a value that depends on a choice. When it is switched off, the cell goes grey
        // and its formula is neither listed nor counted, so an error in it leaves the row green.
        auto optional = [&](bool listed, int col, const TNFormula& formula) {
            if (listed)
                ok = listFormula(&text, r, col, formula) && ok;
            else
                aiSetCellBackground(m_grid, r, col, kTendonGrey);
        };
        // Tangents count when the choice is exactly "Yes"; radii count for both "Forced" and
        // "Minimum", which is why that test is against 0.
        optional(p.m_pvTang == 1, kInPvTangVal, p.m_pvTangentVal);
        optional(p.m_evTang == 1, kInEvTangVal, p.m_evTangentVal);
        optional(p.m_pvRadius != 0, kInPvRadVal, p.m_pvRadiusVal);
        optional(p.m_evRadius != 0, kInEvRadVal, p.m_evRadiusVal);
        // The Cp cells hold plain text and no formula, so they are coloured with the tangent
        // choice and add nothing to the results.
        aiSetCellBackground(m_grid, r, kInPvCp, p.m_pvTang == 1 ? *wxWHITE : kTendonGrey);
        aiSetCellBackground(m_grid, r, kInEvCp, p.m_evTang == 1 ? *wxWHITE : kTendonGrey);
        setResultsCell(r, kInResults, text, !ok);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

// ---- the page ----

// clang-format off
wxBEGIN_EVENT_TABLE(AiTendonWidget, wxWindow)
    EVT_SIZE(AiTendonWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiTendonWidget::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiTendonWidget::AiTendonWidget(wxWindow* parent, AiRemoteWindowBase* owner, AiTendonList* list,
                                   TirNakParamTrees* values, const TNNumberFormat* format,
                                   TendonPointSelector* selector)
    : wxWindow(parent, wxID_ANY), m_owner(owner), m_list(list), m_selector(selector) {
    // The right-hand controls are children of the static box, and their button events travel up to
    // this window's event table.
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    left->AddSpacer(aiScale(5));
    m_listBox = new AiItemsListBox(this, this, wxSize(aiScale(100), -1));
    m_listBox->canEdit = false;
    left->Add(m_listBox, 100);
    row->Add(left, 0, wxEXPAND);

    m_box = new wxStaticBox(this, wxID_ANY, "Current:");
    wxStaticBoxSizer* right = new wxStaticBoxSizer(m_box, wxVERTICAL);
    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_wizardButton = new wxButton(m_box, AiTendon_Wizard, "Wizard", wxDefaultPosition, aiScaledRowSize(80, -2));
    m_wizardButton->SetToolTip("Select tendon points by graphical user interface");
    buttons->Add(m_wizardButton, 0, wxALL, aiScale(1));
    m_propButton = new wxButton(m_box, AiTendon_PropButton, "TendonProp", wxDefaultPosition, aiScaledRowSize(80, -2));
    m_propButton->SetToolTip("Set tendon propperties by project data");
    buttons->Add(m_propButton, 0, wxALL, aiScale(1));
    // The field is bound to m_propName, a buffer of the page, not to the tendon. takePropName
    // carries the text over to the shown tendon.
    m_propField = new AiLabelCtrl(m_box, this, kPropFieldName, &m_propName, true, -2);
    buttons->Add(m_propField, 100, wxEXPAND | wxALL, aiScale(1));
    right->Add(buttons, 0, wxEXPAND);
    // The table reports its edits straight to the host, which marks itself changed.
    if (list && list->m_kind != 0)
        m_itemWidget = new AiTendonExternItemWidget(m_box, owner, values, format, selector);
    else
        m_itemWidget = new AiTendonInternItemWidget(m_box, owner, values, format, selector);
    right->Add(m_itemWidget, 100, wxEXPAND);
    row->Add(right, 100, wxEXPAND);
    SetSizer(row);
    // Needs the list box, box, buttons, field and table made above, since it fills or updates them
    // all.
    reloadFromList();
}

// The event is not passed on, so the layout has to be done here.
void AiTendonWidget::OnSize(wxSizeEvent&) {
    Layout();
}

void AiTendonWidget::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiTendon_Wizard:
            runWizard();
            break;
        case AiTendon_PropButton:
            chooseTendonProp();
            break;
        default:
            // The table's own buttons are handled by the table.
            event.Skip();
            break;
    }
}

// The table's pointer is the single record of what is shown; null means the page is empty.
AiTendon* AiTendonWidget::shownTendon() const {
    return m_itemWidget->m_tendon;
}

// Reports an edit of the name field to the host. The tendon does not have the new text yet at this
// point; storeCurrent or a change of selection brings it over.
void AiTendonWidget::paramChanged(const char* name) {
    if (m_owner)
        m_owner->paramChanged(name);
}

// Shows what the list now marks as current, without storing the old content first. Callers with
// edits worth keeping must call storeCurrent before. An index outside the list, as in an empty
// one, shows no tendon.
void AiTendonWidget::reloadFromList() {
    AiTendon* current = nullptr;
    if (m_list && m_list->m_currentIndex >= 0 && m_list->m_currentIndex < m_list->m_count)
        current = m_list->m_tendons[m_list->m_currentIndex];
    // Comes before the list box refresh, so that a selection reported by the refresh already finds
    // the right tendon shown.
    showTendon(current);
    updateButtons();
    updateTitle();
    m_listBox->refresh();
}

// Brings both editing places, the grid and the name field, into the shown tendon; the host needs
// this before it reads the list.
void AiTendonWidget::storeCurrent() {
    m_itemWidget->resolveFormulas();
    takePropName();
}

// Does nothing while no tendon is shown, so the text left in the buffer cannot end up in a tendon
// by accident.
void AiTendonWidget::takePropName() {
    if (AiTendon* tendon = shownTendon())
        tendon->m_tendonPropName = m_propName;
}

// Switches the page to another tendon without saving the previous one. For null, the name field
// keeps its text, which is harmless because takePropName then finds no tendon.
void AiTendonWidget::showTendon(AiTendon* tendon) {
    m_itemWidget->m_tendon = tendon;
    m_itemWidget->loadGrid();
    // The field belongs to the shown tendon from now on: the list box may report a selection at once.
    if (tendon) {
        m_propName = tendon->m_tendonPropName;
        m_propField->updateFromValue(nullptr);
    }
}

// The grid is dealt with while m_tendon still points to the old tendon; after the switch,
// storeGrid would write the old rows into the new one. An index outside the list shows nothing and
// leaves m_currentIndex as it was.
void AiTendonWidget::storeAndShow(int index) {
    m_itemWidget->resolveFormulas();
    if (!m_list || index < 0 || index >= m_list->m_count) {
        showTendon(nullptr);
        return;
    }
    showTendon(m_list->m_tendons[index]);
    m_list->m_currentIndex = index;
}

// Takes the name field first, because the field still belongs to the tendon shown so far.
void AiTendonWidget::itemSelected(int index) {
    takePropName();
    // Selecting the tendon that is already shown does not reload it, so unsaved cells survive a
    // repeated report from the list box. The shownTendon test still loads the current index when
    // the page is empty.
    const bool valid = m_list && index >= 0 && index < m_list->m_count;
    if (!(valid && shownTendon() && index == m_list->m_currentIndex))
        storeAndShow(index);
    updateTitle();
    updateButtons();
}

// Appends the names in list order, so a row of the list box equals an index into m_tendons. An
// index out of range is reported as -1, no selection.
void AiTendonWidget::getItems(wxArrayString& names, int& current) {
    current = -1;
    if (!m_list)
        return;
    for (int i = 0; i < m_list->m_count; i++)
        names.Add(toWxString(m_list->m_tendons[i]->m_name));
    if (m_list->m_currentIndex >= 0 && m_list->m_currentIndex < m_list->m_count)
        current = m_list->m_currentIndex;
}

// Gathers the names in use so that the input dialog can refuse a duplicate. False means that no
// name was given, and the callers then leave the list unchanged.
bool AiTendonWidget::askTendonName(AIString* name, const char* preset) {
    AIStringList taken;
    for (int i = 0; m_list && i < m_list->m_count; i++)
        taken.append(m_list->m_tendons[i]->m_name, -1);
    return enterUniqueName(this, name, preset, "Type item name", "Type item name", &taken);
}

void AiTendonWidget::listChanged() {
    if (m_owner)
        m_owner->gridChanged(kListName);
}

// Asks for the name before touching the list, so a cancelled dialog leaves no nameless tendon
// behind.
void AiTendonWidget::appendItem() {
    if (!m_list)
        return;
    AIString name;
    if (!askTendonName(&name, ""))
        return;
    // The field's text belongs to the tendon shown so far, as when another is shown.
    takePropName();
    // Must precede showTendon, while the grid still belongs to the previous tendon.
    m_itemWidget->resolveFormulas();
    AiTendon* tendon = m_list->insertNewTendon(-1);
    if (!tendon)
        return;
    tendon->m_name = name;
    showTendon(tendon);
    m_listBox->refresh();
    listChanged();
    updateTitle();
    updateButtons();
}

// Copies the shown tendon to the place right after the current one, with a proposed name such as
// "T1 Cl" for "T1".
void AiTendonWidget::cloneItem() {
    AiTendon* shown = shownTendon();
    if (!shown || !m_list)
        return;
    AIString preset = shown->m_name;
    preset.append(" Cl");
    AIString name;
    if (!askTendonName(&name, preset.text()))
        return;
    // Field and grid are stored before the copy is made, so the clone includes edits not yet
    // saved.
    takePropName();
    m_itemWidget->resolveFormulas();
    AiTendon* copy = m_list->insertNewTendon(m_list->m_currentIndex + 1);
    if (!copy)
        return;
    *copy = *shown;
    // Follows the assignment, which has just overwritten the copy's name with the original's.
    copy->m_name = name;
    showTendon(copy);
    m_listBox->refresh();
    listChanged();
    updateTitle();
    updateButtons();
}

// The question names the shown tendon, while the removal goes by m_currentIndex, so both must
// refer to the same tendon. Edits in the grid are dropped, not stored.
void AiTendonWidget::deleteItem() {
    AiTendon* shown = shownTendon();
    if (!shown || !m_list)
        return;
    AIString question;
    question.appendFormat("Sure to delete item '%s'?", shown->m_name.text());
    if (!askAiYesNo(this, "Confirm delete", toWxString(question)))
        return;
    // The table lets go of the tendon first: nothing is stored into it once it is gone.
    showTendon(nullptr);
    m_list->removeAt(m_list->m_currentIndex);
    // Takes over whatever index the list holds after the removal, or shows an empty page when it
    // is out of range.
    reloadFromList();
    listChanged();
}

// With no row selected the index is wxNOT_FOUND, which is -1, and itemSelected then empties the
// page.
void AiTendonWidget::editItem() {
    itemSelected(m_listBox->GetSelection());
}

// Changes the name in the tendon itself; the grid and the property name field are not involved, so
// nothing has to be stored first.
void AiTendonWidget::renameItem() {
    AiTendon* shown = shownTendon();
    if (!shown)
        return;
    AIString name;
    if (!askTendonName(&name, shown->m_name.text()))
        return;
    shown->m_name = name;
    listChanged();
    updateTitle();
}

void AiTendonWidget::updateButtons() {
    AiTendon* shown = shownTendon();
    m_wizardButton->Enable(shown != nullptr);
    m_propButton->Enable(shown != nullptr);
    m_propField->Enable(shown != nullptr);
}

void AiTendonWidget::updateTitle() {
    AiTendon* shown = shownTendon();
    m_box->SetLabel(shown ? wxString("Current: ") + toWxString(shown->m_name) : wxString("Empty"));
}

wxString AiTendonWidget::getTitle() const {
    return m_box->GetLabel();
}

// Puts the chosen name into the buffer and the field; the shown tendon receives it with the next
// takePropName. Cancelling the chooser changes nothing and sends no report.
void AiTendonWidget::chooseTendonProp() {
    if (!m_selector || !m_selector->m_tirNakProject) {
        showAiMessage(this, "Invalid configuration!",
                      "!m_tpSelector || !m_tpSelector->m_tirNakProject, programmers error!");
        return;
    }
    AIString name;
    if (!aiChooseItemName(&name, m_propName, m_selector->m_tirNakProject, ProjBaseItem_TendonProp))
        return;
    m_propName = name;
    // Setting the bound variable alone would leave the old text on screen.
    m_propField->updateFromValue(nullptr);
    if (m_owner)
        m_owner->paramChanged(kPropFieldName);
}

// The checks run before anything is stored, so a refused start has no effect on the tendon. After
// them the order is fixed: store the screen, copy the tendon, have the sketch rebuilt, then open
// the wizard.
void AiTendonWidget::runWizard() {
    if (!m_selector || !m_selector->m_editFrame) {
        showAiMessage(this, "Internal error!", "!m_tpSelector->m_editFrame, programmers error");
        return;
    }
    AiTendon* shown = shownTendon();
    if (!shown) {
        showAiMessage(this, "No Tendon Selected", "Please select or create a tendon befor using this wirzard!");
        return;
    }
    // The wizard works on the tendon as it stands on screen, not as last stored.
    takePropName();
    m_itemWidget->resolveFormulas();
    // The wizard gets a copy, so cancelling leaves the tendon as it was without any undo.
    AiTendon working(*shown);
    wxCommandEvent rebuild(wxEVT_BUTTON, AiTendon_RebuildSketch);
    rebuild.SetEventObject(this);
    // ProcessEvent returns after the handlers have run, so a sketch rebuilt by the frame is ready
    // for fillSketch. A posted event would be handled too late.
    m_selector->m_editFrame->GetEventHandler()->ProcessEvent(rebuild);
    m_selector->fillSketch();
    if (!aiRunTendonWizard(this, &working, m_selector))
        return;
    *shown = working;
    // Refills the grid from the accepted points at once; otherwise the next storeGrid would write
    // the old rows over them.
    m_itemWidget->loadGrid();
    if (m_owner)
        m_owner->paramChanged(kPropFieldName);
}
