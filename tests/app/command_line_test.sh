#!/usr/bin/env bash
# The program as a terminal user meets it: --version, the log's level (--verbose, --quiet,
# SPDLOG_LEVEL), a default run that prints no debug lines, every logged line in English, and a
# headless run that opens no sound device; the language asked for.
#
# Usage: command_line_test.sh SOLITAIRE WORK_DIR VERSION
set -uo pipefail
# The default run must be an English one whatever the machine speaks.
unset LANGUAGE LC_ALL LC_MESSAGES LANG
game=$1
work=$2
version=$3
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

out=$("$game" --version 2>&1)
code=$?
[ "$code" -eq 0 ] || fail "--version exited with $code"
[ "$out" = "solitaire $version" ] || fail "--version printed \"$out\""

# One short headless run of the game; its stderr goes to $work/$1.err.
run() {
  local tag=$1
  shift
  env SDL_AUDIODRIVER=dummy "$@" --headless --quiet-start --data-dir "$work/data-$tag" \
    --quit-after 3 > "$work/$tag.out" 2> "$work/$tag.err"
}

# Chinese, Japanese or Korean text (punctuation included) in what the program logged.
not_english() { grep -P '[\x{3000}-\x{9FFF}\x{AC00}-\x{D7AF}\x{FF00}-\x{FFEF}]' "$@"; }

run default "$game" || fail "the default run exited with $?: $(tail -3 "$work/default.err")"
if grep -q "\[debug\]" "$work/default.err"; then fail "debug lines at the default level: $(grep -m3 '\[debug\]' "$work/default.err")"; fi
if not_english "$work/default.err"; then fail "a line not in English"; fi

run verbose "$game" --verbose || fail "the verbose run exited with $?"
grep -q "\[debug\]" "$work/verbose.err" || fail "--verbose logged no debug line"
if not_english "$work/verbose.err"; then fail "a debug line not in English"; fi

run env-debug env SPDLOG_LEVEL=debug "$game" || fail "the SPDLOG_LEVEL=debug run exited with $?"
grep -q "\[debug\]" "$work/env-debug.err" || fail "SPDLOG_LEVEL=debug logged no debug line"
run env-named env SPDLOG_LEVEL=info,solitaire=debug "$game" || fail "the solitaire=debug run exited with $?"
grep -q "\[debug\]" "$work/env-named.err" || fail "SPDLOG_LEVEL=solitaire=debug logged no debug line"

# --quiet wins over the environment and keeps only errors: a second copy on a busy folder says
# why it does not start, and nothing else.
run quiet env SPDLOG_LEVEL=debug "$game" --quiet || fail "the quiet run exited with $?"
[ ! -s "$work/quiet.err" ] || fail "--quiet still logged: $(head -3 "$work/quiet.err")"
: > "$work/data-refused"
env SDL_AUDIODRIVER=dummy "$game" --headless --quiet --data-dir "$work/data-refused" \
  --quit-after 3 > /dev/null 2> "$work/refused.err"
[ "$?" -eq 1 ] || fail "a data folder that is a file did not exit with 1"
grep -q "\[error\]" "$work/refused.err" || fail "--quiet hid the error: $(cat "$work/refused.err")"

"$game" --verbose --quiet > /dev/null 2>&1
code=$?
[ "$code" -eq 108 ] || fail "--verbose --quiet exited with $code, not 108"

# The language: --language over LANGUAGE, the first of LANGUAGE's list with a catalogue, and a
# word when the one asked for has none. English, the default, says nothing.
run lang-option env LANGUAGE=fr "$game" --language de || fail "the --language run exited with $?"
grep -q "texts in de" "$work/lang-option.err" || fail "--language de: $(head -3 "$work/lang-option.err")"
run lang-env env LANGUAGE=sv:de LANG=C "$game" || fail "the LANGUAGE run exited with $?"
grep -q "texts in de" "$work/lang-env.err" || fail "LANGUAGE=sv:de: $(head -3 "$work/lang-env.err")"
run lang-none "$game" --language xx || fail "the --language xx run exited with $?"
grep -q 'no catalogue for "xx"' "$work/lang-none.err" || fail "--language xx said nothing"
if grep -q "texts in" "$work/default.err"; then fail "the default run is not in English"; fi

# SDL's disk driver writes whatever it plays to a file, so the file shows whether a device was
# opened. A headless run opens none; a window (under Xvfb) does, which shows the check can tell.
env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/headless.raw" "$game" --headless \
  --quiet-start --data-dir "$work/data-disk" --quit-after 3 > /dev/null 2>&1 ||
  fail "the headless run on the disk driver failed"
[ ! -e "$work/headless.raw" ] || fail "the headless run opened a sound device"
if command -v xvfb-run > /dev/null; then
  env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/window.raw" xvfb-run -a \
    -s "-screen 0 1280x800x24" "$game" --quiet-start --data-dir "$work/data-window" \
    --quit-after 3 > /dev/null 2>&1 || fail "the window run on the disk driver failed"
  [ -e "$work/window.raw" ] || fail "a window run opened no sound device: the check cannot tell"
fi
# --seed repeats a run: two fresh installs on one seed are dealt the same table, and the seeds
# 1, 2 and 3 not all the same one (the deal is drawn at random from the file's hundreds).
table_of() {
  local tag=$1 seed=$2
  printf 'dump %s\nquit\n' "$work/$tag.json" > "$work/$tag.script"
  env SDL_AUDIODRIVER=dummy "$game" --headless --quiet-start --seed "$seed" \
    --data-dir "$work/data-$tag" --script "$work/$tag.script" > /dev/null 2> "$work/$tag.err" ||
    fail "the run with --seed $seed exited with $?: $(tail -3 "$work/$tag.err")"
  grep -q "the game's randomness follows the seed $seed\$" "$work/$tag.err" ||
    fail "--seed $seed did not seed the game"
  cat "$work/$tag.json"
}
first=$(table_of seed-a 2)
[ "$first" = "$(table_of seed-b 2)" ] || fail "two runs with --seed 2 were dealt different tables"
others="$(table_of seed-1 1)$(table_of seed-3 3)"
[ "$others" != "$first$first" ] || fail "the seeds 1, 2 and 3 dealt one table"
echo "version, log levels, English log, the language, the silent headless run and --seed all hold"
