// The outcome of an image GET: the response and, when `ok`, the decoded RGBA pixels.
#pragma once

#include "platform/image/PixelImage.h"
#include "platform/net/HttpResponse.h"

namespace platform::net {

struct HttpImageResult {
  // False when the transfer failed or the body is not an image that decodes.
  bool ok = false;
  HttpResponse response;
  image::PixelImage image;
  std::string error;
};

}  // namespace platform::net
