// A small season skeleton and atlas for the map tests: "MapAsset" with the bones "A" (an image
// pivoted at 20, 30), "B" (the child armature "B", placed at 3, -4), "Big" (A's image on a bone
// scaled 2) and "Empty" (no slot), after the added root bone; and the ground picture
// "Maps/GrassGround01".
#pragma once

#include <memory>
#include <stdexcept>

#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace vodurozarorezi::isoengine::fixture {

inline const char* MAP_SKELETON = R"({
  "format": "hw-skeleton", "version": 1,
  "armatures": [
    { "name": "MapAsset",
      "bones": [
        { "name": "root" },
        { "name": "A", "parent": "root" },
        { "name": "B", "parent": "root" },
        { "name": "Big", "parent": "root", "transform": { "scaleX": 2, "scaleY": 2 } },
        { "name": "Empty", "parent": "root" } ],
      "slots": [
        { "name": "A", "bone": "A", "displays": [ { "type": "image", "name": "a", "pivot": { "x": 20, "y": 30 } } ] },
        { "name": "B", "bone": "B", "displays": [ { "type": "armature", "name": "B", "transform": { "x": 3, "y": -4 } } ] },
        { "name": "Big", "bone": "Big", "displays": [ { "type": "image", "name": "a", "pivot": { "x": 20, "y": 30 } } ] } ] },
    { "name": "B",
      "bones": [ { "name": "sail", "transform": { "x": -10, "y": -50 } } ],
      "slots": [ { "name": "sail", "bone": "sail", "displays": [ { "type": "image", "name": "b" } ] } ],
      "animations": [ { "name": "turn", "duration": 24, "playTimes": 0,
        "bones": [ { "bone": "sail", "frames": [ { "frame": 0 }, { "frame": 24, "rotation": 360 } ] } ] } ],
      "defaultAnimation": "turn" }
  ] })";

inline std::shared_ptr<platform::display::TextureAtlas> MapAtlas() {
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::Headless(256, 256));
  atlas->AddRegion("a", {0, 0, 40, 60});
  atlas->AddRegion("b", {64, 0, 30, 20});
  atlas->AddRegion("Maps/GrassGround01", {128, 0, 128, 128});
  return atlas;
}

inline std::shared_ptr<platform::skeleton::SkeletonFactory> MapFactory() {
  auto data = platform::skeleton::SkeletonData::Parse(MAP_SKELETON);
  if (!data) throw std::runtime_error(data.Error().message);
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(data.Value(), "skeleton");
  factory->AddTextureAtlas(MapAtlas(), "texture");
  return factory;
}

}  // namespace vodurozarorezi::isoengine::fixture
