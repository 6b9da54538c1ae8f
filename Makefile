# Entry points. Every target that builds first makes sure the Debian packages are there (scripts/install-deps.sh).
.PHONY: help deps build run test asan-test fuzz bench screenshot check-layers check-format check-tidy format deb clean distclean

FUZZ_SECONDS ?= 30

# The files that `make run`'s window keeps beside its executable; `make clean` leaves them where they are.
RUN_FOLDER := build/debug/src/app
RUN_FILES := ListLEDstste.txt SEGCODE.ini

help:
	@echo 'make run          install what is missing, build, start the window'
	@echo 'make test         install what is missing, build, run the whole test suite'
	@echo 'make build        the debug build alone (build/debug)'
	@echo 'make asan-test    the test suite under AddressSanitizer and UndefinedBehaviorSanitizer'
	@echo 'make fuzz         every libFuzzer target for FUZZ_SECONDS (default 30) each'
	@echo 'make bench        the optimised build and every benchmark'
	@echo 'make deb          the Debian package build/deb/package/segcode_VERSION_ARCH.deb'
	@echo 'make screenshot   docs/screenshot.png again, drawn under Xvfb'
	@echo 'make check-layers the include direction between the layers; no Qt in src/core and src/storage'
	@echo 'make check-format fails where a source differs from clang-format'"'"'s layout'
	@echo 'make check-tidy   clang-tidy over the debug build'"'"'s sources'
	@echo 'make format       clang-format over the sources'
	@echo 'make clean        remove build/, keeping the list and settings of the window of make run'
	@echo 'make distclean    remove build/ whole'
	@echo 'make deps         install the Debian packages that are missing (sudo when not root)'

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

check-format:
	bash scripts/check-format.sh

check-tidy: build
	bash scripts/check-tidy.sh build/debug

format:
	find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# A release build with Debian's hardening flags, then CPack's DEB generator.
deb: deps
	bash scripts/make-deb.sh build/deb

clean:
	@keep=$$(mktemp -d) && \
	for f in $(RUN_FILES); do if [ -e $(RUN_FOLDER)/$$f ]; then mv $(RUN_FOLDER)/$$f "$$keep"/; fi; done && \
	rm -rf build && \
	if [ -n "$$(ls -A "$$keep")" ]; then mkdir -p $(RUN_FOLDER) && mv "$$keep"/* $(RUN_FOLDER)/ && \
	  echo "make clean: kept $$(cd $(RUN_FOLDER) && ls | tr '\n' ' ')in $(RUN_FOLDER)/"; fi && \
	rmdir "$$keep"

distclean:
	rm -rf build
