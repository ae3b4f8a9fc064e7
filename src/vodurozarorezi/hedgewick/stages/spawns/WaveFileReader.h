// Reads a season's wave file into the season's waves, spots and bursts, adapted to the year
// (years past the file's last reuse it with more minions), to the number of players (groups
// kept for two players; more common minions for two) and to the tutorial.
//
// A group's start counts from the start of the previous group in use, so the starts are times on
// the season's clock. Faults of the data (a location of no name on the map, a group without
// kinds, a kind the game tables lack, weights all 0, no minions or too many, a start or interval
// that is no time) leave the group out, as an unused group is, with a trace naming it.
#pragma once

#include <cstdint>

#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/stages/spawns/WaveFileOptions.h"

namespace vodurozarorezi::hedgewick::stages::spawns {

class SeasonWaves;

class WaveFileReader {
 public:
  // The most minions one group of the file may hold.
  static constexpr std::int32_t MAX_GROUP_MONSTERS = 1000;
  // The most minions one burst may hold after the year and two-player rules.
  static constexpr std::int32_t MAX_BURST_MONSTERS = 100000;
  // The longest start delay and interval a group may give, in milliseconds (one day).
  static constexpr double MAX_TIME_MS = 86400000;
  static constexpr std::int32_t DEFAULT_TIME_BETWEEN_MONSTERS = 1000;

  // file: the root element ("map"). Adds one wave per "wave" element of the year in use.
  static void Read(const platform::codec::XmlElement& file, const WaveFileOptions& options, SeasonWaves& season);

  // The count multiplier of a year past the file's last year in use: the integer part of
  // 1 + 0.5 x (year - lastYear); 1 when the year is in the file.
  static std::int32_t YearFactor(std::int32_t year, std::int32_t lastYear);
};

}  // namespace vodurozarorezi::hedgewick::stages::spawns
