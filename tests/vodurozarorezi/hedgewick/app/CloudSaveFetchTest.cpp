/*
 * Feeds the cloud-save fetch hand-made answers and checks the status that each one turns into. The
 * first test encodes values through the cloud-save alias registry and passes the bytes straight to
 * the static Read. The second goes through Start and keeps the answer callback it is handed, so
 * the test itself plays the transport and decides when, or whether, an answer comes.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/codec/Amf3.h"
#include "vodurozarorezi/hedgewick/aliases/ClassAliasTable.h"
#include "vodurozarorezi/hedgewick/app/services/CloudSaveFetch.h"

namespace {

using vodurozarorezi::hedgewick::app::services::CloudResult;
using vodurozarorezi::hedgewick::app::services::CloudSaveFetch;
using Status = CloudResult::Status;

std::vector<std::uint8_t> Encode(const platform::codec::AmfValue& value) {
  auto bytes =
      platform::codec::EncodeAmf3(value, vodurozarorezi::hedgewick::aliases::ClassAliasTable::CloudSaveRegistry());
  return {bytes.begin(), bytes.end()};
}

TEST(CloudSaveFetchTest, ReadsTheBackOfficeAnswer) {
  // Comes before the table of cases, because building that table already encodes the record.
  vodurozarorezi::hedgewick::aliases::ClassAliasTable::RegisterAllClasses();
  auto record = std::make_shared<vodurozarorezi::userprofile::UserProfileData>();
  record->LastOnlineSaveDate = 77;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> body;
    Status status;
  };
  // An empty body and an encoded null both mean that there is no save, while undecodable bytes or
  // a value of another type are failures.
  for (const auto& c : std::vector<Case>{{"empty", {}, Status::NoSave},
                                         {"null", Encode(nullptr), Status::NoSave},
                                         {"garbage", {0x0A, 0xFF, 0x13}, Status::Failed},
                                         {"another value", Encode(std::string("x")), Status::Failed},
                                         {"record", Encode(record), Status::Received}}) {
    auto result = CloudSaveFetch::Read(c.body);
    EXPECT_EQ(result.status, c.status) << c.name;
    if (c.status == Status::Received) {
      ASSERT_TRUE(result.record);
      EXPECT_EQ(result.record->LastOnlineSaveDate, 77);
    }
  }
}

TEST(CloudSaveFetchTest, TransportErrorAndTimeLimitAreFailuresReportedOnce) {
  harness::Harness h;
  for (bool answers : {true, false}) {
    std::vector<Status> outcomes;
    CloudSaveFetch::Answer pending;
    auto fetch = CloudSaveFetch::Start([&](CloudSaveFetch::Answer answer) { pending = std::move(answer); },
                                       [&](CloudResult r) { outcomes.push_back(r.status); });
    if (answers) pending(false, {});
    // 301 frames of 50 ms make 15,050 ms, which has to lie past the time limit for the unanswered
    // pass to fail.
    h.Step(301, 50);
    pending(true, {});  // a late answer is dropped
    EXPECT_EQ(outcomes, std::vector<Status>{Status::Failed}) << answers;
  }
}

}  // namespace
