// Writes the facing views of an armature into its animations.
#include "tools/assetc/FacingViews.h"

#include <cctype>

#include "tools/assetc/Files.h"

namespace tools::assetc {
namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

// Finds the view with the longest name that begins the animation's name and ends at a word: the
// next character must be a capital or the end. With views "up" and "upLeft", "upLeftWalk" gets
// "upLeft", while "upper" gets none. The result points into views, or is null.
const Json* ViewOf(const Json& views, const std::string& animation) {
  const Json* found = nullptr;
  std::size_t length = 0;
  for (const auto& [name, view] : views.items()) {
    if (animation.rfind(name, 0) != 0 || name.size() <= length) continue;
    const bool whole =
        animation.size() == name.size() || std::isupper(static_cast<unsigned char>(animation[name.size()]));
    if (whole) {
      found = &view;
      length = name.size();
    }
  }
  return found;
}

bool Listed(const Json& view, const char* list, const std::string& slot) {
  const Json names = view.value(list, Json::array());
  for (const Json& s : names) {
    if (s.get<std::string>() == slot) return true;
  }
  return false;
}

// Creates the list when it is missing but not the timeline, so a caller that gets null can append
// to the list at once. Appending may move the elements, so an earlier pointer must not be used
// afterwards.
OJson* Timeline(OJson& animation, const char* kind, const char* key, const std::string& name) {
  if (!animation.contains(kind)) animation[kind] = OJson::array();
  for (OJson& t : animation[kind]) {
    if (t.at(key) == name) return &t;
  }
  return nullptr;
}

// Frames that already say "visible" keep their own value and the view only fills the others. A
// slot without a timeline gets one with a single key at frame 0.
void Show(OJson& animation, const std::string& slot, bool visible) {
  if (OJson* t = Timeline(animation, "slots", "slot", slot)) {
    for (OJson& f : t->at("frames")) {
      if (!f.contains("visible")) f["visible"] = visible;
    }
    return;
  }
  animation["slots"].push_back({{"slot", slot}, {"frames", OJson::array({{{"frame", 0}, {"visible", visible}}})}});
}

// Shifts each key of the bone by the view's amounts, so the motion stays the same around a new
// rest position. Offsets are added and scales multiplied, which means that applying a view twice
// would move the bone twice.
void Move(OJson& animation, const std::string& bone, const Json& by) {
  OJson* t = Timeline(animation, "bones", "bone", bone);
  if (!t) {
    // A bone that does not move gets one bare key, whose missing values count as 0 for offsets and
    // 1 for scales below.
    animation["bones"].push_back({{"bone", bone}, {"frames", OJson::array({{{"frame", 0}}})}});
    t = &animation["bones"].back();
  }
  for (OJson& f : t->at("frames")) {
    for (const char* k : {"x", "y", "rotation", "skew"}) {
      if (by.contains(k)) f[k] = f.value(k, 0.0) + by.at(k).get<double>();
    }
    for (const char* k : {"scaleX", "scaleY"}) {
      // A scale for one axis goes before the common "scale": {scale: 0.5, scaleX: 2} gives 2
      // across and 0.5 down. A factor of 1 adds no key.
      const double s = by.value(k, by.value("scale", 1.0));
      if (s != 1) f[k] = f.value(k, 1.0) * s;
    }
  }
}

}  // namespace

void ApplyFacingViews(const Json& views, const std::map<std::string, bool>& setupVisible,
                      const std::set<std::string>& bones, OJson& animations) {
  // Collects the slots that any view shows or hides. Each view then sets all of them, so a slot
  // named only by another view goes to its setup state. This pass also checks all names before the
  // first animation is changed.
  std::set<std::string> toggled;
  for (const auto& [name, view] : views.items()) {
    for (const char* list : {"show", "hide"}) {
      const Json names = view.value(list, Json::array());
      for (const Json& s : names) {
        if (!setupVisible.count(s.get<std::string>()))
          throw AssetError("skeleton: view " + name + " names the unknown slot " + s.get<std::string>());
        toggled.insert(s.get<std::string>());
      }
    }
    // value() returns a new object and items() only refers to it, so the object needs a name to
    // live as long as the loop.
    const Json moves = view.value("move", Json::object());
    for (const auto& [bone, by] : moves.items()) {
      if (!bones.count(bone)) throw AssetError("skeleton: view " + name + " moves the unknown bone " + bone);
    }
  }
  for (OJson& animation : animations) {
    const Json* view = ViewOf(views, animation.at("name"));
    // An animation whose name fits no view is left untouched.
    if (!view) continue;
    for (const std::string& slot : toggled) {
      // "show" wins over "hide", and a slot in neither list takes its visibility from the setup.
      const bool visible = Listed(*view, "show", slot) || (!Listed(*view, "hide", slot) && setupVisible.at(slot));
      Show(animation, slot, visible);
    }
    const Json moves = view->value("move", Json::object());
    for (const auto& [bone, by] : moves.items()) Move(animation, bone, by);
  }
}

}  // namespace tools::assetc
