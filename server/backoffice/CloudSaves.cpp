// Cloud save upload and download.
#include "server/backoffice/CloudSaves.h"

#include "server/backoffice/UserStore.h"

namespace server::backoffice {

// Keeps one save per user as raw bytes and gives it back, each call checking the caller's
// credentials before it touches the saves table.
ServiceReply CloudSaves::SaveGameData(const ServiceRequest& request) const {
  const std::string userId = request.Value("userId");
  if (!UserStore(context).Authenticate(request, userId)) return ServiceReply::Refused();
  // An empty upload is refused, so it cannot replace a good save with nothing. A body of exactly
  // maxSaveBytes is still accepted.
  if (request.body.empty() || request.body.size() > context.settings.maxSaveBytes) return ServiceReply::BadRequest();
  // The conflict on user_id turns a second upload into an update: the latest save wins and no
  // older one is kept.
  context.db.Query(
      "INSERT INTO saves (user_id, data, saved_at) VALUES ($1, $2, $3)"
      " ON CONFLICT (user_id) DO UPDATE SET data = excluded.data, saved_at = excluded.saved_at",
      {userId, storage::BytesRef{{reinterpret_cast<const std::uint8_t*>(request.body.data()), request.body.size()}},
       context.Now()});
  return ServiceReply::Xml(true);
}

ServiceReply CloudSaves::GetGameData(const ServiceRequest& request) const {
  const std::string userId = request.Value("userId");
  if (!UserStore(context).Authenticate(request, userId)) return ServiceReply::Refused();
  const auto rows = context.db.Query("SELECT data FROM saves WHERE user_id = $1", {userId});
  return ServiceReply::Binary(rows.empty() ? std::span<const std::uint8_t>(NO_SAVE) : rows.front().BlobView(0));
}

}  // namespace server::backoffice
