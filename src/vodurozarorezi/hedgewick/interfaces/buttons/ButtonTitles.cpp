// Making and dropping the buttons' titles.
#include "vodurozarorezi/hedgewick/interfaces/buttons/ButtonTitles.h"

#include <string>

namespace vodurozarorezi::hedgewick::interfaces::buttons {

std::shared_ptr<utils::BoneTitle> ButtonTitles::Price(platform::skeleton::Armature& armature, std::int32_t price,
                                                      const utils::TextFormat& format) {
  return std::make_shared<utils::BoneTitle>(armature.GetBone("Price"), std::to_string(price), format);
}

void ButtonTitles::Release(std::shared_ptr<utils::BoneTitle>& title) {
  if (!title) return;
  title->Dispose();
  title.reset();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::buttons
