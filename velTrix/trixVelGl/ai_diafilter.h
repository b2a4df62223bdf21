// Diagram filters as key lines: the offer a project makes (which quantities can be filtered, by names or by a
// range), the rows the filter dialog edits, the stored result in a diagram's selection data, and the lookup through
// which a program reads a stored filter back. Lines are separated by line feeds; every line, the last included,
// ends in one.
//
// Offer, per filter:   "_DiaFilterKey_FilterName", name, one line per value
//                   or "_DiaFilterKey_FilterRange", name, lowest value, highest value
// Stored, per filter:  "_DiaFilterKey_FilterName", name, "_DiaFilterKey_FilterActive", "0" or "1", selected values
//                   or "_DiaFilterKey_FilterRange", name, "_DiaFilterKey_FilterActive", "0" or "1", lower, upper
#ifndef VELTRIX_TRIXVELGL_AI_DIAFILTER_H
#define VELTRIX_TRIXVELGL_AI_DIAFILTER_H

#include "ai_string.h"
#include "ai_stringlist.h"

#include <vector>

extern const char* const kAiDiaFilterKeyPrefix; // "_DiaFilterKey_": begins every key line
extern const char* const kAiDiaFilterKeyName;   // "_DiaFilterKey_FilterName"
extern const char* const kAiDiaFilterKeyRange;  // "_DiaFilterKey_FilterRange"
extern const char* const kAiDiaFilterKeyActive; // "_DiaFilterKey_FilterActive"

enum AiDiaFilterType { AiDiaFilter_Unparsed = -1, AiDiaFilter_Names = 0, AiDiaFilter_Range = 1 };

// One offered filter as the dialog edits it. A value is selected when its tag is 1.
struct AiDiaFilterRow {
    AiDiaFilterRow() : type(AiDiaFilter_Unparsed), active(0), lower(0.0), upper(0.0) {}

    int type;
    int active;
    AIString name;
    AIStringList values;
    double lower, upper;
    AIString lowLabel, highLabel; // "Low limit: %s", "High limit: %s" of the offered texts; empty when not offered
};

// The text cut at line feeds; a text after the last line feed is a line too, an empty text gives no lines.
void aiSplitKeyLines(const AIString& text, AIStringList& lines);

// The rows of an offer, in its order. Lines before the first key line, and a key line that is the last line,
// start no row.
std::vector<AiDiaFilterRow> aiParseFilterOffer(const AIString& offer);

// Sets the rows from a stored filter: active flag, selected values (texts no longer offered are ignored) and
// limits (a limit line that is not a number keeps the row's value). A row whose filter is not stored keeps its
// defaults. The first stored block of a type and name counts, and within it the first value of a text.
void aiApplyStoredFilter(std::vector<AiDiaFilterRow>& rows, const AIString& stored);

// The stored form of the rows and the number of active ones.
void aiWriteStoredFilter(const std::vector<AiDiaFilterRow>& rows, int* countActive, AIString* stored);

// Rows per band of the dialog: the smallest k in 0 .. n - 1 with k * k >= n, else 1.
int aiFilterRowsPerBand(int rowCount);

// The line after "_DiaFilterKey_FilterActive" in the first block of this type (0 names, 1 range) and name; "1"
// there means active, and the selected values or the two limits follow it. Null when there is no such block, when
// the name line is not directly followed by "_DiaFilterKey_FilterActive", or for another type.
const AIStringListItem* aiFindDiaFilterActive(const AIStringList& lines, int type, const char* name);

#endif
