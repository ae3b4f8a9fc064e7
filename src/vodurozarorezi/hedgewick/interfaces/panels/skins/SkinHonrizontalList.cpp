// The skin strip.
#include "vodurozarorezi/hedgewick/interfaces/panels/skins/SkinHonrizontalList.h"

#include "platform/controls/HorizontalLayout.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::skins {

SkinHonrizontalList::SkinHonrizontalList(const std::vector<std::shared_ptr<info::SkinInfo>>& skins, double height)
    : container(std::make_shared<platform::controls::ScrollContainer>()) {
  const double scale = utils::ScaleRatio::getInstance()->Scale;
  auto layout = std::make_shared<platform::controls::HorizontalLayout>();
  layout->horizontalAlign = platform::controls::HorizontalAlign::Left;
  layout->gap = 50 * scale;
  layout->paddingLeft = layout->paddingRight = 40 * scale;
  layout->paddingTop = 4 * scale;
  container->SetLayout(layout);
  container->verticalScrollPolicy = platform::controls::ScrollPolicy::Off;
  for (const auto& skin : skins) {
    if (!skin || !skin->Available) continue;
    auto tile = std::make_shared<SkinIcon>(skin);
    tile->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED,
        [this](platform::core::Event& e) {
          events::GenericEvent resent(e.type, e.params);
          DispatchEvent(resent);
        },
        0, this);
    if (height != 0) {
      const double own = tile->Height();
      if (own > 0) tile->scaleX = tile->scaleY = height / own;
    }
    container->AddItem(tile);
    container->InvalidateLayout();
    tiles.push_back(tile);
  }
}

SkinHonrizontalList::~SkinHonrizontalList() = default;

void SkinHonrizontalList::Dispose() {
  if (IsDisposed()) return;
  for (auto& tile : tiles) {
    tile->RemoveEventListenersOf(this);
    tile->Dispose();
  }
  tiles.clear();
  if (container) {
    container->RemoveFromParent();
    container->Dispose();
    container.reset();
  }
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::skins
