// The loading title the root draws into its cover while it switches from the home screen to a
// stage: "Generic.Loading" in capitals, with a gradient, a stroke and a soft black shadow, fitted
// into stage width / 1.2 by stage height / 6. A pop-up that is shown only for the snapshot.
#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "vodurozarorezi/popups/IPopUp.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class LoadingText : public platform::display::Sprite, public popups::IPopUp {
 public:
  static inline const std::string TEXT_KEY = "Generic.Loading";

  LoadingText(double stageWidth, double stageHeight);
  ~LoadingText() override;

  // Removes and releases the title; a second call does nothing.
  void Dispose() override;
  void ForceClose() override { Dispose(); }

  const utils::BoneTitle* Title() const { return title.get(); }

 private:
  std::unique_ptr<utils::BoneTitle> title;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
