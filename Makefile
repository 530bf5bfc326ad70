# The two commands a fresh machine needs: `make play` and `make test`.
# Both install the missing Debian packages first (apt-get, with sudo when not root).

DEB_PACKAGES := cmake ninja-build g++ pkg-config \
                libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev \
                libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core \
                libsdl2-mixer-dev libglm-dev libsqlite3-dev libcurl4-openssl-dev libspdlog-dev libfmt-dev \
                libcairo2-dev xvfb xauth nlohmann-json3-dev libpugixml-dev python3 \
                desktop-file-utils appstream dpkg-dev groff-base libspeechd-dev

.PHONY: all deps configure build test test-asan bench play deals install package clean

all: build

deps:
	@scripts/install-deps $(DEB_PACKAGES)

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

test: build
	@ctest --preset default

# The engine, platform, frame, services, economy and shell tests again, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan -L "engine|platform|frame|services|economy|shell|match|view|e2e"

bench: build
	@build/bin/solitaire_bench
	@build/bin/platform_bench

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

# Starts the game (see README).
play: build
	build/bin/solitaire

clean:
	rm -rf build build-asan
