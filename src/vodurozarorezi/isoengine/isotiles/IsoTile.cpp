// IsoTile: its alpha and its release.
#include "vodurozarorezi/isoengine/isotiles/IsoTile.h"

#include "platform/tween/DisplayTween.h"
#include "vodurozarorezi/armature/AnimationClock.h"

namespace vodurozarorezi::isoengine::isotiles {

void IsoTile::SetAlpha(double alpha) {
  if (alpha == currentAlpha) return;
  currentAlpha = alpha;
  if (!display) return;
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) {
    display->alpha = alpha;
    return;
  }
  juggler->RemoveTweens(display.get());
  platform::tween::TweenDisplay(*juggler, display, ALPHA_TIME)->FadeTo(alpha);
}

void IsoTile::Dispose() {
  TileInfo.reset();
  if (Armature) {
    armature::AnimationClock::Current().Remove(Armature.get());
    if (const auto& shown = Armature->Display()) shown->RemoveFromParent();
    Armature->Dispose();
    Armature.reset();
  }
  if (display) {
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveTweens(display.get());
    display->RemoveFromParent(true);
    display.reset();
  }
  TileIsoTexture.reset();
  attachedIndex = -1;
}

}  // namespace vodurozarorezi::isoengine::isotiles
