// Child list management, events of adding and removing, bounds, hit testing and drawing of
// containers.
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/DisplayEvent.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

namespace platform::display {
namespace {
// Keeps an ordered child list in which the container owns its children by shared_ptr and a child
// holds only a plain pointer back. Adding and removing run listeners in the middle of the
// operation, so those methods look at the tree again after dispatching. Broadcasts first flatten
// the subtree into owning pointers, parents before children, so that listeners can alter the tree
// during the walk. Sorting goes through static scratch vectors shared by the containers. Bounds,
// hit testing and drawing recurse over the same list, hits from the last child and drawing from
// the first.
void CollectSubtree(DisplayObject& object, std::vector<std::shared_ptr<DisplayObject>>& out) {
  out.push_back(object.shared_from_this());
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object))
    for (const auto& child : c->Children()) CollectSubtree(*child, out);
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children may outlive the container through other shared_ptrs, and their plain parent pointer
  // would then dangle.
  for (auto& child : children) child->parent = nullptr;
}

DisplayObjectContainer::Child DisplayObjectContainer::AddChild(Child child) {
  int index = NumChildren();
  // A child already here is part of the count, so its top position is one lower: with three
  // children it is 2, while a new child goes in at 3.
  if (child && child->parent == this) --index;
  return AddChildAt(std::move(child), index);
}

DisplayObjectContainer::Child DisplayObjectContainer::AddChildAt(Child child, int index) {
  if (!child) throw std::invalid_argument("display: AddChildAt of a null child");
  if (index < 0 || index > NumChildren()) throw std::out_of_range("display: child index out of range");
  if (child.get() == this) throw std::invalid_argument("display: a container cannot contain itself");
  // Contains climbs from this container through its ancestors; meeting the new child there means
  // that adding it would close a loop.
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->Contains(this))
    throw std::invalid_argument("display: a container cannot contain its ancestor");
  if (child->parent == this) {
    // A move within the same list sends no events. An index equal to the count is valid for
    // inserting but is no position of an existing child, so with three children 3 becomes 2.
    SetChildIndex(child.get(), std::min(index, NumChildren() - 1));
    return child;
  }
  child->RemoveFromParent();
  index = std::min(index, NumChildren());  // listeners of the removal may have changed this list
  // List and parent pointer are both set before ADDED goes out, so listeners see the finished tree
  // and the event can bubble through this container.
  children.insert(children.begin() + index, child);
  child->parent = this;
  child->DispatchEventWith(DisplayEvent::ADDED, true);
  // An ADDED listener may have taken the child away again, in which case the stage event is not
  // sent from here.
  if (child->parent == this && GetStage()) BroadcastTo(*child, DisplayEvent::ADDED_TO_STAGE);
  return child;
}

void DisplayObjectContainer::BroadcastTo(DisplayObject& root, const std::string& type) {
  // The snapshot owns its objects, so one that an earlier listener removed stays alive and still
  // gets the event.
  std::vector<std::shared_ptr<DisplayObject>> all;
  CollectSubtree(root, all);
  for (auto& o : all) o->DispatchEventWith(type);
}

DisplayObjectContainer::Child DisplayObjectContainer::RemoveChild(const DisplayObject* child, bool dispose) {
  int index = GetChildIndex(child);
  if (index < 0) return nullptr;
  return RemoveChildAt(index, dispose);
}

DisplayObjectContainer::Child DisplayObjectContainer::RemoveChildAt(int index, bool dispose) {
  if (index < 0 || index >= NumChildren()) throw std::out_of_range("display: child index out of range");
  Child child = children[index];
  // Both events go out while the child is still attached, so REMOVED can bubble up from it and its
  // listeners can still reach the parent and the stage.
  child->DispatchEventWith(DisplayEvent::REMOVED, true);
  if (GetStage()) BroadcastTo(*child, DisplayEvent::REMOVED_FROM_STAGE);
  // Listeners may have moved the child meanwhile.
  auto it = std::find(children.begin(), children.end(), child);
  // The earlier index may be stale, hence the search by pointer. When the child is no longer here
  // its parent pointer is left alone, since it may name another container by now.
  if (it != children.end()) {
    children.erase(it);
    child->parent = nullptr;
  }
  // Disposing drops the child's listeners, so it has to follow the removal events.
  if (dispose) child->Dispose();
  return child;
}

void DisplayObjectContainer::RemoveChildren(int beginIndex, int endIndex, bool dispose) {
  if (endIndex < 0 || endIndex >= NumChildren()) endIndex = NumChildren() - 1;
  // Each removal moves the rest down, so beginIndex is removed repeatedly and i only counts: for 1
  // to 3 of five children, index 1 goes three times. The second condition ends the loop if
  // listeners shorten the list.
  for (int i = beginIndex; i <= endIndex && beginIndex < NumChildren(); ++i) RemoveChildAt(beginIndex, dispose);
}

DisplayObjectContainer::Child DisplayObjectContainer::GetChildAt(int index) const {
  int n = NumChildren();
  if (index < 0) index += n;
  if (index < 0 || index >= n) throw std::out_of_range("display: child index out of range");
  return children[index];
}

DisplayObjectContainer::Child DisplayObjectContainer::GetChildByName(const std::string& childName) const {
  for (const auto& c : children)
    if (c->name == childName) return c;
  return nullptr;
}

int DisplayObjectContainer::GetChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i].get() == child) return static_cast<int>(i);
  return -1;
}

void DisplayObjectContainer::SetChildIndex(const DisplayObject* child, int index) {
  int old = GetChildIndex(child);
  if (old < 0) throw std::invalid_argument("display: not a child of this container");
  if (index < 0 || index >= NumChildren()) throw std::out_of_range("display: child index out of range");
  if (old == index) return;
  Child keep = children[old];
  // The index is the final position: moving 0 to 2 in [A, B, C] first leaves [B, C], then inserts
  // at the end to give [B, C, A].
  children.erase(children.begin() + old);
  children.insert(children.begin() + index, std::move(keep));
}

void DisplayObjectContainer::SwapChildren(const DisplayObject* a, const DisplayObject* b) {
  int i = GetChildIndex(a), j = GetChildIndex(b);
  if (i < 0 || j < 0) throw std::invalid_argument("display: not a child of this container");
  SwapChildrenAt(i, j);
}

void DisplayObjectContainer::SwapChildrenAt(int index1, int index2) {
  int n = NumChildren();
  if (index1 < 0 || index1 >= n || index2 < 0 || index2 >= n)
    throw std::out_of_range("display: child index out of range");
  std::swap(children[index1], children[index2]);
}

bool DisplayObjectContainer::Contains(const DisplayObject* object) const {
  for (const DisplayObject* o = object; o; o = o->parent)
    if (o == this) return true;
  return false;
}

namespace {

// A stable sort in place: insertion-sorted runs, then bottom-up merges through `buffer`, which
// keeps its storage (std::stable_sort would take a temporary buffer from the heap at every call).
// A list already in order costs one comparison per item.
template <class T, class Less>
void StableSort(std::vector<T>& items, std::vector<T>& buffer, const Less& before) {
  constexpr std::size_t RUN = 16;
  const std::size_t n = items.size();
  for (std::size_t lo = 0; lo < n; lo += RUN) {
    const std::size_t hi = std::min(lo + RUN, n);
    for (std::size_t i = lo + 1; i < hi; ++i) {
      if (!before(items[i], items[i - 1])) continue;
      T moving = std::move(items[i]);
      std::size_t j = i;
      // Stops at the first item that `moving` is not strictly before, so equal items keep their
      // order.
      for (; j > lo && before(moving, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
      items[j] = std::move(moving);
    }
  }
  if (n <= RUN) return;
  buffer.resize(n);
  for (std::size_t width = RUN; width < n; width *= 2) {
    // A last stretch without a partner waits for a wider pass: of 40 items, width 16 merges 0..15
    // with 16..31, then width 32 merges that with 32..39.
    for (std::size_t lo = 0; lo + width < n; lo += 2 * width) {
      const std::size_t mid = lo + width, hi = std::min(lo + 2 * width, n);
      if (!before(items[mid], items[mid - 1])) continue;
      std::move(items.begin() + static_cast<std::ptrdiff_t>(lo), items.begin() + static_cast<std::ptrdiff_t>(mid),
                buffer.begin() + static_cast<std::ptrdiff_t>(lo));
      // Only the left half is copied out. `out` cannot overtake `right`, so no unread item is
      // overwritten, and right items left at the end are already in place. On a tie the left item
      // goes first, which keeps the sort stable.
      std::size_t left = lo, right = mid, out = lo;
      while (left < mid && right < hi)
        items[out++] = before(items[right], buffer[left]) ? std::move(items[right++]) : std::move(buffer[left++]);
      while (left < mid) items[out++] = std::move(buffer[left++]);
    }
  }
  buffer.clear();
}

struct Keyed {
  std::int32_t key = 0;
  DisplayObjectContainer::Child child;
};

// Scratch shared by every container: sorting runs on the display's one thread and never nests.
std::vector<DisplayObjectContainer::Child>& ChildBuffer() {
  static std::vector<DisplayObjectContainer::Child> buffer;
  return buffer;
}
std::vector<Keyed>& KeyedItems() {
  static std::vector<Keyed> items;
  return items;
}
std::vector<Keyed>& KeyedBuffer() {
  static std::vector<Keyed> buffer;
  return buffer;
}

}  // namespace

void DisplayObjectContainer::SortChildren(const Comparator& less) {
  // During the sort some entries of `children` can be moved-from and null, so the comparator must
  // not walk this container's list.
  StableSort(children, ChildBuffer(), [&](const Child& a, const Child& b) { return less(*a, *b); });
}

void DisplayObjectContainer::SortChildrenByKeys(std::span<const std::int32_t> keys) {
  if (keys.size() != children.size()) throw std::invalid_argument("display: one sort key per child");
  auto& items = KeyedItems();
  items.resize(children.size());
  // Moving avoids reference counting; the child list holds null pointers until the loop after the
  // sort refills it.
  for (std::size_t i = 0; i < children.size(); ++i) items[i] = {keys[i], std::move(children[i])};
  StableSort(items, KeyedBuffer(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  for (std::size_t i = 0; i < children.size(); ++i) children[i] = std::move(items[i].child);
  items.clear();
}

void DisplayObjectContainer::BroadcastEvent(core::Event& event) {
  std::vector<std::shared_ptr<DisplayObject>> all;
  CollectSubtree(*this, all);
  for (auto& o : all) {
    // Each object dispatches its own copy, so changes made to one event object do not reach the
    // next.
    core::Event copy = event;
    o->DispatchEvent(copy);
  }
}

void DisplayObjectContainer::BroadcastEventWith(const std::string& type, std::any params) {
  core::Event e(type, std::move(params));
  BroadcastEvent(e);
}

Rectangle DisplayObjectContainer::BoundsIn(const Matrix& toSpace) const {
  if (children.empty()) {
    Point p = toSpace.TransformPoint(0, 0);
    return {p.x, p.y, 0, 0};
  }
  bool first = true;
  Rectangle r;
  for (const auto& child : children) {
    Matrix m = child->TransformationMatrix();
    // Child space goes to this space and then to the target, so boxes are measured directly there;
    // transforming a finished box would enlarge it under rotation.
    m.Concat(toSpace);
    Rectangle b = child->BoundsIn(m);
    r = first ? b : r.Union(b);
    first = false;
  }
  return r;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::HitTest(const Point& local) {
  if (!visible || !touchable) return nullptr;
  // The last child is drawn on top, so it is asked first.
  for (int i = NumChildren() - 1; i >= 0; --i) {
    Child child = children[i];
    Point p = child->TransformationMatrix().Inverted().TransformPoint(local);
    if (auto hit = child->HitTest(p)) return hit;
  }
  return nullptr;
}

void DisplayObjectContainer::Render(Painter& painter) {
  for (std::size_t i = 0; i < children.size(); ++i) {
    Child child = children[i];
    painter.RenderObject(*child);
  }
}

void DisplayObjectContainer::Dispose() {
  if (IsDisposed()) return;
  std::vector<Child> old;
  // With the list emptied and the parent pointers cleared first, a child being disposed finds no
  // way back into it, and no removal events are sent.
  old.swap(children);
  for (auto it = old.rbegin(); it != old.rend(); ++it) {
    (*it)->parent = nullptr;
    (*it)->Dispose();
  }
  DisplayObject::Dispose();
}

}  // namespace platform::display
