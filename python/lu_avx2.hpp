// Eigen's partial-pivoting LU and solve, and the windowed LU without pivoting
// of orvane/population/detail/window_lu.hpp, built for AVX2 + FMA
// (lu_avx2.cpp), present when the compiler targets x86-64 and accepts those
// flags (ORVANE_LU_AVX2); to be called only where the processor has both.
#pragma once

#include <cstddef>

#include <orvane/population/detail/window.hpp>

namespace orvane_python {

// q = A^-1 p by the partial-pivoting LU of the n x n column-major matrix A
// (column stride n), left as it is; p and q hold n values, t is storage of n
// row transpositions. The bits depend on the values only, not on where they lie.
void lu_solve_avx2(const double* A, std::ptrdiff_t n, const double* p, double* q, int* t);

// solve_dominant of orvane/population/detail/window_lu.hpp on `count`
// windows that tile [0, N) (window_lu::tiles, checked by the caller). If A
// (N x N, column-major, column stride N) is dominant on the windows, its LU
// without pivoting in place and q = A^-1 p, returning true; false otherwise,
// with A and q as they were. The operations on each entry are those of the
// header with each a - l u fused into one rounding.
bool solve_dominant_avx2(double* A, std::ptrdiff_t N, const orvane::population::detail::Window* windows,
                         std::size_t count, const double* p, double* q);

}  // namespace orvane_python
