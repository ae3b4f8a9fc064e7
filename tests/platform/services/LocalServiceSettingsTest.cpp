// The local-service build settings read as documented; what does not read is skipped.
#include <gtest/gtest.h>

#include "platform/services/local/LocalServiceSettings.h"

using platform::services::GeoPosition;
using platform::services::local::LocalServiceSettings;

// Feeds literal setting strings to the static parsers and checks which entries survive, then reads
// the settings compiled into this build. A malformed entry in the network list is dropped without
// losing its neighbours, whereas a malformed geolocation yields no value at all.
TEST(LocalServiceSettings, AdNetworkStates) {
  auto networks = LocalServiceSettings::ParseAdNetworks(
      " ad_vungle:unavailable, ad_applovin:failing,ad_admob:available,"
      "bad,x:broken,:failing,");
  ASSERT_EQ(networks.size(), 3u);
  EXPECT_FALSE(networks.at("ad_vungle").available);
  EXPECT_TRUE(networks.at("ad_applovin").available);
  EXPECT_TRUE(networks.at("ad_applovin").failing);
  EXPECT_FALSE(networks.at("ad_admob").failing);
  LocalServiceSettings settings;
  settings.adNetworks = networks;
  // A network with no entry in the map is reported as available.
  EXPECT_TRUE(settings.AdNetwork("ad_other").available);
}

TEST(LocalServiceSettings, Geolocation) {
  auto paris = LocalServiceSettings::ParseGeolocation("2.35, 48.85");
  ASSERT_TRUE(paris);
  EXPECT_EQ(paris->position, (GeoPosition{2.35, 48.85}));
  EXPECT_FALSE(paris->denied);
  EXPECT_TRUE(LocalServiceSettings::ParseGeolocation("denied")->denied);
  // Longitude comes first, so 200 is out of range there and 91 is out of range as a latitude;
  // "nan" must be refused although it can parse as a number.
  for (const char* bad : {"", "1", "200,0", "0,91", "a,b", "1,2,3", "nan,0"}) {
    EXPECT_FALSE(LocalServiceSettings::ParseGeolocation(bad)) << bad;
  }
}

TEST(LocalServiceSettings, BuildDefaultsRead) {
  auto settings = LocalServiceSettings::FromBuild();
  EXPECT_TRUE(settings.adNetworks.contains("ad_vungle"));
  EXPECT_LE(std::abs(settings.geolocation.position.latitude), 90);
}
