// Log-log interpolation over one table whose logarithms are taken once, for
// rate loops that read the same table at many points. Every value equals
// that of math::interp1d_log10xy::f on the same table and point.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include <Eigen/Dense>

#include "../../math/detail/interp1d.hpp"
#include "../../types.hpp"

namespace orvane {
namespace transition {
namespace detail {

class Log10xyTable {
 public:
  // No table: only a placeholder, never evaluated.
  Log10xyTable() = default;

  // Rows 0 and 1 of a table with at least one column.
  explicit Log10xyTable(const Bivariate& table)
      : Log10xyTable(Eigen::VectorXd(table.row(0).transpose()),
                     Eigen::VectorXd(table.row(1).transpose())) {}

  Log10xyTable(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y) {
    math::detail::require_table(x_Y, y_Y);
    lx_ = math::detail::log10_of(x_Y, x_Y.size());
    ly_ = math::detail::log10_of(y_Y, x_Y.size());
    sorted_ = math::detail::ascending(lx_);
    intervals_ = math::detail::Intervals(lx_);
    if (!sorted_) index_by_value();
  }

  // A table on the same abscissae as `same_x`, whose logarithms it reuses.
  Log10xyTable(const Log10xyTable& same_x, const Eigen::VectorXd& y_Y)
      : lx_(same_x.lx_),
        sorted_(same_x.sorted_),
        intervals_(same_x.intervals_),
        tree_(same_x.tree_) {
    orvane::detail::require(y_Y.size() >= lx_.size(),
                            "y_Y: must have at least as many entries as x_Y");
    ly_ = math::detail::log10_of(y_Y, lx_.size());
  }

  Eigen::Index size() const { return lx_.size(); }
  const Eigen::VectorXd& log10_x() const { return lx_; }
  // Abscissae in ascending order (equal neighbours allowed).
  bool sorted() const { return sorted_; }

  // Node nearest to lx = log10(x) (lowest index among equal distances).
  Eigen::Index nearest(double lx) const {
    if (sorted_) return math::detail::nearest_node_sorted(lx_, lx);
    if (tree_.empty()) return math::detail::nearest_node_scan(lx_, lx);
    return nearest_by_value(lx);
  }

  // For points met in ascending order of lx on a sorted table: moves h, the
  // first node with log10 x >= lx, forward from its value for the previous
  // point, and returns the nearest node from it.
  Eigen::Index nearest_ascending(double lx, Eigen::Index& h) const {
    while (h < lx_.size() && lx_(h) < lx) ++h;
    return math::detail::nearest_from(lx_, lx, h);
  }

  // The same for points met in descending order of lx (h starts at size()).
  Eigen::Index nearest_descending(double lx, Eigen::Index& h) const {
    while (h > 0 && !(lx_(h - 1) < lx)) --h;
    return math::detail::nearest_from(lx_, lx, h);
  }

  // Bracket of lx = log10(x) with the nearest node k given, the same for
  // every table on these abscissae.
  math::detail::Bracket bracket(double lx, Eigen::Index k) const {
    return math::detail::bracket_at(lx_, lx, k, intervals_);
  }

  // Value in bracket b; 0.0 outside.
  double at(const math::detail::Bracket& b) const {
    bool inside;
    const double v = math::detail::linear_at(ly_, b, inside);
    return inside ? std::pow(10.0, v) : 0.0;
  }

  // Value at lx = log10(x) with the nearest node k given; 0.0 outside.
  double at(double lx, Eigen::Index k) const { return at(bracket(lx, k)); }

  double f(double x) const {
    const double lx = std::log10(x);
    return at(lx, nearest(lx));
  }

  // f at every point; points in ascending or descending order share one
  // walk through the table.
  Eigen::VectorXd f_X(const Eigen::VectorXd& x_X) const {
    const Eigen::Index n = x_X.size();
    Eigen::VectorXd out(n);
    if (n == 0) return out;
    const Eigen::VectorXd lx = math::detail::log10_of(x_X, n);
    bool up = sorted_, down = sorted_;
    for (Eigen::Index j = 1; (up || down) && j < n; ++j) {
      up = up && lx(j - 1) <= lx(j);
      down = down && lx(j - 1) >= lx(j);
    }
    for (Eigen::Index j = 0; (up || down) && j < n; ++j)
      if (std::isnan(lx(j))) up = down = false;
    if (up) {
      Eigen::Index h = 0;
      for (Eigen::Index j = 0; j < n; ++j) out(j) = at(lx(j), nearest_ascending(lx(j), h));
    } else if (down) {
      Eigen::Index h = lx_.size();
      for (Eigen::Index j = 0; j < n; ++j) out(j) = at(lx(j), nearest_descending(lx(j), h));
    } else {
      for (Eigen::Index j = 0; j < n; ++j) out(j) = at(lx(j), nearest(lx(j)));
    }
    return out;
  }

 private:
  // Node indices in ascending order of log10 x, equal values in index order
  // (tables that step back), kept as the leaves tree_[n + m] of a tree of
  // minima over positions m in that order (tree_[p] the lowest index below
  // p), so that the lowest index over any run of positions takes logarithmic
  // time; left empty, for the full scan, where a log10 x is not finite.
  void index_by_value() {
    for (Eigen::Index j = 0; j < lx_.size(); ++j)
      if (!std::isfinite(lx_(j))) return;
    const std::size_t n = static_cast<std::size_t>(lx_.size());
    tree_.resize(2 * n);
    std::iota(tree_.begin() + n, tree_.end(), Eigen::Index(0));
    std::stable_sort(tree_.begin() + n, tree_.end(),
                     [&](Eigen::Index a, Eigen::Index b) { return lx_(a) < lx_(b); });
    for (std::size_t p = n - 1; p > 0; --p) tree_[p] = std::min(tree_[2 * p], tree_[2 * p + 1]);
  }

  // Lowest node index over the positions [lo, hi) in value order.
  Eigen::Index lowest_index(std::size_t lo, std::size_t hi) const {
    const std::size_t n = tree_.size() / 2;
    Eigen::Index k = lx_.size();
    for (lo += n, hi += n; lo < hi; lo /= 2, hi /= 2) {
      if (lo & 1) k = std::min(k, tree_[lo++]);
      if (hi & 1) k = std::min(k, tree_[--hi]);
    }
    return k;
  }

  // The node of the full scan (smallest rounded distance, lowest index among
  // equal ones) by bisection over the nodes in value order: rounded distances
  // fall towards lx from below and rise from above, so the nodes at the
  // smallest distance are the runs of equal distance next to the insertion
  // point, each found by bisection, and the lowest index among them is the
  // answer.
  Eigen::Index nearest_by_value(double lx) const {
    if (std::isnan(lx)) return 0;
    const std::size_t n = tree_.size() / 2;
    const auto distance = [&](std::size_t m) { return std::abs(lx_(tree_[n + m]) - lx); };
    const double inf = std::numeric_limits<double>::infinity();
    const std::size_t at = math::detail::first_where(  // first position with value >= lx
        std::size_t(0), n, [&](std::size_t m) { return !(lx_(tree_[n + m]) < lx); });
    const double d_below = at > 0 ? distance(at - 1) : inf;
    const double d_above = at < n ? distance(at) : inf;
    const double best = std::min(d_below, d_above);
    // No distance on either side is below best: the run is where it is at most best.
    const std::size_t lo =
        d_below == best
            ? math::detail::first_where(std::size_t(0), at,
                                        [&](std::size_t m) { return distance(m) <= best; })
            : at;
    const std::size_t hi =
        d_above == best
            ? math::detail::first_where(at, n, [&](std::size_t m) { return distance(m) > best; })
            : at;
    return lowest_index(lo, hi);
  }

  Eigen::VectorXd lx_, ly_;
  bool sorted_ = true;
  math::detail::Intervals intervals_;
  std::vector<Eigen::Index> tree_;
};

}  // namespace detail
}  // namespace transition
}  // namespace orvane
