// What a registered sound plays: a decoded platform sound, or the address of a sound file that
// is read at the sound's first play (once per file while any source holds it). Used by
// AeSound only, on the main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/sound/Sound.h"

namespace vodurozarorezi::sounds::core {

class SoundSource {
 public:
  enum class LoadStep { Nothing, Loaded, Failed };

  SoundSource() = default;
  // A decoded sound counts as loaded.
  static SoundSource FromSound(std::shared_ptr<const platform::sound::Sound> sound);
  // A file counts as not loaded (ratio 0) until Load().
  static SoundSource FromFile(std::string url);

  bool Empty() const { return !sound && url.empty(); }
  const std::shared_ptr<const platform::sound::Sound>& Sound() const { return sound; }
  const std::string& Url() const { return url; }
  double LoadedRatio() const { return loadedRatio; }
  bool Loaded() const { return loaded; }
  bool IoError() const { return ioError; }
  const std::string& Error() const { return error; }

  // Reads and decodes a file source whose load ratio is still 0; Nothing for every other
  // source and for later calls.
  LoadStep Load();

 private:
  std::shared_ptr<const platform::sound::Sound> sound;
  std::string url;
  double loadedRatio = 0;
  bool loaded = false;
  bool ioError = false;
  bool loadStarted = false;
  std::string error;
};

}  // namespace vodurozarorezi::sounds::core
