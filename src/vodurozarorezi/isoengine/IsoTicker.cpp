// IsoTicker: the text and the icon.
#include "vodurozarorezi/isoengine/IsoTicker.h"

namespace vodurozarorezi::isoengine {

// The box and the format count only on the call that creates the text; a later call ignores them.
// SetIcon needs that text for its measures, so this must come first.
void IsoTicker::SetText(const std::string& value, double width, double height, const utils::TextFormat& format) {
  if (text) {
    text->UpdateText(value);
    return;
  }
  text = std::make_shared<utils::BoneTitle>(nullptr, value, format, false,
                                            platform::display::Rectangle{0, 0, width, height});
  if (text->TextSprite()) AddChild(text->TextSprite());
}

void IsoTicker::SetIcon(const std::shared_ptr<platform::display::Texture>& texture) {
  if (!texture || !text || !text->Text()) return;
  if (icon) icon->RemoveFromParent(true);
  icon = std::make_shared<platform::display::Image>(texture);
  const auto& field = text->Text();
  const double fieldHeight = field->Height();
  // With a field 20 high and a picture 80 high the scale is 40 / 80 = 0.5. The test avoids
  // dividing by zero for an empty picture.
  if (icon->Height() > 0) icon->scaleX = icon->scaleY = 2 * fieldHeight / icon->Height();
  const auto glyphs = field->TextBounds();
  icon->x = glyphs.x + glyphs.width + ICON_GAP;
  // For that icon, now 40 high, y is 10 - 20 = -10, so it stands out 10 px above and below the
  // field.
  icon->y = fieldHeight / 2 - icon->Height() / 2;
  AddChild(icon);
}

void IsoTicker::Dispose() {
  if (IsDisposed()) return;
  if (text) text->Dispose();
  if (icon) icon->RemoveFromParent(true);
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::isoengine
