#!/usr/bin/env bash
# The game's window as a desktop sees it, on virtual X displays: its class is the one the desktop
# entry names and it carries an icon; at the desktop's scale 2 (Xft.dpi 192) it opens twice as
# large and draws its cards twice as wide; it opens no larger than a small screen; F11 fills the
# screen; its size, place and maximised state are kept for the next start; under a window
# manager the frame fits the screen too.
#
# Usage: desktop_window_xvfb.sh SOLITAIRE SCREENSHOT_CHECK XDESKTOP DESKTOP_ENTRY WORK_DIR
set -uo pipefail
game=$1 check=$2 xdesktop=$3 entry=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*" >&2; exit 1; }

# The width and height of a PNG, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

# Runs the script given on stdin on a display of its own of the given size; the server keeps
# what a client set on it (the scale) when that client leaves.
on_screen() {
  local screen=$1 name=$2
  cat > "$work/$name.sh"
  chmod +x "$work/$name.sh"
  timeout 60 xvfb-run -a -s "-screen 0 ${screen}x24 -noreset" "$work/$name.sh" > "$work/$name.log" 2>&1 ||
    fail "$name: $(tail -5 "$work/$name.log")"
}

# One start of the game on a fresh data folder showing deal 1, written as a picture after 3 s.
play() {
  echo "\"$game\" --quiet-start --deal 1 --data-dir \"$work/data-$1\" --screenshot \"$work/$1.png\" --after 3 ${2:-}"
}

# The class, and the icon.
on_screen 1280x800 class <<EOF2
$(play class) &
sleep 2
id=\$(xwininfo -root -tree | awk '/"Solitaire"/ {print \$1; exit}')
xprop -id "\$id" WM_CLASS > "$work/class.txt"
xprop -id "\$id" -notype _NET_WM_ICON | head -1 > "$work/icon.txt"
wait
EOF2
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || fail "the desktop entry names no StartupWMClass"
[ "$wanted.desktop" = "$(basename "$entry")" ] || fail "the class $wanted is not the entry's name"
grep -qF "\"$wanted\", \"$wanted\"" "$work/class.txt" ||
  fail "the window's class is $(cat "$work/class.txt"), the entry names $wanted"
grep -q "Icon (128 x 128)" "$work/icon.txt" || fail "the window has no icon: $(cat "$work/icon.txt")"

# Scale 1 and scale 2 on a screen that holds both.
on_screen 2600x1700 scale1 <<EOF2
$(play scale1)
EOF2
on_screen 2600x1700 scale2 <<EOF2
"$xdesktop" dpi 192
$(play scale2)
EOF2
[ "$(png_size "$work/scale1.png")" = 1280x800 ] || fail "at scale 1 the window is $(png_size "$work/scale1.png")"
[ "$(png_size "$work/scale2.png")" = 2560x1600 ] || fail "at scale 2 the window is $(png_size "$work/scale2.png")"
one=$("$check" "$work/scale1.png" card-width) || fail "no cards at scale 1"
two=$("$check" "$work/scale2.png" card-width) || fail "no cards at scale 2"
[ $((two * 100)) -ge $((one * 195)) ] && [ $((two * 100)) -le $((one * 205)) ] ||
  fail "a card is $one pixels wide at scale 1 and $two at scale 2"

# A screen shorter than the window it would open: it fits, in the same shape.
on_screen 1024x600 small <<EOF2
$(play small)
EOF2
[ "$(png_size "$work/small.png")" = 960x600 ] || fail "on a 1024x600 screen the window is $(png_size "$work/small.png")"

# F11 fills the screen.
on_screen 1280x800 fullscreen <<EOF2
$(play fullscreen "--size 800x500") &
sleep 1.5
"$xdesktop" key Solitaire F11
wait
EOF2
[ "$(png_size "$work/fullscreen.png")" = 1280x800 ] ||
  fail "after F11 the window is $(png_size "$work/fullscreen.png"), not the screen"
"$check" "$work/fullscreen.png" card-width > /dev/null || fail "after F11 no table is drawn"

# A size the window was given is kept for the next start without --size.
on_screen 1280x800 resized <<EOF2
"$game" --quiet-start --data-dir "$work/data-kept" --quit-after 3 &
sleep 1.5
"$xdesktop" resize Solitaire 900x700
wait
"$game" --quiet-start --data-dir "$work/data-kept" --screenshot "$work/kept.png" --after 2
EOF2
[ "$(png_size "$work/kept.png")" = 900x700 ] || fail "the next start opened at $(png_size "$work/kept.png"), not the kept 900x700"
# A kept place comes back while a screen shows it; one off every screen gives way to the centre.
mkdir -p "$work/data-placed" "$work/data-lost"
echo "window 700 500 300 200 normal" > "$work/data-placed/window-geometry"
echo "window 700 500 5000 4000 normal" > "$work/data-lost/window-geometry"
on_screen 1280x800 placed <<EOF2
for where in placed lost; do
  "$game" --quiet-start --data-dir "$work/data-\$where" --quit-after 3 &
  sleep 1.5
  xwininfo -name Solitaire | awk '/Absolute upper-left/ {printf "%s ", \$NF}' > "$work/\$where.txt"
  wait
done
EOF2
[ "$(cat "$work/placed.txt")" = "300 200 " ] || fail "the kept place 300,200 came back as $(cat "$work/placed.txt")"
[ "$(cat "$work/lost.txt")" = "290 150 " ] || fail "a place off the screen came back as $(cat "$work/lost.txt"), not centred"
# Under a window manager (openbox): the window and the frame it draws fit a screen the size of
# the window asked for, and a window kept maximised comes back maximised.
command -v openbox > /dev/null || fail "openbox is not installed"
mkdir -p "$work/data-maximised"
echo "window 900 600 50 50 maximised" > "$work/data-maximised/window-geometry"
on_screen 1280x800 managed <<EOF2
openbox > /dev/null 2>&1 &
wm=\$!
sleep 1
for run in framed maximised; do
  "$game" --quiet-start --data-dir "$work/data-\$run" --quit-after 3 &
  game=\$!
  sleep 2
  xwininfo -name Solitaire | awk '/Absolute upper-left Y|Height/ {printf "%s ", \$NF}' > "$work/\$run.txt"
  xprop -name Solitaire _NET_FRAME_EXTENTS _NET_WM_STATE >> "$work/\$run.txt"
  wait \$game
done
kill \$wm
EOF2
read -r y height _ < "$work/framed.txt"
extents=$(sed -n 's/.*_NET_FRAME_EXTENTS(CARDINAL) = //p' "$work/framed.txt")
IFS=', ' read -r _ _ frame_top frame_bottom <<< "$extents"
[ -n "$frame_top" ] && [ "$frame_top" -gt 0 ] || fail "the window manager drew no frame: $(cat "$work/framed.txt")"
[ $((y - frame_top)) -ge 0 ] && [ $((y + height + frame_bottom)) -le 800 ] ||
  fail "the framed window runs off the 800-pixel screen: top $((y - frame_top)), bottom $((y + height + frame_bottom))"
grep -q "_NET_WM_STATE_MAXIMIZED_VERT" "$work/maximised.txt" || fail "the kept maximised state did not come back"
grep -q "window 900 600 .* maximised" "$work/data-maximised/window-geometry" ||
  fail "the maximised window did not keep its normal size: $(cat "$work/data-maximised/window-geometry")"
echo "class, icon, scale, fit, full screen, the kept size, place and maximised state all hold"
