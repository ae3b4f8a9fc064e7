// A prize sector.
#include "vodurozarorezi/hedgewick/interfaces/homescreen/spinwheel/SpinWheelPart.h"

namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel {

// Decides whether a pointer angle falls on one prize sector, and owns that sector's picture and
// amount title until Dispose, which the destructor also runs.
SpinWheelPart::SpinWheelPart(std::int32_t amount, std::int32_t currencyType, std::uint32_t color, double position,
                             std::shared_ptr<platform::display::Image> icon)
    : Amount(amount), CurrencyType(currencyType), Icon(std::move(icon)), Color(color), Position(position) {}

SpinWheelPart::~SpinWheelPart() { Dispose(); }

bool SpinWheelPart::Covers(double p) const {
  const double end = Position + SECTOR_DEGREES;
  if (end <= 360) return p >= Position && p <= end;
  // A start of 330 gives an end of 381.42, so the sector covers 330 to 360 and then 0 to 21.42.
  return (p >= Position && p <= 360) || (p >= 0 && p <= end - 360);
}

void SpinWheelPart::Dispose() {
  if (Icon) {
    Icon->RemoveFromParent(true);
    Icon.reset();
  }
  if (Text) {
    Text->Dispose();
    Text.reset();
  }
}

}  // namespace vodurozarorezi::hedgewick::interfaces::homescreen::spinwheel
