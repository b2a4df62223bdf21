// The joint alignment calculator without its dialog: names, face and joint lookup, and the angles on a straight
// bridge whose joint systems all point along global x, so that a direction at a known angle gives that angle.
#include "ai_stringlist.h"
#include "bridge/bibridges.h"
#include "bridge/tests/tn_bridgegen.h"
#include "edit/ai_jointdircalc.h"
#include "model/proj_baseitem.h"
#include "model/sketch3d.h"
#include "model/tests/tn_logcapture.h"
#include "model/tirnak_project.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const double kPi = 3.14159265358979323846;

// Segments "S1".."Sn" of 10 m in group "G" along global x; every face has the control points "L" (y = 3) and "R"
// (y = -3); a sub-segment per segment; one pre-camber record per joint with beta 0.5 * k and gamma -0.25 * k.
void buildStraight(BIBridges& bridge, int segments) {
    BridgeSketch3D& sketch = bridge.m_bridgeSketch3D;
    // Tests call this again on the same bridge for each case. Clearing first removes the points
    // that placePoint() added for the previous one.
    sketch.clear();
    sketch.resize(1);
    SegGroupSketch3D& group = sketch.m_segGroupSketches[0];
    group.m_name = "G";
    group.resize(segments);
    for (int s = 0; s < segments; ++s) {
        SegmentSketch3D& seg = group.m_segmentSketches[s];
        seg.m_name.appendFormat("S%d", s + 1);
        seg.resizeSubSegs(1);
        for (int f = 0; f < 2; ++f) {
            // Neighbouring faces coincide: the end of S2 (s = 1, f = 1) and the start of S3 (s =
            // 2, f = 0) both lie at x = 20.
            const double x = 10.0 * (s + f);
            seg.m_faceSys[f].m_origin = AiPoint3D(x, 0, 0);
            // With y and z along the global axes, the third axis y cross z is global x, the
            // direction of the bridge.
            seg.m_faceSys[f].setDirYZ(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 1));
            seg.m_subSegs[0].m_facePoints[f][0].append(AiNamedPoint3D(AiPoint3D(x, 3, 0), AIString("L")));
            seg.m_subSegs[0].m_facePoints[f][0].append(AiNamedPoint3D(AiPoint3D(x, -3, 0), AIString("R")));
        }
    }
    // A joint lies at each end of each segment and neighbours share one, so n segments need n + 1
    // records.
    bridge.m_preCamber.resize(segments + 1);
    for (int k = 0; k <= segments; ++k) {
        PreCamberRow& row = bridge.m_preCamber.m_rows[k];
        row.m_station = 10.0 * k;
        // The outer joints have a segment on one side only; the dash becomes part of their names,
        // as in "0.0 - to S1".
        row.m_segNamePre = k == 0 ? "-" : group.m_segmentSketches[k - 1].m_name.text();
        row.m_segNamePost = k == segments ? "-" : group.m_segmentSketches[k].m_name.text();
        // Each joint gets its own stored angles, so a mixed-up index shows in the results: joint
        // index 2 has 1 and -0.5.
        row.m_formula[4].m_value = 0.5 * k;
        // For k = 0 the product is -0.0, and adding +0.0 makes it +0.0. The first result line is
        // expected to read "0", without a sign.
        row.m_formula[5].m_value = -0.25 * k + 0.0; // never -0
    }
}

void setRow(JointDirData& data, int r, const char* faceA, const char* cpA, const char* faceB, const char* cpB,
            const char* jointA, const char* jointB) {
    // Same order as the columns of the dialog: from face and point, to face and point, first and
    // last joint. The caller must have resized data so that row r exists.
    const char* texts[6] = {faceA, cpA, faceB, cpB, jointA, jointB};
    for (int c = 0; c < 6; ++c)
        data.m_records[r].m_text[c] = texts[c];
}

class JointDirCalcTest : public ::testing::Test {
protected:
    void SetUp() override { buildStraight(m_bridge, 4); }
    // A face point placed freely: the start face of S1 gets "P" at the given position.
    void placePoint(const AiPoint3D& p) {
        // Appended behind "L" and "R", which stay available. Must be called after buildStraight(),
        // which would drop the point again.
        m_bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[0].m_subSegs[0].m_facePoints[0][0].append(
            AiNamedPoint3D(p, AIString("P")));
    }

    BIBridges m_bridge;
};

TEST_F(JointDirCalcTest, NamesJointsAndFacesInBridgeOrder) {
    AiJointDirCalc calc(m_bridge);
    ASSERT_EQ(calc.jointCount(), 5);
    // A joint name is the station with one decimal and the segments before and after it. The
    // lookups compare this whole text.
    EXPECT_STREQ(calc.jointNames()[0].text(), "0.0 - to S1");
    EXPECT_STREQ(calc.jointNames()[2].text(), "20.0 S2 to S3");
    EXPECT_STREQ(calc.jointNames()[4].text(), "40.0 S4 to -");
    ASSERT_EQ(calc.faceNames().size(), 8u);
    EXPECT_STREQ(calc.faceNames()[0].text(), "G|S1|St");
    // Faces come in pairs per segment, start before end, so segment index s has the faces 2s and
    // 2s + 1; index 7 is the end of S4.
    EXPECT_STREQ(calc.faceNames()[7].text(), "G|S4|En");
    EXPECT_EQ(calc.jointIndex(AIString("30.0 S3 to S4")), 3);
    // The station and the first segment fit, but one differing segment name is enough for no
    // match.
    EXPECT_EQ(calc.jointIndex(AIString("30.0 S3 to S5")), -1);
    std::vector<AIString> points;
    calc.controlPointNames(AIString("G|S2|En"), &points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_STREQ(points[1].text(), "R");
    // The vector still holds the two points of the call before. An unknown face has to empty it,
    // or old names would be offered.
    calc.controlPointNames(AIString("G|S9|En"), &points);
    EXPECT_TRUE(points.empty());
}

TEST_F(JointDirCalcTest, BlankSegmentsGiveNoFacesAndFacesWithoutPiecesAreUnknown) {
    SegGroupSketch3D& group = m_bridge.m_bridgeSketch3D.m_segGroupSketches[0];
    group.m_segmentSketches[1].m_name = " ";
    group.m_segmentSketches[2].resizeSubSegs(0);
    AiJointDirCalc calc(m_bridge);
    // S2 with its blank name loses both faces, 8 - 2 = 6. S3 has no sub-segment left but keeps its
    // two names in the list.
    EXPECT_EQ(calc.faceNames().size(), 6u);
    AiPoint3D p;
    AIString error;
    // A listed face can still be unknown to the lookup: without a sub-segment S3 has nothing that
    // could hold a point.
    EXPECT_EQ(calc.lookupPoint(AIString("G|S3|St"), AIString("L"), &p, &error), AiJointDir_UnknownFace);
    EXPECT_STREQ(error.text(), "Unknown segFace 'G|S3|St'");
    // S4 still has its sub-segment, so here the face is found and the point alone is missing,
    // which gives the other status.
    EXPECT_EQ(calc.lookupPoint(AIString("G|S4|St"), AIString("X"), &p, &error), AiJointDir_UnknownPoint);
    EXPECT_STREQ(error.text(), "Unknown segFace 'G|S4|St' control point 'X'");
    EXPECT_EQ(calc.lookupPoint(AIString("G|S4|En"), AIString("R"), &p, &error), AiJointDir_Ok);
    EXPECT_EQ(p, AiPoint3D(40, -3, 0));
}

TEST_F(JointDirCalcTest, DirectionAtAnAngleGivesThatAnglePlusTheStoredOne) {
    // x-z plane at angle t: beta = t; x-y plane: gamma = t; along x adds nothing.
    const struct {
        double t;
        bool inXZ;
    } cases[] = {{0.0, true}, {12.5, true}, {-30.0, true}, {59.0, true}, {20.0, false}, {-45.0, false}};
    for (const auto& c : cases) {
        buildStraight(m_bridge, 4);
        const double rad = c.t * kPi / 180.0;
        // The position of "L" on the start face of S2, from which the row's direction starts.
        const AiPoint3D a(10, 3, 0);
        const AiPoint3D d =
            c.inXZ ? AiPoint3D(std::cos(rad), 0, std::sin(rad)) : AiPoint3D(std::cos(rad), std::sin(rad), 0);
        // Seven units away instead of one: the direction must come out with length 1 whatever the
        // distance, and m_dirs is compared with d itself.
        placePoint(a + d * 7.0);
        JointDirData rows;
        rows.resize(1);
        // From L on the start face of S2 to P.
        setRow(rows, 0, "G|S2|St", "L", "G|S1|St", "P", "10.0 S1 to S2", "30.0 S3 to S4");
        AiJointDirCalc calc(m_bridge);
        AiJointDirResult result;
        ASSERT_EQ(calc.calculate(rows, &result), AiJointDir_Ok) << result.m_error.text();
        ASSERT_EQ(result.m_dirs.size(), 1u);
        EXPECT_NEAR(result.m_dirs[0].x, d.x, 1e-12);
        for (int k = 0; k < 5; ++k) {
            // The row runs from "10.0 S1 to S2" to "30.0 S3 to S4", which are the indexes 1 and 3,
            // both included.
            const bool covered = k >= 1 && k <= 3;
            // For t = 12.5 in the x-z plane joint index 2 gets beta 0.5 * 2 + 12.5 = 13.5 and
            // keeps gamma -0.5. Joints 0 and 4 keep both stored angles.
            const double beta = 0.5 * k + (covered && c.inXZ ? c.t : 0.0);
            const double gamma = -0.25 * k + (covered && !c.inXZ ? c.t : 0.0);
            EXPECT_NEAR(result.m_angles[k].x, beta, 1e-9) << c.t << " joint " << k;
            EXPECT_NEAR(result.m_angles[k].y, gamma, 1e-9) << c.t << " joint " << k;
        }
    }
}

TEST_F(JointDirCalcTest, SixtyDegreesIsTheLimit) {
    // d = (0.5, 0, sqrt(0.75)) has length 1 exactly in doubles, so d . x is exactly 0.5.
    const struct {
        // The cosine of the angle to the joint's x axis. 0.5 is exactly 60 degrees and still
        // accepted, and a slightly smaller cosine is already too steep.
        double x;
        AiJointDirStatus status;
    } cases[] = {{0.5, AiJointDir_Ok}, {0.4999999, AiJointDir_TooSteep}};
    for (const auto& c : cases) {
        buildStraight(m_bridge, 4);
        // Seen from "L" at (10, 3, 0), the offset has the x part c.x and the z part that brings
        // its length to 1, so c.x is the cosine itself.
        placePoint(AiPoint3D(10 + c.x, 3, std::sqrt(1.0 - c.x * c.x)));
        JointDirData rows;
        rows.resize(1);
        setRow(rows, 0, "G|S2|St", "L", "G|S1|St", "P", "20.0 S2 to S3", "20.0 S2 to S3");
        AiJointDirCalc calc(m_bridge);
        AiJointDirResult result;
        const AiJointDirStatus status = calc.calculate(rows, &result);
        EXPECT_EQ(status, c.status) << c.x << " " << result.m_error.text();
        // The message counts directions and joints from one, so joint index 2 appears as joint 3.
        // In the accepted case that joint's stored beta of 1 is added to the 60 degrees, giving
        // 61.
        if (status == AiJointDir_TooSteep)
            EXPECT_STREQ(result.m_error.text(),
                         "More than 60 degree to correct is not supported, direction 1, joint 3");
        else
            EXPECT_NEAR(result.m_angles[2].x, 0.5 * 2 + 60.0, 1e-6);
    }
}

TEST_F(JointDirCalcTest, FailuresNameRowAndJoint) {
    // Each case is the second row behind a good first one. The unknown point is reported although
    // that row's joint names are blank too, so points are looked up before joints.
    const struct {
        const char* row[6];
        AiJointDirStatus status;
        const char* error;
    } cases[] = {
        {{"", "", "", "", "", ""}, AiJointDir_UnknownFace, "Unknown segFace ''"},
        {{"G|S1|St", "L", "G|S1|En", "Q", "", ""},
         AiJointDir_UnknownPoint,
         "Unknown segFace 'G|S1|En' control point 'Q'"},
        {{"G|S1|St", "L", "G|S1|En", "L", "0.0 - to S1", "nope"},
         AiJointDir_UnknownJoint,
         "Unknown joint name 'nope' in row 2"},
        {{"G|S1|St", "L", "G|S1|En", "L", "30.0 S3 to S4", "10.0 S1 to S2"},
         AiJointDir_WrongSequence,
         "Wrong joint seqence in row 2"},
        {{"G|S1|St", "L", "G|S1|En", "L", "20.0 S2 to S3", "40.0 S4 to -"},
         AiJointDir_Ambiguous,
         "Ambigous input, joint 3 is to be set more than once!"},
        {{"G|S1|En", "L", "G|S1|St", "L", "30.0 S3 to S4", "30.0 S3 to S4"},
         AiJointDir_TooSteep,
         "More than 60 degree to correct is not supported, direction 2, joint 4"},
    };
    for (const auto& c : cases) {
        JointDirData rows;
        rows.resize(2);
        // Row 1 sets joints 1 to 3 (0-based 0..2) and passes.
        setRow(rows, 0, "G|S1|St", "L", "G|S2|En", "L", "0.0 - to S1", "20.0 S2 to S3");
        for (int k = 0; k < 6; ++k)
            rows.m_records[1].m_text[k] = c.row[k];
        AiJointDirCalc calc(m_bridge);
        AiJointDirResult result;
        EXPECT_EQ(calc.calculate(rows, &result), c.status) << c.error;
        EXPECT_STREQ(result.m_error.text(), c.error);
    }
    // A blank first row fails at once.
    JointDirData rows;
    rows.resize(1);
    AiJointDirCalc calc(m_bridge);
    AiJointDirResult result;
    EXPECT_EQ(calc.calculate(rows, &result), AiJointDir_UnknownFace);
    // Besides the status, a failed first row must leave no direction behind in the result.
    EXPECT_TRUE(result.m_dirs.empty());
}

TEST_F(JointDirCalcTest, ResultLinesHoldEveryJointAndUncoveredJointsKeepTheirAngles) {
    JointDirData rows;
    rows.resize(1);
    // Covers joint index 1 alone, with a direction along x. That adds zero, so the covered joint
    // shows its stored angles as well.
    setRow(rows, 0, "G|S1|St", "L", "G|S1|En", "L", "10.0 S1 to S2", "10.0 S1 to S2");
    AiJointDirCalc calc(m_bridge);
    AiJointDirResult result;
    ASSERT_EQ(calc.calculate(rows, &result), AiJointDir_Ok);
    AIStringList lines;
    AiJointDirCalc::resultLines(result, &lines);
    ASSERT_EQ(lines.count(-1), 5);
    // One line per joint with beta, a tab and gamma, and no padding zeros. Joint index 4 gives 0.5
    // * 4 = 2 and -0.25 * 4 = -1, the last line below.
    EXPECT_STREQ(lines.first()->text.text(), "0\t0");
    EXPECT_STREQ(lines.first()->next->text.text(), "0.5\t-0.25");
    EXPECT_STREQ(lines.first()->next->next->next->next->text.text(), "2\t-1");
}

// The fault: a stale pre-camber with more records than joints used to read joint systems past the sketch.
TEST_F(JointDirCalcTest, StalePreCamberIsRefusedAndNeverReadsPastTheSketch) {
    // The record count must be the segment count plus one: 5 records fit 4 segments, 4 are too few
    // and 7 too many. A sketch without segments still goes with a single record.
    const struct {
        int records, segments;
        const char* problem;
    } cases[] = {{5, 4, nullptr},
                 {4, 4, " preCamber.m_count < countSeg+1 "},
                 {7, 4, " preCamber.m_count > countSeg+1 "},
                 {1, 0, nullptr}};
    for (const auto& c : cases) {
        const char* problem = aiJointDirPreCamberProblem(c.records, c.segments);
        if (c.problem)
            EXPECT_STREQ(problem, c.problem);
        else
            EXPECT_EQ(problem, nullptr);
    }
    EXPECT_EQ(aiSketchSegmentCount(m_bridge.m_bridgeSketch3D), 4);

    // Two more records than joints: the calculator itself refuses them too.
    m_bridge.m_preCamber.resize(7);
    for (int k = 0; k < 7; ++k) {
        // The new records need stations and segment names of their own, since joint names are made
        // from them: record 4 becomes "4.0 a to b", which the row below refers to.
        m_bridge.m_preCamber.m_rows[k].m_station = k;
        m_bridge.m_preCamber.m_rows[k].m_segNamePre = "a";
        m_bridge.m_preCamber.m_rows[k].m_segNamePost = "b";
    }
    JointDirData rows;
    rows.resize(1);
    // The sketch has systems for five joints. Index 4 is the last of them, so the range fails at
    // index 5, which the message calls joint 6.
    setRow(rows, 0, "G|S1|St", "L", "G|S1|En", "L", "4.0 a to b", "6.0 a to b");
    AiJointDirCalc calc(m_bridge);
    AiJointDirResult result;
    EXPECT_EQ(calc.calculate(rows, &result), AiJointDir_NoSystem);
    EXPECT_STREQ(result.m_error.text(), "Joint 6 has no segment system");
}

// asin of a cosine above 1 is NaN. Rounding leaves such cosines a hair above 1; a joint system whose z is longer
// than 1 shows the same thing plainly: the angle is clamped to 90 degrees and stays a number.
TEST_F(JointDirCalcTest, AsinIsClampedSoNoNaNReachesTheResult) {
    SegmentSketch3D& seg = m_bridge.m_bridgeSketch3D.m_segGroupSketches[0].m_segmentSketches[0];
    // The first joint takes its system from this start face. Only z is made longer, so the cosine
    // with z can exceed 1.
    seg.m_faceSys[0].setDirYZ(AiPoint3D(0, 1, 0), AiPoint3D(0, 0, 2.5));
    const double t = 30.0 * kPi / 180.0;
    // 30 degrees upwards from "L". The cosine with x is about 0.87, well above the limit of 0.5,
    // so the row is not refused as too steep.
    placePoint(AiPoint3D(10, 3, 0) + AiPoint3D(std::cos(t), 0, std::sin(t)) * 5.0);
    JointDirData rows;
    rows.resize(1);
    setRow(rows, 0, "G|S2|St", "L", "G|S1|St", "P", "0.0 - to S1", "0.0 - to S1");
    AiJointDirCalc calc(m_bridge);
    AiJointDirResult result;
    ASSERT_EQ(calc.calculate(rows, &result), AiJointDir_Ok) << result.m_error.text();
    // Makes sure the case is really reached: sin 30 * 2.5 = 1.25, an argument for which asin has
    // no real value.
    EXPECT_GT(result.m_dirs[0].dot(seg.m_faceSys[0].getDirZ()), 1.0);
    // Joint index 0 has a stored beta of zero, so the clamped angle appears alone, with nothing
    // added to it.
    EXPECT_DOUBLE_EQ(result.m_angles[0].x, 90.0);
    EXPECT_FALSE(std::isnan(result.m_angles[0].y));
    AIStringList lines;
    AiJointDirCalc::resultLines(result, &lines);
    EXPECT_STREQ(lines.first()->text.text(), "90\t0");
}

// The generated bridge: every joint of a row over the whole bridge, start to end along the bridge.
TEST(JointDirCalcGenerated, RunOverAllJointsOfAGeneratedBridge) {
    TNLogCapture log;
    TirNakProject project;
    TNBridgeGenLayout layout;
    layout.segments = 8;
    layout.groupSize = 4;
    layout.controlPoints = true;
    ProjBaseItem* item = tnGenBridgeProject(project, layout);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_validState, BIValidState_Valid);
    const BIBridges& bridge = *item->m_biBridges;
    AiJointDirCalc calc(bridge);
    ASSERT_EQ(calc.jointCount(), 9);
    // 8 segments with two faces each, and one joint more than there are segments.
    ASSERT_EQ(calc.faceNames().size(), 16u);
    std::vector<AIString> points;
    // The point names are asked from the calculator, so the test does not depend on how the
    // generator names them.
    calc.controlPointNames(calc.faceNames()[0], &points);
    ASSERT_FALSE(points.empty());
    JointDirData rows;
    rows.resize(1);
    JointDirRecord& row = rows.m_records[0];
    row.m_text[0] = calc.faceNames()[0];
    row.m_text[1] = points[0];
    row.m_text[2] = calc.faceNames()[1];
    // The vector is used again for the second face. The first point's name has already gone into
    // the row by then.
    calc.controlPointNames(calc.faceNames()[1], &points);
    ASSERT_FALSE(points.empty());
    row.m_text[3] = points[0];
    // Index 0 and 1 are the joints at the two ends of the first segment, the one the direction
    // runs along.
    row.m_text[4] = calc.jointNames()[0];
    row.m_text[5] = calc.jointNames()[1];
    AiJointDirResult result;
    EXPECT_EQ(calc.calculate(rows, &result), AiJointDir_Ok) << result.m_error.text();
    // The row covers two joints, but the result holds angles for each of the nine.
    EXPECT_EQ(result.m_angles.size(), 9u);
}

} // namespace
