// hastRove's best fit (conductFit) on 10,000 survey sets of 12 points and on the set-out of a 100-segment component
// (800 points), targets noisy, turned 30 degrees and shifted, against the same fit written with Eigen: the coarse
// search, then Gauss-Newton on a fixed 6 x 6 normal matrix solved by ldlt, with the same damping, turn limit and
// stop test. After the table: the largest difference between the two fitted systems.
#include "bench_ratio.h"

#include "model/hr_fit.h"

#include <Eigen/Dense>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using Vec3 = Eigen::Vector3d;

// Maps a local point l to o + x * l.x + y * l.y + z * l.z. The axes must stay perpendicular unit
// vectors, since the solver's derivatives rest on that.
struct Pose {
    Vec3 o, x, y, z;
};

Vec3 toEigen(const AiPoint3D& p) {
    return Vec3(p.x, p.y, p.z);
}

// Local points go through a known system and then get normal noise of 0.002 per coordinate, so no
// system fits them exactly. Weights are not set here: both fits use those a new HRSetOutItem has.
HRSetOutList makeSet(std::mt19937& rng, int segments, int perSegment) {
    std::normal_distribution<double> noise(0.0, 0.002);
    std::uniform_real_distribution<double> across(-1.5, 1.5);
    CPLocSystem3D truth;
    AiPoint3D axis(0.2, -0.3, 1.0);
    // Both axes turn about the same axis by the same angle, which keeps them perpendicular.
    truth.dirY = cpVecRotateAboutAxis(truth.dirY, axis, kCpPi / 6);
    truth.dirZ = cpVecRotateAboutAxis(truth.dirZ, axis, kCpPi / 6);
    truth.origin.set(35.0, -12.0, 4.0);
    HRSetOutList list;
    for (int s = 0; s < segments; ++s)
        for (int i = 0; i < perSegment; ++i) {
            HRSetOutItem it;
            it.SegName = "S";
            it.CpName = "P";
            // Odd points lie 2.9 further along x than even ones and the height cycles through 0,
            // 0.6 and 1.2. With s = 2 and i = 5, x is 6 + 2.9 = 8.9 and z is 1.2.
            it.RefPos.set(s * 3.0 + (i % 2) * 2.9, across(rng), (i % 3) * 0.6);
            AiPoint3D t = cpLocalToGlobal(it.RefPos, truth);
            it.TargetPos = t + AiPoint3D(noise(rng), noise(rng), noise(rng));
            list.push_back(it);
        }
    return list;
}

struct Data {
    std::vector<HRSetOutList> surveys;
    HRSetOutList setOut;
    Data() {
        // One generator with a fixed seed feeds all sets in turn, so each run fits the same
        // points; changing the order or number of draws changes every later set.
        std::mt19937 rng(38);
        for (int i = 0; i < 10000; ++i)
            surveys.push_back(makeSet(rng, 1, 12));
        setOut = makeSet(rng, 100, 8);
    }
};

const Data& data() {
    static Data d;
    return d;
}

// ---- the reference fit in Eigen ----

struct RefPoint {
    // Local point, target, and the weight of each global coordinate.
    Vec3 l, t, w;
};

double errorOf(const std::vector<RefPoint>& pts, const Pose& p) {
    double sum = 0.0;
    for (const RefPoint& q : pts) {
        Vec3 d = q.t - (p.o + p.x * q.l.x() + p.y * q.l.y() + p.z * q.l.z());
        sum += q.w.dot(d.cwiseProduct(d));
    }
    return sum;
}

Vec3 turn(const Vec3& v, const Vec3& axis, double angle) {
    return Eigen::AngleAxisd(angle, axis.normalized()) * v;
}

// Leaves out untouched when it returns false. The list must not be empty, because the coarse
// search anchors on the first point.
bool eigenFit(const HRSetOutList& list, Pose& out) {
    std::vector<RefPoint> pts;
    for (const HRSetOutItem& it : list)
        pts.push_back({toEigen(it.RefPos), toEigen(it.TargetPos), Vec3(it.WeightX, it.WeightY, it.WeightZ)});
    Pose best{Vec3::Zero(), Vec3::UnitX(), Vec3::UnitY(), Vec3::UnitZ()};
    double bestError = errorOf(pts, best);
    const Vec3 dirs[6] = {Vec3::UnitX(), Vec3::UnitY(), -Vec3::UnitX(), -Vec3::UnitY(), Vec3::UnitZ(), -Vec3::UnitZ()};
    for (int c = 0; c < 6; ++c) {
        // a is the direction tried for the x axis and b one perpendicular to it; for a along z, b
        // has to switch to x or the cross product would vanish.
        Vec3 a = dirs[c], b = c < 4 ? Vec3::UnitZ() : Vec3::UnitX(), cc = b.cross(a);
        // The four quarter turns about a; y cross z gives a in each, so all 24 systems are
        // right-handed. With c = 0 and t = 0, a is X, b is Z and cc is Y, which are the unturned
        // axes.
        const Vec3 ys[4] = {cc, b, -cc, -b}, zs[4] = {b, -cc, -b, cc};
        for (int t = 0; t < 4; ++t) {
            Pose p{Vec3::Zero(), ys[t].cross(zs[t]), ys[t], zs[t]};
            // Puts the first point exactly on its target, so the candidates differ only in how the
            // other points fall.
            p.o = pts[0].t - (p.x * pts[0].l.x() + p.y * pts[0].l.y() + p.z * pts[0].l.z());
            double e = errorOf(pts, p);
            if (e < bestError) {
                bestError = e;
                best = p;
            }
        }
    }
    Pose p = best;
    for (int k = 0; k < kHRFitStepLimit; ++k) {
        Eigen::Matrix<double, 6, 6> A = Eigen::Matrix<double, 6, 6>::Zero();
        Eigen::Matrix<double, 6, 1> b = Eigen::Matrix<double, 6, 1>::Zero();
        for (const RefPoint& q : pts) {
            Vec3 g = p.o + p.x * q.l.x() + p.y * q.l.y() + p.z * q.l.z();
            // The unknowns are a shift along the global axes and three small angles about the
            // pose's own axes. Each angle's column is that axis crossed with the turned local
            // point: about x, this leaves z * l.y - y * l.z.
            Eigen::Matrix<double, 3, 6> J;
            J.block<3, 3>(0, 0).setIdentity();
            J.col(3) = p.z * q.l.y() - p.y * q.l.z();
            J.col(4) = p.x * q.l.z() - p.z * q.l.x();
            J.col(5) = p.y * q.l.x() - p.x * q.l.y();
            A.noalias() += J.transpose() * q.w.asDiagonal() * J;
            b.noalias() += J.transpose() * q.w.asDiagonal() * (q.t - g);
        }
        Eigen::Matrix<double, 6, 1> c = A.ldlt().solve(b);
        if (k > kHRFitDampAfterStep)
            c *= kHRFitDamping;
        double m = c.tail<3>().cwiseAbs().maxCoeff();
        // Scales the shift together with the angles, so the step keeps its direction: if the
        // largest angle is twice the limit, the whole step is halved.
        if (m >= kHRFitMaxTurn)
            c *= kHRFitMaxTurn / m;
        p.o += c.head<3>();
        // Each angle turns the two other axes about the current one, and later turns use axes
        // already moved. This keeps the three perpendicular, which adding the angle terms directly
        // would not.
        p.y = turn(p.y, p.x, c(3));
        p.z = turn(p.z, p.x, c(3));
        p.z = turn(p.z, p.y, c(4));
        p.x = turn(p.x, p.y, c(4));
        p.x = turn(p.x, p.z, c(5));
        p.y = turn(p.y, p.z, c(5));
        double largest = 0.0;
        for (const RefPoint& q : pts)
            largest = std::max(largest, (p.o + p.x * q.l.x() + p.y * q.l.y() + p.z * q.l.z() - q.t).norm());
        // Ends when every point is within the tolerance, unweighted, or when the step just
        // applied, after damping and limiting, is that small. Noisy points can keep the first test
        // from ever holding.
        if (largest < kHRFitTolerance || c.cwiseAbs().maxCoeff() <= kHRFitTolerance) {
            out = p;
            return true;
        }
    }
    return false;
}

// The report and displacements are outputs conductFit asks for; they are dropped here, but their
// cost stays in the timing.
bool ourFit(const HRSetOutList& list, CPLocSystem3D& sys) {
    AIString report;
    double disp[4] = {0, 0, 0, 0};
    return conductFit(list, sys, report, disp);
}

// One iteration fits all 10,000 sets, so the time shown is for the whole batch, whereas the
// set-out benchmarks time a single fit.
void BM_SurveySets(benchmark::State& state) {
    for (auto _ : state)
        for (const HRSetOutList& l : data().surveys) {
            CPLocSystem3D sys;
            benchmark::DoNotOptimize(ourFit(l, sys));
        }
}

void BM_SurveySetsEigen(benchmark::State& state) {
    for (auto _ : state)
        for (const HRSetOutList& l : data().surveys) {
            Pose p;
            benchmark::DoNotOptimize(eigenFit(l, p));
        }
}

void BM_SetOut(benchmark::State& state) {
    for (auto _ : state) {
        CPLocSystem3D sys;
        benchmark::DoNotOptimize(ourFit(data().setOut, sys));
    }
}

void BM_SetOutEigen(benchmark::State& state) {
    for (auto _ : state) {
        Pose p;
        benchmark::DoNotOptimize(eigenFit(data().setOut, p));
    }
}

BENCHMARK(BM_SurveySets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurveySetsEigen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetOutEigen)->Unit(benchmark::kMicrosecond);

// Largest of the origin's distance and the y and z axis differences; x follows from those two. A
// failed fit on either side gives 1e300, so it stands out in the maximum printed at the end.
double difference(const HRSetOutList& l) {
    CPLocSystem3D sys;
    Pose p;
    if (!ourFit(l, sys) || !eigenFit(l, p))
        return 1e300;
    return std::max(
        {(toEigen(sys.origin) - p.o).norm(), (toEigen(sys.dirY) - p.y).norm(), (toEigen(sys.dirZ) - p.z).norm()});
}

} // namespace

int main(int argc, char** argv) {
    wxLog::EnableLogging(false); // the fit's step log is not what is measured
    data();                      // built before any timing
    int rc = vtBenchMain(argc, argv,
                         {{"conductFit 10,000 x 12 / Eigen", "BM_SurveySets", "BM_SurveySetsEigen"},
                          {"conductFit set-out 800 / Eigen", "BM_SetOut", "BM_SetOutEigen"}});
    double worst = difference(data().setOut);
    // Every hundredth survey is compared, 100 of the 10,000. The result is only printed and does
    // not change the exit code.
    for (size_t i = 0; i < data().surveys.size(); i += 100)
        worst = std::max(worst, difference(data().surveys[i]));
    printf("largest system difference %.3g\n", worst);
    return rc;
}
