// Compiles armature descriptions into skeleton data ("hw-skeleton" version 1).
//
// The description is compact: each bone names a picture (an atlas region, by the SVG path of
// the art), a list of pictures its slot can switch between, or one child armature, and gets a
// slot of its own name showing it, pivoted at the picture's centre unless told otherwise ("at"
// places a picture drawn around the armature's origin by its own coordinates); bones without
// a parent hang from an added "root" bone; animations are written out in full, put together
// from the armature's named parts (AnimationParts.h) or made from motion templates
// (MotionTemplates.h), per facing when asked, with the facing views of FacingViews.h. A
// bundle's skeleton may gather the descriptions of several folders (its own and its parts').
// See docs/assets.md.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/assetc/SvgRasterizer.h"

namespace tools::assetc {

// Size and view box of an atlas region by its name; throws for a region that has no art.
using RegionSize = std::function<SvgSize(const std::string& region)>;

struct SkeletonSource {
  std::string origin;  // the file it came from, for errors
  nlohmann::json description;
};

// The armatures of every source in order; an armature name twice, in one source or two, is an
// error. The first source's frame rate is the file's; armatures of a source with another rate
// keep theirs.
nlohmann::ordered_json CompileSkeleton(const std::vector<SkeletonSource>& sources, const RegionSize& regionSize);
nlohmann::ordered_json CompileSkeleton(const nlohmann::json& description, const RegionSize& regionSize);
// Reads the descriptions, measures regions from the SVG files below the art folders, writes out.
void CompileSkeletonFiles(const std::vector<std::filesystem::path>& descriptions,
                          const std::vector<std::filesystem::path>& artDirs, const std::filesystem::path& out);

}  // namespace tools::assetc
