// The base of the inbox message panels: a red information frame around the sender, the message
// and an accept and a cancel button ("Panels/MessagePanel"). Its own close marks the message
// read; a panel removed with every pop-up leaves its message unread.
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/InfoPanel.h"
#include "vodurozarorezi/userprofile/InboxMessage.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

class MessagePanelBase : public panels::base::InfoPanel {
 public:
  static inline const std::string ARMATURE = "Panels/MessagePanel";
  // The seconds between a tap and the panel it leads to, once this one has gone.
  static constexpr double FOLLOW_UP_DELAY_S = 0.5;
  // The envelope over the sender pulses while the panel is up.
  static inline const std::string ARRIVE_ANIMATION = "Arrive";

  MessagePanelBase(std::shared_ptr<userprofile::InboxMessage> message, const std::string& pageName);
  ~MessagePanelBase() override;

  virtual void AcceptButtonTapped() {}
  virtual void CancelButtonTapped() {}
  // Marks the message read, then the frame's close.
  void Close() override;
  void Dispose() override;

  const std::shared_ptr<userprofile::InboxMessage>& Message() const { return message; }
  utils::BoneTitle* MessageText() const { return messageText.get(); }
  utils::BoneTitle* FromText() const { return fromText.get(); }
  const std::shared_ptr<buttons::GreenButton>& AcceptButton() const { return acceptButton; }
  const std::shared_ptr<buttons::GreenButton>& CancelButton() const { return cancelButton; }

 protected:
  void SetTexts(const std::string& from, const std::string& text);

  std::shared_ptr<userprofile::InboxMessage> message;
  std::shared_ptr<platform::skeleton::Armature> content;
  std::unique_ptr<utils::BoneTitle> messageText;
  std::unique_ptr<utils::BoneTitle> fromText;
  std::shared_ptr<buttons::GreenButton> acceptButton;
  std::shared_ptr<buttons::GreenButton> cancelButton;

 private:
  std::shared_ptr<buttons::GreenButton> Button(const std::string& bone, const std::string& key, bool accept);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::social
