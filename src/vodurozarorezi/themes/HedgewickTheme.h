// The game's theme: every named text format of the interface (font, size, colour, alignment),
// the colour tables with which panels tint their frames, and the name of the game's toast style.
// The formats and tables are static and exist once the theme has been made (right after the
// global assets have loaded); they are not rebuilt on a change of language, since the fonts keep
// their names while the global bundle registers them again for the new character set. Sizes of
// 200 (250) are ceilings from which bone-fitted text shrinks until it fits its box.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/themes/BaseControlTheme.h"
#include "vodurozarorezi/utils/TextFormat.h"

namespace vodurozarorezi::themes {

class HedgewickTheme : public BaseControlTheme {
 public:
  static inline const std::string TICKER_HOMESCREEN = "Ticker_Homescreen";
  // The three bitmap fonts the global bundle registers for the language's character set.
  static inline const std::string FONT = "Vuzazero";
  static inline const std::string FONT_SHADOW = "VuzazeroShadow";
  static inline const std::string FONT_BIG = "VuzazeroBig";

  // textScale is 2 at the low texture resolution, else 1; not a number reads it from the device.
  explicit HedgewickTheme(std::shared_ptr<platform::display::TextureAtlas> textureAtlas, bool scaleToDPI = true,
                          double scale = 1, double stageTextScale = 1,
                          double textScale = std::numeric_limits<double>::quiet_NaN());

  // Makes the theme and makes it the one controls ask.
  static std::shared_ptr<HedgewickTheme> Make(std::shared_ptr<platform::display::TextureAtlas> textureAtlas,
                                              bool scaleToDPI = true, double scale = 1, double stageTextScale = 1,
                                              double textScale = std::numeric_limits<double>::quiet_NaN());

  // --- text formats ---
  static inline utils::TextFormat PanelTitleTextFormat;
  static inline utils::TextFormat HomescreenCenterTextFormat;
  static inline utils::TextFormat HomescreenLeftTextFormat;
  static inline utils::TextFormat HomescreenShadowCenterTextFormat;
  static inline utils::TextFormat RankWidgetTextFormat;
  static inline utils::TextFormat UserProfileWidgetTextFormat;
  static inline utils::TextFormat FacebookWidgetRewardTextFormat;
  static inline utils::TextFormat ShopCenterTextFormat;
  static inline utils::TextFormat HudCenterTextFormat;
  static inline utils::TextFormat TutorialBubbleTextFormat;
  static inline utils::TextFormat TickerHomeScreenTextFormat;
  static inline utils::TextFormat RedCenterTextFormat;
  static inline utils::TextFormat UpgradeTimeTextFormat;
  static inline utils::TextFormat UpgradeTimeCenterTextFormat;
  static inline utils::TextFormat CreateRoomPanelTimeText;
  static inline utils::TextFormat AttributePointsTextFormat;
  static inline utils::TextFormat AttributeExtraPointsTextFormat;
  static inline utils::TextFormat UiWhiteCenterTextFormat;
  static inline utils::TextFormat UiWhiteLeftTextFormat;
  static inline utils::TextFormat UiWhiteRightTextFormat;
  static inline utils::TextFormat UiWhiteCenterShadowTextFormat;
  static inline utils::TextFormat UiWhiteLeftShadowTextFormat;
  static inline utils::TextFormat UiBlackCenterTextFormat;
  static inline utils::TextFormat UiBlackLeftTextFormat;
  static inline utils::TextFormat GreenButtonMainText;
  static inline utils::TextFormat DiamondButtonMainText;
  static inline utils::TextFormat GreenButtonPriceText;
  static inline utils::TextFormat GreenButtonDisabledPriceText;
  static inline utils::TextFormat BuyResourcesGoldTitle;
  static inline utils::TextFormat TrapDescriptionTitle;
  static inline utils::TextFormat UpgradingWidgetTextFormat;
  static inline utils::TextFormat InstantBuyCurrencyTextFormat;
  static inline utils::TextFormat InstantBuyDescriptionTextFormat;
  static inline utils::TextFormat UserListRowTextFormat;
  static inline utils::TextFormat FreeCoinsGoldTitle;
  static inline utils::TextFormat FacebookAdTextFormat;
  static inline utils::TextFormat CloudTransitionTitleTextFormat;
  static inline utils::TextFormat CloudTransitionUnderTextFormat;
  static inline utils::TextFormat RewardCoinsTextFormat;
  static inline utils::TextFormat FacebookAdDiamondTextFormat;
  static inline utils::TextFormat TickerOverHeadTextFormat;
  static inline utils::TextFormat HudAvatarTextFormat;
  static inline utils::TextFormat SpinWheelTitleTextFormat;
  static inline utils::TextFormat PreGamePanelAllowFlexibleTextFormat;
  static inline utils::TextFormat SpinWheelTextFormat;
  static inline utils::TextFormat TrapsIconRequiredCenterShadowTextFormat;

  // --- colour tables: hue, saturation, brightness, contrast (left out: 0) ---
  static inline std::vector<double> InfoPanel_Red;
  static inline std::vector<double> BackPanel_Blue;
  static inline std::vector<double> BackPanel_Brown;
  static inline std::vector<double> BackPanel_Green;
  static inline std::vector<double> BackPanel_Purple;
};

}  // namespace vodurozarorezi::themes
