// The alias table's game registrations and the registries of the outside channels.
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"

#include <memory>

#include "vodurozarorezi/hedgewick/attributes/PlayerAttributes.h"
#include "vodurozarorezi/hedgewick/attributes/TrapAttributes.h"
#include "vodurozarorezi/hedgewick/info/AttackInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoBase.h"
#include "vodurozarorezi/hedgewick/info/MonsterInfo.h"
#include "vodurozarorezi/hedgewick/info/PlayerInfo.h"
#include "vodurozarorezi/hedgewick/info/TrapInfo.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerScoreInfo.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"
#include "vodurozarorezi/hedgewick/shop/ShopItemInfo.h"
#include "vodurozarorezi/hedgewick/shop/TimeBasedUpgradeManager.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameData.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataDropInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataHitInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataProjectileInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerInfo.h"
#include "vodurozarorezi/hedgewick/socketgamedata/SocketGameDataSpawnerSpotInfo.h"
#include "vodurozarorezi/isoengine/IsoMapInfo.h"
#include "vodurozarorezi/shop/IPurchasable.h"
#include "vodurozarorezi/shop/ShopManager.h"
#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/users/UserInfo.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::aliases {

namespace {
// Lists travel as vectors of shared pointers. A list type has an alias of its own, separate from
// its element's: TrapAttributes is "m" and Vec of TrapAttributes is "n", so a record that can also
// be sent in a list needs two entries.
template <class T>
using Vec = std::vector<std::shared_ptr<T>>;
}  // namespace

// Fills the process-wide registry, from which the restricted ones below are then cut.
// Hedgewick::Construct runs this before it loads the stored profile, so that the aliases are known
// by the time a save is read.
void ClassAliasTable::RegisterAllClasses() {
  using namespace socketgamedata;
  utils::Utils::RegisterStandardClass();
  // Taken by reference so that the pairs land in the shared instance, the same one that
  // CloudSaveRegistry and SocketGameDataRegistry restrict later.
  auto& r = platform::codec::ClassRegistry::getInstance();
  r.RegisterClassAlias<SocketGameData>("a");
  r.RegisterClassAlias<SocketGameDataInfo>("b");
  r.RegisterClassAlias<Vec<SocketGameDataInfo>>("d");
  r.RegisterClassAlias<info::InfoBase>("i");
  r.RegisterClassAlias<users::UserInfo>("j");
  r.RegisterClassAlias<info::PlayerInfo>("k");
  r.RegisterClassAlias<attributes::PlayerAttributes>("l");
  r.RegisterClassAlias<attributes::TrapAttributes>("m");
  r.RegisterClassAlias<Vec<attributes::TrapAttributes>>("n");
  r.RegisterClassAlias<info::TrapInfo>("o");
  r.RegisterClassAlias<info::MonsterInfo>("p");
  r.RegisterClassAlias<info::AttackInfo>("q");
  r.RegisterClassAlias<save::HedgewickSave>("r");
  // ShopManager and IPurchasable are spelled out from the outer namespace because a plain shop::
  // in this scope finds hedgewick::shop first, which is where ShopItemInfo and
  // TimeBasedUpgradeManager live.
  r.RegisterClassAlias<vodurozarorezi::shop::ShopManager>("s");
  r.RegisterClassAlias<settings::GameSettings>("t");
  r.RegisterClassAlias<shop::TimeBasedUpgradeManager>("u");
  r.RegisterClassAlias<shop::ShopItemInfo>("v");
  r.RegisterClassAlias<vodurozarorezi::shop::IPurchasable>("w");
  r.RegisterClassAlias<Vec<vodurozarorezi::shop::IPurchasable>>("x");
  // The sequence is not alphabetical: "c", "e" and "f" follow "x". Leave it so when adding
  // entries, since the order of the table is part of what the devices share.
  r.RegisterClassAlias<SocketGameDataProjectileInfo>("c");
  r.RegisterClassAlias<SocketGameDataDropInfo>("e");
  r.RegisterClassAlias<SocketGameDataHitInfo>("f");
  r.RegisterClassAlias<interfaces::panels::enstagepanel::PlayerScoreInfo>("gyy");
  r.RegisterClassAlias<Vec<interfaces::panels::enstagepanel::PlayerScoreInfo>>("hyy");
  r.RegisterClassAlias<SocketGameDataSpawnerInfo>("ayy");
  r.RegisterClassAlias<SocketGameDataSpawnerSpotInfo>("byy");
  r.RegisterClassAlias<Vec<SocketGameDataSpawnerSpotInfo>>("cyy");
  // A second alias for a type already registered as "v". The cloud save's list names both, so
  // removing either entry would leave that list with a name this table does not register.
  r.RegisterClassAlias<shop::ShopItemInfo>("ShopItemInfo");
  isoengine::IsoMapInfo::RegisterClassAlias();
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new record type inside the save needs two changes: its registration and its alias
// here, or the restricted registry will not read it.
const std::vector<std::string>& ClassAliasTable::CloudSaveAliases() {
  static const std::vector<std::string> aliases = {"aa",
                                                   "dd",
                                                   "ee",
                                                   "ff",
                                                   "gg",
                                                   "l",
                                                   "m",
                                                   "n",
                                                   "r",
                                                   "s",
                                                   "t",
                                                   "u",
                                                   "v",
                                                   "x",
                                                   "ShopItemInfo",
                                                   "Vector.<int>",
                                                   "FriendInfo",
                                                   "j",
                                                   "FriendInfo_Vector",
                                                   "InboxMessage",
                                                   "InboxMessage_Vector",
                                                   "UserProfileData"};
  return aliases;
}

// Shares "l", "m", "n" and "j" with the cloud save, so attributes and user cards pass on both
// channels. The save itself, "r", and its shop and settings parts, "s" to "x", are left out, so a
// frame from the other device cannot carry them; a new frame record must be added here as well as
// registered.
const std::vector<std::string>& ClassAliasTable::SocketGameDataAliases() {
  static const std::vector<std::string> aliases = {"aa",         "bb", "cc", "dd", "ee", "ff",  "gg",  "a",
                                                   "b",          "d",  "c",  "e",  "f",  "ayy", "byy", "cyy",
                                                   "k",          "l",  "m",  "n",  "q",  "gyy", "hyy", "Vector.<int>",
                                                   "FriendInfo", "j"};
  return aliases;
}

// The map code owns this list, so a new map record is added in IsoMapInfo and not here.
const std::vector<std::string>& ClassAliasTable::MapFileAliases() { return isoengine::IsoMapInfo::FileAliases(); }

// Gives the caller a registry of its own, made anew on each call. It does not register the table's
// aliases itself, so RegisterAllClasses must have run before.
platform::codec::ClassRegistry ClassAliasTable::CloudSaveRegistry() {
  // Comes before the restriction because the list names aliases that the profile registers, and
  // the profile may not have been reached yet.
  userprofile::UserProfile::RegisterClassAliases();
  return platform::codec::ClassRegistry::getInstance().Restricted(CloudSaveAliases());
}

// Works like CloudSaveRegistry, with the same need for an earlier RegisterAllClasses, but cut down
// to the socket's list. The profile's aliases are needed here for the user cards in the frames.
platform::codec::ClassRegistry ClassAliasTable::SocketGameDataRegistry() {
  userprofile::UserProfile::RegisterClassAliases();
  return platform::codec::ClassRegistry::getInstance().Restricted(SocketGameDataAliases());
}

// Unlike the other two, this neither touches the profile's aliases nor restricts anything here:
// the map code supplies both the list and the registry.
platform::codec::ClassRegistry ClassAliasTable::MapFileRegistry() { return isoengine::IsoMapInfo::FileRegistry(); }

}  // namespace vodurozarorezi::hedgewick::aliases
