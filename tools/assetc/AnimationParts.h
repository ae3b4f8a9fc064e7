// Animations put together from named parts, and baked to a key on every frame.
//
// An armature description may hold "parts": named pieces of animation (bone and slot
// timelines, events, draw-order frames). An animation that lists parts in "use" gets all of
// them; the timelines of one bone or slot from several parts, and the animation's own, are
// merged frame by frame (a later one's keys win on a frame both give). So a view (which
// picture every slot shows) and a motion (how the bones move) are written once each and
// combined per animation.
//
// "bake": true replaces every bone timeline by one key per frame, eased as the keys before
// it said, for players that show animations without tweening between keyframes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace tools::assetc {

// The animation `raw` with its parts merged in; `parts` is the armature's "parts" object.
nlohmann::ordered_json ComposeAnimation(const nlohmann::json& raw, const nlohmann::json& parts,
                                        const std::string& armature);
// Every bone timeline of the animation with a key on each frame from its first key to its last.
void BakeBoneTimelines(nlohmann::ordered_json& animation);

}  // namespace tools::assetc
