// The shop button.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/ShopButton.h"

#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

// The base class takes the bone's display as tap target; the title is built on the child bone
// "Text" and stays hidden until Place().
ShopButton::ShopButton(const std::shared_ptr<platform::skeleton::Bone>& shopBone,
                       const std::shared_ptr<platform::display::DisplayObjectContainer>& textLayer)
    : BaseButton(parts::DisplayOf(shopBone), false) {
  title = std::make_unique<utils::BoneTitle>(parts::ChildBone(shopBone, "Text"), parts::Text("Homescreen.Shop"),
                                             themes::HedgewickTheme::HomescreenShadowCenterTextFormat, false,
                                             std::nullopt, textLayer);
  title->SetVisible(false);
}

// The qualified name spells out which version runs: a destructor does not dispatch to further
// derived classes.
ShopButton::~ShopButton() { ShopButton::Dispose(); }

void ShopButton::Place() {
  // After Dispose() the title is gone and a late call does nothing.
  if (!title) return;
  title->Place();
  title->SetVisible(true);
}

// The title is released before the base class gives up the button.
void ShopButton::Dispose() {
  if (title) title->Dispose();
  title.reset();
  BaseButton::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
