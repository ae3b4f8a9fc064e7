// Keyframe sampling of bone, slot and draw-order timelines.
#include "platform/skeleton/Pose.h"

#include <algorithm>
#include <numeric>

namespace platform::skeleton {
namespace {

// Index of the last frame at or before time (0 when time lies before the first).
template <class Frame>
std::size_t FrameAt(const std::vector<Frame>& frames, double time) {
  // upper_bound finds the first frame later than time, and the one before it is wanted: with
  // frames at 0, 0.5 and 1, time 0.5 lands on index 2 and gives 1. This needs frames in ascending
  // time order.
  auto it = std::upper_bound(frames.begin(), frames.end(), time, [](double t, const Frame& f) { return t < f.time; });
  return it == frames.begin() ? 0 : static_cast<std::size_t>(it - frames.begin()) - 1;
}

// Eased progress from frame i to the next one, or 0 when the frame holds.
template <class Frame>
double Progress(const std::vector<Frame>& frames, std::size_t i, double time, bool tween) {
  // The last frame and a time before the first frame both hold, so a result above 0 also proves
  // that frame i + 1 exists.
  if (!tween || i + 1 >= frames.size() || time <= frames[i].time) return 0;
  const double span = frames[i + 1].time - frames[i].time;
  return frames[i].tween.Apply((time - frames[i].time) / span);
}

std::uint32_t MixColor(std::uint32_t from, std::uint32_t to, double w) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    // Adding 0.5 makes the cast round, so halfway from 0 to 255 gives 128. The clamp keeps the
    // channel within its byte when w lies outside 0..1.
    const auto c = static_cast<std::uint32_t>(std::clamp(a + (b - a) * w + 0.5, 0.0, 255.0));
    out |= c << shift;
  }
  return out;
}

}  // namespace

void Pose::Reset(const ArmatureData& armature) {
  bones.assign(armature.bones.size(), Transform{});
  slots.resize(armature.slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const SlotData& s = armature.slots[i];
    slots[i] = {s.displayIndex, s.color, s.alpha, s.visible};
  }
  slotKeyed.assign(armature.slots.size(), false);
  drawOrder.resize(armature.slots.size());
  std::iota(drawOrder.begin(), drawOrder.end(), 0);
}

void Pose::Sample(const ArmatureData& armature, const AnimationData& animation, double time, bool tween) {
  // Starting from the setup pose keeps bones and slots without a timeline from carrying over
  // values of an earlier sample.
  Reset(armature);
  for (const BoneTimeline& t : animation.bones) {
    const std::size_t i = FrameAt(t.frames, time);
    const double p = Progress(t.frames, i, time, tween);
    bones[t.boneIndex] = p > 0 ? t.frames[i].offset.Lerp(t.frames[i + 1].offset, p) : t.frames[i].offset;
  }
  for (const SlotTimeline& t : animation.slots) {
    const std::size_t i = FrameAt(t.frames, time);
    const SlotFrame& f = t.frames[i];
    SlotPose& s = slots[t.slotIndex];
    slotKeyed[t.slotIndex] = true;
    // Display index and visibility step at the keyframe; only color and alpha are mixed below.
    s = {f.displayIndex, f.color, f.alpha, f.visible};
    const double p = Progress(t.frames, i, time, tween);
    if (p > 0) {
      const SlotFrame& n = t.frames[i + 1];
      s.color = MixColor(f.color, n.color, p);
      s.alpha = f.alpha + (n.alpha - f.alpha) * p;
    }
  }
  // Before its first frame the draw order stays as Reset left it, whereas bones and slots already
  // take their first frame's values.
  if (!animation.drawOrder.empty() && time >= animation.drawOrder.front().time)
    drawOrder = animation.drawOrder[FrameAt(animation.drawOrder, time)].order;
}

void Pose::BlendTowards(const Pose& to, double weight) {
  for (std::size_t i = 0; i < bones.size() && i < to.bones.size(); ++i) bones[i] = bones[i].Lerp(to.bones[i], weight);
  slots = to.slots;
  slotKeyed = to.slotKeyed;
  drawOrder = to.drawOrder;
}

void Pose::BlendFrom(const Pose& from, double weight) {
  // Lerp starts at the other pose, so weight 1 leaves this one as it is. Slots and draw order are
  // already the target's and stay untouched.
  for (std::size_t i = 0; i < bones.size() && i < from.bones.size(); ++i)
    bones[i] = from.bones[i].Lerp(bones[i], weight);
}

}  // namespace platform::skeleton
