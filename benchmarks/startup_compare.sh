#!/bin/sh
# The game against a bare SDL2 program that opens the same window with the same renderer
# (benchmarks/bare_sdl.cpp), in one paired run: each measure alternates the two programs (or two
# lengths of the same run), and prints the median with the ratio and the aim:
#   1. start-up to the first home-menu frame, wall time and peak memory;
#   2. CPU per frame of each morning level against the bare program presenting a frame;
#   3. CPU used by the home menu left alone for five seconds;
#   4. frames a second with the software renderer (through XShm under X);
#   5. peak memory over the scripted morning run in a window, early and late in the run;
#   6. game seconds a wall second of the same run headless.
# Per-frame and per-second figures are the difference between a long run and a one-frame run, so
# the start-up drops out. Both programs run in the same video mode: the current display, or one
# Xvfb server when there is none.
#   benchmarks/startup_compare.sh [build-dir] [runs]      (default build/release, else build/debug)
# Pin the programs to a few cores on a shared machine: taskset -c 0,1 benchmarks/startup_compare.sh
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
runs=${2:-5}
if [ -z "$build" ]; then
  if [ -x "$here/build/release/app/tessarine" ]; then build="$here/build/release"; else build="$here/build/debug"; fi
fi
game="$build/app/tessarine"
bare="$build/benchmarks/bare_sdl"
morning="$here/benchmarks/data/morning.script"
for f in "$game" "$bare"; do
  [ -x "$f" ] || { echo "startup_compare: $f is missing; build first" >&2; exit 2; }
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${INSIDE_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "startup_compare: no display and no xvfb-run" >&2; exit 2; }
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# One run of a command: appends "wall-seconds cpu-seconds peak-KB" to the file $1.
measure() {
  out=$1
  shift
  /usr/bin/time -f "%e %U %S %M" -o "$data/t" "$@" > "$data/log" 2>&1 || true
  tail -n 1 "$data/t" | awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' >> "$out"
}
# The game in a window with a fresh data folder, consent given.
play() {
  out=$1
  shift
  rm -rf "$data/home"
  measure "$out" "$game" --data-dir "$data/home" --auto-consent --seed 7 "$@"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column() { cut -d' ' -f"$2" "$1" | median; }
# Prints a row: name, game, floor, ratio or figure, aim, and whether it holds.
row() { printf '%-44s %14s %14s %10s %12s  %s\n' "$1" "$2" "$3" "$4" "$5" "$6"; }
holds() { awk -v v="$1" -v op="$2" -v aim="$3" 'BEGIN {
  ok = (op == "<=") ? (v <= aim) : (op == ">=") ? (v >= aim) : (v >= aim - 2 && v <= aim + 1);
  print ok ? "holds" : "MISSES" }'; }
div() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }

row "measure" "tessarine" "bare SDL2" "ratio" "aim" ""

# 1. Start-up to the first home-menu frame.
: > "$data/bare1"
: > "$data/game1"
i=0
while [ "$i" -lt "$runs" ]; do
  measure "$data/bare1" "$bare"
  play "$data/game1" --scene HomeScene --frames 1
  i=$((i + 1))
done
bt=$(column "$data/bare1" 1); gt=$(column "$data/game1" 1)
bm=$(column "$data/bare1" 3); gm=$(column "$data/game1" 3)
r=$(div "$gt" "$bt")
row "start-up to the first home frame, wall" "${gt} s" "${bt} s" "${r}x" "<= 1.3x" "$(holds "$r" "<=" 1.3)"
r=$(div "$gm" "$bm")
row "start-up to the first home frame, memory" "$((gm / 1024)) MiB" "$((bm / 1024)) MiB" "${r}x" "<= 1.5x" \
  "$(holds "$r" "<=" 1.5)"

# 2. CPU per frame: the bare program presenting frames, each morning level in a window.
long=241
: > "$data/bare2"
: > "$data/bare2short"
i=0
while [ "$i" -lt "$runs" ]; do
  measure "$data/bare2" "$bare" --frames "$long"
  measure "$data/bare2short" "$bare"
  i=$((i + 1))
done
perframe() { awk -v a="$1" -v b="$2" -v n="$3" 'BEGIN { v = (a - b) * 1000 / n; printf "%.2f", (v > 0) ? v : 0 }'; }
bareframe=$(perframe "$(column "$data/bare2" 2)" "$(column "$data/bare2short" 2)" $((long - 1)))
worst=0
worstScene=
for scene in SceneGetUp0 SceneGetUp1 SceneGetUp2 SceneCity Kitchen Drink; do
  : > "$data/$scene"
  : > "$data/${scene}short"
  i=0
  while [ "$i" -lt "$runs" ]; do
    play "$data/$scene" --scene "$scene" --frames "$long"
    drew=$(grep -o 'Drew [0-9]* of [0-9]* frames' "$data/log" | tail -n 1 || true)
    play "$data/${scene}short" --scene "$scene" --frames 1
    i=$((i + 1))
  done
  ms=$(perframe "$(column "$data/$scene" 2)" "$(column "$data/${scene}short" 2)" $((long - 1)))
  r=$(div "$ms" "$bareframe")
  row "CPU a frame, $scene (${drew#Drew })" "${ms} ms" "${bareframe} ms" "${r}x" "<= 4x" "$(holds "$r" "<=" 4)"
  if awk -v a="$ms" -v b="$worst" 'BEGIN { exit !(a > b) }'; then worst=$ms; worstScene=$scene; fi
done

# 3. The home menu left alone for five seconds: CPU over wall time of the extra 300 frames.
: > "$data/idle"
: > "$data/idleshort"
i=0
while [ "$i" -lt "$runs" ]; do
  play "$data/idle" --scene HomeScene --frames 301
  play "$data/idleshort" --scene HomeScene --frames 1
  i=$((i + 1))
done
cpu=$(awk -v a="$(column "$data/idle" 2)" -v b="$(column "$data/idleshort" 2)" 'BEGIN { print a - b }')
wall=$(awk -v a="$(column "$data/idle" 1)" -v b="$(column "$data/idleshort" 1)" 'BEGIN { print a - b }')
pct=$(awk -v c="$cpu" -v w="$wall" 'BEGIN { printf "%.1f", (w > 0) ? 100 * c / w : 0 }')
row "home menu alone for 5 s, share of a core" "${pct} %" "-" "-" "< 5 %" "$(holds "$pct" "<=" 5)"

# 4. Frames a second with the software renderer, in the heaviest morning level.
: > "$data/soft"
: > "$data/softshort"
i=0
while [ "$i" -lt "$runs" ]; do
  SDL_RENDER_DRIVER=software play "$data/soft" --scene "$worstScene" --frames 301
  SDL_RENDER_DRIVER=software play "$data/softshort" --scene "$worstScene" --frames 1
  i=$((i + 1))
done
fps=$(awk -v a="$(column "$data/soft" 1)" -v b="$(column "$data/softshort" 1)" \
  'BEGIN { printf "%.1f", (a > b) ? 300 / (a - b) : 0 }')
row "frames a second, software, $worstScene" "$fps" "-" "-" "60" "$(holds "$fps" "~" 60)"

# 5. Peak memory over the scripted morning run in a window, sampled as it plays; early is the
# first half of the run, late the second.
rm -rf "$data/home"
"$game" --data-dir "$data/home" --auto-consent --seed 7 --script "$morning" > "$data/log" 2>&1 &
pid=$!
: > "$data/rss"
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null >> "$data/rss" || true
  sleep 0.25
done
wait "$pid" || true
peak=$(sort -n "$data/rss" | tail -n 1)
half=$(($(wc -l < "$data/rss") / 2))
early=$(head -n "$half" "$data/rss" | sort -n | tail -n 1)
late=$(tail -n +"$((half + 1))" "$data/rss" | sort -n | tail -n 1)
r=$(div "$peak" "$bm")
row "peak memory, morning run in a window" "$((peak / 1024)) MiB" "$((bm / 1024)) MiB" "${r}x" "<= 1.5x" \
  "$(holds "$r" "<=" 1.5)"
r=$(div "$late" "$early")
row "  late in the run against early" "$((late / 1024)) MiB" "$((early / 1024)) MiB" "${r}x" "<= 1.1x" \
  "$(holds "$r" "<=" 1.1)"

# 6. The same run headless: game seconds (frames at 60 a second) a wall second.
: > "$data/headless"
i=0
while [ "$i" -lt "$runs" ]; do
  rm -rf "$data/home"
  measure "$data/hl" "$game" --headless --data-dir "$data/home" --auto-consent --seed 7 --script "$morning"
  frames=$(grep -o 'Ran [0-9]* frames' "$data/log" | tail -n 1 | cut -d' ' -f2)
  wall=$(tail -n 1 "$data/hl" | cut -d' ' -f1)
  awk -v f="$frames" -v w="$wall" 'BEGIN { printf "%.0f %s\n", (w > 0) ? f / 60 / w : 0, f }' >> "$data/headless"
  i=$((i + 1))
done
speed=$(column "$data/headless" 1)
frames=$(column "$data/headless" 2)
row "headless morning run ($frames frames)" "${speed}x" "-" "-" ">= 500x" "$(holds "$speed" ">=" 500)"
echo "(medians of $runs runs; $(nproc) cores; $(date -u '+%Y-%m-%d %H:%M UTC'))"
