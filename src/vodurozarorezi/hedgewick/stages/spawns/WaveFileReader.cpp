/*
 * Turns the waves of one year of a parsed wave file into waves, spots and bursts and adds them to
 * the season. Read picks the year, then takes each group through ReadGroup, the player test and
 * Fault; ChooseLocation and AdjustedCount rely on what Fault has checked, so that order must stay.
 * Start times are a running sum in milliseconds that carries on from one wave to the next, and a
 * skipped group adds nothing to it. The season must hold its named locations beforehand, as they
 * are looked up there by name.
 */
#include "vodurozarorezi/hedgewick/stages/spawns/WaveFileReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "vodurozarorezi/hedgewick/stages/spawns/SeasonWaves.h"
#include "vodurozarorezi/utils/Random.h"

namespace vodurozarorezi::hedgewick::stages::spawns {
namespace {

using platform::codec::XmlElement;

// One spawnSpot element as written.
struct Group {
  std::vector<std::string> locations;
  // The three optionals are empty when the attribute is written but is no finite number; Fault
  // turns that into a reason to leave the group out.
  std::optional<double> count;
  std::optional<double> startAt;  // seconds
  // Milliseconds, unlike startAt, so it goes into the burst without a factor of 1000.
  std::optional<double> interval;
  std::int32_t minPlayers = 0;
  std::vector<SpawnWaveMonsterInfo> kinds;
};

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The attribute as a finite number; the fallback when it is absent or blank, nothing when it is
// written but is no number.
std::optional<double> Number(const XmlElement& e, std::string_view name, double fallback) {
  const std::string text = Trim(e.Attribute(name));
  if (text.empty()) return fallback;
  // The NaN default lets the finite test below catch a value that could not be read.
  const double value = e.AttributeDouble(name, std::nan(""));
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// Keeps empty pieces: "A; B" gives "A" and "B", "A;" gives "A" and "", and empty text gives one
// empty name. The result has at least one entry, which ChooseLocation needs.
std::vector<std::string> SplitLocations(const std::string& text) {
  std::vector<std::string> names;
  std::size_t from = 0;
  for (std::size_t at = text.find(';');; at = text.find(';', from)) {
    names.push_back(Trim(std::string_view(text).substr(from, at == std::string::npos ? std::string::npos : at - from)));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return names;
}

Group ReadGroup(const XmlElement& spot) {
  Group g;
  g.locations = SplitLocations(spot.Attribute("location"));
  g.count = Number(spot, "monsters", 0);
  g.startAt = Number(spot, "startAt", 0);
  g.interval = Number(spot, "timeBetweenMonsters", WaveFileReader::DEFAULT_TIME_BETWEEN_MONSTERS);
  g.minPlayers = spot.AttributeInt("minPlayerCount", 0);
  // A kind without odds gets 0, which Fault accepts as long as another kind of the group has odds
  // above 0.
  for (const auto& monster : spot.Children("monster"))
    g.kinds.push_back({monster.AttributeInt("id", -1), monster.AttributeInt("odds", 0)});
  return g;
}

// Why the group cannot be used, or empty when it can.
std::string Fault(const Group& g, const SeasonWaves& season, const info::InfoManager& tables) {
  // Tested before the rest because AdjustedCount reads the first kind without a check of its own.
  if (g.kinds.empty()) return "no monster";
  for (const auto& kind : g.kinds)
    if (!tables.GetMonsterInfoById(kind.MonsterId, false)) return "unknown kind " + std::to_string(kind.MonsterId);
  if (std::none_of(g.kinds.begin(), g.kinds.end(), [](const auto& k) { return k.MonsterOdds > 0; }))
    return "no kind with odds above 0";
  // The range is tested before the fraction is dropped: 1000.5 is refused, while 1.9 passes and
  // later counts as 1. An absent count reads as 0 and fails.
  if (!g.count || *g.count < 1 || *g.count > WaveFileReader::MAX_GROUP_MONSTERS)
    return "monsters not 1 to " + std::to_string(WaveFileReader::MAX_GROUP_MONSTERS);
  if (!g.startAt || *g.startAt < 0 || *g.startAt * 1000 > WaveFileReader::MAX_TIME_MS) return "startAt is no delay";
  if (!g.interval || *g.interval < 0 || *g.interval > WaveFileReader::MAX_TIME_MS)
    return "timeBetweenMonsters is no interval";
  // Every listed name must exist although one is picked, so the use of a group does not hang on
  // the draw.
  for (const auto& name : g.locations)
    if (!season.GetSpawnSpotInfoByName(name)) return "no location named '" + name + "'";
  return {};
}

// Needs a group that passed Fault. A written 5 becomes 8 for two players (floor of 7.5 + 0.5) when
// the first kind has HitOnHouse 1, and then 16 two years past the file's last year, where the
// factor is 2. The tutorial keeps the written count.
std::int32_t AdjustedCount(const Group& g, const WaveFileOptions& options, std::int32_t lastYear) {
  double count = std::trunc(*g.count);
  const auto* first = options.tables->GetMonsterInfoById(g.kinds.front().MonsterId, false).get();
  if (options.playersCount == 2 && !options.tutorial && first->HitOnHouse == 1) count = std::floor(count * 1.5 + 0.5);
  if (!options.tutorial) count *= WaveFileReader::YearFactor(options.year, lastYear);
  // The cap comes before the cast: 1500 times a factor of 1000 is 1500000 and is held to 100000.
  return static_cast<std::int32_t>(std::min<double>(count, WaveFileReader::MAX_BURST_MONSTERS));
}

// A single name is taken without a draw. Several enter the draw with the same weight of 1, and a
// name listed twice enters twice.
std::shared_ptr<SpawnSpotInfo> ChooseLocation(const Group& g, const SeasonWaves& season) {
  if (g.locations.size() == 1) return season.GetSpawnSpotInfoByName(g.locations.front());
  std::vector<std::shared_ptr<utils::RandomItem>> names;
  for (const auto& name : g.locations) names.push_back(std::make_shared<utils::RandomItem>(name, 1));
  auto picked = utils::Random::GetRandomItemByProbability(names);
  return season.GetSpawnSpotInfoByName(std::any_cast<std::string>(picked->GetObject()));
}

}  // namespace

// With lastYear 5, year 6 gives 1.5 and so still 1, years 7 and 8 give 2, and year 9 gives 3.
std::int32_t WaveFileReader::YearFactor(std::int32_t year, std::int32_t lastYear) {
  if (year <= lastYear) return 1;
  // Subtracting as doubles cannot overflow as integers could, and the ceiling of 1e6 keeps the
  // cast in range.
  return static_cast<std::int32_t>(std::min(1 + 0.5 * (static_cast<double>(year) - lastYear), 1e6));
}

void WaveFileReader::Read(const XmlElement& file, const WaveFileOptions& options, SeasonWaves& season) {
  if (!options.tables) {
    platform::core::Trace("waves: no game tables to read the wave file with");
    return;
  }
  const auto years = file.Children("year");
  if (file.Name() != "map" || years.empty()) {
    platform::core::Trace("waves: the wave file has no map with a year");
    return;
  }
  // The year in use, held between 1 and the number of years in the file: with five years, year 0
  // reads the first and year 8 the fifth. YearFactor then compares the asked year with this one.
  const auto lastYear = static_cast<std::int32_t>(
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(options.year, 1)), 1, years.size()));
  double start = 0;
  std::int32_t spotIndex = 0;
  const auto waves = years[static_cast<std::size_t>(lastYear - 1)].Child("waves").Children("wave");
  for (std::size_t w = 0; w < waves.size(); ++w) {
    auto wave = std::make_shared<SpawnWave>(static_cast<std::int32_t>(w));
    const auto groups = waves[w].Children("spawnSpot");
    for (std::size_t s = 0; s < groups.size(); ++s) {
      const Group group = ReadGroup(groups[s]);
      // Comes before Fault, so a group kept for more players is passed over without a trace.
      if (options.playersCount < group.minPlayers) continue;
      if (const std::string fault = Fault(group, season, *options.tables); !fault.empty()) {
        platform::core::Trace("waves: year " + std::to_string(lastYear) + ", wave " + std::to_string(w) + ", group " +
                              std::to_string(s) + ": " + fault + "; the group is left out");
        continue;
      }
      // Delays of 2 and 0.5 seconds give starts of 2000 and 2500. The sum has no other bound, so
      // the cap keeps the cast below in range.
      start = std::min(start + *group.startAt * 1000, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
      auto spot = std::make_shared<SpawnSpot>(ChooseLocation(group, season), spotIndex++);
      spot->AddSpotWave(std::make_shared<SpawnSpotWave>(static_cast<std::int32_t>(std::floor(start + 0.5)),
                                                        AdjustedCount(group, options, lastYear),
                                                        static_cast<std::int32_t>(*group.interval), group.kinds));
      wave->AddSpot(std::move(spot));
    }
    // A wave is added even when all its groups were left out, so wave numbers keep matching the
    // file.
    season.AddWave(std::move(wave));
  }
}

}  // namespace vodurozarorezi::hedgewick::stages::spawns
