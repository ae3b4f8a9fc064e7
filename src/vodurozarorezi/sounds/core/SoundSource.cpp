// Sources of registered sounds and the reading of file sources.
#include "vodurozarorezi/sounds/core/SoundSource.h"

namespace vodurozarorezi::sounds::core {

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
  auto result = platform::sound::Sound::Load(url);
  if (!result) {
    ioError = true;
    error = result.Error().message;
    return LoadStep::Failed;
  }
  sound = std::move(result).Value();
  loadedRatio = 1;
  loaded = true;
  return LoadStep::Loaded;
}

}  // namespace vodurozarorezi::sounds::core
