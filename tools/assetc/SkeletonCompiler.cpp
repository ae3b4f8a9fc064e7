// Bones, slots and template animations of the armature description.
#include "tools/assetc/SkeletonCompiler.h"

#include <algorithm>
#include <map>
#include <set>

#include "tools/assetc/AnimationParts.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/SvgRasterizer.h"

namespace tools::assetc {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

const char* const ROOT = "root";

OJson Frame(int frame, std::initializer_list<std::pair<const char*, double>> values, const char* tween = "easeInOut") {
  OJson f{{"frame", frame}};
  for (const auto& [k, v] : values) f[k] = v;
  if (tween) f["tween"] = tween;
  return f;
}

OJson BoneTimeline(const std::string& bone, OJson frames) { return {{"bone", bone}, {"frames", std::move(frames)}}; }

OJson Animation(const std::string& name, int duration, int playTimes, OJson bones) {
  return {{"name", name}, {"duration", duration}, {"playTimes", playTimes}, {"bones", std::move(bones)}};
}

// The direction a unit leans in for each of the five drawn facings (the other three are
// these mirrored by the game).
std::pair<double, double> FacingLean(const std::string& facing) {
  static const std::map<std::string, std::pair<double, double>> lean = {
      {"N", {0, -1}}, {"NE", {0.7, -0.7}}, {"E", {1, 0}}, {"SE", {0.7, 0.7}}, {"S", {0, 1}}};
  const auto it = lean.find(facing);
  if (it == lean.end()) throw AssetError("skeleton: unknown facing '" + facing + "'");
  return it->second;
}

OJson Template(const Json& m) {
  const std::string kind = m.at("template");
  const std::string bone = m.value("bone", ROOT);
  const std::string name = m.value("as", kind);
  const double amount = m.value("amount", 1.0);
  if (kind == "press") {
    return Animation(
        name, 6, 1,
        {BoneTimeline(bone, {Frame(0, {}), Frame(2, {{"scaleX", 0.9}, {"scaleY", 0.9}}), Frame(6, {}, nullptr)})});
  }
  if (kind == "open") {
    return Animation(name, 9, 1,
                     {BoneTimeline(bone, {Frame(0, {{"scaleX", 0.6}, {"scaleY", 0.6}}, "easeOut"),
                                          Frame(6, {{"scaleX", 1.05}, {"scaleY", 1.05}}), Frame(9, {}, nullptr)})});
  }
  if (kind == "idle") {
    return Animation(
        name, 36, 0,
        {BoneTimeline(bone, {Frame(0, {}), Frame(18, {{"y", -2 * amount}, {"scaleY", 1.02}}), Frame(36, {})})});
  }
  if (kind == "pulse") {
    const double s = 1 + 0.15 * amount;
    return Animation(name, 24, 0,
                     {BoneTimeline(bone, {Frame(0, {}), Frame(12, {{"scaleX", s}, {"scaleY", s}}), Frame(24, {})})});
  }
  if (kind == "spin") {
    return Animation(
        name, m.value("duration", 48), 0,
        {BoneTimeline(bone, {Frame(0, {}, "linear"), Frame(m.value("duration", 48), {{"rotation", 360}})})});
  }
  if (kind == "blink") {  // a short wobble, then a rest: eyes, letters, indicators
    return Animation(name, 48, 0,
                     {BoneTimeline(bone, {Frame(0, {}), Frame(3, {{"scaleY", 0.2}}), Frame(6, {}), Frame(48, {})})});
  }
  if (kind == "walk") {
    const auto [lx, ly] = FacingLean(m.at("facing"));
    const double hop = 6 * amount;
    return Animation(
        name, 12, 0,
        {BoneTimeline(
            bone, {Frame(0, {{"scaleY", 0.95}}, "easeOut"),
                   Frame(6, {{"x", 2 * lx}, {"y", -hop + 2 * ly}, {"rotation", 4 * lx}, {"scaleY", 1.04}}, "easeIn"),
                   Frame(12, {{"scaleY", 0.95}}, nullptr)})});
  }
  if (kind == "attack") {
    OJson a =
        Animation(name, 12, 1,
                  {BoneTimeline(bone, {Frame(0, {}), Frame(4, {{"x", -4 * amount}, {"rotation", -8}}, "easeIn"),
                                       Frame(6, {{"x", 10 * amount}, {"rotation", 6}}), Frame(12, {}, nullptr)})});
    a["events"] = OJson::array({{{"frame", 6}, {"name", "hit"}}});
    return a;
  }
  if (kind == "hit") {
    return Animation(
        name, 8, 1,
        {BoneTimeline(bone, {Frame(0, {}), Frame(2, {{"x", -4 * amount}, {"scaleX", 1.08}, {"scaleY", 0.92}}),
                             Frame(4, {{"x", 3 * amount}}), Frame(8, {}, nullptr)})});
  }
  if (kind == "death") {
    return Animation(name, 18, 1,
                     {BoneTimeline(bone, {Frame(0, {}, "easeIn"), Frame(6, {{"y", -8}, {"rotation", -10}}, "easeIn"),
                                          Frame(18, {{"y", 6}, {"rotation", 90}, {"scaleY", 0.5}}, nullptr)})});
  }
  throw AssetError("skeleton: unknown template '" + kind + "'");
}

OJson Transform(const Json& b) {
  OJson t = OJson::object();
  for (const char* k : {"x", "y", "rotation", "skew", "scaleX", "scaleY"}) {
    if (b.contains(k)) t[k] = b.at(k).get<double>();
  }
  if (b.contains("scale")) t["scaleX"] = t["scaleY"] = b.at("scale").get<double>();
  return t;
}

// An image display of a region, its pivot "center", "bottom", "topLeft" or [x, y] in points.
OJson ImageDisplay(const std::string& region, const Json& pivot, const RegionSize& regionSize) {
  const auto [w, h] = regionSize(region);
  double px = w / 2, py = h / 2;
  if (pivot.is_array()) {
    px = pivot.at(0).get<double>();
    py = pivot.at(1).get<double>();
  } else if (pivot == "bottom") {
    py = h;
  } else if (pivot == "topLeft") {
    px = py = 0;
  } else if (pivot != "center") {
    throw AssetError("skeleton: unknown pivot " + pivot.dump());
  }
  return {{"type", "image"}, {"name", region}, {"pivot", {{"x", px}, {"y", py}}}};
}

// Slot frames may name the picture to show instead of giving its index.
void NameDisplays(OJson& animation, const OJson& slots, const std::string& armature) {
  if (!animation.contains("slots")) return;
  for (OJson& timeline : animation["slots"]) {
    const std::string slotName = timeline.at("slot");
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const OJson& s) { return s["name"] == slotName; });
    for (OJson& frame : timeline["frames"]) {
      if (!frame.contains("displayIndex") || !frame["displayIndex"].is_string()) continue;
      const std::string picture = frame["displayIndex"];
      int index = -1;
      if (slot != slots.end()) {
        const OJson& displays = (*slot)["displays"];
        for (std::size_t i = 0; i < displays.size(); ++i)
          if (displays[i]["name"] == picture) index = static_cast<int>(i);
      }
      if (index < 0) throw AssetError("skeleton: " + armature + ": slot " + slotName + " cannot show " + picture);
      frame["displayIndex"] = index;
    }
  }
}

// The slots in the order given by name (back to front); each slot must be named once.
OJson DrawOrder(const OJson& slots, const Json& order, const std::string& armature) {
  if (order.size() != slots.size())
    throw AssetError("skeleton: " + armature + ": drawOrder must name each of the " + std::to_string(slots.size()) +
                     " slots once");
  OJson sorted = OJson::array();
  for (const Json& name : order) {
    const auto it = std::find_if(slots.begin(), slots.end(), [&](const OJson& s) { return s["name"] == name; });
    if (it == slots.end() || std::find(sorted.begin(), sorted.end(), *it) != sorted.end())
      throw AssetError("skeleton: " + armature + ": drawOrder names " + name.dump() + " wrongly");
    sorted.push_back(*it);
  }
  return sorted;
}

OJson CompileArmature(const Json& a, const RegionSize& regionSize) {
  const std::string name = a.at("name");
  OJson bones = OJson::array({{{"name", ROOT}}});
  OJson slots = OJson::array();
  std::set<std::string> known = {ROOT};
  for (const Json& b : a.at("bones")) {
    const std::string bone = b.at("name");
    const std::string parent = b.value("parent", ROOT);
    if (!known.count(parent)) throw AssetError("skeleton: " + name + ": bone " + bone + " before its parent " + parent);
    if (!known.insert(bone).second) throw AssetError("skeleton: " + name + ": bone " + bone + " twice");
    bones.push_back({{"name", bone}, {"parent", parent}, {"transform", Transform(b)}});
    OJson displays = OJson::array();
    if (b.contains("image") || b.contains("images")) {
      const Json regions = b.contains("images") ? b.at("images") : Json::array({b.at("image")});
      for (const Json& region : regions)
        displays.push_back(ImageDisplay(region, b.value("pivot", Json("center")), regionSize));
    } else if (b.contains("armature")) {
      displays.push_back({{"type", "armature"}, {"name", b.at("armature")}});
    } else {
      continue;
    }
    OJson slot = {{"name", bone}, {"bone", bone}};
    if (b.contains("display")) slot["displayIndex"] = b.at("display").get<int>();
    if (b.contains("color")) slot["color"] = b.at("color").get<std::string>();
    if (b.contains("alpha")) slot["alpha"] = b.at("alpha").get<double>();
    if (b.value("hidden", false)) slot["visible"] = false;
    slot["displays"] = displays;
    slots.push_back(slot);
  }
  OJson animations = OJson::array();
  for (const Json& m : a.value("motions", Json::array())) {
    if (!known.count(m.value("bone", ROOT))) throw AssetError("skeleton: " + name + ": motion on an unknown bone");
    animations.push_back(Template(m));
  }
  if (a.contains("drawOrder")) slots = DrawOrder(slots, a.at("drawOrder"), name);
  const Json parts = a.value("parts", Json::object());
  for (const Json& raw : a.value("animations", Json::array())) {
    OJson animation = ComposeAnimation(raw, parts, name);
    NameDisplays(animation, slots, name);
    if (raw.value("bake", false)) BakeBoneTimelines(animation);
    animations.push_back(animation);
  }
  OJson out = {{"name", name}, {"bones", bones}, {"slots", slots}, {"animations", animations}};
  if (a.contains("defaultAnimation")) out["defaultAnimation"] = a.at("defaultAnimation");
  return out;
}

}  // namespace

OJson CompileSkeleton(const Json& description, const RegionSize& regionSize) {
  OJson armatures = OJson::array();
  std::set<std::string> names;
  for (const Json& a : description.at("armatures")) {
    if (!names.insert(a.at("name").get<std::string>()).second) {
      throw AssetError("skeleton: armature " + a.at("name").get<std::string>() + " twice");
    }
    armatures.push_back(CompileArmature(a, regionSize));
  }
  return {{"format", "hw-skeleton"},
          {"version", 1},
          {"frameRate", description.value("frameRate", 24)},
          {"armatures", armatures}};
}

void CompileSkeletonFile(const fs::path& description, const fs::path& artDir, const fs::path& out) {
  const Json desc = Json::parse(ReadText(description));
  std::map<std::string, std::pair<double, double>> cache;
  const auto measure = [&](const std::string& region) {
    auto it = cache.find(region);
    if (it != cache.end()) return it->second;
    const fs::path svg = artDir / (region + ".svg");
    if (!fs::exists(svg)) throw AssetError("skeleton: region " + region + " has no art (" + svg.string() + ")");
    const SvgSize size = MeasureSvg(svg);
    return cache[region] = {size.width, size.height};
  };
  WriteText(out, CompileSkeleton(desc, measure).dump(1) + "\n");
}

}  // namespace tools::assetc
