#!/bin/sh
# The scripted player on the real program: a script's steps reach the table, the dump tells the
# table as shown, and a bad script stops with its line number and a failure code.
# Usage: script_test.sh SOLITAIRE WORKDIR SOLUTIONSCRIPT
set -u
game="$1"
work="$2"
solutionscript="$3"
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'stock\nstock\nstock\nwait 0.5\ndump %s/after.json\nquit\n' "$work" > "$work/play.txt"
# The dump is written beside and renamed; a link planted where it is written beside (or a part
# left by a killed run) is replaced, never followed to the file it names.
echo "keep me" > "$work/victim"
ln -s "$work/victim" "$work/after.json.part"
"$game" --headless --quiet-start --data-dir "$work/data" --deal 1 --draw 1 --script "$work/play.txt" \
    > "$work/play.log" 2>&1 || fail "the script run failed: $(tail -3 "$work/play.log")"
python3 - "$work/after.json" <<'PY' || fail "the dump does not show three draws"
import json, sys
d = json.load(open(sys.argv[1]))
piles = d["piles"]
assert sorted(piles) == sorted(str(p) for p in [-100, -300] + list(range(-111, -100))), piles.keys()
assert len(piles["-300"]) == 3 and all(up for _, up in piles["-300"]), piles["-300"]
assert len(piles["-100"]) == 21 and not any(up for _, up in piles["-100"]), piles["-100"]
assert [len(piles[str(-105 - c)]) for c in range(7)] == [1, 2, 3, 4, 5, 6, 7]
assert all(piles[str(-105 - c)][-1][1] for c in range(7))
assert d["moves"] == 3 and d["deal"] == 1 and d["draw"] == 1, d
ids = sorted(i for pile in piles.values() for i, _ in pile)
assert ids == list(range(1, 53)), ids
PY
[ "$(cat "$work/victim")" = "keep me" ] || fail "the dump was written through a planted link"
[ ! -e "$work/after.json.part" ] || fail "the dump's part was left behind"

# Shortcuts with their modifiers: Ctrl+Z undoes the last draw (one charge), Ctrl+Y and
# Ctrl+Shift+Z play it again for nothing.
printf 'stock\nstock\nwait until-idle\nkey Ctrl+Z\nkey Ctrl+Z\nwait until-idle\nkey Ctrl+Y\nkey Ctrl+Shift+Z\nwait until-idle\ndump %s/redo.json\nquit\n' "$work" > "$work/redo.txt"
"$game" --headless --quiet-start --data-dir "$work/redo" --deal 1 --draw 1 --script "$work/redo.txt" \
    > "$work/redo.log" 2>&1 || fail "the shortcut script failed: $(tail -3 "$work/redo.log")"
python3 - "$work/redo.json" <<'PY' || fail "the shortcuts with modifiers did not act"
import json, sys
d = json.load(open(sys.argv[1]))
assert len(d["piles"]["-300"]) == 2, d["piles"]["-300"]
assert d["undo"] == 3 and d["undoable"] == 2, d
PY

# A line the reader does not know: nothing runs, the reason names the line.
printf 'stock\nshuffle\n' > "$work/bad.txt"
"$game" --headless --quiet-start --data-dir "$work/data" --script "$work/bad.txt" > "$work/bad.log" 2>&1
code=$?
[ "$code" -eq 3 ] || fail "a bad line exited with $code, not 3"
grep -q "line 2: unknown step 'shuffle'" "$work/bad.log" || fail "no line number in: $(cat "$work/bad.log")"

# A step that cannot be done stops the script with the failure code and the line.
printf 'stock\npress No Such Button\nstock\n' > "$work/stuck.txt"
"$game" --headless --quiet-start --data-dir "$work/data" --deal 1 --script "$work/stuck.txt" > "$work/stuck.log" 2>&1
code=$?
[ "$code" -eq 3 ] || fail "a step that cannot be done exited with $code, not 3"
grep -q "script stopped at line 2" "$work/stuck.log" || fail "no line number in: $(tail -3 "$work/stuck.log")"
# The README's example: a deal won hands-free by its stored solution, every move checked.
"$solutionscript" --draw 3 --deal 4 --dump "$work/won.json" > "$work/win.txt" ||
    fail "solutionscript wrote no script"
"$game" --headless --quiet-start --data-dir "$work/won" --draw 3 --deal 4 --script "$work/win.txt" \
    > "$work/win.log" 2>&1 || fail "the solution script did not win: $(grep -m1 'script stopped' "$work/win.log")"
python3 - "$work/won.json" <<'PY' || fail "the won table does not hold every card on the foundations"
import json, sys
d = json.load(open(sys.argv[1]))
assert [len(d["piles"][str(f)]) for f in (-101, -102, -103, -104)] == [13] * 4, d["piles"]
PY

# A gesture that did not happen stops the script: a drag the rules refuse (card 1 of the stock
# onto the first column's card) ends with code 3, the line and where the card lies instead.
printf 'stock\ndump %s/refused.json\n' "$work" > "$work/peek.txt"
"$game" --headless --quiet-start --data-dir "$work/refused" --deal 1 --draw 1 --script "$work/peek.txt" \
    > "$work/peek.log" 2>&1 || fail "the peek run failed"
card=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['piles']['-300'][-1][0])" "$work/refused.json")
printf 'wait until-idle\ndrag %s -105\nstock\n' "$card" > "$work/refuse.txt"
"$game" --headless --quiet-start --data-dir "$work/refused" --deal 1 --draw 1 --script "$work/refuse.txt" \
    > "$work/refuse.log" 2>&1
code=$?
[ "$code" -eq 3 ] || fail "a refused drag exited with $code, not 3"
grep -q "script stopped at line 2: card $card lies .*the waste (-300), not on column 1 (-105)" "$work/refuse.log" ||
    fail "the refused drag was not named: $(grep -m1 'script stopped' "$work/refuse.log")"

# Without --quiet-start a fresh install opens the guide over the table; it takes the first
# gesture, and the script says so instead of ending as if it had played.
"$game" --headless --data-dir "$work/fresh" --draw 3 --deal 4 --script "$work/win.txt" \
    > "$work/fresh.log" 2>&1
code=$?
[ "$code" -eq 3 ] || fail "a gesture taken by a window exited with $code, not 3"
grep -q "script stopped at line 2: " "$work/fresh.log" || fail "no line named: $(grep -m1 'script stopped' "$work/fresh.log")"
# Options that would run for ever or somewhere unasked are refused before anything starts.
for args in "--quit-after nan" "--quit-after -nan" "--after nan --screenshot x.png"; do
    # shellcheck disable=SC2086
    timeout 20 "$game" --headless $args > "$work/refused.log" 2>&1
    code=$?
    [ "$code" -eq 105 ] || fail "'$args' exited with $code, not 105: $(tail -2 "$work/refused.log")"
done
timeout 20 "$game" --headless --data-dir "$work/data" --deal 1000000 > "$work/refused.log" 2>&1
code=$?
[ "$code" -eq 105 ] || fail "a --deal past the file's end exited with $code, not 105"
grep -q "past the end" "$work/refused.log" || fail "no reason for the refused --deal"
timeout 20 "$game" --headless --data-dir "" > "$work/refused.log" 2>&1
code=$?
[ "$code" -eq 105 ] || fail "an empty --data-dir exited with $code, not 105"
# Two copies on one data folder: the second says so and does not play.
# Headless time runs ahead of the clock: the first copy is given a long while and ended below.
"$game" --headless --quiet-start --data-dir "$work/shared" --quit-after 3600 > "$work/first.log" 2>&1 &
first=$!
for _ in $(seq 100); do [ -e "$work/shared/preferences.sqlite" ] && break; sleep 0.1; done
sleep 0.5
timeout 20 "$game" --headless --quiet-start --data-dir "$work/shared" --quit-after 5 > "$work/second.log" 2>&1
code=$?
# Killed: the lock goes with the process.
kill -KILL "$first" 2>/dev/null; wait "$first" 2>/dev/null
[ "$code" -ne 0 ] || fail "a second copy on the same folder played"
grep -q "in use by another running copy" "$work/second.log" || fail "the second copy did not say why: $(tail -2 "$work/second.log")"
echo "script runs as expected"
