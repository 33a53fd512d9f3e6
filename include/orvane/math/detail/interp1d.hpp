// Linear 1-D interpolation core shared by every scheme: nearest-node
// bracketing and the weighted two-point form.
#pragma once

#include <cmath>
#include <cstddef>

#include <Eigen/Dense>

#include "../../detail/require.hpp"

namespace orvane {
namespace math {
namespace detail {

inline void require_table(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y) {
  orvane::detail::require(x_Y.size() > 0, "x_Y: the table needs at least one node");
  orvane::detail::require(y_Y.size() >= x_Y.size(),
                          "y_Y: must have at least as many entries as x_Y");
}

// True when the abscissae are strictly ascending.
inline bool strictly_ascending(const Eigen::VectorXd& x_Y) {
  for (Eigen::Index j = 1; j < x_Y.size(); ++j)
    if (!(x_Y(j - 1) < x_Y(j))) return false;
  return true;
}

// Index of the node nearest to x, smallest |x_Y(j) - x| over the whole
// table, the lowest index among equal distances.
inline Eigen::Index nearest_node_scan(const Eigen::VectorXd& x_Y, double x) {
  Eigen::Index k = 0;
  double best = std::abs(x_Y(0) - x);
  for (Eigen::Index j = 1; j < x_Y.size(); ++j) {
    const double d = std::abs(x_Y(j) - x);
    if (d < best) {
      best = d;
      k = j;
    }
  }
  return k;
}

// The same node for a strictly ascending table, by bisection. Rounded
// distances are monotone on either side of x, so the minimum lies next to
// the insertion point; equal rounded distances below x are walked down to
// the lowest index, as the full scan would choose.
inline Eigen::Index nearest_node_sorted(const Eigen::VectorXd& x_Y, double x) {
  const Eigen::Index n = x_Y.size();
  if (std::isnan(x)) return 0;
  Eigen::Index lo = 0, hi = n;  // first index with x_Y(j) >= x
  while (lo < hi) {
    const Eigen::Index mid = lo + (hi - lo) / 2;
    if (x_Y(mid) < x) lo = mid + 1; else hi = mid;
  }
  const Eigen::Index j = lo;
  if (j == 0) return 0;
  Eigen::Index k = j - 1;
  if (j < n && std::abs(x_Y(j) - x) < std::abs(x_Y(k) - x)) return j;
  const double best = std::abs(x_Y(k) - x);
  while (k > 0 && std::abs(x_Y(k - 1) - x) == best) --k;
  return k;
}

// Linear interpolation at x over the first n = size(x_Y) nodes, with the
// node index k nearest to x given. Sets `inside` to false (and returns 0.0)
// for a point outside the table.
inline double linear_at(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, double x,
                        Eigen::Index k, bool& inside) {
  const Eigen::Index n = x_Y.size();
  inside = true;
  if (x < x_Y(0) || x > x_Y(n - 1)) {
    inside = false;
    return 0.0;
  }
  if (x == x_Y(n - 1)) return y_Y(n - 1);
  if (n < 2) return std::nan("");  // only a NaN point reaches here
  Eigen::Index i = (x < x_Y(k)) ? k - 1 : k;
  if (i < 0) i = 0;
  if (i > n - 2) i = n - 2;
  // Repeated abscissae: move past equal nodes so that the interval has a
  // width (forward first, backward at the end of the table).
  while (x_Y(i + 1) == x_Y(i) && i + 1 < n - 1) ++i;
  while (x_Y(i + 1) == x_Y(i) && i > 0) --i;
  const double w_lo = x_Y(i + 1) - x;
  const double w_hi = x - x_Y(i);
  const double width = x_Y(i + 1) - x_Y(i);
  if (width == 0.0) return y_Y(i);
  // A node whose weight is zero takes no part, so a point on a node gives
  // that node's value even where its neighbour is -inf (log of zero).
  double sum;
  if (w_hi == 0.0)
    sum = y_Y(i) * w_lo;
  else if (w_lo == 0.0)
    sum = y_Y(i + 1) * w_hi;
  else
    sum = y_Y(i) * w_lo + y_Y(i + 1) * w_hi;
  return sum / width;
}

inline double linear_at(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, double x,
                        bool& inside) {
  return linear_at(x_Y, y_Y, x, nearest_node_scan(x_Y, x), inside);
}

// Applies `point(x, inside_value)` over x_X with the nearest-node search
// chosen once for the table.
template <class Transform>
Eigen::VectorXd linear_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                         const Eigen::VectorXd& x_X, Transform finish) {
  Eigen::VectorXd out(x_X.size());
  if (x_X.size() == 0) return out;
  const bool sorted = strictly_ascending(x_Y);
  for (Eigen::Index j = 0; j < x_X.size(); ++j) {
    const double x = x_X(j);
    const Eigen::Index k = sorted ? nearest_node_sorted(x_Y, x) : nearest_node_scan(x_Y, x);
    bool inside;
    const double v = linear_at(x_Y, y_Y, x, k, inside);
    out(j) = finish(v, inside);
  }
  return out;
}

inline Eigen::VectorXd log10_of(const Eigen::VectorXd& v, Eigen::Index n) {
  Eigen::VectorXd out(n);
  for (Eigen::Index j = 0; j < n; ++j) out(j) = std::log10(v(j));
  return out;
}

// One scheme: linear interpolation after log10 of the abscissae (LogX) and/or
// of the values (LogY); a log value is raised back as a power of ten, and a
// point outside the table gives 0.0 in every scheme.
template <bool LogX, bool LogY>
double scheme_f(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, double x) {
  require_table(x_Y, y_Y);
  Eigen::VectorXd lx, ly;
  const Eigen::VectorXd& xs = LogX ? (lx = log10_of(x_Y, x_Y.size())) : x_Y;
  const Eigen::VectorXd& ys = LogY ? (ly = log10_of(y_Y, x_Y.size())) : y_Y;
  bool inside;
  const double v = linear_at(xs, ys, LogX ? std::log10(x) : x, inside);
  if (!LogY) return v;
  return inside ? std::pow(10.0, v) : 0.0;
}

template <bool LogX, bool LogY>
Eigen::VectorXd scheme_f_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                           const Eigen::VectorXd& x_X) {
  if (x_X.size() == 0) return Eigen::VectorXd(0);
  require_table(x_Y, y_Y);
  Eigen::VectorXd lx, ly, lp;
  const Eigen::VectorXd& xs = LogX ? (lx = log10_of(x_Y, x_Y.size())) : x_Y;
  const Eigen::VectorXd& ys = LogY ? (ly = log10_of(y_Y, x_Y.size())) : y_Y;
  const Eigen::VectorXd& ps = LogX ? (lp = log10_of(x_X, x_X.size())) : x_X;
  return linear_X(xs, ys, ps, [](double v, bool inside) {
    if (!LogY) return v;
    return inside ? std::pow(10.0, v) : 0.0;
  });
}

}  // namespace detail
}  // namespace math
}  // namespace orvane
