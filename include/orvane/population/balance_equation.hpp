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

#include <Eigen/Dense>

#include <orvane/detail/require.hpp>
#include <orvane/types.hpp>

namespace orvane {
namespace population {
namespace balance_equation {

namespace detail {

using orvane::detail::require;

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

// Checks the shapes of the per-ion rates and returns the number of levels N.
inline Eigen::Index levels(const ElementList<Eigen::MatrixXd>& R_ij_ZKK, const ElementList<Eigen::MatrixXd>& R_ji_ZKK,
                           const ElementList<Eigen::VectorXd>& R_ik_ZK, const ElementList<Eigen::VectorXd>& R_ki_ZK) {
  const std::size_t Z = R_ij_ZKK.size();
  require(R_ji_ZKK.size() >= Z, "R_ji_ZKK: needs at least as many entries as R_ij_ZKK");
  Eigen::Index N = 0;
  for (std::size_t z = 0; z < Z; ++z) {
    require(R_ij_ZKK[z].rows() == R_ij_ZKK[z].cols(), "R_ij_ZKK: each entry must be square");
    require(R_ji_ZKK[z].rows() == R_ij_ZKK[z].rows() && R_ji_ZKK[z].cols() == R_ij_ZKK[z].cols(),
            "R_ji_ZKK: each entry must have the shape of that of R_ij_ZKK");
    N += R_ij_ZKK[z].rows();
  }
  // Ions 0 ... L-2 are coupled to their next ion (none when L < 2).
  const std::size_t L = R_ik_ZK.size();
  if (L < 2) return N;
  require(L <= Z, "R_ik_ZK: must not have more entries than R_ij_ZKK");
  require(R_ki_ZK.size() >= L - 1, "R_ki_ZK: needs an entry for every coupled ion of R_ik_ZK");
  Eigen::Index o = 0;
  for (std::size_t z = 0; z + 1 < L; ++z) {
    const Eigen::Index K = R_ij_ZKK[z].rows();
    require(R_ik_ZK[z].size() == K, "R_ik_ZK: each coupled ion needs one entry per term");
    require(R_ki_ZK[z].size() == K, "R_ki_ZK: each coupled ion needs one entry per term");
    o += K;
    require(K == 0 || o < N, "R_ik_ZK: a coupled ion needs a later ion with terms");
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

// Storage of one step, reused across spatial points.
struct Step {
  Eigen::MatrixXd S, A;
  Eigen::VectorXd s, p, q;
  Eigen::PartialPivLU<Eigen::MatrixXd> lu;
};

// One step into `n`: (I - dt Q) p' = p solved with the LU factorisation.
inline void advance(const ElementList<Eigen::VectorXd>& n_ZK, const ElementList<Eigen::MatrixXd>& R_ij_ZKK,
                    const ElementList<Eigen::MatrixXd>& R_ji_ZKK, const ElementList<Eigen::VectorXd>& R_ik_ZK,
                    const ElementList<Eigen::VectorXd>& R_ki_ZK, double Delta_t, Step& w,
                    ElementList<Eigen::VectorXd>& n) {
  const Eigen::Index N = levels(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK);
  require(n_ZK.size() >= R_ij_ZKK.size(), "n_ZK: needs at least as many entries as R_ij_ZKK");
  for (std::size_t z = 0; z < n_ZK.size(); ++z)
    require(n_ZK[z].size() == (z < R_ij_ZKK.size() ? R_ij_ZKK[z].rows() : 0),
            "n_ZK: each entry needs one value per term of its ion");
  assemble(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, N, w.S);
  generator(w.S, w.A, w.s);
  // I - Q dt in place: Q (-dt) + I rounds exactly as I - Q dt.
  w.A *= -Delta_t;
  w.A.diagonal().array() += 1.0;
  w.lu.compute(w.A);
  w.p.resize(N);
  Eigen::Index o = 0;
  for (const Eigen::VectorXd& n_K : n_ZK) {
    w.p.segment(o, n_K.size()) = n_K;
    o += n_K.size();
  }
  w.q = w.lu.solve(w.p);
  n.resize(n_ZK.size());
  o = 0;
  for (std::size_t z = 0; z < n_ZK.size(); ++z) {
    const Eigen::Index K = n_ZK[z].size();
    n[z] = w.q.segment(o, K);
    o += K;
  }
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
  Eigen::Index N = 0;
  for (const Eigen::VectorXd& n_K : n_ZK) N += n_K.size();
  Eigen::VectorXd p = Eigen::VectorXd::Zero(N);
  Eigen::Index o = 0;
  for (const Eigen::VectorXd& n_K : n_ZK) {
    p.segment(o, n_K.size()) = n_K;
    o += n_K.size();
  }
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
  detail::Step w;
  ElementList<Eigen::VectorXd> n;
  detail::advance(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, Delta_t, w, n);
  return n;
}

// n_t_plus_Delta_t_ZK at every spatial point; x_X gives only the point count.
inline PointList<ElementList<Eigen::VectorXd>> n_t_plus_Delta_t_XZK(
    const Eigen::VectorXd& x_X, const PointList<ElementList<Eigen::VectorXd>>& n_t_XZK,
    const PointList<ElementList<Eigen::MatrixXd>>& R_ij_XZKK, const PointList<ElementList<Eigen::MatrixXd>>& R_ji_XZKK,
    const PointList<ElementList<Eigen::VectorXd>>& R_ik_XZK, const PointList<ElementList<Eigen::VectorXd>>& R_ki_XZK,
    const double& Delta_t) {
  using orvane::detail::require;
  const std::size_t X = static_cast<std::size_t>(x_X.size());
  require(n_t_XZK.size() >= X, "n_t_XZK: needs at least as many entries as x_X");
  require(R_ij_XZKK.size() >= X, "R_ij_XZKK: needs at least as many entries as x_X");
  require(R_ji_XZKK.size() >= X, "R_ji_XZKK: needs at least as many entries as x_X");
  require(R_ik_XZK.size() >= X, "R_ik_XZK: needs at least as many entries as x_X");
  require(R_ki_XZK.size() >= X, "R_ki_XZK: needs at least as many entries as x_X");
  PointList<ElementList<Eigen::VectorXd>> n(X);
  detail::Step w;
  for (std::size_t x = 0; x < X; ++x)
    detail::advance(n_t_XZK[x], R_ij_XZKK[x], R_ji_XZKK[x], R_ik_XZK[x], R_ki_XZK[x], Delta_t, w, n[x]);
  return n;
}

}  // namespace balance_equation
}  // namespace population
}  // namespace orvane
