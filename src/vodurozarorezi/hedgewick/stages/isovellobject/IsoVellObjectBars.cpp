// IsoVellObject's health bar and labels on the map's top sprite, floating labels, Reset and
// Dispose.
#include <algorithm>
#include <cmath>

#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/stages/isovellobject/IsoVellObject.h"
#include "vodurozarorezi/isoengine/IsoView.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::stages::isovellobject {
namespace {

// Keeps the bar and labels on the map's sprite instead of inside the object, so they have to be
// attached, moved, hidden and disposed of alongside it. Init builds the bar, PlaceOverObject sizes
// and places it, and UpdateHealthBar narrows the fill against the width of the back. Leaving view
// only detaches these displays, so they can return unchanged. Floating labels take their own path:
// ShowTicker makes one, and its tween drives PlaceTicker until RemoveTicker ends it. Dispose takes
// the object apart and leaves ObjectInfo null, which the other methods read as a sign to do little
// or nothing.
const std::string BAR_BACK = "HealthBarBack";
const std::string BAR_FILL = "HealthBar";
// Room between the bar and the figure's top, and under the bar for the label above it (px).
constexpr double BAR_LIFT = 20;
constexpr double BAR_ROOM = 5;
// The label under the object starts this far below the feet.
constexpr double UNDER_TICKER_GAP = 10;
constexpr double TICKER_TIME = 1.2;
constexpr double SMALL_TICKER_TIME = 0.8;
constexpr double TICKER_FADE_DELAY = 0.5;
constexpr double TICKER_FADE_TIME = 0.5;
constexpr double SMALL_TICKER_HEIGHT_RATIO = 1.5;

void Detach(const std::shared_ptr<platform::display::DisplayObject>& display) {
  if (display) display->RemoveFromParent();
}

double DeviceScale() {
  const auto* ratio = utils::ScaleRatio::getInstance();
  return ratio ? ratio->Scale : 1;
}

}  // namespace

// Null while the stage, its view or the map is absent, so callers test the result before adding to
// it. The pointer is borrowed and the map keeps ownership.
platform::display::DisplayObjectContainer* IsoVellObject::OverSprite() const {
  auto* view = stage ? stage->IsometricView() : nullptr;
  return view && view->Map() ? view->Map()->OverSprite().get() : nullptr;
}

// The list order is the drawing order: the fill has to follow its back, or the back would cover
// it.
void IsoVellObject::AttachOverlays() {
  auto* over = OverSprite();
  if (!over) return;
  for (const std::shared_ptr<platform::display::DisplayObject>& display :
       {std::static_pointer_cast<platform::display::DisplayObject>(healthBarBack),
        std::static_pointer_cast<platform::display::DisplayObject>(healthBar),
        std::static_pointer_cast<platform::display::DisplayObject>(OverTicker),
        std::static_pointer_cast<platform::display::DisplayObject>(UnderTicker)})
    if (display && !display->IsDisposed()) over->AddChild(display);
}

// Without forceRedo an existing bar is kept and merely added to the sprite again, so repeated
// calls do not build a second one.
void IsoVellObject::Init(bool forceRedo) {
  if (!ObjectInfo || !stage || !stage->MapFactory() || !OverSprite()) return;
  auto* over = OverSprite();
  if (ObjectInfo->ShowHealthBar) {
    bool shown = true;
    if (healthBar && forceRedo) {
      // A rebuilt bar takes over the visibility of the old one, so a bar hidden by SetVisibility
      // stays hidden after a redo.
      shown = healthBar->visible;
      Detach(healthBar);
      Detach(healthBarBack);
      healthBar.reset();
      healthBarBack.reset();
    }
    if (!healthBar) {
      healthBarBack = stage->MapFactory()->GetTextureDisplay(BAR_BACK);
      healthBar = stage->MapFactory()->GetTextureDisplay(BAR_FILL);
      // The bar exists as a pair or not at all; one missing texture drops both, and the later
      // checks rely on that.
      if (!healthBar || !healthBarBack) {
        healthBar.reset();
        healthBarBack.reset();
      } else {
        healthBar->visible = healthBarBack->visible = shown;
      }
    }
    if (healthBarBack) over->AddChild(healthBarBack);
    if (healthBar) over->AddChild(healthBar);
  }
  if (OverTicker) over->AddChild(OverTicker);
  PlaceOverObject(stage->MapInfo(), true);
}

void IsoVellObject::PlaceOverObject(isoengine::IsoMapInfo* mapInfo, bool scale) {
  if (!ObjectInfo || !mapInfo || !ObjectInView() || !ObjectArmature()) return;
  const double tileHeight = mapInfo->TileHeight;
  // With y 200, AddPos.y 0, a tile height of 32, ObjectOffset.y 0, ObjectRect.y 80, a figure scale
  // of 1 and no bar offset, this gives 200 + 16 - 80 - 20 = 116.
  const double top = y - AddPos.y + tileHeight / 2 + (ObjectOffset.y - ObjectRect.y) * FigureScaleY() +
                     ObjectInfo->HealthBarOffset.y - BAR_LIFT;
  const double cx = x - AddPos.x;
  double barRoom = 0;
  if (ObjectInfo->ShowHealthBar && healthBar && healthBarBack) {
    if (scale) {
      // The scale returns to 1 first so that Width() measures the plain texture and not the last
      // factor or health ratio. A texture 200 wide with HealthBarWidth 100 then gives a factor of
      // 0.5.
      healthBar->scaleX = healthBar->scaleY = 1;
      const double width = healthBar->Width();
      const double factor = width > 0 ? ObjectInfo->HealthBarWidth / width : 1;
      healthBar->scaleX = healthBar->scaleY = factor;
      healthBarBack->scaleX = healthBarBack->scaleY = factor;
      // A new size of the fill keeps showing the health.
      UpdateHealthBar();
    }
    // Both parts are centred by the width of the back, because the fill narrows with the health
    // and must keep its left edge on the back's.
    healthBarBack->x = healthBar->x = cx - healthBarBack->Width() / 2;
    healthBarBack->y = healthBar->y = top;
    barRoom = healthBarBack->Height() + BAR_ROOM;
  }
  if (OverTicker) {
    const auto& text = OverTicker->TickerText();
    const double textHeight = text && text->Text() ? text->Text()->TextBounds().height : 0;
    OverTicker->x = cx - OverTicker->Width() / 2;
    // Stacks the label above the bar: with top 116, a bar 10 high (room 15) and text 14 high, y
    // becomes 87. Without a bar the room is 0 and the label moves down.
    OverTicker->y = top - barRoom - textHeight;
  }
  if (UnderTicker) {
    UnderTicker->x = cx - UnderTicker->Width() / 2;
    UnderTicker->y = y - AddPos.y + tileHeight / 2 + UNDER_TICKER_GAP;
  }
}

void IsoVellObject::UpdateHealthBar() {
  if (!healthBar || !healthBarBack || !Info) return;
  // The ratio stays within 0 to 1: health above the maximum shows a full bar, and zero or negative
  // health or maximum shows an empty one. Health 30 of 120 on a back 100 wide gives a fill of 25.
  const double ratio = Info->MaxHealth > 0 && Info->Health > 0 ? std::min(1.0, Info->Health / Info->MaxHealth) : 0;
  healthBar->SetWidth(ratio * healthBarBack->Width());
}

// With dispose false the displays are only taken off the sprite and the members keep them, so
// AttachOverlays can put them back.
void IsoVellObject::RemoveHealthBar(bool dispose) {
  Detach(healthBar);
  Detach(healthBarBack);
  Detach(OverTicker);
  Detach(UnderTicker);
  if (!dispose) return;
  if (healthBar) healthBar->Dispose();
  if (healthBarBack) healthBarBack->Dispose();
  if (OverTicker) OverTicker->Dispose();
  if (UnderTicker) UnderTicker->Dispose();
  healthBar.reset();
  healthBarBack.reset();
  OverTicker.reset();
  UnderTicker.reset();
}

void IsoVellObject::SetVisibility(bool value) {
  if (healthBar) healthBar->visible = value;
  if (healthBarBack) healthBarBack->visible = value;
  if (OverTicker) OverTicker->visible = value;
  IsoObject::SetVisibility(value);
}

void IsoVellObject::SetObjectInView(bool value) {
  // The base call comes first because PlaceOverObject gives up unless ObjectInView() holds.
  IsoObject::SetObjectInView(value);
  if (value) {
    AttachOverlays();
    // The object may have moved while the overlays were detached, so they are placed anew; their
    // size has not changed, hence no scaling.
    PlaceOverObject(stage ? stage->MapInfo() : nullptr, false);
  } else {
    Detach(healthBar);
    Detach(healthBarBack);
    Detach(OverTicker);
    Detach(UnderTicker);
  }
}

IsoVellObject::Ticker IsoVellObject::ShowTicker(const std::string& text,
                                                const std::shared_ptr<platform::display::Texture>& icon, bool isSmall,
                                                std::optional<platform::display::Rectangle> size, bool animate) {
  auto* map = stage ? stage->MapInfo() : nullptr;
  auto* over = OverSprite();
  if (!ObjectInfo || !map || !over) return nullptr;
  const double tileWidth = map->TileWidth;
  const double scale = DeviceScale();
  // Only the second term grows with the device scale. A tile width of 64 gives 96 by 48 at scale 1
  // and 128 by 80 at scale 2; a small label then divides the height by 1.5, so 48 becomes 32.
  double width = tileWidth + tileWidth / 2 * scale;
  double height = tileWidth / 4 + tileWidth / 2 * scale;
  if (size) width = size->width, height = size->height;
  if (isSmall) height /= SMALL_TICKER_HEIGHT_RATIO;
  auto ticker = std::make_shared<isoengine::IsoTicker>(isSmall);
  ticker->SetText(text, width, height, themes::HedgewickTheme::HudCenterTextFormat);
  if (icon) ticker->SetIcon(icon);
  over->AddChild(ticker);
  // Placed once right away, so the label has a position before the first tween update, and also
  // when it is not animated.
  PlaceTicker(ticker);
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!animate || !juggler) return ticker;
  // The label outlives the object when it must: it only keeps reading where the object was.
  const auto self = Self();
  // The callbacks hold the label weakly, so they do not keep it alive themselves and do nothing
  // once it has gone.
  std::weak_ptr<isoengine::IsoTicker> weak = ticker;
  auto rise = platform::tween::TweenDisplay(*juggler, ticker, isSmall ? SMALL_TICKER_TIME : TICKER_TIME);
  rise->OnUpdate([self, weak] {
    if (const auto label = weak.lock()) self->PlaceTicker(label);
  });
  rise->OnComplete([self, weak] {
    if (const auto label = weak.lock()) self->RemoveTicker(label);
  });
  // The fade ends at 0.5 + 0.5 = 1.0, before a normal label is removed at 1.2. A small label is
  // removed at 0.8, while its fade is still running.
  auto fade = platform::tween::TweenDisplay(*juggler, ticker, TICKER_FADE_TIME);
  fade->delay = TICKER_FADE_DELAY;
  fade->FadeTo(0);
  return ticker;
}

void IsoVellObject::PlaceTicker(const Ticker& ticker) {
  if (!ticker) return;
  // The start height is fixed on the first call, so later changes of the figure's size do not make
  // the label jump. A figure 80 high at scale 1, with a tile height of 32 and no offsets, gives
  // -80 + 16 = -64.
  if (!ticker->StartY) {
    auto* map = stage ? stage->MapInfo() : nullptr;
    const double offset = ObjectInfo ? ObjectInfo->HealthBarOffset.y : 0;
    ticker->StartY = -AddPos.y - ObjectRect.height * FigureScaleY() + offset + (map ? map->TileHeight / 2.0 : 0);
  }
  // The climb is counted per call and not per unit of time, so every extra call lifts the label by
  // another 1 or 2 px. Since x and y are read afresh, the label also follows a moving object.
  ticker->TickerGoUp += ticker->IsSmall ? 2 : 1;
  ticker->x = x - AddPos.x - ticker->Width() / 2;
  ticker->y = y + *ticker->StartY - ticker->TickerGoUp;
}

void IsoVellObject::RemoveTicker(const Ticker& ticker) {
  if (ticker) ticker->Dispose();
}

// Makes the object playable again with full health; after Dispose, ObjectInfo is null and nothing
// happens.
void IsoVellObject::Reset() {
  if (!ObjectInfo) return;
  DeathCalled = false;
  Info->Health = Info->MaxHealth;
  ObjectInfo->IsDeath = false;
  ObjectInfo->IsActive = true;
  ObjectInfo->NumOfFollower = 0;
  ResetDirection();
}

void IsoVellObject::Dispose() {
  // A repeated call finds ObjectInfo null and goes straight to the base, so the teardown below
  // runs once.
  if (!ObjectInfo) {
    IsoObject::Dispose();
    return;
  }
  // Tweens go first, so that none acts on members that are released further down. They are looked
  // up by target, hence separate calls for the object, the brightness value and the skin.
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->RemoveTweens(static_cast<const platform::display::DisplayObject*>(this));
    juggler->RemoveTweens(&hitBrightness);
    if (ObjectArmature() && ObjectArmature()->Display()) juggler->RemoveTweens(ObjectArmature()->Display().get());
    juggler->RemoveByOwner(this);
  }
  RemoveBoom();
  RemoveHitEffect();
  targetRecords.clear();
  RemoveHealthBar(true);
  // Has to come before ObjectInfo.reset(), because StopFollow clears a flag kept there.
  if (followingObject.Get()) StopFollow();
  followingObject.Reset();
  ObjectInfo.reset();
  // Attacks are held by pointer, so their links to this object and its targets are cut before the
  // list lets go of them.
  for (const auto& attack : Info->AttackProperties) {
    if (!attack) continue;
    attack->Attacker = nullptr;
    attack->ObjectToAttack.clear();
  }
  Info->AttackProperties.clear();
  currentAnimationState.reset();
  // Frees the places these sounds hold in the registry shared by all objects, which outlives this
  // one.
  for (auto* list : {&attackSound, &underAttackSound, &movementSound, &randomSound, &movementEndSound})
    RemoveSounds(*list);
  currentMovementSound.reset();
  nearestTarget.Reset();
  projectile.Reset();
  owner.Reset();
  killedBy.Reset();
  stage = nullptr;
  IsoObject::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::isovellobject
