/*
 * Checks three decisions taken around the start of the game: which launch picture suits a screen,
 * what the launch arguments ask for, and whether the local or the cloud save wins. The functions
 * are called directly with plain values, without an app, a stage or a clock. Most tests walk a
 * table and print the case on failure, so a new rule usually means a new row. The exception is the
 * oversized-number payload, which comes from an input file.
 */
#include <gtest/gtest.h>

#include "tests/support/InputFile.h"
#include "vodurozarorezi/hedgewick/app/LaunchArguments.h"
#include "vodurozarorezi/hedgewick/app/LaunchImage.h"
#include "vodurozarorezi/hedgewick/app/SaveMerge.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"
#include "vodurozarorezi/hedgewick/settings/StaticSettings.h"

namespace app = vodurozarorezi::hedgewick::app;

TEST(LaunchImageTest, ChoiceByAspectRatio) {
  struct Case {
    int w, h;
    bool ios;
    const char* file;
    bool rotated;
  };
  // Size counts as well as ratio: 2048x1536 and 1024x768 are both 4:3 but get different files. The
  // platform flag counts too, since 960x640 gives a rotated picture with it and an unrotated one
  // without.
  for (auto c : {Case{2048, 1536, false, "Default-Landscape@2x.png", false},
                 Case{1024, 768, false, "Default-Landscape.png", false}, Case{960, 640, true, "Default@2x.png", true},
                 Case{960, 640, false, "Default-Landscape-414w-736h@3x.png", false},
                 Case{1920, 1080, false, "Default-Landscape-414w-736h@3x.png", false}}) {
    auto choice = app::LaunchImage::Choose(c.w, c.h, c.ios);
    EXPECT_EQ(choice.file, c.file) << c.w << "x" << c.h;
    EXPECT_EQ(choice.rotated, c.rotated);
  }
}

TEST(LaunchArgumentsTest, Readings) {
  using Kind = app::LaunchArguments::Reading::Kind;
  struct Case {
    std::vector<std::string> args;
    Kind kind;
    std::string value;
  };
  // A room id with other characters or 21 digits is refused outright, not shortened. A message id
  // is found at the top level or under extras. The Facebook package name matches in any letter
  // case, and the value is then the argument before it.
  std::vector<Case> cases = {
      {{}, Kind::None, ""},
      {{"hedgewick://join/123456"}, Kind::Room, "123456"},
      {{"https://example.org/game/join/77?x=1"}, Kind::None, ""},
      {{"hedgewick://join/12;rm -rf"}, Kind::None, ""},
      {{"hedgewick://join/../../etc"}, Kind::None, ""},
      {{"hedgewick://join/123456789012345678901"}, Kind::None, ""},
      {{"hedgewick://home"}, Kind::None, ""},
      {{R"({"messageId":"m-9"})"}, Kind::Message, "m-9"},
      {{R"({"extras":{"messageId":"m-10"}})"}, Kind::Message, "m-10"},
      {{"fb_action_ids=1", "COM.FACEBOOK.KATANA"}, Kind::Facebook, "fb_action_ids=1"},
  };
  for (const auto& c : cases) {
    auto r = app::LaunchArguments::Read(c.args, "com.facebook.katana");
    // The first case has no arguments, so c.args[0] may not be read there.
    EXPECT_EQ(r.kind, c.kind) << (c.args.empty() ? "" : c.args[0]);
    // For None this falls through to facebookArgs, so those rows also check that this field stays
    // empty.
    std::string value = r.kind == Kind::Room ? r.roomId : r.kind == Kind::Message ? r.messageId : r.facebookArgs;
    EXPECT_EQ(value, c.value);
  }
}

TEST(LaunchArgumentsTest, OnlyTheGamesOwnLinksOpenARoom) {
  const std::string url = vodurozarorezi::hedgewick::settings::StaticSettings::DeepLinkingJoinGameUrl();
  // The setting is a template with {0} in place of the room id; cutting there leaves a prefix to
  // which a test id can be added.
  const std::string share = url.substr(0, url.find("{0}"));  // "<share-link host>/join/"
  const std::string host = share.substr(0, share.size() - 5);
  struct Case {
    std::string link;
    std::string room;
  };
  // Letter case, a closing slash, a fragment and a query do not matter. The id must directly
  // follow the one join segment and end the path, so a further segment or a join inside a query
  // gives no room.
  const std::vector<Case> cases = {
      {"hedgewick://join/55", "55"},
      {"HedgeWick://JOIN/55", "55"},
      {"hedgewick://join/55/", "55"},
      {"hedgewick://join/55#top", "55"},
      {share + "55", "55"},
      {share + "55?fbclid=a1", "55"},
      {"http://elsewhere/join/55", ""},
      {"xhedgewick://join/55", ""},
      {"hedgewick://home?next=join/77", ""},
      {host + "?next=join/77", ""},
      {host + "/game/join/77", ""},
      {host + ".elsewhere.org/join/55", ""},
      {"http://elsewhere/" + share + "55", ""},
      {"hedgewick://join/55/extra", ""},
      {"hedgewick://join/join/55", ""},
      {"hedgewick://join/", ""},
      {"join/55", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(app::LaunchArguments::RoomIdOfLink(c.link), c.room) << c.link;
}

TEST(LaunchArgumentsTest, APayloadWithANumberBeyondADoubleReadsAsNothing) {
  // The unreadable payload gives the same kind as no arguments at all, so the start goes on as a
  // plain one.
  const auto payload = test_support::InputText("payload-number-1e400.json");
  EXPECT_EQ(app::LaunchArguments::Read({payload}, "com.facebook.katana").kind,
            app::LaunchArguments::Reading::Kind::None);
}

TEST(SaveMergeTest, Table) {
  using D = app::SaveMerge::Decision;
  // A negative xp leaves GameData null, which stands for a record without a save.
  auto record = [](double uploaded, int xp) {
    auto r = std::make_shared<vodurozarorezi::userprofile::UserProfileData>();
    r->LastOnlineSaveDate = uploaded;
    if (xp >= 0) {
      auto s = std::make_shared<vodurozarorezi::hedgewick::save::HedgewickSave>();
      s->PlayerUpgrade = std::make_shared<vodurozarorezi::hedgewick::attributes::PlayerAttributes>();
      s->PlayerUpgrade->Experience = xp;
      r->GameData = s;
    }
    return r;
  };
  struct Case {
    double localAt;
    int localXp;
    double cloudAt;
    int cloudXp;
    D decision;
  };
  // A newer local record is uploaded even with less experience (10/50 against 5/90). A newer cloud
  // record is adopted unless the local one has more experience: 50 against 50 adopts, 90 against
  // 50 uploads. A side without a save loses, and equal dates change nothing, even at 50 against
  // 90.
  for (auto c :
       {Case{10, 50, 5, 90, D::UploadLocal}, Case{5, 50, 10, 50, D::AdoptCloud}, Case{5, 50, 10, 90, D::AdoptCloud},
        Case{5, 90, 10, 50, D::UploadLocal}, Case{5, -1, 10, 50, D::AdoptCloud}, Case{5, 50, 10, -1, D::UploadLocal},
        Case{10, 50, 10, 90, D::Nothing}}) {
    EXPECT_EQ(app::SaveMerge::Decide(*record(c.localAt, c.localXp), *record(c.cloudAt, c.cloudXp)), c.decision)
        << c.localAt << "/" << c.localXp << " vs " << c.cloudAt << "/" << c.cloudXp;
  }
}
