#include "model/hr_sequence.h"
#include "model/hr_stepcalc.h"
#include "model/tests/hr_test_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hrtest;

namespace {

// Ten segments S1..S10 along x; step 1 erects S5, S6 (0-based 4, 5), step 2 S4..S7, step 3 all.
std::unique_ptr<AComponent> makeStepped() {
    auto compo = makeLine("C", 10);
    const Row rows[] = {{"1", "a", "5", "6"}, {"2", "b", "4", "7"}, {"3", "c", "1", "10"}};
    AIString error;
    EXPECT_TRUE(validateConstructionSequence(nullptr, compo.get(), makeRaw(*compo, rows), error, 0, false, -1))
        << error.text();
    return compo;
}

HRMarker jointFaceMarker(const char* name, const char* seg, const char* stage, const AiPoint3D& pos) {
    HRMarker m;
    m.Type = HRMarkerType_JointFace;
    m.Name = name;
    m.Compo = "C";
    m.Seg = seg;
    m.Stages.push_back({2, stage, pos});
    return m;
}

// Shims at (y, z) = (-1, 0), (1, 0), (0, 1) on the face.
HRShimPositions shimsOnFace() {
    HRShimPositions p;
    p.Present = 1;
    p.Pos0St.set(0, -1, 0);
    p.Pos1St.set(0, 1, 0);
    p.Pos2St.set(0, 0, 1);
    return p;
}

} // namespace

TEST(HRStepCalc, TargetIsAPointOrJointFaceMarkerBeyondTheStepOnItsSide) {
    auto compo = makeStepped();
    HRMarkerArray markers;
    markers.append(jointFaceMarker("JF", "S4", "Preview 2: D 2 b", AiPoint3D(12, 0.5, 0.1)));
    markers.append(jointFaceMarker("S4P1", "S4", "Preview 2: D 2 b", AiPoint3D(0, 0, 0))); // shadowed by the point
    const struct {
        int side;
        const char *state, *seg, *cp;
        bool found;
        const char* message;
    } cases[] = {
        {0, "Preview 2: D 2 b", "S4", "S4P1", true, ""},
        {0, "Preview 2: D 2 b", "S4", "JF", true, ""},
        {0, "Preview 3: D 3 c", "S1", "S1P2", true, ""},
        {0, "Preview 1: D 1 a", "S4", "S4P1", false, "Invalid state 'Preview 1: D 1 a'"},
        {0, "ConstrSeq 2: D 2 b", "S4", "S4P1", false, "Invalid state 'ConstrSeq 2: D 2 b'"},
        {0, "Preview 2: D 2 b", "S99", "S4P1", false, "Unknown segment 'S99'"},
        {0, "Preview 2: D 2 b", "S5", "S5P1", false, "SegIndex 4 out of bounds"},
        {1, "Preview 2: D 2 b", "S6", "S6P1", false, "SegIndex 5 out of bounds"},
        {1, "Preview 2: D 2 b", "S8", "S8P1", false, "Unknown segment 'S8' at state 'Preview 2: D 2 b'"},
        {0, "Preview 2: D 2 b", "S4", "Nope", false, "Invalid CPoint 'Nope'"},
        {1, "Preview 2: D 2 b", "S7", "JF", false, "Invalid CPoint 'JF'"}, // the marker sits on S4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " / " << c.seg << " / " << c.cp);
        HRStepCalc calc;
        calc.StateName = c.state;
        calc.SegName = c.seg;
        calc.CpName = c.cp;
        AiPoint3D pos(-7, -7, -7);
        AIString message;
        EXPECT_EQ(hrStepCalcTarget(*compo, markers, 0, c.side, calc, pos, message), c.found);
        EXPECT_STREQ(message.text(), c.message);
        if (!c.found)
            expectNear(pos, AiPoint3D(-7, -7, -7), 0.0);
    }
    AiPoint3D pos;
    AIString message;
    HRStepCalc calc;
    calc.StateName = "Preview 2: D 2 b";
    calc.SegName = "S4";
    calc.CpName = "JF";
    ASSERT_TRUE(hrStepCalcTarget(*compo, markers, 0, 0, calc, pos, message));
    expectNear(pos, AiPoint3D(12, 0.5, 0.1), 0.0);
    calc.CpName = "S4P1";
    ASSERT_TRUE(hrStepCalcTarget(*compo, markers, 0, 0, calc, pos, message));
    expectNear(pos, compo->segment(3)->findSegState(calc.StateName.text())->Points[0].Pos, 0.0);
}

TEST(HRStepCalc, ChoicesFollowTheStepRangeAndListEachTargetOnce) {
    auto compo = makeStepped();
    AIStringList names;
    hrLaterPreviewNames(*compo, 0, names);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"Preview 2: D 2 b", "Preview 3: D 3 c"}));
    hrLaterPreviewNames(*compo, 2, names);
    EXPECT_TRUE(lines(names).empty()) << "the last step has no later preview";

    // Step 2 erects S4..S7 (0-based 3..6): the left side offers S3, S2, S1 nearest first.
    hrStepCalcSegmentNames(*compo, 1, 0, names);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"S3", "S2", "S1"}));
    hrStepCalcSegmentNames(*compo, 1, 1, names);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"S8", "S9", "S10"}));
    hrStepCalcSegmentNames(*compo, 7, 1, names);
    EXPECT_TRUE(lines(names).empty()) << "no such step";

    HRMarkerArray markers;
    markers.append(jointFaceMarker("JF", "S4", "x", AiPoint3D()));
    markers.append(jointFaceMarker("S4P2", "S4", "x", AiPoint3D()));
    HRMarker other = jointFaceMarker("Elsewhere", "S4", "x", AiPoint3D());
    other.Compo = "D";
    markers.append(other);
    ASSERT_TRUE(hrStepCalcTargetNames(*compo, markers, "S4", "Preview 2: D 2 b", names));
    EXPECT_EQ(lines(names), (std::vector<std::string>{"S4P1", "S4P2", "JF"}));
    EXPECT_FALSE(hrStepCalcTargetNames(*compo, markers, "S9", "Preview 2: D 2 b", names));
}

TEST(HRStepCalc, MarkerReferenceResolvesToItsStage) {
    HRMarkerArray markers;
    HRMarker m;
    m.Name = "M";
    m.Pos.set(1, 2, 3);
    m.Stages.push_back({1, "SetOut", AiPoint3D(0.1, 0, 0)});
    markers.append(m);
    AiPoint3D pos;
    EXPECT_TRUE(hrStepCalcMarker(markers, "M=>SetOut", pos));
    expectNear(pos, AiPoint3D(1.1, 2, 3), 1e-12);
    for (const char* bad : {"M=>Other", "Unknown", "", "=>SetOut"}) {
        pos.set(-1, -1, -1);
        EXPECT_FALSE(hrStepCalcMarker(markers, bad, pos)) << bad;
        expectNear(pos, AiPoint3D(-1, -1, -1), 0.0);
    }
}

TEST(HRStepCalc, JointSystemLabelsAndSetOutAxes) {
    auto compo = makeLine("C", 3, turned(AiPoint3D(0, 0, 1), 0.3, AiPoint3D(100, 50, 2)));
    const struct {
        int id;
        bool active;
        const char* label;
    } cases[] = {
        {-1, false, "Global"},
        {0, true, "Start of seg.1: 'S1', station 0.00, axis system based on state 'SetOut'"},
        {1, true, "Betw. seg.1: 'S1' and seg.2: 'S2', station 4.00, axis system based on state 'SetOut'"},
        {3, true, "End of seg.3: 'S3', station 12.00, axis system based on state 'SetOut'"},
        {4, false, "Invalid input!"},
        {-2, false, "Invalid input!"},
        {1000000, false, "Invalid input!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const HRJointSystem joint = hrStepCalcJointSystem(*compo, c.id);
        EXPECT_EQ(joint.Active, c.active);
        EXPECT_STREQ(joint.Label.text(), c.label);
    }
    // Joint 1 sits at S1's end in its SetOut state; joint 0 at S1's start.
    expectNear(hrStepCalcJointSystem(*compo, 1).Sys.origin, compo->segment(0)->findSegState("SetOut")->SysEnd.origin,
               1e-12);
    expectNear(hrStepCalcJointSystem(*compo, 0).Sys.dirY, compo->segment(0)->findSegState("SetOut")->SysStart.dirY,
               1e-12);

    AIStringList labels;
    hrJointChoiceLabels(*compo, labels);
    ASSERT_EQ(labels.count(-1), 5);
    for (const AIStringListItem* i = labels.first(); i; i = i->next)
        EXPECT_EQ(hrJointIdFromLabel(*compo, i->text.text()), i->tag) << i->text.text();
    EXPECT_EQ(hrJointIdFromLabel(*compo, "something else"), -1);

    // Without a SetOut state the joint has no axes.
    compo->segment(1)->removeSegState(compo->segment(1)->findSegState("SetOut"));
    EXPECT_STREQ(hrStepCalcJointSystem(*compo, 2).Label.text(), "Invalid input!");
    EXPECT_FALSE(hrStepCalcJointSystem(*compo, 2).Active);
}

TEST(HRStepCalc, WedgesOfAnActionSystem) {
    // A plain shift of the plane by d: every wedge d on the right and -d on the left, wherever the shims sit.
    HRShimPositions onSeg = shimsOnFace();
    onSeg.Pos2St.set(0, 3.5, -2);
    CPLocSystem3D shift;
    shift.origin.set(0.004, 0, 0);
    for (int side = 0; side < 2; ++side) {
        double t[3] = {0, 0, 0};
        ASSERT_TRUE(hrWedgesFromAction(shift, onSeg, side, t));
        for (double v : t)
            EXPECT_DOUBLE_EQ(v, side == 1 ? 0.004 : -0.004) << "side " << side;
    }

    // The plane may turn up to 60 degrees: an x axis with x = 0.5 still computes, anything below refuses. The y
    // component is the double next above sqrt(0.75) for which the normalised x comes out as 0.5 exactly.
    const double s = std::nextafter(std::sqrt(0.75), 1.0);
    CPLocSystem3D turned60;
    turned60.dirY.set(-s, 0.5, 0);
    turned60.dirZ.set(0, 0, 1);
    AiPoint3D X = cpVecCross(turned60.dirY, turned60.dirZ);
    cpVecNormalize(X);
    ASSERT_EQ(X.x, 0.5) << "the case needs an exact 0.5";
    double t[3] = {7, 7, 7};
    EXPECT_TRUE(hrWedgesFromAction(turned60, onSeg, 1, t));
    EXPECT_NEAR(t[0], std::sqrt(3.0), 1e-12) << "tan 60 degrees at y = -1";
    CPLocSystem3D beyond = turned60;
    beyond.dirY.x = -std::nextafter(s, 1.0);
    X = cpVecCross(beyond.dirY, beyond.dirZ);
    cpVecNormalize(X);
    ASSERT_LT(X.x, 0.5);
    t[0] = t[1] = t[2] = 7;
    EXPECT_FALSE(hrWedgesFromAction(beyond, onSeg, 1, t));
    EXPECT_EQ(t[0], 7) << "untouched on refusal";
}

TEST(HRStepCalc, PreCalculationTurnsTheNextSegmentOntoTheTarget) {
    auto compo = makeStepped();
    const char* state = "Preview 2: D 2 b";
    HRShimDef def;
    def.Active = 1;
    def.ShimOnSeg = shimsOnFace();
    const double theta = 0.01, L = 5.0;
    // Bridge S6 (index 5) on the right, bridge S5 (index 4) on the left; the marker lies on the new segment, the
    // target where the marker goes after a turn of theta about the joint's vertical axis.
    const struct {
        int side, s;
        const char* seg;
        double sign; // of x towards the new segment
    } sides[] = {{1, 5, "S8", 1.0}, {0, 4, "S3", -1.0}};
    for (const auto& c : sides) {
        SCOPED_TRACE(c.side);
        const HRSegState* st = compo->segment(c.s)->findSegState(state);
        ASSERT_TRUE(st);
        const CPLocSystem3D& F = c.side == 1 ? st->SysEnd : st->SysStart;
        HRStepCalc calc;
        calc.StateName = state;
        calc.SegName = c.seg;
        const AiPoint3D marker =
            cpLocalToGlobal(AiPoint3D(c.sign * L * std::cos(theta), c.sign * L * std::sin(theta), 0), F);
        const AiPoint3D target = cpLocalToGlobal(AiPoint3D(c.sign * L, 0, 0), F);
        double t[3] = {0, 0, 0};
        AIString error;
        ASSERT_EQ(hrPreCalculateShims(*compo, def, c.s, c.side, calc, marker, target, t, error), HRPreCalc_Done)
            << error.text();
        // Wedge i lies where the turned plane crosses x at y_i: -tan(theta) y_i, pointing to the new segment.
        // On the left the wedge points the other way along x.
        const double y[3] = {-1, 1, 0};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(t[i], -c.sign * std::tan(theta) * y[i], 1e-6) << i;

        // Marker on the target: no wedge at all.
        ASSERT_EQ(hrPreCalculateShims(*compo, def, c.s, c.side, calc, target, target, t, error), HRPreCalc_Done);
        for (double v : t)
            EXPECT_NEAR(v, 0.0, 1e-9);
    }
}

TEST(HRStepCalc, PreCalculationRefusals) {
    auto compo = makeStepped();
    HRShimDef def;
    def.Active = 1;
    def.ShimOnSeg = shimsOnFace();
    const CPLocSystem3D F = compo->segment(5)->findSegState("Preview 2: D 2 b")->SysEnd;
    const AiPoint3D ahead(5, 0, 0);
    // A target beside the joint: a turn about the face's y axis hardly moves it but tilts the plane by 70 degrees.
    const double tilt = 70.0 * M_PI / 180.0;
    const AiPoint3D beside(1, 5, 0), besideTurned(std::cos(tilt), 5, -std::sin(tilt));
    const struct {
        int side, s;
        const char *seg, *state;
        AiPoint3D marker, target; // local to the bridge's end face
        int result;
        const char* message;
    } cases[] = {
        {1, 5, "S99", "Preview 2: D 2 b", AiPoint3D(5, 0, 0), ahead, HRPreCalc_UnknownTarget,
         "Internal error 'targSegIndex < 0'"},
        {1, 5, "S6", "Preview 2: D 2 b", AiPoint3D(5, 0, 0), ahead, HRPreCalc_NoEffect,
         "Action on this segment will not move target position!\nChoose another segment to calculate action!"},
        {1, 5, "S2", "Preview 2: D 2 b", AiPoint3D(5, 0, 0), ahead, HRPreCalc_NoEffect, nullptr},
        {0, 5, "S6", "Preview 2: D 2 b", AiPoint3D(5, 0, 0), ahead, HRPreCalc_NoEffect, nullptr},
        {0, 5, "S8", "Preview 2: D 2 b", AiPoint3D(5, 0, 0), ahead, HRPreCalc_NoEffect, nullptr},
        // The bridge segment S1 has no state of step 2.
        {1, 0, "S8", "Preview 2: D 2 b", AiPoint3D(5, 0, 0), ahead, HRPreCalc_UnknownTarget,
         "Internal error 'targSegIndex < 0'"},
        {1, 5, "S8", "no such state", AiPoint3D(5, 0, 0), ahead, HRPreCalc_UnknownTarget, nullptr},
        // The marker farther from the joint's axis than the target from the joint.
        {1, 5, "S8", "Preview 2: D 2 b", AiPoint3D(0.5, 6, 0), ahead, HRPreCalc_ActionFailed,
         "No action possible to match marker!\nMarker exceeds critical offset to action x-axis"},
        {1, 5, "S8", "Preview 2: D 2 b", besideTurned, beside, HRPreCalc_Twist,
         "Needed action would cause plane twist of more than 60 degrees!\nAlter current segment, marker or target!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.seg << " " << c.state);
        HRStepCalc calc;
        calc.SegName = c.seg;
        calc.StateName = c.state;
        double t[3] = {9, 9, 9};
        AIString error;
        const int result = hrPreCalculateShims(*compo, def, c.s, c.side, calc, cpLocalToGlobal(c.marker, F),
                                               cpLocalToGlobal(c.target, F), t, error);
        EXPECT_EQ(result, c.result);
        if (c.message) {
            EXPECT_STREQ(error.text(), c.message);
        }
        EXPECT_FALSE(error.isBlank());
        EXPECT_EQ(t[0], 9) << "untouched on refusal";
    }
    const struct {
        int result;
        const char* title;
    } titles[] = {{HRPreCalc_UnknownTarget, "Internal error"},
                  {HRPreCalc_NoEffect, "Action without Effect"},
                  {HRPreCalc_ActionFailed, "Error when Calculating Action System"},
                  {HRPreCalc_Twist, "Error when Calculating Action System"}};
    for (const auto& t : titles)
        EXPECT_STREQ(hrPreCalcTitle(t.result), t.title);
}
