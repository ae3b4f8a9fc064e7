// The main menu: one scene armature of the home bundle (sky, clouds, the house and the two
// brothers, the interface panels at the screen's edges) with its widgets and controls. The root
// creates it, puts it at the bottom of its display list and calls Load; it sends "complete" once
// per screen (as the first intro starts, or after the return animation's hand-over). The first
// home screen of a run on a phone plays the long intro ("Sky", then the buttons' "start"); every
// other one the short return ("Homescreen" and "finish"). While any pop-up is open the scene is
// replaced by a still snapshot with live coin and diamond counters lifted above it; it comes back
// 0.1 s after the last pop-up has closed. After the hand-over the screen opens, by itself, the
// first follow-up that applies (the free-coins invitation, the home tutorial, the after-stage
// offers, the upgraded-item pop-ups or the daily spin wheel).
//
// Sections: construction | what others read | controls and follow-ups | building | intro and
// return | freezing under pop-ups | dispose
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/app/services/IHomescreen.h"
#include "vodurozarorezi/hedgewick/assets/HomescreenAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/components/CurrencyWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/components/EmailInbox.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FacebookWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FreeCoinsWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/IWheelHost.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/MainButton.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/QuickUpgradeIcon.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/RankWidget.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/ShopButton.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/UserProfileWidget.h"
#include "vodurozarorezi/popups/IPopUp.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class FreeCoinsPanel;
class FacebookLoginAdvert;

class Homescreen : public app::services::IHomescreen, public IWheelHost {
 public:
  // --- construction ---
  static inline const std::string ARMATURE = "Homescreen";
  static constexpr double MUSIC_VOLUME = 0.5;
  static constexpr double MUSIC_RETURN_START_MS = 5500;
  static constexpr double RETURN_SETTLE_LIMIT_S = 0.5;
  static constexpr double RESUME_DELAY_S = 0.1;
  static constexpr double SPIN_WHEEL_DELAY_S = 0.5;
  static constexpr double OFFERS_DELAY_S = 0.5;
  static constexpr double QUEUE_DELAY_S = 0.3;
  static constexpr double RATE_DELAY_S = 1;
  static constexpr double UPGRADE_ICON_MIN_LEFT_MS = 1000;
  static constexpr std::uint32_t SKY_TOP = 0x0326B4;
  static constexpr std::uint32_t SKY_BOTTOM = 0x82BDF9;

  // The stage's size in points; the scene is fitted into it.
  Homescreen(double stageWidth, double stageHeight);
  ~Homescreen() override;

  void Load() override;
  bool IsHomescreenAnimationCompleted() const override { return animationCompleted; }
  void Dispose() override;

  // Whether the next home screen of this run plays the long intro (true at start).
  static bool FirstTimePlay() { return firstTimePlay; }
  static void SetFirstTimePlay(bool value) { firstTimePlay = value; }

  // --- what others read ---
  const std::shared_ptr<platform::display::Sprite>& TextSprite() const { return textSprite; }
  const std::shared_ptr<assets::HomescreenAsset>& HomeScreenAsset() const { return bundle; }
  const std::shared_ptr<platform::skeleton::Armature>& HomeScreenArmature() const { return scene; }
  QuickUpgradeIcon* PlayerQuickUpgrade() const { return playerQuickUpgrade.get(); }
  QuickUpgradeIcon* TrapQuickUpgrade() const { return trapQuickUpgrade.get(); }
  std::shared_ptr<spinwheel::SpinWheel> SpinMyWheel() const override { return spinWheel; }
  platform::core::EventDispatcher& WheelEvents() override { return *this; }
  bool Frozen() const { return snapshotImage != nullptr; }
  bool Built() const { return scene != nullptr; }
  double SceneScale() const { return sceneScale; }
  // The extra width (scene units) the screen has beyond the art's reference background.
  double ExtraWidth() const { return extraWidth; }
  MainButton* SinglePlayerButton() const { return singlePlayerButton.get(); }
  MainButton* MultiplayerButton() const { return multiplayerButton.get(); }
  MainButton* PlayWithFriendsButton() const { return playWithFriendsButton.get(); }
  FreeCoinsWidget* GetFreeCoinsWidget() const { return freeCoinsWidget.get(); }
  FacebookWidget* GetFacebookWidget() const { return facebookWidget.get(); }
  RankWidget* GetRankWidget() const { return rankWidget.get(); }
  UserProfileWidget* GetUserProfileWidget() const { return userProfileWidget.get(); }
  components::CurrencyWidget* CoinCounter() const { return coinCounter.get(); }
  components::CurrencyWidget* DiamondCounter() const { return diamondCounter.get(); }
  components::EmailInbox* MailWidget() const { return emailInbox.get(); }
  vodurozarorezi::buttons::BaseButton* OptionsButton() const { return optionsButton.get(); }
  ShopButton* GetShopButton() const { return shopButton.get(); }
  const std::vector<std::shared_ptr<platform::display::DisplayObject>>& UpgradingIcons() const {
    return upgradingIcons;
  }
  const std::shared_ptr<FreeCoinsPanel>& GetFreeCoinsPanel() const { return freeCoinsPanel; }
  const std::shared_ptr<FacebookLoginAdvert>& GetFacebookAdvert() const { return facebookAdvert; }
  // Whether a wheel or a queue run is scheduled and not yet started.
  bool SpinWheelScheduled() const;
  bool QueueScheduled() const;

  // --- controls and follow-ups ---
  std::shared_ptr<spinwheel::SpinWheel> ShowSpinWheel() override;
  void ShowFacebookAdvert();
  void ShowFreeCoinsPanel();
  void UpdateEmailInboxWidget(std::int32_t messageCount);
  void UpdateUserProfileWidget();
  void StopAnimation(platform::core::Event* e);
  void StartAnimation(platform::core::Event* e);

 private:
  // --- building ---
  void Build();
  void BuildControls();
  void BuildMainControls();
  void OffsetPanels();
  // --- intro and return ---
  void PlayFirstIntro();
  void PlayReturn();
  void OnSkyComplete();
  void OnFrameEvent(const std::string& label);
  void PlaceText();
  void HomescreenAnimationFinish();
  // --- controls and follow-ups ---
  void OnMainButton(std::int32_t which);
  void OnMail();
  void OnOptions();
  void OnFacebookAdvertTapped();
  void CloseFacebookAdvert();
  void RebuildUpgradingIcons();
  void ClearUpgradingIcons();
  void FollowUp();
  void ShowOffers();
  void AfterOffers();
  void CancelScheduledFollowUps();
  void OnWheelDone(platform::core::Event& e);
  // --- freezing under pop-ups ---
  void Resume();
  void DropSnapshot();
  void Later(const std::string& key, double seconds, std::function<void()> call);

  static inline bool firstTimePlay = true;

  double stageWidth;
  double stageHeight;
  std::shared_ptr<assets::HomescreenAsset> bundle;
  std::shared_ptr<platform::skeleton::Armature> scene;
  std::shared_ptr<platform::skeleton::Armature> interfaceArmature;
  std::shared_ptr<platform::skeleton::Armature> centerPanel;
  std::shared_ptr<platform::skeleton::Armature> broArmature;
  std::shared_ptr<platform::display::Sprite> textSprite;
  std::shared_ptr<platform::display::Quad> skyQuad;
  std::shared_ptr<platform::display::Image> background;
  std::shared_ptr<platform::display::RenderTexture> snapshotTexture;
  std::shared_ptr<platform::display::Image> snapshotImage;
  std::vector<std::shared_ptr<platform::display::DisplayObject>> lifted;

  std::shared_ptr<vodurozarorezi::buttons::BaseButton> optionsButton;
  std::unique_ptr<components::EmailInbox> emailInbox;
  std::shared_ptr<ShopButton> shopButton;
  std::unique_ptr<QuickUpgradeIcon> playerQuickUpgrade;
  std::unique_ptr<QuickUpgradeIcon> trapQuickUpgrade;
  std::unique_ptr<RankWidget> rankWidget;
  std::shared_ptr<FreeCoinsWidget> freeCoinsWidget;
  std::unique_ptr<FacebookWidget> facebookWidget;
  std::unique_ptr<UserProfileWidget> userProfileWidget;
  std::shared_ptr<MainButton> singlePlayerButton;
  std::shared_ptr<MainButton> multiplayerButton;
  std::shared_ptr<MainButton> playWithFriendsButton;
  std::shared_ptr<components::CurrencyWidget> coinCounter;
  std::shared_ptr<components::CurrencyWidget> diamondCounter;
  std::vector<std::shared_ptr<platform::display::DisplayObject>> upgradingIcons;

  std::shared_ptr<FreeCoinsPanel> freeCoinsPanel;
  std::shared_ptr<FacebookLoginAdvert> facebookAdvert;
  std::shared_ptr<spinwheel::SpinWheel> spinWheel;
  std::shared_ptr<popups::IPopUp> offersPanel;
  std::shared_ptr<popups::IPopUp> settingsPanel;

  double sceneScale = 1;
  double extraWidth = 0;
  bool animationCompleted = false;
  bool sceneWasPlaying = false;  // when the snapshot was taken
  bool disposed = false;
  std::vector<platform::core::ListenerId> walletListeners;
  platform::core::Lifetime life;
  platform::core::Lifetime resumeLife;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
