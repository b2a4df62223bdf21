/*
 * Checks a table of formula cells with column labels and row texts, from sizing to evaluation,
 * geometry and XML. Cell texts are first resolved against project parameters and the table's own
 * local ones, and the label and line builders then turn columns of resolved values into points and
 * chains. The order matters: project parameters must be calculated before the table is resolved,
 * and the table must be resolved before geometry is built from it. Counts returned by these steps
 * are numbers of problems, with -1 kept for an unknown column.
 */
#include "model/ai_pointchain.h"
#include "model/baseitem_datatable.h"
#include "model/tests/tn_itemtest.h"
#include "model/tests/tn_logcapture.h"
#include "model/tests/tn_xmltest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tnitem;

namespace {

std::vector<std::string> labels(const BIDataTable& table) {
    std::vector<std::string> out;
    for (int c = 0; c < table.colCount(); ++c)
        out.push_back(table.getColLabel(c)->text());
    return out;
}

// Supplies a project in which k is 10 and which has been calculated once, since resolving the
// table needs a valid project parameter tree.
struct Calculated {
    Calculated() {
        addParams(project, "P", {{"k", "10"}});
        item = add(project, ProjBaseItem_DataTable, "T");
        project.preCalcProject(true);
    }
    BIDataTable& table() { return *item->m_biDataTable; }
    // The list is emptied first, so the messages belong to the latest call alone.
    int resolve() {
        messages.clear();
        return table().resolveDataTable(&project, &messages);
    }
    TirNakProject project;
    ProjBaseItem* item;
    AIStringList messages;
};

// The %g format drops trailing zeros, so a point prints as A(1,2) and the expected lists stay
// short.
std::string point(const AiNamedPoint2D& p) {
    AIString s;
    s.appendFormat("%s(%g,%g)", p.m_name.text(), p.x, p.y);
    return s.text();
}

} // namespace

TEST(BIDataTable, SizeAndAccess) {
    TirNakProject project;
    ProjBaseItem* item = add(project, ProjBaseItem_DataTable, "T");
    BIDataTable& table = *item->m_biDataTable;
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.colCount(), 0);
    // A new table has no cells, and asking for one gives null.
    EXPECT_EQ(table.getCell(0, 0), nullptr);
    project.preCalcProject(true);
    EXPECT_EQ(item->m_validState, BIValidState_Valid);
    // A table without cells has nothing that can fail, so it counts as valid after the
    // calculation.
    EXPECT_TRUE(table.m_valid);

    table.resize(2, 2);
    table.getCell(1, 1)->m_text = "5";
    *table.getColLabel(0) = "X";
    table.resize(2, 2); // same size: nothing changes
    EXPECT_STREQ(table.getCell(1, 1)->m_text.text(), "5");
    EXPECT_EQ(labels(table), (std::vector<std::string>{"X", "Val2"}));
    // A real change of size starts the table afresh. The label X goes back to Val1, the text 5 is
    // lost, and the new cells are in the not yet evaluated state.
    table.resize(2, 3);
    EXPECT_EQ(labels(table), (std::vector<std::string>{"Val1", "Val2", "Val3"}));
    EXPECT_TRUE(table.getCell(1, 1)->m_text.isEmpty());
    EXPECT_EQ(table.getCell(1, 1)->m_state, TNParam_UnknownErr);

    *table.getColLabel(2) = "Z";
    *table.getRowText(0) = "r";
    table.getCell(0, 0)->m_text = "1";
    // Changing the row count alone keeps the column labels, here Z, but row texts and cells are
    // cleared, even for rows that exist both before and after.
    table.resizeRows(4);
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(labels(table), (std::vector<std::string>{"Val1", "Val2", "Z"}));
    EXPECT_TRUE(table.getRowText(0)->isEmpty());
    EXPECT_TRUE(table.getCell(0, 0)->m_text.isEmpty());
    EXPECT_NE(table.getCell(3, 2), nullptr);

    struct Out {
        int row;
        int col;
    };
    // The table is now 4 by 3, so each pair lies one step outside the valid rows 0 to 3 or columns
    // 0 to 2.
    const Out outside[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 3}};
    for (const Out& o : outside)
        EXPECT_EQ(table.getCell(o.row, o.col), nullptr) << o.row << "," << o.col;
    EXPECT_EQ(table.getColLabel(3), nullptr);
    EXPECT_EQ(table.getRowText(4), nullptr);

    // A negative row count is taken as 0, while the column count is still applied.
    table.resize(-3, 2);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.colCount(), 2);
    EXPECT_EQ(table.getCell(0, 0), nullptr);
    table.resizeRows(-1);
    EXPECT_EQ(table.rowCount(), 0);
}

TEST(BIDataTable, Resolution) {
    Calculated c;
    BIDataTable& table = c.table();
    // A cell may use project parameters and local ones defined later in the local table.
    fillRows(table.m_paramTable, {{"w", "v * 2"}, {"v", "k + 1"}});
    fillTable(table, {"X", "Y"}, {{"a", "w", "k"}, {"b", "", "3"}});
    EXPECT_EQ(c.resolve(), 0);
    EXPECT_TRUE(table.m_valid);
    // k is 10, so v is 11 and w is 22.
    EXPECT_EQ(table.getCell(0, 0)->m_value, 22.0);
    EXPECT_EQ(table.getCell(1, 0)->m_state, TNParam_Ok); // a blank cell is 0
    // The list mixes project and local parameters and includes indirect ones: v is used by no
    // cell, just by w.
    EXPECT_EQ(keys(c.item->m_dependParams), (std::vector<std::string>{"k", "v", "w"}));
    c.item->preCalc(&c.project);
    EXPECT_EQ(c.item->m_validState, BIValidState_Valid);

    // Cells in error are counted and logged with their position; the item stays in state 0.
    table.getCell(1, 1)->m_text = "nothing";
    table.getCell(0, 1)->m_text = "1 +";
    EXPECT_EQ(c.resolve(), 2);
    EXPECT_FALSE(table.m_valid);
    std::vector<std::string> messages;
    // Other lines may be in the list as well, so only those naming the table item are kept.
    for (const std::string& line : lines(c.messages))
        if (line.find("DataTableItem") != std::string::npos)
            messages.push_back(line);
    ASSERT_EQ(messages.size(), 2u);
    // Positions in messages count from 1, so cell (0, 1) is reported as row 1 col 2. Comparing
    // with 0 requires the message to begin with this text.
    EXPECT_EQ(messages[0].find("DataTableItem row 1 col 2"), 0u) << messages[0];
    EXPECT_EQ(messages[1].find("DataTableItem row 2 col 2"), 0u) << messages[1];
    c.item->preCalc(&c.project);
    EXPECT_EQ(c.item->m_validState, BIValidState_Error);

    // The editor's cell pass leaves the valid flag alone.
    table.getCell(1, 1)->m_text = "2";
    table.getCell(0, 1)->m_text = "1";
    // The flag is cleared by hand so that a pass which set it would be noticed; all cells resolve
    // here, which gives 0. The message list may be null.
    table.m_valid = false;
    EXPECT_EQ(table.resolveCells(nullptr), 0);
    EXPECT_FALSE(table.m_valid);
    // Invalidating puts cells back into the not yet evaluated state, although this one had just
    // been resolved.
    table.invalidateCells();
    EXPECT_EQ(table.getCell(0, 0)->m_state, TNParam_UnknownErr);

    // Local parameters that fail, and project values that are not valid.
    TNLogCapture log;
    // A parameter defined by itself has no value, so the local tree becomes invalid. The call
    // reports 1 and logs the reason.
    fillRows(table.m_paramTable, {{"w", "w"}});
    EXPECT_EQ(c.resolve(), 1);
    EXPECT_TRUE(log.contains("BIDataTable::resolveDataTable !m_localParamTree.m_validParamValueTree"));
    EXPECT_FALSE(table.m_localParamTree.m_validParamValueTree);
    fillRows(table.m_paramTable, {});
    // The flag is cleared directly to imitate a project whose parameters failed. The local rows
    // were emptied just before, so the logged reason is the project tree and not the local one.
    c.project.m_paramTrees.m_validParamValueTree = false;
    EXPECT_EQ(c.resolve(), 1);
    EXPECT_TRUE(log.contains("BIDataTable::resolveDataTable !projParamTrees->m_validParamValueTree"));
    EXPECT_FALSE(table.m_valid);
}

TEST(BIDataTable, LabelsAndLines) {
    Calculated c;
    BIDataTable& table = c.table();
    // Each row covers one situation: row 2 has no row text, row 3 has a blank Y, and row 5 has a Y
    // that cannot be evaluated. The label X occurs twice, and the second such column holds 9
    // throughout, so using it by mistake would show in the coordinates.
    fillTable(table, {"X", "Y", "Z", "X"},
              {{"A", "1", "2", "3", "9"},
               {"", "4", "5", "6", "9"},
               {"B", "7", "", "9", "9"},
               {"B", "10", "11", "12", "9"},
               {"A", "13", "bad(", "15", "9"}});
    c.resolve();

    struct Case {
        const char* title;
        const char* filter;
        const char* label;
        std::vector<std::string> points;
        int problems;
    };
    // Row 2 gives no point even when a label text is supplied, because its row text is blank. Row
    // 3 is left out without counting as a problem, since a blank coordinate is not an error. Row 5
    // counts as one problem, but only if the filter lets it through: filter B excludes it and
    // gives 0. A filter of one space acts like no filter.
    const Case cases[] = {
        {"row texts label their points", "", "", {"A(1,2)", "B(10,11)"}, 1},
        {"filter B", "B", "", {"B(10,11)"}, 0},
        {"label text", " ", "P", {"P(1,2)", "P(10,11)"}, 1},
        {"filter matching nothing", "C", "", {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        AiNamedPoint2DList out;
        EXPECT_EQ(table.buildTableLabel2D(&out, "X", "Y", k.filter, k.label), k.problems);
        std::vector<std::string> got;
        for (const AiNamedPoint2D& p : out)
            got.push_back(point(p));
        EXPECT_EQ(got, k.points);
    }
    AiNamedPoint3DList out3;
    EXPECT_EQ(table.buildTableLabel3D(&out3, "X", "Z", "Y", "", ""), 1);
    ASSERT_EQ(out3.count(), 2);
    // The columns were passed as X, Z, Y, so the third coordinate is the Y value of row 1.
    EXPECT_EQ(out3.first()->item.z, 2.0);

    // Rows 3 (blank cell) and 5 (error) break the line: chains of two, one point.
    AiPointChainList chains;
    EXPECT_EQ(table.buildTableLine2D(&chains, "X", "Y"), 1);
    std::vector<int> counts;
    for (const AiPointChain& chain : chains)
        counts.push_back(chain.count());
    EXPECT_EQ(counts, (std::vector<int>{2, 1}));
    // The second point is row 2, (4,5). Unlike the label builders, lines also use rows without a
    // row text.
    EXPECT_EQ(chains.first()->item.m_points2D[1].y, 5.0);
    AiPointChainList chains3;
    EXPECT_EQ(table.buildTableLine3D(&chains3, "X", "Z", "X"), 0); // the first of two equal labels
    ASSERT_EQ(chains3.count(), 1);
    EXPECT_EQ(chains3.first()->item.count(), 5);
    // The last row has 13 in the first X column and 9 in the second, so 13 shows that the first
    // match is used. No chosen column has a blank or failing cell, which leaves all five rows in
    // one chain.
    EXPECT_EQ(chains3.first()->item.m_points3D[4].z, 13.0);

    TNLogCapture log;
    AiNamedPoint2DList none;
    // An unknown column gives -1, which cannot be confused with a problem count, and no points are
    // added.
    EXPECT_EQ(table.buildTableLabel2D(&none, "X", "W", "", ""), -1);
    EXPECT_EQ(none.count(), 0);
    EXPECT_TRUE(log.contains("Warning: BIDataTable:buildTableLabel2D unknown col 'W'"));
    // An empty column label is treated as unknown too. Each failed call logs one warning, hence
    // the total of 2 below.
    EXPECT_EQ(table.buildTableLine3D(&chains3, "", "X", "Y"), -1);
    EXPECT_TRUE(log.contains("Warning: BIDataTable:buildTableLine3D unknown col ''"));
    EXPECT_EQ(log.count(TNLogLevel_Warning), 2);
}

TEST(BIDataTable, LineOverFiveRowsWithAnEmptyCell) {
    Calculated c;
    fillTable(c.table(), {"X", "Y"}, {{"", "1", "1"}, {"", "2", "2"}, {"", "3", ""}, {"", "4", "4"}, {"", "5", "5"}});
    c.resolve();
    AiPointChainList chains;
    // The blank Y in row 3 splits the line into rows 1 and 2 and rows 4 and 5. The gap is no
    // problem, so the result is 0.
    EXPECT_EQ(c.table().buildTableLine2D(&chains, "X", "Y"), 0);
    ASSERT_EQ(chains.count(), 2);
    EXPECT_EQ(chains.first()->item.count(), 2);
    EXPECT_EQ(chains.last()->item.count(), 2);
    EXPECT_EQ(chains.last()->item.m_points2D[0].x, 4.0);
}

TEST(BIDataTable, SubItemNames) {
    TirNakProject project;
    ProjBaseItem* item = add(project, ProjBaseItem_DataTable, "T");
    fillTable(*item->m_biDataTable, {"B", "A", "B"},
              {{"A", "", "", ""}, {"", "", "", ""}, {"A", "", "", ""}, {"B", "", "", ""}, {"\xC4x", "", "", ""}});
    AIStringList list;
    list.append("old", -1);
    // Row texts are appended behind what the list already holds, sorted, with the repeated A
    // listed once and the blank text left out.
    item->appendSubItemNames(&list, DataTableSubItems_RowTexts, 1);
    // Byte order of the tree: bytes from 0x80 sort first.
    EXPECT_EQ(lines(list), (std::vector<std::string>{"old", "\xC4x", "A", "B"}));
    list.clear();
    item->appendSubItemNames(&list, DataTableSubItems_ColLabels, 0);
    // Column labels, by contrast, keep column order and repeats.
    EXPECT_EQ(lines(list), (std::vector<std::string>{"B", "A", "B"}));
    // A selector that is not known adds nothing, so the three entries remain.
    item->appendSubItemNames(&list, 7, 0);
    EXPECT_EQ(list.count(-1), 3);
}

TEST(BIDataTable, Xml) {
    TirNakProject project;
    ProjBaseItem* item = add(project, ProjBaseItem_DataTable, "T");
    BIDataTable& table = *item->m_biDataTable;
    fillRows(table.m_paramTable, {{"v", "1"}});
    fillTable(table, {"X", "Y"}, {{"p1", "1", "v"}, {" ", "", "2"}});
    table.m_axisFrom = "A1";
    tnxml::Doc doc("DataTable");
    table.saveToXml(doc.element);
    // Cells are stored as formula text, v and not its value 1. The blank row text of the second
    // row leaves out the Txt attribute altogether, whereas an empty cell is still written as
    // Col0=''.
    EXPECT_EQ(flat(doc.text()),
              "<DataTable><TNParamTable CountParams='1'><TNParam Name='v' Formula='1' Comment=''/>"
              "</TNParamTable><TableContent MaxRow='2' MaxCol='2' AxisFrom='A1' AxisTo=''><TableHeader "
              "Col0='X' Col1='Y'/><Data><PRow Txt='p1' Col0='1' Col1='v'/><PRow Col0='' Col1='2'/>"
              "</Data></TableContent></DataTable>");

    struct Case {
        const char* title;
        const char* xml;
        int rows;
        std::vector<std::string> labels;
        std::vector<std::string> cells; // row text, then the cells, row by row
    };
    // Surplus rows are ignored, and cells are matched by attribute name and not by position. If
    // Col1 is repeated, the first one counts. A header that lacks a column gives it an empty
    // label, while no header at all leaves Val1 and Val2. In the case with huge counts the size
    // falls to the one row and three attributes actually present, and Col01 and Colz fill no cell
    // because they are not valid column names.
    const Case cases[] = {
        {"more rows than MaxRow",
         "<T><TableContent MaxRow='1' MaxCol='2'><TableHeader Col0='a' Col1='b'/><Data><PRow Txt='r' Col0='1' "
         "Col1='2'/><PRow Col0='3'/></Data></TableContent></T>",
         1,
         {"a", "b"},
         {"r", "1", "2"}},
        {"header without Col1, a row without Col0",
         "<T><TableContent MaxRow='1' MaxCol='3'><TableHeader Col0='a' Col2='c'/><Data><PRow Col2='x' Col1='y' "
         "Col1='second'/></Data></TableContent></T>",
         1,
         {"a", "", "c"},
         {"", "", "y", "x"}},
        {"no header keeps the generated labels",
         "<T><TableContent MaxRow='1' MaxCol='2'><Data><PRow Col0='1' Col1='2'/></Data></TableContent></T>",
         1,
         {"Val1", "Val2"},
         {"", "1", "2"}},
        {"counts beyond the document are cut",
         "<T><TableContent MaxRow='2000000000' MaxCol='2000000000'><TableHeader Col0='a'/><Data><PRow Col0='1' "
         "Col01='x' Colz='y'/></Data></TableContent></T>",
         1,
         {"a", "", ""},
         {"", "1", "", ""}},
        {"negative counts", "<T><TableContent MaxRow='-4' MaxCol='-1'/></T>", 0, {}, {}},
        {"no content", "<T/>", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BIDataTable read;
        tnxml::Tree tree = tnxml::parse(c.xml);
        read.openFromXml(tnxml::first(tree));
        EXPECT_EQ(read.rowCount(), c.rows);
        EXPECT_EQ(labels(read), c.labels);
        std::vector<std::string> cells;
        for (int r = 0; r < read.rowCount(); ++r) {
            cells.push_back(read.getRowText(r)->text());
            for (int col = 0; col < read.colCount(); ++col)
                cells.push_back(read.getCell(r, col)->m_text.text());
        }
        EXPECT_EQ(cells, c.cells);
    }

    // A table too large to hold fails the project read cleanly.
    std::string big = "<TirNakProject><AllDataTable><DataTable Name='T'><TableContent MaxRow='5000' MaxCol='3400'>"
                      "<TableHeader";
    // The attributes and rows are really written out, because counts beyond the document's content
    // would be cut. The size of 5000 * 3400 = 17,000,000 cells thus reaches the limit.
    for (int c = 0; c < 3400; ++c)
        big += " Col" + std::to_string(c) + "=''";
    big += "/><Data>";
    for (int r = 0; r < 5000; ++r)
        big += "<PRow/>";
    big += "</Data></TableContent></DataTable></AllDataTable></TirNakProject>";
    TirNakProject tooLarge;
    AIString message;
    TNLogCapture log;
    EXPECT_FALSE(open(tooLarge, big, message));
    EXPECT_NE(std::string(message.text()).find("table of 5000 rows and 3400 columns is too large"), std::string::npos)
        << message.text();
    // The failed read must not leave a partly filled table item in the project.
    EXPECT_EQ(tooLarge.m_itemLists[ProjBaseItem_DataTable].m_count, 0);

    // Copies take everything but the dependency link.
    BIDataTable copy;
    copy = table;
    EXPECT_EQ(labels(copy), labels(table));
    EXPECT_STREQ(copy.getCell(0, 1)->m_text.text(), "v");
    EXPECT_STREQ(copy.m_axisFrom.text(), "A1");
    EXPECT_EQ(copy.m_paramTable.m_countParams, 1);
    EXPECT_FALSE(copy.m_dependRef.isSet());
}
