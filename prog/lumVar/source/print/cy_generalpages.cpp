// The coordinate pages of the general report: global, system and casting statistics.
#include "cp_system3d.h"
#include "cy_alignment.h"
#include "cy_castreporttable.h"
#include "cy_diadata.h"
#include "cy_generalreport.h"
#include "cy_segstate.h"

#include <algorithm>
#include <cmath>

namespace {

const int kTableX = 20;
const int kTableInset = 7;
const int kColumnWidth = 75;
const int kRowHeight = kGeneralRowHeight;
const int kTitleX = 35;
const int kVerticalX = 7;
const int kVerticalStep = 10;

void drawTable(AiPrintPage& page, const CastReportTable& table, int y) {
    table.draw(page, kTableX, kTableInset, y, kColumnWidth, kRowHeight);
}

void text(AiPrintPage& page, int x, int y, const char* value) {
    aiPrintTextJunkAddText(page.appendTextJunk(), 0, x, y, "%s", value);
}

// A word written downwards, one character every 10 units.
void verticalWord(AiPrintPage& page, int y, const char* word) {
    AiPrintTextJunk* block = page.appendTextJunk();
    for (int i = 0; word[i]; ++i)
        aiPrintTextJunkAddText(block, 0, kVerticalX, y + i * kVerticalStep, "%c", word[i]);
}

CastReportTable headerTable(int style, const char* const* titles) {
    CastReportTable table(style);
    CastReportTableRow row;
    for (int c = 0; c < kCastReportCells && titles[c]; ++c)
        row.setText(c, titles[c]);
    table.appendRow(row);
    return table;
}

const char* const kGlobalTitles[] = {"ID", "CP/Def", "Station", "X", "Y", "Z", "X", "Y", "Z", "X", "Y", "Z", nullptr};

void setXYZ(CastReportTableRow& row, int first, const AiPoint3D& v) {
    if (first == 3)
        row.setXYZ3(v.x, v.y, v.z);
    else if (first == 6)
        row.setXYZ6(v.x, v.y, v.z);
    else
        row.setXYZ9(v.x, v.y, v.z);
}

} // namespace

namespace {

// "Conjugate segment: name %s, index %d" or "Base segment".
AIString conjugateLine(const FinSegment& segment) {
    AIString line;
    if (segment.m_finSegPre)
        line.appendFormat("Conjugate segment: name %s, index %d", segment.m_finSegPre->m_name.text(),
                          segment.m_finSegPre->m_segIndex);
    else
        line = "Base segment";
    return line;
}

} // namespace

void printGlobalPage(CYGeneralReportContext& context, AiPrintPage* page, const FinSegment& segment) {
    CYSettings& settings = context.model.m_settings;
    AiPrintTextJunk* block = writeGeneralPageHead(*page, "Global", context.bridgeName, segment);
    aiPrintTextJunkAddText(block, 0, 20, 56, "%s", conjugateLine(segment).text());
    aiPrintTextJunkAddText(block, 0, 20, 98, "Global coordinates, %s",
                           settings.TypeOfUnits == CYUnits_Millimetres ? "dim [mm]" : "dim [m]");
    text(*page, 282, 129, "Casting curve (CC)");
    text(*page, 507, 129, "Setting out (SO)");
    text(*page, 732, 129, "As cast (AC)");
    drawTable(*page, headerTable(CastReportStyle_NoComment, kGlobalTitles), 143);

    const bool setOut = segment.m_state > FinSegState_CastingCurve;
    const bool asCast = segment.m_state > FinSegState_PreCastSurvey;
    CastReportTable bulkhead(CastReportStyle_NoComment), middle(CastReportStyle_NoComment),
        joint(CastReportStyle_NoComment);
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
            CastReportTableRow row;
            row.setText(1, cp.m_name.text());
            row.setNumber(2, cp.m_station);
            setXYZ(row, 3, settings.toUnitsVec(cpLocalToGlobal(cp.m_posLocal, segment.m_sysCastCC)));
            if (setOut)
                setXYZ(row, 6, settings.toUnitsVec(cpLocalToGlobal(cp.m_posLocal2, segment.m_sysCastSO)));
            if (asCast && cp.m_posRealSkipped)
                row.setSkipped9();
            else if (asCast)
                setXYZ(row, 9, settings.toUnitsVec(cpLocalToGlobal(cp.m_posReal, segment.m_sysCastAC)));
            (cp.m_jointMarker == CYJointMarker_Joint2   ? bulkhead
             : cp.m_jointMarker == CYJointMarker_Joint1 ? joint
                                                        : middle)
                .appendRow(row);
        }
    text(*page, kTitleX, 160, "BULKHEAD ControlPoints");
    verticalWord(*page, 174, "MATCHSEGMENT");
    int number = bulkhead.numberRows(1);
    drawTable(*page, bulkhead, 174);
    int y = 174 + bulkhead.rowCount() * kRowHeight;
    if (middle.rowCount() > 0) {
        text(*page, kTitleX, y + 3, "MIDDLE ControlPoints");
        number = middle.numberRows(number);
        drawTable(*page, middle, y + 17);
        y += middle.rowCount() * kRowHeight + 17;
    }
    text(*page, kTitleX, y + 3, "JOINT ControlPoints");
    number = joint.numberRows(number);
    drawTable(*page, joint, y + 17);
    y += joint.rowCount() * kRowHeight + 31;

    if (segment.m_cpPosGlobPointAll.count() > 0) {
        CastReportTable globals(CastReportStyle_NoComment);
        for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll) {
            CastReportTableRow row;
            row.setText(1, point.m_name.text());
            setXYZ(row, 3, settings.toUnitsVec(point.m_posIdeal));
            if (setOut)
                setXYZ(row, 6, settings.toUnitsVec(cpGlobalToLocal(point.m_posIdeal, segment.m_sysCastSO)));
            if (asCast && point.m_posRealSkipped)
                row.setSkipped9();
            else if (asCast)
                setXYZ(row, 9, settings.toUnitsVec(cpLocalToGlobal(point.m_posReal, segment.m_sysCastAC)));
            globals.appendRow(row);
        }
        text(*page, kTitleX, y + 17, "Global points");
        number = globals.numberRows(number);
        drawTable(*page, globals, y + 31);
        y += globals.rowCount() * kRowHeight + 31;
    }
    if (segment.m_cpPosGlobLinesAll.count() > 0) {
        text(*page, kTitleX, y + 17, "GlobalLines are not yet printed! Please refer to 'Data' in GUI.");
        y += kRowHeight;
    }
    if (segment.m_cpPosTargLinesAll.count() > 0) {
        text(*page, kTitleX, y + 17, "TargetLines are not yet printed! Please refer to 'Data' in GUI.");
        y += kRowHeight;
    }

    if (!asCast || !settings.OutCastingErr)
        return;
    text(*page, 282, y + 17, "Updated Casting Curve (UCC)");
    text(*page, 507, y + 17, "Casting Error (CastErr = AC - UCC)");
    text(*page, 732, y + 17, "Setting Error (SetErr = UCC - CC)");
    drawTable(*page, headerTable(CastReportStyle_NoComment, kGlobalTitles), y + 31);
    CastReportTable errors(CastReportStyle_NoComment);
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
            if (cp.m_posRealSkipped)
                continue;
            const AiPoint3D cc = cpLocalToGlobal(cp.m_posLocal, segment.m_sysCastCC);
            const AiPoint3D ac = cpLocalToGlobal(cp.m_posReal, segment.m_sysCastAC);
            const AiPoint3D ucc = cyPointOfDataState(cp, segment, 1, false);
            CastReportTableRow row;
            row.setText(1, cp.m_name.text());
            row.setNumber(2, cp.m_station);
            setXYZ(row, 3, settings.toUnitsVec(ucc));
            setXYZ(row, 6, settings.toUnitsVec(ac - ucc));
            setXYZ(row, 9, settings.toUnitsVec(ucc - cc));
            errors.appendRow(row);
        }
    errors.numberRows(1);
    drawTable(*page, errors, y + 52);
}

namespace {

const char* const kSystemTitles[] = {"ID", "CP/Def", "Station", "X", "Y", "Z", "X", "Y", "Z", "X", "Y", "Z", "Comment"};
const char* const kStatisticsTitles[] = {"ID", "CP/Def", "Station", "X",  "Y",  "Z",    "X",
                                         "Y",  "Z",      "DX",      "DY", "DZ", "Alert"};

enum OutCoords { OutCoords_Global = 0, OutCoords_CastingYard = 1, OutCoords_Local = 2 };

// How a page prints local points: the output system and whether the mould systems take part.
struct OutputFrame {
    const FinSegment* segment;
    CYSettings* settings;
    int m;
    bool mould; // m 1 with a mould other than "Local"

    // A local set-out (asCast false) or as-cast point in the output system and unit.
    AiPoint3D position(const AiPoint3D& local, bool asCast) const {
        AiPoint3D p;
        if (m == OutCoords_Global) {
            p = cpLocalToGlobal(local, asCast ? segment->m_sysCastAC : segment->m_sysCastSO);
        } else {
            cyUndoSegAlignment(segment->m_segAlignment, p, local);
            if (mould)
                p = cpLocalToGlobal(p, asCast ? segment->m_mouldPostCast : segment->m_mouldPreCast);
        }
        return settings->toUnitsVec(p);
    }
    // AC - SO with the Offset type, else AC.
    AiPoint3D asCastCell(const AiPoint3D& so, const AiPoint3D& ac) const {
        return settings->TypeOfOutMeas == 0 ? ac - so : ac;
    }
};

OutputFrame outputFrame(CYGeneralReportContext& context, const FinSegment& segment, bool statistics) {
    CYSettings& settings = context.model.m_settings;
    int m = settings.TypeOfOutCoordsReport;
    if (statistics && m == OutCoords_Global)
        m = OutCoords_CastingYard;
    const bool localMould = segment.m_mouldName == "Local";
    if (m == OutCoords_CastingYard && localMould)
        m = OutCoords_Local;
    return OutputFrame{&segment, &settings, m, m == OutCoords_CastingYard && !localMould};
}

AIString coordinateText(const OutputFrame& frame) {
    AIString text;
    if (frame.m == OutCoords_Global)
        text = "Global coordinates";
    else if (frame.m == OutCoords_CastingYard)
        text.appendFormat("Casting yard coordinates (mould: %s, surv: %s)", frame.segment->m_mouldName.text(),
                          frame.segment->m_surveName.text());
    else if (frame.m == OutCoords_Local)
        text = "Local coordinates";
    return text;
}

const char* unitText(const CYSettings& settings) {
    return settings.TypeOfUnits == CYUnits_Millimetres ? "dim [mm]" : "dim [m]";
}

double bulkheadStation(const FinSegment& segment) {
    return segment.m_type == 1 || segment.m_type == 3 ? segment.m_stationEnd : segment.m_stationStart;
}

// The alignment lines from y on; returns the y of the last line written, or y - 14 without any.
int writeAlignmentLines(AiPrintPage& page, const OutputFrame& frame, int y) {
    const CYSegAlignment& align = frame.segment->m_segAlignment;
    int last = y - kRowHeight;
    AiPrintTextJunk* block = page.appendTextJunk();
    if (align.m_hzAlActive) {
        last += kRowHeight;
        aiPrintTextJunkAddText(block, 0, 20, last, "Alignment rotation by %.5lf Deg (local system)",
                               align.m_rotRad * 180.0 / M_PI);
    }
    if (align.m_trAlActive) {
        last += kRowHeight;
        aiPrintTextJunkAddText(block, 0, 20, last, "Alignment translation by y %.5lf z %.5lf (local system)",
                               frame.settings->toUnits(align.m_y), frame.settings->toUnits(align.m_z));
    }
    return last;
}

// Origin and directions of the mould systems before and after casting. Positions in the output unit, directions
// as they are (unit vectors do not scale with the unit).
CastReportTable mouldSystemTable(const OutputFrame& frame) {
    const FinSegment& segment = *frame.segment;
    const bool asCast = segment.m_state > FinSegState_PreCastSurvey;
    AiPoint3D xPre, xPost;
    xPre.setCross(segment.m_mouldPreCast.dirY, segment.m_mouldPreCast.dirZ);
    xPost.setCross(segment.m_mouldPostCast.dirY, segment.m_mouldPostCast.dirZ);
    const AiPoint3D pre[4] = {frame.settings->toUnitsVec(segment.m_mouldPreCast.origin), xPre,
                              segment.m_mouldPreCast.dirY, segment.m_mouldPreCast.dirZ};
    const AiPoint3D post[4] = {frame.settings->toUnitsVec(segment.m_mouldPostCast.origin), xPost,
                               segment.m_mouldPostCast.dirY, segment.m_mouldPostCast.dirZ};
    const char* names[4] = {"Pos", "DirX", "DirY", "DirZ"};
    CastReportTable table(CastReportStyle_SecondThird);
    for (int i = 0; i < 4; ++i) {
        CastReportTableRow row;
        row.setText(1, names[i]);
        row.setNumber(2, bulkheadStation(segment));
        setXYZ(row, 6, pre[i]);
        if (asCast)
            setXYZ(row, 9, frame.asCastCell(pre[i], post[i]));
        table.appendRow(row);
    }
    return table;
}

CastReportTable mouldCpTable(const OutputFrame& frame) {
    CastReportTable table(CastReportStyle_SecondThird);
    for (const CpPosJointBH& point : frame.segment->m_slMouldCpList) {
        CastReportTableRow row;
        row.setText(1, point.m_name.text());
        setXYZ(row, 6, frame.settings->toUnitsVec(point.m_posIdeal));
        if (point.m_posRealSkipped == 1)
            row.setSkipped9();
        else
            setXYZ(row, 9, frame.settings->toUnitsVec(point.m_posReal));
        table.appendRow(row);
    }
    return table;
}

bool hasMouldCpTable(const OutputFrame& frame) {
    return frame.mould && frame.segment->m_slMouldCpList.count() > 0 && !frame.segment->m_longLinePrep;
}

bool hasSecondaryBulkhead(const FinSegment& segment) {
    return !segment.m_finSegPre && !segment.m_jointBHName.isBlank() && !(segment.m_jointBHName == "Primitive");
}

CastReportTable secondaryBulkheadTable(const OutputFrame& frame) {
    CastReportTable table(CastReportStyle_SecondThird);
    for (const CpPosJointBH& point : frame.segment->m_cpPosJointBHAll) {
        CastReportTableRow row;
        row.setText(1, point.m_name.text());
        const AiPoint3D so = frame.position(point.m_posIdeal, false);
        setXYZ(row, 6, so);
        if (point.m_posRealSkipped == 1)
            row.setSkipped9();
        else
            setXYZ(row, 9, frame.asCastCell(so, frame.position(point.m_posReal, true)));
        table.appendRow(row);
    }
    return table;
}

// Title at y + 3 and table at y + 17; returns the y below it.
int titledTable(AiPrintPage& page, const char* title, CastReportTable& table, int y, int& number) {
    text(page, kTitleX, y + 3, title);
    number = table.numberRows(number);
    drawTable(page, table, y + 17);
    return y + 17 + table.rowCount() * kRowHeight;
}

} // namespace

void printCastingStatisticsPage(CYGeneralReportContext& context, const FinSegment& segment) {
    if (segment.m_state <= FinSegState_PreCastSurvey)
        return;
    const OutputFrame frame = outputFrame(context, segment, true);
    CYSettings& settings = *frame.settings;
    AiPrintPage* page = context.report.appendPage();
    AiPrintTextJunk* block = writeGeneralPageHead(*page, "Casting statistics", context.bridgeName, segment);
    aiPrintTextJunkAddText(block, 0, 20, 56, "Bulkhead at station %.3lf", bulkheadStation(segment));
    aiPrintTextJunkAddText(block, 0, 20, 70, "%s", conjugateLine(segment).text());
    aiPrintTextJunkAddText(
        block, 0, 20, 84, "%s, %s%s", coordinateText(frame).text(), unitText(settings),
        settings.TypeOfOutCoordsReport == OutCoords_Global ? " (global coordinates not supported in this output)" : "");
    const int last = writeAlignmentLines(*page, frame, 112);
    int c = last < 112 ? 112 : last + kRowHeight;

    if (frame.mould || hasSecondaryBulkhead(segment)) {
        text(*page, 282, c + 17, "Setting out (SO)");
        text(*page, 507, c + 17, "As cast (AC)");
        drawTable(*page, headerTable(CastReportStyle_SecondThird, kSystemTitles), c + 31);
        c += 45;
        int number = 1;
        if (frame.mould) {
            CastReportTable system = mouldSystemTable(frame);
            text(*page, kTitleX, c + 3, "MOULD System");
            drawTable(*page, system, c + 17);
            c += 17 + system.rowCount() * kRowHeight;
        }
        if (hasMouldCpTable(frame)) {
            CastReportTable cps = mouldCpTable(frame);
            c = titledTable(*page, "MOULD CP", cps, c, number);
        }
        if (hasSecondaryBulkhead(segment)) {
            CastReportTable bulkhead = secondaryBulkheadTable(frame);
            AIString title;
            title.appendFormat("Sec-Bulkhead '%s' ControlPoints", segment.m_jointBHName.text());
            number = 1;
            c = titledTable(*page, title.text(), bulkhead, c, number);
        }
    }

    const double* baseMatch = &settings.m_alertTolerances[CYAlert_BaseMatch];
    text(*page, 20, c + 14, "Segment");
    text(*page, 282, c + 17, "Setting out (SO)");
    text(*page, 507, c + 17, "As cast (AC)");
    text(*page, 732, c + 17, "AC - SO");
    drawTable(*page, headerTable(CastReportStyle_All, kStatisticsTitles), c + 35);
    CastReportTable body(CastReportStyle_All);
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
            if (cp.m_posRealSkipped)
                continue;
            const AiPoint3D so = frame.position(cp.m_posLocal2, false);
            const AiPoint3D ac = frame.position(cp.m_posReal, true);
            CastReportTableRow row;
            row.setText(1, cp.m_name.text());
            row.setNumber(2, cp.m_station);
            setXYZ(row, 3, so);
            setXYZ(row, 6, ac);
            setXYZ(row, 9, ac - so);
            if (cyVecDiffExceeds(cp.m_posReal, cp.m_posLocal2, baseMatch))
                row.setText(12, "exceed");
            body.appendRow(row);
        }
    body.numberRows(1);
    drawTable(*page, body, c + 56);
    if (!segment.m_finSegPre)
        return;

    const int e = c + 56 + body.rowCount() * kRowHeight;
    double tolerance[kCyToleranceGroupSize];
    cyMinTolerances(tolerance, &settings.m_alertTolerances[CYAlert_DiscrSecConj],
                    &settings.m_alertTolerances[CYAlert_RigidSecConj]);
    text(*page, 20, e + 28, "Conj. segment");
    text(*page, 282, e + 31, "Setting out (SO)");
    text(*page, 507, e + 31, "As cast (AC)");
    text(*page, 732, e + 31, "AC - SO");
    drawTable(*page, headerTable(CastReportStyle_All, kStatisticsTitles), e + 49);
    CastReportTable conjugate(CastReportStyle_All);
    for (const CpPosPreSeg& point : segment.m_cpPosPreSegAll) {
        const int mode = point.m_posRealSkipped;
        if (mode == CYFitMode_SkipAll)
            continue;
        const AiPoint3D so = frame.position(point.m_pos, false);
        const AiPoint3D ac = frame.position(point.m_posReal, true);
        const AiPoint3D diff = ac - so;
        const AiPoint3D localDiff = point.m_posReal - point.m_pos;
        CastReportTableRow row;
        row.setText(1, point.m_name.text());
        row.setNumber(2, point.m_station);
        setXYZ(row, 3, so);
        setXYZ(row, 6, ac);
        setXYZ(row, 9, diff);
        const bool skips[3] = {cyFitModeSkipsX(mode), cyFitModeSkipsY(mode), cyFitModeSkipsZ(mode)};
        const double d[3] = {localDiff.x, localDiff.y, localDiff.z};
        bool exceed = false;
        for (int axis = 0; axis < 3; ++axis) {
            if (skips[axis]) {
                row.setText(6 + axis, "skipped");
                row.setText(9 + axis, "skipped");
            } else if (std::fabs(d[axis]) > tolerance[axis]) {
                exceed = true;
            }
        }
        if (exceed)
            row.setText(12, "exceed");
        conjugate.appendRow(row);
    }
    conjugate.numberRows(1);
    drawTable(*page, conjugate, e + 70);
}

namespace {

const double kStationMatch = 0.001; // metres

const char* asCastTypeText(int type) {
    return type == 0 ? "Offset" : type == 1 ? "Absolute" : "undefined";
}

// Control-point rows of the system page split by kind: bulkhead, middle, joint.
struct KindTables {
    CastReportTable bulkhead{CastReportStyle_SecondThird};
    CastReportTable middle{CastReportStyle_SecondThird};
    CastReportTable joint{CastReportStyle_SecondThird};
};

void fillSystemRows(const OutputFrame& frame, KindTables& tables) {
    const FinSegment& segment = *frame.segment;
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
            CastReportTableRow row;
            row.setText(1, cp.m_name.text());
            row.setNumber(2, cp.m_station);
            const AiPoint3D so = frame.position(cp.m_posLocal2, false);
            if (segment.m_state > FinSegState_CastingCurve)
                setXYZ(row, 6, so);
            if (segment.m_state > FinSegState_PreCastSurvey) {
                if (cp.m_posRealSkipped)
                    row.setSkipped9();
                else
                    setXYZ(row, 9, frame.asCastCell(so, frame.position(cp.m_posReal, true)));
            }
            (cp.m_jointMarker == CYJointMarker_Joint2   ? tables.bulkhead
             : cp.m_jointMarker == CYJointMarker_Joint1 ? tables.joint
                                                        : tables.middle)
                .appendRow(row);
        }
}

// The conjugate segment's points: at its joint with this segment (V), between, at its far end (O).
void fillConjugateRows(const OutputFrame& frame, KindTables& tables) {
    const FinSegment& segment = *frame.segment;
    const FinSegment& pre = *segment.m_finSegPre;
    const bool endMatches = std::fabs(pre.m_stationEnd - segment.m_stationStart) < kStationMatch ||
                            std::fabs(pre.m_stationEnd - segment.m_stationEnd) < kStationMatch;
    const double v = endMatches ? pre.m_stationEnd : pre.m_stationStart;
    const double o = endMatches ? pre.m_stationStart : pre.m_stationEnd;
    for (const CpPosPreSeg& point : segment.m_cpPosPreSegAll) {
        CastReportTableRow row;
        row.setText(1, point.m_name.text());
        row.setNumber(2, point.m_station);
        const AiPoint3D so = frame.position(point.m_pos, false);
        setXYZ(row, 6, so);
        setXYZ(row, 9, frame.asCastCell(so, frame.position(point.m_posReal, true)));
        if (point.m_posRealSkipped != 0)
            row.setText(12, cyFitModeText(point.m_posRealSkipped));
        const bool atV = std::fabs(point.m_station - v) < kStationMatch;
        const bool atO = std::fabs(point.m_station - o) < kStationMatch;
        (atO ? tables.joint : atV ? tables.bulkhead : tables.middle).appendRow(row);
    }
}

CastReportTable globalPointRows(const OutputFrame& frame) {
    const FinSegment& segment = *frame.segment;
    CastReportTable table(CastReportStyle_SecondThird);
    for (const CpPosGlobPoint& point : segment.m_cpPosGlobPointAll) {
        CastReportTableRow row;
        row.setText(1, point.m_name.text());
        const AiPoint3D so = frame.m == OutCoords_Global
                                 ? frame.settings->toUnitsVec(point.m_posIdeal)
                                 : frame.position(cpGlobalToLocal(point.m_posIdeal, segment.m_sysCastSO), false);
        if (segment.m_state > FinSegState_CastingCurve)
            setXYZ(row, 6, so);
        if (segment.m_state > FinSegState_PreCastSurvey) {
            if (point.m_posRealSkipped)
                row.setSkipped9();
            else
                setXYZ(row, 9, frame.asCastCell(so, frame.position(point.m_posReal, true)));
        }
        table.appendRow(row);
    }
    return table;
}

} // namespace

void printSystemPage(CYGeneralReportContext& context, AiPrintPage* page, const FinSegment& segment) {
    if (segment.m_state <= FinSegState_CastingCurve)
        return;
    const OutputFrame frame = outputFrame(context, segment, false);
    CYSettings& settings = *frame.settings;
    AiPrintTextJunk* block = writeGeneralPageHead(*page, "System", context.bridgeName, segment);
    aiPrintTextJunkAddText(block, 0, 20, 56, "Bulkhead at station %.3lf", bulkheadStation(segment));
    aiPrintTextJunkAddText(block, 0, 20, 70, "%s", conjugateLine(segment).text());
    aiPrintTextJunkAddText(block, 0, 20, 84, "%s, %s, as cast data type: %s", coordinateText(frame).text(),
                           unitText(settings), asCastTypeText(settings.TypeOfOutMeas));
    int c = 84;
    if (frame.m != OutCoords_Global)
        c = std::max(c, writeAlignmentLines(*page, frame, 98));

    text(*page, 282, c + 17, "Setting out");
    text(*page, 507, c + 17, "As cast");
    drawTable(*page, headerTable(CastReportStyle_SecondThird, kSystemTitles), c + 31);
    int d = c + 45;
    if (frame.mould) {
        CastReportTable system = mouldSystemTable(frame);
        text(*page, kTitleX, d + 3, "MOULD System");
        verticalWord(*page, d + 3, "MOULD");
        drawTable(*page, system, d + 17);
        d += 17 + system.rowCount() * kRowHeight;
    }
    int number = 1;
    if (hasMouldCpTable(frame)) {
        CastReportTable cps = mouldCpTable(frame);
        d = titledTable(*page, "MOULD CP", cps, d, number);
    }

    KindTables cps;
    fillSystemRows(frame, cps);
    number = 1;
    text(*page, kTitleX, d + 17, "BULKHEAD ControlPoints");
    verticalWord(*page, d + 17, "MATCHSEGMENT");
    number = cps.bulkhead.numberRows(number);
    drawTable(*page, cps.bulkhead, d + 31);
    d += cps.bulkhead.rowCount() * kRowHeight + 31;
    if (cps.middle.rowCount() > 0)
        d = titledTable(*page, "MIDDLE ControlPoints", cps.middle, d, number);
    int m = titledTable(*page, "JOINT ControlPoints", cps.joint, d, number) + 14;

    if (hasSecondaryBulkhead(segment)) {
        CastReportTable bulkhead = secondaryBulkheadTable(frame);
        if (bulkhead.rowCount() > 0) {
            AIString title;
            title.appendFormat("Sec-Bulkhead '%s' ControlPoints", segment.m_jointBHName.text());
            m = titledTable(*page, title.text(), bulkhead, m, number);
        }
    }
    if (segment.m_finSegPre) {
        KindTables conj;
        fillConjugateRows(frame, conj);
        text(*page, kTitleX, m + 17, "JOINT-CONJUGATE SEGMENT");
        verticalWord(*page, m + 17, "CONJSEGMENT");
        number = conj.bulkhead.numberRows(number);
        drawTable(*page, conj.bulkhead, m + 31);
        m += conj.bulkhead.rowCount() * kRowHeight + 31;
        if (conj.middle.rowCount() > 0)
            m = titledTable(*page, "MIDDLE-CONJUGATE SEGMENT", conj.middle, m, number);
        m = titledTable(*page, "CONJUGATE SEGMENT END", conj.joint, m, number);
    }
    if (segment.m_cpPosGlobPointAll.count() > 0) {
        CastReportTable globals = globalPointRows(frame);
        text(*page, kTitleX, m + 17, "GlobalPoints");
        number = globals.numberRows(number);
        drawTable(*page, globals, m + 31);
        m += globals.rowCount() * kRowHeight + 31;
    }
    if (segment.m_cpPosGlobLinesAll.count() > 0) {
        text(*page, kTitleX, m + 17, "GlobalLines are not yet printed! Please refer to 'Data' in GUI.");
        m += kRowHeight;
    }
    if (segment.m_cpPosTargLinesAll.count() > 0)
        text(*page, kTitleX, m + 17, "TargetLines are not yet printed! Please refer to 'Data' in GUI.");
}
