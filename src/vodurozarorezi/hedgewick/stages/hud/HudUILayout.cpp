// The HUD's layout on the display stage and its banner.
#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/display/StageView.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::stages::hud {

namespace {
// Sizes and places the HUD's panels from the stage's width and height, and runs the wave banner
// through growth, display and shrinking. Resize derives each scale from the screen's sides and the
// ScaleRatio, then has the texts and the minimap follow; the minimap can also be resized alone.
// ShowMessage and its delayed steps rely on bannerRestScale, which Resize computes, and on
// bannerLife, which owns their tweens and the delayed call.
struct Screen {
  double width = 0;
  double height = 0;
};

// Falls back to the StageView's stage while the HUD is not on one itself; with neither, the size
// is 0 by 0.
Screen ScreenOf(platform::display::DisplayObject& hud) {
  auto* stage = hud.GetStage();
  if (!stage)
    if (auto* host = platform::display::StageView::getInstance()) stage = host->GetStage().get();
  return stage ? Screen{stage->StageWidth(), stage->StageHeight()} : Screen{};
}

// Gives the display the uniform scale that makes its width at scale 1 become `width`.
double ScaleToWidth(platform::display::DisplayObject& display, double naturalWidth, double width) {
  const double scale = naturalWidth > 0 ? width / naturalWidth : 1;
  display.scaleX = display.scaleY = scale;
  return scale;
}
}  // namespace

void HudUI::Resize() {
  if (!initialised || IsDisposed()) return;
  const Screen screen = ScreenOf(*this);
  const double w = screen.width, h = screen.height, m = std::min(w, h);
  const double s = utils::ScaleRatio::getInstance()->Scale, p = margin;

  // The lower 0.15 / 1.15 of the trap bar lies below the screen's edge.
  auto& bottom = *bottomPanel->PanelArmature()->Display();
  // On a 1200 by 900 screen m is 900, so the bar becomes 600 wide.
  ScaleToWidth(bottom, bottomWidth, m / 1.5);
  bottom.x = w / 2 - bottom.Width() / 2;
  // A bar 230 high on a screen 900 high gets y = 700, which leaves its last 30 below the edge.
  bottom.y = h - bottom.Height() / 1.15;

  auto& topLeft = *topLeftPanel->Display();
  // The other corner panels and the texts reuse k, so they keep their proportions to this panel.
  // With m = 840 and s = 1 the panel is 210 + 120 = 330 wide.
  const double k = ScaleToWidth(topLeft, topLeftWidth, m / 4 + (m / 7) * s);
  topLeft.x = topLeft.y = p;

  auto& topRight = *topRightPanel->Display();
  topRight.scaleX = topRight.scaleY = k;
  // Width() is read after the scale is set, because the right edge must come out at the scaled
  // size.
  topRight.x = w - topRight.Width() - p;
  topRight.y = p;

  auto& bottomLeft = *bottomLeftPanel->Display();
  bottomLeft.scaleX = bottomLeft.scaleY = k;
  bottomLeft.x = p;
  bottomLeft.y = h - bottomLeft.Height() - p;

  auto& banner = *waveFinishArmature->Display();
  // Kept as the size the banner grows to; the tweens start from and end at a quarter of it.
  bannerRestScale = ScaleToWidth(banner, bannerWidth, w / 3 + (w / 4) * s);
  // No half width is subtracted here, unlike for the trap bar: the banner's own origin lands on
  // the middle.
  banner.x = w / 2;
  banner.y = h / 2.5;

  hudText->scaleX = hudText->scaleY = k;
  PlaceTexts();
  ResizeMinimap();

  auto& attack = *attackButton->display();
  ScaleToWidth(attack, attackWidth, m / 5 + (m / 5) * s);
  attack.x = w - attack.Width() - m / 30;
  attack.y = h - attack.Height() - p;
}

void HudUI::PlaceTexts() {
  for (const auto& text : {healthText, levelCurrentText, levelText, goldText, houseHealthText, gemText, waveText})
    if (text) text->Place();
  if (playerAvatar) playerAvatar->Place();
  if (bottomPanel) bottomPanel->PlaceText();
}

void HudUI::ResizeMinimap() {
  if (!minimap || IsDisposed()) return;
  auto shown = minimap->Display();
  if (!shown) return;
  const Screen screen = ScreenOf(*this);
  const double m = std::min(screen.width, screen.height), s = utils::ScaleRatio::getInstance()->Scale;
  ScaleToWidth(*shown, minimapWidth, m / 3 + (m / 4) * s);
  const double q = m / 30;
  shown->x = q;
  shown->y = screen.height - shown->Height() - q;
  minimap->UpdateScaleRatio();
}

void HudUI::ShowMessage(const std::string& message) {
  if (!waveFinishArmature || IsDisposed()) return;
  auto banner = waveFinishArmature->Display();
  AddChild(banner);
  if (waveFinishText) waveFinishText->UpdateText(message);
  // A new message starts the banner's show again; the earlier one's tweens and removal die here.
  bannerLife.Renew();
  auto* juggler = platform::tween::Juggler::getInstance();
  // Without a juggler nothing could grow or hide the banner, so it appears at its rest size and
  // stays.
  if (!juggler) {
    banner->scaleX = banner->scaleY = bannerRestScale;
    return;
  }
  juggler->RemoveTweens(banner.get());
  banner->scaleX = banner->scaleY = bannerRestScale / 4;
  auto grow = platform::tween::TweenDisplay(*juggler, banner, BANNER_TWEEN_S);
  grow->Animate("scale", bannerRestScale);
  grow->SetOwner(bannerLife);
  // The delay counts from the message, alongside the growth, not from the growth's end.
  auto hide = juggler->DelayCall(
      [this] {
        // This runs later, so the juggler and the armature are looked up again instead of being
        // kept from the call.
        auto* frameJuggler = platform::tween::Juggler::getInstance();
        if (!frameJuggler || !waveFinishArmature) return;
        auto shown = waveFinishArmature->Display();
        auto shrink = platform::tween::TweenDisplay(*frameJuggler, shown, BANNER_TWEEN_S);
        shrink->Animate("scale", bannerRestScale / 4);
        shrink->SetOwner(bannerLife);
        shrink->onComplete = [this] { HideBanner(); };
      },
      BANNER_HIDE_AFTER_S);
  hide->SetOwner(bannerLife);
}

void HudUI::HideBanner() {
  if (!waveFinishArmature) return;
  auto banner = waveFinishArmature->Display();
  banner->RemoveFromParent();
  // Undoes the shrink, so the banner does not stay at a quarter of its size.
  banner->scaleX = banner->scaleY = bannerRestScale;
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
