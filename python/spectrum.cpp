// Area submodule orvane.spectrum and its 13 topics, in tree order.
#include <pybind11/eigen.h>

#include "orvane/spectrum/gj_3470_pelandre.hpp"
#include "orvane/spectrum/gj_436_ruvello.hpp"
#include "orvane/spectrum/gj_436_ruvello_2.hpp"
#include "orvane/spectrum/hat_p_11_dor_mekkal.hpp"
#include "orvane/spectrum/hd_189733_ruvello.hpp"
#include "orvane/spectrum/hd_209458_ferl.hpp"
#include "orvane/spectrum/hd_209458_ruvello.hpp"
#include "orvane/spectrum/hd_73583_tesk.hpp"
#include "orvane/spectrum/hd_85512_muscles.hpp"
#include "orvane/spectrum/kelt_9_ruvello.hpp"
#include "orvane/spectrum/sun_mireth.hpp"
#include "orvane/spectrum/sun_welmara.hpp"
#include "orvane/spectrum/wasp_80_ferl_ruvello.hpp"
#include "registration.hpp"

// Function docstrings: the source line, then the axes of each form.
#define ORVANE_E_Q_DOC(source)                                                   \
  source "\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n"       \
         "  - 1: Spectral irradiance in s-1 cm-2 A-1.\n"                         \
         "- Axis 1: Bivariate pair index (column).\n"
// Both docstring macros rely on adjacent-literal concatenation, so source must be a string literal
// and not a pointer variable. This macro gives the same axis layout as ORVANE_E_Q_DOC, only in nm
// and W m-2 nm-1.
#define ORVANE_F_DOC(source)                                                     \
  source "\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n"      \
         "  - 1: Spectral irradiance in W m-2 nm-1.\n"                           \
         "- Axis 1: Bivariate pair index (column).\n"

namespace orvane_python {

namespace {

namespace sp = orvane::spectrum;

// One topic: submodule docstring, then E_q_lambda_vs_lambda, then
// F_lambda_vs_lambda.
template <int N>
void define(py::module_& area, const char* name, const char* doc,
            Eigen::Matrix<double, 2, N> (*E_q)(), const char* E_q_doc,
            Eigen::Matrix<double, 2, N> (*F)(), const char* F_doc) {
  // N is deduced from both function-pointer types, so E_q and F must return matrices with the same
  // column count or the call fails to compile. Each topic becomes one submodule of area.
  py::module_ m = area.def_submodule(name);
  // The free-text description of the spectrum becomes the submodule's docstring, unchanged.
  m.doc() = doc;
  // Both functions take no arguments. pybind11/eigen.h turns the returned 2 x N matrix into an
  // ndarray of shape (2, N): row 0 holds wavelengths, row 1 the irradiance, one column per pair.
  m.def("E_q_lambda_vs_lambda", E_q, E_q_doc);
  // Bound in the same way as E_q, with the docstring built by ORVANE_F_DOC.
  m.def("F_lambda_vs_lambda", F, F_doc);
}

// The one token name is used twice: stringized as the submodule name, and as the namespace
// sp::name whose two functions are bound. A submodule is therefore always named after its
// namespace. The macro also relies on a variable area in scope, so it only works inside
// register_spectrum.
#define ORVANE_SPECTRUM(name, source, doc)                                         \
  define(area, #name, doc, &sp::name::E_q_lambda_vs_lambda, ORVANE_E_Q_DOC(source), \
         &sp::name::F_lambda_vs_lambda, ORVANE_F_DOC(source))

}  // namespace

// All topics hang off orvane.spectrum. The macro calls below create them in the order written.
void register_spectrum(py::module_& m) {
  py::module_ area = m.def_submodule("spectrum");
  // The source text appears twice: through the macro it heads both function docstrings, and it is
  // repeated as the first line of the submodule description.
  ORVANE_SPECTRUM(gj_436_ruvello_2, "GJ 436 XUV spectrum by Ruvello (private communication).",
                  "GJ 436 XUV spectrum by Ruvello (private communication).\n"
                  "Total energy at <912 A is 0.86 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy at 1000-3000 A is 2.72 erg/cm^2/s at R=1 a.u.\n"
                  "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)");
  ORVANE_SPECTRUM(gj_436_ruvello, "GJ 436 XUV spectrum by Ruvello (private communication).",
                  "GJ 436 XUV spectrum by Ruvello (private communication).\n"
                  "Total energy is 0.86 erg/cm^2/s at R=1 a.u.\n"
                  "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)\n");
  // Each later call follows the same pattern; only the namespace token and the two strings change.
  ORVANE_SPECTRUM(gj_3470_pelandre,
                  "GJ 3470 XUV spectrum by Pelandre+2018 (<1200 A), Ferl+2016 (>1200 A).",
                  "GJ 3470 XUV spectrum by Pelandre+2018 (<1200 A), Ferl+2016 (>1200 A).\n"
                  "Total energy below 912 A is 4.91 erg/cm^2 at R=1 a.u.\n");
  ORVANE_SPECTRUM(hat_p_11_dor_mekkal, "HAT-P-11 spectrum by Dor-Mekkal+2022.",
                  "HAT-P-11 spectrum by Dor-Mekkal+2022.\n"
                  "Total energy below 912 A is 15 erg/cm^2/s at R=1 a.u.\n"
                  "Flya=6.5 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy between 1000 and 3000 A is 950 erg/cm^2/s at R=1 a.u.\n"
                  "Flux at 10830 is 20 erg/cm^2/s/A  at R=1 a.u.\n");
  ORVANE_SPECTRUM(hd_73583_tesk, "HD 73583 spectrum by Tesk+2022.",
                  "HD 73583 spectrum by Tesk+2022.\n"
                  "Total energy below 912 A is 16 erg/cm^2/s at R=1 a.u.\n"
                  "Flya=18.3 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy between 912 and 3000 A should be 332 erg/cm^2/s at R=1 a.u.\n"
                  "Flux at 10830 is 14 erg/cm^2/s/A\n");
  ORVANE_SPECTRUM(hd_85512_muscles, "HD 85512 spectrum by MUSCLES survey.",
                  "HD 85512 spectrum by MUSCLES survey.\n"
                  "K6 star, Total energy below 912 A is 107 erg/cm^2/s at R=1 a.u.\n"
                  "should be divided by 35 (!) fo Fxuv=3.05 erg/cm^2/s at R=1 a.u.\n"
                  "Rescaled to Fxuv=3.05 the spectra has Fvuv=61 erg/cm^2/s and\n"
                  "Flya=6.4 erg/cm^2/s\n");
  // Only the source argument reaches the function docstrings. Everything after it in the
  // description stays on the submodule alone.
  ORVANE_SPECTRUM(hd_189733_ruvello, "HD 189733 XUV spectrum by Ruvello (private communication).",
                  "HD 189733 XUV spectrum by Ruvello (private communication).\n"
                  "Total energy in XUV is 25.2 erg/cm^2/s at R=1 a.u.\n"
                  "In VUV 1072 erg/cm^2/s at R=1 a.u.\n");
  ORVANE_SPECTRUM(hd_209458_ruvello, "HD 209458 XUV 9 spectrum by Ruvello+2020.",
                  "HD 209458 XUV 9 spectrum by Ruvello+2020.\n"
                  "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
                  "Flya=21 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n");
  ORVANE_SPECTRUM(hd_209458_ferl, "HD 209458 XUV spectrum by Ferl+2016.",
                  "HD 209458 XUV spectrum by Ferl+2016.\n"
                  "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
                  "Flya=21 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n");
  ORVANE_SPECTRUM(kelt_9_ruvello, "KELT-9 XUV spectrum by Ruvello (private communication).",
                  "KELT-9 XUV spectrum by Ruvello (private communication)\n"
                  "Total energy below 912 A is 4.47 erg/cm^2 at R=1 a.u.\n"
                  "Total energy at 1000-3000 A is 1.6e7 erg/cm^2 at R=1 a.u.\n");
  // The description is passed through as written. The units in the function docstrings come from
  // the two macros, whatever this text says.
  ORVANE_SPECTRUM(sun_mireth, "Solar EUV spectrum by Mireth+2013.",
                  "Solar EUV spectrum by Mireth+2013.\n"
                  "tabulated spectra photons/s/cm^2/Angtrem\n"
                  "very low activity\n"
                  "Total energy from 4 A to 912 A is 2.164 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy from 912 A to 1100 A (Carbon ionization) is\n"
                  "0.4 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy from 912 A to 1550 A (Si and Fe ionization) is\n"
                  "8.6 erg/cm^2/s at R=1 a.u.\n"
                  "Hydrogen ionization time at R=0.05 a.u. is 5.78 hours.\n");
  ORVANE_SPECTRUM(sun_welmara, "Solar XUV 9 spectrum by Welmara1993.",
                  "Solar XUV 9 spectrum by Welmara1993.\n"
                  "tabulated spectra photons/s/cm^2/dlambda.\n"
                  "F(10.7)=148\n"
                  "Total energy is 4.466 erg/cm^2/s at R=1 a.u.\n"
                  "Hydrogen ionization time at R=0.05 a.u. is 3.7 hours\n");
  // Adding a spectrum takes its header among the includes above and one more call like this one.
  // Its namespace must supply both functions with matching column counts.
  ORVANE_SPECTRUM(wasp_80_ferl_ruvello, "WASP-80 XUV spectrum by Ferl+2016, Ruvello2021.",
                  "WASP-80 XUV spectrum by Ferl+2016, Ruvello2021.\n"
                  "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
                  "Flya=21 erg/cm^2/s at R=1 a.u.\n"
                  "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n");
}

}  // namespace orvane_python
