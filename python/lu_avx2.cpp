// lu_solve_avx2: compiled with -mavx2 -mfma -ffp-contract=off (CMakeLists.txt).
//
// Eigen is all inline templates. Instantiated here with AVX2 code and in the
// baseline sources without, the same symbols would be merged by the linker
// into one copy, possibly this one, which would then run on processors
// without AVX2. Eigen's namespace is therefore renamed in this source, so that
// every instantiation here is its own; the standard headers Eigen uses come
// first, outside the renaming, and nothing else of the library is included
// but the plain Window struct (lu_avx2.hpp).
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
#include <cstdint>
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

// Eigen's vector loops start where each column reaches a 32-byte boundary, and
// they fuse a - l u into one rounding where its scalar code rounds twice: on A
// where it lies, the result would depend on A's address. The LU therefore runs
// on a copy in Eigen's storage, aligned to 32 bytes, and the solves on an
// aligned vector, so that the same values give the same bits wherever they lie.
static_assert(EIGEN_MAX_ALIGN_BYTES >= 32, "Eigen's storage must be aligned as its AVX loops step");

void orvane_python::lu_solve_avx2(const double* A, std::ptrdiff_t n, const double* p, double* q, int* t) {
  Eigen::MatrixXd lu = Eigen::Map<const Eigen::MatrixXd>(A, n, n);
  // P A = L U as partial_lu_inplace does it for a square dynamic matrix (its
  // transpositions argument cannot be a map of t), then q = U^-1 L^-1 P p
  // as PartialPivLU::solve.
  int swaps = 0;
  if (n > 0) Eigen::internal::partial_lu_impl<double, Eigen::ColMajor, int>::blocked_lu(n, n, lu.data(), n, t, swaps);
  // x = P p: the row transpositions applied in order.
  Eigen::VectorXd x = Eigen::Map<const Eigen::VectorXd>(p, n);
  for (std::ptrdiff_t k = 0; k < n; ++k) std::swap(x(k), x(t[k]));
  lu.triangularView<Eigen::UnitLower>().solveInPlace(x);
  lu.triangularView<Eigen::Upper>().solveInPlace(x);
  Eigen::Map<Eigen::VectorXd>(q, n) = x;
}

// solve_dominant_avx2: the windowed LU without pivoting of
// orvane/population/detail/window_lu.hpp, in the same panels of 8 and with the
// same operations on each entry, every product and difference l u + s or
// a - l u fused into one rounding. Vectors run over rows from offsets fixed by
// the window, never by the address, and rows left at the end of a column are
// masked, so the result does not depend on the alignment of A.
namespace {

using Index = std::ptrdiff_t;
using orvane::population::detail::Window;

inline Index smaller(Index a, Index b) { return a < b ? a : b; }

inline double fnma(double l, double u, double a) { return __builtin_fma(-l, u, a); }

// Lanes [0, r) of a mask, 0 < r <= 4.
const long long lane_masks[8] = {-1, -1, -1, -1, 0, 0, 0, 0};
inline __m256i first_lanes(Index r) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lane_masks + 4 - r));
}

// Four rows of a column, or the first of them only (masked: the others read
// as 0 and not written).
struct Full {
  __m256d load(const double* x) const { return _mm256_loadu_pd(x); }
  void store(double* x, __m256d v) const { _mm256_storeu_pd(x, v); }
};
struct Masked {
  __m256i m;
  __m256d load(const double* x) const { return _mm256_maskload_pd(x, m); }
  void store(double* x, __m256d v) const { _mm256_maskstore_pd(x, m, v); }
};

// x_i -= l_i u for rows [i, n).
inline void axpy(double* x, const double* l, double u, Index i, Index n) {
  const __m256d b = _mm256_set1_pd(u);
  for (; i + 8 <= n; i += 8) {
    const __m256d x0 = _mm256_fnmadd_pd(_mm256_loadu_pd(l + i), b, _mm256_loadu_pd(x + i));
    const __m256d x1 = _mm256_fnmadd_pd(_mm256_loadu_pd(l + i + 4), b, _mm256_loadu_pd(x + i + 4));
    _mm256_storeu_pd(x + i, x0);
    _mm256_storeu_pd(x + i + 4, x1);
  }
  if (i + 4 <= n) {
    _mm256_storeu_pd(x + i, _mm256_fnmadd_pd(_mm256_loadu_pd(l + i), b, _mm256_loadu_pd(x + i)));
    i += 4;
  }
  if (i < n) {
    const Masked v{first_lanes(n - i)};
    v.store(x + i, _mm256_fnmadd_pd(v.load(l + i), b, v.load(x + i)));
  }
}

// s -= a_i and m = max(m, a_i) over rows [i, i1) of column a, by lanes, in
// two sums (alternate vectors).
inline void accumulate(const double* a, Index i, Index i1, __m256d& s, __m256d& t, __m256d& m) {
  for (; i + 8 <= i1; i += 8) {
    const __m256d x = _mm256_loadu_pd(a + i), y = _mm256_loadu_pd(a + i + 4);
    s = _mm256_sub_pd(s, x);
    t = _mm256_sub_pd(t, y);
    m = _mm256_max_pd(m, _mm256_max_pd(x, y));
  }
  if (i + 4 <= i1) {
    const __m256d x = _mm256_loadu_pd(a + i);
    s = _mm256_sub_pd(s, x);
    m = _mm256_max_pd(m, x);
    i += 4;
  }
  if (i < i1) {
    const __m256d x = Masked{first_lanes(i1 - i)}.load(a + i);
    t = _mm256_sub_pd(t, x);
    m = _mm256_max_pd(m, x);
  }
}

// A is column-dominant on the windows, which tile [0, N) (detail::dominant
// past its check of the tiling). Off the diagonal, s = sum of -a is finite
// only if every entry is (a NaN dropped by max stays in s), and max <= 0 then
// bounds the signs.
bool dominant(const double* A, Index N, const Window* w, std::size_t count) {
  const double big = std::numeric_limits<double>::max();
  const __m256d zero = _mm256_setzero_pd();
  for (std::size_t z = 0; z < count; ++z) {
    const Index wo = w[z].o, hi = wo + w[z].n, e = w[z].e;
    // The first column may be shared with the previous window.
    const Index lo_first = z > 0 && w[z - 1].n > w[z - 1].e ? w[z - 1].o : wo;
    for (Index j = wo; j < wo + e; ++j) {
      const double* a = A + j * N;
      __m256d s = zero, t = zero, m = zero;
      accumulate(a, j == wo ? lo_first : wo, j, s, t, m);
      accumulate(a, j + 1, hi, s, t, m);
      if (_mm256_movemask_pd(_mm256_cmp_pd(m, zero, _CMP_LE_OQ)) != 0xF) return false;
      s = _mm256_add_pd(s, t);
      const __m128d h = _mm_add_pd(_mm256_castpd256_pd128(s), _mm256_extractf128_pd(s, 1));
      const double sum = _mm_cvtsd_f64(_mm_add_sd(h, _mm_unpackhi_pd(h, h)));
      if (!(a[j] <= big && a[j] > sum)) return false;
    }
  }
  return true;
}

// Diagonal block [k, k + w) of a panel in place, left-looking on a copy; d
// receives the reciprocals of its pivots.
template <int w>
void diagonal(double* W, Index ld, Index k, double* d) {
  double b[w][w];  // b[c][i]: row k + i of column k + c
  for (int c = 0; c < w; ++c)
    for (int i = 0; i < w; ++i) b[c][i] = W[(k + c) * ld + k + i];
#pragma GCC unroll 8
  for (int c = 0; c < w; ++c) {
#pragma GCC unroll 8
    for (int p = 0; p < c; ++p)
#pragma GCC unroll 8
      for (int i = p + 1; i < w; ++i) b[c][i] = fnma(b[p][i], b[c][p], b[c][i]);
    d[c] = 1.0 / b[c][c];
#pragma GCC unroll 8
    for (int i = c + 1; i < w; ++i) b[c][i] *= d[c];
  }
  for (int c = 0; c < w; ++c)
    for (int i = 0; i < w; ++i) W[(k + c) * ld + k + i] = b[c][i];
}

void diagonal_any(double* W, Index ld, Index k, Index r, double* d) {
  switch (r - k) {
    case 1: return diagonal<1>(W, ld, k, d);
    case 2: return diagonal<2>(W, ld, k, d);
    case 3: return diagonal<3>(W, ld, k, d);
    case 4: return diagonal<4>(W, ld, k, d);
    case 5: return diagonal<5>(W, ld, k, d);
    case 6: return diagonal<6>(W, ld, k, d);
    case 7: return diagonal<7>(W, ld, k, d);
    default: return diagonal<8>(W, ld, k, d);
  }
}

// Four rows of L below a panel of width w: x U = a with the panel's U (u,
// column stride ld), x_c = (a_c - x_0 u_0c - ... - x_{c-1} u_{c-1,c}) d_c.
// a points at the rows in the panel's first column; the vectors also go to
// pack, one after the other.
template <int w, class V>
inline void lower_rows(const V& v, double* a, const double* u, Index ld, const double* d, double* pack) {
  __m256d x[w];
#pragma GCC unroll 8
  for (int c = 0; c < w; ++c) {
    __m256d t = v.load(a + c * ld);
#pragma GCC unroll 8
    for (int p = 0; p < c; ++p) t = _mm256_fnmadd_pd(x[p], _mm256_broadcast_sd(u + c * ld + p), t);
    x[c] = _mm256_mul_pd(t, _mm256_broadcast_sd(d + c));
    v.store(a + c * ld, x[c]);
    _mm256_store_pd(pack + 4 * c, x[c]);
  }
}

// Rows [r, n) of the panel [k, r), its diagonal block factored; pack
// receives them by blocks of 4 rows, 32 values a block.
template <int w>
void lower(double* W, Index ld, Index n, Index k, const double* d, double* pack) {
  const Index r = k + w;
  double* a = W + k * ld;
  const double* u = a + k;
  Index i = r;
  for (; i + 4 <= n; i += 4, pack += 32) lower_rows<w>(Full(), a + i, u, ld, d, pack);
  if (i < n) lower_rows<w>(Masked{first_lanes(n - i)}, a + i, u, ld, d, pack);
}

void lower_any(double* W, Index ld, Index n, Index k, Index r, const double* d, double* pack) {
  switch (r - k) {
    case 1: return lower<1>(W, ld, n, k, d, pack);
    case 2: return lower<2>(W, ld, n, k, d, pack);
    case 3: return lower<3>(W, ld, n, k, d, pack);
    case 4: return lower<4>(W, ld, n, k, d, pack);
    case 5: return lower<5>(W, ld, n, k, d, pack);
    case 6: return lower<6>(W, ld, n, k, d, pack);
    case 7: return lower<7>(W, ld, n, k, d, pack);
    default: return lower<8>(W, ld, n, k, d, pack);
  }
}

// Rows k ... k+7 of U in column a (a points at row k), also into u[0 ... 7]:
// the panel's unit lower block L (column stride ld, at row k of column k)
// solved in two vectors, lanes at and above the row of pivot p kept by blends.
inline void upper8(double* a, const double* L, Index ld, double* u) {
  __m256d lo = _mm256_loadu_pd(a), hi = _mm256_loadu_pd(a + 4);
  __m256d b = _mm256_permute4x64_pd(lo, 0x00);
  lo = _mm256_blend_pd(lo, _mm256_fnmadd_pd(_mm256_loadu_pd(L), b, lo), 0xE);
  hi = _mm256_fnmadd_pd(_mm256_loadu_pd(L + 4), b, hi);
  b = _mm256_permute4x64_pd(lo, 0x55);
  lo = _mm256_blend_pd(lo, _mm256_fnmadd_pd(_mm256_loadu_pd(L + ld), b, lo), 0xC);
  hi = _mm256_fnmadd_pd(_mm256_loadu_pd(L + ld + 4), b, hi);
  b = _mm256_permute4x64_pd(lo, 0xAA);
  lo = _mm256_blend_pd(lo, _mm256_fnmadd_pd(_mm256_loadu_pd(L + 2 * ld), b, lo), 0x8);
  hi = _mm256_fnmadd_pd(_mm256_loadu_pd(L + 2 * ld + 4), b, hi);
  b = _mm256_permute4x64_pd(lo, 0xFF);
  hi = _mm256_fnmadd_pd(_mm256_loadu_pd(L + 3 * ld + 4), b, hi);
  b = _mm256_permute4x64_pd(hi, 0x00);
  hi = _mm256_blend_pd(hi, _mm256_fnmadd_pd(_mm256_loadu_pd(L + 4 * ld + 4), b, hi), 0xE);
  b = _mm256_permute4x64_pd(hi, 0x55);
  hi = _mm256_blend_pd(hi, _mm256_fnmadd_pd(_mm256_loadu_pd(L + 5 * ld + 4), b, hi), 0xC);
  b = _mm256_permute4x64_pd(hi, 0xAA);
  hi = _mm256_blend_pd(hi, _mm256_fnmadd_pd(_mm256_loadu_pd(L + 6 * ld + 4), b, hi), 0x8);
  _mm256_storeu_pd(a, lo);
  _mm256_storeu_pd(a + 4, hi);
  _mm256_store_pd(u, lo);
  _mm256_store_pd(u + 4, hi);
}

// Rank-8 update of 4 h rows of C columns (a at the rows of the first one):
// l the packed rows of L, u the rows of U of column c at u + 8 c. Registers
// hold the C x h sums of products, subtracted from a at the end.
template <int C, int h, class V>
inline void tile(const V& v, double* a, Index ld, const double* l, const double* u) {
  __m256d x[C][h];
  {
    __m256d lp[h];
#pragma GCC unroll 2
    for (int t = 0; t < h; ++t) lp[t] = _mm256_load_pd(l + 32 * t);
#pragma GCC unroll 4
    for (int c = 0; c < C; ++c) {
      const __m256d b = _mm256_broadcast_sd(u + 8 * c);
#pragma GCC unroll 2
      for (int t = 0; t < h; ++t) x[c][t] = _mm256_mul_pd(lp[t], b);
    }
  }
#pragma GCC unroll 8
  for (int p = 1; p < 8; ++p) {
    __m256d lp[h];
#pragma GCC unroll 2
    for (int t = 0; t < h; ++t) lp[t] = _mm256_load_pd(l + 32 * t + 4 * p);
#pragma GCC unroll 4
    for (int c = 0; c < C; ++c) {
      const __m256d b = _mm256_broadcast_sd(u + 8 * c + p);
#pragma GCC unroll 2
      for (int t = 0; t < h; ++t) x[c][t] = _mm256_fmadd_pd(lp[t], b, x[c][t]);
    }
  }
#pragma GCC unroll 4
  for (int c = 0; c < C; ++c)
#pragma GCC unroll 2
    for (int t = 0; t < h; ++t) v.store(a + c * ld + 4 * t, _mm256_sub_pd(v.load(a + c * ld + 4 * t), x[c][t]));
}

// Rows [k+8, n) of the C columns at a (column j: a = W + j ld) after the panel
// [k, k+8), its rows of L in pack.
template <int C>
inline void update8(double* a, Index ld, Index k, Index n, const double* pack, const double* u) {
  Index i = k + 8;
  for (; i + 8 <= n; i += 8, pack += 64) tile<C, 2>(Full(), a + i, ld, pack, u);
  if (i + 4 <= n) {
    tile<C, 1>(Full(), a + i, ld, pack, u);
    i += 4;
    pack += 32;
  }
  if (i < n) tile<C, 1>(Masked{first_lanes(n - i)}, a + i, ld, pack, u);
}

// Columns [j0, j1) after a panel [k, k+8): rows k ... k+7 of U, then the rank-8
// update of the rows below, four columns at a time.
void trailing8(double* W, Index ld, Index n, Index k, Index j0, Index j1, const double* pack) {
  const double* L = W + k * ld + k;
  alignas(32) double u[32];
  Index j = j0;
  for (; j + 4 <= j1; j += 4) {
    double* a = W + j * ld;
    for (int c = 0; c < 4; ++c) upper8(a + c * ld + k, L, ld, u + 8 * c);
    update8<4>(a, ld, k, n, pack, u);
  }
  for (; j < j1; ++j) {
    double* a = W + j * ld;
    upper8(a + k, L, ld, u);
    update8<1>(a, ld, k, n, pack, u);
  }
}

// Rows [r, n) of column a minus the sums l_ik u_k + ... + l_i,r-1 u_{r-1}
// (columns l, l + ld, ...; u = a + k), for a panel [k, r) of any width.
template <class V>
inline void subtract_products(const V& v, double* a, const double* l, Index ld, const double* u, Index w) {
  __m256d s = _mm256_mul_pd(v.load(l), _mm256_broadcast_sd(u));
  for (Index p = 1; p < w; ++p) s = _mm256_fmadd_pd(v.load(l + p * ld), _mm256_broadcast_sd(u + p), s);
  v.store(a, _mm256_sub_pd(v.load(a), s));
}

// Columns [j0, j1) after a narrower panel [k, r): scalar rows of U, then the
// rows below a vector at a time.
void trailing(double* W, Index ld, Index n, Index k, Index r, Index j0, Index j1) {
  const double* L = W + k * ld;
  for (Index j = j0; j < j1; ++j) {
    double* a = W + j * ld;
    for (Index p = k; p < r; ++p) {
      const double* l = W + p * ld;
      for (Index i = p + 1; i < r; ++i) a[i] = fnma(l[i], a[p], a[i]);
    }
    Index i = r;
    for (; i + 4 <= n; i += 4) subtract_products(Full(), a + i, L + i, ld, a + k, r - k);
    if (i < n) subtract_products(Masked{first_lanes(n - i)}, a + i, L + i, ld, a + k, r - k);
  }
}

// LU of window W (n x n, column stride ld) in place, its first e columns
// eliminated: right-looking over panels of 8. After a panel, the columns of
// the next one are updated first and its diagonal block factored before the
// other columns, which leaves that chain of divisions to overlap them. pack
// holds 32 values per 4 rows of the window.
void factor(double* W, Index ld, Index n, Index e, double* pack) {
  double d[8];
  Index k = 0, r = smaller(8, e);
  diagonal_any(W, ld, k, r, d);
  for (;;) {
    lower_any(W, ld, n, k, r, d, pack);
    const Index next = smaller(r + 8, e);
    const Index split = smaller(r + ((next - r + 3) & ~Index(3)), n);
    if (r - k == 8)
      trailing8(W, ld, n, k, r, split, pack);
    else
      trailing(W, ld, n, k, r, r, split);
    if (next > r) diagonal_any(W, ld, r, next, d);
    if (r - k == 8)
      trailing8(W, ld, n, k, split, n, pack);
    else
      trailing(W, ld, n, k, r, split, n);
    if (next == r) return;
    k = r;
    r = next;
  }
}

// y_i -= c_0i b_0, then c_1i b_1, c_2i b_2, c_3i b_3, for the rows [i, end).
void subtract4(double* y, const double* const* c, const __m256d* b, Index i, Index end) {
  const auto rows = [&](const auto& v, Index i) {
    __m256d x = v.load(y + i);
    x = _mm256_fnmadd_pd(v.load(c[0] + i), b[0], x);
    x = _mm256_fnmadd_pd(v.load(c[1] + i), b[1], x);
    x = _mm256_fnmadd_pd(v.load(c[2] + i), b[2], x);
    v.store(y + i, _mm256_fnmadd_pd(v.load(c[3] + i), b[3], x));
  };
  for (; i + 4 <= end; i += 4) rows(Full(), i);
  if (i < end) rows(Masked{first_lanes(end - i)}, i);
}

// y = L^-1 y on window W: blocks of 4 columns, the 4 x 4 triangle in scalars.
void forward(const double* W, Index ld, Index n, Index e, double* y) {
  Index k = 0;
  for (; k + 4 <= e; k += 4) {
    const double *l0 = W + k * ld, *l1 = l0 + ld, *l2 = l1 + ld, *l3 = l2 + ld;
    y[k + 1] = fnma(l0[k + 1], y[k], y[k + 1]);
    y[k + 2] = fnma(l1[k + 2], y[k + 1], fnma(l0[k + 2], y[k], y[k + 2]));
    y[k + 3] = fnma(l2[k + 3], y[k + 2], fnma(l1[k + 3], y[k + 1], fnma(l0[k + 3], y[k], y[k + 3])));
    const double* const c[4] = {l0, l1, l2, l3};
    const __m256d b[4] = {_mm256_set1_pd(y[k]), _mm256_set1_pd(y[k + 1]), _mm256_set1_pd(y[k + 2]),
                          _mm256_set1_pd(y[k + 3])};
    subtract4(y, c, b, k + 4, n);
  }
  for (; k < e; ++k) axpy(y, W + k * ld, y[k], k + 1, n);
}

// y = U^-1 y on window W, q_k = y_k (1 / u_kk); a shared last level holds its
// value from the next window already.
void backward(const double* W, Index ld, Index n, Index e, double* y) {
  if (n > e) axpy(y, W + e * ld, y[e], 0, e);
  Index k = e;
  for (; k >= 4; k -= 4) {
    const Index b = k - 4;
    const double *u3 = W + (k - 1) * ld, *u2 = u3 - ld, *u1 = u2 - ld, *u0 = u1 - ld;
    y[b + 3] *= 1.0 / u3[b + 3];
    y[b + 2] = fnma(u3[b + 2], y[b + 3], y[b + 2]) * (1.0 / u2[b + 2]);
    y[b + 1] = fnma(u2[b + 1], y[b + 2], fnma(u3[b + 1], y[b + 3], y[b + 1])) * (1.0 / u1[b + 1]);
    y[b] = fnma(u1[b], y[b + 1], fnma(u2[b], y[b + 2], fnma(u3[b], y[b + 3], y[b]))) * (1.0 / u0[b]);
    const double* const c[4] = {u3, u2, u1, u0};
    const __m256d v[4] = {_mm256_set1_pd(y[b + 3]), _mm256_set1_pd(y[b + 2]), _mm256_set1_pd(y[b + 1]),
                          _mm256_set1_pd(y[b])};
    subtract4(y, c, v, 0, b);
  }
  for (; k > 0; --k) {
    const double* u = W + (k - 1) * ld;
    y[k - 1] *= 1.0 / u[k - 1];
    axpy(y, u, y[k - 1], 0, k - 1);
  }
}

}  // namespace

bool orvane_python::solve_dominant_avx2(double* A, std::ptrdiff_t N, const Window* windows,
                                        std::size_t count, const double* p, double* q) {
  if (!dominant(A, N, windows, count)) return false;
  // Packed rows of L: on the stack for windows of up to 256 rows, else on the
  // heap (false, A untouched, if that fails).
  Index rows = 0;
  for (std::size_t z = 0; z < count; ++z) rows = rows > windows[z].n ? rows : windows[z].n;
  const Index blocks = (rows + 3) / 4;
  alignas(32) double stack[64 * 32];
  void* heap = blocks > 64 ? std::malloc(static_cast<std::size_t>(blocks) * 32 * sizeof(double) + 32) : nullptr;
  if (blocks > 64 && heap == nullptr) return false;
  double* pack = heap ? reinterpret_cast<double*>((reinterpret_cast<std::uintptr_t>(heap) + 31) & ~std::uintptr_t(31))
                      : stack;
  for (std::size_t z = 0; z < count; ++z) {
    const Index o = windows[z].o;
    factor(A + o * N + o, N, windows[z].n, windows[z].e, pack);
  }
  std::free(heap);
  for (Index i = 0; i < N; ++i) q[i] = p[i];
  for (std::size_t z = 0; z < count; ++z) {
    const Index o = windows[z].o;
    forward(A + o * N + o, N, windows[z].n, windows[z].e, q + o);
  }
  for (std::size_t z = count; z-- > 0;) {
    const Index o = windows[z].o;
    backward(A + o * N + o, N, windows[z].n, windows[z].e, q + o);
  }
  return true;
}
