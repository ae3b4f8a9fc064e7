// Atlas regions: added by code or parsed from an atlas XML.
#include "platform/display/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/codec/XmlDocument.h"
#include "platform/display/detail/Metric.h"

namespace platform::display {
namespace {
// Keeps a map from region names to sub-textures of one atlas texture. FromXml converts each
// SubTexture element from pixels to points, checks it and hands it to AddRegion, the same entry
// point that code uses. AddRegion builds the sub-texture at once, so lookups only return stored
// objects. Listings filter the map by prefix and sort the names with ByName, which sets the order
// of the textures too.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The exact comparison breaks ties, so "Walk" and "walk" keep a fixed order. Digits compare as
// characters: "walk_10" comes before "walk_2", so numbered frames need leading zeros to play in
// sequence.
bool ByName(const std::string& a, const std::string& b) {
  std::string la = Lower(a), lb = Lower(b);
  return la != lb ? la < lb : a < b;
}

bool ParseBool(const codec::XmlElement& e, std::string_view name) {
  std::string v = Lower(e.Attribute(name));
  return v == "true" || v == "1";
}
}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> tex) : texture(std::move(tex)) {
  if (!texture) throw std::invalid_argument("display: an atlas needs a texture");
}

core::Result<std::shared_ptr<TextureAtlas>> TextureAtlas::FromXml(std::shared_ptr<Texture> texture,
                                                                  std::string_view xml) {
  using R = core::Result<std::shared_ptr<TextureAtlas>>;
  // Checked here so that a null texture comes back as a failed result; the constructor would
  // throw.
  if (!texture) return R::Fail("atlas: no texture");
  auto parsed = codec::XmlDocument::Parse(xml);
  if (!parsed) return R::Fail("atlas: " + parsed.Error().message, parsed.Error().offset);
  auto rootNode = parsed.Value().Root();
  if (rootNode.Name() != "TextureAtlas") return R::Fail("atlas: the root is not TextureAtlas");
  auto atlas = std::make_shared<TextureAtlas>(texture);
  atlas->imagePath = rootNode.Attribute("imagePath");
  // At scale 2 an x of 64 in the XML becomes 32 points.
  double scale = texture->Scale();
  double tw = texture->Width(), th = texture->Height();
  for (auto sub : rootNode.Children("SubTexture")) {
    auto offset = sub.Offset();
    std::string name = sub.Attribute("name");
    if (name.empty()) return R::Fail("atlas: a SubTexture without a name", offset);
    if (!sub.HasAttribute("width") || !sub.HasAttribute("height"))
      return R::Fail("atlas: SubTexture \"" + name + "\" has no size", offset);
    Rectangle region{sub.AttributeDouble("x") / scale, sub.AttributeDouble("y") / scale,
                     sub.AttributeDouble("width") / scale, sub.AttributeDouble("height") / scale};
    // Allows for rounding in the divisions by scale, so a region that ends exactly on the
    // texture's edge is not refused.
    constexpr double slack = 1e-6;
    // The range tests alone would let a NaN through, since every comparison with it is false. A
    // rotated region needs no swap here, because its width and height are those stored in the
    // atlas.
    if (!detail::IsMetric(region) || region.x < 0 || region.y < 0 || region.width < 0 || region.height < 0 ||
        region.Right() > tw + slack || region.Bottom() > th + slack)
      return R::Fail("atlas: SubTexture \"" + name + "\" lies outside the texture", offset);
    std::optional<Rectangle> frame;
    // Both sizes are needed for a frame; frameX or frameY without them is ignored.
    if (sub.HasAttribute("frameWidth") && sub.HasAttribute("frameHeight")) {
      Rectangle f{sub.AttributeDouble("frameX") / scale, sub.AttributeDouble("frameY") / scale,
                  sub.AttributeDouble("frameWidth") / scale, sub.AttributeDouble("frameHeight") / scale};
      if (!detail::IsMetric(f))
        return R::Fail("atlas: SubTexture \"" + name + "\" has a frame that is not a sane number", offset);
      // A frame without area is dropped, and the texture then takes the region's own size.
      if (f.width > 0 && f.height > 0) frame = f;
    }
    // A name that occurs twice is no error: the later element replaces the earlier one.
    atlas->AddRegion(name, region, frame, ParseBool(sub, "rotated"));
  }
  return atlas;
}

std::string TextureAtlas::ImagePathOf(std::string_view xml) {
  auto parsed = codec::XmlDocument::Parse(xml);
  if (!parsed || parsed.Value().Root().Name() != "TextureAtlas") return {};
  return parsed.Value().Root().Attribute("imagePath");
}

void TextureAtlas::AddRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
  Entry e{region, frame, rotated, Texture::FromTexture(texture, region, frame, rotated)};
  // Replacing an entry does not change a sub-texture that a caller already holds; it keeps showing
  // the old region.
  regions.insert_or_assign(name, std::move(e));
}

void TextureAtlas::RemoveRegion(const std::string& name) { regions.erase(name); }

std::shared_ptr<Texture> TextureAtlas::GetTexture(const std::string& name) const {
  auto it = regions.find(name);
  return it == regions.end() ? nullptr : it->second.subTexture;
}

std::vector<std::string> TextureAtlas::GetNames(std::string_view prefix) const {
  std::vector<std::string> names;
  // The prefix match is case-sensitive, although the sorting is not. An empty prefix matches every
  // name.
  for (const auto& [name, entry] : regions)
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
  std::sort(names.begin(), names.end(), ByName);
  return names;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::GetTextures(std::string_view prefix) const {
  std::vector<std::shared_ptr<Texture>> out;
  // The names come from this same map, so at() finds each of them.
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
  // Empty both for an unknown name and for a region without a frame.
  return it->second.frame;
}

bool TextureAtlas::GetRotation(const std::string& name) const {
  auto it = regions.find(name);
  return it != regions.end() && it->second.rotated;
}

void TextureAtlas::Dispose() {
  regions.clear();
  // This frees pixels only when the atlas texture is a root. Sub-textures still held elsewhere
  // share that root and lose their pixels with it.
  texture->Dispose();
}

}  // namespace platform::display
