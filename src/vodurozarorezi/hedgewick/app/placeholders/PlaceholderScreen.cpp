/*
 * Builds the common layout from plain display objects. Build adds the back first and the two texts
 * after it, so that they are drawn on top, and makes both through Text, which other screens also
 * call for lines of their own.
 */
#include "vodurozarorezi/hedgewick/app/placeholders/PlaceholderScreen.h"

#include "platform/services/local/OverlayFont.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

using platform::services::local::OverlayFont;

std::shared_ptr<platform::display::TextField> PlaceholderScreen::Text(double width, double height,
                                                                      const std::string& text, double size) {
  // The text goes through Printable before it reaches the overlay font's field.
  auto field = std::make_shared<platform::display::TextField>(width, height, OverlayFont::Printable(text),
                                                              OverlayFont::Ensure(), size, 0xFFFFFF);
  field->SetHAlign(platform::display::HAlign::Center);
  field->SetVAlign(platform::display::VAlign::Center);
  field->touchable = false;
  return field;
}

void PlaceholderScreen::Build(platform::display::Sprite& into, double width, double height, std::uint32_t color,
                              const std::string& title, const std::string& help) {
  into.AddChild(std::make_shared<platform::display::Quad>(width, height, color));
  // Positions are fractions of the height: at 180 the title box spans 45 to 99 and the help box
  // 108 to 135.
  auto name = Text(width, height * 0.3, title, 32);
  name->y = height * 0.25;
  into.AddChild(name);
  auto line = Text(width, height * 0.15, help, 12);
  line->y = height * 0.6;
  into.AddChild(line);
}

}  // namespace vodurozarorezi::hedgewick::app::placeholders
