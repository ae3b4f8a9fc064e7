// A display object with an ordered list of children, drawn first to last (the last on top).
// Index arguments that are out of range throw std::out_of_range; adding an object to itself or
// to one of its descendants throws std::invalid_argument.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform::display {

class DisplayObjectContainer : public DisplayObject {
 public:
  using Child = std::shared_ptr<DisplayObject>;
  using Comparator = std::function<bool(const DisplayObject& a, const DisplayObject& b)>;

  ~DisplayObjectContainer() override;

  // Adds on top; a child that has another parent leaves it first. Adding a child already here
  // moves it to the top. Returns the child.
  Child AddChild(Child child);
  Child AddChildAt(Child child, int index);
  // Returns the removed child, or nullptr when it is not a child of this container.
  Child RemoveChild(const DisplayObject* child, bool dispose = false);
  Child RemoveChildAt(int index, bool dispose = false);
  // Removes the children in [beginIndex, endIndex]; endIndex < 0 means the last one.
  void RemoveChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

  // A negative index counts from the end (-1 is the top child).
  Child GetChildAt(int index) const;
  // The first child of that name, or nullptr.
  Child GetChildByName(const std::string& childName) const;
  // -1 when it is not a child.
  int GetChildIndex(const DisplayObject* child) const;
  void SetChildIndex(const DisplayObject* child, int index);
  void SwapChildren(const DisplayObject* a, const DisplayObject* b);
  void SwapChildrenAt(int index1, int index2);
  int NumChildren() const { return static_cast<int>(children.size()); }
  const std::vector<Child>& Children() const { return children; }
  // True for the container itself and any descendant.
  bool Contains(const DisplayObject* object) const;
  // A stable sort: children that compare equal keep their order. `less(a, b)` says a goes below b.
  // Layers sort every frame, so it allocates nothing once a container has sorted as many
  // children before; children already in order cost one comparison each.
  void SortChildren(const Comparator& less);
  // The same stable sort by a number per child: keys[i] belongs to the child now at index i (a
  // list of another length throws std::invalid_argument).
  void SortChildrenByKeys(std::span<const std::int32_t> keys);

  // Sends the event to this container and every descendant (not bubbling), over a snapshot.
  void BroadcastEvent(core::Event& event);
  void BroadcastEventWith(const std::string& type, std::any params = {});

  Rectangle BoundsIn(const Matrix& toSpace) const override;
  std::shared_ptr<DisplayObject> HitTest(const Point& local) override;
  void Render(Painter& painter) override;
  // Disposes every child, then the container.
  void Dispose() override;

 protected:
  DisplayObjectContainer() = default;

 private:
  static void BroadcastTo(DisplayObject& root, const std::string& type);
  std::vector<Child> children;
};

}  // namespace platform::display
