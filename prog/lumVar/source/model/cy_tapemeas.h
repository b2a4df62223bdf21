// Tape measurements of a casting report: the distance of two control points measured by hand, checked against
// the same distance as set out and as cast. The report's dialogs show these; the arithmetic and the texts live
// here so that they run without a display.
#ifndef LUMVAR_MODEL_CY_TAPEMEAS_H
#define LUMVAR_MODEL_CY_TAPEMEAS_H

#include "model/cy_report.h"
#include "model/cy_survey.h"

class AIStringList;
class CYSettings;

// The tape grid holds at most this many rows: a slip in the row count must not eat the memory.
constexpr int kCyTapeMaxRows = 10000;

// Text of a computed cell that has no value.
extern const char* const kCyTapeVoid;

// Both names must match exactly one entry of the list (an empty name matches none); then true with the distances
// of the two points before and after casting (metres). On false the distances are unchanged.
bool findTapeMeasPoints(const AIString& name1, const AIString& name2, const CpPrePostList& list, double& setOut,
                        double& asCast);

// Every entry valid exactly when both its points are found, their distances refreshed; the user distance stays.
void cyRefreshTapeValidity(TapeMeasList& tapes, const CpPrePostList& list);
// False when some entry is not valid.
bool cyTapeListAllValid(const TapeMeasList& tapes);

// The entry of one grid row: found points give the distances; a user distance that reads as a number (project
// units) then makes it valid.
TapeMeas cyTapeEntryFromRow(const AIString& name1, const AIString& name2, const AIString& distUserText,
                            const CpPrePostList& list, const CYSettings& settings);
// The error column of a row: user - other as "%lg" of the two texts as shown, kCyTapeVoid when one is no number.
AIString cyTapeErrorText(const AIString& distUserText, const AIString& otherText);

// The available points: a header "Name\tSOx[m]..." and one line per comparison entry, set out and as cast in the
// casting systems, in project units.
void cyTapeMeasPointTable(AIStringList& lines, const CYCastReport& report, CYSettings& settings);

#endif
