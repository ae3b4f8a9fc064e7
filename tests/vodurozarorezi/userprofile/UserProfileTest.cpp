/*
 * Drives one device's player profile through first start, saving, restart, change of identity,
 * online upload, friends, recent players, inbox and account transfer. The tests act on the shared
 * UserProfile::getInstance() and then decode what lies in the store, so the state in memory and
 * the stored state are both checked. Restart() stands for a new run, after which getInstance()
 * must be called again to obtain the profile read back from the store. Advance() moves the clock
 * that Now() reports, which lets a test tell a fresh time stamp from an old one.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <regex>

#include "platform/codec/Amf3.h"
#include "tests/vodurozarorezi/userprofile/ProfileFakes.h"
#include "vodurozarorezi/events/UserProfileEvent.h"
#include "vodurozarorezi/hedgewick/save/HedgewickSave.h"

namespace vodurozarorezi::userprofile {
namespace {

using events::UserProfileEvent;
using testing::ProfileFixture;

// A card with just an id and a name. The other fields keep their defaults, and the friends test
// relies on one of them, the NaN Version.
std::shared_ptr<users::UserInfo> Card(const std::string& id, const std::string& name = "") {
  auto card = std::make_shared<users::UserInfo>();
  card->Id = id;
  card->Name = name;
  return card;
}

// Adds an event recorder to the profile fixture, so a test can compare the exact sequence of event
// types a step raised.
class UserProfileTest : public ProfileFixture {
 protected:
  // Recording starts with this call, so events raised earlier are not seen. Callers read the
  // outcome from the events field and clear it between steps.
  std::vector<std::string> Events(UserProfile& profile) {
    for (const auto& type : {UserProfileEvent::USER_PROFILE_CHANGED, UserProfileEvent::USER_PROFILE_REGISTERED})
      profile.AddEventListener(
          type, [this](platform::core::Event& e) { events.push_back(e.type); }, 0, this);
    return {};
  }
  std::vector<std::string> events;
};

// No Save() is called here: the first getInstance() alone has to put both the profile and the
// guest's record into the store.
TEST_F(UserProfileTest, FirstStartStoresTheProfileAndAnEmptyGuestRecord) {
  auto profile = UserProfile::getInstance();
  // A guest id is ten digits with no leading zero, so it keeps its length if it is ever handled as
  // a number.
  EXPECT_TRUE(std::regex_match(profile->UserId(), std::regex("[1-9][0-9]{9}")));
  EXPECT_TRUE(std::regex_match(profile->DeviceId, std::regex("[A-Z0-9]{8}")));
  EXPECT_EQ(profile->CurrentProfileType, UserProfileType::GUEST);
  EXPECT_FALSE(profile->IsUserRegistered());

  auto storedProfile = Stored<UserProfile>(UserProfile::SO_NAME);
  ASSERT_NE(storedProfile, nullptr);
  EXPECT_EQ(storedProfile->GuestUserId, profile->GuestUserId);
  auto record = Stored<UserProfileData>(UserProfileData::KeyOf(profile->UserId()));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->LastSaveDate, Now());
  // A record without a game save is a valid stored state; readers of GameData must expect null.
  EXPECT_EQ(record->GameData, nullptr);
  EXPECT_EQ(record->soName, UserProfileData::KeyOf(profile->UserId()));
}

// The profile value embeds a full copy of the current record. On load that copy wins over the one
// under the record's own key and is written over it.
TEST_F(UserProfileTest, ALoadedProfileWritesItsEmbeddedRecordBackUnderItsKey) {
  auto profile = UserProfile::getInstance();
  profile->SetUserGameData(hedgewick::save::HedgewickSave::Create(true));
  profile->Save();
  const std::string key = UserProfileData::KeyOf(profile->UserId());
  // The record key falls behind the profile (a crash between the two writes).
  auto stale = std::make_shared<UserProfileData>(key);
  // The stale record has no GameData, so a save found under this key later can only have come from
  // the embedded copy.
  ASSERT_TRUE(utils::SharedObjectManager::SetByteArraySharedObject(key, platform::codec::AmfValue(stale)));
  Restart();

  auto loaded = UserProfile::getInstance();
  // The old pointer still holds the instance from before Restart(), which makes it the source of
  // the expected id.
  EXPECT_EQ(loaded->GuestUserId, profile->GuestUserId);
  auto record = Stored<UserProfileData>(key);
  ASSERT_NE(record, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<hedgewick::save::HedgewickSave>(record->GameData), nullptr);
}

// AMF3 replaces a repeated string by a reference to its earlier occurrence. Bytes cut out of the
// encoded profile could therefore point at strings outside the record and would not decode alone.
TEST_F(UserProfileTest, TheRecordIsStoredAsItsOwnEncodingAlsoWhereItRepeatsTheProfilesStrings) {
  auto profile = UserProfile::getInstance();
  profile->LastCountry = "FR";
  profile->FacebookName = "Ann";
  profile->SetUserGameData(hedgewick::save::HedgewickSave::Create(true));
  auto record = profile->CurrentUserProfileData();
  // The guest id comes twice, and the ids, name and country also occur in the profile, so there
  // are repeats both inside the record and across its border.
  for (const std::string& id : {profile->GuestUserId, std::string("fb1"), profile->GuestUserId}) {
    auto card = Card(id, "Ann");
    card->Country = "FR";
    record->FriendsList.push_back(card);
  }
  // The save must report success before the raw bytes are compared, or a failed write would show
  // up as an encoding mismatch.
  ASSERT_TRUE(profile->Save().get());
  const auto stored = utils::SharedObjectManager::Store()->Get(utils::SharedObjectManager::COMMON_NAME, record->soName);
  EXPECT_EQ(stored.bytes, platform::codec::EncodeAmf3(platform::codec::AmfValue(record)));
}

TEST_F(UserProfileTest, AStoredRegisteredFlagComesBackWithoutAnEvent) {
  auto profile = UserProfile::getInstance();
  profile->SetIsUserRegistered(true);
  profile->Save();
  Restart();
  auto loaded = UserProfile::getInstance();
  EXPECT_TRUE(loaded->IsUserRegistered());
  Events(*loaded);
  // The flag is already true, yet the setter raises the event again: it announces each
  // registration, not just a change of value.
  loaded->SetIsUserRegistered(true);
  EXPECT_EQ(events, std::vector<std::string>{UserProfileEvent::USER_PROFILE_REGISTERED});
}

TEST_F(UserProfileTest, AProfileThatReadsBackAsAnotherTypeIsKeptAsideAndReplaced) {
  // A well-formed value of the wrong class: it decodes without error, so only the type check can
  // reject it.
  ASSERT_TRUE(utils::SharedObjectManager::SetByteArraySharedObject(UserProfile::SO_NAME,
                                                                   platform::codec::AmfValue(Card("intruder"))));
  auto profile = UserProfile::getInstance();
  EXPECT_TRUE(std::regex_match(profile->UserId(), std::regex("[1-9][0-9]{9}")));
  // The backup name is matched by its prefix alone, since what follows the mark is not fixed here.
  // The bytes must still decode to the original card, which proves the value was copied before
  // being replaced.
  bool keptAside = false;
  for (const auto& name : store->Names(utils::SharedObjectManager::COMMON_NAME))
    if (name.rfind(UserProfile::SO_NAME + utils::SharedObjectManager::UNREADABLE_MARK, 0) == 0) {
      auto bytes = store->Get(utils::SharedObjectManager::COMMON_NAME, name);
      auto card = platform::codec::DecodeAmf3Record<users::UserInfo>(bytes.bytes);
      keptAside = card && card.Value()->Id == "intruder";
    }
  EXPECT_TRUE(keptAside);
  EXPECT_NE(Stored<UserProfile>(UserProfile::SO_NAME), nullptr);
}

// The same rule for a single record: the caller gets an empty record under the requested key, and
// the unusable value survives under a marked name.
TEST_F(UserProfileTest, ARecordOfAnotherTypeFallsBackToAFreshOne) {
  auto profile = UserProfile::getInstance();
  const std::string key = UserProfileData::KeyOf("555");
  ASSERT_TRUE(utils::SharedObjectManager::SetByteArraySharedObject(key, platform::codec::AmfValue(Card("x"))));
  auto record = UserProfileData::getInstance("555");
  EXPECT_TRUE(record->FriendsList.empty());
  EXPECT_EQ(record->soName, key);
  const auto names = store->Names(utils::SharedObjectManager::COMMON_NAME);
  EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) {
    return n.rfind(key + utils::SharedObjectManager::UNREADABLE_MARK, 0) == 0;
  }));
}

// With a start at time T, the LOW save at T+1000 leaves the date at T in memory and in the store,
// while the default save at T+2000 stamps both. Without the Advance() calls the two outcomes would
// look alike.
TEST_F(UserProfileTest, SavePriorities) {
  auto profile = UserProfile::getInstance();
  auto record = profile->CurrentUserProfileData();
  const double first = record->LastSaveDate;
  Advance(1000);
  profile->Save(SavePriorityType::LOW);
  EXPECT_EQ(record->LastSaveDate, first);
  EXPECT_EQ(Stored<UserProfileData>(record->soName)->LastSaveDate, first);
  Advance(1000);
  profile->Save();
  EXPECT_EQ(record->LastSaveDate, Now());
  EXPECT_EQ(Stored<UserProfileData>(record->soName)->LastSaveDate, Now());
  auto embedded = Stored<UserProfile>(UserProfile::SO_NAME);
  ASSERT_NE(embedded, nullptr);
}

TEST_F(UserProfileTest, SaveOnlineOnlyForARegisteredFacebookProfileWithNewChanges) {
  auto profile = UserProfile::getInstance();
  // The fake back office lists an upload only for the user it holds as registered, so this must
  // match the FacebookId used below.
  backOffice.registeredUserId = "fb1";
  struct Case {
    std::int32_t type;
    bool registered;
    bool changed;
    bool uploads;
  };
  // Each of the first three cases lacks exactly one condition: the Facebook type, the registration
  // or a newer local change. Only the last meets all three.
  for (const Case c :
       {Case{UserProfileType::GUEST, true, true, false}, Case{UserProfileType::FACEBOOK, false, true, false},
        Case{UserProfileType::FACEBOOK, true, false, false}, Case{UserProfileType::FACEBOOK, true, true, true}}) {
    backOffice.uploads.clear();
    profile->FacebookId = "fb1";
    profile->CurrentProfileType = c.type;
    profile->SetIsUserRegistered(c.registered);
    // The record is fetched after the type is set, because the identity decides which record is
    // current.
    auto record = profile->CurrentUserProfileData();
    Advance(1000);
    record->LastOnlineSaveDate = Now();
    // A change means LastSaveDate is later than LastOnlineSaveDate. Equal dates count as already
    // uploaded, so one unit more is enough to trigger an upload.
    record->LastSaveDate = c.changed ? Now() + 1 : Now();
    const double before = record->LastOnlineSaveDate;
    // Moves the clock past both dates; otherwise a new stamp equal to Now() could not be told from
    // the value set above.
    Advance(1000);
    profile->SaveOnline();
    EXPECT_EQ(backOffice.uploads.size(), c.uploads ? 1u : 0u) << c.type << c.registered << c.changed;
    EXPECT_EQ(record->LastOnlineSaveDate, c.uploads ? Now() : before);
    if (c.uploads) {
      // The upload also stamps and stores the record locally, which leaves both dates equal, so
      // the next SaveOnline() finds nothing new.
      EXPECT_EQ(record->LastSaveDate, Now());
      EXPECT_EQ(Stored<UserProfileData>(record->soName)->LastOnlineSaveDate, Now());
    }
  }
}

// The profile trusts its stored flag and makes the call, but registeredUserId is not set in this
// test. The call is counted, the local online date moves on, and no upload takes place.
TEST_F(UserProfileTest, ARegisteredFlagFromTheStoreStampsLocallyWhileTheBackOfficeSendsNothing) {
  auto profile = UserProfile::getInstance();
  profile->FacebookId = "fb1";
  profile->CurrentProfileType = UserProfileType::FACEBOOK;
  profile->SetIsUserRegistered(true);
  profile->Save();
  Restart();
  auto loaded = UserProfile::getInstance();
  Advance(1000);
  loaded->SaveOnline();
  EXPECT_EQ(loaded->CurrentUserProfileData()->LastOnlineSaveDate, Now());
  EXPECT_EQ(backOffice.CountOf("SaveGameData"), 1u);
  EXPECT_TRUE(backOffice.uploads.empty()) << "nothing is sent while the back office has no registration";
}

// Walks guest, fb1 and guest again. The message added as guest marks the guest's record, so each
// step shows which record is in use.
TEST_F(UserProfileTest, TheCacheSwitchesRecordsWithTheIdentity) {
  auto profile = UserProfile::getInstance();
  Events(*profile);
  const std::string guestKey = UserProfileData::KeyOf(profile->GuestUserId);
  profile->AddMessageToInbox([] {
    auto m = std::make_shared<InboxMessage>();
    m->Id = "guest-note";
    return m;
  }());
  social.LogIn("fb1", "Ann");
  EXPECT_EQ(profile->UserId(), "fb1");
  EXPECT_TRUE(profile->IsFacebookProfile());
  EXPECT_EQ(events, std::vector<std::string>{UserProfileEvent::USER_PROFILE_CHANGED});
  EXPECT_EQ(Stored<UserProfileData>(guestKey)->InboxMessages.size(), 1u) << "the guest record was saved when left";
  // The new identity starts from its own record and inherits nothing from the guest.
  EXPECT_TRUE(profile->InboxMessages().empty());

  social.LogIn("fb1", "Ann");
  EXPECT_EQ(events.size(), 1u) << "a login to the current identity changes nothing";

  profile->SetIsUserRegistered(true);
  // Drops the registration event just raised, so that the logout is judged by its own events
  // alone.
  events.clear();
  social.LogoutFromFacebook();
  EXPECT_EQ(profile->UserId(), profile->GuestUserId);
  // Logout keeps the Facebook id on the profile and only switches the type and the registration
  // flag, so UserId() must not be derived from FacebookId being set.
  EXPECT_EQ(profile->FacebookId, "fb1");
  EXPECT_FALSE(profile->IsUserRegistered());
  EXPECT_EQ(events, std::vector<std::string>{UserProfileEvent::USER_PROFILE_CHANGED});
  ASSERT_EQ(profile->InboxMessages().size(), 1u);
  EXPECT_EQ(profile->InboxMessages()[0]->Id, "guest-note");

  events.clear();
  // A failed login also raises the change event although the identity stays the same; listeners
  // must cope with a change that changes nothing.
  social.DispatchEventWith(ISocialManager::LOGIN_FAILED);
  EXPECT_EQ(events, std::vector<std::string>{UserProfileEvent::USER_PROFILE_CHANGED});
  EXPECT_EQ(profile->UserId(), profile->GuestUserId);
}

// The name is chosen in order of rank: the Facebook name, then the signed-in games player, then
// "Guest" followed by the guest id.
TEST_F(UserProfileTest, CurrentUserInfoNames) {
  auto profile = UserProfile::getInstance();
  profile->LastCountry = "FR";
  EXPECT_EQ(profile->CurrentUserInfo()->Name, "Guest" + profile->GuestUserId);
  games.isSigned = true;
  games.playerName = "Player One";
  EXPECT_EQ(profile->CurrentUserInfo()->Name, "Player One");
  profile->FacebookName = "Ann";
  profile->FacebookId = "fb1";
  profile->CurrentProfileType = UserProfileType::FACEBOOK;
  auto info = profile->CurrentUserInfo();
  EXPECT_EQ(info->Name, "Ann");
  EXPECT_EQ(info->Id, "fb1");
  EXPECT_EQ(info->Country, "FR");
  EXPECT_EQ(info->Type, 1);
  EXPECT_EQ(info->Lvl, 1);
}

// Ids compare without letter case, so "abc" updates the card stored as "AbC" instead of adding a
// second one.
TEST_F(UserProfileTest, FriendsAreMatchedWithoutLetterCaseAndSavedEachTime) {
  auto profile = UserProfile::getInstance();
  auto ann = Card("AbC", "Ann");
  profile->AddFriend(ann);
  Advance(1000);
  auto update = Card("abc", "Annie");
  update->Lvl = 7;
  update->Version = 2;
  profile->AddFriend(update, true);
  EXPECT_EQ(ann->Name, "Ann") << "ignoreIfExist changes no field";
  EXPECT_EQ(profile->CurrentUserProfileData()->LastSaveDate, Now()) << "but still saves";
  profile->AddFriend(update);
  EXPECT_EQ(ann->Name, "Annie");
  EXPECT_EQ(ann->Lvl, 7);
  // An update copies name and level into the existing card but leaves its id and version alone:
  // the id keeps its first spelling and Version stays NaN although the update carried 2.
  EXPECT_EQ(ann->Id, "AbC");
  EXPECT_TRUE(std::isnan(ann->Version));
  EXPECT_EQ(profile->GetFriendById("ABC"), ann);
  EXPECT_EQ(profile->FriendsList().size(), 1u);

  profile->RemoveFriend(Card("nobody"));
  EXPECT_EQ(backOffice.CountOf("RemoveFriend nobody"), 0u);
  profile->RemoveFriend(Card("abc"));
  // The back office is told the stored spelling "AbC", not the "abc" that was passed in. For an
  // unknown friend it is not called.
  EXPECT_EQ(backOffice.CountOf("RemoveFriend AbC"), 1u);
  EXPECT_TRUE(profile->FriendsList().empty());
  EXPECT_TRUE(Stored<UserProfileData>(profile->CurrentUserProfileData()->soName)->FriendsList.empty());
}

TEST_F(UserProfileTest, RecentPlayersKeepTheNewest25) {
  auto profile = UserProfile::getInstance();
  for (int i = 0; i < 26; ++i) {
    // One tick per player gives each a distinct LastSeen, so the newest-first order checked below
    // has no ties.
    Advance(1);
    profile->AddPlayerToRecentPlayers(Card("P" + std::to_string(i)));
  }
  auto& recent = profile->RecentPlayers();
  ASSERT_EQ(recent.size(), 25u);
  // P0 to P25 are 26 players; with room for 25 the oldest, P0, is dropped and P1 moves to the
  // front.
  EXPECT_EQ(recent.front()->Id, "P1");
  EXPECT_EQ(recent.back()->LastSeen, std::to_string(static_cast<long long>(Now())));

  const std::string seen = recent.front()->LastSeen;
  Advance(5000);
  // A player already listed is neither moved nor given a new LastSeen, and null is ignored.
  profile->AddPlayerToRecentPlayers(Card("p1"));
  profile->AddPlayerToRecentPlayers(nullptr);
  EXPECT_EQ(recent.size(), 25u);
  EXPECT_EQ(recent.front()->LastSeen, seen);
  EXPECT_EQ(profile->GetRecentPlaterById("P25"), recent.back());

  // Sorting works on a separate list. The stored one has to stay oldest first, because the front
  // is where entries are dropped.
  auto ordered = profile->GetOrderedRecentPlayers();
  EXPECT_EQ(ordered.front()->Id, "P25");
  EXPECT_EQ(ordered.back()->Id, "P1");
  EXPECT_EQ(recent.front()->Id, "P1") << "the stored order stays";
}

TEST_F(UserProfileTest, InboxKeepsOneMessagePerId) {
  auto profile = UserProfile::getInstance();
  auto message = std::make_shared<InboxMessage>();
  message->Id = "M1";
  profile->AddMessageToInbox(message);
  auto again = std::make_shared<InboxMessage>();
  again->Id = "m1";
  profile->AddMessageToInbox(again);
  EXPECT_EQ(profile->InboxMessages().size(), 1u);
  // The first message stays and the later one with the same id is discarded, again without regard
  // to letter case. An unknown id gives null.
  EXPECT_EQ(profile->GetInboxMessageById("m1"), message);
  EXPECT_EQ(profile->GetInboxMessageById("m2"), nullptr);
}

TEST_F(UserProfileTest, TransferAccountMovesTheGuestRecordToFacebook) {
  auto profile = UserProfile::getInstance();
  const std::string guestKey = UserProfileData::KeyOf(profile->GuestUserId);
  // The transfer writes to the current identity, so the login has to come first.
  social.LogIn("fb1", "Ann");
  auto fresh = std::make_shared<UserProfileData>();
  fresh->GameData = hedgewick::save::HedgewickSave::Create(true);

  // No stored guest record: nothing moves and nothing is stored.
  ASSERT_TRUE(store->Remove(utils::SharedObjectManager::COMMON_NAME, guestKey));
  profile->TransferAccountFromGuestToFacebook(fresh);
  EXPECT_EQ(Stored<UserProfileData>(guestKey), nullptr);

  auto guest = std::make_shared<UserProfileData>(guestKey);
  auto friendCard = Card("f1");
  friendCard->Registered = true;
  guest->FriendsList.push_back(friendCard);
  guest->GameData = hedgewick::save::HedgewickSave::Create(true);
  ASSERT_TRUE(guest->Write());
  // The guest's friends and save go to fb1, while the guest key ends up with a save and no
  // friends, just as fresh has.
  profile->TransferAccountFromGuestToFacebook(fresh);

  auto moved = profile->CurrentUserProfileData();
  EXPECT_EQ(moved->soName, UserProfileData::KeyOf("fb1"));
  ASSERT_EQ(moved->FriendsList.size(), 1u);
  // The registered mark on a friend's card does not survive the move.
  EXPECT_FALSE(moved->FriendsList[0]->Registered);
  EXPECT_NE(moved->GameData, nullptr);
  auto guestNow = Stored<UserProfileData>(guestKey);
  ASSERT_NE(guestNow, nullptr);
  EXPECT_TRUE(guestNow->FriendsList.empty());
  EXPECT_NE(guestNow->GameData, nullptr);
}

// The adopted object itself becomes the current record, not a copy, and its soName is rewritten
// before it is stored. Otherwise it would land under the other user's key.
TEST_F(UserProfileTest, AdoptingACloudRecordKeysItToTheCurrentUser) {
  auto profile = UserProfile::getInstance();
  auto cloud = std::make_shared<UserProfileData>(UserProfileData::KeyOf("someone-else"));
  cloud->LastSaveDate = 42;
  profile->SetCurrentUserProfileData(cloud);
  EXPECT_EQ(profile->CurrentUserProfileData(), cloud);
  EXPECT_EQ(cloud->soName, UserProfileData::KeyOf(profile->UserId()));
  // The date is still 42, so adopting stores the record without stamping it as a new save.
  EXPECT_EQ(Stored<UserProfileData>(cloud->soName)->LastSaveDate, 42);
  EXPECT_EQ(Stored<UserProfileData>(UserProfileData::KeyOf("someone-else")), nullptr);
}

// There is one place for the guest's secret and one for the current social id; a secret offered
// for any other id is dropped.
TEST_F(UserProfileTest, BackOfficeSecretsAreKeptPerIdentityAndStoredWithTheProfileOnly) {
  auto profile = UserProfile::getInstance();
  profile->FacebookId = "5550001";
  profile->SetBackOfficeSecret(profile->GuestUserId, "guest-s3cr3t");
  profile->SetBackOfficeSecret("5550001", "social-s3cr3t");
  profile->SetBackOfficeSecret("someone-else", "ignored");
  profile->Save();
  Restart();
  auto loaded = UserProfile::getInstance();
  EXPECT_EQ(loaded->BackOfficeSecretFor(loaded->GuestUserId), "guest-s3cr3t");
  EXPECT_EQ(loaded->BackOfficeSecretFor("5550001"), "social-s3cr3t");
  EXPECT_EQ(loaded->BackOfficeSecretFor("someone-else"), "");
  // Another social login on this device does not inherit the previous one's secret.
  loaded->FacebookId = "5550002";
  EXPECT_EQ(loaded->BackOfficeSecretFor("5550002"), "");
  // Setting the second login's secret replaces the first one's, so the earlier id no longer gets a
  // secret.
  loaded->SetBackOfficeSecret("5550002", "second-s3cr3t");
  EXPECT_EQ(loaded->BackOfficeSecretFor("5550001"), "");
  auto card = platform::codec::EncodeAmf3(platform::codec::AmfValue(loaded->CurrentUserInfo()));
  auto record = platform::codec::EncodeAmf3(platform::codec::AmfValue(loaded->CurrentUserProfileData()));
  // The part shared by all the test secrets, so one search finds any of them in the encoded card
  // or record, both of which must stay free of them.
  const std::string secret = "s3cr3t";
  for (const auto* bytes : {&card, &record})
    EXPECT_EQ(std::search(bytes->begin(), bytes->end(), secret.begin(), secret.end()), bytes->end());
}

}  // namespace
}  // namespace vodurozarorezi::userprofile
