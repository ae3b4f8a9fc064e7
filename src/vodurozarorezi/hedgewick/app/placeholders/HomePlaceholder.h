// The stand-in home screen until the real one exists: shows its name and its keys, sends
// "complete" one frame after Load (its intro counts as finished then), loads the home bundle and
// plays its music while it is up. A key stands for each home-screen button that leads to a path
// of the game: F the Facebook button, U the hero's upgrade, S the shop, any other key but the back
// key the single-player button. Keys wait while a service's sheet is over the game. Like the home
// screen it shows the icons of the running upgrades in a row, made anew whenever asked.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Application.h"
#include "vodurozarorezi/hedgewick/app/services/IHomescreen.h"
#include "vodurozarorezi/hedgewick/assets/HomescreenAsset.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

class HomePlaceholder : public services::IHomescreen {
 public:
  struct Actions {
    std::function<void()> play;
    std::function<void()> facebook;
    std::function<void()> upgrade;
    std::function<void()> shop;
    // Runs once the screen is ready (the home screen's own follow-ups).
    std::function<void()> ready;
    // True while keys belong to something over the game.
    std::function<bool()> inputBlocked;
  };
  static constexpr double ICON_TOP = 12;
  static constexpr double ICON_GAP = 16;
  static inline const std::string HELP = "F: Facebook   U: upgrade the hero   S: shop   other keys: play";

  HomePlaceholder(platform::runtime::Application& app, double width, double height, Actions actions);
  ~HomePlaceholder() override;

  void Load() override;
  bool IsHomescreenAnimationCompleted() const override { return loaded; }
  void Dispose() override;
  bool MusicPlaying() const;
  // Replaces the row of upgrading-now icons along the top of the screen.
  void SetUpgradingIcons(std::vector<std::shared_ptr<platform::display::DisplayObject>> icons);
  const std::vector<std::shared_ptr<platform::display::DisplayObject>>& UpgradingIcons() const { return icons; }

 private:
  void OnKey(int keyCode);
  void PlayMusic();

  platform::runtime::Application& app;
  Actions actions;
  double width;
  std::vector<std::shared_ptr<platform::display::DisplayObject>> icons;
  std::shared_ptr<assets::HomescreenAsset> bundle;
  platform::core::ListenerId keyListener = 0;
  bool loaded = false;
  bool asked = false;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::app::placeholders
