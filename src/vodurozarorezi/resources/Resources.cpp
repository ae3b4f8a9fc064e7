// The string table.
#include "vodurozarorezi/resources/Resources.h"

#include <pugixml.hpp>
#include <unordered_map>

namespace vodurozarorezi::resources {
namespace {

struct Table {
  std::unordered_map<std::string, std::string> entries;
  std::shared_ptr<const pugi::xml_document> document;
};

Table& State() {
  static Table table;
  return table;
}

// The element's own text: its text and CDATA children joined.
std::string TextOf(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node child : element.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  }
  return text;
}

class TableSource : public utils::ITextSource {
 public:
  std::string GetValue(const std::string& key) const override { return Resources::GetValue(key).value_or(""); }
};

}  // namespace

void Resources::Init(std::shared_ptr<const pugi::xml_document> languageXml) {
  Table& table = State();
  table.entries.clear();
  table.document = std::move(languageXml);
  if (!table.document) return;
  struct Walker : pugi::xml_tree_walker {
    std::unordered_map<std::string, std::string>* entries = nullptr;
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_element && std::string(node.name()) == "resource")
        (*entries)[node.attribute("name").as_string()] = TextOf(node);
      return true;
    }
  } walker;
  walker.entries = &table.entries;
  table.document->document_element().traverse(walker);
}

std::optional<std::string> Resources::GetValue(const std::string& resName) {
  const Table& table = State();
  auto it = table.entries.find(resName);
  if (it == table.entries.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<const pugi::xml_document> Resources::LanguageXml() { return State().document; }

std::shared_ptr<const utils::ITextSource> Resources::TextSource() {
  static const auto source = std::make_shared<TableSource>();
  return source;
}

}  // namespace vodurozarorezi::resources
