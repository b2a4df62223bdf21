// Segment recalculation: formulas and point names, the entire length, and the sketches of the four segment types.
#include "bridge/baseitem_segments.h"
#include "bridge/bisegments.h"
#include "bridge/tests/tn_sectiontest.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tnsec;

namespace {

// Recalculates whole projects and checks what that leaves in the segments: the entire length, the
// valid state, the log and the 3D sketch. The tests share one course: add a rectangular cross
// section, add a segment of one type that refers to it, run preCalcProject, then read the results.
// Nothing in the sketch follows an edit until the next run, so tests that change a segment
// recalculate before looking again. Along the segment x is the length, so a leaning end face shows
// as a shift in x that grows with y.
ProjBaseItem* addSegmentOfType(TirNakProject& project, const char* name, int type) {
    ProjBaseItem* item = tnitem::add(project, ProjBaseItem_Segments, name);
    item->m_biSegments->m_segmentType = type;
    return item;
}

// Gives a std::string so that comparisons go by content and failures print the text.
std::string text(const AIString& s) {
    return s.text();
}

} // namespace

TEST(SegmentCalc, EntireLengthAndEndSystem) {
    struct Case {
        std::vector<const char*> lengths;
        const char* text;
        double value;
        int valid;
    };
    // The length texts are joined with " + ". One that can't be evaluated shows as Err and adds
    // nothing, so 5 and nope give the value 5 but an invalid segment. No sub-segments at all is
    // valid, with length 0.
    for (const Case& c : std::vector<Case>{{{"2", "3"}, "2 + 3", 5, 1},
                                           {{"5", "3.25"}, "5 + 3.25", 8.25, 1},
                                           {{"5", "nope"}, "5 + Err", 5, 0},
                                           {{}, "0", 0, 1}}) {
        TirNakProject project;
        // The cross section must exist, or its absence alone would make the segments invalid and
        // hide what the length formulas do.
        addRectangle(project, "CS");
        ProjBaseItem* item = addSegmentOfType(project, "S", TNSegmentType_PreCast);
        BISegments& seg = *item->m_biSegments;
        for (const char* length : c.lengths)
            addSubSeg(seg, "CS", length);
        TNLogCapture log;
        project.preCalcProject(true);
        EXPECT_EQ(text(seg.m_entireLength.m_text), c.text);
        // Exact comparison is fine here, because 5, 8.25 and 0 have exact binary forms.
        EXPECT_EQ(seg.m_entireLength.m_value, c.value) << c.text;
        EXPECT_EQ(seg.m_valid, c.valid) << c.text;
        EXPECT_EQ(item->m_validState, c.valid ? BIValidState_Valid : BIValidState_Error) << c.text;
        // The sketch is looked at only for valid segments; its end face then stands at the entire
        // length.
        if (c.valid) {
            EXPECT_EQ(seg.m_sketch.m_faceSys[1].m_origin.x, c.value) << c.text;
            EXPECT_EQ(text(seg.m_sketch.m_name), "S");
            // Using a cross section records it as a dependency of the item. The case without
            // sub-segments uses none and is let through.
            EXPECT_TRUE(item->m_dependItems.getObjectByLabel(AIString("CS")) != nullptr || c.lengths.empty());
        }
    }
}

TEST(SegmentCalc, PointNamesMustBeUnique) {
    struct Case {
        const char* what;
        int kind;
        const char* first;  // rename of A on the start face of sub-segment 1
        const char* second; // rename of A on the end face of sub-segment 2
        const char* message;
    };
    // A null message means the names must be accepted. Two pieces have one joint, so DEF_MID1 is
    // taken as well as the two end names. R appears on different pieces and different faces and
    // still clashes, so names must be unique over the whole segment. A used point with an empty
    // name is an error too.
    const std::vector<Case> cases = {
        {"distinct", TNPointKind_CP, "A1", "A2", nullptr},
        {"reserved joint name", TNPointKind_XP, "DEF_MID1", "A2", "ambigous name 'DEF_MID1'"},
        {"reserved end name", TNPointKind_XP, "X", "DEF_END", "ambigous name 'DEF_END'"},
        {"twice", TNPointKind_RP, "R", "R", "ambigous name 'R'"},
        {"empty", TNPointKind_CP, "", "A2", "empty name occured!"},
    };
    for (const Case& c : cases) {
        TirNakProject project;
        addRectangle(project, "CS");
        ProjBaseItem* item = addSegmentOfType(project, "S", TNSegmentType_PreCast);
        BISegments& seg = *item->m_biSegments;
        BiSubSegItem* subs[2] = {addSubSeg(seg, "CS", "1"), addSubSeg(seg, "CS", "1")};
        // The index picks both the piece and the face: the start face of the first piece and the
        // end face of the second.
        for (int i = 0; i < 2; ++i) {
            BiSegPointDataArray& points = subs[i]->m_points[c.kind];
            points.resize(1);
            points.m_points[0].m_name = "A";
            points.m_points[0].m_face[i].m_used = 1;
            points.m_points[0].m_face[i].m_reName = i == 0 ? c.first : c.second;
        }
        TNLogCapture log;
        project.preCalcProject(true);
        // The segment itself must turn invalid; a message in the log alone is not enough.
        EXPECT_EQ(seg.m_valid, c.message ? 0 : 1) << c.what;
        if (c.message) {
            EXPECT_TRUE(log.contains(std::string("Error: BISubSegList::checkForAmbigousPPointNames ") + c.message))
                << c.what;
        }
    }
}

TEST(SegmentCalc, PrecastSketchFacesAndPoints) {
    TirNakProject project;
    addRectangle(project, "CS");
    // Topology nodes F0 and Cent are tied to points A and C, so their places in the sketch can be
    // worked out from the rectangle.
    addTopo(*project.getBaseItem(ProjBaseItem_CrossSec, AIString("CS"))->m_biCrossSec, "A", "F0");
    addTopo(*project.getBaseItem(ProjBaseItem_CrossSec, AIString("CS"))->m_biCrossSec, "C", "Cent");
    ProjBaseItem* item = addSegmentOfType(project, "S", TNSegmentType_PreCast);
    BISegments& seg = *item->m_biSegments;
    // Beyond the limit on purpose, to see the angle held, while the -10 at the other end is used
    // as it is.
    seg.m_bulkHeadDeg[0].m_text = "95";
    seg.m_bulkHeadDeg[1].m_text = "-10";
    addSubSeg(seg, "CS", "2");
    addSubSeg(seg, "CS", "3");
    // The first run only fills the point lists from the cross section; without it there would be
    // no C to edit below.
    project.preCalcProject(true);
    ASSERT_EQ(item->m_validState, BIValidState_Valid);
    // The cross section's CP points arrive, unused; use C on the start face of the first piece.
    BiSegPointDataArray& cp = seg.m_subSegs.m_items[0]->m_points[TNPointKind_CP];
    ASSERT_EQ(cp.m_count, 2);
    BiSegPointData* c = cp.find(AIString("C"));
    ASSERT_NE(c, nullptr);
    c->m_face[0].m_used = 1;
    // With the default switched off, the point's own distance of 0.25 is added along x to its
    // place on the face.
    c->m_face[0].m_isDef = 0;
    c->m_face[0].m_dist.m_text = "0.25";
    c->m_face[0].m_reName = "C_cp";
    // Brings the edited point into the sketch, which still shows the state before the edit.
    project.preCalcProject(true);
    ASSERT_EQ(item->m_validState, BIValidState_Valid);

    const SegmentSketch3D& sketch = seg.m_sketch;
    ASSERT_EQ(sketch.m_countSubSegs, 2);
    EXPECT_EQ(sketch.m_faceSys[1].m_origin.x, 5.0);
    // 95 degrees is held at 89: the start face leans by tan 89 per metre across.
    const double t89 = std::tan(89.0 * AI_DEG_TO_RAD);
    EXPECT_NEAR(t89, 57.29, 0.01);
    // The y axis of the start face is (-sin 89, cos 89), so going up by y moves x by -y tan 89.
    EXPECT_NEAR(sketch.m_faceSys[0].getDirY().x, -std::sin(89.0 * AI_DEG_TO_RAD), 1e-12);
    EXPECT_NEAR(sketch.m_bulkDir[0].y, std::sin(89.0 * AI_DEG_TO_RAD), 1e-12);
    // The direction at the end face is checked by its x part, -cos(-10), about -0.985, and its
    // line starts at the full length of 5.
    EXPECT_NEAR(sketch.m_bulkDir[1].x, -std::cos(-10.0 * AI_DEG_TO_RAD), 1e-12);
    EXPECT_EQ(sketch.m_bulkPoint[1].x, 5.0);
    const SubSegSketch3D& first = sketch.m_subSegs[0];
    const AiNamedPoint3D* cpPoint = findPoint(first.m_facePoints[0][TNPointKind_CP], "C_cp");
    ASSERT_NE(cpPoint, nullptr);
    // At y = 2 the face lies at x = -2 * 57.29, about -114.58, and the distance of 0.25 moves the
    // point to about -114.33.
    EXPECT_NEAR(cpPoint->x, 0.0 - 2.0 * t89 + 0.25, 1e-9); // C lies at y = 2
    EXPECT_EQ(cpPoint->y, 2.0);
    EXPECT_EQ(cpPoint->z, 1.0);
    // The outline's edge at C runs from the inclined start face to the joint.
    EXPECT_NEAR(first.m_outlines[0].m_edges[2].m_point[0].x, -2.0 * t89, 1e-9);
    // The joint between the pieces stays square at x = 2: the bulkhead angles act on the two outer
    // faces only.
    EXPECT_EQ(first.m_outlines[0].m_edges[2].m_point[1].x, 2.0);
    // The end face leans the other way at C: x = 5 - 2 tan(-10).
    const AiNamedLine3D* line = sketch.m_subSegs[1].findLine(AIString("C"));
    ASSERT_NE(line, nullptr);
    // tan(-10) is about -0.176, so the line ends near x = 5.353, beyond the nominal length.
    EXPECT_NEAR(line->m_end.x, 5.0 - 2.0 * std::tan(-10.0 * AI_DEG_TO_RAD), 1e-9);
    // Tendon points are used on every face and named after their face.
    EXPECT_NE(findPoint(sketch.m_subSegs[1].m_facePoints[1][TNPointKind_TP], "C/4"), nullptr);
    // Topology nodes lie in the inclined face plane.
    const AiNamedPoint3D* cent = findPoint(sketch.m_topoHints[0], "Cent");
    ASSERT_NE(cent, nullptr);
    // C lies at y = 2, so its node moves by the same -2 tan 89 as the outline, but without the
    // point's distance of 0.25.
    EXPECT_NEAR(cent->x, -2.0 * t89, 1e-9);
    EXPECT_NE(findPoint(sketch.m_topoHints[1], "F0"), nullptr);
}

TEST(SegmentCalc, MatchAutoKeepsWhatTheUserTyped) {
    TirNakProject project;
    addRectangle(project, "CS");
    ProjBaseItem* item = addSegmentOfType(project, "S", TNSegmentType_PreCast);
    project.m_folderRoots[ProjBaseItem_CrossSec].ensureItemEntry(AIString("CS"));
    project.m_folderRoots[ProjBaseItem_Segments].ensureItemEntry(AIString("S"));
    BISegments& seg = *item->m_biSegments;
    seg.m_precastType = TNPrecastType_MatchAuto;
    // Both angles and both references are set off their defaults, so that anything match auto
    // cleared would be noticed.
    seg.m_bulkHeadDeg[0].m_text = "30";
    seg.m_bulkHeadDeg[1].m_text = "-20";
    seg.m_bulkHeadRef[0] = TNBulkHeadRef_SOL;
    seg.m_bulkHeadRef[1] = TNBulkHeadRef_SOL;
    addSubSeg(seg, "CS", "2");
    project.preCalcProject(true);
    ASSERT_EQ(item->m_validState, BIValidState_Valid);
    // Square faces, whatever the texts say.
    EXPECT_EQ(seg.m_sketch.m_bulkDir[0].y, 0.0);
    EXPECT_EQ(seg.m_sketch.m_faceSys[1].getDirY().x, 0.0);
    // The accessors answer with the square face, an angle of 0 and SegCL, while the fields beneath
    // them keep the typed content.
    EXPECT_EQ(seg.bulkHeadDeg(0), 0.0);
    EXPECT_EQ(seg.bulkHeadRef(1), TNBulkHeadRef_SegCL);
    // The stored texts and references survive recalculation, a clone and the file.
    EXPECT_EQ(text(seg.m_bulkHeadDeg[0].m_text), "30");
    EXPECT_EQ(seg.m_bulkHeadRef[0], TNBulkHeadRef_SOL);
    ProjBaseItem* clone = addSegmentOfType(project, "S2", TNSegmentType_PreCast);
    *clone = *item;
    EXPECT_EQ(text(clone->m_biSegments->m_bulkHeadDeg[1].m_text), "-20");
    EXPECT_EQ(clone->m_biSegments->m_bulkHeadRef[1], TNBulkHeadRef_SOL);
    // The clone holds the same texts, so it has to go before the document is written; otherwise
    // the search below could find its attributes instead of those of S.
    project.removeItem(clone);
    const std::string doc = tnitem::document(project);
    EXPECT_NE(doc.find("BulkHeadDegStart='30' BulkHeadDegEnd='-20' BulkHeadRefStart='SOL' BulkHeadRefEnd='SOL'"),
              std::string::npos);
    TirNakProject reread;
    AIString message;
    ASSERT_TRUE(tnitem::open(reread, doc, message)) << message.text();
    reread.preCalcProject(true);
    // Reading, recalculating and writing again must give the identical document, so none of these
    // steps may replace the stored angles by the zeros in effect.
    EXPECT_EQ(tnitem::document(reread), doc);
    // Turned into a base segment, the typed angle counts again.
    seg.m_precastType = TNPrecastType_Base;
    // The sketch still has the square faces of match auto until this run.
    project.preCalcProject(true);
    // The stored 30 is in effect again, and sin 30 is 0.5.
    EXPECT_NEAR(seg.m_sketch.m_bulkDir[0].y, 0.5, 1e-12);
}

TEST(SegmentCalc, AirGapsAndWetJoints) {
    struct Case {
        const char* what;
        int type;
        int addRP;
        const char* zOffset;
        bool zPoints;
        bool rpPoints;
    };
    // RP points come from the switch and Z offset points from an offset other than 0. The RP
    // offsets are filled in for every case, so they alone must not produce points.
    for (const Case& c : std::vector<Case>{{"air gap with RP", TNSegmentType_AirGap, 1, "0", false, true},
                                           {"air gap with Z offset", TNSegmentType_AirGap, 0, "0.4", true, false},
                                           {"wet joint", TNSegmentType_WetJoint, 0, "0.4", true, false}}) {
        TirNakProject project;
        addRectangle(project, "CS");
        ProjBaseItem* item = addSegmentOfType(project, "G", c.type);
        BISegments& seg = *item->m_biSegments;
        // The test adds no sub-segments to these types; their length is typed directly into the
        // entire length.
        seg.m_entireLength.m_text = "0.6";
        seg.m_xpZOffset.m_text = c.zOffset;
        seg.m_addAirGapRP = c.addRP;
        seg.m_rpYOffset.m_text = "0.5";
        seg.m_rpZOffset.m_text = "-0.2";
        seg.m_wetJointCS = "CS";
        project.preCalcProject(true);
        ASSERT_EQ(item->m_validState, BIValidState_Valid) << c.what;
        const SubSegSketch3D& sub = seg.m_sketch.m_subSegs[0];
        EXPECT_EQ(seg.m_sketch.m_countSubSegs, 1);
        EXPECT_EQ(seg.m_sketch.m_faceSys[1].m_origin.x, 0.6);
        // The point must be there exactly when the case expects it, so an unwanted one fails as
        // well as a missing one.
        EXPECT_EQ(findPoint(sub.m_facePoints[0][TNPointKind_XP], "DEF_START(Z_Offset)") != nullptr, c.zPoints);
        const AiNamedPoint3D* end = findPoint(sub.m_facePoints[1][TNPointKind_RP], "DEF_END_RP");
        EXPECT_EQ(end != nullptr, c.rpPoints) << c.what;
        if (end) {
            EXPECT_EQ(end->x, 0.6);
            EXPECT_EQ(end->y, 0.5);
            EXPECT_EQ(end->z, -0.2);
            // No sub-segment was added by the test: recalculation makes one to hold the reference
            // point, which is named RP there and DEF_END_RP in the sketch.
            ASSERT_EQ(seg.m_subSegs.m_count, 1);
            EXPECT_EQ(text(seg.m_subSegs.m_items[0]->m_points[TNPointKind_RP].m_points[0].m_name), "RP");
        }
        if (c.type == TNSegmentType_WetJoint) {
            EXPECT_EQ(sub.m_countOutlines, 1);
            // The outline of the wet joint's section is drawn through the whole gap, so its edge
            // ends at 0.6.
            EXPECT_EQ(sub.m_outlines[0].m_edges[2].m_point[1].x, 0.6);
            EXPECT_TRUE(item->m_dependItems.getObjectByLabel(AIString("CS")) != nullptr);
        } else {
            // An air gap has no section to draw, and its outline has just four edges.
            EXPECT_EQ(sub.m_outlines[0].m_countEdges, 4);
        }
    }
    // A wet joint without its cross section is not built.
    TirNakProject project;
    // The project holds no cross section at all, so the name can't be found and the item ends in
    // the error state.
    ProjBaseItem* item = addSegmentOfType(project, "W", TNSegmentType_WetJoint);
    item->m_biSegments->m_wetJointCS = "Missing";
    project.preCalcProject(true);
    EXPECT_EQ(item->m_validState, BIValidState_Error);
}

TEST(SegmentCalc, InSituFacesAndMissingSections) {
    TirNakProject project;
    addRectangle(project, "CS");
    ProjBaseItem* item = addSegmentOfType(project, "I", TNSegmentType_InSitu);
    BISegments& seg = *item->m_biSegments;
    // In situ end faces lean by the joint plan angle, where precast ones use the bulkhead angle.
    seg.m_jointPlanDeg[1].m_text = "45";
    addSubSeg(seg, "CS", "4");
    project.preCalcProject(true);
    ASSERT_EQ(item->m_validState, BIValidState_Valid);
    // C lies at y = 2 and tan 45 is 1, so the line ends at 4 - 2 = 2. The shift goes the same way
    // as for a precast end face.
    EXPECT_NEAR(seg.m_sketch.m_subSegs[0].findLine(AIString("C"))->m_end.x, 4.0 - 2.0, 1e-9);
    EXPECT_EQ(seg.m_sketch.m_bulkDir[1].x, 0.0); // no bulkhead lines in situ

    ProjBaseItem* lost = addSegmentOfType(project, "L", TNSegmentType_PreCast);
    addSubSeg(*lost->m_biSegments, "Nowhere", "1");
    // Set up only now, so the message searched for comes from the run with the lost section.
    TNLogCapture log;
    project.preCalcProject(true);
    // The missing section is met while the points are lined up during recalculation: it is logged
    // by name and puts the item in the error state.
    EXPECT_EQ(lost->m_validState, BIValidState_Error);
    EXPECT_TRUE(log.contains("BiSubSegItem::syncWithCS unable to find CrossSec 'Nowhere'"));
}
