// Fitting a mould's bulkhead system to its surveyed control points: rows of a fit table become fit points, a
// coarse start is chosen among the 24 axis-aligned orientations, the least-squares fit runs and its report text,
// per-row results and resulting system are made. The mould-fit dialog, the survey tabs and the conjugate-segment
// dialog share this one core.
#ifndef LUMVAR_FIT_CY_MOULDFIT_H
#define LUMVAR_FIT_CY_MOULDFIT_H

#include "fit/cy_fitmouldtable.h"
#include "model/cp_fit.h"
#include "model/cp_system3d.h"
#include "model/cy_pointlist.h"

#include <vector>

class CYSettings;
class CYFitPointRecordList;
struct CYSurveyMeasCp;
struct CYMeasPoint;

// Loops of every mould fit.
constexpr int kCyMouldFitMaxLoops = 20;

// Fit points with the system last fitted to them.
struct CPFitPointSet {
    std::vector<CPFitPoint> points;
    int count() const { return static_cast<int>(points.size()); }
    CPLocSystem3D system;
};

// A different count makes n fresh default points (the old ones go); the same count keeps them.
void cyFitPointsResize(CPFitPointSet& set, int n);
void cyFreeFitPoints(CPFitPointSet& set);

// Sum over the points of mode 0 of the distance of their target from their local position placed in the system.
double cyFitErrorSum(const CPFitPoint* points, int n, const CPLocSystem3D& system);
// dirY and dirZ of start orientation (index mod 6, turn mod 4): the index chooses the x axis among +x, +y, -x, -y,
// +z, -z, the turn rotates about it in quarter turns. The origin is not written.
void cyCoarseStartSystem(CPLocSystem3D& system, int index, int turn);

// How rows are read into fit points.
enum CYMouldFitRule {
    CYMouldFitRule_Current = 0, // the mould-fit dialog: Meas always absolute, in the table's coordinates
    CYMouldFitRule_Legacy = 1,  // the dialog's fitting before 2022.01.24: both positions in the pre-fit system
    CYMouldFitRule_Survey = 2,  // the survey tabs: Meas absolute or offsets by the project setting
};

// Which texts of the report differ.
enum CYMouldFitStyle {
    CYMouldFitStyle_Mould = 0,  // "System error "
    CYMouldFitStyle_Survey = 1, // "System displacement "
    CYMouldFitStyle_CCSeg = 2,  // %lg numbers, all three components checked, always free
};

// A fit's start search, least-squares fit and report on prepared points. fixedSys 1 holds the system upright
// (not in the CCSeg style, which only limits the start search). True with the fitted system in fitted; false
// with the failure appended to the report.
bool cyFitMouldPoints(std::vector<CPFitPoint>& points, int fixedSys, int style, AIString& report,
                      CPLocSystem3D& fitted);

struct CYMouldFitParams {
    int rule = CYMouldFitRule_Current;
    int fixedSys = 0;
    CYSettings* settings = nullptr;
    const CPLocSystem3D* station = nullptr;  // the survey station's system, null without one
    CPLocSystem3D preFit;                    // the bulkhead system before the fit
    CYFitPointRecordList* records = nullptr; // fitted rows are appended here (survey tabs)
};

// Reads the row into local and target by the rule; false when a Meas cell of an axis taking part is no number or a
// weight cell holds a text that is not one number.
bool cyReadMouldFitRow(const CYFitMouldTable& table, int row, const CYSkipFlags& flags, const CYMouldFitParams& params,
                       AiPoint3D& local, AiPoint3D& target, AiPoint3D& weights);

// The whole fit from a table. True with the resulting bulkhead system; false with the reason in the report and
// result untouched. The table shows the per-row results of a successful fit.
bool cyConductMouldFit(CYFitMouldTable& table, const CYMouldFitParams& params, AIString& report, CPLocSystem3D& result);

// The mould-fit data of one survey fit table.
class CYMouldFitData {
public:
    CYMouldFitData();

    // False at once, with an empty report, without a fit table.
    bool conductFitMouldSystem(AIString& report, const CPLocSystem3D* station, int fixedSys,
                               CYFitPointRecordList& records);
    int rowCount() const;
    bool getRowFitMode(int row, int& mode, CYSkipFlags& flags) const;
    // local, target and weight of the row; mode, source and name are left to the caller.
    bool getMeasured(CPFitPoint& point, int row, const CYSkipFlags& flags) const;
    AiPoint3D getWeights(int row) const;
    void colourCells(int row, const CYSkipFlags& flags);
    void colourRows();
    void fillNames();
    void showPrePositions(bool resetWeights, const CPLocSystem3D* system);
    // The stored measured points in row order; the first record not shown (null when none), for a second table.
    const TTAiListNode<CYSurveyMeasCp>* showMeasured(const TTAiListNode<CYSurveyMeasCp>* records,
                                                     const CPLocSystem3D* system);
    // Meas texts of the rows whose Info text names a device point (name followed by point id); those points
    // count one use more.
    void importMeasPoints(TTAiList<CYMeasPoint>& devicePoints);

    CYSettings* m_settings;
    NamedPointList m_points;
    CYTableIfa* m_pastFitGrid;
    CPLocSystem3D m_preFitSystem;
    CPLocSystem3D m_fittedSystem;
    CYFitMouldTable* m_fitGrid;
};

#endif
