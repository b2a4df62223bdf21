/*
 * Checks the project operations of HrvData and AComponent on small projects built in memory,
 * without files. Helpers make the data, and shown() flattens a project into one list of display
 * coordinates, so the offset tests can compare the list from before an operation with the list
 * from after it. What these tests and the merge tests guard is the pairing of stored coordinates
 * with the global offset; the others cover renames, removal, marker links, segment names,
 * build-step checks and joint axes. Each test makes its own projects, so the tests share no state.
 */
#include "model/hr_data.h"
#include "model/hr_sequence.h"
#include "model/tests/hr_test_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace hrtest;

namespace {

// One segment whose only state starts at origin.
std::unique_ptr<AComponent> placedAt(const char* name, const AiPoint3D& origin) {
    auto c = std::make_unique<AComponent>();
    c->Name = name;
    c->setSegmentCount(1);
    HRSegState* st = c->segment(0)->createSegState("AsCast");
    st->SysStart.origin = origin;
    st->SysEnd.origin = origin + AiPoint3D(4, 0, 0);
    st->Points.push_back({"P", origin + AiPoint3D(1, 1, 1), 1.0, 0});
    return c;
}

HRMarker marker(const char* name, int type, const AiPoint3D& pos) {
    HRMarker m;
    m.Name = name;
    m.Type = type;
    m.Pos = pos;
    return m;
}

// Every shown coordinate of the project, in a fixed order.
std::vector<AiPoint3D> shown(HrvData& h) {
    std::vector<AiPoint3D> out;
    // toDisplay brings in the project's offset and units, so two lists agree when the shown places
    // agree, even if the stored numbers differ. An entry is known by its index alone, so both
    // lists must come from projects of the same structure.
    auto add = [&](const AiPoint3D& p) { out.push_back(h.Settings.toDisplay(p)); };
    for (int c = 0; c < h.componentCount(); ++c) {
        AComponent* compo = h.componentAt(c);
        for (const HRSetOutItem& item : compo->SetOutInfo.SetOut)
            add(item.TargetPos);
        // Build sets are walked without a look at their Ignore flag, so a target in an ignored set
        // also has to move with the offset.
        for (const HRBuildStep& step : compo->BuildSteps)
            for (const HRBuildSet& set : step.BuildSets)
                for (const HRSetOutItem& item : set.SetOut)
                    add(item.TargetPos);
        for (int s = 0; s < compo->segmentCount(); ++s)
            for (int k = 0; k < compo->segment(s)->stateCount(); ++k) {
                const HRSegState* st = compo->segment(s)->stateAt(k);
                add(st->SysStart.origin);
                add(st->SysEnd.origin);
                for (const HRSegPoint& p : st->Points)
                    add(p.Pos);
                for (const HRGlobPoint& p : st->GlobPoints)
                    add(p.Pos);
                for (const HRGlobLine& l : st->GlobLines) {
                    add(l.Pos0);
                    add(l.Pos1);
                }
                for (const HRSubSegment& sub : st->Outlines)
                    for (const auto& b : sub.Boundaries)
                        for (const HROutlinePair& pair : b) {
                            add(pair.Start);
                            add(pair.End);
                        }
                if (st->ShimStart.Present)
                    add(st->ShimStart.Pos1En);
                if (st->ShimEnd.Present)
                    add(st->ShimEnd.Pos2St);
            }
    }
    // Fixed and time-list markers hold a place in project coordinates. Linked and joint-face
    // markers hold a position relative to what they are linked to, which an offset must not
    // change, so they are left out here and checked apart.
    for (int i = 0; i < h.Markers.count(); ++i)
        if (h.Markers.at(i)->Type == HRMarkerType_Def || h.Markers.at(i)->Type == HRMarkerType_TimeList)
            add(h.Markers.at(i)->Pos);
    return out;
}

// A project with a component of two segments, set-out and build-set targets, shims and one marker of each type.
void fillProjectOfOneComponent(HrvData& h) {
    AComponent* c = h.addComponent(makeLine("C", 2));
    c->SetOutInfo.SetOut.resize(1);
    c->SetOutInfo.SetOut[0].TargetPos.set(3, 4, 5);
    c->resizeBuildSteps(1, -1);
    c->BuildSteps[0].setBuildSetCount(2);
    c->BuildSteps[0].BuildSets[0].SetOut.resize(1);
    c->BuildSteps[0].BuildSets[0].SetOut[0].TargetPos.set(6, 7, 8);
    c->BuildSteps[0].BuildSets[1].Ignore = 1;
    c->BuildSteps[0].BuildSets[1].SetOut.resize(1);
    c->BuildSteps[0].BuildSets[1].SetOut[0].TargetPos.set(9, 10, 11);
    HRSegState* st = c->segment(0)->findSegState("SetOut");
    st->ShimStart.Present = 1;
    st->ShimStart.Pos1En.set(0, 2, 0);
    // The tests reach the markers by index, so the append order matters: 0 Fixed, 1 Linked, 2
    // Timed, 3 Face.
    h.Markers.append(marker("Fixed", HRMarkerType_Def, AiPoint3D(1, 2, 3)));
    HRMarker linked = marker("Linked", HRMarkerType_Linked, AiPoint3D(0, 0, 0.1));
    linked.Compo = "C";
    linked.Seg = "S1";
    linked.Cp = "S1P1";
    h.Markers.append(linked);
    HRMarker timed = marker("Timed", HRMarkerType_TimeList, AiPoint3D(4, 4, 4));
    timed.RefName = "T1";
    h.Markers.append(timed);
    HRMarker face = marker("Face", HRMarkerType_JointFace, AiPoint3D(0, 1, 0));
    face.Compo = "C";
    face.Seg = "S2";
    face.StEn = 1;
    h.Markers.append(face);
    h.TimeList.resize(1);
    h.TimeList[0].Name = "T1";
    h.TimeList[0].setStageCount(1);
    h.TimeList[0].Stages[0].Day = 3;
    h.TimeList[0].Stages[0].Name = "lift";
    h.TimeList[0].Stages[0].Values.set(0, 0, 0.01);
}

} // namespace

// The offset is the first segment's position cut towards zero to whole thousands, axis by axis:
// 1234567.8 gives 1234000, -2345.6 gives -2000 and 310 gives 0. If that leaves zero on all three
// axes, as for (567.8, 12, 3), no offset is made; one axis is enough, as 1500 in z shows.
TEST(HRProject, GlobalOffsetFromTheFirstSegment) {
    const struct {
        AiPoint3D mean;
        bool made;
        AiPoint3D offset;
    } cases[] = {{AiPoint3D(1234567.8, -2345.6, 310.0), true, AiPoint3D(1234000, -2000, 0)},
                 {AiPoint3D(567.8, 12.0, 3.0), false, AiPoint3D(0, 0, 0)},
                 {AiPoint3D(-999.9, 999.9, 1500), true, AiPoint3D(0, 0, 1000)}};
    for (const auto& c : cases) {
        HrvData h;
        h.AddedComponents.push_back(h.addComponent(placedAt("A", c.mean)));
        EXPECT_EQ(h.makeGlobalOffset(), c.made) << c.mean.x;
        EXPECT_EQ(h.Settings.GlobalOffsetFlag, c.made ? 1 : 0);
        expectNear(h.Settings.GlobalOffset, c.offset, 0.0);
        expectNear(h.componentAt(0)->segment(0)->stateAt(0)->SysStart.origin, c.mean - c.offset, 1e-9);
    }
    // Without a component, or with a segment that has no state, there is no position to take an
    // offset from, and the call returns false.
    HrvData empty;
    EXPECT_FALSE(empty.makeGlobalOffset());
    HrvData noState;
    auto bare = std::make_unique<AComponent>();
    bare->setSegmentCount(1);
    noState.AddedComponents.push_back(noState.addComponent(std::move(bare)));
    EXPECT_FALSE(noState.makeGlobalOffset());
}

TEST(HRProject, WholeProjectOffsetMovesEverythingStored) {
    // An older project opened without an offset: every component counts as added.
    HrvData h;
    fillProjectOfOneComponent(h);
    // translate moves the component but not the project's markers, so the two markers with a place
    // of their own are shifted by hand.
    h.componentAt(0)->translate(AiPoint3D(5000, 3000, 0));
    h.Markers.at(0)->Pos += AiPoint3D(5000, 3000, 0);
    h.Markers.at(2)->Pos += AiPoint3D(5000, 3000, 0);
    h.AddedComponents.push_back(h.componentAt(0));
    const std::vector<AiPoint3D> before = shown(h);
    ASSERT_TRUE(h.makeGlobalOffset());
    expectNear(h.Settings.GlobalOffset, AiPoint3D(5000, 3000, 0), 0.0);
    const std::vector<AiPoint3D> after = shown(h);
    ASSERT_EQ(before.size(), after.size());
    // Fixed goes from a stored (5001, 3002, 3) to (1, 2, 3), and the offset (5000, 3000, 0) makes
    // up the difference in what is shown.
    for (size_t i = 0; i < before.size(); ++i)
        expectNear(after[i], before[i], 1e-9);
    expectNear(h.Markers.at(1)->Pos, AiPoint3D(0, 0, 0.1), 0.0);
    expectNear(h.Markers.at(3)->Pos, AiPoint3D(0, 1, 0), 0.0);

    // Components added later to that project are moved onto its offset alone.
    AComponent* added = h.addComponent(placedAt("B", AiPoint3D(5010, 3000, 0)));
    // The list now names one of two components and the project has an offset already. That offset
    // is kept and B alone is shifted, 5010 - 5000 = 10. A second shift of the markers would take
    // Fixed to x = -4999.
    h.AddedComponents.assign(1, added);
    ASSERT_TRUE(h.makeGlobalOffset());
    expectNear(added->segment(0)->stateAt(0)->SysStart.origin, AiPoint3D(10, 0, 0), 1e-9);
    expectNear(h.Markers.at(0)->Pos, AiPoint3D(1, 2, 3), 1e-9);

    HrvData fresh;
    fresh.AddedComponents.push_back(fresh.addComponent(placedAt("F", AiPoint3D(7010, 0, 0))));
    // The offset comes from the other project, not from the component, whose own position would
    // have given (7000, 0, 0). So 7010 becomes 2010 and y becomes -3000.
    fresh.takeOffsetFrom(h);
    EXPECT_EQ(fresh.Settings.GlobalOffsetFlag, 1);
    expectNear(fresh.componentAt(0)->segment(0)->stateAt(0)->SysStart.origin, AiPoint3D(2010, -3000, 0), 1e-9);
}

TEST(HRProject, ChangingTheOffsetKeepsEveryShownCoordinate) {
    HrvData h;
    fillProjectOfOneComponent(h);
    // Shown values are in millimetres here, so the tolerance of 1e-6 below stands for 1e-9 m.
    h.Settings.TypeOfUnits = HRUnits_Millimetres;
    const std::vector<AiPoint3D> before = shown(h);
    // The offsets are set one after another on the same project, so each change starts from
    // coordinates already shifted by the one before. The last one, zero, has to clear the flag.
    const AiPoint3D offsets[] = {AiPoint3D(1234000, -2000, 0), AiPoint3D(-5e5, 7e5, 300.25), AiPoint3D(0.5, 0, 0),
                                 AiPoint3D(0, 0, 0)};
    for (const AiPoint3D& o : offsets) {
        h.setGlobalOffset(o);
        const std::vector<AiPoint3D> after = shown(h);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_NEAR(cpDistance(after[i], before[i]), 0.0, 1e-6) << "offset " << o.x << " item " << i;
    }
    EXPECT_EQ(h.Settings.GlobalOffsetFlag, 0);
    h.setGlobalOffset(AiPoint3D(1000, 0, 0));
    EXPECT_EQ(h.Settings.GlobalOffsetFlag, 1);
    // An offset of a few micrometres counts as none: the flag goes off and the stored offset
    // becomes exactly zero. The data must not be moved by the dropped 4e-6 either, which the
    // comparison at the end would show.
    h.setGlobalOffset(AiPoint3D(0, 4e-6, 0));
    EXPECT_EQ(h.Settings.GlobalOffsetFlag, 0);
    expectNear(h.Settings.GlobalOffset, AiPoint3D(), 0.0);
    // Stored (not shown) back where they began, to 1e-9 m.
    h.Settings.TypeOfUnits = HRUnits_Metres;
    HrvData fresh;
    fillProjectOfOneComponent(fresh);
    const std::vector<AiPoint3D> start = shown(fresh), end = shown(h);
    for (size_t i = 0; i < start.size(); ++i)
        expectNear(end[i], start[i], 1e-9);
}

TEST(HRProject, MergeTakesOverComponentsTimeItemsAndMarkers) {
    HrvData h;
    fillProjectOfOneComponent(h);
    HrvData same;
    fillProjectOfOneComponent(same);
    same.componentAt(0)->Name = "D";
    // Compo ties the linked marker to its component by name, so the two are renamed together. The
    // face marker keeps C, which names h's own component after the merge.
    same.Markers.at(1)->Compo = "D";
    h.mergeProject(same);
    EXPECT_EQ(h.componentCount(), 2);
    // The components change owner in a merge, so the source is left without them.
    EXPECT_EQ(same.componentCount(), 0);
    EXPECT_EQ(h.TimeList.size(), 1u);
    // Equal fixed and time markers are dropped; linked and face markers arrive renamed.
    std::vector<std::string> names;
    for (int i = 0; i < h.Markers.count(); ++i)
        names.push_back(h.Markers.at(i)->Name.text());
    EXPECT_EQ(names, (std::vector<std::string>{"Fixed", "Linked", "Timed", "Face", "Linked(1)", "Face(1)"}));
    EXPECT_EQ(h.Markers.find("Linked(1)")->Valid, 1);

    HrvData other;
    fillProjectOfOneComponent(other);
    other.componentAt(0)->Name = "E";
    // A time item of the same name but with other values cannot be dropped as a duplicate. It
    // comes in as T1(1), and the marker that refers to it has to follow, or it would take its
    // stages from h's T1.
    other.TimeList[0].Stages[0].Values.set(0, 0, 0.02);
    other.Markers.at(2)->Pos.set(9, 9, 9);
    h.mergeProject(other);
    ASSERT_EQ(h.TimeList.size(), 2u);
    EXPECT_STREQ(h.TimeList[1].Name.text(), "T1(1)");
    const HRMarker* timed = h.Markers.find("Timed(1)");
    ASSERT_TRUE(timed);
    EXPECT_STREQ(timed->RefName.text(), "T1(1)");
    ASSERT_EQ(timed->Stages.size(), 1u);
    EXPECT_STREQ(timed->Stages[0].Name.text(), "D 3 lift");
    // The stage position is the time value itself; the marker's own place (9, 9, 9) is not added
    // in.
    expectNear(timed->Stages[0].Pos, AiPoint3D(0, 0, 0.02), 0.0);
}

TEST(HRProject, MergeBringsTheOtherProjectOntoThisOffset) {
    HrvData h;
    h.addComponent(placedAt("A", AiPoint3D(0, 0, 0)));
    // The fields are set directly, which leaves the data where it is, whereas setGlobalOffset
    // would move it. A stored x of 0 thus means 2000 here.
    h.Settings.GlobalOffset.set(2000, 0, 0);
    h.Settings.GlobalOffsetFlag = 1;
    HrvData other;
    other.addComponent(placedAt("B", AiPoint3D(5, 0, 0)));
    other.Settings.GlobalOffset.set(1000, 0, 0);
    other.Settings.GlobalOffsetFlag = 1;
    other.Markers.append(marker("M", HRMarkerType_Def, AiPoint3D(1, 0, 0)));
    h.mergeProject(other);
    ASSERT_EQ(h.componentCount(), 2);
    // B lies at 5 + 1000 = 1005 globally, so on this offset it is stored at 1005 - 2000 = -995.
    // The marker at 1001 is stored at -999 in the same way.
    expectNear(h.Settings.toDisplay(h.componentAt(1)->segment(0)->stateAt(0)->SysStart.origin), AiPoint3D(1005, 0, 0),
               1e-9);
    expectNear(h.Settings.toDisplay(h.Markers.find("M")->Pos), AiPoint3D(1001, 0, 0), 1e-9);

    // A project without an offset merged into one with: its stored coordinates were global.
    HrvData global;
    global.addComponent(placedAt("G", AiPoint3D(2100, 0, 0)));
    h.mergeProject(global);
    expectNear(h.componentAt(2)->segment(0)->stateAt(0)->SysStart.origin, AiPoint3D(100, 0, 0), 1e-9);
}

TEST(HRProject, RenameTablesAndMarkerLinks) {
    HrvData h;
    fillProjectOfOneComponent(h);
    h.addComponent(placedAt("X", AiPoint3D()));
    HRCompoTable all;
    h.fillComponentTable(all);
    HRCompoTable part(all.begin(), all.begin() + 1);
    EXPECT_FALSE(h.updateSimpleBySemiFixCompoRenameTable(HRCompoTable(), part));
    EXPECT_STREQ(h.componentAt(0)->Name.text(), "C");

    all[0].Name = "Deck";
    // A blank name in the table marks a component for deletion. The entries stand in component
    // order, so this one is X.
    all[1].Name = " ";
    h.Markers.at(3)->Compo = "X"; // the face marker now on the component to delete
    ASSERT_TRUE(h.applyRenameTable(all));
    ASSERT_EQ(h.componentCount(), 1);
    EXPECT_STREQ(h.componentAt(0)->Name.text(), "Deck");
    EXPECT_STREQ(h.Markers.at(1)->Compo.text(), "Deck");
    // The marker of the deleted component stays in the array with an emptied name, so the indexes
    // of the others do not shift.
    EXPECT_TRUE(h.Markers.at(3)->Name.isEmpty());
    EXPECT_STREQ(h.Markers.at(0)->Name.text(), "Fixed");
}

TEST(HRProject, RemovingAComponentFreesItAndDropsItFromTheAddedList) {
    HrvData h;
    AComponent* a = h.addComponent(placedAt("A", AiPoint3D()));
    AComponent* b = h.addComponent(placedAt("B", AiPoint3D()));
    h.AddedComponents = {a, b};
    AComponent stranger;
    // A pointer the project does not own, null included, gives -1 and changes nothing. This one
    // lives on the stack and must not be freed.
    EXPECT_EQ(h.removeComponent(&stranger), -1);
    EXPECT_EQ(h.removeComponent(nullptr), -1);
    EXPECT_EQ(h.componentCount(), 2);
    // From here on a points to freed memory and must not be used. AddedComponents holds plain
    // pointers, so the entry has to go as well, or a later walk through the list would follow it.
    EXPECT_EQ(h.removeComponent(a), 0);
    ASSERT_EQ(h.componentCount(), 1);
    EXPECT_EQ(h.componentAt(0), b);
    ASSERT_EQ(h.AddedComponents.size(), 1u);
    EXPECT_EQ(h.AddedComponents[0], b);
}

TEST(HRProject, MarkerStagesFromTheirLinks) {
    HrvData h;
    fillProjectOfOneComponent(h);
    HRSegment* s2 = h.componentAt(0)->segment(1);
    s2->TopoHintEnd = HRTopoHint{1, 1, 1, AiPoint2D(0.5, 0.2), AiPoint2D(1, 0), AiPoint2D(-1, 0)};
    h.Markers.at(3)->RefSys = 1;
    HRMarker lost = marker("Lost", HRMarkerType_Linked, AiPoint3D());
    lost.Compo = "C";
    lost.Seg = "S1";
    lost.Cp = "none";
    h.Markers.append(lost);
    HRMarker noItem = marker("NoItem", HRMarkerType_TimeList, AiPoint3D());
    noItem.RefName = "T9";
    h.Markers.append(noItem);
    HRMarker noCompo = marker("NoCompo", HRMarkerType_JointFace, AiPoint3D());
    noCompo.Compo = "Z";
    h.Markers.append(noCompo);
    // The result counts the markers whose link failed: Lost names no existing control point,
    // NoItem no time item and NoCompo no component.
    EXPECT_EQ(h.updateMarkerLinks(), 3);

    const HRMarker* linked = h.Markers.find("Linked");
    ASSERT_EQ(linked->Stages.size(), 2u); // AsCast and SetOut
    EXPECT_EQ(linked->Stages[0].Day, -1);
    expectNear(linked->Stages[1].Pos, AiPoint3D(0.5, 1, 0.5), 0.0);
    const HRMarker* face = h.Markers.find("Face");
    ASSERT_EQ(face->Stages.size(), 2u);
    // (0, 1, 0) on the face's hint system: centre (0, 0.5, 0.2), y axis along F1 - F0 turned to +y.
    expectNear(face->Stages[0].Pos, AiPoint3D(8, 1.5, 0.2), 1e-12);
    EXPECT_EQ(h.Markers.find("Lost")->Valid, 0);
    EXPECT_EQ(h.Markers.find("Fixed")->Valid, 1);

    HRMarkerArray own;
    own.append(*h.Markers.find("NoItem"));
    EXPECT_EQ(h.updateMarkerLinks(&own), 1);
}

TEST(HRProject, UniqueSegmentNamesAndBuildStepChecks) {
    HrvData h;
    AComponent* a = h.addComponent(makeLine("A", 2));
    AComponent* b = h.addComponent(makeLine("B", 3));
    // Names must be unique within a component, not across the project: A and B both keep an S1,
    // and the later one in each becomes 'S1 (1)'. The result is the number of segments renamed.
    a->segment(1)->Name = "S1";
    b->segment(2)->Name = "S1";
    EXPECT_EQ(h.makeSegmentNamesUnique(), 2);
    EXPECT_STREQ(a->segment(0)->Name.text(), "S1");
    EXPECT_STREQ(a->segment(1)->Name.text(), "S1 (1)");
    EXPECT_STREQ(b->segment(0)->Name.text(), "S1");
    EXPECT_STREQ(b->segment(2)->Name.text(), "S1 (1)");

    b->resizeBuildSteps(2, -1);
    b->BuildSteps[0].SegA = 0;
    b->BuildSteps[0].SegB = 2;
    b->BuildSteps[1].SegA = 1;
    // B has segments 0 to 2, so this range is out of bounds. It also covers preliminary segments,
    // yet the expected message speaks of the range alone, so the range has to be checked first.
    b->BuildSteps[1].SegB = 3;
    b->segment(1)->PrelimState = 1;
    b->segment(2)->PrelimState = 2;
    const struct {
        int k;
        bool ok;
        const char* message;
    } cases[] = {{-1, false, "No sequence left to build!"},
                 {2, false, "No sequence left to build!"},
                 {1, false, "Segment range of this step out of bounds!"},
                 {0, false,
                  "Segment 2 of component 'B' is yet preliminary!\nSegment 3 of component 'B' is yet preliminary!\n"
                  "Please update the component by transfer from lumVar!"}};
    for (const auto& c : cases) {
        AIString m;
        EXPECT_EQ(h.checkBuildStepSegments(m, b, c.k), c.ok) << c.k;
        EXPECT_STREQ(m.text(), c.message) << c.k;
    }
    b->segment(1)->PrelimState = 0;
    b->segment(2)->PrelimState = 0;
    AIString m;
    EXPECT_TRUE(h.checkBuildStepSegments(m, b, 0));
    EXPECT_TRUE(m.isEmpty());
}

TEST(HRProject, AxisSystemsAndPrecamberInJointAxes) {
    // Two segments with a bend of 90 degrees in plan; no axis directions yet.
    auto c = makeLine("C", 2);
    HRSegState* second = c->segment(1)->findSegState("AsCast");
    second->SysStart.origin.set(4, 0, 0);
    second->SysEnd.origin.set(4, 4, 0);
    for (int i = 0; i < 2; ++i) {
        HRSegment* s = c->segment(i);
        // Zero vectors stand for directions not given yet. deriveAxisSystems fills them and
        // returns true; once they are there it returns false.
        s->DirYStart = s->DirZStart = s->DirYEnd = s->DirZEnd = AiPoint3D();
    }
    ASSERT_TRUE(c->deriveAxisSystems());
    expectNear(c->segment(0)->DirYStart, AiPoint3D(0, 1, 0), 1e-12);
    expectNear(c->segment(1)->DirYEnd, AiPoint3D(-1, 0, 0), 1e-12);
    // At the free ends the y axis is square to its own segment. At the joint both segments share
    // the direction halfway between (0, 1, 0) and (-1, 0, 0): their sum (-1, 1, 0) scaled to
    // length 1.
    const double h = std::sqrt(0.5);
    expectNear(c->segment(0)->DirYEnd, AiPoint3D(-h, h, 0), 1e-12);
    expectNear(c->segment(1)->DirYStart, AiPoint3D(-h, h, 0), 1e-12);
    expectNear(c->segment(1)->DirZStart, AiPoint3D(0, 0, 1), 1e-12);
    EXPECT_FALSE(c->deriveAxisSystems()); // present now

    // The precamber table in joint axes: stored globally, read back the same; AsPlanned follows BaseUCC.
    for (int i = 0; i < 2; ++i) {
        HRSegment* s = c->segment(i);
        s->createSegState("BaseUCC")->setMovedCopyOf(*s->findSegState("AsCast"), CPLocSystem3D());
    }
    // The table has one entry for each joint and for both ends, so two segments need three, and a
    // table of two is refused.
    std::vector<HRPreCamInfo> table(3);
    table[1].Vec.set(0.01, 0.002, 0.03);
    table[1].alf = 0.1;
    table[2].Vec.set(0, 0, -0.02);
    EXPECT_FALSE(c->setPreCamInfoFromLocal(std::vector<HRPreCamInfo>(2)));
    ASSERT_TRUE(c->setPreCamInfoFromLocal(table));
    expectNear(c->segment(1)->PreCamEnd.Vec, AiPoint3D(0, 0, -0.02), 1e-12);
    // The joint's x axis is y cross z = (h, h, 0), so the entry becomes 0.01 * (h, h, 0) + 0.002 *
    // (-h, h, 0) with 0.03 in z, about (0.00566, 0.00849, 0.03).
    expectNear(c->segment(0)->PreCamEnd.Vec, AiPoint3D(-h * 0.002 + h * 0.01, h * 0.01 + h * 0.002, 0.03), 1e-12);
    std::vector<HRPreCamInfo> back;
    ASSERT_TRUE(c->getPreCamInfoLocal(back));
    ASSERT_EQ(back.size(), 3u);
    for (size_t j = 0; j < 3; ++j) {
        expectNear(back[j].Vec, table[j].Vec, 1e-12);
        EXPECT_DOUBLE_EQ(back[j].alf, table[j].alf);
    }
    ASSERT_TRUE(c->findStateItem("AsPlanned"));
    const HRSegState* planned = c->segment(1)->findSegState("AsPlanned");
    ASSERT_TRUE(planned);
    // The planned shape is BaseUCC less the precamber: the end at z = 0 with a precamber of -0.02
    // comes to 0.02.
    expectNear(planned->SysEnd.origin, AiPoint3D(4, 4, 0.02), 1e-12);
    AComponent none;
    EXPECT_FALSE(none.getPreCamInfoLocal(back));
    // A failed call empties the table, so the three entries of the call before are not left
    // behind.
    EXPECT_TRUE(back.empty());
}
