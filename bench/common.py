"""Shared parts of the benchmarks: the demo's inputs, interleaved timing, the
child processes that run the measurements, comparison and the table.

Every script lists rows; a row is one orvane call against the best numpy a
user would write for the same work, in two forms:

- numpy fed the module's lists: the same nested lists the orvane call takes
  are stacked into arrays, the work is done on the arrays, and the result is
  handed back in orvane's structure (nested lists of arrays);
- numpy from pre-stacked arrays: inputs already stacked with the point axis
  first, in the layout the computation is fastest with, output left as
  arrays. A row may carry several ways of doing the work from arrays: each
  is checked against orvane and timed in the same rounds, and the fastest
  (by best time) is the row's figure, the others' times shown beside.

Large nested lists are stacked a block of points at a time, each block
computed while its stacks are still in cache (stacked_blocks); every row
states the layouts and forms it keeps and what the others took.

Goals: the ratios numpy / orvane from lists and from arrays, and the share
of the call the zero-point call may take; every goal is shown met or not.

The script itself only starts children and prints their figures. In the
first child numpy's BLAS runs on one thread (set in the environment before
numpy is imported, checked with threadpoolctl where installed). Rows whose
numpy calls BLAS (the balance step's solve, the cooling and heating rates'
matrix-vector products) are timed again in a second child that leaves the
thread count at its default, for the figure shown beside; elsewhere numpy's
threads take no part. Both children unset OPENBLAS_CORETYPE and
OPENBLAS_L2_SIZE together, so OpenBLAS picks its core for this machine.
orvane and numpy are timed in the same child in interleaved rounds (orvane,
numpy lists, numpy arrays (each way in turn), orvane with no points, orvane,
...), so that they meet the same load; a time is the best of the rounds, the
median beside it shows the spread.

Threaded BLAS on a busy machine can wait a long time for its threads on
every small factorisation (minutes for one batched solve): a row of the
default-thread child whose set-up or timing takes longer than ROW_TIMEOUT is
stopped, reported with the call that was running, and the child restarted
at the next row.
"""
import collections
import functools
import gc
import importlib.util
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

import orvane
from orvane import population as pop, transition as tr

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
THREAD_VARIABLES = ("OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS")
CORE_VARIABLES = ("OPENBLAS_CORETYPE", "OPENBLAS_L2_SIZE")
# Seconds of timing per row and child, and the bounds on the rounds (fewer
# at default threads, where one call may be slow).
BUDGET, MAX_ROUNDS = 2.5, 21
MIN_ROUNDS = {True: 5, False: 3}
# Shortest sample: cheaper calls are repeated within one sample.
SAMPLE = 0.02
# Seconds a row of the default-thread child may take.
ROW_TIMEOUT = 10.0


# --- inputs: the demo's path, ion data, spectrum and rates ------------------

def demo():
    """The demo module (its element data, spectrum, cross sections)."""
    if "nlte_demo" not in sys.modules:
        found = importlib.util.spec_from_file_location(
            "nlte_demo", os.path.join(ROOT, "examples", "nlte_upper_atmosphere.py"))
        module = importlib.util.module_from_spec(found)
        found.loader.exec_module(module)
        sys.modules["nlte_demo"] = module
    return sys.modules["nlte_demo"]


@functools.lru_cache(maxsize=None)
def element(name):
    """O, H or Fe with both stages, as the demo sets them up."""
    d, el = demo(), orvane.element
    if name == "O":
        return d.oxygen
    if name == "H":
        return d.hydrogen
    return d.Element("Fe", el.fe_i, el.fe_ii, el.fe_i.sigma_vs_nu_K(), el.fe_i.f_KK())


class Path:
    """X points of the demo's path: temperature, electron density, optical depth."""

    def __init__(self, X):
        self.X = X
        self.x_X = np.linspace(0.0, 0.02, X)
        s = self.x_X / self.x_X[-1]
        self.T_X = 3000.0 + 7000.0 * s**0.7
        self.N_e_X = 10.0 ** (10.0 - 4.0 * s)
        self.tau_X = 8.0 * np.exp(-8.0 * s)
        self.F_lambda = demo().F_lambda


class Rates:
    """The demo's rates of one element along a path, each formed when first asked for."""

    def __init__(self, name, X):
        self.e, self.p = element(name), Path(X)
        self._done = {}

    def __getitem__(self, key):
        if key not in self._done:
            self._done[key] = getattr(self, "_" + key)()
        return self._done[key]

    def forget(self):
        """Drops every rate formed so far (large lists of the heavier ions)."""
        self._done.clear()

    def _C_up(self):
        e, p = self.e, self.p
        return tr.collisional_excitation.R_XZKK(p.T_X, p.N_e_X, e.g_ZK, e.E_ZK, e.f_vs_T_ZKK)

    def _C_down(self):
        return tr.collisional_deexcitation.R_XZKK(self.p.T_X, self["C_up"], self.e.g_ZK,
                                                  self.e.E_ZK)

    def _A_ZKK(self):
        return tr.spontaneous_emission.R_ZKK(self.e.f_ZKK, self.e.g_ZK, self.e.E_ZK)

    def _A_XZKK(self):
        return tr.spontaneous_emission.R_XZKK(self.p.x_X, self.e.f_ZKK, self.e.g_ZK, self.e.E_ZK)

    def _B_up(self):
        e, p = self.e, self.p
        return tr.photoexcitation_lorentz.R_XZKK(p.x_X, e.g_ZK, e.E_ZK, self["A_ZKK"],
                                                 p.F_lambda, p.tau_X)

    def _P_ion(self):
        p = self.p
        return tr.photoionization.R_XZK(p.x_X, self.e.sigma_vs_nu_ZK, p.F_lambda, p.tau_X)

    def _C_ion(self):
        e, maxwellian = self.e, demo().maxwellian
        return [tr.collisional_ionization.R_ZK(e.sigma_vs_v_ZK, maxwellian(T), e.v_ZK, N_e)
                for T, N_e in zip(self.p.T_X, self.p.N_e_X)]

    def _P_rec(self):
        e = self.e
        return tr.radiative_recombination.R_XZK(self["P_ion"], self.p.T_X, e.I_Z, e.g_ZK, e.E_ZK)

    def _C_rec(self):
        e = self.e
        return tr.three_body_recombination.R_XZK(self["C_ion"], self.p.T_X, e.I_Z, e.g_ZK,
                                                 e.E_ZK)

    def _share(self):
        return pop.boltzmann_distribution.n_XZK(self.p.T_X, self.e.g_ZK, self.e.E_ZK)

    def _n_lte(self):
        e, p = self.e, self.p
        return pop.saha_ionization_equation.n_XZK(self["share"], p.T_X, p.N_e_X, e.I_Z,
                                                  e.g_ZK, e.E_ZK)

    # Per-point lists of the balance equation, combined as in the demo.
    def _R_ij(self):
        return [[a + b for a, b in zip(*ab)] for ab in zip(self["C_up"], self["B_up"])]

    def _R_ji(self):
        return [[a + b for a, b in zip(*ab)] for ab in zip(self["C_down"], self["A_XZKK"])]

    def _R_ik(self):
        return [[P[0] + C[0], P[1]] for P, C in zip(self["P_ion"], self["C_ion"])]

    def _R_ki(self):
        return [[(P[0] + C[0]) * s[0] * N_e, P[1]]
                for P, C, s, N_e in zip(self["P_rec"], self["C_rec"], self["share"],
                                        self.p.N_e_X)]

    def _R_coll(self):
        return [[a + b for a, b in zip(*ab)] for ab in zip(self["C_up"], self["C_down"])]


@functools.lru_cache(maxsize=None)
def rates(name, X):
    return Rates(name, X)


# --- numpy forms shared by the scripts --------------------------------------

K_B = 8.617333262e-05  # eV K-1


def per_ion(point_lists, z):
    """Entry z of every point stacked in C order: (X, ...). np.array rather
    than np.stack: C order whatever the order of the items (np.stack keeps
    the module's column-major matrices column-major inside the stack), and
    less work per item (np.stack makes a view of every item first): 0.19 ms
    against 0.45 for 1000 vectors of 51 terms. For column-major matrices C
    order costs a transposing copy of each, 6.3 ms for 1000 of 51 x 51
    against 3.9 keeping their order (per_ion_columns); every row says which
    it keeps."""
    return np.array([p[z] for p in point_lists])


def per_ion_columns(point_lists, z):
    """Matrices z of every point as (X, K, K) kept column-major within each
    point, as the module returns them: np.array of the transposes, one
    contiguous copy per matrix (no transposing copy, as np.array of the
    matrices makes, and less work per item than np.stack), viewed back.
    The stack's transpose(0, 2, 1) is C-contiguous."""
    return np.array([p[z].T for p in point_lists]).transpose(0, 2, 1)


# Bytes of the stacks of one block of points: about half the L2 cache of one
# core, so that a block stacked or written is still there when it is read.
BLOCK_BYTES = 1 << 20


def block_points(X, point_bytes, block_bytes=BLOCK_BYTES):
    """Points per block: stacks of about block_bytes, at least one point."""
    return int(max(1, min(X, block_bytes // point_bytes)))


def take(a, points):
    """The points of every array of a nested list (or tuple) of arrays."""
    if isinstance(a, np.ndarray):
        return a[points]
    return type(a)(take(b, points) for b in a)


def stacked_blocks(X, per_block, stack, point_lists):
    """numpy fed lists, a block of points at a time: (points, stack(*lists
    of those points)) of consecutive blocks, each stacked when it is reached,
    so that its stacks are read while they are still in cache."""
    for start in range(0, X, per_block):
        points = slice(start, min(start + per_block, X))
        yield points, stack(*(L[points] for L in point_lists))


def sliced_blocks(X, per_block, stacked):
    """The same blocks of stacks made before: (points, stacked at those points)."""
    blocks = [slice(a, min(a + per_block, X)) for a in range(0, X, per_block)]
    return [(points, take(stacked, points)) for points in blocks]


def nested(arrays, X):
    """(X, ...) arrays of each ion back to orvane's per-point lists of views
    (iterating an array hands out its rows as views)."""
    return [list(point) for point in zip(*arrays)] if arrays else [[] for _ in range(X)]


def pairs(K, lower=False):
    """Term pairs i < j in the row order of the upper triangle (i outer) or of
    the lower one (j outer), and their flat indices i K + j, j K + i."""
    if lower:
        j, i = np.tril_indices(K, -1)
    else:
        i, j = np.triu_indices(K, 1)
    return i, j, i * K + j, j * K + i


def pair_matrix(K, rate, lower=False):
    """(K, K) matrix, zero but for rate(i, j) of every pair i < j at (i, j),
    or at (j, i) for the lower triangle."""
    i, j, up, down = pairs(K)
    M = np.zeros(K * K)
    M[down if lower else up] = rate(i, j)
    return M.reshape(K, K)


def triangle(v, K, lower=False):
    """(X, K, K) matrices, zero but for one triangle filled row by row from
    the pair values v (pairs, X), pairs in that triangle's order of pairs()."""
    M = np.zeros((v.shape[1], K, K))
    o = 0
    for r in range(K):
        n = r if lower else K - 1 - r
        M[:, r, slice(0, r) if lower else slice(r + 1, K)] = v[o:o + n].T
        o += n
    return M


def boltzmann_factors(T_X, g_K, E_K):
    """g_k exp((-E_k) / (T k_B)) at every point, (X, K)."""
    f = np.divide(-E_K, (T_X * K_B)[:, None])
    np.exp(f, out=f)
    f *= g_K
    return f


def Phi_XZ(T_X, I_Z, g_ZK, E_ZK):
    """Saha ratios N_z / (N_{z+1} N_e) in cm3 at every point, (X, Z); 0 for the
    last stage and for stages without terms. exp(I / kT) overflows only far
    below the path's temperatures (where orvane turns to logarithms for the
    stage shares): there the comparison with orvane stops the row."""
    h_2, two_pi_m_e_k_B = 1.710374729173795e-29, 3.078444719053665e-19
    Z = len(I_Z)
    Sigma = [np.einsum("xk->x", boltzmann_factors(T_X, g_ZK[z], E_ZK[z])) for z in range(Z)]
    lambda_3 = np.sqrt(h_2 / (T_X * two_pi_m_e_k_B)) ** 3
    Phi = np.zeros((len(T_X), Z))
    for z in range(Z - 1):
        if len(g_ZK[z]):
            Phi[:, z] = (Sigma[z] / Sigma[z + 1]) * lambda_3 / 2 * np.exp(I_Z[z] / (T_X * K_B))
    return Phi


def loglog(x, x_Y, y_Y):
    """Log-log interpolation of a table with ascending abscissae; 0 outside."""
    with np.errstate(divide="ignore"):
        v = np.interp(np.log10(x), np.log10(x_Y), np.log10(y_Y), left=-np.inf, right=-np.inf)
    return 10.0 ** v


# --- rows, comparison -------------------------------------------------------

# One way of doing a row's work from arrays: core(*prestack(*lists)), the
# stacks made before; about: a few words shown beside its name.
ArraysForm = collections.namedtuple("ArraysForm", "prestack core about", defaults=("",))


class Row:
    """One benchmark row.

    orvane(), orvane_zero(): the call, and the same call with no points;
    lists: the orvane arguments; stack(*lists) -> arrays; core(*arrays) ->
    numpy result as arrays; unstack(result) -> orvane's structure. The
    arrays form times core(*prestack(*lists)) with the stacks made before
    (prestack: stack unless the two forms stack differently); or, given
    arrays = {name: ArraysForm}, each of those ways, checked against orvane
    through unstack, the fastest kept.
    goals: {"lists": r, "arrays": r} ratios numpy / orvane to reach and
    {"zero": f}, the largest share of the call the zero-point call may take;
    flop: per point, points.
    compare(orvane_result, numpy_result) -> largest relative difference.
    """

    def __init__(self, name, orvane, orvane_zero, lists, stack, core, unstack, goals,
                 tol=1e-10, flop=None, points=None, compare=None, prestack=None, arrays=None):
        self.name, self.goals, self.tol, self.flop, self.points = name, goals, tol, flop, points
        self.orvane, self.orvane_zero = orvane, orvane_zero
        self.lists, self.stack, self.core, self.unstack = lists, stack, core, unstack
        self.arrays = dict(arrays) if arrays else {"": ArraysForm(prestack or stack, core)}
        self.compare = compare or elementwise


def point_row(name, f, args, points, stack, core, goals, unstack=None, **extra):
    """Row of the point form f(*args), its goals a dict or the ratio to reach
    from lists: the zero-point call passes empty arrays at the argument
    indices `points`, and numpy's result goes back to per-point lists of
    views unless unstack says otherwise."""
    empty = np.zeros(0)
    zero = tuple(empty if i in points else a for i, a in enumerate(args))
    X = len(args[points[0]])
    if not isinstance(goals, dict):
        goals = {"lists": goals}
    return Row(name, orvane=lambda: f(*args), orvane_zero=lambda: f(*zero), lists=args,
               stack=stack, core=core, unstack=unstack or (lambda R: nested(R, X)),
               goals=goals, **extra)


def leaves(a):
    """Arrays of a nested result in order."""
    if isinstance(a, (list, tuple)):
        out = []
        for b in a:
            out.extend(leaves(b))
        return out
    return [a]


def elementwise(a, b):
    """Largest |a - b| / max(|a|, |b|) over every entry (equal entries: 0);
    inf where the structures, shapes, zeros or non-finite entries differ."""
    la, lb = leaves(a), leaves(b)
    if len(la) != len(lb):
        return float("inf")
    worst = 0.0
    for u, v in zip(la, lb):
        u, v = np.asarray(u, dtype=float), np.asarray(v, dtype=float)
        if u.shape != v.shape:
            return float("inf")
        same = (u == v) | (np.isnan(u) & np.isnan(v))
        if same.all():
            continue
        u, v = u[~same], v[~same]
        if not (np.isfinite(u).all() and np.isfinite(v).all()):
            return float("inf")
        worst = max(worst, float(np.max(np.abs(u - v) / np.maximum(np.abs(u), np.abs(v)))))
    return worst


# --- timing in the child ----------------------------------------------------

def sample(f, number):
    """Seconds per call of f over `number` calls, collector off (as timeit)."""
    enabled = gc.isenabled()
    gc.disable()
    try:
        t0 = time.perf_counter()
        for _ in range(number):
            f()
        return (time.perf_counter() - t0) / number
    finally:
        if enabled:
            gc.enable()


def timed(f):
    t0 = time.perf_counter()
    result = f()
    return result, time.perf_counter() - t0


def arrays_call(name):
    """Name of the call of one way from arrays ("arrays" when the row has one)."""
    return f"arrays:{name}" if name else "arrays"


def measure(row, min_rounds, progress):
    """Checks the row's numpy against orvane, then times it in interleaved rounds;
    progress(call) is told of every call before it starts. Of several ways from
    arrays the fastest by best time gives times["arrays"]; all are kept in
    "alternatives", the fastest's name in "arrays_by"."""
    args = row.lists
    out = {"name": row.name, "goals": row.goals, "flop": row.flop, "points": row.points}
    first = {}
    progress("orvane")
    expected, first["orvane"] = timed(row.orvane)
    progress("lists")
    got, first["lists"] = timed(lambda: row.unstack(row.core(*row.stack(*args))))
    out["diff"] = row.compare(expected, got)
    del got
    if not out["diff"] <= row.tol:
        out["abort"] = (f"numpy and orvane disagree: largest relative difference "
                        f"{out['diff']:.3g} > {row.tol:g}, row not timed")
        return out
    arrays_calls, alternatives = {}, {}
    for name, form in row.arrays.items():
        call = arrays_calls[name] = functools.partial(form.core, *form.prestack(*args))
        if name:
            progress(arrays_call(name))
            diff = row.compare(expected, row.unstack(call()))
            if not diff <= row.tol:
                out["diff"] = diff
                out["abort"] = (f"numpy arrays by {name} and orvane disagree: largest relative "
                                f"difference {diff:.3g} > {row.tol:g}, row not timed")
                return out
            alternatives[name] = {"about": form.about}
            out["diff"] = max(out["diff"], diff)
        progress(arrays_call(name))
        _, first[arrays_call(name)] = timed(call)
    del expected
    progress("zero")
    _, first["zero"] = timed(row.orvane_zero)
    # Floor of any conversion into new values: the inputs' bytes copied once,
    # as one block into memory already there.
    size = sum(a.size for a in leaves(list(args)) if isinstance(a, np.ndarray))
    source, target = np.ones(size), np.zeros(size)
    out["input_MB"] = size * 8 / 1e6
    progress("copy")
    _, first["copy"] = timed(lambda: np.copyto(target, source))
    calls = {
        "orvane": row.orvane,
        "lists": lambda: row.unstack(row.core(*row.stack(*args))),
        **{arrays_call(name): call for name, call in arrays_calls.items()},
        "zero": row.orvane_zero,
        "copy": lambda: np.copyto(target, source),
    }
    number = {k: max(1, int(SAMPLE / max(t, 1e-9))) for k, t in first.items()}
    times = {k: [] for k in calls}
    # Rounds until the budget is spent, at least min_rounds of them.
    start = time.perf_counter()
    for r in range(MAX_ROUNDS):
        for k, f in calls.items():
            progress(k)
            times[k].append(sample(f, number[k]))
        if r + 1 >= min_rounds and time.perf_counter() - start > BUDGET:
            break
    if alternatives:
        for name, a in alternatives.items():
            a["times"] = times.pop(arrays_call(name))
        out["arrays_by"] = min(alternatives, key=lambda name: min(alternatives[name]["times"]))
        times["arrays"] = alternatives[out["arrays_by"]]["times"]
        out["alternatives"] = alternatives
    out["times"] = times
    return out


def blas_info():
    """BLAS library, version, core and threads in use, or a note without threadpoolctl."""
    try:
        from threadpoolctl import threadpool_info
    except ImportError:
        return {"note": "threadpoolctl not installed: threads set by environment only, "
                        "core not known (see numpy.show_config())", "numpy": np.__version__}
    blas = [i for i in threadpool_info() if i.get("user_api") == "blas"]
    if not blas:
        return {"note": "no BLAS found by threadpoolctl", "numpy": np.__version__}
    b = blas[0]
    return {"numpy": np.__version__, "library": b.get("internal_api"), "version": b.get("version"),
            "core": b.get("architecture"), "threads": b.get("num_threads")}


def child(row_makers, path, single, rows):
    """Measures the rows at the given positions in turn, writing one JSON line
    per row and one before every call."""
    info = blas_info()
    if single and info.get("threads", 1) != 1:
        sys.exit(f"BLAS runs {info['threads']} threads although held to one")
    with open(path, "a") as f:
        def line(entry):
            f.write(json.dumps(entry) + "\n")
            f.flush()

        line({"blas": info})
        for k in rows:
            line({"row": k, "call": "set-up", "since": time.time()})
            row = row_makers[k]()
            result = measure(row, MIN_ROUNDS[single],
                             lambda call: line({"row": k, "call": call, "since": time.time()}))
            del row
            line({"row": k, "result": result})


def run_child(script, single, rows):
    """Measurements of the rows at the given positions from child processes:
    BLAS info and {position: result} ({"stopped": call, "after": seconds} for
    a row stopped after ROW_TIMEOUT; the child then starts again at the next
    row)."""
    env = dict(os.environ)
    for v in CORE_VARIABLES:
        env.pop(v, None)
    for v in THREAD_VARIABLES:
        if single:
            env[v] = "1"
        else:
            env.pop(v, None)
    info, results, left = None, {}, list(rows)
    while left:
        fd, path = tempfile.mkstemp(suffix=".jsonl")
        os.close(fd)
        try:
            proc = subprocess.Popen([sys.executable, script, "--child",
                                     "1" if single else "default", path,
                                     ",".join(map(str, left))], env=env)
            deadline = None if single else time.monotonic() + ROW_TIMEOUT
            seen, running = 0, None
            while True:
                try:
                    proc.wait(timeout=0.2)
                    stopped = False
                except subprocess.TimeoutExpired:
                    stopped = deadline is not None and time.monotonic() > deadline
                    if stopped:
                        proc.kill()
                        proc.wait()
                with open(path) as f:
                    lines = [json.loads(line) for line in f if line.endswith("\n")]
                for line in lines[seen:]:
                    if "blas" in line:
                        info = line["blas"]
                    elif "call" in line:
                        # A row's clock starts again once its inputs are made.
                        if deadline is not None and running and running["call"] == "set-up":
                            deadline = time.monotonic() + ROW_TIMEOUT
                        running = line
                    else:
                        results[line["row"]] = line["result"]
                        left.remove(line["row"])
                        if deadline is not None:
                            deadline = time.monotonic() + ROW_TIMEOUT
                seen = len(lines)
                if stopped:
                    results[left.pop(0)] = {"stopped": running["call"],
                                            "after": time.time() - running["since"]}
                    break
                if proc.returncode is not None:
                    if proc.returncode != 0:
                        raise SystemExit(f"benchmark child failed ({proc.returncode})")
                    break
        finally:
            os.unlink(path)
    return info, results


# --- the table --------------------------------------------------------------

def ms(t):
    return f"{t * 1e3:.3g}" if t < 1.0 else f"{t * 1e3:.0f}"


def spread(ts):
    return f"{ms(min(ts))} / {ms(statistics.median(ts))}"


def ratios(r):
    best = {k: min(v) for k, v in r["times"].items()}
    return best, {k: best[k] / best["orvane"] for k in ("lists", "arrays", "zero")}


CALLS = {"set-up": "input set-up", "orvane": "orvane", "lists": "numpy lists",
         "arrays": "numpy arrays", "zero": "orvane 0 points", "copy": "input copy"}
# Goals in the order shown: ratios numpy / orvane from lists and from
# arrays to reach, the share of the call the zero-point call may take.
GOALS = {"lists": (">=", lambda value, goal: value >= goal),
         "arrays": (">=", lambda value, goal: value >= goal),
         "zero": ("<=", lambda value, goal: value <= goal)}


def goal_results(r):
    """(goal as text, value reached, met) of every goal of a measured row."""
    value = ratios(r)[1]
    return [(f"{k} {GOALS[k][0]} {r['goals'][k]}", value[k], GOALS[k][1](value[k], r["goals"][k]))
            for k in GOALS if k in r["goals"]]


def call_label(call):
    """CALLS' name of a call, the way named for one of several from arrays."""
    kind, _, name = call.partition(":")
    return CALLS[kind] + (f" by {name}" if name else "")


def arrays_note(r):
    """The way from arrays a row kept, and the others' best times."""
    by, alternatives = r["arrays_by"], r["alternatives"]
    about = alternatives[by]["about"]
    return (f"numpy arrays by {by}" + (f" ({about})" if about else "") + "; "
            + ", ".join(f"{name} {ms(min(a['times']))} ms"
                        for name, a in alternatives.items() if name != by))


def print_table(one, default):
    header = ["work", "orvane ms", "0 points ms", "0 points / orvane", "input copy ms",
              "numpy lists ms", "ratio", "numpy arrays ms", "ratio",
              "default threads: ratio lists, arrays", "max rel diff", "goal", "met"]
    lines, notes, missed = [], [], []
    goals = met_goals = 0
    for k, r in enumerate(one):
        d = default.get(k, {"no_blas": True})
        if "abort" in r:
            lines.append([r["name"], "ABORTED"] + [""] * 8 + [f"{r['diff']:.1e}", "", ""])
            notes.append(f"{r['name']}: {r['abort']}")
            continue
        t = r["times"]
        best, ratio = ratios(r)
        if "no_blas" in d:
            dflt = "no BLAS call"
        elif "stopped" in d:
            dflt = f"stopped: {call_label(d['stopped'])} call > {d['after']:.1f} s"
        elif "abort" in d:
            dflt = "aborted"
        else:
            dflt = "{lists:.2f}, {arrays:.2f}".format(**ratios(d)[1])
        results = goal_results(r)
        goals += len(results)
        met_goals += sum(m for _, _, m in results)
        short = [f"{g} ({v:.3g})" for g, v, m in results if not m]
        if short:
            missed.append(f"{r['name']}: " + ", ".join(short))
        lines.append([r["name"], spread(t["orvane"]), spread(t["zero"]), f"{ratio['zero']:.3f}",
                      f"{spread(t['copy'])} ({r['input_MB']:.3g} MB)", spread(t["lists"]),
                      f"{ratio['lists']:.2f}", spread(t["arrays"]), f"{ratio['arrays']:.2f}",
                      dflt, f"{r['diff']:.1e}", ", ".join(g for g, _, _ in results),
                      ", ".join("yes" if m else "no" for _, _, m in results)])
        if "alternatives" in r:
            notes.append(f"{r['name']}: {arrays_note(r)}"
                         + (f"; default threads: {arrays_note(d)}" if "alternatives" in d else ""))
        if r["flop"]:
            X, f = r["points"], r["flop"]
            notes.append(
                f"{r['name']}: {f / 1e3:.4g} kflop per point (2/3 N^3 + 2 N^2); per point "
                + ", ".join(f"{k} {best[k] / X * 1e6:.3g} us = {f * X / best[k] / 1e9:.2f} GFLOP/s"
                            for k in ("orvane", "lists", "arrays")))
    widths = [max(len(str(c)) for c in col) for col in zip(header, *lines)]
    fmt = lambda cells: "| " + " | ".join(str(c).ljust(w) for c, w in zip(cells, widths)) + " |"
    print(fmt(header))
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for line in lines:
        print(fmt(line))
    for n in notes:
        print("  " + n)
    print(f"goals met: {met_goals} of {goals}" + ("; not met (value reached):" if missed else ""))
    for m in missed:
        print("  " + m)


def describe(info, label):
    if "note" in info:
        return f"{label}: numpy {info['numpy']}, {info['note']}"
    return (f"{label}: numpy {info['numpy']}, {info['library']} {info['version']}, "
            f"core {info['core']}, {info['threads']} thread(s)")


def main(script, title, row_makers, blas=False):
    """Entry of every script: a child's measurements, or the parent's table.

    row_makers: callables each building one Row (inputs formed on demand);
    blas: True, or the positions of the rows, whose numpy calls BLAS (those
    timed at default threads too)."""
    if len(sys.argv) >= 5 and sys.argv[1] == "--child":
        child(row_makers, sys.argv[3], sys.argv[2] == "1", [int(k) for k in sys.argv[4].split(",")])
        return 0
    start = time.perf_counter()
    set_before = [v for v in CORE_VARIABLES if v in os.environ]
    every = range(len(row_makers))
    with_blas = list(every) if blas is True else sorted(blas or ())
    info_one, one = run_child(script, True, every)
    info_default, default = run_child(script, False, with_blas) if with_blas else (None, {})
    print(title)
    print("times: best / median of interleaved rounds; ratio = numpy best / orvane best "
          "(above 1: orvane faster); goals on the one-thread ratios")
    print("0 points: the call with no points (conversion and set-up), its best also as a share "
          "of the call's; input copy: the bytes of every input array copied once as one block "
          "by numpy, the floor of any conversion")
    print(describe(info_one, "numpy held to one thread"))
    if with_blas:
        print(describe(info_default, "default threads (figure beside)"))
    print(f"{' and '.join(CORE_VARIABLES)} unset in the children"
          + (f" (set here: {', '.join(set_before)})" if set_before else " (neither set here)"))
    one = [one[k] for k in every]
    print_table(one, default)
    print(f"({time.perf_counter() - start:.0f} s)")
    failed = any("abort" in r for r in one + list(default.values()))
    return 1 if failed else 0
