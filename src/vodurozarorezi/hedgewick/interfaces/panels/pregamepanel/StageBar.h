// The season bar of the pre-game panel: a year with previous and next arrows and the four
// season buttons of that year. Seasons up to the maximum reached can be picked (on the host);
// the furthest reachable season of the year shown is selected by itself. Season index:
// (year - 1) * 4 + season, season 0 spring to 3 winter; a maximum of -1 (the guest of an
// invited game) shows year 1 with every season locked until UpdateBar gives one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "vodurozarorezi/armature/ArmaturePanel.h"
#include "vodurozarorezi/buttons/BaseButton.h"
#include "vodurozarorezi/hedgewick/interfaces/panels/pregamepanel/StageBarButton.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::panels::pregamepanel {

class StageBar : public armature::ArmaturePanel {
 public:
  static inline const std::string BUTTON_CLICK = "assets/sounds/Button_Click.mp3";

  // armature: the bar's child armature of the pre-game panel (the panel owns it).
  StageBar(std::shared_ptr<platform::skeleton::Armature> armature, std::int32_t maxSeason);
  ~StageBar() override;

  // The season index that Play uses.
  std::int32_t SelectedSeason = 0;

  // A value other than -1 becomes the new maximum first; then the bar is drawn again.
  void UpdateBar(std::int32_t newMaxSeason = -1);
  void GoNextYear();
  void GoPreviousYear();
  void SeasonTapped(StageBarButton& tapped);

  std::int32_t MaxSeason() const { return maxSeason; }
  std::int32_t YearShown() const { return yearShown; }
  std::int32_t LastYear() const { return lastYear; }
  // Spring, summer, fall, winter.
  const std::array<std::shared_ptr<StageBarButton>, 4>& Buttons() const { return buttons; }
  utils::BoneTitle* YearCaption() const { return yearCaption.get(); }

  void Dispose() override;

 private:
  void SetMaxSeason(std::int32_t m);
  void Arrow(const char* bone, bool shown);

  std::int32_t maxSeason = -1;
  std::int32_t yearShown = 1;
  std::int32_t lastYear = 1;
  std::unique_ptr<utils::BoneTitle> yearCaption;
  std::array<std::shared_ptr<StageBarButton>, 4> buttons;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> previousTap;
  std::shared_ptr<::vodurozarorezi::buttons::BaseButton> nextTap;
  bool disposed = false;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::panels::pregamepanel
