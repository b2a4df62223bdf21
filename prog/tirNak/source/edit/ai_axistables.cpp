/*
 * Shows rows of axis data as editable grids and writes the typed text back into the model. A
 * static rule record per table says which column holds a name, a formula, a choice or results;
 * AiAxisTableWidget runs all loading, storing, paste checks and colouring from it, while each
 * derived class only hands out pointers into its own rows. loadGrid copies model to grid,
 * storeGrid rebuilds the model rows from the grid, resolveAndLogErrors evaluates the formulas
 * against the axis's local parameter tree, and colourResults then reads their states. The formula
 * and choice numbers in the column tables must therefore match the order used by each class's
 * rowFormula and rowChoice. The station point table follows the same cycle with its own fixed
 * three columns.
 */
#include "edit/ai_axistables.h"

#include "ai_cliptext.h"
#include "ai_grideditors.h"
#include "ai_stringlist.h"
#include "ai_typedtext.h"
#include "ai_wxstring.h"
#include "axis/biaxis.h"
#include "edit/ai_paramswidget.h"
#include "model/tn_log.h"

#include <vector>

// A namespace-scope const has internal linkage by default in C++; the extern declaration in the
// included header is what makes this object visible to other sources.
const wxColour kAiAxisGrey(150, 150, 150);

namespace {

// The position of a name in these lists is the integer stored in the row, so reordering or
// inserting names changes the meaning of existing data. The counts in the choice lists below are
// written by hand and must follow any change in length.
const char* const kTransNames[] = {"A", "Len", "CCA", "CCLen", "ParA", "ParLen", "SinusL", "SinLApr"};
const char* const kElemNames[] = {"Line", "Arc", "ClothS", "ClothE", "CubePS", "CubePE", "ClothR"};
const char* const kFormNames[] = {"Parab", "Arc"};
const char* const kElevParamNames[] = {"Radius", "Length", "StaLen", "KValue"};
const char* const kSideParamNames[] = {"Radius", "Length"};
const char* const kNodeFormNames[] = {"Line", "Step", "Parab", "Cubic", "ParEnd"};

// The position here is the choice number used by the columns: Type1 is choice 0 and Type2 is
// choice 1. Both offer the same names but are stored in separate fields.
const AiAxisChoiceList kTransChoices[] = {{kTransNames, 8}, {kTransNames, 8}};
const AiAxisChoiceList kElemChoices[] = {{kElemNames, 7}};
// Choice 1 offers four names here but only two in the side list below, although the side elevation
// table stores into the same node type as this one. A stored 3 reads "KValue" here and falls back
// to "Radius" there.
const AiAxisChoiceList kElevChoices[] = {{kFormNames, 2}, {kElevParamNames, 4}};
const AiAxisChoiceList kSideChoices[] = {{kFormNames, 2}, {kSideParamNames, 2}};
const AiAxisChoiceList kNodeFormChoices[] = {{kNodeFormNames, 5}};

// The last number of an entry counts within its kind, not across the grid: "P1" is grid column 4
// but formula 2, the third entry of the array in rowFormula. Moving a column is harmless to that
// mapping, but the grey ranges and paste counts in the rules refer to grid positions and must move
// with it.
const AiAxisColumn kKneeColumns[] = {
    {"Name", 50, AiAxisCol_Name, 0},    {"Easting", 70, AiAxisCol_Formula, 0}, {"Northing", 70, AiAxisCol_Formula, 1},
    {"Type1", 50, AiAxisCol_Choice, 0}, {"P1", 40, AiAxisCol_Formula, 2},      {"R", 40, AiAxisCol_Formula, 3},
    {"Type2", 50, AiAxisCol_Choice, 1}, {"P2", 40, AiAxisCol_Formula, 4},      {"Values", 100, AiAxisCol_Values, 0}};
const AiAxisColumn kElemColumns[] = {{"Name", 50, AiAxisCol_Name, 0},        {"Easting", 70, AiAxisCol_Formula, 0},
                                     {"Northing", 70, AiAxisCol_Formula, 1}, {"Type", 50, AiAxisCol_Choice, 0},
                                     {"P1Phi0", 70, AiAxisCol_Formula, 2},   {"Values", 100, AiAxisCol_Values, 0}};
const AiAxisColumn kShearColumns[] = {{"Name", 50, AiAxisCol_Name, 0},      {"Station", 50, AiAxisCol_Formula, 0},
                                      {"Height", 50, AiAxisCol_Formula, 1}, {"Form", 50, AiAxisCol_Choice, 0},
                                      {"Param", 50, AiAxisCol_Choice, 1},   {"P", 50, AiAxisCol_Formula, 2},
                                      {"Values", 100, AiAxisCol_Values, 0}};
// The name sits behind the formulas here, so formula numbers and grid columns happen to coincide.
// Shared code must still go through columnOf, since in the tables that start with a name they
// differ by one or more.
const AiAxisColumn kPolygonColumns[] = {{"East", 50, AiAxisCol_Formula, 0},   {"North", 50, AiAxisCol_Formula, 1},
                                        {"Height", 50, AiAxisCol_Formula, 2}, {"Station", 50, AiAxisCol_Formula, 3},
                                        {"Name", 50, AiAxisCol_Name, 0},      {"Values", 100, AiAxisCol_Values, 0}};
// Without a name column storeGrid takes the path that saves and restores names by row; this
// table's rowName gives null, so nothing is saved for it.
const AiAxisColumn kParamNodeColumns[] = {{"Station", 50, AiAxisCol_Formula, 0},
                                          {"Value", 50, AiAxisCol_Formula, 1},
                                          {"Form", 50, AiAxisCol_Choice, 0},
                                          {"Values", 100, AiAxisCol_Values, 0}};
// No name column, yet the nodes do have names: storeGrid carries them over by row position,
// because the grid cannot supply them.
const AiAxisColumn kSidePlanColumns[] = {{"Station", 50, AiAxisCol_Formula, 0}, {"Offset", 50, AiAxisCol_Formula, 1},
                                         {"Skew", 50, AiAxisCol_Formula, 2},    {"Form", 50, AiAxisCol_Choice, 0},
                                         {"Param", 50, AiAxisCol_Choice, 1},    {"P", 50, AiAxisCol_Formula, 3},
                                         {"Values", 100, AiAxisCol_Values, 0}};
const AiAxisColumn kSideElevColumns[] = {{"Station", 50, AiAxisCol_Formula, 0}, {"Offset", 50, AiAxisCol_Formula, 1},
                                         {"Form", 50, AiAxisCol_Choice, 0},     {"Param", 50, AiAxisCol_Choice, 1},
                                         {"P", 50, AiAxisCol_Formula, 2},       {"Values", 100, AiAxisCol_Values, 0}};

// Expands to two initialisers, the pointer and the element count. It needs the array itself, as
// sizeof on a pointer would give a wrong count, and a table without choices has to write nullptr
// and 0 by hand.
#define AI_COLUMNS(list) list, static_cast<int>(sizeof(list) / sizeof(list[0]))

// class, grid, columns, choices, formulas, paste, end-row formulas, grey columns, grey first row only, scaled
const AiAxisTableRules kKneeRules = {"AiAxisPlanViewKEKneesWidget",
                                     "AiAxisPlanViewGridName",
                                     AI_COLUMNS(kKneeColumns),
                                     AI_COLUMNS(kTransChoices),
                                     5,
                                     5,
                                     2,
                                     3,
                                     7,
                                     false,
                                     true};
// The -1 keeps all three formulas evaluated in every row. Only the Type cell of the first row
// turns grey, as greyFirst and greyLast are both 3.
const AiAxisTableRules kElemRules = {"AiAxisPlanViewElemsWidget",
                                     "AiAxisPlanElemsGridName",
                                     AI_COLUMNS(kElemColumns),
                                     AI_COLUMNS(kElemChoices),
                                     3,
                                     3,
                                     -1,
                                     3,
                                     3,
                                     true,
                                     true};
// End rows evaluate Station and Height; Form, Param and P, columns 3 to 5, are grey there. The
// grey range should cover only formula columns that are not evaluated, because grey is painted
// last and would hide a red error cell.
const AiAxisTableRules kShearRules = {"AiAxisShearPlanWidget",
                                      "AiAxisShearPlanGridName",
                                      AI_COLUMNS(kShearColumns),
                                      AI_COLUMNS(kElevChoices),
                                      3,
                                      3,
                                      2,
                                      3,
                                      5,
                                      false,
                                      true};
// With no choice column the null choice list is never read: the loops that look up choices test
// the column kind or run up to choiceCount, which is 0.
const AiAxisTableRules kPolygonRules = {"AiAxisPolygonWidget",
                                        "AiAxisPolygonGridName",
                                        AI_COLUMNS(kPolygonColumns),
                                        nullptr,
                                        0,
                                        4,
                                        5,
                                        -1,
                                        -1,
                                        -1,
                                        false,
                                        true};
const AiAxisTableRules kParamNodeRules = {"AiAxisParamsItemWidget",
                                          "AiAxisParamsItemGridName",
                                          AI_COLUMNS(kParamNodeColumns),
                                          AI_COLUMNS(kNodeFormChoices),
                                          2,
                                          2,
                                          -1,
                                          -1,
                                          -1,
                                          false,
                                          true};
// End rows evaluate the first three formulas, Station, Offset and Skew, which leaves Form, Param
// and P in columns 3 to 5 grey.
const AiAxisTableRules kSidePlanRules = {"AiAxisSidePlanItemWidget",
                                         "AiAxisSidePlanItemGridName",
                                         AI_COLUMNS(kSidePlanColumns),
                                         AI_COLUMNS(kSideChoices),
                                         4,
                                         4,
                                         3,
                                         3,
                                         5,
                                         false,
                                         true};
// The one table whose column widths are used as written instead of going through aiScale. Without
// a Skew column everything sits one place further left than in the side plan, hence grey columns 2
// to 4.
const AiAxisTableRules kSideElevRules = {"AiAxisSideItemWidget",
                                         "AiAxisSideItemGridName",
                                         AI_COLUMNS(kSideElevColumns),
                                         AI_COLUMNS(kSideChoices),
                                         3,
                                         3,
                                         2,
                                         2,
                                         4,
                                         false,
                                         false};

#undef AI_COLUMNS

// Used by both constructors that derive directly from AiFormulaWidget, so the row tables and the
// station point table get the same spacing.
AiFormulaWidgetOptions axisTableOptions() {
    AiFormulaWidgetOptions options;
    options.spacer = 5;
    return options;
}

// Works on a copy: the model receives the trimmed text while the grid cell keeps what was typed
// until the next loadGrid.
AIString trimmedCell(wxGrid* grid, int row, int col) {
    AIString text = toAIString(grid->GetCellValue(row, col));
    aiTrimTyped(text);
    return text;
}

} // namespace

// The base class is initialised before m_rules, so its arguments come from the parameter. The
// rules are held by reference and must outlive the widget, which the static records do. No rows
// are loaded here, because the row accessors are pure virtual at this point and the derived class
// has not yet set its data pointer; loadGrid has to be called afterwards.
AiAxisTableWidget::AiAxisTableWidget(wxWindow* parent, AiRemoteWindowBase* owner, const AiAxisTableRules& rules,
                                     BIAxis* axis, const TNNumberFormat* format)
    : AiFormulaWidget(parent, owner, rules.columnCount, rules.gridName, format, axisTableOptions()), m_axis(axis),
      m_rules(rules) {
    for (int c = 0; c < rules.columnCount; c++) {
        const AiAxisColumn& column = rules.columns[c];
        m_grid->SetColLabelValue(c, column.header);
        m_grid->SetColSize(c, rules.scaleWidths ? aiScale(column.width) : column.width);
        // The drop-down offers the same names that choiceIndex accepts, so a picked entry can
        // always be turned back into its index.
        if (column.kind == AiAxisCol_Choice) {
            const AiAxisChoiceList& list = rules.choices[column.index];
            wxArrayString names;
            for (int i = 0; i < list.count; i++)
                names.Add(list.names[i]);
            m_grid->setComboColumn(c, new AiGridComboCellEditor(this, rules.gridName, names));
        }
    }
}

// Finds the grid column for a kind and its number by linear search, -1 if there is none. For the
// knees, formula 3 gives column 5, since a name and a choice column stand in between.
int AiAxisTableWidget::columnOf(int kind, int index) const {
    for (int c = 0; c < m_rules.columnCount; c++)
        if (m_rules.columns[c].kind == kind && m_rules.columns[c].index == index)
            return c;
    return -1;
}

// An index outside the list, negative ones included, gives the first name, so loading never reads
// past the array. Several stored values can thus show the same name, which storeGrid has to take
// into account.
const char* AiAxisTableWidget::choiceName(int choice, int index) const {
    const AiAxisChoiceList& list = m_rules.choices[choice];
    return list.names[index >= 0 && index < list.count ? index : 0];
}

// The comparison is exact and respects case: "line" does not match "Line" and gives -1.
int AiAxisTableWidget::choiceIndex(int choice, const wxString& text) const {
    const AiAxisChoiceList& list = m_rules.choices[choice];
    for (int i = 0; i < list.count; i++)
        if (text == list.names[i])
            return i;
    return -1;
}

void AiAxisTableWidget::loadGrid() {
    // Has to come before dataRows, which dereferences the data pointer. A detail table without
    // data is emptied and disabled; the next load with data enables it again.
    if (!hasData()) {
        m_grid->setSize(0, -1, false);
        Enable(false);
        return;
    }
    Enable(true);
    const int rows = dataRows();
    m_grid->setSize(rows, -1, false);
    // wxGrid holds back repainting until the matching EndBatch, so nothing between the two may
    // return early.
    m_grid->BeginBatch();
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < m_rules.columnCount; c++) {
            const AiAxisColumn& column = m_rules.columns[c];
            switch (column.kind) {
                case AiAxisCol_Name: {
                    // A missing name and a blank one both show as an empty cell.
                    const AIString* name = rowName(r);
                    m_grid->SetCellValue(r, c, name && !name->isBlank() ? toWxString(*name) : wxString());
                    break;
                }
                case AiAxisCol_Formula:
                    m_grid->SetCellValue(r, c, toWxString(rowFormula(r, column.index)->m_text));
                    break;
                case AiAxisCol_Choice:
                    // The base rowChoice returns null, so a class whose rules contain a choice
                    // column must override it; the result is dereferenced here unchecked.
                    m_grid->SetCellValue(r, c, choiceName(column.index, *rowChoice(r, column.index)));
                    break;
                // The Values cells are not model data. They are written by colourResults from the
                // formula states.
                default:
                    break;
            }
        }
    }
    m_grid->EndBatch();
    // Follows the filling of the grid, because the results and colours belong to the rows just
    // loaded.
    resolveAndLog(false);
}

// Gives rows the default choices, overwriting what the choice cells hold. The range is clamped to
// the grid: first = -1 and last = 2 in a grid of two rows touches rows 0 and 1. Name and formula
// cells are left alone.
void AiAxisTableWidget::initRows(int first, int last) {
    for (int r = std::max(first, 0); r <= last && r < m_grid->GetNumberRows(); r++)
        for (int c = 0; c < m_rules.columnCount; c++)
            if (m_rules.columns[c].kind == AiAxisCol_Choice)
                m_grid->SetCellValue(r, c, choiceName(m_rules.columns[c].index, 0));
}

// The grid text is the source for names, formulas and choices; only what the grid cannot express
// is taken from the old rows. That is why the old names and choice indices are copied out before
// resetRows discards them.
void AiAxisTableWidget::storeGrid() {
    if (!hasData())
        return;
    const bool named = columnOf(AiAxisCol_Name, 0) >= 0;
    const int oldRows = dataRows();
    // Holds copies, not pointers, as resetRows replaces the rows they come from. A null rowName
    // still adds an empty entry, which keeps the position equal to the row number.
    std::vector<AIString> oldNames;
    std::vector<int> oldChoices;
    for (int r = 0; r < oldRows; r++) {
        if (!named)
            oldNames.push_back(rowName(r) ? *rowName(r) : AIString());
        // Stored row after row, choiceCount entries each: with two choices, choice 1 of row 3 lies
        // at 3 * 2 + 1 = 7. The lookup further down relies on this layout.
        for (int k = 0; k < m_rules.choiceCount; k++)
            oldChoices.push_back(*rowChoice(r, k));
    }
    const int rows = m_grid->GetNumberRows();
    resetRows(rows);
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < m_rules.columnCount; c++) {
            const AiAxisColumn& column = m_rules.columns[c];
            switch (column.kind) {
                // Dereferenced without a test, so a class whose rules include a name column must
                // never return null from rowName.
                case AiAxisCol_Name:
                    *rowName(r) = trimmedCell(m_grid, r, c);
                    break;
                case AiAxisCol_Formula:
                    rowFormula(r, column.index)->m_text = trimmedCell(m_grid, r, c);
                    break;
                case AiAxisCol_Choice: {
                    const wxString text = m_grid->GetCellValue(r, c);
                    int index = choiceIndex(column.index, text);
                    // A stored index outside the list shows as the first name: unchanged, it stays.
                    if (r < oldRows) {
                        // Example from the side elevation table: a stored Param of 3 shows as
                        // "Radius". If the cell still reads "Radius", 3 is written back instead of
                        // 0; if the user picked "Length", the texts differ and 1 is stored. Rows
                        // beyond the old count have no earlier index to keep.
                        const int old = oldChoices[static_cast<size_t>(r) * m_rules.choiceCount + column.index];
                        if (text == choiceName(column.index, old))
                            index = old;
                    }
                    *rowChoice(r, column.index) = index < 0 ? 0 : index;
                    break;
                }
                default:
                    break;
            }
        }
        // Rows match by position, so a row past the old count gets no saved name.
        if (!named && r < oldRows && rowName(r))
            *rowName(r) = oldNames[r];
    }
}

// Returns the number from resolveData, or 0 when there is no data. Without an axis or a valid
// local value tree it logs one line and returns 1; nothing is added to the errors list in that
// case and the formulas are not evaluated.
int AiAxisTableWidget::resolveAndLogErrors(AIStringList* errors) {
    if (!hasData())
        return 0;
    if (!m_axis || !m_axis->m_localParamTree.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "%s::resolveAndLogErrors: !m_localParamTree->m_validParamValueTree",
                     m_rules.className);
        return 1;
    }
    return resolveData(&m_axis->m_localParamTree, errors);
}

// Only reads the formula states, so the formulas must have been resolved before. Each evaluated
// formula contributes to the row's Values text and colours its own cell, then the Values cell sums
// up the row, and grey for cells that do not apply is painted last.
void AiAxisTableWidget::colourResults() {
    if (!hasData())
        return;
    // Model and grid can differ in length while rows are being edited; the smaller count keeps
    // both the row access and the cell access within range.
    const int rows = std::min(dataRows(), m_grid->GetNumberRows());
    const int valuesCol = columnOf(AiAxisCol_Values, 0);
    m_grid->BeginBatch();
    for (int r = 0; r < rows; r++) {
        // In a table with a single row that row is first and last at once and is treated as an end
        // row.
        const bool endRow = r == 0 || r == rows - 1;
        // A middle knee row shows five results, an end row only two. Formulas beyond this count
        // neither appear in the text nor turn the row red.
        const int evaluated = endRow && m_rules.endRowFormulas >= 0 ? m_rules.endRowFormulas : m_rules.formulaCount;
        AIString text;
        bool failed = false;
        for (int k = 0; k < evaluated; k++) {
            const TNFormula* formula = rowFormula(r, k);
            if (k > 0)
                text.append(" | ");
            // Any state other than TNParam_Ok counts as failed. With the third of five knee
            // formulas failing the text has the form "10 | 20 | error | 5 | 3", the P1 cell is red
            // and so is the Values cell.
            const bool ok = formula->m_state == TNParam_Ok;
            text.append(ok ? formula->valueText(m_format) : AIString("error"));
            failed = failed || !ok;
            aiSetCellBackground(m_grid, r, columnOf(AiAxisCol_Formula, k), ok ? *wxWHITE : kAiFormulaRed);
        }
        m_grid->SetCellValue(r, valuesCol, toWxString(text));
        // Read-only is an attribute of the single cell, so it is set for each row on every pass,
        // which also covers rows added since the last one.
        aiSetCellReadOnly(m_grid, r, valuesCol);
        aiSetCellBackground(m_grid, r, valuesCol, failed ? kAiFormulaRed : kAiFormulaGreen);
        const bool greyRow = m_rules.greyFirstRowOnly ? r == 0 : endRow;
        if (greyRow && m_rules.greyFirst >= 0)
            for (int c = m_rules.greyFirst; c <= m_rules.greyLast; c++)
                aiSetCellBackground(m_grid, r, c, kAiAxisGrey);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

// Looks only at choice columns within the first pasteColumns; for the side plan that is Form in
// column 3. The first unknown name rejects the whole table, and the message counts rows from 1.
// Blank cells pass because completePastedRows fills empty ones with the default.
bool AiAxisTableWidget::checkPastedTable(const AiClipTable& table) {
    for (int c = 0; c < m_rules.pasteColumns && c < m_rules.columnCount; c++) {
        const AiAxisColumn& column = m_rules.columns[c];
        if (column.kind != AiAxisCol_Choice)
            continue;
        for (int r = 0; r < table.rows(); r++) {
            const AIString& text = table.cell(r, c);
            if (text.isBlank() || choiceIndex(column.index, toWxString(text)) >= 0)
                continue;
            aiLogMessage(TNLogLevel_Error, "%s: pasted text '%s' in row %d, column '%s' is no choice, table not pasted",
                         m_rules.className, text.text(), r + 1, column.header);
            return false;
        }
    }
    return true;
}

// Unlike initRows this leaves filled choice cells alone, so pasted names survive. It also covers
// choice columns to the right of the pasted ones. The row count is not clamped and must not exceed
// the rows of the grid.
void AiAxisTableWidget::completePastedRows(int rows) {
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < m_rules.columnCount; c++)
            if (m_rules.columns[c].kind == AiAxisCol_Choice && m_grid->GetCellValue(r, c).IsEmpty())
                m_grid->SetCellValue(r, c, choiceName(m_rules.columns[c].index, 0));
}

// ---- the row tables ----

AiAxisPlanViewKEKneesWidget::AiAxisPlanViewKEKneesWidget(wxWindow* parent, AiRemoteWindowBase* owner,
                                                         BIAxisPlanKnees* knees, BIAxis* axis,
                                                         const TNNumberFormat* format)
    : AiAxisTableWidget(parent, owner, kKneeRules, axis, format), m_knees(knees) {}

// The knees must exist for the whole life of the widget: hasData is not overridden here, so
// nothing tests the pointer before this access.
int AiAxisPlanViewKEKneesWidget::dataRows() const {
    return m_knees->m_countNodes;
}

void AiAxisPlanViewKEKneesWidget::resetRows(int count) {
    m_knees->setCountNodes(count);
}

AIString* AiAxisPlanViewKEKneesWidget::rowName(int row) {
    return &m_knees->m_nodes[row].m_name;
}

// The array order defines the formula numbers in kKneeColumns and is also the order of the results
// in the Values cell. There is no range check; valid numbers are 0 to 4.
TNFormula* AiAxisPlanViewKEKneesWidget::rowFormula(int row, int formula) {
    BIAxisPlanNode& node = m_knees->m_nodes[row];
    TNFormula* formulas[] = {&node.m_fx, &node.m_fy, &node.m_a1, &node.m_r, &node.m_a2};
    return formulas[formula];
}

// The result points into the node itself, so storeGrid writes through it. It is fetched anew for
// every cell and must not be kept across resetRows.
int* AiAxisPlanViewKEKneesWidget::rowChoice(int row, int choice) {
    return choice == 0 ? &m_knees->m_nodes[row].m_t1 : &m_knees->m_nodes[row].m_t2;
}

int AiAxisPlanViewKEKneesWidget::resolveData(TNValueTree* values, AIStringList* errors) {
    return m_knees->resolveFormulas(values, errors, nullptr);
}

AiAxisPlanViewElemsWidget::AiAxisPlanViewElemsWidget(wxWindow* parent, AiRemoteWindowBase* owner, KEElems* elems,
                                                     BIAxis* axis, const TNNumberFormat* format)
    : AiAxisTableWidget(parent, owner, kElemRules, axis, format), m_elems(elems) {}

// As with the knees, the element list may not be null, because hasData stays true.
int AiAxisPlanViewElemsWidget::dataRows() const {
    return m_elems->m_countElems;
}

void AiAxisPlanViewElemsWidget::resetRows(int count) {
    m_elems->setCountElems(count);
}

AIString* AiAxisPlanViewElemsWidget::rowName(int row) {
    return &m_elems->m_elems[row].m_name;
}

TNFormula* AiAxisPlanViewElemsWidget::rowFormula(int row, int formula) {
    BIAxisPlanElem& elem = m_elems->m_elems[row];
    TNFormula* formulas[] = {&elem.m_easting, &elem.m_northing, &elem.m_p1Phi0};
    return formulas[formula];
}

// The choice number is ignored, as kElemRules has a single choice list.
int* AiAxisPlanViewElemsWidget::rowChoice(int row, int) {
    return &m_elems->m_elems[row].m_type;
}

int AiAxisPlanViewElemsWidget::resolveData(TNValueTree* values, AIStringList* errors) {
    return m_elems->resolveFormulas(values, errors, nullptr);
}

AiAxisShearPlanWidget::AiAxisShearPlanWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxisShearPlan* plan,
                                             BIAxis* axis, const TNNumberFormat* format)
    : AiAxisTableWidget(parent, owner, kShearRules, axis, format), m_plan(plan) {}

// Lets a derived class show the same nodes with other columns. Its rules must keep this class's
// numbering: formulas 0 to 2 are station, height and m_p, choice 0 is the form and choice 1 the
// parameter.
AiAxisShearPlanWidget::AiAxisShearPlanWidget(wxWindow* parent, AiRemoteWindowBase* owner, const AiAxisTableRules& rules,
                                             BIAxisShearPlan* plan, BIAxis* axis, const TNNumberFormat* format)
    : AiAxisTableWidget(parent, owner, rules, axis, format), m_plan(plan) {}

int AiAxisShearPlanWidget::dataRows() const {
    return m_plan->m_countNodes;
}

void AiAxisShearPlanWidget::resetRows(int count) {
    m_plan->setCountNodes(count);
}

AIString* AiAxisShearPlanWidget::rowName(int row) {
    return &m_plan->m_nodes[row].m_name;
}

// Under the side elevation rules formula 1 carries the header "Offset", yet its text is still
// stored in m_height.
TNFormula* AiAxisShearPlanWidget::rowFormula(int row, int formula) {
    BIAxisShearNode& node = m_plan->m_nodes[row];
    TNFormula* formulas[] = {&node.m_station, &node.m_height, &node.m_p};
    return formulas[formula];
}

int* AiAxisShearPlanWidget::rowChoice(int row, int choice) {
    return choice == 0 ? &m_plan->m_nodes[row].m_form : &m_plan->m_nodes[row].m_param;
}

int AiAxisShearPlanWidget::resolveData(TNValueTree* values, AIStringList* errors) {
    return m_plan->resolveFormulas(values, errors, nullptr);
}

// Starts without a plan, so the table stays empty and disabled until one is assigned and loaded.
// Node access is inherited; only the column rules differ.
AiAxisSideItemWidget::AiAxisSideItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxis* axis,
                                           const TNNumberFormat* format)
    : AiAxisShearPlanWidget(parent, owner, kSideElevRules, nullptr, axis, format) {}

AiAxisPolygonWidget::AiAxisPolygonWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxisPolygon* polygon,
                                         BIAxis* axis, const TNNumberFormat* format)
    : AiAxisTableWidget(parent, owner, kPolygonRules, axis, format), m_polygon(polygon) {}

int AiAxisPolygonWidget::dataRows() const {
    return m_polygon->m_countNodes;
}

void AiAxisPolygonWidget::resetRows(int count) {
    m_polygon->setCountNodes(count);
}

AIString* AiAxisPolygonWidget::rowName(int row) {
    return &m_polygon->m_nodes[row].m_name;
}

// No rowChoice override accompanies this, since the polygon rules have no choice column and a
// choice count of 0.
TNFormula* AiAxisPolygonWidget::rowFormula(int row, int formula) {
    BIAxisPolyNode& node = m_polygon->m_nodes[row];
    TNFormula* formulas[] = {&node.m_east, &node.m_north, &node.m_height, &node.m_station};
    return formulas[formula];
}

int AiAxisPolygonWidget::resolveData(TNValueTree* values, AIStringList* errors) {
    return m_polygon->resolveFormulas(values, errors, nullptr);
}

// Starts with no parameter. Assigning m_param does not refresh the grid, so loadGrid has to
// follow, and edits to the previous parameter must be stored before the pointer changes.
AiAxisParamsItemWidget::AiAxisParamsItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxis* axis,
                                               const TNNumberFormat* format)
    : AiAxisTableWidget(parent, owner, kParamNodeRules, axis, format), m_param(nullptr) {}

int AiAxisParamsItemWidget::dataRows() const {
    return m_param->m_countNodes;
}

void AiAxisParamsItemWidget::resetRows(int count) {
    // The same count keeps the nodes: every field is written from the grid anyway.
    m_param->setCountNodes(count);
    // Assigning default nodes clears the old formula states along with the texts. The loop runs to
    // the count the parameter actually holds after the call, not to the requested one.
    for (int i = 0; i < m_param->m_countNodes; i++)
        m_param->m_nodes[i] = AxStaParamNode();
}

// Any number other than 0 gives the value formula; the rules use only 0 and 1.
TNFormula* AiAxisParamsItemWidget::rowFormula(int row, int formula) {
    AxStaParamNode& node = m_param->m_nodes[row];
    return formula == 0 ? &node.m_station : &node.m_value;
}

int* AiAxisParamsItemWidget::rowChoice(int row, int) {
    return &m_param->m_nodes[row].m_form;
}

int AiAxisParamsItemWidget::resolveData(TNValueTree* values, AIStringList* errors) {
    return m_param->resolve(values, errors, nullptr);
}

AiAxisSidePlanItemWidget::AiAxisSidePlanItemWidget(wxWindow* parent, AiRemoteWindowBase* owner, BIAxis* axis,
                                                   const TNNumberFormat* format)
    : AiAxisTableWidget(parent, owner, kSidePlanRules, axis, format), m_plan(nullptr) {}

// The pointer is set first because loadGrid reads through it; null empties and disables the table.
// Nothing is stored on the way, so edits to the previous plan are lost unless storeGrid ran
// before.
void AiAxisSidePlanItemWidget::setPlan(BIAxisSidePlan* plan) {
    m_plan = plan;
    loadGrid();
}

int AiAxisSidePlanItemWidget::dataRows() const {
    return m_plan->m_countNodes;
}

void AiAxisSidePlanItemWidget::resetRows(int count) {
    m_plan->setCountNodes(count);
}

// Not shown in any column, but storeGrid uses it to save and restore the node names.
AIString* AiAxisSidePlanItemWidget::rowName(int row) {
    return &m_plan->m_nodes[row].m_name;
}

TNFormula* AiAxisSidePlanItemWidget::rowFormula(int row, int formula) {
    BIAxisSidePlanNode& node = m_plan->m_nodes[row];
    TNFormula* formulas[] = {&node.m_station, &node.m_offset, &node.m_skew, &node.m_p};
    return formulas[formula];
}

// A Param index beyond the two names of the side list shows as "Radius" and is kept on storing as
// long as that cell is unchanged.
int* AiAxisSidePlanItemWidget::rowChoice(int row, int choice) {
    return choice == 0 ? &m_plan->m_nodes[row].m_form : &m_plan->m_nodes[row].m_param;
}

int AiAxisSidePlanItemWidget::resolveData(TNValueTree* values, AIStringList* errors) {
    return m_plan->resolveFormulas(values, errors, nullptr);
}

// ---- station points ----

AiAxisStationPosWidget::AiAxisStationPosWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNParamTable* table,
                                               BIAxis* axis, const TNNumberFormat* format)
    : AiFormulaWidget(parent, owner, 3, "AiAxisStationPosGridName", format, axisTableOptions()), m_table(table),
      m_axis(axis) {
    static const char* const labels[] = {"Name", "Station", "Value"};
    for (int c = 0; c < 3; c++) {
        m_grid->SetColLabelValue(c, labels[c]);
        m_grid->SetColSize(c, aiScale(50));
    }
}

// Fills the name and formula columns only; the third column is written by colourResults once the
// formula states are known.
void AiAxisStationPosWidget::loadGrid() {
    m_grid->setSize(m_table->m_countParams, -1, false);
    m_grid->BeginBatch();
    for (int i = 0; i < m_table->m_countParams; i++) {
        m_grid->SetCellValue(i, 0, toWxString(m_table->m_params[i].m_name));
        m_grid->SetCellValue(i, 1, toWxString(m_table->m_params[i].m_formula.m_text));
    }
    m_grid->EndBatch();
    resolveAndLog(false);
}

void AiAxisStationPosWidget::storeGrid() {
    aiStoreParamRowsKeepingComments(m_grid, m_table);
}

// A missing axis or an invalid local tree costs one log line and a return value of 1, without an
// entry in the errors list.
int AiAxisStationPosWidget::resolveAndLogErrors(AIStringList* errors) {
    if (!m_axis || !m_axis->m_localParamTree.m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error,
                     "AiAxisStationPosWidget::resolveAndLogErrors: !m_localParamTree->m_validParamValueTree");
        return 1;
    }
    // The tree handed over as the target is dropped on return. What the grid shows is read from
    // the formulas in the table, not from this tree.
    TNValueTree scratch;
    return m_table->resolveToValueTree(&scratch, &m_axis->m_localParamTree, errors, nullptr);
}

void AiAxisStationPosWidget::colourResults() {
    const int rows = std::min(m_table->m_countParams, m_grid->GetNumberRows());
    m_grid->BeginBatch();
    for (int i = 0; i < rows; i++) {
        const TNFormula& formula = m_table->m_params[i].m_formula;
        // All three cells go back to white first, so a red or green from the previous pass does
        // not remain when the state has changed.
        for (int c = 0; c < 3; c++)
            aiSetCellBackground(m_grid, i, c, *wxWHITE);
        switch (formula.m_state) {
            case TNParam_Ok:
                m_grid->SetCellValue(i, 2, toWxString(formula.valueText(m_format)));
                aiSetCellBackground(m_grid, i, 2, kAiFormulaGreen);
                break;
            // The formula itself has a value, so it is still shown. The fault lies in the name,
            // therefore the name cell turns red and the value cell stays white.
            case TNParam_AmbigousName:
                m_grid->SetCellValue(i, 2, toWxString(formula.valueText(m_format)));
                aiSetCellBackground(m_grid, i, 0, kAiFormulaRed);
                break;
            default:
                // Clears the result of an earlier pass, which would otherwise stand beside a
                // formula that no longer resolves.
                m_grid->SetCellValue(i, 2, wxString());
                aiSetCellBackground(m_grid, i, 1, kAiFormulaRed);
                break;
        }
        aiSetCellReadOnly(m_grid, i, 2);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}
