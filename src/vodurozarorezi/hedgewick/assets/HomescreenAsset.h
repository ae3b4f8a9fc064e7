// The home screen's bundle: its compressed atlas, its skeleton (the home scene, the free-coins
// options, the spin wheel) and the sounds of its intro and its music. Sends "complete" once the
// files are in, the factory is built, the sounds are registered and the frame rate has settled.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/assets/BaseAsset.h"

namespace vodurozarorezi::hedgewick::assets {

class HomescreenAsset : public BaseAsset {
 public:
  static inline const std::string HOMESCREEN_PATH = "assets/homescreen/";
  static inline const std::string TRANSITION_UP = "assets/sounds/UpWoosh.mp3";
  static inline const std::string BOOM_01 = "assets/sounds/Boom01.mp3";
  static inline const std::string BOOM_02 = "assets/sounds/Boom02.mp3";
  static inline const std::string BRO_SOUND_01 = "assets/sounds/Homescreen_BroSound01.mp3";
  static inline const std::string BRO_SOUND_02 = "assets/sounds/Homescreen_BroSound02.mp3";
  static inline const std::string MUSIC = "assets/sounds/Homescreen_Music.mp3";

  HomescreenAsset() = default;
  ~HomescreenAsset() override;

  // Enqueues the atlas (scale 0.49 at "low", 1.42 at "high"), the skeleton and the six sounds
  // and loads them; called once.
  void Load();
  // The home factory ("skeleton" and "texture"); null until the load has ended.
  const std::shared_ptr<platform::skeleton::SkeletonFactory>& HomeScreenFactory() const { return factory; }
  // Releases the factory and removes the sounds it registered from the sound registry.
  void Dispose() override;

 private:
  void Loaded();

  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
  std::vector<std::string> registered;
  bool loadStarted = false;
};

}  // namespace vodurozarorezi::hedgewick::assets
