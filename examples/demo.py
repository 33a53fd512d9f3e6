"""The demo run by `make demo`."""
import os
import runpy

here = os.path.dirname(os.path.abspath(__file__))
runpy.run_path(os.path.join(here, "voigt_lyman_alpha.py"), run_name="__main__")
