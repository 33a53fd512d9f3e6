"""The demo run by `make demo`: NLTE oxygen and hydrogen in an irradiated
upper atmosphere, on built-in data and a built-in stellar spectrum."""
import os
import runpy
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.argv = [sys.argv[0], os.path.join(here, "nlte_upper_atmosphere.png")]
runpy.run_path(os.path.join(here, "nlte_upper_atmosphere.py"), run_name="__main__")
