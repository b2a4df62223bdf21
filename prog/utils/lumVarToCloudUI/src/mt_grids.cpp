#include "mt_grids.h"

#include "ai_colour.h"
#include "mt_castreport.h"

#include "shared/cy_castinfodialogs.h"
#include "shared/cy_castreportdialog.h"

#include "ai_grideditors.h"
#include "ai_reltestengifa.h"
#include "ai_wxstring.h"
#include "mt_log.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

const int kCheckColWidth = 40; // design units
const int kCellMargin = 10;    // pixels beside a cell's text, as the grid's own sizing leaves

// Text widths by shape: a grid font's figures share one width, so digits count as one shape and a column of numbers
// needs a handful of measurements, not one per row.
class TextWidths {
public:
    TextWidths(wxDC& dc, const wxFont& font) : m_dc(dc), m_font(font) {}
    int of(const char* text) {
        m_shape.assign(text);
        for (char& ch : m_shape)
            if (ch >= '0' && ch <= '9')
                ch = '0';
        auto found = m_widths.find(m_shape);
        if (found == m_widths.end()) {
            m_dc.SetFont(m_font);
            found = m_widths.emplace(m_shape, m_dc.GetTextExtent(toWxString(text)).GetWidth()).first;
        }
        return found->second;
    }

private:
    wxDC& m_dc;
    wxFont m_font;
    std::string m_shape;
    std::unordered_map<std::string, int> m_widths;
};

int labelWidth(wxDC& dc, const wxGrid* grid, int col) {
    dc.SetFont(grid->GetLabelFont());
    return dc.GetTextExtent(grid->GetColLabelValue(col)).GetWidth();
}

// Each column as wide as its label and its widest cell text, and at least as wide as minWidth gives.
template <class MinWidth> void sizeColumnsToCells(wxGrid* grid, MinWidth&& minWidth) {
    wxClientDC dc(grid->GetGridWindow());
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        TextWidths widths(dc, grid->GetDefaultCellFont());
        int width = labelWidth(dc, grid, col);
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            width = std::max(width, widths.of(toAIString(grid->GetCellValue(row, col)).text()));
        grid->SetColSize(col, std::max(width + kCellMargin, minWidth(col)));
    }
}

// Every listed item's display row, in list order.
template <class F> void forListedItems(EvalDocument* document, F&& f) {
    int row = 0;
    for (DumpItem& item : document->m_items) {
        if (!item.m_listed)
            continue;
        if (!f(item, row))
            return;
        ++row;
    }
}

} // namespace

// ---- item grid --------------------------------------------------------------------------------------------------

Lv2ItemGrid::Lv2ItemGrid(wxWindow* parent, AiRemoteWindowBase* owner, EvalDocument* document)
    : AiGrid(parent, wxID_ANY, owner, 0, 1, "Lv2ItemGrid"), m_document(document) {
    SetMinSize(aiScaledSize(300, 300));
    SetColLabelValue(0, _("Check"));
    setupAiGrid(this, false, false, true);
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(0);
    SetColSize(0, aiScale(kCheckColWidth));
    setCheckColumn(0, new AiGridCheckCellEditor(owner, "Lv2ItemGrid", "checkOn"));
    fill();
    m_document->addView(this);
}

Lv2ItemGrid::~Lv2ItemGrid() {
    m_document->removeView(this);
}

void Lv2ItemGrid::documentChanged(int changes) {
    if (changes & (EvalChange_Items | EvalChange_Columns))
        fill();
}

void Lv2ItemGrid::fill() {
    std::vector<int> columns;
    for (const AIStringListItem* h = m_document->m_itemHeaders.first(); h; h = h->next) {
        const ItemColumn column = itemColumnFromName(h->text.text());
        if (column != ItemColumn_Unknown)
            columns.push_back(column);
    }
    if (columns.empty())
        columns.push_back(ItemColumn_SurveySet);

    const bool seeAll = m_document->m_tableSeeAll != 0;
    int rows = 0;
    for (const DumpItem& item : m_document->m_items)
        if (seeAll || item.m_checked)
            ++rows;

    BeginBatch();
    setSize(rows, static_cast<int>(columns.size()) + 1, true);
    for (size_t c = 0; c < columns.size(); ++c) {
        SetColLabelValue(static_cast<int>(c) + 1, toWxString(itemColumnName(columns[c])));
        // The item texts come from the dumps: an edit there would change nothing.
        wxGridCellAttr* attr = getColAttr(this, static_cast<int>(c) + 1);
        attr->SetReadOnly(true);
        SetColAttr(static_cast<int>(c) + 1, attr);
        AutoSizeColLabelSize(static_cast<int>(c) + 1);
    }
    int r = 0;
    for (DumpItem& item : m_document->m_items) {
        item.m_listed = 0;
        if (!item.m_checked && !seeAll)
            continue;
        item.m_listed = 1;
        for (size_t c = 0; c < columns.size(); ++c)
            SetCellValue(r, static_cast<int>(c) + 1, toWxString(item.m_texts[columns[c]]));
        SetCellValue(r, 0, boolToText(item.m_checked != 0));
        ++r;
    }
    // Texts such as a time of day must show whole; the check column keeps its width at least.
    const int checkWidth = aiScale(kCheckColWidth), itemWidth = GetDefaultColSize();
    sizeColumnsToCells(this, [&](int col) { return col == 0 ? checkWidth : itemWidth; });
    EndBatch();
}

void Lv2ItemGrid::readChecks() {
    const int rows = GetNumberRows();
    forListedItems(m_document, [&](DumpItem& item, int row) {
        if (row >= rows)
            return false;
        item.m_checked = GetCellValue(row, 0) == "1" ? 1 : 0;
        return true;
    });
}

void Lv2ItemGrid::applyFilters() {
    m_document->applyFilters();
}

DumpItem* Lv2ItemGrid::itemOfRow(int row) const {
    DumpItem* found = nullptr;
    forListedItems(m_document, [&](DumpItem& item, int r) {
        if (r == row)
            found = &item;
        return r < row;
    });
    return found;
}

bool Lv2ItemGrid::cellDClicked() {
    if (m_menuRow >= 0)
        showItemCastReport(this, itemOfRow(m_menuRow));
    return true;
}

void showItemCastReport(wxWindow* window, DumpItem* item) {
    if (!item)
        return;
    CastReportData data;
    data.fillFromItem(*item);
    CYCastReport report;
    const int kind = data.toCastReport(report);
    CYSettings settings = item->m_settings;
    TapeMeasList tapes;
    // The report dialog replays nothing: it gets an engine that records nothing.
    DummyTestEngIFA engine;
    runCastingReportDialog(window, &engine, toWxString(item->m_type), settings, report, &tapes, nullptr, kind,
                           CYReportForm_Checker);
}

// ---- result grid ------------------------------------------------------------------------------------------------

// The look of a result cell comes from its row in the document: one shared attribute per kind of cell instead of one
// per cell, so that filling and sorting tens of thousands of rows sets no attribute at all. The grid keeps the look
// of the cell it last looked up: showRows refreshes it with the texts.
class Lv2ResultAttrProvider : public wxGridCellAttrProvider {
public:
    Lv2ResultAttrProvider(const EvalResultSet* rows, const wxFont& bold) : m_rows(rows) {
        for (int b = 0; b < 2; ++b)
            for (int level = 0; level < 3; ++level) {
                if (b == 0 && level == 0)
                    continue;
                wxGridCellAttr* attr = new wxGridCellAttr;
                if (b)
                    attr->SetFont(bold);
                if (level)
                    aiSetFixedBackground(attr, level == 1 ? kCyWarningColour : kCyAlertColour);
                m_styles[b][level] = attr;
            }
    }
    ~Lv2ResultAttrProvider() override {
        for (auto& row : m_styles)
            for (wxGridCellAttr* attr : row)
                if (attr)
                    attr->DecRef();
    }
    // The grid's rows are going: nothing is looked up any more.
    void detach() { m_rows = nullptr; }

    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override {
        if (m_rows && (kind == wxGridCellAttr::Any || kind == wxGridCellAttr::Cell) && row >= 0 &&
            row < m_rows->rowCount() && col >= 0) {
            const std::vector<AlertCell>& cells = m_rows->m_rows[static_cast<size_t>(row)].cells;
            if (static_cast<size_t>(col) < cells.size()) {
                const AlertCell& cell = cells[static_cast<size_t>(col)];
                const int level = cell.level == 1 || cell.level == 2 ? cell.level : 0;
                wxGridCellAttr* style = m_styles[cell.bold ? 1 : 0][level];
                if (style) {
                    style->IncRef();
                    return style;
                }
            }
        }
        return wxGridCellAttrProvider::GetAttr(row, col, kind);
    }

private:
    const EvalResultSet* m_rows;
    wxGridCellAttr* m_styles[2][3] = {};
};

Lv2ResultGrid::Lv2ResultGrid(wxWindow* parent, AiRemoteWindowBase* owner, EvalDocument* document)
    : AiGrid(parent, wxID_ANY, owner, 4, 4, "Lv2ResultGrid"), m_document(document) {
    setupAiGridReadOnly(this);
    SetColLabelSize(aiScale(20));
    SetRowLabelSize(aiScale(20));
    m_attrs = new Lv2ResultAttrProvider(&m_document->m_results, GetDefaultCellFont().Bold());
    GetTable()->SetAttrProvider(m_attrs);
    m_document->addView(this);
}

Lv2ResultGrid::~Lv2ResultGrid() {
    m_document->removeView(this);
    m_attrs->detach();
}

void Lv2ResultGrid::documentChanged(int changes) {
    if (changes & EvalChange_Results)
        fill();
    else if (changes & EvalChange_ResultOrder)
        showRows();
}

void Lv2ResultGrid::fill() {
    const EvalResultSet& set = m_document->m_results;
    BeginBatch();
    setSize(set.rowCount(), set.columnCount(), true);
    for (int c = 0; c < set.columnCount(); ++c)
        SetColLabelValue(c, toWxString(set.columnName(c)));
    showRows();
    sizeColumnsToContents();
    EndBatch();
}

void Lv2ResultGrid::showRows() {
    const EvalResultSet& set = m_document->m_results;
    const int cols = GetNumberCols();
    const int rows = std::min(GetNumberRows(), set.rowCount());
    BeginBatch();
    for (int i = 0; i < rows; ++i) {
        const std::vector<AlertCell>& cells = set.m_rows[static_cast<size_t>(i)].cells;
        for (int j = 0; j < cols; ++j) {
            SetCellValue(
                i, j, j < static_cast<int>(cells.size()) ? toWxString(cells[static_cast<size_t>(j)].text) : wxString());
            // The grid keeps the look it last looked up for one cell, which its provider cannot tell it changed:
            // without this the cell painted last before keeps the colour and font of the row that stood there.
            RefreshAttr(i, j);
        }
    }
    EndBatch();
}

void Lv2ResultGrid::sizeColumnsToContents() {
    // The stored rows, not the cells: they know which texts are bold.
    wxClientDC dc(GetGridWindow());
    for (int col = 0; col < GetNumberCols(); ++col) {
        TextWidths widths[2] = {TextWidths(dc, GetDefaultCellFont()), TextWidths(dc, GetDefaultCellFont().Bold())};
        int width = labelWidth(dc, this, col);
        for (const EvalResultRow& row : m_document->m_results.m_rows) {
            if (static_cast<size_t>(col) >= row.cells.size())
                continue;
            const AlertCell& cell = row.cells[static_cast<size_t>(col)];
            width = std::max(width, widths[cell.bold ? 1 : 0].of(cell.text.text()));
        }
        SetColSize(col, width + kCellMargin);
    }
}

bool Lv2ResultGrid::sortByColumn(int col, bool descending) {
    return m_document->sortResults(col, descending);
}

void Lv2ResultGrid::appendLabelMenuItems(wxMenu* menu) {
    menu->Append(Lv2ResultMenu_SortTop, _("Sort top"));
    menu->Append(Lv2ResultMenu_SortBottom, _("Sort bottom"));
}

bool Lv2ResultGrid::handleMenuCommand(wxCommandEvent& event) {
    const int id = event.GetId();
    if (id != Lv2ResultMenu_SortTop && id != Lv2ResultMenu_SortBottom)
        return false;
    sortByColumn(m_menuCol, id == Lv2ResultMenu_SortTop);
    return true;
}

// ---- statistics grid --------------------------------------------------------------------------------------------

Lv2StatixGrid::Lv2StatixGrid(wxWindow* parent, AiRemoteWindowBase* owner, EvalDocument* document,
                             const Lv2ResultGrid* results)
    : AiGrid(parent, wxID_ANY, owner, 5, 4, "Lv2StatixGrid"), m_document(document), m_results(results) {
    const char* const labels[5] = {"Min", "Max", "Ave", "Med", "Sig"};
    for (int r = 0; r < 5; ++r)
        SetRowLabelValue(r, labels[r]);
    setupAiGridReadOnly(this);
    m_document->addView(this);
}

Lv2StatixGrid::~Lv2StatixGrid() {
    m_document->removeView(this);
}

void Lv2StatixGrid::documentChanged(int changes) {
    // Sorting moves rows, not values: the statistics stay.
    if (changes & EvalChange_Results)
        fill();
}

void Lv2StatixGrid::fill() {
    Lv2StatixGrid* grid = this;
    const EvalResultSet& set = m_document->m_results;
    const Lv2ResultGrid* resultGrid = m_results;
    const int cols = resultGrid->GetNumberCols();
    const int rows = grid->GetNumberRows();
    grid->BeginBatch();
    grid->setSize(-1, cols, true);
    for (int c = 0; c < cols; ++c) {
        grid->SetColLabelValue(c, resultGrid->GetColLabelValue(c));
        grid->SetColSize(c, resultGrid->GetColSize(c));
        for (int r = 0; r < rows; ++r)
            grid->SetCellValue(r, c, wxEmptyString);
    }
    // The numeric columns up to the first the rows do not reach: this and all later ones stay empty.
    std::vector<int> numeric;
    const size_t reached = set.rowCount() ? set.m_rows.front().cells.size() : 0;
    for (int c = 0; c < cols && c < set.columnCount(); ++c) {
        if (!set.isNumericColumn(c))
            continue;
        if (static_cast<size_t>(c) >= reached)
            break;
        numeric.push_back(c);
    }
    // One walk over the rows for all columns: the rows are many and far apart in memory.
    std::vector<std::vector<double>> values(numeric.size());
    for (std::vector<double>& v : values)
        v.reserve(set.m_rows.size());
    for (const EvalResultRow& row : set.m_rows)
        for (size_t k = 0; k < numeric.size(); ++k) {
            const size_t c = static_cast<size_t>(numeric[k]);
            if (c < row.cells.size() && resultCellHasValue(row.cells[c]))
                values[k].push_back(row.cells[c].value);
        }
    CYSettings format = set.m_format;
    for (size_t k = 0; k < numeric.size(); ++k) {
        ResultColumnStats stats;
        if (!valueStatistics(values[k], stats))
            continue;
        const double cells[5] = {stats.min, stats.max, stats.ave, stats.med, stats.sig};
        // The result table's units and decimals: a minimum must read as the cell it came from.
        for (int r = 0; r < 5 && r < rows; ++r)
            grid->SetCellValue(r, numeric[k], toWxString(format.formatLength(cells[r])));
    }
    sizeColumnsToCells(grid, [resultGrid](int col) { return resultGrid->GetColSize(col); });
    // "Min" ... "Sig" need wider row labels than the result's row numbers: a text column in front, empty here, gives
    // up the difference, so that every column stands under its own and the last is not cut off where the result's
    // shows whole.
    const int extra = grid->GetRowLabelSize() - resultGrid->GetRowLabelSize();
    if (extra > 0 && cols > 0 && !set.isNumericColumn(0)) {
        wxClientDC dc(grid->GetGridWindow());
        grid->SetColSize(0, std::max(grid->GetColSize(0) - extra, labelWidth(dc, grid, 0) + kCellMargin));
    }
    grid->EndBatch();
}
