// What the picture tests share: a texture cache of their own, a scripted image loader that holds
// each request until the test answers it, and waiting for a flag's private loader.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "WidgetFixture.h"
#include "platform/loader/AssetManager.h"
#include "platform/net/HttpClient.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"

namespace widgets_test {

class PictureTest : public WidgetTest {
 protected:
  struct Request {
    std::string url;
    platform::net::HttpImageCallback done;
    bool cancelled = false;
  };

  void SetUp() override {
    WidgetTest::SetUp();
    if (IsSkipped()) return;
    cache = std::make_shared<platform::loader::AssetManager>();
    auto& services = vodurozarorezi::hedgewick::interfaces::components::ComponentServices::Current();
    services.TextureCache = [this] { return cache; };
    services.FacebookImageUrl = [](const std::string& id) { return "http://graph.test/" + id + "/picture"; };
    services.LoadImage = [this](const std::string& url, platform::net::HttpImageCallback done) {
      auto request = std::make_shared<Request>(Request{url, std::move(done)});
      requests.push_back(request);
      return std::function<void()>([request] { request->cancelled = true; });
    };
  }
  void TearDown() override {
    vodurozarorezi::hedgewick::interfaces::components::ComponentServices::Current() = {};
    if (cache) cache->Dispose();
    WidgetTest::TearDown();
  }
  // Answers a request as the network would (even a cancelled one: the widget must cope).
  static void Answer(Request& request, bool ok, platform::image::Rgba color = {40, 120, 220, 255}) {
    if (ok) {
      request.done(platform::image::PixelImage(32, 32, color));
    } else {
      request.done(platform::core::Error{"http: HTTP status 404", 0});
    }
  }
  // Frames until the predicate holds (the flags' loader reads on a thread of its own).
  void StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      env.Step(1, 16);
      std::this_thread::yield();
    }
  }

  std::shared_ptr<platform::loader::AssetManager> cache;
  std::vector<std::shared_ptr<Request>> requests;
};

}  // namespace widgets_test
