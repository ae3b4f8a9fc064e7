// One fetch of the cloud record with a time limit, read into a CloudResult: an empty answer or
// an AMF 3 null means the back office holds no save for the user; a transport error, bytes that
// are not one user record, or no answer within the limit mean the fetch failed. The result is
// reported exactly once; a late answer after the limit is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Timer.h"
#include "vodurozarorezi/hedgewick/app/services/CloudResult.h"

namespace vodurozarorezi::hedgewick::app::services {

class CloudSaveFetch {
 public:
  // The same limit as registration.
  static constexpr double TIME_LIMIT_MS = 15000;

  // The transport's answer: whether the request succeeded, and the body.
  using Answer = std::function<void(bool ok, const std::vector<std::uint8_t>& body)>;
  using Request = std::function<void(Answer answer)>;

  // Starts the request at once; `done` runs once with the outcome.
  static std::shared_ptr<CloudSaveFetch> Start(const Request& request, std::function<void(CloudResult)> done,
                                               double limitMs = TIME_LIMIT_MS);
  // Reads a body the back office sent.
  static CloudResult Read(const std::vector<std::uint8_t>& body);

  ~CloudSaveFetch();
  // Drops the outcome that has not come yet.
  void Cancel();

 private:
  CloudSaveFetch() = default;
  void Finish(CloudResult result);

  std::function<void(CloudResult)> done;
  std::shared_ptr<platform::core::Timer> limit;
};

}  // namespace vodurozarorezi::hedgewick::app::services
