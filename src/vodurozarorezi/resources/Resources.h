// The string table of the running game: the texts of one language file by key. A language file
// is a "lang" root with "resource" entries: the attribute "name" is the key, the element's text
// is the text (an entry with xsi:nil="true" and no content has the empty text).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/utils/ITextSource.h"

namespace vodurozarorezi::resources {

class Resources {
 public:
  // Replaces the table with the entries of every "resource" element below the root, in
  // document order; a key that occurs twice keeps its last text. A null document gives an
  // empty table.
  static void Init(std::shared_ptr<const platform::codec::XmlDocument> languageXml);
  // The text of a key; nothing for a key the loaded file does not hold.
  static std::optional<std::string> GetValue(const std::string& resName);
  // The document of the last Init.
  static std::shared_ptr<const platform::codec::XmlDocument> LanguageXml();
  // The table as a text source for the utilities (a missing key gives the empty text).
  static std::shared_ptr<const utils::ITextSource> TextSource();
};

}  // namespace vodurozarorezi::resources
