/*
 * Draws the parts of a casting report with OpenGL, before casting and moved towards a target by an
 * exaggeration factor. The constructor copies the parts, derives the movement system from them and
 * fits the camera; drawScene then reads the switches, modes and factors at each repaint. Displays
 * 0 and 1 share the drawing code, but each has its own switch, mode and factor. These arrays and
 * the parts' visibility flags are open to the owner through the accessors, so a change made there
 * shows at the next repaint.
 */
#include "shared/gensegallglwidget.h"

#include "ai_glhelpers.h"
#include "ai_remotewindow.h"
#include "ai_viewparam3d.h"
#include "model/cp_system3d.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// Start value of an empty box: lo begins at +1e10 and hi at -1e10, so the first point passed to
// extend replaces both. Coordinates must stay inside this range.
constexpr double kFitBoxEmpty = 1e10;

// p taken from the coordinates of one system into another.
AiPoint3D carried(const AiPoint3D& p, const CPLocSystem3D& from, const CPLocSystem3D& to) {
    // The local coordinates are kept and only the frame changes: a point 2 along the x axis of
    // from ends up 2 along the x axis of to.
    return cpLocalToGlobal(cpGlobalToLocal(p, from), to);
}

void extend(AiPoint3D& lo, AiPoint3D& hi, const AiPoint3D& p) {
    lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
}

} // namespace

void cyCopyGenSegData(CYGenSegData& target, const CYGenSegData& source) {
    target = source;
}

void cyCopyGenSegCps(TTAiList<CYGenSegCp>& target, const TTAiList<CYGenSegCp>& source) {
    target = source;
}

void cyCopySegOutlines(TTAiList<CYSegOutline>& target, const TTAiList<CYSegOutline>& source) {
    target = source;
}

void cyAppendGenSegCp(CYGenSegData& part, const CYGenSegCp& cp) {
    part.m_cps.append(cp);
}

void cyAppendSegOutline(CYGenSegData& part, const CYSegOutline& outline) {
    part.m_outlines.append(outline);
}

void cyAppendGenSegTopoHint(CYGenSegData& part, const CYGenSegTopoHint& hint) {
    part.m_topoHints.append(hint);
}

void cyFreeGenSegList(TTAiList<CYGenSegData>& parts) {
    parts.clear();
}

// Each mode first finds a target, the place of the point at factor 1, and the factor then
// stretches the way from m_pre to it. out is untouched when false is returned, so callers must
// test the result first.
bool genSegExaggeratedPoint(AiPoint3D& out, const CYGenSegData& part, const CYGenSegCp& cp, int mode, double f,
                            const CPLocSystem3D& movement) {
    const bool up = part.m_type == CYGenSegType_CastUp;
    AiPoint3D target;
    switch (mode) {
        case 0:
            target = cpLocalToGlobal(cp.m_post, movement);
            break;
        case 1:
            // Modes 1 and 2 handle joint points only. CastUp uses the start systems and every
            // other type the end systems; mode 1 carries m_pre into the system after casting, mode
            // 2 carries m_post back into the one before.
            if (!cp.m_atJoint)
                return false;
            target = up ? carried(cp.m_pre, part.m_sysStPre, part.m_sysStPost)
                        : carried(cp.m_pre, part.m_sysEnPre, part.m_sysEnPost);
            break;
        case 2:
            if (!cp.m_atJoint)
                return false;
            target = up ? carried(cp.m_post, part.m_sysStPost, part.m_sysStPre)
                        : carried(cp.m_post, part.m_sysEnPost, part.m_sysEnPre);
            break;
        case 3:
            // Carrying m_post back removes the move of the part's own start system, which leaves
            // the deviation that this move does not explain. A mould's m_post is taken as it
            // stands.
            target =
                part.m_type == CYGenSegType_Mould ? cp.m_post : carried(cp.m_post, part.m_sysStPost, part.m_sysStPre);
            break;
        case 4:
            // The counterpart of mode 3: m_pre goes along rigidly with the start system, whatever
            // m_post says.
            target = carried(cp.m_pre, part.m_sysStPre, part.m_sysStPost);
            break;
        default:
            return false;
    }
    // Linear in f, also beyond 1: with x = 10.000 before, 10.002 at the target and f = 100, the
    // result is -990 + 1000.2 = 10.2, a shift of 0.2 instead of 0.002.
    out = cp.m_pre * (1.0 - f) + target * f;
    return true;
}

CPLocSystem3D genSegMovementSystem(const TTAiList<CYGenSegData>& parts, int kind) {
    // Only the mould's start systems count here; its end systems play no part.
    CPLocSystem3D movement;
    for (const CYGenSegData& part : parts)
        if (part.m_type == CYGenSegType_Mould)
            movement = kind == GenSegMovement_MouldPost
                           ? part.m_sysStPost
                           : cpComposeSystems(cpRelativeSystem(CPLocSystem3D(), part.m_sysStPre), part.m_sysStPost);
    return movement;
}

wxBEGIN_EVENT_TABLE(GenSegAllGlWidget, NGLWidget) EVT_PAINT(GenSegAllGlWidget::onPaint) wxEND_EVENT_TABLE()

    GenSegAllGlWidget::GenSegAllGlWidget(wxWindow* parent, AiViewParam3D* camera, const TTAiList<CYGenSegData>& parts,
                                         wxStaticText* statusText, int movement)
    : NGLWidget(parent, camera, statusText), m_factors{1.0, 1.0}, m_modes{0, 0} {
    // Everything starts switched on, with factor 1 and mode 0; the owner adjusts this afterwards
    // through the accessors.
    for (int& s : m_switches)
        s = 1;
    // The base class gets pointers to this object's own arrays, so both see the same values.
    m_viewSwitches = m_switches;
    m_exaggeration = m_factors;
    for (const CYGenSegData& part : parts)
        cyCopyGenSegData(*m_parts.appendNew(), part);
    // Reads m_parts, so the copies must be in place first.
    m_movement = genSegMovementSystem(m_parts, movement);
    standardView(-2);
}

GenSegAllGlWidget::~GenSegAllGlWidget() {
    cyFreeGenSegList(m_parts);
}

void GenSegAllGlWidget::fitBox(AiPoint3D& lo, AiPoint3D& hi) const {
    // Visibility flags, factors and positions after casting do not enter the box, so hiding a part
    // or raising a factor does not change the fit. An empty part list still gives a box, since the
    // reference origin and axis tips are added first.
    lo.set(kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty);
    hi.set(-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty);
    const CPFullSystem3D ref = cpFullSystem(m_refSystem);
    extend(lo, hi, ref.origin);
    for (const AiPoint3D& axis : {ref.dirX, ref.dirY, ref.dirZ})
        extend(lo, hi, ref.origin + axis * m_axisLength);
    for (const CYGenSegData& part : m_parts) {
        for (const CYGenSegCp& cp : part.m_cps)
            extend(lo, hi, cpLocalToGlobal(cp.m_pre, m_refSystem));
        int left = part.m_outlines.count();
        for (const CYSegOutline& outline : part.m_outlines) {
            // The countdown finds the last outline: only its end points lie in the end system,
            // those of earlier outlines lie in the start system. With 3 outlines left becomes 2,
            // 1, 0, so the third one uses m_sysEnPre. drawOutline follows the same rule and the
            // two must agree.
            const CPLocSystem3D& endSys = --left == 0 ? part.m_sysEnPre : part.m_sysStPre;
            for (const CYOutlineLine& line : outline.m_lines)
                for (const CYOutlineLeg& leg : line) {
                    extend(lo, hi, cpLocalToGlobal(leg.m_posSt, part.m_sysStPre));
                    extend(lo, hi, cpLocalToGlobal(leg.m_posEn, endSys));
                }
        }
    }
}

void GenSegAllGlWidget::onPaint(wxPaintEvent& event) {
    int w = 0, h = 0;
    GetClientSize(&w, &h);
    // A zero size leaves the flag unset, so the fit waits for a paint that has a real size to work
    // with.
    if (!m_fittedToWindow && w > 0 && h > 0) {
        m_fittedToWindow = true;
        // An animation still running would go on towards a view fitted to the old size.
        stopAnimation();
        standardView(-2);
    }
    // Lets the event go on to the base class, whose handling would otherwise be cut off by this
    // handler.
    event.Skip();
}

void GenSegAllGlWidget::standardView(int type) {
    AiPoint3D lo, hi;
    fitBox(lo, hi);
    AiPanShotView3D view;
    m_camera->toPanShot(view);
    // A type of 0 or more picks a standard direction. Negative types keep the present direction
    // and only refit: -1 is animated like the standard ones, -2 takes effect at once.
    if (type >= 0)
        aiSetStandardView(view, type);
    const wxSize size = fitSize();
    aiFitToBox(view, lo, hi, size.x, size.y);
    if (type == -2)
        m_camera->setFromPanShot(view);
    else
        animateTo(view);
}

void GenSegAllGlWidget::drawScene() {
    glEnable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    disableLights();
    if (on(GenSegSwitch_Systems))
        drawCornerAxes();
    // A point layer needs both the Points switch and the switch of its own state, so Points hides
    // all of them together. drawSystems and drawOutlines test the state switches themselves.
    if (on(GenSegSwitch_Points) && on(GenSegSwitch_Pre))
        drawPrePoints();
    if (on(GenSegSwitch_Points) && on(GenSegSwitch_Display0))
        drawExaggeratedPoints(0);
    if (on(GenSegSwitch_Points) && on(GenSegSwitch_Display1))
        drawExaggeratedPoints(1);
    if (on(GenSegSwitch_Systems))
        drawSystems();
    if (on(GenSegSwitch_Outlines))
        drawOutlines();
    glColor3ub(0, 0, 0);
}

void GenSegAllGlWidget::drawPrePoints() {
    aiGlPointSize(aiScale(4));
    glColor3ub(150, 80, 80);
    for (const CYGenSegData& part : m_parts) {
        if (!part.m_visible)
            continue;
        for (const CYGenSegCp& cp : part.m_cps) {
            glBegin(GL_POINTS);
            vertex(cp.m_pre);
            glEnd();
            drawStrokeText(cp.m_pre, cp.m_name.text(), false);
        }
        for (const CYGenSegTopoHint& hint : part.m_topoHints) {
            // A hint gives only y and z at each end. With x = 0 its two points lie in the local yz
            // planes of the start and end systems before casting.
            const AiPoint3D p = cpLocalToGlobal(AiPoint3D(0, hint.m_stY, hint.m_stZ), part.m_sysStPre);
            const AiPoint3D q = cpLocalToGlobal(AiPoint3D(0, hint.m_enY, hint.m_enZ), part.m_sysEnPre);
            glBegin(GL_POINTS);
            vertex(p);
            vertex(q);
            glEnd();
            AIString label("TH: ");
            label.append(hint.m_name);
            drawStrokeText(p, label.text(), false);
            drawStrokeText(q, label.text(), false);
        }
    }
    aiGlPointSize(1.0f);
}

void GenSegAllGlWidget::drawExaggeratedPoints(int display) {
    aiGlPointSize(aiScale(4));
    aiGlLineWidth(aiScale(4) / 2);
    const double f = m_factors[display];
    for (const CYGenSegData& part : m_parts) {
        if (!part.m_visible)
            continue;
        for (const CYGenSegCp& cp : part.m_cps) {
            AiPoint3D b;
            // A point the mode skips gets neither a dot nor a connecting line.
            if (!genSegExaggeratedPoint(b, part, cp, m_modes[display], f, m_movement))
                continue;
            glColor3ub(255, 0, 0);
            glBegin(GL_POINTS);
            vertex(b);
            glEnd();
            // Blue for display 0 and green for display 1, matching the backgrounds the panel gives
            // the two displays' controls.
            if (display == 0)
                glColor3ub(100, 100, 250);
            else
                glColor3ub(100, 250, 100);
            glBegin(GL_LINES);
            vertex(cp.m_pre);
            vertex(b);
            glEnd();
        }
    }
    // Sizes are GL state that outlasts this method; without the reset, the systems and outlines
    // drawn next would inherit the thick lines.
    aiGlLineWidth(1.0f);
    aiGlPointSize(1.0f);
}

void GenSegAllGlWidget::drawSystems() {
    const double length = m_axisLength / 2;
    for (const CYGenSegData& part : m_parts) {
        // m_systemsValid tells how many systems can be used: below 1 none, at 1 the start system,
        // from 2 on the end system as well.
        if (!part.m_visible || part.m_systemsValid < 1)
            continue;
        const bool two = part.m_systemsValid >= 2;
        if (on(GenSegSwitch_Pre)) {
            drawFrameAxes(cpFullSystem(part.m_sysStPre), length);
            if (two)
                drawFrameAxes(cpFullSystem(part.m_sysEnPre), length);
        }
        for (int d = 0; d < 2; ++d) {
            // Adding d relies on Display0 and Display1 having consecutive values.
            if (!on(GenSegSwitch_Display0 + d))
                continue;
            const double f = m_factors[d];
            switch (m_modes[d]) {
                case 0: {
                    // The start systems of other parts are composed with the movement before
                    // interpolation; the mould's own start system is its target directly.
                    const CPLocSystem3D target = part.m_type == CYGenSegType_Mould
                                                     ? part.m_sysStPost
                                                     : cpComposeSystems(part.m_sysStPost, m_movement);
                    drawFrameAxes(cpInterpolateSystems(part.m_sysStPre, target, f), length);
                    if (two)
                        drawFrameAxes(
                            cpInterpolateSystems(part.m_sysEnPre, cpComposeSystems(part.m_sysEnPost, m_movement), f),
                            length);
                    break;
                }
                case 1:
                    drawFrameAxes(cpInterpolateSystems(part.m_sysStPre, part.m_sysStPost, f), length);
                    if (two)
                        drawFrameAxes(cpInterpolateSystems(part.m_sysEnPre, part.m_sysEnPost, f), length);
                    break;
                case 2:
                    // Mode 2 carries the points back into the systems before casting, so these are
                    // drawn without the factor. Mode 3 does the same with the start system alone.
                    drawFrameAxes(cpFullSystem(part.m_sysStPre), length);
                    drawFrameAxes(cpFullSystem(part.m_sysEnPre), length);
                    break;
                case 3:
                    drawFrameAxes(cpFullSystem(part.m_sysStPre), length);
                    break;
                case 4:
                    drawFrameAxes(cpInterpolateSystems(part.m_sysStPre, part.m_sysStPost, f), length);
                    break;
                default:
                    break;
            }
        }
    }
}

// The caller passes finished systems, so the same code draws the state before casting and any
// interpolated one. Each line takes three passes: the strip at the start, the strip at the end,
// then one edge per leg joining the two.
void GenSegAllGlWidget::drawOutline(const CYGenSegData& part, const CPFullSystem3D& start, const CPFullSystem3D& end) {
    int left = part.m_outlines.count();
    for (const CYSegOutline& outline : part.m_outlines) {
        const CPFullSystem3D& endSys = --left == 0 ? end : start;
        for (const CYOutlineLine& line : outline.m_lines) {
            glBegin(GL_LINE_STRIP);
            for (const CYOutlineLeg& leg : line)
                vertex(cpFullLocalToGlobal(leg.m_posSt, start));
            glEnd();
            glBegin(GL_LINE_STRIP);
            for (const CYOutlineLeg& leg : line)
                vertex(cpFullLocalToGlobal(leg.m_posEn, endSys));
            glEnd();
            glBegin(GL_LINES);
            for (const CYOutlineLeg& leg : line) {
                vertex(cpFullLocalToGlobal(leg.m_posSt, start));
                vertex(cpFullLocalToGlobal(leg.m_posEn, endSys));
            }
            glEnd();
        }
    }
}

void GenSegAllGlWidget::drawOutlines() {
    glColor3ub(0, 0, 0);
    for (const CYGenSegData& part : m_parts) {
        // An outline spans from the start to the end system, so both must be valid.
        if (!part.m_visible || part.m_systemsValid < 2)
            continue;
        if (on(GenSegSwitch_Pre))
            drawOutline(part, cpFullSystem(part.m_sysStPre), cpFullSystem(part.m_sysEnPre));
        for (int d = 0; d < 2; ++d) {
            if (!on(GenSegSwitch_Display0 + d))
                continue;
            const double f = m_factors[d];
            switch (m_modes[d]) {
                case 0:
                    drawOutline(
                        part, cpInterpolateSystems(part.m_sysStPre, cpComposeSystems(part.m_sysStPost, m_movement), f),
                        cpInterpolateSystems(part.m_sysEnPre, cpComposeSystems(part.m_sysEnPost, m_movement), f));
                    break;
                case 1:
                    drawOutline(part, cpInterpolateSystems(part.m_sysStPre, part.m_sysStPost, f),
                                cpInterpolateSystems(part.m_sysEnPre, part.m_sysEnPost, f));
                    break;
                case 2:
                    drawOutline(part, cpFullSystem(part.m_sysStPre), cpFullSystem(part.m_sysEnPre));
                    break;
                // Modes 3 and 4 end up here and draw no outline.
                default:
                    break;
            }
        }
    }
}
