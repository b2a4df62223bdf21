/*
 * Checks how a bulkhead is aligned to a joint of an already cast segment. Most tests build a
 * FinSegmentList, fill a CYBulkheadBySeg with a segment label, a direction and alignment choices,
 * and pass both to cyComputeBHAlignment. That call returns statuses and result lines, writes the
 * angle and label text back into the definition, and fills the bulkhead or mould it is given; null
 * stands for an output that is not wanted. Label search, station items and choice lists are also
 * called directly. Expected values are fixed by hand, except in one test that checks geometric
 * properties over random frames.
 */
#include "model/cy_gridvec3core.h"
#include "model/cy_segqueries.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"
#include "setup/cy_bhbysegcore.h"
#include "setup/tests/cy_bhbyseg_testdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Copies the texts into a vector so that one EXPECT_EQ compares content, order and length
// together. An empty list has a null first item and gives an empty vector.
std::vector<std::string> names(const AIStringList& list) {
    std::vector<std::string> out;
    for (AIStringListItem* item = list.first(); item; item = item->next)
        out.push_back(item->text.text());
    return out;
}

// The same for points, so their order can be checked by name while the positions get their own
// tolerances.
std::vector<std::string> names(const NamedPointList& list) {
    std::vector<std::string> out;
    for (const CYNamedPoint& p : list)
        out.push_back(p.m_name.text());
    return out;
}

// Builds a right-angled frame from two random directions: z is replaced by the cross product of y
// and z, which is perpendicular to y, and normalised afterwards because a cross product of
// unaligned vectors is not of unit length. The y direction must be normalised and kept as it is,
// or the two axes would no longer match.
CPLocSystem3D randomSystem(std::mt19937& rng) {
    std::uniform_real_distribution<double> pos(-50.0, 50.0);
    std::uniform_real_distribution<double> dir(-1.0, 1.0);
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(pos(rng), pos(rng), pos(rng));
    AiPoint3D y(dir(rng), dir(rng), dir(rng));
    AiPoint3D z(dir(rng), dir(rng), dir(rng));
    cpVecNormalize(y);
    z = cpVecCross(y, z);
    cpVecNormalize(z);
    sys.dirY = y;
    sys.dirZ = z;
    return sys;
}

} // namespace

// The label is the number padded to two digits, an underscore and the name, and it must match
// exactly: a lower-case "s" or a trailing blank finds nothing. The state is a lower limit, so S8
// in FinSegState_AlignMould is passed over when FinSegState_AsCast is asked for but found from
// FinSegState_CastingCurve on.
TEST(CYBHBySegCore, FindSegmentByLabel) {
    FinSegmentList list;
    addCastSegment(list, 7, "S7", 0, 3);
    FinSegment* early = addCastSegment(list, 8, "S8", 3, 6);
    early->m_state = FinSegState_AlignMould;
    FinSegment* again = addCastSegment(list, 7, "S7", 6, 9);
    const struct {
        const char* text;
        int minState;
        const FinSegment* found;
    } cases[] = {
        {"Seg07_S7", FinSegState_AsCast, list.first()->item}, {"Seg08_S8", FinSegState_AsCast, nullptr},
        {"Seg08_S8", FinSegState_CastingCurve, early},        {"seg07_S7", FinSegState_AsCast, nullptr},
        {"Seg07_S7 ", FinSegState_AsCast, nullptr},           {"", FinSegState_CastingCurve, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cyFindSegmentByLabel(c.text, &list, c.minState), c.found) << c.text;
    // Both segments numbered 7 share one label. New segments go to the end of the list, so the
    // match is the one from station 0 to 3, not the one from 6 to 9.
    EXPECT_NE(again, cyFindSegmentByLabel("Seg07_S7", &list, 0)) << "the first in list order";
    EXPECT_EQ(cyFindSegmentByLabel("Seg07_S7", nullptr, 0), nullptr);
}

// The higher station is the end joint when stations rise along the segment, the start joint otherwise; the items
// always list the lower station first.
TEST(CYBHBySegCore, ChosenJointAndStationTexts) {
    FinSegmentList list;
    FinSegment* rising = addCastSegment(list, 1, "A", 100.0, 103.5);
    FinSegment* falling = addCastSegment(list, 2, "B", 103.5, 100.0);
    for (FinSegment* seg : {rising, falling}) {
        AIStringList items;
        cyBHStationItems(seg, items);
        EXPECT_EQ(names(items), (std::vector<std::string>{"Sta 100.0", "Sta 103.5"}));
        CYBulkheadBySeg def;
        // The tag of a segment has to work as the name in the definition: the station in
        // m_segNameText can be given only if the name leads back to the segment.
        def.m_segName = cySegmentTag(seg);
        def.m_segDir = 1;
        cyComputeBHAlignment(def, &list, nullptr, nullptr, nullptr);
        EXPECT_EQ(std::string(def.m_segNameText.text()), std::string(def.m_segName.text()) + " St: 103.5");
    }
    // Direction 1 asks for the higher station. For A that is the end joint at 103.5; for B, which
    // runs from 103.5 down to 100, it is the start joint, so its end joint answers to direction 0.
    EXPECT_TRUE(cyBHChoosesEndJoint(*rising, 1));
    EXPECT_FALSE(cyBHChoosesEndJoint(*falling, 1));
    EXPECT_TRUE(cyBHChoosesEndJoint(*falling, 0));
    // Without a segment there are no stations to print, and two general texts keep the meaning of
    // the two positions.
    AIStringList items;
    cyBHStationItems(nullptr, items);
    EXPECT_EQ(names(items), (std::vector<std::string>{"Lower station", "Higher station"}));
}

// The result lines and statuses of the rotation and translation, each case against the end joint of one segment.
TEST(CYBHBySegCore, AlignmentResults) {
    FinSegmentList list;
    FinSegment* seg = addCastSegment(list, 3, "S3", 0.0, 3.0);
    // A and B give the expected angle: from A to B the slope is -0.1 / -2.0 = 0.05, and atan(0.05)
    // is 0.04996 rad or 2.862 degrees. B lies on the negative y side, so the result is the
    // inclination of the line and not its direction, which would be near -177 degrees.
    addCp(seg, 0, "A", 1, AiPoint3D(0, 0.0, 0.0));
    addCp(seg, 0, "B", 1, AiPoint3D(0, -2.0, -0.1));
    // Differs from A in x alone. The rotation is measured in the y-z plane of the joint, where
    // both points coincide and no angle exists.
    addCp(seg, 0, "Twin", 1, AiPoint3D(0.5, 0.0, 0.0));
    addCp(seg, 0, "T", 1, AiPoint3D(0, 1.25, -0.5));
    // The trailing 1 takes the point out of use: the lookup reports it as unknown although its
    // name is in the list.
    addCp(seg, 0, "Skip", 1, AiPoint3D(0, 4, 4), 1);
    FinSegmentList bare;
    FinSegment* noHints = addCastSegment(bare, 4, "S4", 0.0, 3.0);
    addCp(noHints, 0, "A", 1, AiPoint3D(0, 0, 0));
    // The surface cases read these hints instead of control points. F0 to F1 rises 0.3 over 6.0,
    // again a slope of 0.05, so both ways must give 2.862 degrees; Cent serves as the translation
    // vector.
    addHint(seg->m_topoHintsEnd, "Cent", AiPoint3D(0, 0.5, -1.0));
    addHint(seg->m_topoHintsEnd, "F0", AiPoint3D(0, -3.0, 0.0));
    addHint(seg->m_topoHintsEnd, "F1", AiPoint3D(0, 3.0, 0.3));

    const struct {
        const char* what;
        const FinSegmentList* segments;
        const char* segName;
        int rotType, transActive;
        const char *rot1, *rot2, *trans;
        int rotStatus, transStatus;
        const char *rotText, *transText;
    } cases[] = {
        {"no segment", &list, "No Segment", 1, 1, "A", "B", "T", CYBHAlign_Unused, CYBHAlign_Unused, "Rotation: unused",
         "Translation: unused"},
        {"blank", &list, "  ", 1, 1, "A", "B", "T", CYBHAlign_Unused, CYBHAlign_Unused, "Rotation: unused",
         "Translation: unused"},
        {"not cast", &list, "Seg09_X", 1, 1, "A", "B", "T", CYBHAlign_Unresolved, CYBHAlign_Unresolved,
         "Rotation: unknown segment", "Translation: unknown segment"},
        {"by points", &list, "Seg03_S3", 1, 1, "A", "B", "T", CYBHAlign_Resolved, CYBHAlign_Resolved,
         "Rotation:  2.862 Deg", "Translation:  vector y 1.2500 z -0.5000"},
        {"unused", &list, "Seg03_S3", 0, 0, "A", "B", "T", CYBHAlign_Unused, CYBHAlign_Unused, "Rotation: unused",
         "Translation: unused"},
        {"same place", &list, "Seg03_S3", 1, 0, "A", "Twin", "T", CYBHAlign_Unresolved, CYBHAlign_Unused,
         "Rotation: singularity, same points", "Translation: unused"},
        {"unknown points", &list, "Seg03_S3", 1, 1, "Q1", "Skip", "Q3", CYBHAlign_Unresolved, CYBHAlign_Unresolved,
         "Rotation: unknown cp 'Q1' unknown cp 'Skip'", "Translation: unknown cp 'Q3'"},
        {"by surface", &list, "Seg03_S3", 3, 2, "", "", "", CYBHAlign_Resolved, CYBHAlign_Resolved,
         "Rotation:  2.862 Deg", "Translation:  vector y 0.5000 z -1.0000"},
        {"front", &list, "Seg03_S3", 2, 0, "", "", "", CYBHAlign_Resolved, CYBHAlign_Unused, "Rotation:  2.862 Deg",
         "Translation: unused"},
        // A joint without topology points leaves both unresolved, never taking an unset point.
        {"front, no hints", &bare, "Seg04_S4", 2, 2, "", "", "", CYBHAlign_Unresolved, CYBHAlign_Unresolved,
         "Rotation: unknown cp 'F0' unknown cp 'F1'", "Translation: unknown cp 'Cent'"},
        {"surface, no hints", &bare, "Seg04_S4", 3, 0, "", "", "", CYBHAlign_Unresolved, CYBHAlign_Unused,
         "Rotation: unknown cp 'F0' unknown cp 'F1'", "Translation: unused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Default settings print the translation with four decimals, while the angle has three.
        CYSettings settings;
        CYBulkheadBySeg def;
        def.m_segName = c.segName;
        def.m_segDir = 1;
        CYJointBHAlign& al = def.m_jointBHAlign;
        al.m_rotType = c.rotType;
        al.m_transActive = c.transActive;
        al.m_cpRotName1 = c.rot1;
        al.m_cpRotName2 = c.rot2;
        al.m_cpTransName = c.trans;
        // A start value no case can produce, so an angle that was overwritten without a resolved
        // rotation shows up below.
        al.m_rotRad = 0.5;
        const CYBHAlignResult r = cyComputeBHAlignment(def, c.segments, &settings, nullptr, nullptr);
        EXPECT_EQ(r.m_rotStatus, c.rotStatus);
        EXPECT_EQ(r.m_transStatus, c.transStatus);
        EXPECT_STREQ(r.m_rotText.text(), c.rotText);
        EXPECT_STREQ(r.m_transText.text(), c.transText);
        if (r.m_rotStatus == CYBHAlign_Resolved)
            EXPECT_NEAR(al.m_rotRad, 0.04996, 1e-5);
        else
            EXPECT_EQ(al.m_rotRad, 0.5) << "kept";
    }
}

TEST(CYBHBySegCore, ChoicesFollowTheJoint) {
    FinSegmentList list;
    FinSegment* seg = addCastSegment(list, 5, "S5", 10.0, 13.0, 2);
    // With two parts, the start joint of the segment belongs to part 0 and its end joint to part
    // 1. E0a and S1a lie at the joint between the parts and must not be offered for either
    // direction.
    addCp(seg, 0, "S0a", 0, AiPoint3D());
    addCp(seg, 0, "E0a", 1, AiPoint3D());
    addCp(seg, 1, "S1a", 0, AiPoint3D());
    addCp(seg, 1, "E1a", 1, AiPoint3D());
    addCp(seg, 1, "E1skip", 1, AiPoint3D(), 1);
    addCp(seg, 1, "E1b", 1, AiPoint3D());
    addHint(seg->m_topoHintsStart, "F0", AiPoint3D());
    addHint(seg->m_topoHintsStart, "F1", AiPoint3D());
    addHint(seg->m_topoHintsEnd, "Cent", AiPoint3D());

    CYBulkheadBySeg def;
    def.m_segName = "Seg05_S5";
    def.m_segDir = 1;
    // The end joint has the hint Cent but neither F0 nor F1, so rotation by surface is not
    // possible there while translation by surface is. The call must therefore reset the first
    // choice and keep the second.
    def.m_jointBHAlign.m_rotType = CYJointBHRotType_ByCSSurface;
    def.m_jointBHAlign.m_transActive = CYBHPlaneMode_ByCSSurface;
    def.m_jointBHAlign.m_cpRotName1 = "E1b";
    def.m_jointBHAlign.m_cpRotName2 = "S0a";
    AIStringList rot, trans, cps;
    cyBHAlignmentChoices(seg, def, rot, trans, cps);
    EXPECT_EQ(names(rot), (std::vector<std::string>{"None", "Rotate"}));
    EXPECT_EQ(names(trans), (std::vector<std::string>{"Inactive", "ByCp", "ByCSSurface"}));
    EXPECT_EQ(names(cps), (std::vector<std::string>{"E1a", "E1b"}));
    EXPECT_EQ(def.m_jointBHAlign.m_rotType, CYJointBHRotType_None);
    EXPECT_EQ(def.m_jointBHAlign.m_transActive, CYBHPlaneMode_ByCSSurface);
    EXPECT_STREQ(def.m_jointBHAlign.m_cpRotName1.text(), "E1b");
    // S0a belongs to the other joint and the translation name was blank; both fall back to the
    // first point offered, while the fitting name E1b stays.
    EXPECT_STREQ(def.m_jointBHAlign.m_cpRotName2.text(), "E1a");
    EXPECT_STREQ(def.m_jointBHAlign.m_cpTransName.text(), "E1a");

    // At the start joint the hints are the other way round, so translation by surface, kept above,
    // now drops to inactive. The same three lists are passed again, which shows that a call
    // replaces their content and does not append to it.
    def.m_segDir = 0;
    def.m_jointBHAlign.m_rotType = CYJointBHRotType_ByCSSurface;
    cyBHAlignmentChoices(seg, def, rot, trans, cps);
    EXPECT_EQ(names(rot), (std::vector<std::string>{"None", "Rotate", "ByCSSurface"}));
    EXPECT_EQ(names(trans), (std::vector<std::string>{"Inactive", "ByCp"}));
    EXPECT_EQ(names(cps), (std::vector<std::string>{"S0a"}));
    EXPECT_EQ(def.m_jointBHAlign.m_rotType, CYJointBHRotType_ByCSSurface);
    EXPECT_EQ(def.m_jointBHAlign.m_transActive, CYBHPlaneMode_Inactive);

    cyBHAlignmentChoices(nullptr, def, rot, trans, cps);
    EXPECT_EQ(rot.first(), nullptr);
    EXPECT_EQ(cps.first(), nullptr);
}

// The points run away from the chosen joint; ties keep their list order.
TEST(CYBHBySegCore, ControlPointOrder) {
    FinSegmentList list;
    FinSegment* seg = addCastSegment(list, 6, "S6", 0.0, 6.0, 2);
    addCp(seg, 0, "s0", 0, AiPoint3D());
    addCp(seg, 0, "e0", 1, AiPoint3D());
    addCp(seg, 0, "s0b", 0, AiPoint3D());
    addCp(seg, 1, "s1", 0, AiPoint3D());
    addCp(seg, 1, "e1", 1, AiPoint3D());
    addCp(seg, 1, "e1b", 1, AiPoint3D());
    addCp(seg, 1, "gone", 1, AiPoint3D(), 1);
    // The plain list order, part by part: s0b stays behind e0 although it lies at the same joint
    // as s0.
    const std::vector<std::string> collected{"s0", "e0", "s0b", "s1", "e1", "e1b"};
    // From the end joint back: last part first, and within a part the end points before the start
    // points. The order of e1 before e1b and s0 before s0b is kept, so this is not the list above
    // read backwards.
    const std::vector<std::string> reversed{"e1", "e1b", "s1", "e0", "s0", "s0b"};
    // Setting resort swaps the two orders, so direction 1 with resort gives the same sequence as
    // direction 0 without it.
    const struct {
        int segDir, resort;
        std::vector<std::string> order;
    } cases[] = {{1, 0, reversed}, {1, 1, collected}, {0, 0, collected}, {0, 1, reversed}};
    for (const auto& c : cases) {
        CYBulkheadBySeg def;
        def.m_segName = "Seg06_S6";
        def.m_segDir = c.segDir;
        def.m_resortCP = c.resort;
        CYJointBulkhead bh;
        cyComputeBHAlignment(def, &list, nullptr, &bh, nullptr);
        EXPECT_EQ(names(bh.m_points), c.order) << "SegDir " << c.segDir << " ResortCP " << c.resort;
    }
}

// Over random joint frames and points: the translation point ends at y = z = 0 and the two rotation points level,
// for either joint, and a mould's points placed by its system stand where the control points were measured.
TEST(CYBHBySegCore, AlignedBulkheadPointsProperty) {
    // A fixed seed makes a failing round repeatable; the trace prints its number.
    std::mt19937 rng(60);
    std::uniform_real_distribution<double> coord(-3.0, 3.0);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        FinSegmentList list;
        FinSegment* seg = addCastSegment(list, 1, "R", 0.0, 3.0, 2);
        seg->m_sysACStart = randomSystem(rng);
        seg->m_sysACEnd = randomSystem(rng);
        // Type, direction and resort all follow from the round number and repeat every four
        // rounds: round 6 has type 2, direction 0 and resort 1. The type has to be set before
        // cyIsCastDown is asked.
        seg->m_type = round % 4;
        // The casting system lies at the joint cast first: the start joint cast down, the turned end joint cast up.
        seg->m_sysCastAC = cyIsCastDown(*seg) ? seg->m_sysACStart : cpTurnedSystem(seg->m_sysACEnd);
        seg->m_sysCastInCastYard = randomSystem(rng);
        seg->m_mouldName = "M1";
        const char* cpNames[4] = {"P1", "P2", "P3", "P4"};
        // Spreads the points over both parts and both joints: P1 is at the start of part 0, P4 at
        // the end of part 1. The alignment must find its points by name in the whole segment, not
        // just at the chosen joint.
        for (int i = 0; i < 4; ++i)
            addCp(seg, i % 2, cpNames[i], i / 2, AiPoint3D(coord(rng), coord(rng), coord(rng)));
        CYBulkheadBySeg def;
        def.m_segName = "Seg01_R";
        def.m_segDir = round % 2;
        def.m_resortCP = (round / 2) % 2;
        def.m_jointBHAlign.m_rotType = CYJointBHRotType_Rotate;
        def.m_jointBHAlign.m_transActive = CYBHPlaneMode_ByCp;
        def.m_jointBHAlign.m_cpRotName1 = "P1";
        def.m_jointBHAlign.m_cpRotName2 = "P4";
        def.m_jointBHAlign.m_cpTransName = "P3";
        CYJointBulkhead bh;
        CYMould mould;
        const CYBHAlignResult r = cyComputeBHAlignment(def, &list, nullptr, &bh, &mould);
        ASSERT_EQ(r.m_rotStatus, CYBHAlign_Resolved);
        ASSERT_EQ(r.m_transStatus, CYBHAlign_Resolved);
        const CYNamedPoint* t = bh.m_points.find("P3");
        const CYNamedPoint* a = bh.m_points.find("P1");
        const CYNamedPoint* b = bh.m_points.find("P4");
        // A fatal check, since the pointers are used right after it and find gives null for a
        // missing name.
        ASSERT_TRUE(t && a && b);
        EXPECT_NEAR(t->m_pos.y, 0.0, 1e-12);
        EXPECT_NEAR(t->m_pos.z, 0.0, 1e-12);
        EXPECT_NEAR(a->m_pos.z, b->m_pos.z, 1e-12);
        EXPECT_EQ(names(mould.m_mouldPoints), names(bh.m_points));
        for (const CYNamedPoint& p : mould.m_mouldPoints) {
            const ControlPoint3D* cp = nullptr;
            for (int sub = 0; sub < seg->countSub(); ++sub)
                for (const ControlPoint3D& c : seg->sub(sub).m_cps)
                    if (c.m_name == p.m_name)
                        cp = &c;
            ASSERT_TRUE(cp);
            // Takes each point to the yard by two routes: the measured position through the
            // casting system, and the aligned position through the mould's bulkhead system.
            // Agreement means the alignment moved the frame and the points by opposite amounts.
            // The tolerance is wider than above because origins up to 50 and several frame changes
            // add rounding.
            const AiPoint3D measured = cpLocalToGlobal(cp->m_posReal, seg->yardCastSystem());
            EXPECT_NEAR(cpDistance(cpLocalToGlobal(p.m_pos, mould.m_bhSys), measured), 0.0, 1e-9) << p.m_name.text();
        }
    }
}

// Cast in "Local": the identity system, moved and turned only by the alignment; a long-line mould gets its
// secondary bulkhead set instead.
TEST(CYBHBySegCore, MouldSystemOfALocalSegment) {
    FinSegmentList list;
    FinSegment* seg = addCastSegment(list, 2, "L", 0.0, 3.0);
    addCp(seg, 0, "A", 1, AiPoint3D(0, 0, 0));
    addCp(seg, 0, "B", 1, AiPoint3D(0, 2, 0.2));
    addCp(seg, 0, "T", 1, AiPoint3D(0, 0.3, -0.4));
    CYBulkheadBySeg def;
    def.m_segName = "Seg02_L";
    def.m_segDir = 1;
    def.m_jointBHAlign.m_rotType = CYJointBHRotType_Rotate;
    def.m_jointBHAlign.m_transActive = CYBHPlaneMode_ByCp;
    def.m_jointBHAlign.m_cpRotName1 = "A";
    def.m_jointBHAlign.m_cpRotName2 = "B";
    def.m_jointBHAlign.m_cpTransName = "T";
    CYMould shortLine;
    cyComputeBHAlignment(def, &list, nullptr, nullptr, &shortLine);
    // The angle is read back from the definition, where the call stored it: atan(0.2 / 2), about
    // 0.0997 rad. The system's origin moves to T and its y direction turns by this angle.
    const double rot = def.m_jointBHAlign.m_rotRad;
    EXPECT_NEAR(shortLine.m_bhSys.origin.y, 0.3, 1e-12);
    EXPECT_NEAR(shortLine.m_bhSys.origin.z, -0.4, 1e-12);
    EXPECT_NEAR(shortLine.m_bhSys.dirY.y, std::cos(rot), 1e-12);
    EXPECT_NEAR(shortLine.m_bhSys.dirY.z, std::sin(rot), 1e-12);
    EXPECT_EQ(shortLine.m_mouldPoints.count(), 3);

    CYMould longLine;
    longLine.m_longLineCast = CYLongLineKind_LongLine;
    // A copy taken before the call, as the main bulkhead system of a long-line mould must come out
    // unchanged.
    const CPLocSystem3D before = longLine.m_bhSys;
    cyComputeBHAlignment(def, &list, nullptr, nullptr, &longLine);
    EXPECT_EQ(longLine.m_secBHPoints.count(), 3);
    EXPECT_EQ(longLine.m_mouldPoints.count(), 0);
    EXPECT_NEAR(longLine.m_secBHSys.origin.y, 0.3, 1e-12);
    EXPECT_EQ(longLine.m_bhSys.origin.y, before.origin.y);
}
