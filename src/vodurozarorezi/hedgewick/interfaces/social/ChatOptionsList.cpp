/*
 * Builds one row for each phrase of a set, stacks the rows in a scroll container and passes their
 * taps on to the list's own listeners. Rows are held both by the container and by the rows vector,
 * which Dispose uses to unhook and dispose them before the container goes.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptionsList.h"

#include "platform/controls/VerticalLayout.h"
#include "platform/core/Dispose.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptions.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

ChatOptionsList::ChatOptionsList(std::int32_t chatOptionsType, double containerWidth)
    : container(std::make_shared<platform::controls::ScrollContainer>()) {
  const double scale = utils::ScaleRatio::getInstance()->Scale;
  auto layout = std::make_shared<platform::controls::VerticalLayout>();
  layout->horizontalAlign = platform::controls::HorizontalAlign::Center;
  layout->gap = 10 * scale;
  layout->paddingTop = 4 * scale;
  container->SetLayout(layout);
  for (auto& option : ChatOptions::GetTextOptions(chatOptionsType)) {
    auto row = std::make_shared<ChatOptionsListRow>(std::move(option));
    const double width = row->Width();
    // Both axes get the same factor, so the row keeps its proportions: a row 600 wide in a list of
    // 300 is scaled by 0.5. A row without width keeps its scale, which avoids a division by zero.
    if (width > 0) row->scaleX = row->scaleY = containerWidth / width;
    row->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED,
        [this](platform::core::Event& e) {
          // A new event with the same type and params is dispatched from the list, so listeners
          // need to know just the list, not its rows.
          events::GenericEvent resent(e.type, e.params);
          DispatchEvent(resent);
        },
        0, this);
    container->AddItem(row);
    rows.push_back(row);
  }
}

ChatOptionsList::~ChatOptionsList() { Dispose(); }

// Also run by the destructor; after an earlier call the cleared vector leaves no row to dispose
// twice.
void ChatOptionsList::Dispose() {
  for (auto& row : rows) {
    row->RemoveEventListenersOf(this);
    row->Dispose();
  }
  rows.clear();
  platform::core::DetachAndDispose(container);
}

}  // namespace vodurozarorezi::hedgewick::interfaces::social
