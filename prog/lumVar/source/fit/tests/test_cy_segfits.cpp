/*
 * Checks how a fit mode turns into fit-point records and whether the bulkhead fit finds a
 * placement that is known beforehand. The fit tests pass ideal face points through a chosen system
 * to get their "measured" points, so the expected result is exact and 1e-9 is enough tolerance.
 * The failure cases start from an output system and an error text that are already filled, which
 * shows that the system stays as it was and that the message is appended.
 */
#include "cy_segfits.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cp_testsystems.h"
#include "cy_finsegment.h"
#include "cy_report.h"
#include "../../model/tests/cy_transfer_fixture.h"

// Modes 5 to 7 split one point into two records, one per fitted axis; mode 1 and the out-of-range
// values 8 and -1 give no record.
TEST(FitPointToRecords, PointsPerFitMode) {
    struct Case {
        int fitMode;
        int count;
        int modes[2];
    } cases[] = {
        {0, 1, {CPFitPointMode_XYZ}},
        {1, 0, {}},
        {2, 1, {CPFitPointMode_X}},
        {3, 1, {CPFitPointMode_Y}},
        {4, 1, {CPFitPointMode_Z}},
        {5, 2, {CPFitPointMode_X, CPFitPointMode_Y}},
        {6, 2, {CPFitPointMode_X, CPFitPointMode_Z}},
        {7, 2, {CPFitPointMode_Y, CPFitPointMode_Z}},
        {8, 0, {}},
        {-1, 0, {}},
    };
    const int source = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitMode);
        CPFitPoint out[2];
        EXPECT_EQ(cyFitPointCount(c.fitMode), c.count);
        // An assertion, not an expectation: the loop below reads as many records as the table
        // names, so a wrong count must end the test first.
        ASSERT_EQ(cyFitPointToRecords(out, c.fitMode, AiPoint3D(1, 2, 3), AiPoint3D(4, 5, 6), &source), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(out[i].mode, c.modes[i]);
            EXPECT_EQ(out[i].source, &source);
            expectPointNear(out[i].local, AiPoint3D(1, 2, 3), 0.0);
            expectPointNear(out[i].target, AiPoint3D(4, 5, 6), 0.0);
        }
    }
    // With a name given, the record carries the name and its source pointer is null.
    CPFitPoint named[2];
    cyFitPointToRecords(named, 0, AiPoint3D(), AiPoint3D(), &source, "B7");
    EXPECT_TRUE(named[0].name == "B7");
    EXPECT_EQ(named[0].source, nullptr);
}

namespace {

// Bulkhead points on a 2 x 1 m face, measured after a known motion of a few centimetres and tenths of a degree.
CpPosJointBHList movedBulkhead(const CPLocSystem3D& motion, int fitMode, int count = 4) {
    // The order matters to callers passing a smaller count: the first two points lie on the local
    // y axis, and the third is the first one off that line.
    const AiPoint3D face[] = {AiPoint3D(0.0, -1.0, 0.0), AiPoint3D(0.0, 1.0, 0.0), AiPoint3D(0.0, 1.0, -1.0),
                              AiPoint3D(0.0, -1.0, -1.0)};
    CpPosJointBHList list;
    for (int i = 0; i < count; ++i) {
        CpPosJointBH* r = list.appendNew();
        r->m_name.appendFormat("BH%d", i + 1);
        r->m_posRealSkipped = fitMode;
        r->m_posIdeal = face[i];
        r->m_posReal = cpLocalToGlobal(face[i], motion);
    }
    return list;
}

// Both axes get the same turn about x, after dirY alone was turned about z, so they stay
// perpendicular.
CPLocSystem3D knownMotion() {
    CPLocSystem3D m;
    m.origin = AiPoint3D(0.03, -0.02, 0.015);
    m.dirY = cpVecRotateAboutAxis(m.dirY, AiPoint3D(0.0, 0.0, 1.0), 0.004);
    m.dirZ = cpVecRotateAboutAxis(m.dirZ, AiPoint3D(1.0, 0.0, 0.0), -0.003);
    m.dirY = cpVecRotateAboutAxis(m.dirY, AiPoint3D(1.0, 0.0, 0.0), -0.003);
    return m;
}

} // namespace

TEST(FitBulkhead, FindsTheKnownMotionAndChecksThePoints) {
    CYTestLogCapture log;
    const CPLocSystem3D motion = knownMotion();
    CpPosJointBHList records = movedBulkhead(motion, 0);
    records.first()->item.m_posRealSkipped = 5; // "skip z": takes part, but not in the point check
    CPLocSystem3D sys;
    CYCastReport report;
    AIString error;
    ASSERT_TRUE(cyFitBulkhead(sys, report, error, records, false));
    expectSystemNear(sys, motion, 1e-9);
    EXPECT_TRUE(error.isEmpty());
    const std::string text = report.m_texts[0].text();
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(text.rfind("Checking the control-points error:\n", 0), 0u) << text;
    EXPECT_NE(text.find("max at control-point: Name 'BH"), std::string::npos) << text;
    // Four records give three checked points: BH1 with mode 5 is left out, so the list begins with
    // BH2.
    ASSERT_EQ(report.m_cpPrePost.count(), 3);
    EXPECT_TRUE(report.m_cpPrePost.first()->item.m_name == "Mould_BH2");
    EXPECT_TRUE(log.contains("Fit bulkhead: maxLoops "));
    EXPECT_TRUE(log.contains("(Measure of joint-bulkhead deformation)"));

    // Held upright: only the turn about the vertical is fitted.
    CPLocSystem3D upright;
    upright.origin = motion.origin;
    upright.dirY = cpVecRotateAboutAxis(upright.dirY, AiPoint3D(0.0, 0.0, 1.0), 0.004);
    CYCastReport report2;
    ASSERT_TRUE(cyFitBulkhead(sys, report2, error, movedBulkhead(upright, 0, 2), true));
    expectSystemNear(sys, upright, 1e-9);
}

TEST(FitBulkhead, FailuresLeaveTheSystemAndSayWhy) {
    CYTestLogCapture log;
    const CPLocSystem3D motion = knownMotion();
    CpPosJointBHList collinear = movedBulkhead(motion, 0, 3);
    // Moving the third point from (0, 1, -1) to (0, 3, 0) passes the count of three but leaves the
    // turn about the y axis undetermined.
    collinear.last()->item.m_posIdeal = AiPoint3D(0.0, 3.0, 0.0); // all on the local y axis
    collinear.last()->item.m_posReal = cpLocalToGlobal(AiPoint3D(0.0, 3.0, 0.0), motion);
    // The number in the message counts fit points, not records: four records with mode 1 are
    // reported as 0.
    struct Case {
        const char* what;
        CpPosJointBHList records;
        bool fixedZ;
        const char* error;
    } cases[] = {
        {"two points", movedBulkhead(motion, 0, 2), false,
         "Fit bulkhead: Number of fitting-points(2) < 3, cannot fit propperly"},
        {"skip all", movedBulkhead(motion, 1), false,
         "Fit bulkhead: Number of fitting-points(0) < 3, cannot fit propperly"},
        {"one upright point", movedBulkhead(motion, 0, 1), true,
         "Fit bulkhead (Fixed Z): Number of fitting-points(1) < 2, cannot fit propperly"},
        {"on one line", collinear, false,
         "fit secondary-bulkhead: Singularity, Fit system is weak defined. You must add more significant "
         "control-points!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPLocSystem3D sys;
        // Values far from a default system, so that a reset of the output would show up as well.
        sys.origin = AiPoint3D(7.0, 8.0, 9.0);
        const CPLocSystem3D before = sys;
        CYCastReport report;
        AIString error("earlier. ");
        EXPECT_FALSE(cyFitBulkhead(sys, report, error, c.records, c.fixedZ));
        EXPECT_EQ(std::string(error.text()), std::string("earlier. ") + c.error);
        expectSystemNear(sys, before, 0.0);
        EXPECT_EQ(report.m_cpPrePost.count(), 0);
    }
    // Two "skip z" points make four fit points: enough for the full fit's count.
    CPLocSystem3D sys;
    CYCastReport report;
    AIString error;
    cyFitBulkhead(sys, report, error, movedBulkhead(motion, 5, 2), false);
    // The return value is not looked at; what counts is that 2 x 2 = 4 fit points do not trigger
    // the "< 3" message.
    EXPECT_EQ(std::string(error.text()).find("Number of fitting-points"), std::string::npos) << error.text();
}
