// Reading the columns of a row.
#include "server/storage/Row.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace server::storage {

// Reads a row's cells as the type the caller wants, whichever kind the store returned. The readers
// fetch the cell through At, which throws logic_error for a column past the end, then try the
// kinds they can convert one after another. Null matches none of them and ends as zero or empty.
const Value& Row::At(std::size_t column) const {
  if (column >= values.size()) throw std::logic_error("storage: no column " + std::to_string(column));
  return values[column];
}

bool Row::IsNull(std::size_t column) const { return std::holds_alternative<std::monostate>(At(column)); }

std::int64_t Row::Int(std::size_t column) const {
  const Value& v = At(column);
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  // The fraction is cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Infinity and NaN have no
  // whole value and give 0.
  if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? static_cast<std::int64_t>(*d) : 0;
  if (const auto* s = std::get_if<std::string>(&v)) {
    std::int64_t out = 0;
    // The digits at the start count: "12abc" gives 12. Text without leading digits, or a number
    // too large for 64 bits, leaves out at 0.
    std::from_chars(s->data(), s->data() + s->size(), out);
    return out;
  }
  return 0;
}

double Row::Real(std::size_t column) const {
  const Value& v = At(column);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* s = std::get_if<std::string>(&v)) {
    double out = 0;
    std::from_chars(s->data(), s->data() + s->size(), out);
    return out;
  }
  return 0;
}

std::string Row::Text(std::size_t column) const {
  const Value& v = At(column);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (const auto* b = std::get_if<Bytes>(&v)) return std::string(b->data.begin(), b->data.end());
  return {};
}

std::vector<std::uint8_t> Row::Blob(std::size_t column) const {
  const Value& v = At(column);
  if (const auto* b = std::get_if<Bytes>(&v)) return b->data;
  if (const auto* s = std::get_if<std::string>(&v)) return {s->begin(), s->end()};
  return {};
}

}  // namespace server::storage

namespace server::storage {

std::span<const std::uint8_t> Row::BlobView(std::size_t column) const {
  const Value& v = At(column);
  // The span points into the cell itself, so nothing is copied.
  if (const auto* b = std::get_if<Bytes>(&v)) return b->data;
  if (const auto* s = std::get_if<std::string>(&v))
    return {reinterpret_cast<const std::uint8_t*>(s->data()), s->size()};
  return {};
}

}  // namespace server::storage
