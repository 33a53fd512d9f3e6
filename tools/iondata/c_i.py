"""C I: 158 terms, the ground configuration 2s2 2p2 and the 2s2 2p nl series of the
2s2 2p 2P° core to 9s, with 2s 2p3 and four merged terms just below the limit.

The stated values (terms, constants, the cooling row, every pair set, telling rows,
entries and tables, and the extent of every cross-section table) are literals here;
the rest is generated from simple physics and a seeded stream, then held to every
stated count, bound, trend and table form by `check`.

Terms 81 and 82 share one energy, and term 133 lies 1.8e-4 eV above term 134; the
terms keep the order of their names (no line or collision table joins either pair).
"""

import math
import random
import re

from . import grid, rules
from .model import Cooling, Ion
from .physics import H_EV, RYDBERG_EV, round_sig, step_sig, van_regemorter_upsilon
from .sources import NIST, PRUV2011, TOPBASE

# (STRUCTURE name, energy in eV, statistical weight) per term.
TERMS = [
    ("LS_He_2s2_2p2_3P0", 0, 1.0),
    ("LS_He_2s2_2p2_3P1", 0.0020678338344999997, 3.0),
    ("LS_He_2s2_2p2_3P2", 0.0053763679697, 5.0),
    ("LS_He_2s2_2p2_1D2", 1.2638600396464, 5.0),
    ("LS_He_2s2_2p2_1S0", 2.684048317181, 1.0),
    ("LS_He_2s_2p3_5So2", 4.1828142804266, 5.0),
    ("LS_He_2s2_2p_3s_3Po0", 7.48026482627368, 1.0),
    ("LS_He_2s2_2p_3s_3Po1", 7.482622156845009, 3.0),
    ("LS_He_2s2_2p_3s_3Po2", 7.48766767140119, 5.0),
    ("LS_He_2s2_2p_3s_1Po1", 7.684608165798969, 3.0),
    ("LS_He_2s_2p3_3Do", 7.945858292449699, 15.0),
    ("LS_He_2s2_2p_3p_1P1", 8.536969272379869, 3.0),
    ("LS_He_2s2_2p_3p_3D1", 8.64027825075149, 3.0),
    ("LS_He_2s2_2p_3p_3D2", 8.64288372138296, 5.0),
    ("LS_He_2s2_2p_3p_3D3", 8.647019389051959, 7.0),
    ("LS_He_2s2_2p_3p_3S1", 8.77100670576858, 3.0),
    ("LS_He_2s2_2p_3p_3P0", 8.846441284051139, 1.0),
    ("LS_He_2s2_2p_3p_3P1", 8.84801283776536, 3.0),
    ("LS_He_2s2_2p_3p_3P2", 8.85053559504345, 5.0),
    ("LS_He_2s2_2p_3p_1D2", 9.002480025202509, 5.0),
    ("LS_He_2s2_2p_3p_1S0", 9.17171154621799, 1.0),
    ("LS_He_2s_2p3_3Po", 9.33031440132414, 9.0),
    ("LS_He_2s2_2p_3d_1Do2", 9.63093608418375, 5.0),
    ("LS_He_2s2_2p_4s_3Po0", 9.6836658469635, 1.0),
    ("LS_He_2s2_2p_4s_3Po1", 9.68511333064765, 3.0),
    ("LS_He_2s2_2p_4s_3Po2", 9.68900085825651, 5.0),
    ("LS_He_2s2_2p_3d_3Fo2", 9.695328429790079, 5.0),
    ("LS_He_2s2_2p_3d_3Fo3", 9.69735490694789, 7.0),
    ("LS_He_2s2_2p_3d_3Fo4", 9.701656001323649, 9.0),
    ("LS_He_2s2_2p_3d_3Do1", 9.70703236929335, 3.0),
    ("LS_He_2s2_2p_3d_3Do2", 9.70881070639102, 5.0),
    ("LS_He_2s2_2p_3d_3Do3", 9.71009276336841, 7.0),
    ("LS_He_2s2_2p_4s_1Po1", 9.71286366070664, 3.0),
    ("LS_He_2s2_2p_3d_1Fo3", 9.736312896389869, 7.0),
    ("LS_He_2s2_2p_3d_1Po1", 9.761333685787319, 3.0),
    ("LS_He_2s2_2p_3d_3Po2", 9.83317023319785, 5.0),
    ("LS_He_2s2_2p_3d_3Po1", 9.83416279343841, 3.0),
    ("LS_He_2s2_2p_3d_3Po0", 9.83470043023538, 1.0),
    ("LS_He_2s2_2p_4p_1P1", 9.988423197492109, 3.0),
    ("LS_He_2s2_2p_4p_3D1", 10.01563589075413, 3.0),
    ("LS_He_2s2_2p_4p_3D2", 10.017951864648769, 5.0),
    ("LS_He_2s2_2p_4p_3D3", 10.02208753231777, 7.0),
    ("LS_He_2s2_2p_4p_3S1", 10.05562779711336, 3.0),
    ("LS_He_2s2_2p_4p_3P0", 10.08118622330778, 1.0),
    ("LS_He_2s2_2p_4p_3P1", 10.08300591708214, 3.0),
    ("LS_He_2s2_2p_4p_3P2", 10.08528053430009, 5.0),
    ("LS_He_2s2_2p_4p_1D2", 10.138051653756529, 5.0),
    ("LS_He_2s2_2p_4p_1S0", 10.19781205157358, 1.0),
    ("LS_He_2s2_2p_4d_1Do2", 10.352279239010729, 5.0),
    ("LS_He_2s2_2p_5s_3Po0", 10.382345542964359, 1.0),
    ("LS_He_2s2_2p_5s_3Po2", 10.38325538985154, 5.0),
    ("LS_He_2s2_2p_5s_3Po1", 10.383875740001889, 3.0),
    ("LS_He_2s2_2p_4d_3Fo3", 10.38495101359583, 7.0),
    ("LS_He_2s2_2p_4d_3Fo2", 10.38867311449793, 5.0),
    ("LS_He_2s2_2p_4d_3Fo4", 10.38958296138511, 9.0),
    ("LS_He_2s2_2p_4d_3Do1", 10.392271145369959, 3.0),
    ("LS_He_2s2_2p_4d_3Do2", 10.394504405911219, 5.0),
    ("LS_He_2s2_2p_4d_3Do3", 10.3958278195653, 7.0),
    ("LS_He_2s2_2p_5s_1Po1", 10.399384493760639, 3.0),
    ("_10f57", 10.40509171514386, 28.0),
    ("LS_He_2s2_2p_4d_1Fo3", 10.40802803918885, 7.0),
    ("_3f579", 10.4152654576096, 48.0),
    ("LS_He_2s2_2p_4d_1Po1", 10.41853263506811, 3.0),
    ("_3124f3", 10.41907027186508, 8.0),
    ("LS_He_2s2_2p_4d_3Po2", 10.42734160720308, 5.0),
    ("LS_He_2s2_2p_4d_3Po1", 10.42895451759399, 3.0),
    ("LS_He_2s2_2p_4d_3Po0", 10.429616224421029, 1.0),
    ("LS_He_2s2_2p_5p_1P1", 10.52014598969544, 3.0),
    ("LS_He_2s2_2p_5p_3D1", 10.53052651554463, 3.0),
    ("LS_He_2s2_2p_5p_3D2", 10.532387565995679, 5.0),
    ("LS_He_2s2_2p_5p_3S1", 10.53375233632645, 3.0),
    ("LS_He_2s2_2p_5p_3D3", 10.53668866037144, 7.0),
    ("LS_He_2s2_2p_5p_3P", 10.562743366686139, 9.0),
    ("LS_He_2s2_2p_5p_1D2", 10.5881363661738, 5.0),
    ("LS_He_2s2_2p_5p_1S0", 10.61605212293955, 1.0),
    ("LS_He_2s2_2p_5d_1Do2", 10.685489983102059, 5.0),
    ("LS_He_2s2_2p_5d_3Fo2", 10.70190858374799, 5.0),
    ("LS_He_2s2_2p_6s_3Po0", 10.702446220544958, 1.0),
    ("LS_He_2s2_2p_5d_3Fo3", 10.703107927371999, 7.0),
    ("LS_He_2s2_2p_6s_3Po1", 10.70364556416897, 3.0),
    ("LS_He_2s2_2p_5d_3Do1", 10.70749173510114, 3.0),
    ("LS_He_2s2_2p_5d_3Fo4", 10.70836022531163, 9.0),
    ("LS_He_2s2_2p_6s_3Po2", 10.70836022531163, 5.0),
    ("LS_He_2s2_2p_5d_3Do2", 10.710800269236339, 5.0),
    ("LS_He_2s2_2p_5d_3Do3", 10.71187554283028, 7.0),
    ("LS_He_2s2_2p_6s_1Po1", 10.714191516724918, 3.0),
    ("_335f7", 10.722131998649399, 48.0),
    ("LS_He_2s2_2p_5d_1Po1", 10.72345541230348, 3.0),
    ("_315f3", 10.724365259190659, 8.0),
    ("LS_He_2s2_2p_5d_3Po", 10.72610223961164, 9.0),
    ("LS_He_2s2_2p_6p_1P1", 10.77573025163964, 3.0),
    ("LS_He_2s2_2p_6p_3D1", 10.78110661960934, 3.0),
    ("LS_He_2s2_2p_6p_3S1", 10.78201646649652, 3.0),
    ("LS_He_2s2_2p_6p_3D2", 10.78222324987997, 5.0),
    ("LS_He_2s2_2p_6p_3D3", 10.78681384099256, 7.0),
    ("LS_He_2s2_2p_6p_3P", 10.79963441076646, 9.0),
    ("LS_He_2s2_2p_6p_1D2", 10.813571610810989, 5.0),
    ("LS_He_2s2_2p_6p_1S0", 10.82879086783291, 1.0),
    ("LS_He_2s2_2p_6d_1Do2", 10.865081351628385, 5.0),
    ("LS_He_2s2_2p_6d_3Fo2", 10.87431629753326, 5.0),
    ("LS_He_2s2_2p_7s_3Po0", 10.874705050294148, 1.0),
    ("LS_He_2s2_2p_6d_3Fo3", 10.874957326021956, 7.0),
    ("LS_He_2s2_2p_7s_3Po1", 10.875598354510652, 3.0),
    ("LS_He_2s2_2p_6d_3Do1", 10.87767445968049, 3.0),
    ("LS_He_2s2_2p_7s_3Po2", 10.879957348233777, 5.0),
    ("LS_He_2s2_2p_6d_3Fo4", 10.88081343144126, 9.0),
    ("LS_He_2s2_2p_6d_3Do2", 10.882360171149466, 5.0),
    ("LS_He_2s2_2p_6d_3Do3", 10.882864722605085, 7.0),
    ("LS_He_2s2_2p_7s_1Po1", 10.88441146231329, 3.0),
    ("LS_He_2s2_2p_6d_1Fo3", 10.886553738165832, 7.0),
    ("_336f7", 10.888542994314621, 28.0),
    ("LS_He_2s2_2p_6d_1Po1", 10.889436298531125, 3.0),
    ("LS_He_2s2_2p_6d_3Po", 10.890395773430333, 9.0),
    ("LS_He_2s2_2p_7p_1P1", 10.918088204141958, 3.0),
    ("LS_He_2s2_2p_7p_3S1", 10.921446366289185, 3.0),
    ("LS_He_2s2_2p_7p_3D", 10.924597745052964, 15.0),
    ("LS_He_2s2_2p_7p_3P", 10.934295885736768, 9.0),
    ("LS_He_2s2_2p_7p_1D2", 10.942774004458219, 5.0),
    ("LS_He_2s2_2p_7p_1S0", 10.9519014230037, 1.0),
    ("LS_He_2s2_2p_7d_1Do2", 10.972315078617886, 5.0),
    ("LS_He_2s2_2p_7d_3Fo2", 10.977625275904881, 5.0),
    ("LS_He_2s2_2p_8s_3Po0", 10.977910636974043, 1.0),
    ("LS_He_2s2_2p_7d_3Fo3", 10.978051249674788, 7.0),
    ("LS_He_2s2_2p_8s_3Po1", 10.978568208133414, 3.0),
    ("LS_He_2s2_2p_7d_3Do1", 10.979755144754415, 3.0),
    ("_127f5", 10.981798164582901, 28.0),
    ("LS_He_2s2_2p_8s_3Po2", 10.982931337524208, 5.0),
    ("LS_He_2s2_2p_7d_3Fo4", 10.984449127558731, 9.0),
    ("LS_He_2s2_2p_7d_3Do2", 10.985470637472973, 5.0),
    ("LS_He_2s2_2p_7d_3Do3", 10.985669149521087, 7.0),
    ("LS_He_2s2_2p_8s_1Po1", 10.986744423115026, 3.0),
    ("LS_He_2s2_2p_7d_1Fo3", 10.987985123415726, 7.0),
    ("_337f7", 10.989101753686356, 16.0),
    ("_37f5", 10.989631119147989, 12.0),
    ("LS_He_2s2_2p_7d_3Po2", 10.989449149770552, 5.0),
    ("LS_He_2s2_2p_7d_1Po1", 10.989722103836707, 3.0),
    ("_227f3", 10.990503745026148, 8.0),
    ("LS_He_2s2_2p_7d_3Po1", 10.990598865382534, 3.0),
    ("LS_He_2s2_2p_7d_3Po0", 10.990971075472745, 1.0),
    ("LS_He_2s2_2p_8p_1P1", 11.00558652501499, 3.0),
    ("LS_He_2s2_2p_8p_3S1", 11.007629544843477, 3.0),
    ("LS_He_2s2_2p_8p_3D", 11.011310289068886, 15.0),
    ("LS_He_2s2_2p_8p_3P2", 11.018849611229474, 5.0),
    ("LS_He_2s2_2p_8p_1D2", 11.023758648752576, 5.0),
    ("LS_He_2s2_2p_8p_1S0", 11.029598211501204, 1.0),
    ("LS_He_2s2_2p_8d_1Do2", 11.04119462364508, 5.0),
    ("LS_He_2s2_2p_9s_3Po0", 11.044598278136668, 1.0),
    ("LS_He_2s2_2p_9s_3Po1", 11.045065608583265, 3.0),
    ("LS_He_2s2_2p_8d_3Fo", 11.047505652507974, 21.0),
    ("LS_He_2s2_2p_8d_3Do", 11.050983749017604, 15.0),
    ("LS_He_2s2_2p_9s_1Po1", 11.052993683504738, 3.0),
    ("LS_He_2s2_2p_8d_1Fo3", 11.053783596029517, 7.0),
    ("LS_He_2s2_2p_8d_1Po1", 11.054904361967814, 3.0),
    ("LS_He_2s2_2p_8d_3Po", 11.055040839000892, 9.0),
    ("_SL3", 11.105144452810828, 84.0),
    ("_SL1", 11.108903774721949, 27.0),
    ("_SL3o", 11.127241325166294, 66.0),
    ("_SL1o", 11.132084192006694, 48.0),
]

I_EV = 11.2601823623863

# Names that spell a whole term not split into levels, and names of their own.
UNSPLIT = [10, 21, 72, 89, 95, 112, 115, 116, 141, 148, 149, 153]
OWN = [59, 61, 63, 86, 88, 110, 125, 132, 133, 136, 154, 155, 156, 157]
# Energies that do not rise: (81, 82) equal, (133, 134) falling.
EQUAL_PAIR, FALLING_PAIR = (81, 82), (133, 134)

# ---------------------------------------------------------------- oscillator strengths

# Row i (number of entries): upper terms j, a dash joining a run.
F_ROWS = """
0 (24): 21, 24, 29, 36, 51, 55, 65, 79, 80, 85, 89, 102, 103, 112, 123, 124, 130, 135, 137,
    147, 149, 150, 153, 156
1 (48): 21, 23-26, 29, 30, 35-37, 49-51, 53, 55, 56, 64-66, 76, 77, 79, 80, 82, 83, 89, 99,
    100, 102-104, 106, 112, 120, 121, 123, 124, 126, 128, 134, 137, 138, 146-149, 153,
    156
2 (51): 21, 24-27, 29-31, 35, 36, 50-53, 55-57, 64, 65, 76, 78-80, 82-84, 89, 99, 101-104,
    106, 107, 112, 120, 122-124, 126, 128, 129, 134, 137, 145, 147-149, 152, 153, 156
3 (20): 22, 32-34, 48, 58, 60, 62, 85, 87, 108, 109, 111, 130, 131, 135, 150-152, 157
4 (11): 7, 24, 29, 32, 34, 58, 62, 85, 87, 108, 157
6 (6): 12, 15, 17, 42, 44, 154
7 (12): 12, 13, 15-18, 20, 42-45, 154
8 (9): 12-15, 18, 42, 44, 45, 154
9 (14): 11, 38, 46, 47, 67, 74, 90, 96, 97, 113, 118, 139, 144, 155
10 (15): 12-14, 16-18, 41, 43-45, 59, 61, 63, 72, 154
11 (14): 22, 24, 25, 32, 34, 48, 58, 62, 85, 87, 108, 111, 135, 157
12 (28): 21, 23-26, 29, 30, 36, 49-51, 53, 55, 56, 62, 76, 77, 79, 80, 82, 83, 100, 102,
    104, 121, 123, 126, 156
13 (29): 21, 24-27, 29-31, 35, 36, 50-53, 55-57, 76, 78-80, 82-84, 102, 104, 123, 126, 156
14 (23): 21, 25-28, 30, 31, 35, 50, 52-54, 56, 57, 76, 78, 81-84, 104, 126, 156
15 (26): 21, 23-26, 29, 35-37, 49-51, 56, 64-66, 77, 79, 82, 100, 102, 104, 121, 123, 126,
    156
16 (15): 21, 24, 29, 32, 36, 51, 55, 65, 79, 89, 102, 112, 123, 137, 156
17 (33): 21, 23-26, 29, 30, 35-37, 49-51, 55, 56, 64-66, 77, 79, 82, 89, 100, 102, 104, 112,
    121, 123, 126, 134, 137, 138, 156
18 (28): 21, 24-27, 29-31, 35, 36, 50-52, 56, 57, 64, 65, 79, 82, 89, 102, 104, 112, 123,
    126, 134, 137, 156
19 (17): 22, 26, 27, 32-34, 48, 58, 62, 75, 85, 87, 98, 108, 111, 119, 157
20 (10): 29, 32, 34, 58, 62, 85, 87, 108, 111, 157
21 (15): 39-45, 59, 61, 63, 68, 69, 71, 72, 154
22 (10): 38, 46, 59, 61, 67, 73, 90, 96, 113, 155
23 (7): 39, 42, 44, 63, 68, 72, 154
24 (14): 39, 40, 42-45, 47, 59, 61, 63, 68, 69, 72, 154
25 (14): 39-42, 44, 45, 59, 61, 63, 68, 69, 71, 72, 154
26 (17): 39-42, 44, 59, 61, 63, 68, 69, 71, 91, 93, 94, 115, 141, 154
27 (12): 40, 41, 59, 61, 63, 69, 71, 93, 94, 115, 141, 154
28 (8): 41, 59, 61, 71, 94, 115, 141, 154
29 (18): 39, 40, 42-45, 59, 61, 63, 68, 69, 72, 91, 93, 95, 115, 116, 154
30 (19): 39-41, 44, 45, 59, 61, 63, 68, 69, 71, 72, 91, 93-95, 115, 116, 154
31 (15): 40, 41, 45, 59, 61, 63, 69, 71, 72, 93-95, 115, 116, 154
32 (20): 38, 45-47, 59, 61, 63, 67, 73, 74, 90, 96, 97, 113, 117, 118, 139, 143, 144, 155
33 (8): 46, 59, 61, 63, 73, 96, 143, 155
34 (17): 38, 46, 47, 59, 61, 63, 67, 73, 74, 90, 96, 97, 113, 118, 139, 144, 155
35 (19): 39-42, 44, 45, 59, 61, 63, 68, 69, 71, 72, 91, 93, 94, 115, 141, 154
36 (17): 39, 40, 42-45, 59, 61, 63, 68, 69, 72, 91, 93, 115, 141, 154
37 (9): 39, 42, 44, 63, 68, 72, 91, 115, 141
38 (12): 48, 58, 62, 75, 85, 87, 98, 108, 111, 135, 152, 157
39 (36): 49-51, 53, 55, 56, 64-66, 76, 77, 79, 80, 82, 83, 89, 99, 100, 102-104, 106, 112,
    120, 121, 123, 124, 126, 128, 134, 137, 138, 148, 149, 153, 156
40 (38): 50-53, 55-57, 64, 65, 76, 78-80, 82-84, 89, 99, 101-104, 106, 107, 112, 120,
    122-124, 126, 128, 129, 134, 137, 148, 149, 153, 156
41 (32): 50, 52-54, 56, 57, 60, 64, 78, 81-84, 89, 99, 101, 104-107, 112, 120, 122, 126-129,
    134, 148, 149, 153, 156
42 (24): 49-51, 53, 55, 64-66, 77, 79, 82, 89, 100, 102, 104, 112, 121, 123, 126, 134, 137,
    138, 153, 156
43 (15): 51, 55, 65, 79, 80, 89, 102, 103, 112, 123, 124, 137, 149, 153, 156
44 (32): 49-51, 53, 55, 56, 64-66, 77, 79, 80, 82, 83, 89, 100, 102-104, 106, 112, 121, 123,
    124, 126, 128, 134, 137, 138, 149, 153, 156
45 (31): 50-53, 55-57, 64, 65, 79, 80, 82-84, 89, 102-104, 106, 107, 112, 123, 124, 126,
    128, 129, 134, 137, 149, 153, 156
46 (17): 48, 58, 60, 62, 75, 85, 87, 98, 108, 109, 111, 119, 130, 135, 145, 152, 157
47 (8): 58, 62, 85, 87, 108, 111, 135, 157
48 (9): 67, 73, 90, 96, 113, 117, 139, 143, 155
49 (1): 154
50 (1): 154
51 (1): 154
52 (7): 69, 71, 93, 94, 115, 141, 154
53 (9): 68, 69, 71, 91, 93, 94, 115, 141, 154
54 (5): 71, 94, 115, 141, 154
55 (10): 68, 69, 72, 91, 93, 95, 115, 116, 141, 154
56 (12): 68, 69, 71, 72, 91, 93-95, 115, 116, 141, 154
57 (10): 69, 71, 72, 93-95, 115, 116, 141, 154
58 (11): 67, 73, 74, 90, 96, 97, 113, 118, 139, 144, 155
59 (1): 156
60 (5): 73, 96, 117, 143, 155
61 (1): 156
62 (12): 67, 73, 74, 90, 96, 97, 113, 117, 118, 139, 144, 155
63 (1): 156
64 (12): 68, 69, 71, 72, 91, 93-95, 115, 116, 141, 154
65 (10): 68, 69, 72, 91, 93, 95, 115, 116, 141, 154
66 (8): 68, 72, 91, 95, 115, 116, 141, 154
67 (3): 85, 87, 108
73 (3): 85, 87, 108
74 (3): 85, 87, 108
85 (7): 90, 96, 97, 113, 118, 139, 144
87 (7): 90, 96, 97, 113, 118, 139, 144
90 (1): 108
96 (1): 108
97 (1): 108
108 (4): 113, 118, 139, 144
"""
F_COUNT = 1073
F_STATED = {
    (0, 21): 0.058, (1, 21): 0.0581, (2, 21): 0.0582, (0, 156): 0.05922, (1, 156): 0.05922,
    (2, 156): 0.05923, (3, 157): 0.1622, (4, 157): 0.3344, (4, 7): 1.74e-05, (11, 157): 0.02345,
    (49, 154): 0.001701, (50, 154): 0.001195, (51, 154): 0.003964, (2, 124): 5.5e-07,
    (97, 108): 2.13, (108, 113): 0.162, (108, 118): 0.59, (108, 139): 0.00119, (108, 144): 0.0533,
    (1, 153): 0.001484,
}
F_MIN, F_MIN_AT, F_MAX, F_MAX_AT = 5.5e-07, (2, 124), 2.13, (97, 108)
# Columns of the merged terms, whose strengths have four significant figures, but for
# the three lowest rows of column 155, which have three.
F_MERGED = (154, 155, 156, 157)
F_MERGED_COUNTS = {154: 28, 155: 9, 156: 20, 157: 8}
F_MERGED_THREE = [(9, 155), (22, 155), (32, 155)]
F_NONE = [5, 70, 86, 88, 92, 110, 114, 125, 132, 133, 136, 140, 142]
F_LOWER_TERMS, F_UPPER_TERMS = 75, 135

# ---------------------------------------------------------------- collision strengths

C_T_A = [1000.0, 2500.0, 5000.0, 10000.0, 20000.0, 30000.0, 40000.0, 50000.0, 100000.0,
         200000.0, 500000.0]
C_T_B = [1000.0, 1780.0, 3160.0, 5620.0, 10000.0, 17780.0, 31622.0, 56230.0, 100000.0,
         177830.0, 316230.0]
C_A_TERMS = 38
# Grid B: (upper terms, lower terms).
C_B = [
    ([38, 46, 47, 48, 58], [3, 4, 9, 11, 19, 20, 22, 33, 34]),
    ([39, 40, 41, 42, 43, 44, 45, 49, 50, 51, 53, 55],
     [0, 1, 2, 6, 7, 8, 10, 12, 13, 14, 15, 16, 17, 18, 21, 26, 27, 28, 29, 35, 36, 37]),
    ([52, 54], [14, 36, 37]),
    ([56, 57], [29, 35, 36, 37]),
]
C_COUNT, C_COUNT_A, C_COUNT_B = 1026, 703, 323
C_STATED = {
    (0, 1): [0.0357, 0.17, 0.319, 0.424, 0.473, 0.488, 0.495, 0.5, 0.506, 0.488, 0.4],
    (0, 2): [0.0315, 0.136, 0.218, 0.257, 0.269, 0.276, 0.283, 0.289, 0.31, 0.329, 0.349],
    (1, 2): [0.115, 0.519, 0.891, 1.11, 1.2, 1.23, 1.26, 1.28, 1.33, 1.35, 1.29],
    (0, 3): [0.0265, 0.0676, 0.122, 0.196, 0.275, 0.315, 0.336, 0.349, 0.359, 0.327, 0.24],
    (3, 4): [0.0747, 0.122, 0.171, 0.24, 0.339, 0.41, 0.464, 0.507, 0.656, 0.834, 1.15],
    (4, 5): [3.4e-07, 2.06e-06, 8.48e-06, 2.7e-05, 6.25e-05, 8.48e-05, 9.64e-05, 0.000102,
             9.77e-05, 7.63e-05, 4.65e-05],
    (8, 14): [4.62, 10.2, 16.5, 26.2, 43.0, 58.3, 72.4, 85.4, 139.0, 212.0, 340.0],
    (28, 29): [0.492, 1.0, 1.36, 1.5, 1.37, 1.23, 1.13, 1.07, 0.945, 0.933, 1.07],
    (0, 39): [1.68e-14, 6.24e-09, 6.37e-06, 0.000248, 0.00154, 0.00394, 0.00772, 0.0127, 0.0175,
              0.0189, 0.0155],
    (0, 42): [8.23e-15, 2.49e-09, 2.28e-06, 8.3e-05, 0.000491, 0.00112, 0.00173, 0.00228, 0.00272,
              0.00274, 0.00221],
    (28, 39): [5.36e-10, 0.000201, 0.207, 8.07, 50.0, 125.0, 233.0, 386.0, 564.0, 652.0, 555.0],
}
C_MIN_A, C_MIN_A_AT, C_MAX_A, C_MAX_A_AT = 3.4e-07, ((4, 5), 0), 340.0, ((8, 14), 10)
C_MIN_B, C_MIN_B_AT, C_MAX_B, C_MAX_B_AT = 8.23e-15, ((0, 42), 0), 652.0, ((28, 39), 9)
# Upper bounds at 1000 K, each held by one generated row.
C_FIRST_MAX_A, C_FIRST_MAX_B = 8.69, 1.95e-08
# Grid-B rows peak at one of these temperatures (K).
C_B_PEAKS = (56230.0, 100000.0, 177830.0)

# ---------------------------------------------------------------- cross sections

# One row per distinct table: (terms, term, columns, highest and lowest frequency in
# s-1, zero intervals).
S_TABLES = [
    ((0, 1, 2), "2s2 2p2 3P (J = 0, 1, 2)", 555, 3.28978e17, 2.76836e15, 0),
    ((3,), "2s2 2p2 1D2", 523, 4.0911e16, 2.44577e15, 0),
    ((4,), "2s2 2p2 1S0", 540, 3.69093e16, 2.07578e15, 0),
    ((5,), "2s 2p3 5So2", 129, 3.26718e16, 3.02514e15, 0),
    ((6, 7, 8), "2s2 2p 3s 3Po (J = 0, 1, 2)", 1210, 3.02605e16, 9.58855e14, 0),
    ((9,), "2s2 2p 3s 1Po1", 1118, 2.96704e16, 9.06588e14, 0),
    ((10,), "2s 2p3 3Do", 721, 2.97399e16, 8.4725e14, 0),
    ((11,), "2s2 2p 3p 1P1", 1041, 3.0037e16, 6.95104e14, 0),
    ((12, 13, 14), "2s2 2p 3p 3D (J = 1, 2, 3)", 1248, 2.83266e16, 6.83252e14, 0),
    ((15,), "2s2 2p 3p 3S1", 1002, 2.78955e16, 6.47129e14, 0),
    ((16, 17, 18), "2s2 2p 3p 3P (J = 0, 1, 2)", 1238, 2.88761e16, 6.06549e14, 0),
    ((19,), "2s2 2p 3p 1D2", 1103, 2.82803e16, 5.60637e14, 0),
    ((20,), "2s2 2p 3p 1S0", 980, 2.7596e16, 5.07148e14, 0),
    ((21,), "2s 2p3 3Po", 902, 2.80594e16, 4.86973e14, 0),
    ((22,), "2s2 2p 3d 1Do2", 1031, 2.68491e16, 4.03369e14, 0),
    ((23, 24, 25), "2s2 2p 4s 3Po (J = 0, 1, 2)", 1192, 2.67698e16, 3.86366e14, 0),
    ((26, 27, 28), "2s2 2p 3d 3Fo (J = 2, 3, 4)", 1009, 2.60156e16, 3.84222e14, 0),
    ((29, 30, 31), "2s2 2p 3d 3Do (J = 1, 2, 3)", 1064, 2.59971e16, 3.80261e14, 0),
    ((32,), "2s2 2p 4s 1Po1", 1138, 2.74861e16, 3.80374e14, 0),
    ((33,), "2s2 2p 3d 1Fo3", 1108, 2.59633e16, 3.73012e14, 0),
    ((34,), "2s2 2p 3d 1Po1", 1215, 2.59265e16, 3.65135e14, 0),
    ((35, 36, 37), "2s2 2p 3d 3Po (J = 2, 1, 0)", 1136, 2.73563e16, 3.5256e14, 0),
    ((38,), "2s2 2p 4p 1P1", 1189, 2.79257e16, 3.15078e14, 0),
    ((39, 40, 41), "2s2 2p 4p 3D (J = 1, 2, 3)", 1271, 2.66115e16, 3.08123e14, 0),
    ((42,), "2s2 2p 4p 3S1", 1140, 2.55314e16, 2.99793e14, 0),
    ((43, 44, 45), "2s2 2p 4p 3P (J = 0, 1, 2)", 1289, 2.53016e16, 2.92991e14, 0),
    ((46,), "2s2 2p 4p 1D2", 1163, 2.75435e16, 2.79174e14, 0),
    ((47,), "2s2 2p 4p 1S0", 1054, 2.64064e16, 2.46984e14, 0),
    ((48,), "2s2 2p 4d 1Do2", 1195, 2.6015e16, 2.2456e14, 0),
    ((49,), "2s2 2p 5s 3Po0", 1257, 2.59657e16, 2.1398e14, 0),
    ((52, 53, 54), "2s2 2p 4d 3Fo (J = 3, 2, 4)", 1044, 2.52271e16, 2.15185e14, 0),
    ((55, 56, 57), "2s2 2p 4d 3Do (J = 1, 2, 3)", 1201, 2.5213e16, 2.12157e14, 0),
    ((58,), "2s2 2p 5s 1Po1", 1285, 2.59538e16, 2.11431e14, 0),
    ((60,), "2s2 2p 4d 1Fo3", 1111, 2.51987e16, 2.09101e14, 0),
    ((62,), "2s2 2p 4d 1Po1", 1252, 2.51815e16, 2.05422e14, 0),
    ((64, 65, 66), "2s2 2p 4d 3Po (J = 2, 1, 0)", 1265, 2.59198e16, 2.04152e14, 0),
    ((67,), "2s2 2p 5p 1P1", 1271, 2.65609e16, 1.82035e14, 0),
    ((68, 69, 71), "2s2 2p 5p 3D (J = 1, 2, 3)", 1291, 2.60216e16, 1.79123e14, 0),
    ((70,), "2s2 2p 5p 3S1", 1221, 2.74914e16, 1.75654e14, 0),
    ((72,), "2s2 2p 5p 3P", 1331, 2.47628e16, 1.72763e14, 0),
    ((73,), "2s2 2p 5p 1D2", 1181, 2.70481e16, 1.66404e14, 0),
    ((74,), "2s2 2p 5p 1S0", 1103, 2.61321e16, 1.59188e14, 0),
    ((75,), "2s2 2p 5d 1Do2", 1252, 2.56309e16, 1.42218e14, 0),
    ((76, 78, 81), "2s2 2p 5d 3Fo (J = 2, 3, 4)", 1051, 2.48614e16, 1.3679e14, 0),
    ((77, 79, 82), "2s2 2p 6s 3Po (J = 0, 1, 2)", 1288, 2.56005e16, 1.35682e14, 0),
    ((80, 83, 84), "2s2 2p 5d 3Do (J = 1, 2, 3)", 1266, 2.48534e16, 1.35079e14, 0),
    ((85,), "2s2 2p 6s 1Po1", 1299, 2.55947e16, 1.34453e14, 0),
    ((87,), "2s2 2p 5d 1Po1", 1310, 2.55806e16, 1.31438e14, 7),
    ((89,), "2s2 2p 5d 3Po", 1294, 2.55802e16, 1.31332e14, 9),
    ((90,), "2s2 2p 6p 1P1", 1317, 2.62665e16, 1.18922e14, 7),
    ((91, 93, 94), "2s2 2p 6p 3D (J = 1, 2, 3)", 1300, 2.57395e16, 1.17412e14, 9),
    ((92,), "2s2 2p 6p 3S1", 1257, 2.67036e16, 1.15621e14, 9),
    ((95,), "2s2 2p 6p 3P", 1336, 2.52151e16, 1.14126e14, 9),
    ((96,), "2s2 2p 6p 1D2", 1208, 2.68032e16, 1.10655e14, 7),
    ((97,), "2s2 2p 6p 1S0", 1172, 2.47213e16, 1.06757e14, 7),
    ((98,), "2s2 2p 6d 1Do2", 1282, 2.5424e16, 9.78484e13, 7),
    ((99, 101, 105), "2s2 2p 6d 3Fo (J = 2, 3, 4)", 1061, 2.4664e16, 9.44734e13, 9),
    ((100, 102, 104), "2s2 2p 7s 3Po (J = 0, 1, 2)", 1314, 2.54046e16, 9.3689e13, 9),
    ((103, 106, 107), "2s2 2p 6d 3Do (J = 1, 2, 3)", 1289, 2.46592e16, 9.34423e13, 9),
    ((108,), "2s2 2p 7s 1Po1", 1303, 2.54014e16, 9.30026e13, 7),
    ((109,), "2s2 2p 6d 1Fo3", 1190, 2.46545e16, 9.24413e13, 7),
    ((111,), "2s2 2p 6d 1Po1", 1356, 2.53933e16, 9.12778e13, 7),
    ((112,), "2s2 2p 6d 3Po", 1319, 2.53937e16, 9.13584e13, 9),
    ((113,), "2s2 2p 7p 1P1", 1330, 2.61029e16, 8.38412e13, 7),
    ((114,), "2s2 2p 7p 3S1", 1263, 2.65669e16, 8.1905e13, 9),
    ((115,), "2s2 2p 7p 3D", 1305, 2.55819e16, 8.29544e13, 9),
    ((116,), "2s2 2p 7p 3P", 1347, 2.60898e16, 8.10351e13, 9),
    ((117,), "2s2 2p 7p 1D2", 1222, 2.66638e16, 7.89315e13, 7),
    ((118,), "2s2 2p 7p 1S0", 1221, 2.45806e16, 6.02806e13, 7),
    ((119,), "2s2 2p 7d 1Do2", 1300, 2.53003e16, 7.13345e13, 7),
    ((120, 122, 127), "2s2 2p 7d 3Fo (J = 2, 3, 4)", 1077, 2.45457e16, 6.91129e13, 9),
    ((121, 123, 126), "2s2 2p 8s 3Po (J = 0, 1, 2)", 1318, 2.52874e16, 6.85679e13, 9),
    ((124, 128, 129), "2s2 2p 7d 3Do (J = 1, 2, 3)", 1325, 2.45426e16, 6.84498e13, 9),
    ((130,), "2s2 2p 8s 1Po1", 1286, 2.52854e16, 6.81454e13, 7),
    ((131,), "2s2 2p 7d 1Fo3", 1189, 2.45396e16, 6.78073e13, 7),
    ((134, 137, 138), "2s2 2p 7d 3Po (J = 2, 1, 0)", 1327, 2.52809e16, 6.71667e13, 9),
    ((135,), "2s2 2p 7d 1Po1", 1367, 2.52804e16, 6.70668e13, 7),
    ((139,), "2s2 2p 8p 1P1", 1339, 2.60024e16, 6.2301e13, 7),
    ((140,), "2s2 2p 8p 3S1", 1250, 2.64824e16, 6.10664e13, 9),
    ((141,), "2s2 2p 8p 3D", 1318, 2.54849e16, 6.17351e13, 9),
    ((142,), "2s2 2p 8p 3P2", 1339, 2.52498e16, 6.05163e13, 9),
    ((143,), "2s2 2p 8p 1D2", 1232, 2.65769e16, 5.91455e13, 7),
    ((144,), "2s2 2p 8p 1S0", 1241, 2.44921e16, 5.76236e13, 7),
    ((145,), "2s2 2p 8d 1Do2", 1319, 2.52207e16, 5.42684e13, 7),
    ((146, 147), "2s2 2p 9s 3Po (J = 0, 1)", 1312, 2.52118e16, 5.23507e13, 9),
    ((148,), "2s2 2p 8d 3Fo", 1079, 2.44693e16, 5.27369e13, 9),
    ((149,), "2s2 2p 8d 3Do", 1333, 2.44672e16, 5.22872e13, 9),
    ((150,), "2s2 2p 9s 1Po1", 1292, 2.52105e16, 5.20719e13, 7),
    ((151,), "2s2 2p 8d 1Fo3", 1208, 2.44652e16, 5.18519e13, 7),
    ((152,), "2s2 2p 8d 1Po1", 1381, 2.52071e16, 5.13527e13, 7),
    ((153,), "2s2 2p 8d 3Po", 1338, 2.52075e16, 5.14399e13, 9),
]
# Term 49's table also serves terms 50 and 51, the other two levels of 5s 3P°.
S_SHARED = {50: 49, 51: 49}
S_EMPTY = OWN
# Telling tables, first term: (cross section at the lowest frequency, at the highest
# frequency, and the largest one with its frequency), None where not stated.
S_TELLING = {
    0: (1.78e-17, 1.73e-20, (3.35e-17, 3.86314e15)),
    5: (1.95e-17, 7.89e-20, (1.95e-17, 3.02514e15)),
    49: (5.35e-18, 8.9e-22, (4.05e-15, 2.27356e15)),
    146: (1.65e-17, 8.6e-23, (4.06e-14, 3.38318e15)),
    148: (None, 6.47e-23, None),
    149: (None, 5.77e-23, None),
    152: (6.59e-17, 9.72e-23, (1.66e-14, 3.3827e15)),
}
# Frequencies at stated columns (0-based): the 621st and 623rd of term 152 and, between
# them, 3.2566e15 for the stated 2.2566e15, a slip in the leading digit that would
# break the ascending order.
S_COLUMNS_AT = {152: {620: 3.25494e15, 621: 3.2566e15, 622: 3.25985e15}}
S_SMALLEST, S_SMALLEST_IN = 5.77e-23, 149
S_LARGEST, S_LARGEST_IN = 4.06e-14, 146
# The K-shell region of 2s2 2p2 3P: a step (low side, high side) and a doubled point.
S_STEP = (7.23073e16, 1.45e-19, 3.33e-19)
S_DOUBLED = (7.29768e16, 9.3e-19)
# Zero intervals of term 87 (s-1): gaps below the excited C II cores of the doublet
# series; the triplet terms add two gaps below the quartet cores at the photon
# energies S_QUARTET_GAPS (eV above the term's threshold).
S_GAPS_87 = [(2.37323e15, 2.38517e15), (3.06231e15, 3.06877e15), (3.48089e15, 3.48445e15),
             (3.61082e15, 3.63165e15), (4.06388e15, 4.1291e15), (4.7028e15, 4.8416e15),
             (5.28811e15, 5.48401e15)]
S_QUARTET_GAPS = [(5.30, 5.36), (17.55, 17.62)]
S_GAPS_FROM = 87
S_TOP_GAP_END = (5.24488e15, 5.63104e15)
S_COLUMNS, S_DISTINCT_COLUMNS = 170723, 107639
# Lowest frequency against the threshold (I - E_k)/h: the bounds of the rule, the four
# 2s2 2p np 3S1 terms at their thresholds, and the three exceptions.
S_THRESHOLD = (-1.3e-5, 0.0814, 0.05, 132)
S_AT_THRESHOLD = ([70, 92, 114, 140], 2.3e-5)
S_BELOW = {47: -0.039, 118: -0.191, 5: 0.77}

# ---------------------------------------------------------------- cooling

# Cooling efficiency (erg s-1 cm3) at the 189 grid temperatures.
LAMBDA = [
    6.6e-21, 7.25e-21, 7.95e-21, 8.73e-21, 9.57e-21, 1.05e-20, 1.15e-20, 1.26e-20, 1.39e-20,
    1.53e-20, 1.69e-20, 1.86e-20, 2.06e-20, 2.28e-20, 2.53e-20, 2.81e-20, 3.12e-20, 3.47e-20,
    3.86e-20, 4.29e-20, 4.77e-20, 5.31e-20, 5.89e-20, 6.55e-20, 7.27e-20, 8.06e-20, 8.92e-20,
    9.87e-20, 8.9e-20, 1.01e-19, 1.14e-19, 1.29e-19, 1.45e-19, 1.63e-19, 1.82e-19, 2.02e-19,
    2.24e-19, 2.48e-19, 2.74e-19, 3.01e-19, 3.3e-19, 3.61e-19, 3.94e-19, 4.29e-19, 4.66e-19,
    5.04e-19, 5.45e-19, 5.87e-19, 6.31e-19, 6.77e-19, 7.24e-19, 7.74e-19, 8.24e-19, 8.76e-19,
    9.3e-19, 9.86e-19, 1.04e-18, 1.1e-18, 1.16e-18, 1.22e-18, 1.28e-18, 1.34e-18, 1.4e-18,
    1.47e-18, 1.53e-18, 1.6e-18, 1.66e-18, 1.72e-18, 1.79e-18, 1.85e-18, 1.92e-18, 1.98e-18,
    2.04e-18, 2.11e-18, 2.17e-18, 2.23e-18, 2.29e-18, 2.35e-18, 2.41e-18, 2.46e-18, 2.52e-18,
    2.57e-18, 2.62e-18, 2.67e-18, 2.72e-18, 2.77e-18, 2.81e-18, 2.86e-18, 2.9e-18, 2.94e-18,
    2.97e-18, 3.01e-18, 3.04e-18, 3.07e-18, 3.1e-18, 3.12e-18, 3.14e-18, 3.16e-18, 3.18e-18,
    3.2e-18, 3.21e-18, 3.22e-18, 3.23e-18, 3.24e-18, 3.24e-18, 3.24e-18, 3.24e-18, 3.24e-18,
    3.23e-18, 3.22e-18, 3.21e-18, 3.2e-18, 3.19e-18, 3.17e-18, 3.16e-18, 3.14e-18, 3.12e-18,
    3.09e-18, 3.07e-18, 3.04e-18, 3.01e-18, 2.99e-18, 2.96e-18, 2.95e-18, 2.93e-18, 2.9e-18,
    2.87e-18, 2.84e-18, 2.81e-18, 2.78e-18, 2.74e-18, 2.71e-18, 2.68e-18, 2.64e-18, 2.61e-18,
    2.58e-18, 2.54e-18, 2.51e-18, 2.48e-18, 2.44e-18, 2.41e-18, 2.38e-18, 2.34e-18, 2.31e-18,
    2.28e-18, 2.24e-18, 2.21e-18, 2.18e-18, 2.15e-18, 2.12e-18, 2.09e-18, 2.06e-18, 2.03e-18,
    2e-18, 1.97e-18, 1.94e-18, 1.91e-18, 1.88e-18, 1.86e-18, 1.83e-18, 1.8e-18, 1.78e-18,
    1.75e-18, 1.73e-18, 1.7e-18, 1.68e-18, 1.66e-18, 1.64e-18, 1.61e-18, 1.59e-18, 1.57e-18,
    1.55e-18, 1.53e-18, 1.51e-18, 1.49e-18, 1.47e-18, 1.45e-18, 1.43e-18, 1.41e-18, 1.39e-18,
    1.38e-18, 1.36e-18, 1.34e-18, 1.32e-18, 1.31e-18, 1.29e-18, 1.28e-18, 1.26e-18, 1.24e-18,
]
COOLING_RULES = [("min_on", 1e4, 1e4), ("rise_strict", 1e4, 38400), ("rise_strict", 40400, 1.89e6),
                 ("max_on", 1.89e6, 2.32e6), ("fall_strict", 2.32e6, 1e8)]


def _columns_of(text):
    """{row: (count, [columns])} of a block of rows "i (n): j, j-j, ..."."""
    out, row = {}, None
    for line in text.strip().splitlines():
        m = re.match(r"(\d+) \((\d+)\): (.*)$", line)
        if m:
            row = int(m.group(1))
            out[row] = (int(m.group(2)), [])
            line = m.group(3)
        for part in filter(None, (p.strip() for p in line.split(","))):
            a, _, b = part.partition("-")
            out[row][1].extend(range(int(a), int(b or a) + 1))
    return out


def f_pairs():
    """The pairs (i, j) that hold an oscillator strength."""
    return [(i, j) for i, (_, js) in sorted(_columns_of(F_ROWS).items()) for j in js]


def c_pairs():
    """The pairs of grid A and of grid B, in row order."""
    a = [(i, j) for i in range(C_A_TERMS) for j in range(i + 1, C_A_TERMS)]
    b = sorted((i, j) for js, iis in C_B for j in js for i in iis)
    return a, b


def _nstar(k):
    """Effective principal quantum number of term k."""
    return math.sqrt(RYDBERG_EV / (I_EV - TERMS[k][1]))


def _spin(k):
    """Multiplicity that term k's name spells, or None (names of their own)."""
    m = re.search(r"_(\d)[SPDFGHIK]o?\d?$", TERMS[k][0])
    return int(m.group(1)) if m and not TERMS[k][0].startswith("_") else None


def _four_figures(v):
    """v to four significant figures, stepped up where it would need only three."""
    v = round_sig(v, 4)
    return step_sig(v, 4, 1) if round_sig(v, 3) == v else v


def _fs():
    """Generated oscillator strengths: Kramers' hydrogenic strength between the effective
    quantum numbers of the two terms with a seeded spread over two decades, a
    thousandfold less where the names spell two different spins, held below the
    strongest stated line and above the weakest; three significant figures, four in the
    columns of the merged terms."""
    r = random.Random("c_i f_KK")
    out = {}
    for i, j in f_pairs():
        spread = math.exp(math.log(0.01) + math.log(100.0) * r.random())
        if (i, j) in F_STATED:
            out[(i, j)] = F_STATED[(i, j)]
            continue
        ni, nj = _nstar(i), _nstar(j)
        f = 1.96 / (ni ** 5 * nj ** 3 * (1.0 / ni ** 2 - 1.0 / nj ** 2) ** 3) * spread
        if _spin(i) and _spin(j) and _spin(i) != _spin(j):
            f *= 1e-3
        f = max(1.0 / (1.0 / f + 1.0 / 1.9), 2.0 * F_MIN)
        four = j in F_MERGED and (i, j) not in F_MERGED_THREE
        out[(i, j)] = _four_figures(f) if four else round_sig(f, 3)
    return out


def _amplitude(f, i, j, T, r):
    """A collision strength at T: van Regemorter's for a line, a weight-scaled constant
    otherwise, with a seeded spread over a decade."""
    E, g = TERMS[j][1] - TERMS[i][1], (TERMS[i][2], TERMS[j][2])
    if f.get((i, j)):
        u = van_regemorter_upsilon(f[(i, j)], g[0], E, T)
    else:
        u = 0.05 * math.sqrt(g[0] * g[1])
    return u * math.exp(math.log(0.3) + math.log(10.0) * r.random())


def _rows_a(f, pairs, r):
    """Grid A: log10 Upsilon a parabola in log10 T that peaks inside the grid (60 %), beyond
    its top (35 %, rising rows) or below its foot (falling rows), held inside the stated
    extremes, three significant figures."""
    L = [math.log10(T / 1e4) for T in C_T_A]
    out = {}
    for p in pairs:
        u = r.random()
        peak = -0.55 + 1.8 * r.random() if u < 0.6 else 1.9 + 2.0 * r.random() if u < 0.95 else (
            -3.0 + 1.8 * r.random())
        c2 = -(0.08 + 0.27 * r.random())
        u0 = _amplitude(f, p[0], p[1], 1e4, r)
        row = [u0 * 10.0 ** (c2 * ((x - peak) ** 2 - peak ** 2)) for x in L]
        if p in C_STATED:
            continue
        scale = min(1.0, 0.8 * C_MAX_A / max(row), 0.9 * C_FIRST_MAX_A / row[0])
        scale = max(scale, 3.0 * C_MIN_A / min(row))
        out[p] = [round_sig(v * scale, 3) for v in row]
    top = max((q for q in out if max(out[q]) * C_FIRST_MAX_A / out[q][0] < 0.8 * C_MAX_A),
              key=lambda q: out[q][0])
    out[top] = [round_sig(v * C_FIRST_MAX_A / out[top][0], 3) for v in out[top]]
    out[top][0] = C_FIRST_MAX_A
    return out


def _rows_b(f, pairs, r):
    """Grid B: an activation rise V exp(-theta (1/T - 1/T_p)) (T/T_p)^0.3 from a seeded
    value at 1000 K to the peak V at T_p, then a power-law fall; strictly rising to the
    peak after rounding to three significant figures."""
    T = C_T_B
    out = {}
    for p in pairs:
        tp = C_B_PEAKS[int(3 * r.random())]
        kp = T.index(tp)
        V = min(_amplitude(f, p[0], p[1], tp, r), 0.8 * C_MAX_B)
        first = math.exp(math.log(3.0 * C_MIN_B) + math.log(0.9 * C_FIRST_MAX_B / (3.0 * C_MIN_B))
                         * r.random())
        first = min(first, 1e-3 * V)
        theta = (0.3 * math.log(T[0] / tp) - math.log(first / V)) / (1.0 / T[0] - 1.0 / tp)
        fall = 0.2 + 0.4 * r.random()
        if p in C_STATED:
            continue
        row = [V * math.exp(-theta * (1.0 / t - 1.0 / tp)) * (t / tp) ** 0.3 if t <= tp
               else V * (tp / t) ** fall for t in T]
        row = [round_sig(v, 3) for v in row]
        for k in range(1, kp + 1):
            if row[k] <= row[k - 1]:
                row[k] = step_sig(row[k - 1], 3, 1)
        for k in range(kp + 1, len(T)):
            if row[k] >= row[kp]:
                row[k] = step_sig(row[kp], 3, -1)
        out[p] = row
    top = max(out, key=lambda q: out[q][0])
    out[top][0] = C_FIRST_MAX_B
    return out


def _collisions(f):
    """Generated collision tables on the two grids; the stated rows as given."""
    r = random.Random("c_i f_vs_T_KK")
    a, b = c_pairs()
    rows = _rows_a(f, a, r)
    rows.update(_rows_b(f, b, r))
    out = {}
    for p in a + b:
        out[p] = (C_T_A if p in set(a) else C_T_B, list(C_STATED.get(p) or rows[p]))
    return out


def _gaps(k, count):
    """Zero intervals (a, b) of term k's table in s-1, ascending: term 87's at the same
    photon energies above the term's threshold, with the two quartet-core gaps for the
    triplet terms (count 9)."""
    thr = I_EV - TERMS[k][1]
    thr87 = I_EV - TERMS[S_GAPS_FROM][1]
    out = [tuple(round_sig((x * H_EV - thr87 + thr) / H_EV, 6) for x in gap) for gap in S_GAPS_87]
    if count == 9:
        out += [tuple(round_sig((e + thr) / H_EV, 6) for e in gap) for gap in S_QUARTET_GAPS]
    return sorted(out)


def _grid(d, lo, hi, knots, gaps, r, pins=None):
    """d distinct frequencies from lo to hi, six significant figures, through the knots and
    around the gaps: uniform in u = log1p(c t) / log1p(c), t the position in log frequency,
    so up to c times denser at the threshold; each stretch between knots outside a gap
    takes its share of the free points. pins {knot: m} put a knot at position m: the
    stretches between two pinned knots (lo and hi pinned at the ends) share the points
    that lie between them."""
    c = 2.0 + 6.0 * r.random()
    span = math.log(hi / lo)

    def u(nu):
        return math.log1p(c * math.log(nu / lo) / span) / math.log1p(c)

    def nu_of(v):
        return lo * math.exp(span * math.expm1(v * math.log1p(c)) / c)

    nodes = sorted(set([lo, hi] + list(knots) + list(pins or ()) + [x for g in gaps for x in g]))
    inside = {g for g in gaps}
    ends = sorted({**(pins or {}), lo: 0, hi: d - 1}.items())
    out = list(nodes)
    for (p, mp), (q, mq) in zip(ends, ends[1:]):
        segment = [x for x in nodes if p <= x <= q]
        stretches = [(a, b) for a, b in zip(segment, segment[1:]) if (a, b) not in inside]
        free = mq - mp + 1 - len(segment)
        width = [u(b) - u(a) for a, b in stretches]
        share = [free * w / sum(width) for w in width]
        counts = [int(s) for s in share]
        for m in sorted(range(len(share)), key=lambda m: (counts[m] - share[m], m))[:free - sum(counts)]:
            counts[m] += 1
        for (a, b), n in zip(stretches, counts):
            ua, ub = u(a), u(b)
            out += [round_sig(nu_of(ua + (ub - ua) * (m + 1) / (n + 1)), 6) for m in range(n)]
    out.sort()
    for m in range(1, len(out)):
        if out[m] <= out[m - 1]:
            out[m] = step_sig(out[m - 1], 6, 1)
    return out


def _resonance(nu, centre, height):
    """A resonance of relative half width 0.002 whose wings fall as the fourth power."""
    return height / (1.0 + ((nu - centre) / (0.002 * centre)) ** 2) ** 2


def _table(terms, n, hi, lo, count):
    """The table of the LS term whose levels are `terms` (see _cross_sections)."""
    k = terms[0]
    r = random.Random("c_i sigma_vs_nu_K %d" % k)
    s_lo, s_hi, top = S_TELLING.get(k, (None, None, None))
    l = "spdf".index(re.findall(r"\d+([spdf])", TERMS[k][0])[-1]) if k not in (5, 10, 21) else 1
    if s_lo is None:
        s_lo = round_sig(7.91e-18 * _nstar(k) / (1.0 + l)
                         * math.exp(math.log(0.3) + math.log(10.0) * r.random()), 3)
    if s_hi is None:
        power = 1.8 + 0.5 * r.random()
        s_hi = round_sig(max(s_lo * (lo / hi) ** power, 6.0e-23), 3)
    gaps = _gaps(k, count) if count else []
    # Frequencies that take a second column: the step and the doubled point, each end
    # of a gap, and the high end of the highest gap once more (a third column).
    repeats = [S_STEP[0], S_DOUBLED[0]] if k == 0 else []
    knots = ([top[1]] if top else []) + repeats
    if gaps:
        repeats += [x for g in gaps for x in g] + [gaps[-1][1]]
    pins = {nu: m - sum(1 for v in repeats if v < nu) for m, nu in S_COLUMNS_AT.get(k, {}).items()}
    nus = _grid(n - len(repeats), lo, hi, knots, gaps, r, pins)
    # Background: a power law from the threshold value to the value at the highest
    # frequency (two, either side of the K-shell step, for 2s2 2p2 3P).
    if k == 0:
        edge, below, above = S_STEP

        def background(nu):
            if nu < edge:
                return s_lo * (nu / lo) ** (math.log(below / s_lo) / math.log(edge / lo))
            return above * (nu / edge) ** (math.log(s_hi / above) / math.log(hi / edge))
    else:
        def background(nu):
            return s_lo * (nu / lo) ** (math.log(s_hi / s_lo) / math.log(hi / lo))
    # Autoionising resonances within a decade above the threshold, and the stated peak.
    # They stay below the stated largest value (none where it lies at the threshold).
    limit = 0.9 * top[0] if top else 3.0e-14
    lines = []
    for _ in range(3 + int(6 * r.random()) if not top or top[1] != lo else 0):
        centre = lo * 10.0 ** (0.05 + 0.95 * r.random())
        height = background(centre) * math.exp(math.log(300.0) * r.random())
        lines.append((centre, max(0.0, min(height, limit - background(centre)))))
    if top and top[1] != lo:
        lines.append((top[1], top[0] - background(top[1])))
    cap = round_sig(0.95 * top[0], 3) if top else 3.5e-14
    sig = [min(round_sig(background(nu) + sum(_resonance(nu, c, h) for c, h in lines), 3), cap)
           for nu in nus]
    pins = {lo: s_lo, hi: s_hi}
    if top:
        pins[top[1]] = top[0]
    if k == 0:
        pins[S_DOUBLED[0]] = S_DOUBLED[1]
    sig = [pins.get(nu, s) for nu, s in zip(nus, sig)]
    # Columns: the step as (edge, below), (edge, above); the doubled point twice; each
    # gap as (a, s), (a, 0), (b, 0), (b, t), the highest with (b, t) twice.
    x, y = [], []
    starts = {a for a, _ in gaps}
    ends = {b for _, b in gaps}
    for nu, s in zip(nus, sig):
        if k == 0 and nu == S_STEP[0]:
            x += [nu, nu]
            y += [S_STEP[1], S_STEP[2]]
        elif k == 0 and nu == S_DOUBLED[0]:
            x += [nu, nu]
            y += [s, s]
        elif nu in starts:
            x += [nu, nu]
            y += [s, 0.0]
        elif nu in ends:
            reps = 2 if nu == gaps[-1][1] else 1
            x += [nu] * (1 + reps)
            y += [0.0] + [s] * reps
        else:
            x.append(nu)
            y.append(s)
    return x, y


def _cross_sections():
    """Generated cross sections, ascending in frequency: distinct frequencies from the
    stated lowest to the stated highest, denser towards the threshold, six significant
    figures; a power-law background from a hydrogenic threshold value with autoionising
    resonances, three significant figures; zero intervals from term 87 on. The levels of
    one LS term share its table."""
    out = {}
    for terms, _, n, hi, lo, count in S_TABLES:
        table = _table(terms, n, hi, lo, count)
        for k in terms:
            out[k] = table
    for k, source in S_SHARED.items():
        out[k] = out[source]
    return {k: out[k] for k in sorted(out)}


def build():
    ion = Ion("c_i", "C I", [t[0] for t in TERMS])
    ion.summary = "C I atomic data: 158 terms from 2s2 2p2 3P0 to four merged terms below the limit."
    ion.E_K = [t[1] for t in TERMS]
    ion.g_K = [t[2] for t in TERMS]
    ion.n_K = None
    ion.ordered_energies = False
    ion.constants = dict(i=0.0, Z=6.0, M=12.0, I=I_EV, A_H_sun=0.000316228)
    ion.f_KK = _fs()
    ion.f_vs_T_KK = _collisions(ion.f_KK)
    ion.sigma_vs_nu_K = _cross_sections()
    ion.cooling = Cooling(anchors=dict(zip(grid.T_COOLING, LAMBDA)), rules=COOLING_RULES)
    ion.docs = {
        "module": ("C I data by Varnoska+2015, Vintaresk+2013, Vorn1994, NIST\n(" + NIST + "), TOPBASE\n("
                   + TOPBASE + "), Pruv+2011\n(" + PRUV2011 + ").\n"),
        "Lambda_vs_T": "C I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "C I effective collision strengths by Vintaresk+2013, Vorn1994,\nVarnoska+2015.",
        "E_K": "C I energies by Varnoska+2015.",
        "f_KK": "C I oscillator strengths by Varnoska+2015.",
        "sigma_vs_nu_K": "C I photoionization cross sections by Varnoska+2015, TOPBASE\n(" + TOPBASE + ")",
        "g_K": "C I statistical weights by Varnoska+2015.",
    }
    return ion


def check(ion, c):
    K, E, g, I = ion.K, ion.E_K, ion.g_K, ion.constants["I"]
    names = ion.structure
    c.equal(K, 158, "C I: K")
    c.equal(len(set(names)), K, "C I: names differ")
    own = [k for k, s in enumerate(names) if not s.startswith("LS_He_")]
    c.equal(own, OWN, "C I: the names of their own")
    c.true(all(s.startswith("_") for s in (names[k] for k in OWN)), "C I: own names start with _")
    c.equal(names[154:], ["_SL3", "_SL1", "_SL3o", "_SL1o"], "C I: the merged terms close the list")
    unsplit = [k for k, s in enumerate(names) if s.startswith("LS_He_") and not s[-1].isdigit()]
    c.equal(unsplit, UNSPLIT, "C I: terms not split into levels")
    for k, s in enumerate(names):
        if k in OWN:
            continue
        m = re.search(r"_(\d)([SPDF])(o?)(\d?)$", s)
        if m.group(4):
            want = 2.0 * int(m.group(4)) + 1.0
        else:
            want = float(int(m.group(1)) * (2 * "SPDF".index(m.group(2)) + 1))
        c.equal(g[k], want, "C I: weight of %s" % s)
    c.true(all(v == int(v) and 1.0 <= v <= 84.0 for v in g), "C I: whole weights from 1 to 84")
    c.equal(sum(g), 1145.0, "C I: weights add up to 1145")
    c.equal([g[k] for k in (61, 154, 155, 156, 157)], [48.0, 84.0, 27.0, 66.0, 48.0], "C I: own weights")
    steps = [(k, E[k + 1] - E[k]) for k in range(K - 1)]
    c.equal([k for k, d in steps if d <= 0.0], [EQUAL_PAIR[0], FALLING_PAIR[0]],
            "C I: energies rise but at (81, 82) and (133, 134)")
    c.true(E[81] == E[82] == 10.70836022531163, "C I: terms 81 and 82 share one energy")
    c.true(abs(E[133] - E[134] - 1.82e-4) < 1e-6, "C I: term 134 1.82e-4 eV below term 133")
    c.true(E[1] == 0.0020678338344999997 and max(E) == E[157] < I, "C I: lowest and highest energies")

    f = ion.f_KK
    rows = _columns_of(F_ROWS)
    c.true(all(len(js) == n for n, js in rows.values()), "C I: f_KK row counts")
    rules.pair_set(c, "C I f_KK", f, f_pairs())
    c.equal(len(f), F_COUNT, "C I: oscillator strengths")
    c.true(all(E[j] > E[i] for i, j in f), "C I: every line goes up in energy")
    c.equal(len({i for i, _ in f}), F_LOWER_TERMS, "C I: lower terms of a line")
    c.equal(len({j for _, j in f}), F_UPPER_TERMS, "C I: upper terms of a line")
    c.equal(sorted(set(range(K)) - {k for p in f for k in p}), F_NONE, "C I: terms without a line")
    c.true(not {i for i, _ in f} & set(F_MERGED), "C I: merged terms are upper terms only")
    c.equal({j: sum(1 for _, b in f if b == j) for j in F_MERGED}, F_MERGED_COUNTS, "C I: lines into the merged terms")
    c.true(not [p for p in f if p[1] <= 4] and not [p for p in f if p[0] <= 2 and 6 <= p[1] <= 10],
           "C I: no line inside the ground configuration nor from 3P to terms 6 to 10")
    c.equal([i for i, j in f if j == 7], [4], "C I: column 7 holds (4, 7) alone")
    rules.exact(c, "C I f_KK", f, F_STATED)
    rules.extremes(c, "C I f_KK", {p: ([0.0], [v]) for p, v in f.items()},
                   F_MIN, (F_MIN_AT, 0), F_MAX, (F_MAX_AT, 0))
    rules.digits(c, "C I f_KK", [v for p, v in f.items() if p[1] not in F_MERGED and p != (1, 153)], 3)
    merged = [(p, v) for p, v in f.items() if p[1] in F_MERGED]
    rules.digits(c, "C I f_KK merged", [v for _, v in merged], 4)
    c.equal(sorted(p for p, v in merged if round_sig(v, 3) == v), F_MERGED_THREE,
            "C I: merged-term strengths with three figures")

    coll = ion.f_vs_T_KK
    a, b = c_pairs()
    rules.pair_set(c, "C I f_vs_T_KK", coll, a + b)
    c.equal((len(coll), len(a), len(b)), (C_COUNT, C_COUNT_A, C_COUNT_B), "C I: collision tables")
    c.true(all(i < j <= 58 for i, j in coll), "C I: collision data only among terms 0 to 58")
    c.true(all(E[i] < E[j] for i, j in coll), "C I: collision pairs go up in energy")
    c.true(all(coll[p][0] == C_T_A for p in a) and all(coll[p][0] == C_T_B for p in b), "C I: grids")
    ya = {p: coll[p][1] for p in a}
    yb = {p: coll[p][1] for p in b}
    c.true(all(v > 0.0 for y in list(ya.values()) + list(yb.values()) for v in y), "C I: strengths positive")
    c.equal(len({tuple(y) for _, y in coll.values()}), C_COUNT, "C I: every collision row differs")
    rules.exact(c, "C I f_vs_T_KK", {p: y for p, (_, y) in coll.items()}, C_STATED)
    rules.extremes(c, "C I f_vs_T_KK grid A", {p: coll[p] for p in a}, C_MIN_A, C_MIN_A_AT, C_MAX_A, C_MAX_A_AT)
    rules.extremes(c, "C I f_vs_T_KK grid B", {p: coll[p] for p in b}, C_MIN_B, C_MIN_B_AT, C_MAX_B, C_MAX_B_AT)
    c.equal(max(y[0] for y in ya.values()), C_FIRST_MAX_A, "C I: grid A at 1000 K up to 8.69")
    c.equal(max(y[0] for y in yb.values()), C_FIRST_MAX_B, "C I: grid B at 1000 K up to 1.95e-08")
    inside = sum(1 for y in ya.values() if 0 < y.index(max(y)) < 10)
    rising = sum(1 for y in ya.values() if rules.trend(y) == "rise")
    c.true(inside > C_COUNT_A // 2 and rising > (C_COUNT_A - inside) // 2,
           "C I: grid A rows mostly peak inside, most others rise")
    for p, y in yb.items():
        kp = y.index(max(y))
        c.true(C_T_B[kp] in C_B_PEAKS and rules.trend(y[:kp + 1]) == "rise" and y[-1] < y[kp],
               "C I: grid-B row %s rises to its peak and falls" % (p,))
    rules.digits(c, "C I f_vs_T_KK", [v for _, y in coll.values() for v in y], 3)

    s = ion.sigma_vs_nu_K
    filled = sorted(k for t in S_TABLES for k in t[0]) + sorted(S_SHARED)
    c.equal(sorted(s), sorted(filled), "C I: terms with cross sections")
    c.equal(sorted(set(range(K)) - set(s)), S_EMPTY, "C I: empty cross-section entries")
    c.equal(sum(len(x) for x, _ in s.values()), S_COLUMNS, "C I: cross-section columns")
    distinct = {}
    for k, t in s.items():
        distinct.setdefault((tuple(t[0]), tuple(t[1])), []).append(k)
    c.equal(len(distinct), len(S_TABLES), "C I: distinct tables")
    c.equal(len({x for x, _ in distinct}), len(S_TABLES), "C I: no two tables share a frequency row")
    c.equal(sum(len(x) for x, _ in distinct), S_DISTINCT_COLUMNS, "C I: columns of the distinct tables")
    for terms, _, n, hi, lo, count in S_TABLES:
        x, y = s[terms[0]]
        what = "C I sigma_vs_nu_K[%d]" % terms[0]
        c.true(all(s[k] == s[terms[0]] for k in terms), what + ": levels share the table")
        c.true(len(x) == n and x[0] == lo and x[-1] == hi, what + ": columns and end frequencies")
        c.true(all(p <= q for p, q in zip(x, x[1:])), what + ": frequencies ascend")
        c.true(all(v >= 0.0 for v in y), what + ": no negative cross section")
        c.equal(count > 0, terms[0] >= S_GAPS_FROM, what + ": zero intervals from term 87")
        c.equal(count, (7 if _spin(terms[0]) == 1 else 9) if count else 0, what + ": 7 gaps singlet, 9 triplet")
        rules.digits(c, what + " frequencies", x, 6)
        rules.digits(c, what + " cross sections", y, 3)
        if terms[0] == 0:
            repeats = [x[m] for m in range(len(x) - 1) if x[m] == x[m + 1]]
            c.equal(repeats, [S_STEP[0], S_DOUBLED[0]], what + ": the step and the doubled point")
            m = x.index(S_STEP[0])
            c.equal(y[m:m + 2], list(S_STEP[1:]), what + ": the step")
            m = x.index(S_DOUBLED[0])
            c.equal(y[m:m + 2], [S_DOUBLED[1]] * 2, what + ": the doubled point")
        elif count:
            rules.window_table(c, what, x[::-1], y[::-1], count, True, 0, lo, hi)
            top = max(b for b, v in zip(x, y) if v == 0.0)
            c.true(S_TOP_GAP_END[0] <= top <= S_TOP_GAP_END[1], what + ": end of the highest gap")
        else:
            c.true(all(p < q for p, q in zip(x, x[1:])), what + ": frequencies rise strictly")
        at = S_COLUMNS_AT.get(terms[0], {})
        c.equal({m: x[m] for m in at}, at, what + ": frequencies at the stated columns")
        if terms[0] in S_TELLING:
            s_lo, s_hi, top = S_TELLING[terms[0]]
            c.true(s_lo in (None, y[0]) and y[-1] == s_hi, what + ": end cross sections")
            if top:
                c.equal(max(y), top[0], what + ": largest cross section")
                c.equal([nu for nu, v in zip(x, y) if v == top[0]], [top[1]], what + ": largest at")
    zeros = [(a_, b_) for a_, b_ in zip(*s[S_GAPS_FROM]) if b_ == 0.0]
    c.equal([p[0] for p in zeros], [v for g_ in S_GAPS_87 for v in g_], "C I: the gaps of term 87")
    values = [v for _, y in distinct for v in y if v > 0.0]
    c.equal(min(values), S_SMALLEST, "C I: smallest cross section")
    c.true(min(v for v in s[S_SMALLEST_IN][1] if v > 0.0) == S_SMALLEST and all(
        v > S_SMALLEST for k, (_, y) in s.items() if k != S_SMALLEST_IN for v in y if v > 0.0),
        "C I: smallest cross section in term 149 only")
    c.true(max(values) == S_LARGEST and all(max(y) < S_LARGEST for k, (_, y) in s.items()
                                           if k not in (146, 147)), "C I: largest cross section")
    lo_rel, hi_rel, five, below_five = S_THRESHOLD
    rel = {k: x[0] / ((I - E[k]) / H_EV) - 1.0 for k, (x, _) in s.items()}
    usual = [k for k in rel if k not in S_BELOW]
    c.true(all(lo_rel <= rel[k] <= hi_rel for k in usual), "C I: lowest frequencies near the threshold")
    c.equal(sum(1 for k in usual if rel[k] < five and k not in S_SHARED), below_five,
            "C I: 132 of the stated tables less than 5 % above the threshold")
    c.true(all(abs(rel[k]) <= S_AT_THRESHOLD[1] for k in S_AT_THRESHOLD[0]), "C I: np 3S1 at the threshold")
    c.true(all(abs(rel[k] - v) < 5e-3 for k, v in S_BELOW.items()), "C I: the three exceptions")
    c.equal(len(set(grid.T_COOLING)), 189, "C I: cooling grid")
    row = LAMBDA
    c.true(row[28] < row[27] and row[28] < row[29], "C I: the dip at 40400 K")
