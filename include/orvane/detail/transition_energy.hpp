// Energy carried by the bound-bound transitions of one ion: the common kernel
// of the cooling rate (upward transitions, upper triangle of the rates), the
// heating rate (downward transitions, lower triangle) and their difference.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include <Eigen/Dense>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <orvane/detail/require.hpp>
#include <orvane/detail/term_pairs.hpp>
#include <orvane/detail/views.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace detail {
namespace transition_energy {

// erg per eV.
constexpr double erg_per_eV = 1.602176634e-12;

// Which energy flow a sum gives: upward transitions (cooling), downward ones
// (heating), or their difference (net cooling).
enum class Flow { Up, Down, Net };

// Energies of the pairs i < j of the first K terms, (E_j - E_i) erg_per_eV,
// in the order of pair_differences. The same for every point.
inline std::vector<double> pair_energies(const Eigen::VectorXd& E_K, Eigen::Index K) {
  std::vector<double> dE = pair_differences(E_K, K);
  for (double& d : dE) d *= erg_per_eV;
  return dE;
}

// The next points' rates and populations, touched into the cache one line
// after the other while the current points are summed, so that the reads
// from memory overlap the arithmetic. The lines are touched in step with the
// work done (`plan`, then `step` as it proceeds). Only arrays that fill most
// of the memory they span are touched; touching has no effect on results.
class Ahead {
 public:
  void add(const MatrixView& R) { add(R.data, R.n_rows, R.row_stride, R.n_cols, R.col_stride); }
  void add(const VectorView& n) { add(n.data, n.n, n.stride, 1, 0); }
  // Lines first / parts ... (first + 1) / parts of them, over `work` units.
  void plan(std::size_t first, std::size_t parts, std::size_t work) {
    from_ = lines_ * first / parts;
    to_ = lines_ * (first + 1) / parts;
    work_ = std::max<std::size_t>(work, 1);
  }
  void step(std::size_t done) {
    const std::size_t due = from_ + (to_ - from_) * std::min(done, work_) / work_;
    for (; touched_ < due; ++touched_) {
#if defined(__GNUC__)
      __builtin_prefetch(next_, 0, 2);
#endif
      next_ += 64;
      if (next_ >= end_[span_] && span_ + 1 < spans_) next_ = begin_[++span_];
    }
  }

 private:
  static constexpr int max_spans = 8;

  // The memory from the lowest to the highest entry of n0 x n1 entries with
  // strides s0 and s1, where it is less than twice their count.
  void add(const double* data, Eigen::Index n0, Eigen::Index s0, Eigen::Index n1, Eigen::Index s1) {
    if (spans_ == max_spans || n0 <= 0 || n1 <= 0) return;
    const Eigen::Index a = (n0 - 1) * s0, b = (n1 - 1) * s1;
    const double* first = data + std::min<Eigen::Index>(a, 0) + std::min<Eigen::Index>(b, 0);
    const double* last = data + std::max<Eigen::Index>(a, 0) + std::max<Eigen::Index>(b, 0);
    if (last - first < 2 * n0 * n1) {
      begin_[spans_] = reinterpret_cast<const char*>(first);
      if (spans_ == 0) next_ = begin_[0];
      end_[spans_] = reinterpret_cast<const char*>(last + 1);
      lines_ += static_cast<std::size_t>(end_[spans_] - begin_[spans_] + 63) / 64;
      ++spans_;
    }
  }

  const char* begin_[max_spans];
  const char* end_[max_spans];
  const char* next_ = nullptr;
  int spans_ = 0, span_ = 0;
  std::size_t lines_ = 0, touched_ = 0, from_ = 0, to_ = 0, work_ = 1;
};

// The sums of B points of K terms each, into out[0 .. B). For j > i, j outer
// and i inner: up accumulates dE_ij R(i, j) n_i, down accumulates
// dE_ij R(j, i) n_j; the net flow runs both accumulators in one pass and
// returns up - down. The points are independent: each keeps its own order,
// and running them side by side only overlaps their additions. Populations
// and rates are read through views, in whatever layout they are stored;
// `Columns`: all of them stored by columns (unit row and population strides)
// with one column stride, as the library's own values are.
template <Flow F, int B, bool Columns = false>
inline void sums(const double* dE, Eigen::Index K, const VectorView* n_K, const MatrixView* R_KK, double* out,
                 Ahead* ahead = nullptr) {
  double up[B], down[B];
  const double* n[B];
  const double* R[B];
  Eigen::Index n_s[B], r_s[B], c_s[B];
  for (int b = 0; b < B; ++b) {
    up[b] = 0.0;
    down[b] = 0.0;
    n[b] = n_K[b].data;
    n_s[b] = Columns ? 1 : n_K[b].stride;
    R[b] = R_KK[b].data;
    r_s[b] = Columns ? 1 : R_KK[b].row_stride;
    c_s[b] = Columns ? R_KK[0].col_stride : R_KK[b].col_stride;
  }
  for (Eigen::Index j = 1; j < K; ++j) {
    const double* d = dE + j * (j - 1) / 2;
    // Column j above the diagonal and row j left of it, entry i of each.
    const double* column[B];
    const double* row[B];
    double n_j[B];
    for (int b = 0; b < B; ++b) {
      column[b] = R[b] + j * c_s[b];
      row[b] = R[b] + j * r_s[b];
      n_j[b] = n[b][j * n_s[b]];
    }
    for (Eigen::Index i = 0; i < j; ++i) {
      // Unrolled (B is at most 4), the accumulators stay in registers.
#pragma GCC unroll 4
      for (int b = 0; b < B; ++b) {
        if (F != Flow::Down) up[b] += d[i] * column[b][i * r_s[b]] * n[b][i * n_s[b]];
        if (F != Flow::Up) down[b] += d[i] * row[b][i * c_s[b]] * n_j[b];
      }
    }
    if (ahead) ahead->step(static_cast<std::size_t>(j * (j + 1) / 2));
  }
  for (int b = 0; b < B; ++b) out[b] = F == Flow::Up ? up[b] : F == Flow::Down ? down[b] : up[b] - down[b];
}

#if defined(__SSE2__)
// The downward sums of four points stored by columns with one column stride,
// two points to an SSE2 vector (x86-64's baseline): each lane takes the
// products and additions of its point's scalar sum, in the same order.
inline void down_pairs(const double* dE, Eigen::Index K, const VectorView* n_K, const MatrixView* R_KK,
                       double* out, Ahead* ahead = nullptr) {
  const Eigen::Index cs = R_KK[0].col_stride;
  const double *R0 = R_KK[0].data, *R1 = R_KK[1].data, *R2 = R_KK[2].data, *R3 = R_KK[3].data;
  __m128d s01 = _mm_setzero_pd(), s23 = _mm_setzero_pd();
  for (Eigen::Index j = 1; j < K; ++j) {
    const double* d = dE + j * (j - 1) / 2;
    const __m128d n01 = _mm_set_pd(n_K[1].data[j], n_K[0].data[j]);
    const __m128d n23 = _mm_set_pd(n_K[3].data[j], n_K[2].data[j]);
    const double *r0 = R0 + j, *r1 = R1 + j, *r2 = R2 + j, *r3 = R3 + j;
    for (Eigen::Index i = 0, o = 0; i < j; ++i, o += cs) {
      const __m128d di = _mm_set1_pd(d[i]);
      const __m128d a01 = _mm_loadh_pd(_mm_load_sd(r0 + o), r1 + o);
      const __m128d a23 = _mm_loadh_pd(_mm_load_sd(r2 + o), r3 + o);
      s01 = _mm_add_pd(s01, _mm_mul_pd(_mm_mul_pd(di, a01), n01));
      s23 = _mm_add_pd(s23, _mm_mul_pd(_mm_mul_pd(di, a23), n23));
    }
    if (ahead) ahead->step(static_cast<std::size_t>(j * (j + 1) / 2));
  }
  _mm_storeu_pd(out, s01);
  _mm_storeu_pd(out + 2, s23);
}
#endif

// Energies and rates must cover the terms of the populations. The names of
// the arguments, from `n_name()`, `R_name()` and `E_name()`, are made only on
// failure.
template <class Populations, class Rates, class NName, class RName, class EName>
inline void require_terms(const Populations& n_K, const Rates& R_KK, const Eigen::VectorXd& E_K,
                          const NName& n_name, const RName& R_name, const EName& E_name) {
  const Eigen::Index K = n_K.size();
  require(E_K.size() >= K, [&] { return E_name() + ": fewer energies than terms in " + n_name(); });
  require(R_KK.rows() >= K && R_KK.cols() >= K,
          [&] { return R_name() + ": rate matrix smaller than the terms in " + n_name(); });
}

// One ion at the points x = 0 ... X-1, populations n(x) and rates R(x) (views)
// sized beforehand, into out: the pair energies are formed once for the
// largest number of terms, and runs of four points with equal numbers of
// terms are summed side by side.
template <Flow F, class Populations, class Rates>
inline void sums_X(Eigen::Index X, const Populations& n, const Rates& R, const Eigen::VectorXd& E_K,
                   double* out) {
  Eigen::Index K_max = 0;
  for (Eigen::Index x = 0; x < X; ++x) K_max = std::max(K_max, n(x).size());
  const std::vector<double> dE = pair_energies(E_K, K_max);
  constexpr int B = 4;
  Eigen::Index x = 0;
  for (; x + B <= X; x += B) {
    VectorView n_B[B] = {n(x), n(x + 1), n(x + 2), n(x + 3)};
    MatrixView R_B[B] = {R(x), R(x + 1), R(x + 2), R(x + 3)};
    bool equal = true, columns = true;
    for (int b = 0; b < B; ++b) {
      equal = equal && n_B[b].size() == n_B[0].size();
      columns = columns && n_B[b].stride == 1 && R_B[b].row_stride == 1 && R_B[b].col_stride == R_B[0].col_stride;
    }
    if (equal) {
      const Eigen::Index K = n_B[0].size();
      Ahead ahead;
      Ahead* const next = F == Flow::Net ? &ahead : nullptr;
      const auto run = [&](auto flow, double* to) {
        constexpr Flow G = decltype(flow)::value;
#if defined(__SSE2__)
        if (columns && G == Flow::Down) return down_pairs(dE.data(), K, n_B, R_B, to, next);
#endif
        if (columns)
          sums<G, B, true>(dE.data(), K, n_B, R_B, to, next);
        else
          sums<G, B>(dE.data(), K, n_B, R_B, to, next);
      };
      if (F == Flow::Net) {
        // The two flows one after the other on points still in the cache:
        // each pass is lighter than both at once, and up - down the same.
        // Meanwhile the next four points are brought in, half in each pass
        // (the two triangles read all of a matrix; a single flow reads
        // about half of one, as fast without).
        if (x + 2 * B <= X)
          for (int b = 0; b < B; ++b) {
            ahead.add(R(x + B + b));
            ahead.add(n(x + B + b));
          }
        const std::size_t work = static_cast<std::size_t>(K * (K - 1) / 2);
        double up[B], down[B];
        ahead.plan(0, 2, work);
        run(std::integral_constant<Flow, Flow::Up>(), up);
        ahead.plan(1, 2, work);
        run(std::integral_constant<Flow, Flow::Down>(), down);
        for (int b = 0; b < B; ++b) out[x + b] = up[b] - down[b];
      } else {
        run(std::integral_constant<Flow, F>(), out + x);
      }
    } else {
      for (int b = 0; b < B; ++b) sums<F, 1>(dE.data(), n_B[b].size(), n_B + b, R_B + b, out + x + b);
    }
  }
  for (; x < X; ++x) {
    const VectorView n_x = n(x);
    const MatrixView R_x = R(x);
    sums<F, 1>(dE.data(), n_x.size(), &n_x, &R_x, out + x);
  }
}

template <Flow F>
inline double sum(const Eigen::VectorXd& n_K, const Eigen::MatrixXd& R_KK,
                  const Eigen::VectorXd& E_K) {
  require_terms(
      n_K, R_KK, E_K, [] { return std::string("n_K"); }, [] { return std::string("R_KK"); },
      [] { return std::string("E_K"); });
  double result;
  sums_X<F>(
      1, [&](Eigen::Index) { return view(n_K); }, [&](Eigen::Index) { return view(R_KK); }, E_K, &result);
  return result;
}

// One ion at the points of x_X (only its length is used). The point lists
// hold the library's values or views of them (orvane/detail/views.hpp).
template <Flow F, class VectorPoints, class MatrixPoints>
inline Eigen::VectorXd sum_X(const Eigen::VectorXd& x_X, const VectorPoints& n_XK, const MatrixPoints& R_XKK,
                             const Eigen::VectorXd& E_K) {
  const Eigen::Index X = x_X.size();
  require(static_cast<Eigen::Index>(n_XK.size()) >= X, "n_XK: fewer points than x_X");
  require(static_cast<Eigen::Index>(R_XKK.size()) >= X, "R_XKK: fewer points than x_X");
  for (std::size_t x = 0; x < static_cast<std::size_t>(X); ++x)
    require_terms(
        n_XK[x], R_XKK[x], E_K, [&] { return entry("n_XK", x); }, [&] { return entry("R_XKK", x); },
        [] { return std::string("E_K"); });
  Eigen::VectorXd result(X);
  sums_X<F>(
      X, [&](Eigen::Index x) { return view(n_XK[static_cast<std::size_t>(x)]); },
      [&](Eigen::Index x) { return view(R_XKK[static_cast<std::size_t>(x)]); }, E_K, result.data());
  return result;
}

// Several ions at the points of x_X; the result is nested by ion, then point.
template <Flow F, class VectorPoints, class MatrixPoints>
inline ElementList<Eigen::VectorXd> sum_ZX(const Eigen::VectorXd& x_X, const VectorPoints& n_XZK,
                                           const MatrixPoints& R_XZKK, const ElementList<Eigen::VectorXd>& E_ZK) {
  const Eigen::Index X = x_X.size();
  const std::size_t Z = E_ZK.size();
  require(static_cast<Eigen::Index>(n_XZK.size()) >= X, "n_XZK: fewer points than x_X");
  require(static_cast<Eigen::Index>(R_XZKK.size()) >= X, "R_XZKK: fewer points than x_X");
  for (std::size_t x = 0; x < static_cast<std::size_t>(X); ++x) {
    require(n_XZK[x].size() >= Z, [&] { return entry("n_XZK", x) + ": fewer ions than E_ZK"; });
    require(R_XZKK[x].size() >= Z, [&] { return entry("R_XZKK", x) + ": fewer ions than E_ZK"; });
  }
  ElementList<Eigen::VectorXd> result;
  result.reserve(Z);
  for (std::size_t z = 0; z < Z; ++z) {
    for (std::size_t x = 0; x < static_cast<std::size_t>(X); ++x)
      require_terms(
          n_XZK[x][z], R_XZKK[x][z], E_ZK[z], [&] { return entry("n_XZK", x, z); },
          [&] { return entry("R_XZKK", x, z); }, [&] { return entry("E_ZK", z); });
    result.emplace_back(X);
    sums_X<F>(
        X, [&](Eigen::Index x) { return view(n_XZK[static_cast<std::size_t>(x)][z]); },
        [&](Eigen::Index x) { return view(R_XZKK[static_cast<std::size_t>(x)][z]); }, E_ZK[z],
        result.back().data());
  }
  return result;
}

}  // namespace transition_energy
}  // namespace detail
}  // namespace orvane
