// The settings panel: both variants, the toggles, the language picker, the support mail, the
// social and game-service buttons and the confirmed quit.
#include "vodurozarorezi/hedgewick/interfaces/panels/SettingsPanel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/events/PopUpEvent.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PanelServices.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"
#include "vodurozarorezi/popups/PopUpManager.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

using buttons::GreenButton;
using buttons::ImageButton;
using components::WidgetText;
using interfaces::buttons::ArmatureBones;
using themes::HedgewickTheme;

namespace {
// Lets culture codes match whatever their case, so "FR" finds "fr". The unsigned char parameter is
// needed because tolower is undefined for negative values other than EOF.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The search goes on behind the inserted text, so a value that contains the mark itself can't
// loop: "{0}-{0}" with the value "a{0}" gives "a{0}-a{0}". The mark must not be empty, as an empty
// one is found at every position.
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

// A missing armature, bone or child all give null, so callers need one test only. The handle comes
// from shared_from_this and shares ownership with the child's other holders instead of starting a
// second count.
std::shared_ptr<platform::skeleton::Armature> ChildOf(const std::shared_ptr<platform::skeleton::Armature>& armature,
                                                      const std::string& bone) {
  auto found = armature ? armature->GetBone(bone) : nullptr;
  auto* child = found ? found->ChildArmature() : nullptr;
  return child ? child->shared_from_this() : nullptr;
}

// Asked when the panel is built, to choose between showing and hiding the button, and again when
// the button is tapped.
bool GameServiceOffered() { return utils::MobileVersion::Android() && !utils::MobileVersion::Amazon(); }

// The button is taken by value, so it lives to the end of this call whatever happens to the
// caller's pointer. Its listeners go before Dispose, and null is accepted.
void ReleaseButton(std::shared_ptr<armature::ArmatureButton> button, const void* owner) {
  if (!button) return;
  button->RemoveEventListenersOf(owner);
  button->Dispose();
}
}  // namespace

// The order matters: the picker's rows are built from this list, and CultureAt turns the chosen
// row back into a culture by the same position. Codes must be lower case, since comparisons lower
// only the other side.
const std::vector<CultureFlag>& SettingsPanel::Cultures() {
  static const std::vector<CultureFlag> cultures = {{"en", "us"}, {"fr", "fr"}, {"es", "es"}, {"it", "it"},
                                                    {"pt", "br"}, {"de", "de"}, {"ru", "ru"}, {"zh", "cn"}};
  return cultures;
}

// "ZH" gives "cn". A culture that isn't in the table gets the unknown flag.
std::string SettingsPanel::FlagOf(const std::string& culture) {
  for (const auto& entry : Cultures())
    if (entry.Culture == Lower(culture)) return entry.Flag;
  return components::CountryFlag::UNKNOWN;
}

// The sign is tested before the cast, because a negative index would become a huge unsigned one.
// With eight entries, 7 gives "zh", while 8 and -1 both give "en".
std::string SettingsPanel::CultureAt(int index) {
  const auto& cultures = Cultures();
  return index >= 0 && static_cast<std::size_t>(index) < cultures.size()
             ? cultures[static_cast<std::size_t>(index)].Culture
             : "en";
}

// Works byte by byte, so a UTF-8 letter becomes one escape per byte: "é" turns into "%C3%A9" and a
// space into "%20". The unsigned char keeps bytes above 127 from turning negative.
std::string SettingsPanel::PercentEncode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two hex digits and the closing zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// The ids are put in before the body is encoded. The other way round the braces would already be
// "%7B" and "%7D", and the marks would no longer be found. A missing body text leaves the body
// empty.
std::string SettingsPanel::SupportMailLink(const std::string& userId, const std::string& deviceId) {
  std::string body = Replace(resources::Resources::GetValue("Settings.Email.Body").value_or(""), "{0}", userId);
  body = Replace(body, "{1}", deviceId);
  return WidgetText::Get("Settings.SupportEmail") +
         "?subject=" + PercentEncode(WidgetText::Get("Settings.Email.Subject")) + "&body=" + PercentEncode(body);
}

// Both variants share the titles and the two sound toggles. The in-game one adds only the quit
// button; the other adds the language, mail and account buttons. Buttons of the variant not built
// stay null, as does every one when the armature is missing, so handlers and Dispose test for
// null.
SettingsPanel::SettingsPanel(bool inGamePanel)
    : UpgradePanel(WidgetText::Get("Settings.Title"), "SettingsPanel"), inGame(inGamePanel) {
  const auto& factory = assets::GlobalAsset::GlobalFactory;
  content = factory ? factory->BuildLightArmature(inGame ? ARMATURE_IN_GAME : ARMATURE) : nullptr;
  if (!content) return;
  content->UpdatePose();
  auto settings = PanelServices::Settings();
  // Without stored settings nothing counts as muted, so both toggles start as on.
  const bool musicMuted = settings && settings->Music_Mute;
  const bool soundMuted = settings && settings->Sound_Mute;
  if (auto bone = content->GetBone("MusicTitle"))
    musicTitle = std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("Settings.Music.Title"),
                                                    HedgewickTheme::UiWhiteCenterShadowTextFormat);
  if (auto bone = content->GetBone("SfxTitle"))
    sfxTitle = std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("Settings.Sfx.Title"),
                                                  HedgewickTheme::UiWhiteCenterShadowTextFormat);
  musicButton = Toggle("MusicButton", musicMuted, &SettingsPanel::MusicTapped);
  sfxButton = Toggle("SfxButton", soundMuted, &SettingsPanel::SfxTapped);
  if (inGame) {
    if (auto child = ChildOf(content, "QuitButton")) {
      quitButton = std::make_shared<GreenButton>(WidgetText::Get("Settings.InGame.QuitGame"), child);
      quitButton->AddEventListener(
          events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { QuitTapped(); }, 0, this);
    }
  } else {
    const std::string lang = settings ? settings->Lang : "en";
    languageButton =
        Picture("LanguageButton", WidgetText::Get("Settings.Lang." + Lower(lang)), "", &SettingsPanel::LanguageTapped);
    if (auto child = ChildOf(content, "LanguageButton"))
      if (auto image = child->GetBone("Image")) {
        // The flag takes the place of the bone's own image, which is hidden so that the two don't
        // overlap. For the same reason the button above is made with an empty region name.
        ArmatureBones::Show(*child, "Image", false);
        languageFlag = std::make_shared<components::CountryFlag>(FlagOf(lang), image);
      }
    emailButton = Picture("EmailButton", WidgetText::Get("Settings.Email.Button"), "Icons/EmailSupport",
                          &SettingsPanel::EmailTapped);
    const auto& services = PanelServices::Current();
    // A callback that isn't set counts as not connected, so the button then offers to connect.
    const bool facebook = services.IsFacebookProfile && services.IsFacebookProfile();
    facebookButton = Picture("FacebookButton",
                             WidgetText::Get(facebook ? "Settings.Facebook.Disconnect" : "Settings.Facebook.Connect"),
                             "Icons/Facebook", &SettingsPanel::FacebookTapped);
    if (GameServiceOffered()) {
      const bool signedIn = services.IsGameServiceSigned && services.IsGameServiceSigned();
      googleGamesButton =
          Picture("GoogleGamesButton",
                  WidgetText::Get(signedIn ? "Settings.GoogleGames.Disconnect" : "Settings.GoogleGames.Connect"),
                  "Icons/GooglePlayGames", &SettingsPanel::GoogleGamesTapped);
    } else {
      // The armature still has the bone where the service isn't offered, and it would show as a
      // dead button if left visible.
      ArmatureBones::Show(*content, "GoogleGamesButton", false);
    }
  }
  auto back = content->GetBone("Back");
  // The size comes from the "Back" bone, or from the bounds of the whole picture when there is
  // none. It is measured before the bone is hidden below.
  const auto box = back ? utils::BoneTitle::BoxOfBone(*back) : content->Display()->GetBounds(nullptr);
  SetSize(box.width, box.height);
  AddContent(content->Display(), box);
  if (back) ArmatureBones::Show(*content, "Back", false);
}

SettingsPanel::~SettingsPanel() = default;

// The tap goes to the member function passed in, so both sound toggles share this code. Null comes
// back when the bone has no child armature, and the rest of the panel works without that button.
std::shared_ptr<GreenButton> SettingsPanel::Toggle(const std::string& bone, bool muted,
                                                   void (SettingsPanel::*tapped)()) {
  auto child = ChildOf(content, bone);
  if (!child) return nullptr;
  auto button = std::make_shared<GreenButton>(WidgetText::Get(muted ? "Settings.Off" : "Settings.On"), child);
  ShowToggle(*button, muted);
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this, tapped](platform::core::Event&) { (this->*tapped)(); }, 0, this);
  return button;
}

// An empty region name, like a missing factory, gives a button without a picture. The language
// button relies on this, since its flag is added separately.
std::shared_ptr<ImageButton> SettingsPanel::Picture(const std::string& bone, const std::string& text,
                                                    const std::string& region, void (SettingsPanel::*tapped)()) {
  auto child = ChildOf(content, bone);
  if (!child) return nullptr;
  std::shared_ptr<platform::display::DisplayObject> picture;
  if (!region.empty() && assets::GlobalAsset::GlobalFactory)
    picture = assets::GlobalAsset::GlobalFactory->GetTextureDisplay(region);
  auto button = std::make_shared<ImageButton>(text, picture, child);
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this, tapped](platform::core::Event&) { (this->*tapped)(); }, 0, this);
  return button;
}

// The flag means muted while the button's active state means sound on, hence the negation.
void SettingsPanel::ShowToggle(GreenButton& button, bool muted) {
  button.SetActive(!muted);
  button.UpdateText(WidgetText::Get(muted ? "Settings.Off" : "Settings.On"));
}

// The stored flag is flipped first, and the sound group and the button then follow it, so the
// three can't drift apart. A missing sound group doesn't keep the choice from being shown and
// saved.
void SettingsPanel::MusicTapped() {
  auto settings = PanelServices::Settings();
  if (!settings || IsDisposed()) return;
  settings->Music_Mute = !settings->Music_Mute;
  if (auto group = sounds::SoundManager::getInstance()->getGroup("Music")) group->setMute(settings->Music_Mute);
  if (musicButton) ShowToggle(*musicButton, settings->Music_Mute);
  // Stored at once: a run that ends before the next save keeps the choice.
  PanelServices::Save();
}

// Keeps the same order as MusicTapped, for the effects group.
void SettingsPanel::SfxTapped() {
  auto settings = PanelServices::Settings();
  if (!settings || IsDisposed()) return;
  settings->Sound_Mute = !settings->Sound_Mute;
  if (auto group = sounds::SoundManager::getInstance()->getGroup("SFX")) group->setMute(settings->Sound_Mute);
  if (sfxButton) ShowToggle(*sfxButton, settings->Sound_Mute);
  PanelServices::Save();
}

// A picker number other than 0 means that one is still open, and a further tap is then ignored.
// The answer arrives later through an event, which clears the number and, for a real choice, calls
// CulturePicked.
void SettingsPanel::LanguageTapped() {
  auto* dialogs = PanelServices::Current().Dialogs;
  auto settings = PanelServices::Settings();
  if (!utils::MobileVersion::MobileDevice() || !dialogs || !settings || pickerId != 0 || IsDisposed()) return;
  std::vector<std::string> items;
  // A stored language that isn't in the list leaves the first row, "en", selected.
  int selected = 0;
  for (std::size_t i = 0; i < Cultures().size(); ++i) {
    items.push_back(WidgetText::Get("Settings.Lang." + Cultures()[i].Culture));
    if (Cultures()[i].Culture == Lower(settings->Lang)) selected = static_cast<int>(i);
  }
  platform::display::Point anchor;
  if (languageButton) {
    const auto at = languageButton->display ? languageButton->display->LocalToGlobal({0, 0})
                                            : languageButton->LocalToGlobal({0, 0});
    // Both coordinates of the button's global position are doubled for the dialog: 120, 80 becomes
    // 240, 160. Without the button the anchor keeps its default.
    anchor = {at.x * 2, at.y * 2};
  }
  dialogs->RemoveEventListenersOf(this);
  // Shared by the two events. An answer for another dialog is ignored; the matching one takes off
  // both listeners, so that the unused one doesn't stay behind. A cancelled picker changes nothing
  // else.
  auto answered = [this, dialogs](platform::core::Event& e, bool picked) {
    const auto* answer = std::any_cast<platform::services::DialogAnswer>(&e.params);
    if (!answer || answer->dialogId != pickerId) return;
    dialogs->RemoveEventListenersOf(this);
    pickerId = 0;
    if (picked) CulturePicked(answer->index);
  };
  dialogs->AddEventListener(
      platform::services::NativeDialogEvent::PICKER_SELECTED,
      [answered](platform::core::Event& e) mutable { answered(e, true); }, 0, this);
  dialogs->AddEventListener(
      platform::services::NativeDialogEvent::PICKER_CANCELLED,
      [answered](platform::core::Event& e) mutable { answered(e, false); }, 0, this);
  pickerId = dialogs->ShowPicker(WidgetText::Get("Settings.Lang.Select"), items, selected,
                                 WidgetText::Get("Settings.Lang.Cancel"), anchor);
}

// The language is stored at once, while the home screen reloads only when the bundle reports the
// culture as added. Without a bundle the choice is still saved, but no reload follows.
void SettingsPanel::CulturePicked(int index) {
  auto settings = PanelServices::Settings();
  if (!settings || IsDisposed()) return;
  const std::string culture = CultureAt(index);
  // Picking the current language ends here and spares a needless load and reload.
  if (culture == Lower(settings->Lang)) return;
  settings->Lang = culture;
  const auto& services = PanelServices::Current();
  auto* bundle = services.GlobalAssets ? services.GlobalAssets() : nullptr;
  if (bundle) {
    // Registered before the culture is asked for, so that a report raised within that call is
    // heard too. The handler takes itself off first, so a later addition doesn't reload the screen
    // again.
    bundle->AddEventListener(
        assets::GlobalAsset::ADDED,
        [this, bundle](platform::core::Event&) {
          bundle->RemoveEventListenersOf(this);
          // The reload takes this panel down with the other pop-ups, so a reference is held until
          // the handler has finished.
          auto keep = shared_from_this();
          if (PanelServices::Current().ForceHomescreenReload) PanelServices::Current().ForceHomescreenReload(true);
        },
        0, this);
    bundle->AddCulture(culture);
  }
  PanelServices::Save();
}

// An id whose callback isn't set is sent as empty text; the mail still opens.
void SettingsPanel::EmailTapped() {
  const auto& services = PanelServices::Current();
  if (!services.Links || IsDisposed()) return;
  services.Links->Open(SupportMailLink(services.UserId ? services.UserId() : std::string(),
                                       services.DeviceId ? services.DeviceId() : std::string()));
}

void SettingsPanel::FacebookTapped() {
  if (IsDisposed()) return;
  // The services are copied here, where other handlers take a reference: the log-out callback is
  // called after the reload and must not depend on the shared set staying as it was.
  const auto services = PanelServices::Current();
  // Both the reload and Close can drop the last outside reference to the panel while this method
  // is still running.
  auto keep = shared_from_this();
  if (services.IsFacebookProfile && services.IsFacebookProfile()) {
    // The reload removes every pop-up, this panel included.
    if (services.ForceHomescreenReload) services.ForceHomescreenReload(false);
    if (services.LogOutFromFacebook) services.LogOutFromFacebook();
    return;
  }
  if (services.LoginToFacebook) services.LoginToFacebook();
  Close();
}

// Signing out leaves the panel open, so the button's text has to change here. Signing in closes
// the panel, and the text is read afresh when it is next built.
void SettingsPanel::GoogleGamesTapped() {
  if (IsDisposed() || !GameServiceOffered()) return;
  const auto& services = PanelServices::Current();
  if (services.IsGameServiceSigned && services.IsGameServiceSigned()) {
    if (services.GameServiceSignOut) services.GameServiceSignOut();
    if (googleGamesButton) googleGamesButton->UpdateText(WidgetText::Get("Settings.GoogleGames.Connect"));
    return;
  }
  if (services.GameServiceSignIn) services.GameServiceSignIn();
  Close();
}

// Only one question can be open: the box pointer blocks a second, and the quit button takes no
// touches meanwhile. QuitBoxClosed undoes both.
void SettingsPanel::QuitTapped() {
  if (IsDisposed() || quitBox || !quitButton) return;
  quitButton->touchable = false;
  auto settings = PanelServices::Settings();
  // The tutorial text wins over the online one. Outside the tutorial, two players in the list give
  // the online text and one gives the plain text.
  std::string key = "Settings.InGame.QuitGame.Message";
  if (settings && settings->ShowGameTutorial)
    key = "Settings.InGame.QuitGame.MessageTutorial";
  else if (multiplayer::MultiplayerSettings::AllPlayersInfo.size() > 1)
    key = "Settings.InGame.QuitGame.MessageOnline";
  yesButton = std::make_shared<GreenButton>(WidgetText::Get("Button.Yes"));
  cancelButton = std::make_shared<GreenButton>(WidgetText::Get("Button.Cancel"), nullptr, true);
  quitBox = std::make_shared<base::MessageBox>(WidgetText::Get(key), base::MessageBox::ICON_TYPE_BRO_QUIT, yesButton,
                                               cancelButton);
  yesButton->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event&) {
        // Listeners of the stage's end may let go of the panel, and Close still has to run after
        // them, so a reference is held throughout.
        auto keep = shared_from_this();
        if (quitBox) quitBox->Close();
        DispatchEventWith(STAGE_FINISH);
        Close();
      },
      0, this);
  // Only closes the box. Releasing the buttons and freeing the quit button is left to the close
  // event, so every way of closing ends the same.
  cancelButton->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED,
      [this](platform::core::Event&) {
        if (quitBox) quitBox->Close();
      },
      0, this);
  quitBox->AddEventListener(
      events::PopUpEvent::POPUP_CLOSE, [this](platform::core::Event&) { QuitBoxClosed(); }, 0, this);
  auto options = settings::StaticSettings::GetStandardPopupOptions();
  options->Modal = false;
  options->PrivateModeal = true;
  options->ResizeScaleRatio = 0.7;
  options->Width = quitBox->BackWidth;
  options->Height = quitBox->BackHeight;
  popups::PopUpManager::AddPopUp(quitBox, options);
}

// Whenever the box has closed its buttons are released and quitting can be asked again.
void SettingsPanel::QuitBoxClosed() {
  // The panel's listener goes before the pointer is cleared, so a box still held elsewhere can't
  // call back into the panel.
  if (quitBox) quitBox->RemoveEventListenersOf(this);
  quitBox.reset();
  ReleaseButton(yesButton, this);
  ReleaseButton(cancelButton, this);
  yesButton.reset();
  cancelButton.reset();
  if (quitButton) quitButton->touchable = true;
}

// The dialogs and the asset bundle are shared and can outlive the panel. Their handlers hold a
// bare pointer to it, so they are taken off before anything is released.
void SettingsPanel::Dispose() {
  if (IsDisposed()) return;
  if (auto* dialogs = PanelServices::Current().Dialogs) dialogs->RemoveEventListenersOf(this);
  if (const auto& services = PanelServices::Current(); services.GlobalAssets)
    if (auto* bundle = services.GlobalAssets()) bundle->RemoveEventListenersOf(this);
  if (quitBox) {
    // The local copy keeps the box alive once the member is cleared. Its listener goes first, so
    // that removing the pop-up doesn't run QuitBoxClosed in the middle of this clean-up; the loop
    // below releases the box's buttons instead.
    auto box = quitBox;
    box->RemoveEventListenersOf(this);
    quitBox.reset();
    popups::PopUpManager::RemovePopUp(box);
    box->Dispose();
  }
  // Buttons that were never made are null here, and ReleaseButton skips them. The picture buttons
  // need a second loop because their pointer type differs.
  for (auto* button : {&yesButton, &cancelButton, &musicButton, &sfxButton, &quitButton}) {
    ReleaseButton(*button, this);
    button->reset();
  }
  for (auto* button : {&languageButton, &emailButton, &facebookButton, &googleGamesButton}) {
    ReleaseButton(*button, this);
    button->reset();
  }
  if (languageFlag) languageFlag->Dispose();
  languageFlag.reset();
  if (musicTitle) musicTitle->Dispose();
  if (sfxTitle) sfxTitle->Dispose();
  // Comes after the buttons, the flag and the titles, since these were built on the armature's
  // bones.
  armature::ArmatureRelease::Release(content);
  UpgradePanel::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
