// Destination of per-point values (vectors or matrices) of every ion, for the
// point forms whose points all have the shapes of one list of ion values. A
// sink has
//   start(X, like): X points, ion z's values shaped like like[z];
//   at(x, z):       the value of point x and ion z, to be written.
// PointValues collects them as the library's PointList; other sinks can place
// them elsewhere (one buffer per ion, say) with the same arithmetic.
#pragma once

#include <cstddef>
#include <utility>

#include <Eigen/Dense>

#include "../types.hpp"

namespace orvane {
namespace detail {

template <class T>
class PointValues {
 public:
  void start(Eigen::Index X, const ElementList<T>& like) {
    values_.assign(static_cast<std::size_t>(X), ElementList<T>(like.size()));
    for (ElementList<T>& point : values_)
      for (std::size_t z = 0; z < like.size(); ++z) point[z].resize(like[z].rows(), like[z].cols());
  }
  T& at(Eigen::Index x, std::size_t z) { return values_[static_cast<std::size_t>(x)][z]; }
  PointList<ElementList<T>> release() { return std::move(values_); }

 private:
  PointList<ElementList<T>> values_;
};

using PointMatrices = PointValues<Eigen::MatrixXd>;
using PointVectors = PointValues<Eigen::VectorXd>;

}  // namespace detail
}  // namespace orvane
