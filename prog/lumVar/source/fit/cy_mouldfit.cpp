/*
 * Fits a mould's bulkhead system to measured control points, from table rows to the resulting
 * system. cyConductMouldFit reads the rows once, turns them into weighted fit points, lets
 * cyFitMouldPoints find a coarse start and run the least-squares fit, then shows the residuals in
 * the table and composes the result with the pre-fit system. The table is written only after the
 * fit has succeeded. CYMouldFitData wraps this for one survey table; its fillNames,
 * showPrePositions and showMeasured pair a table row with an entry of m_points by position alone,
 * so the order of that list must match the rows.
 */
#include "fit/cy_mouldfit.h"

#include "model/castyardlog.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"
#include "model/cy_segfits.h"
#include "model/cy_settings.h"
#include "model/cy_survey.h"

#include <cmath>

namespace {

constexpr double kRadToDeg = 180.0 / M_PI;

double component(const AiPoint3D& p, int axis) {
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

// ---- start search --------------------------------------------------------------------------------------------------

const CPFitPoint* firstFitAllPoint(const std::vector<CPFitPoint>& points) {
    // The pointer returned points into the vector, so it holds only while the vector is unchanged;
    // null means that no point fixes all three axes.
    for (const CPFitPoint& p : points)
        if (p.mode == CPFitPointMode_XYZ)
            return &p;
    return nullptr;
}

// The upright start orientations: dirZ vertical, dirY along +y, -y, +x, -x.
void uprightStartSystem(CPLocSystem3D& system, int turn) {
    static const AiPoint3D kDirY[4] = {AiPoint3D(0, 1, 0), AiPoint3D(0, -1, 0), AiPoint3D(1, 0, 0),
                                       AiPoint3D(-1, 0, 0)};
    system.dirZ = AiPoint3D(0.0, 0.0, 1.0);
    // The mask keeps the table index within 0 to 3, so turn 5 reads the same entry as turn 1.
    system.dirY = kDirY[turn & 3];
}

// Tries each candidate orientation and keeps the one with the smallest cyFitErrorSum. The default
// system competes first and gives way only to a strictly smaller error, so among equals the
// earliest stays. Without a fit-all point every sum is 0 and the default system is returned.
CPLocSystem3D bestStartSystem(const std::vector<CPFitPoint>& points, int fixedSys, int style) {
    const int n = static_cast<int>(points.size());
    CPLocSystem3D best;
    double bestError = cyFitErrorSum(points.data(), n, best);
    cyLog("conductFitMouldSystem: iniError %lf", bestError);
    const CPFitPoint* anchor = firstFitAllPoint(points);
    // A free fit tries 6 axes times 4 turns, 24 starts. With CYFixedSys_GlobZ 4 remain: the
    // upright headings or, in the CCSeg style, the quarter turns about +x that index 0 gives.
    const int indexCount = fixedSys == CYFixedSys_GlobZ ? 1 : 6;
    for (int index = 0; index < indexCount; ++index)
        for (int turn = 0; turn < 4; ++turn) {
            CPLocSystem3D candidate;
            if (fixedSys == CYFixedSys_GlobZ && style != CYMouldFitStyle_CCSeg)
                uprightStartSystem(candidate, turn);
            else
                cyCoarseStartSystem(candidate, index, turn);
            // Moves the origin so that the anchor's local position lands on its target, which
            // leaves only the orientation to compare. With identity axes, local (2, 0, 0) and
            // target (5, 1, 0) give the origin (3, 1, 0).
            if (anchor) {
                const AiPoint3D dirX = cpSystemDirX(candidate);
                const AiPoint3D& l = anchor->local;
                candidate.origin = anchor->target;
                cpVecAddScaledTo(candidate.origin, dirX, -l.x);
                cpVecAddScaledTo(candidate.origin, candidate.dirY, -l.y);
                cpVecAddScaledTo(candidate.origin, candidate.dirZ, -l.z);
            }
            const double e = cyFitErrorSum(points.data(), n, candidate);
            if (bestError > e) {
                best = candidate;
                bestError = e;
                cyLog("conductFitMouldSystem: less error %lf with iCoarse %d iTurn %d", e, index, turn);
            }
        }
    return best;
}

// ---- report --------------------------------------------------------------------------------------------------------

void appendFitFailure(AIString& report, int result) {
    if (result == CPFit_Singular)
        report.append("conductFitMouldSystem: Singularity, Fit system is weak defined. You must add more significant "
                      "positions!");
    else if (result == CPFit_TooFewPoints)
        report.append("conductFitMouldSystem: not enough points to conduct a fit");
    else
        report.append("conductFitMouldSystem: Unknown inconvenience!");
}

// The raw differences of measured and expected positions, the worst of them and the fit's statistics.
void appendCheckAndStatistics(AIString& report, const std::vector<CPFitPoint>& points, int style, int loops,
                              double maxDist, double meanDist, const CPLocSystem3D& fitted) {
    const bool cc = style == CYMouldFitStyle_CCSeg;
    const char* const formats[3] = {cc ? "Dx %.5lg " : "Dx %.5lf ", cc ? "Dy %.5lg " : "Dy %.5lf ",
                                    cc ? "Dz %.5lg " : "Dz %.5lf "};
    report.append("\nChecking the control-points on the conjugate segment (Meas-Pre):\n");
    double sum = 0.0;
    double largest = 0.0;
    int count = 0;
    const CPFitPoint* worst = nullptr;
    for (const CPFitPoint& p : points) {
        // Compares the positions as read, without the fitted system, so these numbers show the
        // misfit before the fit; maxDist and meanDist come from the fit itself.
        const AiPoint3D d = cpVecAbsDiff(p.target, p.local);
        AIString line;
        for (int axis = 0; axis < 3; ++axis) {
            // Axes count from 0 while the test relies on the single-axis modes counting from 1,
            // hence axis + 1. A row fitted on two axes arrives as two points and so gets two lines
            // under one name.
            const bool taken = cc || p.mode == CPFitPointMode_XYZ || p.mode == axis + 1;
            if (!taken)
                continue;
            const double v = component(d, axis);
            line.appendFormat(formats[axis], v);
            sum += v;
            ++count;
            // The differences are absolute, so 0 is the lowest possible start. When all of them
            // are 0, worst stays null and the text below says that no error was found.
            if (v > largest) {
                largest = v;
                worst = &p;
            }
        }
        if (!line.isBlank())
            report.appendFormat("%s of ItemName '%s'\n", line.text(), p.name.text());
    }
    // The plain sum serves as the mean where there is nothing to divide: 0 for no component, the
    // value itself for one. The CCSeg branch can divide by three per point because it takes all
    // axes whatever the mode.
    double mean = sum;
    if (cc) {
        const int all = 3 * static_cast<int>(points.size());
        if (all > 1)
            mean = sum / all;
    } else if (count > 1) {
        mean = sum / count;
    }
    report.appendFormat("Component error: max %lg, mean %lg\n", largest, mean);
    report.appendFormat("max at control-point: %s\n\n", worst ? worst->name.text() : "No error found");
    report.append("Statistics for fitting to conjugate segment:\n");
    report.appendFormat("Max fit loops %d/%d\n", loops, kCyMouldFitMaxLoops);
    report.append(style == CYMouldFitStyle_Survey ? "System displacement " : "System error ");
    report.appendFormat(cc ? "Dx %.5lg Dy %.5lg Dz %.5lg \n" : "Dx %.5lf Dy %.5lf Dz %.5lf \n", fitted.origin.x,
                        fitted.origin.y, fitted.origin.z);
    const AiPoint3D dirX = cpSystemDirX(fitted);
    report.append("System angular error [degree]");
    // Each angle lies between a fitted axis and the global axis of the same letter. A quarter turn
    // about z gives ex 90, ey 90 and ez 0.
    report.appendFormat(cc ? " ex %.5lg ey %.5lg ez %.5lg \n" : " ex %.5lf ey %.5lf ez %.5lf \n",
                        cpAcos(dirX.x) * kRadToDeg, cpAcos(fitted.dirY.y) * kRadToDeg,
                        cpAcos(fitted.dirZ.z) * kRadToDeg);
    report.appendFormat("Error of fitting conjugate segment to match segement system [m]: max %lg, mean %lg\n", maxDist,
                        meanDist);
    report.append("(Measure of conjugate segment deformation)\n");
}

// ---- rows into points ----------------------------------------------------------------------------------------------

bool enoughFitAllRows(int fitAll, int fixedSys, AIString& report) {
    // Two full positions can settle the heading once z is held vertical. A free orientation needs
    // three, as two leave the rotation about their connecting line open.
    if (fixedSys == CYFixedSys_GlobZ) {
        if (fitAll >= 2)
            return true;
        report.appendFormat("FixedSys GlobZ, Number of (fit-all) fitting-points(%d) < 2, cannot fit propperly", fitAll);
        return false;
    }
    if (fitAll >= 3)
        return true;
    report.appendFormat("Number of (fit-all) fitting-points(%d) < 3, cannot fit propperly", fitAll);
    return false;
}

// A row as read for the fit; the table does not change while the fit runs, so each row is read once.
struct ReadRow {
    // Stays true for rows that take no part, so later steps can tell them apart without asking the
    // table again.
    bool skipped = true;
    int mode = 0;
    CYSkipFlags flags;
    AiPoint3D local;
    AiPoint3D target;
    AiPoint3D weights;
    AIString name;
};

// Every row taking part must have numbers where it is measured: false at the first that has not.
bool readRows(const CYFitMouldTable& table, const CYMouldFitParams& params, std::vector<ReadRow>& rows,
              AIString& report) {
    // One entry per table row, skipped ones included, so that an index into rows is also the table
    // row.
    rows.assign(table.rowCount(), ReadRow());
    for (int row = 0; row < table.rowCount(); ++row) {
        ReadRow& r = rows[row];
        // A true return means that the row takes no part; its default entry is left as it is.
        if (table.getRowFitMode(row, r.mode, r.flags))
            continue;
        r.skipped = false;
        if (!cyReadMouldFitRow(table, row, r.flags, params, r.local, r.target, r.weights)) {
            report.appendFormat("Invalid measurement data in row %d", row + 1);
            return false;
        }
        table.getRowName(row, r.name);
    }
    return true;
}

// Rows and points differ in number: fitAll counts the rows that fix all three axes, while points
// also gets the single-axis records. Two fit-all rows and one row of mode 5 make four points but
// fitAll 2, enough for CYFixedSys_GlobZ and too few for a free fit.
void makeFitPoints(const std::vector<ReadRow>& rows, std::vector<CPFitPoint>& points, int& fitAll) {
    fitAll = 0;
    for (const ReadRow& r : rows) {
        if (r.skipped)
            continue;
        if (r.mode == CYFitMode_FitAll)
            ++fitAll;
        // Two slots suffice, since cyFitPointToRecords writes at most two records, the case of a
        // row fitted on two axes.
        CPFitPoint made[2];
        const int k = cyFitPointToRecords(made, r.mode, r.local, r.target, nullptr, r.name.text());
        for (int i = 0; i < k; ++i) {
            // cyFitPointToRecords resets each record it writes, so the weights have to be set
            // after the call.
            made[i].weight = r.weights;
            points.push_back(made[i]);
        }
    }
}

void showRowResults(CYFitMouldTable& table, const CYMouldFitParams& params, const CPLocSystem3D& fitted,
                    const std::vector<ReadRow>& rows) {
    table.beginCellBatch();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const ReadRow& r = rows[row];
        if (r.skipped) {
            table.showFitResult(row, AiPoint3D(0, 0, 0), AiPoint3D(0, 0, 0), nullptr, *params.settings);
            continue;
        }
        // The residual is the target minus the placed position. Under the Legacy rule both were
        // converted to the pre-fit system on reading, so the values shown are in those
        // coordinates.
        const AiPoint3D placed = cpLocalToGlobal(r.local, fitted);
        table.showFitResult(row, placed, cpVecSub(r.target, placed), &r.flags, *params.settings);
        if (params.records)
            params.records->append(r.name.text(), r.local, r.target, 0, 0);
    }
    table.endCellBatch();
}

} // namespace

// ---- point sets and start systems
// ------------------------------------------------------------------------------------

void cyFitPointsResize(CPFitPointSet& set, int n) {
    // The system member is not touched here, so after a resize it still belongs to the earlier
    // points.
    if (n == set.count())
        return;
    set.points.clear();
    // Zero or a negative n leaves the set empty.
    if (n > 0)
        set.points.assign(n, CPFitPoint());
}

void cyFreeFitPoints(CPFitPointSet& set) {
    // Swapping with a temporary gives the storage back, where clear() alone may keep the capacity.
    std::vector<CPFitPoint>().swap(set.points);
}

double cyFitErrorSum(const CPFitPoint* points, int n, const CPLocSystem3D& system) {
    double sum = 0.0;
    // Points that fix a single axis are left out, because a full distance would also count the
    // axes they do not fit. Weights play no part in the sum.
    for (int i = 0; i < n; ++i)
        if (points[i].mode == CPFitPointMode_XYZ)
            sum += cpDistance(points[i].target, cpLocalToGlobal(points[i].local, system));
    return sum;
}

void cyCoarseStartSystem(CPLocSystem3D& system, int index, int turn) {
    static const AiPoint3D kU[6] = {AiPoint3D(0, 0, 1), AiPoint3D(0, 0, 1), AiPoint3D(0, 0, 1),
                                    AiPoint3D(0, 0, 1), AiPoint3D(1, 0, 0), AiPoint3D(1, 0, 0)};
    static const AiPoint3D kV[6] = {AiPoint3D(1, 0, 0),  AiPoint3D(0, 1, 0), AiPoint3D(-1, 0, 0),
                                    AiPoint3D(0, -1, 0), AiPoint3D(0, 0, 1), AiPoint3D(0, 0, -1)};
    // In C++ the remainder keeps the sign of its left operand, so adding 6 and reducing again maps
    // index -1 to 5 and keeps it inside the tables.
    const int i = ((index % 6) + 6) % 6;
    const AiPoint3D& u = kU[i];
    // The kV entry is the x axis and u the dirZ of turn 0; w completes the right-handed frame. For
    // index 0, w is (0, 1, 0) and turn 0 gives the identity axes, while turn 1 gives dirY (0, 0,
    // 1) and dirZ (0, -1, 0), a quarter turn about +x.
    const AiPoint3D w = cpVecCross(u, kV[i]);
    switch (((turn % 4) + 4) % 4) {
        case 0:
            system.dirY = w;
            system.dirZ = u;
            break;
        case 1:
            system.dirY = u;
            system.dirZ = cpVecNegate(w);
            break;
        case 2:
            system.dirY = cpVecNegate(w);
            system.dirZ = cpVecNegate(u);
            break;
        default:
            system.dirY = cpVecNegate(u);
            system.dirZ = w;
            break;
    }
}

// ---- the core
// --------------------------------------------------------------------------------------------------------

bool cyFitMouldPoints(std::vector<CPFitPoint>& points, int fixedSys, int style, AIString& report,
                      CPLocSystem3D& fitted) {
    // The least-squares loop improves a start step by step, so a start with a badly wrong
    // orientation could use up the loops or settle on a poor solution.
    CPLocSystem3D system = bestStartSystem(points, fixedSys, style);
    AiPoint3D dirX = cpSystemDirX(system);
    double maxDist = 0.0;
    double meanDist = 0.0;
    int worstIndex = 0;
    const int n = static_cast<int>(points.size());
    // Has to match the condition in bestStartSystem: the upright fit needs a start whose dirZ is
    // already vertical, and the coarse starts of the CCSeg style include others, such as dirZ (0,
    // -1, 0).
    const bool upright = fixedSys == CYFixedSys_GlobZ && style != CYMouldFitStyle_CCSeg;
    int loops;
    if (upright) {
        loops = system.fitToPointsFixedZ(dirX, n, points.data(), kCyMouldFitMaxLoops, maxDist, meanDist, worstIndex,
                                         kCpFitTolerance);
        system.makeFixedZ(&dirX);
    } else {
        loops = system.fitToPoints(dirX, n, points.data(), kCyMouldFitMaxLoops, maxDist, meanDist, worstIndex,
                                   kCpFitTolerance);
        // Done before the report is written, so the angles printed there belong to the same system
        // that is returned. maxDist and meanDist stay as the fit call left them.
        system.orthonormalize(&dirX);
    }
    cyLog("conductFitMouldSystem: maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d", loops, kCyMouldFitMaxLoops,
          maxDist, meanDist, worstIndex);
    report.append("All displacement data is given in local system co-ordinates dimension [m]!\n\n");
    report.appendFormat("conductFitMouldSystem: maxLoops %d/%d maxDist %lg meanDist %lg indexMost %d\n", loops,
                        kCyMouldFitMaxLoops, maxDist, meanDist, worstIndex);
    // The return value doubles as loop count and failure code: from 1 upwards it counts loops,
    // below that it tells why the fit failed. On failure fitted is not written, but the line with
    // the loop data already stands in the report.
    if (loops < 1) {
        appendFitFailure(report, loops);
        return false;
    }
    appendCheckAndStatistics(report, points, style, loops, maxDist, meanDist, system);
    fitted = system;
    return true;
}

bool cyReadMouldFitRow(const CYFitMouldTable& table, int row, const CYSkipFlags& flags, const CYMouldFitParams& params,
                       AiPoint3D& local, AiPoint3D& target, AiPoint3D& weights) {
    const CYSettings& settings = *params.settings;
    local = table.getPrePosition(row, settings);
    weights = table.getWeights(row);
    // A weight typed as a text that is not one number refuses the row, as a measurement does: never weight 1.
    if (!table.weightsAreNumbers(row))
        return false;
    // True when the Meas cells hold offsets from the expected position instead of absolute
    // positions.
    const bool offset = params.rule == CYMouldFitRule_Survey && settings.TypeOfInMeas == 0;
    // Filled before getMeasValues so that an axis it does not write falls back on the expected
    // position: as offset 0, to which local is added below, or as local passed through
    // cyVecToUnits.
    target = offset ? AiPoint3D(0.0, 0.0, 0.0) : cyVecToUnits(local, settings.TypeOfUnits);
    if (!table.getMeasValues(target, row, flags, settings))
        return false;
    // An expected x of 10 with an offset of 0.002 becomes the target 10.002.
    if (offset)
        target = cpVecAdd(target, local);
    // Both positions take the same steps, first out of the station's system and then into the
    // pre-fit system, so that they stay comparable. cyConductMouldFit accounts for the second step
    // when it composes with preFit.
    if (params.rule == CYMouldFitRule_Legacy) {
        if (params.station) {
            local = cpLocalToGlobal(local, *params.station);
            target = cpLocalToGlobal(target, *params.station);
        }
        local = cpGlobalToLocal(local, params.preFit);
        target = cpGlobalToLocal(target, params.preFit);
    }
    return true;
}

bool cyConductMouldFit(CYFitMouldTable& table, const CYMouldFitParams& params, AIString& report,
                       CPLocSystem3D& result) {
    cyLog("conductFitMouldSystem");
    // The one refusal that adds nothing to the report.
    if (!params.settings)
        return false;
    std::vector<ReadRow> rows;
    // Reading comes first and in full, so a bad row stops the run before the table, the record
    // list or the result has been changed.
    if (!readRows(table, params, rows, report))
        return false;
    std::vector<CPFitPoint> points;
    int fitAll = 0;
    makeFitPoints(rows, points, fitAll);
    if (!enoughFitAllRows(fitAll, params.fixedSys, report))
        return false;
    const int style = params.rule == CYMouldFitRule_Survey ? CYMouldFitStyle_Survey : CYMouldFitStyle_Mould;
    CPLocSystem3D fitted;
    if (!cyFitMouldPoints(points, params.fixedSys, style, report, fitted))
        return false;
    showRowResults(table, params, fitted, rows);
    // The inner system is the first argument. Legacy fits inside the pre-fit system, so fitted is
    // the inner one; the other rules fit in the table's coordinates, so the fitted move is applied
    // on top of preFit. With a station, preFit is first expressed relative to it, moved there and
    // then brought back out through the station's system.
    if (params.rule == CYMouldFitRule_Legacy)
        result = cpComposeSystems(fitted, params.preFit);
    else if (params.station)
        result = cpComposeSystems(cpComposeSystems(cpRelativeSystem(params.preFit, *params.station), fitted),
                                  *params.station);
    else
        result = cpComposeSystems(params.preFit, fitted);
    return true;
}

// ---- CYMouldFitData ------------------------------------------------------------------------------------------------

CYMouldFitData::CYMouldFitData() : m_settings(nullptr), m_pastFitGrid(nullptr), m_fitGrid(nullptr) {
    // Zero axes are no orientation, unlike an identity system, so m_preFitSystem has to be filled
    // before conductFitMouldSystem composes with it.
    for (CPLocSystem3D* s : {&m_preFitSystem, &m_fittedSystem}) {
        s->origin = AiPoint3D(0.0, 0.0, 0.0);
        s->dirY = AiPoint3D(0.0, 0.0, 0.0);
        s->dirZ = AiPoint3D(0.0, 0.0, 0.0);
    }
}

bool CYMouldFitData::conductFitMouldSystem(AIString& report, const CPLocSystem3D* station, int fixedSys,
                                           CYFitPointRecordList& records) {
    if (!m_fitGrid || !m_settings)
        return false;
    CYMouldFitParams params;
    params.rule = CYMouldFitRule_Survey;
    params.fixedSys = fixedSys;
    params.settings = m_settings;
    params.station = station;
    params.preFit = m_preFitSystem;
    params.records = &records;
    CPLocSystem3D result;
    if (!cyConductMouldFit(*m_fitGrid, params, report, result))
        return false;
    // Reached only after a successful fit, so a failed one keeps the system fitted before. The
    // grid for showing it is optional.
    m_fittedSystem = result;
    if (m_pastFitGrid)
        cyShowSystemInGrid(m_pastFitGrid, m_fittedSystem, *m_settings);
    return true;
}

int CYMouldFitData::rowCount() const {
    // Zero keeps row loops from running without a table. That matters because getRowFitMode then
    // returns false, the same answer as for a row that takes part.
    return m_fitGrid ? m_fitGrid->rowCount() : 0;
}

bool CYMouldFitData::getRowFitMode(int row, int& mode, CYSkipFlags& flags) const {
    return m_fitGrid ? m_fitGrid->getRowFitMode(row, mode, flags) : false;
}

bool CYMouldFitData::getMeasured(CPFitPoint& point, int row, const CYSkipFlags& flags) const {
    if (!m_fitGrid || !m_settings)
        return false;
    // Goes through the same reader as the fit, so the caller gets the numbers the fit would use.
    // Station and preFit can stay at their defaults, since the reader looks at them only under the
    // Legacy rule.
    CYMouldFitParams params;
    params.rule = CYMouldFitRule_Survey;
    params.settings = m_settings;
    return cyReadMouldFitRow(*m_fitGrid, row, flags, params, point.local, point.target, point.weight);
}

AiPoint3D CYMouldFitData::getWeights(int row) const {
    return m_fitGrid ? m_fitGrid->getWeights(row) : AiPoint3D(1.0, 1.0, 1.0);
}

void CYMouldFitData::colourCells(int row, const CYSkipFlags& flags) {
    if (m_fitGrid)
        m_fitGrid->colourRowCells(row, flags);
}

void CYMouldFitData::colourRows() {
    if (m_fitGrid)
        m_fitGrid->colourRows();
}

void CYMouldFitData::fillNames() {
    if (!m_fitGrid)
        return;
    int row = 0;
    for (const CYNamedPoint& p : m_points)
        m_fitGrid->setRowName(row++, p.m_name.text());
}

void CYMouldFitData::showPrePositions(bool resetWeights, const CPLocSystem3D* system) {
    if (!m_fitGrid || !m_settings)
        return;
    int row = 0;
    for (const CYNamedPoint& p : m_points) {
        // With a system the points are shown in its coordinates. showMeasured needs the same
        // system, or its offsets would refer to other positions than the rows show.
        const AiPoint3D shown = system ? cpGlobalToLocal(p.m_pos, *system) : p.m_pos;
        m_fitGrid->setPrePosition(row++, shown, *m_settings, resetWeights);
    }
}

const TTAiListNode<CYSurveyMeasCp>* CYMouldFitData::showMeasured(const TTAiListNode<CYSurveyMeasCp>* records,
                                                                 const CPLocSystem3D* system) {
    if (!m_fitGrid || !m_settings)
        return records;
    const TTAiListNode<CYNamedPoint>* point = m_points.first();
    // Stops at whichever runs out first. With 3 rows and 5 records the fourth record is returned,
    // ready to be passed on for the next table.
    for (int row = 0; row < m_fitGrid->rowCount() && records; ++row, records = records->next) {
        const CYSurveyMeasCp& meas = records->item;
        CYSkipFlags flags;
        cyFitModeToSkipFlags(meas.m_fitMode, flags);
        AiPoint3D position = meas.m_posReal;
        // The inverse of the Survey reading in cyReadMouldFitRow: a measured x of 10.002 over an
        // expected 10 is shown as 0.002, and reading adds the 10 again.
        if (m_settings->TypeOfInMeas == 0 && point) {
            const AiPoint3D pre = system ? cpGlobalToLocal(point->item.m_pos, *system) : point->item.m_pos;
            position = cpVecSub(position, pre);
        }
        m_fitGrid->setMeasValues(position, row, flags, *m_settings);
        m_fitGrid->setWeights(row, meas.m_weight, *m_settings);
        m_fitGrid->setFitModeText(row, cyFitModeText(meas.m_fitMode));
        // The point list may be shorter than the records, so it advances on its own and stays at
        // null once it has ended.
        if (point)
            point = point->next;
    }
    m_fitGrid->colourRows();
    return records;
}

void CYMouldFitData::importMeasPoints(TTAiList<CYMeasPoint>& devicePoints) {
    if (!m_fitGrid)
        return;
    for (int row = 0; row < m_fitGrid->rowCount(); ++row) {
        AIString info;
        // Rows without a name, like those whose name finds no device point, keep the measurement
        // texts they have.
        if (!m_fitGrid->getRowName(row, info) || info.isEmpty())
            continue;
        CYMeasPoint wanted;
        wanted.m_name = info;
        // The list is the caller's and not const: the use count of the point found goes up.
        CYMeasPoint* found = const_cast<CYMeasPoint*>(cyFindMeasPoint(devicePoints, wanted));
        if (!found)
            continue;
        // Counted per row: two rows naming the same point raise its count by two.
        ++found->m_flag;
        m_fitGrid->setMeasTexts(found->m_x.text(), found->m_y.text(), found->m_z.text(), row);
    }
}
