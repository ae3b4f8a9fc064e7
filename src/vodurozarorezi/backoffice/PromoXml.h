// The back office's welcome promotion for a new player: the record read from the promotion file
// of the application, and its static loader.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/core/StaticDispatcher.h"
#include "vodurozarorezi/shop/ShopManager.h"

namespace vodurozarorezi::backoffice {

class PromoXml : public platform::core::StaticDispatcher<PromoXml> {
 public:
  static constexpr std::int32_t KIND_COINS = 1;
  static constexpr std::int32_t KIND_DIAMONDS = 2;
  // The most coins or diamonds one promotion may credit (a build setting).
  static const std::int32_t MAX_AMOUNT;
  static constexpr std::size_t MAX_RESOURCES = 64;
  static constexpr std::size_t MAX_TEXT_BYTES = 1024;

  std::string Id;
  bool Enabled = false;
  // "amount,kind": a whole amount, then KIND_COINS or KIND_DIAMONDS.
  std::string Value;
  // The message by language code.
  std::map<std::string, std::string> Resources;

  struct Bonus {
    std::int32_t amount = 0;
    std::int32_t kind = 0;
  };
  // The bonus of Value when its amount is a whole number from 1 to MAX_AMOUNT and its kind is
  // known; nothing otherwise (such a promotion pays nothing).
  std::optional<Bonus> GetBonus() const;
  // Pays the bonus into the wallet, commits it and stores the profile at once, so that it is
  // never paid without being kept. Returns what was paid.
  std::optional<Bonus> PayTo(shop::ShopManager& wallet) const;

  // Whether an application id may name a promotion file: letters, digits, ".", "_" and "-".
  static bool IsFileName(std::string_view appId);
  // GETs the application's promotion file; "promo_xml_available" with the PromoXml read, enabled
  // or not. Nothing on any failure: a failed request, an empty body, no XML, or an application
  // id that may not name a file. The culture is not sent.
  static void GetPromo(const std::string& appId, const std::string& culture);
  // The promotion of a file's text; nothing when it is no XML document.
  static platform::core::Result<PromoXml> Parse(std::string_view text);
};

}  // namespace vodurozarorezi::backoffice
