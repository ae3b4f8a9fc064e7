// Reading atlas regions from the two JSON layouts.
#include "vodurozarorezi/utils/JsonTextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/Trace.h"

namespace vodurozarorezi::utils {
namespace {

using platform::display::Rectangle;
using Json = nlohmann::json;

// A member read as a decimal real: a JSON number, or a text that reads wholly as one.
std::optional<double> Number(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  double value = NAN;
  if (it->is_number()) {
    value = it->get<double>();
  } else if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  }
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

double NumberOr(const Json& object, const char* key, double fallback) { return Number(object, key).value_or(fallback); }

const Json& Member(const Json& object, const char* key) {
  static const Json none;
  if (!object.is_object()) return none;
  auto it = object.find(key);
  return it == object.end() ? none : *it;
}

bool Flag(const Json& object, const char* key) {
  const Json& value = Member(object, key);
  if (value.is_boolean()) return value.get<bool>();
  if (!value.is_string()) return false;
  std::string text = value.get<std::string>();
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text == "true";
}

std::string WithoutPng(std::string name) {
  for (std::size_t at = name.find(".png"); at != std::string::npos; at = name.find(".png", at)) name.erase(at, 4);
  return name;
}

std::string Text(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

JsonTextureAtlas::JsonTextureAtlas(std::shared_ptr<platform::display::Texture> texture, const nlohmann::json* atlasJson)
    : TextureAtlas(texture), atlasTexture(std::move(texture)) {
  if (atlasJson != nullptr) ParseAtlasJson(*atlasJson);
}

void JsonTextureAtlas::ParseAtlasJson(const nlohmann::json& atlasJson) {
  platform::core::TraceDebug("utils: texture scale = " + Text(atlasTexture->Scale()));
  if (atlasJson.is_object() && atlasJson.contains("frames")) {
    ParseFrames(atlasJson["frames"]);
  } else if (atlasJson.is_object() && atlasJson.contains("SubTexture")) {
    ParseSubTextures(atlasJson["SubTexture"]);
  } else {
    platform::core::Trace("utils: an atlas description without \"frames\" or \"SubTexture\"");
  }
}

void JsonTextureAtlas::ParseFrames(const nlohmann::json& frames) {
  if (frames.is_array()) {
    for (const Json& entry : frames) {
      const Json& filename = Member(entry, "filename");
      ParseFrame(filename.is_string() ? WithoutPng(filename.get<std::string>()) : std::string(), entry);
    }
  } else if (frames.is_object()) {
    for (const auto& [key, entry] : frames.items()) ParseFrame(WithoutPng(key), entry);
  }
}

void JsonTextureAtlas::ParseFrame(const std::string& name, const nlohmann::json& entry) {
  const double s = atlasTexture->Scale();
  const Json& frame = Member(entry, "frame");
  auto x = Number(frame, "x"), y = Number(frame, "y"), w = Number(frame, "w"), h = Number(frame, "h");
  if (name.empty() || !x || !y || !w || !h) {
    platform::core::Trace("utils: atlas frame \"" + name + "\" has no name or no frame; skipped");
    return;
  }
  const bool rotated = Flag(entry, "rotated");
  const Rectangle region{*x / s, *y / s, (rotated ? *h : *w) / s, (rotated ? *w : *h) / s};
  const Json& offset = Member(entry, "spriteSourceSize");
  const Json& source = Member(entry, "sourceSize");
  const Rectangle trim{-(NumberOr(offset, "x", 0) / s), -(NumberOr(offset, "y", 0) / s), NumberOr(source, "w", 0) / s,
                       NumberOr(source, "h", 0) / s};
  Add(name, region, trim, rotated);
}

void JsonTextureAtlas::ParseSubTextures(const nlohmann::json& subTextures) {
  if (!subTextures.is_array()) return;
  const double s = atlasTexture->Scale();
  for (const Json& entry : subTextures) {
    const Json& nameValue = Member(entry, "name");
    const std::string name = nameValue.is_string() ? nameValue.get<std::string>() : std::string();
    auto x = Number(entry, "x"), y = Number(entry, "y"), w = Number(entry, "width"), h = Number(entry, "height");
    if (name.empty() || !x || !y || !w || !h) {
      platform::core::Trace("utils: atlas SubTexture \"" + name + "\" has no name or no size; skipped");
      continue;
    }
    const Rectangle frame{NumberOr(entry, "frameX", 0) / s, NumberOr(entry, "frameY", 0) / s,
                          NumberOr(entry, "frameWidth", 0) / s, NumberOr(entry, "frameHeight", 0) / s};
    Add(name, Rectangle{*x / s, *y / s, *w / s, *h / s}, frame, Flag(entry, "rotated"));
  }
}

void JsonTextureAtlas::Add(const std::string& name, const Rectangle& region, const Rectangle& frame, bool rotated) {
  constexpr double slack = 1e-6;
  if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
      region.Right() > atlasTexture->Width() + slack || region.Bottom() > atlasTexture->Height() + slack) {
    platform::core::Trace("utils: atlas region \"" + name + "\" lies outside the texture; skipped");
    return;
  }
  if (frame.width > 0 && frame.height > 0) {
    AddRegion(name, region, frame, rotated);
  } else {
    AddRegion(name, region, std::nullopt, rotated);
  }
}

}  // namespace vodurozarorezi::utils
