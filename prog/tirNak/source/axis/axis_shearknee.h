// Vertical curves: the circular arc or parabola that rounds the knee of a polygon drawn in a developed
// (station, height) plane. The elevation and the side plans of secondary axes use the same curves.
#ifndef TIRNAK_AXIS_AXIS_SHEARKNEE_H
#define TIRNAK_AXIS_AXIS_SHEARKNEE_H

#include "model/ai_point2d.h"

enum AxisShearKneeState {
    AxisShearKneeState_Regular = 0,   // curve built
    AxisShearKneeState_Reduced = 1,   // grade change too small: a plain grade break
    AxisShearKneeState_Unresolved = 2 //
};

enum TNVertCurveForm { TNVertCurveForm_Parab = 0, TNVertCurveForm_Arc = 1 };

// What the curve parameter P means.
enum TNVertCurveParam {
    TNVertCurveParam_Radius = 0,
    TNVertCurveParam_Length = 1, // length along the curve
    TNVertCurveParam_StaLen = 2, // station length of the curve
    TNVertCurveParam_KValue = 3  // station length per percent of grade change
};

// Each answers "unknown" outside its range.
const char* tnVertCurveFormName(int form);
const char* tnVertCurveParamName(int param);
const char* tnShearKneeStateName(int state);

// Length of y = a t^2 + g0 t over t in [0, L]; |a| below 1e-10 counts as 1e-10 with the sign of a.
double aiParabolaArcLength(double a, double g0, double L);

// The curve at one knee. Points: [0] start, [1] end, [2] centre (arc only); a Reduced or failed knee has
// start = end = knee point.
class TNVertCurve {
public:
    TNVertCurve();

    // State 2, R 1, every other number 0; the points stay.
    void reset();

    // Height and grade at the offset t (in x) from the start; a knee that is not Regular answers its start
    // point and leaves the grade alone.
    AiPoint2D pointAtOffset(double t, double* grade) const;
    // The grade where the curve ends (that of the outgoing leg).
    double endGrade() const;

    int m_state;
    AiPoint2D m_points[3];
    double m_angle;  // signed deflection from the incoming to the outgoing leg (arc)
    double m_radius; // arc radius, or the parabola's equivalent radius 1 / (2 |a|)
    double m_g0;     // grade of the incoming leg (parabola)
    double m_a;      // quadratic coefficient (parabola): + for a sag, - for a crest
    double m_staLength;
    double m_curveLength;
    int m_form;

protected:
    // Checks P and the legs, logging as `owner` ("<class>::buildKnee"), and stores the form; 1 on failure.
    // On success g0, g1 are the grades of the legs and the state is Reduced when they differ too little.
    int prepare(const AiPoint2D pts[3], double p, int form, const char* owner, const char* singular, double& g0,
                double& g1);
    void buildArc(const AiPoint2D pts[3], double radius);
    void buildParabola(const AiPoint2D& knee, double g0, double g1, double radius);
    // Moves start, end and (arc) centre away from the knee by the factor; R and the station length grow with it.
    void scaleAroundKnee(const AiPoint2D& knee, double s);
    // Length along the parabola of equivalent radius 1 (before scaling).
    double unitParabolaLength() const;
    // A curve whose numbers overflowed counts as invalid input: logged, 1, and the knee unresolved.
    int rejectIfNotFinite(const char* owner, double p, const AiPoint2D& knee);
    // The whole build (see AxisShearKneeItem::buildKnee); a param outside Radius..KValue scales by 1.
    int buildCurve(const AiPoint2D pts[3], double p, int form, int param, const char* owner, const char* singular);
};

// A vertical curve of the elevation (or of the elevation offset of a secondary axis).
class AxisShearKneeItem : public TNVertCurve {
public:
    // Builds the curve through the knee pts[1] between the legs from pts[0] and to pts[2]: 0 done (Regular
    // or Reduced), 1 after a logged error (the knee stays unresolved).
    int buildKnee(const AiPoint2D pts[3], double p, int form, int param);
    AiPoint2D getPointAtOffset(double t, double* grade) const { return pointAtOffset(t, grade); }
};

#endif
