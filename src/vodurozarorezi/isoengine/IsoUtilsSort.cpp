// The depth sort of IsoUtils: the y-order of the ground layer and the topological order of the
// layer that objects stand in.
//
// The numbering visits, depth first, every child behind the one being numbered (b.minX < a.maxX
// and b.minY < a.maxY) in child order before numbering it. Rather than listing each child's
// behind set first, a visit scans the children not yet reached for the next one behind it: the
// same children are reached in the same order, with nothing stored per pair. The scan runs over a
// tree of the lowest minX and minY of each range of children not yet reached, so ranges that
// hold nothing behind the child are passed over whole. The final order is a sort by the numbers,
// with no cast per comparison.
#include <algorithm>
#include <cmath>
#include <limits>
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
  static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

  std::vector<IsoSortable*> sortables;  // the sortable children, in child order
  std::vector<double> minX, maxX, minY, maxY;
  std::vector<std::uint8_t> reached;
  // A tree over the sortables: node k holds the lowest minX and minY of the children below it
  // that are not yet reached (infinity for none); the leaves start at `leaves`.
  std::vector<double> lowX, lowY;
  std::size_t leaves = 1;
  std::vector<std::int32_t> keys;        // per child of the layer: its number, -1 for other displays
  std::vector<std::int32_t> childIndex;  // per sortable: its index among the layer's children
  struct Frame {
    std::size_t node;
    std::size_t next;  // the first child not yet looked at for this node
  };
  std::vector<Frame> stack;

  static double Low(double v) { return std::isnan(v) ? std::numeric_limits<double>::infinity() : v; }

  void Load(const DisplayObjectContainer& layer) {
    sortables.clear(), minX.clear(), maxX.clear(), minY.clear(), maxY.clear(), childIndex.clear();
    keys.assign(layer.Children().size(), -1);
    for (std::size_t i = 0; i < layer.Children().size(); ++i) {
      auto* s = dynamic_cast<IsoSortable*>(layer.Children()[i].get());
      if (!s) continue;
      sortables.push_back(s);
      childIndex.push_back(static_cast<std::int32_t>(i));
      minX.push_back(s->minX), maxX.push_back(s->maxX), minY.push_back(s->minY), maxY.push_back(s->maxY);
    }
    const std::size_t n = sortables.size();
    reached.assign(n, 0);
    for (leaves = 1; leaves < n; leaves *= 2) {
    }
    lowX.assign(2 * leaves, std::numeric_limits<double>::infinity());
    lowY.assign(2 * leaves, std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < n; ++i) lowX[leaves + i] = Low(minX[i]), lowY[leaves + i] = Low(minY[i]);
    for (std::size_t k = leaves - 1; k >= 1; --k) {
      lowX[k] = std::min(lowX[2 * k], lowX[2 * k + 1]);
      lowY[k] = std::min(lowY[2 * k], lowY[2 * k + 1]);
    }
  }

  void Reach(std::size_t b) {
    reached[b] = 1;
    std::size_t k = leaves + b;
    lowX[k] = lowY[k] = std::numeric_limits<double>::infinity();
    for (k /= 2; k >= 1; k /= 2) {
      lowX[k] = std::min(lowX[2 * k], lowX[2 * k + 1]);
      lowY[k] = std::min(lowY[2 * k], lowY[2 * k + 1]);
    }
  }

  // The first child at or after `from` in [lo, hi) (the range of tree node k) that is not yet
  // reached and lies behind a box reaching to (ax, ay), or NONE.
  std::size_t Find(std::size_t k, std::size_t lo, std::size_t hi, std::size_t from, double ax, double ay) const {
    if (hi <= from || !(lowX[k] < ax) || !(lowY[k] < ay)) return NONE;
    if (hi - lo == 1) return lo < sortables.size() && !reached[lo] && minX[lo] < ax && minY[lo] < ay ? lo : NONE;
    const std::size_t mid = (lo + hi) / 2;
    const std::size_t left = Find(2 * k, lo, mid, from, ax, ay);
    return left != NONE ? left : Find(2 * k + 1, mid, hi, from, ax, ay);
  }

  void Number() {
    std::int32_t counter = 0;
    const std::size_t n = sortables.size();
    for (std::size_t root = 0; root < n; ++root) {
      if (reached[root]) continue;
      Reach(root);
      stack.push_back({root, 0});
      while (!stack.empty()) {
        Frame& top = stack.back();
        const std::size_t b = Find(1, 0, leaves, top.next, maxX[top.node], maxY[top.node]);
        if (b != NONE) {
          top.next = b + 1;
          Reach(b);
          stack.push_back({b, 0});
          continue;
        }
        sortables[top.node]->IsoDepth = counter;
        sortables[top.node]->IsoVisitedFlag = 1;
        keys[static_cast<std::size_t>(childIndex[top.node])] = counter++;
        stack.pop_back();
      }
    }
  }
};

Scratch& SortScratch() {
  static Scratch scratch;
  return scratch;
}

const IsoSortable* Sortable(const DisplayObject& d) { return dynamic_cast<const IsoSortable*>(&d); }

int Compare(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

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
  Scratch& scratch = SortScratch();
  layer.SortChildren(byY);
  scratch.Load(layer);
  scratch.Number();
  layer.SortChildrenByKeys(scratch.keys);
}

}  // namespace vodurozarorezi::isoengine
