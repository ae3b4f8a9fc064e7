# Every build-time setting of the project, with its default. docs/settings.md describes them.
set(HEDGEWICK_DEVICE_PROFILE "android" CACHE STRING "Device profile the app reports: desktop, android or ios")
set_property(CACHE HEDGEWICK_DEVICE_PROFILE PROPERTY STRINGS desktop android ios)
set(HEDGEWICK_DEFAULT_DPI "160" CACHE STRING "Screen density used when the video driver cannot tell")
set(HEDGEWICK_WINDOW_WIDTH "1280" CACHE STRING "Width of the desktop window in pixels")
set(HEDGEWICK_WINDOW_HEIGHT "720" CACHE STRING "Height of the desktop window in pixels")
# The RC4 key of assets/config/Hedgewick.dat: 16 characters whose bytes, as they stand, are the
# key. The asset compiler reads it from a generated file; it is never printed or logged.
set(HEDGEWICK_CONFIG_KEY "5c1e8a03f7b29d64" CACHE STRING "Key of the enciphered configuration file (16 characters)")
set(HEDGEWICK_LOCAL_AD_NETWORKS "ad_vungle:available,ad_applovin:available,ad_admob:available" CACHE STRING
  "State of each local ad network: available, unavailable or failing")
set(HEDGEWICK_LOCAL_GEO_POSITION "4.8952,52.3702" CACHE STRING
  "Position the local geolocation reports (longitude,latitude), or denied")
set(HEDGEWICK_ANALYTICS_TRACKING_ID "UA-000000-1" CACHE STRING "Analytics property of the game (the tracking id)")
# Identities of the game at the outside services, the share-link host of private rooms and the
# source-application id of a launch from the social network (StaticSettings). The AppLovin key
# is a secret: it is handed only to the ads start-up and never printed or logged.
set(HEDGEWICK_APPLE_APP_ID "1000000000" CACHE STRING "Apple App Store id of the app")
set(HEDGEWICK_GOOGLE_PLAY_APP_ID "air.com.vodurozarorezi.hedgewick" CACHE STRING "Google Play id (Android package id) of the app")
set(HEDGEWICK_VUNGLE_APP_ID "hedgewick-local-vungle" CACHE STRING "The app's id at the Vungle video-ad network")
set(HEDGEWICK_APPLOVIN_SDK_KEY "local-applovin-sdk-key-000000000000000000000000000000000000000000000000000000000000000" CACHE STRING
  "AppLovin SDK key (86 letters, digits and hyphens; secret)")
set(HEDGEWICK_FACEBOOK_APP_ID "100000000000000" CACHE STRING "The app's Facebook application id")
set(HEDGEWICK_FACEBOOK_APP_NAMESPACE "hedgewickgame" CACHE STRING "Source-application id of a launch from Facebook")
set(HEDGEWICK_ANDROID_GCM_ID "100000000000" CACHE STRING "Google Cloud Messaging sender id")
set(HEDGEWICK_SHARE_LINK_HOST "http://localhost:8080" CACHE STRING "Web address of the private-room share links (no trailing /)")
# They reach StaticSettings through one generated source, never a command line.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/StaticSettingsIdentities.cpp CONTENT
"// Generated from the HEDGEWICK_* identity build settings.
#include <string_view>
namespace vodurozarorezi::hedgewick::settings::identities {
std::string_view AppleAppId() { return \"${HEDGEWICK_APPLE_APP_ID}\"; }
std::string_view GooglePlayAppId() { return \"${HEDGEWICK_GOOGLE_PLAY_APP_ID}\"; }
std::string_view VungleAppId() { return \"${HEDGEWICK_VUNGLE_APP_ID}\"; }
std::string_view AppLovinSdkKey() { return \"${HEDGEWICK_APPLOVIN_SDK_KEY}\"; }
std::string_view FacebookAppId() { return \"${HEDGEWICK_FACEBOOK_APP_ID}\"; }
std::string_view FacebookAppNamespace() { return \"${HEDGEWICK_FACEBOOK_APP_NAMESPACE}\"; }
std::string_view AndroidGCMId() { return \"${HEDGEWICK_ANDROID_GCM_ID}\"; }
std::string_view GoogleAnalyticsTrackerId() { return \"${HEDGEWICK_ANALYTICS_TRACKING_ID}\"; }
std::string_view ShareLinkHost() { return \"${HEDGEWICK_SHARE_LINK_HOST}\"; }
}
")
add_library(hw_static_settings_identities STATIC ${PROJECT_BINARY_DIR}/generated/StaticSettingsIdentities.cpp)
# The most coins or diamonds one inbox gift may credit (InboxMessage::MAX_GIFT_AMOUNT).
set(HEDGEWICK_MAX_GIFT_AMOUNT "1000" CACHE STRING "Highest amount one inbox gift may credit")
# The back office's own sender of inbox gifts (the id its gift command writes); the game pays a gift
# only from this sender.
set(HEDGEWICK_GIFT_SENDER_ID "system:hedgewick" CACHE STRING "User id the back office's inbox gifts come from")
# The back office the game talks to, and the local servers ./run starts beside it (server/).
set(HEDGEWICK_BACKOFFICE_URL "http://127.0.0.1:18400/" CACHE STRING "Base URL of the back-office service (ends in /)")
set(HEDGEWICK_NOTIFICATIONS_HOST "127.0.0.1" CACHE STRING "Host name of the inbox notification server")
set(HEDGEWICK_ROOM_SERVER_HOST "127.0.0.1" CACHE STRING "Host of the room server the back office names in its rooms")
set(HEDGEWICK_ROOM_SERVER_PORT "10998" CACHE STRING "Port of that room server")
# The key with which the local social login signs the identity tokens that the back office
# checks at a social registration; both sides read this one setting. A secret: never printed.
set(HEDGEWICK_SOCIAL_TOKEN_KEY "local-social-token-key-7d2c91e04b6a58f3" CACHE STRING
  "Key shared by the social login stand-in and the back office (secret)")
# The most pixels (width times height) one decoded image or ".atf" texture may have; larger ones
# are refused from their header, before anything is allocated (platform::image::PixelBudget).
set(HEDGEWICK_MAX_IMAGE_PIXELS "16777216" CACHE STRING "Most pixels one decoded image may have")
# The largest HTTP response body and the most unread bytes one TCP socket keeps; past them the
# request or the connection fails (platform::net::NetBudget).
set(HEDGEWICK_MAX_HTTP_RESPONSE_BYTES "67108864" CACHE STRING "Largest HTTP response body a request accepts")
set(HEDGEWICK_MAX_SOCKET_UNREAD_BYTES "16777216" CACHE STRING "Most bytes a TCP socket keeps unread")
# The most coins or diamonds the welcome promotion may credit (PromoXml::MAX_AMOUNT).
set(HEDGEWICK_MAX_PROMO_AMOUNT "1000" CACHE STRING "Highest amount the welcome promotion may credit")
