// The motion templates of the armature description. A motion names a template, the bone (or
// slot) it moves and the animation it becomes; the unit templates (walk, idle, attack, hit,
// death, swing, bob, shake, spin and the free-form "keys") write a key on every frame, since
// the game plays unit animations with keyframe tweening off. See docs/assets.md.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools::assetc {

// One of the five drawn facings: its animation prefix, its compass code and the direction a
// unit leans in (x right, y down the screen).
struct DrawnFacing {
  const char* name;
  const char* code;
  double lx;
  double ly;
};

// Front (S), FrontLeft (SW), Left (W), BackLeft (NW), Back (N): the order per-facing motions
// expand in, so "Front" is an armature's first animation.
const std::vector<DrawnFacing>& DrawnFacings();

// One motion as an animation named `name`. `facingCode` ("S", "W", ...) replaces the motion's
// own "facing" when not empty. Throws AssetError for an unknown template or facing.
nlohmann::ordered_json ExpandMotion(const nlohmann::json& motion, const std::string& name,
                                    const std::string& facingCode = "");

}  // namespace tools::assetc
