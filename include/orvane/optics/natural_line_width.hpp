// Natural (Lorentz) width of a line: Delta_nu_L = A_ji / (2 pi).
#pragma once

namespace orvane {
namespace optics {
namespace natural_line_width {

// 2 pi.
constexpr double pi_2 = 6.283185307179586;

inline double Delta_nu_L(const double& A_ji) { return A_ji / pi_2; }

}  // namespace natural_line_width
}  // namespace optics
}  // namespace orvane
