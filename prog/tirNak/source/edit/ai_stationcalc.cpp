/*
 * Finds stations on an axis by a damped iteration and writes them into data tables as formatted
 * text. The two table calculations resolve the axis names through findCalcAxis, sample the target
 * axis once and then treat the rows one by one. For a row, the nearest sample gives the start
 * station, and the search moves along the tangent until the remaining offset is below the
 * tolerance. An axis error ends the calculation before a cell is written, whereas a failed row
 * just gets its failure text and the next row goes on.
 */
#include "edit/ai_stationcalc.h"

#include "axis/biaxis.h"
#include "model/baseitem_datatable.h"
#include "model/proj_baseitem.h"
#include "model/tirnak_project.h"

#include <cmath>

const char* const kAiCalcDiverging = "diverging";

namespace {

const char* const kStaCalcLabels[kAiStaCalcColumns] = {"Sta", "x", "y", "z"};
const char* const kPCalc2DLabels[kAiPCalc2DColumns] = {"x", "y", "Sta", "xFit", "yFit"};
const char* const kPCalc3DLabels[kAiPCalc3DColumns] = {"x", "y", "z", "Sta", "xFit", "yFit", "zFit"};

// An axis resolved by findCalcAxis, which does not own either object. A null side stands for the
// main axis.
struct CalcAxis {
    BIAxis* axis = nullptr;
    const TNCSSideAxis* side = nullptr;
};

// The axis item (and secondary axis) of an axis name; the error text of the calculation `who` otherwise.
AIString findCalcAxis(CalcAxis* out, TirNakProject* project, const AIString& name, const char* who) {
    bool found = false;
    AIString sideName;
    const AIString itemName = tnSplitSubItemName(name, &found, &sideName);
    AIString error;
    ProjBaseItem* item = project ? project->getBaseItem(ProjBaseItem_Axis, itemName) : nullptr;
    if (!item || !item->m_biAxis) {
        error.appendFormat("Error: %s !axisProjBaseItem with name '%s'", who, itemName.text());
        return error;
    }
    if (item->m_validState != BIValidState_Valid) {
        error.appendFormat("Error: %s axis id invalid with name '%s'", who, itemName.text());
        return error;
    }
    BIAxis* axis = item->m_biAxis;
    out->axis = axis;
    out->side = nullptr;
    // Without a secondary part in the name the main axis is meant, and the blank error reports
    // success.
    if (!found)
        return error;
    if (axis->m_axisType == BIAxisType_Polygon) {
        error.appendFormat("Error: %s no sec. axis allowed with axis of type 'Polygon' named '%s'", who,
                           itemName.text());
        return error;
    }
    // The loop stops at the first side with exactly this name; a later one of the same name is not
    // reached.
    const BIAxisSideList& sides = axis->m_sideList;
    for (int i = 0; i < sides.m_count && !out->side; i++)
        if (sides.m_items[i]->m_name == sideName)
            out->side = sides.m_items[i];
    if (!out->side)
        error.appendFormat("Error: %s !axisSideItem with name '%s' sec.axis name '%s'", who, itemName.text(),
                           sideName.text());
    return error;
}

// The station range the samples cover, in the order of the length along the axis.
void axisStationEnds(const BIAxis& axis, double* first, double* last) {
    if (axis.m_axisType == BIAxisType_Polygon) {
        // The bounds start inverted so that the first station replaces both. If the polygon yields
        // no range, both become 0 and the samples all lie at station 0.
        double lo = 1e60, hi = -1e60;
        if (!axis.m_polygon.extendStationRange(lo, hi))
            lo = hi = 0.0;
        // A polygon with falling stations starts at its highest one: for a range of 100 to 250 the
        // samples then run from 250 down to 100.
        const bool up = axis.m_polygon.m_ascending != 0;
        *first = up ? lo : hi;
        *last = up ? hi : lo;
        return;
    }
    *first = axis.m_stationData.toStation(0.0);
    *last = axis.m_stationData.toStation(axis.m_stationData.m_planLength);
}

// Drops the height of a difference vector, so that lengths and dot products count in plan alone.
AiPoint3D flatIf(const AiPoint3D& v, bool flat) {
    return flat ? AiPoint3D(v.x, v.y, 0.0) : v;
}

// The sample nearest to p; the first of equal distances wins.
int nearestSample(const AiAxisSamples& samples, const AiPoint3D& p, bool plan) {
    double best = 1e30;
    int winner = 0;
    for (size_t i = 0; i < samples.points.size(); i++) {
        const double d = flatIf(samples.points[i] - p, plan).length();
        if (d < best) {
            best = d;
            winner = static_cast<int>(i);
        }
    }
    return winner;
}

// Writes the formula text and leaves the cell's m_value as it was; a position without a cell is
// skipped.
void setCellText(BIDataTable* table, int row, int col, const AIString& text) {
    if (TNFormula* cell = table->getCell(row, col))
        cell->m_text = text;
}

// Reads the resolved value, not the text, so the table's formulas must be resolved before a point
// calculation. A missing cell counts as 0.
double cellValue(const BIDataTable* table, int row, int col) {
    const TNFormula* cell = table->getCell(row, col);
    return cell ? cell->m_value : 0.0;
}

} // namespace

void aiSetCalcLabels(BIDataTable* table) {
    const char* const* labels = nullptr;
    switch (table->colCount()) {
        case kAiStaCalcColumns:
            labels = kStaCalcLabels;
            break;
        case kAiPCalc2DColumns:
            labels = kPCalc2DLabels;
            break;
        case kAiPCalc3DColumns:
            labels = kPCalc3DLabels;
            break;
        default:
            return;
    }
    for (int c = 0; c < table->colCount(); c++)
        *table->getColLabel(c) = labels[c];
}

// Replaces whatever `out` held. Station i and point i belong together, which lets nearestSample's
// index be used on the stations.
void aiSampleAxis(AiAxisSamples* out, BIAxis* axis, const TNCSSideAxis* side) {
    out->stations.resize(kAiCalcSampleCount);
    out->points.resize(kAiCalcSampleCount);
    double first = 0.0, last = 0.0;
    axisStationEnds(*axis, &first, &last);
    for (int i = 0; i < kAiCalcSampleCount; i++) {
        // Dividing by the count less one puts a sample on both ends: stations 0 to 1998 give steps
        // of 2, with i = 999 landing on 1998.
        const double s = first + (last - first) * i / (kAiCalcSampleCount - 1);
        out->stations[i] = s;
        out->points[i] = axis->getSysAtStation(s, side).m_origin;
    }
}

// Measures how far the current point on `to` lies from the normal plane, along the tangent of
// `from`, and shifts the station to bring that offset to zero. The position and tangent on `from`
// stay fixed throughout; just the system on `to` is evaluated anew after a step.
AIString aiStationOnOtherAxis(double* station, AiPoint3D* point, BIAxis* from, BIAxis* to, const TNCSSideAxis* sideFrom,
                              const TNCSSideAxis* sideTo, double stationFrom, const AiAxisSamples* samplesTo) {
    AiAxisSamples own;
    if (!samplesTo) {
        aiSampleAxis(&own, to, sideTo);
        samplesTo = &own;
    }
    const AiSys3D sysA = from->getSysAtStation(stationFrom, sideFrom);
    const AiPoint3D pa = sysA.m_origin;
    const AiPoint3D ta = sysA.getDirX();
    // The nearest sample in space picks the start. Where the plane cuts the axis several times,
    // this start decides which crossing the search tends to.
    double s = samplesTo->stations[nearestSample(*samplesTo, pa, false)];
    AiSys3D b = to->getSysAtStation(s, sideTo);
    for (int n = 0; n < kAiCalcRounds; n++) {
        const double c = (b.m_origin - pa).dot(ta);
        if (std::fabs(c) < kAiCalcTolerance) {
            if (n > kAiCalcLastGoodRound)
                break;
            *station = s;
            *point = b.m_origin;
            return AIString();
        }
        // Moving one metre along `to` changes the offset by d, hence the division by d below. Its
        // sign also covers axes running against each other. Near zero the step would grow without
        // bound, so the search gives up.
        const double d = ta.dot(b.getDirX());
        if (std::fabs(d) < kAiCalcMinTangentDot)
            break;
        // With c = 2 and d = 0.5 the full step is 4 and the damped one 2.8. On a straight axis
        // that leaves an offset of 2 - 2.8 x 0.5 = 0.6, so 30 percent remains after a round.
        s -= kAiCalcDamping * c / d;
        b = to->getSysAtStation(s, sideTo);
    }
    return AIString(kAiCalcDiverging);
}

// Looks for the station where the line from p to the axis point is square to the tangent. As the
// start is the nearest sample, the search begins near the closest of several such stations.
// Without in3D both the choice of the sample and the offset ignore heights.
AIString aiProjectPointOnAxis(double* station, AiPoint3D* point, BIAxis* axis, const TNCSSideAxis* side,
                              const AiPoint3D& p, bool in3D, const AiAxisSamples* samples) {
    AiAxisSamples own;
    if (!samples) {
        aiSampleAxis(&own, axis, side);
        samples = &own;
    }
    double s = samples->stations[nearestSample(*samples, p, !in3D)];
    AiSys3D sys = axis->getSysAtStation(s, side);
    for (int n = 0; n < kAiCalcRounds; n++) {
        const double c = flatIf(sys.m_origin - p, !in3D).dot(sys.getDirX());
        if (std::fabs(c) < kAiCalcTolerance) {
            if (n > kAiCalcLastGoodRound)
                break;
            *station = s;
            *point = sys.m_origin;
            return AIString();
        }
        // No division as in aiStationOnOtherAxis, since the offset is measured along this axis's
        // own tangent. On a straight level axis an offset of 10 shrinks to 3, then 0.9, and passes
        // the tolerance after 12 rounds.
        s -= kAiCalcDamping * c;
        sys = axis->getSysAtStation(s, side);
    }
    return AIString(kAiCalcDiverging);
}

// Uses the same lookup and the same label as aiStationCalculation, so the user reads the same
// message from either. The resolved axis is discarded.
AIString aiCheckStationCalcAxes(TirNakProject* project, const AIString& from, const AIString& to) {
    CalcAxis axis;
    AIString error = findCalcAxis(&axis, project, from, "stationCalculation");
    if (error.isBlank())
        error = findCalcAxis(&axis, project, to, "stationCalculation");
    return error;
}

AIString aiStationCalculation(BIDataTable* table, TirNakProject* project) {
    CalcAxis from, to;
    AIString error = findCalcAxis(&from, project, table->m_axisFrom, "stationCalculation");
    if (error.isBlank())
        error = findCalcAxis(&to, project, table->m_axisTo, "stationCalculation");
    if (!error.isBlank())
        return error;
    // project is non-null here: findCalcAxis reports an error without one.
    const TNNumberFormat& format = project->m_projSetting.m_dialogFormat;
    AiAxisSamples samples;
    aiSampleAxis(&samples, to.axis, to.side);
    for (int r = 0; r < table->rowCount(); r++) {
        const AIString* name = table->getRowText(r);
        double stationFrom = 0.0;
        // A row without a text or with a name the axis does not know is marked in its four cells,
        // and the remaining rows still run.
        if (!name || !from.axis->getStationByName(&stationFrom, *name)) {
            for (int c = 0; c < kAiStaCalcColumns; c++)
                setCellText(table, r, c, AIString("unknown"));
            continue;
        }
        double station = 0.0;
        AiPoint3D point;
        const AIString failure =
            aiStationOnOtherAxis(&station, &point, from.axis, to.axis, from.side, to.side, stationFrom, &samples);
        if (!failure.isBlank()) {
            for (int c = 0; c < kAiStaCalcColumns; c++)
                setCellText(table, r, c, failure);
            continue;
        }
        setCellText(table, r, 0, tnFormatNumber(station, format));
        setCellText(table, r, 1, tnFormatNumber(point.x, format));
        setCellText(table, r, 2, tnFormatNumber(point.y, format));
        setCellText(table, r, 3, tnFormatNumber(point.z, format));
    }
    return AIString();
}

// The input columns stay untouched; results begin at the station column. In plan that is column 2
// with 3 results (columns 2 to 4), in space column 3 with 4 results (columns 3 to 6).
AIString aiPointCalculation(BIDataTable* table, TirNakProject* project, bool in3D) {
    CalcAxis axis;
    const AIString error = findCalcAxis(&axis, project, table->m_axisTo, "stationCalculationPositions");
    if (!error.isBlank())
        return error;
    const TNNumberFormat& format = project->m_projSetting.m_dialogFormat;
    const int first = in3D ? 3 : 2; // column "Sta"
    const int results = in3D ? 4 : 3;
    AiAxisSamples samples;
    aiSampleAxis(&samples, axis.axis, axis.side);
    for (int r = 0; r < table->rowCount(); r++) {
        // In plan the height is set to 0, which has no effect on the result because the search
        // flattens its differences.
        const AiPoint3D p(cellValue(table, r, 0), cellValue(table, r, 1), in3D ? cellValue(table, r, 2) : 0.0);
        double station = 0.0;
        AiPoint3D fit;
        const AIString failure = aiProjectPointOnAxis(&station, &fit, axis.axis, axis.side, p, in3D, &samples);
        if (!failure.isBlank()) {
            for (int c = 0; c < results; c++)
                setCellText(table, r, first + c, failure);
            continue;
        }
        setCellText(table, r, first, tnFormatNumber(station, format));
        setCellText(table, r, first + 1, tnFormatNumber(fit.x, format));
        setCellText(table, r, first + 2, tnFormatNumber(fit.y, format));
        if (in3D)
            setCellText(table, r, first + 3, tnFormatNumber(fit.z, format));
    }
    return AIString();
}
