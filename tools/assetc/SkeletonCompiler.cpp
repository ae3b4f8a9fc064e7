// Bones, slots and animations of the armature description.
#include "tools/assetc/SkeletonCompiler.h"

#include <algorithm>
#include <map>
#include <set>

#include "tools/assetc/AnimationParts.h"
#include "tools/assetc/FacingViews.h"
#include "tools/assetc/Files.h"
#include "tools/assetc/MotionTemplates.h"
#include "tools/assetc/NamedFiles.h"

namespace tools::assetc {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// Compiles armature descriptions into one skeleton document. CompileSkeletonFiles parses the
// descriptions, indexes the art by region name and supplies a measuring callback. For each
// armature, AddBone fills a Bones record in description order, the slots are put into draw order,
// and Animations then checks motions against the names gathered there. Motions may merge into one
// animation, whereas animations written out in full must have a name of their own. Facing views
// and event sorting come last, once all animations exist.
const char* const ROOT = "root";

struct Point {
  double x = 0, y = 0;
};

// Copies only the fields present, so an absent one stays absent in the output. A "scale" is
// applied last and replaces both axes, unlike in motion keys, where a single axis wins.
OJson Transform(const Json& b) {
  OJson t = OJson::object();
  for (const char* k : {"x", "y", "rotation", "skew", "scaleX", "scaleY"}) {
    if (b.contains(k)) t[k] = b.at(k).get<double>();
  }
  if (b.contains("scale")) t["scaleX"] = t["scaleY"] = b.at("scale").get<double>();
  return t;
}

Point At(const Json& b) {
  const Json& at = b.at("at");
  if (!at.is_array() || at.size() != 2)
    throw AssetError("skeleton: bone " + b.at("name").get<std::string>() + ": bad at");
  return {at[0].get<double>(), at[1].get<double>()};
}

// The point of the region that lies at the bone's origin: "center", "bottom", "topLeft",
// "origin" (the picture's own (0, 0)), [x, y] in points, or the bone's "at".
OJson Pivot(const Json& b, const SvgSize& r, const Point* at) {
  // An explicit pair is taken as it stands, but only for a bone without "at".
  if (!at && b.contains("pivot") && b.at("pivot").is_array()) {
    return {{"x", b.at("pivot").at(0).get<double>()}, {"y", b.at("pivot").at(1).get<double>()}};
  }
  const std::string pivot = b.value("pivot", at ? "at" : "center");
  double px = 0, py = 0;
  if (at) {
    // Turns a point in the picture's own units into points from its top left corner: with r.x 10
    // and 2 units to the point, an at of 50 gives 20. "origin" below is the same sum for the point
    // (0, 0).
    px = (at->x - r.x) / r.unitsX;
    py = (at->y - r.y) / r.unitsY;
  } else if (pivot == "origin") {
    px = -r.x / r.unitsX;
    py = -r.y / r.unitsY;
  } else if (pivot == "center" || pivot == "bottom") {
    px = r.width / 2;
    // y runs downwards, so the bottom edge lies at the full height.
    py = pivot == "center" ? r.height / 2 : r.height;
  } else if (pivot != "topLeft") {
    throw AssetError("skeleton: unknown pivot '" + pivot + "'");
  }
  return {{"x", px}, {"y", py}};
}

// Grows bone by bone while an armature is read. names holds every bone and root, while
// setupVisible holds only bones that have a slot and so doubles as the list of slot names.
struct Bones {
  OJson bones = OJson::array({{{"name", ROOT}}});
  OJson slots = OJson::array();
  std::map<std::string, Point> position{{ROOT, {}}};  // in the armature's space, setup pose
  std::map<std::string, bool> setupVisible;
  std::set<std::string> names{ROOT};
};

void AddBone(Bones& out, const Json& b, const std::string& armature, const RegionSize& regionSize) {
  const std::string bone = b.at("name");
  const std::string parent = b.value("parent", ROOT);
  // Bones must follow their parents, because the parent's position is needed to place the child.
  if (!out.names.count(parent))
    throw AssetError("skeleton: " + armature + ": bone " + bone + " before its parent " + parent);
  if (!out.names.insert(bone).second) throw AssetError("skeleton: " + armature + ": bone " + bone + " twice");
  OJson transform = Transform(b);
  const Point from = out.position.at(parent);
  // Positions add up translations alone; rotation and scale of the parents do not enter.
  Point here{from.x + transform.value("x", 0.0), from.y + transform.value("y", 0.0)};
  Point at;
  const bool placed = b.contains("at");
  if (placed) {
    at = At(b);
    // "at" is a point in the armature's space and is rewritten relative to the parent, with x and
    // y as an extra shift. For a parent at (30, 40), an at of [50, 40] and x 5, the transform gets
    // x 25 and y 0, and the bone stands at (55, 40).
    transform["x"] = at.x - from.x + b.value("x", 0.0);
    transform["y"] = at.y - from.y + b.value("y", 0.0);
    here = {at.x + b.value("x", 0.0), at.y + b.value("y", 0.0)};
  }
  out.position[bone] = here;
  out.bones.push_back({{"name", bone}, {"parent", parent}, {"transform", transform}});
  OJson displays = OJson::array();
  if (b.contains("image") || b.contains("images")) {
    // "images" wins over "image"; its order gives the display indices.
    const Json regions = b.contains("images") ? b.at("images") : Json::array({b.at("image")});
    for (const Json& region : regions) {
      SvgSize size;
      try {
        size = regionSize(region);
      } catch (const AssetError& e) {
        // The measuring callback knows only the region, so the armature and bone are added to its
        // message here.
        throw AssetError(std::string(e.what()) + " (armature " + armature + ", bone " + bone + ")");
      }
      // The pivot uses the plain "at" without the x and y shift, so that shift moves the picture
      // away from where it was drawn. Each picture gets a pivot of its own, as their sizes may
      // differ.
      displays.push_back({{"type", "image"}, {"name", region}, {"pivot", Pivot(b, size, placed ? &at : nullptr)}});
    }
  } else if (b.contains("armature")) {
    displays.push_back({{"type", "armature"}, {"name", b.at("armature")}});
  } else {
    // A bone that shows nothing gets no slot, so a motion cannot name it as one.
    return;
  }
  // The slot takes the bone's name, so one name serves for both in motions and drawOrder.
  OJson slot = {{"name", bone}, {"bone", bone}};
  if (b.contains("display")) slot["displayIndex"] = b.at("display").get<int>();
  if (b.contains("color")) slot["color"] = b.at("color").get<std::string>();
  if (b.contains("alpha")) slot["alpha"] = b.at("alpha").get<double>();
  if (b.value("hidden", false)) slot["visible"] = false;
  slot["displays"] = displays;
  out.setupVisible[bone] = !b.value("hidden", false);
  out.slots.push_back(slot);
}

// Slot frames may name the picture to show instead of giving its index.
void NameDisplays(OJson& animation, const OJson& slots, const std::string& armature) {
  if (!animation.contains("slots")) return;
  for (OJson& timeline : animation["slots"]) {
    const std::string slotName = timeline.at("slot");
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const OJson& s) { return s["name"] == slotName; });
    for (OJson& frame : timeline["frames"]) {
      // Frames that already give an index are left alone.
      if (!frame.contains("displayIndex") || !frame["displayIndex"].is_string()) continue;
      const std::string picture = frame["displayIndex"];
      // Staying at -1 covers both an unknown slot and a picture the slot does not have. With
      // displays "Open" and "Shut", the name "Shut" becomes 1.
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
  // Equal counts, together with the refusal of repeats below, prove that no slot is left out.
  if (order.size() != slots.size())
    throw AssetError("skeleton: " + armature + ": drawOrder must name each of the " + std::to_string(slots.size()) +
                     " slots once");
  OJson sorted = OJson::array();
  for (const Json& entry : order) {
    // Slot names are compared as strings: the description and the output are JSON types of two
    // kinds, and comparing those directly is ambiguous.
    const auto it = !entry.is_string() ? slots.end() : std::find_if(slots.begin(), slots.end(), [&](const OJson& s) {
      return s.at("name").get<std::string>() == entry.get<std::string>();
    });
    if (it == slots.end() || std::find(sorted.begin(), sorted.end(), *it) != sorted.end())
      throw AssetError("skeleton: " + armature + ": drawOrder names " + entry.dump() + " wrongly");
    sorted.push_back(*it);
  }
  return sorted;
}

// Motions of one name, or of one facing, add to one animation.
void Merge(OJson& into, const OJson& add) {
  // The longer duration wins, and the name and playTimes stay those of the first motion.
  into["duration"] = std::max(into.at("duration").get<int>(), add.at("duration").get<int>());
  for (const char* kind : {"bones", "slots", "events"}) {
    // Interface motions may lack slots and events, so either side can be without them.
    if (!add.contains(kind)) continue;
    if (!into.contains(kind)) into[kind] = OJson::array();
    for (const OJson& t : add.at(kind)) {
      const char* key = std::string(kind) == "bones" ? "bone" : "slot";
      // Two timelines for one bone or slot would compete, so they are refused; events have no such
      // key and simply add up.
      if (std::string(kind) != "events") {
        for (const OJson& have : into[kind]) {
          if (have.at(key) == t.at(key))
            throw AssetError("skeleton: two motions of " + into.at("name").get<std::string>() + " move " +
                             t.at(key).get<std::string>());
        }
      }
      into[kind].push_back(t);
    }
  }
}

// Only motions come through here, which lets a body motion and a slot motion with the same name
// form one animation.
void AddAnimation(OJson& animations, OJson animation) {
  for (OJson& have : animations) {
    if (have.at("name") == animation.at("name")) {
      Merge(have, animation);
      return;
    }
  }
  animations.push_back(std::move(animation));
}

OJson Animations(const Json& a, const Bones& bones, const OJson& slots, const std::string& armature) {
  OJson animations = OJson::array();
  for (const Json& m : a.value("motions", Json::array())) {
    if (m.contains("bone") && !bones.names.count(m.at("bone")))
      throw AssetError("skeleton: " + armature + ": motion on an unknown bone " + m.at("bone").get<std::string>());
    if (m.contains("shadow") && !bones.names.count(m.at("shadow")))
      throw AssetError("skeleton: " + armature + ": motion on an unknown bone " + m.at("shadow").get<std::string>());
    // Only bones with a display are known as slots.
    if (m.contains("slot") && !bones.setupVisible.count(m.at("slot")))
      throw AssetError("skeleton: " + armature + ": motion on an unknown slot " + m.at("slot").get<std::string>());
    if (m.value("perFacing", false)) {
      for (const DrawnFacing& f : DrawnFacings()) {
        // The facing's name goes in front: "as": "Walk" gives FrontWalk, FrontLeftWalk and so on
        // to BackWalk. Without "as" the bare facing is the name.
        AddAnimation(animations, ExpandMotion(m, f.name + m.value("as", std::string()), f.code));
      }
    } else {
      AddAnimation(animations, ExpandMotion(m, m.value("as", m.at("template").get<std::string>())));
    }
  }
  // Filled after the merging, so a written-out animation can neither repeat another nor reuse the
  // name of a motion.
  std::set<std::string> names;
  for (const OJson& an : animations) names.insert(an.at("name"));
  const Json parts = a.value("parts", Json::object());
  for (const Json& raw : a.value("animations", Json::array())) {
    if (!names.insert(raw.at("name").get<std::string>()).second)
      throw AssetError("skeleton: " + armature + ": animation " + raw.at("name").get<std::string>() + " twice");
    OJson animation = ComposeAnimation(raw, parts, armature);
    // Picture names can be resolved only against this armature's slots, whose displays are
    // complete by now.
    NameDisplays(animation, slots, armature);
    if (raw.value("bake", false)) BakeBoneTimelines(animation);
    animations.push_back(std::move(animation));
  }
  // Runs after both loops so that it receives motions and written-out animations alike.
  if (a.contains("views")) ApplyFacingViews(a.at("views"), bones.setupVisible, bones.names, animations);
  for (OJson& an : animations) {
    if (!an.contains("events")) continue;
    // Template events come before the motion's own, and merged motions append theirs, so frames
    // can be out of order: a hop's 3 and 9 followed by a 5 become 3, 5, 9. The stable sort keeps
    // events of one frame in the order they were added.
    std::stable_sort(an["events"].begin(), an["events"].end(), [](const OJson& x, const OJson& y) {
      return x.at("frame").get<int>() < y.at("frame").get<int>();
    });
  }
  return animations;
}

OJson CompileArmature(const Json& a, const RegionSize& regionSize) {
  const std::string name = a.at("name");
  Bones bones;
  for (const Json& b : a.at("bones")) AddBone(bones, b, name, regionSize);
  // Sorting happens before the output is built, so the written slots have the final order.
  if (a.contains("drawOrder")) bones.slots = DrawOrder(bones.slots, a.at("drawOrder"), name);
  OJson out = {{"name", name},
               {"bones", bones.bones},
               {"slots", bones.slots},
               {"animations", Animations(a, bones, bones.slots, name)}};
  if (a.contains("defaultAnimation")) out["defaultAnimation"] = a.at("defaultAnimation");
  if (a.contains("frameRate")) out["frameRate"] = a.at("frameRate");
  return out;
}

}  // namespace

OJson CompileSkeleton(const std::vector<SkeletonSource>& sources, const RegionSize& regionSize) {
  OJson armatures = OJson::array();
  std::map<std::string, std::string> seen;  // armature name -> its source
  // The first source sets the document's rate, and 24 stands in when there is none.
  const int frameRate = sources.empty() ? 24 : sources.front().description.value("frameRate", 24);
  for (const SkeletonSource& source : sources) {
    const int rate = source.description.value("frameRate", 24);
    for (const Json& a : source.description.at("armatures")) {
      const std::string name = a.at("name");
      // seen spans all sources, so an armature name must be unique across the whole document.
      const auto [it, added] = seen.emplace(name, source.origin);
      if (!added) {
        throw AssetError("skeleton: armature " + name + " twice" +
                         (it->second.empty() && source.origin.empty()
                              ? std::string()
                              : ": in " + it->second + " and " + source.origin));
      }
      OJson armature = CompileArmature(a, regionSize);
      // An armature from a source with another rate carries that rate itself, unless it names its
      // own: with 24 first, the armatures of a source at 30 get 30.
      if (rate != frameRate && !armature.contains("frameRate")) armature["frameRate"] = rate;
      armatures.push_back(std::move(armature));
    }
  }
  return {{"format", "hw-skeleton"}, {"version", 1}, {"frameRate", frameRate}, {"armatures", armatures}};
}

// The empty origin keeps file names out of the message about a repeated armature.
OJson CompileSkeleton(const Json& description, const RegionSize& regionSize) {
  return CompileSkeleton(std::vector<SkeletonSource>{{"", description}}, regionSize);
}

void CompileSkeletonFiles(const std::vector<fs::path>& descriptions, const std::vector<fs::path>& artDirs,
                          const fs::path& out) {
  std::vector<SkeletonSource> sources;
  for (const fs::path& file : descriptions) {
    try {
      sources.push_back({file.string(), Json::parse(ReadText(file))});
    } catch (const Json::exception& e) {
      throw AssetError("skeleton: " + file.string() + ": " + e.what());
    }
  }
  std::map<std::string, fs::path> art;
  for (const NamedFile& f : CollectNamedFiles(artDirs, ".svg", "skeleton: region")) art.emplace(f.name, f.file);
  // Several bones may show the same region, so each SVG is measured once.
  std::map<std::string, SvgSize> cache;
  const auto measure = [&](const std::string& region) {
    auto it = cache.find(region);
    if (it != cache.end()) return it->second;
    const auto svg = art.find(region);
    if (svg == art.end()) throw AssetError("skeleton: region " + region + " has no art");
    return cache[region] = MeasureSvg(svg->second);
  };
  // The document is compiled in full before WriteText is called, so an error in a description
  // leaves the output file as it was.
  WriteText(out, CompileSkeleton(sources, measure).dump() + "\n");
}

}  // namespace tools::assetc
