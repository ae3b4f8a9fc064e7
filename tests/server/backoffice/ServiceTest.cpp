// The back office's rules seen from its store: secrets kept only as hashes, and who is paired
// with whom, on the service's own clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/codec/Json.h"
#include "server/backoffice/BackOfficeService.h"
#include "server/backoffice/Credentials.h"
#include "tests/support/backoffice/ScratchSchema.h"
#include "tests/support/backoffice/ServiceUnderTest.h"

namespace server::backoffice {
namespace {

using support::backoffice::Store;

// Drives BackOfficeService directly through Handle, without a network, and reads its XML replies
// with Element. The fixture runs each parameterised test on SQLite and on PostgreSQL and gives the
// service a clock that tests move by adding to `now`, so waiting times, rates and message ages
// need no real waiting. A player is registered first, and the secret from that reply goes as the
// bearer of the later calls. The plain tests at the end look at the stored bytes and at
// Credentials itself.
ServiceRequest Call(std::string method, std::string path) {
  ServiceRequest r;
  r.method = std::move(method);
  r.path = std::move(path);
  return r;
}

// Takes the text between the first opening and the first closing tag of that name. For
// "<message>IT</message>" start is 0 and end is 11, so the text begins at 0 + 7 + 2 = 9 and is 11
// - 0 - 7 - 2 = 2 characters long: "IT". A missing element and an empty one both give an empty
// string, and entities are not decoded.
std::string Element(const std::string& body, const std::string& name) {
  const auto start = body.find("<" + name + ">");
  const auto end = body.find("</" + name + ">");
  if (start == std::string::npos || end == std::string::npos) return {};
  return body.substr(start + name.size() + 2, end - start - name.size() - 2);
}

class ServiceTest : public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override {
    ServiceSettings settings;
    // The lambda reads the fixture's member at each call, so a later `now += ...` in a test moves
    // the service's clock at once.
    settings.now = [this] { return now; };
    // Both limits are small so that a test reaches them in a few calls; the counts in the inbox
    // test below depend on 5 and 8.
    settings.maxSentPerMinute = 5;
    settings.maxKeptMessages = 8;
    std::unique_ptr<storage::Database> db;
    if (GetParam() == Store::Postgresql) {
      schema = std::make_unique<support::backoffice::ScratchSchema>();
      db = storage::Database::Open(schema->Connection(), {});
    } else {
      file = std::filesystem::temp_directory_path() / ("hw-service-" + std::to_string(::getpid()) + ".sqlite");
      // A file left by an earlier process with the same id would bring its users along. SQLite's
      // write-ahead log and shared-memory files go too, since they belong to the old database.
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
      db = storage::Database::Open({}, file);
    }
    service = std::make_unique<BackOfficeService>(std::move(db), settings);
  }
  void TearDown() override {
    // The service owns the database connection, so it goes first, before the schema that
    // connection works in and before the files it has open.
    service.reset();
    schema.reset();
    // The path is set only for SQLite; on PostgreSQL it stays empty and there is nothing to
    // delete.
    if (!file.empty())
      for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
  }

  // Registers a guest; its secret.
  std::string Register(const std::string& id) {
    ServiceRequest r = Call("POST", "/RegisterUser.aspx");
    r.form = {{"userId", id},         {"bundleId", "app"},  {"tokenId", ""},    {"culture", "it"},
              {"currencyCount", "5"}, {"playerLvl", "2"},   {"version", "1.5"}, {"stageId", "1"},
              {"deviceId", "D"},      {"profileType", "0"}, {"nickName", "N"}};
    const auto reply = service->Handle(r);
    // The reply's message is the culture in capitals, here "IT" for "it", so this also shows that
    // the registration was accepted.
    EXPECT_EQ(Element(reply.body, "message"), "IT");
    return Element(reply.body, "secret");
  }
  // Type 1 enters the search and is a POST with a form; the other types go as GET. The id and the
  // type are in the query either way.
  ServiceReply MatchMaking(const std::string& id, const std::string& secret, int type,
                           std::map<std::string, std::string> form = {}) {
    ServiceRequest r = Call(type == 1 ? "POST" : "GET", "/MatchMaking.aspx");
    r.query = {{"userId", id}, {"messageType", std::to_string(type)}};
    r.form = std::move(form);
    r.bearer = secret;
    return service->Handle(r);
  }
  void Enter(const std::string& id, const std::string& secret, const char* version, const char* stage,
             const char* flexible) {
    const auto reply =
        MatchMaking(id, secret, 1,
                    {{"playerLvl", "1"}, {"version", version}, {"stageId", stage}, {"allowFlexibleStageId", flexible}});
    EXPECT_EQ(Element(reply.body, "result"), "true");
  }
  // One poll (type 2) of the search. An empty string means no room yet, which lets tests compare
  // two players' rooms directly.
  std::string Room(const std::string& id, const std::string& secret) {
    const auto reply = MatchMaking(id, secret, 2);
    return Element(reply.body, "result") == "true" ? Element(reply.body, "message") : std::string();
  }

  ServiceReply Send(const std::string& from, const std::string& secret, const std::string& to) {
    ServiceRequest r = Call("POST", "/SendPrivateMessage.aspx");
    r.form = {{"userId", from}, {"to", to}, {"type", "4"}, {"payload", "1"}};
    r.bearer = secret;
    return service->Handle(r);
  }

  // Milliseconds, which a double of this size still holds exactly. Declared before the service, so
  // it outlives the service whose clock reads it.
  double now = 1.75e12;
  std::unique_ptr<support::backoffice::ScratchSchema> schema;
  std::filesystem::path file;
  std::unique_ptr<BackOfficeService> service;
};

TEST_P(ServiceTest, SearchersArePairedByVersionAndCheckpointWhileTheyStillPoll) {
  const struct {
    const char* name;
    const char* version[2];
    const char* stage[2];
    const char* flexible[2];
    // 5001 ms without a poll is enough for the first player to be passed over, while the other
    // rows leave no gap at all.
    double waitMs;  // between the first player's entry and the second one's poll
    bool paired;
  } cases[] = {
      {"same version and checkpoint", {"1.5", "1.5"}, {"3", "3"}, {"false", "false"}, 0, true},
      {"another version", {"1.5", "1.51"}, {"3", "3"}, {"true", "true"}, 0, false},
      {"another checkpoint", {"1.5", "1.5"}, {"3", "4"}, {"false", "false"}, 0, false},
      {"the waiting one accepts any", {"1.5", "1.5"}, {"3", "4"}, {"true", "false"}, 0, true},
      {"the polling one accepts any", {"1.5", "1.5"}, {"3", "4"}, {"false", "true"}, 0, true},
      {"the waiting one stopped polling", {"1.5", "1.5"}, {"3", "3"}, {"false", "false"}, 5001, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Both names get the same number, as n is raised only after the second one is built: a0 and
    // b0, then a1 and b1. New ids keep each row's players apart from those of earlier rows.
    const std::string a = "a" + std::to_string(n), b = "b" + std::to_string(n++);
    const std::string secretA = Register(a), secretB = Register(b);
    Enter(a, secretA, c.version[0], c.stage[0], c.flexible[0]);
    now += c.waitMs;
    Enter(b, secretB, c.version[1], c.stage[1], c.flexible[1]);
    // The second player's poll makes the pair; the first player's poll afterwards must then return
    // the very same room.
    const std::string roomB = Room(b, secretB);
    EXPECT_EQ(!roomB.empty(), c.paired) << c.name;
    if (c.paired) {
      EXPECT_EQ(Room(a, secretA), roomB) << c.name;
    }
    MatchMaking(a, secretA, 3);
    MatchMaking(b, secretB, 3);
    // A minute is far beyond the 5001 ms that already rule a searcher out, so nobody from this row
    // can be paired in the next.
    now += 60000;
  }
}

// All three have the same version and checkpoint, so waiting time alone decides. When the third
// polls, the first has waited 2000 ms and the second 1000 ms, both short enough to be eligible.
TEST_P(ServiceTest, TheLongestWaitingSearcherIsPairedFirst) {
  const std::string first = Register("first"), second = Register("second"), third = Register("third");
  Enter("first", first, "1.5", "0", "false");
  now += 1000;
  Enter("second", second, "1.5", "0", "false");
  now += 1000;
  Enter("third", third, "1.5", "0", "false");
  const std::string room = Room("third", third);
  ASSERT_FALSE(room.empty());
  EXPECT_EQ(Room("first", first), room);
  EXPECT_EQ(Room("second", second), "") << "still waiting";
}

TEST_P(ServiceTest, ASenderHasARateAndAnInboxASizeBothRefusedClearly) {
  const std::string flooder = Register("flooder"), ann = Register("ann"), bob = Register("bob");
  // Uses up the sender's five messages for this minute and puts five of the eight allowed into
  // ann's inbox.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Element(Send("flooder", flooder, "ann").body, "result"), "true") << k;
  const auto sixth = Send("flooder", flooder, "ann");
  EXPECT_EQ(sixth.status, 429);
  EXPECT_EQ(Element(sixth.body, "result"), "false");
  EXPECT_EQ(Element(sixth.body, "message"), "too many messages");
  // Sixth message in ann's inbox; the refused one was not kept.
  EXPECT_EQ(Element(Send("bob", bob, "ann").body, "result"), "true") << "another sender is not held up";
  now += 60001;
  // A minute on, the sender may go on until the receiver's inbox is full.
  for (int k = 0; k < 2; ++k) EXPECT_EQ(Element(Send("flooder", flooder, "ann").body, "result"), "true") << k;
  // The inbox now holds 5 + 1 + 2 = 8 messages. This is only the sender's third attempt in the new
  // minute, so the refusal comes from the inbox and not from the rate. It is told by result
  // "false" under status 200, whereas the rate answers 429.
  const auto full = Send("flooder", flooder, "ann");
  EXPECT_EQ(full.status, 200);
  EXPECT_EQ(Element(full.body, "result"), "false");
  EXPECT_EQ(Element(full.body, "message"), "inbox full");
  EXPECT_EQ(Element(Send("ann", ann, "bob").body, "result"), "true") << "the full inbox's owner still sends";
  EXPECT_TRUE(service->SendGift("ann", 10, 1)) << "the system's gift still goes in";
  ServiceRequest fetch = Call("POST", "/GetMessages.aspx");
  fetch.form = {{"userId", "ann"}};
  fetch.bearer = ann;
  // Eight messages from players and the gift, which went in above the limit of eight.
  EXPECT_EQ(platform::codec::Json::Parse(service->Handle(fetch).body).Value().size(), 9u);
  // Messages older than the inbox keeps make room again.
  now += 91.0 * 24 * 3600 * 1000;
  EXPECT_EQ(Element(Send("flooder", flooder, "ann").body, "result"), "true");
}

// Registers one user in a SQLite file, then checks the stored column and searches the raw file
// bytes for the secret.
TEST(ServiceStoreTest, ASecretIsKeptOnlyAsItsHash) {
  const auto file = std::filesystem::temp_directory_path() / ("hw-secret-" + std::to_string(::getpid()) + ".sqlite");
  std::string secret;
  {
    // The inner scope ends the service and with it its database, before the file is opened again
    // below.
    BackOfficeService service(storage::Database::Open({}, file), {});
    ServiceRequest r = Call("POST", "/RegisterUser.aspx");
    r.form = {{"userId", "1"},        {"bundleId", "app"},  {"tokenId", ""},  {"culture", "xx"},
              {"currencyCount", "0"}, {"playerLvl", "1"},   {"version", "1"}, {"stageId", "1"},
              {"deviceId", "D"},      {"profileType", "0"}, {"nickName", "N"}};
    const auto reply = service.Handle(r);
    EXPECT_EQ(Element(reply.body, "message"), "XX");
    secret = Element(reply.body, "secret");
    // Must hold before the searches below: an empty secret would be "found" at position 0 of any
    // file.
    ASSERT_EQ(secret.size(), 64u);
  }
  auto db = storage::Database::Open({}, file);
  EXPECT_EQ(db->Query("SELECT secret_hash FROM users").front().Text(0), Credentials::Hash(secret));
  // Closes this connection too before the files are read as plain bytes.
  db.reset();
  // Recent writes may still be in the write-ahead log and not in the main file, so both are
  // searched. A log that doesn't exist reads as no bytes and passes.
  for (const char* suffix : {"", "-wal"}) {
    std::ifstream in(file.string() + suffix, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.find(secret), std::string::npos) << "the secret is in " << file << suffix;
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

TEST(CredentialsTest, IdsAndSecretsHaveTheirFormAndDiffer) {
  const std::string a = Credentials::NewId(16), b = Credentials::NewId(16);
  EXPECT_NE(a, b);
  for (const auto& id : {a, b}) {
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos) << id;
  }
  const std::string secret = Credentials::NewSecret();
  EXPECT_NE(secret, Credentials::NewSecret());
  EXPECT_TRUE(Credentials::Matches(secret, Credentials::Hash(secret)));
  EXPECT_FALSE(Credentials::Matches(secret + "0", Credentials::Hash(secret)));
  // An empty secret is refused even against its own hash, so a request without a bearer can't
  // match by that route.
  EXPECT_FALSE(Credentials::Matches("", Credentials::Hash("")));
}

// Runs each TEST_P above once per store, with the store's name in the test name; the plain TESTs
// run once.
INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, ::testing::Values(Store::Sqlite, Store::Postgresql),
                         [](const auto& info) { return support::backoffice::StoreName(info.param); });

}  // namespace
}  // namespace server::backoffice
