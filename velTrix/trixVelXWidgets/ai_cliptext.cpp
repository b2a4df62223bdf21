/*
 * Converts between grid cells and tab-separated clipboard text. Writing pulls cells and labels
 * from an AiClipSource and appends them to the caller's string. Reading goes over the text twice,
 * first to measure rows and columns, then to fill an array of just the kept size, which
 * AiClipTable owns until it is cleared or released.
 */
#include "ai_cliptext.h"

#include "ai_typednumber.h"

#include <cstring>

namespace {

// White space of pasted text. Bytes of 0x80 and above are not in it: a pasted "café" keeps its last letter.
inline bool isClipWhite(char ch) {
    return ch == 0 || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\r' || ch == ' ';
}

int trimmedEnd(const char* data, int begin, int end) {
    while (end > begin && isClipWhite(data[end - 1]))
        end--;
    return end;
}

// Without a further LF the line runs to end. The CR of a CR LF pair stays inside the line, and
// trimmedEnd removes it afterwards.
int lineEnd(const char* data, int begin, int end) {
    const void* hit = memchr(data + begin, '\n', static_cast<size_t>(end - begin));
    return hit ? static_cast<int>(static_cast<const char*>(hit) - data) : end;
}

} // namespace

// Both bounds are inclusive, and separators go only between cells and rows: a 2 by 2 block gives
// a, tab, b, CR LF, c, tab, d, with no final line break.
void aiClipBlockText(const AiClipSource& source, int top, int bottom, int left, int right, AIString* text) {
    for (int row = top; row <= bottom; row++) {
        for (int col = left; col <= right; col++) {
            source.appendCell(row, col, text);
            if (col < right)
                text->append('\t');
        }
        if (row < bottom)
            text->append("\r\n", 2);
    }
}

// The leading tab leaves an empty corner above the row labels. Unlike the block form, every line
// here ends with CR LF, the last included.
void aiClipTableText(const AiClipSource& source, int rows, int cols, AIString* text) {
    text->append('\t');
    for (int col = 0; col < cols; col++) {
        if (col > 0)
            text->append('\t');
        source.appendColLabel(col, text);
    }
    text->append("\r\n", 2);
    for (int row = 0; row < rows; row++) {
        source.appendRowLabel(row, text);
        text->append('\t');
        for (int col = 0; col < cols; col++) {
            if (col > 0)
                text->append('\t');
            source.appendCell(row, col, text);
        }
        text->append("\r\n", 2);
    }
}

// ---- AiClipTable ----------------------------------------------------------------------------------------------

AiClipTable::AiClipTable() : m_rows(0), m_cols(0), m_keptRows(0), m_keptCols(0), m_cells(nullptr) {}

AiClipTable::~AiClipTable() {
    clear();
}

void AiClipTable::clear() {
    freeAiClipCells(m_keptRows, m_cells);
    m_cells = nullptr;
    m_rows = m_cols = m_keptRows = m_keptCols = 0;
}

// Checked against the kept size, not the measured one, since only kept cells are allocated;
// outside it the shared empty string is returned.
const AIString& AiClipTable::cell(int row, int col) const {
    if (!m_cells || row < 0 || col < 0 || row >= m_keptRows || col >= m_keptCols)
        return m_empty;
    return m_cells[row][col];
}

// The caller takes over the array and frees it with freeAiClipCells. That needs the kept row
// count, which must be read before this call resets it.
AIString** AiClipTable::release() {
    AIString** cells = m_cells;
    m_cells = nullptr;
    m_rows = m_cols = m_keptRows = m_keptCols = 0;
    return cells;
}

void freeAiClipCells(int rows, AIString** cells) {
    if (!cells)
        return;
    for (int row = 0; row < rows; row++)
        delete[] cells[row];
    delete[] cells;
}

bool aiReadClipText(const AIString& text, int keepRows, int keepCols, AiClipTable* table) {
    if (!table)
        return false;
    table->clear();
    const char* data = text.text();
    const int end = trimmedEnd(data, 0, text.getLength());

    // Shape: one line per LF before the trimmed end, plus the line that the trimmed end closes.
    int rows = 0;
    int cols = 1;
    for (int begin = 0;;) {
        int stop = lineEnd(data, begin, end);
        // Trailing tabs are white space too, so they add no columns: "a", tab, "b", tab, tab
        // counts as 2 fields. Empty text still measures as 1 row and 1 column.
        int contentEnd = trimmedEnd(data, begin, stop);
        int fields = 1;
        for (const char* p = data + begin;
             (p = static_cast<const char*>(memchr(p, '\t', static_cast<size_t>(data + contentEnd - p)))) != nullptr;
             p++)
            fields++;
        if (fields > cols)
            cols = fields;
        rows++;
        if (stop >= end)
            break;
        begin = stop + 1;
    }

    // A negative limit keeps everything, and a limit above the measured size is cut down to it.
    int keptRows = keepRows < 0 || keepRows > rows ? rows : keepRows;
    int keptCols = keepCols < 0 || keepCols > cols ? cols : keepCols;
    // The measured shape is stored before the size check, so a caller refused for too many cells
    // can still read it. The product is taken in long long so that it cannot overflow int.
    table->m_rows = rows;
    table->m_cols = cols;
    if (static_cast<long long>(keptRows) * keptCols > AI_CLIP_MAX_CELLS)
        return false;
    if (keptRows == 0 || keptCols == 0)
        return true;

    table->m_cells = new AIString*[keptRows];
    for (int row = 0; row < keptRows; row++)
        table->m_cells[row] = new AIString[keptCols];
    table->m_keptRows = keptRows;
    table->m_keptCols = keptCols;

    int begin = 0;
    for (int row = 0; row < keptRows; row++) {
        int stop = lineEnd(data, begin, end);
        int contentEnd = trimmedEnd(data, begin, stop);
        int cellBegin = begin;
        // The last field sets cellBegin to contentEnd + 1, which ends the loop; the remaining
        // cells of a short row stay empty strings.
        for (int col = 0; col < keptCols && cellBegin <= contentEnd; col++) {
            const void* tab = memchr(data + cellBegin, '\t', static_cast<size_t>(contentEnd - cellBegin));
            int cellEnd = tab ? static_cast<int>(static_cast<const char*>(tab) - data) : contentEnd;
            int a = cellBegin;
            int b = trimmedEnd(data, a, cellEnd);
            while (a < b && isClipWhite(data[a]))
                a++;
            if (b > a)
                table->m_cells[row][col].append(data + a, b - a);
            cellBegin = cellEnd + 1;
        }
        begin = stop + 1;
    }
    return true;
}

double aiClipCellNumber(const char* text) {
    double value = 0.0;
    aiReadTypedDouble(text, &value);
    return value;
}
