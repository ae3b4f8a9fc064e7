// The test drawing of a season map.
#include "MapPreview.h"

#include <numbers>

#include "platform/display/TiledImage.h"
#include "vodurozarorezi/isoengine/IsoImage.h"
#include "vodurozarorezi/isoengine/IsoSprite.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace bundles {

using namespace vodurozarorezi::isoengine;

namespace {

// Gives null when the texture name is unknown, the armature cannot be built or there is no
// picture; DrawMap then leaves that cell out.
std::shared_ptr<platform::display::DisplayObject> TileDisplay(IsoMapInfo& map, const IsoTileInfo& cell,
                                                              MapPreview& preview) {
  const auto texture = map.TextureList()->GetTextureByName(cell.TextureName);
  if (!texture) return nullptr;
  const double halfTile = map.TileHeight / 2.0;
  if (texture->TextureType == IsoTexture::TEXTURE_ARMATURE) {
    auto armature = texture->ArmatureFactory->BuildArmature(cell.TextureName, "skeleton", "texture");
    if (!armature) return nullptr;
    // Nothing here advances the armature again, so this step fixes the pose that gets drawn.
    armature->AdvanceTime(0.4);
    // The sprite receives only the armature's display, so the preview holds on to the armature
    // itself.
    preview.armatures.push_back(armature);
    auto sprite = std::make_shared<IsoSprite>();
    sprite->AddChild(armature->Display());
    // A negative pivot moves the content down: with a TileHeight of 40 the armature's origin lands
    // 20 below the sprite's y.
    sprite->pivotY = -halfTile;
    sprite->TileRealPos = {cell.Column + 0.5, cell.Row + 0.5};
    sprite->x = cell.TileX + texture->OffsetPosition.x;
    sprite->y = cell.TileY + texture->OffsetPosition.y;
    sprite->UpdateDepthBox();
    return sprite;
  }
  const auto picture = texture->UseTexture();
  if (!picture) return nullptr;
  auto image = std::make_shared<IsoImage>(picture);
  // Each fence is extended along one axis only, before UpdateDepthBox runs.
  if (cell.TextureName == "Fence01") image->maxXRelative = 5.5;
  if (cell.TextureName == "Fence02") image->maxYRelative = 5.5;
  image->TilePos = {double(cell.Column), double(cell.Row)};
  image->TileRealPos = {cell.Column + 0.5, cell.Row + 0.5};
  image->scaleX = texture->Scaling.x;
  image->scaleY = texture->Scaling.y;
  image->pivotX = -texture->OffsetPivot.x;
  // The texture's own pivot offset adds to the half tile: an offset of 10 with a half tile of 20
  // gives -30.
  image->pivotY = -texture->OffsetPivot.y - halfTile;
  image->x = cell.TileX + texture->OffsetPosition.x;
  image->y = cell.TileY + texture->OffsetPosition.y;
  image->UpdateDepthBox();
  return image;
}

}  // namespace

MapPreview DrawMap(IsoMapInfo& map) {
  MapPreview preview;
  preview.root = std::make_shared<platform::display::Sprite>();
  // A background that is missing or not an Image makes the cast null, and the map is drawn without
  // ground.
  if (const auto ground = std::dynamic_pointer_cast<platform::display::Image>(map.MapBackground)) {
    auto back = std::make_shared<platform::display::Sprite>();
    auto tiled = std::make_shared<platform::display::TiledImage>(
        ground->GetTexture(), map.TileWidth * map.Column * 1.3333, map.TileWidth * map.Row * 1.33333, 1.2);
    tiled->rotation = std::numbers::pi / 4;
    back->AddChild(tiled);
    // The squash sits on the parent so that it acts after the 45 degree turn and yields a flat
    // diamond; on the turned image itself it would only shorten one side.
    back->scaleY = 1 / map.TileAngle;
    preview.root->AddChild(back);
  }
  // The order of the names is the drawing order, foreground last and on top.
  for (const std::string name : {"background", "foreground"}) {
    const auto layer = map.GetLayerInfoByName(name);
    auto sprite = std::make_shared<platform::display::Sprite>();
    preview.root->AddChild(sprite);
    for (const auto& column : layer->LayerData.at(0))
      for (const auto& cell : column)
        if (cell && cell->TextureName != IsoTileInfo::EMPTY)
          if (auto display = TileDisplay(map, *cell, preview)) sprite->AddChild(display);
    // Sorting waits until the layer has all its tiles.
    if (name == "background") {
      sprite->SortChildren([](const auto& a, const auto& b) { return IsoUtils::SortOnY(a, b) < 0; });
    } else {
      IsoUtils::SortLayer(*sprite);
    }
  }
  return preview;
}

}  // namespace bundles
