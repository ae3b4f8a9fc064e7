// Comparison of what the harness drew with the committed references; a mismatch writes the
// actual picture into the build folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/image/OutsideImage.h"
#include "platform/image/PixelImage.h"

namespace app_test {

// Share of pixels whose channels differ by more than 24.
inline double DifferentShare(const platform::image::PixelImage& a, const platform::image::PixelImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
  long different = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      auto p = a.At(x, y), q = b.At(x, y);
      if (std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24) ++different;
    }
  }
  return static_cast<double>(different) / (static_cast<double>(a.Width()) * a.Height());
}

inline void ExpectLooksLike(const platform::image::PixelImage& shot, const std::string& name) {
  std::string actual = std::string(HW_TEST_BINARY_DIR) + "/" + name + ".actual.png";
  auto reference =
      platform::image::OutsideImage::Load(std::string(HW_TEST_SOURCE_DIR) + "/references/" + name + ".png");
  if (!reference) {
    shot.SavePng(actual);
    FAIL() << "no reference for " << name << "; the actual picture is " << actual;
  }
  double share = DifferentShare(shot, *reference);
  if (share > 0.005) {
    shot.SavePng(actual);
    ADD_FAILURE() << name << " differs in " << share * 100 << "% of its pixels; see " << actual;
  }
}

}  // namespace app_test
