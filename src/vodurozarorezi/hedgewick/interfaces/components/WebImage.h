// A picture loaded from a web address onto a bone (the Facebook profile pictures), shared with
// every other picture of the same address through the texture cache. Until it arrives, and when
// it cannot be loaded, the bone's own picture shows. A picture that arrives after Dispose is
// dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/net/HttpClient.h"
#include "platform/skeleton/Bone.h"
#include "vodurozarorezi/hedgewick/interfaces/components/BonePicture.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class WebImage {
 public:
  WebImage(const std::string& address, std::shared_ptr<platform::skeleton::Bone> bone);
  ~WebImage();
  WebImage(const WebImage&) = delete;
  WebImage& operator=(const WebImage&) = delete;

  static std::string CacheName(const std::string& address) { return "webimage_" + address; }

  bool Loading() const { return static_cast<bool>(cancelLoad); }
  bool Shown() const { return picture.Shown(); }
  const BonePicture& Picture() const { return picture; }

  void Dispose();

 private:
  void Loaded(const platform::core::Result<platform::image::PixelImage>& result);

  std::string address;
  std::string cacheName;
  BonePicture picture;
  std::function<void()> cancelLoad;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
