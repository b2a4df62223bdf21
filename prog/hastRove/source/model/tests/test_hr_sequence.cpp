/*
 * Tests how a construction table becomes build steps and segment states, and how previews and view
 * selections follow from them. A typical test makes a component with makeLine and passes an
 * HRConstrSeqRaw to validateConstructionSequence, which checks the table and then builds ConstrSeq
 * and Preview states. States are found by the names stepStateName gives, so an as-built state must
 * carry its step's name, and the design states must exist before makePreview can follow them.
 * Table rows count segments from 1, while steps, segments and joints in the code count from 0. A
 * row has one deflection more than there are segments, for both bridge ends and the joints
 * between.
 */
#include "model/hr_sequence.h"

#include "ai_stringlist.h"
#include "model/tests/hr_test_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hrtest;

namespace {

// Keeps the stored order, so comparing the result checks the order of the states as well as their
// presence.
std::vector<std::string> stateNames(const HRSegment& seg) {
    std::vector<std::string> names;
    for (int i = 0; i < seg.stateCount(); ++i)
        names.push_back(seg.stateAt(i)->StateName.text());
    return names;
}

// Reads the component's own list, not the segments. The two can differ: a segment has states only
// for the steps that include it, while this list names those of the whole component.
std::vector<std::string> listNames(const AComponent& c) {
    std::vector<std::string> names;
    for (const auto& item : c.StateList)
        names.push_back(item->Name.text());
    return names;
}

} // namespace

TEST(HRSequence, TableChecksReportEveryProblem) {
    // The built range may only widen from row to row, and the last row must cover the whole
    // bridge. Rows 1-2 and 2-3 fail since the second would drop segment 1. Checking goes on after
    // the first problem, so one run can report several: in "range" the row 0-3 is out of bounds,
    // and its 0 then also makes the next row's 1 look too high.
    const struct {
        const char* what;
        std::vector<Row> rows;
        const char* error;
    } cases[] = {
        {"I0 grows",
         {{"1", "a", "1", "2"}, {"2", "b", "2", "3"}},
         "\nI0 2 is higher then that of pre-line 1, in step 2"},
        {"last row not all",
         {{"1", "a", "2", "3"}},
         "\nlast construction sequence must contain all segments, error in last row"},
        {"no rows", {}, "\nlast construction sequence must contain all segments, error in last row"},
        {"days 3 5 4",
         {{"3", "a", "1", "3"}, {"5", "b", "1", "3"}, {"4", "c", "1", "3"}},
         "\nday(4) < previous day(5) in step 3"},
        {"I1 shrinks",
         {{"1", "a", "2", "3"}, {"2", "b", "1", "2"}, {"3", "c", "1", "3"}},
         "\nI1 2 is smaller then that of pre-line 3, in step 2"},
        {"bad texts",
         {{"x", "a", "1", "3"}, {"2", "b", "q", ""}},
         "\ninvalid day in step 1\ninvalid I0 in step 2\ninvalid I1 in step 2"},
        {"range",
         {{"1", "a", "0", "3"}, {"1", "a", "1", "4"}},
         "\ninvalid index values: index 0 to 3, countSegments of bridge 3, in row 1\ninvalid index values: index 1 to "
         "4, "
         "countSegments of bridge 3, in row 2\nI0 1 is higher then that of pre-line 0, in step 2"},
    };
    for (const auto& c : cases) {
        auto compo = makeLine("C", 3);
        HRConstrSeqRaw raw;
        // Three segments have four joint positions, so the column count is right in every case and
        // only the rows are at fault.
        raw.resize(static_cast<int>(c.rows.size()), 4);
        for (size_t s = 0; s < c.rows.size(); ++s) {
            raw.Stages[s].Day = c.rows[s].day;
            raw.Stages[s].Name = c.rows[s].name;
            raw.Stages[s].I0 = c.rows[s].i0;
            raw.Stages[s].I1 = c.rows[s].i1;
        }
        AIString error;
        // The last three arguments are the axis mode of the deflections, whether the set-out
        // precamber is subtracted, and the index of the last step to keep, with -1 for none.
        EXPECT_FALSE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, false, -1)) << c.what;
        EXPECT_STREQ(error.text(), c.error) << c.what;
        EXPECT_EQ(compo->BuildSteps.size(), 0u) << c.what;
    }
    auto compo = makeLine("C", 3);
    const Row ok[] = {{"1", "a", "1", "3"}};
    HRConstrSeqRaw raw = makeRaw(*compo, ok);
    // The rows are valid; only the column count is off, since 3 segments need 4. This has its own
    // message because it is a fault of the caller and not of the table's texts.
    raw.CountJoints = 3;
    AIString error;
    EXPECT_FALSE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, false, -1));
    EXPECT_STREQ(error.text(), "\ncountJoints != aCompo->countSeg()+1, internal error!");
}

TEST(HRSequence, BuildsStepsStatesAndPreviews) {
    auto compo = makeLine("C", 3);
    // Row one builds only the middle segment, index 1, and row two all three, so the outer
    // segments have no states for step 1.
    const Row rows[] = {{"2", "pier", "2", "2"}, {"5", "", "1", "3"}};
    HRConstrSeqRaw raw = makeRaw(*compo, rows);
    // The index is the joint position: 1 and 2 are the start and end of the middle segment.
    raw.Stages[0].Defl[1].set(0, 0, 0.01);
    raw.Stages[0].Defl[2].set(0, 0, 0.03);
    AIString error;
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, false, -1)) << error.text();
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(compo->BuildSteps.size(), 2u);
    EXPECT_STREQ(compo->BuildSteps[0].Name.text(), "D 2 pier");
    // With an empty stage name the step is just "D 5", without a trailing blank. These names
    // become part of the state names, so a stray blank would break lookups.
    EXPECT_STREQ(compo->BuildSteps[1].Name.text(), "D 5");
    EXPECT_EQ(compo->BuildSteps[0].SegA, 1);
    EXPECT_EQ(compo->BuildSteps[0].SegB, 1);
    EXPECT_EQ(compo->BuildSteps[1].Day, 5);
    EXPECT_EQ(compo->ConstrSeqRaw.CountSteps, 2);
    // The list is grouped by set and not by step: all ConstrSeq entries come before the Preview
    // entries.
    EXPECT_EQ(listNames(*compo),
              (std::vector<std::string>{"AsCast", "SetOut", "ConstrSeq 1: D 2 pier", "ConstrSeq 2: D 5",
                                        "Preview 1: D 2 pier", "Preview 2: D 5"}));
    EXPECT_STREQ(compo->findStateItem("Preview 2: D 5")->Comment.text(), "automatic preview build");
    EXPECT_EQ(stateNames(*compo->segment(0)),
              (std::vector<std::string>{"AsCast", "SetOut", "ConstrSeq 2: D 5", "Preview 2: D 5"}));

    // The deflections of joints 1 and 2 blend along segment 2 by station; joint systems are the global axes.
    const HRSegment* s2 = compo->segment(1);
    const HRSegState* c1 = s2->findSegState("ConstrSeq 1: D 2 pier");
    const HRSegState* setOut = s2->findSegState("SetOut");
    ASSERT_TRUE(c1);
    expectNear(c1->SysStart.origin, setOut->SysStart.origin + AiPoint3D(0, 0, 0.01), 1e-12);
    expectNear(c1->SysEnd.origin, setOut->SysEnd.origin + AiPoint3D(0, 0, 0.03), 1e-12);
    // The point lies an eighth of the way along the segment, so it moves by 0.01 + 0.125 * (0.03 -
    // 0.01) = 0.0125.
    expectNear(c1->Points[0].Pos, setOut->Points[0].Pos + AiPoint3D(0, 0, 0.0125), 1e-12);
    expectNear(c1->GlobLines[0].Pos1, setOut->GlobLines[0].Pos1 + AiPoint3D(0, 0, 0.03), 1e-12);

    // makePreview(-1): Preview equals ConstrSeq everywhere.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) {
            const HRSegment* seg = compo->segment(i);
            const HRSegState* c = seg->findSegState(compo->stepStateName("ConstrSeq", k).text());
            const HRSegState* p = seg->findSegState(compo->stepStateName("Preview", k).text());
            // Either both states exist or neither does. The comparison that follows allows no
            // tolerance, because without as-built data the preview is a plain copy.
            ASSERT_EQ(c == nullptr, p == nullptr);
            if (c)
                expectSameGeometry(*c, *p, 0.0);
        }

    // The same table again gives the same states.
    std::vector<HRSegment> before;
    // Copied by value, because the second run rebuilds the component's states and pointers to them
    // would no longer show the first result.
    for (int i = 0; i < 3; ++i)
        before.push_back(*compo->segment(i));
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, false, -1));
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(stateNames(before[static_cast<size_t>(i)]), stateNames(*compo->segment(i)));
        for (int k = 0; k < compo->segment(i)->stateCount(); ++k)
            expectSameGeometry(*before[static_cast<size_t>(i)].stateAt(k), *compo->segment(i)->stateAt(k), 0.0);
    }
}

// The table passes the checks, and the failure comes only while states are being built. Step 1
// needs only segment 1 and succeeds, so new states already exist at that point and have to be
// undone.
TEST(HRSequence, RefusedTableLeavesTheComponentAsItWas) {
    auto compo = makeLine("C", 3);
    const Row first[] = {{"1", "a", "1", "1"}, {"2", "b", "1", "3"}};
    HRConstrSeqRaw raw = makeRaw(*compo, first);
    AIString error;
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, false, -1));
    const std::vector<std::string> list = listNames(*compo);
    const std::vector<std::string> seg1 = stateNames(*compo->segment(0));

    // Valid as a table, but segment 3 has no SetOut: step 2 builds segments 1 and 2, then fails.
    compo->segment(2)->removeSegState(compo->segment(2)->findSegState("SetOut"));
    const Row second[] = {{"1", "x", "1", "1"}, {"2", "y", "1", "3"}, {"3", "z", "1", "3"}};
    HRConstrSeqRaw other = makeRaw(*compo, second);
    EXPECT_FALSE(validateConstructionSequence(nullptr, compo.get(), other, error, 0, false, -1));
    EXPECT_STREQ(error.text(), "Critical error, please continue with privious version of data and contact "
                               "programmer!!\n!preConstruct, step 2\n!preConstruct, step 3\n");
    // The state list, the segment states, the steps and the stored raw table must all be the old
    // ones. A rollback that missed one would leave names that no longer match each other.
    EXPECT_EQ(listNames(*compo), list);
    EXPECT_EQ(stateNames(*compo->segment(0)), seg1);
    ASSERT_EQ(compo->BuildSteps.size(), 2u);
    EXPECT_STREQ(compo->BuildSteps[1].Name.text(), "D 2 b");
    EXPECT_EQ(compo->ConstrSeqRaw.CountSteps, 2);
    EXPECT_STREQ(compo->ConstrSeqRaw.Stages[0].Name.text(), "a");
}

TEST(HRSequence, KeepSavesTheFirstSteps) {
    auto compo = makeLine("C", 2);
    const Row rows[] = {{"1", "a", "1", "1"}, {"2", "b", "1", "2"}, {"3", "c", "1", "2"}};
    HRConstrSeqRaw raw = makeRaw(*compo, rows);
    AIString error;
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, false, -1));
    // Marks in the states of steps 1 and 2 and an as-built state of step 2; step 3 moves.
    HRSegment* seg = compo->segment(0);
    seg->findSegState("ConstrSeq 2: D 2 b")->Points[0].Name = "kept";
    seg->getOrCreateState("AsBuilt 1: D 1 a", nullptr);
    seg->getOrCreateState("AsBuilt 2: D 2 b", nullptr)->Points.push_back({"built", AiPoint3D(), 0, 0});
    seg->getOrCreateState("AsBuilt 3: D 3 c", nullptr);
    compo->BuildSteps[1].StepCalc0.Marker = "M";
    raw.Stages[2].Defl[0].set(0, 0, 0.5);
    raw.Stages[2].Name = "new";
    // A last kept index of 1 keeps steps 1 and 2 and rebuilds only step 3. The renamed point, the
    // extra as-built point and the marker show that the kept steps were not rebuilt with equal
    // content.
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, false, 1));
    EXPECT_TRUE(seg->findSegState("ConstrSeq 2: D 2 b")->findPoint("kept"));
    EXPECT_TRUE(seg->findSegState("AsBuilt 2: D 2 b")->findPoint("built"));
    // The as-built state of a rebuilt step goes too, since it describes a step that no longer
    // exists in that form.
    EXPECT_FALSE(seg->findSegState("AsBuilt 3: D 3 c"));
    // The stage name is part of the state name, so renaming the stage must remove the old state as
    // well as create the new one.
    EXPECT_FALSE(seg->findSegState("ConstrSeq 3: D 3 c"));
    ASSERT_TRUE(seg->findSegState("ConstrSeq 3: D 3 new"));
    EXPECT_NEAR(seg->findSegState("ConstrSeq 3: D 3 new")->SysStart.origin.z, 0.5, 1e-12);
    EXPECT_STREQ(compo->BuildSteps[1].StepCalc0.Marker.text(), "M");
    EXPECT_STREQ(compo->BuildSteps[2].Name.text(), "D 3 new");
}

TEST(HRSequence, BuildStepResizeAlwaysEndsWithNSteps) {
    // The steps that survive number the least of count, n and keep + 1: from 3 to 5 with keep 1 it
    // is 2, and from 5 to 3 with keep 4 it is 3. The remaining places are filled with fresh steps.
    const struct {
        int count, n, keep;
        int kept; // steps still named
    } cases[] = {{3, 5, 1, 2}, {3, 5, 2, 3},  {3, 5, 6, 3}, {5, 3, 1, 2}, {5, 3, 4, 3},
                 {3, 3, 2, 3}, {3, 4, -1, 0}, {0, 2, 0, 0}, {4, 0, 2, 0}};
    for (const auto& c : cases) {
        AComponent compo;
        compo.BuildSteps.resize(static_cast<size_t>(c.count));
        for (HRBuildStep& s : compo.BuildSteps)
            s.Name = "old";
        compo.resizeBuildSteps(c.n, c.keep);
        ASSERT_EQ(static_cast<int>(compo.BuildSteps.size()), c.n) << c.count << " " << c.n << " " << c.keep;
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(compo.BuildSteps[static_cast<size_t>(i)].Name == "old", i < c.kept)
                << c.count << " " << c.n << " " << c.keep << " step " << i;
    }
}

TEST(HRSequence, AxisModesTurnTheDeflections) {
    // The set-out line climbs at 0.1 rad: the joint systems are tilted about y.
    const CPLocSystem3D slope = turned(AiPoint3D(0, -1, 0), 0.1, AiPoint3D(100, 50, 10));
    auto compo = makeLine("C", 2, slope);
    std::vector<CPFullSystem3D> sys;
    // Mode 0 has no array to build, since its deflections are in global axes. A component without
    // segments and an unknown state name are refused as well.
    EXPECT_FALSE(buildAxisSysArr(*compo, sys, 0, "SetOut"));
    EXPECT_FALSE(buildAxisSysArr(AComponent(), sys, 1, "SetOut"));
    EXPECT_FALSE(buildAxisSysArr(*compo, sys, 1, "Missing"));
    ASSERT_TRUE(buildAxisSysArr(*compo, sys, 1, "SetOut"));
    // Two segments give three systems, one for each joint position including both ends.
    ASSERT_EQ(sys.size(), 3u);
    expectNear(sys[1].dirZ, slope.dirZ, 1e-12);
    expectNear(sys[2].origin, cpLocalToGlobal(AiPoint3D(8, 0, 0), slope), 1e-12);
    ASSERT_TRUE(buildAxisSysArr(*compo, sys, 2, "SetOut"));
    // Mode 2 keeps z exactly vertical, hence the zero tolerance, and lays x flat. x must be scaled
    // back to length 1 after that, or deflections would come out too short.
    for (const CPFullSystem3D& s : sys) {
        expectNear(s.dirZ, AiPoint3D(0, 0, 1), 0.0);
        EXPECT_NEAR(cpVecDot(s.dirX, s.dirZ), 0.0, 1e-12);
        EXPECT_NEAR(cpVecLength(s.dirX), 1.0, 1e-12);
    }

    // A deflection (0, 0.01, 0) in axis mode 2 moves the joint along its horizontal y axis.
    const Row rows[] = {{"1", "a", "1", "2"}};
    HRConstrSeqRaw raw = makeRaw(*compo, rows);
    raw.Stages[0].Defl[1].set(0, 0.01, 0);
    raw.Stages[0].Defl[2].set(0.02, 0, 0);
    AIString error;
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 2, false, -1)) << error.text();
    const HRSegment* seg = compo->segment(0);
    // Subtracting the set-out position leaves only the deflection, whatever the place of the line
    // in space.
    AiPoint3D moved =
        seg->findSegState("ConstrSeq 1: D 1 a")->SysEnd.origin - seg->findSegState("SetOut")->SysEnd.origin;
    expectNear(moved, slope.dirY * 0.01, 1e-12);
    const HRSegment* last = compo->segment(1);
    moved = last->findSegState("ConstrSeq 1: D 1 a")->SysEnd.origin - last->findSegState("SetOut")->SysEnd.origin;
    // In mode 2 the x axis is horizontal, so 0.02 goes along global x and not up the slope.
    expectNear(moved, AiPoint3D(0.02, 0, 0), 1e-12);

    // Axis mode 1 follows the tilted z.
    raw.Stages[0].Defl[1].set(0, 0, 0.01);
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 1, false, -1));
    moved = seg->findSegState("ConstrSeq 1: D 1 a")->SysEnd.origin - seg->findSegState("SetOut")->SysEnd.origin;
    expectNear(moved, slope.dirZ * 0.01, 1e-12);

    // Subtracting the set-out precamber takes it off each joint's deflection.
    compo->segment(0)->PreCamEnd.Vec.set(0, 0, 0.004);
    compo->segment(1)->PreCamStart.Vec.set(0, 0, 0.002);
    raw.Stages[0].Defl[1].set(0, 0, 0);
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, true, -1));
    moved = seg->findSegState("ConstrSeq 1: D 1 a")->SysEnd.origin - seg->findSegState("SetOut")->SysEnd.origin;
    // The two segments meeting at the joint have 0.004 and 0.002. Their mean, 0.003, is taken off
    // a zero deflection. The precamber acts along the tilted z even though the axis mode is 0.
    expectNear(moved, slope.dirZ * -0.003, 1e-12);
}

TEST(HRSequence, PreviewFollowsTheAsBuiltState) {
    // Steps: segments 2-3, then 1-4. Segments 2 and 3 were built moved by M from their step-1 design.
    auto compo = makeLine("C", 4);
    // Segments 2 and 3 stand after step 1; step 2 adds one on each side. The preview of step 2
    // therefore has to carry the measured position outwards in both directions.
    const Row rows[] = {{"1", "a", "2", "3"}, {"4", "b", "1", "4"}};
    HRConstrSeqRaw raw = makeRaw(*compo, rows);
    raw.Stages[1].Defl[0].set(0, 0, 0.02);
    raw.Stages[1].Defl[2].set(0, 0.01, -0.01);
    raw.Stages[1].Defl[4].set(0.003, 0, 0.01);
    AIString error;
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, false, -1));
    // A rigid motion with a turn and a shift, so an error in either part would show in the
    // comparison.
    const CPLocSystem3D M = turned(AiPoint3D(0.3, 0.2, 1), 0.05, AiPoint3D(0.1, -0.2, 0.05));
    const AIString built = compo->stepStateName("AsBuilt", 0);
    for (int j = 1; j <= 2; ++j) {
        HRSegment* seg = compo->segment(j);
        seg->getOrCreateState(built.text(), nullptr)
            ->setMovedCopyOf(*seg->findSegState(compo->stepStateName("ConstrSeq", 0).text()), M);
    }
    // There are only two steps, so index 2 is refused. Index 0 means that step 1 is the last one
    // with as-built data.
    EXPECT_FALSE(compo->makePreview(2));
    ASSERT_TRUE(compo->makePreview(0));
    for (int j = 0; j < 4; ++j) {
        const HRSegment* seg = compo->segment(j);
        HRSegState expected;
        // Both built segments moved by the same M, so the whole step-2 design must appear moved by
        // M, including segments 1 and 4, which have no as-built state. The tolerance is wider here
        // because the motion is recovered from measured frames and passed from face to face.
        expected.setMovedCopyOf(*seg->findSegState("ConstrSeq 2: D 4 b"), M);
        expectSameGeometry(*seg->findSegState("Preview 2: D 4 b"), expected, 1e-9);
    }

    // An active joint adds its system between the neighbours.
    HRShimDef* j0 = compo->joint(0);
    j0->Active = 1;
    j0->LocSystem3D.origin.set(0, 0, 0.01);
    j0->ShimOnSeg.Present = 1;
    j0->ShimOnSeg.Pos0St.set(0, 1, 0);
    ASSERT_TRUE(compo->makePreview(0));
    const HRSegState* next = compo->segment(1)->findSegState("Preview 2: D 4 b");
    const HRSegState* first = compo->segment(0)->findSegState("Preview 2: D 4 b");
    // The joint's offset is measured in the face of the standing segment. The frame is made
    // orthonormal first, so small errors in its axes do not distort the offset.
    CPLocSystem3D face = hrOrthonormalCopy(next->SysStart);
    expectNear(first->SysEnd.origin, cpLocalToGlobal(AiPoint3D(0, 0, 0.01), face), 1e-9);
    // Segment 2 was erected in step 1 and step 2 starts left of it: the joint's shim goes to its start.
    EXPECT_EQ(next->ShimStart.Present, 1);
    expectNear(next->ShimStart.Pos0St, cpLocalToGlobal(AiPoint3D(0, 1, 0), next->SysStart), 1e-12);

    // The anchor of the chain is missing.
    compo->segment(1)->removeSegState(compo->segment(1)->findSegState("Preview 2: D 4 b"));
    compo->segment(1)->removeSegState(compo->segment(1)->findSegState(built.text()));
    // Without an as-built state on segment 2 the chain to the left has nothing to start from, and
    // the call must report that and not fall back to the design.
    EXPECT_FALSE(compo->makePreview(0));
}

// The mirror of the left-hand chain above: segments erected later on the right follow the last erected one
// through an active joint, and the erected one takes the joint's shim at its end.
TEST(HRSequence, PreviewChainsRightThroughAnActiveJoint) {
    auto compo = makeLine("C", 4);
    const Row rows[] = {{"1", "a", "2", "3"}, {"4", "b", "1", "4"}};
    HRConstrSeqRaw raw = makeRaw(*compo, rows);
    AIString error;
    ASSERT_TRUE(validateConstructionSequence(nullptr, compo.get(), raw, error, 0, false, -1));
    const CPLocSystem3D M = turned(AiPoint3D(0.2, -0.3, 1), 0.04, AiPoint3D(-0.1, 0.2, 0.03));
    const AIString built = compo->stepStateName("AsBuilt", 0);
    for (int j = 1; j <= 2; ++j) {
        HRSegment* seg = compo->segment(j);
        seg->getOrCreateState(built.text(), nullptr)
            ->setMovedCopyOf(*seg->findSegState(compo->stepStateName("ConstrSeq", 0).text()), M);
    }
    // Joint 2 lies between segments 3 and 4, where the right-hand chain starts.
    HRShimDef* j2 = compo->joint(2);
    j2->Active = 1;
    j2->LocSystem3D.origin.set(0.02, 0, -0.01);
    j2->ShimOnSeg.Present = 1;
    j2->ShimOnSeg.Pos0En.set(0, -1, 0);
    ASSERT_TRUE(compo->makePreview(0));
    const char* preview = "Preview 2: D 4 b";
    const HRSegState* erected = compo->segment(2)->findSegState(preview);
    const HRSegState* after = compo->segment(3)->findSegState(preview);
    ASSERT_TRUE(erected && after);
    const CPLocSystem3D face = hrOrthonormalCopy(erected->SysEnd);
    expectNear(after->SysStart.origin, cpLocalToGlobal(AiPoint3D(0.02, 0, -0.01), face), 1e-9);
    // The joint's system carries the face through unturned: the next segment starts in the erected one's end frame.
    expectNear(after->SysStart.dirY, face.dirY, 1e-9);
    EXPECT_EQ(erected->ShimEnd.Present, 1);
    expectNear(erected->ShimEnd.Pos0En, cpLocalToGlobal(AiPoint3D(0, -1, 0), erected->SysEnd), 1e-12);
    // The shim goes only to the segment that already stands. A second copy on the new segment
    // would show the same shim twice.
    EXPECT_EQ(after->ShimEnd.Present, 0);
    // Segment 1 on the left: no active joint, it follows segment 2's start face.
    const HRSegState* before = compo->segment(0)->findSegState(preview);
    ASSERT_TRUE(before);
    expectNear(before->SysEnd.origin, compo->segment(1)->findSegState(preview)->SysStart.origin, 1e-9);
}

// Ten steps are needed so that "Preview 10" exists: hiding "Preview 1" by comparing prefixes would
// hide it too.
TEST(HRSequence, PreviewVisibilityHidesEarlierSteps) {
    auto compo = makeLine("C", 1);
    compo->resizeBuildSteps(10, -1);
    for (int i = 0; i < 10; ++i) {
        HRBuildStep& step = compo->BuildSteps[static_cast<size_t>(i)];
        step.Name.appendFormat("D %d", i);
        step.SegA = step.SegB = 0;
        // The design states are made by hand without a table, since makePreview looks them up by
        // name.
        compo->segment(0)->getOrCreateState(compo->stepStateName("ConstrSeq", i).text(), nullptr);
    }
    // The first run creates all the previews. The second, with step index 1 as the last one built,
    // hides those of earlier steps and leaves "Preview 2" and later ones visible.
    ASSERT_TRUE(compo->makePreview(-1));
    ASSERT_TRUE(compo->makePreview(1));
    EXPECT_EQ(compo->findStateItem("Preview 1: D 0")->Visible, 0);
    EXPECT_EQ(compo->findStateItem("Preview 2: D 1")->Visible, 1);
    EXPECT_EQ(compo->findStateItem("Preview 10: D 9")->Visible, 1);
    EXPECT_EQ(compo->findStateItem("AsCast")->Visible, 1);
}

TEST(HRSequence, StateListsCopiesAndRemovals) {
    auto compo = makeLine("C", 2);
    compo->addStateItem("UCC 1: D 1", nullptr);
    // The second argument is a prefix: the new item goes before the first entry that starts with
    // it, so ConstrSeq ends up ahead of the UCC entry added earlier.
    compo->addStateItem("ConstrSeq 1: D 1", "UCC");
    EXPECT_EQ(listNames(*compo), (std::vector<std::string>{"AsCast", "SetOut", "ConstrSeq 1: D 1", "UCC 1: D 1"}));
    // An existing name gives back its item and adds no duplicate.
    EXPECT_EQ(compo->addStateItem("SetOut", nullptr), compo->findStateItem("SetOut"));

    const CPLocSystem3D shift = turned(AiPoint3D(0, 0, 1), 0.0, AiPoint3D(0, 0, 1));
    compo->addStateCopy("SetOut", "Lifted", shift, "by 1 m");
    EXPECT_STREQ(compo->findStateItem("Lifted")->Comment.text(), "by 1 m");
    expectNear(compo->segment(1)->findSegState("Lifted")->Points[1].Pos,
               compo->segment(1)->findSegState("SetOut")->Points[1].Pos + AiPoint3D(0, 0, 1), 1e-12);

    for (const char* n : {"ConstrSeq 1: D 1", "ConstrSeq 2: D 2", "Preview 1: D 1", "Preview 2: D 2", "BaseUCC"})
        compo->segment(0)->getOrCreateState(n, nullptr);
    // The number is the last step index to keep, so "ConstrSeq 1" stays and "ConstrSeq 2" goes.
    // Other sets are untouched.
    compo->removeStatesWithPrefix("ConstrSeq", 0);
    EXPECT_EQ(stateNames(*compo->segment(0)),
              (std::vector<std::string>{"AsCast", "SetOut", "Lifted", "ConstrSeq 1: D 1", "Preview 1: D 1",
                                        "Preview 2: D 2", "BaseUCC"}));
    // SetOut counts as derived and goes with the sequence, preview and UCC states. BaseUCC stays,
    // as the match is on the start of the name, and so does the copy "Lifted".
    compo->removeDerivedStates();
    EXPECT_EQ(stateNames(*compo->segment(0)), (std::vector<std::string>{"AsCast", "Lifted", "BaseUCC"}));
    EXPECT_EQ(listNames(*compo), (std::vector<std::string>{"AsCast", "Lifted"}));
}

TEST(HRSequence, ViewSelection) {
    AComponent c;
    // "AsCast" is listed twice to check that the name lists drop duplicates.
    for (const char* n : {"AsCast", "ConstrSeq 1: D 3 deck", "ConstrSeq 2: D 8 pier", "ConstrSeq 3: D 12 end",
                          "Preview 1: D 3 deck", "AsCast"})
        c.StateList.push_back(std::make_unique<HRStateListItem>(HRStateListItem{n, "", 1}));
    c.findStateItem("ConstrSeq 3: D 12 end")->Visible = 0;

    AIStringList names;
    c.listVisibleStateNames(names);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"AsCast", "ConstrSeq 1: D 3 deck", "ConstrSeq 2: D 8 pier",
                                                      "Preview 1: D 3 deck"}));
    // Names are reduced to their set here, so the two visible ConstrSeq states give one entry.
    c.collectVisibleStateNames(names);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"AsCast", "ConstrSeq", "Preview"}));
    c.listStageNames("ConstrSeq", names);
    // "void" comes first in every stage list. The stage "end" is missing because its state is
    // hidden.
    EXPECT_EQ(lines(names), (std::vector<std::string>{"void", "deck", "pier"}));
    c.listStageNames("AsCast", names);
    EXPECT_EQ(lines(names), (std::vector<std::string>{"void"}));

    HRCompoViewInfo& v = c.ViewInfo;
    v.ViewCompoBase.GeomSet = "ConstrSeq";
    EXPECT_FALSE(c.selectViewStateByDay(0, 10)); // not private
    v.PrivateVisual = 1;
    // The first argument picks the view: 0 is the base and 1 the difference. Other values are
    // refused.
    EXPECT_FALSE(c.selectViewStateByDay(2, 10));
    // The latest visible state on or before the day is chosen. Day 10 gives the state of day 8,
    // and so does day 20, because the state of day 12 is hidden. Day 3 matches its own state, and
    // day 2 comes before the first one, so the selection becomes "void".
    const struct {
        int day;
        const char* state;
        const char* stage;
    } days[] = {{10, "ConstrSeq 2: D 8 pier", "pier"},
                {20, "ConstrSeq 2: D 8 pier", "pier"},
                {3, "ConstrSeq 1: D 3 deck", "deck"},
                {2, "void", "void"}};
    for (const auto& d : days) {
        ASSERT_TRUE(c.selectViewStateByDay(0, d.day));
        EXPECT_STREQ(v.ViewStateBase.text(), d.state) << d.day;
        EXPECT_STREQ(v.ViewCompoBase.NameStage.text(), d.stage) << d.day;
        // The day asked for is stored, not the day of the state found: after asking for 10 it is
        // 10 and not 8.
        EXPECT_EQ(v.ViewCompoBase.Day, d.day);
    }
    v.ViewCompoDiff.GeomSet = "AsCast";
    ASSERT_TRUE(c.selectViewStateByDay(1, 0));
    EXPECT_STREQ(v.ViewStateDiff.text(), "AsCast");
    v.ViewCompoDiff.GeomSet = "SetOut";
    // Finding no state still counts as success here; the result shows in the text "void" and not
    // in the return value.
    ASSERT_TRUE(c.selectViewStateByDay(1, 0));
    EXPECT_STREQ(v.ViewStateDiff.text(), "void");

    ASSERT_TRUE(c.selectViewStateByStage(0, "pier"));
    EXPECT_STREQ(v.ViewStateBase.text(), "ConstrSeq 2: D 8 pier");
    // Choosing by stage sets the day from the state, unlike choosing by day.
    EXPECT_EQ(v.ViewCompoBase.Day, 8);
    // The stage exists but its state is hidden, so the call fails and the earlier selection stays.
    EXPECT_FALSE(c.selectViewStateByStage(0, "end"));
    EXPECT_STREQ(v.ViewStateBase.text(), "ConstrSeq 2: D 8 pier");
}

TEST(HRSequence, OneStageByItself) {
    auto compo = makeLine("C", 2);
    compo->MiscInfo.WithUCC = 1;
    // Only segment 2 gets a base state for UCC, so the test can show that a segment without one is
    // skipped and does not make the stage fail.
    compo->segment(1)->createSegState("BaseUCC")->setMovedCopyOf(*compo->segment(1)->findSegState("AsCast"),
                                                                 CPLocSystem3D());
    // The stage is written into an existing step, so the slot has to be there first. One slot
    // makes index 1 invalid.
    compo->resizeBuildSteps(1, -1);
    const std::vector<double> stations = hrJointStations(*compo);
    // Segments are 4 long here, and the stations add up from 0 at the start of the bridge.
    EXPECT_EQ(stations, (std::vector<double>{0, 4, 8}));
    HRRawStage row;
    row.Day = "7";
    row.Name = "deck ";
    row.I0 = "1";
    row.I1 = "2";
    row.Defl.assign(3, AiPoint3D(0, 0, 0.01));
    row.alf.assign(3, 0.0);
    std::vector<HRPreCamInfo> deflections;
    EXPECT_FALSE(buildConstructionStage(compo.get(), 1, row, nullptr, deflections, stations, nullptr));
    const std::vector<double> tooFew = {0, 4};
    // Stations are needed for all three joint positions. Two are refused, as blending along
    // segment 2 would otherwise read past the end.
    EXPECT_FALSE(buildConstructionStage(compo.get(), 0, row, nullptr, deflections, tooFew, nullptr));
    ASSERT_TRUE(buildConstructionStage(compo.get(), 0, row, nullptr, deflections, stations, nullptr));
    EXPECT_EQ(deflections.size(), 3u);
    EXPECT_STREQ(compo->BuildSteps[0].Name.text(), "D 7 deck");
    EXPECT_EQ(listNames(*compo),
              (std::vector<std::string>{"AsCast", "SetOut", "ConstrSeq 1: D 7 deck", "UCC 1: D 7 deck"}));
    EXPECT_TRUE(compo->segment(1)->findSegState("UCC 1: D 7 deck"));
    EXPECT_FALSE(compo->segment(0)->findSegState("UCC 1: D 7 deck")); // no BaseUCC there
    // The bridge has only 2 segments. The table check is not run in this test, so the function has
    // to check the range itself.
    row.I1 = "3";
    EXPECT_FALSE(buildConstructionStage(compo.get(), 0, row, nullptr, deflections, stations, nullptr));
    // Segment numbers no table of this bridge gives, the least and largest int among them.
    for (const char* range : {"0 1", "-2147483648 1", "-2147483648 -2147483648", "1 2147483647", "2 1"}) {
        SCOPED_TRACE(range);
        const std::string r = range;
        row.I0 = r.substr(0, r.find(' ')).c_str();
        row.I1 = r.substr(r.find(' ') + 1).c_str();
        EXPECT_FALSE(buildConstructionStage(compo.get(), 0, row, nullptr, deflections, stations, nullptr));
    }
}
