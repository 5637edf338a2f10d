#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

namespace TamselGames::Utils {

// The element type of an indexable list (its value_type where it names one, so that proxy
// references such as std::vector<bool>'s are read into real values).
template <class List>
struct ListValue {
  using type = std::decay_t<decltype(std::declval<List&>()[0])>;
};
template <class List>
requires requires { typename List::value_type; }
struct ListValue<List> {
  using type = typename List::value_type;
};
template <class List>
using ValueOf = typename ListValue<List>::type;

// In-place shuffles driven by the system's cryptographic random source.
class TamselUtils {
 public:
  // Any list that can be read and written by index and tells its size.
  template <class List>
  static void Shuffle(List& list) {
    std::size_t n = list.size();
    while (n > 1) {
      const std::size_t k = Draw(n);
      --n;
      ValueOf<List> value = list[k];
      list[k] = list[n];
      list[n] = value;
    }
  }
  // Arrays swap their slots directly.
  template <class T>
  static void Shuffle(std::span<T> array) {
    std::size_t n = array.size();
    while (n > 1) {
      const std::size_t k = Draw(n);
      --n;
      std::swap(array[k], array[n]);
    }
  }
  template <class T, std::size_t N>
  static void Shuffle(T (&array)[N]) {
    Shuffle(std::span<T>(array));
  }

  // A uniform index in [0, n) by rejection sampling. Lists of up to 255 elements draw one byte
  // per try; longer ones draw as many bytes as it takes to cover n.
  static std::size_t Draw(std::size_t n);
};

}  // namespace TamselGames::Utils
