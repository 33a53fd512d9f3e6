// Electron-impact ionisation rates,
//   R = N_e int_{v_ij}^{v_max} sigma(v) v f(v) dv,
// with cross section and velocity distribution read in log-log space on an
// even grid and integrated by the trapezoidal rule (velocities in km s-1,
// the factor 1e5 turning the v of the integrand into cm s-1).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "../detail/require.hpp"
#include "../math/trapezoid.hpp"
#include "../types.hpp"
#include "detail/log10xy_table.hpp"
#include "detail/sizes.hpp"

namespace orvane {
namespace transition {
namespace collisional_ionization {

// km s-1 to cm s-1.
constexpr double km_to_cm = 100000.0;

namespace detail {

using transition::detail::ArgumentName;
using transition::detail::Log10xyTable;

// Velocity distribution prepared once for every term.
struct Distribution {
  Eigen::Index n;
  double v_max;
  Log10xyTable table;

  explicit Distribution(const Bivariate& f_vs_v)
      : n(f_vs_v.cols()),
        v_max(n ? f_vs_v.row(0).maxCoeff() : 0.0),
        table(n ? Log10xyTable(f_vs_v) : Log10xyTable()) {}
};

// int sigma(v) v f(v) dv over the grid from v_ij up to the lower of the two
// largest tabulated velocities; 0 without data or when v_ij lies above.
inline double integral(const Bivariate& sigma_vs_v, const Distribution& f, double v_ij) {
  if (sigma_vs_v.cols() == 0 || f.n == 0) return 0.0;
  const Eigen::Index n = std::max(sigma_vs_v.cols(), f.n);
  const double v_max = std::min(sigma_vs_v.row(0).maxCoeff(), f.v_max);
  if (v_ij > v_max) return 0.0;
  const Eigen::VectorXd v = Eigen::VectorXd::LinSpaced(n, v_ij, v_max);
  const Eigen::VectorXd sigma = Log10xyTable(sigma_vs_v).f_X(v);
  const Eigen::VectorXd f_v = f.table.f_X(v);
  const Eigen::VectorXd y = (sigma.array() * v.array() * f_v.array()).matrix();
  return math::trapezoid::F(y, v);
}

// One ion; v_message (a text, or a function giving it) names v_K.
template <class Message>
Eigen::VectorXd integrals(const std::vector<Bivariate>& sigma_vs_v_K, const Distribution& f,
                          const Eigen::VectorXd& v_K, const Message& v_message) {
  const Eigen::Index K = static_cast<Eigen::Index>(sigma_vs_v_K.size());
  orvane::detail::require(v_K.size() >= K, v_message);
  Eigen::VectorXd I = Eigen::VectorXd::Zero(K);
  for (Eigen::Index k = 0; k < K; ++k)
    I(k) = integral(sigma_vs_v_K[static_cast<std::size_t>(k)], f, v_K(k));
  return I;
}

// Integrals of every ion but the last (which has no next stage); v names v_ZK.
inline ElementList<Eigen::VectorXd> integrals(
    const ElementList<std::vector<Bivariate>>& sigma_vs_v_ZK, const Distribution& f,
    const ElementList<Eigen::VectorXd>& v_ZK, const ArgumentName& v) {
  const std::size_t Z = sigma_vs_v_ZK.size();
  if (Z == 0) return {};
  orvane::detail::require(v_ZK.size() >= Z - 1, [&] {
    return v() + ": needs an entry for every ion but the last";
  });
  ElementList<Eigen::VectorXd> I;
  I.reserve(Z);
  for (std::size_t z = 0; z + 1 < Z; ++z)
    I.push_back(integrals(sigma_vs_v_ZK[z], f, v_ZK[z], [&] {
      return v(z) + ": each entry needs a velocity for every cross section";
    }));
  I.emplace_back(0);
  return I;
}

inline ElementList<Eigen::VectorXd> scaled(const ElementList<Eigen::VectorXd>& I_ZK, double N_e) {
  ElementList<Eigen::VectorXd> R;
  R.reserve(I_ZK.size());
  for (const Eigen::VectorXd& I : I_ZK) R.emplace_back((N_e * km_to_cm) * I.array());
  return R;
}

}  // namespace detail

inline double R_ik(const Bivariate& sigma_vs_v, const Bivariate& f_vs_v, const double& v_ij,
                   const double& N_e) {
  return (N_e * km_to_cm) * detail::integral(sigma_vs_v, detail::Distribution(f_vs_v), v_ij);
}

inline Eigen::VectorXd R_K(const std::vector<Bivariate>& sigma_vs_v_K, const Bivariate& f_vs_v,
                           const Eigen::VectorXd& v_K, const double& N_e) {
  const Eigen::VectorXd I = detail::integrals(sigma_vs_v_K, detail::Distribution(f_vs_v), v_K,
                                              "v_K: needs a velocity for every cross section");
  return (N_e * km_to_cm) * I.array();
}

inline ElementList<Eigen::VectorXd> R_ZK(const ElementList<std::vector<Bivariate>>& sigma_vs_v_ZK,
                                         const Bivariate& f_vs_v,
                                         const ElementList<Eigen::VectorXd>& v_ZK,
                                         const double& N_e) {
  return detail::scaled(detail::integrals(sigma_vs_v_ZK, detail::Distribution(f_vs_v), v_ZK,
                                          detail::ArgumentName::plain("v_ZK")),
                        N_e);
}

// Only N_e changes from point to point: the integrals are formed once.
inline PointList<ElementList<Eigen::VectorXd>> R_XZK(
    const ElementList<std::vector<Bivariate>>& sigma_vs_v_ZK, const Bivariate& f_vs_v,
    const ElementList<Eigen::VectorXd>& v_ZK, const Eigen::VectorXd& N_e_X) {
  const ElementList<Eigen::VectorXd> I = detail::integrals(
      sigma_vs_v_ZK, detail::Distribution(f_vs_v), v_ZK, detail::ArgumentName::ions("v_ZK"));
  PointList<ElementList<Eigen::VectorXd>> R;
  R.reserve(static_cast<std::size_t>(N_e_X.size()));
  for (Eigen::Index x = 0; x < N_e_X.size(); ++x) R.push_back(detail::scaled(I, N_e_X(x)));
  return R;
}

}  // namespace collisional_ionization
}  // namespace transition
}  // namespace orvane
