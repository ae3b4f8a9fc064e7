// The minion kinds' behaviour: sound style and sounds, hops, size, bar offset and switches, one row
// per kind by its AssetTypeList id. A kind's numbers (speed, health, attacks, the house health it
// takes) are its row in info/DefaultInfo.cpp (MINIONS); its asset name is AssetTypeList's.
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKinds.h"

#include <string>

#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/isoengine/IsoSoundInfo.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies {
namespace {

using info::AssetTypeList;
using isoengine::IsoSoundInfo;

// Builds the table of minion kinds once and answers lookups by type id. Kind fills the values
// every row states, Build adds what departs from MinionKind's defaults and appends the rows, and
// All keeps the finished vector. Find takes the id's distance from FIRST_ID as the row index, so
// rows must be appended in type-id order without gaps.
const std::string M = "assets/sounds/monsters/";
const std::string JUMP_SLOW = "assets/sounds/Jump_Slow.mp3";
const std::string JUMP_FAST = "assets/sounds/Jump_Fast.mp3";
const std::string BALL_BLAST = "assets/sounds/traps/CannonProjectile_Attack.mp3";

// The name is looked up from the id; an id without an asset gets an empty name, which would leave
// the armature path as the bare prefix.
MinionKind Kind(std::uint32_t id, const std::string& style, double hopPause, double barOffsetY, double scale) {
  MinionKind kind;
  kind.typeId = static_cast<std::int32_t>(id);
  kind.name = AssetTypeList::GetAssetByName(id).value_or("");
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

  // After the id come style, hop pause, bar offset and scale: the blob jumps, rests 200 ms between
  // hops, has no bar offset and is drawn at 1.1.
  auto blob = Kind(AssetTypeList::MONSTER_BLOB, JUMP, 200, 0, 1.1);
  blob.movementSounds = {{"movementStart", JUMP_SLOW}};
  // The list decides a sound's role, not its suffix: this "movement" sound is a voice and lands in
  // randomSound.
  blob.voices = {{"movement", M + "Blob/voice01.mp3"}};
  all.push_back(blob);

  auto bigFoot = Kind(AssetTypeList::MONSTER_BIGFOOT, JUMP, 150, -15, 1);
  bigFoot.movementSounds = {{"movement", M + "BigFoot/step01.mp3"}};
  bigFoot.voices = {{"random", M + "BigFoot/voice01.mp3"}};
  all.push_back(bigFoot);

  auto rabbit = Kind(AssetTypeList::MONSTER_RABBIT, JUMP, 100, -15, 1);
  rabbit.movementSounds = {{"movement", M + "Rabbit/step01.mp3"}};
  all.push_back(rabbit);

  auto snail = Kind(AssetTypeList::MONSTER_SNAIL, LOOP, 200, -15, 1.35);
  snail.canMoveOnAttack = false;
  snail.followsTrapsOnly = true;
  snail.firstHitRange = 15;
  snail.walkPlayTime = 0.75;
  // Makes the EnemyBase constructor set the 0.75 s, ahead of SetSkin; without it the value would
  // arrive only after the skin is built.
  snail.walkTimeBeforeSkin = true;
  snail.extents = std::vector<double>{0.4, 0.4, -2, 2.3};
  // An empty suffix registers the sound under the object id itself, so only one sound of a kind
  // can have it without a clash.
  snail.movementSounds = {{"", M + "Snail/step01.mp3"}};
  all.push_back(snail);

  auto turtle = Kind(AssetTypeList::MONSTER_TURTLE, LOOP, 0, 30, 1);
  turtle.movementSounds = {{"movement1", M + "Turtle/step01.mp3"}, {"movement2", M + "Turtle/step02.mp3"}};
  all.push_back(turtle);

  auto chimp = Kind(AssetTypeList::MONSTER_CHIMP, LOOP, 0, 0, 1);
  // Any value but 0 is copied to the object; 0 leaves the object's own projectileId as it was.
  chimp.projectileId = AssetTypeList::PROJECTILE_CHIMP;
  chimp.stopArmatureOnStopMoving = true;
  chimp.movementSounds = {{"movementStart", M + "Chimp/step01.mp3"}};
  chimp.attackSounds = {{"attack1", M + "Chimp/attack01.mp3"}, {"attack2", M + "Chimp/attack02.mp3"}};
  all.push_back(chimp);

  auto bug = Kind(AssetTypeList::MONSTER_BUG, LOOP, 0, 0, 1);
  // Moves the bug to the flying monsters' collision layer, in place of the walkers' layer that
  // Build sets first.
  bug.flies = true;
  bug.movementSounds = {{"", M + "Bug/step01.mp3"}};
  all.push_back(bug);

  auto fox = Kind(AssetTypeList::MONSTER_FOX, JUMP, 100, -15, 1);
  fox.followsTrapsOnly = true;
  fox.movementSounds = {{"", JUMP_FAST}};
  fox.voices = {{"random1", M + "Fox/voice01.mp3"}};
  all.push_back(fox);

  auto plant = Kind(AssetTypeList::MONSTER_PLANT, JUMP, 300, 0, 1.2);
  plant.cache = true;
  plant.firstReach = 200;
  plant.stopArmatureOnStopMoving = true;
  plant.movementSounds = {{"movementStart", M + "Plant/step01.mp3"}};
  plant.landingSounds = {{"movementEnd", M + "Plant/step02.mp3"}};
  plant.attackSounds = {{"attack", M + "Plant/attack01.mp3"}};
  all.push_back(plant);

  auto pig = Kind(AssetTypeList::MONSTER_PIG, LOOP, 0, 0, 1.25);
  pig.flies = true;
  pig.movementSounds = {{"movement1", M + "Pig/step01.mp3"}};
  pig.attackSounds = {{"attack1", M + "Pig/attack01.mp3"}};
  pig.voices = {{"random1", M + "Pig/voice01.mp3"}, {"random2", M + "Pig/voice02.mp3"}};
  all.push_back(pig);

  auto pumpkin = Kind(AssetTypeList::MONSTER_PUMPKIN, LOOP, 0, 0, 1);
  pumpkin.movementSounds = {{"movement1", M + "Pumpkin/step01.mp3"}, {"movement2", M + "Pumpkin/step02.mp3"}};
  pumpkin.attackSounds = {{"attack1", M + "Pumpkin/attack01.mp3"}, {"attack2", M + "Pumpkin/attack02.mp3"}};
  pumpkin.voices = {{"random1", M + "Pumpkin/voice01.mp3"}};
  all.push_back(pumpkin);

  auto goblin = Kind(AssetTypeList::MONSTER_GOBLIN, LOOP, 0, 0, 1.25);
  goblin.cache = true;
  goblin.firstReach = 150;
  goblin.stopArmatureOnStopMoving = true;
  goblin.movementSounds = {{"movement1", M + "Goblin/step01.mp3"}, {"movement2", M + "Goblin/step02.mp3"}};
  // Pairs suffix and file by number: i = 3 gives "random3" and "voice03.mp3". The fixed 0 in the
  // path suits single digits only, as 10 would give "voice010.mp3".
  for (int i = 1; i <= 5; ++i)
    goblin.voices.push_back({"random" + std::to_string(i), M + "Goblin/voice0" + std::to_string(i) + ".mp3"});
  all.push_back(goblin);

  auto dragon = Kind(AssetTypeList::MONSTER_DRAGON, LOOP, 0, 0, 1.5);
  dragon.cache = true;
  dragon.projectileId = AssetTypeList::PROJECTILE_DRAGON;
  dragon.canMoveOnAttack = false;
  dragon.followsTrapsOnly = true;
  // Changes only the HitRange of the first attack; its range and trigger distance stay as the
  // stats have them, unlike with firstReach.
  dragon.firstHitRange = 75;
  dragon.movementSounds = {{"movement1", M + "Dragon/step01.mp3"}, {"movement2", M + "Dragon/step02.mp3"}};
  dragon.attackSounds = {{"attack", M + "Dragon/attack01.mp3"}};
  all.push_back(dragon);

  auto snowman = Kind(AssetTypeList::MONSTER_SNOWMAN, JUMP, 150, 0, 1.15);
  snowman.cache = true;
  snowman.projectileId = AssetTypeList::PROJECTILE_SNOWMAN;
  snowman.movementSounds = {{"movement", M + "Snowman/step01.mp3"}};
  snowman.landingSounds = {{"movementEnd", M + "Snowman/step02.mp3"}};
  snowman.attackSounds = {{"attack1", M + "Snowman/attack01.mp3"}};
  all.push_back(snowman);

  auto snowbear = Kind(AssetTypeList::MONSTER_SNOWBEAR, LOOP, 0, 0, 1.2);
  snowbear.movementSounds = {{"movement1", M + "Snowbear/step01.mp3"}, {"movement2", M + "Snowbear/step02.mp3"}};
  snowbear.attackSounds = {{"attack1", M + "Snowbear/attack01.mp3"}};
  all.push_back(snowbear);

  auto penguin = Kind(AssetTypeList::MONSTER_PENGUIN, JUMP, 100, 0, 1);
  // Penguin::Blast calls Attack itself once the fuse has run out, so the automatic attack is off.
  penguin.autoAttack = false;
  penguin.firstAttackHitsAll = true;
  penguin.maxSoundVolume = 1;
  // Multiplies the distance the object already has: 400 would become 600.
  penguin.soundDistanceFactor = 1.5;
  penguin.movementSounds = {{"move", M + "Penguin/step01.mp3"}};
  penguin.attackSounds = {{"attack", BALL_BLAST}};
  all.push_back(penguin);

  auto yeti = Kind(AssetTypeList::MONSTER_YETI, JUMP, 0, 0, 1.3);
  yeti.cache = true;
  yeti.firstReach = 200;
  // There is no walkTimeBeforeSkin here, so the 0.8 s is set after the skin, unlike the snail's
  // time.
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
  // Built on the first call and never changed afterwards, so the pointers from Find and the kind
  // reference in each EnemyBase stay valid. Build reads the path strings above, so the first call
  // must come after they are constructed, not from another file's static initialization.
  static const std::vector<MinionKind> all = Build();
  return all;
}

const MinionKind* MinionKinds::Find(std::int32_t typeId) {
  // Must precede the subtraction: an id below FIRST_ID would turn into a huge unsigned index.
  if (typeId < FIRST_ID || typeId > LAST_ID) return nullptr;
  const auto& all = All();
  const auto index = static_cast<std::size_t>(typeId - FIRST_ID);
  // FIRST_ID + 6 reads row 6, the bug. Comparing the stored id makes a misplaced row give null
  // instead of another kind's numbers.
  return index < all.size() && all[index].typeId == typeId ? &all[index] : nullptr;
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject::enemies
