// lu_solve_avx2: compiled with -mavx2 -mfma -ffp-contract=off (CMakeLists.txt).
//
// Eigen is all inline templates. Instantiated here with AVX2 code and in the
// baseline sources without, the same symbols would be merged by the linker
// into one copy, possibly this one, which would then run on processors
// without AVX2. Eigen's namespace is therefore renamed in this source, so that
// every instantiation here is its own; the standard headers Eigen uses come
// first, outside the renaming, and nothing else of the library is included.
// What is still shared (standard templates over builtin types) is taken from
// the baseline objects, which are linked before this one.
#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <immintrin.h>
#include <iosfwd>
#include <iostream>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <type_traits>

#define Eigen orvane_avx2_Eigen
#include <Eigen/Core>
#include <Eigen/LU>

#include "lu_avx2.hpp"

void orvane_python::lu_solve_avx2(double* A, std::ptrdiff_t n, const double* p, double* q, int* t) {
  Eigen::Map<Eigen::MatrixXd> lu(A, n, n);
  // P A = L U as partial_lu_inplace does it for a square dynamic matrix (its
  // transpositions argument cannot be a map of t), then q = U^-1 L^-1 P p
  // as PartialPivLU::solve.
  int swaps = 0;
  if (n > 0) Eigen::internal::partial_lu_impl<double, Eigen::ColMajor, int>::blocked_lu(n, n, A, n, t, swaps);
  // q = P p: the row transpositions applied in order.
  Eigen::Map<Eigen::VectorXd> x(q, n);
  x = Eigen::Map<const Eigen::VectorXd>(p, n);
  for (std::ptrdiff_t k = 0; k < n; ++k) std::swap(x(k), x(t[k]));
  lu.triangularView<Eigen::UnitLower>().solveInPlace(x);
  lu.triangularView<Eigen::Upper>().solveInPlace(x);
}
