# The two commands a fresh machine needs: `make play` and `make test`.
# Both install the missing Debian packages first (apt-get, with sudo when not root).

DEB_PACKAGES := cmake ninja-build g++ pkg-config \
                libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev \
                libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core \
                libsdl2-mixer-dev libglm-dev libsqlite3-dev libcurl4-openssl-dev libspdlog-dev libfmt-dev \
                libcairo2-dev xvfb xauth nlohmann-json3-dev libpugixml-dev python3 clang \
                desktop-file-utils appstream dpkg-dev groff-base libspeechd-dev zlib1g-dev \
                x11-utils openbox libxtst-dev gettext

.PHONY: pot all deps configure build test test-asan debian-check fuzz-build fuzz fuzz-ci fuzz-campaign soak bench play deals install package clean

# The CMake presets the build and the sanitizer build use (CMakePresets.json). CI sets them to
# "ci" and "asan-ci", the same builds with every warning an error.
PRESET ?= default
ASAN_PRESET ?= asan

# `make` alone: the build below.
all: build

# Installs the Debian packages above that are missing (apt-get, with sudo when not root).
deps:
	@scripts/install-deps $(DEB_PACKAGES)

# Configures build/ with the CMake preset PRESET.
configure: deps
	@cmake --preset $(PRESET) >/dev/null

# Builds the game, the tools, the tests and the benchmarks in build/ (binaries in build/bin).
build: configure
	@cmake --build --preset $(PRESET)

# Builds, then runs every test of the default suite with ctest in build/ (unit, scene, e2e and
# visual tests; the soak's short runs among them).
test: build
	@ctest --preset $(PRESET)

# po/solitaire.pot from the texts the sources mark with _(), P_() and C_(); a test fails while
# it is stale.
pot:
	@scripts/update-pot

# The engine, platform, frame, services, settings, economy, match, view, screens, boot and e2e
# tests again (ctest in build-asan/), under AddressSanitizer and UndefinedBehaviorSanitizer.
# Built with clang: with the sanitizers it compiles in half the time g++ needs, which keeps CI
# inside its budget on two cores; the default build stays on g++, so the code is kept
# warning-free under both.
test-asan: deps
	@cmake --preset $(ASAN_PRESET) >/dev/null
	@cmake --build --preset $(ASAN_PRESET)
	@ctest --preset $(ASAN_PRESET) -L "engine|platform|frame|services|settings|economy|match|view|screens|boot|e2e"

# libFuzzer on every parser of stored or outside text that stands on its own (player record,
# match save forms, script lines, configuration, deal files and stored deal pairs, task
# progress, settings, statistics, the design tables, the timestamp reply), from the seed corpus
# in fuzz/corpus, under AddressSanitizer and UndefinedBehaviorSanitizer. FUZZ_SECONDS per target
# (an hour unless asked); new inputs go to build-fuzz/corpus, findings to build-fuzz/.
FUZZ_SECONDS ?= 3600
FUZZ_TARGETS := player_record match_save script config deals task_data settings stats tables \
    timestamp_reply catalogue
# Configures and builds the fuzzers in build-fuzz/ (clang); `make fuzz` runs them.
fuzz-build: deps
	@CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja >/dev/null
	@cmake --build build-fuzz

fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	    mkdir -p build-fuzz/corpus/$$t && \
	    echo "fuzz_$$t: $(FUZZ_SECONDS) s" && \
	    (cd build-fuzz && ./fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	        corpus/$$t ../fuzz/corpus/$$t > fuzz_$$t.log 2>&1); rc=$$?; \
	    grep -E "stat::number_of_executed_units|ERROR|SUMMARY" build-fuzz/fuzz_$$t.log; \
	    [ $$rc -eq 0 ] || exit 1; \
	done

# The same, five seconds a target, as CI runs it.
fuzz-ci:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=5

# A fixed number of inputs per target (FUZZ_RUNS), FUZZ_JOBS targets at a time at low priority;
# prints each target's inputs, speed and findings.
FUZZ_RUNS ?= 10000000
FUZZ_JOBS ?= 4
fuzz-campaign: fuzz-build
	@scripts/fuzz-campaign build-fuzz $(FUZZ_RUNS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# The long soak: SOAK_DEALS deals of a random player on the booted game (taps, drags, stock,
# undo, hints, wand, auto-complete, restarts, new deals, quits and kills), SOAK_JOBS niced
# processes from SOAK_SEED on (the time unless set); logs in build/soak/. A fault prints the
# seed that repeats it: SOAK_SEED=<seed> SOAK_DEALS=<n> build/tests/e2e_soak.
SOAK_DEALS ?= 10000
SOAK_JOBS ?= 4
SOAK_SEED ?= $(shell date +%s)
soak: build
	@tests/e2e/soak.sh build/tests/e2e_soak $(SOAK_DEALS) $(SOAK_JOBS) $(SOAK_SEED) build/soak

# Every benchmark program of bench/ (each builds as build/bin/*_bench), one after the other: the
# engine and art, the platform, the sound, the windows, the match save, the booted game's tap, the
# display, the table view and the presentation (these two draw in a real window too, so they run
# under an Xvfb of their own), the real program's lightness (it starts its own Xvfb) and the
# complete solver in both draw modes. A new benchmark runs without being listed here. BENCH_ARGS
# goes to the Google Benchmark programs (e.g. --benchmark_filter=Deal).
BENCH_ARGS ?=
BENCH_XVFB := xvfb-run -a -s "-screen 0 1280x800x24"
bench: build
	@set -e; for program in build/bin/*_bench; do \
	    name=$$(basename $$program); echo "== $$name"; \
	    case $$name in \
	    view_bench|presentation_bench) $(BENCH_XVFB) $$program $(BENCH_ARGS) ;; \
	    lightness_bench) $$program ;; \
	    solver_bench) $$program --draw 1 --deals 200 --threads 2; \
	                  $$program --draw 3 --deals 200 --threads 2 ;; \
	    *) $$program $(BENCH_ARGS) ;; \
	    esac; \
	done

# Regenerates the shipped deal files (reproducible: fixed seeds and searches bounded by
# positions; about an hour on four cores of a busy machine).
deals: build
	tools/dealgen/make_deals.sh build/bin/dealgen assets/deals 4

# Installs the program, its assets, desktop entry, icons, metainfo and man page under PREFIX
# (DESTDIR, when set, is put in front of every path, for packagers).
PREFIX ?= /usr/local
install: build
	@cmake --install build --prefix "$(PREFIX)"

# A Debian package of the same tree, in build/packages/.
package: build
	@cd build && cpack -G DEB -B packages

# The Debian source package in debian/ built as a distribution builds it (dpkg-buildpackage -b)
# and checked by lintian; a whole build of its own, so not part of `make test`.
DEB_PACKAGE_TOOLS := debhelper lintian fakeroot binutils
debian-check: deps
	@scripts/install-deps $(DEB_PACKAGE_TOOLS)
	@tests/install/debian_package_test.sh $(CURDIR) $(CURDIR)/build/debian_package

# Builds and starts the game in a window (see README).
play: build
	build/bin/solitaire

# Removes every build folder the targets above make: build/ (the default and CI builds, with the
# soak logs, the packages and the Debian package check), build-asan/ (the sanitizer builds) and
# build-fuzz/ (the fuzzers, their new inputs and findings).
clean:
	rm -rf build build-asan build-fuzz
