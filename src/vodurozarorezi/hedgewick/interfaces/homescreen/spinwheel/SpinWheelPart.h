// One prize sector of the wheel: its amount and currency, the picture and the tint it shows, the
// angle where it starts (degrees) and, once the wheel has placed it, the title of its amount.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Image.h"
#include "vodurozarorezi/utils/BoneTitle.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel {

class SpinWheelPart {
 public:
  static constexpr std::int32_t CURRENCY_COINS = 0;
  static constexpr std::int32_t CURRENCY_DIAMONDS = 1;
  // Every sector's width in degrees.
  static constexpr double SECTOR_DEGREES = 51.42;

  SpinWheelPart(std::int32_t amount, std::int32_t currencyType, std::uint32_t color, double position,
                std::shared_ptr<platform::display::Image> icon);
  ~SpinWheelPart();
  SpinWheelPart(const SpinWheelPart&) = delete;
  SpinWheelPart& operator=(const SpinWheelPart&) = delete;

  // Whether the sector covers the pointer angle p (degrees in [0, 360)), both ends included; a
  // sector that passes 360 covers the rest from 0.
  bool Covers(double p) const;

  // Releases the picture and the title; idempotent.
  void Dispose();

  std::int32_t Amount;
  std::int32_t CurrencyType;
  std::shared_ptr<platform::display::Image> Icon;
  std::uint32_t Color;
  double Position;
  std::unique_ptr<utils::BoneTitle> Text;
};

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel
