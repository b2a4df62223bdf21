/*
 * Paints the casting yard anew from the model at each frame. The frame first gathers the segments
 * in moulds and the long-line entries of cast segments, then draws lit slabs, and after them
 * lines, points and texts as the switches allow. Only the boxes of the long-line entries live on
 * between frames: an entry is measured while it is drawn, and later frames skip it when its box
 * lies outside the view. refreshView() marks those boxes stale, so it has to follow a change of
 * the model's data.
 */
#include "views/cyglwidget.h"

#include "ai_glhelpers.h"
#include "ai_viewparam3d.h"
#include "model/cp_system3d.h"
#include "model/cy_alignment.h"
#include "model/cy_bridge.h"
#include "model/cy_castyard.h"
#include "model/cy_segstate.h"

#include <GL/gl.h>

namespace {

// A segment being prepared in a mould of the yard, or null.
bool inMould(const FinSegment& segment) {
    // The name is tested too, because the drawing methods look the mould up by it.
    return cyIsStateInMould(segment.m_state) && !segment.m_mouldName.isEmpty();
}

// The placed pose of a long-line entry: its start system for a segment cast downwards, else its end system
// turned half round.
CPLocSystem3D entryPose(const CYLLPrepEntry& entry, const FinSegment& segment) {
    return cyIsCastDown(segment) ? entry.m_sysStart : cpTurnedSystem(entry.m_sysEnd);
}

// Carries over the origin and the Y and Z directions only, which lets an interpolated full system
// be passed to drawSegmentEdges().
CPLocSystem3D locSystem(const CPFullSystem3D& full) {
    CPLocSystem3D sys;
    sys.origin = full.origin;
    sys.dirY = full.dirY;
    sys.dirZ = full.dirZ;
    return sys;
}

// Appends to a copy, so the mould's own name stays as it is. Callers use text() within the same
// statement, while the returned string still lives.
AIString mouldLabel(const CYMould& mould, const char* suffix) {
    AIString text(mould.m_name);
    text.append(suffix);
    return text;
}

// For a mould "A" with a sub-mould "S1" and the suffix " fixedBH" this gives "A: S1 fixedBH"; the
// suffix brings its own leading blank.
AIString subMouldLabel(const CYMould& mould, const LLSubMould& sub, const char* suffix) {
    AIString text(mould.m_name);
    text.append(": ");
    text.append(sub.m_name);
    text.append(suffix);
    return text;
}

} // namespace

// The model is dereferenced for its camera before the body runs, so it must not be null here,
// although the base class AiGlCumulBase accepts null.
CYGlWidget::CYGlWidget(wxWindow* parent, CYCumulData* model, wxStaticText* statusText)
    : CYGlWidgetBase(parent, model, &model->m_castYardCamera, statusText) {
    standardView(-2);
}

// The model's pointer is cleared only while it still names this view; if another view has been
// stored there since, that one stays attached. The model has to be alive at this point.
CYGlWidget::~CYGlWidget() {
    if (m_cumulData && m_cumulData->m_glMould == static_cast<GlMould*>(this))
        m_cumulData->m_glMould = nullptr;
}

// Only sets the mark and asks for a paint; the walk through the model waits for drawScene(), so
// several calls before one paint cost a single walk.
void CYGlWidget::refreshView() {
    m_keptStale = true;
    repaint();
}

void CYGlWidget::gatherSegments() {
    // Emptying the boxes makes the size test at the end fail whenever there are entries, and that
    // test then creates them all as unknown.
    if (m_keptStale)
        m_entryBoxes.clear();
    m_keptStale = false;
    m_inMould.clear();
    m_longLineCast.clear();
    for (const FinSegment* segment : m_castYardData->m_segments)
        if (inMould(*segment))
            m_inMould.push_back(segment);
    // Boxes are numbered through all bridges and preparations in walk order: preparations with 3
    // and 2 cast entries get boxes 0 to 2 and 3 to 4, five in all. Since the number is an entry's
    // only link to its box, a change that keeps the count but alters or reorders entries needs
    // refreshView().
    size_t box = 0;
    for (const BridgeInfo& bridge : m_cumulData->m_bridges)
        for (const CYLongLinePrep& prep : bridge.m_longLinePreps) {
            KeptPrep kept{&prep, {}};
            // Entries without a segment are dropped here, which is why drawLongLineEntry() can
            // dereference the segment untested.
            for (const CYLLPrepEntry& entry : prep.m_entries)
                if (entry.m_finSegment && entry.m_finSegment->m_state > FinSegState_PreCastSurvey)
                    kept.entries.push_back(KeptEntry{&entry, box++});
            if (!kept.entries.empty())
                m_longLineCast.push_back(std::move(kept));
        }
    // A change the view was not told of: the boxes are measured again rather than taken for other entries.
    if (m_entryBoxes.size() != box)
        m_entryBoxes.assign(box, EntryBox());
}

void CYGlWidget::fitViewAnimated() {
    standardView(-1);
}

void CYGlWidget::fitBox(AiPoint3D& boxMin, AiPoint3D& boxMax) const {
    cyGlYardFitBox(*m_castYardData, m_axisLength, boxMin, boxMax);
}

void CYGlWidget::standardView(int type) {
    AiPoint3D boxMin, boxMax;
    fitBox(boxMin, boxMax);
    fitToBox(type, boxMin, boxMax);
}

void CYGlWidget::drawScene() {
    // Must come before any drawing: the lists still hold the last frame's pointers, and the model
    // may have freed what they point to.
    gatherSegments();
    m_entriesDrawn = m_entriesLeftOut = 0;
    glEnable(GL_LIGHTING);
    glEnable(GL_POLYGON_OFFSET_FILL);
    if (switchOn(CYGlSwitch_Slabs))
        drawInMouldSlabs();
    // The lit part ends here. What follows is lines, points and text coloured by glColor, which
    // lighting would override.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    disableLights();

    const CPLocSystem3D& yardSys = m_castYardData->m_sys;
    drawFrameAxes(cpFullSystem(yardSys), m_axisLength);
    glColor3ub(0, 0, 0);
    drawStrokeText(yardSys.origin, "Casting Yard", false);

    if (switchOn(CYGlSwitch_Moulds))
        drawMoulds();
    if (switchOn(CYGlSwitch_MouldBeds))
        drawMouldBeds();
    if (switchOn(CYGlSwitch_CornerAxes))
        drawCornerAxes();
    drawSurveyStations();
    if (switchOn(CYGlSwitch_Segments))
        drawSegmentsInMoulds();
    if (switchOn(CYGlSwitch_SecBulkheads)) {
        drawSecondaryBulkheads();
        drawMovingBulkheads();
    }
    if (switchOn(CYGlSwitch_LongLineCast))
        drawLongLineCast();
    if (switchOn(CYGlSwitch_LongLinePrepared))
        drawLongLinePrepared();
    glColor3ub(0, 0, 0);
}

void CYGlWidget::drawInMouldSlabs() {
    // Counts slabs drawn, not segments, so neighbours get successive colour numbers: a first
    // visible segment with a pre-segment takes 0 and 1, the next segment 2. A segment in a hidden
    // mould uses up no number.
    int k = 0;
    unsigned char rgb[3];
    for (const FinSegment* segment : m_inMould) {
        const CYMouldRef ref = cyFindMouldRef(segment->m_mouldName, *m_castYardData);
        if (!ref.isVisible())
            continue;
        CPLocSystem3D M;
        cyAlignSystem(M, ref.system(), segment->m_segAlignment);
        cyGlSlabColour(k++, rgb);
        glColor3ub(rgb[0], rgb[1], rgb[2]);
        // Both faces are taken relative to the segment's cast system and then placed in M, the
        // mould's system after the segment's alignment.
        drawSegmentSlabs(*segment, cpComposeSystems(cpRelativeSystem(segment->m_sysSOStart, segment->m_sysCastSO), M),
                         cpComposeSystems(cpRelativeSystem(segment->m_sysSOEnd, segment->m_sysCastSO), M));
        const FinSegment* pre = segment->m_finSegPre;
        if (!pre)
            continue;
        cyGlSlabColour(k++, rgb);
        glColor3ub(rgb[0], rgb[1], rgb[2]);
        // N plays the part for the pre-segment that m_sysCastSO plays for the segment. Both are
        // mapped onto the same M, which keeps the two in their casting position to each other.
        const CPLocSystem3D N = segment->castSystemFromNeighbour(pre);
        drawSegmentSlabs(*pre, cpComposeSystems(cpRelativeSystem(pre->m_sysACStart, N), M),
                         cpComposeSystems(cpRelativeSystem(pre->m_sysACEnd, N), M));
    }
}

void CYGlWidget::drawMoulds() {
    for (const CYMould& mould : m_castYardData->m_moulds) {
        if (!mould.m_visibleGeneral || !mould.m_visibleSys)
            continue;
        glColor3ub(0, 0, 0);
        drawStrokeText(mould.m_bhSys.origin, mould.m_name.text(), false);
        if (!mould.isLongLine()) {
            drawFrameAxes(cpFullSystem(mould.m_bhSys), m_axisLength);
            drawMouldPoints(mould.m_bhSys, mould.m_mouldPoints);
            // m_ccLocSegEndSys is held relative to the bulkhead system, so it is composed with
            // that to reach yard coordinates. Its axes are half as long to tell them from the
            // bulkhead's.
            if (mould.m_bulkheadBySeg.m_ccType > 0)
                drawFrameAxes(cpFullSystem(cpComposeSystems(mould.m_ccLocSegEndSys, mould.m_bhSys)), m_axisLength / 2);
            continue;
        }
        // A long-line mould shows its origin and the fixed bulkheads of its sub-moulds here; the
        // moving ones belong to drawMovingBulkheads(), which has a switch of its own.
        glColor3ub(0, 0, 0);
        drawStrokeText(mould.m_secBHSys.origin, mouldLabel(mould, ": MouldOrigin").text(), false);
        drawFrameAxes(cpFullSystem(mould.m_secBHSys), m_axisLength);
        drawMouldPoints(mould.m_secBHSys, mould.m_secBHPoints);
        for (const LLSubMould& sub : mould.m_subMoulds) {
            glColor3ub(0, 0, 0);
            drawStrokeText(sub.m_fixedBHSys.origin, subMouldLabel(mould, sub, " fixedBH").text(), false);
            drawFrameAxes(cpFullSystem(sub.m_fixedBHSys), m_axisLength);
            drawMouldPoints(sub.m_fixedBHSys, sub.m_fixedBHPoints);
        }
    }
}

void CYGlWidget::drawMouldBeds() {
    glColor3ub(10, 10, 250);
    for (const CYMould& mould : m_castYardData->m_moulds) {
        if (!mould.m_visibleGeneral || !mould.m_visibleBed)
            continue;
        // The loop closes itself from the last corner to the first, so the corners are given once
        // each and in order round the bed.
        glBegin(GL_LINE_LOOP);
        for (const AiPoint3D& corner : mould.m_bedCorners)
            vertex(corner);
        glEnd();
    }
}

void CYGlWidget::drawSurveyStations() {
    // Stations have no view switch and no visibility flag, so they appear in every frame.
    for (const CYSurveyStation& station : m_castYardData->m_surveyStations) {
        drawFrameAxes(cpFullSystem(station.m_sys), m_axisLength);
        glColor3ub(0, 0, 0);
        drawStrokeText(station.m_sys.origin, station.m_name.text(), false);
    }
}

void CYGlWidget::drawSegmentsInMoulds() {
    for (const FinSegment* segment : m_inMould) {
        const CYMouldRef ref = cyFindMouldRef(segment->m_mouldName, *m_castYardData);
        if (ref.isVisible())
            drawSegmentInMould(*segment, ref);
    }
}

void CYGlWidget::drawSecondaryBulkheads() {
    for (const FinSegment* segment : m_inMould) {
        // Left out are segments in the mould named "Local", those with no bulkhead name or the
        // name "Primitive", and those that have a pre-segment.
        if (segment->m_mouldName == "Local" || segment->m_jointBHName.isEmpty() ||
            segment->m_jointBHName == "Primitive" || segment->m_finSegPre)
            continue;
        const CYMouldRef ref = cyFindMouldRef(segment->m_mouldName, *m_castYardData);
        if (!ref.isVisible())
            continue;
        const CYJointBulkhead* bulkhead = nullptr;
        for (const CYJointBulkhead& candidate : m_castYardData->m_jointBulkheads)
            if (candidate.m_name == segment->m_jointBHName)
                bulkhead = &candidate; // the last of that name
        if (!bulkhead)
            continue;
        CPLocSystem3D M, B;
        cyAlignSystem(M, ref.system(), segment->m_segAlignment);
        // B places the bulkhead on the segment in the segment's own space, not yet in the yard.
        // Everything held in B therefore goes through so0 into M, just as the slabs do.
        cyJointBHAlignSystem(B, segment->bulkheadSideSystem(1), segment->m_jointBHAlign);
        const CPLocSystem3D& so0 = segment->m_sysCastSO;
        glColor3ub(0, 0, 0);
        aiGlPointSize(4.0f);
        for (const CYNamedPoint& p : bulkhead->m_points)
            drawLabelledPoint(cpLocalToGlobal(cpGlobalToLocal(cpLocalToGlobal(p.m_pos, B), so0), M), p.m_name.text());
        aiGlPointSize(1.0f);
        // The same chain as for the points, applied to the whole system, so that name and axes
        // stand where the points do.
        const CPLocSystem3D placed = cpComposeSystems(cpRelativeSystem(B, so0), M);
        drawStrokeText(placed.origin, bulkhead->m_name.text(), false);
        drawFrameAxes(cpFullSystem(placed), m_axisLength);
    }
}

void CYGlWidget::drawMovingBulkheads() {
    for (const CYMould& mould : m_castYardData->m_moulds) {
        if (!mould.isLongLine() || !mould.m_visibleGeneral || !mould.m_visibleSys)
            continue;
        glColor3ub(0, 0, 0);
        drawStrokeText(mould.m_bhSys.origin, mouldLabel(mould, ": moving BH").text(), false);
        drawFrameAxes(cpFullSystem(mould.m_bhSys), m_axisLength);
        drawMouldPoints(mould.m_bhSys, mould.m_mouldPoints);
        for (const LLSubMould& sub : mould.m_subMoulds) {
            glColor3ub(0, 0, 0);
            drawStrokeText(sub.m_movngBHSys.origin, subMouldLabel(mould, sub, " movingBH").text(), false);
            drawFrameAxes(cpFullSystem(sub.m_movngBHSys), m_axisLength);
            drawMouldPoints(sub.m_movngBHSys, sub.m_movngBHPoints);
        }
    }
}

void CYGlWidget::drawLongLineEntry(const CYLLPrepEntry& entry, double t) {
    const FinSegment& segment = *entry.m_finSegment;
    // The entry is drawn between two states, its place in the preparation (I) and its place from
    // the yard cast (Y), with t setting the blend. b1 and b2 do the same for the start and end
    // faces; the down-cast system is turned first so that it faces as m_sysEnd does.
    const CPLocSystem3D I = entryPose(entry, segment);
    const CPLocSystem3D Y = segment.yardCastSystem();
    const CPFullSystem3D b1 = cpInterpolateSystems(entry.m_sysStart, segment.yardSystemForUpCast(), t);
    const CPFullSystem3D b2 = cpInterpolateSystems(entry.m_sysEnd, cpTurnedSystem(segment.yardSystemForDownCast()), t);
    drawSegmentBlended(segment, I, Y, t);
    // What NGLWidget's helpers draw: the axes about the systems' origins.
    const double axes = m_axisLength / 2;
    // An axis of length axes stays within a cube of that half-width whatever its direction, so two
    // corners per origin are enough. With m_axisLength 2, an origin at (5, 0, 0) measures (4, -1,
    // -1) and (6, 1, 1).
    for (const AiPoint3D& o : {b1.origin, b2.origin, entry.m_sysStart.origin, entry.m_sysEnd.origin}) {
        measure(o - AiPoint3D(axes, axes, axes));
        measure(o + AiPoint3D(axes, axes, axes));
    }
    drawPointPair(b1.origin, b2.origin);
    drawFramePair(b1, b2, m_axisLength / 2);
    drawSystemAxesGrey(entry.m_sysStart, m_axisLength / 2);
    drawSystemAxesGrey(entry.m_sysEnd, m_axisLength / 2);
    drawSegmentEdges(segment, entry.m_sysStart, entry.m_sysEnd);
    drawSegmentEdges(segment, locSystem(b1), locSystem(b2));
}

void CYGlWidget::drawLongLineCast() {
    const double t = m_exaggeration ? m_exaggeration[2] : 1.0;
    // The boxes hold for the factor and the items they were drawn with.
    const bool items = switchOn(CYGlSwitch_SegItems);
    // Either change can alter what an entry covers, so every box is forgotten, also those of
    // entries in hidden moulds that this frame will not measure.
    if (t != m_boxFactor || items != m_boxItems) {
        for (EntryBox& box : m_entryBoxes)
            box.known = false;
        m_boxFactor = t;
        m_boxItems = items;
    }
    for (KeptPrep& kept : m_longLineCast) {
        const CYMould* mould = cyFindMould(kept.prep->m_mouldName, *m_castYardData, CYLongLineKind_LongLine);
        if (!mould || !mould->m_visibleGeneral)
            continue;
        for (const KeptEntry& e : kept.entries) {
            EntryBox& box = m_entryBoxes[e.box];
            // Only a measured box may leave an entry out. Of ten entries in visible moulds the
            // first frame draws all ten; if seven then lie outside the view, the next draws three
            // and counts seven as left out. Entries of hidden moulds enter neither count.
            if (box.known && boxOutside(box.boxMin, box.boxMax)) {
                ++m_entriesLeftOut;
                continue;
            }
            ++m_entriesDrawn;
            // Drawn once measured: from then on a frame knows whether it can show the entry.
            const bool measuring = !box.known;
            if (measuring)
                beginMeasure();
            drawLongLineEntry(*e.entry, t);
            if (measuring) {
                endMeasure(box.boxMin, box.boxMax);
                box.known = true;
            }
        }
    }
}

void CYGlWidget::drawLongLinePrepared() {
    for (const CYMould& mould : m_castYardData->m_moulds) {
        if (!mould.m_visibleGeneral || !mould.isLongLine() || !mould.m_visiblePrepLL)
            continue;
        const CYLongLinePrep* found = nullptr;
        // The first preparation that matches both the mould's name and its current preparation
        // name is taken. The inner break leaves only one bridge's list, hence the second test of
        // found.
        for (const BridgeInfo& bridge : m_cumulData->m_bridges) {
            for (const CYLongLinePrep& prep : bridge.m_longLinePreps)
                if (prep.m_mouldName == mould.m_name && prep.m_name == mould.m_curLongLinePrepName) {
                    found = &prep;
                    break;
                }
            if (found)
                break;
        }
        if (!found)
            continue;
        // Reads the model directly rather than the gathered lists, because entries whose segments
        // are not yet cast are shown here as well. Nothing is measured or left out.
        for (const CYLLPrepEntry& entry : found->m_entries) {
            const FinSegment* segment = entry.m_finSegment;
            if (!segment)
                continue;
            const CPLocSystem3D P = entryPose(entry, *segment);
            drawSegmentEdges(*segment, entry.m_sysStart, entry.m_sysEnd);
            drawSegmentIdeal(*segment, P);
            glColor3ub(0, 0, 250);
            drawSegmentLabel(*segment, P);
        }
    }
}
