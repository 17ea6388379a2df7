#!/usr/bin/env bash
# The built-in player's complete run in a window, as a player's machine runs it: the release
# build, a first launch (an empty data folder), a virtual X display (Debian's xvfb), no sound
# card (SDL's dummy driver), the process's address space capped so that a runaway ends the run
# instead of the machine. Fails unless the run reaches the ending and its peak resident memory
# stays within the limit; prints that peak either way.
#   scripts/window-run.sh [extra game options...]     (e.g. --lang zh-CN, or --scene NAME)
# TESS_WINDOW_PEAK_MIB (default 300): the most resident memory the run may reach.
# TESS_WINDOW_CAP_MIB (default 4096): the address-space cap (prlimit --as). Address space is not
#   memory: the game's threads reserve stacks and malloc arenas it never touches, so the cap sits
#   well above the peak and only stops a runaway.
# TESS_WINDOW_SECONDS (default 900): the run is stopped after this long (a whole run is about
#   five minutes).
set -euo pipefail
cd "$(dirname "$0")/.."

peak_limit="${TESS_WINDOW_PEAK_MIB:-300}"
cap="${TESS_WINDOW_CAP_MIB:-4096}"
seconds="${TESS_WINDOW_SECONDS:-900}"

source scripts/lib/packages.sh
# xvfb carries xvfb-run and the X server; time is GNU time, for the peak resident memory.
ensure_packages xvfb xauth time
scripts/setup.sh release

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
log="$data/run.log"
status=0
SDL_AUDIODRIVER=dummy timeout --kill-after=10 "$seconds" \
  xvfb-run -a -s "-screen 0 720x1400x24" \
  /usr/bin/time -f "peak-kib %M" -o "$data/time" \
  prlimit --as=$((cap * 1024 * 1024)) \
  build/release/app/tessarine --autoplay --data-dir "$data/home" "$@" >"$log" 2>&1 || status=$?

peak_kib=$(awk '/^peak-kib/ { print $2 }' "$data/time" 2>/dev/null || true)
peak_mib=$(((${peak_kib:-0} + 1023) / 1024))
summary=$(grep '^Autoplay: ' "$log" | tail -n 1 || true)
echo "window run: exit status ${status}, peak resident memory ${peak_mib} MiB" \
  "(limit ${peak_limit} MiB, address space capped at ${cap} MiB)"
echo "${summary:-window run: the player printed no summary}"

failed=0
if [ "$status" -ne 0 ]; then
  echo "window run: the game exited with status ${status}; the end of its log:" >&2
  failed=1
elif [[ "$summary" != *'ended in "End"'*', the ending' ]]; then
  echo "window run: the run did not reach the ending; the end of its log:" >&2
  failed=1
elif [ -z "$peak_kib" ] || [ "$peak_mib" -gt "$peak_limit" ]; then
  echo "window run: peak resident memory ${peak_mib} MiB is over ${peak_limit} MiB" >&2
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  tail -n 30 "$log" >&2
  exit 1
fi
