// The service that shows toasts: named styles, a queue of toasts waiting for room, and the toasts
// on screen, with at most MaxSameTime toasts of one direction on screen at once. A "top_center"
// toast slides in from above the top edge with an elastic ease, rests AppearTime seconds under
// the toasts that stay longer, and slides back out; its place frees when its slide-out begins and
// it is released when that ends. Toasts move on the frame loop's juggler, not the game clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Rectangle.h"
#include "vodurozarorezi/tickers/Ticker.h"
#include "vodurozarorezi/tickers/TickerDirection.h"
#include "vodurozarorezi/tickers/TickerStyle.h"
#include "vodurozarorezi/utils/TextFormat.h"

namespace vodurozarorezi::tickers {

class Tickers {
 public:
  // Made on first use.
  static Tickers* getInstance();

  // Appends a style; a later style of the same name is never found.
  std::shared_ptr<TickerStyle> CreateTickerStyle(
      const std::string& name, const std::shared_ptr<platform::display::DisplayObjectContainer>& addTo,
      const std::shared_ptr<platform::display::NineSliceImage>& scale9Back, const utils::TextFormat& textFormat,
      const platform::display::Rectangle& rect,
      const std::string& tickerDirection = TickerDirection::DIRECTION_TOP_CENTER, int tickerMaxSameTime = 2);
  // Builds the toast at once with the first style of that name and queues it. A style that was
  // never made is the caller's error (std::logic_error).
  void ShowTicker(const std::string& text, const std::string& styleName,
                  std::shared_ptr<platform::display::DisplayObject> icon = nullptr, const std::string& soundId = "");
  // The toasts on screen of a direction, in the order they were shown.
  std::vector<std::shared_ptr<Ticker>> GetTickersFromDirection(const std::string& direction) const;
  const std::vector<std::shared_ptr<Ticker>>& Waiting() const { return waiting; }
  // Releases every style and waiting toast and drops the instance; toasts on screen finish.
  void Dispose();

 private:
  std::shared_ptr<TickerStyle> FindStyle(const std::string& name) const;
  void ShowNext();
  void Show(const std::shared_ptr<Ticker>& ticker);
  void SlideOutBegan(const std::shared_ptr<Ticker>& ticker);

  std::vector<std::shared_ptr<TickerStyle>> styles;
  std::vector<std::shared_ptr<Ticker>> waiting;
  std::vector<std::shared_ptr<Ticker>> onScreen;
  bool showing = false;
  bool disposed = false;
};

}  // namespace vodurozarorezi::tickers
