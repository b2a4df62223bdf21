// Release-test files without a display: the project file's bytes against a golden copy, write-read-write round
// trips, malformed numbers and sizes, the parameter file, log names, and the rules that keep the projects a test
// opens relative to its RTE folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ai_rtefile.h"
#include "xml_test_helpers.h"

using vtTest::fileBytes;
using xmltest::tempPath;
using xmltest::writeBytes;

namespace {

// The folder comes from VT_TESTDATA. Without that variable the path is relative, testdata/rte/
// plus the name, so the test then has to run from the directory that holds testdata.
std::string golden(const char* name) {
    const char* dir = getenv("VT_TESTDATA");
    return std::string(dir ? dir : "testdata") + "/rte/" + name;
}

// The table of the golden file: 2 x 3, identity column map, an empty cell.
AiGTETable goldenTable() {
    // GoldenTableFile compares a file written from this table with a stored one, byte for byte, so
    // a different size, text or map here needs the stored file changed with it.
    AiGTETable table;
    table.resize(2, 3);
    // The empty text at (1, 0) makes a row start with an empty cell, and "a b" shows that a blank
    // inside a cell does not separate cells.
    const char* texts[2][3] = {{"1", "2.5", "a b"}, {"", "x", "-3"}};
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < 3; c++)
            table.setCell(r, c, texts[r][c]);
    return table;
}

// An item of every type, with blank names and data, empty cells at the start and end of rows, a moved column
// map and both row-size modes.
void fillEveryType(AiGTEItemList& list) {
    list.append(AiGTE_Button, 5100, "OK", "", nullptr);
    list.append(AiGTE_Misc, -1, "OpenProj", "sub\\p1", nullptr);
    // The data starts with a blank but is not blank as a whole, so expectSameItems wants it back
    // exactly as the item holds it.
    list.append(AiGTE_SetParam, -1, "width", " 12.5", nullptr);
    AiGTETable input;
    input.resize(3, 2);
    input.setRowSizeFixed(0);
    // Entry 4 lies outside the table's own columns 0 and 1. The map is compared entry by entry
    // after reading, so it has to travel as a plain number.
    input.setColMap(0, 4);
    // With two of six cells filled, row 0 starts with an empty cell, row 1 is empty throughout and
    // row 2 ends with an empty cell.
    input.setCell(0, 1, "right");
    input.setCell(2, 0, "left");
    list.append(AiGTE_SetTable, -1, "points", nullptr, &input);
    AiGTETable result = goldenTable();
    list.append(AiGTE_Compare, -1, "result", nullptr, &result);
    list.append(AiGTE_SetPaWin, -1, "MainFrame", nullptr, nullptr);
    list.append(AiGTE_PushTab, -1, "Survey", nullptr, nullptr);
    list.append(AiGTE_PopTab, -1, "", "", nullptr);
    // Two blanks count as blank text: expectSameItems expects both name and data of this item to
    // come back as "".
    list.append(AiGTE_Unknown, 17, "  ", "  ", nullptr);
    // The five characters that XML reserves, so the writer has to escape them and the reader has
    // to turn them back.
    list.append(AiGTE_Misc, -1, "note", "a&b <c> \"d\" 'e'", nullptr);
}

// The arguments are not interchangeable: a is the list as built, b the list as read. Blank texts
// are reduced to "" for a alone, so a blank text in b other than "" fails. An ASSERT in here
// leaves this function but not the calling test, which carries on.
void expectSameItems(const AiGTEItemList& a, const AiGTEItemList& b) {
    ASSERT_EQ(a.m_count, b.m_count);
    for (AiGTEItem *x = a.m_first, *y = b.m_first; x && y; x = x->next, y = y->next) {
        // A failure inside the loop is reported with the index of the item it belongs to.
        SCOPED_TRACE(x->index);
        EXPECT_EQ(x->type, y->type);
        EXPECT_EQ(x->id, y->id);
        // blank texts are not stored
        EXPECT_EQ(std::string(y->name.text()), x->name.isBlank() ? "" : x->name.text());
        EXPECT_EQ(std::string(y->data.text()), x->data.isBlank() ? "" : x->data.text());
        // The sizes are asserted before the loops because those take their bounds from x and ask y
        // for the same columns and cells.
        ASSERT_EQ(x->table.getMaxRow(), y->table.getMaxRow());
        ASSERT_EQ(x->table.getMaxCol(), y->table.getMaxCol());
        EXPECT_EQ(x->table.getRowSizeFixed(), y->table.getRowSizeFixed());
        for (int c = 0; c < x->table.getMaxCol(); c++) {
            EXPECT_EQ(x->table.colMap(c), y->table.colMap(c));
            for (int r = 0; r < x->table.getMaxRow(); r++)
                EXPECT_STREQ(x->table.cell(r, c).text(), y->table.cell(r, c).text()) << r << "," << c;
        }
    }
}

// Writes the bytes to a temporary file, reads that file and removes it again, so the cases of a
// table can share one file name. The list is handed on as it comes and may already hold items; the
// test of malformed files depends on that.
AiRteReadStatus readProjectText(const std::string& name, const std::string& bytes, AiGTEItemList& items,
                                AIString* error = nullptr) {
    const std::string path = tempPath(name);
    writeBytes(path, bytes);
    AiRteReadStatus status = readAiRteProject(path.c_str(), &items, error, nullptr, nullptr);
    remove(path.c_str());
    return status;
}

// Wraps the items in a declaration and the root element. This frame adds 94 bytes, which counts
// where a test compares the number of cells with the size of the file.
std::string projectWith(const std::string& items) {
    return "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<TAZUReleaseTestProject>" + items +
           "</TAZUReleaseTestProject>";
}

} // namespace

TEST(RteFileTest, GoldenTableFile) {
    AiGTEItemList list;
    AiGTETable table = goldenTable();
    list.append(AiGTE_Compare, -1, "result", nullptr, &table);
    list.append(AiGTE_Button, 5100, "OK", nullptr, nullptr);
    const std::string path = tempPath("golden.rte.xml");
    ASSERT_TRUE(writeAiRteProject(path.c_str(), list, nullptr, nullptr));
    // An empty result stops the test with the path it looked for, instead of a byte comparison
    // against nothing.
    const std::string expected = fileBytes(golden("table_2x3.rte.xml"));
    ASSERT_FALSE(expected.empty()) << golden("table_2x3.rte.xml");
    EXPECT_EQ(fileBytes(path), expected);
    remove(path.c_str());

    AiGTEItemList read;
    // Reads the stored file and not the one just written, so the reader is held to the stored
    // bytes whatever the writer does.
    ASSERT_EQ(readAiRteProject(golden("table_2x3.rte.xml").c_str(), &read, nullptr, nullptr, nullptr), AiRteRead_Ok);
    expectSameItems(list, read);
    EXPECT_STREQ(read.m_last->data.text(), ""); // the Button item has no Data attribute
}

// Writes the items, reads them back and writes what was read; the second file has to equal the
// first. The first file is also opened through its backslash form and checked as XML, and at the
// end the same items are written once more from a copy list.
TEST(RteFileTest, EveryItemTypeRoundTripsToIdenticalBytes) {
    AiGTEItemList list;
    fillEveryType(list);
    const std::string first = tempPath("first.rte.xml");
    const std::string second = tempPath("second.rte.xml");
    ASSERT_TRUE(writeAiRteProject(first.c_str(), list, nullptr, nullptr));
    AiGTEItemList read;
    ASSERT_EQ(readAiRteProject(first.c_str(), &read, nullptr, nullptr, nullptr), AiRteRead_Ok);
    expectSameItems(list, read);
    ASSERT_TRUE(writeAiRteProject(second.c_str(), read, nullptr, nullptr));
    // Equal bytes show more than equal items: the Unknown item goes in with texts of two blanks
    // and comes back with empty ones, and both forms have to be written alike.
    EXPECT_EQ(fileBytes(first), fileBytes(second));

    // A path in the stored form, with '\' for '/', names the same file.
    std::string stored = first;
    for (char& ch : stored)
        if (ch == '/')
            ch = '\\';
    AiGTEItemList viaStored;
    EXPECT_EQ(readAiRteProject(stored.c_str(), &viaStored, nullptr, nullptr, nullptr), AiRteRead_Ok);
    EXPECT_EQ(viaStored.m_count, list.m_count);

    // What other tools read: well-formed XML.
    if (system("command -v xmllint > /dev/null 2>&1") == 0)
        EXPECT_EQ(system(("xmllint --noout '" + first + "'").c_str()), 0);
    else
        ADD_FAILURE() << "xmllint is missing (package libxml2-utils)";
    // Removed only here, because the read through the backslash path and xmllint both still needed
    // the file.
    remove(first.c_str());
    remove(second.c_str());

    // A corrected run is written like the items.
    AiGTEItemCopyList copies;
    // The copies are appended in list order, since expectSameItems later walks both lists in step.
    for (AiGTEItem* item = list.m_first; item; item = item->next)
        copies.append(*item);
    ASSERT_TRUE(writeAiRteProject(second.c_str(), copies, nullptr, nullptr));
    AiGTEItemList fromCopies;
    ASSERT_EQ(readAiRteProject(second.c_str(), &fromCopies, nullptr, nullptr, nullptr), AiRteRead_Ok);
    expectSameItems(list, fromCopies);
    remove(second.c_str());
}

// In the Data text a tab ends a cell. Written as it stands, "a\tb" would be read as two cells and
// the texts after it would move on by one, so tabs and line feeds inside a cell are stored as
// blanks. The round trip therefore changes such texts: "a\tb" comes back as "a b".
TEST(RteFileTest, TabsAndLineFeedsInCellsCannotShiftLaterCells) {
    AiGTEItemList list;
    AiGTETable table;
    table.resize(2, 2);
    table.setCell(0, 0, "a\tb");
    table.setCell(0, 1, "c\nd");
    // Cell (1, 0) is left unset, so "last" reaches its own place only if the empty cell before it
    // is counted.
    table.setCell(1, 1, "last");
    list.append(AiGTE_SetTable, -1, "grid", nullptr, &table);
    const std::string path = tempPath("tabs.rte.xml");
    ASSERT_TRUE(writeAiRteProject(path.c_str(), list, nullptr, nullptr));
    AiGTEItemList read;
    ASSERT_EQ(readAiRteProject(path.c_str(), &read, nullptr, nullptr, nullptr), AiRteRead_Ok);
    remove(path.c_str());
    const AiGTETable& back = read.m_first->table;
    EXPECT_STREQ(back.cell(0, 0).text(), "a b");
    EXPECT_STREQ(back.cell(0, 1).text(), "c d");
    EXPECT_STREQ(back.cell(1, 0).text(), "");
    EXPECT_STREQ(back.cell(1, 1).text(), "last");
}

// Elements that leave something out or hold too much are still read with AiRteRead_Ok. In the
// short ColMap " 2\tx\t" for three columns, the 2 is taken despite its blank, x is no number and
// leaves column 1 at 1, and the absent third entry leaves 2, which gives {2, 1, 2}.
TEST(RteFileTest, ItemsAndTablesAsTheFileHoldsThem) {
    struct Case {
        const char* what;
        std::string items;
        int type;
        int id;
        int rows;
        int cols;
        // Compared for the first cols entries, so it needs at least that many; it may stay empty
        // where cols is 0.
        std::vector<int> map;
        // The text expected in cell (0, 1). It is also asked for where the item has no rows, and
        // "" is expected then. Blanks around a text are dropped: "  b " gives "b".
        std::string cell01;
    } cases[] = {
        {"no Type", "<AiGTEItem Id=\"3\"/>", AiGTE_Unknown, 3, 0, 0, {}, ""},
        {"no Id", "<AiGTEItem Type=\"Misc\"/>", AiGTE_Misc, -1, 0, 0, {}, ""},
        {"MaxRow 0 with ColMap and Data",
         "<AiGTEItem Type=\"SetTable\" Id=\"-1\"><Table MaxRow=\"0\" MaxCol=\"2\" RowSizeFixed=\"1\">"
         "<ColMap>1\t0\t</ColMap><Data>a\tb\t\n</Data></Table></AiGTEItem>",
         AiGTE_SetTable,
         -1,
         0,
         0,
         {},
         ""},
        {"short ColMap and Data",
         "<AiGTEItem Type=\"Compare\" Id=\"-1\"><Table MaxRow=\"2\" MaxCol=\"3\">"
         "<ColMap> 2\tx\t</ColMap><Data>\t  b \t</Data></Table></AiGTEItem>",
         AiGTE_Compare,
         -1,
         2,
         3,
         {2, 1, 2},
         "b"},
        {"pieces beyond the table",
         "<AiGTEItem Type=\"Compare\" Id=\"-1\"><Table MaxRow=\"1\" MaxCol=\"2\" RowSizeFixed=\"0\">"
         "<Data>a\tb\tc\td\t</Data></Table></AiGTEItem><Other/>",
         AiGTE_Compare,
         -1,
         1,
         2,
         {0, 1},
         "b"},
    };
    for (const Case& c : cases) {
        AiGTEItemList items;
        ASSERT_EQ(readProjectText("case.rte.xml", projectWith(c.items), items), AiRteRead_Ok) << c.what;
        // One item even where an element of another name follows it: the <Other/> of the last case
        // is passed over and not counted.
        ASSERT_EQ(items.m_count, 1) << c.what;
        const AiGTEItem* item = items.m_first;
        EXPECT_EQ(item->type, c.type) << c.what;
        EXPECT_EQ(item->id, c.id) << c.what;
        // A table with MaxRow 0 and MaxCol 2 ends up as 0 by 0, and its ColMap and Data are
        // ignored. Pieces beyond the size are dropped: c and d of "a, b, c, d" find no cell in a 1
        // by 2 table.
        EXPECT_EQ(item->table.getMaxRow(), c.rows) << c.what;
        EXPECT_EQ(item->table.getMaxCol(), c.cols) << c.what;
        for (int i = 0; i < c.cols; i++)
            EXPECT_EQ(item->table.colMap(i), c.map[i]) << c.what;
        EXPECT_STREQ(item->table.cell(0, 1).text(), c.cell01.c_str()) << c.what;
    }
}

TEST(RteFileTest, MalformedFilesFailAndKeepTheCallersItems) {
    // A valid item placed before the broken one. The error then has to name index 1, and a reader
    // that appended items as it went would leave this Button in the caller's list.
    const std::string good = "<AiGTEItem Type=\"Button\" Id=\"5100\" Name=\"OK\"/>";
    // The last case is a file of 204 bytes. Its first table of 20 x 10 = 200 cells passes, the
    // second brings the sum to 400, and the error names item 1. Two maximal ints as sizes have a
    // product that no int can hold, and it must still be found too large.
    struct Case {
        const char* what;
        std::string bytes;
        AiRteReadStatus status;
        // Searched for anywhere in the message, so the text around it may differ.
        const char* errorPart;
    } cases[] = {
        {"not XML", "<TAZUReleaseTestProject><AiGTEItem>", AiRteRead_Unreadable, "Unabel to open file"},
        {"another root", "<?xml version='1.0'?><Other/>", AiRteRead_Unreadable, "TAZUReleaseTestProject"},
        {"Id", projectWith(good + "<AiGTEItem Type=\"Button\" Id=\"OK\"/>"), AiRteRead_BadNumber,
         "AiGTEItem 1: attribute Id is not a number"},
        {"MaxRow", projectWith(good + "<AiGTEItem Type=\"SetTable\"><Table MaxRow=\"x\" MaxCol=\"1\"/></AiGTEItem>"),
         AiRteRead_BadNumber, "AiGTEItem 1: attribute MaxRow"},
        {"MaxCol", projectWith("<AiGTEItem Type=\"SetTable\"><Table MaxRow=\"1\" MaxCol=\"two\"/></AiGTEItem>"),
         AiRteRead_BadNumber, "AiGTEItem 0: attribute MaxCol"},
        {"RowSizeFixed",
         projectWith(
             "<AiGTEItem Type=\"SetTable\"><Table MaxRow=\"1\" MaxCol=\"1\" RowSizeFixed=\"yes\"/></AiGTEItem>"),
         AiRteRead_BadNumber, "attribute RowSizeFixed"},
        {"more cells than bytes",
         projectWith("<AiGTEItem Type=\"SetTable\"><Table MaxRow=\"100000\" MaxCol=\"100000\"/></AiGTEItem>"),
         AiRteRead_TableTooLarge, "MaxRow 100000 x MaxCol 100000"},
        {"a product beyond int",
         projectWith("<AiGTEItem Type=\"SetTable\"><Table MaxRow=\"2147483647\" MaxCol=\"2147483647\"/></AiGTEItem>"),
         AiRteRead_TableTooLarge, "MaxRow 2147483647"},
        {"tables together beyond the file",
         projectWith("<AiGTEItem><Table MaxRow=\"20\" MaxCol=\"10\"/></AiGTEItem>"
                     "<AiGTEItem><Table MaxRow=\"20\" MaxCol=\"10\"/></AiGTEItem>"),
         AiRteRead_TableTooLarge, "AiGTEItem 1"},
    };
    for (const Case& c : cases) {
        AiGTEItemList items;
        // The item that must be the sole content of the list after each failed read.
        items.append(AiGTE_Misc, -1, "kept", nullptr, nullptr);
        AIString error;
        EXPECT_EQ(readProjectText("bad.rte.xml", c.bytes, items, &error), c.status) << c.what;
        EXPECT_NE(std::string(error.text()).find(c.errorPart), std::string::npos) << c.what << ": " << error.text();
        ASSERT_EQ(items.m_count, 1) << c.what;
        EXPECT_STREQ(items.m_first->name.text(), "kept") << c.what;
    }
    AiGTEItemList items;
    EXPECT_EQ(readAiRteProject(tempPath("missing.rte.xml").c_str(), &items, nullptr, nullptr, nullptr),
              AiRteRead_Unreadable);
}

// A file may set the timer, the path, both or neither. An absent RtePath element leaves the path
// as it was, while one without PathName empties it. A bad timer fails the whole read, and a valid
// path in the same file is not taken over.
TEST(RteFileTest, ParameterFile) {
    struct Case {
        const char* what;
        std::string bytes;
        AiRteReadStatus status;
        int timer;
        const char* rtePath;
    } cases[] = {
        {"both", "<AiRTEParams TimerMilliSec=\"250\"><RtePath PathName=\"C:\\t\\RTE\\\"/></AiRTEParams>", AiRteRead_Ok,
         250, "C:\\t\\RTE\\"},
        {"nothing set", "<AiRTEParams/>", AiRteRead_Ok, 700, "before"},
        {"RtePath without PathName", "<AiRTEParams><RtePath/></AiRTEParams>", AiRteRead_Ok, 700, ""},
        {"bad timer", "<AiRTEParams TimerMilliSec=\"fast\"><RtePath PathName=\"x\"/></AiRTEParams>",
         AiRteRead_BadNumber, 700, "before"},
        {"another root", "<TAZUReleaseTestProject/>", AiRteRead_Unreadable, 700, "before"},
        {"not XML", "<AiRTEParams TimerMilliSec=100/>", AiRteRead_Unreadable, 700, "before"},
    };
    for (const Case& c : cases) {
        const std::string path = tempPath("params.xml");
        writeBytes(path, c.bytes);
        AiRteParams params;
        // Values that no file in the table holds, and for the timer not the default of 500 either,
        // so an untouched field can be told from one that was set or reset.
        params.timerMilliSec = 700;
        params.rtePath = "before";
        AIString error;
        EXPECT_EQ(readAiRteParams(path.c_str(), &params, &error, nullptr, nullptr), c.status) << c.what;
        EXPECT_EQ(params.timerMilliSec, c.timer) << c.what;
        EXPECT_STREQ(params.rtePath.text(), c.rtePath) << c.what;
        // For an unreadable file the whole message is fixed, so a change to the reader's wording
        // fails here.
        if (c.status == AiRteRead_Unreadable) {
            EXPECT_EQ(std::string(error.text()), "Unabel to open file '" + path + "'");
        }
        remove(path.c_str());
    }
    AiRteParams params;
    // A null path counts as unreadable and the null error pointer is accepted. The timer keeps the
    // 500 that a new AiRteParams starts with.
    EXPECT_EQ(readAiRteParams(nullptr, &params, nullptr, nullptr, nullptr), AiRteRead_Unreadable);
    EXPECT_EQ(params.timerMilliSec, 500);
}

TEST(RtePathTest, RunNameAndLogPaths) {
    // Both kinds of separator become '_', so the run name is a single file name that can stand
    // inside the output folder.
    const AIString runName = aiRteRunName("sub/x\\a.rte.xml");
    EXPECT_STREQ(runName.text(), "sub_x_a.rte.xml");
    EXPECT_STREQ(aiRteOutputFolder("C:\\t\\RTE\\").text(), "C:\\t\\RTE\\output\\");
    EXPECT_STREQ(aiRteRunLogPath("C:\\t\\RTE\\", runName).text(), "C:\\t\\RTE\\output\\sub_x_a.txt");
    // A folder given with '/' leads to a log path in the stored form with '\'; aiRteFileSystemPath
    // turns it back before a file is opened.
    EXPECT_STREQ(aiRteErrorLogPath("/w/RTE/", runName).text(), "\\w\\RTE\\output\\ERROR_sub_x_a.txt");
    EXPECT_STREQ(aiRteFileSystemPath("\\w\\RTE\\output\\a.txt").text(), "/w/RTE/output/a.txt");
}

TEST(RtePathTest, AppendBackslashAndDeriveRtePath) {
    // Slashes are turned as well, and one backslash is added where none ends the path. Empty and
    // blank paths stay as they are, because a lone backslash would turn "no path" into a root.
    struct Slash {
        const char* path;
        const char* result;
    } slashes[] = {{"C:/t/RTE", "C:\\t\\RTE\\"}, {"C:\\t\\", "C:\\t\\"}, {"", ""}, {"  ", "  "}, {"a", "a\\"}};
    for (const Slash& s : slashes) {
        AIString path(s.path);
        appendBackslashIfMissing(path);
        EXPECT_STREQ(path.text(), s.result) << s.path;
    }

    struct Derive {
        const char* path;
        bool result;
        const char* rest;
        const char* rtePath;
    } cases[] = {
        {"C:\\t\\RTE\\sub\\p1.rte.xml", true, "sub\\p1.rte.xml", "C:\\t\\RTE\\"},
        {"C:\\a\\RTE\\b\\RTE\\p1", true, "b\\RTE\\p1", "C:\\a\\RTE\\"},
        {"/w/RTE/sub/p1", true, "sub\\p1", "\\w\\RTE\\"},
        {"t\\RTE\\sub\\p1", false, "t\\RTE\\sub\\p1", "old"},
        {"C:\\t\\rte\\sub", false, "C:\\t\\rte\\sub", "old"},
        {"C:\\t\\RTE", false, "C:\\t\\RTE", "old"},
    };
    for (const Derive& c : cases) {
        AIString path(c.path);
        AIString rtePath("old");
        EXPECT_EQ(deriveRtePath(path, rtePath), c.result) << c.path;
        EXPECT_STREQ(path.text(), c.rest) << c.path;
        EXPECT_STREQ(rtePath.text(), c.rtePath) << c.path;
    }
}

TEST(RtePathTest, OpenProjPathsRecordedAndReplayed) {
    // An item named OpenProj gets its slashes turned whatever its type, as the "not Misc" case
    // shows, but its path is made relative to the RTE folder for type Misc alone. An item of
    // another name is not touched.
    struct Recorded {
        const char* what;
        int type;
        const char* name;
        const char* data;
        const char* rteBefore;
        const char* dataAfter;
        const char* rteAfter;
    } recorded[] = {
        {"sets the RTE path", AiGTE_Misc, "OpenProj", "C:/t/RTE/sub/p1", "", "sub\\p1", "C:\\t\\RTE\\"},
        {"below the RTE path", AiGTE_Misc, "OpenProj", "C:\\t\\RTE\\sub\\p1", "C:\\t\\RTE\\", "sub\\p1",
         "C:\\t\\RTE\\"},
        {"outside the RTE path", AiGTE_Misc, "OpenProj", "D:\\x\\p1", "C:\\t\\RTE\\", "D:\\x\\p1", "C:\\t\\RTE\\"},
        {"Linux, sets the RTE path", AiGTE_Misc, "OpenProj", "/w/RTE/sub/p1", "", "sub\\p1", "\\w\\RTE\\"},
        {"Linux, outside", AiGTE_Misc, "OpenProj", "/other/p1", "\\w\\RTE\\", "\\other\\p1", "\\w\\RTE\\"},
        {"no RTE folder", AiGTE_Misc, "OpenProj", "/other/p1", "", "\\other\\p1", ""},
        {"not Misc", AiGTE_SetParam, "OpenProj", "C:/t/RTE/p1", "", "C:\\t\\RTE\\p1", ""},
        {"another name", AiGTE_Misc, "Open", "C:/t/RTE/p1", "", "C:/t/RTE/p1", ""},
    };
    for (const Recorded& c : recorded) {
        AiGTEItemList list;
        AiGTEItem* item = list.append(c.type, -1, c.name, c.data, nullptr);
        AIString rtePath(c.rteBefore);
        // The RTE path goes in and out. If it is empty, the item's own path may set it; once set,
        // a project outside it keeps its full path and leaves the RTE path unchanged.
        aiNormaliseOpenProjPath(item, rtePath);
        EXPECT_STREQ(item->data.text(), c.dataAfter) << c.what;
        EXPECT_STREQ(rtePath.text(), c.rteAfter) << c.what;
    }

    struct Replayed {
        const char* data;
        const char* rtePath;
        const char* delivered;
        const char* fileSystem;
    } replayed[] = {
        {"sub\\p1", "C:\\t\\RTE\\", "C:\\t\\RTE\\sub\\p1", "C:/t/RTE/sub/p1"},
        {"sub/p1", "C:\\t\\RTE\\", "C:\\t\\RTE\\sub\\p1", "C:/t/RTE/sub/p1"},
        {"\\sub\\p1", "C:\\t\\RTE\\", "\\sub\\p1", "/sub/p1"}, // absolute here
        {"D:\\x\\p1", "C:\\t\\RTE\\", "D:\\x\\p1", "D:/x/p1"},
        {"sub\\p1", "\\w\\RTE\\", "\\w\\RTE\\sub\\p1", "/w/RTE/sub/p1"},
        {"\\other\\p1", "\\w\\RTE\\", "\\other\\p1", "/other/p1"},
        {"sub\\p1", "", "sub\\p1", "sub/p1"},
    };
    for (const Replayed& c : replayed) {
        const AIString delivered = aiOpenProjReplayPath(c.data, c.rtePath);
        EXPECT_STREQ(delivered.text(), c.delivered) << c.data << " in " << c.rtePath;
        // The delivered path still has backslashes; this is the step that makes it usable for the
        // file system.
        EXPECT_STREQ(aiRteFileSystemPath(delivered).text(), c.fileSystem) << c.data;
    }
}
