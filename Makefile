# Thin wrapper around CMake. `make run` builds and starts fundlark (the program only) in RUN_DIR;
# `make test` builds and runs every test, then fuzzes each target for a bounded time. Both
# install missing Debian packages first when run as root. CMAKE_FLAGS goes to the first
# configuration, e.g. CMAKE_FLAGS="-DFUNDLARK_WERROR=OFF -DFUNDLARK_STATIC=OFF".
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
# Seconds each fuzz target runs at the end of `make test`; 0 skips the fuzzing.
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
# The working directory `make run` starts the program in, made when missing: outside the
# source tree, so that the worksheets saved there are the user's and not the repository's.
RUN_DIR ?= $(HOME)/fundlark

.PHONY: all deps configure build run test bench install clean

all: build

deps:
	@sh scripts/ensure-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: deps configure
	cmake --build $(BUILD) -j $(JOBS) --target fundlark
	@mkdir -p "$(RUN_DIR)"
	@cd "$(RUN_DIR)" && echo "fundlark runs in $$(pwd) (RUN_DIR=... chooses another directory)" && \
	  exec "$(abspath $(BUILD))/fundlark" $(ARGS)

test: build
	@sh scripts/ensure-deps.sh chromium || echo "No chromium: the test of the page in a browser is skipped"
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@if [ "$(FUZZ_SECONDS)" != 0 ]; then \
	  echo "Fuzzing: each target runs $(FUZZ_SECONDS) s (FUZZ_SECONDS=0 skips this)"; \
	  bash scripts/fuzz.sh $(FUZZ_SECONDS); fi

bench: build
	sh scripts/bench.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
