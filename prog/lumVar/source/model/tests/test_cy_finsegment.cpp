/*
 * Checks the casting segment: its defaults, its copying, its joint and neighbour rules, its step
 * through the casting states, and the small records and lists around it. The copy tests work with
 * three helpers that belong together: fill() puts something into each list, describe() turns the
 * segment into lines of text, and scribble() changes what describe() shows. A copy is deep if
 * scribbling on it leaves the description of the source as it was. A list added to the segment
 * therefore needs a line in all three.
 */
#include "model/cy_finsegment.h"
#include "model/cy_segstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The point belongs to the sub-segment's list, and the returned pointer is for setting further
// fields. In these tests segPos 0 is the start of the sub-segment and 1 its end.
ControlPoint3D* addCp(FinSegSub& sub, const char* name, int segPos) {
    ControlPoint3D* cp = sub.m_cps.appendNew();
    cp->m_name = name;
    cp->m_segPos = segPos;
    return cp;
}

std::vector<std::string> cpNames(const FinSegSub& sub) {
    std::vector<std::string> names;
    for (const ControlPoint3D& cp : sub.m_cps)
        names.push_back(cp.m_name.text());
    return names;
}

// A segment with something in every list, text and owned record.
void fill(FinSegment& seg, const char* tag) {
    // The tag goes into nearly every text, so a segment filled with "src" and one filled with
    // "old" differ line by line and a member that was not copied gives itself away.
    seg.m_name = tag;
    seg.m_mouldName = tag;
    seg.m_state = FinSegState_AlignMould;
    seg.m_type = FinSegType_BuiltUp;
    for (int i = 0; i < seg.countSub(); ++i) {
        FinSegSub& sub = seg.sub(i);
        // The x coordinate is the sub-segment's number, so mixed-up sub-segments would show in the
        // description.
        addCp(sub, tag, 0)->m_posLocal = AiPoint3D(i, 1, 2);
        sub.m_outlineSt.appendNew()->append(AiPoint3D(0, 1, 2));
        sub.m_outlineEn.appendNew()->append(AiPoint3D(3, 4, 5));
        sub.m_stationSt = i;
        // End stations run 1, 2, 3, which is how the copy test recognises the third sub-segment by
        // its station 3.
        sub.m_stationEn = i + 1;
    }
    // One record goes into each list from here on; describe() and scribble() read the first item
    // without checking that there is one.
    seg.m_cpPosJointBHAll.appendNew()->m_name = tag;
    seg.m_bhMouldCpList.appendNew()->m_name = tag;
    seg.m_slMouldCpList.appendNew()->m_name = tag;
    seg.m_cpPosGlobPointAll.appendNew()->m_name = tag;
    seg.m_cpPosGlobLinesAll.appendNew()->m_pipeName = tag;
    seg.m_cpPosTargLinesAll.appendNew()->m_pipeName = tag;
    seg.m_cpAddPointAll.appendNew()->m_linkName = tag;
    seg.m_cpPosPreSegAll.appendNew()->m_name = tag;
    seg.m_longLineCpPosPreSegAll.m_countSeg = 2;
    seg.m_longLineCpPosPreSegAll.m_list.appendNew()->m_name = tag;
    seg.m_topoHintsStart.appendNew()->m_name = tag;
    seg.m_topoHintsEnd.appendNew()->m_name = tag;
    seg.m_jointBHAlign.m_cpRotName1 = tag;
    seg.m_setOutCorr.m_stretch = 0.5;
    seg.m_prepToCast.m_pageCount = 1;
    // The cell is stored under row 1, column 1, the label that describe() and scribble() look up
    // again.
    seg.m_prepToCast.m_cells.insertItem(RowCol(1, 1), AIString(tag));
    seg.m_preCastSurveys.appendNew()->m_points.append()->m_posReal.x = 1;
    seg.m_segSurveys.appendNew()->m_name = tag;
    seg.m_surNameToSOCh = tag;
    seg.m_tapeMeas.appendNew()->m_nameP1 = tag;
    seg.m_reportInfo.m_comment = tag;
    seg.m_reqSurvPostCast = 1;
    // This angle, like the stretch and the survey flag, is not part of describe(), so the tests
    // compare those fields one by one.
    seg.m_precamber.m_alfDegEn = 0.25;
}

// Every text and list of the segment as one line per member, to compare two segments whole.
std::vector<std::string> describe(const FinSegment& seg) {
    // Works on a segment that went through fill() only: the first item of each list is read
    // unconditionally, and an empty list would give a null node.
    std::vector<std::string> out;
    out.push_back(std::string(seg.m_name.text()) + "|" + seg.m_mouldName.text() + "|" + std::to_string(seg.countSub()));
    for (int i = 0; i < seg.countSub(); ++i)
        for (const ControlPoint3D& cp : seg.sub(i).m_cps)
            out.push_back(std::string("cp ") + cp.m_name.text() + std::to_string(cp.m_posLocal.x));
    // Outlines are shown by their counts alone, start before end, so "outline 11" means one of
    // each. Clearing the start outlines turns it into "outline 01".
    for (int i = 0; i < seg.countSub(); ++i)
        out.push_back("outline " + std::to_string(seg.sub(i).m_outlineSt.count()) +
                      std::to_string(seg.sub(i).m_outlineEn.count()));
    // Joins label, count and first text, for instance "jointBH1src". A lost item, a doubled one
    // and a wrong text all change the line.
    auto add = [&out](const char* what, int count, const AIString& first) {
        out.push_back(std::string(what) + std::to_string(count) + first.text());
    };
    add("jointBH", seg.m_cpPosJointBHAll.count(), seg.m_cpPosJointBHAll.first()->item.m_name);
    add("bhMould", seg.m_bhMouldCpList.count(), seg.m_bhMouldCpList.first()->item.m_name);
    add("slMould", seg.m_slMouldCpList.count(), seg.m_slMouldCpList.first()->item.m_name);
    add("globPt", seg.m_cpPosGlobPointAll.count(), seg.m_cpPosGlobPointAll.first()->item.m_name);
    add("globLn", seg.m_cpPosGlobLinesAll.count(), seg.m_cpPosGlobLinesAll.first()->item.m_pipeName);
    add("targLn", seg.m_cpPosTargLinesAll.count(), seg.m_cpPosTargLinesAll.first()->item.m_pipeName);
    add("addPt", seg.m_cpAddPointAll.count(), seg.m_cpAddPointAll.first()->item.m_linkName);
    add("preSeg", seg.m_cpPosPreSegAll.count(), seg.m_cpPosPreSegAll.first()->item.m_name);
    add("llPreSeg", seg.m_longLineCpPosPreSegAll.m_list.count(),
        seg.m_longLineCpPosPreSegAll.m_list.first()->item.m_name);
    add("topoSt", seg.m_topoHintsStart.count(), seg.m_topoHintsStart.first()->item.m_name);
    add("topoEn", seg.m_topoHintsEnd.count(), seg.m_topoHintsEnd.first()->item.m_name);
    add("jbhAlign", 0, seg.m_jointBHAlign.m_cpRotName1);
    // The lookup is not const, hence the cast; the cell is only read here.
    add("cells", seg.m_prepToCast.m_cells.count,
        *const_cast<CYCellTree&>(seg.m_prepToCast.m_cells).getObjectByLabel(RowCol(1, 1)));
    // This list has no text to show, so its count alone stands for it, and scribble() changes it
    // by appending a second survey.
    add("preSurv", seg.m_preCastSurveys.count(), AIString());
    add("surv", seg.m_segSurveys.count(), seg.m_segSurveys.first()->item.m_name);
    add("tape", seg.m_tapeMeas.count(), seg.m_tapeMeas.first()->item.m_nameP1);
    add("report", 0, seg.m_reportInfo.m_comment);
    add("chosen", 0, seg.m_surNameToSOCh);
    return out;
}

// Changes every member that describe() shows.
void scribble(FinSegment& seg) {
    // If a copy still shared a list or record with its source, one of these changes would turn up
    // in the source's description.
    seg.m_name = "x";
    seg.m_mouldName = "x";
    for (int i = 0; i < seg.countSub(); ++i) {
        seg.sub(i).m_cps.first()->item.m_name = "x";
        seg.sub(i).m_outlineSt.clear();
    }
    seg.m_cpPosJointBHAll.first()->item.m_name = "x";
    seg.m_bhMouldCpList.first()->item.m_name = "x";
    seg.m_slMouldCpList.first()->item.m_name = "x";
    seg.m_cpPosGlobPointAll.first()->item.m_name = "x";
    seg.m_cpPosGlobLinesAll.first()->item.m_pipeName = "x";
    seg.m_cpPosTargLinesAll.first()->item.m_pipeName = "x";
    seg.m_cpAddPointAll.first()->item.m_linkName = "x";
    seg.m_cpPosPreSegAll.first()->item.m_name = "x";
    seg.m_longLineCpPosPreSegAll.m_list.first()->item.m_name = "x";
    seg.m_topoHintsStart.first()->item.m_name = "x";
    seg.m_topoHintsEnd.first()->item.m_name = "x";
    seg.m_jointBHAlign.m_cpRotName1 = "x";
    *seg.m_prepToCast.m_cells.getObjectByLabel(RowCol(1, 1)) = "x";
    seg.m_preCastSurveys.appendNew();
    seg.m_segSurveys.first()->item.m_name = "x";
    seg.m_tapeMeas.first()->item.m_nameP1 = "x";
    seg.m_reportInfo.m_comment = "x";
    seg.m_surNameToSOCh = "x";
}

} // namespace

TEST(FinSegment, ConstructionDefaults) {
    // Zero sub-segments are asked for, but a segment has at least one.
    FinSegment seg(4.5, 0, 7);
    EXPECT_EQ(seg.countSub(), 1);
    EXPECT_EQ(seg.m_segIndex, 7);
    EXPECT_EQ(seg.m_length, 4.5);
    EXPECT_EQ(seg.m_state, 0);
    EXPECT_EQ(seg.m_finSegPre, nullptr);
    EXPECT_EQ(seg.m_visible, 1);
    EXPECT_STREQ(seg.m_mouldName.text(), "Local");
    EXPECT_STREQ(seg.m_surveName.text(), "Casting Yard");
    EXPECT_STREQ(seg.m_jointBHName.text(), "Primitive");
    // Minus one means no neighbour; 0 is a valid index, as the neighbour test shows.
    EXPECT_EQ(seg.m_preNeighIndex, -1);
    EXPECT_EQ(seg.m_postNeighIndex, -1);
    EXPECT_EQ(seg.m_segAlignment.m_cpInd, -1);
    EXPECT_EQ(seg.m_sysCastSO.dirY.y, 0.0); // computed later: zero until then
    EXPECT_EQ(seg.m_segSystem.dirY.y, 1.0); // identity
    EXPECT_STREQ(seg.stateText(), "Casting curve");
    seg.m_state = FinSegState_AsCast;
    EXPECT_STREQ(seg.stateText(), "As cast");

    // Built from a number alone, the base part has no sub-segment at all, unlike the full segment
    // above.
    FinSegTrunc trunc(3);
    EXPECT_EQ(trunc.countSub(), 0);
    EXPECT_STREQ(trunc.m_jointBHName.text(), "Primitive");
}

TEST(FinSegment, SecondaryBulkheadAndNeighbours) {
    FinSegment pre(1, 1, 1);
    struct Case {
        const char* what;
        // An index of 0 already counts as a neighbour, so the tests for one must compare with -1
        // and not with zero.
        int preNeigh, postNeigh;
        bool hasPre;
        const char* jointBH;
        bool neighbour, both, secBH;
    } cases[] = {
        {"match-cast, named bulkhead", -1, -1, true, "JB1", false, false, false},
        {"base, named bulkhead", -1, -1, false, "JB1", false, false, true},
        {"base, Primitive", -1, -1, false, "Primitive", false, false, false},
        {"base, blank", -1, -1, false, "  ", false, false, false},
        {"both neighbours", 0, 3, true, "Primitive", true, true, true},
        {"one neighbour", 2, -1, true, "JB1", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FinSegment seg(1, 1, 2);
        seg.m_preNeighIndex = c.preNeigh;
        seg.m_postNeighIndex = c.postNeigh;
        seg.m_finSegPre = c.hasPre ? &pre : nullptr;
        // The name matters for a segment without a predecessor: a real name means a secondary
        // bulkhead, while "Primitive" or blanks do not.
        seg.m_jointBHName = c.jointBH;
        EXPECT_EQ(seg.hasNeighbourSeg(), c.neighbour);
        EXPECT_EQ(seg.hasBothNeighbourSegs(), c.both);
        // There are two ways to true: no predecessor and a named bulkhead, or neighbours on both
        // sides, where even "Primitive" counts. One neighbour with a named bulkhead is not enough.
        EXPECT_EQ(seg.hasSecBulkhead(), c.secBH);
    }
}

TEST(FinSegment, SetOutCorrectionIsSet) {
    // The limit lies between 1e-11, which is taken as zero, and 2e-10. The negative stretch shows
    // that the size counts and not the sign, and one angle on its own is enough.
    struct Case {
        double stretch;
        AiPoint3D phi;
        bool set;
    } cases[] = {{1e-11, AiPoint3D(), false},
                 {-2e-10, AiPoint3D(), true},
                 {0, AiPoint3D(0, 0, 1e-11), false},
                 {0, AiPoint3D(0, 1e-9, 0), true}};
    for (const Case& c : cases) {
        CYSetOutCorrection corr;
        corr.m_stretch = c.stretch;
        corr.m_setOutCorrPhi = c.phi;
        EXPECT_EQ(cySetOutCorrIsSet(corr), c.set) << c.stretch << " " << c.phi.y;
    }
}

TEST(FinSegment, CopyTakesTheSourcesSubSegmentCount) {
    FinSegment three(1, 3, 1);
    fill(three, "three");
    FinSegment one(1, 1, 2);
    // The target grows from one sub-segment to three, so the count comes from the source and not
    // from the target.
    one.copyFrom(three);
    ASSERT_EQ(one.countSub(), 3);
    EXPECT_EQ(cpNames(one.sub(2)), std::vector<std::string>{"three"});
    EXPECT_EQ(one.sub(2).m_stationEn, 3);
    // The segment index is copied as well: 1 from the source replaces the target's own 2.
    EXPECT_EQ(one.m_segIndex, 1);

    FinSegment five(1, 5, 3);
    // The other direction: two of the five sub-segments have to go, and none may be left over
    // behind the copied ones.
    five.copyFrom(three);
    EXPECT_EQ(five.countSub(), 3);

    FinSegTrunc standalone(three); // the step dialogs' working copy
    EXPECT_EQ(standalone.countSub(), 3);
    standalone.sub(0).m_cps.clear();
    // Clearing the working copy's points must not reach the segment it was made from.
    EXPECT_EQ(three.sub(0).m_cps.count(), 1);
    FinSegTrunc empty;
    // Assigning a default-built one shrinks the copy from three sub-segments to one.
    standalone = empty;
    EXPECT_EQ(standalone.countSub(), 1);
}

TEST(FinSegment, AssignIsDeep) {
    FinSegment source(2, 2, 1);
    fill(source, "src");
    const std::vector<std::string> before = describe(source);
    // The target starts with more sub-segments, another index and old contents, so anything the
    // assignment fails to replace shows up in the comparison.
    FinSegment target(1, 4, 9);
    fill(target, "old");
    target.assign(source);
    // Compares with the lines taken before the assignment, not with the source as it is now, so a
    // source changed by being copied would not go unnoticed.
    EXPECT_EQ(describe(target), before);
    EXPECT_EQ(target.m_precamber.m_alfDegEn, 0.25);
    EXPECT_EQ(target.m_reqSurvPostCast, 1);
    EXPECT_EQ(target.m_length, 2);
    scribble(target);
    EXPECT_EQ(describe(source), before);

    // An assignment that clears its target before reading the source would empty the segment here.
    source.assign(source);
    EXPECT_EQ(describe(source), before);
    // Assigned to itself through another name, as a caller holding two references may.
    FinSegTrunc& trunc = source;
    const FinSegTrunc& same = source;
    // Both references are of the base type, so this runs the base part's assignment and not the
    // full segment's. It must notice the shared address too.
    trunc = same;
    source.copyFrom(source);
    EXPECT_EQ(describe(source), before);
}

TEST(FinSegment, CopyCastData) {
    FinSegment source(2, 2, 1);
    fill(source, "src");
    source.m_sysACEnd.origin = AiPoint3D(1, 2, 3);
    source.m_segAlignment.m_hzAlActive = 1;
    source.m_preNeighIndex = 4;

    // Three sub-segments against the source's two: the cast data is then not taken over at all,
    // and the fields keep their defaults.
    FinSegment three(1, 3, 5);
    three.copyCastData(&source);
    EXPECT_STREQ(three.m_mouldName.text(), "Local");
    EXPECT_EQ(three.m_preNeighIndex, -1);

    FinSegment target(7, 2, 5);
    target.m_name = "target";
    // A null source does nothing; the call below then copies, as both segments have two
    // sub-segments.
    target.copyCastData(nullptr);
    target.copyCastData(&source);
    EXPECT_STREQ(target.m_mouldName.text(), "src");
    EXPECT_EQ(target.m_type, FinSegType_BuiltUp);
    EXPECT_EQ(target.m_sysACEnd.origin.z, 3);
    EXPECT_EQ(target.m_preNeighIndex, 4);
    EXPECT_EQ(target.m_setOutCorr.m_stretch, 0.5);
    EXPECT_EQ(cpNames(target.sub(1)), std::vector<std::string>{"src"});
    EXPECT_EQ(target.m_cpPosTargLinesAll.count(), 1);
    EXPECT_EQ(target.m_topoHintsEnd.count(), 1);
    // Not cast data: names, index, state, alignments, length, surveys and reports.
    EXPECT_STREQ(target.m_name.text(), "target");
    EXPECT_EQ(target.m_segIndex, 5);
    EXPECT_EQ(target.m_state, 0);
    EXPECT_EQ(target.m_segAlignment.m_hzAlActive, 0);
    EXPECT_STREQ(target.m_jointBHAlign.m_cpRotName1.text(), "");
    // The target keeps its own 7 although the source has length 2.
    EXPECT_EQ(target.m_length, 7);
    EXPECT_EQ(target.m_segSurveys.count(), 0);
    EXPECT_STREQ(target.m_reportInfo.m_comment.text(), "");
    target.sub(1).m_cps.clear();
    // The control points were copied and not shared, so the source keeps its point.
    EXPECT_EQ(source.sub(1).m_cps.count(), 1);
}

TEST(FinSegment, JointMarkersByCastDirection) {
    struct Case {
        int type;
        // The expected marker of each joint. Only the outer joints get one, the start of the first
        // sub-segment and the end of the last; casting down gives 2 and 1, casting up 1 and 2, and
        // a void segment gets none.
        int firstStart, firstEnd, lastStart, lastEnd;
    } cases[] = {
        {FinSegType_BaseDown, 2, 0, 0, 1}, {FinSegType_BuiltDown, 2, 0, 0, 1}, {FinSegType_BaseUp, 1, 0, 0, 2},
        {FinSegType_BuiltUp, 1, 0, 0, 2},  {FinSegType_Void, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        FinSegment seg(1, 2, 1);
        seg.m_type = c.type;
        for (int i = 0; i < 2; ++i) {
            // The 5 is a leftover value that no case expects, so a point the marking skips instead
            // of resetting to 0 is caught.
            addCp(seg.sub(i), "s", 0)->m_jointMarker = 5;
            addCp(seg.sub(i), "e", 1)->m_jointMarker = 5;
        }
        seg.markJointControlPoints();
        EXPECT_EQ(seg.sub(0).m_cps.first()->item.m_jointMarker, c.firstStart);
        EXPECT_EQ(seg.sub(0).m_cps.last()->item.m_jointMarker, c.firstEnd);
        EXPECT_EQ(seg.sub(1).m_cps.first()->item.m_jointMarker, c.lastStart);
        EXPECT_EQ(seg.sub(1).m_cps.last()->item.m_jointMarker, c.lastEnd);
    }
}

TEST(FinSegSub, SortControlPointsKeepsEqualOrder) {
    FinSegSub sub;
    addCp(sub, "e1", 1);
    addCp(sub, "s1", 0);
    addCp(sub, "e2", 1);
    addCp(sub, "s2", 0);
    // The result is the number of swaps of neighbours: s1 passes e1, then s2 passes e2 and e1,
    // which makes three. Points at the same end never pass each other, so their order is kept.
    EXPECT_EQ(sub.sortControlPoints(), 3);
    EXPECT_EQ(cpNames(sub), (std::vector<std::string>{"s1", "s2", "e1", "e2"}));
    // A sorted list needs no swap, and neither does an empty one.
    EXPECT_EQ(sub.sortControlPoints(), 0);
    FinSegSub empty;
    EXPECT_EQ(empty.sortControlPoints(), 0);
}

TEST(FinSegment, ControlPointNamesAtTheJointStation) {
    FinSegment pre(1, 1, 1);
    FinSegment seg(1, 2, 2);
    seg.sub(0).m_stationSt = 10;
    seg.sub(1).m_stationEn = 20;
    // With the end station at 20, the second value is close enough to match and 20.1 is not.
    for (double station : {10.0, 20.000001, 20.1})
        seg.m_cpPosPreSegAll.appendNew()->m_station = station;
    int i = 0;
    // Names follow list order: P0 at station 10, P1 just past 20, P2 at 20.1.
    for (CpPosPreSeg& cp : seg.m_cpPosPreSegAll)
        cp.m_name = ("P" + std::to_string(i++)).c_str();

    AIStringList names;
    // Without a predecessor there is no joint to match, so the list stays empty whatever the
    // stations are.
    seg.cpNamesAtJointStation(names); // no pre-segment
    EXPECT_EQ(names.first(), nullptr);
    seg.m_finSegPre = &pre;
    seg.m_type = FinSegType_BuiltDown;
    // Casting down puts the joint at the end station of the last sub-segment, here 20, which finds
    // P1.
    seg.cpNamesAtJointStation(names);
    ASSERT_NE(names.first(), nullptr);
    EXPECT_STREQ(names.first()->text.text(), "P1");
    EXPECT_EQ(names.first()->tag, -1);
    EXPECT_EQ(names.count(-1), 1);
    // Emptied first, so that the count of one below can only come from the second call.
    names.clear();
    seg.m_type = FinSegType_BuiltUp;
    // Casting up puts the joint at the start station of the first sub-segment, here 10, which
    // finds P0.
    seg.cpNamesAtJointStation(names);
    EXPECT_EQ(names.count(-1), 1);
    EXPECT_STREQ(names.first()->text.text(), "P0");
}

TEST(FinSegment, CastingCycleOfASegment) {
    FinSegment pre(1, 1, 1);
    // With a survey required after casting, stepping back from the next segment has to end at that
    // survey and not at the as-cast state.
    pre.m_reqSurvPostCast = 1;
    FinSegment seg(1, 1, 2);
    // A value outside the expected results, to show when a call leaves the flag untouched.
    int flag = 99;
    // Without a segment the state comes back unchanged and the flag is not written, so callers
    // must give it a value first.
    EXPECT_EQ(cyNextFinSegState(FinSegState_SettingOut, nullptr, flag), FinSegState_SettingOut);
    EXPECT_EQ(flag, 99);
    // A segment without a predecessor goes straight on to aligning the mould; once it has one,
    // setting out is followed by its confirmation.
    EXPECT_EQ(cyNextFinSegState(FinSegState_SettingOut, &seg, flag), FinSegState_AlignMould);
    EXPECT_EQ(flag, FinSegStep_SameSegment);
    // The first state of a segment without a predecessor has nothing before it: the state stays
    // and the flag says so.
    EXPECT_EQ(cyPrevFinSegState(FinSegState_CastingCurve, &seg, flag), FinSegState_CastingCurve);
    EXPECT_EQ(flag, FinSegStep_NoPrevious);
    seg.m_finSegPre = &pre;
    EXPECT_EQ(cyNextFinSegState(FinSegState_SettingOut, &seg, flag), FinSegState_SettingOutConf);
    // Going back leaves this segment, so the returned state belongs to the predecessor, which the
    // flag tells the caller to switch to.
    EXPECT_EQ(cyPrevFinSegState(FinSegState_SettingOut, &seg, flag), FinSegState_PostCastSurvey);
    EXPECT_EQ(flag, FinSegStep_PreSegment);
    flag = 99;
    EXPECT_EQ(cyPrevFinSegState(FinSegState_AsCast, nullptr, flag), FinSegState_AsCast);
    EXPECT_EQ(flag, 99);

    EXPECT_FALSE(cyIsSegmentFinished(nullptr));
    seg.m_state = FinSegState_AsCast;
    EXPECT_TRUE(cyIsSegmentFinished(&seg));
    seg.m_reqSurvPostCast = 1;
    // As cast is the end only while no survey is required; the requirement moves the end one step
    // on, to the survey itself.
    EXPECT_FALSE(cyIsSegmentFinished(&seg));
    seg.m_state = FinSegState_PostCastSurvey;
    EXPECT_TRUE(cyIsSegmentFinished(&seg));
    seg.m_type = FinSegType_BuiltUp;
    EXPECT_FALSE(cyIsCastDown(seg));
    seg.m_type = FinSegType_BuiltDown;
    EXPECT_TRUE(cyIsCastDown(seg));
}

TEST(FinSegment, MouldPointsIntoJointBulkheadRecords) {
    CYMould mould;
    // The bulkhead system is shifted by 10 in x, so a point's x tells whether it was transformed.
    mould.m_bhSys.origin = AiPoint3D(10, 0, 0);
    mould.m_mouldPoints.append("A", AiPoint3D(1, 2, 3));
    mould.m_mouldPoints.append("B", AiPoint3D(0, 0, 1));
    CYMouldRef ref;
    CpPosJointBHList list;
    list.appendNew()->m_name = "stale";
    // The reference has no mould yet. The list is emptied all the same, so records of an earlier
    // mould do not stay behind.
    list.fillFromMouldPoints(ref, true);
    EXPECT_EQ(list.count(), 0);

    ref.setMould(&mould, nullptr);
    // With false the ideal position is the mould point as it stands, x = 1; with true it goes
    // through the bulkhead system and becomes 1 + 10 = 11.
    list.fillFromMouldPoints(ref, false);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.first()->item.m_posIdeal.x, 1);
    list.fillFromMouldPoints(ref, true);
    EXPECT_EQ(list.first()->item.m_posIdeal.x, 11);

    // Gives B measured data that the replacement below must carry over, and A data that must
    // vanish with it.
    CpPosJointBH* b = &list.last()->item;
    b->m_posRealSkipped = 1;
    b->m_posReal = AiPoint3D(5, 5, 5);
    list.first()->item.m_posReal = AiPoint3D(7, 7, 7);
    mould.m_mouldPoints.first()->item.m_name = "C"; // A is gone, C is new
    // Records are matched by name: B keeps its real position and skipped mark, C starts from zero,
    // and A is dropped. Ideal positions are taken anew in the bulkhead system, so B's x is 0 + 10
    // = 10.
    list.replaceFromMould(ref);
    ASSERT_EQ(list.count(), 2);
    EXPECT_STREQ(list.first()->item.m_name.text(), "C");
    EXPECT_EQ(list.first()->item.m_posReal.x, 0);
    EXPECT_EQ(list.last()->item.m_posRealSkipped, 1);
    EXPECT_EQ(list.last()->item.m_posReal.y, 5);
    EXPECT_EQ(list.last()->item.m_posIdeal.x, 10);

    CpPosJointBHList copy(list);
    // Appends to the copy and renames the new record there; the count and first name of the
    // original show that nothing is shared.
    copy.appendCopy(list.first()->item)->m_name = "x";
    EXPECT_EQ(list.count(), 2);
    EXPECT_STREQ(list.first()->item.m_name.text(), "C");
}

TEST(FinSegment, SmallRecordHelpers) {
    CYMeasPointList points;
    CYMeasPoint* first = points.appendNew();
    first->m_name = "AB";
    first->m_pointId = "1";
    CYMeasPoint* second = points.appendNew();
    second->m_name = "A";
    second->m_pointId = "B1";
    CYMeasPoint probe;
    probe.m_name = "A";
    probe.m_pointId = "B1";
    // The second point has the very name and id of the probe, but "AB" with "1" and "A" with "B1"
    // both join to "AB1", so the first in the list is found.
    EXPECT_EQ(cyFindMeasPoint(points, probe), first); // names joined with their ids
    probe.m_pointId = "2";
    EXPECT_EQ(cyFindMeasPoint(points, probe), nullptr);

    CYNamedPosPair pair;
    // The second text is appended as it is. It is not used as a format, so the percent sign
    // survives.
    cyInitNamedPosPair(pair, "F0", "%d", AiPoint3D(1, 0, 0), AiPoint3D(2, 0, 0));
    EXPECT_STREQ(pair.m_name.text(), "F0%d");
    EXPECT_EQ(pair.m_pos2.x, 2);

    CpPosGlobLines line;
    EXPECT_FALSE(line.hasPipe());
    line.m_pipeName = "No guide pipe";
    // "No guide pipe" counts as a pipe, while "Inactive" does not. A skipped measurement also
    // makes the answer false, whatever the name.
    EXPECT_TRUE(line.hasPipe());
    line.m_pipeName = "Inactive";
    EXPECT_FALSE(line.hasPipe());
    line.m_pipeName = "GP1";
    line.m_posRealSkipped = 1;
    EXPECT_FALSE(line.hasPipe());

    AIStringList names;
    names.append("F1", -1);
    // F1 alone is not enough; the answer turns true once F0 is there too, in whichever order they
    // were added.
    EXPECT_FALSE(cyNameListHasF0F1(names));
    names.append("F0", -1);
    EXPECT_TRUE(cyNameListHasF0F1(names));
    EXPECT_FALSE(cyNameListHasCent(names));
    names.append("Cent", -1);
    EXPECT_TRUE(cyNameListHasCent(names));
    // The node inside the list is returned, not a copy, so it can be compared with the list's own
    // second node.
    EXPECT_EQ(cyFindNameNode(names, "F0"), names.first()->next);
    EXPECT_EQ(cyFindNameInList(names, ""), nullptr);
    cyClearNameList(names);
    EXPECT_EQ(names.first(), nullptr);
    AIString target;
    EXPECT_STREQ(cyStringCopy(target, AIString("copied")).text(), "copied");
    EXPECT_STREQ(cyGetProgramVersion(), "3.71");
}

TEST(FinSegmentList, FreesAndFinds) {
    FinSegmentList list;
    for (int i = 1; i <= 3; ++i)
        list.append(new FinSegment(1, 2, i * 10));
    // The search goes by segment index and not by place in the list: 20 belongs to the second
    // segment, and 21 to none.
    EXPECT_EQ(cyFindSegmentByIndex(list, 20), list.first()->next->item);
    EXPECT_EQ(cyFindSegmentByIndex(list, 21), nullptr);
    // Frees the segments and empties the list, so the destructor does not meet them again and the
    // list can be used further.
    cyFreeSegmentList(list);
    EXPECT_EQ(list.count(), 0);
    list.append(new FinSegment(1, 1, 1)); // freed by the list's destructor
}
