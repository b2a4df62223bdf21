#include "views/hr_viewcamera.h"

#include "ai_apphooks.h"
#include "ai_glstandin.h"
#include "ai_glviewrecords.h"
#include "ai_string.h"
#include "ai_viewparam3d.h"
#include "model/hr_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace {

const char* const kAsCast = "AsCast";
// The kept picture's finest stand-in cells are this fraction of its largest extent, at least kMinCellExtent across.
constexpr double kCellsAcross = 1048576.0;
constexpr double kMinCellExtent = 1e-6;
// Of normalised depths (-1 .. 1): well above the renderer's rounding of a vertex's depth and of its depth buffer's.
constexpr double kDepthMargin = 1e-5;

} // namespace

bool hrSettleCamera(const HrvData& model, AiViewParam3D& camera, const HRFitToBox& fit) {
    AIString why;
    if (aiCameraDrawable(camera, &why))
        return true;
    aiLog("3D view: the camera cannot be drawn (%s): the view is fitted", why.text());
    const AiViewParam3D initial;
    AiViewParam3D directions = initial;
    for (int i = 0; i < 3; ++i)
        directions.camViewDir[i] = camera.camViewDir[i];
    const AiViewParam3D& start = aiCameraDrawable(directions, nullptr) ? directions : initial;
    AiPanShotView3D view;
    start.toPanShot(view);
    AiPoint3D lo, hi;
    hrAsCastBox(model, lo, hi);
    if (lo.x <= hi.x) {
        fit(view, lo, hi);
        // Coordinates read lie within kAiMaxFileCoordinate; the length, with the margin a fit adds, is held to the
        // zoom's range all the same.
        view.glTransLength = aiClampViewLength(view.glTransLength);
    }
    camera.setFromPanShot(view);
    // Points no file gives (typed far out) leave the camera where it starts: every paint can draw it.
    if (!aiCameraDrawable(camera, nullptr)) {
        start.toPanShot(view);
        camera.setFromPanShot(view);
    }
    return false;
}

void hrAsCastBox(const HrvData& model, AiPoint3D& lo, AiPoint3D& hi) {
    lo.set(kHRModelBoxEmpty, kHRModelBoxEmpty, kHRModelBoxEmpty);
    hi.set(-kHRModelBoxEmpty, -kHRModelBoxEmpty, -kHRModelBoxEmpty);
    for (int c = 0; c < model.componentCount(); ++c) {
        const AComponent* compo = model.componentAt(c);
        for (int i = 0; i < compo->segmentCount(); ++i)
            if (const HRSegState* st = compo->segment(i)->findSegState(kAsCast))
                for (const HRSegPoint& p : st->Points) {
                    lo.set(std::min(lo.x, p.Pos.x), std::min(lo.y, p.Pos.y), std::min(lo.z, p.Pos.z));
                    hi.set(std::max(hi.x, p.Pos.x), std::max(hi.y, p.Pos.y), std::max(hi.z, p.Pos.z));
                }
    }
}

double hrKeptCell(double extent) {
    // NaN and below the least extent give the least cell.
    return std::max(extent, kMinCellExtent) / kCellsAcross;
}

int hrStandInLevel(double pixel, double cell, int levels, bool standIns) {
    // Level 0 holds every primitive: it is where the shared rule finds no level.
    return standIns ? std::max(0, aiStandInLevel(pixel, cell, kHRLineStandInPixels, levels)) : 0;
}

std::vector<bool> hrPointsPaintedOver(const std::vector<HRWindowPoint>& points, double size, int width, int height,
                                      bool depthTest, const std::vector<HRWindowLine>& blended, double blendReach) {
    std::vector<bool> over(points.size(), false);
    if (width <= 0 || height <= 0 || !(size > 2.0 * kHRPointRimMargin) || !std::isfinite(size))
        return over;
    const double reach = size / 2.0 + kHRPointRimMargin; // of a point that may be left out
    const double sure = size / 2.0 - kHRPointRimMargin;  // of a point that paints over it
    const double margin = depthTest ? kDepthMargin : 0.0;
    auto finite = [](const HRWindowPoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.depth);
    };
    // The pixels any point may paint, within the viewport: the nearest later point that surely paints each.
    double lo[2] = {double(width), double(height)}, hi[2] = {0.0, 0.0};
    for (const HRWindowPoint& p : points)
        if (finite(p)) {
            lo[0] = std::min(lo[0], p.x - reach);
            lo[1] = std::min(lo[1], p.y - reach);
            hi[0] = std::max(hi[0], p.x + reach);
            hi[1] = std::max(hi[1], p.y + reach);
        }
    const int x0 = static_cast<int>(std::max(0.0, std::floor(lo[0])));
    const int y0 = static_cast<int>(std::max(0.0, std::floor(lo[1])));
    const int x1 = static_cast<int>(std::min(double(width), std::ceil(hi[0])));
    const int y1 = static_cast<int>(std::min(double(height), std::ceil(hi[1])));
    if (x0 >= x1 || y0 >= y1)
        return over;
    const int columns = x1 - x0;
    struct Nearest {
        double depth;
        std::uint32_t colour;
    };
    std::vector<Nearest> nearest(size_t(columns) * size_t(y1 - y0), {std::numeric_limits<double>::infinity(), 0});
    // A later point at the very same place and depth paints the same pixels, its rim included, at the same depth.
    struct Place {
        double x, y, depth;
        bool operator==(const Place& o) const { return x == o.x && y == o.y && depth == o.depth; }
    };
    struct PlaceHash {
        size_t operator()(const Place& p) const {
            std::uint64_t bits[3];
            std::memcpy(bits, &p.x, sizeof bits[0]);
            std::memcpy(bits + 1, &p.y, sizeof bits[1]);
            std::memcpy(bits + 2, &p.depth, sizeof bits[2]);
            const std::uint64_t h =
                bits[0] * 0x9E3779B97F4A7C15ull ^ bits[1] * 0xC2B2AE3D27D4EB4Full ^ bits[2] * 0x165667B19E3779F9ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    std::unordered_set<Place, PlaceHash> places;
    places.reserve(points.size());
    // A blended fragment drawn after a point left out, over it, would show what lies under the point: the pixels
    // reached by the blended lines drawn after a point take it out nowhere (one drawn before it, nearer, hides it
    // there already). Lines reaching more pixels than the viewport holds leave every point in.
    std::vector<bool> blendedPixel(nearest.size(), false);
    // Widened by a point's reach and the pixel its centre lies in.
    const double blendRadius = std::max(blendReach, 0.0) + reach + 1.0;
    double blendedArea = 0.0;
    std::vector<const HRWindowLine*> lines;
    for (const HRWindowLine& line : blended) {
        if (!std::isfinite(line.x0) || !std::isfinite(line.y0) || !std::isfinite(line.x1) || !std::isfinite(line.y1))
            return over;
        lines.push_back(&line);
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const HRWindowLine* a, const HRWindowLine* b) { return a->after > b->after; });
    size_t nextLine = 0;
    // Marks the pixels of the lines drawn after the point at this index; false when they reach too many.
    auto blend = [&](size_t point) {
        for (; nextLine < lines.size() && lines[nextLine]->after > point; ++nextLine) {
            const HRWindowLine& e = *lines[nextLine];
            const int c0 = static_cast<int>(std::max(double(x0), std::floor(std::min(e.x0, e.x1) - blendRadius)));
            const int c1 = static_cast<int>(std::min(double(x1 - 1), std::ceil(std::max(e.x0, e.x1) + blendRadius)));
            const int r0 = static_cast<int>(std::max(double(y0), std::floor(std::min(e.y0, e.y1) - blendRadius)));
            const int r1 = static_cast<int>(std::min(double(y1 - 1), std::ceil(std::max(e.y0, e.y1) + blendRadius)));
            if (c0 > c1 || r0 > r1)
                continue;
            blendedArea += double(c1 - c0 + 1) * double(r1 - r0 + 1);
            if (blendedArea > 4.0 * double(width) * double(height))
                return false;
            const double dx = e.x1 - e.x0, dy = e.y1 - e.y0, length2 = dx * dx + dy * dy;
            for (int row = r0; row <= r1; ++row)
                for (int column = c0; column <= c1; ++column) {
                    const double px = column + 0.5 - e.x0, py = row + 0.5 - e.y0;
                    const double t = length2 > 0.0 ? std::min(1.0, std::max(0.0, (px * dx + py * dy) / length2)) : 0.0;
                    const double ex = px - t * dx, ey = py - t * dy;
                    if (ex * ex + ey * ey <= blendRadius * blendRadius)
                        blendedPixel[size_t(row - y0) * columns + size_t(column - x0)] = true;
                }
        }
        return true;
    };
    // The pixels (column, row) around p within radius r; false from visit stops.
    auto pixels = [](const HRWindowPoint& p, double r, auto visit) {
        const int c0 = static_cast<int>(std::floor(p.x - r - 0.5)), c1 = static_cast<int>(std::ceil(p.x + r));
        const int r0 = static_cast<int>(std::floor(p.y - r - 0.5)), r1 = static_cast<int>(std::ceil(p.y + r));
        for (int row = r0; row <= r1; ++row)
            for (int column = c0; column <= c1; ++column) {
                const double dx = column + 0.5 - p.x, dy = row + 0.5 - p.y;
                if (dx * dx + dy * dy <= r * r && !visit(column, row))
                    return false;
            }
        return true;
    };
    // Latest first. A later opaque fragment at an earlier one's depth or nearer decides its pixel's colour and depth
    // alike whether the earlier one was drawn or not. Of another colour it must be nearer by a margin: where the two
    // depths come out equal here, the renderer's rounding may put either in front; of the same colour either shows it.
    for (size_t k = points.size(); k > 0; --k) {
        const HRWindowPoint& p = points[k - 1];
        if (!blend(k - 1))
            return std::vector<bool>(points.size(), false);
        if (!finite(p))
            continue;
        const double depth = depthTest ? p.depth : 0.0;
        // A blended pixel within its reach: taken as the pixel the point itself is on, widened by its reach above.
        const bool nearBlended = p.x >= x0 && p.y >= y0 && p.x < x1 && p.y < y1 &&
                                 blendedPixel[size_t(int(p.y) - y0) * columns + size_t(int(p.x) - x0)];
        const bool covered =
            !nearBlended && (places.count(Place{p.x, p.y, depth}) > 0 ||
                             (p.x - reach >= x0 && p.y - reach >= y0 && p.x + reach <= x1 && p.y + reach <= y1 &&
                              pixels(p, reach, [&](int column, int row) {
                                  if (column < x0 || row < y0 || column >= x1 || row >= y1)
                                      return false;
                                  const Nearest& n = nearest[size_t(row - y0) * columns + size_t(column - x0)];
                                  return n.depth <= depth - margin || (n.colour == p.colour && n.depth <= depth);
                              })));
        if (covered) {
            over[k - 1] = true;
            continue;
        }
        // Clipped by its centre: one outside the view paints nothing for certain.
        if (p.x < 0.0 || p.y < 0.0 || p.x > width || p.y > height || (depthTest && std::abs(p.depth) > 1.0))
            continue;
        places.insert(Place{p.x, p.y, depth});
        pixels(p, sure, [&](int column, int row) {
            if (column >= x0 && row >= y0 && column < x1 && row < y1) {
                Nearest& n = nearest[size_t(row - y0) * columns + size_t(column - x0)];
                if (depth < n.depth)
                    n = {depth, p.colour};
            }
            return true;
        });
    }
    return over;
}
