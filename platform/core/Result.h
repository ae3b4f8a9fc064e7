// What a decoder or reader of outside data returns: the value, or an error with a message and the
// byte offset where reading stopped. Every parser of outside input (files, payloads, peers,
// stored bytes) answers with one; none lets an exception escape.
//
//   auto r = codec::Json::Parse(text);
//   if (!r) return core::Result<Config>::Fail("config: " + r.Error().message, r.Error().offset);
//   Use(*r);
//
// An error passes on unchanged to a result of another type: `if (!r) return r.Error();`.
// Asking a failed result for its value, or a good one for its error, is a programming error
// (std::logic_error).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform::core {

struct Error {
  std::string message;
  // Bytes into the input where reading stopped; 0 when the failure has no place (a missing file).
  std::size_t offset = 0;
};

template <class T>
class Result;

// What becomes a result's value: anything that converts to it (a shared_ptr of a derived type, a
// string literal), but not another result or an error.
template <class U, class T>
concept ConvertsToValue = !std::is_same_v<std::remove_cvref_t<U>, Result<T>> &&
                          !std::is_same_v<std::remove_cvref_t<U>, Error> && std::is_convertible_v<U&&, T>;

template <class T>
class [[nodiscard]] Result {
 public:
  template <ConvertsToValue<T> U = T>
  Result(U&& value) : state(std::in_place_index<0>, std::forward<U>(value)) {}
  Result(core::Error error) : state(std::in_place_index<1>, std::move(error)) {}
  static Result Fail(std::string message, std::size_t offset = 0) { return core::Error{std::move(message), offset}; }

  bool Ok() const { return state.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & { return Good(); }
  const T& Value() const& { return const_cast<Result*>(this)->Good(); }
  T&& Value() && { return std::move(Good()); }
  T& operator*() & { return Good(); }
  const T& operator*() const& { return Value(); }
  T&& operator*() && { return std::move(Good()); }
  T* operator->() { return &Good(); }
  const T* operator->() const { return &Value(); }
  // The value, or the fallback when reading failed.
  T ValueOr(T fallback) const& { return Ok() ? std::get<0>(state) : std::move(fallback); }
  T ValueOr(T fallback) && { return Ok() ? std::move(std::get<0>(state)) : std::move(fallback); }

  const core::Error& Error() const {
    if (const auto* e = std::get_if<1>(&state)) return *e;
    throw std::logic_error("core: Error() of a good result");
  }

 private:
  T& Good() {
    if (auto* v = std::get_if<0>(&state)) return *v;
    throw std::logic_error("core: Value() of a failed result: " + std::get<1>(state).message);
  }

  std::variant<T, core::Error> state;
};

}  // namespace platform::core
