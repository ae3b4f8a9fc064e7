// The bundles' loader queue: folder-keeping names, JSON atlases at the end of a load, cube
// textures as bytes.
#include "vodurozarorezi/utils/QuillonAssetManager.h"

#include <stdexcept>

#include "vodurozarorezi/utils/JsonTextureAtlas.h"

namespace vodurozarorezi::utils {
namespace {

std::string FolderOf(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  // The slash stays on, so a file name can be appended directly: "ui/main" gives "ui/". A name
  // without a folder gives an empty text.
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string ExtensionOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder, so "v1.2/file" has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

}  // namespace

QuillonAssetManager::QuillonAssetManager(double scaleFactor, bool useMipmaps)
    : platform::loader::AssetManager(scaleFactor, useMipmaps) {}

void QuillonAssetManager::loadQueue(std::function<void(double)> progress) {
  // The callback is kept in the member, not in the lambda, so that dispose can drop it and later
  // ratios then call nothing.
  onProgress = std::move(progress);
  LoadQueue([this](double ratio) {
    // Atlases come before the callback, so a caller told of 1 can already ask for them.
    if (ratio == 1) MakeAtlases();
    // The callback may dispose this manager or start another load: call a copy.
    if (auto callback = onProgress) callback(ratio);
  });
}

std::string QuillonAssetManager::GetName(const std::string& path) const {
  std::string name = path;
  for (std::size_t at = name.find("%20"); at != std::string::npos; at = name.find("%20", at + 1))
    name.replace(at, 3, " ");
  const std::size_t dot = name.rfind('.');
  name = dot == std::string::npos ? std::string() : name.substr(0, dot);
  // Both a path without a dot and one like ".png" end here.
  if (name.empty()) throw std::invalid_argument("Could not extract name from String '" + path + "'");
  return name;
}

void QuillonAssetManager::FixXmlName(platform::codec::XmlDocument& xml, const std::string& name) {
  const platform::codec::XmlElement root = xml.Root();
  platform::codec::XmlElement holder;
  const char* attribute = "";
  if (root.Name() == "TextureAtlas") {
    holder = root;
    attribute = "imagePath";
  } else if (root.Name() == "font") {
    holder = root.Child("pages").Child("page");
    attribute = "file";
  }
  // With name "ui/main", "main.png" becomes "ui/main.png". Call this once per document, since a
  // second call puts the folder in front again. For other roots the holder stays empty and nothing
  // is written.
  if (holder.HasAttribute(attribute)) xml.SetAttribute(holder, attribute, FolderOf(name) + holder.Attribute(attribute));
}

bool QuillonAssetManager::OnRawAsset(const std::string&, const std::string& path,
                                     std::shared_ptr<platform::loader::ByteArray>& bytes) {
  // False leaves the asset to the loader's usual handling. The "_cube" may stand anywhere in the
  // path, folders included, but the extension must be lower case.
  if (ExtensionOf(path) != "atf" || path.find("_cube") == std::string::npos) return false;
  AddByteArray(GetName(path), bytes);
  return true;
}

std::string QuillonAssetManager::TextureNameFor(const std::string& xmlName, const std::string& file) const {
  if (file.empty()) return {};
  // The result is built by the same GetName that names enqueued files, so "main.png" beside
  // "ui/main" gives "ui/main", the name its texture has by default.
  return GetName(FolderOf(xmlName) + file);
}

void QuillonAssetManager::MakeAtlases() {
  for (const std::string& name : GetObjectNames()) {
    auto texture = GetTexture(name);
    // GetTexture also finds atlas regions; only a whole texture stored under the name (not yet
    // taken by an atlas) makes one.
    if (!texture || !texture->IsRoot()) continue;
    auto json = GetObject(name);
    AddTextureAtlas(name, std::make_shared<JsonTextureAtlas>(texture, json.get()));
    // The atlas now holds the texture, so its entry goes; with the description kept, this is also
    // what stops the next load from making the atlas again.
    RemoveTexture(name, false);
    // The flag speaks of XML but decides about the JSON descriptions too.
    if (!keepAtlasXmls) RemoveObject(name);
  }
}

void QuillonAssetManager::dispose() {
  onProgress = {};
  Dispose();
}

}  // namespace vodurozarorezi::utils
