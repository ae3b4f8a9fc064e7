/*
 * Builds a capitalised title sized from the stage, hangs its sprite under this one, and takes both
 * down again on disposal.
 */
#include "vodurozarorezi/hedgewick/interfaces/homescreen/LoadingText.h"

#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/TextCase.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

LoadingText::LoadingText(double stageWidth, double stageHeight) {
  // A missing translation falls back to the key itself, so the title then reads "GENERIC.LOADING".
  const std::string text = utils::TextCase::ToUpper(resources::Resources::GetValue(TEXT_KEY).value_or(TEXT_KEY));
  title =
      std::make_unique<utils::BoneTitle>(nullptr, text, themes::HedgewickTheme::CloudTransitionTitleTextFormat, false,
                                         platform::display::Rectangle{0, 0, stageWidth / 1.2, stageHeight / 6});
  title->AddGradient(0x96DEF9, 0x3C819A);
  title->AddStroke(0.8, 0.75);
  title->AddShadow(0, 0.785, 0x000000, 0.5, 10);
  if (title->TextSprite()) AddChild(title->TextSprite());
}

LoadingText::~LoadingText() { Dispose(); }

void LoadingText::Dispose() {
  // The empty title marks an earlier disposal, so the destructor can run after ForceClose without
  // releasing anything twice.
  if (!title) return;
  if (title->TextSprite()) title->TextSprite()->RemoveFromParent();
  title->Dispose();
  title.reset();
  RemoveFromParent();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
