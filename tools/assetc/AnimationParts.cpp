// Merging animation parts and baking bone timelines.
#include "tools/assetc/AnimationParts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// Adds the timelines of `from` (each {key: name, "frames": [...]}) to `into`, merging the
// frames of a timeline both have: on a frame both key, the later keys win.
void MergeTimelines(std::vector<std::pair<std::string, std::map<int, OJson>>>& into, const Json& from,
                    const char* key) {
  // The vector keeps timelines in the order they were first met, while the map inside sorts the
  // frames by number.
  for (const Json& t : from) {
    const std::string name = t.at(key);
    auto it = std::find_if(into.begin(), into.end(), [&](const auto& e) { return e.first == name; });
    if (it == into.end()) it = into.insert(into.end(), {name, {}});
    for (const Json& f : t.at("frames")) {
      // A frame met for the first time starts as null and becomes an object, so later keys are
      // added to it. A part's {x: 1, y: 2} followed by the animation's {x: 3} on the same frame
      // gives x 3 and y 2.
      OJson& frame = it->second[f.at("frame").get<int>()];
      if (frame.is_null()) frame = OJson::object();
      // Writing the value out and parsing it again turns the sorted kind of JSON into the ordered
      // kind. The key "frame" is copied along with the others.
      for (const auto& [k, v] : f.items()) frame[k] = OJson::parse(v.dump());
    }
  }
}

// The map's frame number need not be written, since each frame object still carries its own
// "frame". The output is in ascending frame order, which BakeBoneTimelines relies on.
OJson Timelines(const std::vector<std::pair<std::string, std::map<int, OJson>>>& merged, const char* key) {
  OJson out = OJson::array();
  for (const auto& [name, frames] : merged) {
    OJson list = OJson::array();
    for (const auto& [frame, f] : frames) list.push_back(f);
    out.push_back({{key, name}, {"frames", list}});
  }
  return out;
}

// Turns p, the share of time passed between two keys from 0 to 1, into the share of the way moved.
// The tween is read from the earlier key and is linear if absent; "none" holds that key's value.
// For easeInOut, 0.25 gives 0.125 and 0.75 gives 0.875.
double Eased(const OJson& frame, double p) {
  if (frame.contains("curve")) throw AssetError("skeleton: a baked animation cannot use \"curve\"");
  const std::string tween = frame.value("tween", "linear");
  if (tween == "none") return 0;
  if (tween == "linear") return p;
  if (tween == "easeIn") return p * p;
  if (tween == "easeOut") return p * (2 - p);
  if (tween == "easeInOut") return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
  throw AssetError("skeleton: unknown tween '" + tween + "'");
}

// A property missing from a key counts as its neutral value, 1 for scales and 0 for the rest, not
// as the value of the key before.
double Key(const OJson& frame, const std::string& key) {
  const bool scale = key == "scaleX" || key == "scaleY";
  return frame.value(key, scale ? 1.0 : 0.0);
}

}  // namespace

OJson ComposeAnimation(const Json& raw, const Json& parts, const std::string& armature) {
  std::vector<const Json*> pieces;
  for (const Json& use : raw.value("use", Json::array())) {
    const std::string part = use;
    if (!parts.contains(part)) {
      throw AssetError("skeleton: " + armature + ": animation " + raw.value("name", "") + " uses unknown part " + part);
    }
    pieces.push_back(&parts.at(part));
  }
  // The animation itself goes last, so its keys win over those of its parts.
  pieces.push_back(&raw);
  std::vector<std::pair<std::string, std::map<int, OJson>>> bones, slots;
  std::map<int, OJson> drawOrder;
  OJson events = OJson::array();
  for (const Json* piece : pieces) {
    MergeTimelines(bones, piece->value("bones", Json::array()), "bone");
    MergeTimelines(slots, piece->value("slots", Json::array()), "slot");
    // Unlike bone and slot frames, a draw order frame is replaced as a whole by a later one on the
    // same frame.
    for (const Json& d : piece->value("drawOrder", Json::array()))
      drawOrder[d.at("frame").get<int>()] = OJson::parse(d.dump());
    for (const Json& e : piece->value("events", Json::array())) events.push_back(OJson::parse(e.dump()));
  }
  OJson out = OJson::object();
  // Copies the remaining fields, such as the name. "use" and "bake" are left out, so a caller that
  // wants to know about baking must look at the raw animation.
  for (const auto& [k, v] : raw.items()) {
    if (k != "use" && k != "bake" && k != "bones" && k != "slots" && k != "drawOrder" && k != "events")
      out[k] = OJson::parse(v.dump());
  }
  if (!bones.empty()) out["bones"] = Timelines(bones, "bone");
  if (!slots.empty()) out["slots"] = Timelines(slots, "slot");
  if (!drawOrder.empty()) {
    out["drawOrder"] = OJson::array();
    for (const auto& [frame, d] : drawOrder) out["drawOrder"].push_back(d);
  }
  if (!events.empty()) {
    // A stable sort keeps events of one frame in the order of the parts, with the animation's own
    // last.
    std::stable_sort(events.begin(), events.end(), [](const OJson& a, const OJson& b) {
      return a.at("frame").get<int>() < b.at("frame").get<int>();
    });
    out["events"] = events;
  }
  return out;
}

void BakeBoneTimelines(OJson& animation) {
  static const char* const KEYS[] = {"x", "y", "rotation", "skew", "scaleX", "scaleY"};
  if (!animation.contains("bones")) return;
  for (OJson& timeline : animation["bones"]) {
    // Works on a copy, because the timeline's frames are replaced at the end. With fewer than two
    // keys there is nothing to tween, and the timeline stays as it is.
    const OJson frames = timeline.at("frames");
    if (frames.size() < 2) continue;
    std::vector<std::string> keys;
    // Only properties that at least one key sets are baked, so the new keys do not gain neutral
    // values for the rest.
    for (const char* k : KEYS) {
      if (std::any_of(frames.begin(), frames.end(), [k](const OJson& f) { return f.contains(k); })) keys.push_back(k);
    }
    OJson baked = OJson::array();
    std::size_t segment = 0;
    const int first = frames.front().at("frame"), last = frames.back().at("frame");
    // The segment moves on once its end key is reached, but stops at the last pair so that the key
    // after it exists. Frame numbers must rise strictly, or the division by fb - fa could be by
    // zero.
    for (int frame = first; frame <= last; ++frame) {
      while (segment + 2 < frames.size() && frames[segment + 1].at("frame").get<int>() <= frame) ++segment;
      const OJson& a = frames[segment];
      const OJson& b = frames[segment + 1];
      const int fa = a.at("frame"), fb = b.at("frame");
      // Only the last frame reaches fb. It takes p = 1 directly because a "none" tween would give
      // 0 there and lose the final key.
      const double p = frame >= fb ? 1 : Eased(a, static_cast<double>(frame - fa) / (fb - fa));
      OJson key = {{"frame", frame}};
      // From x 0 at frame 0 to x 10 at frame 4 with easeIn, frame 2 has p = 0.25 and x 2.5.
      // Rotation is tweened as a plain number, so 170 to -170 passes through 0.
      for (const std::string& k : keys) key[k] = std::round((Key(a, k) + (Key(b, k) - Key(a, k)) * p) * 1000) / 1000;
      baked.push_back(key);
    }
    timeline["frames"] = baked;
  }
}

}  // namespace tools::assetc
