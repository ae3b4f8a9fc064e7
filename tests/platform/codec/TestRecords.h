// Records and byte helpers shared by the codec tests.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/codec/Amf3.h"

namespace codec_test {

using namespace platform::codec;

struct Point : Record<Point> {
  double x = 0;
  double y = 0;
  static void DeclareMembers(Members<Point>& m) { m.Add("x", &Point::x).Add("y", &Point::y); }
};

// The defaults matter to the save-like values: MakeTrap sets Level, Color, Id and Slots but leaves
// Locked at true.
struct Trap : Record<Trap> {
  std::int32_t Level = 1;
  std::string Id = "none";
  std::vector<std::int32_t> Slots;
  std::uint32_t Color = 0;
  bool Locked = true;
  static void DeclareMembers(Members<Trap>& m) {
    m.Add("Level", &Trap::Level).Add("Id", &Trap::Id).Add("Slots", &Trap::Slots).Add("Color", &Trap::Color);
    m.Add("Locked", &Trap::Locked);
  }
};

struct InfoBase : Record<InfoBase> {
  std::string Name;
  std::int32_t Level = 0;
  static void DeclareMembers(Members<InfoBase>& m) { m.Add("Name", &InfoBase::Name).Add("Level", &InfoBase::Level); }
};

// Naming InfoBase as the base lets this record declare only its own members; Name and Level are
// declared once, by InfoBase. SaveLikeMixed holds a Player through a pointer to InfoBase.
struct Player : Record<Player, InfoBase> {
  std::shared_ptr<Trap> Main;
  std::vector<std::shared_ptr<Trap>> Traps;
  std::vector<std::vector<std::int32_t>> Grid;
  std::vector<std::string> Paths;
  std::map<std::string, std::int32_t> Counts;
  double Created = 0;
  double Speed = 0;
  ByteArray Blob;
  // The untyped member. SaveLikePlayer stores an object here whose "main" entry is the same Trap
  // that Main points to, so one record is reached by a typed and an untyped path.
  AmfValue Extra;
  static void DeclareMembers(Members<Player>& m) {
    m.Add("Main", &Player::Main).Add("Traps", &Player::Traps).Add("Grid", &Player::Grid).Add("Paths", &Player::Paths);
    // Created and Speed are both plain doubles, so the C++ type cannot tell a date from a number;
    // the choice of AddDate or Add does.
    m.Add("Counts", &Player::Counts).AddDate("Created", &Player::Created).Add("Speed", &Player::Speed);
    m.Add("Blob", &Player::Blob).Add("Extra", &Player::Extra);
  }
};

// A registry holding the test records under short aliases, as the game's table does.
inline ClassRegistry TestRegistry() {
  // Built anew and returned by value, so a test may register more aliases without changing what
  // other tests see.
  ClassRegistry r;
  r.RegisterClassAlias<std::string>("dd");
  r.RegisterClassAlias<Point>("bb");
  r.RegisterClassAlias<Trap>("m");
  r.RegisterClassAlias<std::vector<std::shared_ptr<Trap>>>("n");
  r.RegisterClassAlias<InfoBase>("i");
  r.RegisterClassAlias<Player>("k");
  // This alias is also one of the strings in SaveLikePlayer's Paths, so the same text is met as a
  // type's alias and as an ordinary value.
  r.RegisterClassAlias<std::vector<std::int32_t>>("Vector.<int>");
  return r;
}

// Takes ints so that tests can write bytes without casts. The cast keeps the low eight bits: 0x101
// becomes 0x01 and -1 becomes 0xFF.
inline ByteArray Bytes(std::initializer_list<int> list) {
  ByteArray out;
  for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

// Joins the parts in the order given, and an empty part adds nothing: {1, 2}, {} and {3} give {1,
// 2, 3}.
inline ByteArray Concat(std::initializer_list<ByteArray> parts) {
  ByteArray out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace codec_test
