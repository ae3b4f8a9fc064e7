// Where the back office is and the constants its client shares: paths, periods, limits. The base
// URL and the notification server's host come from build settings and may be set at run time
// (the app's settings, tests against a service on an ephemeral port).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vodurozarorezi::backoffice {

class ApiSettings {
 public:
  // The back-office base URL, ending in "/".
  static const std::string& BASE_HTTP_PATH();
  // A URL without its closing "/" gets one.
  static void SetBaseHttpPath(std::string url);
  // The notification socket server's host name.
  static const std::string& NOTICATIONS_SERVER_ADDRESS();
  static void SetNotificationsServerAddress(std::string host);
  // Both settings back to their build values.
  static void Reset();

  static constexpr double REQUEST_TIMEOUT = 15000;
  static constexpr double KEEP_ALIVE_DELAY = 100000;
  static constexpr std::int32_t NOTICATIONS_SERVER_PORT = 10999;
  // Every other request's time limit: a reply never arrives later than this.
  static constexpr double DEFAULT_TIMEOUT = 30000;
  // The largest reply read: XML and JSON replies, and a cloud save.
  static constexpr std::size_t MAX_REPLY_BYTES = 1u << 20;
  static constexpr std::size_t MAX_GAME_DATA_BYTES = 1u << 20;
  // The most entries of a JSON list reply that are read; the rest are dropped.
  static constexpr std::size_t MAX_LIST_ENTRIES = 1000;
  // What the back office takes in one form value, and in one call's friend ids: a longer list
  // goes in several calls.
  static constexpr std::size_t MAX_FORM_VALUE_BYTES = 16 * 1024;
  static constexpr std::size_t MAX_FRIEND_IDS_PER_CALL = 500;

  static inline const std::string API_URL_REGISTER_USER = "RegisterUser.aspx";
  static inline const std::string API_URL_KEEP_ALIVE = "KeepAlive.aspx";
  static inline const std::string API_URL_PUSH_NOTIFICATIONS = "RegisterPushNotificationToken.aspx";
  static inline const std::string API_URL_SAVE_GAME_DATA = "SaveGameData.aspx?userId={0}";
  static inline const std::string API_URL_GET_GAME_DATA = "GetGameData.aspx?userId={0}";
  static inline const std::string API_URL_MATCH_MAKING_REGISTER = "MatchMaking.aspx?userId={0}&messageType=1";
  static inline const std::string API_URL_MATCH_MAKING_CHECK = "MatchMaking.aspx?userId={0}&messageType=2";
  static inline const std::string API_URL_REMOVE_MATCH_MAKING = "MatchMaking.aspx?userId={0}&messageType=3";
  static inline const std::string API_URL_CREATE_ROOM = "MatchMaking.aspx?userId={0}&messageType=4";
  static inline const std::string API_URL_GET_ROOM_INFO = "MatchMaking.aspx?userId={0}&roomId={1}&messageType=5";
  static inline const std::string API_URL_MARK_ROOM_AS_DELETED = "MatchMaking.aspx?roomId={0}&messageType=6";
  static inline const std::string API_URL_GET_FRIENDS_INFO = "GetFriendsInfo.aspx";
  static inline const std::string API_URL_GET_CLOSEST_PLAYERS = "GetClosestPlayers.aspx";
  static inline const std::string API_URL_REMOVE_FRIEND = "RemoveFriend.aspx";
  static inline const std::string API_URL_GET_MESSAGES = "GetMessages.aspx";
  static inline const std::string API_URL_SEND_MESSAGE = "SendPrivateMessage.aspx";
  static inline const std::string API_URL_XML_PROMO = "PromoXml/{0}.xml";
};

}  // namespace vodurozarorezi::backoffice
