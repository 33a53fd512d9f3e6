"""Voigt profile of H Lyman alpha in an 8000 K gas, printed as a small table."""
import numpy as np

import orvane

c = 29979245800.0            # cm s-1
k_B = 1.380649e-16           # erg K-1
m_H = 1.6735575e-24          # g
A_21 = 6.2648e8              # s-1, Lyman alpha spontaneous emission
nu_0 = c / 1215.67e-8        # s-1
T = 8000.0

dnu_D = nu_0 / c * np.sqrt(2.0 * k_B * T / m_H)   # Doppler width, s-1
a = A_21 / (4.0 * np.pi * dnu_D)                  # damping parameter
u = np.linspace(-6.0, 6.0, 13)                    # offset in Doppler widths

H = orvane.math.voigt_function.H_X(u, a, 200001)
H_t = orvane.math.voigt_function_tasitsiomi.H_X(u, a)
sigma = dnu_D / np.sqrt(2.0)
V = orvane.math.voigt_profile.V_E(H, sigma)       # per s-1

print(f"H Lyman alpha at T = {T:.0f} K: Doppler width {dnu_D:.4e} s-1, a = {a:.3e}")
print(f"{'u':>6} {'H(u,a)':>12} {'Tasitsiomi':>12} {'V (s)':>12}")
for row in zip(u, H, H_t, V):
    print("{:6.1f} {:12.5e} {:12.5e} {:12.5e}".format(*row))
