// Service documents kept in the device's local store survive reopening it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/local/StoreServiceStore.h"

using platform::services::local::StoreServiceStore;

// Writes documents to a store file, opens the file again to see what was kept, and checks that a
// store built on null refuses writes and finds nothing.
TEST(StoreServiceStore, KeepsDocumentsAcrossReopening) {
  auto dir = std::filesystem::path(HW_TEST_BINARY_DIR) / "service-store";
  // Clears what an earlier run left behind; otherwise services.a would already exist and the first
  // check would fail.
  std::filesystem::remove_all(dir);
  auto file = dir / "store.sqlite";
  {
    // This store lives in an inner scope, so it is gone before the file is opened a second time.
    StoreServiceStore store(platform::store::LocalStore::Open(file));
    EXPECT_FALSE(store.Read("services.a"));
    EXPECT_TRUE(store.Write("services.a", R"({"x":1})"));
    EXPECT_TRUE(store.Write("services.b", "[]"));
    store.Remove("services.b");
  }
  StoreServiceStore store(platform::store::LocalStore::Open(file));
  EXPECT_EQ(store.Read("services.a"), R"({"x":1})");
  EXPECT_FALSE(store.Read("services.b"));
}

TEST(StoreServiceStore, WithoutAStoreNothingIsKept) {
  StoreServiceStore store(nullptr);
  EXPECT_FALSE(store.Write("k", "v"));
  EXPECT_FALSE(store.Read("k"));
}
