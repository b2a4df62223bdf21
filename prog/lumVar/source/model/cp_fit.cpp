#include "model/cp_fit.h"

#include "model/cp_matrix.h"
#include "model/cp_system3d.h"

#include <cmath>

namespace {

// Normal equations of up to six unknowns, kept on the stack in the row-pointer form cpInvertMatrix takes.
template <int N> struct NormalEquations {
    NormalEquations() {
        for (int i = 0; i < N; ++i) {
            rowsN[i] = cellsN[i];
            rowsInv[i] = cellsInv[i];
            b[i] = 0.0;
            for (int j = 0; j < N; ++j)
                cellsN[i][j] = 0.0;
        }
    }
    // Mirrors the upper triangle, which is all that the accumulation fills, into the lower one.
    void mirror() {
        for (int i = 1; i < N; ++i)
            for (int j = 0; j < i; ++j)
                cellsN[i][j] = cellsN[j][i];
    }
    // corrections = b^T N^-1; CPFit_Singular leaves the corrections untouched.
    int solve(double* corrections) {
        if (cpInvertMatrix(rowsInv, rowsN, N) != CPMatrix_Ok)
            return CPFit_Singular;
        cpMatTransposeTimesVec(corrections, rowsInv, N, N, b);
        return 0;
    }

    double cellsN[N][N];
    double cellsInv[N][N];
    double* rowsN[N];
    double* rowsInv[N];
    double b[N];
};

bool usesX(const CPFitPoint& p) {
    return p.weight.x > kCpMinFitWeight && (p.mode == CPFitPointMode_XYZ || p.mode == CPFitPointMode_X);
}
bool usesY(const CPFitPoint& p) {
    return p.weight.y > kCpMinFitWeight && (p.mode == CPFitPointMode_XYZ || p.mode == CPFitPointMode_Y);
}
bool usesZ(const CPFitPoint& p) {
    return p.weight.z > kCpMinFitWeight && (p.mode == CPFitPointMode_XYZ || p.mode == CPFitPointMode_Z);
}

// One equation of coordinate k: unit coefficient of the translation k and the turn coefficients d[0..2].
void addSixParamEquation(NormalEquations<6>& eq, int k, const double* d, double w, double residual) {
    double(*n)[6] = eq.cellsN;
    n[k][k] += w;
    for (int m = 0; m < 3; ++m) {
        double wd = w * d[m];
        n[k][3 + m] += wd;
        for (int j = m; j < 3; ++j)
            n[3 + m][3 + j] += wd * d[j];
        eq.b[3 + m] += wd * residual;
    }
    eq.b[k] += w * residual;
}

// A horizontal equation of the upright fit: unit coefficient of the translation k, turn coefficient d.
void addFixedZEquation(NormalEquations<4>& eq, int k, double w, double d, double residual) {
    eq.cellsN[k][k] += w;
    eq.cellsN[k][3] += w * d;
    eq.cellsN[3][3] += w * d * d;
    eq.b[k] += w * residual;
    eq.b[3] += w * d * residual;
}

// Distance used for the stop test: whole distance for mode 0, one coordinate for modes 1-3, else none.
double residualOf(const CPFitPoint& p, const AiPoint3D& g) {
    switch (p.mode) {
        case CPFitPointMode_XYZ:
            return cpDistance(g, p.target);
        case CPFitPointMode_X:
            return std::fabs(g.x - p.target.x);
        case CPFitPointMode_Y:
            return std::fabs(g.y - p.target.y);
        case CPFitPointMode_Z:
            return std::fabs(g.z - p.target.z);
        default:
            return 0.0;
    }
}

AiPoint3D imageOf(const AiPoint3D& o, const AiPoint3D& l, const AiPoint3D& X, const AiPoint3D& Y, const AiPoint3D& Z) {
    return AiPoint3D(o.x + l.x * X.x + l.y * Y.x + l.z * Z.x, o.y + l.x * X.y + l.y * Y.y + l.z * Z.y,
                     o.z + l.x * X.z + l.y * Y.z + l.z * Z.z);
}

// Largest and mean residual of the moved system; worstIndex moves only on a strictly larger residual.
void measureResiduals(int n, const CPFitPoint* points, const AiPoint3D& o, const AiPoint3D& X, const AiPoint3D& Y,
                      const AiPoint3D& Z, double& maxDist, double& meanDist, int& worstIndex) {
    double largest = 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        double r = residualOf(points[i], imageOf(o, points[i].local, X, Y, Z));
        sum += r;
        if (r > largest) {
            largest = r;
            worstIndex = i;
        }
    }
    maxDist = largest;
    meanDist = sum / n;
}

bool correctionsBelow(const double* c, int count, double tolerance) {
    for (int i = 0; i < count; ++i)
        if (std::fabs(c[i]) > tolerance)
            return false;
    return true;
}

void copyCorrections(const double* c, double* out, int count) {
    if (out)
        for (int i = 0; i < count; ++i)
            out[i] = c[i];
}

// The iteration both fits share: step(c) runs one step into the corrections c, measure() gives the largest residual
// of the moved system. Stops by the tolerance on the residual or on every correction, or after maxLoops steps.
template <int Count, class Step, class Measure>
int iterateFit(int maxLoops, double tolerance, Step step, Measure measure) {
    for (int k = 1; k <= maxLoops; ++k) {
        double c[Count];
        int result = step(c);
        if (result != 0)
            return result;
        if (measure() < tolerance || correctionsBelow(c, Count, tolerance))
            return k;
    }
    return maxLoops > 0 ? maxLoops : 0;
}

} // namespace

void cpApplyFitTurns(AiPoint3D& origin, AiPoint3D& dirX, AiPoint3D& dirY, AiPoint3D& dirZ, const double* c) {
    cpVecAddTo(origin, AiPoint3D(c[0], c[1], c[2]));
    dirY = cpVecRotateAboutAxis(dirY, dirX, c[3]);
    dirZ = cpVecRotateAboutAxis(dirZ, dirX, c[3]);
    dirZ = cpVecRotateAboutAxis(dirZ, dirY, c[4]);
    dirX = cpVecRotateAboutAxis(dirX, dirY, c[4]);
    dirX = cpVecRotateAboutAxis(dirX, dirZ, c[5]);
    dirY = cpVecRotateAboutAxis(dirY, dirZ, c[5]);
}

void cpApplyFitTurnsFixedZ(AiPoint3D& origin, AiPoint3D& dirX, AiPoint3D& dirY, const double* c) {
    cpVecAddTo(origin, AiPoint3D(c[0], c[1], c[2]));
    AiPoint3D vertical = cpVecCross(dirX, dirY);
    dirX = cpVecRotateAboutAxis(dirX, vertical, c[3]);
    dirY = cpVecRotateAboutAxis(dirY, vertical, c[3]);
}

// ---- six parameters --------------------------------------------------------------------------------------------

int CPLocSystem3D::fitStepSolve(const AiPoint3D& X, const AiPoint3D& Y, const AiPoint3D& Z, int n,
                                const CPFitPoint* points, double* corrections) const {
    NormalEquations<6> eq;
    for (int i = 0; i < n; ++i) {
        const CPFitPoint& p = points[i];
        const AiPoint3D& l = p.local;
        AiPoint3D g = imageOf(origin, l, X, Y, Z);
        // Derivatives of g by the turns about the system's own x, y and z axes.
        AiPoint3D dAlpha = cpVecSub(Z * l.y, Y * l.z);
        AiPoint3D dBeta = cpVecSub(X * l.z, Z * l.x);
        AiPoint3D dGamma = cpVecSub(Y * l.x, X * l.y);
        if (usesX(p)) {
            double d[3] = {dAlpha.x, dBeta.x, dGamma.x};
            addSixParamEquation(eq, 0, d, p.weight.x, p.target.x - g.x);
        }
        if (usesY(p)) {
            double d[3] = {dAlpha.y, dBeta.y, dGamma.y};
            addSixParamEquation(eq, 1, d, p.weight.y, p.target.y - g.y);
        }
        if (usesZ(p)) {
            double d[3] = {dAlpha.z, dBeta.z, dGamma.z};
            addSixParamEquation(eq, 2, d, p.weight.z, p.target.z - g.z);
        }
    }
    eq.mirror();
    return eq.solve(corrections);
}

int CPLocSystem3D::fitStep(AiPoint3D& dirX, AiPoint3D& dirYIo, AiPoint3D& dirZIo, int n, const CPFitPoint* points,
                           double* corrections) {
    double c[6];
    int result = fitStepSolve(dirX, dirYIo, dirZIo, n, points, c);
    if (result != 0)
        return result;
    cpApplyFitTurns(origin, dirX, dirYIo, dirZIo, c);
    copyCorrections(c, corrections, 6);
    return 0;
}

int CPLocSystem3D::fitToPoints(AiPoint3D& dirX, int n, const CPFitPoint* points, int maxLoops, double& maxDist,
                               double& meanDist, int& worstIndex, double tolerance) {
    if (n < 3)
        return CPFit_TooFewPoints;
    return iterateFit<6>(
        maxLoops, tolerance, [&](double* c) { return fitStep(dirX, dirY, dirZ, n, points, c); },
        [&]() {
            measureResiduals(n, points, origin, dirX, dirY, dirZ, maxDist, meanDist, worstIndex);
            return maxDist;
        });
}

// ---- four parameters, system held upright ----------------------------------------------------------------------

int CPLocSystem3D::fitStepFixedZSolve(const AiPoint3D& X, const AiPoint3D& Y, int n, const CPFitPoint* points,
                                      double* corrections) const {
    NormalEquations<4> eq;
    double(*N)[4] = eq.cellsN;
    for (int i = 0; i < n; ++i) {
        const CPFitPoint& p = points[i];
        const AiPoint3D& l = p.local;
        if (usesX(p))
            addFixedZEquation(eq, 0, p.weight.x, l.x * Y.x - l.y * X.x,
                              p.target.x - (origin.x + l.x * X.x + l.y * Y.x));
        if (usesY(p))
            addFixedZEquation(eq, 1, p.weight.y, l.x * Y.y - l.y * X.y,
                              p.target.y - (origin.y + l.x * X.y + l.y * Y.y));
        if (usesZ(p)) {
            double w = p.weight.z;
            N[2][2] += w;
            eq.b[2] += w * (p.target.z - (origin.z + l.z));
        }
    }
    eq.mirror();
    // The z equation's turn coefficient (zero for an upright system) enters the tz row alone, after mirroring.
    for (int i = 0; i < n; ++i) {
        const CPFitPoint& p = points[i];
        if (usesZ(p))
            N[2][3] += p.weight.z * (p.local.x * Y.z - p.local.y * X.z);
    }
    return eq.solve(corrections);
}

int CPLocSystem3D::fitStepFixedZ(AiPoint3D& dirX, AiPoint3D& dirYIo, int n, const CPFitPoint* points,
                                 double* corrections) {
    double c[4];
    int result = fitStepFixedZSolve(dirX, dirYIo, n, points, c);
    if (result != 0)
        return result;
    cpApplyFitTurnsFixedZ(origin, dirX, dirYIo, c);
    copyCorrections(c, corrections, 4);
    return 0;
}

int CPLocSystem3D::fitToPointsFixedZ(AiPoint3D& dirX, int n, const CPFitPoint* points, int maxLoops, double& maxDist,
                                     double& meanDist, int& worstIndex, double tolerance) {
    if (n < 2)
        return CPFit_TooFewPoints;
    return iterateFit<4>(
        maxLoops, tolerance, [&](double* c) { return fitStepFixedZ(dirX, dirY, n, points, c); },
        [&]() {
            // The vertical after the step carries the local z coordinate.
            measureResiduals(n, points, origin, dirX, dirY, cpVecCross(dirX, dirY), maxDist, meanDist, worstIndex);
            return maxDist;
        });
}
