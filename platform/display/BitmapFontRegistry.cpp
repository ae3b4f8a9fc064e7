// The registry of bitmap fonts by name.
#include "platform/display/BitmapFontRegistry.h"

#include <unordered_map>

namespace platform::display {
namespace {
// Holds one process-wide map from name to shared font, created on the first call, and every
// registry method works on that same map through this function.
std::unordered_map<std::string, std::shared_ptr<BitmapFont>>& Fonts() {
  static std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts;
  return fonts;
}
}  // namespace

void BitmapFontRegistry::Register(std::shared_ptr<BitmapFont> font, const std::string& name) {
  if (!font) return;
  // The key is copied out before the font pointer is moved into the map, because an empty name
  // falls back to the font's own.
  std::string key = name.empty() ? font->Name() : name;
  Fonts().insert_or_assign(key, std::move(font));
}

std::shared_ptr<BitmapFont> BitmapFontRegistry::Get(const std::string& name) {
  auto it = Fonts().find(name);
  // An unknown name gives null and leaves the map unchanged, so Has still reports it as absent.
  return it == Fonts().end() ? nullptr : it->second;
}

void BitmapFontRegistry::Unregister(const std::string& name) { Fonts().erase(name); }

bool BitmapFontRegistry::Has(const std::string& name) { return Fonts().count(name) != 0; }

void BitmapFontRegistry::Clear() { Fonts().clear(); }

}  // namespace platform::display
