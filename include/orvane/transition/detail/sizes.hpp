// Size checks shared by the transition rates. Their messages name the
// argument at fault: the one-point and ion forms name it alone ("R_ZKK"); the
// point forms name the entry with its indices, "R_XZKK[3]" for point 3 of a
// point list, "R_XZKK[3][1]" for ion 1 of that point, "E_ZK[1]" for ion 1 of
// a list that every point shares. Messages are formatted only on failure.
#pragma once

#include <cstddef>
#include <string>

#include <Eigen/Dense>

#include "../../detail/require.hpp"
#include "../../types.hpp"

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

// A matrix over the pairs of K terms (a value or a view) is at least K by K
// (a one-term ion reads none of it).
template <class Matrix>
bool square_enough(const Matrix& M, Eigen::Index K) {
  return K < 2 || (M.rows() >= K && M.cols() >= K);
}

// E_K, entry z of E, has an energy for every weight of g_K (named g_name).
inline void require_term_energies(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                                  const char* g_name, const ArgumentName& E, std::size_t z) {
  orvane::detail::require(E_K.size() >= g_K.size(), [&] {
    return E(z) + ": needs at least as many entries as " + g_name;
  });
}

// Energies and a matrix over the term pairs of one ion (entry z of E and M).
inline void require_pair_matrix(const Eigen::VectorXd& g_K, const Eigen::VectorXd& E_K,
                                const Eigen::MatrixXd& M_KK, const char* g_name,
                                const ArgumentName& E, const ArgumentName& M, std::size_t z) {
  require_term_energies(g_K, E_K, g_name, E, z);
  orvane::detail::require(square_enough(M_KK, g_K.size()),
                          [&] { return M(z) + ": needs K by K entries"; });
}

// Energies and matrices over the term pairs of every ion of g_ZK.
inline void require_pair_matrices(const ElementList<Eigen::VectorXd>& g_ZK,
                                  const ElementList<Eigen::VectorXd>& E_ZK,
                                  const ElementList<Eigen::MatrixXd>& M_ZKK, const ArgumentName& E,
                                  const ArgumentName& M) {
  orvane::detail::require(E_ZK.size() >= g_ZK.size(), [&] {
    return E() + ": needs at least as many entries as g_ZK";
  });
  orvane::detail::require(M_ZKK.size() >= g_ZK.size(), [&] {
    return M() + ": needs at least as many entries as g_ZK";
  });
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    require_pair_matrix(g_ZK[z], E_ZK[z], M_ZKK[z], "g_ZK", E, M, z);
}

// E_ZK has an entry for every ion of g_ZK, each with an energy for every term.
inline void require_energies(const ElementList<Eigen::VectorXd>& g_ZK,
                             const ElementList<Eigen::VectorXd>& E_ZK, const ArgumentName& E) {
  orvane::detail::require(E_ZK.size() >= g_ZK.size(), [&] {
    return E() + ": needs at least as many entries as g_ZK";
  });
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    orvane::detail::require(E_ZK[z].size() >= g_ZK[z].size(), [&] {
      return E(z) + ": each entry needs at least as many entries as that of g_ZK";
    });
}

}  // namespace detail
}  // namespace transition
}  // namespace orvane
