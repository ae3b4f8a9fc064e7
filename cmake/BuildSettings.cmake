# Every build-time setting of the project, with its default. docs/settings.md describes them.
set(HEDGEWICK_DEVICE_PROFILE "android" CACHE STRING "Device profile the app reports: desktop, android or ios")
set_property(CACHE HEDGEWICK_DEVICE_PROFILE PROPERTY STRINGS desktop android ios)
set(HEDGEWICK_DEFAULT_DPI "160" CACHE STRING "Screen density used when the video driver cannot tell")
set(HEDGEWICK_WINDOW_WIDTH "1280" CACHE STRING "Width of the desktop window in pixels")
set(HEDGEWICK_WINDOW_HEIGHT "720" CACHE STRING "Height of the desktop window in pixels")
