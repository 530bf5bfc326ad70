#!/bin/sh
# The scripted player on the real program: a script's steps reach the table, the dump tells the
# table as shown, and a bad script stops with its line number and a failure code.
# Usage: script_test.sh SOLITAIRE WORKDIR
set -u
game="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'stock\nstock\nstock\nwait 0.5\ndump %s/after.json\nquit\n' "$work" > "$work/play.txt"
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
echo "script runs as expected"
