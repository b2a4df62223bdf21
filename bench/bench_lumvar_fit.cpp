// The casting-yard system fits on 1,000 fit points (modes 0-3 mixed, start 5 degrees and 5 cm off, 10 loops,
// tolerance 1e-10), against the same Gauss-Newton iteration on Eigen's fixed-size 6 x 6 (4 x 4) normal equations.
// After the table: the largest difference between the two fitted systems.
#include "bench_ratio.h"

#include "model/cp_fit.h"
#include "model/cp_system3d.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Makes two fitting problems whose exact answer is known, solves each with the model's own fit and
// with an Eigen reference, and times both. The problems are built once from fixed seeds and stay
// const; each pass starts from a fresh copy of the same start system, so the passes do equal work.
// The six-parameter pair moves and turns freely, while the four-parameter pair moves freely but
// turns only about the vertical. After the timing, both sides are run once more to compare their
// step counts and resulting systems.
const int PointCount = 1000;
const int MaxLoops = 10;
const double Deg = kCpPi / 180.0;

using Vec3 = Eigen::Vector3d;

struct Problem {
    CPLocSystem3D start;
    std::vector<CPFitPoint> points;
};

AiPoint3D randomPoint(std::mt19937& rng, double extent) {
    std::uniform_real_distribution<double> d(-extent, extent);
    // Separate declarators fix the order of the three draws; as constructor arguments their order
    // would be unspecified and the points could differ between compilers.
    double x = d(rng), y = d(rng), z = d(rng);
    return AiPoint3D(x, y, z);
}

// Exact targets of a true system; the start is 5 cm off and turned by 5 degrees (about z only when upright).
Problem makeProblem(bool upright) {
    std::mt19937 rng(upright ? 4 : 6);
    CPLocSystem3D truth;
    truth.origin = randomPoint(rng, 100.0);
    truth.dirY = AiPoint3D(std::cos(0.7), std::sin(0.7), 0.0);
    if (!upright) {
        // Both directions turn about the same axis by the same angle, which keeps the angle
        // between them.
        truth.dirY = cpVecRotateAboutAxis(truth.dirY, AiPoint3D(1, 2, 3), 0.4);
        truth.dirZ = cpVecRotateAboutAxis(truth.dirZ, AiPoint3D(1, 2, 3), 0.4);
    }
    Problem p;
    std::uniform_int_distribution<int> mode(0, 3);
    for (int i = 0; i < PointCount; ++i) {
        CPFitPoint f;
        f.local = randomPoint(rng, 10.0);
        // The targets come from the true system without noise, so a perfect fit exists and the
        // residual can fall to rounding level.
        f.target = cpLocalToGlobal(f.local, truth);
        // The first three points use all their coordinates, so position and rotation are
        // determined whatever modes are drawn for the rest, which may fix a single coordinate
        // each.
        f.mode = i < 3 ? 0 : mode(rng);
        p.points.push_back(f);
    }
    p.start = truth;
    // The length of this offset is sqrt(0.03² + 0.03² + 0.0283²), about 0.051.
    cpVecAddTo(p.start.origin, AiPoint3D(0.03, -0.03, 0.0283));
    // The four-parameter fit cannot tilt a system, so an upright start may only be turned about z;
    // any tilt would remain as an error.
    AiPoint3D axis = upright ? AiPoint3D(0, 0, 1) : AiPoint3D(-2, 1, 0.5);
    p.start.dirY = cpVecRotateAboutAxis(truth.dirY, axis, 5 * Deg);
    p.start.dirZ = cpVecRotateAboutAxis(truth.dirZ, axis, 5 * Deg);
    return p;
}

const Problem& sixParamProblem() {
    static const Problem p = makeProblem(false);
    return p;
}

const Problem& fourParamProblem() {
    static const Problem p = makeProblem(true);
    return p;
}

Vec3 toEigen(const AiPoint3D& p) {
    return Vec3(p.x, p.y, p.z);
}

// ---- the reference: the same iteration written with Eigen ------------------------------------------------------

struct EigenPose {
    // Origin and axes in global coordinates: a local point l lies at o + l.x * x + l.y * y + l.z *
    // z.
    Vec3 o, x, y, z;
};

EigenPose eigenPose(const CPLocSystem3D& s) {
    EigenPose p{toEigen(s.origin), Vec3(), toEigen(s.dirY), toEigen(s.dirZ)};
    // The source system stores only dirY and dirZ; y cross z completes a right-handed set.
    p.x = p.y.cross(p.z);
    return p;
}

// Mode 0 measures the distance in space, modes 1 to 3 the difference in one coordinate. For a
// point off by (3, 4, 0) they give 5, 3, 4 and 0. Weights play no part here.
double residualOf(const CPFitPoint& f, const Vec3& g) {
    switch (f.mode) {
        case 0:
            return (g - toEigen(f.target)).norm();
        case 1:
            return std::fabs(g.x() - f.target.x);
        case 2:
            return std::fabs(g.y() - f.target.y);
        case 3:
            return std::fabs(g.z() - f.target.z);
        default:
            return 0.0;
    }
}

bool uses(const CPFitPoint& f, int k) {
    double w = k == 0 ? f.weight.x : k == 1 ? f.weight.y : f.weight.z;
    // A coordinate k from 0 to 2 counts if its weight is above the minimum and the mode is 0 or k
    // + 1; mode 2 thus uses only y.
    return w > kCpMinFitWeight && (f.mode == 0 || f.mode == k + 1);
}

double weightOf(const CPFitPoint& f, int k) {
    return k == 0 ? f.weight.x : k == 1 ? f.weight.y : f.weight.z;
}

// Improves the pose in place and returns the number of loops used. Each loop linearises the points
// about the current pose, solves for three shifts and three small turns, applies them and measures
// the new residual.
int eigenFit6(EigenPose& p, const std::vector<CPFitPoint>& points, double& maxDist) {
    using Mat6 = Eigen::Matrix<double, 6, 6>;
    using Vec6 = Eigen::Matrix<double, 6, 1>;
    for (int k = 1; k <= MaxLoops; ++k) {
        Mat6 N = Mat6::Zero();
        Vec6 b = Vec6::Zero();
        for (const CPFitPoint& f : points) {
            Vec3 l = toEigen(f.local);
            Vec3 g = p.o + l.x() * p.x + l.y() * p.y + l.z() * p.z;
            // Derivatives of the global point for a small turn about x, y and z. A turn about x,
            // for instance, moves y towards z and z towards -y, hence l.y * z - l.z * y.
            Vec3 da = l.y() * p.z - l.z() * p.y, db = l.z() * p.x - l.x() * p.z, dg = l.x() * p.y - l.y() * p.x;
            for (int c = 0; c < 3; ++c) {
                if (!uses(f, c))
                    continue;
                Vec6 a;
                // One equation per used coordinate: the origin's shift acts on its own coordinate
                // alone, the turns through their derivatives. For c = 0 the row is 1, 0, 0, da.x,
                // db.x, dg.x.
                a << double(c == 0), double(c == 1), double(c == 2), da[c], db[c], dg[c];
                double w = weightOf(f, c);
                N.noalias() += w * a * a.transpose();
                b.noalias() += w * (toEigen(f.target)[c] - g[c]) * a;
            }
        }
        Vec6 c = N.ldlt().solve(b);
        p.o += c.head<3>();
        // The turns follow one another, each about an axis as the previous turn left it, and each
        // rotates the other two axes together, so the set stays perpendicular. The solution treats
        // the angles as small; the next loop takes up what that leaves over.
        Eigen::AngleAxisd turnX(c[3], p.x.normalized());
        p.y = turnX * p.y;
        p.z = turnX * p.z;
        Eigen::AngleAxisd turnY(c[4], p.y.normalized());
        p.z = turnY * p.z;
        p.x = turnY * p.x;
        Eigen::AngleAxisd turnZ(c[5], p.z.normalized());
        p.x = turnZ * p.x;
        p.y = turnZ * p.y;
        maxDist = 0.0;
        for (const CPFitPoint& f : points) {
            Vec3 l = toEigen(f.local);
            maxDist = std::max(maxDist, residualOf(f, p.o + l.x() * p.x + l.y() * p.y + l.z() * p.z));
        }
        // Stops when the worst point is within tolerance or when no shift or turn exceeds it.
        // MaxLoops is returned both for success in the last loop and for running out of loops.
        if (maxDist < kCpFitTolerance || c.cwiseAbs().maxCoeff() <= kCpFitTolerance)
            return k;
    }
    return MaxLoops;
}

// The same scheme with a single turn about the normal of x and y. It needs a pose with horizontal
// x and y, and leaves p.z as it was.
int eigenFit4(EigenPose& p, const std::vector<CPFitPoint>& points, double& maxDist) {
    using Mat4 = Eigen::Matrix<double, 4, 4>;
    using Vec4 = Eigen::Matrix<double, 4, 1>;
    for (int k = 1; k <= MaxLoops; ++k) {
        Mat4 N = Mat4::Zero();
        Vec4 b = Vec4::Zero();
        for (const CPFitPoint& f : points) {
            Vec3 l = toEigen(f.local);
            Vec3 g = p.o + l.x() * p.x + l.y() * p.y;
            // With x and y horizontal, the height depends only on the origin and the local z.
            g.z() = p.o.z() + l.z();
            Vec3 d = l.x() * p.y - l.y() * p.x;
            for (int c = 0; c < 3; ++c) {
                if (!uses(f, c))
                    continue;
                Vec4 a;
                // A turn about the vertical changes no height, so the z equation has 0 for the
                // angle.
                a << double(c == 0), double(c == 1), double(c == 2), c == 2 ? 0.0 : d[c];
                double w = weightOf(f, c);
                N.noalias() += w * a * a.transpose();
                b.noalias() += w * (toEigen(f.target)[c] - g[c]) * a;
            }
        }
        Vec4 c = N.ldlt().solve(b);
        p.o += c.head<3>();
        Vec3 v = p.x.cross(p.y);
        Eigen::AngleAxisd turn(c[3], v.normalized());
        p.x = turn * p.x;
        p.y = turn * p.y;
        // The normal is taken again from the turned axes, because the residuals below use it as
        // the z axis.
        v = p.x.cross(p.y);
        maxDist = 0.0;
        for (const CPFitPoint& f : points) {
            Vec3 l = toEigen(f.local);
            maxDist = std::max(maxDist, residualOf(f, p.o + l.x() * p.x + l.y() * p.y + l.z() * v));
        }
        if (maxDist < kCpFitTolerance || c.cwiseAbs().maxCoeff() <= kCpFitTolerance)
            return k;
    }
    return MaxLoops;
}

// ---- measured ----------------------------------------------------------------------------------------------------

CPLocSystem3D runFit(const Problem& problem, bool upright, int& steps) {
    // The fit changes the system it is called on, so it gets a copy and the shared problem keeps
    // its start.
    CPLocSystem3D s = problem.start;
    AiPoint3D dirX = cpSystemDirX(s);
    double maxDist = 0, meanDist = 0;
    int worst = 0;
    int n = static_cast<int>(problem.points.size());
    steps =
        upright
            ? s.fitToPointsFixedZ(dirX, n, problem.points.data(), MaxLoops, maxDist, meanDist, worst, kCpFitTolerance)
            : s.fitToPoints(dirX, n, problem.points.data(), MaxLoops, maxDist, meanDist, worst, kCpFitTolerance);
    return s;
}

void BM_FitToPoints(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        CPLocSystem3D s = runFit(sixParamProblem(), false, steps);
        benchmark::DoNotOptimize(s);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_FitToPoints)->Unit(benchmark::kMicrosecond);

void BM_FitToPointsEigen(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        // Converting the start is timed here, as copying it is on the model's side.
        EigenPose p = eigenPose(sixParamProblem().start);
        double maxDist = 0;
        steps = eigenFit6(p, sixParamProblem().points, maxDist);
        benchmark::DoNotOptimize(p);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_FitToPointsEigen)->Unit(benchmark::kMicrosecond);

void BM_FitToPointsFixedZ(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        CPLocSystem3D s = runFit(fourParamProblem(), true, steps);
        benchmark::DoNotOptimize(s);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_FitToPointsFixedZ)->Unit(benchmark::kMicrosecond);

void BM_FitToPointsFixedZEigen(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        EigenPose p = eigenPose(fourParamProblem().start);
        double maxDist = 0;
        steps = eigenFit4(p, fourParamProblem().points, maxDist);
        benchmark::DoNotOptimize(p);
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BM_FitToPointsFixedZEigen)->Unit(benchmark::kMicrosecond);

// Largest coordinate difference between the two fitted systems (origin, dirY, dirZ).
double largestDifference(const CPLocSystem3D& s, const EigenPose& p) {
    double d = (toEigen(s.origin) - p.o).cwiseAbs().maxCoeff();
    d = std::max(d, (toEigen(s.dirY) - p.y).cwiseAbs().maxCoeff());
    // The x direction needs no check of its own, as it follows from the other two.
    return std::max(d, (toEigen(s.dirZ) - p.z).cwiseAbs().maxCoeff());
}

void printAgreement() {
    for (bool upright : {false, true}) {
        const Problem& problem = upright ? fourParamProblem() : sixParamProblem();
        int steps = 0;
        CPLocSystem3D s = runFit(problem, upright, steps);
        EigenPose p = eigenPose(problem.start);
        double maxDist = 0;
        int eigenSteps = upright ? eigenFit4(p, problem.points, maxDist) : eigenFit6(p, problem.points, maxDist);
        std::printf("%s fit: %d steps, Eigen %d steps, largest difference of the systems %.3g\n",
                    upright ? "four-parameter" : "six-parameter", steps, eigenSteps, largestDifference(s, p));
    }
}

} // namespace

int main(int argc, char** argv) {
    // These benchmarks have no arguments and no fixed iterations or time, so their names carry no
    // suffix.
    int result = vtBenchMain(argc, argv,
                             {{"six-parameter fit / Eigen", "BM_FitToPoints", "BM_FitToPointsEigen"},
                              {"four-parameter fit / Eigen", "BM_FitToPointsFixedZ", "BM_FitToPointsFixedZEigen"}});
    printAgreement();
    return result;
}
