// The casting report of a fitted step as a printable document: general data, the user's input tables, the control
// points, the error analysis of every part and the alerts. lumVar builds it after a casting step or a pre-cast
// survey; the checker builds the same document from a stored report. What differs between the two is one form.
#ifndef LUMVAR_MODEL_CY_CASTINGREPORT_H
#define LUMVAR_MODEL_CY_CASTINGREPORT_H

#include "model/cy_alertgrid.h"
#include "model/cy_report.h"

class AiReport;
class CYSettings;

enum CYReportForm {
    CYReportForm_LumVar = 0,  // after a step: the user accepts or goes back
    CYReportForm_Checker = 1, // a stored report, only viewed
};

enum CYCastReportKind {
    CYCastReportKind_Casting = 0, // "Casting Report"
    CYCastReportKind_PreCast = 1, // "Precast Survey"
};

// Every difference of the checker's report from lumVar's.
struct CYReportFormTraits {
    bool namesFromRecord;         // item names from the record's fields, not collected from the parts
    const char* conjugateLabel;   // label of the conjugate segment in the General chapter
    bool statusLine;              // a closing status line in the General chapter
    bool userInputOnlyWithTables; // the "User Input" chapter only when some table has rows
    bool backButton;              // Cancel labelled "Back"; without it the dialog has OK only
    bool bottomTexts;             // the "Press 'Back' ..." texts under the controls
    const char* reportButton;     // "Report" / "Print"
    bool plainLayout;             // the printout gets layout type 0
    bool recordSpreadsheet;       // the spreadsheet grid is handed to the release-test engine
    const char* slotLabels[kCyReportSlotCount];
    const char* secBHLabel;                        // a slot's label when it holds a secondary bulkhead
    const char* conjLabel;                         // ... a conjugate segment
    const char* detailsTitles[kCyReportSlotCount]; // Details tooltips and titles of the details windows
    const CYAlertTitles* titles;
};
// The traits of a form; lumVar's for an unknown one.
const CYReportFormTraits& cyReportForm(int form);

// The analysis of all six slots and the alert summary: one line "Alert with <name>: ..." per part at alert level.
struct CYCastingReportResult {
    CYPartAnalysis slots[kCyReportSlotCount];
    AIString alertSummary;
    bool anyAlert = false;
};

// "%d.%02d.%02d" of today: year, month, day.
AIString cyReportDateToday();

// Builds the document into out (cleared first) from a report whose joint reference systems are set
// (setJointReferenceSystems), and the analysis into result. date goes into the fifth header text.
void cyBuildCastingReport(AiReport& out, CYCastingReportResult& result, const CYCastReport& report,
                          CYSettings& settings, int kind, int form, const char* date);

// A report table as one table, or as two when it is split (columns 0..A-1 repeated before the second part).
void cyAddUserInputTable(AiReport& out, const CYReportTable& table);

#endif
