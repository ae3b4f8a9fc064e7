// Copying one member of an encoded object out as a value of its own.
#include "platform/codec/detail/Amf3MemberExtractor.h"

#include "platform/codec/Amf3Member.h"
#include "platform/codec/detail/Amf3Markers.h"

namespace platform::codec {

namespace {
// Far deeper than any value the reader accepts; only keeps the walk off the end of the stack.
constexpr int MAX_DEPTH = 4096;
}  // namespace

// Copies one sealed member of an encoded AMF 3 object into a byte array of its own. The walk first
// runs silently through the traits and the members ahead of the wanted one, filling the string,
// traits and object tables; Member then sets writing, and the same walk copies as it reads.
// Strings and traits defined before that point are written out in full at their first use, and
// references are renumbered to the output's own tables. A reference to an object outside the
// copied value cannot be carried over and gives nullopt.
std::optional<ByteArray> ExtractAmf3Member(std::span<const std::uint8_t> object, std::string_view member) {
  return detail::Amf3MemberExtractor(object).Member(member);
}

namespace detail {

// Good for one call on each instance, since pos, the tables and out are not reset. The outer
// header is read here rather than through Object, because its member names have to be compared
// with the wanted one.
std::optional<ByteArray> Amf3MemberExtractor::Member(std::string_view name) {
  std::uint32_t header = 0;
  if (in.empty() || in[pos++] != amf3::OBJECT || !ReadU29(header)) return std::nullopt;
  if ((header & 0x07) != 0x03) return std::nullopt;  // a reference, or externalizable
  ++objects;
  Traits t;
  t.dynamic = (header & 0x08) != 0;
  if (!String(&t.className)) return std::nullopt;
  std::optional<std::size_t> wanted;
  for (std::size_t i = 0, n = header >> 4; i < n; ++i) {
    std::int64_t index = EMPTY;
    if (!String(&index)) return std::nullopt;
    // The first match wins if a name repeats. The loop still runs to the end, as all the names
    // have to enter the tables.
    if (!wanted && Text(index) == name) wanted = i;
    t.members.push_back(index);
  }
  if (!wanted) return std::nullopt;
  traits.push_back(std::move(t));
  traitsOut.push_back(-1);
  for (std::size_t i = 0; i < *wanted; ++i)
    if (!Value(1)) return std::nullopt;
  // With 5 objects counted here, the copied value's first object is number 5 in the input and 0 in
  // the output.
  objectsBefore = objects;
  writing = true;
  out.reserve(in.size() - pos);
  if (!Value(1)) return std::nullopt;
  return std::move(out);
}

// On success pos is just past the value. An unknown marker goes through Reference like the
// remaining table kinds and is then refused by the second switch.
bool Amf3MemberExtractor::Value(int depth) {
  if (depth > MAX_DEPTH || pos >= in.size()) return false;
  const std::uint8_t marker = in[pos];
  if (!Byte()) return false;
  std::uint32_t header = 0;
  bool inlined = false;
  switch (marker) {
    case amf3::UNDEFINED:
    case amf3::NULL_MARKER:
    case amf3::FALSE_MARKER:
    case amf3::TRUE_MARKER: return true;
    case amf3::INTEGER: {
      const std::size_t at = pos;
      if (!ReadU29(header)) return false;
      if (writing)
        out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(at),
                   in.begin() + static_cast<std::ptrdiff_t>(pos));
      return true;
    }
    case amf3::DOUBLE: return Skip(8);
    case amf3::STRING: return String();
    case amf3::OBJECT: return Object(depth);
    case amf3::ARRAY: return Array(depth);
    default: break;
  }
  if (!Reference(header, inlined)) return false;
  if (!inlined) return true;
  const std::size_t count = header >> 1;
  switch (marker) {
    case amf3::DATE: return Skip(8);
    case amf3::XML:
    case amf3::XML_DOC:
    case amf3::BYTE_ARRAY: return Skip(count);
    case amf3::VECTOR_INT:
    // The byte ahead of the items is not part of count: three ints take 1 + 12 bytes.
    case amf3::VECTOR_UINT: return Byte() && Skip(count * 4);
    case amf3::VECTOR_DOUBLE: return Byte() && Skip(count * 8);
    case amf3::VECTOR_OBJECT:
      if (!Byte() || !String()) return false;
      // A huge count ends early, since each item takes at least its marker byte and Value fails at
      // the end of the input.
      for (std::size_t i = 0; i < count; ++i)
        if (!Value(depth + 1)) return false;
      return true;
    case amf3::DICTIONARY:
      if (!Byte()) return false;
      for (std::size_t i = 0; i < count; ++i)
        if (!Value(depth + 1) || !Value(depth + 1)) return false;
      return true;
    default: return false;
  }
}

bool Amf3MemberExtractor::Object(int depth) {
  std::uint32_t header = 0;
  bool inlined = false;
  // The traits share the object's U29, so an inline one is written here.
  if (!Reference(header, inlined, false)) return false;
  if (!inlined) return true;
  std::size_t index = 0;
  // From the lowest bit up: inline object, inline traits, externalizable, dynamic, then the sealed
  // count. 0x2B is thus an inline dynamic object with two sealed members.
  if ((header & 0x02) == 0) {
    index = header >> 2;
    if (index >= traits.size()) return false;
    if (writing) WriteTraits(index);
  } else {
    if ((header & 0x04) != 0) return false;  // externalizable: its body has no format to walk
    if (writing) WriteU29(header);
    Traits t;
    t.dynamic = (header & 0x08) != 0;
    if (!String(&t.className)) return false;
    for (std::size_t i = 0, n = header >> 4; i < n; ++i) {
      std::int64_t name = EMPTY;
      if (!String(&name)) return false;
      t.members.push_back(name);
    }
    index = traits.size();
    // Entered before the members are walked, so that a nested object of the same class can refer
    // to it.
    traits.push_back(std::move(t));
    traitsOut.push_back(writing ? traitsWritten++ : -1);
  }
  // Both facts are copied out, because a nested object may append to traits and move its entries,
  // which would leave a reference to one dangling.
  const std::size_t sealed = traits[index].members.size();
  const bool dynamic = traits[index].dynamic;
  for (std::size_t i = 0; i < sealed; ++i)
    if (!Value(depth + 1)) return false;
  while (dynamic) {
    std::int64_t name = EMPTY;
    if (!String(&name)) return false;
    if (name == EMPTY) break;
    if (!Value(depth + 1)) return false;
  }
  return true;
}

bool Amf3MemberExtractor::Array(int depth) {
  std::uint32_t header = 0;
  bool inlined = false;
  if (!Reference(header, inlined)) return false;
  if (!inlined) return true;
  for (;;) {
    std::int64_t key = EMPTY;
    if (!String(&key)) return false;
    if (key == EMPTY) break;
    if (!Value(depth + 1)) return false;
  }
  for (std::size_t i = 0, n = header >> 1; i < n; ++i)
    if (!Value(depth + 1)) return false;
  return true;
}

bool Amf3MemberExtractor::Reference(std::uint32_t& header, bool& inlined, bool writeInline) {
  if (!ReadU29(header)) return false;
  inlined = (header & 1) != 0;
  if (inlined) {
    ++objects;
    if (writing && writeInline) WriteU29(header);
    return true;
  }
  const std::size_t index = header >> 1;
  if (index >= objects) return false;
  if (!writing) return true;
  if (index < objectsBefore) return false;  // an object outside the copied value
  // With objectsBefore 5, an input U29 of 14 is index 7 and is written as (7 - 5) << 1, which is
  // 4.
  WriteU29(static_cast<std::uint32_t>(index - objectsBefore) << 1);
  return true;
}

bool Amf3MemberExtractor::String(std::int64_t* index) {
  std::uint32_t header = 0;
  if (!ReadU29(header)) return false;
  // A header of 1 is the empty string: it takes no table slot and leaves found at EMPTY.
  std::int64_t found = EMPTY;
  if ((header & 1) == 0) {
    found = header >> 1;
    if (found >= static_cast<std::int64_t>(strings.size())) return false;
  } else if (header > 1) {
    const std::size_t length = header >> 1;
    if (length > in.size() - pos) return false;
    found = static_cast<std::int64_t>(strings.size());
    strings.emplace_back(pos, length);
    stringOut.push_back(-1);
    pos += length;
  }
  if (writing) WriteString(found);
  if (index) *index = found;
  return true;
}

void Amf3MemberExtractor::WriteString(std::int64_t index) {
  if (index == EMPTY) {
    out.push_back(0x01);
    return;
  }
  // Whichever form the input used, the first use in the output writes the text and takes the next
  // number, and later uses refer to it.
  auto& written = stringOut[static_cast<std::size_t>(index)];
  if (written >= 0) {
    WriteU29(static_cast<std::uint32_t>(written) << 1);
    return;
  }
  written = stringsWritten++;
  const auto [offset, length] = strings[static_cast<std::size_t>(index)];
  WriteU29(static_cast<std::uint32_t>(length << 1 | 1));
  out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(offset),
             in.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

void Amf3MemberExtractor::WriteTraits(std::size_t index) {
  if (traitsOut[index] >= 0) {
    WriteU29(static_cast<std::uint32_t>(traitsOut[index]) << 2 | 1);
    return;
  }
  traitsOut[index] = traitsWritten++;
  const Traits& t = traits[index];
  WriteU29(static_cast<std::uint32_t>(t.members.size() << 4 | (t.dynamic ? 0x08 : 0) | 0x03));
  WriteString(t.className);
  for (auto name : t.members) WriteString(name);
}

std::string_view Amf3MemberExtractor::Text(std::int64_t index) const {
  if (index == EMPTY) return {};
  const auto [offset, length] = strings[static_cast<std::size_t>(index)];
  return {reinterpret_cast<const char*>(in.data() + offset), length};
}

// The first three bytes give seven bits each, with the top bit saying that more follows, and a
// fourth gives all eight: 29 bits at most. 0x81 0x00 reads as 128.
bool Amf3MemberExtractor::ReadU29(std::uint32_t& v) {
  v = 0;
  for (int i = 0; i < 4; ++i) {
    if (pos >= in.size()) return false;
    const std::uint8_t b = in[pos++];
    if (i == 3) {
      v = (v << 8) | b;
      return true;
    }
    v = (v << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) return true;
  }
  return true;
}

bool Amf3MemberExtractor::Skip(std::size_t n) {
  if (n > in.size() - pos) return false;
  if (writing)
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(pos),
               in.begin() + static_cast<std::ptrdiff_t>(pos + n));
  pos += n;
  return true;
}

bool Amf3MemberExtractor::Byte() { return Skip(1); }

// Writes the shortest form that ReadU29 takes back: 300 becomes 0x82 0x2C. The mask keeps the 29
// bits that four bytes can hold.
void Amf3MemberExtractor::WriteU29(std::uint32_t v) {
  v &= 0x1FFFFFFF;
  if (v < 0x80) {
    out.push_back(static_cast<std::uint8_t>(v));
  } else if (v < 0x4000) {
    out.push_back(static_cast<std::uint8_t>((v >> 7) | 0x80));
    out.push_back(static_cast<std::uint8_t>(v & 0x7F));
  } else if (v < 0x200000) {
    out.push_back(static_cast<std::uint8_t>((v >> 14) | 0x80));
    out.push_back(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
    out.push_back(static_cast<std::uint8_t>(v & 0x7F));
  } else {
    out.push_back(static_cast<std::uint8_t>((v >> 22) | 0x80));
    out.push_back(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
    out.push_back(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
}

}  // namespace detail
}  // namespace platform::codec
