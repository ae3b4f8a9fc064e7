// A warning pin of the minimap on a spawn spot whose next burst is near. Its armature is a pooled
// "Minimap/MinimapPin" of the season's factory; its inner armature's "Pin" animation is the red
// fill, held at the share of its time that SetPercent last gave. The fill never goes back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/skeleton/Armature.h"
#include "vodurozarorezi/armature/ArmaturePanel.h"

namespace vodurozarorezi::hedgewick::stages::hud {

class MinimapPin : public armature::ArmaturePanel {
 public:
  static inline const std::string ARMATURE = "Minimap/MinimapPin";
  static inline const std::string POOL_TYPE = "MinimapPin";
  static constexpr std::uint32_t FILL_COLOR = 0xFF0000;

  // Puts the armature on the animation clock with its default animation and the fill empty.
  MinimapPin(std::shared_ptr<platform::skeleton::Armature> pinArmature, std::int32_t index);
  ~MinimapPin() override;

  std::int32_t Index() const { return index; }
  // Ignored unless greater than the last accepted value (the first is always taken).
  void SetPercent(double percent);
  std::optional<double> CurrentPercent() const { return currentPercent; }
  // The fill's time in its animation, in seconds (0 without one).
  double FillTime() const;

  // Off the clock and out of the display, back to the pool (disposed when the pool never had it).
  void Dispose() override;

  bool IsChecked = false;

 private:
  std::shared_ptr<platform::skeleton::Armature> Inner() const;

  std::int32_t index;
  std::optional<double> currentPercent;
};

}  // namespace vodurozarorezi::hedgewick::stages::hud
