"""The description of one ion, the cooling-row generator and the checker.

An ion description module (tools/iondata/<ion>.py) defines `build()`, returning
an `Ion`, and optionally `check(ion, c)`, which re-verifies the ion's own stated
rules on the final (rounded) values with the `Checker` c. FORMAT.md explains
every field.
"""

import keyword

from . import grid
from .physics import loglog_interp, round_sig, step_sig

# A table function whose result is one fixed 2 x 0 table (one-term ions, Fe II's
# cross sections): f_vs_T_KK is [[2x0]], sigma_vs_nu_K is [2x0].
FIXED_EMPTY = "fixed_empty"

# f_KK of a one-term ion: a 0 x 0 matrix.
EMPTY = "empty"

CONSTANTS = ("i", "Z", "M", "I", "A_H_sun")

# Prefix of the C++ enumerator of a STRUCTURE name that C++ reserves.
CPP_PREFIX = "term"


def _underscore_capital(name):
    return name[:1] == "_" and name[1:2].isupper()


def cpp_reserved(name):
    """Whether C++ reserves the identifier: a leading underscore and a capital, or a
    double underscore anywhere."""
    return "__" in name or _underscore_capital(name)


def cpp_name(name):
    """C++ enumerator of a STRUCTURE name: the name itself, or with CPP_PREFIX in front
    where it starts with an underscore and a capital (Python keeps the name)."""
    return CPP_PREFIX + name if _underscore_capital(name) else name


class Cooling:
    """Row 1 of Lambda_vs_T, generated on the shared grid.

    anchors: {temperature in K: efficiency}, the values the data state exactly;
             the first and last grid points must be among them.
    rules:   tuples over grid temperatures Ta <= Tb (inclusive), checked after rounding:
             ("rise", Ta, Tb)         never falls        ("rise_strict", Ta, Tb)
             ("fall", Ta, Tb)         never rises        ("fall_strict", Ta, Tb)
             ("flat", Ta, Tb)         one value
             ("within", Ta, Tb, lo, hi)  lo <= value <= hi
             ("max_on", Ta, Tb)       the row's maximum is held exactly on [Ta, Tb]
             ("min_on", Ta, Tb)       the row's minimum is held exactly on [Ta, Tb]
    digits:  significant figures of every generated value.

    Between anchors the row is log-log linear in T (monotone), rounded to `digits`;
    where a strict rule meets a rounding tie the value steps to the next
    representable one.
    """

    def __init__(self, anchors, rules, digits=3):
        self.anchors = {float(t): float(v) for t, v in anchors.items()}
        self.rules = list(rules)
        self.digits = digits

    def values(self):
        T = grid.T_COOLING
        xs = sorted(self.anchors)
        ys = [self.anchors[x] for x in xs]
        row = [self.anchors.get(t) or round_sig(loglog_interp(t, xs, ys), self.digits) for t in T]
        for rule in self.rules:
            if rule[0] in ("rise_strict", "fall_strict"):
                sign = 1 if rule[0] == "rise_strict" else -1
                a, b = grid.index(rule[1]), grid.index(rule[2])
                for k in range(a + 1, b + 1):
                    if T[k] not in self.anchors and (row[k] - row[k - 1]) * sign <= 0:
                        row[k] = step_sig(row[k - 1], self.digits, sign)
        return row

    def check(self, row, c, what="Lambda_vs_T"):
        T = grid.T_COOLING
        c.true(len(row) == 189, what + ": 189 values")
        c.true(all(v > 0.0 for v in row), what + ": every value positive")
        for t, v in self.anchors.items():
            c.true(row[grid.index(t)] == v, "%s: %r at %r K" % (what, v, t))
        for rule in self.rules:
            name, a, b = rule[0], grid.index(rule[1]), grid.index(rule[2])
            seg = row[a:b + 1]
            pairs = list(zip(seg, seg[1:]))
            ok = {
                "rise": lambda: all(x <= y for x, y in pairs),
                "rise_strict": lambda: all(x < y for x, y in pairs),
                "fall": lambda: all(x >= y for x, y in pairs),
                "fall_strict": lambda: all(x > y for x, y in pairs),
                "flat": lambda: len(set(seg)) == 1,
                "within": lambda: all(rule[3] <= x <= rule[4] for x in seg),
                "max_on": lambda: (len(set(seg)) == 1 and seg[0] == max(row)
                                   and all(x < seg[0] for x in row[:a] + row[b + 1:])),
                "min_on": lambda: (len(set(seg)) == 1 and seg[0] == min(row)
                                   and all(x > seg[0] for x in row[:a] + row[b + 1:])),
            }[name]()
            c.true(ok, "%s: %s" % (what, rule))
        c.true(all(round_sig(v, self.digits) == v for v in row),
               "%s: %d significant figures" % (what, self.digits))
        c.true(len(T) == len(row), what + ": one value per grid point")


class Ion:
    """Everything one ion publishes; see FORMAT.md.

    name       submodule and namespace name ("h_i")
    label      the ion as docstrings name it ("H I")
    structure  STRUCTURE names in term order (K = its length)
    E_K, g_K   K values; n_K K values or None (absent)
    constants  {"i", "Z", "M", "I", "A_H_sun": double}
    f_KK       {(i, j): f} (stored in this order), EMPTY (0 x 0) or None (absent)
    f_KK_doppler, f_KK_stark  H I only: {(i, j): f}; f_KK is then None
    f_vs_T_KK  {(i, j): (temperatures, strengths)} or FIXED_EMPTY
    sigma_vs_nu_K  {k: (frequencies, cross sections)}, FIXED_EMPTY or None (absent)
    cooling    a Cooling
    docs       {"module": text, and one summary per data function; the registration
               path appends the fixed tail of each function}
    summary    one line for the generated header's first comment
    ordered_energies  the energies rise strictly with k (default True)
    """

    def __init__(self, name, label, structure):
        self.name = name
        self.label = label
        self.structure = list(structure)
        self.E_K = None
        self.g_K = None
        self.n_K = None
        self.constants = {}
        self.f_KK = None
        self.f_KK_doppler = None
        self.f_KK_stark = None
        self.f_vs_T_KK = {}
        self.sigma_vs_nu_K = None
        self.cooling = None
        self.docs = {}
        self.summary = label + " atomic data."
        self.ordered_energies = True

    @property
    def K(self):
        return len(self.structure)

    def functions(self):
        """The data functions in registration order (H I's two f_KK as f_KK_doppler, f_KK_stark)."""
        out = ["Lambda_vs_T", "f_vs_T_KK", "E_K"] + list(CONSTANTS)
        out += ["f_KK"] if self.f_KK is not None else ["f_KK_doppler", "f_KK_stark"]
        if self.sigma_vs_nu_K is not None:
            out.append("sigma_vs_nu_K")
        if self.n_K is not None:
            out.append("n_K")
        out.append("g_K")
        return out


class Checker:
    """Collects failed statements; `failures` lists them."""

    def __init__(self):
        self.failures = []

    def true(self, ok, statement):
        if not ok:
            self.failures.append(statement)
        return ok

    def equal(self, got, want, statement):
        return self.true(got == want, "%s (got %r, want %r)" % (statement, got, want))


def _pairs_ok(c, what, pairs, K):
    c.true(all(0 <= i < j < K for i, j in pairs), what + ": pairs i < j inside the term axis")


def check_common(ion, c):
    """The rules every ion shares."""
    K, n = ion.K, ion.label
    c.true(K >= 1, n + ": at least one term")
    c.true(all(s.isidentifier() and not keyword.iskeyword(s) for s in ion.structure),
           n + ": STRUCTURE names are identifiers")
    c.true(len(set(ion.structure)) == K, n + ": STRUCTURE names unique")
    cpp = [cpp_name(s) for s in ion.structure]
    c.true(len(set(cpp)) == K, n + ": C++ enumerators unique")
    c.equal([s for s in cpp + [ion.name, ion.name.upper()] if cpp_reserved(s)], [],
            n + ": no C++ identifier is a reserved name")
    for vec in ("E_K", "g_K") + (("n_K",) if ion.n_K is not None else ()):
        c.equal(len(getattr(ion, vec)), K, "%s: %s has K values" % (n, vec))
    c.equal(ion.E_K[0], 0.0, n + ": E_K[0]")
    if ion.ordered_energies:
        c.true(all(a < b for a, b in zip(ion.E_K, ion.E_K[1:])), n + ": energies rise strictly")
    c.equal(sorted(ion.constants), sorted(CONSTANTS), n + ": the five constants")
    c.true(all(isinstance(v, float) for v in ion.constants.values()), n + ": constants are doubles")
    one_term = K == 1
    if one_term:
        c.equal(ion.f_vs_T_KK, FIXED_EMPTY, n + ": one-term f_vs_T_KK is [[2 x 0]]")
        c.equal(ion.f_KK, EMPTY, n + ": one-term f_KK is 0 x 0")
        c.true(ion.sigma_vs_nu_K in (None, FIXED_EMPTY), n + ": one-term sigma_vs_nu_K is [2 x 0]")
    else:
        c.true(isinstance(ion.f_vs_T_KK, dict), n + ": f_vs_T_KK pair tables")
        _pairs_ok(c, n + " f_vs_T_KK", ion.f_vs_T_KK, K)
        for (i, j), (x, y) in ion.f_vs_T_KK.items():
            c.true(len(x) == len(y) > 0, "%s: f_vs_T_KK[%d][%d] rows of equal length" % (n, i, j))
        sets = [ion.f_KK] if ion.f_KK is not None else [ion.f_KK_doppler, ion.f_KK_stark]
        for s in sets:
            c.true(isinstance(s, dict), n + ": f_KK entries")
            _pairs_ok(c, n + " f_KK", s, K)
            c.true(all(v != 0.0 for v in s.values()), n + ": no stored oscillator strength is zero")
        if isinstance(ion.sigma_vs_nu_K, dict):
            c.true(all(0 <= k < K for k in ion.sigma_vs_nu_K), n + ": sigma_vs_nu_K terms inside K")
            for k, (x, y) in ion.sigma_vs_nu_K.items():
                c.true(len(x) == len(y) > 0, "%s: sigma_vs_nu_K[%d] rows of equal length" % (n, k))
    for f in ion.functions():
        if f not in CONSTANTS:
            c.true(f in ion.docs, "%s: summary of %s" % (n, f))
    c.true("module" in ion.docs, n + ": submodule docstring")
    c.true(ion.docs.get("Lambda_vs_T", "").startswith(n + " cooling efficiency by Pruv+2011"),
           n + ": Lambda_vs_T summary")
    c.true(isinstance(ion.cooling, Cooling), n + ": cooling row")
