// A parsed XML document (pugixml underneath) with element and attribute access that falls back
// to defaults, for reading the game's files, and the few edits a reader needs (an attribute set
// on an element of its own document). Elements keep their document alive; copies of a document
// share one tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace platform::codec {

class XmlElement {
 public:
  XmlElement() = default;

  bool Empty() const { return node == nullptr; }
  explicit operator bool() const { return !Empty(); }
  std::string Name() const;
  // The first child element of that name (any name when empty); an empty element when none.
  XmlElement Child(std::string_view name = {}) const;
  std::vector<XmlElement> Children(std::string_view name = {}) const;
  // The text inside the element: its text and CDATA children joined, in order.
  std::string Text() const;
  // Where the element's name stands in the parsed text, for error messages (0 when not known).
  std::size_t Offset() const;

  bool HasAttribute(std::string_view name) const;
  std::string Attribute(std::string_view name, std::string_view fallback = {}) const;
  // The fallback when the attribute is missing or does not read wholly as the type.
  std::int32_t AttributeInt(std::string_view name, std::int32_t fallback = 0) const;
  double AttributeDouble(std::string_view name, double fallback = 0) const;
  // "true"/"1" and "false"/"0".
  bool AttributeBool(std::string_view name, bool fallback = false) const;

 private:
  friend class XmlDocument;
  XmlElement(std::shared_ptr<const void> owner, pugi::xml_node_struct* node) : owner(std::move(owner)), node(node) {}
  const char* RawAttribute(std::string_view name) const;

  std::shared_ptr<const void> owner;
  pugi::xml_node_struct* node = nullptr;
};

class XmlDocument {
 public:
  // Errors carry the byte offset; the message also gives line and column.
  static core::Result<XmlDocument> Parse(std::string_view text);
  // The document element; empty for a document that was never parsed.
  XmlElement Root() const;

  // Sets (or adds) an attribute of an element of this document; an element of another document
  // is a programming error (std::logic_error).
  void SetAttribute(const XmlElement& element, std::string_view name, std::string_view value);

 private:
  std::shared_ptr<const void> doc;
};

}  // namespace platform::codec
