// The device profile singleton behind the root's profile interface, with the device's
// guest-to-Facebook transfer flag kept in the local store.
#pragma once

#include "vodurozarorezi/hedgewick/app/services/IProfileStore.h"

namespace vodurozarorezi::hedgewick::app {

class LocalProfileStore : public services::IProfileStore {
 public:
  static inline const std::string GUEST_TRANSFER_KEY = "HedgewickGuestTransferDone";

  LocalProfileStore() = default;

  bool Load() override {
    return userprofile::UserProfile::Load() != userprofile::UserProfile::LoadOutcome::Unavailable;
  }
  std::shared_ptr<userprofile::UserProfile> Profile() override { return userprofile::UserProfile::getInstance(); }
  std::shared_ptr<userprofile::UserProfileData> CurrentUserProfileData() override;
  void SetCurrentUserProfileData(std::shared_ptr<userprofile::UserProfileData> record) override;
  void TransferAccountFromGuestToFacebook(std::shared_ptr<userprofile::UserProfileData> guestRecord) override;
  bool GuestTransferDone() const override;
  void MarkGuestTransferDone() override;
  void Save() override;
  void SaveOnline() override;
};

}  // namespace vodurozarorezi::hedgewick::app
