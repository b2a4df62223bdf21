// The three tables of a new project from pasted data (segments with their control points, the joints between
// them, the casting sequences): their columns, checks and readers over a table of texts, so that they run and are
// fuzzed without a window. Numbers are in the dialog's units; the data are kept in metres.
#ifndef LUMVAR_FRAME_LV_TABULARINPUT_H
#define LUMVAR_FRAME_LV_TABULARINPUT_H

#include "model/cy_tableifa.h"

class CYSettings;
class CYTabularData;

enum LVTabularStep {
    LVTabularStep_Segments = 0,
    LVTabularStep_Joints = 1,
    LVTabularStep_CastSeqs = 2,
};
constexpr int kLvSegmentTableCols = 6;
constexpr int kLvJointTableCols = 12;
constexpr int kLvCastSeqTableCols = 3;

// The labels and design widths of the step's table; null / 0 outside it.
int lvTabularColumns(int step);
const char* lvTabularColumnLabel(int step, int col);
int lvTabularColumnWidth(int step, int col);

// A refused table: the message box's title and text.
struct LVTableMessage {
    AIString title;
    AIString text;
};

// Rows and the two key columns of every step: false with the message for no rows or a blank key cell.
bool lvCheckKeyCells(const CYTableIfa& table, LVTableMessage& message);

// Segments by name (trimmed, case-sensitive) in the order of their first row, their control points in row order;
// then the joint systems. False with the message for a cell that is no finite number, false without one when no
// segment results. On false the data are not changed.
bool lvReadSegmentTable(const CYTableIfa& table, const CYSettings& settings, CYTabularData& data,
                        LVTableMessage& message);
// Writes the joints (segment count + 1 rows, 12 columns, already sized) from the data.
void lvFillJointTable(CYTableIfa& table, const CYTabularData& data, CYSettings& settings);
// Joint systems and stations into the segments on both sides. False with the message for a cell that is no finite
// number, or for a row whose SysY and SysZ are zero or parallel; on false the data are not changed.
bool lvReadJointTable(const CYTableIfa& table, const CYSettings& settings, CYTabularData& data,
                      LVTableMessage& message);
// "Info on segment index:\n", "No Segment\n" and one line per segment.
void lvSegmentIndexText(const CYTabularData& data, AIString& text);

enum LVCastSeqCheck {
    LVCastSeq_Refused = 0,   // the message says why
    LVCastSeq_Ok = 1,        // every segment is in a sequence
    LVCastSeq_Unhandled = 2, // the message is the question whether to go on without some segments
};
// Reads the sequences into the data (replacing earlier ones) and checks them; the both-match sequences are made by
// the caller once it goes on.
int lvCheckCastSeqTable(const CYTableIfa& table, CYTabularData& data, LVTableMessage& message);

#endif
