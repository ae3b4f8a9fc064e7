// InboxMessage: its stored members and the gift it carries.
#include "vodurozarorezi/userprofile/InboxMessage.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#ifndef HW_MAX_GIFT_AMOUNT
#define HW_MAX_GIFT_AMOUNT 1000
#endif

namespace vodurozarorezi::userprofile {

void InboxMessage::DeclareMembers(platform::codec::Members<InboxMessage>& m) {
  m.Add("Id", &InboxMessage::Id)
      .Add("Type", &InboxMessage::Type)
      .Add("FromName", &InboxMessage::FromName)
      .Add("FromUserId", &InboxMessage::FromUserId)
      .Add("Payload", &InboxMessage::Payload)
      .Add("Read", &InboxMessage::Read)
      .Add("DateTime", &InboxMessage::DateTime);
}

}  // namespace vodurozarorezi::userprofile

namespace vodurozarorezi::userprofile {

const std::int32_t InboxMessage::MAX_GIFT_AMOUNT = HW_MAX_GIFT_AMOUNT;

namespace {
// Accepts the text only as one complete decimal number: from_chars skips no spaces and takes no
// plus sign, and ptr must reach the end, so "12 " and "+12" fail while "-5" passes. A value too
// large for 32 bits fails through ec.
bool WholeNumber(const std::string& text, std::int32_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}
}  // namespace

std::optional<InboxMessage::Gift> InboxMessage::ParseGift() const {
  if (Type != TYPE_SYSTEM_GIFT) return std::nullopt;
  // Splits at the first comma: "50,2" gives amount 50 and currency 2, a diamonds gift. "50,2,1"
  // leaves "2,1" as the currency, which is no whole number, so there is no gift.
  const auto comma = Payload.find(',');
  if (comma == std::string::npos) return std::nullopt;
  Gift gift;
  if (!WholeNumber(Payload.substr(0, comma), gift.amount) || !WholeNumber(Payload.substr(comma + 1), gift.currency))
    return std::nullopt;
  // Negative amounts do parse, so the lower bound has to stop them.
  if (gift.amount < 1 || gift.amount > MAX_GIFT_AMOUNT) return std::nullopt;
  if (gift.currency != GIFT_COINS && gift.currency != GIFT_DIAMONDS) return std::nullopt;
  return gift;
}

}  // namespace vodurozarorezi::userprofile

namespace vodurozarorezi::userprofile {

void InboxMessage::SortByDateTime(std::vector<std::shared_ptr<InboxMessage>>& messages) {
  const auto dated = [](const std::shared_ptr<InboxMessage>& m) { return m && !std::isnan(m->DateTime); };
  std::stable_sort(messages.begin(), messages.end(), [&](const auto& a, const auto& b) {
    // Null and undated entries form one group behind the dated ones: 30, NaN, 10 becomes 10, 30,
    // NaN. A plain < on NaN is false both ways and would break the strict ordering stable_sort
    // requires.
    if (!dated(a) || !dated(b)) return dated(a) && !dated(b);
    return a->DateTime < b->DateTime;
  });
}

}  // namespace vodurozarorezi::userprofile
