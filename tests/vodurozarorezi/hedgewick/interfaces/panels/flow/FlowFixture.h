// The game-flow panels' world: one headless application per test program with a 711 x 400 point
// stage, the frame juggler and animation clock, the global bundle and the HUD bundle the build
// made (loaded once), and per test a fresh save, players list and PanelServices with recording
// doubles. Rendering tests compare the frame with committed references
// (HW_UPDATE_REFERENCES=1 writes them anew).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "harness/Harness.h"
#include "platform/app/JugglerHookup.h"
#include "platform/app/StageHost.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/image/OutsideImage.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "platform/sound/SoundEngine.h"
#include "support/sound/NullBackend.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/attributes/TrapAttributes.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PanelServices.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/QuillonAssetManager.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace flow_test {

namespace fs = std::filesystem;
namespace hw = vodurozarorezi::hedgewick;

// Builds one shared world per test program and puts a fresh state on top of it for each test.
// FlowWorld is a global test environment: REGISTERED adds it during static initialisation, so its
// SetUp runs before the first test and its TearDown after the last. FlowTest keeps a reference to
// it, skips when Ready() is false, and fills process-wide statics such as the panels' services
// with lambdas that point into the running fixture. Its TearDown empties those statics again, so
// that no such lambda outlives its fixture.
class FlowWorld : public ::testing::Environment {
 public:
  static constexpr int WIDTH = 711;
  static constexpr int HEIGHT = 400;

  // The test framework takes ownership of the environment and deletes it, so nothing here may. The
  // function-local static makes the registration happen once, however often Get() is called.
  static FlowWorld& Get() {
    static FlowWorld* world = static_cast<FlowWorld*>(::testing::AddGlobalTestEnvironment(new FlowWorld));
    return *world;
  }

  // An early return leaves the members after it null and raises no error; Ready() reports that
  // state and the tests skip.
  void SetUp() override {
    auto options = harness::Harness::DefaultOptions();
    options.width = WIDTH;
    options.height = HEIGHT;
    harnessPtr = std::make_unique<harness::Harness>(options);
    if (!harnessPtr->Ready()) return;
    host = std::make_unique<platform::app::StageHost>(harnessPtr->App(), WIDTH, HEIGHT);
    juggler = std::make_unique<platform::app::JugglerHookup>(harnessPtr->App());
    engine = std::make_unique<platform::sound::SoundEngine>(std::make_unique<platform::sound::NullBackend>());
    engine->AttachTo(harnessPtr->App());
    // The hook receives milliseconds and the animation clock takes seconds: a 50 ms step advances
    // it by 0.05.
    harnessPtr->App().AddFrameHook(platform::runtime::FramePhase::Frame, [](double ms) {
      vodurozarorezi::armature::AnimationClock::Current().AdvanceTime(ms / 1000);
    });
    vodurozarorezi::utils::ScaleRatio::getInstance()->Resolution = "high";
    // The asset paths below are relative, so the working directory moves to the built assets; the
    // old one is kept for TearDown.
    previousDir = fs::current_path();
    fs::current_path(HW_BUILT_ASSETS_ROOT);
    auto settings = std::make_shared<hw::settings::GameSettings>();
    settings->Lang = "en";
    // Both accessors hand out the same settings object, and the pointers captured in the lambdas
    // keep it alive after SetUp returns.
    global = std::make_shared<hw::assets::GlobalAsset>(
        hw::assets::GlobalAsset::SaveAccess{[settings] { return settings; }, [settings] { return settings; }});
    global->Load();
    Settle(global->GetAssetManager());
    const auto& globalFactory = hw::assets::GlobalAsset::GlobalFactory;
    if (!globalFactory) return;
    theme = vodurozarorezi::themes::HedgewickTheme::Make(globalFactory->GetTextureAtlas("texture"), true, 1, 1, 1);
    manager = std::make_shared<vodurozarorezi::utils::QuillonAssetManager>();
    auto hudOptions = manager->DefaultOptions();
    hudOptions.scale = 1.5;
    manager->EnqueueWithName("assets/hud/high/texture.atf", "hud", hudOptions);
    manager->EnqueueWithName("assets/hud/high/texture.json", "hud", hudOptions);
    // The skeleton has a name of its own because it is fetched below as a plain object, while the
    // two "hud" entries are fetched as one atlas.
    manager->EnqueueWithName("assets/hud/skeleton.json", "hudSkeleton");
    manager->loadQueue([](double) {});
    Settle(manager);
    auto json = manager->GetObject("hudSkeleton");
    if (!json || !manager->GetTextureAtlas("hud")) return;
    auto parsed = platform::skeleton::SkeletonData::Parse(*json);
    if (!parsed) return;
    // Assigned last, so a non-null hud tells Ready() that the earlier steps went through.
    hud = std::make_shared<platform::skeleton::SkeletonFactory>();
    hud->AddSkeletonData(parsed.Value(), "skeleton");
    hud->AddTextureAtlas(manager->GetTextureAtlas("hud"), "texture");
  }

  // Releases what was built on the application before the application itself: the stage is emptied
  // first, then the pooled armatures, assets and static factories go, and the harness is last
  // because the host, juggler and engine were made from its App(). The null checks matter because
  // SetUp may have stopped at any of its early returns.
  void TearDown() override {
    if (host) host->GetStage()->RemoveChildren();
    vodurozarorezi::armature::ArmaturePooler::getInstance()->DisposeAll();
    hud.reset();
    if (manager) manager->dispose();
    manager.reset();
    if (global) global->Dispose();
    global.reset();
    hw::assets::GlobalAsset::GlobalFactory.reset();
    hw::assets::GlobalAsset::TutorialFactory.reset();
    vodurozarorezi::sounds::SoundManager::getInstance()->destroy();
    theme.reset();
    engine.reset();
    juggler.reset();
    host.reset();
    harnessPtr.reset();
    // Empty when SetUp stopped before it changed the directory; then there is nothing to restore.
    if (!previousDir.empty()) fs::current_path(previousDir);
  }

  bool Ready() const { return harnessPtr && harnessPtr->Ready() && hw::assets::GlobalAsset::GlobalFactory && hud; }

  harness::Harness& H() { return *harnessPtr; }

  // Pumps until the loader has neither work to hand over nor a load in progress, yielding so that
  // other threads can run. The cap of 4,000,000 turns ends the wait for a load that never
  // finishes, and a null loader returns at once.
  static void Settle(const std::shared_ptr<vodurozarorezi::utils::QuillonAssetManager>& loader) {
    for (int i = 0; loader && i < 4000000 && (loader->Pump() || loader->IsLoading()); ++i) std::this_thread::yield();
  }

  std::unique_ptr<harness::Harness> harnessPtr;
  std::unique_ptr<platform::app::StageHost> host;
  std::unique_ptr<platform::app::JugglerHookup> juggler;
  std::unique_ptr<platform::sound::SoundEngine> engine;
  std::shared_ptr<hw::assets::GlobalAsset> global;
  std::shared_ptr<vodurozarorezi::themes::HedgewickTheme> theme;
  std::shared_ptr<vodurozarorezi::utils::QuillonAssetManager> manager;
  std::shared_ptr<platform::skeleton::SkeletonFactory> hud;
  fs::path previousDir;
};

// An inline variable is one object for the whole program, although several test files include this
// header. Its initialiser registers the world before the tests are run.
inline FlowWorld* const REGISTERED = &FlowWorld::Get();

// The base of every test: a new save (1 slot, trap 501), the local player alone in the players
// list and host, the panels' services recording what the panels ask of them.
class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from this method only. A derived SetUp has to check IsSkipped() itself, and
    // TearDown still runs.
    if (!world.Ready()) GTEST_SKIP() << "no GL context or no built bundles";
    save = hw::save::HedgewickSave::Create(true);
    save->Settings->Lang = "en";
    save->Settings->ShowGameTutorial = false;
    // The set is consulted at each question, so a test can change upgrading later and the next
    // question sees it.
    hw::attributes::TrapAttributes::SetAvailabilitySource(
        [this](std::uint32_t id) { return upgrading.count(id) == 0; });
    hw::multiplayer::MultiplayerSettings::Reset();
    auto local = std::make_shared<hw::info::PlayerInfo>();
    local->InfoUser = std::make_shared<vodurozarorezi::users::UserInfo>();
    // The same id as s.UserId gives below, so the players list and the services speak of one
    // player.
    local->InfoUser->Id = "1000000001";
    local->InfoUser->Name = "Ann";
    hw::multiplayer::MultiplayerSettings::AllPlayersInfo = {local};
    hw::multiplayer::MultiplayerSettings::IsHost = true;
    auto& s = hw::interfaces::panels::PanelServices::Current();
    // Clears hooks left from elsewhere before the recording ones go in; a hook not set here stays
    // at its default.
    s = {};
    s.UserGameData = [this] { return save; };
    s.UserId = [] { return std::string("1000000001"); };
    s.DeviceId = [] { return std::string("AB12CD34"); };
    s.SaveProfile = [this] { ++saves; };
    s.SaveProfileOnline = [this] { ++onlineSaves; };
    s.SubmitScore = [this](const std::string& board, std::int32_t score) { submitted.emplace_back(board, score); };
    s.EvaluateAchievement = [this](std::int32_t kind) { achievements.push_back(kind); };
    s.SendRetry = [this] { ++retries; };
    s.SendPlayerInviteReady = [this] { ++inviteReady; };
    vodurozarorezi::popups::PopUpManager::SetAddToContainer(world.host->GetStage());
  }
  // Pop-ups go first, while the services still answer them. The lambdas capture this fixture, so
  // the statics that hold them are emptied before it is destroyed. The host is checked because
  // this also runs after a skipped SetUp.
  void TearDown() override {
    vodurozarorezi::popups::PopUpManager::RemoveAllPopUps();
    vodurozarorezi::popups::PopUpManager::Reset();
    if (world.host) world.host->GetStage()->RemoveChildren();
    hw::interfaces::panels::PanelServices::Current() = {};
    hw::interfaces::components::ComponentServices::Current() = {};
    hw::attributes::TrapAttributes::SetAvailabilitySource({});
    hw::multiplayer::MultiplayerSettings::Reset();
  }

  // Runs 50 ms steps, rounded to the nearest count. Without the added 0.5 the cast could lose a
  // step: 0.6 / 0.05 comes out just under 12 in floating point and would give 11.
  void Seconds(double seconds) { world.H().Step(static_cast<int>(seconds / 0.05 + 0.5), 50); }
  void Frame() { world.H().Step(1, 16); }
  // Taps the middle of a display on the screen, then runs the frame that delivers it.
  void Tap(const std::shared_ptr<platform::display::DisplayObject>& shown) {
    ASSERT_TRUE(shown);
    // The bounds are in the display's own space and their origin need not be 0: x = -20 with width
    // 40 has its middle at 0. The middle is then mapped to the stage.
    const auto b = shown->GetBounds(shown.get());
    const auto at = shown->LocalToGlobal({b.x + b.width / 2, b.y + b.height / 2});
    world.H().Tap(at.x, at.y);
    Frame();
  }
  // Appends without looking for a trap that is already owned, so the order of calls is the order
  // of the owned traps after the save's 501.
  void Own(std::uint32_t trapId) {
    auto trap = std::make_shared<hw::attributes::TrapAttributes>();
    trap->TrapId = trapId;
    trap->TrapLvl = 1;
    save->PlayerUpgrade->Traps.push_back(trap);
  }
  // Renders the stage and compares it with the reference of that name.
  void ExpectLooksLike(const std::string& name, int tolerance = 12) {
    world.host->Render();
    const platform::image::PixelImage shot = world.host->Screenshot();
    ASSERT_FALSE(shot.Empty());
    // Written before the comparison, so a failing test leaves its picture behind.
    shot.SavePng(std::string(HW_TEST_BINARY_DIR) + "/" + name + ".png");
    const std::string reference = std::string(HW_TEST_SOURCE_DIR) + "/references/" + name + ".png";
    // In this mode the shot becomes the reference and nothing is compared.
    if (std::getenv("HW_UPDATE_REFERENCES") != nullptr) {
      fs::create_directories(std::string(HW_TEST_SOURCE_DIR) + "/references");
      ASSERT_TRUE(shot.SavePng(reference));
      return;
    }
    auto expected = platform::image::OutsideImage::Load(reference);
    ASSERT_TRUE(expected.Ok()) << reference;
    EXPECT_LE(platform::image::PixelImage::MaxChannelDifference(shot, *expected), tolerance) << name;
  }

  FlowWorld& world = FlowWorld::Get();
  std::shared_ptr<hw::save::HedgewickSave> save;
  // Ids of the traps that count as being upgraded and therefore unavailable.
  std::set<std::uint32_t> upgrading;
  int saves = 0;
  int onlineSaves = 0;
  int retries = 0;
  int inviteReady = 0;
  std::vector<std::pair<std::string, std::int32_t>> submitted;
  std::vector<std::int32_t> achievements;
};

}  // namespace flow_test
