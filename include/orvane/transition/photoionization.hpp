// Photoionisation rates by an attenuated external spectrum,
//   R = exp(-tau) int sigma(nu) F_nu / (h nu) dnu,
// over the overlap of the cross-section and spectrum frequency ranges, on an
// even grid of as many points as the cross section has columns. The spectrum
// is F_lambda in W m-2 nm-1 against lambda in nm; F_nu = (c / nu^2) F_lambda.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

#include <Eigen/Dense>

#include "../detail/point_values.hpp"
#include "../detail/require.hpp"
#include "../math/trapezoid.hpp"
#include "../types.hpp"
#include "detail/attenuation.hpp"
#include "detail/log10xy_table.hpp"

namespace orvane {
namespace transition {
namespace photoionization {

// Speed of light in nm s-1.
constexpr double c = 2.99792458e17;
// 1e-4 / h with h in J s: W m-2 Hz-1 per frequency to photons cm-2 s-1 Hz-1.
constexpr double photons = 1.5091901796421518e29;

namespace detail {

using transition::detail::attenuated;
using transition::detail::attenuated_X;
using transition::detail::Log10xyTable;

// Spectrum prepared once for every cross section: its wavelength and
// frequency ranges and log-log table.
struct Spectrum {
  Eigen::Index n;
  double lambda_min = 0.0, lambda_max = 0.0, nu_min = 0.0, nu_max = 0.0;
  Log10xyTable table;

  explicit Spectrum(const Bivariate& F_lambda_vs_lambda)
      : n(F_lambda_vs_lambda.cols()),
        table(n ? Log10xyTable(F_lambda_vs_lambda) : Log10xyTable()) {
    if (n == 0) return;
    lambda_min = F_lambda_vs_lambda.row(0).minCoeff();
    lambda_max = F_lambda_vs_lambda.row(0).maxCoeff();
    const Eigen::ArrayXd nu_F = c / F_lambda_vs_lambda.row(0).transpose().array();
    nu_min = nu_F.minCoeff();
    nu_max = nu_F.maxCoeff();
  }
};

// The table with its columns in ascending frequency: the table itself, or
// `sorted` filled. A table stored from high to low frequency is read
// reversed, so columns of equal frequency (steps and windows of the cross
// section) keep their meaning; any remaining disorder is then removed by a
// stable sort.
inline const Bivariate& ascending(const Bivariate& sigma_vs_nu, Bivariate& sorted) {
  const Eigen::Index N = sigma_vs_nu.cols();
  auto is_ascending = [N](const Bivariate& t) {
    for (Eigen::Index k = 1; k < N; ++k)
      if (t(0, k) < t(0, k - 1)) return false;
    return true;
  };
  if (is_ascending(sigma_vs_nu)) return sigma_vs_nu;
  sorted = sigma_vs_nu.rowwise().reverse();
  if (is_ascending(sorted)) return sorted;
  const Bivariate reversed = sorted;
  std::vector<Eigen::Index> order(static_cast<std::size_t>(N));
  std::iota(order.begin(), order.end(), Eigen::Index(0));
  std::stable_sort(order.begin(), order.end(), [&](Eigen::Index a, Eigen::Index b) {
    return reversed(0, a) < reversed(0, b);
  });
  for (Eigen::Index k = 0; k < N; ++k)
    sorted.col(k) = reversed.col(order[static_cast<std::size_t>(k)]);
  return sorted;
}

// Integrand photons sigma(nu) F_nu / nu on the grid nu, which lies within
// both frequency ranges.
inline Eigen::VectorXd integrand(const Bivariate& sigma_vs_nu, const Spectrum& F,
                                 const Eigen::VectorXd& nu) {
  // c / nu at the ends of the grid can pass the end wavelengths only by
  // rounding, and is held at them.
  const Eigen::VectorXd lambda =
      (c / nu.array()).cwiseMax(F.lambda_min).cwiseMin(F.lambda_max).matrix();
  const Eigen::ArrayXd F_nu = (c / (nu.array() * nu.array())) * F.table.f_X(lambda).array();
  const Eigen::ArrayXd sigma = Log10xyTable(sigma_vs_nu).f_X(nu).array();
  return (photons * sigma * F_nu / nu.array()).matrix();
}

// Unattenuated rate: 0 without cross section or spectrum, without overlap
// of the two ranges, or on a one-point grid.
inline double integral(const Bivariate& sigma_vs_nu_stored, const Spectrum& F) {
  const Eigen::Index N = sigma_vs_nu_stored.cols();
  if (N == 0 || F.n == 0) return 0.0;
  const double lo = std::max(sigma_vs_nu_stored.row(0).minCoeff(), F.nu_min);
  const double hi = std::min(sigma_vs_nu_stored.row(0).maxCoeff(), F.nu_max);
  if (lo > hi || N == 1) return 0.0;
  Bivariate sorted;
  const Bivariate& sigma_vs_nu = ascending(sigma_vs_nu_stored, sorted);
  const double Delta_nu = (hi - lo) / static_cast<double>(N - 1);
  // A range of zero width puts every grid point at lo, and every term of the
  // sum is the same ((y + y) / 2) * 0: 0, or NaN where the integrand at lo is
  // not finite. One term, on two points, gives that sum.
  if (lo == hi && std::isfinite(lo))
    return math::trapezoid::F_dx(integrand(sigma_vs_nu, F, Eigen::VectorXd::Constant(2, lo)),
                                 Delta_nu);
  return math::trapezoid::F_dx(integrand(sigma_vs_nu, F, Eigen::VectorXd::LinSpaced(N, lo, hi)),
                               Delta_nu);
}

inline Eigen::VectorXd integrals(const std::vector<Bivariate>& sigma_vs_nu_K, const Spectrum& F) {
  const Eigen::Index K = static_cast<Eigen::Index>(sigma_vs_nu_K.size());
  Eigen::VectorXd I(K);
  for (Eigen::Index k = 0; k < K; ++k)
    I(k) = integral(sigma_vs_nu_K[static_cast<std::size_t>(k)], F);
  return I;
}

// Every ion but the last (which has no next stage, so an empty entry).
inline ElementList<Eigen::VectorXd> integrals(
    const ElementList<std::vector<Bivariate>>& sigma_vs_nu_ZK, const Spectrum& F) {
  const std::size_t Z = sigma_vs_nu_ZK.size();
  ElementList<Eigen::VectorXd> I;
  if (Z == 0) return I;
  I.reserve(Z);
  for (std::size_t z = 0; z + 1 < Z; ++z) I.push_back(integrals(sigma_vs_nu_ZK[z], F));
  I.emplace_back(0);
  return I;
}

}  // namespace detail

inline double R_ik(const Bivariate& sigma_vs_nu, const Bivariate& F_lambda_vs_lambda,
                   const double& tau) {
  return detail::integral(sigma_vs_nu, detail::Spectrum(F_lambda_vs_lambda)) * std::exp(-tau);
}

inline Eigen::VectorXd R_K(const std::vector<Bivariate>& sigma_vs_nu_K,
                           const Bivariate& F_lambda_vs_lambda, const double& tau) {
  return detail::integrals(sigma_vs_nu_K, detail::Spectrum(F_lambda_vs_lambda)).array() *
         std::exp(-tau);
}

inline ElementList<Eigen::VectorXd> R_ZK(const ElementList<std::vector<Bivariate>>& sigma_vs_nu_ZK,
                                         const Bivariate& F_lambda_vs_lambda, const double& tau) {
  return detail::attenuated(detail::integrals(sigma_vs_nu_ZK, detail::Spectrum(F_lambda_vs_lambda)),
                            tau);
}

namespace detail {

// Only the optical depth changes from point to point: the integrals of the
// unattenuated spectrum are formed once and each point's rates written to the
// sink (see orvane/detail/point_values.hpp).
template <class Sink>
void R_XZK(const Eigen::VectorXd& x_X, const ElementList<std::vector<Bivariate>>& sigma_vs_nu_ZK,
           const Bivariate& F_lambda_vs_lambda, const Eigen::VectorXd& tau_X, Sink& sink) {
  attenuated_X(
      x_X, tau_X, [&] { return integrals(sigma_vs_nu_ZK, Spectrum(F_lambda_vs_lambda)); }, sink);
}

}  // namespace detail

inline PointList<ElementList<Eigen::VectorXd>> R_XZK(
    const Eigen::VectorXd& x_X, const ElementList<std::vector<Bivariate>>& sigma_vs_nu_ZK,
    const Bivariate& F_lambda_vs_lambda, const Eigen::VectorXd& tau_X) {
  orvane::detail::PointVectors R;
  detail::R_XZK(x_X, sigma_vs_nu_ZK, F_lambda_vs_lambda, tau_X, R);
  return R.release();
}

}  // namespace photoionization
}  // namespace transition
}  // namespace orvane
