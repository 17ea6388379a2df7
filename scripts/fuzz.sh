#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target (or the ones named) for the given number of
# seconds each, sharing this machine's cores (or TESS_FUZZ_JOBS of them). Prints one line per
# target: executions, the coverage it started and ended with, and what it found. Inputs that crash, hang or leak are
# copied into fuzz/regressions/<target>/, where the ordinary tests replay them on every build.
# The corpus grows in build/fuzz/corpus/<target>/ from one session to the next.
#
# Usage: scripts/fuzz.sh [seconds] [target ...]      (default: 60 seconds, every target)
# Exit status: 0 nothing found, 1 something was found (or a target could not run).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

seconds="${1:-60}"
shift || true
scripts/setup.sh fuzz >/dev/null

build=build/fuzz
IFS=';' read -r -a all_targets <"$build/fuzz-targets.txt" || true
targets=("$@")
((${#targets[@]} > 0)) || targets=("${all_targets[@]}")

# The cores to use (TESS_FUZZ_JOBS, default all): at most that many targets run at a time, each
# with its share of the cores; more targets run one group after the other.
cores=${TESS_FUZZ_JOBS:-$(nproc)}
((cores >= 1)) || cores=1
group=$((${#targets[@]} < cores ? ${#targets[@]} : cores))
workers=$((cores / group))

# The seed of each target: the game's own files of its kind (with the selector byte the target
# reads first, where it reads one), and every input kept as a regression.
seed() {
  local target=$1 dir=$build/corpus/$1 i=0
  mkdir -p "$dir"
  with_prefix() { # prefix-byte file...
    local byte=$1
    shift
    for f in "$@"; do
      [ -f "$f" ] || continue
      { printf "\\x$byte"; cat "$f"; } >"$dir/seed-$byte-$(basename "$f")"
    done
  }
  case $target in
  scene) cp assets/scenes/*.scene.json "$dir/" ;;
  prefab) cp assets/resources/*.prefab.json "$dir/" ;;
  anim)
    with_prefix 00 $(find assets/resources -name '*.controller.json')
    with_prefix 01 $(find assets/resources -name '*.anim.json')
    ;;
  buildlist) cp assets/scenes/build.json "$dir/" ;;
  texts)
    with_prefix 00 assets/i18n/en.json
    with_prefix 01 assets/i18n/zh-CN.json
    with_prefix 02 assets/resources/cn.txt
    with_prefix 03 assets/resources/achievement_en.txt
    ;;
  script) find tests -name '*.script' -o -name '*.jsonl' | while read -r f; do
    cp "$f" "$dir/seed-$((i++))-$(basename "$f")"
  done ;;
  hostfiles)
    printf '\x00{"keys": {"NUDK_COIN": 3, "NUDK_PROGRESS": 1}, "policyAgreed": true, "leaderboard": {"best": [10, 5]}}' >"$dir/seed-store"
    printf '\x01{"features": {"ads": true, "share": false}, "readyPlacements": ["kGameOver_Video"]}' >"$dir/seed-settings"
    ;;
  answers)
    printf '\x00\x04kRewardHint;yes\n\x04kRewardHP;no\n\x01' >"$dir/seed-gameover"
    printf '\x01\x06\n' >"$dir/seed-startup"
    ;;
  more) cp fuzz/seeds/more/* "$dir/" ;;
  prefs)
    local data
    data=$(mktemp -d)
    "$build/app/tessarine" --headless --frames 30 --auto-consent --data-dir "$data" >/dev/null 2>&1 || true
    [ -f "$data/prefs.sqlite3" ] && cp "$data/prefs.sqlite3" "$dir/seed-prefs.sqlite3"
    rm -rf "$data"
    ;;
  esac
  if [ -d "fuzz/regressions/$target" ]; then cp fuzz/regressions/"$target"/* "$dir/" 2>/dev/null || true; fi
}

dictionary() {
  case $1 in
  script) echo "-dict=$top/fuzz/dict/script.dict" ;;
  more) echo "-dict=$top/fuzz/dict/more.dict" ;;
  scene | prefab | anim | buildlist | texts | hostfiles) echo "-dict=$top/fuzz/dict/json.dict" ;;
  esac
}

logs=$build/logs
rm -rf "$logs"
mkdir -p "$logs"
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/fuzz_$t" ] || { echo "$t: no such fuzz target (targets: ${all_targets[*]})" >&2; exit 1; }
done
running=0
for t in "${targets[@]}"; do
  if ((running == group)); then
    wait -n || true
    running=$((running - 1))
  fi
  seed "$t"
  # Only this session's findings are reported (and copied to the regressions).
  rm -rf "$build/artifacts/$t"
  mkdir -p "$build/artifacts/$t"
  # Fork mode keeps fuzzing after a crash, so one session reports everything it finds.
  (cd "$build/artifacts/$t" && "$top/$build/fuzz/fuzz_$t" "$top/$build/corpus/$t" $(dictionary "$t") \
    -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=10 -rss_limit_mb=2048 \
    -max_total_time="$seconds" -print_final_stats=1 >"$top/$logs/$t.log" 2>&1) &
  running=$((running + 1))
done
wait

found=0
for t in "${targets[@]}"; do
  log=$logs/$t.log
  first=$(grep -m1 -oE '^#[0-9]+: cov: [0-9]+' "$log" | sed 's/.*cov: //')
  last=$(grep -E '^#[0-9]+: cov: ' "$log" | tail -n 1)
  execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")
  cov=$(sed -E 's/.*cov: ([0-9]+).*/\1/' <<<"$last")
  problems=0
  for artifact in "$build/artifacts/$t"/{crash,timeout,leak,oom,slow-unit}-*; do
    [ -f "$artifact" ] || continue
    mkdir -p "fuzz/regressions/$t"
    cp "$artifact" "fuzz/regressions/$t/"
    problems=$((problems + 1))
  done
  if [ -z "$last" ]; then
    echo "$t: did not run (see $log)"
    found=1
    continue
  fi
  echo "$t: ${execs} executions, coverage ${first:-0} -> ${cov} (+$((cov - ${first:-0}))), ${problems} crashes, hangs or leaks"
  ((problems == 0)) || found=1
done
((found == 0)) || echo "Inputs that crashed are in fuzz/regressions/<target>/; the test suite replays them." >&2
exit $found
