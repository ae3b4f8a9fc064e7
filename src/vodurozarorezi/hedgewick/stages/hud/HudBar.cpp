// The HUD's progress bar.
#include "vodurozarorezi/hedgewick/stages/hud/HudBar.h"

#include <cmath>
#include <stdexcept>

#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::stages::hud {

using platform::display::NineSliceImage;
using platform::display::Rectangle;

namespace {

// Lays a progress bar over a placeholder bone and stretches its fill to a percentage. The
// constructor builds the pictures at the bone's box, puts them in one sprite and swaps that sprite
// in for the bone's display. UpdateBar then turns a percentage into an x and a width measured on
// the back, which keeps its full size, and either tweens the fill there or hands both values to
// SetFill. A bar without a fill ignores updates, and so does a disposed one.
std::shared_ptr<NineSliceImage> Picture(const platform::display::TextureAtlas& atlas, const std::string& name,
                                        const Rectangle& grid, const Rectangle& box, double textureScale) {
  auto texture = atlas.GetTexture(name);
  if (!texture) throw std::invalid_argument("hud: the HUD atlas has no picture " + name);
  auto image = std::make_shared<NineSliceImage>(texture, grid, textureScale);
  image->x = box.x;
  image->y = box.y;
  image->SetSize(box.width, box.height);
  image->touchable = false;
  return image;
}

}  // namespace

HudBar::HudBar(const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory,
               const std::shared_ptr<platform::skeleton::Bone>& barBone, std::string type, std::uint32_t barColor,
               double textureScale)
    : barType(std::move(type)), scaleFactor(textureScale) {
  auto atlas = factory ? factory->GetTextureAtlas("texture") : nullptr;
  auto* owner = barBone ? barBone->GetArmature() : nullptr;
  if (!atlas || !owner) throw std::invalid_argument("hud: a bar needs the HUD factory and a bone of an armature");
  // Fetched ahead of Picture because the grid shared by the pictures is worked out from this
  // texture's size.
  auto back = atlas->GetTexture("BarBack");
  if (!back) throw std::invalid_argument("hud: the HUD atlas has no picture BarBack");
  // A back 90 wide gives b = 10, so the centre starts at (10, 10) and is 70 wide.
  const double b = back->Width() / 9;
  const Rectangle grid{b, b, back->Width() - 2 * b, back->Height() - 2 * b};
  const Rectangle box = utils::BoneTitle::BoxOfBone(*barBone);

  barSprite = std::make_shared<platform::display::Sprite>();
  barSprite->touchable = false;
  barBack = Picture(*atlas, "BarBack", grid, box, scaleFactor);
  barSprite->AddChild(barBack);
  // Any other type string, not just "nofill", leaves barInner and barGlow null.
  if (barType == BAR_FILL_LEFT || barType == BAR_FILL_RIGHT || barType == BAR_FILL_FULL) {
    barInner = Picture(*atlas, "BarInner", grid, box, scaleFactor);
    barInner->color = barColor;
    barGlow = Picture(*atlas, "BarGlow", grid, box, scaleFactor);
    barSprite->AddChild(barInner);
    barSprite->AddChild(barGlow);
  }

  const auto& container = owner->Display();
  auto boneDisplay = barBone->Display();
  const int index = boneDisplay ? container->GetChildIndex(boneDisplay.get()) : -1;
  // A bone without a display gives index -1, and the bar then goes on top of everything in the
  // container.
  container->AddChildAt(barSprite, index >= 0 ? index + 1 : container->NumChildren());
  barBone->visible = false;
  barBone->InvalidUpdate();
  owner->UpdatePose();
}

HudBar::~HudBar() { Dispose(); }

void HudBar::UpdateBar(double percent, double time) {
  if (!barInner) return;
  // Infinities count as 0 too, so no unusable width reaches the picture or the tween.
  if (!std::isfinite(percent)) percent = 0;
  const double width = barBack->Width() / 100 * percent;
  // With the back at x 20 and 200 wide, 25 percent gives a width of 50; "fill_right" starts at 20
  // + 200 - 50 = 170, the other types at 20.
  const double x = barType == BAR_FILL_RIGHT ? barBack->x + barBack->Width() - width : barBack->x;
  auto* juggler = platform::tween::Juggler::getInstance();
  // The previous tween must go first, or two tweens would write the same x and width.
  if (fillTween && juggler) juggler->Remove(fillTween.get());
  fillTween.reset();
  if (time <= 0 || !juggler) {
    SetFill(x, width);
    return;
  }
  fillTween = platform::tween::TweenDisplay(*juggler, barInner, time);
  fillTween->Animate("x", x);
  fillTween->Animate("width", width);
}

// Needs a non-null barInner, which UpdateBar has checked.
void HudBar::SetFill(double x, double width) {
  barInner->x = x;
  barInner->SetWidth(width);
}

void HudBar::Dispose() {
  // The tween works on barInner, so it leaves the juggler before the pictures are released.
  if (fillTween) {
    if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(fillTween.get());
    fillTween.reset();
  }
  for (auto* part : {&barInner, &barGlow, &barBack}) {
    if (!*part) continue;
    (*part)->RemoveFromParent(true);
    part->reset();
  }
  if (barSprite) {
    barSprite->RemoveFromParent(true);
    barSprite.reset();
  }
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
