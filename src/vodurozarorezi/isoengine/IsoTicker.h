// A floating label over the map: bitmap text fitted into a box, optionally followed by an icon.
// Its owner adds it to the map display's over sprite and moves it (rising gains, name tags,
// revive hints).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "vodurozarorezi/utils/BoneTitle.h"
#include "vodurozarorezi/utils/TextFormat.h"

namespace vodurozarorezi::isoengine {

class IsoTicker : public platform::display::Sprite {
 public:
  // Space between the text's glyphs and the icon, px.
  static constexpr double ICON_GAP = 5;

  explicit IsoTicker(bool isSmall = false) : IsSmall(isSmall) {}

  // Pixels risen so far (the owner counts them).
  std::int32_t TickerGoUp = 0;
  // Vertical start offset from the owner's position, set by the owner at the first placement.
  std::optional<double> StartY;
  bool IsSmall;

  // Null until the first SetText.
  const std::shared_ptr<utils::BoneTitle>& TickerText() const { return text; }
  const std::shared_ptr<platform::display::Image>& Icon() const { return icon; }

  // The first call makes the text in the box (0, 0, width, height) with the format; later calls
  // only change the text.
  void SetText(const std::string& value, double width = 0, double height = 0,
               const utils::TextFormat& format = utils::TextFormat{});
  // An icon twice as high as the text field, 5 px right of the glyphs, centred on the field.
  // Without a text it does nothing.
  void SetIcon(const std::shared_ptr<platform::display::Texture>& texture);
  // Disposes the text and the icon and leaves the parent; idempotent.
  void Dispose() override;

 private:
  std::shared_ptr<utils::BoneTitle> text;
  std::shared_ptr<platform::display::Image> icon;
};

}  // namespace vodurozarorezi::isoengine
