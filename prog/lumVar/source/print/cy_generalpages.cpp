// The coordinate pages of the general report: global, system and casting statistics.
#include "cp_system3d.h"
#include "cy_alignment.h"
#include "cy_castreporttable.h"
#include "cy_diadata.h"
#include "cy_generalreport.h"
#include "cy_segstate.h"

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
