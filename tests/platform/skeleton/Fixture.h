// The fixture skeleton of the skeleton tests and a factory with a small solid-colour atlas
// ("red", "green", "blue", 16 x 16 each) made without GL.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace skeleton_test {

// Builds what the skeleton tests run on, each call making new objects so that one test can dispose
// or swap them without touching another. File text is parsed into skeleton data, coloured pixels
// become an atlas, and the factory gets both under fixed names. A file that cannot be opened reads
// as empty text.
inline std::string ReadFile(const std::string& name) {
  std::ifstream in(std::string(HW_TEST_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::shared_ptr<platform::skeleton::SkeletonData> FixtureData() {
  auto result = platform::skeleton::SkeletonData::Parse(ReadFile("fixture.json"));
  // Throwing puts the parser's message into the test output and keeps callers from getting null
  // data.
  if (!result) throw std::runtime_error(result.Error().message);
  return result.Value();
}

inline std::shared_ptr<platform::display::TextureAtlas> FixtureAtlas() {
  using platform::image::PixelImage;
  using platform::image::Rgba;
  PixelImage pixels(48, 16);
  const Rgba colors[] = {{220, 40, 40, 255}, {40, 200, 60, 255}, {40, 80, 220, 255}};
  // x / 16 picks the colour: columns 0 to 15 give 0, 16 to 31 give 1 and 32 to 47 give 2, matching
  // the regions below.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) pixels.Set(x, y, colors[x / 16]);
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::FromImage(pixels));
  atlas->AddRegion("red", {0, 0, 16, 16});
  atlas->AddRegion("green", {16, 0, 16, 16});
  atlas->AddRegion("blue", {32, 0, 16, 16});
  return atlas;
}

inline std::shared_ptr<platform::skeleton::SkeletonFactory> FixtureFactory() {
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(FixtureData(), "skeleton");
  factory->AddTextureAtlas(FixtureAtlas(), "texture");
  return factory;
}

}  // namespace skeleton_test
