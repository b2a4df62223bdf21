/*
 * Checks the way from typed tables to tabular bridge data and back. A small in-memory table takes
 * the place of the grid, so the reading, filling and checking functions run without a window.
 * Segment rows are read into the data first; joint tables are then filled from that data, edited
 * and read back into it. Casting sequences are checked against the number of segments alone.
 * Refusals are compared down to the message text, in which rows and columns count from 1 while the
 * table's own indices start at 0.
 */
#include "frame/lv_tabularinput.h"
#include "model/cy_settings.h"
#include "model/cy_tabular.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A table of texts, rows of cells.
class Table : public CYTableIfa {
public:
    // Brings all rows to the same width, so that cellText and setCellText need to check the column
    // against m_cols only. Rows may thus be given short or empty, as the joint table below does.
    Table(int cols, std::vector<std::vector<std::string>> rows) : m_cols(cols), m_rows(std::move(rows)) {
        for (auto& r : m_rows)
            r.resize(m_cols);
    }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    int columnCount() const override { return m_cols; }
    AIString columnLabel(int) const override { return AIString(); }
    AIString cellText(int row, int col) const override {
        if (row < 0 || row >= rowCount() || col < 0 || col >= m_cols)
            return AIString();
        return AIString(m_rows[row][col].c_str());
    }
    // A write outside the table is dropped without notice, so a wrong index in a test shows up as
    // an unchanged cell.
    void setCellText(int row, int col, const char* text) override {
        if (row >= 0 && row < rowCount() && col >= 0 && col < m_cols)
            m_rows[row][col] = text;
    }

private:
    int m_cols;
    std::vector<std::vector<std::string>> m_rows;
};

// n segments of 4 m along x, three points at each end.
Table segmentTable(int n, const char* scale = "1") {
    // The columns are segment name, point name, station, x, y and z. Stations start at 100 m: the
    // far end of the second segment has x = 4 + 4 = 8 and station 108, which a scale of 1000 turns
    // into 8000 and 108000.
    std::vector<std::vector<std::string>> rows;
    const double f = atof(scale);
    for (int k = 0; k < n; ++k)
        for (int end = 0; end < 2; ++end)
            for (int c = 0; c < 3; ++c) {
                const double x = 4.0 * k + 4.0 * end;
                // The three points are (-2, 0), (2, 0) and (0, -1.5) in y and z. They do not lie
                // on one line, so they span the plane of the segment's end.
                const double y = c == 0 ? -2.0 : c == 1 ? 2.0 : 0.0;
                const double z = c == 2 ? -1.5 : 0.0;
                rows.push_back({"Seg" + std::to_string(k + 1),
                                "P" + std::to_string(k) + std::to_string(end) + std::to_string(c),
                                std::to_string((100.0 + x) * f), std::to_string(x * f), std::to_string(y * f),
                                std::to_string(z * f)});
            }
    return Table(kLvSegmentTableCols, rows);
}

TEST(TabularInput, SegmentsByNameInTheOrderOfTheirFirstRow) {
    CYSettings s;
    // Blanks around a name are cut off, so 'B' and 'B ' are one segment although another row
    // stands between them. Upper and lower case differ, which keeps 'A' and 'a' apart and makes
    // three segments out of four rows.
    Table t(kLvSegmentTableCols, {{"B", "b1", "0", "0", "0", "0"},
                                  {" A", "a1", "4", "4", "0", "0"},
                                  {"B ", "b2", "1", "1", "0", "0"},
                                  {"a", "x", "8", "8", "0", "0"}});
    CYTabularData data;
    LVTableMessage message;
    ASSERT_TRUE(lvReadSegmentTable(t, s, data, message));
    ASSERT_EQ(data.segmentCount(), 3);
    EXPECT_STREQ(data.segment(0).m_name.text(), "B");
    EXPECT_EQ(data.segment(0).m_cps.count(), 2);
    EXPECT_STREQ(data.segment(0).m_cps.last()->item.m_name.text(), "b2");
    EXPECT_STREQ(data.segment(1).m_name.text(), "A");
    EXPECT_STREQ(data.segment(2).m_name.text(), "a");
}

TEST(TabularInput, TablesRefusedWithTheirMessages) {
    CYSettings s;
    // Each table holds one fault, and the message must name its cell. 'nan' and 'inf' are refused
    // although C's number parsing accepts them, and 1e400 is beyond the range of a double.
    struct Case {
        const char* title;
        std::vector<std::vector<std::string>> rows;
        const char* messageTitle;
        const char* text;
    } cases[] = {
        {"no rows", {}, "Invalid count rows", "Invalid count rows 0!"},
        {"blank key",
         {{"A", "p", "0", "0", "0", "0"}, {"A", " \t", "0", "0", "0", "0"}},
         "Invalid table content",
         "Empty cell at row 2 col 2"},
        {"byte above 0x7f counts as blank",
         {{"\xA0", "p", "0", "0", "0", "0"}},
         "Invalid table content",
         "Empty cell at row 1 col 1"},
        {"text",
         {{"A", "p", "0", "1,5,3", "0", "0"}},
         "Invalid table content",
         "Not floating point value in cell at row 1 col 4"},
        {"nan",
         {{"A", "p", "0", "0", "nan", "0"}},
         "Invalid table content",
         "Not floating point value in cell at row 1 col 5"},
        {"inf",
         {{"A", "p", "inf", "0", "0", "0"}},
         "Invalid table content",
         "Not floating point value in cell at row 1 col 3"},
        {"overflow",
         {{"A", "p", "0", "0", "0", "1e400"}},
         "Invalid table content",
         "Not floating point value in cell at row 1 col 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Table t(kLvSegmentTableCols, c.rows);
        CYTabularData data;
        LVTableMessage message;
        // The key cells are checked before the values are read, and the first refusal ends the
        // chain, so the message comes from that step.
        const bool ok = lvCheckKeyCells(t, message) && lvReadSegmentTable(t, s, data, message);
        EXPECT_FALSE(ok);
        EXPECT_STREQ(message.title.text(), c.messageTitle);
        EXPECT_STREQ(message.text.text(), c.text);
        // A refused table must leave no segments behind, not even those from rows before the
        // fault.
        EXPECT_EQ(data.segmentCount(), 0);
    }
}

// Shown in millimetres, read back in metres; axes scale like lengths.
TEST(TabularInput, JointTableRoundTripInMillimetres) {
    CYSettings s;
    s.TypeOfUnits = CYUnits_Millimetres;
    s.NumberOfDigits = 3;
    Table segments = segmentTable(2, "1000");
    CYTabularData data;
    LVTableMessage message;
    ASSERT_TRUE(lvReadSegmentTable(segments, s, data, message));
    ASSERT_EQ(data.segmentCount(), 2);
    // Two segments have three joints, one more than there are segments; the rows start empty and
    // are filled from the data.
    Table joints(kLvJointTableCols, std::vector<std::vector<std::string>>(3));
    lvFillJointTable(joints, data, s);
    // Columns 0 and 1 name the segments before and after the joint, with '-' where the bridge
    // ends. Column 2 is the station, 3 to 5 the origin, 6 to 8 SysY and 9 to 11 SysZ. A unit axis
    // appears as 1000.000, since axes are scaled like lengths.
    EXPECT_EQ(joints.cellText(0, 0), "-");
    EXPECT_EQ(joints.cellText(0, 1), "Seg1");
    EXPECT_EQ(joints.cellText(2, 1), "-");
    EXPECT_EQ(joints.cellText(1, 0), "Seg1");
    EXPECT_EQ(joints.cellText(1, 7), "1000.000");
    EXPECT_EQ(joints.cellText(1, 6), "0.000");
    EXPECT_EQ(joints.cellText(1, 3), "4000.000");
    EXPECT_EQ(joints.cellText(2, 2), "108000.000");
    joints.setCellText(1, 4, "10"); // the joint moved by 10 mm
    ASSERT_TRUE(lvReadJointTable(joints, s, data, message));
    // One joint row sets both the end of the segment before it and the start of the one after it,
    // so the two stay together. The typed 10 mm arrive as 0.01 m.
    EXPECT_NEAR(data.segment(0).m_sysEnd.origin.y, 0.01, 1e-12);
    EXPECT_NEAR(data.segment(1).m_sysStart.origin.y, 0.01, 1e-12);
    // The axis is back at length 1 and the station at 104 m, so the millimetre scale has not
    // leaked into the data.
    EXPECT_NEAR(data.segment(1).m_sysStart.dirY.y, 1.0, 1e-12);
    EXPECT_NEAR(data.segment(1).m_stationStart, 104.0, 1e-12);

    // Zero or parallel axes give no joint system: refused, naming the row, nothing changed.
    for (const char* sysZ : {"0", "1000"}) {
        // A copy is spoiled, so the second pass starts again from the valid table.
        Table bad = joints;
        bad.setCellText(2, 9, "0");
        bad.setCellText(2, 10, sysZ);
        bad.setCellText(2, 11, "0");
        const CPLocSystem3D before = data.segment(1).m_sysEnd;
        EXPECT_FALSE(lvReadJointTable(bad, s, data, message));
        EXPECT_STREQ(message.title.text(), "Invalid table content");
        EXPECT_STREQ(message.text.text(), "Joint system in row 3 undefined: SysY and SysZ are zero or parallel");
        EXPECT_EQ(data.segment(1).m_sysEnd.dirZ.z, before.dirZ.z);
    }
    AIString info;
    lvSegmentIndexText(data, info);
    // The indices shown are the ones typed into the casting sequence table, and they start at 1.
    EXPECT_STREQ(info.text(), "Info on segment index:\nNo Segment\n 1 Seg1\n 2 Seg2\n");
}

TEST(TabularInput, CastingSequences) {
    // A row gives a name, a start and an end segment index, both counted from 1; the start may be
    // greater than the end. Two sequences may share an end segment, as 1 to 4 and 4 to 7 do, but 1
    // to 4 and 3 to 7 overlap. Names are compared with their blanks here, so 'A' and 'A ' differ.
    // A comma is read as a decimal point: '1,0' is 1, while '1,5' is not whole and is reported as
    // -1.
    struct Case {
        const char* title;
        int segments;
        std::vector<std::vector<std::string>> rows;
        // Unhandled is not a refusal: its message asks whether to continue. With four segments and
        // one sequence from 1 to 2, two are left over.
        int result;
        const char* messageTitle;
        const char* text;
    } cases[] = {
        {"touching sequences", 7, {{"A", "1", "4"}, {"B", "4", "7"}}, LVCastSeq_Ok, "", ""},
        {"overlap found at the first row's end",
         7,
         {{"A", "1", "4"}, {"B", "3", "7"}},
         LVCastSeq_Refused,
         "Invalid casting sequence",
         "Invalid casting sequence in row 1, starts or stops within another casting sequence!"},
        {"both ways meeting on one segment", 9, {{"A", "1", "5"}, {"B", "9", "5"}}, LVCastSeq_Ok, "", ""},
        {"segment in three sequences",
         9,
         {{"A", "1", "5"}, {"B", "9", "5"}, {"C", "5", "5"}},
         LVCastSeq_Refused,
         "Invalid casting sequence",
         "Invalid casting sequences. Segment with index 5 more than two times in casting sequences!"},
        {"same name",
         4,
         {{"A", "1", "2"}, {"A", "3", "4"}},
         LVCastSeq_Refused,
         "Ambiguos content",
         "Ambiguos casting sequence 'A' in row 2 and row 1"},
        {"names differ by a blank", 4, {{"A", "1", "2"}, {"A ", "3", "4"}}, LVCastSeq_Ok, "", ""},
        {"start not a number",
         4,
         {{"A", "x", "2"}},
         LVCastSeq_Refused,
         "Start segment index out of bounds",
         "Start segment index -1 out of bounds (count segments 4) in row 1"},
        {"start with a decimal part",
         4,
         {{"A", "1,5", "4"}},
         LVCastSeq_Refused,
         "Start segment index out of bounds",
         "Start segment index -1 out of bounds (count segments 4) in row 1"},
        {"end not one number",
         4,
         {{"A", "1", "4x"}},
         LVCastSeq_Refused,
         "End index out of bounds",
         "End segment index -1 out of bounds (count segments 4) in row 1"},
        {"whole numbers typed with a comma", 4, {{"A", "1,0", "4,0"}}, LVCastSeq_Ok, "", ""},
        {"end beyond",
         4,
         {{"A", "1", "5"}},
         LVCastSeq_Refused,
         "End index out of bounds",
         "End segment index 5 out of bounds (count segments 4) in row 1"},
        {"segments left over",
         4,
         {{"A", "1", "2"}},
         LVCastSeq_Unhandled,
         "Warning: unhandled segments!",
         "Warning: 2 segments are in no casting sequence!\nStill ok To continue?"},
        {"no rows",
         4,
         {},
         LVCastSeq_Refused,
         "Count of rows <= 0",
         "Count of rows <= 0\nYou must at least define 1 casting sequence!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CYTabularData data;
        // The check needs only the number of segments, so they are left without points.
        data.setSegmentCount(c.segments);
        Table t(kLvCastSeqTableCols, c.rows);
        LVTableMessage message;
        EXPECT_EQ(lvCheckCastSeqTable(t, data, message), c.result);
        // An accepted table must leave the message empty, so those cases compare with empty texts.
        EXPECT_STREQ(message.title.text(), c.messageTitle);
        EXPECT_STREQ(message.text.text(), c.text);
    }
}

} // namespace
