#!/usr/bin/env bash
# Writes every shipped deal file with fixed seeds, so a run gives the same files on any machine.
#   make_deals.sh DEALGEN OUTDIR [JOBS]
# The two plain files (daily challenge and --deal K) come first, then one file per draw mode,
# recycle limit (0 cumulative Vegas, 2 Vegas, any standard) and grade, at most JOBS at a time.
set -euo pipefail
dealgen=$1
out=$2
jobs=${3:-4}
count=700

"$dealgen" generate --draw 1 --count 2000 --seed 1 --out "$out/OneCard.txt"
"$dealgen" generate --draw 3 --count 2000 --seed 3 --out "$out/ThreeCards.txt"

# The slowest files (draw three without a recycle) start first.
{
  for draw in 3 1; do
    for limit in 0 2 none; do
      for grade in hard medium easy; do
        case $draw in 1) name=OneCard ;; 3) name=ThreeCards ;; esac
        case $limit in none) tag=Any ;; *) tag=$limit ;; esac
        case $grade in easy) g=Easy; n=1 ;; medium) g=Medium; n=2 ;; hard) g=Hard; n=3 ;; esac
        case $limit in 0) l=1 ;; 2) l=2 ;; none) l=3 ;; esac
        echo "$draw $limit $grade $((draw * 100 + l * 10 + n)) $out/$name-Recycle$tag-$g.txt"
      done
    done
  done
} | xargs -P "$jobs" -L 1 sh -c \
  '"$0" generate --draw "$1" --recycles "$2" --grade "$3" --seed "$4" --count '"$count"' --out "$5" 2>/dev/null' \
  "$dealgen"
