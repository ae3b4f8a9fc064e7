// Atlas regions: added by code or parsed from an atlas XML.
#include "platform/display/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <pugixml.hpp>
#include <stdexcept>

#include "platform/display/detail/Metric.h"

namespace platform::display {
namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool ByName(const std::string& a, const std::string& b) {
  std::string la = Lower(a), lb = Lower(b);
  return la != lb ? la < lb : a < b;
}

bool ParseBool(const pugi::xml_attribute& a) {
  std::string v = Lower(a.as_string());
  return v == "true" || v == "1";
}
}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> tex) : texture(std::move(tex)) {
  if (!texture) throw std::invalid_argument("display: an atlas needs a texture");
}

LoadResult<TextureAtlas> TextureAtlas::FromXml(std::shared_ptr<Texture> texture, std::string_view xml) {
  using R = LoadResult<TextureAtlas>;
  if (!texture) return R::Fail("atlas: no texture");
  pugi::xml_document doc;
  auto parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return R::Fail(std::string("atlas: ") + parsed.description(), static_cast<std::size_t>(parsed.offset));
  auto rootNode = doc.child("TextureAtlas");
  if (!rootNode) return R::Fail("atlas: the root is not TextureAtlas");
  auto atlas = std::make_shared<TextureAtlas>(texture);
  atlas->imagePath = rootNode.attribute("imagePath").as_string();
  double scale = texture->Scale();
  double tw = texture->Width(), th = texture->Height();
  for (auto sub : rootNode.children("SubTexture")) {
    auto offset = static_cast<std::size_t>(sub.offset_debug());
    std::string name = sub.attribute("name").as_string();
    if (name.empty()) return R::Fail("atlas: a SubTexture without a name", offset);
    if (!sub.attribute("width") || !sub.attribute("height"))
      return R::Fail("atlas: SubTexture \"" + name + "\" has no size", offset);
    Rectangle region{sub.attribute("x").as_double() / scale, sub.attribute("y").as_double() / scale,
                     sub.attribute("width").as_double() / scale, sub.attribute("height").as_double() / scale};
    constexpr double slack = 1e-6;
    if (!detail::IsMetric(region) || region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
        region.Right() > tw + slack || region.Bottom() > th + slack)
      return R::Fail("atlas: SubTexture \"" + name + "\" lies outside the texture", offset);
    std::optional<Rectangle> frame;
    if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
      Rectangle f{sub.attribute("frameX").as_double() / scale, sub.attribute("frameY").as_double() / scale,
                  sub.attribute("frameWidth").as_double() / scale, sub.attribute("frameHeight").as_double() / scale};
      if (!detail::IsMetric(f))
        return R::Fail("atlas: SubTexture \"" + name + "\" has a frame that is not a sane number", offset);
      if (f.width > 0 && f.height > 0) frame = f;
    }
    atlas->AddRegion(name, region, frame, ParseBool(sub.attribute("rotated")));
  }
  return R::Ok(atlas);
}

std::string TextureAtlas::ImagePathOf(std::string_view xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return {};
  return doc.child("TextureAtlas").attribute("imagePath").as_string();
}

void TextureAtlas::AddRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
  Entry e{region, frame, rotated, Texture::FromTexture(texture, region, frame, rotated)};
  regions.insert_or_assign(name, std::move(e));
}

void TextureAtlas::RemoveRegion(const std::string& name) { regions.erase(name); }

std::shared_ptr<Texture> TextureAtlas::GetTexture(const std::string& name) const {
  auto it = regions.find(name);
  return it == regions.end() ? nullptr : it->second.subTexture;
}

std::vector<std::string> TextureAtlas::GetNames(std::string_view prefix) const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : regions)
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  std::sort(names.begin(), names.end(), ByName);
  return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::GetTextures(std::string_view prefix) const {
  std::vector<std::shared_ptr<Texture>> out;
  for (const auto& name : GetNames(prefix)) out.push_back(regions.at(name).subTexture);
  return out;
}

std::optional<Rectangle> TextureAtlas::GetRegion(const std::string& name) const {
  auto it = regions.find(name);
  if (it == regions.end()) return std::nullopt;
  return it->second.region;
}

std::optional<Rectangle> TextureAtlas::GetFrame(const std::string& name) const {
  auto it = regions.find(name);
  if (it == regions.end()) return std::nullopt;
  return it->second.frame;
}

bool TextureAtlas::GetRotation(const std::string& name) const {
  auto it = regions.find(name);
  return it != regions.end() && it->second.rotated;
}

void TextureAtlas::Dispose() {
  regions.clear();
  texture->Dispose();
}

}  // namespace platform::display
