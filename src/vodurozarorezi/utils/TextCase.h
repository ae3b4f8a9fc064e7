// Upper-casing of interface texts in the game's eight languages: ASCII, the Latin-1 and Latin
// Extended-A letters of the European languages, and Cyrillic; other characters (Chinese,
// signs, "ß") stay as they are. Invalid UTF-8 is copied unchanged.
#pragma once

#include <string>
#include <string_view>

namespace vodurozarorezi::utils {

class TextCase {
 public:
  static std::string ToUpper(std::string_view text);
};

}  // namespace vodurozarorezi::utils
