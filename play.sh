#!/usr/bin/env bash
# Installs what is missing, builds the game (the executable and the sounds it plays, not the
# tests or benchmarks) and runs it. Arguments go to the game
# (for example: ./play.sh --headless --frames 120 --scene Demo).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh release tessarine >&2
exec build/release/app/tessarine "$@"
