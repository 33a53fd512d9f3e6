# Set-up, build, test and demo. Every target installs what is missing first.
SHELL := /bin/bash
.DEFAULT_GOAL := test

VENV := .venv
PY := $(VENV)/bin/python
JOBS ?= $(shell nproc)
APT_PACKAGES := libeigen3-dev libgtest-dev g++ make
# The first interpreter that really is CPython 3.8 (pyenv shims answer for
# versions that are not selected, so each candidate is asked).
PYTHON38 ?= $(shell for p in python3.8 $$HOME/.pyenv/versions/3.8*/bin/python3.8 \
	/root/.pyenv/versions/3.8*/bin/python3.8 /usr/local/bin/python3.8 /usr/bin/python3.8; do \
	"$$p" -c 'import sys; assert sys.version_info[:2] == (3, 8)' >/dev/null 2>&1 && { echo "$$p"; break; }; done)

.PHONY: setup apt venv build ctest pytest generators test demo bench clean

apt:
	@missing=""; for p in $(APT_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(VENV)/.deps: requirements-dev.txt
	@[ -n "$(PYTHON38)" ] || { echo "error: CPython 3.8 (python3.8) not found" >&2; exit 1; }
	@[ -x $(PY) ] || $(PYTHON38) -m venv $(VENV)
	$(PY) -m pip install -q --upgrade pip
	$(PY) -m pip install -q -r requirements-dev.txt
	@touch $@

venv: $(VENV)/.deps

setup: apt venv

# Incremental: scikit-build-core keeps its CMake tree under build/.
build: setup
	CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) $(PY) -m pip install -q --no-build-isolation --no-deps .

ctest: setup
	$(VENV)/bin/cmake -S . -B build/cpp -G Ninja -DORVANE_BUILD_PYTHON=OFF -DORVANE_BUILD_TESTS=ON \
	  -DPython_EXECUTABLE=$(abspath $(PY)) -Dpybind11_DIR="$$($(PY) -m pybind11 --cmakedir)" >/dev/null
	$(VENV)/bin/cmake --build build/cpp -j $(JOBS)
	$(VENV)/bin/ctest --test-dir build/cpp --output-on-failure -j $(JOBS)

# Data generators re-run and compare with the committed headers.
generators: setup
	@for g in tools/gen_*.py; do [ -e "$$g" ] || continue; echo "$$g --check"; $(PY) "$$g" --check || exit 1; done

pytest: build
	$(PY) -m pytest -q tests/python

test: generators build ctest pytest

demo: build
	$(PY) examples/demo.py

# Every script runs; a failing one fails the target at the end.
bench: build
	@failed=""; for b in bench/bench_*.py; do [ -e "$$b" ] || continue; echo "== $$b"; \
	  $(PY) "$$b" || failed="$$failed $$b"; done; \
	[ -z "$$failed" ] || { echo "failed:$$failed" >&2; exit 1; }

clean:
	rm -rf build
