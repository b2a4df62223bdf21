/*
 * Checks how measuring-device point lists are parsed from lines, read from files, named and
 * written back as text. Most cases sit in tables: each one fills a CYMeasPointList through the
 * code under test, and the list is then flattened to rows of plain strings for comparison. The
 * file tests work in their own temporary directory, which they remove at the end. The last test
 * closes the loop by writing named points, comparing the bytes and reading the same file again.
 */
#include "model/cy_measdevice.h"
#include "vt_test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

// Each row holds name, point id, x, y, z in that order, so one comparison covers the number of
// points, their order and every text.
std::vector<Texts> records(const CYMeasPointList& list) {
    std::vector<Texts> out;
    for (const CYMeasPoint& p : list)
        out.push_back({p.m_name.text(), p.m_pointId.text(), p.m_x.text(), p.m_y.text(), p.m_z.text()});
    return out;
}

TEST(MeasDevice, LinesSplitByTheMode) {
    struct Case {
        const char* what;
        const char* line;
        int mode;
        std::vector<Texts> expected;
    };
    // Each single tab or blank ends a field; runs are not merged. "P1  1.0  2.0  3.0" therefore
    // splits into P1, "", 1.0, "", 2.0 and so on, and mode 0 takes the first four as name, x, y,
    // z, which puts 1.0 in y. Mode 1 reads a point id after the name; missing fields stay empty
    // and surplus ones are dropped. An unknown mode still adds a point, but an empty one.
    const Case cases[] = {
        {"single tabs", "P1\t1.0\t2.0\t3.0", 0, {{"P1", "", "1.0", "2.0", "3.0"}}},
        {"two blanks each: empty fields between", "P1  1.0  2.0  3.0", 0, {{"P1", "", "", "1.0", ""}}},
        {"mode 1, five fields", "P1 S3 1.0 2.0 3.0", 1, {{"P1", "S3", "1.0", "2.0", "3.0"}}},
        {"mode 1, three fields", "P1\tS3\t1.0", 1, {{"P1", "S3", "1.0", "", ""}}},
        {"more than six fields", "a b c d e f g h", 1, {{"a", "b", "c", "d", "e"}}},
        {"another mode", "P1 1 2 3", 2, {{"", "", "", "", ""}}},
        {"blank line", " \t ", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CYMeasPointList list;
        cyParseMeasDeviceLine(list, c.line, c.mode);
        EXPECT_EQ(records(list), c.expected);
    }
}

TEST(MeasDevice, FilesWithHeaderAndLineEnds) {
    // mkdtemp overwrites the X characters in place, so this must be a writable array, not a
    // pointer to a literal.
    char pattern[] = "/tmp/cymeasXXXXXX";
    const std::string dir = mkdtemp(pattern);
    struct Case {
        const char* what;
        std::string content;
        int result;
        std::vector<Texts> expected;
    };
    // The first line is skipped whatever it says, but it must end in a line break, otherwise the
    // result is -1. Later lines may lack one. The carriage return must not end up in z, and an
    // empty line adds no point.
    const Case cases[] = {
        {"header only, with a line break", "Name X Y Z\n", 0, {}},
        {"header only, no line break", "Name X Y Z", -1, {}},
        {"CR LF lines, the last without a break",
         "Name\tX\tY\tZ\r\nP1\t1\t2\t3\r\n\r\nP2\t4\t5\t6",
         0,
         {{"P1", "", "1", "2", "3"}, {"P2", "", "4", "5", "6"}}},
        {"LF lines", "h\nP1 1 2 3\n", 0, {{"P1", "", "1", "2", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/m.txt";
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the read. Binary mode keeps the CR LF pairs as given.
        std::ofstream(path, std::ios::binary) << c.content;
        CYMeasPointList list;
        // A leftover point shows that reading empties the list first, even when it then fails.
        list.appendNew()->m_name = "old";
        EXPECT_EQ(cyReadMeasDeviceFile(list, path.c_str(), CYMeasDeviceMode_Names), c.result);
        EXPECT_EQ(records(list), c.expected);
    }
    CYMeasPointList list;
    list.appendNew();
    EXPECT_EQ(cyReadMeasDeviceFile(list, (dir + "/missing.txt").c_str(), 0), CYMeasDeviceRead_Failed);
    EXPECT_TRUE(list.isEmpty());
    std::system(("rm -rf '" + dir + "'").c_str());
}

// Mode 0 joins the first and third argument with an underscore, mode 1 uses the second as name and
// the third as point id, and mode 2 clears both, which the preset "old" makes visible.
TEST(MeasDevice, NamesByMode) {
    struct Case {
        int mode;
        Texts expected; // name, point id
    } cases[] = {{0, {"MC_CP1", ""}}, {1, {"S7", "CP1"}}, {2, {"", ""}}};
    for (const Case& c : cases) {
        CYMeasPoint point;
        point.m_name = "old";
        point.m_pointId = "old";
        point.setName("MC", "S7", "CP1", c.mode);
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ((Texts{point.m_name.text(), point.m_pointId.text()}), c.expected) << c.mode;
    }
}

TEST(MeasDevice, WrittenFilesReadBackAndFailuresLeaveTheTarget) {
    char pattern[] = "/tmp/cymeasXXXXXX";
    const std::string dir = mkdtemp(pattern);
    const std::string path = dir + "/out.txt";
    CYMeasPointList list;
    // Three arguments for setName, then x, y, z. The empty second and fifth texts must survive as
    // empty fields between tabs.
    const Texts rows[] = {{"SB", "", "Position", "1.000", "-2.500", "0.000"},
                          {"MC", "S7", "CP1", "1.5", "", "3"},
                          {"TL2", "TL2", "T1", "void", "void", "void"}};
    struct Case {
        int mode;
        const char* expected;
    } cases[] = {
        {0, "Point\tX\tY\tZ\nSB_Position\t1.000\t-2.500\t0.000\nMC_CP1\t1.5\t\t3\nTL2_T1\tvoid\tvoid\tvoid\n"},
        {1,
         "seg name\tpt-id\tX\tY\tZ\n\tPosition\t1.000\t-2.500\t0.000\nS7\tCP1\t1.5\t\t3\nTL2\tT1\tvoid\tvoid\tvoid\n"},
        {5, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Names depend on the mode, so the points are built anew for each case.
        list.clear();
        for (const Texts& row : rows) {
            CYMeasPoint* point = list.appendNew();
            point->setName(row[0].c_str(), row[1].c_str(), row[2].c_str(), c.mode);
            point->m_x = row[3].c_str();
            point->m_y = row[4].c_str();
            point->m_z = row[5].c_str();
        }
        ASSERT_EQ(writeMeasDeviceTxt(list, path.c_str(), c.mode), CYMeasDeviceWrite_Ok);
        EXPECT_EQ(vtTest::fileBytes(path), c.expected);
        // Mode 5 reports success but leaves an empty file, so there is nothing to read back.
        if (c.mode > 1)
            continue;
        // The step input's reader gives every name and text back.
        CYMeasPointList back;
        ASSERT_EQ(cyReadMeasDeviceFile(back, path.c_str(), c.mode), CYMeasDeviceRead_Ok);
        EXPECT_EQ(records(back), records(list));
    }
    // A file that cannot be written is reported; what stands at the target stays.
    EXPECT_EQ(writeMeasDeviceTxt(list, (dir + "/missing/out.txt").c_str(), 0), CYMeasDeviceWrite_Failed);
    // A directory under the target's name makes the write fail; the stat below proves it was not
    // removed or replaced.
    const std::string folder = dir + "/folder.txt";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    EXPECT_EQ(writeMeasDeviceTxt(list, folder.c_str(), 0), CYMeasDeviceWrite_Failed);
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    std::system(("rm -rf '" + dir + "'").c_str());
}

} // namespace
