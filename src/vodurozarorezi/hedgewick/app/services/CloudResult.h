// The outcome of a cloud-save fetch as the save adoption needs it: a failed fetch is told apart
// from a back office that holds no save for the user.
#pragma once

#include <memory>

#include "vodurozarorezi/userprofile/UserProfileData.h"

namespace vodurozarorezi::hedgewick::app::services {

struct CloudResult {
  enum class Status {
    NotFetched,  // no fetch was wanted
    NoSave,      // the back office answered that it holds nothing for this user
    Failed,      // transport error, time-out, or bytes that are not a user record
    Received,    // `record` holds the cloud record
  };
  Status status = Status::NotFetched;
  std::shared_ptr<userprofile::UserProfileData> record;

  static CloudResult NotFetched() { return {}; }
  static CloudResult NoSave() { return {Status::NoSave, nullptr}; }
  static CloudResult Failed() { return {Status::Failed, nullptr}; }
  static CloudResult Received(std::shared_ptr<userprofile::UserProfileData> r) {
    return {Status::Received, std::move(r)};
  }
};

}  // namespace vodurozarorezi::hedgewick::app::services
