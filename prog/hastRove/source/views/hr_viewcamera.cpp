#include "views/hr_viewcamera.h"

#include "ai_apphooks.h"
#include "ai_glstandin.h"
#include "ai_glviewrecords.h"
#include "ai_string.h"
#include "ai_viewparam3d.h"
#include "model/hr_data.h"

#include <algorithm>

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
