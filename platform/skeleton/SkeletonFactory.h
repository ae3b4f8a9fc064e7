// Builds armatures by name from skeleton data and texture atlases kept under names ("skeleton",
// "texture"). Data and atlases are shared: the factory and every armature it built hold them, and
// they go when the last holder lets go. A factory is used through a shared_ptr; pools key on its
// identity.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/TextureAtlas.h"
#include "platform/skeleton/Armature.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {

class SkeletonFactory {
 public:
  SkeletonFactory() = default;
  SkeletonFactory(const SkeletonFactory&) = delete;
  SkeletonFactory& operator=(const SkeletonFactory&) = delete;

  void AddSkeletonData(std::shared_ptr<SkeletonData> data, const std::string& name = "skeleton");
  std::shared_ptr<SkeletonData> GetSkeletonData(const std::string& name = "skeleton") const;
  void RemoveSkeletonData(const std::string& name);
  // Adding under a name in use replaces that atlas (without disposing it).
  void AddTextureAtlas(std::shared_ptr<display::TextureAtlas> atlas, const std::string& name = "texture");
  std::shared_ptr<display::TextureAtlas> GetTextureAtlas(const std::string& name = "texture") const;
  // Forgets the atlas without disposing it (armatures built before keep their images).
  void RemoveTextureAtlas(const std::string& name);

  // Builds by armature name; an empty skeleton or atlas name searches all in the order added.
  // nullptr (with a trace) for an unknown name or after Dispose.
  std::shared_ptr<Armature> BuildArmature(const std::string& armatureName, const std::string& skeletonName = "",
                                          const std::string& atlasName = "");
  std::shared_ptr<Armature> BuildLightArmature(const std::string& armatureName, const std::string& skeletonName = "",
                                               const std::string& atlasName = "");
  // An image of an atlas region, nullptr when no atlas has it.
  std::shared_ptr<display::Image> GetTextureDisplay(const std::string& regionName, const std::string& atlasName = "");
  // Armature names of one skeleton data, or of all in the order added.
  std::vector<std::string> ArmatureNames(const std::string& skeletonName = "") const;

  // Drops the data and atlases; idempotent. Armatures built before keep what they use.
  void Dispose();
  bool IsDisposed() const { return disposed; }

 private:
  static constexpr int MAX_NESTING = 16;
  // Armatures one build may make, child armatures included (nested data can multiply them).
  static constexpr int MAX_BUILT = 1024;
  std::shared_ptr<Armature> Build(const std::string& armatureName, const std::string& skeletonName,
                                  const std::string& atlasName, bool light, int depth);
  std::shared_ptr<display::Texture> FindTexture(const std::string& region, const std::string& atlasName);
  void TraceOnce(const std::string& line);

  std::vector<std::pair<std::string, std::shared_ptr<SkeletonData>>> skeletons;
  std::vector<std::pair<std::string, std::shared_ptr<display::TextureAtlas>>> atlases;
  std::set<std::string> traced;
  int buildBudget = 0;
  bool disposed = false;
};

}  // namespace platform::skeleton
