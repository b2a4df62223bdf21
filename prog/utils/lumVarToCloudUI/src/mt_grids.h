// minTorp's three tables: the dump items with their check marks, the rows of the last evaluation with alert colours
// and sorting, and five statistics per numeric result column. Each is a view of the document: when the document says
// what changed, the tables that show it fill themselves from it again.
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

class Lv2ItemGrid : public AiGrid, public EvalDocumentView {
public:
    Lv2ItemGrid(wxWindow* parent, AiRemoteWindowBase* owner, EvalDocument* document);
    ~Lv2ItemGrid() override;

    // Rebuilds columns and rows from the document, each column as wide as its texts; sets every item's listed flag.
    void fill();
    // The check column back into the listed items; items not shown keep their flag.
    void readChecks();
    // The document's filters set the check marks; the table shows them.
    void applyFilters();
    // The item of a display row, null for none.
    DumpItem* itemOfRow(int row) const;

    bool cellDClicked() override;
    void documentChanged(int changes) override;

private:
    EvalDocument* m_document;
};

// The casting report of the item in the shared report dialog, viewed only: the dialog works on copies and whatever is
// entered there (texts, tape measurements) is dropped when it closes.
void showItemCastReport(wxWindow* window, DumpItem* item);

// The document's result rows.
class Lv2ResultGrid : public AiGrid, public EvalDocumentView {
public:
    Lv2ResultGrid(wxWindow* parent, AiRemoteWindowBase* owner, EvalDocument* document);
    ~Lv2ResultGrid() override;

    // Sized to the result set, labelled and shown, each column as wide as its texts.
    void fill();
    // Every row in its current order, each cell's text and look (its alert level and bold flag): nothing of a row
    // that stood there before stays.
    void showRows();
    // Every column as wide as its widest text or label.
    void sizeColumnsToContents();
    // Sorts the rows by a column ("Sort top": descending) and shows them; false when nothing was sorted.
    bool sortByColumn(int col, bool descending);
    // The rows shown, in display order.
    const EvalResultSet& rows() const { return m_document->m_results; }

    void appendLabelMenuItems(wxMenu* menu) override;
    bool handleMenuCommand(wxCommandEvent& event) override;
    void documentChanged(int changes) override;

private:
    EvalDocument* m_document;
    Lv2ResultAttrProvider* m_attrs; // owned by the grid's table
};

// Min, Max, Ave, Med, Sig of every numeric column of the document's result set, in the set's number format; labels
// as the result grid's, each column as wide as its texts and at least as wide as the result grid's; a text column in
// front gives up what the wider row labels take, so that the columns stand under the result grid's. Added to the
// document after the result grid, so that it sees that grid filled.
class Lv2StatixGrid : public AiGrid, public EvalDocumentView {
public:
    Lv2StatixGrid(wxWindow* parent, AiRemoteWindowBase* owner, EvalDocument* document, const Lv2ResultGrid* results);
    ~Lv2StatixGrid() override;

    void fill();
    void documentChanged(int changes) override;

private:
    EvalDocument* m_document;
    const Lv2ResultGrid* m_results;
};

#endif
