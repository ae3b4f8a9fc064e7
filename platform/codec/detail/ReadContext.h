// State shared by one decode: the allocation budget and the first error met.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::codec {

class AmfValue;

class ReadContext {
 public:
  explicit ReadContext(std::size_t maxAllocation) : budget(maxAllocation) {}

  // Counts bytes the decode is about to hold; false (and an error) once the limit is passed.
  bool Charge(std::size_t bytes) {
    if (bytes > budget - charged || Failed()) return Refuse();
    charged += bytes;
    return true;
  }
  // Records the first error; always returns false so callers can `return ctx.Fail(...)`.
  bool Fail(std::string message);
  bool Mismatch(std::string_view expected, const AmfValue& found);
  // Puts where the error happened in front of its text.
  void AddContext(std::string_view prefix) { error.insert(0, prefix); }

  bool Failed() const { return !error.empty(); }
  const std::string& Error() const { return error; }
  std::size_t Charged() const { return charged; }

 private:
  bool Refuse();

  std::size_t budget;
  std::size_t charged = 0;
  std::string error;
};

// Name of a value's kind for error texts ("integer", "string", "record 'k'", ...).
std::string KindName(const AmfValue& value);

}  // namespace platform::codec
