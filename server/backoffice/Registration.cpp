// Registration, keep-alive and the push token.
#include "server/backoffice/Registration.h"

#include <limits>
#include <map>
#include <optional>

#include "platform/codec/SignedToken.h"
#include "server/backoffice/Credentials.h"
#include "server/backoffice/Fields.h"
#include "server/backoffice/UserStore.h"

namespace server::backoffice {
namespace {

// Creates and updates users and decides who may hold an id. RegisterUser reads and checks the
// whole form first, then settles which secret the user ends up with, and last writes the row on
// condition that the stored secret is still the one it looked at. The other calls change a user
// only after Authenticate has accepted the request's userId. A changed secret is announced only
// after the commit.
constexpr std::int64_t INT32_LOW = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t INT32_HIGH = std::numeric_limits<std::int32_t>::max();

// The checked registration fields, already in the types the users table takes.
struct Form {
  std::string userId, bundleId, tokenId, culture, deviceId, nickName;
  std::int64_t currency = 0, level = 0, profileType = 0;
  double version = 0;
};

// All or nothing: one missing or out-of-range field rejects the form, so RegisterUser needs no
// further field checks.
std::optional<Form> ReadForm(const ServiceRequest& request) {
  Form form;
  form.userId = request.Value("userId");
  auto bundleId = Fields::Text(request.Value("bundleId"), 128);
  auto tokenId = Fields::Text(request.Value("tokenId"), 512);
  auto culture = Fields::Text(request.Value("culture"), 8);
  auto deviceId = Fields::Text(request.Value("deviceId"), 64);
  auto nickName = Fields::Text(request.Value("nickName"), 128);
  auto currency = Fields::Whole(request.Value("currencyCount"), INT32_LOW, INT32_HIGH);
  auto level = Fields::Whole(request.Value("playerLvl"), 0, INT32_HIGH);
  auto profileType = Fields::Whole(request.Value("profileType"), 0, 1);
  auto version = Fields::Real(request.Value("version"));
  // The stageId must be a number for the form to pass, but its value is not kept.
  if (!Fields::IsUserId(form.userId) || !bundleId || !tokenId || !culture || !deviceId || !nickName || !currency ||
      !level || !profileType || !version || !Fields::Real(request.Value("stageId")))
    return std::nullopt;
  form.bundleId = *bundleId;
  form.tokenId = *tokenId;
  form.culture = *culture;
  form.deviceId = *deviceId;
  form.nickName = *nickName;
  form.currency = *currency;
  form.level = *level;
  form.profileType = *profileType;
  form.version = *version;
  return form;
}

}  // namespace

// Matches the bare language code exactly: "pt" gives "PT", while "pt-BR" is not in the table and
// gives "XX".
std::string Registration::CountryOf(const std::string& culture) {
  static const std::map<std::string, std::string> countries = {{"en", "US"}, {"fr", "FR"}, {"de", "DE"}, {"it", "IT"},
                                                               {"es", "ES"}, {"pt", "PT"}, {"ru", "RU"}, {"zh", "CN"}};
  const auto found = countries.find(culture);
  return found == countries.end() ? "XX" : found->second;
}

// Without a configured key no token can prove anything. The token's subject must also equal the
// id, since a valid token of one player says nothing about another's id.
bool Registration::SocialTokenProves(const ServiceRequest& request, const std::string& userId) const {
  if (context.settings.socialTokenKey.empty() || request.socialToken.empty()) return false;
  auto claims = platform::codec::SignedToken::Verify(request.socialToken, context.settings.socialTokenKey,
                                                     context.settings.now());
  return claims && claims.Value().subject == userId;
}

ServiceReply Registration::RegisterUser(const ServiceRequest& request) const {
  const auto form = ReadForm(request);
  if (!form) return ServiceReply::BadRequest();
  const UserStore users(context);
  const auto known = users.Find(form->userId);
  // Claiming profile type 1 is not enough; the token must back it. Without that proof the request
  // can still pass as the holder of the current secret.
  const bool social = form->profileType == 1 && SocialTokenProves(request, form->userId);
  std::string secret;
  std::int64_t kind = form->profileType;
  // Only a reclaim writes twice (the old holder's save goes with the user's new row).
  std::optional<storage::Transaction> transaction;
  // The current holder keeps the secret, so its hash stays the same and no link is closed. A guest
  // becomes social only with the token's proof; otherwise the stored kind stands, whatever the
  // form says.
  if (known && Credentials::Matches(request.bearer, known->secretHash)) {
    secret = request.bearer;
    kind = social ? 1 : known->kind;
  } else if (social) {
    // The social network vouches for the id: whoever held it before with a secret of its own
    // (a guest that took the id first) loses it, and its save with it.
    secret = Credentials::NewSecret();
    // Only a guest's save is dropped. An id already registered as social keeps its save when the
    // player returns without the old secret, for example on a new device.
    if (known && known->kind == 0) {
      transaction.emplace(context.db);
      context.db.Query("DELETE FROM saves WHERE user_id = $1", {form->userId});
    }
  } else if (!known && form->profileType == 0) {
    // An unused id goes to the first guest who asks for it.
    secret = Credentials::NewSecret();
  } else {
    // Reached by a known id without its secret or social proof, and by a new social id without a
    // valid token.
    return ServiceReply::Refused();
  }
  const std::string country = CountryOf(form->culture);
  const std::string secretHash = Credentials::Hash(secret);
  // The row is written only as it was looked at: a registration of the same id that came in
  // between (on another connection) makes this one refused, not overwritten.
  const auto written = context.db.Query(
      "INSERT INTO users (user_id, secret_hash, kind, name, country, culture, currency, level, version, device_id,"
      " bundle_id, push_token, last_seen) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)"
      " ON CONFLICT (user_id) DO UPDATE SET secret_hash = excluded.secret_hash, kind = excluded.kind,"
      " name = excluded.name, country = excluded.country, culture = excluded.culture, currency = excluded.currency,"
      " level = excluded.level, version = excluded.version, device_id = excluded.device_id,"
      " bundle_id = excluded.bundle_id, last_seen = excluded.last_seen WHERE users.secret_hash = $14"
      " RETURNING user_id",
      {form->userId, secretHash, kind, form->nickName, country, form->culture, form->currency, form->level,
       form->version, form->deviceId, form->bundleId, form->tokenId, context.Now(),
       known ? known->secretHash : std::string()});
  // No row comes back when the stored hash is no longer the one read above. Returning before the
  // commit also leaves the deletion of the guest's save uncommitted.
  if (written.empty()) return ServiceReply::Refused();
  if (transaction) transaction->Commit();
  // Whoever signed a link in with the old secret loses it with the id.
  if (known && known->secretHash != secretHash && context.settings.onSecretChanged)
    context.AfterCommit([&settings = context.settings, userId = form->userId, secretHash] {
      settings.onSecretChanged(userId, secretHash);
    });
  // The secret goes back in plain form here because the client needs it for later calls and the
  // table holds only its hash.
  return ServiceReply::Xml(true, country, secret);
}

ServiceReply Registration::KeepAlive(const ServiceRequest& request) const {
  const std::string userId = request.Value("userId");
  const UserStore users(context);
  if (!users.Authenticate(request, userId)) return ServiceReply::Refused();
  users.Touch(userId);
  return ServiceReply::Xml(true);
}

// Checks the fields before the user, so a malformed request is answered as such even without a
// valid secret. The update also counts as a sign of life through last_seen.
ServiceReply Registration::RegisterPushNotificationToken(const ServiceRequest& request) const {
  const std::string userId = request.Value("userId");
  const auto bundleId = Fields::Text(request.Value("bundleId"), 128);
  const auto tokenId = Fields::Text(request.Value("tokenId"), 512);
  if (!bundleId || !tokenId) return ServiceReply::BadRequest();
  const UserStore users(context);
  if (!users.Authenticate(request, userId)) return ServiceReply::Refused();
  context.db.Query("UPDATE users SET push_token = $1, bundle_id = $2, last_seen = $3 WHERE user_id = $4",
                   {*tokenId, *bundleId, context.Now(), userId});
  return ServiceReply::Xml(true);
}

}  // namespace server::backoffice
