/*
 * Puts a list of phrases into the panel's art and sends the one that is tapped. A tap travels from
 * the row's button through the row and the list to Send, which reports it, hands it to the social
 * services and closes the panel. The services are optional functions, so each is tested before it
 * is called. Without the art the panel has no list, and nothing can be tapped.
 */
#include "vodurozarorezi/hedgewick/interfaces/social/ChatOptionsPanel.h"

#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/interfaces/social/SocialServices.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/userprofile/InboxMessage.h"

namespace vodurozarorezi::hedgewick::interfaces::social {

ChatOptionsPanel::ChatOptionsPanel(const std::string& title, std::int32_t chatOptionsType,
                                   const std::string& toPlayerId)
    : UpgradePanel(title, "ChatOptionsPanel"), chatToPlayerId(toPlayerId) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  content = factory ? factory->BuildLightArmature(ARMATURE) : nullptr;
  if (!content) return;
  // The pose is brought up to date before the bones are measured below.
  content->UpdatePose();
  auto items = content->GetBone("Items");
  // Without an "Items" bone the list gets a fixed area of 300 by 200 at the origin.
  const auto area = items ? utils::BoneTitle::BoxOfBone(*items) : platform::display::Rectangle{0, 0, 300, 200};
  list = std::make_unique<ChatOptionsList>(chatOptionsType, area.width);
  list->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event& e) {
        // Params of another type give null here and are ignored.
        if (const auto* option = std::any_cast<ChatOption>(&e.params)) Send(*option);
      },
      0, this);
  const auto& scroll = list->GetScrollContainer();
  scroll->SetSize(area.width, area.height);
  scroll->x = area.x;
  scroll->y = area.y;
  content->Display()->AddChild(scroll);
  // The bone just marks the list's area. It is hidden once measured, so that its picture does not
  // show with the list.
  if (items) buttons::ArmatureBones::Show(*content, "Items", false);
  auto back = content->GetBone("Back");
  // The "Back" bone sets the panel's size; without it the bounds of the whole art are used. These
  // are taken after the list was added, so they can include it.
  const auto box = back ? utils::BoneTitle::BoxOfBone(*back) : content->Display()->GetBounds(nullptr);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  if (back) buttons::ArmatureBones::Show(*content, "Back", false);
}

ChatOptionsPanel::~ChatOptionsPanel() = default;

// Closes the panel whether or not the phrase could be sent, so one panel sends at most one phrase.
void ChatOptionsPanel::Send(const ChatOption& option) {
  if (IsDisposed()) return;
  const auto& services = SocialServices::Current();
  // Counted before the registration is tested, so phrases that are not sent count too.
  if (services.AddEventView) services.AddEventView("PlayWithFriends", "ChatOptionSent", "Chat Option Sent", option.Id);
  // A missing IsUserRegistered is treated as not registered.
  if (services.IsUserRegistered && services.IsUserRegistered()) {
    if (services.SendMessage)
      services.SendMessage(chatToPlayerId, userprofile::InboxMessage::TYPE_CHAT_WITH_OPTION, std::to_string(option.Id));
  } else if (services.ShowMessageBox) {
    // Nothing leaves the device without a registration; the phrase would be lost unseen.
    services.ShowMessageBox(resources::Resources::GetValue(NOT_SENT).value_or(NOT_SENT),
                            panels::base::MessageBox::ICON_TYPE_INTERNET);
  }
  Close();
}

// The list goes before the art its scroll container was added to; its listener is removed first
// because it captures this.
void ChatOptionsPanel::Dispose() {
  if (IsDisposed()) return;
  if (list) {
    list->RemoveEventListenersOf(this);
    list->Dispose();
    list.reset();
  }
  armature::ArmatureRelease::Release(content);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::social
