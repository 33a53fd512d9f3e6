// Rates by an external spectrum seen through an optical depth tau: the
// unattenuated rates of every ion, formed once, times exp(-tau).
#pragma once

#include <cmath>
#include <cstddef>
#include <type_traits>

#include <Eigen/Dense>

#include "../../detail/require.hpp"
#include "../../types.hpp"

namespace orvane {
namespace transition {
namespace detail {

// R0 exp(-tau) for every ion (vectors or matrices of rates).
template <class T>
ElementList<T> attenuated(const ElementList<T>& R0_Z, double tau) {
  const double t = std::exp(-tau);
  ElementList<T> R;
  R.reserve(R0_Z.size());
  for (const T& R0 : R0_Z) R.emplace_back(R0.array() * t);
  return R;
}

// The same at every point x of x_X (only its length is used) into a sink (see
// orvane/detail/point_values.hpp), tau = tau_X(x): the unattenuated rates from
// `unattenuated()`, formed once (not at all without points), then one exp per
// point.
template <class Unattenuated, class Sink>
void attenuated_X(const Eigen::VectorXd& x_X, const Eigen::VectorXd& tau_X, const Unattenuated& unattenuated,
                  Sink& sink) {
  using List = std::decay_t<decltype(unattenuated())>;
  const Eigen::Index X = x_X.size();
  orvane::detail::require(tau_X.size() >= X, "tau_X: needs at least as many entries as x_X");
  if (X == 0) {
    sink.start(0, List());
    return;
  }
  const List R0_Z = unattenuated();
  sink.start(X, R0_Z);
  for (Eigen::Index x = 0; x < X; ++x) {
    const double t = std::exp(-tau_X(x));
    for (std::size_t z = 0; z < R0_Z.size(); ++z) sink.at(x, z) = R0_Z[z].array() * t;
  }
}

}  // namespace detail
}  // namespace transition
}  // namespace orvane
