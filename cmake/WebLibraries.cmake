# The libraries of the browser build, made by scripts/web.sh from Debian's source packages into
# TESS_WEB_PREFIX (static libraries and headers), under the target names the native build gets
# from its find_package and pkg-config calls.
set(TESS_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the browser build's libraries")
if(NOT EXISTS "${TESS_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TESS_WEB_PREFIX (${TESS_WEB_PREFIX}) holds no libraries: build with scripts/web.sh")
endif()

set(TESS_WEB_INCLUDE "${TESS_WEB_PREFIX}/include")
foreach(lib SDL2_ttf SDL2_image SDL2_mixer freetype SDL2)
  if(NOT EXISTS "${TESS_WEB_PREFIX}/lib/lib${lib}.a")
    message(FATAL_ERROR "${TESS_WEB_PREFIX}/lib/lib${lib}.a is missing: run scripts/web.sh again")
  endif()
  target_link_libraries(tess_sdl INTERFACE "${TESS_WEB_PREFIX}/lib/lib${lib}.a")
endforeach()
target_include_directories(tess_sdl SYSTEM INTERFACE "${TESS_WEB_INCLUDE}/SDL2" "${TESS_WEB_INCLUDE}")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${TESS_WEB_INCLUDE}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${TESS_WEB_INCLUDE}")
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${TESS_WEB_PREFIX}/lib/libsqlite3.a")
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE "${TESS_WEB_INCLUDE}")

# The game reads damaged data files through exceptions, so they must be caught in the browser too.
add_compile_options(-fexceptions)
# libc++ 13 has only <experimental/coroutine> (platform/engine/Coroutine.h picks it); clang 14
# warns at every coroutine that the experimental header is going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Every player downloads the module: it is optimised for size (compile and link, where the
# optimiser of the WebAssembly runs).
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

# Inside the browser the game's files are preloaded at fixed places of its file system.
set(TESS_ASSETS_RUNTIME_DIR "/assets")
set(TESS_GENERATED_RUNTIME_DIR "/generated")
# The generated sounds as Ogg Vorbis (tools/soundgen), preloaded at /generated in place of the WAVs.
set(TESS_WEB_SOUND_ROOT "${CMAKE_BINARY_DIR}/web-sounds")
set(TESS_WEB_FONT "" CACHE FILEPATH "The font the browser build carries (scripts/web.sh makes a subset)")
if(NOT EXISTS "${TESS_WEB_FONT}")
  message(FATAL_ERROR "TESS_WEB_FONT (${TESS_WEB_FONT}) is not a file: build with scripts/web.sh")
endif()
set(TESS_FONT_RUNTIME_FILE "/fonts/game.ttf")
