// The end-of-stage panel: its build for one or two players, the local completion, the replay
// agreement and the add-as-friend control.
#include "vodurozarorezi/hedgewick/interfaces/panels/enstagepanel/EndStageAnim.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/tween/Juggler.h"
#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/armature/AnimationClock.h"
#include "vodurozarorezi/armature/ArmaturePooler.h"
#include "vodurozarorezi/armature/ArmatureRelease.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/buttons/ArmatureBones.h"
#include "vodurozarorezi/hedgewick/interfaces/components/ComponentServices.h"
#include "vodurozarorezi/hedgewick/interfaces/components/WidgetText.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/PanelServices.h"
#include "vodurozarorezi/hedgewick/multiplayer/MultiplayerSettings.h"
#include "vodurozarorezi/sounds/SoundManager.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/ColorizeObject.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel {

using components::WidgetText;
using interfaces::buttons::ArmatureBones;
using interfaces::buttons::GreenButton;
using themes::HedgewickTheme;

namespace {
// Alpha for the parts that stay unseen until the panel opens. The opening step sets only the
// header back to 1 in code.
constexpr double ALMOST_TRANSPARENT = 0.00001;

// Called while the base class is being initialized, before any member exists, so it is a free
// function. Without a factory it gives null, and the constructor then stops after setting the
// sizes.
std::shared_ptr<platform::skeleton::Armature> Take(
    const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory) {
  return factory ? armature::ArmaturePooler::getInstance()->GetLightArmature(factory, EndStageAnim::ARMATURE) : nullptr;
}

// Gives null when the armature, the bone or its child is missing, so callers check only the
// result. Sharing ownership through shared_from_this needs a child that a shared_ptr already owns.
std::shared_ptr<platform::skeleton::Armature> ChildOf(platform::skeleton::Armature* armature, const std::string& bone) {
  auto found = armature ? armature->GetBone(bone) : nullptr;
  auto* child = found ? found->ChildArmature() : nullptr;
  return child ? child->shared_from_this() : nullptr;
}

void SetAlpha(platform::skeleton::Armature& armature, const std::string& bone, double alpha) {
  auto found = armature.GetBone(bone);
  if (auto display = found ? found->Display() : nullptr) display->alpha = alpha;
}

std::string NameOf(const std::shared_ptr<PlayerScoreInfo>& score) {
  return score && score->UsrInfo ? score->UsrInfo->Name : std::string();
}

// A tap area over a display of the pooled art, which the button never releases.
class InPlaceTap : public vodurozarorezi::buttons::BaseButton {
 public:
  using BaseButton::BaseButton;

 protected:
  bool OwnsDisplay() const override { return false; }
};

// Disposes a button over a display of the pooled art and puts the display back where it was,
// for the pool's next user.
void DisposeKeepingDisplay(vodurozarorezi::buttons::BaseButton& button) {
  // The copied pointer keeps the display alive through the button's Dispose. Parent and index must
  // be read before that call, which may detach the display: one at index 3 goes back to 3 and
  // keeps its place in the drawing order. A display that still has a parent is left alone.
  auto shown = button.display;
  auto* parent = shown ? shown->Parent() : nullptr;
  const int index = parent ? parent->GetChildIndex(shown.get()) : -1;
  button.Dispose();
  if (parent && shown && !shown->Parent()) parent->AddChildAt(shown, index);
}

// A sound that was not added to the manager is skipped silently.
void PlaySound(const std::string& id) {
  auto* sound = sounds::SoundManager::getInstance();
  if (sound->soundIsAdded(id)) sound->playSound(id);
}
}  // namespace

// The order matters: the pooled art is reset first, then the header and replay controls are made,
// then the cards for one or two players, and last the mask and the delayed opening. The replay
// title and button must exist before the player branches, which write their texts.
EndStageAnim::EndStageAnim(std::int32_t waveReached, std::shared_ptr<PlayerScoreInfo> first,
                           std::shared_ptr<PlayerScoreInfo> second,
                           const std::shared_ptr<platform::skeleton::SkeletonFactory>& factory)
    : BasePanel("EndStageAnim", Take(factory)), player1(std::move(first)), player2(std::move(second)) {
  if (!player1) player1 = std::make_shared<PlayerScoreInfo>();
  // A back size that is not a number becomes 0, so callers of PanelWidth and PanelHeight can
  // calculate with it.
  Width = std::isnan(BackWidth) ? 0 : BackWidth;
  Height = std::isnan(BackHeight) ? 0 : BackHeight;
  if (!armature) return;
  AddChild(armature->Display());

  // 1. A pooled armature comes back as its last user left it.
  armature->Display()->alpha = 1;
  // Dispose takes the armature off this clock again before it returns to the pool.
  armature::AnimationClock::Current().Add(armature);
  armature->GetAnimation().GotoAndStop("endstagepanel", 0);
  auto bros = ChildOf(armature.get(), "Bros");
  if (bros) bros->GetAnimation().GotoAndStop("endstagebros", 0);
  for (const char* bone : {"Player1", "Player2", "SinglePlayer", "Bros", "Header"})
    SetAlpha(*armature, bone, ALMOST_TRANSPARENT);
  // PlayerWantToPlay tints this back, so a tint left by an earlier panel on the same pooled art is
  // removed here.
  replayWidget = ChildOf(armature.get(), "ReplayWidget");
  if (replayWidget)
    if (auto back = replayWidget->GetBone("Back"); back && back->Display())
      utils::ColorizeObject::Decolorize(*back->Display());

  // 2.
  if (auto header = ChildOf(armature.get(), "Header"))
    if (auto bone = header->GetBone("Title"))
      title =
          std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("EndStageAnim.Title", std::to_string(waveReached)),
                                             HedgewickTheme::UiWhiteCenterShadowTextFormat);

  // 3.
  if (replayWidget) {
    // The blank text only creates the field; the one-player or two-player branch below sets the
    // real line.
    if (auto bone = replayWidget->GetBone("Title"))
      replayTitle = std::make_unique<utils::BoneTitle>(bone, " ", HedgewickTheme::UiBlackCenterTextFormat);
    if (auto child = ChildOf(replayWidget.get(), "ReplayButton")) {
      // The limit of 15 goes into the text as "15". With one player the label stays so; with two,
      // StartCountdown overwrites it at once.
      replayButton = std::make_shared<GreenButton>(WidgetText::Get("EndStageAnim.Replay.Button.Singleplayer",
                                                                   std::to_string(static_cast<int>(ReplayTimerLenght))),
                                                   child, false, true);
      // The trailing this marks the panel as the listener's owner, which lets Dispose remove it
      // with RemoveEventListenersOf(this).
      replayButton->AddEventListener(
          events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { ReplayTapped(); }, 0, this);
    }
    if (auto child = ChildOf(replayWidget.get(), "CancelButton")) {
      noThanksButton = std::make_shared<GreenButton>(WidgetText::Get("Button.NoThanks"), child, true, true);
      noThanksButton->AddEventListener(
          events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { Send(STAGE_FINISH); }, 0, this);
    }
  }

  if (player2) {
    // 4. Two players.
    card1 = std::make_shared<PlayerCard>(ChildOf(armature.get(), "Player1"), player1);
    card2 = std::make_shared<PlayerCard>(ChildOf(armature.get(), "Player2"), player2);
    ArmatureBones::Show(*armature, "SinglePlayer", false);
    if (replayTitle) replayTitle->UpdateText(WidgetText::Get("EndStageAnim.Replay.Title.Multiplayer", NameOf(player2)));
    // Starts the time in which both players must agree. With one player no countdown runs.
    StartCountdown("EndStageAnim.Replay.Button.Multiplayer");
    const auto& components = components::ComponentServices::Current();
    const std::string otherId = player2->UsrInfo ? player2->UsrInfo->Id : std::string();
    friendArmature = ChildOf(armature.get(), "AddAsFriend");
    // Without an IsFriend hook the other player counts as no friend, so the control stays and the
    // button is built.
    if (components.IsFriend && components.IsFriend(otherId)) {
      ArmatureBones::Show(*armature, "AddAsFriend", false);
    } else if (friendArmature) {
      if (auto bone = friendArmature->GetBone("Title"))
        friendTitle = std::make_unique<utils::BoneTitle>(bone, WidgetText::Get("EndStageAnim.AddAsFriend"),
                                                         HedgewickTheme::UiWhiteLeftShadowTextFormat);
      // The tap area lies on a display of the pooled art, so it uses the button class that does
      // not own its display.
      friendButton = std::make_shared<InPlaceTap>(friendArmature->Display(), false);
      friendButton->AddEventListener(
          events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { AddAsFriendTapped(); }, 0, this);
    }
    card1->AddEventListener(
        PlayerCard::COMPLETE,
        [this](platform::core::Event&) {
          // A tie goes to the first card: with 500 against 500 card1 is marked, with 500 against
          // 501 card2. Only card1's COMPLETE is listened to, so the local score is recorded once.
          if (player1->XpGain >= player2->XpGain) {
            card1->SetBestScore();
          } else if (card2) {
            card2->SetBestScore();
          }
          LocalCompletion();
        },
        0, this);
    // Due as the experience counters end, whoever scored more. Dispose takes the call off the
    // juggler, so a panel closed earlier evaluates nothing.
    Delay("achievement", PlayerCard::COUNT_SECONDS, [] {
      if (PanelServices::Current().EvaluateAchievement)
        PanelServices::Current().EvaluateAchievement(ACHIEVEMENT_TWO_PLAYERS);
    });
    analytics::Analytics::AddPageView("EndStageAnim_2Player_P1_Gold-" + std::to_string(player1->GoldGainFromXp) +
                                      "_Monsters-" + std::to_string(player1->MonsterKilled));
    analytics::Analytics::AddPageView("EndStageAnim_2Player_P2_Gold-" + std::to_string(player2->GoldGainFromXp) +
                                      "_Monsters-" + std::to_string(player2->MonsterKilled));
  } else {
    // 5. One player.
    ArmatureBones::Show(*armature, "AddAsFriend", false);
    card1 = std::make_shared<PlayerCard>(ChildOf(armature.get(), "SinglePlayer"), player1);
    card1->AddEventListener(
        PlayerCard::COMPLETE, [this](platform::core::Event&) { LocalCompletion(); }, 0, this);
    // The single card replaces both player cards. Dispose shows all three parts again, because the
    // next user of the art may need the other layout.
    ArmatureBones::Show(*armature, "Player1", false);
    ArmatureBones::Show(*armature, "Player2", false);
    ArmatureBones::Show(*armature, "SinglePlayer", true);
    if (replayTitle) replayTitle->UpdateText(WidgetText::Get("EndStageAnim.Replay.Title.SinglePlayer"));
    analytics::Analytics::AddPageView("EndStageAnim_1Player_Gold-" + std::to_string(player1->GoldGainFromXp) +
                                      "_Monsters-" + std::to_string(player1->MonsterKilled));
  }

  // 6. The art's own back is the panel's face; the mask keeps the brothers above the panel.
  SetAlpha(*armature, "BroMask", 0);
  // The mask is placed relative to the brothers' display, so that display's position is subtracted
  // from the bone's box: a box at x 120 over a display at x 100 gives a mask at x 20. Only the
  // position is taken into account, not a scale or rotation.
  if (auto maskBone = armature->GetBone("BroMask"); maskBone && bros) {
    const auto box = utils::BoneTitle::BoxOfBone(*maskBone);
    const auto& brosDisplay = bros->Display();
    broMask = std::make_shared<platform::display::Quad>(box.width, box.height, 0xFFFFFF);
    broMask->x = box.x - brosDisplay->x;
    broMask->y = box.y - brosDisplay->y;
    brosDisplay->SetMask(broMask);
  }
  SetAlpha(*armature, "ReplayWidget", 0.01);
  PlaySound(SOUND_PANEL);

  // 7.
  Delay("open", 0.5, [this] {
    if (!armature) return;
    armature->GetAnimation().GotoAndPlay("endstagepanel");
    // The brothers have a timeline of their own, which is started in the same step as the panel's
    // so that both run together. They join the clock here and leave it in Dispose.
    if (auto brothers = ChildOf(armature.get(), "Bros")) {
      armature::AnimationClock::Current().Add(brothers);
      brothers->GetAnimation().GotoAndPlay("endstagebros");
    }
    SetAlpha(*armature, "Header", 1);
  });
}

// Covers a panel that nobody disposed; after an explicit Dispose the check at its top makes this
// call do nothing.
EndStageAnim::~EndStageAnim() { Dispose(); }

// Without a juggler the call runs at once, inside the caller. The constructor uses Delay too, so
// whatever a delayed call touches must be set up before it is scheduled.
void EndStageAnim::Delay(const std::string& key, double seconds, std::function<void()> call) {
  auto guarded = life.Guard(std::move(call));
  if (auto* juggler = platform::tween::Juggler::getInstance()) {
    juggler->DelayCallKeyed(this, key, guarded, seconds);
  } else {
    guarded();
  }
}

// Runs when the local card sends COMPLETE. The best score must be written before SaveSyncData,
// which does the saving. Without a save the score is not kept, but the sound and the submission
// still follow.
void EndStageAnim::LocalCompletion() {
  if (IsDisposed()) return;
  auto save = PanelServices::Current().UserGameData ? PanelServices::Current().UserGameData() : nullptr;
  // The best score is the best match so far, not the last one.
  if (save) save->BestScore = std::max(save->BestScore, static_cast<double>(player1->XpGain));
  PlaySound(SOUND_COUNTER);
  SaveSyncData();
}

void EndStageAnim::SaveSyncData() {
  const auto& services = PanelServices::Current();
  auto hero = PanelServices::Hero();
  if (hero && services.SubmitScore) {
    // The total is capped before it becomes signed: 3000000000 is submitted as 2147483647 instead
    // of turning negative.
    const auto total = static_cast<std::int32_t>(std::min<std::uint32_t>(hero->Experience, INT32_MAX));
    std::string country = player1 && player1->UsrInfo ? player1->UsrInfo->Country : std::string();
    // "fr" gives the leaderboard "Overall_FR". The unsigned char parameter matters, since toupper
    // is undefined for negative char values.
    std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::toupper(c); });
    services.SubmitScore("Overall", total);
    services.SubmitScore("Overall_" + country, total);
  }
  // Saving does not depend on the hero or the score hook; it happens even when nothing was
  // submitted.
  PanelServices::Save();
  if (services.SaveProfileOnline) services.SaveProfileOnline();
}

void EndStageAnim::ShowReplay(const std::string& text) {
  if (replayButton) replayButton->UpdateText(text);
}

// ReplayTapped goes by this flag and not by the button's look, so the flag is set even when there
// is no button to change.
void EndStageAnim::SetReplayAnswers(bool answers) {
  replayAnswers = answers;
  if (!replayButton || !replayButton->display) return;
  if (answers)
    utils::ColorizeObject::Decolorize(*replayButton->display);
  else
    replayButton->Disable();
}

// Begins again at the full 15 seconds under a new text. The old tween must stop first, or two
// tweens would write the same countdownValue.
void EndStageAnim::StartCountdown(const std::string& key) {
  StopCountdown();
  countdownKey = key;
  countdownValue = ReplayTimerLenght;
  // Shows whole seconds rounded down, so 10.5 left reads as "10". The direct call below puts the
  // text up at once instead of waiting for the tween's first update.
  auto show = [this] {
    if (!IsDisposed())
      ShowReplay(WidgetText::Get(countdownKey, std::to_string(static_cast<int>(std::floor(countdownValue)))));
  };
  show();
  auto* juggler = platform::tween::Juggler::getInstance();
  // Without a juggler the label keeps its first value and the time never runs out.
  if (!juggler) return;
  countdown = std::make_shared<platform::tween::Tween>(ReplayTimerLenght, platform::tween::Ease::Linear);
  // Goes linearly from 15 to 0 in 15 seconds, so the value is the time left: after 4.5 seconds it
  // is 10.5.
  countdown->Animate(
      "countdown", 0,
      platform::tween::PropertyAccessor{[this] { return countdownValue; }, [this](double v) { countdownValue = v; }});
  countdown->SetOwner(life);
  countdown->onUpdate = show;
  // When time is up Replay stops answering, until a request from the other player opens it again
  // through PlayerWantToPlay.
  countdown->onComplete = [this] {
    countdown.reset();
    SetReplayAnswers(false);
    ShowReplay(WidgetText::Get("EndStageAnim.Replay.Button.TimesUp"));
  };
  juggler->Add(countdown);
}

// Leaves the label, the value and replayAnswers as they are; callers that end the replay offer
// change those themselves.
void EndStageAnim::StopCountdown() {
  if (!countdown) return;
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->Remove(countdown.get());
  countdown.reset();
}

// A panel reports one outcome only. The flag is set before the event goes out, so a listener that
// leads back here can't send a second one. The local reference keeps the panel alive if a listener
// drops the last other one.
void EndStageAnim::Send(const std::string& outcome) {
  if (IsDisposed() || sent) return;
  sent = true;
  StopCountdown();
  auto keep = shared_from_this();
  DispatchEventWith(outcome);
}

// With one player a tap retries at once. With two, the first tap only invites the other player,
// while a tap after their request accepts it and retries.
void EndStageAnim::ReplayTapped() {
  if (IsDisposed() || !replayAnswers) return;
  if (!player2) {
    Send(STAGE_RETRY);
    return;
  }
  const auto& services = PanelServices::Current();
  if (!player2WantsToPlay) {
    // The flag is cleared directly and not through SetReplayAnswers, so further taps are ignored
    // but the button is not disabled while its label counts down the invitation.
    StartCountdown("EndStageAnim.Replay.Button.Invited");
    replayAnswers = false;
    if (services.SendRetry) services.SendRetry();
    return;
  }
  // The other player has already asked, so they are told of the agreement before the outcome goes
  // out.
  if (services.SendRetry) services.SendRetry();
  Send(STAGE_RETRY);
}

// Gives the local player a fresh 15 seconds to accept, or retries without a tap if everyone is
// already marked ready.
void EndStageAnim::PlayerWantToPlay() {
  if (IsDisposed() || !player2) return;
  StopCountdown();
  if (replayTitle) replayTitle->UpdateText(WidgetText::Get("EndStageAnim.Replay.Title.WantToPlay", NameOf(player2)));
  if (replayWidget)
    if (auto back = replayWidget->GetBone("Back"); back && back->Display())
      utils::ColorizeObject::Colorize(*back->Display(), 0.7, 0, 0.3);
  StartCountdown("EndStageAnim.Replay.Button.Accept");
  // A request that comes after the countdown ran out opens Replay again, to accept it.
  SetReplayAnswers(true);
  player2WantsToPlay = true;
  PlaySound(SOUND_REQUEST);
  const auto& players = multiplayer::MultiplayerSettings::AllPlayersInfo;
  // all_of is true for an empty list, so the list must also hold somebody, or the stage would
  // restart with no player known to be ready.
  const bool allReady = !players.empty() && std::all_of(players.begin(), players.end(), [](const auto& player) {
    return player && player->PlayerRetryReady;
  });
  if (allReady) Send(STAGE_RETRY);
}

// The countdown must stop first, or its next update would overwrite the final text. The no-thanks
// button still works.
void EndStageAnim::PlayerQuitted() {
  if (IsDisposed()) return;
  StopCountdown();
  SetReplayAnswers(false);
  ShowReplay(WidgetText::Get("EndStageAnim.Replay.Button.Quitted"));
}

// The star's visibility is the only record of the friend state here: StarOff shown means not
// added.
bool EndStageAnim::FriendStarOff() const {
  return friendArmature && ArmatureBones::IsShown(*friendArmature, "StarOff");
}

// Each tap flips the state: the first hides StarOff and adds the friend, the next shows it and
// removes them.
void EndStageAnim::AddAsFriendTapped() {
  if (IsDisposed() || !friendArmature || !player2 || !player2->UsrInfo) return;
  const auto& components = components::ComponentServices::Current();
  if (FriendStarOff()) {
    ArmatureBones::Show(*friendArmature, "StarOff", false);
    if (components.AddFriend) components.AddFriend(player2->UsrInfo);
  } else {
    ArmatureBones::Show(*friendArmature, "StarOff", true);
    if (components.RemoveFriend) components.RemoveFriend(player2->UsrInfo);
  }
  PanelServices::Save();
}

std::string EndStageAnim::ReplayText() const {
  return replayButton && replayButton->Title() && replayButton->Title()->Text() ? replayButton->Title()->Text()->Text()
                                                                                : std::string();
}

std::string EndStageAnim::ReplayTitleText() const {
  return replayTitle && replayTitle->Text() ? replayTitle->Text()->Text() : std::string();
}

std::string EndStageAnim::TitleText() const { return title && title->Text() ? title->Text()->Text() : std::string(); }

// Callbacks are ended first, then parts are released, and the armature goes back last, because the
// steps before it still reach into its bones.
void EndStageAnim::Dispose() {
  if (IsDisposed()) return;
  life.End();
  StopCountdown();
  if (auto* juggler = platform::tween::Juggler::getInstance()) juggler->RemoveByOwner(this);
  if (armature) armature::AnimationClock::Current().Remove(armature.get());
  if (auto bros = ChildOf(armature.get(), "Bros")) {
    armature::AnimationClock::Current().Remove(bros.get());
    // The mask must come off the pooled art, or it would go on clipping the brothers for the next
    // panel.
    bros->Display()->SetMask(nullptr);
  }
  broMask.reset();
  for (auto* card : {&card1, &card2}) {
    if (!*card) continue;
    (*card)->RemoveEventListenersOf(this);
    (*card)->Dispose();
    card->reset();
  }
  for (auto* button : {&replayButton, &noThanksButton}) {
    if (!*button) continue;
    (*button)->RemoveEventListenersOf(this);
    // Greyed or not, the pooled armature is handed back in its own colours.
    if ((*button)->display) utils::ColorizeObject::Decolorize(*(*button)->display);
    // The button's display belongs to the pooled art and has to be in its place when the art is
    // handed back.
    DisposeKeepingDisplay(**button);
    button->reset();
  }
  if (friendButton) {
    friendButton->RemoveEventListenersOf(this);
    DisposeKeepingDisplay(*friendButton);
    friendButton.reset();
  }
  for (auto* text : {&title, &replayTitle, &friendTitle})
    if (*text) (*text)->Dispose();
  // The next panel reads StarOff to tell whether its first tap adds or removes, so it must find it
  // shown.
  if (friendArmature) ArmatureBones::Show(*friendArmature, "StarOff", true);
  replayWidget.reset();
  friendArmature.reset();
  // The armature goes back to the pool as the next panel expects to find it.
  if (armature) {
    // One-player and two-player panels hide different parts, so all of them are shown again
    // whichever ran.
    for (const char* bone : {"Player1", "Player2", "SinglePlayer", "AddAsFriend"})
      ArmatureBones::Show(*armature, bone, true);
    armature::ArmatureRelease::Release(armature, armature::ArmatureRelease::Pooled::GiveBack);
  }
  RemoveFromParent();
  // Calls Sprite::Dispose directly and passes over BasePanel::Dispose, so cleanup added there will
  // not run for this panel.
  Sprite::Dispose();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::enstagepanel
