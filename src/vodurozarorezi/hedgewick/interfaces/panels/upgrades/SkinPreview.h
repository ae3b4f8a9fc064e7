// The animated hero of a skin shown on a panel: loaded a moment after it is asked for (so that a
// panel closed at once loads nothing), then playing "FrontLeft" in a loop on the animation clock,
// standing on a bone of the panel's content. One preview is loaded per holder: asking again while
// the load still waits starts the wait again; asking once it is loading or loaded does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/assets/SkinAsset.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades {

class SkinPreview {
 public:
  static inline const std::string ANIMATION = "FrontLeft";
  // The feet stand this far down the bone (its height divided by it).
  static constexpr double FEET_DIVISOR = 1.7;

  explicit SkinPreview(double scale) : scale(scale) {}
  ~SkinPreview();
  SkinPreview(const SkinPreview&) = delete;
  SkinPreview& operator=(const SkinPreview&) = delete;

  void Schedule(std::int32_t skinId, double delaySeconds);
  // The bone the hero stands on (its picture hidden); the hero moves there once loaded.
  void PlaceOn(std::shared_ptr<platform::skeleton::Armature> content, const std::string& bone);

  // Drops a load still waiting (the panel is closing); a load begun goes on.
  void Cancel();
  // Takes the hero off the content it stands on (before that content is released).
  void Detach();

  bool Waiting() const { return waiting; }
  bool Requested() const { return asset != nullptr; }
  const std::shared_ptr<assets::SkinAsset>& Asset() const { return asset; }
  const std::shared_ptr<platform::skeleton::Armature>& Hero() const { return hero; }
  void Dispose();

 private:
  void Load(std::int32_t skinId);
  void Loaded();
  void Place();

  double scale;
  bool waiting = false;
  std::shared_ptr<assets::SkinAsset> asset;
  std::shared_ptr<platform::skeleton::Armature> hero;
  std::weak_ptr<platform::skeleton::Armature> target;
  std::string targetBone;
  platform::core::Lifetime life;
  platform::core::Lifetime waitLife;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::upgrades
