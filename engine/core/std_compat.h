#pragma once

// Stand-ins for the few C++20 library parts that the web build's standard library (libc++ 13,
// with clang 14) does not have yet, used by every build so that both run the same code.

#include <cstring>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

namespace engine {

// The coroutine types: std:: with a complete C++20 library, std::experimental:: in libc++ 13.
namespace coro {
#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif
}  // namespace coro

// std::bit_cast: the bits of one trivially copyable value as another type of the same size.
template <class To, class From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "BitCast needs types of the same size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                "BitCast needs trivially copyable types");
  static_assert(std::is_trivially_default_constructible_v<To>, "BitCast needs a default-constructible target");
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace engine
