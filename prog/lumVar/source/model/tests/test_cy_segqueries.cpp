/*
 * Checks what a segment can be asked about its geometry: precamber at a point, mould and yard
 * systems, joint points found by kind, additional control points and the report of global items.
 * The tests place axis-parallel systems along x, so an expected value is mostly a sum or
 * difference of x offsets that can be done in the head. Each test builds its own data and shares
 * none with the others, so they can run in any order.
 */
#include "model/cy_bridge.h"
#include "model/cy_segqueries.h"
#include "model/cy_segstate.h"
#include "model/tests/cp_testsystems.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CPLocSystem3D systemAtX(double x) {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(x, 0.0, 0.0);
    return sys;
}

// A point is probed 1e-9 to both sides of the start plane (x 0) and the end plane (x 4). With
// rotations present, the value inside must run into the value outside; the tolerance of 1e-8
// leaves room for a slope over 2e-9 but not for a real step.
TEST(SegmentQueries, PrecamberIsContinuousAtBothPlanes) {
    CYPrecamberData pc;
    pc.m_vecSt = AiPoint3D(0.0, 0.0, 0.01);
    pc.m_vecEn = AiPoint3D(0.0, 0.002, 0.03);
    pc.m_alfDegSt = 0.2;
    pc.m_pivZSt = 0.5;
    pc.m_alfDegEn = -0.1;
    pc.m_pivYEn = 0.3;
    const CPLocSystem3D A = systemAtX(0.0), B = systemAtX(4.0);
    const double eps = 1e-9;
    // A rotation's share changes with the distance from its pivot, so a jump that vanishes at one
    // y would show at another.
    for (double y : {-1.0, 0.0, 2.0}) {
        SCOPED_TRACE(y);
        // The planes sit where the moved systems put them: x = -v.x of each end (0 here).
        expectPointNear(cyPrecamberAtPoint(AiPoint3D(-eps, y, 1.0), A, B, pc),
                        cyPrecamberAtPoint(AiPoint3D(eps, y, 1.0), A, B, pc), 1e-8);
        expectPointNear(cyPrecamberAtPoint(AiPoint3D(4.0 - eps, y, 1.0), A, B, pc),
                        cyPrecamberAtPoint(AiPoint3D(4.0 + eps, y, 1.0), A, B, pc), 1e-8);
    }
    // Without rotations: the end vectors at and beyond the planes, linear between.
    CYPrecamberData plain;
    plain.m_vecSt = pc.m_vecSt;
    plain.m_vecEn = pc.m_vecEn;
    expectPointNear(cyPrecamberAtPoint(AiPoint3D(0.0, 0.0, 0.0), A, B, plain), plain.m_vecSt);
    // x 9 lies past the end plane at 4: the end vector is held there and not extrapolated.
    expectPointNear(cyPrecamberAtPoint(AiPoint3D(9.0, 0.0, 0.0), A, B, plain), plain.m_vecEn);
    // A quarter of the way from x 0 to x 4: y is 0.25 * 0.002 = 0.0005 and z is 0.01 + 0.25 * 0.02
    // = 0.015.
    expectPointNear(cyPrecamberAtPoint(AiPoint3D(1.0, 0.0, 0.0), A, B, plain), AiPoint3D(0.0, 0.0005, 0.015));
}

TEST(SegmentQueries, BridgeSegmentWithoutSubSegmentsHasNoPrecamber) {
    BridgeSegInfo info;
    expectPointNear(info.precamberAtPoint(AiPoint3D(1.0, 2.0, 3.0)), AiPoint3D(0.0, 0.0, 0.0));
}

TEST(SegmentQueries, MouldSystemForSurvey) {
    FinSegment segment(3.0, 1, 1);
    segment.m_mouldName = "Local";
    // Set before the first query, so the identity result below shows that the name Local bypasses
    // this system.
    segment.m_mouldPreCastEye = systemAtX(5.0);
    const CPLocSystem3D identity = segment.mouldSystemForSurvey();
    expectPointNear(identity.origin, AiPoint3D(0.0, 0.0, 0.0));
    expectPointNear(identity.dirY, AiPoint3D(0.0, 1.0, 0.0));
    segment.m_mouldName = "M1";
    segment.m_segAlignment.m_trAlActive = 1;
    segment.m_segAlignment.m_y = 0.1;
    segment.m_segAlignment.m_z = 0.2;
    // The alignment shift is taken off, not added: y is 0 - 0.1 and z is 0 - 0.2, while x 5 comes
    // from the pre-cast system.
    expectPointNear(segment.mouldSystemForSurvey().origin, AiPoint3D(5.0, -0.1, -0.2));
    segment.m_segAlignment.m_hzAlActive = 1;
    // A quarter turn. It takes dirY from +y to -z, which fixes the sign of the angle.
    segment.m_segAlignment.m_rotRad = std::acos(-1.0) / 2.0;
    const CPLocSystem3D turned = segment.mouldSystemForSurvey();
    expectPointNear(turned.dirY, AiPoint3D(0.0, 0.0, -1.0));
}

// The x of a hint tells which one was found: F1 carries 1, Cent 2 and unknown 3. So kind 0 picks
// Cent, kind 2 picks F1 and kind 3 picks unknown; kind 1 has no match here and both points read
// zero.
TEST(SegmentQueries, JointPointsByKind) {
    CYTopoHintList hints;
    const char* names[] = {"F1", "Cent", "unknown"};
    double x = 1.0;
    for (const char* name : names) {
        CYTopoHint* hint = hints.appendNew();
        hint->m_name = name;
        hint->m_posGlobal = AiPoint3D(x, 0.0, 0.0);
        hint->m_posLocal = AiPoint3D(0.0, x, 0.0);
        x += 1.0;
    }
    struct Case {
        int kind;
        bool found;
        double x;
    };
    for (const Case& c : {Case{0, true, 2.0}, Case{1, false, 0.0}, Case{2, true, 1.0}, Case{3, true, 3.0}}) {
        AiPoint3D global(0.0, 0.0, 0.0), local(0.0, 0.0, 0.0);
        EXPECT_EQ(cyFindJointPointGlobal(hints, c.kind, global), c.found);
        EXPECT_EQ(cyFindJointPointLocal(hints, c.kind, local), c.found);
        EXPECT_DOUBLE_EQ(global.x, c.x);
        EXPECT_DOUBLE_EQ(local.y, c.x);
    }
    // Kind 3 looks for the literal name unknown and is no catch-all for leftover hints: once that
    // hint is renamed, nothing is found.
    hints.last()->item.m_name = "other";
    AiPoint3D p;
    EXPECT_FALSE(cyFindJointPointGlobal(hints, 3, p));
}

// Four definitions go in, but the one linked to Nope yields an error instead of a point. Three
// points remain: A0 in the first sub-segment, A1 and L1 in the second.
TEST(SegmentQueries, AdditionalControlPointsAreRebuiltNotAdded) {
    FinSegment segment(3.0, 2, 1);
    segment.m_type = FinSegType_BaseDown;
    segment.sub(0).m_stationSt = 10.0;
    segment.sub(1).m_stationEn = 13.0;
    segment.m_sysSOEnd = systemAtX(3.0);
    segment.m_sysCastSO = CPLocSystem3D();
    // The curve's casting system is 100 away from the set-out one, so a mix-up of the two shows in
    // the global position.
    segment.m_sysCastCC = systemAtX(100.0);
    CpPosJointBH* bh = segment.m_cpPosJointBHAll.appendNew();
    bh->m_name = "J1";
    bh->m_posIdeal = AiPoint3D(3.0, 1.0, 0.0);
    const struct {
        const char* name;
        const char* link;
        int segPos;
        AiPoint3D pos;
    } defs[] = {{"A0", "", 0, AiPoint3D(0.5, 0.0, 0.0)},
                {"A1", "", 1, AiPoint3D(0.0, 0.2, 0.0)},
                {"L1", "J1", 1, AiPoint3D(0.0, 0.0, 0.1)},
                {"Lx", "Nope", 1, AiPoint3D(0.0, 0.0, 0.0)}};
    for (const auto& d : defs) {
        CpAddPoint* def = segment.m_cpAddPointAll.appendNew();
        def->m_name = d.name;
        def->m_linkName = d.link;
        def->m_segPos = d.segPos;
        def->m_posIdeal = d.pos;
    }
    // The second round must give the same counts as the first; points left over from round one
    // would double them to 2 and 4.
    for (int round = 0; round < 2; ++round) {
        AIStringList errors;
        EXPECT_EQ(segment.rebuildAdditionalCps(errors), 4);
        ASSERT_EQ(errors.count(-1), 1);
        EXPECT_STREQ(errors.first()->text.text(), "Unknown link 'Nope' with point 'Lx' at row 4");
        ASSERT_EQ(segment.sub(0).m_cps.count(), 1);
        ASSERT_EQ(segment.sub(1).m_cps.count(), 2);
        const ControlPoint3D& a0 = segment.sub(0).m_cps.first()->item;
        EXPECT_EQ(a0.m_jointMarker, CYJointMarker_Joint2);
        EXPECT_DOUBLE_EQ(a0.m_station, 10.0);
        // 100 from m_sysCastCC plus the 0.5 of the definition.
        expectPointNear(a0.m_posGlobal, AiPoint3D(100.5, 0.0, 0.0));
        const ControlPoint3D& a1 = segment.sub(1).m_cps.first()->item;
        EXPECT_EQ(a1.m_segPos, 1);
        EXPECT_DOUBLE_EQ(a1.m_station, 13.0);
        // A point at position 1 counts from the end joint: x 3 is m_sysSOEnd seen in m_sysCastSO.
        expectPointNear(a1.m_posLocal, AiPoint3D(3.0, 0.2, 0.0));
        // A linked point counts from its bulkhead point instead: J1 at (3, 1, 0) plus the offset
        // (0, 0, 0.1).
        expectPointNear(segment.sub(1).m_cps.last()->item.m_posLocal, AiPoint3D(3.0, 1.0, 0.1));
    }
}

TEST(SegmentQueries, GlobalItemsReportPart) {
    FinSegment segment(3.0, 1, 1);
    segment.m_sysCastCC = systemAtX(1.0);
    CpPosGlobPoint* point = segment.m_cpPosGlobPointAll.appendNew();
    point->m_name = "P";
    point->m_posIdeal = AiPoint3D(2.0, 0.0, 0.0);
    point->m_precamber = AiPoint3D(0.0, 0.0, 0.1);
    CpPosGlobLines* line = segment.m_cpPosGlobLinesAll.appendNew();
    line->m_name = "L";
    CpPosGlobLines* skipped = segment.m_cpPosGlobLinesAll.appendNew();
    skipped->m_name = "S";
    skipped->m_posRealSkipped = 1;
    segment.m_cpPosTargLinesAll.appendNew()->m_name = "T";
    CYCastReport report;
    EXPECT_TRUE(segment.fillGlobalItemsReport(report));
    const CYGenSegData& part = report.m_parts[CYGenSegType_GlobPts];
    EXPECT_STREQ(part.m_name.text(), "GlobalItems");
    EXPECT_EQ(part.m_type, CYGenSegType_GlobPts);
    std::vector<std::string> names;
    for (const CYGenSegCp& cp : part.m_cps)
        names.push_back(cp.m_name.text());
    // A point gives one entry, a line two (_1 and _2) and a target line two (_SO and _Targ); the
    // line marked as skipped gives none.
    EXPECT_EQ(names, (std::vector<std::string>{"P", "L_1", "L_2", "T_SO", "T_Targ"}));
    // The casting system sits at x 1, so the global x 2 becomes 1; the 0.1 on z is the precamber.
    expectPointNear(part.m_cps.first()->item.m_pre, AiPoint3D(1.0, 0.0, 0.1));

    FinSegment empty(3.0, 1, 2);
    CYCastReport none;
    // Having nothing to report still counts as success. The part then keeps the type Empty, so the
    // return value alone does not tell whether there are items.
    EXPECT_TRUE(empty.fillGlobalItemsReport(none));
    EXPECT_EQ(none.m_parts[CYGenSegType_GlobPts].m_type, CYGenSegType_Empty);
}

TEST(SegmentQueries, YardSystemsAndRelativeJoints) {
    FinSegment segment(3.0, 1, 1);
    segment.m_type = FinSegType_BaseDown;
    segment.m_sysSOStart = systemAtX(0.0);
    segment.m_sysSOEnd = systemAtX(3.0);
    segment.m_sysCastInCastYard = systemAtX(10.0);
    // The end joint at 3 as seen from the start joint at 0.
    expectPointNear(segment.relativeJointSystem().origin, AiPoint3D(3.0, 0.0, 0.0));
    // Down-cast: the yard system seen from the far joint, turned.
    const CPLocSystem3D down = segment.yardSystemForDownCast();
    // Yard system at 10 plus the joint distance of 3; the turn reverses dirY.
    expectPointNear(down.origin, AiPoint3D(13.0, 0.0, 0.0));
    expectPointNear(down.dirY, AiPoint3D(0.0, -1.0, 0.0));
    expectPointNear(segment.yardSystemForUpCast().origin, AiPoint3D(10.0, 0.0, 0.0));
    PostCastSurvey* survey = segment.m_segSurveys.appendNew();
    survey->m_name = "S1";
    survey->m_sys = systemAtX(20.0);
    AIString name;
    // A survey in the list is not enough, it must also be chosen by name through m_surNameToSOCh.
    EXPECT_FALSE(segment.surveyForSetOut(name));
    segment.m_surNameToSOCh = "S1";
    EXPECT_TRUE(segment.surveyForSetOut(name));
    EXPECT_STREQ(name.text(), "S1");
    // With a survey chosen, its system at 20 takes the place of the casting yard system at 10.
    expectPointNear(segment.yardCastSystem().origin, AiPoint3D(20.0, 0.0, 0.0));
    expectPointNear(segment.bulkheadSideSystem(0).dirY, AiPoint3D(0.0, -1.0, 0.0));
    // Halfway between the joints, (0 + 3) / 2 = 1.5, and raised by 2.
    expectPointNear(segment.centreAbove(2.0), AiPoint3D(1.5, 0.0, 2.0));
}

} // namespace
