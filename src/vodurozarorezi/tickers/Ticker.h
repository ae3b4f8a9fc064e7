// One toast: a line of bone-fitted text with an optional icon on its left, on a stretchable back
// that wraps both with the style's back padding, both centred vertically. Where it slides from
// and where it rests are set by Tickers when it is shown.
#pragma once

#include <memory>
#include <string>

#include "platform/display/NineSliceImage.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "vodurozarorezi/tickers/TickerStyle.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::tickers {

class Ticker : public platform::display::Sprite {
 public:
  Ticker(std::string text, std::shared_ptr<platform::display::DisplayObject> icon, std::string soundId,
         std::shared_ptr<TickerStyle> style);
  ~Ticker() override;

  std::string Text;
  std::shared_ptr<platform::display::DisplayObject> Icon;
  std::string SoundId;  // empty: no sound
  std::shared_ptr<TickerStyle> Style;
  double StartX = 0, StartY = 0;  // off screen
  double EndX = 0, EndY = 0;      // at rest
  std::shared_ptr<platform::tween::Tween> StartTween, EndTween;
  std::unique_ptr<utils::BoneTitle> TickerTextField;
  std::shared_ptr<platform::display::NineSliceImage> Scale9Back;

  // The back's box in the toast's coordinates.
  double TickerWidth() const;
  double TickerHeight() const;
  double TickerX() const;
  double TickerY() const;

  // Plays the toast's sound, when it has one.
  void TickerStarted();
  void Dispose() override;

 private:
  friend class Tickers;
  double slideOutAt = 0;  // the juggler's time at which the slide-out begins
  platform::display::Rectangle backBox;
};

}  // namespace vodurozarorezi::tickers
