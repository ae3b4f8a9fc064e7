// Feeds arbitrary text to the skeleton reader and builds every armature of what reads, full and
// light, over an atlas with a region for each image the data names; then plays each animation
// for a while, with and without the shared pose cache: nothing may crash, hang or run away.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Trace.h"
#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/SkeletonFactory.h"

namespace {

using namespace platform::skeleton;
using platform::display::Texture;
using platform::display::TextureAtlas;

constexpr std::size_t MAX_ARMATURES = 8;
constexpr std::size_t MAX_ANIMATIONS = 8;

std::shared_ptr<TextureAtlas> AtlasFor(const SkeletonData& data) {
  static auto page = Texture::FromImage(platform::image::PixelImage(64, 64));
  auto atlas = std::make_shared<TextureAtlas>(page);
  std::set<std::string> names;
  for (const auto& armature : data.Armatures())
    for (const auto& slot : armature->slots)
      for (const auto& display : slot.displays)
        if (display.type == DisplayData::Type::Image && names.size() < 256) names.insert(display.name);
  for (const auto& name : names) atlas->AddRegion(name, {0, 0, 8, 8});
  return atlas;
}

void Play(Armature& armature, bool cached) {
  if (cached) armature.EnableAnimationCache(24);
  auto names = armature.GetAnimation().AnimationNames();
  names.resize(std::min(names.size(), MAX_ANIMATIONS));
  for (const auto& name : names) {
    armature.GetAnimation().GotoAndPlay(name);
    for (int step = 0; step < 4; ++step) armature.AdvanceTime(0.25);
    armature.GetAnimation().GotoAndStopByProgress(name, 0.5);
    armature.UpdatePose();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::core::SetTraceSink([](std::string_view) {}), true);
  (void)quiet;
  auto parsed = SkeletonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed) return 0;
  auto factory = std::make_shared<SkeletonFactory>();
  factory->AddSkeletonData(parsed.Value());
  factory->AddTextureAtlas(AtlasFor(*parsed.Value()));
  auto names = factory->ArmatureNames();
  names.resize(std::min(names.size(), MAX_ARMATURES));
  for (const auto& name : names) {
    for (bool light : {false, true}) {
      auto armature = light ? factory->BuildLightArmature(name) : factory->BuildArmature(name);
      if (!armature) continue;
      Play(*armature, light);
      armature->Dispose();
    }
  }
  factory->Dispose();
  return 0;
}
