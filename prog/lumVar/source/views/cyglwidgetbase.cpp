/*
 * Draws casting-yard segments in design, measured or blended form with immediate-mode OpenGL, for
 * the views built on CYGlWidgetBase. A position is first expressed relative to a reference system
 * of its segment and then carried into the system where the segment is to appear, so one stored
 * geometry serves several placements. drawSegmentInMould combines the single drawing steps for a
 * segment and its predecessor. Points go through the class's own vertex and drawStrokeText, which
 * lets a measuring pass collect the box of what is drawn. Colour and point size are GL state that
 * carries over from one call to the next.
 */
#include "views/cyglwidgetbase.h"

#include "ai_glhelpers.h"
#include "ai_remotewindow.h"
#include "ai_viewparam3d.h"
#include "model/cp_system3d.h"
#include "model/cy_alignment.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"
#include "views/mainglwidget.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

// Below this distance between the joints along x a face point is not blended.
constexpr double kMinJointSpan = 1e-10;
// Segment labels stand this far above the segment's centre (metres).
constexpr double kSegLabelHeight = 0.3;

// Takes sys relative to ref and rebuilds that relation on M: a system 2 m along ref's x axis ends
// 2 m along M's x axis, and ref itself lands on M.
CPLocSystem3D placedIn(const CPLocSystem3D& sys, const CPLocSystem3D& ref, const CPLocSystem3D& M) {
    return cpComposeSystems(cpRelativeSystem(sys, ref), M);
}

// The same transfer as placedIn for a single point; p and ref must be given in the same
// coordinates.
AiPoint3D pointPlacedIn(const AiPoint3D& p, const CPLocSystem3D& ref, const CPLocSystem3D& M) {
    return cpLocalToGlobal(cpGlobalToLocal(p, ref), M);
}

// One test for the ideal, as-cast and blended drawings, so they agree on which target lines
// appear: a skipped measurement or a pipe name that is empty or "Inactive" drops the line.
bool targetLineHasPipe(const CpPosTargLines& line) {
    return line.m_posRealSkipped == 0 && !line.m_pipeName.isEmpty() && !(line.m_pipeName == "Inactive");
}

AIString suffixed(const AIString& name, const char* suffix) {
    AIString text(name);
    text.append(suffix);
    return text;
}

// Joins the parts with one underscore; end brings its own, so "T1", "P" and "_2" give "T1_P_2".
AIString pipeEndLabel(const AIString& name, const AIString& pipe, const char* end) {
    AIString text(name);
    text.append("_");
    text.append(pipe);
    text.append(end);
    return text;
}

// Type 0 is dark green in either mode. Type 2 is dark red when blended is false and grey when it
// is true; type 1 stays dark red in both.
void cpColour(int fitType, bool blended) {
    if (fitType == 0)
        glColor3ub(0, 100, 0);
    else if (fitType == 1 || !blended)
        glColor3ub(100, 0, 0);
    else
        glColor3ub(50, 50, 50);
}

// Uses the view's vertex rather than a direct GL call, so both ends count while the view measures.
// Must not be called between glBegin and glEnd, as it opens its own pair.
void glLine(CYGlWidgetBase& view, const AiPoint3D& a, const AiPoint3D& b) {
    glBegin(GL_LINES);
    view.vertex(a);
    view.vertex(b);
    glEnd();
}

} // namespace

// The outer faces follow one joint frame rigidly; an inner point is placed by both frames and the
// two results are mixed by its position between the joints. With a = 1 from the start joint and b
// = -3 from the end joint, w is 1 / 4, so the result is three quarters X and one quarter Y. At the
// start joint a is 0 and X alone counts; at the end joint b is 0 and Y alone counts.
AiPoint3D cyPointBetweenFrames(const AiPoint3D& point, int selector, const FinSegment& segment, const CPLocSystem3D& A,
                               const CPLocSystem3D& B) {
    const AiPoint3D g = cpLocalToGlobal(point, segment.m_segSystem);
    if (selector == CYGlFace_First)
        return pointPlacedIn(g, segment.m_sysCCStart, A);
    if (selector == CYGlFace_Last)
        return pointPlacedIn(g, segment.m_sysCCEnd, B);
    const double a = cpGlobalToLocal(g, segment.m_sysCCStart).x;
    const double b = cpGlobalToLocal(g, segment.m_sysCCEnd).x;
    // Keeps the division for w away from zero. The test is signed, so a span running the other way
    // also returns the point where the segment's own system puts it.
    if (a - b < kMinJointSpan)
        return g;
    const AiPoint3D X = pointPlacedIn(g, segment.m_sysCCStart, A);
    const AiPoint3D Y = pointPlacedIn(g, segment.m_sysCCEnd, B);
    const double w = a / (a - b);
    return X * (1.0 - w) + Y * w;
}

// The shortcut for k of 1 hands back target without rounding; any other k, 0 included, goes
// through the blend and the orthonormalising below.
CPLocSystem3D cyBlendSystems(const CPLocSystem3D& target, const CPLocSystem3D& base, double k) {
    if (k == 1.0)
        return target;
    CPLocSystem3D out;
    out.origin = base.origin * (1.0 - k) + target.origin * k;
    AiPoint3D y = base.dirY * (1.0 - k) + target.dirY * k;
    AiPoint3D z = base.dirZ * (1.0 - k) + target.dirZ * k;
    cpVecNormalize(y);
    cpVecNormalize(z);
    // Blended axes are in general no longer perpendicular. For unit vectors the difference and the
    // sum are always perpendicular, so once a and b have length 1, b + a and b - a are
    // perpendicular too and lie evenly about the bisector. This needs y and z normalised first. If
    // they were already perpendicular, the result is y and z again.
    AiPoint3D a = y - z, b = y + z;
    cpVecNormalize(a);
    cpVecNormalize(b);
    out.dirY = b + a;
    out.dirZ = b - a;
    cpVecNormalize(out.dirY);
    cpVecNormalize(out.dirZ);
    return out;
}

// Neighbouring slabs get different tints of one reddish hue. For k from 0 up, green and blue stay
// within 130 to 179: k = 1 gives 158 and 142, k = 2 gives 136 and 154. The sequence repeats after
// 25 slabs.
void cyGlSlabColour(int k, unsigned char rgb[3]) {
    rgb[0] = 250;
    rgb[1] = static_cast<unsigned char>((178 * k) % 50 + 130);
    rgb[2] = static_cast<unsigned char>((12 * k) % 50 + 130);
}

// ---- CYGlWidgetBase
// --------------------------------------------------------------------------------------------------

CYGlWidgetBase::CYGlWidgetBase(wxWindow* parent, CYCumulData* model, AiViewParam3D* camera, wxStaticText* statusText)
    : NGLWidget(parent, camera, statusText), AiGlCumulBase(model) {
    // model is dereferenced here, so it must not be null. Its switches may be: switchOn then
    // reports every switch as off.
    m_viewSwitches = model->m_viewSwitches;
    m_exaggeration = model->m_exagFactors;
}

// Works on a pan-shot copy of the camera, which reaches the camera only in the last step. A
// negative type keeps the present viewing directions and refits the box only.
void CYGlWidgetBase::fitToBox(int type, const AiPoint3D& boxMin, const AiPoint3D& boxMax) {
    AiPanShotView3D view;
    m_camera->toPanShot(view);
    if (type >= 0)
        aiSetStandardView(view, type);
    const wxSize size = fitSize();
    cyGlFitToBox(view, boxMin, boxMax, size.x, size.y);
    if (type == -2)
        m_camera->setFromPanShot(view);
    else
        animateTo(view);
}

// The text is drawn before glBegin, since only vertex data and a few state calls are allowed
// inside the pair. Point size and colour are the caller's to set beforehand.
void CYGlWidgetBase::drawLabelledPoint(const AiPoint3D& p, const char* label, bool leadingBlank) {
    drawStrokeText(p, label, leadingBlank);
    glBegin(GL_POINTS);
    vertex(p);
    glEnd();
}

void CYGlWidgetBase::drawMouldPoints(const CPLocSystem3D& system, const NamedPointList& points) {
    aiGlPointSize(aiScale(4));
    glColor3ub(255, 0, 0);
    for (const CYNamedPoint& point : points)
        drawLabelledPoint(cpLocalToGlobal(point.m_pos, system), point.m_name.text());
}

// Draws the outline of both faces of each sub-segment, then the lines joining them. Only the start
// face of the first and the end face of the last are tied to a joint frame; with a single
// sub-segment both cases apply to it. All other faces are blended, so adjoining sub-segments bend
// together.
void CYGlWidgetBase::drawSegmentEdges(const FinSegment& segment, const CPLocSystem3D& A, const CPLocSystem3D& B) {
    glColor3ub(0, 0, 0);
    const int last = segment.countSub() - 1;
    for (int i = 0; i <= last; ++i) {
        const FinSegSub& sub = segment.sub(i);
        const int st = i == 0 ? CYGlFace_First : CYGlFace_Inner;
        const int en = i == last ? CYGlFace_Last : CYGlFace_Inner;
        auto at = [&](const AiPoint3D& p, int selector) { return cyPointBetweenFrames(p, selector, segment, A, B); };
        for (const auto* face : {&sub.m_outlineSt, &sub.m_outlineEn})
            for (const CYPolyline& leg : *face) {
                // A strip needs two points to show a line.
                if (leg.count() < 2)
                    continue;
                glBegin(GL_LINE_STRIP);
                for (const AiPoint3D& p : leg)
                    vertex(at(p, face == &sub.m_outlineSt ? st : en));
                glEnd();
            }
        glBegin(GL_LINES);
        // Points are joined one to one only if both faces have the same number of legs, which also
        // keeps legEn in range. Within a leg the pairing ends with the shorter one: 6 points
        // against 4 give 4 lines. With unequal leg counts just the two corner pairs are joined.
        if (sub.m_outlineSt.count() == sub.m_outlineEn.count()) {
            auto legEn = sub.m_outlineEn.begin();
            for (const CYPolyline& legSt : sub.m_outlineSt) {
                auto pEn = legEn->begin();
                for (auto pSt = legSt.begin(); pSt != legSt.end() && pEn != legEn->end(); ++pSt, ++pEn) {
                    vertex(at(*pSt, st));
                    vertex(at(*pEn, en));
                }
                ++legEn;
            }
        } else {
            vertex(at(sub.m_cornerSt1, st));
            vertex(at(sub.m_cornerEn1, en));
            vertex(at(sub.m_cornerSt2, st));
            vertex(at(sub.m_cornerEn2, en));
        }
        glEnd();
    }
}

// Sets no colour, so the slabs take the one current at the call. The corners get the same face
// selectors as in drawSegmentEdges and therefore meet the drawn edges.
void CYGlWidgetBase::drawSegmentSlabs(const FinSegment& segment, const CPLocSystem3D& A, const CPLocSystem3D& B) {
    if (!switchOn(CYGlSwitch_Slabs))
        return;
    const int last = segment.countSub() - 1;
    for (int i = 0; i <= last; ++i) {
        const FinSegSub& sub = segment.sub(i);
        const int st = i == 0 ? CYGlFace_First : CYGlFace_Inner;
        const int en = i == last ? CYGlFace_Last : CYGlFace_Inner;
        const AiPoint3D p0 = cyPointBetweenFrames(sub.m_cornerSt1, st, segment, A, B);
        const AiPoint3D p1 = cyPointBetweenFrames(sub.m_cornerEn1, en, segment, A, B);
        const AiPoint3D p2 = cyPointBetweenFrames(sub.m_cornerSt2, st, segment, A, B);
        const AiPoint3D p3 = cyPointBetweenFrames(sub.m_cornerEn2, en, segment, A, B);
        glBegin(GL_TRIANGLE_STRIP);
        // The cross product of the diagonals gives one normal for the whole quad, even if its
        // corners are not in one plane. The strip needs the zigzag order start, end, start, end;
        // going round the quad would fold it.
        setNormal(cpVecCross(p3 - p0, p2 - p1));
        vertex(p0);
        vertex(p1);
        vertex(p2);
        vertex(p3);
        glEnd();
    }
}

// Global points, lines and pipes are stored in global coordinates and must be taken relative to
// ref first. Target lines are local to the segment, so M alone places them and ref has no effect
// on them.
void CYGlWidgetBase::drawGlobalItemsIdeal(const FinSegment& segment, const CPLocSystem3D& ref, const CPLocSystem3D& M,
                                          bool targetSecondAsStored) {
    glColor3ub(50, 50, 0);
    for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll)
        drawLabelledPoint(pointPlacedIn(point.idealPosWithPrecamber(), ref, M), point.m_name.text());
    for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll) {
        const AiPoint3D e1 = pointPlacedIn(line.idealPosWithPrecamber(0), ref, M);
        const AiPoint3D e2 = pointPlacedIn(line.idealPosWithPrecamber(1), ref, M);
        // The temporary string lives until the end of the full statement, so text() stays valid
        // during the call.
        drawLabelledPoint(e1, suffixed(line.m_name, "_1").text());
        drawLabelledPoint(e2, suffixed(line.m_name, "_2").text());
        glLine(*this, e1, e2);
        if (!cyHasGuidePipe(line.m_pipeName))
            continue;
        const AiPoint3D p1 = pointPlacedIn(line.m_pipeIdeal1, ref, M);
        const AiPoint3D p2 = pointPlacedIn(line.m_pipeIdeal2, ref, M);
        drawLabelledPoint(p1, pipeEndLabel(line.m_name, line.m_pipeName, "_1").text());
        drawLabelledPoint(p2, pipeEndLabel(line.m_name, line.m_pipeName, "_2").text());
        glLine(*this, p1, e1);
        glLine(*this, p2, e2);
    }
    for (const CpPosTargLines& line : segment.m_cpPosTargLinesAll) {
        if (!targetLineHasPipe(line))
            continue;
        const AiPoint3D a = cpLocalToGlobal(line.m_posIdeal1PC, M);
        const AiPoint3D b = targetSecondAsStored ? line.m_posIdeal2 : cpLocalToGlobal(line.m_posIdeal2, M);
        drawLabelledPoint(a, suffixed(line.m_name, "_1").text());
        drawLabelledPoint(b, suffixed(line.m_name, "_2").text());
        glLine(*this, a, b);
    }
}

// Control points carry local positions and go straight through M, while the global items are
// referred to the setting-out casting system. The point size goes back to 1 because GL would keep
// it for later drawing.
void CYGlWidgetBase::drawSegmentIdeal(const FinSegment& segment, const CPLocSystem3D& M) {
    if (!switchOn(CYGlSwitch_SegItems))
        return;
    aiGlPointSize(4.0f);
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
            cpColour(cp.m_fitTo, false);
            drawLabelledPoint(cpLocalToGlobal(cp.m_posLocal, M), cp.m_name.text());
        }
    drawGlobalItemsIdeal(segment, segment.m_sysCastSO, M);
    aiGlPointSize(1.0f);
}

// Measured positions exist per item as well as per segment: the state admits the segment, then the
// skip flags leave out single items. All positions here are local, so M alone places them.
void CYGlWidgetBase::drawSegmentAsCast(const FinSegment& segment, const CPLocSystem3D& M) {
    if (!switchOn(CYGlSwitch_SegItems) || segment.m_state < FinSegState_AsCast)
        return;
    aiGlPointSize(4.0f);
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
            if (cp.m_posRealSkipped)
                continue;
            cpColour(cp.m_fitTo, false);
            drawLabelledPoint(cpLocalToGlobal(cp.m_posReal, M), cp.m_name.text());
        }
    glColor3ub(50, 50, 0);
    for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll)
        if (!point.m_posRealSkipped)
            drawLabelledPoint(cpLocalToGlobal(point.m_posReal, M), point.m_name.text());
    for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll) {
        if (line.m_posRealSkipped)
            continue;
        const AiPoint3D e1 = cpLocalToGlobal(line.m_posReal1, M), e2 = cpLocalToGlobal(line.m_posReal2, M);
        drawLabelledPoint(e1, suffixed(line.m_name, "_1").text());
        drawLabelledPoint(e2, suffixed(line.m_name, "_2").text());
        glLine(*this, e1, e2);
        if (!cyHasGuidePipe(line.m_pipeName))
            continue;
        const AiPoint3D p1 = cpLocalToGlobal(line.m_pipeReal1, M), p2 = cpLocalToGlobal(line.m_pipeReal2, M);
        drawLabelledPoint(p1, pipeEndLabel(line.m_name, line.m_pipeName, "_1").text());
        drawLabelledPoint(p2, pipeEndLabel(line.m_name, line.m_pipeName, "_2").text());
        glLine(*this, p1, e1);
        glLine(*this, p2, e2);
    }
    for (const CpPosTargLines& line : segment.m_cpPosTargLinesAll) {
        if (!targetLineHasPipe(line))
            continue;
        const AiPoint3D a = cpLocalToGlobal(line.m_posReal1, M), b = cpLocalToGlobal(line.m_pipeReal1, M);
        drawLabelledPoint(a, suffixed(line.m_name, "_1").text());
        drawLabelledPoint(b, suffixed(line.m_name, "_2").text());
        glLine(*this, a, b);
    }
    aiGlPointSize(1.0f);
}

void CYGlWidgetBase::drawSegmentBlended(const FinSegment& segment, const CPLocSystem3D& I, const CPLocSystem3D& R,
                                        double f) {
    if (!switchOn(CYGlSwitch_SegItems))
        return;
    aiGlPointSize(4.0f);
    // The measured point q in the colour given, its label at the blend; the design point p grey with its label.
    auto item = [&](const AiPoint3D& p, const AiPoint3D& q, const char* label, int fitType) {
        cpColour(fitType, true);
        glBegin(GL_POINTS);
        vertex(q);
        glEnd();
        // f moves just the label: 0 puts it at the design point, 1 at the measured point, 0.25 a
        // quarter of the way. The grey set next stays current after the call, so the connecting
        // lines drawn after an item are grey as well.
        drawStrokeText(p + (q - p) * f, label, false);
        glColor3ub(100, 100, 100);
        drawLabelledPoint(p, label);
    };
    constexpr int kGlobalItem = 2; // drawn in (50, 50, 50)
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps)
            if (!cp.m_posRealSkipped)
                item(cpLocalToGlobal(cp.m_posLocal, I), cpLocalToGlobal(cp.m_posReal, R), cp.m_name.text(), cp.m_fitTo);
    const CPLocSystem3D& so0 = segment.m_sysCastSO;
    for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll)
        if (!point.m_posRealSkipped)
            item(pointPlacedIn(point.idealPosWithPrecamber(), so0, I), cpLocalToGlobal(point.m_posReal, R),
                 point.m_name.text(), kGlobalItem);
    for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll) {
        if (line.m_posRealSkipped)
            continue;
        const AiPoint3D p1 = pointPlacedIn(line.idealPosWithPrecamber(0), so0, I);
        const AiPoint3D p2 = pointPlacedIn(line.idealPosWithPrecamber(1), so0, I);
        const AiPoint3D q1 = cpLocalToGlobal(line.m_posReal1, R), q2 = cpLocalToGlobal(line.m_posReal2, R);
        item(p1, q1, suffixed(line.m_name, "_1").text(), kGlobalItem);
        item(p2, q2, suffixed(line.m_name, "_2").text(), kGlobalItem);
        glLine(*this, p1, p2);
        if (!cyHasGuidePipe(line.m_pipeName))
            continue;
        const AiPoint3D pp1 = pointPlacedIn(line.m_pipeIdeal1, so0, I);
        const AiPoint3D pp2 = pointPlacedIn(line.m_pipeIdeal2, so0, I);
        const AiPoint3D qp1 = cpLocalToGlobal(line.m_pipeReal1, R), qp2 = cpLocalToGlobal(line.m_pipeReal2, R);
        item(pp1, qp1, pipeEndLabel(line.m_name, line.m_pipeName, "_1").text(), kGlobalItem);
        item(pp2, qp2, pipeEndLabel(line.m_name, line.m_pipeName, "_2").text(), kGlobalItem);
        glLine(*this, pp1, p1);
        glLine(*this, pp2, p2);
        glLine(*this, qp1, q1);
        glLine(*this, qp2, q2);
    }
    for (const CpPosTargLines& line : segment.m_cpPosTargLinesAll) {
        if (!targetLineHasPipe(line))
            continue;
        item(cpLocalToGlobal(line.m_posIdeal1PC, I), cpLocalToGlobal(line.m_posReal1, R),
             suffixed(line.m_name, "_1").text(), kGlobalItem);
        item(cpLocalToGlobal(line.m_pipeIdeal1, I), cpLocalToGlobal(line.m_pipeReal1, R),
             suffixed(line.m_name, "_2").text(), kGlobalItem);
    }
    aiGlPointSize(1.0f);
}

void CYGlWidgetBase::drawSegmentJointFrames(const FinSegment& segment, const CPLocSystem3D& M, bool cast) {
    if (!switchOn(CYGlSwitch_JointSystems))
        return;
    // Only the cast variant depends on the state; with cast false the frames are drawn for any
    // state.
    if (cast && segment.m_state < FinSegState_AsCast)
        return;
    const CPLocSystem3D start = cast ? placedIn(segment.m_sysSOStart, segment.m_sysCastSO, M)
                                     : placedIn(segment.m_sysACStart, segment.m_sysCastAC, M);
    const CPLocSystem3D end = cast ? placedIn(segment.m_sysACEnd, segment.m_sysCastAC, M)
                                   : placedIn(segment.m_sysSOEnd, segment.m_sysCastSO, M);
    // The stored systems hold an origin and two axes; cpFullSystem supplies the third one needed
    // for drawing.
    drawFrameAxes(cpFullSystem(start), m_axisLength / 2);
    glColor3ub(0, 0, 0);
    drawStrokeText(start.origin, "St", false);
    drawFrameAxes(cpFullSystem(end), m_axisLength / 2);
    glColor3ub(0, 0, 0);
    drawStrokeText(end.origin, "En", false);
}

// Does not test the topo hint switch, so the caller has to. Hints are global positions referred to
// the casting-curve system; the one label string is reused as a buffer for each of them.
void CYGlWidgetBase::drawTopoHints(const FinSegment& segment, const CPLocSystem3D& M) {
    AIString label;
    for (const CYTopoHintList* hints : {&segment.m_topoHintsStart, &segment.m_topoHintsEnd})
        for (const CYTopoHint& hint : *hints) {
            const AiPoint3D p = pointPlacedIn(hint.m_posGlobal, segment.m_sysCastCC, M);
            drawLabelledPoint(p, cyTopoHintLabel(label, hint.m_name.text()).text(), true);
        }
}

// snprintf cuts an overlong text to 255 characters and still terminates it.
void CYGlWidgetBase::drawSegmentLabel(const FinSegment& segment, const CPLocSystem3D& sys) {
    char text[256];
    std::snprintf(text, sizeof(text), "%s (Seg.%d)", segment.m_name.text(), segment.m_segIndex);
    drawStrokeText(cpLocalToGlobal(segment.centrePointAtHeight(kSegLabelHeight), sys), text, false);
}

// M is the mould's system after the segment's alignment, and everything below hangs on it. The
// segment is drawn by its design data, its predecessor by as-cast data.
void CYGlWidgetBase::drawSegmentInMould(const FinSegment& segment, const CYMouldRef& ref) {
    CPLocSystem3D M;
    cyAlignSystem(M, ref.system(), segment.m_segAlignment);
    drawSegmentIdeal(segment, M);
    drawSegmentJointFrames(segment, M, false);
    if (switchOn(CYGlSwitch_TopoHints))
        drawTopoHints(segment, M);
    const CPLocSystem3D A = placedIn(segment.m_sysSOStart, segment.m_sysCastSO, M);
    const CPLocSystem3D B = placedIn(segment.m_sysSOEnd, segment.m_sysCastSO, M);
    drawSegmentEdges(segment, A, B);
    glColor3ub(0, 0, 250);
    drawSegmentLabel(segment, A);

    // A segment without a predecessor is complete at this point.
    const FinSegment* pre = segment.m_finSegPre;
    if (!pre)
        return;
    // N is the segment's casting system as derived from the neighbour, so it corresponds to M.
    // Taking the predecessor's systems relative to N and placing them in M puts it beside the
    // segment as the match casting requires. The same N must serve frames, edges and label, or
    // they would drift apart.
    const CPLocSystem3D N = segment.castSystemFromNeighbour(pre);
    const CPLocSystem3D C = placedIn(pre->m_sysCastAC, N, M);
    drawSegmentAsCast(*pre, C);
    drawSegmentJointFrames(*pre, C, true);
    drawSegmentEdges(*pre, placedIn(pre->m_sysACStart, N, M), placedIn(pre->m_sysACEnd, N, M));
    glColor3ub(0, 0, 250);
    drawSegmentLabel(*pre, C);
}
