// The shop panels' world: one headless application per test program with a 711 x 400 point
// stage, the frame juggler and animation clock, the global bundle and the level tables the build
// made (loaded once). Per test a new save (1200 coins, 80 diamonds, trap 501, skin 0) with its
// running timed-upgrade manager, a root of the shop managers that makes the real panels and shows
// them through the pop-up manager, and the panels' services recording what they are asked.
// Rendering tests compare the frame with committed references (HW_UPDATE_REFERENCES=1 writes
// them anew).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/app/StageHost.h"
#include "platform/codec/XmlDocument.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/image/OutsideImage.h"
#include "platform/net/Reachability.h"
#include "platform/runtime/Device.h"
#include "platform/services/IAdNetwork.h"
#include "platform/sound/SoundEngine.h"
#include "support/sound/NullBackend.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/ads/AdNetworkExtensions.h"
#include "vodurozarorezi/hedgewick/ads/AdsManager.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/attributes/TrapAttributes.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/info/InfoManager.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/ShopPanelServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/upgrades/ShopPanels.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/shop/IShopRoot.h"
#include "vodurozarorezi/hedgewick/shop/IShopServices.h"
#include "vodurozarorezi/hedgewick/shop/ShopManager.h"
#include "vodurozarorezi/hedgewick/shop/ShopServices.h"
#include "vodurozarorezi/hedgewick/shop/ShopUpgradePanelManager.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/QuillonAssetManager.h"
#include "vodurozarorezi/utils/Random.h"
#include "vodurozarorezi/utils/ScaleRatio.h"
#include "vodurozarorezi/utils/TimeString.h"

namespace shop_panels_test {

namespace fs = std::filesystem;
namespace hw = vodurozarorezi::hedgewick;
namespace panels = vodurozarorezi::hedgewick::interfaces::panels;
using hw::shop::ShopPanelKind;

// Panels run here against real managers, with time moving only when a test steps the harness.
// ShopWorld holds what is costly to build and outlives the tests. ShopPanelsTest hooks the global
// services to a fresh save in SetUp and unhooks them in TearDown, so nothing keeps pointing at a
// finished test. Requests travel from the shop managers to ShopRoot, which makes the panels and
// shows them as pop-ups on the stage, where Tap, Open and ExpectLooksLike reach them.
// ScriptedAdNetwork stands in for both video networks.
class ShopWorld : public ::testing::Environment {
 public:
  static constexpr int WIDTH = 711;
  static constexpr int HEIGHT = 400;

  // The function's static makes registration happen once, however often Get is called. GoogleTest
  // takes ownership of the environment and deletes it, so nobody else may.
  static ShopWorld& Get() {
    static ShopWorld* world = static_cast<ShopWorld*>(::testing::AddGlobalTestEnvironment(new ShopWorld));
    return *world;
  }

  void SetUp() override {
    auto options = harness::Harness::DefaultOptions();
    options.width = WIDTH;
    options.height = HEIGHT;
    harnessPtr = std::make_unique<harness::Harness>(options);
    // An early return leaves the later members null. Ready then answers false and the tests are
    // skipped instead of failing.
    if (!harnessPtr->Ready()) return;
    host = std::make_unique<platform::app::StageHost>(harnessPtr->App(), WIDTH, HEIGHT);
    juggler = std::make_unique<platform::app::JugglerHookup>(harnessPtr->App());
    engine = std::make_unique<platform::sound::SoundEngine>(std::make_unique<platform::sound::NullBackend>());
    engine->AttachTo(harnessPtr->App());
    // The hook gets milliseconds and the animation clock takes seconds. A step of 0 ms therefore
    // runs a frame without moving any animation, which RunUntil depends on.
    harnessPtr->App().AddFrameHook(platform::runtime::FramePhase::Frame, [](double ms) {
      vodurozarorezi::armature::AnimationClock::Current().AdvanceTime(ms / 1000);
    });
    vodurozarorezi::utils::ScaleRatio::getInstance()->Resolution = "high";
    vodurozarorezi::utils::TimeString::SetTextSource(vodurozarorezi::resources::Resources::TextSource());
    // The working directory belongs to the whole process, so the old one is kept for TearDown to
    // restore.
    previousDir = fs::current_path();
    fs::current_path(HW_BUILT_ASSETS_ROOT);
    auto settings = std::make_shared<hw::settings::GameSettings>();
    settings->Lang = "en";
    global = std::make_shared<hw::assets::GlobalAsset>(
        hw::assets::GlobalAsset::SaveAccess{[settings] { return settings; }, [settings] { return settings; }});
    global->Load();
    // Pumps until there is neither work left nor a load running, and yields so that other threads
    // can get on. The limit on the passes keeps a stalled load from hanging the program.
    for (int i = 0; i < 4000000 && (global->GetAssetManager()->Pump() || global->GetAssetManager()->IsLoading()); ++i)
      std::this_thread::yield();
    const auto& globalFactory = hw::assets::GlobalAsset::GlobalFactory;
    if (!globalFactory || !hw::assets::GlobalAsset::HedgewickConfig) return;
    theme = vodurozarorezi::themes::HedgewickTheme::Make(globalFactory->GetTextureAtlas("texture"), true, 1, 1, 1);
    tables = std::make_unique<hw::info::InfoManager>(*hw::assets::GlobalAsset::HedgewickConfig);
    hw::info::DefaultInfo::SetDefaultInfo(*tables);
  }

  void TearDown() override {
    // The members may be null here, because SetUp can return before it has made them.
    if (host) host->GetStage()->RemoveChildren();
    vodurozarorezi::armature::ArmaturePooler::getInstance()->DisposeAll();
    tables.reset();
    if (global) global->Dispose();
    global.reset();
    hw::assets::GlobalAsset::GlobalFactory.reset();
    hw::assets::GlobalAsset::TutorialFactory.reset();
    vodurozarorezi::sounds::SoundManager::getInstance()->destroy();
    theme.reset();
    // The engine, juggler and host were built on the harness's application, so they go in reverse
    // order and the harness goes last.
    engine.reset();
    juggler.reset();
    host.reset();
    harnessPtr.reset();
    // An empty path means that SetUp never changed the directory.
    if (!previousDir.empty()) fs::current_path(previousDir);
  }

  // Tables are made last in SetUp, so their presence also shows that the load before them
  // succeeded.
  bool Ready() const { return harnessPtr && harnessPtr->Ready() && hw::assets::GlobalAsset::GlobalFactory && tables; }
  harness::Harness& H() { return *harnessPtr; }

  std::unique_ptr<harness::Harness> harnessPtr;
  std::unique_ptr<platform::app::StageHost> host;
  std::unique_ptr<platform::app::JugglerHookup> juggler;
  std::unique_ptr<platform::sound::SoundEngine> engine;
  std::shared_ptr<hw::assets::GlobalAsset> global;
  std::shared_ptr<vodurozarorezi::themes::HedgewickTheme> theme;
  std::unique_ptr<hw::info::InfoManager> tables;
  fs::path previousDir;
};

// Registers the environment during static initialization, before the tests run; added later, its
// SetUp would not be called. Being inline, the variable exists once even though several test files
// include this header.
inline ShopWorld* const REGISTERED = &ShopWorld::Get();

// A video network under the real ads facade: it loads at once when it has an ad, starts a played
// ad at once, and ends it when the test says (watched to the end, or closed before).
class ScriptedAdNetwork : public platform::services::IAdNetwork {
 public:
  // The list is held by reference and shared by both networks, so it has to outlive them and keeps
  // their plays in one order.
  ScriptedAdNetwork(std::string name, std::vector<std::string>& played) : name(std::move(name)), played(played) {}
  bool Start(const std::string&, const std::vector<std::string>&) override { return started = true; }
  bool IsStarted() const override { return started; }
  void Load(const std::string& placement) override {
    // Availability is fixed at the moment of loading. A test that changes hasAd sees no effect
    // until the next Load.
    ready = hasAd;
    // The answer is sent inside the call, so listeners hear it before Load returns.
    DispatchEventWith(
        hasAd ? platform::services::AdNetworkEvent::LOADED : platform::services::AdNetworkEvent::LOAD_FAILED, false,
        platform::services::AdAnswer{placement, hasAd ? 0 : 204});
  }
  bool IsAdAvailable(const std::string&) const override { return ready; }
  void Play(const std::string& placement) override {
    played.push_back(name + " " + placement);
    // An ad can be played once per load. The flag drops before STARTED is sent, so a listener that
    // asks at once is told that none is available.
    ready = false;
    DispatchEventWith(platform::services::AdNetworkEvent::STARTED, false, platform::services::AdAnswer{placement});
  }
  void SetPlayConfig(const platform::services::AdPlayConfig&) override {}
  // HIDDEN comes either way and always last. An ad closed early sends it alone, without FINISHED.
  void End(bool watched) {
    if (watched) DispatchEventWith(platform::services::AdNetworkEvent::FINISHED);
    DispatchEventWith(platform::services::AdNetworkEvent::HIDDEN);
  }
  // False by default, so loads fail until a test offers an ad.
  bool hasAd = false;

 private:
  std::string name;
  std::vector<std::string>& played;
  bool started = false;
  bool ready = false;
};

// The shop managers' root and the timed upgrades' services over one save.
class ShopRoot : public hw::shop::IShopRoot, public hw::shop::IShopServices {
 public:
  explicit ShopRoot(std::shared_ptr<hw::save::HedgewickSave> save) : save(std::move(save)) {}
  std::shared_ptr<::vodurozarorezi::shop::ShopManager> Shop() const override { return save->Shop; }
  std::shared_ptr<hw::attributes::PlayerAttributes> BrotherUpgrade() const override { return save->PlayerUpgrade; }
  std::shared_ptr<hw::shop::TimeBasedUpgradeManager> ShopTimeBasedUpgradeManager() const override {
    return save->TimerBasedUpgradeManager;
  }
  // The queue of upgraded items waits on this answer, so a test holds the pop-ups back by clearing
  // introOver.
  bool IsHomescreenAnimationCompleted() const override { return introOver; }
  // The kind is noted before the panel is made, so made lists the requests in order, whatever Make
  // returns.
  std::shared_ptr<hw::shop::IShopPanel> MakePanel(ShopPanelKind kind, const hw::shop::ShopPanelArgs& args) override {
    made.push_back(kind);
    return panels::upgrades::ShopPanels::Make(kind, args);
  }
  void AddPopUp(const std::shared_ptr<hw::shop::IShopPanel>& panel,
                std::shared_ptr<vodurozarorezi::popups::PopUpOptions> options) override {
    vodurozarorezi::popups::PopUpManager::AddPopUp(panel, std::move(options));
  }
  void EvaluateAchievement(std::int32_t kind) override { achievements.push_back(kind); }

  // Always 0, even after the setter below was called, since that drops its value.
  double Last24HoursGiftRedeemTime() const override { return 0; }
  void SetLast24HoursGiftRedeemTime(double) override {}
  // Counts the saves asked for through the shop services. Those that the panels ask for go to
  // profileSaves in the fixture.
  void SaveProfile() override { ++saves; }
  platform::services::ILocalNotifications* LocalNotifications() const override { return nullptr; }
  std::string GetPlayerUpgradeMessage(bool forLocalNotification) const override {
    return hw::shop::ShopUpgradePanelManager::GetPlayerUpgradeMessage(forLocalNotification);
  }
  std::string GetTrapUpgradeMessage(std::uint32_t trapId, bool forLocalNotification) const override {
    return hw::shop::ShopUpgradePanelManager::GetTrapUpgradeMessage(trapId, forLocalNotification);
  }
  // Closes the circle for a finished upgrade: the timed manager calls this service, and the panel
  // manager then comes back to this same object as IShopRoot for the panel.
  void DisplayUpgradedPlayerPanel() override { hw::shop::ShopUpgradePanelManager::DisplayUpgradedPlayerPanel(); }
  void DisplayUpgradedTrapPanel(std::uint32_t trapId) override {
    hw::shop::ShopUpgradePanelManager::DisplayUpgradedTrapPanel(trapId);
  }

  std::shared_ptr<hw::save::HedgewickSave> save;
  bool introOver = true;
  int saves = 0;
  std::vector<ShopPanelKind> made;
  std::vector<std::int32_t> achievements;
};

// GoogleTest makes a new fixture for each test, so the counters and lists below start empty every
// time.
class ShopPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves SetUp here with save and root still null. TearDown runs all the same, which is
    // why it checks them.
    if (!world.Ready()) GTEST_SKIP() << "no GL context or no built bundles";
    // A fixed seed gives each test the same random draws, in whatever order the tests run.
    vodurozarorezi::utils::Random::Seed(7);
    save = hw::save::HedgewickSave::Create(true);
    save->Settings->Lang = "en";
    // The committed and the current totals start equal, so a later difference between them is a
    // change not yet committed.
    save->Shop->TotalCoins = save->Shop->TotalCurrentCoins = 1200;
    save->Shop->TotalDiamonds = save->Shop->TotalCurrentDiamonds = 80;
    root = std::make_shared<ShopRoot>(save);
    // Only a raw pointer is handed over. The fixture's root keeps the object alive, and TearDown
    // takes the pointer back.
    hw::shop::IShopRoot::SetInstance(root.get());
    hw::shop::ShopServices::Install(root);
    // Binding and the installed services come before Start, so that the manager has somewhere to
    // report once it runs.
    save->TimerBasedUpgradeManager->BindTo(save->PlayerUpgrade);
    save->TimerBasedUpgradeManager->Start();
    // A trap counts as available while no upgrade of it is running. The source captures this
    // fixture, so TearDown must replace it.
    hw::attributes::TrapAttributes::SetAvailabilitySource([this](std::uint32_t id) {
      auto manager = save->TimerBasedUpgradeManager;
      return manager && !manager->GetTrapUpgrade(static_cast<std::int32_t>(id));
    });
    auto& s = panels::ShopPanelServices::Current();
    // Starts from empty services, so that a callback not set below cannot come from an earlier
    // test.
    s = {};
    s.SaveProfile = [this] { ++profileSaves; };
    s.SetRegularAppInBackgroundCycle = [this](bool value) { regularCycle.push_back(value); };
    s.AppInBackground = [this] { ++backgrounds; };
    s.AppInFront = [this] { ++fronts; };
    // The deals live in the fixture instead of a global, so each test begins a session without
    // any.
    s.SessionDeals = [this] { return sessionDeals; };
    s.SetSessionDeals = [this](std::shared_ptr<panels::ShopPanelServices::Deals> deals) { sessionDeals = deals; };
    hw::ads::AdsManager::Reset();
    // The networks are put in place before the calls that start them and build the list.
    hw::ads::AdNetworkExtensions::Current().appLovin = appLovin;
    hw::ads::AdNetworkExtensions::Current().vungle = vungle;
    hw::ads::AdsManager::InitVungle("vungle-app", {"HedgewickRewardDeals"});
    hw::ads::AdsManager::InitAppLovin("applovin-key");
    hw::ads::AdsManager::CreateAdNetworkList({"ad_vungle", "ad_applovin"}, true);
    // Pop-ups become children of this stage, which is what makes them visible to Tap and to the
    // screenshots.
    vodurozarorezi::popups::PopUpManager::SetAddToContainer(world.host->GetStage());
    save->Shop->AddEventListener("coin_changed", [this](platform::core::Event&) { ++coinEvents; });
  }
  void TearDown() override {
    // Pop-ups go first, while the root and the services that they may call as they close are still
    // installed.
    vodurozarorezi::popups::PopUpManager::RemoveAllPopUps();
    vodurozarorezi::popups::PopUpManager::Reset();
    hw::shop::ShopManager::Reset();
    hw::shop::ShopUpgradePanelManager::Reset();
    hw::shop::ShopManager::removeAllEventListeners();
    if (world.host) world.host->GetStage()->RemoveChildren();
    // Stops the running upgrades before the services they report to are removed.
    if (save) save->TimerBasedUpgradeManager->Dispose();
    // These callbacks capture the fixture, which is destroyed right after TearDown.
    panels::ShopPanelServices::Current() = {};
    hw::ads::AdsManager::Reset();
    hw::ads::AdNetworkExtensions::Current() = {};
    hw::attributes::TrapAttributes::SetAvailabilitySource({});
    hw::shop::ShopServices::Install({});
    // Clears the instance only if it is still this test's root, so a root set by someone else
    // stays.
    if (hw::shop::IShopRoot::getInstance() == root.get()) hw::shop::IShopRoot::SetInstance(nullptr);
    // Lifts any forced connection state. There may be no instance, as a test's own Reachability
    // has already been destroyed by now.
    if (auto* reach = platform::net::Reachability::getInstance()) reach->Override(std::nullopt);
    platform::runtime::Device::ResetToDefaults();
  }

  const hw::info::InfoManager& Tables() const { return *world.tables; }
  std::int32_t Coins() const { return save->Shop->TotalCurrentCoins; }
  std::int32_t Diamonds() const { return save->Shop->TotalCurrentDiamonds; }
  // Sets the committed and the current totals together and raises no coin event, so coinEvents
  // still counts only what the panels cause.
  void SetWallet(std::int32_t coins, std::int32_t diamonds) {
    save->Shop->TotalCoins = save->Shop->TotalCurrentCoins = coins;
    save->Shop->TotalDiamonds = save->Shop->TotalCurrentDiamonds = diamonds;
  }
  // Adds without looking for the trap first, so it is meant for one that the save does not own
  // yet.
  void Own(std::uint32_t trapId, std::uint32_t level) {
    auto trap = std::make_shared<hw::attributes::TrapAttributes>();
    trap->TrapId = trapId;
    trap->TrapLvl = level;
    save->PlayerUpgrade->Traps.push_back(trap);
  }

  // Turns seconds into steps of 50 ms. Adding 0.5 before the cast rounds to the nearest step, so
  // 0.5 s gives 10.5 and runs 10 steps, and a quotient just under a whole number loses none.
  void Seconds(double seconds) { world.H().Step(static_cast<int>(seconds / 0.05 + 0.5), 50); }
  void Frame() { world.H().Step(1, 16); }
  // Taps the middle of a display on the screen, then runs the frame that delivers it.
  void Tap(const std::shared_ptr<platform::display::DisplayObject>& shown) {
    // A failed assertion here ends only Tap. The calling test goes on with the failure recorded.
    ASSERT_TRUE(shown);
    ASSERT_NE(shown->GetStage(), nullptr) << "not on the screen";
    // The bounds are taken in the display's own space and the middle is then converted, so
    // position and scale of the parents are counted. Bounds from -20 with a width of 40 give a
    // middle of 0.
    const auto b = shown->GetBounds(shown.get());
    const auto at = shown->LocalToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    world.H().Tap(at.x, at.y);
    Frame();
  }

  // Scrolls a strip so that the item stands at its left edge (or as far as the strip goes).
  void ScrollTo(platform::controls::ScrollContainer& strip, const platform::display::DisplayObject& item) {
    // The furthest scroll position depends on the layout, so the strip is brought up to date
    // before it is read.
    strip.Validate();
    // Leaves 20 points before the item and stays within the strip: an item at 300 scrolls to 280,
    // and one at 10 to 0 instead of -10.
    strip.SetHorizontalScrollPosition(std::min(strip.MaxHorizontalScrollPosition(), std::max(0.0, item.x - 20)));
    Frame();
  }

  // The open pop-ups of a type, last opened first.
  template <class T>
  std::shared_ptr<T> Open() const {
    // The list itself can be null, which counts as nothing open.
    const auto* open = vodurozarorezi::popups::PopUpManager::AllPopUp();
    if (!open) return nullptr;
    for (auto it = open->rbegin(); it != open->rend(); ++it)
      if (auto found = std::dynamic_pointer_cast<T>(*it)) return found;
    return nullptr;
  }
  // Frames of no time until done: a bundle's loader decodes on a worker thread, and the clock stands
  // still meanwhile, so what animates is where the same test always leaves it.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 40000) {
    // The limit turns a load that never ends into a false result. The condition is asked once more
    // at the end, so success on the last frame still counts.
    for (int i = 0; i < maxFrames && !done(); ++i) {
      world.H().Step(1, 0);
      std::this_thread::yield();
    }
    return done();
  }
  // Frames of 50 ms of the clock until done, for at most the given time.
  bool WithinSeconds(double seconds, const std::function<bool()>& done) {
    // The condition is checked before each frame, so one that already holds costs no time at all.
    for (double t = 0; t < seconds && !done(); t += 0.05) world.H().Step(1, 50);
    return done();
  }
  // Holds a looping preview at its first frame, so that a picture of it does not depend on when
  // its load ended.
  static void Still(const std::shared_ptr<platform::skeleton::Armature>& hero) {
    if (!hero) return;
    // Stopping at time 0 only picks the frame. The advance by nothing and the pose update then
    // bring the skeleton to it without moving the clock.
    hero->GetAnimation().GotoAndStop("FrontLeft", 0.0);
    hero->AdvanceTime(0);
    hero->UpdatePose();
  }
  // A shown text with its no-break spaces (the last word bound to the line) as plain spaces.
  static std::string Plain(std::string text) {
    // The no-break space takes two bytes in UTF-8, so two are replaced by one plain space. Every
    // pass removes one of them, which ends the loop.
    for (auto at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0")) text.replace(at, 2, " ");
    return text;
  }
  static std::string Shown(const vodurozarorezi::utils::BoneTitle* title) {
    // A missing title or text gives an empty string, so a comparison fails with a readable message
    // instead of a crash.
    return title && title->Text() ? Plain(title->Text()->Text()) : std::string();
  }
  // The text of the message box on top, "" without one.
  std::string MessageShown() const {
    auto box = Open<panels::base::MessageBox>();
    // A box with an empty text gives the same answer as no box.
    return box ? Shown(box->MessageText()) : "";
  }

  // Renders the stage and compares it with the reference of that name.
  void ExpectLooksLike(const std::string& name, int tolerance = 12) {
    world.host->Render();
    const platform::image::PixelImage shot = world.host->Screenshot();
    ASSERT_FALSE(shot.Empty());
    // Written before the comparison, so the picture is there to look at when the test fails.
    shot.SavePng(std::string(HW_TEST_BINARY_DIR) + "/" + name + ".png");
    const std::string reference = std::string(HW_TEST_SOURCE_DIR) + "/references/" + name + ".png";
    // Only the presence of the variable counts, so even an empty value or 0 rewrites the
    // reference. Nothing is compared in such a run.
    if (std::getenv("HW_UPDATE_REFERENCES") != nullptr) {
      fs::create_directories(std::string(HW_TEST_SOURCE_DIR) + "/references");
      ASSERT_TRUE(shot.SavePng(reference));
      return;
    }
    auto expected = platform::image::OutsideImage::Load(reference);
    ASSERT_TRUE(expected.Ok()) << reference;
    // The largest difference in a single channel decides, not an average. With the default of 12,
    // one pixel that is off by 13 fails the picture.
    EXPECT_LE(platform::image::PixelImage::MaxChannelDifference(shot, *expected), tolerance) << name;
  }

  ShopWorld& world = ShopWorld::Get();
  std::shared_ptr<hw::save::HedgewickSave> save;
  std::shared_ptr<ShopRoot> root;
  // What the networks played, as "network what".
  std::vector<std::string> played;
  // Both networks keep a reference to played, which is declared above them and so is built before
  // them and destroyed after them.
  std::shared_ptr<ScriptedAdNetwork> appLovin = std::make_shared<ScriptedAdNetwork>("ad_applovin", played);
  std::shared_ptr<ScriptedAdNetwork> vungle = std::make_shared<ScriptedAdNetwork>("ad_vungle", played);
  // Filled when a panel calls SetSessionDeals and handed back by SessionDeals, so it lasts across
  // panels within one test.
  std::shared_ptr<panels::ShopPanelServices::Deals> sessionDeals;
  std::vector<bool> regularCycle;
  // These count calls from the panel services, so a test can check how often a panel asked and not
  // just that it did.
  int profileSaves = 0;
  int backgrounds = 0;
  int fronts = 0;
  int coinEvents = 0;
};

}  // namespace shop_panels_test
