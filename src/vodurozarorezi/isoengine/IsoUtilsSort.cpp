// The depth sort of IsoUtils: the y-order of the ground layer and the topological order of the
// layer that objects stand in.
#include <utility>
#include <vector>

#include "vodurozarorezi/isoengine/IsoSortable.h"
#include "vodurozarorezi/isoengine/IsoUtils.h"

namespace vodurozarorezi::isoengine {
namespace {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;

// The sort's scratch, kept between sorts so that a sort allocates nothing once warm.
struct Scratch {
  std::vector<IsoSortable*> sortables;  // per child, in child order; null for other displays
  struct Frame {
    IsoSortable* node;
    std::size_t next;  // the next entry of node's behind list to visit
  };
  std::vector<Frame> stack;
};

Scratch& SortScratch() {
  static Scratch scratch;
  return scratch;
}

const IsoSortable* Sortable(const DisplayObject& d) { return dynamic_cast<const IsoSortable*>(&d); }

int Compare(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

// Numbers o after everything behind it, depth first; each behind list is used up on the way.
void VisitNode(IsoSortable* o, std::int32_t& counter, std::vector<Scratch::Frame>& stack) {
  if (o->IsoVisitedFlag != 0) return;
  o->IsoVisitedFlag = 1;
  stack.push_back({o, 0});
  while (!stack.empty()) {
    Scratch::Frame& top = stack.back();
    if (top.next < top.node->IsoSpritesBehind.size()) {
      IsoSortable* behind = top.node->IsoSpritesBehind[top.next++];
      if (behind->IsoVisitedFlag == 0) {
        behind->IsoVisitedFlag = 1;
        stack.push_back({behind, 0});
      }
      continue;
    }
    top.node->IsoDepth = counter++;
    top.node->IsoSpritesBehind.clear();
    stack.pop_back();
  }
}

}  // namespace

int IsoUtils::SortOnY(const DisplayObject& a, const DisplayObject& b) {
  if (const int byY = Compare(a.y, b.y)) return byY;
  return Compare(a.x, b.x);
}

int IsoUtils::SortOnIsoDepth(const DisplayObject& a, const DisplayObject& b) {
  const IsoSortable* sa = Sortable(a);
  const IsoSortable* sb = Sortable(b);
  return Compare(sa ? sa->IsoDepth : -1, sb ? sb->IsoDepth : -1);
}

void IsoUtils::SortLayer(DisplayObjectContainer& layer) {
  static const DisplayObjectContainer::Comparator byY = [](const DisplayObject& a, const DisplayObject& b) {
    return SortOnY(a, b) < 0;
  };
  static const DisplayObjectContainer::Comparator byDepth = [](const DisplayObject& a, const DisplayObject& b) {
    return SortOnIsoDepth(a, b) < 0;
  };
  Scratch& scratch = SortScratch();
  layer.SortChildren(byY);

  auto& sortables = scratch.sortables;
  sortables.clear();
  for (const auto& child : layer.Children()) sortables.push_back(dynamic_cast<IsoSortable*>(child.get()));
  for (IsoSortable* a : sortables) {
    if (!a) continue;
    a->IsoSpritesBehind.clear();
    for (IsoSortable* b : sortables)
      if (b && b != a && b->minX < a->maxX && b->minY < a->maxY) a->IsoSpritesBehind.push_back(b);
    a->IsoVisitedFlag = 0;
  }

  std::int32_t counter = 0;
  for (IsoSortable* o : sortables)
    if (o) VisitNode(o, counter, scratch.stack);
  layer.SortChildren(byDepth);
}

}  // namespace vodurozarorezi::isoengine
