// The escaping of the inbox notification fields: a character below 256 that is not a letter, a
// digit or one of @*_+-./ becomes "%XX", a larger one "%uXXXX" (UTF-16 units), so that no field
// holds a ";". Texts are UTF-8 on both sides.
#pragma once

#include <string>
#include <string_view>

namespace vodurozarorezi::socketwire {

class TextEscape {
 public:
  static std::string Escape(std::string_view utf8);
  // A "%" that does not start a whole escape stays as it is. Invalid UTF-8 and unpaired
  // surrogates become U+FFFD.
  static std::string Unescape(std::string_view escaped);
};

}  // namespace vodurozarorezi::socketwire
