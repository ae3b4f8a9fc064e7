/*
 * Lookups that accept a missing bone or armature and pass null on, so calls can be nested without
 * checks between them, together with text lookups and an offline check that home-screen widgets
 * use before acting on a tap.
 */
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"

#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/resources/Resources.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen::parts {

std::shared_ptr<platform::display::DisplayObject> DisplayOf(const std::shared_ptr<platform::skeleton::Bone>& bone) {
  auto display = bone ? bone->Display() : nullptr;
  return display ? display : std::make_shared<platform::display::Sprite>();
}

std::shared_ptr<platform::skeleton::Armature> ChildOf(const std::shared_ptr<platform::skeleton::Bone>& bone) {
  return bone && bone->GetSlot() ? bone->GetSlot()->ChildArmature() : nullptr;
}

std::shared_ptr<platform::skeleton::Bone> ChildBone(const std::shared_ptr<platform::skeleton::Bone>& bone,
                                                    const std::string& name) {
  auto child = ChildOf(bone);
  return child ? child->GetBone(name) : nullptr;
}

// A key without a text is returned itself.
std::string Text(const std::string& key) { return resources::Resources::GetValue(key).value_or(key); }

std::string Format(const std::string& key, const std::string& value) {
  std::string text = Text(key);
  // The search goes on behind the inserted value, so a "{0}" inside the value is not replaced
  // again and the loop ends. With "Get {0} now" and "25" the match is at 4 and the next search
  // starts at 6.
  for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

bool Offline() {
  const auto& offline = HomescreenServices::Current().OfflineMode;
  // Without an OfflineMode hook the app counts as online.
  return offline && offline();
}

bool ShowOfflineMessageWhenOffline() {
  if (!Offline()) return false;
  panels::base::MessageBox::Show(settings::StaticSettings::GetOfflineModeMessage(),
                                 panels::base::MessageBox::ICON_TYPE_INTERNET);
  return true;
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen::parts
