// The titles the game buttons make and drop in the same way.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/utils/BoneTitle.h"
#include "vodurozarorezi/utils/TextFormat.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

class ButtonTitles {
 public:
  // The price, in that format, on the armature's "Price" bone.
  static std::shared_ptr<utils::BoneTitle> Price(platform::skeleton::Armature& armature, std::int32_t price,
                                                 const utils::TextFormat& format);
  // Disposes the title, if there is one, and lets it go.
  static void Release(std::shared_ptr<utils::BoneTitle>& title);
};

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
