// Armature posing, display-list order, event delivery and disposal.
#include "platform/skeleton/Armature.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Trace.h"
#include "platform/skeleton/AnimationCache.h"
#include "platform/skeleton/AnimationEvent.h"

namespace platform::skeleton {
namespace {
const std::string EMPTY_NAME;
}  // namespace

Armature::Armature(std::shared_ptr<SkeletonData> skeletonData, std::shared_ptr<const ArmatureData> armatureData,
                   bool isLight)
    : skeleton(std::move(skeletonData)),
      data(std::move(armatureData)),
      light(isLight),
      sprite(std::make_shared<display::Sprite>()),
      animation(*this) {
  sprite->name = data->name;
  bones.reserve(data->bones.size());
  for (std::size_t i = 0; i < data->bones.size(); ++i) {
    // The aliasing shared_ptr points at one bone but shares ownership of the whole armature data,
    // so a bone held by other code keeps that data alive. The parent lookup by index needs parents
    // to come first in the data.
    const BoneData& b = data->bones[i];
    bones.push_back(std::make_shared<Bone>(this, std::shared_ptr<const BoneData>(data, &b), static_cast<int>(i),
                                           b.parentIndex >= 0 ? bones[b.parentIndex].get() : nullptr));
  }
  boneMatrices.resize(bones.size());
  for (const SlotData& s : data->slots) {
    Bone* bone = bones[s.boneIndex].get();
    slots.push_back(std::make_shared<Slot>(this, s, bone));
    // Several slots may sit on one bone; the bone refers to the first in data order.
    if (!bone->slot) bone->slot = slots.back().get();
  }
  pose.Reset(*data);
}

// Other code may still hold bones, so each one copies its matrix out of the array and drops its
// pointer to this armature before the array goes.
Armature::~Armature() {
  for (const auto& b : bones)
    if (b) b->Detach();
}

std::vector<std::shared_ptr<Bone>> Armature::Bones() const {
  std::vector<std::shared_ptr<Bone>> list;
  for (const auto& b : bones) {
    if (!b) continue;
    // Handing out a bone makes its global components current and has them refreshed at later
    // poses; bones nobody asked for are spared that work.
    b->Watch();
    list.push_back(b);
  }
  return list;
}

std::shared_ptr<Bone> Armature::GetBone(const std::string& name) const {
  for (const auto& b : bones) {
    if (b && b->Name() == name) {
      b->Watch();
      return b;
    }
  }
  return nullptr;
}

std::vector<std::shared_ptr<Slot>> Armature::Slots() const {
  std::vector<std::shared_ptr<Slot>> list;
  for (const auto& s : slots)
    if (s) list.push_back(s);
  return list;
}

std::shared_ptr<Slot> Armature::GetSlot(const std::string& name) const {
  for (const auto& s : slots)
    if (s && s->Name() == name) return s;
  return nullptr;
}

// Removed entries are set to null, never erased, because bones, slots, matrices and poses are all
// matched by data index. Returns false for null, for a bone of another armature and after
// disposal.
bool Armature::RemoveBone(const Bone* bone) {
  if (light) throw std::logic_error("skeleton: bones of a light armature cannot be removed");
  if (!bone || bone->armature != this || disposed) return false;
  std::vector<bool> gone(bones.size(), false);
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (!bones[i]) continue;
    const int parent = data->bones[i].parentIndex;
    // One forward pass finds the whole subtree, since a parent's mark is set before its children
    // are reached. With bones 0, 1 (parent 0) and 2 (parent 1), removing bone 1 marks 1 and 2 and
    // leaves 0.
    gone[i] = bones[i].get() == bone || (parent >= 0 && gone[parent]);
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] && gone[data->slots[i].boneIndex]) {
      slots[i]->Release();
      slots[i].reset();
    }
  }
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (gone[i]) {
      bones[i]->Detach();
      bones[i].reset();
    }
  }
  displayListDirty = true;
  poseDirty = true;
  // Poses at once, so the display list reflects the removal without waiting for the next advance.
  UpdatePose();
  return true;
}

void Armature::UpdatePose() {
  if (disposed) return;
  ApplyPose(animation.ComputePose(pose));
}

void Armature::ApplyPose(const AnimationCache::Frame* cached) {
  // Cached matrices contain no offsets, and an offset also moves the bone's children, so a single
  // remaining bone with an offset sends the entire armature through the live calculation.
  const bool useCache =
      cached && std::all_of(bones.begin(), bones.end(), [](const auto& b) { return !b || b->offset == Transform{}; });
  for (std::size_t i = 0; i < bones.size(); ++i) {
    Bone* bone = bones[i].get();
    if (!bone) continue;
    if (useCache) {
      boneMatrices[i] = cached->boneMatrices[i];
      // The cache already holds the components, so a watched bone copies them instead of
      // decomposing its matrix again.
      if (bone->watched) bone->global = cached->boneGlobals[i];
      continue;
    }
    const BoneData& d = data->bones[i];
    const Transform local = d.transform.Plus(pose.bones[i]).Plus(bone->offset);
    // The parent's entry was already renewed in this loop, so offsets carry down the chain.
    boneMatrices[i] =
        Bone::ComputeGlobalMatrix(d, local, d.parentIndex >= 0 ? &boneMatrices[d.parentIndex] : nullptr, nullptr);
    if (bone->watched) bone->UpdateGlobal();
  }
  // Slots that the pose does not key are left as they are.
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && pose.slotKeyed[i]) slots[i]->Apply(pose.slots[i]);
  // Comes after the slots took their pose, because the rebuild asks each slot for the display it
  // shows now.
  if (displayListDirty) RebuildDisplayList();
  for (const auto& s : slots)
    if (s) s->UpdateDisplay();
  poseDirty = false;
}

// Puts the shown slot displays in draw order. Objects that game code added to the display keep
// their place directly below the slot display that followed them (or on top, after all of them).
void Armature::RebuildDisplayList() {
  displayListDirty = false;
  // Holds every display a slot can show, hidden ones included; any child outside this set was
  // added by other code and must be kept.
  std::unordered_set<const display::DisplayObject*> own;
  for (const auto& s : slots)
    if (s)
      for (const auto& d : s->DisplayList()) own.insert(d.get());
  std::vector<std::shared_ptr<display::DisplayObject>> wanted;
  std::unordered_set<const display::DisplayObject*> shown;
  for (int index : pose.drawOrder) {
    if (index < 0 || index >= static_cast<int>(slots.size()) || !slots[index]) continue;
    // A display object can stand in the list only once, so if two slots show the same one, the
    // first in draw order places it.
    if (auto d = slots[index]->Display(); d && shown.insert(d.get()).second) wanted.push_back(std::move(d));
  }
  // Foreign children grouped by the next shown slot display in the current order.
  std::unordered_map<const display::DisplayObject*, std::vector<std::shared_ptr<display::DisplayObject>>> before;
  std::vector<std::shared_ptr<display::DisplayObject>> pending, target;
  for (const auto& child : sprite->Children()) {
    // With children A, X, B, Y, where A and B belong to slots, X is grouped under B and Y stays
    // pending. A new draw order of B, A then gives X, B, A, Y. A slot display about to be hidden
    // does not end a group: what is pending moves on to the next shown one.
    if (!own.count(child.get())) {
      pending.push_back(child);
    } else if (shown.count(child.get())) {
      auto& group = before[child.get()];
      group.insert(group.end(), pending.begin(), pending.end());
      pending.clear();
    }
  }
  for (const auto& d : wanted) {
    auto it = before.find(d.get());
    if (it != before.end()) target.insert(target.end(), it->second.begin(), it->second.end());
    target.push_back(d);
  }
  target.insert(target.end(), pending.begin(), pending.end());
  if (target == sprite->Children()) return;
  // Walks a copy, because removing a child changes the sprite's own list.
  for (const auto& child : std::vector(sprite->Children()))
    if (own.count(child.get()) && !shown.count(child.get())) sprite->RemoveChild(child.get());
  // Fills positions from the bottom up, so everything below i is already final and a child found
  // in the right place is left alone.
  for (std::size_t i = 0; i < target.size(); ++i) {
    const int index = static_cast<int>(i);
    if (index < sprite->NumChildren() && sprite->GetChildAt(index) == target[i]) continue;
    if (target[i]->Parent() == sprite.get()) {
      sprite->SetChildIndex(target[i].get(), index);
    } else {
      sprite->AddChildAt(target[i], index);
    }
  }
}

// The order matters: the play head moves first, then the pose is made, then shown child armatures
// advance, and events go out last, when listeners see the finished state.
void Armature::AdvanceTime(double seconds) {
  if (disposed) return;
  passed.clear();
  animation.Advance(seconds, passed);
  if (animation.NeedsPose() || poseDirty) {
    // The pose is made over the draw order before it, kept aside to compare.
    std::swap(previousOrder, pose.drawOrder);
    const AnimationCache::Frame* cached = animation.ComputePose(pose);
    // Compares contents, so a new pose with the same order does not cause a rebuild.
    if (previousOrder != pose.drawOrder) displayListDirty = true;
    ApplyPose(cached);
  }
  for (const auto& s : slots)
    if (s)
      if (Armature* child = s->ShownChild()) child->AdvanceTime(seconds);
  if (!passed.empty()) DeliverPassed();
}

void Armature::DeliverPassed() {
  const AnimationState* state = animation.LastAnimationState().get();
  const std::string& animationName = state ? state->Name() : EMPTY_NAME;
  // The outer delivery is still iterating over its list, so the nested call works from a local
  // copy, and passed is free again if a listener advances once more.
  if (inDelivery) {  // a listener advanced this armature while its events were being delivered
    const auto list = passed;
    passed.clear();
    Deliver(list, animationName);
    return;
  }
  // The swap hands over the filled list and leaves the emptied one for collecting, so neither
  // gives up its memory.
  std::swap(passed, delivering);
  inDelivery = true;
  Deliver(delivering, animationName);
  inDelivery = false;
  delivering.clear();
}

void Armature::Deliver(const std::vector<AnimationState::Passed>& list, const std::string& animationName) {
  auto keepAlive = weak_from_this().lock();
  for (const auto& p : list) {
    // Checked before each event, because a listener may dispose the armature; the events after
    // that are dropped.
    if (disposed) return;
    if (HasEventListener(*p.type)) Dispatch(p, animationName);
  }
}

void Armature::Dispatch(const AnimationState::Passed& p, const std::string& animationName) {
  const std::string& eventName = p.eventName ? *p.eventName : EMPTY_NAME;
  // Refilling the shared event now would change it under the listeners that are still handling it,
  // so a nested event gets its own object.
  if (eventInUse) {  // a listener's own advance of this armature: the outer event stays as it is
    AnimationEvent nested(*p.type, animationName, eventName);
    nested.armature = this;
    DispatchEvent(nested);
    return;
  }
  // Refill refuses an event that a listener stopped or prevented, and a fresh one then takes its
  // place.
  if (!event || !event->Refill(*p.type, animationName, eventName))
    event = std::make_unique<AnimationEvent>(*p.type, animationName, eventName);
  event->armature = this;
  eventInUse = true;
  DispatchEvent(*event);
  eventInUse = false;
}

std::shared_ptr<AnimationCache> Armature::EnableAnimationCache(double frameRate) {
  if (disposed || !skeleton) return nullptr;
  cache = skeleton->Cache(data->name, frameRate);
  poseDirty = true;
  return cache;
}

void Armature::Dispose() {
  if (disposed) return;
  // Set before anything is released, so a call that comes back here returns at once, and
  // advancing, posing and delivery stop.
  disposed = true;
  RemoveAllEventListeners();
  for (auto& s : slots)
    if (s) s->Release();
  sprite->RemoveFromParent();
  sprite->Dispose();
  cache.reset();
}

}  // namespace platform::skeleton
