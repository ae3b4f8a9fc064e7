// The level line and the lock.
#include "vodurozarorezi/hedgewick/interfaces/components/LevelDisplayWidget.h"

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

using buttons::ArmatureBones;

// Writes a level or a locked text on an armature's "Text" bone and shows the matching icon. The
// constructor makes the title empty and lets UpdateLvl fill it, so first and later levels take the
// same path. With a null armature there is no title, and UpdateLvl does nothing.
LevelDisplayWidget::LevelDisplayWidget(std::shared_ptr<platform::skeleton::Armature> levelArmature, std::int32_t level)
    : armature(std::move(levelArmature)) {
  if (!armature) return;
  title =
      std::make_shared<utils::BoneTitle>(armature->GetBone("Text"), "", themes::HedgewickTheme::UiBlackLeftTextFormat);
  UpdateLvl(level);
}

LevelDisplayWidget::~LevelDisplayWidget() { Release(); }

void LevelDisplayWidget::UpdateLvl(std::int32_t level) {
  if (!armature || !title) return;
  // Only -1 locks; level 0 still gets the level text. Exactly one of the two icons is asked to
  // show.
  const bool locked = level == LOCKED;
  title->UpdateText(locked ? WidgetText::Get("LevelDisplayWidget.Locked")
                           : WidgetText::Get("LevelDisplayWidget.Level", std::to_string(level)));
  ArmatureBones::Show(*armature, "IconLvl", !locked);
  ArmatureBones::Show(*armature, "IconLocked", locked);
}

void LevelDisplayWidget::Release() {
  // The title stands on a bone of the armature, so it goes first.
  platform::core::DisposeAndReset(title);
  armature::ArmatureRelease::Release(armature);
}

void LevelDisplayWidget::Dispose() {
  if (IsDisposed()) return;
  Release();
  RemoveFromParent();
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
