// A vertical scrolling list of user rows (the friends panel's friend, nearby and recent lists),
// each scaled to the container's width. A row's "item_tapped" is sent on unchanged.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls/ScrollContainer.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/interfaces/components/UserListRow.h"
#include "vodurozarorezi/users/UserInfo.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class UserList : public platform::core::EventDispatcher {
 public:
  UserList(const std::vector<std::shared_ptr<users::UserInfo>>& users, double containerWidth);
  ~UserList() override;
  UserList(const UserList&) = delete;
  UserList& operator=(const UserList&) = delete;

  // Its owner adds it to a panel and gives it its size.
  const std::shared_ptr<platform::controls::ScrollContainer>& GetScrollContainer() const { return container; }
  const std::vector<std::shared_ptr<UserListRow>>& Rows() const { return rows; }

  void Dispose();

 private:
  std::shared_ptr<platform::controls::ScrollContainer> container;
  std::vector<std::shared_ptr<UserListRow>> rows;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
