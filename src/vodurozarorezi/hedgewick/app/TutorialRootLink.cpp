// The tutorial director's view of the root.
#include "vodurozarorezi/hedgewick/app/TutorialRootLink.h"

#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::app {

namespace {

// Null when the root, its asset service or the bundle is absent, so each caller tests the result.
assets::GlobalAsset* Bundle() {
  auto* root = Hedgewick::getInstance();
  if (!root || !root->Services().GlobalAssets) return nullptr;
  return root->Services().GlobalAssets->Bundle();
}

}  // namespace

// The root is itself the dispatcher. The caller gets a plain pointer it does not own, null without
// a root.
platform::core::EventDispatcher* TutorialRootLink::Events() { return Hedgewick::getInstance(); }

platform::display::Stage* TutorialRootLink::DisplayStage() {
  auto* root = Hedgewick::getInstance();
  return root ? root->GetStage() : nullptr;
}

// The layer is a static of the root's class, so no root instance is needed. The plain pointer does
// not keep the layer alive.
platform::display::DisplayObjectContainer* TutorialRootLink::PopupLayer() { return Hedgewick::PopupSprite.get(); }

void TutorialRootLink::StartGame(bool online) {
  if (auto* root = Hedgewick::getInstance()) root->StartGame(online);
}

void TutorialRootLink::StageFinish() {
  if (auto* root = Hedgewick::getInstance()) root->StageFinish();
}

std::shared_ptr<settings::GameSettings> TutorialRootLink::Settings() {
  auto* root = Hedgewick::getInstance();
  return root ? root->Settings : nullptr;
}

void TutorialRootLink::SaveProfile() {
  auto* root = Hedgewick::getInstance();
  if (root && root->Services().Profile) root->Services().Profile->Save();
}

std::shared_ptr<platform::skeleton::SkeletonFactory> TutorialRootLink::TutorialFactory() {
  return assets::GlobalAsset::TutorialFactory;
}

void TutorialRootLink::LoadTutorialFiles(std::function<void()> loaded) {
  if (auto* bundle = Bundle()) {
    bundle->LoadTutorial(std::move(loaded));
  } else if (loaded) {
    // With no bundle there is nothing to wait for, so the callback runs at once, before this
    // method returns. Callers must be ready for that; an empty callback is skipped.
    loaded();
  }
}

void TutorialRootLink::DisposeTutorialFiles() {
  if (auto* bundle = Bundle()) bundle->DisposeTutorial();
}

bool TutorialRootLink::RegisterTutorialSound(const std::string& id, const std::string& path) {
  auto* bundle = Bundle();
  // False means either that there is no bundle or that the bundle did not register the sound.
  return bundle && bundle->RegisterTutorialSound(id, path);
}

double TutorialRootLink::DeviceScale() {
  const auto* scale = utils::ScaleRatio::getInstance();
  // A scale of 1 leaves sizes unchanged when there is no ScaleRatio.
  return scale ? scale->Scale : 1;
}

}  // namespace vodurozarorezi::hedgewick::app
