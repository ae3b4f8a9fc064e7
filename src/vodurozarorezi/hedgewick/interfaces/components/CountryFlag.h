// A country's flag on a bone, loaded from the application's files ("assets/flags/CC.png") and
// shared with every other flag of that country through the texture cache. A code from outside is
// used only when it is two letters A-Z (either case); anything else, and a code without a file,
// shows the "XX" flag.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/hedgewick/interfaces/components/BonePicture.h"
#include "vodurozarorezi/utils/QuillonAssetManager.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class CountryFlag {
 public:
  static inline const std::string UNKNOWN = "XX";

  CountryFlag(const std::string& countryCode, std::shared_ptr<platform::skeleton::Bone> bone);
  ~CountryFlag();
  CountryFlag(const CountryFlag&) = delete;
  CountryFlag& operator=(const CountryFlag&) = delete;

  // The code a flag shows for a code from outside: upper-cased two letters, else "XX".
  static std::string NormalizedCode(const std::string& countryCode);
  static std::string CacheName(const std::string& code) { return "flag_" + code; }
  static std::string FilePath(const std::string& code) { return "assets/flags/" + code + ".png"; }

  const std::string& Code() const { return code; }
  bool Loading() const { return loader != nullptr; }
  bool Shown() const { return picture.Shown(); }
  const BonePicture& Picture() const { return picture; }

  void Dispose();

 private:
  void Loaded();
  void DropLoader();

  std::string code;
  std::string cacheName;
  BonePicture picture;
  std::shared_ptr<utils::QuillonAssetManager> loader;
  std::shared_ptr<utils::QuillonAssetManager> retired;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
