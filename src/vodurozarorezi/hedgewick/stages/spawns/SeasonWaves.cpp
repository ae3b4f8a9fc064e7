/*
 * Keeps a season's waves together with the locations their spots use. ReadWaves hands the file to
 * WaveFileReader with this object as the receiver, and AddWave hooks each wave's events to it.
 * MapSpawnSpotIndex and SetMapSpawnSpotIndex turn the spots' locations into a flat list and back,
 * which works only if both sides hold the same waves, spots and locations in the same order.
 */
#include "vodurozarorezi/hedgewick/stages/spawns/SeasonWaves.h"

#include <algorithm>
#include <cctype>

#include "vodurozarorezi/hedgewick/stages/spawns/SpawnEvent.h"
#include "vodurozarorezi/hedgewick/stages/spawns/WaveFileReader.h"

namespace vodurozarorezi::hedgewick::stages::spawns {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first, because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

SeasonWaves::~SeasonWaves() {
  // The listeners hold a bare pointer to this object, and a shared wave may outlive it.
  for (const auto& wave : spawnWaves) wave->RemoveEventListenersOf(this);
}

std::shared_ptr<SpawnWave> SeasonWaves::CurrentWave() const {
  if (CurrentWaveIndex < 0 || static_cast<std::size_t>(CurrentWaveIndex) >= spawnWaves.size()) return nullptr;
  return spawnWaves[static_cast<std::size_t>(CurrentWaveIndex)];
}

std::vector<std::int32_t> SeasonWaves::MapSpawnSpotIndex() const {
  std::vector<std::int32_t> indexes;
  for (const auto& wave : spawnWaves) {
    for (const auto& spot : wave->SpawnSpots()) {
      // Found by pointer, not by name; a spot whose location is not in the list gives -1.
      auto it = std::find(availableSpawnInfo.begin(), availableSpawnInfo.end(), spot->SpawnPoint());
      indexes.push_back(it == availableSpawnInfo.end() ? -1
                                                       : static_cast<std::int32_t>(it - availableSpawnInfo.begin()));
    }
  }
  return indexes;
}

void SeasonWaves::SetMapSpawnSpotIndex(const std::vector<std::int32_t>& indexes) {
  std::size_t next = 0;
  for (const auto& wave : spawnWaves) {
    for (const auto& spot : wave->SpawnSpots()) {
      if (next >= indexes.size()) return;
      // An index is used up even when it is invalid, so later spots stay aligned: with three
      // locations, {2, -1, 0} moves the first spot, skips the second and moves the third.
      const std::int32_t index = indexes[next++];
      if (index >= 0 && static_cast<std::size_t>(index) < availableSpawnInfo.size())
        spot->UpdateSpawnSpotInfo(availableSpawnInfo[static_cast<std::size_t>(index)]);
    }
  }
}

std::shared_ptr<SpawnSpotInfo> SeasonWaves::GetSpawnSpotInfoByName(std::string_view name) const {
  auto it = std::find_if(availableSpawnInfo.begin(), availableSpawnInfo.end(),
                         [name](const auto& location) { return SameIgnoringCase(location->Name, name); });
  return it == availableSpawnInfo.end() ? nullptr : *it;
}

void SeasonWaves::AddWave(std::shared_ptr<SpawnWave> wave) {
  if (!wave) return;
  wave->AddEventListener(
      SpawnEvent::SPAWNSPOT_ALLMONSTERDEAD, [this](platform::core::Event& e) { DispatchEvent(e); }, 0, this);
  wave->AddEventListener(
      SpawnEvent::SPAWNWAVE_FINISH, [this](platform::core::Event& e) { DispatchEvent(e); }, 0, this);
  wave->AddEventListener(
      SpawnEvent::SPAWNWAVE_ALLMONSTERDEAD, [this](platform::core::Event& e) { OnWaveAllMonsterDead(e); }, 0, this);
  spawnWaves.push_back(std::move(wave));
}

void SeasonWaves::ReadWaves(platform::codec::XmlElement file, const WaveFileOptions& options) {
  // An empty file does not set the flag, so a real one can still be read later.
  if (wavesRead || file.Empty()) return;
  wavesRead = true;
  wavesXml = std::move(file);
  WaveFileReader::Read(wavesXml, options, *this);
}

void SeasonWaves::Dispose() {
  if (!wavesRead) return;
  // Cleared, so another file can be read after Dispose.
  wavesRead = false;
  for (const auto& wave : spawnWaves) {
    wave->RemoveEventListenersOf(this);
    wave->Dispose();
  }
  spawnWaves.clear();
  wavesXml = {};
  for (const auto& location : availableSpawnInfo) location->Dispose();
  availableSpawnInfo.clear();
}

void SeasonWaves::OnWaveAllMonsterDead(platform::core::Event& event) {
  // Needs each wave to set its flag before it sends the event. Of three waves, the first two to be
  // cleared are held back and the last one's event is passed on.
  if (std::all_of(spawnWaves.begin(), spawnWaves.end(), [](const auto& w) { return w->SpawnAllMonsterDied; }))
    DispatchEvent(event);
}

}  // namespace vodurozarorezi::hedgewick::stages::spawns
