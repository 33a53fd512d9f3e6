// LU without pivoting of the balance-equation matrix A = I - dt Q, window by
// window, and the solve A q = p.
//
// A (N x N, column-major, column stride N) has off-diagonal entries <= 0 and
// is strictly diagonally dominant by columns. Gaussian elimination keeps both
// properties in every Schur complement, so no row exchange is needed, the
// multipliers l_ik and the entries of U off the diagonal are <= 0, and the
// two triangular solves of a non-negative p add non-negative terms only.
//
// The nonzeros of A lie in diagonal windows. Window (o, n, e) holds levels
// [o, o + n) and eliminates its first e of them; n = e + 1 when its last level
// is shared with the next window, which then starts there, n = e otherwise.
// The windows tile the levels: o_0 = 0, o_{z+1} = o_z + e_z, sum e_z = N.
// Eliminating the columns of a window updates entries of that window only; the
// shared diagonal entry receives its Schur update and is the first pivot of the
// next window. The cost is sum e_z^3 instead of N^3.
//
// A window is eliminated in panels of 8 pivots [k, r) (the last one narrower).
// An entry (i, j) with min(i, j) in the panel receives a -= l_ip u_pj from the
// panel's pivots p < min(i, j) one at a time; an entry below and right of the
// panel (i, j >= r) receives a - (l_ik u_kj + ... + l_i,r-1 u_r-1,j), the
// products summed first in increasing p. The diagonal of a Schur complement is
// a difference of positive terms, and one subtraction per panel rather than
// per pivot loses less of it. Below the diagonal, l_ij = a_ij (1 / u_jj).
// The solves apply the columns of L in increasing and those of U in
// decreasing order, q_k = y_k (1 / u_kk).
#pragma once

#include <cstddef>
#include <limits>
#include <type_traits>

#include <Eigen/Dense>

#include "window.hpp"

namespace orvane {
namespace population {
namespace detail {

static_assert(std::is_same<Eigen::Index, std::ptrdiff_t>::value, "Window: indices of Eigen's type");

namespace window_lu {

// The windows tile [0, N) as described above.
inline bool tiles(Eigen::Index N, const Window* w, std::size_t count) {
  Eigen::Index o = 0;
  for (std::size_t z = 0; z < count; ++z) {
    if (w[z].o != o || w[z].e < 1 || w[z].e > N - o || (w[z].n != w[z].e && w[z].n != w[z].e + 1)) return false;
    if (w[z].n > w[z].e && z + 1 == count) return false;
    o += w[z].e;
  }
  return o == N;
}

// Rows [i0, i1) of column a hold finite off-diagonal entries <= 0; s gains
// their magnitudes.
inline bool off_diagonal(const double* a, Eigen::Index i0, Eigen::Index i1, double& s) {
  constexpr double big = std::numeric_limits<double>::max();
  for (Eigen::Index i = i0; i < i1; ++i) {
    // False for NaN.
    if (!(a[i] <= 0.0 && a[i] >= -big)) return false;
    s -= a[i];
  }
  return true;
}

// x_i -= l_i u for rows [i, n). Four rows a step, every load ahead of the
// stores, so that the compiler may pair them in vector instructions.
inline void axpy(double* x, const double* l, double u, Eigen::Index i, Eigen::Index n) {
  for (; i + 4 <= n; i += 4) {
    const double x0 = x[i] - l[i] * u, x1 = x[i + 1] - l[i + 1] * u;
    const double x2 = x[i + 2] - l[i + 2] * u, x3 = x[i + 3] - l[i + 3] * u;
    x[i] = x0;
    x[i + 1] = x1;
    x[i + 2] = x2;
    x[i + 3] = x3;
  }
  for (; i < n; ++i) x[i] -= l[i] * u;
}

// x_i *= d for rows [i, n).
inline void scale(double* x, double d, Eigen::Index i, Eigen::Index n) {
  for (; i < n; ++i) x[i] *= d;
}

// Rows k ... k+w-1 of U in column a (a at row k), solved with the panel's
// unit lower block (L at row k of column k) on the copy u.
inline void upper(double* a, const double* L, Eigen::Index ld, Eigen::Index w, double* u) {
  for (Eigen::Index i = 0; i < w; ++i) u[i] = a[i];
  for (Eigen::Index p = 0; p < w; ++p)
    for (Eigen::Index i = p + 1; i < w; ++i) u[i] -= L[p * ld + i] * u[p];
  for (Eigen::Index i = 0; i < w; ++i) a[i] = u[i];
}

// The same for a panel of 8, in registers: t_i -= l_ip t_p, p = 0 ... 6.
inline void upper8(double* a, const double* L, Eigen::Index ld, double* u) {
  double t0 = a[0], t1 = a[1], t2 = a[2], t3 = a[3], t4 = a[4], t5 = a[5], t6 = a[6], t7 = a[7];
  const double *l0 = L, *l1 = l0 + ld, *l2 = l1 + ld, *l3 = l2 + ld, *l4 = l3 + ld, *l5 = l4 + ld, *l6 = l5 + ld;
  t1 -= l0[1] * t0;
  t2 -= l0[2] * t0;
  t3 -= l0[3] * t0;
  t4 -= l0[4] * t0;
  t5 -= l0[5] * t0;
  t6 -= l0[6] * t0;
  t7 -= l0[7] * t0;
  t2 -= l1[2] * t1;
  t3 -= l1[3] * t1;
  t4 -= l1[4] * t1;
  t5 -= l1[5] * t1;
  t6 -= l1[6] * t1;
  t7 -= l1[7] * t1;
  t3 -= l2[3] * t2;
  t4 -= l2[4] * t2;
  t5 -= l2[5] * t2;
  t6 -= l2[6] * t2;
  t7 -= l2[7] * t2;
  t4 -= l3[4] * t3;
  t5 -= l3[5] * t3;
  t6 -= l3[6] * t3;
  t7 -= l3[7] * t3;
  t5 -= l4[5] * t4;
  t6 -= l4[6] * t4;
  t7 -= l4[7] * t4;
  t6 -= l5[6] * t5;
  t7 -= l5[7] * t5;
  t7 -= l6[7] * t6;
  const double t[8] = {t0, t1, t2, t3, t4, t5, t6, t7};
  for (int i = 0; i < 8; ++i) a[i] = u[i] = t[i];
}

// Rows [i, n) of x minus l_0i u_0 + ... + l_{w-1,i} u_{w-1} (columns l,
// l + ld, ...), each sum formed first.
inline void subtract_products(double* x, const double* l, Eigen::Index ld, const double* u, Eigen::Index w,
                              Eigen::Index i, Eigen::Index n) {
  for (; i < n; ++i) {
    double s = l[i] * u[0];
    for (Eigen::Index p = 1; p < w; ++p) s += l[p * ld + i] * u[p];
    x[i] -= s;
  }
}

// The same for a panel of 8 and two columns x, y with u, v, two rows a step
// (every load ahead of the stores, so that the compiler may pair them).
inline void subtract_products8(double* x, double* y, const double* l, Eigen::Index ld, const double* u,
                               const double* v, Eigen::Index i, Eigen::Index n) {
  const double *l0 = l, *l1 = l0 + ld, *l2 = l1 + ld, *l3 = l2 + ld, *l4 = l3 + ld, *l5 = l4 + ld, *l6 = l5 + ld,
               *l7 = l6 + ld;
  // Copies of u and v, which the stores to x and y cannot change.
  const double c[2][8] = {{u[0], u[1], u[2], u[3], u[4], u[5], u[6], u[7]},
                          {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}};
  const auto sum = [&](Eigen::Index t, int m) {
    const double* d = c[m];
    return ((((((l0[t] * d[0] + l1[t] * d[1]) + l2[t] * d[2]) + l3[t] * d[3]) + l4[t] * d[4]) + l5[t] * d[5]) +
            l6[t] * d[6]) +
           l7[t] * d[7];
  };
  for (; i + 2 <= n; i += 2) {
    const double x0 = x[i] - sum(i, 0), x1 = x[i + 1] - sum(i + 1, 0);
    const double y0 = y[i] - sum(i, 1), y1 = y[i + 1] - sum(i + 1, 1);
    x[i] = x0;
    x[i + 1] = x1;
    y[i] = y0;
    y[i + 1] = y1;
  }
  if (i < n) {
    const double x0 = x[i] - sum(i, 0), y0 = y[i] - sum(i, 1);
    x[i] = x0;
    y[i] = y0;
  }
}

// LU of window W (n x n, column stride ld) in place, its first e columns
// eliminated, right-looking over panels of 8: the panel left-looking (column
// c receives the pivots k ... c-1, then is divided by its pivot), then per
// column to its right the rows of U of the panel and the sums of products
// subtracted from the rows below, two columns at a time.
inline void factor(double* W, Eigen::Index ld, Eigen::Index n, Eigen::Index e) {
  for (Eigen::Index k = 0; k < e; k += 8) {
    const Eigen::Index r = k + 8 < e ? k + 8 : e;  // first row below the panel
    for (Eigen::Index c = k; c < r; ++c) {
      double* a = W + c * ld;
      for (Eigen::Index p = k; p < c; ++p) axpy(a, W + p * ld, a[p], p + 1, n);
      scale(a, 1.0 / a[c], c + 1, n);
    }
    const double* L = W + k * ld;
    double u[8], v[8];
    Eigen::Index j = r;
    if (r - k == 8) {
      for (; j + 2 <= n; j += 2) {
        double *a = W + j * ld, *b = a + ld;
        upper8(a + k, L + k, ld, u);
        upper8(b + k, L + k, ld, v);
        subtract_products8(a, b, L, ld, u, v, r, n);
      }
    }
    for (; j < n; ++j) {
      double* a = W + j * ld;
      upper(a + k, L + k, ld, r - k, u);
      subtract_products(a, L, ld, u, r - k, r, n);
    }
  }
}

// y = L^-1 y on window W, a column of L at a time.
inline void forward(const double* W, Eigen::Index ld, Eigen::Index n, Eigen::Index e, double* y) {
  for (Eigen::Index k = 0; k < e; ++k) axpy(y, W + k * ld, y[k], k + 1, n);
}

// y = U^-1 y on window W, a column of U at a time, q_k = y_k (1 / u_kk); a
// shared last level holds its value from the next window already.
inline void backward(const double* W, Eigen::Index ld, Eigen::Index n, Eigen::Index e, double* y) {
  for (Eigen::Index k = n; k-- > 0;) {
    const double* u = W + k * ld;
    if (k < e) y[k] *= 1.0 / u[k];
    axpy(y, u, y[k], 0, k);
  }
}

}  // namespace window_lu

// A is column-dominant with off-diagonal entries <= 0, looking only inside the
// windows: there every off-diagonal entry is finite and <= 0 and every
// diagonal entry finite and greater than the sum of the magnitudes of the
// off-diagonal entries of its column. False for windows that do not tile
// [0, N) and for any NaN or infinity in a window.
inline bool dominant(const double* A, Eigen::Index N, const Window* w, std::size_t count) {
  if (!window_lu::tiles(N, w, count)) return false;
  constexpr double big = std::numeric_limits<double>::max();
  for (std::size_t z = 0; z < count; ++z) {
    const Eigen::Index o = w[z].o, hi = o + w[z].n;
    // The first column may be shared with the previous window.
    const Eigen::Index lo_first = z > 0 && w[z - 1].n > w[z - 1].e ? w[z - 1].o : o;
    for (Eigen::Index j = o; j < o + w[z].e; ++j) {
      const double* a = A + j * N;
      double s = 0.0;
      if (!window_lu::off_diagonal(a, j == o ? lo_first : o, j, s) || !window_lu::off_diagonal(a, j + 1, hi, s))
        return false;
      if (!(a[j] <= big && a[j] > s)) return false;
    }
  }
  return true;
}

// LU without pivoting of A in place, window by window (unit lower L below the
// diagonal, U on and above), then q = U^-1 L^-1 p from the windows' entries
// only; q_k = y_k (1 / u_kk). p and q hold N values and do not overlap. The
// windows tile [0, N) and A is dominant() on them.
inline void window_lu_solve(double* A, Eigen::Index N, const Window* w, std::size_t count, const double* p,
                            double* q) {
  for (std::size_t z = 0; z < count; ++z) window_lu::factor(A + w[z].o * N + w[z].o, N, w[z].n, w[z].e);
  for (Eigen::Index i = 0; i < N; ++i) q[i] = p[i];
  for (std::size_t z = 0; z < count; ++z) window_lu::forward(A + w[z].o * N + w[z].o, N, w[z].n, w[z].e, q + w[z].o);
  for (std::size_t z = count; z-- > 0;)
    window_lu::backward(A + w[z].o * N + w[z].o, N, w[z].n, w[z].e, q + w[z].o);
}

// window_lu_solve() where A is dominant(); false otherwise, with A and q as
// they were (for a solve with row exchanges instead).
inline bool solve_dominant(double* A, Eigen::Index N, const Window* w, std::size_t count, const double* p,
                           double* q) {
  if (!dominant(A, N, w, count)) return false;
  window_lu_solve(A, N, w, count, p, q);
  return true;
}

}  // namespace detail
}  // namespace population
}  // namespace orvane
