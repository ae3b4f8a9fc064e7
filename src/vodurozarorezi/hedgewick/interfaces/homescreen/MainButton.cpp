// A main button of the home screen.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/MainButton.h"


#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

namespace {

// The text's look: the home screen's orange, with a dark hard shadow for contrast on the buttons.
// (The soft filters are left out: in the scaled scene they draw the text over the whole screen.)
void Decorate(utils::BoneTitle& title) {
  if (title.Text()) title.Text()->SetColor(MainButton::GRADIENT_BOTTOM);
  title.AddFakeShadow(2, 2, 0x5A2A00);
}

}  // namespace

MainButton::MainButton(const std::shared_ptr<platform::skeleton::Bone>& buttonBone, const std::string& mainText,
                       const std::string& underText, const platform::display::DisplayObject*)
    : BaseButton(parts::DisplayOf(buttonBone), false) {
  Text = std::make_unique<utils::BoneTitle>(parts::ChildBone(buttonBone, "Text"), mainText,
                                            themes::HedgewickTheme::HomescreenCenterTextFormat);
  if (Text->Text()) Text->Text()->SetLeading(utils::ScaleRatio::getInstance()->Resolution == "high" ? -10 : -5);
  Decorate(*Text);
  if (!underText.empty()) {
    UnderText = std::make_unique<utils::BoneTitle>(parts::ChildBone(buttonBone, "UnderText"), underText,
                                                   themes::HedgewickTheme::HomescreenCenterTextFormat);
    Decorate(*UnderText);
  }
}

MainButton::~MainButton() { MainButton::Dispose(); }

void MainButton::Dispose() {
  if (Text) Text->Dispose();
  Text.reset();
  if (UnderText) UnderText->Dispose();
  UnderText.reset();
  BaseButton::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
