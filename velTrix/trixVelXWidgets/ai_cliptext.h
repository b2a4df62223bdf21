// Tables as tab-separated text: the form in which grids hand tables to the clipboard and take them back (from
// other grids or from spreadsheets). Free of wx, so that the reader can be tested and fuzzed without a display.
#ifndef VELTRIX_WIDGETS_AI_CLIPTEXT_H
#define VELTRIX_WIDGETS_AI_CLIPTEXT_H

#include "ai_string.h"

// The texts of a table, as the writers below ask for them.
class AiClipSource {
public:
    virtual ~AiClipSource() {}
    virtual void appendCell(int row, int col, AIString* text) const = 0;
    virtual void appendColLabel(int col, AIString* text) const {}
    virtual void appendRowLabel(int row, AIString* text) const {}
};

// The cells of the block: one TAB between the cells of a row, CR LF between rows, nothing after the last row and
// no labels. An empty block gives an empty text.
void aiClipBlockText(const AiClipSource& source, int top, int bottom, int left, int right, AIString* text);

// The whole table with its labels: TAB and the column labels joined by TAB, then for every row its label, TAB and
// the cells joined by TAB; every line ends with CR LF, the last one too.
void aiClipTableText(const AiClipSource& source, int rows, int cols, AIString* text);

// A table read from tab-separated text. rows() and cols() give the shape of the text; only the first
// keptRows() x keptCols() cells are stored and every other cell reads as empty.
class AiClipTable {
public:
    AiClipTable();
    ~AiClipTable();

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    int keptRows() const { return m_keptRows; }
    int keptCols() const { return m_keptCols; }
    const AIString& cell(int row, int col) const;
    void clear();

    // Hands the stored cells over as keptRows() arrays of keptCols() texts; the caller frees them with
    // freeAiClipCells. The table is empty afterwards.
    AIString** release();

private:
    friend bool aiReadClipText(const AIString& text, int keepRows, int keepCols, AiClipTable* table);
    AiClipTable(const AiClipTable&) = delete;
    AiClipTable& operator=(const AiClipTable&) = delete;

    int m_rows;
    int m_cols;
    int m_keptRows;
    int m_keptCols;
    AIString** m_cells;
    AIString m_empty;
};

// Reads the text: lines end at LF, cells are separated by TAB. The text and every line lose their trailing white
// space (so the CR of CR LF, trailing TABs and blanks go, and trailing empty lines vanish); every cell is trimmed
// at both ends. Only ASCII white space is trimmed: bytes of 0x80 and above are letters of the 8-bit text and stay.
// rows: the number of lines; cols: the most cells in one line, at least 1 (an empty text is one empty cell).
// Only cells inside keepRows x keepCols are stored (a negative limit keeps everything), so that a paste into a
// grid holds no more than the grid can take, whatever the shape of the text. False, with the shape set and no
// cells stored, when the part to store would exceed AI_CLIP_MAX_CELLS: a few megabytes of ragged text could
// otherwise ask for more memory than there is.
bool aiReadClipText(const AIString& text, int keepRows, int keepCols, AiClipTable* table);

const long long AI_CLIP_MAX_CELLS = 8 * 1024 * 1024;

void freeAiClipCells(int rows, AIString** cells);

// The number a pasted or typed cell holds: its whole text, ',' or '.' as the decimal point ("12,5" is 12.5); 0 when
// the text is not one finite number ("12.5 m", "1,5,3", "nan", "1e999"): never its leading part, and no NaN or
// infinity reaches a model.
double aiClipCellNumber(const char* text);

#endif
