// The table control of the programs: a wx grid that tells its owning window about edits, row changes,
// selections, check toggles and label clicks, offers context menus on cells and labels, handles the clipboard
// keys, toggles check cells with one click, and lets derived grids refine all of this through virtual hooks.
//
//     class StepPane : public wxPanel, public AiGridRemoteWindowBase {
//         void gridChanged(const char* gridName) override;              // cells edited, pasted, cleared
//         void gridCheckCellToggled(const char* gridName, int row, int col, bool state) override;
//     };
//     AiGrid* grid = new AiGrid(pane, wxID_ANY, pane, 1, 4, "Points");
//     setupAiGrid(grid, true, false, true);                            // row menu, fixed labels, report edits
//     grid->setCheckColumn(3, new AiGridCheckCellEditor(pane, "Points", "skip"));
//     grid->setSize(12, -1, false);
//
// Menu ids 5999 to 6010 are the grid's own; derived grids add entries 6011 to 6110 in appendCellMenuItems or
// appendLabelMenuItems and handle them in handleMenuCommand. Check cells hold "1" and "0".
#ifndef VELTRIX_WIDGETS_AI_GRID_H
#define VELTRIX_WIDGETS_AI_GRID_H

#include <wx/grid.h>

#include "ai_cliptext.h"
#include "ai_remotewindow.h"

class AiGrid;
class AiGridCheckCellEditor;
class AiGridComboCellEditor;
class wxMenu;

// Menu ids of the grid's context menus.
enum AiGridMenuId {
    AiGridMenu_FitSize = 5999,
    AiGridMenu_SelectAll = 6000,
    AiGridMenu_Copy = 6001,
    AiGridMenu_CopyTable = 6002,
    AiGridMenu_Paste = 6003,
    AiGridMenu_InsertRow = 6004,
    AiGridMenu_InsertRows = 6005,
    AiGridMenu_AppendRow = 6006,
    AiGridMenu_DeleteRow = 6007,
    AiGridMenu_InsertCol = 6008,
    AiGridMenu_DeleteCol = 6009,
    AiGridMenu_EditLabel = 6010,
    AiGridMenu_FirstDerived = 6011,
    AiGridMenu_Last = 6110
};

// The remote-control mixin of a window that also keeps its grids, in construction order, so that they can be
// found by name.
class AiGridRemoteWindowBase : public AiRemoteWindowBase {
public:
    AiGridRemoteWindowBase() : m_firstGrid(nullptr), m_lastGrid(nullptr) {}
    // The grids are wx children and outlive this part of the window: they are detached so that they never report
    // to a window that is gone.
    ~AiGridRemoteWindowBase() override;

    AiGrid* firstGrid() const { return m_firstGrid; }

    AiGrid* m_firstGrid;
    AiGrid* m_lastGrid;

private:
    friend class AiGrid;
    void addGrid(AiGrid* grid);
    void removeGrid(AiGrid* grid);
};

// Selection range of a grid: rows top..bottom and columns left..right, all inclusive.
struct AiGridRange {
    int top;
    int bottom;
    int left;
    int right;
    bool isEmpty() const { return top > bottom || left > right; }
};

class AiGrid : public wxGrid {
public:
    // Registered in the owner's grid list when the owner keeps one.
    AiGrid(wxWindow* parent, int id, AiRemoteWindowBase* owner, int rows, int cols, const wxString& name);
    // For an owner that keeps no grid list: the grid is registered nowhere.
    AiGrid(wxWindow* parent, AiRemoteWindowBase* owner, int id, int rows, int cols, const wxString& name);
    ~AiGrid() override;

    // Hooks for derived grids; the defaults do nothing or answer false. Those answering bool: true = handled.
    virtual void dataChanged() {}
    virtual bool isColLabelEditable(int col) { return m_colLabelsEditable; }
    virtual bool cellDClicked() { return false; }
    virtual void appendCellMenuItems(wxMenu* menu) {}
    virtual void appendLabelMenuItems(wxMenu* menu) {}
    virtual bool handleMenuCommand(wxCommandEvent& event) { return false; }
    virtual bool handleKeyDown(wxKeyEvent& event) { return false; }
    virtual bool cellLeftClicked() { return false; }
    // True: no cell menu.
    virtual bool cellRightClicked(wxGridEvent& event) { return false; }
    virtual void colsChanged() {}
    virtual bool colLabelClicked(wxGridEvent& event) { return false; }
    virtual bool rowLabelClicked(wxGridEvent& event) { return false; }
    virtual bool colLabelDClicked(wxGridEvent& event) { return false; }
    virtual bool rowLabelDClicked(wxGridEvent& event) { return false; }
    virtual void rowsInserted(int first, int last) {}
    // An entry with row == row and col == col or -1, or with row -1 and col == col.
    virtual bool isCheckCell(int row, int col);

    void addCheckCell(int row, int col);

    // Clipboard exchange and block edits.
    AiGridRange selectionRange() const;
    void copySelection();
    void copyTable();
    void pasteSelection();
    void clearSelection();

    // The texts of the block, TAB between cells and CR LF between rows (what copySelection puts on the clipboard).
    AIString selectionText() const;
    // The whole grid with its labels (what copyTable puts on the clipboard).
    AIString tableText() const;
    // Writes the table read from the text into the selection as pasteSelection does with the clipboard's text. Each
    // cell's text passes its editor's check of a typed text (a number cell takes one number); when one does not, a
    // message names the cell and no cell changes.
    void pasteText(const AIString& text);

    // Sizing and cell kinds, each also as a static form taking the grid (nothing for a null grid).
    // setSize appends or deletes rows and columns at the end (a negative count keeps that count) and keeps the
    // labels of the kept columns; the remembered cell becomes 0, 0. With notify the owner hears gridRowsChanged
    // when the size changed.
    static void setSize(AiGrid* grid, int rows, int cols, bool notify);
    void setSize(int rows, int cols, bool notify) { setSize(this, rows, cols, notify); }
    // The column gets the editor and wx's check-box renderer, and its cells become check cells.
    static AiGridCheckCellEditor* setCheckColumn(AiGrid* grid, int col, AiGridCheckCellEditor* editor);
    AiGridCheckCellEditor* setCheckColumn(int col, AiGridCheckCellEditor* editor) {
        return setCheckColumn(this, col, editor);
    }
    // The column gets the editor and the framed combo renderer.
    static AiGridComboCellEditor* setComboColumn(AiGrid* grid, int col, AiGridComboCellEditor* editor);
    AiGridComboCellEditor* setComboColumn(int col, AiGridComboCellEditor* editor) {
        return setComboColumn(this, col, editor);
    }
    // The same for one cell.
    static wxGridCellEditor* setComboCellEditor(AiGrid* grid, int row, int col, wxGridCellEditor* editor);
    wxGridCellEditor* setComboCellEditor(int row, int col, wxGridCellEditor* editor) {
        return setComboCellEditor(this, row, col, editor);
    }
    // The column's (row's) attribute with a reference for the caller, a new one when it has none; hand it back
    // to the grid with SetColAttr (SetRowAttr), which takes the reference over.
    static wxGridCellAttr* getColAttr(AiGrid* grid, int col);
    static wxGridCellAttr* getRowAttr(AiGrid* grid, int row);
    static void notifyGridChanged(AiGrid* grid);
    static void notifyRowsChanged(AiGrid* grid);

    const wxString& getName() const { return m_name; }
    AiRemoteWindowBase* getOwner() const { return m_owner; }
    AiGrid* getNext() const { return m_next; }
    int getMenuRow() const { return m_menuRow; }
    int getMenuCol() const { return m_menuCol; }
    void setMenuCell(int row, int col) {
        m_menuRow = row;
        m_menuCol = col;
    }

    // The context menus as the grid would show them at the remembered cell or label (null: no menu).
    wxMenu* createCellMenu();
    wxMenu* createLabelMenu();

    bool m_copyTableMenu;
    bool m_rowMenu;
    bool m_colMenu;
    bool m_colLabelsEditable;
    bool m_reportEdits;

protected:
    AiGrid* m_next;
    int m_menuCol;
    int m_menuRow;
    AiRemoteWindowBase* m_owner;
    wxString m_name;

private:
    friend class AiGridRemoteWindowBase;

    struct CheckCell {
        int row;
        int col;
        CheckCell* next;
    };

    void init(AiRemoteWindowBase* owner, int rows, int cols, const wxString& name);
    const char* nameText() const { return m_nameText.text(); }
    void toggleCheckCell(int row, int col);
    void insertRowsAt(int pos, int count);
    bool leaveOnTab(const wxKeyEvent& event);
    // The text a pasted text becomes in the cell, false with the reason when the cell's editor refuses it.
    bool pastedCellText(int row, int col, const wxString& pasted, wxString* text, wxString* refusal) const;

    void OnLabelRightClick(wxGridEvent& event);
    void OnLabelLeftClick(wxGridEvent& event);
    void OnLabelLeftDClick(wxGridEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellLeftDClick(wxGridEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCellChanged(wxGridEvent& event);
    void OnSelectCell(wxGridEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

    AiGridRemoteWindowBase* m_gridList;
    AIString m_nameText;
    CheckCell* m_firstCheck;
    CheckCell* m_lastCheck;
    int m_wheelRest = 0;

    wxDECLARE_EVENT_TABLE();
};

// Set-up of an editable grid: label sizes, the flags, no dragging of the grid size. Nothing for null.
void setupAiGrid(AiGrid* grid, bool rowMenu, bool colLabelsEditable, bool reportEdits);
// Set-up of a listing: label sizes, no row, column or label menus, no dragging, editing off. Nothing for null.
void setupAiGridReadOnly(AiGrid* grid);
// The height of the grid's window that shows its column labels and its first `rows` rows whole (rows it does not
// have at the default row height) above a horizontal scroll bar.
int aiGridRowsHeight(const wxGrid* grid, int rows);

// The texts of check cells.
wxString boolToText(bool value);
bool isTrueText(const wxString& text);

// The clipboard's text; false when the clipboard cannot be opened or holds no text.
bool readAiClipboardText(AIString* text);

// Reads the clipboard's text as a table (rows by line, cells by TAB, each cell trimmed): true with the outputs
// set, which the caller frees with freeAiClipCells(*rows, *table); false with the outputs untouched when the
// clipboard cannot be opened, holds no text, or holds a table too large to keep.
bool readAiClipboardTable(int* rows, int* cols, AIString*** table);

#endif
