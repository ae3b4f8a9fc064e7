// The base of everything in the display list: position, pivot, scale, rotation, skew, alpha,
// visibility, touchability, a name, a blend mode, one filter and one mask. Objects live in
// std::shared_ptr (make_shared); a container owns its children and a child knows its parent by a
// plain pointer that the parent clears. Events bubble along the parent chain.
//
// Sections: fields | tree | transformation and bounds | hit testing | filter and mask | dispose
#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace platform::display {

class DisplayObjectContainer;
class Stage;
class FragmentFilter;
class Painter;

class DisplayObject : public core::EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // --- fields: read every time the object is drawn, hit or measured ---
  double x = 0;
  double y = 0;
  double pivotX = 0;  // the local point that x, y place, and that rotation and scale turn around
  double pivotY = 0;
  double scaleX = 1;  // negative values mirror
  double scaleY = 1;
  double rotation = 0;  // radians, clockwise (y points down)
  double skewX = 0;     // radians
  double skewY = 0;
  double alpha = 1;  // 0..1; even tiny values draw and hit
  bool visible = true;
  bool touchable = true;
  std::string name;
  BlendMode blendMode = BlendMode::Auto;

  // --- tree ---
  DisplayObjectContainer* Parent() const { return parent; }
  // The topmost ancestor (this object when it has no parent).
  DisplayObject* Base();
  // The stage this object is on, or nullptr.
  Stage* GetStage();
  // Removes the object from its parent; with dispose, disposes it afterwards.
  void RemoveFromParent(bool dispose = false);

  // --- transformation and bounds ---
  // The matrix from this object's space to its parent's space.
  Matrix TransformationMatrix() const;
  // Sets x, y, scale, rotation and skew from a matrix (pivot stays).
  void SetTransformationMatrix(const Matrix& m);
  // The matrix from this object's space to targetSpace (nullptr: the topmost ancestor's space).
  // targetSpace must share the tree with this object, else std::invalid_argument.
  Matrix GetTransformationMatrix(const DisplayObject* targetSpace) const;
  // The bounds of the object in targetSpace (nullptr: the topmost ancestor's space).
  virtual Rectangle GetBounds(const DisplayObject* targetSpace) const;
  // The bounds of the object's local content transformed by `toSpace` (from local space).
  virtual Rectangle BoundsIn(const Matrix& toSpace) const = 0;
  // Width and height in the parent's space. Setting them changes the scale (keeping a mirror).
  virtual double Width() const;
  virtual void SetWidth(double value);
  virtual double Height() const;
  virtual void SetHeight(double value);

  // From this object's space to the stage's (the topmost ancestor's) space, and back.
  Point LocalToGlobal(const Point& local) const;
  Point GlobalToLocal(const Point& global) const;

  // --- hit testing ---
  // The object under a point in local space, honouring visible and touchable (alpha does not
  // matter); nullptr when nothing is hit. Masks do not clip hit testing.
  virtual std::shared_ptr<DisplayObject> HitTest(const Point& local);

  // --- filter and mask ---
  const std::shared_ptr<FragmentFilter>& Filter() const { return filter; }
  void SetFilter(std::shared_ptr<FragmentFilter> value) { filter = std::move(value); }
  // The mask is drawn into the stencil buffer in this object's space (it is not on the stage
  // itself); with inverted the object shows only outside it. Texture masks use the alpha of
  // the mask's pixels (below half counts as transparent).
  const std::shared_ptr<DisplayObject>& Mask() const { return mask; }
  bool MaskInverted() const { return maskInverted; }
  void SetMask(std::shared_ptr<DisplayObject> value, bool inverted = false);

  // --- drawing (the renderer calls this; the painter holds the current matrix and alpha) ---
  virtual void Render(Painter& painter);
  // True when the object would draw anything: visible, alpha > 0, non-zero scale.
  bool HasVisibleArea() const;

  // --- dispose ---
  // Removes listeners, drops the filter and mask; idempotent. A disposed object stays valid
  // memory and can still be removed from its parent.
  virtual void Dispose();
  bool IsDisposed() const { return disposed; }

 protected:
  core::EventDispatcher* BubbleParent() const override;

 private:
  friend class DisplayObjectContainer;
  DisplayObjectContainer* parent = nullptr;
  std::shared_ptr<FragmentFilter> filter;
  std::shared_ptr<DisplayObject> mask;
  bool maskInverted = false;
  bool disposed = false;
};

}  // namespace platform::display
