// The HUD: building its parts, the frame update, the minimap and the card, and disposal.
#include "vodurozarorezi/hedgewick/stages/hud/HudUI.h"

#include <stdexcept>

#include "platform/core/Dispose.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/save/IGameRoot.h"
#include "vodurozarorezi/hedgewick/stages/hud/HudEvent.h"
#include "vodurozarorezi/shop/ShopEvent.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ScaleRatio.h"

namespace vodurozarorezi::hedgewick::stages::hud {

using interfaces::components::WidgetText;
using platform::skeleton::Armature;
using themes::HedgewickTheme;
using utils::BoneTitle;

namespace {
// Unscaled. The constructor multiplies it by the ScaleRatio value, so a scale of 2 gives a margin
// field of 10.
constexpr double MARGIN = 5;

// Null when the bone, its slot or the slot's child armature is missing, so a caller has one
// pointer to test.
std::shared_ptr<Armature> ChildOf(const std::shared_ptr<platform::skeleton::Bone>& bone) {
  return bone && bone->GetSlot() ? bone->GetSlot()->ChildArmature() : nullptr;
}

// Null while there is no game root. MakeTexts then starts both amounts at 0 and ListenToWallet
// attaches nothing.
std::shared_ptr<::vodurozarorezi::shop::ShopManager> Wallet() {
  auto* root = save::IGameRoot::getInstance();
  return root ? root->Shop() : nullptr;
}
}  // namespace

HudUI::HudUI(std::shared_ptr<platform::display::TextureAtlas> atlas,
             std::shared_ptr<platform::skeleton::SkeletonData> skeletonData, std::weak_ptr<IHudStage> stage)
    : ArmatureSprite(std::move(atlas), std::move(skeletonData)),
      hudStage(std::move(stage)),
      margin(MARGIN * utils::ScaleRatio::getInstance()->Scale) {}

HudUI::~HudUI() = default;

// Never returns null: a missing factory or armature throws, which is why Init uses the panels
// unchecked. The pose is updated before returning because Init goes on to measure widths and fit
// texts and bars to bones.
std::shared_ptr<Armature> HudUI::BuildPanel(const std::string& name, bool light) {
  auto built = !factory ? nullptr
               : light  ? factory->BuildLightArmature(name, "skeleton", "texture")
                        : factory->BuildArmature(name, "skeleton", "texture");
  if (!built) throw std::invalid_argument("hud: the HUD art has no armature " + name);
  built->UpdatePose();
  return built;
}

void HudUI::Init() {
  if (initialised) return;
  initialised = true;
  hudText = std::make_shared<platform::display::Sprite>();
  hudText->touchable = false;  // the numbers over the buttons must not take their touches
  // Added this early because the parts built below take it as their text layer. The last line of
  // Init lifts it over the panels added in between.
  AddChild(hudText);

  bottomPanel = std::make_shared<HudBottomPanel>(factory, hudText, hudStage);
  // The closing this argument names the HUD as the listener's owner. Dispose relies on it to
  // remove the handler, which captures a raw pointer to the HUD.
  bottomPanel->AddEventListener(
      HudEvent::TRAP_TAPPED,
      [this](platform::core::Event& e) {
        // Sends a new event with the same type and params, so listeners need to know the HUD alone
        // and not the panel inside it.
        HudEvent again(e.type, e.params);
        DispatchEvent(again);
      },
      0, this);

  topLeftPanel = BuildPanel("TopLeftPanel", true);
  topRightPanel = BuildPanel("TopRightPanel", true);
  bottomLeftPanel = BuildPanel("BottomLeftPanel", true);
  // Whatever is added to the clock here must also be in the removal loop of Dispose.
  auto& clock = armature::AnimationClock::Current();
  clock.Add(topLeftPanel);
  clock.Add(topRightPanel);
  topLeftPanel->Display()->touchable = false;
  // Switched off one by one, as the rest of this panel keeps its touches. A bone missing from the
  // art is skipped here, while a missing text or bar bone throws.
  for (const std::string name : {"GoldIcon", "GemIcon", "HouseHealth", "WaveIcon"})
    if (auto bone = topRightPanel->GetBone(name); auto shown = bone ? bone->Display() : nullptr)
      shown->touchable = false;

  waveFinishArmature = BuildPanel("WaveFinishPanel", false);
  attackButton = std::make_shared<HudAttackButton>(BuildPanel("AttackButton", false), hudStage);
  attackButton->AddEventListener(
      HudEvent::ATTACK_TAPPED,
      [this](platform::core::Event& e) {
        HudEvent again(e.type, e.params);
        DispatchEvent(again);
      },
      0, this);

  // Measured before Resize, which lays out from these widths. Taken after a resize they would
  // already contain a scale, and the next layout would apply it twice.
  bottomWidth = bottomPanel->PanelArmature()->Display()->Width();
  topLeftWidth = topLeftPanel->Display()->Width();
  bannerWidth = waveFinishArmature->Display()->Width();
  attackWidth = attackButton->display()->Width();

  // Later children draw over earlier ones, so this order decides which panel is on top where two
  // overlap. The banner's armature is not among them.
  for (const auto& shown : {bottomPanel->PanelArmature()->Display(), attackButton->display(), topLeftPanel->Display(),
                            bottomLeftPanel->Display(), topRightPanel->Display()})
    AddChild(shown);

  if (auto option = bottomLeftPanel->GetBone("OptionButton"); auto shown = option ? option->Display() : nullptr) {
    settingsButton = std::make_shared<buttons::BaseButton>(shown, false);
    settingsButton->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event& e) { OptionTapped(&e); }, 0, this);
  }
  // Texts and bars need the panels' bones, and Resize comes after both so that they exist when the
  // layout runs.
  MakeTexts();
  MakeBars();
  Resize();
  ListenToWallet();
  // With six children, for instance, the layer moves from index 0 to 5, so no panel covers the
  // numbers.
  SetChildIndex(hudText.get(), NumChildren() - 1);
}

void HudUI::MakeTexts() {
  const auto& format = HedgewickTheme::HudCenterTextFormat;
  // A null panel throws just like a missing bone, so a HouseHealth bone without child armature is
  // reported as lacking its text bone. With inLayer false the title gets no layer, which only the
  // banner's text uses.
  auto text = [&](const std::shared_ptr<Armature>& panel, const std::string& bone, const std::string& first,
                  bool inLayer = true) -> std::shared_ptr<BoneTitle> {
    auto found = panel ? panel->GetBone(bone) : nullptr;
    if (!found) throw std::invalid_argument("hud: the HUD art has no text bone " + bone);
    return std::make_shared<BoneTitle>(found, first, format, false, std::nullopt, inLayer ? hudText : nullptr);
  };
  auto shop = Wallet();
  healthText = text(topLeftPanel, "HealthText", "100");
  levelCurrentText = text(topLeftPanel, "LevelCurrentText", levelShown);
  levelText = text(topLeftPanel, "LevelText", "1");
  goldText = text(topRightPanel, "GoldText", WidgetText::Number(shop ? shop->TotalCurrentCoins : 0));
  gemText = text(topRightPanel, "GemText", WidgetText::Number(shop ? shop->TotalCurrentDiamonds : 0));
  waveText = text(topRightPanel, "WaveText", WidgetText::Get("WaveBar.Text", "1"));
  houseHealthText = text(HouseHealthArmature(), "HouseHealthText", "10/10");
  waveFinishText = text(waveFinishArmature, "Text", "100", false);
}

void HudUI::MakeBars() {
  // The same rule as for the texts: a missing panel or bone throws, so after Init all six bars
  // exist.
  auto bar = [&](const std::shared_ptr<Armature>& panel, const std::string& bone, const std::string& kind,
                 std::uint32_t color) {
    auto found = panel ? panel->GetBone(bone) : nullptr;
    if (!found) throw std::invalid_argument("hud: the HUD art has no bar bone " + bone);
    return std::make_unique<HudBar>(factory, found, kind, color);
  };
  healthBar = bar(topLeftPanel, "HealthBar", HudBar::BAR_FILL_LEFT, 0xD32D18);
  levelBar = bar(topLeftPanel, "LevelBar", HudBar::BAR_FILL_LEFT, 0x00AAE8);
  goldBar = bar(topRightPanel, "GoldBar", HudBar::BAR_FILL_FULL, 0xF3E124);
  gemBar = bar(topRightPanel, "GemBar", HudBar::BAR_FILL_FULL, 0xF3CBFE);
  waveBar = bar(topRightPanel, "WaveBar", HudBar::BAR_FILL_RIGHT, 0x6F3400);
  houseHealthBar = bar(HouseHealthArmature(), "HouseHealthBar", HudBar::BAR_FILL_RIGHT, 0xD32D18);
}

void HudUI::ListenToWallet() {
  auto shop = Wallet();
  if (!shop) return;
  // Remembers the very shop listened to, so Dispose detaches from that one even if the game root
  // hands out another by then.
  wallet = shop;
  // The listener is stored in the shop itself; a strong pointer captured there would keep the shop
  // alive through its own listener.
  std::weak_ptr<::vodurozarorezi::shop::ShopManager> weak = shop;
  shop->AddEventListener(
      ::vodurozarorezi::shop::ShopEvent::COIN_CHANGED,
      [this, weak](platform::core::Event&) {
        // Only the coin text follows the wallet directly. The diamond text gets its starting
        // amount in MakeTexts and has no listener here.
        if (auto live = weak.lock(); live && goldText)
          goldText->UpdateText(WidgetText::Number(live->TotalCurrentCoins));
      },
      0, this);
}

std::shared_ptr<Armature> HudUI::HouseHealthArmature() const { return ChildOf(HouseHealth()); }

std::shared_ptr<platform::skeleton::Bone> HudUI::HouseHealth() const {
  return topRightPanel ? topRightPanel->GetBone("HouseHealth") : nullptr;
}

// Each part is tested, so a frame before Init or after Dispose passes harmlessly over them. The
// settings pop-up is checked every frame as well.
void HudUI::Update(double ms) {
  if (attackButton) attackButton->Update(ms);
  if (minimap) minimap->Update();
  CheckSettingsPanel();
}

void HudUI::SetMinimap(std::shared_ptr<platform::skeleton::SkeletonFactory> mapFactory) {
  if (minimap) minimap->Dispose();
  minimap = std::make_shared<HudMinimap>(std::move(mapFactory), hudStage);
  auto shown = minimap->Display();
  // Read before ResizeMinimap, which scales from it. Index 0 puts the map beneath the rest and
  // leaves the text layer on top.
  minimapWidth = shown->Width();
  AddChildAt(shown, 0);
  shown->touchable = false;
  ResizeMinimap();
  // A drag that began on the old map has no ghost to move on the new one.
  if (bottomPanel) bottomPanel->EndDrags();
}

void HudUI::SetAvatar(std::shared_ptr<info::PlayerInfo> player) {
  // The old card goes first, so a null player or art without the "Avatar" bone leaves no card
  // behind.
  platform::core::DisposeAndReset(playerAvatar);
  auto bone = topRightPanel ? topRightPanel->GetBone("Avatar") : nullptr;
  if (!bone) return;
  interfaces::buttons::ArmatureBones::Show(*topRightPanel, "Avatar", player != nullptr);
  if (!player) return;
  // The card gets a function and not the minimap itself, so after SetMinimap it reaches the new
  // map without being rebuilt.
  playerAvatar = std::make_shared<HudAvatar>(
      bone, std::move(player), hudText, [this] { return minimap; }, hudStage);
  playerAvatar->Place();
}

void HudUI::UpdateAvatars() {
  if (playerAvatar) playerAvatar->UpdateHealth();
}

void HudUI::Dispose() {
  if (IsDisposed()) return;
  // The panels leave the clock before they are disposed below, so it cannot advance a dead
  // armature. They are null if Init never ran.
  auto& clock = armature::AnimationClock::Current();
  for (const auto& panel : {topLeftPanel, topRightPanel})
    if (panel) clock.Remove(panel.get());
  // Before the top right panel, the text layer and the minimap, all of which the card was given
  // access to.
  platform::core::DisposeAndReset(playerAvatar);
  if (auto shop = wallet.lock()) shop->RemoveEventListenersOf(this);
  wallet.reset();
  ForgetSettingsPanel();
  // Ends the banner's tweens while its text and armature still exist.
  bannerLife.End();
  if (settingsButton) {
    settingsButton->RemoveEventListenersOf(this);
    settingsButton->Dispose();
    settingsButton.reset();
  }
  // Titles and bars go before the panels whose bones they are fitted to. The loops take addresses
  // so that reset clears the members and not copies.
  for (auto* text : {&healthText, &levelCurrentText, &levelText, &goldText, &gemText, &waveText, &houseHealthText,
                     &waveFinishText}) {
    if (*text) (*text)->Dispose();
    text->reset();
  }
  for (auto* bar : {&healthBar, &levelBar, &goldBar, &gemBar, &waveBar, &houseHealthBar}) {
    if (*bar) (*bar)->Dispose();
    bar->reset();
  }
  if (bottomPanel) {
    bottomPanel->RemoveEventListenersOf(this);
    bottomPanel->Dispose();
    bottomPanel.reset();
  }
  for (auto* panel : {&topLeftPanel, &bottomLeftPanel, &topRightPanel, &waveFinishArmature}) {
    if (!*panel) continue;
    (*panel)->Display()->RemoveFromParent();
    (*panel)->Dispose();
    panel->reset();
  }
  platform::core::DisposeAndReset(minimap);
  if (attackButton) {
    attackButton->RemoveEventListenersOf(this);
    attackButton->Dispose();
    attackButton.reset();
  }
  // After the texts and parts that were handed this layer.
  if (hudText) hudText->RemoveFromParent(true);
  hudText.reset();
  // The base comes last, since the parts above were built from its factory and shown as its
  // children.
  ArmatureSprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
