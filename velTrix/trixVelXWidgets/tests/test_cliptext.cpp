// Tab-separated table text: what the grids put on the clipboard and how they read what they find there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai_cliptext.h"

namespace {

// A table of texts with labels "A", "B", ... and "1", "2", ...; rows are given as "a|b|c".
class Table : public AiClipSource {
public:
    // Splits at each bar and keeps empty pieces: "a||" gives the cells "a", "" and "", and an
    // empty string gives one empty cell.
    explicit Table(const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
            m_cells.emplace_back();
            size_t start = 0;
            for (;;) {
                size_t bar = row.find('|', start);
                m_cells.back().push_back(row.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
                if (bar == std::string::npos)
                    break;
                start = bar + 1;
            }
        }
    }
    // The indexes are not checked here, so the text functions must stay inside the block or size
    // they were given.
    void appendCell(int row, int col, AIString* text) const override { text->append(m_cells[row][col].c_str()); }
    void appendColLabel(int col, AIString* text) const override { text->append(static_cast<char>('A' + col)); }
    void appendRowLabel(int row, AIString* text) const override { text->appendFormat("%d", row + 1); }

private:
    std::vector<std::vector<std::string>> m_cells;
};

// Uses the stored length and not the terminator, so a NUL inside the text would show up in a
// comparison.
std::string bytes(const AIString& text) {
    return std::string(text.text(), static_cast<size_t>(text.getLength()));
}

TEST(ClipTextTest, BlockAndTableTexts) {
    Table table({"a|b|c", "d|e|f"});
    struct Case {
        const char* what;
        int top, bottom, left, right;
        const char* text;
    } blocks[] = {{"two rows", 0, 1, 0, 2, "a\tb\tc\r\nd\te\tf"},
                  {"one cell", 1, 1, 1, 1, "e"},
                  {"one column", 0, 1, 2, 2, "c\r\nf"},
                  {"empty", 1, 0, 0, 2, ""}};
    for (const Case& c : blocks) {
        AIString text;
        // Both ends are inclusive, so 1..1 is one row and a bottom above the top gives an empty
        // text. A block has no line end after its last row.
        aiClipBlockText(table, c.top, c.bottom, c.left, c.right, &text);
        EXPECT_EQ(bytes(text), c.text) << c.what;
    }

    AIString whole;
    aiClipTableText(Table({"x|y", "z|w"}), 2, 2, &whole);
    // Unlike a block, the table text starts with an empty corner cell and ends its last line with
    // CR LF.
    EXPECT_EQ(bytes(whole), "\tA\tB\r\n1\tx\ty\r\n2\tz\tw\r\n");
    AIString none;
    aiClipTableText(table, 0, 0, &none);
    // Even with no rows and columns the line of the corner is written, with its TAB.
    EXPECT_EQ(bytes(none), "\t\r\n");
}

// Cells as "a|b;c|d": rows joined by ';'.
std::string cells(const AiClipTable& table) {
    std::string out;
    for (int r = 0; r < table.rows(); r++) {
        if (r)
            out += ';';
        for (int c = 0; c < table.cols(); c++)
            out += (c ? "|" : "") + bytes(table.cell(r, c));
    }
    return out;
}

TEST(ClipTextTest, ReaderTrimsAndShapesTheTable) {
    // The widest line sets the column count and shorter ones are filled with empty cells: in
    // "ragged rows" the line "d" becomes "d||". Empty columns at the right and empty lines at the
    // end are dropped, but at least one cell remains.
    struct Case {
        const char* what;
        std::string text;
        int rows, cols;
        const char* cells;
    } cases[] = {
        {"spreadsheet lines", "a\tb\r\nc\td\r\n", 2, 2, "a|b;c|d"},
        {"no final line end", "a\tb\nc\td", 2, 2, "a|b;c|d"},
        {"empty text", "", 1, 1, ""},
        {"only white space", " \t\r\n \r\n", 1, 1, ""},
        {"ragged rows", "a\tb\tc\nd\n\ne\t\tf", 4, 3, "a|b|c;d||;||;e||f"},
        {"trailing TAB", "a\t\nb\t\t", 2, 1, "a;b"},
        {"cells trimmed", "  a \t b  \r\n", 1, 2, "a|b"},
        {"trailing empty lines vanish", "a\n\n\n", 1, 1, "a"},
        {"leading empty lines stay", "\n\na", 3, 1, ";;a"},
        {"a lone CR inside a line", "a\rb", 1, 1, "a\rb"},
        {"8-bit letters stay", "caf\xe9\t\xe9t\xe9 \n\xa0x", 2, 2, "caf\xe9|\xe9t\xe9;\xa0x|"},
        {"NUL is white space", std::string("\0a\0\tb", 5), 1, 2, "a|b"},
    };
    for (const Case& c : cases) {
        AIString text;
        // Appended with its size, since the last case has NUL bytes inside the text.
        text.append(c.text.data(), static_cast<int>(c.text.size()));
        AiClipTable table;
        ASSERT_TRUE(aiReadClipText(text, -1, -1, &table)) << c.what;
        EXPECT_EQ(table.rows(), c.rows) << c.what;
        EXPECT_EQ(table.cols(), c.cols) << c.what;
        EXPECT_EQ(table.keptRows(), c.rows) << c.what;
        EXPECT_EQ(cells(table), c.cells) << c.what;
    }
}

TEST(ClipTextTest, ReaderKeepsOnlyWhatIsAskedFor) {
    AiClipTable table;
    // The limits cut what is stored, not what is counted: the text is 3 x 3, 2 x 2 is kept, and
    // cells outside the kept part read as empty.
    ASSERT_TRUE(aiReadClipText("a\tb\tc\nd\te\tf\ng", 2, 2, &table));
    EXPECT_EQ(table.rows(), 3);
    EXPECT_EQ(table.cols(), 3);
    EXPECT_EQ(table.keptRows(), 2);
    EXPECT_EQ(table.keptCols(), 2);
    EXPECT_EQ(cells(table), "a|b|;d|e|;||");
    EXPECT_EQ(bytes(table.cell(-1, 0)), "");

    // Megabytes of ragged text would ask for billions of cells: refused whole, read in part.
    AIString huge;
    for (int i = 0; i < 3000; i++)
        huge.append('\n');
    for (int i = 0; i < 3000; i++)
        huge.append("x\t");
    // 3000 empty lines and one line of 3001 cells make a 3001 x 3001 table, about nine million
    // cells from some nine kilobytes.
    huge.append('x');
    EXPECT_FALSE(aiReadClipText(huge, -1, -1, &table));
    EXPECT_EQ(table.rows(), 3001);
    EXPECT_EQ(table.cols(), 3001);
    EXPECT_EQ(table.keptRows(), 0);
    // With 20 columns kept, about 60000 cells remain and the same text is accepted.
    ASSERT_TRUE(aiReadClipText(huge, 10000, 20, &table));
    EXPECT_EQ(table.keptRows(), 3001);
    EXPECT_EQ(bytes(table.cell(3000, 19)), "x");

    ASSERT_TRUE(aiReadClipText("p\tq\nr", -1, -1, &table));
    // The row count must be fetched before release(), which hands the cells to the caller and
    // resets the table; freeing them needs that count.
    int rows = table.keptRows();
    AIString** released = table.release();
    EXPECT_EQ(table.rows(), 0);
    EXPECT_EQ(bytes(released[1][0]), "r");
    EXPECT_EQ(bytes(released[1][1]), "");
    freeAiClipCells(rows, released);
    EXPECT_FALSE(aiReadClipText("x", -1, -1, nullptr));
}

// Whatever a grid writes, it reads back cell for cell (texts without TAB, line ends and outer blanks).
TEST(ClipTextTest, BlockTextReadsBack) {
    // The last column is empty in the first row but filled in the other two, so trimming at the
    // right does not take it away.
    Table source({"1.5|x\xe9||", "|||z", "a b|c|d|e"});
    AIString text;
    aiClipBlockText(source, 0, 2, 0, 3, &text);
    AiClipTable table;
    ASSERT_TRUE(aiReadClipText(text, -1, -1, &table));
    EXPECT_EQ(cells(table), "1.5|x\xe9||;|||z;a b|c|d|e");
}

} // namespace

// Never the leading part of a text that is not one number.
TEST(AiClipCellNumber, WholeNumberOrZero) {
    // One comma stands for the decimal point, but not beside another separator: "12,5" is 12.5 and
    // "1.2,5" is 0. Texts that parse to something not finite give 0 as well.
    struct Case {
        const char* text;
        double value;
    } const cases[] = {{"12.5", 12.5}, {"12.5 m", 0.0},    {"-3e2", -300.0}, {"abc", 0.0},
                       {"", 0.0},      {nullptr, 0.0},     {"nan", 0.0},     {"-inf", 0.0},
                       {"1e999", 0.0}, {"-1e999", 0.0},    {"  7", 7.0},     {"1.23456789", 1.23456789},
                       {"12,5", 12.5}, {"-0,125", -0.125}, {"12,5,3", 0.0},  {"1.2,5", 0.0}};
    for (const Case& c : cases)
        EXPECT_EQ(aiClipCellNumber(c.text), c.value) << (c.text ? c.text : "(null)");
}
