// The teammate's card.
#include "vodurozarorezi/hedgewick/stages/hud/HudAvatar.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "platform/core/Dispose.h"
#include "platform/tween/Juggler.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/resources/Resources.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::stages::hud {

using interfaces::buttons::ArmatureBones;
using themes::HedgewickTheme;
using utils::BoneTitle;

namespace {
// Fills the teammate's card from his player record and keeps its health and marks current. The
// constructor finds the card in the bone's child armature and attaches the picture, texts and Help
// button only where their bones exist, so the other methods test each part before using it. The
// card is looked up again at each use instead of being stored. Taps on Help lead to OnHelp, whose
// delayed call is tied to the card's lifetime, and Dispose ends that before it releases the parts.
std::shared_ptr<platform::skeleton::Armature> ChildOf(const platform::skeleton::Bone* bone) {
  return bone && bone->GetSlot() ? bone->GetSlot()->ChildArmature() : nullptr;
}

// Falls back to the key itself when the text is missing or empty, so the button is not left blank.
std::string HelpText() {
  const std::string text = resources::Resources::GetValue(HudAvatar::HELP_TEXT_KEY).value_or("");
  return text.empty() ? HudAvatar::HELP_TEXT_KEY : text;
}
}  // namespace

// Only the start of the name is compared: "GUEST_12" becomes "Guest", while "Gues" is too short
// and stays. The cast to unsigned char is needed because tolower is undefined for negative values.
std::string HudAvatar::ShownName(const std::string& name) {
  static const std::string guest = "guest";
  if (name.size() < guest.size()) return name;
  for (std::size_t i = 0; i < guest.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != guest[i]) return name;
  return "Guest";
}

HudAvatar::HudAvatar(std::shared_ptr<platform::skeleton::Bone> bone, std::shared_ptr<info::PlayerInfo> teammate,
                     std::shared_ptr<platform::display::DisplayObjectContainer> textLayer, MinimapSource source,
                     std::weak_ptr<IHudStage> stage)
    : avatarBone(std::move(bone)), player(std::move(teammate)), minimap(std::move(source)), hudStage(std::move(stage)) {
  auto card = Card();
  if (!card) throw std::invalid_argument("hud: the teammate's card bone shows no card");
  const auto user = player ? player->InfoUser : nullptr;

  if (auto picture = card->GetBone("Avatar")) {
    avatar = std::make_shared<interfaces::components::Avatar>(user);
    ArmatureBones::PlaceCentered(avatar, *picture, true);
  }
  // This bone hides the constructor parameter of the same name, which has already been moved into
  // avatarBone.
  if (auto bone = card->GetBone("Name")) {
    playerName = std::make_shared<BoneTitle>(bone, ShownName(user ? user->Name : ""),
                                             HedgewickTheme::HudAvatarTextFormat, false, std::nullopt, textLayer);
    playerName->SetVAlign(platform::display::VAlign::Bottom);
  }
  if (auto bone = card->GetBone("Lvl"))
    playerLvl = std::make_shared<BoneTitle>(bone, interfaces::components::WidgetText::Number(user ? user->Lvl : 0),
                                            HedgewickTheme::HudCenterTextFormat, false, std::nullopt, textLayer);
  healthBone = card->GetBone("HealthbarOver");
  if (auto fill = healthBone ? healthBone->Display() : nullptr) {
    // Width and scale are read before UpdateHealth first changes them, so they stand for full
    // health.
    healthWidth = fill->Width();
    healthScaleX = fill->scaleX;
  }
  if (auto help = card->GetBone("Help"); auto helpArmature = ChildOf(help.get())) {
    helpMeButton = std::make_shared<interfaces::buttons::GreenButton>(HelpText(), helpArmature);
    helpMeButton->AddEventListener(
        events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { OnHelp(); }, 0, this);
  }
  ArmatureBones::Show(*card, "Death", false);
  ArmatureBones::Show(*card, "Disconnected", false);
}

HudAvatar::~HudAvatar() { Dispose(); }

std::shared_ptr<platform::skeleton::Armature> HudAvatar::Card() const { return ChildOf(avatarBone.get()); }

std::shared_ptr<platform::skeleton::Bone> HudAvatar::DeathBone() const {
  auto card = Card();
  return card ? card->GetBone("Death") : nullptr;
}

std::shared_ptr<platform::skeleton::Bone> HudAvatar::DisconnectedBone() const {
  auto card = Card();
  return card ? card->GetBone("Disconnected") : nullptr;
}

double HudAvatar::HealthFillWidth() const {
  auto fill = healthBone ? healthBone->Display() : nullptr;
  return fill ? fill->Width() : 0;
}

// Scales the fill from its full scale and not from its current one, so calls do not add up: 30
// health of 120 with a full scale of 0.8 gives 0.2. The death mark is updated even when the card
// has no fill.
void HudAvatar::UpdateHealth() {
  auto card = Card();
  auto fill = healthBone ? healthBone->Display() : nullptr;
  if (!card || !player) return;
  const double health = player->Health, maxHealth = player->MaxHealth;
  double share = maxHealth > 0 ? health / maxHealth : 0;
  // Negative health, or a share that is not finite, draws an empty bar instead of a mirrored or
  // broken one.
  if (!std::isfinite(share) || share < 0) share = 0;
  if (fill) fill->scaleX = healthScaleX * share;
  // The mark depends on health alone, so a maximum of 0 with health left empties the bar without
  // showing death.
  ArmatureBones::Show(*card, "Death", health <= 0);
}

void HudAvatar::ShowDisconnect(bool value) {
  auto card = Card();
  auto bone = DisconnectedBone();
  if (card && bone && bone->visible != value) ArmatureBones::Show(*card, "Disconnected", value);
}

// The texts are drawn in a layer of their own, so hiding the card's bone would leave them on
// screen; they are switched separately.
void HudAvatar::SetVisible(bool value) {
  if (playerName) playerName->SetVisible(value);
  if (playerLvl) playerLvl->SetVisible(value);
  if (auto* owner = avatarBone ? avatarBone->GetArmature() : nullptr)
    ArmatureBones::Show(*owner, avatarBone->Name(), value);
}

void HudAvatar::Place() {
  if (playerName) playerName->Place();
  if (playerLvl) playerLvl->Place();
}

void HudAvatar::OnHelp() {
  // An inactive button ignores taps here, which is what enforces the pause between pings.
  if (!helpMeButton || !helpMeButton->Active()) return;
  auto stage = hudStage.lock();
  if (!stage) return;
  // The tile is read once, so the local beacon and the ping to the other device mark the same
  // place even if the hero moves.
  const auto tile = stage->MainPlayerTile();
  if (auto shown = minimap ? minimap() : nullptr) shown->AddBeacon(tile);
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    // The weak pointer keeps the waiting call from holding the button alive after the card has let
    // it go.
    std::weak_ptr<interfaces::buttons::GreenButton> button = helpMeButton;
    auto call = juggler->DelayCall(
        [button] {
          if (auto again = button.lock()) again->SetActive(true);
        },
        HELP_PAUSE_S);
    // Ties the call to the card, so that life.End() in Dispose cancels it.
    call->SetOwner(life);
  }
  helpMeButton->SetActive(false);
  stage->SendPing(tile);
}

void HudAvatar::Dispose() {
  // Ending the lifetime first means no delayed call can reach the button while it is being taken
  // apart.
  life.End();
  if (helpMeButton) {
    // The tap callback points at this card, so it is removed before the button is disposed.
    helpMeButton->RemoveEventListenersOf(this);
    helpMeButton->Dispose();
    helpMeButton.reset();
  }
  for (auto* text : {&playerName, &playerLvl}) {
    if (*text) (*text)->Dispose();
    text->reset();
  }
  platform::core::DisposeAndReset(avatar);
  healthBone.reset();
  avatarBone.reset();
  player.reset();
}

}  // namespace vodurozarorezi::hedgewick::stages::hud
