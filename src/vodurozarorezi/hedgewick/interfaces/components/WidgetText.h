// The language texts of the widgets and the number texts they show.
#pragma once

#include <string>

namespace vodurozarorezi::hedgewick::interfaces::components {

class WidgetText {
 public:
  // The language file's text of the key with "{0}" replaced by arg; "" for a missing key.
  static std::string Get(const std::string& key, const std::string& arg = {});
  // The shortest text that reads back as the value (1500 / 1000 gives "1.5", 3 gives "3");
  // "0" for not-a-number and infinities.
  static std::string Number(double value);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
