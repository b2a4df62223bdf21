/*
 * Exercises the rigid fits that place a cast segment: the expansion of a measured point into fit
 * records, the bulkhead fit, the fit to the preceding segment and the fit of a base segment's end.
 * The fixtures build measured points by applying a known motion to ideal ones, so a correct fit
 * has an answer the tests can compute themselves. Success cases compare systems, control points
 * and report texts. Failure cases check that the error text is exact and that the checked systems
 * and points keep their values. Fixed random seeds make every fixture repeatable, which the
 * comparison of fits with and without a report relies on.
 */
#include "model/cy_segfits.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/cy_finsegment.h"
#include "model/cy_report.h"
#include "model/cy_segstate.h"
#include "model/tests/cp_testsystems.h"
#include "model/tests/cy_transfer_fixture.h"

// The fit mode decides how many records one measured point yields. Mode 0 gives a single XYZ
// record, modes 2 to 4 one record for a single axis, and modes 5 to 7 two single-axis records.
// Mode 5, for example, fills X and then Y. Mode 1 and values outside the table's range, here 8 and
// -1, give none.
TEST(FitPointToRecords, PointsPerFitMode) {
    struct Case {
        int fitMode;
        int count;
        int modes[2];
    } cases[] = {
        {0, 1, {CPFitPointMode_XYZ}},
        {1, 0, {}},
        {2, 1, {CPFitPointMode_X}},
        {3, 1, {CPFitPointMode_Y}},
        {4, 1, {CPFitPointMode_Z}},
        {5, 2, {CPFitPointMode_X, CPFitPointMode_Y}},
        {6, 2, {CPFitPointMode_X, CPFitPointMode_Z}},
        {7, 2, {CPFitPointMode_Y, CPFitPointMode_Z}},
        {8, 0, {}},
        {-1, 0, {}},
    };
    // Only the address matters: each record must carry this same pointer back, so the value is not
    // read.
    const int source = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitMode);
        // Two entries suffice, since no mode in the table produces more than two records.
        CPFitPoint out[2];
        EXPECT_EQ(cyFitPointCount(c.fitMode), c.count);
        // ASSERT rather than EXPECT, because the loop below reads count entries and a shorter
        // result would leave some of them unfilled.
        ASSERT_EQ(cyFitPointToRecords(out, c.fitMode, AiPoint3D(1, 2, 3), AiPoint3D(4, 5, 6), &source), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(out[i].mode, c.modes[i]);
            EXPECT_EQ(out[i].source, &source);
            expectPointNear(out[i].local, AiPoint3D(1, 2, 3), 0.0);
            expectPointNear(out[i].target, AiPoint3D(4, 5, 6), 0.0);
        }
    }
    // When a name is passed, the record is identified by that name and its source stays null, even
    // though a source pointer is handed over as well. Mode 0 writes one record, so only named[0]
    // may be inspected.
    CPFitPoint named[2];
    cyFitPointToRecords(named, 0, AiPoint3D(), AiPoint3D(), &source, "B7");
    EXPECT_TRUE(named[0].name == "B7");
    EXPECT_EQ(named[0].source, nullptr);
}

namespace {

// Bulkhead points on a 2 x 1 m face, measured after a known motion of a few centimetres and tenths of a degree.
CpPosJointBHList movedBulkhead(const CPLocSystem3D& motion, int fitMode, int count = 4) {
    // The four corners share x = 0, so they span a plane and fix all three rotations. The first
    // two lie on one horizontal line, so a count of 2 fixes the turn about the vertical but not a
    // full rotation. The count must not exceed 4, the size of this array.
    const AiPoint3D face[] = {AiPoint3D(0.0, -1.0, 0.0), AiPoint3D(0.0, 1.0, 0.0), AiPoint3D(0.0, 1.0, -1.0),
                              AiPoint3D(0.0, -1.0, -1.0)};
    CpPosJointBHList list;
    for (int i = 0; i < count; ++i) {
        CpPosJointBH* r = list.appendNew();
        r->m_name.appendFormat("BH%d", i + 1);
        // Despite its name, this field holds the fit mode from the table in the first test: 0 uses
        // the whole point, 1 skips it, 5 uses x and y only.
        r->m_posRealSkipped = fitMode;
        r->m_posIdeal = face[i];
        // The measured place is the ideal one carried through the motion without any noise. A fit
        // from ideal to measured must therefore return the motion itself, up to rounding.
        r->m_posReal = cpLocalToGlobal(face[i], motion);
    }
    return list;
}

// Turns of 0.004 rad about z and then -0.003 rad about x, plus a shift. The y and z directions
// both receive the x turn, and by the same angle, so they stay perpendicular. Leaving out one of
// the two would make the system skewed, and no rigid fit could reproduce it.
CPLocSystem3D knownMotion() {
    CPLocSystem3D m;
    m.origin = AiPoint3D(0.03, -0.02, 0.015);
    m.dirY = cpVecRotateAboutAxis(m.dirY, AiPoint3D(0.0, 0.0, 1.0), 0.004);
    m.dirZ = cpVecRotateAboutAxis(m.dirZ, AiPoint3D(1.0, 0.0, 0.0), -0.003);
    m.dirY = cpVecRotateAboutAxis(m.dirY, AiPoint3D(1.0, 0.0, 0.0), -0.003);
    return m;
}

} // namespace

TEST(FitBulkhead, FindsTheKnownMotionAndChecksThePoints) {
    CYTestLogCapture log;
    const CPLocSystem3D motion = knownMotion();
    CpPosJointBHList records = movedBulkhead(motion, 0);
    // Mode 5 turns this record into two fit records, so the fit gets 2 + 3 = 5 in all. The point
    // is left out of the pre/post list, which is why that list has three entries and begins with
    // BH2.
    records.first()->item.m_posRealSkipped = 5; // "skip z": takes part, but not in the point check
    CPLocSystem3D sys;
    CYCastReport report;
    AIString error;
    ASSERT_TRUE(cyFitBulkhead(sys, report, error, records, false));
    expectSystemNear(sys, motion, 1e-9);
    EXPECT_TRUE(error.isEmpty());
    const std::string text = report.m_texts[0].text();
    // rfind with start position 0 can match only at the beginning, so this is a starts-with test.
    // The next check ends at 'BH and thus leaves open which corner is named.
    EXPECT_EQ(text.rfind("Checking the control-points error:\n", 0), 0u) << text;
    EXPECT_NE(text.find("max at control-point: Name 'BH"), std::string::npos) << text;
    ASSERT_EQ(report.m_cpPrePost.count(), 3);
    EXPECT_TRUE(report.m_cpPrePost.first()->item.m_name == "Mould_BH2");
    EXPECT_TRUE(log.contains("Fit bulkhead: maxLoops "));
    EXPECT_TRUE(log.contains("(Measure of joint-bulkhead deformation)"));

    // Held upright: only the turn about the vertical is fitted.
    CPLocSystem3D upright;
    // Without a tilt in the motion, two points are enough for the fixed-Z fit. The result variable
    // still holds the first fit's answer, so this also shows that the new fit replaces it.
    upright.origin = motion.origin;
    upright.dirY = cpVecRotateAboutAxis(upright.dirY, AiPoint3D(0.0, 0.0, 1.0), 0.004);
    CYCastReport report2;
    ASSERT_TRUE(cyFitBulkhead(sys, report2, error, movedBulkhead(upright, 0, 2), true));
    expectSystemNear(sys, upright, 1e-9);
}

TEST(FitBulkhead, FailuresLeaveTheSystemAndSayWhy) {
    CYTestLogCapture log;
    const CPLocSystem3D motion = knownMotion();
    // Three records pass the count check, so this case reaches the solver. With every point on the
    // y axis, a turn about that axis moves none of them and remains undetermined.
    CpPosJointBHList collinear = movedBulkhead(motion, 0, 3);
    collinear.last()->item.m_posIdeal = AiPoint3D(0.0, 3.0, 0.0); // all on the local y axis
    // Recomputed from the new ideal place. Otherwise the measured point would still belong to the
    // old corner and the data would no longer describe one rigid motion.
    collinear.last()->item.m_posReal = cpLocalToGlobal(AiPoint3D(0.0, 3.0, 0.0), motion);
    struct Case {
        const char* what;
        CpPosJointBHList records;
        bool fixedZ;
        const char* error;
    } cases[] = {
        {"two points", movedBulkhead(motion, 0, 2), false,
         "Fit bulkhead: Number of fitting-points(2) < 3, cannot fit propperly"},
        {"skip all", movedBulkhead(motion, 1), false,
         "Fit bulkhead: Number of fitting-points(0) < 3, cannot fit propperly"},
        {"one upright point", movedBulkhead(motion, 0, 1), true,
         "Fit bulkhead (Fixed Z): Number of fitting-points(1) < 2, cannot fit propperly"},
        {"on one line", collinear, false,
         "fit secondary-bulkhead: Singularity, Fit system is weak defined. You must add more significant "
         "control-points!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPLocSystem3D sys;
        // A distinctive origin, so that a fit which resets or partly writes the system before
        // failing is noticed.
        sys.origin = AiPoint3D(7.0, 8.0, 9.0);
        const CPLocSystem3D before = sys;
        CYCastReport report;
        // The fit must append to the error text. The text already there has to survive in front of
        // the new message.
        AIString error("earlier. ");
        EXPECT_FALSE(cyFitBulkhead(sys, report, error, c.records, c.fixedZ));
        EXPECT_EQ(std::string(error.text()), std::string("earlier. ") + c.error);
        expectSystemNear(sys, before, 0.0);
        EXPECT_EQ(report.m_cpPrePost.count(), 0);
    }
    // Two "skip z" points make four fit points: enough for the full fit's count.
    CPLocSystem3D sys;
    CYCastReport report;
    AIString error;
    // Mode 5 gives two fit records for each of the two points, and 4 passes the minimum of 3. Only
    // the absence of the count message is checked; whether the fit then succeeds is left open.
    cyFitBulkhead(sys, report, error, movedBulkhead(motion, 5, 2), false);
    EXPECT_EQ(std::string(error.text()).find("Number of fitting-points"), std::string::npos) << error.text();
}

namespace {

// A built segment set out by a random system; its pre-segment's points stored in the casting frame and measured
// after casting moved by a known motion. Control points: one measured, one carried (FitTo 1), one taken over.
struct MatchCast {
    // The measured points equal the stored ones moved by knownMotion. The casting system wanted
    // from the fit is thus the one that takes each measured point to where the set-out system puts
    // the stored point. The start joint coincides with the set-out casting system and the end
    // joint lies 3 m along its x axis.
    explicit MatchCast(int type) : pre(3.0, 1, 1), seg(3.0, 1, 2) {
        // The constant seed gives two fixtures of the same type identical input.
        std::mt19937 rng(41);
        pre.m_name = "S1";
        seg.m_type = type;
        seg.m_finSegPre = &pre;
        seg.m_sysCastSO = randomSystem(rng, 30.0);
        seg.m_sysSOStart = seg.m_sysCastSO;
        seg.m_sysSOEnd = seg.m_sysCastSO;
        seg.m_sysSOEnd.origin = cpLocalToGlobal(AiPoint3D(3.0, 0.0, 0.0), seg.m_sysCastSO);
        seg.m_sysCastAC = cyZeroSystem();
        const AiPoint3D stored[] = {AiPoint3D(-0.1, -2.0, 0.0), AiPoint3D(-0.1, 2.0, 0.0), AiPoint3D(-3.0, 2.0, -0.5),
                                    AiPoint3D(-3.0, -2.0, -0.5), AiPoint3D(-1.5, 0.0, -1.5)};
        int k = 0;
        for (const AiPoint3D& pos : stored) {
            // The list is chosen before k is incremented on the next line: P1 to P3 go into the
            // first list, P4 and P5 into the long-line list. The fit has to gather both to see all
            // five points.
            CpPosPreSeg* r = (k < 3 ? seg.m_cpPosPreSegAll : seg.m_longLineCpPosPreSegAll.m_list).appendNew();
            r->m_name.appendFormat("P%d", ++k);
            r->m_segIndex = 1;
            r->m_subSeg = 1;
            r->m_pos = pos;
            r->m_posReal = cpLocalToGlobal(pos, knownMotion());
        }
        const int fitTo[] = {0, 1, 2};
        for (int i = 0; i < 3; ++i) {
            ControlPoint3D* cp = seg.sub(0).m_cps.appendNew();
            cp->m_name.appendFormat("C%d", i);
            cp->m_posLocal = AiPoint3D(0.5 * i, 1.0, 0.0);
            // Set out away from the casting curve (as a match-joint point is): the setting-out place counts.
            cp->m_posLocal2 = AiPoint3D(0.5 * i, 1.0, i == 0 ? 0.0 : 0.01);
            // All three points start with the same 2 mm height. Only C0, with fit-to 0, keeps it
            // as a measurement; the fit has to overwrite it for C1 and C2. C0 was set out at
            // height 0, which makes 0.002 both the maximum and the mean error in the report.
            cp->m_posReal = AiPoint3D(0.5 * i, 1.0, 0.002);
            cp->m_fitTo = fitTo[i];
        }
    }
    // The segment holds a pointer to its neighbour in this same object, so the fixture must stay
    // in place while the segment is in use.
    FinSegment pre;
    FinSegment seg;
};

} // namespace

TEST(FitToPreSystem, MeasuredPointsLandWhereTheyWereSetOut) {
    for (int type : {FinSegType_BuiltDown, FinSegType_BuiltUp}) {
        SCOPED_TRACE(type);
        CYTestLogCapture log;
        MatchCast m(type);
        const CPLocSystem3D soStart = m.seg.m_sysSOStart;
        const CPLocSystem3D soEnd = m.seg.m_sysSOEnd;
        CYCastReport report;
        ASSERT_TRUE(m.seg.fitToPreSystem(report, "S2")) << report.m_text.text();
        for (const SegCpList* list : {&m.seg.m_cpPosPreSegAll, &m.seg.m_longLineCpPosPreSegAll.m_list})
            for (const CpPosPreSeg& r : *list)
                expectPointNear(cpLocalToGlobal(r.m_posReal, m.seg.m_sysCastAC),
                                cpLocalToGlobal(r.m_pos, m.seg.m_sysCastSO), 1e-9);
        // The match joint keeps its set-out system, the far joint moves with the casting system.
        const bool down = type == FinSegType_BuiltDown;
        // Built down, the segment meets its neighbour at the end joint; built up, at the start
        // joint. That joint is compared with tolerance 0 because it must be taken over unchanged
        // rather than recomputed.
        expectSystemNear(down ? m.seg.m_sysACEnd : m.seg.m_sysACStart, down ? soEnd : soStart, 0.0);
        const CPLocSystem3D& farAC = down ? m.seg.m_sysACStart : m.seg.m_sysACEnd;
        // Seen from the casting system, the far joint must sit where it was set out, so the
        // segment keeps its shape while it moves.
        expectSystemNear(cpRelativeSystem(farAC, m.seg.m_sysCastAC),
                         cpRelativeSystem(down ? soStart : soEnd, m.seg.m_sysCastSO), 1e-9);
        // Carried and taken-over control points.
        const ControlPoint3D& carried = m.seg.sub(0).m_cps.first()->next->item;
        expectPointNear(cpLocalToGlobal(carried.m_posReal, m.seg.m_sysCastAC),
                        cpLocalToGlobal(carried.m_posLocal2, m.seg.m_sysCastSO), 1e-9);
        // With fit-to 2 the set-out place is copied as it stands, so no rounding is allowed. The
        // carried point above is instead converted through two systems and needs a tolerance.
        expectPointNear(m.seg.sub(0).m_cps.last()->item.m_posReal, m.seg.sub(0).m_cps.last()->item.m_posLocal2, 0.0);

        EXPECT_TRUE(report.m_parts[3].m_name == "S2");
        EXPECT_EQ(report.m_parts[4].m_type, CYGenSegType_Conj);
        EXPECT_TRUE(report.m_parts[4].m_name == "S1");
        EXPECT_EQ(report.m_parts[4].m_cps.count(), 5);
        EXPECT_EQ(report.m_parts[3].m_cps.count(), 3);
        EXPECT_EQ(report.m_parts[3].m_type, down ? CYGenSegType_CastDown : CYGenSegType_CastUp);
        // Five points of the preceding segment plus three control points. The former come first,
        // and their names are put together from segment index, sub-segment and point name.
        EXPECT_EQ(report.m_cpPrePost.count(), 8);
        EXPECT_TRUE(report.m_cpPrePost.first()->item.m_name == "Seg_1_Sub_1_P1");
        const std::string match = report.m_texts[3].text();
        EXPECT_NE(match.find("Error: max 0.002, mean 0.002\nmax at control-point: Seg 2 SubSeg 1 CPName 'C0' "
                             "Align 'Start'\n"),
                  std::string::npos)
            << match;
        const std::string conj = report.m_texts[4].text();
        EXPECT_EQ(conj.rfind("\nChecking the control-points on the conjugate segment (Meas-Pre):\nComponent error: "
                             "max ",
                             0),
                  0u)
            << conj;
        EXPECT_NE(conj.find("Statistics for fitting to conjugate segment:\nMax fit loops "), std::string::npos);
        EXPECT_NE(conj.find("(Measure of conjugate segment deformation)\n"), std::string::npos);
        // The general text is where failures are reported, so a successful fit must leave it
        // empty.
        EXPECT_TRUE(report.m_text.isEmpty());
        EXPECT_TRUE(log.contains("fitToPreSystem: segIndex 2  finSegPre->segIndex 1"));
    }
}

TEST(FitToPreSystem, FailuresLeaveTheSegmentAsItWas) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, which lets them convert to plain function pointers. Each
        // one damages a fresh fixture before the fit runs.
        void (*spoil)(MatchCast&);
        const char* error;
    } cases[] = {
        {"no pre-segment", [](MatchCast& m) { m.seg.m_finSegPre = nullptr; }, "Severe error, no preSegment available"},
        {"no points",
         [](MatchCast& m) {
             // Both lists have to be emptied; clearing only the first would leave two points and
             // change the number in the message.
             m.seg.m_cpPosPreSegAll.clear();
             m.seg.m_longLineCpPosPreSegAll.m_list.clear();
         },
         "Number of fitting-points(0) < 3, cannot fit propperly"},
        {"points on one line",
         [](MatchCast& m) {
             for (SegCpList* list : {&m.seg.m_cpPosPreSegAll, &m.seg.m_longLineCpPosPreSegAll.m_list})
                 for (CpPosPreSeg& r : *list) {
                     // Keeping only x puts all five points on the x axis. The count is still
                     // sufficient, but the turn about that axis is undetermined.
                     r.m_pos = AiPoint3D(r.m_pos.x, 0.0, 0.0);
                     r.m_posReal = cpLocalToGlobal(r.m_pos, knownMotion());
                 }
         },
         "Singularity, Fit system is weak defined. You must add more significant displacements!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CYTestLogCapture log;
        MatchCast m(FinSegType_BuiltDown);
        c.spoil(m);
        const CPLocSystem3D castAC = m.seg.m_sysCastAC;
        const CPLocSystem3D start = m.seg.m_sysACStart;
        // C1 is the point that a successful fit rewrites, so an unchanged value shows that the
        // failure came before any write-back.
        const AiPoint3D carried = m.seg.sub(0).m_cps.first()->next->item.m_posReal;
        CYCastReport report;
        EXPECT_FALSE(m.seg.fitToPreSystem(report, "S2"));
        EXPECT_TRUE(report.m_text == c.error) << report.m_text.text();
        expectSystemNear(m.seg.m_sysCastAC, castAC, 0.0);
        expectSystemNear(m.seg.m_sysACStart, start, 0.0);
        expectPointNear(m.seg.sub(0).m_cps.first()->next->item.m_posReal, carried, 0.0);
        EXPECT_EQ(report.m_cpPrePost.count(), 0);
    }
}

namespace {

// A base segment set out 3 m long about its casting system; without a secondary bulkhead the far joint was
// measured a few centimetres and tenths of a degree off, with one the bulkhead points moved by knownMotion.
struct BaseCast {
    // The casting system lies midway between the joints, at -1.5 and +1.5 m along x. With secBH
    // set, the bulkhead records are filled in as well, all four with fit mode 0.
    BaseCast(int type, int fixedType, bool secBH, bool fixedZ) : seg(3.0, 1, 1) {
        std::mt19937 rng(43);
        seg.m_type = type;
        seg.m_baseFixedType = fixedType;
        seg.m_sysCastSO = randomSystem(rng, 30.0);
        seg.m_sysCastCC = seg.m_sysCastSO;
        seg.m_sysSOStart = seg.m_sysCastSO;
        seg.m_sysSOStart.origin = cpLocalToGlobal(AiPoint3D(-1.5, 0.0, 0.0), seg.m_sysCastSO);
        seg.m_sysSOEnd = seg.m_sysCastSO;
        seg.m_sysSOEnd.origin = cpLocalToGlobal(AiPoint3D(1.5, 0.0, 0.0), seg.m_sysCastSO);
        // The measured joint is the start for a base built up and the end for one built down. With
        // the offset added, x becomes -1.48 or 1.52.
        const double measuredX = type == FinSegType_BaseUp ? -1.5 : 1.5;
        seg.m_cpPosBaseEndPostCastSeg = AiPoint3D(measuredX + 0.02, 0.01, -0.015);
        seg.m_cpRotBaseEndPostCastSeg = AiPoint3D(0.2, 0.1, 0.3);
        if (secBH) {
            seg.m_jointBHName = "BH-A";
            seg.m_secBHFixedSys = fixedZ ? 1 : 0;
            seg.m_cpPosJointBHAll = movedBulkhead(knownMotion(), 0);
        }
        ControlPoint3D* cp = seg.sub(0).m_cps.appendNew();
        cp->m_name = "C1";
        cp->m_posLocal = AiPoint3D(0.5, 1.0, 0.0);
        cp->m_posLocal2 = cp->m_posLocal;
        cp->m_fitTo = 1;
    }
    FinSegment seg;
};

// Subtracts the part of p - a that runs along the line and returns the length of the rest. For p =
// (1, 2, 0) and the x axis, 1 is removed and 2 remains. The line is unbounded, and a and b must
// differ, or there is no direction to normalize.
double distanceFromLine(const AiPoint3D& p, const AiPoint3D& a, const AiPoint3D& b) {
    AiPoint3D dir = cpVecSub(b, a);
    cpVecNormalize(dir);
    const AiPoint3D ap = cpVecSub(p, a);
    return cpVecLength(cpVecAddScaled(ap, dir, -cpVecDot(ap, dir)));
}

} // namespace

// Types 0 and 1 hold the lower station, 2 and 3 the upper. An odd type holds the whole joint
// system. An even one holds only the joint's origin and keeps the opposite origin on the set-out
// line, so the segment may turn about that line or change along it.
TEST(FitEndSystem, EachBaseFixedTypeHoldsItsJoint) {
    struct Way {
        bool secBH;
        bool fixedZ;
    } ways[] = {{false, false}, {true, false}, {true, true}};
    for (const Way& way : ways)
        for (int type : {FinSegType_BaseDown, FinSegType_BaseUp})
            for (int fixedType = 0; fixedType < 4; ++fixedType) {
                SCOPED_TRACE(testing::Message() << "sec. bulkhead " << way.secBH << " fixed Z " << way.fixedZ
                                                << " type " << type << " fixed type " << fixedType);
                CYTestLogCapture log;
                BaseCast b(type, fixedType, way.secBH, way.fixedZ);
                FinSegment& seg = b.seg;
                CYCastReport report;
                ASSERT_TRUE(seg.fitEndSystem(report, "B1")) << report.m_text.text();
                // The lower station is the start joint, the upper one the end joint.
                const bool upper = fixedType >= 2;
                const CPLocSystem3D& soFixed = upper ? seg.m_sysSOEnd : seg.m_sysSOStart;
                const CPLocSystem3D& acFixed = upper ? seg.m_sysACEnd : seg.m_sysACStart;
                const CPLocSystem3D& soFar = upper ? seg.m_sysSOStart : seg.m_sysSOEnd;
                const CPLocSystem3D& acFar = upper ? seg.m_sysACStart : seg.m_sysACEnd;
                if (fixedType % 2 == 1) {
                    expectSystemNear(acFixed, soFixed, 1e-9);
                } else {
                    expectPointNear(acFixed.origin, soFixed.origin, 1e-9);
                    EXPECT_LT(distanceFromLine(acFar.origin, soFixed.origin, soFar.origin), 1e-9);
                }
                // Something was measured off: the far joint moved.
                EXPECT_GT(cpDistance(acFar.origin, soFar.origin), 1e-4);
                EXPECT_TRUE(report.m_parts[2].m_name == "B1");
                EXPECT_EQ(report.m_parts[2].m_cps.count(), 1);
                // Part 1 is reserved for the secondary bulkhead and stays empty without one, so
                // the base segment is at index 2 either way.
                EXPECT_EQ(report.m_parts[1].m_type, way.secBH ? CYGenSegType_SecBH : CYGenSegType_Empty);
                const std::string text = report.m_texts[2].text();
                EXPECT_EQ(text.rfind("Statistics for fitting a base segement\npast alignement '", 0), 0u) << text;
                EXPECT_NE(text.find("at control-point: Seg 1 SubSeg 1 CPName 'C1' Align 'Start'"), std::string::npos)
                    << text;
                EXPECT_TRUE(log.contains("fitEndSystem: segIndex 1"));
            }
}

TEST(FitEndSystem, SecondaryBulkheadFailuresChangeNothing) {
    struct Case {
        const char* what;
        int fitMode;
        int points;
        bool fixedZ;
        const char* error;
    } cases[] = {
        {"two points", 0, 2, false, "Fit secondary-bulkhead: Number of fitting-points(2) < 3, cannot fit propperly"},
        {"skip all", 1, 4, false, "Fit secondary-bulkhead: Number of fitting-points(0) < 3, cannot fit propperly"},
        {"one upright point", 0, 1, true,
         "Fit secondary-bulkhead (Fixed Z): Number of fitting-points(1) < 2, cannot fit propperly"},
        {"x only", 2, 4, false,
         "fit secondary-bulkhead: Singularity, Fit system is weak defined. You must add more significant "
         "control-points!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CYTestLogCapture log;
        BaseCast b(FinSegType_BaseDown, 1, true, c.fixedZ);
        // Replaces the fixture's four good points. In the "x only" case four records pass the
        // count, but the points all lie in the plane x = 0 and shifts within it stay undetermined.
        b.seg.m_cpPosJointBHAll = movedBulkhead(knownMotion(), c.fitMode, c.points);
        const CPLocSystem3D before = b.seg.m_sysACEnd;
        const AiPoint3D real = b.seg.sub(0).m_cps.first()->item.m_posReal;
        CYCastReport report;
        EXPECT_FALSE(b.seg.fitEndSystem(report, "B1"));
        EXPECT_TRUE(report.m_text == c.error) << report.m_text.text();
        expectSystemNear(b.seg.m_sysACEnd, before, 0.0);
        expectPointNear(b.seg.sub(0).m_cps.first()->item.m_posReal, real, 0.0);
    }
    CYTestLogCapture log;
    CYCastReport report;
    BaseCast b(FinSegType_BaseDown, 1, false, false);
    EXPECT_TRUE(b.seg.fitEndSystem(report, "B1")); // nothing can fail without a secondary bulkhead
}

// The texts of the casting report, word and number, for a measured end held at the upper face and for a secondary
// bulkhead fitted with the lower face held.
TEST(FitEndSystem, ReportTextsOfBothWays) {
    // The opposite-edge figure of the first case can be checked by hand. The start joint was
    // measured off by (0.02, 0.01, -0.015), whose length is the square root of 0.000725, or
    // 0.0269258. The base bulkhead shows 0 because the held joint does not move.
    const struct {
        const char* what;
        int type;
        int fixedType;
        bool secBH;
        const char* bulkheadText;
        const char* baseText;
    } cases[] = {
        {"measured end", FinSegType_BaseUp, 3, false, "",
         "Statistics for fitting a base segement\n"
         "past alignement 'Face fixed at upper station'\n"
         "Displacement of opposite edge: 0.0269258\n"
         "Displacement of base bulkhead: 0\n"
         "Checking the control-points:\n"
         "Error: max 0.0335022 mean 0.0335022\n"
         "at control-point: Seg 1 SubSeg 1 CPName 'C1' Align 'Start'"},
        {"secondary bulkhead", FinSegType_BaseDown, 1, true,
         "Fit secondary-bulkhead 'BH-A'\n"
         "Component error: max 0.034, mean 0.0221674\n"
         "max at control-point: CPName 'BH1'\n"
         "\n"
         "Fitting Statistics:\n"
         "Max fit loops 2/10\n"
         "System error Dx 0.03000 Dy -0.02000 Dz 0.01500 \n"
         "System angular error [degree] ex 0.22918 ey 0.28648 ez 0.17189 \n"
         "Error of fitting conjugate segment to match segement system [m]: max 0, mean 0\n"
         "(Measure of joint-bulkhead deformation)\n",
         "Statistics for fitting a base segement\n"
         "past alignement 'Face fixed at lower station'\n"
         "Displacement of opposite edge: 0.0363282\n"
         "Displacement of base bulkhead: 0\n"
         "Checking the control-points:\n"
         "Error: max 0.0338245 mean 0.0338245\n"
         "at control-point: Seg 1 SubSeg 1 CPName 'C1' Align 'Start'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CYTestLogCapture log;
        BaseCast b(c.type, c.fixedType, c.secBH, false);
        CYCastReport report;
        ASSERT_TRUE(b.seg.fitEndSystem(report, "B1"));
        // BH1 at y = -1 moves in x by 0.03 + 0.004 = 0.034, the largest component. BH4 ties with
        // it, and the first is named. The mean is taken over all twelve components. The angles
        // tell how far each axis turned: x by 0.004 rad (0.22918 degrees), z by 0.003 rad, and y
        // by both together, about 0.005 rad.
        EXPECT_STREQ(report.m_texts[1].text(), c.bulkheadText);
        EXPECT_STREQ(report.m_texts[2].text(), c.baseText);
        EXPECT_EQ(report.m_parts[1].m_cps.count(), c.secBH ? 4 : 0);
        // Four bulkhead points plus the one control point, or the control point alone.
        EXPECT_EQ(report.m_cpPrePost.count(), c.secBH ? 5 : 1);
        EXPECT_TRUE(report.m_text.isEmpty());
    }
}

namespace {

// Both fits of the same fixture gave bit-identical systems and control points.
void expectSameFit(FinSegment& reported, FinSegment& unreported) {
    // Tolerance 0 is deliberate: both fits must run the same arithmetic, so even a rounding
    // difference counts as a deviation.
    expectSystemNear(unreported.m_sysCastAC, reported.m_sysCastAC, 0.0);
    expectSystemNear(unreported.m_sysACStart, reported.m_sysACStart, 0.0);
    expectSystemNear(unreported.m_sysACEnd, reported.m_sysACEnd, 0.0);
    ASSERT_EQ(unreported.countSub(), reported.countSub());
    for (int i = 0; i < reported.countSub(); ++i) {
        // The loop below advances both lists but tests only r for its end. Equal counts keep u
        // from running past its last element.
        ASSERT_EQ(unreported.sub(i).m_cps.count(), reported.sub(i).m_cps.count());
        auto u = unreported.sub(i).m_cps.first();
        for (auto r = reported.sub(i).m_cps.first(); r; r = r->next, u = u->next)
            expectPointNear(u->item.m_posReal, r->item.m_posReal, 0.0);
    }
}

} // namespace

// A segment read redoes its fit without a report: the segment must come out as with one.
TEST(SystemFits, WithoutAReportTheSegmentComesOutTheSame) {
    CYTestLogCapture log;
    for (int type : {FinSegType_BuiltDown, FinSegType_BuiltUp}) {
        SCOPED_TRACE(type);
        // Both fixtures start from the same seed and therefore the same data, so a difference in
        // the results can only stem from the report argument.
        MatchCast reported(type), unreported(type);
        CYCastReport report;
        ASSERT_TRUE(reported.seg.fitToPreSystem(report, "S2"));
        ASSERT_TRUE(unreported.seg.fitToPreSystem(nullptr, "S2"));
        expectSameFit(reported.seg, unreported.seg);
    }
    for (bool secBH : {false, true})
        for (int type : {FinSegType_BaseDown, FinSegType_BaseUp})
            for (int fixedType = 0; fixedType < 4; ++fixedType) {
                SCOPED_TRACE(testing::Message()
                             << "sec. bulkhead " << secBH << " type " << type << " fixed type " << fixedType);
                BaseCast reported(type, fixedType, secBH, false), unreported(type, fixedType, secBH, false);
                CYCastReport report;
                ASSERT_TRUE(reported.seg.fitEndSystem(report, "B1"));
                ASSERT_TRUE(unreported.seg.fitEndSystem(nullptr, "B1"));
                expectSameFit(reported.seg, unreported.seg);
            }
    // Failures say nothing to a missing report.
    MatchCast lone(FinSegType_BuiltDown);
    // The error paths normally write a message into the report. With none given they must still
    // return false and not touch the null pointer, both for a missing neighbour and for too few
    // bulkhead points.
    lone.seg.m_finSegPre = nullptr;
    EXPECT_FALSE(lone.seg.fitToPreSystem(nullptr, "S2"));
    BaseCast few(FinSegType_BaseDown, 1, true, false);
    few.seg.m_cpPosJointBHAll = movedBulkhead(knownMotion(), 0, 2);
    EXPECT_FALSE(few.seg.fitEndSystem(nullptr, "B1"));
}
