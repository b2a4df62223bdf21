// The reader of clipboard tables over arbitrary bytes: no crash, leak or huge allocation; every cell is trimmed
// and free of TAB and LF; a clipped read agrees with the full one; and writing the table as a block and reading
// it again gives the same cells; a cell read as a number is finite.
#include "ai_cliptext.h"

#include <cmath>
#include <cstdint>

namespace {

bool isAsciiWhite(char ch) {
    return ch == 0 || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\r' || ch == ' ';
}

class TableSource : public AiClipSource {
public:
    explicit TableSource(const AiClipTable& table) : m_table(table) {}
    void appendCell(int row, int col, AIString* text) const override { text->append(m_table.cell(row, col)); }

private:
    const AiClipTable& m_table;
};

bool sameCells(const AiClipTable& a, const AiClipTable& b, int rows, int cols) {
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++) {
            const AIString& x = a.cell(r, c);
            const AIString& y = b.cell(r, c);
            if (x.getLength() != y.getLength() || (x.getLength() > 0 && !(x == y)))
                return false;
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AIString text;
    text.append(reinterpret_cast<const char*>(data), static_cast<int>(size));

    AiClipTable full;
    if (!aiReadClipText(text, -1, -1, &full))
        return 0; // too many cells to hold: refused
    if (full.rows() < 1 || full.cols() < 1 || full.keptRows() != full.rows() || full.keptCols() != full.cols())
        __builtin_trap();
    for (int r = 0; r < full.rows(); r++)
        for (int c = 0; c < full.cols(); c++) {
            const AIString& cell = full.cell(r, c);
            int n = cell.getLength();
            if (n > 0 && (isAsciiWhite(cell.charAt(0)) || isAsciiWhite(cell.charAt(n - 1))))
                __builtin_trap();
            for (int i = 0; i < n; i++)
                if (cell.charAt(i) == '\t' || cell.charAt(i) == '\n')
                    __builtin_trap();
            // A cell taken as a number never gives NaN or infinity.
            if (!std::isfinite(aiClipCellNumber(cell.text())))
                __builtin_trap();
        }

    int keepRows = size > 0 ? data[0] % 7 : 0;
    int keepCols = size > 1 ? data[1] % 7 : 0;
    AiClipTable clipped;
    if (!aiReadClipText(text, keepRows, keepCols, &clipped) || clipped.rows() != full.rows() ||
        clipped.cols() != full.cols() || !sameCells(full, clipped, clipped.keptRows(), clipped.keptCols()))
        __builtin_trap();

    AIString block;
    aiClipBlockText(TableSource(full), 0, full.rows() - 1, 0, full.cols() - 1, &block);
    AiClipTable again;
    if (!aiReadClipText(block, -1, -1, &again) || again.rows() > full.rows() || again.cols() > full.cols() ||
        !sameCells(full, again, full.rows(), full.cols()))
        __builtin_trap();
    return 0;
}
