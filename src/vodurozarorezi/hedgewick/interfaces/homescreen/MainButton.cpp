// A main button of the home screen.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/MainButton.h"

#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ScaleRatio.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

namespace {

// The effects of a text, their resolution raised where the scene shows the text smaller.
void Decorate(utils::BoneTitle& title, const platform::display::DisplayObject* scene, double strokeSize,
              double resolution, double blur) {
  double k = 1;
  if (title.TextSprite()) k = utils::Utils::GetScaleFromObjectToObject(*title.TextSprite(), scene).x;
  if (!(k > 0)) k = 1;
  title.AddGradient(MainButton::GRADIENT_TOP, MainButton::GRADIENT_BOTTOM);
  title.AddStroke(strokeSize, resolution / k);
  title.AddShadow(0, 0.785, 0, 0.5, blur, resolution / k);
}

}  // namespace

MainButton::MainButton(const std::shared_ptr<platform::skeleton::Bone>& buttonBone, const std::string& mainText,
                       const std::string& underText, const platform::display::DisplayObject* scene)
    : BaseButton(parts::DisplayOf(buttonBone), false) {
  Text = std::make_unique<utils::BoneTitle>(parts::ChildBone(buttonBone, "Text"), mainText,
                                            themes::HedgewickTheme::HomescreenCenterTextFormat);
  if (Text->Text()) Text->Text()->SetLeading(utils::ScaleRatio::getInstance()->Resolution == "high" ? -10 : -5);
  Decorate(*Text, scene, 1.75, 2.5, 10);
  if (!underText.empty()) {
    UnderText = std::make_unique<utils::BoneTitle>(parts::ChildBone(buttonBone, "UnderText"), underText,
                                                   themes::HedgewickTheme::HomescreenCenterTextFormat);
    Decorate(*UnderText, scene, 1.75 / 1.5, 2, 10 / 1.5);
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
