// The texts and numbers behind the drawings and draw item editors that need no window: the "Val" column of a
// drawings entry, the whole number a draw parameter's value stands for, and the text a changed value is written
// back as.
#ifndef TIRNAK_EDIT_AI_DRAWVALUES_H
#define TIRNAK_EDIT_AI_DRAWVALUES_H

#include "ai_string.h"

class ProjBaseItem;

// The "Val" text of an entry from its eight field texts (DrawItem .. Var4) and the project's draw item named by
// its DrawItem text (null when there is none): "Not yet defined", "ERROR: Invalid name '%s'", "ERROR: Unhandled
// type '%s'", "Segment='%s' StartEnd='%s'" at a segment face (Var1 "0") or "Station='%s'".
void aiDrawAtomValText(AIString* out, const ProjBaseItem* drawItem, const AIString* texts);

// A parameter value cut towards zero to a whole number; NaN gives 0, values beyond int the nearest int limit.
int aiDrawParamInt(double value);

// The shortest of "%lg" and "%.17lg" that reads back as the same double.
AIString aiExactNumberText(double value);

#endif
