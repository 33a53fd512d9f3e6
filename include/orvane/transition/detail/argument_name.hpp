// Names of list arguments in the messages of the size checks. The one-point
// and ion forms name an argument alone ("R_ZKK"); the point forms name the
// entry at fault with its indices: "R_XZKK[3]" for point 3 of a point list,
// "R_XZKK[3][1]" for ion 1 of that point, "E_ZK[1]" for ion 1 of a list that
// every point shares. Names are formatted only when a check fails.
#pragma once

#include <cstddef>
#include <string>

#include "../../detail/require.hpp"

namespace orvane {
namespace transition {
namespace detail {

class ArgumentName {
 public:
  // The argument alone, whichever of its entries is at fault.
  static ArgumentName plain(const char* name) { return ArgumentName(name, Kind::plain, 0); }
  // A list of ions shared by every point: entries by ion index.
  static ArgumentName ions(const char* name) { return ArgumentName(name, Kind::ions, 0); }
  // Point x of a point list: its entries by ion index.
  static ArgumentName point(const char* name, std::size_t x) {
    return ArgumentName(name, Kind::point, x);
  }

  // The list itself (point x of a point list).
  std::string operator()() const {
    return kind_ == Kind::point ? orvane::detail::entry(name_, x_) : std::string(name_);
  }

  // Its entry z (ion z).
  std::string operator()(std::size_t z) const {
    switch (kind_) {
      case Kind::ions: return orvane::detail::entry(name_, z);
      case Kind::point: return orvane::detail::entry(name_, x_, z);
      default: return std::string(name_);
    }
  }

 private:
  enum class Kind { plain, ions, point };
  ArgumentName(const char* name, Kind kind, std::size_t x) : name_(name), kind_(kind), x_(x) {}

  const char* name_;
  Kind kind_;
  std::size_t x_;
};

}  // namespace detail
}  // namespace transition
}  // namespace orvane
