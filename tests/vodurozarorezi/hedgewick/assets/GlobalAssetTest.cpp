// The global bundle over a fixture tree: the choice of culture and its checks, the character
// sets and the font fix, the English fallback, culture switches, the tutorial files on start and
// on demand, the configuration file and its failures, and disposal during loads.

#include "BundleFixtures.h"
#include "BundleTestSupport.h"
#include "LoaderFixtures.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/assets/detail/ConfigKey.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

namespace fx = bundles::fixtures;
using platform::display::BitmapFontRegistry;
using resources::Resources;
using settings::GameSettings;

// The one flag drives both tutorial settings, so a test has either both on or both off.
std::shared_ptr<GameSettings> Settings(const std::string& lang, bool tutorials = false) {
  auto s = std::make_shared<GameSettings>();
  s->Lang = lang;
  s->ShowGameTutorial = tutorials;
  s->ShowHomescreenTutorial = tutorials;
  return s;
}

// The first getter gives the save's settings, the second the root's, which are null unless a test
// passes them. Each lambda holds its own shared pointer, so the settings live as long as the
// bundle can ask for them.
GlobalAsset::SaveAccess Access(std::shared_ptr<GameSettings> save, std::shared_ptr<GameSettings> root = nullptr) {
  return {[save] { return save; }, [root] { return root; }};
}

class GlobalAssetTest : public bundles::BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    // The member dir has already made its folder the working directory, since members are
    // constructed before SetUp runs. The configuration is enciphered under the same key the bundle
    // uses, so it deciphers unless a test damages it.
    fx::GlobalTree(std::string(detail::ConfigKey()));
  }
  void TearDown() override {
    // A test may end before it has made a bundle, hence the null check. Disposal precedes the base
    // TearDown, which clears the registries the bundle fills.
    if (asset) asset->Dispose();
    asset.reset();
    BundleTest::TearDown();
  }
  // A new bundle, loaded to its end.
  void Start(GlobalAsset::SaveAccess access = {}) {
    // Start may be called several times in a test. The factories and configurations are static
    // members of GlobalAsset, so the earlier bundle is disposed before its successor fills them.
    if (asset) asset->Dispose();
    asset = std::make_shared<GlobalAsset>(std::move(access));
    completes = added = 0;
    // The listeners are added before Load so that no event can be missed, and the counters start
    // from zero for each bundle.
    asset->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) { ++completes; });
    asset->AddEventListener(GlobalAsset::ADDED, [this](platform::core::Event&) { ++added; });
    asset->Load();
    bundles::Settle(asset->GetAssetManager());
  }
  // The placeholder makes a missing text differ from every culture code, so a comparison fails
  // with a readable value.
  static std::string Greeting() { return Resources::GetValue("Greeting").value_or("<none>"); }

  fx::WorkDir dir{"global"};
  std::shared_ptr<GlobalAsset> asset;
  int completes = 0;
  int added = 0;
};

// There is no save here, so the culture comes from the device: "ru-RU" is cut to "ru". The
// tutorial files are loaded as well on such a first start.
TEST_F(GlobalAssetTest, RussianFirstStartLoadsEverything) {
  platform::runtime::Device::SetLanguage("ru-RU");
  Start();
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(asset->Culture(), "ru");
  EXPECT_EQ(asset->CharacterSet(), "russian");
  EXPECT_EQ(Greeting(), "ru");
  EXPECT_TRUE(asset->LoadErrors().empty()) << asset->LoadErrors().front();
  ASSERT_TRUE(GlobalAsset::TutorialFactory);
  EXPECT_NE(GlobalAsset::TutorialFactory->BuildArmature("TutorialLeft"), nullptr);
  EXPECT_TRUE(Registered(GlobalAsset::TUTORIAL_BUBBLEWOOSH_URL));
  EXPECT_TRUE(Registered(GlobalAsset::TUTORIAL_ARROW_NOTIFICATION_URL));
  auto font = BitmapFontRegistry::Get("Vuzazero");
  auto shadow = BitmapFontRegistry::Get("VuzazeroShadow");
  auto big = BitmapFontRegistry::Get("VuzazeroBig");
  ASSERT_TRUE(font && shadow && big);
  // The fixture fonts have line height 20. For Russian the fix leaves that alone and shifts only
  // the offsets, by 4 for the plain font and 2 for the shadow one; the big font stays at 0.
  EXPECT_EQ(font->LineHeight(), 20);
  EXPECT_EQ(font->OffsetY(), 4);
  EXPECT_EQ(shadow->OffsetY(), 2);
  EXPECT_EQ(big->OffsetY(), 0);
  ASSERT_TRUE(GlobalAsset::GlobalFactory);
  EXPECT_NE(asset->GetOptionsPanel(), nullptr);
  ASSERT_TRUE(GlobalAsset::HedgewickConfig);
  EXPECT_EQ(GlobalAsset::HedgewickConfig->Root().Child("hero").AttributeInt("health"), 100);
  ASSERT_TRUE(GlobalAsset::GameServiceConfig);
  EXPECT_EQ(GlobalAsset::GameServiceConfig->Root().Name(), "gamescore");
  auto* registry = sounds::SoundManager::getInstance();
  for (const std::string* id :
       {&GlobalAsset::BUTTON_CLICK_URL, &GlobalAsset::MAIL_NOTIFICATION, &GlobalAsset::ITEM_UPGRADED_SOUND,
        &GlobalAsset::MATCHMAKING_EYES_BLINK, &GlobalAsset::WAITING_STEP, &GlobalAsset::MUMBLE,
        &GlobalAsset::END_STAGE_PANEL, &GlobalAsset::END_STAGE_PANEL_COUNTER}) {
    // Each sound is asserted before it is used, because the group is read through the pointer.
    auto sound = registry->getSound(*id);
    ASSERT_TRUE(sound) << *id;
    ASSERT_TRUE(sound->group()) << *id;
    EXPECT_EQ(sound->group()->groupID(), "SFX");
    EXPECT_EQ(sound->volume(), 1);
  }
}

TEST_F(GlobalAssetTest, FontsAndTheirFixFollowCultureAndResolution) {
  struct Case {
    std::string culture, resolution, charset;
    double lineHeight, offset, shadowLineHeight, shadowOffset;
  };
  // In the latin rows the fixture's line height of 20 is replaced: the plain font gets 30 at low
  // and 60 at high, the shadow font 26 and 52. The chinese rows keep 20 and offset 0 at both
  // resolutions, so they show that the fix is not applied there.
  const std::vector<Case> cases = {
      {"pt", "low", "latin", 30, -4, 26, -4},  {"pt", "high", "latin", 60, -4, 52, -6},
      {"de", "low", "latin", 30, -4, 26, -4},  {"zh", "low", "chinese", 20, 0, 20, 0},
      {"zh", "high", "chinese", 20, 0, 20, 0}, {"ru", "high", "russian", 20, 4, 20, 2},
  };
  for (const Case& c : cases) {
    // Without this, fonts left by the previous case could stand in for ones that failed to load.
    BitmapFontRegistry::Clear();
    bundles::SetResolution(c.resolution);
    Start(Access(Settings(c.culture)));
    SCOPED_TRACE(c.culture + " at " + c.resolution);
    EXPECT_EQ(asset->CharacterSet(), c.charset);
    EXPECT_EQ(Greeting(), c.culture);
    auto font = BitmapFontRegistry::Get("Vuzazero");
    auto shadow = BitmapFontRegistry::Get("VuzazeroShadow");
    ASSERT_TRUE(font && shadow);
    EXPECT_EQ(font->LineHeight(), c.lineHeight);
    EXPECT_EQ(font->OffsetY(), c.offset);
    EXPECT_EQ(shadow->LineHeight(), c.shadowLineHeight);
    EXPECT_EQ(shadow->OffsetY(), c.shadowOffset);
    // The big font keeps the fixture's 20 in every case, including the latin ones where the other
    // two change.
    EXPECT_EQ(BitmapFontRegistry::Get("VuzazeroBig")->LineHeight(), 20);
    // Both tutorial flags off: the tutorial files are not read.
    EXPECT_FALSE(GlobalAsset::TutorialFactory);
    EXPECT_EQ(asset->GetAssetManager()->GetObject("assets/tutorial/skeleton"), nullptr);
  }
}

TEST_F(GlobalAssetTest, OnlyTheEightCodesReachAFilePath) {
  struct Case {
    std::string saveLang;  // "-" for no save
    std::string device;
    std::string culture;
  };
  // The save's language wins when it is one of the eight codes, as in "es" over a "ru" device.
  // Otherwise the device's language is tried: "EN" fails because of its case, so a "zh" device
  // gives "zh". If that is unknown too, as with "ja", the result is "en".
  const std::vector<Case> cases = {
      {"-", "ja", "en"},   {"ja", "ja", "en"}, {"../../config/Hedgewick", "de", "de"},
      {"", "fr-CA", "fr"}, {"EN", "zh", "zh"}, {"es", "ru", "es"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("save '" + c.saveLang + "', device '" + c.device + "'");
    // Traces are cleared per case, so the check at the end sees only the lines of this start.
    traces.clear();
    platform::runtime::Device::SetLanguage(c.device);
    auto save = c.saveLang == "-" ? nullptr : Settings(c.saveLang);
    Start(Access(save));
    EXPECT_EQ(asset->Culture(), c.culture);
    EXPECT_EQ(Greeting(), c.culture);
    // The culture chosen is written back to the save, so a bad code there is replaced: "ja"
    // becomes "en".
    if (save) {
      EXPECT_EQ(save->Lang, c.culture);
    }
    EXPECT_TRUE(asset->LoadErrors().empty());
    // An empty language would search for just ".xml", which could match a line about some other
    // file, so that case is left out.
    if (c.saveLang != "-" && !c.saveLang.empty()) {
      EXPECT_FALSE(Traced(c.saveLang + ".xml"));
    }
  }
}

TEST_F(GlobalAssetTest, ACultureWhoseFileIsMissingFallsBackToEnglish) {
  // The fixture tree has no "it" file. The root's settings take the "en" when they exist.
  auto save = Settings("it");
  // With both settings present, only the root's are changed to "en" and the save keeps "it". The
  // second start has no root, and then the save itself takes the "en".
  auto root = Settings("it");
  Start(Access(save, root));
  EXPECT_EQ(Greeting(), "en");
  EXPECT_EQ(asset->Culture(), "en");
  EXPECT_EQ(root->Lang, "en");
  EXPECT_EQ(save->Lang, "it");
  // The fallback still counts as a load error: the list holds exactly the missing file, while
  // COMPLETE is sent once as usual.
  EXPECT_EQ(asset->LoadErrors(), std::vector<std::string>{"assets/lang/it.xml"});
  EXPECT_TRUE(Traced("assets: missing assets/lang/it.xml"));
  EXPECT_EQ(completes, 1);

  // The save still says "it" here, so this start goes through the same fallback again.
  Start(Access(save));
  EXPECT_EQ(Greeting(), "en");
  EXPECT_EQ(save->Lang, "en");
}

TEST_F(GlobalAssetTest, SwitchingCultureKeepsFontsUntilTheNewOnesAreIn) {
  bundles::SetResolution("high");
  Start(Access(Settings("en")));
  auto oldFont = BitmapFontRegistry::Get("Vuzazero");
  ASSERT_TRUE(oldFont);
  std::string greetingAtAdded;
  double lineHeightAtAdded = 0;
  // The values are captured inside the event, which proves that texts and fonts are already the
  // new ones when listeners run, not merely by the time the load has settled.
  asset->AddEventListener(GlobalAsset::ADDED, [&](platform::core::Event&) {
    greetingAtAdded = Greeting();
    lineHeightAtAdded = BitmapFontRegistry::Get("Vuzazero")->LineHeight();
  });
  // Nothing is pumped between this call and the next check, so the switch is observed before its
  // files can be taken in.
  asset->AddCulture("de");
  // Until the new fonts are in, the old ones stay registered and drawable.
  EXPECT_EQ(BitmapFontRegistry::Get("Vuzazero"), oldFont);
  bundles::Settle(asset->GetAssetManager());
  EXPECT_EQ(added, 1);
  EXPECT_EQ(greetingAtAdded, "de");
  EXPECT_EQ(lineHeightAtAdded, 60);
  EXPECT_EQ(asset->CharacterSet(), "latin");
  auto newFont = BitmapFontRegistry::Get("Vuzazero");
  ASSERT_TRUE(newFont);
  // A different object shows that the fonts were really loaded again and not just kept from the
  // first culture.
  EXPECT_NE(newFont, oldFont);
  EXPECT_EQ(newFont->OffsetY(), -4);
  // A text that still holds the old font can draw with it until its screen is rebuilt.
  ASSERT_FALSE(oldFont->Pages().empty());
  EXPECT_FALSE(oldFont->Pages().front()->IsDisposed());
  EXPECT_EQ(completes, 1);
}

TEST_F(GlobalAssetTest, SwitchesAskedForDuringALoadRunAfterIt) {
  asset = std::make_shared<GlobalAsset>(Access(Settings("en")));
  std::vector<std::string> events;
  asset->AddEventListener(BaseAsset::COMPLETE, [&](platform::core::Event&) { events.push_back("complete"); });
  asset->AddEventListener(GlobalAsset::ADDED, [&](platform::core::Event&) { events.push_back("added " + Greeting()); });
  asset->Load();
  // Both switches are asked for before the first load is pumped. They wait and then run one after
  // the other, in the order of the calls.
  asset->AddCulture("ru");
  asset->AddCulture("klingon");
  bundles::Settle(asset->GetAssetManager());
  // "complete" comes before either switch. The unknown code also ends in an ADDED event, but with
  // the English texts, so whoever waits for the switch still gets an answer.
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "added ru", "added en"}));
  EXPECT_TRUE(Traced("no language file for the culture 'klingon'"));
  EXPECT_FALSE(Traced("klingon.xml"));
}

TEST_F(GlobalAssetTest, TutorialFilesLoadOnDemandAndAreReleased) {
  // With both tutorial flags off, the start leaves the tutorial out and LoadTutorial has to bring
  // it in.
  Start(Access(Settings("en", false)));
  EXPECT_FALSE(GlobalAsset::TutorialFactory);
  EXPECT_FALSE(Registered(GlobalAsset::TUTORIAL_BUBBLEWOOSH_URL));
  int loaded = 0;
  asset->LoadTutorial([&] { ++loaded; });
  bundles::Settle(asset->GetAssetManager());
  EXPECT_EQ(loaded, 1);
  ASSERT_TRUE(GlobalAsset::TutorialFactory);
  auto armature = GlobalAsset::TutorialFactory->BuildArmature("TutorialRight");
  EXPECT_NE(armature, nullptr);
  EXPECT_TRUE(Registered(GlobalAsset::TUTORIAL_ARROW_NOTIFICATION_URL));
  // No pumping follows this call: with the files already in, the callback runs before LoadTutorial
  // returns.
  asset->LoadTutorial([&] { ++loaded; });
  EXPECT_EQ(loaded, 2);  // already in: at once

  // Releasing covers three places: the static factory, the registered sounds, and the manager's
  // own atlas, object and sound entries. The checks below go through each of them.
  asset->DisposeTutorial();
  EXPECT_FALSE(GlobalAsset::TutorialFactory);
  EXPECT_FALSE(Registered(GlobalAsset::TUTORIAL_BUBBLEWOOSH_URL));
  EXPECT_FALSE(Registered(GlobalAsset::TUTORIAL_ARROW_NOTIFICATION_URL));
  auto manager = asset->GetAssetManager();
  EXPECT_EQ(manager->GetTextureAtlas("assets/tutorial/low/texture"), nullptr);
  EXPECT_EQ(manager->GetObject("assets/tutorial/skeleton"), nullptr);
  EXPECT_EQ(manager->GetSound("assets/sounds/BubbleWoosh.mp3"), nullptr);
  // The global files stay.
  EXPECT_NE(asset->GetOptionsPanel(), nullptr);
}

TEST_F(GlobalAssetTest, MissingTutorialFilesLeaveTheFactoryNull) {
  // The files go before Start, because the bundle looks for them when it loads.
  std::filesystem::remove_all("assets/tutorial");
  Start();
  EXPECT_EQ(completes, 1);
  // A build without the tutorial's art asks the loader for none of it: no error line.
  EXPECT_FALSE(Traced("loader: cannot load"));
  EXPECT_TRUE(Traced("assets: this build has no tutorial art"));
  EXPECT_FALSE(GlobalAsset::TutorialFactory);
  EXPECT_FALSE(Registered(GlobalAsset::TUTORIAL_BUBBLEWOOSH_URL));
  int loaded = 0;
  // An explicit request does report the missing file, unlike the start above, and still calls back
  // once. A caller must therefore check TutorialFactory and not take the callback as success.
  asset->LoadTutorial([&] { ++loaded; });
  bundles::Settle(asset->GetAssetManager());
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(GlobalAsset::TutorialFactory);
  EXPECT_TRUE(Traced("assets: missing assets/tutorial/skeleton.json"));
}

TEST_F(GlobalAssetTest, ConfigurationFailuresAreReportedAndTheKeyIsNeverTraced) {
  const std::string key(detail::ConfigKey());
  // Each damage function replaces or removes the same file, so no case depends on the state left
  // by the one before it.
  struct Case {
    std::string name;
    std::function<void()> damage;
  };
  const std::vector<Case> cases = {
      {"missing", [] { std::filesystem::remove("assets/config/Hedgewick.dat"); }},
      {"another key", [] { fx::Config("<config/>", "0123456789abcdef"); }},
      {"not hexadecimal", [] { platform::loader::fixtures::WriteText("assets/config/Hedgewick.dat", "<config/>"); }},
      {"not XML", [key] { fx::Config("just some words", key); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage();
    Start();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(GlobalAsset::HedgewickConfig);
    // All four kinds of failure give the same single error, the file's path. Each still ends in
    // COMPLETE with a null configuration and the other global files loaded.
    EXPECT_EQ(asset->LoadErrors(), std::vector<std::string>{"assets/config/Hedgewick.dat"});
    EXPECT_TRUE(GlobalAsset::GlobalFactory);
  }
  // The traces are not cleared between the cases, so this looks for the key in the lines of all
  // four starts.
  for (const std::string& line : traces) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_F(GlobalAssetTest, MissingInterfaceFilesAreTracedAndNothingBreaks) {
  std::filesystem::remove("assets/global/skeleton.json");
  // SetUp has chosen "low", so this removes the atlas folder that the start would read.
  std::filesystem::remove_all("assets/global/low");
  std::filesystem::remove("assets/sounds/Mumble.mp3");
  Start();
  EXPECT_EQ(completes, 1);
  // The factory exists even with neither skeleton nor atlas. Callers see the loss as a null
  // options panel, not as a null factory.
  ASSERT_TRUE(GlobalAsset::GlobalFactory);
  EXPECT_EQ(asset->GetOptionsPanel(), nullptr);
  EXPECT_TRUE(Traced("assets: missing assets/global/skeleton.json"));
  EXPECT_TRUE(Traced("assets: missing assets/sounds/Mumble.mp3"));
  EXPECT_FALSE(Registered(GlobalAsset::MUMBLE));
  EXPECT_TRUE(Registered(GlobalAsset::BUTTON_CLICK_URL));
}

TEST_F(GlobalAssetTest, DisposeDuringALoadCancelsIt) {
  asset = std::make_shared<GlobalAsset>();
  asset->AddEventListener(BaseAsset::COMPLETE, [this](platform::core::Event&) { ++completes; });
  asset->Load();
  // Kept in a local because the bundle gives a null manager once it is disposed, and the manager
  // is still needed for pumping.
  auto manager = asset->GetAssetManager();
  // The worker thread already reads the files.
  asset->Dispose();
  asset->Dispose();
  // Pumping after the disposal gives any cancelled work the chance to surface. The checks below
  // would then see a COMPLETE event, a factory or a font.
  bundles::Settle(manager);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(GlobalAsset::GlobalFactory);
  EXPECT_FALSE(BitmapFontRegistry::Has("Vuzazero"));
  asset->AddCulture("de");  // does nothing once disposed
  EXPECT_EQ(asset->GetAssetManager(), nullptr);

  // The second half disposes during a culture switch instead of the first load. Start has set
  // added back to 0, so an ADDED event from the cancelled switch would show.
  Start();
  manager = asset->GetAssetManager();
  asset->AddCulture("de");
  asset->Dispose();
  bundles::Settle(manager);
  EXPECT_EQ(added, 0);
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
