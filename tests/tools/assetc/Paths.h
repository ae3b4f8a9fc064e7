// Where the tests of the asset compiler find the sources and the built tree.
#pragma once

#include <filesystem>

namespace tools::assetc::test {

inline std::filesystem::path AppDir() { return HW_APP_DIR; }
inline std::filesystem::path AssetsDir() { return std::filesystem::path(HW_APP_DIR) / "assets"; }
inline std::filesystem::path SourceDir() { return HW_ASSETS_SRC; }
inline std::filesystem::path OutputDir() { return HW_TEST_BINARY_DIR; }

}  // namespace tools::assetc::test
