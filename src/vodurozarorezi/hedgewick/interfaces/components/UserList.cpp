// The list: its layout and rows.
#include "vodurozarorezi/hedgewick/interfaces/components/UserList.h"

#include "platform/controls/VerticalLayout.h"
#include "platform/core/Dispose.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

// Puts the rows into a scroll container in the order of the users given. Null users are skipped,
// so an index in rows can differ from the index in users.
UserList::UserList(const std::vector<std::shared_ptr<users::UserInfo>>& users, double containerWidth)
    : container(std::make_shared<platform::controls::ScrollContainer>()) {
  const double uiScale = utils::ScaleRatio::getInstance()->Scale;
  auto layout = std::make_shared<platform::controls::VerticalLayout>();
  layout->horizontalAlign = platform::controls::HorizontalAlign::Center;
  layout->gap = 10 * uiScale;
  layout->paddingTop = 4 * uiScale;
  container->SetLayout(layout);
  for (const auto& user : users) {
    if (!user) continue;
    auto row = std::make_shared<UserListRow>(user);
    const double width = row->Width();
    // One factor for both axes keeps the row's proportions: a row 400 wide in a container of 600
    // is scaled by 1.5. A row without width keeps its scale, avoiding a division by zero.
    if (width > 0) row->scaleX = row->scaleY = containerWidth / width;
    row->AddEventListener(events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event& e) {
      events::GenericEvent resent(e.type, e.params);
      DispatchEvent(resent);
    });
    container->AddItem(row);
    rows.push_back(row);
  }
}

UserList::~UserList() { Dispose(); }

// The row listeners capture this, so they are removed before the rows go. Clearing rows lets the
// destructor call this again after an explicit Dispose.
void UserList::Dispose() {
  for (auto& row : rows) {
    row->RemoveAllEventListeners();
    row->Dispose();
  }
  rows.clear();
  platform::core::DetachAndDispose(container);
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
