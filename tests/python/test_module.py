def test_docstring(orvane):
    assert orvane.__doc__ == "Statistical equilibrium (LTE and NLTE) calculation header-only library."
