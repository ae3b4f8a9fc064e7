// The options pop-up, in two variants chosen at construction. At home: music and sound effects,
// the language (which rebuilds the home screen in it), the support mail, Facebook and, on
// Android outside the Amazon store, the game service. In a match: music and sound effects, and
// quitting the match after a confirmation, which sends "stage_finish". A mute choice is stored
// with the profile as soon as it is toggled. Make it with std::make_shared.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vodurozarorezi/hedgewick/interfaces/buttons/GreenButton.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ImageButton.h"
#include "vodurozarorezi/hedgewick/interfaces/components/CountryFlag.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/CultureFlag.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/MessageBox.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/base/UpgradePanel.h"

namespace vodurozarorezi::hedgewick::interfaces::panels {

class SettingsPanel : public base::UpgradePanel {
 public:
  static inline const std::string ARMATURE = "Panels/SettingsPanel";
  static inline const std::string ARMATURE_IN_GAME = "Panels/SettingsInGamePanel";
  static inline const std::string STAGE_FINISH = "stage_finish";

  explicit SettingsPanel(bool inGamePanel = false);
  ~SettingsPanel() override;

  // The picker's languages in order, with their flags.
  static const std::vector<CultureFlag>& Cultures();
  // The flag of a culture (case-insensitive), else "XX".
  static std::string FlagOf(const std::string& culture);
  // The culture at a picker index, else "en".
  static std::string CultureAt(int index);
  // Everything but the unreserved characters of a link (letters, digits, "-._~") as %XX of its
  // UTF-8 bytes.
  static std::string PercentEncode(const std::string& text);
  // The support mail's link: the address of "Settings.SupportEmail", then the subject and the body
  // (with the user and device ids), both percent-encoded.
  static std::string SupportMailLink(const std::string& userId, const std::string& deviceId);

  bool InGame() const { return inGame; }
  const std::shared_ptr<buttons::GreenButton>& MusicButton() const { return musicButton; }
  const std::shared_ptr<buttons::GreenButton>& SfxButton() const { return sfxButton; }
  const std::shared_ptr<buttons::GreenButton>& QuitButton() const { return quitButton; }
  const std::shared_ptr<buttons::ImageButton>& LanguageButton() const { return languageButton; }
  const std::shared_ptr<buttons::ImageButton>& EmailButton() const { return emailButton; }
  const std::shared_ptr<buttons::ImageButton>& FacebookButton() const { return facebookButton; }
  const std::shared_ptr<buttons::ImageButton>& GoogleGamesButton() const { return googleGamesButton; }
  const std::shared_ptr<components::CountryFlag>& LanguageFlag() const { return languageFlag; }
  const std::shared_ptr<base::MessageBox>& QuitBox() const { return quitBox; }
  const std::shared_ptr<buttons::GreenButton>& YesButton() const { return yesButton; }
  const std::shared_ptr<buttons::GreenButton>& CancelButton() const { return cancelButton; }
  const std::shared_ptr<platform::skeleton::Armature>& Content() const { return content; }

  void Dispose() override;

 private:
  std::shared_ptr<buttons::GreenButton> Toggle(const std::string& bone, bool muted, void (SettingsPanel::*tapped)());
  std::shared_ptr<buttons::ImageButton> Picture(const std::string& bone, const std::string& text,
                                                const std::string& region, void (SettingsPanel::*tapped)());
  static void ShowToggle(buttons::GreenButton& button, bool muted);
  void MusicTapped();
  void SfxTapped();
  void LanguageTapped();
  void CulturePicked(int index);
  void EmailTapped();
  void FacebookTapped();
  void GoogleGamesTapped();
  void QuitTapped();
  void QuitBoxClosed();

  bool inGame;
  std::shared_ptr<platform::skeleton::Armature> content;
  std::unique_ptr<utils::BoneTitle> musicTitle;
  std::unique_ptr<utils::BoneTitle> sfxTitle;
  std::shared_ptr<buttons::GreenButton> musicButton;
  std::shared_ptr<buttons::GreenButton> sfxButton;
  std::shared_ptr<buttons::GreenButton> quitButton;
  std::shared_ptr<buttons::ImageButton> languageButton;
  std::shared_ptr<buttons::ImageButton> emailButton;
  std::shared_ptr<buttons::ImageButton> facebookButton;
  std::shared_ptr<buttons::ImageButton> googleGamesButton;
  std::shared_ptr<components::CountryFlag> languageFlag;
  std::shared_ptr<base::MessageBox> quitBox;
  std::shared_ptr<buttons::GreenButton> yesButton;
  std::shared_ptr<buttons::GreenButton> cancelButton;
  int pickerId = 0;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels
