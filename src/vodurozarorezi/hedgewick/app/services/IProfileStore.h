// The device profile as the save adoption uses it: the profile singleton's record, the current
// user's stored record, the guest-to-Facebook transfer, and saving locally and to the cloud.
#pragma once

#include <memory>

#include "vodurozarorezi/userprofile/UserProfile.h"
#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::hedgewick::app::services {

class IProfileStore {
 public:
  virtual ~IProfileStore() = default;

  // Reads the stored profile, or makes the first one; false when the store cannot be read now,
  // in which case nothing was made or saved and the caller tries again later.
  virtual bool Load() = 0;
  virtual std::shared_ptr<userprofile::UserProfile> Profile() = 0;
  // The stored record of the current user (Facebook id for a Facebook profile, else the guest
  // id); never null.
  virtual std::shared_ptr<userprofile::UserProfileData> CurrentUserProfileData() = 0;
  // Adopts a record as the current user's, storing it without stamping its save time.
  virtual void SetCurrentUserProfileData(std::shared_ptr<userprofile::UserProfileData> record) = 0;
  // Moves the guest's stored record to the Facebook user's key and stores `guestRecord` under
  // the guest's key; nothing moves when the guest has no stored record.
  virtual void TransferAccountFromGuestToFacebook(std::shared_ptr<userprofile::UserProfileData> guestRecord) = 0;
  // Whether the guest-to-Facebook transfer already ran on this device; kept in the store.
  virtual bool GuestTransferDone() const = 0;
  virtual void MarkGuestTransferDone() = 0;
  // Stamps the current record's save time and writes profile and record.
  virtual void Save() = 0;
  // Uploads the current record of a registered Facebook profile that changed since its last upload.
  virtual void SaveOnline() = 0;
};

}  // namespace vodurozarorezi::hedgewick::app::services
