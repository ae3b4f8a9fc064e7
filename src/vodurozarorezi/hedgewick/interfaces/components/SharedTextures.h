// The texture cache that flags and web pictures share: the global bundle's named texture store,
// with a count of the pictures that show each name. A name and its texture are released when its
// last picture lets go, and never while one still shows it.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Texture.h"

namespace vodurozarorezi::hedgewick::interfaces::components {

class SharedTextures {
 public:
  // The cached texture of the name, or nullptr (also when no cache is wired).
  static std::shared_ptr<platform::display::Texture> Get(const std::string& name);
  // Adds the texture under the name unless one is there; returns the one now cached (the given
  // one without a cache).
  static std::shared_ptr<platform::display::Texture> Offer(const std::string& name,
                                                           std::shared_ptr<platform::display::Texture> texture);
  // A picture starts and stops showing the name's texture.
  static void Use(const std::string& name);
  static void Release(const std::string& name);
  static int Users(const std::string& name);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::components
