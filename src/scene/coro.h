// coro.h: one include for C++20 coroutines. Debian's Emscripten ships only the
// experimental header; everything in scene/ includes this file instead.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace scene::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace scene::co
#else
#include <experimental/coroutine>
namespace scene::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace scene::co
#endif
