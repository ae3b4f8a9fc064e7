/*
 * Holds the route table of map 1 and copies it into each season built on it. The table is a single
 * read-only list made on first use, while each constructor call makes new SpawnSpotInfo objects
 * from it, so the seasons do not share spots. The locations are in place once the constructor has
 * run, which LoadWaves depends on: the wave reader leaves out a group that names a location the
 * season lacks.
 */
#include "vodurozarorezi/hedgewick/stages/stagemap/map1/Map1Base.h"

#include <memory>
#include <string>
#include <vector>

namespace vodurozarorezi::hedgewick::stages::stagemap::map1 {
namespace {

using spawns::TilePath;

// The cells of a route are waypoints and need not touch: the first route of "LeftTop" goes from
// (3, 20) straight to (23, 20), 20 columns on.
struct Location {
  std::string name;
  std::vector<TilePath> paths;
};

// The order is fixed: a location's position is what the devices exchange. The first route of
// "LeftTop" holds the cell (38, 20) twice in a row, a leg of length zero.
const std::vector<Location>& Locations() {
  // "TopMiddleBoss" has one route and the other locations have two, and the two may differ in
  // length: those of "LeftTop" have 11 and 10 cells. Take both counts from the data. A new
  // location belongs at the end, since one put in between would shift the position of those after
  // it.
  static const std::vector<Location> locations = {
      {"LeftTop",
       {{{3, 20}, {23, 20}, {24, 19}, {27, 19}, {28, 20}, {33, 20}, {38, 20}, {38, 20}, {39, 22}, {39, 28}, {39, 37}},
        {{3, 21}, {23, 21}, {24, 20}, {27, 20}, {28, 21}, {33, 21}, {37, 21}, {38, 22}, {38, 28}, {38, 37}}}},
      {"LeftBottom",
       {{{4, 58}, {23, 58}, {24, 57}, {27, 57}, {28, 58}, {34, 58}, {39, 58}, {40, 57}, {40, 50}, {40, 42}},
        {{4, 59}, {23, 59}, {24, 58}, {27, 58}, {28, 59}, {34, 59}, {40, 59}, {41, 57}, {41, 50}, {41, 42}}}},
      {"BottomLeft",
       {{{34, 71}, {34, 59}, {35, 58}, {39, 58}, {40, 57}, {40, 51}, {40, 42}},
        {{35, 71}, {35, 60}, {35, 59}, {40, 59}, {41, 58}, {41, 51}, {41, 42}}}},
      {"BottomRight",
       {{{48, 71}, {48, 60}, {47, 59}, {41, 59}, {40, 58}, {40, 51}, {40, 42}},
        {{49, 71}, {49, 59}, {48, 58}, {42, 58}, {41, 57}, {41, 51}, {41, 42}}}},
      {"TopMiddle",
       {{{42, 8}, {42, 19}, {41, 20}, {39, 20}, {38, 21}, {38, 27}, {38, 32}, {38, 37}},
        {{43, 8}, {43, 20}, {42, 21}, {40, 21}, {39, 22}, {39, 27}, {39, 32}, {39, 37}}}},
      {"LeftTopMiddle",
       {{{3, 20}, {21, 20}, {22, 21}, {22, 37}, {23, 38}, {24, 37}, {27, 37}, {28, 38}, {37, 38}},
        {{3, 21}, {20, 21}, {22, 22}, {21, 37}, {23, 39}, {24, 38}, {26, 38}, {27, 39}, {37, 39}}}},
      {"LeftBottomMiddle",
       {{{4, 58}, {20, 58}, {21, 57}, {21, 40}, {23, 38}, {24, 37}, {27, 37}, {28, 38}, {37, 38}},
        {{4, 59}, {21, 59}, {22, 57}, {22, 40}, {23, 39}, {24, 38}, {26, 38}, {27, 39}, {37, 39}}}},
      {"RightMiddle",
       {{{73, 39}, {60, 39}, {55, 39}, {50, 39}, {44, 39}}, {{73, 40}, {60, 40}, {55, 40}, {50, 40}, {44, 40}}}},
      {"TopMiddleBoss", {{{42, 8}, {42, 20}, {39, 20}, {38, 37}}}},
      {"Cave",
       {{{56, 56}, {54, 58}, {48, 58}, {42, 58}, {41, 57}, {41, 51}, {41, 42}},
        {{57, 56}, {54, 59}, {48, 59}, {41, 59}, {40, 58}, {40, 51}, {40, 42}}}},
      {"Beach",
       {{{58, 8}, {58, 15}, {58, 19}, {57, 20}, {51, 20}, {46, 20}, {39, 20}, {38, 21}, {38, 27}, {38, 37}},
        {{59, 8}, {59, 15}, {59, 19}, {57, 21}, {51, 21}, {46, 21}, {40, 21}, {39, 22}, {39, 27}, {39, 37}}}},
      {"LeftBottomNoRoad",
       {{{7, 46}, {19, 46}, {23, 46}, {30, 46}, {33, 44}, {38, 42}},
        {{7, 47}, {19, 47}, {23, 47}, {30, 47}, {37, 46}, {39, 42}}}},
      {"LeftTopNoRoad",
       {{{9, 31}, {19, 31}, {23, 31}, {30, 33}, {37, 38}}, {{9, 32}, {19, 32}, {23, 32}, {30, 35}, {37, 39}}}},
      {"RightTopNoRoad",
       {{{66, 23}, {58, 27}, {53, 30}, {46, 33}, {42, 37}}, {{66, 24}, {59, 30}, {53, 32}, {47, 37}, {44, 39}}}},
      {"BottomRightNoRoad",
       {{{53, 63}, {49, 53}, {49, 49}, {45, 45}, {42, 42}}, {{52, 63}, {50, 53}, {50, 48}, {49, 43}, {44, 41}}}},
  };
  return locations;
}

}  // namespace

Map1Base::Map1Base(std::int32_t year) : StageMapBase(year) {
  // Entry 0 is for the hero at position 0, entry 1 for the one at position 1. The cloud transition
  // puts a hero who is off the map on the end cell and walks it to the start cell, here from row
  // 55 to row 44.
  PlayerStartPosition = {{40, 44}, {41, 44}};
  PlayerEndPosition = {{40, 55}, {41, 55}};
  for (const auto& location : Locations()) {
    // The routes go in before the move below, which leaves info empty. Both loops follow the
    // table, so the season gets locations and routes in its order.
    auto info = std::make_shared<spawns::SpawnSpotInfo>(location.name);
    for (const auto& path : location.paths) info->AddPath(path);
    AddSpawnSpotInfo(std::move(info));
  }
}

}  // namespace vodurozarorezi::hedgewick::stages::stagemap::map1
