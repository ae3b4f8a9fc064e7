// A small map for the view, map display and mover tests, and a walking armature.
//
// The map: TileWidth 64, TileHeight 32, angle 2, border 1, layers "collision" (collision type),
// "background" and "foreground" (standard). Textures, in this order: "A" a still picture 40 x 60
// pivoted at its centre, "B" the animated child armature "B", "Fence01" and "Fence02" (A's
// picture). Cells are set by texture name per layer before Init.
//
// The walker: armature "Walker" whose first animation "Front" (12 frames at 24 fps, 500 ms)
// carries "JumpStart" at frame 3 (125 ms) and "JumpEnd" at frame 9 (375 ms), then the other four
// walk names; armature "Plain" without hop events, first animation "FrontLeftStill" (36 frames).
// Both show a trimmed picture (frame offset -4, -6) and an untrimmed one.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"
#include "vodurozarorezi/isoengine/IsoLayerType.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"

namespace vodurozarorezi::isoengine::fixture {

struct Cells {
  std::string layer;
  std::vector<std::pair<int, int>> cells;
  std::string texture;
};

inline const char* VIEW_MAP_SKELETON = R"({
  "format": "hw-skeleton", "version": 1,
  "armatures": [
    { "name": "MapAsset",
      "bones": [ { "name": "A" }, { "name": "B" }, { "name": "Fence01" }, { "name": "Fence02" } ],
      "slots": [
        { "name": "A", "bone": "A", "displays": [ { "type": "image", "name": "a", "pivot": { "x": 20, "y": 30 } } ] },
        { "name": "B", "bone": "B", "displays": [ { "type": "armature", "name": "B" } ] },
        { "name": "Fence01", "bone": "Fence01", "displays": [ { "type": "image", "name": "a", "pivot": { "x": 20, "y": 30 } } ] },
        { "name": "Fence02", "bone": "Fence02", "displays": [ { "type": "image", "name": "a", "pivot": { "x": 20, "y": 30 } } ] } ] },
    { "name": "B",
      "bones": [ { "name": "sail", "transform": { "x": -10, "y": -50 } } ],
      "slots": [ { "name": "sail", "bone": "sail", "displays": [ { "type": "image", "name": "b" } ] } ],
      "animations": [ { "name": "turn", "duration": 24, "playTimes": 0,
        "bones": [ { "bone": "sail", "frames": [ { "frame": 0 }, { "frame": 24, "rotation": 360 } ] } ] } ],
      "defaultAnimation": "turn" }
  ] })";

inline std::shared_ptr<platform::skeleton::SkeletonFactory> ViewMapFactory() {
  auto data = platform::skeleton::SkeletonData::Parse(VIEW_MAP_SKELETON);
  if (!data) throw std::runtime_error(data.Error().message);
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::Headless(256, 256));
  atlas->AddRegion("a", {0, 0, 40, 60});
  atlas->AddRegion("b", {64, 0, 30, 20});
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(data.Value(), "skeleton");
  factory->AddTextureAtlas(atlas, "texture");
  return factory;
}

inline std::shared_ptr<IsoMapInfo> ViewMap(int columns, int rows, const std::vector<Cells>& content = {},
                                           int tileHeight = 32, int border = 1) {
  auto map = std::make_shared<IsoMapInfo>();
  map->TileWidth = 64, map->TileHeight = tileHeight, map->TileAngle = 2, map->Column = columns, map->Row = rows;
  map->Border = border;
  for (const auto& [name, type] : {std::pair{IsoLayerName::LAYER_COLLISION, IsoLayerType::LAYERTYPE_COLLISION},
                                   std::pair{IsoLayerName::LAYER_BACKGROUND, IsoLayerType::LAYERTYPE_STANDARD},
                                   std::pair{IsoLayerName::LAYER_FOREGROUND, IsoLayerType::LAYERTYPE_STANDARD}}) {
    auto layer = std::make_shared<IsoLayerInfo>();
    layer->LayerName = name, layer->LayerType = type;
    map->AllLayerInfo.push_back(layer);
  }
  map->CreateEmptyData();
  for (const auto& c : content)
    for (const auto& [column, row] : c.cells)
      map->GetLayerInfoByName(c.layer)->LayerData[0][column][row]->TextureName = c.texture;
  map->TextureList()->AddTextures(ViewMapFactory());
  map->Init();
  return map;
}

inline const char* WALKER_SKELETON = R"({
  "format": "hw-skeleton", "version": 1,
  "armatures": [
    { "name": "Walker",
      "bones": [ { "name": "body" }, { "name": "head", "parent": "body", "transform": { "y": -40 } } ],
      "slots": [
        { "name": "body", "bone": "body", "displays": [ { "type": "image", "name": "body", "pivot": { "x": 10, "y": 30 } } ] },
        { "name": "head", "bone": "head", "displays": [ { "type": "image", "name": "head" } ] } ],
      "animations": [
        { "name": "Front", "duration": 12, "playTimes": 0,
          "events": [ { "name": "JumpStart", "frame": 3 }, { "name": "JumpEnd", "frame": 9 } ] },
        { "name": "Back", "duration": 12, "playTimes": 0 },
        { "name": "BackLeft", "duration": 12, "playTimes": 0 },
        { "name": "Left", "duration": 12, "playTimes": 0 },
        { "name": "FrontLeft", "duration": 12, "playTimes": 0 } ] },
    { "name": "Plain",
      "bones": [ { "name": "body" } ],
      "slots": [ { "name": "body", "bone": "body", "displays": [ { "type": "image", "name": "body" } ] } ],
      "animations": [
        { "name": "FrontLeftStill", "duration": 36, "playTimes": 0 },
        { "name": "FrontLeft", "duration": 12, "playTimes": 0 },
        { "name": "Left", "duration": 12, "playTimes": 0 } ] }
  ] })";

inline std::shared_ptr<platform::skeleton::SkeletonFactory> WalkerFactory() {
  auto data = platform::skeleton::SkeletonData::Parse(WALKER_SKELETON);
  if (!data) throw std::runtime_error(data.Error().message);
  auto atlas = std::make_shared<platform::display::TextureAtlas>(platform::display::Texture::Headless(128, 128));
  atlas->AddRegion("body", {0, 0, 20, 40}, platform::display::Rectangle{-4, -6, 30, 50});
  atlas->AddRegion("head", {32, 0, 24, 24});
  auto factory = std::make_shared<platform::skeleton::SkeletonFactory>();
  factory->AddSkeletonData(data.Value(), "skeleton");
  factory->AddTextureAtlas(atlas, "texture");
  return factory;
}

}  // namespace vodurozarorezi::isoengine::fixture
