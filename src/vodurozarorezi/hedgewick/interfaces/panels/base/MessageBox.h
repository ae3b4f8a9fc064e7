// The game's message pop-up: a red info frame around a text, an optional icon on its left and,
// for questions, two buttons under the text. Plain messages go through the static Show; questions
// build a box with their buttons and show it over their own panel. The buttons stay their
// creator's: the box shows them and hands them back (detached) when it is released.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/InfoPanel.h"
#include "vodurozarorezi/popups/PopUpOptions.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::base {

class MessageBox : public InfoPanel {
 public:
  static constexpr int ICON_TYPE_NULL = 0;
  static constexpr int ICON_TYPE_COINS = 1;
  static constexpr int ICON_TYPE_INTERNET = 2;
  static constexpr int ICON_TYPE_GEMS = 3;
  static constexpr int ICON_TYPE_BRO_QUIT = 4;
  static inline const std::string ARMATURE = "MessageBox";
  // The picture of an icon type in the global atlas ("" for none).
  static std::string IconRegion(int iconType);

  // borderColor: a colour table of the theme (InfoPanel_Red when none); backColor tints the inner
  // back when above 0.
  MessageBox(const std::string& message, int iconType,
             std::shared_ptr<::vodurozarorezi::buttons::BaseButton> leftButton = nullptr,
             std::shared_ptr<::vodurozarorezi::buttons::BaseButton> rightButton = nullptr,
             std::optional<std::vector<double>> borderColor = std::nullopt, std::uint32_t backColor = 0);
  ~MessageBox() override;

  // Shows a box without buttons with the standard options, their scale ratio times the factor.
  static std::shared_ptr<MessageBox> Show(const std::string& message, int iconType,
                                          double ResizeScaleRatioFactor = 0.8);

  void Dispose() override;

  utils::BoneTitle* MessageText() const { return messageText.get(); }
  const std::shared_ptr<platform::display::Image>& IconImage() const { return iconImage; }
  const std::shared_ptr<platform::skeleton::Armature>& Content() const { return content; }

 private:
  void BuildContent(const std::string& message, int iconType, bool withButtons);

  std::shared_ptr<platform::skeleton::Armature> content;
  std::unique_ptr<utils::BoneTitle> messageText;
  std::shared_ptr<platform::display::Image> iconImage;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> left;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> right;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::base
