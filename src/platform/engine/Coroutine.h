// The coroutine types routines are made of, from whichever header the standard library has:
// <coroutine>, or <experimental/coroutine> in libc++ 13 (the browser build's library).
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace tess::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace tess::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace tess::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tess::coro
#else
#error "This standard library has no coroutine header"
#endif
