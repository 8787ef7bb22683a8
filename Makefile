# The project's commands. `make test` does everything on a fresh Debian 12 machine, in this
# order: it installs what is missing (scripts/setup test), checks the layout of every C++ file
# (format-check), builds the native target and its tests (build/) and runs them, then runs the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), then builds the
# win32 target (build-win32/: every source of the plug-in and the engine through the Win32 cross
# compiler) and runs its tests under Wine in a headless prefix of its own, makes the release
# archive (build-dist/) and checks it, builds the win32 target once more with CMake's Makefile
# generator (build-win32-make/), builds the native target and its tests with clang
# (build-clang/) and runs them, and last builds the fuzz targets (build-fuzz/) and replays their
# seeds. Every one of these builds treats compiler warnings as errors; a user's build does not.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
WIN32_BUILD ?= build-win32
WIN32_MAKE_BUILD ?= build-win32-make

.PHONY: all setup build test test-native test-asan win32 win32-make-check test-wine bench fuzz \
        fuzz-build test-fuzz test-clang format-check \
        clean demo dist test-dist screenshots install \
        setup-demo setup-dictionaries setup-build setup-test setup-win32 setup-dist setup-bench \
        setup-screenshots

# $(call quietly,COMMAND): runs COMMAND with its output kept aside, and shows it only when it fails.
quietly = log=$$(mktemp) && { $(1) >"$$log" 2>&1 || { cat "$$log"; rm -f "$$log"; exit 1; }; } && rm -f "$$log"

# -Werror holds in the builds of the tests and CI: `make test` and each target that tests set
# WERROR=ON for themselves and for what they build (a build directory that a user's command made
# without it is switched over). A user's build (make build, demo, install, win32, dist, a plain
# cmake build) leaves it off, so that a warning new in a newer compiler does not stop it.
WERROR ?= OFF
test test-native test-asan test-wine test-dist win32-make-check test-clang test-fuzz fuzz: \
    WERROR = ON
# $(call werror,DIR): with WERROR=ON, turns TOLVEN_WERROR on in DIR's configuration unless it is.
werror = $(if $(filter ON,$(WERROR)),grep -qx 'TOLVEN_WERROR:BOOL=ON' "$(1)/CMakeCache.txt" || \
    cmake -DTOLVEN_WERROR=ON "$(1)" >/dev/null,true)

all: build

# Each command installs what it needs (scripts/setup GROUP, one group of packages for each):
# `make demo` the compilers, CMake and the word lists; `make install` also Debian's Hunspell
# dictionaries, which the other languages' dictionaries are compiled from; `make build` also
# GoogleTest and Google Benchmark; the tests, the release, the benchmarks and the screenshots
# the rest.
# `make setup` installs every group.
setup:
	@bash scripts/setup
setup-demo setup-dictionaries setup-build setup-test setup-win32 setup-dist setup-bench \
    setup-screenshots:
	@bash scripts/setup $(@:setup-%=%)

# The native build. `make demo` and `make install` build only tolven and what it loads, so a
# build directory they make first is configured without the tests and benchmarks (whose
# libraries they do not install); `make build` turns both on.
$(BUILD)/build.ninja:
	@cmake -S . -B "$(BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEN_TESTS=OFF \
	    -DTOLVEN_BENCH=OFF -DTOLVEN_WERROR=$(WERROR) >/dev/null

build: setup-build $(BUILD)/build.ninja
	@grep -qx 'TOLVEN_TESTS:BOOL=ON' "$(BUILD)/CMakeCache.txt" && \
	    grep -qx 'TOLVEN_BENCH:BOOL=ON' "$(BUILD)/CMakeCache.txt" || \
	    cmake -S . -B "$(BUILD)" -DTOLVEN_TESTS=ON -DTOLVEN_BENCH=ON >/dev/null
	@$(call werror,$(BUILD))
	@cmake --build "$(BUILD)" -j $(JOBS)

test-native: setup-test build
	@cd "$(BUILD)" && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja:
	@cmake -S . -B "$(ASAN_BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVEN_SANITIZE=ON \
	    -DTOLVEN_BENCH=OFF -DTOLVEN_WERROR=$(WERROR) >/dev/null

test-asan: setup-test $(ASAN_BUILD)/build.ninja
	@$(call werror,$(ASAN_BUILD))
	@cmake --build "$(ASAN_BUILD)" -j $(JOBS)
	@cd "$(ASAN_BUILD)" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

$(WIN32_BUILD)/build.ninja:
	@cmake -S . -B "$(WIN32_BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake -DTOLVEN_BENCH=OFF \
	    -DTOLVEN_NATIVE_BUILD="$(abspath $(BUILD))" -DTOLVEN_WERROR=$(WERROR) >/dev/null

win32: setup-win32 $(WIN32_BUILD)/build.ninja
	@$(call werror,$(WIN32_BUILD))
	@cmake --build "$(WIN32_BUILD)" -j $(JOBS)

# The native build too: one test has the native tolven and the win32 engine share a file.
test-wine: win32 build
	@bash scripts/wine-run ctest --test-dir "$(WIN32_BUILD)" --output-on-failure -j $(JOBS)

# The win32 build once more with CMake's default generator (Unix Makefiles), which links a
# module's objects from an archive where Ninja names them one by one.
win32-make-check: setup-win32
	@$(call quietly,cmake -S . -B "$(WIN32_MAKE_BUILD)" -G "Unix Makefiles" \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake \
	    -DTOLVEN_BENCH=OFF -DTOLVEN_WERROR=$(WERROR))
	@$(call quietly,cmake --build "$(WIN32_MAKE_BUILD)" -j $(JOBS))

# Every C++ file of the tree as .clang-format lays it out (clang-format from Debian, through
# scripts/setup); `git ls-files '*.cpp' '*.h' | xargs clang-format -i` formats them.
format-check: setup-test
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
	@echo "format-check: every C++ file is formatted"

test: format-check test-native test-asan test-wine test-dist win32-make-check test-clang test-fuzz

# The native target and its tests compiled with clang as well (build-clang/, without the
# benchmarks), and those tests run, so that the code keeps building with both compilers.
CLANG_BUILD ?= build-clang
test-clang: setup-test
	@echo "test-clang: building the native target and its tests with clang in $(CLANG_BUILD)/"
	@$(call quietly,cmake -S . -B "$(CLANG_BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTOLVEN_BENCH=OFF \
	    -DTOLVEN_WERROR=$(WERROR))
	@$(call quietly,cmake --build "$(CLANG_BUILD)" -j $(JOBS))
	@cd "$(CLANG_BUILD)" && $(call quietly,ctest --output-on-failure -j $(JOBS))
	@echo "test-clang: the clang build's tests pass"

# The release archive $(DIST_BUILD)/dist/TOLVEN32-<version>.zip (scripts/dist): the modules of a
# Release build stripped of their debug information, the dictionaries and the install text, and
# beside it TOLVEN32-<version>-symbols.zip with that debug information. `make test-dist` checks
# the archive: no debug section, and the modules load and check under Wine (scripts/dist-check).
DIST_BUILD ?= build-dist
$(DIST_BUILD)/build.ninja:
	@cmake -S . -B "$(DIST_BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-g \
	    -DCMAKE_CXX_FLAGS=-g -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake \
	    -DTOLVEN_TESTS=OFF -DTOLVEN_BENCH=OFF -DTOLVEN_WERROR=$(WERROR) >/dev/null

dist: setup-dist $(DIST_BUILD)/build.ninja
	@$(call werror,$(DIST_BUILD))
	@echo "dist: building the Release modules in $(DIST_BUILD)/"
	@$(call quietly,cmake --build "$(DIST_BUILD)" --target TOLVEN32 VSPELL32 dictionaries tolvhost -j $(JOBS))
	@bash scripts/dist "$(DIST_BUILD)"

test-dist: dist
	@bash scripts/dist-check "$(DIST_BUILD)"

# The README's pictures in docs/: tolvhost.exe under Wine on a virtual display (scripts/screenshots).
screenshots: setup-screenshots win32
	@bash scripts/screenshots "$(WIN32_BUILD)"

# The main job on the sample message: `tolven check` on a copy of examples/letter.txt (without a
# terminal, `tolven list` on it). Builds only tolven and what it loads (its dependencies: the
# plug-in, the engine, the dictionary), saying one line; the build's output shows if it fails.
demo: setup-demo $(BUILD)/build.ninja
	@echo "demo: building tolven, TOLVEN32.dll, VSPELL32.dll and AMERICAN.VTD in $(BUILD)/"
	@$(call quietly,cmake --build "$(BUILD)" --target tolven -j $(JOBS))
	@bash examples/demo.sh "$(BUILD)"

# Installs tolven as a Linux program under PREFIX: PREFIX/bin/tolven, its modules in
# PREFIX/lib/tolven, the dictionaries in PREFIX/share/tolven, the manual page in
# PREFIX/share/man/man1 (stripped of debug information).
PREFIX ?= $(HOME)/.local
install: setup-dictionaries $(BUILD)/build.ninja
	@echo "install: building tolven in $(BUILD)/"
	@$(call quietly,cmake --build "$(BUILD)" --target tolven dictionaries -j $(JOBS))
	@cmake --install "$(BUILD)" --prefix "$(PREFIX)" --strip

bench: setup-bench build win32
	@cmake -S . -B "$(BUILD)" >/dev/null  # finds the peers that setup-bench installed
	@cmake --build "$(BUILD)" -j $(JOBS)
	@BUILD="$(BUILD)" WIN32_BUILD="$(WIN32_BUILD)" bash bench/run

# The fuzz targets of the .VTD loader (tests/fuzz: clang, a build directory of its own) and the
# seed corpus, which vtd_seeds writes to $(FUZZ_BUILD)/seeds.
FUZZ_BUILD ?= build-fuzz
fuzz-build: setup-test
	@$(call quietly,cmake -S tests/fuzz -B "$(FUZZ_BUILD)" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
	    -DTOLVEN_WERROR=$(WERROR))
	@$(call quietly,cmake --build "$(FUZZ_BUILD)" -j $(JOBS))
	@rm -rf "$(FUZZ_BUILD)/seeds" && mkdir -p "$(FUZZ_BUILD)/seeds" && \
	    "$(FUZZ_BUILD)/vtd_seeds" --write-seeds "$(FUZZ_BUILD)/seeds"

# The seeds replayed through the libFuzzer target once each, without fuzzing (part of make test).
test-fuzz: fuzz-build
	@$(call quietly,"$(FUZZ_BUILD)/vtd_fuzz" "$(FUZZ_BUILD)"/seeds/*)
	@echo "test-fuzz: the fuzz targets build and replay the seeds in $(FUZZ_BUILD)/seeds/"

# The .VTD loader under libFuzzer for FUZZ_SECONDS (30 s), from the seeds and what earlier runs
# kept in $(FUZZ_BUILD)/corpus.
FUZZ_SECONDS ?= 30
fuzz: fuzz-build
	@mkdir -p "$(FUZZ_BUILD)/corpus" && cp "$(FUZZ_BUILD)"/seeds/* "$(FUZZ_BUILD)/corpus/"
	@cd "$(FUZZ_BUILD)" && ./vtd_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -print_final_stats=1 corpus

clean:
	rm -rf "$(BUILD)" "$(ASAN_BUILD)" "$(WIN32_BUILD)" "$(DIST_BUILD)" "$(WIN32_MAKE_BUILD)" \
	    "$(CLANG_BUILD)" "$(FUZZ_BUILD)"
