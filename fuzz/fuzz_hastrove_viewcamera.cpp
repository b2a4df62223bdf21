// The 3D assembly view's numbers made from a project: the bytes (after the first) as the project's XML lines, opened as
// the frame opens them, or (first byte odd) as the camera's numbers and the canvas width themselves. Whatever
// opens, the settled camera can be drawn, one zoom step keeps it so, and every stand-in level and cell is in range.
#include "ai_glstandin.h"
#include "ai_glviewrecords.h"
#include "ai_viewparam3d.h"
#include "fuzz_xml_util.h"
#include "model/hr_data.h"
#include "model/hr_files.h"
#include "views/hr_viewcamera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

void fitToBox(AiPanShotView3D& view, const AiPoint3D& lo, const AiPoint3D& hi) {
    view.cenPos = (lo + hi) * 0.5;
    view.glTransLength = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1.0}) * 1.5;
    view.zNearFar = 10.0;
}

// The camera settled, then its levels over the kept picture of the AsCast points at this canvas width, before and
// after one zoom step each way.
void viewOf(const HrvData& h, AiViewParam3D& camera, double width) {
    hrSettleCamera(h, camera, fitToBox);
    fuzzxml::check(aiCameraDrawable(camera, nullptr));
    AiPoint3D lo, hi;
    hrAsCastBox(h, lo, hi);
    const bool any = lo.x <= hi.x;
    const AiPoint3D origin = any ? (lo + hi) * 0.5 : AiPoint3D(0, 0, 0);
    const double cell = hrKeptCell(any ? std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}) : 0.0);
    for (int notches : {0, 1, -1}) {
        AiViewParam3D zoomed = camera;
        zoomed.glTransLength = aiZoomByNotches(camera.glTransLength, notches);
        fuzzxml::check(aiCameraDrawable(zoomed, nullptr));
        const int level = hrStandInLevel(zoomed.glTransLength / width, cell, kHRStandInLevels, true);
        fuzzxml::check(level >= 0 && level < kHRStandInLevels);
        const double levelCell = cell * std::ldexp(1.0, level);
        for (int c = 0; c < h.componentCount(); ++c)
            for (int s = 0; s < h.componentAt(c)->segmentCount(); ++s)
                for (int k = 0; k < h.componentAt(c)->segment(s)->stateCount(); ++k)
                    for (const HRSegPoint& p : h.componentAt(c)->segment(s)->stateAt(k)->Points)
                        for (double v : {p.Pos.x - origin.x, p.Pos.y - origin.y, p.Pos.z - origin.z})
                            aiStandInCell(v, levelCell);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    HrvData h;
    if (data[0] & 1) {
        // Centre, three directions, length, depth and the canvas width.
        double v[15] = {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 10, 640};
        std::memcpy(v, data + 1, std::min(size - 1, sizeof v));
        AiViewParam3D& camera = h.MainPPGL;
        camera.cenPos.set(v[0], v[1], v[2]);
        for (int i = 0; i < 3; ++i)
            camera.camViewDir[i].set(v[3 + 3 * i], v[4 + 3 * i], v[5 + 3 * i]);
        camera.glTransLength = v[12];
        camera.zNearFar = v[13];
        viewOf(h, camera, std::isfinite(v[14]) && std::fabs(v[14]) >= 1.0 ? std::fabs(v[14]) : 1.0);
        return 0;
    }
    AIStringList lines;
    fuzzxml::splitLines(lines, reinterpret_cast<const char*>(data + 1), size - 1);
    AIString message;
    if (!hrOpenProjectFromLines(h, lines, message))
        return 0;
    for (double width : {1.0, 1280.0}) {
        AiViewParam3D camera = h.MainPPGL;
        viewOf(h, camera, width);
    }
    return 0;
}
