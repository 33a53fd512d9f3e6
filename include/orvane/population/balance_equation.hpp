// NLTE level populations: one implicit Euler step of the rate equations of all
// levels of all ions, dp/dt = Q p, p(t + dt) = (I - dt Q)^-1 p(t).
//
// Levels are numbered ion after ion: term k of ion z has the index o_z + k,
// o_0 = 0, o_{z+1} = o_z + K_z. S(a, b) is the rate from level a to level b;
// within an ion it is the sum of the excitation and de-excitation matrices,
// and every term of ion z is coupled to the first term of ion z+1 (column
// o_z + K_z) by ionisation and back by recombination.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include <Eigen/Dense>

#include <orvane/detail/require.hpp>
#include <orvane/detail/views.hpp>
#include <orvane/population/detail/window_lu.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace population {
namespace balance_equation {

namespace detail {

using orvane::detail::entry;
using orvane::detail::MatrixView;
using orvane::detail::require;
using orvane::detail::VectorView;
using orvane::detail::view;
using population::detail::Window;

// Generator from rate matrix: Q = S^T with Q(i, i) = -(sum_j S(i, j) - S(i, i)),
// so each column of Q sums to zero. Q and s are reused storage.
inline void generator(const Eigen::MatrixXd& S, Eigen::MatrixXd& Q, Eigen::VectorXd& s) {
  const Eigen::Index n = std::min(S.rows(), S.cols());
  Q = S.transpose();
  // Row sums accumulated column by column: s_i = S(i, 0) + S(i, 1) + ...
  s.setZero(n);
  for (Eigen::Index j = 0; j < S.cols(); ++j) s += S.col(j).head(n);
  for (Eigen::Index i = 0; i < n; ++i) Q(i, i) = -(s(i) - S(i, i));
}

// The per-ion arguments of a step.
enum class Argument { n, R_ij, R_ji, R_ik, R_ki };

// Names of the arguments in messages: the one-point form names its own
// ("R_ij_ZKK: each entry must be square"), the point form the entries of
// point x ("R_ij_XZKK[3][1]: must be square").
class Names {
 public:
  Names() = default;
  explicit Names(std::size_t x) : x_(x), point_(true) {}

  // A whole list: "R_ij_ZKK", "R_ij_XZKK[x]".
  std::string list(Argument a) const { return point_ ? entry(point_name(a), x_) : one_point_name(a); }

  // A failed check on entry z of a list; `each` is the subject of the
  // one-point message ("each entry"), the point form names the entry.
  std::string ion(Argument a, std::size_t z, const char* each, const std::string& what) const {
    return point_ ? entry(point_name(a), x_, z) + ": " + what : one_point_name(a) + ": " + each + " " + what;
  }

  // Entry z of a list as the object of a message: "that of R_ij_ZKK", "R_ij_XZKK[x][z]".
  std::string same(Argument a, std::size_t z) const {
    return point_ ? entry(point_name(a), x_, z) : "that of " + one_point_name(a);
  }

 private:
  static const char* point_name(Argument a) {
    static const char* const names[] = {"n_t_XZK", "R_ij_XZKK", "R_ji_XZKK", "R_ik_XZK", "R_ki_XZK"};
    return names[static_cast<int>(a)];
  }
  static std::string one_point_name(Argument a) {
    static const char* const names[] = {"n_ZK", "R_ij_ZKK", "R_ji_ZKK", "R_ik_ZK", "R_ki_ZK"};
    return names[static_cast<int>(a)];
  }

  std::size_t x_ = 0;
  bool point_ = false;
};

// Checks the shapes of the per-ion rates and returns the number of levels N.
// The lists are ElementLists of the library's values or of views of them.
template <class Matrices, class Vectors>
Eigen::Index levels(const Matrices& R_ij_ZKK, const Matrices& R_ji_ZKK, const Vectors& R_ik_ZK,
                    const Vectors& R_ki_ZK, const Names& names = Names()) {
  const std::size_t Z = R_ij_ZKK.size();
  require(R_ji_ZKK.size() >= Z, [&] {
    return names.list(Argument::R_ji) + ": needs at least as many entries as " + names.list(Argument::R_ij);
  });
  Eigen::Index N = 0;
  for (std::size_t z = 0; z < Z; ++z) {
    require(R_ij_ZKK[z].rows() == R_ij_ZKK[z].cols(),
            [&] { return names.ion(Argument::R_ij, z, "each entry", "must be square"); });
    require(R_ji_ZKK[z].rows() == R_ij_ZKK[z].rows() && R_ji_ZKK[z].cols() == R_ij_ZKK[z].cols(), [&] {
      return names.ion(Argument::R_ji, z, "each entry", "must have the shape of " + names.same(Argument::R_ij, z));
    });
    N += R_ij_ZKK[z].rows();
  }
  // Ions 0 ... L-2 are coupled to their next ion (none when L < 2).
  const std::size_t L = R_ik_ZK.size();
  if (L < 2) return N;
  require(L <= Z, [&] {
    return names.list(Argument::R_ik) + ": must not have more entries than " + names.list(Argument::R_ij);
  });
  require(R_ki_ZK.size() >= L - 1, [&] {
    return names.list(Argument::R_ki) + ": needs an entry for every coupled ion of " + names.list(Argument::R_ik);
  });
  Eigen::Index o = 0;
  for (std::size_t z = 0; z + 1 < L; ++z) {
    const Eigen::Index K = R_ij_ZKK[z].rows();
    require(R_ik_ZK[z].size() == K,
            [&] { return names.ion(Argument::R_ik, z, "each coupled ion", "needs one entry per term"); });
    require(R_ki_ZK[z].size() == K,
            [&] { return names.ion(Argument::R_ki, z, "each coupled ion", "needs one entry per term"); });
    o += K;
    require(K == 0 || o < N,
            [&] { return names.ion(Argument::R_ik, z, "a coupled ion", "needs a later ion with terms"); });
  }
  return N;
}

// Block rate matrix S into reused storage; the shapes are checked by levels().
inline void assemble(const ElementList<Eigen::MatrixXd>& R_ij_ZKK, const ElementList<Eigen::MatrixXd>& R_ji_ZKK,
                     const ElementList<Eigen::VectorXd>& R_ik_ZK, const ElementList<Eigen::VectorXd>& R_ki_ZK,
                     Eigen::Index N, Eigen::MatrixXd& S) {
  S.setZero(N, N);
  Eigen::Index o = 0;
  for (std::size_t z = 0; z < R_ij_ZKK.size(); ++z) {
    const Eigen::Index K = R_ij_ZKK[z].rows();
    S.block(o, o, K, K) = R_ij_ZKK[z] + R_ji_ZKK[z];
    o += K;
  }
  o = 0;
  for (std::size_t z = 0; z + 1 < R_ik_ZK.size(); ++z) {
    const Eigen::Index K = R_ij_ZKK[z].rows();
    for (Eigen::Index k = 0; k < K; ++k) S(o + k, o + K) = R_ik_ZK[z](k);
    for (Eigen::Index k = 0; k < K; ++k) S(o + K, o + k) = R_ki_ZK[z](k);
    o += K;
  }
}

// Diagonal block of one ion in implicit_matrix: with S = R_ij + R_ji,
// A(j, k) = S(k, j) m and s(k) += S(k, j) for j = 0, 1, ... in order; `A` is
// the block's first entry in a matrix of column stride N. Rates stored by
// columns (unit row stride) are read four columns at a time: one pass over the
// rates, four adjacent entries of A per column. Any other layout is read four
// rows at a time, each row into a column of A.
inline void diagonal_block(const MatrixView& U, const MatrixView& D, double m, double* A, Eigen::Index N,
                           double* s) {
  const Eigen::Index K = U.rows();
  if (U.row_stride == 1 && D.row_stride == 1) {
    const Eigen::Index cu = U.col_stride, cd = D.col_stride;
    Eigen::Index j = 0;
    for (; j + 4 <= K; j += 4) {
#if defined(__GNUC__)
      // Columns j + 8 ... j + 11 of both matrices on their way into the cache.
      for (Eigen::Index c = j + 8; c < std::min(j + 12, K); ++c) {
        const char* u = reinterpret_cast<const char*>(U.data + c * cu);
        const char* d = reinterpret_cast<const char*>(D.data + c * cd);
        for (Eigen::Index b = 0; b < static_cast<Eigen::Index>(sizeof(double)) * K; b += 64) {
          __builtin_prefetch(u + b, 0, 3);
          __builtin_prefetch(d + b, 0, 3);
        }
      }
#endif
      const double *u0 = U.data + j * cu, *u1 = u0 + cu, *u2 = u1 + cu, *u3 = u2 + cu;
      const double *d0 = D.data + j * cd, *d1 = d0 + cd, *d2 = d1 + cd, *d3 = d2 + cd;
      for (Eigen::Index k = 0; k < K; ++k) {
        const double S0 = u0[k] + d0[k], S1 = u1[k] + d1[k], S2 = u2[k] + d2[k], S3 = u3[k] + d3[k];
        s[k] = (((s[k] + S0) + S1) + S2) + S3;
        double* a = A + k * N + j;
        a[0] = S0 * m;
        a[1] = S1 * m;
        a[2] = S2 * m;
        a[3] = S3 * m;
      }
    }
    for (; j < K; ++j) {
      const double *u = U.data + j * cu, *d = D.data + j * cd;
      for (Eigen::Index k = 0; k < K; ++k) {
        const double S_kj = u[k] + d[k];
        s[k] += S_kj;
        A[k * N + j] = S_kj * m;
      }
    }
    return;
  }
  const Eigen::Index ru = U.row_stride, rd = D.row_stride, cu = U.col_stride, cd = D.col_stride;
  Eigen::Index k = 0;
  for (; k + 4 <= K; k += 4) {
    const double *u0 = U.data + k * ru, *u1 = u0 + ru, *u2 = u1 + ru, *u3 = u2 + ru;
    const double *d0 = D.data + k * rd, *d1 = d0 + rd, *d2 = d1 + rd, *d3 = d2 + rd;
    double s0 = s[k], s1 = s[k + 1], s2 = s[k + 2], s3 = s[k + 3];
    double *a0 = A + k * N, *a1 = a0 + N, *a2 = a1 + N, *a3 = a2 + N;
    for (Eigen::Index j = 0; j < K; ++j) {
      const double S0 = u0[j * cu] + d0[j * cd], S1 = u1[j * cu] + d1[j * cd];
      const double S2 = u2[j * cu] + d2[j * cd], S3 = u3[j * cu] + d3[j * cd];
      s0 += S0;
      s1 += S1;
      s2 += S2;
      s3 += S3;
      a0[j] = S0 * m;
      a1[j] = S1 * m;
      a2[j] = S2 * m;
      a3[j] = S3 * m;
    }
    s[k] = s0;
    s[k + 1] = s1;
    s[k + 2] = s2;
    s[k + 3] = s3;
  }
  for (; k < K; ++k) {
    const double *u = U.data + k * ru, *d = D.data + k * rd;
    double* a = A + k * N;
    for (Eigen::Index j = 0; j < K; ++j) {
      const double S_kj = u[j * cu] + d[j * cd];
      s[k] += S_kj;
      a[j] = S_kj * m;
    }
  }
}

// A = I - dt Q straight from the per-ion rates, rounded exactly as
// Q = generator(S) of S = assemble(...), A = Q (-dt), then A(i, i) += 1:
//   A(a, b) = S(b, a) (-dt) for a != b, 0 (-dt) outside the blocks and couplings;
//   A(i, i) = -(s_i - S(i, i)) (-dt) + 1, s_i = 0 + S(i, 0) + S(i, 1) + ...
// The zeros of S are left out of s_i: a sum that starts at +0 is never -0 nor
// a signalling NaN, so adding +0 leaves it unchanged. The non-zero entries of
// row i come in column order as the ions are walked: the recombination rates
// into the first term of an ion (columns of the previous ion), the ion's own
// block, the ionisation rates (column of the first term of the next ion).
// The shapes are checked by levels(); A and s are reused storage. The windows
// of A's non-zero entries go into `windows`: ion z's levels and, when it is
// coupled, the first level of the next ion, of which ion z's are eliminated.
template <class Matrices, class Vectors>
void implicit_matrix(const Matrices& R_ij_ZKK, const Matrices& R_ji_ZKK, const Vectors& R_ik_ZK,
                     const Vectors& R_ki_ZK, Eigen::Index N, double Delta_t, Eigen::MatrixXd& A, Eigen::VectorXd& s,
                     std::vector<Window>& windows) {
  const double m = -Delta_t;
  const double zero = 0.0 * m;
  const std::size_t Z = R_ij_ZKK.size();
  // Ions 0 ... C-1 are coupled to their next ion.
  const std::size_t C = R_ik_ZK.size() < 2 ? 0 : R_ik_ZK.size() - 1;
  A.resize(N, N);
  s.setZero(N);
  windows.clear();
  // Columns of each ion outside its block.
  Eigen::Index o = 0;
  for (std::size_t z = 0; z < Z; ++z) {
    const Eigen::Index K = R_ij_ZKK[z].rows();
    for (Eigen::Index j = o; j < o + K; ++j) {
      A.col(j).head(o).setConstant(zero);
      A.col(j).tail(N - o - K).setConstant(zero);
    }
    o += K;
  }
  o = 0;
  for (std::size_t z = 0; z < Z; ++z) {
    const MatrixView U = view(R_ij_ZKK[z]), D = view(R_ji_ZKK[z]);
    const Eigen::Index K = U.rows();
    diagonal_block(U, D, m, A.data() + o * N + o, N, s.data() + o);
    const bool coupled = z < C && K > 0;
    if (K > 0) windows.push_back({o, coupled ? K + 1 : K, K});
    if (coupled) {
      const Eigen::Index c = o + K;
      const VectorView R_ik = view(R_ik_ZK[z]);
      const VectorView R_ki = view(R_ki_ZK[z]);
      for (Eigen::Index k = 0; k < K; ++k) {
        s(o + k) += R_ik(k);
        A(c, o + k) = R_ik(k) * m;
      }
      for (Eigen::Index k = 0; k < K; ++k) {
        s(c) += R_ki(k);
        A(o + k, c) = R_ki(k) * m;
      }
    }
    o += K;
  }
  // The diagonal of Q into s, then that of A. The negation stays apart from
  // the product: folded into it (as a product with dt) it would change the
  // sign of a NaN.
  o = 0;
  for (std::size_t z = 0; z < Z; ++z) {
    const MatrixView U = view(R_ij_ZKK[z]), D = view(R_ji_ZKK[z]);
    const Eigen::Index K = U.rows();
    for (Eigen::Index k = 0; k < K; ++k) s(o + k) = -(s(o + k) - (U(k, k) + D(k, k)));
    o += K;
  }
  for (Eigen::Index i = 0; i < N; ++i) A(i, i) = s(i) * m + 1.0;
}

// Populations of all ions gathered into p in level order.
template <class Vectors>
void gather(const Vectors& n_ZK, Eigen::VectorXd& p) {
  Eigen::Index N = 0;
  for (std::size_t z = 0; z < n_ZK.size(); ++z) N += n_ZK[z].size();
  p.resize(N);
  Eigen::Index o = 0;
  for (std::size_t z = 0; z < n_ZK.size(); ++z) {
    const VectorView n_K = view(n_ZK[z]);
    for (Eigen::Index k = 0; k < n_K.size(); ++k) p(o + k) = n_K(k);
    o += n_K.size();
  }
}

// Default solver of a step: Eigen's partial-pivoting LU of A in place,
// P A = L U, then q = U^-1 L^-1 P p, as PartialPivLU::solve. A solver takes A
// (overwritten), p, q of its size and the windows of A's non-zero entries; it
// is kept across the points of a call and reuses its row transpositions P.
struct PartialPivLuSolver {
  Eigen::Transpositions<Eigen::Dynamic, Eigen::Dynamic, int> P;
  void operator()(Eigen::MatrixXd& A, const Eigen::VectorXd& p, Eigen::VectorXd& q, const std::vector<Window>&) {
    P.resize(A.rows());
    int swaps;
    Eigen::internal::partial_lu_inplace(A, P, swaps);
    q = P * p;
    A.triangularView<Eigen::UnitLower>().solveInPlace(q);
    A.triangularView<Eigen::Upper>().solveInPlace(q);
  }
};

// Elimination without pivoting, window by window, where I - dt Q is strictly
// diagonally dominant by columns with non-positive off-diagonal entries (the
// rates and dt non-negative and finite): partial pivoting would exchange no
// rows there. Elsewhere (negative, NaN or infinite entries) the partial-
// pivoting LU of `Fallback`, so that such values spread as they always have.
template <class Fallback = PartialPivLuSolver>
struct DominantLuSolver {
  Fallback fallback;
  void operator()(Eigen::MatrixXd& A, const Eigen::VectorXd& p, Eigen::VectorXd& q,
                  const std::vector<Window>& windows) {
    if (!population::detail::solve_dominant(A.data(), A.rows(), windows.data(), windows.size(), p.data(),
                                            q.data()))
      fallback(A, p, q, windows);
  }
};

// Storage of one step, reused across spatial points.
struct Step {
  Eigen::MatrixXd A;
  Eigen::VectorXd s, p, q;
  std::vector<Window> windows;
};

// One step into `n`: (I - dt Q) p' = p solved by `solve`.
template <class Solver, class Vectors, class Matrices>
void advance(const Vectors& n_ZK, const Matrices& R_ij_ZKK, const Matrices& R_ji_ZKK, const Vectors& R_ik_ZK,
             const Vectors& R_ki_ZK, double Delta_t, const Names& names, Solver& solve, Step& w,
             ElementList<Eigen::VectorXd>& n) {
  const Eigen::Index N = levels(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, names);
  require(n_ZK.size() >= R_ij_ZKK.size(), [&] {
    return names.list(Argument::n) + ": needs at least as many entries as " + names.list(Argument::R_ij);
  });
  for (std::size_t z = 0; z < n_ZK.size(); ++z)
    require(n_ZK[z].size() == (z < R_ij_ZKK.size() ? R_ij_ZKK[z].rows() : 0),
            [&] { return names.ion(Argument::n, z, "each entry", "needs one value per term of its ion"); });
  implicit_matrix(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, N, Delta_t, w.A, w.s, w.windows);
  gather(n_ZK, w.p);
  w.q.resize(N);
  solve(w.A, w.p, w.q, w.windows);
  n.resize(n_ZK.size());
  Eigen::Index o = 0;
  for (std::size_t z = 0; z < n_ZK.size(); ++z) {
    const Eigen::Index K = n_ZK[z].size();
    n[z] = w.q.segment(o, K);
    o += K;
  }
}

// n_t_plus_Delta_t_ZK and n_t_plus_Delta_t_XZK below with a given solver, on
// lists of the library's values or of views (orvane/detail/views.hpp): an
// ion list of vectors and one of matrices, and point lists of such lists.
template <class Solver, class Vectors, class Matrices>
ElementList<Eigen::VectorXd> n_t_plus_Delta_t_ZK(const Vectors& n_ZK, const Matrices& R_ij_ZKK,
                                                 const Matrices& R_ji_ZKK, const Vectors& R_ik_ZK,
                                                 const Vectors& R_ki_ZK, double Delta_t) {
  Step w;
  Solver solve;
  ElementList<Eigen::VectorXd> n;
  advance(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, Delta_t, Names(), solve, w, n);
  return n;
}

template <class Solver, class VectorPoints, class MatrixPoints>
PointList<ElementList<Eigen::VectorXd>> n_t_plus_Delta_t_XZK(const Eigen::VectorXd& x_X, const VectorPoints& n_t_XZK,
                                                             const MatrixPoints& R_ij_XZKK,
                                                             const MatrixPoints& R_ji_XZKK,
                                                             const VectorPoints& R_ik_XZK,
                                                             const VectorPoints& R_ki_XZK, double Delta_t) {
  const std::size_t X = static_cast<std::size_t>(x_X.size());
  require(n_t_XZK.size() >= X, "n_t_XZK: needs at least as many entries as x_X");
  require(R_ij_XZKK.size() >= X, "R_ij_XZKK: needs at least as many entries as x_X");
  require(R_ji_XZKK.size() >= X, "R_ji_XZKK: needs at least as many entries as x_X");
  require(R_ik_XZK.size() >= X, "R_ik_XZK: needs at least as many entries as x_X");
  require(R_ki_XZK.size() >= X, "R_ki_XZK: needs at least as many entries as x_X");
  PointList<ElementList<Eigen::VectorXd>> n(X);
  Step w;
  Solver solve;
  for (std::size_t x = 0; x < X; ++x)
    advance(n_t_XZK[x], R_ij_XZKK[x], R_ji_XZKK[x], R_ik_XZK[x], R_ki_XZK[x], Delta_t, Names(x), solve, w, n[x]);
  return n;
}

}  // namespace detail

// Generator Q of dp/dt = Q p from the level-to-level rates S.
inline Eigen::MatrixXd Q_KK(const Eigen::MatrixXd& S_KK) {
  Eigen::MatrixXd Q;
  Eigen::VectorXd s;
  detail::generator(S_KK, Q, s);
  return Q;
}

// One-step operator P = (I - dt Q)^-1, inverted through a partial-pivoting LU.
inline Eigen::MatrixXd P_KK(const Eigen::MatrixXd& Q_KK, const double& Delta_t) {
  orvane::detail::require(Q_KK.rows() == Q_KK.cols(), "Q_KK: must be square");
  const Eigen::MatrixXd A = Eigen::MatrixXd::Identity(Q_KK.rows(), Q_KK.cols()) - Q_KK * Delta_t;
  return Eigen::PartialPivLU<Eigen::MatrixXd>(A).inverse();
}

// Populations after one step: P p.
inline Eigen::VectorXd p_t_plus_Delta_t_K(const Eigen::VectorXd& p_K, const Eigen::MatrixXd& P_KK) {
  orvane::detail::require(P_KK.cols() == p_K.size(), "P_KK: needs one column per entry of p_K");
  return P_KK * p_K;
}

// Populations of all ions gathered into one vector in level order.
inline Eigen::VectorXd p_K(const ElementList<Eigen::VectorXd>& n_ZK) {
  Eigen::VectorXd p;
  detail::gather(n_ZK, p);
  return p;
}

// Block rate matrix S of all levels of all ions.
inline Eigen::MatrixXd S_KK(const ElementList<Eigen::MatrixXd>& R_ij_ZKK, const ElementList<Eigen::MatrixXd>& R_ji_ZKK,
                            const ElementList<Eigen::VectorXd>& R_ik_ZK, const ElementList<Eigen::VectorXd>& R_ki_ZK) {
  Eigen::MatrixXd S;
  detail::assemble(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, detail::levels(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK), S);
  return S;
}

// Populations of every ion after one step of length Delta_t.
inline ElementList<Eigen::VectorXd> n_t_plus_Delta_t_ZK(const ElementList<Eigen::VectorXd>& n_ZK,
                                                        const ElementList<Eigen::MatrixXd>& R_ij_ZKK,
                                                        const ElementList<Eigen::MatrixXd>& R_ji_ZKK,
                                                        const ElementList<Eigen::VectorXd>& R_ik_ZK,
                                                        const ElementList<Eigen::VectorXd>& R_ki_ZK,
                                                        const double& Delta_t) {
  return detail::n_t_plus_Delta_t_ZK<detail::PartialPivLuSolver>(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, Delta_t);
}

// n_t_plus_Delta_t_ZK at every spatial point; x_X gives only the point count.
inline PointList<ElementList<Eigen::VectorXd>> n_t_plus_Delta_t_XZK(
    const Eigen::VectorXd& x_X, const PointList<ElementList<Eigen::VectorXd>>& n_t_XZK,
    const PointList<ElementList<Eigen::MatrixXd>>& R_ij_XZKK, const PointList<ElementList<Eigen::MatrixXd>>& R_ji_XZKK,
    const PointList<ElementList<Eigen::VectorXd>>& R_ik_XZK, const PointList<ElementList<Eigen::VectorXd>>& R_ki_XZK,
    const double& Delta_t) {
  return detail::n_t_plus_Delta_t_XZK<detail::PartialPivLuSolver>(x_X, n_t_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK,
                                                                  R_ki_XZK, Delta_t);
}

}  // namespace balance_equation
}  // namespace population
}  // namespace orvane
