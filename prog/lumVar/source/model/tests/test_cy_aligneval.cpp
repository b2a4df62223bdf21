/*
 * Checks how a segment is aligned at the bulkhead and how the bulkhead is aligned at the joint. A
 * segment's control points are first gathered into a joint list; segment alignments name their
 * points by index into it, so it has to be rebuilt after points are added. The text functions then
 * work out an angle or offset, store it in the alignment, set a state and write a readable line.
 * Later tests choose points by name, evaluate a joint bulkhead against the joint frame, and derive
 * the bulkhead system on a long line.
 */
#include "model/cy_aligneval.h"
#include "model/cy_alignment.h"
#include "model/cy_segstate.h"
#include "model/cy_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

const double kDeg = kCpPi / 180.0;

// The point lives in the sub-segment's own list and the returned pointer only refers to it. segPos
// is 0 for the start and 1 for the end of the sub-segment, while the marker tells at which face of
// the whole segment the point lies, if at either.
ControlPoint3D* addCp(FinSegTrunc& seg, int sub, const char* name, int segPos, const AiPoint3D& local,
                      int marker = CYJointMarker_None) {
    ControlPoint3D* cp = seg.sub(sub).m_cps.appendNew();
    cp->m_name = name;
    cp->m_segPos = segPos;
    cp->m_posLocal = local;
    cp->m_jointMarker = marker;
    return cp;
}

void addHint(CYTopoHintList& list, const char* name, const AiPoint3D& local) {
    CYTopoHint* hint = list.appendNew();
    hint->m_name = name;
    hint->m_posLocal = local;
    hint->m_posGlobal = local;
}

// With all four frames at their defaults, local coordinates equal global ones, so expected values
// can be read straight off the points.
void identitySystems(FinSegTrunc& seg) {
    for (CPLocSystem3D* sys : {&seg.m_sysCastCC, &seg.m_sysCastSO, &seg.m_sysSOStart, &seg.m_sysSOEnd})
        *sys = CPLocSystem3D();
}

// A down-cast segment of two sub-segments: the start points of sub 0 lie at the bulkhead (kind 2), the end points of
// sub 1 at the joint (kind 1).
struct TwoSubSegment {
    TwoSubSegment() : seg(7, 2) {
        seg.m_type = FinSegType_BuiltDown;
        identitySystems(seg);
        addCp(seg, 0, "A0", 0, AiPoint3D(0, -2, 0.1), CYJointMarker_Joint2);
        addCp(seg, 0, "A1", 0, AiPoint3D(0, 2, 0.3), CYJointMarker_Joint2);
        addCp(seg, 0, "M0", 1, AiPoint3D(1.5, 0, 0.2));
        addCp(seg, 1, "M1", 0, AiPoint3D(1.5, 0, 0.2));
        addCp(seg, 1, "B0", 1, AiPoint3D(3, -2, 0.1), CYJointMarker_Joint1);
        addCp(seg, 1, "B1", 1, AiPoint3D(3, 2, 0.1), CYJointMarker_Joint1);
        // Built last, because points added to seg afterwards are missing until the list is built
        // again. The indices are A0 0, A1 1, M0 2, M1 3, B0 4 and B1 5.
        cyBuildJointList(list, seg, false);
    }
    FinSegTrunc seg;
    CYJointList list;
};

std::vector<std::string> names(const CYJointList& list) {
    std::vector<std::string> out;
    for (const CYJointListEntry& e : list)
        out.push_back(e.m_cp->m_name.text());
    return out;
}

// The indices count through the joint list and not through one sub-segment, so a pair has a
// meaning only together with the list it was chosen from.
CYSegAlignment rotationByCp(int i1, int i2) {
    CYSegAlignment a;
    a.m_hzAlActive = CYBHPlaneMode_ByCp;
    a.m_cpInd1 = i1;
    a.m_cpInd2 = i2;
    return a;
}

} // namespace

TEST(AlignJointList, DownCastKeepsStoredOrderUpCastStartsAtTheBulkheadEnd) {
    TwoSubSegment f;
    EXPECT_EQ(names(f.list), (std::vector<std::string>{"A0", "A1", "M0", "M1", "B0", "B1"}));
    CYJointList up;
    cyBuildJointList(up, f.seg, true);
    // Up-cast order runs the sub-segments backwards and takes end points before start points, but
    // points of one face keep their stored order: B0 still comes before B1.
    EXPECT_EQ(names(up), (std::vector<std::string>{"B0", "B1", "M1", "M0", "A0", "A1"}));
    EXPECT_EQ(up.first()->item.m_subIndex, 1);
    EXPECT_STREQ(cyJointListLabel(up.first()->item).text(), "Sub 2 Name B0 Align End");
}

TEST(AlignRotationText, CasesOfTheCrossFall) {
    TwoSubSegment f;
    // Equal points: parallel error after the labels.
    addCp(f.seg, 0, "A2", 0, AiPoint3D(0, -2, 0.1), CYJointMarker_Joint2);
    // A2 is stored behind M0 in sub 0 and so gets index 3, which moves M1 and the B points up by
    // one. Without the rebuild, index 3 would still be M1.
    cyBuildJointList(f.list, f.seg, false);
    // From A0 to A1 the height rises by 0.2 over 4 in y, which gives atan2(0.2, 4) = 2.862
    // degrees. A0 and A2 coincide and yield no direction, and index 17 lies beyond the seven
    // entries, so its label reads Undefined.
    struct Case {
        const char* what;
        CYSegAlignment align;
        bool ok;
        int state;
        const char* text;
        double deg;
    } cases[] = {
        {"inactive", CYSegAlignment(), false, CYAlignState_Unused, "Inactive", 0.0},
        {"equal points", rotationByCp(0, 3), false, CYAlignState_Error,
         "Inactive by error: points parallel to system! ByCp -  CP1 [Sub 1 Name A0 Align Start] - CP2 [Sub 1 Name A2 "
         "Align Start]",
         0.0},
        {"index matching nothing", rotationByCp(0, 17), false, CYAlignState_Error,
         "Inactive by invalid data! ByCp -  CP1 [Sub 1 Name A0 Align Start] - CP2 [Undefined]", 0.0},
        {"two points", rotationByCp(0, 1), true, CYAlignState_Valid,
         "ByCp -  CP1 [Sub 1 Name A0 Align Start] - CP2 [Sub 1 Name A1 Align Start], Rotation by 2.862 Deg",
         std::atan2(0.2, 4.0) / kDeg},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIString text;
        int state = -1;
        // A leftover angle of 1 rad, so that the error cases show they reset it to 0. The inactive
        // case is exempt from the angle check below.
        c.align.m_rotRad = 1.0;
        EXPECT_EQ(alignmentRotationText(&f.seg, f.list, text, true, c.align, state), c.ok);
        EXPECT_EQ(state, c.state);
        EXPECT_STREQ(text.text(), c.text);
        if (c.align.m_hzAlActive) {
            EXPECT_NEAR(c.align.m_rotRad / kDeg, c.deg, 1e-9);
        }
    }
}

TEST(AlignRotationText, VerticalPairSwappedPairAndStoredAngle) {
    TwoSubSegment f;
    // V stands 1 above A0 at the same y. Only a pair without any difference in y and z is refused;
    // this one gives a right angle.
    addCp(f.seg, 0, "V", 0, AiPoint3D(0, -2, 1.1), CYJointMarker_Joint2);
    cyBuildJointList(f.list, f.seg, false);
    AIString text;
    int state = -1;
    CYSegAlignment vertical = rotationByCp(0, 3);
    EXPECT_TRUE(alignmentRotationText(&f.seg, f.list, text, true, vertical, state));
    EXPECT_NEAR(vertical.m_rotRad, kCpPi / 2, 1e-12);

    CYSegAlignment ab = rotationByCp(0, 1);
    // From A1 to A0 both differences change sign, and a bare atan2(-0.2, -4) would give about
    // -177.1 degrees. The angle has to belong to the line and not to its direction, so that the
    // order of the two points does not matter.
    CYSegAlignment ba = rotationByCp(1, 0);
    alignmentRotationText(&f.seg, f.list, text, true, ab, state);
    alignmentRotationText(&f.seg, f.list, text, true, ba, state);
    EXPECT_DOUBLE_EQ(ab.m_rotRad, ba.m_rotRad);

    // Without compute the stored angle is reported and kept, even for undefined points.
    CYSegAlignment stored = rotationByCp(40, 41);
    stored.m_rotRad = 0.5 * kDeg;
    EXPECT_TRUE(alignmentRotationText(&f.seg, f.list, text, false, stored, state));
    EXPECT_EQ(state, CYAlignState_Valid);
    EXPECT_STREQ(text.text(), "ByCp -  CP1 [Undefined] - CP2 [Undefined], Rotation by 0.500 Deg");
    EXPECT_DOUBLE_EQ(stored.m_rotRad, 0.5 * kDeg);

    // No segment: nothing happens.
    text = "kept";
    state = 9;
    EXPECT_FALSE(alignmentRotationText(nullptr, f.list, text, true, ab, state));
    EXPECT_STREQ(text.text(), "kept");
    EXPECT_EQ(state, 9);
}

TEST(AlignRotationText, SurfaceModeNeedsBothSurfacePoints) {
    TwoSubSegment f;
    CYSegAlignment a;
    a.m_hzAlActive = CYBHPlaneMode_ByCSSurface;
    AIString text;
    int state = -1;
    addHint(f.seg.m_topoHintsStart, "F0", AiPoint3D(0, -1, 0));
    EXPECT_FALSE(alignmentRotationText(&f.seg, f.list, text, true, a, state));
    EXPECT_STREQ(text.text(), "Inactive by invalid data! cross-section surface not defined!ByCSSurface - ");
    EXPECT_EQ(state, CYAlignState_Error);

    // The surface falls by 0.02 over a width of 2, so the angle is atan2(-0.02, 2), about -0.01
    // rad or -0.573 degrees.
    addHint(f.seg.m_topoHintsStart, "F1", AiPoint3D(0, 1, -0.02));
    EXPECT_TRUE(alignmentRotationText(&f.seg, f.list, text, true, a, state));
    EXPECT_STREQ(text.text(), "ByCSSurface -  Surface 1 + Surface 2, Rotation by -0.573 Deg");
}

TEST(AlignTranslationText, PointCentreAndInvalidIndex) {
    TwoSubSegment f;
    CYSettings settings;
    // Digits and units shape only the text: A1 at y 2 and z 0.3 metres reads 2000.00 and 300.00,
    // while m_y stays 2.0.
    settings.NumberOfDigits = 2;
    settings.TypeOfUnits = CYUnits_Millimetres;
    AIString text;
    int state = -1;

    CYSegAlignment a;
    a.m_trAlActive = CYBHPlaneMode_ByCp;
    a.m_cpInd = 1;
    // The offsets are read from point A1 even with the flag false, unlike the rotation text, which
    // then keeps the stored angle.
    EXPECT_TRUE(alignmentTranslationText(&f.seg, f.list, text, false, a, state, settings));
    EXPECT_STREQ(text.text(), "ByCp - CP [Sub 1 Name A1 Align Start], Translation by y 2000.00 z 300.00");
    EXPECT_EQ(state, CYAlignState_Valid);
    EXPECT_DOUBLE_EQ(a.m_y, 2.0);

    // The alignment still holds the offsets of A1 from the call above, so the zeros below show
    // that a failed lookup clears them.
    a.m_cpInd = 99;
    EXPECT_FALSE(alignmentTranslationText(&f.seg, f.list, text, true, a, state, settings));
    EXPECT_STREQ(text.text(), "Error by invalid data! ByCp - Undefined");
    EXPECT_EQ(state, CYAlignState_Error);
    EXPECT_EQ(a.m_y, 0.0);
    EXPECT_EQ(a.m_z, 0.0);

    a.m_trAlActive = CYBHPlaneMode_ByCSSurface;
    EXPECT_FALSE(alignmentTranslationText(&f.seg, f.list, text, true, a, state, settings));
    EXPECT_STREQ(text.text(), "Error by invalid data! ByCSSurface - undefined CenterHint");
    addHint(f.seg.m_topoHintsStart, "Cent", AiPoint3D(0, 0.01, -1));
    EXPECT_TRUE(alignmentTranslationText(&f.seg, f.list, text, true, a, state, settings));
    EXPECT_STREQ(text.text(), "ByCSSurface - CenterHint, Translation by y 10.00 z -1000.00");

    // A false result does not by itself mean a failure: an inactive translation returns false too,
    // and only the state separates Unused from Error.
    a.m_trAlActive = CYBHPlaneMode_Inactive;
    EXPECT_FALSE(alignmentTranslationText(&f.seg, f.list, text, true, a, state, settings));
    EXPECT_STREQ(text.text(), "Inactive");
    EXPECT_EQ(state, CYAlignState_Unused);
}

// After the computation, undoing the alignment brings the translation point onto the mould axis and both
// cross-fall points to one height.
TEST(AlignRotationText, UndoingTheComputedAlignmentLevelsThePoints) {
    std::mt19937 rng(20);
    std::uniform_real_distribution<double> coord(-3.0, 3.0);
    CYSettings settings;
    for (int run = 0; run < 200; ++run) {
        FinSegTrunc seg(1, 1);
        seg.m_type = FinSegType_BuiltDown;
        AiPoint3D p[3];
        for (int k = 0; k < 3; ++k) {
            // x stays within 0.3 while y and z reach 3. C++ leaves open in which order the three
            // arguments draw from rng, so compilers may produce different points from the same
            // seed; the checks below do not rest on particular values.
            p[k] = AiPoint3D(coord(rng) * 0.1, coord(rng), coord(rng));
            addCp(seg, 0, k == 0 ? "R1" : k == 1 ? "R2" : "T", 0, p[k], CYJointMarker_Joint2);
        }
        CYJointList list;
        cyBuildJointList(list, seg, false);
        CYSegAlignment a = rotationByCp(0, 1);
        a.m_trAlActive = CYBHPlaneMode_ByCp;
        a.m_cpInd = 2;
        AIString text;
        int state = 0;
        ASSERT_TRUE(alignmentRotationText(&seg, list, text, true, a, state));
        ASSERT_TRUE(alignmentTranslationText(&seg, list, text, true, a, state, settings));
        AiPoint3D u[3];
        for (int k = 0; k < 3; ++k)
            cyUndoSegAlignment(a, u[k], p[k]);
        // The third point is the centre of the alignment, so it lands on y = z = 0 whatever the
        // angle. The two cross-fall points only have to reach the same height, which need not be
        // 0.
        EXPECT_NEAR(u[2].y, 0.0, 1e-12);
        EXPECT_NEAR(u[2].z, 0.0, 1e-12);
        EXPECT_NEAR(u[0].z, u[1].z, 1e-12);

        CYSegAlignment swapped = rotationByCp(1, 0);
        ASSERT_TRUE(alignmentRotationText(&seg, list, text, true, swapped, state));
        EXPECT_NEAR(swapped.m_rotRad, a.m_rotRad, 1e-15);
    }
}

TEST(AlignPointChoices, MaskNamesResolveToBulkheadPointsOrTheFallback) {
    TwoSubSegment f;
    AIString texts[3] = {"A1", "B0", ""};
    int idx[3];
    // The texts are both input and output: a name that is not accepted is overwritten with the one
    // chosen instead, so that name and index stay in step.
    cyResolvePointChoices(f.list, texts, idx);
    // B0 lies at the joint: not offered; it and the empty name take the first bulkhead point.
    EXPECT_EQ(idx[0], 1);
    EXPECT_EQ(idx[1], 0);
    EXPECT_EQ(idx[2], 0);
    EXPECT_STREQ(texts[1].text(), "A0");

    // The first bulkhead point need not be the list's first entry: the fallback carries its own index.
    CYJointList up;
    cyBuildJointList(up, f.seg, true);
    // In up-cast order B0, B1, M1 and M0 take the indices 0 to 3, which puts A0, the first
    // bulkhead point, at 4 and A1 at 5.
    AIString upTexts[3] = {"nothing", "A1", "nothing"};
    cyResolvePointChoices(up, upTexts, idx);
    EXPECT_EQ(idx[0], 4);
    EXPECT_EQ(idx[1], 5);
    EXPECT_STREQ(upTexts[0].text(), "A0");

    // Without bulkhead points nothing is chosen, and "ByCp" then reports invalid data.
    FinSegTrunc bare(1, 1);
    addCp(bare, 0, "X", 1, AiPoint3D(0, 1, 1), CYJointMarker_Joint1);
    CYJointList bareList;
    cyBuildJointList(bareList, bare, false);
    AIString bareTexts[3] = {"X", "X", "X"};
    cyResolvePointChoices(bareList, bareTexts, idx);
    EXPECT_EQ(idx[0], -1);
    EXPECT_EQ(idx[2], -1);
    EXPECT_TRUE(bareTexts[2].isEmpty());
    CYSegAlignment a;
    a.m_trAlActive = CYBHPlaneMode_ByCp;
    // The -1 of a failed choice matches no list entry, so it travels on as an ordinary invalid
    // index and ends in the same error state.
    a.m_cpInd = idx[2];
    AIString text;
    int state = 0;
    CYSettings settings;
    EXPECT_FALSE(alignmentTranslationText(&bare, bareList, text, true, a, state, settings));
    EXPECT_EQ(state, CYAlignState_Error);
}

TEST(AlignJointBulkhead, ComputeFailuresNameTheMissingData) {
    CYJointMouldCpList cps;
    for (const char* n : {"J0", "J1", "J2"}) {
        CYJointMouldCp* cp = cps.appendNew();
        cp->m_name = n;
        // The digit in the name sets the position in y and z: J0 is (-1, 0.1), J1 is (1, 0.1) and
        // J2 is (1, 0).
        cp->m_y = n[1] == '0' ? -1.0 : 1.0;
        cp->m_z = n[1] == '2' ? 0.0 : 0.1;
    }
    CYTopoHintList hints;
    addHint(hints, "F0", AiPoint3D(0, -1, 0));
    struct Case {
        const char* what;
        // 1 rotates by two named points and 3 by the surface points; for trans, 1 takes a named
        // point and 2 the cross-section centre. 0 switches the step off, and its empty names then
        // raise no message.
        int rotType;
        int trans;
        const char* rot1;
        const char* rot2;
        const char* transName;
        bool ok;
        const char* title;
        const char* text;
    } cases[] = {
        {"missing translation point", 0, 1, "", "", "Q", false, "Unable to find control point",
         "Unable to find demanded control point 'Q' with 'Translation'"},
        {"no centre", 0, 2, "", "", "", false, "Unable to find data",
         "Unable to find cross-section center with 'Translation'"},
        {"first rotation name looked up first", 1, 0, "Q1", "Q2", "", false, "Unable to find control point",
         "Unable to find demanded control point 'Q1' with 'Rotate'"},
        {"second rotation name", 1, 0, "J0", "Q2", "", false, "Unable to find control point",
         "Unable to find demanded control point 'Q2' with 'Rotate'"},
        {"no surface points", 3, 0, "", "", "", false, "Unable to find data",
         "Unable to find cross-section surface nodes with rotation!"},
        {"same point twice", 1, 0, "J1", "J1", "", false, "Error on 'Rotate'",
         "Singularity with the chosen control points, they have the same coordinates!\nPlease choose another "
         "Control Point!"},
        {"rotate and translate", 1, 1, "J1", "J0", "J2", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CYJointBHAlign a;
        a.m_rotType = c.rotType;
        a.m_transActive = c.trans;
        a.m_cpRotName1 = c.rot1;
        a.m_cpRotName2 = c.rot2;
        a.m_cpTransName = c.transName;
        a.m_rotRad = 5.0;
        AIString title, text;
        EXPECT_EQ(cyComputeJointBHAlign(title, text, a, cps, hints), c.ok);
        EXPECT_STREQ(title.text(), c.title);
        EXPECT_STREQ(text.text(), c.text);
        // J1 and J0 have equal heights, so the angle becomes 0 in place of the 5.0 set before, and
        // J2 supplies the offsets 1 and 0. Failed cases are judged by their result and messages
        // alone.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(a.m_y, 1.0);
            EXPECT_DOUBLE_EQ(a.m_z, 0.0);
            EXPECT_DOUBLE_EQ(a.m_rotRad, 0.0);
        }
    }
}

namespace {

// An up-cast segment without conjugate: its bulkhead-side frame is the start joint, turned by theta about x.
FinSegTrunc jointTurnedBy(double theta) {
    FinSegTrunc seg(3, 1);
    seg.m_type = FinSegType_BaseUp;
    identitySystems(seg);
    seg.m_sysSOStart.origin = AiPoint3D(3.0, 0.0, 0.0);
    // The two axes stay perpendicular and of unit length, and their cross product is (1, 0, 0) for
    // any theta, so the joint's normal keeps pointing along x while the frame turns about it.
    seg.m_sysSOStart.dirY = AiPoint3D(0.0, std::cos(theta), std::sin(theta));
    seg.m_sysSOStart.dirZ = AiPoint3D(0.0, -std::sin(theta), std::cos(theta));
    return seg;
}

} // namespace

TEST(AlignJointBulkhead, AlignToFrontTurnsBackTheJointFrame) {
    CYSettings settings;
    CYJointMouldCpList none;
    // 79 lies just inside the 80 degree limit and must still be accepted.
    for (double deg : {5.0, 30.0, 79.0}) {
        SCOPED_TRACE(deg);
        FinSegTrunc seg = jointTurnedBy(deg * kDeg);
        CYJointBHAlign a;
        a.m_rotType = CYJointBHRotType_AlignToFront;
        AIString text;
        EXPECT_EQ(cyEvaluateJointBHAlign(text, a, &seg, CYSegAlignment(), false, "JB", none, settings),
                  CYAlignState_Valid);
        EXPECT_NEAR(a.m_rotRad, -deg * kDeg, 1e-12);
        EXPECT_NEAR(a.m_y, 0.0, 1e-12);
        EXPECT_NEAR(a.m_z, 0.0, 1e-12);
    }
    FinSegTrunc seg = jointTurnedBy(5.0 * kDeg);
    CYJointBHAlign a;
    a.m_rotType = CYJointBHRotType_AlignToFront;
    AIString text;
    cyEvaluateJointBHAlign(text, a, &seg, CYSegAlignment(), false, "JB", none, settings);
    EXPECT_STREQ(text.text(), "Translation by y 0.0000 z 0.0000 (past rot y 0.0000 z 0.0000), 'AlignToFront' "
                              "rotates by -5.000 Deg");
}

TEST(AlignJointBulkhead, EvaluationStatesAndErrors) {
    CYSettings settings;
    CYJointMouldCpList none;
    FinSegment conjugate(3.0, 1, 0);
    FinSegTrunc tooFar = jointTurnedBy(81.0 * kDeg);
    FinSegTrunc sideways = jointTurnedBy(0.0);
    // The cross product of these axes is (0, 0, -1): the normal has no x component at all and so
    // falls below the limit of 0.1.
    sideways.m_sysSOStart.dirY = AiPoint3D(0, 1, 0);
    sideways.m_sysSOStart.dirZ = AiPoint3D(1, 0, 0);
    FinSegTrunc withConjugate = jointTurnedBy(0.0);
    withConjugate.m_finSegPre = &conjugate;
    // The rows also fix the order of the checks. With nothing active the result is Unused before
    // the frame is looked at, so even the sideways frame is no error. The name Primitive is
    // refused ahead of the frame checks, whereas a blank name on a long line passes and the angle
    // limit decides.
    struct Case {
        const char* what;
        const FinSegTrunc* seg;
        int rotType;
        const char* bhName;
        bool llSecBH;
        int state;
        const char* text;
    } cases[] = {
        {"no segment", nullptr, 2, "JB", false, CYAlignState_Unused, "Unused"},
        {"nothing active", &sideways, 0, "JB", false, CYAlignState_Unused, "Unused"},
        {"conjugate segment", &withConjugate, 2, "JB", false, CYAlignState_Unused, "Unused"},
        {"primitive bulkhead", &sideways, 2, "Primitive", false, CYAlignState_Error,
         "Invalid due to false secBulkhead"},
        {"blank bulkhead on long line", &tooFar, 2, "", true, CYAlignState_Error,
         "'AlignToFront' yields more than 80 degree alignment! Must be an error!"},
        {"beyond 80 degrees", &tooFar, 2, "JB", false, CYAlignState_Error,
         "'AlignToFront' yields more than 80 degree alignment! Must be an error!"},
        {"normal across", &sideways, 2, "JB", false, CYAlignState_Error,
         "'AlignToFront' align dirX wrong (< 0.1)! Must be an error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CYJointBHAlign a;
        a.m_rotType = c.rotType;
        AIString text("old");
        EXPECT_EQ(cyEvaluateJointBHAlign(text, a, c.seg, CYSegAlignment(), c.llSecBH, c.bhName, none, settings),
                  c.state);
        EXPECT_STREQ(text.text(), c.text);
        // A failed turn leaves the numbers of the translation step.
        EXPECT_EQ(a.m_rotRad, 0.0);
    }
}

TEST(AlignJointBulkhead, LongLineWithoutTranslationFollowsTheSegmentAlignment) {
    CYSettings settings;
    CYJointMouldCpList none;
    FinSegTrunc seg = jointTurnedBy(10.0 * kDeg);
    CYSegAlignment segAlign;
    segAlign.m_trAlActive = CYBHPlaneMode_ByCp;
    segAlign.m_y = 0.25;
    segAlign.m_z = -0.5;
    CYJointBHAlign a;
    // Only the rotation is switched on here. On a long line the offsets then come from the segment
    // alignment: y changes its sign, 0.25 to -0.25, because the bulkhead side is seen with y
    // mirrored, and z is kept. The 10 degree turn does not enter these two numbers.
    a.m_rotType = CYJointBHRotType_AlignToFront;
    AIString text;
    EXPECT_EQ(cyEvaluateJointBHAlign(text, a, &seg, segAlign, true, "", none, settings), CYAlignState_Valid);
    EXPECT_DOUBLE_EQ(a.m_y, -0.25);
    EXPECT_DOUBLE_EQ(a.m_z, -0.5);
}

TEST(AlignHelpers, NamesSurveyTextGuidePipesAndJointPoints) {
    // Blank names and the exact word Primitive count as no bulkhead. The comparison minds upper
    // and lower case, so primitive is taken as a real name.
    for (const char* name : {"", "  ", "Primitive"})
        EXPECT_TRUE(cyIsNoJointBulkhead(name)) << name;
    for (const char* name : {"primitive", "JB1"})
        EXPECT_FALSE(cyIsNoJointBulkhead(name)) << name;
    EXPECT_STREQ(cyActiveSurveyText("S2").text(), " (active survey = 'S2')");

    const AiPoint3D a(1, 2, 3), b(7, 10, 3);
    AiPoint3D s, e;
    extendLineByGuidePipe(s, e, a, b, nullptr);
    EXPECT_EQ(s.x, 1.0);
    EXPECT_EQ(e.y, 10.0);
    CYGuidePipe pipe;
    pipe.m_len1 = 0.5;
    pipe.m_len2 = 1.0;
    extendLineByGuidePipe(s, e, a, b, &pipe);
    // The points are 10 apart along (0.6, 0.8, 0). The start moves back by 0.5 and the end forward
    // by 1, so the length is 10 + 0.5 + 1 = 11.5 and the start shifts by 0.3 in x and 0.4 in y.
    EXPECT_NEAR(cpDistance(s, e), 11.5, 1e-12);
    EXPECT_NEAR(s.x, 1.0 - 0.3, 1e-12);
    EXPECT_NEAR(s.y, 2.0 - 0.4, 1e-12);
    // The output may be the input.
    AiPoint3D p = a, q = b;
    extendLineByGuidePipe(p, q, p, q, &pipe);
    EXPECT_NEAR(cpDistance(p, q), 11.5, 1e-12);

    CYTopoHintList hints;
    addHint(hints, "Cent", AiPoint3D(0, 0, -1));
    CYTopoHintList copy = cyCopyJointPoints(hints);
    // Renaming an entry of the copy must not reach the source, so the entries have to be
    // duplicated and not shared.
    copy.first()->item.m_name = "X";
    EXPECT_STREQ(hints.first()->item.m_name.text(), "Cent");
}

TEST(AlignJointBulkhead, JointPointsInTheBulkheadSideFrame) {
    TwoSubSegment f;
    f.seg.m_sysSOEnd.origin = AiPoint3D(3, 0, 0);
    CYJointMouldCpList cps;
    cyCollectJointMouldCps(cps, f.list, f.seg);
    // Only B0 and B1 carry the joint marker; the bulkhead and middle points are passed over. In
    // the turned frame the y of B0 goes from -2 to 2 and its z stays 0.1.
    ASSERT_EQ(cps.count(), 2);
    // Down-cast: the turned end joint, y mirrored.
    EXPECT_STREQ(cps.first()->item.m_name.text(), "B0");
    EXPECT_NEAR(cps.first()->item.m_y, 2.0, 1e-12);
    EXPECT_NEAR(cps.first()->item.m_z, 0.1, 1e-12);
}

TEST(AlignLongLineBulkhead, SystemFromTheFixedBulkheadOrRefused) {
    CYMould shortLine;
    CYMould longLine;
    longLine.m_longLineCast = CYLongLineKind_LongLine;
    longLine.m_secBHSys.origin = AiPoint3D(10.0, 2.0, 1.0);
    CYMouldRef shortRef, longRef;
    shortRef.setMould(&shortLine, nullptr);
    longRef.setMould(&longLine, nullptr);
    // Both joints alike: the result is the turned fixed bulkhead itself.
    FinSegTrunc seg(1, 1);
    seg.m_type = FinSegType_BaseDown;
    identitySystems(seg);
    CPLocSystem3D out;
    // Recognisable values: a refused call has to leave the output as it was.
    out.origin = AiPoint3D(-7, -7, -7);
    // Either of two conditions refuses the request: a mould that is not a long line, or a segment
    // with a conjugate even if the mould is one.
    EXPECT_FALSE(cyLongLineBulkheadSystem(out, shortRef, seg, CYJointBHAlign()));
    FinSegment conjugate(3.0, 1, 0);
    seg.m_finSegPre = &conjugate;
    EXPECT_FALSE(cyLongLineBulkheadSystem(out, longRef, seg, CYJointBHAlign()));
    EXPECT_EQ(out.origin.x, -7.0);
    seg.m_finSegPre = nullptr;

    const double r = 0.1;
    // The fixed bulkhead sits at (10, 2, 1), and turning it reverses dirY to (0, -1, 0). The
    // translation is taken off the origin: 2 - 0.5 = 1.5 and 1 + 0.25 = 1.25. The rotation tilts
    // dirY by 0.1 rad and leaves the origin in place.
    struct Case {
        const char* what;
        int rotType;
        int trans;
        AiPoint3D origin;
        AiPoint3D dirY;
    } cases[] = {
        {"no alignment: only turned", CYJointBHRotType_None, 0, AiPoint3D(10, 2, 1), AiPoint3D(0, -1, 0)},
        {"translation", CYJointBHRotType_None, 1, AiPoint3D(10, 1.5, 1.25), AiPoint3D(0, -1, 0)},
        {"rotation", CYJointBHRotType_Rotate, 0, AiPoint3D(10, 2, 1), AiPoint3D(0, -std::cos(r), std::sin(r))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CYJointBHAlign align;
        align.m_rotType = c.rotType;
        align.m_transActive = c.trans;
        align.m_cpTransName = "T";
        // The same offsets and angle are set in each case, and m_transActive and m_rotType alone
        // decide which of them count, so the first case must come out unaffected. The numbers are
        // used as stored, since no point list is passed in which the name T could be looked up.
        align.m_y = 0.5;
        align.m_z = -0.25;
        align.m_rotRad = r;
        ASSERT_TRUE(cyLongLineBulkheadSystem(out, longRef, seg, align));
        EXPECT_NEAR(cpDistance(out.origin, c.origin), 0.0, 1e-12);
        EXPECT_NEAR(cpDistance(out.dirY, c.dirY), 0.0, 1e-12);
    }
}
