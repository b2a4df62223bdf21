// The row selection the control area records as "CastSeqCtrlFoc" and replays: row positions, each written "%d ".
#ifndef LUMVAR_FRAME_LV_ROWPOSITIONS_H
#define LUMVAR_FRAME_LV_ROWPOSITIONS_H

#include <vector>

// Which of rowCount rows a recorded text selects. Pieces that are not numbers are skipped and positions outside
// 0 .. rowCount - 1 ignored: a replay never reaches a row the list does not have.
std::vector<bool> lvParseRowPositions(const char* text, int rowCount);

#endif
