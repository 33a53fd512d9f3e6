// A diagonal window of the balance-equation matrix I - dt Q: the levels
// [o, o + n), of which the first e are eliminated by it; n = e + 1 when its
// last level is shared with the next window (the first level of the next
// ion), n = e otherwise. A plain struct of standard types, so that sources
// built for other instruction sets can share it without sharing code.
#pragma once

#include <cstddef>

namespace orvane {
namespace population {
namespace detail {

struct Window {
  std::ptrdiff_t o, n, e;
};

}  // namespace detail
}  // namespace population
}  // namespace orvane
