// The axis parts of the project report and the two plain-text listings of a resolved axis.
#include "axis/biaxis.h"

#include "ai_report.h"
#include "ai_stringlist.h"
#include "axis/axis_planreport.h"
#include "model/tn_log.h"
#include "model/tn_projsetting.h"

#include <cmath>

namespace {

// One table column. The entries of a Column array must stand in the same order as the fields
// appended to each row, since nothing but position ties a value to its caption.
struct Column {
    const char* title;
    int width;
    int align;
};

const int Right = AiReportAlign_Right;
const int Centre = AiReportAlign_Centre;
const int Left = AiReportAlign_Left;

// A table item of the tab-separated lines (none: no rows) under the columns.
void appendTable(AiReport* report, const AIStringList* lines, const Column* columns, int count) {
    // The column count goes in with the lines, and only afterwards are captions, widths and
    // alignments written to m_columns[0] up to m_columns[count - 1]. So count must match both the
    // length of the columns array and the number of fields per row.
    AiReportItem* item = report->appendItem();
    item->m_kind = AiReportItem_Table;
    AiReportTable& table = item->m_table;
    table.setFromLines(lines, count);
    for (int c = 0; c < count; ++c) {
        table.m_columns[c].m_caption = columns[c].title;
        table.m_columns[c].m_width = columns[c].width;
        table.m_columns[c].m_align = columns[c].align;
    }
}

// Closes the field with a tab, the last one of a row included, so a row of six fields carries six
// tabs. The literal units rows separate their fields instead and end without one.
void appendField(AIString& line, const AIString& text) {
    line.append(text);
    line.append('\t');
}

void appendField(AIString& line, const char* text) {
    line.append(text);
    line.append('\t');
}

AIString number(double value, const TNNumberFormat& format) {
    return tnFormatNumber(value, format);
}

// The angle is measured from the positive x axis, (1, 0), to the direction, and is printed in the
// project's angle unit. Only the direction of the vector matters here, so callers pass plain point
// differences without normalising them.
AIString directionText(const AiPoint2D& direction, const TNProjSetting& settings) {
    return tnFormatAngle(aiAngleBetween2D(AiPoint2D(1.0, 0.0), direction), settings.m_reportFormat,
                         settings.m_angleUnit);
}

// The type label of a transition-point row: the previous letter, "-" and the new one, or the new one alone.
AIString typeLabel(const AIString& previous, const char* letter) {
    // With "S" before and "C" now the label is "S-C"; with nothing before, as on the first row, it
    // is just "C".
    AIString label;
    if (!previous.isBlank()) {
        label.append(previous);
        label.append("-");
    }
    label.append(letter);
    return label;
}

const char* elemLetter(int type) {
    if (type == AxisPlanElemType_Line)
        return "S";
    if (type == AxisPlanElemType_Arc)
        return "A";
    // The range test relies on the clothoid enumerators lying next to each other from ClothS to
    // ClothR. A new type placed between them would be labelled "C" too.
    if (type >= AxisPlanElemType_ClothS && type <= AxisPlanElemType_ClothR)
        return "C";
    // A type the plan would draw as a straight (it names any type outside 1..6 a Line).
    return type > AxisPlanElemType_ClothR ? "xxx" : "S";
}

// Units row for six columns, the first two of which have no unit. The plan and elevation
// transition tables use it, and so does the conjugated station table, which has its own captions
// but the same pattern of units.
const char* const kUnitsTransPoints = "\t\t[m]\t[m]\t[m]\t[m]";

const Column kTransPointColumns[6] = {{"Name", 10, Centre},   {"Type", 16, Centre},    {"Station", 16, Right},
                                      {"Easting", 16, Right}, {"Northing", 16, Right}, {"Elevation", 16, Right}};

} // namespace

// Appends four fields: the station and the three coordinates. They fill the last four columns of a
// row, so the caller must already have appended the columns before them.
void tnReportAppendStation3D(AIString& line, double station, const AiPoint3D& point, const TNNumberFormat& format) {
    appendField(line, number(station, format));
    tnReportAppendXyz(line, point, format);
}

// For points that have no elevation. The "-" takes the elevation's place, so the row has as many
// fields as one built by tnReportAppendStation3D and both kinds can share a table.
void tnReportAppendStation2D(AIString& line, double station, const AiPoint2D& point, const TNNumberFormat& format) {
    appendField(line, number(station, format));
    appendField(line, number(point.x, format));
    appendField(line, number(point.y, format));
    appendField(line, "-");
}

void tnReportAppendXyz(AIString& line, const AiPoint3D& point, const TNNumberFormat& format) {
    appendField(line, number(point.x, format));
    appendField(line, number(point.y, format));
    appendField(line, number(point.z, format));
}

// ---- report part 0: input -------------------------------------------------------------------------------------------

void BIAxis::reportInput(AiReport* report, const TNProjSetting& settings) const {
    if (!report)
        return;
    const TNNumberFormat& format = settings.m_reportFormat;
    report->appendIndentedText(2, "Type");
    report->appendText(tnAxisTypeName(m_axisType));

    report->appendIndentedText(2, "Station type and offset");
    AIStringList offsetRow;
    // A single row without a units row: the kind of offset, the formula as entered and the value
    // it yields in the project's number format.
    AIString line;
    appendField(line, tnStationOffsetKindName(m_stationData.m_offsetKind));
    appendField(line, m_stationData.m_offset.m_text);
    appendField(line, m_stationData.m_offset.valueText(&format));
    offsetRow.append(line, -1);
    const Column offsetColumns[3] = {{"Type", 16, Centre}, {"Offset Formula", 30, Left}, {"Offset", 16, Right}};
    appendTable(report, &offsetRow, offsetColumns, 3);

    report->appendIndentedText(2, "Local parameters Input");
    m_localParamTable.buildReport(report, &format);

    // Only a polygon axis prints its reference direction. The blocks below test the axis type
    // separately, which keeps the sections in a fixed order while the type decides which of them
    // appear.
    if (m_axisType == BIAxisType_Polygon) {
        report->appendIndentedText(2, "Reference direction axis local Z");
        static const char* const letters[3] = {"X: ", "Y: ", "Z: "};
        for (int i = 0; i < 3; ++i)
            report->appendText(AIString(letters[i]) + m_refDirZ[i].valueText(&format));
    }
    if (isPlanType()) {
        report->appendIndentedText(2, "Plan view Input");
        m_planView.buildAiPrintingAxisInputPlan(report, &format);
        report->appendIndentedText(2, "Elevation Input");
        m_shearPlan.buildReport(report, &format, "Height");
    }
    if (m_axisType == BIAxisType_Polygon) {
        report->appendIndentedText(2, "Polygon Input");
        m_polygon.buildReportInput(report, &format);
        report->appendIndentedText(2, "Polygon Points");
        m_polygon.buildReportPoints(report, &format);
    }
    report->appendIndentedText(2, "Stations Input");
    m_stationData.m_stationPositions.buildReport(report, &format);
    // Side axes are reported for plan types only, between the station positions and the parameter
    // list, under the "Stations Input" heading already written.
    if (isPlanType())
        m_sideList.buildReport(report, &format);
    m_paramList.buildReport(report, &format);
}

// ---- report part 1: tangent polygon in plan -------------------------------------------------------------------------

void BIAxis::reportTangentPolygonPlan(AiReport* report, const TNProjSetting& settings) const {
    // Without valid formulas the whole part is left out, heading included. Formulas that are valid
    // with a geometry that could not be resolved are another case: that still gives the heading
    // and a table of blank rows.
    if (!report || !m_planView.m_formulasValid)
        return;
    const TNNumberFormat& format = settings.m_reportFormat;
    const BIAxisPlanKnees& knees = m_planView.m_knees;
    const KEElems& elems = m_planView.m_elems;
    const bool byKnees = m_planView.m_mode == BIAxisPlanMode_Knees;
    // One row per input point: the nodes when the plan is given by knees, the elements otherwise.
    // The count comes from the input, not from the resolved points, so the table keeps its size
    // when resolution fails.
    const int rows = byKnees ? knees.m_countNodes : elems.m_countElems;

    AIStringList lines;
    const char* unit = tnAngleUnitHeader(settings.m_angleUnit);
    // Builds the units for six columns: none for the name, metres for the coordinates and the
    // station, and the project's angle unit for both directions.
    AIString units("\t[m]\t[m]\t");
    units.append(unit);
    units.append("\t");
    units.append(unit);
    units.append("\t[m]");
    lines.append(units, -1);

    // The rows index p and m_nodes together, so the points are used only when there is exactly one
    // per node. Otherwise no row is written here and the padding below takes over.
    if (byKnees && rows > 0 && knees.m_points.count() == rows && knees.m_points.m_points2D) {
        const AiPoint2D* p = knees.m_points.m_points2D;
        for (int i = 0; i < rows; ++i) {
            AIString line;
            appendField(line, knees.m_nodes[i].m_name);
            appendField(line, number(p[i].x, format));
            appendField(line, number(p[i].y, format));
            // The backward direction looks from this point to the previous one. For points (0, 0)
            // and (10, 0) the second row uses (-10, 0), half a turn away from the forward
            // direction in the first row. The end points have no neighbour on one side and show
            // "-".
            appendField(line, i > 0 ? directionText(p[i - 1] - p[i], settings) : AIString("-"));
            appendField(line, i < rows - 1 ? directionText(p[i + 1] - p[i], settings) : AIString("-"));
            // The first point lies at plan length 0 and the last one at the full plan length. A
            // point between them takes the middle length of its knee, which is knee i - 1 because
            // the first node has none. The last row is tested first, so a lone point gets the full
            // length.
            double length = 0.0;
            if (i == rows - 1)
                length = m_stationData.m_planLength;
            else if (i > 0)
                length = knees.getKneeMidLength(i - 1);
            appendField(line, number(m_stationData.toStation(length), format));
            lines.append(line, -1);
        }
    } else if (!byKnees && rows > 0 && elems.isResolved() && elems.m_points.count() >= rows &&
               elems.m_countItems >= 1) {
        // At least one piece is certain here, which is what allows items[0] and items[pieces - 1]
        // to be used as fallbacks below.
        const AiPoint2D* p = elems.m_points.m_points2D;
        const int pieces = elems.m_countItems;
        const AxisPlanElemItem* items = elems.m_items;
        for (int i = 0; i < rows; ++i) {
            AIString line;
            appendField(line, elems.m_elems[i].m_name);
            appendField(line, number(p[i].x, format));
            appendField(line, number(p[i].y, format));
            // Piece i - 1 ends at point i, so its end gives the backward tangent. The first point
            // has no piece before it and uses the start of piece 0.
            const AiPoint2D back =
                i > 0 && i - 1 < pieces ? items[i - 1].getDirection(true, true) : items[0].getDirection(false, true);
            appendField(line, directionText(back, settings));
            // The tangent leaving the point: the start of its piece; past the last piece, that piece's end.
            const AiPoint2D ahead =
                i < pieces ? items[i].getDirection(false, false) : items[pieces - 1].getDirection(true, false);
            appendField(line, directionText(ahead, settings));
            // Same scheme as for knees, except that an inner point takes the end length of the
            // piece before it. The index is held at the last piece when there are more points than
            // piece ends.
            double length = 0.0;
            if (i == rows - 1)
                length = m_stationData.m_planLength;
            else if (i > 0)
                length = items[i - 1 < pieces ? i - 1 : pieces - 1].m_endLength;
            appendField(line, number(m_stationData.toStation(length), format));
            lines.append(line, -1);
        }
    }
    // Rows that cannot be filled stay empty.
    while (lines.count(-1) < rows + 1)
        lines.append("", -1);

    report->appendIndentedText(2, tnAxisReportPartName(TNAxisReportPart_TangentPolygonePlan));
    const Column columns[6] = {{"Name", 10, Centre},         {"Easting", 16, Right},       {"Northing", 16, Right},
                               {"direction bwd", 30, Right}, {"direction fwd", 30, Right}, {"conj.Station", 16, Right}};
    appendTable(report, &lines, columns, 6);
}

// ---- report part 3: transition points in plan -----------------------------------------------------------------------

void BIAxis::reportTransPointsPlan(AiReport* report, const TNProjSetting& settings) const {
    if (!report || !m_planView.m_formulasValid)
        return;
    const bool byKnees = m_planView.m_mode == BIAxisPlanMode_Knees;
    const BIAxisPlanKnees& knees = m_planView.m_knees;
    const KEElems& elems = m_planView.m_elems;
    // Without resolved points there is nothing to sample, so neither heading nor table is written.
    if ((byKnees ? knees.m_points.count() : elems.m_points.count()) <= 0)
        return;
    const TNNumberFormat& format = settings.m_reportFormat;

    AIStringList lines;
    lines.append(kUnitsTransPoints, -1);
    // Takes a plan length, turns it into a station and asks the main axis for the point there. The
    // elevation in the row therefore comes from the whole axis, not from the plan view alone.
    auto row = [&](const AIString& name, const AIString& type, double planLength) {
        AIString line;
        appendField(line, name);
        appendField(line, type);
        const double station = m_stationData.toStation(planLength);
        tnReportAppendStation3D(line, station, getMainPointAtStation(station, nullptr), format);
        lines.append(line, -1);
    };
    // Unlike row, this takes a value already converted to a station, together with a finished
    // point. It serves the tangent intersection and the arc centre, which do not lie on the axis
    // and so cannot be looked up by station.
    auto row2D = [&](const AIString& name, const char* type, double station, const AiPoint2D& point) {
        AIString line;
        appendField(line, name);
        appendField(line, type);
        tnReportAppendStation2D(line, station, point, format);
        lines.append(line, -1);
    };

    bool broken = false;
    if (byKnees && knees.isResolved()) {
        // s and g carry the state from one knee to the next. Take a knee from length 100 to 160
        // with transitions of 20 at both ends: it gives "S-C" at 100, "C-A" at 120, AV and AC at
        // 130, and "A-C" at 140, leaving s = "C" and g = 160. If the next knee starts with a
        // transition at 200, "C-S" is first written at 160 under the old name, then "S-C" at 200.
        AIString s;     // type letter of the last row
        double g = 0.0; // plan length of the last row
        AiPoint2D entryEnd = knees.m_points.m_points2D[0];
        AIString name, previousName;
        for (int k = 0; k < knees.m_countKnees; ++k) {
            // Knee k belongs to node k + 1, as the first node has no knee. If that node does not
            // exist, the rows gathered so far are given up as well: the table is then appended
            // without lines.
            if (k + 1 >= knees.m_countNodes) {
                aiLogMessage(TNLogLevel_Error,
                             "BIAxisPlanView::buildAiPrintingAxisTransPointsPlan !planNode, internal error!");
                broken = true;
                break;
            }
            // The old name must be saved before it is replaced, because the row closing the
            // previous knee is written only once the next curve point is known.
            previousName = name;
            name = knees.m_nodes[k + 1].m_name;
            const AxisPlanKneeItem& knee = knees.m_knees[k];
            const bool curved = knee.hasCurve();
            // A straight before the next curve point closes with the previous knee.
            auto straightBefore = [&](double o) {
                // Curves that touch have no straight between them, so s stays as it is and the
                // next label joins the two curves directly. The tolerance keeps rounding noise
                // from producing a straight of no length.
                if (o - g <= 1e-10)
                    return;
                // At the first knee the straight starts at the beginning of the axis. No curve
                // ends there, so s is set to "S" without a row.
                if (k > 0)
                    row(previousName, typeLabel(s, "S"), g);
                s = "S";
            };
            // This step has to run before the arc: it moves g to the end of the entry transition,
            // so the arc's own straightBefore finds no gap and the label becomes "C-A" instead of
            // "S-A".
            if (curved && knee.m_trans1.m_length > 1e-10) {
                const double o = knee.m_startLength;
                straightBefore(o);
                row(name, typeLabel(s, "C"), o);
                s = "C";
                g = o + knee.m_trans1.m_length;
                entryEnd = knee.m_trans1.pointAt(knee.m_trans1.m_length, nullptr);
            }
            // The arc is what remains between the two transitions. With no entry transition
            // m_trans1.m_length adds nothing and the arc starts at the knee's start, where a
            // preceding straight may still have to be closed.
            if (knee.m_state == AxisKneeSystem_Regular) {
                const double o = knee.m_startLength + knee.m_trans1.m_length;
                straightBefore(o);
                row(name, typeLabel(s, "A"), o);
                g = knee.m_endLength - knee.m_trans2.m_length;
                // Both auxiliary rows carry the station of the arc's middle, which places them
                // between the arc's start and end rows.
                const double mid = m_stationData.toStation((o + g) / 2.0);
                row2D(name, "AV", mid, knee.getArcTangentPoint());
                row2D(name, "AC", mid, knee.m_arcCentre);
                s = "A";
            }
            if (curved && knee.m_trans2.m_length > 1e-10) {
                // The exit transition follows the preceding curve directly, so no straight is
                // looked for. After an arc the label is "A-C".
                AIString type(s);
                type.append("-C");
                row(name, type, knee.m_endLength - knee.m_trans2.m_length);
                s = "C";
                g = knee.m_endLength;
            }
        }
        if (!broken && knees.m_countKnees > 0) {
            const AiPoint2D& last = knees.m_points.m_points2D[knees.m_countNodes - 1];
            row(name, entryEnd.distanceTo(last) > 1e-10 ? typeLabel(s, "S") : s, g);
        }
    } else if (!byKnees && elems.isResolved()) {
        for (int j = 0; j < elems.m_countItems; ++j) {
            // Piece j ends at point j + 1 and takes its name. Beyond the last element the name is
            // empty, which keeps the index within m_elems.
            const AIString name = j + 1 < elems.m_countElems ? elems.m_elems[j + 1].m_name : AIString();
            const AxisPlanElemItem& piece = elems.m_items[j];
            // An arc gets its tangent point row at the middle of its length, ahead of the row for
            // the transition at its end.
            if (piece.m_type == AxisPlanElemType_Arc)
                row2D(name, "AV", m_stationData.toStation((piece.m_startLength + piece.m_endLength) / 2.0),
                      piece.getTangentPoint());
            // A transition needs a piece on either side, so the last piece adds none. A straight
            // followed by an arc gives "S-A" at the start length of the arc.
            if (j + 1 < elems.m_countItems) {
                AIString type(elemLetter(piece.m_type));
                type.append("-");
                type.append(elemLetter(elems.m_items[j + 1].m_type));
                row(name, type, elems.m_items[j + 1].m_startLength);
            }
        }
    }
    report->appendIndentedText(2, tnAxisReportPartName(TNAxisReportPart_AxisTransPointsPlan));
    appendTable(report, broken ? nullptr : &lines, kTransPointColumns, 6);
}

// ---- report part 4: tangent polygon in elevation --------------------------------------------------------------------

void BIAxis::reportTangentPolygonElev(AiReport* report, const TNProjSetting& settings) const {
    const BIAxisShearPlan& elev = m_shearPlan;
    const int n = elev.m_countNodes;
    // The loop reads nodes and knee points by the same index, so their counts have to agree. If
    // they do not, the part is left out entirely, without padding.
    if (!report || !elev.m_validFormulas || elev.m_kneePoints.count() != n || !elev.m_kneePoints.m_points2D)
        return;
    const TNNumberFormat& format = settings.m_reportFormat;
    const AiPoint2D* p = elev.m_kneePoints.m_points2D;
    AIStringList lines;
    lines.append("\t[m]\t[m]\t[%]\t[%]\t[m]\t[m]", -1);
    // Gives dz/ds in percent. Between (0, 100) and (50, 102) the first point shows 4 forward. The
    // second computes (-50, -2) backward, and the sign of -1 turns the ratio into -4: the road
    // falls when seen looking back. Points with practically equal stations give a word instead of
    // a division by almost zero.
    auto grade = [&format](const AiPoint2D& d, double sign) {
        if (std::fabs(d.x) <= 1e-10)
            return AIString("singularity");
        return number(sign * d.y / d.x * 100.0, format);
    };
    for (int i = 0; i < n; ++i) {
        AIString line;
        appendField(line, elev.m_nodes[i].m_name);
        appendField(line, number(p[i].x, format));
        appendField(line, number(p[i].y, format));
        appendField(line, i > 0 ? grade(p[i - 1] - p[i], -1.0) : AIString("-"));
        appendField(line, i < n - 1 ? grade(p[i + 1] - p[i], 1.0) : AIString("-"));
        // Only inner nodes have a knee, again at index i - 1. The end nodes show "-" for radius
        // and curve length, so that every row has seven fields.
        if (i > 0 && i < n - 1 && i - 1 < elev.m_countKnees) {
            appendField(line, number(elev.m_knees[i - 1].m_radius, format));
            appendField(line, number(elev.m_knees[i - 1].m_curveLength, format));
        } else {
            appendField(line, "-");
            appendField(line, "-");
        }
        lines.append(line, -1);
    }
    report->appendIndentedText(2, tnAxisReportPartName(TNAxisReportPart_TangentPolygoneElev));
    const Column columns[7] = {{"Name", 10, Centre},     {"Station", 16, Right},   {"Elevation", 16, Right},
                               {"dz/ds bwd", 16, Right}, {"dz/ds fwd", 16, Right}, {"R", 16, Right},
                               {"L-R", 16, Right}};
    appendTable(report, &lines, columns, 7);
}

// ---- report part 5: transition points in elevation ------------------------------------------------------------------

void BIAxis::reportTransPointsElev(AiReport* report, const TNProjSetting& settings) const {
    if (!report)
        return;
    const TNNumberFormat& format = settings.m_reportFormat;
    const BIAxisShearPlan& elev = m_shearPlan;
    AIStringList lines;
    lines.append(kUnitsTransPoints, -1);
    for (int k = 0; k < elev.m_countKnees; ++k) {
        // Here a missing node only ends the loop. The rows already collected are still printed,
        // unlike in the plan part.
        if (k + 1 >= elev.m_countNodes) {
            aiLogMessage(TNLogLevel_Error, "BIAxisPlanView::buildAiPrintingAxisTransPointsElev !shearNode, internal "
                                           "error!");
            break;
        }
        const AxisShearKneeItem& knee = elev.m_knees[k];
        // Knees in another state contribute no rows, so this table can name fewer nodes than the
        // tangent polygon does.
        if (knee.m_state != AxisShearKneeState_Regular)
            continue;
        const char* letter = knee.m_form == TNVertCurveForm_Arc ? "A" : "P";
        // Two rows per knee, its start and its end: a parabola gives "P-S" and "P-E", an arc "A-S"
        // and "A-E".
        for (int end = 0; end < 2; ++end) {
            AIString line;
            appendField(line, elev.m_nodes[k + 1].m_name);
            AIString type(letter);
            type.append(end == 0 ? "-S" : "-E");
            appendField(line, type);
            // The x of a knee point already is a station, so toStation must not be applied as it
            // is for plan lengths. The coordinates, elevation included, are then taken from the
            // main axis.
            const double station = knee.m_points[end].x;
            tnReportAppendStation3D(line, station, getMainPointAtStation(station, nullptr), format);
            lines.append(line, -1);
        }
    }
    report->appendIndentedText(2, tnAxisReportPartName(TNAxisReportPart_AxisTransPointsElev));
    appendTable(report, &lines, kTransPointColumns, 6);
}

// ---- report part 6: station points ----------------------------------------------------------------------------------

void BIAxis::reportStationPoints(AiReport* report, const TNProjSetting& settings) const {
    if (!report)
        return;
    const TNNumberFormat& format = settings.m_reportFormat;
    const TNParamTable& positions = m_stationData.m_stationPositions;
    AIStringList lines;
    lines.append("\t[m]\t[m]\t[m]\t[m]", -1);
    for (int i = 0; i < positions.m_countParams; ++i) {
        const TNParam& position = positions.m_params[i];
        AIString line;
        appendField(line, position.m_name);
        // A position whose formula failed keeps its row, with the formula's value text as station
        // and "Error" three times. The reader sees which position is missing, and the row still
        // has five fields.
        if (position.m_formula.m_state == TNParam_Ok) {
            const double station = position.m_formula.m_value;
            tnReportAppendStation3D(line, station, getMainSysAtStation(station).m_origin, format);
        } else {
            appendField(line, position.m_formula.valueText(nullptr));
            for (int c = 0; c < 3; ++c)
                appendField(line, "Error");
        }
        lines.append(line, -1);
    }
    report->appendIndentedText(2, tnAxisReportPartName(TNAxisReportPart_StationPoints));
    const Column columns[5] = {{"Name", 16, Right},
                               {"Station", 16, Right},
                               {"Easting", 16, Right},
                               {"Northing", 16, Right},
                               {"Height", 16, Right}};
    appendTable(report, &lines, columns, 5);
}

// ---- report part 7: secondary axes ----------------------------------------------------------------------------------

namespace {

// Texts of one station of a secondary axis: plan offset, elevation offset, skew.
struct TNTransElevTxt {
    // Each text starts as "-", so a station known only from the plan or only from the elevation
    // still fills all its columns.
    TNTransElevTxt() : m_plan("-"), m_elev("-"), m_skew("-") {}
    AIString m_plan;
    AIString m_elev;
    AIString m_skew;
};

} // namespace

void BIAxis::reportSecondaryAxes(AiReport* report, const TNProjSetting& settings) const {
    if (!report)
        return;
    const TNNumberFormat& format = settings.m_reportFormat;
    AIStringList lines;
    lines.append("\t[m]\t[m]\t[deg]\t[m]", -1);
    for (int a = 0; a < m_sideList.m_count; ++a) {
        const TNCSSideAxis& side = *m_sideList.m_items[a];
        // A new tree for each side axis, so equal stations of different axes never share a row.
        // With plan nodes at 0 and 50 and elevation nodes at 50 and 80, the axis gets three rows:
        // 0 without an elevation offset, 50 with both, and 80 without plan offset and skew.
        TTAIBinTree<double, TNTransElevTxt> byStation;
        const BIAxisSidePlan& plan = side.m_sidePlan;
        for (int i = 0; i < plan.m_countNodes; ++i) {
            const BIAxisSidePlanNode& node = plan.m_nodes[i];
            // One failed value drops the whole plan node. An elevation node at the same station
            // can still bring up a row, with "-" in the plan columns.
            if (node.m_station.m_state != TNParam_Ok || node.m_offset.m_state != TNParam_Ok ||
                node.m_skew.m_state != TNParam_Ok)
                continue;
            TNTransElevTxt texts;
            texts.m_plan = number(node.m_offset.m_value, format);
            // A skew left blank stays "-" instead of showing a number, which tells it apart from a
            // skew entered as zero.
            if (!node.m_skew.m_text.isBlank())
                texts.m_skew = number(node.m_skew.m_value, format);
            byStation.insertItem(node.m_station.m_value, texts);
        }
        const BIAxisShearPlan& elev = side.m_elevOffset;
        for (int i = 0; i < elev.m_countNodes; ++i) {
            const BIAxisShearNode& node = elev.m_nodes[i];
            if (node.m_station.m_state != TNParam_Ok || node.m_height.m_state != TNParam_Ok)
                continue;
            const AIString offset = number(node.m_height.m_value, format);
            // A station already in the tree is completed in place, so its plan texts are kept. A
            // later elevation node that finds the same entry replaces the elevation offset.
            if (TNTransElevTxt* present = byStation.getObjectByLabel(node.m_station.m_value)) {
                present->m_elev = offset;
                continue;
            }
            TNTransElevTxt texts;
            texts.m_elev = offset;
            byStation.insertItem(node.m_station.m_value, texts);
        }
        // The axis name appears on its first row only. An axis without a usable node adds no row,
        // so its name is not listed at all.
        bool first = true;
        tnForEachInOrder(byStation, [&](double station, const TNTransElevTxt& texts) {
            AIString line;
            appendField(line, first ? side.m_name : AIString());
            appendField(line, number(station, format));
            appendField(line, texts.m_plan);
            // The skew goes before the elevation offset to match the captions, although the struct
            // declares them the other way round.
            appendField(line, texts.m_skew);
            appendField(line, texts.m_elev);
            lines.append(line, -1);
            first = false;
        });
    }
    report->appendIndentedText(2, tnAxisReportPartName(TNAxisReportPart_SecAxes));
    const Column columns[5] = {{"Name", 20, Centre},
                               {"Station", 16, Right},
                               {"Offset trans", 16, Right},
                               {"Skew plan", 16, Right},
                               {"Offset elev.", 16, Right}};
    appendTable(report, &lines, columns, 5);
}

// ---- report part 8: conjugated station points -----------------------------------------------------------------------

void BIAxis::reportConjugatedStations(AiReport* report, const TNProjSetting& settings) {
    if (!report)
        return;
    const TNNumberFormat& format = settings.m_reportFormat;
    const TNParamTable& positions = m_stationData.m_stationPositions;
    AIStringList lines;
    lines.append(kUnitsTransPoints, -1);
    for (int i = 0; i < positions.m_countParams; ++i) {
        const TNParam& position = positions.m_params[i];
        // Failed positions are skipped here, whereas the station point table lists them as errors.
        if (position.m_formula.m_state != TNParam_Ok)
            continue;
        const double station = position.m_formula.m_value;
        // One row for each pair of position and side axis: three positions and two side axes give
        // six rows. Without side axes only the units row remains.
        for (int a = 0; a < m_sideList.m_count; ++a) {
            const TNCSSideAxis* side = m_sideList.m_items[a];
            AIString line;
            appendField(line, a == 0 ? position.m_name : AIString());
            appendField(line, side->m_name);
            // The station printed is the one given for the position, while the coordinates are
            // those of the side axis's system belonging to it.
            tnReportAppendStation3D(line, station, getSideSysAtStation(station, side).m_origin, format);
            lines.append(line, -1);
        }
    }
    report->appendIndentedText(2, tnAxisReportPartName(TNAxisReportPart_ConjStationPoints));
    const Column columns[6] = {{"Name", 10, Centre},   {"sec. Axis", 20, Centre}, {"Station", 16, Right},
                               {"Easting", 16, Right}, {"Northing", 16, Right},   {"Elevation", 16, Right}};
    appendTable(report, &lines, columns, 6);
}

// ---- listings --------------------------------------------------------------------------------------------------

void BIAxis::dumpAxisData(AIStringList* list) const {
    if (!list)
        return;
    // The note does not end the listing. Whatever could be resolved is still written, and the
    // checks further down decide what that is.
    if (!m_isValid)
        list->append("Axis is not valid!!", -1);
    const BIAxisPlanKnees& knees = m_planView.m_knees;
    const bool kneesResolved = knees.isResolved();
    list->append("PlanView", -1);
    list->append("Base Polygone", -1);
    list->append("index \t Easting \t Northing", -1);
    // The resolved flag sits in the loop condition, so the headings are written in either case and
    // only the rows drop out.
    for (int i = 0; kneesResolved && i < knees.m_points.count(); ++i) {
        AIString line;
        line.appendFormat("%d\t%.5lf\t%.5lf", i + 1, knees.m_points.m_points2D[i].x, knees.m_points.m_points2D[i].y);
        list->append(line, -1);
    }
    list->append("Knees", -1);
    AIString header("index\tstate\tstStart\tstEnd\tarcCentX\tarcCentY\tarcPhi\tR\t");
    header.append("Cl1StartX\tCl1StartY\tCl1EndX\tCl1EndY\tCl1A\tCl1Len\t");
    header.append("Cl2StartX\tCl2StartY\tCl2EndX\tCl2EndY\tCl2A\tCl2Len");
    list->append(header, -1);
    for (int k = 0; kneesResolved && k < knees.m_countKnees; ++k) {
        const AxisPlanKneeItem& knee = knees.m_knees[k];
        AIString line;
        line.appendFormat("%d\t%s\t", k + 2, tnAxisKneeSystemName(knee.m_state));
        line.appendFormat("%.5lf\t%.5lf\t", m_stationData.toStation(knee.m_startLength),
                          m_stationData.toStation(knee.m_endLength));
        line.appendFormat("%.5lf\t%.5lf\t", knee.m_arcCentre.x, knee.m_arcCentre.y);
        line.appendFormat("%.5lf\t%.5lf\t", knee.m_arcAngle, knee.m_radius);
        // Both transitions have the same six columns, so one loop writes them. The end point is
        // the one at the transition's full length.
        const AxisPlanKneeTransition* transitions[2] = {&knee.m_trans1, &knee.m_trans2};
        for (int t = 0; t < 2; ++t) {
            const AxisPlanKneeTransition& tr = *transitions[t];
            const AiPoint2D start = tr.pointAt(0.0, nullptr);
            const AiPoint2D end = tr.pointAt(tr.m_length, nullptr);
            // The first group ends without a tab, so the separator is put in front of the second.
            // The row then has the header's 20 columns.
            if (t > 0)
                line.append("\t");
            line.appendFormat("%.5lf\t%.5lf\t%.5lf\t%.5lf\t%.5lf\t%.5lf", start.x, start.y, end.x, end.y, tr.m_param,
                              tr.m_length);
        }
        list->append(line, -1);
    }

    const BIAxisShearPlan& elev = m_shearPlan;
    // Node count and point count must agree before either is used as a bound for the points.
    const bool elevResolved = elev.m_kneePoints.count() == elev.m_countNodes && elev.m_kneePoints.m_points2D;
    list->append("Elevation", -1);
    list->append("Base Polygone", -1);
    list->append("index \t Station \t Height", -1);
    for (int i = 0; elevResolved && i < elev.m_countNodes; ++i) {
        AIString line;
        // These are the heights stored by resolveGeometry. If it was given a setting, the
        // project's base height has already been taken off, so they can differ from the heights
        // entered.
        line.appendFormat("%d\t%.5lf\t%.5lf", i + 1, elev.m_kneePoints.m_points2D[i].x,
                          elev.m_kneePoints.m_points2D[i].y);
        list->append(line, -1);
    }
    list->append("Knees", -1);
    list->append("\tindex\tstate\tstartSt\tstartH\tendSt\tendH\tform\tRad\tarcCentSt\tarcCentH", -1);
    for (int k = 0; elevResolved && k < elev.m_countKnees; ++k) {
        const AxisShearKneeItem& knee = elev.m_knees[k];
        AIString line;
        // Rows and header of this table both begin with a tab. Removing it from one alone would
        // shift the columns against their titles.
        line.appendFormat("\t%d\t%s\t", k + 2, tnShearKneeStateName(knee.m_state));
        // The knee holds three points: 0 is the start, 1 the end and 2 the arc centre, each with
        // the station in x and the height in y.
        line.appendFormat("%.5lf\t%.5lf\t", knee.m_points[0].x, knee.m_points[0].y);
        line.appendFormat("%.5lf\t%.5lf\t", knee.m_points[1].x, knee.m_points[1].y);
        line.appendFormat("%s\t%.5lf\t", tnVertCurveFormName(knee.m_form), knee.m_radius);
        line.appendFormat("%.5lf\t%.5lf", knee.m_points[2].x, knee.m_points[2].y);
        list->append(line, -1);
    }
}

void BIAxis::dumpStationPositions(AIStringList* list) const {
    if (!list)
        return;
    if (!m_isValid)
        list->append("Axis is not valid!!", -1);
    list->append("Name\ts\tx\ty\tz", -1);
    const TNParamTable& positions = m_stationData.m_stationPositions;
    for (int i = 0; i < positions.m_countParams; ++i) {
        const TNParam& position = positions.m_params[i];
        AIString line;
        // A failed position is listed with its formula and the name of its state, so the cause can
        // be read from the listing. The others show station and point with five fixed decimals,
        // independent of the project's number format.
        if (position.m_formula.m_state != TNParam_Ok) {
            line.appendFormat("%s Formula %s ErrorState %s", position.m_name.text(), position.m_formula.m_text.text(),
                              tnParamStateName(position.m_formula.m_state));
        } else {
            const double station = position.m_formula.m_value;
            const AiPoint3D p = getMainPointAtStation(station, nullptr);
            line.appendFormat("%s\t%.5lf\t%.5lf\t%.5lf\t%.5lf", position.m_name.text(), station, p.x, p.y, p.z);
        }
        list->append(line, -1);
    }
}
