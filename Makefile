# The project's commands. `make test` does everything on a fresh Debian 12 machine: it installs
# what is missing (scripts/setup), builds the native target and its tests, runs them, then runs
# the same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then builds the win32
# target (build-win32/: every source of the plug-in and the engine through the Win32 cross
# compiler) and runs its tests under Wine in a headless prefix of its own; last, makes the
# release archive (build-dist/) and checks it.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
WIN32_BUILD ?= build-win32
WIN32_MAKE_BUILD ?= build-win32-make

.PHONY: all setup build test test-native test-asan win32 win32-make-check test-wine bench fuzz \
        format-check \
        clean demo dist test-dist screenshots install

# $(call quietly,COMMAND): runs COMMAND with its output kept aside, and shows it only when it fails.
quietly = log=$$(mktemp) && { $(1) >"$$log" 2>&1 || { cat "$$log"; rm -f "$$log"; exit 1; }; } && rm -f "$$log"

all: build

setup:
	@bash scripts/setup

$(BUILD)/build.ninja:
	@cmake -S . -B "$(BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: setup $(BUILD)/build.ninja
	@cmake --build "$(BUILD)" -j $(JOBS)

test-native: build
	@cd "$(BUILD)" && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja:
	@cmake -S . -B "$(ASAN_BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVEN_SANITIZE=ON \
	    -DTOLVEN_BENCH=OFF >/dev/null

test-asan: setup $(ASAN_BUILD)/build.ninja
	@cmake --build "$(ASAN_BUILD)" -j $(JOBS)
	@cd "$(ASAN_BUILD)" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

$(WIN32_BUILD)/build.ninja:
	@cmake -S . -B "$(WIN32_BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake -DTOLVEN_BENCH=OFF \
	    -DTOLVEN_NATIVE_BUILD="$(abspath $(BUILD))" >/dev/null

win32: setup $(WIN32_BUILD)/build.ninja
	@cmake --build "$(WIN32_BUILD)" -j $(JOBS)

# The native build too: one test has the native tolven and the win32 engine share a file.
test-wine: win32 build
	@bash scripts/wine-run ctest --test-dir "$(WIN32_BUILD)" --output-on-failure -j $(JOBS)

# The win32 build once more with CMake's default generator (Unix Makefiles), which links a
# module's objects from an archive where Ninja names them one by one.
win32-make-check: setup
	@$(call quietly,cmake -S . -B "$(WIN32_MAKE_BUILD)" -G "Unix Makefiles" \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake \
	    -DTOLVEN_BENCH=OFF)
	@$(call quietly,cmake --build "$(WIN32_MAKE_BUILD)" -j $(JOBS))

# Every C++ file of the tree as .clang-format lays it out (clang-format from Debian, through
# scripts/setup); `git ls-files '*.cpp' '*.h' | xargs clang-format -i` formats them.
format-check: setup
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
	@echo "format-check: every C++ file is formatted"

test: format-check test-native test-asan test-wine test-dist win32-make-check

# The release archive $(DIST_BUILD)/dist/TOLVEN32-<version>.zip (scripts/dist): the modules of a
# Release build stripped of their debug information, the dictionaries and the install text, and
# beside it TOLVEN32-<version>-symbols.zip with that debug information. `make test-dist` checks
# the archive: no debug section, and the modules load and check under Wine (scripts/dist-check).
DIST_BUILD ?= build-dist
$(DIST_BUILD)/build.ninja:
	@cmake -S . -B "$(DIST_BUILD)" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-g \
	    -DCMAKE_CXX_FLAGS=-g -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake \
	    -DTOLVEN_TESTS=OFF -DTOLVEN_BENCH=OFF >/dev/null

dist: setup $(DIST_BUILD)/build.ninja
	@echo "dist: building the Release modules in $(DIST_BUILD)/"
	@$(call quietly,cmake --build "$(DIST_BUILD)" --target TOLVEN32 VSPELL32 dictionaries tolvhost -j $(JOBS))
	@bash scripts/dist "$(DIST_BUILD)"

test-dist: dist
	@bash scripts/dist-check "$(DIST_BUILD)"

# The README's pictures in docs/: tolvhost.exe under Wine on a virtual display (scripts/screenshots).
screenshots: win32
	@bash scripts/screenshots "$(WIN32_BUILD)"

# The main job on the sample message: `tolven check` on a copy of examples/letter.txt (without a
# terminal, `tolven list` on it). Builds only tolven and what it loads (its dependencies: the
# plug-in, the engine, the dictionary), saying one line; the build's output shows if it fails.
demo: setup $(BUILD)/build.ninja
	@echo "demo: building tolven, TOLVEN32.dll, VSPELL32.dll and AMERICAN.VTD in $(BUILD)/"
	@$(call quietly,cmake --build "$(BUILD)" --target tolven -j $(JOBS))
	@bash examples/demo.sh "$(BUILD)"

# Installs tolven as a Linux program under PREFIX: PREFIX/bin/tolven, its modules in
# PREFIX/lib/tolven, the dictionaries in PREFIX/share/tolven, the manual page in
# PREFIX/share/man/man1 (stripped of debug information).
PREFIX ?= $(HOME)/.local
install: setup $(BUILD)/build.ninja
	@echo "install: building tolven in $(BUILD)/"
	@$(call quietly,cmake --build "$(BUILD)" --target tolven dictionaries -j $(JOBS))
	@cmake --install "$(BUILD)" --prefix "$(PREFIX)" --strip

bench: build win32
	@BUILD="$(BUILD)" WIN32_BUILD="$(WIN32_BUILD)" bash bench/run

# The .VTD loader under libFuzzer for about 30 s (clang, a build directory of its own).
FUZZ_BUILD ?= build-fuzz
fuzz: setup
	@cmake -S tests/fuzz -B "$(FUZZ_BUILD)" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build "$(FUZZ_BUILD)"
	@mkdir -p "$(FUZZ_BUILD)/corpus" && "$(FUZZ_BUILD)/vtd_seeds" --write-seeds "$(FUZZ_BUILD)/corpus"
	@cd "$(FUZZ_BUILD)" && ./vtd_fuzz -max_total_time=30 -timeout=10 -print_final_stats=1 corpus

clean:
	rm -rf "$(BUILD)" "$(ASAN_BUILD)" "$(WIN32_BUILD)" "$(DIST_BUILD)" "$(WIN32_MAKE_BUILD)"
