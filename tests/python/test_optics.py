import numpy as np
import pytest
import scipy.constants as sc
from helpers import docstring

C_CM = sc.c * 1e2
AU_CM = sc.au * 1e2
E2_CGS = sc.e**2 / (4 * np.pi * sc.epsilon_0) * 1e9  # e^2 in erg cm
M_E_G = sc.m_e * 1e3


@pytest.mark.parametrize(
    "topic, doc",
    [
        ("absorption_coefficient", "Absorption coefficient.\n"),
        ("doppler_line_width", "Doppler line width.\n"),
        ("natural_line_width", "Natural line width.\n"),
        ("optical_depth", "Optical depth.\n"),
    ],
)
def test_topic_docstrings(orvane, topic, doc):
    assert getattr(orvane.optics, topic).__doc__ == doc


def test_absorption_coefficient_documented_per_au(orvane):
    assert docstring(orvane.optics.absorption_coefficient.alpha_nu_E).endswith(
        ":param H_E: Voigt function in s.\n:return: Absorption coefficients in au-1.\n"
    )


# (f_ij, g_i, g_j, wavelength in A): H I Lyman alpha, Mg II k, O I 1302.
LINES = [(0.4164, 2.0, 8.0, 1215.67), (0.608, 2.0, 4.0, 2796.35), (0.052, 5.0, 3.0, 1302.17)]


@pytest.mark.parametrize("f_ij, g_i, g_j, wavelength", LINES)
def test_absorption_coefficient_is_line_strength_per_au(orvane, f_ij, g_i, g_j, wavelength):
    nu = C_CM / (wavelength * 1e-8)
    A_ji = 8 * np.pi**2 * E2_CGS * nu**2 / (M_E_G * C_CM**3) * g_i / g_j * f_ij
    n = 3.7e4
    H_E = np.array([0.0, 1e-12, 2.5e-11, 4e-10])
    alpha_cm = np.pi * E2_CGS / (M_E_G * C_CM) * f_ij * n * H_E
    alpha = orvane.optics.absorption_coefficient.alpha_nu_E(n=n, g_j=g_j, g_i=g_i, nu_ij=nu, A_ji=A_ji, H_E=H_E)
    np.testing.assert_allclose(alpha, alpha_cm * AU_CM, rtol=1e-8)


def test_absorption_matrix_rows_and_empty_shapes(orvane):
    ac = orvane.optics.absorption_coefficient
    args = dict(g_j=4.0, g_i=2.0, nu_ij=1.07e15, A_ji=2.6e8)
    H_E = np.linspace(0.0, 3e-11, 5)
    n_X = np.array([1.0, 2e3, 5e6])
    alpha_XE = ac.alpha_nu_XE(n_X=n_X, H_E=H_E, **args)
    assert alpha_XE.shape == (3, 5)
    for x in range(3):
        np.testing.assert_array_equal(alpha_XE[x], ac.alpha_nu_E(n=n_X[x], H_E=H_E, **args))
    assert ac.alpha_nu_XE(n_X=np.zeros(0), H_E=H_E, **args).shape == (0, 5)
    assert ac.alpha_nu_E(n=1.0, H_E=np.zeros(0), **args).shape == (0,)


def test_optical_depth_of_uniform_slab_is_physical(orvane):
    # Lyman alpha near line centre of a 1e4 K gas (H ~ 1e-11 s) through
    # 0.01 au at 1e3 cm-3: an optical depth of order ten.
    nu = C_CM / 1215.67e-8
    f_ij, g_i, g_j = 0.4164, 2.0, 8.0
    A_ji = 8 * np.pi**2 * E2_CGS * nu**2 / (M_E_G * C_CM**3) * g_i / g_j * f_ij
    H_E = np.array([1e-11, 1e-12])
    x_X = np.linspace(0.0, 0.01, 11)
    alpha_XE = orvane.optics.absorption_coefficient.alpha_nu_XE(np.full(11, 1e3), g_j, g_i, nu, A_ji, H_E)
    tau_E = orvane.optics.optical_depth.tau_E(x_X=x_X, alpha_nu_XE=alpha_XE)
    expected = np.pi * E2_CGS / (M_E_G * C_CM) * f_ij * 1e3 * H_E * (0.01 * AU_CM)
    np.testing.assert_allclose(tau_E, expected, rtol=1e-8)
    assert tau_E[0] > 10


@pytest.mark.parametrize("m_i", [1.0, 16.0, 55.845])
def test_doppler_width_against_scipy(orvane, m_i):
    T_X = np.array([0.0, 10.0, 1e4, 3e4])
    nu = 2.47e15
    width = orvane.optics.doppler_line_width.Delta_nu_D_X(T_X=T_X, m_i=m_i, nu_ij=nu)
    expected = nu * np.sqrt(2 * sc.k * T_X / (m_i * 938.27e6 * sc.eV))
    np.testing.assert_allclose(width, expected, rtol=1e-10, atol=0)
    assert width[0] == 0.0
    # The mass unit is close to the proton mass: thermal speed over c.
    v_th = np.sqrt(2 * sc.k * T_X / (m_i * sc.m_p))
    np.testing.assert_allclose(width, nu * v_th / sc.c, rtol=5e-6)
    assert orvane.optics.doppler_line_width.Delta_nu_D_X(np.zeros(0), m_i, nu).shape == (0,)


def test_natural_width(orvane):
    nlw = orvane.optics.natural_line_width
    assert nlw.Delta_nu_L(A_ji=6.283185307179586) == 1.0
    assert nlw.Delta_nu_L(6.265e8) == pytest.approx(6.265e8 / (2 * np.pi), rel=1e-15)


def test_optical_depth_trapezoid(orvane):
    od = orvane.optics.optical_depth
    x_X = np.array([0.0, 0.1, 0.35, 0.4, 1.2])
    assert od.tau(x_X=x_X, alpha_nu_X=np.full(5, 2.5)) == pytest.approx(2.5 * 1.2, rel=1e-15)
    assert od.tau(np.array([0.3]), np.array([7.0])) == 0.0
    alpha_XE = np.random.default_rng(1).uniform(0.0, 10.0, (5, 3))
    tau_E = od.tau_E(x_X, alpha_XE)
    np.testing.assert_allclose(tau_E, np.trapz(alpha_XE, x_X, axis=0), rtol=1e-14)
    np.testing.assert_array_equal(tau_E, [od.tau(x_X, alpha_XE[:, e]) for e in range(3)])
    assert od.tau_E(x_X, np.zeros((5, 0))).shape == (0,)
    # Extra coordinates are ignored.
    assert od.tau(np.append(x_X, 9.0), np.full(5, 2.5)) == od.tau(x_X, np.full(5, 2.5))


@pytest.mark.parametrize(
    "name, integrand",
    [("tau", np.ones(4)), ("tau_E", np.ones((4, 2)))],
)
def test_optical_depth_short_coordinates_raise(orvane, name, integrand):
    with pytest.raises(ValueError, match="x_X"):
        getattr(orvane.optics.optical_depth, name)(np.arange(3.0), integrand)
