// Compiles a bundle's armature description into skeleton data ("hw-skeleton" version 1).
//
// The description is compact: each bone names a picture (an atlas region, by the SVG path of
// the art), a list of pictures its slot can switch between, or one child armature, and gets a
// slot of its own name showing it, pivoted at the picture's centre unless told otherwise;
// bones without a parent hang from an added "root" bone; animations are written out in full,
// put together from the armature's named parts (AnimationParts.h) or made from templates of
// the standard motions ("press", "open", "idle", "pulse", "spin", "blink", "walk" in five
// facings with hops, "attack", "hit", "death"). See docs/assets.md.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace tools::assetc {

// Size in points of an atlas region by its name; throws for a region that has no art.
using RegionSize = std::function<std::pair<double, double>(const std::string& region)>;

nlohmann::ordered_json CompileSkeleton(const nlohmann::json& description, const RegionSize& regionSize);
// Reads description, measures regions from the SVG files below artDir, writes out.
void CompileSkeletonFile(const std::filesystem::path& description, const std::filesystem::path& artDir,
                         const std::filesystem::path& out);

}  // namespace tools::assetc
