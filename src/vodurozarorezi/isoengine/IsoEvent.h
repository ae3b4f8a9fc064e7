// The map view's events: a tap or a swipe on the map, with the cell and point it ended on.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "vodurozarorezi/isoengine/IsoEventParams.h"

namespace vodurozarorezi::isoengine {

class IsoEvent : public platform::core::Event {
 public:
  static inline const std::string TILE_CLICKED = "tile_clicked";
  static inline const std::string TILE_SWIPED = "tile_swiped";
  // Never sent.
  static inline const std::string ZOOM_CHANGED = "zoom_changed";

  explicit IsoEvent(std::string type, std::shared_ptr<IsoEventParams> params = nullptr, bool bubbles = false,
                    bool cancelable = false);

  // The payload of an event that carries one, else null.
  static std::shared_ptr<IsoEventParams> ParamsOf(const platform::core::Event& event);
};

}  // namespace vodurozarorezi::isoengine
