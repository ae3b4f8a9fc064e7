// The one AMF 3 class-alias table of the game: which alias string belongs to which record type.
// Stored saves, the cloud save and the other device's messages carry these strings, so the
// table and its order must be the same on every device and in every build.
//
// The root registers the standard, game and map aliases at start (RegisterAllClasses); the
// profile adds its six when it is first reached (UserProfile::RegisterClassAliases) and the
// socket's control block its own (SocketConnectionMessageBlock::RegisterClassAlias). Every
// registration may run again: a pair already present changes nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/codec/ClassRegistry.h"

namespace vodurozarorezi::hedgewick::aliases {

class ClassAliasTable {
 public:
  // The standard aliases, then "a" to "ShopItemInfo" in table order, then the map aliases.
  static void RegisterAllClasses();

  // Restricted registries for bytes from outside: they read only the records that channel may
  // carry, so a received value can never build a profile or any other record of the device.
  // The cloud save: one user record with its save.
  static platform::codec::ClassRegistry CloudSaveRegistry();
  // The socket's game-data frames: messages, object states, players and scores.
  static platform::codec::ClassRegistry SocketGameDataRegistry();
  // The season map files.
  static platform::codec::ClassRegistry MapFileRegistry();

  // The aliases each channel may carry. The registries above register what they need first (the
  // cloud save and the socket read user cards, so they reach the profile's aliases).
  static const std::vector<std::string>& CloudSaveAliases();
  static const std::vector<std::string>& SocketGameDataAliases();
  static const std::vector<std::string>& MapFileAliases();
};

}  // namespace vodurozarorezi::hedgewick::aliases
