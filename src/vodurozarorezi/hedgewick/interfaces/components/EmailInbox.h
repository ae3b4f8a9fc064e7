// The mail widget of the home screen: the count of unread messages on its indicator, the letter
// animation under its mask, the mail sound, and taps sent as "item_tapped" without params. It
// stands on a bone of the home screen's panel whose child armature is the widget.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Image.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class EmailInbox : public platform::core::EventDispatcher {
 public:
  explicit EmailInbox(std::shared_ptr<platform::skeleton::Bone> bone, std::int32_t messageCount = 0);
  ~EmailInbox() override;
  EmailInbox(const EmailInbox&) = delete;
  EmailInbox& operator=(const EmailInbox&) = delete;

  std::int32_t MessageCount = 0;

  void UpdateMessageCount(std::int32_t messageCount = 0);
  // Puts the count title on its bone again (after the home screen's intro).
  void Place();

  const std::shared_ptr<utils::BoneTitle>& CountTitle() const { return countTitle; }
  bool IndicatorShown() const;
  const std::shared_ptr<platform::skeleton::Armature>& MailArmature() const { return mail; }
  const std::shared_ptr<platform::skeleton::Armature>& LetterArmature() const { return letter; }
  const std::shared_ptr<platform::display::Image>& LetterMask() const { return mask; }

  void Dispose();

 private:
  void MakeMask();

  std::shared_ptr<platform::skeleton::Armature> inbox;
  std::shared_ptr<platform::skeleton::Armature> indicator;
  std::shared_ptr<platform::skeleton::Armature> mail;
  std::shared_ptr<platform::skeleton::Armature> letter;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> button;
  std::shared_ptr<utils::BoneTitle> countTitle;
  std::shared_ptr<platform::display::Image> mask;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
