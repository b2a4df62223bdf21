// Station and coordinate-system queries: the worked cases on a straight axis, closed-form values on a straight,
// a circular and a clothoid-arc-clothoid axis, secondary axes, and the cached formula evaluation against the
// uncached one.
#include "axis/axis_drawrecords.h"
#include "axis/tests/tn_axis_fixture.h"
#include "model/ai_point2d.h"
#include "model/tests/tn_logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace tnaxis;

namespace {

// A straight plan along +x from the origin; the elevation from (station0, h0) to (station0 + 1000, h1).
void straightX(BIAxis& axis, const char* offset, int kind, const char* station0, const char* h0, const char* station1,
               const char* h1) {
    setIps(axis, {{"0", "0"}, {"1000", "0"}});
    setVerts(axis.m_shearPlan, {{station0, h0}, {station1, h1}});
    // With StartUp and offset 100, station s lies at plan length s - 100, so 150 is at 50. With
    // StartDown it lies at 100 - s, so 50 is at 50 as well. The elevation is given in stations,
    // not lengths, and therefore has to be shifted together with the offset.
    axis.m_stationData.m_offset.m_text = offset;
    axis.m_stationData.m_offsetKind = kind;
}

// Each row is a name followed by the formula text of its station.
void setStationRows(BIAxis& axis, const tnitem::Rows& rows) {
    tnitem::fillRows(axis.m_stationData.m_stationPositions, rows);
}

AiPoint3D unit(double x, double y, double z) {
    AiPoint3D v(x, y, z);
    aiNormalize3D(v);
    return v;
}

} // namespace

TEST(BIAxisQuery, WorkedCasesOnAStraightAxis) {
    // One capture serves the whole test, so its lines are cleared before a check that must not be
    // met by an earlier warning.
    TNLogCapture log;
    {
        AxisProject ap;
        straightX(ap.axis(), "100", StationOffsetKind_StartUp, "100", "5", "1100", "5");
        // The second row names something that does not exist, so its formula fails and calc
        // reports an error. The geometry is built all the same, and the queries below run on it.
        setStationRows(ap.axis(), {{"good", "120"}, {"bad", "nowhere + 1"}});
        ASSERT_EQ(ap.calc(), BIValidState_Error); // the failed station position
        BIAxis& axis = ap.axis();
        // Station 150 less the offset 100 is x = 50, at the constant height 5.
        const AiSys3D sys = axis.getMainSysAtStation(150.0);
        expectNear(sys.m_origin, AiPoint3D(50, 0, 5), 1e-12, "origin");
        expectNear(sys.getDirX(), AiPoint3D(1, 0, 0), 1e-12, "dirX");
        expectNear(sys.getDirY(), AiPoint3D(0, 1, 0), 1e-12, "dirY");
        expectNear(sys.getDirZ(), AiPoint3D(0, 0, 1), 1e-12, "dirZ");

        // The axis is level, so the normal plane through the point is x = 60 and its station 160,
        // whatever the sideways and vertical distance. The start value must not change the answer,
        // even -3000, far before the axis.
        for (double start : {0.0, 160.0, 500.0, -3000.0})
            EXPECT_NEAR(axis.getFitSysAndStation(AiPoint3D(60, 7, 3), start, nullptr), 160.0, 1e-12) << start;

        // Without a secondary axis the result is an all-zero system, compared with tolerance 0,
        // and not the main system.
        const AiSys3D none = axis.getSideSysAtStation(150.0, nullptr);
        expectNear(none.m_origin, AiPoint3D(), 0.0, "null side origin");
        expectNear(none.getDirY(), AiPoint3D(), 0.0, "null side dirY");
        expectNear(none.getDirZ(), AiPoint3D(), 0.0, "null side dirZ");

        AiSys3D sysA, sysB, cut;
        double sA = 0, sB = 0;
        // On a straight level axis the chord lies on the axis itself, so the ends are simply 300 -
        // 5 and 300 + 7 and the cut is the axis point at 300.
        axis.conductSekantCut(&sysA, &sA, &sysB, &sB, &cut, 300.0, 5.0, 7.0, nullptr);
        EXPECT_NEAR(sA, 295.0, 1e-12);
        EXPECT_NEAR(sB, 307.0, 1e-12);
        expectNear(cut.m_origin, axis.getMainSysAtStation(300.0).m_origin, 1e-12, "cut at once");

        // A reference point behind the normal plane: the chord runs to the axis point instead.
        log.m_lines.clear();
        // The plane at station 300 is x = 200. A search downwards expects the reference point
        // ahead of it, but x = 150 is behind. The chord then aims at (200, 0, 5), and its end is 5
        // before that, at 295.
        axis.conductSekantCutDown(&sysA, &sA, &cut, AiPoint3D(150, 0, 5), 300.0, 5.0, nullptr);
        EXPECT_TRUE(log.contains("Warning: BIAxis::conductSekantCutDown refPos on wrong side of system, make coarse "
                                 "approximation!"));
        EXPECT_NEAR(sA, 295.0, 1e-9);
        expectNear(cut.m_origin, AiPoint3D(200, 0, 5), 1e-9, "cut towards O0");
        log.m_lines.clear();
        // The mirrored case: x = 250 lies ahead of the plane, where the upward search expects a
        // point behind it, so the end falls at 300 + 4.
        axis.conductSekantCutUp(&sysB, &sB, &cut, AiPoint3D(250, 0, 5), 300.0, 4.0, nullptr);
        EXPECT_TRUE(log.contains("Warning: BIAxis::conductSekantCutUp refPos on wrong side"));
        EXPECT_NEAR(sB, 304.0, 1e-9);

        // The value -1 shows that a failed lookup leaves the output untouched.
        double station = -1.0;
        log.m_lines.clear();
        // A row that exists but could not be evaluated is treated like an unknown name: false and
        // a warning.
        EXPECT_FALSE(axis.getStationByName(&station, "bad"));
        EXPECT_TRUE(log.contains("Warning: BIAxis::getStationByName !stationPos with name 'bad'"));
        EXPECT_EQ(station, -1.0);
        // The system pointer may be null, here in a call that fails before there is anything to
        // store.
        EXPECT_FALSE(axis.getSystemAtStation(nullptr, &station, "missing", nullptr));
        EXPECT_TRUE(log.contains("Warning: BIAxis::getSystemAtStation !stationPos with name 'missing'"));
        AiSys3D named;
        EXPECT_TRUE(axis.getSystemAtStation(&named, &station, "good", nullptr));
        EXPECT_EQ(station, 120.0);
        expectNear(named.m_origin, AiPoint3D(20, 0, 5), 1e-12, "named");

        const AiPoint3D at120 = axis.getMainSysAtStation(120.0).m_origin;
        AiSys3D found;
        // A distance of 0 must give back the start station exactly, not merely within a tolerance.
        axis.getMainSystemAtOffsetLength(&found, &station, at120, 120.0, 0.0, nullptr);
        EXPECT_EQ(station, 120.0);
        log.m_lines.clear();
        // A negative distance searches towards smaller stations: 120 - 30 = 90 lies 10 before the
        // axis begins at 100, so x is -10. Running past the start is allowed and gives no warning.
        axis.getMainSystemAtOffsetLength(&found, &station, at120, 120.0, -30.0, nullptr);
        EXPECT_EQ(station, 90.0);
        expectNear(found.m_origin, AiPoint3D(-10, 0, 5), 1e-12, "extrapolated before the start");
        EXPECT_TRUE(log.m_lines.empty());
    }
    {
        // Falling stations: station 50 lies at plan length 50 and the axis looks back along the plan.
        AxisProject ap;
        // Station 100 is the plan start and -900 its end. The x direction follows growing stations
        // and so points to -x; y turns with it to keep z up.
        straightX(ap.axis(), "100", StationOffsetKind_StartDown, "-900", "5", "100", "5");
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        const AiSys3D sys = ap.axis().getMainSysAtStation(50.0);
        expectNear(sys.m_origin, AiPoint3D(50, 0, 5), 1e-12, "origin");
        expectNear(sys.getDirX(), AiPoint3D(-1, 0, 0), 1e-12, "dirX");
        expectNear(sys.getDirY(), AiPoint3D(0, -1, 0), 1e-12, "dirY");
    }
    {
        AxisProject ap;
        // The grade is 100 / 1000 = 0.1, so station 600 is at length 500 and height 50. The z
        // direction is perpendicular to the axis, not vertical: (1, 0, 0.1) and (-0.1, 0, 1) have
        // a product of 0.
        straightX(ap.axis(), "100", StationOffsetKind_StartUp, "100", "0", "1100", "100");
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        const AiSys3D sys = ap.axis().getMainSysAtStation(600.0);
        expectNear(sys.m_origin, AiPoint3D(500, 0, 50), 1e-9, "origin");
        expectNear(sys.getDirX(), unit(1, 0, 0.1), 1e-12, "dirX");
        expectNear(sys.getDirZ(), unit(-0.1, 0, 1), 1e-12, "dirZ leans back");
    }
}

// Three axes against their closed forms: position, tangent, the station of points in the normal plane, the
// station at a chord distance and the chord cuts.
TEST(BIAxisQuery, ClosedFormAxes) {
    // One case pairs an axis built through the normal input with a function that computes the same
    // axis directly. An empty arcStations list skips the chord checks, which is why the straight
    // case can leave the radius at 0 and headingAt null.
    struct Case {
        const char* name;
        std::function<void(BIAxis&)> build;
        std::function<AiPoint3D(double, AiPoint3D*)> exact; // station -> position, unit tangent
        std::vector<double> stations;
        // Chord cuts with a closed form: (s0, a, b) inside an arc of radius r about the centre at heading
        // (station) h0 = headingAt(s0).
        double radius;
        AiPoint2D centre;
        std::function<double(double)> headingAt;
        std::vector<double> arcStations;
    };

    // Straight with a grade of 2 %, stations from 100.
    auto straight = [](BIAxis& axis) {
        // The plan is 1000 long with direction (0.6, 0.8), and the height climbs from 10 to 30
        // over it. That gives the tangent (0.6, 0.8, 0.02) before scaling.
        setIps(axis, {{"0", "0"}, {"600", "800"}});
        setVerts(axis.m_shearPlan, {{"100", "10"}, {"1100", "30"}});
        axis.m_stationData.m_offset.m_text = "100";
    };
    auto straightExact = [](double s, AiPoint3D* t) {
        const double l = s - 100.0;
        *t = unit(0.6, 0.8, 0.02);
        return AiPoint3D(0.6 * l, 0.8 * l, 10.0 + 0.02 * l);
    };

    // One knee turning 60 degrees to the left with an arc of 300 m and no transitions.
    static const SymmetricKnee circle(500.0, AI_PI / 3.0, 300.0, 0.0);
    auto circleBuild = [](BIAxis& axis) {
        const std::vector<std::string> t = kneeIpTexts(500.0, AI_PI / 3.0, 1000.0);
        setIps(axis, {{"0", "0"}, {t[0].c_str(), "0", "0", "300", "0"}, {t[1].c_str(), t[2].c_str()}});
        // The constant height 7 keeps the axis in one plane, so the closed forms of the plan also
        // hold in space.
        setVerts(axis.m_shearPlan, {{"0", "7"}, {"3000", "7"}});
    };
    // The returned function keeps a reference to the knee, not a copy, so the knee must outlive
    // the table of cases; both knees are static for that. The offset is captured by value and
    // turns a station into a plan length.
    auto flatExact = [](const SymmetricKnee& knee, double offset) {
        return [&knee, offset](double s, AiPoint3D* t) {
            AiPoint2D t2;
            const AiPoint2D p = knee.at(s - offset, &t2);
            t->set(t2.x, t2.y, 0.0);
            return AiPoint3D(p.x, p.y, 7.0);
        };
    };

    // Clothoids A 200, arc R 400, turning 50 degrees; stations from 1000.
    static const SymmetricKnee clothoids(800.0, 50.0 * AI_PI / 180.0, 400.0, 200.0);
    auto clothoidBuild = [](BIAxis& axis) {
        const std::vector<std::string> t = kneeIpTexts(800.0, 50.0 * AI_PI / 180.0, 1000.0);
        setIps(axis, {{"0", "0"}, {t[0].c_str(), "0", "200", "400", "200"}, {t[1].c_str(), t[2].c_str()}});
        setVerts(axis.m_shearPlan, {{"0", "7"}, {"3000", "7"}});
        axis.m_stationData.m_offset.m_text = "1000";
    };

    // Start of the arc as a station, used to place the probes and to measure headings. The
    // circular case has no offset and no transitions, so this is the knee's start itself.
    const double arcStart = circle.m_start;
    // The second knee needs the offset of 1000 and the length of the entry transition added before
    // the arc begins.
    const double clArcStart = 1000.0 + clothoids.m_start + clothoids.m_cl;
    // The probe stations include places before the start or past the end, and points close to
    // where the curvature changes. For the third case, 0.125 is the heading where the arc begins,
    // the turn of the entry clothoid: A² / (2 R²) = 200² / (2 · 400²). The stations for the chord
    // checks lie far enough inside the arc that both chord ends stay on it.
    const Case cases[] = {
        {"straight", straight, straightExact, {50.0, 100.0, 350.5, 1100.0, 1250.0}, 0.0, AiPoint2D(), nullptr, {}},
        {"circle",
         circleBuild,
         flatExact(circle, 0.0),
         {100.0, arcStart, arcStart + 1.0, arcStart + 150.0, arcStart + circle.m_arc - 0.5, circle.length() + 20.0},
         300.0,
         circle.m_centre,
         [arcStart](double s) { return (s - arcStart) / 300.0; },
         {arcStart + 60.0, arcStart + 157.0}},
        {"clothoid-arc-clothoid",
         clothoidBuild,
         flatExact(clothoids, 1000.0),
         {1000.0 + clothoids.m_start - 3.0, 1000.0 + clothoids.m_start + 0.5, 1000.0 + clothoids.m_start + 61.0,
          clArcStart, clArcStart + 100.0, clArcStart + clothoids.m_arc + 30.0, 1000.0 + clothoids.length() - 1.0,
          1000.0 + clothoids.length() + 40.0},
         400.0,
         clothoids.m_centre,
         [clArcStart](double s) { return 0.125 + (s - clArcStart) / 400.0; },
         {clArcStart + 50.0, clArcStart + 200.0}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renewed for each case and counted at the end of the loop body, so a regular query that
        // runs into a warning fails the case that caused it.
        TNLogCapture log;
        AxisProject ap;
        c.build(ap.axis());
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        BIAxis& axis = ap.axis();

        for (double s : c.stations) {
            AiPoint3D t, tExact;
            const AiPoint3D p = axis.getMainPointAtStation(s, &t);
            expectNear(p, c.exact(s, &tExact), 1e-6, "position");
            expectNear(t, tExact, 1e-6, "tangent");

            // Points in the normal plane: above the axis, and beside it as well.
            const AiSys3D sys = axis.getMainSysAtStation(s);
            // Moving a point along y and z of its own system keeps it in the normal plane, so its
            // station stays s. The search has to find it from a start on either side.
            for (double y : {0.0, 4.0, -6.0}) {
                const AiPoint3D q = sys.m_origin + sys.getDirY() * y + sys.getDirZ() * 2.5;
                for (double start : {s - 15.0, s + 9.0})
                    EXPECT_NEAR(axis.getFitSysAndStation(q, start, nullptr), s, 1e-6) << s << " " << y;
            }
        }

        // Spatial distance along a chord from s0: on a circle 2 R asin(d / 2R) of station.
        for (double s0 : c.arcStations) {
            // The sign chooses the direction along the axis. With R = 300 a distance of 25 gives
            // 600 · asin(25 / 600) = 25.0072 stations, so taking the distance itself as the
            // station difference would miss the tolerance of 1e-6.
            for (double d : {25.0, -40.0}) {
                double station = 0.0;
                const AiPoint3D from = axis.getMainSysAtStation(s0).m_origin;
                axis.getMainSystemAtOffsetLength(nullptr, &station, from, s0, d, nullptr);
                EXPECT_NEAR(station, s0 + 2.0 * c.radius * std::asin(d / (2.0 * c.radius)), 1e-6) << s0 << " " << d;
            }
            // The chord of length a + b cut at a from its start by the normal plane at s0.
            for (const AiPoint2D& ab : {AiPoint2D(6.0, 6.0), AiPoint2D(5.0, 9.0), AiPoint2D(12.0, 0.0)}) {
                // A chord of length a + b spans the half angle delta at the centre and lies r
                // cos(delta) away from it. The cut is (a - b) / 2 from the chord's middle, which
                // fixes the middle's heading mu against h0. For a 5, b 9 and r 300, delta is
                // 0.023335 and mu - h0 is 0.006668, so the ends lie at s0 - 5.0001 and s0 +
                // 9.0011. With b = 0 the upper end is s0 itself.
                const double r = c.radius;
                const double delta = std::asin((ab.x + ab.y) / (2.0 * r));
                const double mu = c.headingAt(s0) - std::atan((ab.x - ab.y) / (2.0 * r * std::cos(delta)));
                const double h0 = c.headingAt(s0);
                AiSys3D sysA, sysB, cut;
                double sA = 0, sB = 0;
                axis.conductSekantCut(&sysA, &sA, &sysB, &sB, &cut, s0, ab.x, ab.y, nullptr);
                EXPECT_NEAR(sA, s0 + r * (mu - delta - h0), 1e-6);
                EXPECT_NEAR(sB, s0 + r * (mu + delta - h0), 1e-6);
                // Distance from the centre to the cut along the radius at h0. For a = b = 6 and r
                // = 300 it is 299.94, so the cut lies 0.06 inside the arc and not on the axis.
                const double toCut = r * std::cos(delta) / std::cos(h0 - mu);
                // On an arc turning left, the point with heading h lies at (sin h, -cos h) from
                // the centre: straight below it for h = 0.
                const AiPoint2D exactCut = c.centre + AiPoint2D(std::sin(h0), -std::cos(h0)) * toCut;
                expectNear(cut.m_origin, AiPoint3D(exactCut.x, exactCut.y, 7.0), 1e-6, "cut point");
            }
            // One-sided cuts towards a fixed point further along: the cut lies in the normal plane, on the
            // chord, at the length from the searched end.
            AiSys3D end, cut;
            double sEnd = 0.0;
            // The downward search needs its fixed point on the far side of the plane at s0; 8
            // stations ahead satisfies that and avoids the coarse fallback and its warning.
            const AiPoint3D ahead = axis.getMainSysAtStation(s0 + 8.0).m_origin;
            axis.conductSekantCutDown(&end, &sEnd, &cut, ahead, s0, 10.0, nullptr);
            EXPECT_NEAR(cut.m_origin.distanceTo(end.m_origin), 10.0, 1e-5);
            // The two partial lengths add up to the whole only if the cut lies on the straight
            // line between the ends, so this single sum proves that it is on the chord.
            EXPECT_NEAR(cut.m_origin.distanceTo(end.m_origin) + cut.m_origin.distanceTo(ahead),
                        end.m_origin.distanceTo(ahead), 1e-9);
            const AiSys3D sys0 = axis.getMainSysAtStation(s0);
            // The offset from the axis point has no part along the axis direction, which means
            // that the cut lies in the normal plane.
            EXPECT_NEAR((cut.m_origin - sys0.m_origin).dot(sys0.getDirX()), 0.0, 1e-9);
            // The upward search mirrors this, with its fixed point 8 stations behind the plane.
            const AiPoint3D behind = axis.getMainSysAtStation(s0 - 8.0).m_origin;
            axis.conductSekantCutUp(&end, &sEnd, &cut, behind, s0, 10.0, nullptr);
            EXPECT_NEAR(cut.m_origin.distanceTo(end.m_origin), 10.0, 1e-5);
            EXPECT_GT(sEnd, s0);
        }
        EXPECT_EQ(log.count(TNLogLevel_Warning), 0);
    }

    // On the graded straight, chords are measured in space: the stations close in by the grade's factor.
    AxisProject ap;
    straight(ap.axis());
    ASSERT_EQ(ap.calc(), BIValidState_Valid);
    // One metre of plan is k = 1.0002 m in space at this grade, so a chord part of 5 m covers only
    // 5 / k = 4.999 stations.
    const double k = std::sqrt(1.0 + 0.02 * 0.02);
    double sA = 0, sB = 0, station = 0;
    // The systems and the cut are optional outputs; only the two stations are asked for.
    ap.axis().conductSekantCut(nullptr, &sA, nullptr, &sB, nullptr, 500.0, 5.0, 7.0, nullptr);
    EXPECT_NEAR(sA, 500.0 - 5.0 / k, 1e-6);
    EXPECT_NEAR(sB, 500.0 + 7.0 / k, 1e-6);
    // A point 2 m up the leaning z axis lies, in plan, behind its origin by 2 g / k.
    AiSys3D sys;
    // Looks for the station whose point 2 m up its z axis stands directly over the axis point at
    // 500. The lean has to be made up by moving forward, to about 500.04.
    station = ap.axis().getFitSystemZOffset(&sys, 2.0, 500.0, nullptr);
    EXPECT_NEAR(station, 500.0 + 2.0 * 0.02 / k, 1e-9);
    const AiPoint3D q = sys.m_origin + sys.getDirZ() * 2.0;
    const AiPoint3D o = ap.axis().getMainSysAtStation(500.0).m_origin;
    EXPECT_NEAR(q.x, o.x, 1e-9);
    EXPECT_NEAR(q.y, o.y, 1e-9);
}

// Searches that cannot converge stop at their loop limit with one warning each, outputs written.
TEST(BIAxisQuery, SearchesStopAtTheLoopLimit) {
    AxisProject ap;
    straightX(ap.axis(), "0", StationOffsetKind_StartUp, "0", "0", "1000", "10");
    ASSERT_EQ(ap.calc(), BIValidState_Valid);
    BIAxis& axis = ap.axis();
    // A comparison with NaN is false, so a search that waits for its error to drop below a
    // tolerance never ends on its own. That makes the loop limit reachable on an otherwise valid
    // axis.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AiPoint3D bad(nan, 0.0, 0.0);
    struct Search {
        const char* warning;
        std::function<void()> run;
    };
    double s = 0.0;
    AiSys3D sys, other, cut;
    // Two of the searches get the NaN through the point they look for, the others through the
    // station they start from.
    const Search searches[] = {
        {"BIAxis::getFitSysAndStation needs more than 1000 loops",
         [&] { s = axis.getFitSysAndStation(bad, 10.0, nullptr); }},
        {"BIAxis::getFitSystemZOffset needs more than 1000 loops",
         [&] { s = axis.getFitSystemZOffset(&sys, 1.0, nan, nullptr); }},
        {"BIAxis::getMainSystemAtOffsetLength needs more than 1000 loops",
         [&] { axis.getMainSystemAtOffsetLength(&sys, &s, bad, 10.0, 5.0, nullptr); }},
        {"BIAxis::conductSekantCut needs more than 1000 loops",
         [&] { axis.conductSekantCut(&sys, &s, &other, &s, &cut, nan, 1.0, 2.0, nullptr); }},
        {"BIAxis::conductSekantCutDown needs more than 1000 loops",
         [&] { axis.conductSekantCutDown(&sys, &s, &cut, AiPoint3D(500, 0, 5), nan, 1.0, nullptr); }},
        {"BIAxis::conductSekantCutUp needs more than 1000 loops",
         [&] { axis.conductSekantCutUp(&sys, &s, &cut, AiPoint3D(500, 0, 5), nan, 1.0, nullptr); }},
    };
    for (const Search& search : searches) {
        TNLogCapture log;
        search.run();
        // Exactly one warning, and it must carry the name of the method that was called, so an
        // additional warning from a search used inside another one would fail here.
        EXPECT_EQ(log.count(TNLogLevel_Warning), 1) << search.warning;
        EXPECT_TRUE(log.contains(search.warning)) << search.warning;
    }
}

// A secondary axis beside a straight and beside a circular main axis; the offset formulas use a
// station-dependent parameter and a local one.
TEST(BIAxisQuery, SecondaryAxisSystems) {
    {
        AxisProject ap(tnitem::Rows{{"e0", "0.25"}});
        BIAxis& axis = ap.axis();
        straightX(axis, "100", StationOffsetKind_StartUp, "100", "5", "1100", "5");
        // The parameter grows from 10 to 20 over 1000 stations, 0.01 for each. The side offset
        // adds half of it to the constant 5.
        addParam(axis, "w", {{"100", "10"}, {"1100", "20"}});
        TNCSSideAxis* side =
            addSide(axis, "S1", {{"100", "5"}, {"1100", "5"}}, {{"100", "-0.5"}, {"1100", "-0.5"}}, "w/2", "e0");
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        for (double s : {150.0, 600.0, 1000.0}) {
            const AiSys3D sys = axis.getSideSysAtStation(s, side);
            // At station 600 w is 15, so the side lies at 5 + 7.5 = 12.5. The height is 5 - 0.5 +
            // 0.25 = 4.75 at every station. The sideways slope of 0.005 in the direction comes
            // from the formula w/2 alone, as the side's own plan is constant.
            const double w = 10.0 + 0.01 * (s - 100.0);
            expectNear(sys.m_origin, AiPoint3D(s - 100.0, 5.0 + w / 2.0, 4.75), 1e-9, "origin");
            expectNear(sys.getDirX(), unit(1.0, 0.005, 0.0), 1e-9, "dirX");
            // The general query must hand over to the side query when a side is given, so the
            // origins are compared with tolerance 0.
            expectNear(axis.getSysAtStation(s, side).m_origin, sys.m_origin, 0.0, "getSysAtStation");
            // The station of a point on the secondary axis, 1 m above it.
            EXPECT_NEAR(axis.getFitSysAndStation(sys.m_origin + sys.getDirZ(), s + 12.0, side), s, 1e-6);
        }
        double slope = 0.0;
        // 15 · 3 + 0.25 = 45.25, and the slope is three times that of w.
        EXPECT_NEAR(axis.buildParamValueTreeWithStaPosSide("w * 3 + e0", 600.0, &slope), 45.25, 1e-12);
        EXPECT_NEAR(slope, 0.03, 1e-9);
        // Blank text counts as 0, and the slope left from the call before must be reset too. A
        // formula that does not parse or names something unknown also gives 0, and the slope
        // pointer may be null.
        EXPECT_EQ(axis.buildParamValueTreeWithStaPosSide("  ", 600.0, &slope), 0.0);
        EXPECT_EQ(slope, 0.0);
        EXPECT_EQ(axis.buildParamValueTreeWithStaPosSide("w +", 600.0, &slope), 0.0);
        EXPECT_EQ(axis.buildParamValueTreeWithStaPosSide("nothing", 600.0, nullptr), 0.0);
    }
    {
        // Falling stations: the side plan still offsets to the left of the plan direction.
        AxisProject ap;
        BIAxis& axis = ap.axis();
        // With StartDown and offset 1100, station 600 lies at plan length 500.
        straightX(axis, "1100", StationOffsetKind_StartDown, "100", "5", "1100", "5");
        TNCSSideAxis* side = addSide(axis, "S", {{"100", "5"}, {"1100", "5"}});
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        const AiSys3D sys = axis.getSideSysAtStation(600.0, side);
        // The side stays at y = +5 although the x direction is reversed. Measured from the
        // system's own y axis, which now points to -y, it would be at -5.
        expectNear(sys.m_origin, AiPoint3D(500.0, 5.0, 5.0), 1e-9, "origin");
        expectNear(sys.getDirX(), AiPoint3D(-1.0, 0.0, 0.0), 1e-9, "dirX");
    }
    {
        // Inside a circle at 6 m: the radius shrinks, the direction stays the main tangent.
        static const SymmetricKnee circle(500.0, AI_PI / 3.0, 300.0, 0.0);
        AxisProject ap;
        BIAxis& axis = ap.axis();
        const std::vector<std::string> t = kneeIpTexts(500.0, AI_PI / 3.0, 1000.0);
        setIps(axis, {{"0", "0"}, {t[0].c_str(), "0", "0", "300", "0"}, {t[1].c_str(), t[2].c_str()}});
        setVerts(axis.m_shearPlan, {{"0", "7"}, {"3000", "7"}});
        // A positive offset is to the left, and this knee turns left, so the side runs inside the
        // arc with the radius 300 - 6 = 294. Its heading still follows from the main station
        // divided by 300.
        TNCSSideAxis* side = addSide(axis, "In", {{"0", "6"}, {"3000", "6"}});
        ASSERT_EQ(ap.calc(), BIValidState_Valid);
        for (double s : {circle.m_start + 20.0, circle.m_start + 200.0}) {
            const double h = (s - circle.m_start) / 300.0;
            const AiSys3D sys = axis.getSideSysAtStation(s, side);
            const AiPoint2D p = circle.m_centre + AiPoint2D(std::sin(h), -std::cos(h)) * 294.0;
            expectNear(sys.m_origin, AiPoint3D(p.x, p.y, 7.0), 1e-6, "origin");
            expectNear(sys.getDirX(), AiPoint3D(std::cos(h), std::sin(h), 0.0), 1e-6, "dirX");
            EXPECT_NEAR(axis.getFitSysAndStation(sys.m_origin, s - 10.0, side), s, 1e-6);
        }
    }
    {
        AxisProject ap;
        setIps(ap.axis(), {{"0", "0", ""}, {"10", "0"}, {"10", "10"}});
        ap.axis().setAxisType(BIAxisType_Polygon);
        ap.calc();
        TNCSSideAxis* side = addSide(ap.axis(), "S", {{"0", "5"}, {"10", "5"}});
        const AiSys3D sys = ap.axis().getSideSysAtStation(5.0, side);
        expectNear(sys.m_origin, AiPoint3D(), 0.0, "polygon axes have no secondary axes");
    }
}

// The remembered formula results give the same answers, bit for bit, as parsing every time; a changed text
// or a new resolution is never answered from the old results.
TEST(BIAxisQuery, CachedFormulasMatchTheUncachedPath) {
    // The same function fills both projects, so any difference in the results can only come from
    // the cache switch. The parameters mix linear, cubic and stepped parts, and the second side
    // has an empty elevation formula, so blank text passes through both ways of evaluation too.
    auto build = [](AxisProject& ap) {
        BIAxis& axis = ap.axis();
        const std::vector<std::string> t = kneeIpTexts(800.0, 50.0 * AI_PI / 180.0, 1000.0);
        setIps(axis, {{"0", "0"}, {t[0].c_str(), "0", "200", "400", "200"}, {t[1].c_str(), t[2].c_str()}});
        setVerts(axis.m_shearPlan, {{"1000", "7"}, {"1700", "12", "5000"}, {"2800", "3"}});
        axis.m_stationData.m_offset.m_text = "1000";
        addParam(axis, "w", {{"1100", "10"}, {"1500", "14"}, {"1900", "11", AxStaParamForm_Cubic}, {"2100", "11"}});
        addParam(axis, "cant",
                 {{"1000", "0"}, {"1400", "2", AxStaParamForm_Step}, {"1800", "-1", AxStaParamForm_Step}});
        addSide(axis, "Left", {{"1000", "4"}, {"1600", "5", "10", "800"}, {"2200", "4"}}, {{"1000", "-0.3"}}, "w/2 + k",
                "cant * 0.1");
        addSide(axis, "Right", {{"1000", "-4"}, {"2200", "-4"}}, {}, "k * 2", "");
    };
    AxisProject cached(tnitem::Rows{{"k", "0.75"}});
    AxisProject plain(tnitem::Rows{{"k", "0.75"}});
    build(cached);
    build(plain);
    // Set before calc, so the plain project never works with remembered results, not even while it
    // is being resolved.
    plain.axis().m_useQueryCache = false;
    ASSERT_EQ(cached.calc(), BIValidState_Valid);
    ASSERT_EQ(plain.calc(), BIValidState_Valid);

    // Collects everything in a fixed order, so that entry i of one run belongs to entry i of the
    // other.
    auto run = [](BIAxis& axis, std::vector<AiSys3D>& systems, std::vector<double>& numbers) {
        for (int a = 0; a < axis.m_sideList.m_count; ++a) {
            const TNCSSideAxis* side = axis.m_sideList.m_items[a];
            // The stations run from before the first side node at 1000 to beyond the last at 2200.
            // The step of 37.5 is exact in binary, so the loop value gathers no rounding error.
            for (double s = 950.0; s <= 2300.0; s += 37.5)
                systems.push_back(axis.getSideSysAtStation(s, side));
            // The searches jump back and forth between stations and formulas, which asks more of
            // the remembered results than the steady march above.
            for (double s : {1050.0, 1420.0, 1777.7, 2150.0}) {
                const AiSys3D sys = axis.getSideSysAtStation(s, side);
                numbers.push_back(axis.getFitSysAndStation(sys.m_origin + sys.getDirY() * 0.5, s + 20.0, side));
                AiSys3D sysA, sysB, cut;
                double sA, sB;
                axis.conductSekantCut(&sysA, &sA, &sysB, &sB, &cut, s, 3.0, 4.5, side);
                systems.insert(systems.end(), {sysA, sysB, cut});
                numbers.insert(numbers.end(), {sA, sB});
                double at = 0.0;
                systems.push_back(axis.getMainSystemAtOffsetLength(nullptr, &at, sys.m_origin, s, 12.0, side));
                numbers.push_back(at);
                double slope = 0.0;
                numbers.push_back(axis.buildParamValueTreeWithStaPosSide("w * cant - k", s, &slope));
                numbers.push_back(slope);
            }
            AxisSideSketch2D plan, elevation;
            axis.buildSidePlanSketch2D(&plan, side->m_name, 5.0);
            axis.buildSideElevationSketch2D(&elevation, side->m_name, 5.0);
            for (int j = 0; j < plan.m_chain.count(); ++j)
                numbers.insert(numbers.end(), {plan.m_chain.m_points2D[j].x, plan.m_chain.m_points2D[j].y});
            for (int j = 0; j < elevation.m_chain.count(); ++j)
                numbers.push_back(elevation.m_chain.m_points2D[j].y);
        }
        // The queries also leave the current parameter values in the tree. These must agree as
        // well, or the cached way would skip a side effect that the plain one has.
        for (const char* name : {"w", "cant"})
            numbers.push_back(axis.m_stationParamTree.getObjectByLabel(name)->m_float);
    };
    std::vector<AiSys3D> systemsCached, systemsPlain;
    std::vector<double> numbersCached, numbersPlain;
    run(cached.axis(), systemsCached, numbersCached);
    run(plain.axis(), systemsPlain, numbersPlain);
    // The sizes are asserted first because the loops index both lists by the length of one.
    ASSERT_EQ(systemsCached.size(), systemsPlain.size());
    ASSERT_EQ(numbersCached.size(), numbersPlain.size());
    for (size_t i = 0; i < systemsCached.size(); ++i)
        EXPECT_TRUE(sameBits(systemsCached[i], systemsPlain[i])) << i;
    // Comparing the bytes is stricter than ==: it tells 0.0 from -0.0, and it accepts a NaN that
    // both ways produce alike.
    for (size_t i = 0; i < numbersCached.size(); ++i)
        EXPECT_EQ(std::memcmp(&numbersCached[i], &numbersPlain[i], sizeof(double)), 0)
            << i << ": " << numbersCached[i] << " " << numbersPlain[i];

    // A new text is evaluated as such, without a new resolution.
    BIAxis& axis = cached.axis();
    TNCSSideAxis* right = axis.m_sideList.m_items[1];
    // The elevation formula is still empty here and adds nothing, so this is the height that both
    // later changes are measured from.
    const double before = axis.getSideSysAtStation(1500.0, right).m_origin.z;
    // At station 1500 the stepped parameter holds the 2 set at 1400, so the new text adds 2 + 1 =
    // 3. No calc follows, so the cache has to notice the changed text by itself.
    right->m_elev.m_text = "cant + 1";
    EXPECT_NEAR(axis.getSideSysAtStation(1500.0, right).m_origin.z, before + 3.0, 1e-9);
    // New node values reach the queries after the resolution.
    axis.m_paramList.m_items[1]->m_nodes[1].m_value.m_text = "5";
    // The value 5 replaces the 2 at station 1400, and the side rises by 5 + 1 = 6 over the first
    // height. Results remembered before this resolution would still give 3.
    ASSERT_EQ(cached.calc(), BIValidState_Valid);
    EXPECT_NEAR(axis.getSideSysAtStation(1500.0, right).m_origin.z, before + 6.0, 1e-9);
}
