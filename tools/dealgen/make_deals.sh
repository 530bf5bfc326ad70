#!/usr/bin/env bash
# Writes every shipped deal file with fixed seeds, so a run gives the same files on any machine
# (the searches are bounded by positions, never by time).
#   make_deals.sh DEALGEN OUTDIR [JOBS]
# The two daily-challenge files (also used by --deal K) hold 2000 winnable deals whose
# solutions never turn the stock over, so the day's deal has its replay under every scoring;
# each is made in parts of one seeded run (--skip), joined in order. Then one file of 700 deals
# per draw mode, recycle limit (0 cumulative Vegas, 2 Vegas, any standard) and grade. At most
# JOBS run at a time, niced; each part's measures are printed as it is done.
set -euo pipefail
dealgen=$1
out=$2
jobs=${3:-4}
count=700
daily=2000
starts="0 700 1400"

part() { # draw seed start
  local n=$((daily - $3))
  [ "$n" -gt "$count" ] && n=$count
  echo "$1 0 any $2 $n $3 $out/$4.txt.part$3"
}

# The slowest files (draw three without a recycle) start first.
{
  for start in $starts; do part 3 3 "$start" ThreeCards; done
  for draw in 3 1; do
    for limit in 0 2 none; do
      for grade in hard medium easy; do
        case $draw in 1) name=OneCard ;; 3) name=ThreeCards ;; esac
        case $limit in none) tag=Any ;; *) tag=$limit ;; esac
        case $grade in easy) g=Easy; n=1 ;; medium) g=Medium; n=2 ;; hard) g=Hard; n=3 ;; esac
        case $limit in 0) l=1 ;; 2) l=2 ;; none) l=3 ;; esac
        echo "$draw $limit $grade $((draw * 100 + l * 10 + n)) $count 0 $out/$name-Recycle$tag-$g.txt"
      done
    done
    if [ "$draw" = 3 ]; then
      for start in $starts; do part 1 1 "$start" OneCard; done
    fi
  done
} | xargs -P "$jobs" -L 1 sh -c \
  'nice "$0" generate --draw "$1" --recycles "$2" --grade "$3" --seed "$4" --count "$5" --skip "$6" --out "$7" 2>/dev/null' \
  "$dealgen"

for name in ThreeCards OneCard; do
  : > "$out/$name.txt.tmp"
  for start in $starts; do
    cat "$out/$name.txt.part$start" >> "$out/$name.txt.tmp"
    rm "$out/$name.txt.part$start"
  done
  mv "$out/$name.txt.tmp" "$out/$name.txt"
done
