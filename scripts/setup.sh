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
# A fresh machine often installs updates at boot: apt waits this long for the Debian package
# lock instead of failing at once.
lock_wait="${TESS_APT_LOCK_WAIT:-900}"
apt_options=(-o "DPkg::Lock::Timeout=${lock_wait}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# True while another program holds one of the Debian package locks.
lock_held() {
  command -v lslocks >/dev/null 2>&1 &&
    lslocks -n -o PATH 2>/dev/null |
    grep -qE '^/var/lib/(dpkg/lock(-frontend)?|apt/lists/lock)$'
}

# Runs apt-get (as root, or through the command given first), saying so when it has to wait
# for the lock.
apt() {
  if lock_held; then
    echo "Another package installation holds the Debian package lock; waiting for it to" \
      "finish (up to ${lock_wait} s)..." >&2
  fi
  "$@"
}

if ((${#missing[@]} > 0)); then
  echo "Installing the missing Debian packages: ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ]; then
    apt apt-get "${apt_options[@]}" update -qq
    apt env DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y -qq \
      "${missing[@]}"
  elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    apt sudo apt-get "${apt_options[@]}" update -qq
    apt sudo DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install -y -qq \
      "${missing[@]}"
  else
    echo "These Debian packages are missing. Install them, then run this command again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

if [ ! -f "build/${preset}/build.ninja" ]; then
  cmake --preset "${preset}" >/dev/null
fi
if ((${#targets[@]} > 0)); then
  cmake --build --preset "${preset}" --target "${targets[@]}"
else
  cmake --build --preset "${preset}"
fi
