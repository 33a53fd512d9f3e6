// Area submodule orvane.population and its topics, in tree order.
#include <vector>

#include <pybind11/eigen.h>
#include <pybind11/stl.h>

#include <orvane/population/balance_equation.hpp>
#include <orvane/population/boltzmann_distribution.hpp>
#include <orvane/population/saha_ionization_equation.hpp>

#include "in_place.hpp"
#include "point_buffers.hpp"
#include "registration.hpp"
#if ORVANE_LU_AVX2
#include "lu_avx2.hpp"
#endif

namespace orvane_python {

namespace {

namespace be = orvane::population::balance_equation;

// Solver of the balance-equation step: elimination without pivoting window by
// window where I - dt Q is diagonally dominant with non-positive off-diagonal
// entries, else Eigen's partial-pivoting LU; each built for AVX2 + FMA where
// the processor has both, the baseline build otherwise. The row
// transpositions of the baseline solver serve as storage for both.
struct StepSolver {
#if ORVANE_LU_AVX2
  // Evaluated once, when a StepSolver is built. Both features are required because the kernels in
  // lu_avx2.hpp are built for AVX2 together with FMA.
  bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#endif
  // Serves every solve when AVX2 is unavailable. On the AVX2 path its fallback.P lends the
  // row-transposition storage that lu_solve_avx2 writes into.
  be::detail::DominantLuSolver<> baseline;
  // A is the step matrix, p the previous populations and q receives the result. The windows
  // describe the diagonal blocks that the no-pivot elimination works on.
  void operator()(Eigen::MatrixXd& A, const Eigen::VectorXd& p, Eigen::VectorXd& q,
                  const std::vector<orvane::population::detail::Window>& windows) {
#if ORVANE_LU_AVX2
    // The windowed elimination is tried only when window_lu::tiles accepts this window layout for
    // A's size. If solve_dominant_avx2 then returns false, the step falls through to the pivoting
    // LU below rather than returning.
    if (avx2) {
      if (orvane::population::detail::window_lu::tiles(A.rows(), windows.data(), windows.size()) &&
          solve_dominant_avx2(A.data(), A.rows(), windows.data(), windows.size(), p.data(), q.data()))
        return;
      // Sized to A.rows(), so lu_solve_avx2 has one index slot per row to record its
      // transpositions.
      baseline.fallback.P.resize(A.rows());
      lu_solve_avx2(A.data(), A.rows(), p.data(), q.data(), baseline.fallback.P.indices().data());
      return;
    }
#endif
    // Without AVX2 and FMA, or in a build without ORVANE_LU_AVX2, the baseline solver makes the
    // same choice between windowed elimination and partial-pivoting LU by itself.
    baseline(A, p, q, windows);
  }
};

// Point lists whose ndarray buffers are read in place for the duration of the call (see
// in_place.hpp).
template <class T>
using Points = in_place::Points<T>;
// Per-ion lists read in place in the same way.
template <class T>
using List = in_place::List<T>;

// Most functions here are bound straight from the library. Only the two n_t_plus_Delta_t forms are
// wrapped in lambdas, so that their rates arrive as in_place types and the step uses StepSolver.
void register_balance_equation(py::module_& m) {
  m.doc() = "NLTE electrons population calculation using balance equation.\n";
  // Taken together the docstrings describe a chain: S_KK builds S from the R matrices, Q_KK builds
  // Q from S, P_KK builds the operator from Q and Delta_t, and p_t_plus_Delta_t_K applies it to
  // p_K.
  m.def("Q_KK", &be::Q_KK,
        "Builds single transitions rates matrix Q from S.\n\n"
        ":param S_KK: Transitions rates matrix in s-1.\n"
        ":return: Single transitions rates matrix in s-1.\n",
        py::arg("S_KK"));
  m.def("P_KK", &be::P_KK,
        "Calculates single transition operator using transition rates matrix.\n\n"
        ":param Q_KK: Transition rates matrix in s-1.\n"
        ":param Delta_t: Time difference in s.\n"
        ":return: Transition operator in s-1.\n",
        py::arg("Q_KK"), py::arg("Delta_t"));
  m.def("p_t_plus_Delta_t_K", &be::p_t_plus_Delta_t_K,
        "Calculates current electrons populations single vector using previous\n"
        "electrons populations single vector and single transition operator P.\n\n"
        ":param p_K: Previous electrons population in 1.\n"
        ":param P_KK: Transition operator in s-1.\n"
        ":return: Single electrons population vector in 1.\n",
        py::arg("p_K"), py::arg("P_KK"));
  // Joins the per-ion vectors n_ZK into the single vector that p_t_plus_Delta_t_K takes.
  m.def("p_K", &be::p_K,
        "Builds single electrons population vector p_t from set of n_t vectors.\n\n"
        ":param n_ZK: Previous electrons population in 1.\n"
        ":return: Single electrons population vector in 1.\n",
        py::arg("n_ZK"));
  m.def("S_KK", &be::S_KK,
        "Builds single transitions rates matrix S from set of R matrices.\n\n"
        ":param R_ij_ZKK: Excitation transitions rates in s-1.\n"
        ":param R_ji_ZKK: De-excitation transitions rates in s-1.\n"
        ":param R_ik_ZK: Ionization transitions rates in s-1.\n"
        ":param R_ki_ZK: Recombination transitions rates in s-1.\n"
        ":return: Single transitions rates matrix in s-1.\n",
        py::arg("R_ij_ZKK"), py::arg("R_ji_ZKK"), py::arg("R_ik_ZK"), py::arg("R_ki_ZK"));
  // The rates are read in place (in_place.hpp).
  m.def("n_t_plus_Delta_t_ZK",
        [](const List<Eigen::VectorXd>& n_ZK, const List<Eigen::MatrixXd>& R_ij_ZKK,
           const List<Eigen::MatrixXd>& R_ji_ZKK, const List<Eigen::VectorXd>& R_ik_ZK,
           const List<Eigen::VectorXd>& R_ki_ZK, in_place::Real Delta_t) {
          // StepSolver goes in as a template argument, so the library's step solves with the AVX2
          // or baseline solver chosen above. Delta_t arrives as in_place::Real and is unwrapped
          // with .value.
          return be::detail::n_t_plus_Delta_t_ZK<StepSolver>(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK,
                                                             Delta_t.value);
        },
        "Calculates NLTE electrons population using balance equation.\n\n"
        ":param n_ZK: Previous electrons population in 1.\n"
        ":param R_ij_ZKK: Excitation transitions rates in s-1.\n"
        ":param R_ji_ZKK: De-excitation transitions rates in s-1.\n"
        ":param R_ik_ZK: Ionization transitions rates in s-1.\n"
        ":param R_ki_ZK: Recombination transitions rates in s-1.\n"
        ":param Delta_t: Time difference in s.\n"
        ":return: Electrons population in 1.\n",
        py::arg("n_ZK"), py::arg("R_ij_ZKK"), py::arg("R_ji_ZKK"), py::arg("R_ik_ZK"), py::arg("R_ki_ZK"),
        py::arg("Delta_t"));
  // The point form reads every rate list in place. x_X is used only for its number of points, as
  // its docstring says any vector of that shape will do.
  m.def("n_t_plus_Delta_t_XZK",
        [](const Eigen::VectorXd& x_X, const Points<Eigen::VectorXd>& n_t_XZK,
           const Points<Eigen::MatrixXd>& R_ij_XZKK, const Points<Eigen::MatrixXd>& R_ji_XZKK,
           const Points<Eigen::VectorXd>& R_ik_XZK, const Points<Eigen::VectorXd>& R_ki_XZK,
           in_place::Real Delta_t) {
          // Same solver choice as the single-point form, applied by the library to each point.
          return be::detail::n_t_plus_Delta_t_XZK<StepSolver>(x_X, n_t_XZK, R_ij_XZKK, R_ji_XZKK, R_ik_XZK,
                                                              R_ki_XZK, Delta_t.value);
        },
        "Calculates NLTE electrons population using balance equation across all\n"
        "spatial points.\n\n"
        ":param x_X: Any vector with shape corresponding to spatial points.\n"
        ":param n_t_XZK: Previous electrons population.\n"
        ":param R_ij_XZKK: Excitation transitions rates.\n"
        ":param R_ji_XZKK: De-excitation transitions rates.\n"
        ":param R_ik_XZK: Ionization transitions rates.\n"
        ":param R_ki_XZK: Recombination transitions rates.\n"
        ":param Delta_t: Time difference in s.\n"
        ":return: Electrons population in 1.\n",
        py::arg("x_X"), py::arg("n_t_XZK"), py::arg("R_ij_XZKK"), py::arg("R_ji_XZKK"), py::arg("R_ik_XZK"),
        py::arg("R_ki_XZK"), py::arg("Delta_t"));
}

// Only n_XZK is wrapped; n_K and n_ZK are bound by address.
void register_boltzmann_distribution(py::module_& m) {
  namespace bd = orvane::population::boltzmann_distribution;
  m.doc() = "LTE electrons population calculation.";
  m.def("n_K", &bd::n_K,
        "Calculates LTE electrons population using Boltzmann distribution.\n\n"
        ":param T: Temperature in K.\n"
        ":param g_K: Statistical weights in 1.\n"
        ":param E_K: Energies in eV.\n"
        ":return: Electrons population in 1.\n",
        py::arg("T"), py::arg("g_K"), py::arg("E_K"));
  m.def("n_ZK", &bd::n_ZK,
        "Calculates LTE electrons population using Boltzmann distribution.\n\n"
        ":param T: Temperature at coordinate x in K.\n"
        ":param g: Statistical weights in 1.\n"
        ":param E: Energies in eV.\n"
        ":return: Electrons population at point x in 1.\n",
        py::arg("T"), py::arg("g_ZK"), py::arg("E_ZK"));
  // The points go into one buffer per ion (point_buffers.hpp).
  m.def("n_XZK",
        [](const Eigen::VectorXd& T_X, const orvane::ElementList<Eigen::VectorXd>& g_ZK,
           const orvane::ElementList<Eigen::VectorXd>& E_ZK) {
          // The sink from point_buffers.hpp: each ion's values for all points go into one float64
          // buffer, so no array is allocated per value.
          PointBuffers<Eigen::VectorXd> n;
          // bd::detail::n_XZK fills the sink point by point, with ion shapes taken from the g_ZK
          // and E_ZK lists.
          bd::detail::n_XZK(T_X, g_ZK, E_ZK, n);
          // Returned by value, it goes to the type_caster in point_buffers.hpp. That caster calls
          // release, which yields a list per point of ndarray views onto the ion buffers, shown
          // under the PointList name in signatures.
          return n;
        },
        "Calculates LTE electrons population using Boltzmann distribution.\n\n"
        ":param T_X: Temperatures in K.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n"
        ":return: Electrons population in 1.\n",
        py::arg("T_X"), py::arg("g_ZK"), py::arg("E_ZK"));
}

// Every Saha function is bound by address, with no in-place arguments or buffered results.
void register_saha_ionization_equation(py::module_& m) {
  namespace sie = orvane::population::saha_ionization_equation;
  m.doc() = "LTE elements population calculation.\n";
  m.def("Sigma_Z", &sie::Sigma_Z,
        "Saha equation helper function.\n\n"
        ":param T: Temperature in K.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n"
        ":return: Helper quantities in 1.\n",
        py::arg("T"), py::arg("g_ZK"), py::arg("E_ZK"));
  m.def("Phi_Z", &sie::Phi_Z,
        "Elements population relations N_z / N_{z + 1}.\n\n"
        ":param T: Temperature in K.\n"
        ":param I_Z: Ionization energies in eV.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n"
        ":return: Relative elements populations in cm3.\n",
        py::arg("T"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  m.def("Pi_Z", &sie::Pi_Z,
        "Saha equation helper function.\n\n"
        ":param T: Temperature in K.\n"
        ":param N_e: Electron number density in cm-3.\n"
        ":param I_Z: Ionization energies in eV.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n"
        ":return: Helper quantities in 1.\n",
        py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  m.def("Sigma_Pi", &sie::Sigma_Pi,
        "Saha equation helper function.\n\n"
        ":param T: Temperature in K.\n"
        ":param N_e: Electron number density in cm-3.\n"
        ":param I_Z: Ionization energies in eV.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n"
        ":return: Helper quantity in 1.\n",
        py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  m.def("N_Z", &sie::N_Z,
        "Calculates LTE elements population using Saha equation.\n\n"
        ":param T: Temperature in K.\n"
        ":param N_e: Electron number density in cm-3.\n"
        ":param I_Z: Ionization energies in eV.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n"
        ":return: Elements populations in 1.\n",
        py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  m.def("n_ZK", &sie::n_ZK,
        "Calculates LTE electrons population using Saha equation.\n\n"
        ":param n_ZK: Per element electrons populations in 1.\n"
        ":param T: Temperature in K.\n"
        ":param N_e: Electron number density in cm-3.\n"
        ":param I_Z: Ionization energies in eV.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n"
        ":return: Electrons populations in 1.\n",
        py::arg("n_ZK"), py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  // Unlike the Boltzmann n_XZK above, this point form returns through the default casters.
  m.def("n_XZK", &sie::n_XZK,
        "Calculates LTE electrons population using Saha equation.\n\n"
        ":param n_XZK: Per element electrons populations in 1.\n"
        ":param T_X: Temperature in K.\n"
        ":param N_e_X: Electron number density in cm-3.\n"
        ":param I_Z: Ionization energies in eV.\n"
        ":param g_ZK: Statistical weights in 1.\n"
        ":param E_ZK: Energies in eV.\n"
        ":return: Electrons populations in 1.\n",
        py::arg("n_XZK"), py::arg("T_X"), py::arg("N_e_X"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
}

}  // namespace

// Each topic keeps its own named handle here. The order of the three calls fixes the order of the
// submodule attributes.
void register_population(py::module_& m) {
  py::module_ area = m.def_submodule("population");
  py::module_ balance_equation = area.def_submodule("balance_equation");
  register_balance_equation(balance_equation);
  py::module_ boltzmann_distribution = area.def_submodule("boltzmann_distribution");
  register_boltzmann_distribution(boltzmann_distribution);
  py::module_ saha_ionization_equation = area.def_submodule("saha_ionization_equation");
  register_saha_ionization_equation(saha_ionization_equation);
}

}  // namespace orvane_python
