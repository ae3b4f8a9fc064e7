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
