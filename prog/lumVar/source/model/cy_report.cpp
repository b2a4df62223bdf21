/*
 * Holds the in-memory side of the casting-report records: a table that owns three raw arrays,
 * small builders for report parts, and the resets. Table storage is allocated and freed only in
 * resize, which the constructor, reset, fillFromGrid and the destructor go through, while
 * assignment builds a copy and swaps it in. The bounds-checked accessors rely on the row and
 * column counts matching the arrays. A grid is copied in first and only then given its printed
 * widths and short labels, because the widths are chosen from the full labels.
 */
#include "model/cy_report.h"

#include "model/cy_tableifa.h"

#include <algorithm>

// Assigning a fresh object takes the defaults from the member initialisers, so a new field with an
// initialiser is reset without a change here.
void CYReportInfo::reset() {
    *this = CYReportInfo();
}

// ---- CYReportTable ----------------------------------------------------------------------------------------------

namespace {

// The accessors return references, so the out-of-range answer needs an object that outlives the
// call.
const AIString kEmptyText;

} // namespace

CYReportTable::CYReportTable(const CYReportTable& other)
    : m_name(other.m_name), m_title(other.m_title), m_splitColIds(other.m_splitColIds), m_splitColA(other.m_splitColA) {
    // The destructor does not run for an object whose constructor throws, so a failing text copy
    // must free the arrays here before the exception goes on.
    try {
        resize(other.m_maxRow, other.m_maxCol);
        for (int c = 0; c < m_maxCol; ++c) {
            m_header[c] = other.m_header[c];
            m_colWidth[c] = other.m_colWidth[c];
        }
        const int cells = m_maxRow * m_maxCol;
        for (int i = 0; i < cells; ++i)
            m_cells[i] = other.m_cells[i];
    } catch (...) {
        resize(0, 0);
        throw;
    }
}

// Built apart and swapped in: assigning a table onto itself never reads cells it has just freed.
CYReportTable& CYReportTable::operator=(const CYReportTable& other) {
    if (this != &other) {
        // If the copy throws, this table is still untouched. After the swap the local copy holds
        // the old arrays and frees them at the end of the block.
        CYReportTable copy(other);
        swap(copy);
    }
    return *this;
}

// Counts and array pointers change hands together, so each array keeps exactly one owner and the
// counts still describe it. A new member must be added here as well, or assignment will leave it
// behind.
void CYReportTable::swap(CYReportTable& other) {
    m_name.swap(other.m_name);
    m_title.swap(other.m_title);
    std::swap(m_maxRow, other.m_maxRow);
    std::swap(m_maxCol, other.m_maxCol);
    std::swap(m_header, other.m_header);
    std::swap(m_colWidth, other.m_colWidth);
    std::swap(m_cells, other.m_cells);
    std::swap(m_splitColIds, other.m_splitColIds);
    std::swap(m_splitColA, other.m_splitColA);
}

void CYReportTable::reset() {
    m_name.clear();
    m_title.clear();
    resize(0, 0);
    // resize leaves the split columns alone, so they are cleared separately; -1 makes
    // getSplitColumns return false.
    m_splitColIds = -1;
    m_splitColA = -1;
}

void CYReportTable::resize(int rows, int columns) {
    delete[] m_header;
    delete[] m_colWidth;
    delete[] m_cells;
    m_header = nullptr;
    m_colWidth = nullptr;
    m_cells = nullptr;
    // Pointers and counts are zeroed before anything is allocated, and each count is set only once
    // its arrays exist. If an allocation throws, the table therefore reads as empty or without
    // rows and can still be destroyed.
    m_maxRow = 0;
    m_maxCol = 0;
    // Without columns there are no rows either: resize(5, 0) gives 0 x 0, while resize(0, 3) keeps
    // three headers and no cells.
    if (columns <= 0)
        return;
    m_header = new AIString[columns];
    m_colWidth = new int[columns];
    std::fill(m_colWidth, m_colWidth + columns, kCyDefaultColumnWidth);
    m_maxCol = columns;
    if (rows > 0) {
        m_cells = new AIString[static_cast<size_t>(rows) * static_cast<size_t>(columns)];
        m_maxRow = rows;
    }
}

const AIString& CYReportTable::cellText(int row, int column) const {
    if (row < 0 || row >= m_maxRow || column < 0 || column >= m_maxCol)
        return kEmptyText;
    // Cells lie row by row: with 3 columns, row 2, column 1 is index 2 * 3 + 1 = 7. The reference
    // is valid only until the table is resized, refilled or assigned.
    return m_cells[row * m_maxCol + column];
}

const AIString& CYReportTable::headerText(int column) const {
    return (column < 0 || column >= m_maxCol) ? kEmptyText : m_header[column];
}

int CYReportTable::columnWidth(int column) const {
    return (column < 0 || column >= m_maxCol) ? kCyColumnWidthOutOfRange : m_colWidth[column];
}

void CYReportTable::setCellText(int row, int column, const char* text) {
    if (row >= 0 && row < m_maxRow && column >= 0 && column < m_maxCol)
        m_cells[row * m_maxCol + column] = text;
}

void CYReportTable::setHeaderText(int column, const char* text) {
    if (column >= 0 && column < m_maxCol)
        m_header[column] = text;
}

void CYReportTable::setColumnWidth(int column, int width) {
    if (column >= 0 && column < m_maxCol)
        m_colWidth[column] = width;
}

bool CYReportTable::getSplitColumns(int& ids, int& a) const {
    // Both split columns need a column before and after them. With 10 columns, 3 and 6 pass, but 3
    // and 9 fail because 9 is the last column. The smallest table that can pass has 4 columns,
    // split at 1 and 2.
    if (!(0 < m_splitColIds && m_splitColIds < m_splitColA && m_splitColA < m_maxCol - 1))
        return false;
    ids = m_splitColIds;
    a = m_splitColA;
    return true;
}

void CYReportTable::setColumnWidths(int width, int c1, int c2, int c3, int c4, int c5, int c6, int c7) {
    // Unused arguments are -1, which setColumnWidth ignores.
    for (int c : {c1, c2, c3, c4, c5, c6, c7})
        setColumnWidth(c, width);
}

namespace {

// Label beginnings and their widths; a later match overrides an earlier one.
const struct {
    const char* prefix;
    int width;
} kColumnWidthRules[] = {{"Name", 50},   {"Seg", 30},       {"SubSeg", 20}, {"CP Name", 80},
                         {"Align", 40},  {"J.Station", 60}, {"Pre", 60},    {"Skip", 30},
                         {"SkipSO", 30}, {"Meas", 60},      {"Info", 70},   {"Guide Pipe", 50}};

// Labels the printed table shortens.
const struct {
    const char* label;
    const char* shortLabel;
} kShortLabels[] = {{"Seg", "S"}, {"SubSeg", "Su"}, {"Skip", "Sk"}, {"Guide Pipe", "GuideP"}, {"SkipSO", "SkSO"}};

} // namespace

void CYReportTable::fillFromGrid(const CYTableIfa* grid, const char* name, const char* title, int columnLimit) {
    m_name = name;
    m_title = title;
    if (!grid || grid->rowCount() <= 0 || grid->columnCount() <= 0) {
        resize(0, 0);
        return;
    }
    const int rows = grid->rowCount();
    int columns = grid->columnCount();
    // A negative limit, or one above the grid's column count, leaves all columns: of 8 columns,
    // limit 5 keeps 5 and limit 12 keeps 8. Limit 0 ends in a 0 x 0 table, since resize keeps no
    // rows without columns.
    if (columnLimit >= 0 && columnLimit <= columns)
        columns = columnLimit;
    resize(rows, columns);
    for (int c = 0; c < m_maxCol; ++c)
        m_header[c] = grid->columnLabel(c);
    for (int r = 0; r < m_maxRow; ++r)
        for (int c = 0; c < m_maxCol; ++c)
            m_cells[r * m_maxCol + c] = grid->cellText(r, c);
    for (int c = 0; c < m_maxCol; ++c) {
        // No break here, so that the last matching rule wins; a label that matches none keeps
        // kCyDefaultColumnWidth.
        for (const auto& rule : kColumnWidthRules)
            if (isPrefixOf(rule.prefix, m_header[c].text()))
                m_colWidth[c] = rule.width;
        // Shortening needs the whole label to match and must follow the width rules: "Guide Pipe"
        // first gets width 50, then becomes "GuideP", which no rule's prefix would match. A label
        // such as "Segment" gets width 30 from "Seg" but is not shortened.
        for (const auto& s : kShortLabels)
            if (m_header[c] == s.label) {
                m_header[c] = s.shortLabel;
                break;
            }
    }
}

// Empties the cell texts but leaves the grid's size and labels as they are.
void cyClearGridCells(CYTableIfa* table) {
    if (!table || table->rowCount() <= 0)
        return;
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table->setCellText(r, c, "");
}

// ---- report parts -----------------------------------------------------------------------------------------------

void cyFreeOutlineLegs(CYSegOutline& outline) {
    outline.m_lines.clear();
}

// Appends without looking for an equal name, so adding a name twice gives two entries.
void CYGenSegData::addCp(const AIString& name, const AiPoint3D& pre, const AiPoint3D& post, int fitType, int atJoint) {
    CYGenSegCp* cp = m_cps.appendNew();
    cp->m_name = name;
    cp->m_fitType = fitType;
    cp->m_atJoint = atJoint;
    cp->m_pre = pre;
    cp->m_post = post;
}

void CYGenSegData::addCp(const char* name, const AiPoint3D& pre, const AiPoint3D& post, int fitType, int atJoint) {
    addCp(AIString(name), pre, post, fitType, atJoint);
}

// Repeated calls collect names but keep only the last type: "A" with type 2, then "B" with type 3,
// gives "A, B" with type 3.
void CYGenSegData::setNameAndType(const char* name, int type) {
    if (m_name.isBlank()) {
        m_name = name;
    } else {
        m_name.append(", ");
        m_name.append(name);
    }
    m_type = type;
}

// Indexed by report slot, whose order differs from CYGenSegType: slot 0 is the mould, whereas type
// 0 is the secondary bulkhead.
const char* cyReportSlotName(int slot) {
    static const char* const names[kCyReportSlotCount] = {
        "Mould", "Secondary bulkhead", "Base segement", "Match-cast segment", "Conjugate segment", "Global items"};
    return (slot >= 0 && slot < kCyReportSlotCount) ? names[slot] : "unknown";
}

// The texts follow the order of CYGenSegType and must change with it. CYGenSegType_Empty (6) lies
// past the table and gives "unknown".
const char* cyGenSegTypeText(int type) {
    static const char* const texts[] = {"SecBH", "Mould", "CastUp", "CastDown", "Conj", "GlobPts"};
    return (type >= 0 && type < 6) ? texts[type] : "unknown";
}

// ---- casting-preparation sheet ----------------------------------------------------------------------------------

void CYPrepToCast::reset() {
    // Clears every page, not just the first m_pageCount, so no old content returns when the count
    // grows again.
    for (AiPrintPage& page : m_pages)
        page = AiPrintPage();
    m_pageCount = 0;
    m_cells.clear();
}
