# Entry points. Every target first makes sure the Debian packages are there (scripts/install-deps.sh).
.PHONY: deps build run test asan-test fuzz bench screenshot check-layers format clean

FUZZ_SECONDS ?= 30

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset debug
	cmake --build --preset debug

# Builds and starts the window.
run: build
	./build/debug/src/app/segcode

# Builds and runs the whole test suite.
test: build
	ctest --preset debug

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	bash scripts/run-fuzz.sh build/fuzz/fuzz $(FUZZ_SECONDS) $(FUZZ_KEEP)

bench: deps
	cmake --preset release
	cmake --build --preset release
	bash scripts/run-bench.sh build/release

screenshot: build
	bash scripts/screenshot.sh build/debug/src/app/segcode docs/screenshot.png

check-layers:
	bash scripts/check-layers.sh

format:
	find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
