// Save-like values for the AMF 3 writer's tests: every member kind, shared records, strings met
// both as names and as values, the edges of integers.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestRecords.h"

namespace codec_test {

// Member kinds the test records above do not have, with an alias-less type and a derived record
// held through its base.
struct Mixed : Record<Mixed> {
  std::vector<double> Ratios;
  std::vector<std::uint32_t> Colors;
  std::map<std::string, std::shared_ptr<Trap>> TrapsByName;
  std::map<std::string, std::vector<std::int32_t>> Rows;
  std::shared_ptr<InfoBase> Info;
  std::vector<std::shared_ptr<Trap>> Sparse;
  std::uint32_t Big = 0;
  static void DeclareMembers(Members<Mixed>& m) {
    m.Add("Ratios", &Mixed::Ratios).Add("Colors", &Mixed::Colors);
    m.Add("TrapsByName", &Mixed::TrapsByName).Add("Rows", &Mixed::Rows).Add("Info", &Mixed::Info);
    m.Add("Sparse", &Mixed::Sparse).Add("Big", &Mixed::Big);
  }
};

inline std::shared_ptr<Trap> MakeTrap(std::int32_t level, std::uint32_t color, std::string id) {
  auto t = std::make_shared<Trap>();
  t->Level = level;
  t->Color = color;
  t->Id = std::move(id);
  t->Slots = {level, -level, 0x0FFFFFFF};
  return t;
}

// A save-like player: shared records, strings met as names and as values, an untyped member that
// points back into the typed ones, the edges of integers and unsigned integers.
inline std::shared_ptr<Player> SaveLikePlayer(int traps) {
  auto p = std::make_shared<Player>();
  p->Name = "Level";  // also a member name: one string table serves both
  p->Level = -0x10000000;
  p->Main = MakeTrap(0x0FFFFFFF, 0x10000000u, "none");
  p->Traps = {p->Main, MakeTrap(0x10000000, 0x7FFFFFFFu, "t1"), MakeTrap(-1, 0x80000000u, "t2"),
              MakeTrap(0, 0xFFFFFFFFu, "t1"), nullptr};
  for (int i = 0; i < traps; ++i)
    p->Traps.push_back(MakeTrap(i, static_cast<std::uint32_t>(i) * 40503u, "trap" + std::to_string(i % 97)));
  p->Grid = {{1, 2}, {}, {std::numeric_limits<std::int32_t>::min()}};
  p->Paths = {"a.png", "", "a.png", "none", "Vector.<int>"};
  p->Counts = {{"coins", 5}, {"", 7}, {"gems", -1}};
  p->Created = 1.7e12;
  p->Speed = -0.0;
  p->Blob = {9, 8, 7};
  auto extra = std::make_shared<AmfObject>();
  extra->Set("main", AmfValue(p->Main));
  extra->Set("point", AmfValue(std::make_shared<Point>()));
  extra->Set("name", "t2");
  p->Extra = extra;
  return p;
}

inline std::shared_ptr<Mixed> SaveLikeMixed() {
  auto m = std::make_shared<Mixed>();
  m->Ratios = {0.5, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()};
  m->Colors = {0, 0xFFFFFFFFu};
  auto shared = MakeTrap(4, 4, "shared");
  m->TrapsByName = {{"a", shared}, {"b", shared}, {"c", nullptr}};
  m->Rows = {{"r", {1, 2, 3}}, {"s", {}}};
  auto player = std::make_shared<Player>();
  player->Name = "via its base";
  player->Main = shared;
  m->Info = player;
  m->Sparse = {nullptr, shared, nullptr};
  m->Big = 0x9ABCDEF0u;
  return m;
}

}  // namespace codec_test
