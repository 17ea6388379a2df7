#!/usr/bin/env bash
# Installs whatever Debian packages are missing, then configures (once) and builds a preset:
# every target, or only the targets named after it.
# Usage: scripts/setup.sh debug|release|asan|clang|fuzz [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-debug}"
shift || true
targets=("$@")
packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev sqlite3
  libgtest-dev libbenchmark-dev fonts-wqy-microhei)
# The clang and fuzz builds use Debian's clang and its sanitizer and fuzzer runtimes.
case "$preset" in clang | fuzz) packages+=(clang libclang-rt-14-dev) ;; esac
source scripts/lib/packages.sh
ensure_packages "${packages[@]}"

# TESS_CONFIGURE_ARGS: more cache settings for the first configure (CI asks for less debug
# information, for one).
if [ ! -f "build/${preset}/build.ninja" ]; then
  read -r -a configure_args <<<"${TESS_CONFIGURE_ARGS:-}"
  cmake --preset "${preset}" "${configure_args[@]}" >/dev/null
fi
if ((${#targets[@]} > 0)); then
  cmake --build --preset "${preset}" --target "${targets[@]}"
else
  cmake --build --preset "${preset}"
fi
