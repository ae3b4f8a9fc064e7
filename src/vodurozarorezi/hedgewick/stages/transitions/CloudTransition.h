// The cloud that covers the view whenever the match changes map, with the season's name, the
// year and a line under them, and the heroes' walk home that comes before it at the end of a
// season. It zooms the view out before the cloud closes in and back in while it clears. It knows
// nothing of seasons or loading: the season transition drives it and listens to its
// StageTransitionEvents. One instance at a time, built for the stage it is handed, from that
// stage's HUD factory, on first use; Dispose drops it, and the next use builds a new one. It holds
// its stage weakly: once the stage is gone it does nothing.
//
// Timeline of ZoomOut(false): the cloud waits invisible (alpha 0.001) until the frame rate is
// steady (at most 2 s), then the view zooms to 0.35 in 2 s with the up-whoosh; 1 s in, the cloud
// closes in with its own sound and sends CLOUD_APPEAR_ANIMATION_FINISH when it covers the view.
// ZoomOut(true) covers the view at once, silently, and sends it on the next frame. RemoveCloud
// plays the cloud's sound, the up-whoosh 0.25 s later, jumps the view to 0.35 and zooms to the
// stage's zoom in 2001 ms while the cloud clears, then sends CLOUD_DISAPPEAR_ANIMATION_FINISH.
//
// Sections: instance | texts | walk home | cloud in and out | dispose
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/hedgewick/stages/transitions/ICloudStage.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::transitions {

class CloudTransition : public platform::core::EventDispatcher, public std::enable_shared_from_this<CloudTransition> {
 public:
  static inline const std::string ARMATURE = "CloudTransition";
  static inline const std::string UP_WOOSH_SOUND = "assets/sounds/UpWoosh.mp3";
  static inline const std::string CLOUD_SOUND = "assets/sounds/Cloud.mp3";
  // The view's zoom under the cloud.
  static constexpr double cloudZoomOut = 0.35;
  // The camera's move to the house, the zoom out, and the base of the zoom back in (ms).
  static constexpr double zoomToHouseTime = 2000;
  static constexpr double FPS_WAIT_S = 2;
  static constexpr double WOOSH_DELAY_S = 0.25;
  static constexpr double MUSIC_FADE_S = 2;
  static constexpr double COMING_IN_ALPHA = 0.001;

  // --- instance ---
  // The instance of that stage, built on first use from its HUD (an instance of another stage is
  // disposed first); null when there is no stage or HUD to build it from.
  static std::shared_ptr<CloudTransition> getInstance(const std::shared_ptr<ICloudStage>& stage);
  // The instance if it is built, without building one.
  static std::shared_ptr<CloudTransition> Built();

  // Builds the stage's cloud from the HUD factory, fitted to the screen's height and centred.
  // Throws std::invalid_argument when the factory has no cloud. getInstance is the way to get one.
  CloudTransition(const std::shared_ptr<platform::skeleton::SkeletonFactory>& hudFactory,
                  std::weak_ptr<ICloudStage> stage);
  ~CloudTransition() override;

  // --- texts ---
  // The title in capitals with a vertical gradient, a white stroke and a drop shadow.
  void SetTitleText(const std::string& text, std::uint32_t topColor, std::uint32_t bottomColor);
  void SetYearTitle(const std::string& text);
  void SetUnderText(const std::string& text);

  // --- walk home ---
  // Freezes the match, moves the camera to the house in 2 s and then (or at once without
  // cameraOnHouse) sends every hero to his start tile; BRO_AT_HOUSE when all have arrived.
  void SetBroAtHouse(bool cameraOnHouse = true);

  // --- cloud in and out ---
  void ZoomOut(bool directly = false);
  void ShowCloud(bool directly = false);
  void RemoveCloud();

  // --- dispose ---
  // Off the clock, the armature and texts released, the instance dropped; idempotent.
  void Dispose();
  bool IsDisposed() const { return disposed; }

  const std::shared_ptr<platform::skeleton::Armature>& CloudArmature() const { return armature; }
  const std::shared_ptr<utils::BoneTitle>& Title() const { return title; }
  const std::shared_ptr<utils::BoneTitle>& YearTitle() const { return yearTitle; }
  const std::shared_ptr<utils::BoneTitle>& UnderText() const { return underText; }

 private:
  std::shared_ptr<utils::BoneTitle> MakeText(const std::string& child, const std::string& text,
                                             const utils::TextFormat& format);
  void PlaceAboveHud();
  void SendHeroes();
  void HeroArrived(const platform::core::Lifetime::Watch& walk);
  void CloudAppeared();
  void CloudDisappeared();
  void Delay(double seconds, std::function<void(CloudTransition&)> call);
  void Send(const std::string& type);

  std::weak_ptr<ICloudStage> cloudStage;
  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<utils::BoneTitle> title;
  std::shared_ptr<utils::BoneTitle> yearTitle;
  std::shared_ptr<utils::BoneTitle> underText;
  platform::core::Lifetime life;      // delayed calls die with the cloud
  platform::core::Lifetime walkLife;  // arrivals count for the latest walk only
  std::size_t arrived = 0;
  bool broAtHouseSent = false;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::stages::transitions
