// Eigen's partial-pivoting LU and solve built for AVX2 + FMA (lu_avx2.cpp),
// present when the compiler targets x86-64 and accepts those flags
// (ORVANE_LU_AVX2); to be called only where the processor has both.
#pragma once

#include <cstddef>

namespace orvane_python {

// LU of the n x n column-major matrix A (column stride n) in place, then
// q = A^-1 p; p and q hold n values and do not overlap, t is storage of n
// row transpositions.
void lu_solve_avx2(double* A, std::ptrdiff_t n, const double* p, double* q, int* t);

}  // namespace orvane_python
