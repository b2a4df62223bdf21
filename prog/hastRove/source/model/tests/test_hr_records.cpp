/*
 * Checks the model's plain records and the project container: defaults, enumeration texts,
 * copying, resizing, state-name parsing, marker lookups and the XML readers. The tests share no
 * objects, so they can run in any order. Components come from makeComponent, which stores the
 * segment index in a point coordinate, so a copied value shows which segment it came from. Project
 * tests hand these components to an HrvData, which takes them by unique_ptr, and go on using the
 * raw pointers it returns. The reader tests build their DOM tags in memory, so they need no input
 * file.
 */
#include "model/hr_data.h"
#include "model/hr_records.h"

#include "ai_xmldom.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Ignores both arguments and counts the calls. A test can tell that a notification reached the
// frame, but not what it carried.
struct CountingFrame : HastRoveFrame {
    void projectChanged(bool, int) override { ++calls; }
    int calls = 0;
};

// Segments must exist before segment(i) is asked for, so the count is set first. With 3 segments
// and 2 steps the result has S0, S1 and S2, two joints between them, and two default build steps
// without names.
std::unique_ptr<AComponent> makeComponent(const char* name, int segments, int steps) {
    auto c = std::make_unique<AComponent>();
    c->Name = name;
    c->setSegmentCount(segments);
    // A negative step count would become a huge size_t here, so callers pass zero or more.
    c->BuildSteps.resize(static_cast<size_t>(steps));
    for (int i = 0; i < segments; ++i) {
        HRSegment* s = c->segment(i);
        s->Name.appendFormat("S%d", i);
        HRSegState* st = s->createSegState("AsCast");
        // The x coordinate carries the segment index: the third segment's point lies at x = 2,
        // which the deep-copy test reads back.
        st->Points.push_back({"CP1", AiPoint3D(i, 0, 0), 0.0, 0});
    }
    return c;
}

} // namespace

TEST(HRRecords, Defaults) {
    HRSegState state;
    EXPECT_DOUBLE_EQ(state.SysStart.dirY.y, 0.0); // all zero, not the identity
    HRShimDef joint;
    // Unlike the state's frame, a joint's system starts with a real y axis. The preview tests rely
    // on this when they set only its origin and expect no turn.
    EXPECT_DOUBLE_EQ(joint.LocSystem3D.dirY.y, 1.0);
    EXPECT_EQ(joint.ShimOnSegNewOrBridge, 1);
    EXPECT_EQ(joint.OnlyJointCP, 1);
    HRBuildStep step;
    // Segment indices start at 0, so -1 is what marks a step that has no segment yet.
    EXPECT_EQ(step.SegA, -1);
    EXPECT_EQ(step.StepCalc0.JointSysId, -1);
    HRBuildSet set;
    EXPECT_DOUBLE_EQ(set.Weight, 1.0);
    HRMarker marker;
    // Only the sum of the channels is checked: 150 each passes, but so would another split of 450.
    EXPECT_EQ(marker.Red + marker.Green + marker.Blue, 450);
    AComponent c;
    EXPECT_EQ(c.CurrSeqNo, -1);
    EXPECT_EQ(c.MiscInfo.ConsiderInputACCD, 7);
    EXPECT_EQ(c.SetOutInfo.ConsiderPrecamber, 1);
    HrvData data;
    // The same placeholder has to come back after clear(), which LookUpsDiagramsAndClear checks.
    EXPECT_STREQ(data.CompoAssemble.text(), "unknown");
    EXPECT_STREQ(data.CompoVisual.text(), "all");
    EXPECT_EQ(data.Settings.NumberOfDigits, 4);
    EXPECT_STREQ(data.ViewBaseCompoXmlList.name.text(), "ViewBaseCompoXmlList");
}

TEST(HRRecords, EnumerationTexts) {
    // The values 7, 8 and -1 sit on both edges of the valid range, so an index outside it must
    // give the fallback and not read past a table. The display text of state 5 ends in a blank
    // because the step number is appended to it, as in "Build sequence No 1".
    const struct {
        int v;
        const char* xml;
        const char* display;
    } states[] = {
        {0, "Init", "Initial state"},    {2, "ConfJoint", "Confirm joints"}, {5, "BuildSeq", "Build sequence No "},
        {7, "Finished", "All finished"}, {8, "unknown", "unknown"},          {-1, "unknown", "unknown"}};
    for (const auto& s : states) {
        EXPECT_STREQ(hrStateXmlName(s.v), s.xml);
        EXPECT_STREQ(hrStateDisplayName(s.v), s.display);
    }
    EXPECT_STREQ(hrTypeSystemName(2), "LocAxPlan");
    EXPECT_STREQ(hrTypeSystemName(3), "unknown");
    EXPECT_EQ(hrTypeSystemFromName("LocAx3D"), 1);
    // An unknown name falls back to 0, which is also a valid type, so a caller cannot detect a bad
    // name from the result.
    EXPECT_EQ(hrTypeSystemFromName("bogus"), 0);
    // This fallback has a capital letter, unlike the "unknown" of the other lookups, so a
    // comparison with one fixed text would miss it.
    EXPECT_STREQ(hrSideName(2), "Unknown");
    EXPECT_STREQ(hrMeanPointName(1), "Mean_E");
    EXPECT_STREQ(hrViewDirectionName(1), "Reverse view direction");
    EXPECT_STREQ(hrShimSurfaceName(0), "Surface Cent");
    EXPECT_STREQ(hrJointName(1), "JointB");
}

TEST(HRRecords, SegmentCountBuildsJointsTogether) {
    // Joints lie between neighbouring segments: 5 segments give 4 joints and 1 gives none. At 0
    // the joint count must stay 0 and not become -1, and -2 is treated like 0.
    const struct { int n, segments, joints; } cases[] = {{5, 5, 4}, {1, 1, 0}, {0, 0, 0}, {-2, 0, 0}};
    for (const auto& c : cases) {
        AComponent compo;
        // Starting from 3 makes the table cover growing as well as shrinking.
        compo.setSegmentCount(3);
        compo.setSegmentCount(c.n);
        EXPECT_EQ(compo.segmentCount(), c.segments);
        EXPECT_EQ(compo.jointCount(), c.joints);
        // The index equals the joint count, one past the last joint, and must give null even when
        // there are no joints.
        EXPECT_EQ(compo.joint(c.joints), nullptr);
    }
}

// Creating a state under an existing name returns the existing one, so names stay unique within a
// segment. Lookup is case-sensitive, while removal goes by address and not by name.
TEST(HRRecords, SegmentStatesAreLookedUpByExactName) {
    HRSegment seg;
    HRSegState* a = seg.createSegState("AsCast");
    EXPECT_EQ(seg.createSegState("AsCast"), a);
    EXPECT_EQ(seg.findSegState("Ascast"), nullptr);
    HRSegState* b = seg.createSegState("SetOut");
    HRSegState other;
    EXPECT_FALSE(seg.removeSegState(&other));
    // The pointer a must not be used after this call.
    EXPECT_TRUE(seg.removeSegState(a));
    EXPECT_EQ(seg.stateCount(), 1);
    // The address of b was taken before the removal. It must still hold, so removing one state may
    // not move the others.
    EXPECT_EQ(seg.stateAt(0), b);
}

// Covers three outcomes of assign(): parts that are copied, such as segments, joints, steps and
// the state list; parts the target keeps, such as OrigName; and parts that are not taken over,
// such as the workflow state.
TEST(HRRecords, AssignIsADeepCopyOfTheSharedParts) {
    auto src = makeComponent("Bridge A", 3, 2);
    src->OrigName = "orig-src";
    src->StateList.push_back(std::make_unique<HRStateListItem>());
    src->StateList.back()->Name = "AsCast";
    src->joint(1)->Active = 1;
    src->joint(1)->setAddShimCount(2);
    src->BuildSteps[1].Name = "Step two";
    src->SetOutInfo.SetOut.resize(3);
    src->State = HRState_Action;

    AComponent copy;
    copy.OrigName = "orig-copy";
    copy.SetOutInfo.SetOut.resize(1);
    ASSERT_TRUE(copy.assign(*src));
    EXPECT_STREQ(copy.Name.text(), "Bridge A");
    EXPECT_STREQ(copy.OrigName.text(), "orig-copy");
    // The source had 3 entries and the target 1, yet the result has none: the list is neither
    // copied nor kept.
    EXPECT_TRUE(copy.SetOutInfo.SetOut.empty());
    EXPECT_EQ(copy.State, 0);
    EXPECT_EQ(copy.CurrSeqNo, -1);
    ASSERT_EQ(copy.StateList.size(), 1u);
    // Items are held by unique_ptr, so the copy needs new objects. Equal addresses would mean two
    // owners of one item.
    EXPECT_NE(copy.StateList[0].get(), src->StateList[0].get());
    EXPECT_EQ(copy.joint(1)->addShimCount(), 2);
    EXPECT_STREQ(copy.BuildSteps[1].Name.text(), "Step two");

    // Changing the copy leaves the source alone.
    HRSegState* st = copy.segment(2)->findSegState("AsCast");
    ASSERT_NE(st, nullptr);
    EXPECT_NE(st, src->segment(2)->findSegState("AsCast"));
    // This point came over with x = 2. Setting it to 99 in the copy must leave the source at 2,
    // which a shared state would not.
    st->Points[0].Pos.x = 99.0;
    EXPECT_DOUBLE_EQ(src->segment(2)->findSegState("AsCast")->Points[0].Pos.x, 2.0);

    // A source without segments makes assign() return false, but the target has already gone from
    // 3 segments to 0. False therefore does not mean that the target was left alone.
    AComponent empty;
    EXPECT_FALSE(copy.assign(empty));
    EXPECT_EQ(copy.segmentCount(), 0);
}

// Joint shims are copied only between components with the same number of segments, here 4 against
// 4. A refused copy must write nothing, so joint 0 of the target stays inactive although the
// source's is active.
TEST(HRRecords, JointAndStepCopiesRefuseMismatches) {
    auto four = makeComponent("A", 4, 1);
    auto five = makeComponent("B", 5, 2);
    five->joint(0)->Active = 1;
    EXPECT_FALSE(four->copyJointShimsFrom(*five));
    EXPECT_EQ(four->joint(0)->Active, 0);
    auto other = makeComponent("C", 4, 1);
    other->joint(2)->CustomSys.TransCp = "T1";
    EXPECT_TRUE(four->copyJointShimsFrom(*other));
    EXPECT_STREQ(four->joint(2)->CustomSys.TransCp.text(), "T1");
    four->joint(2)->Active = 1;
    four->deactivateJointShims();
    EXPECT_EQ(four->joint(2)->Active, 0);

    other->BuildSteps[0].StepCalc1.Marker = "M1";
    // This source differs in both segment count and step count, so the refusal does not show which
    // of them decided it. The next call fails on the index alone, since both components have one
    // step.
    EXPECT_FALSE(four->copyStepCalcFrom(*five, 0));
    EXPECT_FALSE(four->copyStepCalcFrom(*other, 1));
    EXPECT_TRUE(four->copyStepCalcFrom(*other, 0));
    EXPECT_STREQ(four->BuildSteps[0].StepCalc1.Marker.text(), "M1");
}

TEST(HRRecords, ResizingRules) {
    HRShimDef joint;
    joint.setAddShimCount(2);
    joint.AddShims[0].CpName = "keep";
    // Asking for the current count again must not rebuild the array, or the entry named "keep"
    // would be lost.
    joint.setAddShimCount(2);
    EXPECT_STREQ(joint.AddShims[0].CpName.text(), "keep");
    joint.setAddShimCount(-1);
    EXPECT_EQ(joint.addShimCount(), 0);

    HRConstrSeqRaw raw;
    // The second size counts joint positions including both ends of the bridge, so 4 columns
    // belong to 3 segments. AComponent::jointCount() would give 2 for the same bridge.
    raw.resize(3, 4);
    ASSERT_EQ(raw.Stages.size(), 3u);
    EXPECT_EQ(raw.Stages[2].Defl.size(), 4u);
    EXPECT_EQ(raw.Stages[2].alf.size(), 4u);

    HRTimeHistItem item;
    item.setStageCount(2);
    item.Stages[1].Name = "keep";
    item.setStageCount(2);
    EXPECT_STREQ(item.Stages[1].Name.text(), "keep");
    HRTimeHistItem copy = item;
    EXPECT_EQ(copy.Count(), 2);
}

TEST(HRRecords, StepStateNames) {
    auto c = makeComponent("A", 2, 2);
    c->BuildSteps[1].Name = "Pier 3";
    // The index counts from 0 but the number in the name from 1: index 1 gives "ConstrSeq 2: Pier
    // 3". An index past the last step gives a fixed text and not an empty name.
    EXPECT_STREQ(c->stepStateName("ConstrSeq", 1).text(), "ConstrSeq 2: Pier 3");
    EXPECT_STREQ(c->stepStateName("Preview", 2).text(), "SeqNoOutOfBounds");
    // The day is found even behind other text with a colon. A name without a day gives -1 here,
    // whereas HRStateName::parse leaves Day at 0.
    EXPECT_EQ(hrStateNameDay("AsBuilt 1: Deck: D 14"), 14);
    EXPECT_EQ(hrStateNameDay("AsCast"), -1);
}

TEST(HRStateName, ParseTable) {
    // "ConstrSeq 2: D 14 Pier 3 " splits into the set, day 14 and stage "Pier 3", with the last
    // blank trimmed and the step number dropped. If the number or the day cannot be read, only the
    // set name is kept. SetOut takes no stage or day even when the text has them. Day 0 is
    // ambiguous, as "AsBuilt 1: D 0 x" really means day 0.
    const struct {
        const char* text;
        const char* geomSet;
        const char* stage;
        int day;
    } cases[] = {
        {"ConstrSeq 2: D 14 Pier 3 ", "ConstrSeq", "Pier 3", 14},
        {"AsBuilt 1: D 0 x", "AsBuilt", "x", 0},
        {"UCC 3: D -5", "UCC", "", -5},
        {"AsCast", "AsCast", "", 0},
        {"SetOut 2: D 5 y", "SetOut", "", 0},
        {"Preview x: D 5 y", "Preview", "", 0},
        {"Preview 1: D z y", "Preview", "", 0},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        HRStateName n;
        n.parse(c.text);
        EXPECT_STREQ(n.GeomSet.text(), c.geomSet) << c.text;
        EXPECT_STREQ(n.NameStage.text(), c.stage) << c.text;
        EXPECT_EQ(n.Day, c.day) << c.text;
    }
    HRStateName n;
    n.parse("Preview 1: D 10 deck");
    // Both the set and the day count: day 9 comes before the state's day 10 and fails, and another
    // set fails even on day 20.
    EXPECT_TRUE(n.matches("Preview", 10));
    EXPECT_FALSE(n.matches("Preview", 9));
    EXPECT_FALSE(n.matches("AsBuilt", 20));
    HRStateName cast;
    cast.parse("AsCast");
    // A state without a day matches whatever day is asked for, even one below the parsed Day of 0.
    EXPECT_TRUE(cast.matches("AsCast", -100));
}

TEST(HRStateName, XmlAttributes) {
    HRStateName n;
    n.parse("AsBuilt 2: D 7 Span 1");
    AIXmlDomTag tag(AIXML_DOM_TAG_NODE, nullptr);
    tag.setName("ViewCompoBase");
    n.writeToXml(&tag);
    HRStateName back;
    // Preset to a value other than 7, so the check proves that the attribute was read.
    back.Day = 3;
    back.readFromXml(&tag);
    EXPECT_STREQ(back.GeomSet.text(), "AsBuilt");
    EXPECT_STREQ(back.NameStage.text(), "Span 1");
    EXPECT_EQ(back.Day, 7);
    // A null tag resets the record and does not keep the values read before.
    back.readFromXml(nullptr);
    EXPECT_TRUE(back.GeomSet.isEmpty());
    EXPECT_EQ(back.Day, 0);
}

TEST(HRMarkers, StagePositionsAndReferences) {
    HRMarkerArray markers;
    markers.setCount(2);
    HRMarker* def = markers.at(0);
    def->Name = "M";
    def->Pos.set(1, 2, 3);
    HRMarker* face = markers.at(1);
    face->Name = "F";
    face->Type = HRMarkerType_JointFace;
    // A deliberately non-zero base that must not appear in the result: stage S20 gives (0, 0, 2)
    // and not (5, 5, 7).
    face->Pos.set(5, 5, 5);
    face->Stages.push_back({10, "S10", AiPoint3D(0, 0, 1)});
    face->Stages.push_back({20, "S20", AiPoint3D(0, 0, 2)});

    AiPoint3D p;
    EXPECT_TRUE(markers.stagePosition("M", "", p));
    EXPECT_DOUBLE_EQ(p.z, 3.0);
    EXPECT_TRUE(markers.stagePosition("F", "S20", p));
    EXPECT_DOUBLE_EQ(p.x, 0.0); // a joint-face marker starts at 0
    EXPECT_DOUBLE_EQ(p.z, 2.0);
    // Without a stage a joint-face marker has no position, while the plain marker "M" returns its
    // own. The output point says nothing when the call fails.
    EXPECT_FALSE(markers.stagePosition("F", "", p));
    EXPECT_FALSE(markers.stagePosition("X", "", p));
    // The search is strictly after the given day, so day 20 does not find the stage of day 20.
    EXPECT_EQ(face->findStageAfterDay(10)->Day, 20);
    EXPECT_EQ(face->findStageAfterDay(20), nullptr);

    HRMarkerArray copy;
    copy.copyFrom(markers);
    EXPECT_EQ(copy.find("F")->Stages.size(), 2u);

    HRMarkerRef ref;
    // The text before "=>" is the marker and the text after it the stage. join() leaves the
    // separator out when the stage is empty, so "Plain" survives the round trip.
    ref.split("M=>S10");
    EXPECT_STREQ(ref.MarkerName.text(), "M");
    EXPECT_STREQ(ref.StageName.text(), "S10");
    EXPECT_STREQ(ref.join().text(), "M=>S10");
    ref.split("Plain");
    EXPECT_STREQ(ref.MarkerName.text(), "Plain");
    EXPECT_TRUE(ref.StageName.isEmpty());
    EXPECT_STREQ(ref.join().text(), "Plain");

    HRNameTextList names;
    names.append("a", "1");
    names.append("a", "2");
    AIString out = "x";
    // With duplicate names the first entry wins. A failed lookup leaves the output as it was, so a
    // caller can preset a default.
    EXPECT_TRUE(names.lookup("a", out));
    EXPECT_STREQ(out.text(), "1");
    EXPECT_FALSE(names.lookup("b", out));
    EXPECT_STREQ(out.text(), "1");
}

TEST(HrvData, WorkflowTexts) {
    // seq counts from 0 and the texts from 1: seq 0 in state 5 reads "Build sequence No 1". After
    // the last step, seq 1 of 2, the next text is "All finished" and no action is offered. State 9
    // has no text of its own but still gives "All done" as the next one.
    const struct {
        int state, seq, steps;
        const char* current;
        const char* next;
    } cases[] = {
        {0, -1, 2, "Initial state", "AsCast"},
        {3, -1, 2, "SettingOut", "Construction sequence"},
        {4, -1, 2, "Construction sequence", "Build sequence No 1"},
        {5, 0, 2, "Build sequence No 1", "Action at sequence No 1"},
        {5, 1, 2, "Build sequence No 2", "All finished"},
        {6, 0, 2, "Action at sequence No 1", "Build sequence No 2"},
        {7, 1, 2, "All finished", "All done"},
        {9, 1, 2, "unknown", "All done"},
    };
    for (const auto& c : cases) {
        HrvData data;
        AComponent* compo = data.addComponent(makeComponent("A", 2, c.steps));
        compo->State = c.state;
        compo->CurrSeqNo = c.seq;
        // The texts describe the component with this name, so without this line the outputs would
        // stay unwritten, as the last part of the test shows.
        data.CompoAssemble = "A";
        AIString current, next;
        data.getCurrentStateText(current);
        data.getNextStepText(next);
        EXPECT_STREQ(current.text(), c.current) << c.state;
        EXPECT_STREQ(next.text(), c.next) << c.state;
    }
    HrvData none;
    AIString keep = "kept";
    none.getCurrentStateText(keep);
    EXPECT_STREQ(keep.text(), "kept");
}

TEST(HrvData, LookUpsDiagramsAndClear) {
    HrvData data;
    CountingFrame frame;
    data.notifyFrameChanged(); // no frame: nothing happens
    data.Frame = &frame;
    data.addComponent(makeComponent("A", 2, 0));
    AComponent* b = data.addComponent(makeComponent("B", 1, 0));
    // A second "A" on purpose: findComponent returns the first in the project, while
    // findComponentInList sees only the list it is given and returns this one.
    data.addComponent(makeComponent("A", 1, 0));
    data.AddedComponents.push_back(b);
    data.AddedComponents.push_back(data.componentAt(2));
    EXPECT_EQ(data.findComponent("A"), data.componentAt(0));
    EXPECT_EQ(data.findComponent("a"), nullptr);
    EXPECT_EQ(findComponentInList(data.AddedComponents, "A"), data.componentAt(2));
    HRCompoTable before, added;
    // The split goes by object and not by name: the first "A" counts as present before, although
    // an added component has the same name.
    data.splitComponentTables(before, added);
    EXPECT_EQ(before.size(), 1u);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].Compo, b);

    AiGlDiagramDef* d1 = data.newDiagram();
    AiGlDiagramDef* d2 = data.newDiagram();
    EXPECT_EQ(d1->id, 1);
    EXPECT_EQ(d2->id, 2);
    EXPECT_EQ(d2->appearance.sizeX, 500);
    EXPECT_EQ(d2->selData.project, &data);
    EXPECT_EQ(d2->selData.diagramKind, 1) << "a 2D diagram: its window gets a canvas";
    EXPECT_EQ(data.findDiagramAlt(2, 1), d2);
    // This lookup takes a position from 0, not an id: the diagram with id 2 exists, but position 2
    // is past the end.
    EXPECT_EQ(data.getDiagramItem(2), nullptr);
    d1->name = "first";
    AIStringList names;
    data.listDiagramNames(names);
    EXPECT_EQ(names.count(-1), 1);

    data.setModified(true, 0);
    data.notifyFrameChanged();
    // setModified() notifies the frame by itself, so together with the direct call this makes 2.
    EXPECT_EQ(frame.calls, 2);

    data.Settings.NumberOfDigits = 2;
    data.Settings.GlobalOffset.set(1, 2, 3);
    data.Settings.GlobalOffsetFlag = 1;
    data.CompoAssemble = "A";
    data.ViewBaseCompoXmlList.addChildTag("ViewBaseCompoXml", nullptr);
    // Clearing destroys the components and diagrams, so b, d1 and d2 must not be used below.
    // AddedComponents holds plain pointers to those components and has to be emptied with them.
    // The digit setting stays, while the global offset belongs to the project and goes.
    data.clear();
    EXPECT_EQ(data.componentCount(), 0);
    EXPECT_TRUE(data.AddedComponents.empty());
    EXPECT_EQ(data.findDiagram(1), nullptr);
    EXPECT_STREQ(data.CompoAssemble.text(), "unknown");
    EXPECT_EQ(data.Settings.NumberOfDigits, 2);
    EXPECT_EQ(data.Settings.GlobalOffsetFlag, 0);
    EXPECT_DOUBLE_EQ(data.Settings.GlobalOffset.z, 0.0);
    EXPECT_EQ(data.ViewBaseCompoXmlList.firstChild, nullptr);
    EXPECT_EQ(data.newDiagram()->id, 1);
}

namespace {

// Only the x values vary, so a test can tell the pairs apart. xEn goes through the numeric
// overload of addAttribute and the others are written as text.
void addPair(AIXmlDomTag* boundary, const char* xSt, double en) {
    AIXmlDomTag* p = boundary->addChildTag("PosStEn", nullptr);
    p->addAttribute("xSt", xSt);
    p->addAttribute("ySt", "2");
    p->addAttribute("zSt", "3");
    p->addAttribute("xEn", en, 0);
    p->addAttribute("yEn", "5");
    p->addAttribute("zEn", "6");
}

} // namespace

// The three outlines hold 1, 2 and 0 pairs, so the reader has to keep pairs with their own
// boundary and may not drop the empty one. The sub-segment read here stays in the state, and the
// failing reads below are measured against it.
TEST(HRReaders, SubSegmentsReadWholeOrNotAtAll) {
    AIXmlDomTag sub(AIXML_DOM_TAG_NODE, nullptr);
    sub.setName("Sub");
    AIXmlDomTag* s = sub.addChildTag("SubSegment", nullptr);
    s->addAttribute("StationSt", "10");
    s->addAttribute("StationEn", "14.5");
    addPair(s->addChildTag("Boundary", nullptr), "1", 4.0);
    AIXmlDomTag* b2 = s->addChildTag("Boundary", nullptr);
    addPair(b2, "1.5", 4.5);
    addPair(b2, "1.75", 4.75);
    s->addChildTag("Boundary", nullptr); // an empty outline stays an empty boundary

    HRSegState state;
    EXPECT_FALSE(state.readSubSegments(nullptr));
    ASSERT_TRUE(state.readSubSegments(&sub));
    ASSERT_EQ(state.Outlines.size(), 1u);
    const HRSubSegment& r = state.Outlines[0];
    EXPECT_DOUBLE_EQ(r.StationEn, 14.5);
    ASSERT_EQ(r.Boundaries.size(), 3u);
    ASSERT_EQ(r.Boundaries[1].size(), 2u);
    EXPECT_DOUBLE_EQ(r.Boundaries[1][1].Start.x, 1.75);
    EXPECT_DOUBLE_EQ(r.Boundaries[1][1].End.z, 6.0);
    EXPECT_TRUE(r.Boundaries[2].empty());

    // A bad value in a later sub-segment: nothing of the element is appended.
    struct Case {
        // A value can be refused for more than its syntax: "inf" is a number to common parsers but
        // no usable coordinate.
        const char* what;
        const char* stationSt;
        const char* xSt;
    } cases[] = {{"not a number", "10", "abc"},
                 {"infinite", "10", "inf"},
                 {"missing station", nullptr, "1"},
                 {"missing coordinate", "10", nullptr}};
    for (const Case& c : cases) {
        AIXmlDomTag bad(AIXML_DOM_TAG_NODE, nullptr);
        AIXmlDomTag* good = bad.addChildTag("SubSegment", nullptr);
        // This first sub-segment is complete. A reader that appended as it went would leave 2
        // outlines, not 1.
        good->addAttribute("StationSt", "0");
        good->addAttribute("StationEn", "1");
        AIXmlDomTag* t = bad.addChildTag("SubSegment", nullptr);
        // A null entry in the table leaves the attribute out, which is how the two "missing" cases
        // arise.
        if (c.stationSt)
            t->addAttribute("StationSt", c.stationSt);
        t->addAttribute("StationEn", "2");
        AIXmlDomTag* p = t->addChildTag("Boundary", nullptr)->addChildTag("PosStEn", nullptr);
        if (c.xSt)
            p->addAttribute("xSt", c.xSt);
        for (const char* a : {"ySt", "zSt", "xEn", "yEn", "zEn"})
            p->addAttribute(a, "0");
        EXPECT_FALSE(state.readSubSegments(&bad)) << c.what;
        EXPECT_EQ(state.Outlines.size(), 1u) << c.what;
    }
}

// Index 0 takes the start records and index 1 the end records. The global record fills Vec and
// alf, the pivot record y and z, and each may be absent.
TEST(HRReaders, PrecamberFromTransfer) {
    AIXmlDomTag seg(AIXML_DOM_TAG_NODE, nullptr);
    seg.setName("Segment");
    AIXmlDomTag* g = seg.addChildTag("PreCamberGlobEnd", nullptr);
    for (const char* a : {"x", "y", "z"})
        g->addAttribute(a, "0.25");
    g->addAttribute("alf", "-1.5");
    AIXmlDomTag* p = seg.addChildTag("PreCamberPivStart", nullptr);
    p->addAttribute("y", "2");
    p->addAttribute("z", "3");

    HRPreCamInfo out[2];
    // The value 7 marks fields that the input does not cover, so they can be seen to keep their
    // old content.
    out[0].Vec.set(7, 7, 7);
    out[0].alf = 7;
    EXPECT_FALSE(readPreCamInfoFromTransfer(nullptr, out));
    ASSERT_TRUE(readPreCamInfoFromTransfer(&seg, out));
    EXPECT_DOUBLE_EQ(out[0].Vec.x, 7.0); // no PreCamberGlobStart: kept
    EXPECT_DOUBLE_EQ(out[0].alf, 7.0);
    EXPECT_DOUBLE_EQ(out[0].y, 2.0);
    EXPECT_DOUBLE_EQ(out[0].z, 3.0);
    EXPECT_DOUBLE_EQ(out[1].Vec.y, 0.25);
    EXPECT_DOUBLE_EQ(out[1].alf, -1.5);

    // A bad value in the end record leaves the start record too as it was.
    AIXmlDomTag bad(AIXML_DOM_TAG_NODE, nullptr);
    AIXmlDomTag* ps = bad.addChildTag("PreCamberPivStart", nullptr);
    ps->addAttribute("y", "5");
    ps->addAttribute("z", "5");
    AIXmlDomTag* ge = bad.addChildTag("PreCamberGlobEnd", nullptr);
    for (const char* a : {"x", "y", "z"})
        ge->addAttribute(a, "1");
    ge->addAttribute("alf", "nan");
    // Works on copies of the good result. The valid start record with y = 5 must not get through,
    // so y stays 2.
    HRPreCamInfo again[2] = {out[0], out[1]};
    EXPECT_FALSE(readPreCamInfoFromTransfer(&bad, again));
    EXPECT_DOUBLE_EQ(again[0].y, 2.0);
    EXPECT_DOUBLE_EQ(again[1].Vec.x, 0.25);
    EXPECT_DOUBLE_EQ(again[1].alf, -1.5);
}
