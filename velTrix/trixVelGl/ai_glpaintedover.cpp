#include "ai_glpaintedover.h"

#include "ai_checkedint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Depths of another colour nearer by less than this may come out in either order through the renderer's float
// roundings. Depths of one colour within the second of each other are the same depth computed through other
// coordinates, as points of one height seen from above: either in front paints the same.
constexpr double kOtherColourDepthMargin = 5e-6;
constexpr double kSameColourDepthMargin = 1e-12;
// A square's edges lie where its snapped centre does.
constexpr double kSquareRimMargin = 0.03125;
// A line or point covering a box of more pixels is kept untested: the few long ones cost more to test than to draw.
constexpr double kMostHiddenTestPixels = 4096.0;

bool finite(double x, double y, double depth) {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(depth);
}

// Whether the centre of the pixel at column, row lies within r of the line from (x0, y0) on by (dx, dy).
bool centreNear(int column, int row, double x0, double y0, double dx, double dy, double r) {
    const double px = column + 0.5 - x0, py = row + 0.5 - y0, length2 = dx * dx + dy * dy;
    const double t = length2 > 0.0 ? std::min(1.0, std::max(0.0, (px * dx + py * dy) / length2)) : 0.0;
    const double ex = px - t * dx, ey = py - t * dy;
    return ex * ex + ey * ey <= r * r;
}

} // namespace

double aiPointRimMargin(double width, bool round) {
    // A pixel reads the texel its centre falls in, of the 128 across the sprite, and the renderer snaps centres to
    // 1/256 pixel: two texels hold both.
    return round ? width / 64.0 : kSquareRimMargin;
}

bool aiHiddenByDepth(const float* depths, int columns, int rows, double x0, double y0, double depth0, double x1,
                     double y1, double depth1, double reach) {
    if (!depths || columns <= 0 || rows <= 0 || !finite(x0, y0, depth0) || !finite(x1, y1, depth1) || !(reach >= 0.0) ||
        !std::isfinite(reach))
        return false;
    // Widened, as a blended line's rim, by the pixel a fragment's centre lies in.
    const double r = reach + 1.0;
    const double left = std::floor(std::min(x0, x1) - r), right = std::ceil(std::max(x0, x1) + r);
    const double bottom = std::floor(std::min(y0, y1) - r), top = std::ceil(std::max(y0, y1) + r);
    if (left < 0.0 || bottom < 0.0 || right >= columns || top >= rows)
        return false;
    if ((right - left + 1.0) * (top - bottom + 1.0) > kMostHiddenTestPixels)
        return false;
    const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    // Across a pixel the line's depth changes by its slope; beyond its ends the renderer's rim may take it on.
    const double slope = length2 > 0.0 ? std::fabs(depth1 - depth0) / std::sqrt(length2) : 0.0;
    const double nearest = std::min(depth0, depth1) - slope * r - kOtherColourDepthMargin;
    for (int row = int(bottom); row <= int(top); ++row)
        for (int column = int(left); column <= int(right); ++column)
            if (centreNear(column, row, x0, y0, dx, dy, r) &&
                !(depths[std::size_t(row) * columns + std::size_t(column)] < nearest))
                return false;
    return true;
}

std::size_t AiPaintedOver::PlaceHash::operator()(const Place& p) const {
    std::uint64_t bits[4];
    std::memcpy(bits, &p.x, sizeof bits[0]);
    std::memcpy(bits + 1, &p.y, sizeof bits[1]);
    std::memcpy(bits + 2, &p.depth, sizeof bits[2]);
    std::memcpy(bits + 3, &p.width, sizeof bits[3]);
    const std::uint64_t h = bits[0] * 0x9E3779B97F4A7C15ull ^ bits[1] * 0xC2B2AE3D27D4EB4Full ^
                            bits[2] * 0x165667B19E3779F9ull ^ bits[3] * 0x27D4EB2F165667C5ull ^
                            std::uint64_t(std::uint32_t(p.transform)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

AiPaintedOver::AiPaintedOver(int columns, int rows, bool round, bool depthTest)
    : m_columns(std::max(columns, 0)), m_rows(std::max(rows, 0)), m_round(round), m_depthTest(depthTest) {}

void AiPaintedOver::blendedLine(double x0, double y0, double x1, double y1, double reach) {
    if (m_keepAll || m_columns == 0 || m_rows == 0)
        return;
    if (!finite(x0, y0, x1) || !std::isfinite(y1) || !(reach >= 0.0) || !std::isfinite(reach)) {
        m_keepAll = true;
        return;
    }
    // Widened by the pixel a fragment's centre lies in.
    const double r = reach + 1.0;
    const int c0 = aiClampToInt(std::floor(std::min(x0, x1) - r), 0, m_columns);
    const int c1 = aiClampToInt(std::ceil(std::max(x0, x1) + r), -1, m_columns - 1);
    const int r0 = aiClampToInt(std::floor(std::min(y0, y1) - r), 0, m_rows);
    const int r1 = aiClampToInt(std::ceil(std::max(y0, y1) + r), -1, m_rows - 1);
    if (c0 > c1 || r0 > r1)
        return;
    m_blendedArea += double(c1 - c0 + 1) * double(r1 - r0 + 1);
    if (m_blendedArea > 4.0 * double(m_columns) * double(m_rows)) {
        m_keepAll = true;
        return;
    }
    if (m_blended.empty())
        m_blended.assign(std::size_t(m_columns) * std::size_t(m_rows), false);
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            if (centreNear(column, row, x0, y0, x1 - x0, y1 - y0, r))
                m_blended[std::size_t(row) * m_columns + std::size_t(column)] = true;
}

bool AiPaintedOver::paintedOver(double x, double y, double depth, double width, std::uint32_t colour, int transform) {
    const double margin = aiPointRimMargin(width, m_round);
    const double half = width / 2.0;
    if (!finite(x, y, depth) || !(width > 1.0 && half > margin) || !std::isfinite(width) || m_columns == 0 ||
        m_rows == 0)
        return false;
    if (!m_depthTest)
        depth = 0.0;
    const double reach = half + margin; // of a point that may be left out
    const double sure = half - margin;  // of a point that paints over it
    // The pixels (column, row) within r of the centre; false from visit stops.
    auto pixels = [&](double r, auto visit) {
        const int c0 = aiClampToInt(std::ceil(x - r - 0.5), 0, m_columns);
        const int c1 = aiClampToInt(std::floor(x + r - 0.5), -1, m_columns - 1);
        const int r0 = aiClampToInt(std::ceil(y - r - 0.5), 0, m_rows);
        const int r1 = aiClampToInt(std::floor(y + r - 0.5), -1, m_rows - 1);
        for (int row = r0; row <= r1; ++row)
            for (int column = c0; column <= c1; ++column) {
                const double dx = column + 0.5 - x, dy = row + 0.5 - y;
                const bool within = m_round ? dx * dx + dy * dy <= r * r : std::fabs(dx) <= r && std::fabs(dy) <= r;
                if (within && !visit(std::size_t(row) * m_columns + std::size_t(column)))
                    return false;
            }
        return true;
    };
    // A blended fragment drawn after a point left out, over it, would show what lies under the point: a pixel within
    // its reach (and the pixel its centre lies in) that such a line may reach keeps it.
    const bool nearBlended =
        m_keepAll || (!m_blended.empty() && !pixels(reach + 1.0, [&](std::size_t i) { return !m_blended[i]; }));
    const Place place{x, y, depth, width, transform};
    const bool known = transform >= 0;
    const double otherMargin = m_depthTest ? kOtherColourDepthMargin : 0.0;
    const bool inside = x - reach >= 0.0 && y - reach >= 0.0 && x + reach <= m_columns && y + reach <= m_rows;
    const bool covered = !nearBlended && ((known && m_places.count(place) > 0) ||
                                          (inside && !m_nearest.empty() && pixels(reach, [&](std::size_t i) {
                                               const Nearest& n = m_nearest[i];
                                               return n.depth <= depth - otherMargin ||
                                                      (n.colour == colour && n.depth <= depth + kSameColourDepthMargin);
                                           })));
    if (covered)
        return true;
    // Clipped by its centre: one outside the view paints nothing for certain.
    if (x < 0.0 || y < 0.0 || x > m_columns || y > m_rows || (m_depthTest && (depth < 0.0 || depth > 1.0)))
        return false;
    if (known)
        m_places.insert(place);
    if (m_nearest.empty())
        m_nearest.assign(std::size_t(m_columns) * std::size_t(m_rows), {std::numeric_limits<double>::infinity(), 0});
    pixels(sure, [&](std::size_t i) {
        Nearest& n = m_nearest[i];
        if (depth < n.depth)
            n = {depth, colour};
        return true;
    });
    return false;
}

bool AiRepeatedLines::Line::operator==(const Line& o) const {
    return std::equal(bits, bits + 7, o.bits);
}

std::size_t AiRepeatedLines::LineHash::operator()(const Line& l) const {
    std::uint64_t h = 0;
    for (std::uint32_t b : l.bits)
        h = (h ^ b) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

bool AiRepeatedLines::repeated(const float* a, const float* b, int transform) {
    Line line;
    std::memcpy(line.bits, a, 3 * sizeof(float));
    std::memcpy(line.bits + 3, b, 3 * sizeof(float));
    line.bits[6] = static_cast<std::uint32_t>(transform);
    return !m_later.insert(line).second;
}
