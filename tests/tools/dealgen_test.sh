#!/usr/bin/env bash
# dealgen end to end: reproducible generation, verification, and refusal of broken files.
set -u
dealgen=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$dealgen" generate --draw 3 --count 5 --seed 11 --out "$dir/a.txt" >/dev/null || fail "generate"
"$dealgen" generate --draw 3 --count 5 --seed 11 --out "$dir/b.txt" >/dev/null || fail "generate again"
"$dealgen" generate --draw 3 --count 5 --out "$dir/c.txt" >/dev/null || fail "generate unseeded"
cmp -s "$dir/a.txt" "$dir/b.txt" || fail "the same seed gave different files"
cmp -s "$dir/a.txt" "$dir/c.txt" && fail "an unseeded run repeated the seeded file"
[ "$(wc -l < "$dir/a.txt")" -eq 10 ] || fail "expected 10 lines"
[ "$(grep -c $'\r$' "$dir/a.txt")" -eq 10 ] || fail "every line must end in CR LF"

out=$("$dealgen" verify "$dir/a.txt" --draw 3) || fail "verify of a good file"
[ "$out" = "5 passed, 0 failed" ] || fail "unexpected verify output: $out"

# A malformed deal line, a corrupted solution and a missing partner line must all fail.
sed '1s/^[0-9]*:/x:/' "$dir/a.txt" > "$dir/bad1.txt"
sed '2s/^\(.*\)\*[^*]*\r$/\1\r/' "$dir/a.txt" > "$dir/bad2.txt"
head -n 9 "$dir/a.txt" > "$dir/bad3.txt"
for bad in bad1 bad2 bad3; do
  out=$("$dealgen" verify "$dir/$bad.txt" --draw 3 2>/dev/null) && fail "$bad verified"
  case "$out" in *"1 failed") ;; *) fail "$bad: unexpected output: $out" ;; esac
done
"$dealgen" verify "$dir/missing.txt" --draw 1 >/dev/null 2>&1 && fail "a missing file verified"
"$dealgen" generate --draw 2 --count 1 --out "$dir/x.txt" >/dev/null 2>&1 && fail "draw 2 accepted"
echo "dealgen ok"
