// The world of the minion and trap tests: the game objects' fixture (manual clock, view, stage
// double) with the built-in game tables, a map of 16 x 16 cells with every collision layer, and a
// skeleton holding an armature of every minion kind ("Monsters/<Kind>": walks, stills and attacks
// of five facings; the bug with a "Shadow" bone), every trap kind ("Traps/<Kind>": "Still",
// "Attack" of 12 frames, "AttackReturn" of 6; the dog as a minion; the ballista with its "Table"
// and "Arrow" bones and per-facing attacks and returns; the dynamite and the mine with a "Timer"
// bone, the mine with "Activate") and the explosion effect ("Effects/Explosion", "Attack" of 8).
#pragma once

#include <memory>
#include <string>

#include "ObjectFixture.h"
#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKinds.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapKinds.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::fixture {

inline std::string Image(const std::string& bone, const std::string& region) {
  return R"({ "name": ")" + bone + R"(", "bone": ")" + bone + R"(", "displays": [ { "type": "image", "name": ")" +
         region + R"(", "pivot": { "x": 10, "y": 40 } } ] })";
}

inline std::string Armature(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parts,
                            const std::string& animations) {
  std::string bones, slots;
  for (const auto& [bone, region] : parts) {
    bones += (bones.empty() ? "" : ",") + std::string(R"({ "name": ")") + bone + R"(" })";
    slots += (slots.empty() ? "" : ",") + Image(bone, region);
  }
  return R"({ "name": ")" + name + R"(", "bones": [ )" + bones + R"( ], "slots": [ )" + slots +
         R"( ], "animations": [ )" + animations + " ] }";
}

inline std::string Walks() {
  return Facings("", 12, 0) + "," + Facings("Still", 12, 0) + "," + Facings("Attack", 6, 1);
}

inline std::string FamilySkeleton() {
  std::string armatures;
  auto add = [&](const std::string& a) { armatures += (armatures.empty() ? "" : ",\n") + a; };
  for (const auto& kind : enemies::MinionKinds::All()) {
    std::vector<std::pair<std::string, std::string>> parts{{"body", "body"}};
    if (kind.name == "Bug") parts.insert(parts.begin(), {"Shadow", "shadow"});
    add(Armature("Monsters/" + kind.name, parts, Walks()));
  }
  const std::string still = R"({ "name": "Still", "duration": 12, "playTimes": 0 })";
  const std::string attack = R"({ "name": "Attack", "duration": 12, "playTimes": 1 })";
  const std::string back = R"({ "name": "AttackReturn", "duration": 6, "playTimes": 1 })";
  for (const auto& kind : traps::TrapKinds::All()) {
    if (kind.name == "Dog") {
      add(Armature("Traps/Dog", {{"body", "body"}}, Walks()));
    } else if (kind.name == "Ballista") {
      add(Armature("Traps/Ballista", {{"Table", "table"}, {"body", "body"}, {"Arrow", "arrow"}},
                   still + "," + Facings("AttackReturn", 6, 1) + "," + Facings("Attack", 6, 1)));
    } else if (kind.name == "Dynamite" || kind.name == "TNTMine") {
      add(Armature("Traps/" + kind.name, {{"body", "body"}, {"Timer", "timer"}},
                   still + "," + attack + R"(, { "name": "Activate", "duration": 12, "playTimes": 0 })"));
    } else {
      add(Armature("Traps/" + kind.name, {{"body", "body"}}, still + "," + attack + "," + back));
    }
  }
  add(Armature("Effects/Explosion", {{"Boom", "boom"}}, R"({ "name": "Attack", "duration": 8, "playTimes": 1 })"));
  add(Armature("Effects/EnemyHit", {{"Burst", "burst"}}, R"({ "name": "EnemyHit", "duration": 8, "playTimes": 1 })"));
  add(Armature("Effects/EnemyDeath", {{"Boom", "boom"}},
               R"({ "name": "EnemyDeath", "duration": 14, "playTimes": 1 })"));
  return R"({ "format": "hw-skeleton", "version": 1, "armatures": [ )" + armatures + " ] }";
}

inline std::shared_ptr<platform::skeleton::SkeletonFactory> FamilyFactory() {
  return HeadlessFactory(FamilySkeleton(), 256, 256,
                         {{"tile", {0, 0, 40, 60}},
                          {"body", {64, 0, 20, 40}},
                          {"shadow", {64, 64, 30, 10}},
                          {"table", {96, 64, 40, 20}},
                          {"arrow", {160, 64, 30, 6}},
                          {"timer", {200, 64, 30, 24}},
                          {"burst", {96, 0, 32, 16}},
                          {"boom", {128, 0, 64, 64}},
                          {"HealthBarBack", {0, 128, 64, 12}},
                          {"HealthBar", {0, 144, 64, 12}}});
}

// The objects' map with every collision layer of a season map, free but for the cells given,
// blocked for walking minions.
inline std::shared_ptr<isoengine::IsoMapInfo> FamilyMap(const std::vector<std::pair<int, int>>& walkerBlocked = {}) {
  using isoengine::IsoLayerName;
  using isoengine::IsoLayerType;
  auto map = std::make_shared<isoengine::IsoMapInfo>();
  map->TileWidth = 64, map->TileHeight = 32, map->TileAngle = 2, map->Column = 16, map->Row = 16, map->Border = 1;
  for (const auto& name :
       {IsoLayerName::LAYER_COLLISION, IsoLayerName::LAYER_COLLISION_MONSTER, IsoLayerName::LAYER_COLLISION_OBJECT,
        IsoLayerName::LAYER_COLLISION_FLYING_MONSTER, IsoLayerName::LAYER_COLLISION_TRAP_NOROAD}) {
    auto layer = std::make_shared<isoengine::IsoLayerInfo>();
    layer->LayerName = name, layer->LayerType = IsoLayerType::LAYERTYPE_COLLISION;
    map->AllLayerInfo.push_back(layer);
  }
  for (const auto& name : {IsoLayerName::LAYER_BACKGROUND, IsoLayerName::LAYER_FOREGROUND}) {
    auto layer = std::make_shared<isoengine::IsoLayerInfo>();
    layer->LayerName = name, layer->LayerType = IsoLayerType::LAYERTYPE_STANDARD;
    map->AllLayerInfo.push_back(layer);
  }
  map->CreateEmptyData();
  for (const auto& [column, row] : walkerBlocked)
    map->GetLayerInfoByName(IsoLayerName::LAYER_COLLISION_MONSTER)->LayerData[0][column][row]->TextureName = "A";
  map->TextureList()->AddTextures(ObjectFactory());
  map->Init();
  return map;
}

class FamilyFixture : public ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    auto parsed = platform::codec::XmlDocument::Parse("<config></config>");
    ASSERT_TRUE(parsed);
    tables = std::make_unique<info::InfoManager>(parsed.Value());
    info::DefaultInfo::SetDefaultInfo(*tables);
    stage.mapFactory = familyFactory;
    stage.trapFactory = familyFactory;
    Show(FamilyMap());
  }
  void TearDown() override {
    ObjectFixture::TearDown();
    tables.reset();
  }

  std::shared_ptr<isoengine::IsoLayerInfo> Layer(const std::string& name) const {
    return stage.map->GetLayerInfoByName(name);
  }
  // Puts an object on the map at a cell.
  template <class T>
  std::shared_ptr<T> Place(std::shared_ptr<T> object, Point cell) {
    view->AddObject(object);
    object->MoveToTileNow(*stage.map, cell);
    return object;
  }

  std::shared_ptr<platform::skeleton::SkeletonFactory> familyFactory = FamilyFactory();
  std::unique_ptr<info::InfoManager> tables;
};

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::fixture
