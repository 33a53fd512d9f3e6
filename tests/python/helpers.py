"""Shared test helpers."""


def docstring(function):
    """The docstring a function was defined with, without the signature line
    and the blank line before it and the newline after it that pybind11 adds."""
    doc = function.__doc__
    signature, rest = doc.split("\n", 1)
    assert signature.startswith(function.__name__ + "("), signature
    assert rest.startswith("\n") and rest.endswith("\n")
    return rest[1:-1]
