"""Fe I: 239 terms, 3d6 4s2, 3d7 4s, 3d8 and the 4p, 5s, 4d, 5p, 6s ... excitations of the
3d6 4s and 3d7 cores, with merged groups of high terms below the limit.

The stated values (terms, energies, weights, constants, the cooling row, the telling
oscillator strengths and collision strengths, and the extent of every cross-section
table) are literals here; the rest is generated from simple physics and seeded
streams, then held to every stated count, bound, trend and invariant by `check`.
"""

import math
import random
import re
from collections import Counter

from . import grid, rules
from .model import Cooling, Ion
from .physics import H_EV, RYDBERG_EV, round_sig, step_sig, van_regemorter_upsilon
from .sources import NIST, PRUV2011

NAMES = [
    "LS_Ar_3d6_4s2_a5D", "LS_Ar_3d7_4F_4s_a5F", "LS_Ar_3d7_4F_4s_a3F", "LS_Ar_3d7_4P_4s_a5P",
    "LS_Ar_3d6_4s2_a3P", "LS_Ar_3d6_4s2_a3H", "LS_Ar_3d6_5D_4s_4p_3Po_z7Do", "LS_Ar_3d6_4s2_b3F",
    "LS_Ar_3d7_2G_4s_a3G", "LS_Ar_3d7_4P_4s_b3P", "LS_Ar_3d6_5D_4s_4p_3Po_z7Fo",
    "LS_Ar_3d6_4s2_b3G", "LS_Ar_3d6_5D_4s_4p_3Po_z7Po", "LS_Ar_3d7_2P_4s_c3P",
    "LS_Ar_3d7_2G_4s_a1G", "LS_Ar_3d6_5D_4s_4p_3Po_z5Do", "LS_Ar_3d7_2H_4s_b3H",
    "LS_Ar_3d7_2D2_4s_a3D", "LS_Ar_3d6_5D_4s_4p_3Po_z5Fo", "LS_Ar_3d7_2P_4s_a1P",
    "LS_Ar_3d7_2D2_4s_a1D", "LS_Ar_3d7_2H_4s_a1H", "LS_Ar_3d6_4s2_a1I",
    "LS_Ar_3d6_5D_4s_4p_3Po_z5Po", "LS_Ar_3d6_4s2_b3D", "LS_Ar_3d6_4s2_b1G",
    "LS_Ar_3d6_5D_4s_4p_3Po_z3Do", "LS_Ar_3d6_5D_4s_4p_3Po_z3Fo", "LS_Ar_3d8_c3F",
    "LS_Ar_3d7_4F_4p_y5Do", "LS_Ar_3d7_4F_4p_y5Fo", "LS_Ar_3d6_5D_4s_4p_3Po_z3Po",
    "LS_Ar_3d6_4s2_b1D", "LS_Ar_3d7_4F_4p_z5Go", "LS_Ar_3d7_4F_4p_z3Go", "LS_Ar_3d7_2F_4s_d3F",
    "LS_Ar_3d6_5D_4s_4p_1Po_y5Po", "LS_Ar_3d7_4F_4p_y3Fo", "LS_Ar_3d7_4F_4p_y3Do",
    "LS_Ar_3d6_5D_4s_4p_1Po_x5Do", "LS_Ar_3d5_6S_4s2_4p_y7Po", "LS_Ar_3d6_5D_4s_4p_1Po_x5Fo",
    "LS_Ar_3d6_3P2_4s_4p_3Po_z5So", "LS_Ar_3d8_3P", "LS_Ar_3d6_3P2_4s_4p_3Po_x5Po",
    "LS_Ar_3d6_3H_4s_4p_3Po_y5Go", "LS_Ar_3d6_3H_4s_4p_3Po_z5Ho", "LS_Ar_3d6_5D_4s_6D_5s_e7D",
    "LS_Ar_3d6_3H_4s_4p_3Po_z5Io", "LS_Ar_3d6_3P2_4s_4p_3Po_w5Do", "LS_Ar_3d6_3F2_4s_4p_3Po_v5Do",
    "LS_Ar_3d6_3F2_4s_4p_3Po_w5Fo", "LS_Ar_3d7_4P_4p_y5So", "LS_Ar_3d6_5D_4s_6D_5s_e5D",
    "LS_Ar_3d6_3P2_4s_4p_3Po_x3Do", "LS_Ar_3d6_3H_4s_4p_3Po_y3Go", "LS_Ar_3d6_3F2_4s_4p_3Po_x5Go",
    "LS_Ar_3d6_3H_4s_4p_3Po_z3Io", "LS_Ar_3d7_4P_4p_w5Po", "LS_Ar_3d6_3P2_4s_4p_3Po_z3So",
    "LS_Ar_3d6_3P2_4s_4p_3Po_y3Po", "LS_Ar_3d7_4P_4p_u5Do", "LS_Ar_3d6_3H_4s_4p_3Po_z3Ho",
    "LS_Ar_3d6_3F2_4s_4p_3Po_x3Fo", "LS_Ar_3d7_4P_4p_w3Do", "LS_Ar_3d6_3P2_4s_4p_3Po_1Do",
    "LS_Ar_3d7_2G_4p_z1Go", "LS_Ar_3d7_4F_5s_e5F", "LS_Ar_3d6_3G_4s_4p_3Po_w5Go",
    "LS_Ar_3d7_4P_4p_y3So", "LS_Ar_3d6_3F2_4s_4p_3Po_x3Go", "LS_Ar_3d6_3G_4s_4p_3Po_v5Fo",
    "LS_Ar_3d5_6S_4s2_4p_v5Po", "LS_Ar_3d6_3H_4s_4p_3Po_1Io", "LS_Ar_3d6_3G_4s_4p_3Po_y5Ho",
    "LS_Ar_3d7_4F_5s_e3F", "LS_Ar_3d7_2G_4p_z1Ho", "LS_Ar_3d7_4P_4p_x3Po",
    "LS_Ar_3d6_3H_4s_4p_3Po_y1Go", "LS_Ar_3d6_3F2_4s_4p_3Po_v3Do", "LS_Ar_3d7_2G_4p_w3Fo",
    "LS_Ar_3d6_3F2_4s_4p_3Po_1Fo", "LS_Ar_3d7_2G_4p_y3Ho", "LS_Ar_3d7_2G_4p_v3Go",
    "LS_Ar_3d6_5D_4s_6D_5p_n7Do", "LS_Ar_3d7_2P_4p_w3Po", "LS_Ar_3d6_5D_4s_6D_5p_n7Fo",
    "LS_Ar_3d6_5D_4s_6D_5p_n7Po", "LS_Ar_3d6_5D_4s_6D_4d_f5D", "LS_Ar_3d7_2G_4p_z1Fo",
    "LS_Ar_3d6_5D_4s_6D_4d_e7P", "LS_Ar_3d6_3F2_4s_4p_3Po_x1Go", "LS_Ar_3d6_5D_4s_6D_4d_f7D",
    "LS_Ar_3d6_5D_4s_6D_4d_e5G", "LS_Ar_3d6_5D_4s_6D_4d_e7F", "LS_Ar_3d6_5D_4s_6D_4d_e7G",
    "LS_Ar_3d6_3G_4s_4p_3Po_x3Ho", "LS_Ar_3d6_5D_4s_6D_4d_e5S", "LS_Ar_3d7_2D2_4p_v3Fo",
    "LS_Ar_3d6_5D_4s_6D_5p_t5Do", "LS_Ar_3d6_5D_4s_6D_5p_u5Fo", "LS_Ar_3d6_5D_4s_6D_4d_f5F",
    "LS_Ar_3d6_5D_4s_6D_4d_e7S", "LS_Ar_3d7_2H_4p_u3Go", "LS_Ar_3d6_5D_4s_4D_5s_e3D",
    "LS_Ar_3d6_3H_4s_4p_3Po_1Ho", "LS_Ar_3d7_2P_4p_y1Do", "LS_Ar_3d6_5D_4s_4D_5s_g5D",
    "LS_Ar_3d6_3H_4s_4p_3Po_x1Do", "LS_Ar_3d6_5D_4s_6D_5p_u5Po", "LS_Ar_3d6_5D_4s_6D_4d_e5P",
    "LS_Ar_3d7_2P_4p_1Po", "LS_Ar_3d7_2P_4p_u3Do", "LS_Ar_3d7_2D2_4p_t3Do", "LS_Ar_3d7_2H_4p_w3Ho",
    "LS_Ar_3d7_2H_4p_y3Io", "LS_Ar_3d7_2D2_4p_v3Po", "LS_Ar_3d7_2H_4p_1Io", "LS_Ar_3d7_4F_5p_3Fo",
    "LS_Ar_3d6_3G_4s_4p_3Po_y1Ho", "LS_Ar_3d7_4F_4d_f5P", "LS_Ar_3d7_4F_5p_5Fo",
    "LS_Ar_3d7_4F_4d_h5D", "LS_Ar_3d7_4F_4d_g5F", "LS_Ar_3d7_4F_4d_f5G", "LS_Ar_3d7_4F_5p_3Go",
    "LS_Ar_3d7_4F_5p_5Go", "LS_Ar_3d7_4F_4d_e5H", "LS_Ar_3d7_2D2_4p_x1Fo", "LS_Ar_3d7_2P_4p_x3So",
    "LS_Ar_3d6_3D_4s_4p_3Po_5Fo", "LS_Ar_3d7_4F_5p_3F", "LS_Ar_3d7_4F_5p_5Do",
    "LS_Ar_3d7_4F_4d_f3D", "LS_Ar_3d7_4F_4d_e3G", "LS_Ar_3d6_3D_4s_4p_3Po_5Do",
    "LS_Ar_3d6_3D_4s_4p_3Po_t5Po", "LS_Ar_3d7_4F_4d_e3H", "LS_Ar_3d7_4F_5p_3Do",
    "LS_Ar_3d6_5D_4s_6D_6s_g7D", "LS_Ar_3d6_3G_4s_4p_3Po_t3Go", "LS_Ar_3d6_3G_4s_4p_3Po_w1Go",
    "LS_Ar_3d6_4s_6D_6s_5D", "LS_Ar_3d7_4F_4d_f3F", "LS_Ar_3d7_4F_4d_e3P",
    "LS_Ar_3d6_1G2_4s_4p_3Po_v3Ho", "LS_Ar_3d6_1G2_4s_4p_3Po_s3Go", "LS_Ar_3d7_2D2_4p_w1Do",
    "LS_Ar_3d7_2H_4p_1Ho", "LS_Ar_3d6_3G_4s_4p_3Po_1Fo", "LS_Ar_3d6_4s_6D_5d_5D",
    "LS_Ar_3d6_1I_4s_4p_3Po_u3Ho", "LS_Ar_3d6_4s_6D_6p_7Do", "LS_Ar_3d6_4s_6D_4d_5G",
    "LS_Ar_3d6_4s_6D_5d_7D", "LS_Ar_3d6_4s_6D_6p_7Fo", "LS_Ar_3d6_1G2_4s_4p_3Po_u3Fo",
    "LS_Ar_3d6_4s_6D_5d_5S", "_s6D44f", "LS_Ar_3d6_4s_6D_6p_7Po", "LS_Ar_3d6_4s_6D_5d_7P",
    "LS_Ar_3d7_4F_6s_5F", "LS_Ar_3d6_4s_6D_5d_7F", "LS_Ar_3d6_4s_6D_5d_5F", "LS_Ar_3d7_2H_4p_v1Go",
    "LS_Ar_3d6_4s_6D_5d_7G", "LS_Ar_3d6_1I_4s_4p_3Po_x3Io", "LS_Ar_3d6_4s_6D_6p_5Do",
    "LS_Ar_3d6_4s_6D_6p_5Fo", "_s6D34f", "LS_Ar_3d7_4F_6s_3F", "LS_Ar_3d6_3D_4s_4p_1Po_3Do",
    "LS_Ar_3d6_4s_6D_6p_5Po", "LS_Ar_3d6_4s_6D_5d_5P", "_s6D24f", "LS_Ar_3d6_4s_6D_5d_7S",
    "LS_Ar_3d6_3P2_4s_4p_1Po_3Do", "LS_Ar_3d6_3D_4s_4p_3Po_t3Fo", "_s6D14f", "_s6D04f",
    "LS_Ar_3d6_5D_4s_4D_4d_i5D", "LS_Ar_3d6_4s_4D_4d_5F", "LS_Ar_3d6_4s_4D_5p_5Do",
    "LS_Ar_3d6_4s_4D_5p_3Do", "LS_Ar_3d6_3H_4s_4p_1Po_3Go", "LS_Ar_3d6_5D_4s_6D_7s_7D",
    "LS_Ar_3d6_4s_4D_4d_5P", "LS_Ar_3d6_5D_4s_4D_4d_g5G", "LS_Ar_3d6_4s_4D_5p_3Po",
    "LS_Ar_3d6_4s_4D_5p_5Fo", "LS_Ar_3d6_4s_4D_5p_3Fo", "LS_Ar_3d7_4F_5d_5F",
    "LS_Ar_3d6_4s_6D_7s_5D", "LS_Ar_3d6_4s_4D_4d_3G", "_4F44f", "LS_Ar_3d7_4F_5d_5H",
    "LS_Ar_3d6_4s_4D_4d_3D", "LS_Ar_3d6_4s_4D_4d_5S", "LS_Ar_3d6_3H_4s_4p_1Po_3Io",
    "LS_Ar_3d6_4s_4D_5p_5Po", "LS_Ar_3d7_4F_5d_3G", "LS_Ar_3d6_4s_4D_4d_3S", "_s6D46d", "_4F34f",
    "_s6D45f", "_s6D45g", "LS_Ar_3d6_4s_4D_4d_3F", "LS_Ar_3d6_3P2_4s_4p_1Po_3So", "_s6D36d",
    "_s6D35f", "_4F24f", "_s6D35g", "LS_Ar_3d6_5D_4p2_3P_7F", "_s6D26d", "_4F14f", "_s6D25g",
    "_s6D16d", "LS_Ar_3d6_3F2_4s_4p_1Po_3Fo", "_s6D15g", "LS_Ar_3d6_4s_4D_4d_3P", "_s6D05g",
    "LS_Ar_3d6_3F2_4s_4p_1Po_r3Go", "LS_Ar_3d6_3H_4s_4p_1Po_t3Ho", "_s6D16g",
    "LS_Ar_3d6_3F2_4s_4p_1Po_3Do", "_s6D26g", "_s6D26h", "_s6D36g", "_s6D36h", "_s6D46g", "_s6D46h",
    "_58831e", "_58906e", "_4p27D", "_61724e", "_62079e", "_62192e", "_62377e",
    "LS_Ar_3d6_3G_4s_4p_1Po_3Ho",
]

# Term energies in eV; E_K[35] (None here) is E_35 below.
ENERGIES = [
    0.0, 0.8749302721841667, 1.4883610369571627, 2.142644754098075, 2.3000383399778093,
    2.377114364758195, 2.3831131507120795, 2.5306005718242583, 2.671313769294615,
    2.7890541599972103, 2.792753928293898, 2.930529561018964, 2.932766543661126, 2.995731670354884,
    2.996907854239948, 3.1923156701995965, 3.21453040908363, 3.2225014949488604, 3.3248220487475892,
    3.364935957303055, 3.4965589572369495, 3.5232575870077127, 3.5843885450902695,
    3.586392689642667, 3.5897727708285405, 3.6446361245587275, 3.863823491978329,
    3.8766222667836137, 4.074451350736755, 4.10397633714919, 4.180091935826804, 4.184497042244439,
    4.244453718849059, 4.307277116211801, 4.3750576489126365, None, 4.540638533363337,
    4.542889411848867, 4.724297579182183, 4.905849750463735, 4.941921622866226, 4.989314347875808,
    5.020371640516284, 5.035137876501742, 5.250488336884752, 5.277080555926392, 5.304125713291141,
    5.309508326119021, 5.310649025975485, 5.393266555935594, 5.4440052842294575, 5.450820575051233,
    5.468800183458827, 5.535845477161466, 5.567425642265334, 5.580022100208251, 5.624697153922503,
    5.658127368601421, 5.684378229633661, 5.7278037740750785, 5.7499287276140185, 5.756706259789976,
    5.780379276450775, 5.781052604503965, 5.790659925925759, 5.829330693248127, 5.83342607951403,
    5.839636280799154, 5.84249882453293, 5.846182918649151, 5.879829635530541, 5.894704680932371,
    5.91328983380006, 5.913466923089646, 5.923745339304088, 5.94859181030929, 5.948717286466367,
    5.949933462257791, 5.988383260856604, 6.050484529287661, 6.053874949642707, 6.084420991045941,
    6.096032167523395, 6.1018360808167165, 6.10688730259428, 6.16323345861051, 6.170783657577067,
    6.21169024955465, 6.221969782399363, 6.222011966209586, 6.225192046506987, 6.225372981967506,
    6.23993160743598, 6.255987882237429, 6.25945820369184, 6.288007089821037, 6.291038368795707,
    6.291695609101665, 6.310457851258941, 6.321807570826361, 6.326101138286964, 6.327457719995749,
    6.343915857624594, 6.346278275067157, 6.346621866337098, 6.351365022229997, 6.361051707114359,
    6.365961943981086, 6.36771823797008, 6.379857828705602, 6.391075992684472, 6.419635962403022,
    6.420407512563351, 6.459048875288592, 6.469622040537804, 6.481113282652857, 6.525405332184284,
    6.5327973418625005, 6.5556349950108395, 6.560062309963857, 6.5769400524343995,
    6.584765604154358, 6.590673860342968, 6.593751210655471, 6.596210237294781, 6.597139439106653,
    6.601799881646172, 6.611157987734232, 6.615835634651254, 6.6214241623723735, 6.627220300610477,
    6.6423201609067934, 6.642342369442176, 6.6444777387297105, 6.646967824233215, 6.652650769247218,
    6.656818281557269, 6.667204390557813, 6.669986991835546, 6.670219044148454, 6.673450696221687,
    6.745718759196801, 6.751073621694622, 6.768688546927163, 6.786433911117985, 6.8298910934170705,
    6.8537206864558184, 6.862682430154481, 6.881645086766996, 6.9052837360294665, 6.938772801259314,
    6.939592656018017, 6.956984958259937, 6.9761346711211205, 6.9765421170998705, 6.97733976332319,
    6.982368238928574, 6.98247311946066, 6.987973971027197, 6.993784005108668, 6.995237196014202,
    6.997223267698885, 7.004168418485468, 7.005060978281791, 7.011100252422155, 7.0170518504079356,
    7.024994482879603, 7.030348228747155, 7.032257128873135, 7.0357224875263435, 7.039341610303485,
    7.046042549914213, 7.046148588433246, 7.049546204850036, 7.07082297430674, 7.071476327085088,
    7.087226686549061, 7.093776632933194, 7.095114397354085, 7.1093333190802275, 7.1240501338370406,
    7.147913597993997, 7.147950777646342, 7.172363210329682, 7.175185762157098, 7.175514382310077,
    7.18698176162268, 7.187374774121265, 7.203559254620453, 7.207419280039314, 7.210155809979215,
    7.214470427988252, 7.227644721417882, 7.228543939639152, 7.229201717581907, 7.2292516764473485,
    7.245042565454478, 7.255430907715562, 7.25599931387999, 7.259554044311525, 7.263682185065368,
    7.284281738941273, 7.286260614564213, 7.298323612734506, 7.300111503224491, 7.306342300134606,
    7.326826386169193, 7.327176098227284, 7.330091909360636, 7.347920524541634, 7.348969660715906,
    7.354047516193258, 7.3613706670047865, 7.364115550993378, 7.3833429730500635, 7.389125794438272,
    7.396191954860849, 7.405112631379559, 7.413294512225878, 7.415777401667639, 7.4274890335127735,
    7.439311674949479, 7.455260232150821, 7.473385254769325, 7.481658719976174, 7.521050524413962,
    7.5218892502242385, 7.556088831430955, 7.55695309085342, 7.587370637062178, 7.588219912960678,
    7.638486558925793, 7.645447263958478, 7.6724191496991345, 7.694340367841696, 7.719268452112678,
    7.727549688239078, 7.761336848258839, 7.76547608087337,
]

# Weights that the naming rule does not give: {index: (name, g)}.
G_TABLE = {
    67: ("LS_Ar_3d7_4F_5s_e5F", 44.0),
    75: ("LS_Ar_3d7_4F_5s_e3F", 42.0),
    78: ("LS_Ar_3d6_3H_4s_4p_3Po_y1Go", 10.0),
    91: ("LS_Ar_3d6_3F2_4s_4p_3Po_x1Go", 12.0),
    110: ("LS_Ar_3d6_5D_4s_6D_4d_e5P", 30.0),
    126: ("LS_Ar_3d7_4F_5p_5Go", 46.0),
    140: ("LS_Ar_3d6_3G_4s_4p_3Po_t3Go", 72.0),
    142: ("LS_Ar_3d6_4s_6D_6s_5D", 30.0),
    153: ("LS_Ar_3d6_4s_6D_4d_5G", 46.0),
    155: ("LS_Ar_3d6_4s_6D_6p_7Fo", 54.0),
    156: ("LS_Ar_3d6_1G2_4s_4p_3Po_u3Fo", 25.0),
    168: ("LS_Ar_3d6_4s_6D_6p_5Fo", 40.0),
    170: ("LS_Ar_3d7_4F_6s_3F", 22.0),
    171: ("LS_Ar_3d6_3D_4s_4p_1Po_3Do", 18.0),
    173: ("LS_Ar_3d6_4s_6D_5d_5P", 18.0),
    176: ("LS_Ar_3d6_3P2_4s_4p_1Po_3Do", 18.0),
    182: ("LS_Ar_3d6_4s_4D_5p_5Do", 26.0),
    184: ("LS_Ar_3d6_3H_4s_4p_1Po_3Go", 34.0),
    186: ("LS_Ar_3d6_4s_4D_4d_5P", 23.0),
    188: ("LS_Ar_3d6_4s_4D_5p_3Po", 52.0),
    189: ("LS_Ar_3d6_4s_4D_5p_5Fo", 40.0),
    190: ("LS_Ar_3d6_4s_4D_5p_3Fo", 32.0),
    191: ("LS_Ar_3d7_4F_5d_5F", 78.0),
    192: ("LS_Ar_3d6_4s_6D_7s_5D", 34.0),
    194: ("_4F44f", 162.0),
    196: ("LS_Ar_3d6_4s_4D_4d_3D", 22.0),
    197: ("LS_Ar_3d6_4s_4D_4d_5S", 14.0),
    198: ("LS_Ar_3d6_3H_4s_4p_1Po_3Io", 82.0),
    199: ("LS_Ar_3d6_4s_4D_5p_5Po", 31.0),
    200: ("LS_Ar_3d7_4F_5d_3G", 32.0),
    201: ("LS_Ar_3d6_4s_4D_4d_3S", 61.0),
    202: ("_s6D46d", 95.0),
    203: ("_4F34f", 261.0),
    204: ("_s6D45f", 73.0),
    205: ("_s6D45g", 210.0),
    206: ("LS_Ar_3d6_4s_4D_4d_3F", 58.0),
    207: ("LS_Ar_3d6_3P2_4s_4p_1Po_3So", 50.0),
    208: ("_s6D36d", 97.0),
    209: ("_s6D35f", 172.0),
    210: ("_4F24f", 64.0),
    211: ("_s6D35g", 194.0),
    212: ("LS_Ar_3d6_5D_4p2_3P_7F", 74.0),
    213: ("_s6D26d", 62.0),
    214: ("_4F14f", 181.0),
    215: ("_s6D25g", 163.0),
    216: ("_s6D16d", 76.0),
    217: ("LS_Ar_3d6_3F2_4s_4p_1Po_3Fo", 158.0),
    218: ("_s6D15g", 135.0),
    219: ("LS_Ar_3d6_4s_4D_4d_3P", 16.0),
    220: ("_s6D05g", 71.0),
    221: ("LS_Ar_3d6_3F2_4s_4p_1Po_r3Go", 200.0),
    222: ("LS_Ar_3d6_3H_4s_4p_1Po_t3Ho", 60.0),
    223: ("_s6D16g", 437.0),
    224: ("LS_Ar_3d6_3F2_4s_4p_1Po_3Do", 394.0),
    225: ("_s6D26g", 1008.0),
    226: ("_s6D26h", 964.0),
    227: ("_s6D36g", 805.0),
    228: ("_s6D36h", 243.0),
    229: ("_s6D46g", 809.0),
    230: ("_s6D46h", 1226.0),
    231: ("_58831e", 2160.0),
    232: ("_58906e", 1903.0),
    233: ("_4p27D", 1416.0),
    234: ("_61724e", 1311.0),
    235: ("_62079e", 940.0),
    236: ("_62192e", 1102.0),
    237: ("_62377e", 1266.0),
    238: ("LS_Ar_3d6_3G_4s_4p_1Po_3Ho", 441.0),
}

# Cooling efficiency in erg s-1 cm3, one value per grid temperature.
LAMBDA = [
    2.18e-20, 2.35e-20, 2.56e-20, 2.83e-20, 3.14e-20, 3.53e-20, 3.98e-20, 4.53e-20, 5.19e-20,
    5.95e-20, 6.85e-20, 7.9e-20, 9.12e-20, 1.05e-19, 1.21e-19, 1.4e-19, 1.61e-19, 1.84e-19, 2.1e-19,
    2.4e-19, 2.72e-19, 3.08e-19, 3.47e-19, 3.9e-19, 4.37e-19, 4.88e-19, 5.43e-19, 6.01e-19,
    6.64e-19, 7.3e-19, 8.01e-19, 8.75e-19, 9.54e-19, 1.04e-18, 1.12e-18, 1.21e-18, 1.3e-18, 1.4e-18,
    1.5e-18, 1.6e-18, 1.7e-18, 1.81e-18, 1.91e-18, 2.02e-18, 2.13e-18, 2.24e-18, 2.36e-18, 2.47e-18,
    2.58e-18, 2.69e-18, 2.81e-18, 2.92e-18, 3.03e-18, 3.14e-18, 3.24e-18, 3.35e-18, 3.45e-18,
    3.56e-18, 3.65e-18, 3.75e-18, 3.84e-18, 3.93e-18, 4.02e-18, 4.11e-18, 4.19e-18, 4.27e-18,
    4.34e-18, 4.41e-18, 4.48e-18, 4.54e-18, 4.6e-18, 4.66e-18, 4.71e-18, 4.76e-18, 4.8e-18,
    4.84e-18, 4.88e-18, 4.91e-18, 4.94e-18, 4.96e-18, 4.98e-18, 5e-18, 5.01e-18, 5.02e-18, 5.03e-18,
    5.03e-18, 5.03e-18, 5.02e-18, 5.01e-18, 5e-18, 4.98e-18, 4.96e-18, 4.94e-18, 4.91e-18, 4.88e-18,
    4.85e-18, 4.81e-18, 4.77e-18, 4.72e-18, 4.68e-18, 4.63e-18, 4.58e-18, 4.52e-18, 4.46e-18,
    4.4e-18, 4.34e-18, 4.28e-18, 4.21e-18, 4.14e-18, 4.07e-18, 4e-18, 3.93e-18, 3.86e-18, 3.78e-18,
    3.71e-18, 3.63e-18, 3.56e-18, 3.49e-18, 3.41e-18, 3.34e-18, 3.26e-18, 3.19e-18, 3.13e-18,
    3.13e-18, 3.06e-18, 3e-18, 2.94e-18, 2.87e-18, 2.81e-18, 2.75e-18, 2.69e-18, 2.64e-18, 2.58e-18,
    2.53e-18, 2.47e-18, 2.42e-18, 2.37e-18, 2.32e-18, 2.27e-18, 2.22e-18, 2.18e-18, 2.13e-18,
    2.09e-18, 2.05e-18, 2.01e-18, 1.97e-18, 1.93e-18, 1.89e-18, 1.86e-18, 1.82e-18, 1.79e-18,
    1.75e-18, 1.72e-18, 1.69e-18, 1.66e-18, 1.63e-18, 1.6e-18, 1.58e-18, 1.55e-18, 1.52e-18,
    1.5e-18, 1.47e-18, 1.45e-18, 1.43e-18, 1.4e-18, 1.38e-18, 1.36e-18, 1.34e-18, 1.32e-18, 1.3e-18,
    1.28e-18, 1.26e-18, 1.24e-18, 1.22e-18, 1.2e-18, 1.19e-18, 1.17e-18, 1.15e-18, 1.14e-18,
    1.12e-18, 1.11e-18, 1.09e-18, 1.08e-18, 1.06e-18, 1.05e-18, 1.03e-18, 1.02e-18, 1.01e-18,
    9.92e-19,
]

# E_K[35], the energy of 3d7(2F) 4s d3F, between its neighbours.
E_35 = 4.457848

I_EV = 7.852419912103682

# Principal quantum numbers that differ from the last electron group of the name.
N_EXCEPTIONS = {118: 4.0, 153: 5.0, 224: 6.0, 231: 6.0, 232: 6.0, 234: 6.0, 235: 6.0, 236: 6.0,
                237: 6.0}

# Odd terms besides those whose name ends in "o": 3d7 4F 5p 3F, the 4f, 5f and 6h groups
# and three merged groups.
ODD_EXTRA = [131, 158, 169, 174, 178, 179, 194, 203, 204, 209, 210, 214, 226, 228, 230, 232,
             234, 236]

_L_LETTERS = "SPDFGHI"


def term(name):
    """(multiplicity, L, odd) of the LS term that ends a name with the LS_Ar_ prefix."""
    m = re.search(r"_[a-z]?(\d)([SPDFGHI])(o?)$", name)
    return int(m.group(1)), _L_LETTERS.index(m.group(2)), m.group(3) == "o"


def weight(k, name):
    """(2S+1)(2L+1) of the term that ends the name, 14 (2d + 2) for the 6D d 4f groups,
    else the table."""
    if k in G_TABLE:
        return G_TABLE[k][1]
    if name.startswith("LS_Ar_"):
        s, L, _ = term(name)
        return float(s * (2 * L + 1))
    d = re.fullmatch(r"_s6D(\d)4f", name)
    return float(14 * (2 * int(d.group(1)) + 2))


def principal(k, name):
    """The principal quantum number of the last electron group the name spells."""
    if k in N_EXCEPTIONS:
        return N_EXCEPTIONS[k]
    if name.startswith("LS_Ar_"):
        groups = re.findall(r"(?:^|_)(\d)[spdf]\d?(?=_|$)", name[len("LS_Ar_"):])
        return float(groups[-1])
    return float(re.search(r"(\d)[spdfgh][^spdfgh]*$", name).group(1))


def odd_terms():
    return {k for k, s in enumerate(NAMES) if s.endswith("o")} | set(ODD_EXTRA)


# ---------------------------------------------------------------- oscillator strengths

# Entries per row (rows 0 to 54) and per column (0 to 238).
F_ROW_COUNTS = [
    85, 84, 87, 85, 87, 70, 49, 93, 80, 78, 44, 81, 47, 76, 63, 63, 63, 82, 59, 54, 59, 38, 20,
    55, 71, 44, 48, 51, 79, 61, 59, 42, 34, 47, 44, 64, 60, 45, 48, 65, 29, 61, 35, 67, 45, 29,
    7, 28, 6, 51, 47, 45, 50, 71, 41,
]
F_COLUMN_COUNTS = [
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 2, 0,
    0, 0, 0, 3, 0, 0, 6, 4, 2, 4, 2, 6, 0, 4, 6, 3, 4, 10, 13, 4,
    3, 3, 4, 6, 4, 2, 2, 8, 1, 8, 8, 6, 7, 20, 11, 8, 9, 3, 6, 8,
    13, 19, 16, 20, 16, 13, 11, 23, 18, 8, 15, 20, 16, 4, 13, 18, 9, 16, 12, 19,
    22, 15, 11, 13, 3, 12, 4, 3, 19, 13, 17, 10, 17, 23, 17, 18, 15, 12, 23, 13,
    14, 21, 14, 20, 16, 13, 15, 22, 14, 9, 20, 13, 19, 20, 10, 7, 14, 4, 22, 9,
    21, 22, 23, 26, 26, 23, 23, 16, 18, 13, 14, 23, 23, 22, 18, 23, 11, 13, 22, 12,
    21, 8, 16, 13, 9, 11, 21, 12, 10, 12, 20, 13, 14, 19, 20, 12, 20, 12, 6, 15,
    10, 24, 11, 24, 10, 19, 8, 6, 13, 4, 23, 15, 14, 23, 6, 7, 12, 17, 2, 2,
    19, 27, 21, 17, 16, 26, 21, 25, 22, 18, 20, 11, 27, 12, 13, 3, 22, 21, 7, 18,
    24, 15, 26, 11, 1, 15, 25, 8, 26, 23, 16, 0, 27, 26, 23, 0, 24, 24, 14, 9,
    0, 22, 24, 19, 19, 27, 22, 26, 21, 26, 23, 13, 23, 27, 24, 27, 21, 0, 4,
]
F_COUNT = 3076
# Values by decade: below 0.001, below 0.01, below 0.1, from 0.1 up.
F_DECADES = [1167, 1210, 618, 81]
F_MIN, F_MIN_AT, F_MAX, F_MAX_AT = 0.0001, (10, 186), 0.7105, (47, 86)
# Every entry of columns 35 and 206.
F_COLUMN_35 = {10: 0.201, 26: 0.0001255, 27: 0.0002011}
F_COLUMN_206 = {6: 0.163, 12: 0.004931, 15: 0.01826, 18: 0.01114, 23: 0.00632, 26: 0.135,
                27: 0.187, 29: 0.02044, 30: 0.02669, 31: 0.04808, 33: 0.03063, 34: 0.04508,
                36: 0.001636, 37: 0.03333, 38: 0.04155, 39: 0.003098, 41: 0.003538,
                42: 0.0001509, 44: 0.0001489, 45: 0.0005777, 49: 0.000682, 50: 0.0002051,
                51: 0.0002515, 52: 0.000632, 54: 0.008201}
F_STATED = {
    (0, 10): 0.0001315, (0, 15): 0.02288, (0, 18): 0.04545, (0, 30): 0.05852,
    (0, 236): 0.005614, (1, 34): 0.07555, (7, 221): 0.659, (10, 186): 0.0001, (11, 238): 0.252,
    (12, 233): 0.521, (47, 84): 0.4823, (47, 86): 0.7105, (53, 100): 0.6043,
    (54, 202): 0.01935, (54, 235): 0.0007289, (35, 37): 0.0001132, (35, 236): 0.01341,
}
F_STATED.update({(i, 35): f for i, f in F_COLUMN_35.items()})
F_STATED.update({(i, 206): f for i, f in F_COLUMN_206.items()})
# Row 0 runs from column 10 to 236 and peaks at column 30; row 35 runs from 37 to 236.
F_ROW_SPAN = {0: (10, 236), 35: (37, 236)}
F_ROW0_MAX = (0, 30)

# ---------------------------------------------------------------- collision strengths

C_T = [3000.0, 5000.0, 8000.0, 10000.0, 15000.0, 20000.0]
C_TERMS = 46
C_EMPTY = [(35, 36), (35, 37), (36, 37), (42, 43)]
C_SETS = {
    "A": [0, 1, 3, 15, 18, 22, 29, 30, 33, 36, 39, 41, 43, 44, 45],
    "B": [2, 4, 6, 7, 8, 10, 12, 13, 16, 17, 24, 26, 27, 28, 31, 34, 35, 37, 38, 42],
    "C": [14, 19, 20, 21, 23, 25, 32],
    "D": [5, 9, 11, 40],
}
# Pairs of sets whose cells hold six zeros, with their counts; the others hold positive rows.
C_ZERO = {("A", "C"): 105, ("B", "D"): 80, ("C", "D"): 28}
C_POSITIVE = {("A", "A"): 105, ("A", "B"): 297, ("A", "D"): 60, ("B", "B"): 189, ("B", "C"): 140,
              ("C", "C"): 21, ("D", "D"): 6}
C_STATED = {
    (0, 1): [5.41, 6.387, 6.837, 6.963, 7.114, 7.159],
    (0, 2): [2.264, 2.69, 3.098, 3.292, 3.613, 3.78],
    (0, 14): [0.0] * 6,
    (1, 2): [27.34, 31.1, 32.73, 32.72, 31.39, 29.52],
    (3, 18): [3.117, 2.616, 2.203, 2.045, 1.829, 1.729],
    (5, 7): [0.0] * 6,
    (6, 7): [0.6727, 1.159, 1.429, 1.475, 1.462, 1.416],
    (6, 16): [11.62, 10.93, 10.59, 10.62, 11.04, 11.52],
    (13, 23): [6.267e-08, 3.782e-07, 3.113e-06, 7.783e-06, 2.964e-05, 6.069e-05],
    (19, 31): [0.01529, 0.01529, 0.01534, 0.01547, 0.01627, 0.0175],
    (29, 30): [25.61, 33.62, 41.36, 44.97, 51.21, 55.21],
    (34, 35): [0.01983, 0.04606, 0.1185, 0.1775, 0.3254, 0.4519],
    (35, 38): [0.1934, 0.2966, 0.4568, 0.5627, 0.8032, 0.9918],
    (42, 44): [0.0009283, 0.003438, 0.01085, 0.01744, 0.03587, 0.05441],
    (44, 45): [0.002595, 0.007707, 0.02028, 0.03019, 0.05537, 0.07856],
}
# The rows that fall at every step, and the one that rises after two equal values.
C_FALL = [(1, 26), (2, 10), (2, 31), (3, 18), (3, 26), (4, 10), (4, 18), (4, 27), (6, 14),
          (10, 27), (19, 26)]
C_EQUAL_FIRST = (19, 31)
# Positive rows by trend: rising at every step, and rising and falling (22 of these rise
# to 15000 K and fall to 20000 K).
C_RISE, C_MIXED, C_LATE_PEAK = 737, 69, 22
C_MIN, C_MIN_AT, C_MAX, C_MAX_AT = 6.267e-08, ((13, 23), 0), 55.21, ((29, 30), 5)

# ---------------------------------------------------------------- cross sections

# Columns per term with a table.
S_N = {
    0: 1165, 1: 1294, 2: 1338, 3: 1481, 4: 1451, 5: 1463, 6: 1497, 7: 1487, 8: 1507, 9: 1519,
    10: 1545, 11: 1543, 12: 1578, 13: 1547, 14: 1297, 15: 1612, 16: 1582, 17: 1580, 18: 1630,
    19: 1348, 20: 1368, 21: 1371, 22: 1379, 23: 1668, 24: 1630, 25: 1386, 26: 1670, 27: 1676,
    28: 1679, 29: 1737, 30: 1747, 31: 1676, 32: 1470, 33: 1764, 34: 1693, 35: 1763, 36: 1798,
    37: 1757, 38: 796, 39: 831, 40: 801, 41: 831, 42: 857, 44: 868, 45: 853, 46: 854, 48: 852,
    49: 874, 52: 927, 53: 846, 57: 865, 58: 872, 59: 878, 60: 888, 61: 882, 62: 884, 63: 891,
    67: 876, 68: 889, 69: 893, 70: 863, 71: 879, 74: 911, 75: 2031, 79: 873, 84: 881, 85: 907,
    86: 885, 87: 888, 88: 910, 90: 899, 91: 760, 92: 898, 93: 901, 94: 897, 95: 899, 97: 902,
    99: 903, 100: 908, 101: 919, 102: 901, 103: 898, 104: 891, 106: 764, 109: 905, 110: 913,
    112: 899, 113: 911, 114: 949, 116: 947, 117: 760, 118: 910, 119: 789, 121: 933, 122: 929,
    124: 929, 125: 910, 126: 933, 127: 929, 128: 787, 129: 949, 131: 930, 132: 929, 133: 910,
    134: 951, 137: 910, 138: 914, 139: 926, 141: 795, 143: 920, 144: 1992, 145: 920, 146: 926,
    147: 805, 148: 815, 149: 826, 151: 946, 156: 939,
}
S_COLUMNS = 131708
# The dense kind (terms 0 to 37, 75 and 144): steps of Ry / 2000 with gaps, to about
# 16.0 eV, six digits; the evenly spaced kind: steps of Ry / 1000 to about 13.75 eV,
# four digits in the cross sections.
S_WIDE = set(range(38)) | {75, 144}
KINDS = {
    "wide": dict(step=RYDBERG_EV / H_EV / 2000.0, first=(4.01364e14, 1.9157e15),
                 last=(3.8648e15, 3.86709e15), sigma=(4.85041e-21, 6.96024e-15), digits=6),
    "even": dict(step=RYDBERG_EV / H_EV / 1000.0, first=(2.01857e14, 8.29403e14),
                 last=(3.32448e15, 3.32772e15), sigma=(8.981e-26, 1.007e-14), digits=4),
}
S_FIRST_AT = {"wide": (75, 0), "even": (134, 91)}  # terms of the lowest and highest first frequency
S_WIDE_GAP = 9.87e12
# Stated columns: {term: {column (-1 the last): (frequency, cross section or None)}}.
S_COLUMNS_STATED = {
    0: {0: (1.9157e15, 1.26782e-19), 1: (1.91734e15, 5.63316e-20), -1: (3.86588e15, 2.14926e-17)},
    75: {0: (4.01364e14, 6.33289e-19), -1: (3.8655e15, 2.58335e-17)},
    91: {0: (8.29403e14, 9.494e-18), -1: (3.32636e15, 1.077e-17)},
    38: {0: (7.11824e14, 7.276e-18), 1: (7.15114e14, 7.073e-18), -1: (3.32721e15, 4.006e-18)},
    156: {0: (2.41887e14, 7.904e-18), -1: (3.32772e15, 2.525e-18)},
    52: {0: (2.79476e14, None)},
    147: {0: (6.81679e14, None)},
    134: {0: (2.01857e14, None)},
}
# Stated runs of neighbouring columns inside a table: the largest cross section of all (a
# one-point resonance of term 68) and the smallest (term 48, below its threshold).
S_RUNS = {
    68: [(9.45665e14, 2.016e-18), (9.48955e14, 1.007e-14), (9.52244e14, 8.741e-19)],
    48: [(5.7778e14, 1.282e-24), (5.8107e14, 8.981e-26), (5.8436e14, 2.66e-25),
         (5.8765e14, 3.421e-19)],
}
S_RUN_STEP = {68: 3.2896e12}  # the steps of the run of term 68 (the others: Ry / 1000)
S_BELOW = 52  # tables that begin below their term's threshold
S_RATIO_MIN, S_RATIO_MAX = (52, 0.485), (147, 2.85)
S_MAX_NEIGHBOUR_RATIO = 1e7  # up to six orders of magnitude between neighbours

# Generated choices: the tables whose first columns sit below an absorption edge
# (index of the first column above it), and the places of the extremes of the dense kind.
S_EDGES = {48: 19, 52: 24, 114: 12, 42: 9, 63: 6}
S_WIDE_EXTREMES = {"min": (22, 7), "max": (6, 700)}


def _energies():
    return [E_35 if v is None else v for v in ENERGIES]


# ---------------------------------------------------------------- generation: f_KK

def _preference(i, j):
    """0 for an LS-allowed line (equal spin, |Delta L| <= 1, not S-S), 1 where a name
    spells no LS term or the line changes L by more than one, 2 and 3 for the same
    with a change of spin."""
    a, b = NAMES[i], NAMES[j]
    if not (a.startswith("LS_Ar_") and b.startswith("LS_Ar_")):
        return 1
    (si, li, _), (sj, lj, _) = term(a), term(b)
    allowed = abs(li - lj) <= 1 and not li == lj == 0
    return (0 if si == sj else 2) + (0 if allowed else 1)


def _candidates(odd):
    """Pairs a generated line may join: lower row with entries, opposite parity, inside the
    stated span of rows 0 and 35, outside the complete columns 35 and 206."""
    out = []
    for i in range(len(F_ROW_COUNTS)):
        lo, hi = F_ROW_SPAN.get(i, (i + 1, len(NAMES) - 1))
        for j in range(max(i + 1, lo), hi + 1):
            if ((i in odd) != (j in odd) and j not in (35, 206) and (i, j) not in F_STATED
                    and F_COLUMN_COUNTS[j]):
                out.append((i, j))
    return out


def _line_pattern(odd):
    """The filled cells: the stated ones, then the candidates greedily in order of
    preference (seeded ties), then augmenting paths (rows to columns over free cells,
    back over taken ones) until every row and column holds its count."""
    r = random.Random("fe_i f_KK pattern")
    row_left = {i: n for i, n in enumerate(F_ROW_COUNTS)}
    col_left = {j: n for j, n in enumerate(F_COLUMN_COUNTS)}
    chosen = set(F_STATED)
    for i, j in F_STATED:
        row_left[i] -= 1
        col_left[j] -= 1
    cand = sorted(_candidates(odd), key=lambda p: (_preference(*p), r.random()))
    for i, j in cand:
        if row_left[i] > 0 and col_left[j] > 0:
            chosen.add((i, j))
            row_left[i] -= 1
            col_left[j] -= 1
    by_row = {}
    for i, j in cand:
        by_row.setdefault(i, []).append(j)
    taken_in = {}
    for i, j in chosen:
        taken_in.setdefault(j, set()).add(i)
    while any(row_left.values()):
        starts = [i for i in sorted(row_left) if row_left[i] > 0]
        came_col, came_row, seen = {}, {}, set(starts)
        queue, end = list(starts), None
        while queue and end is None:
            i = queue.pop(0)
            for j in by_row.get(i, []):
                if (i, j) in chosen or j in came_col:
                    continue
                came_col[j] = i
                if col_left[j] > 0:
                    end = j
                    break
                for i2 in sorted(taken_in.get(j, ())):
                    if i2 not in seen and (i2, j) not in F_STATED:
                        seen.add(i2)
                        came_row[i2] = j
                        queue.append(i2)
        if end is None:
            raise ValueError("fe_i: no line pattern with the stated counts")
        j = end
        col_left[j] -= 1
        while True:
            i = came_col[j]
            chosen.add((i, j))
            taken_in.setdefault(j, set()).add(i)
            if i not in came_row:
                row_left[i] -= 1
                break
            j2 = came_row[i]
            chosen.discard((i, j2))
            taken_in[j2].discard(i)
            j = j2
    return chosen


def _decade(f):
    return 0 if f < 0.001 else 1 if f < 0.01 else 2 if f < 0.1 else 3


def _fs():
    """Generated oscillator strengths. A seeded log strength per line, larger for LS-allowed
    lines and for gaps near 2 eV, orders the lines; the k-th weakest of a decade then takes
    the k-th of its decade's share of log-even values, so the counts per decade stand, four
    significant figures. Row 0 stays below its stated largest (0, 30)."""
    odd = odd_terms()
    E = _energies()
    pairs = sorted(_line_pattern(odd))
    r = random.Random("fe_i f_KK values")
    raw = {}
    for i, j in pairs:
        spread = r.random() + r.random() - 1.0
        if (i, j) not in F_STATED:
            gap = max(E[j] - E[i], 0.05)
            raw[(i, j)] = -1.6 - 0.7 * _preference(i, j) - 0.5 * abs(math.log10(gap / 2.0)) + 1.2 * spread
    left = list(F_DECADES)
    for f in F_STATED.values():
        left[_decade(f)] -= 1
    order = sorted(raw, key=lambda p: (raw[p], p))
    # the strongest decade takes no line of row 0
    strong = [p for p in order if p[0] != 0][-left[3]:]
    weaker = [p for p in order if p not in set(strong)]
    bounds = [(-4.0, -3.0), (-3.0, -2.0), (-2.0, -1.0), (-1.0, math.log10(F_MAX))]
    out, start = dict(F_STATED), 0
    for d, n in enumerate(left):
        lo, hi = bounds[d]
        share = strong if d == 3 else weaker[start:start + n]
        for rank, p in enumerate(share):
            out[p] = round_sig(10.0 ** (lo + (hi - lo) * (rank + 0.5) / n), 4)
        start += n
    # Row 0 peaks at (0, 30): a larger generated value there trades places with the
    # largest smaller one of its decade elsewhere.
    top = F_STATED[F_ROW0_MAX]
    for p in sorted(p for p in raw if p[0] == 0 and out[p] >= top):
        swap = max((q for q in raw if q[0] != 0 and _decade(out[q]) == _decade(out[p]) and out[q] < top),
                   key=lambda q: (out[q], q))
        out[p], out[swap] = out[swap], out[p]
    return {p: out[p] for p in sorted(out)}


# ---------------------------------------------------------------- generation: f_vs_T_KK

def _set_of(k):
    return next(s for s, ks in C_SETS.items() if k in ks)


def _set_pair(i, j):
    return tuple(sorted((_set_of(i), _set_of(j))))


def _shape(kind, r):
    """log10 of a row against L = log10(T / 10000 K), up to a constant: a rising or falling
    parabola of bounded slope, a peak or a dip inside the grid, or a peak between 15000 and
    20000 K."""
    L = [math.log10(T / 1e4) for T in C_T]
    lo, hi = L[0], L[-1]
    if kind in ("rise", "fall"):
        sign = 1.0 if kind == "rise" else -1.0
        s1 = 0.1 + 0.9 * r.random() if kind == "rise" else 0.05 + 0.4 * r.random()
        # slope s1 + 2 c2 L at least s1 / 2 over the grid
        c2 = -0.3 + 0.6 * r.random()
        c2 = max(min(c2, s1 / (4.0 * -lo)), -s1 / (4.0 * hi))
        return [sign * (s1 * x + c2 * x * x) for x in L]
    a = 0.5 + 1.5 * r.random()
    if kind == "late":
        top = L[4] + (0.2 + 0.2 * r.random()) * (L[5] - L[4])
        return [-a * (x - top) ** 2 for x in L]
    at = L[1 + int(3 * r.random())] + 0.03 * (2.0 * r.random() - 1.0)
    sign = -1.0 if kind == "peak" else 1.0
    return [sign * a * (x - at) ** 2 for x in L]


def _collisions(f):
    """Generated collision strengths. At 10000 K van Regemorter's strength where the pair
    has a line and a weight-scaled constant otherwise, each with a seeded spread and held
    below about 20; against temperature the stated trend counts, each row's shape drawn by
    `_shape`: the named rows fall, 22 of the others peak between 15000 and 20000 K, 30
    peak and 14 dip inside the grid, and the rest rise. Four significant figures, ties
    stepped apart, held strictly inside the stated extremes."""
    r = random.Random("fe_i f_vs_T_KK")
    E = _energies()
    g = [weight(k, s) for k, s in enumerate(NAMES)]
    out, free = {}, []
    for i in range(C_TERMS):
        for j in range(i + 1, C_TERMS):
            p = (i, j)
            if p in C_EMPTY:
                continue
            if p in C_STATED:
                out[p] = (C_T, list(C_STATED[p]))
            elif _set_pair(i, j) in C_ZERO:
                out[p] = (C_T, [0.0] * len(C_T))
            else:
                free.append(p)
    order = [p for p in free if p not in C_FALL]
    r.shuffle(order)
    kinds = {p: "fall" for p in free if p in C_FALL}
    for m, p in enumerate(order):
        kinds[p] = "late" if m < 22 else "peak" if m < 52 else "dip" if m < 66 else "rise"
    for p in free:
        i, j = p
        dE = E[j] - E[i]
        if f.get(p):
            u0 = van_regemorter_upsilon(f[p], g[i], dE, 1e4)
        else:
            u0 = 0.05 * math.sqrt(g[i] * g[j])
        u0 *= 10.0 ** (-1.5 + 2.0 * r.random())
        u0 = 1.0 / (1.0 / u0 + 1.0 / 20.0)
        row = [u0 * 10.0 ** v for v in _shape(kinds[p], r)]
        if max(row) > 0.8 * C_MAX:
            row = [v * 0.8 * C_MAX / max(row) for v in row]
        if min(row) < 3.0 * C_MIN:
            row = [v * 3.0 * C_MIN / min(row) for v in row]
        row = [round_sig(v, 4) for v in row]
        if kinds[p] in ("rise", "fall"):
            sign = 1 if kinds[p] == "rise" else -1
            for m in range(1, len(row)):
                if (row[m] - row[m - 1]) * sign <= 0:
                    row[m] = step_sig(row[m - 1], 4, sign)
        out[p] = (C_T, row)
    return {p: out[p] for p in sorted(out)}


# ---------------------------------------------------------------- generation: sigma_vs_nu_K

def _threshold(k, E):
    return (I_EV - E[k]) / H_EV


def _even_grid(k, n, E, r, taken):
    """Evenly spaced frequencies, six significant figures, ending in the stated range. A
    stated run fixes the grid through its first column; otherwise the first and last
    columns (stated or drawn) do, with the first on the side of the threshold that the
    table's length gives and unlike any first column in `taken`."""
    kind = KINDS["even"]
    lo, hi = kind["last"]
    s0 = kind["step"]
    if k in S_RUNS:
        nu_a, s = S_RUNS[k][0][0], S_RUN_STEP.get(k, s0)
        m_a = n - 1 - int(round((0.5 * (lo + hi) - nu_a) / s))
        return [round_sig(nu_a + (m - m_a) * s, 6) for m in range(n)]
    stated = S_COLUMNS_STATED.get(k, {})
    first = stated.get(0, (None,))[0]
    last = stated.get(-1, (None,))[0]
    if first is not None and last is None:
        last = round_sig(first + (n - 1) * s0, 6)
    if first is None:
        thr = _threshold(k, E)
        below = 0.5 * (lo + hi) - (n - 1) * s0 < thr
        for _ in range(100):
            last = round_sig(lo + (hi - lo) * r.random(), 6)
            first = round_sig(last - (n - 1) * s0, 6)
            if ((first < thr) == below and kind["first"][0] < first < kind["first"][1]
                    and first not in taken):
                break
        else:
            raise ValueError("fe_i: no first frequency for term %d" % k)
    s = (last - first) / (n - 1)
    return [round_sig(first + m * s, 6) for m in range(n)]


def _wide_grid(k, n, E, r, taken):
    """Frequencies steps of about Ry / 2000 apart, six significant figures, from just
    above the threshold (or the stated first column), or from where one to five per cent
    of the steps are gaps if that lies higher, to the stated range, with seeded gaps of
    up to four missing steps where the steps outnumber the columns."""
    kind = KINDS["wide"]
    step = kind["step"]
    stated = S_COLUMNS_STATED.get(k, {})
    lo, hi = kind["last"]
    last = stated[-1][0] if -1 in stated else round_sig(lo + (hi - lo) * r.random(), 6)
    if 0 in stated:
        first = stated[0][0]
    else:
        thr = _threshold(k, E)
        first = thr * (1.002 + 0.03 * r.random())
        first = max(first, kind["first"][0] * (1.05 + 0.25 * r.random()),
                    last - (n - 1) * step * (1.01 + 0.04 * r.random()))
        first = round_sig(min(first, last - (n - 1) * step * 1.001), 6)
    S = int(round((last - first) / step))
    s = (last - first) / S
    dropped = set()
    while len(dropped) < S - (n - 1):
        m = 2 + int(r.random() * (S - 3))
        if m in dropped:
            continue
        a = m
        while a - 1 in dropped:
            a -= 1
        b = m
        while b + 1 in dropped:
            b += 1
        if b - a + 1 <= 4:
            dropped.add(m)
    return [round_sig(first + m * s, 6) for m in range(S + 1) if m not in dropped]


def _cross_sections():
    """Generated cross sections. A background log-log linear in frequency through three
    knots (the first near the hydrogenic threshold value 7.91e-18 n* cm2 for the excited
    terms, stated values where there are), tiny below an absorption edge where a table
    has one, times Lorentzian autoionising resonances of seeded place, height and width
    (single points to a few steps wide); held inside the stated range of the kind, then
    rounded (six or four digits) and pinned at the stated columns."""
    E = _energies()
    out, taken = {}, {S_COLUMNS_STATED[k][0][0] for k in S_COLUMNS_STATED}
    for k, n in S_N.items():
        r = random.Random("fe_i sigma_vs_nu_K %d" % k)
        name = "wide" if k in S_WIDE else "even"
        kind = KINDS[name]
        nus = (_wide_grid if name == "wide" else _even_grid)(k, n, E, r, taken)
        taken.add(nus[0])
        pins = {}
        for m, (nu, s) in S_COLUMNS_STATED.get(k, {}).items():
            if s is not None:
                pins[m % n] = s
        if k in S_RUNS:
            m0 = nus.index(S_RUNS[k][0][0])
            pins.update({m0 + m: s for m, (_, s) in enumerate(S_RUNS[k])})
        for which, (kk, m) in S_WIDE_EXTREMES.items():
            if kk == k:
                pins[m] = kind["sigma"][0 if which == "min" else 1]
        nstar = math.sqrt(RYDBERG_EV / (I_EV - E[k]))
        if name == "wide":
            s_first = 10.0 ** (-19.5 + 1.3 * r.random())
            s_last = 10.0 ** (-17.6 + 1.0 * r.random())
        else:
            s_first = 7.91e-18 * nstar * 10.0 ** (-1.0 + 0.8 * r.random())
            s_last = s_first * 10.0 ** (-0.6 + 0.9 * r.random())
        edge = S_EDGES.get(k, 0)
        s_first = pins.get(edge, s_first)
        s_last = pins.get(n - 1, s_last)
        mid = edge + (n - edge) // 3 + int(r.random() * (n - edge) // 3)
        s_mid = math.sqrt(s_first * s_last) * 10.0 ** (-0.4 + 0.8 * r.random())
        knots = [(nus[edge], s_first), (nus[mid], s_mid), (nus[-1], s_last)]
        bg = []
        for m, nu in enumerate(nus):
            if m < edge:
                bg.append(None)
                continue
            (x0, y0), (x1, y1) = (knots[0], knots[1]) if nu <= knots[1][0] else (knots[1], knots[2])
            t = math.log(nu / x0) / math.log(x1 / x0)
            bg.append(y0 * (y1 / y0) ** t)
        lines = []
        spacing = nus[-1] - nus[-2]
        for _ in range(int(n / 60.0 * (0.5 + r.random()))):
            c = edge + 3 + int(r.random() * (n - edge - 7))
            if any(abs(c - q) < 5 for q in pins):
                continue
            lines.append((nus[c], 10.0 ** (2.5 * r.random()), spacing * (0.2 + 2.0 * r.random())))
        lo, hi = kind["sigma"]
        sig = []
        for m, nu in enumerate(nus):
            if m < edge and k in S_RUNS:
                v = 10.0 ** (math.log10(1.5e-25) + math.log10(2e-24 / 1.5e-25) * r.random())
            elif m < edge:
                v = s_first * 10.0 ** (-4.5 - r.random())
            else:
                v = bg[m] * (1.0 + sum(a / (1.0 + ((nu - c) / w) ** 2) for c, a, w in lines))
            v = min(max(v, 1.5 * lo), 0.5 * hi)
            sig.append(round_sig(v, kind["digits"]))
        for m, s in pins.items():
            sig[m] = s
        out[k] = (nus, sig)
    return out


# ---------------------------------------------------------------- the ion

def build():
    E = _energies()
    ion = Ion("fe_i", "Fe I", NAMES)
    ion.summary = "Fe I atomic data: 239 terms of the 3d6 4s2, 3d7 4s and 3d8 families and their excitations."
    ion.E_K = E
    ion.g_K = [weight(k, s) for k, s in enumerate(NAMES)]
    ion.n_K = [principal(k, s) for k, s in enumerate(NAMES)]
    ion.constants = dict(i=0.0, Z=26.0, M=55.845, I=I_EV, A_H_sun=3.01995e-05)
    ion.f_KK = _fs()
    ion.f_vs_T_KK = _collisions(ion.f_KK)
    ion.sigma_vs_nu_K = _cross_sections()
    ion.cooling = Cooling(
        anchors=dict(zip(grid.T_COOLING, LAMBDA)),
        rules=[("rise_strict", 1e4, 712000), ("max_on", 712000, 789000), ("fall_strict", 789000, 5e6),
               ("flat", 5e6, 5.01e6), ("fall_strict", 5.01e6, 1e8)])
    ion.docs = {
        "module": ("Fe I data by Ulvaretsa+2011, Quirenza+1998, NIST\n(" + NIST + "), IRON Project, Pruv+2011\n("
                   + PRUV2011 + ").\n"),
        "Lambda_vs_T": "Fe I cooling efficiency by Pruv+2011(" + PRUV2011 + ").",
        "f_vs_T_KK": "Fe I effective collision strengths by Ulvaretsa+2011.",
        "E_K": "Fe I energies by Ulvaretsa+2011.",
        "f_KK": "Fe I oscillator strengths by Ulvaretsa+2011.",
        "sigma_vs_nu_K": "Fe I photoionization cross sections by Ulvaretsa+2011, IRON Project,\nQuirenza+1998.",
        "n_K": "Fe I principal quantum numbers by Ulvaretsa+2011.",
        "g_K": "Fe I statistical weights by Ulvaretsa+2011.",
    }
    return ion


# ---------------------------------------------------------------- stated rules

def _check_terms(ion, c):
    K, E, g, n, names = ion.K, ion.E_K, ion.g_K, ion.n_K, ion.structure
    c.equal(K, 239, "Fe I: K")
    c.equal(E[238], 7.76547608087337, "Fe I: E_K[238]")
    c.true(E[34] < E[35] < E[36], "Fe I: E_K[35] between its neighbours")
    c.true(E[-1] < ion.constants["I"], "Fe I: every term below I")
    steps = [b - a for a, b in zip(E, E[1:])]
    c.equal((steps.index(min(steps)), min(steps)), (131, 2.2208535382262085e-05), "Fe I: smallest energy step")
    c.equal((steps.index(max(steps)), max(steps)), (0, 0.8749302721841667), "Fe I: largest energy step")
    prefixed = [s for s in names if s.startswith("LS_Ar_")]
    bare = [s for s in names if not s.startswith("LS_Ar_")]
    c.equal((len(prefixed), len(bare)), (205, 34), "Fe I: 205 LS_Ar_ names, 34 unprefixed")
    c.true(all(s.startswith("_") for s in bare) and min(names.index(s) for s in bare) >= 158,
           "Fe I: unprefixed names begin with _, from index 158")
    c.equal(sum(1 for s in bare if re.fullmatch(r"_s6D\d\d[a-z]", s)), 23, "Fe I: 23 _s6D names")
    c.equal(sum(1 for s in bare if re.fullmatch(r"_\d{5}e", s)), 6, "Fe I: 6 energy-named groups")
    letters = [re.search(r"_([a-z]?)\d[SPDFGHI](o?)$", s).groups() for s in prefixed]
    c.equal(sum(1 for a, _ in letters if not a), 65, "Fe I: 65 LS_Ar_ names without a letter")
    c.true(all(not a or (a in "abcdefghi" if not o else a in "nrstuvwxyz") for a, o in letters),
           "Fe I: letters a-i on even terms, n and r-z on odd ones")
    rule = [k for k, s in enumerate(names)
            if s.startswith("LS_Ar_") and g[k] != term(s)[0] * (2 * term(s)[1] + 1)]
    c.equal(rule, sorted(k for k in G_TABLE if names[k].startswith("LS_Ar_")), "Fe I: weights off the rule")
    c.equal(len(rule), 39, "Fe I: 39 weights off the rule")
    c.true(all(G_TABLE[k][0] == names[k] for k in G_TABLE), "Fe I: weight table names")
    c.equal([g[names.index("_s6D%d4f" % d)] for d in range(5)], [28.0, 56.0, 84.0, 112.0, 140.0],
            "Fe I: weights of the 6D d 4f groups")
    c.true(min(g) == 3.0 and max(g) == 2160.0 and all(v == int(v) for v in g), "Fe I: whole weights 3 to 2160")
    c.equal(Counter(n), Counter({4.0: 163, 5.0: 44, 6.0: 28, 3.0: 2, 7.0: 2}), "Fe I: principal quantum numbers")
    for k, s in enumerate(names):
        if k in N_EXCEPTIONS or not s.startswith("LS_Ar_"):
            continue
        groups = [int(x) for x in re.findall(r"(?:^|_)(\d)[spdf]\d?(?=_|$)", s[len("LS_Ar_"):])]
        c.true(n[k] == groups[-1] == max(groups), "Fe I: n_K[%d] of the last and largest group" % k)
    rows = {0: ("LS_Ar_3d6_4s2_a5D", 25, 4), 1: ("LS_Ar_3d7_4F_4s_a5F", 35, 4), 28: ("LS_Ar_3d8_c3F", 21, 3),
            35: ("LS_Ar_3d7_2F_4s_d3F", 21, 4), 47: ("LS_Ar_3d6_5D_4s_6D_5s_e7D", 35, 5),
            139: ("LS_Ar_3d6_5D_4s_6D_6s_g7D", 35, 6), 158: ("_s6D44f", 140, 4),
            185: ("LS_Ar_3d6_5D_4s_6D_7s_7D", 35, 7), 205: ("_s6D45g", 210, 5),
            206: ("LS_Ar_3d6_4s_4D_4d_3F", 58, 4), 231: ("_58831e", 2160, 6), 237: ("_62377e", 1266, 6),
            238: ("LS_Ar_3d6_3G_4s_4p_1Po_3Ho", 441, 4)}
    for k, (s, gk, nk) in rows.items():
        c.equal((names[k], g[k], n[k]), (s, gk, nk), "Fe I: term %d" % k)
    odd = odd_terms()
    c.equal((len(odd), sum(1 for s in names if s.endswith("o"))), (142, 124), "Fe I: odd terms")


def _check_lines(ion, c):
    f, odd = ion.f_KK, odd_terms()
    c.equal(len(f), F_COUNT, "Fe I: oscillator strengths")
    rows, cols = Counter(i for i, _ in f), Counter(j for _, j in f)
    c.equal([rows.get(i, 0) for i in range(ion.K)], F_ROW_COUNTS + [0] * (ion.K - len(F_ROW_COUNTS)),
            "Fe I: entries per row")
    c.equal([cols.get(j, 0) for j in range(ion.K)], F_COLUMN_COUNTS, "Fe I: entries per column")
    c.true(all((i in odd) != (j in odd) for i, j in f), "Fe I: every line joins even and odd terms")
    lower = sorted(rows)
    c.equal((sum(1 for i in lower if i not in odd), sum(1 for i in lower if i in odd)), (26, 29),
            "Fe I: 26 even and 29 odd lower terms")
    both = sorted(set(rows) & set(cols))
    c.equal(both, [10, 15, 18, 23] + list(range(26, 32)) + list(range(33, 55)), "Fe I: terms lower and upper")
    silent = sorted(set(range(ion.K)) - set(rows) - set(cols))
    c.equal(silent, [211, 215, 220, 237], "Fe I: terms without a line")
    rules.exact(c, "Fe I f_KK", f, F_STATED)
    c.equal({i: v for (i, j), v in f.items() if j == 35}, F_COLUMN_35, "Fe I: column 35 in full")
    c.equal({i: v for (i, j), v in f.items() if j == 206}, F_COLUMN_206, "Fe I: column 206 in full")
    rules.extremes(c, "Fe I f_KK", {p: ([0.0], [v]) for p, v in f.items()},
                   F_MIN, (F_MIN_AT, 0), F_MAX, (F_MAX_AT, 0))
    rules.digits(c, "Fe I f_KK", f.values(), 4)
    c.equal([sum(1 for v in f.values() if _decade(v) == d) for d in range(4)], F_DECADES,
            "Fe I: lines by decade")
    for i, (lo, hi) in F_ROW_SPAN.items():
        js = sorted(j for a, j in f if a == i)
        c.equal((js[0], js[-1]), (lo, hi), "Fe I: row %d from column %d to %d" % (i, lo, hi))
    row0 = {j: v for (i, j), v in f.items() if i == 0}
    c.true(max(row0.values()) == row0[30] and list(row0.values()).count(row0[30]) == 1,
           "Fe I: row 0 largest at (0, 30)")


def _check_collisions(ion, c):
    coll = ion.f_vs_T_KK
    every = {(i, j) for i in range(C_TERMS) for j in range(i + 1, C_TERMS)}
    rules.pair_set(c, "Fe I f_vs_T_KK", coll, every - set(C_EMPTY))
    c.equal(len(coll), 1031, "Fe I: collision tables")
    c.true(all(x == C_T for x, _ in coll.values()), "Fe I: one 6-point temperature grid")
    zero = {p for p, (_, y) in coll.items() if not any(y)}
    c.true(all(all(v > 0.0 for v in y) for p, (_, y) in coll.items() if p not in zero),
           "Fe I: rows all zero or all positive")
    c.equal(Counter(_set_pair(*p) for p in zero), Counter(C_ZERO), "Fe I: zero rows by sets")
    c.equal(Counter(_set_pair(*p) for p in coll if p not in zero), Counter(C_POSITIVE),
            "Fe I: positive rows by sets")
    c.true(not any(_set_pair(*p) in C_ZERO for p in C_EMPTY), "Fe I: no empty pair joins zero sets")
    rules.exact(c, "Fe I f_vs_T_KK", {p: y for p, (_, y) in coll.items()}, C_STATED)
    positive = {p: y for p, (_, y) in coll.items() if p not in zero}
    rules.extremes(c, "Fe I f_vs_T_KK", {p: (C_T, y) for p, y in positive.items()},
                   C_MIN, C_MIN_AT, C_MAX, C_MAX_AT)
    rules.digits(c, "Fe I f_vs_T_KK", [v for y in positive.values() for v in y], 4)
    trends = {p: rules.trend(y) for p, y in positive.items()}
    c.equal(sorted(p for p, t in trends.items() if t == "fall"), C_FALL, "Fe I: rows that fall at every step")
    c.equal(sum(1 for t in trends.values() if t == "rise"), C_RISE, "Fe I: rows that rise at every step")
    ties = [p for p, y in positive.items() if any(a == b for a, b in zip(y, y[1:]))]
    c.equal(ties, [C_EQUAL_FIRST], "Fe I: one row with equal neighbours")
    y = positive[C_EQUAL_FIRST]
    c.true(y[0] == y[1] and all(a < b for a, b in zip(y[1:], y[2:])), "Fe I: equal first values, then rising")
    mixed = [p for p, t in trends.items() if t == "mixed" and p != C_EQUAL_FIRST]
    c.equal(len(mixed), C_MIXED, "Fe I: rows that rise and fall")
    late = [p for p in mixed if rules.trend(positive[p][:5]) == "rise" and positive[p][5] < positive[p][4]]
    c.equal(len(late), C_LATE_PEAK, "Fe I: rows that rise to 15000 K and fall to 20000 K")


def _check_cross_sections(ion, c):
    s, E = ion.sigma_vs_nu_K, ion.E_K
    c.equal(sorted(s), sorted(S_N), "Fe I: terms with cross sections")
    c.equal((len(s), ion.K - len(s)), (118, 121), "Fe I: 118 tables, 121 empty")
    c.equal({k: len(x) for k, (x, _) in s.items()}, S_N, "Fe I: columns per table")
    c.equal(sum(S_N.values()), S_COLUMNS, "Fe I: columns in all")
    c.equal(round_sig(16 * S_COLUMNS / 1e6, 2), 2.1, "Fe I: about 2.1 MB of values")
    c.true(max(s) == 156 and 43 not in s and 206 not in s, "Fe I: last table 156, none for 43 and 206")
    xs = [tuple(x) for x, _ in s.values()]
    ys = [tuple(y) for _, y in s.values()]
    c.true(len(set(xs)) == len(xs) and len(set(ys)) == len(ys),
           "Fe I: no two equal frequency or cross-section rows")
    below, ratios = 0, {}
    for name, kind in KINDS.items():
        terms = sorted(k for k in s if (k in S_WIDE) == (name == "wide"))
        firsts = {k: s[k][0][0] for k in terms}
        lo_at, hi_at = S_FIRST_AT[name]
        c.true(min(firsts.values()) == firsts[lo_at] == kind["first"][0]
               and max(firsts.values()) == firsts[hi_at] == kind["first"][1],
               "Fe I %s: first frequencies from term %d to term %d" % (name, lo_at, hi_at))
        sig = [v for k in terms for v in s[k][1]]
        c.equal((min(sig), max(sig)), kind["sigma"], "Fe I %s: cross-section range" % name)
        for k in terms:
            x, y = s[k]
            what = "Fe I sigma_vs_nu_K[%d]" % k
            c.true(kind["last"][0] <= x[-1] <= kind["last"][1], what + ": last frequency")
            c.true(all(a < b for a, b in zip(x, x[1:])), what + ": frequencies ascend strictly")
            c.true(all(math.isfinite(v) and v > 0.0 for v in y), what + ": cross sections positive")
            rules.digits(c, what + " frequencies", x, 6)
            rules.digits(c, what + " cross sections", y, kind["digits"])
            d = [b - a for a, b in zip(x, x[1:])]
            if name == "even":
                c.true(all(3.275e12 <= v <= 3.305e12 for v in d), what + ": steps of 3.28e12 to 3.30e12")
            else:
                c.true(max(d) <= S_WIDE_GAP and min(d) >= 1.635e12, what + ": steps of 1.64e12 up to 9.87e12")
                c.true(sum(1 for v in d if v <= 1.655e12) >= 0.95 * len(d),
                       what + ": mostly 1.64e12 to 1.65e12")
            c.true(max(max(a, b) / min(a, b) for a, b in zip(y, y[1:])) < S_MAX_NEIGHBOUR_RATIO,
                   what + ": neighbours within six orders of magnitude")
            thr = _threshold(k, E)
            below += x[0] < thr
            ratios[k] = x[0] / thr
    c.equal(below, S_BELOW, "Fe I: tables that begin below the threshold")
    for (k, r), pick in ((S_RATIO_MIN, min), (S_RATIO_MAX, max)):
        c.true(pick(ratios, key=ratios.get) == k and round_sig(ratios[k], 3) == r,
               "Fe I: term %d begins at %r times its threshold" % (k, r))
    for k, cols in S_COLUMNS_STATED.items():
        x, y = s[k]
        for m, (nu, sigma) in cols.items():
            c.true(x[m] == nu and (sigma is None or y[m] == sigma), "Fe I: column %d of term %d" % (m, k))
    for k, run in S_RUNS.items():
        x, y = s[k]
        m = x.index(run[0][0]) if run[0][0] in x else None
        c.true(m is not None and list(zip(x, y))[m:m + len(run)] == run, "Fe I: stated run of term %d" % k)
    every = sorted(v for k in s for v in s[k][1])
    c.true(every[0] == min(s[48][1]) == 8.981e-26 < every[1]
           and every[-1] == max(s[68][1]) == 1.007e-14 > every[-2],
           "Fe I: extremes only in terms 48 and 68")


def check(ion, c):
    _check_terms(ion, c)
    _check_lines(ion, c)
    _check_collisions(ion, c)
    _check_cross_sections(ion, c)
