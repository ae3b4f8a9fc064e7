// Reads the JSON skeleton format and checks it completely before anything is used.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "platform/skeleton/SkeletonData.h"

namespace platform::skeleton {
namespace {

using Json = codec::JsonValue;

// Thrown by Where::Fail from any depth of the reading code and turned into a failed Result in
// Parse, so the readers between them need no error returns.
struct BadData : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The path of the element being read, for error messages.
struct Where {
  std::string text;
  [[noreturn]] void Fail(const std::string& what) const { throw BadData(text.empty() ? what : text + ": " + what); }
  // Returns a longer path and leaves this one unchanged, so one Where can serve many children. Two
  // steps give texts such as: armature "hero": bone "arm": is defined twice.
  Where Then(const std::string& part) const { return {text.empty() ? part : text + ": " + part}; }
};

// Radians per degree: multiplying converts the file's angles, dividing converts back.
constexpr double DEG = std::numbers::pi / 180;
constexpr double MAX_SECONDS = 3600;

// A member; absent when it is missing or null.
Json Find(const Json& o, const char* key) {
  Json v = o[key];
  // An explicit null becomes the absent value, which tests false. Every reader below then treats a
  // null member like one left out and uses its fallback.
  return v.IsNull() ? Json() : v;
}

double Number(const Json& o, const char* key, double fallback, const Where& w) {
  const Json v = Find(o, key);
  if (!v) return fallback;
  if (!v.IsNumber()) w.Fail(std::string("\"") + key + "\" must be a number");
  const double d = v.Number();
  // Not-a-number would pass later checks such as "<= 0", since each comparison with it is false,
  // so it is stopped here for all numeric members.
  if (!std::isfinite(d)) w.Fail(std::string("\"") + key + "\" must be finite");
  return d;
}

// The range applies to values in the file only; the fallback is returned unchecked. Callers use
// this to pass a fallback below min, such as -1, as a mark for a missing member. The upper bound
// also keeps the cast to int lossless.
int Integer(const Json& o, const char* key, int fallback, const Where& w, int min) {
  const Json v = Find(o, key);
  if (!v) return fallback;
  if (!v.IsInteger()) w.Fail(std::string("\"") + key + "\" must be an integer");
  const auto i = v.Integer(std::numeric_limits<std::int64_t>::max());
  if (i < min || i > 1'000'000) w.Fail(std::string("\"") + key + "\" is out of range");
  return static_cast<int>(i);
}

bool Boolean(const Json& o, const char* key, bool fallback, const Where& w) {
  const Json v = Find(o, key);
  if (!v) return fallback;
  if (!v.IsBool()) w.Fail(std::string("\"") + key + "\" must be true or false");
  return v.Bool();
}

// An optional member that is missing gives an empty string, so callers cannot tell it from one
// written as empty. A required one must be present and not empty.
std::string Text(const Json& o, const char* key, const Where& w, bool required) {
  const Json v = Find(o, key);
  if (!v) {
    if (required) w.Fail(std::string("\"") + key + "\" is missing");
    return {};
  }
  if (!v.IsString()) w.Fail(std::string("\"") + key + "\" must be a string");
  auto s = v.String();
  if (required && s.empty()) w.Fail(std::string("\"") + key + "\" is empty");
  return s;
}

// A missing optional list reads as an empty one, so callers can loop over the result directly.
// Required means present: an empty array still passes.
std::vector<Json> Array(const Json& o, const char* key, const Where& w, bool required) {
  const Json v = Find(o, key);
  if (!v) {
    if (required) w.Fail(std::string("\"") + key + "\" is missing");
    return {};
  }
  if (!v.IsArray()) w.Fail(std::string("\"") + key + "\" must be an array");
  return v.Elements();
}

void RequireObject(const Json& v, const Where& w) {
  if (!v.IsObject()) w.Fail("must be an object");
}

std::uint32_t Color(const Json& o, const Where& w, std::uint32_t fallback) {
  const Json v = Find(o, "color");
  if (!v) return fallback;
  const std::string s = v.String();
  bool ok = s.size() == 7 && s[0] == '#';
  // Checking every digit first means stoul below cannot throw; its exceptions are not BadData and
  // would pass the handler in Parse. The cast to unsigned char is needed because isxdigit is
  // undefined for negative values.
  for (std::size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
  if (!ok) w.Fail("\"color\" must look like \"#rrggbb\"");
  // "#ff8000" loses its first character and reads as 0xFF8000, with red in the highest of the
  // three bytes.
  return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

Transform ReadTransform(const Json& o, const Where& w, const Transform& base) {
  Transform t;
  t.x = Number(o, "x", base.x, w);
  t.y = Number(o, "y", base.y, w);
  // The base is in radians but the fallback goes through the same multiplication as a value from
  // the file, so it is turned into degrees first: a base of pi/2 becomes 90 and comes out as pi/2
  // again.
  t.rotation = Number(o, "rotation", base.rotation / DEG, w) * DEG;
  t.skew = Number(o, "skew", base.skew / DEG, w) * DEG;
  t.scaleX = Number(o, "scaleX", base.scaleX, w);
  t.scaleY = Number(o, "scaleY", base.scaleY, w);
  return t;
}

Transform ReadTransformKey(const Json& o, const Where& w) {
  const Json v = Find(o, "transform");
  if (!v) return {};
  RequireObject(v, w.Then("transform"));
  return ReadTransform(v, w.Then("transform"), {});
}

Tween ReadTween(const Json& o, const Where& w) {
  Tween t;
  // A curve takes precedence: when one is present the function returns before "tween" is looked
  // at, so that name is not even checked.
  if (const Json c = Find(o, "curve")) {
    if (!c.IsArray() || c.Size() != 4) w.Fail("\"curve\" must be four numbers");
    for (std::size_t i = 0; i < 4; ++i) {
      if (!c.At(i).IsNumber()) w.Fail("\"curve\" must be four numbers");
      t.curve[i] = c.At(i).Number();
    }
    // Only entries 0 and 2, the x values, are limited. Entries 1 and 3 may leave 0..1, so eased
    // progress can overshoot.
    if (t.curve[0] < 0 || t.curve[0] > 1 || t.curve[2] < 0 || t.curve[2] > 1)
      w.Fail("\"curve\" x values must lie in 0..1");
    t.kind = Tween::Kind::Curve;
    return t;
  }
  static const std::unordered_map<std::string, Tween::Kind> kinds{{"none", Tween::Kind::None},
                                                                  {"linear", Tween::Kind::Linear},
                                                                  {"easeIn", Tween::Kind::EaseIn},
                                                                  {"easeOut", Tween::Kind::EaseOut},
                                                                  {"easeInOut", Tween::Kind::EaseInOut}};
  const std::string name = Text(o, "tween", w, false);
  // Without a name the frame keeps the kind that a default Tween has.
  if (name.empty()) return t;
  auto it = kinds.find(name);
  if (it == kinds.end()) w.Fail("unknown tween \"" + name + "\"");
  t.kind = it->second;
  return t;
}

// Reads one armature into data and then gives it away, so a reader serves for a single Read call.
// Names are resolved to indices on the way, against the elements already stored in data.
class ArmatureReader {
 public:
  ArmatureReader(const Json& j, double fileRate, const Where& where) : j(j), w(where) {
    RequireObject(j, w);
    data.name = Text(j, "name", w, true);
    // Until the name is known, errors can only say "armature"; from here on they carry the name.
    w = Where{"armature \"" + data.name + "\""};
    data.frameRate = Number(j, "frameRate", fileRate, w);
    if (data.frameRate <= 0) w.Fail("\"frameRate\" must be above 0");
  }

  // The order matters: slots look up bones, animations look up bones and slots, and the default
  // animation must be among those just read. The final move empties data.
  std::shared_ptr<const ArmatureData> Read() {
    ReadBones();
    ReadSlots();
    for (const Json& a : Array(j, "animations", w, false)) ReadAnimation(a);
    data.defaultAnimation = Text(j, "defaultAnimation", w, false);
    if (!data.defaultAnimation.empty() && !data.Animation(data.defaultAnimation))
      w.Fail("default animation \"" + data.defaultAnimation + "\" is not defined");
    return std::make_shared<const ArmatureData>(std::move(data));
  }

 private:
  void ReadBones() {
    for (const Json& b : Array(j, "bones", w, true)) {
      RequireObject(b, w.Then("bone"));
      BoneData bone;
      bone.name = Text(b, "name", w.Then("bone"), true);
      const Where bw = w.Then("bone \"" + bone.name + "\"");
      if (data.BoneIndex(bone.name) >= 0) bw.Fail("is defined twice");
      bone.parent = Text(b, "parent", bw, false);
      if (!bone.parent.empty()) {
        // The bone itself is not in the list yet, so only an earlier bone can be found. That keeps
        // parentIndex below the bone's own index and rules out loops: with "hip" then "leg", leg
        // gets parent 0 and index 1, while the reverse order fails.
        bone.parentIndex = data.BoneIndex(bone.parent);
        if (bone.parentIndex < 0) bw.Fail("parent \"" + bone.parent + "\" is not defined before it");
      }
      bone.transform = ReadTransformKey(b, bw);
      bone.inheritTranslation = Boolean(b, "inheritTranslation", true, bw);
      bone.inheritRotation = Boolean(b, "inheritRotation", true, bw);
      bone.inheritScale = Boolean(b, "inheritScale", true, bw);
      data.bones.push_back(std::move(bone));
    }
  }

  void ReadSlots() {
    for (const Json& s : Array(j, "slots", w, false)) {
      RequireObject(s, w.Then("slot"));
      SlotData slot;
      slot.name = Text(s, "name", w.Then("slot"), true);
      const Where sw = w.Then("slot \"" + slot.name + "\"");
      if (data.SlotIndex(slot.name) >= 0) sw.Fail("is defined twice");
      slot.bone = Text(s, "bone", sw, true);
      slot.boneIndex = data.BoneIndex(slot.bone);
      // Unlike a bone's parent, the slot's bone is required, so a stored boneIndex is always a
      // valid index into the bones.
      if (slot.boneIndex < 0) sw.Fail("bone \"" + slot.bone + "\" is not defined");
      // The minimum of -1 lets a slot start with nothing shown.
      slot.displayIndex = Integer(s, "displayIndex", 0, sw, -1);
      slot.color = Color(s, sw, 0xFFFFFF);
      slot.alpha = Number(s, "alpha", 1, sw);
      slot.visible = Boolean(s, "visible", true, sw);
      for (const Json& d : Array(s, "displays", sw, false)) slot.displays.push_back(ReadDisplay(d, sw));
      data.slots.push_back(std::move(slot));
    }
  }

  static DisplayData ReadDisplay(const Json& d, const Where& sw) {
    // Errors before the name is read can only point to "display" in its slot; nw below takes over
    // once the name is known.
    const Where dw = sw.Then("display");
    RequireObject(d, dw);
    DisplayData display;
    const std::string type = Text(d, "type", dw, true);
    if (type == "image") {
      display.type = DisplayData::Type::Image;
    } else if (type == "armature") {
      display.type = DisplayData::Type::Armature;
    } else {
      dw.Fail("unknown type \"" + type + "\"");
    }
    display.name = Text(d, "name", dw, true);
    const Where nw = sw.Then("display \"" + display.name + "\"");
    display.transform = ReadTransformKey(d, nw);
    if (const Json p = Find(d, "pivot")) {
      RequireObject(p, nw.Then("pivot"));
      display.pivotX = Number(p, "x", 0, nw.Then("pivot"));
      display.pivotY = Number(p, "y", 0, nw.Then("pivot"));
    }
    return display;
  }

  // Reads the frames of one timeline, checking their order and range.
  template <class Frame, class ReadOne>
  std::vector<Frame> ReadFrames(const std::vector<Json>& list, const AnimationData& anim, const Where& tw,
                                ReadOne readOne) {
    std::vector<Frame> frames;
    // Starting at -1 lets frame 0 pass the check for increasing numbers.
    int last = -1;
    for (const Json& f : list) {
      RequireObject(f, tw.Then("frame"));
      // The -1 fallback marks a missing member. It cannot come from the file, because the minimum
      // is 0.
      const int frame = Integer(f, "frame", -1, tw, 0);
      const Where fw = tw.Then("frame " + std::to_string(frame));
      if (frame < 0) tw.Fail("a frame has no \"frame\"");
      // A frame exactly at the duration is allowed, so an animation of 24 frames may have
      // keyframes 0 to 24.
      if (frame > anim.duration) fw.Fail("lies after the duration " + std::to_string(anim.duration));
      // Strictly increasing frames are what sampling rests on: the binary search needs the order,
      // and the progress between two frames divides by their distance, which equal times would
      // make 0.
      if (frame <= last) fw.Fail("is not after the frame before it");
      last = frame;
      // The callback fills everything but the time, which is set here from the frame number: frame
      // 12 at 24 frames per second becomes 0.5 seconds.
      Frame out = readOne(f, fw);
      out.time = frame / anim.frameRate;
      frames.push_back(std::move(out));
    }
    return frames;
  }

  void ReadAnimation(const Json& a) {
    RequireObject(a, w.Then("animation"));
    AnimationData anim;
    anim.name = Text(a, "name", w.Then("animation"), true);
    const Where aw = w.Then("animation \"" + anim.name + "\"");
    if (data.Animation(anim.name)) aw.Fail("is defined twice");
    // Checked apart from Integer, whose fallback of 0 would pass as a real duration.
    if (!Find(a, "duration")) aw.Fail("\"duration\" is missing");
    anim.duration = Integer(a, "duration", 0, aw, 0);
    // The rate falls back from the animation to the armature, then to the file and at last to 24.
    anim.frameRate = Number(a, "frameRate", data.frameRate, aw);
    if (anim.frameRate <= 0) aw.Fail("\"frameRate\" must be above 0");
    anim.totalTime = anim.duration / anim.frameRate;
    // Limits seconds rather than frames, since a very low rate stretches even a short animation.
    // At 24 frames per second the limit is 86400 frames.
    if (anim.totalTime > MAX_SECONDS) aw.Fail("is longer than an hour");
    anim.playTimes = Integer(a, "playTimes", 1, aw, 0);
    anim.fadeInTime = Number(a, "fadeInTime", 0, aw);
    if (anim.fadeInTime < 0) aw.Fail("\"fadeInTime\" must not be negative");
    // The four readers use anim.duration and anim.frameRate to check and convert frame numbers, so
    // both must be set before this point.
    ReadBoneTimelines(a, anim, aw);
    ReadSlotTimelines(a, anim, aw);
    ReadDrawOrder(a, anim, aw);
    ReadEvents(a, anim, aw);
    data.animations.push_back(std::make_shared<const AnimationData>(std::move(anim)));
  }

  void ReadBoneTimelines(const Json& a, AnimationData& anim, const Where& aw) {
    std::set<int> seen;
    for (const Json& t : Array(a, "bones", aw, false)) {
      RequireObject(t, aw.Then("bone timeline"));
      const std::string name = Text(t, "bone", aw.Then("bone timeline"), true);
      const Where tw = aw.Then("bone \"" + name + "\"");
      BoneTimeline timeline;
      timeline.boneIndex = data.BoneIndex(name);
      if (timeline.boneIndex < 0) tw.Fail("is not a bone of the armature");
      // The index is recorded before the frames are read, so a second timeline for the bone fails
      // even when the first has no frames and is dropped below.
      if (!seen.insert(timeline.boneIndex).second) tw.Fail("has two timelines");
      timeline.frames =
          ReadFrames<BoneFrame>(Array(t, "frames", tw, true), anim, tw, [](const Json& f, const Where& fw) {
            BoneFrame frame;
            // A member left out takes the default transform's value, not that of the frame before
            // it, so each keyframe states its whole offset.
            frame.offset = ReadTransform(f, fw, {});
            frame.tween = ReadTween(f, fw);
            return frame;
          });
      // Pose::Sample reads a frame from each timeline without testing for an empty list, so empty
      // timelines must not get through.
      if (!timeline.frames.empty()) anim.bones.push_back(std::move(timeline));
    }
  }

  void ReadSlotTimelines(const Json& a, AnimationData& anim, const Where& aw) {
    std::set<int> seen;
    for (const Json& t : Array(a, "slots", aw, false)) {
      RequireObject(t, aw.Then("slot timeline"));
      const std::string name = Text(t, "slot", aw.Then("slot timeline"), true);
      const Where tw = aw.Then("slot \"" + name + "\"");
      SlotTimeline timeline;
      timeline.slotIndex = data.SlotIndex(name);
      if (timeline.slotIndex < 0) tw.Fail("is not a slot of the armature");
      if (!seen.insert(timeline.slotIndex).second) tw.Fail("has two timelines");
      // The reference stays valid because all slots are read before the first animation and the
      // list no longer grows.
      const SlotData& setup = data.slots[timeline.slotIndex];
      timeline.frames =
          ReadFrames<SlotFrame>(Array(t, "frames", tw, true), anim, tw, [&setup](const Json& f, const Where& fw) {
            SlotFrame frame;
            // Members left out fall back to the slot's setup, not to the previous frame. If frame
            // 0 sets alpha to 0.5 and frame 10 omits it, frame 10 returns to the setup alpha.
            frame.displayIndex = Integer(f, "displayIndex", setup.displayIndex, fw, -1);
            frame.color = Color(f, fw, setup.color);
            frame.alpha = Number(f, "alpha", setup.alpha, fw);
            frame.visible = Boolean(f, "visible", setup.visible, fw);
            frame.tween = ReadTween(f, fw);
            return frame;
          });
      // Dropped for the same reason as empty bone timelines; the slot then also counts as not
      // keyed by this animation.
      if (!timeline.frames.empty()) anim.slots.push_back(std::move(timeline));
    }
  }

  void ReadDrawOrder(const Json& a, AnimationData& anim, const Where& aw) {
    const Where dw = aw.Then("draw order");
    // Draw order frames have no tween: an order applies unchanged until the next frame.
    anim.drawOrder =
        ReadFrames<DrawOrderFrame>(Array(a, "drawOrder", aw, false), anim, dw, [this](const Json& f, const Where& fw) {
          DrawOrderFrame frame;
          std::set<int> seen;
          for (const Json& n : Array(f, "order", fw, true)) {
            if (!n.IsString()) fw.Fail("\"order\" must list slot names");
            const int index = data.SlotIndex(n.String());
            if (index < 0) fw.Fail("slot \"" + n.String() + "\" is not a slot of the armature");
            if (!seen.insert(index).second) fw.Fail("slot \"" + n.String() + "\" is listed twice");
            frame.order.push_back(index);
          }
          // No index is unknown or repeated at this point, so an equal count proves that the list
          // holds every slot exactly once. With three slots, a list of two fails here.
          if (frame.order.size() != data.slots.size()) fw.Fail("\"order\" must list every slot once");
          return frame;
        });
  }

  // Events, unlike timeline frames, may come in any order and share a frame, so only the range is
  // checked while reading and the order is made at the end.
  void ReadEvents(const Json& a, AnimationData& anim, const Where& aw) {
    for (const Json& e : Array(a, "events", aw, false)) {
      const Where ew = aw.Then("event");
      RequireObject(e, ew);
      FrameEventData event;
      event.name = Text(e, "name", ew, true);
      const Where nw = aw.Then("event \"" + event.name + "\"");
      // Without this check a missing frame would silently become an event at frame 0, the fallback
      // below.
      if (!Find(e, "frame")) nw.Fail("\"frame\" is missing");
      event.frame = Integer(e, "frame", 0, nw, 0);
      if (event.frame > anim.duration) nw.Fail("lies after the duration " + std::to_string(anim.duration));
      event.time = event.frame / anim.frameRate;
      anim.events.push_back(std::move(event));
    }
    // The stable sort keeps events on the same frame in the order the file lists them.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const FrameEventData& l, const FrameEventData& r) { return l.frame < r.frame; });
  }

  const Json j;
  Where w;
  // Filled step by step; the duplicate and reference checks search what has been stored so far.
  ArmatureData data;
};

// A child armature display may not lead back to its own armature.
void CheckNesting(const std::vector<std::shared_ptr<const ArmatureData>>& armatures) {
  // A depth-first walk over the child armature displays. It uses names, since displays refer to
  // armatures by name, and looks at every display of a slot, not just the one shown at first.
  std::unordered_map<std::string, const ArmatureData*> byName;
  for (const auto& a : armatures) byName[a->name] = a.get();
  std::unordered_map<const ArmatureData*, int> state;  // 1 visiting, 2 done
  std::function<void(const ArmatureData*)> visit = [&](const ArmatureData* a) {
    state[a] = 1;
    for (const SlotData& slot : a->slots) {
      for (const DisplayData& d : slot.displays) {
        if (d.type != DisplayData::Type::Armature) continue;
        auto it = byName.find(d.name);
        // A name this file does not define is no error, since the factory can find that child in
        // other skeleton data.
        if (it == byName.end()) continue;
        // State 1 means the walk is still inside that armature, so this display closes a loop. If
        // A shows B and B shows A, visit(A) marks A, visit(B) meets A at 1 and throws. An armature
        // showing itself is caught the same way.
        if (state[it->second] == 1)
          throw BadData("armature \"" + a->name + "\": slot \"" + slot.name + "\": child armature \"" + d.name +
                        "\" contains itself");
        // operator[] creates a missing state as 0, meaning not visited. Finished armatures are
        // skipped, so a child shared by many parents is walked once.
        if (state[it->second] == 0) visit(it->second);
      }
    }
    state[a] = 2;
  };
  // Starts from each armature in turn, because a loop need not be reachable from the first one.
  for (const auto& a : armatures)
    if (state[a.get()] == 0) visit(a.get());
}

}  // namespace

core::Result<std::shared_ptr<SkeletonData>> SkeletonData::Parse(std::string_view text) {
  auto parsed = codec::JsonValue::Parse(text);
  if (!parsed) {
    // Malformed JSON also reports the offset in the text; errors found later name the element
    // instead.
    return core::Result<std::shared_ptr<SkeletonData>>::Fail("skeleton: malformed JSON: " + parsed.Error().message,
                                                             parsed.Error().offset);
  }
  return Parse(parsed.Value());
}

core::Result<std::shared_ptr<SkeletonData>> SkeletonData::Parse(const codec::JsonValue& root) {
  using Result = core::Result<std::shared_ptr<SkeletonData>>;
  // The first problem found ends the reading, and the caller gets either complete data or an
  // error, never a part. Only BadData is caught; other exceptions, such as running out of memory,
  // pass through.
  try {
    const Where top{};
    RequireObject(root, Where{"skeleton file"});
    if (Text(root, "format", top, true) != "hw-skeleton") top.Fail("\"format\" must be \"hw-skeleton\"");
    // A missing version gives -1, which the next check rejects like any other unsupported number.
    const int version = Integer(root, "version", -1, top, 0);
    if (version != VERSION) top.Fail("unsupported \"version\" " + std::to_string(version) + " (this reader knows 1)");
    const double rate = Number(root, "frameRate", 24, top);
    if (rate <= 0) top.Fail("\"frameRate\" must be above 0");
    std::vector<std::shared_ptr<const ArmatureData>> armatures;
    std::set<std::string> names;
    for (const Json& a : Array(root, "armatures", top, true)) {
      auto armature = ArmatureReader(a, rate, Where{"armature"}).Read();
      // Names must be unique because armatures are looked up by name and the first match is
      // returned, which would leave a second one out of reach.
      if (!names.insert(armature->name).second) top.Fail("armature \"" + armature->name + "\" is defined twice");
      armatures.push_back(std::move(armature));
    }
    // Has to wait until all armatures are read, since a display may name one that comes later in
    // the file.
    CheckNesting(armatures);
    return std::make_shared<SkeletonData>(std::move(armatures));
  } catch (const BadData& e) {
    return Result::Fail(std::string("skeleton: ") + e.what());
  }
}

}  // namespace platform::skeleton
