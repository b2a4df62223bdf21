// Small dense matrices as arrays of row pointers; the row count travels with the matrix. Used by the system fits
// and the curve fit of the diagram views.
#ifndef LUMVAR_MODEL_CP_MATRIX_H
#define LUMVAR_MODEL_CP_MATRIX_H

enum CPMatrixResult {
    CPMatrix_Ok = 0,
    // A pivot below kCpPivotMin in absolute value.
    CPMatrix_Singular = -2,
};

// Pivots below this (absolute value) make a matrix singular.
constexpr double kCpPivotMin = 1e-20;

// rows x cols; every row zero-filled when zero is true. Release with cpFreeMatrix.
double** cpAllocMatrix(int rows, int cols, bool zero);
// Releases each row, then the row array; null is ignored.
void cpFreeMatrix(double** matrix, int rows);
// Gauss-Jordan inversion by column operations with the pivot searched along the row (ties keep the earlier
// column). in is overwritten by the elimination. On CPMatrix_Singular out is left untouched.
int cpInvertMatrix(double** out, double** in, int n);
// out[j] = sum over i of q[i] A[i][j] for the m x n matrix A; out (n values) is zeroed first.
void cpMatTransposeTimesVec(double* out, double** A, int m, int n, const double* q);

#endif
