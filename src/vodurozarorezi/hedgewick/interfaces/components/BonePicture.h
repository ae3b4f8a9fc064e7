// A shared texture shown over a bone: an image sized to the bone's own picture, placed on the
// bone with a fit mode, and the bone hidden. The flags and the web pictures show through it.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/skeleton/Bone.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class BonePicture {
 public:
  BonePicture(std::weak_ptr<platform::skeleton::Bone> bone, std::string fitType);
  ~BonePicture();
  BonePicture(const BonePicture&) = delete;
  BonePicture& operator=(const BonePicture&) = delete;

  // Shows the cached texture of the name (one use of it while shown). False when the bone or its
  // armature has gone.
  bool Show(const std::string& cacheName, const std::shared_ptr<platform::display::Texture>& texture);
  bool Shown() const { return image != nullptr; }
  const std::shared_ptr<platform::display::Image>& GetImage() const { return image; }
  // Takes the image away and gives up the use of the texture.
  void Release();

 private:
  std::weak_ptr<platform::skeleton::Bone> bone;
  std::string fitType;
  std::shared_ptr<platform::display::Image> image;
  std::string usedName;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
