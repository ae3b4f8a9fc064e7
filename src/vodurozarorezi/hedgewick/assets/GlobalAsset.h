// The global bundle, loaded once at start: the interface atlas and skeleton (GlobalFactory), the
// tutorial files while a tutorial is still to be played (TutorialFactory), the three bitmap
// fonts of the culture's character set, the culture's language file and the English one, the
// game-service description, the enciphered configuration (HedgewickConfig) and the interface
// sounds. Sends "complete" once, after Load; "added" after each culture switch.
//
// The culture is the save's language when it is one of the eight with a language file, else the
// device language when it is, else "en". When that differs from the save's language, or the
// culture's file does not load, the language written back is the one used.
//
// Loads run one after another on the one manager: a switch or a tutorial load asked for while
// another load runs starts when it ends. Fonts of a previous culture stay registered (and alive
// while texts hold them) until the new culture's fonts replace them.
//
// Sections: constants | static fields | the save's settings | operations
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/hedgewick/assets/BaseAsset.h"
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"

namespace pugi {
class xml_document;
}

namespace vodurozarorezi::hedgewick::assets {

class GlobalAsset : public BaseAsset {
 public:
  // --- constants ---
  static inline const std::string ADDED = "added";
  static inline const std::string GLOBAL_PATH = "assets/global/";
  static inline const std::string TUTORIAL_PATH = "assets/tutorial/";
  static inline const std::string BUTTON_CLICK_URL = "assets/sounds/Button_Click.mp3";
  static inline const std::string MAIL_NOTIFICATION = "assets/sounds/Mail_Notification.mp3";
  static inline const std::string ITEM_UPGRADED_SOUND = "assets/sounds/Unlock.mp3";
  static inline const std::string MATCHMAKING_EYES_BLINK = "assets/sounds/BlinkingEyes02.mp3";
  static inline const std::string WAITING_STEP = "assets/sounds/WaitingStep.mp3";
  static inline const std::string MUMBLE = "assets/sounds/Mumble.mp3";
  static inline const std::string END_STAGE_PANEL = "assets/sounds/EndStagePanel.mp3";
  static inline const std::string END_STAGE_PANEL_COUNTER = "assets/sounds/EndStagePanel_Counter.mp3";
  static inline const std::string TUTORIAL_BUBBLEWOOSH_URL = "assets/sounds/BubbleWoosh.mp3";
  static inline const std::string TUTORIAL_ARROW_NOTIFICATION_URL = "assets/sounds/Arrow_Notification.mp3";
  static inline const std::string TUTORIAL_DOOR_KNOCK_URL = "assets/sounds/DoorKnock.mp3";
  static inline const std::string SOUND_SPINWHEEL_TURN_URL = "assets/sounds/SpinWheel_Turn.mp3";
  // The cultures that have a language file.
  static inline const std::array<std::string, 8> CULTURES = {"de", "en", "es", "fr", "it", "pt", "ru", "zh"};
  static inline const std::array<std::string, 3> FONTS = {"Vuzazero", "VuzazeroBig", "VuzazeroShadow"};

  // --- static fields (one global bundle exists) ---
  // Set at the end of Load (empty factories when their files are missing, never null after it).
  static inline std::shared_ptr<platform::skeleton::SkeletonFactory> GlobalFactory;
  // Set while the tutorial files are loaded; null otherwise.
  static inline std::shared_ptr<platform::skeleton::SkeletonFactory> TutorialFactory;
  // Null when the configuration file is missing or does not decipher to XML (LoadErrors says).
  static inline std::shared_ptr<pugi::xml_document> HedgewickConfig;
  static inline std::shared_ptr<pugi::xml_document> GameServiceConfig;

  // --- the save's settings ---
  // How the bundle reaches the save: the settings of the profile's local save (null when the
  // profile holds no save) and the root's live settings (null before the root has them).
  struct SaveAccess {
    std::function<std::shared_ptr<settings::GameSettings>()> SaveSettings;
    std::function<std::shared_ptr<settings::GameSettings>()> RootSettings;
  };

  explicit GlobalAsset(SaveAccess access = {});
  ~GlobalAsset() override;

  // --- operations ---
  // The start-up load; sends "complete" when everything above is set.
  void Load();
  // Switches fonts and texts to another culture; with loadQueue false it only enqueues. A code
  // without a language file is traced and read as "en".
  void AddCulture(const std::string& culture, bool loadQueue = true);
  // Loads the tutorial files when they are not loaded (a tutorial about to start), then calls
  // onLoaded (at once when they are in); TutorialFactory stays null when they are missing.
  void LoadTutorial(std::function<void()> onLoaded);
  // Releases the tutorial files and unregisters the two tutorial sounds.
  void DisposeTutorial();
  // Registers a loaded sound of the tutorial files under its own id, in the "SFX" group at volume
  // 1; false when the file is not loaded.
  bool RegisterTutorialSound(const std::string& id, const std::string& path) const;
  void Dispose() override;

  std::shared_ptr<utils::QuillonAssetManager> GetAssetManager() const { return assetManager; }
  // A new "OptionsPanel" armature of GlobalFactory; null before the load or without the art.
  std::shared_ptr<platform::skeleton::Armature> GetOptionsPanel() const;

  // The culture and character-set folder now in use.
  const std::string& Culture() const { return culture; }
  const std::string& CharacterSet() const { return charset; }
  // Required files that were missing or unreadable at the end of the last load, by path.
  const std::vector<std::string>& LoadErrors() const { return loadErrors; }

  static bool IsCulture(const std::string& code);
  // "russian" for "ru", "chinese" for "zh", "latin" for the others.
  static std::string CharacterSetOf(const std::string& culture);

 private:
  std::string ChooseCulture() const;
  bool TutorialWanted() const;
  void EnqueueCulture(const std::string& code);
  void EnqueueTutorial();
  void Run(std::function<void()> enqueue, std::function<void()> onLoaded);
  void StartNext();
  void LoadEnded();
  void Missing(const std::string& path);
  void SetLang(const std::string& code) const;
  void ApplyTexts();
  void ReadConfiguration();
  void ApplyFontFix(const std::string& fontCulture) const;
  void TraceFontsNotReplaced();
  void MakeTutorialFactory();

  struct Job {
    std::function<void()> enqueue;
    std::function<void()> onLoaded;
  };

  SaveAccess access;
  std::string culture = "en";
  std::string charset = "latin";
  std::string fontCulture = "en";
  std::vector<std::string> loadErrors;
  std::deque<Job> jobs;
  bool running = false;
  std::array<std::shared_ptr<platform::display::BitmapFont>, 3> previousFonts;
};

}  // namespace vodurozarorezi::hedgewick::assets
