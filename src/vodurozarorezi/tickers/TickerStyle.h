// How one kind of toast looks and moves: where it is added, its back (only the template's
// nine-slice texture and texture scale are used, so the template may be released once the style
// exists), its text format, the largest area of its content, its direction, how many of its
// direction may be on screen at once, and its timings and paddings.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Rectangle.h"
#include "vodurozarorezi/utils/TextFormat.h"

namespace vodurozarorezi::tickers {

class TickerStyle {
 public:
  std::string Name;
  std::weak_ptr<platform::display::DisplayObjectContainer> AddTo;
  // The template's settings, copied when the style is made.
  std::shared_ptr<platform::display::NineSliceImage> Scale9Back;
  utils::TextFormat TextFormatStyle;
  platform::display::Rectangle Rect;
  std::string Direction;
  int MaxSameTime = 2;
  double AppearTime = 3;      // seconds at rest
  double TransitionTime = 1;  // seconds of each slide
  double IconPadding = 5;
  std::optional<double> IconWidth;   // not set: Rect.width / 12
  std::optional<double> IconHeight;  // not set: Rect.height / 5
  double BackPadding = 10;

  // Drops the references to the back, the container and the format.
  void Dispose();
};

}  // namespace vodurozarorezi::tickers
