// Facing views of a unit armature: per drawn facing, which slots show (the back of a figure
// for "Back" and "BackLeft") and which bones sit elsewhere (a face turned to the left). They
// are written into every animation named after the facing ("Left", "LeftStill",
// "LeftAttack"), so whichever animation the game plays shows the right view.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace tools::assetc {

// views: {"Back": {"show": [slots], "hide": [slots], "move": {"Bone": {"x": 4, ...}}}, ...}.
// An animation belongs to the longest view name its own name starts with, followed by nothing
// or a capital ("BackLeftStill" is "BackLeft", not "Back"). setupVisible names every slot with
// its setup visibility; bones lists every bone. Throws AssetError for an unknown slot or bone.
void ApplyFacingViews(const nlohmann::json& views, const std::map<std::string, bool>& setupVisible,
                      const std::set<std::string>& bones, nlohmann::ordered_json& animations);

}  // namespace tools::assetc
