// Linear 1-D interpolation core shared by every scheme: nearest-node
// bracketing and the weighted two-point form.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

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

// True when the abscissae ascend, equal neighbours allowed (no NaN).
inline bool ascending(const Eigen::VectorXd& x_Y) {
  for (Eigen::Index j = 1; j < x_Y.size(); ++j)
    if (!(x_Y(j - 1) <= x_Y(j))) return false;
  return true;
}

// First index in [lo, hi) at which `holds` is true, for a predicate that is
// false up to some index and true from there on (hi if it never holds).
template <class Index, class Predicate>
Index first_where(Index lo, Index hi, Predicate holds) {
  while (lo < hi) {
    const Index mid = lo + (hi - lo) / 2;
    if (holds(mid)) hi = mid; else lo = mid + 1;
  }
  return lo;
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

// The node of the full scan in an ascending table, from j, the first node
// with x_Y(j) >= x. Rounded distances are monotone on either side of x, so
// the minimum lies next to j: j where it is strictly nearer, otherwise the
// first of the nodes below j at the distance of node j - 1, a run ending
// there (equal nodes among them), found by bisection.
inline Eigen::Index nearest_from(const Eigen::VectorXd& x_Y, double x, Eigen::Index j) {
  if (j == 0) return 0;
  const Eigen::Index k = j - 1;
  if (j < x_Y.size() && std::abs(x_Y(j) - x) < std::abs(x_Y(k) - x)) return j;
  const double best = std::abs(x_Y(k) - x);
  return first_where(Eigen::Index(0), k,
                     [&](Eigen::Index m) { return std::abs(x_Y(m) - x) == best; });
}

// The node of nearest_node_scan for an ascending table, by bisection.
inline Eigen::Index nearest_node_sorted(const Eigen::VectorXd& x_Y, double x) {
  if (std::isnan(x)) return 0;
  return nearest_from(x_Y, x, first_where(Eigen::Index(0), x_Y.size(), [&](Eigen::Index m) {
                        return !(x_Y(m) < x);
                      }));
}

// Interval [x_Y(i), x_Y(i+1)] of interpolation for a bracket starting at
// node i (0 <= i <= n-2). Repeated abscissae: the bracket moves past the
// nodes equal to x_Y(i), forward to the last of them, or, where they run to
// the end of the table, backward to the node before the first of them (node
// 0 when they fill the table): never a zero-width interval while the table
// has two different nodes. Found for every node once per table.
class Intervals {
 public:
  Intervals() = default;

  explicit Intervals(const Eigen::VectorXd& x_Y) {
    const Eigen::Index n = x_Y.size();
    bool repeated = false;
    for (Eigen::Index j = 1; !repeated && j < n; ++j) repeated = x_Y(j - 1) == x_Y(j);
    if (!repeated) return;  // every node starts its own interval
    Eigen::Index a = n - 1;  // first node of the run that ends the table
    while (a > 0 && x_Y(a - 1) == x_Y(a)) --a;
    to_.resize(static_cast<std::size_t>(n - 1));
    for (Eigen::Index i = n - 2; i >= 0; --i) {
      Eigen::Index& to = to_[static_cast<std::size_t>(i)];
      if (i >= a)
        to = std::max<Eigen::Index>(a - 1, 0);
      else
        to = x_Y(i + 1) == x_Y(i) ? to_[static_cast<std::size_t>(i + 1)] : i;
    }
  }

  Eigen::Index operator()(Eigen::Index i) const {
    return to_.empty() ? i : to_[static_cast<std::size_t>(i)];
  }

 private:
  std::vector<Eigen::Index> to_;  // empty where no two neighbours are equal
};

// Where x falls on the abscissae: outside the table, on a node that gives
// its value (node i), or between nodes i and i + 1 with weights w_lo and
// w_hi over width (a node of zero weight takes no part). It depends on the
// abscissae only, so tables on the same ones share it.
struct Bracket {
  enum Form { outside, node, none, lo, hi, both } form;
  Eigen::Index i;
  double w_lo, w_hi, width;
};

// The bracket of x over the first n = size(x_Y) nodes, with the node index k
// nearest to x and the intervals of the table given.
inline Bracket bracket_at(const Eigen::VectorXd& x_Y, double x, Eigen::Index k,
                          const Intervals& intervals) {
  const Eigen::Index n = x_Y.size();
  if (x < x_Y(0) || x > x_Y(n - 1)) return {Bracket::outside, 0, 0.0, 0.0, 0.0};
  if (x == x_Y(n - 1)) return {Bracket::node, n - 1, 0.0, 0.0, 0.0};
  if (n < 2) return {Bracket::none, 0, 0.0, 0.0, 0.0};  // only a NaN point reaches here
  Eigen::Index i = (x < x_Y(k)) ? k - 1 : k;
  if (i < 0) i = 0;
  if (i > n - 2) i = n - 2;
  i = intervals(i);
  const double w_lo = x_Y(i + 1) - x;
  const double w_hi = x - x_Y(i);
  const double width = x_Y(i + 1) - x_Y(i);
  if (width == 0.0) return {Bracket::node, i, 0.0, 0.0, 0.0};
  // A node whose weight is zero takes no part, so a point on a node gives
  // that node's value even where its neighbour is -inf (log of zero).
  const Bracket::Form form = w_hi == 0.0 ? Bracket::lo : w_lo == 0.0 ? Bracket::hi : Bracket::both;
  return {form, i, w_lo, w_hi, width};
}

// Linear interpolation of y_Y in bracket b. Sets `inside` to false (and
// returns 0.0) for a point outside the table.
inline double linear_at(const Eigen::VectorXd& y_Y, const Bracket& b, bool& inside) {
  inside = b.form != Bracket::outside;
  switch (b.form) {
    case Bracket::outside: return 0.0;
    case Bracket::node: return y_Y(b.i);
    case Bracket::none: return std::nan("");
    case Bracket::lo: return y_Y(b.i) * b.w_lo / b.width;
    case Bracket::hi: return y_Y(b.i + 1) * b.w_hi / b.width;
    default: return (y_Y(b.i) * b.w_lo + y_Y(b.i + 1) * b.w_hi) / b.width;
  }
}

// Linear interpolation at x over the first n = size(x_Y) nodes, with the
// node index k nearest to x and the intervals of the table given. Sets
// `inside` to false (and returns 0.0) for a point outside the table.
inline double linear_at(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, double x,
                        Eigen::Index k, const Intervals& intervals, bool& inside) {
  return linear_at(y_Y, bracket_at(x_Y, x, k, intervals), inside);
}

inline double linear_at(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y, double x,
                        bool& inside) {
  return linear_at(x_Y, y_Y, x, nearest_node_scan(x_Y, x), Intervals(x_Y), inside);
}

// Applies `point(x, inside_value)` over x_X with the nearest-node search
// chosen once for the table.
template <class Transform>
Eigen::VectorXd linear_X(const Eigen::VectorXd& x_Y, const Eigen::VectorXd& y_Y,
                         const Eigen::VectorXd& x_X, Transform finish) {
  Eigen::VectorXd out(x_X.size());
  if (x_X.size() == 0) return out;
  const bool sorted = ascending(x_Y);
  const Intervals intervals(x_Y);
  for (Eigen::Index j = 0; j < x_X.size(); ++j) {
    const double x = x_X(j);
    const Eigen::Index k = sorted ? nearest_node_sorted(x_Y, x) : nearest_node_scan(x_Y, x);
    bool inside;
    const double v = linear_at(x_Y, y_Y, x, k, intervals, inside);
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
