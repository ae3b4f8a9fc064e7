// The HUD bundle the build made: every armature, bone, animation and picture the stage reaches by
// name is in it (read with the runtime's own reader), and the HUD, the cloud and the end-of-stage
// panel are drawn laid out on a 711 x 400 stage and compared with the committed references in
// references/ (HW_UPDATE_REFERENCES=1 writes them anew; the pictures are also saved beside the
// test binary).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "BundleTestSupport.h"
#include "harness/Harness.h"
#include "platform/app/StageHost.h"
#include "platform/codec/JsonValue.h"
#include "platform/display/Image.h"
#include "platform/display/NineSliceImage.h"
#include "platform/display/Quad.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/image/OutsideImage.h"
#include "platform/image/PixelImage.h"
#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonFactory.h"
#include "vodurozarorezi/hedgewick/assets/GlobalAsset.h"
#include "vodurozarorezi/hedgewick/settings/GameSettings.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::assets {
namespace {

namespace fs = std::filesystem;
using platform::skeleton::Armature;
using platform::skeleton::ArmatureData;
using platform::skeleton::DisplayData;
using platform::skeleton::SkeletonData;

// Only the reading test goes through this path; the drawing tests change the working directory to
// the same root and use relative names instead.
const fs::path BUILT = fs::path(HW_BUILT_ASSETS_ROOT) / "assets" / "hud";

// Reads the bytes unchanged. A file that can't be opened gives an empty string rather than an
// error, so a missing bundle file first shows up when the caller parses the text.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The armature a bone's slot shows, looked up in the same data; null when the bone shows none.
std::shared_ptr<const ArmatureData> ChildOf(const SkeletonData& data, const ArmatureData& armature,
                                            const std::string& bone) {
  // A bone may own several slots and a slot several displays, so the search goes on until the
  // first display of armature type. If the data lacks an armature of that name, the caller gets
  // that failed lookup and reports the path as broken.
  for (const auto& slot : armature.slots) {
    if (slot.bone != bone) continue;
    for (const auto& display : slot.displays)
      if (display.type == DisplayData::Type::Armature) return data.Armature(display.name);
  }
  return nullptr;
}

// One line of the contract: the armature reached from `path` (an armature name, then bones whose
// child armatures lead further) has these bones and these animations.
struct Contract {
  // Must hold at least the armature's name, since Missing reads the first element without asking.
  // Each further element is a bone of the armature reached so far.
  std::vector<std::string> path;
  // May be empty, as may the animations: the line then still checks that the path itself can be
  // walked.
  std::vector<std::string> bones;
  std::vector<std::string> animations;
};

// Lists the fixed armatures first, then generates the repeated ones. Lines are independent of each
// other, so one armature may be spread over several: "BottomPanel" is asked for its energy bar in
// the table and for one trap button in each round of the loop below.
std::vector<Contract> HudContract() {
  std::vector<Contract> c = {
      {{"TopLeftPanel"}, {"HealthText", "HealthBar", "LevelCurrentText", "LevelText", "LevelBar", "LevelIcon"}, {}},
      {{"TopLeftPanel", "LevelIcon"}, {}, {"animation"}},
      {{"TopRightPanel"},
       {"GoldIcon", "GemIcon", "WaveIcon", "GoldText", "GoldBar", "GemText", "GemBar", "WaveText", "WaveBar",
        "HouseHealth", "Avatar"},
       {}},
      {{"TopRightPanel", "GoldIcon"}, {}, {"animation"}},
      {{"TopRightPanel", "GemIcon"}, {}, {"animation"}},
      {{"TopRightPanel", "WaveIcon"}, {}, {"animation"}},
      {{"TopRightPanel", "HouseHealth"}, {"HouseHealthText", "HouseHealthBar", "HouseHealthIcon"}, {}},
      {{"TopRightPanel", "HouseHealth", "HouseHealthIcon"}, {}, {"animation"}},
      {{"TopRightPanel", "Avatar"}, {"Avatar", "Name", "Lvl", "HealthbarOver", "Help", "Death", "Disconnected"}, {}},
      {{"TopRightPanel", "Avatar", "Help"}, {"Back", "Text"}, {}},
      {{"BottomLeftPanel"}, {"OptionButton"}, {}},
      {{"WaveFinishPanel"}, {"Text"}, {}},
      {{"AttackButton"}, {"Normal", "Press", "Deactivated", "Back", "Cooldown"}, {}},
      {{"AttackButton", "Cooldown"}, {"Cooldown"}, {}},
      {{"BottomPanel"}, {"EnergyBar"}, {}},
      {{"BottomPanel", "EnergyBar"}, {"EnergyBar", "EnergyText", "EnergyIcon"}, {}},
      {{"CloudTransition"}, {"Back", "Title", "YearTitle", "UnderText"}, {"CloudAppear", "CloudDisappear"}},
      {{"CloudTransition", "Title"}, {"Text"}, {}},
      {{"CloudTransition", "YearTitle"}, {"Text"}, {}},
      {{"CloudTransition", "UnderText"}, {"Text"}, {}},
      {{"Revive"}, {"Inner", "Back"}, {}},
      {{"Revive", "Inner"}, {}, {"Pin"}},
      {{"EndStagePanel/EndStagePanel"},
       {"Back", "BroMask", "Bros", "Header", "SinglePlayer", "Player1", "Player2", "ReplayWidget", "AddAsFriend"},
       {"endstagepanel"}},
      {{"EndStagePanel/EndStagePanel", "Bros"}, {}, {"endstagebros"}},
      {{"EndStagePanel/EndStagePanel", "Header"}, {"Title"}, {}},
      {{"EndStagePanel/EndStagePanel", "ReplayWidget"}, {"Title", "ReplayButton", "CancelButton", "Back"}, {}},
      {{"EndStagePanel/EndStagePanel", "ReplayWidget", "ReplayButton"}, {"Back", "Text"}, {}},
      {{"EndStagePanel/EndStagePanel", "ReplayWidget", "CancelButton"}, {"Back", "Text"}, {}},
      {{"EndStagePanel/EndStagePanel", "AddAsFriend"}, {"Title", "StarOff"}, {}},
  };
  // The buttons are numbered from 1 in the skeleton. Each gives four lines, twenty in all: the
  // button on the panel, the button's own bones, its icon's two backs and its "start" animation.
  for (int slot = 1; slot <= 5; ++slot) {
    const std::string button = "TrapButton" + std::to_string(slot);
    c.push_back({{"BottomPanel"}, {button}, {}});
    c.push_back({{"BottomPanel", button},
                 {"Icon", "EnergyText", "EnergyIcon", "Border", "BorderLocked", "EnableAnimation"},
                 {}});
    c.push_back({{"BottomPanel", button, "Icon"}, {"Back", "BackDisable"}, {}});
    c.push_back({{"BottomPanel", button, "EnableAnimation"}, {}, {"start"}});
  }
  // The three cards share one set of bones, and each has three counters built alike, which gives
  // four lines a card. All three bars are asked of every counter, because the drawing test picks
  // one and hides the other two by name.
  for (const std::string card : {"SinglePlayer", "Player1", "Player2"}) {
    const std::vector<std::string> at = {"EndStagePanel/EndStagePanel", card};
    c.push_back({at,
                 {"Avatar", "PlayerName", "BestScore", "BestScoreTitle", "NewRecord", "XpProgress", "GoldProgress",
                  "MonstersKilledProgress"},
                 {}});
    for (const std::string counter : {"XpProgress", "GoldProgress", "MonstersKilledProgress"}) {
      // A copy, because the card's path is the common start for all three counters.
      auto path = at;
      path.push_back(counter);
      c.push_back({path, {"Text", "GoldBar", "BlueBar", "RedBar"}, {}});
    }
  }
  return c;
}

// Pictures the stage and the HUD take from the HUD atlas by name.
std::vector<std::string> HudTextures() {
  std::vector<std::string> names = {"Icons/EnergySmallIcon",
                                    "Icons/DeathIcon",
                                    "AcceptButton",
                                    "RefuseButton",
                                    "TrapArrow",
                                    "Avatar Files/Avatar_Disconnected",
                                    "BarBack",
                                    "BarInner",
                                    "BarGlow",
                                    "TrapIcons/Small/TrapLocked"};
  // Each trap needs two pictures, so "Spike" asks for "TrapIcons/Small/Spike" and
  // "TrapIcons/Small/SpikeDisable". DressSlot puts its names together the same way, and the two
  // must stay in step. With the ten fixed names this makes 28.
  for (const std::string trap :
       {"SpikeWall", "Spike", "DartThrower", "Scarecrow", "Cannon", "Dynamite", "Dog", "Ballista", "TNTMine"}) {
    names.push_back("TrapIcons/Small/" + trap);
    names.push_back("TrapIcons/Small/" + trap + "Disable");
  }
  return names;
}

// Every failed lookup of a contract, as "path: missing bone X".
std::vector<std::string> Missing(const SkeletonData& data, const std::vector<Contract>& contract) {
  // Collects the failures instead of stopping at the first, so that one run names everything the
  // bundle lacks.
  std::vector<std::string> missing;
  for (const Contract& line : contract) {
    std::string where = line.path[0];
    auto armature = data.Armature(line.path[0]);
    // The step is added to the text before it is looked up, and the walk ends at the first null.
    // The message therefore ends with the step that failed, as in "BottomPanel > TrapButton2: no
    // such armature".
    for (std::size_t i = 1; armature && i < line.path.size(); ++i) {
      where += " > " + line.path[i];
      armature = ChildOf(data, *armature, line.path[i]);
    }
    if (!armature) {
      missing.push_back(where + ": no such armature");
      // Without an armature there is nothing to look bones up in, so a broken path gives one
      // message and not one for each bone and animation.
      continue;
    }
    for (const std::string& bone : line.bones)
      if (armature->BoneIndex(bone) < 0) missing.push_back(where + ": missing bone " + bone);
    for (const std::string& animation : line.animations)
      if (!armature->Animation(animation)) missing.push_back(where + ": missing animation " + animation);
  }
  return missing;
}

// Comparing the list with an empty one makes the test print every missing name when it fails. The
// skeleton is read once because both resolutions share it; each resolution has an atlas of its
// own, and both must hold all the pictures.
TEST(HudArtBuiltTest, SkeletonAndAtlasHoldEveryNameTheStageAsks) {
  auto parsed = SkeletonData::Parse(ReadFile(BUILT / "skeleton.json"));
  ASSERT_TRUE(parsed) << parsed.Error().message;
  EXPECT_EQ(Missing(*parsed.Value(), HudContract()), std::vector<std::string>{});

  // A slot's picture goes in at child index 3 of its "Icon" armature, so three displays lie below.
  auto icon = parsed.Value()->Armature("BottomPanel/TrapIcon");
  ASSERT_TRUE(icon);
  // DressSlot relies on this when it inserts the trap's picture at that fixed index.
  EXPECT_GE(icon->slots.size(), 3u);

  for (const std::string resolution : {"low", "high"}) {
    const auto atlas = platform::codec::JsonValue::Parse(ReadFile(BUILT / resolution / "texture.json"));
    ASSERT_TRUE(atlas) << resolution << ": " << atlas.Error().message;
    // The atlas lists its pictures as frames; their "filename" values are gathered once so that
    // each wanted name is a simple lookup.
    std::set<std::string> regions;
    for (const auto& frame : atlas.Value()["frames"].Elements()) regions.insert(frame["filename"].String());
    for (const std::string& name : HudTextures()) EXPECT_TRUE(regions.count(name)) << resolution << ": " << name;
  }
}

// --- drawing the HUD as the stage lays it out ---

using platform::display::DisplayObject;
using platform::display::Image;
using platform::display::NineSliceImage;
using platform::display::Rectangle;
using platform::display::Sprite;
using platform::skeleton::Bone;
using utils::BoneTitle;

// The harness, the host and the layout arithmetic all take these two sizes. Changing either one
// makes each committed picture differ in size, which counts as wholly different.
constexpr int W = 711;
constexpr int H = 400;

// Share of pixels with a channel more than 24 apart (1 when the sizes differ).
double DifferentShare(const platform::image::PixelImage& a, const platform::image::PixelImage& b) {
  // Pictures of unequal size can't be matched pixel by pixel, so they get the worst share at once,
  // which also keeps the loop inside both pictures.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1;
  long different = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      // A difference of exactly 24 still counts as equal, and a pixel counts once however many of
      // its channels differ. Alpha is not looked at.
      if (std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24) ++different;
    }
  }
  // At 711 x 400 there are 284400 pixels, so the limit of 0.005 used below lets about 1422 of them
  // differ. Two empty pictures would divide zero by zero; ExpectLooksLike turns an empty shot away
  // before it gets here.
  return static_cast<double>(different) / (static_cast<double>(a.Width()) * a.Height());
}

// The harness, the global bundle (fonts and theme) and a factory over the built HUD files.
class HudArtRenderTest : public ::testing::Test {
 protected:
  // The order matters: the host is built on the harness's application, the theme needs the global
  // factory's atlas, and the HUD files are found only once the working directory has changed. A
  // skip or a failed assertion leaves early, and TearDown still runs, with the later members null.
  void SetUp() override {
    auto options = harness::Harness::DefaultOptions();
    options.width = W;
    options.height = H;
    harness = std::make_unique<harness::Harness>(options);
    if (!harness->Ready()) GTEST_SKIP() << "no GL context";
    host = std::make_unique<platform::app::StageHost>(harness->App(), W, H);
    bundles::SetResolution("high");
    // Remembered before the change so that TearDown can go back. The asset names queued below are
    // relative to the built root.
    previous = fs::current_path();
    fs::current_path(HW_BUILT_ASSETS_ROOT);
    auto settings = std::make_shared<settings::GameSettings>();
    settings->Lang = "en";
    // Both access functions return this one settings object, and the lambdas hold it, so the
    // language set above is what the bundle sees for as long as it lives.
    global = std::make_shared<GlobalAsset>(
        GlobalAsset::SaveAccess{[settings] { return settings; }, [settings] { return settings; }});
    global->Load();
    bundles::Settle(global->GetAssetManager());
    ASSERT_TRUE(GlobalAsset::GlobalFactory);
    theme = themes::HedgewickTheme::Make(GlobalAsset::GlobalFactory->GetTextureAtlas("texture"), true, 1, 1, 1);

    manager = std::make_shared<utils::QuillonAssetManager>();
    auto textureOptions = manager->DefaultOptions();
    // Set on the picture and on its region table alike, since the two together form the atlas
    // called "hud".
    textureOptions.scale = 1.5;
    manager->EnqueueWithName("assets/hud/high/texture.atf", "hud", textureOptions);
    manager->EnqueueWithName("assets/hud/high/texture.json", "hud", textureOptions);
    manager->EnqueueWithName("assets/hud/skeleton.json", "skeleton");
    manager->loadQueue([](double) {});
    bundles::Settle(manager);
    auto skeleton = manager->GetObject("skeleton");
    ASSERT_TRUE(skeleton);
    auto parsed = SkeletonData::Parse(*skeleton);
    ASSERT_TRUE(parsed) << parsed.Error().message;
    factory = std::make_shared<platform::skeleton::SkeletonFactory>();
    // "skeleton" here and "texture" below are the names Build passes to the factory. The manager's
    // own name for the atlas, "hud", is a separate one.
    factory->AddSkeletonData(parsed.Value(), "skeleton");
    atlas = manager->GetTextureAtlas("hud");
    ASSERT_TRUE(atlas);
    factory->AddTextureAtlas(atlas, "texture");
  }

  // Takes things down roughly in reverse: titles before the armatures whose bones they were made
  // for, the stage's children before the factories, and the host before the harness it was built
  // on. The null checks cover a SetUp that stopped halfway.
  void TearDown() override {
    titles.clear();
    if (host) host->GetStage()->RemoveChildren();
    if (factory) factory->Dispose();
    if (global) global->Dispose();
    // These are static and outlive the fixture. Left set, they would let the next test's check for
    // a global factory pass on this test's leftovers.
    GlobalAsset::GlobalFactory.reset();
    GlobalAsset::TutorialFactory.reset();
    theme.reset();
    host.reset();
    harness.reset();
    // Empty when SetUp was skipped before it noted the directory; there is nothing to go back to
    // then.
    if (!previous.empty()) fs::current_path(previous);
  }

  // The spring season's factory (its skeleton and atlas at the season's high scale).
  std::shared_ptr<platform::skeleton::SkeletonFactory> SpringFactory() {
    // Loads through the same manager as the HUD, so the season's files need names of their own.
    // The new factory can still register them as "skeleton" and "texture", because it is separate
    // from the HUD's. A missing or unreadable skeleton gives null, which the caller must check.
    auto textureOptions = manager->DefaultOptions();
    textureOptions.scale = 0.9;
    const std::string folder = "assets/maps/map1/spring/";
    manager->EnqueueWithName(folder + "high/texture.atf", "spring", textureOptions);
    manager->EnqueueWithName(folder + "high/texture.json", "spring", textureOptions);
    manager->EnqueueWithName(folder + "skeleton.json", "springSkeleton");
    manager->loadQueue([](double) {});
    bundles::Settle(manager);
    auto skeleton = manager->GetObject("springSkeleton");
    if (!skeleton) return nullptr;
    auto parsed = SkeletonData::Parse(*skeleton);
    if (!parsed) return nullptr;
    auto season = std::make_shared<platform::skeleton::SkeletonFactory>();
    season->AddSkeletonData(parsed.Value(), "skeleton");
    season->AddTextureAtlas(manager->GetTextureAtlas("spring"), "texture");
    return season;
  }

  // Poses the armature at once, because the callers measure widths and bone boxes right after
  // building. An unknown name comes back as null for the caller to assert on.
  std::shared_ptr<Armature> Build(const std::string& name) {
    auto armature = factory->BuildArmature(name, "skeleton", "texture");
    if (armature) armature->UpdatePose();
    return armature;
  }

  // Scales a display to a width (of its unscaled bounds) and returns the scale.
  static double ScaleToWidth(DisplayObject& display, double width) {
    // Width() follows the current scale, so the scale is reset before measuring; a second call
    // then gives the same result as the first. A display 800 wide that should become 200 gets 0.25
    // on both axes and keeps its proportions.
    display.scaleX = display.scaleY = 1;
    const double scale = width / display.Width();
    display.scaleX = display.scaleY = scale;
    return scale;
  }

  // The title is kept in the fixture so that it lives until TearDown, and the newest one is last,
  // where a test can style it further. A null bone fails the test but returns only from this
  // helper; the calling test goes on.
  void Text(const std::shared_ptr<Bone>& bone, const std::string& text,
            const utils::TextFormat& format = themes::HedgewickTheme::HudCenterTextFormat) {
    ASSERT_TRUE(bone);
    titles.push_back(std::make_unique<BoneTitle>(bone, text, format));
  }

  // A bar as the HUD draws one over a placeholder bone: back, tinted fill and glow.
  void Bar(const std::shared_ptr<Bone>& bone, std::uint32_t color, double percent, bool fromRight = false,
           double textureScale = 1) {
    ASSERT_TRUE(bone);
    const Rectangle box = BoneTitle::BoxOfBone(*bone);
    auto back = atlas->GetTexture("BarBack");
    ASSERT_TRUE(back);
    // The border is a ninth of the back's width on all four sides: a picture 90 wide has borders
    // of 10 and a middle 70 wide. The fill and the glow are cut with the same grid.
    const double b = back->Width() / 9;
    const Rectangle grid{b, b, back->Width() - 2 * b, back->Height() - 2 * b};
    auto sprite = std::make_shared<Sprite>();
    // The percentage shortens the fill and the glow; the back keeps the full box. In a box 200
    // wide, 72 percent gives 144.
    const double fill = box.width * percent / 100;
    for (const std::string part : {"BarBack", "BarInner", "BarGlow"}) {
      auto image = std::make_shared<NineSliceImage>(atlas->GetTexture(part), grid, textureScale);
      const bool inner = part != "BarBack";
      image->SetSize(inner ? fill : box.width, box.height);
      // A bar filled from the right keeps its right edge on the box's: with the box at 10, 200
      // wide and 60 percent full, the fill is 120 wide and starts at 90, ending at 210.
      image->x = inner && fromRight ? box.x + box.width - fill : box.x;
      image->y = box.y;
      if (part == "BarInner") image->color = color;
      sprite->AddChild(image);
    }
    auto container = bone->GetArmature()->Display();
    // The bar goes directly above the placeholder in the same container, so it keeps the
    // placeholder's depth among the panel's other parts. The placeholder is hidden only after its
    // box and index have been read.
    container->AddChildAt(sprite, container->GetChildIndex(bone->Display().get()) + 1);
    bone->visible = false;
    bone->InvalidUpdate();
  }

  // Expects the drawn part to start at the display's origin, give or take a soft edge: the
  // layout places the panels by their origin and their drawn size.
  static void ExpectOriginTopLeft(const std::shared_ptr<Armature>& armature) {
    // Measured in the display's own space, so position and scale on the stage play no part. A
    // panel 400 wide may start up to 20 to either side of its origin.
    const Rectangle bounds = armature->Display()->GetBounds(armature->Display().get());
    EXPECT_NEAR(bounds.x, 0, 0.05 * bounds.width) << armature->Name();
    EXPECT_NEAR(bounds.y, 0, 0.05 * bounds.height) << armature->Name();
  }

  void ExpectLooksLike(const std::string& name) {
    for (int i = 0; i < 3; ++i) host->Render();
    const platform::image::PixelImage shot = host->Screenshot();
    ASSERT_FALSE(shot.Empty());
    // Saved before any comparison, so a failing run leaves its picture behind to be looked at.
    shot.SavePng(std::string(HW_TEST_BINARY_DIR) + "/" + name + ".png");
    const std::string reference = std::string(HW_TEST_SOURCE_DIR) + "/references/" + name + ".png";
    // Any value turns this on, even an empty one. The shot then becomes the reference and nothing
    // is compared, so such a run can't show a change in the art.
    if (std::getenv("HW_UPDATE_REFERENCES") != nullptr) {
      fs::create_directories(std::string(HW_TEST_SOURCE_DIR) + "/references");
      ASSERT_TRUE(shot.SavePng(reference));
      return;
    }
    auto expected = platform::image::OutsideImage::Load(reference);
    // A reference that is absent or unreadable fails the test and names its path, instead of being
    // passed over.
    ASSERT_TRUE(expected.Ok()) << reference;
    // Atlas packing moves edge pixels by a shade; a change of the art moves many pixels a lot.
    EXPECT_LE(DifferentShare(shot, *expected), 0.005) << name;
  }

  platform::display::Stage& GetStage() { return *host->GetStage(); }

  std::unique_ptr<harness::Harness> harness;
  std::unique_ptr<platform::app::StageHost> host;
  std::shared_ptr<GlobalAsset> global;
  std::shared_ptr<themes::HedgewickTheme> theme;
  std::shared_ptr<utils::QuillonAssetManager> manager;
  std::shared_ptr<platform::skeleton::SkeletonFactory> factory;
  std::shared_ptr<platform::display::TextureAtlas> atlas;
  // In the order the titles were made. CloudCoversTheScreenWithItsTitles depends on this when it
  // styles the last one.
  std::vector<std::unique_ptr<BoneTitle>> titles;
  fs::path previous;
};

// Shows or hides a bone as the game does: the armature poses it again on its next step.
void Show(const std::shared_ptr<Bone>& bone, bool visible) {
  ASSERT_TRUE(bone);
  bone->visible = visible;
  bone->InvalidUpdate();
}

// The global picture card of a user (the default picture and a flag) fitted into a placeholder.
void PutAvatar(Armature& owner, const std::string& boneName) {
  auto bone = owner.GetBone(boneName);
  ASSERT_TRUE(bone);
  auto avatar = GlobalAsset::GlobalFactory->BuildArmature("Avatar", "skeleton", "texture");
  ASSERT_TRUE(avatar);
  avatar->UpdatePose();
  const Rectangle box = BoneTitle::BoxOfBone(*bone);
  const Rectangle own = avatar->Display()->GetBounds(avatar->Display().get());
  // The smaller ratio keeps the whole card inside the box: a card of 200 x 200 in a box of 100 x
  // 50 takes 0.25, not 0.5.
  const double scale = std::min(box.width / own.width, box.height / own.height);
  auto& display = *avatar->Display();
  display.scaleX = display.scaleY = scale;
  // The card's drawing need not start at its origin, so centre is matched to centre. With the box
  // at 10 and 100 wide, and the card's bounds from -20 and 200 wide at scale 0.25, x is 60 - 80 *
  // 0.25 = 40, and the card covers 35 to 85 around 60.
  display.x = box.x + box.width / 2 - (own.x + own.width / 2) * scale;
  display.y = box.y + box.height / 2 - (own.y + own.height / 2) * scale;
  owner.Display()->AddChildAt(avatar->Display(), owner.Display()->GetChildIndex(bone->Display().get()) + 1);
  Show(bone, false);
}

// A trap slot in one of its looks: the picture fitted into the "Back" box of its "Icon".
void DressSlot(const std::shared_ptr<platform::display::TextureAtlas>& atlas, Armature& slot, const std::string& trap,
               const std::string& state) {
  Armature* icon = slot.GetBone("Icon")->ChildArmature();
  ASSERT_TRUE(icon);
  const bool locked = state == "locked", disabled = state == "disabled";
  // A locked slot shows the same picture whatever the trap, so callers may leave the trap's name
  // empty. Otherwise "Dynamite" when disabled becomes "TrapIcons/Small/DynamiteDisable".
  const std::string picture =
      locked ? "TrapIcons/Small/TrapLocked" : "TrapIcons/Small/" + trap + (disabled ? "Disable" : "");
  auto image = std::make_shared<Image>(atlas->GetTexture(picture));
  auto back = icon->GetBone("Back");
  const Rectangle box = BoneTitle::BoxOfBone(*back);
  const double scale = std::min(box.width / image->Width(), box.height / image->Height());
  image->scaleX = image->scaleY = scale;
  // Width() already includes the scale set above, so this centres the picture at its drawn size:
  // in a box 40 x 60, a picture of 80 x 80 is drawn 40 x 40, 10 below the box's top.
  image->x = box.x + (box.width - image->Width()) / 2;
  image->y = box.y + (box.height - image->Height()) / 2;
  icon->Display()->AddChildAt(image, 3);
  Show(back, false);
  // A disabled slot gets the second back but keeps its ordinary border and its cost. A locked one
  // swaps the border and shows neither cost nor energy icon.
  Show(icon->GetBone("BackDisable"), disabled);
  Show(slot.GetBone("EnableAnimation"), false);
  Show(slot.GetBone("Border"), !locked);
  Show(slot.GetBone("BorderLocked"), locked);
  Show(slot.GetBone("EnergyIcon"), !locked);
  Show(slot.GetBone("EnergyText"), !locked);
}

// Lays out the panels with the sizes worked out from the screen's shorter side, fills them with
// sample values, and slips the minimap in beneath them at the end. Sizes come before positions
// throughout, since the positions use the scaled widths and heights.
TEST_F(HudArtRenderTest, HudMidWave) {
  GetStage().AddChild(std::make_shared<platform::display::Quad>(W, H, 0x6DB33F));
  for (int i = 0; i < 9; ++i) {
    auto patch = std::make_shared<platform::display::Quad>(120, 60, i % 2 ? 0x5E9F35 : 0xC9B07A);
    patch->x = 40 + 80.0 * i;
    patch->y = 120 + 30.0 * (i % 3);
    patch->rotation = 0.4;
    GetStage().AddChild(patch);
  }
  // Ten at this point, the ground and nine patches. The minimap is inserted at this index later,
  // which puts it above the ground and below the panels added in between.
  const int map = GetStage().NumChildren();  // the HUD lies over the map
  // With a shorter side of 400 and a factor of 1, the margin is 5 and the widths below come out as
  // plain fractions of 400.
  const double m = std::min(W, H), s = 1, p = 5 * s;

  auto bottom = Build("BottomPanel");
  auto attack = Build("AttackButton");
  auto topLeft = Build("TopLeftPanel");
  auto bottomLeft = Build("BottomLeftPanel");
  auto topRight = Build("TopRightPanel");
  auto banner = Build("WaveFinishPanel");
  ASSERT_TRUE(bottom && attack && topLeft && bottomLeft && topRight && banner);
  for (const auto& panel : {bottom, attack, topLeft, bottomLeft, topRight}) ExpectOriginTopLeft(panel);

  auto& b = *bottom->Display();
  ScaleToWidth(b, m / 1.5);
  b.x = W / 2.0 - b.Width() / 2;
  // Dividing by 1.15 leaves about 13 percent of the panel's height below the screen's lower edge.
  b.y = H - b.Height() / 1.15;
  // The width is 100 + 57.1, about 157. The scale this gives is used for the other two corner
  // panels as well, so that all three are drawn in the same proportion however wide each one is.
  const double k = ScaleToWidth(*topLeft->Display(), m / 4 + (m / 7) * s);
  topLeft->Display()->x = topLeft->Display()->y = p;
  for (const auto& panel : {topRight, bottomLeft}) panel->Display()->scaleX = panel->Display()->scaleY = k;
  topRight->Display()->x = W - topRight->Display()->Width() - p;
  topRight->Display()->y = p;
  bottomLeft->Display()->x = p;
  bottomLeft->Display()->y = H - bottomLeft->Display()->Height() - p;
  ScaleToWidth(*banner->Display(), W / 3.0 + (W / 4.0) * s);
  // The banner is placed by its origin at the middle of the screen, which is why it is left out of
  // the top-left check above.
  banner->Display()->x = W / 2.0;
  banner->Display()->y = H / 2.5;
  ScaleToWidth(*attack->Display(), m / 5 + (m / 5) * s);
  attack->Display()->x = W - attack->Display()->Width() - m / 30;
  attack->Display()->y = H - attack->Display()->Height() - p;
  for (const auto& panel : {bottom, attack, topLeft, bottomLeft, topRight, banner})
    GetStage().AddChild(panel->Display());

  Bar(topLeft->GetBone("HealthBar"), 0xD32D18, 72);
  Text(topLeft->GetBone("HealthText"), "72 / 100");
  Bar(topLeft->GetBone("LevelBar"), 0x00AAE8, 40);
  Text(topLeft->GetBone("LevelText"), "48 / 120");
  Text(topLeft->GetBone("LevelCurrentText"), "7");
  Bar(topRight->GetBone("GoldBar"), 0xF3E124, 100);
  Text(topRight->GetBone("GoldText"), "1250");
  Bar(topRight->GetBone("GemBar"), 0xF3CBFE, 100);
  Text(topRight->GetBone("GemText"), "36");
  Bar(topRight->GetBone("WaveBar"), 0x6F3400, 60, true);
  Text(topRight->GetBone("WaveText"), "Wave 4 / 9");
  Armature* house = topRight->GetBone("HouseHealth")->ChildArmature();
  ASSERT_TRUE(house);
  Bar(house->GetBone("HouseHealthBar"), 0xD32D18, 80, true);
  Text(house->GetBone("HouseHealthText"), "8 / 10");
  Armature* card = topRight->GetBone("Avatar")->ChildArmature();
  ASSERT_TRUE(card);
  PutAvatar(*card, "Avatar");
  Show(card->GetBone("Death"), false);
  Show(card->GetBone("Disconnected"), false);
  Text(card->GetBone("Name"), "Mara", themes::HedgewickTheme::HudAvatarTextFormat);
  Text(card->GetBone("Lvl"), "5");
  Text(card->GetBone("Help")->ChildArmature()->GetBone("Text"), "Help!!");
  auto fill = card->GetBone("HealthbarOver")->Display();
  // Multiplied rather than set, because the bone's pose has already given this display a scale of
  // its own.
  fill->scaleX *= 0.55;

  Armature* energy = bottom->GetBone("EnergyBar")->ChildArmature();
  ASSERT_TRUE(energy);
  Bar(energy->GetBone("EnergyBar"), 0xEFC468, 65, false, 0.5);
  Text(energy->GetBone("EnergyText"), "14");
  // Trap, look and cost for the five buttons in order. Locked slots need neither trap nor cost:
  // their picture is fixed and no cost text is made.
  const std::vector<std::tuple<std::string, std::string, std::string>> slots = {{"Spike", "normal", "5"},
                                                                                {"Cannon", "normal", "12"},
                                                                                {"Dynamite", "disabled", "20"},
                                                                                {"", "locked", ""},
                                                                                {"", "locked", ""}};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Armature* slot = bottom->GetBone("TrapButton" + std::to_string(i + 1))->ChildArmature();
    ASSERT_TRUE(slot);
    const auto& [trap, state, cost] = slots[i];
    DressSlot(atlas, *slot, trap, state);
    if (state != "locked") Text(slot->GetBone("EnergyText"), cost);
  }

  Show(attack->GetBone("Deactivated"), false);
  Show(attack->GetBone("Press"), false);
  Show(attack->GetBone("Cooldown"), true);
  // Advancing by no time applies the visibility just set without moving any animation on.
  attack->AdvanceTime(0);
  Armature* cooldown = attack->GetBone("Cooldown")->ChildArmature();
  ASSERT_TRUE(cooldown);
  auto fillBone = cooldown->GetBone("Cooldown");
  auto fillImage = fillBone->Display();
  // Both are taken before the fill is squeezed, since the mask and the fill's position need the
  // full size.
  const double fw = fillImage->Width(), fh = fillImage->Height();
  const double maxHeight = BoneTitle::BoxOfBone(*attack->GetBone("Back")).height - 20;
  auto mask = std::make_shared<platform::display::Shape>();
  // The radii are a little less than half the size: for a fill 210 wide the radius is 100 instead
  // of 105, so the mask stays 5 inside each edge.
  mask->DrawEllipse(fw / 2, fh / 2, fw / 2.1, fh / 2.1, 0xFFFFFF);
  cooldown->Display()->SetMask(mask);
  // Squeezes the fill to 40 percent of the usable height, then moves it down so its lower edge
  // stays put. If it is 200 high and 180 is usable, it becomes 72 high and starts at 128.
  fillImage->scaleY *= 0.4 * maxHeight / fh;
  fillImage->y = fh - fillImage->Height();

  // The minimap under every panel, with heroes, minions, a warning pin and a help beacon placed by
  // the minimap's projection of map 1 (64-point tiles, 76 columns).
  auto season = SpringFactory();
  ASSERT_TRUE(season);
  auto minimap = season->BuildArmature("Minimap/Minimap", "skeleton", "texture");
  ASSERT_TRUE(minimap);
  minimap->UpdatePose();
  auto& panel = *minimap->Display();
  // Read before the panel is scaled, because the projection works in the minimap's own units; the
  // panel's scale then applies to all that is added to it.
  const double unscaled = panel.Width();
  const Rectangle picture = BoneTitle::BoxOfBone(*minimap->GetBone("Minimap"));
  ScaleToWidth(panel, m / 3 + (m / 4) * s);
  const double q = m / 30;
  panel.x = q;
  panel.y = H - panel.Height() - q;
  GetStage().AddChildAt(minimap->Display(), map);
  // Map units to one minimap unit, cut to a whole number: a minimap 500 wide gives 9728 / 500 =
  // 19.456, so 19.
  const double ratio = std::trunc(64.0 * 76 * 2 / unscaled);
  // Turns a tile into a point of the slanted map: column minus row goes across from the picture's
  // middle, half their sum goes down. At a ratio of 19, column 41 and row 47 land 20.2 left of the
  // shifted middle and at 5 + 148.2 = 153.2 down.
  auto project = [&](double column, double row) {
    const double cx = column * 64, cy = row * 64;
    return platform::display::Point{5 + (cx - cy) / ratio + picture.width / 2, 5 + (cx + cy) / 2 / ratio};
  };
  auto seasonAtlas = season->GetTextureAtlas("texture");
  auto icons = std::make_shared<Sprite>();
  const std::vector<std::tuple<std::string, double, double>> objects = {
      {"Blob", 24.5, 58.5},    {"Blob", 31.5, 58.5},    {"Rabbit", 48.5, 63.5},
      {"BigFoot", 39.5, 27.5}, {"Player2", 41.5, 47.5}, {"Player1", 38.5, 50.5}};
  for (const auto& [name, column, row] : objects) {
    auto icon = std::make_shared<Image>(seasonAtlas->GetTexture("Minimap/Icons/" + name));
    // The pivot is the middle of the lower edge, so the icon stands on its projected point instead
    // of hanging from it.
    icon->pivotX = icon->Width() / 2;
    icon->pivotY = icon->Height();
    const auto at = project(column, row);
    icon->x = at.x;
    icon->y = at.y;
    icons->AddChild(icon);
  }
  panel.AddChild(icons);
  auto pin = season->BuildLightArmature("Minimap/MinimapPin", "skeleton", "texture");
  ASSERT_TRUE(pin);
  Armature* pinFill = pin->GetBone("Inner")->ChildArmature();
  ASSERT_TRUE(pinFill);
  pinFill->GetAnimation().GotoAndStopByProgress("Pin", 0.6);
  // Tints the pictures in the pin's fill; slots that show something other than an image are passed
  // over by the cast.
  for (const auto& slot : pinFill->Slots())
    if (auto image = std::dynamic_pointer_cast<Image>(slot->Display())) image->SetColor(0xFF0000);
  pin->AdvanceTime(0);
  const auto pinAt = project(3, 20);
  pin->Display()->x = pinAt.x;
  pin->Display()->y = pinAt.y;
  panel.AddChild(pin->Display());
  auto beacon = season->BuildLightArmature("Minimap/MinimapBeacon", "skeleton", "texture");
  ASSERT_TRUE(beacon);
  beacon->GetAnimation().GotoAndStopByProgress("beacon", 0.35);
  beacon->AdvanceTime(0);
  const auto beaconAt = project(41, 47);
  beacon->Display()->x = beaconAt.x;
  beacon->Display()->y = beaconAt.y;
  beacon->Display()->scaleX = beacon->Display()->scaleY = 1.5;
  // Index 1 puts the beacon just above the panel's lowest child, and so beneath the icons and the
  // pin, which were added on top.
  panel.AddChildAt(beacon->Display(), 1);

  Text(banner->GetBone("Text"), "Wave 4 cleared!");
  // Bar, Show and PutAvatar only mark bones as changed. This step applies the marks; without it
  // the placeholders could still be drawn in the picture.
  for (const auto& panel : {bottom, attack, topLeft, bottomLeft, topRight, banner}) panel->AdvanceTime(0);
  ExpectLooksLike("hud");
}

// Checks the covering pose by picture, then the reach past the sides and the sky's fading by
// number. The picture has to come first, because the later steps move the same cloud on to its
// clearing.
TEST_F(HudArtRenderTest, CloudCoversTheScreenWithItsTitles) {
  GetStage().AddChild(std::make_shared<platform::display::Quad>(W, H, 0x6DB33F));
  auto cloud = Build("CloudTransition");
  ASSERT_TRUE(cloud);
  const Rectangle back = BoneTitle::BoxOfBone(*cloud->GetBone("Back"));
  // The centring below uses only the back's width and height, so it holds only if the back starts
  // at the origin.
  EXPECT_NEAR(back.x, 0, 1);
  EXPECT_NEAR(back.y, 0, 1);
  const double scale = H / back.height;
  auto& display = *cloud->Display();
  display.scaleX = display.scaleY = scale;
  // The scale fits the height, so any extra width is split between the two sides: a back of 1000 x
  // 500 is drawn 800 wide and starts at -44.5. The vertical offset comes out as zero.
  display.x = -(back.width * scale - W) / 2;
  display.y = -(back.height * scale - H) / 2;
  // The back serves only as a measure here; it is made transparent and doesn't show in the
  // picture.
  cloud->GetBone("Back")->Display()->alpha = 0;
  GetStage().AddChild(cloud->Display());
  // The covering pose: the end of the cloud's coming in.
  cloud->GetAnimation().GotoAndStopByProgress("CloudAppear", 1);
  cloud->AdvanceTime(0);

  Text(cloud->GetBone("Title")->ChildArmature()->GetBone("Text"), "SUMMER",
       themes::HedgewickTheme::CloudTransitionTitleTextFormat);
  // Works on the newest title, so this and the stroke must come before the next Text call.
  titles.back()->AddGradient(0xFFF500, 0xF7410F);
  titles.back()->AddStroke(0.5, 0.5);
  Text(cloud->GetBone("YearTitle")->ChildArmature()->GetBone("Text"), "Year 2",
       themes::HedgewickTheme::CloudTransitionUnderTextFormat);
  Text(cloud->GetBone("UnderText")->ChildArmature()->GetBone("Text"), "Loading...",
       themes::HedgewickTheme::CloudTransitionUnderTextFormat);
  ExpectLooksLike("cloud");

  // A wider screen is covered too: the cloud reaches past the sides of its back.
  const Rectangle covered = cloud->Display()->GetBounds(&GetStage());
  // The cloud has to reach at least 71.1 past each side, from -71.1 to 782.1 on a screen 711 wide.
  EXPECT_LE(covered.x, -(W * 0.1));
  EXPECT_GE(covered.x + covered.width, W * 1.1);
  // The first frame of the clearing is the covering pose as well; its end shows the map again.
  cloud->GetAnimation().GotoAndStopByProgress("CloudDisappear", 0);
  cloud->AdvanceTime(0);
  EXPECT_NEAR(cloud->GetSlot("Sky")->Alpha(), 1, 1e-6);
  cloud->GetAnimation().GotoAndStopByProgress("CloudDisappear", 1);
  cloud->AdvanceTime(0);
  EXPECT_NEAR(cloud->GetSlot("Sky")->Alpha(), 0, 1e-6);
}

// Draws the panel in its one-player form, at the end of its opening, with the remaining controls
// in the free strip to its right so that one picture covers them all.
TEST_F(HudArtRenderTest, EndPanelReviveDialAndPlacerButtons) {
  GetStage().AddChild(std::make_shared<platform::display::Quad>(W, H, 0x35582A));
  auto panel = Build("EndStagePanel/EndStagePanel");
  ASSERT_TRUE(panel);
  auto& display = *panel->Display();
  const Rectangle back = BoneTitle::BoxOfBone(*panel->GetBone("Back"));
  display.scaleX = display.scaleY = 0.62;
  display.x = W / 2.0 - 40;
  display.y = H / 2.0 + 26;
  GetStage().AddChild(panel->Display());
  panel->GetAnimation().GotoAndStopByProgress("endstagepanel", 1);
  // Hiding comes after the animation has been put at its end, and the step that follows applies
  // both together.
  for (const std::string bone : {"Player1", "Player2", "AddAsFriend"}) Show(panel->GetBone(bone), false);
  panel->AdvanceTime(0);
  EXPECT_GT(back.width, 0);
  Text(panel->GetBone("Header")->ChildArmature()->GetBone("Title"), "Wave 14 reached!",
       themes::HedgewickTheme::HudCenterTextFormat);
  Armature* card = panel->GetBone("SinglePlayer")->ChildArmature();
  ASSERT_TRUE(card);
  PutAvatar(*card, "Avatar");
  Text(card->GetBone("PlayerName"), "Mara");
  Show(card->GetBone("BestScore"), true);
  Text(card->GetBone("BestScoreTitle"), "Best score!");
  Show(card->GetBone("NewRecord"), true);
  Text(card->GetBone("NewRecord")->ChildArmature()->GetBone("Text"), "New!");
  const std::vector<std::tuple<std::string, std::string, std::string>> counters = {
      {"XpProgress", "BlueBar", "1840 XP"},
      {"GoldProgress", "GoldBar", "184"},
      {"MonstersKilledProgress", "RedBar", "73"}};
  for (const auto& [counter, bar, value] : counters) {
    Armature* row = card->GetBone(counter)->ChildArmature();
    ASSERT_TRUE(row);
    // Each counter holds all three coloured bars in one place, so exactly one is left visible.
    for (const std::string other : {"BlueBar", "GoldBar", "RedBar"}) Show(row->GetBone(other), other == bar);
    Text(row->GetBone("Text"), value);
  }
  Armature* replay = panel->GetBone("ReplayWidget")->ChildArmature();
  ASSERT_TRUE(replay);
  Text(replay->GetBone("Title"), "Play this season again?");
  Text(replay->GetBone("ReplayButton")->ChildArmature()->GetBone("Text"), "Replay");
  // Leaves the cancel button as bare text, while the replay button keeps its back.
  Show(replay->GetBone("CancelButton")->ChildArmature()->GetBone("Back"), false);
  Text(replay->GetBone("CancelButton")->ChildArmature()->GetBone("Text"), "No, thanks");

  // Beside it, the revive dial two-thirds full and the trap placer's controls over a ghost.
  auto revive = Build("Revive");
  ASSERT_TRUE(revive);
  revive->Display()->x = 650;
  revive->Display()->y = 90;
  revive->Display()->scaleX = revive->Display()->scaleY = 0.6;
  Armature* inner = revive->GetBone("Inner")->ChildArmature();
  ASSERT_TRUE(inner);
  inner->GetAnimation().GotoAndStopByProgress("Pin", 0.66);
  inner->AdvanceTime(0);
  GetStage().AddChild(revive->Display());
  double x = 610;
  for (const std::string name : {"RefuseButton", "AcceptButton"}) {
    auto image = std::make_shared<Image>(atlas->GetTexture(name));
    // The image is still at scale 1 when measured, so this makes it 46 wide. Each step to the
    // right is 49.68, which puts the two at 610 and 659.68 with a narrow gap between them.
    image->scaleX = image->scaleY = 46 / image->Width();
    image->x = x;
    image->y = 170;
    x += 1.08 * 46;
    GetStage().AddChild(image);
  }
  auto arrow = std::make_shared<Image>(atlas->GetTexture("TrapArrow"));
  arrow->scaleX = arrow->scaleY = 0.7;
  arrow->x = 615;
  arrow->y = 260;
  GetStage().AddChild(arrow);
  double iconX = 606;
  for (const std::string name : {"Icons/EnergySmallIcon", "Icons/DeathIcon", "Avatar Files/Avatar_Disconnected"}) {
    auto image = std::make_shared<Image>(atlas->GetTexture(name));
    // These are matched by height, 30 each, and set 36 apart at 606, 642 and 678.
    image->scaleX = image->scaleY = 30 / image->Height();
    image->x = iconX;
    image->y = 330;
    iconX += 36;
    GetStage().AddChild(image);
  }
  // The earlier step came before the cards and buttons were filled in; this one applies the bones
  // shown or hidden since then.
  panel->AdvanceTime(0);
  ExpectLooksLike("endstage");
}

}  // namespace
}  // namespace vodurozarorezi::hedgewick::assets
