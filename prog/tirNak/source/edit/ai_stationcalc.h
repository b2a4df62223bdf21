// The station calculators of the data tables, free of the GUI: the station on a second axis square to a first
// axis (StaCalc) and the nearest point on an axis to a plan or space point (PCalc2D, PCalc3D). The results go
// into the table as formula texts; an error text names what stopped a calculation, empty on success.
#ifndef TIRNAK_EDIT_AI_STATIONCALC_H
#define TIRNAK_EDIT_AI_STATIONCALC_H

#include "ai_string.h"
#include "model/ai_point3d.h"

#include <vector>

class BIAxis;
class BIDataTable;
class TirNakProject;
class TNCSSideAxis;

// Samples along an axis that start every search.
const int kAiCalcSampleCount = 1000;
// Convergence of the corrections, in metres along the tangent.
const double kAiCalcTolerance = 1e-5;
// Below this cosine between the two tangents the correction of StaCalc has no direction.
const double kAiCalcMinTangentDot = 0.01;
const int kAiCalcRounds = 1000;
// The last rounds that may converge; later convergence counts as diverging.
const int kAiCalcLastGoodRound = 997;
// Share of each correction step taken.
const double kAiCalcDamping = 0.7;

// The failure text of a search.
extern const char* const kAiCalcDiverging;

// Column layouts.
const int kAiStaCalcColumns = 4; // "Sta", "x", "y", "z"
const int kAiPCalc2DColumns = 5; // "x", "y", "Sta", "xFit", "yFit"
const int kAiPCalc3DColumns = 7; // "x", "y", "z", "Sta", "xFit", "yFit", "zFit"
// Labels of a layout: the column count tells which; the table keeps other labels for another count.
void aiSetCalcLabels(BIDataTable* table);

// Stations evenly spread by length along an axis (or its secondary axis) and the axis points there. Taken once
// per calculation, so that every row starts from the same samples.
struct AiAxisSamples {
    std::vector<double> stations;
    std::vector<AiPoint3D> points;
};
void aiSampleAxis(AiAxisSamples* out, BIAxis* axis, const TNCSSideAxis* side);

// The station on axis `to` whose point lies in the plane through the point of `from` at stationFrom normal to
// the tangent of `from` there. Empty text on success, else kAiCalcDiverging (outputs then undefined). Without
// samples, `to` is sampled here.
AIString aiStationOnOtherAxis(double* station, AiPoint3D* point, BIAxis* from, BIAxis* to, const TNCSSideAxis* sideFrom,
                              const TNCSSideAxis* sideTo, double stationFrom, const AiAxisSamples* samplesTo = nullptr);
// The nearest point on the axis to p (in plan only when not in3D; the point then keeps the axis height).
AIString aiProjectPointOnAxis(double* station, AiPoint3D* point, BIAxis* axis, const TNCSSideAxis* side,
                              const AiPoint3D& p, bool in3D, const AiAxisSamples* samples = nullptr);

// The checks of both axis names of the table (from, then to) that StaCalc runs before anything changes: empty
// text when both name valid axes.
AIString aiCheckStationCalcAxes(TirNakProject* project, const AIString& from, const AIString& to);
// StaCalc over a table laid out for it: every row text is looked up as a station point of the table's axis
// From; its four cells get the station on axis To and the point, "unknown" or the failure text. An axis error
// changes no cell.
AIString aiStationCalculation(BIDataTable* table, TirNakProject* project);
// PCalc over a table laid out for it with resolved cells: the input point of every row projected on the
// table's axis To. An axis error changes no cell.
AIString aiPointCalculation(BIDataTable* table, TirNakProject* project, bool in3D);

#endif
