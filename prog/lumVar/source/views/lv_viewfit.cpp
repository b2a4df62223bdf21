/*
 * Computes the display systems of segments and the boxes to which the global and casting-yard
 * cameras are fitted. A box starts inverted, grows point by point and is finally turned into a
 * view. The box of the shown segments reads the display systems, so these have to be brought up to
 * date first.
 */
#include "views/lv_viewfit.h"

#include "ai_glstandin.h"
#include "ai_viewparam3d.h"
#include "model/cp_system3d.h"
#include "model/cy_segstate.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// An empty fit box.
constexpr double kFitBoxEmpty = 1e10;

} // namespace

// ---- the global view ----------------------------------------------------------------------------------------------

void mainGlUpdateDisplaySystems(FinSegment& segment, double settingOutFactor, double asCastFactor) {
    // Up to the casting-curve state there is nothing to interpolate towards, and the display
    // systems keep their values.
    if (segment.m_state <= FinSegState_CastingCurve)
        return;
    const CPLocSystem3D* curve[3] = {&segment.m_sysCastCC, &segment.m_sysCCStart, &segment.m_sysCCEnd};
    const CPLocSystem3D* setOut[3] = {&segment.m_sysCastSO, &segment.m_sysSOStart, &segment.m_sysSOEnd};
    const CPLocSystem3D* asCast[3] = {&segment.m_sysCastAC, &segment.m_sysACStart, &segment.m_sysACEnd};
    // Index 0 is the casting system, 1 the start joint and 2 the end joint, in all three arrays.
    for (int k = 0; k < 3; ++k) {
        segment.m_displaySystems[k] = cpInterpolateSystems(*curve[k], *setOut[k], settingOutFactor);
        if (segment.m_state < FinSegState_AsCast)
            continue;
        // The as-cast deviation is measured against the setting-out system, scaled by its own
        // factor and then added to the display system just computed. Both factors thus act on an
        // as-cast segment, and the entry for k must be written before this step.
        const CPFullSystem3D rel =
            cpInterpolateSystems(CPLocSystem3D(), cpRelativeSystem(*asCast[k], *setOut[k]), asCastFactor);
        segment.m_displaySystems[kCyDisplayAsCastFirst + k] = cpComposeFullSystems(rel, segment.m_displaySystems[k]);
    }
}

// Covers the casting-curve geometry only. It just enlarges the box, so calls for several segments
// can follow one another.
void mainGlExtendFitBox(const FinSegment& segment, AiPoint3D& boxMin, AiPoint3D& boxMax) {
    TTAiList<AiPoint3D> points;
    segment.subSegmentPoints(points);
    for (const AiPoint3D& p : points)
        cyGlExtendBox(boxMin, boxMax, p);
    cyGlExtendBox(boxMin, boxMax, segment.m_sysCCStart.origin);
    cyGlExtendBox(boxMin, boxMax, segment.m_sysCCEnd.origin);
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps)
            cyGlExtendBox(boxMin, boxMax, cpLocalToGlobal(cp.m_posLocal, segment.m_sysCastCC));
}

// The casting-curve geometry counts whatever the two flags say; each flag adds its state only if
// the segment has reached it. Call mainGlUpdateDisplaySystems beforehand, or the joint origins and
// control points come from old factors.
void mainGlExtendShownBox(const FinSegment& segment, bool settingOut, bool asCast, AiPoint3D& boxMin,
                          AiPoint3D& boxMax) {
    mainGlExtendFitBox(segment, boxMin, boxMax);
    const int last = segment.countSub() - 1;
    for (int state : {FinSegState_SettingOut, FinSegState_AsCast}) {
        const bool shown = state == FinSegState_SettingOut ? settingOut : asCast;
        if (!shown || segment.m_state < state)
            continue;
        // The faces as the view draws them: the first and the last through the joint frames, the others between.
        for (int i = 0; i <= last; ++i) {
            const FinSegSub& sub = segment.sub(i);
            const std::pair<const CYOutline*, int> faces[2] = {{&sub.m_outlineSt, i == 0 ? 1 : 0},
                                                               {&sub.m_outlineEn, i == last ? 2 : 0}};
            for (const auto& face : faces)
                for (const CYPolyline& leg : *face.first)
                    for (const AiPoint3D& p : leg)
                        cyGlExtendBox(boxMin, boxMax, segment.globalPointBetweenJoints(p, state, face.second));
        }
        // The three as-cast systems follow the same order from kCyDisplayAsCastFirst on: first is
        // the casting system that places the control points, first + 1 and first + 2 are the
        // joints.
        const int first = state == FinSegState_SettingOut ? 0 : kCyDisplayAsCastFirst;
        for (int k : {1, 2})
            cyGlExtendBox(boxMin, boxMax, segment.m_displaySystems[first + k].origin);
        for (int i = 0; i <= last; ++i)
            for (const ControlPoint3D& cp : segment.sub(i).m_cps)
                cyGlExtendBox(boxMin, boxMax,
                              cpFullLocalToGlobal(state == FinSegState_SettingOut ? cp.m_posLocal2 : cp.m_posReal,
                                                  segment.m_displaySystems[first]));
    }
}

void mainGlFitToBox(AiPanShotView3D& view, const AiPoint3D& boxMin, const AiPoint3D& boxMax, int width, int height) {
    aiFitToBox(view, boxMin, boxMax, width, height, kAiFitMargin);
}

// For an empty list the result is false and view stays as it was.
bool mainGlFitSegments(const FinSegmentList& segments, AiPanShotView3D& view, int width, int height, bool settingOut,
                       bool asCast) {
    if (segments.isEmpty())
        return false;
    AiPoint3D boxMin, boxMax;
    cyGlEmptyBox(boxMin, boxMax);
    for (const FinSegment* segment : segments)
        if (segment->m_visible)
            mainGlExtendShownBox(*segment, settingOut, asCast, boxMin, boxMax);
    mainGlFitToBox(view, boxMin, boxMax, width, height);
    return true;
}

double mainGlPixelSize(double length, int viewportWidth) {
    return aiStandInPixelSize(length, viewportWidth);
}

int mainGlCellLevel(double pixel) {
    return aiStandInLevel(pixel, kMainGlFinestCell, kMainGlStandInPixels, kMainGlCellLevels);
}

// ---- the casting-yard view ----------------------------------------------------------------------------------------

void cyGlEmptyBox(AiPoint3D& boxMin, AiPoint3D& boxMax) {
    // Minimum above maximum lets the first point set both corners: after (3, 1, 2) each of them is
    // (3, 1, 2). This holds for coordinates within 1e10 of zero.
    boxMin.set(kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty);
    boxMax.set(-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty);
}

void cyGlExtendBox(AiPoint3D& boxMin, AiPoint3D& boxMax, const AiPoint3D& p) {
    boxMin.set(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z));
    boxMax.set(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z));
}

// Adds the origin and the tips of the three axes; the box does not reach out in the negative
// directions.
void cyGlExtendBoxBySystem(AiPoint3D& boxMin, AiPoint3D& boxMax, const CPLocSystem3D& sys, double axisLength) {
    const CPFullSystem3D full = cpFullSystem(sys);
    cyGlExtendBox(boxMin, boxMax, full.origin);
    for (const AiPoint3D& axis : {full.dirX, full.dirY, full.dirZ})
        cyGlExtendBox(boxMin, boxMax, full.origin + axis * axisLength);
}

void cyGlFitToBox(AiPanShotView3D& view, const AiPoint3D& boxMin, const AiPoint3D& boxMax, int width, int height) {
    // The comparison is strict, so a box holding a single point, with minimum equal to maximum, is
    // not empty. For an empty box only the centre is replaced; the rest of the view is what the
    // fit made of it.
    const bool empty = boxMin.x > boxMax.x && boxMin.y > boxMax.y && boxMin.z > boxMax.z;
    mainGlFitToBox(view, boxMin, boxMax, width, height);
    if (empty)
        view.cenPos.set(0.0, 0.0, 0.0);
}

// The yard's own axes go in first, so the box is never empty, even without moulds. A mould that is
// not generally visible adds nothing; otherwise bed and mould points follow their own flags, while
// a long-line mould's secondary points need no further flag.
void cyGlYardFitBox(const CYCastYardData& yard, double axisLength, AiPoint3D& boxMin, AiPoint3D& boxMax) {
    cyGlEmptyBox(boxMin, boxMax);
    cyGlExtendBoxBySystem(boxMin, boxMax, yard.m_sys, axisLength);
    for (const CYMould& mould : yard.m_moulds) {
        if (!mould.m_visibleGeneral)
            continue;
        if (mould.m_visibleBed)
            for (const AiPoint3D& corner : mould.m_bedCorners)
                cyGlExtendBox(boxMin, boxMax, corner);
        if (mould.m_visibleSys)
            for (const CYNamedPoint& p : mould.m_mouldPoints)
                cyGlExtendBox(boxMin, boxMax, cpLocalToGlobal(p.m_pos, mould.m_bhSys));
        if (mould.isLongLine())
            for (const CYNamedPoint& p : mould.m_secBHPoints)
                cyGlExtendBox(boxMin, boxMax, cpLocalToGlobal(p.m_pos, mould.m_secBHSys));
    }
    // Stations have no visibility test here and always widen the box.
    for (const CYSurveyStation& station : yard.m_surveyStations)
        cyGlExtendBox(boxMin, boxMax, station.m_sys.origin);
}
