#!/usr/bin/env bash
# The desktop install, as a user or a packager gets it: the tree `cmake --install` writes, moved
# to another prefix, and the Debian package `cpack` builds, unpacked into an empty root. Each
# must hold its files, pass the desktop validators and start a deal from its own assets.
#
# Usage: install_test.sh BUILD_DIR WORK_DIR APP_ID
set -euo pipefail
build=$1
work=$2
app_id=$3
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

expect_files() {
  local root=$1
  for f in bin/solitaire share/solitaire/assets/deals/OneCard.txt.gz \
           share/solitaire/assets/deals/ThreeCards.txt.gz share/solitaire/assets/Xml/DialyTaskTable.xml \
           "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
           share/man/man6/solitaire.6; do
    [[ -f "$root/$f" ]] || fail "$root/$f is missing"
  done
  for size in 16 22 24 32 48 64 128 256 512; do
    local icon="$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [[ -f "$icon" ]] || fail "$icon is missing"
    # The PNG header holds width and height at bytes 16..23.
    local dims
    dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ')
    [[ "$dims" == " 0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ]] ||
      fail "$icon is not ${size}x${size}: $dims"
  done
  # Stripped, its line tables elsewhere; the deal files compressed: the whole install stays
  # small.
  if readelf -S "$root/bin/solitaire" | grep -q '\.debug_line'; then
    fail "the installed program keeps its line tables"
  fi
  readelf -S "$root/bin/solitaire" | grep -q '\.gnu_debuglink' ||
    fail "the installed program has no link to its debug file"
  [[ -z "$(find "$root/share/solitaire/assets/deals" -name '*.txt')" ]] ||
    fail "deal files installed as text"
  local kb
  kb=$(du -sk "$root" | cut -f1)
  (( kb <= 15 * 1024 )) || fail "the install takes ${kb} KB, more than 15 MB"
}

validate() {
  local root=$1
  desktop-file-validate "$root/share/applications/$app_id.desktop" ||
    fail "the desktop entry does not validate"
  appstreamcli validate --no-net --explain "$root/share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo does not validate"
  local warnings
  warnings=$(groff -man -ww -z "$root/share/man/man6/solitaire.6" 2>&1)
  [[ -z "$warnings" ]] || fail "the man page has warnings: $warnings"
}

# Plays one stock tap at the table of the program under `root` and checks the deal came from the
# assets beside it: the source tree's assets, which the program could fall back on, are still
# there, so the log line naming the folder taken tells the two apart.
run_from() {
  local root=$1 tag=$2
  local data="$work/data-$tag"
  printf 'stock\ndump %s\nquit\n' "$work/$tag.json" > "$work/$tag.script"
  env -u SOLITAIRE_ASSETS_DIR SDL_AUDIODRIVER=dummy "$root/bin/solitaire" --headless --verbose \
    --quiet-start --data-dir "$data" --script "$work/$tag.script" > "$work/$tag.out" 2>&1 ||
    { cat "$work/$tag.out" >&2; fail "the $tag program did not play"; }
  grep -qF "built-in resources from $root/share/solitaire/assets" "$work/$tag.out" ||
    { grep "built-in resources" "$work/$tag.out" >&2 || true
      fail "the $tag program did not take the assets beside it"; }
  python3 - "$work/$tag.json" <<'PY' || fail "the $tag program dealt no table"
import json, sys
dump = json.load(open(sys.argv[1]))
cards = sum(len(pile) for pile in dump["piles"].values())
sys.exit(0 if cards == 52 else f"{cards} cards on the table")
PY
}

# A user's install under a prefix, then moved elsewhere.
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
mv "$work/prefix" "$work/moved"
expect_files "$work/moved"
validate "$work/moved"
run_from "$work/moved" moved

# The line tables install on their own, where gdb looks for the program's debug link.
cmake --install "$build" --prefix "$work/debug" --component debug > "$work/debug.log"
debug_file=$(find "$work/debug/lib/debug" -name solitaire.debug)
[[ -n "$debug_file" ]] || fail "no debug file in the debug component"
readelf -S "$debug_file" | grep -q '\.debug_line' || fail "the debug file holds no line tables"

# DESTDIR stages the same tree under another root, as packagers use it.
DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/solitaire > "$work/stage.log"
expect_files "$work/stage/opt/solitaire"

# The Debian package, unpacked into an empty root.
(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack did not build the package"; }
deb=$(ls "$work"/package/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/files"
for f in ./usr/bin/solitaire ./usr/share/solitaire/assets/deals/OneCard.txt.gz \
         "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
         "./usr/share/icons/hicolor/256x256/apps/$app_id.png" ./usr/share/man/man6/solitaire.6; do
  grep -qxF "$f" "$work/files" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsdl2-ttf libcairo2 libsqlite3 fonts-dejavu-core; do
  [[ "$depends" == *"$lib"* ]] || fail "the package does not depend on $lib: $depends"
done
dpkg-deb -x "$deb" "$work/root"
run_from "$work/root/usr" package
echo "install tree, moved install and package all play"
