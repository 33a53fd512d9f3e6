"""Rules on generated tables that several ions state, in one general form each.

Every function takes the `Checker` c first, a label `what` for its messages, the
values and the rule's parameters; it records each failed statement in c.
"""

import re
from collections import Counter

from .physics import H_EV, round_sig


def trend(row):
    """"rise" if the values rise strictly, "fall" if they fall strictly, else "mixed"."""
    steps = list(zip(row, row[1:]))
    if all(a < b for a, b in steps):
        return "rise"
    if all(a > b for a, b in steps):
        return "fall"
    return "mixed"


def falls_somewhere(row):
    """True if some value is below the one before it."""
    return any(b < a for a, b in zip(row, row[1:]))


def ls_term(name):
    """(multiplicity, L, odd) of the LS term that ends a STRUCTURE name ("..._3s_5So"),
    or None where the name spells no such term."""
    m = re.search(r"_(\d+)([SPDFGHIK])(o?)$", name)
    if not m:
        return None
    return int(m.group(1)), "SPDFGHIK".index(m.group(2)), m.group(3) == "o"


def dipole_pairs(names, odd):
    """Pairs i < j of equal multiplicity and opposite parity with |L_i - L_j| <= 1,
    S to S excluded; `odd` is the set of odd terms, names spell the LS terms."""
    terms = [ls_term(n) for n in names]
    out = set()
    for i, a in enumerate(terms):
        for j in range(i + 1, len(terms)):
            b = terms[j]
            if (a and b and a[0] == b[0] and (i in odd) != (j in odd)
                    and abs(a[1] - b[1]) <= 1 and not a[1] == b[1] == 0):
                out.add((i, j))
    return out


def pair_set(c, what, got, want):
    """The stored pairs are exactly `want`."""
    got, want = set(got), set(want)
    c.true(got == want, "%s: pair set (missing %s, extra %s)"
           % (what, sorted(want - got)[:5], sorted(got - want)[:5]))


def exact(c, what, got, want):
    """Stated values stand exactly: `want` maps keys to values (or rows) of `got`."""
    for key, value in want.items():
        c.equal(got.get(key), value, "%s %s" % (what, key))


def digits(c, what, values, n):
    """Every value has at most n significant figures."""
    bad = [v for v in values if round_sig(v, n) != v]
    c.true(not bad, "%s: at most %d significant figures (%s)" % (what, n, bad[:3]))


def extremes(c, what, tables, lo, lo_at, hi, hi_at):
    """Over every row 1 of `tables` ({key: (x, y)}), the smallest value is lo, held only
    at lo_at = (key, column), and the largest is hi, held only at hi_at."""
    flat = [((key, m), v) for key, (x, y) in tables.items() for m, v in enumerate(y)]
    c.true(min(v for _, v in flat) == lo, "%s: smallest value %r" % (what, lo))
    c.true(max(v for _, v in flat) == hi, "%s: largest value %r" % (what, hi))
    c.equal([at for at, v in flat if v == lo], [lo_at], "%s: %r only at" % (what, lo))
    c.equal([at for at, v in flat if v == hi], [hi_at], "%s: %r only at" % (what, hi))


def trend_counts(c, what, rows, counts):
    """How many rows rise strictly, fall strictly or do neither: counts {"rise", "fall", "mixed"}."""
    got = Counter(trend(r) for r in rows)
    c.equal({k: got.get(k, 0) for k in counts}, counts, what + ": rows by trend")


def fall_count(c, what, rows, n):
    """Exactly n of the rows fall somewhere."""
    c.equal(sum(1 for r in rows if falls_somewhere(r)), n, what + ": rows that fall somewhere")


def threshold(c, what, I, E, k, nu, rel, above=0.0):
    """The frequency nu of term k lies a relative `above` over its threshold (I - E_k)/h,
    to within a relative `rel` of the threshold."""
    thr = (I - E[k]) / H_EV
    c.true(abs(nu - thr * (1.0 + above)) <= rel * thr,
           "%s: term %d first frequency %r, %r above its threshold %r" % (what, k, nu, above, thr))


def plateaus(x, y):
    """The plateaus of a table whose abscissae never decrease, as (first column, columns)
    with 4 or 5 columns, or None if a repeated abscissa stands outside the plateau form:
    (a, s), (a, s), (b, s), (b, t) with b > a and t != s, or its triple ending
    (a, s), (a, s), (b, s), (b, t), (b, t)."""
    out, m, n = [], 0, len(x)
    while m < n - 1:
        if x[m + 1] != x[m]:
            m += 1
            continue
        if not (m + 3 < n and y[m] == y[m + 1] == y[m + 2] and x[m + 2] == x[m + 3] > x[m]
                and y[m + 3] != y[m] and (m == 0 or x[m - 1] < x[m])):
            return None
        width = 5 if m + 4 < n and x[m + 4] == x[m + 3] and y[m + 4] == y[m + 3] else 4
        if m + width < n and x[m + width] <= x[m + width - 1]:
            return None
        out.append((m, width))
        m += width
    return out


def plateau_table(c, what, x, y, count, last_triple):
    """Frequencies never decrease; repeats only as `count` plateaus, the last of
    5 columns if last_triple, every other of 4."""
    c.true(all(a <= b for a, b in zip(x, x[1:])), what + ": abscissae never decrease")
    got = plateaus(x, y)
    if not c.true(got is not None, what + ": repeated abscissae only in plateaus"):
        return
    widths = [w for _, w in got]
    want = [4] * count
    if count and last_triple:
        want[-1] = 5
    c.equal(widths, want, what + ": plateau widths")


def windows(x, y):
    """The zero windows of a table whose abscissae never rise, as (column of (a, s), a, b,
    columns of a) in table order, or None if a zero or a repeated abscissa stands outside
    the window form: (a, s), (a, 0), (b, 0), (b, t) with a > b and s, t positive, a listed
    three times where it opens (a, s), (a, s), (a, 0). Two windows meet where the (b, t)
    of one is the (a, s) of the next."""
    zeros = [m for m, v in enumerate(y) if v == 0.0]
    if len(zeros) % 2:
        return None
    out, explained = [], set()
    for z in zeros[::2]:
        if not (1 <= z and z + 2 < len(x) and y[z + 1] == 0.0 and x[z - 1] == x[z] > x[z + 1] == x[z + 2]
                and y[z - 1] > 0.0 and y[z + 2] > 0.0):
            return None
        explained |= {z - 1, z + 1}
        first, width = z - 1, 2
        if z >= 2 and x[z - 2] == x[z] and y[z - 2] == y[z - 1]:
            first, width = z - 2, 3
            explained.add(z - 2)
        out.append((first, x[z], x[z + 1], width))
    if {m for m in range(len(x) - 1) if x[m + 1] == x[m]} != explained:
        return None
    return out


def meetings(found):
    """How many windows of `windows` open at the closing column (b, t) of the one before."""
    return sum(1 for (c0, _, _, w0), (c1, _, _, _) in zip(found, found[1:]) if c1 == c0 + w0 + 1)


def window_table(c, what, x, y, count, first_triple, meet, lo, hi):
    """Abscissae never rise; zeros and repeats only as `count` windows, all within [lo, hi],
    the first opened by a triple if first_triple, `meet` of them opening where the one
    before closes."""
    c.true(all(a >= b for a, b in zip(x, x[1:])), what + ": abscissae never rise")
    found = windows(x, y)
    if not c.true(found is not None, what + ": zeros and repeated abscissae only in windows"):
        return
    widths = [w for _, _, _, w in found]
    want = ([3] + [2] * (count - 1)) if count and first_triple else [2] * count
    c.equal(widths, want, what + ": windows and their openings")
    c.equal(meetings(found), meet, what + ": windows that meet")
    c.true(all(lo <= b < a <= hi for _, a, b, _ in found), what + ": windows within [%r, %r]" % (lo, hi))
