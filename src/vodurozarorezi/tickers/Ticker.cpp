// Building one toast: icon, text and back.
#include "vodurozarorezi/tickers/Ticker.h"

#include <algorithm>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::tickers {

using platform::display::Rectangle;

// Lays out the whole toast once: the icon is scaled to its limits, the text is fitted into the
// width left over, and the back is sized around both. The resulting box is kept in backBox, from
// which Tickers works out where the toast starts and rests. The style is dereferenced at once and
// must not be null.
Ticker::Ticker(std::string text, std::shared_ptr<platform::display::DisplayObject> icon, std::string soundId,
               std::shared_ptr<TickerStyle> style)
    : Text(std::move(text)), Icon(std::move(icon)), SoundId(std::move(soundId)), Style(std::move(style)) {
  const TickerStyle& s = *Style;
  double iconWidth = 0, iconHeight = 0;
  if (Icon) {
    const double largestWidth = s.IconWidth.value_or(s.Rect.width / 12);
    const double largestHeight = s.IconHeight.value_or(s.Rect.height / 5);
    const double w = Icon->Width(), h = Icon->Height();
    // The smaller ratio keeps the proportions and both limits. It multiplies the present scale
    // because the measured size already includes it: a 100 x 50 icon with limits 50 x 40 gets
    // min(0.5, 0.8) = 0.5. An icon without a size is left alone, which avoids a division by zero.
    if (w > 0 && h > 0) Icon->scaleX = Icon->scaleY = std::min(largestWidth / w, largestHeight / h) * Icon->scaleX;
    iconWidth = Icon->Width();
    iconHeight = Icon->Height();
    AddChild(Icon);
  }
  const Rectangle textRect{0, 0, s.Rect.width - iconWidth - s.IconPadding, s.Rect.height};
  TickerTextField = std::make_unique<utils::BoneTitle>(nullptr, Text, s.TextFormatStyle, false, textRect);
  TickerTextField->SetVAlign(platform::display::VAlign::Top);
  const auto& textSprite = TickerTextField->TextSprite();
  AddChild(textSprite);
  if (Icon) textSprite->x += iconWidth + s.IconPadding;

  if (s.Scale9Back) {
    // Each toast needs its own image, since the size and position set below differ from toast to
    // toast.
    Scale9Back = std::make_shared<platform::display::NineSliceImage>(s.Scale9Back->GetTexture(), s.Scale9Back->Grid(),
                                                                     s.Scale9Back->textureScale / 2);
    Scale9Back->color = s.Scale9Back->color;
  }
  const Rectangle b = TickerTextField->Text() ? TickerTextField->Text()->TextBounds() : Rectangle{};
  // An icon 40 wide, icon padding 5, text 200 wide and back padding 10 give 5 + 40 + 200 + 20 =
  // 265.
  const double backWidth = (Icon ? s.IconPadding : 0) + iconWidth + b.width + 2 * s.BackPadding;
  const double backHeight = std::max(iconHeight, b.height) + 2 * s.BackPadding;
  const double backX = b.x - s.BackPadding;
  const double backY = b.y - s.BackPadding;
  if (Scale9Back) {
    Scale9Back->SetSize(backWidth, backHeight);
    Scale9Back->x = backX;
    Scale9Back->y = backY;
    Scale9Back->touchable = false;
    // Index 0 puts the back behind the icon and text that were added earlier.
    AddChildAt(Scale9Back, 0);
  }
  // With a back 60 high, text 30 high and back padding 10 this is 30 - 15 - 10 = 5, which brings
  // the middle of the text onto the middle of the back.
  textSprite->y = backHeight / 2 - b.height / 2 - s.BackPadding;
  if (Icon) {
    Icon->x = backX + s.BackPadding;
    Icon->y = backY + backHeight / 2 - iconHeight / 2;
  }
  backBox = {backX, backY, backWidth, backHeight};
}

Ticker::~Ticker() = default;

double Ticker::TickerWidth() const { return backBox.width; }
double Ticker::TickerHeight() const { return backBox.height; }
double Ticker::TickerX() const { return backBox.x; }
double Ticker::TickerY() const { return backBox.y; }

void Ticker::TickerStarted() {
  if (!SoundId.empty()) sounds::SoundManager::getInstance()->playSound(SoundId);
}

void Ticker::Dispose() {
  if (IsDisposed()) return;
  platform::core::DetachAndDispose(Icon);
  platform::core::DisposeAndReset(TickerTextField);
  platform::core::DetachAndDispose(Scale9Back);
  StartTween.reset();
  EndTween.reset();
  // From here on Style is null, which is why GetTickersFromDirection tests it before reading the
  // direction.
  Style.reset();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::tickers
