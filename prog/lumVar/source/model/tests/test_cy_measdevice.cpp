#include "cy_measdevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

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
    char pattern[] = "/tmp/cymeasXXXXXX";
    const std::string dir = mkdtemp(pattern);
    struct Case {
        const char* what;
        std::string content;
        int result;
        std::vector<Texts> expected;
    };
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
        std::ofstream(path, std::ios::binary) << c.content;
        CYMeasPointList list;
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

} // namespace
