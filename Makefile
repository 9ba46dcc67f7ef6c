# The user-facing commands. Each first makes sure the Debian packages are there.
.PHONY: run test bench fuzz deps clean install-demo

# Empty: each fuzz target runs to its coverage plateau (scripts/run-fuzz.sh).
FUZZ_SECONDS ?=
JOBS ?= $(shell nproc)

deps:
	@sh scripts/install-deps.sh

run: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	sh scripts/run-demo.sh build/release

test: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS)

# The demo disc (build/release/disc) through its installer.
install-demo: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	build/release/disc/setup

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	sh scripts/run-bench.sh build/release

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	sh scripts/run-fuzz.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
