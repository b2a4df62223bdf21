/*
 * Checks CYCumulData, with its diagram and filter lists and its equipment queries, and
 * CYGlobPointsSystem on data built in memory. Fakes for the frame, the mould view and the history
 * are plugged into the model's pointers; frame and view write into one shared Calls log, so a test
 * can compare which notifications went out and in what order across the two. addSegment supplies
 * segments with a given state, mould and station, and the tests then change single fields before
 * they query the model. Each test builds its own objects, so no state carries over from one to the
 * next.
 */
#include "model/cy_cumuldata.h"
#include "model/cy_segstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every call the model makes on its frame and views.
struct Calls {
    // Kept in call order, with arguments written into the text where a test compares them, as in
    // "realign M1 2".
    std::vector<std::string> log;
};

// Only setModified, realignSegmentsOfMould and refreshCastYardTab leave an entry in the log. The
// other overrides do nothing or return false or 0, so an exact comparison of the log says nothing
// about calls to them.
class FakeFrame : public LumVarFrame {
public:
    // The log is held by reference, so the Calls object must be declared before the frame and
    // outlive it.
    explicit FakeFrame(Calls& calls) : m_calls(calls) {}
    void setModified() override { m_calls.log.push_back("setModified"); }
    void showPane(int) override {}
    bool startNextStep(FinSegment*, int&) override { return false; }
    bool acceptStep(FinSegment*, int) override { return false; }
    bool cancelStep() override { return false; }
    bool correctLastStep(FinSegment*, int&, int&) override { return false; }
    bool clearStep(FinSegment*) override { return false; }
    // Name and flag go into the entry so that a test can see the segment's mould name and the
    // caller's flag arrive unchanged.
    int realignSegmentsOfMould(const AIString& name, int flag) override {
        m_calls.log.push_back(std::string("realign ") + name.text() + " " + std::to_string(flag));
        return 0;
    }
    int realignSegmentsOfSurveyStation(const AIString&) override { return 0; }
    int realignSegmentsOfJointBulkhead(const AIString&) override { return 0; }
    void autoSaveAfterAccept() override {}
    void refreshCastYardTab() override { m_calls.log.push_back("refreshCastYardTab"); }

private:
    Calls& m_calls;
};

// Writes into the same log as the frame, which makes the place of the view refresh among the frame
// calls checkable. fitViewAnimated is not recorded.
class FakeMouldView : public GlMould {
public:
    explicit FakeMouldView(Calls& calls) : m_calls(calls) {}
    void refreshView() override { m_calls.log.push_back("mouldView refresh"); }
    void fitViewAnimated() override {}

private:
    Calls& m_calls;
};

// Keeps each record as "action|remark" in a list of its own, apart from the Calls log, so history
// entries do not disturb comparisons of the frame calls.
class FakeHistory : public AiHistoryDummy {
public:
    void addRecord(const char* action, const char* remark) override {
        lines.push_back(std::string(action) + "|" + remark);
    }
    std::vector<std::string> lines;
};

// Appends a segment to the cast yard and returns it for further changes. Index 4 gives the name
// "Seg4" and the base name "Base4". The joint bulkhead starts as "Primitive", which the equipment
// counts leave out until a test sets another name.
FinSegment* addSegment(CYCumulData& model, int index, int state, const char* mould, const char* station = "S1") {
    // The control point test needs both sub(0) and sub(1) of a segment built this way.
    FinSegment* seg = new FinSegment(3.0, 2, index);
    seg->m_name.appendFormat("Seg%d", index);
    seg->m_baseName.appendFormat("Base%d", index);
    seg->m_state = state;
    seg->m_mouldName = mould;
    seg->m_surveName = station;
    seg->m_jointBHName = "Primitive";
    model.m_castYard.m_segments.append(seg);
    return seg;
}

} // namespace

TEST(CYCumulData, NewModelDefaults) {
    CYCumulData model;
    int off = 0;
    // Counting the zeros first and then naming switches 4 and 14 proves that all other switches
    // start nonzero, without listing them.
    for (int i = 0; i < kCyViewSwitchCount; ++i)
        if (model.m_viewSwitches[i] == 0)
            ++off;
    EXPECT_EQ(off, 2);
    EXPECT_EQ(model.m_viewSwitches[4], 0);
    EXPECT_EQ(model.m_viewSwitches[14], 0);
    for (int i = 0; i < kCySliderCount; ++i) {
        EXPECT_EQ(model.m_sliderExag[i], 0);
        EXPECT_EQ(model.m_exagFactors[i], 1.0);
    }
    // The settings point back into the model that holds them, so this must be the address of the
    // same model's cast yard.
    EXPECT_EQ(model.m_settings.m_castYardData, &model.m_castYard);
    EXPECT_EQ(model.m_diagramIdCounter, 0);
    EXPECT_EQ(model.m_slotCount, 0);
    EXPECT_EQ(model.m_slots, nullptr);
    EXPECT_EQ(model.m_glBaseDialog.sizeX, -1);
    EXPECT_EQ(model.m_mainCamera.glTransLength, 1.0);
    EXPECT_EQ(model.m_globPointsSystem.m_sys.dirY.y, 1.0);
    EXPECT_EQ(model.m_castReportDumps.firstChild, nullptr);
}

// Puts something into each part of the model, calls clear() once and compares. Crews, survey
// teams, m_seqTags, version texts, mask names, camera and frame pointer have to survive;
// equipment, segments, bridges, slots, diagrams, filters and the project's own names have to go.
TEST(CYCumulData, ClearEmptiesTheProjectAndKeepsWhatSurvives) {
    CYCumulData model;
    Calls calls;
    FakeFrame frame(calls);
    model.m_frame = &frame;
    model.m_castYard.m_castCrews.appendNew()->m_name = "Crew";
    model.m_castYard.m_survTeams.appendNew()->m_name = "Team";
    model.m_castYard.m_moulds.appendNew();
    model.m_castYard.m_jointBulkheads.appendNew();
    model.m_castYard.m_surveyStations.appendNew();
    model.m_castYard.m_guidePipes.appendNew();
    addSegment(model, 1, FinSegState_AsCast, "M1");
    model.m_bridges.appendNew()->m_name = "B1";
    // Points into the bridge list, so it would dangle once the bridges are gone; clear() has to
    // set it to null as well.
    model.m_currentBridge = &model.m_bridges.first()->item;
    // The same text goes into both lists because clear() treats them differently: m_seqTags keeps
    // its entry, m_activeSeqTags is emptied.
    model.m_seqTags.append("B1: S1", -1);
    model.m_activeSeqTags.append("B1: S1", -1);
    model.m_castTemplates.appendNew();
    // A new model has no slot array, so it must be allocated before a slot is filled. The slot
    // then refers to a cast yard segment, which is why the array may not outlast the segments in
    // clear().
    model.allocSlotArray(3);
    model.m_slots[0] = model.m_castYard.m_segments.first()->item;
    model.m_castSeqName = "S1";
    model.addDiagram()->name = "D";
    cyAddFilter(model.m_filters, "F");
    model.m_addPointTemplates.appendNew()->m_name = "T";
    model.m_castReportDumps.addChildTag("TAZULumVarDataDump", nullptr);
    model.m_projName = "Project";
    model.m_transferFileName = "a.xtb";
    model.m_tirNakVersion = "5.1";
    model.m_transferVersion = "TazuTransV004";
    model.m_maskNames[0] = "HZ";
    model.m_mainCamera.glTransLength = 7.0;

    model.clear();
    EXPECT_EQ(model.m_castYard.m_castCrews.count(), 1);
    EXPECT_EQ(model.m_castYard.m_survTeams.count(), 1);
    EXPECT_EQ(model.m_castYard.m_moulds.count(), 0);
    EXPECT_EQ(model.m_castYard.m_jointBulkheads.count(), 0);
    EXPECT_EQ(model.m_castYard.m_surveyStations.count(), 0);
    EXPECT_EQ(model.m_castYard.m_guidePipes.count(), 0);
    EXPECT_EQ(model.m_castYard.m_segments.count(), 0);
    EXPECT_EQ(model.m_bridges.count(), 0);
    EXPECT_EQ(model.m_currentBridge, nullptr);
    EXPECT_EQ(model.m_seqTags.count(-1), 1);
    EXPECT_EQ(model.m_activeSeqTags.count(-1), 0);
    EXPECT_EQ(model.m_castTemplates.count(), 0);
    EXPECT_EQ(model.m_slotCount, 0);
    EXPECT_EQ(model.m_slots, nullptr);
    EXPECT_TRUE(model.m_castSeqName.isEmpty());
    EXPECT_TRUE(model.m_diagrams.empty());
    EXPECT_EQ(model.m_diagramIdCounter, 0);
    EXPECT_TRUE(model.m_filters.empty());
    EXPECT_EQ(model.m_addPointTemplates.count(), 0);
    EXPECT_EQ(model.m_castReportDumps.firstChild, nullptr);
    EXPECT_TRUE(model.m_projName.isEmpty());
    EXPECT_TRUE(model.m_transferFileName.isEmpty());
    EXPECT_TRUE(model.m_tirNakVersion == "5.1");
    EXPECT_TRUE(model.m_transferVersion == "TazuTransV004");
    EXPECT_TRUE(model.m_maskNames[0] == "HZ");
    EXPECT_EQ(model.m_mainCamera.glTransLength, 7.0);
    EXPECT_EQ(model.m_frame, &frame);
    // The frame is attached during clear(), yet clearing by itself must neither report a
    // modification nor refresh the tab.
    EXPECT_TRUE(calls.log.empty());
    // The diagram added before clear() had taken id 1; getting 1 again shows that the counter
    // restarted along with the emptied list.
    EXPECT_EQ(model.addDiagram()->id, 1);
}

TEST(CYCumulData, NotificationsReachOnlyAttachedInterfaces) {
    CYCumulData model;
    FinSegment* seg = addSegment(model, 1, FinSegState_AlignMould, "M1");
    // Nothing attached: no call, "not done".
    EXPECT_FALSE(model.markModified());
    // No result is checked for these three calls; the point is that they run through without an
    // interface to call.
    model.setModified(true, 0);
    model.addHistory("Accept", "remark");
    model.mouldChangedBySegment(seg, 1);

    Calls calls;
    FakeFrame frame(calls);
    FakeMouldView view(calls);
    FakeHistory history;
    model.m_frame = &frame;
    model.m_history = &history;
    EXPECT_TRUE(model.markModified());
    model.setModified(true, 0);
    // One entry comes from markModified and one from setModified: the second call is passed on
    // although the first has already reported a change.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"setModified", "setModified"}));
    model.addHistory("Accept", "remark");
    EXPECT_EQ(history.lines, std::vector<std::string>{"Accept|remark"});

    calls.log.clear();
    // A second argument of 0 and a null segment each end the call before anything is sent,
    // setModified included.
    model.mouldChangedBySegment(seg, 0);
    model.mouldChangedBySegment(nullptr, 1);
    EXPECT_TRUE(calls.log.empty());
    // The mould name is taken from the segment and the 2 is handed on as the flag. The realignment
    // comes first and setModified last; without a mould view its refresh is simply left out.
    model.mouldChangedBySegment(seg, 2);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"realign M1 2", "refreshCastYardTab", "setModified"}));
    calls.log.clear();
    // Once a view is attached, its refresh comes after the realignment and the tab refresh but
    // still before setModified.
    model.m_glMould = &view;
    model.mouldChangedBySegment(seg, 1);
    EXPECT_EQ(calls.log,
              (std::vector<std::string>{"realign M1 1", "refreshCastYardTab", "mouldView refresh", "setModified"}));
}

// Appends one dump twice and reads the copies back through attribute, child tag and text.
// Addresses that differ from the source and from each other show that each append makes a new tag
// instead of linking the given one.
TEST(CyAppendTagCopy, CopiesDeeplyAndIgnoresNull) {
    AIXmlDomTag source;
    AIXmlDomTag* dump = source.addChildTag("TAZULumVarDataDump", nullptr);
    dump->addAttribute("ProjName", "P");
    dump->addChildTag("Seg", nullptr)->addText("text");
    AIXmlDomTag target;
    cyAppendTagCopy(nullptr, dump);
    cyAppendTagCopy(&target, nullptr);
    EXPECT_EQ(target.firstChild, nullptr);
    cyAppendTagCopy(&target, dump);
    cyAppendTagCopy(&target, dump);
    ASSERT_NE(target.firstChild, nullptr);
    EXPECT_NE(target.firstChild, dump);
    EXPECT_STREQ(target.lastChild->getAttribute("ProjName"), "P");
    AIString text;
    // The text sits in a child of the copied tag, so reading it back proves that the copy goes
    // below the top level and does not stop at the attributes.
    ASSERT_TRUE(target.firstChild->findChildTag("Seg", nullptr)->getText(text));
    EXPECT_TRUE(text == "text");
    // Equal addresses here would mean a single child, that is, a lost second append.
    EXPECT_NE(target.firstChild, target.lastChild);
}

TEST(CYCumulDataDiagrams, ListsOfDefinitionsAndFilters) {
    CYCumulData model;
    AiGlDiagramDef* a = model.addDiagram();
    AiGlDiagramDef* b = model.addDiagram();
    EXPECT_EQ(a->id, 1);
    EXPECT_EQ(b->id, 2);
    // The selection data of a new diagram must refer to the model that created it.
    EXPECT_EQ(a->selData.project, &model);
    EXPECT_EQ(a->selData.filterEnabled, 0);
    EXPECT_EQ(a->appearance.sizeX, 500);
    EXPECT_EQ(a->appearance.sizeY, 500);
    EXPECT_EQ(model.findDiagram(2), b);
    EXPECT_EQ(model.findDiagramAlt(1, 2), a);
    EXPECT_EQ(model.findDiagram(3), nullptr);
    // diagramAt takes a position from 0 while findDiagram takes the id from 1, so position 1 holds
    // the diagram with id 2. Positions outside the list, here 2 and -1, give null.
    EXPECT_EQ(model.diagramAt(1), b);
    EXPECT_EQ(model.diagramAt(2), nullptr);
    EXPECT_EQ(model.diagramAt(-1), nullptr);

    a->name = "Heights";
    // A name made of blanks counts as no name, which leaves "Heights" as the only one listed.
    b->name = "  ";
    AIStringList names;
    // The leftover entry shows that getDiagramNames empties the list before filling it.
    names.append("old", -1);
    model.getDiagramNames(names);
    ASSERT_EQ(names.count(-1), 1);
    EXPECT_TRUE(names.first()->text == "Heights");

    cyAddFilter(model.m_filters, "F1");
    cyAddFilter(model.m_filters, "F2");
    model.getFilterNames(names);
    EXPECT_EQ(names.count(-1), 2);
    EXPECT_TRUE(names.first()->text == "F1");

    model.getItemNames(&names, CYItemNames_Filters);
    EXPECT_EQ(names.count(-1), 2);
    model.getItemNames(&names, CYItemNames_DataStates);
    ASSERT_EQ(names.count(-1), kCyDataStateCount);
    EXPECT_TRUE(names.first()->text == "Casting curve");
    // Kind 2 yields no names here, yet the list is still emptied, so the data state texts from the
    // call before do not linger. A null list must be tolerated too.
    model.getItemNames(&names, 2);
    EXPECT_EQ(names.count(-1), 0);
    model.getItemNames(nullptr, 1);
    EXPECT_STREQ(cyDataStateText(8), "unknown");
}

TEST(CYCumulDataDiagrams, ControlPointNamesOnceEach) {
    CYCumulData model;
    FinSegment* s1 = addSegment(model, 1, 0, "M1");
    FinSegment* s2 = addSegment(model, 2, 0, "M1");
    s1->sub(0).m_cps.appendNew()->m_name = "A";
    s1->sub(1).m_cps.appendNew()->m_name = "B";
    s2->sub(0).m_cps.appendNew()->m_name = "A";
    s2->sub(1).m_cps.appendNew()->m_name = "C";
    AIStringList names;
    names.append("C", -1);
    // Four points named A, B, A and C give three names; the C already in the list must not lead to
    // a fourth.
    model.getControlPointNames(&names);
    EXPECT_EQ(names.count(-1), 3);
    model.getControlPointNames(nullptr);
}

TEST(CYCumulDataQueries, CountsAndFindersOverSegmentsInAMould) {
    CYCumulData model;
    // Segments 1 and 2 share mould M in the two states that count as being in a mould. Segment 3
    // has such a state but sits in "Local", segment 4 is already past it, and segment 5 is alone
    // in N with its own station.
    FinSegment* a = addSegment(model, 1, FinSegState_AlignMould, "M");
    FinSegment* b = addSegment(model, 2, FinSegState_PreCastSurvey, "M");
    FinSegment* local = addSegment(model, 3, FinSegState_AlignMould, "Local", "S1");
    FinSegment* cast = addSegment(model, 4, FinSegState_AsCast, "N");
    FinSegment* single = addSegment(model, 5, FinSegState_AlignMould, "N", "S2");
    a->m_jointBHName = "JB";
    local->m_jointBHName = "JB";

    EXPECT_EQ(model.countSegmentsInMould("M"), 2);
    // The finder answers only when the choice is unique: M holds two segments, which gives null.
    // In N the cast segment 4 does not count, which leaves segment 5.
    EXPECT_EQ(model.findSegmentInMould("M"), nullptr);
    EXPECT_EQ(model.findSegmentInMould("N"), single);
    EXPECT_EQ(model.findSegmentInMould("Local"), nullptr);
    EXPECT_EQ(model.findSegmentInMould(nullptr), nullptr);
    EXPECT_EQ(model.countSegmentsInMould("Local"), 0);
    // Without a name the count covers all moulds but "Local": segments 1, 2 and 5 make 3.
    EXPECT_EQ(model.countSegmentsInMould(), 3);
    // The segment in the "Local" mould is not counted for its survey station.
    EXPECT_EQ(model.countSegmentsUsingSurveyStation("S1"), 2);
    EXPECT_EQ(model.countSegmentsUsingSurveyStation("S2"), 1);
    // Unlike the mould and station counts, this one includes the segment in the "Local" mould, so
    // segments 1 and 3 make 2. "Primitive" gives 0 even when asked for by name, and the count
    // without a name leaves it out as well.
    EXPECT_EQ(model.countSegmentsUsingJointBH("JB"), 2);
    EXPECT_EQ(model.countSegmentsUsingJointBH("Primitive"), 0);
    EXPECT_EQ(model.countSegmentsUsingJointBH(), 2);

    CpPosGlobLines* line = a->m_cpPosGlobLinesAll.appendNew();
    line->m_pipeName = "P1";
    a->m_cpPosGlobLinesAll.appendNew()->m_pipeName = "P2";
    CpPosTargLines* target = b->m_cpPosTargLinesAll.appendNew();
    target->m_pipeName = "P1";
    CpPosTargLines* skipped = b->m_cpPosTargLinesAll.appendNew();
    skipped->m_pipeName = "P1";
    skipped->m_posRealSkipped = 1;
    cast->m_cpPosGlobLinesAll.appendNew()->m_pipeName = "P1";
    // One global line of segment 1 and one target line of segment 2 make 2. The P2 line, the line
    // marked as skipped and the line of the cast segment 4 stay out.
    EXPECT_EQ(model.countGuidePipeUse("P1"), 2);

    EXPECT_EQ(model.findSegment(4), cast);
    EXPECT_EQ(model.findSegment(9), nullptr);

    // The match is placed in the second entry of the second bridge, so the search has to get past
    // a bridge without entries and an entry without a segment.
    model.m_bridges.appendNew()->m_name = "B1";
    BridgeInfo& b2 = *model.m_bridges.appendNew();
    b2.m_name = "B2";
    b2.m_segInfos.appendNew();
    BridgeSegInfo* info = b2.m_segInfos.appendNew();
    info->m_finSegment = cast;
    EXPECT_EQ(model.findSegInfo(cast), info);
    EXPECT_EQ(model.findSegInfo(a), nullptr);
    EXPECT_EQ(model.findSegInfo(nullptr), nullptr); // not the unlinked entry

    model.allocSlotArray(4);
    ASSERT_EQ(model.m_slotCount, 4);
    EXPECT_EQ(model.m_slots[3], nullptr);
    // A negative size drops the array and leaves a count of 0, not -1.
    model.allocSlotArray(-1);
    EXPECT_EQ(model.m_slotCount, 0);
    EXPECT_EQ(model.m_slots, nullptr);
}

// What a delete or rename must respect: cast segments still name their equipment; a segment not yet in its mould,
// "Local", "Primitive" and skipped lines do not count.
TEST(CYCumulDataQueries, EquipmentNamedCountsCastSegmentsToo) {
    CYCumulData model;
    // The first state comes before the mould and must not count, so four of these five segments
    // do, including the last two, which are cast.
    const int states[] = {FinSegState_SettingOutConf, FinSegState_AlignMould, FinSegState_PreCastSurvey,
                          FinSegState_AsCast, FinSegState_PostCastSurvey};
    int index = 0;
    for (int state : states) {
        FinSegment* seg = addSegment(model, ++index, state, "M", "S1");
        seg->m_jointBHName = "JB";
        // Each segment gets one ordinary and one skipped line for P1. Counting both would give 8
        // instead of the expected 4.
        seg->m_cpPosGlobLinesAll.appendNew()->m_pipeName = "P1";
        CpPosTargLines* skipped = seg->m_cpPosTargLinesAll.appendNew();
        skipped->m_pipeName = "P1";
        skipped->m_posRealSkipped = 1;
    }
    // Cast and at station S1, this segment would raise the station count and the count over all
    // moulds to 5 if "Local" were not left out.
    FinSegment* local = addSegment(model, ++index, FinSegState_AsCast, "Local", "S1");
    local->m_jointBHName = "Primitive";
    // A null name asks for all names of the kind; with moulds that again gives the four segments
    // in "M".
    const struct {
        CYEquipmentKind kind;
        const char* name;
        int named;
    } cases[] = {
        {CYEquipment_Mould, "M", 4},
        {CYEquipment_Mould, "Local", 0},
        {CYEquipment_Mould, nullptr, 4},
        {CYEquipment_JointBulkhead, "JB", 4},
        {CYEquipment_JointBulkhead, "Primitive", 0},
        {CYEquipment_SurveyStation, "S1", 4},
        {CYEquipment_GuidePipe, "P1", 4},
        {CYEquipment_GuidePipe, "P2", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model.countEquipmentNamed(c.kind, c.name), c.named) << c.kind << " " << (c.name ? c.name : "(all)");
    // A long-line mould by the display names of its origin and sub-moulds, not by a name that only begins alike.
    CYMould* longLine = model.m_castYard.m_moulds.appendNew();
    longLine->m_name = "LL";
    longLine->m_longLineCast = CYLongLineKind_LongLine;
    longLine->m_subMoulds.appendNew()->m_name = "Sub 1";
    addSegment(model, ++index, FinSegState_AsCast, "LL Sub 1");
    addSegment(model, ++index, FinSegState_PostCastSurvey, "LL MouldOrigin");
    addSegment(model, ++index, FinSegState_AsCast, "LL Sub 2");
    addSegment(model, ++index, FinSegState_AsCast, "LLX");
    // The two hits are "LL Sub 1" and "LL MouldOrigin". "LL Sub 2" drops out because the mould has
    // no sub-mould of that name.
    EXPECT_EQ(model.countEquipmentNamed(CYEquipment_Mould, "LL"), 2);
    // The mould-state counts stay with states 3 and 4.
    EXPECT_EQ(model.countSegmentsInMould("M"), 2);
    // Of the five segments built in the loop, those in AlignMould and PreCastSurvey make up the 2
    // in each of these counts.
    EXPECT_EQ(model.countSegmentsUsingJointBH("JB"), 2);
    EXPECT_EQ(model.countSegmentsUsingSurveyStation("S1"), 2);
    EXPECT_EQ(model.countGuidePipeUse("P1"), 2);
}

TEST(CYCumulDataQueries, DescribeSegmentWithAndWithoutCurrentBridge) {
    CYCumulData model;
    FinSegment* seg = addSegment(model, 7, FinSegState_SettingOut, "M1", "Station 1");
    seg->m_stationStart = 12.5;
    seg->m_stationEnd = 15.25;
    model.m_settings.NumberOfDigits = 2;
    model.m_castSeqName = "B1: Seq";
    // Starts with an old text, which the call has to replace and not extend.
    AIString text("old");
    EXPECT_STREQ(model.describeSegment(text, seg).text(),
                 "Bridge '', Seq. 'B1: Seq', SegIndex 7, Name 'Seg7', BaseName 'Base7', Mould 'M1', "
                 "Survey station 'Station 1', State 'Setting out - automatic', Station 12.50 to 15.25");
    model.m_bridges.appendNew()->m_name = "B1";
    // The bridge name comes from this pointer; while it was null, the text above showed empty
    // quotes.
    model.m_currentBridge = &model.m_bridges.first()->item;
    // With no digits, 15.25 becomes 15 and the tie 12.5 goes to the even neighbour 12, not up to
    // 13.
    model.m_settings.NumberOfDigits = 0;
    model.describeSegment(text, seg);
    // The first 28 characters end exactly at the comma after the sequence name.
    EXPECT_EQ(std::string(text.text()).substr(0, 28), "Bridge 'B1', Seq. 'B1: Seq',");
    EXPECT_NE(std::string(text.text()).find("Station 12 to 15"), std::string::npos) << text.text();
    EXPECT_TRUE(model.describeSegment(text, nullptr).isEmpty());
    // Long names go in whole.
    seg->m_name.clear();
    // Makes a name of 1200 characters. Finding it together with the start of the next field shows
    // that neither was cut off.
    for (int i = 0; i < 300; ++i)
        seg->m_name.append("name");
    model.describeSegment(text, seg);
    EXPECT_NE(std::string(text.text()).find(std::string(seg->m_name.text()) + "', BaseName"), std::string::npos);
}

TEST(CYGlobPointsSystem, AxesFromAnglesAndConversions) {
    CYGlobPointsSystem sys;
    EXPECT_EQ(sys.m_mode, CYGlobPointsMode_Off);
    // A turn of 90 degrees about z takes the y axis to -x and leaves the z axis where it was.
    sys.m_alfDeg = 90.0;
    sys.updateAxes();
    EXPECT_NEAR(sys.m_sys.dirY.x, -1.0, 1e-15);
    EXPECT_NEAR(sys.m_sys.dirY.y, 0.0, 1e-15);
    EXPECT_NEAR(sys.m_sys.dirZ.z, 1.0, 1e-15);
    EXPECT_NEAR(sys.m_sys.dirZ.x, 0.0, 1e-15);

    sys.m_betDeg = 10.0;
    sys.m_gamDeg = -5.0;
    // Set before updateAxes() to show that the call recomputes the axes and leaves the origin
    // alone.
    sys.m_sys.origin.set(100, 200, 5);
    sys.updateAxes();
    EXPECT_NEAR(cpVecDot(sys.m_sys.dirY, sys.m_sys.dirZ), 0.0, 1e-15);
    EXPECT_EQ(sys.m_sys.origin.x, 100.0);
    // The mode is still off, so both conversions return the point unchanged although origin and
    // axes are set.
    const AiPoint3D p(101, 202, 3);
    EXPECT_EQ(sys.toLocal(p).x, 101.0);
    EXPECT_EQ(sys.toGlobal(p).y, 202.0);
    // Now the system takes effect: the point has to move by more than 1 and then return to its old
    // place within 1e-12.
    sys.m_mode = CYGlobPointsMode_Active;
    const AiPoint3D local = sys.toLocal(p);
    EXPECT_GT(cpDistance(local, p), 1.0);
    const AiPoint3D back = sys.toGlobal(local);
    EXPECT_NEAR(back.x, p.x, 1e-12);
    EXPECT_NEAR(back.y, p.y, 1e-12);
    EXPECT_NEAR(back.z, p.z, 1e-12);
}
