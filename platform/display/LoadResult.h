// What a decoder of outside data returns: the value, or an error message with the byte offset
// (or line) where decoding stopped.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform::display {

template <class T>
struct LoadResult {
  std::shared_ptr<T> value;
  std::string error;
  std::size_t offset = 0;

  explicit operator bool() const { return value != nullptr; }
  static LoadResult Ok(std::shared_ptr<T> v) { return LoadResult{std::move(v), {}, 0}; }
  static LoadResult Fail(std::string message, std::size_t at = 0) {
    return LoadResult{nullptr, std::move(message), at};
  }
};

}  // namespace platform::display
