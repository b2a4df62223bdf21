// The general report: drawn landscape pages per segment that has left the casting curve, in six passes (system,
// global, casting statistics, tape measurements, pre-cast surveys, post-cast surveys), each page headed by the
// bridge, station range, segment and state.
#ifndef LUMVAR_PRINT_CY_GENERALREPORT_H
#define LUMVAR_PRINT_CY_GENERALREPORT_H

#include "ai_report.h"
#include "model/cy_cumuldata.h"

class AIProgress;
class PrintTextTable;

// Page size in report units.
constexpr double kGeneralPageWidth = 1120.0;
constexpr double kGeneralPageHeight = 794.0;
constexpr int kGeneralRowHeight = 14;
// The printout places a drawn page inside its margins, 60 units at the top and at the bottom of the sheet: nothing
// is drawn below this y, rows that would pass it continue on a new page.
constexpr int kGeneralPageBottom = static_cast<int>(kGeneralPageHeight) - 2 * 60;

// What the page builders work on: the report (pages that overflow append their continuation), the project (its
// settings format the numbers) and the bridge of the segment.
struct CYGeneralReportContext {
    AiReport& report;
    CYCumulData& model;
    const char* bridgeName;
};

// Clears the report and fills it with the pages of every bridge's segments above the casting-curve state, sorted
// by mean station (equal means keep the bridge's order). date goes into the fifth header text. Each segment of each
// pass is a unit of progress; false when the work was cancelled there: the report is then empty.
bool printGeneral(CYCumulData& model, AiReport& report, const char* date, AIProgress* progress = nullptr);

// Title "<kind> - Bridge '%s' Station %.3lf to %.3lf" and the head lines at y 14, 28 and 42 in a new text block,
// returned for the page's further lines.
AiPrintTextJunk* writeGeneralPageHead(AiPrintPage& page, const char* kind, const char* bridgeName,
                                      const FinSegment& segment);

// Global coordinates of casting curve, setting out and as cast; with OutCastingErr the updated casting curve and
// the casting and setting errors. Fills a page the caller appended.
void printGlobalPage(CYGeneralReportContext& context, AiPrintPage* page, const FinSegment& segment);
// The segment's systems and points in the output coordinates of the settings (only above the casting curve); fills
// a page the caller appended.
void printSystemPage(CYGeneralReportContext& context, AiPrintPage* page, const FinSegment& segment);
// Set out against as cast with the alert marks of the segment and its conjugate segment; appends its page, only
// for a state above 4.
void printCastingStatisticsPage(CYGeneralReportContext& context, const FinSegment& segment);
// Only for a state above 4 and tape measurements: appends its page.
void printTapeMeasurementPage(CYGeneralReportContext& context, const FinSegment& segment);
// Fill a page that the caller appended; their survey tables continue on new pages when they pass the bottom.
void printPreCastPage(CYGeneralReportContext& context, AiPrintPage* page, const FinSegment& segment,
                      const PreCastSurvey& survey);
void printPostCastPage(CYGeneralReportContext& context, AiPrintPage* page, const FinSegment& segment,
                       const PostCastSurvey& survey);

// The one-row header of a survey table ("Info.", "Skip", "X", "Y", "Z") at (20, y).
void writeSurveyTableHeader(AiPrintPage& page, int y);

#endif
