// The one-row strip of the shop's tile lists (traps, skins): its scroll container, a tile added
// to it scaled to the strip's height with its taps re-sent by the list, and the list's release.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls/HorizontalLayout.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class TileStrip {
 public:
  static std::shared_ptr<platform::controls::ScrollContainer> Make(platform::controls::HorizontalAlign align) {
    const double scale = utils::ScaleRatio::getInstance()->Scale;
    auto container = std::make_shared<platform::controls::ScrollContainer>();
    auto layout = std::make_shared<platform::controls::HorizontalLayout>();
    layout->horizontalAlign = align;
    layout->gap = 50 * scale;
    layout->paddingLeft = layout->paddingRight = 40 * scale;
    layout->paddingTop = 4 * scale;
    container->SetLayout(layout);
    container->verticalScrollPolicy = platform::controls::ScrollPolicy::Off;
    return container;
  }

  // A height of 0 keeps the tile's own size; the tile's own scale is not counted twice.
  template <class Tile>
  static void Add(platform::controls::ScrollContainer& container, std::vector<std::shared_ptr<Tile>>& tiles,
                  const std::shared_ptr<Tile>& tile, platform::core::EventDispatcher& list, double height) {
    tile->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED,
        [&list](platform::core::Event& e) {
          events::GenericEvent resent(e.type, e.params);
          list.DispatchEvent(resent);
        },
        0, &list);
    if (height != 0) {
      const double own = tile->Height() / (tile->scaleY != 0 ? tile->scaleY : 1);
      if (own > 0) tile->scaleX = tile->scaleY = height / own;
    }
    container.AddItem(tile);
    container.InvalidateLayout();
    tiles.push_back(tile);
  }

  template <class Tile>
  static void Release(std::shared_ptr<platform::controls::ScrollContainer>& container,
                      std::vector<std::shared_ptr<Tile>>& tiles, platform::core::EventDispatcher& list) {
    for (auto& tile : tiles) {
      tile->RemoveEventListenersOf(&list);
      tile->Dispose();
    }
    tiles.clear();
    if (container) {
      container->RemoveFromParent();
      container->Dispose();
      container.reset();
    }
  }
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
