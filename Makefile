# The two commands a fresh machine needs: `make play` and `make test`.
# Both install the missing Debian packages first (apt-get, with sudo when not root).

DEB_PACKAGES := cmake ninja-build g++ pkg-config \
                libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev \
                libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core \
                libsdl2-mixer-dev libglm-dev libsqlite3-dev libcurl4-openssl-dev libspdlog-dev libfmt-dev \
                libcairo2-dev xvfb xauth nlohmann-json3-dev libpugixml-dev python3 clang \
                desktop-file-utils appstream dpkg-dev groff-base libspeechd-dev zlib1g-dev \
                x11-utils openbox gettext

.PHONY: pot all deps configure build test test-asan debian-check fuzz-build fuzz fuzz-ci fuzz-campaign soak bench play deals install package clean

all: build

deps:
	@scripts/install-deps $(DEB_PACKAGES)

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

test: build
	@ctest --preset default

# po/solitaire.pot from the texts the sources mark with _(), P_() and C_(); a test fails while
# it is stale.
pot:
	@scripts/update-pot

# The engine, platform, frame, services, settings, economy, match, view, screens, start-up and
# whole-game tests again, under AddressSanitizer and UndefinedBehaviorSanitizer. Built with
# clang: with the sanitizers it compiles in half the time g++ needs, which keeps CI inside its
# budget on two cores; the default build stays on g++, so the code is kept warning-free under
# both.
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan -L "engine|platform|frame|services|settings|economy|match|view|screens|boot|e2e"

# libFuzzer on every parser of stored or outside text that stands on its own (player record,
# match save forms, script lines, configuration, deal files and stored deal pairs, task
# progress, settings, statistics, the design tables, the timestamp reply), from the seed corpus
# in fuzz/corpus, under AddressSanitizer and UndefinedBehaviorSanitizer. FUZZ_SECONDS per target
# (an hour unless asked); new inputs go to build-fuzz/corpus, findings to build-fuzz/.
FUZZ_SECONDS ?= 3600
FUZZ_TARGETS := player_record match_save script config deals task_data settings stats tables \
    timestamp_reply catalogue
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

bench: build
	@build/bin/solitaire_bench
	@build/bin/platform_bench
	@build/bin/solver_bench --draw 1 --deals 200 --threads 2
	@build/bin/solver_bench --draw 3 --deals 200 --threads 2

# Regenerates the shipped deal files (reproducible: fixed seeds; the graded files take about
# three quarters of an hour on four cores).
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

# Starts the game (see README).
play: build
	build/bin/solitaire

clean:
	rm -rf build build-asan
