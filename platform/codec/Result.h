// What a decoder returns: the value, or an error with the byte offset where decoding stopped.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace platform::codec {

struct CodecError {
  std::string message;
  std::size_t offset = 0;
};

template <class T>
class Result {
 public:
  Result(T value) : state(std::move(value)) {}
  Result(CodecError error) : state(std::move(error)) {}

  bool Ok() const { return state.index() == 0; }
  explicit operator bool() const { return Ok(); }

  // Asking a failed result for its value (or a good one for its error) is a programming error.
  T& Value() & { return Checked<T>(); }
  const T& Value() const& { return const_cast<Result*>(this)->template Checked<T>(); }
  T&& Value() && { return std::move(Checked<T>()); }
  const CodecError& Error() const { return const_cast<Result*>(this)->template Checked<CodecError>(); }

 private:
  template <class U>
  U& Checked() {
    if (U* p = std::get_if<U>(&state)) return *p;
    throw std::logic_error(Ok() ? "codec: Error() of a good result" : "codec: Value() of a failed result");
  }

  std::variant<T, CodecError> state;
};

}  // namespace platform::codec
