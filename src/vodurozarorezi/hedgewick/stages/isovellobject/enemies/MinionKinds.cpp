// The kinds' numbers, sounds and sizes.
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKinds.h"

#include <string>

#include "vodurozarorezi/isoengine/IsoSoundInfo.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {
namespace {

using isoengine::IsoSoundInfo;

const std::string M = "assets/sounds/monsters/";
const std::string JUMP_SLOW = "assets/sounds/Jump_Slow.mp3";
const std::string JUMP_FAST = "assets/sounds/Jump_Fast.mp3";
const std::string BALL_BLAST = "assets/sounds/traps/CannonProjectile_Attack.mp3";

constexpr std::int32_t BOSS_HIT_ON_HOUSE = 10;

MinionKind Kind(std::int32_t id, std::string name, const std::string& style, double hopPause, double barOffsetY,
                double scale) {
  MinionKind kind;
  kind.typeId = id;
  kind.name = std::move(name);
  kind.soundStyle = style;
  kind.hopPause = hopPause;
  kind.barOffsetY = barOffsetY;
  kind.scale = scale;
  return kind;
}

std::vector<MinionKind> Build() {
  const auto& JUMP = IsoSoundInfo::TYPE_JUMP;
  const auto& LOOP = IsoSoundInfo::TYPE_CONTINIOUS;
  std::vector<MinionKind> all;

  auto blob = Kind(1000, "Blob", JUMP, 200, 0, 1.1);
  blob.movementSounds = {{"movementStart", JUMP_SLOW}};
  blob.voices = {{"movement", M + "Blob/voice01.mp3"}};
  all.push_back(blob);

  auto bigFoot = Kind(1001, "BigFoot", JUMP, 150, -15, 1);
  bigFoot.movementSounds = {{"movement", M + "BigFoot/step01.mp3"}};
  bigFoot.voices = {{"random", M + "BigFoot/voice01.mp3"}};
  all.push_back(bigFoot);

  auto rabbit = Kind(1002, "Rabbit", JUMP, 100, -15, 1);
  rabbit.movementSounds = {{"movement", M + "Rabbit/step01.mp3"}};
  all.push_back(rabbit);

  auto snail = Kind(1003, "Snail", LOOP, 200, -15, 1.35);
  snail.hitOnHouse = BOSS_HIT_ON_HOUSE;
  snail.canMoveOnAttack = false;
  snail.followsTrapsOnly = true;
  snail.firstHitRange = 15;
  snail.walkPlayTime = 0.75;
  snail.walkTimeBeforeSkin = true;
  snail.extents = std::vector<double>{0.4, 0.4, -2, 2.3};
  snail.movementSounds = {{"", M + "Snail/step01.mp3"}};
  all.push_back(snail);

  auto turtle = Kind(1004, "Turtle", LOOP, 0, 30, 1);
  turtle.movementSounds = {{"movement1", M + "Turtle/step01.mp3"}, {"movement2", M + "Turtle/step02.mp3"}};
  all.push_back(turtle);

  auto chimp = Kind(1005, "Chimp", LOOP, 0, 0, 1);
  chimp.projectileId = 702;
  chimp.stopArmatureOnStopMoving = true;
  chimp.movementSounds = {{"movementStart", M + "Chimp/step01.mp3"}};
  chimp.attackSounds = {{"attack1", M + "Chimp/attack01.mp3"}, {"attack2", M + "Chimp/attack02.mp3"}};
  all.push_back(chimp);

  auto bug = Kind(1006, "Bug", LOOP, 0, 0, 1);
  bug.flies = true;
  bug.movementSounds = {{"", M + "Bug/step01.mp3"}};
  all.push_back(bug);

  auto fox = Kind(1007, "Fox", JUMP, 100, -15, 1);
  fox.followsTrapsOnly = true;
  fox.movementSounds = {{"", JUMP_FAST}};
  fox.voices = {{"random1", M + "Fox/voice01.mp3"}};
  all.push_back(fox);

  auto plant = Kind(1008, "Plant", JUMP, 300, 0, 1.2);
  plant.cache = true;
  plant.hitOnHouse = BOSS_HIT_ON_HOUSE;
  plant.firstReach = 200;
  plant.stopArmatureOnStopMoving = true;
  plant.movementSounds = {{"movementStart", M + "Plant/step01.mp3"}};
  plant.landingSounds = {{"movementEnd", M + "Plant/step02.mp3"}};
  plant.attackSounds = {{"attack", M + "Plant/attack01.mp3"}};
  all.push_back(plant);

  auto pig = Kind(1009, "Pig", LOOP, 0, 0, 1.25);
  pig.flies = true;
  pig.movementSounds = {{"movement1", M + "Pig/step01.mp3"}};
  pig.attackSounds = {{"attack1", M + "Pig/attack01.mp3"}};
  pig.voices = {{"random1", M + "Pig/voice01.mp3"}, {"random2", M + "Pig/voice02.mp3"}};
  all.push_back(pig);

  auto pumpkin = Kind(1010, "Pumpkin", LOOP, 0, 0, 1);
  pumpkin.movementSounds = {{"movement1", M + "Pumpkin/step01.mp3"}, {"movement2", M + "Pumpkin/step02.mp3"}};
  pumpkin.attackSounds = {{"attack1", M + "Pumpkin/attack01.mp3"}, {"attack2", M + "Pumpkin/attack02.mp3"}};
  pumpkin.voices = {{"random1", M + "Pumpkin/voice01.mp3"}};
  all.push_back(pumpkin);

  auto goblin = Kind(1011, "Goblin", LOOP, 0, 0, 1.25);
  goblin.cache = true;
  goblin.firstReach = 150;
  goblin.stopArmatureOnStopMoving = true;
  goblin.movementSounds = {{"movement1", M + "Goblin/step01.mp3"}, {"movement2", M + "Goblin/step02.mp3"}};
  for (int i = 1; i <= 5; ++i)
    goblin.voices.push_back({"random" + std::to_string(i), M + "Goblin/voice0" + std::to_string(i) + ".mp3"});
  all.push_back(goblin);

  auto dragon = Kind(1012, "Dragon", LOOP, 0, 0, 1.5);
  dragon.cache = true;
  dragon.hitOnHouse = BOSS_HIT_ON_HOUSE;
  dragon.projectileId = 704;
  dragon.canMoveOnAttack = false;
  dragon.followsTrapsOnly = true;
  dragon.firstHitRange = 75;
  dragon.movementSounds = {{"movement1", M + "Dragon/step01.mp3"}, {"movement2", M + "Dragon/step02.mp3"}};
  dragon.attackSounds = {{"attack", M + "Dragon/attack01.mp3"}};
  all.push_back(dragon);

  auto snowman = Kind(1013, "Snowman", JUMP, 150, 0, 1.15);
  snowman.cache = true;
  snowman.projectileId = 703;
  snowman.movementSounds = {{"movement", M + "Snowman/step01.mp3"}};
  snowman.landingSounds = {{"movementEnd", M + "Snowman/step02.mp3"}};
  snowman.attackSounds = {{"attack1", M + "Snowman/attack01.mp3"}};
  all.push_back(snowman);

  auto snowbear = Kind(1014, "Snowbear", LOOP, 0, 0, 1.2);
  snowbear.movementSounds = {{"movement1", M + "Snowbear/step01.mp3"}, {"movement2", M + "Snowbear/step02.mp3"}};
  snowbear.attackSounds = {{"attack1", M + "Snowbear/attack01.mp3"}};
  all.push_back(snowbear);

  auto penguin = Kind(1015, "Penguin", JUMP, 100, 0, 1);
  penguin.autoAttack = false;
  penguin.firstAttackHitsAll = true;
  penguin.maxSoundVolume = 1;
  penguin.soundDistanceFactor = 1.5;
  penguin.movementSounds = {{"move", M + "Penguin/step01.mp3"}};
  penguin.attackSounds = {{"attack", BALL_BLAST}};
  all.push_back(penguin);

  auto yeti = Kind(1016, "Yeti", JUMP, 0, 0, 1.3);
  yeti.cache = true;
  yeti.hitOnHouse = BOSS_HIT_ON_HOUSE;
  yeti.firstReach = 200;
  yeti.walkPlayTime = 0.8;
  yeti.stopArmatureOnStopMoving = true;
  yeti.movementSounds = {{"movement1", M + "Yeti/step01.mp3"}};
  yeti.attackSounds = {{"attack1", M + "Yeti/attack01.mp3"}};
  yeti.voices = {{"random1", M + "Yeti/voice01.mp3"}};
  all.push_back(yeti);
  return all;
}

}  // namespace

const std::vector<MinionKind>& MinionKinds::All() {
  static const std::vector<MinionKind> all = Build();
  return all;
}

const MinionKind* MinionKinds::Find(std::int32_t typeId) {
  if (typeId < FIRST_ID || typeId > LAST_ID) return nullptr;
  const auto& all = All();
  const auto index = static_cast<std::size_t>(typeId - FIRST_ID);
  return index < all.size() && all[index].typeId == typeId ? &all[index] : nullptr;
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
