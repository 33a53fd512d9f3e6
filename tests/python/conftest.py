import pytest


@pytest.fixture(scope="session")
def orvane():
    import orvane as module

    return module
