# The project's commands. `make test` does everything on a fresh Debian 12 machine: it installs
# what is missing (scripts/setup), builds the native target and its tests, runs them, then runs
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and compiles the
# plug-in's sources with the Win32 cross compiler.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: all setup build test test-native test-asan cross-check bench clean

all: build

setup:
	@bash scripts/setup

$(BUILD)/build.ninja:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: setup $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

test-native: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja:
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVEN_SANITIZE=ON \
	    -DTOLVEN_BENCH=OFF >/dev/null

test-asan: setup $(ASAN_BUILD)/build.ninja
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

cross-check: setup
	@bash scripts/cross-check

test: test-native test-asan cross-check

bench: build
	@bash bench/run

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
