/*
 * Runs the button-driven formula table and provides the item report and grid helpers used around
 * it. A resolve goes through the subclass's virtual operations: resolveAndLogErrors computes, then
 * colourResults paints the outcome, and the button and resolveFormulas store the grid before that.
 * The flag m_coloursReset links resolving with editing: a resolve sets it to false, and the next
 * grid or row change passes to the owner and then whitens the cells once through clearResults.
 * Paste and resize change the row count themselves and leave default contents to the subclass.
 */
#include "edit/ai_formulawidget.h"

#include "ai_cliptext.h"
#include "ai_colour.h"
#include "ai_griddialog.h"
#include "ai_inputdialogs.h"
#include "ai_layouthelpers.h"
#include "ai_modaldialog.h"
#include "ai_msgdialog.h"
#include "ai_report.h"
#include "ai_stringlist.h"
#include "ai_valuectrls.h"
#include "ai_wxstring.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"
#include "model/tn_log.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

const wxColour kAiFormulaGreen(200, 255, 200);
const wxColour kAiFormulaRed(255, 200, 200);
const wxColour kAiFormulaGrey(220, 220, 220);

namespace {

const char* const kInfoName = "AiFormInfo_Name";

// No handler is bound here. The event table matches any button id, so a new button needs an id and
// a case in OnButton or in the subclass's handleButton.
void addButton(wxWindow* parent, wxSizer* row, int id, const char* label, const char* tip) {
    wxButton* button = new wxButton(parent, id, label, wxDefaultPosition, aiScaledRowSize(50, -2));
    button->SetToolTip(tip);
    aiKeepWhole(button);
    row->Add(button, 0, wxALL, aiScale(1));
}

} // namespace

AiFormulaGrid::AiFormulaGrid(AiFormulaWidget* widget, AiRemoteWindowBase* owner, int id, int rows, int cols,
                             const wxString& name)
    : AiGrid(widget, owner, id, rows, cols, name), m_widget(widget) {}

void AiFormulaGrid::rowsInserted(int first, int last) {
    if (m_widget)
        m_widget->initRows(first, last);
}

// clang-format off
wxBEGIN_EVENT_TABLE(AiFormulaWidget, wxWindow)
    EVT_SIZE(AiFormulaWidget::OnSize)
    EVT_BUTTON(wxID_ANY, AiFormulaWidget::OnButton)
wxEND_EVENT_TABLE()
    // clang-format on

    AiFormulaWidget::AiFormulaWidget(wxWindow* parent, AiRemoteWindowBase* owner, int cols, const wxString& gridName,
                                     const TNNumberFormat* format, const AiFormulaWidgetOptions& options)
    : wxWindow(parent, wxID_ANY), m_coloursReset(true), m_gridName(gridName), m_grid(nullptr), m_owner(owner),
      m_format(format), m_resetCount(0) {
    // A new grid has no result colours, so m_coloursReset starts true and clearResults does
    // nothing until the first resolve. The grid starts with no rows; filling it is left to
    // loadGrid, which cannot run from here because the subclass is not constructed yet.
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    if (options.spacer > 0)
        main->AddSpacer(options.spacer);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    if (!options.readOnly) {
        addButton(this, row, AiFormula_Paste, "Paste", "Paste Table from clipboard");
        addButton(this, row, AiFormula_Resize, "Resize", "Resize table");
        // The finished row goes into the main sizer and a new one is started, so Resolve begins
        // the second line. Otherwise Paste and Resize share their row with it. A read-only table
        // ignores this option.
        if (options.separateRow) {
            main->Add(row, 0, wxEXPAND);
            row = new wxBoxSizer(wxHORIZONTAL);
        }
    }
    addButton(this, row, AiFormula_Resolve, "Resolve", "Resolve formulas and log errors");
    if (!options.readOnly) {
        addButton(this, row, AiFormula_Clean, "Clean", "Clear rows with empty first column cell");
        if (options.withRename)
            addButton(this, row, AiFormula_Rename, "Rename", "Rename data column labels");
    }
    if (options.withStaCalc) {
        main->Add(row, 0, wxEXPAND);
        row = new wxBoxSizer(wxHORIZONTAL);
        addButton(this, row, AiFormula_StaCalc, "StaCalc",
                  "Station-calculator to align axis station-points, requires input column 'Name' and fills 'Sta' "
                  "and 'x,y,z'");
        addButton(this, row, AiFormula_PCalc2D, "PCalc2D",
                  "Station-calculator plan-view to align axis points, \nrequires input column 'x,y' and fills "
                  "'Sta' and 'x,y Fit'");
        addButton(this, row, AiFormula_PCalc3D, "PCalc3D",
                  "Station-calculator 3D to align axis points, \nrequires input column 'x,y,z' and fills 'Sta' "
                  "and 'x,y,z Fit'");
        // The control shows m_infoText, and setInfoText finds it again by this name.
        AiLabelCtrl* info = new AiLabelCtrl(this, this, kInfoName, &m_infoText, false, -2);
        info->SetToolTip("Info to station calculator");
        row->Add(info, 100, wxEXPAND | wxALL, aiScale(1));
    }
    main->Add(row, 0, wxEXPAND);

    // A factory may return null; the plain grid below then takes its place, so m_grid is set from
    // here on. The widget passes itself as the grid's owner and forwards changes to its own owner.
    if (options.factory)
        m_grid = options.factory(this, this, wxID_ANY, 0, cols, gridName, options.factoryArgument);
    if (!m_grid)
        m_grid = new AiFormulaGrid(this, this, wxID_ANY, 0, cols, gridName);
    main->Add(m_grid, 10, wxEXPAND | wxALL, aiScale(1));
    setupAiGrid(m_grid, !options.readOnly, false, true);
    // Room for a row under the labels: lower, the grid's scroll bars get less than they draw in.
    aiKeepRowsShown(m_grid, 1);
    SetSizer(main);
    main->SetSizeHints(this);
}

void AiFormulaWidget::OnSize(wxSizeEvent&) {
    Layout();
}

void AiFormulaWidget::gridChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridChanged(gridName);
    clearResults();
}

void AiFormulaWidget::gridRowsChanged(const char* gridName) {
    if (m_owner)
        m_owner->gridRowsChanged(gridName);
    clearResults();
}

// Reported to the owner as an ordinary grid change, without the cell position or index. Unlike the
// two handlers above, it leaves the colouring as it is.
void AiFormulaWidget::gridComboCellChanged(const char* gridName, int, int, int) {
    if (m_owner)
        m_owner->gridChanged(gridName);
}

void AiFormulaWidget::logResolveSummary(int errors) {
    if (errors < 1)
        aiLogMessage(TNLogLevel_Info, "Formulas resolved without error");
    else
        aiLogMessage(TNLogLevel_Error, "Formulas resolved with %d error", errors);
}

// Must run before storeGrid: text still in an open editor has not reached its cell yet, and the
// store would miss it.
void AiFormulaWidget::commitCellEdit() {
    if (m_grid->IsCellEditControlEnabled()) {
        m_grid->SaveEditControlValue();
        m_grid->HideCellEditControl();
        m_grid->DisableCellEditControl();
    }
}

void AiFormulaWidget::resolveFormulas() {
    commitCellEdit();
    storeGrid();
    // With a null list the error lines are not collected, so the log gets just the summary with
    // the count.
    const int errors = resolveAndLogErrors(nullptr);
    colourResults();
    // Arms clearResults again. With the flag left true, the next edit would keep outdated colours
    // on the grid.
    m_coloursReset = false;
    logResolveSummary(errors);
}

// Works on the data as last stored: an open cell editor is not committed, and grid edits not yet
// stored do not count.
void AiFormulaWidget::resolveAndLog(bool logLines) {
    AIStringList lines;
    const int errors = resolveAndLogErrors(logLines ? &lines : nullptr);
    colourResults();
    m_coloursReset = false;
    logResolveSummary(errors);
    if (errors > 0 && logLines)
        aiLogStringList(TNLogLevel_Error, lines);
}

// Same order as resolveFormulas, but the problem lines are collected and logged after the summary.
void AiFormulaWidget::resolveButton() {
    commitCellEdit();
    storeGrid();
    AIStringList lines;
    const int errors = resolveAndLogErrors(&lines);
    colourResults();
    m_coloursReset = false;
    logResolveSummary(errors);
    if (errors >= 1)
        aiLogStringList(TNLogLevel_Error, lines);
}

void AiFormulaWidget::clearResults() {
    // Only the first edit after a resolve pays for walking the cells. Three edits in a row whiten
    // the grid once and raise m_resetCount by one.
    if (m_coloursReset)
        return;
    const int rows = m_grid->GetNumberRows();
    const int cols = m_grid->GetNumberCols();
    if (rows > 0) {
        // The batch holds back repainting until all cells are done. Grey fixed cells turn white as
        // well, until colourResults runs again.
        m_grid->BeginBatch();
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++)
                aiSetCellBackground(m_grid, r, c, *wxWHITE);
        m_grid->EndBatch();
        m_grid->ForceRefresh();
    }
    m_coloursReset = true;
    m_resetCount++;
}

void AiFormulaWidget::setInfoText(const AIString& text) {
    m_infoText = text;
    updateCtrls(kInfoName);
}

bool AiFormulaWidget::resizeTable() {
    const int before = m_grid->GetNumberRows();
    int rows = before;
    // The present count is the proposed value and 0 the lower limit. A cancelled or unchanged
    // entry returns false, so OnButton leaves the colours alone.
    if (!enterAiInteger(this, "Resize Params Table", "Number of rows", &rows, AiLimit_Lower, 0, 0))
        return false;
    if (rows == before)
        return false;
    m_grid->setSize(rows, -1, true);
    // Only added rows need defaults: growing from 5 to 8 rows calls initRows(5, 7).
    if (rows > before)
        initRows(before, rows - 1);
    return true;
}

// Each check comes before setSize, so a refused paste leaves the grid as it was. An accepted one
// replaces the whole table rather than adding to it.
void AiFormulaWidget::pasteTable(const AIString& text) {
    const int n = pasteColumnCount();
    // Only the columns the table takes are kept, so a ragged or huge text costs no more than the paste.
    AiClipTable table;
    if (!aiReadClipText(text, kAiFormulaMaxPasteRows, n, &table)) {
        aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
        return;
    }
    // A table with too few columns is refused, not padded.
    if (table.cols() != n) {
        aiLogMessage(TNLogLevel_Error, "getTableFromClipboard: invalid size of max cols, is %d but must be %d",
                     table.cols(), n);
        return;
    }
    if (table.rows() > kAiFormulaMaxPasteRows) {
        aiLogMessage(TNLogLevel_Error, "getTableFromClipboard: too many rows, is %d but at most %d", table.rows(),
                     kAiFormulaMaxPasteRows);
        return;
    }
    if (!checkPastedTable(table))
        return;
    const int rows = table.rows();
    m_grid->setSize(rows, -1, true);
    const int cols = m_grid->GetNumberCols();
    m_grid->BeginBatch();
    // Columns past the pasted ones are emptied, so no old value stays beside new input. With n = 2
    // and 4 grid columns, columns 0 and 1 take the text and columns 2 and 3 become blank.
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
            m_grid->SetCellValue(r, c, c < n ? toWxString(table.cell(r, c)) : wxString());
    // Runs after the fill, when the cells left empty can be told from the pasted ones.
    completePastedRows(rows);
    m_grid->EndBatch();
    clearResults();
    // Setting cells from code raises no cell-changed event in wxGrid, so the owner is told here
    // for the whole paste. The name is a temporary that lives only for this call, so the owner
    // must not keep the pointer.
    if (m_owner)
        m_owner->gridChanged(toAIString(m_gridName).text());
}

// The event is not skipped, so a button press ends here and does not travel on to the parent
// window.
void AiFormulaWidget::OnButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case AiFormula_Clean:
            aiRemoveBlankRows(m_grid);
            break;
        case AiFormula_Paste: {
            AIString text;
            if (!readAiClipboardText(&text)) {
                aiLogMessage(TNLogLevel_Warning, "getTableFromClipboard: no valid data in clipboard");
                break;
            }
            pasteTable(text);
            break;
        }
        case AiFormula_Resize:
            if (resizeTable())
                clearResults();
            break;
        case AiFormula_Resolve:
            resolveButton();
            break;
        // Rename and the station calculators arrive here, along with ids a subclass adds.
        default:
            handleButton(event.GetId());
            break;
    }
}

void AiFormulaWidget::itemReport(wxWindow* parent, ProjBaseItem* item, const TNProjSetting* settings,
                                 const TirNakProject* project) {
    if (!item)
        return;
    // What is not valid among the item and what it depends on, for the line after the refusal.
    const AIString blockers = project ? project->invalidItemsText(item) : AIString();
    // Each refusal lists the blockers when there are some, whichever state caused it.
    auto refuse = [&](const char* text) {
        wxString message = text;
        if (!blockers.isEmpty())
            message += "\n" + toWxString(blockers);
        showAiMessage(parent, "Invalid state of Item", message);
    };
    // The item's own state is judged before its dependencies, so the message names the nearest
    // cause.
    switch (item->m_validState) {
        case BIValidState_Error:
            refuse("Item state is 'Error', report does not make sense...");
            return;
        case BIValidState_Outdated:
            refuse("Item state is 'NotUpToDate', report does not make sense...");
            return;
        case BIValidState_Valid:
            break;
        default:
            refuse("Item state is 'unknown', internal error! Please report this to developer!");
            return;
    }
    // Reached only by a valid item. Without a project the blockers text is empty, so dependencies
    // are not checked and the report is built.
    if (!blockers.isEmpty()) {
        refuse("Items it depends on are not valid, report does not make sense...");
        return;
    }
    AiReport report;
    item->buildReport(&report, settings);
    // The type tag and the item name, separated by a tab, form the first line ahead of the
    // report's own lines.
    AIStringList lines;
    AIString head(tnItemTypeTag(item->m_itemType));
    head.append('\t');
    head.append(item->m_name);
    lines.append(head, -1);
    report.toTextLines(&lines);
    // One remembered size for every item's report, as long as the program runs.
    static AiSizePos s_reportSize;
    // The default applies only while both sides are below 5, as on the first call. The dialog gets
    // the address of the static size, so a size written there serves the next report.
    if (s_reportSize.width < 5 && s_reportSize.height < 5) {
        const wxSize size = aiScaledSize(300, 300);
        s_reportSize.width = size.x;
        s_reportSize.height = size.y;
    }
    showAiGridDisplayDialog(parent, "Tabular item report", &lines, &s_reportSize);
}

void aiRemoveBlankRows(AiGrid* grid) {
    if (!grid)
        return;
    const int rows = grid->GetNumberRows();
    const int cols = grid->GetNumberCols();
    if (rows <= 0 || cols <= 0)
        return;
    // The texts of the surviving rows are copied out, the grid is shortened, and they are written
    // back from the top. Only texts move; colours and read-only flags are not carried along with
    // them.
    std::vector<int> kept;
    for (int r = 0; r < rows; r++)
        if (!toAIString(grid->GetCellValue(r, 0)).isBlank())
            kept.push_back(r);
    // With nothing to remove the grid is not touched, so no change is reported.
    if (static_cast<int>(kept.size()) == rows)
        return;
    std::vector<wxString> cells;
    cells.reserve(kept.size() * cols);
    for (int r : kept)
        for (int c = 0; c < cols; c++)
            cells.push_back(grid->GetCellValue(r, c));
    const int count = static_cast<int>(kept.size());
    grid->setSize(count, -1, true);
    // The copy is row by row. With 4 rows of 3 columns and row 1 blank, kept is 0, 2, 3, and old
    // row 2 sits at indexes 3 to 5 and becomes row 1. The cast makes the product size_t, which
    // avoids int overflow in large tables.
    for (int r = 0; r < count; r++)
        for (int c = 0; c < cols; c++)
            grid->SetCellValue(r, c, cells[static_cast<size_t>(r) * cols + c]);
}

void aiAddTitledSeparator(AiTitledSeparator* out, wxWindow* parent, wxSizer* sizer, const wxString& title,
                          int leadWidth, int lineHeight) {
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, aiScaledSize(leadWidth, lineHeight)), 0,
             wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(aiScale(3));
    wxStaticText* text = new wxStaticText(parent, wxID_ANY, title);
    row->Add(text, 0, wxALIGN_CENTER_VERTICAL);
    row->AddSpacer(aiScale(3));
    // The second line has the only weight in the row, so it fills the width after the title. Its
    // width of -1 means the default size and must stay unscaled.
    row->Add(new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxSize(-1, aiScale(lineHeight))), 100,
             wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, 0, wxEXPAND);
    // The pair does not own anything: the row belongs to the sizer and the text to the parent
    // window, so it is usable only while they exist.
    if (out)
        *out = AiTitledSeparator(row, text);
}

// A pair that was never filled holds null pointers, so setting a title that was not created does
// nothing.
void aiSetOptionalLabel(const AiTitledSeparator& pair, const wxString& text) {
    if (pair.second)
        pair.second->SetLabel(text);
}

int aiItemsListWidth() {
    return 150;
}

void aiSetGridColReadOnly(wxGrid* grid, int col) {
    if (!grid || col < 0 || col >= grid->GetNumberCols())
        return;
    // An attribute the column already has is reused, which keeps its other settings. GetAttr adds
    // a reference and SetColAttr takes one over, so no DecRef is needed; a new attribute starts
    // with the one reference to give away.
    wxGridCellAttr* attr = nullptr;
    if (wxGridTableBase* table = grid->GetTable())
        attr = table->GetAttr(0, col, wxGridCellAttr::Col);
    if (!attr)
        attr = new wxGridCellAttr;
    attr->SetReadOnly(true);
    grid->SetColAttr(col, attr);
}

namespace {

// A new attribute of the cell goes to the grid, which takes it over; an existing one is changed in place and the
// grid's cache of merged attributes dropped.
template <class Change> void changeCellAttr(wxGrid* grid, int row, int col, Change change) {
    // Asking for the Cell kind returns only this cell's own attribute, not one merged from its row
    // and column. The grid must have a table, as it is used unchecked.
    wxGridCellAttr* attr = grid->GetTable()->GetAttr(row, col, wxGridCellAttr::Cell);
    if (attr) {
        change(attr);
        // Releases the reference GetAttr added. The new attribute below needs no release, because
        // SetAttr takes over its first reference.
        attr->DecRef();
        grid->RefreshAttr(row, col);
        return;
    }
    attr = new wxGridCellAttr;
    change(attr);
    grid->SetAttr(row, col, attr);
}

} // namespace

void aiSetCellBackground(wxGrid* grid, int row, int col, const wxColour& colour) {
    // Capturing the colour by reference is sound because the change runs before this call returns.
    changeCellAttr(grid, row, col, [&colour](wxGridCellAttr* attr) { aiSetFixedBackground(attr, colour); });
}

// The flag lives in the same attribute as the background, which is changed in place, so a cell
// stays read-only when clearResults whitens it.
void aiSetCellReadOnly(wxGrid* grid, int row, int col) {
    changeCellAttr(grid, row, col, [](wxGridCellAttr* attr) { attr->SetReadOnly(true); });
}
