#!/usr/bin/env bash
# Installs whatever Debian packages are missing, then configures (once) and builds a preset.
# Usage: scripts/setup.sh debug|release|asan|clang
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-debug}"
packages=(cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libglm-dev nlohmann-json3-dev libsqlite3-dev sqlite3
  libgtest-dev libbenchmark-dev fonts-wqy-microhei)
# The clang build uses Debian's clang and its sanitizer and fuzzer runtimes.
case "$preset" in clang | fuzz) packages+=(clang libclang-rt-14-dev) ;; esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} > 0)); then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    sudo apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this command again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

if [ ! -f "build/${preset}/build.ninja" ]; then
  cmake --preset "${preset}" >/dev/null
fi
cmake --build --preset "${preset}"
