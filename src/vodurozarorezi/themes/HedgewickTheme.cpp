// The game's text formats and colour tables.
#include "vodurozarorezi/themes/HedgewickTheme.h"

#include <cmath>

#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::themes {

// Fills the static text formats and colour tables, while the atlas, the DPI flag and the scales go
// to the base theme. Because the tables are static, making another theme overwrites them for every
// reader, and before the first theme is made they hold only default values. The constructor does
// not install the theme; Make does that as a second step.
HedgewickTheme::HedgewickTheme(std::shared_ptr<platform::display::TextureAtlas> textureAtlas, bool scaleToDPI,
                               double scale, double stageTextScale, double textScale)
    : BaseControlTheme(std::move(textureAtlas), scaleToDPI, scale, stageTextScale) {
  // The base constructor does not register the default styles, so it has to happen here. The
  // registered callbacks capture this theme by raw pointer and may only run while it lives.
  Initialize();
  // Not a number stands for "not given", and needs isnan because it compares unequal even to
  // itself. This must come before the three formats whose sizes are multiplied by textScale.
  if (std::isnan(textScale)) textScale = utils::ScaleRatio::getInstance()->TextScale;
  PanelTitleTextFormat = {FONT_SHADOW, 200, 0xFFFFFF, ""};
  HomescreenCenterTextFormat = {FONT, 200, 0xFFFFFF, ""};
  HomescreenLeftTextFormat = {FONT, 200, 0xFFFFFF, "left"};
  HomescreenShadowCenterTextFormat = {FONT_SHADOW, 200, 0xFFFFFF, ""};
  RankWidgetTextFormat = {FONT, 200, 0x3A2903, "left"};
  UserProfileWidgetTextFormat = {FONT, 200, 0xFFFFFF, ""};
  FacebookWidgetRewardTextFormat = {FONT, 200, 0xFFFFFF, ""};
  ShopCenterTextFormat = {FONT, 200, 0xFFFFFF, ""};
  HudCenterTextFormat = {FONT_SHADOW, 200, 0xFFFFFF, ""};
  // Half of the size is fixed and half follows the scale, so the text shrinks more slowly than the
  // interface. With textScale 1, a scale of 1 gives 40 and a scale of 0.5 gives 30; textScale 2
  // doubles either.
  TutorialBubbleTextFormat = {FONT, (20 + 20 * scale) * textScale, 0x000000, ""};
  // This size is fully proportional: scale 0.5 with textScale 1 gives 15.
  TickerHomeScreenTextFormat = {FONT, 30 * scale * textScale, 0xFFFFFF, "center"};
  RedCenterTextFormat = {FONT, 200, 0xFF0000, "center"};
  UpgradeTimeTextFormat = {FONT, 200, 0x9E9E9E, "left"};
  UpgradeTimeCenterTextFormat = {FONT, 200, 0x9E9E9E, "center"};
  CreateRoomPanelTimeText = {FONT, 200, 0x9E9E9E, "left"};
  AttributePointsTextFormat = {FONT, 200, 0x7F5200, "center"};
  AttributeExtraPointsTextFormat = {FONT, 200, 0x12DE25, "left"};
  UiWhiteCenterTextFormat = {FONT, 200, 0xFFFFFF, "center"};
  UiWhiteLeftTextFormat = {FONT, 200, 0xFFFFFF, "left"};
  UiWhiteRightTextFormat = {FONT, 200, 0xFFFFFF, "right"};
  UiWhiteCenterShadowTextFormat = {FONT_SHADOW, 200, 0xFFFFFF, "center"};
  UiWhiteLeftShadowTextFormat = {FONT_SHADOW, 200, 0xFFFFFF, "left"};
  UiBlackCenterTextFormat = {FONT, 200, 0x2B1D17, "center"};
  UiBlackLeftTextFormat = {FONT, 200, 0x2B1D17, "left"};
  GreenButtonMainText = {FONT, 200, 0xF4FFF5, "center"};
  DiamondButtonMainText = {FONT, 200, 0xF4FFF5, "left"};
  GreenButtonPriceText = {FONT, 200, 0xD8FFDB, "center"};
  GreenButtonDisabledPriceText = {FONT, 200, 0xE6827C, "center"};
  BuyResourcesGoldTitle = {FONT, 200, 0xF3E84C, "center"};
  TrapDescriptionTitle = {FONT, 200, 0x342000, "center"};
  UpgradingWidgetTextFormat = {FONT, 200, 0x4B1C00, "center"};
  InstantBuyCurrencyTextFormat = {FONT, 200, 0x7F5200, "left"};
  InstantBuyDescriptionTextFormat = {FONT, 200, 0x0E4A86, "center"};
  UserListRowTextFormat = {FONT, 200, 0x4F3803, "left"};
  FreeCoinsGoldTitle = {FONT, 200, 0xFAF44B, "left"};
  FacebookAdTextFormat = {FONT, 200, 0xEDFBFF, "center"};
  CloudTransitionTitleTextFormat = {FONT_BIG, 250, 0xFFFFFF, ""};
  CloudTransitionUnderTextFormat = {FONT_SHADOW, 200, 0xFFFFFF, ""};
  RewardCoinsTextFormat = {FONT, 200, 0xF9E961, "center"};
  FacebookAdDiamondTextFormat = {FONT, 200, 0xFFE4FF, "center"};
  TickerOverHeadTextFormat = {FONT, 200, 0xFFFFFF, "center"};
  HudAvatarTextFormat = {FONT_SHADOW, (25 + 25 * scale) * textScale, 0xFFFFFF, "center"};
  SpinWheelTitleTextFormat = {FONT_SHADOW, 200, 0xFFFFFF, "center"};
  PreGamePanelAllowFlexibleTextFormat = {FONT, 200, 0x2B1D17, "center"};
  SpinWheelTextFormat = {FONT, 200, 0xFFFFFF, "center"};
  TrapsIconRequiredCenterShadowTextFormat = {FONT_SHADOW, 200, 0xEFE7D0, "center"};

  InfoPanel_Red = {0.8, 0.3, 0.05, 0.3};
  BackPanel_Blue = {-0.75, 0.2, 0.1, 0.1};
  BackPanel_Brown = {0.3, 0, 0.05, 0.25};
  // Only two elements are stored, so a reader must check the vector's size before it indexes
  // brightness or contrast.
  BackPanel_Green = {0.7, 0};
  BackPanel_Purple = {-0.5, -0.5};
}

std::shared_ptr<HedgewickTheme> HedgewickTheme::Make(std::shared_ptr<platform::display::TextureAtlas> textureAtlas,
                                                     bool scaleToDPI, double scale, double stageTextScale,
                                                     double textScale) {
  auto theme = std::make_shared<HedgewickTheme>(std::move(textureAtlas), scaleToDPI, scale, stageTextScale, textScale);
  // Installed only after construction, so the styles and formats are complete before a control can
  // ask for them.
  platform::controls::Theme::SetCurrent(theme);
  return theme;
}

}  // namespace vodurozarorezi::themes
