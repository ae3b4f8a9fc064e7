// Reading atlas regions from the two JSON layouts.
#include "vodurozarorezi/utils/JsonTextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/core/Trace.h"

namespace vodurozarorezi::utils {
namespace {

using platform::display::Rectangle;
using Json = platform::codec::JsonValue;

// A member read as a decimal real: a JSON number, or a text that reads wholly as one.
std::optional<double> Number(const Json& object, const char* key) {
  const Json member = object[key];
  if (!member) return std::nullopt;
  // Starting from NaN lets members of other kinds, such as booleans, fall through to the finite
  // test and be refused there.
  double value = NAN;
  if (member.IsNumber()) {
    value = member.Number();
  } else if (member.IsString()) {
    const std::string text = member.String();
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // An empty text needs its own test, because strtod then stops at the start, which is also the
    // end. "12.5" is read whole and gives 12.5, while "12px" stops at the "p" and gives nothing.
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  }
  // strtod also accepts "inf" and "nan", which must not reach the region arithmetic.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

double NumberOr(const Json& object, const char* key, double fallback) { return Number(object, key).value_or(fallback); }

bool Flag(const Json& object, const char* key) {
  const Json value = object[key];
  if (value.IsBool()) return value.Bool();
  if (!value.IsString()) return false;
  std::string text = value.String();
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text == "true";
}

std::string WithoutPng(std::string name) {
  // Every ".png" goes, not just one at the end: "a.png_b" becomes "a_b". Two names that differ
  // only by it become the same region name.
  for (std::size_t at = name.find(".png"); at != std::string::npos; at = name.find(".png", at)) name.erase(at, 4);
  return name;
}

std::string Text(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// The base class is initialised first and gets a copy of the pointer, so the move into the member
// comes after its last use. Without a description the atlas starts with no regions from JSON.
JsonTextureAtlas::JsonTextureAtlas(std::shared_ptr<platform::display::Texture> texture, const Json* atlasJson)
    : TextureAtlas(texture), atlasTexture(std::move(texture)) {
  if (atlasJson != nullptr) ParseAtlasJson(*atlasJson);
}

void JsonTextureAtlas::ParseAtlasJson(const Json& atlasJson) {
  platform::core::TraceDebug("utils: texture scale = " + Text(atlasTexture->Scale()));
  if (atlasJson.Contains("frames")) {
    ParseFrames(atlasJson["frames"]);
  } else if (atlasJson.Contains("SubTexture")) {
    ParseSubTextures(atlasJson["SubTexture"]);
  } else {
    platform::core::Trace("utils: an atlas description without \"frames\" or \"SubTexture\"");
  }
}

void JsonTextureAtlas::ParseFrames(const Json& frames) {
  // The array form takes each name from "filename", the map form from its key. A value of another
  // kind adds nothing.
  if (frames.IsArray()) {
    for (const Json& entry : frames.Elements()) ParseFrame(WithoutPng(entry["filename"].String()), entry);
  } else if (frames.IsObject()) {
    for (const auto& [key, entry] : frames.Members()) ParseFrame(WithoutPng(key), entry);
  }
}

void JsonTextureAtlas::ParseFrame(const std::string& name, const Json& entry) {
  const double s = atlasTexture->Scale();
  const Json frame = entry["frame"];
  auto x = Number(frame, "x"), y = Number(frame, "y"), w = Number(frame, "w"), h = Number(frame, "h");
  if (name.empty() || !x || !y || !w || !h) {
    platform::core::Trace("utils: atlas frame \"" + name + "\" has no name or no frame; skipped");
    return;
  }
  const bool rotated = Flag(entry, "rotated");
  // Width and height change places for a rotated sprite because the region is measured as it lies
  // on the sheet. A 100 by 40 sprite at scale 0.5 takes a region 80 wide and 200 high.
  const Rectangle region{*x / s, *y / s, (rotated ? *h : *w) / s, (rotated ? *w : *h) / s};
  const Json offset = entry["spriteSourceSize"];
  const Json source = entry["sourceSize"];
  // The offset turns negative because the frame is given relative to the trimmed region: 3 pixels
  // cut at the left at scale 0.5 give a frame x of -6. A missing "sourceSize" gives a size of 0,
  // which Add takes as no frame.
  const Rectangle trim{-(NumberOr(offset, "x", 0) / s), -(NumberOr(offset, "y", 0) / s), NumberOr(source, "w", 0) / s,
                       NumberOr(source, "h", 0) / s};
  Add(name, region, trim, rotated);
}

void JsonTextureAtlas::ParseSubTextures(const Json& subTextures) {
  if (!subTextures.IsArray()) return;
  const double s = atlasTexture->Scale();
  for (const Json& entry : subTextures.Elements()) {
    const std::string name = entry["name"].String();
    auto x = Number(entry, "x"), y = Number(entry, "y"), w = Number(entry, "width"), h = Number(entry, "height");
    if (name.empty() || !x || !y || !w || !h) {
      platform::core::Trace("utils: atlas SubTexture \"" + name + "\" has no name or no size; skipped");
      continue;
    }
    // Unlike layout A, the offsets keep their sign and a rotated entry keeps its width and height;
    // only the scale is applied.
    const Rectangle frame{NumberOr(entry, "frameX", 0) / s, NumberOr(entry, "frameY", 0) / s,
                          NumberOr(entry, "frameWidth", 0) / s, NumberOr(entry, "frameHeight", 0) / s};
    Add(name, Rectangle{*x / s, *y / s, *w / s, *h / s}, frame, Flag(entry, "rotated"));
  }
}

// Both layouts end here, with values already divided by the scale, so they are compared with the
// texture's Width and Height in the same units.
void JsonTextureAtlas::Add(const std::string& name, const Rectangle& region, const Rectangle& frame, bool rotated) {
  // Dividing by the scale can round a region that ends exactly at the edge slightly past it; the
  // slack keeps such a region. Left and top need none, as 0 divided stays 0.
  constexpr double slack = 1e-6;
  if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
      region.Right() > atlasTexture->Width() + slack || region.Bottom() > atlasTexture->Height() + slack) {
    platform::core::Trace("utils: atlas region \"" + name + "\" lies outside the texture; skipped");
    return;
  }
  // A frame counts only when both its sides are positive. Otherwise its offset is dropped as well,
  // and the region is added as untrimmed.
  if (frame.width > 0 && frame.height > 0) {
    AddRegion(name, region, frame, rotated);
  } else {
    AddRegion(name, region, std::nullopt, rotated);
  }
}

}  // namespace vodurozarorezi::utils
