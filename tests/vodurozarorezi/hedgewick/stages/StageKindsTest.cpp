// The match with the game's own object kinds on the spring bundle: the spawner's waves become
// minions of the kinds the wave file names and walk to the house; a trap dragged out of a slot
// lands where the finger left it, costs its energy and strikes a minion; a kill leaves a coin or
// a diamond the hero picks up into the match's gains; the hero's ranged attack fires a shot.
#include <cmath>

#include "StageFixture.h"
#include "vodurozarorezi/hedgewick/info/AssetTypeList.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/stages/StageKinds.h"
#include "vodurozarorezi/hedgewick/stages/drops/DropBase.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/EnemyBase.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/enemies/MinionKinds.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/traps/TrapBase.h"
#include "vodurozarorezi/hedgewick/stages/player/Player.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/CannonProjectile.h"
#include "vodurozarorezi/hedgewick/stages/projectiles/ProjectileBase.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SpawnSpot.h"
#include "vodurozarorezi/isoengine/IsoLayerName.h"

namespace stage_test {
namespace {

using IsoVellObject = hw::stages::isovellobject::IsoVellObject;
using hw::stages::isovellobject::enemies::EnemyBase;
using hw::stages::isovellobject::traps::TrapBase;
using platform::core::TouchPhase;

// Runs the match with the kinds that StageKinds registers, so the objects under test are the
// game's own classes. The helpers read objects of one class off the map, put a still object on a
// cell and turn cells and shown images into stage points for touches.
class StageKindsTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to stop as well
    // before it uses what the base would have prepared.
    if (IsSkipped()) return;
    hw::stages::StageKinds::RegisterAll(kinds);
    // The game's hero takes his record's energy as his maximum.
    local->Energy = hw::upgrades::UpgradeManager::GetPlayerInfoForAttributes(root->hero)->Energy;
  }

  // Collects the map's objects of one class at the moment of the call. The shared pointers keep an
  // object readable after it has left the map, so a test that holds one must check ObjectInfo
  // before using it, and must call again to see newcomers. Objects whose ObjectInfo is already
  // gone are left out.
  template <class T = IsoVellObject>
  std::vector<std::shared_ptr<T>> OnMap() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : stage->MapInfo()->AllObjects())
      if (auto made = std::dynamic_pointer_cast<T>(object); made && made->ObjectInfo) found.push_back(made);
    return found;
  }
  // An object of the game's kind, standing on the cell after one frame.
  std::shared_ptr<IsoVellObject> PutReal(std::int32_t typeId, Point cell) {
    // The counter goes up before it is used, so each object put here gets an id of its own: k1, k2
    // and so on.
    auto object = stage->CreateObject("k" + std::to_string(++made), typeId, 1);
    stage->AddObject(object);
    object->MoveToTileNow(*stage->MapInfo(), cell);
    // Cleared before the frame runs, otherwise a minion could start along its route and leave the
    // cell the test chose.
    object->ObjectInfo->CanMove = false;
    Run(FRAME_MS);
    return object;
  }
  // The stage point over the middle of a map cell.
  Point OverCell(Point cell) const {
    auto* map = stage->MapInfo();
    // The half steps aim at the middle of the cell: cell (3, 4) becomes 3.5 and 4.5 tile widths.
    // Both axes use TileWidth because cells are square before the isometric turn. cartToIso then
    // changes the point in place, and the map sprite carries it to stage coordinates.
    Point at{(cell.x + 0.5) * map->TileWidth, (cell.y + 0.5) * map->TileWidth};
    vodurozarorezi::isoengine::IsoUtils::cartToIso(at, map->TileAngle);
    return stage->IsometricView()->Map()->OverSprite()->LocalToGlobal(at);
  }
  // Gives the centre of an image's bounds measured in the given space. With the stage as the
  // space, the result can be used directly as a touch position.
  static Point Middle(const platform::display::DisplayObject& shown, const platform::display::DisplayObject& space) {
    const auto b = shown.GetBounds(&space);
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  // Only a cell holding 0 in the layer's first grid is free. A missing layer, an empty one or a
  // cell outside the grid counts as taken, so the searches near the map's edge pass over such
  // cells. The grid is indexed by column first, then by row.
  static bool Free(const std::shared_ptr<vodurozarorezi::isoengine::IsoLayerInfo>& layer, Point cell) {
    if (!layer || layer->LayerDataInt.empty()) return false;
    const auto& grid = layer->LayerDataInt[0];
    auto c = static_cast<std::size_t>(cell.x), r = static_cast<std::size_t>(cell.y);
    return cell.x >= 0 && cell.y >= 0 && c < grid.size() && r < grid[c].size() && grid[c][r] == 0;
  }
  std::int32_t Energy() const { return stage->MainPlayerInfo()->Energy; }
  // An object that has lost its Info reads as zero health, so a wait for health below the full
  // value also ends when the blow was deadly.
  double HealthOf(const IsoVellObject& object) const { return object.Info ? object.Info->Health : 0; }
};

// Checks the factory by type id first, then the sound lists an object reports when it is made
// through the stage as an asset owner.
TEST_F(StageKindsTest, EachTypeIdMakesItsFamilyAndTheBundleReadsATrapsOwnSounds) {
  using hw::stages::drops::DropBase;
  using hw::stages::projectiles::ProjectileBase;
  enum class Family { Trap, Projectile, Minion, Drop, None };
  struct Case {
    std::int32_t typeId;
    Family family;
  };
  // The ids sit on both sides of the family borders: 508 is still a trap and 509 makes nothing,
  // 701 and 704 are projectiles while 700 and 705 make nothing, 1016 is a minion and 1017 is not.
  for (const Case& c :
       {Case{500, Family::Trap}, Case{505, Family::Trap}, Case{508, Family::Trap}, Case{509, Family::None},
        Case{700, Family::None}, Case{701, Family::Projectile}, Case{704, Family::Projectile}, Case{705, Family::None},
        Case{999, Family::None}, Case{1000, Family::Minion}, Case{1015, Family::Minion}, Case{1016, Family::Minion},
        Case{1017, Family::None}, Case{1100, Family::Drop}, Case{1101, Family::Drop}, Case{1102, Family::None}}) {
    SCOPED_TRACE(c.typeId);
    auto made = kinds.Create("aa", c.typeId, 1, nullptr);
    // Every id goes through all five checks, so an object must belong to its own family and to no
    // other. For an id without a kind the pointer is null, each cast of it is null too, and the
    // same lines hold.
    EXPECT_EQ(made == nullptr, c.family == Family::None);
    EXPECT_EQ(std::dynamic_pointer_cast<TrapBase>(made) != nullptr, c.family == Family::Trap);
    EXPECT_EQ(std::dynamic_pointer_cast<ProjectileBase>(made) != nullptr, c.family == Family::Projectile);
    EXPECT_EQ(std::dynamic_pointer_cast<EnemyBase>(made) != nullptr, c.family == Family::Minion);
    EXPECT_EQ(std::dynamic_pointer_cast<DropBase>(made) != nullptr, c.family == Family::Drop);
    if (made) made->Dispose();
  }

  // The stage is built by hand because this test never starts a match; it needs only the owner's
  // side of the stage to create objects.
  stage = std::make_shared<Stage>(std::make_shared<hw::stages::stagemap::map1::Map1Info>(), root, kinds);
  auto owner = std::static_pointer_cast<hw::assets::IStageAssetOwner>(stage);
  auto ballista = owner->CreateObject("aa", 507);
  ASSERT_TRUE(ballista);
  const auto sounds = ballista->SoundLists();
  // The same trap made directly, without the stage, gives the values to compare with. If the two
  // ways of making a trap drifted apart, the sound names would differ here.
  auto reference = TrapBase::Make(std::string("aa"), 507, 1, nullptr);
  EXPECT_EQ(sounds.throwSound, reference->ThrowSound());
  EXPECT_EQ(sounds.trapSoundUrl, reference->TrapSoundUrl());
  EXPECT_EQ(sounds.attackFinishSoundUrl, reference->AttackFinishSoundUrl());
  EXPECT_FALSE(sounds.attackSound.empty());
  ballista->Dispose();
  reference->Dispose();
  auto minion = owner->CreateObject("aa", 1015);
  ASSERT_TRUE(minion);
  // A minion has no trap sound, so the field must stay unset rather than carry an empty or
  // borrowed name.
  EXPECT_FALSE(minion->SoundLists().trapSoundUrl);
  minion->Dispose();
}

// Follows one minion from the spawner's release to its removal. The test puts nothing on the map
// itself, so whatever it finds came out of the waves.
TEST_F(StageKindsTest, TheSpawnersWavesBecomeMinionsOfTheirKindsThatWalkToTheHouse) {
  ASSERT_NO_FATAL_FAILURE(Play());
  ASSERT_TRUE(StepUntil([&] { return !OnMap<EnemyBase>().empty(); }, 120)) << "the first wave comes";
  auto minion = OnMap<EnemyBase>().front();
  EXPECT_NE(hw::stages::isovellobject::enemies::MinionKinds::Find(minion->assetTypeId), nullptr);
  EXPECT_EQ(minion->Kind().typeId, minion->assetTypeId);
  EXPECT_FALSE(minion->SoundListOnly()) << "built on the match's map";
  EXPECT_TRUE(minion->ObjectArmature()) << "it wears its kind's armature";
  EXPECT_GE(minion->SpawnWaveIndex(), 0) << "the release's indexes reach the spawner";
  EXPECT_GE(minion->SpawnSpotIndex(), 0);
  EXPECT_TRUE(minion->IsPathMovingTowardFinalDestination);
  // Taken before the three seconds of walking. The later check asks for more than 10 units of
  // progress, so a minion that only shifts a little on its place does not pass.
  double start = stage->DistanceToHouse(*minion);
  Run(3000);
  ASSERT_TRUE(minion->ObjectInfo);
  EXPECT_LT(stage->DistanceToHouse(*minion), start - 10) << "it walks its route toward the house";

  // Its removal is counted by the spot that released it.
  const auto* spots = stage->Spawner()->ActiveSpawnSpots();
  ASSERT_TRUE(spots);
  std::shared_ptr<hw::stages::spawns::SpawnSpot> spot;
  // The spot is looked up by its Index, not by its place in the list, and empty entries are passed
  // over.
  for (const auto& s : *spots)
    if (s && s->Index == minion->SpawnSpotIndex()) spot = s;
  ASSERT_TRUE(spot);
  // The count is compared with its value just before the removal, since other minions of this spot
  // may already have been counted. RemoveObject alone must raise it by one, without a call to
  // Death.
  const auto dead = spot->MonsterDead;
  stage->RemoveObject(minion);
  EXPECT_EQ(spot->MonsterDead, dead + 1);
}

// Plays the whole placement through touches: drag out of the slot, drop on a free cell, accept,
// walk, set. It ends with a minion on the trap's cell to show that the trap works afterwards.
TEST_F(StageKindsTest, ATrapDraggedOutOfASlotLandsWhereLeftCostsItsEnergyAndStrikesAMinion) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto hero = stage->MainPlayer();
  auto slot = stage->Hud()->BottomPanel()->AllTrapIcon().at(0);
  ASSERT_GT(slot->TrapId(), 0u);
  ASSERT_EQ(slot->CurrentState(), "normal");
  auto& app = world.H();
  const Point from = Middle(*slot->TrapBone()->Display(), world.GetStage());
  // Touch id 5 is kept from Began to Ended so that the phases form one gesture, and a frame runs
  // after each phase so that the game reacts to it before the next arrives.
  app.Touch(5, TouchPhase::Began, from.x, from.y);
  world.H().Step(1, FRAME_MS);
  // The first move goes over the hero's own cell, a place on the map that is known to exist. It
  // makes the ghost appear, and only then is there a collision layer to search for a target.
  const Point heroOver = OverCell(hero->TilePos);
  app.Touch(5, TouchPhase::Moved, heroOver.x, heroOver.y);
  world.H().Step(1, FRAME_MS);
  auto setter = stage->StageTrapSetter();
  ASSERT_TRUE(setter && setter->GetTrap()) << "the drag asks for a ghost";
  auto ghost = setter->GetTrap();
  EXPECT_EQ(stage->TrapGhost(), ghost);
  EXPECT_TRUE(std::dynamic_pointer_cast<TrapBase>(ghost));
  EXPECT_EQ(ghost->assetTypeId, static_cast<std::int32_t>(slot->TrapId()));

  // A free cell two or three steps from the hero, where the hero can stand too.
  std::optional<Point> target;
  // Looks ring by ring outwards and takes the first match. With the hero on (10, 10), distance 2
  // tries (10, 12), (12, 10), (10, 8), (8, 10) and (12, 12) before distance 3 begins. The cells
  // next to the hero are not tried, so he has some way to walk.
  for (int d = 2; d <= 4 && !target; ++d)
    for (Point step : {Point{0, 1}, Point{1, 0}, Point{0, -1}, Point{-1, 0}, Point{1, 1}}) {
      Point cell{hero->TilePos.x + step.x * d, hero->TilePos.y + step.y * d};
      // The ghost and the hero each have a collision layer of their own, so a cell must be free in
      // both: one lets the trap lie there, the other lets the hero reach it.
      if (Free(ghost->CollisionLayerInfo, cell) && Free(hero->CollisionLayerInfo, cell)) {
        target = cell;
        break;
      }
    }
  ASSERT_TRUE(target);
  const Point over = OverCell(*target);
  app.Touch(5, TouchPhase::Moved, over.x, over.y);
  world.H().Step(1, FRAME_MS);
  app.Touch(5, TouchPhase::Ended, over.x, over.y);
  world.H().Step(1, FRAME_MS);
  EXPECT_EQ(setter->TrapPosition(), *target) << "the ghost stays under where the finger left it";
  // Stops the test here if the ghost stands on a blocked cell, because the steps after this one
  // count on a placement that can be accepted.
  ASSERT_FALSE(setter->TrapPositionCollision());
  EXPECT_EQ(Count(StageEvent::STAGE_TRAP_ADDED), 0) << "nothing is set before the player accepts";

  // Read after the drag and before the tap, so the difference checked below belongs to setting the
  // trap and not to showing the ghost.
  const std::int32_t before = Energy();
  const auto cost = static_cast<std::int32_t>(std::dynamic_pointer_cast<hw::info::TrapInfo>(ghost->Info)->EnergyCost);
  const Point accept = Middle(*setter->AcceptTrapImage(), world.GetStage());
  app.Tap(accept.x, accept.y);
  ASSERT_TRUE(StepUntil([&] { return Count(StageEvent::STAGE_TRAP_ADDED) == 1; }, 30))
      << "the hero walks to the ghost and sets the trap";
  EXPECT_EQ(Energy(), before - cost);
  EXPECT_FALSE(setter->GetTrap()) << "the placement is over";
  // The ghost is not swapped for another object: the one that was dragged becomes the trap. The
  // test's own pointer keeps it at hand after the setter has let go of it.
  auto trap = std::dynamic_pointer_cast<TrapBase>(ghost);
  EXPECT_TRUE(trap->TrapIsReady());
  EXPECT_EQ(trap->Owner(), std::static_pointer_cast<vodurozarorezi::isoengine::IsoObject>(hero));
  EXPECT_NE(std::find(OnMap().begin(), OnMap().end(), ghost), OnMap().end()) << "a map object now";
  Run(FRAME_MS * 2);
  EXPECT_EQ(trap->TilePos, *target);
  // Not every kind closes its cell, so the layer is checked only for kinds that say they do.
  if (trap->Kind().blocksCell) {
    EXPECT_FALSE(Free(trap->CollisionLayerInfo, *target)) << "it holds its cell";
  }

  auto minion = PutReal(1000, *target);
  const double full = HealthOf(*minion);
  // A strike may kill the minion outright, so a missing ObjectInfo counts as a hit just as lowered
  // health does.
  ASSERT_TRUE(StepUntil([&] { return !minion->ObjectInfo || HealthOf(*minion) < full; }, 30))
      << "the trap strikes the minion on its cell";
}

// Takes one placement through each way it can fail to finish. The trap count and the hero's energy
// are checked along the way, and both must end as they began.
TEST_F(StageKindsTest, APlacementReplacedMovedCancelledOrBlockedOnArrivalSetsNothingAndCostsNothing) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto hero = stage->MainPlayer();
  auto setter = stage->StageTrapSetter();
  ASSERT_TRUE(setter);
  const std::int32_t energy = Energy();
  // A first ghost tells the trap's layer: two cells near the hero free in it and for the hero.
  stage->AddTrapToMainPlayer(501,
                             {static_cast<std::int32_t>(hero->TilePos.x), static_cast<std::int32_t>(hero->TilePos.y)});
  auto first = setter->GetTrap();
  ASSERT_TRUE(first);
  std::vector<Point> cells;
  // Two different cells are needed, one for the ghost's first position and one to move it to. The
  // search goes out to distance 5 because nearby cells may be blocked.
  for (int d = 2; d <= 5 && cells.size() < 2; ++d)
    for (Point step : {Point{0, 1}, Point{1, 0}, Point{0, -1}, Point{-1, 0}}) {
      Point cell{hero->TilePos.x + step.x * d, hero->TilePos.y + step.y * d};
      // The size is checked again here because the outer condition is tested only between
      // distances; without it one ring could add a third or fourth cell.
      if (cells.size() < 2 && Free(first->CollisionLayerInfo, cell) && Free(hero->CollisionLayerInfo, cell))
        cells.push_back(cell);
    }
  ASSERT_EQ(cells.size(), 2u);
  auto tile = [](Point cell) {
    return hw::stages::spawns::TilePoint{static_cast<std::int32_t>(cell.x), static_cast<std::int32_t>(cell.y)};
  };

  // Another pick replaces the ghost: the first trap is released and never set.
  stage->AddTrapToMainPlayer(501, tile(cells[0]));
  auto ghost = setter->GetTrap();
  ASSERT_TRUE(ghost);
  EXPECT_NE(ghost, first);
  EXPECT_FALSE(first->ObjectInfo) << "the replaced ghost is released";
  EXPECT_EQ(setter->TrapPosition(), cells[0]);

  // Accepted, then moved before the hero arrives: the walk sets nothing.
  setter->DispatchEventWith(hw::stages::trapsetter::TrapSetter::SELECT);
  // A set callback means that the walk to the ghost still has its setting to do. The steps below
  // read it to tell a pending placement from one that was dropped or has run.
  EXPECT_TRUE(hero->CallFunctionAtDestination);
  setter->UpdateTrapPosition(cells[1]);
  EXPECT_FALSE(hero->CallFunctionAtDestination) << "a move cancels the walk's setting";
  // Four seconds leave time for a walk over these few cells, so a setting that had survived the
  // move would show up in the count.
  Run(4000);
  EXPECT_EQ(Count(StageEvent::STAGE_TRAP_ADDED), 0);
  EXPECT_EQ(setter->GetTrap(), ghost);

  // Accepted again, but the cell is taken before the hero arrives: the ghost stays, no cost.
  setter->DispatchEventWith(hw::stages::trapsetter::TrapSetter::SELECT);
  auto& grid = ghost->CollisionLayerInfo->LayerDataInt[0];
  // This is a reference into the live layer, not a copy. Writing 1 after the placement was
  // accepted makes the cell taken only for the check on arrival, and writing 0 later opens it
  // again.
  auto& cell = grid[static_cast<std::size_t>(cells[1].x)][static_cast<std::size_t>(cells[1].y)];
  cell = 1;
  // The callback is cleared when the hero arrives, whether or not the trap could be set, so its
  // absence marks the end of the walk.
  ASSERT_TRUE(StepUntil([&] { return !hero->CallFunctionAtDestination; }, 30)) << "the hero arrives";
  cell = 0;
  EXPECT_EQ(Count(StageEvent::STAGE_TRAP_ADDED), 0);
  EXPECT_EQ(setter->GetTrap(), ghost) << "the ghost stays for another try";
  EXPECT_EQ(Energy(), energy);

  // Cancel releases it.
  setter->DispatchEventWith(hw::stages::trapsetter::TrapSetter::CANCEL);
  EXPECT_FALSE(setter->GetTrap());
  // The test still holds the ghost, so the missing ObjectInfo shows that the cancel released it,
  // not merely that the setter forgot it.
  EXPECT_FALSE(ghost->ObjectInfo);
  EXPECT_FALSE(stage->TrapGhost());
  stage->UpdateTrapPosition(tile(cells[0]));  // a drag with no ghost moves nothing
  EXPECT_EQ(Count(StageEvent::STAGE_TRAP_ADDED), 0);
  EXPECT_EQ(Energy(), energy);
}

TEST_F(StageKindsTest, AHeroWhoFallsWhileHisPartnerStandsShowsHisReviveLabelAndTheMatchGoesOn) {
  auto mate = std::make_shared<vodurozarorezi::users::UserInfo>();
  mate->Id = "mate";
  // The partner joins before Play so that the match starts with two heroes. He gets the same
  // energy as the local player.
  AddPlayer(mate, 1)->Energy = local->Energy;
  ASSERT_NO_FATAL_FAILURE(Play());
  auto teammate = stage->GetPlayerByUserId("mate");
  ASSERT_TRUE(std::dynamic_pointer_cast<hw::stages::player::Player>(teammate));
  EXPECT_FALSE(teammate->UnderTicker);
  teammate->Death();
  EXPECT_TRUE(teammate->UnderTicker) << "the fallen hero waits for his partner";
  // One second is longer than the half second after which a match ends when its last hero has
  // fallen, so an end started by mistake would have happened by now.
  Run(1000);
  EXPECT_FALSE(stage->IsEndStage());
  EXPECT_TRUE(stage->MainPlayer()->ObjectInfo->IsActive);
}

// Follows a drop from the table through the kill to the tally. Which of the two kinds falls is
// left to chance, so the later checks branch on the kind that came.
TEST_F(StageKindsTest, AKillLeavesACoinOrADiamondThatTheHeroPicksUpIntoTheGains) {
  ASSERT_NO_FATAL_FAILURE(Play());
  const auto& table = stage->StageDropManager().Items();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0]->AssetId, 1100);
  EXPECT_EQ(table[0]->Odds, 15);
  EXPECT_EQ(table[1]->AssetId, 1101);
  EXPECT_EQ(table[1]->Odds, 2);

  auto hero = stage->MainPlayer();
  // The minion dies on the hero's own cell, so the drop lands where he already stands and no walk
  // is needed to pick it up.
  auto minion = PutReal(1000, hero->TilePos);
  ASSERT_EQ(minion->TilePos, hero->TilePos);
  auto stats = std::dynamic_pointer_cast<hw::info::MonsterInfo>(minion->Info);
  stats->DropRateRatio = 1e6;  // (almost) always a drop
  stats->Xp = 20;
  auto attack = std::make_shared<hw::info::AttackInfo>();
  // Attacker is a raw pointer; the hero variable of this test keeps the object alive while the
  // attack is in use.
  attack->Attacker = hero.get();
  minion->Death(attack);
  auto dropped = OnMap<hw::stages::drops::DropBase>();
  ASSERT_EQ(dropped.size(), 1u);
  auto drop = dropped.front();
  const bool coin = drop->assetTypeId == static_cast<std::int32_t>(hw::info::AssetTypeList::DROP_COINS);
  EXPECT_TRUE(coin || drop->assetTypeId == static_cast<std::int32_t>(hw::info::AssetTypeList::DROP_DIAMOND));
  // With the 20 Xp set above, a coin drop is worth 3 and a diamond drop is worth 1.
  EXPECT_EQ(drop->Amount(), coin ? 3 : 1);

  ASSERT_TRUE(StepUntil([&] { return stage->Tally().PlayerGoldGain + stage->Tally().PlayerGemGain > 0; }, 30))
      << "the hero standing on it picks it up";
  EXPECT_EQ(coin ? stage->Tally().PlayerGoldGain : stage->Tally().PlayerGemGain, coin ? 3 : 1);
  // The other gain must stay at zero, so a coin credited as a gem or counted in both places fails
  // here.
  EXPECT_EQ(coin ? stage->Tally().PlayerGemGain : stage->Tally().PlayerGoldGain, 0);
  Run(2000);
  EXPECT_EQ(stage->Tally().PlayerGoldGain + stage->Tally().PlayerGemGain, coin ? 3 : 1) << "taken once";
}

TEST_F(StageKindsTest, TheAttackButtonFiresTheHerosShotAtAMinionOutOfMeleeReach) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto hero = std::dynamic_pointer_cast<hw::stages::player::Player>(stage->MainPlayer());
  ASSERT_TRUE(hero) << "the hero is the game's own";
  const auto& attacks = hero->Info->AttackProperties;
  // Both attacks are read by index below, so the list must hold at least two.
  ASSERT_GT(attacks.size(), 1u);
  const double ranged = attacks[hw::stages::player::Player::RANGED]->TriggerAttackDistance;
  const double melee = attacks[hw::stages::player::Player::MELEE]->TriggerAttackDistance;
  ASSERT_GT(ranged, melee);
  // A cell whose distance lies between the two reaches.
  auto* map = stage->MapInfo();
  // Turns a cell's corner into an isometric point. Both ends of the measured distance are corners,
  // so the half cell that OverCell adds is not needed.
  auto iso = [&](Point cell) {
    Point at{cell.x * map->TileWidth, cell.y * map->TileWidth};
    vodurozarorezi::isoengine::IsoUtils::cartToIso(at, map->TileAngle);
    return at;
  };
  std::optional<Point> cell;
  for (int d = 1; d <= 8 && !cell; ++d)
    for (Point step : {Point{1, 0}, Point{0, 1}, Point{-1, 0}, Point{0, -1}}) {
      Point c{hero->TilePos.x + step.x * d, hero->TilePos.y + step.y * d};
      double dist = vodurozarorezi::isoengine::IsoUtils::DistanceIsometricPoint(iso(c), iso(hero->TilePos));
      // The margins keep the minion clear of both limits. With reaches of 100 and 300, for
      // example, only distances between 120 and 240 would do, so a small shift cannot bring it
      // into melee or out of the shot's range.
      if (dist > melee * 1.2 && dist < ranged * 0.8 && Free(hero->CollisionLayerInfo, c)) {
        cell = c;
        break;
      }
    }
  ASSERT_TRUE(cell);
  auto minion = PutReal(1000, *cell);
  // PutReal already keeps the minion in place; this also stops it from striking, so the hero's
  // shot is the only fight in the scene.
  minion->ObjectInfo->CanAttack = false;
  const double full = HealthOf(*minion);
  auto button = stage->Hud()->AttackButton();
  // The button becomes enabled as the match runs, so the test waits for it before it sends the
  // tap.
  ASSERT_TRUE(StepUntil([&] { return button->Enabled(); }, 10)) << "the minion is in the shot's reach";
  stage->Hud()->DispatchEventWith(hw::stages::hud::HudEvent::ATTACK_TAPPED);
  Run(FRAME_MS * 2);
  EXPECT_TRUE(hero->Shot()) << "a shot flies toward the minion";
  ASSERT_TRUE(StepUntil([&] { return !minion->ObjectInfo || HealthOf(*minion) < full; }, 10)) << "and hits it";
}

TEST_F(StageKindsTest, ACannonOnTheMapThrowsItsBallAtAMinionInReach) {
  ASSERT_NO_FATAL_FAILURE(Play());
  auto hero = stage->MainPlayer();
  auto cannon = std::dynamic_pointer_cast<TrapBase>(PutReal(504, hero->TilePos));
  ASSERT_TRUE(cannon);
  // The cannon was put straight on the map, past the trap setter, so the test gives it an owner
  // and makes it ready itself.
  cannon->SetOwner(hero);
  cannon->TrapReady();
  auto minion = PutReal(1000, hero->TilePos);
  minion->ObjectInfo->CanAttack = false;
  const double full = HealthOf(*minion);
  ASSERT_TRUE(StepUntil([&] { return !OnMap<hw::stages::projectiles::CannonProjectile>().empty(); }, 20))
      << "the cannon throws its ball through the stage's factory";
  // The ball must be fetched while it is on the map, before the wait for the hit below, because
  // OnMap no longer lists it once it is released.
  auto ball = OnMap<hw::stages::projectiles::CannonProjectile>().front();
  EXPECT_EQ(ball->assetTypeId, static_cast<std::int32_t>(hw::info::AssetTypeList::PROJECTILE_CANNON));
  ASSERT_TRUE(StepUntil([&] { return !minion->ObjectInfo || HealthOf(*minion) < full; }, 20)) << "and it lands";
}

}  // namespace
}  // namespace stage_test
