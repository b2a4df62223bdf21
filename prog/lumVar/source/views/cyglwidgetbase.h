// The casting-yard views (the mould view and the setting-out correction view): the base that ties a view to the
// project's casting yard and the drawing operations both views share.
#ifndef LUMVAR_VIEWS_CYGLWIDGETBASE_H
#define LUMVAR_VIEWS_CYGLWIDGETBASE_H

#include "ngl_widget.h"
#include "views/ai_glcumulbase.h"
#include "views/lv_viewfit.h"

class CYMouldRef;
class FinSegment;
class NamedPointList;
struct AiPanShotView3D;

// Switches of the casting-yard views (indices into the view switches).
enum CYGlSwitch {
    CYGlSwitch_SegNames = 5,
    CYGlSwitch_CornerAxes = 17,
    CYGlSwitch_MouldBeds = 18,
    CYGlSwitch_Moulds = 19,
    CYGlSwitch_SecBulkheads = 20,
    CYGlSwitch_Segments = 21,
    CYGlSwitch_Slabs = 22,
    CYGlSwitch_LongLinePrepared = 23,
    CYGlSwitch_LongLineCast = 24,
    CYGlSwitch_SegItems = 25,
    CYGlSwitch_JointSystems = 26,
    CYGlSwitch_TopoHints = 27,
};

// Which face cyPointBetweenFrames places: any inner face, the start face of the first sub-segment, the end face of
// the last one.
enum CYGlFace {
    CYGlFace_Inner = 0,
    CYGlFace_First = 1,
    CYGlFace_Last = 2,
};

// A sub-segment point (given in the segment's point frame) placed between the joint frames A and B: the start face
// of the first sub-segment with A, the end face of the last with B, any other face blended along the segment's x
// axis, so that the segment is bent and stretched between the two frames.
AiPoint3D cyPointBetweenFrames(const AiPoint3D& point, int selector, const FinSegment& segment, const CPLocSystem3D& A,
                               const CPLocSystem3D& B);
// T for k exactly 1; otherwise origin and axes blended linearly from base to target by k and the axes made
// orthonormal symmetrically about their bisector.
CPLocSystem3D cyBlendSystems(const CPLocSystem3D& target, const CPLocSystem3D& base, double k);
// Slab colour of the k-th slab drawn in the mould view.
void cyGlSlabColour(int k, unsigned char rgb[3]);

class CYGlWidgetBase : public NGLWidget, public AiGlCumulBase {
public:
    // The model's view switches and exaggeration factors apply; the view is not fitted here.
    CYGlWidgetBase(wxWindow* parent, CYCumulData* model, AiViewParam3D* camera, wxStaticText* statusText);

    void drawMouldPoints(const CPLocSystem3D& system, const NamedPointList& points);
    void drawSegmentEdges(const FinSegment& segment, const CPLocSystem3D& A, const CPLocSystem3D& B);
    void drawSegmentSlabs(const FinSegment& segment, const CPLocSystem3D& A, const CPLocSystem3D& B);
    void drawSegmentIdeal(const FinSegment& segment, const CPLocSystem3D& M);
    void drawSegmentAsCast(const FinSegment& segment, const CPLocSystem3D& M);
    void drawSegmentBlended(const FinSegment& segment, const CPLocSystem3D& I, const CPLocSystem3D& R, double f);
    void drawSegmentJointFrames(const FinSegment& segment, const CPLocSystem3D& M, bool cast);
    void drawTopoHints(const FinSegment& segment, const CPLocSystem3D& M);
    // The segment where its mould holds it, with the pre-segment it is match-cast against.
    void drawSegmentInMould(const FinSegment& segment, const CYMouldRef& ref);

    // Fits the camera to the box: type -2 at once, any other animated; directions set for type 0 or above.
    void fitToBox(int type, const AiPoint3D& boxMin, const AiPoint3D& boxMax);

    double axisLength() const { return m_axisLength; }

    // NGLWidget's vertex and stroke text; while the view measures, the point grows the box measured.
    void vertex(const AiPoint3D& p) {
        if (m_measuring)
            cyGlExtendBox(m_measuredMin, m_measuredMax, p);
        NGLWidget::vertex(p);
    }
    void drawStrokeText(const AiPoint3D& p, const char* text, bool leadingBlank) {
        if (m_measuring)
            cyGlExtendBox(m_measuredMin, m_measuredMax, p);
        NGLWidget::drawStrokeText(p, text, leadingBlank);
    }
    // The box of the vertices and text anchors drawn between the two through the functions above and those of
    // this class; minimum above maximum when none was. What NGLWidget's helpers draw is added with measure.
    void beginMeasure() {
        cyGlEmptyBox(m_measuredMin, m_measuredMax);
        m_measuring = true;
    }
    void measure(const AiPoint3D& p) {
        if (m_measuring)
            cyGlExtendBox(m_measuredMin, m_measuredMax, p);
    }
    void endMeasure(AiPoint3D& boxMin, AiPoint3D& boxMax) {
        m_measuring = false;
        boxMin = m_measuredMin;
        boxMax = m_measuredMax;
    }

protected:
    bool switchOn(int n) const { return m_viewSwitches && m_viewSwitches[n] == 1; }
    // The label "name (Seg.n)" at the segment's centre 0.3 m up, through the system.
    void drawSegmentLabel(const FinSegment& segment, const CPLocSystem3D& sys);
    // A label and a GL point at p.
    void drawLabelledPoint(const AiPoint3D& p, const char* label, bool leadingBlank = false);
    // Global points, lines with their pipes and target lines at their design positions: ideal ones relative to
    // ref placed in M.
    // targetSecondAsStored: the target lines' second points as stored instead of through M.
    void drawGlobalItemsIdeal(const FinSegment& segment, const CPLocSystem3D& ref, const CPLocSystem3D& M,
                              bool targetSecondAsStored = false);

    double m_axisLength = 1.0;
    bool m_measuring = false;
    AiPoint3D m_measuredMin, m_measuredMax;
};

#endif
