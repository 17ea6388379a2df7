#!/bin/sh
# Start-up to the first presented frame, and peak memory, of the game against a bare SDL2
# program that opens the same window with the same renderer (benchmarks/bare_sdl.cpp).
# Both run in the same video mode: the current display, or one Xvfb server when there is none.
# Each process ends right after its first frame, so wall time covers start-up to that frame.
#   benchmarks/startup_compare.sh [build-dir] [runs]      (default build/release, else build/debug)
# Aim: the game within 1.3x the time and 1.5x the memory of the bare program.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-}
runs=${2:-5}
if [ -z "$build" ]; then
  if [ -x "$here/build/release/app/tessarine" ]; then build="$here/build/release"; else build="$here/build/debug"; fi
fi
game="$build/app/tessarine"
bare="$build/benchmarks/bare_sdl"
for f in "$game" "$bare"; do
  [ -x "$f" ] || { echo "startup_compare: $f is missing; build first" >&2; exit 2; }
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${INSIDE_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "startup_compare: no display and no xvfb-run" >&2; exit 2; }
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build" "$runs"
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Prints "seconds kilobytes" for one run of a command.
measure() {
  /usr/bin/time -f "%e %M" -o "$data/t" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$data/t"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$data/game"
: > "$data/bare"
i=0
while [ "$i" -lt "$runs" ]; do
  measure "$bare" >> "$data/bare"
  measure "$game" --scene RenderDemo --frames 1 --data-dir "$data/home" --auto-consent >> "$data/game"
  i=$((i + 1))
done
bt=$(cut -d' ' -f1 "$data/bare" | median); bm=$(cut -d' ' -f2 "$data/bare" | median)
gt=$(cut -d' ' -f1 "$data/game" | median); gm=$(cut -d' ' -f2 "$data/game" | median)
echo "bare SDL2 : ${bt} s, ${bm} KB peak (median of $runs)"
echo "tessarine : ${gt} s, ${gm} KB peak (median of $runs)"
awk -v bt="$bt" -v gt="$gt" -v bm="$bm" -v gm="$gm" 'BEGIN {
  t = (bt > 0) ? gt / bt : 0; m = (bm > 0) ? gm / bm : 0;
  printf "ratio     : %.2fx time (aim 1.3x), %.2fx memory (aim 1.5x)\n", t, m }'
