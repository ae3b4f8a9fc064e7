// Armature building: bones and slots from data, images from atlases, child armatures by name.
#include "platform/skeleton/SkeletonFactory.h"

#include <algorithm>

#include "platform/core/Trace.h"

namespace platform::skeleton {
namespace {

// Replaces the value in place when the name is taken, so the entry keeps its position in the
// search order; a new name goes to the end. Names therefore stay unique in the list.
template <class T>
void Put(std::vector<std::pair<std::string, std::shared_ptr<T>>>& list, const std::string& name, std::shared_ptr<T> v) {
  for (auto& [n, value] : list) {
    if (n == name) {
      value = std::move(v);
      return;
    }
  }
  list.emplace_back(name, std::move(v));
}

template <class T>
std::shared_ptr<T> Get(const std::vector<std::pair<std::string, std::shared_ptr<T>>>& list, const std::string& name) {
  for (const auto& [n, value] : list)
    if (n == name) return value;
  return nullptr;
}

template <class T>
void Drop(std::vector<std::pair<std::string, std::shared_ptr<T>>>& list, const std::string& name) {
  std::erase_if(list, [&](const auto& e) { return e.first == name; });
}

}  // namespace

void SkeletonFactory::AddSkeletonData(std::shared_ptr<SkeletonData> data, const std::string& name) {
  if (disposed || !data) return;
  Put(skeletons, name, std::move(data));
}

std::shared_ptr<SkeletonData> SkeletonFactory::GetSkeletonData(const std::string& name) const {
  return Get(skeletons, name);
}

void SkeletonFactory::RemoveSkeletonData(const std::string& name) { Drop(skeletons, name); }

void SkeletonFactory::AddTextureAtlas(std::shared_ptr<display::TextureAtlas> atlas, const std::string& name) {
  if (disposed || !atlas) return;
  Put(atlases, name, std::move(atlas));
}

std::shared_ptr<display::TextureAtlas> SkeletonFactory::GetTextureAtlas(const std::string& name) const {
  return Get(atlases, name);
}

void SkeletonFactory::RemoveTextureAtlas(const std::string& name) { Drop(atlases, name); }

std::shared_ptr<Armature> SkeletonFactory::BuildArmature(const std::string& armatureName,
                                                         const std::string& skeletonName,
                                                         const std::string& atlasName) {
  return Build(armatureName, skeletonName, atlasName, false, 0);
}

std::shared_ptr<Armature> SkeletonFactory::BuildLightArmature(const std::string& armatureName,
                                                              const std::string& skeletonName,
                                                              const std::string& atlasName) {
  return Build(armatureName, skeletonName, atlasName, true, 0);
}

// The set remembers each line for the factory's lifetime, so a build that fails again and again
// with the same message is reported once.
void SkeletonFactory::TraceOnce(const std::string& line) {
  if (traced.insert(line).second) core::Trace(line);
}

std::shared_ptr<display::Texture> SkeletonFactory::FindTexture(const std::string& region,
                                                               const std::string& atlasName) {
  // A given atlas name limits the search to that atlas, with no fallback to the others. With an
  // empty name the first atlas that has the region wins.
  for (const auto& [name, atlas] : atlases) {
    if (!atlasName.empty() && name != atlasName) continue;
    if (auto texture = atlas->GetTexture(region)) return texture;
  }
  return nullptr;
}

// Builds one armature and, through recursion, the child armatures its displays name. Depth is 0
// for a caller's request and grows by one per level; the light flag and the atlas name pass down
// unchanged.
std::shared_ptr<Armature> SkeletonFactory::Build(const std::string& armatureName, const std::string& skeletonName,
                                                 const std::string& atlasName, bool light, int depth) {
  if (disposed) {
    TraceOnce("skeleton: a released factory cannot build \"" + armatureName + "\"");
    return nullptr;
  }
  // The budget is refilled only at the top level, so the whole tree of children draws on one
  // count. If each level shows the next one twice, ten levels make 1023 armatures and fit, while
  // eleven would need 2047 and run out.
  if (depth == 0) buildBudget = MAX_BUILT;
  if (--buildBudget < 0) {
    TraceOnce("skeleton: building \"" + armatureName + "\" makes too many child armatures");
    return nullptr;
  }
  // The parser rejects loops within one file, but a child can also be found in other skeleton data
  // and lead back from there. This limit ends such a chain: depths 0 to 16 build, depth 17 does
  // not.
  if (depth > MAX_NESTING) {
    TraceOnce("skeleton: child armatures nest too deep at \"" + armatureName + "\"");
    return nullptr;
  }
  std::shared_ptr<SkeletonData> skeleton;
  std::shared_ptr<const ArmatureData> data;
  for (const auto& [name, s] : skeletons) {
    if (!skeletonName.empty() && name != skeletonName) continue;
    // The assignment is the test: a miss leaves data null and the search goes on. The matching
    // skeleton is kept too, because the armature is built with it and children are looked up in it
    // first.
    if ((data = s->Armature(armatureName))) {
      skeleton = s;
      break;
    }
  }
  if (!data) {
    TraceOnce("skeleton: no armature \"" + armatureName + "\"" +
              (skeletonName.empty() ? std::string() : " in \"" + skeletonName + "\""));
    return nullptr;
  }
  auto armature = std::make_shared<Armature>(skeleton, data, light);
  // Relies on the new armature having its slots in the same order and number as the data.
  for (std::size_t i = 0; i < data->slots.size(); ++i) {
    Slot& slot = *armature->slots[i];
    const auto& displays = data->slots[i].displays;
    for (std::size_t j = 0; j < displays.size(); ++j) {
      const DisplayData& d = displays[j];
      if (d.type == DisplayData::Type::Image) {
        auto texture = FindTexture(d.name, atlasName);
        if (!texture) {
          TraceOnce("skeleton: armature \"" + data->name + "\": no atlas region \"" + d.name + "\"");
          // A missing image only leaves display index j unset. Later displays keep their own
          // indices, so the display indices in the keyframes still match.
          continue;
        }
        auto image = std::make_shared<display::Image>(texture);
        image->name = d.name;
        slot.Init(static_cast<int>(j), image, nullptr);
      } else {
        std::shared_ptr<Armature> child;
        // A child defined in the same skeleton data wins over one of that name elsewhere. Build
        // selects by registered name, so the loop finds the name this data is kept under. Other
        // children are searched in all skeletons.
        if (skeleton->Armature(d.name)) {
          for (const auto& [name, s] : skeletons)
            if (s == skeleton) child = Build(d.name, name, atlasName, light, depth + 1);
        } else {
          child = Build(d.name, "", atlasName, light, depth + 1);
        }
        if (child) slot.Init(static_cast<int>(j), child->Display(), child);
      }
    }
  }
  // Runs once the displays are in place. Children went through the same two steps in their own
  // Build call, so each has already started its own default animation.
  armature->UpdatePose();
  if (!data->defaultAnimation.empty()) armature->GetAnimation().GotoAndPlay(data->defaultAnimation);
  return armature;
}

std::shared_ptr<display::Image> SkeletonFactory::GetTextureDisplay(const std::string& regionName,
                                                                   const std::string& atlasName) {
  auto texture = FindTexture(regionName, atlasName);
  if (!texture) return nullptr;
  auto image = std::make_shared<display::Image>(texture);
  image->name = regionName;
  return image;
}

std::vector<std::string> SkeletonFactory::ArmatureNames(const std::string& skeletonName) const {
  std::vector<std::string> names;
  for (const auto& [name, s] : skeletons) {
    if (!skeletonName.empty() && name != skeletonName) continue;
    for (auto& n : s->ArmatureNames()) names.push_back(std::move(n));
  }
  return names;
}

// The flag makes later Add and Build calls do nothing, and the emptied lists make the lookups
// return null.
void SkeletonFactory::Dispose() {
  disposed = true;
  skeletons.clear();
  atlases.clear();
}

}  // namespace platform::skeleton
