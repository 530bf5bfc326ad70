#!/bin/sh
# Runs the gallery in a window on a virtual X display, takes a screenshot after one second and
# checks it. Usage: gallery_under_xvfb.sh SOLITAIRE SCREENSHOT_CHECK OUTPUT.png
set -eu
solitaire=$1 check=$2 out=$3
rm -f "$out"
export SOLITAIRE_DATA_DIR="$(dirname "$out")/data"
xvfb-run -a -s "-screen 0 1280x800x24" \
  "$solitaire" --gallery --size 1280x800 --screenshot "$out" --after 1
"$check" "$out" landscape
