// The promotion file and its bonus.
#include "vodurozarorezi/backoffice/PromoXml.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/codec/XmlDocument.h"
#include "platform/core/Trace.h"
#include "vodurozarorezi/backoffice/ApiSettings.h"
#include "vodurozarorezi/backoffice/detail/Request.h"
#include "vodurozarorezi/events/BackOfficeEvent.h"
#include "vodurozarorezi/userprofile/UserProfile.h"

#ifndef HW_MAX_PROMO_AMOUNT
// The fallback when the build does not define the limit. It is read in this source file alone, to
// set MAX_AMOUNT.
#define HW_MAX_PROMO_AMOUNT 1000
#endif

namespace vodurozarorezi::backoffice {
namespace {

// Accepts a leading minus but no plus sign, spaces or trailing characters; a number beyond int32
// fails too. The range of the value is left to the caller.
bool WholeNumber(std::string_view text, std::int32_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// An over-long text is replaced by an empty one, not shortened, so a half message or a cut-off
// "amount,kind" is never kept.
std::string Bounded(std::string text) { return text.size() <= PromoXml::MAX_TEXT_BYTES ? text : std::string(); }

}  // namespace

// Defined here, not in the header, so every user of the class sees one limit even if the macro is
// set differently elsewhere.
const std::int32_t PromoXml::MAX_AMOUNT = HW_MAX_PROMO_AMOUNT;

std::optional<PromoXml::Bonus> PromoXml::GetBonus() const {
  // Cut at the first comma: "100,1" gives amount 100 and kind 1, which is coins. In "100,1,5" the
  // second piece is "1,5", which is no whole number, so there is no bonus.
  const auto comma = Value.find(',');
  if (comma == std::string::npos) return std::nullopt;
  Bonus bonus;
  const std::string_view value = Value;
  if (!WholeNumber(value.substr(0, comma), bonus.amount) || !WholeNumber(value.substr(comma + 1), bonus.kind))
    return std::nullopt;
  // With the default limit, "1000,2" is 1000 diamonds while "1001,2" gives nothing; the amount is
  // refused, not lowered to the limit.
  if (bonus.amount < 1 || bonus.amount > MAX_AMOUNT) return std::nullopt;
  if (bonus.kind != KIND_COINS && bonus.kind != KIND_DIAMONDS) return std::nullopt;
  return bonus;
}

// Starts from GetBonus, so a value it refuses leaves wallet and profile untouched. Enabled plays
// no part here. The wallet is saved before the profile, so the profile's Save follows the credit.
std::optional<PromoXml::Bonus> PromoXml::PayTo(shop::ShopManager& wallet) const {
  const auto bonus = GetBonus();
  if (!bonus) return std::nullopt;
  if (bonus->kind == KIND_COINS) {
    wallet.AddCoins(bonus->amount);
    wallet.SaveCoins();
  } else {
    wallet.AddDiamonds(bonus->amount);
    wallet.SaveDiamonds();
  }
  if (userprofile::UserProfile::HasInstance()) userprofile::UserProfile::getInstance()->Save();
  return bonus;
}

bool PromoXml::IsFileName(std::string_view appId) {
  // The id becomes part of the file's URL. A slash, a space or a percent sign refuses it, as does
  // a length outside 1 to 128.
  if (appId.empty() || appId.size() > 128) return false;
  return std::all_of(appId.begin(), appId.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '.' || c == '_' || c == '-'; });
}

platform::core::Result<PromoXml> PromoXml::Parse(std::string_view text) {
  auto document = platform::codec::XmlDocument::Parse(text);
  if (!document) return document.Error();
  const auto root = document.Value().Root();
  PromoXml promo;
  promo.Id = Bounded(root.Child("id").Text());
  // The case is ignored: "True" and "TRUE" enable the promotion too. Other text leaves it
  // disabled.
  promo.Enabled = Lower(root.Child("enabled").Text()) == "true";
  promo.Value = Bounded(root.Child("value").Text());
  for (const auto& resource : root.Child("resources").Children("resource")) {
    const std::string language = resource.Attribute("id");
    if (language.empty() || language.size() > 16) continue;
    // Once the map is full, a new language is skipped, but one already present may still be
    // replaced. The loop therefore goes on instead of stopping, and the last text of a repeated
    // language wins.
    if (promo.Resources.size() == MAX_RESOURCES && !promo.Resources.count(language)) continue;
    promo.Resources[language] = Bounded(resource.Text());
  }
  return promo;
}

void PromoXml::GetPromo(const std::string& appId, const std::string&) {
  if (!IsFileName(appId)) {
    platform::core::Trace("backoffice: no promotion file for an application id of that form");
    return;
  }
  detail::Get(detail::Url(ApiSettings::API_URL_XML_PROMO, {appId}), {},
              [](const platform::net::HttpResponse& response) {
                if (!response.ok || response.body.empty()) return;
                // Parsing happens before the event, so listeners receive a complete record and
                // never the raw reply. A disabled promotion is announced as well; a listener has
                // to look at Enabled.
                auto promo = Parse(response.Text());
                if (!promo) {
                  platform::core::Trace("backoffice: the promotion file is no XML document");
                  return;
                }
                dispatchEventWith(events::BackOfficeEvent::PROMO_XML_AVAILABLE, std::move(*promo));
              });
}

}  // namespace vodurozarorezi::backoffice
