// Precondition checks on sizes: a call that would read or write outside its
// arguments is rejected with std::invalid_argument (ValueError in Python).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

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

// Same, with the message built only on failure: `message()` returns it.
// Checks inside point loops use this form, so the success path formats nothing.
template <class F, class = std::enable_if_t<std::is_invocable_r_v<std::string, const F&>>>
inline void require(bool ok, const F& message) {
  if (!ok) throw std::invalid_argument(message());
}

// Name of one entry of a nested argument in messages: "n_XZK[3]", "n_XZK[3][0]".
inline std::string entry(const char* name, std::size_t x) {
  return std::string(name) + "[" + std::to_string(x) + "]";
}

inline std::string entry(const char* name, std::size_t x, std::size_t z) {
  return entry(name, x) + "[" + std::to_string(z) + "]";
}

}  // namespace detail
}  // namespace orvane
