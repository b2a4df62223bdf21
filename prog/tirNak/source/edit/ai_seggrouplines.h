// The text lines through which the segment groups of a bridge pass to and from a spreadsheet: one line per entry,
// TAB-separated cells name, reference group, then pairs of axis point and group point. Free of wx, so the rules
// are tested and fuzzed without a display.
#ifndef TIRNAK_EDIT_AI_SEGGROUPLINES_H
#define TIRNAK_EDIT_AI_SEGGROUPLINES_H

#include "ai_string.h"
#include "ai_stringlist.h"

#include <utility>
#include <vector>

class BridgesSegGroupList;

// One line as read back: the two names and the XP pairs (axis point name, group point name).
struct AiSegGroupImportRecord {
    void clear();
    int pairCount() const { return static_cast<int>(pairs.size()); }

    AIString name;
    AIString refName;
    std::vector<std::pair<AIString, AIString>> pairs;
};

// The cells of a TAB-separated line as tables count them: its TABs + 1.
int aiTabCellCount(const AIString& line);
// The number of XP pairs a table of `cells` columns shows: (cells - 2) / 2, at least 1.
int aiSegGroupPairCountForCells(int cells);
// The pair count of the widest line (cells = TABs + 1); 1 for no lines.
int aiSegGroupPairCountOfLines(const AIStringList& lines);
// Reads one line into the record (cleared first). False when the line ends before its second cell or both names
// are blank; then the record holds no pairs.
bool aiReadSegGroupImportLine(AiSegGroupImportRecord* record, const AIString& line);

// One line per entry in list order: name, TAB, reference group, then TAB, axis point, TAB, group point per record,
// and a closing TAB.
void aiSegGroupImportLinesOfList(const BridgesSegGroupList& list, AIStringList* lines);
// Appends an entry per accepted line. A line whose trimmed name equals the name of an entry already in the list
// or of an earlier accepted line is not added: its name goes to `duplicates` (when given). Returns the number of
// entries appended; the current index is not changed.
int aiAppendSegGroupImportLines(BridgesSegGroupList* list, const AIStringList& lines, AIStringList* duplicates);

#endif
