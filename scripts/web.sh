#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, sw.js, the manifest and icons,
# tessarine.js, .wasm, .data, each precompressed) with Debian's emscripten, its libraries built
# once from Debian's source packages into build/web-deps/. With --serve [PORT] it then serves
# build/web/ on 127.0.0.1 and prints the address (default port 8765).
# Usage: scripts/web.sh [--serve [PORT]]
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
port=8765
while (($# > 0)); do
  case "$1" in
    --serve)
      serve=1
      if [[ ${2:-} =~ ^[0-9]+$ ]]; then
        port=$2
        shift
      fi
      ;;
    -h | --help)
      sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "web.sh: unknown argument \"$1\" (expected --serve [PORT])" >&2
      exit 2
      ;;
  esac
  shift
done

source scripts/lib/packages.sh
# tcl and make build SQLite's amalgamation, dpkg-dev unpacks the source packages, Debian's own
# python3 runs fonttools, vorbis-tools encodes the sounds as Ogg Vorbis, librsvg2-bin renders the
# icons, brotli and gzip compress the served files.
ensure_packages emscripten python3-fonttools tcl make gcc cmake ninja-build dpkg-dev \
  nlohmann-json3-dev libglm-dev fonts-wqy-microhei vorbis-tools librsvg2-bin brotli gzip

# Debian's emscripten finds its JavaScript modules (acorn, terser) here.
export NODE_PATH=/usr/share/nodejs
WEB_JOBS=${WEB_JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}
export WEB_JOBS

source scripts/lib/web-deps.sh
build_web_deps build/web-deps

# The font, cut down to the characters the game shows; replaced only when it changes, so that
# the data file is not packed again for nothing.
font=build/web-deps/font/game.ttf
mkdir -p "$(dirname "$font")"
/usr/bin/python3 tools/webfont/subset.py /usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
  "$font.new" . >/dev/null
if cmp -s "$font.new" "$font"; then rm "$font.new"; else mv "$font.new" "$font"; fi

game=build/web-game
# Configuring again is quick once the first run has cached its checks.
emcmake cmake -S . -B "$game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESS_TESTS=OFF \
  -DTESS_BENCHMARKS=OFF -DTESS_WEB_PREFIX="$PWD/build/web-deps/prefix" \
  -DTESS_WEB_FONT="$PWD/$font" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
cmake --build "$game" -j "$WEB_JOBS"

out=build/web
# The page, its service worker, manifest and icons with the build's version written in, and
# every file precompressed for the server (gzip and brotli).
/usr/bin/python3 scripts/lib/web-dist.py "$game/app" web "$out"

if ((serve)); then
  exec /usr/bin/python3 scripts/lib/serve.py "$out" "$port"
fi
