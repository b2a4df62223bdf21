/*
 * Shows how a setting-out correction moves a segment against its pre-segment. Every drawing starts
 * with frames(), which turns the model's systems, the correction record and the blend factor into
 * a few local systems; slabs, edges, hints and control points are then placed in those. The frames
 * are not kept between drawings, so a changed factor or correction shows at the next paint.
 */
#include "views/cyglsetoutcorrwidget.h"

#include "ai_glhelpers.h"
#include "model/cp_system3d.h"
#include "model/cy_alignment.h"
#include "model/cy_finsegment.h"
#include "model/cy_setoutgeom.h"

#include <GL/gl.h>

namespace {

// Takes the pose of sys relative to ref and rebuilds it from M, so a body keeps its shape when one
// of its two systems is put elsewhere; with sys equal to ref the result is M.
CPLocSystem3D placedIn(const CPLocSystem3D& sys, const CPLocSystem3D& ref, const CPLocSystem3D& M) {
    return cpComposeSystems(cpRelativeSystem(sys, ref), M);
}

} // namespace

CYGlInterBaseWidget::CYGlInterBaseWidget(wxWindow* parent, CYCumulData* model, FinSegment* segment,
                                         AiViewParam3D* camera, wxStaticText* statusText)
    : CYGlWidgetBase(parent, model, camera, statusText), m_segment(segment) {
    for (int& s : m_ownSwitches)
        s = 1;
    // The base now reads this array, so what a caller writes through switches() counts at the next
    // drawing.
    m_viewSwitches = m_ownSwitches;
}

CYGlSetOutCorrWidget::CYGlSetOutCorrWidget(wxWindow* parent, CYCumulData* model, FinSegment* segment,
                                           CYSetOutCorrection* correction, AiViewParam3D* camera,
                                           wxStaticText* statusText)
    : CYGlInterBaseWidget(parent, model, segment, camera, statusText), m_correction(correction) {
    // The members are constructed by now and the call reaches this class's own standardView(),
    // which reads the segment, so that must not be null.
    standardView(-2);
}

CYGlSetOutCorrWidget::Frames CYGlSetOutCorrWidget::frames() const {
    Frames f;
    const FinSegment& S = *m_segment;
    const FinSegment* P = S.m_finSegPre;
    // Without a pre-segment there is no joint to correct: F1 stays the default system, the end
    // stands where the cast geometry puts it, and Q1, Q2 and W are left at their defaults.
    if (!P) {
        f.F2 = cpRelativeSystem(S.m_sysCCEnd, S.m_sysCCStart);
        return f;
    }
    f.hasPre = true;
    const bool down = cyIsCastDown(S);
    const CYSetOutCorrection none;
    const CYSetOutCorrection& E = m_correction ? *m_correction : none;
    if (down) {
        f.W = S.m_sysCCStart;
        // The turn comes first, so that the correction acts on the system already turned.
        if (P->m_llSetOutIdealCh == 0)
            cyTurnSystemFromPointToPoint(&f.W, S.m_sysCCEnd.origin, P->m_sysACStart.origin);
        if (cySetOutCorrIsSet(E))
            cyApplySetOutCorrection(&f.W, P->m_sysACStart, E);
        f.F2 = cyBlendSystems(cpRelativeSystem(P->m_sysACStart, f.W), cpRelativeSystem(S.m_sysCCEnd, S.m_sysCCStart),
                              m_blendFactor);
        // Cast downwards, the segment's end meets the pre-segment's start, so both share one
        // system and the pre-segment's other end follows from it.
        f.Q1 = f.F2;
        f.Q2 = placedIn(P->m_sysACEnd, P->m_sysACStart, f.F2);
    } else {
        f.W = S.m_sysCCEnd;
        if (P->m_llSetOutIdealCh == 0)
            cyTurnSystemFromPointToPoint(&f.W, S.m_sysCCStart.origin, P->m_sysACEnd.origin);
        if (cySetOutCorrIsSet(E)) {
            CYSetOutCorrection mirrored = E;
            // Upwards, the correction applies at the pre-segment's end with phi.y negated, 0.01
            // becoming -0.01. The copy takes the change because E may be the caller's own record.
            mirrored.m_setOutCorrPhi.y = -mirrored.m_setOutCorrPhi.y;
            cyApplySetOutCorrection(&f.W, P->m_sysACEnd, mirrored);
        }
        f.F2 = cpTurnedSystem(CPLocSystem3D());
        f.F1 = cyBlendSystems(placedIn(P->m_sysACEnd, f.W, f.F2), placedIn(S.m_sysCCStart, S.m_sysCCEnd, f.F2),
                              m_blendFactor);
        f.Q2 = f.F1;
        f.Q1 = placedIn(P->m_sysACStart, P->m_sysACEnd, f.F1);
    }
    return f;
}

void CYGlSetOutCorrWidget::standardView(int type) {
    AiPoint3D boxMin, boxMax;
    cyGlEmptyBox(boxMin, boxMax);
    cyGlExtendBoxBySystem(boxMin, boxMax, m_refSystem, m_axisLength);
    const FinSegment& S = *m_segment;
    // Outlines are held in the start system. For a segment cast upwards they pass through global
    // coordinates into the end system, the side that frames() holds fixed there.
    const bool up = !cyIsCastDown(S);
    for (int i = 0; i < S.countSub(); ++i)
        for (const CYOutline* face : {&S.sub(i).m_outlineSt, &S.sub(i).m_outlineEn})
            for (const CYPolyline& leg : *face)
                for (const AiPoint3D& p : leg)
                    cyGlExtendBox(boxMin, boxMax,
                                  up ? cpGlobalToLocal(cpLocalToGlobal(p, S.m_sysCCStart), S.m_sysCCEnd) : p);
    fitToBox(type, boxMin, boxMax);
}

void CYGlSetOutCorrWidget::drawScene() {
    const FinSegment& S = *m_segment;
    const FinSegment* P = S.m_finSegPre;
    const Frames f = frames();

    // Filled slabs come first, their depth offset so that edges drawn later on the same faces can
    // show. Lighting goes off before the lines, which take their plain glColor values.
    glEnable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glColor3ub(250, 100, 200);
    drawSegmentSlabs(S, f.F1, f.F2);
    if (P) {
        glColor3ub(250, 200, 100);
        drawSegmentSlabs(*P, f.Q1, f.Q2);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    disableLights();

    drawFrameAxes(cpFullSystem(m_refSystem), 1.5 * m_axisLength);

    if (switchOn(CYGlSwitch_JointSystems)) {
        drawFrameAxes(cpFullSystem(f.F1), m_axisLength);
        drawFrameAxes(cpFullSystem(f.F2), m_axisLength);
    }
    if (switchOn(CYGlSwitch_Segments))
        drawSegmentEdges(S, f.F1, f.F2);
    if (switchOn(CYGlSwitch_TopoHints)) {
        AIString label;
        aiGlPointSize(4.0f);
        for (int side = 0; side < 2; ++side) {
            const CYTopoHintList& hints = side == 0 ? S.m_topoHintsStart : S.m_topoHintsEnd;
            const CPLocSystem3D& ref = side == 0 ? S.m_sysCCStart : S.m_sysCCEnd;
            const CPLocSystem3D& to = side == 0 ? f.F1 : f.F2;
            // A hint's global position is taken relative to its own joint face and placed in that
            // face's frame, so it moves with the correction.
            for (const CYTopoHint& hint : hints)
                drawLabelledPoint(cpLocalToGlobal(cpGlobalToLocal(hint.m_posGlobal, ref), to),
                                  cyTopoHintLabel(label, hint.m_name.text()).text(), true);
        }
        aiGlPointSize(1.0f);
    }
    if (switchOn(CYGlSwitch_SegItems))
        drawCorrectedItems(f);
    if (switchOn(CYGlSwitch_SegNames))
        drawSegmentLabel(S, f.F1);

    if (P) {
        const CPLocSystem3D Q = cyIsCastDown(*P) ? f.Q1 : cpTurnedSystem(f.Q2);
        if (switchOn(CYGlSwitch_Segments))
            drawSegmentEdges(*P, f.Q1, f.Q2);
        if (switchOn(CYGlSwitch_JointSystems)) {
            drawFrameAxes(cpFullSystem(f.Q1), m_axisLength);
            drawFrameAxes(cpFullSystem(f.Q2), m_axisLength);
        }
        drawSegmentAsCast(*P, Q);
        if (switchOn(CYGlSwitch_TopoHints))
            drawTopoHints(*P, Q);
        if (switchOn(CYGlSwitch_SegNames))
            drawSegmentLabel(*P, f.Q1);
    }
    glColor3ub(0, 0, 0);
    drawStrokeText(AiPoint3D(0, 0, 0), "SegCastSys", false);
}

void CYGlSetOutCorrWidget::drawCorrectedItems(const Frames& f) {
    const FinSegment& S = *m_segment;
    const bool down = cyIsCastDown(S);
    const CPLocSystem3D through = down ? f.F1 : cpTurnedSystem(f.F2);
    const CPLocSystem3D turnedEnd = cpTurnedSystem(S.m_sysCCEnd);
    aiGlPointSize(4.0f);
    const int last = S.countSub() - 1;
    for (int i = 0; i <= last; ++i)
        for (const ControlPoint3D& cp : S.sub(i).m_cps) {
            // Points go with the fixed side by default. Those fitted to the opposite joint face,
            // m_fitTo 1 on the last sub-segment downwards or 0 on the first upwards, are carried
            // by that face's blended frame instead, so they stay on the face as it moves.
            AiPoint3D p = cpLocalToGlobal(cp.m_posLocal, through);
            if (down && cp.m_fitTo == 1 && i == last)
                p = cpLocalToGlobal(cpGlobalToLocal(cpLocalToGlobal(cp.m_posLocal, S.m_sysCCStart), S.m_sysCCEnd),
                                    f.F2);
            else if (!down && cp.m_fitTo == 0 && i == 0)
                p = cpLocalToGlobal(cpGlobalToLocal(cpLocalToGlobal(cp.m_posLocal, turnedEnd), S.m_sysCCStart), f.F1);
            glColor3ub(cp.m_fitTo == 0 ? 0 : 100, cp.m_fitTo == 0 ? 100 : 0, 0);
            drawLabelledPoint(p, cp.m_name.text());
        }
    drawGlobalItemsIdeal(S, f.W, f.F1, true);
    aiGlPointSize(1.0f);
}
