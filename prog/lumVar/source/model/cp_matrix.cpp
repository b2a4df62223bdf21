/*
 * Stores dense matrices as row pointers and inverts square ones. The inversion reduces the input
 * by column operations and repeats them on a work matrix that starts as the identity, so that this
 * ends up as the inverse with its columns permuted. The order p records the pivot columns instead
 * of moving data, and the result is copied out in that order at the end.
 */
#include "model/cp_matrix.h"

#include <cmath>
#include <vector>

double** cpAllocMatrix(int rows, int cols, bool zero) {
    if (rows <= 0)
        return nullptr;
    double** matrix = new double*[rows];
    for (int r = 0; r < rows; ++r) {
        matrix[r] = cols > 0 ? new double[cols] : nullptr;
        if (zero)
            for (int c = 0; c < cols; ++c)
                matrix[r][c] = 0.0;
    }
    return matrix;
}

void cpFreeMatrix(double** matrix, int rows) {
    if (!matrix)
        return;
    // rows must be the count given to cpAllocMatrix; the null rows made for cols <= 0 are harmless
    // to delete.
    for (int r = 0; r < rows; ++r)
        delete[] matrix[r];
    delete[] matrix;
}

namespace {

// Column operation col[s] -= f col[p] on the given rows of a row-pointer matrix.
void subtractColumn(double** m, int firstRow, int endRow, int s, int p, double f) {
    for (int row = firstRow; row < endRow; ++row)
        m[row][s] -= f * m[row][p];
}

// W is n x n, kept row-major in one block: the work matrix is the only storage the inversion needs.
struct WorkMatrix {
    // The entries of rows point into cells of this same object, so it is used in place and must
    // not be copied.
    explicit WorkMatrix(int n) : n(n), cells(static_cast<size_t>(n) * n, 0.0), rows(n) {
        for (int i = 0; i < n; ++i) {
            rows[i] = &cells[static_cast<size_t>(i) * n];
            rows[i][i] = 1.0;
        }
    }
    int n;
    std::vector<double> cells;
    std::vector<double*> rows;
};

} // namespace

int cpInvertMatrix(double** out, double** in, int n) {
    if (n <= 0)
        return CPMatrix_Ok;
    std::vector<int> p(n);
    for (int i = 0; i < n; ++i)
        p[i] = i;
    WorkMatrix work(n);
    double** W = work.rows.data();

    for (int r = 0; r < n - 1; ++r) {
        int best = r;
        double bestAbs = std::fabs(in[r][p[r]]);
        for (int k = r + 1; k < n; ++k) {
            double a = std::fabs(in[r][p[k]]);
            if (a > bestAbs) {
                bestAbs = a;
                best = k;
            }
        }
        // The negated >= makes a NaN pivot count as singular too.
        if (!(bestAbs >= kCpPivotMin))
            return CPMatrix_Singular;
        int t = p[r];
        p[r] = p[best];
        p[best] = t;
        int pc = p[r];
        for (int k = r + 1; k < n; ++k) {
            int s = p[k];
            double f = in[r][s] / in[r][pc];
            // Row r of the later columns is zero in effect and is not read again, so in is updated
            // from r + 1 on.
            subtractColumn(in, r + 1, n, s, pc, f);
            subtractColumn(W, 0, n, s, pc, f);
        }
    }
    for (int i = n - 1; i >= 1; --i) {
        int pc = p[i];
        for (int k = i - 1; k >= 0; --k) {
            if (!(std::fabs(in[i][pc]) >= kCpPivotMin))
                return CPMatrix_Singular;
            int s = p[k];
            double f = in[i][s] / in[i][pc];
            // Column pc is in effect nonzero in row i alone by now, so in needs no update and the
            // remaining factors stay valid.
            subtractColumn(W, 0, n, s, pc, f);
        }
    }
    // The last pivot is only divided by: test it too so that a singular matrix never yields infinities.
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(in[i][p[i]]) >= kCpPivotMin))
            return CPMatrix_Singular;
    for (int i = 0; i < n; ++i) {
        double pivot = in[i][p[i]];
        for (int k = 0; k < n; ++k)
            W[k][p[i]] /= pivot;
    }
    // Column p[j] of W belongs to unit vector j. For in = [[0, 2], [4, 0]] p becomes {1, 0} and
    // out is [[0, 0.25], [0.5, 0]].
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            out[k][j] = W[k][p[j]];
    return CPMatrix_Ok;
}

void cpMatTransposeTimesVec(double* out, double** A, int m, int n, const double* q) {
    for (int j = 0; j < n; ++j)
        out[j] = 0.0;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            out[j] += q[i] * A[i][j];
}
