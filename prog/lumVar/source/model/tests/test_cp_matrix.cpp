/*
 * Checks allocation, inversion and the transposed product of row-pointer matrices. A small owner
 * type allocates and frees them, and a helper fills one from nested vectors. Inversion is compared
 * with exact small results, including singular input, and then by multiplying random matrices with
 * their inverses.
 */
#include "model/cp_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// A row-pointer matrix that frees itself.
struct Matrix {
    // The row count is kept because freeing needs it again. Copying is forbidden since two owners
    // would free the same rows twice.
    Matrix(int rows, int cols, bool zero = true) : rows(rows), m(cpAllocMatrix(rows, cols, zero)) {}
    ~Matrix() { cpFreeMatrix(m, rows); }
    Matrix(const Matrix&) = delete;
    Matrix& operator=(const Matrix&) = delete;
    int rows;
    double** m;
};

// Returns a heap object the caller must delete, as the type cannot be copied. The column count is
// taken from the first row, so the input must not be empty and no row may be longer than the
// first.
Matrix* fromRows(const std::vector<std::vector<double>>& values) {
    int n = static_cast<int>(values.size());
    Matrix* a = new Matrix(n, static_cast<int>(values[0].size()));
    for (int i = 0; i < n; ++i)
        for (size_t j = 0; j < values[i].size(); ++j)
            a->m[i][j] = values[i][j];
    return a;
}

} // namespace

TEST(CpMatrix, AllocZeroFillsAndFreeIgnoresNull) {
    Matrix a(3, 4);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(a.m[i][j], 0.0);
    cpFreeMatrix(nullptr, 5);
}

TEST(CpMatrix, InvertSmallCases) {
    // In the swap case the first element is 0, so the pivot has to come from the second column. In
    // {1, 2}, {2, 4}, elimination leaves 4 - 2 * 2 = 0 and no pivot. The case with 1e-21 has an
    // inverse on paper but is refused because its pivot is too small.
    struct Case {
        const char* what;
        std::vector<std::vector<double>> in;
        int result;
        std::vector<std::vector<double>> inverse;
    } cases[] = {
        {"swap: pivot moves to the second column", {{0, 1}, {1, 0}}, CPMatrix_Ok, {{0, 1}, {1, 0}}},
        {"zero first row", {{0, 0, 0}, {1, 2, 3}, {4, 5, 7}}, CPMatrix_Singular, {}},
        {"dependent rows", {{1, 2}, {2, 4}}, CPMatrix_Singular, {}},
        {"pivot just below the bound", {{1e-21, 0}, {0, 1}}, CPMatrix_Singular, {}},
        {"diagonal", {{2, 0}, {0, 4}}, CPMatrix_Ok, {{0.5, 0}, {0, 0.25}}},
        {"one by one", {{4}}, CPMatrix_Ok, {{0.25}}},
        {"one by one, zero", {{0}}, CPMatrix_Singular, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int n = static_cast<int>(c.in.size());
        Matrix* in = fromRows(c.in);
        Matrix out(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                out.m[i][j] = 42.0;
        EXPECT_EQ(cpInvertMatrix(out.m, in->m, n), c.result);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                EXPECT_EQ(out.m[i][j], c.result == CPMatrix_Ok ? c.inverse[i][j] : 42.0); // untouched on failure
        delete in;
    }
}

TEST(CpMatrix, InverseOfWellConditionedRandomMatricesUpToEight) {
    std::mt19937 rng(1021);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (int n = 1; n <= 8; ++n) {
        for (int trial = 0; trial < 50; ++trial) {
            Matrix a(n, n), work(n, n), inv(n, n);
            // Diagonally dominant: well conditioned whatever the signs.
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j)
                    a.m[i][j] = d(rng);
                // Adding n with the diagonal's own sign makes its size at least n, while the other
                // entries of the row sum to at most n - 1, so the matrix cannot be singular.
                a.m[i][i] += (a.m[i][i] < 0 ? -1.0 : 1.0) * n;
            }
            // The inversion gets a copy, so the product check below uses the original values even
            // if the input is changed.
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    work.m[i][j] = a.m[i][j];
            ASSERT_EQ(cpInvertMatrix(inv.m, work.m, n), CPMatrix_Ok);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    double s = 0.0;
                    for (int k = 0; k < n; ++k)
                        s += a.m[i][k] * inv.m[k][j];
                    EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12) << "n " << n << " trial " << trial;
                }
        }
    }
}

TEST(CpMatrix, TransposeTimesVec) {
    Matrix a(2, 3);
    double rows[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            a.m[i][j] = rows[i][j];
    double q[2] = {10, -1};
    double out[3] = {9, 9, 9};
    cpMatTransposeTimesVec(out, a.m, 2, 3, q);
    // Column 0 times q: 1 * 10 + 4 * -1 = 6; the others are 20 - 5 = 15 and 30 - 6 = 24.
    EXPECT_EQ(out[0], 6.0);
    EXPECT_EQ(out[1], 15.0);
    EXPECT_EQ(out[2], 24.0);
    // With no rows the sums are empty, yet the output is still written: the results of the call
    // above become 0.
    cpMatTransposeTimesVec(out, a.m, 0, 3, q);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[2], 0.0);
}
