/*
 * Checks the names under which classes are written to and read from AMF 3, and that those names
 * keep their order and types. A hand-written table is compared with the process-wide ClassRegistry
 * after the start-up registrations; the later tests then encode records, inspect the bytes or
 * decode them again. The registry is shared by the tests and is not cleared between them, so the
 * table test, which looks at a half-registered state, has to run before the fixture's tests in the
 * same process. Some tests decode with an empty or a restricted registry instead, to see the raw
 * wire form or what a channel refuses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <typeindex>

#include "platform/codec/Amf3.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameData.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataDropInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataProjectileInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerInfo.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/shop/ShopManager.h"
#include "vodurozarorezi/socketconnection/SocketConnectionMessageBlock.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/utils/AmfPoint.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::aliases {
namespace {

using platform::codec::AmfObject;
using platform::codec::AmfValue;
using platform::codec::ClassRegistry;
namespace sg = socketgamedata;
template <class T>
using Vec = std::vector<std::shared_ptr<T>>;

// This is the one shared instance; a ClassRegistry{} built inside a test is a separate, empty one
// and does not see these registrations.
ClassRegistry& Registry() { return ClassRegistry::getInstance(); }

// The order matters. RegisterAllClasses gives users::UserInfo the alias "j", and the profile step
// after it gives "FriendInfo"; the later alias is the one used for writing, while the earlier one
// still reads.
void RegisterEverything() {
  ClassAliasTable::RegisterAllClasses();
  userprofile::UserProfile::RegisterClassAliases();
  socketconnection::SocketConnectionMessageBlock::RegisterClassAlias();
}

// One expected registration. A type may fill two rows when it has an old and a new alias, as
// ShopItemInfo does with "v" and "ShopItemInfo"; only the row of the newer alias has writesAs set.
struct Row {
  std::string alias;
  std::type_index type;
  bool record;    // built when read
  bool writesAs;  // the type's writing alias at the end of start-up
};

// Builds a row and derives its record flag from the type: it is true for a concrete class that
// derives from RecordBase, and false for strings, numbers, vectors and abstract classes, which the
// registry cannot create while reading.
template <class T>
Row R(std::string alias, bool writesAs = true) {
  return Row{std::move(alias), typeid(T), std::is_base_of_v<platform::codec::RecordBase, T> && !std::is_abstract_v<T>,
             writesAs};
}

// The whole table in the order in which start-up registers it.
std::vector<Row> Table() {
  using Tiles = Vec<isoengine::IsoTileInfo>;
  using PlayerScoreInfo = interfaces::panels::enstagepanel::PlayerScoreInfo;
  // Position is part of the expectation, so a new alias belongs where start-up registers it, not
  // simply at the end. Beware of one name: "UserInfo" is the alias of userprofile::UserProfile,
  // while users::UserInfo goes by "j" and "FriendInfo".
  return {
      R<std::vector<AmfValue>>("aa"),
      R<utils::AmfPoint>("bb"),
      R<Vec<utils::AmfPoint>>("cc"),
      R<std::string>("dd"),
      R<std::vector<std::string>>("ee"),
      R<std::int32_t>("ff"),
      R<bool>("gg"),
      R<sg::SocketGameData>("a"),
      R<sg::SocketGameDataInfo>("b"),
      R<Vec<sg::SocketGameDataInfo>>("d"),
      R<info::InfoBase>("i"),
      R<users::UserInfo>("j", false),
      R<info::PlayerInfo>("k"),
      R<attributes::PlayerAttributes>("l"),
      R<attributes::TrapAttributes>("m"),
      R<Vec<attributes::TrapAttributes>>("n"),
      R<info::TrapInfo>("o"),
      R<info::MonsterInfo>("p"),
      R<info::AttackInfo>("q"),
      R<save::HedgewickSave>("r"),
      R<vodurozarorezi::shop::ShopManager>("s"),
      R<settings::GameSettings>("t"),
      R<shop::TimeBasedUpgradeManager>("u"),
      R<shop::ShopItemInfo>("v", false),
      R<vodurozarorezi::shop::IPurchasable>("w"),
      R<Vec<vodurozarorezi::shop::IPurchasable>>("x"),
      R<sg::SocketGameDataProjectileInfo>("c"),
      R<sg::SocketGameDataDropInfo>("e"),
      R<sg::SocketGameDataHitInfo>("f"),
      R<PlayerScoreInfo>("gyy"),
      R<Vec<PlayerScoreInfo>>("hyy"),
      R<sg::SocketGameDataSpawnerInfo>("ayy"),
      R<sg::SocketGameDataSpawnerSpotInfo>("byy"),
      R<Vec<sg::SocketGameDataSpawnerSpotInfo>>("cyy"),
      R<shop::ShopItemInfo>("ShopItemInfo"),
      R<std::vector<std::int32_t>>("Vector.<int>"),
      R<std::vector<std::vector<std::int32_t>>>("Vector.<Vector.<int>>"),
      R<std::vector<std::vector<std::vector<std::int32_t>>>>("Vector.<Vector.<Vector.<int>>>"),
      R<isoengine::IsoTileInfo>("IsoTileInfo"),
      R<Tiles>("Vector.<IsoTileInfo>"),
      R<std::vector<Tiles>>("Vector.<Vector.<IsoTileInfo>>"),
      R<std::vector<std::vector<Tiles>>>("Vector.<Vector.<Vector.<IsoTileInfo>>>"),
      R<isoengine::IsoLayerInfo>("IsoLayerInfo"),
      R<isoengine::IsoMapInfo>("IsoMapInfo"),
      R<userprofile::UserProfile>("UserInfo"),
      R<users::UserInfo>("FriendInfo"),
      R<Vec<users::UserInfo>>("FriendInfo_Vector"),
      R<userprofile::InboxMessage>("InboxMessage"),
      R<Vec<userprofile::InboxMessage>>("InboxMessage_Vector"),
      R<userprofile::UserProfileData>("UserProfileData"),
      R<socketconnection::SocketConnectionMessageBlock>("SocketConnectionMessageBlock"),
  };
}

// AMF 3's variable-length 29-bit integer at `at`, advancing it.
std::uint32_t U29(const platform::codec::ByteArray& b, std::size_t& at) {
  std::uint32_t v = 0;
  // Stops after four bytes or at the end of the buffer, so cut-off input yields the bits read so
  // far instead of reading past the end.
  for (int i = 0; i < 4 && at < b.size(); ++i) {
    const std::uint8_t byte = b[at++];
    // The fourth byte has no continuation bit and gives all eight of its bits, which makes 7 + 7 +
    // 7 + 8 = 29.
    if (i == 3) return (v << 8) | byte;
    // Each of the first three bytes adds seven bits, high part first. For 0x81 0x00, v becomes 1,
    // then (1 << 7) | 0 = 128, and the clear top bit of the second byte ends the loop.
    v = (v << 7) | (byte & 0x7F);
    if ((byte & 0x80) == 0) break;
  }
  return v;
}

// The class name in the traits of the top-level object of an encoding.
std::string WrittenAlias(const AmfValue& value) {
  const auto bytes = platform::codec::EncodeAmf3(value);
  // 0x0A is the AMF 3 marker of an object; other values carry no traits, so there would be no
  // class name to read.
  if (bytes.empty() || bytes[0] != 0x0A) return "<not an object>";
  std::size_t at = 1;
  // The value is not needed, but the call moves the position past the header to the class name
  // that follows it.
  U29(bytes, at);  // the traits header
  // The low bit tells an inline string from a reference and the remaining bits give the length.
  // For the alias "bb" the header is 5: the low bit is set and 5 >> 1 = 2 bytes follow.
  const std::uint32_t header = U29(bytes, at);
  if ((header & 1) == 0) return "<a string reference>";
  const std::size_t length = header >> 1;
  return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
}

// Makes an object with a freely chosen class name, so a test can produce bytes under an alias that
// no type writes any more, or under one that was never registered.
AmfValue Tagged(const std::string& alias, std::vector<platform::codec::AmfMember> members) {
  auto o = std::make_shared<AmfObject>();
  o->className = alias;
  o->members = std::move(members);
  return o;
}

TEST(ClassAliasTableTest, TheWholeTableInOrderWithEveryTypeAndWritingAlias) {
  // The three registrations are called one at a time instead of through RegisterEverything, so
  // that the writing alias of users::UserInfo can be read between them. Had the profile step
  // already run in this process, "j" would no longer be found here.
  ClassAliasTable::RegisterAllClasses();
  EXPECT_EQ(Registry().AliasOf<users::UserInfo>(), "j") << "until the profile is reached";
  userprofile::UserProfile::RegisterClassAliases();
  EXPECT_EQ(Registry().AliasOf<users::UserInfo>(), "FriendInfo");
  socketconnection::SocketConnectionMessageBlock::RegisterClassAlias();

  const auto table = Table();
  std::vector<std::string> order;
  for (const auto& row : table) order.push_back(row.alias);
  // Compares the complete list, so a missing, additional or moved alias fails even if each type is
  // still registered correctly.
  EXPECT_EQ(Registry().Aliases(), order);
  for (const auto& row : table) {
    const auto* record = Registry().RecordFor(row.alias);
    if (row.record) {
      ASSERT_NE(record, nullptr) << row.alias;
      EXPECT_EQ(record->id, row.type) << row.alias;
      EXPECT_NE(record->create, nullptr) << row.alias;
    } else {
      // Both forms are accepted for a type that is not built on reading: no entry at all, or an
      // entry without a create function.
      EXPECT_TRUE(record == nullptr || record->create == nullptr) << row.alias << " builds nothing when read";
    }
    if (row.writesAs) {
      EXPECT_EQ(Registry().AliasOf(row.type), row.alias) << row.alias;
    }
  }
  EXPECT_EQ(Registry().AliasOf<shop::ShopItemInfo>(), "ShopItemInfo");

  // Later registrations (every map description, every profile access, every block) change nothing.
  RegisterEverything();
  isoengine::IsoMapInfo::RegisterClassAlias();
  utils::Utils::RegisterStandardClass();
  EXPECT_EQ(Registry().Aliases(), order);
  // RegisterEverything has just repeated the step that first gave users::UserInfo its "j". The
  // rows marked writesAs must still hold, so the repeat may not take the writing alias back from
  // "FriendInfo".
  for (const auto& row : table) {
    if (row.writesAs) {
      EXPECT_EQ(Registry().AliasOf(row.type), row.alias) << row.alias;
    }
  }
}

class AliasUseTest : public ::testing::Test {
 protected:
  // Repeating the registration for each test is harmless, as the table test shows, and lets a
  // single test of this fixture run on its own.
  void SetUp() override { RegisterEverything(); }
};

TEST_F(AliasUseTest, RecordsAreWrittenUnderTheirAliases) {
  struct Case {
    AmfValue value;
    const char* alias;
  };
  const std::vector<Case> cases = {
      {std::make_shared<users::UserInfo>(), "FriendInfo"},
      {std::make_shared<shop::ShopItemInfo>(), "ShopItemInfo"},
      {std::make_shared<userprofile::UserProfile>(), "UserInfo"},
      {std::make_shared<save::HedgewickSave>(), "r"},
      {std::make_shared<info::PlayerInfo>(), "k"},
      {std::make_shared<sg::SocketGameDataProjectileInfo>(), "c"},
      {std::make_shared<isoengine::IsoMapInfo>(), "IsoMapInfo"},
  };
  // Only the top-level object's name is read, straight from the encoded bytes, so the result does
  // not depend on the decoder.
  for (const auto& c : cases) EXPECT_EQ(WrittenAlias(c.value), c.alias);
}

TEST_F(AliasUseTest, OldAliasesStillReadAsTheirTypes) {
  // The record itself would now be written as "FriendInfo", so the old form is put together by
  // hand with Tagged.
  auto card = platform::codec::DecodeAmf3Record<users::UserInfo>(
      platform::codec::EncodeAmf3(Tagged("j", {{"Id", "42"}, {"Lvl", 7}})));
  ASSERT_TRUE(card) << card.Error().message;
  EXPECT_EQ(card.Value()->Id, "42");
  EXPECT_EQ(card.Value()->Lvl, 7);
  auto item = platform::codec::DecodeAmf3Record<shop::ShopItemInfo>(
      platform::codec::EncodeAmf3(Tagged("v", {{"Type", 10}, {"AssetId", 501}, {"ToLevel", 3}, {"RandomSeed", 4.5}})));
  ASSERT_TRUE(item) << item.Error().message;
  // The id is made of the type, the asset and the level in a row: 10, 501 and 3 give 105013.
  EXPECT_EQ(item.Value()->UniqueId(), 105013);
  EXPECT_EQ(item.Value()->RandomSeed, 4.5) << "the stored seed replaces the drawn one";
}

TEST_F(AliasUseTest, TheProfileAliasIsNeverTakenForAUserCard) {
  auto profile = std::make_shared<userprofile::UserProfile>();
  profile->GuestUserId = "1234567890";
  const auto bytes = platform::codec::EncodeAmf3(AmfValue(profile));
  auto back = platform::codec::DecodeAmf3(bytes);
  ASSERT_TRUE(back);
  // The alias "UserInfo" matches the class name of the card, yet it must build a UserProfile; a
  // mix-up would make this cast succeed.
  EXPECT_EQ(back.Value().As<users::UserInfo>(), nullptr);
  ASSERT_NE(back.Value().As<userprofile::UserProfile>(), nullptr);
  EXPECT_EQ(back.Value().As<userprofile::UserProfile>()->GuestUserId, "1234567890");
}

TEST_F(AliasUseTest, AnUnknownAliasReadsAsAPlainObject) {
  auto back = platform::codec::DecodeAmf3(platform::codec::EncodeAmf3(Tagged("NoSuchAlias", {{"Id", "x"}})));
  ASSERT_TRUE(back);
  // Without a known class there is no record to build, but the members stay reachable by name
  // through the plain object.
  EXPECT_EQ(back.Value().Record(), nullptr);
  ASSERT_NE(back.Value().Object(), nullptr);
  EXPECT_EQ(*back.Value().Object()->Get("Id")->If<std::string>(), "x");
}

TEST_F(AliasUseTest, ADeepCopyOfTheSaveKeepsEveryPartsType) {
  auto save = std::make_shared<save::HedgewickSave>();
  save->Shop = std::make_shared<vodurozarorezi::shop::ShopManager>();
  save->Shop->TotalCoins = 1200;
  save->PlayerUpgrade = std::make_shared<attributes::PlayerAttributes>();
  auto trap = std::make_shared<attributes::TrapAttributes>();
  trap->TrapId = 501;
  trap->TrapLvl = 1;
  save->PlayerUpgrade->Traps.push_back(trap);
  save->Settings = std::make_shared<settings::GameSettings>();
  save->TimerBasedUpgradeManager = std::make_shared<shop::TimeBasedUpgradeManager>();
  auto running = std::make_shared<shop::ShopItemInfo>();
  running->Type = shop::ShopItemInfo::TYPE_TRAP;
  running->AssetId = 502;
  // One element in each list is enough to send the list and its element type through the copy.
  save->TimerBasedUpgradeManager->Traps.push_back(running);
  save->SelectedSeason = 3;

  auto copy = utils::Utils::CloneInfo(save);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, save);
  // Each part is checked for null before use, since a part that came back as an untyped object
  // could not be held by these typed pointers.
  ASSERT_NE(copy->Shop, nullptr);
  EXPECT_EQ(copy->Shop->TotalCoins, 1200);
  ASSERT_NE(copy->PlayerUpgrade, nullptr);
  ASSERT_EQ(copy->PlayerUpgrade->Traps.size(), 1u);
  EXPECT_EQ(copy->PlayerUpgrade->Traps[0]->TrapId, 501u);
  ASSERT_NE(copy->Settings, nullptr);
  ASSERT_NE(copy->TimerBasedUpgradeManager, nullptr);
  ASSERT_EQ(copy->TimerBasedUpgradeManager->Traps.size(), 1u);
  EXPECT_EQ(copy->TimerBasedUpgradeManager->Traps[0]->AssetId, 502);
  EXPECT_EQ(copy->SelectedSeason, 3);
  // The copy is changed at two depths, in a direct part and in a list element, to show that
  // neither is shared with the source.
  copy->Shop->TotalCoins = 1;
  copy->PlayerUpgrade->Traps[0]->TrapLvl = 9;
  EXPECT_EQ(save->Shop->TotalCoins, 1200) << "the copy is a new tree";
  EXPECT_EQ(save->PlayerUpgrade->Traps[0]->TrapLvl, 1u);
}

TEST_F(AliasUseTest, StatsCopiesKeepSharedAttacksShared) {
  // The test adds no attack of its own: the single entry expected in AttackProperties comes with a
  // new MonsterInfo.
  auto monster = std::make_shared<info::MonsterInfo>();
  monster->CurrentAttackProperties->Damage = 33;
  auto copy = utils::Utils::CloneInfo(monster);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->AttackProperties.size(), 1u);
  // This compares pointers, not contents. Two equal but separate attacks would fail here, and a
  // change through one of them would not reach the other.
  EXPECT_EQ(copy->CurrentAttackProperties, copy->AttackProperties[0]);
  EXPECT_EQ(copy->CurrentAttackProperties->Damage, 33);
  copy->CurrentAttackProperties->Damage = 1;
  EXPECT_EQ(copy->AttackProperties[0]->Damage, 1);
  EXPECT_EQ(monster->CurrentAttackProperties->Damage, 33);
}

TEST_F(AliasUseTest, SocketRecordsTravelUnderTheirWireNames) {
  auto info = std::make_shared<sg::SocketGameDataInfo>();
  info->x = 10;
  info->Id = "abcdefgh";
  info->DestinationCurrentPos = std::make_shared<utils::AmfPoint>(3.5, 4);
  auto message = std::make_shared<sg::SocketGameData>();
  message->DataTypeId = 100;
  message->GameDataInfo.push_back(AmfValue(info));
  // Decoding with an empty registry turns each record into a plain object, which exposes the
  // member names exactly as they were sent.
  auto plain = platform::codec::DecodeAmf3(platform::codec::EncodeAmf3(AmfValue(message)), ClassRegistry{});
  ASSERT_TRUE(plain);
  auto o = plain.Value().Object();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(WrittenAlias(AmfValue(message)), "a");
  EXPECT_EQ(*o->Get("a")->If<std::int32_t>(), 100);
  EXPECT_TRUE(o->Get("b")->IsNullish()) << "the request id is always null";
  auto payload = o->Get("c")->ObjectVector();
  ASSERT_NE(payload, nullptr);
  ASSERT_EQ(payload->items.size(), 1u);
  auto object = payload->items[0].Object();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(WrittenAlias(AmfValue(info)), "b");
  std::vector<std::string> names;
  for (const auto& m : object->members) names.push_back(m.name);
  // The order is checked as well as the names: x and y keep theirs, followed by the letters a to
  // p, 18 members in all.
  EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                             "n", "o", "p"}));
  // This "b" is a member of the payload object; it is neither the payload's own alias "b" nor the
  // message's member "b" that was checked above.
  EXPECT_TRUE(object->Get("b")->IsNullish());
  EXPECT_EQ(WrittenAlias(AmfValue(info->DestinationCurrentPos)), "bb");
}

TEST_F(AliasUseTest, MapGridsNameTheirElementTypes) {
  auto map = std::make_shared<isoengine::IsoMapInfo>();
  auto layer = std::make_shared<isoengine::IsoLayerInfo>();
  auto tile = std::make_shared<isoengine::IsoTileInfo>();
  tile->TextureName = "*";
  // The grid is three vectors deep with a single row of two cells, the second one null, so that an
  // empty cell takes part in the round trip.
  layer->LayerData = {{{tile, nullptr}}};
  layer->LayerDataInt = {{{0, 1}}};
  map->AllLayerInfo.push_back(layer);
  auto plain = platform::codec::DecodeAmf3(platform::codec::EncodeAmf3(AmfValue(map)), ClassRegistry{});
  ASSERT_TRUE(plain);
  auto layers = plain.Value().Object()->Get("AllLayerInfo")->ObjectVector();
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(layers->typeName, "IsoLayerInfo");
  auto data = layers->items[0].Object()->Get("LayerData")->ObjectVector();
  // A vector carries the name of its elements, not its own, so each level down loses one wrapper,
  // until the innermost vector names IsoTileInfo itself.
  EXPECT_EQ(data->typeName, "Vector.<Vector.<IsoTileInfo>>");
  EXPECT_EQ(data->items[0].ObjectVector()->typeName, "Vector.<IsoTileInfo>");
  EXPECT_EQ(data->items[0].ObjectVector()->items[0].ObjectVector()->typeName, "IsoTileInfo");
  auto ints = layers->items[0].Object()->Get("LayerDataInt")->ObjectVector();
  EXPECT_EQ(ints->typeName, "Vector.<Vector.<int>>");
  // The integer grid is followed only this far, because its innermost vectors hold plain integers
  // instead of objects.
  EXPECT_EQ(ints->items[0].ObjectVector()->typeName, "Vector.<int>");

  // Reading back uses the registry for map files rather than the full one, so this also shows that
  // it holds the classes a map needs.
  auto back = platform::codec::DecodeAmf3Record<isoengine::IsoMapInfo>(platform::codec::EncodeAmf3(AmfValue(map)),
                                                                       ClassAliasTable::MapFileRegistry());
  ASSERT_TRUE(back) << back.Error().message;
  ASSERT_EQ(back.Value()->AllLayerInfo.size(), 1u);
  EXPECT_EQ(back.Value()->AllLayerInfo[0]->LayerData[0][0][0]->TextureName, "*");
  EXPECT_EQ(back.Value()->AllLayerInfo[0]->LayerData[0][0][1], nullptr);
  EXPECT_EQ(back.Value()->AllLayerInfo[0]->LayerDataInt,
            (std::vector<std::vector<std::vector<std::int32_t>>>{{{0, 1}}}));
}

TEST_F(AliasUseTest, OutsideChannelsReadOnlyTheirOwnRecords) {
  const auto profileBytes = platform::codec::EncodeAmf3(AmfValue(std::make_shared<userprofile::UserProfile>()));
  const auto recordBytes = platform::codec::EncodeAmf3(AmfValue(std::make_shared<userprofile::UserProfileData>()));
  auto player = std::make_shared<info::PlayerInfo>();
  // The player gets a user card so that accepting it also depends on the alias of a nested record,
  // not just on that of the player.
  player->InfoUser = std::make_shared<users::UserInfo>();
  player->InfoUser->Id = "p1";
  const auto playerBytes = platform::codec::EncodeAmf3(AmfValue(player));

  struct Case {
    const char* name;
    std::function<ClassRegistry()> registry;
    // Points at the buffers above, which outlive the cases; the registry is kept as a function and
    // built anew for each case.
    const platform::codec::ByteArray* bytes;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"cloud save: a user record", ClassAliasTable::CloudSaveRegistry, &recordBytes, true},
      {"cloud save: a profile", ClassAliasTable::CloudSaveRegistry, &profileBytes, false},
      {"cloud save: a player", ClassAliasTable::CloudSaveRegistry, &playerBytes, false},
      {"socket: a player", ClassAliasTable::SocketGameDataRegistry, &playerBytes, true},
      {"socket: a profile", ClassAliasTable::SocketGameDataRegistry, &profileBytes, false},
      {"socket: a user record", ClassAliasTable::SocketGameDataRegistry, &recordBytes, false},
      {"map file: a profile", ClassAliasTable::MapFileRegistry, &profileBytes, false},
  };
  for (const auto& c : cases) {
    auto decoded = platform::codec::DecodeAmf3(*c.bytes, c.registry());
    // A restricted registry refuses the complete decode when it meets a record it does not admit,
    // whereas the empty registry used above reads such records as plain objects.
    EXPECT_EQ(decoded.Ok(), c.accepted) << c.name;
  }
  auto back =
      platform::codec::DecodeAmf3Record<info::PlayerInfo>(playerBytes, ClassAliasTable::SocketGameDataRegistry());
  ASSERT_TRUE(back);
  EXPECT_EQ(back.Value()->InfoUser->Id, "p1");
  // TrapList was never set here, so the five zeros are the default of a new PlayerInfo carried
  // through the round trip.
  EXPECT_EQ(back.Value()->TrapList, (std::vector<std::int32_t>(5, 0)));
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::aliases
