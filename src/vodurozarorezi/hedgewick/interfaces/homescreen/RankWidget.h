// The player's ranks in the home screen's top-right corner: the overall leaderboard and, when the
// game-service configuration has one, the board of his country (with its flag). Ranks are asked
// for once, overall first; an answer above 0 reads "Homescreen.Rankwidget.Ranked" with the rank
// in the device locale's digit grouping, anything else "Homescreen.Rankwidget.NotRanked". An
// answer that arrives after the widget was released is dropped. A tap opens the service's
// leaderboard screen (the offline message when offline).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/components/CountryFlag.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen {

class RankWidget {
 public:
  static inline const std::string OVERALL = "Overall";
  static constexpr double NO_COUNTRY_SHIFT = 30;

  RankWidget(std::shared_ptr<platform::skeleton::Armature> armature,
             std::shared_ptr<platform::display::DisplayObjectContainer> textLayer);
  ~RankWidget();
  RankWidget(const RankWidget&) = delete;
  RankWidget& operator=(const RankWidget&) = delete;

  void Place();
  void Dispose();

  // The rank as the locale of that language writes it ("12,345" in English, "12.345" in German).
  static std::string FormatRank(std::int32_t rank, const std::string& language);
  // The title's text for a rank answer.
  static std::string RankText(std::int32_t rank);

  bool HasCountryBoard() const { return hasCountryBoard; }
  utils::BoneTitle* OverallTitle() const { return overallTitle.get(); }
  utils::BoneTitle* CountryTitle() const { return countryTitle.get(); }
  const std::shared_ptr<components::CountryFlag>& Flag() const { return flag; }
  const std::shared_ptr<vodurozarorezi::buttons::BaseButton>& Button() const { return button; }

 private:
  void OnOverallRank(std::int32_t rank);
  void OnCountryRank(std::int32_t rank);
  void OnTap();

  std::shared_ptr<platform::skeleton::Armature> armature;
  std::shared_ptr<platform::display::DisplayObjectContainer> textLayer;
  std::shared_ptr<vodurozarorezi::buttons::BaseButton> button;
  std::shared_ptr<components::CountryFlag> flag;
  std::unique_ptr<utils::BoneTitle> overallTitle;
  std::unique_ptr<utils::BoneTitle> countryTitle;
  std::string countryBoard;
  bool hasCountryBoard = false;
  bool disposed = false;
  platform::core::Lifetime life;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen
