// Colour-matrix filters and image colours for display objects.
#include "vodurozarorezi/utils/ColorizeObject.h"

#include <map>

#include "platform/display/Image.h"
#include "platform/tween/DisplayTween.h"
#include "platform/tween/Juggler.h"

namespace vodurozarorezi::utils {

using platform::display::ColorMatrixFilter;

namespace {
// The brightness tween running on each object, so that a new animation replaces only that one
// and leaves the object's other tweens (moves, fades) alone.
std::map<const void*, std::weak_ptr<platform::tween::Tween>>& BrightnessTweens() {
  static std::map<const void*, std::weak_ptr<platform::tween::Tween>> tweens;
  return tweens;
}

// Entries whose tween has been released are swept out first, which keeps the map from growing with
// dead objects. Keys are plain addresses and are never dereferenced here.
void StopBrightnessTween(platform::tween::Juggler& juggler, const void* object) {
  auto& tweens = BrightnessTweens();
  std::erase_if(tweens, [](const auto& entry) { return entry.second.expired(); });
  auto found = tweens.find(object);
  if (found == tweens.end()) return;
  if (auto running = found->second.lock()) juggler.Remove(running.get());
  tweens.erase(found);
}
}  // namespace

void ColorizeObject::Colorize(platform::display::DisplayObject& object, double hue, double saturation,
                              double brightness, double contrast) {
  auto filter = std::make_shared<ColorMatrixFilter>();
  filter->AdjustHue(hue);
  filter->AdjustSaturation(saturation);
  filter->AdjustBrightness(brightness);
  filter->AdjustContrast(contrast);
  // Decolorize disposes the filter being replaced; assigning the new one alone would skip that
  // call.
  Decolorize(object);
  object.SetFilter(std::move(filter));
}

void ColorizeObject::Decolorize(platform::display::DisplayObject& object) {
  // Dispose comes before the clearing, while the object still gives access to its filter.
  if (const auto& filter = object.Filter()) filter->Dispose();
  object.SetFilter(nullptr);
}

void ColorizeObject::Tint(platform::display::DisplayObject& object, std::uint32_t tint, double amount) {
  auto filter = std::make_shared<ColorMatrixFilter>();
  filter->Tint(tint, amount);
  Decolorize(object);
  object.SetFilter(std::move(filter));
}

void ColorizeObject::ColorizeArmature(const platform::skeleton::Armature& armature, std::uint32_t color) {
  for (const auto& slot : armature.Slots()) {
    if (!slot) continue;
    // The cast gives null for empty entries and for displays that are not images, so those pass
    // through untouched.
    for (const auto& display : slot->DisplayList())
      if (auto image = std::dynamic_pointer_cast<platform::display::Image>(display)) image->SetColor(color);
  }
}

// The tween moves only the shared number `value`; `step` turns that number into a filter setting
// on each update. From 0 to 0.5 in one second, the linear tween has `value` at 0.25 halfway.
void ColorizeObject::BrightnessAnimation(const std::shared_ptr<platform::display::DisplayObject>& object,
                                         double startBrightness, double endBrightness, double time) {
  if (!object) return;
  auto filter = std::make_shared<ColorMatrixFilter>();
  filter->AdjustBrightness(startBrightness);
  Decolorize(*object);
  object->SetFilter(filter);

  // The callbacks are stored in the tween, so they hold the object weakly; a strong pointer would
  // keep it alive until the tween went.
  std::weak_ptr<platform::display::DisplayObject> weak = object;
  auto value = std::make_shared<double>(startBrightness);
  auto step = [weak, filter, value] {
    auto target = weak.lock();
    if (!target || target->IsDisposed()) return;
    // Without the reset each adjustment would be added to the ones before it, since `value` is the
    // whole brightness and not a difference.
    filter->Reset();
    filter->AdjustBrightness(*value);
    target->SetFilter(filter);
  };
  auto finish = [weak, filter, value] {
    auto target = weak.lock();
    if (!target || target->IsDisposed() || *value != 0) return;
    // Only the filter this animation put there is taken off.
    if (target->Filter() == filter) {
      filter->Dispose();
      target->SetFilter(nullptr);
    }
  };
  auto* juggler = platform::tween::Juggler::getInstance();
  // The same step and finish run once here, so an instant change ends in the state a completed
  // tween would leave.
  if (!juggler || time <= 0) {
    *value = endBrightness;
    step();
    finish();
    return;
  }
  // An earlier tween has its own filter and would go on setting it on the object, competing with
  // the new one.
  StopBrightnessTween(*juggler, object.get());
  auto tween = std::make_shared<platform::tween::Tween>(time, platform::tween::Ease::Linear);
  tween->Animate("brightness", endBrightness,
                 platform::tween::PropertyAccessor{[value] { return *value; }, [value](double v) { *value = v; }});
  tween->SetTarget(object.get(), platform::tween::DisplayAlive(object));
  tween->onUpdate = step;
  // The exact end value is assigned before `finish`, because its test against 0 would miss an
  // interpolated value that is merely close to 0.
  tween->onComplete = [value, endBrightness, step, finish] {
    *value = endBrightness;
    step();
    finish();
  };
  juggler->Add(tween);
  // The entry is weak, so the map does not prolong the tween's life once it has been released.
  BrightnessTweens()[object.get()] = tween;
}

}  // namespace vodurozarorezi::utils
