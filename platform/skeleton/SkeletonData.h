// Immutable skeleton data shared by every armature built from it: armatures with their bones,
// slots, displays and animations, read from the JSON format of docs/skeleton-format.md.
// Angles are radians and times seconds here; the file's degrees and frames are converted on load.
//
// Sections: displays, bones, slots | animation timelines | armature | skeleton
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/JsonValue.h"
#include "platform/core/Result.h"
#include "platform/skeleton/Transform.h"
#include "platform/skeleton/Tween.h"

namespace platform::skeleton {

class AnimationCache;

// --- displays, bones, slots ---
struct DisplayData {
  enum class Type { Image, Armature };
  Type type = Type::Image;
  std::string name;  // atlas region or armature name
  Transform transform;
  double pivotX = 0;
  double pivotY = 0;
};

struct BoneData {
  std::string name;
  std::string parent;    // empty for a root bone
  int parentIndex = -1;  // always below the bone's own index
  Transform transform;
  bool inheritTranslation = true;
  bool inheritRotation = true;
  bool inheritScale = true;
};

struct SlotData {
  std::string name;
  std::string bone;
  int boneIndex = 0;
  int displayIndex = 0;  // -1: nothing shown
  std::uint32_t color = 0xFFFFFF;
  double alpha = 1;
  bool visible = true;
  std::vector<DisplayData> displays;
};

// --- animation timelines (times in seconds from the animation's start) ---
struct BoneFrame {
  double time = 0;
  Transform offset;  // added to the setup pose (scales multiply)
  Tween tween;
};

struct BoneTimeline {
  int boneIndex = 0;
  std::vector<BoneFrame> frames;
};

// Values a slot frame left out hold the slot's setup values.
struct SlotFrame {
  double time = 0;
  int displayIndex = 0;
  std::uint32_t color = 0xFFFFFF;
  double alpha = 1;
  bool visible = true;
  Tween tween;
};

struct SlotTimeline {
  int slotIndex = 0;
  std::vector<SlotFrame> frames;
};

struct DrawOrderFrame {
  double time = 0;
  std::vector<int> order;  // slot indices, back to front
};

struct FrameEventData {
  double time = 0;
  int frame = 0;
  std::string name;
};

struct AnimationData {
  std::string name;
  int duration = 0;  // frames
  double frameRate = 24;
  double totalTime = 0;  // seconds
  int playTimes = 1;     // 0: endless
  double fadeInTime = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<DrawOrderFrame> drawOrder;
  std::vector<FrameEventData> events;  // in time order
};

// --- armature ---
struct ArmatureData {
  std::string name;
  double frameRate = 24;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::shared_ptr<const AnimationData>> animations;
  std::string defaultAnimation;

  int BoneIndex(std::string_view boneName) const;
  int SlotIndex(std::string_view slotName) const;
  std::shared_ptr<const AnimationData> Animation(std::string_view animationName) const;
};

// --- skeleton ---
class SkeletonData {
 public:
  static constexpr int VERSION = 1;

  // Reads and checks a whole file; the error names the armature and element at fault.
  static core::Result<std::shared_ptr<SkeletonData>> Parse(std::string_view json);
  // The same checks on a file the loader has parsed already.
  static core::Result<std::shared_ptr<SkeletonData>> Parse(const codec::JsonValue& root);

  std::shared_ptr<const ArmatureData> Armature(std::string_view name) const;
  std::vector<std::string> ArmatureNames() const;
  const std::vector<std::shared_ptr<const ArmatureData>>& Armatures() const { return armatures; }

  // The pose cache of an armature at a frame rate, shared by every armature built from this
  // data; made at first request.
  std::shared_ptr<AnimationCache> Cache(const std::string& armatureName, double frameRate);

  explicit SkeletonData(std::vector<std::shared_ptr<const ArmatureData>> armatures);
  ~SkeletonData();

 private:
  std::vector<std::shared_ptr<const ArmatureData>> armatures;
  struct CacheEntry {
    std::string armature;
    double frameRate;
    std::shared_ptr<AnimationCache> cache;
  };
  std::vector<CacheEntry> caches;
};

}  // namespace platform::skeleton
