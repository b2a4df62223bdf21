/*
 * Checks the value-level helpers behind the as-cast step display, without opening a window. A
 * planned or stored point passes through alignment, station frame, units and input type to its
 * shown form, and most tests either run that path backwards or compare it with a simpler
 * computation of the same result. The row builders are judged by the order of short names joined
 * into a string, the precamber lines by their exact text, and the device-point index by the
 * pointer a plain scan returns. Each test builds its own data, so the tests can run in any order.
 */
#include "model/cy_alignment.h"
#include "model/cy_gridvec3core.h"
#include "model/cy_settings.h"
#include "setup/cy_stepdisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Compares component by component, so a failure names the axis. With a tolerance of 0.0 the two
// points must agree exactly, which the tests use where no arithmetic may disturb the value.
void expectNear(const AiPoint3D& a, const AiPoint3D& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A frame moved off the origin and turned by 0.4 rad about z, so that a forgotten or doubled frame
// change shows as a large error. dirY is the y axis after that turn, about (-0.389, 0.921, 0), and
// has unit length; dirZ keeps its default.
CPLocSystem3D stationSystem() {
    CPLocSystem3D sys;
    sys.origin = AiPoint3D(12.0, -3.5, 0.8);
    const double a = 0.4;
    sys.dirY = AiPoint3D(-std::sin(a), std::cos(a), 0.0);
    return sys;
}

} // namespace

TEST(StepDisplay, PrecamberLinesOfBothStations) {
    CYSettings settings;
    // Six values per station: rotation, locY, locZ, then X, Y, Z. The text prints XYZ first, so
    // the line for 10.000 starts with values[3] to [5] and ends with [0] to [2]. With three
    // decimals -0.0031 prints as -0.003 and -0.0005 as -0.001.
    const double values[12] = {0.5, 1.25, -2.0, 0.001, 0.002, -0.0031, 1.5, 0.0, 0.0, 3e9, 0.0, -0.0005};
    const struct {
        int digits;
        const char* expect;
    } cases[] = {
        {3, "Precamber at station 10.000 XYZ: 0.001 | 0.002 | -0.003 Rotation alf (Deg), locY, locZ: 0.500 | 1.250 | "
            "-2.000\nPrecamber at station 13.000 XYZ: 3000000000.000 | 0.000 | -0.001 Rotation alf (Deg), locY, "
            "locZ: 1.500 | 0.000 | 0.000\n"},
        // No decimals: truncated, and a value beyond the int range prints whole.
        {0, "Precamber at station 10.000 XYZ: 0 | 0 | 0 Rotation alf (Deg), locY, locZ: 0 | 1 | -2\nPrecamber at "
            "station 13.000 XYZ: 3000000000 | 0 | 0 Rotation alf (Deg), locY, locZ: 1 | 0 | 0\n"},
    };
    for (const auto& c : cases) {
        settings.NumberOfDigits = c.digits;
        // The text starts non-empty to prove that the lines are appended and what stands before
        // them is kept.
        AIString text("head\n");
        appendPrecamberLines(text, values, "10.000", "13.000", &settings);
        EXPECT_EQ(std::string(text.text()), std::string("head\n") + c.expect) << c.digits;
    }
    // Distinct numbers reveal swapped entries, and the values left unset must come out as 0, here
    // at indices 1, 6 and 8.
    CYPrecamberData data;
    data.m_alfDegSt = 1;
    data.m_pivZSt = 3;
    data.m_vecSt = AiPoint3D(4, 5, 6);
    data.m_pivYEn = 8;
    data.m_vecEn = AiPoint3D(10, 11, 12);
    double got[12];
    cyPrecamberValues(data, got);
    const std::vector<double> expect = {1, 0, 3, 4, 5, 6, 0, 8, 0, 10, 11, 12};
    EXPECT_EQ(std::vector<double>(got, got + 12), expect);
}

// Undoing the display (units, station frame, alignment) gives the planned point back; Offset shows the deviation.
TEST(StepDisplay, DisplayFormsUndoToThePlannedPoint) {
    const AiPoint3D planned(1.234567, -0.75, 0.33);
    CYSegAlignment align;
    align.m_hzAlActive = 1;
    align.m_trAlActive = 1;
    align.m_rotRad = 0.012;
    align.m_y = 0.004;
    align.m_z = -0.003;
    AiPoint3D stored;
    // apply writes its first argument: the aligned form of planned, which is how the position is
    // stored on a control point.
    align.apply(stored, planned);

    // No station, no alignment: the planned local position itself, x1000 in [mm].
    CYStepDisplay plain;
    expectNear(plain.ideal(planned), planned, 0.0);
    expectNear(cyVecToUnits(plain.ideal(planned), CYUnits_Millimetres), AiPoint3D(1234.567, -750.0, 330.0), 1e-9);

    CYStepDisplay d;
    d.m_align = align;
    d.m_inMould = true;
    // Both systems are equal at first, so the deviations checked below hold no movement of the
    // mould.
    d.m_measSysPre = stationSystem();
    d.m_measSysPost = stationSystem();
    for (int units : {CYUnits_Metres, CYUnits_Millimetres}) {
        // The way back reverses the display: units to metres, station frame to local, then the
        // alignment applied again. It must land on stored, because ideal takes the alignment out
        // before it places the point in the station frame.
        const AiPoint3D shown = cyVecToUnits(d.ideal(stored), units);
        const AiPoint3D inStation = cyVecFromUnits(shown, units);
        AiPoint3D back;
        align.apply(back, cpGlobalToLocal(inStation, d.m_measSysPre));
        expectNear(back, stored, 1e-9);
        AiPoint3D unaligned;
        // A second, independent way back: undoing the alignment on the recovered point has to give
        // the planned one.
        cyUndoSegAlignment(align, unaligned, back);
        expectNear(unaligned, planned, 1e-9);
    }

    // Measured 2 mm off in the station's x: Absolute shows the position, Offset the 2 mm.
    AiPoint3D measuredInStation = cpVecAdd(d.ideal(stored), AiPoint3D(0.002, 0.0, 0.0));
    AiPoint3D measured;
    // Builds the measured point as the inverse of the Absolute display, with the system after
    // casting, so that real has a known answer.
    align.apply(measured, cpGlobalToLocal(measuredInStation, d.m_measSysPost));
    d.m_typeOfInMeas = 1;
    expectNear(d.real(measured, stored), measuredInStation, 1e-9);
    d.m_typeOfInMeas = 0;
    expectNear(d.real(measured, stored), AiPoint3D(0.002, 0.0, 0.0), 1e-9);
    // A mould moved after casting: the measured point is read with the system after casting.
    d.m_measSysPost.origin = cpVecAdd(d.m_measSysPost.origin, AiPoint3D(0.0, 0.01, 0.0));
    // Only the system after casting moved by 10 mm in y. The planned point still uses the system
    // before casting, so the shown deviation is the earlier 2 mm in x plus 0.01 in y.
    expectNear(d.real(measured, stored), AiPoint3D(0.002, 0.01, 0.0), 1e-9);
}

TEST(StepDisplay, CastUpRowsLaterSubSegmentFirstEndBeforeStart) {
    FinSegTrunc seg(7, 2);
    const struct {
        int sub;
        const char* name;
        int segPos;
    } points[] = {{0, "a0", 0}, {0, "b1", 1}, {0, "c0", 0}, {1, "d0", 0}, {1, "e1", 1}, {1, "f1", 1}};
    // Start (0) and end (1) points are mixed within each sub-segment, so the check covers the
    // order among equal positions as well as the grouping.
    for (const auto& p : points) {
        ControlPoint3D* cp = seg.sub(p.sub).m_cps.appendNew();
        cp->m_name = p.name;
        cp->m_segPos = p.segPos;
    }
    auto order = [](const CYJointList& rows) {
        std::string out;
        for (const CYJointListEntry& e : rows)
            out += std::to_string(e.m_subIndex) + e.m_cp->m_name.text() + " ";
        return out;
    };
    CYJointList rows;
    cyBuildStepCpRows(rows, seg, false);
    EXPECT_EQ(order(rows), "0a0 0b1 0c0 1d0 1e1 1f1 ");
    // Sub-segment 1 comes first with its end points e1, f1, then d0; sub-segment 0 follows with
    // b1, then a0 and c0 in list order. The same list is passed again and still gives six entries,
    // so the builder empties it first.
    cyBuildStepCpRows(rows, seg, true);
    EXPECT_EQ(order(rows), "1e1 1f1 1d0 0b1 0a0 0c0 ");

    // Starts from an empty list so that the rows are exactly the four records appended below.
    seg.m_cpPosPreSegAll.clear();
    const struct {
        int seg, sub, pos;
        const char* name;
    } pre[] = {{6, 0, 0, "p"}, {6, 1, 1, "q"}, {6, 1, 0, "r"}, {6, 1, 1, "s"}};
    for (const auto& p : pre) {
        CpPosPreSeg* r = seg.m_cpPosPreSegAll.appendNew();
        r->m_segIndex = p.seg;
        r->m_subSeg = p.sub;
        r->m_segPos = p.pos;
        r->m_name = p.name;
    }
    // Long-line records live in a list of their own. They join the rows only when the first flag
    // is set, and stay behind the others even in cast-up order.
    CpPosPreSeg* ll = seg.m_longLineCpPosPreSegAll.m_list.appendNew();
    ll->m_segIndex = 5;
    ll->m_name = "t";
    std::vector<CpPosPreSeg*> conj;
    auto names = [&]() {
        std::string out;
        for (const CpPosPreSeg* r : conj)
            out += r->m_name.text();
        return out;
    };
    cyBuildStepConjRows(conj, seg, false, false);
    EXPECT_EQ(names(), "pqrs");
    cyBuildStepConjRows(conj, seg, true, false);
    EXPECT_EQ(names(), "pqrst");
    // The second flag asks for cast-up order: q and s (sub-segment 1, end), r (its start), then p,
    // with the order of equal records kept.
    cyBuildStepConjRows(conj, seg, true, true);
    EXPECT_EQ(names(), "qsrpt");
}

// Reading a shown value back gives the stored position, in every frame and input type.
TEST(StepDisplay, MeasuredPositionInvertsTheRealDisplayForm) {
    CYStepDisplay d;
    d.m_align.m_hzAlActive = 1;
    d.m_align.m_trAlActive = 1;
    d.m_align.m_rotRad = -0.02;
    d.m_align.m_y = 0.01;
    d.m_measSysPre = stationSystem();
    d.m_measSysPost = stationSystem();
    // Lifts the system after casting by 5 mm, so that using the wrong one of the two systems would
    // miss the 1e-12 tolerance by far.
    d.m_measSysPost.origin.z += 0.005;
    const AiPoint3D planned(2.0, -1.0, 0.4);
    const AiPoint3D measured(2.003, -0.998, 0.401);
    for (bool inMould : {false, true})
        for (int type : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "mould " << inMould << " type " << type);
            d.m_inMould = inMould;
            d.m_typeOfInMeas = type;
            // The planned point goes into both calls: in Offset input the shown value is only a
            // difference and needs the same reference to be turned back into a position.
            expectNear(d.measuredPosition(d.real(measured, planned), planned), measured, 1e-12);
        }
    // Offset 0 in local input is the planned position itself.
    d.m_typeOfInMeas = 0;
    d.m_inMould = false;
    expectNear(d.measuredPosition(AiPoint3D(0.0, 0.0, 0.0), planned), planned, 1e-12);
}

TEST(StepDisplay, AngleDiffs) {
    const CPLocSystem3D base = stationSystem();
    expectNear(angleDiffs(base, base), AiPoint3D(0.0, 0.0, 0.0), 0.0);
    // One small turn shows on its own component only: about z (y towards x), about y (z towards x), about x.
    const double turn = 0.01; // radians
    // The results are in degrees: a turn of 0.01 rad is about 0.573.
    const double deg = turn * 180.0 / kCpPi;
    const AiPoint3D x = cpSystemDirX(base);
    const struct {
        AiPoint3D axis;
        int component;
        double sign;
    } cases[] = {{base.dirZ, 0, 1.0}, {base.dirY, 1, -1.0}, {x, 2, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        CPLocSystem3D b = base;
        // Both stored directions turn together about one axis, so the system stays orthogonal and
        // only one of the three angles may change.
        b.dirY = cpVecRotateAboutAxis(base.dirY, c.axis, turn);
        b.dirZ = cpVecRotateAboutAxis(base.dirZ, c.axis, turn);
        const AiPoint3D a = angleDiffs(base, b);
        const double got[3] = {a.x, a.y, a.z};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(std::fabs(got[k]), k == c.component ? deg : 0.0, k == c.component ? 1e-4 : 1e-9) << k;
    }
    // Far apart: the sines leave asin's domain, the angles stay finite.
    CPLocSystem3D flipped = base;
    flipped.dirY = cpVecNegate(base.dirY);
    flipped.dirZ = cpVecNegate(base.dirZ);
    CPLocSystem3D far = base;
    // x added to itself has length 2, so a product with a unit vector can reach 2, outside the
    // range -1 to 1 that asin accepts.
    far.dirY = cpVecAdd(x, x);
    for (const CPLocSystem3D* other : {&flipped, &far}) {
        const AiPoint3D a = angleDiffs(*other, base);
        EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z));
    }
}

// The device-point index finds what a scan finds: name followed by point id, the first in file order.
TEST(StepDisplay, MeasPointIndexKeepsTheFirstMatch) {
    CYMeasPointList points;
    // The first two rows give the same joined key MC_P1, so x "1" must win over "2". The row with
    // neither name nor id must not answer an empty search, and mc_P3 must not match MC_P3.
    const struct {
        const char* name;
        const char* id;
        const char* x;
    } rows[] = {{"MC_P1", "", "1"}, {"MC_", "P1", "2"}, {"MC_P2", "", "3"}, {"", "", "4"}, {"mc_P3", "", "5"}};
    for (const auto& r : rows) {
        CYMeasPoint* p = points.appendNew();
        p->m_name = r.name;
        p->m_pointId = r.id;
        p->m_x = r.x;
    }
    // Built once the list is complete. The result is compared by address with an element of
    // points, so the index hands out pointers into that list and the list has to outlive it.
    const CYMeasPointIndex index(points);
    const struct {
        const char* prefix;
        const char* name;
        const char* x; // null: no match
    } cases[] = {{"MC_", "P1", "1"}, {"MC_", "P2", "3"}, {"MC_", "P3", nullptr}, {"", "", nullptr}, {"", "MC_P2", "3"}};
    for (const auto& c : cases) {
        const CYMeasPoint* found = index.find(c.prefix, c.name);
        // The scan gets the whole key as the name with an empty point id, which must match a row
        // however its text is split between the two.
        CYMeasPoint key;
        key.m_name = c.prefix;
        key.m_name.append(c.name);
        const CYMeasPoint* scanned = key.m_name.isEmpty() ? nullptr : cyFindMeasPoint(points, key);
        EXPECT_EQ(found, scanned) << c.prefix << c.name;
        if (c.x)
            EXPECT_EQ(found ? std::string(found->m_x.text()) : "", c.x);
        else
            EXPECT_EQ(found, nullptr);
    }
}
