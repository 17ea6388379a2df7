# The libraries of the browser build, made from Debian's own source packages with Debian's
# emscripten: SDL2, freetype, SDL2_ttf, SDL2_image (its own stb and nanosvg), SDL2_mixer (WAV and
# Ogg Vorbis through its own stb_vorbis)
# and the SQLite amalgamation, plus the header-only glm and nlohmann-json from the installed
# -dev packages. Sourced by scripts/web.sh; build_web_deps DIR fills DIR/prefix once and does
# nothing while the stamp there matches the source versions and this file.
#
# The sources come through apt-get source from a private apt state in DIR/apt with deb-src
# entries for the Debian archives this machine already uses (same mirror, same keyring): apt
# checks the signed index and every file's hash before dpkg-source unpacks it. Nothing is
# fetched from anywhere else, and emscripten's ports (which download) are never used.

WEB_DEP_SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3)

# deb-src lines for the Debian archives of this machine's apt configuration.
web_deps_source_list() {
  apt-cache policy | awk '
    /^ *[0-9]+ https?:\/\/[^ ]+ [^ ]+\/main [^ ]+ Packages$/ { uri = $2; split($3, s, "/"); next }
    uri != "" && /o=Debian,/ { if (!seen[uri " " s[1]]++) print uri, s[1]; uri = ""; next }
    { uri = "" }' |
    while read -r uri suite; do
      echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main"
    done
}

web_deps_fetch() {
  local dir=$1 apt=$1/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$dir/src"
  web_deps_source_list >"$apt/sources.list"
  if [ ! -s "$apt/sources.list" ]; then
    echo "web.sh: apt knows no Debian archive (apt-cache policy lists none); run apt-get update" >&2
    return 1
  fi
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User="$(id -un)")
  apt-get "${opts[@]}" -qq update
  # Unpacked trees are replaced whole, so a half-unpacked tree of an earlier run is not reused.
  rm -rf "$dir/src" && mkdir -p "$dir/src"
  (cd "$dir/src" && apt-get "${opts[@]}" -qq source "${WEB_DEP_SOURCES[@]}" >/dev/null)
}

# The unpacked tree of a source package (its name and upstream version).
web_deps_tree() {
  local found
  found=$(find "$1/src" -mindepth 1 -maxdepth 1 -type d -name "$2-[0-9]*" | head -n 1)
  [ -n "$found" ] || {
    echo "web.sh: the source of $2 was not unpacked in $1/src" >&2
    return 1
  }
  echo "$found"
}

web_deps_cmake() {
  local dir=$1 name=$2
  shift 2
  local src build=$dir/build/$name
  src=$(web_deps_tree "$dir" "$name")
  rm -rf "$build"
  # Each configure check is a small project of its own; telling them emcc's version saves every
  # one of them from running emcc to ask.
  emcmake cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DEMSCRIPTEN_VERSION="$(emcc -dumpversion)" -DCMAKE_TRY_COMPILE_PLATFORM_VARIABLES=EMSCRIPTEN_VERSION \
    -DCMAKE_INSTALL_PREFIX="$dir/prefix" -DCMAKE_PREFIX_PATH="$dir/prefix" \
    -DCMAKE_FIND_ROOT_PATH="$dir/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; return 1; }
  { cmake --build "$build" -j "$WEB_JOBS" && cmake --install "$build"; } >>"$build.log" 2>&1 ||
    { tail -n 30 "$build.log" >&2; return 1; }
}

web_deps_sqlite() {
  local dir=$1 src build=$1/build/sqlite3
  src=$(web_deps_tree "$dir" sqlite3)
  rm -rf "$build" && mkdir -p "$build"
  # The amalgamation is generated with the host's compiler and tclsh, then compiled for the web.
  (cd "$build" && "$src/configure" --disable-tcl >config.out 2>&1 && make sqlite3.c >make.out 2>&1) ||
    { tail -n 30 "$build"/*.out >&2; return 1; }
  # One thread, no extension loading (there is no dlopen in the browser), and the rollback
  # journal: WAL needs shared memory between processes, which the browser's file system lacks.
  emcc -Oz -c "$build/sqlite3.c" -o "$build/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$dir/prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  cp "$build/sqlite3.h" "$dir/prefix/include/"
}

web_deps_headers() {
  local prefix=$1/prefix
  for d in /usr/include/nlohmann /usr/include/glm; do
    [ -d "$d" ] || {
      echo "web.sh: $d is missing (nlohmann-json3-dev, libglm-dev)" >&2
      return 1
    }
    rm -rf "$prefix/include/$(basename "$d")"
    cp -r "$d" "$prefix/include/"
  done
}

build_web_deps() {
  local dir stamp want
  dir=$(realpath -m "$1")
  stamp=$dir/prefix/stamp
  # The recipe is this file without its comments and messages.
  want="$(grep -vE '^\s*#|echo ' scripts/lib/web-deps.sh | sha256sum | cut -c1-16) $(emcc -dumpversion)"
  if [ -f "$stamp" ] && [ "$(head -n 1 "$stamp")" = "$want" ]; then return 0; fi
  echo "web.sh: building the libraries from Debian's source packages into $dir (once)" >&2
  rm -rf "$dir/prefix" "$dir/build"
  mkdir -p "$dir/prefix/include" "$dir/prefix/lib" "$dir/build"
  web_deps_fetch "$dir"
  web_deps_cmake "$dir" libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  web_deps_cmake "$dir" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  web_deps_cmake "$dir" libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  # Pictures are SVG (nanosvg) and PNG (stb, with the PNG writer for screenshots).
  local off=() f
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do
    off+=("-DSDL2IMAGE_$f=OFF")
  done
  web_deps_cmake "$dir" libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON "${off[@]}"
  # The browser build carries its sounds as Ogg Vorbis, decoded by the stb_vorbis that SDL2_mixer's
  # own source holds; WAV stays for any sound that is not converted.
  off=()
  for f in CMD FLAC MOD MP3 MIDI OPUS; do off+=("-DSDL2MIXER_$f=OFF"); done
  web_deps_cmake "$dir" libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB "${off[@]}"
  web_deps_sqlite "$dir"
  web_deps_headers "$dir"
  { echo "$want"; ls "$dir/src"/*.dsc | xargs -n 1 basename; } >"$stamp"
}
