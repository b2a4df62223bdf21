/*
 * Checks the table of construction stages as it passes between the stored sequence, the table's
 * texts and the cells of a grid. sampleSequence supplies stages whose values differ by stage,
 * joint and coordinate; the tests load them, write them to cells in varying layouts, read them
 * back and compare. Further tests cover the numbering of lines, the layout's stored form, the
 * reading of typed texts, partial loading and the merging of new stages with built ones.
 * Throughout, segments count from 1 and joints from 0, so a stage on segments a..b moves the
 * joints a - 1 to b.
 */
#include "model/hr_constrtable.h"

#include "model/hr_settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

const int kJoints = 5; // four segments

// Three stages on segments 2..3, 1..4 and 1..4; deflections on the joints of each range, 0 elsewhere.
HRConstrSeqRaw sampleSequence() {
    const char* ranges[3][2] = {{"2", "3"}, {"1", "4"}, {"1", "4"}};
    HRConstrSeqRaw raw;
    raw.resize(3, kJoints);
    for (int s = 0; s < 3; ++s) {
        HRRawStage& st = raw.Stages[static_cast<size_t>(s)];
        st.Day = std::to_string(s + 1).c_str();
        st.Name = (std::string("stage ") + std::to_string(s + 1)).c_str();
        st.I0 = ranges[s][0];
        st.I1 = ranges[s][1];
        // Segment n lies between joints n - 1 and n. Segments 2..3 therefore have the joints 1, 2
        // and 3, written as 1 up to but not including 4; segments 1..4 have all five.
        const int first = s == 0 ? 1 : 0;
        const int end = s == 0 ? 4 : kJoints;
        for (int j = first; j < end; ++j) {
            // The values differ between coordinates, joints and stages, so a text that lands in
            // the wrong cell shows up. Joint 1 has x = 0.002 and z = 0.5 in the first stage, 1.002
            // and 0.4 in the second.
            st.Defl[static_cast<size_t>(j)].set(0.001 * (j + 1) + s, -0.0123456789 * j, 0.5 - 0.1 * s);
            st.alf[static_cast<size_t>(j)] = 0.25 * j - 0.1 * s;
        }
    }
    return raw;
}

// a is the expected sequence and b the one that came back. With only left null all four
// coordinates must match; with a layout, those it switches off are expected as 0 instead of a's
// value.
void expectSameSequence(const HRConstrSeqRaw& a, const HRConstrSeqRaw& b, const std::string& what,
                        const HRTableLayout* only = nullptr) {
    ASSERT_EQ(a.CountJoints, b.CountJoints) << what;
    ASSERT_EQ(a.CountSteps, b.CountSteps) << what;
    for (size_t s = 0; s < a.Stages.size(); ++s) {
        const HRRawStage& x = a.Stages[s];
        const HRRawStage& y = b.Stages[s];
        EXPECT_EQ(x.Day, y.Day.text()) << what;
        EXPECT_EQ(x.Name, y.Name.text()) << what;
        EXPECT_EQ(x.I0, y.I0.text()) << what;
        EXPECT_EQ(x.I1, y.I1.text()) << what;
        for (size_t j = 0; j < x.Defl.size(); ++j) {
            // Coordinates the layout leaves out come back as 0.
            auto expect = [&](int flag, double want, double got) {
                // The deflections went through text and perhaps through millimetres, so they are
                // compared within 1e-9 and not exactly.
                EXPECT_NEAR(only && !flag ? 0.0 : want, got, 1e-9) << what << " stage " << s << " joint " << j;
            };
            expect(only ? only->InputX : 1, x.Defl[j].x, y.Defl[j].x);
            expect(only ? only->InputY : 1, x.Defl[j].y, y.Defl[j].y);
            expect(only ? only->InputZ : 1, x.Defl[j].z, y.Defl[j].z);
            expect(only ? only->InputA : 1, x.alf[j], y.alf[j]);
        }
    }
}

// One bit per switch, so that a loop over integers visits all layouts: 37 = 1 + 4 + 32 shows X and
// Z with Swap on. The loops below rely on Pack being 16 and Swap 32.
HRTableLayout layoutOf(int bits) {
    HRTableLayout l;
    l.InputX = bits & 1;
    l.InputY = (bits >> 1) & 1;
    l.InputZ = (bits >> 2) & 1;
    l.InputA = (bits >> 3) & 1;
    l.Pack = (bits >> 4) & 1;
    l.Swap = (bits >> 5) & 1;
    return l;
}

// Labels failures, and also lets LayoutAsTheComponentKeepsIt compare all six switches with a
// single string.
std::string layoutName(const HRTableLayout& l) {
    return std::string("layout ") + (l.InputX ? "X" : "") + (l.InputY ? "Y" : "") + (l.InputZ ? "Z" : "") +
           (l.InputA ? "A" : "") + (l.Pack ? " Pack" : "") + (l.Swap ? " Swap" : "");
}

} // namespace

// Every layout (subsets of X/Y/Z/A, Pack, Swap) and both units: the table gives the sequence back, and so do the
// cells of a grid for the coordinates the layout shows.
TEST(HRConstrTable, SequenceSurvivesTableAndCellsInEveryLayout) {
    const HRConstrSeqRaw raw = sampleSequence();
    for (int units : {HRUnits_Metres, HRUnits_Millimetres}) {
        HRSettings settings;
        // The y deflections have ten decimals. Rounded to eight, -0.0123456789 would become
        // -0.01234568 and be off by more than the 1e-9 allowed.
        settings.NumberOfDigits = 10;
        settings.TypeOfUnits = units;
        for (int bits = 0; bits < 64; ++bits) {
            HRConstrStageTable table;
            table.Layout = layoutOf(bits);
            const std::string what = layoutName(table.Layout) + (units ? " mm" : " m");
            table.loadFromSequence(raw, kJoints, settings, 0, raw.CountSteps);
            // No layout is passed here: the table itself holds all coordinates, also those its
            // layout does not show. Only the way through the cells drops some.
            expectSameSequence(raw, table.toSequence(settings), what);

            HRStageCellTable cells(table.gridRows(), table.gridCols());
            table.writeToCells(cells);
            HRConstrStageTable back;
            back.Layout = table.Layout;
            // The table starts with no stages, as their number comes from the cells. The joint
            // count and the layout have to be set before reading, because they decide which joint
            // and coordinate a line belongs to.
            back.resize(0, kJoints);
            back.readFromCells(cells);
            expectSameSequence(raw, back.toSequence(settings), what + " through cells", &table.Layout);

            // Reading what was written is the identity on the cells.
            HRStageCellTable again(back.gridRows(), back.gridCols());
            back.writeToCells(again);
            // Compares the texts and not just the numbers, so a change of format on the second
            // writing would be noticed as well.
            for (int r = 0; r < cells.rows(); ++r)
                for (int c = 0; c < cells.cols(); ++c)
                    ASSERT_STREQ(cells.cell(r, c).text(), again.cell(r, c).text()) << what << " cell " << r << "," << c;
        }
    }
}

// Changing Swap or Pack moves every considered text into its new cell; switching a coordinate off drops it.
TEST(HRConstrTable, RelayoutKeepsConsideredTexts) {
    HRSettings settings;
    const HRConstrSeqRaw raw = sampleSequence();
    // Only the coordinate bits run here, so Pack and Swap start switched off and the XOR below
    // switches them on: 16 is Pack, 32 is Swap, 48 both.
    for (int bits = 0; bits < 16; ++bits) {
        HRConstrStageTable table;
        table.Layout = layoutOf(bits);
        table.loadFromSequence(raw, kJoints, settings, 0, 3);
        HRStageCellTable cells(table.gridRows(), table.gridCols());
        table.writeToCells(cells);
        for (int change : {16, 32, 48}) {
            HRConstrStageTable moved;
            moved.Layout = table.Layout;
            moved.resize(0, kJoints);
            moved.readFromCells(cells);
            // The layout changes only after reading: the cells have to be read in the layout they
            // were written in. Between reading and writing the texts are held by stage, joint and
            // coordinate, which does not depend on the layout.
            moved.Layout = layoutOf(bits ^ change);
            HRStageCellTable turned(moved.gridRows(), moved.gridCols());
            moved.writeToCells(turned);
            HRConstrStageTable back;
            back.Layout = moved.Layout;
            back.resize(0, kJoints);
            back.readFromCells(turned);
            ASSERT_EQ(back.stageCount(), 3);
            for (int s = 0; s < 3; ++s) {
                for (int h = 0; h < kHRStageHeaderCount; ++h)
                    EXPECT_EQ(back.header(s, h), table.header(s, h).text());
                for (int j = 0; j < kJoints; ++j)
                    for (int c = 0; c < kHRStageCoordCount; ++c) {
                        // Indexed by the coordinate number, so the order has to stay X, Y, Z, A
                        // like that of the table's coordinates. A coordinate that is switched off
                        // never reached the cells and comes back empty.
                        const int on[4] = {table.Layout.InputX, table.Layout.InputY, table.Layout.InputZ,
                                           table.Layout.InputA};
                        EXPECT_STREQ(back.value(s, j, c).text(), on[c] ? table.value(s, j, c).text() : "")
                            << layoutName(moved.Layout) << " stage " << s << " joint " << j << " coord " << c;
                    }
            }
        }
    }
}

TEST(HRConstrTable, LineOrderByJointOrByCoordinate) {
    HRTableLayout l;
    l.InputX = l.InputY = l.InputZ = 1;
    // Four header lines and three coordinates for each of five joints: 4 + 3 * 5 = 19.
    EXPECT_EQ(l.lineCount(5), 19);
    // Without Pack: joint 0 Dx Dy Dz, joint 1 ...; with Pack: Dx of joints 0..4, then Dy ...
    const struct {
        int pack, line, joint, coord;
    } cases[] = {{0, 4, 0, 0}, {0, 6, 0, 2}, {0, 7, 1, 0}, {0, 18, 4, 2},
                 {1, 4, 0, 0}, {1, 8, 4, 0}, {1, 9, 0, 1}, {1, 18, 4, 2}};
    for (const auto& c : cases) {
        l.Pack = c.pack;
        int joint = -1, coord = -1;
        ASSERT_TRUE(l.lineValue(c.line, 5, &joint, &coord)) << c.line;
        EXPECT_EQ(joint, c.joint) << "pack " << c.pack << " line " << c.line;
        EXPECT_EQ(coord, c.coord) << "pack " << c.pack << " line " << c.line;
        // valueLine has to be the inverse of lineValue in both orders.
        EXPECT_EQ(l.valueLine(c.joint, c.coord, 5), c.line);
    }
    int joint = 0, coord = 0;
    EXPECT_FALSE(l.lineValue(3, 5, &joint, &coord));
    EXPECT_FALSE(l.lineValue(19, 5, &joint, &coord));
    l.InputX = l.InputY = l.InputZ = 0;
    EXPECT_EQ(l.lineCount(5), 4);
    EXPECT_FALSE(l.lineValue(4, 5, &joint, &coord));
}

TEST(HRConstrTable, LayoutAsTheComponentKeepsIt) {
    HRMiscInfo info;
    HRTableLayout l = layoutOf(1 | 4 | 8 | 32);
    l.TypeSystem = HRTypeSystem_LocAxPlan;
    l.Precamber = 0;
    l.toMiscInfo(info);
    // Swap is kept twice, as the 32 in this sum and as RowColACCD. The type of system and the
    // precamber have fields of their own.
    EXPECT_EQ(info.ConsiderInputACCD, 1 + 4 + 8 + 32);
    EXPECT_EQ(info.RowColACCD, 1);
    EXPECT_EQ(info.LayPackedACCD, 0);
    EXPECT_EQ(info.TypeSystemACCD, HRTypeSystem_LocAxPlan);
    EXPECT_EQ(info.ConstrDeflWithPrecam, 0);
    const HRTableLayout back = HRTableLayout::fromMiscInfo(info);
    EXPECT_EQ(layoutName(back), layoutName(l));
    EXPECT_EQ(back.TypeSystem, l.TypeSystem);
    EXPECT_EQ(back.Precamber, 0);
}

// Texts as typed or pasted: leading integers and numbers read bounded; nothing overflows or turns into NaN.
TEST(HRConstrTable, CellTextsReadBounded) {
    HRSettings settings;
    settings.TypeOfUnits = HRUnits_Millimetres;
    // Segment texts are limited to the four segments there are, before anything is added to them:
    // the largest int as end must not overflow and covers all joints up to 4. A start far below 1
    // begins at joint 0. Texts without an integer leave joint 0 alone. Values too large for a
    // double, or not numbers, are read as 0.
    const struct {
        const char* what;
        const char* segStart;
        const char* segEnd;
        const char* dx; // on every joint
        int first, end; // joints whose deflections are read
        double x;       // metres
    } cases[] = {
        {"plain range", "2", "3", "5", 1, 4, 0.005},
        {"index and name", "2: S2", " 3: S3", " 2.5 ", 1, 4, 0.0025},
        {"decimal comma", "2", "3", "2,5", 1, 4, 0.0025},
        // Never the leading number of a text that is not one: firstNonNumber names it before OK stores.
        {"unit after the number", "2", "3", "2.5mm", 1, 4, 0.0},
        {"two decimal separators", "2", "3", "2,5,3", 1, 4, 0.0},
        {"huge end", "1", "99999999999999999999", "1", 0, 5, 0.001},
        {"largest int end", "1", "2147483647", "1", 0, 5, 0.001},
        {"negative start", "-2147483648", "1", "1", 0, 2, 0.001},
        {"no integers", "a", "b", "1", 0, 1, 0.001},
        {"huge value", "1", "4", "1e999", 0, 5, 0.0},
        {"not a number", "1", "4", "nan", 0, 5, 0.0},
        {"text", "1", "4", "x12", 0, 5, 0.0},
    };
    for (const auto& c : cases) {
        HRConstrStageTable table;
        table.resize(1, kJoints);
        table.header(0, HRStageHeader_SegStart) = c.segStart;
        table.header(0, HRStageHeader_SegEnd) = c.segEnd;
        for (int j = 0; j < kJoints; ++j)
            table.value(0, j, HRStageCoord_Dx) = c.dx;
        const HRConstrSeqRaw raw = table.toSequence(settings);
        ASSERT_EQ(raw.CountSteps, 1) << c.what;
        // These starts go into the sequence as typed, name included; only the choice of joints
        // uses the integer in front.
        EXPECT_EQ(raw.Stages[0].I0, c.segStart) << c.what;
        // The same text stands on every joint, so a joint outside the range that still took its
        // value would show here. In millimetres the text 5 has to arrive as 0.005 metres.
        for (int j = 0; j < kJoints; ++j)
            EXPECT_DOUBLE_EQ(raw.Stages[0].Defl[static_cast<size_t>(j)].x, j >= c.first && j < c.end ? c.x : 0.0)
                << c.what << " joint " << j;
    }
    // An empty text reports that there is no integer. A number beyond the range of int still
    // counts as one and is held at the limit, here INT_MIN.
    int v = 7;
    EXPECT_FALSE(hrLeadingInt("", &v));
    EXPECT_TRUE(hrLeadingInt("-99999999999999999999", &v));
    EXPECT_EQ(v, INT_MIN);
}

// The value texts that OK would store: the first that is neither blank nor one number, within its stage's range.
TEST(HRConstrTable, FirstNonNumberFindsWhatToSequenceWouldReadAsZero) {
    const struct {
        const char* what;
        int joint;
        int coord;
        const char* text;
        bool found;
    } cases[] = {
        {"blank", 1, HRStageCoord_Dx, "", false},
        {"decimal comma", 1, HRStageCoord_Dy, "-0,125", false},
        {"two separators", 2, HRStageCoord_Dz, "12,5,3", true},
        {"letters after", 1, HRStageCoord_Alf, "12a", true},
        {"outside the stage's joints", 4, HRStageCoord_Dx, "12a", false},
    };
    for (const auto& c : cases) {
        HRConstrStageTable table;
        table.resize(1, kJoints);
        // Segments 2..3 have the joints 1 to 3. The bad text on joint 4 is therefore not reported,
        // since it would not be read into the sequence.
        table.header(0, HRStageHeader_SegStart) = "2";
        table.header(0, HRStageHeader_SegEnd) = "3";
        table.value(0, c.joint, c.coord) = c.text;
        int stage = -1, joint = -1, coord = -1;
        EXPECT_EQ(table.firstNonNumber(&stage, &joint, &coord), c.found) << c.what;
        if (c.found) {
            EXPECT_EQ(stage, 0) << c.what;
            EXPECT_EQ(joint, c.joint) << c.what;
            EXPECT_EQ(coord, c.coord) << c.what;
        }
    }
}

// Day, SegStart and SegEnd as typed: one whole number reaches the sequence as the validation reads it ("1e1" would
// read as 1 there, "2,0" is 2); any other text is named before OK stores, never taken as its leading integer.
TEST(HRConstrTable, TypedHeadersAreWholeNumbersOrNamed) {
    HRSettings settings;
    const struct {
        int which;
        const char* typed;
        const char* stored; // the raw stage's text when the header is taken
    } cases[] = {
        {HRStageHeader_Day, "12", "12"},
        {HRStageHeader_Day, " 12,0 ", "12"},
        {HRStageHeader_Day, "1e1", "10"},
        {HRStageHeader_SegStart, "2,0", "2"},
        {HRStageHeader_SegEnd, "3.0", "3"},
        {HRStageHeader_SegEnd, "0.3e1", "3"},
        {HRStageHeader_Day, "", ""},
        {HRStageHeader_Day, "12,5", nullptr},
        {HRStageHeader_Day, "12a", nullptr},
        {HRStageHeader_Day, "1.2,5", nullptr},
        {HRStageHeader_Day, "12,5,3", nullptr},
        {HRStageHeader_SegStart, "2: S2", nullptr},
        {HRStageHeader_SegEnd, "99999999999", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("header ") + std::to_string(c.which) + " '" + c.typed + "'");
        HRConstrStageTable table;
        table.resize(2, kJoints);
        // Both stages get good headers and only the second receives the typed text, so the stage
        // index reported has to be 1 and not merely the first row.
        for (int s = 0; s < 2; ++s) {
            table.header(s, HRStageHeader_Day) = "1";
            table.header(s, HRStageHeader_SegStart) = "2";
            table.header(s, HRStageHeader_SegEnd) = "3";
        }
        table.header(1, c.which) = c.typed;
        table.value(1, 1, HRStageCoord_Dx) = "-0,125";
        int stage = -1, which = -1;
        // A null stored text marks the cases that have to be named; the others must pass
        // unreported.
        EXPECT_EQ(table.firstNonWholeHeader(&stage, &which), c.stored == nullptr);
        if (!c.stored) {
            EXPECT_EQ(stage, 1);
            EXPECT_EQ(which, c.which);
            continue;
        }
        const HRConstrSeqRaw raw = table.toSequence(settings);
        const HRRawStage& s = raw.Stages[1];
        // Indexed by the header number, so the order has to stay Day, Name, SegStart, SegEnd.
        const AIString* stored[] = {&s.Day, &s.Name, &s.I0, &s.I1};
        EXPECT_STREQ(stored[c.which]->text(), c.stored);
        // The joints of segments 2..3 take their deflections.
        EXPECT_DOUBLE_EQ(s.Defl[1].x, settings.fromDisplayUnits(AiPoint3D(-0.125, 0, 0)).x);
    }
}

TEST(HRConstrTable, LoadTakesTheStoredRange) {
    HRSettings settings;
    const HRConstrSeqRaw raw = sampleSequence();
    // first and end are a half-open range of stored stages: 1 to 3 loads two rows, starting with
    // stage 2. An end of 10 is cut to the 3 stages there are. If the sequence has 5 joints and 6
    // are asked for, nothing is loaded at all.
    const struct {
        const char* what;
        int joints, first, end;
        int rows;
        const char* firstName;
    } cases[] = {
        {"all", kJoints, 0, 3, 3, "stage 1"},
        {"later stages (correcting)", kJoints, 1, 3, 2, "stage 2"},
        {"built stages", kJoints, 0, 2, 2, "stage 1"},
        {"end past the stored", kJoints, 0, 10, 3, "stage 1"},
        {"first past the stored", kJoints, 3, 3, 0, nullptr},
        {"fewer joints stored than segments", kJoints + 1, 0, 3, 0, nullptr},
    };
    for (const auto& c : cases) {
        HRConstrStageTable table;
        table.resize(7, 2); // whatever was there goes
        table.loadFromSequence(raw, c.joints, settings, c.first, c.end);
        ASSERT_EQ(table.stageCount(), c.rows) << c.what;
        // A table left without rows still takes the joint count that was asked for, not the 2 it
        // had before.
        EXPECT_EQ(table.jointCount(), c.rows ? kJoints : c.joints) << c.what;
        if (c.firstName) {
            EXPECT_EQ(table.header(0, HRStageHeader_Name), c.firstName) << c.what;
        }
    }
    // Joints outside a stage's range stay empty.
    HRConstrStageTable table;
    // Loads the first stage only. It works on segments 2..3, so joints 1 to 3 have texts, while
    // joints 0 and 4 are blank and not "0".
    table.loadFromSequence(raw, kJoints, settings, 0, 1);
    EXPECT_STREQ(table.value(0, 0, HRStageCoord_Dx).text(), "");
    EXPECT_STRNE(table.value(0, 1, HRStageCoord_Dx).text(), "");
    EXPECT_STRNE(table.value(0, 3, HRStageCoord_Alf).text(), "");
    EXPECT_STREQ(table.value(0, 4, HRStageCoord_Dx).text(), "");

    // A file that counts more stages and joints than it holds.
    HRConstrSeqRaw short_ = raw;
    short_.CountSteps = 9;
    short_.Stages[1].Defl.resize(2);
    table.loadFromSequence(short_, kJoints, settings, 0, 9);
    // The row count follows the 3 stages held, not the 9 claimed. The second stage has deflections
    // for joints 0 and 1 only, so joint 2 stays blank although it lies within the stage's segments
    // 1..4.
    EXPECT_EQ(table.stageCount(), 3);
    EXPECT_STREQ(table.value(1, 2, HRStageCoord_Dx).text(), "");
}

TEST(HRConstrTable, MergeKeepsTheBuiltStages) {
    HRConstrSeqRaw stored = sampleSequence();
    stored.resize(4, kJoints);
    for (int s = 0; s < 4; ++s) {
        stored.Stages[static_cast<size_t>(s)].Name = (std::string("old ") + std::to_string(s)).c_str();
        // The stage's own index, stored as a rotation, shows later that the values move along with
        // the name.
        stored.Stages[static_cast<size_t>(s)].alf[0] = s;
    }
    HRConstrSeqRaw fresh;
    fresh.resize(2, kJoints);
    fresh.Stages[0].Name = "new 0";
    fresh.Stages[1].Name = "new 1";
    HRConstrSeqRaw otherJoints;
    otherJoints.resize(2, kJoints + 1);
    // start is the index of the last stage kept: 1 keeps stages 0 and 1 and puts the new ones
    // behind them, -1 keeps none, and 9 keeps all four there are. If the joint counts differ the
    // result is empty, because the stages do not fit together.
    const struct {
        const char* what;
        const HRConstrSeqRaw* fresh;
        int start;
        std::vector<std::string> names;
    } cases[] = {
        {"start -1: the new stages", &fresh, -1, {"new 0", "new 1"}},
        {"start 1", &fresh, 1, {"old 0", "old 1", "new 0", "new 1"}},
        {"start past the stored", &fresh, 9, {"old 0", "old 1", "old 2", "old 3", "new 0", "new 1"}},
        {"joint counts differ", &otherJoints, 1, {}},
    };
    for (const auto& c : cases) {
        const HRConstrSeqRaw merged = HRConstrSeqRaw::mergeBuiltStages(stored, c.start, *c.fresh);
        ASSERT_EQ(merged.CountSteps, static_cast<int>(c.names.size())) << c.what;
        std::vector<std::string> names;
        for (const HRRawStage& s : merged.Stages)
            names.push_back(s.Name.text());
        EXPECT_EQ(names, c.names) << c.what;
        // Holds only where stored stages were kept; in those cases index 1 is the old stage 1,
        // with its rotation 1.0.
        if (c.names.size() > 1 && c.start >= 0) {
            EXPECT_DOUBLE_EQ(merged.Stages[1].alf[0], 1.0) << c.what;
        }
    }
}
