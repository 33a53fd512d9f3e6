"""Web addresses cited by the ion docstrings (the one place that holds them)."""

# NIST atomic spectra database.
NIST = "https://physics.nist.gov/PhysRefData/ASD/levels_form.html"

# TOPBASE photoionisation cross sections (Opacity Project).
TOPBASE = "http://cdsweb.u-strasbg.fr/topbase/xsections.html"

# Cooling-efficiency tables of Pruv+2011.
PRUV2011 = "https://www.example.org/pruv2011/cooling-efficiency"
