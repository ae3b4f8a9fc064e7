// Tweens of display objects: the property names "x", "y", "alpha", "scaleX", "scaleY", "scale",
// "rotation", "pivotX", "pivotY", "skewX", "skewY", "width" and "height", and the target's life:
// a disposed or destroyed display object is never touched again. Header-only, so the tween
// library itself needs no display list.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/display/DisplayObject.h"
#include "platform/tween/Juggler.h"

namespace platform::tween {

inline PropertyResolver DisplayResolver(const std::shared_ptr<display::DisplayObject>& object) {
  std::weak_ptr<display::DisplayObject> weak = object;
  return [weak](std::string_view name) -> std::optional<PropertyAccessor> {
    auto field = [&](double display::DisplayObject::*member) {
      return PropertyAccessor{[weak, member] {
                                auto o = weak.lock();
                                return o ? (*o).*member : 0.0;
                              },
                              [weak, member](double v) {
                                if (auto o = weak.lock()) (*o).*member = v;
                              }};
    };
    using D = display::DisplayObject;
    if (name == "x") return field(&D::x);
    if (name == "y") return field(&D::y);
    if (name == "alpha") return field(&D::alpha);
    if (name == "scaleX") return field(&D::scaleX);
    if (name == "scaleY") return field(&D::scaleY);
    if (name == "rotation") return field(&D::rotation);
    if (name == "pivotX") return field(&D::pivotX);
    if (name == "pivotY") return field(&D::pivotY);
    if (name == "skewX") return field(&D::skewX);
    if (name == "skewY") return field(&D::skewY);
    if (name == "scale") {
      return PropertyAccessor{[weak] {
                                auto o = weak.lock();
                                return o ? o->scaleX : 0.0;
                              },
                              [weak](double v) {
                                if (auto o = weak.lock()) o->scaleX = o->scaleY = v;
                              }};
    }
    if (name == "width" || name == "height") {
      bool w = name == "width";
      return PropertyAccessor{[weak, w] {
                                auto o = weak.lock();
                                return o ? (w ? o->Width() : o->Height()) : 0.0;
                              },
                              [weak, w](double v) {
                                if (auto o = weak.lock()) w ? o->SetWidth(v) : o->SetHeight(v);
                              }};
    }
    return std::nullopt;
  };
}

// True while the object exists and is not disposed.
inline std::function<bool()> DisplayAlive(const std::shared_ptr<display::DisplayObject>& object) {
  std::weak_ptr<display::DisplayObject> weak = object;
  return [weak] {
    auto o = weak.lock();
    return o && !o->IsDisposed();
  };
}

// A tween of a display object added to `juggler`.
inline std::shared_ptr<Tween> TweenDisplay(Juggler& juggler, const std::shared_ptr<display::DisplayObject>& object,
                                           double time, EaseFunction ease = Ease::Default) {
  return juggler.MakeTween(object.get(), DisplayAlive(object), DisplayResolver(object), time, std::move(ease));
}

}  // namespace platform::tween
