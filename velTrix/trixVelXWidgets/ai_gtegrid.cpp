/*
 * Lends a grid to the table code through the small adapter GridCells, made for the length of one
 * call, so that reading and comparing run on plain cell texts. Writing goes the other way, cell by
 * cell through the table's column map. A window's grids are searched along their linked list.
 */
#include "ai_gtegrid.h"

#include "ai_grid.h"
#include "ai_wxstring.h"

namespace {

class GridCells : public AiGTECellSource {
public:
    explicit GridCells(AiGrid* grid) : m_grid(grid) {}
    int rowCount() const override { return m_grid->GetNumberRows(); }
    int colCount() const override { return m_grid->GetNumberCols(); }
    AIString cellText(int row, int col) const override { return toAIString(m_grid->GetCellValue(row, col)); }

private:
    AiGrid* m_grid;
};

} // namespace

int readFromGrid(AiGTETable& table, AiGrid* grid, const char* columns) {
    if (!grid)
        return 1;
    return table.readFromCells(GridCells(grid), columns);
}

int setAiGridByGTETable(AiGrid* grid, const AiGTETable& table) {
    if (!grid)
        return 1;
    int outside = 0;
    // The whole column map is checked before the grid is touched, so a failure leaves nothing half
    // written. A map of 0, 2, 7 on a grid of five columns returns 1, for the 7.
    for (int c = 0; c < table.getMaxCol(); c++) {
        const int gridCol = table.colMap(c);
        if (gridCol < 0 || gridCol >= grid->GetNumberCols())
            outside++;
    }
    if (outside > 0)
        return outside;
    if (table.getMaxRow() != grid->GetNumberRows()) {
        if (table.getRowSizeFixed() != 0)
            return 1;
        AiGrid::setSize(grid, table.getMaxRow(), -1, true);
    }
    for (int r = 0; r < table.getMaxRow(); r++)
        for (int c = 0; c < table.getMaxCol(); c++)
            grid->SetCellValue(r, table.colMap(c), toWxString(table.cellText(r, c)));
    return 0;
}

int compareAiGridWithTable(AIStringList& errors, AiGrid* grid, const AiGTETable& expected, AiGTETable& corrected) {
    if (!grid)
        return 1;
    return compareAiGTECells(errors, GridCells(grid), expected, corrected);
}

AiGridFind findAiGridByName(const AiGridRemoteWindowBase* window, const char* name, AiGrid** grid) {
    if (!window || !name)
        return AiGridFind_None;
    const AIString wanted(name);
    AiGrid* found = nullptr;
    // The walk goes on after the first match, because only a second grid of that name shows that
    // the name is ambiguous.
    for (AiGrid* g = window->firstGrid(); g; g = g->getNext()) {
        if (!(wanted == toAIString(g->getName())))
            continue;
        if (found)
            return AiGridFind_Several;
        found = g;
    }
    if (!found)
        return AiGridFind_None;
    if (grid)
        *grid = found;
    return AiGridFind_One;
}
