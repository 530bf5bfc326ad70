#!/usr/bin/env bash
# dealgen end to end: reproducible generation, verification, and refusal of broken files.
set -u
dealgen=$1
assets=${2:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$dealgen" generate --draw 3 --count 5 --seed 11 --out "$dir/a.txt" >/dev/null || fail "generate"
"$dealgen" generate --draw 3 --count 5 --seed 11 --out "$dir/b.txt" >/dev/null || fail "generate again"
"$dealgen" generate --draw 3 --count 5 --out "$dir/c.txt" >/dev/null || fail "generate unseeded"
cmp -s "$dir/a.txt" "$dir/b.txt" || fail "the same seed gave different files"
cmp -s "$dir/a.txt" "$dir/c.txt" && fail "an unseeded run repeated the seeded file"
[ "$(wc -l < "$dir/a.txt")" -eq 10 ] || fail "expected 10 lines"
# A run made in parts (--skip) joins into the very file of one run.
"$dealgen" generate --draw 1 --count 3 --seed 12 --recycles 2 --grade any --out "$dir/whole.txt" >/dev/null || fail "generate whole"
"$dealgen" generate --draw 1 --count 1 --seed 12 --recycles 2 --grade any --out "$dir/p0.txt" >/dev/null || fail "generate part"
"$dealgen" generate --draw 1 --count 2 --skip 1 --seed 12 --recycles 2 --grade any --out "$dir/p1.txt" >/dev/null || fail "generate skipped part"
cat "$dir/p0.txt" "$dir/p1.txt" | cmp -s - "$dir/whole.txt" || fail "the parts do not join into the whole run"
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
# The recycle limit: a file whose solutions recycle fails a check for none.
"$dealgen" generate --draw 1 --count 20 --seed 4 --recycles none --out "$dir/any.txt" >/dev/null || fail "generate any"
"$dealgen" verify "$dir/any.txt" --draw 1 --recycles 0 >/dev/null 2>&1 && fail "recycling solutions passed a limit of 0"
"$dealgen" generate --draw 1 --count 20 --seed 4 --recycles 0 --out "$dir/none.txt" >/dev/null || fail "generate 0"
"$dealgen" verify "$dir/none.txt" --draw 1 --recycles 0 >/dev/null || fail "a file made for no recycle failed the check"
"$dealgen" generate --draw 1 --count 1 --recycles many --out "$dir/x.txt" >/dev/null 2>&1 && fail "recycles many accepted"

# solve: every deal line read gets an answer line; the solutions it prints, paired with their
# deals, pass the checker; a line that is not a deal is answered "error" and fails the run.
sed -n '1~2p' "$dir/a.txt" > "$dir/deals.txt"
"$dealgen" solve --draw 3 --recycles any --budget-ms 5000 < "$dir/deals.txt" > "$dir/answers.txt" || fail "solve"
[ "$(wc -l < "$dir/answers.txt")" -eq 5 ] || fail "expected 5 answers"
[ "$(grep -c '^winnable [0-9]* ' "$dir/answers.txt")" -eq 5 ] || fail "not every deal was won: $(cut -c1-30 "$dir/answers.txt")"
paste -d '\n' "$dir/deals.txt" <(sed 's/^winnable [0-9]* //; s/$/\r/' "$dir/answers.txt") > "$dir/solved.txt"
out=$("$dealgen" verify "$dir/solved.txt" --draw 3) || fail "the solver's solutions do not verify"
[ "$out" = "5 passed, 0 failed" ] || fail "unexpected verify output for the solver's solutions: $out"
out=$(printf 'not a deal\n' | "$dealgen" solve --draw 1 2>/dev/null) && fail "a bad line was taken"
case "$out" in error*) ;; *) fail "a bad line was answered: $out" ;; esac
"$dealgen" solve --draw 1 --recycles 5 < /dev/null >/dev/null 2>&1 && fail "recycles 5 accepted"

# A grade's measured win rate, as the report gives it, lies in its band on a fixed seed.
rate() { sed -n 's/.*greedy win rate \([0-9.]*\) %.*/\1/p'; }
easy=$("$dealgen" generate --draw 1 --count 8 --seed 21 --recycles 2 --grade easy --out "$dir/easy.txt" | rate)
hard=$("$dealgen" generate --draw 1 --count 8 --seed 21 --recycles 2 --grade hard --out "$dir/hard.txt" | rate)
[ -n "$easy" ] && [ -n "$hard" ] || fail "no win rate in the report"
awk -v r="$easy" 'BEGIN { exit !(r >= 75) }' || fail "Easy rate $easy below 75 %"
awk -v r="$hard" 'BEGIN { exit !(r == 0) }' || fail "Hard rate $hard: greedy play won a Hard deal"
"$dealgen" verify "$dir/hard.txt" --draw 1 --recycles 2 >/dev/null || fail "graded file does not verify"
# The report says how close the stored solutions come to the proved least length: never below.
ratio=$("$dealgen" generate --draw 3 --count 4 --seed 5 --recycles 0 --grade any --out "$dir/r.txt" |
  sed -n 's/.*stored over least: mean \([0-9.]*\),.*/\1/p')
[ -n "$ratio" ] || fail "no length ratio in the report"
awk -v r="$ratio" 'BEGIN { exit !(r >= 1) }' || fail "stored solutions shorter than the proved least: $ratio"
"$dealgen" verify "$dir/r.txt" --draw 3 --recycles 0 >/dev/null || fail "solver-made file does not verify"
out=$("$dealgen" rate "$dir/hard.txt" --draw 1 --recycles 2) || fail "rate"
case "$out" in *"Easy 0, Medium 0, Hard 8") ;; *) fail "the Hard file rates otherwise: $out" ;; esac

# Every shipped file passes the check of its draw mode and recycle limit.
if [ -n "$assets" ]; then
  for f in "$assets"/deals/*.txt; do
    name=$(basename "$f" .txt)
    case $name in OneCard*) draw=1 ;; *) draw=3 ;; esac
    # The daily files' solutions never recycle, so the day's deal replays under every scoring.
    case $name in *-Recycle0-* | OneCard | ThreeCards) limit=0 ;; *-RecycleAny-*) limit=none ;; *) limit=2 ;; esac
    "$dealgen" verify "$f" --draw $draw --recycles $limit >/dev/null || fail "$name does not verify"
  done
  # The shipped files are what make_deals.sh makes with today's searches: the first deals of two
  # quick files, made again with the script's seeds, are the files' first lines. A change to the
  # solver or the rater that moves them fails here until `make deals` is run again.
  "$dealgen" generate --draw 1 --recycles none --grade hard --seed 133 --count 3 \
    --out "$dir/ship1.txt" >/dev/null || fail "generate the shipped sample"
  "$dealgen" generate --draw 3 --recycles none --grade hard --seed 333 --count 3 \
    --out "$dir/ship3.txt" >/dev/null || fail "generate the shipped sample"
  [ "$(cat "$dir/ship1.txt")" = "$(head -n 6 "$assets/deals/OneCard-RecycleAny-Hard.txt")" ] ||
    fail "OneCard-RecycleAny-Hard.txt is not what make_deals.sh makes now: run make deals"
  [ "$(cat "$dir/ship3.txt")" = "$(head -n 6 "$assets/deals/ThreeCards-RecycleAny-Hard.txt")" ] ||
    fail "ThreeCards-RecycleAny-Hard.txt is not what make_deals.sh makes now: run make deals"
fi
echo "dealgen ok"
