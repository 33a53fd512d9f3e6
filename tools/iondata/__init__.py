"""Compact descriptions of the ions whose data the module carries.

IONS lists the description modules (tools/iondata/<ion>.py) that the generator
reads; adding an ion is adding its module and one line here.
"""

IONS = [
    "c_i",
    "c_ii",
    "c_iii",
    "fe_i",
    "fe_ii",
    "fe_iii",
    "h_i",
    "h_ii",
    "mg_i",
    "mg_ii",
    "mg_iii",
    "n_i",
    "n_ii",
    "o_i",
    "o_ii",
]
