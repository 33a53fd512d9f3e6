// Precondition checks on sizes: a call that would read or write outside its
// arguments is rejected with std::invalid_argument (ValueError in Python).
#pragma once

#include <stdexcept>
#include <string>

namespace orvane {
namespace detail {

// Throws std::invalid_argument with `message` (which names the argument)
// unless `ok` holds.
inline void require(bool ok, const char* message) {
  if (!ok) throw std::invalid_argument(message);
}

inline void require(bool ok, const std::string& message) {
  if (!ok) throw std::invalid_argument(message);
}

}  // namespace detail
}  // namespace orvane
