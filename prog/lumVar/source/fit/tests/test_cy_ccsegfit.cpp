/*
 * Checks the fit of a conjugate segment's two joint systems from one table of measured points. The
 * fixture holds the designed end joint and both joints as surveyed, and fill() turns a list of
 * rows into table text from them. The tests then follow a fixed order: collect the rows into
 * start, end and free sets, fit both joints, and apply the result to mould and table. Altered rows
 * show which status or message ends that path early.
 */
#include "fit/cy_ccsegfit.h"
#include "model/cy_equipment.h"
#include "model/cy_finsegment.h"
#include "model/cy_settings.h"
#include "model/tests/cp_testsystems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Takes one of the axis-aligned start orientations and turns it by the given degrees about the
// axis. Both directions get the same rotation, so they stay at right angles and of unit length;
// turning just one would leave a skewed system.
CPLocSystem3D turned(const AiPoint3D& origin, int index, int turn, const AiPoint3D& axis, double degrees) {
    CPLocSystem3D s;
    cyCoarseStartSystem(s, index, turn);
    AiPoint3D a = axis;
    cpVecNormalize(a);
    s.dirY = cpVecRotateAboutAxis(s.dirY, a, degrees * M_PI / 180.0);
    s.dirZ = cpVecRotateAboutAxis(s.dirZ, a, degrees * M_PI / 180.0);
    s.origin = origin;
    return s;
}

struct JointRow {
    const char* name;
    const char* kind;
    AiPoint3D local; // in the conjugate segment's start-joint coordinates
};

// A 3 m segment whose end joint is turned slightly; the survey sees it moved by a known motion, the end joint
// deformed a little against the design.
class CCSegFit : public ::testing::Test {
protected:
    // Positions reach the fit as cell text, so the digits set here bound the accuracy. Twelve
    // decimals of a millimetre are far finer than the 1e-9 m tolerances below.
    void SetUp() override {
        settings.NumberOfDigits = 12;
        settings.TypeOfUnits = CYUnits_Millimetres;
        preEnd = turned(AiPoint3D(3.0, 0.1, -0.05), 0, 0, AiPoint3D(0, 0, 1), 2.0);
        start = turned(AiPoint3D(12.0, -4.0, 0.5), 2, 1, AiPoint3D(1, 2, 3), 7.0);
        // The surveyed end joint is given relative to the start joint and then carried along by
        // it. Against preEnd it lies 1 mm further in x and z, and is turned 2.3 degrees about (0,
        // 1, 1) where the design has 2 degrees about z.
        end = cpComposeSystems(turned(AiPoint3D(3.001, 0.1, -0.049), 0, 0, AiPoint3D(0, 1, 1), 2.3), start);
    }

    // Writes the rows: Local from the design, Meas from where the survey saw them.
    void fill(CYFitMouldTextTable& table, const std::vector<JointRow>& rows) {
        table.setRowCount(static_cast<int>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = static_cast<int>(i);
            const JointRow& r = rows[i];
            table.setRowName(row, r.name);
            table.setPrePosition(row, r.local, settings, false);
            table.setFitModeText(row, r.kind);
            // An end point keeps its place relative to its own joint: into the designed end
            // joint's coordinates, then out through the surveyed one. Other kinds, including texts
            // that are no kind, move with the start joint.
            const AiPoint3D seen = cyJointKindFromText(r.kind) == CYJointKind_End
                                       ? cpLocalToGlobal(cpGlobalToLocal(r.local, preEnd), end)
                                       : cpLocalToGlobal(r.local, start);
            table.setMeasValues(seen, row, CYSkipFlags(), settings);
        }
    }

    CYSettings settings;
    CPLocSystem3D preEnd, start, end;
};

// The tests address these rows by index, so their order matters. Three points per joint is the
// least the collection accepts; one fewer already fails.
const std::vector<JointRow> kRows = {
    {"S1", "Start", AiPoint3D(0, -2, 0)},   {"S2", "Start", AiPoint3D(0, 2, 0)},
    {"S3", "Start", AiPoint3D(0, 0, -1.5)}, {"E1", "End", AiPoint3D(3, -2, 0.1)},
    {"E2", "End", AiPoint3D(3.1, 2, 0)},    {"E3", "End", AiPoint3D(3, 0, -1.4)},
    {"F1", "Free", AiPoint3D(1.5, 0, 0)},   {"K1", "Skipped", AiPoint3D(1, 1, 1)},
    {"P1", "Start ", AiPoint3D(2, 2, 2)}, // pasted with a blank: no joint kind
};

// Both joints come back as the survey saw them; the mould gets the measured points in the start-joint system.
TEST_F(CCSegFit, KnownMotionOfBothJoints) {
    CYFitMouldTextTable table(false, true, 0);
    fill(table, kRows);
    table.setMeasTexts("x", "", "", 8); // the row with no joint kind is not measured either
    CYCCSegFitSets sets;
    ASSERT_EQ(cyCollectCCSegSets(table, sets, preEnd, settings), CYCCSegCollect_Ok);
    EXPECT_EQ(sets.start.count(), 3);
    EXPECT_EQ(sets.end.count(), 3);
    EXPECT_EQ(sets.free.count(), 1);
    AIString info;
    ASSERT_TRUE(cyFitCCSegSets(sets, 0, info)) << info.text();
    expectSystemNear(sets.start.system, start, 1e-9);
    expectSystemNear(sets.end.system, end, 1e-9);
    const std::string text = info.text();
    EXPECT_EQ(text.find("Fitting joint system at segment start:\n\nAll displacement data"), 0u);
    EXPECT_NE(text.find("\n\nFitting joint system at segment end:\n\nAll displacement data"), std::string::npos);

    CYMould mould;
    // A point from before the fit has to disappear: applying replaces the list, so 7 points are
    // expected and not 8.
    mould.m_mouldPoints.append(AIString("old"), AiPoint3D());
    cyApplyCCSegFit(table, mould, sets.start.system, sets.end.system, preEnd, settings);
    ASSERT_EQ(mould.m_mouldPoints.count(), 7);
    int i = 0;
    // The rows taking no part come last in kRows, so mould points and table rows run in step. The
    // index is advanced on the loop's first line, which is why the row is read as i - 1.
    for (const CYNamedPoint& p : mould.m_mouldPoints) {
        const JointRow& r = kRows[i++];
        EXPECT_STREQ(p.m_name.text(), r.name);
        AiPoint3D target;
        table.getMeasValues(target, i - 1, CYSkipFlags(), settings);
        expectPointNear(p.m_pos, cpGlobalToLocal(target, start), 1e-9);
    }
    expectSystemNear(mould.m_bhSys, sets.start.system, 0.0);
    // The mould stores the end joint relative to the start joint, not in survey coordinates. Zero
    // tolerance shows that the fitted systems are used as they are; the next check compares with
    // the known motion.
    expectSystemNear(mould.m_ccLocSegEndSys, cpRelativeSystem(sets.end.system, sets.start.system), 0.0);
    expectSystemNear(mould.m_ccLocSegEndSys, cpRelativeSystem(end, start), 1e-9);
    // Start and free rows fit exactly; the end rows are off by the end joint's deformation in start coordinates.
    EXPECT_LT(std::fabs(atof(table.cellText(0, 11).text())), 1e-6);
    EXPECT_LT(std::fabs(atof(table.cellText(6, 11).text())), 1e-6);
    EXPECT_STREQ(table.cellText(7, 11).text(), "skipped");
    EXPECT_STREQ(table.cellText(8, 12).text(), "skipped");
}

TEST_F(CCSegFit, RowsThatStopTheFit) {
    struct Case {
        const char* title;
        int emptyRow; // its Meas.Y emptied, -1 none
        int removeStart;
        int status;
    } cases[] = {
        {"end row not measured", 4, 0, CYCCSegCollect_NumberEnd},
        {"start row not measured", 1, 0, CYCCSegCollect_NumberStart},
        {"free row not measured", 6, 0, CYCCSegCollect_NumberFree},
        {"skipped row not measured", 7, 0, CYCCSegCollect_Ok},
        {"two start rows", -1, 1, CYCCSegCollect_FewStart},
        {"end checked before too few start rows", 3, 1, CYCCSegCollect_NumberEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::vector<JointRow> rows = kRows;
        if (c.removeStart)
            rows[2].kind = "Free";
        CYFitMouldTextTable table(false, true, 0);
        fill(table, rows);
        // One empty axis is enough to make a row unmeasured. In the last case row 3 lacks its
        // Meas.Y and there are only two start rows, and the number error is the one reported.
        if (c.emptyRow >= 0)
            table.setCellText(c.emptyRow, CYFitMouldCol_Meas + 1, "");
        CYCCSegFitSets sets;
        EXPECT_EQ(cyCollectCCSegSets(table, sets, preEnd, settings), c.status);
    }
    EXPECT_STREQ(cyCCSegCollectMessage(CYCCSegCollect_FewEnd), "At least 3 positions required at 'SegEnd'!");
    EXPECT_STREQ(cyCCSegCollectMessage(CYCCSegCollect_NumberFree), "Number error in measurement data of 'Free'!");
}

TEST_F(CCSegFit, FailedJointFitAppliesNothing) {
    std::vector<JointRow> rows = kRows;
    for (int i = 3; i < 6; ++i)
        rows[i].local = preEnd.origin; // three end points on the end joint's origin: no turn defined
    CYFitMouldTextTable table(false, true, 0);
    fill(table, rows);
    CYCCSegFitSets sets;
    // Collecting succeeds because the counts and the numbers are in order; that the points
    // coincide shows only in the fit.
    ASSERT_EQ(cyCollectCCSegSets(table, sets, preEnd, settings), CYCCSegCollect_Ok);
    AIString info;
    EXPECT_FALSE(cyFitCCSegSets(sets, 0, info));
    const std::string text = info.text();
    EXPECT_NE(text.find("Singularity"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 29), "\n\nError occured on fitting!\n\n");
}

TEST(CCSegJointKinds, TextsAndStartKinds) {
    EXPECT_EQ(cyJointKindFromText("End"), CYJointKind_End);
    EXPECT_EQ(cyJointKindFromText("end"), CYJointKind_Skipped);
    EXPECT_EQ(cyJointKindFromText(nullptr), CYJointKind_Skipped);
    FinSegment one(3.0, 1, 1);
    ControlPoint3D* a = one.sub(0).m_cps.appendNew();
    a->m_name = "A";
    a->m_segPos = 0;
    ControlPoint3D* b = one.sub(0).m_cps.appendNew();
    b->m_name = "B";
    b->m_segPos = 1;
    // With one sub-segment, position 0 is the start joint and position 1 the end joint; a name
    // found nowhere, or no segment at all, gives a free point.
    EXPECT_EQ(cyInitialJointKind(&one, AIString("A")), CYJointKind_Start);
    EXPECT_EQ(cyInitialJointKind(&one, AIString("B")), CYJointKind_End);
    EXPECT_EQ(cyInitialJointKind(&one, AIString("C")), CYJointKind_Free);
    EXPECT_EQ(cyInitialJointKind(nullptr, AIString("A")), CYJointKind_Free);
    FinSegment two(3.0, 2, 1);
    ControlPoint3D* c = two.sub(1).m_cps.appendNew();
    c->m_name = "A";
    c->m_segPos = 0; // start of the second sub-segment: no joint point
    EXPECT_EQ(cyInitialJointKind(&two, AIString("A")), CYJointKind_Free);
}

} // namespace
