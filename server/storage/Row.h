// One row of a query's result. The readers convert between the kinds the two stores may give
// for the same column (a whole number read as a real, a number given as text) and fall back to
// an empty value for null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "server/storage/Value.h"

namespace server::storage {

class Row {
 public:
  explicit Row(std::vector<Value> values) : values(std::move(values)) {}

  std::size_t Size() const { return values.size(); }
  bool IsNull(std::size_t column) const;
  std::int64_t Int(std::size_t column) const;
  double Real(std::size_t column) const;
  std::string Text(std::size_t column) const;
  std::vector<std::uint8_t> Blob(std::size_t column) const;
  // The bytes of a blob (or text) column without a copy, valid while the row is; empty otherwise.
  std::span<const std::uint8_t> BlobView(std::size_t column) const;

 private:
  const Value& At(std::size_t column) const;
  std::vector<Value> values;
};

}  // namespace server::storage
