#include "ai_gllabelspace.h"

#include "ai_checkedint.h"

#include <algorithm>
#include <cmath>

void AiGlLabelSpace::clear() {
    m_boxes.clear();
    // The labels of a view lie in a few rows of its pixels: clearing those alone spares a frame a pass over them all.
    if (m_anyMarked)
        std::fill(m_marked.begin() + static_cast<size_t>(m_markedRowMin) * m_markedWidth,
                  m_marked.begin() + static_cast<size_t>(m_markedRowMax + 1) * m_markedWidth, 0);
    m_anyMarked = false;
    // The cells' lists keep their memory for the next frame.
    for (auto& c : m_cells)
        c.second.clear();
}

int AiGlLabelSpace::cell(double v) {
    const double c = std::floor(v / kCellPixels);
    return aiClampToInt(c, -kMaxCell, kMaxCell);
}

bool AiGlLabelSpace::insideTaken(double x, double y) const {
    if (!(x >= 0.0 && y >= 0.0 && x < m_markedWidth && y < m_markedHeight))
        return false;
    const int column = aiClampToInt(x, 0, m_markedWidth - 1), row = aiClampToInt(y, 0, m_markedHeight - 1);
    return m_marked[static_cast<size_t>(row) * m_markedWidth + static_cast<size_t>(column)] != 0;
}

void AiGlLabelSpace::markInside(const Box& b) {
    // Pixel i lies strictly inside when x0 < i and i + 1 <= x1: every point of it is then inside.
    auto first = [](double v) { return std::max(0.0, std::floor(v) + 1.0); };
    auto last = [](double v) { return std::min(double(kMaxMarkedPixels - 1), std::floor(v) - 1.0); };
    const double i0 = first(b.x0), i1 = last(b.x1), j0 = first(b.y0), j1 = last(b.y1);
    if (i0 > i1 || j0 > j1)
        return;
    // Both ranges lie within 0 .. kMaxMarkedPixels - 1 here.
    const int ix0 = aiClampToInt(i0, 0, kMaxMarkedPixels - 1), ix1 = aiClampToInt(i1, 0, kMaxMarkedPixels - 1);
    const int jy0 = aiClampToInt(j0, 0, kMaxMarkedPixels - 1), jy1 = aiClampToInt(j1, 0, kMaxMarkedPixels - 1);
    const int width = std::max(m_markedWidth, ix1 + 1);
    const int height = std::max(m_markedHeight, jy1 + 1);
    if (width > m_markedWidth || height > m_markedHeight) {
        // Grown in steps, so that a view's first frame sizes it once.
        const int w = std::min(kMaxMarkedPixels, std::max(width, m_markedWidth + m_markedWidth / 2 + 256));
        const int h = std::min(kMaxMarkedPixels, std::max(height, m_markedHeight + m_markedHeight / 2 + 256));
        std::vector<unsigned char> grown(static_cast<size_t>(w) * h, 0);
        for (int y = 0; y < m_markedHeight; ++y)
            std::copy_n(m_marked.begin() + static_cast<size_t>(y) * m_markedWidth, m_markedWidth,
                        grown.begin() + static_cast<size_t>(y) * w);
        m_marked.swap(grown);
        m_markedWidth = w;
        m_markedHeight = h;
    }
    const int x0 = ix0, n = ix1 - x0 + 1;
    for (int y = jy0; y <= jy1; ++y)
        std::fill_n(m_marked.begin() + static_cast<size_t>(y) * m_markedWidth + x0, n, 1);
    m_markedRowMin = m_anyMarked ? std::min(m_markedRowMin, jy0) : jy0;
    m_markedRowMax = m_anyMarked ? std::max(m_markedRowMax, jy1) : jy1;
    m_anyMarked = true;
}

bool AiGlLabelSpace::claim(double x0, double y0, double x1, double y1) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || x1 < x0 || y1 < y0)
        return false;
    // A rectangle whose centre lies inside a taken one overlaps it: in a crowded view most claims end here.
    if (insideTaken(0.5 * (x0 + x1), 0.5 * (y0 + y1)))
        return false;
    const Box box{x0 - kGapPixels, y0 - kGapPixels, x1 + kGapPixels, y1 + kGapPixels};
    const int cx0 = cell(box.x0), cx1 = cell(box.x1), cy0 = cell(box.y0), cy1 = cell(box.y1);
    if (static_cast<long long>(cx1 - cx0 + 1) * (cy1 - cy0 + 1) > kMaxCellsPerLabel)
        return false;
    for (int cx = cx0; cx <= cx1; ++cx)
        for (int cy = cy0; cy <= cy1; ++cy) {
            auto found = m_cells.find(key(cx, cy));
            if (found == m_cells.end())
                continue;
            for (int i : found->second) {
                const Box& b = m_boxes[i];
                if (box.x0 < b.x1 && b.x0 < box.x1 && box.y0 < b.y1 && b.y0 < box.y1)
                    return false;
            }
        }
    const int index = static_cast<int>(m_boxes.size());
    m_boxes.push_back(Box{x0, y0, x1, y1});
    markInside(m_boxes.back());
    for (int cx = cx0; cx <= cx1; ++cx)
        for (int cy = cy0; cy <= cy1; ++cy)
            m_cells[key(cx, cy)].push_back(index);
    return true;
}

bool AiGlLabelSpace::claimInPicture(double x0, double y0, double x1, double y1, double textHeight, double width,
                                    double height) {
    // NaN fails every comparison: such a label is never taken.
    if (!(textHeight >= kMinTextPixels) || !(x1 >= 0 && y1 >= 0 && x0 <= width && y0 <= height))
        return false;
    return claim(x0, y0, x1, y1);
}
