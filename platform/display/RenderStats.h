// What one frame cost the renderer.
#pragma once

namespace platform::display {

struct RenderStats {
  int drawCalls = 0;
  int quads = 0;  // quads and triangle pairs sent (a triangle counts half)
  int textureSwitches = 0;
  int culled = 0;  // objects skipped because their bounds lay outside the viewport
  int filterPasses = 0;
};

}  // namespace platform::display
