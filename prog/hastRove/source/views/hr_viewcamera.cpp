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
#include <unordered_map>

namespace {

const char* const kAsCast = "AsCast";
// The kept picture's finest stand-in cells are this fraction of its largest extent, at least kMinCellExtent across.
constexpr double kCellsAcross = 1048576.0;
constexpr double kMinCellExtent = 1e-6;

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
                                      bool depthTest) {
    std::vector<bool> over(points.size(), false);
    if (width <= 0 || height <= 0 || !(size > 2.0 * kHRPointRimMargin) || !std::isfinite(size))
        return over;
    const double reach = size / 2.0 + kHRPointRimMargin; // of a point that may be left out
    const double sure = size / 2.0 - kHRPointRimMargin;  // of a point that paints over it
    auto finite = [](const HRWindowPoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.depth);
    };
    // The pixels any point may paint, within the viewport: the nearest depth of a later point of the colour at hand
    // that surely paints each.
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
    const double none = std::numeric_limits<double>::infinity();
    std::vector<double> nearest(size_t(columns) * size_t(y1 - y0), none);
    std::vector<size_t> touched;
    // A later point at the very same place paints the same pixels, its rim included: the nearest depth of such points
    // by place.
    struct Place {
        double x, y;
        bool operator==(const Place& o) const { return x == o.x && y == o.y; }
    };
    struct PlaceHash {
        size_t operator()(const Place& p) const {
            std::uint64_t bits[2];
            std::memcpy(bits, &p.x, sizeof bits[0]);
            std::memcpy(bits + 1, &p.y, sizeof bits[1]);
            const std::uint64_t h = bits[0] * 0x9E3779B97F4A7C15ull ^ bits[1] * 0xC2B2AE3D27D4EB4Full;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    std::unordered_map<Place, double, PlaceHash> places;
    // Each colour's points, latest first.
    std::unordered_map<std::uint32_t, std::vector<size_t>> byColour;
    for (size_t i = 0; i < points.size(); ++i)
        byColour[points[i].colour].push_back(i);
    for (const auto& colour : byColour) {
        const std::vector<size_t>& order = colour.second;
        places.reserve(order.size());
        for (size_t k = order.size(); k > 0; --k) {
            const size_t i = order[k - 1];
            const HRWindowPoint& p = points[i];
            if (!finite(p))
                continue;
            const double depth = depthTest ? p.depth : 0.0;
            // The pixel (column, row) around p within radius r; false from visit stops.
            auto pixels = [&p](double r, auto visit) {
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
            const auto place = places.find(Place{p.x, p.y});
            const bool covered = (place != places.end() && place->second <= depth) ||
                                 p.x - reach >= x0 && p.y - reach >= y0 && p.x + reach <= x1 && p.y + reach <= y1 &&
                                     pixels(reach, [&](int column, int row) {
                                         if (column < x0 || row < y0 || column >= x1 || row >= y1)
                                             return false;
                                         return nearest[size_t(row - y0) * columns + size_t(column - x0)] <= depth;
                                     });
            if (covered) {
                over[i] = true;
                continue;
            }
            // Clipped by its centre: one outside the view paints nothing for certain.
            if (p.x < 0.0 || p.y < 0.0 || p.x > width || p.y > height || (depthTest && std::abs(p.depth) > 1.0))
                continue;
            const auto added = places.insert({Place{p.x, p.y}, depth});
            added.first->second = std::min(added.first->second, depth);
            pixels(sure, [&](int column, int row) {
                if (column >= x0 && row >= y0 && column < x1 && row < y1) {
                    const size_t at = size_t(row - y0) * columns + size_t(column - x0);
                    if (nearest[at] == none)
                        touched.push_back(at);
                    nearest[at] = std::min(nearest[at], depth);
                }
                return true;
            });
        }
        for (size_t at : touched)
            nearest[at] = none;
        touched.clear();
        places.clear();
    }
    return over;
}
