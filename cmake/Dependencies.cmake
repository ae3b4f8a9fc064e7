# Third-party packages, all from Debian (scripts/install-deps installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
if(HEDGEWICK_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HEDGEWICK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
# stb is header-only; Debian puts its headers in /usr/include/stb. Only its PNG writer and its
# rectangle packer are used: every image is decoded by libpng or libjpeg-turbo.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(hw_stb INTERFACE)
target_include_directories(hw_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
