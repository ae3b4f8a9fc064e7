// Offscreen textures drawn through the stage view's painter.
#include "platform/display/RenderTexture.h"

#include "platform/core/Trace.h"
#include "platform/display/StageView.h"
#include "platform/display/detail/RenderTarget.h"

namespace platform::display {
namespace {
// Folds no stage view, no painter and no GL context into one null, so callers test a single
// pointer.
Painter* GpuPainter() {
  auto* host = StageView::getInstance();
  Painter* p = host ? host->GetPainter() : nullptr;
  return p && p->HasGpu() ? p : nullptr;
}
}  // namespace

RenderTexture::RenderTexture(double width, double height, double scale) {
  // Zero is treated like a negative scale. The stage's factor is read once, here, and 1 stands in
  // when there is no stage view.
  if (scale <= 0) {
    auto* host = StageView::getInstance();
    scale = host ? host->ContentScaleFactor() : 1;
  }
  texture = detail::MakeRenderTarget(width, height, scale);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::Draw(DisplayObject& object, const Matrix* matrix, double alpha, bool clear) {
  Painter* p = GpuPainter();
  if (!p) {
    core::Trace("display: RenderTexture.Draw needs a GL context");
    return;
  }
  p->DrawToTarget(texture, object, matrix, alpha, clear);
}

void RenderTexture::Clear(std::uint32_t color, double alpha) {
  // Unlike Draw, this does nothing without a trace when there is no GL context.
  if (Painter* p = GpuPainter()) p->ClearTarget(texture, color, alpha);
}

// The pointer itself stays set, so Width, Height and GetTexture still have an object to reach
// afterwards.
void RenderTexture::Dispose() { texture->Dispose(); }

}  // namespace platform::display
