// Built-in spectra: fixed 2 x N tables filled from stored rows, and the
// conversion from photon irradiance to spectral irradiance.
#pragma once

#include <Eigen/Dense>

namespace orvane {
namespace spectrum {
namespace detail {

template <int N>
using Table = Eigen::Matrix<double, 2, N>;

// Writes `count` stored pairs (row0[j], row1[j]) into columns first, first+1, ...
template <int N>
void copy_columns(Table<N>& table, int first, const double* row0, const double* row1,
                  int count) {
  for (int j = 0; j < count; ++j) {
    table(0, first + j) = row0[j];
    table(1, first + j) = row1[j];
  }
}

// A fresh table of the rows `Stored::lambda` and `Stored::E_q` (N columns).
template <class Stored>
Table<Stored::N> table() {
  Table<Stored::N> E;
  copy_columns(E, 0, Stored::lambda, Stored::E_q, Stored::N);
  return E;
}

// Photon irradiance E_q (s-1 cm-2 A-1) against wavelength (A) to spectral
// irradiance F (W m-2 nm-1) against wavelength (nm):
//   lambda_nm = lambda_A * 0.1,  F = (C / lambda_nm) * E_q,
// C = h c (1.9864458571489286e-25 J m) * 1e14: a photon of lambda nm carries
// C * 1e-14 / lambda J, and per cm2 per A becomes per m2 per nm by 1e5.
template <int N>
Table<N> to_F_lambda(const Table<N>& E) {
  constexpr double C = 1.9864458571489286e-11;
  Table<N> F;
  for (int j = 0; j < N; ++j) {
    F(0, j) = E(0, j) * 0.1;
    F(1, j) = (C / F(0, j)) * E(1, j);
  }
  return F;
}

}  // namespace detail
}  // namespace spectrum
}  // namespace orvane
