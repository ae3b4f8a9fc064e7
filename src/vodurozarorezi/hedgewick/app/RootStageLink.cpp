/*
 * Answers the match's questions by looking up the root singleton at each call, so nothing taken
 * from the root is kept here between calls. Without a root the getters return null, an empty id or
 * false, and the saving and achievement calls do nothing. The end-stage panel comes from the maker
 * given at construction and page views go straight to analytics, so neither needs a root.
 */
#include "vodurozarorezi/hedgewick/app/RootStageLink.h"

#include "vodurozarorezi/analytics/Analytics.h"
#include "vodurozarorezi/hedgewick/app/Hedgewick.h"
#include "vodurozarorezi/hedgewick/app/RootLinks.h"

namespace vodurozarorezi::hedgewick::app {

namespace {
Hedgewick* Root() { return Hedgewick::getInstance(); }
}  // namespace

std::shared_ptr<info::InfoManager> RootStageLink::Tables() const {
  return Root() ? Root()->DefaultInfoManager : nullptr;
}

std::shared_ptr<::vodurozarorezi::shop::ShopManager> RootStageLink::Wallet() const {
  return Root() ? Root()->Shop : nullptr;
}

std::shared_ptr<attributes::PlayerAttributes> RootStageLink::HeroProgress() const {
  return Root() ? Root()->BrotherUpgrade : nullptr;
}

std::shared_ptr<settings::GameSettings> RootStageLink::Settings() const { return Root() ? Root()->Settings : nullptr; }

std::shared_ptr<users::UserInfo> RootStageLink::CurrentUserInfo() const {
  return Root() ? Root()->CurrentUserInfo() : nullptr;
}

std::string RootStageLink::LocalUserId() const {
  // A missing root and a missing user both arrive here as null, and both give an empty id.
  auto user = CurrentUserInfo();
  return user ? user->Id : std::string();
}

bool RootStageLink::InBackground() const { return Root() && Root()->IsAppInBackground(); }

void RootStageLink::SaveProfile() {
  if (Root() && Root()->Services().Profile) Root()->Services().Profile->Save();
}

std::shared_ptr<match::IEndStagePanel> RootStageLink::MakeEndStagePanel(std::int32_t waveReached, Score mine,
                                                                        Score teammate) {
  // Calling an empty std::function throws, so the maker is tested first.
  return makePanel ? makePanel(waveReached, std::move(mine), std::move(teammate)) : nullptr;
}

void RootStageLink::EvaluateAchievement(std::int32_t kind) {
  if (Root() && Root()->Links()) Root()->Links()->EvaluateAchievement(kind);
}

void RootStageLink::PageView(const std::string& name) { analytics::Analytics::AddPageView(name); }

}  // namespace vodurozarorezi::hedgewick::app
