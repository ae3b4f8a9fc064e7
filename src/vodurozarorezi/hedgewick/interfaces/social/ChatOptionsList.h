// The phrases of one set as a vertical scrolling list, each row scaled to the list's width; a
// row's "item_tapped" (params: its ChatOption) is sent on unchanged.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/controls/ScrollContainer.h"
#include "platform/core/EventDispatcher.h"
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptionsListRow.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

class ChatOptionsList : public platform::core::EventDispatcher {
 public:
  ChatOptionsList(std::int32_t chatOptionsType, double containerWidth);
  ~ChatOptionsList() override;
  ChatOptionsList(const ChatOptionsList&) = delete;
  ChatOptionsList& operator=(const ChatOptionsList&) = delete;

  const std::shared_ptr<platform::controls::ScrollContainer>& GetScrollContainer() const { return container; }
  const std::vector<std::shared_ptr<ChatOptionsListRow>>& Rows() const { return rows; }

  // Every row, then the scroll container.
  void Dispose();

 private:
  std::shared_ptr<platform::controls::ScrollContainer> container;
  std::vector<std::shared_ptr<ChatOptionsListRow>> rows;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
