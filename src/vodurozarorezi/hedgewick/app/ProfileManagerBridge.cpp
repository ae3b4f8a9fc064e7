/*
 * Forwards calls both ways between UserProfileManager and Hedgewick, looking the singleton up at
 * each call instead of holding it. Calls to the manager use its instance without a null test, so
 * it must exist by then. Calls to the root test for null and then do nothing or return a neutral
 * value. BackEndReady also translates the manager's cloud answer into the root's own result type.
 */
#include "vodurozarorezi/hedgewick/app/ProfileManagerBridge.h"

#include <limits>

#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/Homescreen.h"
#include "vodurozarorezi/userprofile/UserProfileManager.h"

namespace vodurozarorezi::hedgewick::app {

using services::CloudResult;
using userprofile::CloudAnswer;
using userprofile::UserProfileManager;

// Made on the first call and kept in a function static, so callers that copy the pointer share one
// object.
const std::shared_ptr<ProfileManagerBridge>& ProfileManagerBridge::Shared() {
  static const std::shared_ptr<ProfileManagerBridge> bridge = std::make_shared<ProfileManagerBridge>();
  return bridge;
}

void ProfileManagerBridge::RegisterUser(bool ignore) { UserProfileManager::getInstance()->RegisterUser(ignore); }

bool ProfileManagerBridge::IsFacebookLoginPending() const {
  return UserProfileManager::getInstance()->IsFacebookLoginPending;
}

void ProfileManagerBridge::SetFacebookLoginPending(bool value) {
  UserProfileManager::getInstance()->IsFacebookLoginPending = value;
}

void ProfileManagerBridge::InitPushNotificationManager() {
  UserProfileManager::getInstance()->InitPushNotificationManager();
}

void ProfileManagerBridge::AskFirstTimeForPushNotificationToken() {
  UserProfileManager::getInstance()->AskFirstTimeForPushNotificationToken();
}

void ProfileManagerBridge::InitNotificationsClient() { UserProfileManager::getInstance()->InitNotificationsClient(); }

void ProfileManagerBridge::DisconnectNotificationsClient() {
  UserProfileManager::getInstance()->DisconnectNotificationsClient();
}

void ProfileManagerBridge::BackEndReady(bool offline, const CloudAnswer& cloud) {
  auto* root = Hedgewick::getInstance();
  if (root == nullptr) return;
  CloudResult result;
  switch (cloud.status) {
    case CloudAnswer::Status::NotFetched: result = CloudResult::NotFetched(); break;
    case CloudAnswer::Status::NoSave: result = CloudResult::NoSave(); break;
    case CloudAnswer::Status::Failed: result = CloudResult::Failed(); break;
    // An answer marked as received but without a record is passed on as failed, so the root gets
    // no received result with a null record from here.
    case CloudAnswer::Status::Received:
      result = cloud.record ? CloudResult::Received(cloud.record) : CloudResult::Failed();
      break;
  }
  root->BackEndReady(offline, result);
}

// NaN stands for no root. Comparisons such as less or greater with NaN are false, so a caller has
// to test for it explicitly.
double ProfileManagerBridge::LastAppInBackgroundTime() const {
  auto* root = Hedgewick::getInstance();
  return root ? root->LastAppInBackgroundTime() : std::numeric_limits<double>::quiet_NaN();
}

void ProfileManagerBridge::SetIsRegularAppInBackgroundCycle(bool value) {
  if (auto* root = Hedgewick::getInstance()) root->IsRegularAppInBackgroundCycle = value;
}

void ProfileManagerBridge::SetIsPushNotificationRequestPending(bool value) {
  if (auto* root = Hedgewick::getInstance()) root->IsPushNotificationRequestPending = value;
}

// An empty string comes back both without a root and when the root's id is empty; the two look the
// same to the caller.
std::string ProfileManagerBridge::InvokeMessageId() const {
  auto* root = Hedgewick::getInstance();
  return root ? root->InvokeMessageId : std::string();
}

void ProfileManagerBridge::SetInvokeMessageId(const std::string& id) {
  if (auto* root = Hedgewick::getInstance()) root->InvokeMessageId = id;
}

bool ProfileManagerBridge::IsHomescreenReady() const {
  auto* root = Hedgewick::getInstance();
  return root && root->HomeScreenMain && root->HomeScreenMain->IsHomescreenAnimationCompleted();
}

// The cast gives null for a missing home screen as well as for one of another type, and the count
// is then dropped, not kept for later.
void ProfileManagerBridge::UpdateEmailInboxWidget(std::int32_t unreadCount) {
  auto* root = Hedgewick::getInstance();
  if (auto* home = root ? dynamic_cast<interfaces::homescreen::Homescreen*>(root->HomeScreenMain.get()) : nullptr)
    home->UpdateEmailInboxWidget(unreadCount);
}

std::int32_t ProfileManagerBridge::GetLevelFromExperience(std::uint32_t experience) const {
  return info::InfoManager::GetLevelFromExperience(experience);
}

}  // namespace vodurozarorezi::hedgewick::app
