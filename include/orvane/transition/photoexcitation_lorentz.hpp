// Photoexcitation rates by an attenuated external spectrum for a narrow line:
// the spectrum is read at the line centre only (no profile is integrated),
//   R_ij = A_ji (lambda^5 / (8 pi h c^2)) (g_j / g_i) F_lambda(lambda) exp(-tau),
// with lambda = hc / E_ij in nm and F_lambda in W m-2 nm-1. Reads the lower
// triangle of an emission matrix, writes the upper one.
#pragma once

#include <cmath>
#include <cstddef>

#include <Eigen/Dense>

#include "../detail/point_values.hpp"
#include "../detail/require.hpp"
#include "../math/interp1d_log10xy.hpp"
#include "../types.hpp"
#include "detail/attenuation.hpp"
#include "detail/log10xy_table.hpp"
#include "detail/sizes.hpp"

namespace orvane {
namespace transition {
namespace photoexcitation_lorentz {

// hc in eV nm.
constexpr double hc = 1239.84197596064;
// 1e-36 / (8 pi h c^2) in SI units, for lambda in nm and F_lambda in W m-2 nm-1.
constexpr double C_P = 6.681326651529935e-22;

namespace detail {

using transition::detail::ArgumentName;
using transition::detail::attenuated;
using transition::detail::attenuated_X;
using transition::detail::Log10xyTable;
using transition::detail::require_pair_matrices;

// Unattenuated rate with the spectrum F_lambda(lambda) given by `read`; no
// emission or no flux at the line centre gives 0 (so no 0 * inf for E_ij = 0).
template <class Read>
double rate(double g_i, double g_j, double E_ij, double A_ji, const Read& read) {
  if (A_ji == 0.0) return 0.0;
  const double lambda = hc / E_ij;
  const double F_lambda = read(lambda);
  if (F_lambda == 0.0) return 0.0;
  return A_ji * C_P * g_j / g_i * std::pow(lambda, 5) * F_lambda;
}

// Unattenuated rates of one ion with the spectrum's table prepared once.
inline Eigen::MatrixXd R_KK(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                            const Eigen::MatrixXd& A_KK, const Log10xyTable* F) {
  const Eigen::Index K = g_K.size();
  Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K, K);
  const auto read = [&](double lambda) { return F ? F->f(lambda) : 0.0; };
  for (Eigen::Index i = 0; i < K; ++i)
    for (Eigen::Index j = i + 1; j < K; ++j)
      R(i, j) = rate(g_K(i), g_K(j), E_K(j) - E_K(i), A_KK(j, i), read);
  return R;
}

// Unattenuated rates of every ion; E and A name E_ZK and A_ZKK in messages.
inline ElementList<Eigen::MatrixXd> R_ZKK(const ElementList<Eigen::VectorXd>& g_ZK,
                                          const ElementList<Eigen::VectorXd>& E_ZK,
                                          const ElementList<Eigen::MatrixXd>& A_ZKK,
                                          const Bivariate& F_lambda_vs_lambda,
                                          const ArgumentName& E, const ArgumentName& A) {
  require_pair_matrices(g_ZK, E_ZK, A_ZKK, E, A);
  const bool has_F = F_lambda_vs_lambda.cols() > 0;
  const Log10xyTable F = has_F ? Log10xyTable(F_lambda_vs_lambda) : Log10xyTable();
  ElementList<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    R.push_back(R_KK(g_ZK[z], E_ZK[z], A_ZKK[z], has_F ? &F : nullptr));
  return R;
}

}  // namespace detail

inline double R_ij(const double& g_i, const double& g_j, const double& E_ij, const double& A_ji,
                   const Bivariate& F_lambda_vs_lambda, const double& tau) {
  const auto read = [&](double lambda) {
    if (F_lambda_vs_lambda.cols() == 0) return 0.0;
    return math::interp1d_log10xy::f(F_lambda_vs_lambda.row(0).transpose(),
                                     F_lambda_vs_lambda.row(1).transpose(), lambda);
  };
  return detail::rate(g_i, g_j, E_ij, A_ji, read) * std::exp(-tau);
}

inline Eigen::MatrixXd R_KK(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                            const Eigen::MatrixXd& A_KK, const Bivariate& F_lambda_vs_lambda,
                            const double& tau) {
  using detail::ArgumentName;
  transition::detail::require_pair_matrix(g_K, E_K, A_KK, "g_K", ArgumentName::plain("E_K"),
                                          ArgumentName::plain("A_KK"), 0);
  const bool has_F = F_lambda_vs_lambda.cols() > 0;
  const detail::Log10xyTable F =
      has_F ? detail::Log10xyTable(F_lambda_vs_lambda) : detail::Log10xyTable();
  return detail::R_KK(g_K, E_K, A_KK, has_F ? &F : nullptr).array() * std::exp(-tau);
}

inline ElementList<Eigen::MatrixXd> R_ZKK(const ElementList<Eigen::VectorXd>& g_ZK,
                                          const ElementList<Eigen::VectorXd>& E_ZK,
                                          const ElementList<Eigen::MatrixXd>& A_ZKK,
                                          const Bivariate& F_lambda_vs_lambda, const double& tau) {
  using detail::ArgumentName;
  return detail::attenuated(detail::R_ZKK(g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda,
                                          ArgumentName::plain("E_ZK"),
                                          ArgumentName::plain("A_ZKK")),
                            tau);
}

namespace detail {

// Only the optical depth changes from point to point: the rates of the
// unattenuated spectrum are formed once and each point's written to the sink
// (see detail/point_values.hpp).
template <class Sink>
void R_XZKK(const Eigen::VectorXd& x_X, const ElementList<Eigen::VectorXd>& g_ZK,
            const ElementList<Eigen::VectorXd>& E_ZK, const ElementList<Eigen::MatrixXd>& A_ZKK,
            const Bivariate& F_lambda_vs_lambda, const Eigen::VectorXd& tau_X, Sink& sink) {
  attenuated_X(
      x_X, tau_X,
      [&] {
        return R_ZKK(g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda, ArgumentName::ions("E_ZK"),
                     ArgumentName::ions("A_ZKK"));
      },
      sink);
}

}  // namespace detail

inline PointList<ElementList<Eigen::MatrixXd>> R_XZKK(const Eigen::VectorXd& x_X,
                                                      const ElementList<Eigen::VectorXd>& g_ZK,
                                                      const ElementList<Eigen::VectorXd>& E_ZK,
                                                      const ElementList<Eigen::MatrixXd>& A_ZKK,
                                                      const Bivariate& F_lambda_vs_lambda,
                                                      const Eigen::VectorXd& tau_X) {
  orvane::detail::PointMatrices R;
  detail::R_XZKK(x_X, g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda, tau_X, R);
  return R.release();
}

}  // namespace photoexcitation_lorentz
}  // namespace transition
}  // namespace orvane
