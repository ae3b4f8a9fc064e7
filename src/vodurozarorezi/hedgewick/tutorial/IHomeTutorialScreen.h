// What the home-screen tutorial needs of the home screen it runs over, of the hero upgrade panel
// that screen opens and of the item-upgraded pop-up: the controls it points at (their displays
// and the text sprites lifted with them), the taps it performs for the player, the events it
// waits for, and the end's services (background cycle, push permission, the welcome promotion,
// the wallet and the message box). The home screen implements it for the director.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace vodurozarorezi::hedgewick::tutorial {

class IHomeTutorialScreen {
 public:
  using DisplayPtr = std::shared_ptr<platform::display::DisplayObject>;
  // A control: the display pointed at and glowing, and what is lifted with it.
  struct Control {
    DisplayPtr display;
    std::vector<DisplayPtr> lifted;
  };
  // The promotion the root holds for a new player: its value "amount,kind" and its text in the
  // player's language, if it has one.
  struct Promotion {
    std::string value;
    std::optional<std::string> text;
  };

  virtual ~IHomeTutorialScreen() = default;

  // --- the home screen ---
  virtual DisplayPtr ScreenDisplay() = 0;
  virtual Control SkillsQuickUpgrade() = 0;
  virtual Control TrapsQuickUpgrade() = 0;
  // "item_tapped" from the skills quick-upgrade icon: the home screen opens the hero panel.
  virtual void TapSkillsQuickUpgrade() = 0;

  // --- the hero upgrade panel on screen ---
  // Its action button (upgrade, or finish-now while an upgrade runs); empty when no panel is open.
  virtual Control HeroPanelActionButton() = 0;
  virtual void TapHeroPanelActionButton() = 0;
  // "TrapSlotsBack" with "TrapSlots" and the trap-slot note.
  virtual Control HeroPanelTrapSlots() = 0;
  // Called once at the panel's next "complete" (a running upgrade completed); null stops it.
  virtual void OnHeroPanelComplete(std::function<void()> call) = 0;
  virtual void CloseHeroPanel() = 0;

  // --- the item-upgraded pop-up ---
  virtual bool UpgradedPopupOnScreen() = 0;
  // Called once when the pop-up on screen closes.
  virtual void OnUpgradedPopupClosed(std::function<void()> call) = 0;

  // --- the end ---
  virtual void SetRegularAppInBackgroundCycle(bool value) = 0;
  virtual void AskForPushPermission() = 0;
  // The root's promotion, taken (the root holds none afterwards).
  virtual std::optional<Promotion> TakePromotion() = 0;
  // Adds to the wallet, commits the balance and saves the profile.
  virtual void PayCoins(int amount) = 0;
  virtual void PayDiamonds(int amount) = 0;
  virtual void ShowMessage(const std::string& text, int iconType) = 0;
  virtual std::string Text(const std::string& key) = 0;
};

}  // namespace vodurozarorezi::hedgewick::tutorial
