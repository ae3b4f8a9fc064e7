// The player card: its layout and its three counters.
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/PlayerCard.h"

#include <cmath>

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel {

using components::WidgetText;
using interfaces::buttons::ArmatureBones;
using themes::HedgewickTheme;

namespace {
// Pairs a counter's bone with the bar it shows. The table's order fills counters, which Count and
// CounterText index by the Counter value, so both orders must match.
struct CounterBones {
  const char* bone;
  const char* bar;
};
// Each counter shows one of its three bars.
constexpr std::array<CounterBones, 3> COUNTERS = {
    {{"XpProgress", "BlueBar"}, {"GoldProgress", "GoldBar"}, {"MonstersKilledProgress", "RedBar"}}};
// Every counter holds all three bars, so this list serves to hide the two that don't belong to it.
constexpr std::array<const char*, 3> BARS = {"BlueBar", "GoldBar", "RedBar"};

// Rounds halves up: 12.4 gives "12" and 12.5 gives "13".
std::string Rounded(double value) { return std::to_string(static_cast<long long>(std::floor(value + 0.5))); }
}  // namespace

// Without an armature nothing is built, counted or scheduled. Otherwise experience counts first,
// and gold and kills start only when it is done.
PlayerCard::PlayerCard(std::shared_ptr<platform::skeleton::Armature> cardArmature,
                       std::shared_ptr<PlayerScoreInfo> score)
    : ScoreInfo(std::move(score)), armature(std::move(cardArmature)) {
  if (!armature) return;
  if (!ScoreInfo) ScoreInfo = std::make_shared<PlayerScoreInfo>();
  if (auto bone = armature->GetBone("Avatar")) {
    avatar = std::make_shared<components::Avatar>(ScoreInfo->UsrInfo);
    ArmatureBones::PlaceCentered(avatar, *bone, true);
  }
  // The badges are hidden because the art is reused and may still show them.
  ArmatureBones::Show(*armature, "BestScore", false);
  if (auto bone = armature->GetBone("NewRecord")) {
    if (auto* badge = bone->ChildArmature())
      if (auto text = badge->GetBone("Text"))
        newRecordTitle = std::make_unique<utils::BoneTitle>(text, WidgetText::Get("EndStageAnim.NewBest"),
                                                            HedgewickTheme::UiWhiteCenterShadowTextFormat);
    ArmatureBones::Show(*armature, "NewRecord", false);
  }
  ArmatureBones::Show(*armature, "BestScoreTitle", false);
  if (auto bone = armature->GetBone("PlayerName"))
    name = std::make_unique<utils::BoneTitle>(bone, ScoreInfo->UsrInfo ? ScoreInfo->UsrInfo->Name : std::string(),
                                              HedgewickTheme::UiWhiteCenterShadowTextFormat);
  for (std::size_t i = 0; i < COUNTERS.size(); ++i) {
    auto bone = armature->GetBone(COUNTERS[i].bone);
    auto* counter = bone ? bone->ChildArmature() : nullptr;
    if (!counter) continue;
    // The bar name is made a std::string so that the texts are compared; two char pointers would
    // compare addresses.
    for (const char* bar : BARS) ArmatureBones::Show(*counter, bar, bar == std::string(COUNTERS[i].bar));
    if (auto text = counter->GetBone("Text"))
      counters[i] = std::make_unique<utils::BoneTitle>(text, "0", HedgewickTheme::UiWhiteCenterShadowTextFormat);
  }
  Count(XP, ScoreInfo->XpGain);
  auto* juggler = platform::tween::Juggler::getInstance();
  // COMPLETE goes out as the gold and kill counters start, not when they end. Listeners are
  // therefore called one COUNT_SECONDS after construction, while the card goes on counting for
  // another.
  auto complete = life.Guard([this] {
    if (disposed) return;
    Count(GOLD, ScoreInfo->GoldGainFromXp);
    Count(KILLS, ScoreInfo->MonsterKilled);
    DispatchEventWith(COMPLETE);
  });
  if (juggler)
    juggler->DelayCallKeyed(this, "complete", complete, COUNT_SECONDS);
  else
    complete();
}

PlayerCard::~PlayerCard() { Dispose(); }

// Counts from the current value to the target. Without a juggler it jumps there at once.
void PlayerCard::Count(Counter counter, double to) {
  const auto i = static_cast<std::size_t>(counter);
  auto show = [this, i] {
    if (!disposed && counters[i]) counters[i]->UpdateText(Rounded(values[i]));
  };
  auto* juggler = platform::tween::Juggler::getInstance();
  if (!juggler) {
    values[i] = to;
    show();
    return;
  }
  auto tween = std::make_shared<platform::tween::Tween>(COUNT_SECONDS);
  tween->Animate(
      "value", to,
      platform::tween::PropertyAccessor{[this, i] { return values[i]; }, [this, i](double v) { values[i] = v; }});
  tween->SetOwner(life);
  tween->onUpdate = show;
  // Kept so that Dispose can take the tween off the juggler.
  tweens[i] = tween;
  juggler->Add(tween);
}

std::string PlayerCard::CounterText(Counter counter) const {
  const auto& title = counters[static_cast<std::size_t>(counter)];
  return title && title->Text() ? title->Text()->Text() : std::string();
}

// The title text is made on the first call; a repeated call only shows the parts again.
void PlayerCard::SetBestScore() {
  if (disposed || !armature) return;
  bestScoreShown = true;
  ArmatureBones::Show(*armature, "BestScore", true);
  ArmatureBones::Show(*armature, "BestScoreTitle", true);
  if (!bestScoreTitle)
    if (auto bone = armature->GetBone("BestScoreTitle"))
      bestScoreTitle = std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("EndStageAnim.BestScore"),
                                                          HedgewickTheme::UiWhiteCenterShadowTextFormat);
}

void PlayerCard::Dispose() {
  // The flag is raised before anything is torn down, so a late update or completion finds it and
  // does nothing.
  if (disposed) return;
  disposed = true;
  life.End();
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    // The delayed call was filed under this, but the tweens are owned by life, so they are removed
    // one by one.
    juggler->RemoveByOwner(this);
    for (auto& tween : tweens)
      if (tween) juggler->Remove(tween.get());
  }
  for (auto& tween : tweens) tween.reset();
  for (auto& counter : counters)
    if (counter) counter->Dispose();
  for (auto* title : {&name, &bestScoreTitle, &newRecordTitle})
    if (*title) (*title)->Dispose();
  if (avatar) avatar->Dispose();
  avatar.reset();
  // Only the reference is dropped; the panel that owns the whole art returns it to the pool.
  armature.reset();
  RemoveAllEventListeners();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel
