/*
 * Builds the general report: landscape A4 pages about each bridge's segments, with surveys and
 * tape measurements laid out as text tables. The entry function sorts the segments by station,
 * then goes over them six times, one kind of page per pass, asking the progress object before each
 * step and emptying the report if told to stop. The page printers share the head-line and table
 * helpers, so positions agree between first and continuation pages. Long tables are cut into
 * slices that fit a page, and the page pointer is handed on so that later output lands below the
 * last slice.
 */
#include "print/cy_generalreport.h"

#include "ai_progress.h"
#include "model/cy_segstate.h"
#include "print/cy_printtexttable.h"

#include <algorithm>
#include <vector>

namespace {

const int kHeadX = 20;
const int kTableInset = 10;
// These widths serve the header table, the full body and each page's slice alike, since all come
// from surveyTable(). The first column is twice as wide as the others because it holds the point
// name.
const int kSurveyColumnWidths[5] = {200, 100, 100, 100, 100};

// Any unit other than millimetres is labelled as metres. The result points to a string literal, so
// callers need not keep or free it.
const char* unitText(const CYSettings& settings) {
    return settings.TypeOfUnits == CYUnits_Millimetres ? "dim [mm]" : "dim [m]";
}

// Stations are given to three decimals, so kind "Tape measurement", bridge "B1" and stations 12
// and 15.25 give "Tape measurement - Bridge 'B1' Station 12.000 to 15.250".
AIString pageTitle(const char* kind, const char* bridgeName, const FinSegment& segment) {
    AIString title;
    title.appendFormat("%s - Bridge '%s' Station %.3lf to %.3lf", kind, bridgeName, segment.m_stationStart,
                       segment.m_stationEnd);
    return title;
}

// Head lines at y 14 and 28 (survey pages add the state to the segment line), the state at 42 on the others.
AiPrintTextJunk* writeHeadLines(AiPrintPage& page, const char* bridgeName, const FinSegment& segment, bool surveyPage) {
    // The block is returned so that a caller can add further lines to it, as the tape page does
    // with its unit line at y 70.
    AiPrintTextJunk* block = page.appendTextJunk();
    aiPrintTextJunkAddText(block, 0, kHeadX, 14, "Bridge: '%s', station %.3lf to %.3lf", bridgeName,
                           segment.m_stationStart, segment.m_stationEnd);
    // Survey pages need y 42 for the survey comment, which is why their state moves up into the
    // segment line.
    if (surveyPage) {
        aiPrintTextJunkAddText(block, 0, kHeadX, 28, "Segment name: '%s', index %d base name: %s, State: %s",
                               segment.m_name.text(), segment.m_segIndex, segment.m_baseName.text(),
                               segment.stateText());
    } else {
        aiPrintTextJunkAddText(block, 0, kHeadX, 28, "Segment name: '%s', index %d base name: %s",
                               segment.m_name.text(), segment.m_segIndex, segment.m_baseName.text());
        aiPrintTextJunkAddText(block, 0, kHeadX, 42, "State: %s", segment.stateText());
    }
    return block;
}

PrintTextTable surveyTable() {
    PrintTextTable table(5, 100);
    for (int c = 0; c < 5; ++c)
        table.setColumnWidth(c, kSurveyColumnWidths[c]);
    return table;
}

// A survey page's head, repeated on each continuation page.
struct SurveyHead {
    // The fields are filled by brace initialisation in this order. Comment and station have the
    // same type, so swapping them here without changing both callers would compile and print the
    // texts in each other's place.
    AIString title;
    AIString comment;
    AIString station;
    // The three pointers are borrowed: bridge name, segment and settings must outlive the head, as
    // they do while one survey is printed.
    const char* bridgeName;
    const FinSegment* segment;
    const CYSettings* settings;

    void write(AiPrintPage& page) const {
        page.m_header = title;
        AiPrintTextJunk* block = writeHeadLines(page, bridgeName, *segment, true);
        aiPrintTextJunkAddText(block, 0, kHeadX, 42, "Suvey comment: %s", comment.text());
        aiPrintTextJunkAddText(block, 0, kHeadX, 56, "Suvey station: %s", station.text());
        aiPrintTextJunkAddText(block, 0, kHeadX, 84, "Measurement data, %s", unitText(*settings));
    }
};

// Draws the body rows from bodyY on; rows that would pass the page's bottom go to new pages with the same head,
// section title and header table. Returns the page the last row is on and sets end to its lower edge.
AiPrintPage* drawSurveyBody(CYGeneralReportContext& context, AiPrintPage* page, const SurveyHead& head,
                            const AIString& sectionTitle, int titleY, const PrintTextTable& body, int bodyY, int& end) {
    // Index of the first body row not yet drawn. With room for 30 rows, a body of 65 is drawn as
    // 30, 30 and 5, with first going 0, 30, 60, 65.
    int first = 0;
    for (;;) {
        // At least one row is taken per page, even when bodyY is too close to the bottom. With
        // zero rows per page first would never advance and the loop would append pages forever.
        const int fit = std::max(1, (kGeneralPageBottom - bodyY) / kGeneralRowHeight);
        const int count = std::min(fit, body.rows() - first);
        PrintTextTable part = surveyTable();
        for (int r = 0; r < count; ++r)
            for (int c = 0; c < 5; ++c)
                part.setCell(r, c, body.cellText(first + r, c));
        part.draw(*page, kHeadX, kTableInset, bodyY, kGeneralRowHeight);
        first += count;
        // Counts the rows of this page alone, so the caller can place its next section below them.
        // An empty body gives end equal to bodyY.
        end = bodyY + count * kGeneralRowHeight;
        // Tested after drawing and before appending, so a body that exactly fills its page leaves
        // no empty page behind it.
        if (first >= body.rows())
            return page;
        // The new page uses the same titleY and bodyY as the first one, so a section that began
        // low on its page begins equally low on the following pages.
        page = context.report.appendPage();
        head.write(*page);
        aiPrintTextJunkAddText(page->appendTextJunk(), 0, kHeadX, titleY, "%s", sectionTitle.text());
        writeSurveyTableHeader(*page, titleY + kGeneralRowHeight);
    }
}

// A titled survey section: title at y, header below it, body 21 below the header. Returns the page it ends on.
AiPrintPage* surveySection(CYGeneralReportContext& context, AiPrintPage* page, const SurveyHead& head,
                           const AIString& title, int y, const PrintTextTable& body, int& end) {
    aiPrintTextJunkAddText(page->appendTextJunk(), 0, kHeadX, y, "%s", title.text());
    writeSurveyTableHeader(*page, y + kGeneralRowHeight);
    // The body routine draws title and header on continuation pages only, hence the two calls
    // above for the first page.
    return drawSurveyBody(context, page, head, title, y, body, y + 35, end);
}

// A blank name or "Local" means there is no mould table to print.
bool isRealMould(const AIString& name) {
    return !name.isBlank() && !(name == "Local");
}

// Used as the sort key: stations 10 and 14 give 12, and the order of start and end makes no
// difference.
double meanStation(const FinSegment* segment) {
    return 0.5 * (segment->m_stationStart + segment->m_stationEnd);
}

} // namespace

// Sets the page header as well as the head lines. Survey pages go through SurveyHead::write
// instead, as they carry more lines.
AiPrintTextJunk* writeGeneralPageHead(AiPrintPage& page, const char* kind, const char* bridgeName,
                                      const FinSegment& segment) {
    page.m_header = pageTitle(kind, bridgeName, segment);
    return writeHeadLines(page, bridgeName, segment, false);
}

void writeSurveyTableHeader(AiPrintPage& page, int y) {
    PrintTextTable header = surveyTable();
    const char* titles[5] = {"Info.", "Skip", "X", "Y", "Z"};
    for (int c = 0; c < 5; ++c)
        header.setCell(0, c, titles[c]);
    header.draw(page, kHeadX, kTableInset, y, kGeneralRowHeight);
}

void printTapeMeasurementPage(CYGeneralReportContext& context, const FinSegment& segment) {
    // Returns before any page is appended, so such a segment leaves no blank page in the report.
    if (segment.m_state <= FinSegState_PreCastSurvey || segment.m_tapeMeas.count() == 0)
        return;
    CYSettings& settings = context.model.m_settings;
    // Header, body and slices must all come from this one lambda, or their columns would not line
    // up.
    auto tapeTable = [] {
        PrintTextTable table(7, 100);
        table.setColumnWidth(0, 200);
        table.setColumnWidth(1, 200);
        return table;
    };
    PrintTextTable header = tapeTable();
    const char* titles[7] = {"Point 1", "Point 2", "Dist SetOut(SO)", "Dist AsCast(AC)", "User Meas.(M)",
                             "M-SO",    "M-AC"};
    for (int c = 0; c < 7; ++c)
        header.setCell(0, c, titles[c]);
    // Head lines, unit and header table; repeated on every page the rows go on to.
    auto newPage = [&] {
        AiPrintPage* page = context.report.appendPage();
        AiPrintTextJunk* block = writeGeneralPageHead(*page, "Tape measurement", context.bridgeName, segment);
        aiPrintTextJunkAddText(block, 0, kHeadX, 70, "%s", unitText(settings));
        header.draw(*page, kHeadX, kTableInset, 84, kGeneralRowHeight);
        return page;
    };

    PrintTextTable body = tapeTable();
    int row = 0;
    for (const TapeMeas& tape : segment.m_tapeMeas) {
        body.setCell(row, 0, tape.m_nameP1);
        body.setCell(row, 1, tape.m_nameP2);
        // A measurement in any other state still gets its row with both point names, but "void" in
        // the five value columns. The differences come from the stored lengths, before formatting:
        // set-out 5.000, as-cast 5.002 and user 5.003 give M-SO 0.003 and M-AC 0.001.
        if (tape.m_validState == 1) {
            const double values[5] = {tape.m_distSetOut, tape.m_distAsCast, tape.m_distUser,
                                      tape.m_distUser - tape.m_distSetOut, tape.m_distUser - tape.m_distAsCast};
            for (int c = 0; c < 5; ++c)
                body.setCell(row, 2 + c, settings.formatLength(values[c]));
        } else {
            for (int c = 2; c < 7; ++c)
                body.setCell(row, c, "void");
        }
        ++row;
    }
    // The header table starts at 84, so 91 leaves a gap of 7 between its lower edge and the first
    // row.
    const int bodyY = 91 + header.rows() * kGeneralRowHeight;
    const int fit = (kGeneralPageBottom - bodyY) / kGeneralRowHeight;
    for (int first = 0; first < body.rows(); first += fit) {
        AiPrintPage* page = newPage();
        // A body that fits on one page is drawn directly, without copying its cells into a slice.
        if (body.rows() <= fit) {
            body.draw(*page, kHeadX, kTableInset, bodyY, kGeneralRowHeight);
            break;
        }
        PrintTextTable part = tapeTable();
        for (int r = 0; r < fit && first + r < body.rows(); ++r)
            for (int c = 0; c < 7; ++c)
                part.setCell(r, c, body.cellText(first + r, c));
        part.draw(*page, kHeadX, kTableInset, bodyY, kGeneralRowHeight);
    }
}

void printPreCastPage(CYGeneralReportContext& context, AiPrintPage* page, const FinSegment& segment,
                      const PreCastSurvey& survey) {
    CYSettings& settings = context.model.m_settings;
    AIString kind;
    kind.appendFormat("PreCast '%s'", survey.m_name.text());
    const SurveyHead head{pageTitle(kind.text(), context.bridgeName, segment),
                          survey.m_comment,
                          survey.m_surStaName,
                          context.bridgeName,
                          &segment,
                          &settings};
    head.write(*page);

    // This cursor runs through the survey's records across both tables: each row call returns the
    // node for the next one. The second table goes on where the mould's rows stopped, so changing
    // the order of points or tables changes which record a point is given.
    const SurveyPointList::Node* record = survey.m_points.first();
    int o = 112;
    if (isRealMould(segment.m_mouldName)) {
        PrintTextTable body = surveyTable();
        int row = 0;
        for (const CpPosJointBH& point : segment.m_slMouldCpList)
            record = body.setSurveyPointRow(row++, point.m_name.text(), record, settings);
        AIString title;
        title.appendFormat("Mould: '%s', measured coordinates", segment.m_mouldName.text());
        int end = 0;
        // The mould table may have run on to a new page, so the returned page must replace the old
        // one before the next section is drawn.
        page = surveySection(context, page, head, title, 112, body, end);
        o = end + 7;
    }
    PrintTextTable body = surveyTable();
    AIString title;
    int row = 0;
    // A preceding segment takes precedence over a bulkhead. With neither, or with a bulkhead that
    // is blank or "Primitive", the page ends after its head and any mould table.
    if (segment.m_finSegPre) {
        for (const CpPosPreSeg& point : segment.m_cpPosPreSegAll)
            record = body.setSurveyPointRow(row++, point.m_name.text(), record, settings);
        title.appendFormat("Conjugate Segment: '%s', measured coordinates", segment.m_finSegPre->m_name.text());
    } else if (!segment.m_jointBHName.isBlank() && !(segment.m_jointBHName == "Primitive")) {
        for (const CpPosJointBH& point : segment.m_cpPosJointBHAll)
            record = body.setSurveyPointRow(row++, point.m_name.text(), record, settings);
        title.appendFormat("Secondary bulkhead: '%s', measured coordinates", segment.m_jointBHName.text());
    } else {
        return;
    }
    int end = 0;
    surveySection(context, page, head, title, o, body, end);
}

void printPostCastPage(CYGeneralReportContext& context, AiPrintPage* page, const FinSegment& segment,
                       const PostCastSurvey& survey) {
    CYSettings& settings = context.model.m_settings;
    AIString kind;
    kind.appendFormat("PostCast '%s'", survey.m_name.text());
    AIString station(survey.m_surStaName);
    // The note marks the survey whose name the segment stores for this purpose; it goes on the
    // local string, not into the survey.
    if (survey.m_name == segment.m_surNameToSOCh)
        station.append(", THIS SURVEY IS USED FOR SETTING OUT MATCH-CAST SEGMENTS");
    const SurveyHead head{pageTitle(kind.text(), context.bridgeName, segment),
                          survey.m_comment,
                          station,
                          context.bridgeName,
                          &segment,
                          &settings};
    head.write(*page);
    // Needed for the first page, because drawSurveyBody writes the header only on the pages it
    // appends itself.
    writeSurveyTableHeader(*page, 112);

    PrintTextTable body = surveyTable();
    const SurveyPointList::Node* record = survey.m_points.first();
    int row = 0;
    // Rows follow the sub-segments and their control points in order. A skipped point gets no row
    // and does not move the record cursor.
    for (int i = 0; i < segment.countSub(); ++i)
        for (const ControlPoint3D& cp : segment.sub(i).m_cps)
            if (!cp.m_posRealSkipped)
                record = body.setSurveyPointRow(row++, cp.m_name.text(), record, settings);
    int end = 0;
    // The continuation pages repeat the header at 112 below an empty section title.
    drawSurveyBody(context, page, head, AIString(), 98, body, 133, end);
}

// Returns true with the full report, or false with an empty one if progress asks to stop, so a
// caller never receives part of a report.
bool printGeneral(CYCumulData& model, AiReport& report, const char* date, AIProgress* progress) {
    report.clear();
    report.m_layoutMode = 1;
    // the paper goes with the page size: the layout's frame and contents follow it
    report.m_paperType = AiReportPaper_A4Landscape;
    report.m_pageWidth = kGeneralPageWidth;
    report.m_pageHeight = kGeneralPageHeight;
    report.m_headerTexts[0] = "TAZU - lumVar";
    report.m_headerTexts[1] = "General";
    report.m_headerTexts[2] = model.m_projName;
    report.m_headerTexts[3] = model.m_transferText;
    report.m_headerTexts[4] = date ? date : "";

    const CYSettings& settings = model.m_settings;
    // Each bridge's segments in the order of their pages, for all six passes.
    std::vector<std::vector<const FinSegment*>> sorted;
    // Every segment counts once per pass, even in passes that print nothing for it. Bridges with 3
    // and 2 segments give 30 steps, and done runs from 0 to 29.
    long long total = 0;
    for (const BridgeInfo& bridge : model.m_bridges) {
        // A bridge without printable segments still gets its empty list, because the passes match
        // lists to bridges by position.
        std::vector<const FinSegment*>& segments = sorted.emplace_back();
        for (const BridgeSegInfo& info : bridge.m_segInfos)
            if (info.m_finSegment && info.m_finSegment->m_state > FinSegState_CastingCurve)
                segments.push_back(info.m_finSegment);
        // stable: equal means keep the bridge's order
        std::stable_sort(segments.begin(), segments.end(),
                         [](const FinSegment* a, const FinSegment* b) { return meanStation(a) < meanStation(b); });
        total += 6 * static_cast<long long>(segments.size());
    }
    long long done = 0;
    // The pass is the outer loop, so pages are grouped by kind first, then by bridge, then by
    // station.
    for (int pass = 0; pass < 6; ++pass) {
        size_t b = 0;
        for (const BridgeInfo& bridge : model.m_bridges) {
            const std::vector<const FinSegment*>& segments = sorted[b++];
            CYGeneralReportContext context{report, model, bridge.m_name.text()};
            for (const FinSegment* segment : segments) {
                if (!aiProgressAdvance(progress, done++, total)) {
                    report.clear();
                    return false;
                }
                if (pass == 0)
                    printSystemPage(context, report.appendPage(), *segment);
                if (pass == 1)
                    printGlobalPage(context, report.appendPage(), *segment);
                // This printer and the tape printer get no page from here; the tape printer
                // appends its own once it knows there are rows.
                if (pass == 2 && settings.OutCastingErr == 1)
                    printCastingStatisticsPage(context, *segment);
                if (pass == 3 && settings.OutTapeMeas == 1)
                    printTapeMeasurementPage(context, *segment);
                // The page is appended inside the loop over surveys, so a segment without surveys
                // adds none.
                if (pass == 4 && settings.OutPreCastSurv == 1 && segment->m_state >= FinSegState_PreCastSurvey)
                    for (const PreCastSurvey& survey : segment->m_preCastSurveys)
                        printPreCastPage(context, report.appendPage(), *segment, survey);
                if (pass == 5 && settings.OutPostCastSurv == 1 && segment->m_state > FinSegState_AsCast)
                    for (const PostCastSurvey& survey : segment->m_segSurveys)
                        printPostCastPage(context, report.appendPage(), *segment, survey);
            }
        }
    }
    // The closing call reports all steps done and can still stop the run, in which case the
    // finished pages are dropped too.
    if (aiProgressAdvance(progress, total, total))
        return true;
    report.clear();
    return false;
}
