// The ranks widget.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/RankWidget.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/Device.h"
#include "vodurozarorezi/events/GenericEvent.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomeWidgetParts.h"
#include "vodurozarorezi/hedgewick/interfaces/homescreen/HomescreenServices.h"
#include "vodurozarorezi/themes/HedgewickTheme.h"
#include "vodurozarorezi/utils/MobileVersion.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

namespace {

// Works byte by byte on its own copy. The lambda takes unsigned char because std::toupper has
// undefined behaviour for negative char values.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The service hooks are optional: an unset one counts as not signed in.
bool Signed() {
  const auto& s = HomescreenServices::Current().IsGameServiceSigned;
  return s && s();
}

// An unset lookup gives an empty id, which the constructor reads as "no such board".
std::string BoardId(const std::string& name) {
  const auto& lookup = HomescreenServices::Current().GetLeaderboardId;
  return lookup ? lookup(name) : "";
}

// Empty when the hook is unset or there is no user card; a signed-in player then gets the
// single-row layout.
std::string Country() {
  const auto& card = HomescreenServices::Current().CurrentUserInfo;
  auto user = card ? card() : nullptr;
  return user ? user->Country : "";
}

}  // namespace

// Builds one of two layouts, depending on the sign-in state. Without an armature it stops at once
// and leaves the members empty, which is why the other methods test each pointer before use.
RankWidget::RankWidget(std::shared_ptr<platform::skeleton::Armature> widgetArmature,
                       std::shared_ptr<platform::display::DisplayObjectContainer> layer)
    : armature(std::move(widgetArmature)), textLayer(std::move(layer)) {
  if (!armature) return;
  button = std::make_shared<vodurozarorezi::buttons::BaseButton>(armature->Display(), false);
  // The last argument registers this widget as the listener's owner, which is what lets Dispose()
  // remove it with RemoveEventListenersOf(this).
  button->AddEventListener(
      events::GenericEvent::OBJECT_TAPPED, [this](platform::core::Event&) { OnTap(); }, 0, this);
  const auto& format = themes::HedgewickTheme::RankWidgetTextFormat;
  const std::string notRanked = parts::Text("Homescreen.Rankwidget.NotRanked");
  const std::string country = Upper(Country());
  armature->UpdatePose();
  if (Signed()) {
    // For a user from "de" the name looked up is "Overall_DE".
    countryBoard = BoardId(OVERALL + "_" + country);
    // Both tests are needed: an empty country would still look up "Overall_", and a known country
    // may have no board configured.
    hasCountryBoard = !country.empty() && !countryBoard.empty();
    if (!hasCountryBoard) {
      // One row: the overall one moves down to the middle of the two.
      if (auto icon = armature->GetBone("OverallRankIcon")) {
        // The shift is added to the offset, so it must run once only, and icon and title need the
        // same amount to stay on one line.
        icon->offset.y += NO_COUNTRY_SHIFT;
        icon->InvalidUpdate();
      }
      if (auto overall = armature->GetBone("OverallRankTitle")) {
        overall->offset.y += NO_COUNTRY_SHIFT;
        overall->InvalidUpdate();
      }
      for (const char* name : {"CountryRankIcon", "CountryRankTitle"})
        if (auto bone = armature->GetBone(name)) {
          bone->visible = false;
          if (bone->Display()) bone->Display()->visible = false;
        }
      armature->UpdatePose();
    } else {
      flag = std::make_shared<components::CountryFlag>(country, armature->GetBone("CountryRankIcon"));
      countryTitle = std::make_unique<utils::BoneTitle>(armature->GetBone("CountryRankTitle"), notRanked, format, false,
                                                        std::nullopt, textLayer);
    }
    overallTitle = std::make_unique<utils::BoneTitle>(armature->GetBone("OverallRankTitle"), notRanked, format, false,
                                                      std::nullopt, textLayer);
    // Only the overall rank is asked for here; its answer triggers the country request. Without
    // the hook both titles keep the not-ranked text.
    if (const auto& ask = HomescreenServices::Current().GetPlayerRank)
      ask(BoardId(OVERALL), life.Guard([this](std::int32_t rank) { OnOverallRank(rank); }));
  } else {
    // Signed out, both rows are shown with the not-ranked text and no rank is requested.
    // countryBoard stays empty here although the flag is true, so code that needs an id must test
    // the string as well.
    hasCountryBoard = true;
    flag = std::make_shared<components::CountryFlag>(country, armature->GetBone("CountryRankIcon"));
    countryTitle = std::make_unique<utils::BoneTitle>(armature->GetBone("CountryRankTitle"), notRanked, format, false,
                                                      std::nullopt, textLayer);
    overallTitle = std::make_unique<utils::BoneTitle>(armature->GetBone("OverallRankTitle"), notRanked, format, false,
                                                      std::nullopt, textLayer);
  }
  // Titles stay hidden until Place() has put them in position.
  if (overallTitle) overallTitle->SetVisible(false);
  if (countryTitle) countryTitle->SetVisible(false);
}

RankWidget::~RankWidget() { Dispose(); }

// Copies the digits and adds a separator wherever a multiple of three digits is still to come. For
// 12345 that happens after the "2", with three left, giving "12,345".
std::string RankWidget::FormatRank(std::int32_t rank, const std::string& language) {
  // Widened to 64 bits before the sign is dropped, because negating the smallest 32-bit value
  // would overflow.
  std::string digits = std::to_string(rank < 0 ? -static_cast<std::int64_t>(rank) : rank);
  std::string separator = ",";
  // Only the first two letters count, so "de-AT" groups like "de"; an empty language falls through
  // to the comma.
  const std::string lang = language.substr(0, 2);
  if (lang == "de" || lang == "es" || lang == "it" || lang == "pt") separator = ".";
  // A no-break space keeps the number on one line. The separator is a string because this
  // character takes more than one byte in UTF-8.
  if (lang == "fr" || lang == "ru") separator = "\u00A0";
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[i];
    const std::size_t left = n - 1 - i;
    // The left > 0 test prevents a trailing separator: "123" ends with nothing left, and 0 % 3 is
    // 0 too.
    if (left > 0 && left % 3 == 0) out += separator;
  }
  return rank < 0 ? "-" + out : out;
}

std::string RankWidget::RankText(std::int32_t rank) {
  if (rank <= 0) return parts::Text("Homescreen.Rankwidget.NotRanked");
  return parts::Format("Homescreen.Rankwidget.Ranked", FormatRank(rank, platform::runtime::Device::Language()));
}

// Second step of the chain started in the constructor: it shows the overall rank, then asks for
// the country rank if there is a board id to ask with.
void RankWidget::OnOverallRank(std::int32_t rank) {
  if (disposed) return;
  if (overallTitle) overallTitle->UpdateText(RankText(rank));
  if (!hasCountryBoard || countryBoard.empty()) return;
  if (const auto& ask = HomescreenServices::Current().GetPlayerRank)
    ask(countryBoard, life.Guard([this](std::int32_t r) { OnCountryRank(r); }));
}

// countryTitle is null in the single-row layout.
void RankWidget::OnCountryRank(std::int32_t rank) {
  if (disposed || !countryTitle) return;
  countryTitle->UpdateText(RankText(rank));
}

// The offline check comes first, so nothing else happens once its message is shown. On Android the
// two app-state hooks run before the leaderboard opens.
void RankWidget::OnTap() {
  if (parts::ShowOfflineMessageWhenOffline()) return;
  auto& services = HomescreenServices::Current();
  if (utils::MobileVersion::Android()) {
    if (services.SetRegularAppInBackgroundCycle) services.SetRegularAppInBackgroundCycle(false);
    if (services.SetGameServicePanelOpen) services.SetGameServicePanelOpen();
  }
  // Opens the overall board even when the widget also shows a country rank.
  if (services.ShowLeaderboard) services.ShowLeaderboard(BoardId(OVERALL));
}

// Each title is positioned before it is made visible, so it is never shown at an unplaced
// position.
void RankWidget::Place() {
  if (overallTitle) {
    overallTitle->Place();
    overallTitle->SetVisible(true);
  }
  if (countryTitle) {
    countryTitle->Place();
    countryTitle->SetVisible(true);
  }
}

// Runs once; the destructor calls it again without effect. The titles and the flag, which were
// built on the armature's bones, go before the armature itself.
void RankWidget::Dispose() {
  if (disposed) return;
  disposed = true;
  // Ended first, so that a rank answer still on its way cannot reach the titles released below.
  life.End();
  if (flag) flag->Dispose();
  flag.reset();
  if (overallTitle) overallTitle->Dispose();
  overallTitle.reset();
  if (countryTitle) countryTitle->Dispose();
  countryTitle.reset();
  if (button) {
    button->RemoveEventListenersOf(this);
    button->Dispose();
    button.reset();
  }
  if (armature) {
    armature->Dispose();
    armature.reset();
  }
  textLayer.reset();
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
