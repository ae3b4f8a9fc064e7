// A main button of the home screen.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/MainButton.h"

#include <algorithm>

#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ScaleRatio.h"
#include "vodurozarorezi/utils/Utils.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

namespace {

constexpr double STROKE = 1.75;
constexpr double BLUR = 10;
constexpr double SHADOW_ALPHA = 0.5;
// A button held small by the intro's pop-in when it is built is measured as this: its texts are
// filtered again at their size once they have grown, and a hundredth would ask for a hundred
// times the pixels.
constexpr double SMALLEST_SCALE = 0.25;

// How much the text is scaled against the scene's display (1 without a scene).
double ScaleAgainst(const utils::BoneTitle& title, const platform::display::DisplayObject* scene) {
  if (!scene || !title.Text()) return 1;
  const double k = utils::Utils::GetScaleFromObjectToObject(*title.Text(), scene).x;
  return std::max(std::abs(k), SMALLEST_SCALE);
}

// The orange gradient with its stroke and soft black shadow; divisor thins them for the
// under-text, resolution sets their pixels per point.
void Decorate(utils::BoneTitle& title, double divisor, double resolution) {
  title.AddGradient(MainButton::GRADIENT_TOP, MainButton::GRADIENT_BOTTOM);
  title.AddStroke(STROKE / divisor, resolution);
  title.AddShadow(0, 0, 0x000000, SHADOW_ALPHA, BLUR / divisor, resolution);
}

}  // namespace

MainButton::MainButton(const std::shared_ptr<platform::skeleton::Bone>& buttonBone, const std::string& mainText,
                       const std::string& underText, const platform::display::DisplayObject* scene)
    : BaseButton(parts::DisplayOf(buttonBone), false) {
  Text = std::make_unique<utils::BoneTitle>(parts::ChildBone(buttonBone, "Text"), mainText,
                                            themes::HedgewickTheme::HomescreenCenterTextFormat);
  if (Text->Text()) Text->Text()->SetLeading(utils::ScaleRatio::getInstance()->Resolution == "high" ? -10 : -5);
  const double k = ScaleAgainst(*Text, scene);
  Decorate(*Text, 1, 2.5 / k);
  if (!underText.empty()) {
    UnderText = std::make_unique<utils::BoneTitle>(parts::ChildBone(buttonBone, "UnderText"), underText,
                                                   themes::HedgewickTheme::HomescreenCenterTextFormat);
    Decorate(*UnderText, 1.5, 2 / k);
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
