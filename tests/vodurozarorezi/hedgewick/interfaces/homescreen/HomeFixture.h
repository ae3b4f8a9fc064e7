// The home screen's world: the panel tests' stage with the real global art, the built home
// bundle read from the build folder, the skeletal clock and a silent sound engine on the frames,
// and scripted doubles of everything the screen reaches outside the interface layer (the root's
// save and flags, the game launcher, the profile manager, the social network, the video ads,
// the game service and the panels other parts of the game build). Calls on the doubles are
// recorded by name, in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/sound/SoundEngine.h"
#include "support/sound/NullBackend.h"
#include "tests/vodurozarorezi/hedgewick/interfaces/panels/base/GlobalArt.h"
#include "tests/vodurozarorezi/hedgewick/shop/ShopFixture.h"
#include "tests/vodurozarorezi/hedgewick/shop/ShopRootFixture.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/app/services/IAdsManager.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/Homescreen.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"
#include "vodurozarorezi/popups/IPopUp.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace home_test {

namespace hs = vodurozarorezi::hedgewick::interfaces::homescreen;
namespace svc = vodurozarorezi::hedgewick::app::services;
using vodurozarorezi::popups::PopUpManager;

class FakeAds : public svc::IAdsManager {
 public:
  void StartNetworks(const std::string&, const std::vector<std::string>&, const std::string&,
                     const std::vector<std::string>&) override {}
  void CacheInterstitialAd(const std::string&) override {}
  std::uint64_t ShowInterstitialAd(const std::string& type, const std::string& placement) override {
    shown.push_back(type + " " + placement);
    return shown.size();
  }
  void CancelShow(std::uint64_t show) override { cancelled.push_back(show); }
  void LoadInGameVideoAds() override {}
  void LoadFreeCoinVideoAds() override {}
  void Started() { DispatchEventWith(AD_STARTED); }
  enum class Outcome { Unshown, LeftEarly, WatchedToEnd };
  // As the app's ads send it: false, true, or no params for an ad left before its end.
  void Finished(Outcome outcome) {
    if (outcome == Outcome::Unshown) {
      DispatchEventWith(AD_FINISH, false, false);
    } else if (outcome == Outcome::WatchedToEnd) {
      DispatchEventWith(AD_FINISH, false, true);
    } else {
      DispatchEventWith(AD_FINISH);
    }
  }
  std::vector<std::string> shown;
  std::vector<std::uint64_t> cancelled;
};

// A pop-up of another part of the game (settings, offers): a sprite that reports its close.
class FakePopUp : public platform::display::Sprite, public vodurozarorezi::popups::IPopUp {
 public:
  FakePopUp() { AddChild(std::make_shared<platform::display::Quad>(200, 120, 0x336699)); }
  void ForceClose() override { Dispose(); }
  void Dispose() override { Sprite::Dispose(); }
  // Removes itself as a panel's Close does, then reports it.
  void Close() {
    auto self = std::dynamic_pointer_cast<vodurozarorezi::popups::IPopUp>(shared_from_this());
    PopUpManager::RemovePopUp(
        self, [this] { DispatchEventWith(vodurozarorezi::events::PopUpEvent::POPUP_CLOSE, false, false); });
  }
};

class HomeTest : public panels_test::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(HW_ASSET_DIR).parent_path());
    vodurozarorezi::utils::ScaleRatio::getInstance()->Resolution = "high";
    engine = std::make_unique<platform::sound::SoundEngine>(std::make_unique<platform::sound::NullBackend>());
    engine->AttachTo(h.App());
    // The root advances the skeletal clock every frame; here the fixture does.
    clockHook = h.App().AddFrameHook(platform::runtime::FramePhase::Frame, [](double ms) {
      vodurozarorezi::armature::AnimationClock::Current().AdvanceTime(ms / 1000);
    });
    save = vodurozarorezi::hedgewick::save::HedgewickSave::Create(true);
    save->Settings->ShowGameTutorial = false;
    save->Settings->ShowHomescreenTutorial = false;
    shopRoot.wallet = save->Shop;
    shopRoot.hero = save->PlayerUpgrade;
    shopServices->hero = save->PlayerUpgrade;
    // The daily gift was taken just now, so no wheel opens by itself unless a test asks for it.
    shopServices->giftTime = Date();
    vodurozarorezi::hedgewick::shop::ShopServices::Install(shopServices);
    vodurozarorezi::hedgewick::shop::ShopUpgradePanelManager::Reset();
    user->Name = "Ann";
    user->Lvl = 1;
    user->Country = "fr";
    InstallServices();
    hs::Homescreen::SetFirstTimePlay(true);
  }
  void TearDown() override {
    if (home) home->Dispose();
    home.reset();
    hs::HomescreenServices::Current() = {};
    vodurozarorezi::hedgewick::shop::ShopServices::Install({});
    vodurozarorezi::hedgewick::shop::ShopUpgradePanelManager::Reset();
    vodurozarorezi::armature::ArmaturePooler::getInstance()->DisposeAll();
    h.App().RemoveFrameHook(clockHook);
    engine.reset();
    hs::Homescreen::SetFirstTimePlay(true);
    std::filesystem::current_path(previousDir);
    PanelTest::TearDown();
  }

  void InstallServices() {
    auto& s = hs::HomescreenServices::Current();
    s = {};
    s.Save = [this] { return save; };
    s.CurrentUserInfo = [this] { return user; };
    s.SaveProfile = [this] { ++profileSaves; };
    s.OfflineMode = [this] { return offline; };
    s.SetRegularAppInBackgroundCycle = [this](bool v) { regularCycle = v; };
    s.SetGameServicePanelOpen = [this] { Call("GameServicePanelOpen"); };
    s.AppInBackground = [this] { Call("AppInBackground"); };
    s.AppInFront = [this] { Call("AppInFront"); };
    s.InitMultiplayer = [this] { Call("InitMultiplayer"); };
    s.StartNewGame = [this](std::int32_t type) { Call("StartNewGame " + std::to_string(type)); };
    s.CheckInvokeArgs = [this] { Call("CheckInvokeArgs"); };
    s.InvokeMessageId = [this] { return invokeMessageId; };
    s.TakeMustShowOffers = [this] { return std::exchange(mustShowOffers, false); };
    s.LoginToFacebook = [this](bool freeCoins) { Call(freeCoins ? "LoginToFacebook(free coins)" : "LoginToFacebook"); };
    s.TakeShowFreeCoinsPanelInviteFriendsOption = [this] { return std::exchange(inviteAfterLogin, false); };
    s.IsFacebookAuthenticated = [this] { return facebook; };
    s.InviteFriends = [this](const std::string& message, const std::string&, std::function<void(std::int32_t)> sent,
                             std::function<void()> cancelled) {
      Call("InviteFriends " + message);
      inviteSent = std::move(sent);
      inviteCancelled = std::move(cancelled);
    };
    s.UpdateMessages = [this] { Call("UpdateMessages"); };
    s.UnreadMessagesCount = [this] { return unread; };
    s.ShowNewestUnreadMessage = [this] { Call("ShowNewestUnreadMessage"); };
    s.Ads = [this]() -> std::shared_ptr<svc::IAdsManager> { return ads; };
    s.IsGameServiceSigned = [this] { return signedIn; };
    s.GetLeaderboardId = [this](const std::string& name) {
      auto it = boards.find(name);
      return it == boards.end() ? std::string() : it->second;
    };
    s.GetPlayerRank = [this](const std::string& board, std::function<void(std::int32_t)> answer) {
      Call("GetPlayerRank " + board);
      rankAnswers.push_back(std::move(answer));
    };
    s.ShowLeaderboard = [this](const std::string& board) { Call("ShowLeaderboard " + board); };
    s.MakeSettingsPanel = [this]() -> std::shared_ptr<vodurozarorezi::popups::IPopUp> {
      Call("MakeSettingsPanel");
      return std::make_shared<FakePopUp>();
    };
    s.MakeOffersPanel = [this]() -> std::shared_ptr<vodurozarorezi::popups::IPopUp> {
      Call("MakeOffersPanel");
      offers = std::make_shared<FakePopUp>();
      return offers;
    };
    s.StartHomeScreenTutorial = [this] { Call("StartHomeScreenTutorial"); };
    s.ShowRateApp = [this] { Call("ShowRateApp"); };
    s.MakeUpgradingNowIcon = [this](const std::shared_ptr<vodurozarorezi::hedgewick::shop::ShopItemInfo>& item) {
      Call("UpgradingNowIcon " + std::to_string(static_cast<int>(item->ReadyTime - Date())));
      return std::make_shared<platform::display::Quad>(30, 30, 0x00FF00);
    };
  }

  void Call(const std::string& what) { calls.push_back(what); }
  int Count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
  double Now() const { return platform::core::Clock::Current().NowMs(); }
  double Date() const { return platform::core::Clock::Current().DateMs(); }

  // A new home screen on the stage, loaded; the bundle is decoded on the loader's threads, so the
  // wait counts frames until it is built (seconds of the manual clock, a few of real time).
  void MakeHome(double frameMs = 16) {
    home = std::make_shared<hs::Homescreen>(711, 400);
    home->AddEventListener(
        svc::IHomescreen::COMPLETE, [this](platform::core::Event&) { completeAt.push_back(Now()); }, 0, this);
    host->GetStage()->AddChildAt(home, 0);
    home->Load();
    ASSERT_TRUE(h.StepUntil([this] { return home->Built(); }, frameMs)) << "the home bundle loads";
    builtAt = Now();
  }
  // Frames of 16 ms until the screen has handed control to the player.
  void UntilHandOver() {
    ASSERT_TRUE(h.StepUntil([this] { return home->IsHomescreenAnimationCompleted(); }, 16, std::chrono::seconds(120)));
  }
  // A tap at the middle of a display on the stage, as a player makes it, and two frames after it.
  bool Tap(const std::shared_ptr<platform::display::DisplayObject>& display) {
    if (!display || display->Base() == nullptr) {
      ADD_FAILURE() << "the display is not on the stage";
      return false;
    }
    const auto b = display->GetBounds(display->Base());
    h.Tap(b.x + b.width / 2, b.y + b.height / 2);
    h.Step(2, 16);
    return true;
  }
  void Frames(double seconds, double frameMs = 16) {
    h.Step(static_cast<int>(seconds * 1000 / frameMs + 0.5), frameMs);
  }
  // The pop-up on top, as the type asked for (null when it is another or none).
  template <class T>
  std::shared_ptr<T> Top() const {
    const auto* all = PopUpManager::AllPopUp();
    return all && !all->empty() ? std::dynamic_pointer_cast<T>(all->back()) : nullptr;
  }
  // Closes every open pop-up as its own close would (the manager reports each close), and lets
  // the screen resume.
  void CloseAllPopUps() {
    const auto* all = PopUpManager::AllPopUp();
    if (all) {
      const auto open = *all;
      for (auto it = open.rbegin(); it != open.rend(); ++it) PopUpManager::RemovePopUp(*it, nullptr);
    }
    Frames(0.8);
  }
  int OpenPopUps() const {
    const auto* all = PopUpManager::AllPopUp();
    return all ? static_cast<int>(all->size()) : 0;
  }

  std::filesystem::path previousDir;
  std::unique_ptr<platform::sound::SoundEngine> engine;
  platform::runtime::Application::HookId clockHook = 0;
  std::shared_ptr<vodurozarorezi::hedgewick::save::HedgewickSave> save;
  std::shared_ptr<vodurozarorezi::users::UserInfo> user = std::make_shared<vodurozarorezi::users::UserInfo>();
  vodurozarorezi::hedgewick::shop::testing::FakeShopRoot shopRoot;
  platform::services::AnswerQueue answers;
  std::shared_ptr<vodurozarorezi::hedgewick::shop::FakeShopServices> shopServices =
      std::make_shared<vodurozarorezi::hedgewick::shop::FakeShopServices>(answers);
  std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
  std::shared_ptr<FakePopUp> offers;
  std::shared_ptr<hs::Homescreen> home;

  std::vector<std::string> calls;
  std::vector<double> completeAt;
  double builtAt = 0;
  int profileSaves = 0;
  bool offline = false;
  bool regularCycle = true;
  bool facebook = false;
  bool signedIn = false;
  bool mustShowOffers = false;
  bool inviteAfterLogin = false;
  int unread = 0;
  std::string invokeMessageId;
  std::map<std::string, std::string> boards;
  std::function<void(std::int32_t)> inviteSent;
  std::function<void()> inviteCancelled;
  std::vector<std::function<void(std::int32_t)>> rankAnswers;
};

}  // namespace home_test
