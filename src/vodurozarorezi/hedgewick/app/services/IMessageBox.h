// The message pop-up as the root uses it: a text from the language file and an icon type 0..4.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::app::services {

class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  virtual void Show(const std::string& textKey, int iconType) = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
