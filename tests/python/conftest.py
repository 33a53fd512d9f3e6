import os

import pytest

# One BLAS thread for numpy's reference solves: they are small, and more
# threads only contend with each other on a loaded machine. Set before numpy
# is first imported.
os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")


@pytest.fixture(scope="session")
def orvane():
    import orvane as module

    return module
