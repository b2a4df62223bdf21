/*
 * Turns tables of cell texts into the segments, joints and casting sequences of a project, and
 * writes the joints back into a table. The order matters: the segment table sets the segment
 * count, which the joint table and the index bounds of the casting sequences depend on. The
 * segment and joint readers first check and collect everything in local vectors and only then
 * touch the data, while the sequence check fills the data as it goes. A problem is reported
 * through an LVTableMessage, with rows and columns counted from 1.
 */
#include "frame/lv_tabularinput.h"

#include "ai_typednumber.h"
#include "ai_typedtext.h"
#include "model/cp_system3d.h"
#include "model/cy_cellnumber.h"
#include "model/cy_settings.h"
#include "model/cy_tabular.h"
#include "setup/cy_sysgridcore.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Column {
    const char* label;
    int width;
};

// The readers and lvFillJointTable address cells by these positions, not by label, so a moved or
// added column needs the same change there. In the first two tables the numbers start at column 2,
// behind the two key columns.
const Column kSegmentCols[kLvSegmentTableCols] = {{"Segment", 100}, {"CpName", 100}, {"Station", 60},
                                                  {"CpX", 60},      {"CpY", 60},     {"CpZ", 60}};
const Column kJointCols[kLvJointTableCols] = {{"Seg.before", 120}, {"Seg.after", 120}, {"Station", 60}, {"Joint X", 60},
                                              {"Joint Y", 60},     {"Joint Z", 60},    {"SysY X", 60},  {"SysY Y", 60},
                                              {"SysY Z", 60},      {"SysZ X", 60},     {"SysZ Y", 60},  {"SysZ Z", 60}};
const Column kCastSeqCols[kLvCastSeqTableCols] = {{"Name", 200}, {"Start Index", 100}, {"End Index", 100}};

const Column* columnOf(int step, int col) {
    // lvTabularColumns gives 0 for an unknown step, so such a step ends here and the default below
    // is reached by the casting sequences only.
    if (col < 0 || col >= lvTabularColumns(step))
        return nullptr;
    switch (step) {
        case LVTabularStep_Segments:
            return &kSegmentCols[col];
        case LVTabularStep_Joints:
            return &kJointCols[col];
        default:
            return &kCastSeqCols[col];
    }
}

void refuse(LVTableMessage& message, const char* title, const AIString& text) {
    message.title = title;
    message.text = text;
}

// Every cell of the columns must be wholly a finite number.
bool numbersIn(const CYTableIfa& table, int firstCol, int lastCol, std::vector<double>& values,
               LVTableMessage& message) {
    const int cols = lastCol - firstCol + 1;
    // Stored row by row without the key columns: cell (row, col) lies at row * cols + col -
    // firstCol. For columns 2 to 5, row 2 and column 3 that is 2 * 4 + 1 = 9.
    values.assign(static_cast<size_t>(table.rowCount()) * cols, 0.0);
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = firstCol; col <= lastCol; ++col)
            if (!cyReadCellNumber(table.cellText(row, col).text(), &values[row * cols + col - firstCol])) {
                AIString text;
                text.appendFormat("Not floating point value in cell at row %d col %d", row + 1, col + 1);
                refuse(message, "Invalid table content", text);
                return false;
            }
    return true;
}

AiPoint3D vecAt(const std::vector<double>& v, size_t at) {
    return AiPoint3D(v[at], v[at + 1], v[at + 2]);
}

// Strictly inside the sequence's span.
bool inside(int x, const CYTabularSequence& t) {
    // A sequence may run downwards, hence min and max. For 5 to 2 the segments 3 and 4 are inside
    // but the ends 2 and 5 are not; a sequence of one segment has nothing inside.
    return x > std::min(t.m_start, t.m_end) && x < std::max(t.m_start, t.m_end);
}

} // namespace

int lvTabularColumns(int step) {
    switch (step) {
        case LVTabularStep_Segments:
            return kLvSegmentTableCols;
        case LVTabularStep_Joints:
            return kLvJointTableCols;
        case LVTabularStep_CastSeqs:
            return kLvCastSeqTableCols;
        default:
            return 0;
    }
}

const char* lvTabularColumnLabel(int step, int col) {
    const Column* c = columnOf(step, col);
    return c ? c->label : nullptr;
}

int lvTabularColumnWidth(int step, int col) {
    const Column* c = columnOf(step, col);
    return c ? c->width : 0;
}

// Looks at the first two columns whatever the step is, so for casting sequences it covers the name
// and the start index, but not the end index.
bool lvCheckKeyCells(const CYTableIfa& table, LVTableMessage& message) {
    if (table.rowCount() <= 0) {
        refuse(message, "Invalid count rows", AIString("Invalid count rows 0!"));
        return false;
    }
    for (int row = 0; row < table.rowCount(); ++row)
        for (int col = 0; col < 2; ++col)
            if (table.cellText(row, col).isBlank()) {
                AIString text;
                text.appendFormat("Empty cell at row %d col %d", row + 1, col + 1);
                refuse(message, "Invalid table content", text);
                return false;
            }
    return true;
}

bool lvReadSegmentTable(const CYTableIfa& table, const CYSettings& settings, CYTabularData& data,
                        LVTableMessage& message) {
    std::vector<double> numbers;
    if (!numbersIn(table, 2, 5, numbers, message))
        return false;
    // Found by name through a map, and each point appended once: pasting thousands of segments stays linear.
    const int rows = table.rowCount();
    std::vector<int> segmentOfRow(rows);
    std::vector<AIString> names;
    std::unordered_map<std::string, int> byName;
    for (int row = 0; row < rows; ++row) {
        AIString name = table.cellText(row, 0);
        aiTrimTyped(name);
        // emplace keeps an entry that already exists and returns it, so a repeated name yields its
        // first index. Rows named A, B, A give 0, 1, 0: the rows of a segment need not stand
        // together.
        auto found = byName.emplace(std::string(name.text(), name.getLength()), static_cast<int>(names.size()));
        if (found.second)
            names.push_back(name);
        segmentOfRow[row] = found.first->second;
    }
    // Without rows there is no name; leaving here keeps the segments the data already have.
    if (names.empty())
        return false;
    data.setSegmentCount(static_cast<int>(names.size()));
    for (size_t k = 0; k < names.size(); ++k)
        data.segment(static_cast<int>(k)).m_name = names[k];
    for (int row = 0; row < rows; ++row) {
        CYTabularCp* cp = data.segment(segmentOfRow[row]).m_cps.appendNew();
        cp->m_name = table.cellText(row, 1);
        cp->m_name.trim();
        // Four numbers per row, the station and then X, Y, Z: row 2 has its station at 8 and its
        // position at 9 to 11.
        const size_t at = static_cast<size_t>(row) * 4;
        cp->m_station = settings.fromUnits(numbers[at]);
        cp->m_pos = settings.fromUnitsVec(vecAt(numbers, at + 1));
    }
    // Has to follow the loop, when all control points are in their segments.
    data.computeJointSystems();
    return true;
}

void lvFillJointTable(CYTableIfa& table, const CYTabularData& data, CYSettings& settings) {
    const int n = data.segmentCount();
    if (n <= 0)
        return;
    // n segments have n + 1 joints, and joint j lies between segments j - 1 and j. The first and
    // the last have a neighbour on one side only and show "-" on the other.
    for (int j = 0; j <= n; ++j) {
        table.setCellText(j, 0, j == 0 ? "-" : data.segment(j - 1).m_name.text());
        table.setCellText(j, 1, j == n ? "-" : data.segment(j).m_name.text());
        // Joint 0 is the start of the first segment; each later joint is read from the end of the
        // segment before it. The start values of the following segments are not looked at, so both
        // sides of a joint are expected to agree, as lvReadJointTable leaves them.
        const CYTabularSegment& s = data.segment(j == 0 ? 0 : j - 1);
        const double station = j == 0 ? s.m_stationStart : s.m_stationEnd;
        const CPLocSystem3D& sys = j == 0 ? s.m_sysStart : s.m_sysEnd;
        table.setCellText(j, 2, settings.formatLength(station));
        const AiPoint3D vectors[3] = {sys.origin, sys.dirY, sys.dirZ};
        // Origin, SysY and SysZ fill the columns 3 to 5, 6 to 8 and 9 to 11.
        for (int v = 0; v < 3; ++v) {
            AiPoint3D p = vectors[v];
            table.setCellText(j, 3 + 3 * v, settings.formatLength(p.x));
            table.setCellText(j, 4 + 3 * v, settings.formatLength(p.y));
            table.setCellText(j, 5 + 3 * v, settings.formatLength(p.z));
        }
    }
}

bool lvReadJointTable(const CYTableIfa& table, const CYSettings& settings, CYTabularData& data,
                      LVTableMessage& message) {
    const int n = data.segmentCount();
    std::vector<double> numbers;
    if (!numbersIn(table, 2, 11, numbers, message))
        return false;
    // Rows beyond the n + 1 joints are ignored, although their cells have already been checked as
    // numbers. With fewer rows the remaining joints keep their values.
    const int rows = std::min(table.rowCount(), n + 1);
    std::vector<CPLocSystem3D> systems(rows);
    for (int j = 0; j < rows; ++j) {
        // Ten numbers per row: the station at 0, the origin at 1 to 3, SysY at 4 to 6 and SysZ at
        // 7 to 9.
        const size_t at = static_cast<size_t>(j) * 10;
        CPLocSystem3D& sys = systems[j];
        sys.origin = settings.fromUnitsVec(vecAt(numbers, at + 1));
        // The directions pass through the length conversion too, because lvFillJointTable writes
        // them with formatLength.
        sys.dirY = settings.fromUnitsVec(vecAt(numbers, at + 4));
        sys.dirZ = settings.fromUnitsVec(vecAt(numbers, at + 7));
        // Zero or parallel axes would give a joint without orientation: every point of both segments would
        // collapse onto its origin.
        if (cyCheckSystemDirections(sys.dirY, sys.dirZ, false) != CYSysDir_Ok) {
            AIString text;
            text.appendFormat("Joint system in row %d undefined: SysY and SysZ are zero or parallel", j + 1);
            refuse(message, "Invalid table content", text);
            return false;
        }
        // Only after the check above, since two usable, non-parallel directions are needed to
        // build the axes.
        sys.orthonormalize();
    }
    // Starts once every row has passed, so a refused row changes no segment. Each joint goes to
    // both neighbours: with 3 segments, joint 1 ends segment 0 and starts segment 1, joint 0 only
    // starts segment 0 and joint 3 only ends segment 2.
    for (int j = 0; j < rows; ++j) {
        const double station = settings.fromUnits(numbers[static_cast<size_t>(j) * 10]);
        if (j > 0) {
            data.segment(j - 1).m_sysEnd = systems[j];
            data.segment(j - 1).m_stationEnd = station;
        }
        if (j < n) {
            data.segment(j).m_sysStart = systems[j];
            data.segment(j).m_stationStart = station;
        }
    }
    return true;
}

// Numbers the segments from 1, the same counting that lvCheckCastSeqTable expects in its start and
// end columns.
void lvSegmentIndexText(const CYTabularData& data, AIString& text) {
    text = "Info on segment index:\n";
    text.append("No Segment\n");
    for (int k = 0; k < data.segmentCount(); ++k)
        text.appendFormat("%2d %s\n", k + 1, data.segment(k).m_name.text());
}

// Writes into the data while checking, so after a refusal they hold the new sequence count and the
// rows read so far.
int lvCheckCastSeqTable(const CYTableIfa& table, CYTabularData& data, LVTableMessage& message) {
    const int rows = table.rowCount();
    if (rows <= 0) {
        refuse(message, "Count of rows <= 0",
               AIString("Count of rows <= 0\nYou must at least define 1 casting sequence!"));
        return LVCastSeq_Refused;
    }
    const int n = data.segmentCount();
    data.setSequenceCount(rows);
    AIString text;
    for (int r = 0; r < rows; ++r) {
        CYTabularSequence& seq = data.sequence(r);
        seq.m_name = table.cellText(r, 0);
        // Names are compared with earlier rows byte by byte and untrimmed, so "A" and "A " are two
        // names. The lengths are compared first, which keeps memcmp within both texts.
        for (int q = 0; q < r; ++q)
            if (data.sequence(q).m_name.getLength() == seq.m_name.getLength() &&
                memcmp(data.sequence(q).m_name.text(), seq.m_name.text(), seq.m_name.getLength()) == 0) {
                text.appendFormat("Ambiguos casting sequence '%s' in row %d and row %d", seq.m_name.text(), r + 1,
                                  q + 1);
                refuse(message, "Ambiguos content", text);
                return LVCastSeq_Refused;
            }
        // A text that is not one whole number ("1,5", "2x") stays -1, out of bounds, never its leading part.
        int start = -1, end = -1;
        aiReadTypedInt(table.cellText(r, 1).text(), &start);
        aiReadTypedInt(table.cellText(r, 2).text(), &end);
        if (start < 1 || start > n) {
            text.appendFormat("Start segment index %d out of bounds (count segments %d) in row %d", start, n, r + 1);
            refuse(message, "Start segment index out of bounds", text);
            return LVCastSeq_Refused;
        }
        if (end < 1 || end > n) {
            text.appendFormat("End segment index %d out of bounds (count segments %d) in row %d", end, n, r + 1);
            refuse(message, "End index out of bounds", text);
            return LVCastSeq_Refused;
        }
        seq.m_start = start;
        seq.m_end = end;
        // A sequence of one segment counts as upwards: 4 to 4 gives 1, 5 to 2 gives 0.
        seq.m_upwards = end >= start ? 1 : 0;
    }
    // Both orders of a pair are needed: with 1 to 8 and 3 to 5, only the inner sequence has its
    // ends inside the other, so row 2 is reported. Shared ends such as 1 to 4 and 4 to 7 pass, as
    // do equal spans and a sequence compared with itself.
    for (int s = 0; s < rows; ++s)
        for (int t = 0; t < rows; ++t) {
            const CYTabularSequence& S = data.sequence(s);
            const CYTabularSequence& T = data.sequence(t);
            if (inside(S.m_start, T) || inside(S.m_end, T)) {
                text.appendFormat(
                    "Invalid casting sequence in row %d, starts or stops within another casting sequence!", s + 1);
                refuse(message, "Invalid casting sequence", text);
                return LVCastSeq_Refused;
            }
        }
    AIString error;
    // A negative result is a refusal explained by the error text, a positive one the number of
    // segments in no sequence.
    const int unused = data.countSegmentUse(error);
    if (unused < 0) {
        text.appendFormat("Invalid casting sequences. %s", error.text());
        refuse(message, "Invalid casting sequence", text);
        return LVCastSeq_Refused;
    }
    if (unused > 0) {
        // By now all sequences are in the data, so a caller that goes on has no need to read the
        // table again.
        text.appendFormat("Warning: %d segments are in no casting sequence!\nStill ok To continue?", unused);
        refuse(message, "Warning: unhandled segments!", text);
        return LVCastSeq_Unhandled;
    }
    return LVCastSeq_Ok;
}
