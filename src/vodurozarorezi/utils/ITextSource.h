// Where localized texts come from: the language file's value of a key. The localization
// class implements it; tests give a table of their own.
#pragma once

#include <string>

namespace vodurozarorezi::utils {

class ITextSource {
 public:
  virtual ~ITextSource() = default;
  virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace vodurozarorezi::utils
