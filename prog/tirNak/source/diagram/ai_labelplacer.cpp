/*
 * Hands out label boxes in the order they are asked for, refusing one that overlaps an earlier
 * one. Accepted boxes are kept in one list, and a coarse grid notes their indexes in each cell
 * they touch, so a new box is compared only with those in its own cells.
 */
#include "diagram/ai_labelplacer.h"

#include "ai_checkedint.h"

#include <algorithm>
#include <cmath>

namespace {

// Side of a grid cell (device pixels): about one short label, so that a box meets few cells and few neighbours.
const int kCellPixels = 48;

} // namespace

// Rounded up so that a partial cell at the edge counts: width 100 gives (100 + 47) / 48 = 3
// columns. At least one cell exists even for size 0.
AiLabelPlacer::AiLabelPlacer(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_columns((m_width + kCellPixels - 1) / kCellPixels),
      m_rows((m_height + kCellPixels - 1) / kCellPixels),
      m_cells(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows)) {}

void AiLabelPlacer::cellRange(const Box& b, int& c0, int& r0, int& c1, int& r1) const {
    // Parts outside the picture fall into the edge cells, so -10 becomes cell 0 and overlapping
    // boxes still share a cell there.
    auto cell = [](double v, int count) { return aiClampToInt(std::floor(v / kCellPixels), 0, count - 1); };
    c0 = cell(b.x0, m_columns);
    c1 = cell(b.x1, m_columns);
    r0 = cell(b.y0, m_rows);
    r1 = cell(b.y1, m_rows);
}

bool AiLabelPlacer::place(double x0, double y0, double x1, double y1, double textHeight) {
    // NaN fails every comparison: such a box is never placed.
    if (!(textHeight >= kAiMinLabelPixels) || !(x0 <= x1) || !(y0 <= y1))
        return false;
    if (x1 < 0 || y1 < 0 || x0 > m_width || y0 > m_height)
        return false;
    const Box box{x0, y0, x1, y1};
    int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    cellRange(box, c0, r0, c1, r1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (int i : m_cells[static_cast<size_t>(r) * m_columns + c]) {
                const Box& o = m_boxes[i];
                // Strict comparisons let boxes touch: 0 to 40 and 40 to 80 can both be placed.
                if (box.x0 < o.x1 && o.x0 < box.x1 && box.y0 < o.y1 && o.y0 < box.y1)
                    return false;
            }
    const int index = static_cast<int>(m_boxes.size());
    m_boxes.push_back(box);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            m_cells[static_cast<size_t>(r) * m_columns + c].push_back(index);
    return true;
}
