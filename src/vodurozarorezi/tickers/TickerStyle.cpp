// A toast style's release.
#include "vodurozarorezi/tickers/TickerStyle.h"

namespace vodurozarorezi::tickers {

void TickerStyle::Dispose() {
  Scale9Back.reset();
  AddTo.reset();
  TextFormatStyle = {};
  Rect = {};
}

}  // namespace vodurozarorezi::tickers
