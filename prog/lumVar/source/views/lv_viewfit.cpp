#include "views/lv_viewfit.h"

#include "ai_glstandin.h"
#include "ai_viewparam3d.h"
#include "model/cp_system3d.h"
#include "model/cy_segstate.h"

#include <algorithm>
#include <cmath>

namespace {

// An empty fit box.
constexpr double kFitBoxEmpty = 1e10;
constexpr double kMinAspect = 1e-10;

} // namespace

// ---- the global view ----------------------------------------------------------------------------------------------

void mainGlUpdateDisplaySystems(FinSegment& segment, double settingOutFactor, double asCastFactor) {
    if (segment.m_state <= FinSegState_CastingCurve)
        return;
    const CPLocSystem3D* curve[3] = {&segment.m_sysCastCC, &segment.m_sysCCStart, &segment.m_sysCCEnd};
    const CPLocSystem3D* setOut[3] = {&segment.m_sysCastSO, &segment.m_sysSOStart, &segment.m_sysSOEnd};
    const CPLocSystem3D* asCast[3] = {&segment.m_sysCastAC, &segment.m_sysACStart, &segment.m_sysACEnd};
    for (int k = 0; k < 3; ++k) {
        segment.m_displaySystems[k] = cpInterpolateSystems(*curve[k], *setOut[k], settingOutFactor);
        if (segment.m_state < FinSegState_AsCast)
            continue;
        const CPFullSystem3D rel =
            cpInterpolateSystems(CPLocSystem3D(), cpRelativeSystem(*asCast[k], *setOut[k]), asCastFactor);
        segment.m_displaySystems[kCyDisplayAsCastFirst + k] = cpComposeFullSystems(rel, segment.m_displaySystems[k]);
    }
}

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

void mainGlFitToBox(AiPanShotView3D& view, const AiPoint3D& boxMin, const AiPoint3D& boxMax) {
    aiFitToBox(view, boxMin, boxMax);
}

bool mainGlFitSegments(const FinSegmentList& segments, AiPanShotView3D& view) {
    if (segments.isEmpty())
        return false;
    AiPoint3D boxMin, boxMax;
    cyGlEmptyBox(boxMin, boxMax);
    for (const FinSegment* segment : segments)
        if (segment->m_visible)
            mainGlExtendFitBox(*segment, boxMin, boxMax);
    mainGlFitToBox(view, boxMin, boxMax);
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
    boxMin.set(kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty);
    boxMax.set(-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty);
}

void cyGlExtendBox(AiPoint3D& boxMin, AiPoint3D& boxMax, const AiPoint3D& p) {
    boxMin.set(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z));
    boxMax.set(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z));
}

void cyGlExtendBoxBySystem(AiPoint3D& boxMin, AiPoint3D& boxMax, const CPLocSystem3D& sys, double axisLength) {
    const CPFullSystem3D full = cpFullSystem(sys);
    cyGlExtendBox(boxMin, boxMax, full.origin);
    for (const AiPoint3D& axis : {full.dirX, full.dirY, full.dirZ})
        cyGlExtendBox(boxMin, boxMax, full.origin + axis * axisLength);
}

void cyGlFitToBox(AiPanShotView3D& view, const AiPoint3D& boxMin, const AiPoint3D& boxMax, double aspect) {
    const bool empty = boxMin.x > boxMax.x && boxMin.y > boxMax.y && boxMin.z > boxMax.z;
    mainGlFitToBox(view, boxMin, boxMax);
    if (empty)
        view.cenPos.set(0.0, 0.0, 0.0);
    if (aspect > kMinAspect && aspect < 1.0)
        view.glTransLength /= aspect;
}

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
    for (const CYSurveyStation& station : yard.m_surveyStations)
        cyGlExtendBox(boxMin, boxMax, station.m_sys.origin);
}
