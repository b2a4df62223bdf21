/*
 * Moves section points and auxiliary lines between a shared TNConPoints and two formula grids. In
 * both tables loadGrid writes the model to the cells and then resolves, storeGrid sizes the model
 * to the grid and copies the typed texts back, and resolveAndLogErrors leaves the formula states
 * that colourResults turns into the last column's text and colours. The points grid adds a menu
 * that writes the reference column. Its intercept choice reads the line names from the model, so a
 * name typed in the lines grid is offered there only after it has been stored.
 */
#include "edit/ai_conpointtables.h"

#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_typedtext.h"
#include "ai_wxstring.h"
#include "ai_xmledit.h"
#include "bridge/tn_conpoints.h"
#include "model/tn_log.h"
#include "model/tn_paramtrees.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

// Each name goes both to the grid and to its cell editors, so the two uses must stay equal.
const char* const kPointGridName = "AiConPointGridName";
const char* const kLineGridName = "AiConPointLineGridName";
const wxColour kPointsWhite(255, 255, 255);

// The width is unscaled; the constructor passes it through aiScale.
struct ColumnHead {
    const char* header;
    int width;
};

// The order is the column numbering that loadGrid, storeGrid and colourResults use as plain
// numbers: 0 to 4 are texts, 5 to 9 flags, 10 the value. Moving an entry means changing those
// methods too.
const ColumnHead kPointColumns[] = {{"Name", 40}, {"Refer", 40}, {"Alpha", 50}, {"FY", 50}, {"FZ", 50},   {"CP", 30},
                                    {"XP", 30},   {"RP", 30},    {"SP", 30},    {"TP", 30}, {"Value", 60}};
// Columns 4 and 5 hold the formulas and 6 their values; colourResults relies on these positions.
const char* const kLineHeaders[] = {"Name", "Type", "Name1", "Name2", "Alpha", "Offset", "Value"};

// Runs while the base class is being constructed, before m_conPoints is set, so the points travel
// as the factory argument. That argument is an untyped pointer, and createConPointFormulaGrid
// casts it back to TNConPoints.
AiFormulaWidgetOptions pointOptions(TNConPoints* points) {
    AiFormulaWidgetOptions options;
    options.factory = createConPointFormulaGrid;
    options.factoryArgument = points;
    return options;
}

// Works on a copy of the cell text; trimming does not change what the grid shows.
AIString cellText(wxGrid* grid, int row, int col, bool trimmed) {
    AIString text = toAIString(grid->GetCellValue(row, col));
    if (trimmed)
        aiTrimTyped(text);
    return text;
}

// The formulas' contributions to the value column; true when one of them failed.
bool showFormulas(wxGrid* grid, int row, const TNFormula* const* formulas, const int* cols, int count, int valueCol,
                  const TNNumberFormat* format) {
    AIString text;
    bool failed = false;
    // Entry k of formulas belongs to column cols[k]. With three formulas a, b, c of which b
    // failed, the value cell reads "a | error | c" with the values of a and c; the cells of b and
    // of the value turn red, those of a and c green.
    for (int k = 0; k < count; k++) {
        if (k > 0)
            text.append(" | ");
        // Any state other than TNParam_Ok counts as failed, so a value is shown only for a
        // resolved formula.
        const bool ok = formulas[k]->m_state == TNParam_Ok;
        text.append(ok ? formulas[k]->valueText(format) : AIString("error"));
        failed = failed || !ok;
        aiSetCellBackground(grid, row, cols[k], ok ? kAiFormulaGreen : kAiFormulaRed);
    }
    grid->SetCellValue(row, valueCol, toWxString(text));
    // Repeated at each colouring, so rows added since the last one become read-only as well.
    aiSetCellReadOnly(grid, row, valueCol);
    aiSetCellBackground(grid, row, valueCol, failed ? kAiFormulaRed : kAiFormulaGreen);
    return failed;
}

// Either output may be null. When the text does not split, both keep what they held, which lets
// setIntercept start from empty names.
bool isInterceptReference(const wxString& text, AIString* first, AIString* second) {
    AIString a, b;
    const bool split = tnSplitCutPosRef(toAIString(text), &a, &b);
    if (split && first)
        *first = a;
    if (split && second)
        *second = b;
    return split;
}

// The name comes by value, so trimming leaves the caller's text alone. Blank names and repeats are
// dropped: "A", "" and "A" leave one entry.
void appendUnique(AIStringList* list, AIString name) {
    aiTrimTyped(name);
    if (!name.isEmpty() && !list->find(name))
        list->append(name, 0);
}

} // namespace

// ---- the points grid ---------------------------------------------------------------------------------------------

AiConPointFormulaGrid::AiConPointFormulaGrid(AiFormulaWidget* widget, AiRemoteWindowBase* owner, int id, int rows,
                                             int cols, const wxString& name, TNConPoints* points)
    : AiFormulaGrid(widget, owner, id, rows, cols, name), m_conPoints(points) {}

AiFormulaGrid* createConPointFormulaGrid(AiFormulaWidget* widget, AiRemoteWindowBase* owner, int id, int rows, int cols,
                                         const wxString& name, void* argument) {
    // The cast holds only for the pointer type that pointOptions stored.
    return new AiConPointFormulaGrid(widget, owner, id, rows, cols, name, static_cast<TNConPoints*>(argument));
}

// Guards both the building of the menu and the handling of its commands. Past this check the
// handlers may use the menu row and m_conPoints without testing them again.
bool AiConPointFormulaGrid::isReferenceCell() const {
    return m_conPoints && getMenuCol() == 1 && getMenuRow() >= 0 && getMenuRow() < GetNumberRows();
}

void AiConPointFormulaGrid::appendCellMenuItems(wxMenu* menu) {
    if (!isReferenceCell())
        return;
    const wxString current = GetCellValue(getMenuRow(), 1);
    AIString first, second;
    // The present reference is quoted in one of the two entries at most: "P1" shows in "Set node",
    // an intercept of L1 and L2 in "Set line intercept", and a blank cell in neither.
    const bool intercept = isInterceptReference(current, &first, &second);
    menu->AppendSeparator();
    menu->Append(AiConPoint_ClearRef, "Clear reference");
    wxString node = "Set node";
    if (!toAIString(current).isBlank() && !intercept)
        node += wxString::Format(" ('%s')", current);
    menu->Append(AiConPoint_SetNode, node);
    wxString cut = "Set line intercept";
    if (intercept)
        cut += wxString::Format(" ('%s' and '%s')", toWxString(first), toWxString(second));
    menu->Append(AiConPoint_SetIntercept, cut);
}

// False means the command is not one of this menu's or the cell is no reference cell. A cancelled
// dialog still gives true, as the command was recognised. The range test needs the three ids to
// stay consecutive.
bool AiConPointFormulaGrid::handleMenuCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id < AiConPoint_ClearRef || id > AiConPoint_SetIntercept || !isReferenceCell())
        return false;
    const wxString current = GetCellValue(getMenuRow(), 1);
    if (id == AiConPoint_ClearRef) {
        SetCellValue(getMenuRow(), 1, wxString());
        // In wxWidgets SetCellValue raises no cell-changed event, so a change made by code has to
        // be reported explicitly.
        notifyGridChanged(this);
    } else if (id == AiConPoint_SetNode) {
        setNode(current);
    } else {
        setIntercept(current);
    }
    return true;
}

// The candidates are the names now typed in column 0, stored or not. The row being edited is left
// out so that its own entry is not offered as its reference.
void AiConPointFormulaGrid::setNode(const wxString& current) {
    const int row = getMenuRow();
    AIStringList names;
    for (int r = 0; r < GetNumberRows(); r++)
        if (r != row)
            appendUnique(&names, cellText(this, r, 0, true));
    AIString chosen;
    const AIString preset = toAIString(current);
    if (!chooseAiItem(this, &chosen, &names, &preset, "Choose Name", "Choose Name"))
        return;
    SetCellValue(row, 1, toWxString(chosen));
    notifyGridChanged(this);
}

void AiConPointFormulaGrid::setIntercept(const wxString& current) {
    const int row = getMenuRow();
    AIString names[2];
    // For a cell without an intercept both names stay empty, and the dialog then replaces them
    // with the first line.
    isInterceptReference(current, &names[0], &names[1]);
    // The lines as last stored: the aux-lines grid may hold edits not resolved yet.
    AIStringList lines;
    for (int i = 0; i < m_conPoints->m_countLines; i++)
        appendUnique(&lines, m_conPoints->m_lines[i].m_nameLine);
    // Blanks and repeats are already gone, so a second entry means two different names: lines "A",
    // "A" and "" count as one and are refused here.
    if (!lines.first() || !lines.first()->next) {
        showAiMessage(this, "Invalid Data", "Please provide at least 2 lines to intercept!");
        return;
    }
    AiSeletcInterceptLinesDialog dialog(this, "Select lines to intercept", AI_DIALOG_OK | AI_DIALOG_CANCEL);
    // Both members must be set before the dialog runs, because createControls builds nothing
    // without names or lines. The dialog works on the local array, so the choice is in names[0]
    // and names[1] afterwards.
    dialog.m_lines = lines;
    dialog.m_names = names;
    if (runAiSizePosDialog(dialog, dialog, nullptr, true) != 5100)
        return;
    // Choosing L1 and L2 gives "L1#L2", the form in which the menu recognises an intercept later.
    AIString text = names[0];
    text.append("#");
    text.append(names[1]);
    SetCellValue(row, 1, toWxString(text));
    notifyGridChanged(this);
}

// ---- the points table --------------------------------------------------------------------------------------------

AiConPointNodeWidget::AiConPointNodeWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNConPoints* points,
                                           TirNakParamTrees* values, const TNNumberFormat* format)
    : AiFormulaWidget(parent, owner, 11, kPointGridName, format, pointOptions(points)), m_conPoints(points),
      m_values(values) {
    for (int c = 0; c < 11; c++) {
        m_grid->SetColLabelValue(c, kPointColumns[c].header);
        m_grid->SetColSize(c, aiScale(kPointColumns[c].width));
    }
    // Columns 5 to 9 carry the five flags as "1" or "0"; each column gets an editor object of its
    // own.
    for (int c = 5; c <= 9; c++)
        m_grid->setCheckColumn(c, new AiGridCheckCellEditor(this, kPointGridName, wxString()));
}

void AiConPointNodeWidget::loadGrid() {
    const int rows = m_conPoints ? m_conPoints->m_countNodes : 0;
    m_grid->setSize(rows, -1, false);
    for (int r = 0; r < rows; r++) {
        const TNConPointNode& node = m_conPoints->m_nodes[r];
        // Listed in column order, 0 to 4; storeGrid reads the same columns back by number.
        const AIString* texts[] = {&node.m_name, &node.m_refName, &node.m_alph.m_text, &node.m_fy.m_text,
                                   &node.m_fz.m_text};
        for (int c = 0; c < 5; c++)
            m_grid->SetCellValue(r, c, toWxString(*texts[c]));
        const int flags[] = {node.m_cp, node.m_xp, node.m_rp, node.m_sp, node.m_tp};
        for (int k = 0; k < 5; k++)
            m_grid->SetCellValue(r, 5 + k, flags[k] ? "1" : "0");
    }
    resolveAndLog(false);
}

// Row r becomes node r, so the model is resized before the cells are copied. Of the formulas only
// the typed text is written; their states come from resolveAndLogErrors. The value column is a
// result and is not stored.
void AiConPointNodeWidget::storeGrid() {
    if (!m_conPoints)
        return;
    const int rows = m_grid->GetNumberRows();
    m_conPoints->resizeNodes(rows);
    for (int r = 0; r < rows; r++) {
        TNConPointNode& node = m_conPoints->m_nodes[r];
        node.m_name = cellText(m_grid, r, 0, true);
        node.m_refName = cellText(m_grid, r, 1, true);
        node.m_alph.m_text = cellText(m_grid, r, 2, true);
        node.m_fy.m_text = cellText(m_grid, r, 3, true);
        node.m_fz.m_text = cellText(m_grid, r, 4, true);
        int* flags[] = {&node.m_cp, &node.m_xp, &node.m_rp, &node.m_sp, &node.m_tp};
        // Flags are normalised to 1 or 0, whatever text isTrueText accepts.
        for (int k = 0; k < 5; k++)
            *flags[k] = isTrueText(m_grid->GetCellValue(r, 5 + k)) ? 1 : 0;
    }
}

int AiConPointNodeWidget::resolveAndLogErrors(AIStringList* errors) {
    if (!m_conPoints)
        return 0;
    if (!m_values || !m_values->m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "AiConPointNodeWidget::resolveAndLogErrors invalid paramValueTree!");
        // Without a value tree nothing can be resolved, so the formulas are marked as failed;
        // otherwise colourResults could go on showing results of an earlier resolve. The 1
        // returned reports the failure, though the errors list gets no entry.
        for (int i = 0; i < m_conPoints->m_countNodes; i++) {
            m_conPoints->m_nodes[i].m_alph.m_state = TNParam_UnknownErr;
            m_conPoints->m_nodes[i].m_fy.m_state = TNParam_UnknownErr;
            m_conPoints->m_nodes[i].m_fz.m_state = TNParam_UnknownErr;
        }
        return 1;
    }
    return m_conPoints->resolveNodes(m_values, errors, nullptr);
}

void AiConPointNodeWidget::colourResults() {
    if (!m_conPoints)
        return;
    // The grid may have gained or lost rows since the last store, so only rows present on both
    // sides are touched.
    const int rows = std::min(m_conPoints->m_countNodes, m_grid->GetNumberRows());
    const int cols[] = {2, 3, 4};
    // Batching holds back repainting while many cells change; the refresh at the end draws them
    // together.
    m_grid->BeginBatch();
    for (int r = 0; r < rows; r++) {
        const TNConPointNode& node = m_conPoints->m_nodes[r];
        const TNFormula* formulas[] = {&node.m_alph, &node.m_fy, &node.m_fz};
        showFormulas(m_grid, r, formulas, cols, 3, 10, m_format);
        // The name cell follows the node's own m_valid, not the result of showFormulas, so a point
        // can be red here while its three formulas are green.
        aiSetCellBackground(m_grid, r, 0, node.m_valid ? kPointsWhite : kAiFormulaRed);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

// ---- the aux-lines table -----------------------------------------------------------------------------------------

AiConPointLineWidget::AiConPointLineWidget(wxWindow* parent, AiRemoteWindowBase* owner, TNConPoints* points,
                                           TirNakParamTrees* values, const TNNumberFormat* format)
    : AiFormulaWidget(parent, owner, 7, kLineGridName, format, AiFormulaWidgetOptions()), m_conPoints(points),
      m_values(values) {
    for (int c = 0; c < 7; c++) {
        m_grid->SetColLabelValue(c, kLineHeaders[c]);
        m_grid->SetColSize(c, aiScale(60));
    }
    wxArrayString types;
    // The choices are the texts of types 0 to 2, the same ones loadGrid writes and storeGrid turns
    // back into a number.
    for (int t = 0; t < 3; t++)
        types.Add(tnConPointLineTypeName(t));
    m_grid->setComboColumn(1, new AiGridComboCellEditor(this, kLineGridName, types));
}

void AiConPointLineWidget::loadGrid() {
    const int rows = m_conPoints ? m_conPoints->m_countLines : 0;
    m_grid->setSize(rows, -1, false);
    for (int r = 0; r < rows; r++) {
        const TNCSAuxLine& line = m_conPoints->m_lines[r];
        m_grid->SetCellValue(r, 0, toWxString(line.m_nameLine));
        // The range test keeps tnConPointLineTypeName from being called with a number outside 0 to
        // 2.
        m_grid->SetCellValue(r, 1,
                             line.m_type >= 0 && line.m_type <= 2 ? tnConPointLineTypeName(line.m_type) : "unknown");
        m_grid->SetCellValue(r, 2, toWxString(line.m_end[0].m_name));
        m_grid->SetCellValue(r, 3, toWxString(line.m_end[1].m_name));
        m_grid->SetCellValue(r, 4, toWxString(line.m_alph.m_text));
        m_grid->SetCellValue(r, 5, toWxString(line.m_dist.m_text));
    }
    resolveAndLog(false);
}

// Gives new rows type 0, so that the type cell is not empty. The range is clamped to the grid:
// first -1 and last 2 on a grid of two rows write rows 0 and 1.
void AiConPointLineWidget::initRows(int first, int last) {
    for (int r = std::max(first, 0); r <= last && r < m_grid->GetNumberRows(); r++)
        m_grid->SetCellValue(r, 1, tnConPointLineTypeName(0));
}

void AiConPointLineWidget::storeGrid() {
    if (!m_conPoints)
        return;
    const int rows = m_grid->GetNumberRows();
    // Sized first, so that m_lines[r] exists for each grid row. As in the points table, only the
    // formula texts are stored, not their states.
    m_conPoints->resizeLines(rows);
    for (int r = 0; r < rows; r++) {
        TNCSAuxLine& line = m_conPoints->m_lines[r];
        line.m_nameLine = cellText(m_grid, r, 0, true);
        line.m_type = tnConPointLineTypeFromName(cellText(m_grid, r, 1, false).text());
        line.m_end[0].m_name = cellText(m_grid, r, 2, true);
        line.m_end[1].m_name = cellText(m_grid, r, 3, true);
        line.m_alph.m_text = cellText(m_grid, r, 4, true);
        line.m_dist.m_text = cellText(m_grid, r, 5, true);
    }
}

int AiConPointLineWidget::resolveAndLogErrors(AIStringList* errors) {
    if (!m_conPoints)
        return 0;
    if (!m_values || !m_values->m_validParamValueTree) {
        aiLogMessage(TNLogLevel_Error, "AiConPointNodeWidget::resolveAndLogErrors invalid paramValueTree!");
        // Both formulas of each line are marked as failed, so that no value from an earlier
        // resolve is displayed.
        for (int i = 0; i < m_conPoints->m_countLines; i++) {
            m_conPoints->m_lines[i].m_alph.m_state = TNParam_UnknownErr;
            m_conPoints->m_lines[i].m_dist.m_state = TNParam_UnknownErr;
        }
        return 1;
    }
    return m_conPoints->resolveFormulas(m_values, errors, nullptr);
}

void AiConPointLineWidget::colourResults() {
    if (!m_conPoints)
        return;
    const int rows = std::min(m_conPoints->m_countLines, m_grid->GetNumberRows());
    const int cols[] = {4, 5};
    m_grid->BeginBatch();
    for (int r = 0; r < rows; r++) {
        const TNCSAuxLine& line = m_conPoints->m_lines[r];
        const TNFormula* formulas[] = {&line.m_alph, &line.m_dist};
        // Here the formulas alone decide the colour of the name cell: one failure in Alpha or
        // Offset turns it red.
        const bool failed = showFormulas(m_grid, r, formulas, cols, 2, 6, m_format);
        aiSetCellBackground(m_grid, r, 0, failed ? kAiFormulaRed : kPointsWhite);
    }
    m_grid->EndBatch();
    m_grid->ForceRefresh();
}

// ---- the intercept dialog ----------------------------------------------------------------------------------------

AiSeletcInterceptLinesDialog::AiSeletcInterceptLinesDialog(wxWindow* parent, const wxString& title, int buttons)
    : AiModalDialogBase(parent, title, buttons), m_names(nullptr) {}

// Needs m_names and m_lines set beforehand. A preset that is not among the lines becomes the first
// line; with two empty presets both combos start on the same line, and acceptDialog refuses until
// one is changed.
void AiSeletcInterceptLinesDialog::createControls(wxSizer* mainSizer) {
    if (!m_names || !m_lines.first())
        return;
    for (int i = 0; i < 2; i++)
        if (!m_lines.find(m_names[i]))
            m_names[i] = m_lines.first()->text;
    const int labelWidth = 50;
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    // The combos get the addresses of the caller's strings, so that array must outlive the dialog.
    row->Add(new AiXmlComboBoxEdit(this, this, "Line 1", "line1", &m_lines, &m_names[0], labelWidth, -2), 100,
             wxEXPAND | wxALL, aiScale(3));
    row->Add(new AiXmlComboBoxEdit(this, this, "Line 2", "line2", &m_lines, &m_names[1], labelWidth, -2), 100,
             wxEXPAND | wxALL, aiScale(3));
    mainSizer->Add(row, 0, wxEXPAND | wxALL, aiScale(3));
}

bool AiSeletcInterceptLinesDialog::acceptDialog() {
    if (m_names && m_names[0] == m_names[1]) {
        showAiMessage(this, "Error in Selected Data", "Please select two different lines!");
        return false;
    }
    return true;
}
