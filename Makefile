# Set-up on a fresh Debian 12 machine:
#   make run      install what is missing, build, start Paginor
#   make test     the same, then every test headless
#   make install  the same, then installs Paginor, stripped, under PREFIX (DESTDIR honoured)
#   make package  the same, then the Debian package build/paginor_VERSION-REVISION_ARCH.deb
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test build configure deps bench clean screen-tools fuzz sanitize install package

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/Paginor

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)" --strip

# Two builds of one commit give the same package: its build and its dates take the commit's
# date (SOURCE_DATE_EPOCH, unless given), with which Qt's resource compiler stamps the files it
# embeds and to which every file's date in the package is set.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
package: export SOURCE_DATE_EPOCH := $(SOURCE_DATE_EPOCH)
endif
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

bench: build
	@$(BUILD_DIR)/bench/paginor-benchmarks

# libFuzzer targets (clang with AddressSanitizer and UndefinedBehaviorSanitizer), linked with
# the App library built for them in build-fuzz/; scripts/run-fuzzers.sh runs them. Their seed
# corpora replay in `make test`.
FUZZ_BUILD_DIR ?= build-fuzz
fuzz: deps
	@bash scripts/install-fuzz-tools.sh
	@cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DPAGINOR_SANITIZERS=address,undefined,fuzzer-no-link -DPAGINOR_FUZZERS=ON >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz-targets

# The program and its tests built with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/, then the whole suite run there. Leak reports are left out: Qt's and the
# drivers' own caches stay allocated at exit.
SANITIZE_BUILD_DIR ?= build-sanitize
sanitize: deps
	@bash scripts/install-fuzz-tools.sh
	@cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DPAGINOR_SANITIZERS=address,undefined >/dev/null
	@cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	@cd $(SANITIZE_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Tools for looking at the program in a virtual display (not needed to build or test).
screen-tools: deps
	@bash scripts/install-screen-tools.sh

clean:
	@rm -rf $(BUILD_DIR) $(FUZZ_BUILD_DIR) $(SANITIZE_BUILD_DIR)
