// Making and dropping the buttons' titles.
#include "vodurozarorezi/hedgewick/interfaces/buttons/ButtonTitles.h"

#include <string>

#include "platform/core/Dispose.h"

namespace vodurozarorezi::hedgewick::interfaces::buttons {

// Makes the number label that several buttons share and gives them one way to drop a title. Price
// writes the plain decimal number, so 1500 reads "1500", and Release takes the caller's pointer by
// reference, so the caller's own field is cleared.
std::shared_ptr<utils::BoneTitle> ButtonTitles::Price(platform::skeleton::Armature& armature, std::int32_t price,
                                                      const utils::TextFormat& format) {
  return std::make_shared<utils::BoneTitle>(armature.GetBone("Price"), std::to_string(price), format);
}

void ButtonTitles::Release(std::shared_ptr<utils::BoneTitle>& title) { platform::core::DisposeAndReset(title); }

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
