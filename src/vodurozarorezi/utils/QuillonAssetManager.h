// The asset loader queue as the bundles use it: asset names keep the folders of their files,
// every load ends by joining each image with the JSON description of the same name into a
// texture atlas, and cube-map compressed textures stay raw bytes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/codec/XmlDocument.h"
#include "platform/loader/AssetManager.h"

namespace vodurozarorezi::utils {

class QuillonAssetManager : public platform::loader::AssetManager {
 public:
  explicit QuillonAssetManager(double scaleFactor = 1, bool useMipmaps = false);

  // Starts loading the queue. Every ratio reaches onProgress; at 1 the atlases are made first.
  void loadQueue(std::function<void(double ratio)> onProgress);

  // The name of a file enqueued without one: the path with "%20" read as a blank, cut before
  // its last "." (assets/fonts/latin/Vuzazero/low/Vuzazero.png gives
  // assets/fonts/latin/Vuzazero/low/Vuzazero). A path that leaves no name throws
  // std::invalid_argument "Could not extract name from String '<path>'".
  std::string getName(const std::string& rawAsset) const { return GetName(rawAsset); }
  std::string GetName(const std::string& path) const override;

  // Puts the folder of `name` in front of the image an atlas XML ("imagePath") or a font XML
  // (the "file" of its page) names; other XML is left as it is.
  static void FixXmlName(platform::codec::XmlDocument& xml, const std::string& name);

  // Drops the kept progress callback, then disposes the loader.
  void dispose();

 protected:
  // A compressed texture whose path holds "_cube" is kept as bytes under its path's name.
  bool OnRawAsset(const std::string& name, const std::string& path,
                  std::shared_ptr<platform::loader::ByteArray>& bytes) override;
  // An atlas or font XML names its image relative to the folder of its own asset name.
  std::string TextureNameFor(const std::string& xmlName, const std::string& file) const override;

 private:
  void MakeAtlases();

  std::function<void(double)> onProgress;
};

}  // namespace vodurozarorezi::utils
