/*
 * Runs a home screen from the keyboard. Load starts the asset bundle and defers a completion step,
 * which attaches the key listener, sends COMPLETE and calls the ready action; from then on OnKey
 * routes key codes to the actions. Music follows its own path and starts when the bundle reports
 * COMPLETE, independent of the keys. Dispose undoes what Load set up, and the disposed flag stops
 * callbacks that still arrive.
 */
#include "vodurozarorezi/hedgewick/app/placeholders/HomePlaceholder.h"

#include "platform/runtime/RuntimeEvents.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/app/placeholders/PlaceholderScreen.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/sounds/SoundManager.h"

namespace vodurozarorezi::hedgewick::app::placeholders {

using platform::runtime::KeyboardEvent;

HomePlaceholder::HomePlaceholder(platform::runtime::Application& application, double width, double height,
                                 Actions homeActions)
    : app(application), actions(std::move(homeActions)), width(width) {
  name = "HomePlaceholder";
  PlaceholderScreen::Build(*this, width, height, 0x3F7A3A, "HOME", HELP);
}

HomePlaceholder::~HomePlaceholder() { Dispose(); }

void HomePlaceholder::Load() {
  bundle = std::make_shared<assets::HomescreenAsset>();
  // Registered with this as owner, so that Dispose can drop it through RemoveEventListenersOf
  // before the screen goes.
  bundle->AddEventListener(
      assets::BaseAsset::COMPLETE, [this](platform::core::Event&) { PlayMusic(); }, 0, this);
  bundle->Load();
  auto finish = [this] {
    // A second run would register another key listener and lose the id of the first, so it ends
    // here.
    if (disposed || loaded) return;
    loaded = true;
    keyListener = app.AddEventListener(KeyboardEvent::KEY_DOWN, [this](platform::core::Event& e) {
      if (auto* key = dynamic_cast<KeyboardEvent*>(&e)) OnKey(key->keyCode);
    });
    DispatchEventWith(COMPLETE);
    if (actions.ready) actions.ready();
  };
  auto* juggler = platform::tween::Juggler::getInstance();
  if (juggler == nullptr) {
    // Without a juggler COMPLETE is sent inside Load itself, so listeners have to be attached
    // before Load is called.
    finish();
    return;
  }
  // The owner lets Dispose cancel the pending call, which captures this.
  juggler->DelayCall(finish, 0)->SetOwner(this);
}

void HomePlaceholder::OnKey(int keyCode) {
  // Once play has been chosen, asked blocks every later key; the other actions leave it unset and
  // can be repeated. An empty inputBlocked counts as not blocked.
  if (keyCode == KeyboardEvent::BACK || asked || (actions.inputBlocked && actions.inputBlocked())) return;
  auto* sound = sounds::SoundManager::getInstance();
  if (sound->soundIsAdded(assets::GlobalAsset::BUTTON_CLICK_URL))
    sound->playSound(assets::GlobalAsset::BUTTON_CLICK_URL);
  if (keyCode == 'f' || keyCode == 'F') {
    if (actions.facebook) actions.facebook();
  } else if (keyCode == 'u' || keyCode == 'U') {
    if (actions.upgrade) actions.upgrade();
  } else if (keyCode == 's' || keyCode == 'S') {
    if (actions.shop) actions.shop();
  } else if (actions.play) {
    asked = true;
    actions.play();
  }
}

void HomePlaceholder::PlayMusic() {
  if (disposed) return;
  auto* sound = sounds::SoundManager::getInstance();
  if (sound->soundIsAdded(assets::HomescreenAsset::MUSIC)) sound->playSound(assets::HomescreenAsset::MUSIC, 1, 0);
}

bool HomePlaceholder::MusicPlaying() const {
  return sounds::SoundManager::getInstance()->soundIsPlaying(assets::HomescreenAsset::MUSIC);
}

void HomePlaceholder::SetUpgradingIcons(std::vector<std::shared_ptr<platform::display::DisplayObject>> row) {
  // The old row leaves the screen even when the new one is empty, so an empty vector clears the
  // icons.
  for (auto& icon : icons) icon->RemoveFromParent(true);
  icons.clear();
  if (disposed) return;
  icons = std::move(row);
  // Centred across the top, side by side.
  double total = 0;
  // The sum holds one gap too many, which the next line gives back. With width 480 and two icons
  // 40 wide, total is 112 and x is (480 - 112 + 16) / 2 = 192; the icons start at 192 and 248 and
  // end at 288, leaving 192 on both sides.
  for (const auto& icon : icons) total += icon->Width() + ICON_GAP;
  double x = (width - total + ICON_GAP) / 2;
  for (const auto& icon : icons) {
    // The bounds are taken in the icon's own space; subtracting their origin puts the drawn edge,
    // not the icon's zero point, at x and ICON_TOP.
    const auto bounds = icon->GetBounds(icon.get());
    icon->x = x - bounds.x;
    icon->y = ICON_TOP - bounds.y;
    x += icon->Width() + ICON_GAP;
    AddChild(icon);
  }
}

void HomePlaceholder::Dispose() {
  if (disposed) return;
  disposed = true;
  for (auto& icon : icons) icon->RemoveFromParent(true);
  icons.clear();
  // The application may already be gone when the last holder lets go at the end of the run.
  if (keyListener != 0 && platform::runtime::Application::getInstance() == &app) app.RemoveEventListener(keyListener);
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  if (bundle) {
    auto* sound = sounds::SoundManager::getInstance();
    // The music is stopped while the bundle still exists, before it is disposed.
    if (sound->soundIsAdded(assets::HomescreenAsset::MUSIC)) sound->stopSound(assets::HomescreenAsset::MUSIC);
    bundle->RemoveEventListenersOf(this);
    bundle->Dispose();
    bundle = nullptr;
  }
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::app::placeholders
