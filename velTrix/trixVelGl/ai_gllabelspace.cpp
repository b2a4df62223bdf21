#include "ai_gllabelspace.h"

#include <algorithm>
#include <cmath>

void AiGlLabelSpace::clear() {
    m_boxes.clear();
    // The cells' lists keep their memory for the next frame.
    for (auto& c : m_cells)
        c.second.clear();
}

int AiGlLabelSpace::cell(double v) {
    const double c = std::floor(v / kCellPixels);
    return static_cast<int>(std::min(std::max(c, double(-kMaxCell)), double(kMaxCell)));
}

bool AiGlLabelSpace::claim(double x0, double y0, double x1, double y1) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || x1 < x0 || y1 < y0)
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
    for (int cx = cx0; cx <= cx1; ++cx)
        for (int cy = cy0; cy <= cy1; ++cy)
            m_cells[key(cx, cy)].push_back(index);
    return true;
}
