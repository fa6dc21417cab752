#!/usr/bin/env bash
# Brio beside a peer trial game installed from Debian (X-Moto, `apt-get install xmoto`), measured
# the same way on the same cores: both on one Xvfb screen at 1280x720 with Mesa's software
# renderer, each with a sound device (OpenAL Soft's and SDL's null outputs), frames counted at the
# buffer swap by a preloaded probe (swap_probe.c). Prints a Markdown table of medians over paired
# runs. A measuring tool for people: it is not part of ./brio test.
#
#   bench/peer/side_by_side.sh [--brio PATH] [--runs N] [--cores LIST] [--brio-args "ARGS"]
#
#   launch        exec to the first presented frame, and to the menu shown: the first of ten
#                 frames each within 45 ms of the one before (a loading screen stands still, the
#                 menus animate at 30 fps or more), warm (after one unmeasured start of each)
#   level CPU     user+system seconds over 31 s in a level at the game's own pace
#   menu CPU      the same over 15 s in the main menu, as cores
#   uncapped fps  frames per second presented from the 3rd second to the 15th, each game at its
#                 fastest (Brio --fps 1000, X-Moto --timedemo), Mesa's default rasterizer threads
#                 and 2 (LP_NUM_THREADS=2)
#   anon memory   Anonymous (heap included) of /proc/self/smaps_rollup 25 s into the level
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
brio=$here/../../build/release/brio-trials
runs=3
cores=0-5
brio_args=""
brio_level=AirportLevel_1
peer_level=_iL00_
peer=/usr/games/xmoto

while (($# > 0)); do
  case "$1" in
    --brio) brio=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --brio-args) brio_args=$2; shift 2 ;;
    *) echo "side_by_side: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ -x "$brio" ]] || { echo "side_by_side: no Brio at $brio (./brio play builds it)" >&2; exit 1; }
[[ -x "$peer" ]] || { echo "side_by_side: no X-Moto at $peer (apt-get install xmoto)" >&2; exit 1; }

work=$(mktemp -d /tmp/brio-peer.XXXXXX)
cc -O2 -shared -fPIC -o "$work/probe.so" "$here/swap_probe.c" -ldl

display=""
for n in $(seq 90 130); do
  if [[ ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
done
[[ -n "$display" ]] || { echo "side_by_side: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
sleep 1

export DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy
mkdir -p "$work/brio-data" "$work/peer-home"

# run GAME SECONDS SMAPS_AT EXTRA_ENV ARGS...: one run under the probe on the chosen cores; leaves
# the probe's lines in $work/probe.log and "user system" in $work/cpu, and the start time in $start.
run() {
  local game=$1 seconds=$2 smaps=$3 extra=$4
  shift 4
  rm -f "$work/probe.log" "$work/cpu"
  start=$(date +%s.%N)
  if [[ $game == brio ]]; then
    env $extra LD_PRELOAD="$work/probe.so" PEER_PROBE_LOG="$work/probe.log" PEER_SMAPS_AT="$smaps" \
      /usr/bin/time -f "%U %S" -o "$work/cpu" taskset -c "$cores" \
      "$brio" --data-dir "$work/brio-data" --log-level error --seconds "$seconds" $brio_args "$@" >/dev/null 2>&1 || true
  else
    (cd "$work" && env $extra HOME="$work/peer-home" LD_PRELOAD="$work/probe.so" PEER_PROBE_LOG="$work/probe.log" \
      PEER_SMAPS_AT="$smaps" /usr/bin/time -f "%U %S" -o "$work/cpu" taskset -c "$cores" \
      timeout -s TERM "$seconds" "$peer" --nowww -win -res 1280x720 --noLog "$@" >/dev/null 2>&1) || true
  fi
}

cpu() { awk '/^[0-9.]+ [0-9.]+$/ {print $1 + $2}' "$work/cpu"; }
first_frame() { awk -v s="$start" '$1 == "first" {printf "%.3f\n", $2 - s}' "$work/probe.log"; }
menu_shown() {
  awk -v s="$start" '$1 == "frames" && $2 <= 60 {
      if (n && $3 - last > 0.045) n = 0
      if (!n) from = $3
      last = $3
      if (++n == 10) {printf "%.3f\n", from - s; exit}
    }' "$work/probe.log"
}
anon_mib() { awk '$1 == "anon" {printf "%.1f\n", $2 / 1024}' "$work/probe.log"; }
# Frames per second between the 3rd second after the first frame and the last sample.
fps() {
  awk '$1 == "first" {t0 = $2} $1 == "frames" && t0 && $3 - t0 >= 3 {if (!n0) {n0 = $2; a = $3} n1 = $2; b = $3}
       END {if (b > a) printf "%.1f\n", (n1 - n0) / (b - a); else print "nan"}' "$work/probe.log"
}
median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

declare -A results
add() { results[$1]+="$2"$'\n'; }

# The peer's first start builds its level database, which listing the levels does and waits for;
# nothing of it is measured.
HOME="$work/peer-home" "$peer" --nowww --noLog --listlevels >/dev/null 2>&1
setup() {
  if [[ $1 == brio ]]; then menu=(--scene MainMenu) level=(--scene "$brio_level") fast=(--fps 1000 --scene "$brio_level")
  else menu=() level=(--level "$peer_level") fast=(--timedemo --level "$peer_level"); fi
}
for game in brio peer; do setup "$game"; run "$game" 3 0 "" "${menu[@]}"; done  # warm the caches
# Paired: each measurement of one game is followed at once by the same of the other, so that a
# change in the machine's load falls on both.
for ((i = 0; i < runs; ++i)); do
  for game in brio peer; do
    setup "$game"; run "$game" 3 0 "" "${menu[@]}" && add "$game.launch" "$(first_frame)" && add "$game.shown" "$(menu_shown)"
  done
  for game in brio peer; do
    setup "$game"; run "$game" 31 25 "" "${level[@]}" && add "$game.level" "$(cpu)" && add "$game.anon" "$(anon_mib)"
  done
  for game in brio peer; do
    setup "$game"; run "$game" 15 0 "" "${menu[@]}" && add "$game.menu" "$(cpu | awk '{printf "%.3f\n", $1 / 15}')"
  done
  for game in brio peer; do setup "$game"; run "$game" 15 0 "" "${fast[@]}" && add "$game.fps" "$(fps)"; done
  for game in brio peer; do setup "$game"; run "$game" 15 0 "LP_NUM_THREADS=2" "${fast[@]}" && add "$game.fps2" "$(fps)"; done
done

m() { printf '%s' "${results[$1]:-}" | sed '/^$/d' | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b + 0 > 0) printf "%.2f", a / b; else print "nan"}'; }
row() {
  local name=$1 key=$2 unit=$3
  local p b
  p=$(m "peer.$key") b=$(m "brio.$key")
  printf '| %s | %s %s | %s %s | %s |\n' "$name" "$p" "$unit" "$b" "$unit" "$(ratio "$b" "$p")"
}
echo "cores $cores, $runs paired runs, medians; Brio: $brio $brio_args; levels $brio_level / $peer_level"
echo
echo "| figure | X-Moto | Brio | Brio / X-Moto |"
echo "|---|---|---|---|"
row "CPU over 31 s in a level, each at its own pace" level s
row "CPU in the main menu" menu cores
row "uncapped frame rate, default rasterizer threads" fps fps
row "uncapped frame rate, 2 rasterizer threads" fps2 fps
row "anonymous memory (heap included) 25 s into the level" anon MiB
row "warm start to the first presented frame" launch s
row "warm start to the menu shown (ten steady frames)" shown s
