// The construction-sequence table as the user edits it: one row of texts per stage (Day, Name, SegStart, SegEnd,
// then Dx, Dy, Dz and Alf of every joint) with the layout in force, turned into the component's raw sequence and
// filled from it. The cells of a grid are reached through HRStageCells, so that the table works without a window.
#ifndef HASTROVE_MODEL_HR_CONSTRTABLE_H
#define HASTROVE_MODEL_HR_CONSTRTABLE_H

#include "ai_string.h"
#include "model/hr_records.h"

#include <vector>

class HRSettings;

enum HRStageCoord {
    HRStageCoord_Dx = 0,
    HRStageCoord_Dy = 1,
    HRStageCoord_Dz = 2,
    HRStageCoord_Alf = 3,
    kHRStageCoordCount = 4,
};

enum HRStageHeader {
    HRStageHeader_Day = 0,
    HRStageHeader_Name = 1,
    HRStageHeader_SegStart = 2,
    HRStageHeader_SegEnd = 3,
    kHRStageHeaderCount = 4,
};

// "Dx", "Dy", "Dz", "Alf"; "" outside.
const char* hrStageCoordName(int coord);

// The integer at the start of a cell ("3: S3" gives 3), clamped to the int range; false (value unchanged) when
// the text does not start with one.
bool hrLeadingInt(const char* text, int* value);
// The number a value cell holds: its whole text, ',' or '.' as the decimal point ("2,5" is 2.5); 0 for a blank text
// and for one that is not one finite number ("2.5mm", "1,5,3"), which firstNonNumber finds before anything is
// stored.
double hrCellNumber(const char* text);

// A rectangle of texts: the grid of the dialog, or a plain table in tests.
class HRStageCells {
public:
    virtual ~HRStageCells() = default;
    virtual int rows() const = 0;
    virtual int cols() const = 0;
    virtual AIString cell(int row, int col) const = 0;
    virtual void setCell(int row, int col, const AIString& text) = 0;
};

class HRConstrStageTable {
public:
    // stages x (4 + 4 x joints) texts, all empty: rebuilt when a count changes, else only emptied.
    void resize(int stages, int joints);
    void clear();

    int stageCount() const { return static_cast<int>(m_rows.size()); }
    int jointCount() const { return m_joints; }
    // Header texts (HRStageHeader) and value texts; the stage and joint must exist.
    AIString& header(int stage, int which);
    const AIString& header(int stage, int which) const;
    AIString& value(int stage, int joint, int coord);
    const AIString& value(int stage, int joint, int coord) const;

    // Stages first .. end - 1 of the stored sequence, lengths in the shown unit, angles as they are. A sequence
    // with fewer joints than joints, or no stage in the range, leaves the table empty with that joint count.
    void loadFromSequence(const HRConstrSeqRaw& stored, int joints, const HRSettings& settings, int first, int end);
    // The raw sequence: texts copied (a Day, SegStart or SegEnd that is one whole number as typed, "12,0", written
    // "12"), the deflections of the joints of each stage's range read (lengths from the shown unit to metres, angles
    // as entered); the others stay 0.
    HRConstrSeqRaw toSequence(const HRSettings& settings) const;
    // The first value text that toSequence reads and that is neither blank nor one number (hrCellNumber): true with
    // its stage, joint and coordinate (HRStageCoord); false when there is none.
    bool firstNonNumber(int* stage, int* joint, int* coord) const;
    // The first Day, SegStart or SegEnd that is neither blank nor one whole number as typed ("12,5", "12a", "3: S3"),
    // which the validation would read as its leading integer: true with its stage and header (HRStageHeader); false
    // when there is none. Blank ones are the validation's to name.
    bool firstNonWholeHeader(int* stage, int* which) const;

    // Grid shape: lines by stages, transposed with Swap.
    int gridRows() const;
    int gridCols() const;
    // Header and considered value texts into their cells; the cells must have the grid shape.
    void writeToCells(HRStageCells& cells) const;
    // Emptied, then resized to the cells' stage count (joints kept) and the header and considered value texts
    // read back; cells past the rectangle read as empty.
    void readFromCells(const HRStageCells& cells);

    HRTableLayout Layout;

private:
    int m_joints = 0;
    std::vector<std::vector<AIString>> m_rows;
};

// Cells held in memory: what a grid would show.
class HRStageCellTable : public HRStageCells {
public:
    HRStageCellTable(int rows, int cols) : m_rows(rows), m_cols(cols), m_cells(static_cast<size_t>(rows * cols)) {}
    int rows() const override { return m_rows; }
    int cols() const override { return m_cols; }
    AIString cell(int row, int col) const override;
    void setCell(int row, int col, const AIString& text) override;

private:
    int m_rows;
    int m_cols;
    std::vector<AIString> m_cells;
};

#endif
