// The web picture: the cache, the image request and its late arrival.
#include "vodurozarorezi/hedgewick/interfaces/components/WebImage.h"

#include "platform/core/Trace.h"
#include "platform/display/Texture.h"
#include "platform/net/HttpClient.h"
#include "vodurozarorezi/armature/ArmatureUtils.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/components/SharedTextures.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

namespace {
// Starts the request and returns the function that cancels it. A LoadImage service, if set, takes
// precedence over the HTTP client. With neither, the result is an empty function and done is not
// called, so the bone keeps its own picture.
std::function<void()> StartLoad(const std::string& address, platform::net::HttpImageCallback done) {
  auto& load = ComponentServices::Current().LoadImage;
  if (load) return load(address, std::move(done));
  auto* client = platform::net::HttpClient::getInstance();
  if (!client) {
    platform::core::Trace("components: no HTTP client for a web picture");
    return {};
  }
  const auto id = client->GetImage(address, std::move(done));
  // Keeps the request's id and asks for the client anew on cancelling, as it may be gone by then.
  return [id] {
    if (auto* c = platform::net::HttpClient::getInstance()) c->Cancel(id);
  };
}
}  // namespace

WebImage::WebImage(const std::string& url, std::shared_ptr<platform::skeleton::Bone> bone)
    : address(url), cacheName(CacheName(url)), picture(bone, armature::ArmatureUtils::FIT_FULL) {
  // A cached texture is shown at once and no request is made, so Loading stays false.
  if (auto cached = SharedTextures::Get(cacheName)) {
    picture.Show(cacheName, cached);
    return;
  }
  // The callback can arrive after this object is destroyed; the watch is tested before this is
  // used.
  const auto alive = life.GetWatch();
  cancelLoad = StartLoad(address, [this, alive](const platform::core::Result<platform::image::PixelImage>& result) {
    if (alive) Loaded(result);
  });
}

WebImage::~WebImage() { Dispose(); }

void WebImage::Loaded(const platform::core::Result<platform::image::PixelImage>& result) {
  // Cleared on failure too, so Loading turns false and Dispose has nothing left to cancel.
  cancelLoad = nullptr;
  if (!result || result->Empty()) return;
  auto texture = platform::display::Texture::FromImage(*result);
  auto cached = SharedTextures::Offer(cacheName, texture);
  // If another picture of the same address was cached first, Offer gives back that texture, and
  // the one just made is a duplicate to be freed.
  if (cached != texture) texture->Dispose();
  picture.Show(cacheName, cached);
}

void WebImage::Dispose() {
  // Ends the life before cancelling, so a callback set off by the cancel itself is dropped.
  life.End();
  if (cancelLoad) {
    // Moved out first, so the member is already empty while the cancel function runs and a nested
    // Dispose cannot cancel twice.
    auto cancel = std::move(cancelLoad);
    cancelLoad = nullptr;
    cancel();
  }
  picture.Release();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::components
