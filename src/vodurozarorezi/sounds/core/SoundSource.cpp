// Sources of registered sounds and the reading of file sources.
#include "vodurozarorezi/sounds/core/SoundSource.h"

#include <unordered_map>

namespace vodurozarorezi::sounds::core {
namespace {

// Sounds read from files, by address, for as long as a registered sound holds them: every object
// of a kind registers its own copy of its footsteps and voices, and each copy would otherwise
// read and decode the file again at its first play, in the middle of a frame.
std::unordered_map<std::string, std::weak_ptr<const platform::sound::Sound>>& Decoded() {
  static std::unordered_map<std::string, std::weak_ptr<const platform::sound::Sound>> decoded;
  return decoded;
}

}  // namespace

SoundSource SoundSource::FromSound(std::shared_ptr<const platform::sound::Sound> decoded) {
  SoundSource s;
  s.sound = std::move(decoded);
  s.loadedRatio = 1;
  s.loaded = true;
  s.loadStarted = true;
  return s;
}

SoundSource SoundSource::FromFile(std::string address) {
  SoundSource s;
  s.url = std::move(address);
  return s;
}

SoundSource::LoadStep SoundSource::Load() {
  if (loadStarted || url.empty()) return LoadStep::Nothing;
  loadStarted = true;
  auto& known = Decoded()[url];
  sound = known.lock();
  if (!sound) {
    auto result = platform::sound::Sound::Load(url);
    if (!result) {
      ioError = true;
      error = result.Error().message;
      return LoadStep::Failed;
    }
    sound = std::move(result).Value();
    known = sound;
  }
  loadedRatio = 1;
  loaded = true;
  return LoadStep::Loaded;
}

}  // namespace vodurozarorezi::sounds::core
