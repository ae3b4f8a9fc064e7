/*
 * Forwards the root's profile calls to the one UserProfile instance and holds no state of its own.
 * The guest transfer flag is the exception: it goes to the shared object store under
 * GUEST_TRANSFER_KEY.
 */
#include "vodurozarorezi/hedgewick/app/LocalProfileStore.h"

#include "vodurozarorezi/utils/SharedObjectManager.h"

namespace vodurozarorezi::hedgewick::app {

using userprofile::UserProfile;
using userprofile::UserProfileData;
using utils::SharedObjectManager;

std::shared_ptr<UserProfileData> LocalProfileStore::CurrentUserProfileData() {
  return UserProfile::getInstance()->CurrentUserProfileData();
}

void LocalProfileStore::SetCurrentUserProfileData(std::shared_ptr<UserProfileData> record) {
  // A null record is ignored, so the current record cannot be cleared through this call.
  if (record) UserProfile::getInstance()->SetCurrentUserProfileData(std::move(record));
}

void LocalProfileStore::TransferAccountFromGuestToFacebook(std::shared_ptr<UserProfileData> guestRecord) {
  UserProfile::getInstance()->TransferAccountFromGuestToFacebook(std::move(guestRecord));
}

bool LocalProfileStore::GuestTransferDone() const {
  const auto value = SharedObjectManager::GetSharedObject(GUEST_TRANSFER_KEY);
  // A missing value, or one that is not a bool, reads as "not done".
  const bool* done = value.If<bool>();
  return done != nullptr && *done;
}

void LocalProfileStore::MarkGuestTransferDone() { SharedObjectManager::SetSharedObject(GUEST_TRANSFER_KEY, true); }

void LocalProfileStore::Save() { UserProfile::getInstance()->Save(); }

void LocalProfileStore::SaveOnline() { UserProfile::getInstance()->SaveOnline(); }

}  // namespace vodurozarorezi::hedgewick::app
