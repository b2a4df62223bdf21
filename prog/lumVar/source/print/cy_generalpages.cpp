// The coordinate pages of the general report: global, system and casting statistics.
#include "model/cp_system3d.h"
#include "model/cy_alignment.h"
#include "model/cy_diadata.h"
#include "model/cy_segstate.h"
#include "print/cy_castreporttable.h"
#include "print/cy_generalreport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Together these place the grid: column k starts at 20 + k * 75, so the three triples begin at
// 245, 470 and 695 and the twelfth column ends at 920. The caption positions in PageFlow::drawHead
// are written as numbers and must be moved along when these change.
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
    // Opens a text block of its own for each text, so the page must be the current one; after a
    // possible page break take it from PageFlow::page().
    aiPrintTextJunkAddText(page.appendTextJunk(), 0, x, y, "%s", value);
}

// A word written downwards, one character every 10 units.
void verticalWord(AiPrintPage& page, int y, const char* word) {
    AiPrintTextJunk* block = page.appendTextJunk();
    for (int i = 0; word[i]; ++i)
        aiPrintTextJunkAddText(block, 0, kVerticalX, y + i * kVerticalStep, "%c", word[i]);
}

// Builds a one-row table from the titles. The index is tested before titles[c] is read, because a
// list of all thirteen titles has no null at its end.
CastReportTable headerTable(int style, const char* const* titles) {
    CastReportTable table(style);
    CastReportTableRow row;
    for (int c = 0; c < kCastReportCells && titles[c]; ++c)
        row.setText(c, titles[c]);
    table.appendRow(row);
    return table;
}

// Twelve titles and a closing null: the comment cell of CastReportStyle_NoComment gets no title.
const char* const kGlobalTitles[] = {"ID", "CP/Def", "Station", "X", "Y", "Z", "X", "Y", "Z", "X", "Y", "Z", nullptr};

// first is the cell index of the triple, not a printed column: in CastReportStyle_SecondThird
// cells 6..8 appear in columns 3..5. Any value other than 3 and 6 writes cells 9..11.
void setXYZ(CastReportTableRow& row, int first, const AiPoint3D& v) {
    if (first == 3)
        row.setXYZ3(v.x, v.y, v.z);
    else if (first == 6)
        row.setXYZ6(v.x, v.y, v.z);
    else
        row.setXYZ9(v.x, v.y, v.z);
}

const int kPageBottom = kGeneralPageBottom;
// Where a continuation page puts the captions of the table in progress, below the head lines.
const int kContinuedCaptionY = 73;

// The captions over the column groups and the header table of a page's tables; a continuation page repeats them.
struct TableHead {
    const char* label;       // at x 20, 3 above the captions; may be null
    const char* captions[3]; // at x 282, 507, 732; null ones are left out
    int style;
    const char* const* titles;
    int headerDy; // header table below the captions
    int bodyDy;   // first row below the captions
};

// Draws a page's tables downwards. A table that would pass the page's bottom continues on a new page with the same
// title, head lines, captions and header table; what fits stays where it was.
class PageFlow {
public:
    // Keeps references to context and segment, and later a pointer to the table head, so all of
    // them must outlive the flow. The page passed in must already have its head lines.
    PageFlow(CYGeneralReportContext& context, AiPrintPage* page, const char* kind, const FinSegment& segment)
        : m_context(context), m_page(page), m_kind(kind), m_segment(segment) {}

    AiPrintPage& page() { return *m_page; }

    // The head at captionY, its first row's y returned; on a new page when not even one row fits below it.
    int tableHead(const TableHead& head, int captionY) {
        // Stored before the space test, so that newPage draws this head and not the one of the
        // table before. It then stays in force for every later page break until the next tableHead
        // call.
        m_head = &head;
        if (captionY + head.bodyDy + kRowHeight > kPageBottom)
            return newPage();
        drawHead(captionY);
        return captionY + head.bodyDy;
    }
    // y when need more units fit below it, else the top of a new page.
    int room(int y, int need) { return y + need <= kPageBottom ? y : newPage(); }
    // The table's rows from y on; the y below its last row, on the page it ends on.
    int rows(const CastReportTable& table, int y) {
        // Whole rows that fit between y and the bottom. It is zero or less when y is already at or
        // past the bottom; then the loop below draws nothing here and moves on to a new page.
        int fit = (kPageBottom - y) / kRowHeight;
        // The usual case, a table that fits as a whole. An empty table draws nothing and returns y
        // unchanged.
        if (table.rowCount() <= fit) {
            drawTable(*m_page, table, y);
            return y + table.rowCount() * kRowHeight;
        }
        // Splits a long table. With room for 5 rows, 12 rows and 20 rows per new page, the first 5
        // stay here and the other 7 go to the next page, and the result is the y below the
        // seventh. IDs must be set before this, since the parts copy the rows as they are.
        auto it = table.rows().begin();
        int left = table.rowCount();
        for (;;) {
            if (fit > 0) {
                CastReportTable part(table.style());
                for (int r = 0; r < fit && left > 0; ++r, ++it, --left)
                    part.appendRow(*it);
                drawTable(*m_page, part, y);
                y += part.rowCount() * kRowHeight;
            }
            // Tested before the page break, so no empty continuation page follows a table that
            // ends exactly at the bottom, or an empty one.
            if (left == 0)
                return y;
            // A fresh page must have room for at least one row below its head; with none, left
            // would never shrink and the loop would not end.
            y = newPage();
            fit = (kPageBottom - y) / kRowHeight;
        }
    }
    // Title at y + 3, the rows from y + 17 (numbered on from number unless null); the title goes with the first row.
    int titled(const char* title, CastReportTable& table, int y, int* number) {
        // Reserves the title's 17 units and one row. An empty table still gets its title and uses
        // up the 17 units.
        y = room(y, 17 + kRowHeight);
        text(*m_page, kTitleX, y + 3, title);
        // Numbering goes on across tables: if *number is 5 and the table has two rows, they become
        // 5 and 6 and *number becomes 7. A null pointer leaves the ID cells as they are.
        if (number)
            *number = table.numberRows(*number);
        return rows(table, y + 17);
    }

private:
    void drawHead(int captionY) {
        // Without a tableHead call yet there is nothing to repeat, and a continuation page gets
        // its head lines only.
        if (!m_head)
            return;
        if (m_head->label)
            text(*m_page, 20, captionY - 3, m_head->label);
        // Each caption stands 37 units right of the start of its triple: 245, 470 and 695 give
        // 282, 507 and 732.
        const int x[3] = {282, 507, 732};
        for (int i = 0; i < 3; ++i)
            if (m_head->captions[i])
                text(*m_page, x[i], captionY, m_head->captions[i]);
        drawTable(*m_page, headerTable(m_head->style, m_head->titles), captionY + m_head->headerDy);
    }
    int newPage() {
        // From here on page() is another page. Code that kept the old page pointer would go on
        // writing on the page before, so callers ask the flow again after room, titled, rows or
        // tableHead.
        m_page = m_context.report.appendPage();
        writeGeneralPageHead(*m_page, m_kind, m_context.bridgeName, m_segment);
        drawHead(kContinuedCaptionY);
        // The y of the first table row on the new page: with a bodyDy of 28 it is 73 + 28 = 101.
        return kContinuedCaptionY + (m_head ? m_head->bodyDy : 0);
    }

    CYGeneralReportContext& m_context;
    AiPrintPage* m_page;
    const char* m_kind;
    const FinSegment& m_segment;
    const TableHead* m_head = nullptr;
};

} // namespace

namespace {

// "Conjugate segment: name %s, index %d" or "Base segment".
AIString conjugateLine(const FinSegment& segment) {
    // A null m_finSegPre marks a base segment, one without a conjugate segment; the pointer is
    // tested before its name is read.
    AIString line;
    if (segment.m_finSegPre)
        line.appendFormat("Conjugate segment: name %s, index %d", segment.m_finSegPre->m_name.text(),
                          segment.m_finSegPre->m_segIndex);
    else
        line = "Base segment";
    return line;
}

// The height a vertical word takes below its first character.
int wordHeight(const char* word) {
    // Used with PageFlow::room so that a vertical word is not split by a page break:
    // "MATCHSEGMENT" has 12 characters and takes 120 units.
    return static_cast<int>(std::strlen(word)) * kVerticalStep;
}

// The notes on global and target lines, each 17 below the last y; returns the y after them.
int writeNotPrintedLines(PageFlow& flow, const FinSegment& segment, int y) {
    // These item kinds have no table in the report, so a note tells the reader where to look. Each
    // note checks its own room, because the first may have used the last space on the page.
    if (segment.m_cpPosGlobLinesAll.count() > 0) {
        y = flow.room(y, 17);
        text(flow.page(), kTitleX, y + 17, "GlobalLines are not yet printed! Please refer to 'Data' in GUI.");
        y += kRowHeight;
    }
    if (segment.m_cpPosTargLinesAll.count() > 0) {
        y = flow.room(y, 17);
        text(flow.page(), kTitleX, y + 17, "TargetLines are not yet printed! Please refer to 'Data' in GUI.");
        y += kRowHeight;
    }
    return y;
}

// Header table 14 below the captions and first body row at 28, so the body joins a 14-unit header
// row directly.
const TableHead kGlobalHead = {
    nullptr, {"Casting curve (CC)", "Setting out (SO)", "As cast (AC)"}, CastReportStyle_NoComment, kGlobalTitles, 14,
    28};
// Here the body starts at 35, which leaves a gap of 7 units below the header row.
const TableHead kGlobalErrorHead = {
    nullptr,
    {"Updated Casting Curve (UCC)", "Casting Error (CastErr = AC - UCC)", "Setting Error (SetErr = UCC - CC)"},
    CastReportStyle_NoComment,
    kGlobalTitles,
    14,
    35};

} // namespace

// Prints control points and global points with their casting-curve, setting-out and as-cast
// positions side by side, then on request a table of casting and setting errors. The caller
// supplies the first page; the flow appends more when the tables need them.
void printGlobalPage(CYGeneralReportContext& context, AiPrintPage* page, const FinSegment& segment) {
    CYSettings& settings = context.model.m_settings;
    AiPrintTextJunk* block = writeGeneralPageHead(*page, "Global", context.bridgeName, segment);
    aiPrintTextJunkAddText(block, 0, 20, 56, "%s", conjugateLine(segment).text());
    aiPrintTextJunkAddText(block, 0, 20, 98, "Global coordinates, %s",
                           settings.TypeOfUnits == CYUnits_Millimetres ? "dim [mm]" : "dim [m]");
    PageFlow flow(context, page, "Global", segment);
    int y = flow.tableHead(kGlobalHead, 129);

    // Columns of a stage not yet reached stay empty, and draw skips blank cells, so the same page
    // layout serves every state.
    const bool setOut = segment.m_state > FinSegState_CastingCurve;
    const bool asCast = segment.m_state > FinSegState_PreCastSurvey;
    CastReportTable bulkhead(CastReportStyle_NoComment), middle(CastReportStyle_NoComment),
        joint(CastReportStyle_NoComment);
    // Sorts the points by joint marker while reading them: Joint2 goes to the bulkhead table,
    // Joint1 to the joint table, any other marker to the middle table.
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
            CastReportTableRow row;
            row.setText(1, cp.m_name.text());
            row.setNumber(2, cp.m_station);
            setXYZ(row, 3, settings.toUnitsVec(cpLocalToGlobal(cp.m_posLocal, segment.m_sysCastCC)));
            if (setOut)
                setXYZ(row, 6, settings.toUnitsVec(cpLocalToGlobal(cp.m_posLocal2, segment.m_sysCastSO)));
            // The skipped flag counts only once the segment is as cast; before that the cells stay
            // empty and do not read "skipped".
            if (asCast && cp.m_posRealSkipped)
                row.setSkipped9();
            else if (asCast)
                setXYZ(row, 9, settings.toUnitsVec(cpLocalToGlobal(cp.m_posReal, segment.m_sysCastAC)));
            (cp.m_jointMarker == CYJointMarker_Joint2   ? bulkhead
             : cp.m_jointMarker == CYJointMarker_Joint1 ? joint
                                                        : middle)
                .appendRow(row);
        }
    // Room is made for the vertical word and not just for the title, so that the word stands on
    // one page beside the first rows. Without it the letters could run past the page's bottom.
    y = flow.room(y, 17 + wordHeight("MATCHSEGMENT"));
    text(flow.page(), kTitleX, y + 3, "BULKHEAD ControlPoints");
    verticalWord(flow.page(), y + 17, "MATCHSEGMENT");
    // One sequence runs through all tables of this part. With four bulkhead, two middle and four
    // joint points the IDs are 1..4, 5..6 and 7..10, and the global points go on from 11.
    int number = bulkhead.numberRows(1);
    y = flow.rows(bulkhead, y + 17);
    if (middle.rowCount() > 0)
        y = flow.titled("MIDDLE ControlPoints", middle, y, &number);
    y = flow.titled("JOINT ControlPoints", joint, y, &number) + 14;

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
        y = flow.titled("Global points", globals, y + 14, &number);
    }
    y = writeNotPrintedLines(flow, segment, y);

    // The error table needs measured positions, so it is left out before the as-cast state even
    // when the setting asks for it.
    if (!asCast || !settings.OutCastingErr)
        return;
    // Replaces the head kept by the flow, so continuation pages of the error table repeat the
    // error captions.
    y = flow.tableHead(kGlobalErrorHead, y + 17);
    CastReportTable errors(CastReportStyle_NoComment);
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps) {
            // Without a measured position neither AC nor the casting error exists, so the point
            // gets no row here, unlike in the table above.
            if (cp.m_posRealSkipped)
                continue;
            const AiPoint3D cc = cpLocalToGlobal(cp.m_posLocal, segment.m_sysCastCC);
            const AiPoint3D ac = cpLocalToGlobal(cp.m_posReal, segment.m_sysCastAC);
            const AiPoint3D ucc = cyPointOfDataState(cp, segment, 1, false);
            CastReportTableRow row;
            row.setText(1, cp.m_name.text());
            row.setNumber(2, cp.m_station);
            setXYZ(row, 3, settings.toUnitsVec(ucc));
            // The two errors add up to AC - CC. In metres, with CC 10.000, UCC 10.002 and AC
            // 10.005, the casting error is 0.003 and the setting error 0.002.
            setXYZ(row, 6, settings.toUnitsVec(ac - ucc));
            setXYZ(row, 9, settings.toUnitsVec(ucc - cc));
            errors.appendRow(row);
        }
    // Numbering starts again at 1 and counts only points that were not skipped, so an ID here need
    // not match the one in the table above.
    errors.numberRows(1);
    flow.rows(errors, y);
}

namespace {

const char* const kSystemTitles[] = {"ID", "CP/Def", "Station", "X", "Y", "Z", "X", "Y", "Z", "X", "Y", "Z", "Comment"};
const char* const kStatisticsTitles[] = {"ID", "CP/Def", "Station", "X",  "Y",  "Z",    "X",
                                         "Y",  "Z",      "DX",      "DY", "DZ", "Alert"};

// The values are compared with the integer setting TypeOfOutCoordsReport, so they must keep
// matching what that setting stores.
enum OutCoords { OutCoords_Global = 0, OutCoords_CastingYard = 1, OutCoords_Local = 2 };

// How a page prints local points: the output system and whether the mould systems take part.
struct OutputFrame {
    // Both pointers refer to objects of the caller, so a frame is valid only while the segment and
    // the settings exist.
    const FinSegment* segment;
    CYSettings* settings;
    int m;
    bool mould; // m 1 with a mould other than "Local"

    // A local set-out (asCast false) or as-cast point in the output system and unit.
    AiPoint3D position(const AiPoint3D& local, bool asCast) const {
        AiPoint3D p;
        if (m == OutCoords_Global) {
            // A local point becomes global through the casting system of its own stage: as-cast
            // points through AC, set-out points through SO.
            p = cpLocalToGlobal(local, asCast ? segment->m_sysCastAC : segment->m_sysCastSO);
        } else {
            // The other systems start from the point with the segment's alignment undone. With a
            // mould it is then carried into the mould system before or after casting; without one
            // the result stays local.
            cyUndoSegAlignment(segment->m_segAlignment, p, local);
            if (mould)
                p = cpLocalToGlobal(p, asCast ? segment->m_mouldPostCast : segment->m_mouldPreCast);
        }
        // The unit is converted last, after the transformations, so that the systems' origins and
        // the points are in the same unit when combined.
        return settings->toUnitsVec(p);
    }
    // AC - SO with the Offset type, else AC.
    AiPoint3D asCastCell(const AiPoint3D& so, const AiPoint3D& ac) const {
        // With SO 5.000 and AC 5.003 the cell shows 0.003 for type 0 and 5.003 for any other
        // value. Both arguments must already be in the output system and unit.
        return settings->TypeOfOutMeas == 0 ? ac - so : ac;
    }
};

// Settles which coordinate system is really used. The order of the two steps matters: a statistics
// page asked for global coordinates first changes to the casting yard, and with a mould named
// "Local" then on to local coordinates.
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

// Names the system actually used, after outputFrame's changes, not the one chosen in the settings.
// A value outside the three known ones gives an empty text.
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
    // Types 1 and 3 have the bulkhead at the end station; all other types have it at the start
    // station.
    return segment.m_type == 1 || segment.m_type == 3 ? segment.m_stationEnd : segment.m_stationStart;
}

// The alignment lines from y on; returns the y of the last line written, or y - 14 without any.
int writeAlignmentLines(AiPrintPage& page, const OutputFrame& frame, int y) {
    const CYSegAlignment& align = frame.segment->m_segAlignment;
    // Starts one row above y, so each active alignment moves down first and then writes. For y =
    // 112 the result is 98 with no line, 112 with one and 126 with both.
    int last = y - kRowHeight;
    AiPrintTextJunk* block = page.appendTextJunk();
    if (align.m_hzAlActive) {
        last += kRowHeight;
        // The angle is stored in radians and printed in degrees.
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
    // The mould systems store only Y and Z, so the X direction is worked out as their cross
    // product.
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
        // All four rows carry the bulkhead station, since the mould system as a whole belongs to
        // that place.
        row.setNumber(2, bulkheadStation(segment));
        setXYZ(row, 6, pre[i]);
        // The cells show either the change or the new values, following the data type setting; for
        // the direction rows the change is a difference of vector components, not an angle.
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
        // Taken as stored, with the unit converted but without frame.position, so neither
        // alignment nor mould system is applied to these points.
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
    // Needs a real mould in the output, at least one point and a segment that is not prepared for
    // the long line.
    return frame.mould && frame.segment->m_slMouldCpList.count() > 0 && !frame.segment->m_longLinePrep;
}

bool hasSecondaryBulkhead(const FinSegment& segment) {
    // Only a base segment can have one, so this table and the conjugate tables exclude each other.
    // A blank name and the name "Primitive" both mean there is nothing to print.
    return !segment.m_finSegPre && !segment.m_jointBHName.isBlank() && !(segment.m_jointBHName == "Primitive");
}

CastReportTable secondaryBulkheadTable(const OutputFrame& frame) {
    CastReportTable table(CastReportStyle_SecondThird);
    for (const CpPosJointBH& point : frame.segment->m_cpPosJointBHAll) {
        CastReportTableRow row;
        row.setText(1, point.m_name.text());
        // Kept in a variable because it is needed twice: for the setting-out cells and as the base
        // of the offset in the as-cast cells.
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

const TableHead kMouldHead = {
    nullptr, {"Setting out (SO)", "As cast (AC)", nullptr}, CastReportStyle_SecondThird, kSystemTitles, 14, 28};
// The header table sits 18 below the captions and the body at 39, which leaves 7 units between a
// 14-unit header row and the first body row. The label goes 3 above the captions.
const TableHead kSegmentHead = {
    "Segment", {"Setting out (SO)", "As cast (AC)", "AC - SO"}, CastReportStyle_All, kStatisticsTitles, 18, 39};
const TableHead kConjugateHead = {
    "Conj. segment", {"Setting out (SO)", "As cast (AC)", "AC - SO"}, CastReportStyle_All, kStatisticsTitles, 18, 39};
const TableHead kSystemHead = {
    nullptr, {"Setting out", "As cast", nullptr}, CastReportStyle_SecondThird, kSystemTitles, 14, 28};

} // namespace

// Compares set-out and measured positions of the segment and of its conjugate segment and flags
// those beyond tolerance. It appends its own first page, but only after the state test, so a
// segment not yet cast leaves no empty page.
void printCastingStatisticsPage(CYGeneralReportContext& context, const FinSegment& segment) {
    if (segment.m_state <= FinSegState_PreCastSurvey)
        return;
    const OutputFrame frame = outputFrame(context, segment, true);
    CYSettings& settings = *frame.settings;
    AiPrintPage* page = context.report.appendPage();
    AiPrintTextJunk* block = writeGeneralPageHead(*page, "Casting statistics", context.bridgeName, segment);
    aiPrintTextJunkAddText(block, 0, 20, 56, "Bulkhead at station %.3lf", bulkheadStation(segment));
    aiPrintTextJunkAddText(block, 0, 20, 70, "%s", conjugateLine(segment).text());
    // The note follows the setting, not the frame, because outputFrame has already replaced global
    // coordinates by another system.
    aiPrintTextJunkAddText(
        block, 0, 20, 84, "%s, %s%s", coordinateText(frame).text(), unitText(settings),
        settings.TypeOfOutCoordsReport == OutCoords_Global ? " (global coordinates not supported in this output)" : "");
    const int last = writeAlignmentLines(*page, frame, 112);
    // Without alignment lines c stays at 112; with one it is 126 and with two 140. The next
    // captions go 17 below that.
    int c = last < 112 ? 112 : last + kRowHeight;
    PageFlow flow(context, page, "Casting statistics", segment);

    // The mould head is drawn only when at least one table will stand under it.
    if (frame.mould || hasSecondaryBulkhead(segment)) {
        c = flow.tableHead(kMouldHead, c + 17);
        int number = 1;
        if (frame.mould) {
            CastReportTable system = mouldSystemTable(frame);
            c = flow.titled("MOULD System", system, c, nullptr);
        }
        if (hasMouldCpTable(frame)) {
            CastReportTable cps = mouldCpTable(frame);
            c = flow.titled("MOULD CP", cps, c, &number);
        }
        if (hasSecondaryBulkhead(segment)) {
            CastReportTable bulkhead = secondaryBulkheadTable(frame);
            AIString title;
            title.appendFormat("Sec-Bulkhead '%s' ControlPoints", segment.m_jointBHName.text());
            // The secondary bulkhead is numbered from 1 again, whether or not mould points came
            // before it.
            number = 1;
            c = flow.titled(title.text(), bulkhead, c, &number);
        }
    }

    // Points to the first entry of the base-match group in the shared tolerance array, so the
    // group's entries must lie one after another.
    const double* baseMatch = &settings.m_alertTolerances[CYAlert_BaseMatch];
    const int bodyY = flow.tableHead(kSegmentHead, c + 17);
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
            // The test uses the local positions as stored, not so and ac. The alert therefore does
            // not depend on the output system or on the chosen unit.
            if (cyVecDiffExceeds(cp.m_posReal, cp.m_posLocal2, baseMatch))
                row.setText(12, "exceed");
            body.appendRow(row);
        }
    body.numberRows(1);
    const int e = flow.rows(body, bodyY);
    // A base segment has no conjugate segment to compare with, so its page ends here.
    if (!segment.m_finSegPre)
        return;

    // One set of limits built from the discrete and the rigid conjugate group. It is indexed by
    // axis below, so the group size must be at least 3.
    double tolerance[kCyToleranceGroupSize];
    cyMinTolerances(tolerance, &settings.m_alertTolerances[CYAlert_DiscrSecConj],
                    &settings.m_alertTolerances[CYAlert_RigidSecConj]);
    const int conjY = flow.tableHead(kConjugateHead, e + 31);
    CastReportTable conjugate(CastReportStyle_All);
    for (const CpPosPreSeg& point : segment.m_cpPosPreSegAll) {
        const int mode = point.m_posRealSkipped;
        // A point with every axis skipped has nothing to compare and gets no row; one with single
        // axes skipped keeps its row.
        if (mode == CYFitMode_SkipAll)
            continue;
        const AiPoint3D so = frame.position(point.m_pos, false);
        const AiPoint3D ac = frame.position(point.m_posReal, true);
        const AiPoint3D diff = ac - so;
        // Taken in local coordinates, because the tolerances and the skip modes apply to the local
        // axes, while diff is the one that is printed.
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
            // Overwrites the numbers set above: a skipped Y puts "skipped" into cells 7 and 10. A
            // skipped axis cannot raise the alert either.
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
    flow.rows(conjugate, conjY);
}

namespace {

// Stations are floating-point values, so two count as the same place when they differ by less than
// this.
const double kStationMatch = 0.001; // metres

const char* asCastTypeText(int type) {
    return type == 0 ? "Offset" : type == 1 ? "Absolute" : "undefined";
}

// Control-point rows of the system page split by kind: bulkhead, middle, joint.
struct KindTables {
    // The conjugate segment uses the same three tables with other meanings: bulkhead takes the
    // points at the common joint and joint those at the far end.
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
            // Worked out before the state tests because the as-cast cells may need it as the base
            // of their offset.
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
    // Requires a conjugate segment; the caller tests m_finSegPre before the call.
    const FinSegment& segment = *frame.segment;
    const FinSegment& pre = *segment.m_finSegPre;
    // Finds which end of the conjugate segment touches this one. With a conjugate from 10 to 13
    // and a segment from 13 to 16, v is 13 and o is 10; with a segment from 7 to 10 the ends swap.
    // If its end station matches neither, its start is taken as the joint.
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
        // A point with skipped axes keeps its coordinates here; the fit mode is told in the
        // comment cell.
        if (point.m_posRealSkipped != 0)
            row.setText(12, cyFitModeText(point.m_posRealSkipped));
        // The far end is asked first when the table is chosen, so a point within the tolerance of
        // both ends goes to the joint table.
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
        // The ideal position is already global. For the other systems it is first made local
        // through the setting-out system, because frame.position expects local points.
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

// Prints the setting-out and as-cast positions in the system chosen for the report, from the mould
// down to the global points. With nothing set out yet it returns before writing on the page it was
// given.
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
    // The y of the last head line. Alignment lines start at 98, so c becomes 98 or 112 with one or
    // two of them and stays 84 with none; global output has no alignment lines.
    int c = 84;
    if (frame.m != OutCoords_Global)
        c = std::max(c, writeAlignmentLines(*page, frame, 98));

    PageFlow flow(context, page, "System", segment);
    int d = flow.tableHead(kSystemHead, c + 17);
    if (frame.mould) {
        CastReportTable system = mouldSystemTable(frame);
        // Keeps title and vertical word together on a page: 3 units and 50 for the five letters.
        // The rows below may still continue on another page.
        d = flow.room(d, 3 + wordHeight("MOULD"));
        text(flow.page(), kTitleX, d + 3, "MOULD System");
        verticalWord(flow.page(), d + 3, "MOULD");
        d = flow.rows(system, d + 17);
    }
    int number = 1;
    if (hasMouldCpTable(frame)) {
        CastReportTable cps = mouldCpTable(frame);
        d = flow.titled("MOULD CP", cps, d, &number);
    }

    KindTables cps;
    fillSystemRows(frame, cps);
    // Mould points have their own numbers; from here one sequence runs through the control points,
    // the secondary bulkhead or conjugate points and the global points.
    number = 1;
    d = flow.room(d, 17 + wordHeight("MATCHSEGMENT"));
    text(flow.page(), kTitleX, d + 17, "BULKHEAD ControlPoints");
    verticalWord(flow.page(), d + 17, "MATCHSEGMENT");
    number = cps.bulkhead.numberRows(number);
    // The title is 17 below d and the rows follow 14 below the title, while titled puts the title
    // only 3 below its y.
    d = flow.rows(cps.bulkhead, d + 31);
    if (cps.middle.rowCount() > 0)
        d = flow.titled("MIDDLE ControlPoints", cps.middle, d, &number);
    int m = flow.titled("JOINT ControlPoints", cps.joint, d, &number) + 14;

    if (hasSecondaryBulkhead(segment)) {
        CastReportTable bulkhead = secondaryBulkheadTable(frame);
        // Unlike on the statistics page, an empty table is dropped together with its title.
        if (bulkhead.rowCount() > 0) {
            AIString title;
            title.appendFormat("Sec-Bulkhead '%s' ControlPoints", segment.m_jointBHName.text());
            m = flow.titled(title.text(), bulkhead, m, &number);
        }
    }
    if (segment.m_finSegPre) {
        KindTables conj;
        fillConjugateRows(frame, conj);
        // Eleven letters need 110 units, so 127 must be free below m for the word to stay on one
        // page.
        m = flow.room(m, 17 + wordHeight("CONJSEGMENT"));
        text(flow.page(), kTitleX, m + 17, "JOINT-CONJUGATE SEGMENT");
        verticalWord(flow.page(), m + 17, "CONJSEGMENT");
        number = conj.bulkhead.numberRows(number);
        m = flow.rows(conj.bulkhead, m + 31);
        if (conj.middle.rowCount() > 0)
            m = flow.titled("MIDDLE-CONJUGATE SEGMENT", conj.middle, m, &number);
        m = flow.titled("CONJUGATE SEGMENT END", conj.joint, m, &number);
    }
    if (segment.m_cpPosGlobPointAll.count() > 0) {
        CastReportTable globals = globalPointRows(frame);
        m = flow.titled("GlobalPoints", globals, m + 14, &number);
    }
    // Comes last with the y where the tables ended, so the notes follow them on whichever page the
    // flow has reached.
    writeNotPrintedLines(flow, segment, m);
}
