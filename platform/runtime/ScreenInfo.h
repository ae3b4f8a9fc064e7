// The screen as the game sees it: full-screen size in device pixels and the density.
#pragma once

namespace platform::runtime {

struct ScreenInfo {
  int width = 0;
  int height = 0;
  double dpi = 160;

  bool IsLandscape() const { return width >= height; }
};

}  // namespace platform::runtime
