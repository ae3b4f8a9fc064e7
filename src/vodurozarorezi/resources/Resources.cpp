// The string table.
#include "vodurozarorezi/resources/Resources.h"

#include <unordered_map>
#include <vector>

namespace vodurozarorezi::resources {
namespace {

struct Table {
  std::unordered_map<std::string, std::string> entries;
  std::shared_ptr<const platform::codec::XmlDocument> document;
};

Table& State() {
  static Table table;
  return table;
}

// Every "resource" element below the root, in document order: the key is its "name", the text
// its own text and CDATA children joined. Walked with a stack of its own, so that a deep file
// cannot exhaust the thread's.
void Collect(const platform::codec::XmlElement& root, std::unordered_map<std::string, std::string>& entries) {
  struct Level {
    std::vector<platform::codec::XmlElement> children;
    std::size_t next = 0;
  };
  std::vector<Level> stack;
  stack.push_back({root.Children(), 0});
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.children.size()) {
      stack.pop_back();
      continue;
    }
    const platform::codec::XmlElement element = level.children[level.next++];
    if (element.Name() == "resource") entries[element.Attribute("name")] = element.Text();
    stack.push_back({element.Children(), 0});
  }
}

class TableSource : public utils::ITextSource {
 public:
  std::string GetValue(const std::string& key) const override { return Resources::GetValue(key).value_or(""); }
};

}  // namespace

void Resources::Init(std::shared_ptr<const platform::codec::XmlDocument> languageXml) {
  Table& table = State();
  table.entries.clear();
  table.document = std::move(languageXml);
  if (table.document) Collect(table.document->Root(), table.entries);
}

std::optional<std::string> Resources::GetValue(const std::string& resName) {
  const Table& table = State();
  auto it = table.entries.find(resName);
  if (it == table.entries.end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<const platform::codec::XmlDocument> Resources::LanguageXml() { return State().document; }

std::shared_ptr<const utils::ITextSource> Resources::TextSource() {
  static const auto source = std::make_shared<TableSource>();
  return source;
}

}  // namespace vodurozarorezi::resources
