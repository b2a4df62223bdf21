// Release-test items and tables without a display: type texts, the merge of parameter records, table sizes and
// column maps, reading cells by a column text, and the rule by which a grid cell matches a recorded one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai_gteitem.h"

namespace {

// Cells of a grid given as rows of texts.
class Cells : public AiGTECellSource {
public:
    Cells(int rows, int cols) : m_rows(rows), m_cols(cols) {}
    int rowCount() const override { return m_rows; }
    int colCount() const override { return m_cols; }
    // A cell nobody set still has a text naming its place, such as " r3c12 " for row 3, column 12.
    // A test that reads the wrong cell therefore shows which one it got, and the blanks around the
    // text show whether the reader trims.
    AIString cellText(int row, int col) const override {
        for (const Set& s : m_set)
            if (s.row == row && s.col == col)
                return AIString(s.text.c_str());
        AIString text;
        text.appendFormat(" r%dc%d ", row, col);
        return text;
    }
    // The search in cellText stops at the first entry for a cell, so setting the same cell twice
    // keeps the earlier text. The position is not checked against the grid size.
    void set(int row, int col, const std::string& text) { m_set.push_back({row, col, text}); }

private:
    struct Set {
        int row;
        int col;
        std::string text;
    };
    int m_rows;
    int m_cols;
    std::vector<Set> m_set;
};

// Collects the map into a vector so that one comparison checks both its length and its entries.
std::vector<int> colMapOf(const AiGTETable& table) {
    std::vector<int> map;
    for (int c = 0; c < table.getMaxCol(); c++)
        map.push_back(table.colMap(c));
    return map;
}

std::vector<std::string> lines(const AIStringList& list) {
    std::vector<std::string> out;
    for (const AIStringListItem* line = list.first(); line; line = line->next)
        out.push_back(line->text.text());
    return out;
}

} // namespace

TEST(GTEItemTest, TypeTextsBothWays) {
    const char* names[] = {"Button", "Misc", "SetParam", "SetTable", "Compare", "SetPaWin", "PushTab", "PopTab"};
    // The position in names is the type number, so the order of these texts is part of what is
    // tested.
    for (int type = 0; type < 8; type++) {
        EXPECT_STREQ(aiGTEItemTypeName(type), names[type]);
        EXPECT_EQ(aiGTEItemTypeByText(names[type]), type);
    }
    for (int other : {8, -1, 9, 1000})
        EXPECT_STREQ(aiGTEItemTypeName(other), "unknown") << other;
    // The lookup is exact: another case or a trailing blank gives no type, and null is accepted
    // like any other unknown text.
    for (const char* text : {"unknown", "button", "Button ", "", static_cast<const char*>(nullptr)})
        EXPECT_EQ(aiGTEItemTypeByText(text), AiGTE_Unknown) << (text ? text : "null");
}

TEST(GTEItemTest, SetParamRecordsMergeOnlyWithTheSameNameRightBefore) {
    struct Record {
        int type;
        const char* name;
        const char* data;
    };
    struct Case {
        const char* what;
        std::vector<Record> records;
        std::vector<std::string> data; // the items' data afterwards
    } cases[] = {
        {"A, A merges", {{AiGTE_SetParam, "A", "1"}, {AiGTE_SetParam, "A", "2"}}, {"2"}},
        {"A, B, A does not",
         {{AiGTE_SetParam, "A", "1"}, {AiGTE_SetParam, "B", "2"}, {AiGTE_SetParam, "A", "3"}},
         {"1", "2", "3"}},
        {"empty names never merge", {{AiGTE_SetParam, "", "1"}, {AiGTE_SetParam, "", "2"}}, {"1", "2"}},
        {"a Misc of the name does not", {{AiGTE_Misc, "A", "1"}, {AiGTE_SetParam, "A", "2"}}, {"1", "2"}},
        {"null data is empty", {{AiGTE_SetParam, "A", "1"}, {AiGTE_SetParam, "A", nullptr}}, {""}},
    };
    for (const Case& c : cases) {
        AiGTEItemList list;
        // Every record gets id 7 and no table, so within the cases only type, name and order can
        // decide whether two records merge.
        for (const Record& r : c.records)
            list.append(r.type, 7, r.name, r.data, nullptr);
        std::vector<std::string> data;
        int index = 0;
        // Walking the links while counting shows that a merged record leaves no gap in the
        // numbering: after "A, A" there is one item, with index 0.
        for (AiGTEItem* item = list.m_first; item; item = item->next, index++) {
            data.push_back(item->data.text());
            EXPECT_EQ(item->index, index) << c.what;
        }
        EXPECT_EQ(data, c.data) << c.what;
        EXPECT_EQ(list.m_count, static_cast<int>(c.data.size())) << c.what;
    }

    // A merge keeps id and table and answers null.
    AiGTEItemList list;
    AiGTETable table;
    table.resize(1, 1);
    AiGTEItem* first = list.append(AiGTE_SetParam, 3, "A", "1", &table);
    ASSERT_NE(first, nullptr);
    // The null answer tells the caller that no item was added. Only the data moves into the first
    // item; id 9 and the missing table are dropped, so id 3 and the one-row table stay.
    EXPECT_EQ(list.append(AiGTE_SetParam, 9, "A", "2", nullptr), nullptr);
    EXPECT_EQ(first->id, 3);
    EXPECT_EQ(first->table.getMaxRow(), 1);
    EXPECT_STREQ(first->data.text(), "2");
}

TEST(GTEItemTest, ItemListsSwapAndCopiesKeepTheirRecords) {
    AiGTEItemList a;
    a.append(AiGTE_Button, 5100, "OK", nullptr, nullptr);
    AiGTEItemList b;
    b.appendNew();
    b.appendNew();
    // The two lists differ in length and content, so the checks below can tell a full exchange
    // from a partial one: a must now hold the two blank items and b the button.
    a.swapItems(b);
    EXPECT_EQ(a.m_count, 2);
    // An item from appendNew starts with the unknown type and id -1 until someone fills it.
    EXPECT_EQ(a.m_first->type, AiGTE_Unknown);
    EXPECT_EQ(a.m_first->id, -1);
    EXPECT_EQ(b.m_count, 1);
    EXPECT_STREQ(b.m_first->name.text(), "OK");

    AiGTEItemCopyList copies;
    AiGTETable table;
    table.resize(2, 1);
    table.setCell(1, 0, "x");
    b.m_first->table = table;
    copies.append(*b.m_first);
    // This overload takes the single values instead of an item; its null data must read back as an
    // empty text.
    copies.append(AiGTE_Misc, -1, "key", nullptr, nullptr);
    EXPECT_EQ(copies.m_count, 2);
    EXPECT_EQ(copies.m_first->id, 5100);
    EXPECT_STREQ(copies.m_first->table.cell(1, 0).text(), "x");
    EXPECT_STREQ(copies.m_last->data.text(), "");
    copies.clear();
    EXPECT_EQ(copies.m_count, 0);
    EXPECT_EQ(copies.m_first, nullptr);
}

TEST(GTETableTest, SizesColumnMapsAndCells) {
    AiGTETable table;
    EXPECT_EQ(table.getRowSizeFixed(), 1);
    // Without columns there are no rows either: 3 by 0 gives a table of 0 by 0.
    table.resize(3, 0);
    EXPECT_EQ(table.getMaxRow(), 0);
    EXPECT_EQ(table.getMaxCol(), 0);

    table.resize(2, 3);
    EXPECT_EQ(colMapOf(table), (std::vector<int>{0, 1, 2}));
    table.setColMap(1, 7);
    table.setColMap(3, 9); // out of range: ignored
    table.setCell(1, 2, "x");
    table.setCell(2, 0, "y"); // out of range: ignored
    EXPECT_STREQ(table.cell(1, 2).text(), "x");
    EXPECT_STREQ(table.cell(-1, 0).text(), "");
    // A column out of range answers 0, which is also a valid grid column, so a caller can't detect
    // a bad index from the answer.
    EXPECT_EQ(table.colMap(5), 0);

    // Copied before the resize below, so the copy must keep "x" while the original loses it.
    AiGTETable copy(table);
    table.resize(2, 3); // same size: texts emptied, map kept
    EXPECT_STREQ(table.cell(1, 2).text(), "");
    EXPECT_EQ(colMapOf(table), (std::vector<int>{0, 7, 2}));
    EXPECT_STREQ(copy.cell(1, 2).text(), "x");
    EXPECT_EQ(colMapOf(copy), (std::vector<int>{0, 7, 2}));

    // A new size puts the map back to 0, 1, 2 and so on, so the 7 set for column 1 is lost.
    // Callers have to set the map after resizing.
    table.resize(1, 2);
    EXPECT_EQ(colMapOf(table), (std::vector<int>{0, 1}));
    table.clear();
    EXPECT_TRUE(table.isEmpty());
}

TEST(GTETableTest, CellTextsSurviveRewritesShrinkingGrowingAndCopiesOfEachOther) {
    // Many rewrites of a few cells, against plain strings: in-place shrinking, growing past the old text, texts
    // taken from other cells of the same table, and enough replaced bytes to make the table compact its store.
    const int rows = 3;
    const int cols = 4;
    AiGTETable table;
    table.resize(rows, cols);
    std::vector<std::string> model(rows * cols);
    unsigned seed = 7;
    for (int step = 0; step < 5000; step++) {
        // The fixed start value gives the same steps on each run, so a failure can be repeated.
        // Unsigned arithmetic wraps without undefined behaviour.
        seed = seed * 1103515245u + 12345u;
        // After the shift the value fits a positive int, so the remainder is a valid row, 0 to 2.
        const int r = static_cast<int>(seed >> 8) % rows;
        const int c = static_cast<int>(seed >> 12) % cols;
        std::string text;
        if (step % 5 == 4) {
            // One number picks the source cell: with 4 columns, 7 means row 1, column 3. Nothing
            // keeps it from being the target cell itself, so setCell must cope with that too.
            const int from = static_cast<int>(seed >> 16) % (rows * cols);
            text = model[from];
            table.setCell(r, c, table.cellText(from / cols, from % cols), table.cellLength(from / cols, from % cols));
        } else {
            // Lengths run from 0 to 39, so a rewrite can empty a cell, shrink it or outgrow the
            // old text.
            text = std::string(static_cast<size_t>(seed >> 20) % 40, static_cast<char>('a' + step % 26));
            table.setCell(r, c, AIString(text.c_str()));
        }
        // The model changes only after the table was written, since a copying step reads its
        // source from the model as it was before.
        model[r * cols + c] = text;
    }
    AiGTETable copy(table);
    for (int i = 0; i < rows * cols; i++) {
        EXPECT_EQ(std::string(table.cellText(i / cols, i % cols)), model[i]) << i;
        EXPECT_EQ(table.cellLength(i / cols, i % cols), static_cast<int>(model[i].size())) << i;
        EXPECT_EQ(std::string(copy.cell(i / cols, i % cols).text()), model[i]) << i;
    }
    // One past the last row or column reads as an empty text of length 0.
    EXPECT_STREQ(table.cellText(rows, 0), "");
    EXPECT_EQ(table.cellLength(0, cols), 0);
}

TEST(GTETableTest, TabTextBothWays) {
    AiGTETable table;
    table.resize(2, 3);
    // The 12 is the length of the text. The leading line break makes no empty row, blanks around a
    // text are trimmed, and two tabs in a row give an empty cell. The second line has only one
    // text, so the rest of its row stays empty.
    table.setCellsFromTabText("\n a \t\tc\t\n d\t", 12);
    const char* expected[2][3] = {{"a", "", "c"}, {"d", "", ""}};
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++)
            EXPECT_STREQ(table.cellText(r, c), expected[r][c]) << r << "," << c;
    // Tabs and line breaks inside a cell are written as blanks, because they would otherwise split
    // it when read back. On output each cell ends with a tab and each row with a line break, empty
    // cells included.
    table.setCell(1, 2, "x\ty\nz");
    AIString text;
    table.appendTabText(&text);
    EXPECT_STREQ(text.text(), "a\t\tc\t\nd\t\tx y z\t\n");
}

TEST(GTETableTest, ReadingCellsByColumnText) {
    // With 13 columns, 12 is the last valid number in a column text and 13 the first refused one.
    Cells cells(4, 13);
    cells.set(2, 10, "  value\t");
    // Result 0 means the cells were read, 1 that the column text was refused. Null asks for all
    // columns, but an empty or blank text is refused.
    struct Case {
        const char* columns;
        int result;
        int rows;
        std::vector<int> map;
    } cases[] = {
        {"8 9 10 11 12", 0, 4, {8, 9, 10, 11, 12}},
        {" 12\t0 ", 0, 4, {12, 0}},
        {nullptr, 0, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"3 x", 1, 1, {0}},
        {"", 1, 1, {0}},
        {"  ", 1, 1, {0}},
        {"13", 1, 1, {0}},
        {"-1", 1, 1, {0}},
    };
    for (const Case& c : cases) {
        AiGTETable table;
        table.resize(1, 1);
        // A refused column text must leave the table as it was, which is why those cases expect
        // one row, the map {0} and this text.
        table.setCell(0, 0, "kept");
        EXPECT_EQ(table.readFromCells(cells, c.columns), c.result) << (c.columns ? c.columns : "null");
        EXPECT_EQ(table.getMaxRow(), c.rows);
        EXPECT_EQ(colMapOf(table), c.map);
        if (c.result != 0) {
            EXPECT_STREQ(table.cell(0, 0).text(), "kept");
        }
    }
    AiGTETable table;
    table.readFromCells(cells, "8 9 10 11 12");
    // Table column 2 is the third number in the text, grid column 10. The blanks and the tab
    // around the grid's text are gone.
    EXPECT_STREQ(table.cell(2, 2).text(), "value");
    EXPECT_STREQ(table.cell(3, 4).text(), "r3c12");

    Cells noRows(0, 5);
    // A grid without rows is no error: the call succeeds and the table loses the rows read before.
    EXPECT_EQ(table.readFromCells(noRows, nullptr), 0);
    EXPECT_TRUE(table.isEmpty());
}

TEST(GTETableTest, CellMatchRule) {
    const std::string longText(5000, 'a');
    // Texts match if they are equal after trimming, or if both are numbers of equal value: "1e3"
    // matches "1000". "2.5 m" is no number, so it is compared as text and differs from "2.50 m".
    // The 5000-character texts don't match even when they are equal.
    struct Case {
        std::string grid;
        std::string table;
        bool match;
    } cases[] = {
        {" 2.50", "2.5", true},   {"2.5 m", "2.50 m", false},  {"2.5 m", "2.5 m", true},
        {"abc", "ABC", false},    {"", " \t", true},           {"1", "1.0", true},
        {"0.5", "0.51", false},   {"1e3", "1000", true},       {"x", "", false},
        {"2.5\t", "2.50", true},  {longText, longText, false}, {longText + "1", longText + "1", false},
        {" same ", "same", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aiGTECellsMatch(AIString(c.grid.c_str()), AIString(c.table.c_str())), c.match)
            << "'" << c.grid.substr(0, 20) << "' ~ '" << c.table.substr(0, 20) << "'";
}

TEST(GTETableTest, ComparisonLinesAndCorrections) {
    Cells cells(2, 3);
    cells.set(0, 0, "1.0");
    cells.set(0, 2, "b");
    cells.set(1, 0, "2");
    cells.set(1, 2, "B");
    AiGTETable expected;
    expected.resize(2, 2);
    // Table column 1 stands for grid column 2. Grid column 1 is in no map entry, so its default
    // texts cause no difference.
    expected.setColMap(1, 2);
    expected.setCell(0, 0, "1");
    expected.setCell(0, 1, "b");
    expected.setCell(1, 0, "2");
    expected.setCell(1, 1, "b");

    AIStringList errors;
    // Starts as a copy of the expected table; the comparison then puts the grid's text only into
    // cells that differ. Cell 0,0 matches "1.0" as a number and so keeps its "1".
    AiGTETable corrected(expected);
    EXPECT_EQ(compareAiGTECells(errors, cells, expected, corrected), 1);
    EXPECT_EQ(lines(errors), (std::vector<std::string>{"cell row 1 col 1 colAi 2 aiGrid( B ) != rtTable( b)"}));
    EXPECT_STREQ(corrected.cell(1, 1).text(), "B");
    EXPECT_STREQ(corrected.cell(0, 0).text(), "1");

    // Another number of rows: one line, no cell compared.
    AiGTETable fiveRows;
    fiveRows.resize(5, 1);
    Cells six(6, 1);
    errors.clear();
    EXPECT_EQ(compareAiGTECells(errors, six, fiveRows, corrected), 1);
    EXPECT_EQ(lines(errors), (std::vector<std::string>{"aiGrid->GetNumberRows(6) != rtTable.getMaxRow(5)"}));

    // Column-map entries outside the grid: one line each, no cell compared.
    AiGTETable outside;
    // Two rows, as in the grid, so the row check passes and the map {3, 1, -1} is reached. 3 is
    // one past the last grid column. Entry 1 is valid, yet its differing cells add no lines.
    outside.resize(2, 3);
    outside.setColMap(0, 3);
    outside.setColMap(2, -1);
    errors.clear();
    EXPECT_EQ(compareAiGTECells(errors, cells, outside, corrected), 2);
    EXPECT_EQ(lines(errors), (std::vector<std::string>(2, "colAi < 0 || colAi >= aiGrid->GetNumberCols()")));
}

TEST(GTEItemTest, RemovingItemsKeepsTheListLinkedAndNumbered) {
    struct Case {
        const char* what;
        int at;            // index of the item removed
        bool toEnd;        // removeFrom instead of removeItem
        const char* names; // what is left, in order
    } cases[] = {
        {"first", 0, false, "bc"},       {"middle", 1, false, "ac"},        {"last", 2, false, "ab"},
        {"from the first", 0, true, ""}, {"from the middle", 1, true, "a"}, {"from the last", 2, true, "ab"},
    };
    for (const Case& c : cases) {
        AiGTEItemList list;
        for (const char* name : {"a", "b", "c"})
            list.append(AiGTE_Misc, -1, name, nullptr, nullptr);
        AiGTEItem* item = list.m_first;
        // The steps stay within the three items, so item is never null here.
        for (int i = 0; i < c.at; i++)
            item = item->next;
        if (c.toEnd)
            list.removeFrom(item);
        else
            list.removeItem(item);
        std::string left;
        int index = 0;
        // Trails the walk by one item. After the loop it is the last item, or null for an emptied
        // list, which is what m_last must then hold.
        const AiGTEItem* prev = nullptr;
        for (const AiGTEItem* i = list.m_first; i; prev = i, i = i->next) {
            left += i->name.text();
            EXPECT_EQ(i->index, index++) << c.what;
            EXPECT_EQ(i->prev, prev) << c.what;
        }
        EXPECT_EQ(left, c.names) << c.what;
        EXPECT_EQ(list.m_count, index) << c.what;
        EXPECT_EQ(list.m_last, prev) << c.what;
    }
}
