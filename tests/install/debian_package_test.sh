#!/usr/bin/env bash
# The Debian source package as a distribution builds it: `dpkg-buildpackage -b -us -uc` on a copy
# of the source tree makes the program's package (binary in /usr/games, compressed man page,
# stripped, with the distribution's hardened build flags), the architecture-independent data
# package and the debug symbols package; lintian finds no error and no warning; the two
# packages unpacked into an empty root play a deal from their own files.
#
# Usage: debian_package_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
source=$1
work=$2
rm -rf "$work"
mkdir -p "$work/src"

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in dpkg-buildpackage dh lintian readelf; do
  command -v "$tool" > /dev/null || fail "$tool is not installed (debhelper, lintian, binutils)"
done

# The tree as a clean checkout holds it: no build folders, no version-control store.
tar -C "$source" --exclude='./build*' --exclude=./.git --exclude='./obj-*' -cf - . |
  tar -C "$work/src" -xf - || fail "the source tree could not be copied"
(cd "$work/src" &&
  DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -b -us -uc > "$work/build.log" 2>&1) ||
  { tail -30 "$work/build.log" >&2; fail "dpkg-buildpackage failed"; }

program=$(ls "$work"/solitaire_*_*.deb 2> /dev/null | grep -v _all.deb | head -1)
data=$(ls "$work"/solitaire-data_*_all.deb 2> /dev/null | head -1)
symbols=$(ls "$work"/solitaire-dbgsym_*.*deb 2> /dev/null | head -1)
[ -n "$program" ] || fail "no program package"
[ -n "$data" ] || fail "no architecture-independent data package"
[ -n "$symbols" ] || fail "no debug symbols package"

dpkg-deb -c "$program" | awk '{print $6}' > "$work/program.files"
dpkg-deb -c "$data" | awk '{print $6}' > "$work/data.files"
for f in ./usr/games/solitaire ./usr/share/man/man6/solitaire.6.gz \
         ./usr/share/applications/org.solitairegame.Solitaire.desktop \
         ./usr/share/metainfo/org.solitairegame.Solitaire.metainfo.xml \
         ./usr/share/doc/solitaire/copyright; do
  grep -qxF "$f" "$work/program.files" || fail "the program package lacks $f"
done
grep -q "^./usr/share/solitaire/assets/deals/" "$work/data.files" || fail "the data package has no deal files"
grep -q "^./usr/share/icons/hicolor/256x256/apps/" "$work/data.files" || fail "the data package has no icons"
if grep -q "^./usr/share/solitaire\|^./usr/share/icons" "$work/program.files"; then
  fail "the program package holds data that belongs to the data package"
fi
if grep -q "^./usr/bin/" "$work/program.files"; then fail "a program in /usr/bin"; fi

depends=$(dpkg-deb -f "$program" Depends)
recommends=$(dpkg-deb -f "$program" Recommends)
[[ "$depends" == *"solitaire-data (= "* ]] || fail "the program does not depend on its data: $depends"
[[ "$depends" == *libsdl2-2.0-0* ]] || fail "no library dependencies: $depends"
[[ "$recommends" == *speech-dispatcher* && "$recommends" == *libcurl4* ]] ||
  fail "speech-dispatcher and libcurl are not recommended: $recommends"

dpkg-deb -x "$program" "$work/root"
dpkg-deb -x "$data" "$work/root"
binary="$work/root/usr/games/solitaire"
# The hardened flags leave their marks in the program (read into files: grep -q would end a pipe
# early).
readelf -W -S -d -h --dyn-syms "$binary" > "$work/elf.txt"
if grep -q "\.debug_info" "$work/elf.txt"; then fail "the program is not stripped"; fi
grep -q "BIND_NOW" "$work/elf.txt" || fail "the program is not linked with -z now"
grep -q "Type: *DYN" "$work/elf.txt" || fail "the program is not position-independent"
grep -q "__stack_chk_fail" "$work/elf.txt" || fail "no stack protector"
grep -q "_chk@" "$work/elf.txt" || fail "no fortified functions"

# The program and its data, out of an empty root: a stock tap from the deal files beside it.
printf 'stock\ndump %s\nquit\n' "$work/table.json" > "$work/play.txt"
env -u SOLITAIRE_ASSETS_DIR SDL_AUDIODRIVER=dummy "$binary" --headless --verbose --quiet-start \
  --data-dir "$work/data" --script "$work/play.txt" > "$work/play.log" 2>&1 ||
  { tail -5 "$work/play.log" >&2; fail "the packaged program did not play"; }
grep -qF "built-in resources from $work/root/usr/games/../share/solitaire/assets" "$work/play.log" ||
  grep -qF "built-in resources from $work/root/usr/share/solitaire/assets" "$work/play.log" ||
  { grep "built-in resources" "$work/play.log" >&2; fail "the program did not take the packaged data"; }
[ -s "$work/table.json" ] || fail "the packaged program dealt no table"

changes=$(ls "$work"/solitaire_*.changes | head -1)
lintian --fail-on error,warning --tag-display-limit 0 "$changes" > "$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
cat "$work/lintian.log"
echo "the source package builds, installs into an empty root, plays and passes lintian"
