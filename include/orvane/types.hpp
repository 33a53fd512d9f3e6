// Value types shared by the whole library.
#pragma once

#include <vector>

#include <Eigen/Dense>

namespace orvane {

// Two-row table: row 0 the abscissa, row 1 the tabulated value, one pair per
// column. An empty table has 2 rows and 0 columns.
using Bivariate = Eigen::Matrix<double, 2, Eigen::Dynamic>;

// One entry per ion of a calculation (axis Z); entry z+1 is the next stage.
template <class T>
using ElementList = std::vector<T>;

// One entry per spatial point (axis X).
template <class T>
using PointList = std::vector<T>;

}  // namespace orvane
