#!/bin/sh
# The game against a bare SDL2 program that opens the same window (benchmarks/bare_sdl.cpp), in
# one paired run: each measure alternates the programs (or two lengths of the same run), and
# prints the median with the ratio and the aim. There are two floors, and every ratio against a
# floor is given against both where both apply:
#   the OpenGL floor    bare_sdl as it picks its renderer (SDL's accelerated one: under Xvfb,
#                       Mesa's llvmpipe);
#   the software floor  bare_sdl with SDL's software renderer straight into the window, as the
#                       game draws on a machine without a graphics device; for CPU a frame it
#                       draws 500 alpha-blended 32x32 quads a frame.
# Measures:
#   1. start-up to the first home-menu frame, wall time and peak memory, against both floors;
#   2. CPU a frame of every level scene in the window (the level left to itself) against the
#      software floor drawing 500 quads, and the frames drawn of those planned;
#   3. CPU used by the home menu left alone for five seconds;
#   4. frames a second of the heaviest level;
#   5. peak memory over the scripted morning run in a window, early and late, against both floors;
#   6. game seconds a wall second headless: the scripted morning run and the built-in player's
#      complete run.
# Per-frame and per-second figures are the difference between a long run and a one-frame run, so
# the start-up drops out. The programs run in the same video mode: the current display, or one
# Xvfb server when there is none.
#   benchmarks/startup_compare.sh [build-dir] [runs]      (default build/release, else build/debug;
#                                                         runs default 3)
# TESS_BENCH_LEVELS="SceneFly RainSnow1": only these levels in measure 2 (default: every level of
# the build list). Pin the programs to a few cores on a shared machine:
#   taskset -c 0,1 benchmarks/startup_compare.sh
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
runs=${2:-3}
if [ -z "$build" ]; then
  if [ -x "$here/build/release/app/tessarine" ]; then build="$here/build/release"; else build="$here/build/debug"; fi
fi
game="$build/app/tessarine"
bare="$build/benchmarks/bare_sdl"
morning="$here/benchmarks/data/morning.script"
for f in "$game" "$bare"; do
  [ -x "$f" ] || { echo "startup_compare: $f is missing; build first" >&2; exit 2; }
done
# The levels: the build list from the first level up to the ending's lead-in, without the story
# texts between chapters.
levels=${TESS_BENCH_LEVELS:-$(python3 -c '
import json, sys
names = json.load(open(sys.argv[1]))["scenes"]
print(" ".join(n for n in names[names.index("SceneGetUp0"):names.index("BeforeEnd")] if n != "Text"))
' "$here/assets/scenes/build.json")}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${INSIDE_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "startup_compare: no display and no xvfb-run" >&2; exit 2; }
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# One run of a command: appends "wall-seconds cpu-seconds peak-KB" to the file $1 (CPU to the
# microsecond from the kernel's accounting, where GNU time rounds to 10 ms); the command's output
# goes to $data/log, and its exit status to $data/status.
measure() {
  out=$1
  shift
  python3 -c '
import resource, subprocess, sys, time
start = time.monotonic()
with open(sys.argv[1], "w") as log:
    status = subprocess.call(sys.argv[3:], stdout=log, stderr=subprocess.STDOUT)
wall = time.monotonic() - start
use = resource.getrusage(resource.RUSAGE_CHILDREN)
print("%.3f %.4f %d" % (wall, use.ru_utime + use.ru_stime, use.ru_maxrss))
# A negative status is the signal that ended it.
open(sys.argv[2], "w").write(("%d" % status if status >= 0 else "signal %d" % -status) + "\n")
' "$data/log" "$data/status" "$@" >> "$out"
}
# The floors: as bare_sdl picks its renderer, and SDL's software renderer into the window.
gl_floor() { measure "$@"; }
soft_floor() {
  out=$1
  shift
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measure "$out" "$@"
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
row() { printf '%-48s %12s %16s %8s %10s  %s\n' "$1" "$2" "$3" "$4" "$5" "$6"; }
holds() { awk -v v="$1" -v op="$2" -v aim="$3" 'BEGIN {
  ok = (op == "<=") ? (v <= aim) : (op == ">=") ? (v >= aim) : (v >= aim - 2 && v <= aim + 1);
  print ok ? "holds" : "MISSES" }'; }
div() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }
perframe() { awk -v a="$1" -v b="$2" -v n="$3" 'BEGIN { v = (a - b) * 1000 / n; printf "%.2f", (v > 0) ? v : 0 }'; }
mib() { echo $((($1 + 512) / 1024)); }

row "measure" "tessarine" "floor" "ratio" "aim" ""

# 1. Start-up to the first home-menu frame, against both floors.
: > "$data/gl1"
: > "$data/soft1"
: > "$data/game1"
i=0
while [ "$i" -lt "$runs" ]; do
  gl_floor "$data/gl1" "$bare"
  soft_floor "$data/soft1" "$bare"
  play "$data/game1" --scene HomeScene --frames 1
  i=$((i + 1))
done
gt=$(column "$data/game1" 1); gm=$(column "$data/game1" 3)
glt=$(column "$data/gl1" 1); glm=$(column "$data/gl1" 3)
st=$(column "$data/soft1" 1); sm=$(column "$data/soft1" 3)
r=$(div "$gt" "$st")
row "start-up to the first home frame, wall" "${gt} s" "${st} s software" "${r}x" "<= 1.5x" "$(holds "$r" "<=" 1.5)"
r=$(div "$gt" "$glt")
row "" "" "${glt} s OpenGL" "${r}x" "<= 1.5x" "$(holds "$r" "<=" 1.5)"
r=$(div "$gm" "$sm")
row "start-up to the first home frame, memory" "$(mib "$gm") MiB" "$(mib "$sm") MiB software" "${r}x" "<= 1.5x" \
  "$(holds "$r" "<=" 1.5)"
r=$(div "$gm" "$glm")
row "" "" "$(mib "$glm") MiB OpenGL" "${r}x" "<= 1.5x" "$(holds "$r" "<=" 1.5)"

# 2. CPU a frame of every level in the window against the software floor drawing 500 quads; the
# floor's runs are taken between each level's, and pooled.
long=181
: > "$data/floor2"
: > "$data/floor2short"
: > "$data/levels2"
for scene in $levels; do
  : > "$data/$scene"
  : > "$data/${scene}short"
  i=0
  while [ "$i" -lt "$runs" ]; do
    soft_floor "$data/floor2" "$bare" --frames "$long" --quads 500
    play "$data/$scene" --scene "$scene" --frames "$long"
    drew=$(grep -o 'Drew [0-9]* of [0-9]* frames' "$data/log" | tail -n 1 || true)
    if [ -z "$drew" ] || [ "$(cat "$data/status")" != 0 ]; then
      drew="failed: exit status $(cat "$data/status")"
      echo "startup_compare: $scene did not run to its last frame: $(tail -n 3 "$data/log")" >&2
    fi
    soft_floor "$data/floor2short" "$bare" --frames 1 --quads 500
    play "$data/${scene}short" --scene "$scene" --frames 1
    i=$((i + 1))
  done
  ms=$(perframe "$(column "$data/$scene" 2)" "$(column "$data/${scene}short" 2)" $((long - 1)))
  case "$drew" in failed*) ms=failed ;; esac
  echo "$ms $scene ${drew#Drew }" >> "$data/levels2"
done
floor=$(perframe "$(column "$data/floor2" 2)" "$(column "$data/floor2short" 2)" $((long - 1)))
over=0
count=0
while read -r ms scene drew; do
  count=$((count + 1))
  if [ "$ms" = failed ]; then
    row "CPU a frame, $scene ($drew)" "-" "${floor} ms" "-" "<= 1.0x" "MISSES"
    over=$((over + 1))
    continue
  fi
  r=$(div "$ms" "$floor")
  row "CPU a frame, $scene ($drew)" "${ms} ms" "${floor} ms" "${r}x" "<= 1.0x" "$(holds "$r" "<=" 1.0)"
  if [ "$(holds "$r" "<=" 1.0)" != holds ]; then over=$((over + 1)); fi
done < "$data/levels2"
worst=$(grep -v '^failed' "$data/levels2" | sort -rn | head -n 1)
worstMs=${worst%% *}
worstScene=$(echo "$worst" | cut -d' ' -f2)
r=$(div "$worstMs" "$floor")
row "CPU a frame, heaviest level: $worstScene" "${worstMs} ms" "${floor} ms" "${r}x" "<= 1.0x" "$(holds "$r" "<=" 1.0)"
row "  levels over the software floor or failed" "$over of $count" "" "" "0" "$(holds "$over" "<=" 0)"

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

# 4. Frames a second in the heaviest level.
: > "$data/fps"
: > "$data/fpsshort"
i=0
while [ "$i" -lt "$runs" ]; do
  play "$data/fps" --scene "$worstScene" --frames 301
  play "$data/fpsshort" --scene "$worstScene" --frames 1
  i=$((i + 1))
done
fps=$(awk -v a="$(column "$data/fps" 1)" -v b="$(column "$data/fpsshort" 1)" \
  'BEGIN { printf "%.1f", (a > b) ? 300 / (a - b) : 0 }')
row "frames a second, $worstScene" "$fps" "-" "-" "60" "$(holds "$fps" "~" 60)"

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
r=$(div "$peak" "$sm")
row "peak memory, morning run in a window" "$(mib "$peak") MiB" "$(mib "$sm") MiB software" "${r}x" "<= 1.5x" \
  "$(holds "$r" "<=" 1.5)"
r=$(div "$peak" "$glm")
row "" "" "$(mib "$glm") MiB OpenGL" "${r}x" "<= 1.5x" "$(holds "$r" "<=" 1.5)"
r=$(div "$late" "$early")
row "  late in the run against early" "$(mib "$late") MiB" "$(mib "$early") MiB" "${r}x" "<= 1.1x" \
  "$(holds "$r" "<=" 1.1)"

# 6. Headless: game seconds (frames at 60 a second) a wall second, the scripted morning run and
# the built-in player's complete run.
headless() {
  speeds=$1  # (measure sets $out)
  shift
  : > "$speeds"
  i=0
  while [ "$i" -lt "$runs" ]; do
    rm -rf "$data/home"
    measure "$data/hl" "$game" --headless --data-dir "$data/home" --auto-consent --seed 7 "$@"
    frames=$(grep -o 'Ran [0-9]* frames' "$data/log" | tail -n 1 | cut -d' ' -f2)
    wall=$(tail -n 1 "$data/hl" | cut -d' ' -f1)
    awk -v f="$frames" -v w="$wall" 'BEGIN { printf "%.0f %s\n", (w > 0) ? f / 60 / w : 0, f }' >> "$speeds"
    i=$((i + 1))
  done
}
headless "$data/headless" --script "$morning"
speed=$(column "$data/headless" 1)
frames=$(column "$data/headless" 2)
row "headless morning run ($frames frames)" "${speed}x" "-" "-" ">= 500x" "$(holds "$speed" ">=" 500)"
headless "$data/complete" --autoplay
speed=$(column "$data/complete" 1)
frames=$(column "$data/complete" 2)
row "headless complete run, --autoplay ($frames frames)" "${speed}x" "-" "-" ">= 2500x" "$(holds "$speed" ">=" 2500)"
echo "(medians of $runs runs; $(nproc) cores; $(date -u '+%Y-%m-%d %H:%M UTC'))"
