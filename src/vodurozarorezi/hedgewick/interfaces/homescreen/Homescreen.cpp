// The home screen: loading and building the scene, the intro and the return, the snapshot under
// pop-ups and the release.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/Homescreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Dispose.h"
#include "platform/core/Trace.h"
#include "platform/skeleton/AnimationEvent.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/analytics/MemoryTracker.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FacebookLoginAdvert.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/FreeCoinsPanel.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/utils/MobileVersion.h"
#include "vodurozarorezi/utils/ScaleRatio.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

using platform::skeleton::AnimationEvent;

namespace {

const std::string BEFORE_OPEN_KEY = "homescreen_before_open";
const std::string CLOSE_KEY = "homescreen_close";
const std::string RESUME_KEY = "resume";

// Null at either step gives null, so a chain of these calls needs checking only at its end.
std::shared_ptr<platform::skeleton::Armature> ChildArmature(const std::shared_ptr<platform::skeleton::Armature>& a,
                                                            const std::string& bone) {
  return a ? parts::ChildOf(a->GetBone(bone)) : nullptr;
}

// An id that was not added is skipped silently.
void PlaySound(const std::string& id) {
  auto* registry = sounds::SoundManager::getInstance();
  if (registry->soundIsAdded(id)) registry->playSound(id);
}

// The eight displays that stay live above the snapshot: the two counters' bars, icons, add
// buttons and texts.
const std::vector<std::string> LIFTED_BONES = {"GoldBar", "GoldIcon", "GoldAddButton",
                                               "GemBar",  "GemIcon",  "GemAddButton"};

}  // namespace

// --- construction ---

Homescreen::Homescreen(double width, double height) : stageWidth(width), stageHeight(height) {
  // Construction only connects things. Load() starts the bundle, its COMPLETE event leads to
  // Build(), and the two pop-up listeners freeze and resume the screen.
  name = "Homescreen";
  bundle = std::make_shared<assets::HomescreenAsset>();
  bundle->AddEventListener(
      assets::BaseAsset::COMPLETE,
      [this](platform::core::Event& e) {
        e.StopPropagation();
        // Build() must run once per bundle, so the listener goes before it is called.
        bundle->RemoveEventListenersOf(this);
        Build();
      },
      0, this);
  // The manager's listeners are shared by the whole program and hold a raw this; Dispose() removes
  // them with the same keys.
  popups::PopUpManager::addEventListener(
      events::PopUpEvent::POPUP_BEFORE_OPEN, [this](platform::core::Event& e) { StopAnimation(&e); }, 0, this,
      BEFORE_OPEN_KEY);
  popups::PopUpManager::addEventListener(
      events::PopUpEvent::POPUP_CLOSE, [this](platform::core::Event& e) { StartAnimation(&e); }, 0, this, CLOSE_KEY);
}

Homescreen::~Homescreen() { Dispose(); }

void Homescreen::Load() {
  if (disposed || !bundle) return;
  analytics::MemoryTracker::gcAndCheck();
  bundle->Load();
}

// Runs the call after the delay under a key of this screen, so StopAnimation() can cancel it by
// that key. life drops it after Dispose(). Without a juggler the call runs at once, before Later()
// returns.
void Homescreen::Later(const std::string& key, double seconds, std::function<void()> call) {
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) {
    call();
    return;
  }
  juggler->DelayCallKeyed(this, key, life.Guard(std::move(call)), seconds);
}

// --- building ---

void Homescreen::Build() {
  // Builds the scene once. The order matters: first the pose and the child armatures, then the
  // scale taken from the "Back" bone, then the bone's removal, then the controls and the
  // animation, and last the panel offsets, which need extraWidth.
  if (disposed || scene) return;
  auto factory = bundle->HomeScreenFactory();
  scene = factory ? factory->BuildArmature(ARMATURE, "skeleton", "texture") : nullptr;
  if (!scene) {
    platform::core::Trace("homescreen: the bundle has no armature \"" + ARMATURE + "\"");
    return;
  }
  AddChildAt(scene->Display(), 0);
  textSprite = std::make_shared<platform::display::Sprite>();
  // Stays hidden until PlaceText() has put the texts at their bones. The layer takes no touches,
  // so taps reach the buttons beneath it.
  textSprite->visible = false;
  textSprite->touchable = false;
  AddChild(textSprite);
  auto& widgets = components::ComponentServices::Current();
  // The service outlives this screen, so it holds the layer weakly and gives null once the sprite
  // is gone.
  widgets.TextLayer = [weak = std::weak_ptr<platform::display::Sprite>(textSprite)] {
    return std::static_pointer_cast<platform::display::DisplayObjectContainer>(weak.lock());
  };
  scene->UpdatePose();
  // Each of these may be null when the bundle lacks the bone; later code tests them before use.
  interfaceArmature = ChildArmature(scene, "Interface");
  centerPanel = ChildArmature(interfaceArmature, "CenterPanel");
  if (auto single = centerPanel ? centerPanel->GetBone("SinglePlayerButton") : nullptr)
    broArmature = parts::ChildOf(parts::ChildBone(parts::ChildBone(single, "Icon"), "Bro"));
  // The bursts over the main buttons are decoration: taps go through them to the buttons.
  for (const char* boom : {"BoomMultiplayerButton", "BoomPlayWithFriends", "BoomSinglePlayer"})
    if (auto bone = centerPanel ? centerPanel->GetBone(boom) : nullptr; bone && bone->Display())
      bone->Display()->touchable = false;

  // Fit the reference background into the stage, the same scale on both axes.
  auto back = scene->GetBone("Back");
  const auto backBox = back ? armature::ArmatureUtils::GetRectFromBone(*back) : platform::display::Rectangle{};
  // Without a measurable background the stage's own size stands in, which gives scale 1.
  const double w = backBox.width > 0 ? backBox.width : stageWidth;
  const double h = backBox.height > 0 ? backBox.height : stageHeight;
  // The smaller ratio keeps the whole reference picture on the stage. For a 1200x600 stage and a
  // 1600x1000 background at (0, 0) the ratios are 0.75 and 0.6, so the scale is 0.6, x is 600 -
  // 800 * 0.6 = 120 and y is 300 - 500 * 0.6 = 0: centred, with 120 free on each side.
  sceneScale = std::min(stageWidth / w, stageHeight / h);
  auto display = scene->Display();
  display->scaleX = display->scaleY = sceneScale;
  display->x = stageWidth / 2 - (backBox.x + w / 2) * sceneScale;
  display->y = stageHeight / 2 - (backBox.y + h / 2) * sceneScale;

  // The sky: a gradient behind the scenery, in place of the sky picture.
  if (auto skyBone = scene->GetBone("SkyBack")) {
    auto skyBox = armature::ArmatureUtils::GetRectFromBone(*skyBone);
    auto sky = parts::ChildOf(skyBone);
    auto skyBack = sky ? sky->GetBone("Back") : nullptr;
    if (skyBack) {
      sky->UpdatePose();
      const auto box = armature::ArmatureUtils::GetRectFromBone(*skyBack);
      // The inner back's box is preferred; a missing width or height is taken from the outer sky
      // bone.
      skyQuad = std::make_shared<platform::display::Quad>(box.width > 0 ? box.width : skyBox.width,
                                                          box.height > 0 ? box.height : skyBox.height);
      // Vertices 0 and 1 are the upper corners, 2 and 3 the lower ones, so the colour runs from
      // top to bottom.
      skyQuad->SetVertexColor(0, SKY_TOP);
      skyQuad->SetVertexColor(1, SKY_TOP);
      skyQuad->SetVertexColor(2, SKY_BOTTOM);
      skyQuad->SetVertexColor(3, SKY_BOTTOM);
      armature::ArmatureUtils::AddObjectAtPlaceHolder(skyQuad, *skyBack);
    }
  }

  // Stretch the background over the whole screen whatever its shape; the scenery stays centred.
  const double fullW = stageWidth / sceneScale;
  // The stage's width in scene units beyond the reference picture. In the example above it is 1200
  // / 0.6 - 1600 = 400, and OffsetPanels() moves the side panels by half of it.
  extraWidth = fullW - w;
  if (back) {
    if (auto image = std::dynamic_pointer_cast<platform::display::Image>(back->Display())) {
      // A second image with the same texture is laid straight on the screen, outside the scaled
      // scene, so it can be stretched on its own. At index 0 it pushes the scene up to index 1,
      // the place Resume() uses later.
      background = std::make_shared<platform::display::Image>(image->GetTexture());
      background->touchable = false;
      background->SetWidth(stageWidth);
      background->SetHeight(stageHeight);
      AddChildAt(background, 0);
    }
    // Removed only now, after its box and texture have been read; the stretched copy replaces it.
    scene->RemoveBone(back.get());
  }

  BuildControls();
  armature::AnimationClock::Current().Add(scene);
  auto& pool = *armature::ArmaturePooler::getInstance();
  if (const auto& global = assets::GlobalAsset::GlobalFactory) {
    const auto names = global->ArmatureNames();
    // Only armatures the global factory really has are cached ahead.
    auto has = [&names](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    for (const auto& [armatureName, count] :
         std::vector<std::pair<std::string, int>>{{"MainShop/PurchaseDiamondsPanel", 1},
                                                  {"MainShop/PurchaseDiamondsItem", 10},
                                                  {"Buttons/GreenButtonWide", 10},
                                                  {"Buttons/GreenButton", 10}})
      if (has(armatureName)) pool.CacheLightArmature(global, armatureName, count);
  }
  // The long intro needs both the first time and a mobile device; otherwise the short return
  // plays.
  if (firstTimePlay && utils::MobileVersion::MobileDevice()) {
    PlayFirstIntro();
  } else {
    PlayReturn();
  }
  for (auto& armature : {scene, centerPanel, broArmature}) {
    if (!armature) continue;
    // The labels may sit on any of these three timelines, so one handler serves them all. Events
    // without a string label are ignored.
    armature->AddEventListener(
        AnimationEvent::ANIMATION_FRAME_EVENT,
        [this](platform::core::Event& e) {
          if (auto* label = e.Params<std::string>()) OnFrameEvent(*label);
        },
        0, this);
  }
  OffsetPanels();
  BuildMainControls();
  auto save = HomescreenServices::Current().Save ? HomescreenServices::Current().Save() : nullptr;
  if (save && save->Settings && save->Settings->ShowHomescreenTutorial) {
    scene->Display()->touchable = false;
    if (const auto& regular = HomescreenServices::Current().SetRegularAppInBackgroundCycle) regular(false);
  }
}

// Scales the five panels to the interface scale and moves the side ones to the real screen edges.
// With extraWidth 400 and scene scale 0.6 the left panels move by -200 units, which is 120 on the
// stage, exactly the free margin.
void Homescreen::OffsetPanels() {
  if (!interfaceArmature) return;
  const double interfaceScale = utils::ScaleRatio::getInstance()->InterfaceScale;
  const std::vector<std::pair<std::string, double>> panels = {{"CenterPanel", 0},
                                                              {"TopLeftPanel", -extraWidth / 2},
                                                              {"BottomLeftPanel", -extraWidth / 2},
                                                              {"TopRightPanel", extraWidth / 2},
                                                              {"BottomRightPanel", extraWidth / 2}};
  for (const auto& [boneName, dx] : panels) {
    auto bone = interfaceArmature->GetBone(boneName);
    if (!bone) continue;
    bone->offset.scaleX = bone->offset.scaleY = interfaceScale;
    // The shift is added to the offset, so a second run would move the panels twice.
    bone->offset.x += dx;
    bone->InvalidUpdate();
  }
  // Zero time applies the new offsets without moving the animations on; the pose is then renewed
  // so that bones read next have their final places.
  scene->AdvanceTime(0);
  interfaceArmature->InvalidateUpdate();
  if (centerPanel) centerPanel->InvalidateUpdate();
  scene->UpdatePose();
}

// --- intro and return ---

void Homescreen::PlayFirstIntro() {
  // Touch stays off until HomescreenAnimationFinish(). The intro runs in stages: everything is
  // held at its first frame, the deferred call starts "Sky", OnSkyComplete() starts the centre
  // panel, and the end of that animation finishes the intro.
  scene->Display()->touchable = false;
  // Practically invisible but not zero; OnSkyComplete() sets it back to 1.
  if (auto bone = scene->GetBone("Interface"); bone && bone->Display()) bone->Display()->alpha = 0.00001;
  scene->GetAnimation().GotoAndStop("Sky", 0);
  if (centerPanel) {
    centerPanel->GetAnimation().GotoAndStop("start", 0);
    // The bursts stay hidden until their frame events, where OnFrameEvent() shows them one by one.
    for (const char* boom : {"BoomMultiplayerButton", "BoomPlayWithFriends", "BoomSinglePlayer"})
      if (auto bone = centerPanel->GetBone(boom); bone && bone->Display()) bone->Display()->alpha = 0.00001;
  }
  if (broArmature) broArmature->GetAnimation().Stop();
  utils::Utils::CallFunctionWhenFPSNotLocked(life.Guard([this] {
    // The call comes later, so the screen may have been disposed in between.
    if (disposed || !scene) return;
    scene->GetAnimation().GotoAndPlay("Sky");
    scene->AddEventListener(
        AnimationEvent::COMPLETE,
        [this](platform::core::Event& e) {
          e.StopPropagation();
          scene->RemoveEventListener(AnimationEvent::COMPLETE, this);
          OnSkyComplete();
        },
        0, this);
    // Cleared when the intro really starts, not when it is prepared.
    firstTimePlay = false;
    sounds::SoundManager::getInstance()->playSound(assets::HomescreenAsset::MUSIC, MUSIC_VOLUME, 0);
    // COMPLETE is sent at the start of the intro, while touch is still locked; it does not mean
    // that the animation is over.
    DispatchEventWith(COMPLETE);
  }));
}

// Second stage of the first intro: the texts are placed and the interface is shown before the
// centre panel begins to move.
void Homescreen::OnSkyComplete() {
  if (disposed) return;
  PlaceText();
  if (auto bone = scene->GetBone("Interface"); bone && bone->Display()) bone->Display()->alpha = 1;
  if (broArmature) broArmature->GetAnimation().Play();
  // Without the centre panel no further COMPLETE event would come, so the intro has to be finished
  // here or touch would stay locked.
  if (!centerPanel) {
    HomescreenAnimationFinish();
    return;
  }
  centerPanel->GetAnimation().GotoAndPlay("start");
  centerPanel->AddEventListener(
      AnimationEvent::COMPLETE,
      [this](platform::core::Event& e) {
        e.StopPropagation();
        centerPanel->RemoveEventListener(AnimationEvent::COMPLETE, this);
        HomescreenAnimationFinish();
      },
      0, this);
}

void Homescreen::PlayReturn() {
  // Two independent things follow here: the end of the scene's animation places the texts, while
  // the deferred call below unlocks touch and sends COMPLETE. Neither waits for the other.
  scene->AddEventListener(
      AnimationEvent::COMPLETE,
      [this](platform::core::Event& e) {
        e.StopPropagation();
        scene->RemoveEventListener(AnimationEvent::COMPLETE, this);
        PlaceText();
      },
      0, this);
  scene->GetAnimation().GotoAndPlay("Homescreen");
  if (centerPanel) centerPanel->GetAnimation().GotoAndPlay("finish");
  if (auto music = sounds::SoundManager::getInstance()->getSound(assets::HomescreenAsset::MUSIC))
    music->play(true, MUSIC_RETURN_START_MS);
  scene->Display()->touchable = false;
  utils::Utils::CallFunctionWhenFPSNotLocked(life.Guard([this] {
    if (disposed) return;
    HomescreenAnimationFinish();
    DispatchEventWith(COMPLETE);
  }),
                                             RETURN_SETTLE_LIMIT_S);
}

// Connects labels on the timelines to sounds and child animations; an unknown label does nothing.
void Homescreen::OnFrameEvent(const std::string& label) {
  if (disposed) return;
  auto boom = [this](const char* bone, const std::string& sound) {
    if (auto b = centerPanel ? centerPanel->GetBone(bone) : nullptr) {
      // Undoes the near-zero alpha of PlayFirstIntro(). The sound below plays even when the bone
      // is missing.
      if (b->Display()) b->Display()->alpha = 1;
      if (auto child = parts::ChildOf(b)) child->GetAnimation().GotoAndPlay("boom");
    }
    PlaySound(sound);
  };
  if (label == "Cloud1Double") {
    auto clouds = ChildArmature(scene, "Cloud1Double");
    for (const char* cloud : {"Cloud2", "Cloud1"})
      if (auto child = clouds ? parts::ChildOf(clouds->GetBone(cloud)) : nullptr)
        child->GetAnimation().GotoAndPlay("start");
  } else if (label == "Boom01") {
    boom("BoomMultiplayerButton", assets::HomescreenAsset::BOOM_01);
  } else if (label == "Boom02") {
    boom("BoomPlayWithFriends", assets::HomescreenAsset::BOOM_02);
  } else if (label == "Boom03") {
    boom("BoomSinglePlayer", assets::HomescreenAsset::BOOM_01);
  } else if (label == "Sky") {
    PlaySound(assets::HomescreenAsset::TRANSITION_UP);
  } else if (label == "BroSound01") {
    PlaySound(assets::HomescreenAsset::BRO_SOUND_01);
  } else if (label == "BroSound02") {
    PlaySound(assets::HomescreenAsset::BRO_SOUND_02);
  }
}

void Homescreen::PlaceText() {
  if (disposed || !textSprite || !scene) return;
  // The widgets read their bones when placed, so the pose must be current first. The layer becomes
  // visible only after the last of them is in position.
  scene->UpdatePose();
  textSprite->scaleX = textSprite->scaleY = 1;
  if (freeCoinsWidget) freeCoinsWidget->Place();
  if (rankWidget) rankWidget->Place();
  if (playerQuickUpgrade) playerQuickUpgrade->Place();
  if (trapQuickUpgrade) trapQuickUpgrade->Place();
  if (shopButton) shopButton->Place();
  if (coinCounter) coinCounter->Place();
  if (diamondCounter) diamondCounter->Place();
  if (userProfileWidget) userProfileWidget->Place();
  if (emailInbox) emailInbox->Place();
  if (facebookWidget) facebookWidget->Place();
  textSprite->visible = true;
}

void Homescreen::HomescreenAnimationFinish() {
  if (disposed || !scene) return;
  // Both the intro and the return end here: touch is unlocked first, then FollowUp() runs.
  scene->Display()->touchable = true;
  animationCompleted = true;
  FollowUp();
}

// --- freezing under pop-ups ---

void Homescreen::StopAnimation(platform::core::Event* e) {
  // Replaces the live scene with a still picture while pop-ups are open. Only the currency
  // displays are kept live, lifted above the picture; Resume() undoes all of it.
  if (e) e->StopPropagation();
  if (disposed) return;
  // A wheel waiting to open gives way to whatever opens now.
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveDelayedCalls(this, "spin_wheel");
  // An existing snapshot means the screen is already frozen. A second pop-up must not pass this
  // point: the scene is stopped by then, and sceneWasPlaying would be overwritten with false.
  if (snapshotImage || !scene) return;
  armature::AnimationClock::Current().Remove(scene.get());
  // Only an animation that is still playing is resumed: a finished intro would start over.
  sceneWasPlaying = scene->GetAnimation().IsPlaying();
  scene->GetAnimation().Stop();
  snapshotTexture = std::make_shared<platform::display::RenderTexture>(stageWidth, stageHeight);
  // Drawn while the scene is still attached and before the image is added, so the picture holds
  // the scene and not itself.
  snapshotTexture->Draw(*this, nullptr, 1, true);
  snapshotImage = std::make_shared<platform::display::Image>(snapshotTexture->GetTexture());
  snapshotImage->touchable = false;
  snapshotImage->SetWidth(stageWidth);
  snapshotImage->SetHeight(stageHeight);
  AddChild(snapshotImage);
  auto topRight = ChildArmature(interfaceArmature, "TopRightPanel");
  lifted.clear();
  auto lift = [this](const std::shared_ptr<platform::display::DisplayObject>& object) {
    if (!object) return;
    utils::Utils::SetObjectOnStage(object, this);
    lifted.push_back(object);
  };
  // The order of LIFTED_BONES fixes the stacking. After index 2, "GoldAddButton", comes the coin
  // text, and after index 5, "GemAddButton", the diamond text, making 6 + 2 = 8 displays. Changing
  // the list means changing these indexes.
  for (std::size_t i = 0; i < LIFTED_BONES.size(); ++i) {
    if (auto bone = topRight ? topRight->GetBone(LIFTED_BONES[i]) : nullptr) lift(bone->Display());
    if (i == 2 && coinCounter && coinCounter->CurrencyBone()) lift(coinCounter->CurrencyBone()->TextSprite());
    if (i == 5 && diamondCounter && diamondCounter->CurrencyBone()) lift(diamondCounter->CurrencyBone()->TextSprite());
  }
  // The scene leaves last, once the live displays have been taken out of it.
  scene->Display()->RemoveFromParent();
}

void Homescreen::StartAnimation(platform::core::Event* e) {
  if (e) e->StopPropagation();
  if (disposed) return;
  resumeLife.Renew();
  // A null event asks for an immediate resume, as Dispose() does; a pop-up's close event waits for
  // RESUME_DELAY_S.
  if (!e) {
    Resume();
    return;
  }
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) {
    Resume();
    return;
  }
  juggler->DelayCallKeyed(this, RESUME_KEY, resumeLife.Guard([this] { Resume(); }), RESUME_DELAY_S);
}

void Homescreen::Resume() {
  if (disposed || !scene) return;
  const auto* open = popups::PopUpManager::AllPopUp();
  // Another pop-up may still be open or have opened during the delay. The screen then stays
  // frozen, and the close of that pop-up leads here again.
  if (open && !open->empty()) return;
  armature::AnimationClock::Current().Add(scene);
  if (sceneWasPlaying) scene->GetAnimation().Play();
  // Cleared so that a resume without a new freeze does not restart an animation that had ended.
  sceneWasPlaying = false;
  // Puts the scene back above the stretched background, as Build() arranged it. This happens
  // before the snapshot goes, so the scene is already in place beneath it.
  if (scene->Display()->Parent() != this) AddChildAt(scene->Display(), background ? 1 : 0);
  DropSnapshot();
  analytics::Analytics::AddPageView("Homescreen");
  // The lifted displays go back only after the scene is attached again, as they belong inside it.
  for (const auto& object : lifted) utils::Utils::SetObjectOnStageBack(object);
  lifted.clear();
  for (auto* counter : {coinCounter.get(), diamondCounter.get()}) {
    if (!counter || !counter->OverBtn() || !counter->OverBtn()->display) continue;
    auto over = counter->OverBtn()->display;
    // Raises each counter's tap area to the top of its parent, so no returned display lies over
    // it.
    if (auto* parent = over->Parent()) parent->SetChildIndex(over.get(), parent->NumChildren() - 1);
  }
}

void Homescreen::DropSnapshot() {
  // The image goes before the texture it draws from.
  if (snapshotImage) snapshotImage->RemoveFromParent(true);
  snapshotImage.reset();
  platform::core::DisposeAndReset(snapshotTexture);
}

// --- dispose ---

void Homescreen::Dispose() {
  if (disposed) return;
  sounds::SoundManager::getInstance()->stopSound(assets::HomescreenAsset::MUSIC);
  if (scene) {
    // Has to run before disposed is set, because StartAnimation() and Resume() return early after
    // that. Resume() also does nothing while a pop-up is open, so the steps after this one repeat
    // the essential part unconditionally.
    StartAnimation(nullptr);
    // Pop-ups removed without their events still leave the snapshot and the lifted objects.
    for (const auto& object : lifted) utils::Utils::SetObjectOnStageBack(object);
    lifted.clear();
    DropSnapshot();
    if (scene->Display()->Parent() != this) AddChildAt(scene->Display(), 0);
    // Resume() may just have put the scene back on the clock, so it is removed after that.
    armature::AnimationClock::Current().Remove(scene.get());
    armature::ArmaturePooler::getInstance()->DisposeAll();
  }
  disposed = true;
  // Ends the guards first, so no delayed call can enter the screen while its parts are being
  // released.
  life.End();
  resumeLife.End();
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  popups::PopUpManager::removeEventListener(events::PopUpEvent::POPUP_BEFORE_OPEN, this, BEFORE_OPEN_KEY);
  popups::PopUpManager::removeEventListener(events::PopUpEvent::POPUP_CLOSE, this, CLOSE_KEY);
  // Done while the three pointers are still valid; they are reset further down.
  for (auto& armature : {scene, centerPanel, broArmature})
    if (armature) armature->RemoveEventListenersOf(this);
  for (auto* button : {singlePlayerButton.get(), multiplayerButton.get(), playWithFriendsButton.get()})
    if (button) button->RemoveEventListenersOf(this);
  platform::core::DisposeAndReset(singlePlayerButton);
  platform::core::DisposeAndReset(multiplayerButton);
  platform::core::DisposeAndReset(playWithFriendsButton);
  platform::core::DisposeAndReset(userProfileWidget);
  if (skyQuad) skyQuad->RemoveFromParent(true);
  skyQuad.reset();
  ClearUpgradingIcons();
  auto save = HomescreenServices::Current().Save ? HomescreenServices::Current().Save() : nullptr;
  // The save's managers do not belong to the screen and may live on, so its listeners are taken
  // off them one by one.
  if (save && save->TimerBasedUpgradeManager) save->TimerBasedUpgradeManager->RemoveEventListenersOf(this);
  if (playerQuickUpgrade) playerQuickUpgrade->RemoveEventListenersOf(this);
  if (trapQuickUpgrade) trapQuickUpgrade->RemoveEventListenersOf(this);
  platform::core::DisposeAndReset(playerQuickUpgrade);
  platform::core::DisposeAndReset(trapQuickUpgrade);
  if (save && save->Shop) save->Shop->RemoveEventListenersOf(this);
  platform::core::DisposeAndReset(coinCounter);
  platform::core::DisposeAndReset(diamondCounter);
  if (optionsButton) optionsButton->RemoveEventListenersOf(this);
  platform::core::DisposeAndReset(optionsButton);
  if (emailInbox) emailInbox->RemoveEventListenersOf(this);
  platform::core::DisposeAndReset(emailInbox);
  if (shopButton) shopButton->RemoveEventListenersOf(this);
  platform::core::DisposeAndReset(shopButton);
  if (facebookWidget) facebookWidget->RemoveEventListenersOf(this);
  platform::core::DisposeAndReset(facebookWidget);
  if (freeCoinsWidget) freeCoinsWidget->RemoveEventListenersOf(this);
  platform::core::DisposeAndReset(freeCoinsWidget);
  platform::core::DisposeAndReset(rankWidget);
  // The pop-ups it opened may outlive it (the root removes them after the screen): none of them
  // reports to it any more.
  if (spinWheel) spinWheel->RemoveEventListenersOf(this);
  spinWheel.reset();
  if (freeCoinsPanel) freeCoinsPanel->RemoveEventListenersOf(this);
  freeCoinsPanel.reset();
  if (facebookAdvert) facebookAdvert->RemoveEventListenersOf(this);
  facebookAdvert.reset();
  // The panel is held under a type that is not known to send events. The cast gives null for an
  // empty panel or one that is no dispatcher.
  if (auto offers = std::dynamic_pointer_cast<platform::core::EventDispatcher>(offersPanel))
    offers->RemoveEventListenersOf(this);
  offersPanel.reset();
  settingsPanel.reset();
  if (scene) {
    scene->Display()->RemoveFromParent();
    // Only the scene is disposed: the other three armatures come from inside it, and just the
    // references to them are dropped.
    scene->Dispose();
  }
  scene.reset();
  interfaceArmature.reset();
  centerPanel.reset();
  broArmature.reset();
  if (bundle) {
    bundle->RemoveEventListenersOf(this);
    // The bundle supplied the factory the scene was built from, so it is released after the scene.
    bundle->Dispose();
    bundle.reset();
  }
  auto& widgets = components::ComponentServices::Current();
  // Cleared only if it still gives this screen's layer; another screen may have installed its own
  // by now. The test needs textSprite alive, so it comes before the reset.
  if (widgets.TextLayer && widgets.TextLayer() == textSprite) widgets.TextLayer = nullptr;
  if (textSprite) textSprite->RemoveFromParent(true);
  textSprite.reset();
  if (background) background->RemoveFromParent(true);
  background.reset();
  RemoveFromParent();
  // The base goes last, after the screen has released its own parts and left its parent.
  IHomescreen::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
