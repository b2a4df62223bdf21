#include "views/mainglwidget.h"

#include "model/ai_viewparam3d.h"
#include "model/cp_system3d.h"
#include "model/cy_bridge.h"
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

namespace {

// An empty fit box.
constexpr double kFitBoxEmpty = 1e10;
constexpr double kAxisLength = 1.0;
// Segment names stand this far above the segment's centre (metres).
constexpr double kSegNameHeight = 0.3;
constexpr int kSegTypeBaseDown = 0;
constexpr int kSegTypeBaseUp = 1;

// What globalPointBetweenJoints takes for each geometry state.
int segStateOf(int state) {
    switch (state) {
        case MainGlState_SettingOut:
            return FinSegState_SettingOut;
        case MainGlState_AsCast:
            return FinSegState_AsCast;
        default:
            return FinSegState_CastingCurve;
    }
}

// Frame k (0 casting system, 1 start joint, 2 end joint) of the state: the real casting-curve frames, the display
// systems for setting out and as cast.
CPFullSystem3D frameOfState(const FinSegment& segment, int state, int k) {
    if (state == MainGlState_SettingOut)
        return segment.m_displaySystems[k];
    if (state == MainGlState_AsCast)
        return segment.m_displaySystems[kCyDisplayAsCastFirst + k];
    const CPLocSystem3D* real[3] = {&segment.m_sysCastCC, &segment.m_sysCCStart, &segment.m_sysCCEnd};
    return cpFullSystem(*real[k]);
}

void extendBox(AiPoint3D& boxMin, AiPoint3D& boxMax, const AiPoint3D& p) {
    boxMin.set(std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z));
    boxMax.set(std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z));
}

bool namesGuidePipe(const AIString& pipeName) {
    return !pipeName.isEmpty() && !(pipeName == "No guide pipe");
}

bool targetLineHasPipe(const CpPosTargLines& line) {
    return line.m_posRealSkipped == 0 && !line.m_pipeName.isEmpty() && !(line.m_pipeName == "Inactive");
}

AiPoint3D blend(const AiPoint3D& a, const AiPoint3D& b, double t) {
    return a + (b - a) * t;
}

} // namespace

MainGlRgb mainGlSegmentColour(int position, int state) {
    const unsigned char b = static_cast<unsigned char>((178 * position) % 50 + 10);
    const unsigned char c = static_cast<unsigned char>((12 * position) % 50 + 10);
    switch (state) {
        case MainGlState_CastingCurve:
            return {150, b, c};
        case MainGlState_SettingOut:
            return {b, c, 150};
        case MainGlState_AsCast:
            return {b, 150, c};
        default:
            return {150, 150, 150};
    }
}

MainGlRgb mainGlSlabColour(int position, int state) {
    const unsigned char b = static_cast<unsigned char>((178 * position) % 50 + 130);
    const unsigned char c = static_cast<unsigned char>((12 * position) % 50 + 130);
    switch (state) {
        case MainGlState_SettingOut:
            return {b, c, 250};
        case MainGlState_AsCast:
            return {b, 250, c};
        default:
            return {250, b, c};
    }
}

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
        extendBox(boxMin, boxMax, p);
    extendBox(boxMin, boxMax, segment.m_sysCCStart.origin);
    extendBox(boxMin, boxMax, segment.m_sysCCEnd.origin);
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps)
            extendBox(boxMin, boxMax, cpLocalToGlobal(cp.m_posLocal, segment.m_sysCastCC));
}

void mainGlFitToBox(AiPanShotView3D& view, const AiPoint3D& boxMin, const AiPoint3D& boxMax) {
    nglFitToBox(view, boxMin, boxMax);
}

// ---- MainGlWidget
// ----------------------------------------------------------------------------------------------------

MainGlWidget::MainGlWidget(wxWindow* parent, CYCumulData* model, wxStaticText* statusText)
    : NGLWidget(parent, &model->m_mainCamera, statusText), AiGlCumulBase(model),
      m_axisStations(&model->m_stationMarks) {
    m_viewSwitches = model->m_viewSwitches;
    m_exaggeration = model->m_exagFactors;
    if (!m_castYardData->m_segments.isEmpty())
        fitAll();
}

MainGlWidget::~MainGlWidget() {
    if (m_cumulData && m_cumulData->m_glMain == this)
        m_cumulData->m_glMain = nullptr;
}

bool MainGlWidget::fitAllInto(AiPanShotView3D& view) {
    if (m_castYardData->m_segments.isEmpty())
        return false;
    AiPoint3D boxMin(kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty);
    AiPoint3D boxMax(-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty);
    for (const FinSegment* segment : m_castYardData->m_segments)
        if (segment->m_visible)
            mainGlExtendFitBox(*segment, boxMin, boxMax);
    m_camera->toPanShot(view);
    mainGlFitToBox(view, boxMin, boxMax);
    return true;
}

void MainGlWidget::fitAll() {
    AiPanShotView3D view;
    if (fitAllInto(view))
        m_camera->setFromPanShot(view);
}

void MainGlWidget::fitAllAnimated() {
    AiPanShotView3D view;
    if (fitAllInto(view))
        animateTo(view);
}

void MainGlWidget::fitSegments(const BridgeInfo* bridge, const TTAiList<int>& indexList,
                               const TTAiList<int>& numberFilter) {
    if (!bridge || bridge->m_segInfos.isEmpty() || indexList.isEmpty())
        return;
    AiPoint3D boxMin(kFitBoxEmpty, kFitBoxEmpty, kFitBoxEmpty);
    AiPoint3D boxMax(-kFitBoxEmpty, -kFitBoxEmpty, -kFitBoxEmpty);
    bool any = false;
    for (int index : indexList) {
        const FinSegment* segment = bridge->finSegmentAt(index);
        if (!segment)
            continue;
        bool counted = numberFilter.isEmpty();
        for (int number : numberFilter)
            counted = counted || number == segment->m_segIndex;
        if (!counted)
            continue;
        mainGlExtendFitBox(*segment, boxMin, boxMax);
        any = true;
    }
    if (!any)
        return;
    AiPanShotView3D view;
    m_camera->toPanShot(view);
    mainGlFitToBox(view, boxMin, boxMax);
    animateTo(view);
}

void MainGlWidget::refreshView() {
    Refresh(false);
}

void MainGlWidget::fitAllAndRefresh() {
    fitAll();
    refreshView();
}

void MainGlWidget::standardView(int type) {
    AiPanShotView3D view;
    m_camera->toPanShot(view);
    if (type >= 0)
        aiSetStandardView(view, type);
    if (m_castYardData->m_segments.isEmpty()) {
        m_camera->setFromPanShot(view);
        repaint();
        return;
    }
    AiPanShotView3D fitted;
    fitAllInto(fitted);
    view.cenPos = fitted.cenPos;
    view.glTransLength = fitted.glTransLength;
    view.zNearFar = fitted.zNearFar;
    animateTo(view);
}

// ---- scene
// -----------------------------------------------------------------------------------------------------------

bool MainGlWidget::stateShown(const FinSegment& segment, int state) const {
    switch (state) {
        case MainGlState_CastingCurve:
            return switchOn(MainGlSwitch_CastingCurve);
        case MainGlState_SettingOut:
            return switchOn(MainGlSwitch_SettingOut) && segment.m_state >= FinSegState_SettingOut;
        case MainGlState_AsCast:
            return switchOn(MainGlSwitch_AsCast) && segment.m_state >= FinSegState_AsCast;
        default:
            return false;
    }
}

void MainGlWidget::setColour(const MainGlRgb& c) const {
    glColor3ub(c.r, c.g, c.b);
}

AiPoint3D MainGlWidget::facePoint(const FinSegment& segment, const AiPoint3D& p, int state, int which) const {
    return segment.globalPointBetweenJoints(p, segStateOf(state), which);
}

void MainGlWidget::drawScene() {
    FinSegmentList& segments = m_castYardData->m_segments;
    const double soFactor = m_exaggeration ? m_exaggeration[0] : 1.0;
    const double acFactor = m_exaggeration ? m_exaggeration[1] : 1.0;
    for (FinSegment* segment : segments)
        mainGlUpdateDisplaySystems(*segment, soFactor, acFactor);

    glEnable(GL_LIGHTING);
    if (switchOn(MainGlSwitch_Slabs))
        drawSlabs();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    disableLights();

    if (switchOn(MainGlSwitch_AxisStations))
        drawAxisStations();

    int position = 0;
    for (const FinSegment* segment : segments) {
        if (segment->m_visible) {
            for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state)
                if (switchOn(MainGlSwitch_Edges) && stateShown(*segment, state))
                    drawEdges(*segment, position, state);
            if (switchOn(MainGlSwitch_CentreLines))
                drawCentreLines(*segment, position);
            if (switchOn(MainGlSwitch_ControlPoints))
                drawControlPoints(*segment, position);
            if (switchOn(MainGlSwitch_GlobalItems))
                for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state)
                    if (stateShown(*segment, state))
                        drawGlobalItems(*segment, position, state);
            if (switchOn(MainGlSwitch_TopoHints))
                drawTopoHints(*segment, position);
        }
        ++position;
    }
    for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
        if (switchOn(MainGlSwitch_SegSystems))
            for (const FinSegment* segment : segments)
                if (segment->m_visible && stateShown(*segment, state))
                    drawSegmentSystems(*segment, state);
    }
    if (switchOn(MainGlSwitch_CastSystems))
        for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state)
            for (const FinSegment* segment : segments)
                if (segment->m_visible && stateShown(*segment, state))
                    drawCastingSystem(*segment, state, isFirstOfSequence(segment));
    if (switchOn(MainGlSwitch_CornerAxes))
        drawCornerAxes();
    if (switchOn(MainGlSwitch_GlobalItems) && m_globPointsSystem && m_globPointsSystem->m_mode != 0) {
        glColor3ub(10, 10, 10);
        drawStrokeText(m_globPointsSystem->m_sys.origin, "Global points system", true);
        drawSystemAxes(m_globPointsSystem->m_sys, kAxisLength);
    }
    drawLabels();
}

void MainGlWidget::drawSlabs() {
    glEnable(GL_POLYGON_OFFSET_FILL);
    for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
        int position = -1;
        for (const FinSegment* segment : m_castYardData->m_segments) {
            ++position;
            if (!segment->m_visible || !stateShown(*segment, state))
                continue;
            setColour(mainGlSlabColour(position, state));
            const int last = segment->countSub() - 1;
            for (int i = 0; i <= last; ++i) {
                const FinSegSub& sub = segment->sub(i);
                const int st = i == 0 ? 1 : 0;
                const int en = i == last ? 2 : 0;
                const AiPoint3D p0 = facePoint(*segment, sub.m_cornerSt1, state, st);
                const AiPoint3D p1 = facePoint(*segment, sub.m_cornerEn1, state, en);
                const AiPoint3D p2 = facePoint(*segment, sub.m_cornerSt2, state, st);
                const AiPoint3D p3 = facePoint(*segment, sub.m_cornerEn2, state, en);
                glBegin(GL_TRIANGLE_STRIP);
                setNormal(cpVecCross(p3 - p0, p2 - p1));
                vertex(p0);
                vertex(p1);
                vertex(p2);
                vertex(p3);
                glEnd();
            }
        }
    }
}

void MainGlWidget::drawAxisStations() {
    // The station marks carry a position only: nothing to draw as axes until a producer gives directions.
}

void MainGlWidget::drawEdges(const FinSegment& segment, int position, int state) {
    setColour(mainGlSegmentColour(position, state));
    const int last = segment.countSub() - 1;
    for (int i = 0; i <= last; ++i) {
        const FinSegSub& sub = segment.sub(i);
        const int st = i == 0 ? 1 : 0;
        const int en = i == last ? 2 : 0;
        for (const auto& face : {std::make_pair(&sub.m_outlineSt, st), std::make_pair(&sub.m_outlineEn, en)})
            for (const CYPolyline& leg : *face.first) {
                if (leg.count() < 2)
                    continue;
                glBegin(GL_LINE_STRIP);
                for (const AiPoint3D& p : leg)
                    vertex(facePoint(segment, p, state, face.second));
                glEnd();
            }
        glBegin(GL_LINES);
        if (sub.m_outlineSt.count() == sub.m_outlineEn.count()) {
            auto legEn = sub.m_outlineEn.begin();
            for (const CYPolyline& legSt : sub.m_outlineSt) {
                auto pEn = legEn->begin();
                for (auto pSt = legSt.begin(); pSt != legSt.end() && pEn != legEn->end(); ++pSt, ++pEn) {
                    vertex(facePoint(segment, *pSt, state, st));
                    vertex(facePoint(segment, *pEn, state, en));
                }
                ++legEn;
            }
        } else {
            vertex(facePoint(segment, sub.m_cornerSt1, state, st));
            vertex(facePoint(segment, sub.m_cornerEn1, state, en));
            vertex(facePoint(segment, sub.m_cornerSt2, state, st));
            vertex(facePoint(segment, sub.m_cornerEn2, state, en));
        }
        glEnd();
    }
}

void MainGlWidget::drawCentreLines(const FinSegment& segment, int position) {
    glBegin(GL_LINES);
    for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
        if (!stateShown(segment, state))
            continue;
        setColour(mainGlSegmentColour(position, state));
        vertex(frameOfState(segment, state, 1).origin);
        vertex(frameOfState(segment, state, 2).origin);
    }
    glEnd();
}

void MainGlWidget::drawControlPoints(const FinSegment& segment, int position) {
    glPointSize(8.0f);
    glBegin(GL_POINTS);
    for (int state = MainGlState_CastingCurve; state <= MainGlState_AsCast; ++state) {
        if (!stateShown(segment, state))
            continue;
        setColour(mainGlSegmentColour(position, state));
        const CPFullSystem3D frame = frameOfState(segment, state, 0);
        for (int i = 0; i < segment.countSub(); ++i)
            for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
                const AiPoint3D& local = state == MainGlState_CastingCurve ? cp.m_posLocal
                                         : state == MainGlState_SettingOut ? cp.m_posLocal2
                                                                           : cp.m_posReal;
                vertex(cpFullLocalToGlobal(local, frame));
            }
    }
    glEnd();
    glPointSize(1.0f);
}

void MainGlWidget::drawGlobalItems(const FinSegment& segment, int position, int state) {
    if (segment.m_cpPosGlobPointAll.isEmpty() && segment.m_cpPosGlobLinesAll.isEmpty() &&
        segment.m_cpPosTargLinesAll.isEmpty())
        return;
    const double acFactor = m_exaggeration ? m_exaggeration[1] : 1.0;
    std::vector<AiPoint3D> points;
    std::vector<std::pair<AiPoint3D, AiPoint3D>> lines;
    const CPFullSystem3D soDisplay = segment.m_displaySystems[0];
    const CPFullSystem3D acDisplay = segment.m_displaySystems[kCyDisplayAsCastFirst];

    for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll) {
        const AiPoint3D ideal = point.idealPosWithPrecamber();
        if (state == MainGlState_CastingCurve)
            points.push_back(ideal);
        else if (state == MainGlState_SettingOut)
            points.push_back(cpFullLocalToGlobal(cpGlobalToLocal(ideal, segment.m_sysCastSO), soDisplay));
        else if (point.m_posRealSkipped == 0)
            points.push_back(cpFullLocalToGlobal(point.m_posReal, acDisplay));
    }
    for (const CpPosGlobLines& line : segment.m_cpPosGlobLinesAll) {
        const AiPoint3D ideal1 = line.idealPosWithPrecamber(0), ideal2 = line.idealPosWithPrecamber(1);
        const bool pipe = namesGuidePipe(line.m_pipeName);
        if (state != MainGlState_AsCast) {
            lines.emplace_back(ideal1, ideal2);
            if (state == MainGlState_SettingOut && pipe)
                lines.emplace_back(line.m_pipeIdeal1, line.m_pipeIdeal2);
        } else if (line.m_posRealSkipped == 0) {
            auto cast = [&](const AiPoint3D& ideal, const AiPoint3D& real) {
                return blend(ideal, cpLocalToGlobal(real, segment.m_sysCastAC), acFactor);
            };
            lines.emplace_back(cast(ideal1, line.m_posReal1), cast(ideal2, line.m_posReal2));
            if (pipe)
                lines.emplace_back(cast(line.m_pipeIdeal1, line.m_pipeReal1),
                                   cast(line.m_pipeIdeal2, line.m_pipeReal2));
        }
    }
    for (const CpPosTargLines& line : segment.m_cpPosTargLinesAll) {
        const bool pipe = targetLineHasPipe(line);
        const AiPoint3D soFirst = cpLocalToGlobal(line.m_posIdeal1PC, segment.m_sysCastSO);
        const AiPoint3D soPipe = cpLocalToGlobal(line.m_pipeIdeal1, segment.m_sysCastSO);
        if (state == MainGlState_CastingCurve) {
            lines.emplace_back(cpLocalToGlobal(line.m_posIdeal1PC, segment.m_sysCastCC), line.m_posIdeal2);
        } else if (state == MainGlState_SettingOut) {
            lines.emplace_back(cpFullLocalToGlobal(line.m_posIdeal1PC, soDisplay), line.m_posIdeal2);
            if (pipe)
                lines.emplace_back(soFirst, soPipe);
        } else if (pipe) {
            lines.emplace_back(blend(soFirst, cpLocalToGlobal(line.m_posReal1, segment.m_sysCastAC), acFactor),
                               blend(soPipe, cpLocalToGlobal(line.m_pipeReal1, segment.m_sysCastAC), acFactor));
        }
    }

    setColour(mainGlSegmentColour(position, state));
    glPointSize(8.0f);
    glBegin(GL_POINTS);
    for (const AiPoint3D& p : points)
        vertex(p);
    for (const auto& line : lines) {
        vertex(line.first);
        vertex(line.second);
    }
    glEnd();
    glPointSize(1.0f);
    glBegin(GL_POINTS);
    for (const AiPoint3D& p : points)
        vertex(p);
    glEnd();
    glBegin(GL_LINES);
    for (const auto& line : lines) {
        vertex(line.first);
        vertex(line.second);
    }
    glEnd();
}

void MainGlWidget::drawTopoHints(const FinSegment& segment, int position) {
    setColour(mainGlSegmentColour(position, MainGlState_CastingCurve));
    glPointSize(8.0f);
    for (const CYTopoHintList* hints : {&segment.m_topoHintsStart, &segment.m_topoHintsEnd})
        for (const CYTopoHint& hint : *hints) {
            AIString label("TH: ");
            label.append(hint.m_name);
            drawStrokeText(hint.m_posGlobal, label.text(), true);
            glBegin(GL_POINTS);
            vertex(hint.m_posGlobal);
            glEnd();
        }
    glPointSize(1.0f);
}

void MainGlWidget::drawSegmentSystems(const FinSegment& segment, int state) {
    const CPFullSystem3D start = frameOfState(segment, state, 1);
    const CPFullSystem3D end = frameOfState(segment, state, 2);
    glPointSize(4.0f);
    glBegin(GL_POINTS);
    glColor3ub(0, 255, 0);
    vertex(start.origin);
    glColor3ub(255, 0, 0);
    vertex(end.origin);
    glEnd();
    glPointSize(1.0f);
    drawFramePair(start, end, kAxisLength);
}

void MainGlWidget::drawCastingSystem(const FinSegment& segment, int state, bool firstOfSequence) {
    const bool base = segment.m_type == kSegTypeBaseDown || segment.m_type == kSegTypeBaseUp;
    if (state == MainGlState_CastingCurve && base && segment.m_state == FinSegState_CastingCurve && !firstOfSequence)
        return;
    const CPFullSystem3D frame = frameOfState(segment, state, 0);
    glPointSize(4.0f);
    glBegin(GL_POINTS);
    glColor3ub(122, 122, 122);
    vertex(frame.origin);
    glEnd();
    glPointSize(1.0f);
    drawFrameAxes(frame, kAxisLength);
}

bool MainGlWidget::isFirstOfSequence(const FinSegment* segment) const {
    // The first segment of a castable sequence that has not been cast yet.
    if (segment->m_state != FinSegState_CastingCurve)
        return false;
    for (const BridgeInfo& bridge : m_cumulData->m_bridges)
        for (const CastSeqInfo& seq : bridge.m_castSeqs[CastSeqKind_Def])
            if (!seq.m_indexList.isEmpty() && bridge.finSegmentAt(*seq.m_indexList.begin()) == segment)
                return true;
    return false;
}

void MainGlWidget::drawLabels() {
    glColor3ub(110, 110, 110);
    const FinSegmentList& segments = m_castYardData->m_segments;
    if (switchOn(MainGlSwitch_SegNames))
        for (const FinSegment* segment : segments)
            if (segment->m_visible)
                drawStrokeText(segment->centreAbove(kSegNameHeight), segment->m_name.text(), false);
    if (switchOn(MainGlSwitch_CpNames))
        for (const FinSegment* segment : segments) {
            if (!segment->m_visible)
                continue;
            for (int i = 0; i < segment->countSub(); ++i)
                for (const ControlPoint3D& cp : segment->sub(i).m_cps)
                    drawStrokeText(cpLocalToGlobal(cp.m_posLocal, segment->m_sysCastCC), cp.m_name.text(), false);
        }
    if (switchOn(MainGlSwitch_CpNames) && switchOn(MainGlSwitch_GlobalItems))
        for (const FinSegment* segment : segments) {
            if (!segment->m_visible)
                continue;
            for (const CpPosGlobPoint& point : segment->m_cpPosGlobPointAll)
                drawStrokeText(point.idealPosWithPrecamber(), point.m_name.text(), false);
            auto ends = [this](const AIString& name, const AiPoint3D& a, const AiPoint3D& b) {
                AIString label(name);
                label.append("_1");
                drawStrokeText(a, label.text(), false);
                label = name;
                label.append("_2");
                drawStrokeText(b, label.text(), false);
            };
            for (const CpPosGlobLines& line : segment->m_cpPosGlobLinesAll)
                ends(line.m_name, line.idealPosWithPrecamber(0), line.idealPosWithPrecamber(1));
            for (const CpPosTargLines& line : segment->m_cpPosTargLinesAll)
                ends(line.m_name, cpLocalToGlobal(line.m_posIdeal1PC, segment->m_sysCastCC), line.m_posIdeal2);
        }
    if (switchOn(MainGlSwitch_StationLabels) && m_axisStations)
        for (const CYStationMark& mark : *m_axisStations) {
            char text[64];
            std::snprintf(text, sizeof(text), "%.3lf", mark.m_station);
            drawStrokeText(mark.m_pos, text, false);
        }
}
