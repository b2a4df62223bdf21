// minTorp's three tables: the dump items with their check marks, the rows of the last evaluation with alert colours
// and sorting, and five statistics per numeric result column.
#ifndef MINTORP_MT_GRIDS_H
#define MINTORP_MT_GRIDS_H

#include "ai_grid.h"
#include "mt_evaldoc.h"

class DumpItem;
class Lv2ResultAttrProvider;

// The result table's column-label menu.
enum Lv2ResultMenuId {
    Lv2ResultMenu_SortTop = 6011,
    Lv2ResultMenu_SortBottom = 6012,
};

class Lv2ItemGrid : public AiGrid {
public:
    Lv2ItemGrid(wxWindow* parent, AiRemoteWindowBase* owner, EvalDocument* document);

    // Rebuilds columns and rows from the document, each column as wide as its texts; sets every item's listed flag.
    void fill();
    // The check column back into the listed items; items not shown keep their flag.
    void readChecks();
    // The document's filters set the check marks, then fill.
    void applyFilters();
    // The item of a display row, null for none.
    DumpItem* itemOfRow(int row) const;

    bool cellDClicked() override;

private:
    EvalDocument* m_document;
};

// The casting report of the item in the shared report dialog, viewed only: the dialog works on copies and whatever is
// entered there (texts, tape measurements) is dropped when it closes.
void showItemCastReport(wxWindow* window, DumpItem* item);

class Lv2ResultGrid : public AiGrid {
public:
    Lv2ResultGrid(wxWindow* parent, AiRemoteWindowBase* owner);
    ~Lv2ResultGrid() override;

    // Shows the stored rows in their current order; their cells' alert levels and bold flags give the look.
    void showRows();
    // Every column as wide as its widest text or label.
    void sizeColumnsToContents();
    // Sorts the stored rows by a column ("Sort top": descending) and shows them; false when nothing was sorted.
    bool sortByColumn(int col, bool descending);
    // Copies of the rows of the last fill, in display order.
    const EvalResultSet& rows() const { return m_rows; }

    void appendLabelMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;

private:
    friend void fillResultGrid(Lv2ResultGrid* grid, const EvalResultSet& set);
    EvalResultSet m_rows;
    bool m_filled = false;
    Lv2ResultAttrProvider* m_attrs; // owned by the grid's table
};

class Lv2StatixGrid : public AiGrid {
public:
    Lv2StatixGrid(wxWindow* parent, AiRemoteWindowBase* owner);
};

// Sizes the grid to the set, keeps copies of its rows in result order and shows them.
void fillResultGrid(Lv2ResultGrid* grid, const EvalResultSet& set);
// Min, Max, Ave, Med, Sig of every numeric column in the result set's number format; labels as the result grid's,
// each column as wide as its texts and at least as wide as the result grid's; a text column in front gives up what
// the wider row labels take, so that the columns stand under the result grid's.
void fillStatisticsGrid(Lv2StatixGrid* grid, const EvalResultSet& set, const Lv2ResultGrid* resultGrid);

#endif
