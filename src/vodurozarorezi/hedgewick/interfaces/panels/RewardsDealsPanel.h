// The after-stage offers: up to three fresh deals in random order and a video ad that pays 150
// coins, at most once per opening. The home screen opens it after a regular stage and listens for
// its "popup_close". While the video runs the ad area takes no touches and the background cycle
// is marked not regular, so that the video's trip to the background does not rebuild the home
// screen; closing the panel marks it regular again. The video goes through the ads facade, and
// only a video watched to its end pays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/InstantBuyItemsList.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopFrame.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/InfoPanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class RewardsDealsPanel : public ShopFrame<base::InfoPanel> {
 public:
  static inline const std::string ARMATURE = "Panels/RewardsDealsPanel";
  static inline const std::string PLACEMENT = "HedgewickRewardDeals";
  static inline const std::vector<std::string> NETWORKS = {"ad_applovin", "ad_vungle"};
  static constexpr std::int32_t DEALS_SHOWN = 3;
  static constexpr double RESET_CYCLE_DELAY_S = 0.7;

  enum class AdState { Ready, Waiting, Paid };

  RewardsDealsPanel();
  ~RewardsDealsPanel() override;

  // Marks the background cycle regular again.
  void ResetAppCycle();
  // What a tap on the ad area does.
  void OnAdTapped();

  AdState GetAdState() const { return adState; }
  const std::shared_ptr<::vodurozarorezi::buttons::BaseButton>& AdArea() const { return adArea; }
  InstantBuyItemsList* List() const { return list.get(); }
  void Dispose() override;

 private:
  void OnAdStarted();
  void OnAdFinish(const platform::core::Event& e);
  void StopListening();
  void ResetAppCycleAfterReturn();

  std::shared_ptr<platform::skeleton::Armature> content;
  std::unique_ptr<InstantBuyItemsList> list;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> adArea;
  std::unique_ptr<utils::BoneTitle> adsTitle;
  std::unique_ptr<utils::BoneTitle> adsDescription;
  std::unique_ptr<utils::BoneTitle> dealsTitle;
  // The facade's number of the show this opening asked for (0: none under way).
  std::uint64_t show = 0;
  AdState adState = AdState::Ready;
  bool sentToBackground = false;
  platform::core::Lifetime pendingReset;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
