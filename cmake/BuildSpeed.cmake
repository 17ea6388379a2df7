# A cheaper fresh build: precompiled headers (the large headers nearly every file includes,
# compiled once per target instead of once per file) and unity batches (a few sources compiled as
# one). A fresh build (CI, a new clone) costs far less CPU with both; day-to-day builds through
# ccache are better off without (ccache caches precompiled-header builds only with
# CCACHE_SLOPPINESS=pch_defines,time_macros, and a unity batch recompiles whole for one edited
# file), so both default to on only when no compiler launcher is set. The browser build keeps
# to plain compiles.
if(DEFINED CMAKE_CXX_COMPILER_LAUNCHER OR DEFINED ENV{CMAKE_CXX_COMPILER_LAUNCHER} OR EMSCRIPTEN)
  set(TESS_FAST_DEFAULT OFF)
else()
  set(TESS_FAST_DEFAULT ON)
endif()
option(TESS_PCH "Precompile the common headers (default: on unless a compiler launcher is set)"
  ${TESS_FAST_DEFAULT})
option(TESS_UNITY "Compile sources in unity batches (default: on unless a compiler launcher is set)"
  ${TESS_FAST_DEFAULT})
set(TESS_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

set(TESS_PCH_HEADERS <functional> <memory> <string> <vector> <nlohmann/json.hpp> <glm/glm.hpp>)

# Sources with file-local helpers whose names another source of the same target also uses at
# file scope: they always compile on their own.
set(TESS_UNITY_ALONE
  src/levels/CityStreet.cpp src/levels/DragTouch.cpp src/levels/Evening.cpp src/levels/Keepsake.cpp
  src/screens/AchievementItem.cpp src/screens/ComputeScore.cpp
  tests/assets/MiddayScenesTest.cpp tests/assets/WayHomeScenesTest.cpp tests/audio/SourceTest.cpp
  tests/collectibles/RunDealTest.cpp tests/collectibles/SecretItemTest.cpp
  tests/framework/RevealAndGlowTest.cpp tests/framework/TimedStepTest.cpp
  tests/levels/DragTouchLevelsTest.cpp)

# tess_build_fast(target [TESTS] [PCH_FROM other]): the target compiles in unity batches and with
# the common headers precompiled (TESTS adds GoogleTest's header; PCH_FROM reuses the headers
# another target precompiled with the same options).
function(tess_build_fast target)
  cmake_parse_arguments(FAST "TESTS" "PCH_FROM" "" ${ARGN})
  if(TESS_PCH)
    if(FAST_PCH_FROM)
      target_precompile_headers(${target} REUSE_FROM ${FAST_PCH_FROM})
    else()
      set(headers ${TESS_PCH_HEADERS})
      if(FAST_TESTS)
        list(APPEND headers <gtest/gtest.h>)
      endif()
      target_precompile_headers(${target} PRIVATE ${headers})
    endif()
  endif()
  if(TESS_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESS_UNITY_BATCH})
    # GCC takes a source included into a batch for a header, and a file-local type used in a
    # routine's frame there for a fault across files; compiled alone it is not one.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
      if(relative IN_LIST TESS_UNITY_ALONE)
        set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
endfunction()
