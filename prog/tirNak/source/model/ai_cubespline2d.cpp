/*
 * Fits a smooth curve through given points and evaluates it. build() copies points and parameters,
 * sets up one linear equation per point for the derivative there, inverts that matrix once and
 * multiplies it with the right-hand sides for x and y. getPoint() then picks the segment for a
 * parameter, and getPointInSegment() blends its two points and two derivatives. Evaluation reads
 * the stored points and derivatives without asking for the state, so build() has to reach
 * AiCubeSpline_Valid first.
 */
#include "model/ai_cubespline2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// n x n doubles (and mask bytes) as row pointers over one block.
template <class T> struct SquareMatrix {
    explicit SquareMatrix(int n) : data(static_cast<size_t>(n) * n, T()), rows(n) {
        for (int i = 0; i < n; ++i)
            rows[i] = data.data() + static_cast<size_t>(i) * n;
    }
    std::vector<T> data;
    std::vector<T*> rows;
};

} // namespace

// Works by column operations: each one applied to `a` is repeated on `e`, which starts as the
// identity. The first pass clears each row behind its pivot, the second before it, and the
// division makes the pivots 1. pi[g] is the column that serves as the g-th, so an exchange swaps
// indices, not data. Entries with mask byte 0 must hold 0, since the elimination may subtract from
// the stored value.
int aiInvertMatrixMasked(double** out, double** a, unsigned char** mask, int n) {
    if (n <= 0 || !out || !a)
        return -1;
    auto masked = [mask](int row, int col) { return !mask || mask[row][col] != 0; };
    SquareMatrix<double> e(n);
    std::vector<int> pi(n);
    for (int i = 0; i < n; ++i) {
        e.rows[i][i] = 1.0;
        pi[i] = i;
    }
    int exchanges = 0;
    for (int g = 0; g < n - 1; ++g) {
        int cand = masked(g, pi[g]) ? g : -1;
        for (int r = g + 1; r < n; ++r) {
            if (!masked(g, pi[r]))
                continue;
            double best = cand >= 0 ? std::fabs(a[g][pi[cand]]) : 0.0;
            if (std::fabs(a[g][pi[r]]) > best)
                cand = r;
        }
        if (cand < 0)
            return -1;
        if (std::fabs(a[g][pi[cand]]) < 1e-20)
            return -2;
        if (cand != g) {
            std::swap(pi[g], pi[cand]);
            ++exchanges;
        }
        int pg = pi[g];
        for (int r = g + 1; r < n; ++r) {
            int pr = pi[r];
            if (!masked(g, pr))
                continue;
            double c = a[g][pr] / a[g][pg];
            for (int row = g + 1; row < n; ++row) {
                if (!masked(row, pg))
                    continue;
                a[row][pr] -= c * a[row][pg];
                // The subtraction can fill an entry that was empty, so it has to count from now
                // on.
                if (mask)
                    mask[row][pr] = 1;
            }
            for (int row = 0; row < n; ++row)
                e.rows[row][pr] -= c * e.rows[row][pg];
        }
    }
    // The last row is never searched; its pivot is still checked so that step 4 cannot divide by zero.
    if (!masked(n - 1, pi[n - 1]))
        return -1;
    if (std::fabs(a[n - 1][pi[n - 1]]) < 1e-20)
        return -2;
    // At this stage column pii is zero except in row i, so subtracting it would change `a` only in
    // an entry that is not read again; updating `e` is enough.
    for (int i = n - 1; i >= 1; --i) {
        int pii = pi[i];
        for (int j = 0; j < i; ++j) {
            int pj = pi[j];
            if (!masked(i, pj))
                continue;
            double c = a[i][pj] / a[i][pii];
            for (int row = 0; row < n; ++row)
                e.rows[row][pj] -= c * e.rows[row][pii];
        }
    }
    for (int j = 0; j < n; ++j) {
        double d = a[j][pi[j]];
        for (int row = 0; row < n; ++row)
            e.rows[row][pi[j]] /= d;
    }
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k)
            out[j][k] = e.rows[j][pi[k]];
    return exchanges;
}

void aiMatrixVectorProduct(double* out, double* const* rows, const double* v, int n) {
    for (int j = 0; j < n; ++j) {
        double sum = 0.0;
        for (int k = 0; k < n; ++k)
            sum += rows[j][k] * v[k];
        out[j] = sum;
    }
}

AiPoint2D aiParabolaStartTangent(const AiPoint2D& a, const AiPoint2D& b, const AiPoint2D& c) {
    double la = a.distanceTo(b);
    double lb = b.distanceTo(c);
    double l = la + lb;
    if (l * la * lb < 1e-10)
        return b - a;
    // For a = (0,0), b = (1,0), c = (1,1) both chords are 1 and l is 2, which gives ((4,0) -
    // (1,1)) / 2 = (1.5,-0.5).
    return ((b - a) * (l * l) - (c - a) * (la * la)) * (1.0 / (l * la * lb));
}

void AiCubeSpline2D::clear() {
    m_points.clear();
    m_derivatives.clear();
    m_state = AiCubeSpline_Empty;
}

int AiCubeSpline2D::build(const AiPoint2DList& points, const double* params, const AiPoint2D* startTangent,
                          const AiPoint2D* endTangent) {
    clear();
    int n = points.count();
    if (n < 2 || !params) {
        m_state = AiCubeSpline_TooFewPoints;
        return m_state;
    }
    m_points.setCount2D(n, true);
    m_derivatives.setCount2D(n, false);
    m_state = AiCubeSpline_SettingUp;
    AiPoint2D* p = m_points.m_points2D;
    double* t = m_points.m_values;
    int i = 0;
    for (const AiPoint2D& q : points) {
        p[i] = q;
        t[i] = params[i];
        ++i;
    }
    for (int j = 1; j < n; ++j) {
        // Written as a negated >= so that a NaN parameter fails too.
        if (!(t[j] - t[j - 1] >= 1e-20)) {
            m_state = AiCubeSpline_ParamsNotIncreasing;
            return m_state;
        }
    }

    AiPoint2D t0, t1;
    if (n == 2) {
        t0 = t1 = p[1] - p[0];
    } else {
        t0 = aiParabolaStartTangent(p[0], p[1], p[2]);
        // Taken from the last point inwards, so the estimate points backwards and has to be
        // negated.
        t1 = aiParabolaStartTangent(p[n - 1], p[n - 2], p[n - 3]);
        t1.negate();
    }
    if (startTangent)
        t0 = *startTangent;
    if (endTangent)
        t1 = *endTangent;
    t0.normalize();
    t1.normalize();

    SquareMatrix<double> m(n), inverse(n);
    SquareMatrix<unsigned char> mask(n);
    m.rows[0][0] = 1.0;
    mask.rows[0][0] = 1;
    m.rows[n - 1][n - 1] = 1.0;
    mask.rows[n - 1][n - 1] = 1;
    // Each inner row demands equal second derivatives of the two cubics that meet at point j. For
    // parameters 0, 1, 3 the row is 1, 3, 0.5; with x = 0, 1, 3 the right-hand side is 3 + 1.5 =
    // 4.5, which a slope of 1 at all three points satisfies.
    for (int j = 1; j < n - 1; ++j) {
        double hPrev = t[j] - t[j - 1];
        double hNext = t[j + 1] - t[j];
        m.rows[j][j - 1] = 1.0 / hPrev;
        m.rows[j][j] = 2.0 * (1.0 / hPrev + 1.0 / hNext);
        m.rows[j][j + 1] = 1.0 / hNext;
        mask.rows[j][j - 1] = mask.rows[j][j] = mask.rows[j][j + 1] = 1;
    }
    if (aiInvertMatrixMasked(inverse.rows.data(), m.rows.data(), mask.rows.data(), n) < 0) {
        m_state = AiCubeSpline_InversionFailed;
        return m_state;
    }

    std::vector<double> rhs(n), dx(n), dy(n);
    for (int coord = 0; coord < 2; ++coord) {
        auto c = [coord](const AiPoint2D& q) { return coord == 0 ? q.x : q.y; };
        rhs[0] = c(t0);
        rhs[n - 1] = c(t1);
        for (int j = 1; j < n - 1; ++j) {
            double hPrev = t[j] - t[j - 1];
            double hNext = t[j + 1] - t[j];
            rhs[j] = 3.0 * (c(p[j]) - c(p[j - 1])) / (hPrev * hPrev) + 3.0 * (c(p[j + 1]) - c(p[j])) / (hNext * hNext);
        }
        aiMatrixVectorProduct(coord == 0 ? dx.data() : dy.data(), inverse.rows.data(), rhs.data(), n);
    }
    for (int j = 0; j < n; ++j)
        m_derivatives.m_points2D[j].set(dx[j], dy[j]);
    m_state = AiCubeSpline_Valid;
    return m_state;
}

double AiCubeSpline2D::getLastParam() const {
    if (m_state != AiCubeSpline_Valid || m_points.m_count < 1 || !m_points.m_values)
        return 0.0;
    return m_points.m_values[m_points.m_count - 1];
}

AiPoint2D AiCubeSpline2D::getPointInSegment(double t, int i) const {
    const double* keys = m_points.m_values;
    int n = m_points.m_count;
    if (!keys || i < 0 || i + 1 >= n)
        return AiPoint2D();
    double h = keys[i + 1] - keys[i];
    if (h < 1e-30)
        return AiPoint2D();
    auto point = [this](int k) { return m_points.m_points2D ? m_points.m_points2D[k] : AiPoint2D(); };
    auto deriv = [this](int k) {
        return (m_derivatives.m_points2D && k < m_derivatives.m_count) ? m_derivatives.m_points2D[k] : AiPoint2D();
    };
    double s = (t - keys[i]) / h;
    double c = 1.0 - s;
    AiPoint2D p0 = point(i);
    AiPoint2D p1 = point(i + 1);
    AiPoint2D dp = p1 - p0;
    // Chosen so that the slope is deriv(i) at s = 0 and deriv(i + 1) at s = 1. With p0 = 0, p1 =
    // 1, h = 1 and zero derivatives, s = 0.25 gives bend = -0.5 and the value 0.25 - 0.5 * 0.1875
    // = 0.15625.
    AiPoint2D bend = (deriv(i) * h - dp) * c + (dp - deriv(i + 1) * h) * s;
    return p0 * c + p1 * s + bend * (s * c);
}

AiPoint2D AiCubeSpline2D::getPoint(double t) const {
    const double* keys = m_points.m_values;
    int n = m_points.m_count;
    if (!keys || n < 2)
        return AiPoint2D();
    // A parameter equal to an inner key belongs to the segment that starts there; the last key
    // itself falls through to the last segment.
    for (int j = 1; j < n; ++j)
        if (t < keys[j])
            return getPointInSegment(t, j - 1);
    return getPointInSegment(t, n - 2);
}
