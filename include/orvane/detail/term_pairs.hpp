// The term pairs i < j of one ion in the storage order of a matrix's upper
// triangle: j outer, i inner, pair (i, j) at j (j - 1) / 2 + i, so the pairs
// of fewer terms are a prefix.
#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/Dense>

namespace orvane {
namespace detail {

// E_K(j) - E_K(i) of the pairs of the first K terms.
inline std::vector<double> pair_differences(const Eigen::VectorXd& E_K, Eigen::Index K) {
  std::vector<double> d;
  d.reserve(static_cast<std::size_t>(K > 1 ? K * (K - 1) / 2 : 0));
  for (Eigen::Index j = 1; j < K; ++j)
    for (Eigen::Index i = 0; i < j; ++i) d.push_back(E_K(j) - E_K(i));
  return d;
}

}  // namespace detail
}  // namespace orvane
