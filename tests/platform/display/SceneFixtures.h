// Test fixtures shared by the rendering tests: a procedural atlas and small helpers.
#pragma once

#include <memory>
#include <string>

#include "platform/display/TextureAtlas.h"
#include "platform/image/PixelImage.h"

namespace display_test {

// A 64 x 64 atlas: four 32 x 32 squares (red, green, blue, white), each with a 2-pixel black
// border, and the regions "red", "green", "blue", "white", "trimmed" (the red square trimmed into
// a 40 x 40 frame), "rotated" (the left half of the green square, stored turned).
inline std::shared_ptr<platform::display::TextureAtlas> TestAtlas() {
  using platform::image::Rgba;
  platform::image::PixelImage img(64, 64);
  const Rgba colors[4] = {{230, 30, 30, 255}, {30, 200, 60, 255}, {40, 60, 230, 255}, {255, 255, 255, 255}};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      int q = (x / 32) + 2 * (y / 32);
      int lx = x % 32, ly = y % 32;
      bool border = lx < 2 || ly < 2 || lx >= 30 || ly >= 30;
      img.Set(x, y, border ? Rgba{0, 0, 0, 255} : colors[q]);
    }
  }
  // A yellow marker in the green square's top-left corner shows the rotation.
  for (int y = 2; y < 8; ++y)
    for (int x = 34; x < 40; ++x) img.Set(x, y, {250, 220, 0, 255});
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::FromImage(img));
  atlas->AddRegion("red", {0, 0, 32, 32});
  atlas->AddRegion("green", {32, 0, 32, 32});
  atlas->AddRegion("blue", {0, 32, 32, 32});
  atlas->AddRegion("white", {32, 32, 32, 32});
  atlas->AddRegion("trimmed", {0, 0, 32, 32}, platform::display::Rectangle{-4, -4, 40, 40});
  atlas->AddRegion("rotated", {32, 0, 32, 16}, std::nullopt, true);
  return atlas;
}

}  // namespace display_test
