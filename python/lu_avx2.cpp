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

void orvane_python::lu_solve_avx2(double* A, std::ptrdiff_t n, const double* p, double* q) {
  Eigen::Map<Eigen::MatrixXd> a(A, n, n);
  const Eigen::PartialPivLU<Eigen::Ref<Eigen::MatrixXd>> lu(a);
  Eigen::Map<Eigen::VectorXd>(q, n) = lu.solve(Eigen::Map<const Eigen::VectorXd>(p, n));
}
