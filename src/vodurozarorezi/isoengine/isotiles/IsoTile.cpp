// IsoTile: its alpha and its release.
#include "vodurozarorezi/isoengine/isotiles/IsoTile.h"

#include "platform/tween/DisplayTween.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"

namespace vodurozarorezi::isoengine::isotiles {

// Fades a tile's display and releases what the tile holds. The layer may ask for an alpha on each
// pass, so a repeated value returns early and leaves a running fade alone, while a new one
// replaces the display's tweens.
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
  armature::ArmatureRelease::Release(Armature);
  if (display) {
    // Tweens go first, so that none is left working on a disposed display.
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveTweens(display.get());
    display->RemoveFromParent(true);
    display.reset();
  }
  TileIsoTexture.reset();
  attachedIndex = -1;
}

}  // namespace vodurozarorezi::isoengine::isotiles
