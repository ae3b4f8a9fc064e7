// The local store: values that last, scopes apart, crash safety and corrupt files moved aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Trace.h"
#include "platform/store/LocalStore.h"
#include "store/FaultyVfs.h"

namespace {

using platform::store::LocalStore;
using platform::store::ReadStatus;
namespace fs = std::filesystem;

// Two character iterators cannot be byte elements, so the braces pick the vector's range
// constructor.
std::vector<std::uint8_t> B(std::string_view s) { return {s.begin(), s.end()}; }

class LocalStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets a directory named after itself, so tests do not meet in one store file.
    dir = fs::path(HW_TEST_BINARY_DIR) /
          ("store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Cleared at the start and not at the end, so the files of a failed test stay there to look
    // at.
    fs::remove_all(dir);
    file = dir / LocalStore::FILE_NAME;
    // The sink holds a pointer to this fixture, which is why TearDown has to take it off.
    platform::core::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); });
  }
  void TearDown() override {
    platform::core::SetTraceSink(nullptr);
    platform::core::Clock::Install(nullptr);
  }
  // Finds the files that were moved aside by the mark in their names. The directory must exist, as
  // the iterator throws otherwise.
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    return out;
  }

  fs::path dir, file;
  std::vector<std::string> traces;
};

TEST_F(LocalStoreTest, ValuesSurviveClosingAndReopening) {
  {
    auto s = LocalStore::Open(file);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Set("vodurozarorezi.common", "SoUserProfile", B("profile")));
    EXPECT_TRUE(s->Set("vodurozarorezi.common", "LastDateModified", B("1")));
    // A value without any bytes is still a value: it reads as Found below, not as Absent.
    EXPECT_TRUE(s->Set("vodurozarorezi.common", "Empty", {}));
    EXPECT_TRUE(s->Set("vodurozarorezi.common", "SoUserProfile", B("profile 2")));
  }
  auto s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  auto v = s->Get("vodurozarorezi.common", "SoUserProfile");
  EXPECT_EQ(v.status, ReadStatus::Found);
  EXPECT_EQ(v.bytes, B("profile 2"));
  EXPECT_EQ(s->Get("vodurozarorezi.common", "Empty").status, ReadStatus::Found);
  // The names come back sorted, and the name written twice is listed once.
  EXPECT_EQ(s->Names("vodurozarorezi.common"),
            (std::vector<std::string>{"Empty", "LastDateModified", "SoUserProfile"}));
  EXPECT_TRUE(s->Flush());
}

TEST_F(LocalStoreTest, StoresAndScopesKeepTheirKeysApart) {
  auto s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  s->Set("a", "k", B("bytes"));
  // The last argument is the scope, which is part of the key: this "k" and the one above are two
  // entries, and removing or clearing one leaves the other.
  s->Set("a", "k", B("plain"), "/");
  s->Set("b", "k", B("other"));
  EXPECT_EQ(s->Get("a", "k").bytes, B("bytes"));
  EXPECT_EQ(s->Get("a", "k", "/").bytes, B("plain"));
  EXPECT_EQ(s->Get("b", "k").bytes, B("other"));
  EXPECT_EQ(s->Get("c", "k").status, ReadStatus::Absent);

  EXPECT_TRUE(s->Remove("a", "k"));
  EXPECT_EQ(s->Get("a", "k").status, ReadStatus::Absent);
  EXPECT_EQ(s->Get("a", "k", "/").status, ReadStatus::Found);
  EXPECT_TRUE(s->Clear("a", "/"));
  EXPECT_TRUE(s->Names("a", "/").empty());
  EXPECT_EQ(s->Names("b"), (std::vector<std::string>{"k"}));
}

TEST_F(LocalStoreTest, KeysAreDataNeverSql) {
  auto s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  // Pasted into a statement, the quote would end the string and the rest would drop the table. The
  // key has to come back exactly as it went in.
  const std::string key = "x'); DROP TABLE entries; --";
  EXPECT_TRUE(s->Set("a", key, B("v")));
  EXPECT_EQ(s->Get("a", key).bytes, B("v"));
  EXPECT_EQ(s->Names("a"), (std::vector<std::string>{key}));
}

std::vector<std::uint8_t> Numbered(std::uint32_t i) {
  // The first four bytes hold the number, low byte first, and the rest is a fill that depends on
  // it: 38 for 1, 69 for 2. A value put together from two writes would therefore not match. At 48
  // KB it also spans many database pages.
  std::vector<std::uint8_t> v(48 * 1024, static_cast<std::uint8_t>(i * 31 + 7));
  for (int k = 0; k < 4; ++k) v[k] = static_cast<std::uint8_t>(i >> (8 * k));
  return v;
}

TEST_F(LocalStoreTest, AProcessKilledDuringWritesLeavesOneOfTheWrittenValues) {
  // The store made here is closed again within the statement, before the fork, because an open
  // SQLite connection must not be carried into a child process.
  ASSERT_TRUE(LocalStore::Open(file));  // creates the folder and the schema
  int acks[2];
  ASSERT_EQ(pipe(acks), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(acks[0]);
    auto s = LocalStore::Open(file);
    for (std::uint32_t i = 0; s && i < 100000; ++i) {
      // _exit ends the child without running the test framework's cleanup or the destructors
      // copied from the parent.
      if (!s->Set("s", "k", Numbered(i))) _exit(2);
      char c = 1;
      // The byte is sent only after Set has returned true, so each one the parent reads stands for
      // a write the store has confirmed.
      if (write(acks[1], &c, 1) != 1) _exit(3);
    }
    _exit(0);
  }
  // The parent must close its copy of the write end, or its read would wait forever if the child
  // died early instead of seeing the end of the pipe.
  close(acks[1]);
  const int wanted = 40;
  int acked = 0;
  char c;
  while (acked < wanted && read(acks[0], &c, 1) == 1) ++acked;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(acks[0]);
  // Checked only once the child has been killed and waited for, so a failure here leaves no
  // process behind.
  ASSERT_EQ(acked, wanted);
  // The child was still writing when the signal came; had a write failed, it would have exited
  // with a code of its own.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  auto v = s->Get("s", "k");
  ASSERT_EQ(v.status, ReadStatus::Found);
  ASSERT_EQ(v.bytes.size(), Numbered(0).size());
  // The top byte is made unsigned before the shift, as moving a value of 128 or more up by 24 bits
  // does not fit in an int.
  std::uint32_t i = v.bytes[0] | v.bytes[1] << 8 | v.bytes[2] << 16 | static_cast<std::uint32_t>(v.bytes[3]) << 24;
  // Every acknowledged write reached storage, and the value is whole.
  EXPECT_GE(i, static_cast<std::uint32_t>(wanted - 1));
  EXPECT_EQ(v.bytes, Numbered(i));
  // A killed writer leaves a store that is recovered on opening, not one that counts as corrupt.
  EXPECT_TRUE(Aside().empty());
}

void WriteFile(const fs::path& p, std::string_view content, std::streamoff at = 0) {
  // Opening for both reading and writing does not truncate, so only the bytes from the given
  // position on are replaced. This mode fails for a file that does not exist, and the next line
  // then creates it.
  std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
  if (!f) f.open(p, std::ios::out | std::ios::binary);
  f.seekp(at);
  f.write(content.data(), static_cast<std::streamsize>(content.size()));
}

TEST_F(LocalStoreTest, ACorruptFileIsMovedAsideWithATimeStampAndANewStoreStarts) {
  auto clock = std::make_shared<platform::core::ManualClock>();  // 2026-01-01T00:00:00Z
  platform::core::Clock::Install(clock);
  struct Case {
    const char* name;
    bool startValid;
    std::string garbage;
    std::streamoff at;
  };
  const Case cases[] = {
      {"not a database", false, std::string(5000, 'z'), 0},
      {"damaged header", true, "NOT SQLITE AT ALL", 0},
      {"damaged pages", true, std::string(4096, '\xAB'), 4096},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty directory, so exactly one file moved aside can be expected.
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.startValid) {
      auto s = LocalStore::Open(file);
      // 200 values of 300 bytes are 60000 bytes, so the file reaches well past offset 4096, where
      // the last case damages it.
      for (int k = 0; k < 200; ++k) s->Set("a", "key" + std::to_string(k), std::vector<std::uint8_t>(300, 1));
      // The store is also closed at the end of this block, so the damage below is done to a file
      // nobody has open.
      s->Flush();
    }
    WriteFile(file, c.garbage, c.at);
    // Taken before the open, to show afterwards that the file was moved whole and not cut or
    // rewritten.
    auto original = fs::file_size(file);
    traces.clear();

    auto s = LocalStore::Open(file);
    ASSERT_TRUE(s) << c.name;
    EXPECT_TRUE(s->Names("a").empty()) << c.name;
    EXPECT_TRUE(s->Set("a", "k", B("fresh"))) << c.name;
    auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u) << c.name;
    // The time stamp comes from the installed clock, which stands still at its start, so the full
    // name is known.
    EXPECT_EQ(aside[0].filename(), std::string(LocalStore::FILE_NAME) + ".corrupt-20260101T000000Z") << c.name;
    EXPECT_EQ(fs::file_size(aside[0]), original) << c.name;
    ASSERT_EQ(traces.size(), 1u) << c.name << ": " << (traces.empty() ? "" : traces.back());
    EXPECT_EQ(traces[0].rfind("store: ", 0), 0u) << traces[0];
    EXPECT_NE(traces[0].find("moved aside"), std::string::npos) << traces[0];
  }
}

// A store holding one value, closed (so its journal files are gone).
void MakeStoreWithAValue(const fs::path& file) {
  auto s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->Set("a", "k", B("kept")));
}

TEST_F(LocalStoreTest, AFileThatCannotBeReadNowIsUnavailableAndLeftAsItIs) {
  struct Case {
    const char* name;
    std::function<void(testsupport::store::FaultyVfs&)> fault;
  };
  const Case cases[] = {
      {"mode 000",
       [this](testsupport::store::FaultyVfs& vfs) {
         fs::permissions(file, fs::perms::none);
         // Permissions do not stop root: the open is refused as the kernel would refuse it.
         if (access(file.c_str(), R_OK) == 0) vfs.openError = SQLITE_CANTOPEN;
       }},
      {"reads fail", [](testsupport::store::FaultyVfs& vfs) { vfs.readError = SQLITE_IOERR_READ; }},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    MakeStoreWithAValue(file);
    {
      // The faults last only as long as this block; the open further down goes through the normal
      // file access again.
      testsupport::store::FaultyVfs vfs;
      c.fault(vfs);
      // A failing read says nothing about the content, so the open gives null and must not move
      // the file aside as it does for a corrupt one.
      EXPECT_EQ(LocalStore::Open(file), nullptr) << c.name;
    }
    // Gives the access back that the first case took away, so that the store can be opened again
    // below.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(Aside().empty()) << c.name;
    ASSERT_FALSE(traces.empty()) << c.name;
    EXPECT_NE(traces.back().find("unavailable"), std::string::npos) << traces.back();
    auto s = LocalStore::Open(file);
    ASSERT_TRUE(s) << c.name;
    // The old value is still there, so the failed open neither replaced nor emptied the file.
    EXPECT_EQ(s->Get("a", "k").bytes, B("kept")) << c.name;
  }
}

TEST_F(LocalStoreTest, AFileOnAReadOnlyMediumOpensForReading) {
  MakeStoreWithAValue(file);
  testsupport::store::FaultyVfs vfs;
  vfs.readOnlyMedium = true;
  auto s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Get("a", "k").bytes, B("kept"));
  EXPECT_EQ(s->Names("a"), std::vector<std::string>{"k"});
  EXPECT_FALSE(s->Set("a", "k", B("new")));
  // The refused value must not show up in later reads either.
  EXPECT_EQ(s->Get("a", "k").bytes, B("kept"));
  EXPECT_TRUE(Aside().empty());
}

std::shared_ptr<const std::vector<std::uint8_t>> Shared(std::string_view s) {
  return std::make_shared<const std::vector<std::uint8_t>>(B(s));
}

TEST_F(LocalStoreTest, QueuedWritesAreReadAtOnceCommittedInOrderAndFlushedAtClose) {
  {
    auto s = LocalStore::Open(file);
    ASSERT_TRUE(s);
    std::vector<LocalStore::Written> written;
    for (int i = 0; i < 50; ++i) {
      // Each round overwrites "k" and adds a name of its own, so both the order of the writes and
      // the loss of any one of them can be seen at the end.
      written.push_back(
          s->Write({{"a", "k", "", Shared("v" + std::to_string(i))}, {"a", "n" + std::to_string(i), "", Shared("x")}}));
      // Committed or not, a read sees the newest write.
      ASSERT_EQ(s->Get("a", "k").bytes, B("v" + std::to_string(i)));
    }
    EXPECT_EQ(s->Get("a", "k", "/").status, ReadStatus::Absent) << "scopes stay apart while queued";
    EXPECT_TRUE(s->Set("a", "last", B("set")));  // a waiting write is ordered after the queued ones
    // Waiting on the result tells whether that write was committed; the results of the others are
    // never asked for.
    EXPECT_TRUE(written[0].get());
    s->Write({{"a", "k", "", Shared("final")}});
    // Closed without waiting: the close commits what is queued.
  }
  auto s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Get("a", "k").bytes, B("final"));
  // The names n0 to n49 are 50, and "k" and "last" make 52.
  EXPECT_EQ(s->Names("a").size(), 52u);
}

TEST_F(LocalStoreTest, AFailedWriteLeavesEveryValueOfItAsItWasAndSaysSo) {
  testsupport::store::FaultyVfs vfs;  // the store's files are opened through it
  auto s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->Set("a", "k", B("old")));
  vfs.writeError = SQLITE_FULL;
  auto written = s->Write({{"a", "k", "", Shared("new")}, {"a", "other", "", Shared("new")}});
  // The get waits until the write has been tried. Lifting the fault before that could let the
  // write succeed.
  EXPECT_FALSE(written.get());
  vfs.writeError = 0;
  EXPECT_EQ(s->Get("a", "k").bytes, B("old"));
  // Both entries belong to one Write, so they fail together: the first keeps its old value and the
  // second never appears.
  EXPECT_EQ(s->Get("a", "other").status, ReadStatus::Absent);
  ASSERT_FALSE(traces.empty());
  EXPECT_NE(traces.back().find("full"), std::string::npos) << traces.back();
  // A failed write does not end the store's work; once there is room, the next one goes through.
  EXPECT_TRUE(s->Set("a", "k", B("later")));
  EXPECT_EQ(s->Get("a", "k").bytes, B("later"));
  EXPECT_TRUE(Aside().empty());
}

TEST_F(LocalStoreTest, AValueMadeOnTheStoresThreadIsReadAtOnceAndOneThatCannotBeMadeFailsItsWrite) {
  auto s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->Set("a", "k", B("old")));
  std::promise<void> open;
  // The value's maker waits on this gate, so the test decides when the value comes into being.
  std::shared_future<void> gate = open.get_future().share();
  std::thread::id madeOn;
  auto make = [&madeOn, gate] {
    gate.wait();
    madeOn = std::this_thread::get_id();
    return Shared("made");
  };
  // Write returns while the value is still held back, and its other values read at once.
  auto written = s->Write({{"a", "p", "", Shared("source")}, {"a", "k", "", nullptr, make}});
  EXPECT_EQ(s->Get("a", "p").bytes, B("source"));
  // This has to come before the read of "k": that read needs the value, and its maker is still
  // waiting at the gate.
  open.set_value();
  EXPECT_EQ(s->Get("a", "k").bytes, B("made"));
  // Waiting for the write also orders the two threads, so madeOn can be read on the next line.
  EXPECT_TRUE(written.get());
  EXPECT_NE(madeOn, std::this_thread::get_id());

  const std::vector<std::pair<std::string, std::function<LocalStore::Bytes()>>> unmade = {
      {"made null", [] { return LocalStore::Bytes(); }},
      {"throwing", []() -> LocalStore::Bytes { throw std::runtime_error("no room"); }},
  };
  for (const auto& [name, fails] : unmade) {
    SCOPED_TRACE(name);
    auto failed = s->Write({{"a", "p", "", Shared("second")}, {"a", "k", "", nullptr, fails}});
    // As the new value cannot be made, the read gives the one committed before.
    EXPECT_EQ(s->Get("a", "k").bytes, B("made"));
    EXPECT_FALSE(failed.get());
    // Read only after the result is known: until then the queued "second" could be what a read
    // sees. The failed value takes the other entry of its write down with it.
    EXPECT_EQ(s->Get("a", "p").bytes, B("source"));
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces.back().find("making 'k'"), std::string::npos) << traces.back();
  }
  // Closed while a value waits to be made: the close makes it and commits it.
  s->Write({{"a", "late", "", nullptr, [] { return Shared("made at close"); }}});
  // Closes the store before the next line opens the file again. With the assignment alone, the new
  // store would be opened while the old one was still open.
  s.reset();
  s = LocalStore::Open(file);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Get("a", "k").bytes, B("made"));
  EXPECT_EQ(s->Get("a", "p").bytes, B("source"));
  EXPECT_EQ(s->Get("a", "late").bytes, B("made at close"));
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name(name) {
    const char* old = std::getenv(name);
    // Copied at once, because the setenv below may make the pointer from getenv invalid.
    if (old) saved = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again and not left behind empty, which a
    // program could tell apart.
    if (saved) {
      setenv(name, saved->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name;
  std::optional<std::string> saved;
};

TEST_F(LocalStoreTest, DefaultDirectoryFollowsXdgDataHome) {
  // Fixes the home directory for the whole test, so the expected fallback path does not depend on
  // who runs it.
  ScopedEnv home("HOME", "/home/someone");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-test");
    EXPECT_EQ(LocalStore::DefaultDirectory(), fs::path("/tmp/xdg-test/hedgewick"));
  }
  // A relative path such as "relative/dir" is not used as a base; the store then goes to
  // .local/share under the home directory.
  for (const char* unusable : {"", "relative/dir"}) {
    ScopedEnv xdg("XDG_DATA_HOME", unusable);
    EXPECT_EQ(LocalStore::DefaultDirectory(), fs::path("/home/someone/.local/share/hedgewick")) << unusable;
  }
}

}  // namespace
