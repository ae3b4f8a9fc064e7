// The few pieces the overlays are made of: text in the overlay font, tappable buttons, panels
// and the modal shade that keeps touches from the game beneath.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextAlign.h"
#include "platform/display/TextField.h"

namespace platform::services::local {

struct OverlayColors {
  static constexpr std::uint32_t SHADE = 0x000000;
  static constexpr std::uint32_t PANEL = 0xF4F1E8;
  static constexpr std::uint32_t BORDER = 0x3A3F4B;
  static constexpr std::uint32_t TEXT = 0x22262E;
  static constexpr std::uint32_t BUTTON = 0x2F80ED;
  static constexpr std::uint32_t BUTTON_TEXT = 0xFFFFFF;
  static constexpr std::uint32_t SELECTED = 0xF2994A;
  static constexpr std::uint32_t MUTED = 0x8A8F99;
};

std::shared_ptr<display::TextField> MakeLabel(double width, double height, const std::string& text, double size,
                                              std::uint32_t color = OverlayColors::TEXT,
                                              display::HAlign align = display::HAlign::Center);

// A rectangle with a border, at 0, 0.
std::shared_ptr<display::Sprite> MakePanel(double width, double height, std::uint32_t color = OverlayColors::PANEL,
                                           std::uint32_t border = OverlayColors::BORDER);

// A panel centered in a layer of the given size.
std::shared_ptr<display::Sprite> MakeCenteredPanel(double layerWidth, double layerHeight, double width, double height);

// The full-screen shade; it takes every touch so the game beneath gets none.
std::shared_ptr<display::Quad> MakeShade(double width, double height, double alpha = 0.6);

// A button named `name` that calls onTap when a touch that began on it ends on it.
std::shared_ptr<display::Sprite> MakeButton(const std::string& name, const std::string& label, double width,
                                            double height, std::function<void()> onTap,
                                            std::uint32_t color = OverlayColors::BUTTON);

}  // namespace platform::services::local
