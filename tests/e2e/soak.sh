#!/bin/sh
# The long soak: SOAK deals of the random player (tests/e2e/SoakTest.cpp) split over parallel
# processes, each with its own seed (SEED, SEED+1, ...), run niced. Prints each process's
# summary, the totals, and every fault with the seed that repeats it.
#
# Usage: soak.sh BINARY DEALS JOBS SEED WORKDIR
set -u
bin=$1 deals=$2 jobs=$3 seed=$4 work=$5
mkdir -p "$work"
echo "soak: $deals deals in $jobs processes, seeds $seed..$((seed + jobs - 1)), logs in $work"
start=$(date +%s)
pids=""
j=0
while [ "$j" -lt "$jobs" ]; do
    share=$((deals / jobs))
    [ "$j" -lt $((deals % jobs)) ] && share=$((share + 1))
    # The game's own progress lines are left out: a long run writes millions of them.
    (SDL_AUDIODRIVER=dummy SOAK_DEALS=$share SOAK_SEED=$((seed + j)) nice -n 10 "$bin" \
        --gtest_filter='*ARandomPlayer*' 2>&1 |
        grep --line-buffered -v '\] \[info\] \|\] \[warning\] ' > "$work/soak_$j.log"; ) &
    pids="$pids $!"
    j=$((j + 1))
done
for p in $pids; do wait "$p"; done
elapsed=$(($(date +%s) - start))
failed=0
for f in "$work"/soak_*.log; do
    grep -q '^\[  PASSED  \] 1 test' "$f" || failed=1
    grep -h '^soak: seed [0-9]*:' "$f"
done
sed -n '/^soak fault/,/^repeat with/p' "$work"/soak_*.log
grep -h '^soak: seed [0-9]*:' "$work"/soak_*.log | awk -v t="$elapsed" '
    { d += $4; s += $6; k += $8; f += substr($10, 2); q += $13; w += $15 }
    END { printf "soak total: %d deals, %d steps, %d kills (%d in flight), %d quits, %d wins, %d s\n",
                 d, s, k, f, q, w, t }'
[ "$failed" -eq 0 ] && echo "soak: clean" || { echo "soak: FAULT (see above)"; exit 1; }
