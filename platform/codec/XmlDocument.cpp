// XML documents over pugixml.
#include "platform/codec/XmlDocument.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>
#include <stdexcept>

namespace platform::codec {
namespace {
// Reads and edits a pugixml tree that documents and elements share. An XmlElement pairs the tree's
// shared pointer with a raw node handle, which Node wraps again for each use, and child lookups
// pass the same owner on. The attribute readers go through RawAttribute, where null means missing,
// and the typed ones turn unreadable text into the fallback. SetAttribute changes the tree in
// place, so copies of the document and elements already handed out see the new value.
pugi::xml_node Node(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

// The type test skips text, comments and other nodes that are not elements, even when an empty
// name matches anything.
bool NameMatches(const pugi::xml_node& n, std::string_view name) {
  return n.type() == pugi::node_element && (name.empty() || name == n.name());
}
}  // namespace

std::string XmlElement::Name() const { return Empty() ? std::string() : Node(node).name(); }

XmlElement XmlElement::Child(std::string_view name) const {
  if (Empty()) return {};
  for (auto c : Node(node).children())
    if (NameMatches(c, name)) return XmlElement(owner, c.internal_object());
  return {};
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
  std::vector<XmlElement> out;
  if (Empty()) return out;
  for (auto c : Node(node).children())
    if (NameMatches(c, name)) out.push_back(XmlElement(owner, c.internal_object()));
  return out;
}

std::string XmlElement::Text() const {
  std::string text;
  if (Empty()) return text;
  // Only direct children count, so <a>x<b>y</b>z</a> gives "xz" for a.
  for (auto c : Node(node).children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
  return text;
}

std::size_t XmlElement::Offset() const {
  // pugixml reports an unknown offset as a negative number, which becomes 0 here.
  std::ptrdiff_t at = Empty() ? -1 : Node(node).offset_debug();
  return at < 0 ? 0 : static_cast<std::size_t>(at);
}

// The pointer leads into the tree, so callers copy or parse it at once. An attribute with an empty
// value gives "" and not null, and so counts as present.
const char* XmlElement::RawAttribute(std::string_view name) const {
  if (Empty()) return nullptr;
  for (auto a : Node(node).attributes())
    if (name == a.name()) return a.value();
  return nullptr;
}

bool XmlElement::HasAttribute(std::string_view name) const { return RawAttribute(name) != nullptr; }

std::string XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
  const char* v = RawAttribute(name);
  return v ? std::string(v) : std::string(fallback);
}

std::int32_t XmlElement::AttributeInt(std::string_view name, std::int32_t fallback) const {
  const char* v = RawAttribute(name);
  if (!v) return fallback;
  std::int32_t out;
  const char* end = v + std::strlen(v);
  // Requiring p == end refuses "12px"; an empty value, a leading space or plus sign, and
  // 3000000000 fail in from_chars itself. The variable out has no initial value, so it is read
  // only after these checks.
  auto [p, ec] = std::from_chars(v, end, out);
  return ec == std::errc() && p == end && p != v ? out : fallback;
}

double XmlElement::AttributeDouble(std::string_view name, double fallback) const {
  const char* v = RawAttribute(name);
  if (!v) return fallback;
  double out;
  const char* end = v + std::strlen(v);
  // Besides plain decimals, from_chars reads exponents such as "1e3" and the words "inf" and
  // "nan", whatever the locale.
  auto [p, ec] = std::from_chars(v, end, out);
  return ec == std::errc() && p == end && p != v ? out : fallback;
}

bool XmlElement::AttributeBool(std::string_view name, bool fallback) const {
  const char* v = RawAttribute(name);
  if (!v) return fallback;
  std::string_view s(v);
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  return fallback;
}

core::Result<XmlDocument> XmlDocument::Parse(std::string_view text) {
  auto tree = std::make_shared<pugi::xml_document>();
  // load_buffer parses a copy of its own, so the tree does not depend on the caller's text
  // afterwards.
  pugi::xml_parse_result r = tree->load_buffer(text.data(), text.size());
  if (!r) {
    std::size_t offset = static_cast<std::size_t>(r.offset);
    std::size_t line = 1, column = 1;
    for (std::size_t k = 0; k < offset && k < text.size(); ++k) {
      if (text[k] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return core::Error{"xml: " + std::string(r.description()) + " at line " + std::to_string(line) + ", column " +
                           std::to_string(column),
                       offset};
  }
  if (!tree->document_element()) return core::Error{"xml: no root element", 0};
  XmlDocument d;
  d.doc = std::move(tree);
  return d;
}

XmlElement XmlDocument::Root() const {
  auto* d = static_cast<const pugi::xml_document*>(doc.get());
  return d ? XmlElement(doc, d->document_element().internal_object()) : XmlElement();
}

void XmlDocument::SetAttribute(const XmlElement& element, std::string_view name, std::string_view value) {
  // Owners are compared by tree, so an element obtained from a copy of this document is accepted.
  if (element.Empty() || element.owner != doc) throw std::logic_error("xml: an element of another document");
  pugi::xml_node n = Node(element.node);
  // pugixml takes zero-terminated strings, which a string_view does not promise, so name and value
  // are copied first.
  const std::string key(name);
  pugi::xml_attribute attribute = n.attribute(key.c_str());
  if (!attribute) attribute = n.append_attribute(key.c_str());
  attribute.set_value(std::string(value).c_str());
}

}  // namespace platform::codec
