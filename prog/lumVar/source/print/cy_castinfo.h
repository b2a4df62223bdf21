// The casting-information report: the pages and text table the alignment step stored with every segment that is
// prepared in its mould, as drawn report pages and, on request, as tab-separated lines.
#ifndef LUMVAR_PRINT_CY_CASTINFO_H
#define LUMVAR_PRINT_CY_CASTINFO_H

#include "ai_report.h"
#include "ai_stringlist.h"
#include "model/cy_cumuldata.h"

class AIProgress;

// What the frame shows when printCastInfo finds no segment (both through translation lookup).
extern const char* const kCyCastInfoNoSegmentText;    // "No segment is currently prepared to cast!"
extern const char* const kCyCastInfoNoSegmentCaption; // "No Segment Prepared!"

// Cells at a negative row or column or above these are left out with a log line: a real sheet has a few dozen rows and
// columns, and a damaged project file must not make millions of empty lines.
constexpr int kCyCastInfoMaxRow = 100000;
constexpr int kCyCastInfoMaxCol = 1000;

// Fills the report (cleared; drawn pages 794 x 1120; header texts with the date as given) with a copy of every
// stored page of every segment in state AlignMould or PreCastSurvey, bridge by bridge, and appends the text to
// lines when given. False when no segment is prepared: the report is then empty, the caller shows the message. Each
// segment looked at is a unit of progress; false too when the work was cancelled there, the report then empty.
bool printCastInfo(CYCumulData& model, AiReport& report, AIStringList* lines, const char* date,
                   AIProgress* progress = nullptr);

// The table as lines: one per row index from -1 to the last row, columns separated by TABs. Nothing without a
// list or for an empty table. Builds the table's in-order node list when it is not valid.
void addCastInfoRows(AIStringList* lines, CYCellTree& table);

#endif
