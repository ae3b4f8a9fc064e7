// Transformation, bounds, coordinate conversion and lifetime of every display object.
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/core/Dispose.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/FragmentFilter.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

namespace platform::display {

// Turns an object's position, pivot, scale, skew and rotation into a matrix and builds bounds,
// size, hit tests and point conversion on it. GetTransformationMatrix chains these matrices along
// the parent links, GetBounds passes the result to BoundsIn, and the size setters measure through
// that before they change a scale.
DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

DisplayObject* DisplayObject::Base() {
  DisplayObject* o = this;
  while (o->parent) o = o->parent;
  return o;
}

// Null when the topmost ancestor is not a Stage, that is, while the object is not connected to
// one.
Stage* DisplayObject::GetStage() { return dynamic_cast<Stage*>(Base()); }

void DisplayObject::RemoveFromParent(bool dispose) {
  if (parent) {
    parent->RemoveChild(this, dispose);
  } else if (dispose) {
    Dispose();
  }
}

Matrix DisplayObject::TransformationMatrix() const {
  Matrix m;
  if (skewX == 0 && skewY == 0) {
    if (rotation == 0) {
      // The translation puts the pivot at (x, y): with x 100, pivotX 10 and scaleX 2, tx is 80 and
      // local 10 lands on 100.
      m = Matrix{scaleX, 0, 0, scaleY, x - pivotX * scaleX, y - pivotY * scaleY};
    } else {
      double cs = std::cos(rotation), sn = std::sin(rotation);
      double a = scaleX * cs, b = scaleX * sn, c = -scaleY * sn, d = scaleY * cs;
      m = Matrix{a, b, c, d, x - pivotX * a - pivotY * c, y - pivotX * b - pivotY * d};
    }
    return m;
  }
  m.Scale(scaleX, scaleY);
  m.Skew(skewX, skewY);
  m.Rotate(rotation);
  // Set last, since it needs the finished factors to put the pivot at (x, y).
  m.tx = x - m.a * pivotX - m.c * pivotY;
  m.ty = y - m.b * pivotX - m.d * pivotY;
  return m;
}

void DisplayObject::SetTransformationMatrix(const Matrix& m) {
  constexpr double quarter = std::numbers::pi / 4;
  double sx = std::atan(-m.c / m.d);
  double sy = std::atan(m.b / m.a);
  // A collapsed axis gives 0/0, which counts as no skew.
  if (std::isnan(sx)) sx = 0;
  if (std::isnan(sy)) sy = 0;
  // Beyond 45 degrees the cosine nears zero, so the sine is the divisor instead; at 90 degrees
  // this still yields the full scale.
  scaleY = (sx > -quarter && sx < quarter) ? m.d / std::cos(sx) : -m.c / std::sin(sx);
  scaleX = (sy > -quarter && sy < quarter) ? m.a / std::cos(sy) : m.b / std::sin(sy);
  // Equal angles are a plain rotation. As atan covers only half a turn, a 180 degree rotation at
  // scale 1 comes back as rotation near 0 with both scales -1.
  if (std::abs(sx - sy) < 1e-9) {
    rotation = sx;
    skewX = skewY = 0;
  } else {
    rotation = 0;
    skewX = sx;
    skewY = sy;
  }
  // Reverses the pivot shift of TransformationMatrix; the pivot itself is kept.
  x = m.tx + m.a * pivotX + m.c * pivotY;
  y = m.ty + m.b * pivotX + m.d * pivotY;
}

Matrix DisplayObject::GetTransformationMatrix(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return Matrix{};
  if (targetSpace && targetSpace == parent) return TransformationMatrix();
  // Up from this object until the target (or the top) is met.
  Matrix up;
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = this; o; o = o->parent) {
    // Tested before concatenating, so the target's own matrix stays out of the result.
    if (o == targetSpace) return up;
    chain.push_back(o);
    up.Concat(o->TransformationMatrix());
  }
  if (!targetSpace) return up;
  // The target is elsewhere: find the common ancestor and go down to it.
  Matrix down;
  for (const DisplayObject* o = targetSpace; o; o = o->parent) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
      if (chain[i] != o) continue;
      Matrix toAncestor;
      // Multiplied afresh up to, but without, the common ancestor, because `up` already runs to
      // the top.
      for (std::size_t j = 0; j < i; ++j) toAncestor.Concat(chain[j]->TransformationMatrix());
      // `down` maps the target's space to the ancestor, so its inverse leads back into the target.
      toAncestor.Concat(down.Inverted());
      return toAncestor;
    }
    down.Concat(o->TransformationMatrix());
  }
  throw std::invalid_argument("display: the target space is not in this object's tree");
}

Rectangle DisplayObject::GetBounds(const DisplayObject* targetSpace) const {
  return BoundsIn(GetTransformationMatrix(targetSpace));
}

double DisplayObject::Width() const { return GetBounds(parent).width; }
double DisplayObject::Height() const { return GetBounds(parent).height; }

namespace {
// The scale that gives `value` for a measured size at the current scale, keeping a mirror.
double ScaleFor(double value, double current, double scale) {
  // An object without extent cannot be sized by scaling, so its scale stays.
  if (current == 0) return scale;
  // Dividing by the scale's magnitude gives the size at scale 1: 50 wide at -2 is 25, so asking
  // for 100 gives -4.
  return value / (current / std::abs(scale)) * (scale < 0 ? -1 : 1);
}
}  // namespace

void DisplayObject::SetWidth(double value) {
  // A zero scale would measure as zero and stay stuck there, so it restarts from 1.
  if (scaleX == 0 || std::isnan(scaleX)) scaleX = 1;
  scaleX = ScaleFor(value, Width(), scaleX);
}

void DisplayObject::SetHeight(double value) {
  if (scaleY == 0 || std::isnan(scaleY)) scaleY = 1;
  scaleY = ScaleFor(value, Height(), scaleY);
}

Point DisplayObject::LocalToGlobal(const Point& local) const {
  return GetTransformationMatrix(nullptr).TransformPoint(local);
}

Point DisplayObject::GlobalToLocal(const Point& global) const {
  return GetTransformationMatrix(nullptr).Inverted().TransformPoint(global);
}

std::shared_ptr<DisplayObject> DisplayObject::HitTest(const Point& local) {
  if (!visible || !touchable) return nullptr;
  // The identity matrix gives bounds in the object's own space, where `local` lies.
  Rectangle r = BoundsIn(Matrix{});
  return r.Contains(local) ? shared_from_this() : nullptr;
}

void DisplayObject::SetMask(std::shared_ptr<DisplayObject> value, bool inverted) {
  mask = std::move(value);
  maskInverted = inverted;
}

void DisplayObject::Render(Painter&) {}

bool DisplayObject::HasVisibleArea() const { return visible && alpha > 0 && scaleX != 0 && scaleY != 0; }

void DisplayObject::Dispose() {
  if (disposed) return;
  // Set before the teardown, so a nested call returns at once.
  disposed = true;
  RemoveAllEventListeners();
  core::DisposeAndReset(filter);
  core::DisposeAndReset(mask);
}

core::EventDispatcher* DisplayObject::BubbleParent() const { return parent; }

}  // namespace platform::display
