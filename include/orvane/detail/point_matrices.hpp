// Destination of per-point matrices of every ion, for the point forms that
// form the ion rates once and write each point from them. A sink has
//   start(X, like): X points, ion z's matrices shaped like like[z];
//   at(x, z):       the matrix of point x and ion z, to be written.
// PointMatrices collects them as the library's PointList; other sinks can
// place them elsewhere (one buffer per ion, say) with the same arithmetic.
#pragma once

#include <cstddef>

#include <Eigen/Dense>

#include "../types.hpp"

namespace orvane {
namespace detail {

class PointMatrices {
 public:
  void start(Eigen::Index X, const ElementList<Eigen::MatrixXd>& like) {
    R_.assign(static_cast<std::size_t>(X), ElementList<Eigen::MatrixXd>(like.size()));
    for (ElementList<Eigen::MatrixXd>& point : R_)
      for (std::size_t z = 0; z < like.size(); ++z) point[z].resize(like[z].rows(), like[z].cols());
  }
  Eigen::MatrixXd& at(Eigen::Index x, std::size_t z) { return R_[static_cast<std::size_t>(x)][z]; }
  PointList<ElementList<Eigen::MatrixXd>> release() { return std::move(R_); }

 private:
  PointList<ElementList<Eigen::MatrixXd>> R_;
};

}  // namespace detail
}  // namespace orvane
