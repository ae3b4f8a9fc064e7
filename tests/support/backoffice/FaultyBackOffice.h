// A back office that answers what the test says, on 127.0.0.1 and a free port: the good answer
// of each call, "false", garbage, an empty body, a 500, or nothing until released. It counts the
// requests of each path and keeps what the last one carried.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace support::backoffice {

class FaultyBackOffice {
 public:
  enum class Answer { Good, False, Garbage, Empty, ServerError, Hold };

  // What Good answers as the room text and the secret.
  static inline const std::string ROOM_TEXT = "abcdefgh12345678;127.0.0.1:10998";
  static inline const std::string SECRET = "5ec2e75ec2e75ec2e75ec2e75ec2e75ec2e75ec2e75ec2e75ec2e75ec2e75ec2";

  FaultyBackOffice();
  ~FaultyBackOffice();

  std::string Url() const;
  // Every path answers so, the registration included unless SetFor names it.
  void Set(Answer answer);
  // One path ("/RegisterUser.aspx") answers so, whatever Set says.
  void SetFor(const std::string& path, Answer answer);

  int Count(const std::string& path) const;
  // The last request to the path: its target (path and query), Authorization and social token.
  std::string LastTarget(const std::string& path) const;
  // Every target of the path in the order the requests arrived (which, over several
  // connections, need not be the order they were sent in).
  std::vector<std::string> Targets(const std::string& path) const;
  std::string LastAuthorization(const std::string& path) const;
  std::string LastSocialToken(const std::string& path) const;
  // A held request has arrived; Release answers every held request (with an empty 200).
  bool Holding() const;
  void Release();

 private:
  struct Seen {
    int count = 0;
    std::string target, authorization, socialToken;
    std::vector<std::string> targets;
  };
  Answer AnswerFor(const std::string& path) const;

  mutable std::mutex mutex;
  std::condition_variable released;
  Answer common = Answer::Good;
  std::map<std::string, Answer> byPath;
  std::map<std::string, Seen> seen;
  int holding = 0;
  bool release = false;
  std::unique_ptr<httplib::Server> http;
  int port = 0;
  std::thread thread;
};

}  // namespace support::backoffice
