// Game tables over an inline configuration, and scripted game conditions (tutorial, year).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/codec/XmlDocument.h"
#include "vodurozarorezi/hedgewick/info/DefaultInfo.h"
#include "vodurozarorezi/hedgewick/upgrades/UpgradeManager.h"

namespace vodurozarorezi::hedgewick::upgrades {

// Stands in for the game's conditions; a test changes the public fields directly, and the next
// query sees the new value.
class FakeConditions : public IUpgradeConditions {
 public:
  bool IsGameTutorialPending() const override { return tutorial; }
  std::int32_t CurrentYear() const override { return year; }
  bool tutorial = false;
  std::int32_t year = 0;
};

class UpgradeFixture : public ::testing::Test {
 protected:
  // A parse failure ends this helper before tables is replaced, but the calling test body goes on.
  // A second call in one test constructs the new InfoManager before the assignment destroys the
  // old one.
  void Build(const std::string& body) {
    auto parsed = platform::codec::XmlDocument::Parse("<config>" + body + "</config>");
    ASSERT_TRUE(parsed) << parsed.Error().message;
    tables = std::make_unique<info::InfoManager>(parsed.Value());
    info::DefaultInfo::SetDefaultInfo(*tables);
    UpgradeManager::SetConditions(conditions);
  }
  // The conditions are set through a static call, so without this they would carry over into the
  // next test.
  void TearDown() override { UpgradeManager::SetConditions({}); }

  std::shared_ptr<FakeConditions> conditions = std::make_shared<FakeConditions>();
  std::unique_ptr<info::InfoManager> tables;
};

}  // namespace vodurozarorezi::hedgewick::upgrades
