/*
 * Builds on wxGrid a table with context menus, check cells, clipboard exchange and notices to an
 * owner window. A click stores the cell or label it hit in m_menuRow and m_menuCol, where -1
 * stands for the side a label click does not concern, and later menu commands work from that pair.
 * Copying, pasting and clearing all start from selectionRange(). User actions first meet hooks
 * that derived grids can answer; the owner is then told under the grid's name. The owner's list
 * and the grid's back pointers are undone from whichever side dies first.
 */
#include "ai_grid.h"

#include <algorithm>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "ai_displayfit.h"
#include "ai_grideditors.h"
#include "ai_inputdialogs.h"
#include "ai_inputpolicy.h"
#include "ai_layouthelpers.h"
#include "ai_msgdialog.h"
#include "ai_ownerlist.h"
#include "ai_panekeys.h"
#include "ai_popupmenu.h"
#include "ai_wxstring.h"

namespace {

// More rows than this at once are refused by "Insert rows": a mistyped count must not exhaust the memory.
const int kMaxInsertRows = 100000;

// The grid's texts for the clipboard writers, as 8-bit text.
class GridClipSource : public AiClipSource {
public:
    explicit GridClipSource(const wxGrid& grid) : m_grid(grid) {}
    void appendCell(int row, int col, AIString* text) const override {
        text->append(toAIString(m_grid.GetCellValue(row, col)));
    }
    void appendColLabel(int col, AIString* text) const override {
        text->append(toAIString(m_grid.GetColLabelValue(col)));
    }
    void appendRowLabel(int row, AIString* text) const override {
        text->append(toAIString(m_grid.GetRowLabelValue(row)));
    }

private:
    // A reference, not a copy: a source must not outlive its grid. The uses below are temporaries
    // that end with the call they are passed to.
    const wxGrid& m_grid;
};

// If another program holds the clipboard open, the text is dropped without a message.
void writeClipboardText(const AIString& text) {
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(toWxString(text)));
    wxTheClipboard->Close();
}

} // namespace

// On failure *text keeps its old content, so callers must look at the result and not at the text.
bool readAiClipboardText(AIString* text) {
    if (!wxTheClipboard->Open())
        return false;
    bool ok = false;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) {
            *text = toAIString(data.GetText());
            ok = true;
        }
    }
    // Reached with or without text found: once Open() has succeeded, a missing Close() would keep
    // the clipboard locked for other programs.
    wxTheClipboard->Close();
    return ok;
}

// ---- AiGridRemoteWindowBase -------------------------------------------------------------------------------------

AiGridRemoteWindowBase::~AiGridRemoteWindowBase() {
    // A grid may be destroyed after this object. Clearing both pointers keeps it from reporting to
    // a dead owner and from unlinking itself from a dead list in its destructor.
    aiOwnerListRelease(m_firstGrid, m_lastGrid, &AiGrid::m_next, [](AiGrid* grid) {
        grid->m_owner = nullptr;
        grid->m_gridList = nullptr;
    });
}

void AiGridRemoteWindowBase::addGrid(AiGrid* grid) {
    // The list runs through the grid's own m_next, so a grid can be in one such list at a time.
    aiOwnerListAppend(m_firstGrid, m_lastGrid, grid, &AiGrid::m_next);
}

void AiGridRemoteWindowBase::removeGrid(AiGrid* grid) {
    aiOwnerListRemove(m_firstGrid, m_lastGrid, grid, &AiGrid::m_next);
}

// ---- AiGrid -----------------------------------------------------------------------------------------------------

// clang-format off
wxBEGIN_EVENT_TABLE(AiGrid, wxGrid)
    EVT_GRID_LABEL_RIGHT_CLICK(AiGrid::OnLabelRightClick)
    EVT_GRID_LABEL_LEFT_CLICK(AiGrid::OnLabelLeftClick)
    EVT_GRID_LABEL_LEFT_DCLICK(AiGrid::OnLabelLeftDClick)
    EVT_MENU_RANGE(AiGridMenu_FitSize, AiGridMenu_Last, AiGrid::OnMenu)
    EVT_GRID_CELL_RIGHT_CLICK(AiGrid::OnCellRightClick)
    EVT_GRID_CELL_LEFT_CLICK(AiGrid::OnCellLeftClick)
    EVT_GRID_CELL_LEFT_DCLICK(AiGrid::OnCellLeftDClick)
    EVT_KEY_DOWN(AiGrid::OnKeyDown)
    EVT_CHAR_HOOK(AiGrid::OnCharHook)
    EVT_GRID_CELL_CHANGED(AiGrid::OnCellChanged)
    EVT_GRID_SELECT_CELL(AiGrid::OnSelectCell)
    EVT_MOUSEWHEEL(AiGrid::OnMouseWheel)
wxEND_EVENT_TABLE();
// clang-format on

AiGrid::AiGrid(wxWindow* parent, int id, AiRemoteWindowBase* owner, int rows, int cols, const wxString& name)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, wxGridNameStr) {
    // init() has to come first: it sets m_gridList and m_next to null, which after addGrid() would
    // cut the grid out of the list.
    init(owner, rows, cols, name);
    // The cast gives null for a null owner and for one that keeps no grid list. Such an owner
    // still gets the notices, but does not clear m_owner when it goes.
    m_gridList = dynamic_cast<AiGridRemoteWindowBase*>(owner);
    if (m_gridList)
        m_gridList->addGrid(this);
}

// Takes the same values with owner and id swapped, and does not enter the grid in the owner's
// list. The owner's destructor therefore does not reset m_owner, and the owner has to live as long
// as the grid reports to it.
AiGrid::AiGrid(wxWindow* parent, AiRemoteWindowBase* owner, int id, int rows, int cols, const wxString& name)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, wxGridNameStr) {
    init(owner, rows, cols, name);
}

void AiGrid::init(AiRemoteWindowBase* owner, int rows, int cols, const wxString& name) {
    m_copyTableMenu = true;
    m_rowMenu = true;
    m_colMenu = false;
    m_colLabelsEditable = true;
    m_reportEdits = false;
    m_next = nullptr;
    m_menuCol = 0;
    m_menuRow = 0;
    m_owner = owner;
    m_name = name;
    m_nameText = toAIString(name);
    m_gridList = nullptr;
    m_firstCheck = m_lastCheck = nullptr;
    SetLabelFont(aiScaledFont(GetLabelFont()));
    SetDefaultColSize(aiScale(70));
    // Negative counts are taken as 0: rows -1 and cols 4 give a grid of four columns without rows.
    CreateGrid(std::max(rows, 0), std::max(cols, 0), wxGridSelectCells);
    SetMinSize(aiScaledSize(20, 20));
}

AiGrid::~AiGrid() {
    // m_gridList is null here if the owner went first or never listed this grid.
    if (m_gridList)
        m_gridList->removeGrid(this);
    while (m_firstCheck) {
        // The link is read before the delete, since it lives in the entry being freed.
        CheckCell* next = m_firstCheck->next;
        delete m_firstCheck;
        m_firstCheck = next;
    }
}

// ---- check cells --------------------------------------------------------------------------------------------------

void AiGrid::addCheckCell(int row, int col) {
    // The grid owns the entry and frees it in its destructor. A row or column of -1 stands for all
    // of them; duplicates are not filtered, as isCheckCell() stops at the first match.
    aiOwnerListAppend(m_firstCheck, m_lastCheck, new CheckCell{row, col, nullptr}, &CheckCell::next);
}

// An entry {-1, 2} makes every cell of column 2 a check cell, so (7, 2) matches through the second
// test; {4, -1} does the same for row 4 through the first.
bool AiGrid::isCheckCell(int row, int col) {
    for (CheckCell* c = m_firstCheck; c; c = c->next) {
        if (c->row == row && (c->col == col || c->col == -1))
            return true;
        if (c->row == -1 && c->col == col)
            return true;
    }
    return false;
}

void AiGrid::toggleCheckCell(int row, int col) {
    // Any text but "1" counts as off, so an empty cell turns to "1" and a "1" to "0".
    bool state = !isTrueText(GetCellValue(row, col));
    SetCellValue(row, col, boolToText(state));
    // SetCellValue() raises no cell-changed event, so OnCellChanged() does not run for this switch
    // and the notices are sent from here.
    if (m_owner) {
        m_owner->gridCheckCellToggled(nameText(), row, col, state);
        if (m_reportEdits)
            m_owner->gridChanged(nameText());
    }
    dataChanged();
}

// ---- sizing and attributes ------------------------------------------------------------------------------------

void AiGrid::setSize(AiGrid* grid, int rows, int cols, bool notify) {
    if (!grid)
        return;
    // The remembered cell may be gone after the resize, so the menu position goes back to the
    // first cell, even if the size turns out unchanged.
    grid->m_menuCol = 0;
    grid->m_menuRow = 0;
    int oldRows = grid->GetNumberRows();
    int oldCols = grid->GetNumberCols();
    // A negative count leaves that dimension as it is, so a caller can change the rows alone with
    // cols at -1.
    if (rows < 0)
        rows = oldRows;
    if (cols < 0)
        cols = oldCols;
    if (rows == oldRows && cols == oldCols)
        return;
    // Labels of the columns that stay are saved and written back, as adding or deleting columns
    // can disturb them. Going from 3 to 5 columns restores three labels, and so does going from 5
    // to 3.
    wxArrayString labels;
    for (int c = 0; c < oldCols; c++)
        labels.Add(grid->GetColLabelValue(c));
    wxGridUpdateLocker lock(grid);
    if (rows > oldRows)
        grid->AppendRows(rows - oldRows);
    else if (rows < oldRows)
        grid->DeleteRows(rows, oldRows - rows);
    if (cols > oldCols)
        grid->AppendCols(cols - oldCols);
    else if (cols < oldCols)
        grid->DeleteCols(cols, oldCols - cols);
    for (int c = 0; c < std::min(oldCols, cols); c++)
        grid->SetColLabelValue(c, labels[c]);
    // Not reached when the size was already right, so asking for the present size sends no notice.
    if (notify)
        notifyRowsChanged(grid);
}

// The result carries a reference that the caller must hand on, as to SetColAttr(), or release with
// DecRef(). An attribute the column already has is returned itself, so settings made earlier
// survive. The row of 0 plays no part in a lookup by column.
wxGridCellAttr* AiGrid::getColAttr(AiGrid* grid, int col) {
    wxGridTableBase* table = grid ? grid->GetTable() : nullptr;
    wxGridCellAttr* attr = nullptr;
    if (table && table->CanHaveAttributes())
        attr = table->GetAttr(0, col, wxGridCellAttr::Col);
    return attr ? attr : new wxGridCellAttr;
}

// Works as getColAttr() does, with the same ownership of the result; here the column of 0 is the
// unused part.
wxGridCellAttr* AiGrid::getRowAttr(AiGrid* grid, int row) {
    wxGridTableBase* table = grid ? grid->GetTable() : nullptr;
    wxGridCellAttr* attr = nullptr;
    if (table && table->CanHaveAttributes())
        attr = table->GetAttr(row, 0, wxGridCellAttr::Row);
    return attr ? attr : new wxGridCellAttr;
}

// Without a grid the editor comes back unattached and still belongs to the caller. Otherwise the
// column's attribute takes it over, and the returned pointer is only for further setup: the caller
// must not release it.
AiGridCheckCellEditor* AiGrid::setCheckColumn(AiGrid* grid, int col, AiGridCheckCellEditor* editor) {
    if (!grid)
        return editor;
    wxGridCellAttr* attr = getColAttr(grid, col);
    attr->SetEditor(editor);
    attr->SetRenderer(new AiGridCheckCellRenderer);
    // SetColAttr() takes over the reference from getColAttr(), so no DecRef() follows.
    grid->SetColAttr(col, attr);
    // Without this entry the column would look like check boxes, but a click on a cell that is not
    // current would not switch it.
    grid->addCheckCell(-1, col);
    return editor;
}

AiGridComboCellEditor* AiGrid::setComboColumn(AiGrid* grid, int col, AiGridComboCellEditor* editor) {
    if (!grid)
        return editor;
    wxGridCellAttr* attr = getColAttr(grid, col);
    // The attribute now owns the editor; ownership is as in setCheckColumn(), but no check cell is
    // recorded, so a click does not toggle anything.
    attr->SetEditor(editor);
    attr->SetRenderer(new AiGridComboCellRenderer);
    grid->SetColAttr(col, attr);
    return editor;
}

wxGridCellEditor* AiGrid::setComboCellEditor(AiGrid* grid, int row, int col, wxGridCellEditor* editor) {
    if (!grid)
        return editor;
    // Acts on one cell and leaves the rest of the column alone. The cell's attribute takes over
    // the editor, so the returned pointer is borrowed.
    grid->SetCellEditor(row, col, editor);
    grid->SetCellRenderer(row, col, new AiGridComboCellRenderer);
    return editor;
}

void AiGrid::notifyGridChanged(AiGrid* grid) {
    if (grid && grid->m_owner)
        grid->m_owner->gridChanged(grid->nameText());
}

// Inserted and deleted columns are reported through this notice too, so an owner has to compare
// both dimensions.
void AiGrid::notifyRowsChanged(AiGrid* grid) {
    if (grid && grid->m_owner)
        grid->m_owner->gridRowsChanged(grid->nameText());
}

void setupAiGrid(AiGrid* grid, bool rowMenu, bool colLabelsEditable, bool reportEdits) {
    if (!grid)
        return;
    grid->SetColLabelSize(aiScale(20));
    grid->SetRowLabelSize(aiScale(40));
    // m_colMenu is not touched here and stays off as init() set it, so inserting and deleting
    // columns has to be switched on separately.
    grid->m_rowMenu = rowMenu;
    grid->m_colLabelsEditable = colLabelsEditable;
    grid->m_reportEdits = reportEdits;
    grid->DisableDragGridSize();
}

void setupAiGridReadOnly(AiGrid* grid) {
    if (!grid)
        return;
    grid->SetColLabelSize(aiScale(20));
    grid->SetRowLabelSize(aiScale(40));
    grid->m_rowMenu = false;
    grid->m_colMenu = false;
    grid->m_colLabelsEditable = false;
    grid->DisableDragGridSize();
    // Makes IsEditable() false, the test that guards pasting, clearing and the click on check
    // cells. Selecting and copying go on working.
    grid->EnableEditing(false);
}

// Gives the window height at which the given number of rows fits with the column labels and a
// horizontal scroll bar. Rows the grid does not have yet count at the default height: asked for 5
// with 3 present, it adds three real heights and two default ones. The grid must not be null.
int aiGridRowsHeight(const wxGrid* grid, int rows) {
    int height = grid->GetColLabelSize() + wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, grid);
    for (int row = 0; row < rows; ++row)
        height += row < grid->GetNumberRows() ? grid->GetRowSize(row) : grid->GetDefaultRowSize();
    return grid->ClientToWindowSize(wxSize(0, height)).y;
}

wxString boolToText(bool value) {
    return value ? wxString("1") : wxString("0");
}

bool isTrueText(const wxString& text) {
    // The match is exact: an empty text, "true" or " 1" is false.
    return text == "1";
}

// ---- menus --------------------------------------------------------------------------------------------------------

wxMenu* AiGrid::createCellMenu() {
    // The caller owns the menu and deletes it after showing it; derived grids add their items at
    // the end.
    wxMenu* menu = new wxMenu;
    menu->Append(AiGridMenu_SelectAll, _("Select All"));
    menu->Append(AiGridMenu_Copy, _("Copy"));
    if (m_copyTableMenu)
        menu->Append(AiGridMenu_CopyTable, _("Copy Table to Clipboard"));
    if (IsEditable())
        menu->Append(AiGridMenu_Paste, _("Paste"));
    appendCellMenuItems(menu);
    return menu;
}

wxMenu* AiGrid::createLabelMenu() {
    // A row label has column -1. So has the corner, where the row is -1 as well: it gets the row
    // menu without "Delete".
    if (m_menuCol != -1) {
        wxMenu* menu = new wxMenu;
        menu->Append(AiGridMenu_FitSize, _("Fit size"));
        if (isColLabelEditable(m_menuCol)) {
            menu->AppendSeparator();
            menu->Append(AiGridMenu_EditLabel, _("Edit label"));
        }
        appendLabelMenuItems(menu);
        if (m_colMenu) {
            menu->AppendSeparator();
            menu->Append(AiGridMenu_InsertCol, _("Insert"));
            if (m_menuCol >= 0)
                menu->Append(AiGridMenu_DeleteCol, _("Delete"));
        }
        return menu;
    }
    // Null tells OnLabelRightClick() to show no menu.
    if (!m_rowMenu)
        return nullptr;
    wxMenu* menu = new wxMenu;
    menu->Append(AiGridMenu_InsertRow, _("Insert one row"));
    menu->Append(AiGridMenu_InsertRows, _("Insert rows"));
    menu->Append(AiGridMenu_AppendRow, _("Append one row"));
    if (m_menuRow >= 0)
        menu->Append(AiGridMenu_DeleteRow, _("Delete"));
    return menu;
}

void AiGrid::insertRowsAt(int pos, int count) {
    // The hook gets the first and last new row, both included: 3 rows at position 4 are reported
    // as 4 to 6. It runs before the owner is told, so the owner finds the rows as the derived grid
    // has filled them.
    InsertRows(pos, count, true);
    rowsInserted(pos, pos + count - 1);
    notifyRowsChanged(this);
}

void AiGrid::OnMenu(wxCommandEvent& event) {
    // A derived grid sees the command first; its true ends the handling, even for the standard
    // commands below.
    if (handleMenuCommand(event))
        return;
    const int rows = GetNumberRows();
    const int cols = GetNumberCols();
    const int id = event.GetId();
    // The corner leaves the row at -1, and rows may have gone since the click. In a grid of 5 rows
    // -1 becomes 0 and 7 becomes 4; a grid without rows gives 0, where inserting is still valid.
    if (id == AiGridMenu_InsertRow || id == AiGridMenu_InsertRows || id == AiGridMenu_AppendRow)
        m_menuRow = std::max(std::min(m_menuRow, rows - 1), 0);
    switch (id) {
        case AiGridMenu_FitSize:
            // After a label click one of the two is -1, so just the clicked column or row is
            // fitted.
            if (m_menuCol >= 0 && m_menuCol < cols)
                AutoSizeColumn(m_menuCol, false);
            if (m_menuRow >= 0 && m_menuRow < rows)
                AutoSizeRow(m_menuRow, false);
            break;
        case AiGridMenu_SelectAll:
            SelectAll();
            break;
        case AiGridMenu_Copy:
            copySelection();
            break;
        case AiGridMenu_CopyTable:
            copyTable();
            break;
        case AiGridMenu_Paste:
            // Sent by id the command meets read-only grids too, where the menu never offers it.
            if (IsEditable())
                pasteSelection();
            break;
        case AiGridMenu_InsertRow:
            insertRowsAt(m_menuRow, 1);
            break;
        case AiGridMenu_InsertRows: {
            int count = 1;
            if (!enterAiInteger(this, _("Insert rows"), _("Number of rows to insert"), &count, 3, 1, kMaxInsertRows))
                break;
            // The dialog clamps only when its control loses the focus; OK can bring any typed number.
            if (count >= 1 && count <= kMaxInsertRows)
                insertRowsAt(m_menuRow, count);
            break;
        }
        // The row goes below the clicked one, not to the end of the grid: from row 2 of 5 it
        // becomes row 3.
        case AiGridMenu_AppendRow:
            // On a grid without rows the new row is row 0, and that is the row reported.
            insertRowsAt(std::min(m_menuRow + 1, rows), 1);
            break;
        case AiGridMenu_DeleteRow:
            // The range is tested again, since the remembered row can be -1 or already deleted
            // when the command is sent by id.
            if (m_menuRow >= 0 && m_menuRow < rows) {
                DeleteRows(m_menuRow, 1, true);
                notifyRowsChanged(this);
            }
            break;
        case AiGridMenu_InsertCol: {
            // The new column goes to the right of the remembered one: with column 2 of 5 it is
            // inserted at 3. In a grid without columns c becomes 0 and the position min(1, 0) = 0.
            int c = std::min(m_menuCol, cols - 1);
            if (c < 1)
                c = 0;
            m_menuCol = c;
            InsertCols(std::min(c + 1, cols), 1, true);
            notifyRowsChanged(this);
            colsChanged();
            break;
        }
        case AiGridMenu_DeleteCol:
            if (m_menuCol >= 0 && m_menuCol < cols) {
                DeleteCols(m_menuCol, 1, true);
                notifyRowsChanged(this);
                colsChanged();
            }
            break;
        case AiGridMenu_EditLabel: {
            bool col = m_menuCol >= 0 && m_menuCol < cols;
            bool row = m_menuRow >= 0 && m_menuRow < rows;
            // The corner, or a label that no longer exists, leaves nothing to edit.
            if (!col && !row)
                break;
            wxString label;
            if (col)
                label = GetColLabelValue(m_menuCol);
            if (row)
                label = GetRowLabelValue(m_menuRow);
            AIString entered;
            // The dialog works on 8-bit text, so the label is converted on the way in and back on
            // the way out. Cancel leaves the label as it was.
            if (!enterAiText(nullptr, &entered, toAIString(label).text(), _("Text input"), _("Enter label")))
                break;
            if (col)
                SetColLabelValue(m_menuCol, toWxString(entered));
            if (row)
                SetRowLabelValue(m_menuRow, toWxString(entered));
            notifyGridChanged(this);
            Refresh();
            break;
        }
        default:
            break;
    }
}

// ---- mouse and keys -----------------------------------------------------------------------------------------------

void AiGrid::OnCellLeftClick(wxGridEvent& event) {
    int row = event.GetRow();
    int col = event.GetCol();
    // wxGrid sends this event before it moves its cursor, so the cursor still shows the cell that
    // was current before the click.
    bool current = row == GetGridCursorRow() && col == GetGridCursorCol();
    // The current cell is left to its editor, which toggles and reports by itself. A grid with editing off is a
    // listing: its check cells show states and are not switched by a click.
    if (!current && IsEditable() && !IsReadOnly(row, col) && isCheckCell(row, col))
        toggleCheckCell(row, col);
    m_menuRow = row;
    m_menuCol = col;
    // An event that is not skipped ends here: when the hook returns true, wxGrid neither moves the
    // cursor nor changes the selection.
    if (!cellLeftClicked())
        event.Skip();
}

void AiGrid::OnCellLeftDClick(wxGridEvent& event) {
    m_menuCol = event.GetCol();
    m_menuRow = event.GetRow();
    if (!cellDClicked())
        event.Skip();
}

void AiGrid::OnCellChanged(wxGridEvent& event) {
    // The flag mutes just the owner's notice; dataChanged() runs either way. Pasting and clearing
    // do not come through here and tell the owner whatever the flag says.
    if (m_reportEdits)
        notifyGridChanged(this);
    dataChanged();
    event.Skip();
}

void AiGrid::OnSelectCell(wxGridEvent& event) {
    if (m_owner)
        m_owner->gridCellSelected(nameText(), event.GetRow(), event.GetCol());
    event.Skip();
}

// At its end the wheel moves the pane around the grid on, so that the commands below a table stay in reach. A turn
// that moves nothing is not handed on: the platform would scroll a pane at its end sideways instead.
void AiGrid::OnMouseWheel(wxMouseEvent& event) {
    aiScrollByWheel(this, event, &m_wheelRest);
}

void AiGrid::OnCellRightClick(wxGridEvent& event) {
    // The other way round from the left click: true leaves out the menu and passes the event on.
    if (cellRightClicked(event)) {
        event.Skip();
        return;
    }
    int row = event.GetRow();
    int col = event.GetCol();
    m_menuCol = col;
    m_menuRow = row;
    SetFocus();
    // A click inside the selection keeps it, so that "Copy" takes all of it.
    bool inside = false;
    wxGridBlocks blocks = GetSelectedBlocks();
    wxGridBlocks::iterator first = blocks.begin();
    // Only the first block is tested, the same one selectionRange() takes for the commands.
    if (first != blocks.end())
        inside = first->Contains(wxGridCellCoords(row, col));
    if (!inside) {
        // With no block left selectionRange() falls back to the cursor, so moving it makes the
        // menu's commands act on the clicked cell.
        ClearSelection();
        SetGridCursor(row, col);
    }
    wxMenu* menu = createCellMenu();
    popupAiMenu(this, *menu);
    delete menu;
}

void AiGrid::OnLabelRightClick(wxGridEvent& event) {
    SetFocus();
    // Must be stored before createLabelMenu(), which chooses between column and row menu by these
    // values.
    m_menuCol = event.GetCol();
    m_menuRow = event.GetRow();
    wxMenu* menu = createLabelMenu();
    if (menu) {
        popupAiMenu(this, *menu);
        delete menu;
    }
}

void AiGrid::OnLabelLeftClick(wxGridEvent& event) {
    SetFocus();
    m_menuCol = event.GetCol();
    m_menuRow = event.GetRow();
    if (m_menuCol >= 0) {
        // The derived grid is asked before the owner, and the first to return true stops both the
        // other and the selection. The event is not skipped, so wxGrid's own label selection does
        // not run in addition.
        if (colLabelClicked(event) || (m_owner && m_owner->gridColLabelClicked(nameText(), m_menuCol)))
            return;
        // Without rows the last row would be -1, which is no valid block.
        if (GetNumberRows() > 0)
            SelectBlock(0, m_menuCol, GetNumberRows() - 1, m_menuCol, false);
    } else if (m_menuRow >= 0) {
        if (rowLabelClicked(event) || (m_owner && m_owner->gridRowLabelClicked(nameText(), m_menuRow)))
            return;
        if (GetNumberCols() > 0)
            SelectBlock(m_menuRow, 0, m_menuRow, GetNumberCols() - 1, false);
    }
}

void AiGrid::OnLabelLeftDClick(wxGridEvent& event) {
    SetFocus();
    // The single click before every double click has remembered the label.
    if (m_menuCol >= 0 &&
        (colLabelDClicked(event) || (m_owner && m_owner->gridColLabelDClicked(nameText(), m_menuCol))))
        return;
    // A column label nobody has taken arrives here with row -1, as does the corner; both go on to
    // wxGrid.
    if (m_menuRow < 0) {
        event.Skip();
        return;
    }
    if (rowLabelDClicked(event) || (m_owner && m_owner->gridRowLabelDClicked(nameText(), m_menuRow)))
        return;
    event.Skip();
}

// Escape in a cell editor ends that edit only, with the cell's text as it was; the window around the grid (a dialog
// taking Escape as Cancel) never sees the key.
void AiGrid::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers() || !IsCellEditControlShown()) {
        event.Skip();
        return;
    }
    // GetCellEditor() returns a counted reference, hence the DecRef() below.
    wxGridCellEditor* editor = GetCellEditor(GetGridCursorRow(), GetGridCursorCol());
    // Has to come before DisableCellEditControl(), which saves what the control holds: after the
    // reset that is the old text, so nothing changes.
    editor->Reset();
    editor->DecRef();
    DisableCellEditControl();
}

// Tab past the last cell of a row (Shift+Tab before the first), or in a grid without cells, goes on to the next
// (previous) control of the window, an open edit kept. Ctrl+Tab leaves from any cell: in a frame the pane keys take it
// first, in a dialog it reaches the grid.
bool AiGrid::leaveOnTab(const wxKeyEvent& event) {
    // True means the key is used up; false leaves it to the rest of OnKeyDown(). Alt+Tab belongs
    // to the system.
    if (event.AltDown())
        return false;
    const bool forward = !event.ShiftDown();
    if (event.ControlDown()) {
        // Closing the editor also saves its text, so the edit is not lost when the focus leaves.
        if (IsCellEditControlEnabled())
            DisableCellEditControl();
        aiFocusNextControl(this, forward);
        return true;
    }
    const bool empty = GetNumberRows() == 0 || GetNumberCols() == 0;
    if (!empty && GetGridCursorRow() < 0) {
        // A grid entered without a current cell starts at its first.
        SetGridCursor(0, 0);
        return true;
    }
    // With 4 columns Tab in column 2 is left to wxGrid, which moves on one cell, while in column 3
    // it leaves the grid. Shift+Tab leaves from column 0.
    if (!empty && (forward ? GetGridCursorCol() < GetNumberCols() - 1 : GetGridCursorCol() > 0))
        return false;
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    aiFocusNextControl(this, forward);
    return true;
}

void AiGrid::OnKeyDown(wxKeyEvent& event) {
    // Holding a key down acts once: the repeats go to wx untouched.
    if (skipAutoRepeatKey(event, true))
        return;
    int key = event.GetKeyCode();
    // The comparison is exact, so Ctrl+Shift+C is not taken as a copy.
    if (event.GetModifiers() == wxMOD_CONTROL) {
        switch (key) {
            case 'A':
                SelectAll();
                return;
            case 'C':
                copySelection();
                return;
            case 'V':
                if (IsEditable())
                    pasteSelection();
                return;
            case 'X':
                // Copies before the cells are emptied. In a read-only grid cutting comes down to
                // copying.
                copySelection();
                if (IsEditable())
                    clearSelection();
                return;
            default:
                break;
        }
    }
    if (key == WXK_TAB && leaveOnTab(event))
        return;
    // Taken with any modifiers held, and used up even in a read-only grid, where it does nothing.
    if (key == WXK_DELETE || key == WXK_NUMPAD_DELETE) {
        if (IsEditable())
            clearSelection();
        return;
    }
    if (!handleKeyDown(event))
        event.Skip();
}

// ---- clipboard exchange and block edits ---------------------------------------------------------------------------

AiGridRange AiGrid::selectionRange() const {
    // Takes the first selected block or, without one, the cursor's cell, and cuts it to the grid.
    // With no current cell the cursor is -1, which ends as top 0 and bottom -1: an empty range, so
    // callers test isEmpty() before using it.
    AiGridRange r;
    wxGridBlocks blocks = GetSelectedBlocks();
    wxGridBlocks::iterator first = blocks.begin();
    if (first != blocks.end()) {
        r.top = first->GetTopRow();
        r.bottom = first->GetBottomRow();
        r.left = first->GetLeftCol();
        r.right = first->GetRightCol();
    } else {
        r.top = r.bottom = GetGridCursorRow();
        r.left = r.right = GetGridCursorCol();
    }
    r.top = std::max(r.top, 0);
    r.bottom = std::min(r.bottom, GetNumberRows() - 1);
    r.left = std::max(r.left, 0);
    r.right = std::min(r.right, GetNumberCols() - 1);
    return r;
}

AIString AiGrid::selectionText() const {
    AIString text;
    AiGridRange r = selectionRange();
    if (!r.isEmpty())
        aiClipBlockText(GridClipSource(*this), r.top, r.bottom, r.left, r.right, &text);
    return text;
}

AIString AiGrid::tableText() const {
    AIString text;
    aiClipTableText(GridClipSource(*this), GetNumberRows(), GetNumberCols(), &text);
    return text;
}

void AiGrid::copySelection() {
    writeClipboardText(selectionText());
}

void AiGrid::copyTable() {
    writeClipboardText(tableText());
}

void AiGrid::pasteSelection() {
    AIString text;
    if (readAiClipboardText(&text))
        pasteText(text);
}

void AiGrid::pasteText(const AIString& text) {
    AiGridRange r = selectionRange();
    const int rows = GetNumberRows();
    const int cols = GetNumberCols();
    // No cell beyond what fits from the range's corner is ever read, so no more is kept.
    AiClipTable table;
    // The limits are counted from the corner: in a grid of 10 rows a paste at row 7 keeps 3. Text
    // that gives no table leaves the grid alone and sends no notice.
    if (!aiReadClipText(text, std::max(rows - r.top, 0), std::max(cols - r.left, 0), &table))
        return;
    // A single cell is only the corner and grows to the table's size, cut at the grid's edge: 5 by
    // 2 cells pasted at (7, 1) into 10 rows and 4 columns fill rows 7 to 9 and columns 1 to 2. A
    // larger selection keeps its size, and the table repeats inside it through the remainders
    // below.
    if (r.top == r.bottom && r.left == r.right) {
        r.bottom = std::min(r.top + table.rows(), rows) - 1;
        r.right = std::min(r.left + table.cols(), cols) - 1;
    }
    if (!r.isEmpty()) {
        // Each cell's text passes the check its editor makes of a typed one, before any is written: one that
        // does not is named, and the grid stays as it was.
        std::vector<wxString> texts;
        for (int row = r.top; row <= r.bottom; row++) {
            for (int col = r.left; col <= r.right; col++) {
                // Read-only cells take up their place in the table but add nothing to texts.
                if (IsReadOnly(row, col))
                    continue;
                const wxString pasted =
                    toWxString(table.cell((row - r.top) % table.rows(), (col - r.left) % table.cols()));
                wxString text, refusal;
                if (!pastedCellText(row, col, pasted, &text, &refusal)) {
                    showAiMessage(
                        this, _("Not pasted"),
                        wxString::Format(_("%s: %s\nNothing was pasted."), aiGridCellLabel(this, row, col), refusal));
                    return;
                }
                texts.push_back(text);
            }
        }
        wxGridUpdateLocker lock(this);
        // This loop must visit the cells in the same order and skip the same ones as the loop
        // above, or texts would land in the wrong cells.
        size_t next = 0;
        for (int row = r.top; row <= r.bottom; row++)
            for (int col = r.left; col <= r.right; col++)
                if (!IsReadOnly(row, col))
                    SetCellValue(row, col, texts[next++]);
        // The filled area becomes the selection, so a following copy or clear acts on it.
        SelectBlock(r.top, r.left, r.bottom, r.right, false);
    }
    notifyGridChanged(this);
    dataChanged();
}

bool AiGrid::pastedCellText(int row, int col, const wxString& pasted, wxString* text, wxString* refusal) const {
    wxGridCellEditor* editor = GetCellEditor(row, col);
    // An editor of another kind has no such check, and its cell takes the text unchanged.
    const AiGridCellEditorBase* own = dynamic_cast<const AiGridCellEditorBase*>(editor);
    bool taken = true;
    if (own)
        taken = own->takesText(pasted, text, refusal);
    else
        *text = pasted;
    // Releases the reference from GetCellEditor() on both paths; takesText() has to be finished
    // with the editor by then.
    editor->DecRef();
    return taken;
}

void AiGrid::clearSelection() {
    // Empties the cells' texts, unlike wxGrid's ClearSelection(), which differs by one capital and
    // just drops the selection. Read-only cells keep theirs, and no editor is asked, as it is for
    // a paste.
    AiGridRange r = selectionRange();
    if (!r.isEmpty()) {
        wxGridUpdateLocker lock(this);
        for (int row = r.top; row <= r.bottom; row++)
            for (int col = r.left; col <= r.right; col++)
                if (!IsReadOnly(row, col))
                    SetCellValue(row, col, wxString());
    }
    // Sent even if the range was empty or all its cells read-only.
    notifyGridChanged(this);
    dataChanged();
}

// On success the caller owns *table, given up by release(), and has to free it; the sizes are
// taken before that call. On failure none of the three outputs is written.
bool readAiClipboardTable(int* rows, int* cols, AIString*** table) {
    if (!rows || !cols || !table)
        return false;
    AIString text;
    if (!readAiClipboardText(&text))
        return false;
    AiClipTable read;
    // Unlike pasteText(), there is no grid here to give a size, so -1 is passed for both limits.
    if (!aiReadClipText(text, -1, -1, &read))
        return false;
    *rows = read.keptRows();
    *cols = read.keptCols();
    *table = read.release();
    return true;
}
