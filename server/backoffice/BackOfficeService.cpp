// Routing of the back office's calls.
#include "server/backoffice/BackOfficeService.h"

#include <chrono>
#include <iostream>

#include "server/backoffice/CloudSaves.h"
#include "server/backoffice/Credentials.h"
#include "server/backoffice/FriendCalls.h"
#include "server/backoffice/Inbox.h"
#include "server/backoffice/MatchMaker.h"
#include "server/backoffice/PromoFiles.h"
#include "server/backoffice/Registration.h"
#include "server/backoffice/Schema.h"
#include "server/backoffice/UserStore.h"

namespace server::backoffice {
namespace {

double SystemNow() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

BackOfficeService::BackOfficeService(std::unique_ptr<storage::Database> db, ServiceSettings serviceSettings)
    : database(std::move(db)), settings(std::move(serviceSettings)) {
  if (!settings.now) settings.now = SystemNow;
  Schema::Create(*database);
}

ServiceReply BackOfficeService::Handle(const ServiceRequest& request) {
  std::lock_guard lock(mutex);
  try {
    return Route(request);
  } catch (const std::exception& e) {
    std::cerr << "backoffice: " << request.path << " failed: " << e.what() << "\n";
    ServiceReply reply;
    reply.status = 500;
    return reply;
  }
}

ServiceReply BackOfficeService::Route(const ServiceRequest& request) {
  const ServiceContext context{*database, settings};
  const std::string& path = request.path;
  const bool post = request.method == "POST";
  if (path.rfind(PromoFiles::PREFIX, 0) == 0 && !post) return PromoFiles(context).Get(request);
  if (path == "/MatchMaking.aspx") return MatchMaker(context).Handle(request);
  if (path == "/GetGameData.aspx" && !post) return CloudSaves(context).GetGameData(request);
  if (!post) return ServiceReply::NotFound();
  if (path == "/RegisterUser.aspx") return Registration(context).RegisterUser(request);
  if (path == "/KeepAlive.aspx") return Registration(context).KeepAlive(request);
  if (path == "/RegisterPushNotificationToken.aspx")
    return Registration(context).RegisterPushNotificationToken(request);
  if (path == "/SaveGameData.aspx") return CloudSaves(context).SaveGameData(request);
  if (path == "/GetFriendsInfo.aspx") return FriendCalls(context).GetFriendsInfo(request);
  if (path == "/GetClosestPlayers.aspx") return FriendCalls(context).GetClosestPlayers(request);
  if (path == "/RemoveFriend.aspx") return FriendCalls(context).RemoveFriend(request);
  if (path == "/GetMessages.aspx") return Inbox(context).GetMessages(request);
  if (path == "/SendPrivateMessage.aspx") return Inbox(context).SendPrivateMessage(request);
  return ServiceReply::NotFound();
}

bool BackOfficeService::VerifySecret(const std::string& userId, const std::string& secret) {
  std::lock_guard lock(mutex);
  try {
    const auto user = UserStore(ServiceContext{*database, settings}).Find(userId);
    return user && Credentials::Matches(secret, user->secretHash);
  } catch (const std::exception& e) {
    std::cerr << "backoffice: a secret could not be checked: " << e.what() << "\n";
    return false;
  }
}

bool BackOfficeService::SendGift(const std::string& to, std::int32_t amount, std::int32_t currency) {
  if (amount < 1 || (currency != 1 && currency != 2)) return false;
  std::lock_guard lock(mutex);
  return Inbox(ServiceContext{*database, settings}).SendGift(to, amount, currency);
}

}  // namespace server::backoffice
