// The cloud transition: building, texts, the walk home, the cloud's coming in and going out.
#include "vodurozarorezi/hedgewick/stages/transitions/CloudTransition.h"

#include <stdexcept>

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"
#include "platform/display/StageView.h"
#include "platform/skeleton/AnimationEvent.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/clock/GlobalClock.h"
#include "vodurozarorezi/hedgewick/stages/transitions/StageTransitionEvent.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/TextCase.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::stages::transitions {

using platform::skeleton::AnimationEvent;
using themes::HedgewickTheme;
using utils::BoneTitle;

namespace {
// These names both play the animations and mark their COMPLETE listeners, so a listener must be
// removed with the name it was added with.
const std::string APPEAR = "CloudAppear";
const std::string DISAPPEAR = "CloudDisappear";

// The one shared cloud. Callers get a reference to the pointer itself, so a reset in Dispose shows
// at once in getInstance.
std::shared_ptr<CloudTransition>& Instance() {
  static std::shared_ptr<CloudTransition> instance;
  return instance;
}

// Prefers the stage the map is shown on and falls back to the one of the view. May be null when
// neither exists, which the constructor allows for.
platform::display::Stage* ScreenStage(const std::shared_ptr<ICloudStage>& stage) {
  if (stage)
    if (auto shown = stage->StageDisplay())
      if (auto* on = shown->GetStage()) return on;
  auto* host = platform::display::StageView::getInstance();
  return host ? host->GetStage().get() : nullptr;
}

void Play(const std::string& sound) { sounds::SoundManager::getInstance()->playSound(sound, 1); }
}  // namespace

// --- instance ---

std::shared_ptr<CloudTransition> CloudTransition::getInstance(const std::shared_ptr<ICloudStage>& stage) {
  if (!stage) return nullptr;
  auto& instance = Instance();
  // A cloud is reused only for the stage it was built for. If that stage is another one or is
  // gone, the old cloud is disposed of, which also empties instance, so a missing HUD below leaves
  // no cloud at all.
  if (instance && !instance->disposed) {
    if (instance->cloudStage.lock() == stage) return instance;
    instance->Dispose();
  }
  auto hud = stage->Hud();
  if (!hud || !hud->Factory()) {
    platform::core::Trace("transitions: no stage HUD to build the cloud from");
    return nullptr;
  }
  instance = std::make_shared<CloudTransition>(hud->Factory(), stage);
  return instance;
}

// Never builds a cloud: null when there is none or it has been disposed of.
std::shared_ptr<CloudTransition> CloudTransition::Built() {
  auto& instance = Instance();
  return instance && !instance->disposed ? instance : nullptr;
}

// Throws std::invalid_argument when the art lacks the armature, the bone Back or one of the text
// bones, so a cloud that exists has all its parts.
CloudTransition::CloudTransition(const std::shared_ptr<platform::skeleton::SkeletonFactory>& hudFactory,
                                 std::weak_ptr<ICloudStage> stage)
    : cloudStage(std::move(stage)),
      armature(hudFactory ? hudFactory->BuildLightArmature(ARMATURE, "skeleton", "texture") : nullptr) {
  if (!armature) throw std::invalid_argument("transitions: the HUD art has no armature " + ARMATURE);
  armature->UpdatePose();
  auto back = armature->GetBone("Back");
  if (!back) throw std::invalid_argument("transitions: the cloud has no bone Back");
  const auto box = BoneTitle::BoxOfBone(*back);
  auto* screen = ScreenStage(cloudStage.lock());
  // Without a screen the cloud's own box takes its place, which gives a scale of 1 and offsets of
  // 0.
  const double width = screen ? screen->StageWidth() : box.width;
  const double height = screen ? screen->StageHeight() : box.height;
  // Fits the height and centres the width: a box of 1000 x 500 on a screen of 1200 x 750 gives
  // scale 1.5, x = -(1500 - 1200) / 2 = -150 and y = 0. A box without height keeps scale 1 instead
  // of dividing by zero.
  const double scale = box.height > 0 ? height / box.height : 1;
  auto& shown = *armature->Display();
  shown.scaleX = shown.scaleY = scale;
  shown.x = -(box.width * scale - width) / 2;
  shown.y = -(box.height * scale - height) / 2;
  if (auto backDisplay = back->Display()) backDisplay->alpha = 0;

  // Title and year start empty and are filled by SetTitleText and SetYearTitle; the third text
  // shows the loading line from the start.
  title = MakeText("Title", "", HedgewickTheme::CloudTransitionTitleTextFormat);
  yearTitle = MakeText("YearTitle", "", HedgewickTheme::CloudTransitionUnderTextFormat);
  underText = MakeText("UnderText", resources::Resources::GetValue("Loading").value_or(""),
                       HedgewickTheme::CloudTransitionUnderTextFormat);
}

CloudTransition::~CloudTransition() = default;

// Goes from the named bone through its slot and child armature to the bone "Text". A gap at any
// step ends in the same exception, which names the child.
std::shared_ptr<BoneTitle> CloudTransition::MakeText(const std::string& child, const std::string& text,
                                                     const utils::TextFormat& format) {
  auto holder = armature->GetBone(child);
  auto childArmature = holder && holder->GetSlot() ? holder->GetSlot()->ChildArmature() : nullptr;
  auto bone = childArmature ? childArmature->GetBone("Text") : nullptr;
  if (!bone) throw std::invalid_argument("transitions: the cloud has no text bone in " + child);
  return std::make_shared<BoneTitle>(bone, text, format);
}

// --- texts ---

void CloudTransition::SetTitleText(const std::string& text, std::uint32_t topColor, std::uint32_t bottomColor) {
  // The title is null after Dispose, so a late call does nothing.
  if (!title) return;
  title->UpdateText(utils::TextCase::ToUpper(text));
  // The effects put on from here are taken off by RemoveEffect in CloudDisappeared.
  title->AddGradient(topColor, bottomColor);
  title->AddStroke(0.5, 0.5, 0xFFFFFF);
  title->AddShadow(0, 0, 0x000000, 2, 10, 0.5);
}

void CloudTransition::SetYearTitle(const std::string& text) {
  if (yearTitle) yearTitle->UpdateText(text);
}

void CloudTransition::SetUnderText(const std::string& text) {
  if (underText) underText->UpdateText(text);
}

// --- walk home ---

void CloudTransition::SetBroAtHouse(bool cameraOnHouse) {
  // First step of the way home: holds the game clock, shuts off touch and fades the music, then
  // moves the camera. With cameraOnHouse the heroes set off when the camera's time is up,
  // otherwise while it is still moving.
  auto stage = cloudStage.lock();
  if (disposed || !stage) return;
  clock::GlobalClock::getInstance()->PauseClock();
  stage->SetTouchable(false);
  stage->SetUseObjectAlpha(false);
  if (const auto map = stage->CurrentStageMap())
    sounds::SoundManager::getInstance()->tweenVolume(map->MusicUrl(), 0, MUSIC_FADE_S);
  stage->MoveCameraToHouse(zoomToHouseTime);
  if (cameraOnHouse) {
    // The camera time is in milliseconds and Delay takes seconds.
    Delay(zoomToHouseTime / 1000, [](CloudTransition& cloud) { cloud.SendHeroes(); });
  } else {
    SendHeroes();
  }
}

void CloudTransition::SendHeroes() {
  auto stage = cloudStage.lock();
  if (disposed || !stage) return;
  // Starting a new walk ends the watch of the one before, so late arrivals from that one are
  // dropped in HeroArrived and do not count here. The watch must be taken after this line.
  walkLife.Renew();
  arrived = 0;
  broAtHouseSent = false;
  const auto walk = walkLife.GetWatch();
  const std::weak_ptr<CloudTransition> self = weak_from_this();
  const auto map = stage->CurrentStageMap();
  const std::size_t heroes = stage->HeroCount();
  for (std::size_t hero = 0; hero < heroes; ++hero) {
    // A negative position would become a huge index here and so fail the range test below as well.
    const auto position = static_cast<std::size_t>(stage->HeroPosition(hero));
    if (!map || position >= map->PlayerStartPosition.size()) {
      platform::core::Trace("transitions: a hero without a start tile counts as home");
      // Counted as arrived, since otherwise the total could not reach the hero count and, outside
      // the tutorial, BRO_AT_HOUSE would not be sent.
      HeroArrived(walk);
      continue;
    }
    // A hero who is not on the map needs a cell to walk from. Without an end cell for its position
    // it is sent off as it is.
    if (!stage->HeroOnMap(hero) && position < map->PlayerEndPosition.size())
      stage->PutHeroOnTile(hero, map->PlayerEndPosition[position]);
    stage->WalkHeroToTile(hero, map->PlayerStartPosition[position], [self, walk] {
      if (auto cloud = self.lock()) cloud->HeroArrived(walk);
    });
  }
  // Sent when the heroes have their orders, not when they arrive. If all of them counted as home
  // in the loop, BRO_AT_HOUSE has gone out before this.
  Send(StageTransitionEvent::CAMERA_AT_HOUSE);
}

// Outside the tutorial the event goes out once per walk: with two heroes the first arrival makes 1
// of 2 and sends nothing, the second sends it. In the tutorial each arrival sends it.
void CloudTransition::HeroArrived(const platform::core::Lifetime::Watch& walk) {
  auto stage = cloudStage.lock();
  if (disposed || !stage || !walk) return;
  ++arrived;
  const bool all = arrived >= stage->HeroCount();
  if (stage->IsTutorialRunning() || (all && !broAtHouseSent)) {
    broAtHouseSent = broAtHouseSent || all;
    Send(StageTransitionEvent::BRO_AT_HOUSE);
  }
}

// --- cloud in and out ---

void CloudTransition::PlaceAboveHud() {
  auto stage = cloudStage.lock();
  auto container = stage ? stage->StageDisplay() : nullptr;
  if (!container || !armature) return;
  auto hud = stage->Hud();
  const auto& shown = armature->Display();
  // Taken out before the HUD's index is read, because removing a cloud that lies below the HUD
  // moves the HUD down by one. With the cloud, a map and the HUD in that order, the HUD is then at
  // 1 and the cloud goes in at 2. Without a HUD it goes on top.
  if (shown->Parent() == container.get()) container->RemoveChild(shown.get());
  const int index = hud ? container->GetChildIndex(hud.get()) : -1;
  container->AddChildAt(shown, index >= 0 ? index + 1 : container->NumChildren());
}

// Brings the cloud in: the view zooms out and ShowCloud follows after half the zoom time. The
// direct way uses a time of 0, makes no woosh and does not wait for the frame rate.
void CloudTransition::ZoomOut(bool directly) {
  if (disposed) return;
  const double zoomTime = directly ? 0 : zoomToHouseTime;
  PlaceAboveHud();
  // Held on the first frame of the appear animation at this alpha until ShowCloud sets it to 1.
  armature->Display()->alpha = COMING_IN_ALPHA;
  armature::AnimationClock::Current().Add(armature);
  armature->GetAnimation().GotoAndStop(APPEAR, 0);
  // The call may come after a wait, so it holds the cloud weakly and tests for disposal again.
  auto zoom = [self = weak_from_this(), directly, zoomTime] {
    auto cloud = self.lock();
    if (!cloud || cloud->disposed) return;
    auto stage = cloud->cloudStage.lock();
    if (stage) stage->ZoomView(cloudZoomOut, zoomTime);
    cloud->Delay(zoomTime / 2 / 1000, [directly](CloudTransition& in) { in.ShowCloud(directly); });
    if (!directly) Play(UP_WOOSH_SOUND);
  };
  if (directly) {
    zoom();
  } else {
    utils::Utils::CallFunctionWhenFPSNotLocked(zoom, FPS_WAIT_S);
  }
}

void CloudTransition::ShowCloud(bool directly) {
  if (disposed) return;
  // Repeated after the delay, so the cloud lies above the HUD even if the children of the display
  // changed meanwhile.
  PlaceAboveHud();
  armature->Display()->alpha = 1;
  armature::AnimationClock::Current().Add(armature);
  if (directly) {
    // Skips the appear animation and stands at the start of the one RemoveCloud plays. No COMPLETE
    // will follow, so the finished event is sent from here, within the call.
    armature->GetAnimation().GotoAndStop(DISAPPEAR, 0);
    armature->UpdatePose();
    Send(StageTransitionEvent::CLOUD_APPEAR_ANIMATION_FINISHED);
    return;
  }
  // Added before playing starts, so the end cannot be missed. The owner argument is what the
  // removals here and in Dispose find the listener by.
  armature->AddEventListener(
      AnimationEvent::COMPLETE, [this](platform::core::Event&) { CloudAppeared(); }, 0, this, APPEAR);
  armature->GetAnimation().GotoAndPlay(APPEAR, -1, -1, 1);
  Play(CLOUD_SOUND);
}

void CloudTransition::CloudAppeared() {
  // Removed before the event goes out, since a handler may call RemoveCloud or Dispose right away;
  // nothing after Send touches the cloud for the same reason.
  armature->RemoveEventListener(AnimationEvent::COMPLETE, this, APPEAR);
  Send(StageTransitionEvent::CLOUD_APPEAR_ANIMATION_FINISHED);
}

void CloudTransition::RemoveCloud() {
  if (disposed) return;
  // Covers a removal while the cloud is still appearing: CloudAppeared must not report it as
  // finished any more.
  armature->RemoveEventListener(AnimationEvent::COMPLETE, this, APPEAR);
  armature::AnimationClock::Current().Add(armature);
  armature->AddEventListener(
      AnimationEvent::COMPLETE, [this](platform::core::Event&) { CloudDisappeared(); }, 0, this, DISAPPEAR);
  armature->GetAnimation().GotoAndPlay(DISAPPEAR, -1, -1, 1);
  Play(CLOUD_SOUND);
  Delay(WOOSH_DELAY_S, [](CloudTransition&) { Play(UP_WOOSH_SOUND); });
  if (auto stage = cloudStage.lock()) {
    // The zoom with time 0 puts the view at the far zoom at once, so the second one starts from
    // there whatever the zoom was before.
    stage->ZoomView(cloudZoomOut, 0);
    stage->ZoomView(stage->MapZoom(), zoomToHouseTime + 1);
  }
}

void CloudTransition::CloudDisappeared() {
  armature->RemoveEventListener(AnimationEvent::COMPLETE, this, DISAPPEAR);
  // Leaves the display and the clock but is not disposed of: Built still returns this cloud, and
  // ZoomOut can bring it in again.
  armature->Display()->RemoveFromParent();
  armature::AnimationClock::Current().Remove(armature.get());
  if (title) title->RemoveEffect();
  Send(StageTransitionEvent::CLOUD_DISAPPEAR_ANIMATION_FINISHED);
}

// Runs the call later unless the cloud is gone or disposed of by then. Without a juggler it runs
// at once, inside this call, so callers must be ready for either.
void CloudTransition::Delay(double seconds, std::function<void(CloudTransition&)> call) {
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) {
    call(*this);
    return;
  }
  auto delayed = juggler->DelayCall(
      [self = weak_from_this(), call = std::move(call)] {
        if (auto cloud = self.lock(); cloud && !cloud->disposed) call(*cloud);
      },
      seconds);
  delayed->SetOwner(life);
}

void CloudTransition::Send(const std::string& type) {
  StageTransitionEvent event(type);
  DispatchEvent(event);
}

// --- dispose ---

void CloudTransition::Dispose() {
  if (disposed) return;
  // Set before the clean-up, so that anything the steps below set off finds the cloud disposed of,
  // and a second call returns at once.
  disposed = true;
  // One lifetime covers the delayed calls, the other the arrivals of the current walk.
  life.End();
  walkLife.End();
  if (armature) {
    armature::AnimationClock::Current().Remove(armature.get());
    // The animation listeners hold a bare pointer to the cloud, so they have to go before it does,
    // and before the armature is released below.
    armature->RemoveEventListenersOf(this);
    armature->Display()->RemoveFromParent();
  }
  for (auto* text : {&title, &yearTitle, &underText}) platform::core::DisposeAndReset(*text);
  platform::core::DisposeAndReset(armature);
  RemoveAllEventListeners();
  // Must stay last: this may drop the last owner and destroy the object. The test keeps a cloud
  // that is not the shared one from clearing the slot.
  if (Instance().get() == this) Instance().reset();
}

}  // namespace vodurozarorezi::hedgewick::stages::transitions
