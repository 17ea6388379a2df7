// Whether this build can start threads: every native build can; the browser build is compiled
// without WebAssembly threads, so the work it would hand to a thread is done where it is asked.
#pragma once

namespace tess {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace tess
