/*
 * Turns alignment table grids into named points for a measurement device. Each public method
 * checks that its grid exists and has the column count of its table kind, then walks the rows from
 * top to bottom and passes the column positions of name and coordinates to add(), which appends
 * one point. Coordinates travel as cell text and are not parsed, so the points carry the decimals
 * shown on screen. Repeated calls on one list accumulate, and the order of calls is the order of
 * the points.
 */
#include "align/cy_measdevexport.h"

#include "setup/cy_gridvec3.h"

#include <wx/grid.h>

namespace {

// Upper bound on the pre-segments visited in one name search.
const int kMaxChain = 100000;

// Also covers a null grid, so callers can return early on false and use fixed column numbers
// afterwards.
bool hasColumns(wxGrid* grid, int columns) {
    return grid && grid->GetNumberCols() == columns;
}

// The name of the segment with that index: the segment itself or one of its pre-segments.
AIString segmentNameOfIndex(const FinSegment* segment, const AIString& indexText) {
    // Text that is no integer and an index that no segment in the chain has both give an empty
    // name; the point is still exported.
    int index = 0;
    if (!readIntFromText(&index, indexText.text()))
        return AIString();
    // The step limit keeps a chain that runs in a circle from looping.
    int steps = 0;
    for (const FinSegment* seg = segment; seg && steps < kMaxChain; seg = seg->m_finSegPre, ++steps)
        if (seg->m_segIndex == index)
            return seg->m_name;
    return AIString();
}

} // namespace

// Needs a grid already checked with hasColumns: y and z are taken from the two columns right of
// firstCoordCol, so 5 reads columns 5, 6 and 7, the last ones of an eight-column table.
void MeasPointList::add(wxGrid* grid, int row, const char* prefix, const char* second, int nameCol, int firstCoordCol,
                        int mode) {
    CYMeasPoint* point = appendNew();
    point->setName(prefix, second, cyCellText(grid, row, nameCol).text(), mode);
    point->m_x = cyCellText(grid, row, firstCoordCol);
    point->m_y = cyCellText(grid, row, firstCoordCol + 1);
    point->m_z = cyCellText(grid, row, firstCoordCol + 2);
}

void MeasPointList::addConjugateCps(wxGrid* grid, const FinSegment* segment, int mode) {
    if (!hasColumns(grid, 8))
        return;
    // The name returned by segmentNameOfIndex is a temporary whose text stays valid until this
    // add() call has finished.
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        add(grid, r, "CS", segmentNameOfIndex(segment, cyCellText(grid, r, 0)).text(), 2, 5, mode);
}

void MeasPointList::addMatchCastCps(wxGrid* grid, const FinSegment* segment, int mode) {
    if (!hasColumns(grid, 8))
        return;
    // Without a segment the second name part is empty, but the rows are still exported.
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        add(grid, r, "MC", segment ? segment->m_name.text() : "", 2, 5, mode);
}

void MeasPointList::addInfoGridPoints(wxGrid* grid, const char* prefix, int mode) {
    if (!hasColumns(grid, 4))
        return;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        add(grid, r, prefix, "", 0, 1, mode);
}

void MeasPointList::addGlobPoints(wxGrid* grid, int mode) {
    if (!hasColumns(grid, 5))
        return;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        add(grid, r, "GP", "GP", 1, 2, mode);
}

void MeasPointList::addGlobLines(wxGrid* grid, int mode) {
    if (!hasColumns(grid, 9))
        return;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        // Both ends share the name in column 1 and differ by prefix; the start is in columns 2 to
        // 4, the end in 5 to 7. Ends of one line stay next to each other in the list.
        add(grid, r, "GL1", "GL1", 1, 2, mode);
        add(grid, r, "GL2", "GL2", 1, 5, mode);
    }
}

void MeasPointList::addTargLines(wxGrid* grid, int mode) {
    if (!hasColumns(grid, 9))
        return;
    for (int r = 0; r < grid->GetNumberRows(); ++r) {
        // Here the coordinates start one column later than for the global lines: 3 to 5 and 6 to
        // 8.
        add(grid, r, "TL1", "TL1", 1, 3, mode);
        add(grid, r, "TL2", "TL2", 1, 6, mode);
    }
}
